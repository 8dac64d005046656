#include "meaning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace mn = testkit::meaning;

namespace {

// A small batch application: working storage TWS, an output file TF1 whose
// records T-ADD writes from the working storage, an input file TF2 that
// T-SCN reads, the main process's logic `logic`, and `more` parts.
std::string application(const std::string& logic, const std::string& more = "",
                        const std::string& scanKeywords = "") {
  return ":QYWE 440\n"
         ":APPL NAME=TAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=TWS\n"
         ":MAINFUN NAME=T-MAIN.\n:EMAINFUN.\n:TABREC NAME=TTAB TYPE=TABLE\n:EAPPL.\n"
         ":APPL NAME=TSUB TYPE=CALLBATCH EXECMODE=NONSEGMENTED\n"
         ":MAINFUN NAME=S-MAIN.\n:EMAINFUN.\n:CALLPARM NAME=TPRM TYPE=RECORD\n"
         ":CALLPARM NAME=T-CNT TYPE=ITEM\n:EAPPL.\n"
         ":ITEM NAME=T-CNT TYPE=BIN BYTES=4\n:EITEM.\n"
         ":RECORD NAME=TWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=T-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
         "           DECIMALS=2\n"
         ":RECDITEM NAME=T-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":RECDITEM NAME=T-P LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=3\n"
         ":RECDITEM NAME=T-B LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
         ":RECDITEM NAME=T-I LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
         ":RECDITEM NAME=T-K LEVEL=77 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
         ":RECDITEM NAME=T-CNT LEVEL=77 USAGE=SHARED\n"
         ":ERECORD.\n"
         ":RECORD NAME=TPRM ORG=WORKSTOR\n"
         ":RECDITEM NAME=TPRM-I LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
         ":RECDITEM NAME=T-I LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=3\n"
         ":ERECORD.\n"
         ":RECORD NAME=TOUT ORG=SERIAL FILENAME=TF1\n"
         ":RECDITEM NAME=O-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
         "           DECIMALS=2\n"
         ":RECDITEM NAME=O-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":RECDITEM NAME=O-P LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=3\n"
         ":RECDITEM NAME=O-B LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
         ":RECDITEM NAME=O-I LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
         ":ERECORD.\n"
         ":RECORD NAME=TIN ORG=SERIAL FILENAME=TF2\n"
         ":RECDITEM NAME=IN-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
         ":RECDITEM NAME=IN-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=2\n"
         ":ERECORD.\n"
         ":TBLE NAME=TTAB TABTYPE=MATCHVALID\n"
         ":CONTITEM NAME=TTAB-CODE TYPE=CHA BYTES=2\n"
         ":CONTITEM NAME=TTAB-TEXT TYPE=CHA BYTES=4\n"
         ":row.'AA' 'ONE'\n:row.'BB' 'TWO'\n"
         ":ETBLE.\n"
         ":TBLE NAME=TNUM TABTYPE=MATCHVALID\n"
         ":CONTITEM NAME=TNUM-CODE TYPE=CHA BYTES=2\n"
         ":CONTITEM NAME=TNUM-N TYPE=NUM BYTES=4\n"
         "           DECIMALS=1\n"
         ":row.'AA' '7'\n:row.'BB' '-4.2'\n"
         ":ETBLE.\n"
         ":FUNC NAME=T-MAIN OPTION=EXECUTE\n:BEFORE.\n" +
         logic +
         ":EBEFORE.\n:EFUNC.\n"
         ":FUNC NAME=T-ADD OPTION=ADD OBJECT=TOUT\n:BEFORE.\n"
         "O-N = T-N;\nO-C = T-C;\nO-P = T-P;\nO-B = T-B;\nO-I = T-I;\n"
         ":EBEFORE.\n:EFUNC.\n"
         ":FUNC NAME=T-SCN OPTION=SCAN OBJECT=TIN" +
         scanKeywords + "\n:EFUNC.\n" + more;
}

const char kControl[] = "targSys = 4\nmath = 1\nuseNumOverflow = 1\nfileDescriptions\n"
                        "  - fileName = TF1\n    kind = 10\n  - fileName = TF2\n    kind = 10\n";

// One output record of T-ADD: T-N, T-C, T-P, T-B, T-I as their items keep them.
std::string record(const std::string& n, const std::string& c, const std::string& p, const std::string& b,
                   const std::string& i) {
  return n + c + p + b + i;
}
const std::string kP0("\x00\x00\x0C", 3), kB0("\x00\x00\x00\x00", 4);

mn::RunResult runOf(const std::string& exchange, const std::map<std::string, std::string>& files = {},
                    const char* control = kControl) {
  mn::Parts parts;
  std::string error;
  EXPECT_TRUE(mn::readParts(exchange, control, parts, error)) << error;
  mn::RunInput in;
  in.application = "TAPP";
  in.files = files;
  return mn::run(parts, in);
}

}  // namespace

