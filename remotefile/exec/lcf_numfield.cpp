// Decoding numeric fields (BINARY, FLOAT, PACKED, ZONED) into the internal
// number and encoding it again at the target's scale, with the target's
// rounding and checks. Attribute lists and fields are read and written byte by
// byte; nothing here reads past the extent that fieldExtent gives for a list.
#include <cstring>

#include "cdra_seam.h"
#include "lcf_internal.h"

using namespace lcf;

extern "C" {

// Turns BINARY, FLOAT, PACKED and ZONED fields into a common number and back. That number is a
// magnitude of 32-bit words, lowest first, with a scale triple: its value is the magnitude divided
// by 2 to the power scale[0] and by 10 to the power scale[1], negative when scale[2] is 1.
// Decoders check the list, then fill all three outputs; encoders bring the number to the target's
// scale, apply FIT, check the range and write the field, destroying the number on the way. The
// extent functions compute field sizes from the lists alone. Results are internal codes, 0 for
// success.
const int32_t alFLBias[7] = {127, 1023, 16383, 256, 256, 256, 16383};
// The FLOAT tables are all indexed by FORM, which has to be checked against 0 to 6 first.
const int32_t alFLFractBits[7] = {23, 52, 63, 24, 56, 112, 63};
// One more than the fraction bits for forms 0 and 1, whose leading bit is not stored, and for 2
// and 6, which count the stored leading bit apart. For the hexadecimal forms the two are equal.
const int32_t alFLPrec[7] = {24, 53, 64, 24, 56, 112, 64};
const int32_t alFLSize[7] = {4, 8, 10, 4, 8, 16, 16};
// Differs from alFLSize only for form 6, which takes up 16 bytes but has 10 bytes of data.
const int32_t alFLDataSize[7] = {4, 8, 10, 4, 8, 16, 10};

// The three tables run in parallel: the row that signRow finds here selects the plus and the minus
// character below.
const uint32_t alEncSchemId[8] = {0x1100, 0x1301, 0x2100, 0x2300, 0x3100, 0x3300, 0x4100, 0x5100};
const uint8_t abPlusCP[8] = {0x4E, 0x4E, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B};
const uint8_t abMinusCP[8] = {0x60, 0x60, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D};

// Each list packs eight nibbles into a word. When plus or minus is given, only these two count and
// plus is searched first; the unsigned list is used when both are 0. Returns 1 for no match and
// then leaves *negative alone.
uint32_t LcfDecodeSignNibble(uint32_t nibble, uint32_t plus, uint32_t minus, uint32_t unsignedList,
                             uint32_t* negative) {
  auto has = [nibble](uint32_t list) {
    for (int i = 0; i < 8; ++i)
      if (((list >> (4 * i)) & 15) == nibble) return true;
    return false;
  };
  if (plus || minus) {
    if (has(plus)) {
      *negative = 0;
      return 0;
    }
    if (has(minus)) {
      *negative = 1;
      return 0;
    }
    return 1;
  }
  if (has(unsignedList)) {
    *negative = 0;
    return 0;
  }
  return 1;
}

}  // extern "C"

namespace {

// Row of the sign-character table for a CCSID's encoding scheme; -1 when the
// scheme cannot be determined or has no row.
int signRow(uint32_t ccsid) {
  uint8_t fb[12];
  // CCSID 0 asks for a default, which is first looked up from code page 850. Since ccsid is a
  // local copy, the caller's value does not change.
  if (ccsid == 0) {
    const uint32_t codePage = 850, scheme = 0;
    uint32_t outScheme = 0;
    ddc::cdra().CDRSMXC(&codePage, &scheme, &ccsid, &outScheme, fb);
    int16_t status = static_cast<int16_t>(bytes::rd16(fb)), reason = static_cast<int16_t>(bytes::rd16(fb + 2));
    if (!(status == 0 || (status == 1 && reason == 3))) return -1;
  }
  uint32_t values[4] = {};
  ddc::cdra().CDRGESE(&ccsid, values, fb);
  // Without a valid encoding scheme there is no way to tell which sign characters apply, so a
  // nonzero status ends in -1.
  if (bytes::rd16(fb) != 0) return -1;
  for (int i = 0; i < 6; ++i)  // the last two rows are never searched
    if (alEncSchemId[i] == values[0]) return i;
  return -1;
}

// Decoding accepts each nibble of a list, but encoding must pick one: the second lowest. 0xCF
// gives C.
inline uint32_t preferred(uint32_t list) { return (list >> 4) & 15; }

}  // namespace

extern "C" {

uint32_t LcfEncodeZNSign(void* target, uint32_t ccsid, uint32_t negative) {
  int row = signRow(ccsid);
  // The target byte is left as it was when the scheme is not known.
  if (row < 0) return 2;
  *static_cast<uint8_t*>(target) = negative ? abMinusCP[row] : abPlusCP[row];
  return 0;
}

// Returns 1 for a character that is neither sign and 2 for an unknown scheme; callers turn these
// into 34 and 11.
uint32_t LcfDecodeZNSign(uint32_t signByte, uint32_t ccsid, uint32_t* negative) {
  int row = signRow(ccsid);
  if (row < 0) return 2;
  if (signByte == abPlusCP[row]) {
    *negative = 0;
    return 0;
  }
  if (signByte == abMinusCP[row]) {
    *negative = 1;
    return 0;
  }
  return 1;
}

}  // extern "C"

