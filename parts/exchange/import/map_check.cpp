// The map check: the map against the devices it is selected for (QYWUTY4V),
// and the layout step of each field (QYWUTY4Y), which lays the fields out on
// the map's grid, one attribute position before each, reports what leaves the
// map, overlaps, wraps where it may not or stands out of order, and fills each
// empty stretch after a field with a protected auto-skip constant field.
#include <cstdio>
#include <cstring>

#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using namespace esf;

enum : uint16_t {
  kMsgHelpKeyBypassed = 1003, kMsgDeviceClasses = 1208, kMsgDoesNotFit = 1249, kMsgTooLarge = 1250,
  kMsgWrapsDbcs = 1246, kMsgOverlap = 1251, kMsgOutside = 1253, kMsgEndsMap = 1254, kMsgOrder = 1255,
};
constexpr uint8_t kFieldVariable = 0x01, kFieldDbcs = 0x02, kFieldMix = 0x04, kFieldAskip = 0x80;
constexpr uint8_t kAttrProtect = 0x01;
constexpr uint8_t kDevicePrinter = 0x40, kDeviceDbcs = 0x80;
enum : uint8_t { kClassDbcsPrinter = 1, kClassDbcsDisplay = 2, kClassPrinter = 4, kClassDisplay = 8 };
constexpr uint32_t kMostPositions = 32767;
constexpr size_t kDevices = 24, kDeviceName = 7, kBypassKeys = 5, kPositionText = 7;
constexpr uint16_t kNoColumn = 0xFFFF;

constexpr MapDeviceSize kSizes[] = {
#include "map_sizes.inc"
};
// kSizes is read with the same index as map_->devices, so a row too many or too few stops the
// build instead of pairing a device with another one's size.
static_assert(sizeof kSizes / sizeof kSizes[0] == kDevices);

MapFieldImport* fieldOf(MapField* f) { return reinterpret_cast<MapFieldImport*>(f); }
MapFieldImport* nextOf(const MapFieldImport* f) { return reinterpret_cast<MapFieldImport*>(partmem::fromLink(f->next)); }
void link(MapFieldImport* f, MapFieldImport* next) { f->next = partmem::toLink(next); }

// Null stands for two cases, no import state and a state without a map; QYWUTY4V asks contextState
// again to tell them apart.
ExpandedMap* currentMap(ProcedureContext* env) {
  ImportState* state = contextState(env);
  return state != nullptr ? static_cast<ExpandedMap*>(state->currentMap) : nullptr;
}

// Files a map message; every one makes the part invalid. False when the store failed.
bool mapMessage(CheckReport& report, ProcedureContext* env, uint16_t number, uint32_t line,
                MessageInsert* inserts = nullptr, uint16_t count = 0) {
  if (!report.fileInserts(number, 8, line, inserts, count)) return false;
  clearStoreMembers(env);
  return true;
}

// Leaves blanks where the name is short or the index has no row. The result has no terminating
// NUL, so it must travel with its length of kDeviceName.
void deviceName(uint32_t index, char out[kDeviceName]) {
  std::memset(out, ' ', kDeviceName);
  if (const CmnDeviceRow* row = CmnDeviceQueryRow(index))
    std::memcpy(out, row->name, strnlen(row->name, kDeviceName));
}

class MapLayout {
 public:
  MapLayout(ProcedureContext* env, ExpandedMap* map) : env_(env), map_(map), report_(env) {}

