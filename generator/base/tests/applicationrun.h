// Whole runs through the entry: a scratch output folder, control data that
// writes there, and the run of Control, Define of given members and GenAppl
// APP1 with its messages kept.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "support.h"

class ApplicationRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/genrunXXXXXX";
    dir_ = mkdtemp(pattern);
    std::memset(&control_, 0, sizeof control_);
    control_.genOut = dir_.c_str();
    control_.mbrName = "RUN";
    control_.language = "E";
    reservedWords_ = writeReservedWords(dir_);
    control_.reservedWordFile = reservedWords_.c_str();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs the three tasks over the member list; answers the entry's return
  // code and keeps what it wrote to the message handle in messages_.
  int runApplication(YrbMemberNode* firstMember) {
    char applName[] = "APP1";
    YrbTaskNode gen{nullptr, YRB_TASK_GENAPPL, {}, applName};
    YrbTaskNode define{&gen, YRB_TASK_DEFINE, {}, firstMember};
    YrbTaskNode controlTask{&define, YRB_TASK_CONTROL, {}, &control_};
    std::string m = dir_ + "/messages";
    int mfd = ::open(m.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    YrbParameterBlock block{&controlTask, mfd, -1, 0};
    int rc = YRBCLMCP(&block);
    ::close(mfd);
    messages_ = readFile(m);
    return rc;
  }

  // The lines of a member the run wrote.
  std::vector<std::string> lines(const std::string& member) const {
    std::vector<std::string> out;
    std::stringstream s(readFile(dir_ + "/" + member));
    for (std::string l; std::getline(s, l);) out.push_back(l);
    return out;
  }

  // The index of the first line equal to `text` from `from` on; the line
  // count when there is none.
  static size_t find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
    auto it = std::find(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(), text);
    return static_cast<size_t>(it - lines.begin());
  }
  // `text` starting in column `column`.
  static std::string at(size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }

  std::string dir_, reservedWords_, messages_;
  YrbControlData control_;
};
