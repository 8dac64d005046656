// The SQL control blocks (connect variables, prepare switches, statement
// templates), the cursor declarations, the cursor blocks, the close sections,
// the prepare reset, the bind section and the rebind loop.
#include "sqlfixture.h"

namespace {

// The characters a picture declares: X(n) and 9(n) count n, every other
// character of the picture one.
long pictureSize(const std::string& picture) {
  // Traced on -9(7).9(2): the sign counts 1, the 9 counts 1 and (7) adds 6, the point counts 1,
  // the next 9 counts 1 and (2) adds 1, which makes 11. The repeat count is reduced by one because
  // the character before the parenthesis has already been counted.
  long n = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] == '(') {
      const size_t close = picture.find(')', i);
      n += std::stol(picture.substr(i + 1, close - i - 1)) - 1;
      i = close;
    } else {
      ++n;
    }
  }
  return n;
}

// What is read back from one generated template record; the tests compare the two numbers, which
// have to agree.
struct Template {
  std::string name;
  // Minus one means no length field has been met yet, so a template without one cannot equal a
  // real sum of sizes.
  long lengthWord = -1;  // the value of the X"hhhh" length field
  long fieldSizes = 0;   // the sum of the fields after it
};

// Every template of the texts: its length word and the sizes of its fields
// (redefinitions left out), read the way a compiler lays the record out.
std::vector<Template> templates(const Lines& texts, bool swapped) {
  std::vector<Template> out;
  // Collects one data item across its text lines, because PIC and VALUE may stand on lines below
  // the level number.
  std::string item;
  bool redefined = false;  // the items under a 05 that redefines another are that one's storage
  // Books the collected item into the newest template. It runs when the next item starts, so it
  // must also cope with nothing collected or no template opened yet.
  auto close = [&] {
    if (out.empty() || item.empty()) return;
    Template& t = out.back();
    // Decided anew at each 05, so the flag covers just the 10 items that follow a redefining 05
    // and ends at the next 05.
    if (item.rfind("05  ", 0) == 0) redefined = item.find("REDEFINES") != std::string::npos;
    if (item.find("REDEFINES") == std::string::npos && !(redefined && item.rfind("10 ", 0) == 0)) {
      const size_t pic = item.find("PIC ");
      if (pic != std::string::npos) {
        std::string p = item.substr(pic + 4);
        // Every collected item ends in a blank, so the picture is cut at its first blank and not
        // at a point. That keeps the decimal point inside -9(7).9(2) while the loop below drops
        // the full stop that ends the item.
        p = p.substr(0, p.find_first_of(" .", p[0] == '-' ? 1 : 0) == std::string::npos ? p.size()
                                                                                          : p.find(' '));
        while (!p.empty() && p.back() == '.') p.pop_back();
        const size_t hex = item.find("X\"");
        // The first hex value of a template is its length word and is left out of the sum; a later
        // hex value counts as an ordinary field.
        if (t.lengthWord < 0 && hex != std::string::npos) {
          std::string h = item.substr(hex + 2, 4);
          // Turns a low-byte-first word round before reading it: 2C01 becomes 012C, which is 300.
          if (swapped) h = h.substr(2) + h.substr(0, 2);
          t.lengthWord = std::stol(h, nullptr, 16);
        } else {
          t.fieldSizes += pictureSize(p);
        }
      }
    }
    // Emptying the buffer makes a second close harmless, for example when an EXEC SQL line follows
    // an 01 line directly.
    item.clear();
  };
  bool inside = false;
  for (const std::string& raw : texts) {
    std::string l = raw;
    l.erase(0, l.find_first_not_of(' '));
    if (l.rfind("01  ", 0) == 0) {
      // The pending item belongs to the previous record, so it is booked before a new template can
      // be appended to out.
      close();
      // Accepts just the base records whose names end in -R. An 01 that redefines one describes
      // the same storage and would count its fields twice; the declare-section view has no -R and
      // is passed over too.
      const bool isTemplate = l.rfind("01  QYWTPL-", 0) == 0 && l.find("-R.") != std::string::npos &&
                              l.find("REDEFINES") == std::string::npos;
      inside = isTemplate;
      if (isTemplate) out.push_back({l.substr(4), -1, 0});
      continue;
    }
    if (!inside) continue;
    // A new level number or an EXEC SQL line ends the item before it; any other line is a
    // continuation.
    if (l.rfind("05  ", 0) == 0 || l.rfind("10 ", 0) == 0 || l.rfind("EXEC SQL", 0) == 0) close();
    if (l.rfind("EXEC SQL", 0) == 0) {
      inside = false;
      continue;
    }
    // The added blank separates joined lines and gives the picture cut in close its end mark.
    item += l + " ";
  }
  // No further line follows the last item, so it has to be booked here or its size would be lost.
  close();
  return out;
}

