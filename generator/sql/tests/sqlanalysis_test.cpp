// The clause scanner and the SQL analysis of an application.
#include "sqlfixture.h"

namespace {

class SqlAnalysis : public SqlFixture {
 protected:
  void SetUp() override {
    SqlFixture::SetUp();
    row_ = record("ROW", {column("ID", dt_BIN, 4, 496), column("NAME", dt_CHA, 30, 448),
                          column("AMT", dt_PACK, 5, 484, 2)});
    ws_ = record("WS", {column("A", dt_CHA, 10), column("B", dt_NUM, 4), column("T", dt_CHA, 4, 0, 0, 3, 5)},
                 kWorkStor);
    proc_ = process("PROC", "ROW", kInquiry, {});
    prepare();
  }

  // The pieces of a clause: texts as they are, host variables as ":" + name
  // with "#" + LIKE number and "?" when in a search condition.
  Lines pieces(uint8_t code, const std::string& text) {
    SqlSearchStack stack;
    SqlClauseScanner scanner;
    scanner.start(code, AString(text), appl_, proc_, stack);
    std::unique_ptr<GenSqlClause> clause(scanner.parseClause(stack));
    Lines out;
    for (const SqlClausePiece& p : clause->pieces) {
      if (p.kind == SqlClausePiece::Text) {
        out.push_back(p.text.str());
        continue;
      }
      std::string s = ":" + p.hostVar->symbol->tvlName().str();
      if (p.hostVar->likeNumber) s += "#" + std::to_string(p.hostVar->likeNumber);
      if (p.hostVar->inSearchCondition) s += "?";
      out.push_back(s);
    }
    return out;
  }

  Tvl_Record *row_ = nullptr, *ws_ = nullptr;
  Tvl_Process* proc_ = nullptr;
};

TEST_F(SqlAnalysis, Tokens) {
  const std::string lit48 = "'" + std::string(46, 'X') + "'";
  const std::string lit49 = "'" + std::string(47, 'X') + "'";
  struct Case {
    uint8_t code;
    std::string text;
    Lines expected;
  } cases[] = {
      {0, "A, B /* the rest\nC", {"A", ",", "B", "C"}},
      {0, "; a comment line\r\nX", {"X"}},
      {0, "   \r\n\t ", {}},
      {0, "'it''s'", {"'it''s'"}},
      {0, "'say \"hi\"'", {"'say \"\"hi\"\"'"}},
      {0, "\"a\"\"b\"", {"\"a\"\"b\""}},
      {0, "G\"\x82\xa0\"", {"G'\x0e\x82\xa0\x0f'"}},
      {0, "abc.def(x)", {"ABC.DEF", "(", "X", ")"}},
      {0, "x='a b'c", {"X", "=", "'a b'", "C"}},
      {0, "A||B", {"A||B"}},
      {0, "A || B", {"A", "||", "B"}},
      {0, "A <= B", {"A", "<=", "B"}},
      {0, "A ^= B", {"A", "<>", "B"}},
      {0, "A \xaa= B", {"A", "<>", "B"}},
      {0, "A \xaa< B", {"A", ">=", "B"}},
      {0, "A ^> B", {"A", "<=", "B"}},
      {0, "1,5, A,B", {"1,5", ",", "A", ",", "B"}},
      {3, "WHERE ID = :ID", {"WHERE", "ID", "=", ":ID?"}},
      {3, "WHERE NAME LIKE :A ESCAPE :B", {"WHERE", "NAME", "LIKE", ":A#1?", "ESCAPE", ":B?"}},
      {3, "WHERE NAME LIKE :A :B", {"WHERE", "NAME", "LIKE", ":A#2?", ":B#3?"}},
      {0, "A, (SELECT X FROM T WHERE Y = :ID), :B",
       {"A", ",", "(", "SELECT", "X", "FROM", "T", "WHERE", "Y", "=", ":ID?", ")", ",", ":B"}},
      {0, "!NAME, X", {"NAME_COL", ",", "X"}},
      {0, lit48, {lit48}},
      {0, lit49, {lit49}},
      {1, ":ID,:NAME", {":ID", ",", ":NAME"}},
      {1, ":t[2] ", {":T"}},
  };
  for (const Case& c : cases) EXPECT_EQ(pieces(c.code, c.text), c.expected) << c.text;
}

TEST_F(SqlAnalysis, DecimalComma) {
  control_.decimalPoint = ',';
  control_.thousandMark = '.';
  EXPECT_EQ(pieces(0, "1,5 A,B 7,)"), (Lines{"1,5", "A", ",", "B", "7,", ")"}));
}

TEST_F(SqlAnalysis, LongDoubleByteLiteralsBecomeHostVariables) {
  std::string dbcs;
  for (int i = 0; i < 24; ++i) dbcs += "\x82\xa0";
  Lines p = pieces(0, "'" + dbcs + "X'");  // 49 characters with the quotes and shifts
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].substr(0, 1), ":");
  p = pieces(0, "G'" + dbcs + "'");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].substr(0, 1), ":");
  std::string shortDbcs;
  for (int i = 0; i < 10; ++i) shortDbcs += "\x82\xa0";
  EXPECT_EQ(pieces(0, "'" + shortDbcs + "'")[0].substr(0, 1), "'");
}

