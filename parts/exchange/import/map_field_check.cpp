// The field checks of a map (QYWUTY4X): after the layout step of each field,
// its attributes: the message field, the edits of each named variable field
// against its type and length, double-byte attributes against the devices,
// names used twice, the cursor, the edit order of the named fields and the
// elements of field arrays. Defaults are filled in (edit records of numeric
// fields of older levels, the default cursor field).
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using namespace esf;

enum : uint16_t {
  kMsgSosi = 1151, kMsgNotDateMask = 1170, kMsgNumericEdits = 1210, kMsgNoPosition = 1211, kMsgMinInput = 1212,
  kMsgEditOrder = 1213, kMsgFldFold = 1216, kMsgDateForm = 1217, kMsgDateWithEdits = 1218,
  kMsgJustifyForced = 1224, kMsgJustifyMissing = 1225, kMsgHexEdit = 1226, kMsgFillChar = 1227,
  kMsgTooShort = 1230, kMsgMessageField = 1231, kMsgMessageType = 1232, kMsgMessageLength = 1233,
  kMsgIndexGap = 1235, kMsgElementDiffers = 1236, kMsgLaterElement = 1237, kMsgIndexTwice = 1238,
  kMsgArrayStart = 1239, kMsgOddDbcs = 1240, kMsgNoDbcsDevice = 1241, kMsgOutline = 1243, kMsgUnnamed = 1245,
  kMsgCursorTwice = 1248, kMsgNameTwice = 1294,
};
constexpr uint8_t kFieldVariable = 0x01, kFieldDbcs = 0x02, kFieldMix = 0x04, kFieldOutline = 0x78;
constexpr uint8_t kAttrProtect = 0x01, kAttrMdt = 0x02, kAttrCursor = 0x40, kAttrNum = 0x80;
constexpr uint8_t kEditHexEdit = 0x02, kEditFldFold = 0x04, kEditSosi = 0x08;
constexpr uint8_t kNumCurrSymb = 0x01, kNumNumSep = 0x02, kNumZeroEdit = 0x04;
// MapFieldVar::workingSpace[0]: the keyword marks of the actions, and the
// duplicate-name mark of this check.
constexpr uint8_t kVarDecimals = 0x40, kVarDesc = 0x20, kVarRange = 0x10, kVarDuplicate = 0x02;
// Names take 33 bytes, of which comparisons use the first 32.
constexpr size_t kName = 33, kNameCompared = 32, kMaskLength = 10, kRangeText = 21;
constexpr uint16_t kMostRangeLength = 18;
// Where the map head keeps its cursor field: the name in the reserved bytes at
// 93, the index at 44.
constexpr size_t kCursorNameAt = offsetof(ExpandedMap, reserved4), kCursorIndexAt = offsetof(ExpandedMap, reserved2);

MapFieldImport* nextOf(const MapFieldImport* f) { return reinterpret_cast<MapFieldImport*>(partmem::fromLink(f->next)); }
// Trailing blanks do not count, so "ABC" and "ABC  " are the same name and a name of blanks has
// length 0, which named() takes as unnamed.
size_t nameLength(const char* name) {
  size_t n = strnlen(name, kNameCompared);
  while (n > 0 && name[n - 1] == ' ') --n;
  return n;
}
bool named(const MapFieldVar* v) { return v != nullptr && nameLength(v->name) > 0; }
bool sameName(const char* a, const char* b) {
  const size_t n = nameLength(a);
  return n == nameLength(b) && std::memcmp(a, b, n) == 0;
}
bool isNum(const MapFieldImport* f) { return (f->attributes & kAttrNum) != 0; }
bool isDbcs(const MapFieldImport* f) { return (f->flags & kFieldDbcs) != 0; }
bool isMix(const MapFieldImport* f) { return (f->flags & kFieldMix) != 0; }
// Joins the type marks from two different bytes into one value, so that array() can compare types
// with one test. The bits do not collide: 0x02 and 0x04 come from the flags, 0x80 from the
// attributes.
uint8_t typeBits(const MapFieldImport* f) {
  return static_cast<uint8_t>((f->flags & (kFieldDbcs | kFieldMix)) | (isNum(f) ? 0x80 : 0));
}
// Both range values were read: the numeric edits hold two texts.
bool rangeValues(const MapFieldVar* v) {
  const MapNumEdits* n = v->numEdits.get();
  return (v->workingSpace[0] & kVarRange) && n != nullptr && n->rangeLow[0] != '\0' && n->rangeHigh[0] != '\0';
}