// Provides an SQL row record and a working storage record, plus wrappers that return the text of
// one generator step. Tests add processes, run analyze() and then call a wrapper, since cursors
// and prepare needs are read after the analysis.
class SqlControl : public SqlFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because the records below are built with the fixture's helpers.
    SqlFixture::SetUp();
    row_ = record("ROW", {column("ID", dt_BIN, 4, 496), column("NAME", dt_CHA, 30, 452),
                          column("AMT", dt_PACK, 5, 484, 2), column("CODE", dt_CHA, 2, 453)},
                  kSqlRow, {{"ACCOUNTS", false}});
    // Covers the kinds of host variable the templates tell apart: packed with decimals, binary
    // without and with decimals, and character. TNAME supplies a table name at run time.
    ws_ = record("WS", {column("P52", dt_PACK, 5, 0, 2), column("B4", dt_BIN, 4), column("B42", dt_BIN, 4, 0, 2),
                        column("TXT", dt_CHA, 6), column("TNAME", dt_CHA, 18)},
                 kWorkStor);
  }
  Lines blocks() { return programTexts([&] { task_.genSqlControlBlocks(); }); }
  Lines cursors() { return programTexts([&] { task_.genSqlCursors(); }); }
  Lines cursorBlocks() { return programTexts([&] { task_.genSqlCursorBlocks(); }); }
  Lines closeSections() { return programTexts([&] { task_.genSqlCloseCursors(); }); }
  // A SETINQ cursor over the row record.
  Tvl_Process* setInq(const std::string& name, uint8_t flags = 0, uint8_t option = kSetInq) {
    return process(name, "ROW", option,
                   {{0, "ID, NAME"}, {10, "ACCOUNTS"}, {3, "WHERE ID > :ID"}, {4, "ORDER BY ID"}, {6, "NAME"},
                    {1, ":ID, :NAME"}},
                   flags);
  }
  void useTableName() {
    // The existing list is freed first, so the host variable TNAME becomes the row's one table and
    // no fixed name remains beside it.
    seqFreeAll<SqlTableName>(row_->sqlTables);
    seqAppend<SqlTableName>(row_->sqlTables, SqlTableName{1, "TNAME", {}});
  }

  Tvl_Record *row_ = nullptr, *ws_ = nullptr;
};

constexpr uint8_t kDyn = 0x04, kHold = 0x08, kSingle = 0x02;

TEST_F(SqlControl, NothingWithoutConnectPrepareOrPreparedProcess) {
  setInq("PSI");
  process("PADD", "ROW", kAdd, {{14, "ACCOUNTS"}, {7, ":ID"}});
  analyze();
  // Stops here if the analysis found a need for PREPARE, since empty blocks would then be the
  // wrong expectation.
  ASSERT_FALSE(appl_->requiresSQLPREPARE);
  EXPECT_TRUE(blocks().empty()) << listing(blocks());
}