TEST_F(SqlAnalysis, BadClauseTextStopsTheRunWithoutReadingPastIt) {
  struct Case {
    uint8_t code;
    std::string text;
    const char* message;
  } cases[] = {
      {9, "X", "Invalid clause type received"},
      {17, "X", "Invalid clause type received"},
      {0, "'open", "Hit end of string inside of literal"},
      {0, "'open\nmore'", "Hit end of string inside of literal"},
      {0, "\"x\x82", "Hit end of string inside of DBCS literal"},
      {0, "G'\x82\xa0", "Hit end of string inside of DBCS literal"},
      {0, "G'\x82", "Hit end of string inside of DBCS pair"},
      {0, ":ID\x82", "Hit end of string inside of DBCS pair"},
      {0, "AB\x82", "DBCS character pair missing second character"},
  };
  for (const Case& c : cases) {
    const std::string m = failure([&] { pieces(c.code, c.text); });
    EXPECT_NE(m.find("YRBANSQL"), std::string::npos) << c.text << m;
    EXPECT_NE(m.find(c.message), std::string::npos) << c.text << m;
  }
  // A column name that is no item of the process's row is the user's
  // mistake: message 80 names the process, the row and the name.
  for (const char* name : {"NOPE", "A"}) {
    const std::string m = failure([&] { pieces(0, std::string("!") + name); });
    EXPECT_NE(m.find(std::string("88, Process PROC SQL row ROW ") + name), std::string::npos) << m;
  }
  // "/*" as the text's last characters and an unclosed quote inside a word are no errors.
  EXPECT_EQ(pieces(0, "A /*"), (Lines{"A"}));
  EXPECT_EQ(pieces(0, "A/"), (Lines{"A", "/"}));
  EXPECT_EQ(pieces(0, "X'abc"), (Lines{"X'abc"}));
}

class SqlApplication : public SqlFixture {};

