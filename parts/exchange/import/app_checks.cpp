// The application check (QYWUTY45): its entry check (QYWUTY4F: type, keys, map
// group, first map, execution mode, main processes, table records, call
// parameters) and its target-system check (QYWUTY4J: target system, SEGTRAN
// and the generated-file entries). Both repair some values in place.
#include <algorithm>
#include <cstring>
#include <vector>

#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using namespace esf;

enum : uint16_t {
  kMsgMapGroupMissing = 1001, kMsgHelpOnBatch = 1002, kMsgHelpIsBypass = 1003, kMsgBypassOnBatch = 1004,
  kMsgForcedItem = 1009, kMsgExecModeForced = 1011, kMsgExecModeDefaulted = 1013, kMsgFirstMapType = 1014,
  kMsgFirstUiType = 1024, kMsgNotForWeb = 1025, kMsgMainNamedLikeApp = 1307, kMsgDuplicateParm = 1312,
  kMsgBadSubscript = 2028, kMsgPsbWithPcb = 2037,
  kMsgSegTranBlank = 1018, kMsgSystemRemoved = 1019, kMsgSysNameBlank = 1020, kMsgTypeUnsupported = 1022,
  kMsgTypeConflict = 1023, kMsgPcbWithoutQueue = 1076,
};

enum : uint8_t { kAppMain = 0, kAppMainBatch, kAppCalled, kAppCallBatch, kAppWebMain };
// executionMode uses the first two values as indexes into aszAppExecMode. It replaces
// kModeNotGiven before the lookup, so 2 never reaches that table.
enum : uint8_t { kModeNonSegmented = 0, kModeSegmented = 1, kModeNotGiven = 2 };
constexpr uint8_t kPfEquate = 0x01;
enum : uint8_t { kTabTable = 1 };
enum : uint8_t { kParmRecord = 1, kParmMap = 2, kParmItem = 3 };
constexpr uint8_t kNameKindTable = 8, kNameKindRecord = 4, kNameKindMap = 33;
// The bypass key list holds at most five keys and ends early at the first zero key.
constexpr size_t kKeys = 5;

// The two insert buffers of the entry check: 15 and 5 characters.
struct Inserts {
  char first[15];
  char second[5];
  // Neither buffer gets a closing NUL. message passes their full sizes, so a short text is filed
  // with trailing blanks and a longer one is cut at 15 or 5 characters.
  Inserts(const char* a = nullptr, size_t an = 0, const char* b = nullptr, size_t bn = 0) {
    std::memset(first, ' ', sizeof first);
    std::memset(second, ' ', sizeof second);
    if (a != nullptr) std::memcpy(first, a, std::min(an, sizeof first));
    if (b != nullptr) std::memcpy(second, b, std::min(bn, sizeof second));
  }
};

// Only the first character decides: a name that starts with a blank or a NUL counts as absent.
bool given(const char* name) { return name[0] != '\0' && name[0] != ' '; }
bool blankOrNul(char c) { return c == ' ' || c == '\0'; }

// Works on a borrowed context and application, one object per run. Repairs go straight into the
// application and continue even when the message list is full, because message then simply
// returns; the walks over linked lists do stop.
class EntryCheck {
 public:
  EntryCheck(ProcedureContext* env, ExpandedApp* app) : env_(env), app_(app), report_(env) {}

  uint32_t run(AppTabRec* tables, AppCallParm* parms) {
    // The order matters: for the batch types this clears the help and bypass keys, so
    // helpAmongBypass finds nothing to compare and no second message comes for keys that are
    // already gone.
    batchKeys();
    helpAmongBypass();
    // A map group starting with a blank is refused for every type, but a NUL one only for kAppMain
    // and kAppCalled; the other types may leave it out.
    if (app_->mapGroup[0] == ' ' || (app_->mapGroup[0] == '\0' && (type() == kAppMain || type() == kAppCalled)))
      message(kMsgMapGroupMissing, 8);
    if (given(app_->firstMap) && type() != kAppMain && type() != kAppWebMain) message(kMsgFirstMapType, 8);
    executionMode();
    if (given(app_->firstUi) && type() != kAppWebMain) message(kMsgFirstUiType, 8);
    mainProcesses();
    tableRecords(tables);
    callParameters(parms);
    return report_.result();
  }

 private:
  uint8_t type() const { return app_->type; }

