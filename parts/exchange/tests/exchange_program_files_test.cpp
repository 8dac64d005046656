// esfimport and esfdump against hostile files as IN and as OUT: each is
// refused with a line naming it, at once, and nothing they were not asked to
// write changes; OUT takes the whole member file or keeps what it held.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <vector>

#include "hostile_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrograms[] = {"esfimport", "esfdump"};

class ExchangeProgramFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/exchange_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // Members enough for a member file of some kilobytes.
    std::string text = ":QYWE 440\n";
    for (int i = 0; i < 60; ++i) text += ":ITEM NAME=ITEM" + std::to_string(i) + " TYPE=CHA BYTES=4\n:EITEM.\n";
    std::ofstream(dir_ / "good.esf", std::ios::binary) << text;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  hostile::Result run(const char* program, const std::string& in, const std::string& out, rlim_t limit = 0) {
    hostile::Run r;
    r.argv = {std::string(OUTPUT_DIR) + "/" + program, in, out};
    r.cwd = dir_;
    r.fileSizeLimit = limit;
    return hostile::run(r);
  }
  std::string names() const { return hostile::listing(dir_); }
  fs::path dir_;
};

TEST_F(ExchangeProgramFiles, HostileFilesAsInput) {
  for (const char* program : kPrograms) {
    for (const hostile::Kind kind : hostile::kAllKinds) {
      SCOPED_TRACE(std::string(program) + " IN " + hostile::nameOf(kind));
      const std::string in = hostile::make(kind, dir_, "in.esf");
      if (in.empty()) {
        std::printf("skipped: %s as IN: no unreadable file can be made here\n", hostile::nameOf(kind));
        continue;
      }
      const hostile::Result r = run(program, in, "out.bin");
      EXPECT_FALSE(r.timedOut);
      EXPECT_EQ(r.status, 1) << r.err;
      // The huge file is read as far as its first line, which is no header.
      if (kind == hostile::Kind::Sparse2G)
        EXPECT_NE(r.out.find(program == std::string("esfimport") ? "stopped with message 1282" : "stop 1282"),
                  std::string::npos)
            << r.out;
      else
        EXPECT_NE((r.out + r.err).find(in), std::string::npos) << "the file is named: " << r.out << r.err;
      EXPECT_FALSE(fs::exists(dir_ / "out.bin")) << r.out << r.err;
      EXPECT_EQ(names().find(".new"), std::string::npos) << names();
    }
  }
}

// A device, pipe or folder as OUT is refused and keeps what it was; a regular
// file that is huge or that no one may read is OUT's own to replace.
TEST_F(ExchangeProgramFiles, HostileFilesAsOutput) {
  for (const char* program : kPrograms) {
    for (const hostile::Kind kind : hostile::kAllKinds) {
      SCOPED_TRACE(std::string(program) + " OUT " + hostile::nameOf(kind));
      std::string out = hostile::make(kind, dir_, "out.bin", true);
      if (kind == hostile::Kind::Unreadable) {
        out = (dir_ / "out.bin").string();
        std::ofstream(out) << "old";
        chmod(out.c_str(), 0);
      }
      const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
      const std::string before = hostile::state(out);
      const hostile::Result r = run(program, "good.esf", out);
      EXPECT_FALSE(r.timedOut);
      if (regular) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(hostile::slurp(out).find("ITEM59"), std::string::npos);
      } else {
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err, std::string(program) + ": the output " + out + " is not a regular file\n");
        EXPECT_EQ(hostile::state(out), before);
      }
      EXPECT_EQ(names().find(".new"), std::string::npos) << names();
      std::error_code ignored;
      if (out.rfind(dir_.string(), 0) == 0) fs::remove_all(out, ignored);
    }
  }
}

// A write cut short (a file-size limit) fails the run and leaves OUT as it
// was, with nothing beside it.
TEST_F(ExchangeProgramFiles, AFailedWriteKeepsTheOldOutput) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    std::ofstream(dir_ / "out.bin") << "old member file";
    const hostile::Result r = run(program, "good.esf", "out.bin", 2048);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(std::string(program) + ": the import ended with code 12, before a whole member file; out.bin "
                         "is left as it was"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(hostile::slurp(dir_ / "out.bin"), "old member file");
    EXPECT_EQ(names(), "good.esf out.bin ");
  }
}

// esftokens and esfdrive read one file: a pipe, a device or a folder is not
// read (exit 2, the file named); a huge one is read as far as its first line,
// which is no header, and ends the run with message 1282.
TEST_F(ExchangeProgramFiles, TokensAndDriverRefuseHostileFiles) {
  for (const char* program : {"esftokens", "esfdrive"}) {
    for (const hostile::Kind kind : hostile::kAllKinds) {
      SCOPED_TRACE(std::string(program) + " FILE " + hostile::nameOf(kind));
      const std::string in = hostile::make(kind, dir_, "in.esf");
      if (in.empty()) {
        std::printf("skipped: %s as FILE: no unreadable file can be made here\n", hostile::nameOf(kind));
        continue;
      }
      hostile::Run r;
      r.argv = {std::string(OUTPUT_DIR) + "/" + program, in};
      r.cwd = dir_;
      const std::string before = names();
      const hostile::Result result = hostile::run(r);
      EXPECT_FALSE(result.timedOut);
      switch (kind) {
        case hostile::Kind::Sparse2G:
          EXPECT_EQ(result.status, 1) << result.err;
          EXPECT_NE(result.out.find(program == std::string("esftokens") ? "END 20 1282" : "R 20 20 1282"),
                    std::string::npos)
              << result.out;
          break;
        case hostile::Kind::Unreadable:
          EXPECT_EQ(result.status, 2) << result.err;
          EXPECT_EQ(result.err, std::string(program) + ": cannot open " + in + ": Permission denied\n");
          break;
        default:
          EXPECT_EQ(result.status, 2) << result.err;
          EXPECT_EQ(result.err, std::string(program) + ": " + in + " is not a regular file\n");
          EXPECT_EQ(result.out, "");
      }
      EXPECT_EQ(names(), before);
    }
  }
}

// A mistyped option is refused with the usage, not taken for the name of a
// file to read or to write; a file of that name is left alone.
TEST_F(ExchangeProgramFiles, AMistypedOptionIsRefusedWithTheUsage) {
  std::ofstream(dir_ / "--bogus", std::ios::binary) << ":QYWE 440\n";
  const struct {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {
      {"esfimport", {"--bogus", "out.mbr"}}, {"esfimport", {"good.esf", "-o"}}, {"esftokens", {"--bogus"}},
      {"esfdrive", {"--bogus"}},           {"esfdrive", {"-x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args[0]);
    hostile::Run r;
    r.argv = {std::string(OUTPUT_DIR) + "/" + c.program};
    r.argv.insert(r.argv.end(), c.args.begin(), c.args.end());
    r.cwd = dir_;
    const std::string before = names();
    const hostile::Result result = hostile::run(r);
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.err.rfind(std::string("usage: ") + c.program, 0), 0u) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(names(), before);
  }
}

}  // namespace
