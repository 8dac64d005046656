// File analysis: which records a file holds, its organisation, keys, usage,
// PCB, and the kinds of files the application uses.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis.h"
#include "appl.h"
#include "condition.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

ModuleSlot modYRBANFIL("YRBANFIL", "C1");

namespace {
constexpr uint8_t kIndexed = 0, kRelative = 1, kSerial = 2;
constexpr uint8_t kOptAdd = 1, kOptDelete = 4, kOptInquiry = 7, kOptReplace = 8, kOptScan = 9, kOptScanBack = 10,
                  kOptSetInq = 11, kOptUpdate = 14;
constexpr uint8_t kKindTolk = 3, kKindMsgQ1 = 8, kKindMsgQ2 = 9, kKindSeq = 10, kKindPlud = 11, kKindQl5 = 12,
                  kKindSeqRs = 13, kKindSpool = 14;

bool agrees(const FileKey* key, const Tvl_Symbol* item) {
  const auto* ri = dynamic_cast<const Tvl_RecordItem*>(item);
  const uint32_t offset = ri ? ri->offset : 0;
  const uint32_t length = item ? static_cast<uint32_t>(item->bytes()) : 0;
  return key->offset() == offset && key->length() == length;
}

constexpr int kKeyNamesNoItem = 90, kKeysDiffer = 92, kOptionNotForRecord = 99, kRelativeKeyNamesNoItem = 104;

// Why an I/O option cannot work on a record of the file, "" when it can. A
// serial file has no key, whatever its kind: nothing reads it by one, reads it
// backwards or removes a record from it, and a record read is written over
// only by the COBOL statements of target 4, in place; every other routine
// first tests that the record was read for update, a test by its key. A
// relative file that COBOL statements read is read backwards by no key.
std::string optionRefusal(const Tvl_File& file, uint8_t option, uint8_t recordType) {
  if (recordType == kSerial) {
    switch (option) {
      case kOptInquiry:
      case kOptUpdate: return "a serial file has no key to read a record by";
      case kOptScanBack: return "a serial file has no key to read backwards by";
      case kOptDelete: return "no record is removed from a serial file";
      case kOptReplace:
        if (!file.isTypeCOBOLIO() || taskSet.targSys() != sys_KROBATCH)
          return "its routine checks a read for update by the record's key, and a serial file has none";
        return "";
      default: return "";
    }
  }
  if (recordType == kRelative && option == kOptScanBack && file.isTypeCOBOLIO())
    return "a relative file has no key to read backwards by";
  return "";
}

// Refuses a process whose option cannot work on its record (above).
void checkOption(const Tvl_File& file, const Tvl_Record& record, const Tvl_Process& p) {
  const std::string why = optionRefusal(file, p.procOption, record.recordType);
  if (why.empty()) return;
  Cnd_Severe c(modYRBANFIL, 9, kOptionNotForRecord);
  c.addInsert(p.tvlName());
  c.addInsert(AString(enumToString(static_cast<Enum_ProcOption>(p.procOption))));
  c.addInsert(record.tvlName());
  c.addInsert(file.tvlName());
  c.addInsert(AString(why));
  c.trap();
}

// A record of an indexed file is read and written by its key: a KEY that
// names no item of the record leaves the file without one.
void checkKeyItem(const Tvl_File& file, const Tvl_Record& record) {
  if (record.keyItem) return;
  Cnd_Severe c(modYRBANFIL, 5, kKeyNamesNoItem);
  c.addInsert(record.tvlName());
  c.addInsert(file.tvlName());
  c.addInsert(record.keyItemName);
  c.trap();
}

// A record of a relative file is read and written at the number its KEY item
// holds, an item of the record or one the application declares elsewhere.
void checkRelativeKey(const Tvl_File& file, const Tvl_Record& record) {
  if (record.relativeKeySymbol) return;
  Cnd_Severe c(modYRBANFIL, 8, kRelativeKeyNamesNoItem);
  c.addInsert(record.tvlName());
  c.addInsert(file.tvlName());
  c.addInsert(record.keyItemName);
  c.trap();
}

// A key of the file for the record: the first one becomes the key, a later
// one must agree with it, for the file has one key of each kind.
void contributeKey(std::unique_ptr<FileKey>& key, const Tvl_File& file, Tvl_Record* record, const char* kind) {
  checkKeyItem(file, *record);
  if (!key) {
    key = std::make_unique<FileKey>();
    key->keyItem = dynamic_cast<Tvl_RecordItem*>(record->keyItem);
    key->record = record;
    key->number = 0;
  } else if (!agrees(key.get(), record->keyItem)) {
    Cnd_Severe c(modYRBANFIL, 6, kKeysDiffer);
    c.addInsert(key->record->tvlName());
    c.addInsert(key->record->keyItemName);
    c.addInsert(record->tvlName());
    c.addInsert(record->keyItemName);
    c.addInsert(file.tvlName());
    c.addInsert(kind);
    c.trap();
  }
}

void raiseNumberField(Tvl_File* file, const FileKey* key) {
  const uint32_t end = key->offset() + key->length();
  if (file->keyExtent < end) file->keyExtent = end;
}
// The records of each file name and the processes of each object record, each
// in its list's order: gathered in one walk of each list for all the files of
// a run. The file analysis changes neither a record's file name nor a
// process's object record.
class FileUsers {
 public:
  FileUsers() {
    for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
      recordsOfFile_[n->element->fileName.str()].push_back(n->element);
    for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
      if (n->element->objectRecord) processesOfRecord_[n->element->objectRecord].push_back(n->element);
  }
  const std::vector<Tvl_Record*>& records(const AString& fileName) const { return at(recordsOfFile_, fileName.str()); }
  const std::vector<Tvl_Process*>& processes(const Tvl_Record* record) const { return at(processesOfRecord_, record); }