// A folded table keeps its character values in capitals, however its rows
// write them: a lookup of capitals finds the row written in small letters
// and hands back its text in capitals; an unfolded table keeps its letters.
TEST(MeaningRun, AFoldedTableHoldsItsCharactersInCapitals) {
  const std::string tables =
      ":TBLE NAME=TFLD TABTYPE=MATCHVALID\n           FOLD=Y\n"
      ":CONTITEM NAME=TFLD-CODE TYPE=CHA BYTES=2\n:CONTITEM NAME=TFLD-TEXT TYPE=CHA BYTES=4\n"
      ":row.'ab' 'wxyz'\n:ETBLE.\n"
      ":TBLE NAME=TLOW TABTYPE=MATCHVALID FOLD=N\n"
      ":CONTITEM NAME=TLOW-CODE TYPE=CHA BYTES=2\n:CONTITEM NAME=TLOW-TEXT TYPE=CHA BYTES=4\n"
      ":row.'ab' 'xx'\n:row.'AB' 'low'\n:ETBLE.\n";
  const struct {
    const char* name;
    std::string logic, record;
  } cases[] = {
      {"capitals found, the value in capitals",
       "T-C = 'AB';\nIF T-C IN TFLD-CODE;\n  T-I = 1;\nEND;\nRETR T-C TFLD T-C TFLD-TEXT;\nT-ADD();\n",
       record("00000", "WXYZ", kP0, kB0, "001")},
      {"an unfolded table keeps them",
       "T-C = 'AB';\nIF T-C IN TLOW-CODE;\n  T-I = 1;\nEND;\nRETR T-C TLOW T-C TLOW-TEXT;\nT-ADD();\n",
       record("00000", "low ", kP0, kB0, "001")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mn::RunResult r = runOf(application(c.logic, tables));
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    ASSERT_TRUE(r.files.count("TF1"));
    EXPECT_EQ(r.files.at("TF1"), c.record);
  }
}

// What each statement stores, worked out by hand from the items' types:
// the written record's bytes, the return code and how the run ended.
TEST(MeaningRun, StatementsStoreTheValuesTheirItemsTake) {
  const struct {
    const char* name;
    std::string logic;
    std::string record;
  } cases[] = {
      {"empty working storage", "T-ADD();\n", record("00000", "    ", kP0, kB0, "000")},
      {"division truncated", "T-N = 10 / 3;\nT-ADD();\n", record("00333", "    ", kP0, kB0, "000")},
      {"rounded", "T-N = 2 / 3 (R;\nT-I = 5 / 2 (R;\nT-ADD();\n", record("00067", "    ", kP0, kB0, "003")},
      {"negative values", "T-N = 0 - 1.5;\nT-P = -7;\nT-B = -2;\nT-ADD();\n",
       record("0015p", "    ", std::string("\x00\x00\x7D", 3), std::string("\xFF\xFF\xFF\xFE", 4), "000")},
      {"overflow keeps the target", "T-I = 998;\nT-I = T-I + 2;\nT-ADD();\n", record("00000", "    ", kP0, kB0, "998")},
      {"a move cuts high-order digits", "T-N = 123.45;\nT-I = T-N;\nT-ADD();\n",
       record("12345", "    ", kP0, kB0, "123")},
      {"a negative number moved to no digits keeps its sign; a quotient cut to zero has none",
       "T-N = -0.25;\nT-I = T-N;\nT-P = -0.5;\nT-N = 0 - 0.004;\nT-ADD();\n",
       record("00000", "    ", std::string("\x00\x00\x0D", 3), kB0, "00p")},
      {"numbers into characters", "T-C = 42;\nT-ADD();\nT-B = 7;\nMOVE T-B TO T-C;\nT-ADD();\n",
       record("00000", "42  ", kP0, kB0, "000") +
           record("00000", "0000", kP0, std::string("\x00\x00\x00\x07", 4), "000")},
      {"characters into a number", "T-C = ' 12-';\nMOVE T-C TO T-I;\nT-ADD();\n",
       record("00000", " 12-", kP0, kB0, "01r")},
      {"characters cut to a number's digits keep their sign on the zero left",
       "MOVE '1000-' TO T-N;\nT-ADD();\n", record("0000p", "    ", kP0, kB0, "000")},
      {"a number compared with characters",
       "T-I = 5;\nIF T-I ^= 'AB';\n  T-C = 'NE';\nEND;\nIF T-I > '4';\n  T-N = 1;\nEND;\nIF T-I < '006';\n"
       "  T-B = 1;\nEND;\nT-ADD();\n",
       record("00100", "NE  ", kP0, std::string("\x00\x00\x00\x01", 4), "005")},
      {"while and if",
       "T-K = 0;\nWHILE T-K < 3;\n  T-K = T-K + 1;\n  IF T-K = 2 OR T-C = 'X';\n    T-C = 'X';\n  ELSE;\n"
       "    T-I = T-I + 10;\n  END;\nEND;\nT-ADD();\n",
       record("00000", "X   ", kP0, kB0, "010")},
      {"tables", "T-C = 'BB';\nRETR T-C TTAB T-C TTAB-TEXT;\nIF T-C IN TTAB-TEXT;\n  T-I = 1;\nEND;\nT-ADD();\n",
       record("00000", "TWO ", kP0, kB0, "001")},
      {"a record moved into a record, item by item of the same name",
       "T-N = 1.5;\nT-C = 'AB';\nT-I = 7;\nMOVE TWS TO TPRM;\nT-I = 0;\nMOVE TPRM.T-I TO T-C;\nT-ADD();\n",
       record("00150", "007 ", kP0, kB0, "000")},
      {"a table of numbers",
       "T-C = 'BB';\nRETR T-C TTAB T-C TTAB-TEXT;\nRETR 'BB' TNUM T-N TNUM-N;\nT-B = -4.2;\n"
       "IF T-N IN TNUM-N;\n  T-I = 1;\nEND;\nRETR 'BB' TNUM T-C TNUM-N;\nT-ADD();\n",
       record("0042p", "004r", kP0, std::string("\xFF\xFF\xFF\xFC", 4), "001")},
      {"a file's record before its first read", "T-C = 'X';\nT-I = IN-N + 1;\nMOVE IN-C TO T-C;\nT-ADD();\n",
       record("00000", "    ", kP0, kB0, "001")},
      {"set empty", "T-I = 5;\nT-C = 'A';\nSET TWS EMPTY;\nT-ADD();\n", record("00000", "    ", kP0, kB0, "000")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mn::RunResult r = runOf(application(c.logic));
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    EXPECT_EQ(r.returnCode, 0) << r.ended;
    ASSERT_TRUE(r.files.count("TF1"));
    EXPECT_EQ(r.files.at("TF1"), c.record);
  }
}

// A binary item's bits can hold more digits than the item has (here a
// record read as binary holds 1447829536 in nine digits). A move takes the
// number and cuts it to the target's digits, also into an item of the
// binary's own shape. An item with a sign before it, or in parentheses, is
// computed, not moved.
TEST(MeaningRun, ABinaryItemHoldingMoreDigitsIsMovedAsItsNumber) {
  const std::string more =
      ":RECORD NAME=TBIN ORG=SERIAL FILENAME=TF2\n"
      ":RECDITEM NAME=IN-B LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
      ":ERECORD.\n"
      ":FUNC NAME=T-SCB OPTION=SCAN OBJECT=TBIN\n:EFUNC.\n";
  const std::string cut("\x1A\xB1\x56\x20", 4);
  const struct {
    const char* name;
    std::string logic, record;
  } cases[] = {
      {"moved into its own shape, cut to nine digits", "T-SCB();\nT-B = IN-B;\nT-ADD();\n",
       record("00000", "    ", kP0, cut, "000")},
      {"MOVE alike", "T-SCB();\nMOVE IN-B TO T-B;\nT-ADD();\n", record("00000", "    ", kP0, cut, "000")},
      {"a signed item is computed: the binary target takes the cut number",
       "T-SCB();\nT-B = +IN-B;\nT-ADD();\n", record("00000", "    ", kP0, cut, "000")},
      // A move keeps the sign of a number whose digits it cuts to zero; a
      // computed zero has none.
      {"a signed item and one in parentheses are computed, an item alone is moved",
       "T-N = -0.25;\nT-I = +T-N;\nT-ADD();\nT-I = (T-N);\nT-ADD();\nT-I = T-N;\nT-ADD();\n",
       record("0002u", "    ", kP0, kB0, "000") + record("0002u", "    ", kP0, kB0, "000") +
           record("0002u", "    ", kP0, kB0, "00p")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mn::RunResult r = runOf(application(c.logic, more), {{"TF2", "VL  "}});
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    ASSERT_TRUE(r.files.count("TF1"));
    EXPECT_EQ(r.files.at("TF1"), c.record);
  }
}

// The language's own arithmetic (math = 2) cuts every step to the target's
// decimals, one more when the store rounds: a sum's operands are cut before
// they are added, a product's taken whole; a negated operand is a step too.
// Each case gives the record under COBOL's arithmetic as well, so that the
// option shows.
TEST(MeaningRun, TheLanguagesOwnArithmeticCutsEveryStep) {
  std::string own = kControl;
  own.replace(own.find("math = 1"), 8, "math = 2");
  const struct {
    const char* name;
    std::string logic;
    std::string own, cobol;
  } cases[] = {
      {"a rounded quotient keeps its rounding digit", "T-N = 2 / 3 (R;\nT-I = 5 / 2 (R;\nT-ADD();\n",
       record("00067", "    ", kP0, kB0, "003"), record("00067", "    ", kP0, kB0, "003")},
      {"a sum's operands cut first", "T-I = 0.6 + 0.6;\nT-N = 1.006 - 0.004;\nT-ADD();\n",
       record("00100", "    ", kP0, kB0, "000"), record("00100", "    ", kP0, kB0, "001")},
      {"a product's operands taken whole", "T-N = 1.255 * 2;\nT-ADD();\n", record("00251", "    ", kP0, kB0, "000"),
       record("00251", "    ", kP0, kB0, "000")},
      {"each step cut", "T-I = 7 / 2 * 2;\nT-N = 1 / 3 * 3;\nT-ADD();\n", record("00099", "    ", kP0, kB0, "006"),
       record("00099", "    ", kP0, kB0, "007")},
      {"a negated operand", "T-I = 2;\nT-N = -T-I * 1.5;\nT-ADD();\n", record("0030p", "    ", kP0, kB0, "002"),
       record("0030p", "    ", kP0, kB0, "002")},
      {"a lone operand stored as it is", "T-N = 0.125 (R;\nT-ADD();\n", record("00013", "    ", kP0, kB0, "000"),
       record("00013", "    ", kP0, kB0, "000")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool ownArithmetic : {true, false}) {
      const mn::RunResult r = runOf(application(c.logic), {}, ownArithmetic ? own.c_str() : kControl);
      ASSERT_TRUE(r.understood) << r.notUnderstood;
      ASSERT_TRUE(r.files.count("TF1"));
      EXPECT_EQ(r.files.at("TF1"), ownArithmetic ? c.own : c.cobol) << (ownArithmetic ? "math = 2" : "math = 1");
    }
  }
}

// A binary or packed item meets characters as the compiled relation has it:
// its digits, as many as the item holds and without a sign, against the
// characters filled with blanks ('0' is not the binary 0, '0000' sorts
// before the packed -5); a zoned item meets them through the service that
// reads them as a number ('1' equals 1).
TEST(MeaningRun, BinaryAndPackedItemsMeetCharactersByTheirDigits) {
  const mn::RunResult r = runOf(application(
      "T-C = '0';\nIF T-C NE T-B;\n  T-I = 1;\nEND;\nT-P = -5;\nT-C = '0000';\nIF T-C < T-P;\n  T-N = 1;\nEND;\n"
      "T-C = '1';\nIF T-I = T-C;\n  T-I = T-I + 10;\nEND;\nT-ADD();\n"));
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.files.at("TF1"), record("00100", "1   ", std::string("\x00\x00\x5D", 3), kB0, "011"));
}

// With decimals the digits are the whole number's, its decimals with no
// point: -12.34 in a packed item of five digits reads "01234", above
// "0123 "; 1.5 in a binary item of four digits reads "0015"; 0.01 reads
// "00001", below "0001 "; the largest the item holds, 999.99, above "9999 ".
TEST(MeaningRun, BinaryAndPackedItemsWithDecimalsMeetCharactersByAllTheirDigits) {
  const std::string more =
      ":RECORD NAME=TDEC ORG=WORKSTOR\n"
      ":RECDITEM NAME=D-P LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=3\n           DECIMALS=2\n"
      ":RECDITEM NAME=D-B LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=2\n           DECIMALS=1\n"
      ":ERECORD.\n";
  const mn::RunResult r = runOf(application(
      "D-P = -12.34;\nT-C = '0123';\nIF D-P > T-C;\n  T-I = 1;\nEND;\n"
      "D-B = 1.5;\nT-C = '0015';\nIF T-C = D-B;\n  T-I = T-I + 10;\nEND;\n"
      "D-P = 0.01;\nT-C = '0001';\nIF T-C > D-P;\n  T-I = T-I + 100;\nEND;\n"
      "D-P = 999.99;\nT-C = '9999';\nIF D-P <= T-C;\n  T-I = 0;\nEND;\nT-ADD();\n",
      more));
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.files.at("TF1"), record("00000", "9999", kP0, kB0, "111"));
}

// The statement forms beyond the first set, each worked out by hand: the
// remainder keeps the quotient to the target's decimals (10 // 3 into two
// decimals leaves 10 - 3.33 * 3); MOVEA fills the elements from the
// target's subscript on and stops at the end of either array or after its
// count; the tests of data items and of the system (target 4 is KROBATCH);
// TEST performs the process of its outcome; the relations written the
// other way round; FIND and RETR of a named column.
TEST(MeaningRun, TheStatementFormsBeyondTheFirstSet) {
  const std::string more =
      ":RECORD NAME=TARR ORG=WORKSTOR\n"
      ":RECDITEM NAME=A-E LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n           OCCURS=3\n"
      ":RECDITEM NAME=A-F LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n           OCCURS=2\n"
      ":RECDITEM NAME=A-K LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n           OCCURS=2\n"
      ":RECDITEM NAME=A-S LEVEL=03 USAGE=SHARED OCCURS=3\n"
      ":ERECORD.\n"
      ":ITEM NAME=A-S TYPE=NUM BYTES=3\n:EITEM.\n"
      ":RECORD NAME=TAR2 ORG=WORKSTOR\n:RECDITEM NAME=A-S LEVEL=03 USAGE=SHARED OCCURS=4\n:ERECORD.\n"
      ":FUNC NAME=T-SET OPTION=EXECUTE\n:BEFORE.\nT-I = 9;\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=T-SET2 OPTION=EXECUTE\n:BEFORE.\nT-N = 2;\n:EBEFORE.\n:EFUNC.\n";
  const std::string b1("\x00\x00\x00\x01", 4), b3("\x00\x00\x00\x03", 4);
  const struct {
    const char* name;
    std::string logic;
    std::string record;
  } cases[] = {
      {"remainders", "T-N = 10 // 3;\nT-I = -(17 // 5);\nT-ADD();\n", record("00001", "    ", kP0, kB0, "00r")},
      {"MOVE without TO", "MOVE 12 T-I;\nMOVE 'XY' T-C;\nT-ADD();\n", record("00000", "XY  ", kP0, kB0, "012")},
      {"MOVEA and subscripts",
       "MOVEA 5 TO A-E;\nMOVEA 7 A-E[2] FOR 1;\nT-I = A-E[2] + A-E[3];\nT-B = 3;\nT-N = A-E[T-B];\n"
       "MOVEA A-E[2] TO A-F;\nT-P = A-F[1] * 10 + A-F[2];\nMOVEA 'Q' TO A-K;\nT-C = A-K[2];\nT-ADD();\n",
       record("00500", "Q   ", std::string("\x00\x07\x5C", 3), b3, "012")},
      {"MOVEA of an array from its start, for a count",
       "MOVEA 4 TO A-E;\nMOVEA 0 TO A-F;\nMOVEA 6 TO A-E[3];\nMOVEA A-E TO A-F FOR 1;\n"
       "T-I = A-F[1] * 10 + A-F[2];\nMOVEA A-E[2] TO A-F;\nT-N = A-F[2];\nT-ADD();\n",
       record("00600", "    ", kP0, kB0, "040")},
      // A record moved whole moves each array as far as the shorter of the
      // two goes; QYWTST is left at the last element a MOVEA filled.
      {"records of arrays moved whole, QYWTST after MOVEA",
       "MOVEA 0 TO TAR2.A-S;\nTARR.A-S[1] = 1;\nTARR.A-S[2] = 2;\nTARR.A-S[3] = 3;\nTAR2 = TARR;\n"
       "T-I = TAR2.A-S[3] * 10 + TAR2.A-S[4];\nMOVEA 5 TO TAR2.A-S[2] FOR 2;\nT-B = QYWTST;\nTAR2.A-S[4] = 7;\n"
       "MOVE TAR2 TO TARR;\nT-P = TARR.A-S[1] * 100 + TARR.A-S[2] * 10 + TARR.A-S[3];\nT-N = TAR2.A-S[4];\nT-ADD();\n",
       record("00700", "    ", std::string("\x00\x15\x5C", 3), b3, "030")},
      // The move runs as a loop on QYWTST, which it leaves at the last
      // element moved, one before the start when the count is 0; a move of
      // QYWTST itself moves the value it had before.
      {"MOVEA leaves QYWTST at the last element it moved",
       "MOVEA 4 TO A-E FOR 2;\nT-I = QYWTST;\nMOVEA 1 TO A-E[3];\nT-N = QYWTST;\nMOVEA 0 TO A-E[2] FOR 0;\n"
       "T-B = QYWTST;\nMOVEA QYWTST TO A-F;\nT-P = A-F[1] * 10 + QYWTST;\nT-ADD();\n",
       record("00300", "    ", std::string("\x00\x01\x2C", 3), b1, "002")},
      {"tests of data items and of the system",
       "IF T-C IS BLANK;\n  T-I = 1;\nEND;\nT-C = '12';\nIF T-C NOT NUMERIC;\n  T-I = T-I + 10;\nEND;\n"
       "IF QYWSYS IS KROBATCH;\n  T-N = 1;\nEND;\nIF QYWSYS IS YULBATCH OR QYWSYS IS SCO;\n  T-N = 3;\nEND;\n"
       "MOVE QYWSYS TO T-C;\nIF T-N IS NUMERIC;\n  T-B = 1;\nEND;\nT-ADD();\n",
       record("00100", "KROB", kP0, b1, "011")},
      {"TEST and its processes",
       "TEST T-C BLANK T-SET;\nTEST T-C NUMERIC , T-SET2;\nTEST QYWSYS YULBATCH QYWRTN;\nT-ADD();\n"
       "TEST QYWSYS KROBATCH QYWRTN;\nT-ADD();\n",
       record("00200", "    ", kP0, kB0, "009")},
      {"relations written the other way round",
       "T-I = 5;\nIF +4 =< T-I;\n  T-C = 'LE';\nEND;\nIF T-I =^ 5;\n  T-N = 1;\nEND;\nIF -6 => T-I;\n  T-N = 2;\nEND;\n"
       "T-ADD();\n",
       record("00000", "LE  ", kP0, kB0, "005")},
      {"FIND and RETR of a named column",
       "FIND 'BB' TTAB.TTAB-CODE , T-SET2;\nFIND 'CC' TTAB.TTAB-CODE , T-SET;\n"
       "RETR 'TWO' TTAB.TTAB-TEXT T-C TTAB-CODE;\nT-ADD();\n",
       record("00000", "BB  ", kP0, kB0, "009")},
      {"a transfer not reached, SET of a record to scan",
       "IF T-I > 999;\n  XFER XNEXT TWS (NONTVL;\nEND;\nT-I = 3;\nSET TWS EMPTY, SCAN;\nT-C = 'S';\nT-ADD();\n",
       record("00000", "S   ", kP0, kB0, "000")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mn::RunResult r = runOf(application(c.logic, more));
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    EXPECT_EQ(r.returnCode, 0) << r.ended;
    ASSERT_TRUE(r.files.count("TF1"));
    EXPECT_EQ(r.files.at("TF1"), c.record);
  }
  // A subscript past its array's end and a transfer that runs are no
  // meaning the model follows.
  for (const std::string& logic : {std::string("T-B = 4;\nT-I = A-E[T-B];\n"), std::string("XFER XNEXT;\n"),
                                  std::string("T-I = 1 + 7 // 2;\n")}) {
    const mn::RunResult r = runOf(application(logic, more));
    EXPECT_FALSE(r.understood) << logic;
  }
}

// A lookup compares as a relation does, a binary word meeting the code
// column by its four digits without their sign ("37" is no code of 37,
// "0037" is), takes the first row that holds the value, and leaves that
// row's number in QYWTST (0 when none does): RETR moves from that row, a
// statement after it reads it, and a miss leaves RETR's target as it was.
TEST(MeaningRun, ALookupLeavesTheRowItFoundInQywtst) {
  const std::string more =
      ":TBLE NAME=TLOK TABTYPE=MATCHVALID\n"
      ":CONTITEM NAME=TLOK-C TYPE=CHA BYTES=4\n"
      ":CONTITEM NAME=TLOK-N TYPE=NUM BYTES=4\n"
      ":row.'37' 22\n:row.'0037' 11\n:row.'0005' 33\n:row.'0037' 44\n"
      ":ETBLE.\n"
      ":FUNC NAME=T-SET OPTION=EXECUTE\n:BEFORE.\nT-I = 9;\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=T-SET2 OPTION=EXECUTE\n:BEFORE.\nT-N = 2;\n:EBEFORE.\n:EFUNC.\n";
  const std::string b0 = kB0, b2("\x00\x00\x00\x02", 4), b3("\x00\x00\x00\x03", 4);
  const struct {
    const char* name;
    std::string logic;
    std::string record;
  } cases[] = {
      {"FIND of QYWTST by its digits",
       "QYWTST = 37;\nFIND QYWTST TLOK.TLOK-C T-SET;\nT-B = QYWTST;\nT-ADD();\n",
       record("00000", "    ", kP0, b2, "009")},
      {"RETR of a negative QYWTST",
       "QYWTST = -5;\nRETR QYWTST TLOK.TLOK-C T-I TLOK-N;\nT-B = QYWTST;\nT-ADD();\n",
       record("00000", "    ", kP0, b3, "033")},
      {"a value no row holds",
       "T-I = 5;\nQYWTST = 7;\nQYWMNO = 370;\nFIND QYWMNO TLOK.TLOK-C , T-SET2;\nT-B = QYWTST;\n"
       "RETR QYWMNO TLOK.TLOK-C T-I TLOK-N;\nT-ADD();\n",
       record("00200", "    ", kP0, b0, "005")},
      {"IN in a condition", "QYWMNO = 5;\nIF QYWMNO IN TLOK-C;\n  T-I = QYWTST;\nEND;\nT-ADD();\n",
       record("00000", "    ", kP0, b0, "003")},
      {"RETR into the word it searches with",
       "QYWMNO = 37;\nRETR QYWMNO TLOK.TLOK-C QYWMNO TLOK-N;\nT-I = QYWMNO;\nT-B = QYWTST;\nT-ADD();\n",
       record("00000", "    ", kP0, b2, "011")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mn::RunResult r = runOf(application(c.logic, more));
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    ASSERT_TRUE(r.files.count("TF1"));
    EXPECT_EQ(r.files.at("TF1"), c.record);
  }
}

// X IN A of an array searches A from the element its subscript names (a
// literal or an item; the first without one) to its last, stops at the
// first element that equals X and leaves its number in QYWTST, 0 when no
// element from the start on does; X IN B of a single item leaves 1 or 0.
TEST(MeaningRun, AnInSearchOfAnArrayStartsAtItsSubscript) {
  const std::string more =
      ":ITEM NAME=T-A TYPE=NUM BYTES=2\n:EITEM.\n"
      ":RECORD NAME=TARR ORG=SERIAL FILENAME=TF3\n"
      ":RECDITEM NAME=T-A LEVEL=03 USAGE=SHARED OCCURS=4\n"
      ":ERECORD.\n";
  const std::string fill = "SET TARR EMPTY;\nT-A[1] = 5;\nT-A[2] = 7;\nT-A[3] = 5;\nT-A[4] = 9;\n";
  const std::string test = "  T-I = QYWTST;\nELSE;\n  T-I = QYWTST + 100;\nEND;\nT-ADD();\n";
  const std::string b4("\x00\x00\x00\x04", 4);
  const struct {
    const char* name;
    std::string logic;
    std::string record;
  } cases[] = {
      {"no subscript: from the first element", "T-K = 5;\nIF T-K IN T-A;\n", record("00000", "    ", kP0, kB0, "001")},
      {"a literal subscript past the first match", "T-K = 5;\nIF T-K IN T-A[2];\n",
       record("00000", "    ", kP0, kB0, "003")},
      {"an item subscript at the last element", "T-K = 9;\nT-B = 4;\nIF T-K IN T-A[T-B];\n",
       record("00000", "    ", kP0, b4, "004")},
      {"a start past the only match", "T-K = 7;\nIF T-K IN TARR.T-A[3];\n", record("00000", "    ", kP0, kB0, "100")},
      {"a single item", "T-K = 5;\nT-N = 5;\nIF T-K IN T-N;\n", record("00500", "    ", kP0, kB0, "001")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mn::RunResult r = runOf(application(fill + c.logic + test, more));
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    ASSERT_TRUE(r.files.count("TF1"));
    EXPECT_EQ(r.files.at("TF1"), c.record);
  }
}

TEST(MeaningRun, ProcessesTakeParametersAndReturnValues) {
  const std::string more =
      ":FUNC NAME=T-INC OPTION=EXECUTE\n"
      ":PARM NAME=T-X\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=NUM\n"
      "           BYTES=00003      DECIMALS=00\n"
      ":BEFORE.\nT-X = T-X + 1;\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=T-TWICE OPTION=EXECUTE\n"
      ":PARM NAME=T-Y\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=NUM\n"
      "           BYTES=00003      DECIMALS=00\n"
      ":RETURN    TYPE=NUM\n           BYTES=00005      DECIMALS=02\n"
      ":BEFORE.\nT-Y = T-Y * 2;\nQYWRTN(T-Y);\nT-C = 'NO';\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=T-LOC OPTION=EXECUTE\n:STORAGE NAME=T-L\n           STORTYPE=ITEM\n           TYPE=NUM\n"
      "           BYTES=00003      DECIMALS=00\n:BEFORE.\nT-L = 2;\nT-L = T-L * 3;\nT-I = T-I + T-L;\n"
      ":EBEFORE.\n:EFUNC.\n"
      ":GROUP NAME=T-G\n:STMTS.\nT-C = 'G';\nQYWRTN;\nT-C = 'NO';\n:ESTMTS.\n:EGROUP.\n"
      ":FUNC NAME=S-MAIN OPTION=EXECUTE\n:BEFORE.\nTPRM-I = TPRM-I + 5;\nT-CNT = T-CNT + 1;\n:EBEFORE.\n:EFUNC.\n";
  const mn::RunResult r = runOf(application(
      "T-I = -2;\nT-LOC();\nT-INC(T-I);\nT-INC(7);\nT-N = T-TWICE(21);\nT-G();\nTPRM-I = 1;\n"
      "CALL TSUB TPRM, T-CNT;\nCALL TSUB TPRM, T-CNT;\nT-P = TPRM-I;\nT-B = T-CNT;\nT-ADD();\n",
      more));
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.files.at("TF1"),
            record("04200", "G   ", std::string("\x00\x01\x1C", 3), std::string("\x00\x00\x00\x02", 4), "005"));
  ASSERT_EQ(r.written.size(), 1u);
  EXPECT_EQ(r.written[0].function, "T-ADD");
  EXPECT_EQ(r.written[0].statement, "T-ADD()");
  EXPECT_FALSE(r.trace.empty());
}

// A NONSHARED item parameter is the item passed to it, in that item's form:
// a number of other digits, decimals or type, characters of another length.
TEST(MeaningRun, ItemParametersTakeTheFormOfTheItemPassed) {
  const std::string more =
      ":FUNC NAME=T-SHOW OPTION=EXECUTE\n"
      ":PARM NAME=T-X\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=NUM\n"
      "           BYTES=00003      DECIMALS=00\n"
      ":PARM NAME=T-Z\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=CHA\n"
      "           BYTES=00010      DECIMALS=00\n"
      ":BEFORE.\nT-I = T-X;\nT-X = T-X + 1;\nT-Z = 'XY';\n:EBEFORE.\n:EFUNC.\n";
  const mn::RunResult r = runOf(application(
      "T-P = 123;\nT-C = 'ABCD';\nT-SHOW(T-P, T-C);\nT-N = T-I;\nT-B = 45;\nT-SHOW(T-B, T-C);\nT-ADD();\n",
      more));
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.returnCode, 0) << r.ended;
  // T-N the 123 the first call saw; 'XY' in T-C's four bytes; T-P 123 + 1;
  // T-B 45 + 1; T-I the 45 the second call saw.
  EXPECT_EQ(r.files.at("TF1"), record("12300", "XY  ", std::string("\x00\x12\x4C", 3),
                                      std::string("\x00\x00\x00\x2E", 4), "045"));
}

// How a run ends: the error routine takes an I/O error, or the run ends with
// the return code of an error; characters that are no number in a numeric
// item end it too.
TEST(MeaningRun, RunsEndOnErrorsAndDataExceptions) {
  const std::string scanTwice = "T-SCN();\nT-I = IN-N;\nT-SCN();\nT-I = T-I + 1;\nT-ADD();\n";
  const std::string errorGroup = ":GROUP NAME=T-ERR\n:STMTS.\nT-C = 'ERR';\n:ESTMTS.\n:EGROUP.\n";
  {
    SCOPED_TRACE("end of file without an error routine");
    const mn::RunResult r = runOf(application(scanTwice), {{"TF2", "AB12"}});
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    EXPECT_EQ(r.returnCode, 693);
    EXPECT_EQ(r.files.count("TF1") ? r.files.at("TF1") : "", "");
  }
  {
    SCOPED_TRACE("QYWRTN as error routine");
    const mn::RunResult r = runOf(application(scanTwice, "", " ERRRTN=QYWRTN"), {{"TF2", "AB12"}});
    EXPECT_EQ(r.returnCode, 0) << r.ended;
    EXPECT_EQ(r.files.at("TF1"), record("00000", "    ", kP0, kB0, "013"));
  }
  {
    SCOPED_TRACE("a group as error routine");
    const mn::RunResult r = runOf(application(scanTwice, errorGroup, " ERRRTN=T-ERR"), {{"TF2", "AB12"}});
    EXPECT_EQ(r.returnCode, 0) << r.ended;
    EXPECT_EQ(r.files.at("TF1"), record("00000", "ERR ", kP0, kB0, "013"));
  }
  {
    SCOPED_TRACE("letters in a numeric item of the input");
    const mn::RunResult r = runOf(application(scanTwice, "", " ERRRTN=QYWRTN"), {{"TF2", "ABX2"}});
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    EXPECT_EQ(r.returnCode, 693);
    EXPECT_NE(r.ended.find("IN-N"), std::string::npos) << r.ended;
  }
  {
    // A condition's numbers are compared without the data check, by the
    // characters' codes: not a meaning of the parts, so not compared.
    SCOPED_TRACE("letters in a numeric item compared in a condition");
    const std::string test = "T-SCN();\nIF IN-N > 5;\n  T-I = 1;\nEND;\nT-ADD();\n";
    const mn::RunResult good = runOf(application(test, "", " ERRRTN=QYWRTN"), {{"TF2", "AB12"}});
    ASSERT_TRUE(good.understood) << good.notUnderstood;
    EXPECT_EQ(good.files.at("TF1"), record("00000", "    ", kP0, kB0, "001"));
    const mn::RunResult bad = runOf(application(test, "", " ERRRTN=QYWRTN"), {{"TF2", "ABX2"}});
    EXPECT_FALSE(bad.understood);
    EXPECT_NE(bad.notUnderstood.find("IN-N"), std::string::npos) << bad.notUnderstood;
  }
  {
    SCOPED_TRACE("letters moved into a number");
    const mn::RunResult r = runOf(application("T-C = 'AB';\nMOVE T-C TO T-I;\nT-ADD();\n"));
    EXPECT_EQ(r.returnCode, 693);
  }
  {
    // A move into an item of the same type, length and decimals copies the
    // bytes, but only those of a number: the move checks them first.
    SCOPED_TRACE("letters in a numeric item moved into one of its shape");
    const std::string same = ":RECORD NAME=TSAM ORG=WORKSTOR\n"
                             ":RECDITEM NAME=S-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=2\n:ERECORD.\n";
    const std::string logic = "T-SCN();\nMOVE IN-N TO S-N;\nT-ADD();\nT-I = S-N;\nT-ADD();\n";
    const mn::RunResult good = runOf(application(logic, same), {{"TF2", "AB12"}});
    EXPECT_EQ(good.returnCode, 0) << good.ended;
    EXPECT_EQ(good.files.at("TF1"), record("00000", "    ", kP0, kB0, "000") + record("00000", "    ", kP0, kB0, "012"));
    // The run ends at the move, before the first record is written.
    const mn::RunResult bad = runOf(application(logic, same), {{"TF2", "ABX2"}});
    ASSERT_TRUE(bad.understood) << bad.notUnderstood;
    EXPECT_EQ(bad.returnCode, 693);
    EXPECT_EQ(bad.files.count("TF1") ? bad.files.at("TF1") : "", "");
    EXPECT_NE(bad.ended.find("IN-N"), std::string::npos) << bad.ended;
  }
}

// An order relation of an item with a negative literal compares the two
// numbers, whatever the literal's digits against the item's, for zoned,
// binary and packed items alike, and so do equalities.
TEST(MeaningRun, AnOrderRelationOfAZonedItemWithANegativeLiteralBeyondItComparesTheNumbers) {
  const struct {
    const char* condition;
    bool holds;  // of items that hold zero
  } cases[] = {
      {"T-I < -1000", false}, {"-1000 <= T-I", true},  {"T-N > -1000.5", true},  {"T-I >= -1000", true},
      {"-1000 > T-N", false}, {"T-N <= -1000.5", false}, {"T-I > -999", true},   {"T-I = -1000", false},
      {"T-I ^= -1000", true}, {"T-N > -999.99", true}, {"T-B > -10000000000", true}, {"T-P < -100000", false},
      {"T-I > 1000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    const mn::RunResult r = runOf(application(std::string("IF ") + c.condition + ";\n  T-C = 'Y';\nEND;\nT-ADD();\n"));
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    EXPECT_EQ(r.files.at("TF1"), record("00000", c.holds ? "Y   " : "    ", kP0, kB0, "000"));
  }
}

// A literal for a record parameter is moved into the record as into a
// group: characters cut or blank-filled, a number by its digits.
TEST(MeaningRun, LiteralsPassedForRecords) {
  const std::string more =
      ":FUNC NAME=T-REC OPTION=EXECUTE\n:PARM NAME=TPRM\n           PARMTYPE=RECORD\n"
      ":BEFORE.\nMOVE TPRM-I TO T-C;\nT-ADD();\n:EBEFORE.\n:EFUNC.\n";
  const mn::RunResult r = runOf(application("T-REC('ABCD');\nT-REC(-4);\n", more));
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.files.at("TF1"), record("00000", "ABC ", kP0, kB0, "000") + record("00000", "4   ", kP0, kB0, "000"));
}

// A read loop whose end of file goes to an error routine (a process), with
// the after logic of the read and the add, ended by QYWCLOS; the same with
// letters in a number of the third record, which end the run there.
const char kReadLoop[] =
    ":QYWE 440\n"
    ":APPL NAME=TAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=TWS\n"
    ":MAINFUN NAME=T-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=TWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=T-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=T-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=5\n"
    ":RECDITEM NAME=T-K LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":RECDITEM NAME=T-L LEVEL=77 USAGE=NONSHARED TYPE=PACK BYTES=3\n"
    ":ERECORD.\n"
    ":RECORD NAME=TOUT ORG=SERIAL FILENAME=TF1\n"
    ":RECDITEM NAME=O-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=5\n"
    ":RECDITEM NAME=O-K LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":ERECORD.\n"
    ":RECORD NAME=TIN ORG=SERIAL FILENAME=TF2\n"
    ":RECDITEM NAME=IN-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
    ":RECDITEM NAME=IN-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    "           DECIMALS=1\n"
    ":ERECORD.\n"
    ":FUNC NAME=T-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "T-K = 0;\n"
    "T-C = 'START';\n"
    "WHILE T-K < 9;\n"
    "  T-SCN();\n"
    "  IF T-C = 'EOF';\n"
    "    T-ADD();\n"
    "    QYWCLOS;\n"
    "  END;\n"
    "  T-N = T-N + IN-N;\n"
    "  T-L = T-L + 1;\n"
    "  T-ADD();\n"
    "END;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=T-ADD OPTION=ADD OBJECT=TOUT\n"
    ":BEFORE.\n"
    "O-N = T-N;\n"
    "O-C = T-C;\n"
    "O-K = T-K;\n"
    ":EBEFORE.\n"
    ":AFTER.\n"
    "T-K = T-K + 1;\n"
    ":EAFTER.\n"
    ":EFUNC.\n"
    ":FUNC NAME=T-SCN OPTION=SCAN OBJECT=TIN ERRRTN=T-ERR\n"
    ":AFTER.\n"
    "IF TIN IS EOF;\n"
    "  T-C = 'EOF';\n"
    "ELSE;\n"
    "  MOVE IN-C TO T-C;\n"
    "END;\n"
    ":EAFTER.\n"
    ":EFUNC.\n"
    ":FUNC NAME=T-ERR OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "T-N = T-N + 100;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";

TEST(MeaningRun, ErrorRoutinesAfterLogicAndTheEndOfARun) {
  const char control[] = "targSys = 4\nmath = 1\nuseNumOverflow = 1\n";
  mn::Parts parts;
  std::string error;
  ASSERT_TRUE(mn::readParts(kReadLoop, control, parts, error)) << error;
  mn::RunInput in;
  in.application = "TAPP";
  in.files["TF2"] = "AB123XY45p";
  mn::RunResult r = mn::run(parts, in);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.returnCode, 0) << r.ended;
  EXPECT_EQ(r.files.at("TF1"), "01230AB   000" "0327pXY   001" "06730EOF  002");
  ASSERT_EQ(r.written.size(), 3u);
  EXPECT_EQ(r.written[2].offset, 26u);
  EXPECT_EQ(r.written[2].statement, "T-ADD()");
  EXPECT_EQ(r.written[2].line, 31u);  // the T-ADD inside the IF
  in.files["TF2"] = "AB123XY45pCDx07";
  r = mn::run(parts, in);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.returnCode, 693);
  EXPECT_EQ(r.files.at("TF1"), "01230AB   000" "0327pXY   001");
}

