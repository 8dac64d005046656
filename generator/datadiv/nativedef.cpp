// Record groups of the records that a program reads and writes in native files
// (COBOL statements, the monitor's file and queue commands, the runtime
// services), and the one buffer of the temporary-storage queues.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "module.h"
#include "recordwriters.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBRCNDF;

namespace {

using std::string;

constexpr uint8_t kUnknownKind = 0, kSequentialRs = 13, kAuxTempStorage = 15, kMainTempStorage = 16,
                  kKeyedRs = 17;
constexpr uint8_t kIndexed = 0, kRelative = 1, kSerial = 2;
constexpr uint8_t kRecordParm = 1;  // the kind of a record among the call parameters
// What the length field counts besides the record: itself, the name field
// and, for sequential files through the runtime services, the extra field.
constexpr uint32_t kGroupHeader = 22, kGroupHeaderRs = 26;

bool takesPart(const Tvl_File& f) {
  return f.isTypeTOVAIO() || f.isTypeTOVAQueue() || f.isTypeCOBOLIO() || f.fileKind == kKeyedRs ||
         f.fileKind == kSequentialRs || f.fileKind == kUnknownKind;
}

bool fileRecordType(uint8_t type) { return type == kIndexed || type == kRelative || type == kSerial; }

// A called program receives its record parameters at its caller's storage: the
// LINKAGE SECTION declares their groups, and the I/O routines, which name a
// record as part of its group, work on the caller's record there. A group here
// as well would declare the same level-01 name twice.
bool receivedFromCaller(const Tvl_Appl* appl, const Tvl_Record& r) {
  if (!appl || !appl->isAnyCalled()) return false;
  for (auto* n = seqFirst<Tvl_NameRef*>(appl->callParms); n; n = n->nextNode())
    if (n->element && n->element->kind == kRecordParm && n->element->symbol == &r) return true;
  return false;
}

void genNativeRecordGroup(const Tvl_Record& r, const Tvl_File& f) {
  Module& m = modYRBRCNDF;
  const string name = r.genName().str();
  const string usage = taskSet.strComp.str();
  const bool rs = f.fileKind == kSequentialRs;
  gen.CommentSeparator(m, 10);
  gen.Comment(m, 11, 376) << r.tvlName();
  gen.endLine();
  gen.CommentSeparator(m, 12);
  cobol::line(m, 20, 7, AString("01  QYWRCD-" + name + "-GP."));
  cobol::dataLine(m, 21, 11, AString("02  QYWRCD-ID" + string(15, ' ')), "PIC X(8)");
  cobol::dataLine(m, 22, 39, AString(), "VALUE \"UQKASGNR\".");
  cobol::dataLine(m, 23, 11, AString("02  QYWRCD-" + name + "-LL   "), AString("PIC S9(8) " + usage));
  cobol::line(m, 24, 39,
              AString("VALUE " + std::to_string(r.recordMaxSize + (rs ? kGroupHeaderRs : kGroupHeader)) + "."));
  cobol::dataLine(m, 25, 11, AString("02  FILLER" + string(18, ' ')), "PIC X(18)");
  cobol::dataLine(m, 26, 39, AString(), AString("VALUE \"" + r.tvlName().str() + "\"."));
  if (rs) cobol::dataLine(m, 27, 11, AString("02  FILLER" + string(18, ' ')), AString("PIC 9(9) " + usage + "."));
  r.genProlog();
  r.genAliasComment();
  cobol::line(m, 30, 11, AString("02  " + name + "."));
  r.genRecordItems(0, 0);
  if (r.usedInSetEmpty) {
    cobol::line(m, 31, 11, AString("02  QYW-INIT-" + name + " REDEFINES " + name + "."));
    r.genEmptyRecordItems(0);
  }
  genRedefiningRecords(r);
  // A record whose number of occurrences is one of its items ends here.
  if (r.numOccursItem) return;
  const long rest = static_cast<long>(f.maxRecordSize) - static_cast<long>(r.recordMaxSize);
  if (rs && r.isProcessObject && rest > 0)
    cobol::dataLine(m, 32, 11, "02  FILLER   ", AString("PIC X(" + std::to_string(rest) + ")."));
  cobol::dataLine(m, 33, 11, AString("02  FILLER" + string(18, ' ')), "PIC X(4) VALUE \"*END\".");
}

void tempStorageBuffer(uint32_t size) {
  Module& m = modYRBRCNDF;
  cobol::line(m, 40, 7, "01  QYWTSQ-BUFFER.");
  cobol::dataLine(m, 41, 11, AString("02  QYWTSQ-QYWDELBYTE" + string(11, ' ')), "PIC X(1).");
  cobol::dataLine(m, 42, 13, "88  QYWTSQ-QYWDELBYTE-ACTIVE  ", "VALUE X\"00\".");
  cobol::dataLine(m, 43, 13, "88  QYWTSQ-QYWDELBYTE-DELETED ", "VALUE X\"01\".");
  cobol::line(m, 44, 11, "02  QYWTSQ-RECORD.");
  cobol::dataLine(m, 45, 13, AString("03  FILLER" + string(16, ' ')), AString("PIC X(" + std::to_string(size) + ")"));
  cobol::dataLine(m, 46, 39, AString(), "VALUE SPACE.");
}

}  // namespace

void Task_GenAppl::genNative_Definition() {
  uint32_t buffer = 0;
  for (auto* fn = seqFirst<Tvl_File*>(modelState().files); fn; fn = fn->nextNode()) {
    const Tvl_File& f = *fn->element;
    if (!takesPart(f)) continue;
    const bool tempStorage = f.fileKind == kAuxTempStorage || f.fileKind == kMainTempStorage;
    for (auto* rn = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); rn; rn = rn->nextNode()) {
      const Tvl_Record& r = *rn->element;
      if (r.fileName != f.tvlName() || !fileRecordType(r.recordType)) continue;
      if (tempStorage && r.isProcessObject && r.recordMaxSize > buffer) buffer = r.recordMaxSize;
      if (receivedFromCaller(appl, r)) continue;
      if (r.isProcessObject || (appl && appl->isRecordInAddlRecords(r.tvlName()))) genNativeRecordGroup(r, f);
    }
  }
  if (buffer > 0) tempStorageBuffer(buffer);
}