// Keeps the source line beside the number, since editOrder() reports after the walk and no longer
// has the field at hand.
struct OrderNode {
  uint16_t editOrder;
  uint32_t line;
};
// The elements point into the map's own field list and are not owned here. Each must keep its
// variable record until array() has run.
struct Array {
  char name[kName];
  std::vector<MapFieldImport*> elements;  // ascending INDEX
};

// Checks what it can while walking the fields, and gathers in order_, arrays_ and candidate_ what
// can be judged only once the whole list is known.
class FieldChecks {
 public:
  FieldChecks(ProcedureContext* env, ExpandedMap* map, uint8_t layout)
      : env_(env), map_(map), layout_(layout), report_(env) {
    const ImportState* state = contextState(env);
    olderLevel_ = state != nullptr && (std::memcmp(state->level, "322", 3) == 0 || std::memcmp(state->level, "330", 3) == 0);
    std::memset(&defaultEdits_, 0, sizeof defaultEdits_);
    defaultEdits_.justify = 'L';
    std::memset(&defaultNum_, 0, sizeof defaultNum_);
    // The last byte stays 0 from the memset, so each default range text is a "0", 19 blanks and a
    // terminator.
    std::memset(defaultNum_.rangeLow, ' ', kRangeText - 1);
    std::memset(defaultNum_.rangeHigh, ' ', kRangeText - 1);
    defaultNum_.rangeLow[0] = defaultNum_.rangeHigh[0] = '0';
  }

  uint32_t run() {
    uint32_t position = 0;
    // The successor is read after the layout step, so a filler that the step linked behind this
    // field is visited next and laid out as well.
    for (auto* f = reinterpret_cast<MapFieldImport*>(map_->fields.get()); f != nullptr; f = nextOf(f)) {
      if (QYWUTY4Y(env_, reinterpret_cast<MapField*>(f), &position, layout_) != 0) return kCheckStop;
      if (f->row != 0 || f->column != 0) anyPosition_ = true;
      if (f->attributes & kAttrCursor) anyCursor_ = true;
      // False with ended_ set is a range check that did not pass: the walk and the checks after it
      // are left out, but the return code is not forced to a stop.
      if (!field(f)) return ended_ ? result() : kCheckStop;
    }
    // The candidate counts only if no field in the whole map had the cursor, which is known only
    // after the walk.
    if (!anyCursor_ && candidate_ != nullptr) candidate_->attributes |= kAttrCursor;
    // A map without any fields gets this warning too.
    if (!anyPosition_ && !warning(kMsgNoPosition, 0)) return kCheckStop;
    if (usesEditOrder_ && !editOrder()) return kCheckStop;
    // Arrays are reported from the last one found to the first, so the order of their messages is
    // the reverse of the order in the map.
    for (auto a = arrays_.rbegin(); a != arrays_.rend(); ++a)
      if (!array(*a)) return kCheckStop;
    return result();
  }

