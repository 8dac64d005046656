// Record plans end to end: FMTCPXC running the host-to-PC plan of the record
// plans fixture (packed, binary, code page 37 text and EBCDIC zoned into
// ASCII zoned, little-endian binary, code page 850 text and a double) per
// record, against a cobc -O2 subprogram that MOVEs the same fields (linked
// in, cob_init once); and FMTCRCP building a plan over records of 100 and
// 2,000 fields.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_adl.h"
#include "bytes.h"
#include "qhvddc.h"

#ifdef DDC_BENCH_COBOL
#include <libcob.h>
extern "C" int RECBENCH(int* n, unsigned char* host, unsigned char* pc);
#endif

namespace {

constexpr uint32_t kHostRecord = 5 + 4 + 20 + 5, kPcRecord = 9 + 4 + 20 + 8;

// 1234567.89, 123456789, "Zurich" in code page 37, -123 in EBCDIC zoned.
std::vector<uint8_t> hostRecord() {
  std::vector<uint8_t> r = {0x12, 0x34, 0x56, 0x78, 0x9C, 0x07, 0x5B, 0xCD, 0x15};
  const uint8_t name[] = {0xE9, 0xA4, 0x99, 0x89, 0x83, 0x88};
  r.insert(r.end(), name, name + sizeof name);
  r.resize(5 + 4 + 20, 0x40);
  const uint8_t qty[] = {0xF0, 0xF0, 0xF1, 0xF2, 0xD3};
  r.insert(r.end(), qty, qty + sizeof qty);
  return r;
}

struct Loaded {
  uint32_t handle = 0;
  uint8_t token[FMT_CTOK_SIZE] = {};
  uint8_t area[FMT_ADLCA_SIZE] = {};
  uint32_t cookie = FmtCommAreaRegister(area);
  explicit Loaded(const std::vector<uint8_t>& space) {
    FMTCPXI(space.data(), &handle, token);
    if (bytes::rd16(token + 2) != 0) handle = 0;
    bytes::wr32(token + 11, cookie);
  }
  ~Loaded() {
    if (handle) FMTCPXT(handle, token);
    FmtCommAreaRelease(cookie);
  }
};

// The conversion plan space of the fixture; empty when it was not built.
std::vector<uint8_t> recordPlans() {
  std::ifstream in(DDC_PLANS_ADL, std::ios::binary);
  ddcbench::Spaces s = ddcbench::compileAdl(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  if (s.dcl.empty()) return {};
  std::vector<uint8_t> out(1 << 16);
  uint8_t token[FMT_CTOK_SIZE] = {}, area[FMT_ADLCA_SIZE] = {};
  uint32_t cookie = FmtCommAreaRegister(area);
  bytes::wr32(token + 11, cookie);
  void* dcl[] = {s.dcl.data()};
  void* pln[] = {s.pln.data()};
  FMTCRCP(1, dcl, 0, nullptr, 1, pln, static_cast<uint32_t>(out.size()), out.data(), 0, token);
  FmtCommAreaRelease(cookie);
  if (bytes::rd16(token + 2) != 0) return {};
  out.resize(bytes::rd32(out.data()));
  return out;
}

void BM_PlanHostToPcRecord(benchmark::State& state) {
  // The text conversions use the conversion service's built tables.
  setenv("CDRASRV", CDRA_DATA_DIR, 1);
  std::vector<uint8_t> space = recordPlans();
  if (space.empty()) {
    state.SkipWithError("the record plans were not built");
    return;
  }
  Loaded loaded(space);
  if (!loaded.handle) {
    state.SkipWithError("the space did not load");
    return;
  }
  std::vector<uint8_t> host = hostRecord(), pc(kPcRecord);
  uint32_t length = kHostRecord, from = 37, room = kPcRecord, to = 850, bits = 0;
  void* ins[5] = {&length, &from, host.data(), &room, &to};
  void* outs[2] = {pc.data(), &bits};
  FMTCPXC(loaded.handle, 6, "GETPLN", 5, ins, 2, outs, loaded.token);
  if (bytes::rd16(loaded.token + 2) != 0 || bits != 8 * kPcRecord || pc[13] != 'Z' ||
      pc[8] != 0x39) {
    state.SkipWithError("the plan did not convert the record");
    return;
  }
  for (auto _ : state) {
    FMTCPXC(loaded.handle, 6, "GETPLN", 5, ins, 2, outs, loaded.token);
    benchmark::DoNotOptimize(pc.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanHostToPcRecord);

#ifdef DDC_BENCH_COBOL
void BM_CobolHostToPcRecord(benchmark::State& state) {
  static bool initialised = false;
  if (!initialised) {
    cob_init(0, nullptr);
    initialised = true;
  }
  int n = 1;
  std::vector<uint8_t> host = hostRecord(), pc(kPcRecord);
  // COBOL's own DISPLAY quantity: -123 in ASCII zoned.
  const uint8_t qty[] = {'0', '0', '1', '2', 0x73};
  std::memcpy(host.data() + kHostRecord - 5, qty, 5);
  for (auto _ : state) {
    RECBENCH(&n, host.data(), pc.data());
    benchmark::DoNotOptimize(pc.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CobolHostToPcRecord);
#endif

// Host and PC records of `fields` fields of the four kinds, and the plan that
// carries one into the other.
std::string wideRecords(int fields) {
  static const char* const kHost[] = {
      "PACKED PRECISION(9) SCALE(2)", "BINARY PRECISION(31)", "CHAR LENGTH(8) CCSID(37)",
      "ZONED PRECISION(5)"};
  static const char* const kPc[] = {
      "ZONED PRECISION(9) SCALE(2) ZONENC(X'3') SGNMNS(X'7') SGNPLS(X'3')",
      "BINARY PRECISION(31) BYTRVS(TRUE)", "CHAR LENGTH(8) CCSID(850)",
      "FLOAT FORM(FB64) BYTRVS(TRUE)"};
  std::string host = "HOST: DECLARE BEGIN;\n HREC: SEQUENCE BEGIN;\n",
              pc = "PC: DECLARE BEGIN;\n PREC: SEQUENCE BEGIN;\n";
  for (int i = 0; i < fields; ++i) {
    std::string name = "  F" + std::to_string(i) + ": ";
    host += name + kHost[i % 4] + ";\n";
    pc += name + kPc[i % 4] + ";\n";
  }
  return host + " END;\nEND;\n" + pc + " END;\nEND;\n" +
         "P: PLAN (HREC: INPUT, PREC: OUTPUT) BEGIN;\n PREC <- HREC;\nEND;\n";
}

void BM_FMTCRCP(benchmark::State& state) {
  ddcbench::Spaces s = ddcbench::compileAdl(wideRecords(static_cast<int>(state.range(0))));
  if (s.dcl.empty()) {
    state.SkipWithError("the records did not compile");
    return;
  }
  std::vector<uint8_t> out(1 << 22);
  uint8_t token[FMT_CTOK_SIZE] = {}, area[FMT_ADLCA_SIZE] = {};
  uint32_t cookie = FmtCommAreaRegister(area);
  void* dcl[] = {s.dcl.data()};
  void* pln[] = {s.pln.data()};
  for (auto _ : state) {
    bytes::wr32(token + 11, cookie);
    FMTCRCP(1, dcl, 0, nullptr, 1, pln, static_cast<uint32_t>(out.size()), out.data(), 0, token);
    if (bytes::rd16(token + 2) != 0) {
      state.SkipWithError("the plan was not built");
      break;
    }
  }
  FmtCommAreaRelease(cookie);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FMTCRCP)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
