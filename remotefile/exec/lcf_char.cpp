// Character and uninterpreted (ASIS) field conversions: same-CCSID copies that
// honour fixed, zero-terminated and padded string types, pad fill, conversion
// into CHAR fields with fixed or computed windows, and bit-exact moves between
// ASIS fields and zero-terminated character fields. Outcomes are ready-made
// tokens of aCharFMTCTOK, translations of the conversion service's feedback,
// or codes of the executor's severity table.
#include <cstdlib>
#include <cstring>

#include "cdra_seam.h"
#include "cpx_internal.h"
#include "lcf_internal.h"

using namespace lcf;

namespace {

// Converts character and bit fields in two stages: the entry functions at the end trace their
// attribute lists and work out lengths, then hand over to shared routines. Character sources go
// through LcfToCH or toSuffixed, which resolve a four-element array (source CCSID, source type,
// target CCSID, target type) and pass it on. Equal CCSIDs end in LcfCharCopy, differing ones in
// the conversion service by way of convertInto. ASIS fields skip CCSID conversion and use the bit
// helpers. The caller's token carries the outcome, so a step that fails fills it and the routines
// above return early. Output lists can also be written: a HIGH, LOW or LENGTH of zero may be
// replaced by a computed value.
struct CharRow {
  uint16_t severity, message;
  uint32_t info;
};
// The row number is the code handed to ctok and returned by LcfSpacePad, so rows must not be
// reordered. Rows 14 and 16 have severity 2, and convertInto lets a same-CCSID copy with such an
// outcome count as done; the severity 3 rows make it fail.
constexpr CharRow kCharRows[17] = {
    {0, 0, 0},    {3, 103, 27}, {3, 103, 28}, {3, 103, 29}, {3, 103, 30}, {3, 103, 31},
    {3, 103, 32}, {3, 103, 33}, {3, 103, 34}, {3, 103, 2},  {3, 103, 3},  {3, 103, 4},
    {3, 15, 0},   {3, 9, 0},    {2, 2, 0},    {3, 12, 0},   {2, 17, 0}};

struct CharTable {
  uint8_t t[17][FMT_CTOK_SIZE];
};
constexpr CharTable makeCharTable() {
  CharTable c{};
  for (int i = 0; i < 17; ++i) {
    const CharRow& r = kCharRows[i];
    uint8_t* t = c.t[i];
    t[0] = static_cast<uint8_t>(r.severity);
    bytes::wr16(t + 2, r.message);
    // Severity is stored a second time here, shifted by two: severity 3 gives 0x2D, severity 2
    // gives 0x29 and row 0 gives 0x21.
    t[4] = static_cast<uint8_t>(0x21 | (r.severity << 2));
    t[8] = 'F';
    t[9] = 'M';
    t[10] = 'T';
    // The four info bytes take offsets 11 to 14 and so end the 15-byte token.
    bytes::wr32(t + 11, r.info);
  }
  return c;
}
constexpr CharTable kChar = makeCharTable();

}  // namespace

extern "C" {
// The bytes come from a constexpr table, so the array is filled at compile time and can be used by
// other static initializers regardless of their order.
const uint8_t aCharFMTCTOK[17][FMT_CTOK_SIZE] = {
#define ROW(i)                                                                                 \
  {kChar.t[i][0], kChar.t[i][1], kChar.t[i][2],  kChar.t[i][3],  kChar.t[i][4],                \
   0,             0,             0,              'F',            'M',                          \
   'T',           kChar.t[i][11], kChar.t[i][12], kChar.t[i][13], kChar.t[i][14]}
    ROW(0), ROW(1),  ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(6),  ROW(7),  ROW(8),
    ROW(9), ROW(10), ROW(11), ROW(12), ROW(13), ROW(14), ROW(15), ROW(16),
#undef ROW
};
}  // extern "C"

namespace {

// The index is not range-checked; it must be 0 to 16.
inline void ctok(void* token, uint32_t index) { setToken(token, aCharFMTCTOK, index); }
inline uint16_t severityOf(const void* token) { return bytes::rd16(token); }

// Character width W of a CCSID (third encoding-scheme element); 0 on failure
// with the token filled from the feedback.
uint32_t widthOf(uint32_t ccsid, void* token) {
  uint32_t values[4] = {};
  uint8_t fb[12];
  if (encodingScheme(ccsid, values, fb) != 0) {
    SvcCDRAtoCTOK(fb, token);
    return 0;
  }
  return values[2];
}

// Bytes before the terminator (one zero byte, or a pair when `pair`), -1 when
// there is none within `length` bytes. A pair is searched at any position.
int64_t terminated(const uint8_t* data, uint64_t length, bool pair) {
  if (!pair) {
    const void* z = std::memchr(data, 0, length);
    return z ? static_cast<const uint8_t*>(z) - data : -1;
  }
  // Writing the bound as i + 1 < length keeps the second read inside the data and also copes with
  // length 0, where length - 1 would wrap around. The bytes 41 00 00 give 1, an odd offset that
  // callers have to expect.
  for (uint64_t i = 0; i + 1 < length; ++i)
    if (data[i] == 0 && data[i + 1] == 0) return static_cast<int64_t>(i);
  return -1;
}

}  // namespace

