// The esfimport program's exit status: an import that refused members (run
// code 8 and above) fails, warnings alone do not; the messages with their
// texts and the run code are printed either way.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
      {"warning",
       ":QYWE 441\n:GUIAPP NAME=EMPTYGUI DATE='01/02/2003' TIME='04:05:06'\n:BENCODE.aaaaaaaaaaaaaaaaaaaaaaaa\n"
       ":EBENCODE.\n:EGUIAPP.\n",
       "message 1283 line 0 '1.0' '441': the member's level 441 is newer than this import reads\n", "code 4\n", 0},
      {"refused", ":QYWE 440\n:ITEM NAME=FIRST TYPE=CHA BYTES=4 STRAY\n:EITEM.\n:ITEM NAME=THIRD TYPE=CHA BYTES=4\n:EITEM.\n",
       "message 1288 line 2 'STRAY' ':ITEM': STRAY is not expected after :ITEM\n", "code 8\n", 1},
      {"stopped", ":QYWE 440\n:ITEM NAME=TOOLONGNAMEFORANITEMTHATGOESON\n", "stopped with message 1297\n", "code 20\n", 1},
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
    ASSERT_GE(out.size(), std::string(c.code).size()) << out;
    EXPECT_EQ(out.substr(out.size() - std::string(c.code).size()), c.code) << out;
    EXPECT_EQ(readAll(dir / (name + ".err")), "");
  }
  fs::remove_all(dir);
}

// A line that does not end within the bound stops the import (run code 20):
// a device or a binary file as input ends the run instead of being read for
// ever, whether the line is a record or one inside a text block.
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
      {"/dev/zero", "message 105 line 1: "},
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

}  // namespace
