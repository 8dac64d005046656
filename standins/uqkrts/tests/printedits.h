// What a numeric print-map field prints, worked out from its edits alone: the
// edited picture its edits make, the COBOL editing of a value into that
// picture, the justification, fill and leading minus the mapping services
// program adds, and the overflow form. The tests of printed numbers compare
// generated programs' pages with this; nothing here reads the generator.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace printedits {

struct Edits {
  int bytes = 0, decimals = 0;
  char sign = 0;  // 'L' leading, 'T' trailing, 0 none
  bool zero = false, separators = false, currency = false;
  char fill = 0;      // the fill character, 0 when none
  bool left = false;  // JUSTIFY=LEF, else JUSTIFY=RIG
};

constexpr char kCurrency = '$';
constexpr int kMostDigits = 18;

// The digits a field's item holds: as many as the field has positions, at
// most 18.
inline int itemDigits(const Edits& e) { return std::min(e.bytes, kMostDigits); }

// The fewest positions a field with these edits may have: the import refuses
// a shorter one.
inline int fewestPositions(const Edits& e) {
  int needed = e.decimals > 0 ? e.decimals + 1 : 0;
  if (e.sign || e.currency)
    needed += (e.decimals == 0 && !e.separators ? 1 : 0) + (e.sign ? 1 : 0) + (e.currency ? 1 : 0);
  if (e.separators) needed += 5;
  return std::max(needed, 1);
}

// The edited picture: the integer positions the field has room for after its
// decimals, point, trailing sign and currency sign (at most 18 digits), the
// digits suppressed as the fill and zero edit ask, separators every fourth
// position from the point while one stays after the first position.
inline std::string picture(const Edits& e) {
  const int d = e.decimals;
  long i = e.bytes - d - (d ? 1 : 0) - (e.sign == 'T' ? 1 : 0) - (e.currency ? 1 : 0);
  if (i < 0) i = 0;
  if (i + d > kMostDigits) {
    if (e.separators) {
      if (e.sign == 'L') --i;
      i = std::min<long>(i, (kMostDigits - d) / 3 + kMostDigits - d);
    } else {
      i = kMostDigits - d;
    }
  }
  std::string p = e.currency ? std::string(1, kCurrency) : std::string();
  p.append(static_cast<size_t>(i), '9');
  const size_t n = p.size();
  if (d) p += "." + std::string(static_cast<size_t>(d), '9');
  if (e.sign == 'T') p += '+';
  // Suppressed positions, from the first to `last`.
  auto suppress = [&p](size_t last, char by) {
    for (size_t k = 0; k < std::min(last, p.size()); ++k)
      if (p[k] == '9') p[k] = by;
  };
  const bool zeroFill = e.fill == '0';
  const bool plain = (!e.separators && d == 0 && e.sign != 'L') || !zeroFill;
  const size_t integerEnd = e.zero ? (n > 0 ? n - 1 : 0) : n;
  if (e.currency && !zeroFill)
    suppress(integerEnd, kCurrency);
  else if (!e.currency && plain)
    suppress(e.zero ? integerEnd : p.size(), 'Z');
  if (e.separators && i > 3)
    for (long at = static_cast<long>(n) - 3; at >= 2; at -= 4) p[static_cast<size_t>(at - 1)] = ',';
  return p;
}

// The integer digits a picture shows: its 9 and Z positions before the
// point, and a floating currency sign's positions but its first.
inline int shownDigits(const std::string& p) {
  const bool floating = std::count(p.begin(), p.end(), kCurrency) > 1;
  int shown = 0;
  bool first = true;
  for (char c : p) {
    if (c == '.') break;
    if (c == '9' || c == 'Z') ++shown;
    if (c == kCurrency && floating) {
      if (!first) ++shown;
      first = false;
    }
  }
  return shown;
}

// A value as the logic writes it ("-12.5"): its sign and digits.
struct Number {
  bool negative = false;
  std::string whole, fraction;  // whole without leading zeros ("" for 0)
  bool isZero() const {
    return whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
  }
};