 private:
  uint32_t result() const { return report_.stopped() ? kCheckStop : 0; }
  // Severity 8 goes together with clearStoreMembers; warning() files with 0 and leaves the store
  // marks alone.
  bool error(uint16_t number, uint32_t line, MessageInsert* inserts = nullptr, uint16_t count = 0) {
    if (!report_.fileInserts(number, 8, line, inserts, count)) return false;
    clearStoreMembers(env_);
    return true;
  }
  bool warning(uint16_t number, uint32_t line, MessageInsert* inserts = nullptr, uint16_t count = 0) {
    return report_.fileInserts(number, 0, line, inserts, count);
  }
  bool errorText(uint16_t number, uint32_t line, const char* text, uint16_t length, const char* text2 = nullptr,
                 uint16_t length2 = 0) {
    MessageInsert inserts[2] = {{nullptr, text, length, 'C', 0}, {nullptr, text2, length2, 'C', 0}};
    if (text2 != nullptr) inserts[0].next = &inserts[1];
    return error(number, line, inserts, text2 != nullptr ? 2 : 1);
  }
  bool rowColumn(uint16_t number, MapFieldImport* f) {
    MessageInsert inserts[2] = {{nullptr, &f->row, 2, 'X', 0}, {nullptr, &f->column, 2, 'X', 0}};
    inserts[0].next = &inserts[1];
    return error(number, f->line, inserts, 2);
  }

  // Copies a template into run storage, because the field's record keeps a link to it after this
  // object and its defaults are gone.
  template <typename T>
  T* arenaRecord(const T& from) {
    T* made = runRecord<T>(env_);
    if (made != nullptr) std::memcpy(made, &from, sizeof(T));
    return made;
  }

  // Numeric fields without edits get the defaults of their level.
  bool defaults(MapFieldImport* f, MapFieldVar* v) {
    // Array elements from index 2 on get no defaults, and edits that are already present are kept
    // as they are.
    if (v->index > 1 || !isNum(f) || v->mapEdits) return true;
    if (olderLevel_) {
      MapEdits edits = defaultEdits_;
      // Older levels start right-justified, so edits() has no cause to file kMsgJustifyForced for
      // these records.
      edits.fillChar = ' ';
      edits.justify = 'R';
      MapEdits* made = arenaRecord(edits);
      if (made == nullptr) return false;
      v->mapEdits.set(made);
      // Numeric edits that were given stay, even where the general edits had to be made.
      if (!v->numEdits) {
        MapNumEdits num = defaultNum_;
        num.sign = 'L';
        MapNumEdits* madeNum = arenaRecord(num);
        if (madeNum == nullptr) return false;
        v->numEdits.set(madeNum);
      }
    } else if (v->decimals > 0) {
      // This copy is left-justified. For a named field edits() then changes it to 'R' because of
      // the decimals and files kMsgJustifyForced.
      MapEdits* made = arenaRecord(defaultEdits_);
      if (made == nullptr) return false;
      v->mapEdits.set(made);
    }
    return true;
  }

  // Finds the array by name, or starts one, and keeps its elements in ascending index whatever
  // their order in the map. An array is created and filled in the same call, so array() can rely
  // on a first element.
  void joinArray(MapFieldImport* f, MapFieldVar* v) {
    Array* a = nullptr;
    for (Array& x : arrays_)
      if (sameName(x.name, v->name)) a = &x;
    if (a == nullptr) {
      arrays_.emplace_back();
      a = &arrays_.back();
      std::memcpy(a->name, v->name, kName);
    }
    // Stops at the first element whose index is not lower, so equal indexes end up side by side,
    // which the test for duplicates in array() depends on.
    auto at = std::find_if(a->elements.begin(), a->elements.end(), [&](const MapFieldImport* e) {
      return reinterpret_cast<const MapFieldVar*>(partmem::fromLink(e->variable.offset()))->index >= v->index;
    });
    a->elements.insert(at, f);
  }

  void joinEditOrder(const MapFieldImport* f, const MapFieldVar* v) {
    // Equal numbers keep the order of the fields: 2, 0, 1, 2 is held as 0, 1, 2, 2, with the later
    // 2 last.
    auto at = std::upper_bound(order_.begin(), order_.end(), v->editOrder,
                               [](uint16_t value, const OrderNode& n) { return value < n.editOrder; });
    order_.insert(at, OrderNode{v->editOrder, f->line});
  }

