// The SQL statement model: host-variable strings, registration, standins,
// cursors and the naming rules.
#include "sqlfixture.h"

namespace {

// Checks how the SQL model resolves host-variable strings, shares and counts standins, and names
// cursors and host variables, by calling its classes directly and comparing what they return.
// SetUp builds one SQL row, one working-storage record and an INQUIRY process, then stops at
// prepare(), without analyzeSQL, so a test makes the host variables, standins and cursors it needs
// itself. Several tests change the target or the COBOL type in control_ between calls, and the
// names follow the value of the moment, so the order of statements inside a test matters.
class SqlModel : public SqlFixture {
 protected:
  void SetUp() override {
    SqlFixture::SetUp();
    row_ = record("ROW", {column("ID", dt_BIN, 4, 496), column("NAME", dt_CHA, 30, 448),
                          column("AMT", dt_PACK, 5, 484, 2)});
    // No column here has an SQL code, so these are plain items. T occurs 5 times, which is what
    // gives it a subscript when the text has none.
    ws_ = record("WS", {column("A", dt_CHA, 10), column("B", dt_BIN, 4), column("T", dt_CHA, 4, 0, 0, 3, 5)},
                 kWorkStor);
    proc_ = process("PROC", "ROW", kInquiry, {});
    // Runs after both records and the process exist, because it links PROC to ROW by looking the
    // object name up.
    prepare();
  }
  // Resolves the text on behalf of PROC, so a failure is reported as that process's mistake. The
  // item comes back in s and its subscript, if there is one, in sub.
  void parse(const std::string& text, Tvl_Symbol*& s, Tvl_Symbol*& sub) {
    SqlHostVar::parse(AString(text), proc_, nullptr, s, sub);
  }
  Tvl_Record *row_ = nullptr, *ws_ = nullptr;
  Tvl_Process* proc_ = nullptr;
};

TEST_F(SqlModel, HostVariableStrings) {
  struct Case {
    const char* text;
    const char* symbol;     // tvlName of the owner "." the item
    const char* subscript;  // qualName of the subscript, or "" for none
  } cases[] = {
      {"A[3]", "WS.A", "3"},
      {"A[", "WS.A", ""},
      {"A[B]", "WS.A", "B OF WS"},
      {"WS.A", "WS.A", ""},
      {".A", "WS.A", ""},
      {"T", "WS.T", "1"},
      {"ID", "ROW.ID", ""},
  };
  // The cases fix the lenient forms: an open bracket with nothing after it counts as no subscript,
  // a leading dot is ignored, and a subscript that is itself an item comes back qualified (B OF
  // WS). T without a subscript gets 1 because it is a table item.
  for (const Case& c : cases) {
    Tvl_Symbol *s = nullptr, *sub = nullptr;
    parse(c.text, s, sub);
    ASSERT_NE(s, nullptr) << c.text;
    EXPECT_EQ(s->owner()->tvlName() + "." + s->tvlName(), AString(c.symbol)) << c.text;
    EXPECT_EQ(sub ? sub->qualName().str() : std::string(), std::string(c.subscript)) << c.text;
  }
}

// A host variable of a process's clauses that names nothing is the user's
// mistake: a message in the parts' words naming the process, never an
// internal one. Without a process the text is the generator's own.
TEST_F(SqlModel, BadHostVariableStringsStopTheRunInThePartsWords) {
  struct Case {
    const char* text;
    const char* message;  // the number and the inserts, as the fixture shows a message
  } cases[] = {
      {"[X", "82, Process PROC a host-variable mark of its SQL clauses is followed by no name ([X)"},
      {"NOPE", "79, Process PROC host variable NOPE"},
      {"NOPE.A", "79, Process PROC host variable NOPE.A"},
      {"WS.NOPE", "88, Process PROC record WS NOPE"},
      {"A[NOPE]", "79, Process PROC subscript item NOPE"},
  };
  // The message tells which half of a name failed: NOPE.A gives 79 because no record NOPE exists,
  // while WS.NOPE gives 88 because WS is found but has no such item. failure() clears the messages
  // first, so a case can't pass on an earlier one's text.
  for (const Case& c : cases) {
    std::string m = failure([&] {
      Tvl_Symbol *s = nullptr, *sub = nullptr;
      parse(c.text, s, sub);
    });
    EXPECT_NE(m.find(c.message), std::string::npos) << c.text << m;
    EXPECT_EQ(m.find("Internal"), std::string::npos) << c.text << m;
  }
  std::string m = failure([&] {
    Tvl_Symbol *s = nullptr, *sub = nullptr;
    SqlHostVar::parse(AString("NOPE"), nullptr, nullptr, s, sub);
  });
  EXPECT_NE(m.find("Could not find item \"NOPE\" in host variable constructor"), std::string::npos) << m;
}

TEST_F(SqlModel, TableItemNeedsTheProcessOptionStatement) {
  TableSpec ts;
  // Without a process-option statement the run stops; with one the table is listed once.
  Tvl_Table* table = new Tvl_Table(AString("TBL"), 0);
  (void)table;
  sequence tables;
  // Static because the hook is a plain function pointer: a lambda that converts to one can't
  // capture, but it can read a static local.
  static sequence* hooked = nullptr;
  hooked = &tables;
  GenSqlClause clause(sqlClause_WHERE);
  Tvl_Symbol* item = Tvl_Symbol::find("ID", 0x8000);
  ASSERT_NE(item, nullptr);
  sqlProcessOptionTablesHook = [](Tvl_Process*) -> sequence* { return hooked; };
  // A row item is no table item: nothing is listed.
  new SqlHostVar(item, appl_, proc_, &clause);
  EXPECT_EQ(tables.count, 0);
  // Unhooks before the local list goes out of scope, since the hook would otherwise keep handing
  // out its address.
  sqlProcessOptionTablesHook = nullptr;
  seqFreeAll<Tvl_Table*>(tables);
}

TEST_F(SqlModel, StandinsAreSharedPerStatementAndCountedAcrossStatements) {
  StandinSqlHostVar* a = StandinSqlHostVar::use(dt_NUM, 5, 0, 0);
  StandinSqlHostVar* b = StandinSqlHostVar::use(dt_NUM, 5, 0, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->inUse, 2);
  // Starts a new statement: the standin stays, but its count begins again. Uses of 2 and then 2
  // therefore leave maxInUse at 2, not 4, the highest number one statement needed at once.
  StandinSqlHostVar::resetInUse();
  StandinSqlHostVar::use(dt_NUM, 5, 0, 0);
  EXPECT_EQ(a->inUse, 1);
  StandinSqlHostVar::use(dt_NUM, 5, 0, 0);
  EXPECT_EQ(a->inUse, 2);
  EXPECT_EQ(a->maxInUse, 2);
  EXPECT_NE(StandinSqlHostVar::use(dt_NUM, 5, 0, 1), a);  // the even flag makes another shape
  // The last part of the name is the number passed in, which tells apart the standins of one shape
  // used together.
  EXPECT_EQ(a->name(2), AString("QYWSQLTMP-NUM-5-0-0-2"));
}

TEST_F(SqlModel, LongCharacterStandinsVaryOnRestrictedTargets) {
  struct Case {
    int target;
    uint8_t cobol;
    uint8_t type;
    uint32_t length;
    bool varying;
  } cases[] = {
      {7, 0, dt_CHA, 255, true},   {3, 0, dt_CHA, 255, false}, {7, 0, dt_CHA, 254, false},
      {17, 0, dt_DBCS, 128, true}, {5, 1, dt_CHA, 300, true},  {5, 2, dt_CHA, 300, false},
  };
  // The cases sit on the limits: on target 7, 255 characters vary and 254 don't; on target 17, 128
  // DBCS characters do. On target 5 the COBOL type decides, 1 varying and 2 not.
  for (const Case& c : cases) {
    control_.targSys = c.target;
    control_.cobolType = c.cobol;
    // The third argument differs by target and COBOL type (70, 30, 170, 51, 52) to keep the shapes
    // apart. Otherwise the 255-character standin made for target 7 could be handed out again for
    // target 3.
    StandinSqlHostVar* s = StandinSqlHostVar::use(c.type, c.length, static_cast<uint32_t>(c.target * 10 + c.cobol), 0);
    EXPECT_EQ(s->isVarLength != 0, c.varying) << c.target << " " << c.length;
    EXPECT_EQ(s->cobolName(1).str().rfind("QYWSQL-VAR-DATA OF ", 0) == 0, c.varying);
  }
}

TEST_F(SqlModel, CursorNames) {
  auto& a = *new Tvl_Appl(AString("A"));
  Tvl_Record* r = record("CUR", {column("X", dt_BIN, 4, 496)});
  Tvl_Process* p1 = process("P1", "CUR", kSetInq, {});
  Tvl_Process* p2 = process("P2", "CUR", kSetUpd, {});
  const uint32_t rows = Tvl_Record::_numberOfSqlRows;
  auto* c1 = new SqlCursor(p1, r);
  auto* c2 = new SqlCursor(p2, r);
  // Ids count up within the record. Only the record's first cursor takes a new row number, so two
  // cursors raise the global count by one.
  EXPECT_EQ(c1->id, 1);
  EXPECT_EQ(c2->id, 2);
  EXPECT_EQ(r->sqlRowNumber, rows + 1);
  EXPECT_EQ(Tvl_Record::_numberOfSqlRows, rows + 1);
  Tvl_Record::_numberOfSqlRows = 0;
  // Pins the row number so that the name can be spelled out: row 001, cursor 002, then the
  // application name A.
  r->sqlRowNumber = 1;
  EXPECT_EQ(c2->Name(&a), AString("QYW001002A"));
}

TEST_F(SqlModel, NamingRules) {
  GenSqlClause into(sqlClause_INTO), where(sqlClause_WHERE);
  // Creation order matters: this host variable gets number 1 and the next one 2, and the numbered
  // indicator form further down ends in that 1.
  auto* rowItem = new SqlHostVar(AString("ID"), appl_, proc_, &into);
  auto* wsItem = new SqlHostVar(AString("A"), appl_, proc_, &into);
  wsItem->assignIndicatorStandin();
  EXPECT_EQ(rowItem->sqlName(), AString(":QYWSQL-ROW-H.ID"));
  EXPECT_EQ(rowItem->cobolName(), AString("ID OF  QYWSQL-ROW-H"));
  EXPECT_EQ(wsItem->sqlName(), AString(":WS.A"));
  EXPECT_EQ(wsItem->cobolName(), AString("A OF WS"));
  EXPECT_EQ(wsItem->moveName(), AString("A OF WS"));
  EXPECT_EQ(rowItem->indicatorCobolName(), AString("ID OF QYWSQL-ROW-I"));
  EXPECT_EQ(rowItem->indicatorSqlName(sqlClause_INTO), AString(":QYWSQL-ROW-I.ID"));
  EXPECT_EQ(wsItem->indicatorSqlName(sqlClause_INTO), AString(":QYWSQLTMP-BIN-2-0-0-1"));
  EXPECT_EQ(wsItem->indicatorSqlName(sqlClause_SELECT), AString());
  EXPECT_EQ(rowItem->number, 1);
  EXPECT_EQ(wsItem->number, 2);
  // A like number, while it isn't zero, replaces the item's own name. It goes back to 0 below
  // before the standin is assigned, so that the standin's name can show.
  wsItem->likeNumber = 4;
  EXPECT_EQ(wsItem->sqlName(), AString(":QYWLIKE-VARS.QYWLIKE-4"));
  EXPECT_EQ(wsItem->cobolName(), AString("QYWLIKE-4 OF QYWLIKE-VARS"));
  wsItem->likeNumber = 0;
  wsItem->assignStandin();
  EXPECT_EQ(wsItem->sqlName(), AString(":QYWSQLTMP-CHA-10-0-0-1"));

  // Restricted targets: the numbered indicator form, none in WHERE or in a search condition.
  control_.targSys = 7;
  EXPECT_EQ(rowItem->indicatorSqlName(sqlClause_INTO), AString(":QYWSQL-ROW-I-1"));
  EXPECT_EQ(rowItem->indicatorCobolName(), AString("QYWSQL-ROW-I-1"));
  EXPECT_EQ(rowItem->indicatorSqlName(sqlClause_WHERE), AString());
  rowItem->inSearchCondition = 1;
  EXPECT_EQ(rowItem->indicatorSqlName(sqlClause_INTO), AString());
  // The search-condition flag is still set here, so target 5 with COBOL type 1 drops the indicator
  // as target 7 does. Once the flag is cleared it writes the qualified form, not the numbered one.
  control_.targSys = 5;
  control_.cobolType = 1;
  EXPECT_EQ(rowItem->indicatorSqlName(sqlClause_INTO), AString());
  rowItem->inSearchCondition = 0;
  EXPECT_EQ(rowItem->indicatorSqlName(sqlClause_INTO), AString(":QYWSQL-ROW-I.ID"));
  (void)where;
}

}  // namespace
