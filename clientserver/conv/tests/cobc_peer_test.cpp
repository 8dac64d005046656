// NUM and PACK picture bytes for a Unix server equal what the COBOL compiler
// stores for PIC S9(n) DISPLAY and COMP-3 fields holding the same values.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "driver_support.h"

using namespace drivertest;

namespace {

// Generates a COBOL program that stores each test value in a DISPLAY and a COMP-3 field, compiles
// and runs it, and reads back the record it writes. The same values then go through the driver as
// signed client text, with picture types 22 and 24, and the bytes must match. The record has no
// separators, so the checking loop has to visit the fields in the order in which they were
// declared.
struct PeerValue {
  int digits;
  long long value;
};

// Client text of a signed picture: the sign and all digits.
std::string pictureText(int digits, long long value) {
  // The magnitude must not have more digits than asked for, since the zero count is an unsigned
  // subtraction. Four digits of -12 give "-0012".
  std::string magnitude = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : "+") + std::string(digits - magnitude.size(), '0') + magnitude;
}

// Both lengths are stored low byte first, the server's in bytes 1 and 2, the client's in bytes 5
// and 6.
Bytes entry(int type, size_t serverLength, size_t clientLength) {
  return bytes({type, static_cast<int>(serverLength & 0xFF), static_cast<int>(serverLength >> 8), 0,
                0, static_cast<int>(clientLength & 0xFF), static_cast<int>(clientLength >> 8)});
}

class CobcPeer : public DriverTest {};

TEST_F(CobcPeer, NumAndPackPictureBytesEqualTheCompilers) {
  if (std::system("command -v cobc > /dev/null 2>&1") != 0) GTEST_SKIP() << "cobc is not installed";
  const PeerValue values[] = {{1, 0},      {1, 7},        {1, -7},          {4, 1234},
                              {4, -1234},  {5, 12345},    {5, -12345},      {5, 0},
                              {6, -100},   {9, 999999999}, {9, -123456789}, {18, -999999999999999999LL},
                              {18, 123456789012345678LL}, {2, -5}};
  char tmpl[] = "/tmp/wnqcobcXXXXXX";
  // mkdtemp writes the folder's final name into tmpl, which is why that is a writable array.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string dir = tmpl;
  std::ostringstream program;
  program << "IDENTIFICATION DIVISION.\nPROGRAM-ID. PEER.\nENVIRONMENT DIVISION.\n"
             "INPUT-OUTPUT SECTION.\nFILE-CONTROL.\n"
             "    SELECT OUT-FILE ASSIGN TO \"" << dir << "/peer.bin\" ORGANIZATION IS SEQUENTIAL.\n"
             "DATA DIVISION.\nFILE SECTION.\nFD OUT-FILE.\n01 OUT-REC.\n";
  for (size_t i = 0; i < std::size(values); ++i)
    program << "   05 D" << i << " PIC S9(" << values[i].digits << ") DISPLAY.\n"
            << "   05 P" << i << " PIC S9(" << values[i].digits << ") COMP-3.\n";
  program << "PROCEDURE DIVISION.\n    OPEN OUTPUT OUT-FILE.\n";
  for (size_t i = 0; i < std::size(values); ++i)
    program << "    MOVE " << values[i].value << " TO D" << i << " P" << i << ".\n";
  program << "    WRITE OUT-REC.\n    CLOSE OUT-FILE.\n    STOP RUN.\n";
  // The temporary stream closes at the end of this statement, so the source is complete on disk
  // before the compiler opens it.
  std::ofstream(dir + "/peer.cob") << program.str();
  std::string build = "cd " + dir + " && cobc -free -x -o peer peer.cob > cobc.log 2>&1 && ./peer";
  ASSERT_EQ(std::system(build.c_str()), 0) << "see " << dir << "/cobc.log";
  std::ifstream in(dir + "/peer.bin", std::ios::binary);
  Bytes peer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  size_t at = 0;
  for (const PeerValue& v : values) {
    SCOPED_TRACE(pictureText(v.digits, v.value));
    // COMP-3 puts two digits in a byte and the sign in the last half byte: 4 and 5 digits both
    // take 3 bytes.
    size_t zoned = static_cast<size_t>(v.digits), packed = static_cast<size_t>(v.digits) / 2 + 1;
    ASSERT_LE(at + zoned + packed, peer.size());
    Bytes client = text(pictureText(v.digits, v.value));
    for (auto [type, length] : {std::pair{22, zoned}, std::pair{24, packed}}) {
      Bytes out;
      ASSERT_EQ(convert("BINARY", 1, desc(static_cast<uint32_t>(client.size()),
                                          entry(type, length, client.size())),
                        client, &out, client.size()),
                0)
          << comp.reasonCode;
      // convert answers a buffer of the parameter's length, here the client text's, so the bytes
      // after the server field are cut off.
      out.resize(length);
      EXPECT_EQ(out, Bytes(peer.begin() + static_cast<long>(at), peer.begin() + static_cast<long>(at + length)))
          << (type == 22 ? "DISPLAY" : "COMP-3");
      at += length;
    }
  }
  // A failed ASSERT returns before this point, which leaves the folder and its cobc.log for
  // inspection.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
