#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <random>

#include "server_fixture.h"

using namespace talmn;

namespace {

RunResult talmnctl(const TalmnServer& server, std::vector<std::string> args, const std::string& input = "") {
  auto env = server.env();
  env["TALMN_CTRL_PORT"] = std::to_string(server.port());
  fs::path out = server.root() / "ctl.txt";
  pid_t pid = spawn("talmnctl", args, env, server.root(), out, input);
  RunResult r;
  r.exitCode = waitFor(pid, 60);
  r.output = slurp(out);
  return r;
}

}  // namespace

TEST(AdminTool, CommandWordsAndUsage) {
  TalmnServer server("ctlwords");
  ASSERT_TRUE(server.start()) << server.output();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* expect;
  } cases[] = {
      {{"st"}, 1, "Unrecognized command option [st]."},
      {{}, 1, "\nUsage: TALMNCTL [command] [command modifiers] [<host>] [-P <port>]\n"},
      {{"/?"}, 1, "           stat    display server statistics\r\n"},
      {{"stats", "-x"}, 1, "Invalid parameter [-x]"},
      {{"list", "-s", "1", "-l", "2"}, 0, "Only one of -s or -l can be specified."},
      {{"stats", "-P", "12345"}, 1, "[12345] is out of range."},
      {{"stats", "-P", "-5"}, 1, "[-5] must be a positive number."},
      {{"stats", "-f", "x"}, 1, "Usage: TALMNCTL"},
      {{"test"}, 1, "Usage: TALMNCTL"},
      {{"copy", "a"}, 1, "Source and destination repositories must be specified."},
      {{"stop", "-p", std::string(31, 'x')}, 0, "Password is too long."},
      {{"stax", "127.0.0.1"}, 0, "TALMN Statistics for: 127.0.0.1\r\n"},
      {{"stats", "127.0.0.1", "--"}, 0, "TALMN Statistics for: 127.0.0.1\r\n"},
      {{"l", "127.0.0.1"}, 0, "There are no active connections on 127.0.0.1."},
      {{"o", "127.0.0.1"}, 0, "TALMN Options for: 127.0.0.1\r\n"},
  };
  for (const auto& c : cases) {
    RunResult r = talmnctl(server, c.args);
    std::string label = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.exitCode, c.exitCode) << label << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << label << "\n" << r.output;
  }
  RunResult stats = talmnctl(server, {"stats"});
  EXPECT_NE(stats.output.find("Server Type\t: TALMN\r\n"), std::string::npos) << stats.output;
  EXPECT_NE(stats.output.find("\r\nTotal Connects:"), std::string::npos);  // server text with CR LF
  RunResult level = talmnctl(server, {"opts", "-s", "3", "-p", "wrong"});
  EXPECT_NE(level.output.find("Password is invalid.\r\nChange logging level cancelled."), std::string::npos) << level.output;
  level = talmnctl(server, {"opts", "-s", "0", "-p", "pw"});
  EXPECT_NE(level.output.find("Logging level set to [Information]."), std::string::npos) << level.output;
}

