// The fixture of the hierarchical-database writer tests: segment records,
// processes with their segment search arguments and set-scan lists, made in
// place as the analysis would leave them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fileiofixture.h"

namespace datadivtest {

// Builds segment records, processes and set-scan lists in memory and renders what a Task_GenAppl
// writer makes of them. A segment has to exist before a process that names it in a search
// argument, because hquProcess looks the record up by name. setScan works on a process that
// hquProcess returned. The operands of both resolve against the one KEYS record that SetUp makes.
constexpr uint8_t kOptAdd = 1, kOptInquiry = 7, kOptScan = 9, kHquSeg = 5;
constexpr uint8_t kRelEQ = 0, kRelGE = 4, kAnd = 0;

class HquFixture : public FileIo {
 protected:
  void SetUp() override {
    FileIo::SetUp();
    keys_ = record("KEYS", {field("K6", 3, kCha, 6), field("K2", 3, kNum, 2), field("K10", 3, kCha, 10)});
    // Search argument areas hold items of the same names, such as K6, so a MOVE has to say which
    // record its operand comes from.
    for (auto* n = seqFirst<Tvl_RecordItem*>(*keys_->items); n; n = n->nextNode())
      n->element->setQualName(n->element->genName() + " OF KEYS");
  }
  Tvl_Record* segment(const std::string& name) {
    Tvl_Record* r = record(name, {field(name + "-K", 3, kCha, 6), field(name + "-D", 3, kCha, 10)});
    r->recordType = kHquSeg;
    seqAppend<Tvl_Record*>(appl().hquSegmentRecords, r);
    return r;
  }
  // A process with the SSAs of `specs`; operands resolve among the KEYS items.
  Tvl_Process* hquProcess(const std::string& name, uint8_t option, Tvl_Record* object, const std::vector<SsaSpec>& specs) {
    Tvl_Process* p = process(name, option, object);
    p->objectRecord = object;
    if (!specs.empty()) {
      ExpandedFun* fun = buildProcessWithSsas(specs);
      frees_.push_back([fun] { CmnFreeExpandedFun(fun); });
      buildSsaList(p->ssas, fun->ssas.get());
    }
    for (auto* n = seqFirst<Tvl_Ssa*>(p->ssas); n; n = n->nextNode()) {
      Tvl_Ssa& s = *n->element;
      s.segmentRecord = Tvl_Record::find(s.segmentName);
      // An indexOf result of 0 means the code is absent. A D on a lone SSA makes no path, since a
      // path needs a second segment.
      s.pathFlag = s.commandCodes.indexOf('D') != 0 && p->ssas.count > 1;
      s.firstQualOnly = s.commandCodes.indexOf('C') != 0;
      p->isPathCall = p->isPathCall || s.pathFlag;
      for (auto* q = seqFirst<Tvl_SsaQual*>(s.qualifications); q; q = q->nextNode()) q->element->resolve(nullptr, keys_);
    }
    seqAppend<Tvl_Process*>(appl().hquProcesses, p);
    return p;
  }
  void setScan(Tvl_Process* p, const std::vector<std::pair<std::string, std::string>>& levels) {
    // Marks the object's record alone; a test that wants a switch for a parent segment marks that
    // one itself.
    p->objectRecord->usedInSetScan = 1;
    for (size_t i = 0; i < levels.size(); ++i) {
      // Upper levels must match exactly and the last accepts its key or a higher one: levels SEGA
      // and SEGB give EQ, then GE.
      auto* q = new Tvl_SsaQual(ssaBool_NONE, i + 1 == levels.size() ? kRelGE : kRelEQ, AString(levels[i].first),
                                AString(levels[i].second));
      q->resolve(nullptr, keys_);
      seqAppend<Tvl_SsaQual*>(p->setScanSSAs, q);
    }
  }
  Lines run(void (Task_GenAppl::*writer)()) {
    Task_GenAppl task("APP1");
    task.appl = &appl();
    taskSet.uqkADR = "UQKRADR";
    return texts(lines([&] { (task.*writer)(); }));
  }
  Tvl_Record* keys_ = nullptr;
};

}  // namespace datadivtest
