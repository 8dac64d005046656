#include "functions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "values.h"

namespace testkit::meaning {

namespace {

// What a function runs on, and the first reason it has no value.
struct Call {
  std::vector<FunctionArgument>& args;
  std::string failed;

  bool fail(const std::string& why) {
    if (failed.empty()) failed = why;
    return false;
  }
  bool count(size_t wanted) {
    if (args.size() == wanted) return true;
    return fail("called with " + std::to_string(args.size()) + " arguments, not " + std::to_string(wanted));
  }
  FunctionArgument& at(int k) { return args[static_cast<size_t>(k - 1)]; }

  // Argument k (from 1) as a number.
  std::optional<Decimal> number(int k) {
    const FunctionArgument& a = at(k);
    if (!isNumeric(a.item.type)) {
      fail("argument " + std::to_string(k) + " is not a number");
      return std::nullopt;
    }
    const auto v = numberOf(a.item, a.image);
    if (!v) fail("argument " + std::to_string(k) + " holds characters that are not a number");
    return v;
  }
  // Argument k as a whole number within [low, high].
  std::optional<long> whole(int k, long low, long high) {
    const auto v = number(k);
    if (!v) return std::nullopt;
    if (compare(rescale(*v, 0), *v) != 0) {
      fail("argument " + std::to_string(k) + ", " + toText(*v) + ", is not a whole number");
      return std::nullopt;
    }
    const __int128 w = rescale(*v, 0).units;
    if (w < low || w > high) {
      fail("argument " + std::to_string(k) + ", " + toText(*v) + ", lies outside " + std::to_string(low) + " to " +
           std::to_string(high));
      return std::nullopt;
    }
    return static_cast<long>(w);
  }

