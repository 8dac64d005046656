// Semantic actions of an application part: the application statement (":APPL"
// or ":PROGRAM") with its type and execution-mode words, the table-use and
// call-parameter entries, the generation options, the generated tables, the
// target system with its words, and the generated files with their file-type
// words.
//
// The statement keyword-seen byte of these actions is the parse state's action
// byte (cleared after every member): MSGTABLE and MSGFILE given in the
// statement, EXECMODE given in the application statement (kept to the part's
// end), SYSTEM given in ":TARGSYS".
#include <cstring>

#include "entity_end.h"
#include "esf_internal.h"
#include "import_forms.h"
#include "record_actions.h"

namespace {

using namespace esf;

constexpr uint32_t kStop = 20;
constexpr uint32_t kApplicationMemberType = 0x80000000u;
constexpr uint8_t kGivenMsgTable = 0x10, kGivenMsgFile = 0x20, kGivenExecMode = 0x40, kGivenSystem = 0x80;
constexpr uint8_t kPfEquate = 0x01, kImplicit = 0x02;  // ExpandedApp::flags
constexpr uint8_t kTableGen = 0x01, kKeep = 0x02;      // AppGenTable::flags
constexpr uint16_t kMsgGenOptsExecMode = 1012, kMsgOlderFileType = 1021, kMsgKeywordMissing = 1289,
                   kMsgOlderSystem = 1290, kMsgBothMessageNames = 1291, kMsgTwice = 1294, kMsgBadName = 1309;
constexpr size_t kPartNameScan = 32, kTableNameScan = 8;
constexpr size_t kFileTypeFirst = 1, kFileTypeSecond = 2;  // GenFileImport::importOnly after the spare byte

// Application type words (535 to 539) and execution-mode words (514 to 517).
constexpr uint16_t kFirstTypeWord = 535, kLastTypeWord = 539;
constexpr uint8_t kExecModeCodes[] = {0, 1, 3, 2};
constexpr uint16_t kFirstModeWord = 514, kLastModeWord = 517;

// The yes/no clauses of ":GENOPTS" and their bits of AppGenOpts::flags.
struct GenOptsBit {
  uint16_t code;
  uint8_t bit;
};
constexpr GenOptsBit kGenOptsBits[] = {{451, 0x01}, {452, 0x02}, {454, 0x04}, {458, 0x08}, {460, 0x10}, {472, 0x20}};
// Accepted yes/no clauses of ":GENOPTS" that store nothing.
constexpr uint16_t kIgnoredYesNo[] = {462, 464, 466, 467, 468, 471};

// Target-system words (481 to 498): their codes and, for an older word, the
// word and its successor for message 1290.
struct SystemWord {
  uint8_t code;
  const char* older;
  const char* newer;
};
constexpr SystemWord kSystemWords[] = {
    {7, "TOVA/DOS", "YULTOVA"}, {7, nullptr, nullptr}, {5, "TOVA/OS", "KROTOVA"}, {5, nullptr, nullptr},
    {8, nullptr, nullptr},      {102, nullptr, nullptr}, {1, nullptr, nullptr},  {12, nullptr, nullptr},
    {12, nullptr, nullptr},     {100, nullptr, nullptr}, {2, "ZOR/VS", "ZORVS"}, {2, nullptr, nullptr},
    {3, nullptr, nullptr},      {4, nullptr, nullptr},   {6, nullptr, nullptr},  {10, nullptr, nullptr},
    {11, nullptr, nullptr},     {13, nullptr, nullptr},
};
constexpr uint16_t kFirstSystemWord = 481, kLastSystemWord = 498;

// File-type words: the word's bit in the file-type set, and for
// an older word the word it stands for and the older-word bit.
struct FileTypeWord {
  uint16_t code;
  size_t byte;  // kFileTypeFirst or kFileTypeSecond
  uint8_t bit;
  const char* older;   // null: a current word
  const char* newer;
  uint8_t olderBit;    // second byte
};
constexpr FileTypeWord kFileTypeWords[] = {
    {518, kFileTypeSecond, 0x20, nullptr, nullptr, 0},      {519, kFileTypeSecond, 0x20, "TOLKTOVA", "TOLK", 0x02},
    {520, kFileTypeSecond, 0x40, nullptr, nullptr, 0},      {523, kFileTypeSecond, 0x80, nullptr, nullptr, 0},
    {524, kFileTypeFirst, 0x20, nullptr, nullptr, 0},       {525, kFileTypeFirst, 0x10, nullptr, nullptr, 0},
    {526, kFileTypeFirst, 0x80, nullptr, nullptr, 0},       {527, kFileTypeFirst, 0x01, nullptr, nullptr, 0},
    {528, kFileTypeSecond, 0x40, "JIX", "SEQRS", 0x08},     {529, kFileTypeFirst, 0x02, nullptr, nullptr, 0},
    {530, kFileTypeFirst, 0x04, nullptr, nullptr, 0},       {532, kFileTypeFirst, 0x08, nullptr, nullptr, 0},
    {533, kFileTypeSecond, 0x10, "TOLKJIX", "TOLKRS", 0x04}, {534, kFileTypeSecond, 0x10, nullptr, nullptr, 0},
};
// DATABASE (531) is accepted and names no file type.
constexpr uint16_t kDatabaseWord = 531;

class AppAction {
 public:
  explicit AppAction(EsfActionFrame& frame)
      : f_(frame), env_(frame.env), work_(frame.work), state_(contextState(frame.env)) {}

