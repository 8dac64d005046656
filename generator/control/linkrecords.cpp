// The record layouts of the LINKAGE SECTION that the program does not own:
// the record parameters of a called program and of every function, the
// functions' local-storage groups, and the overlays of the temporary items.
//
// An SQL row is laid out three times over the same storage: every column owns
// a 4-byte prefix before its data, which the indicator view names as the
// column's null indicator and the host-variable view uses as the length field
// of a varying-length column.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "funcfixup.h"
#include "items.h"
#include "linkagelayout.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "recordwriters.h"
#include "taskset.h"

ModuleSlot modYRBAPRCD("YRBAPRCD", "J5");

namespace {

// A program's own call parameters count as received records only for these two appType values;
// yrbaprcd skips callParms for the others.
constexpr uint8_t kCalled = 2, kCalledBatch = 3;
constexpr uint8_t kRecordParm = 1;
constexpr uint8_t kSqlRow = 6;
// The codes come in even and odd pairs, so 448 and 449 both match. A code that is not listed gets
// the plain layout, a 4-byte filler followed by the data.
constexpr int16_t kVaryingLengthCodes[] = {448, 449, 456, 457, 464, 465, 472, 473};
// Passed on for records nested in a local-storage group, where the record name stands at level 06
// instead of 02. The linkage layouts pass 0.
constexpr int kLocalStorageLevels = 5;

Module& mod() { return modYRBAPRCD.get(); }
void code(unsigned long site, size_t indent, const std::string& text) { cobol::line(mod(), site, indent, AString(text)); }
void data(unsigned long site, size_t indent, const std::string& text, const std::string& clause) {
  cobol::dataLine(mod(), site, indent, AString(text), AString(clause));
}

void aliasComment(const Tvl_Symbol& s) { genAliasCommentOf(s.tvlName(), s.genName(), s.tvlName() != s.genName()); }

bool varyingLength(int16_t sqlCode) {
  for (int16_t c : kVaryingLengthCodes)
    if (c == sqlCode) return true;
  return false;
}

// Visits the items in list order and passes over null elements, so a visitor can use its reference
// unchecked. A record without an item list gives no visits.
template <class F>
void forEachItem(const Tvl_Record& r, F visit) {
  if (!r.items) return;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*r.items); n; n = n->nextNode())
    if (n->element) visit(*n->element);
}

// Writes the three views in one pass each. Every pass must give a column the same number of bytes,
// because the second and third views redefine the first and a difference in one column would shift
// all the columns after it.
void sqlRowViews(const Tvl_Record& r, const std::string& name) {
  const std::string prefix = "10  FILLER" + std::string(18, ' ');
  forEachItem(r, [&](const Tvl_RecordItem& item) {
    const Tvl_ItemCore* core = item.ref.core;
    if (core && core->hasDescription && taskSet.commentLvl >= 3) {
      gen.Comment(mod(), 40, 64) << core->description;
      gen.endLine();
    }
    data(41, 11, prefix, "PIC X(4).");
    aliasComment(item);
    data(42, 11, "10  " + item.genName().str(), itemClause(item).str() + ".");
  });
  // REDEFINES needs the area it names to be declared already, so both views come after the data
  // view.
  code(45, 7, "01  QYWSQL-" + name + "-H REDEFINES QYWRCD-" + name + "-GP.");
  const std::string binary = cobol::binaryPic(4).str() + ".";
  forEachItem(r, [&](const Tvl_RecordItem& item) {
    const std::string column = item.genName().str();
    if (varyingLength(item.sqlCode)) {
      // Two filler bytes and the two-byte binary length make up the 4-byte prefix, so the data
      // starts at the same offset as in the first view. The level-49 pair is the form SQL expects
      // for a varying-length host variable.
      data(46, 11, prefix, "PIC X(2).");
      code(47, 11, "10  " + column + ".");
      data(48, 13, "49  QYWSQL-VAR-LENGTH" + std::string(5, ' '), binary);
      data(49, 13, "49  QYWSQL-VAR-DATA ", itemClause(item).str() + ".");
    } else {
      data(50, 11, prefix, "PIC X(4).");
      data(51, 11, "10  " + column, itemClause(item).str() + ".");
    }
  });
  code(55, 7, "01  QYWSQL-" + name + "-I REDEFINES QYWRCD-" + name + "-GP.");
  // Numbers the fillers so that their names stay unique in the view: the first column takes
  // FILLER-0 and FILLER-1, the second FILLER-2 and FILLER-3.
  unsigned long k = 0;
  forEachItem(r, [&](const Tvl_RecordItem& item) {
    // The binary indicator takes the first two bytes of the prefix and the next filler the other
    // two; the last filler covers the data.
    data(56, 11, "10  " + item.genName().str() + std::string(6, ' '), binary);
    data(57, 11, "10  FILLER-" + std::to_string(k) + "   ", "PIC X(2).");
    data(58, 11, "10  FILLER-" + std::to_string(k + 1) + "   ", itemClause(item, true).str() + ".");
    k += 2;
  });
}

