// The job file allocation list: every file, database and called module the
// batch program uses, in the order the execution job allocates them.
#include "appl.h"
#include "bytes.h"
#include "condition.h"
#include "module.h"
#include "records.h"
#include "taskset.h"
#include "templatemgr.h"

// Builds the list of what the batch program's job allocates, and fills a separate table of
// generated parts. Each DDFile links itself into one static list as it is constructed, so collect
// only has to create entries in the right order: databases, described files, the QYWDEST entry,
// then called programs. Readers such as dump walk the list from its head, and clearList deletes
// the entries. Collecting appends to whatever the list already holds, so clearList must run first
// when a fresh list is wanted.
ModuleSlot modYRBSPDDF("YRBSPDDF", "G0");
sequence DDFile::list;

DDFile::DDFile(const AString& ddName, const AString& systemName, const AString& sysNumber, uint8_t fileType,
               uint8_t savedfileType, ABoolean isHQU, ABoolean isCalledApp, ABoolean isZorbmpPlud)
    : ddName(ddName),
      systemName(systemName),
      sysNumber(sysNumber),
      fileType(fileType),
      savedfileType(savedfileType),
      isHQU(isHQU),
      isCalledApp(isCalledApp),
      isZorbmpPlud(isZorbmpPlud) {
  // The node is a member of the entry, so linking it here is what keeps a bare `new DDFile(...)`
  // reachable. clearList deletes every entry, so entries must come from `new`.
  list.addAsLast(&node_);
}

void DDFile::clearList() {
  for (auto* n = seqFirst<DDFile*>(list); n;) {
    DDFile* entry = n->element;
    n = n->nextNode();  // the node goes with its entry
    delete entry;
  }
  // The old head would still refer to nodes that were deleted with their entries.
  list = sequence();
}

// Compares against entries of every kind, not only databases.
ABoolean DDFile::exists(const AString& name) {
  for (auto* n = seqFirst<DDFile*>(list); n; n = n->nextNode())
    if (n->element->ddName == name) return 1;
  return 0;
}

namespace {

// What the file analysis recorded, by its usage flags.
bool keyedFileIsRead(Tvl_File& f) { return f.usage[11]; }         // every process reads
bool sequentialFileIsWritten(Tvl_File& f) { return f.usage[10]; }  // every process adds
bool pludFileIsWritten(Tvl_File& f) { return f.usage[9]; }         // some process adds
bool hasVariableRecords(Tvl_File& f) { return f.usage[7]; }
// The logical unit of the file's description is its system number.
const AString& systemNumber(const Tvl_File& f) { return f.text1; }
// The name the program knows the file by.
const AString& programName(const Tvl_File& f) { return f.genName().empty() ? f.tvlName() : f.genName(); }

}  // namespace