// ---- Bit copies (shared with the COPY operation) ----

void lcfCopyBits(const uint8_t* src, uint32_t srcBit, uint8_t* dst, uint32_t dstBit, uint64_t n) {
  if (n == 0) return;
  if (srcBit == 0 && dstBit == 0) {
    uint64_t whole = n / 8;
    std::memmove(dst, src, whole);
    if (uint32_t rest = n % 8) {
      // Selects the leading bits of the last byte: for rest 3, 0xFF00 >> 3 is 0x1FE0, cut to 0xE0.
      // The other five bits of the target byte keep their value.
      uint8_t mask = static_cast<uint8_t>(0xFF00 >> rest);
      dst[whole] = static_cast<uint8_t>((dst[whole] & ~mask) | (src[whole] & mask));
    }
    return;
  }
  // Overlapping fields of one buffer are copied from the end when the target
  // lies behind the source, as memmove does for bytes.
  const uint64_t sAbs = reinterpret_cast<uintptr_t>(src) * 8 + srcBit;
  const uint64_t dAbs = reinterpret_cast<uintptr_t>(dst) * 8 + dstBit;
  // With source bit 0, target bit 3 and n 8 in one buffer, a forward copy would overwrite bit 3
  // before reading it as source. Running from bit 7 down to 0 reads it first.
  const bool backward = dAbs > sAbs && dAbs < sAbs + n;
  for (uint64_t k = 0; k < n; ++k) {
    uint64_t i = backward ? n - 1 - k : k;
    uint64_t s = srcBit + i, d = dstBit + i;
    // Bit 0 is the most significant bit of a byte, here and in lcfZeroBits.
    uint8_t bit = (src[s / 8] >> (7 - s % 8)) & 1;
    uint8_t mask = static_cast<uint8_t>(0x80 >> (d % 8));
    dst[d / 8] = static_cast<uint8_t>(bit ? dst[d / 8] | mask : dst[d / 8] & ~mask);
  }
}

void lcfZeroBits(uint8_t* dst, uint64_t dstBit, uint64_t n) {
  for (uint64_t i = 0; i < n; ++i) {
    uint64_t d = dstBit + i;
    // Once the position is byte-aligned, whole bytes are cleared in one go. For dstBit 5 and n 20,
    // bits 5 to 7 go singly, two bytes go by memset, and bit 24 goes singly.
    if (d % 8 == 0 && n - i >= 8) {
      uint64_t bytes = (n - i) / 8;
      std::memset(dst + d / 8, 0, bytes);
      // One less than the bits cleared, because the loop's own increment adds the last one.
      i += bytes * 8 - 1;
      continue;
    }
    dst[d / 8] = static_cast<uint8_t>(dst[d / 8] & ~(0x80 >> (d % 8)));
  }
}