// QYWFLO in a statement group leaves the whole chain of invocations: the
// rest of the group, of the process that ran it and of the main process.
const char kFlow[] =
    ":QYWE 440\n"
    ":APPL NAME=TAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=TWS\n"
    ":MAINFUN NAME=T-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=TWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=T-K LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":RECDITEM NAME=T-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=TOUT ORG=SERIAL FILENAME=TF1\n"
    ":RECDITEM NAME=O-K LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":RECDITEM NAME=O-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=T-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "T-K = 1;\n"
    "T-C = 'MAIN';\n"
    "T-P1();\n"
    "T-K = 99;\n"
    "T-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=T-P1 OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "T-K = T-K + 1;\n"
    "T-ADD();\n"
    "T-G();\n"
    "T-K = 50;\n"
    "T-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":GROUP NAME=T-G\n"
    ":STMTS.\n"
    "T-C = 'GRP';\n"
    "T-ADD();\n"
    "IF T-K = 2;\n"
    "  QYWFLO;\n"
    "END;\n"
    "T-C = 'NO';\n"
    ":ESTMTS.\n"
    ":EGROUP.\n"
    ":FUNC NAME=T-ADD OPTION=ADD OBJECT=TOUT\n"
    ":BEFORE.\n"
    "O-K = T-K;\n"
    "O-C = T-C;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";

