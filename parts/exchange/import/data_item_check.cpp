// The data item check (QYWUTY43): the item's definition, its edits against
// its type and length, the date edit mask, the numeric edits and the
// user-interface properties. It repairs what it can in place (JUSTIFY, the
// byte count of a double-byte MININPUT) and derives the numeric display length.
#include <algorithm>
#include <cstring>

#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using namespace esf;

enum : uint16_t {
  kMsgSosi = 1151, kMsgNotDateMask = 1170, kMsgMinInput = 1212, kMsgEditFlag = 1216, kMsgDateTooShort = 1217,
  kMsgDateWithEdits = 1218, kMsgJustifyForced = 1224, kMsgJustifyMissing = 1225, kMsgFillChar = 1227,
  kMsgNotNumeric = 1228, kMsgSeparators = 1229,
};

// The marks the edit actions leave in the parse state's action byte while an
// item is read.
constexpr uint8_t kMarkRange = 0x08, kMarkNumEdits = 0x10, kMarkEdits = 0x20;
constexpr uint8_t kEditHexEdit = 0x02, kEditFldFold = 0x04, kEditSosi = 0x08;
constexpr uint8_t kNumCurrSymb = 0x01, kNumNumSep = 0x02, kNumZeroEdit = 0x04;
constexpr uint16_t kNodeUiProperties = 2;
constexpr size_t kMaskLength = 10;

// A mask that starts with a blank counts as not given, just like an empty one.
bool maskGiven(const char* mask) { return mask[0] != '\0' && mask[0] != ' '; }