ABoolean DDFile::collect(const Tvl_Appl* appl) {
  const Enum_System target = taskSet.targSys();
  if (!(target == sys_KROBATCH || target == sys_BAW || target == sys_ZORBMP || target == sys_YULBATCH ||
        target == sys_JWJIX || target == sys_JWBATCH))
    assertFailed(modYRBSPDDF, __LINE__,
                 "(taskSet.targSys()==system_KROBATCH) || (taskSet.targSys()==system_BAW) || "
                 "(taskSet.targSys()==system_ZORBMP) || (taskSet.targSys()==system_YULBATCH) || "
                 "(taskSet.targSys()==system_JW) || (taskSet.targSys()==system_JWBATCH)");
  const AString none;
  // An empty PSB name, or one that is not found, adds no databases and the rest is still
  // collected.
  if (const Tvl_Psb* psb = appl->psbName.empty() ? nullptr : Tvl_Psb::find(appl->psbName)) {
    for (auto* n = seqFirst<Tvl_Pcb*>(psb->pcbs); n; n = n->nextNode()) {
      const Tvl_Pcb& pcb = *n->element;
      // For this target the first PCB of type 3 adds one entry for the whole PSB, and PCBs of
      // other types add nothing. The entry also has isHQU and file type 11 set, so the DD writer
      // has to test isZorbmpPlud before those.
      if (target == sys_ZORBMP) {
        if (pcb.pcbType == 3) {
          new DDFile("ZORBMP-PLUD", none, none, 11, 0, 1, 0, 1);
          break;
        }
        continue;
      }
      // Several PCBs may share a database, but it is allocated once: CUSTDB, UQKWORK, CUSTDB
      // leaves a single CUSTDB entry.
      if (pcb.dbName.empty() || pcb.dbName == "UQKWORK" || pcb.dbName == "UQKMSG" || exists(pcb.dbName)) continue;
      new DDFile(pcb.dbName, none, none, 0, 0, 1, 0, 0);
    }
  }
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode()) {
    Tvl_File& f = *n->element;
    if (f.systemName.empty() || f.genName() == "QYWPRINT") continue;
    const uint8_t type = f.fileKind;
    if (type == 3 || type == 17) {
      auto* e = new DDFile(programName(f), f.systemName, none, type, 0, 0, 0, 0);
      (keyedFileIsRead(f) ? e->hasInput : e->hasOutput) = 1;
    } else if (type == 10 || type == 13) {
      // The DLBL writer uses the system number, and writes no lines for a sequential file whose
      // savedfileType is 14.
      auto* e = new DDFile(programName(f), f.systemName, systemNumber(f), type, f.nodeKind, 0, 0, 0);
      // The writers derive the record and block lengths from this: 80 gives 80 and 80 for fixed
      // records, 84 and 88 for variable ones.
      e->recordLength = static_cast<int32_t>(f.maxRecordSize);
      // A file that only some processes add to counts as input here, while the PLUD test below
      // makes it output.
      if (sequentialFileIsWritten(f)) {
        e->hasOutput = 1;
        e->hasVariableRecs = hasVariableRecords(f);
      } else {
        e->hasInput = 1;
      }
    } else if (type == 11 && target != sys_BAW) {
      // The allocation writer used for sys_BAW has no rule for type 11.
      auto* e = new DDFile(programName(f), f.systemName, none, 11, 0, 0, 0, 0);
      (pludFileIsWritten(f) ? e->hasOutput : e->hasInput) = 1;
    }
  }
  if (appl->usesQYWDEST || appl->usesQYWDESTP) {
    auto* dest = new DDFile("QYWDEST", none, none, 0, 0, 0, 0, 0);
    dest->isQYWDEST = 1;
  }
  for (auto* n = seqFirst<AString>(appl->calledApplNames); n; n = n->nextNode())
    new DDFile(n->element, none, none, 0, 0, 0, 1, 0);
  // The writers recognise this entry by its name and give it a template of its own.
  if (appl->usesQYWAPP) new DDFile("QYWAPP", none, none, 0, 0, 0, 1, 0);
  if (Module::tracing(1)) dump();
  return 1;
}

void DDFile::dump() {
  Module& m = modYRBSPDDF;
  m.traceLine("==========  DDFile::dump()  ==========");
  OutputFile& out = Module::Stream();
  auto flag = [](ABoolean b) { return b ? "isTrue" : "isFalse"; };
  for (auto* n = seqFirst<DDFile*>(list); n; n = n->nextNode()) {
    const DDFile& e = *n->element;
    out << "--> ddName          (" << e.ddName << ")" << yendl;
    out << "--> systemName      (" << e.systemName << ")" << yendl;
    out << "--> sysNumber       (" << e.sysNumber << ")" << yendl;
    // Without the cast the stream could print the uint8_t as a character.
    out << "--> fileType        (" << static_cast<int>(e.fileType) << ")" << yendl;
    out << "--> savedfileType   (" << static_cast<int>(e.savedfileType) << ")" << yendl;
    out << "--> isHQU           (" << flag(e.isHQU) << ")" << yendl;
    out << "--> isCalledApp     (" << flag(e.isCalledApp) << ")" << yendl;
    out << "--> isZorbmpPlud    (" << flag(e.isZorbmpPlud) << ")" << yendl;
    out << "--> hasInput        (" << flag(e.hasInput) << ")" << yendl;
    out << "--> hasOutput       (" << flag(e.hasOutput) << ")" << yendl;
    out << "--> hasVariableRecs (" << flag(e.hasVariableRecs) << ")" << yendl;
    out << "--> isQYWDEST       (" << flag(e.isQYWDEST) << ")" << yendl;
    out << "  -----------------------------------------------  " << yendl;
  }
  out << "==============================================" << yendl;
}

// ---- generated parts ----------------------------------------------------------------

ModuleSlot modYRBSPLRN("YRBSPLRN", "H1");
unsigned char* GeneratedParts::table = nullptr;

// Takes the first free slot; with no table, or no slot left, the part is not recorded.
void GeneratedParts::add(const AString& fileName, int32_t kind, int32_t flag) {
  if (!table) return;
  for (size_t i = 0; i < kEntries; ++i) {
    unsigned char* entry = table + i * kEntrySize;
    // A zero first byte marks a free slot.
    if (entry[0] != 0) continue;
    AString name = fileName.plainSubString(1, kNameLength, ' ');
    // charAt counts from 1, the table from 0.
    for (size_t k = 0; k < kNameLength; ++k) entry[k] = static_cast<unsigned char>(name.charAt(k + 1));
    entry[kNameLength] = 0;
    bytes::wr32(entry + kKindOffset, static_cast<uint32_t>(kind));
    bytes::wr32(entry + kFlagOffset, static_cast<uint32_t>(flag));
    return;
  }
}
