// The frame both semantic-action procedures share: the per-call state, the
// dispatch by action code, the common exit (pending message, error-state
// restore, keyword unwind) and the message location rule. Also the actions of
// the "=" and "." symbols and of yes/no values, and the empty actions.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "esf_internal.h"

namespace {

constexpr uint16_t kKeywordTaken = 1288;
constexpr uint16_t kValueExpected = 1295;
constexpr uint16_t kNameExpected = 1309;
constexpr uint16_t kAfterPeriod = 1286;

constexpr uint8_t kRestoreRequested = 0x01, kRestoreSavedError = 0x02;

EsfToken* topEntry(ProcedureContext* env) { return esfNestingTop(env); }

// Codes that are marked in the grammar but whose action does nothing.
constexpr uint16_t kEmptyActions[] = {16, 18, 19, 743, 790, 818, 820, 824, 830, 836, 900, 908, 910, 912};

// 793: value "=" after a keyword.
void valueEquals(EsfActionFrame& f) {
  f.env->lastResult = QYWPEFCK(f.env);
  f.work->syntaxMessage = kValueExpected;
}

// 794: name "=": the next token is read as a name, never as a keyword.
void nameEquals(EsfActionFrame& f) {
  f.env->lastResult = QYWPEFCK(f.env);
  f.work->flags &= static_cast<uint8_t>(~kEsfParseKeywords);
  f.work->syntaxMessage = kNameExpected;
}

// 795: a period closed a tag's keywords or a block tag.
void period(EsfActionFrame& f) { f.work->syntaxMessage = kAfterPeriod; }

// 791 and 792: the choice stays in the value token for the keyword's action.
void yes(EsfActionFrame& f) {
  if (EsfToken* t = topEntry(f.env)) t->value |= 1u;
}
void no(EsfActionFrame& f) {
  if (EsfToken* t = topEntry(f.env)) t->value &= ~1u;
}

// The built-in bodies, filled once; read-only afterwards.
const EsfActionBody* builtinBodies() {
  static EsfActionBody table[kEsfLastActionCode + 1] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    esf::addMapActions(table);
    esf::addMapGroupActions(table);
    esf::addKeywordActions(table);
    esf::addDateTimeActions(table);
    esf::addMemberActions(table);
    esf::addProcessActions(table);
    esf::addPsbActions(table);
    esf::addRecordActions(table);
    esf::addAppActions(table);
    esf::addTableActions(table);
  });
  return table;
}

void commonExit(EsfActionFrame& f) {
  ProcedureContext* env = f.env;
  ImportWork* work = f.work;
  if (f.pending != 0) {
    const uint16_t number = static_cast<uint16_t>(f.pending & 0xFFFF);
    if (work->highestSeverity != kEsfStop) {
      work->flags |= kEsfParseMemberError | kEsfParseIssued;
      const EsfToken* top = topEntry(env);
      uint32_t line = 0;
      const char* record = EsfLocateMessage(env, top != nullptr ? top->line : work->inputLine, &line);
      MessageInsert inserts[2] = {{nullptr, f.insert1, f.insert1Length, 'C', 0},
                                  {nullptr, f.insert2, f.insert2Length, 'C', 0}};
      uint16_t count = f.insertCount == 1 || f.insertCount == 2 ? f.insertCount : 0;
      if (count == 2) inserts[0].next = &inserts[1];
      MessageBlock block{{f.tag[0], f.tag[1]}, number, line, 0, count, count > 0 ? inserts : nullptr};
      uint32_t rc = QYWUTY4M(env, record, nullptr, &block, "1");
      env->lastResult = rc;
      if (rc == kEsfStop) work->highestSeverity = kEsfStop;
    }
    if (f.restore & kRestoreRequested) {
      work->flags = static_cast<uint8_t>((work->flags & ~kEsfParseMemberError) |
                                         ((f.restore & kRestoreSavedError) ? kEsfParseMemberError : 0));
    }
  }
  if (work->flags & kEsfParseUnwind) EsfKeywordUnwind(env);
  env->lastResult = 0;
}

uint32_t runAction(ProcedureContext* env, MemberHeader* header, EsfMemberBody* body, uint32_t code, uint16_t first,
                   uint16_t last) {
  ImportWork* work = esfParseState(env);
  if (work == nullptr) return 0;
  const esf::ExchangeState& lib = esf::exchangeState();
  if (lib.actionTrace != nullptr) lib.actionTrace(lib.actionTraceData, static_cast<uint16_t>(code));
  EsfActionFrame frame;
  frame.env = env;
  frame.header = header;
  frame.body = body;
  frame.work = work;
  frame.code = static_cast<uint16_t>(code);
  std::memset(frame.insert1, ' ', sizeof frame.insert1);
  std::memset(frame.insert2, ' ', sizeof frame.insert2);
  work->flags &= static_cast<uint8_t>(~kEsfParseUnwind);
  if (code >= first && code <= last) {
    if (EsfActionBody run = EsfActionBodyOf(static_cast<uint16_t>(code))) {
      try {
        run(frame);
      } catch (...) {
        // An action that cannot go on stops the run as when memory runs out.
        work->highestSeverity = kEsfStop;
        esf::setMessageArea(env, kEsfNoMemory);
      }
    } else if (ImportState* state = contextState(env)) {
      // A marked production whose action this import does not have: the member
      // cannot be read whole, so its end refuses to store it.
      state->memberFlags3 |= kEsfUnreadEntity;
    }
  }
  commonExit(frame);
  return frame.pending;
}

}  // namespace