  // `count` says how many of the two insert buffers are filed: 0 for none, 1 for the first,
  // anything else for both.
  void message(uint16_t number, uint32_t level, uint32_t line = 0, const Inserts& inserts = Inserts(),
               int count = 0) {
    if (report_.stopped()) return;
    if (count == 0) report_.file(number, level, line);
    else if (count == 1) report_.file(number, level, line, inserts.first, sizeof inserts.first);
    else report_.file(number, level, line, inserts.first, sizeof inserts.first, inserts.second, sizeof inserts.second);
  }
  void nameFault(uint16_t number, uint32_t line, const char* keyword, const char* name, size_t field, uint8_t kind) {
    if (!report_.stopped()) esf::fileNameFault(report_, number, line, keyword, name, field, kind);
  }
  void message1(uint16_t number, uint32_t level, const char* text, size_t n, uint32_t line = 0) {
    message(number, level, line, Inserts(text, n), 1);
  }

  // Help and bypass keys on the two batch types are dropped with a level 4 message instead of
  // being refused, so they alone do not stop the application from being stored.
  void batchKeys() {
    if (type() != kAppMainBatch && type() != kAppCallBatch) return;
    if (app_->bypassKeys[0] != 0) {
      std::memset(app_->bypassKeys, 0, kKeys);
      message(kMsgBypassOnBatch, 4);
    }
    // A help group without a help key is enough to trigger the repair; both are cleared together
    // and share one message.
    if (app_->helpKey != 0 || given(app_->helpGroup)) {
      app_->helpKey = 0;
      std::memset(app_->helpGroup, 0, sizeof app_->helpGroup);
      message(kMsgHelpOnBatch, 4);
    }
  }

  // Files one message at most, at the first bypass key equal to the help key. A zero in either
  // place means there is nothing to compare.
  void helpAmongBypass() {
    if (app_->helpKey == 0 || app_->bypassKeys[0] == 0) return;
    const bool equate = (app_->flags & kPfEquate) != 0;
    // With the equate flag, keys above 12 count as the key 12 lower: help key 15 becomes 3 and so
    // clashes with bypass key 3. Without the flag 15 and 3 stay different.
    auto reduce = [&](uint8_t key) { return equate && key > 12 ? key - 12 : key; };
    for (size_t i = 0; i < kKeys && app_->bypassKeys[i] != 0; ++i)
      if (reduce(app_->bypassKeys[i]) == reduce(app_->helpKey)) {
        message(kMsgHelpIsBypass, 8);
        return;
      }
  }

  // Settles a missing mode first and then applies the rule of the type, so a default may be
  // changed again below: a called application is left non-segmented, while a web main one goes on
  // to the segmented branch.
  void executionMode() {
    if (app_->execMode == kModeNotGiven) {
      app_->execMode = type() == kAppMain ? kModeSegmented : kModeNonSegmented;
      const char* word = aszAppExecMode[app_->execMode];
      message1(kMsgExecModeDefaulted, 4, word, std::strlen(word));
    }
    if (type() == kAppWebMain) {
      // While execModeLock is 0 the mode becomes segmented without a message. Otherwise a
      // non-segmented mode is still changed, but with a level 4 message.
      if (esfParseState(env_)->execModeLock == 0) app_->execMode = kModeSegmented;
      if (app_->execMode != kModeSegmented) {
        app_->execMode = kModeSegmented;
        message(kMsgExecModeForced, 4);
      }
      struct Refused {
        bool present;
        const char* keyword;
      };
      // Each entry pairs a test with the keyword that goes into the message. The values stay in
      // the application; the level 8 of every message is what refuses it.
      const Refused refused[] = {
          {app_->bypassKeys[0] != 0, "BYPKEY"}, {given(app_->firstMap), "FIRSTMAP"}, {app_->helpKey != 0, "HELPKEY"},
          {given(app_->helpGroup), "HELPGRP"},  {given(app_->mapGroup), "MAPGROUP"},
          {(app_->flags & kPfEquate) != 0, "PFEQUATE"},
      };
      for (const Refused& r : refused)
        if (r.present) message1(kMsgNotForWeb, 8, r.keyword, std::strlen(r.keyword));
    } else if (app_->execMode != kModeNonSegmented && type() != kAppMain) {
      // Only kAppMain keeps a segmented mode here; the batch and called types are set back with a
      // warning.
      app_->execMode = kModeNonSegmented;
      message(kMsgExecModeForced, 4);
    }
  }