extern "C" {

// Returns 0 or a row number of aCharFMTCTOK, and writes no token itself, so the caller decides
// whether the code replaces an earlier outcome. On a nonzero return the target has not been
// touched.
uint32_t LcfSpacePad(void* target, uint32_t ccsid, uint32_t count) {
  // The pad controls (selector 0): up to five {value, length, flag} triples.
  const int32_t number = static_cast<int32_t>(ccsid), selector = 0, room = 15;
  int32_t delivered = 0;
  int32_t defs[15] = {};
  FeedBack fb{};
  ddc::cdra().CDRGCTL(&number, &selector, &room, &delivered, defs, &fb);
  int16_t status = ddc::statusOf(fb), reason = ddc::reasonOf(fb);
  if (status != 0) {
    struct Row { int16_t status, low, high; uint32_t code; };
    static const Row rows[] = {{1, 1, 1, 9},  {1, 4, 4, 12}, {1, 10, 10, 12}, {3, 1, 1, 9},
                               {6, 1, 1, 12}, {6, 2, 2, 15}, {7, 1, 1, 12},   {8, 1, 2, 11},
                               {2048, 1, 3, 15}};
    // The first row whose status and reason range match wins: status 1 with reason 4 gives 12. A
    // failure not listed falls through to 14, so it can't pass for success.
    for (const Row& r : rows)
      if (r.status == status && reason >= r.low && reason <= r.high) return r.code;
    return 14;
  }
  auto* p = static_cast<uint8_t*>(target);
  // Only the first triple is used: its value is the pad character and its length the width in
  // bytes.
  uint32_t pad = static_cast<uint32_t>(defs[0]), width = static_cast<uint32_t>(defs[1]);
  if (width <= 1) {
    std::memset(p, static_cast<int>(pad & 0xFF), count);
  } else {
    // A double-byte pad character is stored high byte first, as the double-byte
    // code pages hold their characters.
    for (uint32_t i = 0; i + 1 < count && i / width < count / width; i += width)
      bytes::wr16be(p + i, static_cast<uint16_t>(pad));
  }
  return 0;
}

// The types in pair[1] and pair[3] steer the copy: a source of type 1 ends at its terminator,
// others at the given length; a target of type 0 is bare, 1 gets a terminator and 2 is padded to
// capacity. The width comes from the source CCSID alone, so both CCSIDs are expected to agree.
// Zeroing the count first means that an early return reports no bytes.
void LcfCharCopy(const uint32_t* pair, const void* source, const int32_t* sourceLength,
                 const int32_t* capacity, void* target, int32_t* copied, void* token) {
  *copied = 0;
  uint32_t w = widthOf(pair[0], token);
  if (w == 0) return;
  const auto* src = static_cast<const uint8_t*>(source);
  auto* dst = static_cast<uint8_t*>(target);
  uint32_t code = 0;
  int64_t srcLen = *sourceLength > 0 ? *sourceLength : 0;
  int64_t n;
  if (pair[1] == 1) {
    if (w == 2) {
      n = terminated(src, static_cast<uint64_t>(srcLen), true);
      // A terminator pair found at an odd offset leaves half a character before it. The half is
      // dropped and code 6 is reported, yet the copy still takes place: offset 5 becomes 4.
      if (n >= 0 && n % 2) {
        --n;
        code = 6;
      }
    } else {
      n = terminated(src, static_cast<uint64_t>(srcLen), false);
    }
    if (n < 0) return ctok(token, 4);
  } else {
    n = srcLen;
    if (w == 2 && n % 2) {
      --n;
      code = 6;
    }
  }
  int64_t cap = *capacity, m;
  uint32_t term = w == 2 ? 2 : 1;
  switch (pair[3]) {
    case 0: m = cap; break;
    case 1:
      // Room for the terminator is taken off first, then the rest is made even for double-byte
      // data. A capacity of 7 gives 5, then 4, so at most 6 bytes are used and code 7 is reported.
      m = cap - term;
      if (w == 2 && cap % 2) {
        --m;
        code = 7;
      }
      break;
    case 2:
      m = cap;
      if (w == 2 && m % 2) {
        --m;
        code = 7;
      }
      break;
    default: return ctok(token, 14);
  }
  // Reached when the capacity can't even hold the terminator, for example capacity 0 with a
  // one-byte terminator. Nothing has been written by then.
  if (m < 0) return ctok(token, 3);
  int64_t take = n;
  if (n > m) {
    take = m;
    // Cut-off data is reported only for width 3, as a severity 2 outcome. For other widths the
    // excess is dropped and the code stays as it was.
    if (w == 3) code = 16;
  }
  std::memmove(dst, src, static_cast<size_t>(take));
  int64_t out = take;
  if (pair[3] == 1) {
    std::memset(dst + take, 0, term);
    out += term;
  } else if (pair[3] == 2 && m > take) {
    // A padding failure replaces a code set earlier, and the count is still the full padded size.
    if (uint32_t rc = LcfSpacePad(dst + take, pair[2], static_cast<uint32_t>(m - take))) code = rc;
    out = m;
  }
  *copied = static_cast<int32_t>(out);
  ctok(token, code);
}

}  // extern "C"

