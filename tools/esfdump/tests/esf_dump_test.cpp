// What esfdump prints: the summary lines and a member's header and records.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "esf_dump.h"

namespace {

class EsfDump : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(esfdump::initialize(), 0u); }
  static void TearDownTestSuite() { CmnTerminate(); }

  // Tests of this suite run as parallel processes in one folder: each names
  // its files after itself.
  esfdump::Result import(const std::string& text) {
    const std::string stem = std::string("dump_") + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ofstream(stem + ".esf", std::ios::binary) << text;
    esfdump::Result r = esfdump::importFile(stem + ".esf", stem + ".bin");
    std::remove((stem + ".esf").c_str());
    std::remove((stem + ".bin").c_str());
    return r;
  }
};

TEST_F(EsfDump, PrintsTheSummaryAndEachStoredMember) {
  const esfdump::Result r = import(
      ":QYWE 440\r\n:PSB NAME=PSBTWO DATE='12/31/1999' TIME='23:59:58'.\r\n"
      ":PCB TYPE=DB DBNAME=DBDONE.\r\n:SENSEG SEGMENT=ROOT PARENT=0.\r\n:EPSB.\r\n"
      ":OPTIONS NAME='BUILD OPTIONS'\r\n:TEXT.\r\nA'B\\C\r\n:ETEXT.\r\n:EOPTIONS.\r\n:ITEM NAME=TOOLONGNAMEFORANITEMTHATGOESON\r\n");
  EXPECT_EQ(esfdump::summary(r),
            "code 20\n"
            "member 04000000 PSBTWO stored\n"
            "member 00200000 BUILD OPTIONS stored\n"
            "member 40000000 TOOLONGNAMEFORANITEMTHATGOESON dropped\n"
            "message 1298 (no line, no part) 'TOOLONGNAMEFORANITEMTHATGOESON' '': the import stopped; the last part it finished "
            "was TOOLONGNAMEFORANITEMTHATGOESON\n"
            "stop 1297: the exchange file ends in the middle of a part\n");
  ASSERT_EQ(r.stored.size(), 2u);
  EXPECT_EQ(esfdump::dumpMember(r.stored[0]),
            "stored 04000000 'PSBTWO' '' 12/31/1999 23:59:58 time given script 0 body 61\n"
            "  record 16: 93A7C3D0 01000000 <link> <link>\n"
            "    record 45: <link> 00000000 02444244 4F4E4500 2000524F 4F540020 20200030 00202020 20202000 00000000 "
            "00000000 00\n");
  // Texts are escaped: the apostrophe, the backslash, CR LF and the NUL.
  EXPECT_EQ(esfdump::dumpMember(r.stored[1]),
            "stored 00200000 'BUILD OPTIONS' '' 00/00/0000 00:00:00 time none script 0 body 26\n"
            "  record 20: 93A7C3D0 01000000 <link> 06000000 <link>\n"
            "    text 6 'A\\x27B\\x5CC\\x00'\n");
}

TEST_F(EsfDump, BinaryInsertsAreNumbersAndNamesAreEscaped) {
  const esfdump::Result r = import(
      ":QYWE 440\n:MAPG GRPNAME=G1\n:AREA SIZE=024 080 STARTPOS=0001 0001\n           DEVICE=DSP-M2\n:EMAPG.\n"
      ":MAP GRPNAME=G1 MAPNAME=M1 MAPSIZE=24 80 DEVICES=DSP-M2\n"
      ":CFIELD ROW=003 COLUMN=017 TYPE=CHA BYTES=00006\n.AB\x0E" "CD\n:ECFIELD.\n:EMAP.\n");
  const std::string s = esfdump::summary(r);
  EXPECT_NE(s.find("message 1242 in :MAP GRPNAME = G1 MAPNAME = M1 '3' '17': a text field holds shift characters\n"), std::string::npos) << s;
  EXPECT_NE(s.find("member 10000000 G1 M1 dropped\n"), std::string::npos) << s;
  EXPECT_EQ(esfdump::escaped(std::string("a\x0e\x80'", 4)), "a\\x0E\\x80\\x27");
  // A statement's column, in the insert and in the text.
  const std::string logic =
      esfdump::summary(import(":QYWE 440\n:FUNC NAME=BADLOGIC OPTION=EXECUTE\n:BEFORE.\nA = B;\nA = B +  + ;\n"
                              ":EBEFORE.\n:EFUNC.\n"));
  EXPECT_NE(logic.find("message 2006 line 5 '12': statements are skipped from column 12 on to get past a syntax error\n"),
            std::string::npos)
      << logic;
}

