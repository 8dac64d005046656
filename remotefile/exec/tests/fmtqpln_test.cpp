// FMTQPLN: plan lookup by name in a conversion plan space.
#include "exec_fixture.h"

using namespace ddckit;
using namespace cnvplnspc;
using ddctest::Token;

namespace {

std::vector<uint8_t> twoPlans() {
  SpaceSpec spec;
  // The plans differ in their flag words, so the flag returned tells which of them was found.
  for (auto [name, flag] : {std::pair<const char*, uint32_t>{"INSPLN", 0}, {"GETPLN", 1}}) {
    PlanBuilder p(name);
    p.flagWord = flag;
    uint32_t z = p.literal(0);
    p.op(kEPN, {cd(z), cd(z), cd(z)});
    spec.plans.push_back(p);
  }
  return assemble(spec);
}

}  // namespace

TEST(PlanQuery, FindsPlansByFullName) {
  auto s = twoPlans();
  struct Case {
    std::string name;
    uint16_t code;
    uint32_t flag;
  } cases[] = {{"GETPLN", 0, 1}, {"INSPLN", 0, 0}, {"GET", 9, 0}, {"GETPLNX", 9, 0}, {"", 8, 0}};
  for (const auto& c : cases) {
    Token t;
    // The start value is neither plan's flag, so the 0 expected for INSPLN proves that the flag
    // was written.
    uint32_t flag = 0xFFFF;
    FMTQPLN(s.data(), static_cast<uint32_t>(c.name.size()), c.name.data(), &flag, t.b);
    EXPECT_EQ(t.number(), c.code) << c.name;
    EXPECT_EQ(t.severity(), c.code ? 3 : 0);
    if (c.code == 0) { EXPECT_EQ(flag, c.flag) << c.name; }
  }
}

TEST(PlanQuery, RefusesUnsoundSpacesAndArguments) {
  auto good = twoPlans();
  // Each row damages one field in a fresh copy. The first plan header is at offset 32, and GETPLN
  // is the second plan, so the lookup has to follow the chain. A next offset of 32 makes the first
  // header point to itself and would loop for ever if it were followed.
  struct Case {
    const char* what;
    uint32_t at, value;
    int width;
  } cases[] = {{"complete flag 0", kOffComplete, 0, 2},
               {"class", kOffClass, 1, 2},
               {"plan class", 32 + kPHClass, 0x1003, 2},
               {"second header beyond the length", 32 + kPHNext, 5000, 4},
               {"chain going backwards", 32 + kPHNext, 32, 4},
               {"name object beyond the space", 32 + kPHName, 0xFFFFFFF0u, 4}};
  for (const auto& c : cases) {
    auto s = good;
    if (c.width == 2) set16(s, c.at, static_cast<uint16_t>(c.value));
    if (c.width == 4) set32(s, c.at, c.value);
    Token t;
    uint32_t flag = 0;
    FMTQPLN(s.data(), 6, "GETPLN", &flag, t.b);
    EXPECT_EQ(t.number(), 7) << c.what;
  }
  Token t;
  uint32_t flag = 0;
  FMTQPLN(nullptr, 6, "GETPLN", &flag, t.b);
  EXPECT_EQ(t.number(), 6);
  FMTQPLN(good.data(), 6, nullptr, &flag, t.b);
  EXPECT_EQ(t.number(), 6);
  FMTQPLN(good.data(), 6, "GETPLN", nullptr, t.b);
  EXPECT_EQ(t.number(), 6);
  FMTQPLN(good.data(), 6, "GETPLN", &flag, nullptr);  // nothing reported, no crash
}
