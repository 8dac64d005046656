// Assignments: how the two names of a move are qualified, the usage flags and
// temporaries of a store, the arithmetic and remainder forms, the overflow
// checks and the moves between operands of different types.
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "exprtest.h"
#include "items.h"
#include "modelstate.h"
#include "records.h"
#include "shapesymbol.h"
#include "sink.h"
#include "stmtfixture.h"

namespace {

using exprtest::binary;
using exprtest::integer;
using exprtest::paren;
using exprtest::token;
using exprtest::unary;
using testkit::ShapeSymbol;
using Lines = std::vector<std::string>;

// Fixture for assignment statements. A test registers its symbols with sym, builds a statement
// from trees whose names refer to them, and compares the COBOL text that lines returns. Settings
// such as control_.math are read while the statement is analysed and generated, so a test sets
// them before those steps.
class AssignTest : public StatementRun {
 protected:
  // A symbol of a chosen kind and shape whose COBOL name is its source name.
  ShapeSymbol& sym(const char* name, uint8_t type, int32_t integers, int32_t decimals, Enum_Symbol kind = sym_Item) {
    // The length of a symbol is its total of digits, so sym("A", dt_NUM, 5, 2) is 7 long with 2
    // decimals. For character types the decimals are 0 and the integers are simply the length.
    return shapes_.emplace_back(kind, type, integers + decimals, decimals, name);
  }
  // Takes the target first and the source second, as a COMPUTE is written. The rounding mark goes
  // on the node before the statement is constructed from it, so the statement sees it from the
  // start.
  std::unique_ptr<Tvl_AssignmentStatement> statement(Node* target, Node* source, bool simple, bool rounded = false) {
    Node* tree = newAssignTree(target, source, simple);
    if (rounded) reinterpret_cast<AssignNode*>(tree)->columnRounding = 1;
    return std::make_unique<Tvl_AssignmentStatement>(tree, 0);
  }
  // Runs the three analysis steps in the order the generator depends on: operands are resolved
  // first, then usage flags are collected, then the second phase runs. Any of them may stop with
  // an exception, which passes through to the test.
  void analyse(Tvl_AssignmentStatement& s) {
    s.analyzePhase1(*appl_, none_, nullptr);
    s.analyzePhase1Usage(*appl_, nullptr);
    s.analyzePhase2(*appl_, nullptr);
  }
  // Analysis, the declarations it asked for, then the lines of generate.
  Lines lines(Tvl_AssignmentStatement& s, bool analysed = false) {
    if (!analysed) analyse(s);
    // Analysis only asks for temporaries. They are declared here, ahead of the naming step, so
    // that they exist as symbols when COBOL names are handed out and generate can refer to them.
    Tvl_TempVarsHelper::declareItems();
    Tvl_Symbol::assignCobolNames();
    // The sink is not passed to generate, yet the output is read from it. It must therefore be
    // constructed before generate runs and live until its lines have been copied.
    testkit::GenSink sink;
    s.generate(*appl_, nullptr, &blockNamed());
    return trimmed(sink.lines());
  }
  static Lines trimmed(const Lines& in) {
    Lines out;
    for (std::string l : in) {
      // Fixed-format COBOL text ends in column 72. The cut comes before the blanks are stripped,
      // because it can expose trailing blanks that stood in front of whatever followed in column
      // 73. A line that is blank throughout stays as an empty string, so line counts are
      // unchanged.
      if (l.size() > 72) l.resize(72);
      while (!l.empty() && l.back() == ' ') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  // Builds the process block on first use and keeps it in the fixture, so that each generate call
  // of one test works with the same block.
  TestBlock& blockNamed() {
    if (!named_) named_ = std::make_unique<TestBlock>(nullptr, std::string(), stmtBlock_Process);
    return *named_;
  }
  // Expects a stop with message 62 of `unit` carrying `text`.
  template <class F>
  void expectStop(F&& f, const char* unit, const std::string& text) {
    // Messages of an earlier stop are dropped first. Without this, a test that expects several
    // stops in a row could find its text in what a previous one left behind.
    clearMessages();
    EXPECT_THROW(f(), CndSevereError) << text;
    EXPECT_NE(messages().find(unit), std::string::npos) << messages();
    EXPECT_NE(messages().find(text), std::string::npos) << messages();
  }
  // With num, the pair of lines that tells the runtime where an error arose. The column depends on
  // the nesting: 12 at statement level, 14 inside an IF and 16 below ON SIZE ERROR.
  static std::string id(size_t column) { return at(column, "MOVE \"B1\" TO QYWRTS-PRC-NAME"); }
  static std::string num(size_t column) { return at(column, "MOVE 0 TO QYWRTS-PRC-NUM"); }
  // Whether the temporary of that name was declared.
  static bool declared(const char* name) { return Tvl_SpecialItem::find(name) != nullptr; }
  // How many temporaries of one shape have been requested, where s is the integer digits and d the
  // decimals. A shape nobody asked for has no entry and counts as 0, so tests can check that
  // nothing was requested.
  size_t tempCount(uint32_t s, uint32_t d) {
    for (const auto& h : modelState().tempHelpers)
      if (h.s == s && h.d == d) return h.count;
    return 0;
  }

  FuncFixUpProcessor none_;
  // A deque, because sym hands out references that tests keep while they add more symbols.
  // Appending to a deque leaves references to its elements valid, whereas a growing vector would
  // move them.
  std::deque<ShapeSymbol> shapes_;
  std::unique_ptr<TestBlock> named_;
};

// ---- qualification of the two names -------------------------------------------------------

TEST_F(AssignTest, NamesAreQualifiedAgainstEachOther) {
  ShapeSymbol& r1 = sym("R1", dt_CHA, 8, 0, sym_Record);
  ShapeSymbol& r2 = sym("R2", dt_CHA, 8, 0, sym_Record);
  ShapeSymbol& r2item = sym("R2", dt_CHA, 4, 0, sym_RecordItem800);
  ShapeSymbol& a = sym("A", dt_CHA, 4, 0, sym_RecordItem800);

  // A record as target makes the ambiguous name R2 resolve to the record.
  auto records = statement(token("R1"), token("R2"), true);
  records->analyzePhase1(*appl_, none_, nullptr);
  EXPECT_EQ(records->target.symbol, &r1);
  auto* source = reinterpret_cast<AnalysedOperandNode*>(records->source.workingTree.get());
  // R2 is a record and an item: R1 decides, both are containers.
  EXPECT_EQ(source->operand.symbol, &r2);

  // The same source name with an item as target now resolves to the item, so the result depends on
  // the kind of the target and not on the name alone.
  auto item = statement(token("A"), token("R2"), true);
  item->analyzePhase1(*appl_, none_, nullptr);
  EXPECT_EQ(item->target.symbol, &a);
  EXPECT_EQ(reinterpret_cast<AnalysedOperandNode*>(item->source.workingTree.get())->operand.symbol, &r2item);

  // Names that name nothing: the user's mistake, told with the source's name.
  auto neither = statement(token("X"), token("Y"), true);
  expectFault([&] { neither->analyzePhase1(*appl_, none_, nullptr); }, 79, {" item Y"});
  // The failed lookup leaves the target without a symbol, not with a half-resolved one.
  EXPECT_EQ(neither->target.symbol, nullptr);
}

TEST_F(AssignTest, UsageFlagsAndBinaryTemporaries) {
  ShapeSymbol& dest = sym("QYWDEST", dt_CHA, 8, 0);
  ShapeSymbol& lit = sym("5", dt_NUM, 1, 0, sym_LitNumeric);
  // Here the source comes first and the target second, the reverse of statement().
  analyzeAssignmentUsage(&lit, &dest);
  EXPECT_TRUE(appl_->usesQYWDEST);
  EXPECT_TRUE(appl_->callsFoldService);

  // Seven integer digits go into four, so high-order digits can be lost. The packed target
  // requests no temporary for this, while the binary one does.
  ShapeSymbol& seven = sym("N7", dt_NUM, 7, 2);
  analyzeAssignmentUsage(&seven, &sym("P4", dt_PACK, 4, 2));
  EXPECT_EQ(tempCount(5, 2), 0u);
  analyzeAssignmentUsage(&seven, &sym("B4", dt_BIN, 4, 2));
  // The temporary has one integer digit more than the target, 4 + 1 = 5, and the same 2 decimals.
  // The extra digit is what lets generated code notice a value that is too large.
  EXPECT_EQ(tempCount(5, 2), 1u);

  // A MIX store asks for the mixed service only.
  analyzeAssignmentUsage(&sym("M", dt_MIX, 4, 0), &sym("H", dt_HEX, 4, 0));
  EXPECT_TRUE(appl_->callsMixService);
  // The hex service stays unrequested although the target H is a HEX item: the MIX source decides.
  EXPECT_FALSE(appl_->callsHexService);
  analyzeAssignmentUsage(&sym("QYWDTEL", dt_CHA, 8, 0), &sym("T", dt_CHA, 8, 0));
  EXPECT_TRUE(appl_->callsQYWDTEL);
}

// ---- arithmetic -----------------------------------------------------------------------------

TEST_F(AssignTest, CobolArithmeticIsOneCompute) {
  // With math at 1 the expression is left to COBOL in a single COMPUTE, and no temporaries are
  // stepped through. Setting 2, used in the next test, splits it up.
  control_.math = 1;
  sym("A", dt_NUM, 5, 2);
  sym("B", dt_NUM, 5, 2);
  sym("C", dt_NUM, 5, 2);
  auto s = statement(token("A"), binary(kNodeBinaryAdd, token("B"), unary(kNodeUnaryMinus, token("C"))), false, true);
  EXPECT_FALSE(s->isComplex());
  // A unary minus is written as a multiplication by -1 in parentheses, and ROUNDED belongs to the
  // receiving item, not to the expression.
  EXPECT_EQ(lines(*s), (Lines{at(12, "COMPUTE A ROUNDED = B + (-1 * C)"), at(12, "END-COMPUTE")}));
}

TEST_F(AssignTest, OwnArithmeticStepsThroughTemporaries) {
  control_.math = 2;
  sym("A", dt_NUM, 5, 2);
  sym("B", dt_NUM, 5, 3);
  sym("C", dt_NUM, 5, 2);
  sym("D", dt_NUM, 5, 2);
  sym("E", dt_NUM, 5, 4);
  // The temporaries take the 2 decimals of A and fill up to 18 digits, which gives S16-D2. B has 3
  // decimals, one more than they keep, so it is first cut into temporary 1. The product goes into
  // temporary 2, and the sum is then formed in temporary 1 from two values of equal scale.
  auto s = statement(token("A"), binary(kNodeBinaryAdd, token("B"), binary(kNodeBinaryMul, token("C"), token("D"))),
                     false);
  EXPECT_TRUE(s->isComplex());
  EXPECT_EQ(lines(*s), (Lines{at(12, "COMPUTE QYWTMP-1-S16-D2 = B"), at(12, "END-COMPUTE"),
                              at(12, "COMPUTE QYWTMP-2-S16-D2 = C * D"),
                              at(12, "COMPUTE QYWTMP-1-S16-D2 = QYWTMP-1-S16-D2 + QYWTMP-2-S16-D2"),
                              at(12, "COMPUTE A = QYWTMP-1-S16-D2"), at(12, "END-COMPUTE")}));
  EXPECT_TRUE(declared("QYWTMP-2-S16-D2"));
  // The deepest point of this expression holds two values at once, so a third temporary must not
  // be declared.
  EXPECT_FALSE(declared("QYWTMP-3-S16-D2"));

  // Rounding needs a digit to round on, so the temporary keeps one decimal more than A: 2 + 1 = 3,
  // leaving 18 - 3 = 15 integer digits. The 3 decimals of B now fit, so B is not cut beforehand
  // and the sum takes one step.
  auto rounded = statement(token("A"), binary(kNodeBinaryAdd, token("B"), token("C")), false, true);
  EXPECT_EQ(lines(*rounded), (Lines{at(12, "COMPUTE QYWTMP-1-S15-D3 = B + C"),
                                    at(12, "COMPUTE A ROUNDED = QYWTMP-1-S15-D3"), at(12, "END-COMPUTE")}));
  EXPECT_TRUE(declared("QYWTMP-1-S15-D3"));

  // One operand at the top is not cut first.
  auto single = statement(token("A"), token("E"), false);
  EXPECT_EQ(lines(*single), (Lines{at(12, "COMPUTE A = E"), at(12, "END-COMPUTE")}));
}

TEST_F(AssignTest, EighteenDecimalsRoundedKeepEighteen) {
  control_.math = 2;
  sym("A", dt_NUM, 0, 18);
  sym("B", dt_NUM, 0, 18);
  sym("C", dt_NUM, 0, 18);
  // The extra decimal for rounding would make 19, beyond the 18 digits a temporary can have. The
  // shape therefore stays at 0 integer digits and 18 decimals.
  auto s = statement(token("A"), binary(kNodeBinaryAdd, token("B"), token("C")), false, true);
  analyse(*s);
  EXPECT_EQ(tempCount(0, 18), 2u);
}

TEST_F(AssignTest, OverflowChecksOfBinaryTargets) {
  control_.math = 1;
  control_.useNumOverflow = 1;
  sym("B", dt_NUM, 5, 2);
  sym("C", dt_NUM, 5, 2);
  struct Case {
    int32_t integers;
    // The result field normally has one integer digit more than the target, so 9 becomes 10. For
    // 16 integers and 2 decimals that would make 19 digits, so the field stays at S16-D2 and the
    // routine for the maximum value is performed instead.
    const char* result;
    const char* perform;
  } cases[] = {{9, "QYWRES-S10-D2", "PERFORM QYWOVER-ROUTINE"}, {16, "QYWRES-S16-D2", "PERFORM QYWOVER-MAX-VALUE-ROUTINE"}};
  for (const Case& c : cases) {
    // A separate name for each case, A9 and A16, so that the second lookup cannot find the symbol
    // of the first.
    const std::string name = "A" + std::to_string(c.integers);
    sym(name.c_str(), dt_BIN, c.integers, 2);
    auto s = statement(token(name.c_str()), binary(kNodeBinaryAdd, token("B"), token("C")), false);
    const std::string r = c.result;
    // Two checks follow one another. ON SIZE ERROR catches a sum that does not fit the result
    // field, and the comparison after the MOVE catches a value that fitted there but was changed
    // on its way into the binary target.
    EXPECT_EQ(lines(*s), (Lines{at(12, "COMPUTE " + r + " = B + C"), at(14, "ON SIZE ERROR"), id(16), num(16),
                                at(16, c.perform), at(12, "END-COMPUTE"), at(12, "MOVE " + r + " TO " + name),
                                at(12, "IF " + r), at(14, "NOT = " + name), id(14), num(14), at(14, c.perform),
                                at(12, "END-IF")}))
        << name;
  }
}

TEST_F(AssignTest, Remainders) {
  control_.math = 1;
  control_.useNumOverflow = 1;
  sym("A", dt_BIN, 5, 0);
  sym("N", dt_NUM, 5, 0);
  sym("B", dt_NUM, 5, 0);
  sym("C", dt_NUM, 5, 0);
  // By the literal 0: nothing to divide, the overflow routine only.
  auto zero = statement(token("A"), binary(kNodeBinaryRem, token("B"), integer("0")), false);
  EXPECT_EQ(lines(*zero), (Lines{id(12), num(12), at(12, "PERFORM QYWOVER-ROUTINE")}));

  control_.useNumOverflow = 0;
  // Minus, parentheses, minus, remainder: the parentheses between the signs must not hide the
  // inner one. DIVIDE delivers the remainder straight into N, and the signs are applied to N
  // afterwards.
  auto negated = statement(
      token("N"), unary(kNodeUnaryMinus, paren(unary(kNodeUnaryMinus, binary(kNodeBinaryRem, token("B"), token("C"))))),
      false);
  const Lines divide = {at(12, "DIVIDE B"), at(14, "BY C"), at(14, "GIVING QYWRES-S18-D0"), at(14, "REMAINDER N"),
                        at(12, "END-DIVIDE")};
  Lines want = divide;
  // Each minus produces its own COMPUTE on the target. The two cancel out arithmetically but are
  // both written, so a change that folds them has to adapt this expectation.
  want.push_back(at(12, "COMPUTE N = (-1 * N)"));
  want.push_back(at(12, "COMPUTE N = (-1 * N)"));
  EXPECT_EQ(lines(*negated), want);
}

TEST_F(AssignTest, NegatedRemainderSidesNumberTheirTemporaries) {
  control_.math = 1;
  sym("N", dt_NUM, 5, 0);
  sym("X", dt_NUM, 4, 1);
  sym("Y", dt_NUM, 4, 1);
  sym("Z", dt_NUM, 6, 0);
  // X and Y have the same shape, 4 integer digits and 1 decimal. Both negated values are needed at
  // the same time by the DIVIDE, so they must land in different temporaries, numbered 1 and 2.
  auto same = statement(token("N"), binary(kNodeBinaryRem, unary(kNodeUnaryMinus, token("X")),
                                           unary(kNodeUnaryMinus, token("Y"))),
                        false);
  const Lines got = lines(*same);
  EXPECT_TRUE(declared("QYWTMP-2-S4-D1"));
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], at(12, "COMPUTE QYWTMP-1-S4-D1 = (-1 * X)"));
  EXPECT_EQ(got[1], at(12, "COMPUTE QYWTMP-2-S4-D1 = (-1 * Y)"));

