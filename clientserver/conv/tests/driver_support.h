// Fixture of the driver's tests: a scratch folder as the current folder, the
// environment settings undone, and a session for the driver's entries.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "wnq40api.h"
#include "wnqconv.h"

namespace drivertest {

using Bytes = std::vector<unsigned char>;

// Builds descriptions and buffers from short literals and gives each test a clean environment, a
// scratch folder and one driver session. A test usually joins entries with bytes and cat, wraps
// them with desc and passes the result to convert, then reads comp for the reason of a refusal.
// SetUp and TearDown bracket this: settings changed through setEnv or unset are put back, and the
// session's state is deleted.
inline Bytes bytes(std::initializer_list<int> list) {
  Bytes v;
  for (int b : list) v.push_back(static_cast<unsigned char>(b));
  return v;
}
inline Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
inline Bytes cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// 243 with the parameter length, the entries, 255.
inline Bytes desc(uint32_t length, const Bytes& entries) {
  // The length goes low byte first: 300 becomes 0x2C 0x01 0 0.
  Bytes d = {243, static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
             static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
  d = cat(d, entries);
  d.push_back(255);
  return d;
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    char tmpl[] = "/tmp/wnqconvtestXXXXXX";
    dir_ = mkdtemp(tmpl);
    std::filesystem::current_path(dir_);
    for (const char* v : {"WNQTROPT", "WNQ_DUMP_DATA", "WNQ_DUMP_CONV", "QYWRCVT", "QYWRNLS",
                          "WNQTCP_PORT", "WNQTCP_LOG"})
      unset(v);
    // Trace output is directed into the scratch folder, so it disappears with it.
    setEnv("WNQTROUT", dir_ + "/wnqtrace.out");
  }
  void TearDown() override {
    // The driver's state goes first, while the test's settings and folder still exist.
    convStateDelete(&session);
    // A variable that was unset before the test is removed again rather than set to an empty text.
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    // Leaves the scratch folder before it is deleted, so the process does not keep a current
    // folder that is gone.
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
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
  // A file that cannot be opened reads as an empty string, so a test cannot tell it from an empty
  // file.
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(path(name), std::ios::binary) << content;
  }

  // Converts `input` (the client buffer in direction 1, the server buffer in
  // direction 2) into a separate buffer of the parameter's length.
  int32_t convert(const char* table, uint32_t direction, Bytes description, const Bytes& input,
                  Bytes* output, size_t length) {
    CmConvDesc d{};
    std::memcpy(d.eyeCatcher, "CVOD", 4);
    d.version = 1;
    d.direction = direction;
    // d starts zeroed and the last byte is never copied to, so a longer table name is cut but
    // stays terminated.
    std::strncpy(d.tableName, table, sizeof d.tableName - 1);
    Bytes in = input;
    // The input is padded with zeros up to the parameter's length, because the description
    // promises the driver that many bytes in both buffers.
    in.resize(length > in.size() ? length : in.size());
    output->assign(length, 0);
    void* client = direction == 1 ? in.data() : output->data();
    void* server = direction == 1 ? output->data() : in.data();
    // The input and description are local copies, so the caller's vectors stay as they were
    // whatever is written through these pointers.
    return wnqconv(&session, &d, client, server, description.data(), &comp);
  }

  // Lives for the whole test, so several convert calls share one session.
  CmSession session{};
  Cmcomp comp{};
  std::string dir_;

 private:
  void remember(const std::string& name) {
    // Only the first call for a name saves its value; a later one would record the test's own
    // setting as the original.
    if (saved_.count(name)) return;
    const char* v = ::getenv(name.c_str());
    // The text is copied because a later setenv may invalidate the pointer from getenv.
    saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
  }
  std::filesystem::path old_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace drivertest
