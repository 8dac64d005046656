// The map group check (QYWUTY42): every area must fit on its device; when all
// fit, the group's stored form is built from the areas the import collected,
// one area record per slot in slot order.
#include <algorithm>
#include <cstring>

#include "check_support.h"
#include "part_checks.h"

namespace {

using namespace esf;

constexpr uint16_t kMsgAreaDoesNotFit = 1267;
constexpr size_t kAreaSlots = 28;
constexpr size_t kDeviceNameWidth = 7;
constexpr uint32_t kGroupSignature = 0xD0C3A793u;

// A slot holds an area while its kind byte and its record are set; the first
// empty slot ends the list.
size_t areaCount(const ImportState* state) {
  size_t n = 0;
  while (n < kAreaSlots && state->memberCounters[n][0] != 0 && state->memberRecords[n] != nullptr) ++n;
  return n;
}

void deviceName(const CmnDeviceRow* row, char out[kDeviceNameWidth]) {
  std::memset(out, ' ', kDeviceNameWidth);
  const size_t n = strnlen(row->name, kDeviceNameWidth);
  for (size_t i = 0; i < n; ++i) {
    const char c = row->name[i];
    out[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
}

uint32_t check(ProcedureContext* env) {
  ImportState* state = contextState(env);
  ImportWork* work = esfParseState(env);
  if (state == nullptr || work == nullptr) return kCheckStop;
  const size_t count = areaCount(state);
  CheckReport report(env);
  for (size_t i = 0; i < count && !report.stopped(); ++i) {
    const auto* area = static_cast<const EsfAreaImport*>(state->memberRecords[i]);
    const CmnDeviceRow* row = CmnDeviceQueryRow(state->memberCounters[i][1]);
    if (row == nullptr) continue;  // an unknown device was reported when it was read
    const uint32_t lastRow = uint32_t{area->rows} + area->startRow - 1;
    const uint32_t lastColumn = uint32_t{area->columns} + area->startColumn - 1;
    if (lastRow > row->maxRows || lastColumn > row->maxColumns) {
      char name[kDeviceNameWidth];
      deviceName(row, name);
      report.file(kMsgAreaDoesNotFit, 8, 0, name, kDeviceNameWidth);
    }
  }
  if (report.result() != 0) {
    // The group head is built only when every area fits: a group whose areas
    // were reported has nothing that may be stored.
    clearStoreMembers(env);
    return report.result();
  }

  auto* head = static_cast<ExpandedGrp*>(EsfAllocateRecord(env, sizeof(ExpandedGrp), false));
  if (head == nullptr) {
    setMessageArea(env, kEsfNoMemory);
    return kCheckStop;
  }
  std::memset(head, 0, sizeof *head);
  head->reserved0 = kGroupSignature;
  head->reserved1 = 1;
  head->nodes.set(static_cast<ModelInfoNode*>(work->modelInfo));
  GroupArea* last = nullptr;
  for (size_t i = 0; i < count; ++i) {
    auto* stored = static_cast<GroupArea*>(EsfAllocateRecord(env, sizeof(GroupArea), false));
    if (stored == nullptr) {
      setMessageArea(env, kEsfNoMemory);
      return kCheckStop;
    }
    const auto* area = static_cast<const EsfAreaImport*>(state->memberRecords[i]);
    std::memset(stored, 0, sizeof *stored);
    stored->rows = area->rows;
    stored->columns = area->columns;
    stored->startRow = area->startRow;
    stored->startColumn = area->startColumn;
    stored->device = state->memberCounters[i][1];
    if (last == nullptr) head->areas.set(stored);
    else last->next.set(stored);
    last = stored;
  }
  state->memberRecords[0] = head;
  state->part = head;
  return 0;
}

}  // namespace

extern "C" uint32_t QYWUTY42(ProcedureContext* env) {
  if (env == nullptr) return kCheckStop;
  return check(env);
}
