// A private KTWUSER folder and shared-memory prefix per test, and helpers to
// read the reply queue.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ktwext.h"
#include "named_section.h"
#include "recio.h"

namespace ktwext_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The server diagnostic number of the oldest reply (with its code point), and
// whether the queue is empty after it.
struct QueuedReply {
  uint16_t codePoint = 0;
  uint32_t reason = 0;
};
inline QueuedReply takeReply() {
  unsigned char buf[256] = {};
  QueuedReply r;
  uint32_t rc = DDMGetReplyMessage(buf, sizeof buf, 1);
  if (rc != 0 && rc != 4) return r;
  uint32_t total;
  std::memcpy(&total, buf, 4);
  std::memcpy(&r.codePoint, buf + 4, 2);
  for (uint32_t at = 6; at + 6 <= total;) {
    uint32_t len;
    uint16_t cp;
    std::memcpy(&len, buf + at, 4);
    std::memcpy(&cp, buf + at + 4, 2);
    if (len < 6) break;
    if (cp == 0x1153 && len >= 10) std::memcpy(&r.reason, buf + at + 6, 4);
    at += len;
  }
  return r;
}
inline void drainReplies() {
  unsigned char buf[256];
  while (DDMGetReplyMessage(buf, sizeof buf, 1) == 4) {
  }
}

class KtwFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char dirTemplate[] = "/tmp/ktwextXXXXXX";
    dir_ = mkdtemp(dirTemplate);
    setenv("KTWUSER", dir_.c_str(), 1);
    unsetenv("KTWADMN");
    prefix_ = "ktwtest" + std::to_string(getpid()) + "x" + std::to_string(counter()++);
    setenv("KTW_SHM_PREFIX", prefix_.c_str(), 1);
    // No keeper is started unless a test puts one on PATH.
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/usr/bin:/bin", 1);
    setenv("KTW_KEEPER_WAIT_MS", "0", 1);
    savedTree_ = pSACB;
    pSACB = nullptr;
    drainReplies();
  }
  void TearDown() override {
    KTWDestroy();
    pSACB = savedTree_;
    platform::unlinkSection("KtwSyspageMappingObject");
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("KTWUSER");
    unsetenv("KTWADMN");
    unsetenv("KTW_SHM_PREFIX");
    unsetenv("KTW_KEEPER_WAIT_MS");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Makes the login page as the keeper would.
  void makePage() {
    ASSERT_EQ(platform::createSection("KtwSyspageMappingObject", KTW_LOGIN_PAGE_SIZE, &page_), 0);
  }
  std::string pageText() const {
    return page_.mapped() ? std::string(reinterpret_cast<const char*>(page_.data())) : "";
  }
  static int& counter() {
    static int n = 0;
    return n;
  }

  fs::path dir_;
  std::string prefix_;
  std::string oldPath_;
  SACB* savedTree_ = nullptr;
  platform::NamedSection page_;
};

}  // namespace ktwext_test