TEST_F(SqlControl, PrepareSwitchesAndWhichProcessesGetATemplate) {
  Tvl_Process* psi = setInq("PSI", kDyn);
  process("PWS", "WS", kSqlExec, {{5, "DELETE FROM T"}}, kDyn);       // SQLEXEC: template
  process("PADD", "ROW", kAdd, {{14, "ACCOUNTS"}, {7, ":ID"}}, kDyn);  // ADD, dynamic only: none
  setInq("PSU", 0, kSetUpd);                                             // static: the DELETE's cursor
  process("PDEL", "ROW", kDelete, {{12, "ACCOUNTS"}}, kDyn);
  analyze();
  const Lines l = blocks();
  // The switch follows the dynamic flag, not the template: PADD is in this list although it gets
  // no template below.
  for (const char* name : {"PSI", "PWS", "PADD", "PDEL"})
    EXPECT_TRUE(contains(l, std::string("05  QYWPRP-") + name + "-SW")) << name << listing(l);
  EXPECT_TRUE(has(l, "01  QYWPRP-PREP-NEED-SWITCHES."));
  EXPECT_TRUE(has(l, "01  QYWTPL-PSI-R.")) << listing(l);
  EXPECT_TRUE(has(l, "01  QYWTPL-PWS-R."));
  EXPECT_TRUE(has(l, "01  QYWTPL-PDEL-R."));
  EXPECT_FALSE(has(l, "01  QYWTPL-PADD-R."));
  // The cursor template lays out SELECT, FROM, WHERE and ORDER BY.
  EXPECT_TRUE(has(l, "        VALUE \"SELECT \"."));
  EXPECT_TRUE(has(l, "        VALUE \"FROM \"."));
  // PSI is a plain inquiry cursor, so its template stops at ORDER BY even though its process
  // carries an update column list.
  EXPECT_FALSE(has(l, "        VALUE \"FOR UPDATE OF \"."));
  EXPECT_TRUE(has(l, "01  QYWTPL-PSI REDEFINES QYWTPL-PSI-R."));
  EXPECT_GT(sqlTemplateLength(*psi, *appl_), 0u);
}

TEST_F(SqlControl, PreparedProcessOutsideSqlRowGetsOnlyItsSwitch) {
  // The record is working storage, not an SQL row. An SQLEXEC on the same record does get a
  // template, so it is the pairing of option and record that decides.
  process("PINQ", "WS", kInquiry, {{0, "A"}, {10, "T"}}, kDyn);
  analyze();
  const Lines l = blocks();
  EXPECT_TRUE(contains(l, "QYWPRP-PINQ-SW"));
  EXPECT_FALSE(has(l, "01  QYWTPL-PINQ-R."));
}

TEST_F(SqlControl, LengthWordByteOrder) {
  Tvl_Process* p = process("PX", "WS", kSqlExec, {{5, "DELETE FROM T"}}, kDyn);
  analyze();
  // 300 is hex 012C; target 5 wants the low byte first, which gives 2C01, while the other two keep
  // the high byte first.
  for (auto [target, hex] : {std::pair<uint8_t, const char*>{5, "2C01"}, {4, "012C"}, {7, "012C"}}) {
    control_.targSys = target;
    const Lines l = programTexts([&] { genSqlTemplateHeader(*p, 300); });
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[1].find(std::string("PIC X(2) VALUE X\"") + hex + "\"."), std::string::npos) << int(target) << l[1];
  }
  // 40000 would still fit four hex digits, as 9C40, but lies above 32767, the largest signed
  // halfword. The generator has to stop and not write the word.
  EXPECT_NE(failure([&] { genSqlTemplateHeader(*p, 40000); }).find("YRBSQCLS"), std::string::npos);
}

