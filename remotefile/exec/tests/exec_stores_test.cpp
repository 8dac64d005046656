// The process-wide stores behind loaded spaces: constant segments, conversions
// per CCSID pair and user-exit modules, and the CALL operation.
#include <cstdlib>
#include <dlfcn.h>

#include "exec_fixture.h"
#include "testkit/counting_cdra.h"

using namespace ddckit;
using namespace cnvplnspc;
using ddctest::CommArea;
using ddctest::Loaded;
using ddctest::Token;

namespace {

// A plan that calls `entry` of `module` with the given arguments.
PlanBuilder callPlan(const std::string& name, const std::string& module, const std::string& entry,
                     std::vector<Operand> args, uint32_t outputs = 1) {
  // Output 0 is written by the MOV that follows the CALL, so a 77 there shows that the plan went
  // on after the user exit, and an unchanged output shows that the run ended at the CALL. The
  // module section lists `entry` as well, because the load resolves what is listed there.
  PlanBuilder p(name);
  p.outputCount = outputs;
  p.modules.push_back({module, {entry}});
  uint32_t m = p.nameRecord(module), e = p.nameRecord(entry), list = p.argList(args);
  p.op(kCALL, {cd(m), cd(e), cd(list)});
  p.op(kMOV, {cd(p.literal(77)), out(0, 0)});
  normalEnd(p);
  return p;
}

}  // namespace

TEST(ExecutorStores, OneSpaceLoadedTwiceSharesSegmentModuleAndConversions) {
  CountingCdraScope cdra;
  unsetenv("OEM_CODEPAGE");
  SpaceSpec spec;
  PlanBuilder a = callPlan("A", "DDCEXITM", "ExitSum", {cd(0), out(0, 0)});
  // A CCSID of 0 stands for the system CCSID, which is 850 while OEM_CODEPAGE is unset. The third
  // pair is therefore opened as 850 to 37, and plan B repeats the first pair, so the four listed
  // pairs come down to two conversions.
  a.pairs = {{37, 0, 500, 0}, {0, 0, 850, 2}, {0, 1, 37, 1}};
  PlanBuilder b = callPlan("B", "DDCEXITM", "ExitSum", {out(0, 0)});
  b.pairs = {{37, 0, 500, 0}};
  spec.plans = {a, b};
  auto s = assemble(spec);
  // The load and unload counters run on for the whole process, so the test compares differences;
  // earlier tests may have loaded the same module.
  uint32_t loadsBefore = CpxGetStoreCounts().moduleLoads;
  uint32_t unloadsBefore = CpxGetStoreCounts().moduleUnloads;
  {
    // Both loads live in this block, so the checks after it see the stores once both handles are
    // gone.
    Loaded h1(s), h2(s);
    ASSERT_EQ(h1.code, 0);
    ASSERT_EQ(h2.code, 0);
    CpxStoreCounts c = CpxGetStoreCounts();
    EXPECT_EQ(c.segments, 1u);
    // One segment with two users: the second load of equal bytes adds a use and not a second copy.
    EXPECT_EQ(CpxSegmentUseCount(crcOf(s)), 2u);
    EXPECT_EQ(c.modules, 1u);
    EXPECT_EQ(c.moduleLoads - loadsBefore, 1u);
    EXPECT_EQ(c.tables, 2u);  // {0,0,850,2} is 850 to 850: nothing to open
    EXPECT_EQ(cdra.counts().openCount(), 2);
    EXPECT_EQ((cdra.counts().opened[{37, 0, 500, 0}]), 1);
    EXPECT_EQ((cdra.counts().opened[{850, 1, 37, 1}]), 1);

    int32_t r = 0;
    EXPECT_EQ(h1.run("A", {}, {&r}), 0);
    EXPECT_EQ(r, 77);
  }
  // Two loads shared each conversion, yet each is closed once. A close per load would show up as a
  // second close of the same pair.
  EXPECT_EQ(cdra.counts().stillOpen(), 0);
  EXPECT_EQ((cdra.counts().closed[{37, 0, 500, 0}]), 1);
  EXPECT_EQ((cdra.counts().closed[{850, 1, 37, 1}]), 1);
  EXPECT_EQ(cdra.counts().badCloses, 0);
  EXPECT_EQ(CpxGetStoreCounts().moduleUnloads - unloadsBefore, 1u);
  ddctest::expectNothingHeld();
}

