// The item definition check (QYWUTY4D), the range check (VALRANGE) and the
// user-interface property check (VALUIDTE): the validation steps that every
// kind of item goes through, whichever part it belongs to.
#include <algorithm>
#include <cstring>

#include "check_support.h"
#include "part_checks.h"

namespace {

using namespace esf;

enum : uint16_t {
  kMsgDecimalsTooLong = 1166, kMsgBadLength = 1168, kMsgEvenSql = 1179, kMsgNotNumeric = 1228,
  kMsgOddDoubleByte = 1240,
  kMsgLowAboveHigh = 1219, kMsgTooManyDigits = 1220, kMsgPointWithoutDecimals = 1221, kMsgSignedUnsigned = 1222,
  kMsgFractionCut = 1223,
  kMsgAttributeType = 1139, kMsgSosi = 1151, kMsgWidth = 1212, kMsgAttributeFlag = 1216, kMsgFillChar = 1227,
  kMsgSeparators = 1229,
};

constexpr uint8_t kLinedFlags = kItemCheckRecordItem | kItemCheckEntry | kItemCheckProcess;

// ----- item definition ---------------------------------------------------------

struct Derived {
  // The length counts digits or characters, not bytes. When fault is set it still holds a usable
  // substitute, so the caller can store it and go on checking.
  uint32_t length = 0;
  bool fault = false;
};

// Turns a byte count into the length a definition states. A 4-byte binary gives 9, a 5-byte packed
// field 2 * 5 - 1 = 9 digits, 6 bytes of hex 12 characters. The 254 and 127 limits for character,
// double-byte and hex types apply only to item entries.
Derived derive(uint8_t type, uint16_t bytes, uint8_t flags) {
  const uint32_t l = bytes;
  const bool entry = (flags & kItemCheckEntry) != 0;
  Derived d;
  switch (type) {
    case kDataBin:
      d.length = l <= 2 ? 4 : l <= 4 ? 9 : (flags & kItemCheckSql) ? 9 : 18;
      // Binary fields come in 2, 4 or 8 bytes, and 8 is refused for SQL. A refused size still gets
      // the length of the next larger size, so 3 bytes yield 9.
      d.fault = l == 1 || l == 3 || (l >= 5 && l <= 7) || l > 8 || (l == 8 && (flags & kItemCheckSql));
      break;
    case kDataCha: case kDataMix:
      d.fault = entry && l > 254;
      d.length = d.fault ? 254 : l;
      break;
    case kDataDbcs: case kDataUnicode:
      d.fault = entry && l > 254;
      d.length = d.fault ? 127 : l / 2;
      break;
    case kDataHex:
      d.fault = entry && l > 127;
      d.length = d.fault ? 254 : 2 * l;
      break;
    case kDataNum: case kDataNumc:
      d.fault = l > 18;
      d.length = d.fault ? 18 : l;
      break;
    case kDataPack: case kDataPacf:
      d.fault = l > 10;
      // Ten bytes would compute to 19 digits, so the length is held at 18 without a fault; only
      // more than 10 bytes is faulted.
      d.length = l == 0 ? 0 : l <= 9 ? 2 * l - 1 : 18;
      break;
    default: break;  // no derived length for a code outside the table
  }
  // The block's word is 16 bits wide.
  d.length = std::min<uint32_t>(d.length, 0xFFFF);
  return d;
}

// Works in place: b->bytes may be corrected and b->length is always replaced by the derived value.
// A fault does not end the check, so one item can collect several messages.
uint32_t checkItem(ProcedureContext* env, ItemCheckBlock* b) {
  CheckReport report(env);
  const uint32_t line = (b->flags & kLinedFlags) ? b->line : 0;
  b->length = 0;
  if (doubleByteType(b->type) && (b->bytes & 1) != 0) {
    // An odd count is rounded down to whole two-byte characters, 7 to 6, except that 1 becomes 2
    // so the item does not shrink to nothing. This has to precede derive, which halves the
    // corrected count.
    b->bytes = b->bytes == 1 ? 2 : static_cast<uint16_t>(b->bytes - 1);
    report.file(kMsgOddDoubleByte, 8, line);
  }
  // The character limit of an item entry applies to the length as given.
  const Derived d = derive(b->type, b->bytes, b->flags);
  b->length = static_cast<uint16_t>(d.length);
  if (d.fault) report.file(kMsgBadLength, 8, line);
  if (b->decimals != 0) {
    // Compares with the length just derived, not with the bytes: a 2-byte packed field has 3
    // digits, so 4 decimals are refused. An SQL binary may have no decimals at all.
    if (b->decimals > b->length || (b->type == kDataBin && (b->flags & kItemCheckSql)))
      report.file(kMsgDecimalsTooLong, 8, line);
    // Type codes outside the table are not called non-numeric here; a filler is refused decimals
    // whatever its type.
    if ((b->type < kDataTypeCount && !numericType(b->type)) || (b->flags & kItemCheckFiller))
      report.file(kMsgNotNumeric, 8, line);
  }
  if ((b->flags & kItemCheckEvenSql) && b->type != kDataPack && b->type != kDataPacf)
    report.file(kMsgEvenSql, 8, line);
  return report.result();
}

// ----- range ---------------------------------------------------------------------

constexpr size_t kBoundBytes = 21;
// The widest canonical bound is a sign, 18 digits and a point, which makes 20 characters; the 21st
// byte of the field is for the NUL.
constexpr size_t kBoundScan = 20;  // a bound ends at a blank, a NUL or its 20th character
// The most digits an item with a range holds; a longer length would not leave
// room for the sign and the point in the bound field.
constexpr uint16_t kMostRangeDigits = 18;

bool boundEnd(char c) { return c == ' ' || c == '\0'; }

// Points into the caller's range, so rewriting a bound changes the caller's text. tooManyDigits
// marks a bound that was left unpadded and therefore cannot be compared as text.
struct Bound {
  char* field;
  bool tooManyDigits = false;
};

// Rewrites one bound into its canonical text. Returns false when a message
// could not be filed.
bool canonical(CheckReport& report, Bound& bound, uint8_t rule, uint8_t d, uint16_t n, char point) {
  // Needs d <= n, which checkRange ensures, since n - d is used as an unsigned width. With n = 5
  // and d = 2, "+12.5" becomes "+012.50": three integer places filled from the left with zeros,
  // then the point and two decimals.
  const char* in = bound.field;
  char out[kBoundBytes];
  // Filling with '0' supplies both the leading zeros and the missing decimals, so the digits need
  // only be copied to their places.
  std::memset(out, '0', sizeof out);
  char sign = 0;
  size_t at = 0;
  if (in[0] == '+' || in[0] == '-') {
    sign = in[0];
    at = 1;
  } else if (rule == 'L' || rule == 'T') {
    // Under these two rules an unsigned bound counts as positive. The sign is written out so that
    // checkRange can tell the cases apart by the first character.
    sign = '+';
  }
  while (at < kBoundScan && in[at] == '0') ++at;
  const size_t firstSignificant = at;
  size_t intEnd = at;
  while (intEnd < kBoundScan && !boundEnd(in[intEnd]) && in[intEnd] != point) ++intEnd;
  size_t intDigits = intEnd - at;
  size_t fracBegin = intEnd, fracDigits = 0;
  bool hasPoint = false;
  if (intEnd < kBoundScan && in[intEnd] == point) {
    hasPoint = true;
    // The point is reported but the bound is still processed; its fraction is dropped further down
    // because d is 0.
    if (d == 0 && !report.file(kMsgPointWithoutDecimals, 8)) return false;
    fracBegin = intEnd + 1;
    // Searches backwards from the end of the field, so trailing zeros do not count as decimals:
    // "1.500" has one fraction digit and fits d = 1 without a message.
    size_t last = kBoundScan;
    while (last > fracBegin && (boundEnd(in[last - 1]) || in[last - 1] == '0')) --last;
    // The fraction is what lies between the point and its last significant digit.
    size_t stop = fracBegin;
    while (stop < last && !boundEnd(in[stop])) ++stop;
    fracDigits = stop - fracBegin;
  }
  const bool zero = intDigits == 0 && fracDigits == 0;
  // Without this, a low bound of "+0" and a high bound of "-0" would be reported as low above
  // high.
  if (zero && sign == '-') sign = '+';

  // Leading zeros were skipped before counting, so "000123" has three integer digits and fits n =
  // 3 with d = 0.
  if (intDigits > static_cast<size_t>(n - d)) {
    if (!report.file(kMsgTooManyDigits, 8)) return false;
    bound.tooManyDigits = true;
    // The value as written, from its first significant digit on, so the reader
    // sees what was refused.
    size_t end = hasPoint ? fracBegin + fracDigits : intEnd;
    // An added '+' can push the text past the field: twenty significant digits under rule 'L' need
    // 21 characters. Twenty zeros are then stored instead.
    const size_t textLength = end - firstSignificant + (sign != 0 ? 1 : 0);
    if (textLength <= kBoundScan) {
      // Built in a buffer of its own because the digits come from the very field that is
      // overwritten.
      char text[kBoundBytes];
      size_t k = 0;
      if (sign != 0) text[k++] = sign;
      std::memcpy(text + k, in + firstSignificant, end - firstSignificant);
      text[textLength] = '\0';
      std::memcpy(bound.field, text, textLength + 1);
    } else {
      out[kBoundScan] = '\0';
      std::memcpy(bound.field, out, kBoundBytes);
    }
    return true;
  }
  // Extra decimals are cut, not rounded: with d = 2, "1.239" ends as 1.23. When d is 0 the point
  // has already been reported, so no second message is filed.
  if (fracDigits > d) {
    fracDigits = d;
    if (d > 0 && !report.file(kMsgFractionCut, 0)) return false;
  }
  size_t k = 0;
  if (sign != 0) out[k++] = sign;
  const size_t integerWidth = static_cast<size_t>(n - d);
  // Right-aligns the integer digits: with a width of 3 and two digits they start one place in,
  // after a filler zero. For a value such as ".5" nothing is copied and the zeros stand.
  std::memcpy(out + k + integerWidth - intDigits, in + firstSignificant, intDigits);
  k += integerWidth;
  if (d > 0) {
    out[k++] = point;
    std::memcpy(out + k, in + fracBegin, fracDigits);
    k += d;
  }
  out[k] = '\0';
  std::memcpy(bound.field, out, k + 1);
  return true;
}

// The range is two adjacent 21-byte fields, low then high, both rewritten in place. If the low
// bound cannot be completed, the high one stays as it was given.
uint32_t checkRange(ProcedureContext* env, char* range, uint8_t rule, uint8_t decimals, uint16_t length) {
  CheckReport report(env);
  const uint16_t n = std::min(length, kMostRangeDigits);
  // Limiting the decimals to the digits keeps n - d from going below zero in canonical.
  const uint8_t d = static_cast<uint8_t>(std::min<uint16_t>(decimals, n));
  const char point = env->nationalChars != nullptr && env->nationalChars[5] != '\0' ? env->nationalChars[5] : '.';
  Bound low{range}, high{range + kBoundBytes};
  if (!canonical(report, low, rule, d, n, point) || !canonical(report, high, rule, d, n, point))
    return report.result();
  const char* l = low.field;
  const char* h = high.field;
  auto signedBound = [](const char* b) { return b[0] == '+' || b[0] == '-'; };
  // Rule 0 means the item is unsigned, so a sign on either bound is an error in itself and the
  // order of the bounds is not looked at.
  if (rule == 0 && (signedBound(l) || signedBound(h))) {
    report.file(kMsgSignedUnsigned, 8);
  } else if (h[0] == '-' && l[0] == '+') {
    report.file(kMsgLowAboveHigh, 8);
  } else if (!low.tooManyDigits && !high.tooManyDigits) {
    // Both texts now have the same width and point position, so strcmp orders them by value. For
    // two negatives the order turns round: low "-003" and high "-005" compare as "003" < "005",
    // which means low is above high. A negative low with a positive high needs no test.
    const bool above = (rule == 0 && std::strcmp(l, h) > 0) ||
                       (l[0] == '-' && h[0] == '-' && std::strcmp(l + 1, h + 1) < 0) ||
                       (l[0] == '+' && h[0] == '+' && std::strcmp(l + 1, h + 1) > 0);
    if (above) report.file(kMsgLowAboveHigh, 8);
  }
  return report.result();
}

// ----- user-interface properties ----------------------------------------------

constexpr uint8_t kAttrNoShift = 0x04, kAttrSosi = 0x08;
constexpr uint8_t kEditCurrency = 0x01, kEditSeparators = 0x02, kEditFurther = 0x04;
constexpr uint8_t kRangeGivenMark = 0x80;  // the byte after the stored numeric edits
constexpr uint16_t kNodeMessages = 4, kNodeEditTable = 3;
constexpr size_t kRangeMessageKey = 5;     // UIMessages::keys: RANGEKEY

// Besides checking, this changes the properties: VALPESTR gets the edit function, currency symbol
// and table names to work on in place, VALRANGE rewrites the range, and the minimum input of a
// double-byte item is doubled. Running it twice on the same properties would double that again.
uint32_t checkProperties(ProcedureContext* env, const ItemCheckBlock* item, UIProperties* ui) {
  CheckReport report(env);
  const uint8_t type = item->type;
  const uint32_t length = item->length;
  const uint32_t decimals = item->decimals;
  GenEdits* attr = ui->genericEdits.get();
  NumEdits* edits = ui->numericEdits.get();
  char name[7];
  typeName7(type, name);
  if (attr != nullptr) {
    if ((type == kDataDbcs || type == kDataHex || type == kDataMix || type == kDataUnicode) && attr->editType >= 1 &&
        attr->editType <= 3)
      report.file(kMsgAttributeType, 8);
    // The text keeps its last byte for the NUL.
    VALPESTR(attr->editFunction, sizeof attr->editFunction - 1, attr->editFunction);
    if (doubleByteType(type) && attr->fillChar != ' ') report.file(kMsgFillChar, 8);
    if ((attr->flags & kAttrNoShift) && type != kDataCha && type != kDataHex && type != kDataMix)
      report.file(kMsgAttributeFlag, 8, 0, name, 7);
    if ((attr->flags & kAttrSosi) && type != kDataMix) report.file(kMsgSosi, 8, 0, "SOSI", 4, name, 7);
  }
  if (report.stopped()) return report.result();
  uint32_t currencyLength = 0;
  if (edits != nullptr) {
    VALPESTR(edits->currencySymbol, sizeof edits->currencySymbol - 1, edits->currencySymbol);
    // The length is bounded by the field, so a symbol without a NUL cannot lead the count beyond
    // it. It is taken after VALPESTR because that call may change the text.
    currencyLength = static_cast<uint32_t>(strnlen(edits->currencySymbol, sizeof edits->currencySymbol));
    // The mark lies in the byte directly after the struct, so the storage behind numericEdits must
    // be at least one byte longer than NumEdits.
    const bool rangeGiven = (reinterpret_cast<const uint8_t*>(edits)[sizeof(NumEdits)] & kRangeGivenMark) != 0;
    // A separator needs at least four integer digits: length 6 with 2 decimals passes, length 5
    // with 2 is reported.
    if ((edits->flags & kEditSeparators) && length < decimals + 4) report.file(kMsgSeparators, 8);
    const bool anyNumeric = (edits->flags & (kEditCurrency | kEditSeparators | kEditFurther)) || currencyLength > 0 ||
                            rangeGiven || edits->sign != 0;
    if (!numericType(type) && anyNumeric) report.file(kMsgNotNumeric, 8);
    if (rangeGiven && !report.stopped()) {
      const uint16_t n = static_cast<uint16_t>(std::min<uint32_t>(length, 0xFFFF));
      const uint8_t d = static_cast<uint8_t>(decimals);
      // VALRANGE files its messages through a report of its own, so its result has to be raised
      // into this one. It expects the high bound 21 bytes after rangeLow.
      report.raise(VALRANGE(env, edits->rangeLow, &edits->sign, &d, &n));
    }
  }
  if (report.stopped()) return report.result();
  for (const ModelInfoNode* node = ui->messagesNode.get(); node != nullptr && !report.stopped();
       node = node->next.get()) {
    // Only message nodes matter, and only for a non-numeric item, where a key for the range
    // message makes no sense.
    if (node->kind != kNodeMessages || numericType(type)) continue;
    const auto* messages = reinterpret_cast<const UIMessages*>(node->data.get());
    if (messages != nullptr && messages->keys[kRangeMessageKey].length != 0) report.file(kMsgNotNumeric, 8);
  }
  if (report.stopped()) return report.result();
  if (attr != nullptr) {
    // Counts the characters the edited value can take. Length 7 with 2 decimals, a sign, a
    // one-character currency symbol and separators gives 7 + 1 + 1 + (7 - 2 - 1) / 3 + 1 = 11.
    uint32_t w = length;
    if (edits != nullptr) {
      if (edits->sign != 0) ++w;
      if (edits->flags & kEditCurrency) w += currencyLength > 0 ? currencyLength : 1;
      // The test on the length also keeps the unsigned subtraction from wrapping round.
      if ((edits->flags & kEditSeparators) && length > decimals + 1) w += (length - decimals - 1) / 3;
    }
    if (decimals != 0) ++w;
    if (w < attr->minInput) report.file(kMsgWidth, 8);
    // Done after the width test, which compares characters. The doubled value is held at 255 to
    // fit its byte: 3 becomes 6, 200 becomes 255.
    if (type == kDataDbcs) attr->minInput = static_cast<uint8_t>(std::min(attr->minInput * 2, 0xFF));
    for (ModelInfoNode* node = attr->tableNode.get(); node != nullptr; node = node->next.get()) {
      auto* table = reinterpret_cast<EditTable*>(node->data.get());
      if (node->kind == kNodeEditTable && table != nullptr)
        VALPESTR(table->name, sizeof table->name - 1, table->name);
    }
  }
  // A result of exactly 8 triggers this; the early returns of a stopped report pass it by.
  if (report.result() == 8) clearStoreMembers(env);
  return report.result();
}

}  // namespace

extern "C" {

uint32_t QYWUTY4D(ProcedureContext* env, ItemCheckBlock* block) {
  if (env == nullptr || block == nullptr) return kCheckStop;
  return checkItem(env, block);
}

// Missing arguments count as 0: without a sign rule the item is unsigned, and without a length
// every bound that has a nonzero integer digit has too many.
uint32_t VALRANGE(ProcedureContext* env, char* range, const uint8_t* signRule, const uint8_t* decimals,
                  const uint16_t* length) {
  if (env == nullptr || range == nullptr) return kCheckStop;
  return checkRange(env, range, signRule != nullptr ? *signRule : 0, decimals != nullptr ? *decimals : 0,
                    length != nullptr ? *length : 0);
}

// Items without properties pass with 0, while a missing item stops the check. The item's length
// must already be derived, as QYWUTY4D does, because the width rules rest on it.
uint32_t VALUIDTE(ProcedureContext* env, const ItemCheckBlock* item, UIProperties* properties) {
  if (env == nullptr || item == nullptr) return kCheckStop;
  if (properties == nullptr) return 0;
  return checkProperties(env, item, properties);
}

}  // extern "C"
