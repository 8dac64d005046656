// The sixteen numeric converters. Twelve go through the internal number
// (decode the source, encode the target); the four between PACKED and ZONED
// move decimal digits directly. Each fills the caller's 15-byte token from the
// ready-made table aLcfFMTCTOK, indexed by the internal result code.
#include <cstring>

#include "lcf_internal.h"

using namespace lcf;

namespace {

// Builds the result tokens at compile time and implements the numeric converters on top of the
// decoders and encoders of the internal number. A converter traces both attribute lists, refuses a
// complex source for a target that is not complex, converts the real part and, for a complex
// target, fills the imaginary part that lies directly behind it. throughNumber does this with a
// decoder and an encoder, FMTFLFL with floatPart, and digitsOnce by moving decimal digits first
// and the sign afterwards. Each path ends in tok, which turns the internal code into the caller's
// token, so codes must stay within 0 to 35.
constexpr uint8_t flagsOf(int severity) { return static_cast<uint8_t>(0x21 | (severity << 2)); }

struct TokenRow {
  uint16_t severity, message;
  uint32_t info;
};

// Maps an internal code to its severity, message and info. Within a range the distance is fixed:
// code 5 gives info 14, code 8 gives info 19. Code 20 interrupts the severity 3 range without a
// gap in the messages: 19 gives 57 and 21 gives 58. Only 31 to 35 reach the last line, so 33 gives
// info 37.
constexpr TokenRow rowOf(int code) {
  if (code == 0) return {0, 0, 0};
  if (code == 1) return {2, 102, 5};
  if (code == 2) return {2, 102, 11};
  if (code == 3) return {1, 101, 12};
  if (code >= 4 && code <= 6) return {2, 102, static_cast<uint32_t>(code + 9)};
  if (code == 7 || code == 8) return {2, 102, static_cast<uint32_t>(code + 11)};
  if (code == 9 || code == 10) return {2, 102, static_cast<uint32_t>(code + 12)};
  if (code == 11 || code == 20) return {3, 103, 2};
  if (code >= 12 && code <= 19) return {3, static_cast<uint16_t>(code + 38), 0};
  if (code >= 21 && code <= 30) return {3, static_cast<uint16_t>(code + 37), 0};
  return {3, 103, static_cast<uint32_t>(code + 4)};
}

struct TokenTable {
  uint8_t t[36][FMT_CTOK_SIZE];
};

// The table starts out cleared, so bytes 5 to 7, which the loop does not write, are 0 just as in
// the ROW macro.
constexpr TokenTable makeTokens() {
  TokenTable table{};
  for (int c = 0; c < 36; ++c) {
    TokenRow r = rowOf(c);
    uint8_t* t = table.t[c];
    t[0] = static_cast<uint8_t>(r.severity);
    t[1] = 0;
    bytes::wr16(t + 2, r.message);
    // Severity 3 gives 0x21 | 0x0C = 0x2D.
    t[4] = flagsOf(r.severity);
    t[8] = 'F';
    t[9] = 'M';
    t[10] = 'T';
    // The info word begins at offset 11 and ends with byte 14, the last one of the token.
    bytes::wr32(t + 11, r.info);
  }
  return table;
}

constexpr TokenTable kTokens = makeTokens();

}  // namespace

extern "C" {

// ROW repeats the zeros and letters that makeTokens stores at offsets 5 to 10, so a change of
// layout has to be made in both places. The row number is the internal code: a new code needs a
// case in rowOf, a ROW entry and a larger bound in all the tables and loops that say 36.
const uint8_t aLcfFMTCTOK[36][FMT_CTOK_SIZE] = {
#define ROW(i) {kTokens.t[i][0], kTokens.t[i][1], kTokens.t[i][2], kTokens.t[i][3], kTokens.t[i][4], \
                0, 0, 0, 'F', 'M', 'T', kTokens.t[i][11], kTokens.t[i][12], kTokens.t[i][13],           \
                kTokens.t[i][14]}
    ROW(0),  ROW(1),  ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(6),  ROW(7),  ROW(8),
    ROW(9),  ROW(10), ROW(11), ROW(12), ROW(13), ROW(14), ROW(15), ROW(16), ROW(17),
    ROW(18), ROW(19), ROW(20), ROW(21), ROW(22), ROW(23), ROW(24), ROW(25), ROW(26),
    ROW(27), ROW(28), ROW(29), ROW(30), ROW(31), ROW(32), ROW(33), ROW(34), ROW(35),
#undef ROW
};

}  // extern "C"

