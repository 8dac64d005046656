// Test support for the writers of one program unit: an application of the
// model, its generate task, and the lines one writer call puts into a member.
#pragma once

#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "sink.h"
#include "support.h"

class UnitWriter : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentLvl = 0;
    taskSet.uqkSVC = "UQKRSVCS";
    taskSet.uqkTRM = "UQKRSTRM";
    taskSet.uqkADR = "UQKASADR";
    taskSet.uqkINT = "UQKRSINT";
    taskSet.uqkTWA = "UQKRSTWA";
    taskSet.uqkC31 = "UQKASC31";
    taskSet.uqkERR = "WPXRSERR";
    taskSet.strComp = "COMP";
    gen.initialize();
    appl_ = new Tvl_Appl(AString("APP1"));
    appl_->setGenName("APP1");
    task_.appl = appl_;
  }

  void target(int system) { control_.targSys = system; }

  // The lines the writer `unit` writes, as they stand in the member.
  std::vector<std::string> write(void (Task_GenAppl::*unit)()) {
    gen.openGen("MEMBER", part_Cobol11);
    (task_.*unit)();
    gen.closeGen();
    return readLines(dir_ + "/MEMBER.CBL");
  }

  // The lines the writer `unit` writes, through the string sink.
  std::vector<std::string> sunk(void (Task_GenAppl::*unit)()) {
    taskSet.appl = appl_;
    testkit::GenSink sink;
    gen.openGen("MEMBER", part_Cobol11);
    (task_.*unit)();
    gen.closeGen();
    return sink.lines();
  }

  // The lines `unit` writes for the application as a program of `type` on
  // target `system`.
  std::vector<std::string> sunkFor(void (Task_GenAppl::*unit)(), int system, uint8_t type) {
    target(system);
    appl_->appType = type;
    return sunk(unit);
  }

  // `text` beginning in column `column`.
  static std::string at(size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }
  // The index of the first line equal to `text` from `from` on; the line count when none.
  static size_t find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i] == text) return i;
    return lines.size();
  }
  static bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return find(lines, text) < lines.size();
  }
  // Every line that holds `piece`.
  static std::vector<std::string> holding(const std::vector<std::string>& lines, const std::string& piece) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find(piece) != std::string::npos) out.push_back(l);
    return out;
  }

  Task_GenAppl task_{"APP1"};
  Tvl_Appl* appl_ = nullptr;
};
