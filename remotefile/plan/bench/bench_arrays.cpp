// An array relation's speed: a plan built through the plan-build harness that
// converts a 100-element table of PACKED(9,2) into ZONED elements, run per
// record by FMTCPXC, against a cobc -O2 subprogram that MOVEs the same OCCURS
// table element by element (linked in, cob_init once).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bytes.h"
#include "plan/cpb.h"
#include "qhvddc.h"
#include "testkit/plan_build_harness.h"

#ifdef DDC_BENCH_COBOL
#include <libcob.h>
extern "C" int ARRBENCH(int* n, unsigned char* in, unsigned char* out);
#endif

namespace {

// Must agree with both DMNSIZE(100) entries in kLayouts, since it sizes the input and output
// buffers.
constexpr int kElements = 100;

// Nine packed digits and a sign take 5 bytes. Nine zoned digits take 9, the sign sharing the last
// one, which gives records of 500 and 900 bytes.
const char* kLayouts =
    "D: DECLARE BEGIN;\n"
    " IREC: SEQUENCE BEGIN;\n"
    "  A: ARRAY DMNLST(DMNSIZE(100)) OF PACKED PRECISION(9) SCALE(2) SIGNED(TRUE)"
    " SGNMNS(X'D') SGNPLS(X'C');\n"
    " END;\n"
    " OREC: SEQUENCE BEGIN;\n"
    "  B: ARRAY DMNLST(DMNSIZE(100)) OF ZONED PRECISION(9) SCALE(2) SIGNED(TRUE) SGNLOC(2)"
    " SGNMNS(X'7') SGNPLS(X'3') ZONENC(X'3');\n"
    " END;\nEND;\n"
    "P: PLAN (IREC: INPUT, OREC: OUTPUT) BEGIN;\n B <- A;\nEND;\n";

std::vector<uint8_t> input() {
  std::vector<uint8_t> in(5 * kElements);
  for (int i = 0; i < kElements; ++i) {
    // 1234567.8x with alternating signs, as packed digits.
    uint8_t* p = in.data() + 5 * i;
    // Element 0 is 12 34 56 70 8C, or +1234567.08 at scale 2; element 1 is 12 34 56 71 8D, or
    // -1234567.18.
    p[0] = 0x12;
    p[1] = 0x34;
    p[2] = 0x56;
    p[3] = static_cast<uint8_t>(0x70 | (i % 10));
    p[4] = static_cast<uint8_t>(0x80 | (i % 2 ? 0x0D : 0x0C));
  }
  return in;
}

void BM_PlanArrayRecord(benchmark::State& state) {
  ddckit::PlanBuildHarness h(kLayouts);
  if (!h.error().empty() || h.beginPlan("P") || h.relate(0) != 0 || h.endPlan() != 0) {
    state.SkipWithError("the plan was not built");
    return;
  }
  auto space = h.space();
  uint8_t token[FMT_CTOK_SIZE] = {};
  uint32_t handle = 0;
  FMTCPXI(space.data(), &handle, token);
  if (bytes::rd16(token + 2) != 0) {
    state.SkipWithError("the space did not load");
    return;
  }
  auto in = input();
  std::vector<uint8_t> out(9 * kElements);
  void* ins[1] = {in.data()};
  void* outs[1] = {out.data()};
  // The cookie goes into the token before the first FMTCPXC call and is released only after the
  // last one.
  static uint8_t area[FMT_ADLCA_SIZE];
  uint32_t cookie = FmtCommAreaRegister(area);
  bytes::wr32(token + 11, cookie);
  FMTCPXC(handle, 1, "P", 1, ins, 1, outs, token);
  // One untimed run proves the result: bytes 8 and 17 end elements 0 and 1, digit 8 with zone 3
  // for plus and 7 for minus. There is no return here, so the release and terminate calls below
  // still run.
  if (bytes::rd16(token) != 0 || out[8] != 0x38 || out[17] != 0x78)
    state.SkipWithError("the plan did not convert the record");
  for (auto _ : state) {
    FMTCPXC(handle, 1, "P", 1, ins, 1, outs, token);
    benchmark::DoNotOptimize(out.data());
  }
  FmtCommAreaRelease(cookie);
  FMTCPXT(handle, token);
  // One item is a whole record of 100 elements, in both benchmarks, so their rates compare
  // directly.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanArrayRecord);

#ifdef DDC_BENCH_COBOL
void BM_CobolArrayRecord(benchmark::State& state) {
  // The library may enter this function several times while it settles the iteration count, so the
  // flag outlives a call.
  static bool initialised = false;
  if (!initialised) {
    cob_init(0, nullptr);
    initialised = true;
  }
  int n = 1;
  auto in = input();
  std::vector<uint8_t> out(9 * kElements);
  for (auto _ : state) {
    ARRBENCH(&n, in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CobolArrayRecord);
#endif

}  // namespace

BENCHMARK_MAIN();
