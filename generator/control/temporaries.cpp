// Working-storage items that no record declares: the numeric temporaries of
// analysis and generation, the literals that must exist as data items, and the
// operand descriptors of function parameters. Every group starts with an
// eye-catcher and is left out whole when it has nothing to declare.
#include <cstdint>
#include <string>
#include <string_view>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "links.h"
#include "modelstate.h"
#include "module.h"
#include "taskset.h"

ModuleSlot modYRBPSTMP("YRBPSTMP", "I0");

namespace {

constexpr char kShiftOut = 0x0E, kShiftIn = 0x0F;
constexpr int kQl5Tova = 5, kMidrange = 11;
constexpr size_t kSingleByteChunk = 56;
constexpr size_t kMidrangeDoubleByteChunk = 54;  // no shift bytes inside the quotes
constexpr size_t kDoubleByteChunk = 52;          // the shift bytes travel inside the quotes

Module& mod() { return modYRBPSTMP.get(); }

void code(unsigned long site, size_t indent, const std::string& text) {
  cobol::line(mod(), site, indent, AString(text));
}
void data(unsigned long site, size_t indent, const std::string& text, const std::string& clause) {
  cobol::dataLine(mod(), site, indent, AString(text), AString(clause));
}
std::string number(uint64_t n) { return std::to_string(n); }

// The group header's eye-catcher pair.
void eyeCatcher(unsigned long site) {
  data(site, 11, "05  FILLER", "PIC X(8)");
  data(site + 1, 0, "", "VALUE \"UQKASGWM\".");
}

void groupHeader(unsigned long site, const char* group) {
  code(site, 7, std::string("01  ") + group + ".");
  eyeCatcher(site + 1);
}

// The picture of a numeric temporary after its "S". A shape of no digits at
// all still needs one, or the clause is no COBOL.
std::string temporaryPicture(uint32_t integers, uint32_t decimals) {
  std::string p;
  if (integers != 0) p = "9(" + number(integers) + ")";
  if (decimals != 0) p += "V9(" + number(decimals) + ")";
  return p.empty() ? "9(1)" : p;
}

struct Temporary {
  std::string name;
  uint32_t integers, decimals;
};
template <class T, class F>
void forEachTemporary(const sequence& list, F f) {
  for (auto* n = seqFirst<T*>(list); n; n = n->nextNode()) {
    const T* t = n->element;
    uint32_t integers;
    if constexpr (requires { t->limitedS; }) integers = t->limitedS;
    else integers = t->s;
    f(Temporary{t->genName().str(), integers, static_cast<uint32_t>(t->decimals())});
  }
}

void binaryTemporaries() {
  const ModelState& ms = modelState();
  if (ms.tempVars.isEmpty() && ms.tempResultVars.isEmpty()) return;
  cobol::commentBlock(mod(), 10, 359);
  groupHeader(13, "QYWTMP-ITEMS");
  auto write = [](const Temporary& t) {
    data(20, 11, "05  " + t.name + " ", "PIC S" + temporaryPicture(t.integers, t.decimals) + " COMP.");
  };
  forEachTemporary<Tvl_TempVars>(ms.tempVars, write);
  forEachTemporary<Tvl_TempResultVars>(ms.tempResultVars, write);
}

void numericTemporaries() {
  const ModelState& ms = modelState();
  if (ms.tempNumVars.isEmpty()) return;
  groupHeader(30, "QYWTMP-NUM-ITEMS");
  forEachTemporary<Tvl_TempNumVars>(ms.tempNumVars, [](const Temporary& t) {
    data(35, 11, "05  " + t.name + " ", "PIC S" + temporaryPicture(t.integers, t.decimals) + ".");
  });
}

void shiftFiller(unsigned long site, const char* hex) {
  data(site, 13, "10  FILLER ", std::string("PIC X(1) VALUE X\"") + hex + "\".");
}

void doubleByteChunk(std::string_view chunk, size_t characters) {
  data(70, 13, "10  FILLER ", "PIC G(" + number(characters) + ") VALUE");
  gen.Code(mod(), 71) << AString(std::string(13, ' ') + "G\"" + std::string(chunk) + "\" ") << tabPIC
                      << "USAGE DISPLAY-1.";
  gen.endLine();
}

// The value items of one string literal: single-byte runs in chunks of
// PIC X, double-byte runs (between shift-out and shift-in) in chunks of
// PIC G. A double-byte run that reaches the end unclosed ends there.
void literalValueItems(std::string_view text, bool withShiftFillers) {
  const int target = taskSet.targSys();
  const bool fillers = withShiftFillers && target != kQl5Tova;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] != kShiftOut) {
      size_t end = text.find(kShiftOut, pos);
      if (end == std::string_view::npos) end = text.size();
      for (const auto& chunk : cobol::chunkLiteral(text.substr(pos, end - pos), kSingleByteChunk, true)) {
        data(60, 13, "10  FILLER ", "PIC X(" + number(chunk.characters) + ") VALUE");
        code(61, 13, "\"" + std::string(chunk.bytes) + "\".");
      }
      pos = end;
      continue;
    }
    size_t start = pos + 1;
    size_t end = text.find(kShiftIn, start);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    const std::string_view run = text.substr(start, end - start);
    const bool midrange = target == kMidrange;
    bool opened = false;
    for (const auto& chunk :
         cobol::chunkLiteral(run, midrange ? kMidrangeDoubleByteChunk : kDoubleByteChunk, false)) {
      if (chunk.bytes.size() < 2) continue;  // half a character has no picture
      if (fillers && !opened) shiftFiller(65, "0E");
      opened = true;
      if (midrange) {
        doubleByteChunk(chunk.bytes, chunk.bytes.size() / 2);
      } else {
        std::string shifted = kShiftOut + std::string(chunk.bytes) + kShiftIn;
        doubleByteChunk(shifted, chunk.bytes.size() / 2);
      }
    }
    if (fillers && opened) shiftFiller(75, "0F");
    pos = next;
  }
}

