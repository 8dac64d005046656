// The condition generator's relations through the runtime services, its state
// tests (IS and NOT) and its IN expansions, as the lines they write.
#include <deque>
#include <string>
#include <vector>

#include "codegen.h"
#include "exprtest.h"
#include "records.h"
#include "shapesymbol.h"
#include "sink.h"

namespace {

using namespace exprtest;
using testkit::atColumn;
using testkit::ShapeSymbol;
using Lines = std::vector<std::string>;

// Takes the first list by value, so the caller's list stays as it is and a shared tail such as
// `loopEnd` can be appended in several cases.
Lines join(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A runtime request: `before` the identification, `after` it (the service
// number and lengths), the call with `parameters`, the tail and the open IF
// on the result condition `result`.
Lines request(const Lines& before, const Lines& after, const Lines& parameters, const std::string& result) {
  // The name and number are those the fixture supplies: `compare` passes "P1" as the last argument
  // and `condition_` is built with 7. Changing either there means changing this line too, or the
  // request cases fail together.
  Lines l = join(before, {atColumn(12, "MOVE \"P1\" TO QYWRTS-PRC-NAME"), atColumn(12, "MOVE 7 TO QYWRTS-PRC-NUM")});
  l = join(l, after);
  l.push_back(atColumn(12, "CALL \"UQKSVC\" USING QYWRTS-CONTROL-BLOCK"));
  // The parameters stand one to a line in the order given. That order is part of the expectation,
  // because a COBOL CALL matches its parameters by position.
  for (const std::string& p : parameters) l.push_back(atColumn(34, p));
  return join(l, {atColumn(12, "END-CALL"), atColumn(12, "IF QYWRTS-TERMINATE"), atColumn(14, "GO TO QYWTERMINATE"),
                  atColumn(12, "END-IF"), atColumn(12, "IF QYWRTS-" + result)});
}

// Fixture shared by the comparison, IS/NOT and IN tests. It owns the generator under test and the
// symbols handed to it, and turns a call into the list of lines it wrote, so that a test can
// compare whole texts instead of searching in them.
class CondTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    // This is the program name that `request` expects in quotes on the CALL line.
    taskSet.uqkSVC = "UQKSVC";
  }
  // The decimals come last here so that they can default to 0, while the constructor takes them
  // before the name. The returned reference points into `shapes_` and is valid for the length of
  // the test.
  ShapeSymbol& shape(Enum_Symbol kind, uint8_t type, int32_t bytes, const std::string& name, int32_t decimals = 0) {
    return shapes_.emplace_back(kind, type, bytes, decimals, name);
  }
  static Tvl_Symbol* numeric(const char* text) {
    Tvl_LitNumeric* n = Tvl_LitNumeric::create(text, 0);
    return n;
  }
  static Tvl_Symbol* sbcs(const char* text) {
    Tvl_LitStringSBCS* s = Tvl_LitStringSBCS::create(text);
    // The length is set by hand from the text. It is the number that length lines show: "AB" gives
    // 2, as in MOVE 2 TO QYWRTS-NUM-OUT-LEN.
    s->byteCount = static_cast<uint32_t>(std::strlen(text));
    return s;
  }
  // Runs one comparison and returns its lines. `ls` and `rs` are the subscripts, null when there
  // is none. `code` is the operator number that conditionType returns: 3 equal, 4 not equal, 5
  // greater, 6 less, 7 greater or equal, 8 less or equal. The sink is created before the call so
  // that it catches the first line.
  Lines compare(Tvl_Symbol* l, Tvl_Symbol* ls, int code, Tvl_Symbol* r, Tvl_Symbol* rs) {
    testkit::GenSink sink;
    condition_.generateRuntimeCompare(l, ls, code, r, rs, AString("P1"));
    return written(sink);
  }

  // The 7 comes back in the generated text as MOVE 7 TO QYWRTS-PRC-NUM.
  TestCondition condition_{nullptr, 7};
  // A deque, because appending to it leaves references to its elements valid. Tests hold
  // references to earlier shapes while adding more, and a vector could move those shapes as it
  // grows.
  std::deque<ShapeSymbol> shapes_;
};

// Shows which operand pairs COBOL compares with a plain IF and which go through the runtime
// service. HEX of equal length, a string literal with CHA, and CHA with PACK give one IF; HEX of
// unequal length, HEX with CHA, and NUM with CHA give a full request. Two string literals need no
// call, but are first moved to work fields.
TEST_F(CondTest, RuntimeComparisonForms) {
  ShapeSymbol& h4 = shape(sym_Item, dt_HEX, 4, "H4");
  // Same length as H4 but another name, so the plain IF depends on the equal lengths and not on
  // comparing an item with itself.
  ShapeSymbol& h4b = shape(sym_Item, dt_HEX, 4, "H4B");
  ShapeSymbol& h6 = shape(sym_Item, dt_HEX, 6, "H6");
  ShapeSymbol& c = shape(sym_Item, dt_CHA, 10, "C");
  ShapeSymbol& p = shape(sym_Item, dt_PACK, 5, "P");
  // The two decimals are what the cases expect in MOVE 2 TO QYWRTS-NUM-DECIMAL-PLACES. In the row
  // with "AB" a second 2 appears as the output length, which is the size of the literal.
  ShapeSymbol& n = shape(sym_Item, dt_NUM, 7, "N", 2);
  ShapeSymbol& i = shape(sym_Item, dt_BIN, 4, "I");
  struct Case {
    const char* what;
    // Each operand is followed by its subscript. A subscript shows in the text in parentheses, as
    // in H6 (I), both in the LENGTH OF line and in the parameter.
    Tvl_Symbol *l, *ls;
    int code;
    Tvl_Symbol *r, *rs;
    Lines lines;
  };
  Tvl_Symbol* twelve = numeric("12");
  Tvl_Symbol* pi = numeric("3.14");
  Tvl_Symbol* ab = sbcs("AB");
  Tvl_Symbol* xyz = sbcs("XYZ");
  // The result condition names the operand types in the order written, even when the parameters
  // are passed the other way round: for C = 12 the literal goes first in the CALL, yet the
  // condition is CHA-EQ-NUM. Note also where the lines stand: the NUM and CHA item forms set the
  // service number and lengths before the identification, the HEX forms after it, and two numeric
  // literals move their texts before it and their lengths, 2 for "12" and 4 for "3.14", after it.
  const std::vector<Case> cases = {
      {"equal-length HEX", &h4, nullptr, 3, &h4b, nullptr, {atColumn(12, "IF H4 = H4B")}},
      {"HEX 4 and 6", &h4, nullptr, 3, &h6, &i,
       request({atColumn(12, "MOVE LENGTH OF H4 TO QYWRTS-HEX-SRC-STR-LEN"),
                atColumn(12, "MOVE LENGTH OF H6 (I) TO QYWRTS-HEX-TGT-STR-LEN")},
               {atColumn(12, "MOVE QYWRTS-HEX-HEX-COMPARE TO QYWRTS-HEX-SVCS-NUM")},
               {"QYWRTS-HEX-REQUEST-BLOCK", "BY REFERENCE H4", "BY REFERENCE H6 (I)"}, "HEX-EQ-HEX")},
      {"single-byte literal and CHA", ab, nullptr, 5, &c, nullptr, {atColumn(12, "IF \"AB\" > C")}},
      {"CHA and PACK", &c, nullptr, 8, &p, nullptr, {atColumn(12, "IF C <= P")}},
      {"12 = 3.14", twelve, nullptr, 3, pi, nullptr,
       request({atColumn(12, "MOVE \"12\" TO QYWSTRING1"), atColumn(12, "MOVE \"3.14\" TO QYWSTRING2")},
               {atColumn(12, "MOVE QYWRTS-NUM-CHA-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM"),
                atColumn(12, "MOVE 2 TO QYWRTS-NUM-IN-LEN"), atColumn(12, "MOVE 4 TO QYWRTS-NUM-OUT-LEN")},
               {"QYWRTS-NUM-REQUEST-BLOCK", "QYWSTRING1", "QYWSTRING2"}, "NUM-EQ-CHA")},
      {"two string literals", ab, nullptr, 6, xyz, nullptr,
       {atColumn(12, "MOVE \"AB\" TO QYWSTRING1"), atColumn(12, "MOVE \"XYZ\" TO QYWSTRING2"),
        atColumn(12, "IF QYWSTRING1 < QYWSTRING2")}},
      {"literal NOT = NUM item", ab, nullptr, 4, &n, nullptr,
       request({atColumn(12, "MOVE QYWRTS-NUM-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM"),
                atColumn(12, "MOVE LENGTH OF N TO QYWRTS-NUM-IN-LEN"),
                atColumn(12, "MOVE 2 TO QYWRTS-NUM-DECIMAL-PLACES"), atColumn(12, "MOVE \"AB\" TO QYWSTRING1"),
                atColumn(12, "MOVE 2 TO QYWRTS-NUM-OUT-LEN")},
               {}, {"QYWRTS-NUM-REQUEST-BLOCK", "N", "QYWSTRING1"}, "CHA-NE-NUM")},
      {"NUM item > CHA item", &n, &i, 5, &c, nullptr,
       request({atColumn(12, "MOVE QYWRTS-NUM-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM"),
                atColumn(12, "MOVE LENGTH OF N (I) TO QYWRTS-NUM-IN-LEN"),
                atColumn(12, "MOVE 2 TO QYWRTS-NUM-DECIMAL-PLACES"),
                atColumn(12, "MOVE LENGTH OF C TO QYWRTS-NUM-OUT-LEN")},
               {}, {"QYWRTS-NUM-REQUEST-BLOCK", "N (I)", "C"}, "NUM-GT-CHA")},
      {"CHA item = numeric literal", &c, nullptr, 3, twelve, nullptr,
       request({atColumn(12, "MOVE QYWRTS-NUM-CHA-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM"),
                atColumn(12, "MOVE \"12\" TO QYWSTRING2"), atColumn(12, "MOVE 2 TO QYWRTS-NUM-IN-LEN"),
                atColumn(12, "MOVE LENGTH OF C TO QYWRTS-NUM-OUT-LEN")},
               {}, {"QYWRTS-NUM-REQUEST-BLOCK", "QYWSTRING2", "C"}, "CHA-EQ-NUM")},
      // HEX against CHA: the HEX operand is the source either way round.
      {"literal >= HEX", ab, nullptr, 7, &h4, &i,
       request({atColumn(12, "MOVE \"AB\" TO QYWSTRING1")},
               {atColumn(12, "MOVE QYWRTS-HEX-CHA-COMPARE TO QYWRTS-HEX-SVCS-NUM"),
                atColumn(12, "MOVE LENGTH OF H4 (I) TO QYWRTS-HEX-SRC-STR-LEN"),
                atColumn(12, "MOVE 2 TO QYWRTS-HEX-TGT-STR-LEN")},
               {"QYWRTS-HEX-REQUEST-BLOCK", "BY REFERENCE H4 (I)", "QYWSTRING1"}, "CHA-GE-HEX")},
      {"HEX = CHA item", &h6, nullptr, 3, &c, &i,
       request({},
               {atColumn(12, "MOVE QYWRTS-HEX-CHA-COMPARE TO QYWRTS-HEX-SVCS-NUM"),
                atColumn(12, "MOVE LENGTH OF H6 TO QYWRTS-HEX-SRC-STR-LEN"),
                atColumn(12, "MOVE LENGTH OF C (I) TO QYWRTS-HEX-TGT-STR-LEN")},
               {"QYWRTS-HEX-REQUEST-BLOCK", "BY REFERENCE H6", "C (I)"}, "HEX-EQ-CHA")},
  };
  for (const Case& k : cases) {
    // Whole lists are compared, so an extra, missing or reordered line fails the row, and `what`
    // tells which row it was.
    EXPECT_EQ(compare(k.l, k.ls, k.code, k.r, k.rs), k.lines) << k.what;
  }
}

// The character item stands on the left and is shorter, 3 bytes against 4, so swapped lengths
// would show. HEX must still be the source and CHA the target.
TEST_F(CondTest, HexAgainstCharacterLengthOrder) {
  ShapeSymbol& h = shape(sym_Item, dt_HEX, 4, "H");
  ShapeSymbol& c = shape(sym_Item, dt_CHA, 3, "C");
  const Lines got = compare(&c, nullptr, 4, &h, nullptr);
  ASSERT_GE(got.size(), 6u);
  EXPECT_EQ(got[2], atColumn(12, "MOVE QYWRTS-HEX-CHA-COMPARE TO QYWRTS-HEX-SVCS-NUM"));
  EXPECT_EQ(got[3], atColumn(12, "MOVE LENGTH OF H TO QYWRTS-HEX-SRC-STR-LEN"));
  EXPECT_EQ(got[4], atColumn(12, "MOVE LENGTH OF C TO QYWRTS-HEX-TGT-STR-LEN"));
  // The operands are exchanged for the service, but the condition tested keeps the written order,
  // CHA first.
  EXPECT_EQ(got.back(), atColumn(12, "IF QYWRTS-CHA-NE-HEX"));
}

TEST_F(CondTest, BadOperatorWritesNothing) {
  ShapeSymbol& a = shape(sym_Item, dt_CHA, 3, "A");
  // The comparison operators are 3 to 8. The values 0, 1 and 2 are IS, NOT and IN, which this
  // method does not take; 9 is the first number past the range and 255 lies far beyond it.
  for (int code : {0, 1, 2, 9, 255}) {
    testkit::GenSink sink;
    // Cleared for each code, so that a message left by the previous one cannot satisfy the checks.
    clearMessages();
    EXPECT_THROW(condition_.generateRuntimeCompare(&a, nullptr, code, &a, nullptr, AString("P1")), CndSevereError);
    // The operator has to be checked before the first line goes out; otherwise part of a request
    // would stay in the generated program.
    EXPECT_TRUE(sink.lines().empty()) << code;
    EXPECT_NE(messages().find("YRBPGSTM"), std::string::npos);
    EXPECT_NE(messages().find("Invalid comparison operator in Tvl_ConditionStatement::getComparisonOperatorLetters."),
              std::string::npos)
        << code;
  }
  // A null left operand throws too, even with a valid operator.
  EXPECT_THROW(condition_.generateRuntimeCompare(nullptr, nullptr, 3, &a, nullptr, AString()), CndSevereError);
}

// ---- IS and NOT ---------------------------------------------------------------------------

class IsNotTest : public CondTest {
 protected:
  // The simple form: the test written into the current line.
  std::string simple(Tvl_Symbol* left, Tvl_Symbol* index, const std::string& word, int code = 0,
                     uint8_t form = Stmt_SimpleOperand::formName) {
    // The analysed operands are built by hand, without parsing or name look-up, so a test can pair
    // a symbol with a word that the earlier steps might not let through.
    AnalysedOperandNode l, r;
    l.operand.symbol = left;
    l.operand.indexSymbol = index;
    // A null left symbol is allowed and gives an empty name, which lets a test check how the
    // generator refuses it.
    l.operand.name = left ? left->tvlName() : AString();
    // The form decides where the word is stored: a name goes into `name`, while a signed number
    // such as +5 or a string goes into `literal`.
    r.operand.form = form;
    (form == Stmt_SimpleOperand::formName ? r.operand.name : r.operand.literal) = AString(word);
    testkit::GenSink sink;
    // Opens a line first, because with an empty last argument the generator adds its text to the
    // line in progress.
    gen.Code(conditionGeneratorModule(), 1);
    try {
      condition_.generateIsOrNot(code, reinterpret_cast<Node*>(&l), reinterpret_cast<Node*>(&r), AString());
    } catch (...) {
      // A refused test leaves the opened line unfinished. It is ended here before the exception
      // goes on, so that the next test starts on a line of its own.
      gen.endLine();
      throw;
    }
    gen.endLine();
    // A long test goes on in further lines, split at a blank.
    std::string text;
    // Puts a continued test together again: the indentation of each line is dropped and the pieces
    // are joined with one blank. The tables below can therefore give a long test as a single
    // string, wherever it was split.
    for (const std::string& l : written(sink)) {
      const size_t first = l.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      text += (text.empty() ? "" : " ") + l.substr(first);
    }
    return text;
  }
  // Checks a refusal from all sides: the exception, the module name, the text with the offending
  // word, and return code 12. The messages are cleared first, so they must come from this call.
  template <class F>
  void expectInvalid(F&& f, const std::string& word) {
    clearMessages();
    EXPECT_THROW(f(), CndSevereError) << word;
    EXPECT_NE(messages().find("YRBPGSTM"), std::string::npos) << messages();
    EXPECT_NE(messages().find("Invalid IS/NOT test: " + word), std::string::npos) << messages();
    EXPECT_EQ(Condition::returnCode, 12);
  }
};

// Covers the words tested against the attention key item. Named keys become condition names such
// as QYWAID-ENTER, while PF keys become comparisons with two-digit values.
TEST_F(IsNotTest, FunctionKeys) {
  ShapeSymbol& aid = shape(sym_Item, dt_CHA, 2, "QYWAID");
  struct Case {
    std::string word;
    int code;
    bool equate;
    std::string text;
  };
  // With the equate option a PF key also accepts its partner twelve away: PF7 gives 07 or 19, and
  // PF24 gives 24 or 12. The key asked for comes first. NOT stands before the parentheses and so
  // negates the whole OR: NOT PF3 is true when the key is neither 03 nor 15.
  const std::vector<Case> cases = {
      {"ENTER", 0, false, "QYWAID-ENTER"},
      {"ENTER", 1, false, "NOT QYWAID-ENTER"},
      {"BYPASS", 0, false, "QYWAID-BYPASS"},
      {"CLEAR", 0, false, "QYWAID-CLEAR"},
      {"HELP", 1, false, "NOT QYWAID-HELP"},
      {"PF", 0, false, "(QYWAID >= \"01\" AND QYWAID <= \"24\")"},
      {"PF7", 0, false, "(QYWAID = \"07\")"},
      {"PF07", 0, false, "(QYWAID = \"07\")"},
      {"PF7", 0, true, "(QYWAID = \"07\" OR QYWAID = \"19\")"},
      {"PF12", 0, true, "(QYWAID = \"12\" OR QYWAID = \"24\")"},
      {"PF24", 0, true, "(QYWAID = \"24\" OR QYWAID = \"12\")"},
      {"PF13", 0, true, "(QYWAID = \"13\" OR QYWAID = \"01\")"},
      {"PF3", 1, true, "NOT (QYWAID = \"03\" OR QYWAID = \"15\")"},
      {"PA", 0, false, "QYWAID-PAKEY"},
      {"PA2", 0, false, "QYWAID-PA2"},
  };
  for (const Case& k : cases) {
    // Set for each row, true or false, since the value would otherwise carry over from the row
    // before.
    appl_->usePFEquate = k.equate;
    EXPECT_EQ(simple(&aid, nullptr, k.word, k.code), k.text) << k.word;
  }
  // PF0 and PF25 lie just outside 1 to 24, PF123 has too many digits, PFX and PF1A are not
  // numbers, and ESCAPE is no known key.
  for (const char* bad : {"PF0", "PF25", "PF123", "PFX", "PF1A", "ESCAPE"})
    expectInvalid([&] { simple(&aid, nullptr, bad); }, bad);
  // The system word is recognised by its name alone.
  ShapeSymbol& sys = shape(sym_Item, dt_CHA, 8, "QYWSYS");
  // The word is appended to the item name unchanged, with NOT in front for code 1.
  EXPECT_EQ(simple(&sys, nullptr, "KROTOVA", 1), "NOT QYWSYS-KROTOVA");
}

TEST_F(IsNotTest, RecordsMapsAndItems) {
  // Generated names end in an extra G, so the expected texts show which name is used: state tests
  // are built from generated names, such as SFILEG, while the refusals for the user quote the
  // plain name, such as WREC.
  auto* work = new Tvl_Record(AString("WREC"));
  work->setGenName("WRECG");
  work->recordType = 3;  // WORKSTOR
  auto* serial = new Tvl_Record(AString("SREC"));
  serial->setGenName("SRECG");
  serial->recordType = 2;  // SERIAL
  auto* file = new Tvl_File(AString("SFILE"));
  file->setGenName("SFILEG");
  // A serial record keeps its state under its file, so EOF becomes QYWSTA-SFILEG-EOF and not a
  // name built from SRECG. An SQL row has no file here and uses its own generated name, RROWG.
  serial->file = file;
  auto* orphan = new Tvl_Record(AString("OREC"));
  orphan->recordType = 0;  // INDEXED without its file
  // Record parameters: working-storage views of the records they were made
  // from, whose state they test.
  auto parameterOf = [](const char* name, const Tvl_Record* type) {
    auto* copy = new Tvl_Record(AString(name));
    copy->setGenName(std::string(name) + "G");
    copy->recordType = 3;
    copy->isCallParmCopy = 1;
    copy->callParmType = type;
    return copy;
  };
  auto* rowRecord = new Tvl_Record(AString("RROW"));
  rowRecord->setGenName("RROWG");
  rowRecord->recordType = 6;  // SQLROW
  Tvl_Record* serialParm = parameterOf("PSER", serial);
  Tvl_Record* rowParm = parameterOf("PROW", rowRecord);
  Tvl_Record* workParm = parameterOf("PWRK", work);
  // The record behind this parameter has no file, so following the link still finds no state to
  // test.
  Tvl_Record* orphanParm = parameterOf("PORPH", orphan);

  ShapeSymbol& map = shape(sym_Map, dt_CHA, 0, "MAP1");
  ShapeSymbol& var = shape(sym_MapVar, dt_CHA, 8, "FLD").ownedBy(map);
  ShapeSymbol& occ = shape(sym_Item, dt_BIN, 2, "OCC");
  ShapeSymbol& row = shape(sym_Record, dt_CHA, 0, "ROW");
  ShapeSymbol& col = shape(sym_RecordItem8000, dt_CHA, 8, "COL").ownedBy(row);
  ShapeSymbol& parm5 = shape(sym_CallParm5, dt_CHA, 8, "P5");
  ShapeSymbol& parm4 = shape(sym_CallParm4, dt_CHA, 8, "P4");
  ShapeSymbol& item = shape(sym_Item, dt_CHA, 8, "ITEM");
  ShapeSymbol& other = shape(sym_RecordItem1000, dt_CHA, 8, "RX");
  struct Case {
    Tvl_Symbol* left;
    Tvl_Symbol* index;
    std::string word;
    std::string text;
  };
  // The same word gives a different test for each kind of left operand. On the SQL column, NULL
  // asks for a negative indicator, TRUNC for a positive one, and BLANKS looks at the column
  // itself. In a length test the sign selects the operator and is dropped from the number: +5
  // gives > 5 and -5 gives < 5. A cursor test without a subscript means occurrence 0001.
  const std::vector<Case> cases = {
      {serial, nullptr, "EOF", "QYWSTA-SFILEG-EOF"},
      {serialParm, nullptr, "NRF", "QYWSTA-SFILEG-NRF"},
      {rowParm, nullptr, "NRF", "QYWSTA-RROWG-NRF"},
      {&map, nullptr, "MODIFIED", "QYWMAP-MODIFIED OF MAP1"},
      {&col, nullptr, "NULL", "(COL OF QYWSQL-ROW-I < ZERO)"},
      {&col, &occ, "NULLS", "(COL OF QYWSQL-ROW-I(OCC) < ZERO)"},
      {&col, nullptr, "TRUNC", "(COL OF QYWSQL-ROW-I > ZERO)"},
      {&col, nullptr, "BLANKS", "(COL = SPACES)"},
      {&parm5, nullptr, "NULL", "(P5-STATE < ZERO)"},
      {&parm5, nullptr, "NUMERIC", "(P5 IS NUMERIC)"},
      {&var, nullptr, "CURSOR",
       "(QYWMAP-CURSOR-IN-NAME OF MAP1 = \"FLD\" AND QYWMAP-CURSOR-IN-OCC OF MAP1 = 0001)"},
      {&var, &occ, "BLANK", "QYWHAST-BLANK OF FLD OF QYWIMAP-MAP1(OCC)"},
      {&var, nullptr, "DATA", "(QYWHAST-FLEN OF FLD OF QYWIMAP-MAP1 > ZERO)"},
      {&var, nullptr, "+5", "(QYWHAST-FNNN OF FLD OF QYWIMAP-MAP1 > 5)"},
      {&var, nullptr, "-5", "(QYWHAST-FNNN OF FLD OF QYWIMAP-MAP1 < 5)"},
      {&var, nullptr, "MODIFIED", "QYWHAST-IS-MODIFIED OF FLD OF QYWIMAP-MAP1"},
      {&parm4, nullptr, "CURSOR",
       "(QYWMAP-CURSOR-IN-NAME OF P4-CURSOR = P4-NAME AND QYWMAP-CURSOR-IN-OCC OF P4-CURSOR = P4-OCC)"},
      {&parm4, nullptr, "NULLS", "QYWHAST-BLANK OF P4-ATTR"},
      {&item, nullptr, "BLANK", "(ITEM = SPACES)"},
      // An item of a record of no listed kind takes the data-item row.
      {&other, nullptr, "NUMERIC", "(RX IS NUMERIC)"},
  };
  for (const Case& k : cases) {
    // A word that starts with a sign is passed as a signed literal, the others as names.
    const uint8_t form = k.word[0] == '+' || k.word[0] == '-' ? Stmt_SimpleOperand::formSigned
                                                               : Stmt_SimpleOperand::formName;
    EXPECT_EQ(simple(k.left, k.index, k.word, 0, form), k.text) << k.word;
  }
  // A cursor test with a subscript names its occurrence.
  EXPECT_EQ(simple(&var, &occ, "CURSOR"),
            "(QYWMAP-CURSOR-IN-NAME OF MAP1 = \"FLD\" AND QYWMAP-CURSOR-IN-OCC OF MAP1 = OCC)");
  // Tests that would leave the condition empty.
  expectInvalid([&] { simple(&item, nullptr, "NULL"); }, "NULL");
  // This item belongs to no map, so there is no cursor position to compare with.
  expectInvalid([&] { simple(&other, nullptr, "CURSOR"); }, "CURSOR");
  expectInvalid([&] { simple(&col, nullptr, "MODIFIED"); }, "MODIFIED");
  expectInvalid([&] { simple(&parm5, nullptr, "DATA"); }, "DATA");
  expectInvalid([&] { simple(orphan, nullptr, "EOF"); }, "EOF");
  // The same refusal must come when the record without a file is reached through a parameter.
  expectInvalid([&] { simple(orphanParm, nullptr, "EOF"); }, "EOF");
  ShapeSymbol& process = shape(sym_Process, dt_CHA, 0, "PROC");
  expectInvalid([&] { simple(&process, nullptr, "EOF"); }, "EOF");
  expectInvalid([&] { simple(nullptr, nullptr, "EOF"); }, "EOF");
  ShapeSymbol& sys = shape(sym_Item, dt_CHA, 8, "QYWSYS");
  expectInvalid([&] { simple(&sys, nullptr, "", 0, Stmt_SimpleOperand::formString); }, "");
  // A working-storage record, itself or through a parameter made from it,
  // keeps no I/O state, and an item that is no input item of a UI record no
  // modified tag: each is told as a fault of the user's logic.
  auto expectRefused = [&](auto&& f, const std::string& text) {
    clearMessages();
    EXPECT_THROW(f(), CndSevereError) << text;
    EXPECT_NE(messages().find(text), std::string::npos) << messages();
    EXPECT_EQ(messages().find("Invalid IS/NOT test"), std::string::npos) << messages();
  };
  expectRefused([&] { simple(work, nullptr, "ERR"); }, "record WREC is a working-storage record");
  expectRefused([&] { simple(workParm, nullptr, "EOF"); }, "record PWRK is a working-storage record");
  // A parameter made from a parameter: PWRK2 leads to PWRK and from there to WREC. Both links must
  // be followed to learn that it is working storage, but the message names the record the user
  // wrote, PWRK2.
  expectRefused([&] { simple(parameterOf("PWRK2", workParm), nullptr, "ERR"); }, "record PWRK2 is a working");
  expectRefused([&] { simple(&item, nullptr, "MODIFIED"); }, "item ITEM keeps no modified tag");
}

TEST_F(IsNotTest, ComplexFormStartsEachTestOnItsOwnLine) {
  ShapeSymbol& aid = shape(sym_Item, dt_CHA, 2, "QYWAID");
  AnalysedOperandNode l, r;
  l.operand.symbol = &aid;
  r.operand.name = "ENTER";
  r.operand.form = Stmt_SimpleOperand::formName;
  testkit::GenSink sink;
  for (int code : {0, 1}) {
    // The last argument opens the line: eleven blanks and IF put the IF in column 12. The method
    // leaves the line unfinished, which is why `endLine` follows each call.
    condition_.generateIsOrNot(code, reinterpret_cast<Node*>(&l), reinterpret_cast<Node*>(&r),
                               AString(std::string(11, ' ') + "IF"));
    gen.endLine();
  }
  EXPECT_EQ(written(sink), (Lines{atColumn(12, "IF QYWAID-ENTER"), atColumn(12, "IF NOT QYWAID-ENTER")}));
  // A refused test starts no line.
  sink.clear();
  // Now the word is unknown. The exception has to come before the opening IF is written, or an IF
  // without a condition would be left behind.
  r.operand.name = "ESCAPE";
  EXPECT_THROW(condition_.generateIsOrNot(0, reinterpret_cast<Node*>(&l), reinterpret_cast<Node*>(&r),
                                          AString(std::string(11, ' ') + "IF")),
               CndSevereError);
  EXPECT_TRUE(sink.lines().empty());
  // A plain token in place of an analysed operand is refused as a bad operand, with a message of
  // its own.
  EXPECT_THROW(condition_.generateIsOrNot(0, token("A"), reinterpret_cast<Node*>(&r), AString()), CndSevereError);
  EXPECT_NE(messages().find("Invalid condition operand in Tvl_ConditionStatement::generateIsOrNot."),
            std::string::npos);
}

// ---- IN -----------------------------------------------------------------------------------

class InTest : public CondTest {
 protected:
  void SetUp() override {
    CondTest::SetUp();
    // The IN expansion finds its loop index by name, so these items must exist before it runs.
    // QYWIDX4 serves arrays with index number 4. QYWIDX7 is left out on purpose for
    // `MissingIndexItem`.
    for (const char* name : {"QYWIDX4", "QYWMAP-INDEX", "QYWTBL-T-INDEX"})
      (new Tvl_SpecialItem(AString(name), dt_BIN, 2, 0))->setQualName(AString(name));
  }
  // Expands one IN test of `x` against the array `a`, each with an optional subscript, and returns
  // the lines. None of the texts expected below refers to the two labels.
  Lines expand(Tvl_Symbol* x, Tvl_Symbol* xs, Tvl_Symbol* a, Tvl_Symbol* as) {
    AnalysedOperandNode l, r;
    l.operand.symbol = x;
    l.operand.indexSymbol = xs;
    r.operand.symbol = a;
    r.operand.indexSymbol = as;
    Tvl_Label yes, no;
    testkit::GenSink sink;
    condition_.expandIN(reinterpret_cast<Node*>(&l), reinterpret_cast<Node*>(&r), yes, no, nullptr);
    return written(sink);
  }
};

TEST_F(InTest, SingleItemsAndArrays) {
  ShapeSymbol& x = shape(sym_Item, dt_CHA, 4, "X");
  ShapeSymbol& b = shape(sym_Item, dt_CHA, 4, "B");
  // The item's name is the digit itself, so the subscript of A(3) shows up as FROM 3 in the loop.
  ShapeSymbol& three = shape(sym_Item, dt_BIN, 2, "3");
  ShapeSymbol& rec = shape(sym_Record, dt_CHA, 40, "R");
  // The 10 occurrences become the UNTIL limit, and index number 4 selects QYWIDX4.
  ShapeSymbol& a = shape(sym_RecordItem2000, dt_CHA, 4, "A").occurring(10).indexed(4).ownedBy(rec);
  ShapeSymbol& table = shape(sym_Table, dt_CHA, 0, "T");
  // The 5 occurrences do not appear in the loop: a table column runs up to the count item of its
  // table, QYWTBL-T-COUNT.
  ShapeSymbol& col = shape(sym_TableItem, dt_CHA, 4, "T-COL").occurring(5).ownedBy(table);
  ShapeSymbol& map = shape(sym_Map, dt_CHA, 0, "M");
  ShapeSymbol& var = shape(sym_MapVar, dt_CHA, 4, "M-VAR").occurring(3).ownedBy(map);
  // Common end of the loops. QYWTST receives 0 when nothing matched, otherwise the number of the
  // first matching element.
  const Lines loopEnd = {atColumn(14, "END-IF"), atColumn(12, "END-PERFORM"),
                         atColumn(12, "MOVE QYWWORK-INDEX TO QYWTST")};
  struct Case {
    const char* what;
    Tvl_Symbol *a, *as;
    Lines lines;
  };
  // The work index is cleared first and ends the loop as soon as it is set. Take A(3) with a match
  // in element 5: the index runs 3, 4, 5, the work index becomes 5, the loop index steps on to 6,
  // and then the second condition stops the loop. The separate work index is therefore needed to
  // keep the 5. A map variable copies its index with MOVE, the others with SET.
  const std::vector<Case> cases = {
      {"single item", &b, nullptr,
       {atColumn(12, "MOVE 0 TO QYWWORK-INDEX"), atColumn(12, "IF X = B"), atColumn(14, "MOVE 1 TO QYWWORK-INDEX"),
        atColumn(12, "END-IF"), atColumn(12, "MOVE QYWWORK-INDEX TO QYWTST")}},
      {"A(3)", &a, &three,
       join({atColumn(12, "MOVE 0 TO QYWWORK-INDEX"), atColumn(12, "PERFORM WITH TEST BEFORE"),
             atColumn(14, "VARYING QYWIDX4 FROM 3 BY 1"), atColumn(14, "UNTIL QYWIDX4 > 10"),
             atColumn(14, "OR QYWWORK-INDEX > 0"), atColumn(14, "IF X = A (QYWIDX4)"),
             atColumn(16, "SET QYWWORK-INDEX TO QYWIDX4")},
            loopEnd)},
      {"table column", &col, nullptr,
       join({atColumn(12, "MOVE 0 TO QYWWORK-INDEX"), atColumn(12, "PERFORM WITH TEST BEFORE"),
             atColumn(14, "VARYING QYWTBL-T-INDEX FROM 1 BY 1"), atColumn(14, "UNTIL QYWTBL-T-INDEX > QYWTBL-T-COUNT"),
             atColumn(14, "OR QYWWORK-INDEX > 0"), atColumn(14, "IF X = T-COL (QYWTBL-T-INDEX)"),
             atColumn(16, "SET QYWWORK-INDEX TO QYWTBL-T-INDEX")},
            loopEnd)},
      {"map variable", &var, nullptr,
       join({atColumn(12, "MOVE 0 TO QYWWORK-INDEX"), atColumn(12, "PERFORM WITH TEST BEFORE"),
             atColumn(14, "VARYING QYWMAP-INDEX FROM 1 BY 1"), atColumn(14, "UNTIL QYWMAP-INDEX > 3"),
             atColumn(14, "OR QYWWORK-INDEX > 0"), atColumn(14, "IF X = M-VAR (QYWMAP-INDEX)"),
             atColumn(16, "MOVE QYWMAP-INDEX TO QYWWORK-INDEX")},
            loopEnd)},
  };
  for (const Case& k : cases) EXPECT_EQ(expand(&x, nullptr, k.a, k.as), k.lines) << k.what;

  // A left operand named QYWTST2 first saves QYWTST.
  ShapeSymbol& tst2 = shape(sym_Item, dt_BIN, 2, "QYWTST2");
  // The old QYWTST must be saved before anything else, because the comparison reads QYWTST2 and
  // the expansion ends by overwriting QYWTST.
  const Lines saved = expand(&tst2, nullptr, &b, nullptr);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved[0], atColumn(12, "MOVE QYWTST TO QYWTST2"));
  EXPECT_EQ(saved[1], atColumn(12, "MOVE 0 TO QYWWORK-INDEX"));

