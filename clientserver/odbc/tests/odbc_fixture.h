// Fixture of the vehicle's tests: a scratch folder holding unixODBC's two ini
// files with a data source on an SQLite file, the vehicle's trace file, and
// helpers to run the driver object's operations and isql on the same source.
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

#include "sqldrv.h"
#include "wnqrsxo.h"

namespace odbctest {

constexpr const char* kDsn = "WNQTEST";
constexpr const char* kSqliteDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

class OdbcScratch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = processFolder();
    std::filesystem::remove(dir_ + "/test.db");
    setEnv("ODBCSYSINI", dir_);
    setEnv("ODBCINI", dir_ + "/odbc.ini");
    setEnv("WNQRSTRC_FILE", dir_ + "/wnqrstrc.out");
    setEnv("WNQRSTRC_LEVEL", "1");
    static bool firstInProcess = true;
    firstInProcess_ = firstInProcess;
    firstInProcess = false;
    ASSERT_EQ(GetDbDrv(vehicle_, 1), 0);
    drv_ = GetSQLDrv();
    ASSERT_NE(drv_, nullptr);
    setupLines_ = traceLines();
  }
  void TearDown() override {
    // Fixtures may reuse an address, so the session is emptied for the next.
    connect("", "DALL");
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  // The driver manager reads its ini files once per process, so every test of
  // a process uses one folder; each starts with a fresh database file.
  static std::string processFolder() {
    // Kept for the whole process: the exit handler still needs the name.
    static const std::string* folder = new std::string([] {
      char tmpl[] = "/tmp/wnqrsxoXXXXXX";
      std::string dir = mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
      std::ofstream(dir + "/odbcinst.ini")
          << "[SQLite3]\nDriver=" << kSqliteDriver << "\nDontDLClose=1\n";
      // DEFAULT is the data source the driver manager takes for an empty name.
      std::ofstream(dir + "/odbc.ini")
          << "[" << kDsn << "]\nDriver=SQLite3\nDatabase=" << dir << "/test.db\n"
          << "[DEFAULT]\nDriver=SQLite3\nDatabase=" << dir << "/test.db\n"
          << "[BROKEN]\nDriver=" << dir << "/no-such-driver.so\n";
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(processFolder(), ec);
      });
      return dir;
    }());
    return *folder;
  }
  void setEnv(const std::string& name, const std::string& value) {
    if (!saved_.count(name)) {
      const char* v = ::getenv(name.c_str());
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }
  // The trace lines written since the last call (the file is emptied).
  std::vector<std::string> traceLines() {
    std::string file = dir_ + "/wnqrstrc.out";
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    std::filesystem::remove(file);
    return lines;
  }
  // Runs statements through isql on the same data source; answers its output.
  std::string isql(const std::string& statements, const std::string& flags = "-v -b") {
    write("isql.in", statements);
    std::string command = "isql " + flags + " " + kDsn + " < " + dir_ + "/isql.in 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
      char buffer[512];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
      ::pclose(p);
    }
    return out;
  }

  // The vehicle's connect entry with an 18-character database field.
  int32_t connect(const std::string& database, const char* verb = "R", uint32_t options = 0,
                  unsigned char* sqlca = nullptr, Cmcomp* comp = nullptr, char* field = nullptr) {
    char own[19];
    if (field == nullptr) field = own;
    std::snprintf(field, 19, "%-18s", database.c_str());
    Cmcomp local{};
    char name[16] = {}, version[16] = {};
    auto entry = reinterpret_cast<CmVehicleConnect>(vehicle_[kVehicleConnect]);
    return entry(session(), &options, "        ", "        ", field, name, version, verb, sqlca,
                 comp != nullptr ? comp : &local, 0);
  }
  CmSession* session() { return &sessionStorage_; }

  // A request for the test's session and the given statement.
  SqlRequest request(int32_t number = 1, const char* owner = "PGM1") {
    SqlRequest r{};
    r.sessionKey = session();
    r.ownerName = owner;
    r.statementNumber = number;
    return r;
  }
  // The statement of (owner, number), with the given binding counts.
  OdbcStatement* statement(int32_t number, int16_t params = 0, int16_t columns = 0) {
    SqlRequest r = request(number);
    r.parameterCount = params;
    r.columnCount = columns;
    return drv_->GetStatement(&r);
  }
  int32_t execDirect(OdbcStatement* st, const char* sql, SqlRequest* out = nullptr) {
    SqlRequest r = request();
    r.statement = st;
    r.sqlText = sql;
    int32_t rc = drv_->ExecDirect(&r);
    if (out != nullptr) *out = r;
    return rc;
  }

  std::string dir_;
  bool firstInProcess_ = false;
  std::vector<std::string> setupLines_;
  SqlDrvOperations* drv_ = nullptr;
  void* vehicle_[kVehicleEntries] = {};

 private:
  CmSession sessionStorage_{};
  std::map<std::string, std::optional<std::string>> saved_;
};

inline std::string hex(const unsigned char* p, size_t n) {
  std::string out;
  char b[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, i == 0 ? "%02X" : " %02X", p[i]);
    out += b;
  }
  return out;
}

}  // namespace odbctest
