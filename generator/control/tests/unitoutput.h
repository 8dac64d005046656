// A generate-application task over a small application, and the lines one of
// its unit writers writes, for the tests that call the writers directly.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "support.h"

// `text` starting in column `column`.
inline std::string at(size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }

class UnitWriterRun : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    appl_ = new Tvl_Appl(AString("APP1"));
    task_.appl = appl_;
    taskSet.appl = appl_;
    taskSet.uqkSVC = "UQKRSVCS";
    taskSet.uqkERR = "WPXRSERR";
    taskSet.strComp = "COMP";
  }

  // The lines `write` puts into a program member of its own: columns 1 to 72,
  // trailing blanks dropped (the identification field starts at column 73).
  std::vector<std::string> written(const std::function<void()>& write) {
    removeMember();
    gen.initialize();
    gen.openGen("OUT", part_Program);
    write();
    gen.closeGen();
    return memberLines();
  }
  // The member's extension follows the target: start each write from none.
  void removeMember() const {
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (entry.path().stem() == "OUT") std::filesystem::remove(entry.path());
  }
  std::vector<std::string> memberLines() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      if (entry.path().stem() != "OUT") continue;
      std::stringstream s(readFile(entry.path().string()));
      for (std::string line; std::getline(s, line);) {
        line = line.substr(0, 72);
        line.erase(line.find_last_not_of(' ') + 1);
        out.push_back(line);
      }
    }
    return out;
  }
  // The lines that are not comments.
  static std::vector<std::string> code(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.size() < 7 || l[6] != '*') out.push_back(l);
    return out;
  }

  Tvl_Appl* appl_ = nullptr;
  Task_GenAppl task_{"APP1"};
};
