// Validation of an imported or referenced name for a part kind: the part-name rules,
// and names with the reserved prefix accepted only when they are special words.
#include <cstring>

#include "zvqcmn40.h"

namespace {

constexpr uint32_t kLongestField = 32;
constexpr uint16_t kFieldTooLong = 115, kRulesRefuse = 114, kReservedPrefix = 113;
constexpr uint32_t kSeverityError = 8;

struct KindEntry {
  uint8_t kind;
  uint32_t typeFlag;
  uint32_t options;
};
constexpr KindEntry kKinds[] = {
    {0, 0, 0},          {1, 0x10000000u, 4},  {2, 0x20000000u, 0},  {3, 0x40000000u, 0},
    {4, 0x2000000u, 0}, {5, 0x80000000u, 0},  {8, 0x800000u, 0},    {9, 0x10000u, 0},
    {33, 0x4000000u, 0}, {45, 0x40000000u, 0x10000}, {46, 0x80000000u, 0x20000}, {47, 0x800000u, 0x20000},
    {48, 0x2000000u, 0x10000},
};

// The special words, in the order whose index the semantic checks use. The order
// is ascending except that QYWAID stands before QYWACOS. A search that stops at the
// first entry not below the name would therefore stop at QYWAID and never accept
// QYWACOS, a word the language has; so the whole table is searched for the exact
// word, and QYWACOS is a special word like every other entry.
constexpr char kSpecialWordTable[][9] = {
    "QYWABS", "QYWAID", "QYWACOS", "QYWAPP", "QYWASIN", "QYWATAN", "QYWATAN2", "QYWBYTES", "QYWC10",
    "QYWC11", "QYWCEIL", "QYWCLOS", "QYWCNVCM", "QYWCOMIT", "QYWCONCT", "QYWCONV", "QYWCONVT", "QYWCOS",
    "QYWCOSH", "QYWDAY", "QYWDAYL", "QYWDAYLC", "QYWDEST", "QYWDESTP", "QYWDLCER", "QYWDLCON", "QYWDLDBD",
    "QYWDLERR", "QYWDLKEY", "QYWDLKYL", "QYWDLLEV", "QYWDLPCB", "QYWDLPRO", "QYWDLPSB", "QYWDLRST", "QYWDLSEG",
    "QYWDLSSG", "QYWDLSTC", "QYWDLTRM", "QYWDTE", "QYWDTEL", "QYWDTELC", "QYWEXP", "QYWFEC", "QYWFLADD",
    "QYWFLDIV", "QYWFLMOD", "QYWFLMUL", "QYWFLO", "QYWFLOOR", "QYWFLSET", "QYWFLSUB", "QYWFREXP", "QYWG10",
    "QYWG11", "QYWLDEXP", "QYWLOC", "QYWLOG", "QYWLOG10", "QYWLTERM", "QYWMAX", "QYWMIN", "QYWMNO",
    "QYWMODF", "QYWMSG", "QYWNCMPR", "QYWOVER", "QYWOVERS", "QYWPOW", "QYWPRCSN", "QYWPURGE", "QYWRCODE",
    "QYWREPLY", "QYWROLLB", "QYWROUND", "QYWRT2", "QYWRT8", "QYWRTN", "QYWSBLKT", "QYWSCCWS", "QYWSCMPR",
    "QYWSCNCT", "QYWSCOPY", "QYWSCRPT", "QYWSEGM", "QYWSEGTR", "QYWSFIND", "QYWSIN", "QYWSINH", "QYWSNULT",
    "QYWSQCOD", "QYWSQISL", "QYWSQLCA", "QYWSQRD3", "QYWSQRRM", "QYWSQRT", "QYWSQWN1", "QYWSQWN6", "QYWSSET",
    "QYWSTLEN", "QYWSTOKN", "QYWSYS", "QYWTAN", "QYWTANH", "QYWTIM", "QYWTST", "QYWUIERR", "QYWUILOC",
    "QYWUSR", "QYWUSRID", "QYWWAIT"};
static_assert(sizeof kSpecialWordTable / sizeof kSpecialWordTable[0] == 111);

bool isSpecialWordName(const char* name) {
  for (const auto& word : kSpecialWordTable)
    if (std::strcmp(word, name) == 0) return true;
  return false;
}

}  // namespace

extern "C" uint32_t VALVNAME(ProcedureContext* /*context*/, const char* name, uint16_t length, uint8_t kind,
                             const uint8_t* options, char* destination, uint8_t* outFlags, uint16_t* lengthOut,
                             uint8_t* kindOut, uint16_t* message) {
  uint8_t scratchFlags = 0;
  uint16_t scratchLength = 0, scratchMessage = 0;
  uint8_t scratchKind = 0;
  if (outFlags == nullptr) outFlags = &scratchFlags;
  if (lengthOut == nullptr) lengthOut = &scratchLength;
  if (kindOut == nullptr) kindOut = &scratchKind;
  if (message == nullptr) message = &scratchMessage;
  *message = 0;
  if (length > kLongestField) {
    *message = kFieldTooLong;
    return kSeverityError;
  }
  const uint8_t optionByte = options != nullptr ? *options : 0;
  char work[kLongestField + 1];
  VALPESTR(name, name != nullptr ? length : 0, work);
  uint32_t typeFlag = 0, extra = 0;
  for (const KindEntry& e : kKinds)
    if (e.kind == kind) {
      typeFlag = e.typeFlag;
      extra = e.options;
    }
  uint32_t optionWord = 0x1008 | extra;
  if (optionByte & 0x80) optionWord |= 0x2000;
  if (!(optionByte & 0x40)) optionWord |= 0x80;
  uint32_t check = CmnValidateMemberName(work, typeFlag, optionWord);
  uint32_t severity = 0;
  if (check == 2) {
    *message = kFieldTooLong;
    severity = kSeverityError;
  } else if (check != 0 && check != 1 && check != 3) {
    *message = kRulesRefuse;
    severity = kSeverityError;
  }
  *kindOut = kind;
  size_t n = strnlen(work, kLongestField);
  if (destination != nullptr) std::memcpy(destination, work, n);
  *lengthOut = static_cast<uint16_t>(n);
  *outFlags = 0;
  if (std::strncmp(work, "QYW", 3) != 0) return severity;
  *outFlags = 0x80;
  if (severity != 0) return severity;
  if (n > 8) {
    *message = kReservedPrefix;
    return kSeverityError;
  }
  if (optionByte & 0x20) {
    if (isSpecialWordName(work)) {
      *outFlags |= 0x40;
    } else {
      *message = kReservedPrefix;
      return kSeverityError;
    }
  }
  return 0;
}
