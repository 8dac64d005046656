// Data-description clauses of items: PICTURE, the PICTURE of the empty form,
// USAGE, OCCURS, the entry delimiter, sign repair and the description comment.
// One table per clause decides the text for every writer.
#include "codegen.h"
#include "items.h"
#include "module.h"
#include "taskset.h"

ModuleSlot modYRBGCITM("YRBGCITM", "J0");

namespace {
constexpr uint8_t kIndexType = 9;
const char* const kAreaB = "           ";       // 11 blanks
const char* const kContinued = "                ";  // 16 blanks

// "9(i)V9(d)" with the counts written only above 1.
AString numericPicture(int32_t integers, int32_t decimals, bool isSigned) {
  // Five integer and two decimal digits, signed, give "S9(5)V9(2)"; one of each, unsigned, gives
  // "9V9". A zero count drops its part, so 0 and 2 give "V9(2)".
  AString pic = isSigned ? "S" : "";
  if (integers != 0) {
    pic += "9";
    if (integers > 1) pic += AString("(") + AString(integers) + ")";
  }
  if (decimals != 0) {
    pic += "V9";
    if (decimals > 1) pic += AString("(") + AString(decimals) + ")";
  }
  return pic;
}

// The call of the sign routine R1 with the letter of the field's type.
void fourLineCall(const AString& name, char letter, unsigned long site) {
  // Every output line has its own site number, from site to site + 3, so a caller must leave four
  // numbers free: the call with 378 uses 378 to 381, and the next one starts at 387.
  gen.Code(modYRBGCITM, site) << kAreaB << "CALL \"" << taskSet.uqkSGN << "\" USING CONTENT \"" << letter << "\"";
  gen.endLine();
  gen.Code(modYRBGCITM, site + 1) << kContinued << "LENGTH OF " << name;
  gen.endLine();
  gen.Code(modYRBGCITM, site + 2) << kContinued << "REFERENCE " << name;
  gen.endLine();
  gen.Code(modYRBGCITM, site + 3) << kAreaB << "END-CALL";
  gen.endLine();
}
}  // namespace

AString Tvl_ItemInstance::genPicClause(ABoolean isSigned) const {
  const int32_t b = bytes();
  switch (dataType()) {
    case dt_CHA:
    case dt_HEX:
    case dt_MIX: return AString("PIC X(") + AString(b) + ")";
    // A G picture counts characters of two bytes, so 10 bytes give PIC G(5).
    case dt_DBCS: return AString("PIC G(") + AString(b / 2) + ")";
    // The digits come from the item's length, not straight from its bytes: a signed dt_BIN item of
    // 4 bytes with 2 decimals has 9 digits and gives "PIC S9(7)V9(2)".
    default: return AString("PIC ") + numericPicture(integerDigits(0), decimals(), isSigned);
  }
}

AString Tvl_ItemInstance::genPicEmpty(ABoolean isSigned) const {
  const int32_t b = bytes();
  switch (dataType()) {
    case dt_CHA:
    case dt_MIX: return AString("PIC A(") + AString(b) + ")";
    case dt_HEX: return AString("PIC X(") + AString(b) + ")";
    case dt_DBCS: return AString("PIC G(") + AString(b / 2) + ")";
    case dt_BIN:
    case dt_NUMC:
    case dt_PACK: return AString("PIC ") + numericPicture(integerDigits(0), decimals(), isSigned);
    // Types without a case above, dt_NUM and dt_PACF among them, stay unsigned here even when
    // isSigned is set, unlike in genPicClause.
    default: return AString("PIC ") + numericPicture(integerDigits(0), decimals(), false);
  }
}

AString Tvl_ItemInstance::genUsageClause() const {
  switch (dataType()) {
    case dt_BIN: return taskSet.strComp;
    case dt_DBCS: return "DISPLAY-1";
    case dt_PACK:
    case dt_PACF: return "COMP-3";
    default: return AString();
  }
}

AString Tvl_RecordItem::genOccursClause(ABoolean withIndex) const {
  const int32_t n = occurs();
  // Leaving here also means that no index item is created, even when withIndex is set.
  if (n == 0 || n == 1) return AString();
  AString clause = AString("OCCURS ") + AString(n);
  if (withIndex) {
    const AString index = AString("QYWIDX") + AString(indexNumber());
    clause += AString(" INDEXED ") + index;
    // The index name must be a known symbol of the program.
    new Tvl_SpecialItem(index, kIndexType, 0, 0);
  }
  return clause;
}

AString enumToString(Enum_Delimiter d) { return d == delimiter_Period ? "." : ""; }

void Tvl_ItemInstance::genSignFixup(const AString& given) const {
  const AString name = given.empty() ? qualSymIndex(nullptr) : given;
  const Enum_System target = taskSet.targSys();
  // Without a control object the option counts as off. On sys_KS700 that picks the calls for
  // dt_PACK and dt_NUMC; with the option on, dt_NUM and dt_PACF are the ones called for.
  const bool changePositive = taskSet.control && taskSet.control->changePosSign != 0;
  switch (dataType()) {
    case dt_NUM:
      if (target == sys_KS700 && changePositive) {
        fourLineCall(name, 'N', 360);
      } else if (target != sys_QL5TOVA && target != sys_KS700) {
        // The reference modification passes just the last byte of the field: for a field of 5
        // bytes it means (5:1).
        gen.Code(modYRBGCITM, 369) << kAreaB << "CALL \"" << taskSet.uqkFXN << "\" USING " << name << "(LENGTH OF "
                                   << name << ":1)";
        gen.endLine();
      }
      break;
    case dt_PACF:
      // Both branches pass the letter P but keep separate site numbers, so the output can be told
      // apart by its origin.
      if (target == sys_KS700 && changePositive) fourLineCall(name, 'P', 378);
      else if (target != sys_KS700) fourLineCall(name, 'P', 387);
      break;
    case dt_PACK:
      if (target == sys_KS700 && !changePositive) fourLineCall(name, 'K', 397);
      break;
    case dt_NUMC:
      if (target == sys_KS700 && !changePositive) fourLineCall(name, 'C', 406);
      break;
    default: break;
  }
}

void Tvl_ItemInstance::genDescription() const {
  if (!ref.core || ref.core->description.empty() || taskSet.commentLvl < 3) return;
  gen.Comment(modYRBGCITM, 329, 64) << ref.core->description;
  gen.endLine();
}
