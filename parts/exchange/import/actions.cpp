// Semantic actions of the exchange import's parser, productions 1 to 168:
// part ends, the model-information block and the map, map field and map edit
// keywords. Each action stores the keyword values on the value stack (the
// lexer's nesting stack) into the records under construction.
#include <algorithm>
#include <cstring>

#include "esf_internal.h"

namespace {

// A service result from this value up ends the run; lower results are only left in the status
// word.
constexpr uint32_t kStop = 20;

// Cursors of the records under construction (ImportState::slots).
enum Slot : size_t {
  // Indexes into ImportState::slots. The first five run from 0 to 4 and index 5 is left out, so
  // the model information sits at 6.
  kSlotPartHead = 0, kSlotCurrent, kSlotField, kSlotMapEdits, kSlotMapNumEdits, kSlotModelInfo = 6,
};

// ImportWork::actionByte: which edits a variable field was given.
constexpr uint8_t kGivenRange = 0x08, kGivenNumEdits = 0x10, kGivenMapEdits = 0x20;
// ImportWork::actionBytes2[1]: edit records waiting for a variable field (kept
// from field to field, cleared with every member); actionBytes2[0]: the kind
// byte of the last range bound.
constexpr uint8_t kPendingMapEdits = 0x01, kPendingNumEdits = 0x02;
constexpr size_t kPendingByte = 1, kRangeKindByte = 0, kMapFlagByte = kEsfActionByte4;
// MapFieldVar::workingSpace: import-only flag byte, DESC length, low range sign.
constexpr uint8_t kVarType = 0x80, kVarDecimals = 0x40, kVarDesc = 0x20, kVarRange = 0x10, kVarEditsEnded = 0x08,
                  kVarMessagesEnded = 0x04;
// ImportState::itemMarks: the data item's edit entries are open.
constexpr uint8_t kItemEntriesOpen = 0x01;
// ExpandedMap::flags.
constexpr uint8_t kMapSosiPos = 0x01, kMapVarFold = 0x02, kMapDefFold = 0x04;
// Counted from the end of ExpandedMap. Bytes 0 to 3 there mark the keywords of actions 61 to 64,
// so this mark follows them.
constexpr size_t kMapVarFoldGiven = 4;  // import-only byte after the map head
// MapField::flags and attributes.
constexpr uint8_t kFieldVariable = 0x01, kFieldDbcs = 0x02, kFieldMix = 0x04, kFieldAskip = 0x80, kFieldOutlineBox = 0x78;
constexpr uint8_t kAttrProtect = 0x01, kAttrMdt = 0x02, kAttrNumeric = 0x04, kAttrDetect = 0x08, kAttrFill = 0x10,
                  kAttrEnter = 0x20, kAttrCursor = 0x40, kAttrNum = 0x80;
// MapEdits and MapNumEdits flags.
constexpr uint8_t kEditInputReq = 0x01, kEditHexEdit = 0x02, kEditFldFold = 0x04, kEditSosi = 0x08;
constexpr uint8_t kNumCurrSymb = 0x01, kNumNumSep = 0x02, kNumZeroEdit = 0x04;
// Stands for SAME. It cannot be mistaken for a given column, because those are limited to 160.
constexpr uint16_t kNoColumn = 0xFFFF;
// Record pointers of the parse state (record n is recordPointers[n - 1]).
constexpr size_t kItemEditsPointer = 2, kItemNumEditsPointer = 3, kUiNumEditsPointer = 8;
// The text part of a range bound. A zero follows it, so a bound takes 21 bytes.
constexpr size_t kRangeTextBytes = 20;

// What the end of one kind of part sets off: the type written to the member header, the kind of
// defaults to fill in, and the check to run afterwards.
struct PartEnd {
  uint32_t code;
  uint32_t typeFlag;
  uint16_t defaultsKind;
  uint16_t check;  // 0 none
};
// Rows with check 0 only set the type and the defaults. Codes 5 and 6 share check 4, so a check
// number does not identify the part type.
constexpr PartEnd kPartEnds[] = {
    {2, 0x10000000, 1, 1},   {3, 0x20000000, 2, 2},  {4, 0x40000000, 5, 3}, {5, 0x2000000, 6, 4},
    {6, 0x800000, 21, 4},    {7, 0x10000, 9, 6},     {8, 0x80000000, 12, 5}, {9, 0x400000, 31, 0},
    {10, 0x4000000, 24, 16}, {11, 0x200000, 32, 0},  {12, 0x100000, 33, 0}, {13, 0x80000, 34, 0},
    {14, 0x40000, 35, 0},    {15, 0x20000, 36, 0},
};
constexpr uint16_t kCheckPsb = 16, kCheckMapGroup = 2;
constexpr uint32_t kPartSignature = 0xD0C3A793u;  // the first word of every part head

// The codes these actions serve.
constexpr uint16_t kServedCodes[] = {
    2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  17,  20,  21,  22,  23,  24,  25,  26,  27,
    28,  29,  30,  31,  32,  33,  34,  35,  38,  40,  43,  44,  45,  46,  47,  48,  49,  50,  51,  55,  56,  57,  58,
    59,  60,  61,  62,  63,  64,  66,  68,  70,  71,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  86,
    87,  88,  89,  90,  92,  94,  95,  96,  98,  99,  100, 101, 102, 103, 104, 106, 108, 109, 110, 111, 113, 114, 115,
    117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 138, 143, 144,
    145, 146, 147, 148, 149, 150, 153, 154, 155, 156, 157, 158, 159, 160, 161, 163, 164, 165, 166, 168,
    169, 172, 173, 174, 175, 176,
};

// Lives for one action call. run() tries the part ends, the model information, then the map, field
// and edit groups in turn. Values are read from the top of the nesting stack and stored through
// cursors in the parse state, which is what carries the records under construction from one action
// to the next. Messages and the unwind request are only noted here; the frame's common exit
// carries them out.
class Action {
 public:
  // The parse state is used without a null test, which relies on QYWPEFA1 and QYWPEFA2 returning
  // early when the context has none.
  explicit Action(EsfActionFrame& frame)
      : frame_(frame), env_(frame.env), header_(frame.header), work_(frame.work), state_(contextState(frame.env)),
        services_(esf::exchangeState().actions) {}