TEST_F(SqlControl, ValueFieldsOfNumericHostVariables) {
  // Each length is one more than the characters of its picture. P52 has five packed bytes, so nine
  // digits, of which two are decimals: the picture takes 1 + 7 + 1 + 2 = 11 positions and the
  // length is 12.
  struct Case {
    const char* var;
    const char* picture;
    unsigned long length;
  } cases[] = {{"P52", "-9(7).9(2)", 12}, {"B4", "-9(9)", 11}, {"B42", "-9(9).9(2)", 14}};
  for (const Case& c : cases) {
    // Each case adds its own process name, so the value field can be looked up although earlier
    // cases are still generated with it.
    Tvl_Process* p = process(std::string("PV") + c.var, "WS", kSqlExec, {{5, std::string(":") + c.var}}, kDyn);
    analyze();
    EXPECT_EQ(sqlTemplateClauseLength(*p, sqlClause_SQLEXEC), c.length) << c.var;
    const Lines l = blocks();
    EXPECT_TRUE(has(l, std::string("    05  QYWTPL-PV") + c.var + "-V1")) << listing(l);
    EXPECT_TRUE(has(l, std::string("        PIC ") + c.picture)) << c.var << listing(l);
  }
}

TEST_F(SqlControl, TextPieceLengths) {
  // A piece is counted with one trailing blank: ABC gives 3 + 1. Quotes belong to the text, so the
  // quoted form gives 5 + 1, and an empty piece still gives 1.
  EXPECT_EQ(sqlTemplateTextLength("ABC"), 4u);
  EXPECT_EQ(sqlTemplateTextLength("\"ABC\""), 6u);
  EXPECT_EQ(sqlTemplateTextLength("\"A\"\"B\""), 6u);  // a doubled quote is one character
  EXPECT_EQ(sqlTemplateTextLength("\x81\x40"), 3u);    // one double-byte character
  EXPECT_EQ(sqlTemplateTextLength(""), 1u);
  Tvl_Process* p = process("PT", "WS", kSqlExec, {{5, "SET X = \"ABC\""}}, kDyn);
  analyze();
  const Lines l = blocks();
  // The quotes of the SQL literal are doubled inside the COBOL literal but hold one position each,
  // so the field is X(6): five characters and the blank. The X(4) field is the word SET with its
  // blank.
  EXPECT_TRUE(has(l, "        VALUE \"\"\"ABC\"\" \".")) << listing(l);
  EXPECT_TRUE(has(l, "    05  FILLER          PIC X(6)")) << listing(l);
  EXPECT_TRUE(has(l, "    05  FILLER          PIC X(4)"));
  (void)p;
}

TEST_F(SqlControl, KeywordsAndTheUndefinedClauseType) {
  EXPECT_STREQ(sqlClauseKeyword(0), "SELECT ");
  EXPECT_STREQ(sqlClauseKeyword(6), "FOR UPDATE OF ");
  EXPECT_STREQ(sqlClauseKeyword(13), "INSERT INTO ");
  // These codes are valid but have no keyword, so callers must be ready for a null pointer. Code
  // 16 is outside the range and ends the run instead.
  for (unsigned t : {3u, 4u, 5u, 8u, 12u, 14u, 15u}) EXPECT_EQ(sqlClauseKeyword(t), nullptr) << t;
  const std::string m = failure([] { sqlClauseKeyword(16); });
  EXPECT_NE(m.find("Undefined clause type encountered"), std::string::npos) << m;
  EXPECT_NE(m.find("YRBSQCLS"), std::string::npos) << m;
}

TEST_F(SqlControl, DecimalCommaIsNormalisedOnDeclareSectionTargets) {
  control_.targSys = 7;
  control_.decimalPoint = ',';
  control_.thousandMark = '.';
  Tvl_Process* p = process("PN", "WS", kSqlExec, {{5, "SET X = 1.234,5"}}, kDyn);
  analyze();
  const Lines l = blocks();
  // The thousands point is dropped and the comma becomes a point, so 1.234,5 shrinks to 1234.5.
  // With its blank that is seven characters; sizing the field from the source text would give
  // eight.
  EXPECT_TRUE(has(l, "        VALUE \"1234.5 \".")) << listing(l);
  EXPECT_TRUE(has(l, "    05  FILLER          PIC X(7)")) << listing(l);
  // The length word counts what the normalised fields hold.
  for (const Template& t : templates(l, false)) EXPECT_EQ(t.lengthWord, t.fieldSizes) << t.name;
  EXPECT_TRUE(has(l, "01  QYWTPL-PN."));  // the declare-section view
  (void)p;
}

