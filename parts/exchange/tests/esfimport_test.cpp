// The esfimport program's exit status: an import that refused members (run
// code 8 and above) fails, warnings alone do not; the messages with their
// texts and the run code are printed either way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EsfImportProgram, ExitsOneFromRunCodeEight) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/esfimportXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string program = std::string(OUTPUT_DIR) + "/esfimport";
  struct Case {
    const char* name;
    const char* text;
    const char* printed;  // a line the output must hold besides the run code
    const char* code;     // the last line
    int exit;
  } cases[] = {
      {"clean", ":QYWE 440\n:ITEM NAME=ONE TYPE=CHA BYTES=4\n:EITEM.\n", "member 40000000 ONE", "code 0\n", 0},
      // A model block's time stamps fill their four bytes and no byte after
      // them, also in a part that is not the file's first.
      {"stamps",
       ":QYWE 440\n:ITEM NAME=ONE TYPE=CHA BYTES=4\n:EITEM.\n:RECORD NAME=R ORG=WORKSTOR\n"
       ":RECDITEM NAME=A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n:KWPN WSPCNAME='WS'\n"
       "           WSPCVERS='1999-01-01-00.00.00'\n           PARMVERS='2000-01-01-00.00.00'.\n:ERECORD.\n",
       "member 02000000 R ", "code 0\n", 0},
      {"warning",
       ":QYWE 441\n:GUIAPP NAME=EMPTYGUI DATE='01/02/2003' TIME='04:05:06'\n:BENCODE.aaaaaaaaaaaaaaaaaaaaaaaa\n"
       ":EBENCODE.\n:EGUIAPP.\n",
       "message 1283 in :GUIAPP NAME = EMPTYGUI '1.0' '441': the member's level 441 is newer than this import reads\n",
       "code 4\n", 0},
      // A prologue line longer than 60 characters is wrapped with a warning;
      // the part is stored.
      {"wrapped",
       ":QYWE 440\n:RECORD NAME=R ORG=WORKSTOR\n:PROL.\n"
       "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n:EPROL.\n"
       ":RECDITEM NAME=A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n:ERECORD.\n",
       "message 1301 in :RECORD NAME = R: lines of the prologue longer than 60 characters were wrapped\n"
       "member 02000000 R                                stored\n",
       "code 4\n", 0},
      // A misspelt tag after a part leaves that part stored; the text in
      // error is the member not stored.
      {"misspelt",
       ":QYWE 440\n:ITEM NAME=FIRST TYPE=CHA BYTES=4\n:EITEM.\n:ITEM NAME=SECOND TYPE=CHA BYTES=4\n:EITEM.\n"
       ":ITME NAME=BAD TYPE=CHA BYTES=4\n:EITEM.\n:ITEM NAME=THIRD TYPE=CHA BYTES=4\n:EITEM.\n",
       "message 1286 line 6 ':ITME' '???????\?': syntax error at :ITME in ????????\n"
       "message 1286 line 7 ':EITEM' '???????\?': syntax error at :EITEM in ????????\n"
       "member 40000000 FIRST                            stored\n"
       "member 40000000 SECOND                           stored\n"
       "member 00000000 ???????????????????????????????? not stored\n"
       "member 40000000 THIRD                            stored\n"
       "written 40000000 name 'FIRST' map '' 00/00/0000 00:00:00 body 162 bytes\n"
       "written 40000000 name 'SECOND' map '' 00/00/0000 00:00:00 body 162 bytes\n"
       "written 40000000 name 'THIRD' map '' 00/00/0000 00:00:00 body 162 bytes\n",
       "code 8\n", 1},
      {"refused", ":QYWE 440\n:ITEM NAME=FIRST TYPE=CHA BYTES=4 STRAY\n:EITEM.\n:ITEM NAME=THIRD TYPE=CHA BYTES=4\n:EITEM.\n",
       "message 1288 line 2 'STRAY' ':ITEM': STRAY is not expected after :ITEM\n", "code 8\n", 1},
      // A message without a line is printed under the part it was filed in,
      // or as belonging to no part when it was filed with no part name.
      {"noendtag",
       ":QYWE 440\n:RECORD NAME=COUNTWS ORG=WORKSTOR.\n"
       ":RECDITEM NAME=COUNT-A LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7.\n:ITEM NAME=AFTER TYPE=CHA BYTES=4.\n"
       ":EITEM.\n",
       "message 1287 in :RECORD NAME = COUNTWS ':ERECORD': the part ends without its end tag :ERECORD\n", "code 8\n",
       1},
      {"nokey", ":QYWE 440\n:RECORD NAME=R ORG=INDEXED\n:ERECORD.\n",
       "message 1112 in :RECORD NAME = R 'KEY' 'INDEXED': KEY is needed for a record of organisation INDEXED\n",
       "code 8\n", 1},
      {"nopart",
       ":QYWE 440\n:ITEM NAME=WHOLE TYPE=CHA BYTES=4\n:EITEM.\n:RECORD NAME=CUTOFF ORG=WORKSTOR\n",
       "message 1298 (no line, no part) 'CUTOFF' '': the import stopped; the last part it finished was CUTOFF\n",
       "code 20\n", 1},
      // The stop message gets its text as every message does.
      {"stopped", ":QYWE 440\n:ITEM NAME=TOOLONGNAMEFORANITEMTHATGOESON\n",
       "stopped with message 1297: the exchange file ends in the middle of a part\n", "code 20\n", 1},
      // A warning beside an error leaves the error's run code.
      {"warnerror",
       ":QYWE 440\n:FUNC NAME=BADLOGIC OPTION=EXECUTE\n:BEFORE.\nA = B; C = D;\nA = B +  + ;\n:EBEFORE.\n:EFUNC.\n",
       "message 1316 line 4 'C = D;': ", "code 8\n", 1},
      {"logicwarning",
       ":QYWE 440\n:FUNC NAME=TWOLOGIC OPTION=EXECUTE\n:BEFORE.\nA = B; C = D;\n:EBEFORE.\n:EFUNC.\n",
       "message 1316 line 4 'C = D;': the text after a statement's semicolon on its line is a comment and never "
       "runs, though it reads as a statement: C = D; (write one statement a line)\n"
       "member 00010000 TWOLOGIC                         stored\n",
       "code 4\n", 0},
      // A statement's column is a number: no raw byte in the line.
      {"syntax", ":QYWE 440\n:FUNC NAME=BADLOGIC OPTION=EXECUTE\n:BEFORE.\nA = B;\nA = B +  + ;\n:EBEFORE.\n:EFUNC.\n",
       "message 2006 line 5 '12': statements are skipped from column 12 on to get past a syntax error\n", "code 8\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    std::ofstream(dir / (name + ".esf"), std::ios::binary) << c.text;
    const int status = std::system(("cd '" + dir.string() + "' && '" + program + "' " + name + ".esf " + name +
                                    ".bin >" + name + ".out 2>" + name + ".err")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exit);
    const std::string out = readAll(dir / (name + ".out"));
    EXPECT_NE(out.find(c.printed), std::string::npos) << out;
    EXPECT_EQ(out.find(" line 0"), std::string::npos) << "a message without a line is named by its part\n" << out;
    ASSERT_GE(out.size(), std::string(c.code).size()) << out;
    EXPECT_EQ(out.substr(out.size() - std::string(c.code).size()), c.code) << out;
    // A stopped import makes no member file and says so.
    const bool stopped = std::string(c.code) == "code 20\n";
    EXPECT_EQ(readAll(dir / (name + ".err")),
              stopped ? "esfimport: the import ended with code 20, before a whole member file; " + name +
                            ".bin is left as it was\n"
                      : "");
    EXPECT_EQ(fs::exists(dir / (name + ".bin")), !stopped);
  }
  fs::remove_all(dir);
}