  void run();

 private:
  EsfToken* top() const { return esfNestingTop(env_); }
  bool yes() const {
    const EsfToken* t = top();
    return t != nullptr && (t->value & 1) != 0;
  }
  void unwind() { work_->flags |= kEsfParseUnwind; }
  uint8_t& seen() { return work_->actionByte; }
  bool stopped() const { return work_->highestSeverity == kStop; }

  // The part's head, while an application part is read.
  ExpandedApp* app() const {
    return state_->partKind == kEsfMemberKindApplication ? static_cast<ExpandedApp*>(state_->memberRecords[0])
                                                         : nullptr;
  }
  // The current record when it is one of the application's records of type T
  // (the record service made it last, and it is not the head).
  template <typename T>
  T* current() const {
    if (app() == nullptr || work_->recordPointers[kPointerCurrent] == state_->memberRecords[0]) return nullptr;
    return static_cast<T*>(work_->recordPointers[kPointerCurrent]);
  }
  AppGenOpts* genOpts() const {
    const ExpandedApp* a = app();
    return a != nullptr ? a->genOpts.get() : nullptr;
  }

  void check(void* field, uint16_t width) {
    if (field != nullptr) env_->lastResult = QYWPEFCF(env_, field, width, 'y');
    else unwind();
  }
  void numbers(void* field, uint8_t bits, uint32_t low, uint32_t high, uint32_t most) {
    if (field != nullptr) env_->lastResult = QYWPEFNO(env_, field, bits, low, high, most);
    else unwind();
  }
  void open(uint8_t kind) { env_->lastResult = QYWPEFGI(env_, kind); }
  void endEntity(uint8_t kind) { env_->lastResult = QYWPEFDF(env_, f_.header, kind); }
  void setBit(uint8_t* flags, uint8_t bit) {
    if (flags != nullptr) *flags = static_cast<uint8_t>(yes() ? (*flags | bit) : (*flags & ~bit));
    unwind();
  }

