// recconv against hostile files as IN and as OUT: each is refused with a line
// naming it, at once, and nothing it was not asked to write changes; a write
// that fails is a failure.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "hostile_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kProgram = std::string(OUTPUT_DIR) + "/recconv";
const std::string kMain = kProgram + ": Error converting file. \n";

class RecconvFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/recconv_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::string text;
    for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
    std::ofstream(dir_ / "in.txt", std::ios::binary) << text;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  hostile::Result run(const std::string& in, const std::string& out, rlim_t limit = 0) {
    hostile::Run r;
    r.argv = {kProgram, in, out, "/C:NONE"};
    r.cwd = dir_;
    r.fileSizeLimit = limit;
    return hostile::run(r);
  }
  fs::path dir_;
};

TEST_F(RecconvFiles, HostileFilesAsInput) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    const std::string in = hostile::make(kind, dir_, "hostile.txt");
    if (in.empty()) {
      std::printf("skipped: %s as IN: no unreadable file can be made here\n", hostile::nameOf(kind));
      continue;
    }
    const hostile::Result r = run(in, "out.bin");
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1) << r.out;
    switch (kind) {
      case hostile::Kind::Sparse2G:
        // Read only as far as its first line, longer than a record.
        EXPECT_EQ(r.out, "Error with Input file \"" + in + "\" : \nData contains line with length greater than "
                                                            "allowed record length\n" + kMain);
        EXPECT_EQ(hostile::slurp(dir_ / "out.bin"), "");
        break;
      case hostile::Kind::Unreadable:
        EXPECT_EQ(r.out, "Error opening file " + in + " for input\n" + kMain);
        EXPECT_FALSE(fs::exists(dir_ / "out.bin"));
        break;
      default:
        EXPECT_EQ(r.out, "Input file " + in + " is not a regular file\nError opening file " + in + " for input\n" +
                             kMain);
        EXPECT_FALSE(fs::exists(dir_ / "out.bin"));
    }
    fs::remove(dir_ / "out.bin");
  }
}

// A device, pipe or folder as OUT is refused and keeps what it was; a regular
// file that is huge or that no one may read is OUT's own to replace.
TEST_F(RecconvFiles, HostileFilesAsOutput) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    std::string out = hostile::make(kind, dir_, "out.bin", true);
    if (kind == hostile::Kind::Unreadable) {
      out = (dir_ / "out.bin").string();
      std::ofstream(out) << "old";
      chmod(out.c_str(), 0);
    }
    const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
    const std::string before = hostile::state(out);
    const hostile::Result r = run("in.txt", out);
    EXPECT_FALSE(r.timedOut);
    if (regular) {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(fs::file_size(out), 8000u);
    } else {
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_EQ(r.out, "Output file " + out + " is not a regular file\nError opening file " + out + " for output\n" +
                           kMain);
      EXPECT_EQ(hostile::state(out), before);
    }
    std::error_code ignored;
    if (out.rfind(dir_.string(), 0) == 0) fs::remove_all(out, ignored);
  }
}

// A write cut short by a file-size limit fails the run, naming the output; what
// was written before stays.
TEST_F(RecconvFiles, AFailedWriteIsAFailure) {
  const hostile::Result r = run("in.txt", "out.bin", 2048);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(r.out, "Error writing file out.bin\n" + kMain);
  EXPECT_LE(fs::file_size(dir_ / "out.bin"), 2048u);
}

}  // namespace
