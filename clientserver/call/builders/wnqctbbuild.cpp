// Builds a conversion table (.CTB) between two single-byte code pages from the
// system's iconv tables.
//   wnqctbbuild OUTPUT.CTB LOCAL-CHARSET REMOTE-CHARSET LOCAL-CP REMOTE-CP LOCAL-KIND REMOTE-KIND
// LOCAL-CP and REMOTE-CP are the four-digit code page numbers written into the
// table; the kinds are 0 (EBCDIC host), 1 (Intel client) or 2 (Unix server).
// A byte without a counterpart becomes the target side's substitution character.
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "../ctb_format.h"

namespace ctb = wnq::ctb;

namespace {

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
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t rc = iconv(cd, &ip, &il, &op, &ol);
    table[b] = (rc != static_cast<size_t>(-1) && sizeof out - ol == 1) ? static_cast<unsigned char>(out[0])
                                                                      : substitute;
  }
  iconv_close(cd);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: wnqctbbuild OUTPUT LOCAL-CHARSET REMOTE-CHARSET LOCAL-CP REMOTE-CP "
                 "LOCAL-KIND REMOTE-KIND\n";
    return 2;
  }
  std::string localCp = argv[4], remoteCp = argv[5], localKind = argv[6], remoteKind = argv[7];
  auto validKind = [](const std::string& k) { return k == "0" || k == "1" || k == "2"; };
  if (localCp.size() != 4 || remoteCp.size() != 4 || !validKind(localKind) || !validKind(remoteKind)) {
    std::cerr << "wnqctbbuild: code pages take four digits, kinds are 0, 1 or 2\n";
    return 2;
  }
  unsigned char table[ctb::kFileBytes];
  std::memset(table, ' ', sizeof table);
  std::memcpy(table + ctb::kEyeCatcherAt, ctb::kEyeCatcher, ctb::kEyeCatcherBytes);
  std::memcpy(table + ctb::kRemoteCodePageAt, remoteCp.data(), ctb::kCodePageBytes);
  std::memcpy(table + ctb::kLocalCodePageAt, localCp.data(), ctb::kCodePageBytes);
  std::memcpy(table + ctb::kRemoteDoubleCodePageAt, "0000", ctb::kCodePageBytes);
  std::memcpy(table + ctb::kLocalDoubleCodePageAt, "0000", ctb::kCodePageBytes);
  table[ctb::kLocalKindAt] = static_cast<unsigned char>(localKind[0]);
  table[ctb::kRemoteKindAt] = static_cast<unsigned char>(remoteKind[0]);
  table[ctb::kBidiFlagAt] = '0';
  table[ctb::kTablesFlagAt] = ctb::kFlagSet;
  std::memcpy(table + ctb::kRemoteBidiAttributesAt, "00000000", ctb::kBidiAttributesBytes);
  std::memcpy(table + ctb::kLocalBidiAttributesAt, "00000000", ctb::kBidiAttributesBytes);
  unsigned char remoteSub = remoteKind == "0" ? 0x3F : 0x1A;
  unsigned char localSub = localKind == "0" ? 0x3F : 0x1A;
  if (!translate(argv[2], argv[3], remoteSub, table + ctb::kLocalToRemoteAt) ||
      !translate(argv[3], argv[2], localSub, table + ctb::kRemoteToLocalAt)) {
    std::cerr << "wnqctbbuild: iconv cannot convert between " << argv[2] << " and " << argv[3] << "\n";
    return 1;
  }
  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr || std::fwrite(table, 1, sizeof table, f) != sizeof table || std::fclose(f) != 0) {
    std::cerr << "wnqctbbuild: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
