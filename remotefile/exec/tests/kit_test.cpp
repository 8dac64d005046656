// The test kit's byte forms, which every other fixture relies on.
#include "exec_fixture.h"
#include "testkit/fuzz_plan_load.h"

using namespace ddckit;
using namespace cnvplnspc;

TEST(PlanKit, OperationAndOperandBytes) {
  // The instruction takes 18 bytes: two for the operation, then eight for each operand. An operand
  // starts with its value in four bytes, low byte first, so cd(12) begins 0C 00 00 00; its fifth
  // byte is 0x20 for cd and 0x40 for vds.
  PlanBuilder p("P");
  p.op(kMOV, {cd(12), vds(8)});
  const std::vector<uint8_t> mov = {0x20, 0x20, 0x0C, 0, 0, 0, 0x20, 0, 0, 0,
                                    0x08, 0,    0,    0, 0x40, 0, 0, 0};
  EXPECT_EQ(p.code, mov);

  uint8_t b[8];
  // The 5 fills the value bytes, the 3 shares the fifth byte with the 0x80 bit, and the 2 takes
  // the sixth.
  writeOperand(b, in(2, 5, 3));
  EXPECT_EQ(std::vector<uint8_t>(b, b + 8), (std::vector<uint8_t>{5, 0, 0, 0, 0x83, 2, 0, 0}));
  // Indirection adds 0x10 to the fifth byte, 0x40 to 0x50, and keeps the value 16.
  writeOperand(b, indirect(vds(16)));
  EXPECT_EQ(std::vector<uint8_t>(b, b + 8), (std::vector<uint8_t>{0x10, 0, 0, 0, 0x50, 0, 0, 0}));
}

TEST(PlanKit, LayoutOfPlansInASpace) {
  SpaceSpec spec;
  PlanBuilder a("ABCDE");
  a.op(kEPN, {cd(a.literal(0)), cd(a.literal(0)), cd(0)});
  PlanBuilder b("SECOND");
  b.pairs.push_back({37, 0, 850, 0});
  b.modules.push_back({"DDCEXITM", {"ExitSum", "ExitWarn"}});
  b.op(kEPN, {cd(b.literal(0)), cd(b.literal(0)), cd(0)});
  spec.plans = {a, b};
  std::vector<PlanLayout> l;
  auto s = assemble(spec, &l);
  ASSERT_EQ(l.size(), 2u);
  // The stored length is four more than the text.
  EXPECT_EQ(bytes::rd16(&s[l[0].name]), 9);  // 5-byte name
  EXPECT_EQ(l[0].code - l[0].header, 68u);  // 56 + 9 rounded up to 4
  // Headers are chained by offsets from the start of the space: the first is at 32, the second
  // starts where the first plan ends, and 0 closes the chain.
  EXPECT_EQ(bytes::rd32(&s[32 + kPHNext]), l[1].header);
  EXPECT_EQ(l[1].header, 32 + (l[0].end - l[0].header));
  EXPECT_EQ(bytes::rd32(&s[l[1].header + kPHNext]), 0u);
  EXPECT_EQ(bytes::rd32(&s[l[1].header + kPHCodeOff]) % 4, 0u);
  EXPECT_EQ(bytes::rd32(&s[0]), s.size());
  EXPECT_EQ(bytes::rd32(&s[kOffCrc]), crcOf(s));
  EXPECT_EQ(checkSpaceHeaders(s.data(), static_cast<uint32_t>(s.size())), kSpaceOk);
  EXPECT_EQ(CpxValidateSpace(s.data(), static_cast<uint32_t>(s.size())), 0u);
}

TEST(PlanKit, FuzzSeedOfFieldOperationsLoadsAndRuns) {
  auto seeds = fuzzSeeds();
  ASSERT_EQ(seeds.size(), 3u);
  ddctest::Loaded h(seeds[2]);
  ASSERT_EQ(h.code, 0);
  // COPY, PACKED into BINARY, CHAR into a window of two units, and LSFX of
  // "AB" all succeed.
  EXPECT_EQ(h.run("FIELDS"), 0);
}
