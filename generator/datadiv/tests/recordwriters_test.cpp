// Record items, images, prologs, status code areas and redefining records, as
// the code writer renders them.
#include "datadivfixture.h"

using namespace datadivtest;

namespace {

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
                        data(14, "05  FILLER", "PIC X(6)."), atColumn(12, "02  QYW-INIT-SHORT REDEFINES BASE."),
                        data(14, "05  QYW-INIT-1 ", "PIC A(4)."), data(14, "05  FILLER ", "PIC X(6).")}));
  // A record that redefines a shorter one gets no FILLER of a negative size.
  r2->redefinedRecord = nullptr;
  base->redefinedRecord = r2;
  Lines longer = lines([&] { genRedefiningRecords(*r2); });
  for (const auto& l : longer) EXPECT_EQ(l.find("FILLER"), std::string::npos) << l;
}

// The redefining records come in record-list order (ascending names, not
// the order they were made in) whether the index stands or not, and a record
// made after the index was set up is found all the same.
TEST_F(RecordWriters, RedefiningRecordsThroughTheIndex) {
  Tvl_Record* base = record("BASE", {field("A", 3, kCha, 10)});
  auto redefining = [&](const char* name) {
    RecordSpec spec;
    spec.redefines = "BASE";
    spec.fields = {field((std::string(name) + "-I").c_str(), 3, kCha, 10)};
    record(name, spec)->redefinedRecord = base;
  };
  redefining("ZED");
  redefining("MID");
  redefining("ALPHA");
  const Tvl_Record* other = record("OTHER", {field("D", 3, kCha, 4)});
  taskSet.commentLvl = 0;
  auto heads = [&] {
    std::vector<std::string> names;
    for (const std::string& l : lines([&] { genRedefiningRecords(*base); }))
      if (l.find("REDEFINES") == std::string::npos && l.find("02  ") != std::string::npos) names.push_back(l.substr(l.find("02  ") + 4));
    return names;
  };
  const std::vector<std::string> walked = heads();
  EXPECT_EQ(walked, (std::vector<std::string>{"ALPHA", "MID", "ZED"}));
  const RedefinitionIndex index;
  EXPECT_EQ(heads(), walked);
  EXPECT_TRUE(other->redefiningRecords().empty());
  redefining("BETA");
  EXPECT_EQ(heads(), (std::vector<std::string>{"ALPHA", "BETA", "MID", "ZED"}));
}

Lines header(const std::string& name, const std::string& source, int lengthValue) {
  return {atColumn(8, "01  QYWWS-" + name + "-GP."),
          atColumn(12, "02  QYWWS-ID                PIC X(8)"),
          atColumn(40, "VALUE \"UQKASGWS\"."),
          data(12, "02  QYWWS-" + name + "-LL ", "PIC S9(8) COMP"),
          atColumn(40, "VALUE +" + std::to_string(lengthValue) + "."),
          atColumn(12, "02  FILLER                  PIC X(2) VALUE SPACES."),
          atColumn(12, "02  FILLER                  PIC X(18)"),
          atColumn(40, "VALUE \"" + source + "\".")};
}
const std::string kEnd02 = atColumn(12, "02  FILLER                  PIC X(4)");
const std::string kEndValue = atColumn(40, "VALUE \"*END\".");

TEST_F(RecordWriters, WorkingStorageGroup) {
  Tvl_Record* r = wsRecord("WS1", {field("A", 3, kBin, 4), field("B", 3, kNum, 11, 1, 2), field("C", 3, kCha, 10)});
  r->usedInSetEmpty = 1;
  Lines expected = header("WS1", "WS1", 25 + 28);
  Lines body{atColumn(12, "02  WS1."),
             data(14, "05  A ", "PIC S9(9) COMP."),
             data(14, "05  B ", "PIC S9(9)V9(2)."),
             data(14, "05  C ", "PIC X(10)."),
             atColumn(12, "02  QYW-INIT-WS1 REDEFINES WS1."),
             data(14, "05  QYW-INIT-1 ", "PIC S9(9) COMP."),
             data(14, "05  QYW-INIT-2 ", "PIC 9(9)V9(2)."),
             data(14, "05  QYW-INIT-3 ", "PIC A(10)."),
             kEnd02,
             kEndValue};
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(workingStorage(4), expected);
}

