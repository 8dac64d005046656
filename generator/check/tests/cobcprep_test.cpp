// The program cobcprep: it writes the checked text of a program to another
// file, never over the program itself, only for a target the generator
// writes for, and it reads only a regular file of a bounded size, so a
// device, a pipe or a huge file ends the call at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kProgram =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID.    HAND.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  W PIC X.\n"
    "       QYWMAIN SECTION.\n"
    "           GOBACK.\n";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Cobcprep : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cobcprepXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ + "/P.CBL", std::ios::binary) << kProgram;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  // Runs cobcprep in the scratch folder with `args`; its exit status, what it
  // said kept for said(). The time limit only keeps a failing run (one that
  // reads a device for ever) from hanging the test.
  int run(const std::string& args) {
    const int status = std::system(("cd '" + dir_ + "' && timeout 20 '" + std::string(COBCPREP_PROGRAM) + "' " +
                                    args + " > said.txt 2>&1")
                                       .c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string said() const { return readFile(dir_ + "/said.txt"); }

  std::string dir_;
};

// The program is written with its edits added and each edit named; every
// target the generator writes for is taken.
TEST_F(Cobcprep, WritesTheCheckedTextForEveryTarget) {
  for (const int target : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17}) {
    SCOPED_TRACE(target);
    ASSERT_EQ(run(std::to_string(target) + " P.CBL OUT.cbl"), 0) << said();
    const std::string out = readFile(dir_ + "/OUT.cbl");
    EXPECT_NE(out.find("PROCEDURE DIVISION."), std::string::npos) << out;
    EXPECT_NE(said().find("cobcprep: P.CBL: edit: PROCEDURE DIVISION header added"), std::string::npos) << said();
  }
  EXPECT_EQ(readFile(dir_ + "/P.CBL"), kProgram);
}

// A target no generation writes for is a usage error, before IN is read.
TEST_F(Cobcprep, RefusesATargetTheGeneratorDoesNotKnow) {
  for (const char* target : {"9", "0", "10", "18", "99", "256", "-4", "4x", "''", "99999999999999999999"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(run(std::string(target) + " P.CBL OUT.cbl"), 2) << said();
    EXPECT_NE(said().find("cobcprep: not a target system"), std::string::npos) << said();
    EXPECT_FALSE(fs::exists(dir_ + "/OUT.cbl"));
  }
}

// A program whose run would print another currency sign than its own is
// not written: cobcprep names the sign, and an OUT there was stays as it was.
TEST_F(Cobcprep, RefusesAProgramWhoseSignCobcCannotPrint) {
  const std::string program =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID.    HAND.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       CONFIGURATION SECTION.\n"
      "       SPECIAL-NAMES.\n"
      "           CURRENCY SIGN IS X\"01\" WITH PICTURE SYMBOL \"$\".\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  W PIC $$9.99.\n"
      "       PROCEDURE DIVISION.\n"
      "           GOBACK.\n";
  std::ofstream(dir_ + "/S.CBL", std::ios::binary) << program;
  std::ofstream(dir_ + "/OUT.cbl", std::ios::binary) << "before";
  EXPECT_EQ(run("7 S.CBL OUT.cbl"), 1) << said();
  EXPECT_EQ(said(), "cobcprep: S.CBL: the currency sign X\"01\" is given apart from its PICTURE symbol \"$\", which "
                    "cobc does not do, and it cannot be made the symbol: the pictures would print \"$\" in its "
                    "place; OUT.cbl is not written\n");
  EXPECT_EQ(readFile(dir_ + "/OUT.cbl"), "before");
}

// OUT naming the program itself, by its name, through a symbolic link or a
// hard link, is refused and the program keeps its bytes.
TEST_F(Cobcprep, NeverWritesOverTheProgram) {
  fs::create_symlink("P.CBL", dir_ + "/LINK.cbl");
  fs::create_hard_link(dir_ + "/P.CBL", dir_ + "/HARD.cbl");
  for (const char* out : {"P.CBL", "./P.CBL", "LINK.cbl", "HARD.cbl"}) {
    SCOPED_TRACE(out);
    EXPECT_EQ(run(std::string("4 P.CBL ") + out), 1) << said();
    EXPECT_NE(said().find("the program is never replaced"), std::string::npos) << said();
    EXPECT_EQ(readFile(dir_ + "/P.CBL"), kProgram);
  }
}

// A device, a pipe without a writer, a folder and a file larger than the
// bound (sparse, so it costs no disk) end the call with 1 at once, nothing
// written; so does an OUT that is a pipe without a reader.
TEST_F(Cobcprep, ReadsOnlyARegularFileWithinItsBound) {
  ASSERT_EQ(mkfifo((dir_ + "/FIFO").c_str(), 0600), 0);
  fs::create_directory(dir_ + "/FOLDER.CBL");
  {
    const int fd = open((dir_ + "/BIG.CBL").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t{2} << 30), 0);
    close(fd);
  }
  const struct {
    const char* args;
    const char* reason;
  } cases[] = {
      {"4 /dev/zero OUT.cbl", "/dev/zero is not a regular file"},
      {"4 FIFO OUT.cbl", "FIFO is not a regular file"},
      {"4 FOLDER.CBL OUT.cbl", "FOLDER.CBL is not a regular file"},
      {"4 BIG.CBL OUT.cbl", "BIG.CBL is larger than 64 MiB"},
      {"4 MISSING.CBL OUT.cbl", "cannot read MISSING.CBL: No such file or directory"},
      {"4 P.CBL FIFO", "FIFO is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(run(c.args), 1) << said();
    EXPECT_NE(said().find("cobcprep: " + std::string(c.reason)), std::string::npos) << said();
    EXPECT_FALSE(fs::exists(dir_ + "/OUT.cbl"));
  }
}

}  // namespace