  // A message that was filed does not end the check; only one that could not be filed does, with
  // kCheckStop. The state needs no null test because the map was reached through it.
  uint32_t run() {
    ImportState* state = contextState(env_);
    // Set before the first test, since each message filed below calls clearStoreMembers.
    state->flags |= kStoreMembers;
    const uint32_t rows = map_->mapLines, columns = map_->mapColumns;
    // A start of 0, or kNoColumn for the column, fixes no place, and the map is then measured as
    // if it began at 1.
    const bool fixedRow = map_->startLine != 0, fixedColumn = map_->startColumn != 0 && map_->startColumn != kNoColumn;
    // The last column the map covers on the device: 80 columns from start column 3 end at 80 + 3 -
    // 1 = 82, which does not fit 80 usable columns.
    const uint32_t lastColumn = columns + (fixedColumn ? map_->startColumn - 1u : 0u);
    const uint32_t lastRow = rows + (fixedRow ? map_->startLine - 1u : 0u);
    if (rows * columns > kMostPositions && !message(kMsgTooLarge)) return kCheckStop;
    uint8_t classes = 0;
    bool widthsDiffer = false, first = true;
    uint32_t width = 0, narrowest = 0;
    for (uint32_t i = 0; i < kDevices; ++i) {
      if (map_->devices[i] != 'S') continue;
      const MapDeviceSize& d = kSizes[i];
      // The first selected device sets the width that the others are compared with; one that
      // differs from it is enough to set widthsDiffer.
      if (first) {
        width = narrowest = d.usableColumns;
        first = false;
      } else {
        if (d.usableColumns != width) widthsDiffer = true;
        if (d.usableColumns < narrowest) narrowest = d.usableColumns;
      }
      if (lastColumn > d.usableColumns || lastRow > d.usableRows) {
        char name[kDeviceName];
        deviceName(i, name);
        MessageInsert insert{nullptr, name, kDeviceName, 'C', 0};
        if (!message(kMsgDoesNotFit, &insert, 1)) return kCheckStop;
      }
      const bool printer = d.flags & kDevicePrinter, dbcs = d.flags & kDeviceDbcs;
      // Each device sets one of four bits, with the double-byte printer tested first because it
      // would match both of the following cases.
      classes |= printer && dbcs ? kClassDbcsPrinter : dbcs ? kClassDbcsDisplay : printer ? kClassPrinter : kClassDisplay;
    }
    // One bit set means one class: 4 & 3 is 0, while a printer and a display give 12 & 11 = 8.
    // With no device selected classes is 0, which gets the message too.
    const bool oneClass = classes != 0 && (classes & (classes - 1)) == 0;
    if (!oneClass && !message(kMsgDeviceClasses)) return kCheckStop;
    uint8_t layout = 0;
    // The flag is also set when the devices agree but are all wider than the map, such as a
    // 60-column map on 80-column devices. FieldLayout then holds variable fields to stricter rules
    // at the right edge.
    if (widthsDiffer || narrowest > columns) layout |= kMapLayoutWidths;
    if (classes & (kClassDbcsPrinter | kClassDbcsDisplay)) layout |= kMapLayoutDbcs;
    if (classes & kClassDbcsPrinter) layout |= kMapLayoutDbcsPrinters;
    if (map_->helpKey != 0) {
      // The list of bypass keys ends at the first 0 or after five entries. The break keeps a key
      // that is listed twice to one message.
      for (size_t k = 0; k < kBypassKeys && map_->bypassKeys[k] != 0; ++k) {
        if (map_->bypassKeys[k] != map_->helpKey) continue;
        if (!message(kMsgHelpKeyBypassed)) return kCheckStop;
        break;
      }
    }
    // The fields are checked last, because the walk in QYWUTY4X needs the layout flags gathered
    // from the devices.
    return QYWUTY4X(env_, layout) != 0 ? kCheckStop : 0;
  }

 private:
  bool message(uint16_t number, MessageInsert* inserts = nullptr, uint16_t count = 0) {
    return mapMessage(report_, env_, number, 0, inserts, count);
  }

  ProcedureContext* env_;
  ExpandedMap* map_;
  CheckReport report_;
};

// "rrr,ccc": a field's position for the order and overlap messages.
void positionText(const MapFieldImport* f, char out[kPositionText + 1]) {
  // The remainder keeps each number to three digits, so the text fills exactly seven characters:
  // row 5, column 12 gives "  5, 12", and row 1005 also shows as "  5".
  std::snprintf(out, kPositionText + 1, "%3u,%3u", static_cast<unsigned>(f->row % 1000),
                static_cast<unsigned>(f->column % 1000));
}

// Handles one field and is built anew for each. What carries over between fields is the caller's
// running position and the field list, into which fillers are linked.
class FieldLayout {
 public:
  FieldLayout(ProcedureContext* env, ExpandedMap* map, MapFieldImport* field, uint32_t* position, uint8_t layout)
      : env_(env), map_(map), f_(field), position_(position), layout_(layout), report_(env) {}

