// The DDM test server's semantic mode end to end: records inserted, loaded,
// read and unloaded through the router keep their bytes and their order.
#include "conversation_fixture.h"

namespace {

using namespace conv_test;

// Each object is a six-byte head, u32 length then u16 code point, followed by the record's bytes.
// The length counts the head too: "first" is stored as 11, so the next object starts at offset 11.
// Objects are packed without padding, hence memcpy rather than a typed store.
std::vector<unsigned char> recordObjects(const std::vector<std::string>& records) {
  std::vector<unsigned char> out;
  for (const std::string& r : records) {
    uint32_t length = static_cast<uint32_t>(6 + r.size());
    uint16_t codePoint = 0x144A;
    unsigned char head[6];
    std::memcpy(head, &length, 4);
    std::memcpy(head + 4, &codePoint, 2);
    out.insert(out.end(), head, head + 6);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

// The records of a caller-form area holding `count` record objects.
std::vector<std::string> recordsIn(const unsigned char* area, uint32_t count) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // Walks by each object's own length, so the strings come out in the order the area holds them.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    std::memcpy(&length, area + at, 4);
    // Stops before length - 6 could wrap below zero, so a zeroed area gives fewer strings than
    // count.
    if (length < 6) break;
    out.emplace_back(reinterpret_cast<const char*>(area + at + 6), length - 6);
    at += length;
  }
  return out;
}

class SemanticServer : public Conversations {
 protected:
  // Word 2 is the address that receives the handle, so handle must stay valid through the router
  // call.
  uint32_t open(const char* path, uint32_t* handle) {
    auto words = block({w(path), w(handle), 0x1405, 0x0F, 1, 0, 0});
    return DDMRouter(16, words.data());
  }
  static uint32_t close(uint32_t handle) {
    auto words = block({handle});
    return DDMRouter(0, words.data());
  }
};

TEST_F(SemanticServer, InsertedRecordsReadBackInOrder) {
  startServer({"--semantic"});
  task();
  uint32_t handle = 0;
  ASSERT_EQ(open("\\\\LU1\\STORE.DAT", &handle), 0u);
  auto batch = recordObjects({"first", "second", "third"});
  auto insert = block({handle, 0, w(batch.data()), 3});
  ASSERT_EQ(DDMRouter(10, insert.data()), 0u);
  ASSERT_EQ(close(handle), 0u);

  // Opened anew, so the reads below begin at the first record and not where the insert left off.
  ASSERT_EQ(open("\\\\LU1\\STORE.DAT", &handle), 0u);
  unsigned char area[128] = {};
  auto get = block({handle, 0, w(area), sizeof area});
  ASSERT_EQ(DDMRouter(9, get.data()), 0u);
  EXPECT_EQ(recordsIn(area, 1), std::vector<std::string>{"first"});

  // The read above took "first"; this one asks for up to ten, and getting only the two left still
  // returns 0.
  uint32_t delivered = 0;
  // Cleared so that bytes of the earlier read cannot pass for new records.
  std::memset(area, 0, sizeof area);
  auto next = block({handle, 0, w(area), sizeof area, 10, w(&delivered)});
  ASSERT_EQ(DDMRouter(31, next.data()), 0u) << std::hex << nextReply().codePoint;
  EXPECT_EQ(delivered, 2u);
  EXPECT_EQ(recordsIn(area, delivered), (std::vector<std::string>{"second", "third"}));

  // The same block is sent again: nothing is left after "third", so the call itself returns 8 and
  // a reply is queued.
  EXPECT_EQ(DDMRouter(31, next.data()), 8u) << "past the end";
  EXPECT_EQ(nextReply().codePoint, 0x120C);
  EXPECT_EQ(close(handle), 0u);
}

TEST_F(SemanticServer, LoadedRecordsUnloadAgain) {
  startServer({"--semantic"});
  task();
  auto batch = recordObjects({"one", "two"});
  uint32_t handle = 0;
  // Load and unload name the file by path, and word 2 is an output for the handle, so no open
  // comes first.
  auto load = block({w("\\\\LU1\\LOADED"), w(&handle), 0, w(batch.data()), 2});
  ASSERT_EQ(DDMRouter(13, load.data()), 0u);

  unsigned char area[128] = {};
  uint32_t more = 0, count = 0;
  auto unload = block({w("\\\\LU1\\LOADED"), w(&handle), 0, w(&more), w(area), sizeof area, 0x145E,
                       w(&count)});
  ASSERT_EQ(DDMRouter(38, unload.data()), 0u);
  // Both objects take 9 bytes, 18 of the 128 offered, so nothing is left over.
  EXPECT_EQ(more, 0u);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(recordsIn(area, count), (std::vector<std::string>{"one", "two"}));
}

// A file the server has not seen is seeded with --records N:SIZE, so a
// reader has records without writing them first.
TEST_F(SemanticServer, SeededFilesAndACircularCursor) {
  startServer({"--semantic", "--records", "3:7", "--circular"});
  task();
  uint32_t handle = 0;
  ASSERT_EQ(open("\\\\LU1\\SEEDED", &handle), 0u);
  std::vector<unsigned char> area(256);
  uint32_t delivered = 0;
  // Asks for five records of a three-record file, which takes 5 * 13 = 65 bytes of the area.
  auto next = block({handle, 0, w(area.data()), area.size(), 5, w(&delivered)});
  ASSERT_EQ(DDMRouter(31, next.data()), 0u);
  ASSERT_EQ(delivered, 5u) << "the cursor starts again at the first record";
  std::vector<std::string> got = recordsIn(area.data(), delivered);
  ASSERT_EQ(got.size(), 5u);
  for (const std::string& r : got) EXPECT_EQ(r.size(), 7u);
  EXPECT_EQ(got[3], got[0]) << "records 2, 3, 1, 2, 3";
  EXPECT_EQ(got[4], got[1]);
  // Without distinct seeds the two equalities above would hold even if the cursor stood still.
  EXPECT_NE(got[0], got[1]);
  EXPECT_NE(got[2], got[0]);
}

}  // namespace