// The rest of a line after a statement's ";" is a comment the parse never
// reads: where it reads as a statement the writer meant to run, the import
// warns, naming the line of the exchange file (a record continued in column
// 72 counted) in either text of a process and in a main-function entry; the
// part is stored. A ";" in a literal or a "/*" comment ends no statement, and
// words that read as no statement are left alone.
TEST(EsfImportProgram, AStatementBehindAStatementsSemicolonIsWarnedOfByItsLine) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/esfimportXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string program = std::string(OUTPUT_DIR) + "/esfimport";
  const struct {
    std::string line;
    bool warned;
  } logic[] = {
      {"A-N = 1; A-N = 2;", true},
      {"A-N = 1; /* A-N = 2; */", false},
      {"A-N = 1; the total of the lines", false},
      {"A-C = 'X;Y'; A-N = 3", true},
      {"A-C = 'X;Y';", false},
      {"A-C = \"X;Y\"; A-N = 3", true},
      {"A-C = 'X'; /* 'A-N = 3;' */", false},
      {"A-N = 1 /* ; A-N = 2; */\n  + 1;", false},
      {"A-N = 1; P2();", true},
      {"A-N = 1; P2 is next", false},
      {"A-N = 1; if you read this", false},
      {"A-N = 1; IF A-N = 2; END;", true},
      {"A-N = 1; MOVE A-N TO A-M;", true},
      {"A-N = 1; R1.A-N = 2;", true},
      {"A-N = 1; A-T(2) = 3;", true},
      {"A-N = 1;      ", false},
      // Continued in column 72: one line of the logic, two of the file.
      {"A-N = 1; A-N = 2;" + std::string(54, ' ') + "X\nA-N = 1;", true},
      {"A-N = 1; A-N = 2;", true},
  };
  std::string text = ":QYWE 440\n:FUNC NAME=P1 OPTION=INQUIRY OBJECT=R1\n:BEFORE.\n";
  std::vector<uint32_t> expected;
  uint32_t line = 4;
  for (const auto& l : logic) {
    text += l.line + "\n";
    if (l.warned) expected.push_back(line);
    line += 1 + static_cast<uint32_t>(std::count(l.line.begin(), l.line.end(), '\n'));
  }
  text += ":EBEFORE.\n:AFTER.\nA-N = 1; A-N = 2;\n:EAFTER.\n:EFUNC.\n";
  expected.push_back(line + 2);
  text += ":APPL NAME=APP1 TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n:MAINFUN NAME=P1.\nA-N = 1; A-N = 2;\n:EMAINFUN.\n"
          ":EAPPL.\n";
  expected.push_back(line + 7);
  std::ofstream(dir / "logic.esf", std::ios::binary) << text;
  const int status = std::system(
      ("cd '" + dir.string() + "' && '" + program + "' logic.esf logic.bin >logic.out 2>logic.err").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  const std::string out = readAll(dir / "logic.out");
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  std::vector<uint32_t> warned;
  for (size_t at = out.find("message "); at != std::string::npos; at = out.find("message ", at + 1)) {
    const std::string number = out.substr(at + 8, 5);
    EXPECT_EQ(number, "1316 ") << out.substr(at, out.find('\n', at) - at);
    if (number == "1316 ") warned.push_back(static_cast<uint32_t>(std::stoul(out.substr(at + 18))));
  }
  EXPECT_EQ(warned, expected) << out;
  EXPECT_NE(out.find("member 00010000 P1 "), std::string::npos) << out;
  EXPECT_NE(out.find("member 80000000 APP1 "), std::string::npos) << out;
  EXPECT_EQ(out.find("not stored"), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 7), "code 4\n") << out;
  fs::remove_all(dir);
}