namespace {

// One conversion of `length` bytes into at most `room` bytes; false with the
// token filled when it failed.
bool convertInto(const uint32_t* pair, CpxInstPlan* ip, const uint8_t* source, int64_t length,
                 uint8_t* dest, int64_t room, bool allowFull, int64_t* written, void* token) {
  *written = 0;
  if (room < 0) room = 0;
  if (length < 0) length = 0;
  // With equal CCSIDs the service is not called and the string types in pair are carried out by
  // LcfCharCopy. allowFull plays no part on this path. A severity 2 token stays in place although
  // the result is true.
  if (pair[0] == pair[2]) {
    int32_t len32 = static_cast<int32_t>(length), room32 = static_cast<int32_t>(room), out = 0;
    LcfCharCopy(pair, source, &len32, &room32, dest, &out, token);
    *written = out;
    return severityOf(token) < 3;
  }
  Token handle{};
  FeedBack fb{};
  // Without a plan the conversion is opened and closed within this call. With one, the handle
  // comes from CpxAddCnvTbl and must not be closed here.
  bool oneOff = ip == nullptr;
  if (oneOff) {
    ddc::openConversion(pair, &handle, &fb);
    if (fb.status != 0) {
      SvcCDRAtoCTOK(&fb, token);
      return false;
    }
  } else if (uint32_t rc = CpxAddCnvTbl(pair, ip, handle.bytes, static_cast<uint8_t*>(token))) {
    SvcFillCtok(rc < 104 ? rc : 2, pusCPXErrorTable, token);
    return false;
  }
  const int32_t inLen = static_cast<int32_t>(length), outRoom = static_cast<int32_t>(room);
  int32_t out = 0, errorByte = 0;
  ddc::cdra().CDRMSCP(&handle, source, &inLen, &outRoom, dest, &out, &errorByte, &fb);
  if (oneOff) {
    // Closing gets its own feedback so that the conversion's result in fb survives for the test
    // below.
    FeedBack closeFb{};
    ddc::cdra().CDRMSCC(&handle, &closeFb);
  }
  *written = out < 0 ? 0 : out > outRoom ? outRoom : out;
  int16_t status = ddc::statusOf(fb);
  // Status 4 is accepted only for callers that take a shortened result; they see true and a token
  // that this branch leaves alone.
  if (status == 0 || (allowFull && status == 4)) return true;
  SvcCDRAtoCTOK(&fb, token);
  return false;
}

// Pads with the target CCSID's pad character; false with the token set.
bool pad(uint8_t* at, uint32_t ccsid, int64_t count, void* token) {
  // A zero or negative count is a success without a service call, so callers can pass a plain
  // difference.
  if (count <= 0) return true;
  if (uint32_t rc = LcfSpacePad(at, ccsid, static_cast<uint32_t>(count))) {
    ctok(token, rc);
    return false;
  }
  return true;
}

}  // namespace