// ---- Field extents ----

uint32_t lcf::listSize(int32_t type) {
  switch (type) {
    case kASIS: return as::kSize;
    case kBINARY: return bn::kSize;
    case kCHAR: return ch::kSize;
    case kCHARSFX: return sfx::kSize;
    case kFLOAT: return fl::kSize;
    case kPACKED: return pk::kSize;
    case kZONED: return zn::kSize;
    default: return 0;
  }
}

namespace {
// Size 0 derived from PRECISION and RADIX: 16 or 32, 0 when it cannot be.
int32_t deriveSize(int32_t precision, int32_t radix, bool isSigned) {
  // In a signed field one bit goes to the sign, so 15 digits are the limit for 16 bits, against 16
  // when unsigned.
  if (radix == 2) {
    if (isSigned) return precision <= 15 ? 16 : precision <= 31 ? 32 : 0;
    return precision <= 16 ? 16 : precision <= 32 ? 32 : 0;
  }
  // 9999 fits 16 bits and 999999999 fits 32 bits, signed or not, so the sign does not matter here.
  if (radix == 10) return precision <= 4 ? 16 : precision <= 9 ? 32 : 0;
  return 0;
}
}  // namespace

// Derives a size of 0 without storing it, unlike LcfBNToV and LcfVToBN. An unusable size gives 0,
// which numericPartBytes turns into a part of 0 bytes.
int32_t lcf::binarySizeBits(const void* list) {
  int32_t size = get(list, bn::SIZE);
  if (size == 0)
    size = deriveSize(get(list, bn::PRECISION), get(list, bn::RADIX), get(list, bn::SIGNED) == 1);
  return size >= 1 && size <= 32 ? size : 0;
}

uint32_t lcf::numericPartBytes(int32_t type, const void* list) {
  switch (type) {
    case kBINARY: return static_cast<uint32_t>(binarySizeBits(list) + 7) / 8;
    case kFLOAT: {
      int32_t form = get(list, fl::FORM);
      return form >= 0 && form <= 6 ? static_cast<uint32_t>(alFLSize[form]) : 0;
    }
    case kPACKED: {
      int32_t p = get(list, pk::PRECISION);
      if (p < 1 || p > 31) return 0;
      // Digits plus an optional sign nibble, rounded up to whole bytes: signed precision 4 and 5
      // both give 3, unsigned precision 4 gives 2.
      return static_cast<uint32_t>(p + (get(list, pk::SIGNED) == 1) + 1) / 2;
    }
    case kZONED: {
      int32_t p = get(list, zn::PRECISION), loc = get(list, zn::SGNLOC);
      if (p < 1 || p > 31) return 0;
      // SGNLOC alone decides about the extra byte, even if SIGNED is not 1.
      return static_cast<uint32_t>(p) + (loc == 3 || loc == 4 ? 1 : 0);
    }
    default: return 0;
  }
}

// The extent in bytes, with -1 for impossible CHAR, CHARSFX and ASIS attributes; a bad numeric
// list gives 0. The products are formed in 64 bits, since two 32-bit attributes multiplied could
// overflow.
int64_t lcf::fieldExtent(int32_t type, const void* list, bool source) {
  switch (type) {
    case kBINARY: case kFLOAT: case kPACKED: case kZONED: {
      uint32_t complexAt = type == kBINARY ? bn::COMPLEX : type == kFLOAT ? fl::COMPLEX
                           : type == kPACKED ? pk::COMPLEX : zn::COMPLEX;
      uint32_t part = numericPartBytes(type, list);
      return int64_t{part} * (get(list, complexAt) == 1 ? 2 : 1);
    }
    case kCHAR: {
      int64_t unit = get(list, ch::UNITLEN), maxlen = get(list, ch::MAXLEN);
      if (unit < 0 || maxlen < 0) return -1;
      if (source) {
        int64_t high = get(list, ch::HIGH), low = get(list, ch::LOW);
        // HIGH and LOW are inclusive, so LOW 3 and HIGH 7 with 16-bit units are 5 units, or 10
        // bytes.
        if (low < 1 || high < low || high - low + 1 > maxlen) return -1;
        return (high - low + 1) * unit / 8;
      }
      return (maxlen * unit + 7) / 8;
    }
    case kCHARSFX: {
      int64_t unit = get(list, sfx::UNITLEN), maxlen = get(list, sfx::MAXLEN);
      if (unit < 0 || maxlen < 0) return -1;
      return (maxlen * unit + 7) / 8;
    }
    case kASIS: {
      int64_t off = get(list, as::BITOFF), unit = get(list, as::UNITLEN);
      int64_t length = get(list, as::LENGTH), maxlen = get(list, as::MAXLEN);
      if (off < 0 || off > 7 || unit < 0 || length < 0 || maxlen < 0) return -1;
      // A source is read for its LENGTH; a target may be filled up to MAXLEN.
      int64_t units = source ? length : length > maxlen ? length : maxlen;
      // The bit offset can push the data into one more byte: offset 3 with two 8-bit units gives
      // (3 + 16 + 7) / 8 = 3.
      return (off + units * unit + 7) / 8;
    }
    default: return 0;
  }
}

