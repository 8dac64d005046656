// A whole run (Control, Define of one application, GenAppl) with the program
// caught by the string sink, for tests that check the driver's rendered lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "applicationrun.h"
#include "appl.h"
#include "codegen.h"
#include "flatparts.h"
#include "sections.h"
#include "sink.h"
#include "support.h"

namespace testkit {

enum ApplType : uint8_t { kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4 };

// The number signs, arithmetic and language every real control data names.
inline void setLocaleOptions(YrbControlData& c) {
  c.decimalPoint = '.';
  c.thousandMark = ',';
  c.math = 1;
  c.targetNLS = 3;
}

// A target and the environment its run names in QYWENV.
struct Target {
  int number;
  const char* env;
};
inline constexpr Target kTarget2{2, "ZORVS"}, kTarget4{4, "KROBATCH"}, kTarget5{5, "QL5TOVA"},
    kTarget7{7, "YULBATCH"}, kTarget11{11, "KS700"}, kTarget17{17, "JWBATCH"};

class ProgramRunFixture : public ApplicationRun {
 protected:
  void SetUp() override {
    ApplicationRun::SetUp();
    control_.commentLvl = 0;
    setLocaleOptions(control_);
  }
  void TearDown() override {
    if (appl_) CmnFreeExpandedApp(appl_);
    appl_ = nullptr;
    ApplicationRun::TearDown();
  }

  // Control, Define of APP1 as `spec` gives it and GenAppl APP1 on `target`;
  // the program's lines are in lines_, its text in text_. `extra` symbolic
  // parameters follow QYWENV.
  int run(Target target, const ApplSpec& spec, std::vector<std::pair<std::string, std::string>> extra = {}) {
    control_.targSys = target.number;
    symNames_.clear();
    symNames_.emplace_back("QYWENV", target.env);
    for (auto& p : extra) symNames_.push_back(p);
    sym_.assign(symNames_.size(), YrbSymParmNode{});
    for (size_t i = 0; i < sym_.size(); ++i)
      sym_[i] = {symNames_[i].first.c_str(), symNames_[i].second.c_str(),
                 i + 1 < sym_.size() ? &sym_[i + 1] : nullptr};
    control_.symParms = sym_.data();
    if (appl_) CmnFreeExpandedApp(appl_);
    // A MAIN program of the message-driven monitor sends through the
    // alternate and the express alternate PCB, the first two of its PSB.
    ApplSpec withPsb = spec;
    const bool needsPsb = target.number == 2 && spec.type == kMain && spec.psb.empty();
    if (needsPsb) withPsb.psb = "APP1PSB";
    appl_ = buildAppl(withPsb);
    ExpandedPsb* psb = needsPsb ? buildPsb({{1, "", "", "", ""}, {1, "", "", "", ""}}) : nullptr;
    YrbMemberDefinition psbDef{psb, "APP1PSB", "", ""};
    YrbMemberNode psbMember{nullptr, 6, {}, &psbDef};
    YrbApplMemberDefinition applDef{{appl_, "APP1", "", ""}, traceBack_, nullptr};
    YrbMemberNode member{psb ? &psbMember : nullptr, 1, {}, &applDef};
    int rc;
    {
      GenSink sink;
      rc = runApplication(&member);
      text_ = sink.text();
    }
    if (psb) CmnFreeExpandedPsb(psb);
    lines_ = splitLines(text_);
    return rc;
  }

  bool has(const std::string& line) const { return hasLine(lines_, line); }
  size_t find(const std::string& line, size_t from = 0) const { return findLine(lines_, line, from); }

  std::string text_;
  std::vector<std::string> lines_;
  std::vector<std::pair<std::string, std::string>> symNames_;
  std::vector<YrbSymParmNode> sym_;
  ExpandedApp* appl_ = nullptr;
  int32_t traceBack_ = 0;  // the member's traceback request
};

// The driver run on its own over a model made in place, for the flags that
// only processes and statements would otherwise set.
class ModelDriverFixture : public RunFixture {
 protected:
  Tvl_Appl* appl(uint8_t type, int target) {
    control_.targSys = target;
    setLocaleOptions(control_);
    taskSet.commentLvl = 0;
    gen.initialize();
    auto* a = new Tvl_Appl("APP1");
    a->setGenName("APP1");
    a->appType = type;
    taskSet.appl = a;
    taskSet.doCommonAnalysis();  // the target's usage and copy words
    return a;
  }
  std::vector<std::string> generate(Tvl_Appl* a) {
    Task_GenAppl task("APP1");
    task.appl = a;
    GenSink sink;
    try {
      task.genProgram();
    } catch (const CndSevereError&) {
      ADD_FAILURE() << "the driver stopped: " << messages();
    }
    return sink.lines();
  }
};

// An application spec of one type and nothing else.
inline ApplSpec applOfType(uint8_t type) {
  ApplSpec spec;
  spec.type = type;
  return spec;
}

}  // namespace testkit
