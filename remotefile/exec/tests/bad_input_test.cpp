// Plan spaces from outside: every rule of the load checks has a fixture, and the
// fuzzing entry runs over patched kit spaces.
#include <random>

#include "exec_fixture.h"
#include "testkit/fuzz_plan_load.h"

using namespace ddckit;
using namespace cnvplnspc;
using ddctest::Loaded;
using ddctest::Token;

namespace {

// Feeds the plan loader spaces with one defect apiece and compares the number it refuses them
// with. The first test builds a bad operation or operand through PlanBuilder, assembles the plan
// and loads it with FMTCPXI, which reports through the token. The second patches fields of a valid
// two-plan space and asks CpxValidateSpace directly. The third sends seed spaces and random
// patches through the fuzzing entry, where the checks are that the run survives and leaves nothing
// held.
struct Fixture {
  const char* what;
  uint16_t code;
  // Runs after the shared literal is placed and before the normal end is appended. It is a plain
  // function pointer, so the lambdas in the table cannot capture.
  void (*build)(PlanBuilder& p);
};

}  // namespace

TEST(BadPlanSpaces, OperandsAndOperationsAreCheckedAtLoad) {
  const Fixture cases[] = {
      {"class 0 outside a jump", 3, [](PlanBuilder& p) { p.op(kADD, {code(0), cd(0), vds(0)}); }},
      {"jump into an operation", 3, [](PlanBuilder& p) { p.op(kJMP, {code(4)}); }},
      {"jump beyond the code", 3, [](PlanBuilder& p) { p.op(kJMP, {code(4000)}); }},
      {"jump through data", 3, [](PlanBuilder& p) { p.op(kJMP, {vds(0)}); }},
      {"indirect jump", 3, [](PlanBuilder& p) { p.op(kJMP, {indirect(code(0))}); }},
      {"class 6", 3, [](PlanBuilder& p) { p.op(kMOV, {raw(0, 6 << 5), vds(0)}); }},
      {"class 7", 3, [](PlanBuilder& p) { p.op(kMOV, {cd(0), raw(0, 7 << 5)}); }},
      {"resolved raw address", 3, [](PlanBuilder& p) { p.op(kMOV, {raw(0x601000, 0x28), vds(0)}); }},
      {"null operand outside CALL", 3, [](PlanBuilder& p) { p.op(kMOV, {nullOperand(), vds(0)}); }},
      {"Cd beyond its size", 3, [](PlanBuilder& p) { p.op(kMOV, {cd(1024), vds(0)}); }},
      {"Cd word cut at its end", 3, [](PlanBuilder& p) { p.op(kMOV, {cd(6), vds(0)}); }},
      {"Vds beyond its size", 3, [](PlanBuilder& p) { p.op(kINC, {vds(8)}); }},
      {"work space beyond its size", 3, [](PlanBuilder& p) { p.op(kINC, {work(0)}); }},
      {"write into Cd", 3, [](PlanBuilder& p) { p.op(kMOV, {vds(0), cd(0)}); }},
      {"DECO into a 4-byte room", 3, [](PlanBuilder& p) { p.op(kDECO, {cd(0), vds(4)}); }},
      {"image beyond its area", 3, [](PlanBuilder& p) { p.op(kMOV, {indirect(vds(4)), vds(0)}); }},
      {"input parameter beyond the count", 3, [](PlanBuilder& p) { p.op(kMOV, {in(1, 0), vds(0)}); }},
      {"output parameter beyond the count", 3, [](PlanBuilder& p) { p.op(kMOV, {cd(0), out(1, 0)}); }},
      {"argument list beyond Cd", 3,
       [](PlanBuilder& p) {
         // The module and its entry are registered so that both names of the CALL resolve and the
         // argument list stays the one defect.
         p.modules.push_back({"DDCEXITM", {"ExitSum"}});
         uint32_t m = p.nameRecord("DDCEXITM"), e = p.nameRecord("ExitSum");
         uint32_t list = p.literal(0x10000000);
         p.op(kCALL, {cd(m), cd(e), cd(list)});
       }},
      {"argument of class 6", 3,
       [](PlanBuilder& p) {
         p.modules.push_back({"DDCEXITM", {"ExitSum"}});
         uint32_t m = p.nameRecord("DDCEXITM"), e = p.nameRecord("ExitSum");
         // The list itself is well formed; its single operand carries class 6 in the top three
         // bits, 6 << 5 = 0xC0.
         uint32_t list = p.argList({raw(0, 6 << 5)});
         p.op(kCALL, {cd(m), cd(e), cd(list)});
       }},
      {"argument list in an input parameter", 3,
       [](PlanBuilder& p) {
         p.modules.push_back({"DDCEXITM", {"ExitSum"}});
         uint32_t m = p.nameRecord("DDCEXITM"), e = p.nameRecord("ExitSum");
         // Parameter 0 exists, since inputCount is 1, so the refusal is about where the list lies
         // and not about the parameter number.
         p.op(kCALL, {cd(m), cd(e), in(0, 0x100000)});
       }},
      {"module name in an output parameter", 3,
       [](PlanBuilder& p) {
         p.modules.push_back({"DDCEXITM", {"ExitSum"}});
         uint32_t e = p.nameRecord("ExitSum"), list = p.argList({});
         p.op(kCALL, {out(0, 0), cd(e), cd(list)});
       }},
      {"name record beyond Cd", 3,
       [](PlanBuilder& p) {
         // The record claims a length far above the one name byte that follows, so reading the
         // name would run past the constant data.
         uint32_t m = p.bytes({0xFF, 0x7F, 'M'}), list = p.argList({});
         p.op(kCALL, {cd(m), cd(m), cd(list)});
       }},
      {"opcode 0x201B", 3, [](PlanBuilder& p) { p.op(0x201B, {cd(0), cd(0), cd(0)}); }},
      // Name records and argument lists are read from the constant data only.
      {"argument list in a parameter", 3,
       [](PlanBuilder& p) {
         p.modules.push_back({"DDCEXITM", {"ExitSum"}});
         uint32_t m = p.nameRecord("DDCEXITM"), e = p.nameRecord("ExitSum");
         p.op(kCALL, {cd(m), cd(e), in(0, 0x7FFFFF00)});
       }},
      {"module name in a parameter", 3,
       [](PlanBuilder& p) {
         p.modules.push_back({"DDCEXITM", {"ExitSum"}});
         uint32_t e = p.nameRecord("ExitSum"), list = p.argList({});
         p.op(kCALL, {in(0, 0), cd(e), cd(list)});
       }},
      {"entry name in a parameter", 3,
       [](PlanBuilder& p) {
         p.modules.push_back({"DDCEXITM", {"ExitSum"}});
         uint32_t m = p.nameRecord("DDCEXITM"), list = p.argList({});
         p.op(kCALL, {cd(m), out(0, 0), cd(list)});
       }},
  };
  for (const auto& c : cases) {
    PlanBuilder p("BAD");
    // With one parameter each way, number 0 is valid and in(1, 0) or out(1, 0) is the first number
    // too high.
    p.inputCount = 1;
    p.outputCount = 1;
    // Gives cd(0) a word to refer to, so fixtures that use it as their good operand are not
    // refused because of it.
    p.literal(0);
    c.build(p);
    normalEnd(p);
    SpaceSpec spec;
    spec.plans = {p};
    auto s = assemble(spec);
    Token t;
    uint32_t handle = 0;
    FMTCPXI(s.data(), &handle, t.b);
    EXPECT_EQ(t.number(), c.code) << c.what;
    // Checked inside the loop, so what a refused load leaves behind shows before the next one
    // starts.
    ddctest::expectNothingHeld();
  }
}