  // The early returns for a field outside the map, badly wrapped or out of order leave the running
  // position unchanged and make no filler.
  uint32_t run() {
    const uint32_t rows = map_->mapLines, columns = map_->mapColumns;
    // A map without a size has no grid to lay its fields out on.
    if (rows == 0 || columns == 0) return 0;
    const uint32_t size = rows * columns;
    // The column is where the data starts, so this is the position just after the data, where the
    // next attribute goes: column 10 with 5 bytes fills 10 to 14 and gives 15.
    const uint32_t end = uint32_t{f_->column} + f_->bytes;
    const bool variable = f_->flags & (kFieldVariable | kFieldDbcs | kFieldMix);
    if (f_->column > columns || f_->row > rows) return rowColumn(kMsgOutside);
    // With 80 columns, a variable field at column 71 is reported as kMsgEndsMap with 9 bytes (end
    // 80) and as kMsgOutside with 10 (end 81).
    if ((layout_ & kMapLayoutWidths) && variable && end >= columns)
      return rowColumn(end > columns ? kMsgOutside : kMsgEndsMap);
    // A mixed field may not run past the row at all here, a pure double-byte field only if it
    // starts in an even column.
    if (end > columns && (layout_ & kMapLayoutDbcsPrinters) &&
        ((f_->flags & kFieldMix) || ((f_->flags & kFieldDbcs) && (f_->column & 1))))
      return rowColumn(kMsgWrapsDbcs);
    MapFieldImport* next = nextOf(f_);
    // The next field lies outside the map and gets its own message when the walk reaches it, so
    // measuring a gap or an overlap against it would mean nothing.
    if (next != nullptr && (next->column > columns || next->row > rows)) return done();
    if (next != nullptr && (next->row < f_->row || (next->row == f_->row && next->column < f_->column)))
      return pair(kMsgOrder, next);

    // The earliest position at which the next field's data may start.
    const int64_t k = int64_t{f_->bytes} - (int64_t{columns} - f_->column);
    // k is how far the data and the attribute after it run past the row. With 80 columns, column
    // 70 and 20 bytes, k is 20 - 10 = 10, so the next data may start in column 11 of the next row.
    int64_t nextRow, nextColumn;
    if (k > 0) {
      nextRow = f_->row + k / columns + 1;
      nextColumn = k % columns + 1;
    } else if (k == 0) {
      nextRow = f_->row + 1;
      nextColumn = 1;
    } else {
      nextRow = f_->row;
      nextColumn = int64_t{f_->column} + f_->bytes + 1;
    }
    // Past the last row the position goes on at the top of the map: row 25 of 24 becomes row 1.
    if (nextRow > rows) nextRow -= rows;

    bool lastField = next == nullptr;
    if (next != nullptr) {
      // Counts from the top of the map, unaffected by the wrap of nextRow above. At size or
      // beyond, no room is left for the field that follows.
      const int64_t last = (int64_t{f_->row} - 1) * columns + f_->column + f_->bytes;
      const bool before = (next->row == nextRow && next->column < nextColumn) || next->row < nextRow;
      if (before || last >= size || f_->bytes >= size) {
        if (!pairMessage(kMsgOverlap, next)) return kCheckStop;
      } else if (next->row > nextRow || next->column > nextColumn) {
        // One position is kept for the next field's attribute. From column 16 to column 20 of the
        // same row that leaves 20 - 16 - 1 = 3 bytes; from row 1, column 16 to row 3, column 5 it
        // is 64 + 80 + 4 = 148.
        const int64_t bytes = next->row == nextRow
                                  ? next->column - nextColumn - 1
                                  : (columns - nextColumn) + (next->row - nextRow - 1) * int64_t{columns} +
                                        next->column - 1;
        if (!filler(nextRow, nextColumn, bytes)) return kCheckStop;
      }
      *position_ += f_->bytes + 1u;
    } else {
      *position_ += f_->bytes + 1u;
      // A last field at 0,0 has no place on the grid, so neither overlap nor filler is worked out
      // for it.
      if (f_->row != 0 || f_->column != 0) {
        if (*position_ > size) {
          if (!pairMessage(kMsgOverlap, fieldOf(map_->fields.get()))) return kCheckStop;
        } else if (*position_ < size) {
          // The filler takes what the running position leaves, less its own attribute: at 100 of
          // 1920 positions it gets 1819 bytes.
          if (!filler(nextRow, nextColumn, int64_t{size} - *position_ - 1)) return kCheckStop;
        }
      }
      // Read again, because a filler linked behind the field means that it no longer ends the
      // list. A filler that went to the head leaves it last.
      lastField = nextOf(f_) == nullptr;
    }
    if (lastField && variable && !mapMessage(report_, env_, kMsgEndsMap, f_->line, inserts_, rowColumnInserts()))
      return kCheckStop;
    return done();
  }

