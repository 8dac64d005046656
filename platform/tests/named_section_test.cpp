/*
 * Follows named shared-memory sections from creation through a second mapping to the removal of
 * the name. The fixture puts the process id into KTW_SHM_PREFIX, so test runs side by side do not
 * meet in the same object.
 */
#include "named_section.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

class NamedSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = "ptest" + std::to_string(getpid());
    setenv("KTW_SHM_PREFIX", prefix_.c_str(), 1);
  }
  void TearDown() override {
    // The object name is built from the prefix, so this must come before the variable is cleared.
    platform::unlinkSection("Page");
    unsetenv("KTW_SHM_PREFIX");
  }
  std::string prefix_;
};

TEST_F(NamedSectionTest, NameCarriesPrefixAndUid) {
  std::string expected = "/" + prefix_ + "-" + std::to_string(getuid()) + "-Page";
  EXPECT_EQ(platform::sectionObjectName("Page"), expected);
  // Without the variable the prefix falls back to ktw. The slash inside a/b becomes an underscore,
  // which leaves the leading slash as the only one in the object name.
  unsetenv("KTW_SHM_PREFIX");
  EXPECT_EQ(platform::sectionObjectName("a/b"), "/ktw-" + std::to_string(getuid()) + "-a_b");
}

TEST_F(NamedSectionTest, CreatedZeroedSharedOwnerOnlyAndUnlinked) {
  platform::NamedSection first;
  // Opening does not create: before the first createSection the name is unknown.
  ASSERT_EQ(platform::openSection("Page", 1024, &first), ENOENT);
  ASSERT_EQ(platform::createSection("Page", 1024, &first), 0);
  ASSERT_TRUE(first.mapped());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first.data()[i], 0) << i;
  first.data()[0] = 'x';
  first.data()[1023] = 'y';

  platform::NamedSection second;
  ASSERT_EQ(platform::openSection("Page", 1024, &second), 0);
  EXPECT_EQ(second.data()[0], 'x');
  EXPECT_EQ(second.data()[1023], 'y');
  EXPECT_TRUE(second.flush());
  // Asking for more than the section holds is refused rather than mapped past its end.
  platform::NamedSection tooBig;
  EXPECT_EQ(platform::openSection("Page", 4096, &tooBig), EINVAL);

  // Opens the object directly by its system name, because the file mode is not visible through
  // NamedSection.
  int fd = shm_open(platform::sectionObjectName("Page").c_str(), O_RDONLY, 0);
  ASSERT_GE(fd, 0);
  struct stat st {};
  ASSERT_EQ(fstat(fd, &st), 0);
  close(fd);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Creating again opens the existing one.
  platform::NamedSection third;
  // The 'x' written earlier must survive, so creating an existing section must not clear it.
  ASSERT_EQ(platform::createSection("Page", 1024, &third), 0);
  EXPECT_EQ(third.data()[0], 'x');

  EXPECT_EQ(platform::unlinkSection("Page"), 0);
  EXPECT_EQ(platform::unlinkSection("Page"), ENOENT);
  EXPECT_EQ(first.data()[1023], 'y');  // mappings outlive the name
  platform::NamedSection gone;
  EXPECT_EQ(platform::openSection("Page", 1024, &gone), ENOENT);
}

TEST_F(NamedSectionTest, BadArguments) {
  platform::NamedSection s;
  // A zero size and a null result pointer are both refused with EINVAL, and the failed call leaves
  // s unmapped.
  EXPECT_EQ(platform::createSection("Page", 0, &s), EINVAL);
  EXPECT_EQ(platform::createSection("Page", 16, nullptr), EINVAL);
  EXPECT_FALSE(s.mapped());
}

}  // namespace