// `received`: the record is a call parameter of the program, declared nowhere
// else, so the records that redefine it are declared here with it.
void genLinkageRecordLayout(const Tvl_Record& r, bool received) {
  const std::string name = r.genName().str();
  r.genProlog();
  aliasComment(r);
  code(10, 7, "01  QYWRCD-" + name + "-GP.");
  code(11, 11, "02 " + name + ".");
  if (r.recordType != kSqlRow) {
    r.genRecordItems(0, 0);
    // The second view of the record is written only for records flagged usedInSetEmpty, and after
    // the items, since it redefines the area they fill.
    if (r.usedInSetEmpty) {
      code(12, 11, "02  QYW-INIT-" + name + " REDEFINES " + name + ".");
      r.genEmptyRecordItems(0);
    }
    if (received) genRedefiningRecords(r);
    return;
  }
  // An SQL row of size zero would give group items with nothing under them, so it raises a severe
  // condition before the views are written.
  if (r.recordMaxSize == 0) {
    Cnd_Severe c(modYRBAPRCD, 20, 62);
    c.addInsert("YRBAPRCD");
    c.addInsert("Record has no items");
    c.trap();
  }
  sqlRowViews(r, name);
}

// The record a parameter or local-storage entry names; null when it names none.
Tvl_Record* recordOf(const Tvl_NameRef& entry) {
  // The symbol type is tested before the cast, which does no check of its own; a null symbol is
  // caught earlier in the same condition.
  if (entry.kind != kRecordParm || !entry.symbol || entry.symbol->symbolType() != sym_Record) return nullptr;
  return static_cast<Tvl_Record*>(entry.symbol);
}

void recordParameters(const sequence& entries, bool received) {
  for (auto* n = seqFirst<Tvl_NameRef*>(entries); n; n = n->nextNode())
    if (const Tvl_Record* r = n->element ? recordOf(*n->element) : nullptr) genLinkageRecordLayout(*r, received);
}

void genLocalStorageGroups() {
  for (auto* p = seqFirst<Tvl_Process*>(modelState().processes); p; p = p->nextNode()) {
    // A process without fix-ups or without local records gets no group, so no empty 01 level is
    // written.
    const FuncFixUpProcessor* f = p->element->fixUps;
    if (!f || f->localRefs.isEmpty()) continue;
    // Instances of one function share one list: the group is written once.
    const Tvl_NameRef* head = seqFirst<Tvl_NameRef*>(f->localRefs)->element;
    const Tvl_Record* first = head ? recordOf(*head) : nullptr;
    // The flag on the first record stands for the whole list. The loop below sets it on each
    // record it writes, so the next process that shares the list stops here.
    if (first && first->writtenInLocalStorage) continue;
    const std::string group = f->localStorageAreaName.str();
    code(30, 7, "01  " + group + "-GP.");
    code(31, 11, "02 " + group + ".");
    for (auto* n = seqFirst<Tvl_NameRef*>(f->localRefs); n; n = n->nextNode()) {
      Tvl_Record* r = n->element ? recordOf(*n->element) : nullptr;
      if (!r) continue;
      const std::string name = r->genName().str();
      r->writtenInLocalStorage = 1;
      r->genProlog();
      aliasComment(*r);
      code(32, 11, "05  " + name + "-GP.");
      code(33, 15, "06  " + name + ".");
      r->genRecordItems(0, kLocalStorageLevels);
      if (r->usedInSetEmpty) {
        code(34, 15, "06  QYW-INIT-" + name + " REDEFINES " + name + ".");
        r->genEmptyRecordItems(kLocalStorageLevels);
      }
    }
  }
}

void genTemporaryItemOverlays() {
  const Tvl_Record* r = Tvl_Record::find("QYWTEMPORARY-ITEMS");
  if (!r) return;
  // The longest item has to be known before the base area is written, hence two passes. With items
  // of 4 and 10 bytes the base is PIC X(10), and the 4-byte item is padded with a filler of PIC
  // X(6).
  uint32_t longest = 0;
  forEachItem(*r, [&](const Tvl_RecordItem& item) {
    const auto b = static_cast<uint32_t>(item.bytes());
    if (b > longest) longest = b;
  });
  data(60, 7, "01  QYWTEMPORARY-ITEM ", "PIC X(" + std::to_string(longest) + ").");
  forEachItem(*r, [&](const Tvl_RecordItem& item) {
    const std::string name = item.genName().str();
    const auto b = static_cast<uint32_t>(item.bytes());
    code(61, 7, "01  " + name + "-GP REDEFINES QYWTEMPORARY-ITEM.");
    data(62, 9, "02  " + name + " ", itemClause(item).str() + ".");
    // An item as long as the base gets no filler, since PIC X(0) is not a valid picture.
    if (b < longest) data(63, 9, "02  FILLER ", "PIC X(" + std::to_string(longest - b) + ").");
  });
}

}  // namespace

AString itemClause(const Tvl_ItemInstance& item, bool emptyImage) {
  // The blank is added even when the usage text is empty. Stripping it matters because callers put
  // the closing period straight after the returned text.
  AString clause((emptyImage ? item.genPicEmpty(1) : item.genPicClause(1)).str() + " " + item.genUsageClause().str());
  clause.stripTrailingWhite();
  return clause;
}

void Task_GenAppl::yrbaprcd() {
  // Only these records also bring the records that redefine them; function parameters are passed
  // with false.
  if (appl->appType == kCalled || appl->appType == kCalledBatch) recordParameters(appl->callParms, true);
  for (auto* p = seqFirst<Tvl_Process*>(modelState().processes); p; p = p->nextNode())
    if (p->element->fixUps) recordParameters(p->element->fixUps->parmRefs, false);
  genLocalStorageGroups();
  genTemporaryItemOverlays();
}
