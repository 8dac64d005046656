// The builders wnqmsgbuild and wnqctbbuild. wnqmsgbuild given a pipe, a device, a folder, a huge file or one it may not
// read as SOURCE or OUTPUT: a line naming the file, exit 1, at once, and
// nothing it was not asked to write changes; OUTPUT takes the whole message
// file or keeps what it held.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>

#include "hostile_files.h"

namespace fs = std::filesystem;

namespace {

class BuilderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/builder_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ / "good.txt") << "# texts\n0001 first %1\n0002 second\n";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  hostile::Result run(const std::string& in, const std::string& out, rlim_t limit = 0) {
    hostile::Run r;
    r.argv = {std::string(OUTPUT_DIR) + "/wnqmsgbuild", in, out};
    r.cwd = dir_;
    r.fileSizeLimit = limit;
    return hostile::run(r);
  }
  std::string names() const { return hostile::listing(dir_); }
  fs::path dir_;
};

// 16 bytes of header and a record of 254 bytes per message.
constexpr std::size_t kGoodSize = 16 + 2 * 254;

TEST_F(BuilderFiles, HostileSources) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    const std::string in = hostile::make(kind, dir_, "in.txt");
    if (in.empty()) {
      std::printf("skipped: %s as SOURCE: no unreadable file can be made here\n", hostile::nameOf(kind));
      continue;
    }
    const hostile::Result r = run(in, "out.tab");
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1) << r.err;
    std::string said;
    switch (kind) {
      case hostile::Kind::Sparse2G: said = "wnqmsgbuild: " + in + " is larger than 16777216 bytes\n"; break;
      case hostile::Kind::Unreadable: said = "wnqmsgbuild: cannot read " + in + "\n"; break;
      default: said = "wnqmsgbuild: " + in + " is not a regular file\n";
    }
    EXPECT_EQ(r.err, said);
    EXPECT_FALSE(fs::exists(dir_ / "out.tab"));
  }
}

TEST_F(BuilderFiles, HostileOutputs) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    std::string out = hostile::make(kind, dir_, "out.tab", true);
    if (kind == hostile::Kind::Unreadable) {
      out = (dir_ / "out.tab").string();
      std::ofstream(out) << "old";
      chmod(out.c_str(), 0);
    }
    const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
    const std::string before = hostile::state(out);
    const hostile::Result r = run("good.txt", out);
    EXPECT_FALSE(r.timedOut);
    if (regular) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(fs::file_size(out), kGoodSize);
    } else {
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_EQ(r.err, "wnqmsgbuild: the output " + out + " is not a regular file\n");
      EXPECT_EQ(hostile::state(out), before);
    }
    EXPECT_EQ(names().find(".new"), std::string::npos) << names();
    std::error_code ignored;
    if (out.rfind(dir_.string(), 0) == 0) fs::remove_all(out, ignored);
  }
}

// A write cut short fails the run and leaves the old file, nothing beside it.
TEST_F(BuilderFiles, AFailedWriteKeepsTheOldOutput) {
  std::ofstream(dir_ / "out.tab") << "old message file";
  const hostile::Result r = run("good.txt", "out.tab", 100);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err.rfind("wnqmsgbuild: cannot write out.tab: ", 0), 0u) << r.err;
  EXPECT_EQ(hostile::slurp(dir_ / "out.tab"), "old message file");
  EXPECT_EQ(names(), "good.txt out.tab ");
}

}  // namespace

// wnqctbbuild writes one file, OUTPUT: a pipe, a device or a folder there is
// refused and keeps what it was; a huge or unreadable regular file is replaced.
TEST_F(BuilderFiles, ConversionTableOutputs) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    std::string out = hostile::make(kind, dir_, "out.ctb", true);
    if (kind == hostile::Kind::Unreadable) {
      out = (dir_ / "out.ctb").string();
      std::ofstream(out) << "old";
      chmod(out.c_str(), 0);
    }
    const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
    const std::string before = hostile::state(out);
    hostile::Run r;
    r.argv = {std::string(OUTPUT_DIR) + "/wnqctbbuild", out, "850", "37", "1", "2"};
    r.cwd = dir_;
    const hostile::Result result = hostile::run(r);
    EXPECT_FALSE(result.timedOut);
    if (regular) {
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_LT(fs::file_size(out), std::uintmax_t{1} << 20);
    } else {
      EXPECT_EQ(result.status, 1) << result.err;
      EXPECT_EQ(result.err, "wnqctbbuild: the output " + out + " is not a regular file\n");
      EXPECT_EQ(hostile::state(out), before);
    }
    EXPECT_EQ(names().find(".new"), std::string::npos) << names();
    std::error_code ignored;
    if (out.rfind(dir_.string(), 0) == 0) fs::remove_all(out, ignored);
  }
}
