// The numeric converters against a real COBOL compiler: a program built by
// cobc moves a table of values (zero, ones, ties, limits) from a COMP-3 field
// into COMP-3, COMP-6, DISPLAY, SIGN LEADING SEPARATE, COMP, COMP-5 and COMP-1
// fields, by MOVE (truncating) and COMPUTE ROUNDED, and writes the records.
// The same conversions through our converters must give the same bytes where
// the value fits; where MOVE drops high digits we report a data error.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "lcf_fixture.h"
#include "testkit/iconv_cdra.h"

namespace {

using namespace lcftest;

const char* const kValues[] = {"0",       "1",        "-1",       "-123.45",  "123.45",
                               "12.345",  "-12.345",  "0.005",    "-0.015",   "999.99",
                               "-999.99", "999.995",  "1234.5",   "-2",       "0.1",
                               "9999",    "-9999",    "12345.67", "9999999.999", "-9999999.999",
                               "32767",   "-32768",   "2.5",      "-2.5",     "0.125"};
constexpr size_t kRecord = 6 + 3 + 3 + 4 + 3 + 3 + 4 + 2 + 2 + 4;

std::string program() {
  std::ostringstream c;
  c << "IDENTIFICATION DIVISION.\nPROGRAM-ID. VTAB.\nENVIRONMENT DIVISION.\n"
       "INPUT-OUTPUT SECTION.\nFILE-CONTROL.\n"
       "    SELECT OUTF ASSIGN TO \"vtab.bin\" ORGANIZATION IS SEQUENTIAL.\n"
       "DATA DIVISION.\nFILE SECTION.\nFD OUTF.\n01 REC.\n"
       "   05 R-SRC PIC S9(7)V999 COMP-3.\n"
       "   05 R-T1 PIC S9(3)V99 COMP-3.\n"
       "   05 R-T1R PIC S9(3)V99 COMP-3.\n"
       "   05 R-T2 PIC 9(5)V99 COMP-6.\n"
       "   05 R-T3 PIC S9(3).\n"
       "   05 R-T3R PIC S9(3).\n"
       "   05 R-T4 PIC S9(3) SIGN LEADING SEPARATE.\n"
       "   05 R-T5 PIC S9(4) COMP.\n"
       "   05 R-T6 PIC S9(4) COMP-5.\n"
       "   05 R-T7 COMP-1.\n"
       "PROCEDURE DIVISION.\n    OPEN OUTPUT OUTF.\n";
  for (const char* v : kValues) c << "    MOVE " << v << " TO R-SRC. PERFORM EMIT.\n";
  c << "    CLOSE OUTF.\n    STOP RUN.\nEMIT.\n"
       "    MOVE R-SRC TO R-T1.\n    COMPUTE R-T1R ROUNDED = R-SRC.\n"
       "    MOVE R-SRC TO R-T2 R-T3.\n    COMPUTE R-T3R ROUNDED = R-SRC.\n"
       "    MOVE R-SRC TO R-T4 R-T5 R-T6 R-T7.\n    WRITE REC.\n";
  return c.str();
}

// Builds and runs the program; the records it wrote.
Bytes cobolRecords() {
  char dir[] = "/tmp/ddc-cobol-XXXXXX";
  if (!mkdtemp(dir)) return {};
  std::string d = dir;
  std::ofstream(d + "/vtab.cob") << program();
  std::string cmd = "cd " + d + " && cobc -x -free -o vtab vtab.cob > cobc.log 2>&1 && ./vtab";
  if (std::system(cmd.c_str()) != 0) return {};
  std::ifstream in(d + "/vtab.bin", std::ios::binary);
  Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::system(("rm -rf " + d).c_str());
  return out;
}

struct Target {
  const char* what;
  LcfCnvFcn fn;
  List list;
  size_t offset, size;
  double limit;  // values of this magnitude or more do not fit
};

TEST(CobolPeer, MovesAndRoundedComputesGiveTheSameBytes) {
  ddckit::IconvCdraScope iconv;  // code page 437 is not in the built conversion data
  Bytes all = cobolRecords();
  ASSERT_EQ(all.size(), kRecord * (sizeof kValues / sizeof kValues[0]))
      << "cobc (gnucobol3) must be installed and build the value table";
  List src = packed(10, 3, true);
  List t1 = packed(5, 2, true, 1), t1r = packed(5, 2, true, 0);
  List t2 = packed(7, 2, false, 1);
  List t3 = zoned(3, 0, true, 2, 3, "3", "7", 437);
  t3.set(lcf::zn::FIT, 1);
  List t3r = zoned(3, 0, true, 2, 3, "3", "7", 437);
  List t4 = zoned(3, 0, true, 3, 3, "3", "3", 437);
  t4.set(lcf::zn::FIT, 1);
  List t5 = binary(16, true, 1, 0, 10, 4);
  t5.set(lcf::bn::CNSTR, 1);  // COMP is held to its picture's digits
  List t6 = binary(16, true, 1, 0, 10, 4);
  t6.set(lcf::bn::BYTRVS, 1);
  List t7 = floating(0, 0, 1);
  const Target targets[] = {
      {"COMP-3 MOVE", FMTPKPK, t1, 6, 3, 1000},          {"COMP-3 ROUNDED", FMTPKPK, t1r, 9, 3, 999.995},
      {"COMP-6 MOVE", FMTPKPK, t2, 12, 4, 100000},       {"DISPLAY MOVE", FMTPKZN, t3, 16, 3, 1000},
      {"DISPLAY ROUNDED", FMTPKZN, t3r, 19, 3, 999.5},   {"LEADING SEPARATE", FMTPKZN, t4, 22, 4, 1000},
      {"COMP", FMTPKBN, t5, 26, 2, 10000},               {"COMP-5", FMTPKBN, t6, 28, 2, 32768.5},
      {"COMP-1", FMTPKFL, t7, 30, 4, 1e30},
  };
  for (size_t i = 0; i < sizeof kValues / sizeof kValues[0]; ++i) {
    const uint8_t* rec = all.data() + i * kRecord;
    Bytes source(rec, rec + 6);
    double value = std::atof(kValues[i]);
    for (const Target& t : targets) {
      List out = t.list;
      Bytes ours;
      Outcome o = convert(t.fn, src, source, out, &ours, t.size);
      Bytes theirs(rec + t.offset, rec + t.offset + t.size);
      std::string where = std::string(t.what) + " of " + kValues[i];
      if (std::abs(value) >= t.limit) {
        EXPECT_EQ(std::get<1>(o), 102) << where;
        continue;
      }
      // A negative value that rounds to zero: COMPUTE stores a positive zero,
      // the converter keeps the source's sign (as MOVE does).
      bool negativeZero = value < 0 && std::string(t.what).find("ROUNDED") != std::string::npos &&
                          std::abs(value) < 0.5 * (t.offset == 19 ? 1 : 0.01);
      if (!negativeZero) {
        EXPECT_EQ(ours, theirs) << where;
      }
      EXPECT_LE(std::get<0>(o), 1) << where;  // a sign dropped by COMP-6 is a warning
    }
  }
}

}  // namespace