namespace {

inline void tok(void* token, uint32_t code) { setToken(token, aLcfFMTCTOK, code); }

using Decoder = uint32_t (*)(void* list, const void* data, int32_t* scale, uint32_t* mag, uint32_t* n);
using Encoder = uint32_t (*)(int32_t* scale, uint32_t* mag, uint32_t* n, void* list, void* data);

// LcfBNToV and LcfVToBN may store a derived size in the list, so Decoder and Encoder take it as
// writable. The wrappers bring the other functions, whose list is const, to the same pointer
// types.
uint32_t decBN(void* l, const void* d, int32_t* s, uint32_t* m, uint32_t* n) { return LcfBNToV(l, d, s, m, n); }
uint32_t decFL(void* l, const void* d, int32_t* s, uint32_t* m, uint32_t* n) { return LcfFLToV(l, d, s, m, n); }
uint32_t decPK(void* l, const void* d, int32_t* s, uint32_t* m, uint32_t* n) { return LcfPKToV(l, d, s, m, n); }
uint32_t decZN(void* l, const void* d, int32_t* s, uint32_t* m, uint32_t* n) { return LcfZNToV(l, d, s, m, n); }
uint32_t encBN(int32_t* s, uint32_t* m, uint32_t* n, void* l, void* d) { return LcfVToBN(s, m, n, l, d); }
uint32_t encFL(int32_t* s, uint32_t* m, uint32_t* n, void* l, void* d) { return LcfVToFL(s, m, n, l, d); }
uint32_t encPK(int32_t* s, uint32_t* m, uint32_t* n, void* l, void* d) { return LcfVToPK(s, m, n, l, d); }
uint32_t encZN(int32_t* s, uint32_t* m, uint32_t* n, void* l, void* d) { return LcfVToZN(s, m, n, l, d); }

// A type other than the first three counts as ZONED, here and in moduleOf and sourceIndex, so only
// numeric types may be passed.
uint32_t complexAt(int32_t type) {
  switch (type) {
    case kBINARY: return bn::COMPLEX;
    case kFLOAT: return fl::COMPLEX;
    case kPACKED: return pk::COMPLEX;
    default: return zn::COMPLEX;
  }
}

const char* moduleOf(int32_t target) {
  switch (target) {
    case kBINARY: return "FMTXXBN";
    case kFLOAT: return "FMTXXFL";
    case kPACKED: return "FMTXXPK";
    default: return "FMTXXZN";
  }
}

uint32_t sourceIndex(int32_t type) {
  switch (type) {
    case kBINARY: return 0;
    case kFLOAT: return 1;
    case kPACKED: return 2;
    default: return 3;
  }
}

void traceLists(int32_t from, int32_t to, const void* inList, const void* outList) {
  static const char* const kIn[4] = {"BINARY input attributes", "FLOAT input attributes",
                                     "PACKED input attributes", "ZONED input attributes"};
  static const char* const kOut[4] = {"BINARY output attributes", "FLOAT output attributes",
                                      "PACKED output attributes", "ZONED output attributes"};
  // The module name tells the target and the probe tells the source: a BINARY source uses probes 1
  // and 2, FLOAT 3 and 4, PACKED 5 and 6, ZONED 7 and 8.
  uint32_t probe = 2 * sourceIndex(from) + 1;
  FMTDebugTrace(moduleOf(to), probe, 1, kIn[sourceIndex(from)], inList, listSize(from));
  FMTDebugTrace(moduleOf(to), probe + 1, 1, kOut[sourceIndex(to)], outList, listSize(to));
}

// Writes a zero imaginary part of a complex target (step 4 of the converters).
uint32_t zeroPart(int32_t type, void* list, uint8_t* part) {
  switch (type) {
    case kBINARY: {
      // Zero goes through the normal encoder, so that the derived size, the byte order and the
      // bits kept in a partly used last byte are treated as in the real part.
      uint32_t mag[LCF_MAX_WORDS] = {0};
      uint32_t n = 1;
      int32_t scale[3] = {0, 0, 0};
      return LcfVToBN(scale, mag, &n, list, part);
    }
    case kFLOAT: {
      // The form indexes the table unchecked. The callers get here only after the real part was
      // encoded with this list, which has already refused a form outside 0 to 6.
      int32_t form = get(list, fl::FORM);
      std::memset(part, 0, static_cast<size_t>(alFLDataSize[form]));
      return 0;
    }
    case kPACKED: {
      uint32_t bytes = numericPartBytes(kPACKED, list);
      std::memset(part, 0, bytes);
      if (get(list, pk::SIGNED) == 1) {
        uint32_t plus = static_cast<uint32_t>(get(list, pk::SGNPLS));
        // Zero counts as positive. When either sign list is given the plus list decides, otherwise
        // the unsigned list. The nibble written is the second lowest of the list, the same one
        // that preferred picks for the real part.
        uint32_t src = (plus || get(list, pk::SGNMNS)) ? plus : static_cast<uint32_t>(get(list, pk::SGNUNS));
        part[bytes - 1] = static_cast<uint8_t>((part[bytes - 1] & 0xF0) | ((src >> 4) & 15));
      }
      return 0;
    }
    default: {
      int32_t prec = get(list, zn::PRECISION), loc = get(list, zn::SGNLOC);
      uint32_t bytes = numericPartBytes(kZONED, list);
      // Each byte becomes the digit 0 with its zone, including a separate sign byte, which the
      // cases 4 and 3 below then overwrite.
      std::memset(part, (get(list, zn::ZONENC) & 15) << 4, bytes);
      if (get(list, zn::SIGNED) != 1) return 0;
      uint8_t nib = static_cast<uint8_t>((static_cast<uint32_t>(get(list, zn::SGNPLS)) >> 4) & 15);
      uint32_t ccsid = static_cast<uint32_t>(get(list, zn::CCSID));
      switch (loc) {
        // An embedded sign replaces only the zone half of the last or first digit; the digit half
        // stays.
        case 2: part[prec - 1] = static_cast<uint8_t>((part[prec - 1] & 15) | (nib << 4)); return 0;
        case 1: part[0] = static_cast<uint8_t>((part[0] & 15) | (nib << 4)); return 0;
        case 4: return LcfEncodeZNSign(part + bytes - 1, ccsid, 0) ? 20 : 0;
        case 3: return LcfEncodeZNSign(part, ccsid, 0) ? 20 : 0;
        default: return 28;
      }
    }
  }
}

// A private copy of a list (a BINARY list of size 0 gets its derived size in
// the copy only).
struct ListCopy {
  uint8_t b[48];
  // The array must hold the largest list in use, as listSize bytes are copied without a check
  // against its 48.
  ListCopy(const void* list, int32_t type) { std::memcpy(b, list, listSize(type)); }
};

// Converts by way of scale, mag and n, which dec fills and enc uses up. A nonzero code ends the
// work at once, even a mild one such as 3, so the imaginary part is then left unwritten.
void throughNumber(int32_t from, Decoder dec, int32_t to, Encoder enc, const void* inList,
                   const void* source, void* outList, void* target, void* token) {
  traceLists(from, to, inList, outList);
  ListCopy in(inList, from);
  // A size of 0 must still be 0 in the caller's list after the call. The encoder stores the
  // derived size, so it works on the copy in that case, and numericPartBytes below reads the same
  // list.
  bool binaryCopy = to == kBINARY && get(outList, bn::SIZE) == 0;
  ListCopy outCopy(outList, to);
  void* out = binaryCopy ? static_cast<void*>(outCopy.b) : outList;
  bool srcComplex = get(in.b, complexAt(from)) == 1;
  bool tgtComplex = get(out, complexAt(to)) == 1;
  // Decided before decoding, so the target field stays untouched.
  if (srcComplex && !tgtComplex) return tok(token, 7);
  uint32_t mag[LCF_MAX_WORDS];
  uint32_t n = 0;
  int32_t scale[3];
  uint32_t rc = dec(in.b, source, scale, mag, &n);
  if (rc == 0) rc = enc(scale, mag, &n, out, target);
  if (rc) return tok(token, rc);
  if (tgtComplex) {
    uint8_t* imag = static_cast<uint8_t*>(target) + numericPartBytes(to, out);
    if (srcComplex) {
      // The parts are a whole part size apart. For FLOAT form 6 that is 16 bytes, although only 10
      // of them hold data.
      const uint8_t* srcImag = static_cast<const uint8_t*>(source) + numericPartBytes(from, in.b);
      // Encoding has changed the scale and the magnitude, so the second part needs a full decode
      // of its own before it is encoded.
      rc = dec(in.b, srcImag, scale, mag, &n);
      if (rc == 0) rc = enc(scale, mag, &n, out, imag);
    } else {
      rc = zeroPart(to, out, imag);
    }
    if (rc) return tok(token, rc);
  }
  tok(token, 0);
}

// FLOAT to FLOAT carries a source that is not a number or infinite into a
// binary target form.
uint32_t floatSpecial(uint32_t code, const uint8_t* source, const void* inList, void* outList,
                      uint8_t* target) {
  int32_t form = get(outList, fl::FORM);
  // The target form has not been checked yet, since the encoder was never called for this value.
  if (form < 0 || form > 6) return 22;
  // The hexadecimal forms have no pattern for such values, so the decoder's code 5 or 6 is handed
  // on and nothing is written.
  if (form >= 3 && form <= 5) return code;
  int32_t inForm = get(inList, fl::FORM);
  uint32_t inSize = static_cast<uint32_t>(alFLDataSize[inForm]);
  // The sign is the top bit of the most significant byte, which comes last in a reversed field and
  // first otherwise.
  bool negative = (get(inList, fl::BYTRVS) == 1 ? source[inForm == 5 ? 15 : inSize - 1] : source[0]) >> 7;
  uint8_t w[16] = {};
  uint32_t dataSize = static_cast<uint32_t>(alFLDataSize[form]);
  if (form == 0 || form == 1) {
    int fb = alFLFractBits[form];
    // An exponent of all ones with fraction 0 is infinity, with a nonzero fraction it is not a
    // number. For form 0, code 6 gives 0x7F800000 and code 5 gives 0x7FFFFFFF.
    uint64_t bits = (uint64_t{form == 0 ? 255u : 2047u} << fb) |
                    (code == 5 ? (uint64_t{1} << fb) - 1 : 0);
    for (uint32_t i = 0; i < dataSize; ++i) w[i] = static_cast<uint8_t>(bits >> (8 * i));
  } else {
    // This form stores its leading bit, so infinity is that bit alone and not a fraction of 0.
    uint64_t sig = code == 5 ? ~uint64_t{0} : uint64_t{1} << 63;
    for (int i = 0; i < 8; ++i) w[i] = static_cast<uint8_t>(sig >> (8 * i));
    w[8] = 0xFF;
    w[9] = 0x7F;
  }
  // w is built with the least significant byte first, so the sign belongs in the last data byte.
  if (negative) w[dataSize - 1] |= 0x80;
  if (get(outList, fl::BYTRVS) == 1)
    std::memcpy(target, w, dataSize);
  else
    LcfBytrvs(target, w, dataSize);
  return 0;
}

uint32_t floatPart(const void* inList, const uint8_t* source, void* outList, uint8_t* target) {
  uint32_t mag[LCF_MAX_WORDS];
  uint32_t n = 0;
  int32_t scale[3];
  uint32_t rc = LcfFLToV(inList, source, scale, mag, &n);
  // Codes 5 and 6 left no number in mag, so these values must not reach LcfVToFL.
  if (rc == 5 || rc == 6) return floatSpecial(rc, source, inList, outList, target);
  if (rc) return rc;
  return LcfVToFL(scale, mag, &n, outList, target);
}

// ---- Decimal digit converters ----

// Digit positions of a PACKED or ZONED field.
struct Digits {
  int32_t type;
  const void* list;
  uint8_t* base;      // first digit position's byte
  uint32_t count;     // positions (A or B)
  int32_t zone;

