// The string and arithmetic functions of the logic (QYWSQRT, QYWSTLEN, QYWSFIND,
// QYWSNULT ...), generated for both batch targets as calls of their services,
// compiled with cobc and run against the run-time stand-ins. One program holds
// a table of cases, each writing its values into one record of OUTF: the
// receiving items have 0, 2 and 8 decimals, so each value shows rounded to its
// item's decimals; the arguments sit at zero, the negatives and the largest an
// item holds, the strings are empty, blank and full, and searches find nothing.
// The values the test expects are computed here, from what each function means.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

const char kItems[] =
    ":RECORD NAME=SWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-A LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=9\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=W-B LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=9\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=W-BIG LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=18\n"
    ":RECDITEM NAME=W-NEG LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=18\n"
    ":RECDITEM NAME=W-BIN LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=W-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    ":RECDITEM NAME=W-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-ID LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":RECDITEM NAME=O-R0 LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=18\n"
    ":RECDITEM NAME=O-R2 LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=9\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-R8 LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=18\n"
    "           DECIMALS=8\n"
    ":RECDITEM NAME=O-P LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n"
    ":RECDITEM NAME=O-Q LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n"
    ":RECDITEM NAME=O-S LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=12\n"
    ":ERECORD.\n"
    ":FUNC NAME=EMIT OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=CLR OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "O-R0 = 0;\nO-R2 = 0;\nO-R8 = 0;\nO-P = 0;\nO-Q = 0;\nO-S = ' ';\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";

constexpr size_t kStringBytes = 12;

// One case: the logic that computes it and the record it leaves.
struct Case {
  const char* id;
  std::string logic;
  long double r0 = 0, r2 = 0, r8 = 0, p = 0, q = 0;
  std::string s = {};  // O-S, padded with blanks to its 12 bytes
  bool keep = false;   // goes on from the case before: the items are not cleared
};

const long double kPi = std::acos(-1.0L);