  uint32_t run(uint32_t code);

 private:
  // Counts down from the top of the stack: at depth 3, entry(0) is stack[2] and entry(1) is
  // stack[1]. Gives null when the stack is too shallow or its depth exceeds the capacity, so
  // callers have to test the result.
  EsfToken* entry(uint32_t below) const {
    if (work_->nestingDepth <= below || work_->nestingDepth > kEsfNestCapacity) return nullptr;
    return &esfNestingStack(env_)[work_->nestingDepth - 1 - below];
  }
  // Reads the bit that action 791 sets and action 792 clears in the value token. An empty stack
  // counts as no.
  bool yes() const {
    const EsfToken* t = entry(0);
    return t != nullptr && (t->value & 1) != 0;
  }
  // Only asks for the unwind. The common exit does it after the action, so the keyword's values
  // can still be read after this call.
  void pop() { work_->flags |= kEsfParseUnwind; }
  bool inMapPart() const { return std::memcmp(work_->partTag, ":MAP     ", 9) == 0; }
  bool inItemPart() const { return std::memcmp(work_->partTag, ":ITEM    ", 9) == 0; }
  // Looks at the tag being read, not at the part as the two tests above do, since the same range
  // and sign actions serve both map edits and :UIPROP blocks.
  bool inMapEditsBlock() const { return std::memcmp(work_->currentTag, ":MAPEDITS", 9) == 0; }
  template <typename T>
  T* slot(Slot s) const {
    return static_cast<T*>(state_->slots[s]);
  }
  ExpandedMap* map() const { return static_cast<ExpandedMap*>(state_->mapHead); }
  MapField* field() const { return slot<MapField>(kSlotField); }
  // ROW, COLUMN and BYTES of a map field. Only the map's first field, when it
  // is a constant field, may stand at row or column 0; only a constant field
  // may have no bytes.
  void fieldPosition(uint32_t code) {
    MapField* f = field();
    // Without a field there is nowhere to store the number, but the keyword must still leave the
    // stack.
    if (f == nullptr) {
      pop();
      return;
    }
    const bool variableField = (f->flags & kFieldVariable) != 0;
    const ExpandedMap* m = map();
    // The map's first field is recognised by being the head of its field list. It may have row 0
    // to 255 and column 0 to 160; for other fields both start at 1.
    const bool firstConstant = !variableField && m != nullptr && m->fields.get() == f;
    uint32_t low = firstConstant ? 0 : 1;
    uint32_t high = code == 174 ? 255 : 160;
    void* to = code == 174 ? static_cast<void*>(&f->row) : static_cast<void*>(&f->column);
    uint8_t given = code == 174 ? kEsfGivenRow : kEsfGivenColumn;
    // BYTES replaces the limits chosen above: 1 to 32767 for a variable field, 0 to 32767 for a
    // constant one.
    if (code == 176) {
      low = variableField ? 1 : 0;
      high = 32767;
      to = &f->bytes;
      given = kEsfGivenBytes;
    }
    env_->lastResult = QYWPEFNO(env_, to, 16, low, high, 1);
    work_->actionBytes[kEsfActionByte1] |= given;
  }
  // Null when there is no current field or when the field has no variable part, so the variable
  // field's keywords store nothing in that case.
  MapFieldVar* variable() const {
    MapField* f = field();
    return f != nullptr ? f->variable.get() : nullptr;
  }
  // A data item's edit records are the parse state's records 3 and 4; a
  // variable field's wait in the actions' own cursors until the field ends.
  MapEdits* mapEdits() const {
    return inItemPart() ? static_cast<MapEdits*>(work_->recordPointers[kItemEditsPointer]) : slot<MapEdits>(kSlotMapEdits);
  }
  MapNumEdits* mapNumEdits() const {
    return inItemPart() ? static_cast<MapNumEdits*>(work_->recordPointers[kItemNumEditsPointer])
                        : slot<MapNumEdits>(kSlotMapNumEdits);
  }
  // The numeric edits of the :UIPROP block in hand (record 9).
  NumEdits* uiNumEdits() const { return static_cast<NumEdits*>(work_->recordPointers[kUiNumEditsPointer]); }