// Works in one of three ways: with HIGH and LOW both nonzero the window is fixed; with only HIGH
// given LOW is computed; otherwise HIGH is computed from LOW. Data is stored from the start of
// target in all three, so HIGH and LOW set sizes and reported positions but never an offset into
// the buffer.
extern "C" void LcfToCH(uint32_t sourceCcsid, uint32_t sourceType, const void* source,
                        uint32_t sourceLength, void* list, void* target, void* token, void* plan) {
  ctok(token, 0);
  auto* ip = static_cast<CpxInstPlan*>(plan);
  const auto* src = static_cast<const uint8_t*>(source);
  auto* dst = static_cast<uint8_t*>(target);
  uint32_t given[4] = {sourceCcsid, sourceType, static_cast<uint32_t>(get(list, ch::CCSID)), 0};
  uint32_t pair[4];
  uint32_t rc = CpxGetSysCCSIDPair(given, pair, static_cast<uint8_t*>(token));
  // Only results 1 and 2 go on; otherwise the token stays as the call left it.
  if (rc != 1 && rc != 2) return;
  int64_t length = sourceLength;
  if (sourceType == 1) {
    // The source ends at its terminator, whatever the conversion service makes
    // of the string type.
    uint32_t w = widthOf(pair[0], token);
    if (w == 0) return;
    int64_t n = terminated(src, sourceLength, w == 2);
    if (n < 0) return ctok(token, 4);
    // For differing CCSIDs the source is cut here and becomes a plain type 0 string. For equal
    // ones type 1 and the full length must stay, because LcfCharCopy looks for the terminator
    // itself and fails if it lies outside the length.
    if (pair[0] != pair[2]) {
      length = n;
      pair[1] = 0;
    }
  }
  const int32_t unitlen = get(list, ch::UNITLEN);
  if (unitlen != 8 && unitlen != 16) return ctok(token, 3);
  const int64_t u = unitlen / 8;
  // Held in 64 bits so that high - low + 1 and the products with the unit size can't overflow.
  const int64_t high = get(list, ch::HIGH), low = get(list, ch::LOW), maxlen = get(list, ch::MAXLEN);
  const bool right = get(list, ch::JUSTIFY) != 0;
  const bool maxalc = get(list, ch::MAXALC) != 0;
  const uint32_t tccsid = pair[2];
  uint32_t targetW = 0;
  auto wideMixed = [&]() {
    if (targetW == 0) {
      // The lookup uses a scratch token, so a failure here doesn't overwrite the outcome of a
      // finished conversion; it just counts as not width 3.
      uint8_t scratch[FMT_CTOK_SIZE];
      targetW = widthOf(tccsid, scratch);
    }
    return targetW == 3;
  };
  // Right justification converts into a temporary buffer first.
  uint8_t* temp = nullptr;
  int64_t tempLen = 0;
  auto toTemp = [&]() -> bool {
    // Allows the text to double in size. The extra byte keeps the request above zero for an empty
    // source, where malloc(0) might return null and look like a lack of memory.
    uint64_t size = 2 * static_cast<uint64_t>(length) + 1;
    temp = static_cast<uint8_t*>(std::malloc(size));
    if (!temp) {
      ctok(token, 13);
      return false;
    }
    pair[3] = 0;
    // A full buffer is an error here, because right justification needs the true end of the text.
    return convertInto(pair, ip, src, length, temp, 2 * length, false, &tempLen, token);
  };
  // Holds a reference to the pointer, not its present null value, so it frees what toTemp stores
  // later on whichever return is taken.
  struct Free {
    uint8_t*& p;
    ~Free() { std::free(p); }
  } freeTemp{temp};

  if (high != 0 && low != 0) {
    // HIGH 10, LOW 6 and MAXLEN 5 just pass: five units, which make a 10-byte window with 16-bit
    // units.
    if (high < 1 || low < 1 || high < low || maxlen < high - low + 1) return ctok(token, 3);
    int64_t window = (high - low + 1) * u;
    if (!right) {
      // Type 2 makes a same-CCSID copy pad the window itself. The pad call below fills what is
      // left when the service wrote less.
      pair[3] = 2;
      int64_t written;
      if (!convertInto(pair, ip, src, length, dst, window, true, &written, token)) return;
      if (written < window) pad(dst + written, tccsid, window - written, token);
      return;
    }
    if (!toTemp()) return;
    if (tempLen > window) {
      // Right justification keeps the end of the text: 12 bytes in a window of 10 lose their first
      // two.
      std::memcpy(dst, temp + tempLen - window, static_cast<size_t>(window));
      if (wideMixed()) ctok(token, 16);
    } else {
      // Padding goes in front: 4 bytes in a window of 10 follow 6 bytes of pad.
      if (!pad(dst, tccsid, window - tempLen, token)) return;
      std::memcpy(dst + window - tempLen, temp, static_cast<size_t>(tempLen));
    }
    return;
  }

  int64_t room, padByte = 0, dataBytes = 0;
  if (high != 0) {  // the field ends at HIGH
    if (high < 1) return ctok(token, 3);
    // LOW can't fall below 1, so HIGH limits the room as well as MAXLEN: HIGH 5 and MAXLEN 8 leave
    // five units.
    room = u * (high < maxlen ? high : maxlen);
    if (room < 0) room = 0;
    if (!right) {
      pair[3] = 0;
      int64_t written;
      if (!convertInto(pair, ip, src, length, dst, room, true, &written, token)) return;
      // An odd byte count is rounded up to a whole 16-bit unit, 3 to 4. The room is even in that
      // case, so the extra byte fits.
      if (written % 2 && unitlen == 16) {
        if (written < room) LcfSpacePad(dst + written, tccsid, 1);
        ++written;
      }
      // With HIGH 10 and 4 bytes in 16-bit units, LOW becomes 9. An empty result gives LOW one
      // above HIGH.
      put(list, ch::LOW, static_cast<int32_t>(high - written / u + 1));
      dataBytes = written;
    } else {
      if (!toTemp()) return;
      if (tempLen > room) {
        std::memcpy(dst, temp + tempLen - room, static_cast<size_t>(room));
        if (wideMixed()) ctok(token, 16);
        dataBytes = room;
      } else {
        // When right-justified, the byte that completes the unit goes before the text, so the text
        // still ends on the unit boundary.
        if (tempLen % 2 && unitlen == 16) {
          padByte = 1;
          if (!pad(dst, tccsid, 1, token)) return;
        }
        std::memcpy(dst + padByte, temp, static_cast<size_t>(tempLen));
        dataBytes = padByte + tempLen;
      }
      put(list, ch::LOW, static_cast<int32_t>(high - (8 * dataBytes) / unitlen + 1));
    }
  } else {  // HIGH 0: the field starts at LOW
    int64_t lo = low;
    // With both bounds zero the field starts at 1, and that value is stored in the list for the
    // caller.
    if (lo == 0) {
      lo = 1;
      put(list, ch::LOW, 1);
    }
    if (lo < 1) return ctok(token, 3);
    room = u * maxlen;
    if (room < 0) room = 0;
    if (!right) {
      pair[3] = 0;
      int64_t written;
      if (!convertInto(pair, ip, src, length, dst, room, true, &written, token)) return;
      if (written % 2 && unitlen == 16) {
        if (written < room) LcfSpacePad(dst + written, tccsid, 1);
        ++written;
      }
      // Four one-byte units from LOW 3 give HIGH 6; an empty result gives HIGH one below LOW.
      put(list, ch::HIGH, static_cast<int32_t>(written / u + lo - 1));
      dataBytes = written;
    } else {
      if (!toTemp()) return;
      if (tempLen > room) {
        std::memcpy(dst, temp + tempLen - room, static_cast<size_t>(room));
        put(list, ch::HIGH, static_cast<int32_t>(lo + maxlen - 1));
        if (wideMixed()) ctok(token, 16);
        dataBytes = room;
      } else {
        if (tempLen % 2 && unitlen == 16) {
          padByte = 1;
          if (!pad(dst, tccsid, 1, token)) return;
        }
        std::memcpy(dst + padByte, temp, static_cast<size_t>(tempLen));
        dataBytes = padByte + tempLen;
        put(list, ch::HIGH, static_cast<int32_t>(dataBytes / u + lo - 1));
      }
    }
  }
  if (maxalc) {
    // Left-justified fields are padded out to MAXLEN units, right-justified ones to the room
    // worked out above, which HIGH may have made smaller.
    int64_t end = right ? room : maxlen * u;
    if (!right) {
      int64_t h = get(list, ch::HIGH), l = get(list, ch::LOW);
      // Taken from the bounds just stored in the list, so it counts whole units, including a byte
      // added to complete one.
      dataBytes = (h - l + 1) * u;
      if (dataBytes < 0) dataBytes = 0;
    }
    if (end > dataBytes) pad(dst + dataBytes, tccsid, end - dataBytes, token);
  }
}

