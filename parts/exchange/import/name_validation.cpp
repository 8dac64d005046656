// Validation of an imported or referenced name for a part kind: the part-name rules,
// and names with the reserved prefix accepted only when they are special words.
#include <cstring>
#include <string>

#include "check_support.h"
#include "zvqcmn40.h"

namespace {

constexpr uint32_t kLongestField = 32;
constexpr uint16_t kMsgFieldTooLong = 115, kMsgRulesRefuse = 114, kMsgReservedPrefix = 113;
constexpr uint32_t kSeverityError = 8;

// What the part-name rules let a name of a kind hold, for the messages that
// refuse one: the characters, where "#" stands for the code page's three
// national name characters, and the longest single-byte name.
enum Characters : uint8_t {
  kAnyCharacters,       // no rule of its own
  kLettersDigits,       // a letter first, then letters and digits
  kTableCharacters,     // as kLettersDigits, not ending in "0"
  kNationalDigits,      // a letter or # first, then letters, # and digits
  kNationalDashes,      // as kNationalDigits, and "-" and "_" after the first
};

struct KindEntry {
  uint8_t kind;
  uint32_t typeFlag;
  uint32_t options;
  Characters characters;
  uint16_t longest;
  uint16_t longestDoubleByte;  // 0: no double-byte form
};
// Every option word carries 0x8 (national characters in map group names) and
// 0x1000; see VALVNAME.
constexpr KindEntry kKinds[] = {
    {0, 0, 0, kAnyCharacters, 32, 0},
    {1, 0x10000000u, 4, kNationalDigits, 8, 0},
    {2, 0x20000000u, 0, kNationalDigits, 6, 0},
    {3, 0x40000000u, 0, kNationalDashes, 32, 30},
    {4, 0x2000000u, 0, kNationalDashes, 18, 16},
    {5, 0x80000000u, 0, kLettersDigits, 7, 0},
    {8, 0x800000u, 0, kTableCharacters, 7, 0},
    {9, 0x10000u, 0, kNationalDashes, 18, 16},
    {33, 0x4000000u, 0, kNationalDigits, 8, 0},
    {45, 0x40000000u, 0x10000, kNationalDigits, 8, 0},
    {46, 0x80000000u, 0x20000, kNationalDigits, 8, 0},
    {47, 0x800000u, 0x20000, kTableCharacters, 8, 0},
    {48, 0x2000000u, 0x10000, kNationalDigits, 8, 0},
};

const KindEntry& kindEntry(uint8_t kind) {
  for (const KindEntry& e : kKinds)
    if (e.kind == kind) return e;
  return kKinds[0];
}

std::string nationalNameCharacters() {
  std::string out;
  for (int i = 0; i < 3 && pNlsVars != nullptr; ++i)
    if (pNlsVars->achNationalChars[i] != '\0') out += pNlsVars->achNationalChars[i];
  return out;
}

std::string charactersAllowed(Characters characters) {
  const std::string national = nationalNameCharacters();
  switch (characters) {
    case kAnyCharacters: return "any characters but blanks";
    case kLettersDigits: return "letters and digits, a letter first";
    case kTableCharacters: return "letters and digits, a letter first, not ending in 0";
    case kNationalDigits: return "letters, digits and " + national + ", not a digit first";
    case kNationalDashes: return "letters, digits, " + national + ", - and _, a letter or one of " + national + " first";
  }
  return "";
}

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
    *message = kMsgFieldTooLong;
    return kSeverityError;
  }
  const uint8_t optionByte = options != nullptr ? *options : 0;
  char work[kLongestField + 1];
  VALPESTR(name, name != nullptr ? length : 0, work);
  uint32_t typeFlag = 0, extra = 0;
  const KindEntry& entry = kindEntry(kind);
  if (entry.kind == kind) {
    typeFlag = entry.typeFlag;
    extra = entry.options;
  }
  uint32_t optionWord = 0x1008 | extra;
  if (optionByte & 0x80) optionWord |= 0x2000;
  if (!(optionByte & 0x40)) optionWord |= 0x80;
  uint32_t check = CmnValidateMemberName(work, typeFlag, optionWord);
  uint32_t severity = 0;
  if (check == 2) {
    *message = kMsgFieldTooLong;
    severity = kSeverityError;
  } else if (check != 0 && check != 1 && check != 3) {
    *message = kMsgRulesRefuse;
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
    *message = kMsgReservedPrefix;
    return kSeverityError;
  }
  if (optionByte & 0x20) {
    if (isSpecialWordName(work)) {
      *outFlags |= 0x40;
    } else {
      *message = kMsgReservedPrefix;
      return kSeverityError;
    }
  }
  return 0;
}

bool esf::fileNameFault(CheckReport& report, uint16_t number, uint32_t line, const char* keyword, const char* name,
                        size_t field, uint8_t kind) {
  const KindEntry& entry = kindEntry(kind);
  std::string shown(name != nullptr ? name : "", name != nullptr ? strnlen(name, field) : 0);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  const size_t first = shown.find_first_not_of(' ');
  shown.erase(0, first == std::string::npos ? shown.size() : first);
  std::string limit = std::to_string(entry.longest) + " characters";
  if (entry.longestDoubleByte != 0)
    limit += ", " + std::to_string(entry.longestDoubleByte) + " bytes for a double-byte name";
  if (number != kMsgFieldTooLong) limit = charactersAllowed(entry.characters) + ", at most " + limit;
  std::string word(keyword, strnlen(keyword, 8));
  MessageInsert inserts[3] = {
      {nullptr, word.data(), static_cast<uint16_t>(word.size()), 'C', 0},
      {nullptr, shown.data(), static_cast<uint16_t>(shown.size()), 'C', 0},
      {nullptr, limit.data(), static_cast<uint16_t>(limit.size()), 'C', 0},
  };
  inserts[0].next = &inserts[1];
  inserts[1].next = &inserts[2];
  return report.fileInserts(number, 8, line, inserts, 3);
}
