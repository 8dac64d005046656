// ktwnet and ktwlogon run as programs, each test with its own folders,
// shared-section prefix and guard folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hostile_files.h"
#include "instance_guard.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The tools print message 2 and the line that says where the table was looked
// for first when the message table is not installed beside them (the table
// stand-in is kept apart from the delivered programs).
std::string withoutTableWarning(std::string out) {
  const std::string warning = "ktw: 7391-4408-2  ";
  if (out.rfind(warning, 0) == 0) out.erase(0, out.find('\n', out.find('\n') + 1) + 1);
  return out;
}

// The page keepers started for a shared-section prefix (found through their
// environment).
std::vector<pid_t> keepersOf(const std::string& prefix) {
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    pid_t pid = static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
    if (pid <= 0) continue;
    if (readFile(entry.path() / "comm") != "KTWDMON\n") continue;
    if (readFile(entry.path() / "environ").find("KTW_SHM_PREFIX=" + prefix + '\0') != std::string::npos)
      found.push_back(pid);
  }
  return found;
}

std::string msg(int number) { return "ktw: 7391-4408-" + std::to_string(number) + "  "; }

struct ToolRun {
  int exitCode;
  std::string out;
  bool has(int number) const { return out.find(msg(number)) != std::string::npos; }
};

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ktwtoolsXXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::create_directories(dir_ / "user");
    fs::create_directories(dir_ / "admin");
    fs::create_directories(dir_ / "run");
    env_["KTWUSER"] = (dir_ / "user").string();
    env_["KTWADMN"] = (dir_ / "admin").string();
    env_["KTWTEST"] = "1";
    env_["XDG_RUNTIME_DIR"] = (dir_ / "run").string();
    env_["KTW_SHM_PREFIX"] = "ktwtools" + std::to_string(getpid()) + "x" + std::to_string(++counter_);
    // The login page lives while its keeper runs: ktwlogon starts it from PATH.
    env_["PATH"] = std::string(OUTPUT_DIR) + ":/usr/bin:/bin";
    env_["KTW_KEEPER_WAIT_MS"] = "2000";
  }
  void TearDown() override {
    for (pid_t keeper : keepersOf(env_["KTW_SHM_PREFIX"])) kill(keeper, SIGTERM);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    for (const char* name : {"KtwSyspageMappingObject", "KtwLoginMappingObject"})
      fs::remove("/dev/shm/" + env_["KTW_SHM_PREFIX"] + "-" + std::to_string(getuid()) + "-" + name, ec);
  }
  ToolRun run(const std::string& tool, const std::vector<std::string>& args) {
    fs::path out = dir_ / "out.txt";
    std::string program = std::string(OUTPUT_DIR) + "/" + tool;
    pid_t pid = fork();
    if (pid == 0) {
      clearenv();
      for (auto& [k, v] : env_) setenv(k.c_str(), v.c_str(), 1);
      if (!freopen(out.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(98);
      if (!freopen("/dev/null", "r", stdin)) _exit(98);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(97);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, withoutTableWarning(readFile(out))};
  }
  fs::path userList() const { return dir_ / "user" / "ktwnet.ktw"; }
  fs::path adminList() const { return dir_ / "admin" / "ktwnet.ktw"; }
  fs::path dir_;
  std::map<std::string, std::string> env_;
  static inline int counter_ = 0;
};

struct LineCase {
  std::vector<std::string> args;
  int message;  // 0: none expected besides the exit code
  int exitCode;
};

TEST_F(ToolTest, KtwnetCommandLines) {
  const std::vector<LineCase> cases = {
      {{"-x"}, 6, 1},
      {{"-q", "-Q"}, 6, 1},
      {{"-qg"}, 6, 1},
      {{"-g"}, 19, 1},
      {{"-q", "-g"}, 19, 1},
      {{"-d"}, 19, 1},
      {{"\\\\LU1"}, 19, 1},
      {{"\\\\LU1", "\\\\S1", "x"}, 5, 1},
      {{"-d", "\\\\S1", "\\\\S2"}, 5, 1},
      {{"LU1", "\\\\S1"}, 33, 1},
      {{"\\\\LU1", "S1"}, 26, 1},
      {{"\\\\LU1", "\\\\TOOLONGNAME"}, 27, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ToolRun r = run("ktwnet", c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    EXPECT_TRUE(r.has(c.message)) << r.out;
    EXPECT_FALSE(r.has(1)) << "no banner before the command line is read";
  }
  EXPECT_FALSE(fs::exists(userList()));
}

TEST_F(ToolTest, KtwnetAddsOnceInUpperCase) {
  ToolRun first = run("ktwnet", {"-q", "\\\\LU1\\DIR", "\\\\s1"});
  ASSERT_EQ(first.exitCode, 0) << first.out;
  EXPECT_NE(first.out.find(msg(21) + "Assigned \\\\S1 to \\\\LU1\\DIR\n"), std::string::npos) << first.out;
  std::string stored = readFile(userList());
  EXPECT_EQ(stored, "\t\\\\S1\t\\\\LU1\t\\DIR\n");
  ToolRun second = run("ktwnet", {"\\\\LU2", "\\\\S1"});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.out.find(msg(20) + "Duplicate Ktwnet entry: \\\\S1\n"), std::string::npos) << second.out;
  EXPECT_TRUE(second.has(1)) << "banner without -q";
  EXPECT_EQ(readFile(userList()), stored);
  EXPECT_FALSE(fs::exists(adminList()));
}

TEST_F(ToolTest, KtwnetDeletesFromTheChosenList) {
  ASSERT_EQ(run("ktwnet", {"-g", "\\\\LU1", "\\\\G1"}).exitCode, 0);
  ASSERT_EQ(run("ktwnet", {"\\\\LU2", "\\\\L1"}).exitCode, 0);
  ToolRun local = run("ktwnet", {"-d", "\\\\G1"});
  EXPECT_EQ(local.exitCode, 1);
  EXPECT_NE(local.out.find(msg(35) + "\\\\G1 is not defined\n"), std::string::npos) << local.out;
  ToolRun global = run("ktwnet", {"-G", "-d", "\\\\l1"});
  EXPECT_EQ(global.exitCode, 1);
  EXPECT_TRUE(global.has(36)) << global.out;
  ToolRun ok = run("ktwnet", {"-q", "-g", "-d", "\\\\g1"});
  EXPECT_EQ(ok.exitCode, 0) << ok.out;
  EXPECT_NE(ok.out.find(msg(38) + "\\\\G1 successfully deleted\n"), std::string::npos) << ok.out;
  EXPECT_EQ(readFile(adminList()), "");
  EXPECT_EQ(readFile(userList()), "\t\\\\L1\t\\\\LU2\t\n");
}

TEST_F(ToolTest, KtwnetChecksItsFolders) {
  env_.erase("KTWADMN");
  ToolRun noAdmin = run("ktwnet", {"-g", "\\\\LU1", "\\\\G1"});
  EXPECT_EQ(noAdmin.exitCode, 3);
  EXPECT_TRUE(noAdmin.has(49)) << noAdmin.out;
  env_["KTWADMN"] = (dir_ / "missing").string();
  ToolRun badAdmin = run("ktwnet", {});
  EXPECT_EQ(badAdmin.exitCode, 3);
  EXPECT_TRUE(badAdmin.has(51)) << badAdmin.out;
  env_["KTWADMN"] = (dir_ / "admin").string();
  env_["KTWUSER"] = (dir_ / "missing").string();
  ToolRun badUser = run("ktwnet", {});
  EXPECT_EQ(badUser.exitCode, 3);
  EXPECT_TRUE(badUser.has(50)) << badUser.out;
}

TEST_F(ToolTest, KtwnetListsBothLists) {
  ToolRun empty = run("ktwnet", {"-q"});
  EXPECT_EQ(empty.exitCode, 0);
  // Entry lines continue the head's message: they carry no number.
  EXPECT_EQ(empty.out, msg(22) + "Local Ktwnet list: \n(No Ktwnet entries defined.)\n" + msg(23) +
                           "Global Ktwnet list: \n(No Ktwnet entries defined.)\n\n");
  ASSERT_EQ(run("ktwnet", {"-g", "\\\\LU1\\X", "\\\\G1"}).exitCode, 0);
  ToolRun listed = run("ktwnet", {"-q"});
  EXPECT_EQ(listed.out, msg(22) + "Local Ktwnet list: \n(No Ktwnet entries defined.)\n" + msg(23) +
                            "Global Ktwnet list: \n\\\\G1 is associated with \\\\LU1\\X\n\n");
}

TEST_F(ToolTest, OneCopyAtATime) {
  const std::map<std::string, std::string> guards = {
      {"ktwcfg", "KtwCfgEvent"}, {"ktwnet", "KtwnetEvent"}, {"ktwlogon", "KtwLogonEvent"}};
  ::setenv("XDG_RUNTIME_DIR", env_["XDG_RUNTIME_DIR"].c_str(), 1);
  for (const auto& [tool, name] : guards) {
    SCOPED_TRACE(tool);
    platform::InstanceGuard held;
    ASSERT_EQ(held.acquire(name), platform::InstanceGuard::Result::Acquired);
    ToolRun r = run(tool, {"-q"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.has(11)) << r.out;
  }
  ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(ToolTest, KtwlogonCommandLines) {
  const std::vector<LineCase> cases = {
      {{"-g"}, 6, 1},
      {{"-d", "-D", "LU1"}, 6, 1},
      {{"LU1"}, 54, 1},
      {{"-d"}, 54, 1},
      {{"LU1", "USER", "x"}, 5, 1},
      {{"-d", "LU1", "USER"}, 5, 1},
      {{"ABCDEFGHI", "USER"}, 31, 1},
      {{"LU1", "USERNAME9"}, 61, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ToolRun r = run("ktwlogon", c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    EXPECT_TRUE(r.has(c.message)) << r.out;
    EXPECT_FALSE(r.has(60)) << "no prompt";
  }
}

TEST_F(ToolTest, KtwlogonDeletesOnlyWhatExists) {
  ToolRun r = run("ktwlogon", {"-q", "-d", "LU1"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(r.has(66)) << r.out;
}

// Without the page keeper on PATH the failure names the program it could not
// start.
TEST_F(ToolTest, KtwlogonNamesTheKeeperItCannotStart) {
  env_["PATH"] = "/usr/bin:/bin";
  ToolRun r = run("ktwlogon", {"-q"});
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_TRUE(r.has(12)) << r.out;
  EXPECT_NE(r.out.find(msg(120) + "Problem Description:\n"
                       "\tThe login page keeper KTWDMON could not be started: it is not on PATH, or it would "
                       "not run.\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\tSystem routine: CreateProcess\n"), std::string::npos) << r.out;
}

TEST_F(ToolTest, KtwlogonNeedsATerminalForThePassword) {
  ToolRun r = run("ktwlogon", {"-q", "LU1", "USER"});
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_TRUE(r.has(60)) << r.out;
  EXPECT_TRUE(r.has(12)) << r.out;
  EXPECT_FALSE(r.has(59)) << r.out;
}

}  // namespace

// ktwlogon makes its login file ktwlog.ktw in KTWUSER from the login page and
// removes it when done: a pipe, a device or a folder under that name is left
// as it was and the run ends with message 12 naming the call (never a wait);
// a huge or unreadable regular file there is the tool's own to replace.
TEST_F(ToolTest, KtwlogonLeavesANodeUnderItsLoginFilesName) {
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    std::string file = hostile::make(kind, dir_ / "user", "ktwlog.ktw", true);
    if (kind == hostile::Kind::Unreadable) {
      file = (dir_ / "user" / "ktwlog.ktw").string();
      std::ofstream(file) << "old";
      chmod(file.c_str(), 0);
    }
    const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
    const std::string before = hostile::state(file);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-q"}, {"-q", "-d", "LU1"}}) {
      SCOPED_TRACE(args.back());
      hostile::Run r;
      r.argv = {std::string(OUTPUT_DIR) + "/ktwlogon"};
      r.argv.insert(r.argv.end(), args.begin(), args.end());
      r.env = env_;
      r.cwd = dir_;
      const hostile::Result result = hostile::run(r);
      EXPECT_FALSE(result.timedOut);
      const std::string said = result.out + result.err;
      if (regular) {
        if (geteuid() == 0) {
          EXPECT_NE(result.status, 4) << said;
        }
        continue;
      }
      EXPECT_EQ(result.status, 4) << said;
      EXPECT_NE(said.find(msg(12)), std::string::npos) << said;
      EXPECT_NE(said.find("\tRoutine: CopyFrom_System_To_Login_File()\n\tSystem routine: CreateFile\n\tError code: " +
                          std::to_string(kind == hostile::Kind::Folder ? EISDIR : EEXIST) + "\n"),
                std::string::npos)
          << said;
      EXPECT_EQ(hostile::state(file), before);
    }
    std::error_code ignored;
    fs::remove_all(file, ignored);
  }
}

// ktwspaces writes one space to OUTPUT: a pipe, a device or a folder there is
// refused with message 13 and keeps what it was; a huge or unreadable regular
// file is the output's to replace.
TEST_F(ToolTest, KtwspacesRefusesAnOutputThatIsNoRegularFile) {
  // The compiler writes its listing beside the source: a copy in the scratch
  // folder keeps the source tree as it is.
  const fs::path copied = dir_ / "adl";
  fs::create_directories(copied);
  for (const char* adl : {"ktwplnsp.adl", "ktwdclsp.adl"})
    fs::copy_file(fs::path(KTW_SPACE_SOURCES) / adl, copied / adl, fs::copy_options::overwrite_existing);
  const std::string sources = copied.string();
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    std::string out = hostile::make(kind, dir_, "space.pln", true);
    if (kind == hostile::Kind::Unreadable) {
      out = (dir_ / "space.pln").string();
      std::ofstream(out) << "old";
      chmod(out.c_str(), 0);
    }
    const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
    const std::string before = hostile::state(out);
    hostile::Run r;
    r.argv = {std::string(OUTPUT_DIR) + "/ktwspaces", sources + "/ktwplnsp.adl", "pln", out};
    r.env = env_;
    r.env["ADLINC"] = sources;
    r.cwd = dir_;
    const hostile::Result result = hostile::run(r);
    EXPECT_FALSE(result.timedOut);
    const std::string said = result.out + result.err;
    if (regular) {
      EXPECT_EQ(result.status, 0) << said;
      EXPECT_LT(fs::file_size(out), std::uintmax_t{1} << 20);
    } else {
      EXPECT_EQ(result.status, 1) << said;
      EXPECT_NE(said.find(msg(13) + "Error opening file " + out + "."), std::string::npos) << said;
      EXPECT_EQ(hostile::state(out), before);
    }
    std::error_code ignored;
    fs::remove_all(out, ignored);
  }
}