namespace {

bool validRange(const void* list) {
  int64_t high = get(list, ch::HIGH), low = get(list, ch::LOW), maxlen = get(list, ch::MAXLEN);
  return low >= 1 && high >= low && high - low + 1 <= maxlen;
}

void trace(const char* module, uint32_t probe, const char* inLabel, const void* inList,
           uint32_t inSize, const char* outLabel, const void* outList, uint32_t outSize,
           const char* fieldLabel, const void* field, int64_t fieldBytes) {
  // One call uses three consecutive probe numbers, which is why callers in the same module step by
  // three: 1, 4, 7, 10.
  FMTDebugTrace(module, probe, 1, inLabel, inList, inSize);
  FMTDebugTrace(module, probe + 1, 1, outLabel, outList, outSize);
  FMTDebugTrace(module, probe + 2, 2, fieldLabel, field, static_cast<uint32_t>(fieldBytes));
}

// Byte lengths from a list; 0 for a list with negative fields, so that no
// product of two negative numbers passes for a length.
int64_t charBytes(const void* list) {
  int64_t units = int64_t{get(list, ch::HIGH)} - get(list, ch::LOW) + 1, unit = get(list, ch::UNITLEN);
  return units > 0 && unit > 0 ? units * unit / 8 : 0;
}
int64_t sfxBytes(const void* list) {
  int64_t maxlen = get(list, sfx::MAXLEN), unit = get(list, sfx::UNITLEN);
  return maxlen > 0 && unit > 0 ? maxlen * unit / 8 : 0;
}

// Conversion into a CHARSFX target (from CHAR or CHARSFX).
void toSuffixed(bool fromSfx, const void* inList, const void* source, void* outList, void* target,
                void* token, CpxInstPlan* ip) {
  ctok(token, 0);
  // The range check applies to CHAR sources only; a CHARSFX list has no HIGH and LOW.
  if (!fromSfx && !validRange(inList)) return ctok(token, 2);
  int64_t length = fromSfx ? sfxBytes(inList) : charBytes(inList);
  int64_t room = sfxBytes(outList);
  if (length < 0) length = 0;
  uint32_t given[4] = {static_cast<uint32_t>(get(inList, fromSfx ? sfx::CCSID : ch::CCSID)),
                       fromSfx ? 1u : 0u, static_cast<uint32_t>(get(outList, sfx::CCSID)), 1};
  uint32_t pair[4];
  uint32_t rc = CpxGetSysCCSIDPair(given, pair, static_cast<uint8_t*>(token));
  if (rc != 1 && rc != 2) return;
  // Result 1 goes straight to LcfCharCopy, which finds the source terminator and writes the target
  // one, as asked for by the types in pair.
  if (rc == 1) {
    int32_t len32 = static_cast<int32_t>(length), room32 = static_cast<int32_t>(room), out = 0;
    LcfCharCopy(pair, source, &len32, &room32, target, &out, token);
    return;
  }
  // The terminator is written here, so the outcome does not depend on whether
  // the conversion service honours the string types.
  const auto* src = static_cast<const uint8_t*>(source);
  if (fromSfx) {
    uint32_t w = widthOf(pair[0], token);
    if (w == 0) return;
    int64_t n = terminated(src, static_cast<uint64_t>(length), w == 2);
    if (n < 0) return ctok(token, 4);
    length = n;
  }
  uint32_t tw = widthOf(pair[2], token);
  if (tw == 0) return;
  int64_t term = tw == 2 ? 2 : 1;
  if (room < term) return ctok(token, 3);
  // The source terminator is already cut off and the target one is added below, so both sides are
  // converted as plain strings.
  pair[1] = pair[3] = 0;
  int64_t written;
  auto* dst = static_cast<uint8_t*>(target);
  // Room for the terminator is held back, so the memset below stays inside the field even when the
  // result is cut short.
  if (!convertInto(pair, ip, src, length, dst, room - term, true, &written, token)) return;
  std::memset(dst + written, 0, static_cast<size_t>(term));
  // The token was also handed to CpxGetSysCCSIDPair and possibly to CpxAddCnvTbl, so success is
  // set once more at the end.
  ctok(token, 0);
}

// Terminator size of a CCSID: 2 for a double-byte scheme, else 1; 0 on failure.
uint32_t terminatorOf(uint32_t ccsid, void* token) {
  uint32_t resolved;
  if (!resolveCcsid(ccsid, &resolved)) {
    SvcFillCtok(2, pusCPXErrorTable, token);
    return 0;
  }
  uint32_t w = widthOf(resolved, token);
  if (w == 0) return 0;
  return w == 2 ? 2 : 1;
}

}  // namespace

