// Working-storage record groups, the level-77 group and the set-empty sections.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "module.h"
#include "recordwriters.h"
#include "records.h"
#include "taskset.h"

// Writes the COBOL groups of working-storage records to modYRBRCWRK and the sections that
// initialise records to modYRBRCSTE. genWorkingStorage passes each selected record to recordGroup,
// which lays down header, items, redefinitions and end marker in storage order, and then adds the
// level-77 group. genAllSetEmpty writes sections that refer to the initialisation images by name
// only, so the usedInSetEmpty flag, the test for a nonzero size and the QYW-INIT- spelling have to
// agree between the two paths.
extern ModuleSlot modYRBRCWRK, modYRBRCSTE;

namespace {

constexpr uint8_t kWorkStor = 3, kSqlRowRecord = 6;
constexpr int kKS700 = 11;
// The header after the eye-catcher (24 bytes) and the end marker (4 bytes).
constexpr uint32_t kGroupOverhead = 28;

std::string quoted(const AString& s) { return "\"" + s.str() + "\""; }
std::string usage() { return taskSet.strComp.str(); }

// COBOL takes words of at most 30 characters. The value field of the
// midrange header is named only by the REDEFINES that follows it, so a record
// whose name leaves no room for the long suffix (the generator's own records
// keep their names, QYWRETURN-ITEMS among them) gets a short one.
constexpr size_t kCobolWordLimit = 30;
// The fixed parts of the long form take 6 + 10 characters, so record names of up to 14 characters
// keep it. QYWRETURN-ITEMS has 15, which would make 31, and so becomes a 24-character name ending
// in -FV. The header uses the result for both the field and its REDEFINES, which must match.
std::string valueFieldName(const std::string& record) {
  const std::string full = "QYWWS-" + record + "-FOR-VALUE";
  return full.size() <= kCobolWordLimit ? full : "QYWWS-" + record + "-FV";
}

void header(Module& m, const Tvl_Record& r) {
  const std::string name = r.genName().str();
  cobol::line(m, 20, 7, AString("01  QYWWS-" + name + "-GP."));
  cobol::line(m, 21, 11, AString("02  QYWWS-ID" + std::string(16, ' ') + "PIC X(8)"));
  cobol::line(m, 22, 39, "VALUE \"UQKASGWS\".");
  cobol::dataLine(m, 23, 11, AString("02  QYWWS-" + name + "-LL "), AString("PIC S9(8) " + usage()));
  // The length counts from the LL field onwards and leaves out the 8 bytes of the eye-catcher: a
  // record of 100 bytes gets VALUE +128, in a group of 136 bytes.
  cobol::line(m, 24, 39, AString("VALUE +" + std::to_string(r.recordMaxSize + kGroupOverhead) + "."));
  // Both branches have to fill 20 bytes after the LL field, 16 + 4 here and 2 + 18 in the other,
  // because kGroupOverhead assumes one header size for every target.
  if (taskSet.targSys() == kKS700) {
    cobol::line(m, 30, 11, AString("02  FILLER" + std::string(18, ' ') + "PIC X(16)"));
    cobol::line(m, 31, 39, AString("VALUE " + quoted(r.tvlName()) + "."));
    cobol::line(m, 32, 11, AString("02  " + valueFieldName(name)));
    cobol::line(m, 33, 39, AString("PIC 9(9) " + usage()));
    cobol::line(m, 34, 39, AString("VALUE " + std::to_string(r.recordMaxSize) + "."));
    cobol::line(m, 35, 11, "02  FILLER REDEFINES");
    cobol::line(m, 36, 17, AString(valueFieldName(name) + "."));
    cobol::line(m, 37, 15, AString("03  FILLER" + std::string(14, ' ') + "PIC 9(4) COMP-4."));
    cobol::line(m, 38, 15, AString("03  QYWWS-" + name + "-DATA-LL"));
    cobol::line(m, 39, 39, "PIC 9(4) COMP-4.");
  } else {
    cobol::line(m, 40, 11, AString("02  FILLER" + std::string(18, ' ') + "PIC X(2) VALUE SPACES."));
    cobol::line(m, 41, 11, AString("02  FILLER" + std::string(18, ' ') + "PIC X(18)"));
    cobol::line(m, 42, 39, AString("VALUE " + quoted(r.tvlName()) + "."));
  }
}

// Uses two site numbers, site and site + 1, so a caller continues at site + 2 or later.
void endMarker(Module& m, unsigned long site, size_t indent, const char* level) {
  cobol::line(m, site, indent, AString(std::string(level) + "  FILLER" + std::string(18, ' ') + "PIC X(4)"));
  cobol::line(m, site + 1, 39, "VALUE \"*END\".");
}

void recordGroup(Module& m, const Tvl_Record& r) {
  gen.CommentSeparator(m, 10);
  gen.Comment(m, 11, 398) << r.tvlName();
  gen.endLine();
  gen.CommentSeparator(m, 12);
  header(m, r);
  r.genProlog();
  r.genAliasComment();
  cobol::line(m, 50, 11, AString("02  " + r.genName().str() + "."));
  // A COBOL group needs at least one item below it. For an empty record the marker therefore goes
  // in at level 03, as the content of the 02 group, instead of beside it. The return also skips
  // the QYW-INIT- image, which is why genAllSetEmpty must pass over records of size zero.
  if (r.recordMaxSize == 0) {
    endMarker(m, 52, 11, "03");
    return;
  }
  r.genRecordItems(0, 0);
  // The image lies over the record's own storage, so initialising it through the section from
  // setEmptySection changes the record itself.
  if (r.usedInSetEmpty) {
    cobol::line(m, 54, 11, AString("02  QYW-INIT-" + r.genName().str() + " REDEFINES " + r.genName().str() + "."));
    r.genEmptyRecordItems(0);
  }
  // COBOL wants a REDEFINES entry to follow the redefined item with no new storage in between, so
  // the end marker has to wait until this loop is done.
  for (const Tvl_Record* s : r.redefiningRecords()) {
    s->genProlog();
    s->genAliasComment();
    cobol::line(m, 60, 11, AString("02  " + s->genName().str() + " REDEFINES " + r.genName().str() + "."));
    s->genRecordItems(0, 0);
    // A shorter redefinition is padded to the record's length: 60 bytes over a record of 100 get a
    // FILLER of PIC X(40). The filler text is used only when this is true.
    const bool shorter = s->recordMaxSize < r.recordMaxSize;
    const std::string filler = "PIC X(" + std::to_string(r.recordMaxSize - (shorter ? s->recordMaxSize : 0)) + ").";
    if (shorter) cobol::line(m, 62, 13, AString(std::string(kRedefFillerLevel) + "  FILLER" + std::string(18, ' ') + filler));
    if (s->usedInSetEmpty) {
      cobol::line(m, 64, 11, AString(redefiningImageLine(*s, r)));
      s->genEmptyRecordItems(0);
      if (shorter) cobol::dataLine(m, 66, 13, AString(std::string(kRedefFillerLevel) + "  FILLER "), AString(filler));
    }
  }
  endMarker(m, 70, 11, "02");
}

// The level-77 group. The program names every level-77 item of its
// working-storage record as a field of this group and initialises it there,
// global items included (every global item has a generated COBOL name, so
// its name being replaced sets none apart); only a global item that is also
// a call parameter is declared in the linkage section instead.
void qyw77ItemsGroup(const Tvl_Record& w) {
  if (!w.items) return;
  Module& m = modYRBRCWRK;
  uint32_t total = 0;
  // The length stands before the items in the group, so the list is walked twice. Both walks must
  // apply the same inLevel77Group test, or the declared length and the items written would differ.
  for (auto* n = seqFirst<Tvl_RecordItem*>(*w.items); n; n = n->nextNode())
    if (n->element->inLevel77Group()) total += static_cast<uint32_t>(n->element->bytes());
  if (total == 0) return;
  gen.CommentSeparator(m, 80);
  gen.Comment(m, 81, 397).endLine();
  gen.CommentSeparator(m, 82);
  cobol::line(m, 83, 7, "01  QYW77-ITEMS.");
  cobol::line(m, 84, 11, AString("05  QYW77-ID" + std::string(16, ' ') + "PIC X(8)"));
  cobol::line(m, 85, 39, "VALUE \"UQKASGWS\".");
  cobol::line(m, 86, 11, AString("05  QYW77-ITEMS-LL" + std::string(10, ' ') + "PIC S9(8) " + usage()));
  // The 4 is the LL field itself: items of 10 and 4 bytes give VALUE +18. Unlike a record group,
  // this one has no end marker to count.
  cobol::line(m, 87, 39, AString("VALUE +" + std::to_string(total + 4) + "."));
  cobol::line(m, 88, 11, "05  QYW77-ITEMS-GROUP.");
  for (auto* n = seqFirst<Tvl_RecordItem*>(*w.items); n; n = n->nextNode()) {
    const Tvl_RecordItem* item = n->element;
    if (!item->inLevel77Group()) continue;
    item->genDescription();
    if (item->ref.core) item->ref.core->genAliasComment();
    AString clause((item->occurs() > 1 ? item->genOccursClause(1).str() : std::string()) + " " +
                   item->genPicClause(1).str() + " " + item->genUsageClause().str());
    // Without an OCCURS clause the text starts with the separating blank, which is removed here.
    clause.strip(" \t");
    cobol::dataLine(m, 90, 13, AString("10  " + item->genName().str()), AString(clause.str() + "."));
  }
}

void setEmptySection(const Tvl_Record& r) {
  Module& m = modYRBRCSTE;
  const std::string name = r.genName().str();
  gen.CommentSeparator(m, 10);
  gen.Comment(m, 11, 396) << r.genName();
  gen.endLine();
  gen.CommentSeparator(m, 12);
  const std::string image = r.recordType == kSqlRowRecord ? "QYWSQL-" + name + "-I" : "QYW-INIT-" + name;
  cobol::line(m, 20, 7, AString("QYWSETEMP-" + name + " SECTION."));
  // No line of this statement ends in a period; the one after CONTINUE closes the sentence.
  // INITIALIZE picks the value by the category of each elementary item, so the image's pictures
  // decide which bytes become zero, space or low-value.
  cobol::dataLine(m, 21, 11, AString("INITIALIZE " + image + " "), "REPLACING");
  cobol::dataLine(m, 22, 22, AString(), AString("NUMERIC" + std::string(6, ' ') + "BY ZERO"));
  cobol::dataLine(m, 23, 22, AString(), "ALPHABETIC   BY SPACE");
  cobol::dataLine(m, 24, 22, AString(), AString("DBCS" + std::string(9, ' ') + "BY SPACE"));
  cobol::dataLine(m, 25, 22, AString(), "ALPHANUMERIC BY LOW-VALUE");
  cobol::line(m, 26, 11, "CONTINUE.");
  cobol::line(m, 27, 7, AString("QYWSETEMP-" + name + "-X."));
  cobol::line(m, 28, 11, "EXIT.");
  cobol::blankLine(m, 29);
}

}  // namespace

void Task_GenAppl::genWorkingStorage() {
  Module& m = modYRBRCWRK;
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    const Tvl_Record* r = n->element;
    if (r->recordType == kWorkStor && r->isInProgram && !r->parameterMark) recordGroup(m, *r);
  }
  if (appl && appl->workStorRecord) qyw77ItemsGroup(*appl->workStorRecord);
}

void Task_GenAppl::genAllSetEmpty() {
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    const Tvl_Record* r = n->element;
    if (r->usedInSetEmpty && r->recordMaxSize != 0) setEmptySection(*r);
  }
}
