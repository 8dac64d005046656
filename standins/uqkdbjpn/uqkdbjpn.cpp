// Stand-in conversion exit with double-byte tables: Japanese mixed data between
// a client code page (code page 943, Shift-JIS family) and a host code page (code
// page 939, EBCDIC with shift-out/shift-in). The tables are made from the system's iconv
// tables the first time "CONVEP" is asked for them.
#include <iconv.h>

#include <cstdint>
#include <cstring>

#include "bytes.h"
#include "codepage_names.h"
#include "wnq40api.h"

namespace {

// Runs each single byte, and each double-byte pair under the lead bytes it accepts, through iconv
// and stores the answers as lookup tables. CONVEP calls build until it succeeds once; build calls
// convert for each code and points the shared struct at the file-level arrays. Callers get that
// same static struct each time, so they must not free it.
constexpr uint16_t kHostSubstitute = 0xFEFE;
constexpr uint16_t kClientSubstitute = 0xFCFC;

unsigned char toHost[256], toClient[256];
uint16_t* toHostRows[256];
uint16_t* toClientRows[256];
ConvExitTables tables;
bool built = false;

// Converts `in` and returns the bytes written, or -1.
int convert(iconv_t cd, const unsigned char* in, size_t n, unsigned char* out, size_t room) {
  // Puts the descriptor back in its initial shift state, so a failed earlier conversion cannot
  // affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* ip = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
  char* op = reinterpret_cast<char*>(out);
  size_t il = n, ol = room;
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return -1;
  // Flushes the shift state: a double-byte host result gets its closing 0x0F only here, and build
  // expects it.
  if (iconv(cd, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return -1;
  return static_cast<int>(room - ol);
}

bool isClientLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool build() {
  constexpr int kClient = 943, kHost = 939;
  iconv_t up = iconv_open(cdra::iconvName(kHost), cdra::iconvName(kClient));
  iconv_t down = iconv_open(cdra::iconvName(kClient), cdra::iconvName(kHost));
  if (up == reinterpret_cast<iconv_t>(-1) || down == reinterpret_cast<iconv_t>(-1)) return false;
  unsigned char out[16];
  for (int b = 0; b < 256; ++b) {
    unsigned char in[1] = {static_cast<unsigned char>(b)};
    // A lone lead byte such as 0x81 is incomplete input, so convert returns -1 and the entry
    // becomes 0x3F.
    toHost[b] = convert(up, in, 1, out, sizeof out) == 1 ? out[0] : 0x3F;
    toClient[b] = convert(down, in, 1, out, sizeof out) == 1 ? out[0] : 0x1A;
  }
  for (int lead = 0; lead < 256; ++lead) {
    // Rows for other lead values stay null, so a lookup must test the row before indexing it.
    if (isClientLead(lead)) {
      toHostRows[lead] = new uint16_t[256];
      for (int trail = 0; trail < 256; ++trail) {
        unsigned char in[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
        int n = convert(up, in, 2, out, sizeof out);
        // Only a shifted pair counts: 0E 43 81 0F is stored as 0x4381.
        toHostRows[lead][trail] =
            n == 4 && out[0] == 0x0E && out[3] == 0x0F ? bytes::rd16be(out + 1)
                                                       : kHostSubstitute;
      }
    }
    if (lead >= 0x41 && lead <= 0xFE) {
      toClientRows[lead] = new uint16_t[256];
      for (int trail = 0; trail < 256; ++trail) {
        // Without the shift bytes the pair would be read as two single-byte characters.
        unsigned char in[4] = {0x0E, static_cast<unsigned char>(lead), static_cast<unsigned char>(trail), 0x0F};
        int n = convert(down, in, 4, out, sizeof out);
        toClientRows[lead][trail] = n == 2 ? bytes::rd16be(out) : kClientSubstitute;
      }
    }
  }
  iconv_close(up);
  iconv_close(down);
  std::memset(&tables, 0, sizeof tables);
  tables.localToRemote = toHost;
  tables.remoteToLocal = toClient;
  tables.localToRemoteDouble = toHostRows;
  tables.remoteToLocalDouble = toClientRows;
  tables.substituteToRemote = kHostSubstitute;
  tables.substituteToLocal = kClientSubstitute;
  tables.localKind = 1;
  tables.remoteKind = 0;
  return true;
}

}  // namespace

// Returns null when a converter cannot be opened; built then stays false and the next call tries
// again.
extern "C" ConvExitTables* CONVEP() {
  if (!built) built = build();
  return built ? &tables : nullptr;
}