std::vector<Case> cases() {
  return {
      // Arithmetic of one argument, computed and rounded to the receiving item.
      {.id = "SQRT1", .logic = "W-A = 2;\nO-R8 = QYWSQRT(W-A);\nO-R2 = QYWSQRT(W-A);", .r2 = 1.41L, .r8 = std::sqrt(2.0L)},
      {.id = "SQRT2", .logic = "W-A = 0;\nO-R2 = QYWSQRT(W-A);", .r2 = 0},
      {.id = "SQRT3", .logic = "W-A = 9999999.99;\nO-R2 = QYWSQRT(W-A);\nO-R0 = QYWSQRT(W-A);", .r0 = 3162,
       .r2 = std::sqrt(9999999.99L)},
      {.id = "ABS1", .logic = "W-A = -9999999.99;\nO-R2 = QYWABS(W-A);", .r2 = 9999999.99L},
      {.id = "ABS2", .logic = "W-NEG = -999999999999999999;\nO-R0 = QYWABS(W-NEG);", .r0 = 999999999999999999.0L},
      {.id = "CEIL", .logic = "W-A = -2.5;\nO-R0 = QYWCEIL(W-A);\nW-B = 2.01;\nO-P = QYWCEIL(W-B);", .r0 = -2, .p = 3},
      {.id = "FLOOR", .logic = "W-A = -2.01;\nO-R0 = QYWFLOOR(W-A);\nW-B = 9999999.99;\nO-R2 = QYWFLOOR(W-B);", .r0 = -3,
       .r2 = 9999999},
      {.id = "EXP", .logic = "W-A = 0;\nO-R0 = QYWEXP(W-A);\nW-B = 1;\nO-R8 = QYWEXP(W-B);", .r0 = 1, .r8 = std::exp(1.0L)},
      {.id = "LOG", .logic = "W-A = 1;\nO-R0 = QYWLOG(W-A);\nW-B = 1000;\nO-R8 = QYWLOG10(W-B);\nO-R2 = QYWLOG(W-B);", .r0 = 0,
       .r2 = std::log(1000.0L), .r8 = 3},
      {.id = "TRIG1", .logic = "W-A = 0;\nO-R0 = QYWSIN(W-A);\nO-P = QYWCOS(W-A);\nW-B = 1;\nO-R8 = QYWTAN(W-B);", .r0 = 0,
       .r8 = std::tan(1.0L), .p = 1},
      {.id = "TRIG2", .logic = "W-A = 1;\nO-R8 = QYWASIN(W-A);\nW-B = -1;\nO-R2 = QYWACOS(W-B);", .r2 = 3.14L, .r8 = kPi / 2},
      {.id = "TRIG3", .logic = "W-A = -1;\nO-R8 = QYWATAN(W-A);", .r8 = -kPi / 4},
      {.id = "HYPER", .logic = "W-A = 1;\nO-R8 = QYWSINH(W-A);\nW-B = -1;\nO-R2 = QYWTANH(W-B);\nW-A = 0;\nO-R0 = QYWCOSH(W-A);",
       .r0 = 1, .r2 = -0.76L, .r8 = std::sinh(1.0L)},
      {.id = "BYTES", .logic = "O-R0 = QYWBYTES(W-A);\nO-P = QYWBYTES(W-BIN);\nO-Q = QYWBYTES(W-C);", .r0 = 9, .p = 4, .q = 10},
      {.id = "PRCSN", .logic = "O-R0 = QYWPRCSN(W-BIG);\nO-P = QYWPRCSN(W-A);", .r0 = 18, .p = 9},
      {.id = "FLSET", .logic = "W-A = -1.25;\nO-R8 = QYWFLSET(W-A);\nO-P = QYWFLSET(W-A);\nW-B = 0.05;\nO-R2 = QYWFLSET(W-B);",
       .r2 = 0.05L, .r8 = -1.25L, .p = -1},
      // Arithmetic of two arguments.
      {.id = "ADD", .logic = "W-A = 9999999.99;\nW-B = 0.01;\nO-R8 = QYWFLADD(W-A, W-B);", .r8 = 10000000},
      {.id = "SUB", .logic = "W-A = 0;\nW-B = -9999999.99;\nO-R2 = QYWFLSUB(W-A, W-B);", .r2 = 9999999.99L},
      {.id = "MUL", .logic = "W-A = -2.5;\nW-B = 4;\nO-R2 = QYWFLMUL(W-A, W-B);", .r2 = -10},
      {.id = "DIV", .logic = "W-A = 1;\nW-B = 3;\nO-R8 = QYWFLDIV(W-A, W-B);\nW-A = -2;\nO-R2 = QYWFLDIV(W-A, W-B);",
       .r2 = -0.67L, .r8 = 1.0L / 3},
      // A value exactly at a half of the receiving item's last decimal goes
      // away from zero, as the store rounds every other value.
      {.id = "HALF", .logic = "W-A = 1;\nW-B = 8;\nO-R2 = QYWFLDIV(W-A, W-B);\nW-A = 5;\nW-B = -1;\nO-R0 = QYWLDEXP(W-A, W-B);",
       .r0 = 3, .r2 = 0.13L},
      {.id = "MOD", .logic = "W-A = 7.5;\nW-B = 2;\nO-R2 = QYWFLMOD(W-A, W-B);\nW-A = -7.5;\nO-R8 = QYWFLMOD(W-A, W-B);",
       .r2 = 1.5L, .r8 = -1.5L},
      {.id = "POW1", .logic = "W-A = 2;\nW-B = 10;\nO-R0 = QYWPOW(W-A, W-B);\nW-B = -1;\nO-R2 = QYWPOW(W-A, W-B);", .r0 = 1024,
       .r2 = 0.5L},
      {.id = "POW2", .logic = "W-A = -2;\nW-B = 3;\nO-R0 = QYWPOW(W-A, W-B);\nW-A = 0;\nW-B = 0;\nO-P = QYWPOW(W-A, W-B);",
       .r0 = -8, .p = 1},
      {.id = "POW3", .logic = "W-A = 9999999.99;\nW-B = 2;\nO-R0 = QYWPOW(W-A, W-B);", .r0 = 99999999800000.0L},
      {.id = "ATAN2", .logic = "W-A = 1;\nW-B = -1;\nO-R8 = QYWATAN2(W-A, W-B);\nW-A = 0;\nW-B = 0;\nO-R0 = QYWATAN2(W-A, W-B);",
       .r0 = 0, .r8 = 3 * kPi / 4},
      {.id = "LDEXP", .logic = "W-A = 3;\nW-B = -2;\nO-R2 = QYWLDEXP(W-A, W-B);\nW-A = 1;\nW-B = 10;\nO-R0 = QYWLDEXP(W-A, W-B);",
       .r0 = 1024, .r2 = 0.75L},
      {.id = "FREXP1", .logic = "W-A = 8;\nO-R2 = QYWFREXP(W-A, O-P);\nW-B = -3;\nO-R8 = QYWFREXP(W-B, O-Q);", .r2 = 0.5L,
       .r8 = -0.75L, .p = 4, .q = 2},
      {.id = "FREXP2", .logic = "W-A = 0;\nO-R2 = QYWFREXP(W-A, O-P);", .r2 = 0, .p = 0},
      {.id = "MAXMIN", .logic = "W-BIG = 999999999999999999;\nW-NEG = -999999999999999999;\nO-R0 = QYWMIN(W-BIG, W-NEG);\n"
                 "W-A = -1;\nW-B = -2;\nO-R2 = QYWMAX(W-A, W-B);\nO-P = QYWMIN(W-A, W-B);",
       .r0 = -999999999999999999.0L, .r2 = -1, .p = -2},
      {.id = "MODF", .logic = "W-A = -12.75;\nO-R2 = QYWMODF(W-A, O-R0);\nW-B = 0;\nO-R8 = QYWMODF(W-B, O-P);", .r0 = -12,
       .r2 = -0.75L},
      {.id = "NCMPR", .logic = "W-A = 1;\nW-B = 2;\nO-R0 = QYWNCMPR(W-A, W-B);\nW-A = 2;\nO-P = QYWNCMPR(W-A, W-B);\n"
                "W-A = -0.01;\nW-B = -0.02;\nO-Q = QYWNCMPR(W-A, W-B);",
       .r0 = -1, .p = 0, .q = 1},
      {.id = "ROUND1", .logic = "W-A = 2.35;\nW-B = 1;\nO-R8 = QYWROUND(W-A, W-B);\nW-A = -2.5;\nW-B = 0;\n"
                 "O-R0 = QYWROUND(W-A, W-B);",
       .r0 = -3, .r8 = 2.4L},
      {.id = "ROUND2", .logic = "W-A = 1250;\nW-B = -2;\nO-R0 = QYWROUND(W-A, W-B);\nW-A = 9999999.99;\nW-B = 1;\n"
                 "O-R8 = QYWROUND(W-A, W-B);",
       .r0 = 1300, .r8 = 10000000},
      // Strings: lengths, NULs and blanks.
      {.id = "STLEN1", .logic = "W-C = 'AB';\nO-R0 = QYWSTLEN(W-C);\nW-D = ' ';\nO-P = QYWSTLEN(W-D);\nW-C = 'ABCDEFGHIJ';\n"
                 "O-Q = QYWSTLEN(W-C);",
       .r0 = 2, .p = 0, .q = 10},
      {.id = "NULT", .logic = "O-S = 'AB';\nQYWSNULT(O-S);\nO-R0 = QYWSTLEN(O-S);", .r0 = 2,
       .s = std::string("AB") + std::string(kStringBytes - 2, '\0')},
      {.id = "BLKT", .logic = "QYWSBLKT(O-S);\nO-P = QYWSTLEN(O-S);", .r0 = 2, .p = 2, .s = "AB", .keep = true},
      {.id = "NULTF", .logic = "O-S = 'ABCDEFGHIJKL';\nQYWSNULT(O-S);\nQYWSBLKT(O-S);", .s = "ABCDEFGHIJKL"},
      // Parts of strings.
      {.id = "COPY1", .logic = "QYWSCOPY(O-S, 3, 5, 'HELLO WORLD', 7, 5);", .s = "  WORLD"},
      {.id = "COPY2", .logic = "O-S = 'XXXXXXXXXXXX';\nW-C = 'ABC';\nQYWSCOPY(O-S, 1, 12, W-C, 1, 10);", .s = "ABC"},
      {.id = "COPY3", .logic = "O-S = 'XXXXXXXXXXXX';\nW-C = 'ABCDEFGHIJ';\nQYWSCOPY(O-S, 1, 2, W-C, 1, 10);\n"
                "QYWSCOPY(O-S, 12, 0, W-C, 10, 1);",
       .s = "ABXXXXXXXXXX"},
      {.id = "SET", .logic = "QYWSSET(O-S, 2, 3, '*');\nW-C = 'Z';\nQYWSSET(O-S, 12, 1, W-C);", .s = " ***       Z"},
      {.id = "CMPR", .logic = "W-C = 'ABC';\nW-D = 'ABD';\nO-R0 = QYWSCMPR(W-C, 1, 3, W-D, 1, 3);\n"
               "O-P = QYWSCMPR(W-C, 1, 3, W-D, 1, 2);\nO-Q = QYWSCMPR(W-D, 2, 2, W-C, 1, 1);",
       .r0 = -1, .p = 1, .q = 1},
      {.id = "CMPR2", .logic = "W-C = 'AB';\nW-D = 'AB';\nO-R0 = QYWSCMPR(W-C, 1, 3, W-D, 1, 2);\n"
                "O-P = QYWSCMPR(W-C, 1, 0, W-D, 1, 0);",
       .r0 = 0, .p = 0},
      // Searches, one that finds nothing among them.
      {.id = "FIND1", .logic = "W-C = 'ABCDEFCDGH';\nO-P = 1;\nO-Q = 10;\nO-R0 = QYWSFIND(W-C, O-P, O-Q, 'CD');", .r0 = 0, .p = 3,
       .q = 10},
      {.id = "FIND2", .logic = "O-P = 4;\nO-Q = 7;\nO-R0 = QYWSFIND(W-C, O-P, O-Q, 'CD');", .r0 = 0, .p = 7, .q = 7},
      {.id = "FIND3", .logic = "O-P = 1;\nO-Q = 10;\nO-R0 = QYWSFIND(W-C, O-P, O-Q, 'XY');", .r0 = 1, .p = 1, .q = 10},
      {.id = "FIND4", .logic = "O-P = 1;\nO-Q = 9;\nO-R0 = QYWSFIND(W-C, O-P, O-Q, 'GH');", .r0 = 1, .p = 1, .q = 9},
      {.id = "FIND5", .logic = "O-P = 2;\nO-Q = 9;\nO-R0 = QYWSFIND(W-C, O-P, O-Q, 'GH');\nW-D = ' ';\nO-Q = 1;\n"
                "O-R2 = QYWSFIND(W-C, O-Q, O-P, W-D);",
       .r0 = 0, .r2 = 1, .p = 9, .q = 1},
      // Joining strings.
      {.id = "CNCT1", .logic = "O-S = 'ABC';\nO-R0 = QYWSCNCT(O-S, 'DEF');", .r0 = 6, .s = "ABCDEF"},
      {.id = "CNCT2", .logic = "O-S = 'ABCDEFGHIJ';\nO-R0 = QYWSCNCT(O-S, 'KLMNO');", .r0 = 12, .s = "ABCDEFGHIJKL"},
      {.id = "CNCT3", .logic = "W-C = ' ';\nO-R0 = QYWSCNCT(O-S, W-C);", .r0 = 0},
      {.id = "CCWS1", .logic = "O-S = 'ABC';\nO-R0 = QYWSCCWS(O-S, 'DEF', ', ');", .r0 = 8, .s = "ABC, DEF"},
      {.id = "CCWS2", .logic = "O-R0 = QYWSCCWS(O-S, 'DEF', ', ');", .r0 = 3, .s = "DEF"},
      // Tokens, one after the other, to the end of the string.
      {.id = "TOKN1", .logic = "W-C = 'AB, CD,,EF';\nO-P = 1;\nO-Q = 10;\nO-R0 = QYWSTOKN(O-S, W-C, O-P, O-Q, ', ');", .r0 = 2,
       .p = 3, .q = 8, .s = "AB"},
      {.id = "TOKN2", .logic = "O-R0 = QYWSTOKN(O-S, W-C, O-P, O-Q, ', ');", .r0 = 2, .p = 7, .q = 4, .s = "CD", .keep = true},
      {.id = "TOKN3", .logic = "O-R0 = QYWSTOKN(O-S, W-C, O-P, O-Q, ', ');", .r0 = 2, .p = 11, .q = 0, .s = "EF", .keep = true},
      {.id = "TOKN4", .logic = "O-R0 = QYWSTOKN(O-S, W-C, O-P, O-Q, ', ');", .r0 = 0, .p = 11, .q = 0, .keep = true},
  };
}

