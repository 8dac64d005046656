// What the CALL analysis and the CALL generators share: the argument classes,
// the bytes an argument takes in the communication area, and the line writer
// of the generators.
#pragma once

#include <cstddef>
#include <cstdint>

#include "astring.h"

class Stmt_SimpleOperand;
class Tvl_Symbol;

namespace callarea {

uint32_t kindOf(const Tvl_Symbol* s);
// "QYWPCB" in the first six characters of the source name.
bool isPcb(const Tvl_Symbol* s);
// QYWDLPSB: the word that stands for the PSB control list.
bool isPsbWord(const Tvl_Symbol* s);
bool isStringLiteral(const Tvl_Symbol* s);
bool isLiteral(const Tvl_Symbol* s);
// Map variables, record and table items, level-77 items and call parameters.
bool isStorageItem(const Tvl_Symbol* s);
// Whether a numeric literal's text reads as the value 0 ("0", "00", "0.0").
bool readsAsZero(const AString& text);
// The byte length of a symbol, 0 for none or a negative one.
uint64_t lengthOf(const Tvl_Symbol* s);
// The bytes an argument takes in the communication area under a parameter
// form: 4 per pointer (form 3), the data (form 2; a PCB by its address, the
// PSB list 12 bytes, a record its maximum length), none under other forms.
uint64_t areaLength(const Stmt_SimpleOperand& op, int parmForm);

// One generated line of the CALL unit: `indent` blanks, then the text.
void line(unsigned long site, size_t indent, const AString& text);
AString quoted(const AString& text);
AString number(uint64_t n);
// The reason codes of a failed monitor request on a remote system: the two
// system-id errors, up to the ELSE of the last test (indents 15 to 19).
void systemIdReasons();
// The monitor's function and response codes in hexadecimal in QYWRT8, at
// base indent `b`.
void hexReasonCall(size_t b);

}  // namespace callarea
