// recconv run as a program in a scratch folder, and its option reader.
#include <gtest/gtest.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recconv.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(OUTPUT_DIR) + "/recconv";
const std::string kUsage = kProgram + ": Input Error - invalid or incorrect parameter\n";
const std::string kMain = kProgram + ": Error converting file. \n";

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

std::string blanks(size_t n) { return std::string(n, ' '); }
std::string pad(std::string s, size_t n) { return s.append(n - s.size(), ' '); }

// ISO-8859-1 bytes as code page 37, through iconv.
std::string toCp037(const std::string& text) {
  iconv_t cd = iconv_open("CP037", "ISO-8859-1");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in = text, out(text.size(), '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  EXPECT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<size_t>(-1));
  iconv_close(cd);
  return out;
}

class RecconvProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/recconvXXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  struct Result {
    int exitCode;
    std::string stdoutText;
  };
  // Runs the program in the scratch folder; arguments are passed as given.
  Result run(const std::vector<std::string>& args) {
    fs::path out = dir_ / "stdout.txt";
    pid_t pid = fork();
    if (pid == 0) {
      // A run that keeps reading an endless input ends here, not in a hang.
      alarm(60);
      if (chdir(dir_.c_str()) != 0) _exit(99);
      if (!freopen(out.c_str(), "w", stdout)) _exit(98);
      std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(kProgram.c_str(), argv.data());
      _exit(97);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out)};
    fs::remove(out);
    return r;
  }
  fs::path dir_;
};

struct Case {
  const char* name;
  std::string input;
  std::vector<std::string> options;
  int exitCode;
  std::string output;    // bytes of out.bin
  std::string messages;  // after the program name's messages are put in
};

