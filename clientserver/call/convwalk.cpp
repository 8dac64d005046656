// The walk of a parameter description over one buffer, and the conversion of
// each described field in place.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bytes.h"
#include "conv.h"
#include "runtime.h"

namespace wnq {

namespace {

constexpr uint32_t kInitialEnd = 32767;
constexpr uint32_t kUnbounded = 0xFFFFFFFFu;
// Descriptions end at 255; a walk that reads further than a description can
// be long has lost its way.
constexpr size_t kMaxDescription = 65535;

bool isAscii(char kind) { return kind == '1' || kind == '2'; }

// Packed decimal to integer: two digits a byte, the last byte one digit and the
// sign. Only the last 18 digits count; keeping the value below 10^18 after every
// digit keeps the next step inside 64 bits, however long the field.
long long packedToInt(const unsigned char* p, uint32_t n) {
  if (n == 0) return 0;
  constexpr uint64_t kKept = 1000000000000000000ULL;
  uint64_t v = 0;
  for (uint32_t i = 0; i < n; ++i) {
    v = (v * 10 + (p[i] >> 4)) % kKept;
    if (i + 1 < n) v = (v * 10 + (p[i] & 0xF)) % kKept;
  }
  long long signedValue = static_cast<long long>(v);
  return (p[n - 1] & 0xF) == 0xD ? -signedValue : signedValue;
}

void intToPacked(long long value, unsigned char* p, uint32_t n) {
  std::memset(p, 0, n);
  if (n == 0) return;
  unsigned char sign = 0xC;
  unsigned long long v;
  if (value < 0) {
    sign = 0xD;
    v = static_cast<unsigned long long>(-(value + 1)) + 1;
  } else {
    v = static_cast<unsigned long long>(value);
  }
  p[n - 1] = static_cast<unsigned char>((v % 10) << 4 | sign);
  v /= 10;
  for (int i = static_cast<int>(n) - 2; i >= 0 && v != 0; --i) {
    p[i] = static_cast<unsigned char>(v % 10);
    v /= 10;
    p[i] |= static_cast<unsigned char>((v % 10) << 4);
    v /= 10;
  }
}

// ASCII zoned to packed into n bytes.
void zonedToPacked(const unsigned char* z, uint32_t zn, unsigned char* p, uint32_t n) {
  std::memset(p, 0, n);
  if (zn == 0 || n == 0) return;
  unsigned char last = z[zn - 1];
  unsigned char zone = last >> 4;
  unsigned char sign = zone == 0x7 ? 0xD : zone == 0xF ? 0xF : 0xC;
  p[n - 1] = static_cast<unsigned char>((last & 0xF) << 4 | sign);
  int pos = static_cast<int>(n) - 2;
  bool low = true;
  for (int i = static_cast<int>(zn) - 2; i >= 0 && pos >= 0; --i) {
    unsigned char d = z[i] & 0xF;
    if (low) {
      p[pos] = d;
      low = false;
    } else {
      p[pos] |= static_cast<unsigned char>(d << 4);
      low = true;
      --pos;
    }
  }
}

// Packed to ASCII zoned into n bytes.
void packedToZoned(const unsigned char* p, uint32_t pn, unsigned char* z, uint32_t n) {
  if (n == 0) return;
  std::memset(z, '0', n);
  if (pn == 0) return;
  unsigned char last = p[pn - 1];
  z[n - 1] = static_cast<unsigned char>(((last & 0xF) == 0xD ? 0x70 : 0x30) | (last >> 4));
  int pos = static_cast<int>(n) - 2;
  for (int i = static_cast<int>(pn) - 2; i >= 0 && pos >= 0; --i) {
    z[pos--] = static_cast<unsigned char>(0x30 | (p[i] & 0xF));
    if (pos >= 0) z[pos--] = static_cast<unsigned char>(0x30 | (p[i] >> 4));
  }
}

uint32_t transformBidi(ConvSideState& s, unsigned char* field, uint32_t length) {
  if (length == 0 || s.transform == nullptr) return 0;
  unsigned char stackBuffer[256];
  std::unique_ptr<unsigned char[]> heap;
  unsigned char* buffer = stackBuffer;
  if (length > sizeof stackBuffer) {
    heap.reset(new (std::nothrow) unsigned char[length + 1]);
    if (!heap) {
      std::snprintf(s.error->function, sizeof s.error->function, "%s", "malloc");
      s.error->result = 0;
      return kLayoutFailed;
    }
    buffer = heap.get();
  }
  size_t outSize = length;
  int rc = s.transform(s.layout, reinterpret_cast<const char*>(field), length, buffer, &outSize,
                       nullptr, nullptr, nullptr, nullptr);
  if (rc == 100) rc = 0;
  if (rc == 0 && s.bidiKind == 2) {
    unsigned char scratch[2];
    size_t two = 2;
    rc = s.transform(s.layout, nullptr, 2, scratch, &two, nullptr, nullptr, nullptr, nullptr);
    if (rc == 100) rc = 0;
  }
  if (rc != 0) {
    std::snprintf(s.error->function, sizeof s.error->function, "%s", "m_transform_layout");
    s.error->result = rc;
    return kLayoutFailed;
  }
  std::memcpy(field, buffer, length);
  return 0;
}

const uint16_t* rowOf(const ConvSideState& s, unsigned char lead) {
  return s.doubleTable != nullptr ? s.doubleTable[lead] : nullptr;
}

uint16_t translateDouble(const ConvSideState& s, unsigned char a, unsigned char b) {
  const uint16_t* row = rowOf(s, a);
  return row != nullptr ? row[b] : s.substitute;
}

unsigned char translateSingle(const ConvSideState& s, unsigned char c) {
  return s.singleTable != nullptr ? s.singleTable[c] : c;
}

// Mixed text from an ASCII side to the EBCDIC side: shift-out and shift-in are
// added around double-byte runs, within the room of the field.
uint32_t mixedAddShifts(ConvSideState& s, unsigned char* field, uint32_t n, uint32_t room,
                        uint32_t* newLength) {
  unsigned char stackBuffer[256];
  std::unique_ptr<unsigned char[]> heap;
  unsigned char* out = stackBuffer;
  if (room + 1 > sizeof stackBuffer) {
    heap.reset(new (std::nothrow) unsigned char[room + 1]);
    if (!heap) {
      std::snprintf(s.error->function, sizeof s.error->function, "%s", "malloc");
      s.error->result = 0;
      return kLayoutFailed;
    }
    out = heap.get();
  }
  auto startsDouble = [&](uint32_t i) { return n - i >= 2 && rowOf(s, field[i]) != nullptr; };
  uint32_t i = 0, o = 0;
  while (i < n) {
    if (startsDouble(i)) {
      uint32_t j = i, chars = 0;
      while (j < n && startsDouble(j)) {
        j += 2;
        ++chars;
      }
      uint32_t left = room - o;
      if (left < 4) break;
      uint32_t fit = std::min(chars, (left - 2) / 2);
      out[o++] = 0x0E;
      for (uint32_t c = 0; c < fit; ++c, o += 2)
        bytes::wr16be(out + o, translateDouble(s, field[i + 2 * c], field[i + 2 * c + 1]));
      out[o++] = 0x0F;
      if (fit < chars) break;
      i = j;
    } else {
      uint32_t j = i;
      while (j < n && !startsDouble(j)) ++j;
      uint32_t fit = std::min(j - i, room - o);
      for (uint32_t c = 0; c < fit; ++c) out[o++] = translateSingle(s, field[i + c]);
      if (fit < j - i) break;
      i = j;
    }
  }
  std::memcpy(field, out, o);
  std::memset(field + o, s.blank, room - o);
  *newLength = o;
  return 0;
}

// Mixed text from the EBCDIC side to an ASCII side: the shifts are dropped, in place.
uint32_t mixedRemoveShifts(ConvSideState& s, unsigned char* field, uint32_t n, uint32_t room,
                           uint32_t* newLength) {
  uint32_t i = 0, o = 0;
  while (i < n) {
    if (field[i] == 0x0E) {
      ++i;
      while (i < n && field[i] != 0x0F && n - i >= 2) {
        uint16_t v = translateDouble(s, field[i], field[i + 1]);
        bytes::wr16be(field + o, v);
        o += 2;
        i += 2;
      }
      if (i < n && field[i] == 0x0F) ++i;
    } else {
      while (i < n && field[i] != 0x0E) field[o++] = translateSingle(s, field[i++]);
    }
  }
  if (room > o) std::memset(field + o, s.blank, room - o);
  *newLength = o;
  return 0;
}

}  // namespace

uint32_t convertField(ConvSideState& s, int type, unsigned char* field, uint32_t length,
                      uint32_t room, uint32_t* newLength) {
  *newLength = length;
  switch (type) {
    case kItemBin:
      if (s.swapBytes && length >= 2) std::reverse(field, field + length);
      if (length == 8 && s.swapHalves) {
        unsigned char t[4];
        std::memcpy(t, field, 4);
        std::memmove(field, field + 4, 4);
        std::memcpy(field + 4, t, 4);
      }
      return 0;
    case kItemCha: {
      bool bidi = s.bidiKind != 0 && !s.noBidi;
      if (bidi && s.transformBefore) {
        if (uint32_t rc = transformBidi(s, field, length)) return rc;
      }
      if (s.translateSingle && s.singleTable != nullptr)
        for (uint32_t i = 0; i < length; ++i) field[i] = s.singleTable[field[i]];
      if (bidi && s.transformAfter) return transformBidi(s, field, length);
      return 0;
    }
    case kItemDbcs:
      if (s.doubleTable != nullptr)
        for (uint32_t i = 0; i + 1 < length; i += 2)
          bytes::wr16be(field + i, translateDouble(s, field[i], field[i + 1]));
      return 0;
    case kItemMix:
      if (s.doubleTable == nullptr) return 0;
      if (isAscii(s.sourceKind) && s.targetKind == '0')
        return mixedAddShifts(s, field, length, std::max(room, length), newLength);
      if (s.sourceKind == '0' && isAscii(s.targetKind))
        return mixedRemoveShifts(s, field, length, std::max(room, length), newLength);
      return 0;
    case kItemNum:
    case kItemNumc:
      if (length == 0) return 0;
      if (s.sourceKind == '0' && isAscii(s.targetKind)) {
        for (uint32_t i = 0; i + 1 < length; ++i)
          field[i] = static_cast<unsigned char>(0x30 + (field[i] & 0xF));
        unsigned char& last = field[length - 1];
        unsigned char zone = last >> 4, digit = last & 0xF;
        last = static_cast<unsigned char>((zone == 0xF || zone == 0xC ? 0x30 : 0x70) + digit);
      } else if (isAscii(s.sourceKind) && s.targetKind == '0') {
        for (uint32_t i = 0; i + 1 < length; ++i)
          field[i] = static_cast<unsigned char>(0xF0 | (field[i] & 0xF));
        unsigned char& last = field[length - 1];
        unsigned char zone = last >> 4, digit = last & 0xF;
        if (zone == 0x3)
          last = static_cast<unsigned char>((type == kItemNum ? 0xF0 : 0xC0) + digit);
        else
          last = static_cast<unsigned char>(0xD0 + digit);
      }
      return 0;
    default:
      return 0;
  }
}

namespace {

struct FieldRef {
  uint16_t offset = 0;
  unsigned char type = 0;
  uint16_t length = 0;
  bool set = false;
};

FieldRef readRef(const unsigned char* p) {
  FieldRef r;
  r.offset = bytes::rd16(p);
  r.type = p[2];
  r.length = bytes::rd16(p + 3);
  r.set = true;
  return r;
}

class Walker {
 public:
  Walker(ConvSideState& s, unsigned char* data, unsigned char* desc)
      : s_(s), data_(data), desc_(desc) {}