TEST(MeaningRun, QywfloLeavesTheChainOfInvocations) {
  mn::Parts parts;
  std::string error;
  ASSERT_TRUE(mn::readParts(kFlow, "targSys = 4\nmath = 1\nuseNumOverflow = 1\n", parts, error)) << error;
  mn::RunInput in;
  in.application = "TAPP";
  const mn::RunResult r = mn::run(parts, in);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.returnCode, 0) << r.ended;
  EXPECT_EQ(r.files.at("TF1"), "002MAIN002GRP ");
}

// A print field with a currency symbol and a sign is edited wrongly by the
// runs' compiler: the run is compared but for that field's positions on the
// page it printed on, with the reason; the same symbol without a sign, and
// the field left unselected, are compared whole.
TEST(MeaningRun, CurrencyWithASignLeavesOnlyItsPlacesUncompared) {
  const std::string map =
      ":MAP GRPNAME=TGRP MAPNAME=TM MAPSIZE=02 80 DEVICES=PRINTER\n"
      ":VFIELD ROW=002 COLUMN=005 TYPE=NUM BYTES=00009 NAME=TM-CS\n"
      ":MAPEDITS CURRSYMB=Y JUSTIFY=RIG SIGN=TRA.\n:EVFIELD.\n"
      ":VFIELD ROW=001 COLUMN=002 TYPE=NUM BYTES=00009 NAME=TM-C\n"
      ":MAPEDITS CURRSYMB=Y JUSTIFY=RIG.\n:EVFIELD.\n:EMAP.\n"
      ":FUNC NAME=T-SHOW OPTION=DISPLAY OBJECT=TM\n:EFUNC.\n";
  struct Case {
    const char* logic;
    std::vector<std::pair<size_t, size_t>> places;  // page, line of each place left out
  };
  const Case cases[] = {
      {"TM-C = 682;\nT-SHOW();\n", {}},
      {"TM-C = 682;\nTM-CS = 5;\nT-SHOW();\n", {{0, 1}}},
      // The map is fixed at row 1, so each display starts a page.
      {"TM-CS = 5;\nT-SHOW();\nTM-C = 7;\nT-SHOW();\n", {{0, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logic);
    const mn::RunResult r = runOf(application(c.logic, map));
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    ASSERT_FALSE(r.pages.empty());
    ASSERT_GE(r.pages[0].size(), 1u);
    ASSERT_EQ(r.uncompared.size(), c.places.size());
    for (size_t i = 0; i < c.places.size(); ++i) {
      const mn::PagePlace& p = r.uncompared[i];
      EXPECT_EQ(p.page, c.places[i].first);
      EXPECT_EQ(p.line, c.places[i].second);
      // The attribute byte stands at column 5, the field's nine positions
      // follow it.
      EXPECT_EQ(p.column, 5u);
      EXPECT_EQ(p.length, 9u);
      EXPECT_NE(p.why.find("TM-CS"), std::string::npos) << p.why;
      EXPECT_NE(p.why.find("SIGN=TRA"), std::string::npos) << p.why;
    }
  }
  const mn::RunResult r = runOf(application("TM-C = 682;\nTM-CS = 5;\nT-SHOW();\n", map));
  ASSERT_EQ(r.pages.size(), 1u);
  ASSERT_EQ(r.pages[0].size(), 2u);
  EXPECT_EQ(r.pages[0][0], "       $682");
}

// A map field is blank when it came back blank from a map received; a
// batch run's map is only displayed, so its fields test as not blank
// whether blanks were stored there or nothing was, before the display and
// after it, while an item of working storage that holds blanks is blank.
TEST(MeaningRun, AFieldOfAMapOnlyDisplayedIsNeverBlank) {
  const std::string map =
      ":MAP GRPNAME=TGRP MAPNAME=TM MAPSIZE=02 80 DEVICES=PRINTER\n"
      ":VFIELD ROW=001 COLUMN=002 TYPE=CHA BYTES=00003 NAME=TM-B\n:EVFIELD.\n:EMAP.\n"
      ":FUNC NAME=T-SHOW OPTION=DISPLAY OBJECT=TM\n:EFUNC.\n";
  const mn::RunResult r = runOf(application("IF TM-B IS BLANK;\n  T-I = 1;\nEND;\n"
                                            "TM-B = ' ';\nT-SHOW();\nIF TM-B NOT BLANKS;\n  T-I = T-I + 10;\nEND;\n"
                                            "IF T-C IS BLANK;\n  T-I = T-I + 100;\nEND;\nT-ADD();\n",
                                            map));
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.files.at("TF1"), record("00000", "    ", kP0, kB0, "110"));
}

// Under overflow checks a binary target is computed into a result item one
// digit wider and moved from it with its high-order digits cut; a number
// that does not fit even that item leaves the item as it was, so the target
// takes the item's earlier value (zero before any).
TEST(MeaningRun, ABinaryTargetTakesWhatItsResultItemHolds) {
  const struct {
    const char* name;
    std::string logic;
    std::string b;
  } cases[] = {
      {"one digit more is cut", "T-B = 999999999 + 2;\nT-ADD();\n", std::string("\x00\x00\x00\x01", 4)},
      {"past the result item: its earlier value", "T-B = 5 + 2;\nT-B = 3;\nT-B = 999999999 * 1000;\nT-ADD();\n",
       std::string("\x00\x00\x00\x07", 4)},
      {"past the result item before any: zero", "T-B = 3;\nT-B = 999999999 * 1000;\nT-ADD();\n", kB0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mn::RunResult r = runOf(application(c.logic));
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    ASSERT_TRUE(r.files.count("TF1"));
    EXPECT_EQ(r.files.at("TF1"), record("00000", "    ", kP0, c.b, "000"));
  }
  // The result item is the called program's working storage, which the
  // next call finds as the last one left it: 7 * 100 leaves 700 there, and
  // the second call's product, past it, takes that.
  const std::string called =
      ":FUNC NAME=S-MAIN OPTION=EXECUTE\n:BEFORE.\nT-CNT = T-CNT * 100;\n:EBEFORE.\n:EFUNC.\n";
  const mn::RunResult r = runOf(application("T-CNT = 7;\nCALL TSUB TPRM, T-CNT;\nT-CNT = 999999999;\n"
                                            "CALL TSUB TPRM, T-CNT;\nT-B = T-CNT;\nT-ADD();\n",
                                            called));
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.files.at("TF1"), record("00000", "    ", kP0, std::string("\x00\x00\x02\xBC", 4), "000"));
}

// A store that overflows a map field under overflow checks leaves its value
// but still selects the field for output: the display prints what the field
// holds (its zero), not its initial text.
TEST(MeaningRun, AnOverflowingStoreStillSelectsTheMapField) {
  const std::string map =
      ":MAP GRPNAME=TGRP MAPNAME=TM MAPSIZE=02 80 DEVICES=PRINTER\n"
      ":VFIELD ROW=001 COLUMN=002 TYPE=NUM BYTES=00002 NAME=TM-N\n:MAPEDITS FILLCHAR='*'.\n:EVFIELD.\n:EMAP.\n"
      ":FUNC NAME=T-SHOW OPTION=DISPLAY OBJECT=TM\n:EFUNC.\n";
  const mn::RunResult r = runOf(application("TM-N = -100;\nT-SHOW();\n", map));
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  ASSERT_FALSE(r.pages.empty());
  ASSERT_FALSE(r.pages[0].empty());
  EXPECT_NE(r.pages[0][0].find('*'), std::string::npos) << r.pages[0][0];
}

// The line of the exchange text `text` that holds `statement` (its first).
size_t lineOf(const std::string& text, const std::string& statement) {
  const size_t at = text.find("\n" + statement + "\n");
  EXPECT_NE(at, std::string::npos) << statement;
  return at == std::string::npos ? 0 : static_cast<size_t>(std::count(text.begin(), text.begin() + at + 1, '\n')) + 1;
}

// Each item of a record written and each field printed keep the statement
// that stored into them last, with its process and line, and for a value
// moved there the statement that gave it: computed, read, moved twice over,
// emptied. A run that ends on an error keeps the statement it ended at.
TEST(MeaningRun, EachStoreIsKeptWithTheStatementThatMadeIt) {
  const std::string map =
      ":MAP GRPNAME=TGRP MAPNAME=TM MAPSIZE=02 80 DEVICES=PRINTER\n"
      ":VFIELD ROW=002 COLUMN=005 TYPE=NUM BYTES=00004 NAME=TM-A\n:EVFIELD.\n"
      ":VFIELD ROW=001 COLUMN=002 TYPE=CHA BYTES=00003 NAME=TM-B\n:EVFIELD.\n:EMAP.\n"
      ":FUNC NAME=T-SHOW OPTION=DISPLAY OBJECT=TM\n:EFUNC.\n"
      ":GROUP NAME=T-GRP\n:STMTS.\nT-B = T-B * 3;\n:ESTMTS.\n:EGROUP.\n";
  const std::string logic =
      "T-N = 1.5;\nT-N = T-N + 1;\nT-SCN();\nT-I = IN-N;\nT-K = T-I;\nT-P = T-K;\n"
      "SET TOUT EMPTY;\nT-B = 7;\nT-GRP();\nTM-A = T-B;\nT-SHOW();\nT-ADD();\n";
  const std::string text = application(logic, map);
  const mn::RunResult r = runOf(text, {{"TF2", "AB12"}});
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  ASSERT_EQ(r.returnCode, 0) << r.ended;
  ASSERT_EQ(r.written.size(), 1u);
  auto at = [&](const std::string& statement) { return lineOf(text, statement + ";"); };
  struct Expected {
    const char* item;
    size_t offset, length;
    mn::StatementRef by, from;
  };
  const Expected expected[] = {
      {"O-N", 0, 5, {"T-ADD", "O-N = T-N", at("O-N = T-N")}, {"T-MAIN", "T-N = T-N + 1", at("T-N = T-N + 1")}},
      {"O-C", 5, 4, {"T-ADD", "O-C = T-C", at("O-N = T-N") + 1}, {}},
      // Moved from the read through two items.
      {"O-P", 9, 3, {"T-ADD", "O-P = T-P", at("O-N = T-N") + 2}, {"T-SCN (SCAN of TIN)", "T-SCN()", at("T-SCN()")}},
      {"O-B", 12, 4, {"T-ADD", "O-B = T-B", at("O-N = T-N") + 3}, {"T-GRP", "T-B = T-B * 3", at("T-B = T-B * 3")}},
      {"O-I", 16, 3, {"T-ADD", "O-I = T-I", at("O-N = T-N") + 4}, {"T-SCN (SCAN of TIN)", "T-SCN()", at("T-SCN()")}},
  };
  ASSERT_EQ(r.written[0].items.size(), std::size(expected));
  for (size_t k = 0; k < std::size(expected); ++k) {
    const Expected& e = expected[k];
    const mn::WrittenItem& w = r.written[0].items[k];
    SCOPED_TRACE(e.item);
    EXPECT_EQ(w.name, e.item);
    EXPECT_EQ(w.offset, e.offset);
    EXPECT_EQ(w.length, e.length);
    for (const auto& [got, want] : {std::pair{&w.store.by, &e.by}, std::pair{&w.store.from, &e.from}}) {
      EXPECT_EQ(got->unit, want->unit);
      EXPECT_EQ(got->statement, want->statement);
      EXPECT_EQ(got->line, want->line);
    }
  }
  // O-C's value was T-C's as the run began: a move from an item nothing
  // stored into names no statement it came from.
  EXPECT_FALSE(r.written[0].items[1].store.from.known());
  // The printed field TM-A, on the map's second row after its attribute
  // byte, moved from T-B; TM-B was not stored into, so it is not printed
  // with a value.
  ASSERT_EQ(r.printed.size(), 1u);
  const mn::PrintedField& f = r.printed[0];
  EXPECT_EQ(f.place.map, "TM");
  EXPECT_EQ(f.place.field, "TM-A");
  EXPECT_EQ(f.place.page, 0u);
  EXPECT_EQ(f.place.line, 1u);
  EXPECT_EQ(f.place.column, 5u);
  EXPECT_EQ(f.place.length, 4u);
  ASSERT_EQ(r.pages.size(), 1u);
  ASSERT_EQ(r.pages[0].size(), 2u);
  EXPECT_EQ(r.pages[0][1], std::string(f.place.column, ' ') + "21");
  EXPECT_EQ(f.store.by.statement, "TM-A = T-B");
  EXPECT_EQ(f.store.by.line, at("TM-A = T-B"));
  EXPECT_EQ(f.store.from.statement, "T-B = T-B * 3");
  EXPECT_EQ(f.store.from.unit, "T-GRP");

  // SET EMPTY stores into every item of the record; a record emptied and
  // written names it for each item.
  const std::string emptied = application("SET TOUT EMPTY;\nT-EMP();\n",
                                          ":FUNC NAME=T-EMP OPTION=ADD OBJECT=TOUT\n:EFUNC.\n");
  const mn::RunResult e = runOf(emptied);
  ASSERT_TRUE(e.understood) << e.notUnderstood;
  ASSERT_EQ(e.written.size(), 1u);
  for (const mn::WrittenItem& w : e.written[0].items) {
    EXPECT_EQ(w.store.by.statement, "SET TOUT EMPTY") << w.name;
    EXPECT_EQ(w.store.by.unit, "T-MAIN") << w.name;
  }

  // Where a run that ends on an error ended: the statement of a data
  // exception, the invocation of a process whose I/O error ends the run.
  const struct {
    const char* why;
    std::string input, statement;
  } endings[] = {{"a data exception", "ABX2", "T-I = IN-N"}, {"an end of file without an error routine", "", "T-SCN()"}};
  for (const auto& c : endings) {
    SCOPED_TRACE(c.why);
    const std::string t = application("T-SCN();\nT-I = IN-N;\nT-ADD();\n");
    const mn::RunResult x = runOf(t, {{"TF2", c.input}});
    ASSERT_TRUE(x.understood) << x.notUnderstood;
    EXPECT_EQ(x.returnCode, 693);
    EXPECT_EQ(x.endedAt.unit, "T-MAIN");
    EXPECT_EQ(x.endedAt.statement, c.statement);
    EXPECT_EQ(x.endedAt.line, lineOf(t, c.statement + ";"));
  }
  EXPECT_FALSE(runOf(application("T-I = 1;\n")).endedAt.known()) << "a run that ends well ended at no statement";
}

// A special function's call keeps what the model handed it at the
// statement's first run (a loop's later runs change nothing): each
// argument as written, its value before the call and the store behind it,
// a literal and the receiving item marked as such.
TEST(MeaningRun, ASpecialFunctionKeepsTheArgumentsOfItsFirstRun) {
  const std::string text = application(
      "T-C = 'ABCD';\nT-I = 1;\nT-K = T-I;\nWHILE T-I < 3;\n  QYWSSET(T-C, T-I, T-K, 'X');\n  T-I = T-I + 1;\nEND;\n"
      "T-N = QYWMAX(T-K, 2.5);\nT-ADD();\n");
  const mn::RunResult r = runOf(text);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  ASSERT_EQ(r.returnCode, 0) << r.ended;
  EXPECT_EQ(r.files.at("TF1").substr(0, 9), "00250XXCD");
  auto at = [&](const std::string& line) { return lineOf(text, line); };
  struct Argument {
    std::string name, value;
    bool literal, receiving;
    mn::StatementRef by, from;
  };
  struct Expected {
    std::string line;
    const char* function;
    std::vector<Argument> arguments;
  };
  const mn::StatementRef setC{"T-MAIN", "T-C = 'ABCD'", at("T-C = 'ABCD';")},
      setI{"T-MAIN", "T-I = 1", at("T-I = 1;")}, setK{"T-MAIN", "T-K = T-I", at("T-K = T-I;")};
  const Expected expected[] = {
      {"  QYWSSET(T-C, T-I, T-K, 'X');",
       "QYWSSET",
       {{"T-C", "\"ABCD\"", false, false, setC, {}},
        {"T-I", "1", false, false, setI, {}},
        {"T-K", "1", false, false, setK, setI},
        {"'X'", "\"X\"", true, false, {}, {}}}},
      {"T-N = QYWMAX(T-K, 2.5);",
       "QYWMAX",
       {{"T-K", "1", false, false, setK, setI}, {"2.5", "2.5", true, false, {}, {}}, {"T-N", "0.00", false, true, {}, {}}}},
  };
  ASSERT_EQ(r.calls.size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.line);
    const auto c = r.calls.find(at(e.line));
    ASSERT_NE(c, r.calls.end());
    EXPECT_EQ(c->second.function, e.function);
    ASSERT_EQ(c->second.arguments.size(), e.arguments.size());
    for (size_t k = 0; k < e.arguments.size(); ++k) {
      const mn::CallArgument& got = c->second.arguments[k];
      const Argument& want = e.arguments[k];
      SCOPED_TRACE(want.name);
      EXPECT_EQ(got.name, want.name);
      EXPECT_EQ(got.value, want.value);
      EXPECT_EQ(got.literal, want.literal);
      EXPECT_EQ(got.receiving, want.receiving);
      for (const auto& [g, w] : {std::pair{&got.store.by, &want.by}, std::pair{&got.store.from, &want.from}}) {
        EXPECT_EQ(g->unit, w->unit);
        EXPECT_EQ(g->statement, w->statement);
        EXPECT_EQ(g->line, w->line);
      }
    }
  }
}