 private:
  template <class Map, class Key>
  static const typename Map::mapped_type& at(const Map& map, const Key& key) {
    static const typename Map::mapped_type none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
  }
  std::unordered_map<std::string, std::vector<Tvl_Record*>> recordsOfFile_;
  std::unordered_map<const Tvl_Record*, std::vector<Tvl_Process*>> processesOfRecord_;
};

void analyzeFile(Tvl_File* file, Tvl_Appl* appl, const FileUsers& users);

// A dynamically allocated relative file keeps its relative key as the COBOL
// option says: under option 1 in an external item that the runtime shares,
// under option 2 in the file's own key field. Without either option the
// file's SELECT and its I/O routines would name different keys, so the
// control data must choose.
void checkDynamicRelativeKey(const Tvl_File& file) {
  constexpr int kNeedsCobolOption = 89;
  const uint8_t option = taskSet.cobolType();
  if (file.fileKind != kKindQl5 || file.organisation != kRelative || !file.useFlag() || file.tvlName() == "QYWPRINT")
    return;
  if (option == cobol_QBX || option == cobol_MF) return;
  Cnd_Severe c(modYRBANFIL, 3, kNeedsCobolOption);
  c.addInsert(file.tvlName());
  c.trap();
}

// The midrange target reads and writes sequential files and files of kind 3
// only. The other kinds need the monitor's queues, the PSB's PCBs, or the
// extended control block and the file information block that the run-time
// services' routines of kinds 12, 13 and 17 address, none of which a program
// of that target declares. (A spool file has become a sequential one by now.)
void checkMidrangeFileKind(const Tvl_File& file) {
  constexpr int kKindNotOnMidrange = 97;
  const uint8_t kind = file.fileKind;
  if (taskSet.targSys() != sys_KS700 || !file.useFlag() || file.tvlName() == "QYWPRINT") return;
  if (kind == 0 || kind == kKindTolk || kind == kKindSeq) return;
  Cnd_Severe c(modYRBANFIL, 4, kKindNotOnMidrange);
  c.addInsert(file.tvlName());
  c.addInsert(AString(static_cast<unsigned>(kind)));
  c.trap();
}

// A message queue belongs to the hierarchical database's message manager:
// its routines call the manager through the PCBs and function codes that
// only the programs of targets 1 and 2 declare.
void checkMessageQueueTarget(const Tvl_File& file) {
  constexpr int kQueueOffHierarchical = 110;
  const Enum_System target = taskSet.targSys();
  if ((file.fileKind != kKindMsgQ1 && file.fileKind != kKindMsgQ2) || !file.useFlag() ||
      file.tvlName() == "QYWPRINT" || target == sys_ZORBMP || target == sys_ZORVS)
    return;
  Cnd_Severe c(modYRBANFIL, 10, kQueueOffHierarchical);
  c.addInsert(file.tvlName());
  c.addInsert(AString(static_cast<unsigned>(file.fileKind)));
  c.addInsert(AString(static_cast<unsigned>(target)));
  c.trap();
}

// A sequential file (kind 10, and kind 13 for relative records) keeps its
// records in the order they were written: it is declared with a sequential
// organisation and has no relative key field, so a read by key or a relative
// record number cannot be written for it.
void checkKeyedRecordInSequentialFile(const Tvl_File& file) {
  constexpr int kKeyedInSequential = 111;
  const uint8_t kind = file.fileKind;
  if (!file.useFlag() || file.tvlName() == "QYWPRINT") return;
  const bool indexed = file.organisation == kIndexed && kind == kKindSeq;
  const bool relative = file.organisation == kRelative && (kind == kKindSeq || kind == kKindSeqRs);
  if (!indexed && !relative) return;
  const auto* first = seqFirst<Tvl_Record*>(file.records);
  Cnd_Severe c(modYRBANFIL, 11, kKeyedInSequential);
  c.addInsert(first ? first->element->tvlName() : AString());
  c.addInsert(indexed ? "an indexed record" : "a relative record");
  c.addInsert(file.tvlName());
  c.addInsert(AString(static_cast<unsigned>(file.nodeKind)));
  c.addInsert(AString(static_cast<unsigned>(taskSet.targSys())));
  c.addInsert(indexed ? "an indexed record is kept in a file of kind 3, 12, 13, 14 or 17"
                      : "a relative record is kept in a file of kind 3, 12 or 17");
  c.trap();
}

// A temporary-storage queue (kinds 15 and 16) finds a record by its item
// number, which the routines take from the key of an indexed record: a key
// that holds no number cannot be compared with or counted as an item number.
void checkQueueItemKey(const Tvl_File& file) {
  constexpr int kQueueKeyNoNumber = 112;
  constexpr uint8_t kKindTempAux = 15, kKindTempMain = 16;
  if ((file.fileKind != kKindTempAux && file.fileKind != kKindTempMain) || !file.useFlag() ||
      file.organisation != kIndexed || file.tvlName() == "QYWPRINT")
    return;
  for (auto* n = seqFirst<Tvl_Record*>(file.records); n; n = n->nextNode()) {
    const Tvl_Record& r = *n->element;
    if (!r.keyItem) continue;
    const uint8_t type = r.keyItem->dataType();
    if (type == dt_BIN || type == dt_NUM || type == dt_NUMC || type == dt_PACK || type == dt_PACF) continue;
    Cnd_Severe c(modYRBANFIL, 12, kQueueKeyNoNumber);
    c.addInsert(r.tvlName());
    c.addInsert(file.tvlName());
    c.addInsert(r.keyItem->tvlName());
    c.addInsert(AString(enumToString(static_cast<Enum_DataType>(type))));
    c.addInsert(AString(static_cast<unsigned>(file.fileKind)));
    c.trap();
  }
}
}  // namespace