// A line that does not end within the bound stops the import (run code 20):
// a binary file as input ends the run instead of being read for ever, whether
// the line is a record or one inside a text block.
TEST(EsfImportProgram, ALineWithoutEndStopsTheImport) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/esfimportXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string program = std::string(OUTPUT_DIR) + "/esfimport";
  const std::string endless(2 * 1024 * 1024, 'A');
  std::ofstream(dir / "record.esf", std::ios::binary) << ":QYWE 440\n" << endless;
  std::ofstream(dir / "block.esf", std::ios::binary) << ":QYWE 440\n:OPTIONS NAME='X'\n:TEXT.\n" << endless;
  const struct {
    std::string input;
    const char* reported;  // the message on the line that does not end
  } cases[] = {
      {(dir / "record.esf").string(), "message 105 line 2: "},
      {(dir / "block.esf").string(), "message 105 line 4: "},
  };
  for (const auto& [input, reported] : cases) {
    SCOPED_TRACE(input);
    // The time limit only keeps a failing run from hanging the test.
    const int status = std::system(("cd '" + dir.string() + "' && timeout 120 '" + program + "' '" + input +
                                    "' out.bin >out.txt 2>err.txt")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string out = readAll(dir / "out.txt");
    EXPECT_NE(out.find(reported), std::string::npos) << out.substr(0, 2000);
    const std::string code = "code 20\n";
    ASSERT_GE(out.size(), code.size());
    EXPECT_EQ(out.substr(out.size() - code.size()), code) << out.substr(0, 2000);
  }
  fs::remove_all(dir);
}