  // A message issued at once, located as the common exit locates a pending one.
  void issueHere(uint16_t number, const MessageInsert* inserts, uint16_t count, bool mark) {
    if (stopped()) return;
    const EsfToken* t = top();
    uint32_t line = 0;
    const char* record = EsfLocateMessage(env_, t != nullptr ? t->line : work_->inputLine, &line);
    issue(env_, record, line, number, 0, inserts, count, mark);
  }
  // Message 1289 at the statement's start line, without a source line.
  void missing(const char* keyword, uint16_t length) {
    if (stopped()) return;
    MessageInsert inserts[2] = {{nullptr, keyword, length, 'C', 0},
                                {nullptr, work_->currentTag, sizeof work_->currentTag, 'C', 0}};
    inserts[0].next = &inserts[1];
    issue(env_, nullptr, work_->entityLine, kMsgKeywordMissing, 0, inserts, 2);
  }
  void keywordMessage(uint16_t number) { f_.message(number, work_->keyword, sizeof work_->keyword); }
  bool holdsNational(const char* text, size_t most) const {
    const char* national = env_->nationalChars;
    if (national == nullptr) return false;
    for (size_t i = 0; i < most && text[i] != 0; ++i)
      if (text[i] == national[0] || text[i] == national[1] || text[i] == national[2]) return true;
    return false;
  }

  void partName();
  void endStatement();
  void execModeInGenOpts();
  void tableName();
  void systemWord();
  void fileType(const FileTypeWord& word);
  void endGenFile();
  void endMainFunction();