void analyzeFile(Tvl_File* file, Tvl_Appl* appl) { analyzeFile(file, appl, FileUsers()); }

void analyzeFiles(Tvl_Appl* appl) {
  const FileUsers users;
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode()) {
    analyzeFile(n->element, appl, users);
    checkMidrangeFileKind(*n->element);
    checkMessageQueueTarget(*n->element);
    checkKeyedRecordInSequentialFile(*n->element);
    checkQueueItemKey(*n->element);
    checkDynamicRelativeKey(*n->element);
  }
  // A record the processes read or write is declared with its file: one whose
  // file the control data does not describe would leave the program naming a
  // record, a buffer and a status it never declares.
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    const Tvl_Record* r = n->element;
    if (r->isProcessObject && r->recordType <= kSerial && !r->file) {
      Cnd_Severe c(modYRBANFIL, 2, 78);
      c.addInsert(r->tvlName());
      c.addInsert(r->fileName);
      c.trap();
    }
  }
}

namespace {
void analyzeFile(Tvl_File* file, Tvl_Appl* appl, const FileUsers& users) {
  const Enum_System target = taskSet.targSys();
  // Step 1: spool files.
  if (file->fileKind == kKindSpool && target == sys_YULBATCH) file->fileKind = kKindSeqRs;
  if (file->fileKind == kKindSpool && target == sys_KS700) {
    file->usage[1] = 1;
    file->fileKind = kKindSeq;
  }

  // Step 2: the records the processes use.
  std::unique_ptr<FileKey> primaryKey, alternateKey;
  const AString& name = file->tvlName();
  const std::vector<Tvl_Record*>& records = users.records(name);
  for (Tvl_Record* r : records) {
    if (!r->isProcessObject) continue;
    r->file = file;
    file->organisation = r->recordType;
    if (r->parameterMark) file->parameterMark = r->parameterMark;
    else file->usage[2] = 1;
    if (r->usedForInput) file->usage[3] = 1;
    if (r->usedForUpdate) file->usage[4] = 1;
    if (r->usedInSetScan) file->usage[5] = 1;
    if (r->usedWithQYWLOC) file->usage[6] = 1;
    if (r->varLengthSymbol || r->occurringItem) file->usage[7] = 1;
    file->usage[8] = 1;
    if (file->maxRecordSize < r->recordMaxSize) file->maxRecordSize = r->recordMaxSize;
    seqAppend<Tvl_Record*>(file->records, r);
    if (file->organisation == kRelative) checkRelativeKey(*file, *r);
    if (file->organisation != kIndexed) continue;
    if (!r->altSpecRecord) contributeKey(primaryKey, *file, r, "primary");
    else contributeKey(alternateKey, *file, r, "alternate");
  }
  FileKey* primary = primaryKey.get();
  FileKey* alternate = alternateKey.get();

  // Step 3: keys.
  if (file->organisation == kIndexed) {
    int32_t next = 0;
    if (primary) {
      primary->number = 0;
      seqAppend<FileKey*>(file->keys, primaryKey.release());
      next = 1;
      raiseNumberField(file, primary);
    }
    if (alternate) {
      if (primary && primary->offset() == alternate->offset() && primary->length() == alternate->length()) {
        alternateKey.reset();
        alternate = nullptr;
      } else {
        alternate->number = next;
        seqAppend<FileKey*>(file->keys, alternateKey.release());
        raiseNumberField(file, alternate);
      }
    }
    for (Tvl_Record* r : records) {
      if (primary && agrees(primary, r->keyItem)) r->key = primary;
      else if (alternate && agrees(alternate, r->keyItem)) r->key = alternate;
    }
  }

  // Step 4: how the processes use the file.
  file->usage[9] = 0;
  file->usage[10] = 1;
  file->usage[11] = 1;
  // What a process does to the file does not depend on the order of the
  // processes, so they are taken record by record. A record is of the file
  // only when it is of its name.
  bool anyReader = false;
  std::vector<Tvl_Process*> fileProcesses;
  for (const Tvl_Record* r : records) {
    if (r->file != file) continue;
    const std::vector<Tvl_Process*>& of = users.processes(r);
    for (const Tvl_Process* p : of) checkOption(*file, *r, *p);
    fileProcesses.insert(fileProcesses.end(), of.begin(), of.end());
  }
  for (Tvl_Process* p : fileProcesses) {
    const uint8_t option = p->procOption;
    if ((file->fileKind == kKindMsgQ1 || file->fileKind == kKindMsgQ2) && (option == kOptAdd || option == kOptScan)) {
      if (appl) appl->hasScanAddMsgQ = 1;
      if (option == kOptScan && appl) appl->scansIOPCB = 1;
    }
    if (option == kOptAdd) {
      file->usage[9] = 1;
      file->usage[11] = 0;
    } else {
      file->usage[10] = 0;
      if (option == kOptInquiry || option == kOptScan || option == kOptScanBack || option == kOptSetInq)
        anyReader = true;
      else
        file->usage[11] = 0;
    }
  }
  if (!file->usage[9]) file->usage[10] = 0;
  if (!anyReader) file->usage[11] = 0;

  // Step 5: the application's kinds of files.
  if (appl) {
    const uint8_t kind = file->fileKind;
    if (kind == kKindPlud) {
      appl->hasPLUDFile = 1;
      if (target == sys_KROBATCH) appl->requiresPSB = 1;
    } else if (name == "QYWPRINT") {
      if (kind == kKindMsgQ1 || kind == kKindMsgQ2) appl->qywprintIsMSGQ = 1;
    } else {
      const bool tovaTolk = kind == kKindTolk && (target == 3 || target == 5 || target == 8);
      if (tovaTolk || (kind >= kKindQl5 && kind <= 17)) appl->callsFoldService = 1;
      if (kind == kKindSpool) appl->hasSpoolFile = 1;
      else if (kind == kKindQl5) appl->hasQL5COBOLFile = 1;
    }
  }

  // Step 6: the PCB of a queue or PLUD file (none without a PSB).
  const uint8_t kind = file->fileKind;
  if ((kind == kKindMsgQ1 || kind == kKindMsgQ2 || kind == kKindPlud) && appl && appl->psb && file->pcbNumber > 0)
    file->pcb = appl->psb->pcbAt(static_cast<uint32_t>(file->pcbNumber));
}
}  // namespace
