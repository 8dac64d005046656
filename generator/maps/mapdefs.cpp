// The internal definition of a map: the record QYWMP- through which the
// program and the runtime's map services exchange the map, and its adjunct
// view QYWIMAP-. Its layout is shared with the runtime, so every level,
// picture and width below is fixed; every view leaves out the variable
// fields without a name, so the two views overlay one another entry by entry.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "mapdefs.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

// Writes a map's COBOL record, first as the data view QYWMP- and then as the adjunct view QYWIMAP-
// that redefines it. Tvl_Map::genInternalMapDefinition drives the work: it writes the fixed
// header, then walks the variables in edit order to write their data entries, then walks the same
// list again for the adjuncts. Both walks hand the field itself to
// Tvl_MapVariable::genInternalItem, which picks the picture from the data type, the date format
// and the target system. The two views and the stored extended length agree because they all take
// a field's size from internalLength and follow the same padding rule. A change to a width, a
// filler or the padding therefore has to be made in all of these places.
ModuleSlot modYRBMPSTR("YRBMPSTR", "G1");

namespace {

// The sum is 8 for the identifier, 96 for the map header and 4 each for index and count, with a
// binary S9(9) at 4 bytes and S9(4) at 2. The adjunct view spells out the same 8, 96, 4 and 4, so
// a new header field changes this constant and that view too.
constexpr uint64_t kHeaderBytes = 112;  // eye-catcher, header, index and count
// Caps the digits a numeric or date picture may ask for; internalLength applies it, so padding and
// lengths see the capped size as well.
constexpr uint32_t kMaxDigits = 18;

using maps::line;
AString num(uint64_t n) { return maps::number(n); }
AString comp() { return taskSet.strComp; }
void put(Module& m, unsigned long site, const AString& text) { line(m, site, text); }
void pic(Module& m, unsigned long site, const AString& text, const AString& clause) {
  maps::dataLine(m, site, text, clause);
}

// Gives two digits even for small values, 0x0A as "0A", because a COBOL X literal needs whole
// digit pairs.
AString hexByte(uint8_t b) {
  static const char kDigits[] = "0123456789ABCDEF";
  return AString(std::string{kDigits[b >> 4], kDigits[b & 0xF]});
}

// The attribute byte of an occurrence on a display map.
uint8_t attributeByte(const Tvl_MapVarOcc& o) {
  // Each later step adds a bit that is still clear, so the additions never carry into one another.
  // Intensity 3, protection 3 and mdt give C0 + 08 + 30 + 01 = F9.
  uint8_t a = 0xC0;
  if (o.intensity == 2) a = 0xC4;
  else if (o.intensity == 3) a += 0x08;
  // The numeric bit is considered only for protection values other than 1 and 3; a numeric field
  // with protection 1 gets 0x20 alone.
  if (o.protection == 1) a += 0x20;
  else if (o.protection == 3) a += 0x30;
  else if (o.isNumeric) a += 0x10;
  if (o.detect) a += 0x02;
  if (o.mdt) a += 0x01;
  return a;
}

// The group form of a date: the widths of its parts from the format.
struct DateParts {
  bool monthDay, fourDigitYear;
  // Adds up the 17-level items genInternalItem writes for the group form. Month and day with a
  // four-digit year take 2 + 4 + 4 = 10 bytes; a day-of-year date with a two-digit year takes 1 +
  // 2 + 3 = 6.
  uint32_t width() const { return (monthDay ? 2 : 1) + (fourDigitYear ? 4 : 2) + (monthDay ? 4 : 3); }
};
DateParts dateParts(const Tvl_MapVariable& v) {
  const std::string& f = v.dateFormat.str();
  const int32_t bytes = v.bytes();
  // The two system formats carry no year pattern to search for, so the field's size decides: 8
  // bytes is exactly the month-day form with a two-digit year (2 + 2 + 4), and any other size is
  // taken as four-digit. For SYSJULIAN the deciding size is 6.
  if (f == "SYSGREGRN") return {true, bytes != 8};
  if (f == "SYSJULIAN") return {false, bytes != 6};
  return {f.find("MM") != std::string::npos, f.find("YYYY") != std::string::npos};
}

// The dot also ends the hex escape for the C++ compiler; without it, \x11 and the level number 15
// would run together into one escape.
const char* const kItem15 = "\t\x11.15  ";
const char* const kItem17 = "\t\x13.17  ";

}  // namespace

