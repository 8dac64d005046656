// Record items, images, prologs, status code areas and redefining records, as
// the code writer renders them.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "analysis.h"
#include "codegen.h"
#include "flatparts.h"
#include "items.h"
#include "recordwriters.h"
#include "records.h"
#include "sink.h"
#include "support.h"

namespace {

using Lines = std::vector<std::string>;
using testkit::atColumn;
using testkit::GenSink;

constexpr uint8_t kBin = 0, kCha = 1, kHex = 3, kNum = 5;

// A data line: `text` from `column` on, the clause in column 40.
std::string data(size_t column, const std::string& text, const std::string& clause) {
  std::string l = atColumn(column, text);
  if (l.size() < 39) l.resize(39, ' ');
  return l + clause;
}

FieldSpec field(const std::string& name, uint8_t level, uint8_t type, uint16_t bytes, uint16_t occurs = 1,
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
    taskSet.commentLvl = 0;
    gen.initialize();
  }
  void TearDown() override {
    RunFixture::TearDown();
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
    SymParm::add("QYWENV", "KROTOVA");
    TemplateMgr::createTemplateMgr();
    gen.initialize();
  }
  template <class F>
  Lines lines(F&& writer) {
    GenSink sink;
    writer();
    return sink.lines();
  }

  std::deque<std::string> names_;
  std::deque<YrbRecordMemberDefinition> members_;
  std::vector<std::function<void()>> frees_;
};

struct ItemsCase {
  const char* what;
  std::vector<FieldSpec> fields;
  int offset;
  Lines items, image;
};

TEST_F(RecordWriters, ItemsAndImage) {
  const ItemsCase cases[] = {
      {"level 77 first", {field("A", 77, kCha, 4), field("B", 3, kCha, 4)}, 0, {}, {}},
      {"stops at level 77",
       {field("A", 3, kCha, 4), field("Z", 77, kCha, 4), field("B", 3, kCha, 4)},
       0,
       {data(14, "05  A ", "PIC X(4).")},
       {data(14, "05  QYW-INIT-1 ", "PIC A(4).")}},
      {"occurs 1 and 2",
       {field("A", 3, kCha, 4, 1), field("B", 3, kBin, 4, 2)},
       0,
       // The formatter moves a line that would pass column 72 to the left.
       {data(14, "05  A ", "PIC X(4)."), data(14, "05  B ", "PIC S9(9) OCCURS 2 INDEXED QYWIDX1.").substr(2)},
       {data(14, "05  QYW-INIT-1 ", "PIC A(4)."), data(14, "05  QYW-INIT-2 ", "PIC S9(9) OCCURS 2.")}},
      {"HEX structure",
       {field("H", 3, kHex, 6), field("H1", 4, kHex, 2), field("H2", 4, kCha, 4)},
       0,
       {atColumn(14, "05  H."), data(15, "06  H1 ", "PIC X(2)."), data(15, "06  H2 ", "PIC X(4).")},
       {atColumn(14, "05  QYW-INIT-1."), data(15, "06  QYW-INIT-2 ", "PIC X(2)."),
        data(15, "06  QYW-INIT-3 ", "PIC A(4).")}},
      {"HEX structure occurring twice",
       {field("H", 3, kHex, 2, 2), field("H1", 4, kHex, 2)},
       0,
       {data(14, "05  H", "OCCURS 2 INDEXED QYWIDX1."), data(15, "06  H1 ", "PIC X(2).")},
       {data(14, "05  QYW-INIT-1 ", "OCCURS 2."), data(15, "06  QYW-INIT-2 ", "PIC X(2).")}},
      {"CHA structure",
       {field("S", 3, kCha, 6), field("S1", 4, kCha, 2), field("S2", 4, kCha, 4)},
       0,
       {data(14, "05  S ", "PIC X(6)."), atColumn(14, "05  QYW-REDEF-1 REDEFINES S."),
        data(15, "06  S1 ", "PIC X(2)."), data(15, "06  S2 ", "PIC X(4).")},
       {atColumn(14, "05  QYW-INIT-1."), data(15, "06  QYW-INIT-2 ", "PIC A(2)."),
        data(15, "06  QYW-INIT-3 ", "PIC A(4).")}},
      {"CHA structure occurring 3 times",
       {field("S", 3, kCha, 6, 3), field("S1", 4, kCha, 2), field("S2", 4, kCha, 4)},
       0,
       {data(14, "05  QYW-GROUP-1", "OCCURS 3 INDEXED QYWIDX1."), data(15, "06  S ", "PIC X(6)."),
        atColumn(15, "06  QYW-REDEF-2 REDEFINES S."), data(16, "07  S1 ", "PIC X(2)."),
        data(16, "07  S2 ", "PIC X(4).")},
       {data(14, "05  QYW-INIT-1 ", "OCCURS 3."), data(16, "07  QYW-INIT-2 ", "PIC A(2)."),
        data(16, "07  QYW-INIT-3 ", "PIC A(4).")}},
      {"level offset 5",
       {field("A", 3, kCha, 4), field("S", 3, kCha, 2), field("S1", 4, kCha, 2)},
       5,
       {data(19, "10  A ", "PIC X(4)."), data(19, "10  S ", "PIC X(2)."),
        atColumn(19, "10  QYW-REDEF-1 REDEFINES S."), data(20, "11  S1 ", "PIC X(2).")},
       {data(19, "10  QYW-INIT-1 ", "PIC A(4)."), atColumn(19, "10  QYW-INIT-2."),
        data(20, "11  QYW-INIT-3 ", "PIC A(2).")}},
      {"three-digit level kept whole", {field("A", 3, kCha, 4)}, 95, {data(109, "100  A ", "")}, {}},
  };
  for (const ItemsCase& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    Tvl_Record* r = record("R", c.fields);
    Lines items = lines([&] { r->genRecordItems(0, c.offset); });
    if (c.offset >= 95) {
      // Far past the program-text area the formatter folds the line; the
      // level stays three digits.
      ASSERT_FALSE(items.empty());
      EXPECT_NE(items[0].find("100  A"), std::string::npos) << items[0];
      continue;
    }
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(lines([&] { r->genEmptyRecordItems(c.offset); }), c.image);
  }
}

