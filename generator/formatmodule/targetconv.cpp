// Texts into the target system's code page: every byte that goes into a
// format module, an object deck or a message-format record passes here. The
// conversion itself is the call runtime's (CMCONV on its process-wide state),
// with the table the Control task named.
#include <cstring>
#include <string>

#include "bytes.h"
#include "condition.h"
#include "environment.h"
#include "formatmodule.h"
#include "module.h"
#include "taskset.h"
#include "wnq40api.h"

extern ModuleSlot modYRBMOCNV;

namespace {

// The switch of this module; on at the start of every run.
struct ConversionState {
  bool on = true;
};
ConversionState& conversion() {
  static ConversionState s;
  return s;
}

constexpr uint32_t kToTarget = 1, kToWorkstation = 2;
constexpr unsigned char kShiftOut = 0x0E, kShiftIn = 0x0F;
// The name the call runtime takes for its default table (workstation and
// EBCDIC 037).
constexpr const char* kDefaultTable = "*";

constexpr unsigned char kPrintableToEbcdic[0x7F - 0x20] = {
    0x40, 0x5A, 0x7F, 0x7B, 0x5B, 0x6C, 0x50, 0x7D, 0x4D, 0x5D, 0x5C, 0x4E, 0x6B, 0x60, 0x4B, 0x61,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x5E, 0x4C, 0x7E, 0x6E, 0x6F,
    0x7C, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6,
    0xD7, 0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xBA, 0xE0, 0xBB, 0xB0, 0x6D,
    0x79, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xC0, 0x4F, 0xD0, 0xA1,
};

// Outside the printable range a byte stays what it is: only keywords and
// names of deck cards pass through the table.
constexpr auto kEbcdicTable = [] {
  struct Table {
    unsigned char b[256];
  } t{};
  for (int i = 0; i < 256; ++i) t.b[i] = static_cast<unsigned char>(i);
  for (int i = 0x20; i < 0x7F; ++i) t.b[i] = kPrintableToEbcdic[i - 0x20];
  return t;
}();

constexpr char kWorkstationLetters[] = "YNNCMDN LTLRN01CPT2314567124";
static_assert(sizeof kWorkstationLetters - 1 == 28);

struct CodeRow {
  char c[kCodeCharacters + 2];
};
constexpr CodeRow codeRow(bool target) {
  CodeRow r{};
  for (int i = 0; i < 28; ++i) {
    auto c = static_cast<unsigned char>(kWorkstationLetters[i]);
    r.c[i] = static_cast<char>(target ? kEbcdicTable.b[c] : c);
  }
  r.c[28] = 0x0C;
  r.c[29] = 0x0D;
  return r;
}
constexpr CodeRow kWorkstationRow = codeRow(false), kTargetRow = codeRow(true);

bool active() {
  return conversion().on && !(taskSet.targSys() == sys_QL5TOVA && taskSet.convTableName.empty());
}

[[noreturn]] void conversionFailed(int site) {
  Cnd_Severe c(modYRBMOCNV, site, 62);
  c.addInsert(modYRBMOCNV.get().tag());
  c.addInsert("Error converting string to target codepage");
  c.trap();
}

// Converts `n` bytes of `field` in place as one item of the call runtime's
// parameter description (2 character, 3 double-byte).
void convertItem(char* field, size_t n, unsigned char itemType, uint32_t direction) {
  if (n == 0) return;
  CmConvDesc desc{};
  std::memcpy(desc.eyeCatcher, "CVOD", 4);
  desc.version = 1;
  desc.direction = direction;
  const std::string& name = taskSet.convTableName.empty() ? std::string(kDefaultTable) : taskSet.convTableName.str();
  // A longer name is never cut into another table's name.
  if (name.size() >= sizeof desc.tableName) conversionFailed(1);
  std::memcpy(desc.tableName, name.data(), name.size());
  unsigned char parm[9];
  parm[0] = 0xF3;
  bytes::wr32(parm + 1, static_cast<uint32_t>(n));
  parm[5] = itemType;
  bytes::wr16(parm + 6, static_cast<uint16_t>(n));
  parm[8] = 0xFF;
  Cmcomp comp{};
  if (CMCONV(nullptr, &desc, field, parm, &comp) != 0) conversionFailed(2);
}

// A copy bounded by the source's first zero byte: the rest of the n become zeros.
void boundedCopy(char* dest, const char* source, size_t n) {
  size_t k = 0;
  for (; k < n && source[k] != '\0'; ++k) dest[k] = source[k];
  for (; k < n; ++k) dest[k] = '\0';
}

bool isLead(const char* text, size_t i, size_t size) {
  return i + 1 < size && env.isDBCSChar(static_cast<unsigned char>(text[i]));
}

// Runs of single- and double-byte characters, each converted on its own, with
// the shift bytes placed around the double-byte runs; never more than n bytes.
void convertMixed(char* dest, const char* text, size_t n) {
  size_t r = n, i = 0, o = 0;
  bool endedWithShiftRoom = false;
  while (r > 0) {
    if (!isLead(text, i, n)) {
      size_t L = 0;
      while (L < r && !isLead(text, i + L, n)) ++L;
      boundedCopy(dest + o, text + i, L);
      convertItem(dest + o, L, kItemCha, kToTarget);
      unsigned char last = static_cast<unsigned char>(text[i + L - 1]);
      endedWithShiftRoom = last == ' ' || last == kShiftOut;
      r -= L, o += L, i += L;
      continue;
    }
    size_t run = 0;
    while (isLead(text, i + run, n)) run += 2;
    if (endedWithShiftRoom) {
      dest[o - 1] = static_cast<char>(kShiftOut);
      endedWithShiftRoom = false;
    } else {
      dest[o++] = static_cast<char>(kShiftOut);
      if (--r == 0) break;
    }
    size_t L = run <= r ? run : r & ~size_t{1};
    std::memcpy(dest + o, text + i, L);
    convertItem(dest + o, L, kItemDbcs, kToTarget);
    r -= L, i += run, o += L;
    if (i < n && (text[i] == ' ' || static_cast<unsigned char>(text[i]) == kShiftIn)) ++i;
    if (r == 0) break;  // the shift-in due here falls beyond the field
    dest[o++] = static_cast<char>(kShiftIn);
    --r;
    if (L < run) {  // a double-byte character that did not fit leaves a byte
      std::memset(dest + o, 0, r);
      break;
    }
  }
}

}  // namespace

