// Device names of maps and map-group areas: each name becomes a device code of
// the shared device table; a map records its selection and takes the smallest
// default size of its devices, an area records its device as a member level and
// takes the device's sizes. The converted display models are replaced by the
// generic displays of the same size.
#include <algorithm>
#include <cstring>

#include "esf_internal.h"

namespace {

enum : uint16_t {
  kMsgConvertedReplaced = 1209, kMsgDeviceTwiceInGroup = 1268, kMsgConvertedListed = 1292,
  kMsgDeviceListedTwice = 1294,
};
constexpr uint32_t kUnknownDevice = 255;
constexpr uint32_t kFirstConverted = 251, kLastConverted = 254;
constexpr uint32_t kGenericOfConverted = 13;  // the generic display of the first converted model
constexpr uint16_t kDoubleByteDevice = 0x80;
constexpr uint8_t kParseDoubleByteDevice = 0x10;
constexpr uint32_t kMostCells = 32767;
constexpr uint8_t kLevelKind = '3';
constexpr size_t kLevels = 28;
constexpr size_t kNameWidth = 7;
constexpr char kSelected = 'S';

// The text is padded with blanks to seven characters and ends with a NUL. Longer names are cut, so
// lookups see one fixed form.
struct Name {
  const EsfToken* token;
  char text[kNameWidth + 1];
};

Name nameOf(const EsfToken* t) {
  Name n{t, {}};
  std::memset(n.text, ' ', kNameWidth);
  std::memcpy(n.text, t->text, std::min<size_t>(std::min<uint32_t>(t->length, kEsfTokenTextBytes), kNameWidth));
  n.text[kNameWidth] = 0;
  return n;
}

bool converted(uint32_t code) { return code >= kFirstConverted && code <= kLastConverted; }

// The first four characters of the first converted model's name are looked up once and kept for
// later calls. If the table has no such row, the next call tries again.
const char* familyPrefix() {
  static char prefix[5] = {};
  if (prefix[0] == 0)
    if (const CmnDeviceRow* row = CmnDeviceQueryRow(kFirstConverted)) std::memcpy(prefix, row->name, 4);
  return prefix;
}

uint32_t codeOf(const char* name) { return CmnDeviceQueryCode(name); }

void report(ProcedureContext* env, const EsfToken* at, uint16_t number, const char* text1, uint16_t length1,
            const char* text2, uint16_t length2, bool mark) {
  ImportWork* work = esfParseState(env);
  // After a stop no more messages are issued.
  if (work->highestSeverity == kEsfStop) return;
  uint32_t line = 0;
  const char* record = EsfLocateMessage(env, at != nullptr ? at->line : work->inputLine, &line);
  MessageInsert inserts[2] = {{nullptr, text1, length1, 'C', 0}, {nullptr, text2, length2, 'C', 0}};
  inserts[0].next = &inserts[1];
  esf::issue(env, record, line, number, 0, inserts, 2, mark);
}

// Codes from 24 up, which include the converted models and the unknown device, are not looked up.
// The flag is only set here, so one double-byte device among several is enough.
void markDoubleByte(ImportWork* work, uint32_t code) {
  const CmnDeviceRow* row = code < 24 ? CmnDeviceQueryRow(code) : nullptr;
  if (row != nullptr && (row->flags & kDoubleByteDevice)) work->flags |= kParseDoubleByteDevice;
}

uint32_t areaDevice(ProcedureContext* env, EsfAreaImport* area, const EsfToken* value, const EsfToken** culprit) {
  ImportWork* work = esfParseState(env);
  ImportState* state = contextState(env);
  Name name = nameOf(value);
  uint32_t code = kUnknownDevice;
  // A name with the converted family's prefix must resolve to a converted model, and any other
  // name to a code below 24. Everything else becomes the unknown device.
  if (std::memcmp(name.text, familyPrefix(), 4) == 0) {
    const uint32_t c = codeOf(name.text);
    if (converted(c)) code = c;
  } else {
    const uint32_t c = codeOf(name.text);
    if (c < 24) code = c;
  }
  markDoubleByte(work, code);
  // One given dimension is enough for both to count as given, and the device's defaults are then
  // not applied.
  const bool sizeUnset = area->rows == 0 && area->columns == 0;
  uint32_t result = 0;
  const uint32_t levels = std::min<uint32_t>(work->memberRecordCount, kLevels);
  for (uint32_t i = 0; i < levels; ++i)
    if (state->memberCounters[i][1] == code) {
      result = kMsgDeviceTwiceInGroup;
      *culprit = value;
    }
  // A new level is added when the device is not a duplicate and there is still room. A duplicate
  // changes no level, but the area still receives its sizes below.
  if (result == 0 && levels < kLevels) {
    state->memberCounters[levels][0] = kLevelKind;
    state->memberCounters[levels][1] = static_cast<uint8_t>(code);
    state->memberRecords[levels] = area;
    work->memberRecordCount = static_cast<uint8_t>(levels + 1);
  }
  // An unknown device keeps the area's given size and no maximum.
  if (const CmnDeviceRow* row = code != kUnknownDevice ? CmnDeviceQueryRow(code) : nullptr) {
    // Rows are reduced until the area fits the cell limit, while the columns stay. With 255 rows
    // and 132 columns, 248 rows remain, since 248 * 132 = 32736.
    uint32_t rows = row->maxRows;
    const uint32_t columns = row->maxColumns;
    while (rows > 0 && rows * columns > kMostCells) --rows;
    area->maxRows = static_cast<uint16_t>(rows);
    area->maxColumns = static_cast<uint16_t>(columns);
    if (sizeUnset) {
      area->rows = row->defaultRows;
      area->columns = row->defaultColumns;
    }
  }
  return result;
}

uint32_t mapDevices(ProcedureContext* env, ExpandedMap* map, const EsfToken** culprit) {
  ImportWork* work = esfParseState(env);
  const EsfToken* stack = esfNestingStack(env);
  const uint32_t depth = std::min<uint32_t>(work->nestingDepth, kEsfNestCapacity);
  // Searches down from the top for the nearest equals sign. The names of the list are the tokens
  // above it.
  uint32_t first = depth;
  while (first > 0 && !(stack[first - 1].length == 1 && stack[first - 1].text[0] == '=')) --first;
  if (first == 0) return 0;  // no "=": no list
  // Must be read before the loop, which fills in the size itself. Read later, it would let the
  // first device alone decide.
  const bool sizeUnset = map->mapLines == 0 && map->mapColumns == 0;
  // The whole list is classified first, because what happens to a converted model depends on
  // whether another name appears anywhere in it, even after it.
  bool anyConverted = false, anyOther = false;
  for (uint32_t i = first; i < depth; ++i) {
    const Name n = nameOf(&stack[i]);
    (converted(codeOf(n.text)) ? anyConverted : anyOther) = true;
  }
  if (anyConverted && depth > first)
    report(env, &stack[depth - 1], kMsgConvertedListed, work->keyword, 8, work->currentTag, 9, false);
  uint32_t result = 0;
  for (uint32_t i = first; i < depth; ++i) {
    const Name listed = nameOf(&stack[i]);
    uint32_t code = codeOf(listed.text);
    const char* generic = nullptr;
    if (converted(code)) {
      // Beside other names a converted model is dropped. When it stands alone or with its own
      // kind, it is replaced: code 253 becomes 253 - 251 + 13 = 15.
      if (anyOther) continue;
      code = code - kFirstConverted + kGenericOfConverted;
    }
    const CmnDeviceRow* row = code < 24 ? CmnDeviceQueryRow(code) : nullptr;
    if (row == nullptr) continue;
    if (code != codeOf(listed.text)) generic = row->name;
    markDoubleByte(work, code);
    // Because the comparison uses the replaced code, two names leading to the same generic display
    // count as listed twice. The loop goes on, so the last duplicate is the one reported.
    if (map->devices[code] == kSelected) {
      result = kMsgDeviceListedTwice;
      *culprit = &stack[i];
      continue;
    }
    if (generic != nullptr)
      report(env, &stack[i], kMsgConvertedReplaced, listed.text, static_cast<uint16_t>(kNameWidth), generic,
             static_cast<uint16_t>(std::min<size_t>(std::strlen(generic), 6)), false);
    map->devices[code] = kSelected;
    if (sizeUnset) {
      // Lines and columns are minimized separately, with 0 meaning not yet set. Devices of 43 by
      // 80 and 27 by 132 give 27 by 80.
      if (map->mapLines == 0 || row->defaultRows < map->mapLines) map->mapLines = row->defaultRows;
      if (map->mapColumns == 0 || row->defaultColumns < map->mapColumns) map->mapColumns = row->defaultColumns;
    }
  }
  work->flags |= kEsfParseUnwind;
  return result;
}

uint32_t deviceNames(ProcedureContext* env, uint8_t mode) {
  ImportWork* work = esfParseState(env);
  // The depth is checked here because the area branch reads the top token directly.
  if (work == nullptr || work->nestingDepth == 0 || work->nestingDepth > kEsfNestCapacity) return 0;
  void* record = work->recordPointers[0];
  if (record == nullptr) return 0;
  const EsfToken* culprit = nullptr;
  uint32_t result = 0;
  // The mode decides how the untyped record pointer is read, so it must match the record placed
  // there: 1 for a map, anything else for an area.
  if (mode == 1) result = mapDevices(env, static_cast<ExpandedMap*>(record), &culprit);
  else result = areaDevice(env, static_cast<EsfAreaImport*>(record), &esfNestingStack(env)[work->nestingDepth - 1], &culprit);
  if (result != 0 && culprit != nullptr) {
    char name[8];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, culprit->text, std::min<size_t>(std::min<uint32_t>(culprit->length, kEsfTokenTextBytes), 8));
    report(env, culprit, static_cast<uint16_t>(result), name, 8, work->keyword, 8, true);
  }
  return result;
}

}  // namespace

// Exceptions must not leave a function with C linkage that other code calls, so they end here. The
// 0 returned is the same as for a list without duplicates.
extern "C" uint32_t QYWPEFDL(ProcedureContext* env, uint8_t mode) {
  try {
    return deviceNames(env, mode);
  } catch (...) {
    return 0;
  }
}

