/*
 * Checks the SysFile calls against a real ten-byte file: the codes for short reads and refused
 * opens, which opens may share a file, and how paths are looked up. SetUp makes the file in a
 * folder before each test and TearDown removes both, so no test sees the changes of another.
 */
#include "sysfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

class SysFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart.
    dir = std::string(::testing::TempDir()) + "sysfile_" + std::to_string(getpid()) + "/";
    mkdir(dir.c_str(), 0755);
    path = dir + "Data.Bin";
    std::ofstream(path, std::ios::binary) << "0123456789";
  }
  void TearDown() override {
    // The file goes first, as rmdir removes empty folders only.
    std::remove(path.c_str());
    rmdir(dir.c_str());
  }
  std::string dir, path;
};

TEST_F(SysFileTest, ReadPastEndIsShortRead) {
  SysFileHandle f;
  ASSERT_EQ(SysFileOpenRead(&f, path.c_str()), 0);
  char buf[16];
  EXPECT_EQ(SysFileSeek(f, 8), 0);
  EXPECT_EQ(SysFileRead(f, buf, 2), 0);
  // The reads so far end at 8 + 2 = 10, the file's size, so one more byte gives code 14 and the
  // position stays at 10.
  EXPECT_EQ(SysFileRead(f, buf, 1), 14);
  uint32_t pos = 0;
  EXPECT_EQ(SysFileTell(f, &pos), 0);
  EXPECT_EQ(pos, 10u);
  EXPECT_EQ(SysFileWrite(f, "x", 1), 12);  // opened for reading only
  EXPECT_EQ(SysFileClose(f), 0);
}

TEST_F(SysFileTest, CreateKeepsAnExistingFileAndOpensAreExclusive) {
  SysFileHandle f, g;
  ASSERT_EQ(SysFileOpenCreate(&f, path.c_str()), 0);
  uint32_t size = 0;
  EXPECT_EQ(SysFileSize(f, &size), 0);
  EXPECT_EQ(size, 10u);
  // While f holds the file, read and update opens fail with 7 and a create with 6.
  EXPECT_EQ(SysFileOpenUpdate(&g, path.c_str()), 7);
  EXPECT_EQ(g, kSysFileInvalid);
  EXPECT_EQ(SysFileOpenCreate(&g, path.c_str()), 6);
  EXPECT_EQ(SysFileOpenRead(&g, path.c_str()), 7);
  EXPECT_EQ(SysFileClose(f), 0);
  ASSERT_EQ(SysFileOpenRead(&f, path.c_str()), 0);
  ASSERT_EQ(SysFileOpenRead(&g, path.c_str()), 0);
  SysFileHandle u;
  // The two readers share the file but keep an updater out.
  EXPECT_EQ(SysFileOpenUpdate(&u, path.c_str()), 7);
  SysFileClose(f);
  SysFileClose(g);
  EXPECT_EQ(SysFileOpenUpdate(&u, (dir + "missing").c_str()), 7);
  EXPECT_EQ(SysFileDelete((dir + "missing").c_str()), 9);
}

TEST_F(SysFileTest, PathsWithBackslashesAndOtherCase) {
  std::string windowsStyle = dir + "DATA.BIN";
  for (char& c : windowsStyle)
    if (c == '/') c = '\\';
  SysFileHandle f;
  ASSERT_EQ(SysFileOpenRead(&f, windowsStyle.c_str()), 0);
  SysFileClose(f);
  char buf[300];
  EXPECT_EQ(SysFilePath("data.bin", dir.c_str(), buf, sizeof buf), 0);
  // The result keeps the spelling asked for, not the one on disk.
  EXPECT_EQ(std::string(buf), dir + "data.bin");
  EXPECT_EQ(SysFilePath("nothing.here", dir.c_str(), buf, sizeof buf), 2);
  // A 10-byte buffer gets 9 characters and a NUL.
  EXPECT_EQ(SysFilePath("Data.Bin", dir.c_str(), buf, 10), 0);
  EXPECT_EQ(std::string(buf), (dir + "Data.Bin").substr(0, 9));
  EXPECT_EQ(SysFilePath(std::string(300, 'x').c_str(), nullptr, buf, sizeof buf), 2);
  // No directory: the name as it stands, relative to the current folder.
  EXPECT_EQ(SysFilePath(path.c_str(), nullptr, buf, sizeof buf), 0);
}

}  // namespace
