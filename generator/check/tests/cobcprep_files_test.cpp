// cobcprep against hostile files as IN and as OUT: each is refused with a line
// naming it, at once, and nothing it was not asked to write changes; OUT takes
// the whole text or keeps what it held.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>

#include "hostile_files.h"

namespace fs = std::filesystem;

namespace {

std::string program(int fillerLines) {
  std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID.    HAND.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n";
  for (int i = 0; i < fillerLines; ++i) text += "       01  W" + std::to_string(i) + " PIC X.\n";
  return text + "       QYWMAIN SECTION.\n           GOBACK.\n";
}

class CobcprepFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cobcprep_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ / "P.CBL", std::ios::binary) << program(200);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  hostile::Result run(const std::string& in, const std::string& out, rlim_t fileSizeLimit = 0) {
    hostile::Run r;
    r.argv = {COBCPREP_PROGRAM, "4", in, out};
    r.cwd = dir_;
    r.fileSizeLimit = fileSizeLimit;
    return hostile::run(r);
  }
  // The names in the scratch folder, to see that nothing was left beside OUT.
  std::string names() const { return hostile::listing(dir_); }
  fs::path dir_;
};

TEST_F(CobcprepFiles, HostileFilesAsInput) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    if (kind == hostile::Kind::DevFull) continue;  // read, it is /dev/zero again
    SCOPED_TRACE(hostile::nameOf(kind));
    const std::string in = hostile::make(kind, dir_, "IN.CBL");
    if (in.empty()) {
      std::printf("skipped: %s as IN: no unreadable file can be made here\n", hostile::nameOf(kind));
      continue;
    }
    const hostile::Result r = run(in, "OUT.cbl");
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cobcprep: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(in), std::string::npos) << "the line names the file: " << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "OUT.cbl"));
  }
}

// A device, pipe or folder as OUT is refused and keeps what it was; a regular
// file that is huge or that no one may read is OUT's own to replace.
TEST_F(CobcprepFiles, HostileFilesAsOutput) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    std::string out = hostile::make(kind, dir_, "OUT.cbl", true);
    if (kind == hostile::Kind::Unreadable) {
      out = (dir_ / "OUT.cbl").string();
      std::ofstream(out) << "old";
      chmod(out.c_str(), 0);
    }
    const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
    const std::string before = hostile::state(out);
    const hostile::Result r = run("P.CBL", out);
    EXPECT_FALSE(r.timedOut);
    if (regular) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(hostile::slurp(out).find("PROGRAM-ID.    HAND."), std::string::npos);
    } else {
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_NE(r.err.find("cobcprep: " + out + " is not a regular file"), std::string::npos) << r.err;
      EXPECT_EQ(hostile::state(out), before);
    }
    EXPECT_EQ(names().find(".new"), std::string::npos) << names();
    std::error_code ignored;
    if (out.rfind(dir_.string(), 0) == 0) fs::remove_all(out, ignored);
  }
}

// A write cut short (a file-size limit) fails the call and leaves OUT as it
// was, with nothing beside it.
TEST_F(CobcprepFiles, AFailedWriteKeepsTheOldOutput) {
  std::ofstream(dir_ / "OUT.cbl") << "old text";
  const hostile::Result r = run("P.CBL", "OUT.cbl", 2048);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("cobcprep: cannot write OUT.cbl: File too large"), std::string::npos) << r.err;
  EXPECT_EQ(hostile::slurp(dir_ / "OUT.cbl"), "old text");
  EXPECT_EQ(names(), "OUT.cbl P.CBL ");
}

}  // namespace
