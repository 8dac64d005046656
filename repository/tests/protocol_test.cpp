/*
 * Checks the wire protocol itself: packet framing, reply layouts, status texts and path handling.
 * Some tests build packets by hand and send them raw, to give the server lengths and opcodes that
 * are out of range. After a bad request they usually send a plain one, since a server that
 * consumed too few or too many bytes would answer that one wrongly. Reply data mixes byte orders:
 * the leading result and length words are big-endian, while the entries of a directory listing are
 * little-endian.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "server_fixture.h"

using namespace talmn;

namespace {

// Builds just the 12-byte packet header, so a test can announce lengths that do not match what
// follows or use an opcode of its choice.
std::vector<unsigned char> header(uint32_t opcode, uint32_t pad, uint32_t paramlen) {
  std::vector<unsigned char> h(12);
  encodeHeader(h.data(), {opcode, pad, paramlen});
  return h;
}

// Each test starts a server in a folder named after the test. No repository is made and no client
// connected, so tests that need them do so themselves.
class Protocol : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()) << server.output(); }
  TalmnServer server{::testing::UnitTest::GetInstance()->current_test_info()->name(), {"-w"}};
};

}  // namespace

TEST_F(Protocol, GreetingVersionAndServerType) {
  Client a, b;
  ASSERT_EQ(server.connect(a), 0);
  ASSERT_EQ(server.connect(b), 0);
  EXPECT_GE(a.connectionNumber(), 1u);
  EXPECT_NE(a.connectionNumber(), b.connectionNumber());
  std::vector<unsigned char> d;
  ASSERT_EQ(a.request(opGetVersion, {}, &d), 0);
  // The reply is the text, its NUL and a 4-byte version number, so it has at least 5 bytes and the
  // NUL sits 5 from the end.
  ASSERT_GE(d.size(), 5u);
  EXPECT_EQ(d[d.size() - 5], 0);  // the text ends with a NUL counted in datalen
  EXPECT_EQ(bytes::rd32be(d.data() + d.size() - 4), 1572u);
  uint32_t type = 0;
  std::string text;
  ASSERT_EQ(a.queryServerType(&type, &text), 0);
  EXPECT_EQ(type, 8u);  // this server, file system releases locks
  uint32_t ip = 0;
  ASSERT_EQ(a.getLocalIP(&ip), 0);
  EXPECT_EQ(ip, 0x0100007Fu);  // 127.0.0.1, octets last first on the wire
  uint32_t max = 0;
  ASSERT_EQ(a.maxData(&max), 0);
  EXPECT_EQ(max, 32768u);
  ASSERT_EQ(a.request(opQueryMaxLibrarySize, {}, &d), 0);
  EXPECT_EQ(bytes::rd32be(d.data()), 16777216u);
  ASSERT_EQ(a.request(opQueryPasswdChecking, {}, &d), 0);
  EXPECT_EQ(bytes::rd32be(d.data()), 0u);
}

TEST_F(Protocol, OverlongParametersAreDrainedAndTheConnectionServesOn) {
  Client c;
  ASSERT_EQ(server.connect(c), 0);
  // paramlen one above the maximum of opLock (8), with filler after it.
  auto h = header(opLock, 7, 9);
  std::vector<unsigned char> packet(h);
  // 12 bytes of header, 9 of parameters and 7 of filler make 28. The server has to consume all of
  // them, or the next request would be read from the middle of the filler.
  packet.resize(12 + 9 + 7, 0xAB);
  ASSERT_TRUE(c.sendRaw(packet.data(), packet.size()));
  int32_t result = 0;
  std::vector<unsigned char> d;
  ASSERT_EQ(c.readReply(&result, &d), 0);
  EXPECT_EQ(result, -255);
  EXPECT_TRUE(d.empty());
  // An ordinary request on the same connection shows that the refused packet left nothing behind.
  uint32_t max = 0;
  EXPECT_EQ(c.maxData(&max), 0);
  // A huge filler is drained too.
  h = header(opMaxData, 100000, 0);
  std::vector<unsigned char> big(h);
  big.resize(12 + 100000, 1);
  ASSERT_TRUE(c.sendRaw(big.data(), big.size()));
  ASSERT_EQ(c.readReply(&result, &d), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bytes::rd32be(d.data()), 32768u);
}

TEST_F(Protocol, InvalidOpcodesCloseWithoutReply) {
  // Each opcode needs a new client, because the server closes the connection on it.
  for (uint32_t opcode : {0u, 49u, 0xFFFFFFFFu}) {
    Client c;
    ASSERT_EQ(server.connect(c), 0);
    auto h = header(opcode, 0, 0);
    ASSERT_TRUE(c.sendRaw(h.data(), h.size()));
    int32_t result = 0;
    // The close shows up at the client as a reply header that never arrives.
    EXPECT_EQ(c.readReply(&result, nullptr), kNoReplyHeader) << opcode;
  }
  Client c;
  EXPECT_EQ(server.connect(c), 0);  // the server serves on
}

TEST_F(Protocol, LengthWordsBeyondTheParametersWriteNothing) {
  // The server is already running here; it finds the file when a client opens it.
  server.makeRepository("r.dat", 40000);
  Client c;
  ASSERT_EQ(server.connect(c), 0);
  ASSERT_EQ(c.open(18, "r.dat"), 0);
  // opWrite claiming 100 bytes but carrying 4.
  std::vector<unsigned char> p = ParamBuilder().word(300).word(100).data(reinterpret_cast<const unsigned char*>("abcd"), 4).bytes;
  EXPECT_EQ(c.request(opWrite, p), -1);
  std::vector<unsigned char> d;
  // makeRepository left zeros beyond the header, so any of the four bytes sent would show at 300.
  ASSERT_EQ(c.read(300, 4, &d), 0);
  EXPECT_EQ(d, std::vector<unsigned char>(4, 0));
  // Reads above the reply area are refused; up to it they are served.
  EXPECT_EQ(c.request(opRead, ParamBuilder().word(0).word(33793).bytes, &d), -1);
  // 33792 is 32768 + 1024, the largest length accepted; one more is refused with -1 above. The two
  // different codes tell the cases apart.
  EXPECT_EQ(c.request(opRead, ParamBuilder().word(0).word(33792).bytes, &d), kReplyTooLong);
}

TEST_F(Protocol, MaxConnectionsRefusesWithoutGreeting) {
  // A second server beside the fixture's own, with a tag of its own so that the two do not share a
  // folder.
  TalmnServer one("maxconn", {"-M1"});
  ASSERT_TRUE(one.start()) << one.output();
  Client a, b;
  int rc = -1;
  for (int i = 0; i < 100 && rc != 0; ++i) {  // the start-up probe's slot frees a moment after it quits
    rc = one.connect(a);
    if (rc != 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(rc, 0);
  // a still holds the only slot. The request on a afterwards shows that turning b away did not
  // disturb it.
  EXPECT_EQ(one.connect(b), kNoConnection);
  uint32_t max = 0;
  EXPECT_EQ(a.maxData(&max), 0);
  a.quit();
}

TEST_F(Protocol, DirectoryListingContinuesAfterAFullReply) {
  fs::create_directories(server.work() / "many" / "adir");
  std::string longName(200, 'n');
  // Each name is 204 characters and takes 206 bytes with its length word, so 200 of them need
  // 41200 bytes, more than one reply holds.
  for (int i = 0; i < 200; ++i) std::ofstream(server.work() / "many" / (longName + std::to_string(1000 + i)));
  std::ofstream(server.work() / "many" / ".hidden");
  Client c;
  ASSERT_EQ(server.connect(c), 0);
  std::vector<std::string> names;
  int replies = 0;
  // The same request is sent again until the listing ends; the server goes on where its last reply
  // stopped.
  for (;;) {
    std::vector<unsigned char> d;
    ASSERT_EQ(c.request(opGetDirList, ParamBuilder().text("many\\*").bytes, &d), 0);
    ASSERT_GE(d.size(), 6u);
    uint32_t count = bytes::rd32be(d.data());
    // The leading count covers the bytes after itself, not its own four.
    ASSERT_EQ(count + 4, d.size());
    ++replies;
    size_t at = 4;
    while (true) {
      // An entry starts with a little-endian word: the low 15 bits are the name's length and the
      // top bit marks a directory. In place of an entry, 0 ends the listing and 0xFFFF ends a full
      // reply with more to follow.
      uint16_t word = static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
      if (word == 0 || word == 0xFFFF) break;
      size_t len = word & 0x7FFF;
      names.emplace_back(reinterpret_cast<const char*>(d.data() + at + 2), len);
      if (names.back() == "adir") {
        EXPECT_TRUE(word & 0x8000);
      }
      at += 2 + len;
    }
    uint16_t end = static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
    if (end == 0) break;
    EXPECT_EQ(end, 0xFFFF);
  }
  EXPECT_EQ(replies, 2);
  // The 200 long names and "adir"; ".hidden" is left out of the listing.
  EXPECT_EQ(names.size(), 201u);
  std::vector<unsigned char> d;
  ASSERT_EQ(c.request(opGetDirList, ParamBuilder().text("nothing*.x").bytes, &d), 0);
  // The request itself succeeds; the failure is reported in the first word of the data, where a
  // listing has its count.
  EXPECT_EQ(static_cast<int32_t>(bytes::rd32be(d.data())), kNotFound);
  ASSERT_EQ(c.request(opGetDirList, ParamBuilder().text("").bytes, &d), 0);
  EXPECT_EQ(static_cast<int32_t>(bytes::rd32be(d.data())), kBadPattern);
}

TEST_F(Protocol, StatusTextsHaveTheirForm) {
  Client a, b;
  ASSERT_EQ(server.connect(a), 0);
  std::string text;
  // The fixture's start-up probe has quit, but on a loaded machine the server
  // may not have dropped it yet: wait for the asker to be alone.
  for (int i = 0; i < 250; ++i) {
    ASSERT_EQ(a.text(opGetConnectionList, &text), 0);
    if (text.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(text, "");  // the asker alone
  ASSERT_EQ(server.connect(b), 0);
  ASSERT_EQ(a.text(opGetConnectionList, &text), 0);
  const std::string dashes = std::string(78, '-') + "\n";
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(text.rfind("                    Active  Last\n ID IP Address      Locks   Request  Socket  Enhanced  Repository\n" + dashes, 0), 0u) << text;
  // Requests about a connection take an id one lower than the number in the greeting.
  uint32_t other = b.connectionNumber() - 1;
  char row[64];
  // The address is padded to a fixed column, followed by b's count of active locks, which is 0.
  std::snprintf(row, sizeof row, "%3u 127.0.0.1       0    ", other);
  EXPECT_NE(text.find(row), std::string::npos) << text;
  EXPECT_NE(text.find("NO        <none>\n" + dashes), std::string::npos) << text;

  uint32_t self = a.connectionNumber() - 1;
  // Asking about one's own connection is answered as not found, with -1 as the result, yet the
  // text is still sent.
  EXPECT_EQ(a.text(opGetConnectionStatistics, &text, &self), -1);
  EXPECT_EQ(text, dashes + "Could not find connection " + std::to_string(self) + "\n" + dashes);
  ASSERT_EQ(a.text(opGetConnectionStatistics, &text, &other), 0);
  EXPECT_EQ(text.rfind("\n" + dashes + "Connection " + std::to_string(other) + " statistics (127.0.0.1)\n\nRepository: <none>\n", 0), 0u) << text;
  ASSERT_EQ(a.text(opGetLockList, &text, &other), 0);
  EXPECT_NE(text.find("Lock         High    Low           High    Low\nState        Offset  Offset        Length  Length\n"), std::string::npos);

  ASSERT_EQ(a.text(opGetOptions, &text), 0);
  EXPECT_NE(text.find("Maximum number of concurrent connections = [256]\nWorking directory = ["), std::string::npos) << text;
  EXPECT_NE(text.find("Password checking = [Disabled]\n\nLogging level = [Error]\nLog file name = [talmn.log]\n\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Track process file locking statistics = [true]\nProcess activity timeout value = [360] sec.\n"
                      "Sleep on lock value = [1000] msec.\nFree disk space warning threshold = [10000] KBytes\n"
                      "Restrict repositories to local filesystems = [true]\n" + dashes), std::string::npos) << text;
  ASSERT_EQ(a.text(opGetStatistics, &text), 0);
  EXPECT_EQ(text.rfind(dashes, 0), 0u);
  EXPECT_NE(text.find("\n\nTotal Connects:               "), std::string::npos);
  EXPECT_NE(text.find("Server Working Directory : "), std::string::npos);
}

TEST_F(Protocol, CurrentDirectoryAndFileCompare) {
  fs::create_directories(server.work() / "sub");
  std::ofstream(server.work() / "sub" / "x.dat") << "x";
  Client c;
  ASSERT_EQ(server.connect(c), 0);
  std::vector<unsigned char> d;
  ASSERT_EQ(c.request(opSetCWD, ParamBuilder().text("sub").bytes, &d), 0);
  // The first word says what the path turned out to be: 0 for a directory, 1 for a file, 2 for a
  // pattern. The directory's path follows and ends with a NUL.
  EXPECT_EQ(bytes::rd32be(d.data()), 0u);
  std::string cwd(reinterpret_cast<const char*>(d.data() + 4));
  EXPECT_EQ(fs::path(cwd), fs::canonical(server.work() / "sub"));
  // Resolved against "sub", which the request before made current. The later names in this test
  // depend on that too.
  ASSERT_EQ(c.request(opSetCWD, ParamBuilder().text("*.dat").bytes, &d), 0);
  EXPECT_EQ(bytes::rd32be(d.data()), 2u);
  // The pattern comes after the first word, the directory and the directory's NUL, hence 4 + size
  // + 1.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.data() + 4 + cwd.size() + 1)), "*.dat");
  ASSERT_EQ(c.request(opSetCWD, ParamBuilder().text("x.dat").bytes, &d), 0);
  EXPECT_EQ(bytes::rd32be(d.data()), 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.data() + 4)), cwd + "\\x.dat");
  EXPECT_EQ(c.request(opSetCWD, ParamBuilder().text("nothing").bytes, &d), kInvalidArgument);
  // Leaving the working directory is refused while clients are not checked.
  EXPECT_EQ(c.request(opSetCWD, ParamBuilder().text("../..").bytes, &d), kAccessDenied);
  // From work/sub two steps up leave the working directory, so the path is refused wherever it
  // would lead.
  EXPECT_EQ(c.open(66, "../../etc/passwd"), kAccessDenied);
  EXPECT_EQ(c.open(66, "/etc/passwd"), kAccessDenied);
  ASSERT_EQ(c.request(opGetCWD, {}, &d), 0);
  EXPECT_EQ(bytes::rd32be(d.data()), cwd.size() + 5);

  // Sends the first name's length with its NUL, 6 for "x.dat", ahead of the two names. The answer
  // is in the data as a signed word: 1 for the same file, 0 for different ones, negative for an
  // error.
  auto compare = [&](const std::string& a, const std::string& b) {
    std::vector<unsigned char> p = ParamBuilder().word(static_cast<uint32_t>(a.size() + 1)).word(0).text(a).text(b, false).bytes;
    std::vector<unsigned char> out;
    EXPECT_EQ(c.request(opFileCompare, p, &out), 0);
    return static_cast<int32_t>(bytes::rd32be(out.data()));
  };
  EXPECT_EQ(compare("x.dat", cwd + "/x.dat"), 1);
  // Backslashes separate folders as slashes do, so this leads back to the same file.
  EXPECT_EQ(compare("x.dat", "..\\sub\\x.dat"), 1);
  EXPECT_EQ(compare("x.dat", "y.dat"), 0);
  EXPECT_EQ(compare("", "y.dat"), -3);
}
