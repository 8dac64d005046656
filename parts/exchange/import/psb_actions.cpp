// The actions of a PSB member's body: each ":PCB" opens a segment record with
// its type and database name; the first ":SENSEG" after it fills that record's
// segment, parent and key names, and every further ":SENSEG" opens a record of
// type 0 (another sensitive segment of the same PCB).
#include <cstring>

#include "esf_internal.h"
#include "import_forms.h"

namespace {

using namespace esf;

// Set once a ":SENSEG" filled the current record; every ":PCB" clears it.
constexpr uint8_t kSegmentGiven = 0x01;  // action byte 2 of a PSB member
constexpr uint8_t kTypeTp = 1, kTypeDb = 2, kTypePlud = 3;
constexpr uint16_t kMsgKeywordMissing = 1289, kMsgBadValue = 1295;
constexpr size_t kNameBytes = 8;
constexpr uint8_t kPsbMemberKind = 33;  // ImportState::partKind of a PSB member

// The segment record in hand; never the PSB head, which is current until the
// first ":PCB" made a record.
PsbSegmentImport* current(EsfActionFrame& f) {
  const ImportState* state = contextState(f.env);
  void* record = f.work->recordPointers[0];
  if (state->partKind != kPsbMemberKind || record == state->memberRecords[0]) return nullptr;
  return static_cast<PsbSegmentImport*>(record);
}

EsfToken* top(EsfActionFrame& f) { return esfNestingTop(f.env); }

bool open(EsfActionFrame& f) {
  const uint32_t rc = QYWPEFGI(f.env, kEsfEntityPsbSegment);
  f.env->lastResult = rc;
  f.work->entityLine = tagLine(f);
  if (PsbSegmentImport* seg = rc == 0 ? current(f) : nullptr) seg->line = f.work->entityLine;
  return rc == 0;
}

void check(EsfActionFrame& f, char* field) {
  if (field != nullptr) QYWPEFCF(f.env, field, kNameBytes, 'y');
}

void setType(EsfActionFrame& f, uint8_t type) {
  if (PsbSegmentImport* seg = current(f)) seg->stored.pcbType = type;
}

// PARENT given as a number: only the single digit 0 names a root segment.
void parentNumber(EsfActionFrame& f) {
  const EsfToken* t = top(f);
  if (t == nullptr || t->value != 0 || t->length > 1) {
    // The "=" and the value stay on the nesting stack until the next tag.
    f.message(kMsgBadValue, f.work->keyword, sizeof f.work->keyword);
    return;
  }
  if (PsbSegmentImport* seg = current(f)) {
    seg->stored.parent[0] = '0';
    seg->stored.parent[1] = 0;
    std::memset(seg->stored.parent + 2, ' ', 6);
  }
  f.work->flags |= kEsfParseUnwind;
}

void psbAction(EsfActionFrame& f) {
  PsbSegmentImport* seg = current(f);
  uint8_t& byte2 = f.work->actionBytes[kEsfActionByte2];
  switch (f.code) {
    case 746:
      open(f);
      byte2 &= static_cast<uint8_t>(~kSegmentGiven);
      return;
    case 747: check(f, seg != nullptr ? seg->stored.dbName : nullptr); return;
    case 748: f.work->flags |= kEsfParseUnwind; return;
    case 749: setType(f, kTypeDb); return;
    case 750: setType(f, kTypeTp); return;
    case 751: setType(f, kTypePlud); return;
    case 752: {
      if (seg == nullptr || seg->stored.segment[0] != 0) return;
      MessageInsert inserts[2] = {{nullptr, "SEGMENT", 7, 'C', 0}, {nullptr, f.work->currentTag, 9, 'C', 0}};
      inserts[0].next = &inserts[1];
      issue(f.env, nullptr, f.work->entityLine, kMsgKeywordMissing, 0, inserts, 2);
      return;
    }
    case 753:
      if ((byte2 & kSegmentGiven) && !open(f)) return;
      byte2 |= kSegmentGiven;
      f.work->entityLine = tagLine(f);
      if (PsbSegmentImport* now = current(f)) now->line = f.work->entityLine;
      return;
    case 754: check(f, seg != nullptr ? seg->stored.segment : nullptr); return;
    case 756: check(f, seg != nullptr ? seg->stored.ikey : nullptr); return;
    case 757: parentNumber(f); return;
    case 758: check(f, seg != nullptr ? seg->stored.parent : nullptr); return;
    default: return;
  }
}

}  // namespace

namespace esf {

void addPsbActions(EsfActionBody* table) {
  for (uint16_t code = 746; code <= 758; ++code)
    if (code != 755) table[code] = psbAction;
}

}  // namespace esf
