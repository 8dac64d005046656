// A small map application built in-process for the map I/O writers: maps from
// the kit's flat parts in one group, analysed as the generate task does, edit
// routines as processes, and the writers' lines caught by the string sink.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "analysis.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "fileio.h"
#include "flatparts.h"
#include "funcfixup.h"
#include "parts.h"
#include "records.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "taskset.h"

using Lines = std::vector<std::string>;

class MapIoFixture : public RunFixture {
 protected:
  static constexpr uint8_t kNonSegmented = 0, kSegmented = 1, kSingleSegment = 3;
  static constexpr uint8_t kVariableField = 0x01;

  void SetUp() override {
    RunFixture::SetUp();
    control_.commentLvl = 0;
    taskSet.commentLvl = 0;
    taskSet.uqkSVC = "UQKRSVCS";
    taskSet.uqkADR = "UQKASADR";
    taskSet.strComp = "COMP";
    gen.initialize();
    appl_ = new Tvl_Appl(AString("APP1"));
    appl_->setGenName("APP1");
    taskSet.appl = appl_;
    task_.appl = appl_;
    group_ = new Tvl_MapGroup(AString("GRP1"));
    appl_->mapGroup = group_;
  }
  void TearDown() override {
    RunFixture::TearDown();
    for (ExpandedMap* p : parts_) CmnFreeExpandedMap(p);
    parts_.clear();
  }

  void target(int t) { control_.targSys = t; }

  // A variable field of one row.
  static MapFieldSpec variable(const std::string& name, uint16_t row, uint16_t bytes = 10, uint8_t editKind = 0,
                               const std::string& routine = "", int16_t index = 0) {
    MapFieldSpec f;
    f.row = row;
    f.column = static_cast<uint16_t>(2 + 12 * (index > 1 ? index - 1 : 0));
    f.bytes = bytes;
    f.variable = name;
    f.flags = kVariableField;
    f.index = index;
    f.editKind = editKind;
    f.editRoutine = routine;
    return f;
  }
  // A map of the group, analysed.
  Tvl_Map* addMap(const std::string& name, std::vector<MapFieldSpec> fields, bool print = false) {
    MapSpec spec;
    spec.devices = {print ? uint8_t{20} : uint8_t{0}};
    spec.startRow = 1;
    spec.startColumn = 1;
    MapFieldSpec constant;
    constant.text = "TITLE";
    constant.bytes = 5;
    fields.insert(fields.begin(), constant);
    spec.fields = std::move(fields);
    Tvl_Map* m = analysedMap(name, spec);
    m->isConversed = 1;
    return m;
  }
  // A map of the group built from `spec`, analysed and appended to the group.
  Tvl_Map* analysedMap(const std::string& name, const MapSpec& spec) {
    ExpandedMap* p = buildMap(spec);
    parts_.push_back(p);
    names_.push_back(name);
    members_.push_back(YrbMapMemberDefinition{{p, names_.back().c_str(), "2026-12-17", "04:40"}, "GRP1", 1, {}});
    auto* m = new Tvl_Map(&members_.back());
    m->setGenName(name);
    analyzeMap(m);
    seqAppend<Tvl_Map*>(group_->maps, m);
    return m;
  }
  // An edit routine; with `parameterBytes` it takes one parameter that long.
  Tvl_Process* routine(const std::string& name, uint32_t parameterBytes = 0) {
    auto* p = new Tvl_Process(AString(name));
    p->setGenName(name + "-G");
    if (parameterBytes) {
      p->fixUps = new FuncFixUpProcessor();
      auto* ref = new Tvl_NameRef(AString("PARM1"), 1);
      ref->symbol = new Tvl_SpecialItem(AString(name + "-P1"), dt_CHA, parameterBytes, 0);
      seqAppend<Tvl_NameRef*>(p->fixUps->parmRefs, ref);
    }
    return p;
  }

  // The program texts (columns 8 to 72) a writer puts out, comment lines
  // left out; the run's stop is caught and marked in stopped_.
  Lines texts(const std::function<void()>& write) {
    Lines out;
    for (const std::string& l : written(write))
      if (l.size() < 7 || l[6] != '*') out.push_back(testkit::programText(l.size() > 7 ? l : l + std::string(8, ' ')));
    return out;
  }
  // The physical lines a writer puts out, as the formatter wrote them.
  Lines written(const std::function<void()>& write) {
    testkit::GenSink sink;
    stopped_ = false;
    try {
      write();
    } catch (const CndSevereError&) {
      stopped_ = true;
    }
    return sink.lines();
  }
  Lines converse(Tvl_Map* m, const std::string& label = "QYWCONV-P1-X") {
    return texts([&] { genMapConverseOption(*m, AString(label), *appl_); });
  }

  // A line with its leading blanks removed.
  static std::string trimmed(const std::string& l) {
    const size_t at = l.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : l.substr(at);
  }
  static size_t indexOf(const Lines& l, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < l.size(); ++i)
      if (trimmed(l[i]) == text) return i;
    return std::string::npos;
  }
  static bool has(const Lines& l, const std::string& text) { return indexOf(l, text) != std::string::npos; }
  static long countOf(const Lines& l, const std::string& part) {
    return std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
  }
  static std::string listing(const Lines& lines) {
    std::string out = "\n";
    for (const std::string& l : lines) out += "|" + l + "\n";
    return out;
  }

  Task_GenAppl task_{"APP1"};
  Tvl_Appl* appl_ = nullptr;
  Tvl_MapGroup* group_ = nullptr;
  bool stopped_ = false;
  std::vector<ExpandedMap*> parts_;
  std::deque<std::string> names_;
  std::deque<YrbMapMemberDefinition> members_;
};
