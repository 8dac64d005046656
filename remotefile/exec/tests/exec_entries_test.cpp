// The executor's entries: loading, handle numbers, argument checks, the state
// word, and loads that fail leaving nothing behind.
#include "exec_fixture.h"
#include "testkit/counting_cdra.h"

using namespace ddckit;
using namespace cnvplnspc;
using ddctest::CommArea;
using ddctest::Loaded;
using ddctest::Token;

namespace {

// A plan that ends normally; its counts as given.
PlanBuilder endPlan(const std::string& name, uint32_t inputs = 0, uint32_t outputs = 0) {
  PlanBuilder p(name);
  p.inputCount = inputs;
  p.outputCount = outputs;
  normalEnd(p);
  return p;
}

std::vector<uint8_t> simpleSpace(const std::string& name = "PLAN", uint32_t in = 1, uint32_t out = 1) {
  SpaceSpec s;
  s.plans.push_back(endPlan(name, in, out));
  return assemble(s);
}

}  // namespace

TEST(ExecutorEntries, HandleNumbersAreReused) {
  auto space = simpleSpace();
  {
    auto a = std::make_unique<Loaded>(space);
    Loaded b(space);
    EXPECT_EQ(a->handle, 1u);
    EXPECT_EQ(b.handle, 2u);
    a.reset();
    Loaded c(space);
    Loaded d(space);
    EXPECT_EQ(c.handle, 1u);
    EXPECT_EQ(d.handle, 3u);
  }
  ddctest::expectNothingHeld();
  Loaded again(space);
  EXPECT_EQ(again.handle, 1u);
}

TEST(ExecutorEntries, LoadRefusals) {
  auto good = simpleSpace();
  std::vector<PlanLayout> l;
  SpaceSpec spec;
  spec.plans.push_back(endPlan("PLAN"));
  assemble(spec, &l);
  struct Case {
    const char* what;
    uint32_t at;
    uint32_t value;
    int width;
    uint16_t code;
  } cases[] = {
      {"complete flag 0", kOffComplete, 0, 2, 7},
      {"class", kOffClass, 0x306C, 2, 7},
      {"eye-catcher", kOffEye + 3, 'X', 1, 7},
      {"length 0", kOffLength, 0, 4, 5},
      {"length below the header", kOffLength, 20, 4, 7},
      {"plan class", 32 + kPHClass, 0x1002, 2, 7},
      {"plan header length", 32 + kPHLength, 55, 2, 7},
      {"next plan beyond the end", 32 + kPHNext, 100000, 4, 7},
      {"next plan backwards", 32 + kPHNext, 32, 4, 7},
      {"code size 0", 32 + kPHCodeSize, 0, 4, 3},
      {"opcode 0x200E", l[0].code, 0x200E, 2, 3},
      {"code beyond the plan", 32 + kPHCodeSize, 400, 4, 7},
      {"Cd beyond the plan", 32 + kPHCdSize, 4000, 4, 7},
      {"name object beyond the plan", l[0].name, 900, 2, 7},
  };
  for (const auto& c : cases) {
    auto s = good;
    if (c.width == 1) s[c.at] = static_cast<uint8_t>(c.value);
    if (c.width == 2) set16(s, c.at, static_cast<uint16_t>(c.value));
    if (c.width == 4) set32(s, c.at, c.value);
    uint32_t handle = 0xABCD;
    Token t;
    FMTCPXI(s.data(), &handle, t.b);
    EXPECT_EQ(t.number(), c.code) << c.what;
    EXPECT_EQ(t.severity(), 3) << c.what;
    EXPECT_EQ(handle, 0xABCDu) << c.what;
    ddctest::expectNothingHeld();
  }
  // Missing arguments.
  Token t;
  FMTCPXI(nullptr, nullptr, t.b);
  EXPECT_EQ(t.number(), 5);
  FMTCPXI(good.data(), nullptr, t.b);
  EXPECT_EQ(t.number(), 5);
  uint32_t handle = 0xABCD;
  FMTCPXI(good.data(), &handle, nullptr);  // no token: nothing happens
  EXPECT_EQ(handle, 0xABCDu);
  ddctest::expectNothingHeld();
}

TEST(ExecutorEntries, RunArgumentChecks) {
  auto space = simpleSpace("PLAN", 1, 1);
  Loaded h(space);
  ASSERT_EQ(h.code, 0);
  int32_t in0 = 0, in1 = 0, out0 = 0;
  EXPECT_EQ(h.run("PLAN", {&in0}, {&out0}), 0);
  EXPECT_EQ(h.run("PLAN", {&in0, &in1}, {&out0}), 10);
  EXPECT_EQ(h.run("PLAN", {&in0}, {}), 10);
  EXPECT_EQ(h.run("PLA", {&in0}, {&out0}), 11);
  EXPECT_EQ(h.run("PLANX", {&in0}, {&out0}), 11);

  CommArea area;
  area.bytes.fill(0x77);
  Token t;
  t.setInfo(area.cookie);
  void* arr[1] = {&in0};
  FMTCPXC(0, 4, "PLAN", 1, arr, 1, arr, t.b);
  EXPECT_EQ(t.number(), 4);
  EXPECT_TRUE(area.allZero());
  FMTCPXC(h.handle + 7, 4, "PLAN", 1, arr, 1, arr, t.b);
  EXPECT_EQ(t.number(), 4);
  FMTCPXC(h.handle, 0, "PLAN", 1, arr, 1, arr, t.b);
  EXPECT_EQ(t.number(), 8);
  FMTCPXC(h.handle, 4, nullptr, 1, arr, 1, arr, t.b);
  EXPECT_EQ(t.number(), 5);
  FMTCPXC(h.handle, 4, "PLAN", 1, nullptr, 1, arr, t.b);
  EXPECT_EQ(t.number(), 5);
  FMTCPXC(h.handle, 4, "PLAN", 1, arr, 1, nullptr, t.b);
  EXPECT_EQ(t.number(), 5);

  // The token's information word must name a registered area.
  for (uint32_t cookie : {0u, area.cookie + 1000u}) {
    Token u;
    u.setInfo(cookie);
    FMTCPXC(h.handle, 4, "PLAN", 1, arr, 1, arr, u.b);
    EXPECT_EQ(u.number(), 6) << cookie;
  }
  EXPECT_EQ(FmtCommAreaRegister(nullptr), 0u);
}