TEST(ExecutorStores, SystemCcsidPairsNeedNoConversion) {
  CountingCdraScope cdra;
  unsetenv("OEM_CODEPAGE");
  PlanBuilder p("P");
  // With 850 as the system CCSID, all three pairs have the same CCSID on both sides (850 to 850),
  // including the one where both sides are 0.
  p.pairs = {{0, 0, 850, 2}, {850, 0, 0, 0}, {0, 0, 0, 0}};
  normalEnd(p);
  SpaceSpec spec;
  spec.plans = {p};
  auto s = assemble(spec);
  Loaded h(s);
  EXPECT_EQ(h.code, 0);
  EXPECT_EQ(cdra.counts().openCount(), 0);
  EXPECT_EQ(CpxGetStoreCounts().tables, 0u);

  setenv("OEM_CODEPAGE", "0", 1);  // no system CCSID: the load fails
  Token t;
  uint32_t handle = 0;
  FMTCPXI(s.data(), &handle, t.b);
  EXPECT_EQ(t.number(), 2);
  // The environment belongs to the process, so the variable is removed again before other tests
  // resolve CCSID 0.
  unsetenv("OEM_CODEPAGE");
}

TEST(ExecutorStores, ConversionThatCannotBeOpenedFailsTheLoadAndGivesBackItsReferences) {
  CountingCdraScope cdra;
  // The refusal covers the second pair alone. The first one can be opened, which gives the failing
  // load something to give back.
  cdra.counts().refuse[{37, 0, 1200, 0}] = {5, 8};
  PlanBuilder p("P");
  p.pairs = {{37, 0, 500, 0}, {37, 0, 1200, 0}};
  normalEnd(p);
  SpaceSpec spec;
  spec.plans = {p};
  Token t;
  uint32_t handle = 0;
  auto s = assemble(spec);
  FMTCPXI(s.data(), &handle, t.b);
  EXPECT_EQ(t.number(), 103);
  EXPECT_EQ(t.info(), 33u);
  // No handle came out of the failed load, so nothing later could close a conversion left open
  // here.
  EXPECT_EQ(cdra.counts().stillOpen(), 0);
  ddctest::expectNothingHeld();
}

TEST(ExecutorStores, SegmentsAreSharedOnlyWhenTheContentsAreEqual) {
  // Two spaces from this helper differ in the literal that the MOV copies out, which makes the
  // output tell whose constants a run used.
  auto make = [](int32_t literal) {
    PlanBuilder p("SAME");
    p.outputCount = 1;
    p.op(kMOV, {cd(p.literal(literal)), out(0, 0)});
    normalEnd(p);
    SpaceSpec spec;
    spec.plans = {p};
    return assemble(spec);
  };
  auto s1 = make(1), s2 = make(2);
  bytes::wr32(s2.data() + kOffCrc, bytes::rd32(s1.data() + kOffCrc));  // same CRC word
  Loaded a(s1), b(s2), c(s1);
  // Three loads make two segments: both loads of s1 share one, and s2 gets its own although its
  // CRC word is equal. The CRC can narrow the search, but the contents decide.
  EXPECT_EQ(CpxGetStoreCounts().segments, 2u);
  // The count is taken per CRC word and adds up both segments that carry it: 2 uses of s1 and 1 of
  // s2.
  EXPECT_EQ(CpxSegmentUseCount(bytes::rd32(s1.data() + kOffCrc)), 3u);
  int32_t r = 0;
  EXPECT_EQ(b.run("SAME", {}, {&r}), 0);
  EXPECT_EQ(r, 2);  // its own constants, not those of the first space
  EXPECT_EQ(a.run("SAME", {}, {&r}), 0);
  EXPECT_EQ(r, 1);
}

TEST(ExecutorStores, ModuleNamesMatchOnlyInFull) {
  SpaceSpec spec;
  // The first name is a prefix of the second. A comparison over the shorter length would take them
  // for one module and give a count of 1.
  spec.plans = {callPlan("P1", "DDCEXITM", "ExitSum", {out(0, 0)}),
                callPlan("P2", "DDCEXITMX", "ExitSum", {out(0, 0)})};
  auto s = assemble(spec);
  Loaded h(s);
  ASSERT_EQ(h.code, 0);
  EXPECT_EQ(CpxGetStoreCounts().modules, 2u);
}