  // Service calls: each leaves its result in the status word.
  void serviceResult(uint32_t rc) {
    env_->lastResult = rc;
    if (rc >= kStop) work_->highestSeverity = kStop;
  }
  // Without a target the value is not checked at all, so a keyword whose record was never created
  // goes by without a message from here.
  void checkValue(uint32_t kind, void* to, uint16_t length) {
    if (to == nullptr) return;
    serviceResult(services_.checkValue != nullptr ? services_.checkValue(env_, kind, to, length) : 0);
  }
  // The parameter below names the stack entry as entry() counts it. Width 1 may come without a
  // target, as in action 138, where the number is checked but has nowhere to go; with other widths
  // a null target skips the call.
  void numbers(uint32_t below, uint16_t count, uint32_t low, uint32_t high, uint8_t bits, void* to) {
    if (to == nullptr && bits != 1) return;
    serviceResult(services_.numbers != nullptr ? services_.numbers(env_, below, count, low, high, bits, to) : 0);
  }
  // Gives null when the service is not set or makes no record. Callers must allow for that.
  void* create(uint16_t kind) {
    void* record = nullptr;
    serviceResult(services_.createRecord != nullptr ? services_.createRecord(env_, kind, &record) : 0);
    return record;
  }
  void defaults(uint16_t kind) {
    serviceResult(services_.defaults != nullptr ? services_.defaults(env_, header_, kind) : 0);
  }

  // The message step: a message with up to two text inserts.
  uint32_t message(uint16_t number, const char* insert1 = nullptr, uint16_t length1 = 0, bool warning = false,
                   bool withKeyword = false);

  uint32_t partEnd(const PartEnd& end);
  bool groupHeadBuilt() const;
  uint32_t mapAction(uint32_t code, bool& handled);
  uint32_t fieldAction(uint32_t code, bool& handled);
  uint32_t editAction(uint32_t code, bool& handled);
  void storeRangeBound(bool low);
  void storeMessageNumber(uint16_t* to);