namespace maps {

void line(Module& m, unsigned long site, const AString& text) { cobol::line(m, site, 0, text); }
void dataLine(Module& m, unsigned long site, const AString& text, const AString& clause) {
  cobol::dataLine(m, site, 0, text, clause);
}
AString number(uint64_t n) { return AString(std::to_string(n)); }
// Uses the site numbers site, site + 2 and site + 3.
void banner(Module& m, unsigned long site, unsigned long text) {
  gen.CommentSeparator(m, site);
  gen.Comment(m, site + 2, text).endLine();
  gen.CommentSeparator(m, site + 3);
}
// Closes a section with its exit paragraph, using three consecutive site numbers from `site` on.
void sectionEnd(Module& m, unsigned long site, const char* exit) {
  line(m, site, AString("\t\a.") + exit + ".");
  line(m, site + 1, "\t\v.EXIT.");
  cobol::blankLine(m, site + 2);
}

bool named(const Tvl_MapVariable& v) { return !v.tvlName().empty(); }

// Must mirror the entries genInternalMapDefinition writes. That method walks the occurrence list
// while this one multiplies by occurs(), so the two counts have to agree.
uint64_t extendedLength(const Tvl_Map& map) {
  uint64_t length = kHeaderBytes;
  for (auto* n = seqFirst<Tvl_MapVariable*>(map.editOrderVariables); n; n = n->nextNode()) {
    const Tvl_MapVariable& v = *n->element;
    if (!named(v)) continue;
    const uint64_t l = v.internalLength(), o = static_cast<uint64_t>(v.occurs());
    // An occurrence takes 31 bytes of fillers plus the field, and one pad byte if the field's
    // length is even, so its total is always even. A 5-byte field takes 36 bytes, an 8-byte field
    // 40, and a field of no bytes still 32.
    length += (l + 31) * o + (l % 2 == 0 ? o : 0);
  }
  return length;
}

}  // namespace maps

// The one source of a field's size in the record. Negative sizes count as 0, a 20-byte number is
// held to 18 digits, and a 7-byte double-byte field drops to 6 so that it holds whole characters.
uint32_t Tvl_MapVariable::internalLength() const {
  const uint32_t bytes = static_cast<uint32_t>(this->bytes() > 0 ? this->bytes() : 0);
  const uint8_t type = dataType();
  if (!dateFormat.empty()) {
    if (type == dt_CHA) return bytes;
    // The plain form is a signed number; the group form's width holds only
    // when it matches the field.
    return bytes > kMaxDigits ? kMaxDigits : bytes;
  }
  if (type == dt_NUM) return bytes > kMaxDigits ? kMaxDigits : bytes;
  if (type == dt_DBCS) return bytes & ~1u;
  return bytes;
}