TEST(ExecutorStores, UserExitOutcomes) {
  // A warning from the exit (13) is reported but lets the plan continue to its MOV, while a
  // failure (14) ends the run first, so `r` keeps the 0 it started with.
  struct Case {
    const char* entry;
    uint16_t code;
    int32_t after;  // the output after the run (77 when the plan went on)
  } cases[] = {{"ExitSum", 0, 77}, {"ExitWarn", 13, 77}, {"ExitFail", 14, 0}};
  for (const auto& c : cases) {
    SpaceSpec spec;
    spec.plans = {callPlan("CALLER", "DDCEXITM", c.entry, {out(0, 0)})};
    Loaded h(assemble(spec));
    ASSERT_EQ(h.code, 0);
    CommArea area;
    int32_t r = 0;
    EXPECT_EQ(h.run("CALLER", {}, {&r}, &area), c.code) << c.entry;
    EXPECT_EQ(r, c.after) << c.entry;
    if (c.code == 13) {
      // The exit's token bytes over the start of the area.
      EXPECT_EQ(area.u16(0), 1);
      EXPECT_EQ(area.u16(2), 4711);
      // Bytes 4 to 14 hold 0xA4 to 0xAE. Together with the two leading words that makes 15 token
      // bytes, and the 0 in byte 15 shows that the copy stops there.
      for (int i = 4; i < 15; ++i) EXPECT_EQ(area.bytes[i], 0xA0 + i) << i;
      EXPECT_EQ(area.bytes[15], 0);
    }
  }
}