// One group of string literals: each literal a group item with its value
// items, and for double-byte and mixed literals a host view redefining it.
struct StringGroup {
  unsigned long site, comment;
  const char* name;
  bool onlyNeeded, shiftFillers;
  void (*hostView)(unsigned long site, const std::string& name, uint32_t bytes);
};

template <class T>
void stringGroup(const sequence& list, const StringGroup& g) {
  bool first = true;
  for (auto* n = seqFirst<T*>(list); n; n = n->nextNode()) {
    const Tvl_Literal* l = n->element;
    if (g.onlyNeeded && !l->needsDataItem) continue;
    if (first) {
      cobol::commentBlock(mod(), g.site, g.comment);
      groupHeader(g.site + 3, g.name);
      first = false;
    }
    const std::string name = l->genName().str();
    code(g.site + 10, 11, "05  " + name + ".");
    literalValueItems(l->text.str(), g.shiftFillers);
    if (g.hostView) g.hostView(g.site + 11, name, static_cast<uint32_t>(l->bytes()));
  }
}

void stringLiterals() {
  const ModelState& ms = modelState();
  stringGroup<Tvl_LitStringSBCS>(ms.sbcsLiterals, {40, 454, "QYWSBCS-ITEMS", true, true, nullptr});
  auto doubleByteHost = [](unsigned long site, const std::string& name, uint32_t bytes) {
    code(site, 11, "05  " + name + "-HOST REDEFINES " + name);
    data(site + 1, 27, "", "PIC G(" + number(bytes / 2) + ")");
    data(site + 2, 27, "", "USAGE DISPLAY-1.");
  };
  auto mixedHost = [](unsigned long site, const std::string& name, uint32_t bytes) {
    code(site, 11, "05  " + name + "-HOST REDEFINES " + name);
    data(site + 1, 27, "", "PIC X(" + number(bytes) + ").");
  };
  stringGroup<Tvl_LitStringDBCS>(ms.dbcsLiterals, {80, 360, "QYWDBCS-ITEMS", false, true, doubleByteHost});
  stringGroup<Tvl_LitStringMixed>(ms.mixedLiterals, {100, 361, "QYWMIX-ITEMS", false, false, mixedHost});
}

void twoSeparators(unsigned long site) {
  gen.CommentSeparator(mod(), site);
  gen.CommentSeparator(mod(), site + 1);
}

void numericLiterals() {
  bool first = true;
  for (auto* n = seqFirst<Tvl_LitNumeric*>(modelState().numericLiterals); n; n = n->nextNode()) {
    const Tvl_LitNumeric* l = n->element;
    if (!l->needsDataItem) continue;
    if (first) {
      twoSeparators(120);
      groupHeader(122, "QYWNUMERIC-LITERAL-ITEMS");
      first = false;
    }
    data(130, 11, "05  " + l->genName().str() + " ", "PIC S9(9) " + taskSet.strComp.str());
    data(131, 29, "", "VALUE " + l->qualName().str() + ".");
  }
}

// `width` upper-case hexadecimal digits of the low bits of `value`, so the
// text always fills its PIC X field exactly.
std::string hexField(uint32_t value, unsigned width) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text(width, '0');
  for (unsigned i = width; i-- > 0; value >>= 4) text[i] = kDigits[value & 0xF];
  return text;
}

// Two digits at a time from the end; an odd first digit has no partner and is
// dropped.
std::string reverseHexBytes(std::string_view hex) {
  std::string out;
  for (size_t end = hex.size(); end >= 2; end -= 2) out.append(hex.substr(end - 2, 2));
  return out;
}

void operandDescriptors() {
  const sequence& list = controlTables().operandDescriptions;
  if (list.isEmpty()) return;
  twoSeparators(140);
  groupHeader(142, "QYWPARAM-DESCRIPTOR-ITEMS");
  const bool littleEndian = taskSet.targSys() == kQl5Tova;
  for (auto* n = seqFirst<Operand_Description*>(list); n; n = n->nextNode()) {
    const Operand_Description* d = n->element;
    const uint32_t type = d->dataType <= 8 ? d->dataType + 1u : 0u;
    std::string fields[] = {hexField(d->length, 8), hexField(type, 4), hexField(d->decimals, 4),
                            hexField(d->marker, 4)};
    if (littleEndian)
      for (std::string& f : fields) f = reverseHexBytes(f);
    code(150, 11, "05  " + d->name.str() + ".");
    data(151, 13, "10  FILLER    ", "PIC X(4) VALUE X\"" + fields[0] + "\".");
    for (size_t i = 1; i < 4; ++i) data(151 + i, 13, "10  FILLER    ", "PIC X(2) VALUE X\"" + fields[i] + "\".");
  }
}

}  // namespace

void Task_GenAppl::yrbpstmp() {
  binaryTemporaries();
  numericTemporaries();
  stringLiterals();
  numericLiterals();
  operandDescriptors();
}
