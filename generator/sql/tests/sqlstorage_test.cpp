// The working storage of SQL row records and of the standin host variables.
#include "sqlfixture.h"
#include "sections.h"

namespace {

using testkit::hasLine;

// Each test builds records with the inherited helpers, calls prepare() or analyze(), then runs a
// generator through defs() or standins() and compares the lines it wrote. The byte helpers add up
// what those lines declare, so views that redefine each other can be compared by size.
class SqlStorage : public SqlFixture {
 protected:
  // Drops lines with an asterisk in column 7. A line of seven characters or fewer gets eight
  // blanks first, so programText() is given a line that reaches past column 7.
  static Lines code(const Lines& lines) {
    Lines out;
    for (const std::string& l : lines)
      if (l.size() < 7 || l[6] != '*') out.push_back(testkit::programText(l.size() > 7 ? l : l + std::string(8, ' ')));
    return out;
  }
  Lines defs() { return code(sunk([&] { task_.genSqlRecordDefs(); })); }
  Lines standins() { return code(sunk([&] { task_.genSqlStandins(); })); }
  // Marks the record as the object of a process. Without the mark defs() writes nothing for it, as
  // NothingForRecordsOutsideTheProgram shows.
  Tvl_Record* used(Tvl_Record* r) {
    r->isProcessObject = 1;
    return r;
  }
  // The bytes a PIC/USAGE text of one line declares (0 for a group line).
  static long bytesOf(const std::string& line) {
    const size_t pic = line.find("PIC ");
    // The floating usages are tested before the picture because their lines carry no PIC and would
    // otherwise count as 0.
    if (line.find("COMP-1") != std::string::npos) return 4;
    if (line.find("COMP-2") != std::string::npos) return 8;
    if (pic == std::string::npos) return 0;
    const std::string p = line.substr(pic + 4);
    const size_t open = p.find('('), close = p.find(')');
    // Reads the first repeat count only, so the picture must be written with parentheses, as in
    // X(30).
    const long n = std::stol(p.substr(open + 1, close - open - 1));
    if (p[0] == 'G') return 2 * n;
    if (p[0] == 'X' || p[0] == 'A') return n;
    // S9(n) with COMP (binary) or COMP-3 (packed)
    if (line.find("COMP-3") != std::string::npos) return n / 2 + 1;
    // COMP-3 has to be ruled out before this test, since its text contains COMP too. S9(9) gives 9
    // / 2 + 1 = 5 bytes packed, but 4 bytes in binary.
    if (line.find("COMP") != std::string::npos) return n <= 4 ? 2 : n <= 9 ? 4 : 8;
    return n;
  }
  // The bytes of the lines from the one that starts with `from` up to the one
  // that starts with `to` (exclusive).
  static long bytesBetween(const Lines& l, const std::string& from, const std::string& to) {
    // The start line counts towards the total. When no line starts with `from` the result is 0,
    // and when `to` never follows the count runs to the last line.
    long total = 0;
    bool in = false;
    for (const std::string& line : l) {
      if (line.rfind(from, 0) == 0) in = true;
      else if (in && line.rfind(to, 0) == 0) break;
      if (in) total += bytesOf(line);
    }
    return total;
  }
};

TEST_F(SqlStorage, GroupHeaderAndEmptyRecord) {
  Tvl_Record* r = used(record("ROW", {column("ID", dt_BIN, 4, 496)}));
  prepare();
  r->recordMaxSize = 20;
  taskSet.qywTrace = 2;
  Lines l = defs();
  EXPECT_EQ(l[0], "01  QYWSTA-ROW-GP GLOBAL.");
  EXPECT_TRUE(hasLine(l, "                                VALUE +48.")) << listing(l);
  EXPECT_TRUE(hasLine(l, "    02  FILLER                  PIC X(18)"));
  EXPECT_TRUE(hasLine(l, "                                VALUE \"UQKASGSR\"."));
  taskSet.qywTrace = 4;
  r->recordMaxSize = 0;
  l = defs();
  EXPECT_EQ(l[0], "01  QYWSTA-ROW-GP.");
  // Guards the index below: size() - 2 is unsigned and would wrap around for a shorter list.
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[l.size() - 2], "    03  FILLER                  PIC X(4)");
  EXPECT_EQ(l.back(), "                                VALUE \"*END\".");
  EXPECT_FALSE(hasLine(l, "    02  QYWSQL-ROW-H REDEFINES ROW."));
}

// Each record is left out for a reason of its own: ROW is not marked as used, WS is marked but is
// working storage, and PARM is a marked SQL row that is passed as a parameter.
TEST_F(SqlStorage, NothingForRecordsOutsideTheProgram) {
  record("ROW", {column("ID", dt_BIN, 4, 496)});
  used(record("WS", {column("A", dt_CHA, 4)}, kWorkStor));
  Tvl_Record* parm = used(record("PARM", {column("ID2", dt_BIN, 4, 496)}));
  prepare();
  parm->parameterMark = 1;
  EXPECT_TRUE(defs().empty());
}

