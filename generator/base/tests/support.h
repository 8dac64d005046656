// Test support: a fresh run's statics around each test, the message output
// captured in a temporary file, and a scratch folder.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "condition.h"
#include "entry.h"
#include "links.h"
#include "module.h"
#include "taskset.h"
#include "templatemgr.h"

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a file, without their ends.
inline std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> out;
  std::stringstream s(readFile(path));
  std::string l;
  while (std::getline(s, l)) out.push_back(l);
  return out;
}

// The output of a shell command (the peer tests start cobc with it); a command
// that fails adds its exit status on a line of its own.
inline std::string runCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    if (status != 0) out += "\n[exit status " + std::to_string(status) + "]";
  }
  return out;
}
inline bool haveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

// A small reserved-word file in `dir` for runs that reach the common
// analysis; answers its path.
inline std::string writeReservedWords(const std::string& dir) {
  std::string path = dir + "/YRBRSVWD.TXT";
  std::ofstream(path) << "* words of the tests\nCOPY\nMOVE\nPERFORM\nSECTION\nRESERVED*\n";
  return path;
}

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gentestXXXXXX";
    dir_ = mkdtemp(pattern);
    messages_ = dir_ + "/messages";
    msgFd_ = ::open(messages_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    rebuildRunStatics();
    Condition::setup(msgFd_);
    std::memset(&control_, 0, sizeof control_);
    control_.targSys = 3;
    control_.commentLvl = 1;
    taskSet.control = &control_;
    taskSet.msgFileName = "YRBMSNONE40";  // no texts: the built-in fallback
    taskSet.genOut = dir_.c_str();
    reservedWords_ = writeReservedWords(dir_);
    control_.reservedWordFile = reservedWords_.c_str();
    taskSet.reservedWordsFileName = reservedWords_.c_str();
    SymParm::add("QYWENV", "KROTOVA");  // the manager of the target above
    TemplateMgr::createTemplateMgr();
  }
  void TearDown() override {
    TemplateMgr::closeAndDelete();
    destroyRunStatics();
    ::close(msgFd_);
    std::filesystem::remove_all(dir_);
  }
  // Everything written to the message handle so far.
  std::string messages() const { return readFile(messages_); }
  void clearMessages() {
    ASSERT_EQ(::ftruncate(msgFd_, 0), 0);
    ::lseek(msgFd_, 0, SEEK_SET);
  }

  std::string dir_;
  std::string messages_;
  std::string reservedWords_;
  int msgFd_ = -1;
  YrbControlData control_;
};
