// Operations of the interpreter: arithmetic, logic, bit-string comparisons,
// jumps, plan ends with exceptions, operand images.
#include <map>
#include "exec_fixture.h"

using namespace ddckit;
using namespace cnvplnspc;
using ddctest::CommArea;
using ddctest::Loaded;
using ddctest::Token;

namespace {

std::vector<uint8_t> onePlan(PlanBuilder p, uint32_t workSize = 0) {
  SpaceSpec s;
  s.plans.push_back(std::move(p));
  s.workSize = workSize;
  return assemble(s);
}

constexpr int32_t kUntouched = 0x5A5A5A5A;

}  // namespace

TEST(PlanOperations, Arithmetic) {
  struct Case {
    uint16_t opcode;
    int32_t a, b, r;
    uint16_t code;
  } cases[] = {
      {kADD, 2147483647, 1, INT32_MIN, 0}, {kADD, -5, 3, -2, 0},
      {kSUB, INT32_MIN, 1, INT32_MAX, 0},  {kMUL, 65536, 65536, 0, 0},
      {kMUL, -3, 7, -21, 0},               {kDIV, -7, 2, -3, 0},
      {kDIV, INT32_MIN, -1, INT32_MIN, 0}, {kDIV, 7, 0, kUntouched, 2},
      {kCEIL, 7, 2, 4, 0},                 {kCEIL, 8, 2, 4, 0},
      {kCEIL, 7, 0, kUntouched, 2},        {kCEIL, INT32_MAX, 2, -1073741824, 0},
      {kFLOOR, 7, 2, 6, 0},                {kFLOOR, -7, 2, -6, 0},
      {kFLOOR, 1, 0, kUntouched, 2},       {kFLOOR, INT32_MIN, -1, INT32_MIN, 0},
      {kMIN, 5, -3, -3, 0},                {kMIN, -3, 5, -3, 0},
      {kAND, 3, 0, 0, 0},                  {kAND, 3, -1, 1, 0},
      {kOR, 0, 0, 0, 0},                   {kOR, 0, 9, 1, 0},
      {kLT, -1, 0, 1, 0},                  {kLT, 0, 0, 0, 0},
      {kGT, 1, -1, 1, 0},                  {kGT, -1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    PlanBuilder p("ARITH");
    p.outputCount = 1;
    p.op(c.opcode, {cd(p.literal(c.a)), cd(p.literal(c.b)), out(0, 0)});
    normalEnd(p);
    Loaded h(onePlan(p));
    ASSERT_EQ(h.code, 0);
    int32_t r = kUntouched;
    EXPECT_EQ(h.run("ARITH", {}, {&r}), c.code) << std::hex << c.opcode << " " << c.a << " " << c.b;
    EXPECT_EQ(r, c.r) << std::hex << c.opcode << std::dec << " " << c.a << " " << c.b;
  }
}

TEST(PlanOperations, OneAndTwoOperandOperations) {
  struct Case {
    uint16_t opcode;
    int32_t x, r;
  } cases[] = {{kINC, 41, 42},        {kINC, INT32_MAX, INT32_MIN}, {kDEC, INT32_MIN, INT32_MAX},
               {kNOT, 0, 1},          {kNOT, -4, 0},                {kMOV, -123456, -123456}};
  for (const auto& c : cases) {
    PlanBuilder p("ONE");
    p.outputCount = 1;
    if (c.opcode == kINC || c.opcode == kDEC)
      p.op(c.opcode, {out(0, 0)});
    else
      p.op(c.opcode, {cd(p.literal(c.x)), out(0, 0)});
    normalEnd(p);
    Loaded h(onePlan(p));
    int32_t r = (c.opcode == kINC || c.opcode == kDEC) ? c.x : kUntouched;
    EXPECT_EQ(h.run("ONE", {}, {&r}), 0);
    EXPECT_EQ(r, c.r) << std::hex << c.opcode;
  }
}

TEST(PlanOperations, BitStringComparisons) {
  struct Case {
    uint16_t opcode;
    int32_t bits;
    std::vector<uint8_t> a, b;
    int32_t r;
  } cases[] = {
      {kEQ, 12, {0xAB, 0xCD}, {0xAB, 0xC0}, 1},  {kEQ, 16, {0xAB, 0xCD}, {0xAB, 0xC0}, 0},
      {kEQ, 0, {0x00}, {0xFF}, 1},               {kEQ, -8, {0x00}, {0xFF}, 1},
      {kGTB, 12, {0xAB, 0xF0}, {0xAB, 0x80}, 1}, {kGTB, 12, {0xAA, 0xF0}, {0xAB, 0x00}, 0},
      {kGTB, 4, {0xF7}, {0xE9}, 1},              {kGTB, 4, {0xE7}, {0xE9}, 0},
      {kLTB, 12, {0xAA, 0xF0}, {0xAB, 0x00}, 1}, {kLTB, 4, {0xE7}, {0xF0}, 1},
      {kLTB, 4, {0xF7}, {0xF0}, 0},              {kGTB, -3, {0xFF}, {0x00}, 0},
  };
  for (const auto& c : cases) {
    PlanBuilder p("BITS");
    p.outputCount = 1;
    uint32_t n = p.literal(c.bits);
    uint32_t a = p.bytes(c.a), b = p.bytes(c.b);
    p.op(c.opcode, {cd(n), cd(a), cd(b), out(0, 0)});
    normalEnd(p);
    Loaded h(onePlan(p));
    int32_t r = kUntouched;
    EXPECT_EQ(h.run("BITS", {}, {&r}), 0);
    EXPECT_EQ(r, c.r) << std::hex << c.opcode << std::dec << " bits " << c.bits;
  }
}

TEST(PlanOperations, JumpIfFalse) {
  for (int32_t condition : {0, 5}) {
    PlanBuilder p("JPF");
    p.outputCount = 1;
    uint32_t one = p.literal(1), two = p.literal(2), cond = p.literal(condition);
    uint32_t jpf = p.op(kJPF, {code(0), cd(cond)});
    p.op(kMOV, {cd(one), out(0, 0)});
    normalEnd(p);
    uint32_t target = p.op(kMOV, {cd(two), out(0, 0)});
    normalEnd(p);
    p.setOperand(jpf, 0, code(target));
    Loaded h(onePlan(p));
    int32_t r = 0;
    EXPECT_EQ(h.run("JPF", {}, {&r}), 0);
    EXPECT_EQ(r, condition == 0 ? 2 : 1);
  }
}

TEST(PlanOperations, LoopWithJumpsInVariables) {
  PlanBuilder p("LOOP");
  p.outputCount = 1;
  uint32_t i = p.var(), limit = p.literal(10), cond = p.var();
  uint32_t top = p.op(kINC, {vds(i)});
  p.op(kLT, {vds(i), cd(limit), vds(cond)});
  uint32_t jpf = p.op(kJPF, {code(0), vds(cond)});
  p.op(kJMP, {code(top)});
  uint32_t done = p.op(kMOV, {vds(i), out(0, 0)});
  normalEnd(p);
  p.setOperand(jpf, 0, code(done));
  Loaded h(onePlan(p));
  int32_t r = 0;
  EXPECT_EQ(h.run("LOOP", {}, {&r}), 0);
  EXPECT_EQ(r, 10);
  // The variables keep their values from run to run.
  EXPECT_EQ(h.run("LOOP", {}, {&r}), 0);
  EXPECT_EQ(r, 11);
}

TEST(PlanOperations, PlanEndsAndExceptions) {
  {
    PlanBuilder p("NORMAL");
    normalEnd(p);
    Loaded h(onePlan(p));
    CommArea area;
    EXPECT_EQ(h.run("NORMAL", {}, {}, &area), 0);
    EXPECT_TRUE(area.allZero());
  }
  struct Case {
    int32_t number, bits;
    uint16_t code;
    uint16_t severity;
    uint32_t dataBytes;
  } cases[] = {{12, 20, 101, 1, 2}, {5, 0, 102, 2, 0},   {4, 7, 103, 3, 0},
               {40, 8, 103, 3, 1},  {-1, 16, 103, 3, 2}, {39, 4000, 102, 2, 255}};
  for (const auto& c : cases) {
    PlanBuilder p("EXCPLAN");
    p.inputCount = 1;
    uint32_t ctx = p.context(0x10007, "IN.FIELD", "OUT.FIELD");
    p.op(kDECO, {cd(ctx), vds(p.exceptionArea)});
    p.op(kEPN, {cd(p.literal(c.number)), cd(p.literal(c.bits)), in(0, 0)});
    Loaded h(onePlan(p));
    std::vector<uint8_t> input(600);
    for (size_t k = 0; k < input.size(); ++k) input[k] = static_cast<uint8_t>(k + 1);
    CommArea area;
    EXPECT_EQ(h.run("EXCPLAN", {input.data()}, {}, &area), c.code) << c.number;
    EXPECT_EQ(area.u32(0), 1042u);
    EXPECT_EQ(area.u32(4), static_cast<uint32_t>(c.number));
    EXPECT_EQ(area.u16(8), c.severity);
    EXPECT_EQ(area.text(10), "EXCPLAN");
    EXPECT_EQ(area.u32(267), 7u);
    EXPECT_EQ(area.u16(271), c.dataBytes) << c.number;
    if (c.dataBytes) { EXPECT_EQ(area.bytes[273], 1); }
    EXPECT_EQ(area.text(528), "IN.FIELD");
    EXPECT_EQ(area.text(785), "OUT.FIELD");
  }
}

TEST(PlanOperations, ExceptionAreaNamingAnythingButAWholeContextRecordPostsNoContext) {
  // Image cases stored by DECO (or by MOV into the exception word) that must not
  // count as a context record.
  struct Case {
    const char* what;
    int kind;
  } cases[] = {{"record cut by the end of Cd", 0}, {"image of a variable", 1}, {"no DECO", 2}};
  for (const auto& c : cases) {
    PlanBuilder p("NOCTX");
    uint32_t v = p.var();
    if (c.kind == 0) {
      // A context whose target length runs past the end of Cd.
      uint32_t ctx = p.bytes({1, 0, 0, 0, 1, 0, 'S', 0xFF, 0x00});
      p.op(kDECO, {cd(ctx), vds(p.exceptionArea)});
    } else if (c.kind == 1) {
      p.op(kDECO, {vds(v), vds(p.exceptionArea)});
    }
    p.op(kEPN, {cd(p.literal(12)), cd(p.literal(0)), cd(0)});
    Loaded h(onePlan(p));
    CommArea area;
    EXPECT_EQ(h.run("NOCTX", {}, {}, &area), 101) << c.what;
    EXPECT_EQ(area.u32(267), 0u) << c.what;
    EXPECT_EQ(area.u16(528), 0) << c.what;
    EXPECT_EQ(area.u16(785), 0) << c.what;
  }
}

TEST(PlanOperations, ImagesReachParametersAndFollowAddressArithmetic) {
  PlanBuilder p("IMAGES");
  p.inputCount = 2;
  p.outputCount = 2;
  uint32_t img = p.var(8), img2 = p.var(8), four = p.literal(4);
  p.op(kDECO, {in(1, 2), vds(img)});            // image of input 1, byte 2
  p.op(kMOV, {indirect(vds(img)), out(0, 0)});  // reads through it
  p.op(kDECO, {in(0, 0), vds(img2)});
  p.op(kADD, {vds(img2), cd(four), vds(img2)});  // the image's offset word moves on
  p.op(kMOV, {indirect(vds(img2)), out(1, 0)});
  normalEnd(p);
  Loaded h(onePlan(p));
  int32_t in0[2] = {111, 222};
  uint8_t in1[8] = {0, 0, 0x78, 0x56, 0x34, 0x12, 0, 0};
  int32_t o0 = 0, o1 = 0;
  EXPECT_EQ(h.run("IMAGES", {in0, in1}, {&o0, &o1}), 0);
  EXPECT_EQ(o0, 0x12345678);
  EXPECT_EQ(o1, 222);
}

TEST(PlanOperations, ImageChainsAreFollowedUpToEightDeep) {
  for (int depth : {8, 9}) {
    PlanBuilder p("CHAIN");
    p.outputCount = 1;
    uint32_t value = p.literal(4242);
    // Images in Cd, each naming the next; the last names the value.
    uint32_t first = static_cast<uint32_t>(p.cd.size());
    for (int k = 0; k < depth; ++k) {
      uint32_t next = first + 8 * (k + 1);
      Operand o = k + 1 < depth ? indirect(cd(next)) : cd(value);
      uint8_t b[8];
      writeOperand(b, o);
      p.bytes(std::vector<uint8_t>(b, b + 8));
    }
    p.op(kMOV, {indirect(cd(first)), out(0, 0)});
    normalEnd(p);
    Loaded h(onePlan(p));
    int32_t r = 0;
    EXPECT_EQ(h.run("CHAIN", {}, {&r}), depth <= 8 ? 0 : 3) << depth;
    EXPECT_EQ(r, depth <= 8 ? 4242 : 0);
  }
}

TEST(PlanOperations, RefusedImagesEndTheRunWith3) {
  struct Case {
    const char* what;
    Operand image;
    bool write;
  } cases[] = {
      {"class 6", raw(0, 6 << 5), false},
      {"class 7", raw(0, 7 << 5), false},
      {"resolved bit", raw(0, 0x48), false},
      {"resolved address", raw(0x1000, 0x28), false},
      {"code", code(0), false},
      {"parameter beyond the count", in(3, 0), false},
      {"beyond the variables", vds(1 << 20), false},
      {"last bytes of the variables", vds(14), false},
      {"write into constant data", cd(0), true},
      {"work space beyond its size", work(16), false},
  };
  for (const auto& c : cases) {
    PlanBuilder p("REFUSE");
    p.inputCount = 1;
    p.outputCount = 1;
    uint32_t img = p.var(8);  // Vds is 16 bytes: exception area, image
    uint32_t src = p.bytes([&] {
      uint8_t b[8];
      writeOperand(b, c.image);
      return std::vector<uint8_t>(b, b + 8);
    }());
    // Copy the image into a variable word by word, then use it.
    p.op(kMOV, {cd(src), vds(img)});
    p.op(kMOV, {cd(src + 4), vds(img + 4)});
    if (c.write)
      p.op(kMOV, {cd(p.literal(1)), indirect(vds(img))});
    else
      p.op(kMOV, {indirect(vds(img)), out(0, 0)});
    normalEnd(p);
    Loaded h(onePlan(p, 16));
    ASSERT_EQ(h.code, 0) << c.what;
    int32_t in0 = 5, r = kUntouched;
    EXPECT_EQ(h.run("REFUSE", {&in0}, {&r}), 3) << c.what;
    EXPECT_EQ(r, kUntouched) << c.what;
  }
}

TEST(PlanOperations, RunningOffTheEndOfTheCode) {
  PlanBuilder p("NOEND");
  p.outputCount = 1;
  p.op(kMOV, {cd(p.literal(9)), out(0, 0)});
  Loaded h(onePlan(p));
  int32_t r = 0;
  EXPECT_EQ(h.run("NOEND", {}, {&r}), 3);
  EXPECT_EQ(r, 9);
}

TEST(PlanOperations, FieldOperationsRefuseTargetsInConstantData) {
  // A target of COPY, CNV or LSFX in the shared constant data is refused when
  // the space is loaded.
  for (uint16_t opcode : {kCOPY, kCNV, kLSFX}) {
    PlanBuilder p("FIELD");
    p.inputCount = p.outputCount = 1;
    std::vector<Operand> ops(operandCount(opcode), cd(p.literal(0)));
    p.op(opcode, ops);
    normalEnd(p);
    Loaded h(onePlan(p));
    EXPECT_EQ(h.code, 3) << std::hex << opcode;
  }
  // The same operations with their targets in plan variables load; CNV of
  // types without a converter ends the run with 2.
  std::map<uint16_t, uint16_t> runs = {{kCOPY, 0}, {kCNV, 2}, {kLSFX, 103}};
  for (auto [opcode, code] : runs) {
    PlanBuilder p("FIELD");
    uint32_t v = p.var(8);
    std::vector<Operand> ops(operandCount(opcode), cd(p.literal(0)));
    ops[opcode == kCOPY ? 1 : opcode == kCNV ? 3 : 3] = vds(v);
    p.op(opcode, ops);
    normalEnd(p);
    Loaded h(onePlan(p));
    ASSERT_EQ(h.code, 0) << std::hex << opcode;
    EXPECT_EQ(h.run("FIELD"), code) << std::hex << opcode;
  }
}

TEST(PlanOperations, EachHandleHasItsOwnVariables) {
  PlanBuilder p("COUNT");
  p.outputCount = 1;
  uint32_t n = p.var();
  p.op(kINC, {vds(n)});
  p.op(kMOV, {vds(n), out(0, 0)});
  normalEnd(p);
  auto s = onePlan(p);
  Loaded a(s), b(s);
  int32_t r = 0;
  EXPECT_EQ(a.run("COUNT", {}, {&r}), 0);
  EXPECT_EQ(a.run("COUNT", {}, {&r}), 0);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(b.run("COUNT", {}, {&r}), 0);
  EXPECT_EQ(r, 1);
}
