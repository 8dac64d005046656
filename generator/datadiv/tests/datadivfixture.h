// The fixtures of the data-division writer tests: records laid out by the
// record analysis, files with keys, and the writers run into the string sink.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "analysis.h"
#include "appl.h"
#include "cobc.h"
#include "codegen.h"
#include "flatparts.h"
#include "items.h"
#include "recordwriters.h"
#include "records.h"
#include "sink.h"
#include "support.h"

namespace datadivtest {

using Lines = std::vector<std::string>;
using testkit::atColumn;
using testkit::GenSink;

// Builds small record and file models in memory, runs one generator step on them and hands back
// the emitted COBOL as a vector of lines to compare. RecordWriters supplies the records and the
// run settings; ExtendedBlocks adds files with keys, and FileSection adds the file-control and
// file-section steps with explicit key offsets. Settings must be in place before a task runs,
// because the helpers pass them through the shared taskSet and control_ rather than as arguments.
// The free functions build expected lines and add up the storage that a block of output describes.
constexpr uint8_t kBin = 0, kCha = 1, kHex = 3, kNum = 5;

// A data line: `text` from `column` on, the clause in column 40.
inline std::string data(size_t column, const std::string& text, const std::string& clause) {
  std::string l = atColumn(column, text);
  // Padding to 39 characters puts the clause in column 40; a longer text is left as it is, and the
  // clause follows it directly.
  if (l.size() < 39) l.resize(39, ' ');
  return l + clause;
}

inline FieldSpec field(const std::string& name, uint8_t level, uint8_t type, uint16_t bytes, uint16_t occurs = 1,
                uint8_t decimals = 0) {
  FieldSpec f;
  f.name = name;
  f.level = level;
  f.def = definition(type, bytes, decimals);
  f.occurs = occurs;
  return f;
}

class RecordWriters : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // Keeps the optional prolog comments, which genProlog writes from level 3 on, out of the
    // expected output.
    taskSet.commentLvl = 0;
    gen.initialize();
  }
  void TearDown() override {
    RunFixture::TearDown();
    // The parts are freed only after the base teardown, since the members that the records were
    // built from still point to them until then.
    for (auto& f : frees_) f();
  }
  // A record of the model, laid out by the record analysis.
  Tvl_Record* record(const std::string& name, const RecordSpec& spec) {
    ExpandedRcd* part = buildRecord(spec);
    EXPECT_NE(part, nullptr);
    frees_.push_back([part] { CmnFreeExpandedRcd(part); });
    names_.push_back(name);
    auto& m = members_.emplace_back();
    m = YrbRecordMemberDefinition{{part, names_.back().c_str(), "2026-12-17", "03:00"}, 1, "H1"};
    auto* r = new Tvl_Record(&m);
    r->setGenName(AString(name));
    analyzeRecordLayout(r, nullptr);
    return r;
  }
  Tvl_Record* record(const std::string& name, std::vector<FieldSpec> fields) {
    RecordSpec s;
    s.fields = std::move(fields);
    return record(name, s);
  }
  // The statics of a fresh generator run, as the entry sets them up.
  void newRun() {
    TemplateMgr::closeAndDelete();
    destroyRunStatics();
    rebuildRunStatics();
    taskSet.control = &control_;
    taskSet.msgFileName = "YRBMSNONE40";
    taskSet.genOut = dir_.c_str();
    taskSet.reservedWordsFileName = reservedWords_.c_str();
    SymParm::add("QYWENV", "KROTOVA");
    TemplateMgr::createTemplateMgr();
    gen.initialize();
  }
  template <class F>
  Lines lines(F&& writer) {
    // The sink has to exist before the writer runs and be read before it goes out of scope.
    GenSink sink;
    writer();
    return sink.lines();
  }

  // The working-storage writers of an application of target `system`.
  Lines workingStorage(int system, Tvl_Record* wsRecord = nullptr) {
    control_.targSys = system;
    taskSet.strComp = system == 11 ? "COMP-4" : "COMP";
    Task_GenAppl task("APP1");
    task.appl = new Tvl_Appl(AString("APP1"));
    task.appl->workStorRecord = wsRecord;
    return lines([&] { task.genWorkingStorage(); });
  }
  Lines setEmpty() {
    Task_GenAppl task("APP1");
    return lines([&] { task.genAllSetEmpty(); });
  }
  Tvl_Record* wsRecord(const std::string& name, std::vector<FieldSpec> fields) {
    Tvl_Record* r = record(name, std::move(fields));
    // Type 3 is the one that recordTypeText names WORKSTOR.
    r->recordType = 3;
    r->isInProgram = 1;
    return r;
  }

  static bool has(const Lines& lines, const std::string& piece) {
    for (const auto& l : lines)
      if (l.find(piece) != std::string::npos) return true;
    return false;
  }
  static size_t indexOf(const Lines& lines, const std::string& piece) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(piece) != std::string::npos) return i;
    // A missing piece gives the line count, so it compares as later than every line found; a test
    // of order alone does not prove presence.
    return lines.size();
  }
  std::deque<std::string> names_;
  std::deque<YrbRecordMemberDefinition> members_;
  std::vector<std::function<void()>> frees_;
};