int targetcpy(char* dest, AString source, uint16_t length, Enum_DataType type) {
  const size_t n = source.length() < length ? source.length() : length;
  if (!active()) {
    std::memcpy(dest, source.c_str(), n);
    return static_cast<int>(n);
  }
  if (type == dt_MIX) {
    convertMixed(dest, source.c_str(), n);
  } else {
    boundedCopy(dest, source.c_str(), n);
    convertItem(dest, n, type == dt_DBCS ? kItemDbcs : kItemCha, kToTarget);
  }
  return static_cast<int>(n);
}

void targetsetAscii(char* dest, const char* source, uint16_t count) {
  if (!active()) return;
  boundedCopy(dest, source, count);
  convertItem(dest, count, kItemDbcs, kToWorkstation);
}

void targetset(char* text, char c, int count) {
  if (count <= 0) return;
  if (c != '\0' && active()) convertItem(&c, 1, kItemCha, kToTarget);
  std::memset(text, static_cast<unsigned char>(c), static_cast<size_t>(count));
}

void targetConversionOff() { conversion().on = false; }
void targetConversionOn() { conversion().on = true; }

const char* targetCodeCharacters() {
  return conversion().on && taskSet.targSys() != sys_QL5TOVA ? kTargetRow.c : kWorkstationRow.c;
}

unsigned char workstationToEbcdic(unsigned char c) { return kEbcdicTable.b[c]; }

void packDecimal(char* field, const AString& text, uint16_t length) {
  if (length == 0) return;
  std::memset(field, 0, length);
  std::string t = text.str();
  bool negative = false;
  if (size_t p = t.find('-'); p != std::string::npos) {
    t.erase(p, 1);
    negative = true;
  } else if (size_t q = t.find('+'); q != std::string::npos) {
    t.erase(q, 1);
  }
  if (size_t p = t.find_first_of(".,"); p != std::string::npos) t.erase(p, 1);
  size_t lead = t.find_first_not_of('0');
  t.erase(0, lead == std::string::npos ? t.size() : lead);
  const char* codes = targetCodeCharacters();
  auto* out = reinterpret_cast<unsigned char*>(field);
  if (t.empty()) {
    out[length - 1] = static_cast<unsigned char>(codes[kPositiveSign]);
    return;
  }
  // Digits beyond the field's 2 x length - 1 are dropped from the high end.
  size_t nibble = 1;  // 0 is the sign's half of the last byte
  const size_t nibbles = 2u * length;
  for (size_t k = t.size(); k-- > 0 && nibble < nibbles; ++nibble) {
    unsigned char digit = static_cast<unsigned char>(t[k]) & 0x0F;
    size_t byte = length - 1 - nibble / 2;
    out[byte] |= nibble % 2 ? static_cast<unsigned char>(digit << 4) : digit;
  }
  out[length - 1] |= static_cast<unsigned char>(codes[negative ? kNegativeSign : kPositiveSign]) & 0x0F;
}