// The pictures follow from the byte lengths. A 10-byte HEX item splits into 2 filler bytes and 8
// data bytes, written X(8) or, as double-byte characters, G(4); a 5-byte one as packed decimal
// holds 5 * 2 - 1 = 9 digits.
TEST_F(SqlStorage, HostVariablesByKindInBothLayouts) {
  struct Case {
    int target;
    FieldSpec field;
    Lines present;
  } cases[] = {
      {4, column("H", dt_HEX, 10, 448),
       {"      10  FILLER                PIC X(2).", "      10  H.", "        49  QYWSQL-VAR-DATA     PIC X(8)."}},
      {4, column("H", dt_HEX, 10, 464), {"        49  QYWSQL-VAR-DATA     PIC G(4) DISPLAY-1."}},
      {4, column("H", dt_HEX, 5, 484), {"      10  H                     PIC S9(9) COMP-3."}},
      {4, column("F", dt_BIN, 4, 480), {"      10  F                     USAGE COMP-1."}},
      {4, column("F", dt_BIN, 8, 481), {"      10  F                     USAGE COMP-2."}},
      {4, column("I", dt_BIN, 4, 496), {"      10  I                     PIC S9(9) COMP."}},
      {7, column("F", dt_BIN, 4, 480), {"    02  F                       COMP-1."}},
      {7, column("I", dt_BIN, 4, 496),
       {"    EXEC SQL BEGIN DECLARE SECTION END-EXEC.", "01  QYWSQL-ROW-H.", "    02  QYWSQL-ROW-I-1          PIC S9(4) COMP.",
        " 01  QYWSQL-ROW-I REDEFINES QYWSQL-ROW-H.", "01  ROW REDEFINES QYWSQL-ROW-H.",
        "    EXEC SQL END DECLARE SECTION END-EXEC.", "    02  QYWSTA-ROW-SEG"}},
      {17, column("V", dt_CHA, 300, 453),
       {"    02  V.", "      49  QYWSQL-VAR-DATA       PIC X(300).", "    02  V                       PIC X(300).",
        "      49  QYWSQL-VAR-DATA       PIC X(300)."}},
  };
  for (const Case& c : cases) {
    // Rebuilds the fixture by hand so that no record or target of the previous case is left over;
    // the framework tears down the last one.
    TearDown();
    SetUp();
    control_.targSys = c.target;
    used(record("ROW", {c.field}));
    prepare();
    const Lines l = defs();
    for (const std::string& s : c.present)
      EXPECT_TRUE(hasLine(l, s)) << c.target << " " << c.field.name << ": " << s << listing(l);
  }
}

// Lengths 4 and 8 map to COMP-1 and COMP-2, so 6 has no COBOL float to go to and generation must
// stop with a message in both layouts.
TEST_F(SqlStorage, FloatOfSixBytesStopsTheRun) {
  for (int target : {4, 7}) {
    TearDown();
    SetUp();
    control_.targSys = target;
    used(record("ROW", {column("F", dt_BIN, 6, 480)}));
    prepare();
    const std::string m = failure([&] { defs(); });
    EXPECT_NE(m.find("YRBSQDEF"), std::string::npos) << m;
    EXPECT_NE(m.find("Invalid byte length specified for LONG FLOAT SQL data type"), std::string::npos) << m;
  }
}

TEST_F(SqlStorage, RedefiningRecordIsPadded) {
  Tvl_Record* r = used(record("ROW", {column("ID", dt_BIN, 4, 496), column("NAME", dt_CHA, 30, 448)}));
  Tvl_Record* e = record("ALT", {column("X", dt_CHA, 8)}, kWorkStor, {}, "ROW");
  prepare();
  e->redefinedRecord = r;
  const Lines l = defs();
  EXPECT_TRUE(hasLine(l, "    02  ALT REDEFINES ROW.")) << listing(l);
  // The filler width is taken from the two record sizes, so the check holds however long the
  // generated row turns out to be.
  EXPECT_TRUE(hasLine(l, "      03  FILLER                PIC X(" + std::to_string(r->recordMaxSize - e->recordMaxSize) + ").")) << listing(l);
}

// The record area, the host variable view and the indicator view overlay the same storage. If
// their sizes differed, ID, which follows the long item, would sit at different offsets.
TEST_F(SqlStorage, PromotedHexItemLinesUpInAllThreeViews) {
  control_.targSys = 5;
  control_.cobolType = 1;
  used(record("ROW", {column("H", dt_HEX, 300, 453), column("ID", dt_BIN, 4, 496)}));
  prepare();
  const Lines l = defs();
  const long area = bytesBetween(l, "    02  ROW.", "    02  QYWSQL-ROW-H-R");
  const long hostView = bytesBetween(l, "      03  QYWSQL-ROW-H.", "    EXEC SQL END");
  const long indicatorView = bytesBetween(l, "      03  QYWSQL-ROW-I.", "    EXEC SQL END");
  // Keeps the equalities below from passing as 0 == 0 when a start line is not found.
  EXPECT_GT(area, 300);
  EXPECT_EQ(area, hostView) << listing(l);
  EXPECT_EQ(area, indicatorView);
}

