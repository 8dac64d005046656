// A DDM test server of its own per test, reached through the CPI-C stand-in,
// and a task entry whose target names it.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KTWCOMM.h"
#include "ktwmain_blocks.h"
#include "recio.h"

extern char** environ;

namespace conv_test {

namespace fs = std::filesystem;

struct Reply {
  uint16_t codePoint = 0;       // 0xFFFF: the queue was empty
  std::vector<unsigned char> last;  // the value of the last object (SRVDGN here)
};

inline Reply nextReply() {
  std::vector<unsigned char> buf(1024);
  Reply r;
  uint32_t rc = DDMGetReplyMessage(buf.data(), static_cast<uint32_t>(buf.size()), 1);
  if (rc != 0 && rc != 4) {
    r.codePoint = 0xFFFF;
    return r;
  }
  uint32_t total;
  std::memcpy(&total, buf.data(), 4);
  std::memcpy(&r.codePoint, buf.data() + 4, 2);
  std::size_t at = 6, last = 0;
  while (at + 6 <= total) {
    uint32_t len;
    std::memcpy(&len, buf.data() + at, 4);
    if (len < 6) break;
    last = at;
    at += len;
  }
  if (last != 0) {
    uint32_t len;
    std::memcpy(&len, buf.data() + last, 4);
    r.last.assign(buf.begin() + static_cast<std::ptrdiff_t>(last + 6),
                  buf.begin() + static_cast<std::ptrdiff_t>(last + len));
  }
  return r;
}

// SRVDGN of a 0xF207 reply holds one u32 reason in host order.
inline uint32_t reasonOf(const Reply& r) {
  uint32_t v = 0;
  if (r.last.size() >= 4) std::memcpy(&v, r.last.data(), 4);
  return v;
}

inline std::string hexOf(const unsigned char* p, std::size_t n) {
  std::string out;
  char b[4];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02X", p[i]);
    out += b;
  }
  return out;
}

class Conversations : public ::testing::Test {
 protected:
  void SetUp() override {
    char dirTemplate[] = "/tmp/ktwcommXXXXXX";
    dir_ = mkdtemp(dirTemplate);
    setenv("KTWUSER", dir_.c_str(), 1);
    setenv("KTW_SHM_PREFIX", ("/ktwcommtest" + std::to_string(getpid())).c_str(), 1);
    setenv("CDRASRV", CDRA_DATA_DIR, 1);
    setenv("WCPIC32_LOG", (dir_ / "cpic.log").c_str(), 1);
    setenv("WCPIC32_PARTNERS", (dir_ / "partners").c_str(), 1);
    unsetenv("WCPIC32_PROVIDER");
    unsetenv("OEM_CODEPAGE");
    KTWDestroy();
    ASSERT_NE(KTWInit(), nullptr);
    drainReplies();
  }

  void TearDown() override {
    stopServer();
    ktwmain::resetForTests();
    KTWDestroy();
    drainReplies();
    for (const char* name : {"KTWUSER", "KTW_SHM_PREFIX", "WCPIC32_LOG", "WCPIC32_PARTNERS",
                             "WCPIC32_PROVIDER"})
      unsetenv(name);
    fs::remove_all(dir_);
  }

  static void drainReplies() {
    unsigned char drain[1024];
    while (DDMGetReplyMessage(drain, sizeof drain, 1) == 4) {
    }
  }

  // Starts the server with these options and the script lines, and names it
  // as the partner LU "LU1".
  void startServer(std::vector<std::string> options = {},
                   const std::vector<std::string>& script = {}) {
    fs::path portFile = dir_ / "port";
    fs::remove(portFile);
    fs::remove(serverLog());
    std::vector<std::string> args = {(fs::path(OUTPUT_DIR) / "ddmtestsrv").string(), "--port-file",
                                     portFile.string(), "--log", serverLog().string()};
    if (!script.empty()) {
      std::ofstream out(dir_ / "script");
      for (const std::string& line : script) out << line << "\n";
      args.push_back("--script");
      args.push_back((dir_ / "script").string());
    }
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&server_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    std::string port;
    for (int i = 0; i < 500 && port.empty(); ++i) {
      std::ifstream in(portFile);
      std::getline(in, port);
      if (port.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(port.empty()) << "the server did not start";
    std::ofstream(dir_ / "partners") << "LU1=" << port << "\n";
  }

  void stopServer() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
      server_ = 0;
    }
  }

  // The task entry with the target LU1 (security NONE unless changed).
  TILE* task() {
    if (task_ == nullptr) {
      EXPECT_EQ(ktwmain::FindProcessEntry(&task_), 0u);
      target_ = CreateTSLE("LU1");
      target_->security = KTW_SECURITY_NONE;
      task_->comm.target = target_;
    }
    return task_;
  }
  TSLE* target() {
    task();
    return target_;
  }
  KtwCommTask* comm() { return &task()->comm; }

  fs::path serverLog() const { return dir_ / "server.log"; }

  static std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // The lines of the server log that start with the prefix.
  std::vector<std::string> serverLines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : lines(serverLog()))
      if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
  }
  // Waits (briefly) for a server log line; the server writes after the client returns.
  bool waitForServerLine(const std::string& line) const {
    for (int i = 0; i < 300; ++i) {
      for (const std::string& l : lines(serverLog()))
        if (l == line) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::string cpicLog() const {
    std::ifstream in(dir_ / "cpic.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  pid_t server_ = 0;
  TILE* task_ = nullptr;
  TSLE* target_ = nullptr;
};

// A hexadecimal text with blanks for reading, as the server script takes it.
inline std::string compact(const std::string& spaced) {
  std::string out;
  for (char c : spaced)
    if (c != ' ') out += c;
  return out;
}

// A call's argument words, the unnamed ones zero.
inline std::vector<RecioWord> block(std::initializer_list<RecioWord> words) {
  std::vector<RecioWord> out(words);
  out.resize(13, 0);
  return out;
}

template <typename T>
RecioWord w(T* p) {
  return reinterpret_cast<RecioWord>(p);
}

}  // namespace conv_test