  // The edits of a named field of index 0 or 1. False ends the walk: a
  // failed store, or (ended_) a range check that did not pass.
  bool edits(MapFieldImport* f, MapFieldVar* v) {
    MapEdits* own = v->mapEdits.get();
    // A field without records of its own is tested against copies of the defaults, so the tests
    // below need no null cases. Changes to a copy end with this call.
    MapEdits scratch = defaultEdits_;
    MapEdits& e = own != nullptr ? *own : scratch;
    MapNumEdits* ownNum = v->numEdits.get();
    MapNumEdits scratchNum = defaultNum_;
    MapNumEdits& n = ownNum != nullptr ? *ownNum : scratchNum;
    const bool num = isNum(f), dbcs = isDbcs(f), mix = isMix(f);
    const uint8_t d = v->decimals;
    const bool sign = n.sign != 0, currency = n.flags & kNumCurrSymb, separators = n.flags & kNumNumSep;
    const bool rangeMark = v->workingSpace[0] & kVarRange;
    if (own != nullptr) {
      // Terminates the mask before it is passed on as text.
      e.dateForm[kMaskLength] = '\0';
      uint16_t verdict = 0;
      // The numeric mark decides first; a double-byte or mixed field counts as kMaskKindOther only
      // when it is not numeric.
      const uint16_t kind = num ? kMaskKindNumeric : (dbcs || mix) ? kMaskKindOther : kMaskKindCharacter;
      QYWSUB70(e.dateForm, kMaskLength, 1, kind, f->bytes, 1, 1, &verdict);
      if (verdict == kMaskWrongLength || verdict == kMaskWrongKind) {
        if (!error(kMsgDateForm, f->line)) return false;
      } else if (verdict == kMaskInvalid) {
        if (!errorText(kMsgNotDateMask, f->line, "date edit mask", 14)) return false;
      } else if (verdict != 0) {
        // The remaining verdicts get no message from here, but the store marks are still cleared.
        clearStoreMembers(env_);
      }
    }
    if (!num && (rangeMark || currency || separators || (n.flags & kNumZeroEdit) || d > 0 || sign) &&
        !rowColumn(kMsgNumericEdits, f))
      return false;
    // A date mask cannot be combined with numeric edits on a numeric field, nor with the
    // hexadecimal edit on a plain character field.
    if (e.dateForm[0] != ' ' && e.dateForm[0] != '\0') {
      const bool numericEdits = num && (currency || separators || d > 0 || sign);
      const bool hexEdit = !num && !dbcs && !mix && (e.flags & kEditHexEdit);
      if ((numericEdits || hexEdit) && !error(kMsgDateWithEdits, f->line)) return false;
    }
    if ((e.flags & kEditHexEdit) && (dbcs || mix || num) && !error(kMsgHexEdit, f->line)) return false;
    // The type names are padded to four characters because the insert is passed with a fixed
    // length of 4.
    if ((e.flags & kEditSosi) && !mix &&
        !errorText(kMsgSosi, f->line, "SOSI", 4, dbcs ? "DBCS" : num ? "NUM " : "CHA ", 4))
      return false;
    // The least length the edits need: 2 decimals count 3, a sign 1 and separators 5, so a field
    // with all of them needs 9 bytes and one of 8 is reported. With a sign alone it is 1 + 1 = 2,
    // the extra 1 being added when there are neither decimals nor separators.
    uint32_t needed = d > 0 ? d + 1u : 0u;
    if (sign || currency) needed += (d == 0 && !separators ? 1 : 0) + (sign ? 1 : 0) + (currency ? 1 : 0);
    if (separators) needed += 5;
    if (needed > f->bytes && !rowColumn(kMsgTooShort, f)) return false;
    // For a double-byte field the minimum still counts characters here: 5 need 10 bytes and do not
    // fit 8. It is turned into bytes only later, in variableField().
    if (uint32_t{e.minInput} * (dbcs ? 2u : 1u) > f->bytes && !error(kMsgMinInput, f->line)) return false;
    if (num) {
      if (e.justify == 0) {
        if (!error(kMsgJustifyMissing, f->line)) return false;
      } else if (e.justify != 'R' && (d > 0 || sign)) {
        e.justify = 'R';
        if (!warning(kMsgJustifyForced, f->line)) return false;
      }
    }
    if (rangeMark) {
      // The range check is given at most 18 as the length, however long the field is.
      const uint16_t length = std::min<uint16_t>(f->bytes, kMostRangeLength);
      const uint32_t rc = VALRANGE(env_, n.rangeLow, &n.sign, &d, &length);
      if (rc != 0) {
        clearStoreMembers(env_);
        // A code below kCheckStop ends the walk quietly through ended_; any higher one, or
        // kCheckStop itself, is raised as a stop. Both return false, and run() tells them apart by
        // ended_.
        ended_ = rc < kCheckStop;
        if (!ended_) report_.raise(kCheckStop);
        return false;
      }
    }
    if (dbcs) {
      if ((e.flags & kEditFldFold) && !errorText(kMsgFldFold, f->line, "DBCS", 4)) return false;
      // Both 0 and a blank pass as fill characters for a double-byte field; anything else is
      // reported.
      if (e.fillChar != 0 && e.fillChar != ' ' && !error(kMsgFillChar, f->line)) return false;
    }
    return true;
  }

