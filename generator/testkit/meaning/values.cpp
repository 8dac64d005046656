/*
 * Does decimal arithmetic on whole units with a scale, and turns numbers and characters into the
 * bytes an item holds and back. A Decimal of units 1250 and scale 2 is 12.50; sums and comparisons
 * first bring both sides to the larger scale. Storing goes through truncateTo, which drops surplus
 * decimals and high-order digits, and numberImage then lays the digits out by item type. numberOf
 * reads such bytes back and gives none when they are no number of that type.
 */
#include "values.h"

#include <cctype>

namespace testkit::meaning {

namespace {

// Ten to the n by repeated multiplication; an n of zero or less gives 1. The result must stay
// below the 128-bit limit, about 1.7 times 10 to the 38th.
__int128 power10(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

__int128 magnitude(__int128 v) { return v < 0 ? -v : v; }

// Both operands at the larger scale.
void align(Decimal& a, Decimal& b) {
  // At most one of the two tests changes anything, because the first leaves the scales equal when
  // it fires.
  if (a.scale < b.scale) a = rescale(a, b.scale);
  if (b.scale < a.scale) b = rescale(b, a.scale);
}

// At most kMaxScale decimals, truncated.
Decimal bounded(Decimal v) { return v.scale > kMaxScale ? rescale(v, kMaxScale) : v; }

}  // namespace

bool isNumeric(Type t) {
  return t == Type::Num || t == Type::Numc || t == Type::Bin || t == Type::Pack || t == Type::Pacf;
}

int digitsOf(const Item& item) {
  switch (item.type) {
    // Two digits a byte and one more for each four bytes: 2 bytes hold 4 digits, 4 bytes 9, 8
    // bytes 18.
    case Type::Bin: return 2 * item.bytes + item.bytes / 4;
    case Type::Pack:
    // One half byte holds the sign, so 3 bytes keep 5 digits; from 10 bytes on the cap of 18
    // applies.
    case Type::Pacf: return std::min(2 * item.bytes - 1, 18);
    default: return item.bytes;
  }
}

int integerDigitsOf(const Item& item) { return digitsOf(item) - item.decimals; }

Decimal rescale(Decimal v, int scale, bool round) {
  if (scale >= v.scale) {
    v.units *= power10(scale - v.scale);
    v.scale = scale;
    return v;
  }
  const __int128 p = power10(v.scale - scale);
  __int128 q = v.units / p;  // toward zero
  // With -2.45 to one decimal the units are -245 and p is 10: q is -24 and the rest 5, twice which
  // reaches p, so q goes to -25. The sign comes from the original units because q may already be
  // zero.
  if (round && magnitude(v.units % p) * 2 >= p) q += v.units < 0 ? -1 : 1;
  return Decimal{q, scale};
}

Decimal add(Decimal a, Decimal b) {
  align(a, b);
  return Decimal{a.units + b.units, a.scale};
}

Decimal subtract(Decimal a, Decimal b) { return add(a, negate(b)); }

// Multiplying units adds the scales: -2.5 by 0.4 is -25 by 4 at scale 2, which is -1.00.
Decimal multiply(Decimal a, Decimal b) { return bounded(Decimal{a.units * b.units, a.scale + b.scale}); }

std::optional<Decimal> divide(Decimal a, Decimal b) {
  if (b.units == 0) return std::nullopt;
  // The quotient to kMaxScale decimals: a * 10^(kMaxScale + b.scale - a.scale) / b.
  const int shift = kMaxScale + b.scale - a.scale;
  __int128 n = a.units;
  __int128 d = b.units;
  // A negative shift scales the divisor up instead, so that no digits of the dividend are cut
  // before the division.
  if (shift >= 0) n *= power10(shift);
  else d *= power10(-shift);
  return Decimal{n / d, kMaxScale};
}

int compare(Decimal a, Decimal b) {
  align(a, b);
  return a.units < b.units ? -1 : a.units > b.units ? 1 : 0;
}

Decimal negate(Decimal a) { return Decimal{-a.units, a.scale}; }

std::string toText(Decimal v) {
  std::string digits;
  __int128 m = magnitude(v.units);
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m != 0);
  while (static_cast<int>(digits.size()) <= v.scale) digits.insert(digits.begin(), '0');
  // The padding before this leaves at least one digit ahead of the point: 5 at scale 2 becomes
  // 005, then 0.05.
  if (v.scale > 0) digits.insert(digits.end() - v.scale, '.');
  return (v.units < 0 ? "-" : "") + digits;
}

std::optional<Decimal> parseNumber(const std::string& text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  Decimal v;
  bool point = false, digit = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
      // Refuses to go on above 10 to the 30th, which keeps the next multiplication by ten within
      // 128 bits.
      if (v.units > power10(30)) return std::nullopt;
      v.units = v.units * 10 + (c - '0');
      if (point) ++v.scale;
    } else {
      return std::nullopt;
    }
  }
  // A lone sign, a lone point and the empty text hold no digit and are no number.
  if (!digit) return std::nullopt;
  if (negative) v.units = -v.units;
  return v;
}

bool fits(const Item& item, Decimal v) {
  // The decimals are cut before the comparison, so 999.9 fits three digits while 1000 does not.
  return magnitude(rescale(v, item.decimals).units) < power10(digitsOf(item));
}

