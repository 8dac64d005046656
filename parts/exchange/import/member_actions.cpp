// The member tags and names of the raw, PSB and text members, the group name of
// maps and map groups, and the completion of every member: the actions decide
// whether a finished member is stored, hand it to the member writer, record its
// result entry and return the run records to their per-member start.
#include <cstring>

#include "esf_internal.h"
#include "exchange_front.h"

namespace {

constexpr uint32_t kStop = 20, kStopCodes = 12;
constexpr uint8_t kRunKeepsBody = 0x20;                                  // ProcedureContext::flags
constexpr uint8_t kExitKeptBody = 0x01;                                  // ImportState::memberFlags3
constexpr uint8_t kKindUnchanged = 0xFF;

struct Opener {
  uint16_t code;
  uint32_t memberType;
  uint8_t memberKind;  // kKindUnchanged: the member kind stays
  uint8_t entityKind;
};
constexpr Opener kOpeners[] = {
    {734, 0x400000, kKindUnchanged, 31}, {739, 0x4000000, 33, 24}, {761, 0x200000, 14, 32},
    {766, 0x100000, 13, 33},             {771, 0x80000, 12, 34},    {776, 0x40000, 10, 35},
    {781, 0x20000, 11, 36},
};

struct NameKeyword {
  uint16_t code;
  uint16_t length;  // every length selects the check's name rule
};
constexpr NameKeyword kNames[] = {
    {735, 18}, {740, 8}, {762, 32}, {767, 32}, {772, 32}, {777, 32}, {782, 32}, {797, 6},
};

void openMember(EsfActionFrame& f) {
  for (const Opener& o : kOpeners) {
    if (o.code != f.code) continue;
    esf::openPart(f, o.memberType, o.memberKind, o.entityKind);
    return;
  }
}

void takeName(EsfActionFrame& f) {
  for (const NameKeyword& n : kNames)
    if (n.code == f.code && f.env->status != nullptr) QYWPEFCF(f.env, f.env->status->partName, n.length, 'n');
}

// 854: the member is complete.
void completeMember(EsfActionFrame& f) {
  ProcedureContext* env = f.env;
  ImportWork* work = f.work;
  ImportState* state = contextState(env);
  MemberHeader* header = f.header;
  bool stored = false;
  if (state->memberFlags3 & kEsfUnreadEntity) {
    // Storing what was read would lose the entities the import cannot read yet.
    MessageInsert insert{nullptr, work->partTag, sizeof work->partTag, 'C', 0};
    esf::issue(env, nullptr, 0, kEsfUnknownToken, 0, &insert, 1);
  }
  if (!(work->flags & kEsfParseMemberError) && header != nullptr) {
    if (env->lastResult >= kStop) {
      work->highestSeverity = kStop;
    } else if (state->flags & kEsfMemberMayBeStored) {
      stored = true;
      VALPESTR(env->status->partName, sizeof header->name, header->name);
      VALPESTR(env->status->mapName, sizeof header->secondaryName, header->secondaryName);
      const uint32_t rc = VALPEWRT(env, f.body, header);
      env->lastResult = rc;
      if (rc >= kStopCodes) work->highestSeverity = rc;
    }
  }
  QYWPEFVI(env, header != nullptr ? header->type : 0, stored ? '1' : '0');
  if (work->highestSeverity < kStopCodes && (state->flags & kEsfEveryMemberStored) && !stored)
    state->flags &= static_cast<uint8_t>(~kEsfEveryMemberStored);
  const bool kept = (env->flags & kRunKeepsBody) || (state->memberFlags3 & kExitKeptBody);
  if (!kept && f.body != nullptr && f.body->arena != nullptr) {
    ParserArena trees{f.body->arena};
    uint32_t code = 0;
    QYWPLFRM(&trees, &code);
    *f.body = EsfMemberBody{};
  }
  QYWPEFCL(env);
  if (header != nullptr) *header = MemberHeader{};
  std::memset(env->clock, 0, sizeof env->clock);
}

}  // namespace

namespace esf {

void openPart(EsfActionFrame& f, uint32_t memberType, uint8_t memberKind, uint8_t entityKind) {
  if (f.header != nullptr) f.header->type = memberType;
  f.env->flags &= static_cast<uint8_t>(~kEsfRunListed);
  const uint32_t depth = f.work->nestingDepth;
  if (depth >= 1 && depth <= kEsfNestCapacity)
    std::memcpy(f.work->partTag, esfNestingStack(f.env)[depth - 1].text, sizeof f.work->partTag);
  if (memberKind != kKindUnchanged) contextState(f.env)->partKind = memberKind;
  f.env->lastResult = QYWPEFGI(f.env, entityKind);
}

void addMemberActions(EsfActionBody* table) {
  for (const Opener& o : kOpeners) table[o.code] = openMember;
  for (const NameKeyword& n : kNames) table[n.code] = takeName;
  table[854] = completeMember;
}

}  // namespace esf
