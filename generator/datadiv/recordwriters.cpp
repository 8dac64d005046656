// Record items, initial-value images, prologs, status code areas and the
// records that redefine a record.
#include "recordwriters.h"

#include <cstdio>
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "module.h"
#include "records.h"
#include "taskset.h"

namespace {

// Turns analysed records into COBOL data descriptions, one line per item, with level numbers
// deciding both nesting and indentation. A record is written as a prolog, its items and, where
// needed, an initial-value image that overlays the same storage through REDEFINES.
// genRedefiningRecords drives that sequence for the records that share another's storage, while
// the status code areas are built separately from a fixed table. Generated names take their
// numbers from running counters, so the order of calls affects the names in the output.
constexpr uint8_t kSqlRowRecord = 6;

// Two digits at least; a longer level is written whole.
std::string levelText(long level) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02ld", level);
  return buf;
}

// One item line at `level`: the writer's margin moves right by level - 3, then
// area B, the level, two blanks and `text`. Without `clause` the text ends the
// line with a full stop; with one, the column stop tabPIC and the clause + "."
// follow.
void itemLine(Module& m, unsigned long site, long level, const std::string& text, const std::string* clause) {
  // Levels up to 3 still push an indent of zero, which keeps the push and the pop paired; level 5
  // moves the margin by 2.
  gen.pushRelativeIndent(level > 3 ? static_cast<unsigned long>(level - 3) : 0);
  std::string head = levelText(level) + "  " + text;
  if (clause)
    cobol::dataLine(m, site, 11, AString(head), AString(*clause + "."));
  else
    cobol::line(m, site, 11, AString(head + "."));
  gen.popIndent();
}

std::string stripped(std::string s) {
  AString a(s);
  a.strip(" \t");
  return a.str();
}

bool hasSubItems(const Tvl_RecordItem* item) { return item->firstChild != nullptr; }

const char* recordTypeText(uint8_t type) {
  static const char* const kTexts[] = {"INDEXED", "RELATIVE", "SERIAL",        "WORKSTOR", "REDEFREC",
                                       "HQUSEG",  "SQLROW",   "USERINTERFACE"};
  // The table is indexed by the type number itself, so its order is fixed: type 6, kSqlRowRecord,
  // must stay SQLROW. Types past the end give UNKNOWN.
  return type < sizeof kTexts / sizeof kTexts[0] ? kTexts[type] : "UNKNOWN";
}

// The condition names of a status code area: suffix, value text with sqlRow,
// value text without. A '|' starts a continuation line in column 40.
struct StatusRow {
  const char* suffix;
  const char* sqlValue;
  const char* value;
};
// The suffixes are padded to one width so that the values line up. The two value columns differ
// only for -DED, -DUP and -UNQ; conditions may overlap, as -05 satisfies both -DUP and -UNQ for an
// SQL row.
const StatusRow kStatusRows[] = {
    {"-OK   ", "VALUE 00.", "VALUE 00."},
    {"-ERR  ", "VALUES ARE|-99 THRU -01|01 THRU 99.", "VALUES ARE|-99 THRU -01|01 THRU 99."},
    {"-SFT  ", "VALUES ARE|01 THRU 99.", "VALUES ARE|01 THRU 99."},
    {"-DED  ", "VALUE -01.", "VALUE 01."},
    {"-DUP  ", "VALUE -05.", "VALUE 02 05."},
    {"-EOF  ", "VALUE 03 07.", "VALUE 03 07."},
    {"-NRF  ", "VALUE 04 07.", "VALUE 04 07."},
    {"-UNQ  ", "VALUE -05.", "VALUE 05."},
    {"-HRD  ", "VALUES ARE|-99 THRU -01.", "VALUES ARE|-99 THRU -01."},
    {"-FUL  ", "VALUE -06.", "VALUE -06."},
    {"-FNA  ", "VALUE -07.", "VALUE -07."},
    {"-FMT  ", "VALUE -08.", "VALUE -08."},
    {"-FNF  ", "VALUE -09.", "VALUE -09."},
    {"-LOK  ", "VALUE -10.", "VALUE -10."},
};

}  // namespace