  // Compares each main process with the name of the part. Both are treated as blank-padded, so
  // "ABC" ended by a NUL and "ABC" followed by blanks are the same name.
  void mainProcesses() {
    char own[8];
    std::memset(own, ' ', sizeof own);
    if (env_->status != nullptr)
      for (size_t i = 0; i < sizeof own && !blankOrNul(env_->status->partName[i]); ++i) own[i] = env_->status->partName[i];
    for (auto* e = reinterpret_cast<MainProcessImport*>(app_->mainFuns.get()); e != nullptr && !report_.stopped();
         e = e->next.get()) {
      bool same = true;
      for (size_t i = 0; i < sizeof e->name - 1 && same; ++i) {
        const char c = blankOrNul(e->name[i]) ? ' ' : e->name[i];
        // The part name gives 8 characters at most, so any further position of the process name
        // must be blank for a match; a longer name with the same first 8 characters is different.
        same = c == (i < sizeof own ? own[i] : ' ');
      }
      if (same) message(kMsgMainNamedLikeApp, 8, e->line, Inserts(":MAINPRC", 8, ":APPL", 5), 2);
    }
  }

  // Returns the message number VALVNAME answers, or 0 when the name has no fault. The other
  // answers are not used.
  uint16_t nameMessage(const char* name, uint16_t length, uint8_t kind) {
    char out[32];
    const uint8_t options = 0;
    uint8_t flags = 0, kindOut = 0;
    uint16_t lengthOut = 0, number = 0;
    VALVNAME(env_, name, length, kind, &options, out, &flags, &lengthOut, &kindOut, &number);
    return number;
  }

  void tableRecords(AppTabRec* tables) {
    // The list links point at the `stored` part of each entry, so this cast, here and in
    // callParameters, needs `stored` to remain the first member of the import form.
    for (auto* e = reinterpret_cast<TabRecImport*>(tables); e != nullptr && !report_.stopped();
         e = reinterpret_cast<TabRecImport*>(e->stored.next.get())) {
      // Entries of other types are passed over without a name check.
      if (e->stored.type != kTabTable) continue;
      if (const uint16_t number = nameMessage(e->stored.name, 18, kNameKindTable))
        nameFault(number, e->line, "NAME", e->stored.name, 18, kNameKindTable);
    }
  }

  // The PCB number of a subscripted "QYWDLPCB" name, its brackets made square;
  // false for a subscript that is not a number from 0 to 65535.
  bool subscript(char* name, size_t size, uint32_t* number) {
    // `n` ends as the length of the written name. The 8 characters of the prefix, two brackets and
    // one digit make 11 the shortest valid length.
    size_t n = 8;
    while (n < size && !blankOrNul(name[n])) ++n;
    if (n < 11) return false;
    // The prefix and both brackets take 10 characters: "QYWDLPCB[12]" has n = 12, so 2 digits
    // starting at index 9.
    const size_t digits = n - 10;
    if (digits < 1 || digits > 5) return false;
    if (name[n - 1] != ')' && name[n - 1] != ']') return false;
    // The first place must be a digit, so a sign or a blank is refused before the conversion sees
    // it.
    if (name[9] < '0' || name[9] > '9') return false;
    uint32_t value = 0, code = 0;
    QYWPLC2D(name + 9, static_cast<uint16_t>(digits), &value, &code);
    // Five digits can exceed the range: 65535 passes and 70000 does not.
    if (code != 0 || value > 0xFFFF) return false;
    name[n - 1] = ']';
    *number = value;
    return true;
  }

