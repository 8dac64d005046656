// Arbitrary (target, file kind, organisation, record type, option, flags)
// tuples through the monitor file and monitor queue routines. Each routine
// must pair its IF with END-IF and its EXEC with END-EXEC before every full
// stop and at its end, send every GO TO to its end label, QYWTERMINATE or a
// paragraph of its own, and keep every line within column 72.
//
// Input: byte 0 the target, 1 the file kind, 2 the organisation, 3 the record
// type, 4 the option, 5 and 6 flags (bit 0 of byte 5 chooses the queue
// routines), 7 to 9 the lengths of the file, record and process names.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "analysis.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "fileio.h"
#include "flatparts.h"
#include "links.h"
#include "parts.h"
#include "records.h"
#include "sink.h"
#include "taskset.h"
#include "tova.h"

#include "leakcheck.h"

namespace {
YrbControlData control;
Tvl_File* file = nullptr;
Tvl_Record* record = nullptr;
Tvl_Process* process = nullptr;
Tvl_RecordItem *keyItem = nullptr, *countItem = nullptr, *rowItem = nullptr;
YrbFileLinkNode linkNode{"CNV1", "F", 4, 0, nullptr};
const FileLink* remoteLink = nullptr;

void check(bool ok) {
  if (!ok) std::abort();
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  // The model lives for the whole run.
  testkit::leakCheckOff();
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 3;
  control.cobolType = 2;
  taskSet.control = &control;
  Condition::setup(0);
  taskSet.commentLvl = 0;
  setTargetWords();
  RecordSpec spec;
  for (const char* name : {"REC-K", "REC-N", "REC-ROW", "REC-DATA"}) {
    FieldSpec f;
    f.name = name;
    f.def = definition(1, 6);
    spec.fields.push_back(f);
  }
  auto* member = new YrbRecordMemberDefinition{{buildRecord(spec), "REC", "2026-12-17", "03:00"}, 1, "H1"};
  record = new Tvl_Record(member);
  analyzeRecordLayout(record, nullptr);
  keyItem = record->findItem(AString("REC-K"));
  countItem = record->findItem(AString("REC-N"));
  rowItem = record->findItem(AString("REC-ROW"));
  file = new Tvl_File(AString("F"));
  auto* key = new FileKey;
  key->keyItem = keyItem;
  key->record = record;
  seqAppend<FileKey*>(file->keys, key);
  record->file = file;
  record->key = key;
  record->isProcessObject = 1;
  seqAppend<Tvl_Record*>(file->records, record);
  process = new Tvl_Process(AString("P"));
  process->objectRecord = record;
  remoteLink = new FileLink(&linkNode);
  testkit::leakCheckOn();
}

std::string name(char c, size_t length) { return std::string(length, c); }

// The program text of a line: columns 8 to 72, trailing blanks dropped.
std::string textOf(const std::string& l) {
  std::string t = l.size() > 7 ? l.substr(7) : std::string();
  while (!t.empty() && t.back() == ' ') t.pop_back();
  size_t b = t.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : t.substr(b);
}

void checkRoutine(const std::vector<std::string>& lines, const std::string& endLabel) {
  std::set<std::string> paragraphs;
  for (const std::string& l : lines) {
    std::string trimmed = l;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    check(trimmed.size() <= 72);
    // A paragraph name stands in area A and ends with a full stop.
    if (l.size() > 8 && l[7] != ' ' && l[6] == ' ' && trimmed.back() == '.') paragraphs.insert(textOf(l).substr(0, textOf(l).size() - 1));
  }
  int ifs = 0;
  bool exec = false;
  for (const std::string& l : lines) {
    if (l.size() > 6 && l[6] == '*') continue;  // a comment
    const std::string t = textOf(l);
    if (t.rfind("IF ", 0) == 0) {
      check(!exec);
      ++ifs;
    } else if (t.rfind("END-IF", 0) == 0) {
      check(ifs > 0);
      --ifs;
    } else if (t.rfind("EXEC ", 0) == 0) {
      check(!exec);
      exec = true;
    } else if (t.rfind("END-EXEC", 0) == 0) {
      check(exec);
      exec = false;
    }
    if (!t.empty() && t.back() == '.') check(ifs == 0 && !exec);
    const size_t go = t.find("GO TO ");
    if (go != std::string::npos) {
      const std::string target = t.substr(go + 6);
      check(target == endLabel || target == "QYWTERMINATE" || paragraphs.count(target) == 1);
    }
  }
  check(ifs == 0 && !exec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  if (size < 10) return 0;
  control.targSys = data[0] % 20;
  setTargetWords();
  file->fileKind = data[1];
  file->organisation = data[2];
  record->recordType = data[3];
  process->procOption = data[4];
  const uint8_t a = data[5], b = data[6];
  const bool queueRoutine = a & 1;
  record->usedInSetScan = (a >> 1) & 1;
  record->usedWithQYWLOC = (a >> 2) & 1;
  record->needsQYWCONV = (a >> 3) & 1;
  record->needsCreatxQYWCONV = (a >> 4) & 1;
  record->needsFileQYWCONV = (a >> 5) & 1;
  record->usedForUpdate = (a >> 6) & 1;
  record->fileLink = (a >> 7) & 1 ? remoteLink : nullptr;
  file->usage[3] = b & 1;
  file->usage[4] = (b >> 1) & 1;
  record->varLengthSymbol = (b >> 2) & 1 ? countItem : nullptr;
  record->numOccursItem = (b >> 3) & 1 ? countItem : nullptr;
  record->occurringItem = (b >> 4) & 1 ? rowItem : nullptr;
  record->keyItem = (b >> 5) & 1 ? keyItem : nullptr;
  record->relativeKeySymbol = (b >> 6) & 1 ? keyItem : nullptr;
  // Names as long as the model allows: files 8, records and processes 18.
  const std::string F = name('F', 1 + data[7] % 8), R = name('R', 1 + data[8] % 18), P = name('P', 1 + data[9] % 18);
  testkit::leakCheckOff();  // the names belong to the model, which lives for the whole run
  file->setGenName(AString(F));
  record->setGenName(AString(R));
  process->setGenName(AString(P));
  for (Tvl_RecordItem* item : {keyItem, countItem, rowItem})
    item->setQualName(item->genName() + " OF " + AString(R));
  testkit::leakCheckOn();
  std::vector<std::string> lines;
  {
    testkit::GenSink sink;
    if (queueRoutine) genTovaQueueOption(*record, *process);
    else genTovaFileOption(*record, *process);
    lines = sink.lines();
  }
  checkRoutine(lines, "QYWIOPR-" + P + "-END");
  return 0;
}