  Digits(int32_t t, const void* l, uint8_t* field) : type(t), list(l), base(field), count(0), zone(0) {
    if (type == kPACKED) {
      uint32_t bytes = numericPartBytes(kPACKED, l);
      // Counts each digit nibble, including a pad digit in front: a signed field of precision 4
      // takes 3 bytes and has 5 positions. For a signed field, position count is therefore the
      // sign nibble, which digitsOnce reads and writes with at and set.
      count = 2 * bytes - (get(l, pk::SIGNED) == 1 ? 1 : 0);
    } else {
      count = static_cast<uint32_t>(get(l, zn::PRECISION));
      zone = get(l, zn::ZONENC);
      // A separate leading sign occupies the first byte, so the digits begin one byte later.
      if (get(l, zn::SIGNED) == 1 && get(l, zn::SGNLOC) == 3) base = field + 1;
    }
  }
  uint32_t at(uint32_t i) const {
    if (type == kZONED) return base[i] & 15;
    return i % 2 == 0 ? base[i / 2] >> 4 : base[i / 2] & 15;
  }
  void set(uint32_t i, uint32_t d) {
    // A ZONED byte is written whole, while a PACKED byte keeps its other nibble, so two calls are
    // needed to fill it.
    if (type == kZONED) {
      base[i] = static_cast<uint8_t>((zone << 4) | d);
    } else if (i % 2 == 0) {
      base[i / 2] = static_cast<uint8_t>((base[i / 2] & 0x0F) | (d << 4));
    } else {
      base[i / 2] = static_cast<uint8_t>((base[i / 2] & 0xF0) | d);
    }
  }
};

// Converts one part. The attributes and all source digits are checked before anything is written;
// later errors can leave digits in the target. Source and target faults have separate codes, such
// as 14 and 24 for the precision.
uint32_t digitsOnce(int32_t from, const void* inList, const uint8_t* source, int32_t to,
                    const void* outList, uint8_t* target) {
  bool srcComplex = get(inList, complexAt(from)) == 1, tgtComplex = get(outList, complexAt(to)) == 1;
  if (srcComplex && !tgtComplex) return 7;
  uint32_t precAt = from == kPACKED ? pk::PRECISION : zn::PRECISION;
  uint32_t tPrecAt = to == kPACKED ? pk::PRECISION : zn::PRECISION;
  int32_t sp = get(inList, precAt), tp = get(outList, tPrecAt);
  if (sp < 1 || sp > 31) return 14;
  if (tp < 1 || tp > 31) return 24;
  int32_t S = get(inList, from == kPACKED ? pk::SCALE : zn::SCALE);
  int32_t T = get(outList, to == kPACKED ? pk::SCALE : zn::SCALE);
  if (S < -128 || S > 127) return 16;
  if (T < -128 || T > 127) return 26;
  if (from == kZONED && (get(inList, zn::ZONENC) < 0 || get(inList, zn::ZONENC) > 15)) return 18;
  if (to == kZONED && (get(outList, zn::ZONENC) < 0 || get(outList, zn::ZONENC) > 15)) return 29;
  Digits src(from, inList, const_cast<uint8_t*>(source));
  Digits tgt(to, outList, target);
  bool srcSigned = get(inList, from == kPACKED ? pk::SIGNED : zn::SIGNED) == 1;
  int32_t srcLoc = from == kZONED ? get(inList, zn::SGNLOC) : 0;
  // The digits are moved through two small arrays, so the field layouts are
  // looked at once per field rather than once per digit.
  uint8_t sd[33], td[33];
  for (uint32_t i = 0; i < src.count; ++i) {
    uint32_t d = src.at(i);
    if (d > 9) return from == kPACKED ? 31 : 33;
    if (from == kZONED) {
      // The byte that carries an embedded sign has sign bits in place of the zone, so it is left
      // out of the zone check.
      bool signByte = srcSigned && ((srcLoc == 1 && i == 0) || (srcLoc == 2 && i == src.count - 1));
      if ((src.base[i] >> 4) != static_cast<uint32_t>(src.zone) && !signByte) return 35;
    }
    sd[i] = static_cast<uint8_t>(d);
  }
  const int64_t A = src.count, B = tgt.count;
  // The number of target positions to the left of the first source digit. From precision 5, scale
  // 2 to precision 7, scale 3 it is 2 + 7 - 3 - 5 = 1, so 12345 (123.45) becomes 0123450
  // (123.450).
  const int64_t shift = int64_t{S} + B - T - A;
  int64_t si = 0, ti = 0;
  if (shift > 0)
    for (; ti < (shift < B ? shift : B); ++ti) td[ti] = 0;
  // A negative shift means leading source digits without a place in the target. They may be
  // dropped only if they are 0: 00123 fits precision 3, 01234 gives code 2.
  if (shift < 0) {
    for (; si < (-shift < A ? -shift : A); ++si)
      if (sd[si] != 0) return 2;
  }
  for (; si < A && ti < B; ++si, ++ti) td[ti] = sd[si];
  for (; ti < B; ++ti) td[ti] = 0;
  auto writeDigits = [&]() {
    if (to == kZONED) {
      for (int64_t i = 0; i < B; ++i) tgt.base[i] = static_cast<uint8_t>((tgt.zone << 4) | td[i]);
    } else {
      for (int64_t i = 0; i < B; ++i) tgt.set(static_cast<uint32_t>(i), td[i]);
    }
  };
  // Here si is the first source digit below the last target position, or A when none is left over.
  switch (get(outList, to == kPACKED ? pk::FIT : zn::FIT)) {
    case 2:
      for (int64_t k = si; k < A; ++k)
        if (sd[k] != 0) {
          writeDigits();
          return 10;
        }
      break;
    case 0:
      // With shift equal to B the first source digit lies directly below the last position: 0.7 to
      // one digit of scale 0 gives 1. With a larger shift, as for 0.07, sd[si] is not the rounding
      // digit and must not count.
      if (si < A && shift <= B && sd[si] >= 5) {
        // One unit added to the B target positions; a carry out of the first
        // position leaves them all 0.
        int64_t k = B - 1;
        for (; k >= 0; --k) {
          if (td[k] < 9) {
            ++td[k];
            break;
          }
          td[k] = 0;
        }
        // A carry out of the top, as from 999, leaves zeros that are still written before the
        // overflow is reported.
        if (k < 0) {
          writeDigits();
          return 2;
        }
      }
      break;
    case 1: break;
    default:
      writeDigits();
      return 21;
  }
  writeDigits();
  bool tgtSigned = get(outList, to == kPACKED ? pk::SIGNED : zn::SIGNED) == 1;
  // The pad position exists because nibbles come in pairs and lies outside the stated precision. A
  // digit there is accepted unless CNSTR is 1.
  if (to == kPACKED && get(outList, pk::CNSTR) == 1) {
    int32_t prec = get(outList, pk::PRECISION);
    bool pad = tgtSigned ? prec % 2 == 0 : prec % 2 == 1;
    if (pad && tgt.at(0) != 0) return 9;
  }
  uint32_t negative = 0;
  // The source sign is read only after the target digits are written, so a target that overlaps
  // the source could already have changed it.
  if (srcSigned) {
    if (from == kPACKED) {
      uint32_t nib = src.at(src.count);  // the nibble after the digits
      if (LcfDecodeSignNibble(nib, static_cast<uint32_t>(get(inList, pk::SGNPLS)),
                              static_cast<uint32_t>(get(inList, pk::SGNMNS)),
                              static_cast<uint32_t>(get(inList, pk::SGNUNS)), &negative))
        return 32;
    } else {
      uint32_t plus = static_cast<uint32_t>(get(inList, zn::SGNPLS));
      uint32_t minus = static_cast<uint32_t>(get(inList, zn::SGNMNS));
      uint32_t ccsid = static_cast<uint32_t>(get(inList, zn::CCSID));
      uint32_t rc;
      switch (srcLoc) {
        // Zoned lists have no separate unsigned list, so the plus list is passed a second time and
        // is used when both are 0.
        case 2: rc = LcfDecodeSignNibble(source[sp - 1] >> 4, plus, minus, plus, &negative) ? 34 : 0; break;
        case 1: rc = LcfDecodeSignNibble(source[0] >> 4, plus, minus, plus, &negative) ? 34 : 0; break;
        case 4: case 3: {
          uint32_t r = LcfDecodeZNSign(source[srcLoc == 4 ? sp : 0], ccsid, &negative);
          // Code 11 tells that the encoding scheme is not known, 34 that the character is neither
          // plus nor minus.
          rc = r == 0 ? 0 : r == 2 ? 11 : 34;
          break;
        }
        default: rc = 17;
      }
      if (rc) return rc;
    }
  }
  uint32_t result = 0;
  if (!tgtSigned) {
    // The digits stay in the target as the absolute value, and code 3 tells that the minus sign
    // was lost.
    if (negative) result = 3;
  } else if (to == kPACKED) {
    uint32_t plus = static_cast<uint32_t>(get(outList, pk::SGNPLS));
    uint32_t minus = static_cast<uint32_t>(get(outList, pk::SGNMNS));
    uint32_t nib;
    if (plus || minus) {
      nib = ((negative ? minus : plus) >> 4) & 15;
    } else {
      nib = (static_cast<uint32_t>(get(outList, pk::SGNUNS)) >> 4) & 15;
      if (negative) result = 3;
    }
    tgt.set(tgt.count, nib);
  } else {
    int32_t loc = get(outList, zn::SGNLOC);
    // Used for an embedded sign only; for a separate one LcfEncodeZNSign chooses the character
    // from the CCSID.
    uint32_t nib = (static_cast<uint32_t>(get(outList, negative ? zn::SGNMNS : zn::SGNPLS)) >> 4) & 15;
    uint32_t ccsid = static_cast<uint32_t>(get(outList, zn::CCSID));
    switch (loc) {
      case 2: target[tp - 1] = static_cast<uint8_t>((target[tp - 1] & 15) | (nib << 4)); break;
      case 1: target[0] = static_cast<uint8_t>((target[0] & 15) | (nib << 4)); break;
      case 4: case 3:
        if (LcfEncodeZNSign(loc == 4 ? target + tp : target, ccsid, negative)) return 20;
        break;
      default: return 28;
    }
  }
  if (tgtComplex) {
    uint8_t* imag = target + numericPartBytes(to, outList);
    if (srcComplex) {
      ListCopy in(inList, from), out(outList, to);
      // With COMPLEX cleared in the copies the nested call handles a single part and cannot
      // recurse again. The offsets still come from the caller's lists.
      put(in.b, complexAt(from), 0);
      put(out.b, complexAt(to), 0);
      return digitsOnce(from, in.b, source + numericPartBytes(from, inList), to, out.b, imag);
    }
    uint32_t rc = zeroPart(to, const_cast<void*>(outList), imag);
    if (rc == 20 && from == kZONED && to == kZONED) rc = 11;
    return rc;
  }
  return result;
}

void digits(int32_t from, int32_t to, const void* inList, const void* source, void* outList,
            void* target, void* token) {
  traceLists(from, to, inList, outList);
  // Gives probe 9 for PACKED and 11 for ZONED, clear of the 5 to 8 that traceLists uses for these
  // sources.
  uint32_t probe = 2 * sourceIndex(from) + 5;
  FMTDebugTrace(moduleOf(to), probe, 2, from == kPACKED ? "PACKED input field" : "ZONED input field",
                source, numericPartBytes(from, inList));
  tok(token, digitsOnce(from, inList, static_cast<const uint8_t*>(source), to, outList,
                        static_cast<uint8_t*>(target)));
}

}  // namespace

