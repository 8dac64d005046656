// The symbolic dump of a stored ADL space: one line per node with its offset,
// length, class and the fields of its class, written into FMTGEN's list file.
// It reads the stored form and follows no reference; every read stays inside
// the space's stated length, and a node that does not fit ends the dump.
#include <cstdio>
#include <string>

#include "adl_tree.h"

using bytes::rd16;
using bytes::rd32;

namespace {

using namespace adl;

// The bits are ORed over the whole dump. FMTGEN tests them as 1, 2, 4 and 8 and turns them into
// messages 2951, 2952, 2953 and 2870, so the values here and the tests there must change together.
enum Flag : uint32_t { kUnknownClass = 1, kBadBoolean = 2, kBeyond = 4, kZeroLength = 8 };

// The field names of the fixed formats, in storage order behind the header.
struct Format {
  // Slots without a name are null, and FormatDump counts names up to the first null. Declare fills
  // all seven, so for it only the bound of 7 ends the count.
  const char* names[7];
};

// Attribute and simple-type classes are settled by their predicates before the switch. Null means
// the class has no fixed fields; FormatDump then tries the code point, boolean, text and bit
// classes before it calls the class unknown.
const Format* formatOf(uint16_t c, uint16_t length) {
  static const Format anchor{{"next", "free"}};
  static const Format attribute{{"next", "value"}};
  static const Format attribute3{{"next", "value", "attributes"}};
  static const Format declare{{"next", "name", "attributes", "defaults", "constants", "subtypes", "of"}};
  static const Format plan{{"next", "name", "attributes", "parameters", "statements"}};
  static const Format item{{"next", "name", "attributes"}};
  static const Format assign{{"next", "name", "attributes", "target", "source"}};
  static const Format when{{"next", "name", "attributes", "condition", "then"}};
  static const Format subtype{{"next", "name", "attributes", "of"}};
  static const Format valued{{"next", "name", "attributes", "value"}};
  static const Format field{{"next", "name", "attributes", "when", "fldsiz"}};
  static const Format instance{{"next", "name", "attributes", "when", "fldsiz", "of"}};
  static const Format array{{"next", "name", "attributes", "when", "fldsiz", "of", "dimensions"}};
  static const Format kase{{"next", "name", "attributes", "when", "fldsiz", "whenstmt", "otherwise"}};
  static const Format sequence{{"next", "name", "attributes", "when", "fldsiz", "of"}};
  static const Format enumeration{{"next", "name", "attributes", "when", "fldsiz", "enumvals"}};
  static const Format otherwise{{"next", "name", "attributes", "declaration"}};
  static const Format skip{{"next", "name", "attributes", "fldsiz", "skipnum"}};
  static const Format call{{"next", "name", "attributes", "program", "arguments"}};
  static const Format dflt{{"next", "name", "attributes", "type"}};
  static const Format argument{{"next", "argument"}};
  static const Format qlfid{{"next", "identifier"}};
  static const Format ops{{"op1", "op2"}};
  static const Format op1{{"op1"}};
  static const Format lenf{{"lenref"}};
  static const Format value{{"value"}};
  static const Format sized{{"value", "maxlen"}};
  if (isAttribute(c)) {
    // Length 16 is the 4-byte header plus three words. At any other length these three classes are
    // shown with the two fields of a plain attribute.
    bool third = (c == 0x3005 || c == 0x3008 || c == 0x303D) && length == 16;
    return third ? &attribute3 : &attribute;
  }
  if (isSimpleType(c)) return &field;
  switch (c) {
    case 0x004F: return &anchor;
    case cDECLARE: return &declare;
    case cPLAN: return &plan;
    case cINPUT: case cOUTPUT: case cDIMENSION: case cREJECT: return &item;
    case cASSIGN: return &assign;
    case cWHEN: return &when;
    case cSUBTYPE: return &subtype;
    case cCNS: case cENUMVAL: return &valued;
    case cINSTANCE: return &instance;
    case cARRAY: return &array;
    case cCASE: return &kase;
    case cSEQUENCE: return &sequence;
    case cENUMERATION: return &enumeration;
    case cOTHERWISE: return &otherwise;
    case cSKIPSTMT: return &skip;
    case cCALL: return &call;
    case cDEFAULT: return &dflt;
    case cARGUMENT: return &argument;
    case cQLFID: return &qlfid;
    case cEQ: case 0x301E: case 0x301F: case 0x3020: case 0x3021: case 0x3022: case cAND: case cOR:
      return &ops;
    case cNOT: return &op1;
    case cLENF: return &lenf;
    case cLITINT: return &value;
    // Twelve bytes are the header, the value and the maxlen word; at any other length only the
    // value is shown.
    case cFLDSIZ: return length == 12 ? &sized : &value;
    default: return nullptr;
  }
}

}  // namespace

