// The arithmetic a generated program does, run for real: the written COMPUTE
// lines of both arithmetic options, wrapped in a program that declares the
// operands and temporaries, compiled with cobc -x and run; every displayed
// result must equal Python's decimal arithmetic cut the same way.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "exprtest.h"
#include "items.h"
#include "modelstate.h"
#include "shapesymbol.h"
#include "sink.h"
#include "stmtfixture.h"

namespace {

using exprtest::binary;
using exprtest::paren;
using exprtest::token;
using exprtest::unary;
using testkit::ShapeSymbol;

// The value is pasted both into a COBOL VALUE clause and into a Python Decimal, so it must be a
// literal that both accept and must fit the digits given here.
struct Operand {
  const char* name;
  int32_t integers, decimals;
  const char* value;
};

// The tree is given as a function so that it is built inside the loop, after the arithmetic option
// of its case has been set.
struct Case {
  int math;
  bool rounded;
  int32_t targetIntegers, targetDecimals;
  const char* python;  // the expression over the operands, cut marks as c(x)
  Node* (*tree)();
};

// Returns what the command writes to standard output. The exit status is dropped and a failed
// popen gives an empty string, so callers judge by the text alone.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

// A picture needs at least one digit before the point here: picture(5, 3) gives S9(5)V9(3), and
// picture(0, 4) gives S9(1)V9(4).
std::string picture(int32_t integers, int32_t decimals) {
  std::string p = "S9(" + std::to_string(integers > 0 ? integers : 1) + ")";
  if (decimals > 0) p += "V9(" + std::to_string(decimals) + ")";
  return p;
}

class MathPeer : public StatementRun {
 protected:
  // A deque, because adding the result items at the end leaves the earlier symbols at their
  // addresses.
  std::deque<ShapeSymbol> shapes_;
  FuncFixUpProcessor none_;
};

// Operands: B 5.3, C 4.2, D 3.1, E 2.4.
const Operand kOperands[] = {{"B", 5, 3, "123.457"}, {"C", 4, 2, "-45.67"}, {"D", 3, 1, "7.5"}, {"E", 2, 4, "3.1416"}};

TEST_F(MathPeer, ComputedResultsMatchDecimalArithmetic) {
  if (run("command -v cobc").empty()) GTEST_SKIP() << "cobc is not installed";
  // The first and fifth cases compute the same B + C * D. Under option 2 the parts are cut to two
  // decimals first: 123.45 + -342.52 = -219.07. Under option 1 only the end result is cut: 123.457
  // - 342.525 = -219.068 becomes -219.06. Mixing up the options therefore shows in the output.
  const std::vector<Case> cases = {
      {2, false, 7, 2, "t(t(c(B) + t(C * D)))",
       [] { return binary(kNodeBinaryAdd, token("B"), binary(kNodeBinaryMul, token("C"), token("D"))); }},
      {2, true, 7, 2, "r(t(B - C))", [] { return binary(kNodeBinaryMinus, token("B"), token("C")); }},
      {2, false, 5, 3, "t(t(t(B / D) * E))",
       [] { return binary(kNodeBinaryMul, binary(kNodeBinaryDiv, token("B"), token("D")), token("E")); }},
      {2, false, 6, 2, "t(t(c(E) - t(-1 * c(D))))",
       [] { return binary(kNodeBinaryMinus, token("E"), unary(kNodeUnaryMinus, token("D"))); }},
      {1, false, 7, 2, "t(B + C * D)",
       [] { return binary(kNodeBinaryAdd, token("B"), binary(kNodeBinaryMul, token("C"), token("D"))); }},
      {1, true, 6, 1, "r(B * (C - E))",
       [] { return binary(kNodeBinaryMul, token("B"), paren(binary(kNodeBinaryMinus, token("C"), token("E")))); }},
  };
  // The length passed is the total number of digits: B has 8, of which 3 are decimals.
  for (const Operand& o : kOperands) shapes_.emplace_back(sym_Item, dt_NUM, o.integers + o.decimals, o.decimals, o.name);
  std::ostringstream data, procedure, python;
  // Sixty digits keep Python's own rounding far behind the places that are cut, also for the
  // endless quotient B / D.
  python << "from decimal import Decimal as D_, getcontext, ROUND_DOWN, ROUND_HALF_UP\n"
            "getcontext().prec = 60\n";
  for (const Operand& o : kOperands) python << o.name << " = D_('" << o.value << "')\n";
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    control_.math = static_cast<uint8_t>(c.math);
    const std::string target = "R" + std::to_string(i);
    shapes_.emplace_back(sym_Item, dt_NUM, c.targetIntegers + c.targetDecimals, c.targetDecimals, target);
    Node* tree = newAssignTree(token(target.c_str()), c.tree(), 0);
    if (c.rounded) reinterpret_cast<AssignNode*>(tree)->columnRounding = 1;
    Tvl_AssignmentStatement s(tree, 0);
    s.analyzePhase1(*appl_, none_, nullptr);
    s.analyzePhase1Usage(*appl_, nullptr);
    s.analyzePhase2(*appl_, nullptr);
    Tvl_TempVarsHelper::declareItems();
    Tvl_Symbol::assignCobolNames();
    testkit::GenSink sink;
    s.generate(*appl_, nullptr, nullptr);
    for (const std::string& l : sink.lines()) procedure << l << "\n";
    procedure << "           MOVE " << target << " TO SHOWN\n           DISPLAY SHOWN\n";
    data << "       01 " << target << " PIC " << picture(c.targetIntegers, c.targetDecimals) << ".\n";
    // Rounding under option 2 needs one more decimal in the intermediate results. B - C is
    // 169.127: with three places it rounds to 169.13, whereas a cut to two would leave 169.12.
    const int32_t v = c.targetDecimals + (c.math == 2 && c.rounded ? 1 : 0);
    python << "v = " << v << "\n"
           << "t = lambda x: x.quantize(D_(1).scaleb(-v), rounding=ROUND_DOWN)\n"
           << "c = lambda x: t(x) if -x.as_tuple().exponent > v else x\n"
           << "r = lambda x: x.quantize(D_(1).scaleb(-" << c.targetDecimals << "), rounding=ROUND_HALF_UP)\n"
           << "res = " << c.python << "\n"
           << "print(format(res.quantize(D_(1).scaleb(-" << c.targetDecimals << "), rounding=ROUND_DOWN), '.6f'))\n";
  }
  // Walked after the loop, when the temporaries of the different cases have been declared.
  for (auto* n = seqFirst<Tvl_TempVars*>(modelState().tempVars); n; n = n->nextNode())
    data << "       01 " << n->element->qualName().str() << " PIC "
         << picture(static_cast<int32_t>(n->element->s), n->element->decimals()) << " COMP.\n";
  for (const Operand& o : kOperands)
    data << "       01 " << o.name << " PIC " << picture(o.integers, o.decimals) << " VALUE " << o.value << ".\n";
  std::string pattern = ::testing::TempDir() + "mathpeerXXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  {
    // The inner block closes the stream, so the program is completely on disk before cobc reads
    // it.
    std::ofstream program(dir + "/MATHPEER.cbl");
    program << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. MATHPEER.\n       DATA DIVISION.\n"
               "       WORKING-STORAGE SECTION.\n"
            << data.str() << "       01 SHOWN PIC -(12)9.9(6).\n       PROCEDURE DIVISION.\n"
            << procedure.str() << "           STOP RUN.\n";
    std::ofstream(dir + "/expected.py") << python.str();
  }
  // Error output is merged in, so a warning also makes the text non-empty and stops the test.
  const std::string build = run("cd " + dir + " && cobc -x -std=default MATHPEER.cbl -o mathpeer 2>&1");
  ASSERT_TRUE(build.empty()) << build;
  std::istringstream got(run(dir + "/mathpeer")), want(run("python3 " + dir + "/expected.py"));
  std::string g, w;
  size_t i = 0;
  while (std::getline(want, w)) {
    ASSERT_TRUE(std::getline(got, g)) << "case " << i;
    // SHOWN is an edited field padded with blanks on the left; Python prints the same six decimals
    // without padding.
    const auto trim = [](std::string s) { return s.erase(0, s.find_first_not_of(' ')); };
    EXPECT_EQ(trim(g), w) << "case " << i;
    ++i;
  }
  // The loop runs on Python's lines. If python3 printed nothing, it would not run at all, and only
  // this count would fail.
  EXPECT_EQ(i, cases.size());
  run("rm -rf " + dir);
}

}  // namespace
