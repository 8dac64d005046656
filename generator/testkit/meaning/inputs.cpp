#include "inputs.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "rng.h"

namespace testkit::meaning {

namespace {

// The literals the application's logic names: strings and whole numbers
// (the digits of a number with decimals, as units of its scale).
struct Literals {
  std::vector<std::string> strings;
  std::vector<Decimal> numbers;
};

Literals literalsOf(const Parts& parts) {
  Literals l;
  std::set<std::string> seenStrings;
  std::set<std::pair<long long, int>> seenNumbers;
  auto scan = [&](const std::string& line) {
    for (size_t i = 0; i < line.size();) {
      const char c = line[i];
      if (c == '\'') {
        std::string s;
        size_t j = i + 1;
        for (; j < line.size(); ++j) {
          if (line[j] == '\'') {
            if (j + 1 < line.size() && line[j + 1] == '\'') {
              s += '\'';
              ++j;
              continue;
            }
            break;
          }
          s += static_cast<char>(std::toupper(static_cast<unsigned char>(line[j])));
        }
        // As the program holds it: the lexer gives the literal in capitals.
        if (seenStrings.insert(s).second) l.strings.push_back(s);
        i = j + 1;
      } else if (std::isdigit(static_cast<unsigned char>(c)) &&
                 (i == 0 || !(std::isalnum(static_cast<unsigned char>(line[i - 1])) || line[i - 1] == '-' ||
                              line[i - 1] == '_'))) {
        Decimal d;
        size_t j = i;
        bool point = false;
        for (; j < line.size() && d.scale < 18 && (std::isdigit(static_cast<unsigned char>(line[j])) ||
                                                   (line[j] == '.' && !point && j + 1 < line.size() &&
                                                    std::isdigit(static_cast<unsigned char>(line[j + 1]))));
             ++j) {
          if (line[j] == '.') {
            point = true;
            continue;
          }
          if (d.units > (__int128{1} << 100)) break;
          d.units = d.units * 10 + (line[j] - '0');
          if (point) ++d.scale;
        }
        if (j < line.size() && (std::isalpha(static_cast<unsigned char>(line[j])) || line[j] == '-')) {
          // Part of a name (A1PM-F1, 3RD).
          while (j < line.size() && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '-')) ++j;
        } else if (seenNumbers.insert({static_cast<long long>(d.units), d.scale}).second) {
          l.numbers.push_back(d);
        }
        i = j;
      } else {
        ++i;
      }
    }
  };
  for (const auto& [name, f] : parts.functions) {
    for (const std::string& line : f.before) scan(line);
    for (const std::string& line : f.after) scan(line);
  }
  return l;
}

// The digits an item of `type` and `bytes` holds.
int digitsOf(const Item& i) {
  switch (i.type) {
    case Type::Num:
    case Type::Numc: return i.bytes;
    case Type::Pack:
    case Type::Pacf: return i.bytes * 2 - 1;
    case Type::Bin: return i.bytes <= 2 ? 4 : i.bytes <= 4 ? 9 : 18;
    default: return 0;
  }
}

bool numeric(const Item& i) { return digitsOf(i) > 0; }

__int128 power10(int n) {
  __int128 p = 1;
  for (int k = 0; k < n; ++k) p *= 10;
  return p;
}

// `units` at the item's scale (the number's units rescaled, digits beyond
// the item's decimals dropped), reduced to the digits the item holds.
__int128 fitted(const Item& item, const Decimal& d) {
  __int128 u = d.units;
  if (d.scale < item.decimals) u *= power10(item.decimals - d.scale);
  if (d.scale > item.decimals) u /= power10(d.scale - item.decimals);
  const __int128 limit = power10(digitsOf(item));
  const bool negative = u < 0;
  if (negative) u = -u;
  u %= limit;
  return negative ? -u : u;
}

// The bytes of `units` in the item's storage form: zoned digits with the
// sign over the last one (a negative last digit is 'p' to 'y'), packed
// digits with the sign in the last half byte (C, D; F for PACF), binary
// big-endian two's complement.
std::string encode(const Item& item, __int128 units) {
  const bool negative = units < 0;
  const __int128 magnitude = negative ? -units : units;
  std::string out;
  switch (item.type) {
    case Type::Num:
    case Type::Numc: {
      out.assign(static_cast<size_t>(item.bytes), '0');
      __int128 m = magnitude;
      for (int k = item.bytes - 1; k >= 0; --k, m /= 10) out[static_cast<size_t>(k)] = static_cast<char>('0' + m % 10);
      if (negative && item.type == Type::Num) out.back() = static_cast<char>(out.back() - '0' + 'p');
      break;
    }
    case Type::Pack:
    case Type::Pacf: {
      const int digits = digitsOf(item);
      std::vector<int> nibbles(static_cast<size_t>(digits + 1), 0);
      __int128 m = magnitude;
      for (int k = digits - 1; k >= 0; --k, m /= 10) nibbles[static_cast<size_t>(k)] = static_cast<int>(m % 10);
      nibbles[static_cast<size_t>(digits)] = item.type == Type::Pacf ? 0xF : negative ? 0xD : 0xC;
      for (size_t k = 0; k < nibbles.size(); k += 2)
        out += static_cast<char>((nibbles[k] << 4) | nibbles[k + 1]);
      break;
    }
    case Type::Bin: {
      const unsigned __int128 bits = static_cast<unsigned __int128>(units);
      for (int k = item.bytes - 1; k >= 0; --k) out += static_cast<char>((bits >> (8 * k)) & 0xFF);
      break;
    }
    default: out.assign(static_cast<size_t>(item.bytes), ' ');
  }
  return out;
}

// Bytes that are no number in the item's form: blanks or letters in zoned
// digits, a half byte above 9 in packed ones. A binary item takes any bytes,
// so it gets none.
std::string notANumber(Rng& rng, const Item& item) {
  std::string out = encode(item, 0);
  if (item.type == Type::Num || item.type == Type::Numc) {
    if (rng.chance(50)) return std::string(out.size(), ' ');
    out[rng.below(out.size())] = static_cast<char>('A' + rng.below(26));
  } else if (item.type == Type::Pack || item.type == Type::Pacf) {
    out[0] = static_cast<char>(0xA0 | (static_cast<unsigned char>(out[0]) & 0x0F));
  }
  return out;
}

std::string charactersFor(Rng& rng, const Item& item, const Literals& lits) {
  const size_t n = static_cast<size_t>(std::max(item.bytes, 0));
  std::string s;
  const int pick = rng.range(0, 9);
  if (pick < 3 && !lits.strings.empty()) {
    s = lits.strings[rng.below(lits.strings.size())];
  } else if (pick < 4) {
    s = "";  // all blanks
  } else if (pick < 5) {
    s = std::string(n, 'Z');  // the item filled
  } else {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -.";
    const size_t len = rng.below(n + 1);
    for (size_t k = 0; k < len; ++k) s += kChars[rng.below(sizeof kChars - 1)];
  }
  s.resize(n, ' ');
  return s;
}

// A value for a numeric item: zero, one and minus one, the largest and the
// smallest it holds, a literal of the logic, or any number of its digits.
__int128 numberFor(Rng& rng, const Item& item, const Literals& lits) {
  const __int128 largest = power10(digitsOf(item)) - 1;
  switch (rng.range(0, 9)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return -1;
    case 3: return largest;
    case 4: return -largest;
    case 5:
    case 6:
      if (!lits.numbers.empty()) {
        const __int128 v = fitted(item, lits.numbers[rng.below(lits.numbers.size())]);
        return rng.chance(25) ? -v : v;
      }
      [[fallthrough]];
    default: {
      const __int128 v = static_cast<__int128>(rng.next() % static_cast<uint64_t>(std::min<__int128>(largest + 1, __int128{1} << 62)));
      return rng.chance(30) ? -v : v;
    }
  }
}

}  // namespace