TEST_F(SqlApplication, DynamicExecutionCursorsAndFlags) {
  record("ROW", {column("ID", dt_BIN, 4, 496)});
  record("OTHER", {column("OID", dt_BIN, 4, 496)});
  Tvl_Process* upd = process("PUPD", "ROW", kUpdate, {{3, "WHERE ID = 1"}}, 0x04);
  Tvl_Process* rep = process("PREP", "ROW", kReplace, {{2, "ID = 2"}}, 0, "PUPD");
  // Without clauses of its own a REPLACE still names its update process.
  Tvl_Process* bareRep = process("PREPB", "ROW", kReplace, {}, 0, "PUPD");
  Tvl_Process* del = process("PDEL", "ROW", kDelete, {{3, "WHERE ID = 1"}});
  process("PUPD2", "OTHER", kUpdate, {{3, "WHERE OID = 1"}});  // static: nothing to inherit
  Tvl_Process* delOther = process("PDEL2", "OTHER", kDelete, {{3, "WHERE OID = 1"}});
  Tvl_Process* single = process("PINQ1", "ROW", kInquiry, {{3, "WHERE ID = 1"}}, 0x02);
  Tvl_Process* singleDyn = process("PINQ2", "ROW", kInquiry, {{3, "WHERE ID = 1"}}, 0x02 | 0x04);
  Tvl_Process* multi = process("PINQ3", "ROW", kInquiry, {{3, "WHERE ID = 1"}});
  analyze();
  EXPECT_TRUE(rep->buildDynSql);
  EXPECT_EQ(bareRep->updateProcess, upd);
  EXPECT_TRUE(bareRep->buildDynSql);
  EXPECT_TRUE(del->buildDynSql);
  EXPECT_FALSE(delOther->buildDynSql);
  EXPECT_EQ(single->sqlCursor, nullptr);
  EXPECT_NE(singleDyn->sqlCursor, nullptr);
  EXPECT_NE(multi->sqlCursor, nullptr);
  EXPECT_NE(upd->sqlCursor, nullptr);
  EXPECT_TRUE(appl_->hasSQLProcess);
  EXPECT_TRUE(appl_->hasSQLCursors);
  EXPECT_TRUE(appl_->requiresSQLPREPARE);
  // The process's own clause comes first; the row gives the ones it leaves out.
  ASSERT_EQ(multi->sqlStatement->clauses.size(), 4u);
  EXPECT_EQ(multi->sqlStatement->clauses[0]->type, sqlClause_WHERE);
  for (Enum_SqlClauseType t : {sqlClause_SELECT, sqlClause_INTO, sqlClause_FROM})
    EXPECT_NE(multi->sqlStatement->findClause(t), nullptr) << int(t);
}

