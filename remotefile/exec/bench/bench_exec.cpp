// FMTCPXC running an assembled plan loop against the same work written as a
// plain C++ function over the same memory, and the cost of a one-EPN run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bytes.h"
#include "qhvddc.h"
#include "testkit/plan_assembler.h"

using namespace ddckit;
using namespace cnvplnspc;

namespace {

// Plan variables (after the 8-byte exception area): i, sum, product, minimum,
// flag, equal, key A and key B (8 bytes each); the plain loop uses the same
// offsets from its own block.
std::vector<uint8_t> loopSpace() {
  PlanBuilder p("LOOP");
  p.outputCount = 1;
  uint32_t i = p.var(), sum = p.var(), prod = p.var(), mn = p.var(), lt = p.var(), eq = p.var();
  uint32_t ka = p.var(8), kb = p.var(8);
  uint32_t n = p.literal(1000), three = p.literal(3), k64 = p.literal(64), zero = p.literal(0);
  uint32_t top = p.here();
  p.op(kADD, {vds(sum), vds(i), vds(sum)});
  p.op(kMUL, {vds(i), cd(three), vds(prod)});
  p.op(kMIN, {vds(prod), vds(sum), vds(mn)});
  p.op(kEQ, {cd(k64), vds(ka), vds(kb), vds(eq)});
  p.op(kINC, {vds(i)});
  p.op(kLT, {vds(i), cd(n), vds(lt)});
  uint32_t jpf = p.op(kJPF, {code(0), vds(lt)});
  p.op(kJMP, {code(top)});
  uint32_t done = p.op(kMOV, {vds(mn), out(0, 0)});
  p.op(kMOV, {cd(zero), vds(i)});
  p.op(kMOV, {cd(zero), vds(sum)});
  p.op(kEPN, {cd(zero), cd(zero), cd(zero)});
  p.setOperand(jpf, 0, code(done));
  PlanBuilder e("EPN");
  e.op(kEPN, {cd(e.literal(0)), cd(e.literal(0)), cd(0)});
  SpaceSpec s;
  s.plans = {p, e};
  return assemble(s);
}

struct Loaded {
  std::vector<uint8_t> space = loopSpace();
  uint32_t handle = 0;
  uint8_t area[FMT_ADLCA_SIZE] = {};
  uint8_t token[FMT_CTOK_SIZE] = {};
  Loaded() {
    FMTCPXI(space.data(), &handle, token);
    bytes::wr32(token + 11, FmtCommAreaRegister(area));
  }
  ~Loaded() { FMTCPXT(handle, token); }
};

// The same work as the plan, over plan-like memory (unaligned little-endian words).
__attribute__((noinline)) int32_t plainLoop(uint8_t* v) {
  using bytes::rdi32;
  using bytes::wri32;
  for (;;) {
    wri32(v + 4, static_cast<int32_t>(static_cast<uint32_t>(rdi32(v + 4)) + static_cast<uint32_t>(rdi32(v))));
    wri32(v + 8, static_cast<int32_t>(static_cast<uint32_t>(rdi32(v)) * 3u));
    wri32(v + 12, rdi32(v + 4) < rdi32(v + 8) ? rdi32(v + 4) : rdi32(v + 8));
    wri32(v + 20, std::memcmp(v + 24, v + 32, 8) == 0);
    wri32(v, rdi32(v) + 1);
    wri32(v + 16, rdi32(v) < 1000);
    if (!rdi32(v + 16)) break;
  }
  int32_t r = rdi32(v + 12);
  wri32(v, 0);
  wri32(v + 4, 0);
  return r;
}

void BM_PlanLoop(benchmark::State& state) {
  Loaded l;
  int32_t r = 0;
  void* outs[1] = {&r};
  for (auto _ : state) {
    FMTCPXC(l.handle, 4, "LOOP", 0, nullptr, 1, outs, l.token);
    benchmark::DoNotOptimize(r);
  }
  if (bytes::rd16(l.token + 2) != 0) state.SkipWithError("plan run failed");
  state.counters["result"] = r;  // min(3 x 999, 0 + 1 + ... + 999) = 2997
}
BENCHMARK(BM_PlanLoop);

void BM_PlainLoop(benchmark::State& state) {
  std::vector<uint8_t> v(40, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(v.data());
    int32_t r = plainLoop(v.data());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_PlainLoop);

void BM_OneEpnRun(benchmark::State& state) {
  Loaded l;
  for (auto _ : state) {
    FMTCPXC(l.handle, 3, "EPN", 0, nullptr, 0, nullptr, l.token);
    benchmark::DoNotOptimize(l.token);
  }
}
BENCHMARK(BM_OneEpnRun);

}  // namespace

BENCHMARK_MAIN();