extern "C" uint32_t FormatDump(const void* space) {
  // The caller must have checked that the stated length is readable, since that length is taken
  // from the space itself and bounds every later read.
  if (!space) return kBeyond;
  const auto* s = static_cast<const uint8_t*>(space);
  const uint32_t total = rd32(s);
  uint16_t spaceClass = total >= 6 ? rd16(s + 4) : 0;
  fVarPrintf(&LstFilHandle, "\n Symbolic dump of ADL-Space\n Space class  %04x %s \n       length %08x \n\n\n", spaceClass,
      returnCPText(spaceClass), total);
  uint32_t flags = 0;
  // The first node lies behind the 6-byte space header. Offsets are printed as at - 6, the same
  // counting as the references in the nodes, so a printed reference can be looked up in the offset
  // column.
  for (uint32_t at = 6; at < total;) {
    // The room left is computed as total - at, which cannot wrap because at is below total here.
    if (total - at < 4) return flags | kBeyond;
    const uint8_t* n = s + at;
    uint16_t length = rd16(n), c = rd16(n + 2);
    fVarPrintf(&LstFilHandle, "%08x:  len %04x   class: %04x %15s  ", at - 6, length, c, returnCPText(c));
    // The offset, length and class are already written at this point, so the node that ends the
    // dump is still visible in the listing.
    if (length > total - at) return flags | kBeyond;
    // A length below 4 does not even cover the header; taking the body as 0 keeps the unsigned
    // subtraction from wrapping.
    const uint32_t body = length >= 4 ? length - 4u : 0;
    if (const Format* f = formatOf(c, length)) {
      uint32_t count = 0;
      while (count < 7 && f->names[count]) ++count;
      // The fields are measured against the rest of the space, not against the node's own length.
      // A declare needs 4 + 4 * 7 = 32 bytes, whatever length it states.
      if (4 + 4 * count > total - at) return flags | kBeyond;
      std::string line;
      char b[64];
      for (uint32_t k = 0; k < count; ++k) {
        // Two blanks between fields; the listing's fixed layout has one before
        // SEQUENCE's fldsiz and PLAN's statements.
        const char* gap = k == 0 ? "" : ((c == cSEQUENCE && k == 4) || (c == cPLAN && k == 4)) ? " " : "  ";
        std::snprintf(b, sizeof b, "%s%s %08x", gap, f->names[k], rd32(n + 4 + 4 * k));
        line += b;
      }
      fVarPrintf(&LstFilHandle, "%s \n", line.c_str());
    } else if (c == cCODPNT) {
      if (at + 6 > total) return flags | kBeyond;
      uint16_t v = rd16(n + 4);
      fVarPrintf(&LstFilHandle, "value  %04x %15s \n", v, returnCPText(v));
    } else if (c == cLITBOOL) {
      if (at + 5 > total) return flags | kBeyond;
      if (n[4] == 0xF1) fVarPrintf(&LstFilHandle, "value TRUE \n");
      else if (n[4] == 0xF0) fVarPrintf(&LstFilHandle, "value FALSE \n");
      else fVarPrintf(&LstFilHandle, "value ??? \n"), flags |= kBadBoolean;
    } else if (c == cID || c == cLITCHAR) {
      fVarPrintf(&LstFilHandle, "value \"");
      // The text is counted and has no terminator, so it goes out byte by byte.
      for (uint32_t k = 0; k < body; ++k) fVarPrintf(&LstFilHandle, "%c", n[4 + k]);
      fVarPrintf(&LstFilHandle, "\" \n");
    } else if (c == cLITBIT || c == cLITHEX || c == cLITEH) {
      fVarPrintf(&LstFilHandle, "value \"");
      for (uint32_t k = 0; k < body; ++k) fVarPrintf(&LstFilHandle, "%02x", n[4 + k]);
      fVarPrintf(&LstFilHandle, "\" \n");
    } else {
      fVarPrintf(&LstFilHandle, "unknown");
      // A blank precedes every fourth byte: six bytes 01 to 06 come out as " 01020304 0506".
      for (uint32_t k = 0; k < body; ++k) fVarPrintf(&LstFilHandle, k % 4 == 0 ? " %02x" : "%02x", n[4 + k]);
      fVarPrintf(&LstFilHandle, "\n");
      flags |= kUnknownClass;
    }
    // A zero length would leave at where it is and loop forever. Lengths 1 to 3 still move
    // forward, so they do not stop the dump.
    if (length == 0) return flags | kZeroLength;
    at += length;
  }
  return flags;
}