// A REPLACE or DELETE changes the row a cursor of its own record stands on;
// when that cursor is no update cursor, its guard ends the run with error
// 0086. Only a row with no cursor at all leaves the guard's names undeclared:
// the analysis names the process and the row.
TEST_F(SqlApplication, AChangeNeedsACursorOfItsOwnRow) {
  struct Case {
    const char* what;
    uint8_t change, opener;
    const char* openerRecord;
    bool stops;
    bool bare = false;  // the opener gives no clauses: its options still hold
  } cases[] = {
      {"delete, update of another row", kDelete, kUpdate, "OTHER", true},
      {"delete, single-row inquiry without clauses", kDelete, kInquiry, "ROW", true, true},
      {"replace, update of another row", kReplace, kUpdate, "OTHER", true},
      {"delete, single-row inquiry of its row", kDelete, kInquiry, "ROW", true},
      {"delete, inquiry cursor of its row", kDelete, kSetInq, "ROW", false},
      {"replace, inquiry cursor of its row", kReplace, kSetInq, "ROW", false},
      {"delete, set-update cursor of its row", kDelete, kSetUpd, "ROW", false},
      {"replace, update of its row", kReplace, kUpdate, "ROW", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    record("ROW", {column("ID", dt_BIN, 4, 496)});
    record("OTHER", {column("OID", dt_BIN, 4, 496)});
    process("POPEN", c.openerRecord, c.opener,
            c.bare ? std::vector<std::pair<uint8_t, std::string>>{} : std::vector<std::pair<uint8_t, std::string>>{{3, "WHERE 1 = 1"}},
            c.opener == kInquiry ? 0x02 : 0);
    process("PCHG", "ROW", c.change, c.change == kReplace ? std::vector<std::pair<uint8_t, std::string>>{{2, "ID = 2"}}
                                                          : std::vector<std::pair<uint8_t, std::string>>{});
    if (!c.stops) {
      EXPECT_NO_THROW(analyze());
      continue;
    }
    const std::string m = failure([&] { analyze(); });
    EXPECT_NE(m.find(std::string(" 91, PCHG ") + (c.change == kDelete ? "DELETE" : "REPLACE") + " ROW"),
              std::string::npos)
        << m;
    EXPECT_EQ(m.find("Internal"), std::string::npos) << m;
  }
}

// A clause the process leaves out is the row's where the row has one to
// give; where it has none the analysis names the process, the clause and
// the row in the parts' words (message 98; its inserts as the fixture shows
// them).
TEST_F(SqlApplication, AClauseTheRowCannotGiveStopsNamingTheProcessAndTheClause) {
  using Clauses = std::vector<std::pair<uint8_t, std::string>>;
  struct Case {
    const char* what;
    uint8_t option;
    Clauses clauses;
    bool keysOnly;  // every column of the row is a key or read-only
    const char* message;  // empty: the row gives the clause
    const char* secondCursor = "";  // the FOR UPDATE OF list of a second update cursor
  } cases[] = {
      {"a SELECT of an expression without INTO", kInquiry, {{0, "COUNT(*)"}}, false,
       "98, PQ INQUIRY INTO ROW its SELECT list names something other than columns"},
      {"an INTO of working storage without SELECT", kSetInq, {{1, ":A"}}, false,
       "98, PQ SETINQ SELECT ROW its INTO list names something other than items"},
      {"a set for update of a row of keys", kSetUpd, {{3, "WHERE ID = 1"}}, true,
       "98, PQ SETUPD FOR UPDATE OF ROW every column of it is a key or read-only column"},
      // Each static cursor's branch sets the columns that cursor lists.
      {"a replace at static cursors that list no column in common", kReplace, {}, false, "", "NAME_COL"},
      {"a replace at cursors that list a column in common", kReplace, {}, false, "", "NAME_COL, ID_COL"},
      {"an ADD of a column the row lacks", kAdd, {{8, "(ID_COL, OTHER)"}}, false,
       "98, PQ ADD VALUES ROW its INSERTCOLNAME list names something other than columns"},
      {"an ADD of the row's columns", kAdd, {{8, "(ID_COL, NAME_COL)"}}, false, ""},
      {"an update of a row of keys that names its columns", kUpdate, {{6, "ID_COL"}}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    FieldSpec id = column("ID", dt_BIN, 4, 496), name = column("NAME", dt_CHA, 8, 452);
    if (c.keysOnly) {
      id.sqlColumnFlags = 0x02;
      name.sqlColumnFlags = 0x01;
    }
    record("ROW", {id, name});
    record("WS", {column("A", dt_CHA, 10)}, kWorkStor);
    process("POPEN", "ROW", kSetUpd, {{6, "ID_COL"}});  // the REPLACE's cursor
    if (*c.secondCursor) process("POPEN2", "ROW", kUpdate, {{6, c.secondCursor}});
    Tvl_Process* p = process("PQ", "ROW", c.option, c.clauses);
    if (!*c.message) {
      EXPECT_NO_THROW(analyze());
      const Enum_SqlClauseType given = c.option == kAdd ? sqlClause_VALUES : c.option == kReplace ? sqlClause_SET
                                                                                                 : sqlClause_INTO;
      ASSERT_NE(p->sqlStatement->findClause(given), nullptr);
      // A REPLACE sets the column its first cursor lists; the other cursor's branch sets its own.
      if (c.option == kReplace) {
        EXPECT_EQ(p->sqlStatement->findClause(given)->pieces.size(), 3u);
      }
      continue;
    }
    const std::string m = failure([&] { analyze(); });
    EXPECT_NE(m.find(c.message), std::string::npos) << m;
    EXPECT_EQ(m.find("Internal"), std::string::npos) << m;
  }
}

TEST_F(SqlApplication, StandinsByTargetAndOperand) {
  struct Case {
    int target;
    const char* text;
    uint8_t code;
    bool standin, indicator;
  } cases[] = {
      {4, ":ID", 1, false, false},       // a row column: its own host variable
      {4, ":A", 1, false, true},         // an INTO operand gets a standin indicator
      {4, ":A", 7, false, false},
      {4, ":T", 7, true, false},         // subscripted by default
      {4, ":G1", 7, true, false},        // a group item
      {4, ":C1", 7, true, false},        // subordinate to a group
      {4, ":P", 3, true, false},         // an even packed item in WHERE
      {4, ":P", 7, false, false},
      {7, ":A", 7, true, false},         // restricted target: everything but row columns
      {7, ":ID", 7, false, false},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    control_.targSys = c.target;
    record("ROW", {column("ID", dt_BIN, 4, 496)});
    record("WS", {column("A", dt_CHA, 10), column("T", dt_CHA, 4, 0, 0, 3, 5), column("G1", dt_CHA, 4),
                  column("C1", dt_CHA, 4, 0, 0, 5), column("P", dt_PACK, 4, 0, 0, 3, 1, true)},
           kWorkStor);
    // An INTO list of other items than the row's needs its SELECT list.
    std::vector<std::pair<uint8_t, std::string>> clauses = {{c.code, c.text}};
    if (c.code == 1) clauses.push_back({0, "ID_COL"});
    Tvl_Process* p = process("PROC", "ROW", kInquiry, clauses);
    analyze();
    // The clause's own host variable is the first; the row's default
    // clauses add theirs after it.
    ASSERT_GE(p->sqlHostVars.count, 1) << c.text;
    const SqlHostVar* h = seqFirst<SqlHostVar*>(p->sqlHostVars)->element;
    ASSERT_EQ(h->clause->type, static_cast<Enum_SqlClauseType>(c.code)) << c.text;
    EXPECT_EQ(h->standin != nullptr, c.standin) << c.target << c.text << int(c.code);
    EXPECT_EQ(h->indicatorStandin != nullptr, c.indicator) << c.target << c.text << int(c.code);
  }
}

TEST_F(SqlApplication, StandinInstancesRestartPerStatement) {
  record("ROW", {column("ID", dt_BIN, 4, 496)});
  record("WS", {column("A", dt_NUM, 5), column("B", dt_NUM, 5)}, kWorkStor);
  control_.targSys = 7;
  Tvl_Process* p1 = process("P1", "ROW", kExecute, {{7, ":A, :B"}});
  Tvl_Process* p2 = process("P2", "ROW", kExecute, {{7, ":B, :A"}});
  analyze();
  auto instances = [](Tvl_Process* p) {
    std::vector<int> out;
    for (auto* n = seqFirst<SqlHostVar*>(p->sqlHostVars); n; n = n->nextNode())
      out.push_back(n->element->standinInstance);
    return out;
  };
  EXPECT_EQ(instances(p1), (std::vector<int>{1, 2}));
  EXPECT_EQ(instances(p2), (std::vector<int>{1, 2}));
  EXPECT_EQ(seqFirst<SqlHostVar*>(p1->sqlHostVars)->element->standin->maxInUse, 2);
}

TEST_F(SqlApplication, TableNamesGivenByHostVariables) {
  record("ROW", {column("ID", dt_BIN, 4, 496)}, kSqlRow, {{"TABLE1", false}, {":TNAME", true}});
  record("WS", {column("TNAME", dt_CHA, 18)}, kWorkStor);
  Tvl_Process* p = process("PADD", "ROW", kAdd, {{14, ":TNAME"}, {7, ":ID"}});
  analyze();
  auto* first = seqFirst<SqlHostVar*>(p->sqlHostVars);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->element->isTableName);
  EXPECT_FALSE(first->nextNode()->element->isTableName);
  EXPECT_TRUE(p->hasHostVarTableName);
  EXPECT_TRUE(p->hasHostVarColName);
  EXPECT_TRUE(appl_->requiresSQLPREPARE);
}

}  // namespace