TEST_F(RecordWriters, NumbersRunOnAcrossRecordsAndStartAgainWithARun) {
  Tvl_Record* a = record("RA", {field("S", 3, kCha, 2), field("S1", 4, kCha, 2)});
  Tvl_Record* b = record("RB", {field("T", 3, kCha, 2, 2), field("T1", 4, kCha, 2)});
  Lines first = lines([&] {
    a->genRecordItems(0, 0);
    a->genEmptyRecordItems(0);
  });
  EXPECT_EQ(first[1], atColumn(14, "05  QYW-REDEF-1 REDEFINES S."));
  EXPECT_EQ(first[3], atColumn(14, "05  QYW-INIT-1."));
  // The next program of the run, and the same record written a second time,
  // take fresh numbers.
  Lines second = lines([&] {
    b->genRecordItems(0, 0);
    b->genEmptyRecordItems(0);
    a->genEmptyRecordItems(0);
  });
  EXPECT_EQ(second[0], data(14, "05  QYW-GROUP-2", "OCCURS 2 INDEXED QYWIDX1."));
  EXPECT_EQ(second[2], atColumn(15, "06  QYW-REDEF-3 REDEFINES T."));
  EXPECT_EQ(second[4], data(14, "05  QYW-INIT-3 ", "OCCURS 2."));
  EXPECT_EQ(second[6], atColumn(14, "05  QYW-INIT-5."));
  // A new run of the generator starts both counters again.
  newRun();
  EXPECT_EQ(Tvl_Record::emptyItemCount, 0u);
  EXPECT_EQ(Tvl_RecordTableItem::rti_redefNumber, 0u);
}

TEST_F(RecordWriters, StatusCodeArea) {
  struct Row {
    const char* suffix;
    Lines sqlRow, plain;
  };
  const Row rows[] = {
      {"-OK", {"VALUE 00."}, {"VALUE 00."}},
      {"-ERR", {"VALUES ARE", "-99 THRU -01", "01 THRU 99."}, {"VALUES ARE", "-99 THRU -01", "01 THRU 99."}},
      {"-SFT", {"VALUES ARE", "01 THRU 99."}, {"VALUES ARE", "01 THRU 99."}},
      {"-DED", {"VALUE -01."}, {"VALUE 01."}},
      {"-DUP", {"VALUE -05."}, {"VALUE 02 05."}},
      {"-EOF", {"VALUE 03 07."}, {"VALUE 03 07."}},
      {"-NRF", {"VALUE 04 07."}, {"VALUE 04 07."}},
      {"-UNQ", {"VALUE -05."}, {"VALUE 05."}},
      {"-HRD", {"VALUES ARE", "-99 THRU -01."}, {"VALUES ARE", "-99 THRU -01."}},
      {"-FUL", {"VALUE -06."}, {"VALUE -06."}},
      {"-FNA", {"VALUE -07."}, {"VALUE -07."}},
      {"-FMT", {"VALUE -08."}, {"VALUE -08."}},
      {"-FNF", {"VALUE -09."}, {"VALUE -09."}},
      {"-LOK", {"VALUE -10."}, {"VALUE -10."}},
  };
  for (bool sqlRow : {true, false}) {
    SCOPED_TRACE(sqlRow ? "SQL row" : "other");
    Lines expected{data(12, "02  QYWSTA-CUST-RC", "PIC S9(2)"), data(40, "", "VALUE 00.")};
    for (const Row& row : rows) {
      const Lines& values = sqlRow ? row.sqlRow : row.plain;
      expected.push_back(data(14, std::string("88  QYWSTA-CUST") + row.suffix, values[0]));
      for (size_t i = 1; i < values.size(); ++i) expected.push_back(atColumn(40, values[i]));
    }
    EXPECT_EQ(lines([&] { genStatusCodeGroup("CUST", sqlRow); }), expected);
  }
}

