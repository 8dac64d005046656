// The bits that the data item, record and record item actions keep between
// actions, beside the keyword-given bytes of esf_actions.h. Private to this
// folder; the map and table actions use the same bits for their own :UIPROP
// and item keywords.
#pragma once

#include <cstddef>
#include <cstdint>

namespace esf {

// Groups of a :UIPROP block and the record's user-interface data that were
// given (ImportState::memberFlags2). Opening a :UIPROP block clears all but
// kUiGroupRecord; the :RECORD tag clears kUiGroupRecord.
enum : uint8_t {
  kUiGroupMessages = 0x01, kUiGroupRange = 0x02, kUiGroupEditTable = 0x04, kUiGroupNumEdits = 0x08,
  kUiGroupGenEdits = 0x10, kUiGroupHelpLabel = 0x20, kUiGroupItemClauses = 0x40, kUiGroupRecord = 0x80,
};
// The link groups of a record item's :UIPROP block (ImportWork::runActionByte).
enum : uint8_t { kUiGroupInitial = 0x20, kUiGroupLinkParm = 0x40, kUiGroupLinkData = 0x80 };

// ImportState::flags: RANGE given in the edits of a map field (cleared when a
// :UIPROP block opens).
inline constexpr uint8_t kMapFieldRangeGiven = 0x08;

// The user-interface records a :UIPROP block or a record made, as created bits
// of action byte 4 and action byte 3 (ImportWork::actionBytes[3] and [2]).
enum : uint8_t {
  kMadeUiMessages = 0x02, kMadeEditTable = 0x04, kMadeNumEdits = 0x08, kMadeGenEdits = 0x10,
  kMadeUiProperties = 0x20, kMadeItemUi = 0x40, kMadeRecordUi = 0x80,
  kMadeInitial = 0x04, kMadeLinkParmChain = 0x08, kMadeLinkData = 0x10,
};
// Action byte 3 of a table part: the entity in hand is a contents item (its type
// word goes to the contents item).
inline constexpr uint8_t kContentsItemOpen = 0x80;

// Action byte 2 of an application part: a :CALLPARM entry was opened.
inline constexpr uint8_t kCallParmSeen = 0x02;

// The keyword-given bits of an :SQLTABLE entry (ImportWork::actionByte).
enum : uint8_t { kGivenCreator = 0x08, kGivenTableName = 0x10, kGivenTableId = 0x20 };

// Record pointers of the parse state (record pointer n is recordPointers[n - 1]).
enum : size_t {
  kPointerCurrent = 0, kPointerNode = 1, kPointerRecordUi = 4, kPointerItemUi = 5, kPointerUiProperties = 6,
  kPointerGenEdits = 7, kPointerNumEdits = 8, kPointerEditTable = 9, kPointerUiMessages = 10,
  kPointerLinkData = 11, kPointerLinkParmChain = 12, kPointerLinkParm = 13, kPointerInitial = 14,
};

}  // namespace esf
