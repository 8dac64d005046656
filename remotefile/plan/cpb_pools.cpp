// The pools one plan is collected in: the conversion pairs (Cip), the constant
// pool with its constant data (Coc/Cd) and the operation segment (Cs); and the
// CRC-32 that seals a finished space.
#include <array>
#include <cstring>
#include <vector>

#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_state.h"

namespace {

using cpb::pools;

// ---- CRC-32 ----
// Eight tables so that eight bytes are folded per step; the result is the one
// of the byte-at-a-time register update over the standard table.
constexpr std::array<std::array<uint32_t, 256>, 8> kCrcTables = [] {
  std::array<std::array<uint32_t, 256>, 8> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][i] = c;
  }
  for (uint32_t i = 0; i < 256; ++i)
    for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  return t;
}();

// ---- Result codes, per pool as their callers read them ----
enum CipResult : uint8_t { kCipOpen = 1, kCipClosed = 2, kCipEmpty = 3, kCipNoMemory = 4,
                           kCipNoQueue = 5 };
enum CocResult : uint8_t { kCocNoMemory = 1, kCocOpen = 2, kCocClosed = 3, kCocTooLarge = 4,
                           kCocEmpty = 5, kCocOutside = 6 };
enum CsResult : uint8_t { kCsOpen = 1, kCsClosed = 2, kCsNoMemory = 3, kCsBadOpcode = 4,
                          kCsEmpty = 5 };

constexpr uint32_t kCipEntrySize = 16;
// The Ci object's length word is 16 bits wide.
constexpr uint32_t kCipMaxEntries = (0xFFFFu - 8) / kCipEntrySize;
constexpr uint32_t kCdStep = 400;
constexpr uint32_t kCocBuckets = 200;
constexpr uint32_t kCsStep = 200;

int cipCompare(const void* stored, const void* key) {
  return std::memcmp(stored, key, kCipEntrySize);
}

struct CocEntry {
  uint32_t key;
  uint32_t offset;
};
unsigned cocHash(unsigned bucketCount, const void* entry) {
  return static_cast<const CocEntry*>(entry)->key % bucketCount;
}
int cocCompare(const void* stored, const void* key) {
  uint32_t a = static_cast<const CocEntry*>(stored)->key;
  uint32_t b = static_cast<const CocEntry*>(key)->key;
  return a < b ? -1 : a > b ? 1 : 0;
}