  // Checks each parameter by itself and remembers the PCB numbers and the first PSB, so that
  // duplicates and the mix of PSB and PCB can be found across the list.
  void callParameters(AppCallParm* parms) {
    std::vector<uint32_t> pcbs;  // every PCB number met: none is lost to a fixed list
    bool psbSeen = false, pcbSeen = false;
    uint32_t psbLine = 0;
    for (auto* e = reinterpret_cast<CallParmImport*>(parms); e != nullptr && !report_.stopped();
         e = reinterpret_cast<CallParmImport*>(e->stored.next.get())) {
      char* name = e->stored.name;
      const size_t size = sizeof e->stored.name - 1;
      const bool pcb = std::memcmp(name, "QYWDLPCB", 8) == 0;
      const bool psb = std::memcmp(name, "QYWDLPSB", 8) == 0;
      bool duplicate = false;
      if (pcb) {
        pcbSeen = true;
        // A PCB name without a subscript stands for number 1, so "QYWDLPCB" and "QYWDLPCB[1]" in
        // one list are duplicates.
        uint32_t number = 1;
        bool valid = true;
        if (name[8] == '(' || name[8] == '[') {
          name[8] = '[';
          valid = subscript(name, size, &number);
          if (!valid) message(kMsgBadSubscript, 8, e->line);
        }
        // A PCB with a bad subscript has no number: it is neither compared nor remembered, but it
        // still counts as a PCB for the last test.
        if (valid) {
          duplicate = std::find(pcbs.begin(), pcbs.end(), number) != pcbs.end();
          pcbs.push_back(number);
        }
      } else if (psb) {
        if (psbSeen) {
          duplicate = true;
        } else {
          psbSeen = true;
          psbLine = e->line;
        }
      }
      if (duplicate) message1(kMsgDuplicateParm, 8, name, 15, e->line);
      // The type is corrected before the name kind is chosen. A PCB or PSB name thus always ends
      // as an item, gets kind 0 and skips the name check, whatever type it came with.
      if ((pcb || psb) && e->stored.type != kParmItem) {
        e->stored.type = kParmItem;
        message1(kMsgForcedItem, 4, name, 8);
      }
      const uint8_t kind = e->stored.type == kParmRecord ? kNameKindRecord
                           : e->stored.type == kParmMap  ? kNameKindMap
                                                         : 0;
      if (kind == 0) continue;
      if (const uint16_t number = nameMessage(name, 32, kind)) nameFault(number, e->line, "NAME", name, 32, kind);
    }
    // Filed once after the walk, since the PCB may come before or after the PSB; the line is that
    // of the first PSB.
    if (psbSeen && pcbSeen) message(kMsgPsbWithPcb, 8, psbLine);
  }

  ProcedureContext* env_;
  ExpandedApp* app_;
  CheckReport report_;
};

// ----- target systems and generated files -----------------------------------------

enum : uint8_t {
  // Codes up to 13 index aszAppTgtSys, with 9 unused here. kSysAny and kSysWolm lie far beyond
  // that range and must not be used as an index.
  kSysBaw = 1, kSysZorvs, kSysZorbmp, kSysKroBatch, kSysKroTova, kSysQl5Tova, kSysYulTova, kSysJix,
  kSysQl5 = 10, kSysYeb, kSysKs700, kSysYebTova, kSysAny = 100, kSysWolm = 102,
};
// File-type requests: the first and the second byte.
enum : uint8_t {
  // The same bit value means different things in the two bytes: 0x80 is kReqSpool in the first and
  // kReqSeq in the second. The three marks share the second byte with its requests and are split
  // off before the requests are counted.
  kReqSpool = 0x80, kReqQl5Cobol = 0x40, kReqSmsgq = 0x20, kReqMmsgq = 0x10, kReqPlud = 0x08, kReqTransient = 0x04,
  kReqTempMain = 0x02, kReqTempAux = 0x01,
  kReqSeq = 0x80, kReqSeqRs = 0x40, kReqTolk = 0x20, kReqTolkRs = 0x10, kMarkKeyedTova = 0x02, kMarkKeyedJix = 0x04,
  kMarkSeqJix = 0x08, kMarks = kMarkKeyedTova | kMarkKeyedJix | kMarkSeqJix,
};
constexpr size_t kRequestFirst = 1, kRequestSecond = 2;  // GenFileImport::importOnly