  EsfActionFrame& f_;
  ProcedureContext* env_;
  ImportWork* work_;
  ImportState* state_;
};


// NAME: seven characters into the part-name field, then one 1309 however many
// national characters it holds.
void AppAction::partName() {
  if (env_->status == nullptr) {
    unwind();
    return;
  }
  char* name = env_->status->partName;
  env_->lastResult = QYWPEFCF(env_, name, 7, 'n');
  const char* national = env_->nationalChars;
  if (national == nullptr) return;
  for (size_t i = 0; i < kPartNameScan && name[i] != ' ' && name[i] != 0; ++i)
    if (name[i] == national[0] || name[i] == national[1] || name[i] == national[2]) {
      keywordMessage(kMsgBadName);
      return;
    }
}

// The end of the application statement's keywords: MSGFILE and MSGTABLE share
// their field, so both in one statement is an error.
void AppAction::endStatement() {
  if ((seen() & kGivenMsgFile) && (seen() & kGivenMsgTable) && !stopped()) {
    const bool program = std::memcmp(work_->partTag, ":PROGRAM", 8) == 0;
    MessageInsert insert{nullptr, program ? ":PROGRAM" : ":APPL", static_cast<uint16_t>(program ? 8 : 5), 'C', 0};
    issue(env_, nullptr, work_->entityLine, kMsgBothMessageNames, 0, &insert, 1);
  }
  seen() = static_cast<uint8_t>(seen() & ~(kGivenMsgFile | kGivenMsgTable));
}

// EXECMODE in ":GENOPTS": the application statement's mode wins, with a warning.
void AppAction::execModeInGenOpts() {
  if (seen() & kGivenExecMode) issueHere(kMsgGenOptsExecMode, nullptr, 0, false);
  unwind();
}

// NAME of ":GENTABLE": a national character or a final "0" is one 1309.
void AppAction::tableName() {
  auto* table = current<AppGenTable>();
  if (table == nullptr) {
    unwind();
    return;
  }
  env_->lastResult = QYWPEFCF(env_, table->name, 7, 'y');
  if (holdsNational(table->name, kTableNameScan)) keywordMessage(kMsgBadName);
  const size_t length = strnlen(table->name, kTableNameScan);
  if (length > 0 && table->name[length - 1] == '0') keywordMessage(kMsgBadName);
}

void AppAction::systemWord() {
  const SystemWord& word = kSystemWords[f_.code - kFirstSystemWord];
  if (EsfToken* t = top()) t->value = word.code;
  if (word.older == nullptr) return;
  MessageInsert inserts[2] = {{nullptr, word.older, static_cast<uint16_t>(std::strlen(word.older)), 'C', 0},
                              {nullptr, word.newer, static_cast<uint16_t>(std::strlen(word.newer)), 'C', 0}};
  inserts[0].next = &inserts[1];
  issueHere(kMsgOlderSystem, inserts, 2, false);
}

// A file-type word: its bit in the set, once; an older word warns and stands
// for its successor.
void AppAction::fileType(const FileTypeWord& word) {
  auto* file = current<GenFileImport>();
  if (word.older != nullptr) {
    MessageInsert inserts[2] = {{nullptr, word.older, static_cast<uint16_t>(std::strlen(word.older)), 'C', 0},
                                {nullptr, word.newer, static_cast<uint16_t>(std::strlen(word.newer)), 'C', 0}};
    inserts[0].next = &inserts[1];
    issueHere(kMsgOlderFileType, inserts, 2, false);
  }
  if (file == nullptr) return;
  uint8_t& set = file->importOnly[word.byte];
  if (set & word.bit) {
    const EsfToken* t = top();
    if (word.newer != nullptr)
      f_.message(kMsgTwice, word.newer, static_cast<uint16_t>(std::strlen(word.newer)), work_->keyword,
                 sizeof work_->keyword);
    else
      f_.message(kMsgTwice, t != nullptr ? t->text : "", t != nullptr ? 14 : 0, work_->keyword,
                 sizeof work_->keyword);
    return;
  }
  set |= word.bit;
  if (word.olderBit != 0) file->importOnly[kFileTypeSecond] |= word.olderBit;
}

void AppAction::endGenFile() {
  auto* file = current<GenFileImport>();
  if (file == nullptr || file->stored.fileName[0] != 0 || stopped()) return;
  uint32_t line = 0;
  const char* record = EsfLocateMessage(env_, work_->entityLine, &line);
  MessageInsert inserts[2] = {{nullptr, "FILENAME", 8, 'C', 0},
                              {nullptr, work_->currentTag, sizeof work_->currentTag, 'C', 0}};
  inserts[0].next = &inserts[1];
  issue(env_, record, line, kMsgKeywordMissing, 0, inserts, 2);
}

// The end of a main function: its name is required, and its statements go to
// the process-logic step, whose answer may keep the member from being stored.
void AppAction::endMainFunction() {
  auto* fun = current<MainProcessImport>();
  if (fun == nullptr) return;
  if (fun->name[0] == 0 && !stopped()) {
    const bool mainFun = std::memcmp(work_->currentTag, ":MAINFUN", 8) == 0 || f_.code == 544;
    MessageInsert inserts[2] = {{nullptr, "NAME", 4, 'C', 0}, {nullptr, mainFun ? ":MAINFUN" : ":MAINPRC", 8, 'C', 0}};
    inserts[0].next = &inserts[1];
    uint32_t line = 0;
    const char* record = EsfLocateMessage(env_, fun->line, &line);
    issue(env_, record, fun->line, kMsgKeywordMissing, 0, inserts, 2);
  }
  if (!fun->statements) return;
  EsfLogicTexts texts;
  texts.first = fun->statements.get();
  texts.firstLength = fun->statementsLength;
  const EsfProcessLogicStep step = exchangeState().processLogic;
  constexpr uint8_t kMainFunctionMode = 2;
  const uint32_t answer = step != nullptr ? step(env_, kMainFunctionMode, &texts) : 0;
  fun->statements.set(texts.first);
  fun->statementsLength = texts.firstLength;
  // The step's prepared size stays with the record, behind its stored bytes.
  std::memcpy(fun->importOnly + 1, &texts.firstPrepared, sizeof texts.firstPrepared);
  if (f_.body != nullptr) {
    // The part keeps the trees of its last main function; an earlier one's
    // arena is no longer reachable from the tree holder.
    if (f_.body->arena != nullptr && f_.body->arena != texts.arena) {
      ParserArena earlier{f_.body->arena};
      uint32_t code = 0;
      QYWPLFRM(&earlier, &code);
    }
    f_.body->trees = texts.trees;
    f_.body->resultWord = texts.resultWord;
    f_.body->arena = static_cast<ArenaBlock*>(texts.arena);
  }
  env_->lastResult = answer;
  if (answer > work_->highestSeverity) work_->highestSeverity = answer;
  constexpr uint32_t kStoredSeverity = 4;
  constexpr uint8_t kMayStoreMember = 0x40;  // ImportState::flags
  if (answer > kStoredSeverity) state_->flags &= static_cast<uint8_t>(~kMayStoreMember);
}

void AppAction::run() {
  const uint16_t code = f_.code;
  ExpandedApp* head = app();
  if (code >= kFirstTypeWord && code <= kLastTypeWord) {
    if (auto* record = static_cast<ExpandedApp*>(work_->recordPointers[kPointerCurrent]); record == head && head)
      head->type = static_cast<uint8_t>(code - kFirstTypeWord);
    return;
  }
  if (code >= kFirstModeWord && code <= kLastModeWord) {
    if (head != nullptr && !(seen() & kGivenExecMode)) head->execMode = kExecModeCodes[code - kFirstModeWord];
    return;
  }
  if (code >= kFirstSystemWord && code <= kLastSystemWord) {
    systemWord();
    return;
  }
  for (const FileTypeWord& word : kFileTypeWords)
    if (word.code == code) {
      fileType(word);
      return;
    }
  for (const GenOptsBit& b : kGenOptsBits)
    if (b.code == code) {
      AppGenOpts* opts = genOpts();
      setBit(opts != nullptr ? &opts->flags : nullptr, b.bit);
      return;
    }
  for (uint16_t ignored : kIgnoredYesNo)
    if (ignored == code) {
      unwind();
      return;
    }
  AppGenOpts* opts = genOpts();
  switch (code) {
    // The application statement.
    case 409: case 542:
      openPart(f_, kApplicationMemberType, kEsfMemberKindApplication, kEsfEntityApplication);
      return;
    case 410: partName(); return;
    case 413: unwind(); return;
    case 414: check(head != nullptr ? head->workStor : nullptr, 18); return;
    case 415: check(head != nullptr ? head->mapGroup : nullptr, 6); return;
    case 416: check(head != nullptr ? head->helpGroup : nullptr, 6); return;
    case 417: numbers(head != nullptr ? &head->helpKey : nullptr, 8, 1, 24, 1); return;
    case 418:
      seen() |= kGivenMsgFile;
      check(head != nullptr ? head->msgTable : nullptr, 4);
      return;
    case 419:
      seen() |= kGivenMsgTable;
      check(head != nullptr ? head->msgTable : nullptr, 4);
      return;
    case 420: check(head != nullptr ? head->psb : nullptr, 8); return;
    case 421: setBit(head != nullptr ? &head->flags : nullptr, kPfEquate); return;
    case 422: setBit(head != nullptr ? &head->flags : nullptr, kImplicit); return;
    case 423: numbers(head != nullptr ? head->bypassKeys : nullptr, 8, 1, 24, 5); return;
    case 424:
      seen() |= kGivenExecMode;
      unwind();
      return;
    case 425: check(head != nullptr ? head->firstMap : nullptr, 8); return;
    case 426: check(head != nullptr ? head->firstUi : nullptr, 18); return;
    case 408: case 541: endStatement(); return;
    // Main functions.
    case 429: case 545: open(kEsfEntityMainProcess); return;
    case 430: {
      auto* fun = current<MainProcessImport>();
      check(fun != nullptr ? fun->name : nullptr, 18);
      return;
    }
    case 428: case 544: endMainFunction(); return;
    // Table uses and call parameters.
    case 432: open(kEsfEntityTabRec); return;
    case 433: {
      auto* use = current<TabRecImport>();
      check(use != nullptr ? use->stored.name : nullptr, 18);
      return;
    }
    case 434: case 440: unwind(); return;
    case 435: case 436:
      if (auto* use = current<TabRecImport>()) use->stored.type = code == 435 ? 1 : 0;
      return;
    case 431: endEntity(kEsfEntityTabRec); return;
    case 437: endEntity(kEsfEntityCallParm); return;
    case 438:
      open(kEsfEntityCallParm);
      work_->actionBytes[kEsfActionByte2] |= kCallParmSeen;
      return;
    case 439: {
      auto* parm = current<CallParmImport>();
      check(parm != nullptr ? parm->stored.name : nullptr, 32);
      return;
    }
    case 441: case 442: case 443:
      if (auto* parm = current<CallParmImport>()) parm->stored.type = code == 441 ? 1 : code == 442 ? 3 : 2;
      return;
    // Generation options.
    case 446: open(kEsfEntityAppGenOpts); return;
    case 449: check(opts != nullptr ? opts->linkage : nullptr, 17); return;
    case 450: check(opts != nullptr ? opts->options : nullptr, 17); return;
    case 453: numbers(opts != nullptr ? &opts->lines : nullptr, 16, 20, 999, 1); return;
    case 455: execModeInGenOpts(); return;
    case 456: check(opts != nullptr ? opts->jobName : nullptr, 8); return;
    case 457: check(opts != nullptr ? opts->mapGroup1 : nullptr, 6); return;
    case 459: check(opts != nullptr ? opts->mapGroup2 : nullptr, 6); return;
    case 469: check(opts != nullptr ? opts->segTran : nullptr, 4); return;
    // Generated tables and the target system.
    case 474: open(kEsfEntityGenTable); return;
    case 475: tableName(); return;
    case 476: case 477: {
      auto* table = current<AppGenTable>();
      setBit(table != nullptr ? &table->flags : nullptr, code == 476 ? kTableGen : kKeep);
      return;
    }
    case 473: {
      const auto* table = current<AppGenTable>();
      if (table != nullptr && table->name[0] == 0) missing("NAME", 4);
      return;
    }
    case 479: work_->entityLine = tagLine(f_); return;
    case 480:
      if (head != nullptr)
        if (const EsfToken* t = top()) head->targetSystem = static_cast<uint8_t>(t->value & 0xFF);
      seen() |= kGivenSystem;
      unwind();
      return;
    case 478:
      if (!(seen() & kGivenSystem)) missing("SYSTEM", 6);
      seen() = static_cast<uint8_t>(seen() & ~kGivenSystem);
      return;
    // Generated files.
    case 500: open(kEsfEntityGenFile); return;
    case 501: {
      auto* file = current<GenFileImport>();
      check(file != nullptr ? file->stored.fileName : nullptr, 8);
      return;
    }
    case 502:
      if (auto* file = current<GenFileImport>())
        if (const EsfToken* t = top()) file->stored.system = static_cast<uint8_t>(t->value & 0xFF);
      unwind();
      return;
    case 503: {
      auto* file = current<GenFileImport>();
      check(file != nullptr ? file->stored.systemName : nullptr, 65);
      return;
    }
    case 504: unwind(); return;
    case 505: {
      auto* file = current<GenFileImport>();
      numbers(file != nullptr ? &file->stored.pcbNumber : nullptr, 16, 0, 255, 1);
      return;
    }
    case 499: endGenFile(); return;
    default: return;
  }
}

void appAction(EsfActionFrame& f) { AppAction(f).run(); }

// Codes with an action of this group.
constexpr uint16_t kServed[] = {
    408, 409, 428, 429, 430, 431, 437, 544, 545, 410, 413, 414, 415, 416, 417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 432, 433, 434,
    435, 436, 438, 439, 440, 441, 442, 443, 446, 449, 450, 451, 452, 453, 454, 455, 456, 457, 458, 459,
    460, 462, 464, 466, 467, 468, 469, 471, 472, 473, 474, 475, 476, 477, 478, 479, 480, 499, 500, 501,
    502, 503, 504, 505, 541, 542,
};

}  // namespace

namespace esf {

void addAppActions(EsfActionBody* table) {
  for (uint16_t code : kServed) table[code] = appAction;
  for (uint16_t code = kFirstTypeWord; code <= kLastTypeWord; ++code) table[code] = appAction;
  for (uint16_t code = kFirstModeWord; code <= kLastModeWord; ++code) table[code] = appAction;
  for (uint16_t code = kFirstSystemWord; code <= kLastSystemWord; ++code) table[code] = appAction;
  for (const FileTypeWord& word : kFileTypeWords) table[word.code] = appAction;
  table[kDatabaseWord] = EsfEmptyAction;
}

}  // namespace esf