TEST(MeaningRun, FormsNotReadAreNotCompared) {
  const std::string converse =
      ":FUNC NAME=T-CONV OPTION=CONVERSE OBJECT=M1\n:EFUNC.\n"
      ":FUNC NAME=T-LOC OPTION=EXECUTE\n:STORAGE NAME=T-L\n           STORTYPE=ITEM\n           TYPE=NUM\n"
      "           BYTES=00003      DECIMALS=00\n:BEFORE.\nT-I = T-L;\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=T-SELF OPTION=EXECUTE\n:BEFORE.\nT-SELF();\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=T-INC OPTION=EXECUTE\n"
      ":PARM NAME=T-X\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=NUM\n"
      "           BYTES=00003      DECIMALS=00\n"
      ":BEFORE.\nT-X = T-X + 1;\n:EBEFORE.\n:EFUNC.\n";
  for (const std::string& logic : {std::string("T-CONV();\n"), std::string("T-N = T-C + 1;\n"), std::string("MOVE T-C TO T-P;\n"),
                                   std::string("T-C = T-C * 2;\n"), std::string("T-Q = 1;\n"),
                                   std::string("T-LOC();\n"), std::string("T-SELF();\n"),
                                   std::string("T-INC(T-C);\n")}) {
    const mn::RunResult r = runOf(application(logic, converse));
    EXPECT_FALSE(r.understood) << logic;
    EXPECT_FALSE(r.notUnderstood.empty());
  }
  for (const char* option : {"zeroOption = 1\n", "initRecd = 1\n"}) {
    const mn::RunResult r = runOf(application("T-ADD();\n"), {}, (std::string(kControl) + option).c_str());
    EXPECT_FALSE(r.understood) << option;
  }
}