// Writes one level-15 item, of internalLength bytes in whichever form is chosen, so the views stay
// aligned. `asFiller` is for places where the field's name already stands elsewhere in the view;
// `withoutValues` together with a real name selects the group forms with subordinate items.
void Tvl_MapVariable::genInternalItem(ABoolean asFiller, ABoolean withoutValues) const {
  Module& m = modYRBMPSTR;
  const AString x = asFiller ? AString("FILLER") : genName();
  if (!asFiller) {
    if (ref.core && !ref.core->description.empty()) {
      gen.Comment(m, 96, 64) << ref.core->description;
      gen.endLine();
    }
    if (tvlName() != genName()) {
      gen.Comment(m, 100, 65) << tvlName() << genName();
      gen.endLine();
    }
  }
  // A FILLER stays elementary here, so repeated occurrences do not repeat the subordinate names.
  const bool group = withoutValues && !asFiller;
  const uint32_t l = internalLength();
  const AString item = AString(kItem15) + x;
  // A field of no bytes has no item: a picture of length 0 is no COBOL.
  if (l == 0) return;

  if (!dateFormat.empty()) {
    const DateParts d = dateParts(*this);
    // The date parts are written only if they fill the field exactly. A format with MM and YYYY
    // needs 10 bytes, so a numeric field of 8 falls back to a plain S9(8).
    if (!group || d.width() != l) {
      if (dataType() == dt_CHA) put(m, 142, item + "\t\v.PIC X(" + num(l) + ").");
      else put(m, 148, item + "\t\v.PIC S9(" + num(l) + ").");
      return;
    }
    put(m, 156, item + ".");
    if (d.monthDay) put(m, 162, "\t\x13.17 QYWDATE-FORMAT-OO  PIC 9(2).");
    else put(m, 168, "\t\x13.17 QYWDATE-FORMAT-OO  PIC 9(1).");
    if (d.fourDigitYear) put(m, 175, "\t\x13.17 QYWDATE-FORMAT-YYYY  PIC 9(4).");
    else put(m, 181, "\t\x13.17 QYWDATE-FORMAT-YY\t\x04.PIC 9(2).");
    if (d.monthDay) {
      put(m, 188, "\t\x13.17 QYWDATE-FORMAT-MM  PIC 9(2).");
      put(m, 189, "\t\x13.17 QYWDATE-FORMAT-DD  PIC 9(2).");
    } else {
      put(m, 195, "\t\x13.17 QYWDATE-FORMAT-DDD   PIC 9(3).");
    }
    return;
  }

  switch (dataType()) {
    case dt_NUM: {
      // Limiting the decimals to the length keeps i + d equal to l, and neither V nor the embedded
      // sign takes a byte. With l = 5, 2 decimals give S9(3)V9(2), none give S9(5), and 5 or more
      // give SV9(5); the separate branches avoid a picture of zero digits.
      const uint32_t d = static_cast<uint32_t>(decimals()) < l ? static_cast<uint32_t>(decimals()) : l;
      const uint32_t i = l - d;
      // Signed in both views: the application stores a signed number, and a
      // negative one carries its sign in the last digit's byte, which an
      // unsigned picture over the same bytes reads as no digit at all. The
      // edits print its magnitude unless the field shows a sign.
      const AString text = item + " ";
      if (d == 0) pic(m, 214, text, AString("PIC S9(") + num(i) + ").");
      else if (i == 0) pic(m, 221, text, AString("PIC SV9(") + num(d) + ").");
      else pic(m, 228, text, AString("PIC S9(") + num(i) + ")V9(" + num(d) + ").");
      return;
    }
    case dt_DBCS: {
      // The division is exact and at least 1: internalLength has made l even, and a length of 0
      // has already returned.
      const AString h = num(l / 2);
      if (!withoutValues && asFiller) {
        pic(m, 269, AString(kItem15) + "QYWINP-DATA  ", "PIC X(" + num(l) + ").");
      } else if (!group) {
        // Two cases arrive here: a named item in the definition with values, and a FILLER in the
        // one without. G(h) takes two bytes a position, so it covers the same l bytes as the X(l)
        // above.
        pic(m, 275, item + " ", "PIC G(" + h + ") DISPLAY-1.");
      } else if (taskSet.targSys() == sys_QL5TOVA) {
        put(m, 285, item + ".");
        pic(m, 286, AString(kItem17) + "QYWINP-DATA ", "PIC G(" + h + ")");
        pic(m, 287, "\t\x1a.", "USAGE DISPLAY-1.");
        put(m, 288, AString(kItem17) + "QYWINP-BYTE REDEFINES QYWINP-DATA");
        // A subscript on QYWINP-BYTE counts double-byte characters on this target but single bytes
        // in the branch below; for l = 8 the table has 4 or 8 elements.
        pic(m, 289, "\t\x1a.", "PIC G(1) OCCURS " + h + " TIMES");
        pic(m, 290, "\t\x1a.", "USAGE DISPLAY-1.");
      } else {
        put(m, 296, item + ".");
        pic(m, 297, AString(kItem17) + "QYWINP-DATA ", "PIC X(" + num(l) + ").");
        put(m, 298, AString(kItem17) + "QYWINP-BYTE REDEFINES QYWINP-DATA");
        pic(m, 299, "\t\x1a.", "PIC X(1) OCCURS " + num(l) + " TIMES.");
      }
      return;
    }
    default:
      if (!group) {
        pic(m, 312, item + " ", "PIC X(" + num(l) + ").");
      } else {
        put(m, 319, item + ".");
        pic(m, 320, AString(kItem17) + "QYWINP-DATA\t\x05.", "PIC X(" + num(l) + ").");
        put(m, 321, AString(kItem17) + "QYWINP-BYTE REDEFINES QYWINP-DATA");
        pic(m, 322, "\t\x1c.", "PIC X(1) OCCURS " + num(l) + " TIMES.");
      }
      return;
  }
}