extern "C" {

#define LCF_THROUGH(NAME, FROM, DEC, TO, ENC)                                                   \
  void NAME(const void* inList, const void* source, void* outList, void* target, void* token, \
            void*) {                                                                          \
    throughNumber(FROM, DEC, TO, ENC, inList, source, outList, target, token);                \
  }
// The last parameter of each converter is accepted but not used. FLOAT to FLOAT is not in this
// list because throughNumber would stop at infinity or a value that is not a number.
LCF_THROUGH(FMTBNBN, kBINARY, decBN, kBINARY, encBN)
LCF_THROUGH(FMTBNFL, kBINARY, decBN, kFLOAT, encFL)
LCF_THROUGH(FMTBNPK, kBINARY, decBN, kPACKED, encPK)
LCF_THROUGH(FMTBNZN, kBINARY, decBN, kZONED, encZN)
LCF_THROUGH(FMTFLBN, kFLOAT, decFL, kBINARY, encBN)
LCF_THROUGH(FMTFLPK, kFLOAT, decFL, kPACKED, encPK)
LCF_THROUGH(FMTFLZN, kFLOAT, decFL, kZONED, encZN)
LCF_THROUGH(FMTPKBN, kPACKED, decPK, kBINARY, encBN)
LCF_THROUGH(FMTPKFL, kPACKED, decPK, kFLOAT, encFL)
LCF_THROUGH(FMTZNBN, kZONED, decZN, kBINARY, encBN)
LCF_THROUGH(FMTZNFL, kZONED, decZN, kFLOAT, encFL)
#undef LCF_THROUGH

void FMTFLFL(const void* inList, const void* source, void* outList, void* target, void* token, void*) {
  // No list copies are needed here, because the FLOAT decoder and encoder take their lists as
  // const.
  traceLists(kFLOAT, kFLOAT, inList, outList);
  bool srcComplex = get(inList, fl::COMPLEX) == 1, tgtComplex = get(outList, fl::COMPLEX) == 1;
  if (srcComplex && !tgtComplex) return tok(token, 7);
  const auto* src = static_cast<const uint8_t*>(source);
  auto* tgt = static_cast<uint8_t*>(target);
  uint32_t rc = floatPart(inList, src, outList, tgt);
  if (rc == 0 && tgtComplex) {
    uint8_t* imag = tgt + numericPartBytes(kFLOAT, outList);
    if (srcComplex)
      rc = floatPart(inList, src + numericPartBytes(kFLOAT, inList), outList, imag);
    else
      rc = zeroPart(kFLOAT, outList, imag);
  }
  tok(token, rc);
}

#define LCF_DIGITS(NAME, FROM, TO)                                                            \
  void NAME(const void* inList, const void* source, void* outList, void* target, void* token, \
            void*) {                                                                          \
    digits(FROM, TO, inList, source, outList, target, token);                                 \
  }
LCF_DIGITS(FMTPKPK, kPACKED, kPACKED)
LCF_DIGITS(FMTPKZN, kPACKED, kZONED)
LCF_DIGITS(FMTZNPK, kZONED, kPACKED)
LCF_DIGITS(FMTZNZN, kZONED, kZONED)
#undef LCF_DIGITS

}  // extern "C"