TEST_F(EsfDump, AMemberFileCutShortIsReported) {
  bool damaged = false;
  std::string image(64, '\0');
  image[0] = 10;  // a body of 10 bytes, none of them there
  EXPECT_TRUE(esfdump::readMemberFile(image, &damaged).empty());
  EXPECT_TRUE(damaged);
  EXPECT_TRUE(esfdump::readMemberFile("", &damaged).empty());
  EXPECT_FALSE(damaged);
  esfdump::StoredMember m;
  m.header.type = kMemberPsb;
  m.body = "abc";  // not a flat member
  EXPECT_NE(esfdump::dumpMember(m).find("body not readable"), std::string::npos);
}

TEST(EsfDumpProgram, TheInputIsNeverItsOwnOutput) {
  // esfdump x.esf x.esf (or through a link) would empty x.esf before reading it.
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/esfdumpXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string text = ":QYWE 440\r\n:OPTIONS NAME='X'\r\n:TEXT.\r\nA\r\n:ETEXT.\r\n:EOPTIONS.\r\n";
  std::ofstream(dir / "x.esf", std::ios::binary) << text;
  fs::create_symlink(dir / "x.esf", dir / "link.esf");
  const std::string program = std::string(OUTPUT_DIR) + "/esfdump";
  for (const char* output : {"x.esf", "link.esf", "./x.esf"}) {
    SCOPED_TRACE(output);
    const std::string command =
        "cd '" + dir.string() + "' && '" + program + "' x.esf " + output + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(esfdump::readFile((dir / "err.txt").string()),
              std::string("esfdump: the output ") + output + " is the input file\n");
    EXPECT_EQ(esfdump::readFile((dir / "x.esf").string()), text);
  }
  const int status = std::system(("cd '" + dir.string() + "' && '" + program + "' link.esf >out.txt").c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(esfdump::readFile((dir / "out.txt").string()).rfind("code 0\nmember 00200000 X stored\n", 0), 0u)
      << esfdump::readFile((dir / "out.txt").string());
  EXPECT_EQ(esfdump::readFile((dir / "x.esf").string()), text);
  fs::remove_all(dir);
}

// The exit status follows the run code: an import that refused members (run
// code 8 and above) fails, warnings alone do not; what the import did is
// printed either way.
TEST(EsfDumpProgram, ExitsOneFromRunCodeEight) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/esfdumpXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string program = std::string(OUTPUT_DIR) + "/esfdump";
  struct Case {
    const char* name;
    const char* text;
    const char* code;     // the run code line printed
    const char* printed;  // another line the output must hold
    int exit;
  } cases[] = {
      {"clean", ":QYWE 440\n:ITEM NAME=ONE TYPE=CHA BYTES=4\n:EITEM.\n", "code 0\n", "member 40000000 ONE stored\n",
       0},
      {"warning",
       ":QYWE 441\n:GUIAPP NAME=EMPTYGUI DATE='01/02/2003' TIME='04:05:06'\n:BENCODE.aaaaaaaaaaaaaaaaaaaaaaaa\n"
       ":EBENCODE.\n:EGUIAPP.\n",
       "code 4\n",
       "message 1283 in :GUIAPP NAME = EMPTYGUI '1.0' '441': the member's level 441 is newer than this import reads\n",
       0},
      {"refused",
       ":QYWE 440\n:ITEM NAME=FIRST TYPE=CHA BYTES=4 STRAY\n:EITEM.\n:ITEM NAME=THIRD TYPE=CHA BYTES=4\n:EITEM.\n",
       "code 8\n", "message 1288 line 2 'STRAY' ':ITEM': STRAY is not expected after :ITEM\n", 1},
      {"stopped", ":QYWE 440\n:ITEM NAME=TOOLONGNAMEFORANITEMTHATGOESON\n", "code 20\n",
       "stop 1297: the exchange file ends in the middle of a part\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / (std::string(c.name) + ".esf"), std::ios::binary) << c.text;
    const int status = std::system(("cd '" + dir.string() + "' && '" + program + "' " + c.name + ".esf >" + c.name +
                                    ".out 2>" + c.name + ".err")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exit);
    const std::string out = esfdump::readFile((dir / (std::string(c.name) + ".out")).string());
    EXPECT_EQ(out.rfind(c.code, 0), 0u) << out;
    EXPECT_NE(out.find(c.printed), std::string::npos) << out;
    // A stopped import makes no member file and says so.
    const bool stopped = std::string(c.code) == "code 20\n";
    EXPECT_EQ(esfdump::readFile((dir / (std::string(c.name) + ".err")).string()),
              stopped ? "esfdump: the import ended with code 20, before a whole member file; " + std::string(c.name) +
                            ".esf.bin is left as it was\n"
                      : "");
    EXPECT_EQ(fs::exists(dir / (std::string(c.name) + ".esf.bin")), !stopped);
  }
  fs::remove_all(dir);
}

// An input or an output that is no regular file is refused at once, before
// the import, with the file named: a pipe would be waited on, a device read
// without end (the member file is read back), and nothing is made.
TEST(EsfDumpProgram, OnlyRegularFilesAreImportedAndWritten) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/esfdumpXXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const std::string program = std::string(OUTPUT_DIR) + "/esfdump";
  const std::string fifo = (dir / "fifo").string(), folder = (dir / "folder").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder);
  std::ofstream(dir / "good.esf", std::ios::binary) << ":QYWE 440\n:ITEM NAME=ONE TYPE=CHA BYTES=4\n:EITEM.\n";
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"'" + fifo + "' out.bin", "esfdump: the input " + fifo + " is not a regular file\n"},
      {"/dev/zero out.bin", "esfdump: the input /dev/zero is not a regular file\n"},
      {"'" + folder + "' out.bin", "esfdump: the input " + folder + " is not a regular file\n"},
      {"good.esf /dev/full", "esfdump: the output /dev/full is not a regular file\n"},
      {"good.esf /dev/zero", "esfdump: the output /dev/zero is not a regular file\n"},
      {"good.esf '" + fifo + "'", "esfdump: the output " + fifo + " is not a regular file\n"},
      {"good.esf '" + folder + "'", "esfdump: the output " + folder + " is not a regular file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The time limit keeps a run that waits or reads for ever from hanging the
    // test: such a run fails with status 124.
    const int status = std::system(
        ("cd '" + dir.string() + "' && timeout 20 '" + program + "' " + c.args + " >out.txt 2>err.txt").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(esfdump::readFile((dir / "err.txt").string()), c.message);
    EXPECT_EQ(esfdump::readFile((dir / "out.txt").string()), "");
    EXPECT_FALSE(fs::exists(dir / "out.bin"));
  }
  // The library's reader takes no device either.
  EXPECT_EQ(esfdump::readFile("/dev/zero"), "");
  fs::remove_all(dir);
}

TEST_F(EsfDump, AFileThatCouldNotBeOpenedIsNoMemberFile) {
  // A run that stopped at opening its files reads nothing back from a file
  // that happens to carry the output's name.
  const std::string stem = "dump_unopened";
  std::ofstream(stem + ".bin", std::ios::binary) << std::string(64, '\x01');
  const esfdump::Result r = esfdump::importFile(stem + ".missing", stem + ".bin");
  std::remove((stem + ".bin").c_str());
  // The stop reads as its message does, with its insert and its text.
  EXPECT_EQ(esfdump::summary(r),
            "code 20\nstop 1299 'dump_unopened.missing': the file dump_unopened.missing cannot be opened\n");
  EXPECT_TRUE(r.stored.empty());
}

}  // namespace