// Under a decimal comma every template the database prepares holds its
// numbers with a point: a text piece (normalised or not), and a decimal
// host variable spelled into it, whose comma the template moves replace, on
// every target. Quoted literals keep their text.
TEST_F(SqlControl, TemplatesHoldNumbersAsTheDatabaseReadsThem) {
  control_.decimalPoint = ',';
  control_.thousandMark = '.';
  for (uint8_t target : {4, 5, 7, 11}) {
    SCOPED_TRACE(static_cast<int>(target));
    control_.targSys = target;
    // A name per target keeps the field names looked up below apart from those of earlier rounds.
    const std::string name = "PT" + std::to_string(target);
    process(name, "WS", kSqlExec, {{5, "UPDATE T SET X = 1,25 + :P52 + :B42, S = '1,5', U = '1.234' WHERE K = :B4"}},
            kDyn);
    analyze();
    const Lines l = blocks();
    EXPECT_TRUE(has(l, "        VALUE \"1.25 \".")) << listing(l);
    EXPECT_TRUE(has(l, "        VALUE \"'1,5' \".")) << listing(l);
    EXPECT_TRUE(has(l, "        VALUE \"'1.234' \".")) << listing(l);
    EXPECT_FALSE(contains(l, "1,25")) << listing(l);
    // The decimal values are split at the comma. For P52, W1 is the sign and seven digits, hence
    // X(8); for B42, W2 is the sign and nine digits, hence X(10). C1 and C2 are the single
    // characters where the comma stands.
    for (const char* field : {"-C1   PIC X.", "-C2   PIC X.", "-W1   PIC X(8).", "-W2   PIC X(10)."})
      EXPECT_TRUE(contains(l, "QYWTPL-" + name + field)) << field << listing(l);
    EXPECT_FALSE(contains(l, "-C3 ")) << listing(l);  // a binary item without decimals
    // Target 5 stores the length word low byte first, so its words are turned round before the
    // comparison.
    for (const Template& t : templates(l, target == 5)) EXPECT_EQ(t.lengthWord, t.fieldSizes) << t.name;
  }
}

TEST_F(SqlControl, UpdateCursorForUpdateOfAndAnsiSql) {
  for (bool ansi : {false, true}) {
    SCOPED_TRACE(ansi);
    control_.useAnsiSql = ansi;
    Tvl_Process* s = setInq(ansi ? "PSA" : "PSB", 0, kSetUpd);
    Tvl_Process* d = setInq(ansi ? "PDA" : "PDB", kDyn, kUpdate);
    analyze();
    const Lines c = cursors();
    // ANSI mode removes FOR UPDATE OF from the static declaration, yet the prepared statement's
    // template keeps the clause in both modes, as checked below.
    EXPECT_EQ(has(c, "          FOR UPDATE OF"), !ansi) << listing(c);
    EXPECT_TRUE(has(c, "      DECLARE " + s->sqlCursor->Name(appl_).str() + " CURSOR"));
    // A dynamic cursor is declared for its statement name, so its SELECT text stands in the
    // template and not in the declaration.
    EXPECT_TRUE(has(c, "          FOR " + d->SqlStatementName(*appl_).str()));
    EXPECT_TRUE(has(blocks(), "        VALUE \"FOR UPDATE OF \"."));
    EXPECT_TRUE(has(c, "    END-EXEC."));
  }
}