// ---- Decoders ----
namespace {

void setScale(int32_t* scale, int32_t b, int32_t d, int32_t s) {
  scale[0] = b;
  scale[1] = d;
  scale[2] = s;
}

// Stores an unsigned 128-bit value as magnitude words.
void storeWide(uint32_t* mag, uint32_t* n, unsigned __int128 v, uint32_t words) {
  for (uint32_t i = 0; i < words; ++i) mag[i] = static_cast<uint32_t>(v >> (32 * i));
  *n = words;
}

}  // namespace

extern "C" {

uint32_t LcfBNToV(void* list, const void* data, int32_t* scale, uint32_t* mag, uint32_t* n) {
  const auto* p = static_cast<const uint8_t*>(data);
  int32_t sc = get(list, bn::SCALE);
  if (sc < -128 || sc > 127) return 16;
  int32_t prec = get(list, bn::PRECISION), radix = get(list, bn::RADIX);
  bool isSigned = get(list, bn::SIGNED) == 1;
  // Precision 0 is allowed only for a signed field of radix 2, where the sign bit alone remains.
  if (prec < ((isSigned && radix == 2) ? 0 : 1)) return 14;
  int32_t size = get(list, bn::SIZE);
  if (size == 0) {
    if (radix != 2 && radix != 10) return 15;
    size = deriveSize(prec, radix, isSigned);
    if (size == 0) return 14;
    // The caller's list is changed here, so that later calls with it find the size. Callers that
    // must keep the 0 pass a copy.
    put(list, bn::SIZE, size);
  }
  if (size < 1 || size > 32) return 13;
  uint64_t v = 0;
  if (get(list, bn::BYTRVS) == 1) {
    // Reversed order is defined for whole bytes only. The loop starts at the highest address,
    // where the most significant byte lies.
    if (size % 8) return 19;
    for (int i = size / 8; i-- > 0;) v = (v << 8) | p[i];
  } else {
    int bytes = (size + 7) / 8;
    FMTDebugTrace("FMTBN2V", 1, 2, "BINARY input field", data, bytes);
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    // The value is left-aligned in its bytes, so the unused low bits are shifted out: 12 bits in
    // 0xABCD give 0xABC.
    v >>= (bytes * 8 - size);
  }
  int32_t sign = 0;
  if (isSigned && ((v >> (size - 1)) & 1)) {
    sign = 1;
    // Undoes the two's complement at the field's own width: 16 bits of 0xFFFE give 65536 - 65534 =
    // 2. The lowest value, 0x8000, gives 32768, which the unsigned magnitude can hold.
    v = (uint64_t{1} << size) - v;
  }
  mag[0] = static_cast<uint32_t>(v);
  *n = 1;
  if (radix == 2)
    setScale(scale, sc, 0, sign);
  else if (radix == 10)
    setScale(scale, 0, sc, sign);
  else
    return 15;
  return 0;
}

uint32_t LcfFLToV(const void* list, const void* data, int32_t* scale, uint32_t* mag, uint32_t* n) {
  int32_t form = get(list, fl::FORM);
  if (form < 0 || form > 6) return 12;
  uint32_t dataSize = static_cast<uint32_t>(alFLDataSize[form]);
  FMTDebugTrace("FMTFL2V", 1, 2, "FLOAT input field", data, dataSize);
  uint8_t w[16];
  // From here on w has the least significant byte first, whatever the order of the field, so the
  // forms need one layout only.
  if (get(list, fl::BYTRVS) == 1)
    std::memcpy(w, data, dataSize);
  else
    LcfBytrvs(w, data, dataSize);
  auto le = [&](uint32_t at, uint32_t bytes) {
    unsigned __int128 v = 0;
    for (uint32_t i = bytes; i-- > 0;) v = (v << 8) | w[at + i];
    return v;
  };
  uint32_t signByte = form == 5 ? 15 : dataSize - 1;
  int32_t sign = w[signByte] >> 7;
  switch (form) {
    case 0: case 1: {
      int fb = alFLFractBits[form], expBits = form == 0 ? 8 : 11;
      uint64_t bits = static_cast<uint64_t>(le(0, dataSize));
      uint64_t frac = bits & ((uint64_t{1} << fb) - 1);
      uint32_t e = static_cast<uint32_t>(bits >> fb) & ((1u << expBits) - 1);
      uint32_t allOnes = (1u << expBits) - 1;
      // Infinity and values that are not numbers have no magnitude, so the outputs stay unset.
      // floatPart relies on these two codes to carry them over itself.
      if (e == allOnes) return frac == 0 ? 6 : 5;
      int32_t bias = alFLBias[form];
      if (e == 0) {
        storeWide(mag, n, frac, form == 0 ? 1 : 2);
        // Exponent 0 has no hidden leading bit and the same scale as exponent 1, hence bias - 1.
        setScale(scale, bias - 1 + fb, 0, sign);
      } else {
        storeWide(mag, n, frac | (uint64_t{1} << fb), form == 0 ? 1 : 2);
        // For 1.0 in form 0 the exponent is 127 and the magnitude 2^23, so the scale is 127 + 23 -
        // 127 = 23 and the value 2^23 / 2^23.
        setScale(scale, bias + fb - static_cast<int32_t>(e), 0, sign);
      }
      return 0;
    }
    case 2: case 6: {
      uint64_t sig = static_cast<uint64_t>(le(0, 8));
      uint32_t e = static_cast<uint32_t>(le(8, 2)) & 0x7FFF;
      if (e == 0x7FFF) return sig == (uint64_t{1} << 63) ? 6 : 5;
      // The leading bit is stored in this form, so none is added.
      storeWide(mag, n, sig, 2);
      setScale(scale, 16383 + 63 - static_cast<int32_t>(e), 0, sign);
      return 0;
    }
    default: {  // hexadecimal forms
      int32_t fb = alFLFractBits[form];
      unsigned __int128 frac;
      uint32_t e;
      if (form == 5) {
        // The long form is two 8-byte halves, each with its own exponent byte. Byte 7 belongs to
        // the low half and is skipped, which joins two 56-bit fractions.
        frac = (le(8, 7) << 56) | le(0, 7);
        e = w[15] & 0x7F;
      } else {
        frac = le(0, dataSize - 1);
        e = w[dataSize - 1] & 0x7F;
      }
      storeWide(mag, n, frac, form == 3 ? 1 : form == 4 ? 2 : 4);
      // The exponent counts steps of 16, or 4 bits. In form 3, 1.0 has exponent 65 and fraction
      // 2^20, and the scale is 256 + 24 - 260 = 20.
      setScale(scale, 256 + fb - 4 * static_cast<int32_t>(e), 0, sign);
      return 0;
    }
  }
}

uint32_t LcfPKToV(const void* list, const void* data, int32_t* scale, uint32_t* mag, uint32_t* n) {
  const auto* p = static_cast<const uint8_t*>(data);
  int32_t prec = get(list, pk::PRECISION), sc = get(list, pk::SCALE);
  if (prec < 1 || prec > 31) return 14;
  if (sc < -128 || sc > 127) return 16;
  bool isSigned = get(list, pk::SIGNED) == 1;
  uint32_t bytes = static_cast<uint32_t>(prec + isSigned + 1) / 2;
  FMTDebugTrace("FMTPK2V", 1, 2, "PACKED input field", data, bytes);
  // Includes a pad digit beyond the precision, which is decoded like the others. The most there
  // can be is 32 digits, which fit the 128-bit value.
  uint32_t digits = 2 * bytes - (isSigned ? 1 : 0);
  uint32_t negative = 0;
  if (isSigned) {
    uint32_t nib = p[bytes - 1] & 15;
    if (LcfDecodeSignNibble(nib, static_cast<uint32_t>(get(list, pk::SGNPLS)),
                            static_cast<uint32_t>(get(list, pk::SGNMNS)),
                            static_cast<uint32_t>(get(list, pk::SGNUNS)), &negative))
      return 32;
  }
  unsigned __int128 v = 0;
  for (uint32_t i = 0; i < digits; ++i) {
    uint32_t d = (i % 2 == 0) ? p[i / 2] >> 4 : p[i / 2] & 15;
    if (d > 9) return 31;
    v = v * 10 + d;
  }
  storeWide(mag, n, v, 4);
  setScale(scale, 0, sc, static_cast<int32_t>(negative));
  return 0;
}

}  // extern "C"