// The request types one target system accepts. A zero mask means that it takes no type from that
// byte.
struct SystemRule {
  uint8_t code;
  uint8_t first;   // supported types of the first request byte
  uint8_t second;  // and of the second
};
constexpr SystemRule kSystemRules[] = {
    {kSysBaw, 0, kReqSeq | kReqSeqRs | kReqTolk | kReqTolkRs},
    {kSysJix, 0, kReqSeq | kReqSeqRs | kReqTolk | kReqTolkRs},
    {kSysZorvs, kReqSmsgq | kReqMmsgq, 0},
    {kSysZorbmp, kReqSmsgq | kReqMmsgq | kReqPlud, kReqSeq | kReqSeqRs | kReqTolk | kReqTolkRs},
    {kSysKroBatch, kReqPlud, kReqSeq | kReqSeqRs | kReqTolk | kReqTolkRs},
    {kSysKroTova, kReqSpool | kReqTransient | kReqTempMain | kReqTempAux, kReqTolk},
    {kSysYulTova, kReqSpool | kReqTransient | kReqTempMain | kReqTempAux, kReqTolk},
    {kSysQl5Tova, kReqQl5Cobol | kReqTransient | kReqTempMain | kReqTempAux, kReqTolk},
    {kSysQl5, kReqQl5Cobol, kReqSeq | kReqSeqRs},
    {kSysYeb, 0, kReqSeq | kReqSeqRs},
    {kSysKs700, 0, kReqSeq | kReqTolk},
    {kSysYebTova, kReqTransient | kReqTempMain | kReqTempAux, kReqTolk},
};
// Null for a system without a rule; fileType then skips the support test.
const SystemRule* ruleOf(uint8_t system) {
  for (const SystemRule& r : kSystemRules)
    if (r.code == system) return &r;
  return nullptr;
}

// FILETYPE codes of the request bits.
struct TypeCode {
  uint8_t bit;
  uint8_t code;
};
// Each key is a single bit, so a lookup works only after the request has been reduced to one type.
constexpr TypeCode kFirstCodes[] = {{kReqSpool, 14}, {kReqQl5Cobol, 12}, {kReqSmsgq, 8}, {kReqMmsgq, 9},
                                    {kReqPlud, 11},  {kReqTransient, 1}, {kReqTempMain, 16}, {kReqTempAux, 15}};
constexpr TypeCode kSecondCodes[] = {{kReqSeq, 10}, {kReqSeqRs, 13}, {kReqTolk, 3}, {kReqTolkRs, 17}};

int bits(uint8_t v) { return __builtin_popcount(v); }

// FILENAME as an insert: its 8 characters, the NULs after the name as blanks.
struct FileName8 {
  char text[8];
  explicit FileName8(const char* name) {
    std::memset(text, ' ', sizeof text);
    std::memcpy(text, name, strnlen(name, sizeof text));
  }
};

void systemName8(uint8_t system, char out[8]) {
  std::memset(out, ' ', 8);
  // These codes have no name to look up, so the insert stays eight blanks.
  if (system == 0 || system == 9 || system > kSysYebTova) return;
  const char* word = aszAppTgtSys[system];
  std::memcpy(out, word, strnlen(word, 8));
}

// Settles the target system and SEGTRAN, then walks the generated files, removing or completing
// each entry, and sorts what is left. The order is needed because entries inherit the
// application's system.
class TargetCheck {
 public:
  TargetCheck(ProcedureContext* env, ExpandedApp* app) : env_(env), app_(app), report_(env) {}

  uint32_t run() {
    const uint8_t asGiven = app_->targetSystem;
    // Must come before the walk: entries without a system take this value, and fileType reads it
    // as well.
    if (app_->targetSystem == 0) app_->targetSystem = kSysQl5Tova;
    segTran();
    std::vector<GenFileImport*> kept;
    AppGenFile* previous = nullptr;
    for (AppGenFile* e = app_->files.get(); e != nullptr && !report_.stopped();) {
      AppGenFile* next = e->next.get();
      if (e->system == 0) e->system = app_->targetSystem;
      // These two systems are dropped from the list with a warning. An entry that inherited one of
      // them from the application goes the same way. `previous` stays where it is, so several
      // removals in a row still link correctly.
      if (e->system == kSysWolm || e->system == kSysAny) {
        if (previous == nullptr) app_->files.set(next);
        else previous->next.set(next);
        report_.file(kMsgSystemRemoved, 4, 0, e->system == kSysWolm ? "WOLM  " : "ANY   ", 6,
                     FileName8(e->fileName).text, 8);
      } else {
        entry(reinterpret_cast<GenFileImport*>(e));
        previous = e;
      }
      e = next;
    }
    if (!report_.stopped()) sort();
    // The value was kept during the walk so that entries could inherit it; only now is it reset to
    // 0. A missing system, by contrast, keeps the default set above.
    if (asGiven == kSysAny || asGiven == kSysWolm) app_->targetSystem = 0;
    return report_.result();
  }

 private:
  // Maps all `n` characters, including NULs after a shorter text, so it relies on the context's
  // table leaving NUL unchanged.
  void upper(char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(env_->upperCase[static_cast<unsigned char>(text[i])]);
  }

