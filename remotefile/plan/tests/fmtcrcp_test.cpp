// The plan builder's entry: argument checks, plan selection, a buffer that is
// too small, and the built space loaded and run.
#include <cstring>

#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "crcp_fixture.h"

namespace {

using CrcpTest = CpbTest;
using crcptest::Build;

// Both declarations hold one BINARY field, A for input and B for output, so B <- A resolves
// without qualified names and an input of four bytes comes out as four bytes. The tests append
// their PLAN statements to this text.
const char* kDeclare =
    "D: DECLARE BEGIN;\n I: SEQUENCE BEGIN;\n  A: BINARY;\n END;\nEND;\n"
    "E: DECLARE BEGIN;\n O: SEQUENCE BEGIN;\n  B: BINARY;\n END;\nEND;\n";

// The plans produced here share one body and differ only in name. A test can therefore tell which
// plans were selected by name alone, and can bring about a clash by repeating a name in another
// space.
std::string plans(std::initializer_list<const char*> names) {
  std::string s;
  for (const char* n : names) s += std::string(n) + ": PLAN (I: INPUT, O: OUTPUT) BEGIN;\n B <- A;\nEND;\n";
  return s;
}

TEST_F(CrcpTest, ArgumentsAreChecked) {
  auto c = cpbtest::compileAdl(std::string(kDeclare) + plans({"P"}));
  ASSERT_FALSE(c.dcl.empty());
  // A null token: nothing is written.
  void* d[] = {c.dcl.data()};
  void* f[] = {c.pln.data()};
  // The 0xEE fill makes a write visible: with no token to report through, the first byte of the
  // buffer is the only thing left to check.
  std::vector<uint8_t> buffer(4096, 0xEE);
  FMTCRCP(1, d, 0, nullptr, 1, f, 4096, buffer.data(), 0, nullptr);
  EXPECT_EQ(buffer[0], 0xEE);
  {
    Build b;
    EXPECT_EQ(b.run({}, {}, {&c.pln}), 3);
    // The refusal comes back as the result alone; the communication area stays zero.
    EXPECT_TRUE(b.area.allZero());
  }
  {
    Build b;
    EXPECT_EQ(b.run({&c.dcl}, {}, {}), 3);
  }
  {
    Build b;
    // The last argument is the buffer length. 31 is refused as an argument with 3, while 32 passes
    // this check in ASmallBufferReportsTheNeededLength and fails later with 9.
    EXPECT_EQ(b.run({&c.dcl}, {}, {&c.pln}, 31), 3);
  }
  {
    // No communication area named.
    ddctest::Token t;
    // With the area reference cleared, the message number has to arrive in the token itself, which
    // is what number() reads.
    t.setInfo(0);
    std::vector<uint8_t> out(4096);
    FMTCRCP(1, d, 0, nullptr, 1, f, 4096, out.data(), 0, t.b);
    EXPECT_EQ(t.number(), 3);
  }
}

TEST_F(CrcpTest, BuildsLoadsAndRuns) {
  auto c = cpbtest::compileAdl(std::string(kDeclare) + plans({"P"}));
  Build b;
  ASSERT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 0) << b.area.u32(4);
  ddctest::Loaded loaded(b.space());
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  // The value has two different non-zero bytes, 1 and 2, so a copy that swapped or dropped bytes
  // would fail the comparison.
  uint8_t in[4] = {0, 0, 1, 2}, out[4] = {};
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0);
  EXPECT_EQ(0, std::memcmp(in, out, 4));
}

TEST_F(CrcpTest, ASmallBufferReportsTheNeededLength) {
  auto c = cpbtest::compileAdl(std::string(kDeclare) + plans({"P", "Q"}));
  Build small;
  // A length of 32 is accepted but too small, so the result is 9 and the first four bytes of the
  // buffer hold the length needed.
  ASSERT_EQ(small.run({&c.dcl}, {}, {&c.pln}, 32), 9);
  uint32_t needed = bytes::rd32(small.buffer.data());
  ASSERT_GT(needed, 32u);
  Build exact;
  // Exactly the reported length must be enough. If the first call stopped counting at the plan
  // that no longer fitted, this second call would fail again.
  ASSERT_EQ(exact.run({&c.dcl}, {}, {&c.pln}, needed), 0);
  // The needed length is that of the space with every plan.
  EXPECT_EQ(bytes::rd32(exact.buffer.data()), needed);
  ddctest::Loaded loaded(exact.space());
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[4] = {0, 0, 0, 3}, out[4] = {};
  for (const char* name : {"P", "Q"}) EXPECT_EQ(loaded.run(name, {in}, {out}), 0) << name;
}