// Writes the whole record. `withoutValues` drops the VALUE clauses but must leave the widths
// unchanged, so each pair of branches below describes the same bytes.
void Tvl_Map::genInternalMapDefinition(ABoolean withoutValues) const {
  Module& m = modYRBMPSTR;
  const AString& name = genName();
  const AString c = comp();
  const bool midrange = taskSet.targSys() == sys_KS700;

  put(m, 346, "\t\a.01  QYWMP-" + name + " " + taskSet.strSynchronized + ".");
  put(m, 347, "\t\v.02  " + name + ".");
  if (!withoutValues) {
    // The clause has no period because the VALUE line that follows belongs to the same item and
    // ends it; nothing may be written between the two.
    pic(m, 354, "\t\r.05  QYWMAP-ID\t\v.", "PIC X(8)");
    pic(m, 355, "\t%.", "VALUE \"UQKSSMIP\".");
    put(m, 356, "\t\r.05  QYWMAP-MAP-HEADER.");
    pic(m, 357, "\t\x0f.10  QYWMAP-LENGTH\t\x05.", "PIC S9(9) " + c + ".");
    pic(m, 358, "\t\x0f.10  QYWMAP-NAME\t\a.", "PIC X(8)");
    // The map name has to fit 8 characters and the group name 6, since a COBOL VALUE literal may
    // not be longer than its picture.
    pic(m, 359, "\t%.", AString("VALUE ") + cobol::quoted(tvlName().str()) + ".");
    pic(m, 360, "\t\x0f.10  QYWMAP-GROUP\t\x06.", "PIC X(6)");
    pic(m, 361, "\t%.", AString("VALUE ") + cobol::quoted(grpName.str()) + ".");
  } else {
    pic(m, 368, "\t\r.05  QYWMAP-ID\t\r.", "PIC X(8).");
    put(m, 369, "\t\r.05  QYWMAP-MAP-HEADER.");
    pic(m, 370, "\t\x0f.10  QYWMAP-LENGTH\t\a.", "PIC S9(9) " + c + ".");
    pic(m, 371, "\t\x0f.10  QYWMAP-NAME\t\t.", "PIC X(8).");
    pic(m, 372, "\t\x0f.10  QYWMAP-GROUP\t\b.", "PIC X(6).");
  }
  pic(m, 377, "\t\x0f.10  QYWMAP-CURSOR-IN-NAME ", "PIC X(32).");
  pic(m, 378, "\t\x0f.10  QYWMAP-CURSOR-IN-OCC  ", "PIC S9(4) " + c + ".");
  pic(m, 379, "\t\x0f.10  QYWMAP-CURSOR-OUT-NAME ", "PIC X(32).");
  put(m, 380, "\t\x0f.10  QYWMAP-CURSOR-OUT-OCC");
  pic(m, 381, "\t'.", "PIC S9(4) " + c + ".");

  if (!withoutValues) {
    put(m, 388, "\t\x0f.10  QYWMAP-QYWMSG-DEF-SW");
    pic(m, 389, "\t'.", "PIC X(1)");
    if (hasQYWMSG) pic(m, 395, "\t'.", "VALUE \"Y\".");
    else pic(m, 401, "\t'.", "VALUE \"N\".");
  } else {
    pic(m, 409, "\t\x0f.10  QYWMAP-QYWMSG-DEF-SW ", "PIC X(1).");
  }
  struct Switch {
    unsigned long site;
    const char* text;
    const char* clause;
  };
  // Order matters: a level-88 condition belongs to the item written just before it. The first two
  // rows therefore attach to QYWMAP-QYWMSG-DEF-SW, which was written above the table.
  static const Switch kSwitches[] = {
      {414, "\t\x11.88 QYWMAP-QYWMSG-DEFINED ", "VALUE \"Y\"."},
      {415, "\t\x11.88 QYWMAP-QYWMSG-NOT-DEFINED ", "VALUE \"N\"."},
      {416, "\t\x0f.10  QYWMAP-MODIFIED-SW  ", "PIC X(1)."},
      {417, "\t\x11.88 QYWMAP-MODIFIED\t\x04.", "VALUE \"Y\"."},
      {418, "\t\x11.88 QYWMAP-NOT-MODIFIED ", "VALUE \"N\"."},
      {419, "\t\x0f.10  QYWMAP-ALARM-SET-SW ", "PIC X(1)."},
      {420, "\t\x11.88 QYWMAP-ALARM-SET   ", "VALUE \"Y\"."},
      {421, "\t\x11.88 QYWMAP-ALARM-RESET ", "VALUE \"N\"."},
      {422, "\t\x0f.10 QYWMAP-SET-CLEAR-SW  ", "PIC X(1)."},
      {423, "\t\x11.88 QYWMAP-SET-CLEARED ", "VALUE \"Y\"."},
      {424, "\t\x11.88 QYWMAP-NOT-SET-CLEARED ", "VALUE \"N\"."},
      {425, "\t\x0f.10 QYWMAP-SET-PAGE-SW   ", "PIC X(1)."},
      {426, "\t\x11.88 QYWMAP-SET-PAGE\t\x04.", "VALUE \"Y\"."},
      {427, "\t\x11.88 QYWMAP-NOT-SET-PAGE ", "VALUE \"N\"."},
      {428, "\t\x0f.10 QYWMAP-EDIT-DONE-SW  ", "PIC X(1)."},
      {429, "\t\x11.88  QYWMAP-EDIT-DONE  ", "VALUE \"Y\"."},
      {430, "\t\x11.88  QYWMAP-EDIT-NOT-DONE ", "VALUE \"N\"."},
  };
  for (const Switch& s : kSwitches) pic(m, s.site, s.text, s.clause);

  // Both branches fill the last 4 bytes of the 96-byte header, so the field index starts at the
  // same offset either way.
  if (withoutValues || isPrintMap) {
    pic(m, 435, "\t\x0f.10  QYWMAP-RSVD\t\t.", "PIC X(4).");
  } else {
    pic(m, 451, "\t\x0f.10  QYWMAP-EXT-LENGTH ", "PIC S9(9) " + c);
    pic(m, 452, "\t%.", "VALUE " + num(maps::extendedLength(*this)) + ".");
  }
  pic(m, 457, "\t\r.05  QYWMAP-FIELD-INDEX  ", "PIC S9(9) " + c + ".");
  if (withoutValues) {
    pic(m, 464, "\t\r.05  QYWMAP-FIELD-COUNT  ", "PIC S9(9) " + c + ".");
  } else {
    // Counts occurrences, not variables: a named variable with three occurrences adds 3.
    // Occurrences with no variable, or with an unnamed one, have no data entry and are passed
    // over.
    uint64_t count = 0;
    for (auto* n = seqFirst<Tvl_MapVarOcc*>(varOccurrences); n; n = n->nextNode())
      if (n->element->variable && maps::named(*n->element->variable)) ++count;
    put(m, 480, "\t\r.05  QYWMAP-FIELD-COUNT\t\x04.PIC S9(9) " + c);
    pic(m, 481, "\t'.", "VALUE +" + num(count) + ".");
  }

  // The data entries: one per occurrence of every named variable.
  bool anyNamed = false;
  // Found out beforehand because a COBOL group with no items under it is invalid; both group
  // headers, QYWMAP-DATA and QYWIMAP-ADJUNCTS, depend on it.
  for (auto* n = seqFirst<Tvl_MapVariable*>(editOrderVariables); n; n = n->nextNode())
    anyNamed = anyNamed || maps::named(*n->element);
  if (anyNamed) put(m, 488, "\t\r.05  QYWMAP-DATA.");
  for (auto* n = seqFirst<Tvl_MapVariable*>(editOrderVariables); n; n = n->nextNode()) {
    const Tvl_MapVariable& v = *n->element;
    if (!maps::named(v)) continue;
    const uint32_t l = v.internalLength();
    const int32_t o = v.occurs();
    const AString entry = "QYWMAP-DATA-" + name;
    // The edit order makes the entry name distinct, and the redefinition below has to build the
    // same name again.
    put(m, 513, "\t\x0f.10  " + entry + "-" + AString(static_cast<long>(static_cast<int32_t>(v.editOrder))) + ".");
    for (auto* on = seqFirst<Tvl_MapVarOcc*>(v.occurrences); on; on = on->nextNode()) {
      const Tvl_MapVarOcc& occ = *on->element;
      if (withoutValues) {
        // These 29 + 1 + 1 bytes are the 31 that extendedLength counts and that the redefinition
        // skips as one filler.
        put(m, 526, "\t\x11.15  FILLER\t\f.PIC X(29).");
        put(m, 527, "\t\x11.15  FILLER\t\f.PIC X(1).");
        put(m, 528, "\t\x11.15  FILLER\t\f.PIC X(1).");
      } else {
        put(m, 536, "\t\x11.15  FILLER\t\f.PIC X(29)");
        pic(m, 537, "\t'.", "VALUE LOW-VALUES.");
        put(m, 573, "\t\x11.15  FILLER\t\f.PIC X(1)");
        pic(m, 574, "\t'.", "VALUE X\"" + hexByte(isPrintMap ? 0 : attributeByte(occ)) + "\".");
        put(m, 581, "\t\x11.15  FILLER\t\f.PIC X(1)");
        pic(m, 582, "\t'.", "VALUE X\"" + hexByte(occ.outline) + "\".");
      }
      // With several occurrences the items here are asked for as fillers, and the field's name is
      // written once, in the OCCURS redefinition below.
      v.genInternalItem(o > 1, withoutValues);
      if (l % 2 == 0) pic(m, 598, "\t\x11.15  FILLER\t\f.", "PIC X(1).");
    }
    // Lets a repeated field be addressed by subscript. One table element must be as long as one
    // occurrence above, 31 + l plus the pad: three occurrences of 5 bytes are 3 x 36 = 108 in
    // both. COBOL also wants the redefinition right after the entry it redefines.
    if (o >= 2) {
      put(m, 608, "\t\x0f.10  " + entry + "-R REDEFINES " + entry + "-" +
                      AString(static_cast<long>(static_cast<int32_t>(v.editOrder))) + ".");
      pic(m, 609, "\t\x10.12  FILLER ", "OCCURS " + num(static_cast<uint64_t>(o)) + " TIMES.");
      pic(m, 610, "\t\x11.15  FILLER ", "PIC X(31).");
      v.genInternalItem(0, withoutValues);
      if (l % 2 == 0) pic(m, 622, "\t\x11.15  FILLER\t\f.", "PIC X(1).");
    }
  }

  // The adjunct view over the same bytes.
  put(m, 631, "\t\a.01  QYWIMAP-" + name + " REDEFINES QYWMP-" + name);
  pic(m, 632, "\t'.", taskSet.strSynchronized + ".");
  // From here on the items take 8 + 96 + 4 + 4 = 112 bytes, which puts the first adjunct over the
  // first data entry.
  pic(m, 633, "\t\v.05  FILLER\t\x12.", "PIC X(8).");
  pic(m, 634, "\t\v.05  QYWIMAP-MAP-HEADER\t\x06.", "PIC X(96).");
  pic(m, 635, "\t\v.05  QYWIMAP-FIELD-INDEX\t\x05.", "PIC S9(9) " + c + ".");
  pic(m, 636, "\t\v.05  QYWIMAP-FIELD-COUNT\t\x05.", "PIC S9(9) " + c + ".");
  if (anyNamed) put(m, 642, "\t\v.05  QYWIMAP-ADJUNCTS.");
  bool first = true;
  const AString member = midrange ? "WPXAHAS2" : "UQKAHAS2";
  for (auto* n = seqFirst<Tvl_MapVariable*>(editOrderVariables); n; n = n->nextNode()) {
    const Tvl_MapVariable& v = *n->element;
    if (!maps::named(v)) continue;
    const int32_t o = v.occurs();
    // In this view the field's name stands at level 10, over the copied adjunct fields and the
    // data together. The copied member has to fill the same 31 bytes as the fillers of the data
    // view.
    if (o < 2) put(m, 661, "\t\r.10  " + v.genName() + ".");
    else pic(m, 669, "\t\r.10  " + v.genName() + " ", "OCCURS " + num(static_cast<uint64_t>(o)) + " TIMES.");
    // Only the first COPY appears in the compiler listing; SUPPRESS keeps the repeats of the same
    // member out of it.
    if (first) {
      gen.Comment(m, 677, 330).endLine();
      put(m, midrange ? 681 : 687, "\t\v.COPY " + member + taskSet.strRepl + ".");
      first = false;
    } else {
      put(m, midrange ? 696 : 702, "\t\v.COPY " + member + " SUPPRESS" + taskSet.strRepl + ".");
    }
    // Asked for as a filler because the level-10 item above already bears the name; the pad byte
    // then follows the same even-length rule as in the data view.
    v.genInternalItem(1, withoutValues);
    if (v.internalLength() % 2 == 0) pic(m, 715, "\t\x11.15  FILLER\t\f.", "PIC X(1).");
  }
}

// Covers the group's print maps only and asks for the form without values; with no map group set
// it writes nothing.
void Task_GenMapGroup::genMspInternalMapDefinitions() {
  if (!mapGroup) return;
  for (auto* n = seqFirst<Tvl_Map*>(mapGroup->maps); n; n = n->nextNode())
    if (n->element->isPrintMap) n->element->genInternalMapDefinition(1);
}