Decimal truncateTo(const Item& item, Decimal v) {
  Decimal t = rescale(v, item.decimals);
  // The remainder keeps the sign of the units: -1234 in three digits becomes -234.
  t.units %= power10(digitsOf(item));
  return t;
}

std::string numberImage(const Item& item, Decimal v) {
  const Decimal t = truncateTo(item, v);
  const bool negative = t.units < 0;
  __int128 m = magnitude(t.units);
  std::string out;
  switch (item.type) {
    case Type::Bin: {
      // Big-endian two's complement, as the binary usage keeps it.
      __int128 u = t.units;
      out.assign(static_cast<size_t>(item.bytes), '\0');
      for (int i = item.bytes - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = static_cast<char>(static_cast<unsigned>(u & 0xFF));
        // The shift carries the sign down, so the upper bytes of a negative number fill with FF.
        u >>= 8;
      }
      return out;
    }
    case Type::Pack:
    case Type::Pacf: {
      // Two digits a byte, the sign in the last half byte: C plus, D minus
      // (a packed item with the F sign is made so by the program's sign
      // repair after each store, which leaves C where the run-time stand-in
      // repairs nothing).
      const int nibbles = 2 * item.bytes;
      std::string halves(static_cast<size_t>(nibbles), '\0');
      halves[static_cast<size_t>(nibbles - 1)] = static_cast<char>(negative ? 0xD : 0xC);
      for (int i = nibbles - 2; i >= 0; --i) {
        halves[static_cast<size_t>(i)] = static_cast<char>(static_cast<int>(m % 10));
        m /= 10;
      }
      for (int i = 0; i < nibbles; i += 2)
        out += static_cast<char>((halves[static_cast<size_t>(i)] << 4) | halves[static_cast<size_t>(i + 1)]);
      return out;
    }
    default: {
      // Zoned digits; a minus shows in the last digit's zone.
      out.assign(static_cast<size_t>(item.bytes), '0');
      for (int i = item.bytes - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
      }
      // Adding 0x40 turns the digit 2 into the letter r, so -12 in three bytes reads 01r.
      if (negative && !out.empty()) out.back() = static_cast<char>(out.back() + 0x40);
      return out;
    }
  }
}

std::string signedImage(const Item& item, Decimal v) {
  std::string out = numberImage(item, v);
  // Only a negative number cut to zero needs the sign put back: -1000 in three zoned digits gives
  // 00p where numberImage gives 000.
  if (v.units >= 0 || truncateTo(item, v).units != 0 || out.empty()) return out;
  if (item.type == Type::Num) out.back() = static_cast<char>(out.back() + 0x40);
  if (item.type == Type::Pack) out.back() = static_cast<char>((static_cast<unsigned char>(out.back()) & 0xF0) | 0xD);
  return out;
}

std::string charImage(const Item& item, const std::string& chars) {
  std::string out = chars.substr(0, static_cast<size_t>(item.bytes));
  out.resize(static_cast<size_t>(item.bytes), ' ');
  return out;
}

std::optional<Decimal> numberOf(const Item& item, const std::string& image) {
  Decimal v;
  v.scale = item.decimals;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(image[i]); };
  switch (item.type) {
    case Type::Bin: {
      // Starts from all ones when the top bit is set, which extends the sign over the whole 128
      // bits; an empty image gives zero.
      __int128 u = (image.empty() || (byte(0) & 0x80) == 0) ? 0 : -1;
      for (size_t i = 0; i < image.size(); ++i) u = (u << 8) | byte(i);
      v.units = u;
      return v;
    }
    case Type::Pack:
    case Type::Pacf: {
      for (size_t i = 0; i < image.size(); ++i) {
        const int high = byte(i) >> 4, low = byte(i) & 0xF;
        if (high > 9) return std::nullopt;
        v.units = v.units * 10 + high;
        if (i + 1 < image.size()) {
          if (low > 9) return std::nullopt;
          v.units = v.units * 10 + low;
        } else if (low == 0xD || low == 0xB) {
          // D and B in the last half byte mean minus; A, C, E and F fall through as plus, and a
          // digit there is refused.
          v.units = -v.units;
        } else if (low < 0xA) {
          return std::nullopt;
        }
      }
      return v;
    }
    default: {
      for (size_t i = 0; i < image.size(); ++i) {
        unsigned char c = byte(i);
        bool negative = false;
        // Only the last byte may carry the minus: p to y are the digits 0 to 9 with 0x40 added.
        if (i + 1 == image.size() && c >= 'p' && c <= 'y') {
          negative = true;
          c = static_cast<unsigned char>(c - 0x40);
        }
        if (c < '0' || c > '9') return std::nullopt;
        v.units = v.units * 10 + (c - '0');
        if (negative) v.units = -v.units;
      }
      return v;
    }
  }
}

std::string emptyImage(const Item& item) {
  if (isNumeric(item.type)) return numberImage(item, Decimal{});
  if (item.type == Type::Hex) return std::string(static_cast<size_t>(item.bytes), '\0');
  return std::string(static_cast<size_t>(item.bytes), ' ');
}

}  // namespace testkit::meaning