  void segTran() {
    AppGenOpts* opts = app_->genOpts.get();
    if (opts == nullptr || blankOrNul(opts->segTran[0])) return;
    // Only the characters before a NUL are searched, so "AB" ended by a NUL is accepted, while
    // "AB" followed by a blank gets the level 8 message and is not changed to upper case.
    const size_t n = strnlen(opts->segTran, 4);
    if (std::memchr(opts->segTran, ' ', n) != nullptr) report_.file(kMsgSegTranBlank, 8);
    else upper(opts->segTran, 4);
  }

  // Completes the system name first, then reduces the file type request, and last tests the PCB
  // number against the request that remains.
  void entry(GenFileImport* g) {
    AppGenFile& e = g->stored;
    char system[8];
    systemName8(e.system, system);
    const size_t nameWidth = sizeof e.systemName - 1;
    if (blankOrNul(e.systemName[0])) {
      std::memset(e.systemName, 0, sizeof e.systemName);
      // On these three systems a print file without a system name gets the fixed name "QYWP";
      // otherwise the file name itself is used.
      const bool tova = e.system == kSysKroTova || e.system == kSysQl5Tova || e.system == kSysYulTova;
      if (tova && std::memcmp(e.fileName, "QYWPRINT", 8) == 0) std::memcpy(e.systemName, "QYWP", 4);
      else std::memcpy(e.systemName, e.fileName, strnlen(e.fileName, sizeof e.fileName - 1));
    } else if (std::memchr(e.systemName, ' ', strnlen(e.systemName, nameWidth)) != nullptr) {
      report_.file(kMsgSysNameBlank, 8, 0, FileName8(e.fileName).text, 8, system, 8);
    } else {
      upper(e.systemName, nameWidth);
    }
    // References into the entry, so the reductions made by fileType stay in its request bytes.
    uint8_t& first = g->importOnly[kRequestFirst];
    uint8_t& second = g->importOnly[kRequestSecond];
    if (first != 0 || second != 0) fileType(e, first, second, system);
    const bool queue = (first & (kReqSmsgq | kReqMmsgq | kReqPlud)) != 0;
    // 0xFFFF marks an entry without a PCB number. Any other value needs one of the three request
    // types tested above.
    if (e.pcbNumber != 0xFFFF && !queue) report_.file(kMsgPcbWithoutQueue, 8, 0, FileName8(e.fileName).text, 8, system, 8);
  }

  // Reduces the request bits to one type, tests that type against the system's rule and turns it
  // into the FILETYPE code. The marks only help to decide which bits may be dropped; two types
  // that cannot be reduced are a conflict.
  void fileType(AppGenFile& e, uint8_t& first, uint8_t& second, const char* system) {
    const uint8_t marks = second & kMarks;
    second &= static_cast<uint8_t>(~kMarks);
    const bool keyedTova = marks & kMarkKeyedTova, keyedJix = marks & kMarkKeyedJix, seqJix = marks & kMarkSeqJix;
    const bool rsForm = (seqJix && !(second & kReqTolkRs)) || (keyedJix && !(second & kReqSeqRs));
    bool conflict = ((first & kReqTransient) && keyedTova) || (seqJix && keyedJix) || bits(first) > 1;
    if (first == 0) {
      if (bits(second) > 1) {
        // Example: second byte 0x6A holds kReqSeqRs, kReqTolk and two marks. On kSysJix kReqTolk
        // is dropped, leaving 0x40 and code 13; on another system kReqSeqRs goes, leaving 0x20 and
        // code 3.
        if (keyedTova && !(second & kReqSeq) && rsForm) {
          if (e.system == kSysJix) second &= static_cast<uint8_t>(~kReqTolk);
          else second &= static_cast<uint8_t>(~(kReqSeqRs | kReqTolkRs));
        } else {
          conflict = true;
        }
      }
    } else if (bits(first) == 1 && second != 0) {
      // Example: first 0x04 with second 0x48. An entry for kSysJix keeps 0x40, code 13. Otherwise
      // the application's target decides: kSysYulTova or kSysKroTova keeps the transient type,
      // code 1, and any other target changes it to kReqTolk, code 3.
      if (first == kReqTransient && !(second & (kReqSeq | kReqTolk)) && rsForm) {
        if (e.system == kSysJix) {
          first = 0;
        } else if (app_->targetSystem == kSysYulTova || app_->targetSystem == kSysKroTova) {
          second &= static_cast<uint8_t>(~(kReqSeqRs | kReqTolkRs));
        } else {
          first = 0;
          second = static_cast<uint8_t>((second & ~(kReqSeqRs | kReqTolkRs)) | kReqTolk);
        }
      } else {
        conflict = true;
      }
    }
    if (conflict) report_.file(kMsgTypeConflict, 8, 0, FileName8(e.fileName).text, 8, system, 8);
    // One supported bit in either byte is enough to pass. A conflict does not end the method, so
    // an entry can get both messages.
    if (const SystemRule* rule = ruleOf(e.system); rule != nullptr && !(first & rule->first) && !(second & rule->second))
      report_.file(kMsgTypeUnsupported, 8, 0, FileName8(e.fileName).text, 8, system, 8);
    // The result belongs to the whole run, not to this entry: after any level 8 message, even one
    // from segTran or an earlier file, no further FILETYPE code is set.
    if (report_.result() >= 8) return;
    const TypeCode* codes = first != 0 ? kFirstCodes : kSecondCodes;
    const size_t count = first != 0 ? std::size(kFirstCodes) : std::size(kSecondCodes);
    const uint8_t set = first != 0 ? first : static_cast<uint8_t>(second & (kReqSeq | kReqSeqRs | kReqTolk | kReqTolkRs));
    if (bits(set) != 1) return;
    for (size_t i = 0; i < count; ++i)
      if (codes[i].bit == set) e.fileType = codes[i].code;
  }

