// Member listings: the page machinery (page headers, line counting, statement
// line numbers) shared by the host's listings.
#include "listing.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "zvqcmn40.h"

namespace {

constexpr uint32_t kLastNumber = 99999;
constexpr uint32_t kProcessType = 0x08000000u, kGroupType = 0x01000000u;
constexpr uint32_t kSecondHeaderTypes[] = {0x10000000u, 0x20000000u, 0x00400000u};

std::string numberText(uint32_t n, const char* format) {
  if (n == 0) return "     ";
  if (n > kLastNumber) return "*****";
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<unsigned long>(n));
  return text;
}

// The 9-byte texts of the control record, safe when the host fills all nine.
std::string field(const char (&text)[9]) { return std::string(text, strnlen(text, sizeof text)); }
const char* orEmpty(const char* s) { return s != nullptr ? s : ""; }

// A fixed-size text field of a part record, safe when it fills the field.
template <size_t N>
std::string fieldText(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

constexpr uint32_t kListingKindWithoutSecondFlag = 20;
constexpr uint32_t kItemTypeDbcs = 2, kItemTypeMix = 4, kItemTypeBin = 0;
constexpr uint8_t kEditInputRequired = 0x01, kEditHex = 0x02, kEditFold = 0x04, kEditShifts = 0x08;
constexpr uint8_t kNumCurrency = 0x01, kNumSeparators = 0x02, kNumZeroEdit = 0x04;

// Entries of the host's format table.
enum : uint32_t {
  kFmtPageHeader = 0, kFmtName = 1, kFmtHostValue = 2, kFmtType = 3, kFmtLength = 4, kFmtBytes = 5,
  kFmtDecimals = 6, kFmtDescription = 7, kFmtEditsHeading = 8, kFmtFold = 9, kFmtJustify = 10, kFmtFill = 11,
  kFmtHexEdit = 12, kFmtMinInput = 13, kFmtEditRoutine = 14, kFmtInputRequired = 15, kFmtNumHeading = 16,
  kFmtRangeLow = 17, kFmtRangeHigh = 18, kFmtSign = 19, kFmtCurrency = 20, kFmtNumSep = 21, kFmtZeroEdit = 22,
  kFmtRangeMsg = 23, kFmtListedValue = 24, kFmtLeft = 25, kFmtRight = 26, kFmtLeadingSign = 27,
  kFmtOtherSign = 28, kFmtDateForm = 29, kFmtShifts = 30, kFmtOptional = 31,
};

// The listing's lines are formatted with the host's own format strings.
std::string formatted(const char* format, ...) {
  if (format == nullptr) return "";
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, again);
    out.resize(static_cast<size_t>(n));
  }
  va_end(again);
  return out;
}

// A message number: "%05i" with a leading "0" blanked; 0 is five blanks.
std::string messageNumber(uint32_t number) {
  if (number == 0) return "     ";
  char text[16];
  std::snprintf(text, sizeof text, "%05i", static_cast<int>(number));
  if (text[0] == '0') text[0] = ' ';
  return text;
}

uint32_t lineEnds(const char* text) {
  uint32_t n = 0;
  for (const char* p = std::strstr(text, "\r\n"); p != nullptr; p = std::strstr(p + 2, "\r\n")) ++n;
  return n;
}

}  // namespace

