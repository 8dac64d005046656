// The CALL of a user exit built by the entry and run: the module and entry in
// the plan's library functions, their names and the argument list in the
// constant data, and the exit receiving the argument addresses.
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "crcp_fixture.h"

namespace {

using crcptest::Build;
using CallTest = CpbTest;

std::string planWith(const std::string& constants, const std::string& statements) {
  return "D: DECLARE BEGIN;\n" + constants +
         " I: SEQUENCE BEGIN;\n  A: BINARY;\n END;\nEND;\n"
         "E: DECLARE BEGIN;\n O: SEQUENCE BEGIN;\n  B: BINARY;\n END;\nEND;\n"
         "P: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n" + statements + "END;\n";
}

bool holds(const std::vector<uint8_t>& s, const std::vector<uint8_t>& bytes) {
  return std::search(s.begin(), s.end(), bytes.begin(), bytes.end()) != s.end();
}
std::vector<uint8_t> prefixedName(const std::string& name) {
  std::vector<uint8_t> out(name.size() + 2, 0);
  out[0] = static_cast<uint8_t>(name.size() + 2);
  std::copy(name.begin(), name.end(), out.begin() + 2);
  return out;
}

// The exit module as the executor loaded it.
uint32_t exitCalls() {
  void* mod = dlopen((std::string(OUTPUT_DIR) + "/libddcexitm.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!mod) return 0xFFFFFFFF;
  auto last = reinterpret_cast<uint32_t (*)()>(dlsym(mod, "ExitLastCount"));
  uint32_t n = last ? last() : 0xFFFFFFFF;
  dlclose(mod);
  return n;
}

TEST_F(CallTest, AnExitIsCalledWithTheArgumentAddresses) {
  auto c = cpbtest::compileAdl(planWith("", " CALL '<DDCEXITM><ExitSum>' (A, B);\n"
                                            " CALL '<DDCEXITM><ExitSum>' (A, B);\n"));
  ASSERT_FALSE(c.pln.empty()) << c.list;
  Build b;
  ASSERT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 0) << b.area.u32(4);
  std::vector<uint8_t> space = b.space();
  std::string listing = ddckit::joined(b.listing());
  // One library function for both statements; the names u16-prefixed.
  EXPECT_NE(listing.find("call DDCEXITM.ExitSum"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("call DDCEXITM.ExitSum"), listing.rfind("call DDCEXITM.ExitSum"));
  EXPECT_TRUE(holds(space, prefixedName("DDCEXITM")));
  EXPECT_TRUE(holds(space, prefixedName("ExitSum")));
  // The argument list: a count of 2 and two 8-byte operands (20 bytes), A in
  // input 0 and B in output 0.
  std::vector<uint8_t> list(20, 0);
  list[0] = 2;
  list[8] = cnvplnspc::makeFlags(cnvplnspc::kInput);
  list[16] = cnvplnspc::makeFlags(cnvplnspc::kOutput);
  EXPECT_TRUE(holds(space, list)) << listing;

  ddctest::Loaded loaded(space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  // The exit adds its first argument into its last: B gets A's bytes.
  uint8_t in[4] = {1, 2, 3, 4}, out[4] = {};
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0);
  EXPECT_EQ(0, std::memcmp(in, out, 4));
  EXPECT_EQ(exitCalls(), 2u);
}

TEST_F(CallTest, ABitConstantArgumentEndsOnItsLastBit) {
  auto c = cpbtest::compileAdl(planWith(" K: CONSTANT B'101010101111';\n",
                                        " CALL '<DDCEXITM><ExitLastCount>' (K);\n"));
  ASSERT_FALSE(c.pln.empty()) << c.list;
  Build b;
  ASSERT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 0) << b.area.u32(4);
  std::vector<uint8_t> space = b.space();
  // Two bytes, the four bits behind the twelfth cleared.
  EXPECT_TRUE(holds(space, {0xAA, 0xF0})) << ddckit::joined(b.listing());
  EXPECT_FALSE(holds(space, {0xAA, 0xFF}));
}

}  // namespace