void EsfActionFrame::message(uint16_t number, const char* text1, uint16_t length1, const char* text2,
                             uint16_t length2) {
  pending = number;
  insertCount = 0;
  if (text1 != nullptr) {
    insert1Length = static_cast<uint8_t>(std::min<size_t>(length1, sizeof insert1));
    std::memset(insert1, ' ', sizeof insert1);
    std::memcpy(insert1, text1, insert1Length);
    insertCount = 1;
  }
  if (text2 != nullptr) {
    insert2Length = static_cast<uint8_t>(std::min<size_t>(length2, sizeof insert2));
    std::memset(insert2, ' ', sizeof insert2);
    std::memcpy(insert2, text2, insert2Length);
    insertCount = 2;
  }
}

void EsfActionFrame::keepErrorState() {
  restore = static_cast<uint8_t>(kRestoreRequested | ((work->flags & kEsfParseMemberError) ? kRestoreSavedError : 0));
}

namespace esf {

void addKeywordActions(EsfActionBody* table) {
  for (uint16_t code : kEmptyActions) table[code] = EsfEmptyAction;
  table[791] = yes;
  table[792] = no;
  table[793] = valueEquals;
  table[794] = nameEquals;
  table[795] = period;
}

}  // namespace esf

void EsfEmptyAction(EsfActionFrame&) {}

uint32_t QYWPEFA1_FindChainEnd(void** link) {
  if (link == nullptr) return 0;
  while (*link != nullptr) {
    const uint32_t next = bytes::rd32(static_cast<const unsigned char*>(*link));
    if (next == 0) break;
    *link = partmem::fromLink(next);
  }
  return 0;
}

EsfActionBody EsfActionBodyOf(uint16_t code) {
  if (code > kEsfLastActionCode) return nullptr;
  EsfActionBody set = esf::exchangeState().actionBodies[code];
  if (set != nullptr) return set;
  // Asked for every reduction: the pointer is kept so that the once-only fill's
  // guard (thread-local state in the runtime) is not entered again each time.
  static const EsfActionBody* const builtin = builtinBodies();
  return builtin[code];
}

void EsfSetActionBody(uint16_t code, EsfActionBody body) {
  if (code <= kEsfLastActionCode) esf::exchangeState().actionBodies[code] = body;
}

void EsfSetActionTrace(EsfActionTrace trace, void* data) {
  esf::exchangeState().actionTrace = trace;
  esf::exchangeState().actionTraceData = data;
}

void EsfKeywordUnwind(ProcedureContext* env) {
  ImportWork* work = esfParseState(env);
  const EsfNestEntry* stack = esfNestingStack(env);
  uint32_t depth = std::min<uint32_t>(work->nestingDepth, kEsfNestCapacity);
  bool found = false;
  while (depth > 1 && !found) {
    const EsfNestEntry& top = stack[depth - 1];
    if (top.length == 1 && top.text[0] == '=') found = true;
    else --depth;
  }
  if (depth > 1) --depth;
  work->nestingDepth = depth;
  work->syntaxMessage = kKeywordTaken;
}

const char* EsfLocateMessage(ProcedureContext* env, uint32_t line, uint32_t* messageLine) {
  ImportWork* work = esfParseState(env);
  const bool current = line >= work->inputLine;
  const char* record = current ? contextState(env)->currentRecord : work->previousRecord;
  *messageLine = current ? work->inputLine : work->previousLine;
  work->messageRecord = record;
  work->messageLine = *messageLine;
  return record;
}

extern "C" uint32_t QYWPEFA1(ProcedureContext* env, MemberHeader* header, EsfMemberBody* body, uint32_t code) {
  if (env == nullptr || contextState(env) == nullptr) return 0;
  return runAction(env, header, body, code, 0, kEsfFirstA2Code - 1);
}

extern "C" uint32_t QYWPEFA2(ProcedureContext* env, MemberHeader* header, EsfMemberBody* body, uint32_t code) {
  if (env == nullptr || contextState(env) == nullptr) return 0;
  return runAction(env, header, body, code, kEsfFirstA2Code, kEsfLastActionCode);
}