TEST_F(CrcpTest, PlanSelection) {
  // P, Q and R are the default plans, spread over two spaces. The user space offers Q, which
  // replaces a default, and X, which has no default of that name.
  auto dA = cpbtest::compileAdl(std::string(kDeclare) + plans({"P", "Q"}));
  auto dB = cpbtest::compileAdl(std::string(kDeclare) + plans({"R"}));
  // The user's Q puts a constant where the default's copies.
  auto u = cpbtest::compileAdl(std::string(kDeclare) +
                               "Q: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n B <- 42;\nEND;\n" +
                               plans({"X"}));
  auto twice = cpbtest::compileAdl(std::string(kDeclare) + plans({"Q"}));
  auto dup = cpbtest::compileAdl(std::string(kDeclare) + plans({"ABC", "ABCD"}));
  {
    Build b;
    // The result is 1, not 0, yet the space is complete and loads. X is not in it, because a user
    // plan only takes the place of a default plan with the same name.
    EXPECT_EQ(b.run({&dA.dcl}, {&u.pln}, {&dA.pln, &dB.pln}), 1);
    ddctest::Loaded loaded(b.space());
    ASSERT_NE(loaded.handle, 0u) << loaded.code;
    uint8_t in[4] = {0, 0, 0, 7}, out[4] = {};
    for (const char* name : {"P", "Q", "R"}) EXPECT_EQ(loaded.run(name, {in}, {out}), 0) << name;
    EXPECT_NE(loaded.run("X", {in}, {out}), 0);
    // Q runs again because the loop ended with R, which left its own copy of the input in out. A
    // result of 7 would mean the default Q was kept; 42 comes from the user's Q.
    EXPECT_EQ(loaded.run("Q", {in}, {out}), 0);
    EXPECT_EQ(bytes::rd32be(out), 42u);
    // The plans in the order of the default spaces.
    std::vector<std::string> headers;
    // Only one character after "plan " is taken as the name, so this check works for plans with
    // one-letter names.
    for (const auto& line : b.listing())
      if (line.rfind("plan ", 0) == 0) headers.push_back(line.substr(5, 1));
    EXPECT_EQ(headers, (std::vector<std::string>{"P", "Q", "R"}));
  }
  {
    // Two user plans of one name, in two spaces.
    Build b;
    EXPECT_EQ(b.run({&dA.dcl}, {&u.pln, &twice.pln}, {&dA.pln, &dB.pln}), 6);
    // This word holds the plan's number when a single plan fails, as in AFailingPlanIsNamed. The
    // clash of names is reported with it still 0.
    EXPECT_EQ(b.area.u32(267), 0u);
  }
  {
    // Names that differ only in length are two plans.
    Build b;
    // A comparison over the shorter length would take ABC and ABCD for the same name and give 6,
    // as the case of two equal defaults does.
    EXPECT_EQ(b.run({&dA.dcl}, {}, {&dup.pln}), 0);
  }
  {
    // Two default plans of one name.
    Build b;
    EXPECT_EQ(b.run({&dA.dcl}, {}, {&dA.pln, &dA.pln}), 6);
  }
  {
    // A user space of another class.
    Build b;
    // The declaration space stands in the place of a user plan space and is refused with the same
    // 6 as a duplicate name.
    EXPECT_EQ(b.run({&dA.dcl}, {&dA.dcl}, {&dA.pln}), 6);
  }
}