TEST_F(RecordWriters, WorkingStorageSelection) {
  wsRecord("EMPTY", {});
  Tvl_Record* parm = wsRecord("PARM", {field("A", 3, kCha, 2)});
  parm->parameterMark = 1;
  Tvl_Record* unused = wsRecord("UNUSED", {field("A", 3, kCha, 2)});
  unused->isInProgram = 0;
  Tvl_Record* file = wsRecord("FILEREC", {field("A", 3, kCha, 2)});
  file->recordType = 0;
  Lines expected = header("EMPTY", "EMPTY", 28);
  expected.push_back(atColumn(12, "02  EMPTY."));
  expected.push_back(atColumn(12, "03  FILLER                  PIC X(4)"));
  expected.push_back(kEndValue);
  EXPECT_EQ(workingStorage(4), expected);
}

TEST_F(RecordWriters, WorkingStorageHeaderOnKS700) {
  wsRecord("WS1", {field("A", 3, kCha, 6)});
  Lines out = workingStorage(11);
  ASSERT_GE(out.size(), 15u);
  EXPECT_EQ(out[3], data(12, "02  QYWWS-WS1-LL ", "PIC S9(8) COMP-4"));
  EXPECT_EQ(Lines(out.begin() + 5, out.begin() + 15),
            (Lines{atColumn(12, "02  FILLER                  PIC X(16)"), atColumn(40, "VALUE \"WS1\"."),
                   atColumn(12, "02  QYWWS-WS1-FOR-VALUE"), atColumn(40, "PIC 9(9) COMP-4"),
                   atColumn(40, "VALUE 6."), atColumn(12, "02  FILLER REDEFINES"),
                   atColumn(18, "QYWWS-WS1-FOR-VALUE."), atColumn(16, "03  FILLER              PIC 9(4) COMP-4."),
                   atColumn(16, "03  QYWWS-WS1-DATA-LL"), atColumn(40, "PIC 9(4) COMP-4.")}));
}

TEST_F(RecordWriters, WorkingStorageRedefinitions) {
  Tvl_Record* r = wsRecord("BASE", {field("A", 3, kCha, 10)});
  RecordSpec shorter, longer;
  shorter.fields = {field("B", 3, kCha, 4)};
  longer.fields = {field("C", 3, kCha, 12)};
  Tvl_Record* s = record("SHORT", shorter);
  Tvl_Record* l = record("LONG", longer);
  s->redefinedRecord = r;
  l->redefinedRecord = r;
  s->usedInSetEmpty = 1;
  Lines out = workingStorage(4);
  Lines tail(out.begin() + 8, out.end());
  // The record list runs in source-name order: LONG before SHORT.
  EXPECT_EQ(tail, (Lines{atColumn(12, "02  BASE."), data(14, "05  A ", "PIC X(10)."),
                         atColumn(12, "02  LONG REDEFINES BASE."), data(14, "05  C ", "PIC X(12)."),
                         atColumn(12, "02  SHORT REDEFINES BASE."), data(14, "05  B ", "PIC X(4)."),
                         atColumn(14, "05  FILLER                  PIC X(6)."),
                         atColumn(12, "02  QYW-INIT-SHORT REDEFINES BASE."), data(14, "05  QYW-INIT-1 ", "PIC A(4)."),
                         data(14, "05  FILLER ", "PIC X(6)."), kEnd02, kEndValue}));
}

TEST_F(RecordWriters, Level77Group) {
  Tvl_Record* ws = wsRecord("WS", {field("A", 3, kCha, 2), field("X", 77, kCha, 5), field("Y", 77, kBin, 4)});
  ws->isInProgram = 0;  // only its level-77 items are written here
  Lines out = workingStorage(4, ws);
  EXPECT_EQ(out,
            (Lines{atColumn(8, "01  QYW77-ITEMS."), atColumn(12, "05  QYW77-ID                PIC X(8)"),
                   atColumn(40, "VALUE \"UQKASGWS\"."), atColumn(12, "05  QYW77-ITEMS-LL          PIC S9(8) COMP"),
                   atColumn(40, "VALUE +13."), atColumn(12, "05  QYW77-ITEMS-GROUP."), data(14, "10  X", "PIC X(5)."),
                   data(14, "10  Y", "PIC S9(9) COMP.")}));
  // Without level-77 items, or without a working-storage record, no group.
  Tvl_Record* none = wsRecord("NONE", {field("A", 3, kCha, 2)});
  none->isInProgram = 0;
  ws->isInProgram = 0;
  EXPECT_EQ(workingStorage(4, none).size(), 0u);
  EXPECT_EQ(workingStorage(4, nullptr).size(), 0u);
}

