/*
 * Checks the message texts, their prefix and the stream they go to by running a separate probe
 * program for every case. A new process is needed because the outcome depends on the environment
 * and on whether the message table module loads. probe starts the program with a given environment
 * and arguments and returns what it wrote to both streams. The tests then cover a missing module,
 * a file that is no module, and a working table asked in several languages.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Output {
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the probe with exactly the environment given.
Output probe(const std::vector<std::string>& env, const std::vector<std::string>& args) {
  // The folder holds the two output files and is removed only after both have been read.
  char dirTemplate[] = "/tmp/ktwmsgXXXXXX";
  fs::path dir = mkdtemp(dirTemplate);
  pid_t pid = fork();
  if (pid == 0) {
    int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    std::string program = std::string(OUTPUT_DIR) + "/ktwext_msgprobe";
    std::vector<char*> argv{program.data()};
    // execve takes pointers to writable strings, so the constant arguments are copied. The copies
    // must stay alive and unchanged in number once their pointers are collected.
    std::vector<std::string> a = args;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> e = env;
    // The child inherits nothing from the test's own environment, so sanitizer options have to be
    // given here.
    e.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    // Reached only if execve fails. The status 127 then fails the exit check in the parent.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Output o{slurp(dir / "out"), slurp(dir / "err")};
  fs::remove_all(dir);
  return o;
}

// Message 2 and the line after it that says where the module was looked for.
const std::string kNoTable = std::string("ktw: 7391-4408-2  Unable to load the KTW format message table DLL.\n") +
                             "\tThe built-in texts are used: no libktwmsg.so in " + OUTPUT_DIR +
                             " or on LD_LIBRARY_PATH.\n";

// The probe's arguments are the message number, its class, the text or "-" for none, and the
// insert. Class 3 goes to standard error, and class 5 continues an earlier message. Each case is a
// new process that fails to load the table, so kNoTable opens every expected output.
TEST(KtwMessages, BuiltInTextsPrefixAndStreams) {
  struct Case {
    const char* what;
    std::vector<std::string> env;
    std::vector<std::string> args;
    std::string out, err;
  } cases[] = {
      {"error to standard error",
       {},
       {"13", "3", "Error opening file %s.\n", "a.txt"},
       kNoTable,
       "ktw: 7391-4408-13  Error opening file a.txt.\n"},
      {"KTWTEST sends errors to standard output",
       {"KTWTEST=1"},
       {"13", "3", "Error opening file %s.\n", "a.txt"},
       kNoTable + "ktw: 7391-4408-13  Error opening file a.txt.\n",
       ""},
      {"continuation lines carry no prefix",
       {},
       {"56", "5", "Target name: %s\n", "LU1"},
       kNoTable + "Target name: LU1\n",
       ""},
      {"class default when no text is given",
       {},
       {"99", "1", "-"},
       kNoTable + "ktw: 7391-4408-99  An error occurred during processing.\n",
       ""},
      {"a continuation without text prints nothing", {}, {"99", "5", "-"}, kNoTable, ""},
  };
  for (const Case& c : cases) {
    Output o = probe(c.env, c.args);
    EXPECT_EQ(o.out, c.out) << c.what;
    EXPECT_EQ(o.err, c.err) << c.what;
  }
}

// A file of the module's name that does not load, or that lacks the look-up,
// is named in the line after message 2.
TEST(KtwMessages, ModulesThatDoNotServeAreNamed) {
  char dirTemplate[] = "/tmp/ktwmsgbadXXXXXX";
  fs::path dir = mkdtemp(dirTemplate);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the probe looks for it.
  std::ofstream(dir / "libktwmsg.so") << "not a module\n";
  Output o = probe({"LD_LIBRARY_PATH=" + dir.string()}, {"99", "0", "-"});
  const std::string head = "ktw: 7391-4408-2  Unable to load the KTW format message table DLL.\n"
                           "\tThe built-in texts are used: ";
  // rfind with position 0 tests whether the output starts with head. The rest of the line is only
  // searched for the file's path.
  EXPECT_EQ(o.out.rfind(head, 0), 0u) << o.out;
  EXPECT_NE(o.out.find((dir / "libktwmsg.so").string()), std::string::npos) << o.out;
  fs::remove_all(dir);
}

TEST(KtwMessages, TableTextsByLanguage) {
  char dirTemplate[] = "/tmp/ktwmsglogXXXXXX";
  fs::path dir = mkdtemp(dirTemplate);
  std::string log = (dir / "asked").string();
  std::string library = std::string("LD_LIBRARY_PATH=") + KTWMSG_DIR;
  struct Case {
    const char* language;  // null: KTWLANG unset
    std::string err;
    std::string asked;     // the language the table was asked for
  } cases[] = {
      {nullptr, "ktw: 7391-4408-13  Error opening file a.txt (table).\n", "13 1033"},
      {"2985", "ktw: 7391-4408-13  [17] Error opening file a.txt.\n", "13 17"},
      {"1031", "ktw: 7391-4408-13  Error opening file a.txt (table).\n", "13 0"},
  };
  for (const Case& c : cases) {
    // The log is removed before each run, so a question logged for an earlier language cannot
    // satisfy this one.
    fs::remove(log);
    std::vector<std::string> env{library, "KTWMSG_LOG=" + log};
    if (c.language) env.push_back(std::string("KTWLANG=") + c.language);
    Output o = probe(env, {"13", "3", "Error opening file %s.\n", "a.txt"});
    EXPECT_EQ(o.out, "") << "the table loads: no warning";
    EXPECT_EQ(o.err, c.err);
    // The log may hold several questions; the expected one only has to be among them, as a line
    // ending.
    EXPECT_NE(slurp(log).find(c.asked + "\n"), std::string::npos) << slurp(log);
  }
  fs::remove_all(dir);
}

}  // namespace