// An input or an output that is no regular file is refused at once, before
// the import, with the file named: a pipe would be waited on, a device read or
// written without end. Nothing is made under the output's name.
TEST(EsfImportProgram, OnlyRegularFilesAreImportedAndWritten) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/esfimportXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string program = std::string(OUTPUT_DIR) + "/esfimport";
  const std::string fifo = (dir / "fifo").string(), folder = (dir / "folder").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder);
  fs::create_symlink("/dev/zero", dir / "to-zero");
  const std::string good = (dir / "good.esf").string(), out = (dir / "out.bin").string();
  std::ofstream(good, std::ios::binary) << ":QYWE 440\n:ITEM NAME=ONE TYPE=CHA BYTES=4\n:EITEM.\n";
  const struct {
    std::string input, output;
    std::string message;
  } cases[] = {
      {fifo, out, "esfimport: the input " + fifo + " is not a regular file\n"},
      {"/dev/zero", out, "esfimport: the input /dev/zero is not a regular file\n"},
      {(dir / "to-zero").string(), out, "esfimport: the input " + (dir / "to-zero").string() + " is not a regular file\n"},
      {folder, out, "esfimport: the input " + folder + " is not a regular file\n"},
      {good, "/dev/zero", "esfimport: the output /dev/zero is not a regular file\n"},
      {good, "/dev/full", "esfimport: the output /dev/full is not a regular file\n"},
      {good, "/dev/null", "esfimport: the output /dev/null is not a regular file\n"},
      {good, fifo, "esfimport: the output " + fifo + " is not a regular file\n"},
      {good, folder, "esfimport: the output " + folder + " is not a regular file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input + " " + c.output);
    // The time limit keeps a run that waits or reads for ever from hanging the
    // test: such a run fails with status 124.
    const int status = std::system(("cd '" + dir.string() + "' && timeout 20 '" + program + "' '" + c.input + "' '" +
                                    c.output + "' >out.txt 2>err.txt")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readAll(dir / "err.txt"), c.message);
    EXPECT_EQ(readAll(dir / "out.txt"), "");
    EXPECT_FALSE(fs::exists(out));
  }
  // A regular file and a name not yet taken are what the import takes.
  const int status = std::system(
      ("cd '" + dir.string() + "' && timeout 60 '" + program + "' good.esf out.bin >out.txt 2>err.txt").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(readAll(dir / "out.txt").find("written 40000000 name 'ONE'"), std::string::npos) << readAll(dir / "out.txt");
  fs::remove_all(dir);
}

// The import's listing tools take only a regular file as well: a pipe, a
// device or a folder is refused at once (status 2, as a file they cannot
// open), the file named.
TEST(EsfImportProgram, TheListingToolsReadOnlyRegularFiles) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/esfimportXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string fifo = (dir / "fifo").string(), folder = (dir / "folder").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder);
  for (const std::string tool : {"esftokens", "esfdrive"})
    for (const std::string& input : {fifo, std::string("/dev/zero"), folder}) {
      SCOPED_TRACE(tool + " " + input);
      // The time limit keeps a run that waits or reads for ever from hanging
      // the test: such a run fails with status 124.
      const int status = std::system(("cd '" + dir.string() + "' && timeout 20 '" + OUTPUT_DIR + "/" + tool + "' '" +
                                      input + "' >out.txt 2>err.txt")
                                         .c_str());
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 2);
      EXPECT_EQ(readAll(dir / "err.txt"), tool + ": " + input + " is not a regular file\n");
      EXPECT_EQ(readAll(dir / "out.txt"), "");
    }
  fs::remove_all(dir);
}

// Under an address-space limit below the 4 GiB part-memory region the import
// ends with status 1 and the limit named, not with an abort.
TEST(EsfImportProgram, AnAddressSpaceLimitEndsTheRunNamingIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer maps its shadow memory (terabytes of address space) at start, so no process "
                  "of this build runs under an address-space limit; a build without sanitizers runs this test";
#endif
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/esfimportXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string program = std::string(OUTPUT_DIR) + "/esfimport";
  std::ofstream(dir / "good.esf", std::ios::binary) << ":QYWE 440\n:ITEM NAME=ONE TYPE=CHA BYTES=4\n:EITEM.\n";
  const int status = std::system(("cd '" + dir.string() + "' && sh -c 'ulimit -v 2000000 && exec timeout 60 \"" +
                                  program + "\" good.esf out.bin' >out.txt 2>err.txt")
                                     .c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(readAll(dir / "err.txt"),
            "part memory: cannot reserve the 4 GiB part-memory region under the address-space limit of 2000000 KiB "
            "(ulimit -v); the program needs a limit above 4194304 KiB or none\n");
  fs::remove_all(dir);
}

}  // namespace
