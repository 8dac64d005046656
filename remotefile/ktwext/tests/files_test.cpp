// Whole-file reads and writes and file status.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ktwext_fixture.h"

namespace {

using namespace ktwext_test;

class FilesTest : public KtwFolder {
 protected:
  // KTWTEST sends error texts to standard output, where CaptureStdout in FailuresAreReported can
  // see them. The base SetUp comes first because it makes dir_ and points KTWUSER at it.
  void SetUp() override {
    KtwFolder::SetUp();
    setenv("KTWTEST", "1", 1);
    InitKTWMsgGlobals();
  }
  void TearDown() override {
    unsetenv("KTWTEST");
    KtwFolder::TearDown();
  }
  std::string path(const char* leaf) const { return (dir_ / leaf).string(); }
};

TEST_F(FilesTest, WholeFilesRoundTrip) {
  // The second body needs its explicit length 4: built from the literal alone it would end at the
  // leading NUL and be empty. The third is longer than 65535, so a length kept in 16 bits would
  // show.
  const std::string bodies[] = {std::string(), std::string("\0\1\2\3", 4), std::string(70000, 'x')};
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body.size());
    ASSERT_EQ(LoadFile(path("space.pln").c_str(), body.data(), static_cast<uint32_t>(body.size())), 0);
    unsigned char* block = nullptr;
    uint32_t length = 99;
    ASSERT_EQ(UnLoadFile(path("space.pln").c_str(), &block, &length), 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(length, body.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), length), body);
    EXPECT_EQ(block[length], 0) << "one byte more, cleared";
    // The caller owns the block and frees it with std::free, also for the empty file, whose block
    // is not null.
    std::free(block);
  }
  // Writing empties a longer file first.
  ASSERT_EQ(LoadFile(path("space.pln").c_str(), "ab", 2), 0);
  // The loop left 70000 bytes in this file. Without truncation the result would be "ab" followed
  // by 69998 x's.
  EXPECT_EQ(readFile(dir_ / "space.pln"), "ab");
}

TEST_F(FilesTest, FailuresAreReported) {
  struct Case {
    const char* name;
    std::string file;
    bool read;  // UnLoadFile, else LoadFile
    uint16_t result;
    const char* message;
  };
  fs::create_directories(dir_ / "folder");
  // On Linux a folder can be opened for reading and fails only at the read, hence message 15.
  // Opening it for writing fails at once, hence message 13.
  const Case cases[] = {
      {"missing input", path("none.dcl"), true, 3, "ktw: 7391-4408-13  Error opening file "},
      {"a folder is no space", path("folder"), true, 3, "ktw: 7391-4408-15  Error reading file "},
      {"output in a missing folder", path("no/such.pln"), false, 3,
       "ktw: 7391-4408-13  Error opening file "},
      {"output over a folder", path("folder"), false, 3, "ktw: 7391-4408-13  Error opening file "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    uint16_t rc;
    if (c.read) {
      // Neither start value is a valid result, so the checks below prove that a failing UnLoadFile
      // resets both outputs itself.
      unsigned char* block = reinterpret_cast<unsigned char*>(1);
      uint32_t length = 7;
      rc = UnLoadFile(c.file.c_str(), &block, &length);
      EXPECT_EQ(block, nullptr);
      EXPECT_EQ(length, 0u);
    } else {
      rc = LoadFile(c.file.c_str(), "x", 1);
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, c.result);
    EXPECT_EQ(out, std::string(c.message) + c.file + ".\n");
  }
}

TEST_F(FilesTest, StatusOfNamesAndHandles) {
  struct stat st {};
  testing::internal::CaptureStdout();
  EXPECT_EQ(GetStats(path("none").c_str(), -1, &st), 1);
  EXPECT_EQ(sKTWErrorMessage, 13);
  int fd = -1;
  EXPECT_EQ(OpenAFile(path("none").c_str(), O_RDONLY, &fd, &st), 1);
  EXPECT_EQ(fd, -1);
  // With neither a name nor a handle, GetStats ends in fstat() on -1. That is a failed call,
  // result 3, and not an absent file, result 1.
  EXPECT_EQ(GetStats(nullptr, -1, &st), 3);
  EXPECT_EQ(sProblemErrorMessage, 12);
  EXPECT_STREQ(chProblemKTWRoutine, "GetStats()");
  EXPECT_STREQ(chProblemAPIRoutine, "fstat()");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "absence and diagnostics print nothing";

  writeFile(dir_ / "base.adl", "12345");
  ASSERT_EQ(OpenAFile(path("base.adl").c_str(), O_RDONLY, &fd, &st), 0);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(st.st_size, 5);
  struct stat byName {};
  ASSERT_EQ(GetStats(path("base.adl").c_str(), -1, &byName), 0);
  EXPECT_EQ(byName.st_mtim.tv_sec, st.st_mtim.tv_sec);
  ::close(fd);
}

}  // namespace