// With --kept, a second call for the same program and options writes and says
// what the first did, taken from the folder (--sql-calls on a program without
// SQL is the same call); a program changed by one byte or another target is
// made anew, and a kept entry that was cut short (no .err) is none.
TEST_F(Cobcprep, KeptTextIsTakenOnlyForTheSameProgramAndOptions) {
  ASSERT_EQ(run("4 P.CBL PLAIN.cbl"), 0) << said();
  const std::string plain = readFile(dir_ + "/PLAIN.cbl"), plainSaid = said();
  ASSERT_EQ(run("--kept K 4 P.CBL A.cbl"), 0) << said();
  EXPECT_EQ(readFile(dir_ + "/A.cbl"), plain);
  EXPECT_EQ(said(), plainSaid);
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir_ + "/K")) entries += e.path().extension() == ".err";
  EXPECT_EQ(entries, 1u);
  // The kept text is what the next call writes: mark it to see it taken.
  for (const auto& e : fs::directory_iterator(dir_ + "/K"))
    if (e.path().extension() == ".out") std::ofstream(e.path(), std::ios::app) << "      * KEPT\n";
  ASSERT_EQ(run("--kept K 4 P.CBL B.cbl"), 0) << said();
  EXPECT_EQ(readFile(dir_ + "/B.cbl"), plain + "      * KEPT\n");
  EXPECT_EQ(said(), plainSaid);
  ASSERT_EQ(run("--sql-calls --kept K 4 P.CBL D.cbl"), 0) << said();
  EXPECT_EQ(readFile(dir_ + "/D.cbl"), plain + "      * KEPT\n");
  // Another target or another byte of the program: made anew, unmarked.
  ASSERT_EQ(run("--kept K 7 P.CBL C.cbl"), 0) << said();
  EXPECT_EQ(readFile(dir_ + "/C.cbl").find("KEPT"), std::string::npos);
  std::ofstream(dir_ + "/P.CBL", std::ios::binary) << kProgram << "      * ONE MORE LINE\n";
  ASSERT_EQ(run("--kept K 4 P.CBL E.cbl"), 0) << said();
  EXPECT_EQ(readFile(dir_ + "/E.cbl").find("KEPT"), std::string::npos);
  EXPECT_NE(readFile(dir_ + "/E.cbl").find("ONE MORE LINE"), std::string::npos);
  // A program with SQL asked with --sql-calls is another text from the one
  // asked without: each its own entry.
  const std::string withSql =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID.    HAND.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  W PIC X.\n"
      "       PROCEDURE DIVISION.\n"
      "           EXEC SQL DELETE FROM T WHERE ID = :W END-EXEC\n"
      "           GOBACK.\n";
  std::ofstream(dir_ + "/S.CBL", std::ios::binary) << withSql;
  ASSERT_EQ(run("--kept K 4 S.CBL S1.cbl"), 0) << said();
  ASSERT_EQ(run("--sql-calls --kept K 4 S.CBL S2.cbl"), 0) << said();
  EXPECT_NE(said().find("turned into calls of the SQL stand-in"), std::string::npos) << said();
  ASSERT_EQ(run("--sql-calls --kept K 4 S.CBL S3.cbl"), 0) << said();
  EXPECT_NE(said().find("turned into calls of the SQL stand-in"), std::string::npos) << said();
  EXPECT_NE(readFile(dir_ + "/S1.cbl"), readFile(dir_ + "/S2.cbl"));
  EXPECT_EQ(readFile(dir_ + "/S2.cbl"), readFile(dir_ + "/S3.cbl"));
  // An entry without its .err is none.
  std::ofstream(dir_ + "/P.CBL", std::ios::binary) << kProgram;
  for (const auto& e : fs::directory_iterator(dir_ + "/K")) fs::remove(e.path());
  ASSERT_EQ(run("--kept K 4 P.CBL F.cbl"), 0) << said();
  for (const auto& e : fs::directory_iterator(dir_ + "/K")) {
    if (e.path().extension() == ".out") std::ofstream(e.path(), std::ios::app) << "      * KEPT\n";
    if (e.path().extension() == ".err") fs::remove(e.path());
  }
  ASSERT_EQ(run("--kept K 4 P.CBL G.cbl"), 0) << said();
  EXPECT_EQ(readFile(dir_ + "/G.cbl"), plain);
  EXPECT_EQ(said(), plainSaid);
}
