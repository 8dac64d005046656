// Semantic actions of a map group part: the :MAPG tag and the area statements
// (:AREA with SIZE, STARTPOS and DEVICE). Each area is a record of its own; the
// device service files it under its device, and the group's check turns the
// filed areas into the stored group at the part's end.
#include <cctype>
#include <cstring>
#include <optional>

#include "esf_internal.h"
#include "record_actions.h"

namespace {

using namespace esf;

constexpr uint32_t kMapGroupMemberType = 0x20000000u;
constexpr uint8_t kMapGroupMemberKind = 2;
constexpr uint8_t kNoRecord = 0;  // the opening tag makes no record of its own
constexpr uint8_t kAreaDeviceMode = 2;
constexpr uint16_t kMsgKeywordMissing = 1289, kMsgBadValue = 1295;
constexpr uint32_t kMostRows = 255, kMostColumns = 160;
constexpr uint32_t kDeviceRows = 24;  // the rows of the shared device table
constexpr size_t kDeviceNameWidth = 7;

constexpr uint16_t kOpen = 180, kAreaEnd = 184, kAreaTag = 185, kSize = 186, kStartPos = 187, kDevice = 189,
                   kNumberDevice = 203;

// The one device of the shared table whose name is a number: its value.
std::optional<uint32_t> numericDevice() {
  static const std::optional<uint32_t> value = []() -> std::optional<uint32_t> {
    for (uint32_t code = 0; code < kDeviceRows; ++code) {
      const CmnDeviceRow* row = CmnDeviceQueryRow(code);
      if (row == nullptr || row->name == nullptr) continue;
      uint32_t number = 0;
      size_t digits = 0;
      for (size_t i = 0; i < kDeviceNameWidth && row->name[i] != ' ' && row->name[i] != 0; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(row->name[i]))) {
          digits = 0;
          break;
        }
        number = number * 10 + static_cast<uint32_t>(row->name[i] - '0');
        ++digits;
      }
      if (digits > 0) return number;
    }
    return std::nullopt;
  }();
  return value;
}

class MapGroupAction {
 public:
  explicit MapGroupAction(EsfActionFrame& frame)
      : f_(frame), env_(frame.env), work_(frame.work), state_(contextState(frame.env)) {}

  void run();

 private:
  void unwind() { work_->flags |= kEsfParseUnwind; }
  uint8_t& seen() { return work_->actionBytes[kEsfActionByte2]; }
  // The area the statement in hand fills: the current record of a map group.
  EsfAreaImport* area() const {
    if (state_->partKind != kMapGroupMemberKind) return nullptr;
    return static_cast<EsfAreaImport*>(work_->recordPointers[kPointerCurrent]);
  }
  // SIZE and STARTPOS: two numbers; the first lies just below the top.
  void twoNumbers(uint16_t* first, uint16_t* second) {
    if (first == nullptr || work_->nestingDepth < 2) {
      unwind();
      return;
    }
    const uint32_t depth = work_->nestingDepth;
    work_->nestingDepth = depth - 1;
    env_->lastResult = QYWPEFNO(env_, first, 16, 1, kMostRows, 1);
    work_->nestingDepth = depth;
    env_->lastResult = QYWPEFNO(env_, second, 16, 1, kMostColumns, 1);
  }
  void numberDevice() {
    const EsfToken* top = esfNestingTop(env_);
    const std::optional<uint32_t> wanted = numericDevice();
    if (top == nullptr || !wanted || top->value != *wanted)
      f_.message(kMsgBadValue, work_->keyword, sizeof work_->keyword);
  }
  void areaEnd() {
    if (!(seen() & kEsfGivenDevices))
      f_.message(kMsgKeywordMissing, "DEVICE", 6, work_->currentTag, sizeof work_->currentTag);
    seen() = static_cast<uint8_t>(seen() & ~kEsfGivenDevices);
  }

  EsfActionFrame& f_;
  ProcedureContext* env_;
  ImportWork* work_;
  ImportState* state_;
};

void MapGroupAction::run() {
  EsfAreaImport* a = area();
  switch (f_.code) {
    case kOpen: openPart(f_, kMapGroupMemberType, kMapGroupMemberKind, kNoRecord); return;
    case kAreaTag: env_->lastResult = QYWPEFGI(env_, kEsfEntityArea); return;
    case kSize: twoNumbers(a != nullptr ? &a->rows : nullptr, a != nullptr ? &a->columns : nullptr); return;
    case kStartPos: twoNumbers(a != nullptr ? &a->startRow : nullptr, a != nullptr ? &a->startColumn : nullptr); return;
    case kDevice:
      if (a != nullptr) env_->lastResult = QYWPEFDL(env_, kAreaDeviceMode);
      seen() |= kEsfGivenDevices;
      return;
    case kNumberDevice: numberDevice(); return;
    case kAreaEnd: areaEnd(); return;
    default: return;
  }
}

void mapGroupAction(EsfActionFrame& f) { MapGroupAction(f).run(); }

}  // namespace

namespace esf {

void addMapGroupActions(EsfActionBody* table) {
  for (uint16_t code : {kOpen, kAreaEnd, kAreaTag, kSize, kStartPos, kDevice, kNumberDevice})
    table[code] = mapGroupAction;
}

}  // namespace esf