 private:
  uint32_t done() const { return report_.stopped() ? kCheckStop : 0; }

  // The chain is kept in a member, not in a local, so it is still there when the caller files the
  // message after this returns.
  uint16_t rowColumnInserts() {
    inserts_[0] = {&inserts_[1], &f_->row, 2, 'X', 0};
    inserts_[1] = {nullptr, &f_->column, 2, 'X', 0};
    return 2;
  }
  uint32_t rowColumn(uint16_t number) {
    const uint16_t count = rowColumnInserts();
    return mapMessage(report_, env_, number, f_->line, inserts_, count) ? 0 : kCheckStop;
  }
  bool pairMessage(uint16_t number, const MapFieldImport* other) {
    char here[kPositionText + 1], there[kPositionText + 1];
    positionText(f_, here);
    if (other != nullptr) positionText(other, there);
    else std::memset(there, ' ', sizeof there);
    inserts_[0] = {&inserts_[1], here, kPositionText, 'C', 0};
    inserts_[1] = {nullptr, there, kPositionText, 'C', 0};
    return mapMessage(report_, env_, number, f_->line, inserts_, 2);
  }
  uint32_t pair(uint16_t number, const MapFieldImport* other) {
    return pairMessage(number, other) ? 0 : kCheckStop;
  }

  // A protected auto-skip constant field at (row, column) of `bytes`. One of
  // no bytes is still made: its attribute byte is the one blank between two
  // fields, and without it that position would be lost to every layout of
  // the map and to the running position of the last field's filler.
  bool filler(int64_t row, int64_t column, int64_t bytes) {
    // The length must fit the 16-bit bytes field; outside that range no filler is made and the
    // check goes on.
    if (bytes < 0 || bytes > 0xFFFF) return true;
    auto* made = runRecord<MapFieldImport>(env_);
    if (made == nullptr) {
      report_.raise(kCheckStop);
      return false;
    }
    made->row = static_cast<uint16_t>(row);
    made->column = static_cast<uint16_t>(column);
    made->bytes = static_cast<uint16_t>(bytes);
    made->flags = kFieldAskip;
    made->attributes = kAttrProtect;
    MapFieldImport* head = fieldOf(map_->fields.get());
    // A filler that wrapped to the top belongs before the first field, and the caller's walk,
    // which goes on from f_, does not visit it. One linked after f_ is the next field visited and
    // adds its own length to the running position.
    if (head != nullptr && (row < head->row || (row == head->row && column < head->column))) {
      link(made, head);
      map_->fields.set(reinterpret_cast<MapField*>(made));
    } else {
      // The new field takes over the old successor first; in the other order it would point to
      // itself and the rest of the list would be lost.
      link(made, nextOf(f_));
      link(f_, made);
    }
    return true;
  }

  ProcedureContext* env_;
  ExpandedMap* map_;
  MapFieldImport* f_;
  uint32_t* position_;
  uint8_t layout_;
  CheckReport report_;
  MessageInsert inserts_[2] = {};
};

}  // namespace

const MapDeviceSize* EsfMapDeviceSize(uint32_t index) { return index < kDevices ? &kSizes[index] : nullptr; }

extern "C" uint32_t QYWUTY4Y(ProcedureContext* env, MapField* field, uint32_t* position, uint8_t layout) {
  ExpandedMap* map = currentMap(env);
  if (map == nullptr || field == nullptr || position == nullptr) return kCheckStop;
  return FieldLayout(env, map, fieldOf(field), position, layout).run();
}

extern "C" uint32_t QYWUTY4V(ProcedureContext* env) {
  ExpandedMap* map = currentMap(env);
  // Without a current map there is nothing to check, which counts as success; without a state the
  // check cannot run.
  if (map == nullptr) return contextState(env) != nullptr ? 0 : kCheckStop;
  return MapLayout(env, map).run();
}

// A result of 0 means that the check ran to its end, not that it filed no message, so the map is
// also recorded after reported errors.
extern "C" uint32_t QYWUTY41(ProcedureContext* env) {
  const uint32_t rc = QYWUTY4V(env);
  if (rc == 0) {
    ImportState* state = contextState(env);
    if (state->currentMap != nullptr) state->memberRecords[0] = state->currentMap;
  }
  return rc;
}