// The bytes the PIC and pointer clauses of `lines` take, from the line that
// holds `from` up to (without) the line that holds `to` (empty: the end).
inline size_t blockBytes(const Lines& lines, const std::string& from, const std::string& to) {
  size_t total = 0;
  bool in = false;
  for (const auto& l : lines) {
    if (l.find(from) != std::string::npos) in = true;
    if (!to.empty() && l.find(to) != std::string::npos) in = false;
    if (!in) continue;
    if (l.find("USAGE IS POINTER") != std::string::npos) total += 4;
    size_t p = l.find("PIC ");
    if (p == std::string::npos) continue;
    std::string pic = l.substr(p + 4);
    size_t open = pic.find('('), close = pic.find(')');
    // X(8) adds 8 bytes, S9(4) adds 2 and S9(9) adds 4. A picture without parentheses is taken as
    // length 1, whatever its number of symbols.
    size_t n = open == std::string::npos ? 1 : std::stoul(pic.substr(open + 1, close - open - 1));
    if (pic[0] == 'X') total += n;
    else total += n <= 4 ? 2 : 4;  // binary fields
  }
  return total;
}

class ExtendedBlocks : public RecordWriters {
 protected:
  Tvl_File* file(const std::string& name, uint8_t kind, uint8_t org, uint16_t keyBytes = 0, uint8_t keyType = kCha) {
    auto* f = new Tvl_File(AString(name));
    f->setGenName(AString(name));
    f->fileKind = kind;
    f->organisation = org;
    f->usage[8] = 1;
    // Zero key bytes leave the file without a key. Otherwise the key item is the single field of a
    // helper record named after the file, with R added.
    if (keyBytes) {
      Tvl_Record* r = record(name + "R", {field(name + "-K", 3, keyType, keyBytes)});
      auto* key = new FileKey;  // the file owns its keys
      key->keyItem = r->findItem(AString(name + "-K"));
      key->record = r;
      seqAppend<FileKey*>(f->keys, key);
    }
    return f;
  }
  Lines run(int system, bool linkage) {
    control_.targSys = system;
    taskSet.strComp = system == 5 ? "COMP-5" : "COMP";
    Task_GenAppl task("APP1");
    return lines([&] {
      if (linkage) task.genXCBs_ForLinkage();
      else task.genXCBs_ForWorkStor();
    });
  }
};

class FileSection : public ExtendedBlocks {
 protected:
  Lines control(int system, int cobolType = 1) {
    control_.targSys = system;
    control_.cobolType = cobolType;
    Task_GenAppl task("APP1");
    return lines([&] { task.genFileControl(); });
  }
  // The COBOL type is not set here, so a value from an earlier control() call in the same test
  // stays in force.
  Lines section(int system) {
    control_.targSys = system;
    Task_GenAppl task("APP1");
    return lines([&] { task.genFileSection(); });
  }
  void addKey(Tvl_File* f, uint16_t offsetBytes, uint16_t bytes, int32_t number) {
    std::vector<FieldSpec> fields;
    // A leading field pushes the key to its offset: 10 offset bytes, 4 key bytes and number 2 give
    // LEAD2 with 10 bytes, then K2 at offset 10. The number is part of every name, so each key
    // needs its own.
    if (offsetBytes) fields.push_back(field("LEAD" + std::to_string(number), 3, kCha, offsetBytes));
    fields.push_back(field("K" + std::to_string(number), 3, kCha, bytes));
    Tvl_Record* r = record("KR" + std::to_string(number), fields);
    auto* key = new FileKey;
    key->keyItem = r->findItem(AString("K" + std::to_string(number)));
    key->record = r;
    key->number = number;
    seqAppend<FileKey*>(f->keys, key);
  }
};

}  // namespace datadivtest
