/*
 * Builds a conversion plan space in memory from plans described in code. A PlanBuilder collects
 * operations in its code bytes and constants in its cd bytes, and its methods return offsets that
 * the operand functions turn into operands for later operations. assemble then lays the plans out
 * one after another, fills in each header once the positions are known, and finally writes the
 * total length and the CRC. Tests that alter a finished space with set16 or set32 must call reseal
 * if the CRC is to match again.
 */
#include "testkit/plan_assembler.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace ddckit {

using namespace cnvplnspc;

Operand code(uint32_t offset) { return {offset, makeFlags(kCode), 0}; }
Operand cd(uint32_t offset, uint8_t bit) { return {offset, makeFlags(kCd, bit), 0}; }
Operand vds(uint32_t offset, uint8_t bit) { return {offset, makeFlags(kVds, bit), 0}; }
Operand work(uint32_t offset, uint8_t bit) { return {offset, makeFlags(kWork, bit), 0}; }
Operand in(uint8_t param, uint32_t offset, uint8_t bit) {
  return {offset, makeFlags(kInput, bit), param};
}
Operand out(uint8_t param, uint32_t offset, uint8_t bit) {
  return {offset, makeFlags(kOutput, bit), param};
}
// Works on its own copy, so the operand passed in can be used again as a direct one.
Operand indirect(Operand o) {
  o.flags |= kFlagIndirect;
  return o;
}
Operand nullOperand() { return {0, kNullOperandFlags, 0}; }
Operand raw(uint32_t offset, uint8_t flags, uint8_t param) { return {offset, flags, param}; }

namespace {

// Grows the vector first and then writes into the new tail, leaving the byte order to the shared
// writer.
void put16(std::vector<uint8_t>& v, uint16_t x) {
  v.resize(v.size() + 2);
  bytes::wr16(v.data() + v.size() - 2, x);
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
  v.resize(v.size() + 4);
  bytes::wr32(v.data() + v.size() - 4, x);
}
void putOperand(std::vector<uint8_t>& v, const Operand& o) {
  uint8_t b[8];
  writeOperand(b, o);
  v.insert(v.end(), b, b + 8);
}
// Pads with zeros until the distance from `from`, not the vector's total size, is a multiple of 4.
void align4(std::vector<uint8_t>& v, size_t from = 0) {
  while ((v.size() - from) % 4) v.push_back(0);
}

}  // namespace

PlanBuilder::PlanBuilder(std::string planName) : name(std::move(planName)) {}

uint32_t PlanBuilder::op(uint16_t opcode, const std::vector<Operand>& operands) {
  // A listed operation always gets its own number of operands; an unlisted
  // opcode is written as given, for fixtures of bad code.
  const OperationInfo* info = findOperation(opcode);
  // Checked before anything is appended, so a refused operation leaves the code unchanged.
  if (info && info->operandCount != operands.size())
    throw std::invalid_argument(std::string(info->name) + " takes " +
                                std::to_string(info->operandCount) + " operands, not " +
                                std::to_string(operands.size()));
  // The offset is taken before the opcode goes in. An operation takes 2 bytes plus 8 for each
  // operand: with three operands at offset 0, the next one starts at 26.
  uint32_t at = here();
  put16(code, opcode);
  for (const auto& o : operands) putOperand(code, o);
  return at;
}

// Lets a test emit an operation first and fill in an operand later, for example a code offset not
// yet known.
void PlanBuilder::setOperand(uint32_t opAt, int index, const Operand& o) {
  // opAt is compared with the size before the subtraction, which is unsigned and would wrap for an
  // offset past the end.
  if (index < 0 || opAt > code.size() || code.size() - opAt < operandOffset(index) + kOperandSize)
    throw std::out_of_range("operand " + std::to_string(index) + " of the operation at " +
                            std::to_string(opAt) + " lies beyond the code");
  writeOperand(code.data() + opAt + operandOffset(index), o);
}

// Equal values are not shared: each call adds a new word. Like the other constant methods it adds
// a multiple of 4 bytes, which keeps the next item aligned.
uint32_t PlanBuilder::literal(int32_t value) {
  uint32_t at = static_cast<uint32_t>(cd.size());
  put32(cd, static_cast<uint32_t>(value));
  return at;
}