TEST_F(SqlControl, DeclareSectionTargetsDeclareNoCursorHere) {
  for (uint8_t target : {7, 8, 16, 17}) {
    control_.targSys = target;
    setInq("PS" + std::to_string(target), kDyn | kHold);
    analyze();
    EXPECT_TRUE(cursors().empty()) << int(target);
    const Lines b = blocks();
    const std::string name = "PS" + std::to_string(target);
    EXPECT_TRUE(has(b, "01  QYWTPL-" + name + ".")) << listing(b);
    // On these targets the second record must be storage of its own; a redefinition of the -R
    // record is what the other targets use.
    EXPECT_FALSE(has(b, "01  QYWTPL-" + name + " REDEFINES QYWTPL-" + name + "-R."));
  }
}

TEST_F(SqlControl, CursorDeclarationsElsewhere) {
  control_.targSys = 11;
  Tvl_Process* h = setInq("PH", kHold);
  analyze();
  const Lines c = cursors();
  ASSERT_FALSE(c.empty());
  // Compares just the first 27 characters, the level and the name with its blanks, and leaves the
  // rest of the item open.
  EXPECT_EQ(c[0].substr(0, 27), "01  QYW-ILECOBOL-SQL-TEMP  ");
  EXPECT_TRUE(has(c, "          WITH HOLD"));
  EXPECT_TRUE(has(c, "          SELECT"));
  EXPECT_TRUE(has(c, "          FROM")) << listing(c);
  // The digits are two three-place numbers, and the second is the cursor's id. The application
  // name closes the cursor name.
  EXPECT_EQ(h->sqlCursor->Name(appl_), "QYW001001APP1");
}

TEST_F(SqlControl, ConnectVariablesByLayout) {
  // The call flag alone is enough to make the blocks non-empty; no process is defined in this
  // test.
  appl_->callsQYWCONCT = 1;
  struct Case {
    uint8_t target, cobol;
    bool ansi;
    const char* present;
    bool declare;
  } cases[] = {{7, 0, false, "01  QYWSQL-CONNECT-HOSTVAR.", true},
               {4, 0, false, "01  QYWSQL-CONNECT.", false},
               {4, 0, true, "01  QYWSQL-CONNECT.", true},
               {5, 1, false, "01  QYWSQL-CONNECT.", true}};
  for (const Case& c : cases) {
    control_.targSys = c.target;
    control_.cobolType = c.cobol;
    control_.useAnsiSql = c.ansi;
    const Lines l = blocks();
    EXPECT_TRUE(has(l, c.present)) << int(c.target) << listing(l);
    EXPECT_EQ(has(l, "    EXEC SQL BEGIN DECLARE SECTION END-EXEC."), c.declare) << int(c.target);
  }
}

// The current-of trailer names the cursor as it was declared: the
// application's source name, whatever its COBOL name.
TEST_F(SqlControl, CurrentOfTrailerNamesTheDeclaredCursor) {
  appl_ = new Tvl_Appl(AString("APP_1"));
  appl_->setGenName("APP-1");
  // The task set and the task must both point to the new application before processes are added
  // and analysed, or generator and test would look at different ones.
  taskSet.appl = appl_;
  task_.appl = appl_;
  Tvl_Process* s = setInq("PSU", 0, kSetUpd);
  // The last argument ties the replace to the update cursor PSU, which is where the current-of
  // trailer gets its cursor.
  process("PREP", "ROW", kReplace, {{11, "ACCOUNTS"}, {2, "NAME = :NAME"}}, kDyn, "PSU");
  analyze();
  EXPECT_EQ(s->sqlCursor->Name(appl_), "QYW001001APP_1");
  const Lines l = blocks();
  // With 001 in the three-digit number field, the literal QYW001, that field and APP_1 spell
  // QYW001001APP_1, the declared name. The COBOL name APP-1 would point to a cursor that does not
  // exist.
  EXPECT_TRUE(has(l, "    05  FILLER          PIC X(8) VALUE \"APP_1\".")) << listing(l);
  EXPECT_TRUE(has(l, "             VALUE \"WHERE CURRENT OF QYW001\"."));
  EXPECT_TRUE(has(l, "    05  QYWTPL-PREP-CRS PIC 9(3) VALUE 0."));
  for (const Template& t : templates(l, false)) EXPECT_EQ(t.lengthWord, t.fieldSizes) << t.name << listing(l);
}

