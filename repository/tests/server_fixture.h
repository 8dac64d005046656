// Starts a repository server for a test, in a scratch folder of its own, on a
// free loopback port, and stops it afterwards.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "password_file.h"
#include "service_host.h"
#include "talmn_client.h"

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string output;
};

// A file that cannot be opened gives an empty string, so callers see no difference between a
// missing and an empty file.
inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program of the output folder, waiting at most `seconds`.
inline pid_t spawn(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env, const fs::path& cwd, const fs::path& out,
                   const std::string& input = "") {
  int in[2];
  if (pipe(in) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    // The child leaves with _exit, so it does not run the test program's exit handlers or flush
    // its copied buffers. 120 means the folder could not be entered, 121 that the program could
    // not be run.
    if (chdir(cwd.c_str()) != 0) _exit(120);
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    dup2(in[0], 0);
    // If the child kept its copy of the write end, reading its input would never reach the end.
    close(in[1]);
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers refer into `words`, which must not change from here until execv.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string path = std::string(OUTPUT_DIR) + "/" + program;
    execv(path.c_str(), argv.data());
    _exit(121);
  }
  close(in[0]);
  if (!input.empty()) {
    // Input larger than the pipe's buffer blocks here until the child reads some of it.
    ssize_t ignored = write(in[1], input.data(), input.size());
    (void)ignored;
  }
  close(in[1]);
  return pid;
}

// Polls every 10 ms. Answers the exit code, or 128 plus the signal number, so 137 after SIGKILL. A
// process still running when the time is up is killed and reaped, and the answer is -1.
inline int waitFor(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Owns the scratch folder and the server process. The constructor only prepares files and
// settings; the server runs from start() until stop() or the destructor, and changes made with
// setEnv take effect at the next start().
class TalmnServer {
 public:
  explicit TalmnServer(const std::string& tag, std::vector<std::string> extra = {}, std::string address = "127.0.0.1",
                       uint16_t port = 0)
      : address_(std::move(address)) {
    // The process id keeps test programs running side by side apart. Within one program, servers
    // alive together need different tags, because the folder is wiped here.
    root_ = fs::temp_directory_path() / ("talmn_" + tag + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "run");
    fs::create_directories(root_ / "host");
    user_ = platform::service::currentAccountName();
    // The account matches the -u and -p that args() passes, and "pw" is also what stop() logs on
    // with.
    std::ofstream(root_ / "host" / "accounts") << user_ << " " << platform::hashPassword("pw") << "\n";
    chmod((root_ / "host" / "accounts").c_str(), 0600);
    portChosenHere_ = port == 0;
    port_ = port ? port : pickPort();
    extra_ = std::move(extra);
  }
  ~TalmnServer() {
    // The server has to end before its folder is removed.
    stop();
    fs::remove_all(root_);
  }

  std::map<std::string, std::string> env() const {
    std::map<std::string, std::string> e{{"TALMN_LISTEN_ADDRESS", address_},
                                         {"XDG_RUNTIME_DIR", (root_ / "run").string()},
                                         {"SERVICE_HOST_DIR", (root_ / "host").string()}};
    // Added last, so a test can override the three settings above.
    for (const auto& [k, v] : extraEnv_) e[k] = v;
    return e;
  }
  // An environment variable the server is started with.
  void setEnv(const std::string& name, const std::string& value) { extraEnv_[name] = value; }
  std::vector<std::string> args() const {
    std::vector<std::string> a{"-P" + std::to_string(port_), "-W", (root_ / "work").string(), "-u", user_, "-p", "pw"};
    a.insert(a.end(), extra_.begin(), extra_.end());
    return a;
  }

  // Starts the server and waits until it answers. A port some other program
  // holds is given up for another, unless the test chose the port.
  bool start() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      pid_ = spawn("talmn", args(), env(), root_, root_ / "server.out");
      // Up to 500 tries with 20 ms pauses, at least 10 seconds for a server that neither answers
      // nor exits.
      for (int i = 0; i < 500; ++i) {
        talmn::Client probe;
        if (probe.connect(address_, port_) == 0) {
          // Another test's server may hold the same port: only ours names our folder.
          std::string options;
          bool ours = probe.text(talmn::opGetOptions, &options) == 0 &&
                      options.find("Working directory = [" + work().string() + "]") != std::string::npos;
          probe.quit();
          if (ours) return true;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          // The process has been reaped, so its id must not be waited for or killed again.
          pid_ = -1;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      // Another port is tried only if the server exited, the port was picked here and the output
      // names a bind failure. A server that is still running keeps its pid_, so that stop() can
      // end it. spawn truncates the output file, so the text comes from this attempt.
      if (pid_ >= 0 || !portChosenHere_ || output().find("Failed to bind") == std::string::npos) return false;
      port_ = pickPort();
    }
    return false;
  }

  // Stops through the protocol; answers the server's exit code.
  int stop() {
    // With nothing running, this repeats the last exit code, or -1 if there was none. That makes a
    // second call harmless, such as the destructor's after a test's own.
    if (pid_ < 0) return exitCode_;
    talmn::Client admin;
    if (admin.connect(address_, port_) == 0 && admin.verifyUser("", "pw") == 0) admin.stopServer();
    // If the logon or the stop request fails, the wait runs its full 20 seconds, kills the server
    // and answers -1.
    exitCode_ = waitFor(pid_, 20);
    pid_ = -1;
    return exitCode_;
  }

  int connect(talmn::Client& c) const { return c.connect(address_, port_); }
  fs::path work() const { return root_ / "work"; }
  fs::path root() const { return root_; }
  uint16_t port() const { return port_; }
  const std::string& address() const { return address_; }
  std::string log() const { return slurp(root_ / "work" / "talmn.log"); }
  std::string output() const { return slurp(root_ / "server.out"); }

  static uint16_t pickPort() {
    static std::mt19937 rng(static_cast<unsigned>(getpid()) ^ static_cast<unsigned>(time(nullptr)));
    // Gives 20000 to 49999 without testing whether the port is free; start() deals with one that
    // is taken.
    return static_cast<uint16_t>(20000 + rng() % 30000);
  }

  // A repository file: "4321", version, end-of-file word, then zeros.
  void makeRepository(const std::string& name, size_t size, int version = 6, uint32_t eofWord = 16) {
    std::vector<unsigned char> bytes(size, 0);
    // The end word occupies bytes 252 to 255, so a smaller file cannot hold the header and stays
    // all zeros.
    if (size >= 256) {
      std::copy_n("4321", 4, bytes.begin());
      bytes[4] = static_cast<unsigned char>(version);
      bytes::wr32(bytes.data() + 252, eofWord);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // this returns.
    std::ofstream(work() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
  }

 private:
  fs::path root_;
  std::string address_;
  std::string user_;
  uint16_t port_ = 0;
  // False when the test named a port; start() then does not switch to another.
  bool portChosenHere_ = true;
  std::vector<std::string> extra_;
  std::map<std::string, std::string> extraEnv_;
  // -1 while no server process is waiting to be stopped.
  pid_t pid_ = -1;
  int exitCode_ = -1;
};