// Zero when the library is loaded; the generator's entry sets it to 0 at the
// start of every run, and the numbers run on over the programs of a run.
uint32_t Tvl_Record::emptyItemCount = 0;

// Items come in list order, and a COBOL group owns the higher levels that follow it, so an item's
// lines must precede those of its children. Level 77 ends the whole loop, not just that item.
void Tvl_Record::genRecordItems(ABoolean, int levelOffset) const {
  if (!items) return;
  Module& m = modYRBRCDEF;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*items); n; n = n->nextNode()) {
    const Tvl_RecordItem* item = n->element;
    if (item->level == 77) break;
    const long level = static_cast<long>(levelOffset) + static_cast<long>(item->cobolLevel);
    const std::string name = item->genName().str();
    // The occurrence count moves to a wrapper one level above: an item at level 10 occurring 3
    // times becomes a level 09 group with the OCCURS clause, and the item below it is written
    // without one.
    if (item->isOccursGroup) {
      std::string wrapper = "QYW-GROUP-" + std::to_string(++Tvl_RecordTableItem::rti_redefNumber);
      if (item->occurs() > 1) {
        std::string clause = item->genOccursClause(1).str();
        itemLine(m, 10, level - 1, wrapper, &clause);
      } else {
        itemLine(m, 12, level - 1, wrapper, nullptr);
      }
    }
    item->genDescription();
    if (item->ref.core) item->ref.core->genAliasComment();
    // A HEX item with children becomes a plain group, since a COBOL group cannot have a PICTURE
    // clause; the children supply its storage.
    if (hasSubItems(item) && item->dataType() == dt_HEX) {
      if (item->occurs() > 1) {
        std::string clause = item->genOccursClause(1).str();
        itemLine(m, 20, level, name, &clause);
      } else {
        itemLine(m, 22, level, name, nullptr);
      }
    } else {
      std::string clause = item->genPicClause(1).str();
      if (!item->isOccursGroup && item->occurs() > 1) clause += " " + item->genOccursClause(1).str();
      clause += " " + item->genUsageClause().str();
      clause = stripped(clause);
      itemLine(m, 24, level, name + " ", &clause);
    }
    // Other items with children keep their own picture, and the children describe the same bytes
    // under a redefinition. COBOL requires it at the same level and directly after the item,
    // before any child is written.
    if (hasSubItems(item) && item->dataType() != dt_HEX)
      itemLine(m, 30, level,
               "QYW-REDEF-" + std::to_string(++Tvl_RecordTableItem::rti_redefNumber) + " REDEFINES " + name,
               nullptr);
  }
}

// The image has to match the layout from genRecordItems, but only items without children carry a
// picture; parents become bare groups and need no redefinition.
void Tvl_Record::genEmptyRecordItems(int levelOffset) const {
  if (!items) return;
  Module& m = modYRBRCDEF;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*items); n; n = n->nextNode()) {
    const Tvl_RecordItem* item = n->element;
    if (item->level == 77) break;
    long level = static_cast<long>(levelOffset) + static_cast<long>(item->cobolLevel);
    // No wrapper is written here, so the item itself takes the level the wrapper has in the record
    // and carries the OCCURS clause.
    if (item->isOccursGroup) --level;
    // The number is used up only after the level 77 test, and it keeps the names distinct across
    // all images of a run.
    const std::string name = "QYW-INIT-" + std::to_string(++emptyItemCount);
    if (hasSubItems(item)) {
      if (item->occurs() > 1) {
        std::string clause = item->genOccursClause(0).str();
        itemLine(m, 40, level, name + " ", &clause);
      } else {
        itemLine(m, 42, level, name, nullptr);
      }
    } else {
      std::string clause = item->genPicEmpty(1).str();
      if (item->occurs() > 1) clause += " " + item->genOccursClause(0).str();
      clause += " " + item->genUsageClause().str();
      clause = stripped(clause);
      itemLine(m, 44, level, name + " ", &clause);
    }
  }
}