TEST_F(SqlStorage, Standins) {
  EXPECT_TRUE(standins().empty());
  taskSet.strComp = "COMP";
  StandinSqlHostVar::use(dt_BIN, 4, 2, 0);
  // Five packed bytes hold 9 digits, but with a last argument of 1 the picture expected below has
  // 8, S9(6)V9(2). The ten-byte item on the next line could hold 19 and is expected as S9(18).
  StandinSqlHostVar::use(dt_PACK, 5, 2, 1);
  StandinSqlHostVar::use(dt_PACK, 10, 0, 0);
  // Calls with equal arguments share one object, so the pointer from the first call sees maxInUse
  // rise to 3, and the storage then needs names ending in -1 to -3.
  StandinSqlHostVar* three = StandinSqlHostVar::use(dt_NUM, 3, 0, 0);
  StandinSqlHostVar::use(dt_NUM, 3, 0, 0);
  StandinSqlHostVar::use(dt_NUM, 3, 0, 0);
  EXPECT_EQ(three->maxInUse, 3);
  Lines l = standins();
  for (const char* s : {"01  QYWSQLTMP-VARIABLES.", "                                VALUE \"UQKASGST\".",
                        "    05  QYWSQLTMP-BIN-4-2-0-1", "                                PIC S9(7)V9(2)",
                        "                                USAGE COMP.", "                                PIC S9(6)V9(2)",
                        "                                USAGE COMP-3.", "                                PIC S9(18)",
                        "    05  QYWSQLTMP-NUM-3-0-0-1", "    05  QYWSQLTMP-NUM-3-0-0-3"})
    EXPECT_TRUE(hasLine(l, s)) << s << listing(l);
  EXPECT_FALSE(hasLine(l, "EXEC SQL BEGIN DECLARE SECTION END-EXEC."));
  control_.targSys = 7;
  l = standins();
  EXPECT_TRUE(hasLine(l, "    EXEC SQL BEGIN DECLARE SECTION END-EXEC."));
}

// Each LIKE operand gets a varying-length variable with its own length word: A as X(10), and G, 20
// bytes of double-byte data, as G(10).
TEST_F(SqlStorage, LikeVariablesAndStandinsInTwoDeclareSections) {
  control_.targSys = 7;
  used(record("ROW", {column("NAME", dt_CHA, 30, 448)}));
  record("WS", {column("A", dt_CHA, 10), column("G", dt_DBCS, 20)}, kWorkStor);
  process("PL", "ROW", kInquiry, {{3, "WHERE NAME LIKE :A OR NAME LIKE :G AND NAME = :A"}});
  analyze();
  const Lines l = standins();
  // Adds one for each exact match, because hasLine() could not tell one declare section from two.
  size_t begins = 0;
  for (const std::string& s : l) begins += s == "    EXEC SQL BEGIN DECLARE SECTION END-EXEC.";
  EXPECT_EQ(begins, 2u) << listing(l);
  for (const char* s : {"01  QYWLIKE-VARS.", "    05  QYWLIKE-1.", "      49  QYWSQL-VAR-LENGTH     PIC S9(4) COMP.",
                        "                                PIC X(10).", "    05  QYWLIKE-2.",
                        "                                PIC G(10)", "                                USAGE DISPLAY-1.",
                        "01  QYWSQLTMP-VARIABLES."})
    EXPECT_TRUE(hasLine(l, s)) << s << listing(l);
}

}  // namespace

namespace {

TEST_F(SqlStorage, CommentBlockOfTheRecord) {
  taskSet.commentLvl = 3;
  used(record("ROW", {column("ID", dt_BIN, 4, 496)}, kSqlRow, {{"ACCOUNTS", false}, {"TNAME", true}}));
  prepare();
  // Empties the message list so that the check after generation sees only what genSqlRecordDefs()
  // reports.
  clearMessages();
  std::string all;
  // Takes the raw lines instead of calling defs(), whose code() step would remove the very comment
  // lines under test.
  for (const std::string& l : sunk([&] { task_.genSqlRecordDefs(); })) all += l + "\n";
  EXPECT_EQ(messages(), "");
  for (const char* s : {"SQL row record ROW", "Table ACCOUNTS", "Table named by host variable :TNAME", "ID_COL"})
    EXPECT_NE(all.find(s), std::string::npos) << s << all;
}

}  // namespace
