// Test kit: a plan-code disassembler. Turns the code of a plan (operations with
// their operands by base class), its constant data, Ci object and library
// functions into lines of text that tests compare, so a test states the code a
// builder emitted instead of decoding bytes by hand.
//
// Operation line: "<offset> <NAME> <operand>, <operand>..." with the offset in
// four hexadecimal digits and operands written as
//   @0012          a code offset (jump target)
//   cd+8=5         constant data, with the 32-bit value for a 4-byte read
//   cd+8           constant data read otherwise (bit strings, lists, names)
//   vds+4 work+3   plan variables, work space
//   in0+3 out1+0   input and output parameter, with their parameter number
//   .b3            a bit offset, after the operand
//   *vds+0         an indirect operand (the image names the datum)
//   -              the null operand
// An opcode outside the table is written "<offset> ?XXXX" and ends the listing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ddckit {

// The operations of a code buffer; `cd` (optional) gives the values of 4-byte
// constant reads.
std::vector<std::string> disassembleCode(const uint8_t* code, uint32_t codeSize,
                                         const uint8_t* cd = nullptr, uint32_t cdSize = 0);

// A whole conversion plan space: per plan a header line
// "plan NAME in=<n> out=<n> vds=<n> exception=<n> flags=<n>", its Ci entries
// ("ci 37/0 -> 850/2"), its library functions ("call MODULE.ENTRY") and its
// operations. A space whose headers do not check gives one line "invalid space".
std::vector<std::string> disassembleSpace(const uint8_t* space, uint32_t size);

// The lines joined with newlines (for failure messages).
std::string joined(const std::vector<std::string>& lines);

}  // namespace ddckit
