// Record conversion speed: three fields {S9(7)V99 COMP-3 -> DISPLAY,
// S9(9) COMP -> COMP-5, S9(5) COMP-3 -> DISPLAY} by direct converter calls, by
// a three-CNV plan through FMTCPXC, and by a cobc-compiled subprogram that
// MOVEs the same fields (when cobc was found at build time).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bytes.h"
#include "lcf_internal.h"
#include "qhvddc.h"
#include "testkit/plan_assembler.h"

#ifdef DDC_BENCH_COBOL
#include <libcob.h>
// Times the conversion of one 12-byte record into 18 bytes along up to three paths. Lists supplies
// the attribute lists that the direct calls pass straight to the converters and that the plan
// carries as data. The plan path loads its space, runs it through the returned handle and ends it
// after timing. One item is one record on every path, so the item rates can be compared directly.
extern "C" int MOVEBENCH(int* n, unsigned char* in, unsigned char* out);
#endif

namespace {

// Each pair, such as a and a2, describes one field before and after conversion. The arrays start
// as zeros, so an attribute that is not put here reads as 0.
struct Lists {
  uint8_t a[40] = {}, a2[44] = {}, b[40] = {}, b2[40] = {}, c[40] = {}, c2[44] = {};
  Lists() {
    using namespace lcf;
    auto packed = [](uint8_t* l, int p, int s) {
      put(l, pk::PRECISION, p);
      put(l, pk::SCALE, s);
      put(l, pk::SIGNED, 1);
      put(l, pk::FIT, 1);
      put(l, pk::SGNPLS, static_cast<int32_t>(0xFFFFFFCFu));
      put(l, pk::SGNMNS, static_cast<int32_t>(0xDDDDDDDDu));
    };
    auto display = [](uint8_t* l, int p, int s) {
      put(l, zn::PRECISION, p);
      put(l, zn::SCALE, s);
      put(l, zn::SIGNED, 1);
      put(l, zn::FIT, 1);
      put(l, zn::SGNLOC, 2);
      put(l, zn::ZONENC, 3);
      put(l, zn::SGNPLS, 0x33333333);
      put(l, zn::SGNMNS, 0x77777777);
    };
    packed(a, 9, 2);
    display(a2, 9, 2);
    packed(c, 5, 0);
    display(c2, 5, 0);
    put(b, bn::SIZE, 32);
    put(b, bn::SIGNED, 1);
    put(b, bn::RADIX, 10);
    put(b, bn::PRECISION, 9);
    put(b, bn::FIT, 1);
    // Copying b and then setting one attribute guarantees that the two sides of the binary field
    // differ in nothing else.
    std::memcpy(b2, b, 40);
    put(b2, bn::BYTRVS, 1);
  }
};

// Input record: A 5 bytes, B 4 bytes, C 3 bytes; output: A2 9, B2 4, C2 5.
const uint8_t kInput[12] = {0x12, 0x34, 0x56, 0x78, 0x9D, 0x07, 0x5B, 0xCD, 0x15, 0x12, 0x34, 0x5C};

// The offsets follow the record layout: input fields start at 0, 5 and 9, output fields at 0, 9
// and 13.
void BM_DirectCalls(benchmark::State& state) {
  Lists l;
  uint8_t out[18], token[FMT_CTOK_SIZE];
  FMTPKZN(l.a, kInput, l.a2, out, token, nullptr);
  // Checked once before timing, so that a failing converter is not reported as a fast one. The
  // input digits 123456789 with sign half D come out as 31 to 38 and then 79, whose zone 7 comes
  // from the SGNMNS value.
  if (std::memcmp(out, "\x31\x32\x33\x34\x35\x36\x37\x38\x79", 9) != 0)
    state.SkipWithError("the converter did not convert the field");
  for (auto _ : state) {
    FMTPKZN(l.a, kInput, l.a2, out, token, nullptr);
    FMTBNBN(l.b, kInput + 5, l.b2, out + 9, token, nullptr);
    FMTPKZN(l.c, kInput + 9, l.c2, out + 13, token, nullptr);
    // Makes the result count as used, so the compiler cannot drop the work in the loop.
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectCalls);

void BM_PlanRun(benchmark::State& state) {
  using namespace ddckit;
  Lists l;
  PlanBuilder p("REC");
  p.inputCount = p.outputCount = 1;
  auto cnv = [&](int from, int to, uint32_t inAt, uint32_t outAt, const uint8_t* li, uint32_t ls,
                 const uint8_t* lo, uint32_t los) {
    // The lists are copied into the plan's own data, and the operands then name them by the
    // returned offsets.
    uint32_t il = p.bytes(std::vector<uint8_t>(li, li + ls));
    uint32_t ol = p.bytes(std::vector<uint8_t>(lo, lo + los));
    p.op(cnvplnspc::kCNV, {cd(p.literal(from)), cd(p.literal(to)), in(0, inAt), out(0, outAt),
                           cd(il), cd(ol), cd(p.literal(-3))});
  };
  // The same three fields and offsets as in BM_DirectCalls; the sizes 40 and 44 match the arrays
  // in Lists.
  cnv(12, 14, 0, 0, l.a, 40, l.a2, 44);
  cnv(3, 3, 5, 9, l.b, 40, l.b2, 40);
  cnv(12, 14, 9, 13, l.c, 40, l.c2, 44);
  normalEnd(p);
  SpaceSpec spec;
  spec.plans.push_back(p);
  std::vector<uint8_t> space = assemble(spec);
  uint8_t token[FMT_CTOK_SIZE] = {};
  uint32_t handle = 0;
  FMTCPXI(space.data(), &handle, token);
  uint8_t input[12], out[18];
  std::memcpy(input, kInput, 12);
  void* ins[1] = {input};
  void* outs[1] = {out};
  static uint8_t area[FMT_ADLCA_SIZE];
  uint32_t cookie = FmtCommAreaRegister(area);
  // The registered area is found through this cookie in the token, so it has to be stored before
  // the first FMTCPXC call.
  bytes::wr32(token + 11, cookie);
  // One untimed run checks both the token's first halfword and the first output field before the
  // measurement starts.
  FMTCPXC(handle, 3, "REC", 1, ins, 1, outs, token);
  if (bytes::rd16(token) != 0 || std::memcmp(out, "\x31\x32\x33\x34\x35\x36\x37\x38\x79", 9) != 0)
    state.SkipWithError("the plan did not convert the record");
  for (auto _ : state) {
    FMTCPXC(handle, 3, "REC", 1, ins, 1, outs, token);
    benchmark::DoNotOptimize(out);
  }
  // The cookie is released and the handle ended only after the last run, as every run uses both.
  FmtCommAreaRelease(cookie);
  FMTCPXT(handle, token);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanRun);

#ifdef DDC_BENCH_COBOL
void BM_CobolMoves(benchmark::State& state) {
  // The benchmark library may call this function several times while it settles the iteration
  // count; the static flag keeps cob_init to one call.
  static bool initialised = false;
  if (!initialised) {
    cob_init(0, nullptr);
    initialised = true;
  }
  int n = static_cast<int>(state.range(0));
  uint8_t input[12], out[18];
  std::memcpy(input, kInput, 12);
  for (auto _ : state) {
    MOVEBENCH(&n, input, out);
    benchmark::DoNotOptimize(out);
  }
  // The subprogram receives n, so one iteration counts as n records, 1000 with the argument
  // registered below.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CobolMoves)->Arg(1000);
#endif

}  // namespace

BENCHMARK_MAIN();