  // Numbers count within a shape. X needs S4-D1 and Z needs S6-D0, so both get number 1, and the
  // numbering also starts afresh for this second statement.
  auto mixed = statement(token("N"), binary(kNodeBinaryRem, unary(kNodeUnaryMinus, token("X")),
                                            unary(kNodeUnaryMinus, token("Z"))),
                         false);
  const Lines two = lines(*mixed);
  EXPECT_TRUE(declared("QYWTMP-1-S6-D0"));
  EXPECT_FALSE(declared("QYWTMP-2-S6-D0"));
  ASSERT_GE(two.size(), 2u);
  EXPECT_EQ(two[0], at(12, "COMPUTE QYWTMP-1-S4-D1 = (-1 * X)"));
  EXPECT_EQ(two[1], at(12, "COMPUTE QYWTMP-1-S6-D0 = (-1 * Z)"));
}

TEST_F(AssignTest, RemainderInsideASumIsRefused) {
  sym("A", dt_NUM, 5, 0);
  sym("B", dt_NUM, 5, 0);
  sym("C", dt_NUM, 5, 0);
  // Builds a fresh tree at each call, so that what one statement's analysis does to its nodes
  // cannot influence the next statement.
  auto sum = [] { return binary(kNodeBinaryAdd, token("B"), paren(binary(kNodeBinaryRem, token("B"), token("C")))); };
  control_.math = 1;
  auto cobol = statement(token("A"), sum(), false);
  expectStop([&] { lines(*cobol); }, "YRBPGASN", "Tvl_AssignmentStatement::generateSimpleExpression has an invalid tree.");
  // Analysed under math 1 and generated under math 2. Under math 2 the analysis itself stops, as
  // the last case shows, so the check in generateComplexExpression could not be reached without
  // switching in between.
  auto own = statement(token("A"), sum(), false);
  analyse(*own);
  control_.math = 2;
  expectStop([&] { lines(*own, true); }, "YRBPGASN",
             "Tvl_AssignmentStatement::generateComplexExpression has an invalid tree.");
  // math is still 2 here, so the tree is refused during analysis already, with a message from a
  // different unit than in the two generation cases.
  auto analysed = statement(token("A"), sum(), false);
  expectStop([&] { analyse(*analysed); }, "YRBPSASN", "Invalid tree in analyzeArithExpr");
}

TEST_F(AssignTest, BadTargetsStopInTheConstructor) {
  struct Case {
    Node* target;
    const char* text;
  } cases[] = {
      {binary(kNodeDot, paren(token("A")), token("B")), "Left tree of DOT_OP isn't a TOKEN_TREE!"},
      {exprtest::subscript(paren(token("A")), token("I")), "Invalid tree in Tvl_AssignmentStatement::getStartingLineNumber"},
      {paren(token("A")), "Invalid tree in Stmt_SimpleOperand::reader"},
  };
  for (const Case& c : cases)
    expectStop([&] { statement(c.target, token("B"), true); }, "YRBPSASN", c.text);
}

// ---- moves between operands ----------------------------------------------------------------

class MoveTest : public AssignTest {
 protected:
  // Generates a single move without any analysis. The operands are passed directly, and the trees
  // for T and S merely serve to construct a statement. Since nothing requests temporaries here, a
  // test whose move needs one must create it beforehand.
  Lines move(Tvl_Symbol& from, Tvl_Symbol& to) {
    Tvl_TempVarsHelper::declareItems();
    Tvl_Symbol::assignCobolNames();
    auto s = statement(token("T"), token("S"), true);
    testkit::GenSink sink;
    uint32_t counter = 1;
    s->generateMove(counter, &from, nullptr, &to, nullptr, "B1");
    // The counter is passed by reference. A move that uses QYWTMP-1 has to leave it at 1 again,
    // otherwise the moves after it would number their temporaries differently.
    EXPECT_EQ(counter, 1u);
    return trimmed(sink.lines());
  }
};

TEST_F(MoveTest, PlainAndServiceMoves) {
  taskSet.uqkSVC = "UQKRSVCS";
  EXPECT_EQ(move(sym("N1", dt_NUM, 5, 2), sym("N2", dt_NUM, 5, 2)), (Lines{at(12, "MOVE N1 TO N2")}));
  // Shortening a hex item is an ordinary MOVE, split over two lines. Lengthening one, from 4 to 8
  // below, goes through the runtime service, which is given both lengths.
  EXPECT_EQ(move(sym("H8", dt_HEX, 8, 0), sym("H4", dt_HEX, 4, 0)), (Lines{at(12, "MOVE H8"), at(14, "TO H4")}));
  const Lines hex = move(sym("X4", dt_HEX, 4, 0), sym("X8", dt_HEX, 8, 0));
  ASSERT_GE(hex.size(), 3u);
  EXPECT_EQ(hex[0], at(12, "MOVE QYWRTS-HEX-MOVE TO QYWRTS-HEX-SVCS-NUM"));
  EXPECT_EQ(hex[1], at(12, "MOVE LENGTH OF X4 TO QYWRTS-HEX-SRC-STR-LEN"));
  EXPECT_EQ(hex[2], at(12, "MOVE LENGTH OF X8 TO QYWRTS-HEX-TGT-STR-LEN"));

  const Lines cha = move(sym("C", dt_CHA, 8, 0), sym("N", dt_NUM, 8, 0));
  ASSERT_FALSE(cha.empty());
  EXPECT_EQ(cha.front(), id(12));
  EXPECT_EQ(cha.back(), at(12, "MOVE SPACES TO QYWRTS-NUM-SIGN"));

  // The date item is filled by a PERFORM, which must come before the MOVE that reads it.
  const Lines date = move(sym("QYWDTEL", dt_CHA, 8, 0), sym("D", dt_CHA, 8, 0));
  EXPECT_EQ(date, (Lines{at(12, "PERFORM QYWGET-QYWDTE"), at(12, "MOVE QYWDTEL TO D")}));
}

TEST_F(MoveTest, OccurringOperandsWithoutSubscriptAddressTheFirstElement) {
  EXPECT_EQ(move(sym("A3", dt_CHA, 4, 0, sym_RecordItem800).occurring(3), sym("T", dt_CHA, 4, 0)),
            (Lines{at(12, "MOVE A3 (1) TO T")}));
  // A numeric literal into a character item keeps its digits as text.
  EXPECT_EQ(move(sym("42", dt_NUM, 2, 0, sym_LitNumeric), sym("C", dt_CHA, 4, 0)),
            (Lines{at(12, "MOVE \"42\" TO C")}));
}

// A pair of types that no COBOL MOVE carries out stops the generation with a
// message naming the statement's line, its process and both items; the
// statement is never left out without a word.
TEST_F(MoveTest, PairsWithoutAMoveStopTheGeneration) {
  // Message 93 stands for a non-numeric source and a numeric target, 94 for a number with decimals
  // going into characters. Two pairs are absent because they do have a move: CHA into NUM uses the
  // service, and NUM with decimals into CHA is moved by its characters.
  struct Case {
    uint8_t sourceType;
    int32_t sourceDecimals;
    uint8_t targetType;
    int message;
  } cases[] = {
      {dt_CHA, 0, dt_BIN, 93},  {dt_CHA, 0, dt_PACK, 93}, {dt_CHA, 0, dt_NUMC, 93},  {dt_CHA, 0, dt_PACF, 93},
      {dt_HEX, 0, dt_NUM, 93},  {dt_HEX, 0, dt_BIN, 93},  {dt_DBCS, 0, dt_NUM, 93},  {dt_PACK, 2, dt_CHA, 94},
      {dt_BIN, 2, dt_CHA, 94},  {dt_NUMC, 1, dt_CHA, 94}, {dt_PACF, 2, dt_CHA, 94},  {dt_NUM, 2, dt_HEX, 94},
      {dt_PACK, 2, dt_HEX, 94}, {dt_PACF, 2, dt_MIX, 94}, {dt_NUM, 1, dt_MIX, 94},
  };
  for (const Case& c : cases) {
    // The type name is part of the item name behind a two-character prefix, so substr(2) below
    // yields the type that the message must show next to the item.
    const std::string s = std::string("S-") + enumToString(static_cast<Enum_DataType>(c.sourceType));
    const std::string t = std::string("T-") + enumToString(static_cast<Enum_DataType>(c.targetType));
    // Names such as the one for a CHA source are registered again in several cases. This does no
    // harm, as move receives the symbols themselves and looks nothing up by name.
    Tvl_Symbol& from = sym(s.c_str(), c.sourceType, 5, c.sourceDecimals);
    Tvl_Symbol& to = sym(t.c_str(), c.targetType, 10, 0);
    clearMessages();
    EXPECT_THROW(move(from, to), CndSevereError) << s << " " << t;
    // The message's inserts: the line, the process, then each item with its type.
    const std::string expected = "e " + std::to_string(c.message) + ", 0 B1 " + s + " " + s.substr(2) + " " + t +
                                 " " + t.substr(2) + "\r\n";
    EXPECT_NE(messages().find(expected), std::string::npos) << expected << " in " << messages();
    EXPECT_EQ(Condition::returnCode, 12);
  }
}

// A number goes into characters as COBOL takes it: a NUM item by its
// characters, a whole number of any other type by a plain MOVE, a numeric
// literal as its digits.
TEST_F(MoveTest, NumbersIntoCharacters) {
  // COBOL does not allow a numeric item with decimals to be moved to an alphanumeric one.
  // Reference modification over the full length makes the sender alphanumeric, so the digits move
  // as they are stored, without a decimal point.
  EXPECT_EQ(move(sym("N", dt_NUM, 5, 2), sym("C", dt_CHA, 10, 0)),
            (Lines{at(12, "MOVE N(1:LENGTH OF N) TO C")}));
  EXPECT_EQ(move(sym("P", dt_PACK, 5, 0), sym("C", dt_CHA, 10, 0)), (Lines{at(12, "MOVE P TO C")}));
  EXPECT_EQ(move(sym("B", dt_BIN, 9, 0), sym("C", dt_CHA, 10, 0)), (Lines{at(12, "MOVE B TO C")}));
  // In quotes the literal is text, so its decimal point arrives in C as a character.
  EXPECT_EQ(move(sym("12.5", dt_NUM, 2, 1, sym_LitNumeric), sym("C", dt_CHA, 4, 0)),
            (Lines{at(12, "MOVE \"12.5\" TO C")}));
}

// A program that declares DECIMAL-POINT IS COMMA reads a decimal literal only
// with a comma: the literal moves into a number as 12,5, while characters take
// it with the point the logic wrote, as they do under a decimal point.
TEST_F(MoveTest, DecimalLiteralsTakeTheProgramsDecimalPoint) {
  struct Case {
    char point;
    const char* text;
    const char* intoNumber;
    const char* intoCharacters;
  } cases[] = {
      {',', "12.5", "MOVE 12,5 TO N", "MOVE \"12.5\" TO C"},
      {',', "-.25", "MOVE -,25 TO N", "MOVE \"-.25\" TO C"},
      {',', "42", "MOVE 42 TO N", "MOVE \"42\" TO C"},
      {'.', "12.5", "MOVE 12.5 TO N", "MOVE \"12.5\" TO C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.point) + " " + c.text);
    // Set before the move is generated, since the comma is chosen when the literal is written out
    // as a number.
    control_.decimalPoint = c.point;
    Tvl_LitNumeric* literal = Tvl_LitNumeric::create(c.text, 0);
    literal->byteCount = static_cast<uint32_t>(literal->integerDigits(0));
    EXPECT_EQ(move(*literal, sym("N", dt_NUM, 5, 2)), (Lines{at(12, c.intoNumber)}));
    EXPECT_EQ(move(*literal, sym("C", dt_CHA, 5, 0)), (Lines{at(12, c.intoCharacters)}));
    // Its digits and decimals are those of the text as written.
    EXPECT_EQ(literal->text, c.text);
  }
}

// An SQL row item takes the indicator of its source when both have one; else
// its indicator is cleared.
TEST_F(MoveTest, IndicatorsOfRowItems) {
  auto& from = *new Tvl_Record(AString("ROW1"));
  auto& to = *new Tvl_Record(AString("ROW2"));
  ShapeSymbol& s = sym("S", dt_CHA, 8, 0, sym_RecordItem8000).ownedBy(from);
  ShapeSymbol& t = sym("T", dt_CHA, 8, 0, sym_RecordItem8000).ownedBy(to);
  Tvl_Symbol::assignCobolNames();
  from.setGenName("ROW1");
  to.setGenName("ROW2");
  // Both moves go to T, whose row has an indicator. S belongs to a row as well, so its indicator
  // is copied ahead of the data. C belongs to none, so the indicator of T is set to zeros after
  // the data.
  struct Case {
    Tvl_Symbol& source;
    Lines lines;
  } cases[] = {
      {s, {at(12, "MOVE S OF QYWSQL-ROW1-I TO T OF QYWSQL-ROW2-I"), at(12, "MOVE S TO T")}},
      {sym("C", dt_CHA, 8, 0), {at(12, "MOVE C TO T"), at(12, "MOVE ZEROS TO T OF QYWSQL-ROW2-I")}},
  };
  for (const Case& c : cases) EXPECT_EQ(move(c.source, t), c.lines) << c.source.tvlName().str();
}

// A file's destination is folded after the move; the midrange target compares
// it with the folded copy itself.
TEST_F(MoveTest, DestinationOfAFileIsFolded) {
  taskSet.uqkSVC = "UQKRSVCS";
  auto& file = *new Tvl_File(AString("F1"));
  file.fileKind = 1;
  auto& record = *new Tvl_Record(AString("R1"));
  // The destination is tied to the file through its record: the item belongs to the record, and
  // the record points to the file whose name F1 appears in the generated fields.
  record.file = &file;
  ShapeSymbol& dest = sym("QYWDEST", dt_CHA, 65, 0).ownedBy(record);
  ShapeSymbol& src = sym("D", dt_CHA, 65, 0);
  const std::string call = "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK";
  // On system 11 the destination is folded first and then compared with the folded copy, which
  // sets both flags. On system 3 the flags are tested first, then the destination is copied and
  // the copy is folded. The 65 in the request is the length of QYWDEST.
  struct Case {
    uint8_t system;
    Lines lines;
  } cases[] = {
      {11,
       {at(12, "MOVE D TO QYWDEST"), at(12, "MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM"),
        at(12, "SET QYWRTS-FLD-TYPE-SCHA TO TRUE"), at(12, "MOVE 65 TO QYWRTS-FLD-BYTES"), at(12, call),
        at(38, "QYWRTS-FLD-REQUEST-BLOCK"), at(38, "QYWFILE-F1-QYWDEST"), at(12, "END-CALL"),
        at(12, "IF QYWFILE-F1-QYWDEST IS NOT EQUAL TO"), at(15, "QYWFILE-F1-QYWDEST-FLD"),
        at(14, "MOVE \"Y\" TO QYWFILE-F1-DEST-DIFF"), at(14, "MOVE \"Y\" TO QYWFILE-F1-CLOSE-DEST"),
        at(12, "END-IF")}},
      {3,
       {at(12, "MOVE D TO QYWDEST"), at(12, "IF QYWFILE-F1-DESTC = \"N\""),
        at(14, "AND QYWFILE-F1-DEST-DIFF = \"Y\""), at(14, "MOVE \"Y\" TO QYWFILE-F1-CLOSE-DEST"), at(12, "END-IF"),
        at(12, "MOVE \"Y\" TO QYWFILE-F1-DESTC"), at(12, "MOVE QYWFILE-F1-QYWDEST"),
        at(14, "TO QYWFILE-F1-QYWDEST-FLD"), at(12, "MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM"),
        at(12, "SET QYWRTS-FLD-TYPE-SCHA TO TRUE"), at(12, "MOVE 65 TO QYWRTS-FLD-BYTES"), at(12, call),
        at(34, "QYWRTS-FLD-REQUEST-BLOCK"), at(28, "QYWFILE-F1-QYWDEST-FLD"), at(12, "END-CALL")}},
  };
  for (const Case& c : cases) {
    control_.targSys = c.system;
    file.setGenName("F1");
    EXPECT_EQ(move(src, dest), c.lines) << int{c.system};
  }
  // Files of kinds 8 and 9 have no destination to fold.
  for (uint8_t kind : {8, 9}) {
    // The same file object changes its kind, and the target system is still 3 from the last case
    // above. The plain MOVE must be all that remains.
    file.fileKind = kind;
    EXPECT_EQ(move(src, dest), (Lines{at(12, "MOVE D TO QYWDEST")})) << int{kind};
  }
}

TEST_F(MoveTest, TimeIntoANumberOnTheMidrangeTarget) {
  control_.targSys = 11;
  taskSet.uqkERR = "UQKERR";
  // Here the move is replaced by a runtime error: the time is fetched, error 27 is reported, and
  // the program ends if the runtime asks for it. No line stores anything into N.
  const Lines got = move(sym("QYWTIM", dt_CHA, 8, 0), sym("N", dt_NUM, 6, 0));
  EXPECT_EQ(got, (Lines{at(12, "PERFORM QYWGET-QYWTIM"), id(12), num(12), at(12, "MOVE 27 TO QYWRTS-ERROR-NUM"),
                        at(12, "CALL \"UQKERR\" USING QYWRTS-CONTROL-BLOCK"), at(26, "BY CONTENT  \"C0x01, M0027;\""),
                        at(12, "IF QYWRTS-TERMINATE"), at(14, "GO TO QYWTERMINATE"), at(12, "END-IF")}));
}

TEST_F(MoveTest, HighOrderDigitsIntoABinaryTarget) {
  control_.useNumOverflow = 1;
  // Created by hand because move skips the analysis that would request it. Its 6 integer digits
  // are the 5 of B5 plus one.
  Tvl_TempVarsHelper::create(6, 0, 1);
  // N7 can hold more than the temporary. 1234567 raises the size error in the COMPUTE, while
  // 123456 fits into 6 digits and is caught by comparing B5 with the temporary if the leading
  // digit was lost in the move.
  const Lines got = move(sym("N7", dt_NUM, 7, 0), sym("B5", dt_BIN, 5, 0));
  EXPECT_EQ(got, (Lines{at(12, "COMPUTE QYWTMP-1-S6-D0 = N7"), at(14, "ON SIZE ERROR"), id(16), num(16),
                        at(16, "PERFORM QYWOVER-ROUTINE"), at(12, "END-COMPUTE"), at(12, "MOVE QYWTMP-1-S6-D0 TO B5"),
                        at(12, "IF B5 NOT EQUAL QYWTMP-1-S6-D0"), id(14), num(14), at(14, "PERFORM QYWOVER-ROUTINE"),
                        at(12, "END-IF")}));
}

// The generation trace names the cases of a move and of the language's own
// arithmetic at trace level 2 and above, and nothing lower; the program text
// stays the same either way.
TEST_F(MoveTest, TraceLinesOnlyAtLevelTwo) {
  control_.useNumOverflow = 1;
  Tvl_TempVarsHelper::create(6, 0, 1);
  // Generates three moves and one arithmetic statement, each meant to reach a different trace
  // line. It is run once per trace level, and the combined program text is returned for
  // comparison.
  auto run = [&] {
    Lines all = move(sym("H8", dt_HEX, 8, 0), sym("H4", dt_HEX, 4, 0));
    for (const std::string& l : move(sym("N1", dt_NUM, 5, 2), sym("N2", dt_NUM, 5, 2))) all.push_back(l);
    for (const std::string& l : move(sym("N7", dt_NUM, 7, 0), sym("B5", dt_BIN, 5, 0))) all.push_back(l);
    control_.math = 2;
    sym("A", dt_NUM, 5, 2);
    sym("B", dt_NUM, 5, 3);
    sym("C", dt_NUM, 5, 2);
    auto s = statement(token("A"), binary(kNodeBinaryAdd, token("B"), token("C")), false);
    for (const std::string& l : lines(*s)) all.push_back(l);
    // The trace file is read while the trace is still open, so buffered lines must be written out
    // first.
    Module::Stream() << yflush;
    return all;
  };
  const std::string path = dir_ + "/run.trc";
  modYRBPGSTM.get().start(AString(path), 1);
  const Lines quiet = run();
  std::string trace = readFile(path);
  for (const char* text : {"MOVE hex", "like-defined", "Basic binary", "COMPLEX"})
    EXPECT_EQ(trace.find(text), std::string::npos) << text;

  Module::traceLevel = 2;
  // The first run left none of these texts in the file, so the positions found below belong to
  // this second run.
  EXPECT_EQ(run(), quiet);
  trace = readFile(path);
  const size_t hex = trace.find("<PGSTM-J3>MOVE hex but not with RTS\n");
  const size_t like = trace.find("<PGSTM-J3>MOVE non-numeric and like-defined numeric\n");
  const size_t bin = trace.find("<PGSTM-J3>Basic binary move\n");
  const size_t complex = trace.find("<PGASN-A9>COMPLEX: 5 2\n");
  ASSERT_NE(hex, std::string::npos) << trace;
  ASSERT_NE(like, std::string::npos) << trace;
  ASSERT_NE(bin, std::string::npos) << trace;
  ASSERT_NE(complex, std::string::npos) << trace;
  // The trace lines must follow the order in which run generates its statements.
  EXPECT_LT(hex, like);
  EXPECT_LT(like, bin);
  EXPECT_LT(bin, complex);
}

}  // namespace

namespace {

// ---- MOVEA ---------------------------------------------------------------------------------

class MoveaTest : public AssignTest {
 protected:
  void SetUp() override {
    AssignTest::SetUp();
    // Fields the generated loops work with: QYWTST is the loop index, QYWFRO the position in the
    // source and QYWFORCT the number of elements moved. They are registered before each test
    // because the statement refers to them by name.
    for (const char* name : {"QYWTST", "QYWFRO", "QYWFORCT"}) sym(name, dt_BIN, 4, 0);
  }
  std::unique_ptr<Tvl_MoveaStatement> movea(Node* from, Node* to, Node* count = nullptr) {
    auto* n = static_cast<MoveaNode*>(partmem::allocate(sizeof(MoveaNode)));
    // The allocated memory is cleared before any field is set, so that fields not assigned here
    // are zero. A count left out stays a null node and means that no count limits the loop.
    std::memset(n, 0, sizeof *n);
    n->kind = kNodeMovea;
    n->source.set(from);
    n->target.set(to);
    n->count.set(count);
    return std::make_unique<Tvl_MoveaStatement>(reinterpret_cast<Node*>(n), 0);
  }
  // Hides the lines function of AssignTest, so within this fixture the name accepts MOVEA
  // statements only. The steps and their order are the same as for an assignment.
  Lines lines(Tvl_MoveaStatement& s) {
    s.analyzePhase1(*appl_, none_, nullptr);
    s.analyzePhase1Usage(*appl_, nullptr);
    s.analyzePhase2(*appl_, nullptr);
    Tvl_TempVarsHelper::declareItems();
    Tvl_Symbol::assignCobolNames();
    testkit::GenSink sink;
    s.generate(*appl_, nullptr, &blockNamed());
    return trimmed(sink.lines());
  }
  // VARYING leaves the index one past the last element handled. Subtracting 1 corrects that: after
  // a loop over 8 elements QYWTST goes from 9 back to 8.
  static Lines end() { return {at(12, "END-PERFORM"), at(12, "SUBTRACT 1 FROM QYWTST")}; }
  static Lines join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

Node* special(const char* name) {
  Node* n = token(name);
  reinterpret_cast<TokenNode*>(n)->token.flags |= 0x80;
  return n;
}

TEST_F(MoveaTest, LoopShapes) {
  sym("A", dt_CHA, 4, 0, sym_RecordItem800).occurring(10);
  sym("B", dt_CHA, 4, 0, sym_RecordItem800).occurring(8);
  sym("X", dt_CHA, 4, 0, sym_RecordItem800);
  sym("N", dt_BIN, 4, 0, sym_RecordItem800);
  // Source and target both start at 1, so one index serves both, and the loop ends at the shorter
  // of 8 and 10.
  EXPECT_EQ(lines(*movea(token("A"), token("B"))),
            join({at(12, "PERFORM WITH TEST BEFORE"), at(14, "VARYING QYWTST FROM 1 BY 1"), at(14, "UNTIL QYWTST > 8"),
                  at(14, "OR QYWTST > 10"), at(14, "MOVE A (QYWTST) TO B (QYWTST)")},
                 end()));
  // The start comes from the target's subscript. X does not occur, so there is no source limit and
  // no index on it.
  EXPECT_EQ(lines(*movea(token("X"), exprtest::subscript(token("B"), integer("5")))),
            join({at(12, "PERFORM WITH TEST BEFORE"), at(14, "VARYING QYWTST FROM 5 BY 1"), at(14, "UNTIL QYWTST > 8"),
                  at(14, "MOVE X TO B (QYWTST)")},
                 end()));
  // The source starts elsewhere than the target and needs its own position. It begins at 3 - 1 = 2
  // and is raised before each MOVE, so the first element read is A (3). The test for 10 comes
  // before the ADD, so A (10) is still read and nothing beyond it.
  EXPECT_EQ(lines(*movea(exprtest::subscript(token("A"), integer("3")), token("B"), token("N"))),
            join({at(12, "COMPUTE QYWFRO = 3 - 1"), at(12, "MOVE 0 TO QYWFORCT"), at(12, "PERFORM WITH TEST BEFORE"),
                  at(14, "VARYING QYWTST FROM 1 BY 1"), at(14, "UNTIL QYWTST > 8"), at(14, "OR QYWFRO = 10"),
                  at(14, "OR QYWFORCT = N"), at(14, "ADD 1 TO QYWFRO QYWFORCT"), at(14, "MOVE A (QYWFRO) TO B (QYWTST)")},
                 end()));
}

TEST_F(MoveaTest, TheIndexItemAsSourceOrCount) {
  sym("A", dt_BIN, 4, 0, sym_RecordItem800).occurring(10);
  sym("B", dt_BIN, 4, 0, sym_RecordItem800).occurring(8);
  auto fromIndex = movea(special("QYWTST"), token("B"));
  expectStop([&] { lines(*fromIndex); }, "YRBPSMVA", "Could not find symbol: QYWTST2");
  sym("QYWTST2", dt_BIN, 4, 0);
  // The loop overwrites QYWTST, so a source that is the index itself must be saved to QYWTST2
  // first. Without that item the statement stops, as shown above.
  const Lines saved = lines(*movea(special("QYWTST"), token("B")));
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.front(), at(12, "MOVE QYWTST TO QYWTST2"));