std::string drawRecords(const Parts& parts, const Record& record, InputShape shape, uint64_t seed) {
  Rng rng(seed ^ 0x5DEECE66Dull);
  const Literals lits = literalsOf(parts);
  const bool indexed = record.org == "INDEXED", relative = record.org == "RELATIVE",
             serial = !indexed && !relative;
  int count = 0;
  switch (shape) {
    case InputShape::None: count = 0; break;
    case InputShape::One: count = 1; break;
    case InputShape::Many: count = rng.range(3, 8); break;
    // A record before the short one, whose bytes a read that does not clear
    // the record area would leave after the short record's.
    case InputShape::ShortLast: count = rng.range(2, 5); break;
  }
  // The last item of the record, when it holds characters: the bytes a short
  // record leaves out are always some of it.
  const Item* lastItem = nullptr;
  for (const Item& i : record.items)
    if (i.level != 77 && i.length > 0 && (!lastItem || i.offset + i.length > lastItem->offset + lastItem->length))
      lastItem = &i;
  if (lastItem && (numeric(*lastItem) || lastItem->offset + lastItem->length != record.length)) lastItem = nullptr;
  const Item* key = nullptr;
  for (const Item& i : record.items)
    if (i.name == record.key && i.level != 77) key = &i;
  std::set<std::string> keys;  // an indexed file takes each key once
  std::string out, previous;
  for (int n = 1; n <= count; ++n) {
    std::string image(record.length, ' ');
    // A serial file takes a record twice over.
    if (serial && !previous.empty() && rng.chance(15)) {
      image = previous;
    } else {
      const bool broken = rng.chance(6);  // now and then a number that is none
      for (const Item& item : record.items) {
        if (item.level == 77 || item.length == 0 || item.offset + item.length > image.size()) continue;
        std::string bytes;
        if (&item == key && relative && numeric(item)) {
          bytes = encode(item, n);  // the record of number N holds N
        } else if (numeric(item)) {
          bytes = broken && rng.chance(40) && item.type != Type::Bin ? notANumber(rng, item)
                                                                      : encode(item, numberFor(rng, item, lits));
        } else {
          bytes = charactersFor(rng, item, lits);
        }
        bytes.resize(item.length, ' ');
        image.replace(item.offset, item.length, bytes);
      }
    }
    if (key && indexed) {
      // A key found by the logic's literals, one it does not name, never one
      // given before.
      std::string k = image.substr(key->offset, key->length);
      for (int tries = 0; keys.count(k) && tries < 50; ++tries) {
        std::string drawn = numeric(*key) ? encode(*key, numberFor(rng, *key, lits)) : charactersFor(rng, *key, lits);
        drawn.resize(key->length, ' ');
        k = drawn;
      }
      if (keys.count(k)) {
        // Every drawn key was taken: one of the record's number.
        std::string numberKey = std::to_string(n);
        numberKey.resize(key->length, '#');
        k = numberKey;
      }
      keys.insert(k);
      image.replace(key->offset, key->length, k);
    }
    // The record before the short one holds no blank in its last item, so
    // that a blank after the short record's bytes is told from a byte left
    // over from it.
    if (serial && shape == InputShape::ShortLast && n == count - 1 && lastItem)
      std::replace(image.begin() + static_cast<std::ptrdiff_t>(lastItem->offset),
                   image.begin() + static_cast<std::ptrdiff_t>(lastItem->offset + lastItem->length), ' ', 'Y');
    previous = image;
    if (serial && shape == InputShape::ShortLast && n == count && image.size() > 1)
      image.resize(1 + rng.below(image.size() - 1));
    out += image;
  }
  return out;
}

}  // namespace testkit::meaning