// Grows `buffer` by whole steps until it holds more than `need` bytes; the new
// bytes are zero. False when the size would pass u32 or memory runs out.
bool growInSteps(std::vector<uint8_t>& buffer, uint64_t need, uint32_t step) {
  uint64_t capacity = buffer.size();
  if (capacity > need) return true;
  uint64_t steps = (need - capacity) / step + 1;
  uint64_t grown = capacity + steps * step;
  if (grown > UINT32_MAX) return false;
  try {
    buffer.resize(static_cast<size_t>(grown), 0);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

namespace cpb {

PoolState& pools() {
  static PoolState state;
  return state;
}

void PoolState::reset() {
  if (cip) linsrch_destroy(cip);
  if (coc) hash_destroy(coc);
  *this = PoolState{};
}

}  // namespace cpb

extern "C" {

uint32_t CalcCrc32(const void* data, uint32_t length) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint32_t crc = 0xFFFFFFFFu;
  const auto& t = kCrcTables;
  while (length >= 8) {
    uint32_t lo = crc ^ bytes::rd32(p);
    uint32_t hi = bytes::rd32(p + 4);
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
          t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    p += 8;
    length -= 8;
  }
  while (length--) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// ---- Conversion-information list ----

uint8_t CpbOpenCip(void) {
  auto& s = pools();
  if (s.cipOpen) return kCipOpen;
  linsrch_list* list = linsrch_create(kCipEntrySize, cipCompare);
  if (!list) return kCipNoMemory;
  if (!linsrch_set_option(list, 2)) {
    linsrch_destroy(list);
    return kCipNoQueue;
  }
  s.cip = list;
  s.cipCount = 0;
  s.cipOpen = true;
  return 0;
}

uint8_t CpbPutCip(const void* entry16) {
  auto& s = pools();
  if (!s.cipOpen) return kCipClosed;
  const auto* e = static_cast<const uint8_t*>(entry16);
  if (bytes::rd32(e) == bytes::rd32(e + 8)) return 0;  // nothing to convert
  if (linsrch_search(s.cip, e)) return 0;
  if (s.cipCount >= kCipMaxEntries) return kCipNoMemory;
  if (!linsrch_add(s.cip, e)) return kCipNoMemory;
  ++s.cipCount;
  return 0;
}

uint8_t CpbGetSizeCiObj(uint32_t* size) {
  auto& s = pools();
  if (!s.cipOpen) return kCipClosed;
  *size = s.cipCount ? 8 + kCipEntrySize * s.cipCount : 0;
  return 0;
}

uint8_t CpbGetCiObj(void* destination) {
  auto& s = pools();
  if (!s.cipOpen) return kCipClosed;
  if (s.cipCount == 0) return kCipEmpty;
  auto* d = static_cast<uint8_t*>(destination);
  bytes::wr16(d, static_cast<uint16_t>(8 + kCipEntrySize * s.cipCount));
  bytes::wr16(d + 2, cnvplnspc::kCiClass);
  bytes::wr32(d + 4, s.cipCount);
  uint8_t* at = d + 8;
  linsrch_iterate(
      s.cip,
      [](void* entry, void* user) {
        auto** cursor = static_cast<uint8_t**>(user);
        std::memcpy(*cursor, entry, kCipEntrySize);
        *cursor += kCipEntrySize;
        return 0;
      },
      &at);
  return 0;
}

uint8_t CpbCloseCip(void) {
  auto& s = pools();
  if (!s.cipOpen) return kCipClosed;
  linsrch_destroy(s.cip);
  s.cip = nullptr;
  s.cipCount = 0;
  s.cipOpen = false;
  return 0;
}

// ---- Constant pool ----

uint8_t CpbOpenCoc(void) {
  auto& s = pools();
  if (s.cocOpen) return kCocOpen;
  hash_table* table = hash_create(sizeof(CocEntry), kCocBuckets, cocHash, cocCompare);
  if (!table) return kCocNoMemory;
  try {
    s.cd.assign(kCdStep, 0);
  } catch (...) {
    hash_destroy(table);
    return kCocNoMemory;
  }
  s.coc = table;
  s.cdUsed = 0;
  // The standard BINARY list lives in the constant data of one plan.
  ulBinAttrLst_Offset = 0;
  s.cocOpen = true;
  return 0;
}

uint8_t CpbPutCd(const void* value, uint32_t length, uint32_t* offset) {
  auto& s = pools();
  if (!s.cocOpen) return kCocClosed;
  uint64_t end = uint64_t{s.cdUsed} + length;
  // The rounded end must stay a u32 offset too.
  if (end + 3 > UINT32_MAX - kCdStep) return kCocTooLarge;
  // A value needs as many growth steps as it takes: one step alone refused
  // every literal over 800 bytes that the compiler accepts.
  if (!growInSteps(s.cd, end, kCdStep)) return kCocNoMemory;
  uint32_t rounded = (length + 3) & ~3u;
  if (length >= 1 && length <= 4) {
    uint8_t word[4] = {0, 0, 0, 0};
    std::memcpy(word, value, length);
    CocEntry probe{bytes::rd32(word), 0};
    if (auto* found = static_cast<CocEntry*>(hash_search(s.coc, &probe))) {
      *offset = found->offset;
      return 0;
    }
    probe.offset = s.cdUsed;
    if (!hash_add(s.coc, &probe)) return kCocNoMemory;
  }
  if (length) std::memcpy(s.cd.data() + s.cdUsed, value, length);
  *offset = s.cdUsed;
  s.cdUsed += rounded;
  return 0;
}

uint8_t CpbGetCdValue(uint32_t offset, uint32_t* value) {
  auto& s = pools();
  if (!s.cocOpen) return kCocClosed;
  if (!bytes::fits(offset, 4, s.cd.size())) return kCocOutside;
  *value = bytes::rd32(s.cd.data() + offset);
  return 0;
}

uint8_t CpbGetSizeCd(uint32_t* size) {
  auto& s = pools();
  if (!s.cocOpen) return kCocClosed;
  *size = s.cdUsed;
  return 0;
}

uint8_t CpbGetCd(void* destination) {
  auto& s = pools();
  if (!s.cocOpen) return kCocClosed;
  if (s.cdUsed == 0) return kCocEmpty;
  std::memcpy(destination, s.cd.data(), s.cdUsed);
  return 0;
}

uint8_t CpbCloseCoc(void) {
  auto& s = pools();
  if (!s.cocOpen) return kCocClosed;
  hash_destroy(s.coc);
  s.coc = nullptr;
  std::vector<uint8_t>().swap(s.cd);
  s.cdUsed = 0;
  s.cocOpen = false;
  return 0;
}

// ---- Operation segment ----

uint8_t CpbOpenCs(void) {
  auto& s = pools();
  if (s.csOpen) return kCsOpen;
  try {
    s.cs.assign(kCsStep, 0);
  } catch (...) {
    return kCsNoMemory;
  }
  s.csUsed = 0;
  s.csOpen = true;
  return 0;
}

uint8_t CpbGetCsCpsObjSize(const void* op, uint32_t* size) {
  uint16_t opcode = bytes::rd16(static_cast<const uint8_t*>(op));
  if (!cnvplnspc::findOperation(opcode)) return kCsBadOpcode;
  *size = cnvplnspc::operationSize(opcode);
  return 0;
}

uint8_t CpbPutCsObj(const void* op, uint32_t* offset, uint32_t* end) {
  auto& s = pools();
  if (!s.csOpen) return kCsClosed;
  uint32_t size = 0;
  if (CpbGetCsCpsObjSize(op, &size)) return kCsBadOpcode;
  if (!growInSteps(s.cs, uint64_t{s.csUsed} + size, kCsStep)) return kCsNoMemory;
  std::memcpy(s.cs.data() + s.csUsed, op, size);
  *offset = s.csUsed;
  s.csUsed += size;
  *end = s.csUsed;
  return 0;
}

uint8_t CpbChangeCsObj(const void* op, uint32_t offset) {
  auto& s = pools();
  if (!s.csOpen) return kCsClosed;
  uint16_t opcode = bytes::rd16(static_cast<const uint8_t*>(op));
  if (opcode != cnvplnspc::kJMP && opcode != cnvplnspc::kJPF) return kCsBadOpcode;
  // The stored operation must be the same jump and lie wholly in the segment.
  if (!bytes::fits(offset, cnvplnspc::operationSize(opcode), s.csUsed) ||
      bytes::rd16(s.cs.data() + offset) != opcode)
    return kCsBadOpcode;
  std::memcpy(s.cs.data() + offset + cnvplnspc::kOpcodeSize,
              static_cast<const uint8_t*>(op) + cnvplnspc::kOpcodeSize, cnvplnspc::kOperandSize);
  return 0;
}

uint8_t CpbGetSizeCs(uint32_t* size) {
  auto& s = pools();
  if (!s.csOpen) return kCsClosed;
  *size = s.csUsed;
  return 0;
}

uint8_t CpbGetCs(void* destination) {
  auto& s = pools();
  if (!s.csOpen) return kCsClosed;
  if (s.csUsed == 0) return kCsEmpty;
  std::memcpy(destination, s.cs.data(), s.csUsed);
  return 0;
}

uint8_t CpbCloseCs(void) {
  auto& s = pools();
  if (!s.csOpen) return kCsClosed;
  std::vector<uint8_t>().swap(s.cs);
  s.csUsed = 0;
  s.csOpen = false;
  return 0;
}

}  // extern "C"