TEST(BadPlanSpaces, SectionsAreCheckedAgainstTheirPlan) {
  SpaceSpec spec;
  PlanBuilder a("FIRST");
  // FIRST needs a Ci entry and a module record, because the cases below patch both.
  a.pairs = {{37, 0, 500, 0}};
  a.modules.push_back({"DDCEXITM", {"ExitSum"}});
  normalEnd(a);
  PlanBuilder b("SECOND");
  normalEnd(b);
  spec.plans = {a, b};
  std::vector<PlanLayout> l;
  auto good = assemble(spec, &l);
  // Offsets stored in a plan count from its own header, so a target is written as its position
  // minus h, while the place to patch is a position in the whole space.
  uint32_t h = l[0].header;
  // The entry record starts 12 + 8 = 20 bytes after the module record, 8 being the length of
  // DDCEXITM; its class is 2 bytes further on. Targets in the second plan lie inside the buffer,
  // so a bound on the whole space would not catch them.
  struct Case {
    const char* what;
    uint32_t at, value;
    // Must be 2 or 4; any other width patches nothing and the space validates as good.
    int width;
    uint16_t code;
  } cases[] = {
      {"Ci inside the next plan", h + kPHCiOff, l[1].header - h + 60, 4, 7},
      {"Ci count above its length", l[0].ci + 4, 2, 4, 7},
      {"Ci class", l[0].ci + 2, 0x1002, 2, 7},
      {"LibFct beyond the plan", h + kPHLibFct, 0x7FFFFFFF, 4, 7},
      {"module record class", l[0].libfct + 2, 0x1005, 2, 3},
      {"module record length", l[0].libfct, 300, 2, 7},
      {"module chain looping", l[0].libfct + 4, l[0].libfct - h, 4, 7},
      {"entry record class", l[0].libfct + 12 + 8 + 2, 0x1004, 2, 3},
      {"name offset beyond the space", h + kPHName, 0xFFFFFF00u, 4, 7},
      {"code starting in the next plan", h + kPHCodeOff, l[1].header - h, 4, 7},
      {"Cd size reaching into the next plan", h + kPHCdSize, l[1].header - l[0].cd + 4, 4, 7},
      {"variables beyond the limit", h + kPHVdsSize, 0xFFFFFFF0u, 4, 9},
      {"work space beyond the limit", kOffWorkSize, 0x80000000u, 4, 9},
      {"length word above the buffer", kOffLength, static_cast<uint32_t>(good.size()) + 1, 4, 7},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps the patches from adding up.
    auto s = good;
    if (c.width == 2) set16(s, c.at, static_cast<uint16_t>(c.value));
    if (c.width == 4) set32(s, c.at, c.value);
    EXPECT_EQ(CpxValidateSpace(s.data(), static_cast<uint32_t>(good.size())), c.code) << c.what;
  }
  // The unpatched space passes, so the refusals above come from the patches.
  EXPECT_EQ(CpxValidateSpace(good.data(), static_cast<uint32_t>(good.size())), 0u);
  // A plan with a 300-byte name loads and posts its name cut to 255 bytes.
  PlanBuilder longName(std::string(300, 'L'));
  longName.op(kEPN, {cd(longName.literal(12)), cd(longName.literal(0)), cd(0)});
  SpaceSpec ls;
  ls.plans = {longName};
  Loaded loaded(assemble(ls));
  ASSERT_EQ(loaded.code, 0);
  ddctest::CommArea area;
  // The plan is run by its full 300-character name; the cut applies to the name posted in the
  // area.
  EXPECT_EQ(loaded.run(std::string(300, 'L'), {}, {}, &area), 101);
  EXPECT_EQ(area.u16(10), 255);
}

TEST(BadPlanSpaces, FuzzEntryOverPatchedSeeds) {
  auto seeds = fuzzSeeds();
  for (const auto& s : seeds) {
    ASSERT_EQ(CpxValidateSpace(s.data(), static_cast<uint32_t>(s.size())), 0u);
    // A leading 0 is followed by a whole space; the random inputs below lead with 1 and carry
    // patches instead.
    std::vector<uint8_t> raw(1, 0);
    raw.insert(raw.end(), s.begin(), s.end());
    fuzzPlanLoad(raw.data(), raw.size());
  }
  // The fixed seed gives the same 3000 inputs on every run, so a failure can be repeated.
  std::mt19937 rng(13);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> in = {1, static_cast<uint8_t>(rng())};
    // One to four patches of three bytes, so 3 to 12 random bytes follow the first two.
    int patches = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < patches * 3; ++k) in.push_back(static_cast<uint8_t>(rng()));
    fuzzPlanLoad(in.data(), in.size());
  }
  ddctest::expectNothingHeld();
}