// Occurring level-77 items each name an index of their own, so a program can
// name either of them.
TEST_F(RecordWriters, OccurringLevel77ItemsHaveTheirOwnIndexes) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  Tvl_Record* ws = wsRecord("WS", {field("A", 3, kCha, 2, 2), field("X", 77, kCha, 5, 3), field("Y", 77, kCha, 5, 2)});
  ws->isInProgram = 0;
  const Tvl_RecordItem* x = ws->findItem("X");
  const Tvl_RecordItem* y = ws->findItem("Y");
  EXPECT_EQ(ws->findItem("A")->indexNumber(), 1);
  EXPECT_EQ(x->indexNumber(), 2);
  EXPECT_EQ(y->indexNumber(), 3);
  Lines out = workingStorage(4, ws);
  EXPECT_TRUE(has(out, "OCCURS 3 INDEXED QYWIDX2 PIC X(5)."));
  EXPECT_TRUE(has(out, "OCCURS 2 INDEXED QYWIDX3 PIC X(5)."));
  EXPECT_FALSE(has(out, "QYWIDX0"));
  std::string program = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                        atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
  for (auto& l : out) program += l + "\n";
  program += atColumn(8, "PROCEDURE DIVISION.") + "\n";
  for (const char* index : {"QYWIDX2", "QYWIDX3"}) program += atColumn(12, std::string("SET ") + index + " TO 1") + "\n";
  program += atColumn(12, "MOVE X(QYWIDX2) TO Y(QYWIDX3).") + "\n";
  testkit::CobcResult r = testkit::cobcCheck(program, 4, dir_, "P");
  EXPECT_TRUE(r.passed) << r.output << r.source;
}

TEST_F(RecordWriters, SetEmptySections) {
  Tvl_Record* ws = wsRecord("WS", {field("A", 3, kCha, 2)});
  ws->usedInSetEmpty = 1;
  RecordSpec sql;
  sql.org = 6;
  sql.fields = {field("B", 3, kCha, 2)};
  Tvl_Record* row = record("ROW", sql);
  row->usedInSetEmpty = 1;
  Tvl_Record* zero = wsRecord("ZERO", {});
  zero->usedInSetEmpty = 1;
  wsRecord("NOTUSED", {field("C", 3, kCha, 2)});
  taskSet.commentLvl = 0;
  auto section = [](const std::string& name, const std::string& image) {
    return Lines{atColumn(8, "QYWSETEMP-" + name + " SECTION."),
                 data(12, "INITIALIZE " + image + " ", "REPLACING"),
                 data(23, "", "NUMERIC      BY ZERO"),
                 data(23, "", "ALPHABETIC   BY SPACE"),
                 data(23, "", "DBCS         BY SPACE"),
                 data(23, "", "ALPHANUMERIC BY LOW-VALUE"),
                 atColumn(12, "CONTINUE."),
                 atColumn(8, "QYWSETEMP-" + name + "-X."),
                 atColumn(12, "EXIT."),
                 ""};
  };
  Lines expected = section("ROW", "QYWSQL-ROW-I");
  Lines second = section("WS", "QYW-INIT-WS");
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(setEmpty(), expected);
}

// The groups, status areas and set-empty sections compile as written.
TEST_F(RecordWriters, WrittenDataCompiles) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  Tvl_Record* ws = wsRecord("WSREC", {field("WS-BIN", 3, kBin, 4), field("WS-AMOUNT", 3, kNum, 11, 1, 2),
                                      field("WS-TEXT", 3, kCha, 10), field("WS-CODES", 3, kCha, 1, 5),
                                      field("WS-LINES", 3, kCha, 12, 3), field("WS-LINE-CODE", 5, kCha, 2),
                                      field("WS-LINE-TEXT", 5, kCha, 10), field("WS-FLAGS", 3, kHex, 4),
                                      field("WS-FLAG1", 5, kHex, 2), field("WS-FLAG2", 5, kHex, 2),
                                      field("WS-COUNT", 77, kBin, 4)});
  ws->usedInSetEmpty = 1;
  Tvl_Record* red = record("WSRED", {field("RED-HEAD", 3, kCha, 6), field("RED-PART", 3, kCha, 2, 2),
                                     field("RED-P1", 4, kCha, 1), field("RED-P2", 4, kCha, 1)});
  red->redefinedRecord = ws;
  red->usedInSetEmpty = 1;
  Tvl_Record* empty = wsRecord("NIL-REC", {});
  empty->usedInSetEmpty = 1;
  ASSERT_LT(red->recordMaxSize, ws->recordMaxSize);
  taskSet.commentLvl = 3;
  std::string program = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                        atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
  for (auto& l : workingStorage(4, ws)) program += l + "\n";
  program += atColumn(8, "01  QYWSTA-AREAS.") + "\n";
  for (auto& l : lines([&] {
         ws->genStatusCodeArea();
         genStatusCodeGroup("SQLROW", 1);
       }))
    program += l + "\n";
  program += atColumn(8, "PROCEDURE DIVISION.") + "\n";
  for (auto& l : setEmpty()) program += l + "\n";
  ASSERT_NE(program.find("QYW77-ITEMS"), std::string::npos);
  ASSERT_NE(program.find("QYWSETEMP-WSRED SECTION."), std::string::npos);
  testkit::CobcResult r = testkit::cobcCheck(program, 4, dir_, "P");
  EXPECT_TRUE(r.passed) << r.output << r.source;
  EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
}