namespace {

// The sign of a signed ZONED field: 0, or 11 (scheme unknown), 34, 17.
uint32_t zonedSign(const void* list, const uint8_t* p, uint32_t* negative) {
  int32_t prec = get(list, zn::PRECISION), loc = get(list, zn::SGNLOC);
  uint32_t plus = static_cast<uint32_t>(get(list, zn::SGNPLS));
  uint32_t minus = static_cast<uint32_t>(get(list, zn::SGNMNS));
  uint32_t ccsid = static_cast<uint32_t>(get(list, zn::CCSID));
  switch (loc) {
    // The plus list also stands in for the unsigned list, so it is still searched when both lists
    // are 0.
    case 2: return LcfDecodeSignNibble(p[prec - 1] >> 4, plus, minus, plus, negative) ? 34 : 0;
    case 1: return LcfDecodeSignNibble(p[0] >> 4, plus, minus, plus, negative) ? 34 : 0;
    case 4: case 3: {
      // A trailing separate sign follows the digits at index prec, a leading one is byte 0.
      uint32_t rc = LcfDecodeZNSign(p[loc == 4 ? prec : 0], ccsid, negative);
      return rc == 0 ? 0 : rc == 2 ? 11 : 34;
    }
    default: return 17;
  }
}

}  // namespace

