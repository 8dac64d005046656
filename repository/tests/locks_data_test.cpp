/*
 * Checks range locks, the two insert requests, size limits, record reads, open modes and
 * administration against a running server. Each test gets a server and a 1280-byte repository of
 * its own, opened by two clients, so one client can hold a range while the other is refused.
 * Results arrive as return codes, with the bytes read back afterwards to show what reached the
 * file. The steps within a test build on each other: locks held and end words written by one
 * request decide the answer to the next.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>

#include "server_fixture.h"

using namespace talmn;
using Clock = std::chrono::steady_clock;

namespace {

// The server is declared before the clients, so the clients are destroyed first and the server is
// stopped last. The running test's name tags the scratch folder.
class LocksAndData : public ::testing::Test {
 protected:
  void SetUp() override {
    // The defaults give version 6 and end word 16, which stands for byte 256, although the file
    // itself is 1280 bytes long.
    server.makeRepository("r.dat", 1280);
    ASSERT_TRUE(server.start()) << server.output();
    ASSERT_EQ(server.connect(a), 0);
    ASSERT_EQ(server.connect(b), 0);
    ASSERT_EQ(a.open(66, "r.dat"), 0);
    ASSERT_EQ(b.open(66, "r.dat"), 0);
  }
  TalmnServer server{::testing::UnitTest::GetInstance()->current_test_info()->name(), {"-w"}};
  Client a, b;
};

// A steady clock keeps the measured wait independent of changes to the system time.
double secondsOf(const std::function<void()>& f) {
  auto t = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t).count();
}

}  // namespace

TEST_F(LocksAndData, RangesAreExactAndMandatory) {
  ASSERT_EQ(a.lock(300, 20), 0);
  int rc = 0;
  // a holds bytes 300 to 319, so 310 to 314 overlap. The refusal is not immediate: the server
  // waits about a second for the range to come free, and the bounds leave room for a slow machine.
  double waited = secondsOf([&] { rc = b.lock(310, 5); });
  EXPECT_EQ(rc, kAccessDenied);
  EXPECT_GT(waited, 0.8);
  EXPECT_LT(waited, 3.0);
  EXPECT_EQ(a.lock(305, 1), kAccessDenied);       // its own range too
  EXPECT_EQ(b.unlock(300, 20), kFailed);          // not b's
  EXPECT_EQ(a.unlock(300, 10), kFailed);          // not exactly the held range
  std::vector<unsigned char> d;
  EXPECT_EQ(b.request(opRead, ParamBuilder().word(305).word(4).bytes, &d), kAccessDenied);
  unsigned char byte = 7;
  // Byte 319 is the last one held and 320 the first free one, so this write and the read at 320
  // below pin the range's end from both sides.
  EXPECT_EQ(b.request(opWrite, ParamBuilder().word(319).word(1).data(&byte, 1).bytes), kAccessDenied);
  EXPECT_EQ(a.write(305, &byte, 1), 0);  // the holder itself may write
  EXPECT_EQ(b.request(opRead, ParamBuilder().word(320).word(4).bytes, &d), 0);  // just after the range
  EXPECT_EQ(a.unlock(300, 20), 0);
  EXPECT_EQ(b.lock(310, 5), 0);
  EXPECT_EQ(b.unlock(310, 5), 0);
  EXPECT_EQ(b.unlock(310, 5), kFailed);
  std::string stats;
  ASSERT_EQ(a.text(opGetStatistics, &stats), 0);
  // The two are b's lock at 310 and a's own at 305. The refused read, write and unlocks do not
  // count here.
  EXPECT_NE(stats.find("Total Locks Failed On Lock:          2"), std::string::npos) << stats;
}

TEST_F(LocksAndData, AKilledHolderFreesItsRanges) {
  ASSERT_EQ(a.lock(400, 10), 0);
  Client admin;
  ASSERT_EQ(server.connect(admin), 0);
  // The greeting numbers a connection one higher than the id that kill requests take.
  uint32_t victim = a.connectionNumber() - 1;
  EXPECT_EQ(admin.killConnection(victim), kAccessDenied);  // not verified yet
  ASSERT_EQ(admin.verifyUser("", "pw"), 0);
  ASSERT_EQ(admin.killConnection(victim), 0);
  int rc = -1;
  // The kill may be answered before the victim's locks are gone, so the lock is tried again until
  // it succeeds, at most 50 times.
  for (int i = 0; i < 50 && rc != 0; ++i) {
    rc = b.lock(400, 10);
    if (rc != 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(rc, 0);
}

TEST_F(LocksAndData, InsertProtocol) {
  unsigned char data[10];
  std::memset(data, 'd', sizeof data);
  uint32_t end = 0, start = 0;
  // The header fills bytes 0 to 255, so 255 is refused and 256 is the first offset an insert may
  // use.
  EXPECT_EQ(a.insert(255, 2, data, 10, &end, &start), kInsideHeader);
  ASSERT_EQ(a.insert(256, 2, data, 10, &end, &start), 0);
  EXPECT_EQ(start, 256u);
  EXPECT_EQ(end, 266u);

  // Reserve the end (status 1), another connection's reservation waits and fails,
  // then status 3 records the new end and releases the word.
  std::vector<unsigned char> d;
  // The end word is little-endian: 00 05 00 00 is 0x500, or 1280. It is set by hand so that the
  // reservation below has a known start.
  ASSERT_EQ(a.write(252, reinterpret_cast<const unsigned char*>("\x00\x05\x00\x00"), 4), 0);  // end 1280
  ASSERT_EQ(a.insert(0, 1, data, 10, &end, &start), 0);
  EXPECT_EQ(start, 1280u);
  EXPECT_EQ(b.insert(0, 1, data, 10, &end, &start), kAccessDenied);
  // The six bytes go to 1290 to 1295, which makes the new end 1296. Releasing the word here is
  // what lets b read it next.
  ASSERT_EQ(a.insert(1290, 3, data, 6, &end, &start), 0);
  EXPECT_EQ(end, 1296u);
  ASSERT_EQ(b.read(252, 4, &d), 0);
  EXPECT_EQ(bytes::rd32(d.data()), 1296u);
  // Status 3 without holding the word writes and then fails to release it.
  EXPECT_EQ(b.insert(1296, 3, data, 4, &end, &start), kFailed);
  // The refused insert still moved the end: 1296 plus 4 bytes is 1300.
  ASSERT_EQ(a.read(252, 4, &d), 0);
  EXPECT_EQ(bytes::rd32(d.data()), 1300u);
}

TEST_F(LocksAndData, WideInsertPadsAndCountsSixteens) {
  uint32_t words[4] = {};
  unsigned char data[10];
  std::memset(data, 'w', sizeof data);
  // Ten bytes are padded to 16, so the data fills 256 to 271 and the end word goes from 16 to 17.
  // words[1] gets the new end in sixteens, words[3] the start in bytes.
  ASSERT_EQ(a.insert16Gb(0, 4, data, 10, words), 0);  // end word 16 -> start 256
  EXPECT_EQ(words[0], 0u);
  EXPECT_EQ(words[1], 17u);
  EXPECT_EQ(words[2], 0u);
  EXPECT_EQ(words[3], 256u);
  std::vector<unsigned char> d;
  ASSERT_EQ(a.read(256, 16, &d), 0);
  EXPECT_EQ(std::string(d.begin(), d.begin() + 10), "wwwwwwwwww");
  EXPECT_EQ(std::vector<unsigned char>(d.begin() + 10, d.end()), std::vector<unsigned char>(6, 0));
  ASSERT_EQ(a.read(252, 4, &d), 0);
  EXPECT_EQ(bytes::rd32(d.data()), 17u);
}

TEST_F(LocksAndData, SizeLimits) {
  const uint64_t k16GB = uint64_t{16} << 30;
  unsigned char byte = 1;
  EXPECT_EQ(a.write16Gb(k16GB - 1, &byte, 1), 0);  // ends exactly at 16 GB
  EXPECT_EQ(a.write16Gb(k16GB, &byte, 1), kTooLarge);
  EXPECT_EQ(a.write16Gb(k16GB - 1, reinterpret_cast<const unsigned char*>("ab"), 2), kTooLarge);
  uint32_t units = 0;
  ASSERT_EQ(a.get16GbEOF(&units), 0);
  // 16 GB is 2^34 bytes, too large for a 32-bit word, but counted in sixteens it is 2^30 and fits.
  EXPECT_EQ(units, static_cast<uint32_t>(k16GB / 16));
  // The 32-bit write counts the file's length against 1 GB.
  EXPECT_EQ(a.write(300, &byte, 1), kTooLarge);
}

TEST_F(LocksAndData, RecordReads) {
  // Writes a record whose 24-byte header has its mark at 8, its size at 12 and its used length at
  // 16. Just the used bytes are sent, so `used` must be at least 24.
  auto record = [&](uint32_t offset, uint32_t used, uint32_t size, bool valid) {
    std::vector<unsigned char> r(used, 'r');
    std::memset(r.data(), 0, 24);
    if (valid) std::memcpy(r.data() + 8, "4321", 4);
    bytes::wr32(r.data() + 12, size);
    bytes::wr32(r.data() + 16, used);
    ASSERT_EQ(a.write16Gb(offset, r.data(), used), 0);
  };
  // One byte more than the 32768 that fit in one reply, so reading it takes two. The next record
  // starts at 256 + 40000 = 40256.
  record(256, 32769, 40000, true);
  record(40256, 24, 24, true);
  record(40280, 30, 20, true);  // used above size
  std::vector<unsigned char> out;
  int replies = 0;
  ASSERT_EQ(b.readRecord(256, 0, &out, &replies), 0);
  EXPECT_EQ(replies, 2);
  EXPECT_EQ(out.size(), 32769u);
  // The second argument asks for the record's header to be locked, here bytes 40256 to 40279. The
  // unlock below has to name exactly that range.
  ASSERT_EQ(b.readRecord(40256, 1, &out, &replies), 0);
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(out.size(), 24u);
  // The header stays locked for its reader.
  EXPECT_EQ(a.lock(40256, 24), kAccessDenied);
  EXPECT_EQ(b.unlock(40256, 24), 0);
  EXPECT_EQ(b.readRecord(40280, 0, &out, &replies), kInvalidRecord);
  EXPECT_EQ(replies, 1);
  // The last record ends at 40280 + 30 = 40310, so 90000 lies beyond the file.
  EXPECT_EQ(b.readRecord(90000, 0, &out, &replies), kPastEnd);
  // The connection is still in step after all of these.
  uint32_t max = 0;
  EXPECT_EQ(b.maxData(&max), 0);
}

TEST_F(LocksAndData, ExclusiveOpensConflictWithEveryOpen) {
  Client c;
  ASSERT_EQ(server.connect(c), 0);
  EXPECT_EQ(c.open(18, "r.dat"), kAccessDenied);  // a and b have it open
  ASSERT_EQ(a.close(), 0);
  ASSERT_EQ(b.close(), 0);
  // Works only because both other clients have closed. From here on c's open shuts out opens and
  // creates by the others.
  ASSERT_EQ(c.open(18, "r.dat"), 0);
  EXPECT_EQ(a.open(66, "r.dat"), kAccessDenied);
  EXPECT_EQ(a.create("r.dat"), kAccessDenied);  // no truncation under an open repository
  EXPECT_EQ(a.open(66, "missing.dat"), kNotFound);
}

TEST_F(LocksAndData, AdministrationNeedsTheStartersPassword) {
  Client c;
  ASSERT_EQ(server.connect(c), 0);
  // Administrative requests are refused until verifyUser has succeeded on the same connection.
  EXPECT_EQ(c.stopServer(), kAccessDenied);
  EXPECT_EQ(c.logLevel(0), kAccessDenied);
  EXPECT_EQ(c.killConnection(0), kAccessDenied);
  EXPECT_EQ(c.verifyUser("", "wrong"), -kNativeFailed);  // a positive result comes back negated
  ASSERT_EQ(c.verifyUser("", "pw"), 0);
  EXPECT_EQ(c.logLevel(4), kFailed);
  // Has to come before getEOF, whose INFO line is looked for in the log below.
  EXPECT_EQ(c.logLevel(0), 0);
  uint32_t eof = 0;
  EXPECT_EQ(a.getEOF(&eof), 0);
  EXPECT_NE(server.log().find(" INFO operationGetEOF EOF=[1280]\r\n"), std::string::npos) << server.log();
  EXPECT_EQ(server.log().find("password=[pw]"), std::string::npos);
}