void Tvl_Record::genProlog() const {
  Module& m = modYRBRCPRO;
  gen.CommentSeparator(m, 10);
  gen.Comment(m, 12, 386) << tvlName();
  gen.endLine();
  if (taskSet.commentLvl >= 3) {
    gen.Comment(m, 14, 387) << recordTypeText(recordType);
    gen.endLine();
    if (!keyItemName.empty()) {
      gen.Comment(m, 16, 388) << keyItemName;
      gen.endLine();
    }
    myMod.genComment();
    if (comments) comments->genComment();
  }
  gen.CommentSeparator(m, 18);
}

void Tvl_Record::genStatusCodeArea() const { genStatusCodeGroup(genName(), recordType == kSqlRowRecord); }

void genFileStatusCodeArea(const Tvl_File& file) { genStatusCodeGroup(file.genName(), 0); }

void genStatusCodeGroup(const AString& name, ABoolean sqlRow) {
  Module& m = modYRBRCERR;
  cobol::dataLine(m, 10, 11, AString("02  QYWSTA-" + name.str() + "-RC     "), "PIC S9(2)");
  cobol::dataLine(m, 12, 36, AString(), "VALUE 00.");
  unsigned long site = 20;
  // Each row takes two site numbers, the even one for its condition name and the odd one for its
  // continuation lines: 20 and 21, then 22 and 23.
  for (const StatusRow& row : kStatusRows) {
    std::string value = sqlRow ? row.sqlValue : row.value;
    size_t bar = value.find('|');
    // Without a bar the position is npos, so substr returns the whole value and the loop below is
    // skipped.
    cobol::dataLine(m, site, 13, AString("88  QYWSTA-" + name.str() + row.suffix), AString(value.substr(0, bar)));
    while (bar != std::string::npos) {
      size_t next = value.find('|', bar + 1);
      // For the -ERR row the bars stand at 10 and 23, so the first piece has 23 - 10 - 1 = 12
      // characters, "-99 THRU -01"; the last piece runs to the end of the text.
      cobol::line(m, site + 1, 39, AString(value.substr(bar + 1, next == std::string::npos ? next : next - bar - 1)));
      bar = next;
    }
    site += 2;
  }
}

const char* const kRedefFillerLevel = "05";

std::string redefiningImageLine(const Tvl_Record& s, const Tvl_Record& original) {
  return "02  QYW-INIT-" + s.genName().str() + " REDEFINES " + original.genName().str() + ".";
}

void genRedefiningRecords(const Tvl_Record& record) {
  Module& m = modYRBRCGEN;
  for (const Tvl_Record* s : record.redefiningRecords()) {
    s->genProlog();
    s->genAliasComment();
    cobol::line(m, 10, 11, AString("02  " + s->genName().str()));
    cobol::line(m, 12, 15, AString("REDEFINES " + record.genName().str() + "."));
    s->genRecordItems(0, 0);
    // The sizes are unsigned: a redefining record longer than the one it
    // redefines gets no FILLER.
    const long difference = static_cast<long>(record.recordMaxSize) - static_cast<long>(s->recordMaxSize);
    const AString filler("PIC X(" + std::to_string(difference) + ").");
    if (difference > 0) cobol::dataLine(m, 14, 13, AString(kRedefFillerLevel) + "  FILLER", filler);
    // The image comes after the record's items and FILLER because it is another 02 entry. It
    // repeats the FILLER so that it covers the same length.
    if (s->usedInSetEmpty) {
      cobol::line(m, 16, 11, AString(redefiningImageLine(*s, record)));
      s->genEmptyRecordItems(0);
      if (difference > 0) cobol::dataLine(m, 18, 13, AString(kRedefFillerLevel) + "  FILLER ", filler);
    }
  }
}