TEST(ExecutorEntries, StateWord) {
  auto space = simpleSpace("PLAN", 0, 0);
  Loaded h(space);
  struct Case {
    uint32_t state;
    uint16_t run, load;
  } cases[] = {{8, 9, 12}, {290, 12, 12}, {5, 2, 2}};
  for (const auto& c : cases) {
    ulProcessSemState = c.state;
    EXPECT_EQ(h.run("PLAN"), c.run) << c.state;
    Token t;
    uint32_t handle = 0;
    FMTCPXI(space.data(), &handle, t.b);
    EXPECT_EQ(t.number(), c.load) << c.state;
    FMTCPXT(h.handle, t.b);
    EXPECT_EQ(t.number(), c.load) << c.state;
    ulProcessSemState = 0;
  }
  EXPECT_EQ(h.run("PLAN"), 0);
}

TEST(ExecutorEntries, FreeOfAnUnknownHandleChangesNothing) {
  auto space = simpleSpace();
  Loaded h(space);
  Token t;
  FMTCPXT(h.handle + 1, t.b);
  EXPECT_EQ(t.number(), 4);
  EXPECT_EQ(CpxGetStoreCounts().handles, 1u);
}

TEST(ExecutorEntries, InstancePlansKeepTheSpaceOrderAndOwnTheirCode) {
  SpaceSpec spec;
  for (const char* n : {"ONE", "TWO", "THREE"}) spec.plans.push_back(endPlan(n));
  spec.plans[1].vdsSize = 0;
  auto s = assemble(spec);
  Loaded a(s), b(s);
  CpxLoadedSpace *ea, *eb;
  ASSERT_EQ(CpxLockPlnSpcSem(a.handle, &ea), 0u);
  ASSERT_EQ(CpxLockPlnSpcSem(b.handle, &eb), 0u);
  std::vector<std::string> names;
  linsrch_iterate(
      ea->plans,
      [](void* e, void* u) {
        auto* ip = static_cast<CpxInstPlan*>(e);
        static_cast<std::vector<std::string>*>(u)->emplace_back(
            reinterpret_cast<const char*>(CpxPlanName(ip)), ip->nameLength);
        return 0;
      },
      &names);
  EXPECT_EQ(names, (std::vector<std::string>{"ONE", "TWO", "THREE"}));
  CpxInstPlan key{};
  key.nameLength = 3;
  key.block = reinterpret_cast<uint8_t*>(const_cast<char*>("TWO"));
  auto* ipa = static_cast<CpxInstPlan*>(linsrch_search(ea->plans, &key));
  auto* ipb = static_cast<CpxInstPlan*>(linsrch_search(eb->plans, &key));
  ASSERT_TRUE(ipa && ipb);
  EXPECT_EQ(ipa->base[2], nullptr);  // no variables
  EXPECT_NE(ipa->base[0], ipb->base[0]);  // each handle its own code copy
  EXPECT_EQ(ipa->base[1], ipb->base[1]);  // one shared constant segment
}

TEST(ExecutorEntries, ConstantDataIsFoundByTheFullPlanName) {
  SpaceSpec spec;
  spec.plans.push_back(endPlan("PLANA"));
  auto s = assemble(spec);
  Loaded h(s);
  CpxLoadedSpace* e;
  ASSERT_EQ(CpxLockPlnSpcSem(h.handle, &e), 0u);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(CpxGetConstSegAddr(e->segmentId, reinterpret_cast<const uint8_t*>("PLANA"), 5, &data, &size), 0u);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(CpxGetConstSegAddr(e->segmentId, reinterpret_cast<const uint8_t*>("PLANA"), 4, &data, &size), 2u);
  EXPECT_EQ(CpxGetConstSegAddr(e->segmentId + 99, reinterpret_cast<const uint8_t*>("PLANA"), 5, &data, &size), 2u);
}

TEST(ExecutorEntries, CommAreaRegistryIsBounded) {
  std::vector<uint32_t> cookies;
  uint8_t area[FMT_ADLCA_SIZE];
  for (;;) {
    uint32_t c = FmtCommAreaRegister(area);
    if (c == 0) break;
    cookies.push_back(c);
    ASSERT_LT(cookies.size(), 100000u);
  }
  EXPECT_GE(cookies.size(), 64u);
  EXPECT_EQ(FmtCommAreaLookup(cookies[0]), area);
  FmtCommAreaRelease(cookies[0]);
  EXPECT_EQ(FmtCommAreaLookup(cookies[0]), nullptr);
  uint32_t again = FmtCommAreaRegister(area);
  EXPECT_NE(again, 0u);
  EXPECT_NE(again, cookies[0]);  // a released cookie is not handed out at once
  cookies[0] = again;
  for (uint32_t c : cookies) FmtCommAreaRelease(c);
}