TEST(ExecutorStores, CallPassesArgumentAddresses) {
  PlanBuilder p("SUM");
  p.inputCount = 1;
  p.outputCount = 1;
  p.modules.push_back({"DDCEXITM", {"ExitSum"}});
  uint32_t m = p.nameRecord("DDCEXITM"), e = p.nameRecord("ExitSum");
  uint32_t v = p.var();
  // The three arguments come from three areas: constant data, the input at offset 4, and a plan
  // variable that takes the result. The exit can store into the variable only if it gets addresses
  // and not values.
  uint32_t list = p.argList({cd(p.literal(40)), in(0, 4), vds(v)});
  p.op(kCALL, {cd(m), cd(e), cd(list)});
  p.op(kMOV, {vds(v), out(0, 0)});
  normalEnd(p);
  // A call with no arguments.
  PlanBuilder q("NONE");
  q.modules.push_back({"DDCEXITM", {"ExitSum"}});
  uint32_t qm = q.nameRecord("DDCEXITM"), qe = q.nameRecord("ExitSum"), ql = q.argList({});
  q.op(kCALL, {cd(qm), cd(qe), cd(ql)});
  normalEnd(q);
  SpaceSpec spec;
  spec.plans = {p, q};
  Loaded h(assemble(spec));
  ASSERT_EQ(h.code, 0);
  // Offset 4 selects the second word of the input, so the sum is 40 + 2 = 42; the leading 0 is not
  // part of it.
  int32_t in0[2] = {0, 2}, r = 0;
  EXPECT_EQ(h.run("SUM", {in0}, {&r}), 0);
  EXPECT_EQ(r, 42);

  EXPECT_EQ(h.run("NONE"), 0);
  // RTLD_NOLOAD gives a handle only for a library that is already resident, so the count is read
  // from the instance that `h` called into. `h` must still be alive here, and the extra reference
  // is given back by dlclose.
  void* mod = dlopen((std::string(OUTPUT_DIR) + "/libddcexitm.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(mod, nullptr);
  auto last = reinterpret_cast<uint32_t (*)()>(dlsym(mod, "ExitLastCount"));
  EXPECT_EQ(last(), 0u);
  dlclose(mod);
}

TEST(ExecutorStores, MissingModuleOrEntryFailsTheLoadWith16) {
  // The three rows fail in different ways: no such module, a module without the entry, and a
  // module name that contains a path. All of them end with the same number.
  struct Case {
    const char* module;
    const char* entry;
  } cases[] = {{"NOSUCHMODULE", "ExitSum"}, {"DDCEXITM", "NoSuchEntry"}, {"../DDCEXITM", "ExitSum"}};
  for (const auto& c : cases) {
    SpaceSpec spec;
    // The first plan names a module and entry that do exist, so the failure in the second plan
    // also tests that the load lets go of modules it may already hold.
    spec.plans = {callPlan("OK", "DDCEXITMX", "ExitSum", {out(0, 0)}),
                  callPlan("BAD", c.module, c.entry, {out(0, 0)})};
    Token t;
    uint32_t handle = 0;
    auto s = assemble(spec);
    FMTCPXI(s.data(), &handle, t.b);
    EXPECT_EQ(t.number(), 16) << c.module;
    EXPECT_EQ(t.info(), 16u);
    ddctest::expectNothingHeld();
  }
}

TEST(ExecutorStores, CallOfAnEntryThePlanDidNotListStopsWith2) {
  // The LibFct section lists ExitSum; the CALL names ExitWarn; and a CALL
  // without a module name.
  for (bool noModule : {false, true}) {
    PlanBuilder p("P");
    p.outputCount = 1;
    p.modules.push_back({"DDCEXITM", {"ExitSum"}});
    // ExitWarn has a valid name record, but the module section of this plan lists ExitSum alone.
    // The load accepts that, and the mismatch is found when the CALL runs.
    uint32_t m = p.nameRecord("DDCEXITM"), e = p.nameRecord("ExitWarn"), list = p.argList({});
    p.op(kCALL, {noModule ? nullOperand() : cd(m), cd(e), cd(list)});
    normalEnd(p);
    SpaceSpec spec;
    spec.plans = {p};
    Loaded h(assemble(spec));
    ASSERT_EQ(h.code, 0);
    EXPECT_EQ(h.run("P", {}, {nullptr}), 2);
  }
}

TEST(ExecutorStores, RunTimeConversionRequestSharesAnOpenedPair) {
  CountingCdraScope cdra;
  PlanBuilder a("A");
  a.pairs = {{37, 0, 500, 0}};
  normalEnd(a);
  PlanBuilder b("B");
  normalEnd(b);
  SpaceSpec spec;
  spec.plans = {a, b};
  {
    Loaded h(assemble(spec));
    ASSERT_EQ(h.code, 0);
    CpxLoadedSpace* e;
    ASSERT_EQ(CpxLockPlnSpcSem(h.handle, &e), 0u);
    CpxInstPlan key{};
    // The key for the search consists of a name length and a block whose first bytes are the name,
    // so a one-character string is enough to find plan B.
    key.nameLength = 1;
    key.block = reinterpret_cast<uint8_t*>(const_cast<char*>("B"));
    auto* ip = static_cast<CpxInstPlan*>(linsrch_search(e->plans, &key));
    ASSERT_NE(ip, nullptr);
    // Plan B listed no pairs, so its pair list does not exist until the first request at run time
    // creates it.
    EXPECT_EQ(ip->pairs, nullptr);
    const uint32_t shared[4] = {37, 0, 500, 0}, fresh[4] = {500, 0, 37, 0};
    uint8_t cdraToken[32] = {}, token[15] = {};
    // The second round repeats both requests. It must succeed in the same way without opening a
    // conversion or adding an entry to the list.
    for (int twice = 0; twice < 2; ++twice) {
      EXPECT_EQ(CpxAddCnvTbl(shared, ip, cdraToken, token), 0u);
      EXPECT_EQ(std::memcmp(cdraToken, "CNT!", 4), 0);
      EXPECT_EQ(CpxAddCnvTbl(fresh, ip, cdraToken, token), 0u);
    }
    // One open comes from plan A at load time and one from the `fresh` pair.
    EXPECT_EQ(cdra.counts().openCount(), 2);  // the shared pair was not opened again
    uint32_t found = 0;
    CpxChkIPCTLst(ip, &found, fresh);
    EXPECT_EQ(found, 1u);
    // The word at offset 4 of the pair list is its count: four successful requests leave two
    // entries.
    EXPECT_EQ(bytes::rd32(ip->pairs + 4), 2u);  // each pair listed once
  }
  EXPECT_EQ(cdra.counts().stillOpen(), 0);
  EXPECT_EQ(cdra.counts().badCloses, 0);
  ddctest::expectNothingHeld();
}