  // Runtime comparisons inside the loop stand two columns further right.
  ShapeSymbol& n = shape(sym_Item, dt_NUM, 4, "N");
  const Lines numeric = expand(&n, nullptr, &a, nullptr);
  ASSERT_GE(numeric.size(), 10u);
  EXPECT_EQ(numeric[5], atColumn(14, "MOVE QYWRTS-NUM-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM"));
  // Counted from the end, because the length of the request does not matter here: after this IF
  // come the SET, END-IF, END-PERFORM and the final MOVE.
  EXPECT_EQ(numeric[numeric.size() - 5], atColumn(14, "IF QYWRTS-NUM-EQ-CHA"));
}

// A column of an aliased table runs on the index the table control code
// declares (the table's own name) and counts to its generated count item.
TEST_F(InTest, AliasedTableUsesTheDeclaredIndex) {
  ShapeSymbol& x = shape(sym_Item, dt_CHA, 4, "X");
  auto* table = new Tvl_Table(AString("T"), 0);
  // The generated name differs from the plain one, so a loop that built its index name from TGEN
  // would fail here. The count item, in contrast, is expected to use TGEN.
  table->setGenName(AString("TGEN"));
  table->indexName = AString("QYWTBL-T-INDEX");
  ShapeSymbol& col = shape(sym_TableItem, dt_CHA, 4, "T-COL").occurring(5).ownedBy(*table);
  const Lines l = expand(&x, nullptr, &col, nullptr);
  ASSERT_GE(l.size(), 7u);
  EXPECT_EQ(l[2], atColumn(14, "VARYING QYWTBL-T-INDEX FROM 1 BY 1"));
  EXPECT_EQ(l[3], atColumn(14, "UNTIL QYWTBL-T-INDEX > QYWTBL-TGEN-COUNT"));
  EXPECT_EQ(l[6], atColumn(16, "SET QYWWORK-INDEX TO QYWTBL-T-INDEX"));
  // `SetUp` creates an index item for T but none for TGEN, so a look-up under the generated name
  // would leave this message.
  EXPECT_EQ(messages().find("No Tvl_Symbol found"), std::string::npos) << messages();
}

