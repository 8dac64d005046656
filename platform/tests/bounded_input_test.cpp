#include "bounded_input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class BoundedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/bounded_input_XXXXXX";
    root = mkdtemp(tmpl);
    std::ofstream(root / "text.txt", std::ios::binary) << "one\r\ntwo\nthree";
    fs::create_symlink(root / "text.txt", root / "link.txt");
    fs::create_symlink("/dev/zero", root / "zero.lnk");
    fs::create_directory(root / "folder");
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

// Only a regular file (also through a link) opens; a pipe without a writer is
// refused at once instead of blocking the open.
TEST_F(BoundedInput, OnlyRegularFilesOpen) {
  const struct {
    std::string path;
    platform::InputOpen result;
  } cases[] = {
      {(root / "text.txt").string(), platform::InputOpen::Ok},
      {(root / "link.txt").string(), platform::InputOpen::Ok},
      {(root / "zero.lnk").string(), platform::InputOpen::NotRegular},
      {"/dev/zero", platform::InputOpen::NotRegular},
      {(root / "folder").string(), platform::InputOpen::NotRegular},
      {(root / "pipe").string(), platform::InputOpen::NotRegular},
      {(root / "missing").string(), platform::InputOpen::CannotOpen},
  };
  for (const auto& c : cases) {
    std::FILE* in = nullptr;
    EXPECT_EQ(platform::openRegularInput(c.path, &in), c.result) << c.path;
    EXPECT_EQ(in != nullptr, c.result == platform::InputOpen::Ok) << c.path;
    if (in != nullptr) {
      char first[4] = {};
      EXPECT_EQ(std::fread(first, 1, 3, in), 3u);
      EXPECT_STREQ(first, "one");
      std::fclose(in);
    }
  }
}

TEST_F(BoundedInput, AWholeFileWithinItsBound) {
  std::string content = "kept?";
  EXPECT_EQ(platform::readRegularFile((root / "text.txt").string(), 14, content), platform::FileRead::Ok);
  EXPECT_EQ(content, "one\r\ntwo\nthree");
  EXPECT_EQ(platform::readRegularFile((root / "text.txt").string(), 13, content), platform::FileRead::TooLarge);
  EXPECT_EQ(content, "");
  EXPECT_EQ(platform::readRegularFile((root / "zero.lnk").string(), 1 << 20, content), platform::FileRead::NotRegular);
  EXPECT_EQ(platform::readRegularFile((root / "missing").string(), 1, content), platform::FileRead::CannotOpen);
}

// Lines are read only as far as the bound; the carriage return of a CR LF end
// does not count against it.
TEST_F(BoundedInput, LinesWithinTheirBound) {
  using R = platform::BoundedLineReader;
  const struct {
    std::string text;
    size_t most;
    std::vector<std::pair<R::Result, std::string>> lines;
  } cases[] = {
      {"one\r\ntwo\nthree", 5, {{R::Line, "one"}, {R::Line, "two"}, {R::LastLine, "three"}, {R::End, ""}}},
      {"abcde\r\nabcdef\n", 5, {{R::Line, "abcde"}, {R::TooLong, ""}}},
      {"abcdef", 5, {{R::TooLong, ""}}},
      {"", 5, {{R::End, ""}}},
  };
  for (const auto& c : cases) {
    std::ofstream(root / "lines.txt", std::ios::binary | std::ios::trunc) << c.text;
    std::FILE* in = std::fopen((root / "lines.txt").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    R reader(in);
    std::string line;
    for (const auto& [result, text] : c.lines) {
      EXPECT_EQ(reader.next(c.most, line), result) << c.text;
      if (result != R::TooLong) {
        EXPECT_EQ(line, text) << c.text;
      }
    }
    std::fclose(in);
  }
  // A device without line ends stops at the bound.
  std::FILE* zero = std::fopen("/dev/zero", "rb");
  ASSERT_NE(zero, nullptr);
  R reader(zero);
  std::string line;
  EXPECT_EQ(reader.next(1000, line), R::TooLong);
  std::fclose(zero);
}

}  // namespace
