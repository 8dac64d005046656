// Member listings: the page machinery (page headers, line counting, statement
// line numbers) shared by the host's listings.
#include "listing.h"

#include <cstdio>
#include <cstring>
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

const char* ItemType(uint32_t type, void*, const char* defaultText) {
  static const char* const kTypes[] = {"BIN", "CHAR", "DBCS", "HEX", "MIX", "NUM", "NUMC", "PACK", "PACF"};
  return type < sizeof kTypes / sizeof kTypes[0] ? kTypes[type] : defaultText;
}

}  // extern "C"
