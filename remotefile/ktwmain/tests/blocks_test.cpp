/*
 * Tests the process entry, task, open-file and translation blocks by direct calls, without a
 * server. The fixture sets up a state directory and initializes the library for a test, then
 * empties the reply queue, so that a message read later comes from the test itself. Failures are
 * checked twice: by the return code and by the reply message queued with it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ktwmain_blocks.h"
#include "recio.h"

namespace {

namespace fs = std::filesystem;
using namespace ktwmain;

std::vector<unsigned char> nextReply() {
  std::vector<unsigned char> buf(512);
  uint32_t rc = DDMGetReplyMessage(buf.data(), static_cast<uint32_t>(buf.size()), 1);
  // An empty vector stands for no message; codePoint() turns it into 0.
  if (rc != 0 && rc != 4) return {};
  uint32_t total;
  std::memcpy(&total, buf.data(), 4);
  buf.resize(total);
  return buf;
}

// The value of the last object (SRVDGN in this system's replies).
std::vector<unsigned char> lastObject(const std::vector<unsigned char>& reply) {
  std::size_t at = 6, last = 0;
  while (at + 6 <= reply.size()) {
    uint32_t len;
    std::memcpy(&len, reply.data() + at, 4);
    if (len < 6) break;
    last = at;
    at += len;
  }
  uint32_t len;
  std::memcpy(&len, reply.data() + last, 4);
  return {reply.begin() + last + 6, reply.begin() + last + len};
}

uint16_t codePoint(const std::vector<unsigned char>& reply) {
  // Low byte first: the bytes 54 12 give 0x1254.
  return reply.size() >= 6 ? static_cast<uint16_t>(reply[4] | reply[5] << 8) : 0;
}

class Blocks : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char dirTemplate[] = "/tmp/ktwmainXXXXXX";
    dir_ = mkdtemp(dirTemplate);
    setenv("KTWUSER", dir_.c_str(), 1);
    setenv("CDRASRV", CDRA_DATA_DIR, 1);
    unsetenv("OEM_CODEPAGE");
    KTWDestroy();
    ASSERT_NE(KTWInit(), nullptr);
    unsigned char drain[512];
    while (DDMGetReplyMessage(drain, sizeof drain, 1) == 4) {
    }
  }
  void TearDown() override {
    resetForTests();
    KTWDestroy();
    unsetenv("KTWUSER");
    unsetenv("OEM_CODEPAGE");
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(Blocks, ProcessEntryDefaults) {
  // A code page of 0 counts as not reported, and 850 is used in its place.
  setenv("OEM_CODEPAGE", "0", 1);
  TILE* task = nullptr;
  ASSERT_EQ(FindProcessEntry(&task), 0u);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->owner->localCodePage, 850u) << "no OEM code page reported";
  EXPECT_EQ(task->receiveBufferSize, 4096u) << "no target send limit";
  TILE* again = nullptr;
  ASSERT_EQ(FindProcessEntry(&again), 0u);
  EXPECT_EQ(again, task) << "one process entry and task per process";
  // Compares pointers, so FindConversion has to return the same table whenever it is asked for the
  // same pair.
  EXPECT_EQ(task->owner->toHost, FindConversion(850, 500, nullptr));
  EXPECT_EQ(task->owner->fromHost, FindConversion(500, 850, nullptr));
}

TEST_F(Blocks, ReceiveBufferFollowsTheLargestSendLimit) {
  // The limits are set before FindProcessEntry creates the task, whose buffer size is taken from
  // them: the larger of 8192 and 1024, not the one set last.
  CreateTSLE("LU1")->maxSendLimit = 8192;
  CreateTSLE("LU2")->maxSendLimit = 1024;
  TILE* task = nullptr;
  ASSERT_EQ(FindProcessEntry(&task), 0u);
  EXPECT_EQ(task->receiveBufferSize, 8192u);
}

TEST_F(Blocks, DeclaredNamesAndOpenFiles) {
  TILE* task = nullptr;
  ASSERT_EQ(FindProcessEntry(&task), 0u);
  ASSERT_EQ(ConnectTarget(0, task), 0u);
  OFLE* first = task->currentOpenFile;
  ASSERT_EQ(ConnectTarget(0, task), 0u);
  OFLE* second = task->currentOpenFile;
  // The third byte counts the opens: 01 for the first, 02 for the second.
  const uint8_t firstName[4] = {0x40, 0x00, 0x01, 0x00};
  const uint8_t secondName[4] = {0x40, 0x00, 0x02, 0x00};
  EXPECT_EQ(std::memcmp(first->declaredName, firstName, 4), 0);
  EXPECT_EQ(std::memcmp(second->declaredName, secondName, 4), 0);
  EXPECT_STREQ(first->eyeCatcher, "OFLE");
  OFLE* found = FindOpenFile(task->owner, firstName);
  ASSERT_EQ(found, first);
  found->lock.unlock();
  // FreeOpenFile works on the current entry, which is the second one after two connects, so the
  // first must be made current to be freed.
  task->currentOpenFile = first;
  EXPECT_EQ(FreeOpenFile(task), 0u);
  EXPECT_EQ(FindOpenFile(task->owner, firstName), nullptr);
  found = FindOpenFile(task->owner, secondName);
  ASSERT_EQ(found, second);
  found->lock.unlock();
  ASSERT_EQ(ConnectTarget(1, task), 0u);
  EXPECT_STREQ(task->currentOpenFile->eyeCatcher, "STAOFLE");
}

TEST_F(Blocks, FieldTranslation) {
  TILE* task = nullptr;
  ASSERT_EQ(FindProcessEntry(&task), 0u);
  uint8_t out[8] = {};
  uint8_t* at = out;
  ASSERT_EQ(FldXlate(task, reinterpret_cast<const uint8_t*>("ABC"), 3, &at, out + sizeof out,
                     KTW_TO_HOST),
            0u);
  EXPECT_EQ(at, out + 3);
  EXPECT_EQ(out[0], 0xC1);
  EXPECT_EQ(out[1], 0xC2);
  EXPECT_EQ(out[2], 0xC3);
  uint8_t back[8] = {};
  uint8_t* backAt = back;
  ASSERT_EQ(FldXlate(task, out, 3, &backAt, back + sizeof back, KTW_FROM_HOST), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 3), "ABC");
  // The end pointer is the start of the buffer, so there is no room at all; a length of 0 must
  // still succeed.
  EXPECT_EQ(FldXlate(task, out, 0, &backAt, back, KTW_FROM_HOST), 0u) << "empty text";

  uint8_t small[2];
  uint8_t* smallAt = small;
  // Three characters need three bytes and only two are there: the call returns 16, leaves the
  // output pointer where it was and queues 0xF210.
  EXPECT_EQ(FldXlate(task, reinterpret_cast<const uint8_t*>("ABC"), 3, &smallAt,
                     small + sizeof small, KTW_TO_HOST),
            16u);
  EXPECT_EQ(smallAt, small);
  std::vector<unsigned char> reply = nextReply();
  EXPECT_EQ(codePoint(reply), 0xF210);
}

TEST_F(Blocks, AbendNamesTheModule) {
  EXPECT_EQ(KTW_Abend("WQJYMAIN"), 16u);
  std::vector<unsigned char> reply = nextReply();
  EXPECT_EQ(codePoint(reply), 0x1254);
  std::vector<unsigned char> diag = lastObject(reply);
  // The module name is carried as the caller's own characters, not translated to the host code
  // page.
  EXPECT_EQ(std::string(diag.begin(), diag.end()), "WQJYMAIN");
}

}  // namespace