// The order matters: the definition check supplies the length used by the later checks, and the
// edits yield the display length that the numeric edits store. A stop ends the check at once,
// while lesser results are collected in the report.
uint32_t check(ProcedureContext* env) {
  ImportState* state = contextState(env);
  ImportWork* work = esfParseState(env);
  if (state == nullptr || work == nullptr) return kCheckStop;
  auto* item = static_cast<DataItemImport*>(state->memberRecords[0]);
  if (item == nullptr) return 0;
  ItemDefinition& def = item->core.stored;
  CheckReport report(env);

  ItemCheckBlock block;
  block.type = def.type;
  block.flags = (def.flags & 0x01) ? kItemCheckEvenSql : 0;
  block.bytes = def.bytes;
  block.decimals = def.decimals;
  const uint32_t defined = QYWUTY4D(env, &block);
  if (defined >= kCheckStop) return kCheckStop;
  report.raise(defined);
  // The derived length is stored only when the definition had no complaint. Otherwise the item
  // keeps its old length, although later checks still read the one in the block.
  if (defined == 0) def.length = block.length;
  VALPESTR(def.desc, sizeof def.desc - 1, def.desc);

  const uint8_t marks = work->actionByte;
  MapEdits* edits = item->mapEdits.get();
  MapNumEdits* num = item->numEdits.get();
  const uint8_t type = def.type;
  const bool numeric = numericType(type);
  // Missing numeric edits read as no flags and no sign, so the tests below need no further null
  // check.
  const uint8_t numFlags = num != nullptr ? num->flags : 0;
  const uint8_t sign = num != nullptr ? num->sign : 0;
  uint32_t display = 0;
  if ((marks & kMarkEdits) && edits != nullptr) {
    VALPESTR(edits->editRoutine, sizeof edits->editRoutine - 1, edits->editRoutine);
    if ((edits->flags & kEditFldFold) && doubleByteType(type)) report.file(kMsgEditFlag, 8, 0, "DBCS   ", 7);
    const uint32_t stored = def.length;
    // One position each is added for a sign, a decimal point and kNumCurrSymb. Seven digits with
    // two decimals and all three take 10, and separators bring that to 11, as in -$12,345.67.
    display = stored + (sign != 0) + (def.decimals != 0) + ((numFlags & kNumCurrSymb) != 0);
    // The guard keeps the unsigned subtraction from wrapping when there is at most one digit
    // before the decimals. Six such digits give (6 - 1) / 3 = 1 separator, and seven give 2.
    if ((numFlags & kNumNumSep) && stored > def.decimals + 1u) display += (stored - def.decimals - 1) / 3;
    if (display < edits->minInput) report.file(kMsgMinInput, 8);
    // Doubling must follow the comparison above, which needs the count in characters. The result
    // is capped to fit one byte: 10 becomes 20, and 200 becomes 255.
    if (doubleByteType(type)) edits->minInput = static_cast<uint8_t>(std::min(edits->minInput * 2, 0xFF));
    if (doubleByteType(type) && edits->fillChar != ' ' && edits->fillChar != 0) report.file(kMsgFillChar, 8);
    if (numeric) {
      // A whole number without a sign may have any justification but must have one. With decimals
      // or a sign, the value is set to R, and the change is filed with 0 instead of 8.
      if (def.decimals == 0 && sign == 0) {
        if (edits->justify == 0) report.file(kMsgJustifyMissing, 8);
      } else if (edits->justify != 'R') {
        edits->justify = 'R';
        report.file(kMsgJustifyForced, 0);
      }
    }
    if ((edits->flags & kEditHexEdit) && type != kDataCha && type != kDataHex) report.file(kMsgEditFlag, 8);
    if ((edits->flags & kEditSosi) && type != kDataMix) {
      char name[7];
      typeName7(type, name);
      report.file(kMsgSosi, 8, 0, "SOSI", 4, name, 7);
    }
    if (edits->dateForm[0] != '\0' && !report.stopped()) {
      // The mask must suit the kind of item as well as its length, so the type is reduced to the
      // three kinds the mask check takes.
      const uint16_t usage = numeric ? kMaskKindNumeric : type == kDataCha ? kMaskKindCharacter : kMaskKindOther;
      uint16_t verdict = 0;
      // The mask field holds ten characters and its NUL.
      edits->dateForm[kMaskLength] = '\0';
      QYWSUB70(edits->dateForm, kMaskLength, 2, usage, block.length, 1, 1, &verdict);
      if (verdict == kMaskWrongLength || verdict == kMaskWrongKind) report.file(kMsgDateTooShort, 8);
      else if (verdict == kMaskInvalid) report.file(kMsgNotDateMask, 8, 0, "date edit mask", 14);
      if (maskGiven(edits->dateForm)) {
        // A date mask excludes decimals, a sign, kNumCurrSymb and kNumNumSep on a numeric item.
        // kNumZeroEdit is not part of this test.
        const bool numericEdits = numeric && (def.decimals != 0 || sign != 0 || (numFlags & (kNumCurrSymb | kNumNumSep)));
        const bool hexEdit = type == kDataCha && (edits->flags & kEditHexEdit);
        if (numericEdits || hexEdit) report.file(kMsgDateWithEdits, 8);
      }
    }
  }
  if (report.stopped()) return kCheckStop;
  if ((marks & kMarkNumEdits) && num != nullptr) {
    if (marks & kMarkRange) {
      const uint16_t n = block.length;
      const uint8_t d = def.decimals;
      report.raise(VALRANGE(env, num->rangeLow, &num->sign, &d, &n));
      if (report.stopped()) return kCheckStop;
    }
    // A separator needs at least four digits before the decimals. With two decimals the length
    // must be 6 or more, as in 1,234.56.
    if ((numFlags & kNumNumSep) && block.length < def.decimals + 4u) report.file(kMsgSeparators, 8);
    if (numeric) {
      // Without the edits mark no display length was worked out, so 0 is stored.
      num->listedValue = static_cast<uint16_t>(std::min<uint32_t>((marks & kMarkEdits) ? display : 0, 0xFFFF));
    } else if ((numFlags & (kNumCurrSymb | kNumNumSep | kNumZeroEdit)) || (marks & kMarkRange) || sign != 0) {
      report.file(kMsgNotNumeric, 8);
    }
  }
  // The list may hold nodes of other kinds, and their data must not be read as UIProperties.
  for (const ModelInfoNode* node = item->nodes.get(); node != nullptr && !report.stopped(); node = node->next.get())
    if (node->kind == kNodeUiProperties)
      report.raise(VALUIDTE(env, &block, reinterpret_cast<UIProperties*>(node->data.get())));
  if (report.stopped()) return kCheckStop;
  // A result of 8 clears the store members before returning, whereas a stop returns above and
  // leaves them alone.
  if (report.result() == 8) clearStoreMembers(env);
  return report.result();
}

}  // namespace

extern "C" uint32_t QYWUTY43(ProcedureContext* env) {
  if (env == nullptr) return kCheckStop;
  return check(env);
}
