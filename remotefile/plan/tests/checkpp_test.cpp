// The parameters of a plan: the LENGTH and CCSID a parameter is given as a
// number, a named constant or a field of the input, what the entry reports
// for each refusal, and the checks the plan makes when it runs.
#include <cstring>

#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "crcp_fixture.h"
#include "relation_fixture.h"

namespace {

using crcptest::Build;
using PlanParameterTest = CpbTest;

// Declarations D (header H, data I of 12 bytes) and E (output O of 12 bytes)
// with extra header fields, declarations of constants and a plan over them.
std::string source(const std::string& header, const std::string& constants,
                   const std::string& parameters, const std::string& statements = " O <- I;\n") {
  // Constants become declarations ahead of D, and the header lines land inside sequence H, which
  // the plans take as an input. K in OH is there so that a name can be found in an output, where a
  // LENGTH may not come from.
  return constants + "D: DECLARE BEGIN;\n H: SEQUENCE BEGIN;\n" + header +
         " END;\n I: CHAR LENGTH(12);\nEND;\n"
         "E: DECLARE BEGIN;\n O: CHAR LENGTH(12);\n OH: SEQUENCE BEGIN;\n  K: BINARY;\n END;\nEND;\n"
         "P: PLAN (" + parameters + ") BEGIN;\n" + statements + "END;\n";
}

// Each case changes only the constants or the parameter list; the assignment stays O <- I. The
// data are 12 bytes on both sides, so a constant of 12 passes and one of 10 is too short.
TEST_F(PlanParameterTest, LengthAndCcsidNamesAreChecked) {
  const std::string header = "  N: PACKED PRECISION(5);\n  S: CHAR LENGTH(2);\n"
                             "  Q: PACKED PRECISION(5) SCALE(2);\n  C: BINARY;\n";
  // The message is the number in the condition token, the exception the number at offset 4 of the
  // communication area. Most refusals of a name leave the exception at 0; a length that is too
  // short sets message 18 with exception 16 for an input or 17 for an output.
  struct Case {
    const char* name;
    std::string constants, parameters;
    uint16_t message;
    uint32_t exception;
  } cases[] = {
      {"a PACKED field of scale 0 in an input", "", "H: INPUT, I: INPUT LENGTH(N), O: OUTPUT", 0,
       0},
      {"a CHAR field", "", "H: INPUT, I: INPUT LENGTH(S), O: OUTPUT", 10, 0},
      {"a field with a scale", "", "H: INPUT, I: INPUT LENGTH(Q), O: OUTPUT", 10, 0},
      {"a field of an output", "", "H: INPUT, I: INPUT LENGTH(K), O: OUTPUT, OH: OUTPUT", 10, 0},
      {"an unknown name", "", "H: INPUT, I: INPUT LENGTH(NOWHERE), O: OUTPUT", 12, 0},
      {"a field that is also a constant", "C1: DECLARE BEGIN;\n N: CONSTANT 4;\nEND;\n",
       "H: INPUT, I: INPUT LENGTH(N), O: OUTPUT", 15, 0},
      {"two constants of the name", "C1: DECLARE BEGIN;\n L: CONSTANT 4;\nEND;\nC2: DECLARE BEGIN;\n L: CONSTANT 5;\nEND;\n",
       "H: INPUT, I: INPUT LENGTH(L), O: OUTPUT", 15, 0},
      {"a declaration's name", "", "H: INPUT, I: INPUT LENGTH(D), O: OUTPUT", 17, 0},
      {"a constant as long as the data", "C1: DECLARE BEGIN;\n L: CONSTANT 12;\nEND;\n",
       "H: INPUT, I: INPUT LENGTH(L), O: OUTPUT", 0, 0},
      {"a constant below the data", "C1: DECLARE BEGIN;\n L: CONSTANT 10;\nEND;\n",
       "H: INPUT, I: INPUT LENGTH(L), O: OUTPUT", 18, 16},
      {"a constant through a constant below the output", "C1: DECLARE BEGIN;\n L: CONSTANT 10;\n M: CONSTANT L;\nEND;\n",
       "H: INPUT, I: INPUT, O: OUTPUT MAXLEN(M)", 18, 17},
      {"a character constant", "C1: DECLARE BEGIN;\n L: CONSTANT 'AB';\nEND;\n",
       "H: INPUT, I: INPUT LENGTH(L), O: OUTPUT", 10, 0},
      {"a negative constant", "C1: DECLARE BEGIN;\n L: CONSTANT -4;\nEND;\n", "H: INPUT, I: INPUT LENGTH(L), O: OUTPUT",
       10, 0},
      {"a CCSID from a field", "", "H: INPUT, I: INPUT CCSID(C), O: OUTPUT", 0, 0},
      {"a CCSID from a constant", "C1: DECLARE BEGIN;\n CS: CONSTANT 37;\nEND;\n", "H: INPUT, I: INPUT CCSID(CS), O: OUTPUT",
       0, 0},
      {"a CCSID from a CHAR field", "", "H: INPUT, I: INPUT CCSID(S), O: OUTPUT", 10, 0},
      {"a CCSID constant out of range", "C1: DECLARE BEGIN;\n CS: CONSTANT 70000;\nEND;\n",
       "H: INPUT, I: INPUT CCSID(CS), O: OUTPUT", 10, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = cpbtest::compileAdl(source(header, k.constants, k.parameters));
    // Without a compiled plan there is nothing to build. The case is marked as failed and the loop
    // goes on, so one bad source does not hide the results of the others.
    if (c.pln.empty()) {
      ADD_FAILURE() << c.list;
      continue;
    }
    Build b;
    EXPECT_EQ(b.run({&c.dcl}, {}, {&c.pln}), k.message) << c.list;
    EXPECT_EQ(b.area.u32(4), k.exception);
    if (k.exception) {
      // The parameter is named as the source (input) or the target (output).
      EXPECT_EQ(b.area.text(k.exception == 16 ? 528 : 785), k.exception == 16 ? "I" : "O");
      EXPECT_EQ(b.area.text(10), "P");
    }
    // An accepted plan must also be one the executor can load, not just one the builder returns 0
    // for.
    if (k.message == 0) {
      ddctest::Loaded loaded(b.space());
      EXPECT_NE(loaded.handle, 0u) << loaded.code;
    }
    closeAll();
  }
}

// Runs plan P of a built space over a header and a 12-byte text.
uint32_t runOver(const Build& b, const std::vector<uint8_t>& header, const char* data,
                 uint8_t* out) {
  // The vectors are copies because the caller's header is const while the plan gets plain
  // pointers. Both data and out need 12 bytes. The result is the exception number from the
  // communication area; the return value of run is not looked at.
  ddctest::Loaded loaded(b.space());
  EXPECT_NE(loaded.handle, 0u) << loaded.code;
  std::vector<uint8_t> h = header, in(data, data + 12);
  ddctest::CommArea area;
  loaded.run("P", {h.data(), in.data()}, {out}, &area);
  return area.u32(4);
}

// A length held in a field is unknown while building, so the check has to be code in the plan. The
// test looks at that code first and then runs it with several values of N.
TEST_F(PlanParameterTest, ALengthFieldIsCheckedWhenThePlanRuns) {
  auto c = cpbtest::compileAdl(source("  N: PACKED PRECISION(5) SCALE(0);\n", "",
                                      "H: INPUT, I: INPUT LENGTH(N), O: OUTPUT"));
  Build b;
  ASSERT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 0) << c.list;
  std::vector<std::string> ops = reltest::names(b.listing());
  // The plan begins with the conversion of N, the length in bits compared
  // with the data's 96 and the exit for a short input.
  ASSERT_GE(ops.size(), 5u) << ddckit::joined(b.listing());
  // With N = 11 the product is 88, LT finds it below 96 and EPN ends the plan. With N = 12 it is
  // 96, the comparison is false and JPF jumps over that EPN to the relation.
  EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 5),
            (std::vector<std::string>{"CNV", "MUL", "LT", "JPF", "EPN"}))
      << ddckit::joined(b.listing());
  // Operations are the listing lines indented by two blanks. Only the first of them is examined,
  // hence the break: it has to be the conversion that reads the decimal field N.
  for (const std::string& line : b.listing()) {
    if (line.rfind("  ", 0) != 0) continue;
    EXPECT_NE(line.find("DECO"), std::string::npos) << "first operation: " << line;
    break;
  }
  EXPECT_NE(ddckit::joined(b.listing()).find("=96"), std::string::npos);
  // Each n is a PACKED number of five digits with the sign in the last half byte, C for plus and D
  // for minus: 00 01 2C is +12 and 00 01 2D is -12. The check is a lower bound only, so 999 passes
  // although the data have 12 bytes.
  struct Run {
    std::vector<uint8_t> n;
    uint32_t exception;
  } runs[] = {
      {{0x00, 0x01, 0x2C}, 0},    // 12
      {{0x00, 0x99, 0x9C}, 0},    // 999
      {{0x00, 0x01, 0x1C}, 16},   // 11
      {{0x00, 0x00, 0x0C}, 16},   // 0
      {{0x00, 0x01, 0x2D}, 16},   // -12
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(int(r.n[2]));
    uint8_t out[12] = {};
    EXPECT_EQ(runOver(b, r.n, "ABCDEFGHIJKL", out), r.exception) << ddckit::joined(b.listing());
    // The output is compared only for runs that get past the length check, since a refused run
    // ends before the relation copies the text.
    if (!r.exception) {
      EXPECT_EQ(0, std::memcmp(out, "ABCDEFGHIJKL", 12));
    }
  }
}

