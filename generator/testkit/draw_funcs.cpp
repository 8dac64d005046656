#include "draw_funcs.h"

#include <cmath>

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

constexpr uint64_t kFuncsSalt = 0x66756E6373ull;
// The largest value of the argument items (9 digits, 2 of them decimals).
constexpr long long kLargest = 999999999;

// Whether a value of extended precision, stored with `decimals` decimals,
// has settled digits: the functions that compute in extended precision may
// differ in their last binary digits, which moves a store's rounding only
// at a value next to a half of its last decimal. Such a value is never
// drawn; a value that is exactly a half (a power of two's fraction) is.
bool settled(long double v, int decimals, long double below) {
  if (!std::isfinite(v) || std::fabs(v) >= below) return false;
  const long double scaled = std::fabs(v) * std::pow(10.0L, decimals);
  const long double fraction = scaled - std::floor(scaled);
  return std::fabs(fraction - 0.5L) > 1e-3L;
}

}  // namespace

// Each record of the block's file is emptied, given its tag and arguments,
// and written after the functions of its group stored into it. Arguments
// are items (the arithmetic functions take no literals), set from values at their
// limits (zero, the largest the item holds and its negative, one cent) or
// from values whose results show the rounding:
// - the functions computed in extended precision go into items of four
//   decimals (two for a few), from arguments whose results are settled
//   there: squares, powers of ten, angles, and values checked to lie away
//   from a half of the last decimal;
// - the exact ones from decimals whose values need the store's rounding,
//   half away from zero: a product ending in a half cent, a power of two
//   below one, a value at a half set into a whole number;
// - the string functions on strings that fill their target and spans that
//   reach the end of their item.
FuncsDrawn drawFunctions(uint64_t seed, const std::function<std::string(const std::string&)>& name) {
  SplitMix rng(seed ^ kFuncsSalt);
  FuncsDrawn d;
  const std::string record = name("OBNOUT"), add = name("OBN-ADD");
  // The runs draw each input file's records by the file's place in the
  // order of the names: a name after every other keeps those draws.
  d.file = name("OZNFO");
  d.processes = {add};
  d.parts += ":RECORD NAME=" + record + " ORG=SERIAL FILENAME=" + d.file + "\n";
  auto item = [&](const std::string& stem, const std::string& type, int bytes, int decimals) {
    const std::string n = name(stem);
    d.parts += recordItemLines(n, type, bytes, decimals);
    return n;
  };
  const std::string tag = item("OBN-TAG", "CHA", 2, 0);
  const std::string x = item("OBN-X", "NUM", 9, 2), y = item("OBN-Y", "NUM", 9, 2);
  const std::string r = item("OBN-R", "NUM", 12, 4), r2 = item("OBN-R2", "NUM", 12, 4);
  const std::string r3 = item("OBN-R3", "NUM", 12, 4), q = item("OBN-Q", "NUM", 9, 2);
  const std::string n = item("OBN-N", "NUM", 4, 0), e = item("OBN-E", "NUM", 3, 0);
  const std::string b = item("OBN-B", "BIN", 4, 0), str = item("OBN-S", "CHA", 12, 0);
  const std::string t = item("OBN-T", "CHA", 8, 0), k = item("OBN-K", "CHA", 4, 0);
  const std::string p = item("OBN-P", "NUM", 3, 0), l = item("OBN-L", "NUM", 3, 0);
  d.parts += ":ERECORD.\n:FUNC NAME=" + add + " OPTION=ADD OBJECT=" + record + "\n:EFUNC.\n";

  std::vector<std::string>& s = d.statements;
  auto group = [&](const char* name) {
    s.push_back("SET " + record + " EMPTY;");
    s.push_back(tag + " = '" + name + "';");
  };
  auto set = [&](const std::string& to, long long units, int scale) {
    s.push_back(to + " = " + decimalText(units, scale) + ";");
  };
  auto call = [&](const std::string& to, const char* function, const std::string& args) {
    s.push_back(to + " = " + function + "(" + args + ");");
  };
  auto value = [](long long units) { return static_cast<long double>(units) / 100; };
  // A value of the argument items: a limit now and then, else one of the range.
  auto draw = [&](std::vector<long long> limits, long long low, long long high) -> long long {
    if (!limits.empty() && rng.chance(40)) return limits[rng.index(limits.size())];
    return low + static_cast<long long>(rng.next() % static_cast<uint64_t>(high - low + 1));
  };

  // A square with one decimal, zero or the largest; a power of ten, whose
  // root the service called by its name stores into the item after it.
  {
    long long sq = 0;
    do {
      const long long root = rng.range(1, 31622);
      sq = rng.chance(30) ? draw({0, kLargest}, 0, 0) : root * root;
    } while (!settled(std::sqrt(value(sq)), 4, 1e8L));
    group("SQ");
    set(x, sq, 2);
    set(y, power10(rng.range(0, 8)), 2);
    call(r, "QYWSQRT", x);
    call(r2, "QYWLOG10", y);
    s.push_back("CALL QYWSQRT " + y + ", " + r3 + ";");
    s.push_back(add + "();");
  }
  // The exponential of up to plus and minus ten, a logarithm of up to the largest.
  {
    long long ex = 0, lg = 0;
    do ex = draw({0, 1000, -1000}, -1000, 1000);
    while (!settled(std::exp(value(ex)), 4, 1e8L));
    do lg = draw({1, 100, kLargest}, 1, kLargest);
    while (!settled(std::log(value(lg)), 4, 1e8L));
    group("EL");
    set(x, ex, 2);
    set(y, lg, 2);
    call(r, "QYWEXP", x);
    call(r2, "QYWLOG", y);
    s.push_back(add + "();");
  }
  // An angle within a half turn, or the largest.
  {
    long long a = 0;
    auto ok = [&](long double v) {
      return settled(std::sin(v), 4, 2) && settled(std::cos(v), 4, 2) && settled(std::tan(v), 4, 1e8L);
    };
    do a = draw({0, kLargest, -kLargest}, -314, 314);
    while (!ok(value(a)));
    group("TR");
    set(x, a, 2);
    call(r, "QYWSIN", x);
    call(r2, "QYWCOS", x);
    call(r3, "QYWTAN", x);
    s.push_back(add + "();");
  }
  // The arcs of -1 to 1; the angle of a point of any sign, y first.
  {
    long long a = 0, ya = 0;
    do a = draw({-100, 0, 100}, -100, 100);
    while (!settled(std::asin(value(a)), 4, 2) || !settled(std::acos(value(a)), 4, 4));
    do ya = draw({0, -100, kLargest, -kLargest}, -kLargest, kLargest);
    while (!settled(std::atan2(value(a), value(ya)), 4, 4) || !settled(std::atan(value(ya)), 2, 2));
    group("AT");
    set(x, a, 2);
    set(y, ya, 2);
    call(r, "QYWASIN", x);
    call(r2, "QYWACOS", x);
    call(r3, "QYWATAN2", x + ", " + y);
    call(q, "QYWATAN", y);
    s.push_back(add + "();");
  }
  // The hyperbolic functions of up to plus and minus ten.
  {
    long long h = 0;
    do h = draw({0, 1000, -1000}, -1000, 1000);
    while (!settled(std::sinh(value(h)), 4, 1e8L) || !settled(std::cosh(value(h)), 4, 1e8L) ||
           !settled(std::tanh(value(h)), 4, 2));
    group("HY");
    set(x, h, 2);
    call(r, "QYWSINH", x);
    call(r2, "QYWCOSH", x);
    call(r3, "QYWTANH", x);
    s.push_back(add + "();");
  }
  // Sums and differences up to twice the largest; the smaller and the order
  // of two values that are the same now and then.
  {
    const long long fa = draw({kLargest, -kLargest, 0, 1, -1}, -kLargest, kLargest);
    const long long fb = rng.chance(20) ? fa : draw({kLargest, -kLargest, 0, 1, -1}, -kLargest, kLargest);
    group("FA");
    set(x, fa, 2);
    set(y, fb, 2);
    call(r, "QYWFLADD", x + ", " + y);
    call(r2, "QYWFLSUB", x + ", " + y);
    call(q, "QYWMIN", x + ", " + y);
    call(n, "QYWNCMPR", x + ", " + y);
    s.push_back(add + "();");
  }
  // The whole numbers around a value with decimals; a value at a half (or
  // next to one) set into a whole number; the fraction and the whole part.
  {
    const long long c = draw({kLargest, -kLargest, 1, -1, 0}, -kLargest, kLargest);
    const long long half = rng.range(-998, 998) * 100 + (rng.yes() ? 1 : -1) * rng.range(49, 51);
    group("CF");
    set(x, c, 2);
    set(y, half, 2);
    call(r, "QYWCEIL", x);
    call(r2, "QYWFLOOR", x);
    call(n, "QYWFLSET", y);
    call(q, "QYWMODF", x + ", " + r3);
    s.push_back(add + "();");
  }
  // A quarter times a half: exact with four decimals, a half cent with two;
  // the quarter rounded to tens of its places.
  {
    // x.25 times 0.50 ends in 0.125 or 0.625: a half cent either way.
    const long long m = rng.range(0, 9999) * 100 + 25;
    group("FM");
    set(x, rng.yes() ? m : -m, 2);
    set(y, 50, 2);
    set(e, rng.range(-2, 1), 0);
    call(r, "QYWFLMUL", x + ", " + y);
    call(q, "QYWFLMUL", x + ", " + y);
    call(r3, "QYWROUND", x + ", " + e);
    s.push_back(add + "();");
  }
  // The quotient and remainder of whole numbers of any sign.
  {
    const long long dividend = draw({9999999, -9999999, 0, 1}, -9999999, 9999999);
    long long divisor = 0;
    while (divisor == 0) divisor = draw({1, -1, 32, 99}, -99, 99);
    group("FD");
    set(x, dividend, 0);
    set(y, divisor, 0);
    call(r, "QYWFLDIV", x + ", " + y);
    call(q, "QYWFLMOD", x + ", " + y);
    s.push_back(add + "();");
  }
  // A whole power of a small base (negative powers below one); a whole
  // number times a power of two and its fraction and power of two.
  {
    const long long base = rng.chance(15) ? 0 : rng.range(1, 12) * (rng.yes() ? 1 : -1);
    const int exponent = base == 0 ? rng.range(0, 6) : rng.range(-5, 6);
    const long long w = rng.range(1, 999) * (rng.yes() ? 1 : -1);
    group("PW");
    set(x, base, 0);
    set(y, exponent, 0);
    set(q, w, 0);
    set(e, rng.range(-5, 10), 0);
    call(r, "QYWPOW", x + ", " + y);
    call(r2, "QYWLDEXP", q + ", " + e);
    call(r3, "QYWFREXP", q + ", " + n);
    s.push_back(add + "();");
  }
  // The bytes and digits of items of three types.
  group("BY");
  call(n, "QYWBYTES", b);
  call(e, "QYWPRCSN", r);
  call(p, "QYWBYTES", str);
  call(l, "QYWPRCSN", b);
  s.push_back(add + "();");

  // Strings: the two joined, cut at the end of the first now and then;
  // joined with a separator, one of them empty now and then.
  const auto letters = [&](int lo, int hi) { return upperLetters(rng, rng.range(lo, hi)); };
  // An empty string is written as a blank.
  const auto quoted = [](const std::string& text) { return "'" + (text.empty() ? std::string(" ") : text) + "'"; };
  group("SC");
  s.push_back(str + " = " + quoted(letters(0, 8)) + ";");
  s.push_back(t + " = " + quoted(letters(1, 8)) + ";");
  call(n, "QYWSCNCT", str + ", " + t);
  s.push_back(add + "();");
  group("SW");
  s.push_back(str + " = " + quoted(letters(1, 5)) + ";");
  s.push_back(t + " = " + quoted(letters(0, 4)) + ";");
  call(n, "QYWSCCWS", str + ", " + t + ", ', '");
  s.push_back(add + "();");
  // Two tokens of a string of words between blanks and commas, the first
  // now and then longer than its target; the span ends at the string's end.
  {
    std::string text = rng.yes() ? " " : "";
    for (int w = 0; w < 3; ++w) {
      text += letters(1, w == 0 ? 5 : 3);
      static const char* const kBetween[] = {" ", ",", ", "};
      text += rng.pick(kBetween);
    }
    text = text.substr(0, 12);
    group("T1");
    s.push_back(str + " = '" + text + "';");
    set(p, 1, 0);
    set(l, 12, 0);
    call(n, "QYWSTOKN", k + ", " + str + ", " + p + ", " + l + ", ' ,'");
    s.push_back(add + "();");
    // The second goes on from where the first left its position and count.
    s.push_back(tag + " = 'T2';");
    call(n, "QYWSTOKN", k + ", " + str + ", " + p + ", " + l + ", ' ,'");
    s.push_back(add + "();");
  }
  // NULs after a string, characters set past them, and all of it blanks
  // again from the first NUL on.
  {
    const int len = rng.range(1, 6);
    const int at = len + rng.range(2, 4), count = rng.range(1, 12 - at + 1);
    group("BK");
    s.push_back(str + " = '" + letters(len, len) + "';");
    s.push_back("QYWSNULT(" + str + ");");
    set(p, at, 0);
    set(l, count, 0);
    s.push_back("QYWSSET(" + str + ", " + p + ", " + l + ", 'X');");
    s.push_back("QYWSBLKT(" + str + ");");
    call(n, "QYWSTLEN", str);
    s.push_back(add + "();");
  }
  return d;
}

}  // namespace testkit::randomapps