  // Takes one of four ways: the message field, a later array element, another named field with the
  // full edit checks, or an unnamed field, which may carry no such attributes.
  bool variableField(MapFieldImport* f, MapFieldVar* v) {
    if (!defaults(f, v)) return false;
    const uint8_t marks = v->workingSpace[0];
    const bool editOrderMark = v->editOrder != 0;
    if (named(v)) {
      // Remembers the first named, unprotected field for the default cursor. A cursor field found
      // later makes run() ignore it.
      if (!(f->attributes & kAttrProtect) && !anyCursor_ && candidate_ == nullptr) candidate_ = f;
      const size_t n = nameLength(v->name);
      if (n == 6 && std::memcmp(v->name, "QYWMSG", 6) == 0) {
        // Lengths of 11 to 78 bytes are accepted, both ends included.
        if ((f->bytes < 11 || f->bytes > 78) && !error(kMsgMessageLength, f->line)) return false;
        if (((marks & kVarDecimals) || editOrderMark || rangeValues(v) || v->index != 0) &&
            !warning(kMsgMessageField, f->line))
          return false;
        if (isDbcs(f) || isNum(f)) {
          f->attributes &= static_cast<uint8_t>(~kAttrNum);
          if (!warning(kMsgMessageType, f->line)) return false;
        }
        // Joins the list without setting usesEditOrder_, so an edit order on the message field
        // alone does not start the edit order check.
        joinEditOrder(f, v);
      } else if (v->index != 0 && (joinArray(f, v), v->index >= 2)) {
        // The condition above has already put the field into its array, as it does for index 1
        // too. Index 1 then goes on to the full checks below, while later elements are only warned
        // about attributes of their own.
        if (((marks & (kVarDecimals | kVarDesc | kVarRange)) || editOrderMark || rangeValues(v)) &&
            !warning(kMsgLaterElement, f->line))
          return false;
      } else {
        joinEditOrder(f, v);
        // One field with an edit order is enough to have the whole list checked, which then
        // reports each field that has none.
        if (v->editOrder != 0) usesEditOrder_ = true;
        if (!edits(f, v)) return false;
      }
    } else if (((marks & (kVarDecimals | kVarDesc | kVarRange)) || editOrderMark || rangeValues(v) || isNum(f) ||
                v->index != 0) &&
               !error(kMsgUnnamed, f->line)) {
      return false;
    }
    if (isDbcs(f)) {
      // Turns characters into bytes, capped at what the 8-bit field holds: 200 becomes 255, not
      // 400. It must follow edits(), which doubles the value itself for its test.
      if (MapEdits* own = v->mapEdits.get()) own->minInput = static_cast<uint8_t>(std::min(own->minInput * 2, 0xFF));
    }
    return true;
  }

