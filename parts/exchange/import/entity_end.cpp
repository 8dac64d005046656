// The end-of-entity step: the kind's routine between the member's time-stamp
// check and the level check of the end tag. Kinds without a routine of their
// own run only these common steps.
#include "entity_end.h"

#include <cstring>

#include "esf_internal.h"
#include "exchange_front.h"

namespace {

constexpr uint8_t kInputTimeAhead = 0x20;
enum : size_t { kClockMonth = 3, kClockDay = 4, kClockYear = 5 };
// Members newer than this level are read as the oldest format the import knows.
constexpr char kNewestLevel[3] = {'4', '4', '0'};

// The kinds that end a whole member.
bool partKind(uint8_t kind) {
  switch (kind) {
    case 1: case 2: case 5: case 6: case 9: case 10: case 12: case 21: case 24:
    case 31: case 32: case 33: case 34: case 35: case 36: return true;
    default: return false;
  }
}

// The kinds whose routine only requires a name.
bool nameOnlyKind(uint8_t kind) { return kind == 10 || kind == 24 || (kind >= 31 && kind <= 36); }

struct Step {
  ProcedureContext* env;
  MemberHeader* header;
  ImportWork* work;
  uint32_t result = 0;

  // Messages without a position carry line 0.
  void message(uint16_t number, const MessageInsert* inserts, uint16_t count, bool mark) {
    esf::issue(env, nullptr, 0, number, 0, inserts, count, mark);
  }

  void timeStamp() {
    const bool ahead = (work->readFlags & kInputTimeAhead) != 0;
    work->readFlags &= static_cast<uint8_t>(~kInputTimeAhead);
    if (!ahead || header == nullptr) return;
    const uint16_t* c = env->clock;
    const bool today = header->month == c[kClockMonth] && header->day == c[kClockDay] && header->year == c[kClockYear];
    const bool undated = header->month == 0 && header->day == 0 && header->year == 0;
    if (!today && !undated) return;
    MessageInsert text{nullptr, "TIME", 4, 'C', 0};
    message(kEsfFutureTime, &text, 1, false);
  }

  void nameCheck() {
    const char first = header != nullptr ? header->name[0] : '\0';
    if (first != ' ' && first != '\0') return;
    MessageInsert inserts[2] = {{nullptr, "NAME", 4, 'C', 0}, {nullptr, work->partTag, 9, 'C', 0}};
    inserts[0].next = &inserts[1];
    message(kEsfKeywordMissing, inserts, 2, true);
    result = kEsfKeywordMissing;
  }

  void levelCheck() {
    const char* tag = work->currentTag;
    if (tag[0] != ':' || tag[1] != 'E' || std::memcmp(tag + 2, work->partTag + 1, 7) != 0) return;
    if (work->partTag[0] == '?') return;
    if (std::memcmp(work->headerLevel, kNewestLevel, 3) <= 0) return;  // unsigned byte order
    MessageInsert inserts[2] = {{nullptr, "1.0", 3, 'C', 0}, {nullptr, work->headerLevel, 3, 'C', 0}};
    inserts[0].next = &inserts[1];
    message(kEsfLevelTooNew, inserts, 2, false);
  }
};

}  // namespace

extern "C" uint32_t QYWPEFDF(ProcedureContext* env, MemberHeader* header, uint8_t kind) {
  if (env == nullptr) return 0;
  Step s{env, header, esfParseState(env)};
  if (partKind(kind)) s.timeStamp();
  if (nameOnlyKind(kind)) s.nameCheck();
  s.levelCheck();
  return s.result;
}
