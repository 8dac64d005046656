// Writers of PSBs, tables, text members and map groups.
#include <cstring>
#include <string>

#include "export_internal.h"

namespace esfx {
namespace {

// Turns expanded PSBs, map groups, text members and tables into tagged export records. Each writer
// puts out a head tag with the member's name, date and time from the shared EsfWriter, walks the
// structure's linked lists in stored order, and ends with model information, the end tag and a
// one-blank record. Table contents take a longer path: nextColumn cuts a row's text column by
// column, columnDefault fills what a short row lacks, and the column's type decides how the value
// is encoded into the row's single record.
constexpr uint8_t kPcbDb = 2;
constexpr uint8_t kTypeMix = 4;
constexpr uint8_t kTypeUnicode = 9;

void dateTime(EsfWriter& w, const char* literal) { recordf(w, literal, w.memberDate, w.memberTime); }

void sensitiveSegment(EsfWriter& w, const PsbEntry& e) {
  if (!empty(e.segment)) recordf(w, ":SENSEG    SEGMENT   = %-s", copyName(field(e.segment)).c_str());
  if (!empty(e.parent)) recordf(w, "           PARENT    = %-s", copyName(field(e.parent)).c_str());
  if (!empty(e.ikey)) recordf(w, "           IKEY      = %-s", copyName(field(e.ikey)).c_str());
}

// Shared ending for PSBs, groups and tables. writeTxt does the same steps itself because its end
// tag is built from the member's kind.
void closeMember(EsfWriter& w, const Link32<ModelInfoNode>& nodes, const char* endTagLiteral) {
  modelInfo(w, nodes);
  recordf(w, "%s", fold(endTagLiteral).c_str());
  record(w, " ");
}

// The next value of a row text within [position, end): a UNICODE column takes
// its width in bytes (never past the end), other columns run to the next TAB
// (a double-byte character is never split, so its second byte is never taken
// for a TAB). `more` is false when the row held no further value.
const char* nextColumn(const char* position, const char* end, std::string& value, const ContentsItem& column,
                       bool dbcs, bool* more) {
  value.clear();
  *more = position != nullptr && position < end && (*position != '\0' || column.type == kTypeUnicode);
  // The null result is passed back in as the next position, so once a row runs out, all its
  // remaining columns report no value too. An empty value between two TABs still counts as present
  // and gets no default.
  if (!*more) return nullptr;
  if (column.type == kTypeUnicode) {
    size_t n = std::min<size_t>(column.width, static_cast<size_t>(end - position));
    value.assign(position, n);
    const char* next = position + n;
    // One separator byte is skipped by position, without looking at it, since UNICODE data may
    // itself contain TAB or zero bytes. With width 4 at offset 0, bytes 0 to 3 are taken and the
    // next column starts at offset 5.
    return next < end ? next + 1 : end;
  }
  const char* p = position;
  if (dbcs) {
    while (p < end && *p != '\0' && *p != '\t') {
      // A lead byte that is last in the row or followed by a NUL advances by one only, so p cannot
      // pass end.
      if (NLS_IsChrDBCS1(p) != 0 && p + 1 < end && p[1] != '\0') ++p;
      ++p;
    }
  } else {
    while (p < end && *p != '\0' && *p != '\t') ++p;
  }
  value.assign(position, static_cast<size_t>(p - position));
  // A TAB is stepped over, but a NUL is not: the next column that isn't UNICODE stops on it and
  // gets its default.
  return p < end && *p == '\t' ? p + 1 : p;
}

// The default display text of a column, for values a short row lacks.
std::string columnDefault(const ContentsItem& c) {
  uint32_t width = c.width;
  if (isNumericType(c.type) || c.type == 3) {
    std::string v(width, '0');
    if (isNumericType(c.type) && width > 0) {
      v[0] = ' ';
      // The width test keeps the decimal point off the leading blank and the unsigned subtraction
      // from wrapping. Width 7 with 2 decimals gives " 000.00", the point at index 4; width 3 with
      // 2 decimals gives " 00" without a point.
      if (c.decimals > 0 && width > c.decimals + 1u) {
        const NlsVars* nls = pNlsVars;
        v[width - c.decimals - 1] = nls != nullptr && nls->achNationalChars[5] != 0 ? nls->achNationalChars[5] : '.';
      }
    }
    return v;
  }
  return std::string(width, c.type == kTypeUnicode ? '\0' : ' ');
}

}  // namespace

void writePsb(EsfWriter& w, const ExpandedPsb& psb) {
  recordf(w, ":PSB       NAME      = %-8s", copyName(w.memberName).c_str());
  dateTime(w, "           DATE      = '%-10s'    TIME = '%-8s'");
  // The list is flat: an entry with a nonzero pcbType starts a PCB, and one with zero adds a
  // segment under the PCB written before it. List order therefore carries the nesting. A kPcbDb
  // entry also holds a segment of its own.
  for (const PsbEntry* e = psb.entries.get(); e != nullptr; e = e->next.get()) {
    if (e->pcbType != 0) {
      recordf(w, ":PCB       TYPE      = %-s", text(aszPsbType, e->pcbType));
      if (!empty(e->dbName)) recordf(w, "           DBNAME    = %-s", copyName(field(e->dbName)).c_str());
      if (e->pcbType == kPcbDb) sensitiveSegment(w, *e);
    } else {
      sensitiveSegment(w, *e);
    }
  }
  closeMember(w, psb.nodes, ":EPSB.");
}

void writeGrp(EsfWriter& w, const ExpandedGrp& grp) {
  recordf(w, ":MAPG      GRPNAME   = %-6s", copyName(w.memberName).c_str());
  dateTime(w, "           DATE      = '%-10s'        TIME = '%-8s'");
  for (const GroupArea* a = grp.areas.get(); a != nullptr; a = a->next.get()) {
    recordf(w, ":AREA      SIZE      = %03u %03u     STARTPOS = %04u %04u", a->rows, a->columns, a->startRow,
            a->startColumn);
    const char* device = CmnDeviceQueryName(a->device, nullptr, nullptr);
    // A device without a name is written as an empty string, because a null must not reach %s.
    recordf(w, "           DEVICE    = %-3s  ", device != nullptr ? device : "");
  }
  closeMember(w, grp.nodes, ":EMAPG.");
}

void writeTxt(EsfWriter& w, const ExpandedTxt& txt, const char* upperKind) {
  std::string kind = fold(upperKind);
  // The kind is padded to eight characters here but not in the end tag, where the period follows
  // it directly.
  recordf(w, ":%-8s  NAME      = '%s'", kind.c_str(), copyName(w.memberName).c_str());
  dateTime(w, "           DATE      = '%-10s'        TIME = '%-8s'");
  recordf(w, ":TEXT.");
  flushPending(w);
  if (txt.text) textLines(w, linkedText(txt.text, txt.textLength), 0);
  endTag(w, ":ETEXT.");
  modelInfo(w, txt.nodes);
  recordf(w, ":E%s.", kind.c_str());
  record(w, " ");
}

void writeTbl(EsfWriter& w, const ExpandedTbl& tbl) {
  recordf(w, ":TBLE      NAME      = %s", copyName(w.memberName).c_str());
  dateTime(w, "           DATE      = '%-10s'      TIME = '%-8s'");
  // Bit 0 of the flags gives FOLD and bit 1 selects the USAGE text, so flags of 2 mean no folding
  // and entry 1 of aszDefined.
  recordf(w, "           TABTYPE   = %-12s  FOLD = %-3s USAGE   = %-6s", text(aszTabType, tbl.tabType),
          yesNo(tbl.flags & 0x01), text(aszDefined, (tbl.flags >> 1) & 1));
  if (const TableGenOpts* g = tbl.genOpts.get()) {
    recordf(w, ":GENOPTS   PRINT     = %-3s             FOLD = %-3s      LINES = %03u", yesNo(g->flags & 0x01),
            yesNo(g->flags & 0x02), g->lines);
    recordf(w, "           TYPEUSE   = %-6s          RESIDENT = %-3s", text(aszTypeUse, g->typeUse),
            yesNo(g->flags & 0x04));
    if (!empty(g->jobName)) recordf(w, "           JOBNAME   = %-s", copyName(field(g->jobName)).c_str());
    if (!empty(g->options)) recordf(w, "           OPTIONS   = '%-s'", field(g->options).c_str());
  }
  if (tbl.prologLength != 0 && tbl.prolog) prolog(w, linkedText(tbl.prolog, tbl.prologLength));
  for (const TableColumn* c = tbl.columns.get(); c != nullptr; c = c->next.get()) {
    recordf(w, ":DEFITEM   NAME      = %s", copyName(field(c->name)).c_str());
    recordf(w, "           LEVEL     = %02u           USAGE   = %s", c->level, text(aszDefined, c->flags & 1));
    const ItemDefinition* d = c->definition.get();
    // Type, length and decimals are written only if bit 0 is set and a definition is linked;
    // otherwise the item has just name, level and usage.
    if ((c->flags & 1) && d != nullptr) {
      recordf(w, "           TYPE      = %-4s         BYTES   = %05u", text(aszDataTypes, d->type), d->bytes);
      recordf(w, "           DECIMALS  = %02u", d->decimals);
      if (!empty(d->desc)) description(w, field(d->desc));
    }
  }
  const TableContents* contents = tbl.contents.get();
  if (contents != nullptr) {
    for (const ContentsItem* c = contents->items.get(); c != nullptr; c = c->next.get()) {
      recordf(w, ":CONTITEM  NAME      = %s", copyName(field(c->name)).c_str());
      recordf(w, "           TYPE      = %-4s           BYTES = %05u", text(aszDataTypes, c->type), c->bytes);
      if (c->decimals != 0) recordf(w, "           DECIMALS  = %02u", c->decimals);
    }
    const ContentsRow* first = contents->rows.get();
    std::string value;
    std::string rowLine;
    const bool dbcs = doubleByteOn();
    // Output starts at the second row of the list; the first is passed over, and an empty list
    // writes nothing.
    for (const ContentsRow* r = first != nullptr ? first->next.get() : nullptr; r != nullptr; r = r->next.get()) {
      if (!r->row) continue;
      const char* start = r->row.get();
      const char* end = start + r->rowLength;
      const char* p = start;
      rowLine.assign(":row.");
      for (const ContentsItem* c = contents->items.get(); c != nullptr; c = c->next.get()) {
        bool more = false;
        p = nextColumn(p, end, value, *c, dbcs, &more);
        if (!more) value = columnDefault(*c);
        // Trailing blanks are dropped from defaults as well, so a missing value of this type
        // becomes an empty quoted string.
        if (c->type == kTypeMix) {
          size_t n = value.find_last_not_of(' ');
          value.resize(n == std::string::npos ? 0 : n + 1);
        }
        if (c->type == 1 || c->type == 2 || c->type == kTypeMix) {
          appendEncoded(rowLine, value, kEsfQuote | kEsfDoubleApostrophes);
        } else if (c->type == kTypeUnicode) {
          // The value is cut or zero-filled to exactly c->bytes before it is expanded.
          value.resize(c->bytes, '\0');
          size_t at = rowLine.size();
          // Room is made for two characters per byte plus three, 11 for a 4-byte value, then the
          // line is cut back to the terminated length.
          rowLine.resize(at + value.size() * 2 + 3);
          UtlExpandUnicode(rowLine.data() + at, value.data(), kEsfQuote, c);
          rowLine.resize(at + std::strlen(rowLine.data() + at));
        } else {
          appendEncoded(rowLine, value, 0);
        }
        rowLine += ' ';
      }
      record(w, rowLine);
    }
  }
  closeMember(w, tbl.nodes, ":ETBLE.");
}

}  // namespace esfx