TEST_F(PlanParameterTest, ACcsidFieldChoosesTheConversion) {
  auto c = cpbtest::compileAdl(
      "D: DECLARE BEGIN;\n H: SEQUENCE BEGIN;\n  C: BINARY;\n END;\n"
      " I: CHAR LENGTH(3);\nEND;\n"
      "E: DECLARE BEGIN;\n O: CHAR LENGTH(3) CCSID(850);\nEND;\n"
      "P: PLAN (H: INPUT, I: INPUT CCSID(C), O: OUTPUT) BEGIN;\n O <- I;\nEND;\n");
  Build b;
  ASSERT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 0) << c.list;
  ddctest::Loaded loaded(b.space());
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  struct Run {
    uint32_t ccsid;
    std::vector<uint8_t> in, out;
  } runs[] = {
      {37, {0xC1, 0xC2, 0x5B}, {'A', 'B', '$'}},
      {850, {'x', 'y', 'z'}, {'x', 'y', 'z'}},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.ccsid);
    uint8_t h[4], out[3] = {};
    // C is a BINARY without BYTRVS, so its value is stored with the high byte first: 37 becomes 00
    // 00 00 25.
    bytes::wr32be(h, r.ccsid);
    std::vector<uint8_t> in = r.in;
    ddctest::CommArea area;
    EXPECT_EQ(loaded.run("P", {h, in.data()}, {out}, &area), 0) << area.u32(4);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 3), r.out) << ddckit::joined(b.listing());
  }
}