TEST_F(InTest, SpaceZeroMoveInsideTheLoop) {
  control_.zeroOption = 1;
  // The temporaries are prepared before the expansion, since the comparison is to read one of them
  // instead of the array element.
  Tvl_TempNumVarsHelper::create(4, 0);
  Tvl_TempNumVarsHelper::declareItems();
  Tvl_TempNumVarsHelper::zeroOutPerStmtCount();
  ShapeSymbol& x = shape(sym_Item, dt_NUM, 4, "X");
  ShapeSymbol& rec = shape(sym_Record, dt_CHA, 40, "R");
  ShapeSymbol& a = shape(sym_RecordItem2000, dt_NUM, 4, "A").occurring(10).indexed(4).ownedBy(rec);
  const Lines lines = expand(&x, nullptr, &a, nullptr);
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[4], atColumn(14, "OR QYWWORK-INDEX > 0"));
  EXPECT_EQ(lines[5], atColumn(12, "MOVE A (QYWIDX4)(1:LENGTH OF A (QYWIDX4))"));
  EXPECT_EQ(lines[9], atColumn(12, "END-IF"));
  // The comparison then reads the temporary, without a subscript.
  EXPECT_EQ(lines[10].find(atColumn(14, "IF X = ")), 0u) << lines[10];
  EXPECT_EQ(lines[10].find("QYWIDX4"), std::string::npos) << lines[10];
}

