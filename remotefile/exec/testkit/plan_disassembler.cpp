/*
 * Turns a plan space, or a bare piece of code, into readable text lines for tests.
 * disassembleSpace checks the headers and then writes, for each plan, a title line, its conversion
 * pairs, its user-exit calls and its indented code. The code lines come from disassembleCode,
 * which decodes one operation after another and has operandText format the operands. Offsets and
 * lengths read from a plan are checked against the space before they are followed, so damaged
 * plans yield shorter output or a marker line.
 */
#include "testkit/plan_disassembler.h"

#include <cstdio>

#include "bytes.h"
#include "plan/cnvplnspc.h"

namespace ddckit {

using namespace cnvplnspc;

namespace {

// Pads to four digits but does not cut: 0x1A gives 001A and 0x12345 gives all five.
std::string hex4(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%04X", v);
  return b;
}

// A direct constant at 8 holding 5 reads "cd+8=5" when its role is Read4; an indirect variable at
// 12 reads "*vds+12"; input 0 at offset 4 with bit 3 reads "in0+4.b3".
std::string operandText(const Operand& o, OperandRole role, const uint8_t* cd, uint32_t cdSize) {
  if (o.isNull()) return "-";
  std::string s = o.indirect() ? "*" : "";
  switch (o.baseClass()) {
    case kCode: s += "@" + hex4(o.offset); break;
    case kCd:
      s += "cd+" + std::to_string(o.offset);
      // The value is shown only for a direct four-byte read that fits in the constants. An
      // indirect operand's offset names an operand image, not the datum.
      if (cd && !o.indirect() && (role == OperandRole::Read4) && bytes::fits(o.offset, 4, cdSize))
        s += "=" + std::to_string(bytes::rdi32(cd + o.offset));
      break;
    case kVds: s += "vds+" + std::to_string(o.offset); break;
    case kWork: s += "work+" + std::to_string(o.offset); break;
    case kInput: s += "in" + std::to_string(o.param) + "+" + std::to_string(o.offset); break;
    case kOutput: s += "out" + std::to_string(o.param) + "+" + std::to_string(o.offset); break;
    // An unknown class is printed by number, so bad code in a fixture stays visible.
    default: s += "class" + std::to_string(o.baseClass()) + "+" + std::to_string(o.offset);
  }
  if (o.bitOffset()) s += ".b" + std::to_string(o.bitOffset());
  return s;
}

}  // namespace

std::vector<std::string> disassembleCode(const uint8_t* code, uint32_t codeSize, const uint8_t* cd,
                                         uint32_t cdSize) {
  std::vector<std::string> lines;
  // The loop has no step of its own: `at` moves by the size of the operation just decoded, so the
  // walk relies on each opcode being listed.
  for (uint32_t at = 0; at < codeSize;) {
    if (!bytes::fits(at, kOpcodeSize, codeSize)) {
      lines.push_back(hex4(at) + " ?truncated");
      break;
    }
    uint16_t opcode = bytes::rd16(code + at);
    const OperationInfo* info = findOperation(opcode);
    // info is tested first, so the size is asked only for a listed opcode. An operation cut off by
    // the end of the code gets the same marker as an unlisted one, and the walk ends because the
    // next start is unknown.
    if (!info || !bytes::fits(at, operationSize(opcode), codeSize)) {
      char b[32];
      std::snprintf(b, sizeof b, " ?%04X", opcode);
      lines.push_back(hex4(at) + b);
      break;
    }
    std::string line = hex4(at) + " " + info->name;
    for (uint32_t i = 0; i < info->operandCount; ++i) {
      line += i ? ", " : " ";
      line += operandText(readOperand(code + at + operandOffset(i)), info->roles[i], cd, cdSize);
    }
    lines.push_back(line);
    at += operationSize(opcode);
  }
  return lines;
}

std::vector<std::string> disassembleSpace(const uint8_t* space, uint32_t size) {
  std::vector<std::string> lines;
  // The plan walk below follows the header links, so it runs only after the header check passes.
  if (size < kSpaceHeaderSize || checkSpaceHeaders(space, size) != kSpaceOk) {
    lines.push_back("invalid space");
    return lines;
  }
  forEachPlan(space, [&](uint32_t plan) {
    const uint8_t* ph = space + plan;
    const uint8_t* name = nullptr;
    uint32_t nameLength = 0;
    std::string title = cnvplnspc::planName(space, size, plan, &name, &nameLength)
                               ? std::string(reinterpret_cast<const char*>(name), nameLength)
                               : "?";
    lines.push_back("plan " + title + " in=" + std::to_string(bytes::rd32(ph + kPHInCount)) +
                    " out=" + std::to_string(bytes::rd32(ph + kPHOutCount)) +
                    " vds=" + std::to_string(bytes::rd32(ph + kPHVdsSize)) +
                    " exception=" + std::to_string(bytes::rd32(ph + kPHException)) +
                    " flags=" + std::to_string(bytes::rd32(ph + kPHFlags)));
    // Counted from the plan header, with 0 for none. The 64-bit type keeps the sum with the plan
    // offset from wrapping.
    uint64_t ci = bytes::rd32(ph + kPHCiOff);
    if (ci && bytes::fits(plan + ci, 8, size)) {
      uint32_t count = bytes::rd32(space + plan + ci + 4);
      // The stored count is not enough: the loop also ends at the first pair that would pass the
      // end of the space.
      for (uint32_t i = 0; i < count && bytes::fits(plan + ci + 8 + 16 * uint64_t{i}, 16, size); ++i) {
        const uint8_t* e = space + plan + ci + 8 + 16 * i;
        lines.push_back("ci " + std::to_string(bytes::rd32(e)) + "/" + std::to_string(bytes::rd32(e + 4)) +
                        " -> " + std::to_string(bytes::rd32(e + 8)) + "/" +
                        std::to_string(bytes::rd32(e + 12)));
      }
    }
    uint32_t mod = bytes::rd32(ph + kPHLibFct);
    // The cap of 1000 ends a chain that loops back on itself; the entry loop below has the same
    // cap.
    for (uint32_t guard = 0; mod && guard < 1000 && bytes::fits(uint64_t{plan} + mod, 12, size); ++guard) {
      const uint8_t* m = space + plan + mod;
      uint32_t ml = bytes::rd16(m);
      // The length includes the 12 bytes ahead of the name. A smaller value would make the
      // subtraction below wrap, so the walk stops here.
      if (ml < 12 || !bytes::fits(uint64_t{plan} + mod, ml, size)) break;
      std::string module(reinterpret_cast<const char*>(m + 12), ml - 12);
      uint32_t ent = bytes::rd32(m + 8);
      // Entries hang from the word at 8 in the module and are chained through the word at 4 in
      // each entry. A module without entries produces no line.
      for (uint32_t g = 0; ent && g < 1000 && bytes::fits(uint64_t{plan} + ent, 8, size); ++g) {
        const uint8_t* e = space + plan + ent;
        uint32_t el = bytes::rd16(e);
        if (el < 8 || !bytes::fits(uint64_t{plan} + ent, el, size)) break;
        lines.push_back("call " + module + "." +
                        std::string(reinterpret_cast<const char*>(e + 8), el - 8));
        ent = bytes::rd32(e + 4);
      }
      mod = bytes::rd32(m + 4);
    }
    uint64_t code = plan + uint64_t{bytes::rd32(ph + kPHCodeOff)};
    uint32_t codeSize = bytes::rd32(ph + kPHCodeSize);
    uint64_t cd = plan + uint64_t{bytes::rd32(ph + kPHCdOff)};
    uint32_t cdSize = bytes::rd32(ph + kPHCdSize);
    if (!bytes::fits(code, codeSize, size) || !bytes::fits(cd, cdSize, size)) {
      lines.push_back("invalid plan sections");
      // Leaves only this plan's callback; the title, pair and call lines already added stay.
      return;
    }
    // Code offsets restart at 0000 for each plan, as they count from the start of its code
    // section.
    for (auto& l : disassembleCode(space + code, codeSize, space + cd, cdSize)) lines.push_back("  " + l);
  });
  return lines;
}

// Every line ends in a newline, the last one included; no lines give an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace ddckit
