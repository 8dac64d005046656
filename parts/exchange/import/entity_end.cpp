// The end-of-entity step: the kind's routine between the member's time-stamp
// check and the level check of the end tag. The routines check the rules that
// involve several keywords of the finished entity and fill the defaults that
// depend on other keywords; kinds without a routine of their own run only the
// common steps.
#include "entity_end.h"

#include <algorithm>
#include <cstring>

#include "esf_internal.h"
#include "exchange_front.h"
#include "import_forms.h"
#include "record_actions.h"

namespace {

using namespace esf;

constexpr uint32_t kStop = 20;
// A bit of the read flags. It stays set through the ends of inner entities and is used up by the
// time-stamp check when the whole member ends.
constexpr uint8_t kInputTimeAhead = 0x20;
enum : size_t { kClockMonth = 3, kClockDay = 4, kClockYear = 5 };
// Members newer than this level are read as the oldest format the import knows.
constexpr char kNewestLevel[3] = {'4', '4', '0'};

enum : uint16_t {
  kMsgHelpKeyWithoutMap = 1005, kMsgCallParmsDropped = 1007, kMsgCallParmWithoutType = 1010, kMsgMissingForOrg = 1112, kMsgNotForOrg = 1111, kMsgSqlRowKeyOff = 1123,
  kMsgFillerUiType = 1131, kMsgOccursOne = 1132, kMsgProgramMissing = 1135, kMsgFirstUiMissing = 1136,
  kMsgNotForUiType = 1137, kMsgSharedItemKeyword = 1173, kMsgFillerUsage = 1174, kMsgConvertedReplaced = 1209,
  kMsgMapNamedLikeGroup = 1266, kMsgNoLinkData = 1286, kMsgConvertedListed = 1292, kMsgUnicodeRefused = 1295,
};

// Data types (aszDataTypes) and their default byte counts.
enum : uint8_t {
  // The order is the index into the two default tables below. The routines guard that index with a
  // comparison against kTypeUnicode, so it has to stay the last value and a new type needs an
  // entry in both tables.
  kTypeBin = 0, kTypeCha, kTypeDbcs, kTypeHex, kTypeMix, kTypeNum, kTypeNumc, kTypePack, kTypePacf, kTypeUnicode,
};
// Data items and contents columns; record and table items differ for PACK and NUMC.
constexpr uint16_t kPartDefaultBytes[10] = {2, 3, 6, 2, 3, 3, 3, 2, 2, 6};
// Same index as the table above. Only NUMC (3 there) and PACK (2 there) are 0 here, which makes
// itemEnd leave the byte count as it stands.
constexpr uint16_t kItemDefaultBytes[10] = {2, 3, 6, 2, 3, 3, 0, 0, 2, 6};  // 0: unchanged

// Record organisations (aszRcdOrg) and UI types (aszUIType).
enum : uint8_t {
  kOrgIndexed = 0, kOrgRelative, kOrgSerial, kOrgWorkstor, kOrgRedefrec, kOrgHquseg, kOrgSqlRow, kOrgUserInterface,
};
enum : uint8_t {
  kUiNone = 0, kUiInput, kUiOutput, kUiInputOutput, kUiSubmit, kUiSubmitBypass, kUiProgramLink, kUiForm, kUiHidden,
};
// The bound that itemEnd tests before it takes a type's text from aszUIType. It has to grow with
// the enumeration above.
constexpr uint8_t kUiTypeCount = 9;

// Map field flags and attributes, edit flags.
constexpr uint8_t kFieldVariable = 0x01, kFieldMix = 0x04, kFieldAskip = 0x80;
constexpr uint8_t kAttrProtect = 0x01, kAttrNum = 0x80;
constexpr uint8_t kEditHexEdit = 0x02, kEditSosi = 0x08;
constexpr uint8_t kItemNonShared = 0x01;
constexpr uint8_t kSqlColumnKey = 0x02;

// Map groups: member levels of the areas, the converted display models.
constexpr size_t kLevels = 28;
// The four converted codes pair off in order with the generic codes that start at 13: 251 with 13,
// 252 with 14, 253 with 15 and 254 with 16.
constexpr uint32_t kFirstConverted = 251, kLastConverted = 254;
constexpr uint32_t kGenericOfConverted = 13;
constexpr size_t kDeviceNameWidth = 7;
constexpr size_t kWholeMapFieldBytes = 40;
constexpr size_t kTabPositions = 10;
constexpr size_t kTabCountByte = 44;  // the byte after the map's ten tab positions

// Record pointers of the parse state (record pointer n is recordPointers[n - 1]).
enum : size_t { kCurrent = 0, kUiItemPointer = 5, kEditHelpPointer = 6, kLinkDataPointer = 11 };

// The kinds that end a whole member.
bool partKind(uint8_t kind) {
  // Only these kinds run the time-stamp check. Fields, items and columns end inside a member, and
  // listing one of them here would use up the flag before the member itself ends.
  switch (kind) {
    case 1: case 2: case 5: case 6: case 9: case 10: case 12: case 21: case 24:
    case 31: case 32: case 33: case 34: case 35: case 36: return true;
    default: return false;
  }
}

// The kinds whose routine only requires a name.
bool nameOnlyKind(uint8_t kind) { return kind == 10 || kind == 24 || (kind >= 31 && kind <= 36); }

// Looks at the first character only, so a name with a leading blank counts as missing whatever
// follows it.
bool blankOrEmpty(const char* text) { return text[0] == ' ' || text[0] == '\0'; }

// The name of a device code from the shared table, blank-padded to 7.
void deviceName(uint32_t code, char* out) {
  // The result is exactly seven characters without a terminator. A code that the table does not
  // know leaves it all blank.
  std::memset(out, ' ', kDeviceNameWidth);
  if (const CmnDeviceRow* row = CmnDeviceQueryRow(code))
    std::memcpy(out, row->name, std::min(std::strlen(row->name), kDeviceNameWidth));
}

// The working state of one end-of-entity call, built afresh by QYWPEFDF. The kind's routine reads
// the action bytes, in which the keywords of the entity left their bits, and reports through
// message or recorded. Only recorded, and the few places that set the result directly, change what
// the call returns.
struct Step {
  ProcedureContext* env;
  MemberHeader* header;
  ImportWork* work;
  ImportState* state;
  ContextStatus* descriptor;
  uint32_t result = 0;