  // The value into argument k, the receiving item: rounded to its decimals,
  // half away from zero.
  bool store(int k, Decimal v) {
    FunctionArgument& a = at(k);
    if (a.literal || !isNumeric(a.item.type))
      return fail("the receiving item (argument " + std::to_string(k) + ") is not a number");
    const Decimal r = rescale(v, a.item.decimals, true);
    if (!fits(a.item, r)) return fail("the value " + toText(v) + " does not fit the receiving item");
    a.image = numberImage(a.item, r);
    a.written = true;
    return true;
  }
  bool storeWhole(int k, long v) { return store(k, Decimal{v, 0}); }
  // A value of extended precision: taken to 18 decimals, then stored.
  bool storeLong(int k, long double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 1e18L) return fail("the value is too large for any item");
    for (int decimals = kMaxScale; decimals >= 0; --decimals) {
      char text[80];
      std::snprintf(text, sizeof text, "%.*Lf", decimals, v);
      if (const auto d = parseNumber(text)) return store(k, *d);
    }
    return fail("the value does not fit the receiving item");
  }
};

long double toLong(Decimal v) { return std::strtold(toText(v).c_str(), nullptr); }

bool isWhole(Decimal v) { return compare(rescale(v, 0), v) == 0; }

// Whether `v` has more integer digits than any item holds (18).
bool beyondItems(Decimal v) {
  const Decimal limit{static_cast<__int128>(1000000000000000000LL) * 10, 0};
  return compare(v.units < 0 ? negate(v) : v, limit) >= 0;
}

// ---- arithmetic ------------------------------------------------------------

// The functions of one argument computed in extended precision; `defined`
// says where they have a value.
bool unary(Call& c, long double (*f)(long double), bool (*defined)(long double), const char* why) {
  if (!c.count(2)) return false;
  const auto x = c.number(1);
  if (!x) return false;
  const long double v = toLong(*x);
  if (defined && !defined(v)) return c.fail(std::string(why) + " " + toText(*x));
  return c.storeLong(2, f(v));
}

bool nonNegative(long double v) { return v >= 0; }
bool positive(long double v) { return v > 0; }
bool unit(long double v) { return v >= -1 && v <= 1; }

// The part of `x` toward zero from its decimals.
Decimal wholePart(Decimal x) { return rescale(rescale(x, 0), x.scale); }

bool exact(Call& c, const std::string& name) {
  if (!c.count(2)) return false;
  auto x = c.number(1);
  if (!x) return false;
  Decimal v = *x;
  if (name == "QYWABS" && v.units < 0) v = negate(v);
  if ((name == "QYWCEIL" || name == "QYWFLOOR") && !isWhole(v)) {
    const Decimal w = wholePart(v);
    const bool up = name == "QYWCEIL";
    v = (up && v.units > 0) ? add(w, Decimal{1, 0}) : (!up && v.units < 0) ? subtract(w, Decimal{1, 0}) : w;
  }
  return c.store(2, v);
}

// x to the power y: exact for a whole power whose digits a number here
// holds, else in extended precision.
bool power(Call& c, Decimal x, Decimal y) {
  if (x.units == 0 && y.units < 0) return c.fail("zero to the negative power " + toText(y));
  if (x.units < 0 && !isWhole(y))
    return c.fail("the negative number " + toText(x) + " to the power " + toText(y) + ", no whole number");
  const long double base = toLong(x), exponent = toLong(y);
  const long n = isWhole(y) && std::fabs(exponent) <= 64 ? static_cast<long>(rescale(y, 0).units) : 0;
  const long times = n < 0 ? -n : n;
  if (!isWhole(y) || std::fabs(exponent) > 64 || std::fabs(std::pow(base, static_cast<long double>(times))) >= 1e18L ||
      x.scale * times > kMaxScale)
    return c.storeLong(3, std::pow(base, exponent));
  Decimal p{1, 0};
  for (long i = 0; i < times; ++i) p = multiply(p, x);
  if (n < 0) p = *divide(Decimal{1, 0}, p);
  return c.store(3, p);
}

bool binary(Call& c, const std::string& name) {
  if (!c.count(3)) return false;
  const auto x = c.number(1);
  const auto y = x ? c.number(2) : std::nullopt;
  if (!x || !y) return false;
  if (name == "QYWFLADD") return c.store(3, add(*x, *y));
  if (name == "QYWFLSUB") return c.store(3, subtract(*x, *y));
  if (name == "QYWFLMUL") return c.store(3, multiply(*x, *y));
  if (name == "QYWFLDIV") {
    if (y->units == 0) return c.fail(toText(*x) + " divided by zero");
    return c.store(3, *divide(*x, *y));
  }
  if (name == "QYWFLMOD") {
    // The remainder keeps the dividend's sign.
    if (y->units == 0) return c.fail("the remainder of " + toText(*x) + " divided by zero");
    const Decimal q = rescale(*divide(*x, *y), 0);
    return c.store(3, subtract(*x, multiply(q, *y)));
  }
  if (name == "QYWPOW") return power(c, *x, *y);
  if (name == "QYWATAN2") return c.storeLong(3, std::atan2(toLong(*x), toLong(*y)));
  if (name == "QYWMAX" || name == "QYWMIN") return c.store(3, (name == "QYWMAX") == (compare(*x, *y) >= 0) ? *x : *y);
  if (name == "QYWNCMPR") return c.storeWhole(3, compare(*x, *y));
  return false;
}

// QYWLDEXP(X, E): X times 2 to the E.
bool ldexp(Call& c) {
  if (!c.count(3)) return false;
  const auto x = c.number(1);
  const auto e = x ? c.whole(2, -16384, 16384) : std::nullopt;
  if (!x || !e) return false;
  // A doubling or halving at a time: each is exact, and a value past the
  // digits any item holds stops the doubling.
  Decimal v = *x;
  const Decimal half{5, 1};
  for (long left = *e; left != 0 && v.units != 0; left += left > 0 ? -1 : 1) {
    if (left > 0) {
      v = add(v, v);
      if (beyondItems(v)) return c.fail("the value is too large for any item");
    } else {
      v = multiply(v, half);
    }
  }
  return c.store(3, v);
}

// QYWFREXP(X, E): the fraction of X in [0.5, 1), with X's sign (0 for 0);
// E takes the power of two it is multiplied by.
bool frexp(Call& c) {
  if (!c.count(3)) return false;
  const auto x = c.number(1);
  if (!x) return false;
  Decimal m = x->units < 0 ? negate(*x) : *x;
  long e = 0;
  if (m.units != 0) {
    const Decimal half{5, 1}, one{1, 0};
    while (compare(m, one) >= 0) m = multiply(m, half), ++e;
    while (compare(m, half) < 0) m = add(m, m), --e;
  }
  if (x->units < 0) m = negate(m);
  return c.storeWhole(2, e) && c.store(3, m);
}

// QYWMODF(X, I): the fraction of X, with X's sign; I takes the whole part.
bool modf(Call& c) {
  if (!c.count(3)) return false;
  const auto x = c.number(1);
  if (!x) return false;
  const Decimal w = wholePart(*x);
  return c.store(2, w) && c.store(3, subtract(*x, w));
}

// QYWROUND(X, N): X rounded to N decimals, a negative N to tens, hundreds
// ..., half away from zero.
bool round(Call& c) {
  if (!c.count(3)) return false;
  const auto x = c.number(1);
  const auto n = x ? c.whole(2, -18, 18) : std::nullopt;
  if (!x || !n) return false;
  if (*n >= 0) return c.store(3, rescale(*x, static_cast<int>(*n), true));
  // To tens, hundreds ...: the value in those units, rounded, and back.
  Decimal shifted{x->units, x->scale - static_cast<int>(*n)};  // x / 10^-n
  Decimal rounded = rescale(shifted, 0, true);
  __int128 back = rounded.units;
  for (long i = 0; i < -*n; ++i) back *= 10;
  return c.store(3, Decimal{back, 0});
}

// QYWBYTES: the bytes of the argument's item; QYWPRCSN: the digits of a
// number item, a character item's length.
bool size(Call& c, bool digits) {
  if (!c.count(2)) return false;
  const FunctionArgument& a = c.at(1);
  return c.storeWhole(2, digits && isNumeric(a.item.type) ? digitsOf(a.item) : a.item.bytes);
}

// ---- strings ---------------------------------------------------------------

// The length of an item's string: its characters before the first NUL,
// without the blanks at their end.
size_t stringLength(const std::string& image) {
  size_t n = image.find('\0');
  if (n == std::string::npos) n = image.size();
  while (n > 0 && image[n - 1] == ' ') --n;
  return n;
}

// A separator's or delimiters' characters: up to a NUL, blanks kept.
std::string untilNul(const std::string& image) { return image.substr(0, image.find('\0')); }

// The characters of argument `item` from the position in argument `at` for
// the count in argument `count`: where they start (from 0) and how many.
bool span(Call& c, int item, int at, int count, size_t& from, size_t& n) {
  const auto p = c.whole(at, -999999999L, 999999999L);
  const auto k = p ? c.whole(count, -999999999L, 999999999L) : std::nullopt;
  if (!p || !k) return false;
  const size_t size = c.at(item).image.size();
  if (*p < 1 || *k < 0 || static_cast<size_t>(*p - 1 + *k) > size)
    return c.fail("the " + std::to_string(*k) + " characters from position " + std::to_string(*p) + " (arguments " +
                  std::to_string(at) + " and " + std::to_string(count) + ") lie outside the " + std::to_string(size) +
                  " characters of argument " + std::to_string(item));
  from = static_cast<size_t>(*p - 1);
  n = static_cast<size_t>(*k);
  return true;
}

// Characters into an item: cut, or padded with blanks.
void fill(FunctionArgument& a, const std::string& text) {
  std::string out = text.substr(0, a.image.size());
  out.resize(a.image.size(), ' ');
  a.image = out;
  a.written = true;
}

// S's string after T's, with `gap` between two strings that are not
// empty; the value is the length of T's string then.
bool concatenate(Call& c, const std::string* gap, int result) {
  FunctionArgument& t = c.at(1);
  const std::string& s = c.at(2).image;
  const size_t tn = stringLength(t.image), sn = stringLength(s);
  std::string joined = t.image.substr(0, tn);
  if (gap && tn > 0 && sn > 0) joined += *gap;
  joined += s.substr(0, sn);
  fill(t, joined);
  return c.storeWhole(result, static_cast<long>(stringLength(t.image)));
}

bool strings(Call& c, const std::string& name) {
  if (name == "QYWSTLEN") return c.count(2) && c.storeWhole(2, static_cast<long>(stringLength(c.at(1).image)));
  if (name == "QYWSNULT") {
    if (!c.count(1)) return false;
    FunctionArgument& s = c.at(1);
    const size_t n = stringLength(s.image);
    s.image.replace(n, std::string::npos, s.image.size() - n, '\0');
    s.written = true;
    return true;
  }
  if (name == "QYWSBLKT") {
    if (!c.count(1)) return false;
    FunctionArgument& s = c.at(1);
    const size_t nul = s.image.find('\0');
    if (nul != std::string::npos) s.image.replace(nul, std::string::npos, s.image.size() - nul, ' ');
    s.written = true;
    return true;
  }
  if (name == "QYWSSET") {
    size_t from = 0, n = 0;
    if (!c.count(4) || !span(c, 1, 2, 3, from, n)) return false;
    const std::string& ch = c.at(4).image;
    FunctionArgument& t = c.at(1);
    t.image.replace(from, n, n, ch.empty() ? ' ' : ch[0]);
    t.written = true;
    return true;
  }
  if (name == "QYWSCNCT") return c.count(3) && concatenate(c, nullptr, 3);
  if (name == "QYWSCCWS") {
    if (!c.count(4)) return false;
    const std::string gap = untilNul(c.at(3).image);
    return concatenate(c, &gap, 4);
  }
  if (name == "QYWSTOKN") {
    // The next token of S's L characters from P, any of D's characters
    // separating tokens: T takes it, P the position after it, L the
    // characters left; the value is its length.
    size_t from = 0, n = 0;
    if (!c.count(6) || !span(c, 2, 3, 4, from, n)) return false;
    const std::string s = c.at(2).image, delimiters = untilNul(c.at(5).image);
    const size_t end = from + n;
    size_t first = from;
    while (first < end && delimiters.find(s[first]) != std::string::npos) ++first;
    size_t last = first;
    while (last < end && delimiters.find(s[last]) == std::string::npos) ++last;
    fill(c.at(1), s.substr(first, last - first));
    return c.storeWhole(3, static_cast<long>(last + 1)) && c.storeWhole(4, static_cast<long>(end - last)) &&
           c.storeWhole(6, static_cast<long>(last - first));
  }
  return false;
}

using Runner = std::function<bool(Call&, const std::string&)>;

const std::map<std::string, Runner>& functions() {
  static const std::map<std::string, Runner> table = [] {
    std::map<std::string, Runner> t;
    struct Unary {
      const char* name;
      long double (*f)(long double);
      bool (*defined)(long double);
      const char* why;
    };
    static const Unary kUnary[] = {
        {"QYWSQRT", sqrtl, nonNegative, "no square root of the negative number"},
        {"QYWLOG", logl, positive, "no logarithm of"},
        {"QYWLOG10", log10l, positive, "no logarithm of"},
        {"QYWEXP", expl, nullptr, ""},
        {"QYWSIN", sinl, nullptr, ""},
        {"QYWCOS", cosl, nullptr, ""},
        {"QYWTAN", tanl, nullptr, ""},
        {"QYWASIN", asinl, unit, "no arc sine of a number outside -1 to 1:"},
        {"QYWACOS", acosl, unit, "no arc cosine of a number outside -1 to 1:"},
        {"QYWATAN", atanl, nullptr, ""},
        {"QYWSINH", sinhl, nullptr, ""},
        {"QYWCOSH", coshl, nullptr, ""},
        {"QYWTANH", tanhl, nullptr, ""},
    };
    for (const Unary& u : kUnary) {
      const Unary* one = &u;
      t[u.name] = [one](Call& c, const std::string&) { return unary(c, one->f, one->defined, one->why); };
    }
    for (const char* n : {"QYWABS", "QYWCEIL", "QYWFLOOR", "QYWFLSET"}) t[n] = exact;
    for (const char* n : {"QYWFLADD", "QYWFLSUB", "QYWFLMUL", "QYWFLDIV", "QYWFLMOD", "QYWPOW", "QYWATAN2", "QYWMAX",
                          "QYWMIN", "QYWNCMPR"})
      t[n] = binary;
    t["QYWLDEXP"] = [](Call& c, const std::string&) { return ldexp(c); };
    t["QYWFREXP"] = [](Call& c, const std::string&) { return frexp(c); };
    t["QYWMODF"] = [](Call& c, const std::string&) { return modf(c); };
    t["QYWROUND"] = [](Call& c, const std::string&) { return round(c); };
    t["QYWBYTES"] = [](Call& c, const std::string&) { return size(c, false); };
    t["QYWPRCSN"] = [](Call& c, const std::string&) { return size(c, true); };
    for (const char* n : {"QYWSTLEN", "QYWSNULT", "QYWSBLKT", "QYWSSET", "QYWSCNCT", "QYWSCCWS", "QYWSTOKN"})
      t[n] = strings;
    return t;
  }();
  return table;
}

}  // namespace

bool isSpecialFunction(const std::string& name) { return functions().count(name) != 0; }

bool hasValue(const std::string& name) {
  return isSpecialFunction(name) && name != "QYWSNULT" && name != "QYWSBLKT" && name != "QYWSSET";
}

std::string runSpecialFunction(const std::string& name, std::vector<FunctionArgument>& args) {
  const auto f = functions().find(name);
  if (f == functions().end()) return name + ": no such function";
  Call c{args, ""};
  if (!f->second(c, name) && c.failed.empty()) c.failed = "no value";
  return c.failed.empty() ? "" : name + ": " + c.failed;
}

}  // namespace testkit::meaning
