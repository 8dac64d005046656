/*
 * Feeds the plan space loader with raw bytes or with damaged copies of well-formed spaces, then
 * runs whichever plans can be run without parameters, user exits or jumps. Each input passes
 * through validation, a query by plan name, load, run and termination, and drops out at the first
 * stage that does not suit it. The result is 0 on every path, so it says nothing about how far an
 * input got.
 */
#include "testkit/fuzz_plan_load.h"

#include <cstring>

#include "cpx_internal.h"
#include "testkit/counting_cdra.h"
#include "testkit/plan_assembler.h"

namespace ddckit {

using namespace cnvplnspc;

std::vector<std::vector<uint8_t>> fuzzSeeds() {
  std::vector<std::vector<uint8_t>> seeds;
  SpaceSpec spec;
  spec.workSize = 16;
  PlanBuilder a("ALLOPS");
  a.inputCount = 2;
  a.outputCount = 1;
  a.pairs = {{37, 0, 850, 0}, {0, 0, 500, 0}};
  uint32_t v = a.var(), img = a.var(8), one = a.literal(1), ctx = a.context(3, "S", "T");
  a.op(kDECO, {cd(ctx), vds(a.exceptionArea)});
  uint32_t top = a.op(kADD, {cd(one), vds(v), vds(v)});
  for (uint16_t op : {kSUB, kMUL, kDIV, kCEIL, kFLOOR, kMIN, kAND, kOR, kLT, kGT})
    a.op(op, {vds(v), cd(one), work(4)});
  a.op(kINC, {vds(v)});
  a.op(kDEC, {work(0)});
  a.op(kNOT, {in(0, 0), out(0, 0)});
  a.op(kMOV, {in(1, 4), vds(v)});
  a.op(kDECO, {in(1, 0), vds(img)});
  a.op(kMOV, {indirect(vds(img)), out(0, 0)});
  for (uint16_t op : {kEQ, kLTB, kGTB}) a.op(op, {cd(one), in(0, 0, 3), cd(one), vds(v)});
  // The forward target is not known yet, so operand 0 starts as code(0) and is patched once the
  // backward jump to top has been emitted; the loop then exits to the operation after that jump.
  uint32_t jpf = a.op(kJPF, {code(0), vds(v)});
  a.op(kJMP, {code(top)});
  a.setOperand(jpf, 0, code(a.here()));
  a.op(kEPN, {cd(a.literal(12)), cd(a.literal(16)), in(0, 0)});
  spec.plans.push_back(a);
  // The second plan carries the name that fuzzPlanLoad queries, so a lookup in this space has to
  // get past ALLOPS.
  PlanBuilder b("SECOND");
  b.op(kEPN, {cd(b.literal(0)), cd(b.literal(0)), cd(0)});
  spec.plans.push_back(b);
  seeds.push_back(assemble(spec));

  SpaceSpec calls;
  PlanBuilder c("CALLS");
  c.modules.push_back({"DDCEXITM", {"ExitSum", "ExitWarn"}});
  c.modules.push_back({"DDCEXITMX", {"ExitFail"}});
  uint32_t m = c.nameRecord("DDCEXITM"), e = c.nameRecord("ExitSum");
  c.op(kCALL, {cd(m), cd(e), cd(c.argList({cd(0), vds(0)}))});
  c.op(kCALL, {nullOperand(), cd(e), cd(c.argList({}))});
  c.op(kEPN, {cd(c.literal(0)), cd(c.literal(0)), cd(0)});
  calls.plans.push_back(c);
  seeds.push_back(assemble(calls));

  // Field operations over the plan's own areas (no parameters, so a run stays
  // inside the areas the load validated).
  SpaceSpec fields;
  PlanBuilder f("FIELDS");
  uint32_t bytes = f.bytes({0x12, 0x34, 0x5C, 'A', 'B', 0, 0});
  uint32_t pkList = f.bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0,
                             0, 0, 0, 0, 0xDD, 0xDD, 0xDD, 0xDD, 0xCC, 0xCC, 0xCC, 0xCC,
                             0, 0, 0, 0, 1, 0, 0, 0});
  uint32_t bnList = f.bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0,
                             9, 0, 0, 0, 10, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
  uint32_t chList = f.bytes({0x52, 3, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                             2, 0, 0, 0, 8, 0, 0, 0});
  uint32_t target = f.var(16), outList = f.var(28), r = f.var();
  f.op(kCOPY, {cd(bytes, 3), vds(target, 1), cd(f.literal(20)), cd(f.literal(30))});
  f.op(kCNV, {cd(f.literal(12)), cd(f.literal(3)), cd(bytes), vds(target), cd(pkList),
              cd(bnList), cd(f.literal(24))});
  // 224 is 28 * 8, the size in bits of both chList and outList. This copy has to come before the
  // conversion below, which is handed outList.
  f.op(kCOPY, {cd(chList), vds(outList), cd(f.literal(224)), cd(f.literal(224))});
  // bytes + 3 skips the three leading bytes, so the source starts at 'A'.
  f.op(kCNV, {cd(f.literal(7)), cd(f.literal(7)), cd(bytes + 3), vds(target), cd(chList),
              vds(outList), cd(f.literal(-1))});
  f.op(kLSFX, {cd(bytes + 3), cd(f.literal(4)), cd(f.literal(850)), vds(r)});
  f.op(kEPN, {cd(f.literal(0)), cd(f.literal(0)), cd(0)});
  fields.plans.push_back(f);
  seeds.push_back(assemble(fields));
  return seeds;
}