// Empty data adds nothing, so the offset returned is also that of the next item.
uint32_t PlanBuilder::bytes(const std::vector<uint8_t>& data) {
  uint32_t at = static_cast<uint32_t>(cd.size());
  cd.insert(cd.end(), data.begin(), data.end());
  align4(cd);
  return at;
}

uint32_t PlanBuilder::nameRecord(const std::string& text) {
  uint32_t at = static_cast<uint32_t>(cd.size());
  // The length counts its own two bytes: "ABC" is stored with length 5 and padded to 8 bytes.
  put16(cd, static_cast<uint16_t>(text.size() + 2));
  cd.insert(cd.end(), text.begin(), text.end());
  align4(cd);
  return at;
}

// A count word followed by 8-byte operand images, so two arguments take 20 bytes and need no
// padding.
uint32_t PlanBuilder::argList(const std::vector<Operand>& args) {
  uint32_t at = static_cast<uint32_t>(cd.size());
  put32(cd, static_cast<uint32_t>(args.size()));
  for (const auto& a : args) putOperand(cd, a);
  return at;
}

uint32_t PlanBuilder::context(uint32_t statement, const std::string& source,
                              const std::string& target) {
  uint32_t at = static_cast<uint32_t>(cd.size());
  put32(cd, statement);
  // Unlike in nameRecord, these lengths count the text alone. Source "AB" and target "C" take
  // 4+2+2+2+1 = 11 bytes, padded to 12.
  put16(cd, static_cast<uint16_t>(source.size()));
  cd.insert(cd.end(), source.begin(), source.end());
  put16(cd, static_cast<uint16_t>(target.size()));
  cd.insert(cd.end(), target.begin(), target.end());
  align4(cd);
  return at;
}

// Rounds the size up to a multiple of 4: 5 reserves 8. The first variable lands at 8, behind the
// exception area; size 0 reserves nothing.
uint32_t PlanBuilder::var(uint32_t size) {
  uint32_t at = vdsSize;
  vdsSize += (size + 3) & ~3u;
  return at;
}

void normalEnd(PlanBuilder& p) {
  uint32_t zero = p.literal(0);
  // cd here is the free operand function; inside PlanBuilder the same name means the constant
  // bytes.
  p.op(kEPN, {cd(zero), cd(zero), cd(zero)});
}