// A value as a signed zoned item of `digits` with `decimals` holds it: rounded
// half away from zero, the sign over the last digit (0x70 + the digit for a
// negative value), as cobc writes it.
std::string zoned(long double value, int digits, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lf", decimals, std::fabs(value));
  std::string all;
  for (const char* c = text; *c; ++c)
    if (*c != '.') all += *c;
  bool negative = value < 0 && all.find_first_not_of('0') != std::string::npos;
  if (all.size() < static_cast<size_t>(digits)) all.insert(0, static_cast<size_t>(digits) - all.size(), '0');
  if (negative) all.back() = static_cast<char>(0x70 + (all.back() - '0'));
  return all;
}

std::string recordOf(const Case& c) {
  std::string id = c.id;
  id.resize(6, ' ');
  std::string s = c.s;
  s.resize(kStringBytes, ' ');
  return id + zoned(c.r0, 18, 0) + zoned(c.r2, 9, 2) + zoned(c.r8, 18, 8) + zoned(c.p, 4, 0) + zoned(c.q, 4, 0) + s;
}

std::string partsOf(const std::vector<Case>& table, const std::string& tail) {
  std::string logic;
  for (const Case& c : table) {
    if (!c.keep) logic += "CLR();\n";
    logic += std::string("O-ID = '") + c.id + "';\n" + c.logic + "\nEMIT();\n";
  }
  return ":QYWE 440\n"
         ":APPL NAME=SFRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
         ":MAINFUN NAME=S-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n" +
         std::string(kItems) + ":FUNC NAME=S-MAIN OPTION=EXECUTE\n:BEFORE.\n" + logic + tail +
         ":EBEFORE.\n:EFUNC.\n";
}