TEST(AdminTool, StopAndKill) {
  TalmnServer server("ctlstop");
  ASSERT_TRUE(server.start()) << server.output();
  Client other;
  ASSERT_EQ(server.connect(other), 0);
  RunResult r = talmnctl(server, {"stop", "-k", std::to_string(other.connectionNumber() - 1), "-p", "pw"});
  EXPECT_NE(r.output.find("on host localhost killed."), std::string::npos) << r.output;
  r = talmnctl(server, {"stop", "-k", "200", "-p", "pw"});
  EXPECT_NE(r.output.find("Connection 200 is not active on host localhost."), std::string::npos) << r.output;
  // With another connection the tool asks first; N cancels.
  Client again;
  ASSERT_EQ(server.connect(again), 0);
  r = talmnctl(server, {"stop", "-p", "pw"}, "n");
  EXPECT_NE(r.output.find("There are active connection(s). Are you sure? (Y/N)?"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Stop cancelled."), std::string::npos) << r.output;
  again.quit();
  // Alone, it stops without asking.
  r = talmnctl(server, {"stop", "-p", "pw"});
  EXPECT_EQ(r.output.find("Are you sure"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\nServer has been scheduled to stop."), std::string::npos) << r.output;
  EXPECT_EQ(server.stop(), 0);
}

TEST(AdminTool, TestWritesOneOutcomeToItsFile) {
  TalmnServer server("ctltest");
  server.makeRepository("good.dat", 1280, 6);
  server.makeRepository("old.dat", 1280, 5);
  server.makeRepository("small.dat", 1000, 6);
  server.makeRepository("odd.dat", 1280, 9);
  std::ofstream(server.work() / "bad.dat") << std::string(1300, 'z');
  ASSERT_TRUE(server.start()) << server.output();
  // Another client holds one repository exclusively.
  server.makeRepository("held.dat", 1280, 6);
  Client holder;
  ASSERT_EQ(server.connect(holder), 0);
  ASSERT_EQ(holder.open(kOpenExclusiveReadWrite, "held.dat"), 0);
  // With -f the exit status is the outcome's code: a refused or failed test is
  // never a success.
  struct Case {
    const char* repo;
    int exitCode;
    std::string file;
  } cases[] = {
      {"good.dat", 0, "0\r\nlocalhost:good.dat appears to be a valid repository with a maximum size of 16GB (subject to limitations of the hosting file system)."},
      {"old.dat", 0, "0\r\nlocalhost:old.dat appears to be a valid repository with a maximum size of 1GB."},
      {"missing.dat", 2, "2\r\nCould not open repository localhost:missing.dat. The repository does not exist or could not be found.\r\n"},
      {"held.dat", 3, "3\r\nCould not open repository localhost:held.dat. Access was denied - another process may have the repository opened in an exclusive mode.\r\n"},
      {"../outside.dat", 3, "3\r\nCould not open repository localhost:../outside.dat. Access was denied - another process may have the repository opened in an exclusive mode.\r\n"},
      {"small.dat", 5, "5\r\nlocalhost:small.dat does not appear to be a valid repository as it is too small.  All repositories must be at least 1280 bytes in size."},
      {"bad.dat", 6, "6\r\nlocalhost:bad.dat does not appear to be a valid repository. Check pattern missing in header.\r\n"},
      {"odd.dat", 7, "7\r\nlocalhost:odd.dat has an unknown version number (9).\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.repo);
    fs::path outcome = server.root() / (fs::path(c.repo).filename().string() + ".out");
    RunResult r = talmnctl(server, {"test", "-r", c.repo, "-f", outcome.string()});
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(slurp(outcome), c.file);
  }
  holder.quit();
  // No server to ask: the outcome file says so, and so does the exit.
  {
    TalmnServer nobody("ctltestnone");
    fs::path outcome = server.root() / "none.out";
    RunResult r = talmnctl(nobody, {"test", "-r", "good.dat", "-f", outcome.string(), "127.0.0.1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(slurp(outcome).rfind("1\r\nCould not connect to an TALMN on 127.0.0.1:", 0), 0u) << slurp(outcome);
  }
  // Without -f the outcome is only what it prints.
  RunResult r = talmnctl(server, {"test", "-r", "good.dat"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("localhost:good.dat appears to be a valid repository"), std::string::npos) << r.output;
  r = talmnctl(server, {"test", "-r", "missing.dat"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("Could not open repository localhost:missing.dat."), std::string::npos) << r.output;
}

TEST(AdminTool, CopyBetweenServersIsByteIdentical) {
  // Both servers share one port; a port some other program holds is given up
  // for another.
  std::unique_ptr<TalmnServer> sourcePtr, targetPtr;
  std::mt19937 rng(7);
  const size_t sizes[] = {1280, 65536, 100003, 3u << 20};
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    uint16_t port = TalmnServer::pickPort();
    targetPtr.reset();
    sourcePtr.reset();
    sourcePtr = std::make_unique<TalmnServer>("copysrc", std::vector<std::string>{}, "127.0.0.1", port);
    targetPtr = std::make_unique<TalmnServer>("copydst", std::vector<std::string>{}, "127.0.0.2", port);
    started = sourcePtr->start() && targetPtr->start();
  }
  ASSERT_TRUE(started) << sourcePtr->output() << targetPtr->output();
  TalmnServer& source = *sourcePtr;
  TalmnServer& target = *targetPtr;
  for (size_t size : sizes) {
    std::vector<char> bytes(size);
    for (auto& b : bytes) b = static_cast<char>(rng());
    std::memcpy(bytes.data(), "4321", 4);
    bytes[4] = 6;
    std::ofstream(source.work() / ("r" + std::to_string(size)), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
  }
  std::ofstream(target.work() / "r1280") << "existing";
  for (size_t size : sizes) {
    std::string name = "r" + std::to_string(size);
    RunResult r = talmnctl(source, {"copy", "127.0.0.1:" + name, "127.0.0.2:" + name, "-p", "pw", "-o", "-Z99"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.find("Error reading source repository."), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Repository 127.0.0.1:" + name + " copied to 127.0.0.2:" + name + "."), std::string::npos) << r.output;
    std::string from = (source.work() / name).string(), to = (target.work() / name).string();
    EXPECT_EQ(std::system(("cmp -s " + from + " " + to).c_str()), 0) << name;
  }
  // Without -o an existing destination is left alone when the answer is N.
  std::ofstream(target.work() / "keep") << "keep";
  fs::copy_file(source.work() / "r1280", source.work() / "keep");
  RunResult r = talmnctl(source, {"copy", "127.0.0.1:keep", "127.0.0.2:keep", "-p", "pw", "-Z99"}, "n");
  EXPECT_NE(r.output.find("Copy cancelled."), std::string::npos) << r.output;
  EXPECT_EQ(slurp(target.work() / "keep"), "keep");
}