TEST_F(InTest, MissingIndexItem) {
  ShapeSymbol& x = shape(sym_Item, dt_CHA, 4, "X");
  ShapeSymbol& rec = shape(sym_Record, dt_CHA, 40, "R");
  // Index number 7 asks for QYWIDX7, which the fixture does not create.
  ShapeSymbol& a = shape(sym_RecordItem800, dt_CHA, 4, "A").occurring(10).indexed(7).ownedBy(rec);
  // Has several occurrences but no index number and no owner, so no index name can be formed for
  // it.
  ShapeSymbol& odd = shape(sym_Item, dt_CHA, 4, "ODD").occurring(3);
  struct Case {
    Tvl_Symbol* a;
    std::string text;
  };
  for (const Case& k : {Case{&a, "No Tvl_Symbol found for symbol_QywWord, \"QYWIDX7\""},
                        Case{&odd, "No Tvl_Symbol found for symbol_QywWord, \"\""}}) {
    testkit::GenSink sink;
    clearMessages();
    EXPECT_THROW(expand(&x, nullptr, k.a, nullptr), CndSevereError);
    EXPECT_NE(messages().find(k.text), std::string::npos) << messages();
    EXPECT_NE(messages().find("YRBPGSTM"), std::string::npos);
    EXPECT_TRUE(sink.lines().empty());
  }
  // The operand is checked before the index look-up: A would fail on its missing index as well,
  // yet the message is about the operand.
  EXPECT_THROW(expand(nullptr, nullptr, &a, nullptr), CndSevereError);
  EXPECT_NE(messages().find("Invalid condition operand in Tvl_ConditionStatement::expandIN."), std::string::npos);
}

}  // namespace