  uint32_t run();

 private:
  uint32_t past(uint32_t at) {
    s_.error->offset = static_cast<int32_t>(at);
    s_.error->result = static_cast<int32_t>(physical_ == kUnbounded ? 0 : physical_);
    return kParmPastLength;
  }
  bool fits(uint32_t at, uint32_t length) const {
    return physical_ == kUnbounded || bytes::fits(at, length, physical_);
  }
  uint32_t readValue(const FieldRef& r, uint32_t* value);
  uint32_t writeValue(const FieldRef& r, uint32_t value);
  uint32_t convertItem(int type, uint32_t declared);
  uint32_t prefixInteger();
  bool need(size_t bytes) const { return pos_ + bytes <= kMaxDescription; }

  ConvSideState& s_;
  unsigned char* data_;
  unsigned char* desc_;
  size_t pos_ = 0;
  uint32_t offset_ = 0, end_ = kInitialEnd, total_ = 0;
  uint32_t physical_ = kUnbounded;
  int prefix_ = 0;
  const unsigned char* name_ = nullptr;
  uint32_t bound_ = kInitialEnd;
  unsigned char* totalWord_ = nullptr;
  unsigned char* endWord_ = nullptr;
  FieldRef varRecord_, endField_;
};

uint32_t Walker::readValue(const FieldRef& r, uint32_t* value) {
  if (!fits(r.offset, r.length)) return past(r.offset);
  std::unique_ptr<unsigned char[]> copy(new unsigned char[r.length + 1u]);
  std::memcpy(copy.get(), data_ + r.offset, r.length);
  if (s_.sourceKind != '1') {
    uint32_t ignored;
    if (r.type == kItemBin || r.type == kItemNum || r.type == kItemNumc)
      convertField(s_, r.type, copy.get(), r.length, r.length, &ignored);
  }
  long long v = 0;
  const unsigned char* p = copy.get();
  switch (r.type) {
    case kItemBin:
      if (r.length == 2) v = bytes::rd16(p);
      else if (r.length == 4) v = bytes::rd32(p);
      break;
    case kItemPack:
    case kItemPacf: v = packedToInt(p, r.length); break;
    case kItemNum:
    case kItemNumc: {
      unsigned char packed[8];
      zonedToPacked(p, r.length, packed, 8);
      v = packedToInt(packed, 8);
      break;
    }
    default: break;
  }
  *value = static_cast<uint32_t>(v) & 0xFFFF;
  return 0;
}

uint32_t Walker::writeValue(const FieldRef& r, uint32_t value) {
  if (!fits(r.offset, r.length)) return past(r.offset);
  unsigned char* p = data_ + r.offset;
  switch (r.type) {
    case kItemBin:
      if (r.length == 2) bytes::wr16(p, value);
      else if (r.length == 4) bytes::wr32(p, value);
      break;
    case kItemPack:
    case kItemPacf: intToPacked(value, p, r.length); break;
    case kItemNum:
    case kItemNumc: {
      unsigned char packed[8];
      intToPacked(value, packed, 8);
      packedToZoned(packed, 8, p, r.length);
      break;
    }
    default: break;
  }
  if (s_.targetKind != '1') {
    uint32_t ignored;
    return convertField(s_, r.type, p, r.length, r.length, &ignored);
  }
  return 0;
}

uint32_t Walker::prefixInteger() {
  if (!fits(offset_, 2)) return past(offset_);
  uint32_t ignored;
  convertField(s_, kItemBin, data_ + offset_, 2, 2, &ignored);
  offset_ += 2;
  total_ += 2;
  return 0;
}

uint32_t Walker::convertItem(int type, uint32_t declared) {
  if (prefix_ == kOpPrefix6) {
    offset_ += 6;
    if (uint32_t rc = prefixInteger()) return rc;
  } else if (prefix_ == kOpPrefix22) {
    if (uint32_t rc = prefixInteger()) return rc;
    if (uint32_t rc = prefixInteger()) return rc;
  }
  if (type > 9) {
    s_.error->result = type;
    return kBadItem;
  }
  uint32_t left = offset_ < end_ ? end_ - offset_ : 0;
  uint32_t length = std::min(declared, left);
  if (left < declared &&
      (type == kItemBin || type == kItemNum || type == kItemNumc || type == kItemPack ||
       type == kItemPacf)) {
    std::memset(s_.error->itemName, 0, sizeof s_.error->itemName);
    if (name_ != nullptr) std::memcpy(s_.error->itemName, name_, 18);
    s_.error->offset = static_cast<int32_t>(total_ + left);
    return kDataEndsInNumber;
  }
  if (!fits(offset_, length)) return past(offset_);
  // Mixed text is re-laid within its declared length, never past the buffer.
  uint32_t room = declared;
  if (physical_ != kUnbounded) room = std::min(room, physical_ - offset_);
  unsigned char* field = data_ + offset_;
  offset_ += length;
  uint32_t newLength = length;
  if (uint32_t rc = convertField(s_, type, field, length, room, &newLength)) return rc;
  total_ += newLength;
  return 0;
}

uint32_t Walker::run() {
  s_.noBidi = false;
  auto op = [&]() -> int {
    if (!need(1)) return -1;
    return desc_[pos_++];
  };
  auto operand16 = [&](uint16_t* v) {
    if (!need(2)) return false;
    *v = bytes::rd16(desc_ + pos_);
    pos_ += 2;
    return true;
  };
  // A description that runs on without an end for longer than any description.
  auto lost = [&]() { return past(offset_); };

  while (offset_ < end_) {
    int code = op();
    if (code < 0) return lost();
    uint16_t a = 0, b = 0;
    if (code <= 9 || (code >= 11 && code <= 241)) {
      if (!operand16(&a)) return lost();
      if (uint32_t rc = convertItem(code, a)) return rc;
      continue;
    }
    switch (code) {
      case kItemTextBinPair: {
        if (!operand16(&a)) return lost();
        if (!fits(offset_, 12)) return past(offset_);
        uint32_t ignored;
        if (uint32_t rc = convertField(s_, kItemCha, data_ + offset_, 8, 8, &ignored)) return rc;
        offset_ += 8;
        convertField(s_, kItemBin, data_ + offset_, 4, 4, &ignored);
        offset_ += 4;
        break;
      }
      case kOpNoBidi: s_.noBidi = true; break;
      case kOpHeader:
        if (!need(4)) return lost();
        // The stated length bounds every field the walk may touch.
        if (physical_ == kUnbounded) physical_ = bytes::rd32(desc_ + pos_);
        pos_ += 4;
        break;
      case kOpSkip2:
        if (!operand16(&a)) return lost();
        break;
      case kOpPrefix6:
      case kOpPrefix22: prefix_ = code; break;
      case kOpItemName:
        if (!need(18)) return lost();
        name_ = desc_ + pos_;
        pos_ += 18;
        break;
      case kOpTotalWord:
        if (!need(2)) return lost();
        totalWord_ = desc_ + pos_;
        pos_ += 2;
        break;
      case kOpVarRecord:
      case kOpEndField:
      case kOpBound: {
        if (!need(5)) return lost();
        FieldRef r = readRef(desc_ + pos_);
        pos_ += 5;
        uint32_t value = 0;
        if (uint32_t rc = readValue(r, &value)) return rc;
        if (code == kOpVarRecord) {
          varRecord_ = r;
          end_ = r.offset + value;
        } else if (code == kOpEndField) {
          endField_ = r;
          end_ = value;
        } else {
          bound_ = value;
        }
        break;
      }
      case kOpEndValue:
        if (!need(2)) return lost();
        endWord_ = desc_ + pos_;
        end_ = bytes::rd16(endWord_);
        pos_ += 2;
        break;
      case kOpVarGroup:
      case kOpFixedGroup: {
        if (!operand16(&a) || !operand16(&b)) return lost();
        uint32_t n = code == kOpVarGroup ? std::min<uint32_t>(b, bound_) : b;
        if (code == kOpVarGroup && n == 0) goto finished;
        if (n >= 2) {
          size_t first = pos_;
          if (!need(size_t{3} * a)) return lost();
          for (uint32_t rep = 0; rep < n && offset_ < end_; ++rep) {
            for (uint32_t item = 0; item < a; ++item) {
              const unsigned char* p = desc_ + first + 3 * item;
              if (uint32_t rc = convertItem(p[0], bytes::rd16(p + 1))) return rc;
            }
          }
          pos_ = first + size_t{3} * a;
        }
        break;
      }
      case kOpEnd: goto finished;
      default: return lost();
    }
  }
finished:
  if (totalWord_ != nullptr) bytes::wr16(totalWord_, total_);
  if (endWord_ != nullptr) bytes::wr16(endWord_, total_);
  if (endField_.set)
    if (uint32_t rc = writeValue(endField_, total_)) return rc;
  if (varRecord_.set)
    if (uint32_t rc = writeValue(varRecord_, total_ - varRecord_.offset)) return rc;
  return 0;
}

}  // namespace

uint32_t walkParmDesc(ConvSideState& state, unsigned char* data, unsigned char* description) {
  Walker walker(state, data, description);
  return walker.run();
}

}  // namespace wnq