// The statements of a main-function entry run after its process, and after
// QYWFLO has left it; a lookup there with QYWCLOS as its true or false
// process ends the run or lets the entry go on to the process it goes to.
// What the entry stored shows in the record that process writes.
std::string entryApplication(const std::string& mainLogic, const std::string& entry) {
  return ":QYWE 440\n"
         ":APPL NAME=EAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
         ":MAINFUN NAME=E-MAIN.\n" +
         entry +
         ":EMAINFUN.\n"
         ":TABREC NAME=ETAB TYPE=TABLE\n"
         ":EAPPL.\n"
         ":TBLE NAME=ETAB TABTYPE=MATCHVALID\n"
         ":DEFITEM NAME=E-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":CONTITEM NAME=E-C TYPE=CHA BYTES=4\n"
         ":row.'ABCD'\n"
         ":row.'WXYZ'\n"
         ":ETBLE.\n"
         ":RECORD NAME=EOUT ORG=SERIAL FILENAME=EF1\n"
         ":RECDITEM NAME=E-K LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
         ":RECDITEM NAME=E-V LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":ERECORD.\n"
         ":FUNC NAME=E-MAIN OPTION=EXECUTE\n:BEFORE.\nE-K = 'M0';\nE-V = 'MAIN';\nE-ADD();\n" +
         mainLogic +
         ":EBEFORE.\n:EFUNC.\n"
         ":FUNC NAME=E-ADD OPTION=ADD OBJECT=EOUT\n:EFUNC.\n"
         ":FUNC NAME=E-FLO OPTION=EXECUTE\n:BEFORE.\nQYWFLO;\n:EBEFORE.\n:EFUNC.\n"
         ":FUNC NAME=E-END OPTION=EXECUTE\n:BEFORE.\nE-ADD();\nQYWCLOS;\n:EBEFORE.\n:EFUNC.\n"
         ":FUNC NAME=E-BACK OPTION=EXECUTE\n:BEFORE.\nE-ADD();\n:EBEFORE.\n:EFUNC.\n";
}