const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
const char kStructure[] = "SFRUN 1 Function S-MAIN\nSFRUN 2 Function EMIT\nSFRUN 2 Function CLR\n";

// Writes the parts and generates SFRUN for `target` into work/gen<target>.
std::string generateFor(const std::string& work, const std::string& parts, int target) {
  const std::string folder = work + "/parts";
  fs::create_directories(folder);
  std::ofstream(folder + "/parts.esf", std::ios::binary) << parts;
  std::ofstream(folder + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(folder + "/structure.txt", std::ios::binary) << kStructure;
  return uqkrtstest::generate(work, folder, work + "/gen" + std::to_string(target), target, "--application SFRUN");
}

}  // namespace

TEST(RunSpecialFunctions, EachFunctionGivesItsValueRoundedToTheReceivingItem) {
  const uqkrtstest::ScratchFolder scratch{"runspecialfn"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::vector<Case> table = cases();
  const std::string parts = partsOf(table, "");
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    ASSERT_EQ(generateFor(work, parts, target), "");
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, "gen" + std::to_string(target), "SFRUN", "OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    const size_t length = recordOf(table[0]).size();
    ASSERT_EQ(written.size(), table.size() * length) << written;
    for (size_t i = 0; i < table.size(); ++i)
      EXPECT_EQ(written.substr(i * length, length), recordOf(table[i])) << table[i].id;
  }
}