TEST_F(RecconvProgram, ConvertsFilesAsTheTableSays) {
  const std::string three = pad("alpha", 80) + pad("", 80) + pad("gamma delta", 80);
  const std::string tooLong =
      std::string("Error with Input file \"in.txt\" : \n") +
      "Data contains line with length greater than allowed record length\n";
  // Enough lines for several conversion batches (by count and by bytes).
  std::string many, manyPadded, manyLines;
  for (int i = 0; i < 5000; ++i) {
    std::string line = i % 9 == 0 ? "" : "Record " + std::to_string(i) + std::string(i % 70, '\xE9');
    many += line + "\n";
    manyPadded += pad(line, 80);
    manyLines += toCp037(line) + "\n";
  }
  const std::vector<Case> cases = {
      {"many records against iconv", many, {"/C:UQKCNENU"}, 0, toCp037(manyPadded), ""},
      {"many /L:0 lines against iconv", many, {"/C:UQKCNENU", "/L:0"}, 0, manyLines, ""},
      {"records before a long line are kept", many + std::string(81, 'x') + "\nmore\n", {"/C:UQKCNENU"}, 1,
       toCp037(manyPadded), tooLong + kMain},
      // CMCONV converts no further than 32,767 bytes into its data: a longer
      // single-byte line goes in pieces; longer mixed data is refused, not cut.
      {"/L:0 line beyond 32,767 bytes against iconv", std::string(40000, '\xE9') + "\nab\n",
       {"/C:UQKCNENU", "/L:0"}, 0, toCp037(std::string(40000, '\xE9')) + "\n" + toCp037("ab") + "\n", ""},
      {"record beyond 32,767 bytes against iconv", "\xE9\xE9\n", {"/C:UQKCNENU", "/L:40000"}, 0,
       toCp037(pad("\xE9\xE9", 40000)), ""},
      {"mixed line beyond 32,767 bytes", "ab\n" + std::string(40000, 'x') + "\n", {"/C:NONE", "/D:Y", "/L:0"},
       1, "ab\n\n", kMain},
      {"three lines, final line end", "alpha\n\ngamma delta\n", {"/C:NONE"}, 0, three, ""},
      {"three lines, no final line end", "alpha\n\ngamma delta", {"/C:NONE"}, 0, three, ""},
      {"CR LF lines read as LF lines", "alpha\r\n\r\ngamma delta\r\n", {"/C:NONE"}, 0, three, ""},
      {"empty input", "", {"/C:NONE"}, 0, "", ""},
      {"line longer than /L", "abc\nabcde\nabcdef\nxyz\n", {"/L:5", "/C:NONE"}, 1,
       "abc  abcde", tooLong + kMain},
      {"/L:0 writes converted lines", "ab\n\nxyz", {"/L:0", "/C:NONE"}, 0, "ab\n\nxyz\n", ""},
      {"/L:0 with CR LF", "ab\r\nc\r\n", {"/L:0", "/C:NONE"}, 0, "ab\nc\n", ""},
      {"/L without a value keeps the length", "a\n", {"/L:", "/C:NONE"}, 0, pad("a", 80), ""},
      {"a later /L overrides a wrong one", "a\n", {"/L:x9", "/L:2", "/C:NONE"}, 0, "a ", ""},
      {"later option overrides", "a\n", {"/L:3", "/l:4", "/C:BAD", "/c:NONE"}, 0, "a   ", ""},
      {"/D:Y /S:Y drops shift bytes", "a\x0E" "b\x0F" "c\n", {"/D:Y", "/S:y", "/L:0", "/C:NONE"}, 0,
       "abc  \n", ""},
      {"/D:N /S:Y keeps shift bytes", "a\x0E" "b\x0F" "c\n", {"/D:N", "/S:Y", "/L:0", "/C:NONE"}, 0,
       "a\x0E" "b\x0F" "c\n", ""},
      {"/S:Y alone keeps shift bytes", "a\x0E" "b\n", {"/s:Y", "/L:0", "/C:NONE"}, 0, "a\x0E" "b\n", ""},
      {"line beyond a u16 item with /L:0", std::string(70000, 'x') + "\n", {"/L:0", "/C:NONE"}, 1,
       "\n", "Error with Input file \"in.txt\" : \n"
             "Data contains line longer than 65535 bytes, the most one record can hold\n" + kMain},
      {"UQKCNENU against iconv", "Hello, World!\n\xE4\xF6\xFC\xDF 12345\n", {"/C:UQKCNENU"}, 0,
       toCp037(pad("Hello, World!", 80) + pad("\xE4\xF6\xFC\xDF 12345", 80)), ""},
      {"UQKCNENU with /L:0 against iconv", "abc XYZ\n{}[]\n", {"/C:UQKCNENU", "/L:0"}, 0,
       toCp037("abc XYZ") + "\n" + toCp037("{}[]") + "\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir_ / "in.txt", c.input);
    std::vector<std::string> args = c.options;
    args.insert(args.begin(), {"in.txt", "out.bin"});
    Result r = run(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.stdoutText, c.messages);
    EXPECT_EQ(readFile(dir_ / "out.bin"), c.output);
    fs::remove(dir_ / "out.bin");
  }
}

// A refused command line says which parameter and why before the usage error.
TEST_F(RecconvProgram, BadCommandLinesOpenNothing) {
  writeFile(dir_ / "in.txt", "abc\n");
  const struct {
    std::vector<std::string> args;
    std::string why;
  } cases[] = {
      {{"in.txt", "out.bin"}, "no conversion table named (/C:TABLE)"},
      {{"/C:NONE", "in.txt"}, "no output file named (recconv IN OUT /C:TABLE)"},
      {{"/C:", "in.txt", "out.bin"}, "/C: names no conversion table"},
      {{"/C", "in.txt", "out.bin"}, "/C: names no conversion table"},
      {{"/C:ABCDEFGHIJKL", "in.txt", "out.bin"}, "/C:ABCDEFGHIJKL: the table name has 12 characters, at most 11 fit"},
      // The table's file name: the table is named without its extension.
      {{"in.txt", "out.bin", "/C:UQKCNENU.CTB"},
       "/C:UQKCNENU.CTB: the table name has 12 characters, at most 11 fit; the table is named without .CTB "
       "(/C:UQKCNENU)"},
      {{}, "no input file named (recconv IN OUT /C:TABLE)"},
      // A record length is digits only and fits a record.
      {{"/C:NONE", "in.txt", "out.bin", "/L:abc"}, "/L:abc: the record length is not a number"},
      {{"/C:NONE", "in.txt", "out.bin", "/L:x9"}, "/L:x9: the record length is not a number"},
      {{"/C:NONE", "in.txt", "out.bin", "/L:70000"}, "/L:70000: a record holds at most 65535 bytes"},
      {{"/C:NONE", "in.txt", "out.bin", "/L:99999999999999999999"},
       "/L:99999999999999999999: a record holds at most 65535 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Result r = run(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.stdoutText, kProgram + ": " + c.why + "\n" + kUsage);
    EXPECT_FALSE(fs::exists(dir_ / "out.bin"));
  }
}

// A wrong parameter is found before the output is touched: an existing
// output keeps its bytes.
TEST_F(RecconvProgram, AWrongRecordLengthLeavesTheOutput) {
  writeFile(dir_ / "in.txt", "abc\n");
  writeFile(dir_ / "out.bin", "kept bytes");
  for (const char* length : {"/L:65536", "/L:abc"}) {
    SCOPED_TRACE(length);
    Result r = run({"/C:NONE", "in.txt", "out.bin", length});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readFile(dir_ / "out.bin"), "kept bytes");
  }
  Result r = run({"/C:NONE", "in.txt", "out.bin", "/L:65535"});
  EXPECT_EQ(r.exitCode, 0) << r.stdoutText;
  EXPECT_EQ(readFile(dir_ / "out.bin"), pad("abc", 65535));
}

TEST_F(RecconvProgram, ARunNeverDestroysItsInputOrAnOutputItCannotWrite) {
  // The output is opened only once the input is: a missing input creates no
  // output and leaves an existing one as it was.
  Result r = run({"/C:NONE", "nothere.txt", "out.bin"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.stdoutText, "Error opening file nothere.txt for input\n" + kMain);
  EXPECT_FALSE(fs::exists(dir_ / "out.bin"));
  writeFile(dir_ / "keep.bin", "kept bytes");
  r = run({"/C:NONE", "nothere.txt", "keep.bin"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(readFile(dir_ / "keep.bin"), "kept bytes");

  // An output that is the input, by its own name or through a link, is
  // refused before a byte of it changes.
  writeFile(dir_ / "a.txt", "alpha\nbeta\n");
  fs::create_symlink(dir_ / "a.txt", dir_ / "link.txt");
  fs::create_hard_link(dir_ / "a.txt", dir_ / "hard.txt");
  for (const char* output : {"a.txt", "./a.txt", "link.txt", "hard.txt"}) {
    SCOPED_TRACE(output);
    r = run({"a.txt", output, "/C:UQKCNENU"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.stdoutText, std::string("Output file ") + output + " is the input file\n" +
                                "Error opening file " + output + " for output\n" + kMain);
    EXPECT_EQ(readFile(dir_ / "a.txt"), "alpha\nbeta\n");
  }
  r = run({"link.txt", "a.txt", "/C:NONE"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(readFile(dir_ / "a.txt"), "alpha\nbeta\n");
}

TEST_F(RecconvProgram, ALineIsReadOnlyAsFarAsItCanBeUsed) {
  // An input without line ends is refused at the first record it cannot hold,
  // without the rest of it being read.
  writeFile(dir_ / "noends.bin", std::string(1 << 20, '\0'));
  const std::string tooLong = std::string("Error with Input file \"noends.bin\" : \n") +
                              "Data contains line with length greater than allowed record length\n";
  const struct {
    std::vector<std::string> args;
    std::string messages;
    std::string output;
  } cases[] = {
      {{"noends.bin", "out.bin", "/C:NONE", "/L:10"}, tooLong + kMain, ""},
      {{"noends.bin", "out.bin", "/C:NONE"}, tooLong + kMain, ""},
      {{"noends.bin", "out.bin", "/C:NONE", "/L:0"},
       std::string("Error with Input file \"noends.bin\" : \n") +
           "Data contains line longer than 65535 bytes, the most one record can hold\n" + kMain,
       "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Result r = run(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.stdoutText, c.messages);
    EXPECT_EQ(readFile(dir_ / "out.bin"), c.output);
  }
  // A line that fits with its CR LF, and one a byte too long.
  writeFile(dir_ / "in.txt", "abcde\r\nabcdef\r\n");
  Result r = run({"in.txt", "out.bin", "/C:NONE", "/L:5"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(readFile(dir_ / "out.bin"), "abcde");
}

TEST_F(RecconvProgram, TheReasonOfAFailedConversionIsShown) {
  // The runtime's text for the failure goes to the console as it goes to the
  // trace, where it is the last error recorded.
  writeFile(dir_ / "in.txt", "abc\ndef\n");
  Result r = run({"in.txt", "out.bin", "/C:NOSUCH"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(readFile(dir_ / "out.bin"), "");
  const std::string trace = readFile(dir_ / "wnqtrace.out");
  const std::string marker = "Message: ";
  const size_t at = trace.rfind(marker);
  ASSERT_NE(at, std::string::npos) << trace;
  std::string reason = trace.substr(at + marker.size());
  reason = reason.substr(0, reason.find('\n'));
  ASSERT_FALSE(reason.empty());
  EXPECT_NE(reason.find("NOSUCH"), std::string::npos) << reason;
  EXPECT_EQ(r.stdoutText, reason + "\n" + kMain);
}

TEST_F(RecconvProgram, ARunRefusedBeforeItsFirstRecordMakesNoOutput) {
  // A folder as input and a table that cannot convert are refused before any
  // record is read: no output is created and an existing one is left alone.
  writeFile(dir_ / "in.txt", "abc\n");
  fs::create_directory(dir_ / "folder");
  const struct {
    std::vector<std::string> args;
    std::string messagesStart;
  } cases[] = {
      {{"folder", "out.bin", "/C:NONE"},
       "Input file folder is not a regular file\nError opening file folder for input\n" + kMain},
      {{"in.txt", "out.bin", "/C:NOSUCH"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    fs::remove(dir_ / "out.bin");
    Result r = run(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.stdoutText.rfind(c.messagesStart, 0), 0u) << r.stdoutText;
    EXPECT_FALSE(fs::exists(dir_ / "out.bin"));
    writeFile(dir_ / "out.bin", "kept");
    r = run(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readFile(dir_ / "out.bin"), "kept");
  }
}

TEST_F(RecconvProgram, OnlyARegularFileIsRead) {
  // A pipe is not waited on and a device is not read: the run ends at once,
  // the input named, and makes no output.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "to-zero");
  for (const char* input : {"fifo", "/dev/zero", "to-zero", "/dev/null"}) {
    SCOPED_TRACE(input);
    Result r = run({input, "out.bin", "/C:NONE"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.stdoutText, std::string("Input file ") + input + " is not a regular file\nError opening file " + input +
                                " for input\n" + kMain);
    EXPECT_FALSE(fs::exists(dir_ / "out.bin"));
  }
}

TEST_F(RecconvProgram, UnwritableOutputIsReported) {
  writeFile(dir_ / "in.txt", "abc\n");
  Result r = run({"/C:NONE", "in.txt", "no/such/folder/out.bin"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.stdoutText, "Error opening file no/such/folder/out.bin for output\n" + kMain);
}

TEST_F(RecconvProgram, AbsolutePathsAreFileNames) {
  writeFile(dir_ / "in.txt", "abc\n");
  std::string in = (dir_ / "in.txt").string(), out = (dir_ / "abs.bin").string();
  Result r = run({in, out, "/C:NONE", "/L:4"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(readFile(out), "abc ");
}

TEST(RecconvOptions, ReadsLettersInEitherCaseAndIgnoresOthers) {
  recconv::Options o;
  ASSERT_TRUE(recconv::parseArguments({"/x:1", "a", "/c=T1", "b", "c", "/D-y", "/S y", "/L:0012"}, o));
  EXPECT_EQ(o.input, "a");
  EXPECT_EQ(o.output, "b");
  EXPECT_EQ(o.table, "T1");
  EXPECT_TRUE(o.mixed);
  EXPECT_TRUE(o.removeShifts);
  EXPECT_EQ(o.recordLength, 12u);
}

TEST(RecconvLine, WorkAreaAndDescriptionFollowTheLine) {
  recconv::Options o;
  o.table = "NONE";
  std::string converted;
  EXPECT_TRUE(recconv::convertLine("", o, converted));
  EXPECT_EQ(converted, "");
  o.mixed = o.removeShifts = true;
  EXPECT_TRUE(recconv::convertLine("\x0E\x0E\x0F\x0F", o, converted));
  EXPECT_EQ(converted, blanks(4));
  EXPECT_FALSE(recconv::convertLine(std::string(recconv::kMaxItemBytes + 1, 'a'), o, converted));
  EXPECT_EQ(converted, "");
  o.mixed = false;
  EXPECT_TRUE(recconv::convertLine(std::string(recconv::kMaxItemBytes, 'a'), o, converted));
  EXPECT_EQ(converted.size(), recconv::kMaxItemBytes);
}

}  // namespace
