// Shared fixtures of the runtime's tests: a scratch folder as the current
// folder, environment settings undone after each test, and small readers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime.h"
#include "wnq40api.h"

namespace wnqtest {

// Gives each test a folder of its own under /tmp as the current folder and puts the environment
// back afterwards. SetUp and the tests change variables through setEnv and unset, which save the
// old value in one shared map before touching it; TearDown replays that map, so a variable changed
// by a direct setenv would leak into the next test. The trace settings are reset on both ends
// because they are cached after the first trace call. The free functions after the class build the
// descriptions and descriptors that tests hand to the runtime.
class Scratch : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    char tmpl[] = "/tmp/wnqtestXXXXXX";
    dir_ = mkdtemp(tmpl);
    std::filesystem::current_path(dir_);
    for (const char* v : {"WNQTROPT", "WNQTROUT", "QYWRNLS", "QYWRCVT", "WNQLINKTBL", "WNQLKOPT",
                          "WNQ_DUMP_DATA", "WNQ_DUMP_CONV", "WNQIPC_LOG", "WNQIPC_FAIL",
                          "WNQRQ5_LOG", "WNQRQ5_FAIL", "WNQTCP_PORT", "WNQTCP_LOG", "WNQDBPRMPT",
                          "WNQUEXIT"})
      unset(v);
    setEnv("WNQTROUT", dir_ + "/wnqtrace.out");
    wnq::resetTraceSettings();
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    wnq::resetTraceSettings();
    std::filesystem::current_path(old_);
    // With an error code a failed delete is ignored instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void remember(const std::string& name) {
    // The first value saved wins. SetUp clears WNQTROUT and then sets it; saving again on the
    // second call would record the cleared state as the original.
    if (saved_.count(name)) return;
    const char* v = ::getenv(name.c_str());
    saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
  }
  void setEnv(const std::string& name, const std::string& value) {
    remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) {
    remember(name);
    ::unsetenv(name.c_str());
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // The temporary stream closes at the end of the statement, so the bytes are on disk when a
  // following read opens the file.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, so traceText also answers empty when nothing was
  // traced.
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string traceText() const { return read("wnqtrace.out"); }

  std::string dir_;

 private:
  std::filesystem::path old_;
  std::map<std::string, std::optional<std::string>> saved_;
};

// n counts from 1, as in the message texts, and must lie within 1 to 10.
inline std::string insert(const Cmcomp& c, int n) { return c.inserts[n - 1]; }

// A completion block's fields copied out (gtest binds references).
struct Result {
  uint32_t rc, reason, count;
};
inline Result result(const Cmcomp& c) { return {c.returnCode, c.reasonCode, c.insertCount}; }

inline std::vector<unsigned char> bytes(std::initializer_list<int> list) {
  std::vector<unsigned char> v;
  for (int b : list) v.push_back(static_cast<unsigned char>(b));
  return v;
}

// A parameter description: 243 with the data length, then the given bytes.
inline std::vector<unsigned char> desc(uint32_t length, std::initializer_list<int> rest) {
  // The length goes in low byte first: 300 becomes 243, 44, 1, 0, 0. The closing 255 is not added
  // here; the caller passes it in rest.
  std::vector<unsigned char> d = {243, static_cast<unsigned char>(length),
                                  static_cast<unsigned char>(length >> 8),
                                  static_cast<unsigned char>(length >> 16),
                                  static_cast<unsigned char>(length >> 24)};
  for (int b : rest) d.push_back(static_cast<unsigned char>(b));
  return d;
}

inline CmConvDesc convDesc(const char* table, uint32_t direction) {
  CmConvDesc d{};
  std::memcpy(d.eyeCatcher, "CVOD", 4);
  d.version = 1;
  d.direction = direction;
  // At most the whole field: a name that fills it is left unterminated on purpose.
  std::memcpy(d.tableName, table, strnlen(table, sizeof d.tableName));
  return d;
}

}  // namespace wnqtest