  // The steps depend on their order: the field's own checks and the search of later fields use the
  // variable record, which may be dropped only after them.
  bool field(MapFieldImport* f) {
    MapFieldVar* v = f->variable.get();
    if ((f->flags & kFieldVariable) && v != nullptr) {
      if (!variableField(f, v)) return false;
    } else if (!(f->flags & kFieldVariable)) {
      // A field without the variable flag loses kAttrMdt. One with the flag but without a record
      // is left as it is.
      f->attributes &= static_cast<uint8_t>(~kAttrMdt);
    }
    if (!(layout_ & kMapLayoutDbcs)) {
      if ((isDbcs(f) || isMix(f)) && !rowColumn(kMsgNoDbcsDevice, f)) return false;
      if ((f->flags & kFieldOutline) && !error(kMsgOutline, f->line)) return false;
    }
    // A double-byte character takes two bytes, so an odd length would cut the last one in half.
    if (isDbcs(f) && (f->bytes & 1) && !error(kMsgOddDbcs, f->line)) return false;
    if (!laterFields(f, v)) return false;
    if ((f->flags & kFieldVariable) && v != nullptr) {
      if (!named(v)) {
        // Only unnamed fields lose their record. Array elements are named, so array() can follow
        // theirs without a null test.
        f->variable.set(nullptr);
      } else if (f->attributes & kAttrCursor) {
        char* head = reinterpret_cast<char*>(map_);
        // All 33 bytes are cleared first, so a shorter name leaves nothing of one stored before.
        // With several named cursor fields the last one stays in the head.
        std::memset(head + kCursorNameAt, 0, kName);
        std::memcpy(head + kCursorNameAt, v->name, strnlen(v->name, kName));
        bytes::wr16(reinterpret_cast<unsigned char*>(head + kCursorIndexAt), static_cast<uint16_t>(v->index));
      }
    }
    return true;
  }

  // Looks forward only, so each pair of fields is met once, from its earlier member. The cost
  // grows with the square of the number of fields.
  bool laterFields(MapFieldImport* f, MapFieldVar* v) {
    const bool variable = (f->flags & kFieldVariable) && v != nullptr;
    // A field already marked as a duplicate starts no search of its own: with three fields of one
    // name, the first marks all three and a single message is filed.
    const bool checkNames = variable && named(v) && !(v->workingSpace[0] & kVarDuplicate);
    const bool cursor = (f->attributes & kAttrCursor) != 0;
    bool nameReported = false, cursorReported = false;
    if (!checkNames && !cursor) return true;
    for (MapFieldImport* g = nextOf(f); g != nullptr; g = nextOf(g)) {
      MapFieldVar* w = g->variable.get();
      // The same name with two nonzero indexes is an array and allowed; it counts as used twice
      // when at least one of the two has index 0.
      if (checkNames && (g->flags & kFieldVariable) && w != nullptr && sameName(v->name, w->name) &&
          (v->index == 0 || w->index == 0)) {
        v->workingSpace[0] |= kVarDuplicate;
        w->workingSpace[0] |= kVarDuplicate;
        if (!nameReported) {
          nameReported = true;
          if (!errorText(kMsgNameTwice, g->line, w->name, kName, "NAME", 4)) return false;
        }
      }
      // There is no such mark for the cursor, so three cursor fields give two messages, one from
      // the first and one from the second.
      if (cursor && !cursorReported && (g->attributes & kAttrCursor)) {
        cursorReported = true;
        if (!error(kMsgCursorTwice, g->line)) return false;
      }
    }
    return true;
  }