  EsfActionFrame& frame_;
  ProcedureContext* env_;
  MemberHeader* header_;
  ImportWork* work_;
  ImportState* state_;
  const EsfActionServices& services_;
};

// The keyword becomes the first insert when no text is given and the second one otherwise. For a
// warning the current error state is saved, because the common exit marks the member as in error
// for every message it issues and then puts the saved state back.
uint32_t Action::message(uint16_t number, const char* insert1, uint16_t length1, bool warning, bool withKeyword) {
  const char* keyword = withKeyword ? work_->keyword : nullptr;
  if (insert1 == nullptr) frame_.message(number, keyword, keyword != nullptr ? sizeof work_->keyword : 0);
  else frame_.message(number, insert1, length1, keyword, keyword != nullptr ? sizeof work_->keyword : 0);
  if (warning) frame_.keepErrorState();
  return number;
}

// The order matters: the type is set and the defaults are filled in before the check sees the
// records. The type is set even for a member in error, while the check is skipped for it.
uint32_t Action::partEnd(const PartEnd& end) {
  if (header_ != nullptr) header_->type = end.typeFlag;
  defaults(end.defaultsKind);
  if (end.check == 0 || (work_->flags & kEsfParseMemberError) != 0) return 0;
  // The PSB check is run only when the member has a root record.
  if (end.check == kCheckPsb && state_->memberRecords[0] == nullptr) return 0;
  uint32_t rc = services_.partCheck != nullptr ? services_.partCheck(env_, end.check) : 0;
  env_->lastResult = rc;
  if (rc >= kStop) work_->highestSeverity = kStop;
  // Applies only to a check that found nothing wrong. With no check service rc is 0 as well, so a
  // group without a built head is then marked and not stored.
  if (end.check == kCheckMapGroup && rc == 0 && !groupHeadBuilt()) state_->memberFlags3 |= kEsfUnreadEntity;
  return 0;
}

// A map group is stored as the head its check builds from the filed areas.
// Until a check has built one, the member's root is the first area record,
// which must never be written as a group.
bool Action::groupHeadBuilt() const {
  const void* root = state_->memberRecords[0] != nullptr ? state_->memberRecords[0] : state_->part;
  return root != nullptr && bytes::rd32(static_cast<const unsigned char*>(root)) == kPartSignature;
}

// Sets handled to true up front, and only the default branch takes it back, which sends run() on
// to the next group. A new case therefore needs no further registration here, but its code must be
// in kServedCodes.
uint32_t Action::mapAction(uint32_t code, bool& handled) {
  handled = true;
  ExpandedMap* head = map();
  // Offsets from sizeof(ExpandedMap) up reach the import-only bytes behind the head. Without a
  // head the result is null, which checkValue passes over.
  auto headByte = [&](size_t offset) { return head != nullptr ? reinterpret_cast<char*>(head) + offset : nullptr; };
  // A no clears the bit, so it also overrides a default. The unwind is asked for even without a
  // head.
  auto setFlag = [&](uint8_t bit) {
    if (head != nullptr) head->flags = static_cast<uint8_t>(yes() ? head->flags | bit : head->flags & ~bit);
    pop();
  };
  switch (code) {
    case 38: {
      if (header_ != nullptr) header_->type = 0x10000000;
      env_->flags &= static_cast<uint8_t>(~kEsfRunListed);  // no result entry yet for the new member
      std::memcpy(work_->partTag, ":MAP     ", 9);
      work_->actionBytes[kMapFlagByte] = 1;
      // The result is stored untested. If no record was made, the cursors become null and the
      // keywords that follow store nothing, where old pointers would let them change the previous
      // map.
      void* made = create(kEsfRecordMapHead);
      state_->mapHead = made;
      state_->slots[kSlotPartHead] = made;
      state_->slots[kSlotCurrent] = made;
      return 0;
    }
    // The map name goes to the descriptor; the member's end copies it into the header.
    case 40: checkValue(110, env_->status != nullptr ? env_->status->mapName : nullptr, 8); return 0;
    case 43:
      // The second value lies on top of the stack, so lines come from entry 1 and columns from
      // entry 0. For 24 and 80 that gives mapLines 24 and mapColumns 80.
      if (head != nullptr) {
        numbers(1, 1, 1, 255, 16, &head->mapLines);
        numbers(0, 1, 1, 160, 16, &head->mapColumns);
      }
      return 0;
    case 44: checkValue(89, head != nullptr ? head->helpMap : nullptr, 8); return 0;
    case 45: numbers(0, 1, 1, 24, 8, head != nullptr ? &head->helpKey : nullptr); return 0;
    case 46: numbers(0, 5, 1, 24, 8, head != nullptr ? head->bypassKeys : nullptr); return 0;
    case 47: {
      if (head == nullptr) return 0;
      const EsfToken* line = entry(1);
      const EsfToken* column = entry(0);
      if (line != nullptr && line->length >= 4 && std::memcmp(line->text, "NEXT", 4) == 0) head->startLine = 0;
      else numbers(1, 1, 1, 255, 16, &head->startLine);
      if (column != nullptr && column->length >= 4 && std::memcmp(column->text, "SAME", 4) == 0) {
        head->startColumn = kNoColumn;
        // No number is read for SAME, so the unwind is asked for here. NEXT above needs none of
        // its own, since the column is always dealt with after it.
        pop();
      } else {
        numbers(0, 1, 1, 160, 16, &head->startColumn);
      }
      return 0;
    }
    case 48: setFlag(kMapSosiPos); return 0;
    case 49:
      serviceResult(services_.deviceList != nullptr ? services_.deviceList(env_, 1) : 0);
      work_->actionBytes[kEsfActionByte2] |= kEsfGivenDevices;
      return 0;
    case 55:
      setFlag(kMapVarFold);
      // Records that the keyword was written, whatever its value. The flag alone cannot tell a no
      // from a missing keyword, and action 165 needs that difference.
      if (head != nullptr) headByte(sizeof(ExpandedMap))[kMapVarFoldGiven] = 1;
      return 0;
    case 56: setFlag(kMapDefFold); return 0;
    case 57: numbers(0, 10, 1, 160, 16, head != nullptr ? head->tabPositions : nullptr); return 0;
    // Codes 58 to 60 fill bytes 48 to 50 of the head.
    case 58: case 59: case 60: checkValue(110, headByte(48 + (code - 58)), 1); return 0;
    case 61: case 62: case 63: case 64:
      // Codes 61 to 64 fill bytes 51 to 54 and mark bytes 0 to 3 behind the head as given. Code
      // 62, for example, writes byte 52 and sets mark 1.
      checkValue(110, headByte(51 + (code - 61)), 1);
      if (head != nullptr) headByte(sizeof(ExpandedMap))[code - 61] = 1;
      return 0;
    default: handled = false; return 0;
  }
}

uint32_t Action::fieldAction(uint32_t code, bool& handled) {
  handled = true;
  MapField* f = field();
  MapFieldVar* var = variable();
  // Clears before it sets, so a bit named in both arguments ends up set. The attributes helper
  // below works the same way.
  auto flags = [&](uint8_t set, uint8_t clear = 0) {
    if (f != nullptr) f->flags = static_cast<uint8_t>((f->flags & ~clear) | set);
  };
  auto attributes = [&](uint8_t set, uint8_t clear = 0) {
    if (f != nullptr) f->attributes = static_cast<uint8_t>((f->attributes & ~clear) | set);
  };
  auto attributeFromValue = [&](uint8_t bit) {
    if (yes()) attributes(bit);
    else attributes(0, bit);
    pop();
  };
  auto varFlag = [&](uint8_t bit) {
    if (var != nullptr) var->workingSpace[0] |= bit;
  };
  switch (code) {
    case 66: {
      void* made = create(kEsfRecordConstantField);
      if (made != nullptr) state_->slots[kSlotField] = state_->slots[kSlotCurrent] = made;
      return 0;
    }
    case 113: {
      void* made = create(kEsfRecordVariableField);
      if (made != nullptr) state_->slots[kSlotField] = state_->slots[kSlotCurrent] = made;
      uint8_t& pending = work_->actionBytes2[kPendingByte];
      // Edit records are made only when none are waiting. A field that was given no edits leaves
      // its pair for the next field, and action 114 clears the marks once a pair has been
      // attached.
      if (!(pending & kPendingMapEdits)) {
        state_->slots[kSlotMapEdits] = create(kEsfRecordMapEdits);
        pending |= kPendingMapEdits;
      }
      if (!(pending & kPendingNumEdits)) {
        state_->slots[kSlotMapNumEdits] = create(kEsfRecordMapNumEdits);
        pending |= kPendingNumEdits;
      }
      // The marks of the previous field must go, or action 114 would attach edits to a field that
      // was given none.
      work_->actionByte &= static_cast<uint8_t>(~(kGivenRange | kGivenNumEdits | kGivenMapEdits));
      return 0;
    }
    case 50: defaults(3); return 0;
    case 51: defaults(4); return 0;
    case 114:
      // Either kind of edit attaches both records, so a field with only numeric edits gets its map
      // edits record too. Clearing the pending marks makes the next variable field start with a
      // new pair instead of sharing this one.
      if ((work_->actionByte & (kGivenMapEdits | kGivenNumEdits)) != 0 && var != nullptr) {
        var->mapEdits.set(mapEdits());
        var->numEdits.set(mapNumEdits());
        work_->actionBytes2[kPendingByte] &= static_cast<uint8_t>(~(kPendingMapEdits | kPendingNumEdits));
      }
      return 0;
    case 73: {
      ExpandedMap* head = map();
      // Reports the map's first field at row 0 and column 0. The field is remembered, so reaching
      // this action again for it does not repeat the message.
      if (f != nullptr && head != nullptr && head->fields.get() == f && f->row == 0 && f->column == 0 &&
          state_->originFieldReported != f) {
        state_->originFieldReported = f;
        return message(kEsfFirstFieldAtOrigin, work_->currentTag, 9);
      }
      return 0;
    }
    case 68: pop(); return 0;
    case 117: varFlag(kVarType); pop(); return 0;
    case 70: flags(kFieldDbcs); return 0;
    case 71: flags(kFieldMix); return 0;
    case 163: attributes(kAttrNum); return 0;
    case 74: pop(); return 0;
    // Code 86 stores 1 and code 87 stores 2.
    case 86: case 87: if (f != nullptr) f->intensity = static_cast<uint8_t>(code - 85); return 0;
    case 76: work_->actionBytes[kEsfActionByte1] |= kEsfGivenProtect; pop(); return 0;
    // Codes 88 to 90 are three exclusive choices over two bits: 88 clears both the skip and the
    // protect bit, 89 leaves only protect, and 90 sets both. The skip bit is in flags, the protect
    // bit in attributes.
    case 88: flags(0, kFieldAskip); attributes(0, kAttrProtect); return 0;
    case 89: flags(0, kFieldAskip); attributes(kAttrProtect); return 0;
    case 90: flags(kFieldAskip); attributes(kAttrProtect); return 0;
    case 77: pop(); return 0;
    case 92: attributes(kAttrNumeric); return 0;
    case 78: pop(); return 0;
    case 94: case 95: case 96: if (f != nullptr) f->hilite = static_cast<uint8_t>(code - 93); return 0;
    case 83: pop(); return 0;
    case 98: case 99: case 100: case 101: case 102: case 103: case 104:
      // Codes 98 to 104 store the colours 1 to 7.
      if (f != nullptr) f->color = static_cast<uint8_t>(code - 97);
      return 0;
    case 84: pop(); return 0;
    // The box is the four side bits together: 0x08 + 0x10 + 0x20 + 0x40 = 0x78.
    case 106: flags(kFieldOutlineBox); return 0;
    case 108: case 109: case 110: case 111: {
      static constexpr uint8_t kSide[] = {0x20, 0x08, 0x10, 0x40};  // ORIGHT, OLEFT, OOVER, OUNDER
      uint8_t bit = kSide[code - 108];
      // A side bit that is already set means the side was named before, or that the whole box was.
      // The message shows the value, blank-padded to 14 characters, and the keyword.
      if (f != nullptr && (f->flags & bit) != 0) {
        char shown[14];
        std::memset(shown, ' ', sizeof shown);
        if (const EsfToken* v = entry(0)) std::memcpy(shown, v->text, std::min<size_t>(v->length, sizeof shown));
        return message(kEsfOutlineSideTwice, shown, sizeof shown, false, true);
      }
      flags(bit);
      return 0;
    }
    case 75:
      if (yes()) attributes(kAttrDetect);
      pop();
      return 0;
    case 79: attributeFromValue(kAttrCursor); return 0;
    case 80: attributeFromValue(kAttrMdt); return 0;
    case 81: attributeFromValue(kAttrEnter); return 0;
    case 82: attributeFromValue(kAttrFill); return 0;
    case 115: checkValue(121, var != nullptr ? var->name : nullptr, 32); return 0;
    case 118:
      numbers(0, 1, 0, 18, 8, var != nullptr ? &var->decimals : nullptr);
      varFlag(kVarDecimals);
      return 0;
    case 119: numbers(0, 1, 1, 999, 16, var != nullptr ? &var->index : nullptr); return 0;
    case 120:
      checkValue(121, var != nullptr ? var->desc : nullptr, 30);
      if (var != nullptr) {
        const EsfToken* v = entry(0);
        // Keeps the length as written, not the length stored: a value of 45 characters gives 45
        // though desc takes 30. It is held in one byte, so it is capped at 255.
        var->workingSpace[1] = static_cast<uint8_t>(v != nullptr ? std::min<uint16_t>(v->length, 255) : 0);
      }
      varFlag(kVarDesc);
      return 0;
    case 121: numbers(0, 1, 1, 32767, 16, var != nullptr ? &var->editOrder : nullptr); return 0;
    default: handled = false; return 0;
  }
}

// Writes the bound as text: blanks, an optional sign, the digits, and a zero in byte 21. A low
// bound with sign '-' and value 15 becomes "-15" followed by 17 blanks.
void Action::storeRangeBound(bool low) {
  const EsfToken* v = entry(0);
  char* to = nullptr;
  if (inMapEditsBlock()) {
    if (MapNumEdits* n = mapNumEdits()) to = low ? n->rangeLow : n->rangeHigh;
  } else if (NumEdits* n = uiNumEdits()) {
    to = low ? n->rangeLow : n->rangeHigh;
  }
  if (to == nullptr || v == nullptr) return;
  std::memset(to, ' ', kRangeTextBytes);
  to[kRangeTextBytes] = 0;
  size_t at = 0;
  // The sign was left here by the sign action that ran before, at index 0 for the low bound and 1
  // for the high one. A blank means none is written.
  char sign = work_->actionChars[low ? 0 : 1];
  if (sign == '+' || sign == '-') to[at++] = sign;
  // The sign uses up one of the 20 places, so at most 19 characters of the value are kept behind
  // it.
  size_t n = std::min<size_t>(v->length, kRangeTextBytes - at);
  std::memcpy(to + at, v->text, n);
  // Both bounds write this byte, so it ends up describing the one stored last.
  work_->actionBytes2[kRangeKindByte] = v->flag;
}

// The range 0 to 9999 applies to the digits alone; the sign left by actions 159 to 161 is applied
// afterwards. A negative number is stored modulo 65536, so -5 becomes 65531.
void Action::storeMessageNumber(uint16_t* to) {
  if (to == nullptr) return;
  numbers(0, 1, 0, 9999, 16, to);
  if (work_->actionChars2[0] == '-') *to = static_cast<uint16_t>(0u - *to);
}

uint32_t Action::editAction(uint32_t code, bool& handled) {
  handled = true;
  // Which records these are depends on the part: an item's own edit records, or those waiting for
  // the current variable field. Either may be null.
  MapEdits* edits = mapEdits();
  MapNumEdits* num = mapNumEdits();
  MapFieldVar* var = variable();
  auto editsGiven = [&] { work_->actionByte |= kGivenMapEdits; };
  auto numGiven = [&] { work_->actionByte |= kGivenNumEdits; };
  // The edits count as given even for a no, so action 114 still attaches the record that holds the
  // cleared bit.
  auto editFlag = [&](uint8_t bit) {
    if (edits != nullptr) edits->flags = static_cast<uint8_t>(yes() ? edits->flags | bit : edits->flags & ~bit);
    editsGiven();
    pop();
  };
  auto numFlag = [&](uint8_t bit) {
    if (num != nullptr) num->flags = static_cast<uint8_t>(yes() ? num->flags | bit : num->flags & ~bit);
    numGiven();
    pop();
  };
  auto entriesEnded = [&](uint8_t varBit) {
    if (inItemPart()) state_->itemMarks &= static_cast<uint8_t>(~kItemEntriesOpen);
    else if (var != nullptr) var->workingSpace[0] |= varBit;
  };
  // Index 0 is the low bound and 1 the high one. Only the low sign is also copied to the variable
  // field, and only within a map.
  auto markers = [&](size_t which, char sign) {
    work_->actionChars[which] = sign;
    if (inMapPart() && which == 0 && var != nullptr) var->workingSpace[2] = static_cast<uint8_t>(sign);
    if (work_->nestingDepth > 0) --work_->nestingDepth;  // the sign entry itself
  };
  ExpandedMap* head = map();
  const bool varFoldSet = head != nullptr && (head->flags & kMapVarFold) != 0;
  const bool varFoldGiven = head != nullptr && reinterpret_cast<char*>(head)[sizeof(ExpandedMap) + kMapVarFoldGiven];
  switch (code) {
    case 122: entriesEnded(kVarEditsEnded); return 0;
    case 123: editFlag(kEditFldFold); return 0;
    case 164:
      // Issued as a warning, so the member's error state stays as it was before this action.
      if (inMapPart() && varFoldSet) return message(kEsfFoldWithVarfold, nullptr, 0, true);
      return 0;
    case 165: {
      uint32_t issued = 0;
      if (!inMapPart()) {
        // Outside a map the value itself is shown, blank-padded to eight characters. Within a map
        // the message depends on whether VARFOLD was written at all, not on its value.
        char shown[8];
        std::memset(shown, ' ', sizeof shown);
        if (const EsfToken* v = entry(0)) std::memcpy(shown, v->text, std::min<size_t>(v->length, sizeof shown));
        issued = message(kEsfFoldMapOutsideMap, shown, sizeof shown);
      } else if (!varFoldGiven) {
        issued = message(kEsfFoldMapWithoutVarfold);
      }
      // Turns the choice into a no, so a later action that reads the token through yes() does not
      // set its bit.
      if (EsfToken* v = entry(0)) v->value = 0;
      return issued;
    }
    case 124:
      // A range is a numeric edit, so both marks are set, and that is enough for action 114 to
      // attach the records.
      work_->actionByte |= kGivenRange | kGivenNumEdits;
      pop();
      if (inMapPart() && var != nullptr) var->workingSpace[0] |= kVarRange;
      return 0;
    case 125: numbers(0, 1, 0, 99, 8, edits != nullptr ? &edits->minInput : nullptr); editsGiven(); return 0;
    case 166:
      // Rewrites the token as the number 0, in its text as well as its value, so a number check
      // that follows finds a plain digit.
      if (EsfToken* v = entry(0)) {
        v->value = 0;
        v->text[0] = '0';
        v->length = 1;
      }
      return 0;
    case 126:
      checkValue(110, edits != nullptr ? &edits->fillChar : nullptr, 1);
      editsGiven();
      work_->actionBytes[kEsfActionByte1] |= kEsfGivenFillChar;
      return 0;
    case 127: checkValue(121, edits != nullptr ? edits->editRoutine : nullptr, 18); editsGiven(); return 0;
    case 128: checkValue(89, edits != nullptr ? edits->dateForm : nullptr, 10); editsGiven(); return 0;
    case 138: {
      // Puts the unwind request back to what it was before the number check, so that the check
      // cannot make this action unwind the stack.
      const bool popping = (work_->flags & kEsfParseUnwind) != 0;
      numbers(0, 1, 1, 17, 1, nullptr);
      if (!popping) work_->flags &= static_cast<uint8_t>(~kEsfParseUnwind);
      editsGiven();
      return 0;
    }
    case 130: editFlag(kEditSosi); work_->actionBytes[kEsfActionByte2] |= kEsfGivenSosi; return 0;
    case 133: editFlag(kEditInputReq); return 0;
    case 135: editFlag(kEditHexEdit); work_->actionBytes[kEsfActionByte1] |= kEsfGivenHexEdit; return 0;
    case 134: editsGiven(); work_->actionBytes[kEsfActionByte1] |= kEsfGivenJustify; pop(); return 0;
    case 129: numFlag(kNumCurrSymb); return 0;
    case 132: numFlag(kNumNumSep); return 0;
    case 136: numFlag(kNumZeroEdit); return 0;
    case 131: numGiven(); work_->actionBytes[kEsfActionByte1] |= kEsfGivenSign; pop(); return 0;
    case 168: case 169: {
      const char sign = code == 168 ? 'L' : 'T';
      // The sign goes to the map's or item's numeric edits inside a :MAPEDITS block and to the
      // :UIPROP edits elsewhere, the same choice storeRangeBound makes.
      if (inMapEditsBlock()) {
        if (num != nullptr) num->sign = sign;
      } else if (NumEdits* n = uiNumEdits()) {
        n->sign = sign;
      }
      return 0;
    }
    case 172: case 173:
      if (MapEdits* e = mapEdits()) e->justify = code == 172 ? 'R' : 0;
      return 0;
    case 174: case 175: case 176: fieldPosition(code); return 0;
    case 145: markers(0, '+'); return 0;
    case 146: markers(0, '-'); return 0;
    case 147: markers(0, ' '); return 0;
    case 148: markers(1, '+'); return 0;
    case 149: markers(1, '-'); return 0;
    case 150: markers(1, ' '); return 0;
    case 143: storeRangeBound(true); return 0;
    case 144: storeRangeBound(false); return 0;
    case 153: entriesEnded(kVarMessagesEnded); return 0;
    case 154: storeMessageNumber(edits != nullptr ? &edits->invalidMsg : nullptr); editsGiven(); return 0;
    case 155: storeMessageNumber(edits != nullptr ? &edits->minInputMsg : nullptr); editsGiven(); return 0;
    case 156: storeMessageNumber(edits != nullptr ? &edits->requiredMsg : nullptr); editsGiven(); return 0;
    case 157: storeMessageNumber(edits != nullptr ? &edits->editMsg : nullptr); editsGiven(); return 0;
    // The range message is kept with the numeric edits, unlike the four message numbers above, and
    // so marks those as given.
    case 158: storeMessageNumber(num != nullptr ? &num->rangeMsg : nullptr); numGiven(); return 0;
    case 159: work_->actionChars2[0] = '+'; return 0;
    case 160: work_->actionChars2[0] = '-'; return 0;
    case 161: work_->actionChars2[0] = ' '; return 0;
    default: handled = false; return 0;
  }
}

// Returns the number of the message issued, or 0.
uint32_t Action::run(uint32_t code) {
  for (const PartEnd& end : kPartEnds)
    if (end.code == code) return partEnd(end);
  ModelInfoRecord* info = slot<ModelInfoRecord>(kSlotModelInfo);
  switch (code) {
    // Before action 17 has made the record, info is null and the actions below store nothing.
    case 17: state_->slots[kSlotModelInfo] = create(kEsfRecordModelInfo); return 0;
    case 20: checkValue(121, info != nullptr ? info->visitName : nullptr, 32); return 0;
    case 21: checkValue(110, info != nullptr ? &info->visitVersion : nullptr, 19); return 0;
    case 22: checkValue(121, info != nullptr ? info->workspaceName : nullptr, 32); return 0;
    case 23: checkValue(121, info != nullptr ? &info->workspaceVersion : nullptr, 19); return 0;
    case 24: checkValue(121, info != nullptr ? &info->parmVersion : nullptr, 19); return 0;
    case 25: case 26: case 27: case 28: case 29: case 30:
      // One bit per type: code 25 stores 1, code 27 stores 4 and code 30 stores 32.
      if (info != nullptr) info->visitType = static_cast<uint16_t>(1u << (code - 25));
      return 0;
    case 31: case 32: case 33: case 34: case 35:
      // A plain number this time: codes 31 to 35 store 0 to 4.
      if (info != nullptr) info->traceCategory = static_cast<uint16_t>(code - 31);
      return 0;
    default: break;
  }
  bool handled = false;
  uint32_t issued = mapAction(code, handled);
  if (!handled) issued = fieldAction(code, handled);
  if (!handled) issued = editAction(code, handled);
  return issued;  // unmarked codes, 16, 18, 19 and those of the sister procedure do nothing
}

// The returned number can be dropped because the frame already holds it as pending, and the
// frame's exit issues it from there.
void mapBody(EsfActionFrame& frame) { Action(frame).run(frame.code); }

}  // namespace

namespace esf {

// Fills the built-in table only. A body set through EsfSetActionBody is looked up first and takes
// precedence over these.
void addMapActions(EsfActionBody* table) {
  for (uint16_t code : kServedCodes) table[code] = mapBody;
}

}  // namespace esf

// The table is copied, so the caller need not keep it. Null empties it, and the wrappers in Action
// then treat each service as having returned 0.
void EsfSetActionServices(const EsfActionServices* services) {
  esf::exchangeState().actions = services != nullptr ? *services : EsfActionServices{};
}