inline Number number(const std::string& value, int decimals) {
  Number v;
  std::string s = value;
  if (!s.empty() && s[0] == '-') {
    v.negative = true;
    s.erase(0, 1);
  }
  const size_t point = s.find('.');
  v.whole = s.substr(0, point);
  v.fraction = point == std::string::npos ? std::string() : s.substr(point + 1);
  v.fraction.resize(static_cast<size_t>(decimals), '0');
  v.whole.erase(0, std::min(v.whole.find_first_not_of('0'), v.whole.size()));
  if (v.isZero()) v.negative = false;
  return v;
}

// The COBOL editing of `v` into picture `p`: digits aligned on the point;
// zero suppression and a floating currency sign blank everything before the
// first significant digit (a 9 position, a digit other than 0, or the point),
// the floating sign standing just before it; an item that suppresses every
// digit position is all blanks for zero; a trailing + shows the sign.
inline std::string edit(const std::string& p, const Number& v) {
  const bool floating = std::count(p.begin(), p.end(), kCurrency) > 1;
  const size_t point = std::min(p.find('.'), p.size());
  std::string out = p;
  // The digit positions, each with the digit it shows.
  std::string digits(p.size(), 0);
  bool firstFloat = true;
  std::vector<size_t> integer, fraction;
  for (size_t k = 0; k < p.size(); ++k) {
    const bool digit = p[k] == '9' || p[k] == 'Z' || (p[k] == kCurrency && floating && !firstFloat);
    if (p[k] == kCurrency && floating) firstFloat = false;
    if (digit) (k < point ? integer : fraction).push_back(k);
  }
  for (size_t j = 0; j < integer.size(); ++j) {
    const size_t fromRight = integer.size() - 1 - j;
    digits[integer[j]] = fromRight < v.whole.size() ? v.whole[v.whole.size() - 1 - fromRight] : '0';
  }
  for (size_t j = 0; j < fraction.size(); ++j) digits[fraction[j]] = j < v.fraction.size() ? v.fraction[j] : '0';
  const bool allSuppressed = std::none_of(p.begin(), p.end(), [](char c) { return c == '9'; });
  if (allSuppressed && v.isZero()) return std::string(p.size(), ' ');
  // The first significant position.
  size_t first = point;
  for (size_t k : integer)
    if (p[k] == '9' || digits[k] != '0') {
      first = k;
      break;
    }
  for (size_t k = 0; k < p.size(); ++k) {
    if (digits[k]) out[k] = digits[k];
    if (p[k] == '+') out[k] = v.negative ? '-' : '+';
  }
  for (size_t k = 0; k < first; ++k) {
    const bool fixedSign = p[k] == kCurrency && !floating;
    if (!fixedSign) out[k] = ' ';
  }
  if (floating && first > 0) out[first - 1] = kCurrency;
  return out;
}

// What the field prints for `value`, as many characters as it has positions.
inline std::string printed(const Edits& e, const std::string& value) {
  const size_t l = static_cast<size_t>(e.bytes);
  const Number v = number(value, e.decimals);
  const char fill = e.fill == 0 ? ' ' : e.fill;
  // Without zero edit a zero value is not edited: the field holds its fill.
  if (v.isZero() && !e.zero) return std::string(l, fill);
  const std::string p = picture(e);
  std::string text = std::string(l - std::min(l, p.size()), ' ') + edit(p, v);
  const bool tooWide = static_cast<int>(v.whole.size()) > shownDigits(p);
  if (l == 1) return text;  // moved as it stands
  size_t blanks = std::min(text.find_first_not_of(' '), l);
  const bool minus = e.sign == 'L' && v.negative;
  // A minus that lands on a digit or on the currency sign would change
  // what the field shows: such a value prints as overflowed.
  bool noPlace = false;
  auto placeMinus = [&](size_t at) {
    if (blanks == 0 && text[at] != '0') noPlace = true;
    text[at] = '-';
  };
  if (e.left && e.fill != '0') {
    if (blanks > 0 && blanks < l) {
      if (minus) {
        text[blanks - 1] = '-';
        --blanks;
      }
      text = text.substr(blanks) + std::string(blanks, fill);
    } else if (minus) {
      placeMinus(0);
    }
  } else {
    if (fill != ' ') std::fill(text.begin(), text.begin() + static_cast<long>(blanks), fill);
    if (minus) placeMinus(blanks > 0 ? blanks - 1 : 0);
  }
  if (tooWide || noPlace) return std::string(l, '*');
  return text;
}

}  // namespace printedits