  // Needs order_ sorted, with fields without a number first. After a gap the count resumes from
  // the number found: 1, 2, 4, 5 reports the 4 but not the 5, and 1, 2, 2 reports the second 2.
  bool editOrder() {
    uint32_t expected = 1;
    for (const OrderNode& n : order_) {
      if (n.editOrder == 0) {
        if (!error(kMsgEditOrder, n.line)) return false;
      } else if (n.editOrder != expected) {
        if (!error(kMsgEditOrder, n.line)) return false;
        expected = n.editOrder + 1u;
      } else {
        ++expected;
      }
    }
    return true;
  }

  bool array(Array& a) {
    // The element with the lowest index is the model that the lengths and types of the others are
    // compared with.
    const MapFieldImport* first = a.elements.front();
    const uint16_t bytes = first->bytes;
    const uint8_t type = typeBits(first);
    const bool firstDouble = isDbcs(first) || isMix(first);
    uint32_t expected = 1;
    MessageInsert name{nullptr, a.name, kName, 'C', 0};
    for (size_t i = 0; i < a.elements.size(); ++i) {
      MapFieldImport* x = a.elements[i];
      const MapFieldVar* v = x->variable.get();
      const uint32_t index = static_cast<uint16_t>(v->index);
      // Of two equal indexes the first is reported and leaves the expected number alone, so the
      // second is the one that takes its place in the sequence: 1, 2, 2, 3 gives one message and
      // no gap.
      if (i + 1 < a.elements.size() && a.elements[i + 1]->variable.get()->index == v->index) {
        if (!error(kMsgIndexTwice, x->line, &name, 1)) return false;
      } else if (index != expected) {
        if (expected == 1) {
          clearStoreMembers(env_);
          if (!error(kMsgArrayStart, 0, &name, 1)) return false;
        } else if (!warning(kMsgIndexGap, x->line, &name, 1)) {
          return false;
        }
        // Going on from the index found reports a gap once: after 1, 2, 5 the next one expected is
        // 6.
        expected = index + 1;
      } else {
        ++expected;
      }
      // Built anew for each element because the type test below replaces the second text. Both
      // texts are 7 characters, so the length can stay.
      MessageInsert pair[2] = {{&pair[1], a.name, kName, 'C', 0}, {nullptr, "LENGTHS", 7, 'C', 0}};
      if (x->bytes != bytes && !warning(kMsgElementDiffers, x->line, pair, 2)) return false;
      if (named(v) && typeBits(x) != type) {
        pair[1].data = "TYPES  ";
        if (!warning(kMsgElementDiffers, x->line, pair, 2)) return false;
        // When both are single-byte fields they can differ only in the numeric mark, and the
        // element takes it over from the first. Where double-byte data is involved, the element
        // keeps its type.
        if (!isDbcs(x) && !isMix(x) && !firstDouble)
          x->attributes = static_cast<uint8_t>((x->attributes & ~kAttrNum) | (first->attributes & kAttrNum));
      }
    }
    return true;
  }

  ProcedureContext* env_;
  ExpandedMap* map_;
  uint8_t layout_;
  CheckReport report_;
  bool olderLevel_ = false, anyPosition_ = false, anyCursor_ = false, usesEditOrder_ = false, ended_ = false;
  MapFieldImport* candidate_ = nullptr;
  MapEdits defaultEdits_;
  MapNumEdits defaultNum_;
  std::vector<OrderNode> order_;
  std::vector<Array> arrays_;
};

}  // namespace

extern "C" uint32_t QYWUTY4X(ProcedureContext* env, uint8_t layout) {
  ImportState* state = contextState(env);
  if (state == nullptr) return kCheckStop;
  auto* map = static_cast<ExpandedMap*>(state->currentMap);
  if (map == nullptr) return 0;
  // The vectors can throw when memory runs out; this turns that into a message and a return code,
  // so that no such exception leaves the C interface.
  try {
    return FieldChecks(env, map, layout).run();
  } catch (const std::bad_alloc&) {
    setMessageArea(env, kEsfNoMemory);
    return kCheckStop;
  }
}