extern "C" uint32_t LcfZNToV(const void* list, const void* data, int32_t* scale, uint32_t* mag,
                             uint32_t* n) {
  const auto* p = static_cast<const uint8_t*>(data);
  int32_t prec = get(list, zn::PRECISION), sc = get(list, zn::SCALE);
  int32_t zone = get(list, zn::ZONENC);
  if (prec < 1 || prec > 31) return 14;
  if (sc < -128 || sc > 127) return 16;
  if (zone < 0 || zone > 15) return 18;
  bool isSigned = get(list, zn::SIGNED) == 1;
  int32_t loc = get(list, zn::SGNLOC);
  FMTDebugTrace("FMTZN2V", 1, 2, "ZONED input field", data, numericPartBytes(kZONED, list));
  uint32_t negative = 0;
  if (isSigned)
    if (uint32_t rc = zonedSign(list, p, &negative)) return rc;
  const uint8_t* digits = p + (isSigned && loc == 3 ? 1 : 0);
  unsigned __int128 v = 0;
  for (int32_t i = 0; i < prec; ++i) {
    uint32_t d = digits[i] & 15, z = digits[i] >> 4;
    if (d > 9) return 33;
    // An embedded sign takes the place of the zone in its byte, so that byte must not be compared
    // with ZONENC.
    bool signByte = isSigned && ((loc == 1 && i == 0) || (loc == 2 && i == prec - 1));
    if (z != static_cast<uint32_t>(zone) && !signByte) return 35;
    v = v * 10 + d;
  }
  storeWide(mag, n, v, 4);
  setScale(scale, 0, sc, static_cast<int32_t>(negative));
  return 0;
}

// ---- Encoders ----
namespace {

// Joins the status of two steps: bit 0 comes from the last one alone, the other bits add up. An
// earlier 3 and a present 0 give 2, which still counts as a lost fraction for FIT 2 but does not
// round up for FIT 0.
inline uint32_t combine(uint32_t earlier, uint32_t now) { return (earlier & ~1u) | now; }

// Brings the number to the target's scale: afterwards both scales are 0.
// Returns the rounding status; *overflow is set when digits were lost at the top.
uint32_t alignTo(int32_t* scale, uint32_t* mag, uint32_t* n, int32_t targetScale, bool decimal,
                 bool* overflow) {
  int64_t b = scale[0], d = scale[1];
  if (decimal)
    d -= targetScale;
  else
    b -= targetScale;
  *overflow = false;
  uint32_t status = 0;
  // Both enlarging steps come before the reducing ones, or digits would be lost too early. For 5
  // at binary scale 3 (0.625) and decimal target scale 2, 5 * 100 = 500 and then 500 / 8 = 62,
  // rest 4; shifting first would leave 0.
  if (d < 0) *overflow |= Lcfvmul10(mag, static_cast<uint32_t>(-d), n) != 0;
  if (b < 0) *overflow |= Lcfvshleft(mag, static_cast<uint32_t>(-b), n) != 0;
  if (b > 0) status = Lcfvshright(mag, static_cast<uint32_t>(b), *n);
  if (d > 0) status = combine(status, Lcfvdiv10(mag, static_cast<uint32_t>(d), *n));
  scale[0] = scale[1] = 0;
  return status;
}

// Applies FIT: 0 go on; 10 EXACT lost fraction; 21 bad FIT; sets *carry on overflow.
uint32_t applyFit(int32_t fit, uint32_t status, uint32_t* mag, uint32_t n, bool* carry) {
  switch (fit) {
    case 0:
      // Only status 3 rounds up, and it raises the magnitude, so negative values move away from
      // zero.
      if (status == 3 && Lcfvinc(mag, n)) *carry = true;
      return 0;
    case 1: return 0;
    case 2: return status ? 10 : 0;
    default: return 21;
  }
}

bool isZero(const uint32_t* mag, uint32_t n) { return Lcfvgetdim(mag, n) == 0; }

}  // namespace

