// A small SQL application built in-process: records and processes from flat
// parts, laid out and analysed as the generate task does, with the writers'
// lines caught by the string sink.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "analysis.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "flatparts.h"
#include "parts.h"
#include "records.h"
#include "sections.h"
#include "sink.h"
#include "sqlmodel.h"
#include "sqlwriters.h"
#include "support.h"
#include "taskset.h"

using Lines = std::vector<std::string>;

inline FieldSpec column(const std::string& name, uint8_t type, uint16_t bytes, uint16_t code = 0,
                        uint8_t decimals = 0, uint8_t level = 3, uint16_t occurs = 1, bool even = false) {
  FieldSpec f;
  f.name = name;
  f.level = level;
  f.def = definition(type, bytes, decimals, even);
  f.occurs = occurs;
  if (code) {
    f.sqlCode = code;
    f.sqlColumn = name + "_COL";
  }
  return f;
}

// A line with its blanks trimmed and runs of blanks made one.
inline std::string squeezed(const std::string& l) {
  std::string out;
  for (char c : l)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
// True when some line reads `text`, blanks compared as above.
inline bool has(const Lines& lines, const std::string& text) {
  const std::string want = squeezed(text);
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return squeezed(l) == want; });
}

// True when some line holds `part`.
inline bool contains(const Lines& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class SqlFixture : public RunFixture {
 protected:
  static constexpr uint8_t kWorkStor = 3, kSqlRow = 6;
  static constexpr uint8_t kAdd = 1, kDelete = 4, kExecute = 6, kInquiry = 7, kReplace = 8, kSetInq = 11,
                           kSetUpd = 12, kSqlExec = 13, kUpdate = 14;

  void SetUp() override {
    RunFixture::SetUp();
    StandinSqlHostVar::deleteAll();  // the run's list outlives a test's run
    control_.targSys = 4;
    control_.charSqlHostVar = ':';
    control_.decimalPoint = '.';
    control_.thousandMark = ',';
    std::memset(codePage_, 0, sizeof codePage_);
    codePage_[10] = 0x81;  // lead bytes 0x81 to 0x9F
    codePage_[11] = 0x9F;
    codePage_[73] = '^';
    codePage_[74] = 0xAA;  // the not-sign
    control_.nlsSettings = codePage_;
    Task_Control controlTask(&control_);  // builds the operator sets of the code page
    taskSet.strComp = "COMP";
    taskSet.uqkSVC = "UQKRSVCS";
    taskSet.uqkADR = "UQKASADR";
    taskSet.commentLvl = 0;
    appl_ = new Tvl_Appl(AString("APP1"));
    appl_->setGenName("APP1");
    taskSet.appl = appl_;
    task_.appl = appl_;
    gen.initialize();
  }
  void TearDown() override {
    sqlProcessOptionTablesHook = nullptr;
    StandinSqlHostVar::deleteAll();
    RunFixture::TearDown();
    for (auto& f : frees_) f();
    frees_.clear();
  }

  template <class Head>
  Head* keep(Head* part, uint32_t (*freeFn)(Head*)) {
    EXPECT_NE(part, nullptr);
    frees_.push_back([part, freeFn] { freeFn(part); });
    return part;
  }
  Tvl_Record* record(const std::string& name, const std::vector<FieldSpec>& fields, uint8_t org = kSqlRow,
                     std::vector<std::pair<std::string, bool>> tables = {}, const std::string& redefines = "") {
    RecordSpec rs;
    rs.org = org;
    rs.fields = fields;
    // An SQL row names its table; a test that names none gets one.
    if (org == kSqlRow && tables.empty()) tables = {{name + "_TBL", false}};
    rs.sqlTables = std::move(tables);
    rs.redefines = redefines;
    auto* part = keep(buildRecord(rs), &CmnFreeExpandedRcd);
    names_.push_back(name);
    auto& m = recordMembers_.emplace_back();
    m = YrbRecordMemberDefinition{{part, names_.back().c_str(), "", ""}, 1, "H"};
    auto* r = new Tvl_Record(&m);
    r->setGenName(name);
    return r;
  }
  Tvl_Process* process(const std::string& name, const std::string& object, uint8_t option,
                       std::vector<std::pair<uint8_t, std::string>> clauses, uint8_t flags = 0,
                       const std::string& update = "") {
    ProcessSpec ps;
    ps.object = object;
    ps.option = option;
    ps.sqlTexts = std::move(clauses);
    ps.sqlOptions = true;
    ps.sqlFlags = flags;
    ps.updateProcess = update;
    auto* part = keep(buildProcess(ps), &CmnFreeExpandedFun);
    names_.push_back(name);
    auto& m = blockMembers_.emplace_back();
    m = YrbStmtBlockMemberDefinition{{part, names_.back().c_str(), "", ""}, nullptr};
    auto* p = new Tvl_Process(&m);
    p->setGenName(name);
    return p;
  }
  // Lays the records out and links the processes to their objects.
  void prepare() {
    for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
      analyzeRecordLayout(n->element, appl_);
    for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
      if (!n->element->procObjectName.empty())
        n->element->objectRecord = Tvl_Record::find(n->element->procObjectName);
    Tvl_Symbol::assignCobolNames();
  }
  void analyze() {
    prepare();
    task_.analyzeSQL();
  }
  // Runs `f`, which must stop the run, and answers the messages it wrote.
  std::string failure(const std::function<void()>& f) {
    clearMessages();
    EXPECT_THROW(f(), CndSevereError);
    return messages();
  }

  // The lines a writer puts out through the sink.
  Lines sunk(const std::function<void()>& write) {
    testkit::GenSink sink;
    write();
    return sink.lines();
  }
  // The program texts (columns 8 to 72) a writer puts out, comment lines left out.
  Lines programTexts(const std::function<void()>& write) {
    Lines out;
    for (const std::string& l : sunk(write))
      if (l.size() < 7 || l[6] != '*') out.push_back(testkit::programText(l.size() > 7 ? l : l + std::string(8, ' ')));
    return out;
  }
  // The lines, one a line, for failure messages.
  static std::string listing(const Lines& lines) {
    std::string out = "\n";
    for (const std::string& l : lines) out += "|" + l + "\n";
    return out;
  }
  static std::string at(size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }

  unsigned char codePage_[128];
  Task_GenAppl task_{"APP1"};
  Tvl_Appl* appl_ = nullptr;
  std::vector<std::function<void()>> frees_;
  std::deque<std::string> names_;
  std::deque<YrbRecordMemberDefinition> recordMembers_;
  std::deque<YrbStmtBlockMemberDefinition> blockMembers_;
};