extern "C" {

uint32_t AddChar(ValBlob* blob, const char* character) {
  ValAddToBlob(blob, character, 1);
  return 0;
}

uint32_t AddLine(ValBlob* blob, const char* text) {
  ValAddStrToBlob(blob, orEmpty(text));
  AddChar(blob, "\r");
  AddChar(blob, "\n");
  return 0;
}

void UtlGetStmtLineNumStr(const void* statement, uint32_t* counter, char* output) {
  if (statement == nullptr || counter == nullptr) {
    std::memcpy(output, "     ", 6);
    return;
  }
  std::string text = numberText(*counter, "%5lu");
  std::memcpy(output, text.c_str(), 6);
  if (*counter <= kLastNumber) ++*counter;
}

uint32_t UtlPrintPageHdr(ListingControl* c) {
  ++c->pageNumber;
  c->linesOnPage = 0;
  const std::string page = numberText(c->pageNumber, "%05lu");
  const std::string date = field(c->date), time = field(c->time);
  char line[512];
  if (c->applicationListing != 0)
    std::snprintf(line, sizeof line,
                  " APPLICATION NAME: %-27s Morvane Generator     DATE: %-8s  TIME: %-8s   PAGE:  %5s",
                  orEmpty(c->applicationName), date.c_str(), time.c_str(), page.c_str());
  else if (c->memberType == kProcessType)
    std::snprintf(line, sizeof line,
                  "          PROCESS NAME:  %-20s Morvane Generator DATE: %-8s   TIME: %-8s   PAGE:  %5s",
                  orEmpty(c->memberName), date.c_str(), time.c_str(), page.c_str());
  else if (c->memberType == kGroupType)
    std::snprintf(line, sizeof line,
                  "            GROUP NAME:  %-18s Morvane Generator DATE: %-8s   TIME: %-8s   PAGE:  %5s",
                  orEmpty(c->memberName), date.c_str(), time.c_str(), page.c_str());
  else
    std::snprintf(line, sizeof line,
                  "                                         Morvane Generator          DATE: %-8s  TIME: %-8s   "
                  "PAGE:  %5s",
                  date.c_str(), time.c_str(), page.c_str());
  AddLine(c->listing, line);
  ++c->linesOnPage;
  bool second = c->applicationListing != 0;
  for (uint32_t t : kSecondHeaderTypes) second = second || c->memberType == t;
  if (second) {
    AddLine(c->listing, orEmpty(c->secondHeader));
    ++c->linesOnPage;
  }
  return 0;
}

uint32_t UtlPrintLongPage(ListingControl* c, const char* text) {
  if (c->linesOnPage >= c->linesPerPage) {
    UtlPrintPageHdr(c);
    AddLine(c->listing, "\r\n");
    c->linesOnPage += 2;
  }
  AddLine(c->listing, orEmpty(text));
  c->linesOnPage += 1 + lineEnds(orEmpty(text));
  return 0;
}

uint32_t UtlDtePrintString(ListingControl* c) {
  if (c == nullptr || c->listing == nullptr || c->memberData == nullptr) return 0;
  void* tree = nullptr;
  if (CmnGetExpandedMemberFromOffsets(&tree, kMemberDte, const_cast<void*>(c->memberData)) != kCmnOk ||
      tree == nullptr)
    return 0;
  try {
    const auto* item = static_cast<const ExpandedDte*>(tree);
    const ItemDefinition& def = item->definition;
    const MapEdits* edits = item->mapEdits.get();
    const MapNumEdits* num = item->numEdits.get();
    auto f = [&](uint32_t n) { return orEmpty(c->formats[n]); };
    const char* set = orEmpty(c->words[0]);
    const char* clear = orEmpty(c->words[1]);
    auto word = [&](bool on) { return on ? set : clear; };
    auto print = [&](const std::string& line) { UtlPrintLongPage(c, line.c_str()); };
    const std::string name = orEmpty(c->memberName);

    ++c->pageNumber;
    c->linesOnPage = 0;
    print(formatted(f(kFmtPageHeader), name.c_str(), field(c->date).c_str(), field(c->time).c_str(),
                    numberText(c->pageNumber, "%05lu").c_str()));
    print("\r\n\r\n\r\n\r\n");
    print(formatted(f(kFmtName), name.c_str()));
    if (c->optionalText != nullptr && c->optionalText[0] != 0) print(formatted(f(kFmtOptional), c->optionalText));
    print(formatted(f(kFmtHostValue), c->hostValue));
    print(formatted(f(kFmtType), ItemType(def.type, nullptr, "UNICODE")));
    print(formatted(f(kFmtLength), def.length));
    print(formatted(f(kFmtBytes), static_cast<unsigned>(def.bytes)));
    print(formatted(f(kFmtDecimals), static_cast<unsigned>(def.decimals)));
    print(formatted(f(kFmtDescription), fieldText(def.desc).c_str()));
    print("\r\n\r\n");
    print(f(kFmtEditsHeading));
    if (edits != nullptr) {
      const char* justify = edits->justify == 'L' ? f(kFmtLeft) : edits->justify == 'R' ? f(kFmtRight) : clear;
      const unsigned minInput = def.type == kItemTypeDbcs ? edits->minInput / 2u : edits->minInput;
      print(formatted(f(kFmtFold), word(edits->flags & kEditFold), messageNumber(edits->invalidMsg).c_str()));
      print(formatted(f(kFmtJustify), justify, messageNumber(edits->editMsg).c_str()));
      print(formatted(f(kFmtFill), edits->fillChar != 0 ? static_cast<int>(edits->fillChar) : ' ',
                      messageNumber(edits->requiredMsg).c_str()));
      print(formatted(f(kFmtHexEdit), word(edits->flags & kEditHex), messageNumber(edits->minInputMsg).c_str()));
      print(formatted(f(kFmtMinInput), minInput));
      print(formatted(f(kFmtEditRoutine), fieldText(edits->editRoutine).c_str()));
      print(formatted(f(kFmtInputRequired), word(edits->flags & kEditInputRequired)));
      print(formatted(f(kFmtDateForm), fieldText(edits->dateForm).c_str()));
      print(formatted(f(kFmtShifts), word(edits->flags & kEditShifts)));
    } else {
      const std::string none = messageNumber(0);
      print(formatted(f(kFmtFold), "", none.c_str()));
      print(formatted(f(kFmtJustify), "", none.c_str()));
      print(formatted(f(kFmtFill), static_cast<int>(' '), none.c_str()));
      print(formatted(f(kFmtHexEdit), "", none.c_str()));
      print(formatted(f(kFmtMinInput), 0u));
      print(formatted(f(kFmtEditRoutine), ""));
      print(formatted(f(kFmtInputRequired), ""));
      print(formatted(f(kFmtDateForm), ""));
      print(formatted(f(kFmtShifts), clear));
    }
    if (num != nullptr && (def.type == kItemTypeBin || def.type > kItemTypeMix)) {
      const char* sign = num->sign == 'L' ? f(kFmtLeadingSign) : num->sign != 0 ? f(kFmtOtherSign) : clear;
      print("\n\n ");
      print(f(kFmtNumHeading));
      print(formatted(f(kFmtRangeLow), fieldText(num->rangeLow).c_str()));
      print(formatted(f(kFmtRangeHigh), fieldText(num->rangeHigh).c_str()));
      print(formatted(f(kFmtSign), sign));
      print(formatted(f(kFmtCurrency), word(num->flags & kNumCurrency)));
      print(formatted(f(kFmtNumSep), word(num->flags & kNumSeparators)));
      print(formatted(f(kFmtZeroEdit), word(num->flags & kNumZeroEdit)));
      print(formatted(f(kFmtRangeMsg), messageNumber(num->rangeMsg).c_str()));
      print(formatted(f(kFmtListedValue), static_cast<unsigned>(num->listedValue)));
    }
  } catch (const std::bad_alloc&) {
    // The listing ends where memory ran out; what was printed stays the host's.
  }
  CmnFreeExpandedMemberFromOffsets(tree, kMemberDte);
  return 0;
}

uint32_t UtlPrintMember(ListingControl* c) {
  if (c == nullptr) return 0;
  c->listing = nullptr;
  ValCreateBlob(&c->listing);
  c->applicationListing = 0;
  c->pageNumber = 0;
  if (c->kind == kListingKindWithoutSecondFlag) c->secondFlag = 0;
  if (c->memberType == kMemberDte) UtlDtePrintString(c);
  return 0;
}

const char* ItemType(uint32_t type, void*, const char* defaultText) {
  static const char* const kTypes[] = {"BIN", "CHAR", "DBCS", "HEX", "MIX", "NUM", "NUMC", "PACK", "PACF"};
  return type < sizeof kTypes / sizeof kTypes[0] ? kTypes[type] : defaultText;
}

}  // extern "C"