TEST_F(RecordWriters, StatusCodeAreaOfARecordFollowsItsType) {
  RecordSpec sql;
  sql.org = 6;
  sql.fields = {field("A", 3, kCha, 2)};
  Lines sqlLines = lines([&] { record("ROW", sql)->genStatusCodeArea(); });
  EXPECT_EQ(sqlLines[0], data(12, "02  QYWSTA-ROW-RC", "PIC S9(2)"));
  EXPECT_EQ(sqlLines[8], data(14, "88  QYWSTA-ROW-DED", "VALUE -01."));
  Lines plain = lines([&] { record("WS", {field("A", 3, kCha, 2)})->genStatusCodeArea(); });
  EXPECT_EQ(plain[8], data(14, "88  QYWSTA-WS-DED", "VALUE 01."));
}

TEST_F(RecordWriters, PrologFollowsTheCommentLevel) {
  RecordSpec s;
  s.org = 0;
  s.key = "K";
  s.prolog = "FIRST LINE";
  s.fields = {field("K", 3, kCha, 4)};
  Tvl_Record* r = record("CUSTOMER", s);
  r->recordType = 0;
  taskSet.commentLvl = 1;
  Lines low = lines([&] { r->genProlog(); });
  ASSERT_EQ(low.size(), 3u);
  EXPECT_NE(low[1].find("Record CUSTOMER"), std::string::npos) << low[1];
  taskSet.commentLvl = 3;
  std::string high;
  for (auto& l : lines([&] { r->genProlog(); })) high += l + "\n";
  for (const char* piece : {"Record CUSTOMER", "Record type INDEXED", "Key item K", "2026-12-17", "FIRST LINE"})
    EXPECT_NE(high.find(piece), std::string::npos) << piece << "\n" << high;
  // Without a key item there is no key line.
  r->keyItemName = AString();
  std::string noKey;
  for (auto& l : lines([&] { r->genProlog(); })) noKey += l + "\n";
  EXPECT_EQ(noKey.find("Key item"), std::string::npos) << noKey;
}

TEST_F(RecordWriters, RedefiningRecords) {
  Tvl_Record* base = record("BASE", {field("A", 3, kCha, 10)});
  RecordSpec same, shorter, other;
  same.redefines = "BASE";
  same.fields = {field("B", 3, kCha, 10)};
  shorter.redefines = "BASE";
  shorter.fields = {field("C", 3, kCha, 4)};
  other.fields = {field("D", 3, kCha, 4)};
  Tvl_Record* r1 = record("SAME", same);
  Tvl_Record* r2 = record("SHORT", shorter);
  record("OTHER", other);
  r1->redefinedRecord = base;
  r2->redefinedRecord = base;
  r2->usedInSetEmpty = 1;
  ASSERT_EQ(base->recordMaxSize, 10u);
  ASSERT_EQ(r2->recordMaxSize, 4u);
  taskSet.commentLvl = 0;
  Lines out = lines([&] { genRedefiningRecords(*base); });
  EXPECT_EQ(out, (Lines{atColumn(12, "02  SAME"), atColumn(16, "REDEFINES BASE."), data(14, "05  B ", "PIC X(10)."),
                        atColumn(12, "02  SHORT"), atColumn(16, "REDEFINES BASE."), data(14, "05  C ", "PIC X(4)."),
                        data(14, "03  FILLER", "PIC X(6)."), atColumn(12, "02  QYW-INIT-SHORT REDEFINES SHORT."),
                        data(14, "05  QYW-INIT-1 ", "PIC A(4)."), data(14, "03  FILLER ", "PIC X(6).")}));
  // A record that redefines a shorter one gets no FILLER of a negative size.
  r2->redefinedRecord = nullptr;
  base->redefinedRecord = r2;
  Lines longer = lines([&] { genRedefiningRecords(*r2); });
  for (const auto& l : longer) EXPECT_EQ(l.find("FILLER"), std::string::npos) << l;
}

}  // namespace
