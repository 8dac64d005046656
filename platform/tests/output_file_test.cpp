#include "output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class OutputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/output_file_XXXXXX";
    root = mkdtemp(tmpl);
    std::ofstream(root / "in.txt") << "input bytes";
    fs::create_symlink(root / "in.txt", root / "link.txt");
    fs::create_hard_link(root / "in.txt", root / "hard.txt");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(OutputFile, TheInputIsNeverItsOwnOutput) {
  struct Case {
    const char* output;
    const char* mode;
    platform::OutputOpen result;
    const char* contentAfter;  // of the output path; nullptr: it does not exist
  } cases[] = {
      {"in.txt", "wb", platform::OutputOpen::SameAsInput, "input bytes"},
      {"link.txt", "w", platform::OutputOpen::SameAsInput, "input bytes"},
      {"hard.txt", "wb", platform::OutputOpen::SameAsInput, "input bytes"},
      {"in.txt", "ab", platform::OutputOpen::SameAsInput, "input bytes"},
      {"in.txt", "r+b", platform::OutputOpen::SameAsInput, "input bytes"},
      {"old.bin", "wb", platform::OutputOpen::Ok, ""},
      {"old.bin", "ab", platform::OutputOpen::Ok, "old output"},
      {"new.bin", "wb", platform::OutputOpen::Ok, ""},
      {"new.bin", "r+b", platform::OutputOpen::CannotOpen, nullptr},
      {"no/such/folder/new.bin", "wb", platform::OutputOpen::CannotOpen, nullptr},
      {"old.bin", "rb", platform::OutputOpen::BadMode, "old output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " " + c.mode);
    std::ofstream(root / "old.bin") << "old output";
    std::FILE* in = std::fopen((root / "in.txt").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::FILE* out = nullptr;
    EXPECT_EQ(platform::openOutputFor(in, (root / c.output).string(), c.mode, &out), c.result);
    EXPECT_EQ(out != nullptr, c.result == platform::OutputOpen::Ok);
    if (out != nullptr) std::fclose(out);
    std::fclose(in);
    if (c.contentAfter == nullptr) EXPECT_FALSE(fs::exists(root / c.output));
    else EXPECT_EQ(readAll(root / c.output), c.contentAfter);
    EXPECT_EQ(readAll(root / "in.txt"), "input bytes");
    fs::remove(root / "new.bin");
  }
}

TEST_F(OutputFile, SameFileFollowsLinks) {
  const std::string in = (root / "in.txt").string();
  EXPECT_TRUE(platform::sameFile(in, (root / "link.txt").string()));
  EXPECT_TRUE(platform::sameFile(in, (root / "hard.txt").string()));
  EXPECT_TRUE(platform::sameFile(in, (root / "." / "in.txt").string()));
  EXPECT_FALSE(platform::sameFile(in, (root / "old.bin").string()));
  EXPECT_FALSE(platform::sameFile(in, (root / "missing").string()));
}

TEST_F(OutputFile, OnlyARegularFileOrANewNameIsAWholeFileOutput) {
  ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
  fs::create_directory(root / "folder");
  fs::create_symlink(root / "fifo", root / "to-fifo");
  fs::create_symlink("/dev/zero", root / "to-zero");
  fs::create_symlink(root / "missing", root / "dangling");
  const struct {
    std::string path;
    bool usable;
  } cases[] = {
      {(root / "in.txt").string(), true},     {(root / "link.txt").string(), true},
      {(root / "missing").string(), true},    {(root / "dangling").string(), true},
      {(root / "fifo").string(), false},      {(root / "to-fifo").string(), false},
      {(root / "folder").string(), false},    {"/dev/zero", false},
      {(root / "to-zero").string(), false},   {"/dev/full", false},
      {"/dev/null", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::regularOrAbsent(c.path), c.usable) << c.path;
}

}  // namespace