int fuzzPlanLoad(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> space;
  // The low bit of the first byte picks the mode: even takes the rest as the space itself, odd
  // mutates a seed.
  if ((data[0] & 1) == 0) {
    space.assign(data + 1, data + size);
  } else {
    static const std::vector<std::vector<uint8_t>> seeds = fuzzSeeds();
    if (size < 2) return 0;
    // Working on a copy keeps one input's changes out of the next. With three seeds, a second byte
    // of 7 picks index 1, the CALLS space.
    space = seeds[data[1] % seeds.size()];
    // Each group of three bytes is a 16-bit position and the new value; the remainder keeps it in
    // range, so position 1000 in a 300-byte space changes byte 100. One or two leftover bytes are
    // ignored.
    for (size_t i = 2; i + 3 <= size; i += 3) {
      size_t at = bytes::rd16(data + i) % space.size();
      space[at] = data[i + 2];
    }
  }
  if (space.empty()) return 0;
  uint32_t spaceSize = static_cast<uint32_t>(space.size());
  uint32_t rc = CpxValidateSpace(space.data(), spaceSize);

  uint8_t token[15] = {};
  uint32_t flag = 0;
  // The query is not told the buffer size, so it runs only if the space's first word claims no
  // more than is there. It runs even when validation failed.
  if (spaceSize >= 32 && bytes::rd32(space.data()) <= spaceSize) FMTQPLN(space.data(), 6, "SECOND", &flag, token);

  if (rc != 0) return 0;
  // User exits load modules by name; the fuzz run loads none.
  bool exits = false;
  // One plan with a non-zero field here is enough to skip the load of the whole space.
  forEachPlan(space.data(), [&](uint32_t at) {
    exits = exits || bytes::rd32(space.data() + at + kPHLibFct) != 0;
  });
  if (exits) return 0;
  CountingCdraScope cdra;  // no real conversions are opened
  uint32_t handle = 0;
  if (CpxLoadSpace(space.data(), spaceSize, &handle, token) != 0) return 0;
  // Runs the plans that take no parameters and cannot loop (no jumps).
  static uint8_t area[FMT_ADLCA_SIZE];
  // Static, so the area is registered on the first input that gets here and its cookie serves all
  // later runs.
  static const uint32_t cookie = FmtCommAreaRegister(area);
  forEachPlan(space.data(), [&](uint32_t at) {
    const uint8_t* ph = space.data() + at;
    if (bytes::rd32(ph + kPHInCount) || bytes::rd32(ph + kPHOutCount)) return;
    const uint8_t* code = ph + bytes::rd32(ph + kPHCodeOff);
    uint32_t codeSize = bytes::rd32(ph + kPHCodeSize);
    // Steps by whole operations, because a jump's opcode value may also turn up inside operands.
    for (uint32_t i = 0; i < codeSize; i += operationSize(bytes::rd16(code + i))) {
      uint16_t opcode = bytes::rd16(code + i);
      if (opcode == kJMP || opcode == kJPF) return;
    }
    const uint8_t* name;
    uint32_t nameLength;
    if (!planName(space.data(), spaceSize, at, &name, &nameLength)) return;
    uint8_t runToken[15] = {};
    // The cookie fills the last four of the token's 15 bytes, 11 to 14.
    bytes::wr32(runToken + 11, cookie);
    FMTCPXC(handle, nameLength, name, 0, nullptr, 0, nullptr, runToken);
  });
  // Runs before cdra is destroyed, so the counting services are still installed during
  // termination.
  FMTCPXT(handle, token);
  return 0;
}

}  // namespace ddckit