extern "C" {

// All range checks come before the first write, so codes such as 2 and 9 leave the field as it
// was. Code 3 is returned after the value is stored.
uint32_t LcfVToBN(int32_t* scale, uint32_t* mag, uint32_t* n, void* list, void* data) {
  int32_t sc = get(list, bn::SCALE);
  if (sc < -128 || sc > 127) return 26;
  int32_t prec = get(list, bn::PRECISION), radix = get(list, bn::RADIX);
  bool isSigned = get(list, bn::SIGNED) == 1;
  if (prec < ((isSigned && radix == 2) ? 0 : 1)) return 24;
  int32_t size = get(list, bn::SIZE);
  if (size == 0) {
    if (radix != 2 && radix != 10) return 25;
    size = deriveSize(prec, radix, isSigned);
    if (size == 0) return 24;
    put(list, bn::SIZE, size);
  }
  if (size < 1 || size > 32) return 23;
  if (radix != 2 && radix != 10) return 25;
  bool overflow;
  uint32_t status = alignTo(scale, mag, n, sc, radix == 10, &overflow);
  if (overflow) return 2;
  bool carry = false;
  if (uint32_t rc = applyFit(get(list, bn::FIT), status, mag, *n, &carry)) return rc;
  if (carry) return 2;
  bool negative = scale[2] == 1;
  uint32_t h = Lcfvhighbit(mag, *n), l = Lcfvlowbit(mag, *n);
  uint32_t usize = static_cast<uint32_t>(size);
  // Lcfvhighbit counts from 1. A negative value may use the top bit only if no other bit is set:
  // 32768 fits 16 signed bits as -32768, 32769 does not.
  bool fits = isSigned ? (negative ? (h < usize || (h == usize && h == l)) : h < usize)
                       : h <= usize;
  if (!fits) return 2;
  // CNSTR holds the value to PRECISION as well, which may be narrower than the field. In radix 10
  // with precision 3, 999 passes and 1000 gives 9.
  if (get(list, bn::CNSTR) == 1) {
    if (radix == 2) {
      uint32_t up = static_cast<uint32_t>(prec);
      bool ok = (isSigned && negative) ? (h < up + 1 || (h == up + 1 && h == l)) : h <= up;
      if (!ok) return 9;
    } else {
      if (prec > 9) return 24;
      if (Lcfvgetdim(mag, *n) > 1 || mag[0] >= aulPowerOf10[prec]) return 9;
    }
  }
  uint32_t v = Lcfvgetdim(mag, *n) ? mag[0] : 0;
  uint32_t result = 0;
  if (negative) {
    if (isSigned) {
      v = 0u - v;
    } else {
      // A negative value for an unsigned field is either stored as its absolute value with code 3,
      // or as its two's complement with code 0.
      int32_t conv = get(list, bn::SGNCNV);
      if (conv == 0)
        result = 3;
      else if (conv == 1)
        v = 0u - v;
      else
        return 27;
    }
  }
  auto* p = static_cast<uint8_t*>(data);
  if (get(list, bn::BYTRVS) == 1) {
    if (size % 8) return 30;
    for (int i = 0; i < size / 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  } else {
    int bytes = (size + 7) / 8;
    // The mask cuts the two's complement down to the field's width, and the shift aligns it to the
    // left.
    uint64_t bits = (uint64_t{v} & ((uint64_t{1} << size) - 1)) << (bytes * 8 - size);
    for (int i = 0; i < bytes; ++i) {
      uint8_t byte = static_cast<uint8_t>(bits >> (8 * (bytes - 1 - i)));
      if (i == bytes - 1 && size % 8) {
        // Bits of the last byte behind the field belong to the caller: for 12 bits, keep is 0x0F
        // and the low nibble of the second byte survives.
        uint8_t keep = static_cast<uint8_t>((1u << (8 - size % 8)) - 1);
        byte = static_cast<uint8_t>((byte & ~keep) | (p[i] & keep));
      }
      p[i] = byte;
    }
  }
  return result;
}

// Value and exponent move together: E is the biased exponent that fits the current position of the
// magnitude, so each binary shift has to be matched in E. Codes 8, 21 and 22 return before
// anything is written, while 1 for a too large exponent and 4 come with a stored value.
uint32_t LcfVToFL(int32_t* scale, uint32_t* mag, uint32_t* n, const void* list, void* data) {
  int32_t form = get(list, fl::FORM);
  if (form < 0 || form > 6) return 22;
  uint32_t dataSize = static_cast<uint32_t>(alFLDataSize[form]);
  auto* out = static_cast<uint8_t*>(data);
  // Zero has no highest bit to align, so it is handled first. It is stored without a sign.
  if (isZero(mag, *n)) {
    std::memset(out, 0, dataSize);
    return 0;
  }
  bool hex = form >= 3 && form <= 5;
  int64_t prec = alFLPrec[form];
  int64_t E = int64_t{alFLBias[form]} + alFLFractBits[form] - scale[0];
  int64_t d = scale[1];
  uint32_t status = 0;
  if (d > 0) {
    // Dividing by 10^d costs fewer than 10d/3 bits, so the number is widened first to keep a full
    // precision. For 0.1 in form 0, k is 1 - 24 - 4 = -27, and 2^27 / 10 = 13421772 has the 24
    // bits needed.
    int64_t k = int64_t{Lcfvhighbit(mag, *n)} - prec - (10 * d + 2) / 3;
    if (k < 0) {
      if (Lcfvshleft(mag, static_cast<uint32_t>(-k), n)) return 1;
      E += k;
    }
    status = Lcfvdiv10(mag, static_cast<uint32_t>(d), *n);
  } else if (d < 0) {
    if (Lcfvmul10(mag, static_cast<uint32_t>(-d), n)) return 1;
  }
  // t is how many low bits must go to leave exactly prec bits; a negative t widens the number.
  int64_t t = int64_t{Lcfvhighbit(mag, *n)} - prec;
  if (form == 0 || form == 1) {
    // Below the smallest exponent more bits are dropped instead and E stops at 1, which gives a
    // number without the hidden bit.
    if (E + t < 1) t = 1 - E;
  } else if (!hex) {
    if (E + t < 0) t = -E;
  } else {
    // A hexadecimal exponent moves in steps of 4 bits, so t grows until E is a multiple of 4. Up
    // to three leading bits of the fraction can then be 0.
    if (E + t < 0)
      t = -E;
    else
      while ((E + t) % 4 != 0) ++t;
  }
  E += t;
  if (t < 0) {
    if (Lcfvshleft(mag, static_cast<uint32_t>(-t), n)) return 1;
  } else if (t > 0) {
    uint64_t k = static_cast<uint64_t>(t);
    status = combine(status, Lcfvshright(mag, k > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(k), *n));
  }
  switch (get(list, fl::FIT)) {
    case 1: break;
    case 2:
      if (status) return 8;
      break;
    case 0:
      if (status == 3) {
        Lcfvinc(mag, *n);
        // Rounding up a number of all ones gives a single bit one place too high. It moves back by
        // one bit, or by a whole hexadecimal digit so that E stays a multiple of 4.
        if (Lcfvhighbit(mag, *n) == prec + 1 && Lcfvlowbit(mag, *n) == prec + 1) {
          Lcfvshright(mag, hex ? 4 : 1, *n);
          E += hex ? 4 : 1;
        }
      }
      break;
    default: return 21;
  }
  uint8_t w[16] = {};  // least significant byte first
  uint32_t result = 0;
  unsigned __int128 m = 0;
  for (uint32_t i = 4; i-- > 0;) m = (m << 32) | (i < *n ? mag[i] : 0);
  auto putLE = [&](uint32_t at, unsigned __int128 v, uint32_t bytes) {
    for (uint32_t i = 0; i < bytes; ++i) w[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  uint8_t signBit = scale[2] == 1 ? 0x80 : 0;
  switch (form) {
    case 0: case 1: {
      int fb = alFLFractBits[form];
      uint64_t maxExp = form == 0 ? 255 : 2047;
      uint64_t exp, frac;
      // An exponent that is too large is stored as all ones, with all fraction bits set, and
      // reported as code 1.
      if (E >= static_cast<int64_t>(maxExp)) {
        exp = maxExp;
        frac = (uint64_t{1} << fb) - 1;
        result = 1;
      } else {
        // Without the hidden bit the stored exponent must be 0, not the 1 that E holds. If
        // rounding has brought the number up to 2^fb, E is stored and is right.
        exp = m < (static_cast<unsigned __int128>(1) << fb) ? 0 : static_cast<uint64_t>(E);
        frac = static_cast<uint64_t>(m) & ((uint64_t{1} << fb) - 1);
      }
      uint64_t bits = (exp << fb) | frac;
      putLE(0, bits, dataSize);
      w[dataSize - 1] |= signBit;
      break;
    }
    case 2: case 6: {
      uint64_t sig, exp;
      if (E >= 32767) {
        exp = 32767;
        sig = ~uint64_t{0};
        result = 1;
      } else {
        exp = static_cast<uint64_t>(E);
        sig = static_cast<uint64_t>(m);
      }
      putLE(0, sig, 8);
      putLE(8, exp, 2);
      w[9] |= signBit;
      break;
    }
    default: {
      int fb = alFLFractBits[form];
      // 512 / 4 = 128 no longer fits the 7 exponent bits. A leading hexadecimal digit of 0 means
      // that the exponent could not go low enough, and gives 4.
      if (E >= 512)
        result = 1;
      else if (m < (static_cast<unsigned __int128>(1) << (fb - 4)))
        result = 4;
      uint8_t expByte = static_cast<uint8_t>(((E / 4) % 128) & 0x7F) | signBit;
      if (form == 5) {
        putLE(0, m & ((static_cast<unsigned __int128>(1) << 56) - 1), 7);
        // The low half starts 14 hexadecimal digits further down, so its exponent is 14 less,
        // wrapped into 7 bits: 5 gives 119. Adding 128 is needed because % can be negative.
        w[7] = static_cast<uint8_t>((((E / 4) - 14) % 128 + 128) % 128) | signBit;
        putLE(8, m >> 56, 7);
        w[15] = expByte;
      } else {
        putLE(0, m, dataSize - 1);
        w[dataSize - 1] = expByte;
      }
      break;
    }
  }
  if (get(list, fl::BYTRVS) == 1)
    std::memcpy(out, w, dataSize);
  else
    LcfBytrvs(out, w, dataSize);
  return result;
}

// Most outcomes are gathered in result while the field is still written, and a later finding
// replaces an earlier one. An overflow is reported last and wins over the rest.
uint32_t LcfVToPK(int32_t* scale, uint32_t* mag, uint32_t* n, const void* list, void* data) {
  int32_t prec = get(list, pk::PRECISION), sc = get(list, pk::SCALE);
  if (prec < 1 || prec > 31) return 24;
  if (sc < -128 || sc > 127) return 26;
  bool overflow;
  uint32_t status = alignTo(scale, mag, n, sc, true, &overflow);
  uint32_t result = 0;
  int32_t fit = get(list, pk::FIT);
  // Lcfvinc does the rounding inside the condition, so it takes effect even when there is no carry
  // and control goes on to the next test.
  if (fit == 2 && status) result = 10;
  else if (fit == 0 && status == 3 && Lcfvinc(mag, *n)) overflow = true;
  else if (fit < 0 || fit > 2) return 21;
  bool isSigned = get(list, pk::SIGNED) == 1, negative = scale[2] == 1;
  uint32_t bytes = static_cast<uint32_t>(prec + isSigned + 1) / 2;
  uint32_t digits = 2 * bytes - (isSigned ? 1 : 0);
  auto* p = static_cast<uint8_t*>(data);
  uint32_t nib[32];
  // Each division leaves the quotient in mag and returns the next digit, so the digits come out
  // from the last to the first. Whatever is left in mag afterwards did not fit.
  for (uint32_t i = digits; i-- > 0;) nib[i] = Lcfvdiv(mag, 10, mag, *n);
  if (isSigned) {
    uint32_t plus = static_cast<uint32_t>(get(list, pk::SGNPLS));
    uint32_t minus = static_cast<uint32_t>(get(list, pk::SGNMNS));
    uint32_t signNib;
    if (plus || minus) {
      signNib = preferred(negative ? minus : plus);
    } else {
      signNib = preferred(static_cast<uint32_t>(get(list, pk::SGNUNS)));
      if (negative) result = 3;
    }
    nib[digits] = signNib;
  } else if (negative) {
    result = 3;
  }
  for (uint32_t i = 0; i < bytes; ++i)
    p[i] = static_cast<uint8_t>((nib[2 * i] << 4) | nib[2 * i + 1]);
  bool pad = isSigned ? prec % 2 == 0 : prec % 2 == 1;
  // The pad digit is part of the field but not of PRECISION, so only CNSTR 1 forbids a digit
  // there: signed precision 4 has 5 positions.
  if (get(list, pk::CNSTR) == 1 && pad && nib[0] != 0) result = 9;
  if (overflow || !isZero(mag, *n)) return 2;
  return result;
}

uint32_t LcfVToZN(int32_t* scale, uint32_t* mag, uint32_t* n, const void* list, void* data) {
  int32_t prec = get(list, zn::PRECISION), sc = get(list, zn::SCALE);
  int32_t zone = get(list, zn::ZONENC);
  if (prec < 1 || prec > 31) return 24;
  if (sc < -128 || sc > 127) return 26;
  if (zone < 0 || zone > 15) return 29;
  bool overflow;
  uint32_t status = alignTo(scale, mag, n, sc, true, &overflow);
  if (overflow) return 2;
  int32_t fit = get(list, zn::FIT);
  // Unlike LcfVToPK, an inexact or overflowing scaling returns here before the field is written.
  if (fit == 2 && status) return 10;
  if (fit == 0 && status == 3 && Lcfvinc(mag, *n)) return 2;
  if (fit < 0 || fit > 2) return 21;
  bool isSigned = get(list, zn::SIGNED) == 1, negative = scale[2] == 1;
  int32_t loc = get(list, zn::SGNLOC);
  auto* p = static_cast<uint8_t*>(data);
  uint8_t* digits = p + (isSigned && loc == 3 ? 1 : 0);
  for (int32_t i = prec; i-- > 0;)
    digits[i] = static_cast<uint8_t>((zone << 4) | Lcfvdiv(mag, 10, mag, *n));
  // Known only after the digits are taken out, so on this overflow the low digits are already in
  // the field.
  if (!isZero(mag, *n)) return 2;
  if (!isSigned) return negative ? 3 : 0;
  uint32_t nibble = preferred(static_cast<uint32_t>(get(list, negative ? zn::SGNMNS : zn::SGNPLS)));
  switch (loc) {
    // The sign has to follow the digits, because it replaces the zone that the loop stored in this
    // byte.
    case 2: digits[prec - 1] = static_cast<uint8_t>((digits[prec - 1] & 15) | (nibble << 4)); break;
    case 1: digits[0] = static_cast<uint8_t>((digits[0] & 15) | (nibble << 4)); break;
    case 4: case 3:
      // Positions count from p and not from digits, since the separate sign byte lies before or
      // behind the digits.
      if (LcfEncodeZNSign(loc == 4 ? p + prec : p, static_cast<uint32_t>(get(list, zn::CCSID)),
                          negative))
        return 20;
      break;
    default: return 28;
  }
  return 0;
}

}  // extern "C"