// Where a function has no value, or its value does not fit, or a position
// lies outside its string, the run ends at the statement, naming the service
// and the values; what the program wrote before stays written.
TEST(RunSpecialFunctions, AnArgumentWithoutAValueEndsTheRunAtItsStatement) {
  const uqkrtstest::ScratchFolder scratch{"runspecialerr"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  struct Failure {
    const char* logic;
    const char* said;
  };
  const Failure failures[] = {
      {"W-A = -4;\nO-R2 = QYWSQRT(W-A);", "QYWSQRT: no square root of the negative number -4"},
      {"W-A = 5;\nW-B = 0;\nO-R2 = QYWFLDIV(W-A, W-B);", "QYWFLDIV: 5 divided by zero"},
      {"W-A = 0;\nO-R2 = QYWLOG(W-A);", "QYWLOG: no logarithm of 0"},
      {"W-A = 1.5;\nO-R2 = QYWACOS(W-A);", "QYWACOS: no arc cosine of a number outside -1 to 1: 1.5"},
      {"W-A = 99999;\nO-P = QYWFLSET(W-A);", "QYWFLSET: the value 99999 does not fit the receiving item of 4 integer digits"},
      {"QYWSCOPY(O-S, 10, 4, 'ABCD', 1, 4);",
       "QYWSCOPY: the 4 characters from position 10 (arguments 2 and 3) lie outside the 12 characters of argument 1"},
      {"O-P = 0;\nO-Q = 2;\nO-R0 = QYWSFIND(W-C, O-P, O-Q, 'A');",
       "QYWSFIND: the 2 characters from position 0 (arguments 2 and 3) lie outside the 10 characters of argument 1"},
  };
  // Every failure on target 4, the first two on target 7: the services are
  // the same, and each failure costs a compile of its own.
  for (const int target : {4, 7}) {
    for (const Failure& f : failures) {
      if (target == 7 && &f - failures >= 2) break;
      SCOPED_TRACE("target " + std::to_string(target) + ": " + f.logic);
      // The case before the failing statement is written; nothing after it.
      const std::string tail = std::string("CLR();\nO-ID = 'FAIL';\n") + f.logic + "\nEMIT();\n";
      const std::vector<Case> before = {{.id = "BEFORE", .logic = "W-A = 2;\nO-R0 = QYWABS(W-A);", .r0 = 2}};
      ASSERT_EQ(generateFor(work, partsOf(before, tail), target), "");
      fs::remove(work + "/out.dat");
      const std::string ran = uqkrtstest::cobrun(work, "gen" + std::to_string(target), "SFRUN", "OUTF=out.dat");
      const std::string said = testkit::readText(work + "/run.txt");
      EXPECT_EQ(ran, "181") << said;
      EXPECT_NE(said.find(std::string("uqkrts: ") + f.said + ": the run ends, in S-MAIN (line "), std::string::npos)
          << said;
      EXPECT_EQ(testkit::readText(work + "/out.dat"), recordOf(before[0]));
    }
  }
}