TEST(MeaningRun, MainFunctionEntryStatements) {
  const std::string first = "M0MAIN";
  struct Case {
    const char* what;
    std::string mainLogic, entry, file;
  } cases[] = {
      {"no statements", "", "", first},
      {"a FIND that misses its true QYWCLOS", "",
       "E-K = 'E1';\nE-V = 'NONE';\nFIND E-V ETAB.E-C QYWCLOS;\nE-END();\n", first + "E1NONE"},
      {"a FIND that finds its true QYWCLOS", "",
       "E-K = 'E1';\nE-V = 'WXYZ';\nFIND E-V ETAB.E-C QYWCLOS;\nE-END();\n", first},
      {"a FIND that finds, QYWCLOS false", "",
       "E-K = 'E1';\nE-V = 'ABCD';\nFIND E-V ETAB.E-C , QYWCLOS;\nE-END();\n", first + "E1ABCD"},
      {"a TEST whose false QYWCLOS ends the run", "",
       "E-K = 'E2';\nE-V = 'ABCD';\nTEST E-V BLANK , QYWCLOS;\nE-END();\n", first},
      {"a TEST whose true QYWCLOS lets it go on", "",
       "E-K = 'E2';\nE-V = 'ABCD';\nTEST E-V BLANK QYWCLOS;\nE-END();\n", first + "E2ABCD"},
      {"after QYWFLO has left the main process", "E-FLO();\nE-K = 'NO';\nE-ADD();\n",
       "E-K = 'E3';\nE-END();\n", first + "E3MAIN"},
      {"not after QYWCLOS in the main process", "QYWCLOS;\n", "E-K = 'E3';\nE-END();\n", first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mn::Parts parts;
    std::string error;
    ASSERT_TRUE(mn::readParts(entryApplication(c.mainLogic, c.entry), "targSys = 4\n", parts, error)) << error;
    mn::RunInput in;
    in.application = "EAPP";
    const mn::RunResult r = mn::run(parts, in);
    ASSERT_TRUE(r.understood) << r.notUnderstood;
    EXPECT_EQ(r.files.at("EF1"), c.file);
  }
  // A process the entry names that ends without ending the run is
  // performed once: the entry goes on with its next statement, and its
  // stores stay as they were.
  mn::Parts parts;
  std::string error;
  ASSERT_TRUE(mn::readParts(entryApplication("", "E-K = 'E4';\nE-BACK();\nE-V = 'BACK';\nE-BACK();\n"),
                            "targSys = 4\n", parts, error))
      << error;
  mn::RunInput in;
  in.application = "EAPP";
  const mn::RunResult r = mn::run(parts, in);
  ASSERT_TRUE(r.understood) << r.notUnderstood;
  EXPECT_EQ(r.files.at("EF1"), first + "E4MAINE4BACK");
}
