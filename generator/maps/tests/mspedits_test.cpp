// The format logic of one map field in the mapping services program: guard,
// character moves, numeric and date edits, fill and default branches.
#include "environment.h"
#include "mspfixture.h"

namespace {

using namespace mspfixture;
using testkit::atColumn;

// Drives the COBOL writers of one field occurrence and compares the lines they put out, column by
// column. SetUp builds map M1; a test then changes the occurrence o_, its variable v_, the map and
// the control data in place and calls a writer through raw. The genFormatLogic tests look at the
// whole block with its selection and guard branches, while the genCharacterMove, genNumericEdit
// and genDateEdit tests look at one edit alone. Settings stay in force until the same test changes
// them, so the order of cases and assignments matters.
class MspEditsTest : public MspLogicTest {
 protected:
  // The base SetUp has to run first, because it ties the map task to the group before the map is
  // added. Target 4 is the starting point; tests that depend on the target set it again for each
  // case.
  void SetUp() override {
    MspLogicTest::SetUp();
    target(4);
    // F1 is 8 bytes long, which is where the 8 in the expected COBOL comes from. A1 has three
    // occurrences with indexes 1 to 3 for the subscript test, and QYWMSG takes the default branch
    // with the extra cleared test.
    map_ = printMap("M1", {field("F1", 2, 9, 8), field("A1", 3, 2, 4, 0, 0, 1), field("A1", 3, 12, 4, 0, 0, 2),
                           field("A1", 3, 22, 4, 0, 0, 3), field("QYWMSG", 5, 2, 20)});
    o_ = occ(map_, "F1");
    v_ = o_->variable;
  }
  // The block of F1's occurrence, as the batch section writes it.
  Lines block(const std::string& source = "QYWMAP-DATA-M1-1", const std::string& target = "QYWDATA") {
    // Passes mode 2, in which subscripts are literal numbers rather than QYWMAP-INDEX. F1 has
    // index 0 and gets no subscript, so the expected lines name it plainly.
    return raw([&] {
      o_->genFormatLogic(AString("M1"), 2, AString(source), AString(target), AString("OF F1"),
                         AString("OF QYWLAYOUT-M1"));
    });
  }
  // The fully qualified receiving field as block() makes the writer spell it: target name, then
  // the two qualifiers. Changing the arguments in block() means changing this text too.
  static constexpr const char* kOut = "QYWDATA OF F1 OF QYWLAYOUT-M1";
  // The three pointers reach into the same map, so a change to map_->isPrintMap or to v_ is seen
  // by the next call on o_. They are null until SetUp has run.
  Tvl_Map* map_ = nullptr;
  Tvl_MapVarOcc* o_ = nullptr;
  Tvl_MapVariable* v_ = nullptr;
};

// A field of one byte or none has nothing to justify or to edit as a date, so both lengths must
// give the same seven lines: the selection test, one move, and blanks when the field is not
// selected.
TEST_F(MspEditsTest, ShortFieldsTakeThePlainMove) {
  const Lines expected = {atColumn(12, "IF QYWHAST-OUTPUT-SELECTED OF F1"),
                          atColumn(14, "OF QYWIMAP-M1"),
                          atColumn(14, "MOVE F1 OF QYWMAP-DATA-M1-1"),
                          atColumn(16, std::string("TO ") + kOut),
                          atColumn(12, "ELSE"),
                          atColumn(14, std::string("MOVE ALL SPACES TO ") + kOut),
                          atColumn(12, "END-IF")};
  // Both settings would bring in extra statements on a longer field: a date edit, and the backward
  // scan of right justification. Without them the test could not show that the length switches
  // these off.
  v_->dateFormat = "MM/DD/YY";
  v_->justify = 2;
  for (uint32_t length : {1u, 0u}) {
    o_->bytes = length;
    const Lines l = block();
    EXPECT_EQ(l, expected) << length << show(l);
  }
}

// The guard is the test for an empty value around the move. The first two lines of a block are the
// selection IF and its OF line, so a guard can only stand at l[2].
TEST_F(MspEditsTest, ValueGuard) {
  // A fill of 0 means that the field has no fill character. In dataType, 1 is character, 2
  // double-byte, 4 mixed and 5 numeric data.
  struct Case {
    uint8_t type;
    int target;
    char fill;
    bool setFull, leftJust, nullFill, zeroEdit;
    std::string guard;  // at column 14; empty: none
    bool terminal = false;  // the field stands on a terminal map, not on a print map
  };
  const std::string v = "F1 OF QYWMAP-DATA-M1-1";
  // No guard is needed where an empty value already gives the wanted blanks. An asterisk fill,
  // set-full or left justification makes one necessary, and so does null fill on a terminal map.
  // Double-byte data on target 5 is compared through QYWINP-DATA, on target 4 directly. Numbers
  // are compared with ZERO, and zero edit removes their guard even with the other options on.
  const Case cases[] = {
      {1, 4, 0, false, false, false, false, ""},
      {1, 4, ' ', false, false, false, false, ""},
      {4, 5, 0, false, false, false, false, ""},
      {1, 4, 0, false, false, true, false, "IF " + v + " NOT = SPACE", true},
      // A print line is blank where nothing was moved, null fill or not.
      {1, 4, 0, false, false, true, false, ""},
      {1, 4, '*', false, false, false, false, "IF " + v + " NOT = SPACE"},
      {1, 4, 0, true, false, false, false, "IF " + v + " NOT = SPACE"},
      {4, 4, 0, false, true, false, false, "IF " + v + " NOT = SPACE"},
      {2, 5, 0, true, false, false, false, "IF QYWINP-DATA OF  " + v + " NOT = SPACE"},
      {2, 4, 0, true, false, false, false, "IF " + v + " NOT = SPACE"},
      {5, 4, 0, false, false, false, false, "IF " + v + " NOT = ZERO"},
      {5, 4, '*', true, true, true, true, ""},
  };
  // Each option is assigned in each round, also when false, since the control data, the variable
  // and the map carry over from the case before.
  for (const Case& c : cases) {
    target(c.target);
    o_->dataType = c.type;
    v_->fillChar = c.fill;
    v_->useZeroEdit = c.zeroEdit;
    control_.useSetFull = c.setFull;
    control_.leftJustify = c.leftJust;
    control_.useNullFill = c.nullFill;
    map_->isPrintMap = !c.terminal;
    const Lines l = block();
    SCOPED_TRACE(show(l));
    if (c.guard.empty()) {
      // Text at column 14 follows 13 blanks, so 13 plus the three characters of "IF " make the 16
      // that are compared.
      EXPECT_NE(l[2].substr(0, 16), atColumn(14, "IF "));
      EXPECT_EQ(countOf(l, "ELSE"), 1);
    } else {
      EXPECT_EQ(l[2], atColumn(14, c.guard));
      // The selection test and the guard have one ELSE each, which makes 2. Set-full with a fill
      // other than the asterisk adds the run-time test of QYWHAST-ASTERISK-FILL with an ELSE of
      // its own, which makes 3.
      EXPECT_EQ(countOf(l, "ELSE"), c.setFull && c.fill != '*' ? 3 : 2);
    }
  }
}

// A fill character must be written so that the COBOL source stays valid: a quote is doubled inside
// its quotes, giving four in a row, and a control character becomes a hexadecimal literal, so a
// newline turns into X"0A".
TEST_F(MspEditsTest, FillLiterals) {
  struct Case {
    char fill;
    std::string literal;
  };
  const Case cases[] = {{'"', "\"\"\"\""}, {'*', "\"*\""}, {'\n', "X\"0A\""}, {'\x01', "X\"01\""}};
  // With justification 3 a field that has a fill character is prefilled before its value is moved,
  // so the literal shows up twice: at column 14 for the prefill and at column 16 for the empty
  // value.
  v_->justify = 3;
  for (const Case& c : cases) {
    v_->fillChar = c.fill;
    const Lines l = block();
    SCOPED_TRACE(show(l));
    // The prefill of the move and the fill of an empty value.
    EXPECT_TRUE(hasAt(l, 14, "MOVE ALL " + c.literal));
    EXPECT_TRUE(hasAt(l, 16, "MOVE ALL " + c.literal));
    for (const std::string& line : l)
      for (char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20u);
  }
}

// With set-full the program decides at run time whether an empty value is filled with asterisks.
// The literal for that depends on the data type, the target and the code-page record.
TEST_F(MspEditsTest, AsteriskFillWithSetFull) {
  control_.useSetFull = 1;
  // The code-page record holds the double-byte asterisk at offset 100.
  unsigned char kanji[128] = {}, control[128] = {};
  // Two records that differ in the first byte of the pair: 0x81 0x96 can stand in a G literal as
  // it is, while 0x0A 0x81 begins with a control character and must come out as X"0A81".
  kanji[100] = 0x81;
  kanji[101] = 0x96;
  control[100] = 0x0A;
  control[101] = 0x81;
  struct Case {
    uint8_t type;
    int target;
    const unsigned char* codePage;
    std::string move;
  };
  // Character and mixed data take the plain asterisk. Double-byte data takes a fixed hexadecimal
  // literal on target 4 and the two bytes of the record on target 5, or X"0000" when there is no
  // record.
  const Case cases[] = {{1, 4, kanji, "MOVE ALL \"*\""},
                        {2, 4, kanji, "MOVE ALL X\"425C\""},
                        {2, 5, kanji, "MOVE ALL G\"\x81\x96\""},
                        {2, 5, control, "MOVE ALL X\"0A81\""},
                        {2, 5, nullptr, "MOVE ALL X\"0000\""},
                        {4, 5, kanji, "MOVE ALL \"*\""}};
  for (const Case& c : cases) {
    target(c.target);
    // The control data holds just a pointer, so the arrays must outlive each call of block(), the
    // one after the loop included.
    control_.nlsSettings = c.codePage;
    o_->dataType = c.type;
    v_->fillChar = ' ';
    const Lines l = block();
    SCOPED_TRACE(show(l));
    const size_t test = at(l, 16, "IF QYWHAST-ASTERISK-FILL OF F1 OF QYWIMAP-M1");
    // at() gives l.size() when the line is missing, so this one check covers both a missing test
    // and a block that is too short, before the indexes up to test + 6 are used.
    ASSERT_LT(test + 6, l.size());
    EXPECT_EQ(l[test + 1], atColumn(18, c.move));
    EXPECT_EQ(l[test + 2], atColumn(18, std::string("TO ") + kOut));
    EXPECT_EQ(l[test + 3], atColumn(16, "ELSE"));
    EXPECT_EQ(l[test + 4], atColumn(18, "MOVE ALL SPACES"));
    EXPECT_EQ(l[test + 5], atColumn(20, std::string("TO ") + kOut));
    EXPECT_EQ(l[test + 6], atColumn(16, "END-IF"));
  }
  // A zero-edited number keeps no guard and no fill at all.
  o_->dataType = 5;
  // Target 5 and the blank fill are still set from the last case, as is set-full, so zero edit
  // alone accounts for the missing asterisk test.
  v_->useZeroEdit = 1;
  EXPECT_EQ(countOf(block(), "ASTERISK"), 0);
}

// Looks at the branch that runs when the value is empty. Without a fill character a terminal map
// gets low values if null fill is on or the field has a date format; the third case has the date
// format alone.
TEST_F(MspEditsTest, PlainFillOfAnEmptyValue) {
  struct Case {
    char fill;
    bool nullFill;
    std::string dateFormat;
    size_t column;
    std::string move;
    bool terminal = false;  // the field stands on a terminal map, not on a print map
  };
  // The MOVE stands at column 18 when no fill character is set and at column 16 when there is one,
  // a blank included. Its TO line is at column 18 either way.
  const Case cases[] = {{0, true, "", 18, "MOVE ALL LOW-VALUES", true},
                        {0, true, "YYMMDD", 18, "MOVE ALL LOW-VALUES", true},
                        {0, false, "YYMMDD", 18, "MOVE ALL LOW-VALUES", true},
                        // A print line gets blanks, null fill or not.
                        {0, true, "", 18, "MOVE ALL SPACES"},
                        {0, true, "YYMMDD", 18, "MOVE ALL SPACES"},
                        {' ', true, "", 16, "MOVE ALL SPACES"},
                        {'-', false, "", 16, "MOVE ALL \"-\""}};
  control_.leftJustify = 1;  // a guard for blank fills as well
  for (const Case& c : cases) {
    control_.useNullFill = c.nullFill;
    map_->isPrintMap = !c.terminal;
    v_->fillChar = c.fill;
    v_->dateFormat = AString(c.dateFormat);
    const Lines l = block();
    SCOPED_TRACE(show(l));
    const size_t move = at(l, c.column, c.move);
    // The two lines after the move are indexed below, and a move that was not found makes this
    // fail, as at() then returns the size of the block.
    ASSERT_LT(move + 2, l.size());
    EXPECT_EQ(l[move + 1], atColumn(18, std::string("TO ") + kOut));
    EXPECT_EQ(l[move + 2], atColumn(14, "END-IF"));
  }
}

// A field with a default text takes that text, not blanks, when it is not selected. The name of
// the default is built from the row and column of the occurrence, each padded to three digits: row
// 2, column 10 gives QYWVALUE-R002-C010.
TEST_F(MspEditsTest, DefaultValueOfAnUnselectedField) {
  o_->text = "ABC     ";
  o_->row = 2;
  o_->column = 10;
  Lines l = block();
  SCOPED_TRACE(show(l));
  size_t d = at(l, 14, "MOVE F1 OF");
  ASSERT_LT(d + 2, l.size());
  EXPECT_EQ(l[d + 1], atColumn(16, "QYWVALUE-R002-C010 OF QYWMAP-DEFAULT-M1"));
  EXPECT_EQ(l[d + 2], atColumn(16, std::string("TO ") + kOut));

  // The message field gets its default only under QYWHEB-SET-CLEARED, and blanks otherwise. Its
  // column was given as 2 in SetUp and appears as C003 in the name.
  Tvl_MapVarOcc* m = occ(map_, "QYWMSG");
  m->text = "HELLO";
  l = raw([&] {
    m->genFormatLogic(AString("M1"), 2, AString("S"), AString("QYWDATA"), AString("OF QYWMSG"), AString("OF L"));
  });
  // Takes the eight lines in front of the last one, so the unselected branch is compared without
  // the line that closes the block.
  const Lines tail(l.end() - 9, l.end() - 1);
  const Lines expected = {atColumn(12, "ELSE"),
                          atColumn(14, "IF QYWHEB-SET-CLEARED"),
                          atColumn(14, "MOVE QYWMSG OF"),
                          atColumn(16, "QYWVALUE-R005-C003 OF QYWMAP-DEFAULT-M1"),
                          atColumn(16, "TO QYWDATA OF QYWMSG OF L"),
                          atColumn(14, "ELSE"),
                          atColumn(16, "MOVE ALL SPACES TO QYWDATA OF QYWMSG OF L"),
                          atColumn(14, "END-IF")};
  EXPECT_EQ(tail, expected) << show(l);
}

// In mode 1 the three occurrences of A1 share the subscript (QYWMAP-INDEX), so each pass of k
// finds the same three lines. In mode 2 the occurrences carry (1), (2) and (3), and each is found
// once.
TEST_F(MspEditsTest, OccurrenceSubscriptsByMode) {
  Tvl_MapVariable* a = var(map_, "A1");
  // Set-full brings the asterisk-fill test into the block, so that the subscripts of the guard and
  // fill statements are generated as well as those of the selection test.
  control_.useSetFull = 1;
  for (uint8_t mode : {1, 2}) {
    const Lines l = raw([&] {
      a->genFormatLogic(AString("M1"), mode, AString("S"), AString("QYWDATA"), AString("OF A1"), AString("OF L"));
    });
    SCOPED_TRACE(show(l));
    for (int k = 1; k <= 3; ++k) {
      const std::string sub = mode == 1 ? "(QYWMAP-INDEX)" : "(" + std::to_string(k) + ")";
      EXPECT_EQ(countOf(l, "OF QYWIMAP-M1" + sub), mode == 1 ? 3 : 1);
      // Runs countOf on a line known to hold the subscript, which shows that its parentheses are
      // matched as plain text and that the count above means something.
      EXPECT_EQ(countOf(Lines{atColumn(18, sub)}, sub), 1);
      EXPECT_TRUE(hasAt(l, 18, sub));
    }
  }
}

// Compares the complete statements for each justification, with and without left justification and
// a fill character. Justification 1 keeps the value left, 2 moves it right, 3 leaves it in place,
// and 4 moves nothing, so it yields no line or just the prefill and the scan.
TEST_F(MspEditsTest, CharacterMoveForms) {
  struct Case {
    uint8_t justify;
    bool leftJust;
    char fill;
    std::vector<std::string> lines;  // the move's lines, from the line after the qualifier
  };
  const std::string v = "F1 OF S";
  const std::string out = std::string("TO ") + kOut;
  // Finds the length without trailing blanks by walking back from byte 8. For "AB" followed by six
  // blanks it stops at 2. The stop at 1 keeps an all-blank value from giving length 0, which would
  // be no valid reference modification.
  const std::vector<std::string> scan = {
      atColumn(12, "PERFORM WITH TEST BEFORE VARYING QYWMOVE-COUNT"), atColumn(14, "FROM 8 BY -1"),
      atColumn(16, "UNTIL QYWINP-BYTE OF F1 OF S(QYWMOVE-COUNT) NOT = SPACE"), atColumn(16, "OR QYWMOVE-COUNT = 1"),
      atColumn(16, "CONTINUE"), atColumn(12, "END-PERFORM")};
  // Takes the head by value because it is extended in place: first the shared scan, then the
  // statements that use QYWMOVE-COUNT, which the scan must have set before.
  auto with = [&](std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), scan.begin(), scan.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Two values show the arithmetic. "AB" moved right has length 2, so it starts at (8 - 2) + 1 = 7
  // and fills 7 and 8. Two blanks, "AB" and four blanks, with leading blanks dropped, scans to
  // length 4; less the 2 leading blanks that is 2, taken from position 3. The order of cases
  // matters, since the null-fill loop picks entries 0 and 4 by index.
  const Case cases[] = {
      {3, false, 0, {atColumn(12, "MOVE " + v), atColumn(14, out)}},
      {1, false, 0, {atColumn(12, "MOVE " + v), atColumn(14, out)}},
      {4, false, 0, {}},
      {1, true, 0,
       {atColumn(12, "MOVE ZERO TO QYWZERO-COUNT"), atColumn(12, "INSPECT " + v),
        atColumn(14, "TALLYING QYWZERO-COUNT FOR LEADING SPACES"), atColumn(12, "SUBTRACT QYWZERO-COUNT FROM 8 GIVING"),
        atColumn(14, "QYWMOVE-COUNT"), atColumn(12, "ADD 1 TO QYWZERO-COUNT"),
        atColumn(12, "MOVE " + v + "(QYWZERO-COUNT:QYWMOVE-COUNT)"), atColumn(14, out)}},
      {2, false, 0,
       with({atColumn(12, "MOVE ALL SPACES"), atColumn(14, out)},
            {atColumn(12, "COMPUTE QYWZERO-COUNT = (8 -  QYWMOVE-COUNT) + 1"),
             atColumn(12, "MOVE " + v + "(1:QYWMOVE-COUNT)"), atColumn(14, out),
             atColumn(14, "(QYWZERO-COUNT:QYWMOVE-COUNT)")})},
      {2, true, '*',
       with({atColumn(12, "MOVE ALL \"*\""), atColumn(14, out)},
            {atColumn(12, "MOVE ZERO TO QYWFROM-COUNT"), atColumn(12, "INSPECT " + v),
             atColumn(14, "TALLYING QYWFROM-COUNT FOR LEADING SPACES"),
             atColumn(12, "COMPUTE QYWMOVE-COUNT = QYWMOVE-COUNT - QYWFROM-COUNT"),
             atColumn(12, "ADD 1 TO QYWFROM-COUNT"), atColumn(12, "COMPUTE QYWZERO-COUNT = (8 - QYWMOVE-COUNT) + 1"),
             atColumn(12, "MOVE " + v + " (QYWFROM-COUNT:QYWMOVE-COUNT)"), atColumn(14, out),
             atColumn(14, "(QYWZERO-COUNT:QYWMOVE-COUNT)")})},
      {3, false, '*',
       with({atColumn(12, "MOVE ALL \"*\""), atColumn(14, out)},
            {atColumn(12, "MOVE " + v + "(1:QYWMOVE-COUNT)"), atColumn(14, out + "(1:QYWMOVE-COUNT)")})},
      {1, true, '*',
       with({atColumn(12, "MOVE ALL \"*\""), atColumn(14, out)},
            {atColumn(12, "MOVE ZERO TO QYWZERO-COUNT"), atColumn(12, "INSPECT " + v),
             atColumn(14, "TALLYING QYWZERO-COUNT FOR LEADING SPACES"),
             atColumn(12, "SUBTRACT QYWZERO-COUNT FROM QYWMOVE-COUNT"), atColumn(12, "ADD 1 TO QYWZERO-COUNT"),
             atColumn(12, "MOVE " + v + "(QYWZERO-COUNT:QYWMOVE-COUNT)"), atColumn(14, out + "(1:QYWMOVE-COUNT)")})},
      {4, false, '*', with({atColumn(12, "MOVE ALL \"*\""), atColumn(14, out)}, {})},
  };
  for (const Case& c : cases) {
    v_->justify = c.justify;
    control_.leftJustify = c.leftJust;
    const Lines l = raw([&] {
      // The fill character comes in as an argument here, so v_->fillChar plays no part in setting
      // up these cases.
      o_->genCharacterMove(AString("S"), AString("OF F1"), AString("OF QYWLAYOUT-M1"), AString("QYWDATA"), c.fill);
    });
    EXPECT_EQ(l, c.lines) << int(c.justify) << c.leftJust << show(l);
  }
  // With the null fill a field without a fill character is prefilled with
  // nulls on a terminal map only: a print line takes the forms above.
  control_.useNullFill = 1;
  for (const bool print : {true, false}) {
    map_->isPrintMap = print;
    // Entry 0 has no prefill of its own and entry 4 has one of blanks. On a terminal map both must
    // begin with low values.
    for (const Case& c : {cases[0], cases[4]}) {
      v_->justify = c.justify;
      control_.leftJustify = c.leftJust;
      const Lines l = raw([&] {
        o_->genCharacterMove(AString("S"), AString("OF F1"), AString("OF QYWLAYOUT-M1"), AString("QYWDATA"), 0);
      });
      SCOPED_TRACE(show(l));
      if (print) EXPECT_EQ(l, c.lines);
      else EXPECT_EQ(l.at(0), atColumn(12, "MOVE ALL LOW-VALUES"));
    }
  }
}

// The scan reads single characters, so a source that already has a subscript needs a second one in
// the same parentheses. Its start is counted in characters: 20 bytes of double-byte data are 10 on
// target 5, while target 4 scans 20.
TEST_F(MspEditsTest, ScanOfSubscriptedAndDoubleByteValues) {
  v_->justify = 2;
  o_->bytes = 20;
  struct Case {
    uint8_t type;
    int target;
    std::string source, from, until;
  };
  const Case cases[] = {
      {1, 4, "D-R(QYWMAP-INDEX)", "FROM 20 BY -1", "UNTIL QYWINP-BYTE OF F1 OF D-R(QYWMAP-INDEX, QYWMOVE-COUNT)"},
      {2, 5, "D-1", "FROM 10 BY -1", "UNTIL QYWINP-BYTE OF F1 OF D-1(QYWMOVE-COUNT) NOT = SPACE"},
      {2, 4, "D-1", "FROM 20 BY -1", "UNTIL QYWINP-BYTE OF F1 OF D-1(QYWMOVE-COUNT) NOT = SPACE"},
  };
  for (const Case& c : cases) {
    target(c.target);
    o_->dataType = c.type;
    const Lines l = raw([&] {
      o_->genCharacterMove(AString(c.source), AString("OF F1"), AString("OF L"), AString("QYWDATA"), ' ');
    });
    SCOPED_TRACE(show(l));
    EXPECT_TRUE(hasAt(l, 14, c.from));
    // The formatter may carry the end of the long UNTIL line over.
    size_t until = 0;
    while (until + 1 < l.size() && l[until].find("UNTIL ") == std::string::npos) ++until;
    // The wanted text has to begin the joined statement. What follows it is not compared, so the
    // cases can leave out the end of a long condition.
    const std::string joined = trimmed(l[until]) + " " + trimmed(l[until + 1]);
    EXPECT_EQ(joined.find(c.until), 0u) << c.until;
    EXPECT_EQ(countOf(l, "QYWINP-DATA OF F1"), c.type == 2 && c.target == 5 ? 1 : 0);
  }
}

// The number is moved to QYWDATA-R, and blanks, fill and sign are then handled in QYWDATA. The
// test goes through justification, sign handling and fill, first on a print map, then on a
// terminal map and back.
TEST_F(MspEditsTest, NumericEdits) {
  o_->dataType = 5;
  o_->bytes = 12;
  const std::string chars = "QYWDATA OF F1 OF L";
  // Sets justification and sign on the variable and passes the fill as an argument. The null-fill
  // option and the kind of map come from the state at the time of the call.
  auto edit = [&](uint8_t justify, uint8_t sign, char fill) {
    v_->justify = justify;
    v_->sign = sign;
    return raw([&] {
      o_->genNumericEdit(AString("S"), AString("OF F1"), AString("OF L"), AString("QYWDATA-R"), AString("QYWDATA"),
                         fill);
    });
  };
  // These three lines open each edit. Where nothing has to be shifted, filled or signed they are
  // the complete result, and several checks below compare with them alone.
  const Lines head = {atColumn(12, "MOVE SPACES TO " + chars), atColumn(12, "MOVE F1 OF S"),
                      atColumn(14, "TO QYWDATA-R OF F1 OF L")};
  EXPECT_EQ(edit(3, 1, '*'), head);
  EXPECT_EQ(edit(2, 3, ' '), head);
  Lines l = edit(1, 1, ' ');
  SCOPED_TRACE(show(l));
  // Moving left is needed just when there are between 1 and 11 leading blanks: with 0 the value is
  // at the left already, and with 12 the field is empty.
  EXPECT_TRUE(hasAt(l, 12, "IF QYWZERO-COUNT > ZERO AND < 12"));
  EXPECT_TRUE(hasAt(l, 14, "MOVE ALL \" \" TO QYWWORK-FORMAT-FIELD"));
  EXPECT_TRUE(hasAt(l, 14, "MOVE QYWWORK-FORMAT-FIELD(1:12)"));
  EXPECT_TRUE(hasAt(l, 16, "MOVE \"-\" TO " + chars + "(1:1)"));
  control_.useNullFill = 1;
  // A print line gets blanks where a terminal map gets nulls.
  EXPECT_TRUE(hasAt(edit(1, 3, 0), 14, "MOVE SPACES TO QYWWORK-FORMAT-FIELD"));
  EXPECT_EQ(edit(2, 3, 0), head);
  map_->isPrintMap = 0;
  EXPECT_TRUE(hasAt(edit(1, 3, 0), 14, "MOVE ALL LOW-VALUES TO QYWWORK-FORMAT-FIELD"));
  l = edit(2, 1, '*');
  // For -42 the 12 bytes begin with ten blanks. These are counted and replaced by asterisks, and
  // the minus goes to position 10, right before the digits. With no leading blank there is no
  // position 0 to write to, so the sign takes position 1.
  const Lines right = {atColumn(12, "MOVE ZERO TO QYWZERO-COUNT"), atColumn(12, "INSPECT " + chars),
                       atColumn(14, "TALLYING QYWZERO-COUNT FOR LEADING SPACE"),
                       atColumn(14, "REPLACING LEADING SPACE BY \"*\""), atColumn(14, "IF F1 OF S < 0"),
                       atColumn(16, "IF QYWZERO-COUNT > 0"), atColumn(18, "MOVE \"-\""),
                       atColumn(20, "TO " + chars + "(QYWZERO-COUNT:1)"), atColumn(16, "ELSE"),
                       atColumn(18, "MOVE \"-\" TO " + chars + "(1:1)"), atColumn(16, "END-IF"), atColumn(14, "END-IF")};
  EXPECT_EQ(Lines(l.begin() + 3, l.end()), right) << show(l);
  l = edit(2, 1, 0);
  EXPECT_TRUE(hasAt(l, 14, "REPLACING LEADING SPACE BY LOW-VALUES")) << show(l);
  map_->isPrintMap = 1;
  EXPECT_EQ(countOf(edit(2, 1, 0), "LOW-VALUES"), 0);
  control_.useNullFill = 0;
  // A blank fill needs no replacing, so the leading blanks are counted only inside the branch for
  // negative numbers, where the position of the sign depends on them.
  l = edit(2, 1, ' ');
  EXPECT_TRUE(hasAt(l, 14, "IF F1 OF S < 0")) << show(l);
  EXPECT_TRUE(hasAt(l, 18, "FOR LEADING SPACES"));
  EXPECT_EQ(edit(2, 2, 0), head);
  // A zero fill of a left-justified field goes before the digits, as in a
  // right-justified one: nothing is moved to the left end.
  l = edit(1, 3, '0');
  EXPECT_EQ(Lines(l.begin() + 3, l.end()),
            (Lines{atColumn(12, "INSPECT " + chars), atColumn(14, "REPLACING LEADING SPACE BY \"0\"")}))
      << show(l);
  // An asterisk fill still goes through the work field to shift the digits left, unlike the zero
  // fill just above, which leaves them where they are.
  EXPECT_EQ(countOf(edit(1, 3, '*'), "QYWWORK-FORMAT-FIELD"), 3);
}

// Positions count from 1, and 0 says that there is no such separator. Small letters are no date
// letters, so "mm/dd/yy" gives 1 and 2, and so does "A.B.C" with its A and its point.
TEST(DateSeparators, FirstTwoCharactersThatAreNoDateLetters) {
  struct Case {
    const char* mask;
    uint32_t first, second;
  };
  const Case cases[] = {{"MM/DD/YY", 3, 6},  {"YYYY-MM-DD", 5, 8}, {"YYMMDD", 0, 0}, {"DDD.YY", 4, 0},
                        {"", 0, 0},          {"mm/dd/yy", 1, 2},   {"A.B.C", 1, 2}, {"MMDDYY/", 7, 0}};
  for (const Case& c : cases) {
    // Starting from 99 shows that the function writes both results itself, also when it finds
    // nothing and has to set 0.
    uint32_t first = 99, second = 99;
    findDateSeparators(AString(c.mask), first, second);
    EXPECT_EQ(first, c.first) << c.mask;
    EXPECT_EQ(second, c.second) << c.mask;
  }
}

// A numeric date is put together in QYWDTW-WORK-MASK from its year, month and day parts, then
// moved out with a leading zero suppressed. The cases cover masks written out, the system words
// whose layout is known only at run time, and Julian masks.
TEST_F(MspEditsTest, DateEditOfNumbers) {
  o_->dataType = 5;
  v_->justify = 3;
  auto edit = [&](const std::string& format, uint32_t length, char fill = ' ') {
    v_->dateFormat = AString(format);
    o_->bytes = length;
    return raw([&] { o_->genDateEdit(AString("S"), AString("OF F1"), AString("OF L"), AString("QYWDATA"), fill); });
  };
  const std::string out = "TO QYWDATA OF F1 OF L";
  Lines l = edit("MM/DD/YY", 8);
  SCOPED_TRACE(show(l));
  // The mask gives the positions: in MM/DD/YY the month is at 1, the day at 4, the year at 7 and
  // the separators at 3 and 6. A value 03/15/24 starts with "0", so the field is blanked and
  // characters 2 to 8 are moved, which leaves a blank and 3/15/24.
  const Lines expected = {
      atColumn(14, "MOVE SPACE TO QYWDTW-WORK-MASK"),
      atColumn(14, "MOVE QYWDATE-FORMAT-YY OF F1 OF S"), atColumn(16, "TO QYWDTW-WORK-MASK(7:2)"),
      atColumn(14, "MOVE QYWDATE-FORMAT-MM OF F1 OF S"), atColumn(16, "TO QYWDTW-WORK-MASK(1:2)"),
      atColumn(14, "MOVE QYWDATE-FORMAT-DD OF F1 OF S"), atColumn(16, "TO QYWDTW-WORK-MASK(4:2)"),
      atColumn(14, "MOVE \"/\""), atColumn(16, "TO QYWDTW-WORK-MASK(3:1)"),
      atColumn(14, "MOVE \"/\""), atColumn(16, "TO QYWDTW-WORK-MASK(6:1)"),
      atColumn(14, "IF QYWDTW-WORK-MASK(1:1) = \"0\""),
      atColumn(16, "MOVE ALL \" \""), atColumn(18, out),
      atColumn(16, "MOVE QYWDTW-WORK-MASK(2:7)"), atColumn(18, out + "(2:7)"),
      atColumn(14, "ELSE"), atColumn(16, "MOVE QYWDTW-WORK-MASK"), atColumn(18, out), atColumn(14, "END-IF")};
  EXPECT_EQ(l, expected);

  // Left-kept: the suppressed value moves to position 1; a fill "0" keeps it at 2.
  v_->justify = 1;
  EXPECT_TRUE(hasAt(edit("MM/DD/YY", 8), 18, out + "(1:7)"));
  EXPECT_TRUE(hasAt(edit("MM/DD/YY", 8, '0'), 18, out + "(2:7)"));
  // Without a fill character a terminal map's date keeps low values; a print
  // line gets blanks.
  EXPECT_TRUE(hasAt(edit("MM/DD/YY", 8, 0), 16, "MOVE ALL SPACES"));
  EXPECT_EQ(countOf(edit("MM/DD/YY", 8, 0), "LOW-VALUES"), 0);
  map_->isPrintMap = 0;
  EXPECT_TRUE(hasAt(edit("MM/DD/YY", 8, 0), 16, "MOVE ALL LOW-VALUES"));
  map_->isPrintMap = 1;

  // Year first: one move of the work mask.
  l = edit("YYMMDD", 6);
  // A year in front keeps its leading zero, so no test of the first character is written and the
  // block ends with the plain move.
  EXPECT_EQ(l.back(), atColumn(18, out)) << show(l);
  EXPECT_EQ(countOf(l, "IF QYWDTW"), 0);

  // For a system word the positions are run-time offsets, so the zero is suppressed only under the
  // condition that the year offset is above 1, that is, the year does not come first. Length 8
  // uses the short names with a two-digit year, length 10 the long ones with four digits.
  l = edit("SYSGREGRN", 8);
  EXPECT_TRUE(hasAt(l, 16, "TO QYWDTW-WORK-MASK(QYWIOE-SYSGREGRS-YY-OFF:2)")) << show(l);
  EXPECT_TRUE(hasAt(l, 14, "MOVE QYWIOE-SYSGREGRN-SHORT(QYWIOE-SYSGREGRS-S1-OFF:1)"));
  EXPECT_TRUE(hasAt(l, 16, "AND QYWIOE-SYSGREGRS-YY-OFF > 1"));
  EXPECT_TRUE(hasAt(l, 16, "MOVE QYWDTW-WORK-MASK(2:7)"));
  l = edit("SYSGREGRN", 10);
  EXPECT_TRUE(hasAt(l, 16, "TO QYWDTW-WORK-MASK(QYWIOE-SYSGREGRL-YYYY-OFF:4)")) << show(l);
  EXPECT_TRUE(hasAt(l, 16, "AND QYWIOE-SYSGREGRL-YYYY-OFF > 1"));
  // The day of the year can begin with one zero or two, so the start and length of the move are
  // computed at run time and cannot be fixed like the (2:7) of a month.
  l = edit("SYSJULIAN", 6);
  EXPECT_TRUE(hasAt(l, 14, "MOVE QYWIOE-SYSJULIAN-SHORT(QYWIOE-SYSJULS-SEP-OFF:1)")) << show(l);
  EXPECT_TRUE(hasAt(l, 16, "SUBTRACT QYWZERO-COUNT FROM 6"));
  EXPECT_TRUE(hasAt(l, 16, "MOVE QYWDTW-WORK-MASK(QYWZERO-COUNT:QYWMOVE-COUNT)"));
  EXPECT_TRUE(hasAt(l, 18, "OF L(1:QYWMOVE-COUNT)"));
  // The system words match the whole format only.
  l = edit("SYSGREGRNX", 8);
  EXPECT_EQ(countOf(l, "QYWIOE-"), 0) << show(l);

  // A Julian mask: the day of the year and the first separator only.
  l = edit("DDD/YY/", 6);
  EXPECT_TRUE(hasAt(l, 14, "MOVE QYWDATE-FORMAT-DDD OF F1 OF S")) << show(l);
  EXPECT_TRUE(hasAt(l, 16, "TO QYWDTW-WORK-MASK(1:3)"));
  EXPECT_TRUE(hasAt(l, 16, "TO QYWDTW-WORK-MASK(4:1)"));
  EXPECT_FALSE(hasAt(l, 16, "TO QYWDTW-WORK-MASK(7:1)"));
  // Masks are read in capitals only.
  l = edit("mm/dd/yy", 8);
  EXPECT_EQ(countOf(l, "QYWDATE-FORMAT-"), 0) << show(l);
}

// A character date already holds the value in the system layout. A mask therefore picks its parts
// from the source by run-time offsets, and a system word needs no work mask, just the suppression
// of leading zeros.
TEST_F(MspEditsTest, DateEditOfCharacters) {
  o_->dataType = 1;
  v_->justify = 3;
  auto edit = [&](const std::string& format, uint32_t length) {
    v_->dateFormat = AString(format);
    o_->bytes = length;
    return raw([&] { o_->genDateEdit(AString("S"), AString("OF F1"), AString("OF L"), AString("QYWDATA"), '*'); });
  };
  Lines l = edit("DDD-YY", 6);
  SCOPED_TRACE(show(l));
  // The source positions are the offsets of the Julian layout, the receiving ones come from the
  // mask DDD-YY: days at 1, separator at 4, year at 5.
  const Lines head = {atColumn(13, "MOVE F1 OF S(QYWIOE-SYSJULS-YY-OFF:2)"), atColumn(15, "TO QYWDTW-WORK-MASK(5:2)"),
                      atColumn(13, "MOVE F1 OF S(QYWIOE-SYSJULS-DDD-OFF:3)"), atColumn(15, "TO QYWDTW-WORK-MASK(1:3)"),
                      atColumn(13, "MOVE \"-\""), atColumn(15, "TO QYWDTW-WORK-MASK(4:1)"),
                      atColumn(16, "IF QYWDTW-WORK-MASK(1:1) = \"0\"")};
  EXPECT_EQ(Lines(l.begin(), l.begin() + 7), head);
  EXPECT_TRUE(hasAt(l, 18, "MOVE QYWDTW-WORK-MASK(QYWZERO-COUNT:QYWMOVE-COUNT)"));
  EXPECT_EQ(countOf(l, "MOVE SPACE TO QYWDTW-WORK-MASK"), 0);

  l = edit("SYSGREGRN", 10);
  // The ten-character date is tested in the source field itself. If it starts with a zero and the
  // year is not in front, the nine characters from position 2 are moved to position 2.
  EXPECT_EQ(l[0], atColumn(16, "IF QYWIOE-SYSGREGRL-YYYY-OFF > 1")) << show(l);
  EXPECT_EQ(l[1], atColumn(18, "AND F1 OF S (1:1) = \"0\""));
  EXPECT_TRUE(hasAt(l, 18, "MOVE F1 OF S(2:9)"));
  EXPECT_TRUE(hasAt(l, 20, "(2:9)"));
  l = edit("SYSJULIAN", 7);
  EXPECT_TRUE(hasAt(l, 18, "IF F1 OF S(1:2) = \"00\"")) << show(l);
  EXPECT_TRUE(hasAt(l, 20, "(QYWZERO-COUNT:QYWMOVE-COUNT)"));

  // Double-byte and mixed fields get no date statements.
  o_->dataType = 2;
  EXPECT_TRUE(edit("MM/DD/YY", 8).empty());
  o_->dataType = 4;
  EXPECT_TRUE(edit("MM/DD/YY", 8).empty());
}

}  // namespace