  uint8_t& actionByte(size_t n) { return work->actionBytes[n]; }

  // The message step: a message with a position shows the record on which the
  // entity began; one without carries `line` (0 unless a routine names one).
  void message(uint16_t number, bool mark, bool position, const char* text1 = nullptr, uint16_t length1 = 0,
               const char* text2 = nullptr, uint16_t length2 = 0, uint32_t line = 0) {
    MessageInsert inserts[2] = {{nullptr, text1, length1, 'C', 0}, {nullptr, text2, length2, 'C', 0}};
    const uint16_t count = text1 == nullptr ? 0 : text2 == nullptr ? 1 : 2;
    // The inserts form a linked list, so the second one has to be hooked to the first. A second
    // text without a first is not shown, because the count is then 0.
    if (count == 2) inserts[0].next = &inserts[1];
    const char* record = nullptr;
    if (position) {
      // Once the run is at stop severity, a positioned message is dropped before its record is
      // looked up. Messages without a position are still passed on.
      if (work->highestSeverity == kStop) return;
      uint32_t shown = 0;
      record = EsfLocateMessage(env, work->entityLine, &shown);
      // The line on which the entity began replaces whatever line the caller passed.
      line = work->entityLine;
    }
    esf::issue(env, record, line, number, 0, count > 0 ? inserts : nullptr, count, mark);
  }
  // A message whose site records its number in the step's result.
  void recorded(uint16_t number, bool mark, bool position, const char* text1 = nullptr, uint16_t length1 = 0,
                const char* text2 = nullptr, uint16_t length2 = 0, uint32_t line = 0) {
    message(number, mark, position, text1, length1, text2, length2, line);
    // The last recorded number wins: a record that lacks KEY and also carries a foreign REDEFREC
    // ends with 1111, not 1112. The number is set even when message stayed silent after a stop.
    result = number;
  }
  void missing(const char* keyword, const char* tag, bool position = false, uint32_t line = 0) {
    // The tag is passed with a fixed length of nine, so the text handed in must have at least nine
    // characters. That is why the field tags in fieldEnd are padded with blanks.
    recorded(kEsfKeywordMissing, true, position, keyword, static_cast<uint16_t>(std::strlen(keyword)), tag, 9, line);
  }
  bool entityTagIs(const char* tag, size_t length) const { return std::memcmp(work->partTag, tag, length) == 0; }
  bool unicodeRefused(uint8_t type) const { return type == kTypeUnicode && env->nlsBytes[1] == 'S'; }

  // ----- common steps -------------------------------------------------------
  void timeStamp() {
    const bool ahead = (work->readFlags & kInputTimeAhead) != 0;
    // Cleared before any of the exits, so that the next member does not inherit the flag.
    work->readFlags &= static_cast<uint8_t>(~kInputTimeAhead);
    if (!ahead || header == nullptr) return;
    const uint16_t* c = env->clock;
    // The flag speaks of the time of day, which says something only together with the date. It
    // counts when the header carries today's date, or no date at all with all three parts zero; a
    // member of another day passes without a message.
    const bool today = header->month == c[kClockMonth] && header->day == c[kClockDay] && header->year == c[kClockYear];
    const bool undated = header->month == 0 && header->day == 0 && header->year == 0;
    if (!today && !undated) return;
    // A member changed later today than now is not stored, wherever it is found.
    message(kEsfFutureTime, true, false, "TIME", 4);
  }

  void nameCheck() {
    if (blankOrEmpty(descriptor->partName)) missing("NAME", work->partTag);
  }

  void levelCheck() {
    const char* tag = work->currentTag;
    // This runs after entities of every kind, so it first makes sure that the current tag ends the
    // member itself. For a part tag :RECORD the current tag must be :ERECORD, compared from the R
    // on; the end tag of an inner item fails here.
    if (tag[0] != ':' || tag[1] != 'E' || std::memcmp(tag + 2, work->partTag + 1, 7) != 0) return;
    if (work->partTag[0] == '?') return;
    // Both levels are three characters, so for digits the byte order is the numeric order: 440
    // passes and 450 is reported.
    if (std::memcmp(work->headerLevel, kNewestLevel, 3) <= 0) return;  // unsigned byte order
    message(kEsfLevelTooNew, false, false, "1.0", 3, work->headerLevel, 3);
  }