// ---- extended file control blocks ----

TEST_F(ExtendedBlocks, PlacementAndSizes) {
  struct Case {
    const char* what;
    uint8_t kind, org;
    int target;
    bool linkage;
    size_t ext;  // bytes of the extended part; 0: no block there
    uint16_t keyBytes;
  } cases[] = {
      {"serial kind 10 in working storage", 10, 2, 4, false, 50, 0},
      {"serial kind 10 not in the linkage part", 10, 2, 4, true, 0, 0},
      {"kind 12 only in the linkage part", 12, 1, 4, false, 0, 0},
      {"kind 12 relative", 12, 1, 4, true, 488, 0},
      {"kind 3 on batch target 4", 3, 0, 4, false, 50, 8},
      {"kind 3 on monitor target 3", 3, 0, 3, true, 488, 8},
      {"kind 3 on monitor target 5", 3, 0, 5, true, 488, 8},
      {"kind 3 on monitor target 8", 3, 0, 8, true, 488, 8},
      {"kind 3 not in working storage on 3", 3, 0, 3, false, 0, 8},
      {"output spool on 8", 14, 2, 8, true, 560, 0},
      {"temporary storage", 16, 2, 3, true, 488, 0},
      {"keyed through runtime services", 17, 0, 4, true, 488, 10},
      {"256-byte key", 17, 0, 4, true, 488, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    file("F1", c.kind, c.org, c.keyBytes);
    Lines out = run(c.target, c.linkage);
    if (!c.ext) {
      EXPECT_TRUE(out.empty()) << out.size();
      continue;
    }
    ASSERT_FALSE(out.empty());
    EXPECT_TRUE(has(out, c.linkage ? "01  QYWFILEX-F1-CONTROL SYNC." : "01  QYWFILEX-F1-CONTROL EXTERNAL SYNC."));
    EXPECT_EQ(blockBytes(out, "-COMMON.", "-EXT."), 44u);
    EXPECT_EQ(blockBytes(out, "-EXT.", ""), c.ext);
    // A block without the dynamic part ends with the feedback field.
    if (c.ext == 50) { EXPECT_EQ(out[out.size() - 2], atColumn(16, "10  QYWFILEX-F1-TOLK-FDBK")); }
  }
}

TEST_F(ExtendedBlocks, MonitorFileFields) {
  for (int target : {3, 5, 8}) {
    SCOPED_TRACE(target);
    newRun();
    file("F1", 3, 0, 8);
    Lines out = run(target, true);
    for (const char* piece : {"-QYWLOC-IND", "-ENDBR-SW", "-REQID", "-TOVA-RC1", "-KEY-VALUE-G"})
      EXPECT_TRUE(has(out, piece)) << piece;
    size_t lrecl = indexOf(out, "10  QYWFILEX-F1-LRECL");
    size_t filler = indexOf(out, "10  FILLER              ");
    ASSERT_LT(lrecl, out.size());
    ASSERT_LT(filler, out.size());
    if (target == 5) EXPECT_LT(lrecl, filler);
    else EXPECT_GT(lrecl, filler);
    EXPECT_TRUE(has(out, "PIC X(248)."));
    // The name passes column 40: the clause goes to the next line.
    size_t key = indexOf(out, "-KEY-VALUE ");
    ASSERT_LT(key + 1, out.size());
    EXPECT_EQ(out[key + 1], atColumn(40, "PIC X(8)."));
  }
}

TEST_F(ExtendedBlocks, KindsAndKeys) {
  struct Case {
    const char* what;
    uint8_t kind, org;
    int target;
    bool input;
    uint16_t keyBytes;
    std::vector<const char*> present, absent;
  } cases[] = {
      {"spool output on 8", 14, 2, 8, false, 0, {"-NODEID", "-USERID", "-CLASS", "-TOKEN", "PIC X(72)."}, {}},
      {"spool input on 8", 14, 2, 8, true, 0, {"-SPOOL-IN"}, {"PIC X(72)."}},
      {"temporary storage", 16, 2, 3, false, 0,
       {"-ITEM", "-DELBYTE", "-ACTION", "-NUMITEMS", "-TS-WRITE", "-TOVA-RC", "88  QYWFILEX-F1-TSMAIN-SER"},
       {"-KSDS", "-REL-KEY"}},
      {"relative kind 12", 12, 1, 4, false, 0, {"-REL-KEY", "-RRDS", "PIC X(256)."}, {"-TOVA-RC"}},
      {"sequential kind 12", 12, 2, 4, false, 0, {"-ESDS"}, {"-REL-KEY"}},
      {"sequential monitor file", 3, 2, 3, false, 0, {"-REL-KEY"}, {}},
      {"256-byte key", 17, 0, 4, false, 256, {"-KEY-VALUE-G", "88  QYWFILEX-F1-KSDS"}, {"PIC X(0)"}},
      {"key past the area", 17, 0, 4, false, 300, {"PIC X(300)."}, {"PIC X(0)", "PIC X(-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    Tvl_File* f = file("F1", c.kind, c.org, c.keyBytes);
    f->usage[3] = c.input;
    Lines out = run(c.target, true);
    for (const char* p : c.present) EXPECT_TRUE(has(out, p)) << p;
    for (const char* p : c.absent) EXPECT_FALSE(has(out, p)) << p;
    // Exactly one access-method condition.
    size_t methods = 0;
    for (const char* m : {"-KSDS", "-RRDS", "-ESDS", "-TRUV", "-SPOOL-IN", "-SPOOL-OUT", "-TSMAIN-SER", "-TSMAIN-REL",
                          "-TSAUX-SER", "-TSAUX-REL"})
      methods += has(out, std::string("88  QYWFILEX-F1") + m) ? 1 : 0;
    EXPECT_EQ(methods, 1u);
  }
}

TEST_F(ExtendedBlocks, PrintFileAndUnusedFilesGetNone) {
  file("QYWPRINT", 10, 2);
  file("UNUSED", 10, 2)->usage[8] = 0;
  EXPECT_TRUE(run(4, false).empty());
}

TEST_F(ExtendedBlocks, KeyedFileWithoutKeyEndsTheRun) {
  file("NOKEY", 17, 0);
  EXPECT_THROW(run(4, true), CndSevereError);
  EXPECT_EQ(Condition::returnCode, 12);
  EXPECT_NE(messages().find("Cannot file primary key for file : NOKEY"), std::string::npos) << messages();
}

TEST_F(ExtendedBlocks, BlocksCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  for (int target : {4, 3}) {
    SCOPED_TRACE(target);
    newRun();
    file("SER", 10, 2);
    file("REL", 12, 1);
    file("KEY", 17, 0, 10);
    file("TS", 16, 2);
    file("SPL", 14, 2);
    std::string program = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                          atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
    for (auto& l : run(target, false)) program += l + "\n";
    program += atColumn(8, "LINKAGE SECTION.") + "\n";
    for (auto& l : run(target, true)) program += l + "\n";
    program += atColumn(8, "PROCEDURE DIVISION.") + "\n" + atColumn(12, "CONTINUE.") + "\n";
    testkit::CobcResult r = testkit::cobcCheck(program, 4, dir_, "P");
    EXPECT_TRUE(r.passed) << r.output << r.source;
  }
}

// ---- file control, file section, file information blocks ----

TEST_F(FileSection, SelectEntries) {
  struct Case {
    const char* what;
    uint8_t kind, org;
    int target, cobolType;
    bool update;
    Lines expected;  // after the paragraph header
  } cases[] = {
      {"serial on 4", 10, 2, 4, 1, false,
       {"SELECT QYWFILE-F", "ASSIGN TO S-F", "ORGANIZATION IS SEQUENTIAL", "FILE STATUS IS QYWFILEX-F-RC."}},
      {"serial on 7", 10, 2, 7, 1, false,
       {"SELECT QYWFILE-F", "ASSIGN TO SYS005-S-F", "ORGANIZATION IS SEQUENTIAL", "FILE STATUS IS QYWFILEX-F-RC."}},
      {"serial on KS700", 10, 2, 11, 1, false,
       {"SELECT QYWFILE-F", "ASSIGN TO DATABASE-SYSF", "ORGANIZATION IS SEQUENTIAL", "FILE STATUS IS QYWFILE-F-RC."}},
      {"indexed kind 3 on 4", 3, 0, 4, 1, false,
       {"SELECT OPTIONAL QYWFILE-F", "ASSIGN TO F", "ORGANIZATION IS INDEXED", "ACCESS MODE IS DYNAMIC",
        "RECORD KEY IS QYWBUF-F-KEYG", "ALTERNATE RECORD KEY IS", "QYWBUF-F-ALT1G", "WITH DUPLICATES",
        "FILE STATUS IS QYWFILEX-F-RC", "QYWFILEX-F-TOLK-STATUS."}},
      {"indexed kind 3 on KS700", 3, 0, 11, 1, false,
       {"SELECT QYWFILE-F", "ASSIGN TO DATABASE-SYSF", "ORGANIZATION IS INDEXED", "ACCESS MODE IS DYNAMIC",
        "RECORD KEY IS QYWBUF-F-KEYG", "WITH DUPLICATES", "FILE STATUS IS QYWFILE-F-RC."}},
      {"sequential kind 3 on 4", 3, 2, 4, 1, false,
       {"SELECT OPTIONAL QYWFILE-F", "ASSIGN TO AS-F", "ORGANIZATION IS SEQUENTIAL",
        "FILE STATUS IS QYWFILEX-F-RC", "QYWFILEX-F-TOLK-STATUS."}},
      {"relative kind 3 on 4", 3, 1, 4, 1, false,
       {"SELECT OPTIONAL QYWFILE-F", "ASSIGN TO F", "ORGANIZATION IS RELATIVE", "ACCESS MODE IS DYNAMIC",
        "RELATIVE KEY IS QYWFILEX-F-REL-KEY", "FILE STATUS IS QYWFILEX-F-RC", "QYWFILEX-F-TOLK-STATUS."}},
      {"indexed kind 12, option 2, updated", 12, 0, 4, 2, true,
       {"SELECT OPTIONAL QYWFILE-F", "ASSIGN TO DYNAMIC QYWFILE-F-QYWDEST-FLD", "ORGANIZATION IS INDEXED",
        "ACCESS MODE IS DYNAMIC", "LOCK MODE IS EXCLUSIVE", "RECORD KEY IS QYWBUF-F-KEYG", "ALTERNATE RECORD KEY IS",
        "QYWBUF-F-ALT1G", "WITH DUPLICATES", "FILE STATUS IS QYWFILEX-F-RC", "QYWFILEX-F-TOLK-STATUS."}},
      {"indexed kind 12, option 1, updated", 12, 0, 4, 1, true,
       {"SELECT OPTIONAL QYWFILE-F", "ASSIGN USING QYWFILE-F-QYWDEST-FLD", "ORGANIZATION IS INDEXED",
        "ACCESS MODE IS DYNAMIC", "RECORD KEY IS QYWBUF-F-KEYG", "ALTERNATE RECORD KEY IS", "QYWBUF-F-ALT1G",
        "WITH DUPLICATES", "FILE STATUS IS QYWFILEX-F-RC", "QYWFILEX-F-TOLK-STATUS."}},
      {"relative kind 12, option 1", 12, 1, 4, 1, false,
       {"SELECT OPTIONAL QYWFILE-F", "ASSIGN USING QYWFILE-F-QYWDEST-FLD", "ORGANIZATION IS RELATIVE",
        "ACCESS MODE IS DYNAMIC", "RELATIVE KEY IS QYWFILEX-F-REL-KEY-EXT", "FILE STATUS IS QYWFILEX-F-RC",
        "QYWFILEX-F-TOLK-STATUS."}},
      {"sequential kind 12 on QL5TOVA, option 1", 12, 2, 5, 1, false,
       {"SELECT OPTIONAL QYWFILE-F", "ASSIGN USING QYWFILE-F-QYWDEST-FLD", "ORGANIZATION IS SEQUENTIAL",
        "FILE STATUS IS QYWFILEX-F-RC."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    Tvl_File* f = file("F", c.kind, c.org, c.org == 0 ? 6 : 0);
    if (c.org == 0) addKey(f, 0, 4, 1);
    f->systemName = "SYSF";
    f->text1 = "005";
    f->duplicates = 1;
    f->usage[4] = c.update;
    Lines out = control(c.target, c.cobolType);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], atColumn(10, "FILE-CONTROL."));
    Lines body;
    for (size_t i = 1; i < out.size(); ++i) {
      size_t first = out[i].find_first_not_of(' ');
      body.push_back(out[i].substr(first));
    }
    EXPECT_EQ(body, c.expected);
  }
}

TEST_F(FileSection, SelectionAndCommitmentControl) {
  file("QYWPRINT", 10, 2);
  file("UNUSED", 12, 1)->usage[8] = 0;
  EXPECT_TRUE(control(4).empty());
  EXPECT_TRUE(section(4).empty());
  // The unused dynamic file still gets its information block.
  Task_GenAppl task("APP1");
  Lines fibs = lines([&] { task.genAllFIBs(); });
  ASSERT_FALSE(fibs.empty());
  EXPECT_EQ(fibs[0], atColumn(8, "01  QYWFILEI-UNUSED-CONTROL SYNC."));
  // On KS700 the files under commitment control, the last one with a period.
  newRun();
  file("A", 10, 2)->number1 = 1;
  file("B", 10, 2)->number1 = 1;
  file("C", 10, 2);
  Lines out = control(11);
  Lines tail(out.end() - 4, out.end());
  EXPECT_EQ(tail, (Lines{"", atColumn(10, "I-O-CONTROL."), atColumn(12, "COMMITMENT CONTROL FOR QYWFILE-A,"),
                         atColumn(12, "COMMITMENT CONTROL FOR QYWFILE-B.")}));
}

TEST_F(FileSection, Descriptions) {
  struct Case {
    const char* what;
    int target;
    std::string unit, low, high;
    int32_t label;
    Lines expected;
  } cases[] = {
      {"serial on 4", 4, "", "", "", 0,
       {atColumn(8, "FD  QYWFILE-F EXTERNAL"), atColumn(12, "RECORD CONTAINS 80 CHARACTERS"),
        atColumn(12, "RECORDING MODE F"), atColumn(12, "BLOCK CONTAINS 0 RECORDS"),
        atColumn(12, "DATA RECORD IS QYWBUF-F."), data(8, "01  QYWBUF-F ", "PIC X(80).")}},
      {"records 5 and 5 on 7", 7, "REC", "5", "5", 0,
       {atColumn(8, "FD  QYWFILE-F EXTERNAL"), atColumn(12, "RECORD CONTAINS 80 CHARACTERS"),
        atColumn(12, "RECORDING MODE F"), atColumn(12, "BLOCK CONTAINS 5 RECORDS"),
        atColumn(12, "LABEL RECORDS ARE OMITTED"), atColumn(12, "DATA RECORD IS QYWBUF-F."),
        data(8, "01  QYWBUF-F ", "PIC X(80).")}},
      {"records 5 to 10 on 7", 7, "RECORDS", "5", "10", 1,
       {atColumn(8, "FD  QYWFILE-F EXTERNAL"), atColumn(12, "RECORD CONTAINS 80 CHARACTERS"),
        atColumn(12, "RECORDING MODE F"), atColumn(12, "BLOCK CONTAINS 5 TO 10 RECORDS"),
        atColumn(12, "DATA RECORD IS QYWBUF-F."), data(8, "01  QYWBUF-F ", "PIC X(80).")}},
      {"characters on 7", 7, "CHAR", "800", "1600", 1,
       {atColumn(8, "FD  QYWFILE-F EXTERNAL"), atColumn(12, "RECORD CONTAINS 80 CHARACTERS"),
        atColumn(12, "RECORDING MODE F"), atColumn(12, "BLOCK CONTAINS 800 TO 1600 CHARACTERS"),
        atColumn(12, "DATA RECORD IS QYWBUF-F."), data(8, "01  QYWBUF-F ", "PIC X(80).")}},
      {"no blocking given on 7", 7, "", "", "", 1,
       {atColumn(8, "FD  QYWFILE-F EXTERNAL"), atColumn(12, "RECORD CONTAINS 80 CHARACTERS"),
        atColumn(12, "RECORDING MODE F"), atColumn(12, "BLOCK CONTAINS 0 RECORDS"),
        atColumn(12, "DATA RECORD IS QYWBUF-F."), data(8, "01  QYWBUF-F ", "PIC X(80).")}},
      {"KS700", 11, "", "", "", 0,
       {atColumn(8, "FD  QYWFILE-F"), atColumn(12, "RECORD CONTAINS 80 CHARACTERS"),
        atColumn(12, "BLOCK CONTAINS 0 RECORDS"), atColumn(12, "DATA RECORD IS QYWBUF-F."),
        data(8, "01  QYWBUF-F ", "PIC X(80).")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    Tvl_File* f = file("F", 10, 2);
    f->maxRecordSize = 80;
    f->text2 = AString(c.unit);
    f->text3 = AString(c.low);
    f->text4 = AString(c.high);
    f->number2 = c.label;
    Lines out = section(c.target);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], atColumn(8, "FILE SECTION."));
    EXPECT_EQ(Lines(out.begin() + 1, out.end()), c.expected);
  }
}

TEST_F(FileSection, KeyAreas) {
  Tvl_File* f = file("F", 3, 0, 0);
  f->maxRecordSize = 20;
  addKey(f, 0, 20, 0);  // the primary key fills the record
  addKey(f, 4, 6, 1);
  Lines out = section(4);
  EXPECT_EQ(Lines(out.begin() + 4, out.end()),
            (Lines{atColumn(8, "01  QYWBUF-F."), atColumn(12, "02  QYWBUF-F-AREA."), atColumn(14, "05  QYWBUF-F-KEYG."),
                   data(16, "10  QYWBUF-F-KEY ", "PIC X(20)."), atColumn(12, "02  FILLER REDEFINES QYWBUF-F-AREA."),
                   data(14, "05  FILLER   ", "PIC X(4)."), atColumn(14, "05  QYWBUF-F-ALT1G."),
                   data(16, "10  QYWBUF-F-ALT1 ", "PIC X(6)."), data(14, "05  FILLER  ", "PIC X(10).")}));
}

TEST_F(FileSection, IndexedFileWithoutKeyEndsTheRun) {
  file("NOKEY", 3, 0)->maxRecordSize = 10;
  EXPECT_THROW(section(4), CndSevereError);
  EXPECT_EQ(Condition::returnCode, 12);
  EXPECT_NE(messages().find("Cannot file primary key for file : NOKEY"), std::string::npos) << messages();
}

TEST_F(FileSection, FileTextCompiles) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  Tvl_File* ser = file("SER", 10, 2);
  ser->maxRecordSize = 80;
  Tvl_File* idx = file("IDX", 3, 0);
  idx->maxRecordSize = 30;
  addKey(idx, 0, 6, 0);
  addKey(idx, 6, 10, 1);
  Tvl_File* rel = file("REL", 12, 1);
  rel->maxRecordSize = 44;
  Tvl_File* dyn = file("DYN", 12, 0);
  dyn->maxRecordSize = 40;
  addKey(dyn, 2, 8, 0);
  control_.targSys = 4;
  control_.cobolType = 2;
  Task_GenAppl task("APP1");
  std::string program = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                        atColumn(8, "ENVIRONMENT DIVISION.") + "\n" + atColumn(8, "INPUT-OUTPUT SECTION.") + "\n";
  auto add = [&](void (Task_GenAppl::*w)()) {
    for (auto& l : lines([&] { (task.*w)(); })) program += l + "\n";
  };
  add(&Task_GenAppl::genFileControl);
  program += atColumn(8, "DATA DIVISION.") + "\n";
  add(&Task_GenAppl::genFileSection);
  program += atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
  for (const char* name : {"REL", "DYN"})
    program += atColumn(8, std::string("01  QYWFILE-") + name + "-QYWDEST-FLD PIC X(65).") + "\n";
  add(&Task_GenAppl::genXCBs_ForWorkStor);
  program += atColumn(8, "LINKAGE SECTION.") + "\n";
  add(&Task_GenAppl::genXCBs_ForLinkage);
  add(&Task_GenAppl::genAllFIBs);
  program += atColumn(8, "PROCEDURE DIVISION.") + "\n" + atColumn(12, "CONTINUE.") + "\n";
  testkit::CobcResult r = testkit::cobcCheck(program, 4, dir_, "P");
  EXPECT_TRUE(r.passed) << r.output << r.source;
}

}  // namespace
