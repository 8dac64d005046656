/*
 * Checks whole-file locks, and the test of whether a descriptor still belongs to a path, on real
 * files. The locks are tried through two separate opens within one process, so they must belong to
 * the open and not to the process.
 */
#include "file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::string tempPath(const char* name) {
  return std::string(::testing::TempDir()) + "file_lock_" + name + "_" + std::to_string(getpid());
}

TEST(FileLock, TwoOpensInOneProcessConflict) {
  std::string path = tempPath("conflict");
  int a = open(path.c_str(), O_RDWR | O_CREAT, 0644);
  int b = open(path.c_str(), O_RDWR);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  // Shared with shared: fine; exclusive against shared or exclusive: refused.
  struct Case {
    bool firstExclusive, secondExclusive, secondGets;
  } cases[] = {{false, false, true}, {false, true, false}, {true, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    // Closing both descriptors drops whatever locks the previous case took, so each case starts
    // from an unlocked file.
    close(a);
    close(b);
    a = open(path.c_str(), O_RDWR);
    b = open(path.c_str(), O_RDWR);
    EXPECT_TRUE(platform::lockWholeFile(a, c.firstExclusive));
    EXPECT_EQ(platform::lockWholeFile(b, c.secondExclusive), c.secondGets)
        << c.firstExclusive << c.secondExclusive;
  }
  close(a);
  // The lock goes with the open: once released, the other open may take it.
  EXPECT_TRUE(platform::lockWholeFile(b, true));
  close(b);
  unlink(path.c_str());
}

TEST(FileLock, DescriptorNamesPathUntilDeleted) {
  std::string path = tempPath("names");
  int fd = open(path.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(platform::descriptorNamesPath(fd, path.c_str()));
  unlink(path.c_str());
  EXPECT_FALSE(platform::descriptorNamesPath(fd, path.c_str()));
  // The path exists again, but fd still keeps the deleted file alive, so the two are different
  // files. Finding something at the path is therefore not enough for a match.
  int other = open(path.c_str(), O_RDWR | O_CREAT, 0644);
  EXPECT_FALSE(platform::descriptorNamesPath(fd, path.c_str()));
  close(other);
  close(fd);
  unlink(path.c_str());
}

}  // namespace
