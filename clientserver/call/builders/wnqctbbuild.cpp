// Builds a conversion table (.CTB) between two single-byte code pages from the
// system's iconv tables.
//   wnqctbbuild OUTPUT.CTB LOCAL-CP REMOTE-CP LOCAL-KIND REMOTE-KIND
// LOCAL-CP and REMOTE-CP are code page numbers (up to four digits), written into
// the table as four digits; the kinds are 0 (EBCDIC host), 1 (Intel client) or 2
// (Unix server). A byte without a counterpart becomes the target side's
// substitution character.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "codepage_names.h"
#include "../ctb_format.h"
#include "output_file.h"
#include "usage.h"

namespace ctb = wnq::ctb;

namespace {

// Assembles the whole table in memory, header first, then one translation table for each
// direction, and writes the file only when both are complete. translate fills a table by giving
// iconv one byte value at a time; where the conversion fails or does not yield exactly one byte,
// the entry gets the substitute. It returns false only if iconv does not know the pair. The
// program exits with 2 for a bad code page or kind and with 1 when conversion or writing fails.
bool translate(const char* from, const char* to, unsigned char substitute,
               unsigned char table[ctb::kTranslationBytes]) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (size_t b = 0; b < ctb::kTranslationBytes; ++b) {
    char in[1] = {static_cast<char>(b)};
    char out[8];
    char* ip = in;
    char* op = out;
    size_t il = 1, ol = sizeof out;
    // Null buffers put the converter back in its initial state, so a failed byte cannot affect the
    // next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t rc = iconv(cd, &ip, &il, &op, &ol);
    // ol holds the space left, so 8 - 7 = 1 means one byte was written. A character that needs two
    // output bytes leaves 6 and gets the substitute.
    table[b] = (rc != static_cast<size_t>(-1) && sizeof out - ol == 1) ? static_cast<unsigned char>(out[0])
                                                                      : substitute;
  }
  iconv_close(cd);
  return true;
}

}  // namespace

// A code page number of one to four digits; -1 for anything else.
int codePageNumber(const std::string& text) {
  // The length limit keeps the number at 9999 or below, so it fits the four-digit fields in main.
  if (text.empty() || text.size() > 4) return -1;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  // Leading zeros are accepted, so "0037" gives 37, but "0000" gives -1.
  return n > 0 ? n : -1;
}

const char kUsage[] =
    "usage: wnqctbbuild OUTPUT LOCAL-CP REMOTE-CP LOCAL-KIND REMOTE-KIND\n"
    "Writes the conversion table OUTPUT between two code pages, from iconv.\n";

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  if (help || argc != 6) return platform::showUsage(kUsage, help);
  int local = codePageNumber(argv[2]), remote = codePageNumber(argv[3]);
  std::string localKind = argv[4], remoteKind = argv[5];
  auto validKind = [](const std::string& k) { return k == "0" || k == "1" || k == "2"; };
  if (local < 0 || remote < 0 || !validKind(localKind) || !validKind(remoteKind)) {
    std::cerr << "wnqctbbuild: code pages take up to four digits, kinds are 0, 1 or 2\n";
    return 2;
  }
  // Four digits and the terminator; 37 is formatted as "0037". The copies into the table take the
  // digits only.
  char localCp[5], remoteCp[5];
  std::snprintf(localCp, sizeof localCp, "%04d", local);
  std::snprintf(remoteCp, sizeof remoteCp, "%04d", remote);
  unsigned char table[ctb::kFileBytes];
  // Bytes that no later step sets remain blanks.
  std::memset(table, ' ', sizeof table);
  std::memcpy(table + ctb::kEyeCatcherAt, ctb::kEyeCatcher, ctb::kEyeCatcherBytes);
  std::memcpy(table + ctb::kRemoteCodePageAt, remoteCp, ctb::kCodePageBytes);
  std::memcpy(table + ctb::kLocalCodePageAt, localCp, ctb::kCodePageBytes);
  std::memcpy(table + ctb::kRemoteDoubleCodePageAt, "0000", ctb::kCodePageBytes);
  std::memcpy(table + ctb::kLocalDoubleCodePageAt, "0000", ctb::kCodePageBytes);
  // The kind is stored as the character '0', '1' or '2', not as a number. validKind has already
  // made sure that there is exactly one character.
  table[ctb::kLocalKindAt] = static_cast<unsigned char>(localKind[0]);
  table[ctb::kRemoteKindAt] = static_cast<unsigned char>(remoteKind[0]);
  table[ctb::kBidiFlagAt] = '0';
  table[ctb::kTablesFlagAt] = ctb::kFlagSet;
  std::memcpy(table + ctb::kRemoteBidiAttributesAt, "00000000", ctb::kBidiAttributesBytes);
  std::memcpy(table + ctb::kLocalBidiAttributesAt, "00000000", ctb::kBidiAttributesBytes);
  // A substitute is a byte of the side being converted to, so the local-to-remote table takes
  // remoteSub and the other takes localSub. Kind 0 uses 0x3F, the EBCDIC substitute character, and
  // the other kinds 0x1A, the ASCII one.
  unsigned char remoteSub = remoteKind == "0" ? 0x3F : 0x1A;
  unsigned char localSub = localKind == "0" ? 0x3F : 0x1A;
  const char* localName = cdra::iconvName(local);
  const char* remoteName = cdra::iconvName(remote);
  // The null tests come first, so translate is never given a missing name.
  if (localName == nullptr || remoteName == nullptr ||
      !translate(localName, remoteName, remoteSub, table + ctb::kLocalToRemoteAt) ||
      !translate(remoteName, localName, localSub, table + ctb::kRemoteToLocalAt)) {
    std::cerr << "wnqctbbuild: iconv cannot convert between code page " << local
              << " and code page " << remote << "\n";
    return 1;
  }
  bool notRegular = false;
  // The length is passed explicitly because the table can contain zero bytes, at which a plain C
  // string would end.
  if (!platform::replaceWholeFile(argv[1], std::string(reinterpret_cast<const char*>(table), sizeof table),
                                  &notRegular)) {
    if (notRegular) std::cerr << "wnqctbbuild: the output " << argv[1] << " is not a regular file\n";
    else std::cerr << "wnqctbbuild: cannot write " << argv[1] << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  return 0;
}