extern "C" {

void LcfCHToCH(const void* inList, const void* source, void* outList, void* target, void* token,
               void* plan) {
  trace("FMTDCHAR", 1, "CHAR input attributes", inList, ch::kSize, "CHAR output attributes",
        outList, ch::kSize, "CHAR input field", source, charBytes(inList));
  // Comes after the trace, so a refused list still shows up there.
  if (!validRange(inList)) return ctok(token, 2);
  LcfToCH(static_cast<uint32_t>(get(inList, ch::CCSID)), 0, source,
          static_cast<uint32_t>(charBytes(inList)), outList, target, token, plan);
}

void LcfCHSFXToCH(const void* inList, const void* source, void* outList, void* target, void* token,
                  void* plan) {
  trace("FMTDCHAR", 4, "CHARSFX input attributes", inList, sfx::kSize, "CHAR output attributes",
        outList, ch::kSize, "CHARSFX input field", source, sfxBytes(inList));
  int64_t bytes = sfxBytes(inList);
  // Passes the whole field size with type 1 and leaves finding the terminator to LcfToCH.
  LcfToCH(static_cast<uint32_t>(get(inList, sfx::CCSID)), 1, source,
          static_cast<uint32_t>(bytes > 0 ? bytes : 0), outList, target, token, plan);
}

void LcfCHToCHSFX(const void* inList, const void* source, void* outList, void* target, void* token,
                  void* plan) {
  trace("FMTDCHAR", 7, "CHAR input attributes", inList, ch::kSize, "CHARSFX output attributes",
        outList, sfx::kSize, "CHAR input field", source, charBytes(inList));
  toSuffixed(false, inList, source, outList, target, token, static_cast<CpxInstPlan*>(plan));
}

void LcfCHSFXToCHSFX(const void* inList, const void* source, void* outList, void* target,
                     void* token, void* plan) {
  trace("FMTDCHAR", 10, "CHARSFX input attributes", inList, sfx::kSize,
        "CHARSFX output attributes", outList, sfx::kSize, "CHARSFX input field", source,
        sfxBytes(inList));
  toSuffixed(true, inList, source, outList, target, token, static_cast<CpxInstPlan*>(plan));
}

void LcfASISToCHSFX(const void* inList, const void* source, void* outList, void* target,
                    void* token, void*) {
  int64_t unit = get(inList, as::UNITLEN), length = get(inList, as::LENGTH);
  trace("FMTDASIS", 1, "ASIS input attributes", inList, as::kSize, "CHARSFX output attributes",
        outList, sfx::kSize, "ASIS input field", source, (length * unit + 7) / 8);
  if (get(inList, as::MAXLEN) < length) return ctok(token, 1);
  int32_t off = get(inList, as::BITOFF);
  if (off < 0 || off > 7 || unit < 0 || length < 0) return ctok(token, 3);
  uint32_t t = terminatorOf(static_cast<uint32_t>(get(outList, sfx::CCSID)), token);
  if (t == 0) return;
  // Counted in bits with the terminator taken off: a 10-byte field with a two-byte terminator
  // leaves 64. Longer sources are cut to this without a message.
  int64_t room = sfxBytes(outList) * 8 - 8 * t;
  if (room < 0) return ctok(token, 3);
  int64_t n = length * unit < room ? length * unit : room;
  auto* dst = static_cast<uint8_t*>(target);
  lcfCopyBits(static_cast<const uint8_t*>(source), static_cast<uint32_t>(off), dst, 0,
              static_cast<uint64_t>(n));
  // Fills up the last byte so that the terminator starts on a byte boundary: for 12 bits, bits 12
  // to 15 are cleared and the terminator goes to byte 2. The room is a multiple of 8, so rounding
  // up can't pass it.
  if (n % 8) lcfZeroBits(dst, static_cast<uint64_t>(n), 8 - n % 8);
  std::memset(dst + (n + 7) / 8, 0, t);
  ctok(token, 0);
}

void LcfCHSFXToASIS(const void* inList, const void* source, void* outList, void* target,
                    void* token, void*) {
  trace("FMTDASIS", 4, "CHARSFX input attributes", inList, sfx::kSize, "ASIS output attributes",
        outList, as::kSize, "CHARSFX input field", source, sfxBytes(inList));
  uint32_t t = terminatorOf(static_cast<uint32_t>(get(inList, sfx::CCSID)), token);
  if (t == 0) return;
  int64_t bytes = sfxBytes(inList);
  int64_t len = terminated(static_cast<const uint8_t*>(source),
                           static_cast<uint64_t>(bytes > 0 ? bytes : 0), t == 2);
  if (len < 0) return ctok(token, 4);
  int64_t unit = get(outList, as::UNITLEN), maxlen = get(outList, as::MAXLEN);
  int32_t off = get(outList, as::BITOFF);
  if (unit <= 0 || maxlen < 0 || off < 0 || off > 7) return ctok(token, 3);
  int64_t d = 8 * len;
  // LENGTH 0 asks for the length to be computed and stored in the list. It is rounded up to whole
  // units and limited to MAXLEN: 3 bytes with 16-bit units and MAXLEN 5 give 2.
  if (get(outList, as::LENGTH) == 0) {
    int64_t newLength = d < maxlen * unit ? (d + unit - 1) / unit : maxlen;
    put(outList, as::LENGTH, static_cast<int32_t>(newLength));
  }
  int64_t fieldLength = get(outList, as::LENGTH);
  if (fieldLength < 0) return ctok(token, 3);
  // With MAXALC 1 the whole MAXLEN is filled, otherwise just LENGTH units.
  int64_t w = unit * (get(outList, as::MAXALC) == 1 ? maxlen : fieldLength);
  int64_t n = d < w ? d : w;
  auto* dst = static_cast<uint8_t*>(target);
  lcfCopyBits(static_cast<const uint8_t*>(source), 0, dst, static_cast<uint32_t>(off),
              static_cast<uint64_t>(n));
  // Zero bits follow the data up to the chosen width: 24 bits in a width of 32 leave 8 to clear,
  // counted from the bit offset.
  if (d < w) lcfZeroBits(dst, static_cast<uint64_t>(off + n), static_cast<uint64_t>(w - n));
  ctok(token, 0);
}

}  // extern "C"

bool lcf::resolveCcsid(uint32_t ccsid, uint32_t* out) {
  if (ccsid != 0) {
    *out = ccsid;
    return true;
  }
  // The service's own token is thrown away; a caller that gets false fills in its own, as
  // terminatorOf does.
  uint8_t scratch[FMT_CTOK_SIZE] = {};
  return SvcGetCCSID(out, scratch) == 0;
}

int16_t lcf::encodingScheme(uint32_t ccsid, uint32_t values[4], uint8_t feedback[12]) {
  const int32_t number = static_cast<int32_t>(ccsid);
  int32_t esel[4] = {};
  FeedBack fb{};
  ddc::cdra().CDRGESE(&number, esel, &fb);
  // Copied whatever the status, so the values mean something only when the returned status is 0.
  for (int i = 0; i < 4; ++i) values[i] = static_cast<uint32_t>(esel[i]);
  // The caller's buffer must hold a complete FeedBack, so its size is tied to that type.
  std::memcpy(feedback, &fb, sizeof fb);
  return ddc::statusOf(fb);
}
