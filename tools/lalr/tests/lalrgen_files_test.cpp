// lalrgen against hostile files as its grammar and as each of its outputs: each
// is refused with a line naming it, at once, and a failed run changes no file.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hostile_files.h"

namespace fs = std::filesystem;

namespace {

class LalrgenFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lalrgen_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::copy_file(std::string(TEST_DATA_DIR) + "/list.grammar", dir_ / "list.grammar");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // Every output named: header, source, report and bison grammar.
  hostile::Result run(const std::string& grammar, std::map<std::string, std::string> outputs, rlim_t limit = 0,
                      const char* layout = "exchange") {
    hostile::Run r;
    r.argv = {LALRGEN_PATH, "--layout", layout};
    for (const char* option : {"--header", "--source", "--report", "--bison"}) {
      r.argv.push_back(option);
      r.argv.push_back(outputs.count(option) != 0 ? outputs[option] : (dir_ / (option + 2)).string());
    }
    r.argv.push_back(grammar);
    r.cwd = dir_;
    r.fileSizeLimit = limit;
    return hostile::run(r);
  }
  std::string names() const { return hostile::listing(dir_); }
  fs::path dir_;
};

TEST_F(LalrgenFiles, HostileFilesAsTheGrammar) {
  const std::map<hostile::Kind, std::string> why = {
      {hostile::Kind::Fifo, " is not a regular file"},     {hostile::Kind::DevZero, " is not a regular file"},
      {hostile::Kind::DevFull, " is not a regular file"},  {hostile::Kind::Folder, " is not a regular file"},
      {hostile::Kind::Sparse2G, " is larger than 16 MiB"}, {hostile::Kind::Unreadable, ": Permission denied"},
  };
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    const std::string grammar = hostile::make(kind, dir_, "hostile.grammar");
    if (grammar.empty()) {
      std::printf("skipped: %s as the grammar: no unreadable file can be made here\n", hostile::nameOf(kind));
      continue;
    }
    const std::string before = names();
    const hostile::Result r = run(grammar, {});
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(grammar + why.at(kind)), std::string::npos) << r.err;
    EXPECT_EQ(names(), before) << "no output made";
    std::error_code ignored;
    if (grammar.rfind(dir_.string(), 0) == 0) fs::remove_all(grammar, ignored);
  }
}

// A device, pipe or folder as any output, or the grammar itself, is refused
// before anything is written: it keeps what it was and no output is made. A
// regular file that is huge or that no one may read is the output's own.
TEST_F(LalrgenFiles, HostileFilesAsEachOutput) {
  for (const char* option : {"--header", "--source", "--report", "--bison"}) {
    for (const hostile::Kind kind : hostile::kAllKinds) {
      SCOPED_TRACE(std::string(option) + " " + hostile::nameOf(kind));
      std::string out = hostile::make(kind, dir_, "hostile.out", true);
      if (kind == hostile::Kind::Unreadable) {
        out = (dir_ / "hostile.out").string();
        std::ofstream(out) << "old";
        chmod(out.c_str(), 0);
      }
      const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
      const std::string before = hostile::state(out);
      const hostile::Result r = run("list.grammar", {{option, out}});
      EXPECT_FALSE(r.timedOut);
      if (regular) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_LT(fs::file_size(out), 1u << 20);
      } else {
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err, "lalrgen: the output " + out + " is not a regular file\n");
        EXPECT_EQ(hostile::state(out), before);
        EXPECT_EQ(names(), out.rfind(dir_.string(), 0) == 0 ? "hostile.out list.grammar " : "list.grammar ");
      }
      for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename() != "list.grammar") fs::remove_all(e.path());
    }
  }
  const std::string grammar = hostile::slurp(dir_ / "list.grammar");
  fs::create_symlink("list.grammar", dir_ / "link.grammar");
  for (const char* out : {"list.grammar", "./list.grammar", "link.grammar"}) {
    SCOPED_TRACE(out);
    const hostile::Result r = run("list.grammar", {{"--report", out}});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "lalrgen: the output " + std::string(out) + " is the grammar list.grammar\n");
    EXPECT_EQ(hostile::slurp(dir_ / "list.grammar"), grammar);
    EXPECT_EQ(names(), "link.grammar list.grammar ");
  }
}

// A run whose writing fails part way (a file-size limit) changes none of its
// outputs and leaves nothing beside them.
TEST_F(LalrgenFiles, AFailedRunChangesNoOutput) {
  // The statement grammar, whose tables are some ten kilobytes.
  const std::string grammar = std::string(GRAMMAR_DIR) + "/current.grammar";
  for (const char* name : {"header", "source", "report", "bison"}) std::ofstream(dir_ / name) << "old " << name;
  const hostile::Result r = run(grammar, {}, 2048, "statement");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  for (const char* name : {"header", "source", "report", "bison"})
    EXPECT_EQ(hostile::slurp(dir_ / name), std::string("old ") + name);
  EXPECT_EQ(names(), "bison header list.grammar report source ");
  const hostile::Result whole = run(grammar, {}, 0, "statement");
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_NE(hostile::slurp(dir_ / "source").find("old source"), 0u);
}

}  // namespace