TEST_F(CrcpTest, AFailingPlanIsNamed) {
  auto c = cpbtest::compileAdl(
      "D: DECLARE BEGIN;\n I: SEQUENCE BEGIN;\n  A: BINARY;\n  S: CHAR;\n END;\nEND;\n"
      "E: DECLARE BEGIN;\n O: SEQUENCE BEGIN;\n  B: BINARY;\n  T: PACKED PRECISION(5);\n END;\nEND;\n" +
      plans({"P1", "P2"}) + "P3: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n B <- A;\n T <- S;\nEND;\n");
  Build b;
  // P1 and P2 only copy A to B. P3 also moves the character field S to the packed field T, and
  // that statement makes the build fail with 18.
  EXPECT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 18);
  // Plans are counted from 1, so the third gives 3. The name follows as a length of two bytes at
  // offset 10 and then the characters at 12, with the length as their only bound.
  EXPECT_EQ(b.area.u32(267), 3u);
  EXPECT_EQ(b.area.u16(10), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.area.bytes.data() + 12), 2), "P3");
}

TEST_F(CrcpTest, ParameterChecks) {
  // The message is the builder's result and the exception is the word at offset 4 of the area. In
  // the second case LENGTH(10) is given for a field of 12 characters, and 10 < 12 yields message
  // 18 with exception 16.
  struct Case {
    const char* name;
    std::string source;
    uint16_t message;
    uint32_t exception;
  } cases[] = {
      {"input and output of one declare",
       "D: DECLARE BEGIN;\n I: SEQUENCE BEGIN;\n  A: BINARY;\n END;\n"
       " O: SEQUENCE BEGIN;\n  B: BINARY;\n END;\nEND;\n"
       "P: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n B <- A;\nEND;\n",
       7, 0},
      {"a length below the minimum",
       "D: DECLARE BEGIN;\n I: CHAR LENGTH(12);\nEND;\nE: DECLARE BEGIN;\n O: CHAR LENGTH(12);\nEND;\n"
       "P: PLAN (I: INPUT LENGTH(10), O: OUTPUT) BEGIN;\n O <- I;\nEND;\n",
       18, 16},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = cpbtest::compileAdl(k.source);
    ASSERT_FALSE(c.pln.empty()) << c.list;
    Build b;
    EXPECT_EQ(b.run({&c.dcl}, {}, {&c.pln}), k.message);
    EXPECT_EQ(b.area.u32(4), k.exception);
    // The parameter list is shared by all builds and refuses to be opened twice, so each case
    // closes what its build may have left open.
    closeAll();
  }
}

TEST_F(CrcpTest, ASkippedMemberMarksItsPlanOnly) {
  // P1's target has a member without counterpart; P2's has none.
  auto c = cpbtest::compileAdl(
      "D: DECLARE BEGIN;\n I: SEQUENCE BEGIN;\n  BINARY;\n  X: BINARY;\n END;\nEND;\n"
      "E: DECLARE BEGIN;\n O: SEQUENCE BEGIN;\n  BINARY;\n  BINARY;\n END;\n"
      " O2: SEQUENCE BEGIN;\n  BINARY;\n  X: BINARY;\n END;\nEND;\n"
      "P1: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n O <- I;\nEND;\n"
      "P2: PLAN (I: INPUT, O2: OUTPUT) BEGIN;\n O2 <- I;\nEND;\n");
  ASSERT_FALSE(c.pln.empty()) << c.list;
  {
    Build b;
    // Without the extra argument the unmatched member ends in result 2 with exception 23, and the
    // area names P1, the plan it belongs to.
    EXPECT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 2);
    EXPECT_EQ(b.area.u32(4), 23u);
    EXPECT_EQ(b.area.text(10), "P1");
  }
  Build b;
  // The same input with 1 as the last argument builds with 0. What was skipped is then recorded
  // only in the flags of the plan concerned.
  ASSERT_EQ(b.run({&c.dcl}, {}, {&c.pln}, 1 << 16, 1), 0) << b.area.u32(4);
  std::vector<uint8_t> space = b.space();
  struct Expect {
    const char* name;
    uint32_t flags;
  } expected[] = {{"P1", 1}, {"P2", 0}};
  for (const auto& e : expected) {
    ddctest::Token t;
    // The start value is neither 0 nor 1, so a query that wrote nothing would fail for both plans,
    // including P2 with its expected 0.
    uint32_t flags = 0xFFFF;
    FMTQPLN(space.data(), 2, e.name, &flags, t.b);
    EXPECT_EQ(t.number(), 0) << e.name;
    EXPECT_EQ(flags, e.flags) << e.name;
  }
}

}  // namespace