TEST_F(SqlControl, NumbersAboveNineHundredNinetyNineKeepEveryDigit) {
  // Three digits are a minimum width, not a limit: 7 is padded to 007 and 1234 stays whole.
  // Cutting it could make two cursors share a name.
  EXPECT_EQ(sqlCursorNumber(7), "007");
  EXPECT_EQ(sqlCursorNumber(1234), "1234");
  Tvl_Process* s = setInq("PS");
  analyze();
  // Set after analyze(), which numbers the cursors itself and gave this one a low id.
  s->sqlCursor->id = 1000;
  EXPECT_EQ(s->sqlCursor->Name(appl_), "QYW0011000APP1");
}

TEST_F(SqlControl, EveryTemplateLengthWordMatchesItsFields) {
  // Just PA and PE carry the dynamic flag. The templates of the insert and the delete come from a
  // table named by a host variable.
  useTableName();
  for (uint8_t target : {4, 5, 7}) {
    control_.targSys = target;
    const std::string t = std::to_string(target);
    setInq("PA" + t, kDyn);
    setInq("PB" + t, 0, kSetUpd);
    process("PC" + t, "ROW", kAdd, {{14, ":TNAME"}, {8, "ID, NAME"}, {7, ":ID, :NAME"}});
    process("PD" + t, "ROW", kDelete, {{12, ":TNAME"}}, 0, "PB" + t);
    process("PE" + t, "WS", kSqlExec, {{5, "UPDATE T SET A = :P52, B = :B42, C = :TXT WHERE D = 'X''Y'"}}, kDyn);
    analyze();
    const Lines l = blocks();
    const std::vector<Template> all = templates(l, target == 5);
    // Guards the loop below, which would pass without checking anything if no template were
    // recognised.
    EXPECT_GE(all.size(), 4u) << listing(l);
    for (const Template& tp : all) EXPECT_EQ(tp.lengthWord, tp.fieldSizes) << int(target) << " " << tp.name << listing(l);
  }
}

// ---- cursor blocks, close sections, prepare reset, bind --------------------

TEST_F(SqlControl, CursorBlockOfPrepareOnly) {
  process("PX", "WS", kSqlExec, {{5, "DELETE FROM T"}}, kDyn);
  analyze();
  // Makes sure the block is there for the prepared statement alone, so the missing -CB group is a
  // real result.
  ASSERT_FALSE(appl_->hasSQLCursors);
  const Lines l = cursorBlocks();
  EXPECT_TRUE(has(l, "01  QYWCRS-CURSOR-BLOCKS."));
  EXPECT_TRUE(has(l, "    02  QYWCRS-ID       PIC X(8)."));
  EXPECT_TRUE(has(l, "    02  QYWPRP-PREP-STATUS  PIC X(4).")) << listing(l);
  EXPECT_FALSE(contains(l, "-CB."));
  const Lines reset = programTexts([&] { task_.genSqlResetPrepSwitch(); });
  EXPECT_TRUE(has(reset, "QYWPRP-RESET-ALL-PREPARES SECTION."));
  // One group move sets all the switches to Y, so each statement counts as needing its prepare
  // again and a new switch needs no line here.
  EXPECT_TRUE(has(reset, "    MOVE ALL \"Y\" TO QYWPRP-PREP-NEED-SWITCHES"));
}

TEST_F(SqlControl, NoBlocksWithoutCursorsOrPrepare) {
  analyze();
  EXPECT_TRUE(cursorBlocks().empty());
  EXPECT_TRUE(programTexts([&] { task_.genSqlResetPrepSwitch(); }).empty());
  EXPECT_TRUE(closeSections().empty());
}