  // Orders the list by system code and then by the 8 characters of the file name; entries equal in
  // both keep their order. Only the links change, the entries stay where they are.
  void sort() {
    std::vector<AppGenFile*> entries;
    for (AppGenFile* e = app_->files.get(); e != nullptr; e = e->next.get()) entries.push_back(e);
    if (entries.empty()) return;
    std::stable_sort(entries.begin(), entries.end(), [](const AppGenFile* a, const AppGenFile* b) {
      if (a->system != b->system) return a->system < b->system;
      return std::memcmp(a->fileName, b->fileName, 8) < 0;
    });
    app_->files.set(entries.front());
    for (size_t i = 0; i + 1 < entries.size(); ++i) entries[i]->next.set(entries[i + 1]);
    // The last entry may have come from the middle of the old list, so its old link must be cut or
    // the list could run in a circle.
    entries.back()->next.set(nullptr);
  }

  ProcedureContext* env_;
  ExpandedApp* app_;
  CheckReport report_;
};

// Runs both checks and returns the higher result. Without import state the answer is 20; without
// an application record there is nothing to check and it is 0.
uint32_t checkApplication(ProcedureContext* env) {
  ImportState* state = contextState(env);
  if (state == nullptr) return kCheckStop;
  auto* app = static_cast<ExpandedApp*>(state->memberRecords[0]);
  if (app == nullptr) return 0;
  uint32_t highest = QYWUTY4F(env, app, app->tabRecs.get(), app->callParms.get());
  env->lastResult = highest;
  // The target check is skipped when the entry check has stopped or when there are no generation
  // options.
  if (highest < kCheckStop && app->genOpts) {
    const uint32_t rc = QYWUTY4J(env, app);
    env->lastResult = rc;
    highest = std::max(highest, rc);
  }
  // Warnings of level 4 leave the store flag alone; from level 8 on it is cleared.
  if (highest > 4) clearStoreMembers(env);
  return highest;
}

}  // namespace

extern "C" {

uint32_t QYWUTY45(ProcedureContext* env) {
  if (env == nullptr) return kCheckStop;
  try {
    return checkApplication(env);
  } catch (...) {
    return kCheckStop;  // no memory for the sort or the PCB list
  }
}

// Can be called without QYWUTY45: it checks its own pointers, and an exception becomes result 20
// instead of leaving through the C interface.
uint32_t QYWUTY4F(ProcedureContext* env, ExpandedApp* app, AppTabRec* tables, AppCallParm* parms) {
  if (env == nullptr || app == nullptr) return kCheckStop;
  try {
    return EntryCheck(env, app).run(tables, parms);
  } catch (...) {
    return kCheckStop;
  }
}

uint32_t QYWUTY4J(ProcedureContext* env, ExpandedApp* app) {
  if (env == nullptr || app == nullptr) return kCheckStop;
  try {
    return TargetCheck(env, app).run();
  } catch (...) {
    return kCheckStop;
  }
}

}  // extern "C"
