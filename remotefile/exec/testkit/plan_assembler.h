// Test kit: builds conversion plan spaces by code (plans, conversion pairs,
// user-exit records, operations, literals, operands of every class) with their
// offsets, padding and CRC, and lets a test set any stored field to any value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plan/cnvplnspc.h"

namespace ddckit {

using cnvplnspc::Operand;

Operand code(uint32_t offset);
Operand cd(uint32_t offset, uint8_t bit = 0);
Operand vds(uint32_t offset, uint8_t bit = 0);
Operand work(uint32_t offset, uint8_t bit = 0);
Operand in(uint8_t param, uint32_t offset, uint8_t bit = 0);
Operand out(uint8_t param, uint32_t offset, uint8_t bit = 0);
Operand indirect(Operand o);  // the operand names an 8-byte image instead of the datum
Operand nullOperand();        // {0, 0x48}
Operand raw(uint32_t offset, uint8_t flags, uint8_t param = 0);

struct Module {
  std::string name;
  std::vector<std::string> entries;
};

class PlanBuilder {
 public:
  // A plan starts with its 8-byte exception area as the first variable.
  explicit PlanBuilder(std::string planName);

  std::string name;
  uint32_t flagWord = 0;
  uint32_t inputCount = 0, outputCount = 0;
  uint32_t vdsSize = 8;
  uint32_t exceptionArea = 0;
  std::vector<std::array<uint32_t, 4>> pairs;  // Ci entries
  std::vector<Module> modules;                 // LibFct
  std::vector<uint8_t> code, cd;

  // Appends an operation; returns its code offset. A listed operation must get
  // its own number of operands (std::invalid_argument otherwise); any other
  // opcode is written as given.
  uint32_t op(uint16_t opcode, const std::vector<Operand>& operands);
  uint32_t here() const { return static_cast<uint32_t>(code.size()); }
  // Rewrites operand `index` of the operation at `opAt` (std::out_of_range when
  // it would lie beyond the code).
  void setOperand(uint32_t opAt, int index, const Operand& o);

  // Constant data, each item at a multiple of 4; return the Cd offset.
  uint32_t literal(int32_t value);
  uint32_t bytes(const std::vector<uint8_t>& data);
  uint32_t nameRecord(const std::string& text);  // u16 length (+2), bytes
  uint32_t argList(const std::vector<Operand>& args);
  uint32_t context(uint32_t statement, const std::string& source, const std::string& target);
  // A plan variable of `size` bytes (4-aligned); returns its Vds offset.
  uint32_t var(uint32_t size = 4);
};

// Appends EPN 0 (the normal end of a run), with its zero literal.
void normalEnd(PlanBuilder& p);

// Where the assembler put each plan's parts (offsets from the space's start).
struct PlanLayout {
  uint32_t header, name, ci, libfct, code, cd, end;
};

struct SpaceSpec {
  std::vector<PlanBuilder> plans;
  uint32_t workSize = 0;
};

std::vector<uint8_t> assemble(const SpaceSpec& spec, std::vector<PlanLayout>* layout = nullptr);

void set16(std::vector<uint8_t>& space, uint32_t at, uint16_t value);
void set32(std::vector<uint8_t>& space, uint32_t at, uint32_t value);
// Recomputes the CRC word (CRC-32 of the space with the word as 0).
void reseal(std::vector<uint8_t>& space);
uint32_t crcOf(const std::vector<uint8_t>& space);

}  // namespace ddckit
