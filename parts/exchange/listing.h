// Member listings: text pages with a header line, written into a blob that the
// host takes over. Part of zvqcmn40; reached through zvqcmn40.h.
#pragma once

#include <cstdint>

struct ValBlob;

// What the host fills before a listing (native record of the host interface).
struct ListingControl {
  uint32_t kind;
  const void* memberData;        // the member in flat form
  const char* memberName;
  uint32_t memberType;           // MemberTypeFlag
  uint32_t hostValue;            // printed by format entry 2
  const char* applicationName;
  uint32_t linesPerPage;
  uint32_t pageNumber;
  uint32_t linesOnPage;
  const char* secondHeader;      // printed under the page header of some listings
  const char* optionalText;      // format entry 31, when not empty
  ValBlob* listing;              // the output
  const char* words[2];          // 0: a flag that is set, 1: a flag that is clear
  const char* formats[32];
  char time[9];
  char date[9];
  uint8_t applicationListing;
  uint8_t secondFlag;
};

extern "C" {
// Creates an empty listing blob in the control record and prints the listing of
// a data item (member type 0x40000000); other members print nothing. 0.
uint32_t UtlPrintMember(ListingControl* control);
// The data-item listing: the member in flat form, lines formatted with the
// host's format table (all 32 entries) and word table. 0.
uint32_t UtlDtePrintString(ListingControl* control);
uint32_t UtlPrintLongPage(ListingControl* control, const char* text);
uint32_t UtlPrintPageHdr(ListingControl* control);
// Writes five characters and a NUL; advances *counter (see the .cpp).
void UtlGetStmtLineNumStr(const void* statement, uint32_t* counter, char* output);
uint32_t AddLine(ValBlob* blob, const char* text);
uint32_t AddChar(ValBlob* blob, const char* character);
const char* ItemType(uint32_t type, void* work, const char* defaultText);
}