  // The count needs the same protection. It is copied to a temporary of the index item's shape,
  // and the loop compares against the copy, since QYWTST itself changes with every pass.
  const Lines counted = lines(*movea(token("A"), token("B"), special("QYWTST")));
  ASSERT_GE(counted.size(), 2u);
  EXPECT_EQ(counted[0], at(12, "MOVE QYWTST TO QYWTMP-1-S4-D0"));
  EXPECT_NE(std::find(counted.begin(), counted.end(), at(14, "OR QYWFORCT = QYWTMP-1-S4-D0")), counted.end());
}

TEST_F(MoveaTest, SegmentItemIsNoTarget) {
  sym("A", dt_CHA, 4, 0, sym_RecordItem800);
  sym("QYWSEGM", dt_CHA, 4, 0);
  auto s = movea(token("A"), special("QYWSEGM"));
  clearMessages();
  EXPECT_THROW(s->analyzePhase1(*appl_, none_, nullptr), CndSevereError);
  // The refusal comes before the usage is recorded, so the flag stays off.
  EXPECT_FALSE(appl_->usesQYWSEGM);
}

}  // namespace

namespace {

// ---- moves between records ------------------------------------------------------------------

class ContainerMove : public AssignTest {
 protected:
  Tvl_Record* record(const char* name) {
    auto* r = new Tvl_Record(AString(name));
    r->setGenName(name);
    return r;
  }
  void item(Tvl_Record* r, const char* name, uint32_t occurs) {
    // The item list is created with the first item, so a record without items keeps a null list.
    if (!r->items) r->items = new sequence;
    auto* i = new Tvl_RecordItem(AString(name));
    i->totalOccursCount = occurs;
    modelState().runNodes.append(*r->items, i);
  }
};

TEST_F(ContainerMove, SameNamedElementsMoveInLoops) {
  sym("QYWFRO", dt_BIN, 4, 0);
  Tvl_Record* r1 = record("R1");
  Tvl_Record* r2 = record("R2");
  Tvl_Record* r3 = record("R3");
  item(r1, "E", 5);
  // Both records hold an item named *, yet the six lines expected below leave no room for a move
  // of it: this name does not pair items.
  item(r1, "*", 1);
  item(r2, "E", 1);
  item(r2, "*", 1);
  item(r3, "OTHER", 1);
  const Lines got = lines(*statement(token("R2"), token("R1"), true));
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0], at(12, "PERFORM WITH TEST BEFORE"));
  EXPECT_EQ(got[1], at(14, "VARYING QYWFRO FROM 1 BY 1"));
  EXPECT_EQ(got[2], at(14, "UNTIL QYWFRO > 5"));
  // The loop is bounded by both sides, 5 for the source and 1 for the target, so a single element
  // is moved and the target is not overrun.
  EXPECT_EQ(got[3], at(14, "OR QYWFRO > 1"));
  // Only the source element occurs, so only it is indexed.
  EXPECT_NE(got[4].find("(QYWFRO) TO "), std::string::npos) << got[4];
  EXPECT_EQ(got[4].find("(QYWFRO)", got[4].find(" TO ")), std::string::npos) << got[4];
  EXPECT_EQ(got[5], at(12, "END-PERFORM"));

  // R1 and R3 share no item name. CONTINUE does nothing, but it keeps a COBOL statement in place
  // where one may be required, such as inside an IF.
  EXPECT_EQ(lines(*statement(token("R3"), token("R1"), true)), (Lines{at(12, "CONTINUE")}));
}

}  // namespace