TEST_F(SqlControl, ThreeCursorsOneBlockOneCloseSection) {
  setInq("PS1");
  setInq("PS2", 0, kSetUpd);
  setInq("PS3", 0, kUpdate);
  analyze();
  const Lines b = cursorBlocks();
  // The block belongs to the record, not to the cursor, so three cursors over ROW share it. A
  // second copy would define the same COBOL names twice.
  EXPECT_EQ(std::count(b.begin(), b.end(), "    02  QYWCRS-ROW-CB."), 1) << listing(b);
  EXPECT_FALSE(has(b, "    02  QYWPRP-PREP-STATUS  PIC X(4)."));
  for (const char* code : {"SETI", "SETU", "SIWH", "SUWH", "UPDT", "INQU", "CLOS"})
    EXPECT_TRUE(contains(b, std::string("88  QYWCRS-ROW-") + code)) << code;
  const Lines c = closeSections();
  EXPECT_EQ(std::count(c.begin(), c.end(), "QYWCLOSCU-ROW SECTION."), 1) << listing(c);
  for (int i = 1; i <= 3; ++i) {
    // The shared section picks the cursor by the id held in the block: 2, for instance, leads to
    // CLOSE QYW001002APP1.
    EXPECT_TRUE(has(c, "    IF QYWCRS-ROW-ID = " + std::to_string(i)));
    EXPECT_TRUE(has(c, "          CLOSE QYW00100" + std::to_string(i) + "APP1"));
  }
  EXPECT_FALSE(contains(c, "SQLTRY"));
  EXPECT_TRUE(has(c, "    MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-ROW-RC") ||
              has(c, "      MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-ROW-RC"))
      << listing(c);
  EXPECT_EQ(c.back(), "    EXIT.");
}

TEST_F(SqlControl, RebindLoopOnTargetFiveOnly) {
  setInq("PS1");
  control_.targSys = 5;
  analyze();
  const Lines c = closeSections();
  // With automatic rebind on and -805 from the first CLOSE, the bind runs, SQLTRY-SECOND is set
  // and the CLOSE is repeated. Any other code sets SQLTRY-DONE and ends the loop.
  const Lines expected = {
      "    IF QYWCRS-ROW-ID = 1",
      "    SET SQLTRY-FIRST TO TRUE",
      "    PERFORM UNTIL SQLTRY-DONE",
      "        EXEC SQL",
      "          CLOSE QYW001001APP1",
      "        END-EXEC",
      "      IF SQLTRY-FIRST AND QYWRTS-AUTO-REBIND AND",
      "         (SQLCODE = -805 OR SQLCODE = -818 OR SQLCODE = -204)",
      "        PERFORM QYWQL5-BIND",
      "        SET SQLTRY-SECOND TO TRUE",
      "      ELSE",
      "        SET SQLTRY-DONE TO TRUE",
      "      END-IF",
      "    END-PERFORM",
      "    END-IF",
  };
  auto at = std::find(c.begin(), c.end(), expected[0]);
  ASSERT_NE(at, c.end()) << listing(c);
  // The slice is capped at what is left of the output, so a section that is too short fails the
  // comparison instead of reading past the end.
  EXPECT_EQ(Lines(at, at + std::min<long>(expected.size(), c.end() - at)), expected) << listing(c);
  const Lines bind = programTexts([&] { task_.genSqlBindSection(); });
  EXPECT_TRUE(has(bind, "QYWQL5-BIND SECTION."));
  EXPECT_TRUE(has(bind, "    CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"));
  // Both loop helpers write nothing on target 4, so generator code can call them around a
  // statement without testing the target first.
  control_.targSys = 4;
  EXPECT_TRUE(programTexts([&] { genSqlRebindLoopStart(*appl_); genSqlRebindLoopEnd(*appl_); }).empty());
}

}  // namespace
