// The internal number of the numeric converters: an unsigned magnitude of up
// to 17 little-endian 32-bit words with a binary scale, a decimal scale and a
// sign kept beside it. Everything here works in place on the caller's fixed
// array, never allocates, and reports what a right shift or a division dropped
// as a rounding status (0 exact, 2 below half, 3 half or more).
#include <cstdint>

#include "qhvddc.h"

namespace {
constexpr uint32_t kMaxWords = LCF_MAX_WORDS;
}

extern "C" {

const uint32_t aulPowerOf10[10] = {1,      10,      100,      1000,      10000,
                                   100000, 1000000, 10000000, 100000000, 1000000000};

uint32_t Lcfvgetdim(const uint32_t* words, uint32_t n) {
  while (n > 0 && words[n - 1] == 0) --n;
  return n;
}

uint32_t Lcfvhighbit(const uint32_t* words, uint32_t n) {
  uint32_t dim = Lcfvgetdim(words, n);
  if (dim == 0) return 0;
  return 32 * (dim - 1) + (32 - static_cast<uint32_t>(__builtin_clz(words[dim - 1])));
}

uint32_t Lcfvlowbit(const uint32_t* words, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if (words[i]) return 32 * i + 1 + static_cast<uint32_t>(__builtin_ctz(words[i]));
  return 32 * n + 1;
}

uint32_t Lcfvmul(const uint32_t* source, uint32_t factor, uint32_t* destination, uint32_t n) {
  uint64_t carry = 0;
  for (uint32_t i = 0; i < n; ++i) {
    uint64_t p = uint64_t{source[i]} * factor + carry;
    destination[i] = static_cast<uint32_t>(p);
    carry = p >> 32;
  }
  return static_cast<uint32_t>(carry);
}

uint32_t Lcfvdiv(const uint32_t* source, uint32_t divisor, uint32_t* destination, uint32_t n) {
  if (divisor == 0) return 0;
  uint64_t rest = 0;
  for (uint32_t i = n; i-- > 0;) {
    uint64_t cur = (rest << 32) | source[i];
    destination[i] = static_cast<uint32_t>(cur / divisor);
    rest = cur % divisor;
  }
  return static_cast<uint32_t>(rest);
}

uint32_t Lcfvinc(uint32_t* words, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if (++words[i] != 0) return 0;
  return 1;
}

uint32_t Lcfvadd(uint32_t* words, uint32_t value, uint32_t n) {
  uint64_t carry = value;
  for (uint32_t i = 0; i < n && carry; ++i) {
    uint64_t s = uint64_t{words[i]} + carry;
    words[i] = static_cast<uint32_t>(s);
    carry = s >> 32;
  }
  return carry ? 1 : 0;
}

namespace {
// Multiplies by a factor below 65536, growing the word count by the carry.
bool mulGrow(uint32_t* words, uint32_t factor, uint32_t* n) {
  uint32_t carry = Lcfvmul(words, factor, words, *n);
  if (carry == 0) return false;
  if (*n < kMaxWords) {
    words[(*n)++] = carry;
    return false;
  }
  return true;
}
}  // namespace

uint32_t Lcfvmul10(uint32_t* words, uint32_t k, uint32_t* n) {
  bool overflow = false;
  while (k > 4) {
    overflow |= mulGrow(words, 10000, n);
    k -= 4;
  }
  if (k > 0) overflow |= mulGrow(words, aulPowerOf10[k], n);
  return overflow ? 1 : 0;
}

uint32_t Lcfvdiv10(uint32_t* words, uint32_t k, uint32_t n) {
  uint32_t status = 0;
  while (k > 4) {
    if (Lcfvdiv(words, 10000, words, n)) status = 2;
    k -= 4;
  }
  if (k == 0) return status;
  uint32_t r = Lcfvdiv(words, aulPowerOf10[k], words, n);
  if (r == 0) return status;
  return r / aulPowerOf10[k - 1] >= 5 ? 3 : 2;
}

uint32_t Lcfvshleft(uint32_t* words, uint32_t k, uint32_t* n) {
  uint32_t dim = Lcfvgetdim(words, *n);
  if (dim == 0) return 0;
  uint32_t w = k / 32, s = k % 32;
  if (w >= kMaxWords) {
    for (uint32_t i = 0; i < kMaxWords; ++i) words[i] = 0;
    return 1;
  }
  bool overflow = false;
  uint32_t count = *n;
  if (count < dim + w) {
    count = dim + w;
    if (count > kMaxWords) {
      count = kMaxWords;
      overflow = true;
    }
  }
  // The shifted value, one word more than the window for the bits leaving its
  // top. That extra word takes only those bits: the word it would otherwise
  // read lies above the value and may be left over from earlier work.
  uint32_t res[kMaxWords + 1];
  for (uint32_t i = 0; i <= count; ++i) {
    uint32_t v = 0;
    if (i >= w && i < count) v = words[i - w] << s;
    if (s && i >= w + 1 && i - w - 1 < count) v |= words[i - w - 1] >> (32 - s);
    res[i] = v;
  }
  if (res[count] != 0) {
    if (count < kMaxWords)
      ++count;
    else
      overflow = true;
  }
  for (uint32_t i = 0; i < count; ++i) words[i] = res[i];
  *n = count;
  return overflow ? 1 : 0;
}

uint32_t Lcfvshright(uint32_t* words, uint32_t k, uint32_t n) {
  uint32_t w = k / 32, s = k % 32;
  uint32_t status = 0;
  for (uint32_t i = 0; i < w && i < n; ++i)
    if (words[i]) status = 2;
  uint32_t guard = 0;
  if (w < n && s > 0)
    guard = words[w] << (32 - s);
  else if (s == 0 && w > 0 && w <= n)
    guard = words[w - 1];
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t v = 0;
    if (uint64_t{i} + w < n) v = words[i + w] >> s;
    if (s && uint64_t{i} + w + 1 < n) v |= words[i + w + 1] << (32 - s);
    words[i] = v;
  }
  if (guard & 0x80000000u) return 3;
  if (guard) return 2;
  return status;
}

uint32_t LcfBytrvs(void* destination, const void* source, uint32_t length) {
  auto* d = static_cast<uint8_t*>(destination);
  const auto* s = static_cast<const uint8_t*>(source);
  for (uint32_t i = 0; i < length; ++i) d[i] = s[length - 1 - i];
  return length;
}

uint32_t LcfIncPK(void* digits, uint32_t count) {
  auto* b = static_cast<uint8_t*>(digits);
  for (uint32_t i = count; i-- > 0;) {
    uint8_t& byte = b[i / 2];
    bool high = (i % 2) == 0;
    uint8_t d = high ? byte >> 4 : byte & 15;
    d = d >= 9 ? 0 : d + 1;
    byte = high ? static_cast<uint8_t>((byte & 0x0F) | (d << 4))
                : static_cast<uint8_t>((byte & 0xF0) | d);
    if (d != 0) return 0;
  }
  return 1;
}

uint32_t LcfIncZN(void* digits, uint32_t count) {
  auto* b = static_cast<uint8_t*>(digits);
  for (uint32_t i = count; i-- > 0;) {
    uint8_t d = b[i] & 15;
    d = d >= 9 ? 0 : d + 1;
    b[i] = static_cast<uint8_t>((b[i] & 0xF0) | d);
    if (d != 0) return 0;
  }
  return 1;
}

}  // extern "C"