std::vector<uint8_t> assemble(const SpaceSpec& spec, std::vector<PlanLayout>* layout) {
  std::vector<uint8_t> s;
  // Placeholder for the total length, which is known only at the end.
  put32(s, 0);
  put16(s, kSpaceClass);
  s.insert(s.end(), kEyeCatcher, kEyeCatcher + sizeof(kEyeCatcher));
  put16(s, 1);  // complete
  put16(s, 1);  // version
  put16(s, 0);
  put16(s, 0);
  put32(s, 0);  // CRC
  put32(s, spec.workSize);
  if (layout) layout->clear();
  for (size_t i = 0; i < spec.plans.size(); ++i) {
    const PlanBuilder& p = spec.plans[i];
    PlanLayout l{};
    l.header = static_cast<uint32_t>(s.size());
    // Reserves the header as zeros; it is filled after the plan's parts are in place.
    s.resize(s.size() + kPlanHeaderSize, 0);
    l.name = static_cast<uint32_t>(s.size());
    // The record length includes its 4 bytes of length and class, so a five-letter name gives 9.
    put16(s, static_cast<uint16_t>(p.name.size() + 4));
    put16(s, kNameClass);
    s.insert(s.end(), p.name.begin(), p.name.end());
    if (!p.pairs.empty()) {
      l.ci = static_cast<uint32_t>(s.size());
      put16(s, static_cast<uint16_t>(8 + 16 * p.pairs.size()));
      put16(s, kCiClass);
      put32(s, static_cast<uint32_t>(p.pairs.size()));
      for (const auto& pair : p.pairs)
        for (uint32_t w : pair) put32(s, w);
    }
    if (!p.modules.empty()) {
      l.libfct = static_cast<uint32_t>(s.size());
      for (size_t m = 0; m < p.modules.size(); ++m) {
        const Module& mod = p.modules[m];
        uint32_t at = static_cast<uint32_t>(s.size());
        put16(s, static_cast<uint16_t>(mod.name.size() + 12));
        put16(s, kModuleClass);
        put32(s, 0);
        put32(s, 0);
        s.insert(s.end(), mod.name.begin(), mod.name.end());
        // Holds the offset of the field that must point to the next entry. It starts at the
        // module's first-entry field and moves to each entry's own next field, so the last one
        // keeps its 0. An offset is used because appending can move the vector's storage.
        uint32_t link = at + 8;  // first-entry field, then each entry's next field
        for (const auto& e : mod.entries) {
          uint32_t eat = static_cast<uint32_t>(s.size());
          bytes::wr32(s.data() + link, eat - l.header);
          put16(s, static_cast<uint16_t>(e.size() + 8));
          put16(s, kEntryClass);
          put32(s, 0);
          s.insert(s.end(), e.begin(), e.end());
          link = eat + 4;
        }
        // All entries of this module are written by now, so the current end is where the next
        // module starts. The last module keeps 0 as its link.
        if (m + 1 < p.modules.size())
          bytes::wr32(s.data() + at + 4, static_cast<uint32_t>(s.size()) - l.header);
      }
    }
    // Aligns relative to the plan header, since a header may itself start at an offset that is not
    // a multiple of 4.
    align4(s, l.header);
    l.code = static_cast<uint32_t>(s.size());
    s.insert(s.end(), p.code.begin(), p.code.end());
    // The constants follow the code directly; only their length is padded, not their start.
    l.cd = static_cast<uint32_t>(s.size());
    std::vector<uint8_t> data = p.cd;
    align4(data);
    s.insert(s.end(), data.begin(), data.end());
    l.end = static_cast<uint32_t>(s.size());

    // Taken only after the plan's last append, because growth would leave the pointer dangling.
    uint8_t* h = s.data() + l.header;
    bytes::wr16(h + kPHLength, kPlanHeaderSize);
    bytes::wr16(h + kPHClass, kPlanClass);
    // The link to the next plan counts from the start of the space, while the other offsets in
    // this header count from the header itself. The last plan gets 0.
    bytes::wr32(h + kPHNext, i + 1 < spec.plans.size() ? l.end : 0);
    bytes::wr32(h + kPHFlags, p.flagWord);
    bytes::wr32(h + kPHName, l.name - l.header);
    bytes::wr32(h + kPHCdOff, l.cd - l.header);
    bytes::wr32(h + kPHCdSize, static_cast<uint32_t>(data.size()));
    bytes::wr32(h + kPHCodeOff, l.code - l.header);
    bytes::wr32(h + kPHCodeSize, static_cast<uint32_t>(p.code.size()));
    bytes::wr32(h + kPHVdsSize, p.vdsSize);
    // 0 means the plan has no conversion pairs; the module offset below uses the same convention.
    bytes::wr32(h + kPHCiOff, l.ci ? l.ci - l.header : 0);
    bytes::wr32(h + kPHInCount, p.inputCount);
    bytes::wr32(h + kPHOutCount, p.outputCount);
    bytes::wr32(h + kPHException, p.exceptionArea);
    bytes::wr32(h + kPHLibFct, l.libfct ? l.libfct - l.header : 0);
    if (layout) layout->push_back(l);
  }
  bytes::wr32(s.data(), static_cast<uint32_t>(s.size()));
  // Has to follow the length, which the CRC covers.
  reseal(s);
  return s;
}

// Neither setter checks bounds or updates the CRC: the whole field must lie inside the space, and
// a test may leave the CRC stale on purpose.
void set16(std::vector<uint8_t>& space, uint32_t at, uint16_t value) {
  bytes::wr16(space.data() + at, value);
}
void set32(std::vector<uint8_t>& space, uint32_t at, uint32_t value) {
  bytes::wr32(space.data() + at, value);
}

// Works on a copy with the CRC word zeroed, so the result does not depend on the value stored
// there and the space stays unchanged.
uint32_t crcOf(const std::vector<uint8_t>& space) {
  std::vector<uint8_t> copy = space;
  bytes::wr32(copy.data() + kOffCrc, 0);
  return static_cast<uint32_t>(crc32(0L, copy.data(), static_cast<uInt>(copy.size())));
}

void reseal(std::vector<uint8_t>& space) { bytes::wr32(space.data() + kOffCrc, crcOf(space)); }

}  // namespace ddckit