  // ----- maps, map fields, map groups ---------------------------------------
  void mapEnd();
  void fieldEnd();
  void mapGroupEnd();
  // ----- data items and contents columns ------------------------------------
  void dataItemEnd();
  void contentsColumnEnd();
  void applicationEnd();
  void tableUseEnd();
  void callParmEnd();
  // ----- records, tables and their items ------------------------------------
  void recordEnd();
  void tableEnd();
  void itemEnd();
  void uiRules(RecordItemImport* item, const char* uiTypeName);
};

void Step::mapEnd() {
  auto* map = static_cast<ExpandedMap*>(state->currentMap);
  // A map without fields is given a single one that covers the whole map, so that its field list
  // is not empty afterwards.
  if (map != nullptr && !map->fields) {
    auto* field = static_cast<unsigned char*>(EsfAllocateRecord(env, kWholeMapFieldBytes, false));
    if (field == nullptr) {
      // The checks below still run after this failure and may replace the result with a message
      // number. The stop survives in the highest severity, which is what entityEndService looks
      // at.
      work->highestSeverity = kStop;
      work->flags |= kEsfParseMemberError;
      esf::setMessageArea(env, kEsfNoMemory);
      result = kStop;
    } else {
      auto* f = reinterpret_cast<MapFieldImport*>(field);
      std::memset(field, 0, kWholeMapFieldBytes);
      std::memset(&f->line, ' ', sizeof f->line);
      // A map of 24 lines and 80 columns gives a field of 1920 bytes. The product is formed in 32
      // bits and then stored in 16.
      f->bytes = static_cast<uint16_t>(static_cast<uint32_t>(map->mapLines) * map->mapColumns);
      map->fields.set(reinterpret_cast<MapField*>(field));
    }
  }
  const char* group = descriptor->partName;
  const char* mapName = descriptor->mapName;
  // The group name field is longer than the map name field. The two are equal only if the leading
  // part matches and the rest of the group name is blank. An empty group name is reported as
  // missing and not compared.
  if (blankOrEmpty(group)) {
    missing("GRPNAME", work->partTag);
  } else if (std::memcmp(group, mapName, sizeof descriptor->mapName) == 0 &&
             std::all_of(group + sizeof descriptor->mapName, group + sizeof descriptor->partName,
                         [](char c) { return c == ' '; })) {
    recorded(kMsgMapNamedLikeGroup, true, false);
  }
  if (blankOrEmpty(mapName)) missing("MAPNAME", work->partTag);
  if ((actionByte(kEsfActionByte2) & kEsfGivenDevices) == 0) missing("DEVICES", work->partTag);
  if (map == nullptr) return;
  if (map->helpKey != 0 && blankOrEmpty(map->helpMap)) recorded(kMsgHelpKeyWithoutMap, true, false);
  // The first zero ends the list, so the positions 5, 20, 0 give a count of 2. The count is stored
  // through a byte pointer at its fixed place in the map.
  uint8_t count = 0;
  while (count < kTabPositions && map->tabPositions[count] != 0) ++count;
  reinterpret_cast<uint8_t*>(map)[kTabCountByte] = count;
  // An exchange sort: every pass runs over the whole range and the sort ends
  // after a pass without an exchange.
  bool swapped = true;
  // At most count - 1 passes run, enough even for a fully reversed list, and a list of none or one
  // is left alone. The positions 30, 10, 20 become 10, 20, 30 in the first pass, and the second
  // finds nothing to exchange and ends the sort.
  for (uint8_t passes = count; passes >= 2 && swapped; --passes) {
    swapped = false;
    for (uint8_t i = 1; i < count; ++i) {
      if (map->tabPositions[i - 1] > map->tabPositions[i]) {
        std::swap(map->tabPositions[i - 1], map->tabPositions[i]);
        swapped = true;
      }
    }
  }
}

// The three required keywords are checked for both sorts of field. After that the paths part: a
// constant field gets its protection default and is done, while a variable field goes on to the
// edit defaults.
void Step::fieldEnd() {
  auto* field = static_cast<MapFieldImport*>(work->recordPointers[kCurrent]);
  if (field == nullptr) return;
  const bool variable = (field->flags & kFieldVariable) != 0;
  const char* tag = variable ? ":VFIELD  " : ":CFIELD  ";
  const uint8_t given1 = actionByte(kEsfActionByte1);
  if (!(given1 & kEsfGivenRow)) missing("ROW", tag, false, field->line);
  if (!(given1 & kEsfGivenColumn)) missing("COLUMN", tag, false, field->line);
  if (!(given1 & kEsfGivenBytes)) missing("BYTES", tag, false, field->line);
  if (!variable) {
    // A constant field for which PROTECT was not given is made both autoskip and protected. A
    // given value is left as it was stored.
    if (!(given1 & kEsfGivenProtect)) {
      field->flags |= kFieldAskip;
      field->attributes |= kAttrProtect;
    }
    return;
  }
  auto* var = reinterpret_cast<MapFieldVar*>(field->variable.get());
  // The variable part, its edits and its numeric edits can each be absent, so every default below
  // tests its own pointer as well as the keyword's bit.
  MapEdits* edits = var != nullptr ? var->mapEdits.get() : nullptr;
  MapNumEdits* num = var != nullptr ? var->numEdits.get() : nullptr;
  const bool numeric = (field->attributes & kAttrNum) != 0;
  // Only members of these two levels get the numeric defaults here: sign L, right-justified,
  // filled with blanks. A keyword that was given keeps its value, and numeric fields of other
  // levels are left unchanged.
  const bool oldLevel = std::memcmp(state->level, "322", 3) == 0 || std::memcmp(state->level, "330", 3) == 0;
  if (oldLevel && numeric) {
    if (!(given1 & kEsfGivenSign) && num != nullptr) num->sign = 'L';
    if (!(given1 & kEsfGivenJustify) && edits != nullptr) edits->justify = 'R';
    if (!(given1 & kEsfGivenFillChar) && edits != nullptr) edits->fillChar = ' ';
  }
  if (!numeric && edits != nullptr && !(actionByte(kEsfActionByte2) & kEsfGivenSosi) && (field->flags & kFieldMix))
    edits->flags |= kEditSosi;
}

void Step::mapGroupEnd() {
  if (blankOrEmpty(descriptor->partName)) {
    missing("GRPNAME", work->partTag);
    return;
  }
  // The levels are a list of up to 28 entries, and the first one with both counter bytes zero ends
  // it. Removing a level must therefore close the gap, or the entries behind it would be lost.
  auto levelEnd = [&](size_t i) { return state->memberCounters[i][0] == 0 && state->memberCounters[i][1] == 0; };
  bool anyConverted = false, anyOther = false;
  // An unknown device (code 255, only from a refused DEVICE) is no converted model.
  auto converted = [](uint8_t code) { return code >= kFirstConverted && code <= kLastConverted; };
  // The whole list is classified before anything changes, because the treatment depends on the
  // mixture. Next to other devices the converted models are removed; when there are only converted
  // models, each is replaced by its generic device, so the group keeps its levels.
  for (size_t i = 0; i < kLevels && !levelEnd(i); ++i)
    (converted(state->memberCounters[i][1]) ? anyConverted : anyOther) = true;
  if (!anyConverted) return;
  message(kMsgConvertedListed, false, false, "DEVICE", 6, ":AREA", 5);
  size_t i = 0;
  while (i < kLevels && !levelEnd(i)) {
    const uint8_t code = state->memberCounters[i][1];
    if (!converted(code)) {
      ++i;
      continue;
    }
    if (anyOther) {
      // The record pointers and the counters are parallel arrays and have to move together. The
      // codes 5, 251, 7 become 5, 7 and a cleared entry, which is the new end of the list.
      size_t last = i;
      while (last + 1 < kLevels && !levelEnd(last + 1)) {
        state->memberRecords[last] = state->memberRecords[last + 1];
        std::memcpy(state->memberCounters[last], state->memberCounters[last + 1], 2);
        ++last;
      }
      state->memberRecords[last] = nullptr;
      state->memberCounters[last][0] = state->memberCounters[last][1] = 0;
      continue;  // the level that moved down is examined next
    }
    // Code 252 gives 252 - 251 + 13 = 14. That code is turned into its name, and the name is
    // looked up again for the code that is stored.
    const uint32_t generic = code - kFirstConverted + kGenericOfConverted;
    char model[kDeviceNameWidth], display[kDeviceNameWidth];
    deviceName(code, model);
    deviceName(generic, display);
    message(kMsgConvertedReplaced, false, false, model, kDeviceNameWidth, display, kDeviceNameWidth);
    // The lookup takes a terminated string, while deviceName writes seven characters without a
    // terminator. The padding blanks stay in the lookup text.
    char lookup[kDeviceNameWidth + 1];
    std::memcpy(lookup, display, kDeviceNameWidth);
    lookup[kDeviceNameWidth] = 0;
    state->memberCounters[i][1] = static_cast<uint8_t>(CmnDeviceQueryCode(lookup));
    ++i;
  }
}

void Step::dataItemEnd() {
  if (blankOrEmpty(descriptor->partName)) missing("NAME", work->partTag);
  auto* item = static_cast<DataItemImport*>(state->memberRecords[0]);
  if (item == nullptr) return;
  ItemDefinition& core = item->core.stored;
  const uint8_t given1 = actionByte(kEsfActionByte1);
  // The comparison keeps an unknown type from reading past the table; such an item keeps its byte
  // count.
  if (!(given1 & kEsfGivenBytes) && core.type <= kTypeUnicode) core.bytes = kPartDefaultBytes[core.type];
  if (unicodeRefused(core.type)) recorded(kMsgUnicodeRefused, true, true, "TYPE", 4);
  MapEdits* edits = item->mapEdits.get();
  MapNumEdits* num = item->numEdits.get();
  // The numeric types get their defaults and leave the routine here, so the code below sees only
  // the others. Unlike in fieldEnd, these defaults do not depend on the member's level.
  switch (core.type) {
    case kTypeBin: case kTypeNum: case kTypeNumc: case kTypePack: case kTypePacf:
      if (!(given1 & kEsfGivenFillChar) && edits != nullptr) edits->fillChar = ' ';
      if (!(given1 & kEsfGivenSign) && num != nullptr) num->sign = 'L';
      if (!(given1 & kEsfGivenJustify) && edits != nullptr) edits->justify = 'R';
      return;
    default: break;
  }
  if (edits == nullptr) return;
  // A HEX item is filled with the character 0 and gets the hex edit, each only if its keyword was
  // absent. FILLCHAR given without HEXEDIT, for instance, keeps the given character but still sets
  // the edit flag.
  if (!(given1 & kEsfGivenFillChar) && core.type == kTypeHex) edits->fillChar = '0';
  if (!(given1 & kEsfGivenHexEdit) && core.type == kTypeHex) {
    edits->flags |= kEditHexEdit;
    return;
  }
  if (!(actionByte(kEsfActionByte2) & kEsfGivenSosi) && core.type == kTypeMix) edits->flags |= kEditSosi;
}

void Step::contentsColumnEnd() {
  auto* column = static_cast<ContentsColumnImport*>(work->recordPointers[kCurrent]);
  if (column != nullptr) {
    if (blankOrEmpty(column->name)) missing("NAME", work->currentTag, true);
    if (unicodeRefused(column->type)) recorded(kMsgUnicodeRefused, true, true, "TYPE", 4);
    if (!(actionByte(kEsfActionByte1) & kEsfGivenBytes) && column->type <= kTypeUnicode)
      column->bytes = kPartDefaultBytes[column->type];
  }
  // The action byte is shared by the columns that follow one another. Without this, a BYTES on one
  // column would keep the next one from getting its default. It is cleared even when there is no
  // column record.
  actionByte(kEsfActionByte1) &= static_cast<uint8_t>(~kEsfGivenBytes);
}

// Every shared element of an item chain loses its own definition: it comes from
// the data item part of the same name.
void resetSharedDefinitions(RecordItemImport* item) {
  for (; item != nullptr; item = item->next.get())
    if (!(item->flags & kItemNonShared)) item->definition.setOffset(0);
}

void Step::recordEnd() {
  if (blankOrEmpty(descriptor->partName)) missing("NAME", work->partTag);
  auto* root = static_cast<RecordImport*>(state->memberRecords[0]);
  if (root == nullptr) return;
  const ExpandedRcd& r = root->stored;
  const uint8_t org = r.org;
  const uint8_t given = work->actionByte, given1 = actionByte(kEsfActionByte1), given2 = actionByte(kEsfActionByte2);
  // These fields count as given when their first byte is not zero. A blank counts as given here,
  // unlike in the test of the part name above.
  const bool key = r.key[0] != 0, fileName = r.fileName[0] != 0, varLength = r.varLength[0] != 0,
             numOccurs = r.numOccurs[0] != 0;
  // ALTSPEC and the title can each be known from two places, the keyword's bit in the action byte
  // or a flag in the record itself. Either one is enough.
  const bool altSpec = (given1 & kEsfGivenAltSpec) || (r.flags & kRecordAltSpec);
  const bool title = (given1 & kEsfGivenTitle) || (root->importOnly[0] & kRecordTitleGiven);
  const bool sqlTables = given2 & kEsfGivenSqlTable, redefRec = given2 & kEsfGivenRedefRec;
  auto is = [org](std::initializer_list<uint8_t> orgs) { return std::find(orgs.begin(), orgs.end(), org) != orgs.end(); };
  auto report = [&](uint16_t number, const char* keyword) {
    recorded(number, true, false, keyword, static_cast<uint16_t>(std::strlen(keyword)), work->organisation,
             sizeof work->organisation);
  };
  // First come the keywords an organisation requires, then the ones it does not allow. Each rule
  // reports on its own, so an indexed record with neither KEY nor FILENAME gets two messages. An
  // organisation named in neither list for a keyword, such as the user interface record for KEY,
  // is left without a message.
  if (!key && is({kOrgIndexed, kOrgRelative})) report(kMsgMissingForOrg, "KEY");
  if (!fileName && is({kOrgIndexed, kOrgRelative, kOrgSerial})) report(kMsgMissingForOrg, "FILENAME");
  if (!redefRec && org == kOrgRedefrec) report(kMsgMissingForOrg, "REDEFREC");
  // An SQL row record may name its source by ALTSPEC instead of by an SQL table, so either one
  // satisfies the rule.
  if (!sqlTables && !altSpec && org == kOrgSqlRow) report(kMsgMissingForOrg, ":SQLTABLE");
  if (key && is({kOrgSerial, kOrgWorkstor, kOrgRedefrec})) report(kMsgNotForOrg, "KEY");
  if (altSpec && is({kOrgWorkstor, kOrgRedefrec})) report(kMsgNotForOrg, "ALTSPEC");
  if (fileName && is({kOrgWorkstor, kOrgHquseg, kOrgRedefrec, kOrgSqlRow})) report(kMsgNotForOrg, "FILENAME");
  if (redefRec && org != kOrgRedefrec) report(kMsgNotForOrg, "REDEFREC");
  if (varLength && is({kOrgRelative, kOrgWorkstor, kOrgRedefrec, kOrgSqlRow})) report(kMsgNotForOrg, "VARLENTH");
  if (numOccurs && !is({kOrgIndexed, kOrgSerial})) report(kMsgNotForOrg, "NUMOCCUR");
  if (sqlTables && org != kOrgSqlRow) report(kMsgNotForOrg, ":SQLTABLE");
  if ((given2 & kEsfGivenJoinCon) && org != kOrgSqlRow) report(kMsgNotForOrg, ":JOINCON");
  if ((given & kEsfGivenSubmitValue) && org != kOrgUserInterface) report(kMsgNotForOrg, "SBMITVAL");
  if ((given & kEsfGivenRecordHelp) && org != kOrgUserInterface) report(kMsgNotForOrg, ":RCDHELP");
  if (title && org != kOrgUserInterface) report(kMsgNotForOrg, ":TITLE");
  if ((given2 & kEsfGivenItemUiProps) && org != kOrgUserInterface) report(kMsgNotForOrg, ":UIPROP");
  resetSharedDefinitions(reinterpret_cast<RecordItemImport*>(root->stored.items.get()));
}

void Step::tableEnd() {
  if (blankOrEmpty(descriptor->partName)) missing("NAME", work->partTag);
  auto* table = static_cast<ExpandedTbl*>(state->memberRecords[0]);
  if (table == nullptr) return;
  const ExchangeState& services = exchangeState();
  // The issued bit is saved here and put back after the column service, so whatever that service
  // does to it has no effect. What the contents service below does to it stays.
  const uint8_t issued = work->flags & kEsfParseIssued;
  uint32_t rc = services.tableColumns != nullptr ? services.tableColumns(env, table) : 0;
  env->lastResult = rc;
  // The higher code is kept, so a success here does not hide the number of a missing name. A
  // service that is not set counts as 0.
  result = std::max(result, rc);
  work->flags = static_cast<uint8_t>((work->flags & ~kEsfParseIssued) | issued);
  // The contents service is called only for a table that has a contents record but no rows in it
  // yet.
  if (const TableContents* contents = table->contents.get(); contents != nullptr && !contents->rows) {
    rc = services.tableContents != nullptr ? services.tableContents(env, table) : 0;
    env->lastResult = rc;
    result = std::max(result, rc);
  }
  // Comes last, so that both services still see the columns with their own definitions.
  resetSharedDefinitions(reinterpret_cast<RecordItemImport*>(table->columns.get()));
}

void Step::itemEnd() {
  char uiTypeName[12] = {};
  auto* item = static_cast<RecordItemImport*>(work->recordPointers[kCurrent]);
  if (item == nullptr) return;
  ItemCoreImport* core = item->definition.get();
  if (item->name[0] == '\0') missing("NAME", work->currentTag, true);
  const bool inRecord = entityTagIs(":RECORD", 7);
  const uint8_t given = work->actionByte, given1 = actionByte(kEsfActionByte1);
  // A reference, unlike the copies around it: the reported bit set below and the usage bit cleared
  // below must outlast this item.
  uint8_t& given2 = actionByte(kEsfActionByte2);
  const uint8_t has4 = actionByte(kEsfActionByte4);
  if (inRecord) {
    if (auto* root = static_cast<RecordImport*>(state->memberRecords[0])) {
      const ExpandedRcd& r = root->stored;
      ItemSqlColumn* sql = item->sqlColumn.get();
      // In an SQL row record the item named like the record's key, over all 32 characters, is the
      // key column and gets the flag. The message has to come before that, because it asks whether
      // the column was flagged already. With other organisations the item's KEY keyword is
      // refused.
      if (r.org == kOrgSqlRow && std::memcmp(item->name, r.key, 32) == 0 && !blankOrEmpty(item->name)) {
        if ((given & kEsfGivenItemKey) && sql != nullptr && !(sql->flags & kSqlColumnKey))
          message(kMsgSqlRowKeyOff, true, true, item->name, 32);
        if (sql != nullptr) sql->flags |= kSqlColumnKey;
      } else if (r.org != kOrgSqlRow && (given & kEsfGivenItemKey)) {
        message(kMsgNotForOrg, true, false, "KEY", 3, work->organisation, sizeof work->organisation);
      }
    }
  }
  // Taken before the filler rule changes the flag, since the keyword checks further down need the
  // state in which the item ended.
  const bool shared = !(item->flags & kItemNonShared);
  if (item->name[0] == '*') {
    // The reported bit lets this message out once and then holds it back for later fillers while
    // the bit stays set.
    if (shared && (given2 & (kEsfGivenItemUsage | kEsfGivenRecordUsage)) && !(given2 & kEsfReported1174)) {
      message(kMsgFillerUsage, false, false);
      given2 |= kEsfReported1174;
    }
    // As a non-shared item the filler keeps its own definition when resetSharedDefinitions goes
    // over the chain.
    item->flags |= kItemNonShared;
  }
  // Only the item's own usage is forgotten. The record's usage bit stays and applies to the items
  // that follow.
  given2 &= static_cast<uint8_t>(~kEsfGivenItemUsage);
  auto sharedKeyword = [&](const char* keyword) {
    message(kMsgSharedItemKeyword, true, true, keyword, static_cast<uint16_t>(std::strlen(keyword)));
  };
  // A shared item takes its definition from the data item part: the keywords
  // that would define it here are refused (decided by the item's state when it
  // ended, before a filler became non-shared).
  if (shared) {
    if (inRecord) {
      if (given1 & kEsfGivenBytes) sharedKeyword("BYTES");
      if (given1 & kEsfGivenDecimals) sharedKeyword("DECIMALS");
      if (given1 & kEsfGivenType) sharedKeyword("TYPE");
    }
    // DESC and EVENSQL are refused in tables as well as in records, the other keywords in records
    // only.
    if (inRecord || entityTagIs(":TBLE", 5)) {
      if (core != nullptr && core->importOnly != 0) sharedKeyword("DESC");  // the import-only byte: DESC's length
      if (given1 & kEsfGivenEvenSql) sharedKeyword("EVENSQL");
    }
    if (inRecord) {
      if (has4 & (kEsfHasGenEdits | kEsfHasUiGenEdits)) sharedKeyword("GENEDITS");
      if (has4 & kEsfHasNumEdits) sharedKeyword("NUMEDITS");
      if (has4 & kEsfHasUiMessages) sharedKeyword("UIMSGS");
    }
  }
  if (inRecord && work->recordPointers[kUiItemPointer] != nullptr && (has4 & kEsfHasUiProperties)) {
    const auto* ui = static_cast<const UIItem*>(work->recordPointers[kUiItemPointer]);
    // A type outside the table leaves the name as zero bytes. A known one is padded with blanks to
    // twelve characters, the length uiRules passes for it.
    if (ui->uiType < kUiTypeCount) {
      std::memset(uiTypeName, ' ', sizeof uiTypeName);
      const char* text = aszUIType[ui->uiType];
      std::memcpy(uiTypeName, text, std::min(std::strlen(text), sizeof uiTypeName));
    }
    uiRules(item, uiTypeName);
  }
  if (core != nullptr) {
    if (unicodeRefused(core->stored.type)) recorded(kMsgUnicodeRefused, true, true, "TYPE", 4);
    // A table value of 0 leaves the count alone, so a PACK or NUMC item without BYTES keeps what
    // it has.
    if (!(given1 & kEsfGivenBytes) && core->stored.type <= kTypeUnicode && kItemDefaultBytes[core->stored.type] != 0)
      core->stored.bytes = kItemDefaultBytes[core->stored.type];
  }
  // The next item starts with none of these keywords given. The whole byte goes, where
  // contentsColumnEnd clears a single bit.
  actionByte(kEsfActionByte1) = 0;
}

// Checks the user interface keywords of an item against its UI type. All findings go out through
// message, not recorded, so they leave the step's result alone. It runs only inside a record and
// only when the item has a UI record.
void Step::uiRules(RecordItemImport* item, const char* uiTypeName) {
  const auto* ui = static_cast<const UIItem*>(work->recordPointers[kUiItemPointer]);
  // The edit help and the link data are used only when the item's own bit says that it has them;
  // otherwise they count as absent whatever the record pointer holds.
  const auto* editHelp = (actionByte(kEsfActionByte4) & kEsfHasEditHelp)
                             ? static_cast<const UIProperties*>(work->recordPointers[kEditHelpPointer])
                             : nullptr;
  const auto* linkData = (actionByte(kEsfActionByte3) & kEsfHasLinkData)
                             ? static_cast<const LinkData*>(work->recordPointers[kLinkDataPointer])
                             : nullptr;
  const uint8_t type = ui->uiType;
  const uint8_t has3 = actionByte(kEsfActionByte3), has4 = actionByte(kEsfActionByte4);
  auto typeIs = [type](std::initializer_list<uint8_t> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  auto notFor = [&](const char* keyword) {
    message(kMsgNotForUiType, true, true, keyword, static_cast<uint16_t>(std::strlen(keyword)), uiTypeName, 12);
  };
  auto plain = [&](uint16_t number, const char* keyword = nullptr, const char* second = nullptr,
                   uint16_t secondLength = 0) {
    message(number, true, true, keyword, keyword != nullptr ? static_cast<uint16_t>(std::strlen(keyword)) : 0, second,
            second != nullptr ? secondLength : 0);
  };
  if (item->name[0] == '*' && type != kUiNone) plain(kMsgFillerUiType);
  if (ui->editOrder != 0 && !typeIs({kUiInput, kUiInputOutput})) notFor("EDITORDR");
  // Two rules in order: the keyword needs a UI type at all, and then an item that occurs more than
  // once. The selection index below follows the same pattern, and at most one of the two messages
  // appears per keyword.
  if (ui->occursFrom[0] != 0) {
    if (type == kUiNone) notFor("OCCURSFR");
    else if (item->occurs == 1) plain(kMsgOccursOne, "OCCURSFR");
  }
  if (ui->selectionIndex[0] != 0) {
    if (type == kUiNone) notFor("SELINDEX");
    else if (item->occurs == 1) plain(kMsgOccursOne, "SELINDEX");
  }
  if (linkData != nullptr) {
    // Of the nine types this leaves only the program link and the form. For those the link data
    // must also name a program.
    if (typeIs({kUiNone, kUiInput, kUiOutput, kUiInputOutput, kUiSubmit, kUiSubmitBypass, kUiHidden}))
      notFor("LINKDATA");
    else if (linkData->program[0] == 0)
      plain(kMsgProgramMissing, "PROGRAM", "LINKDATA", 8);
  }
  if (has3 & kEsfHasLinkParm) {
    if (!typeIs({kUiProgramLink, kUiForm})) notFor("LINKPARM");
    else if (linkData == nullptr) plain(kMsgNoLinkData, "LINKPARM", work->partTag + 1, 6);
    else if (linkData->firstUi[0] == 0) plain(kMsgFirstUiMissing);
  }
  if ((has3 & kEsfHasInitial) && !typeIs({kUiSubmit, kUiSubmitBypass})) notFor("INITIAL");
  if (editHelp != nullptr) {
    // Edits and messages remain possible for input, output, combined and hidden items. Help text
    // and label below are refused only when there is no UI type.
    const bool noEdits = typeIs({kUiForm, kUiNone, kUiProgramLink, kUiSubmit, kUiSubmitBypass});
    if ((has4 & kEsfHasUiGenEdits) && noEdits) notFor("GENEDITS");
    if ((has4 & kEsfHasUiMessages) && noEdits) notFor("UIMSGS");
    if ((has4 & kEsfHasNumEdits) && noEdits) notFor("NUMEDITS");
    if (editHelp->fieldHelp && type == kUiNone) notFor("FLDHELP");
    if (editHelp->label && type == kUiNone) notFor("LABEL");
  }
}

// ----- application parts ------------------------------------------------------

void Step::applicationEnd() {
  auto* app = static_cast<ExpandedApp*>(state->memberRecords[0]);
  if (blankOrEmpty(descriptor->partName)) missing("NAME", work->partTag);
  // Nothing to do unless a call parameter was seen, whatever the type of the application.
  if (app == nullptr || !(actionByte(kEsfActionByte2) & esf::kCallParmSeen)) return;
  constexpr uint8_t kCalled = 2, kCallBatch = 3;
  if (app->type == kCalled || app->type == kCallBatch) return;
  // Only a called application takes parameters: the stored one has none.
  message(kMsgCallParmsDropped, false, false);
  // Detaches the whole parameter list. The message is only a notice, and the step's result does
  // not change.
  app->callParms = nullptr;
}

void Step::tableUseEnd() {
  const auto* use = static_cast<const esf::TabRecImport*>(work->recordPointers[kCurrent]);
  if (use == nullptr) return;
  // The type value that is reported as a missing TYPE. It is tested apart from the name, so one
  // entry can get both messages.
  constexpr uint8_t kNoType = 9;
  if (use->stored.name[0] == 0) missing("NAME", work->currentTag, true);
  if (use->stored.type == kNoType) missing("TYPE", work->currentTag, true);
}

void Step::callParmEnd() {
  const auto* parm = static_cast<const esf::CallParmImport*>(work->recordPointers[kCurrent]);
  if (parm == nullptr) return;
  if (parm->stored.name[0] == 0) missing("NAME", work->currentTag, true);
  // Type 0 stands for no type. This message is sent without the mark that a missing name gets, but
  // its number still becomes the result.
  if (parm->stored.type == 0) recorded(kMsgCallParmWithoutType, false, true);
}

}  // namespace

// Runs the step in a fixed order: the time-stamp check for kinds that end a member, the kind's
// routine, then the level check. Without an environment, its import state, its status or the parse
// state it returns 0 and checks nothing. Otherwise the value is what the routine left as its
// result, often a message number, so it is not a severity.
extern "C" uint32_t QYWPEFDF(ProcedureContext* env, MemberHeader* header, uint8_t kind) {
  if (env == nullptr || contextState(env) == nullptr || env->status == nullptr) return 0;
  Step s{env, header, esfParseState(env), contextState(env), env->status};
  // Has to come before the first method call, since the methods use the parse state without
  // testing it.
  if (s.work == nullptr) return 0;
  if (partKind(kind)) s.timeStamp();
  switch (kind) {
    case 1: s.mapEnd(); break;
    case 2: s.mapGroupEnd(); break;
    case 3: case 4: s.fieldEnd(); break;
    case 5: s.dataItemEnd(); break;
    case 6: s.recordEnd(); break;
    case 7: case 28: s.itemEnd(); break;
    case 21: s.tableEnd(); break;
    case 25: s.contentsColumnEnd(); break;
    case 12: s.applicationEnd(); break;
    case 14: s.tableUseEnd(); break;
    case 15: s.callParmEnd(); break;
    // These kinds are handled outside this class, and the value returned takes the place of the
    // step's result.
    case 9: case 20: case 26: case 37: case 38: case 39: s.result = esf::processEntityEnd(env, kind); break;
    default:
      if (nameOnlyKind(kind)) s.nameCheck();
      break;
  }
  // Called for every kind; the comparison of the tags inside lets only the end of the member
  // through.
  s.levelCheck();
  return s.result;
}

uint32_t esf::entityEndService(ProcedureContext* env, MemberHeader* header, uint16_t kind) {
  // The detailed result is kept in the environment, while the caller gets only stop or 0. A
  // missing KEY leaves 1112 here and still returns 0 unless the severity has reached stop.
  env->lastResult = QYWPEFDF(env, header, static_cast<uint8_t>(kind));
  return esfParseState(env) != nullptr && esfParseState(env)->highestSeverity == kStop ? kStop : 0;
}
