// The fixture of the table writer tests: tables made through the part
// builder and analysed as the Define task leaves them, their writers run into
// the string sink on the batch target.
#pragma once

#include <deque>

#include "analysis.h"
#include "fileiofixture.h"
#include "tablerows.h"

namespace tabletest {

using namespace datadivtest;

constexpr uint8_t kDbcsType = 2, kMixType = 4;

class TableRows : public FileIo {
 protected:
  void SetUp() override {
    FileIo::SetUp();
    // Lead bytes 0x81 to 0x9F.
    codePage_[10] = 0x81;
    codePage_[11] = 0x9F;
    control_.nlsSettings = codePage_;
  }
  unsigned char codePage_[128] = {};
  Tvl_Table* table(const std::vector<FieldSpec>& columns, const std::vector<std::string>& rows, uint8_t type = 1,
                   const std::string& name = "TAB1") {
    TableSpec ts;
    ts.tabType = type;
    ts.columns = columns;
    ts.rows = rows;
    ExpandedTbl* part = buildTable(ts);
    frees_.push_back([part] { CmnFreeExpandedTbl(part); });
    auto& m = tableMembers_.emplace_back();
    tableNames_.push_back(name);
    m = YrbTableMemberDefinition{{part, tableNames_.back().c_str(), "2026-12-17", "03:00"}, 1};
    auto* t = new Tvl_Table(&m);
    t->setGenName(AString(name));
    t->tableType = type;
    analyzeTable(t);
    return t;
  }
  static FieldSpec column(const std::string& name, uint8_t level, uint8_t type, uint16_t bytes, uint8_t decimals = 0) {
    FieldSpec f;
    f.name = name;
    f.level = level;
    f.def = definition(type, bytes, decimals);
    return f;
  }
  // A data line as programText renders it: `text` at `indent`, the clause at
  // the column stop (column 40) or, when the text reaches it, on the next line.
  static std::string item(size_t indent, const std::string& text, const std::string& clause) {
    std::string l = at(indent, text);
    l.resize(32, ' ');
    return l + clause;
  }
  // A filler line of a first-level column's value, its clause in column 40.
  static std::string filler(const std::string& clause) { return item(14, "06  FILLER ", clause); }
  Lines rows(const Tvl_Table& t) { return texts(lines([&] { yrbtbrow(t); })); }
  // The bytes the fillers and the numeric items of a row's lines take.
  static size_t rowBytes(const Lines& out) { return blockBytes(out, "", ""); }
  std::deque<YrbTableMemberDefinition> tableMembers_;
  std::deque<std::string> tableNames_;
};

}  // namespace tabletest