TEST_F(PlanParameterTest, APlanWithoutParameters) {
  auto c = cpbtest::compileAdl(source("  N: BINARY;\n", "", "H: INPUT, I: INPUT, O: OUTPUT"));
  ASSERT_FALSE(c.pln.empty());
  // Cut the parameter list off the stored plan node.
  const uint32_t nodes = 6;
  // Offsets in the compiled space count from byte 6. The second word there leads to the plan's
  // node.
  uint32_t plan = nodes + bytes::rd32(&c.pln[nodes + 4]);
  // The word cleared next covers bytes 16 to 19 of the node, so the space has to reach at least
  // plan + 20.
  ASSERT_LE(plan + 20, c.pln.size());
  bytes::wr32(&c.pln[plan + 4 + 4 * 3], 0);
  Build b;
  // The build must refuse the altered plan with message 6.
  EXPECT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 6);
}

// T begins after the 4 bytes of N, so its length is L - 4. L = 7 leaves three characters, padded
// with blanks to the 8 of T2; L = 12 leaves eight; L = 4 leaves none, and L = 3 does not even
// cover N.
TEST_F(PlanParameterTest, ALengthFieldSizesTheParametersLastField) {
  // T runs to the end of I (LENGTH -1), whose length L gives.
  auto c = cpbtest::compileAdl(
      "D: DECLARE BEGIN;\n H: SEQUENCE BEGIN;\n  L: BINARY BYTRVS(TRUE);\n END;\n"
      " I: SEQUENCE BEGIN;\n  N: BINARY;\n  T: CHAR LENGTH(-1) MAXLEN(10) CCSID(850);\n END;\nEND;\n"
      "E: DECLARE BEGIN;\n O: SEQUENCE BEGIN;\n  T2: CHAR LENGTH(8) CCSID(850);\n END;\nEND;\n"
      "P: PLAN (H: INPUT, I: INPUT LENGTH(L), O: OUTPUT) BEGIN;\n T2 <- T;\nEND;\n");
  Build b;
  ASSERT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 0) << c.list << b.area.u32(4);
  ddctest::Loaded loaded(b.space());
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  struct Run {
    uint32_t length;
    std::string out;
    uint32_t exception;
  } runs[] = {
      {7, "abc     ", 0},
      {12, "abcdefgh", 0},
      {4, "", 28},  // no text: below the CHAR's lowest length of 1
      {3, "", 16},  // shorter than N
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.length);
    // The buffer always holds ten letters after N, more than some runs announce, so only L can
    // make the result stop at abc.
    uint8_t h[4], in[16] = {0, 0, 0, 1, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    // L is declared with BYTRVS(TRUE), so it is written with the low byte first, unlike the CCSID
    // field of the test above.
    bytes::wr32(h, r.length);
    uint8_t out[8];
    // The fill makes padding visible: the blanks expected after abc must have been written by the
    // plan.
    std::memset(out, 0xEE, sizeof out);
    ddctest::CommArea area;
    loaded.run("P", {h, in}, {out}, &area);
    EXPECT_EQ(area.u32(4), r.exception) << ddckit::joined(b.listing());
    if (!r.exception) {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 8), r.out) << ddckit::joined(b.listing());
    }
  }
}

}  // namespace
