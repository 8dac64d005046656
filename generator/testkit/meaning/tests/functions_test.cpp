/*
 * Runs the functions named QYW... through runSpecialFunction on arguments built in memory and
 * compares what the argument list holds afterwards. Each argument pairs an item description with
 * an image of its bytes; results come back in that same list, while the returned string is empty
 * on success and holds the reason on failure. Small builders make the arguments, and shown turns
 * images back into text, so expectations read as plain numbers and characters. Successful calls
 * mostly go through expectCases, which checks inputs as well as results. Failures and calls that
 * build on one another are written out separately.
 */
#include "functions.h"

#include <gtest/gtest.h>

#include "values.h"

namespace mn = testkit::meaning;

namespace {

// The item has to be filled in before the image is made, because numberImage encodes the value
// from the item's description. The parse result is dereferenced unchecked, so value must be text
// that parseNumber accepts.
mn::FunctionArgument number(mn::Type type, int bytes, int decimals, const char* value) {
  mn::FunctionArgument a;
  a.item.name = "I";
  a.item.type = type;
  a.item.bytes = bytes;
  a.item.decimals = decimals;
  a.image = mn::numberImage(a.item, *mn::parseNumber(value));
  return a;
}
// A zoned item of `bytes` digits, `decimals` of them decimals.
mn::FunctionArgument num(int bytes, int decimals, const char* value) {
  return number(mn::Type::Num, bytes, decimals, value);
}
// Leaves the item's type at its default, which shown treats as characters. Text shorter than bytes
// is padded with blanks on the right: chars(5, "A B") holds "A B  ", and an empty text gives an
// item of blanks only.
mn::FunctionArgument chars(int bytes, const std::string& text) {
  mn::FunctionArgument a;
  a.item.name = "C";
  a.item.bytes = bytes;
  a.image = mn::charImage(a.item, text);
  return a;
}
// The item is exactly as long as the text, so no padding is added and a blank at the end belongs
// to the value, as in the separator ", ".
mn::FunctionArgument literal(const std::string& text) {
  mn::FunctionArgument a = chars(static_cast<int>(text.size()), text);
  a.literal = true;
  return a;
}

// An argument as the cases write it: its number, or its characters with a
// NUL shown as "~".
std::string shown(const mn::FunctionArgument& a) {
  // The text carries as many decimals as the item has, so a zero in num(7, 2, ...) reads "0.00"
  // and in num(12, 4, ...) "0.0000". Expected strings must be written with the same decimals. The
  // image must hold a valid number, since the result of numberOf is dereferenced unchecked.
  if (mn::isNumeric(a.item.type)) return mn::toText(*mn::numberOf(a.item, a.image));
  std::string s = a.image;
  // A "~" that is really in the item would read the same as a NUL, so keep it out of the texts
  // used in cases.
  for (char& c : s)
    if (c == '\0') c = '~';
  return s;
}

// One successful call. Inputs are listed in after as well as receiving items, so a function that
// changes an argument it should only read fails its case.
struct Case {
  const char* function;
  std::vector<mn::FunctionArgument> args;
  std::vector<std::string> after;  // each argument afterwards
};

void expectCases(const std::vector<Case>& cases) {
  // Takes a copy, because the call writes its results into args and the list of cases is const.
  for (Case c : cases) {
    // Names the function and the last expected value in a failure message, since many cases share
    // a function. This needs after to hold at least one entry.
    SCOPED_TRACE(std::string(c.function) + " " + c.after.back());
    // ASSERT leaves expectCases at once, so an unknown name also skips the cases behind it,
    // whereas a failed EXPECT lets them run.
    ASSERT_TRUE(mn::isSpecialFunction(c.function));
    EXPECT_EQ(mn::runSpecialFunction(c.function, c.args), "");
    // Guards the loop below, which indexes both vectors with the same i.
    ASSERT_EQ(c.args.size(), c.after.size());
    for (size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(shown(c.args[i]), c.after[i]) << "argument " << i + 1;
  }
}

}  // namespace

// The functions computed in extended precision, stored into the receiving
// item rounded half away from zero: the value at 0, at the largest its
// argument holds and its negative, and where the digits kept need rounding.
TEST(MeaningFunctions, ExtendedPrecision) {
  // A fresh zero item for each case, with eight digits before the point and four after it.
  const auto r = [] { return num(12, 4, "0"); };
  // The receiving item decides how many digits survive: the root of 9999999.99 is about 3162.2776
  // and becomes 3162.28 with two decimals, while the root of 2.25 is 1.5 and becomes 2 with none.
  // Results below half of the last place turn into zero, as with the exponential of -10, about
  // 0.000045.
  expectCases({
      {"QYWSQRT", {num(7, 2, "99999.99"), r()}, {"99999.99", "316.2278"}},
      {"QYWSQRT", {num(9, 2, "9999999.99"), num(9, 2, "0")}, {"9999999.99", "3162.28"}},
      {"QYWSQRT", {num(7, 2, "0"), r()}, {"0.00", "0.0000"}},
      {"QYWSQRT", {num(7, 2, "2.25"), num(3, 0, "0")}, {"2.25", "2"}},
      {"QYWLOG10", {num(7, 2, "0.01"), r()}, {"0.01", "-2.0000"}},
      {"QYWLOG10", {num(9, 0, "100000000"), num(3, 0, "0")}, {"100000000", "8"}},
      {"QYWLOG", {num(9, 2, "9999999.99"), r()}, {"9999999.99", "16.1181"}},
      {"QYWLOG", {num(3, 0, "1"), r()}, {"1", "0.0000"}},
      {"QYWEXP", {num(3, 0, "1"), r()}, {"1", "2.7183"}},
      {"QYWEXP", {num(3, 0, "-10"), r()}, {"-10", "0.0000"}},
      {"QYWSIN", {num(3, 0, "0"), r()}, {"0", "0.0000"}},
      {"QYWCOS", {num(9, 2, "9999999.99"), r()}, {"9999999.99", "-0.9030"}},
      {"QYWTAN", {num(3, 0, "-1"), r()}, {"-1", "-1.5574"}},
      {"QYWASIN", {num(3, 0, "1"), r()}, {"1", "1.5708"}},
      {"QYWACOS", {num(3, 0, "-1"), r()}, {"-1", "3.1416"}},
      {"QYWATAN", {num(9, 2, "-9999999.99"), r()}, {"-9999999.99", "-1.5708"}},
      {"QYWSINH", {num(3, 0, "1"), r()}, {"1", "1.1752"}},
      {"QYWCOSH", {num(3, 0, "1"), r()}, {"1", "1.5431"}},
      {"QYWTANH", {num(3, 0, "-1"), r()}, {"-1", "-0.7616"}},
      // The first argument is y, the second x: exchanged they give another
      // angle.
      {"QYWATAN2", {num(3, 0, "1"), num(3, 0, "-1"), r()}, {"1", "-1", "2.3562"}},
      {"QYWATAN2", {num(3, 0, "-1"), num(3, 0, "1"), r()}, {"-1", "1", "-0.7854"}},
      {"QYWATAN2", {num(3, 0, "0"), num(3, 0, "0"), r()}, {"0", "0", "0.0000"}},
  });
}

// The functions of decimal values, exact before the store rounds them.
TEST(MeaningFunctions, DecimalArithmetic) {
  const auto r = [] { return num(12, 4, "0"); };
  // Several cases land exactly on half of the last place kept: -1/32 is -0.03125 and gives
  // -0.0313, and 3 times 2 to the -5 is 0.09375 and gives 0.0938. QYWFREXP puts the power in its
  // second argument and the fraction in its third: 17 is 0.53125 times 2 to the 5. In the QYWROUND
  // case with two roundings, 2.45 becomes 2.5 and then 3, where a single rounding to a whole
  // number would give 2.
  expectCases({
      {"QYWFLADD", {num(9, 2, "9999999.99"), num(9, 2, "0.01"), r()}, {"9999999.99", "0.01", "10000000.0000"}},
      {"QYWFLSUB", {num(9, 2, "0"), num(9, 2, "-9999999.99"), num(9, 2, "0")}, {"0.00", "-9999999.99", "9999999.99"}},
      {"QYWFLSUB", {num(3, 0, "1"), num(3, 0, "3"), r()}, {"1", "3", "-2.0000"}},
      // Half a cent, away from zero.
      {"QYWFLMUL", {num(5, 2, "-2.25"), num(3, 2, "0.50"), num(5, 2, "0")}, {"-2.25", "0.50", "-1.13"}},
      {"QYWFLMUL", {num(5, 2, "4.25"), num(3, 2, "0.50"), num(5, 2, "0")}, {"4.25", "0.50", "2.13"}},
      {"QYWFLDIV", {num(3, 0, "2"), num(3, 0, "3"), r()}, {"2", "3", "0.6667"}},
      {"QYWFLDIV", {num(3, 0, "-1"), num(3, 0, "32"), r()}, {"-1", "32", "-0.0313"}},
      // The remainder keeps the dividend's sign.
      {"QYWFLMOD", {num(3, 0, "-7"), num(3, 0, "3"), r()}, {"-7", "3", "-1.0000"}},
      {"QYWFLMOD", {num(3, 0, "7"), num(3, 0, "-3"), r()}, {"7", "-3", "1.0000"}},
      {"QYWFLMOD", {num(3, 1, "7.5"), num(3, 0, "2"), r()}, {"7.5", "2", "1.5000"}},
      {"QYWPOW", {num(3, 0, "2"), num(3, 0, "10"), r()}, {"2", "10", "1024.0000"}},
      {"QYWPOW", {num(3, 0, "-2"), num(3, 0, "3"), r()}, {"-2", "3", "-8.0000"}},
      {"QYWPOW", {num(3, 0, "2"), num(3, 0, "-3"), num(3, 2, "0")}, {"2", "-3", "0.13"}},
      {"QYWPOW", {num(3, 0, "0"), num(3, 0, "0"), r()}, {"0", "0", "1.0000"}},
      {"QYWPOW", {num(3, 0, "9"), num(3, 1, "0.5"), r()}, {"9", "0.5", "3.0000"}},
      {"QYWLDEXP", {num(3, 0, "3"), num(3, 0, "-5"), r()}, {"3", "-5", "0.0938"}},
      {"QYWLDEXP", {num(3, 0, "-999"), num(3, 0, "10"), r()}, {"-999", "10", "-1022976.0000"}},
      {"QYWFREXP", {num(3, 0, "8"), num(3, 0, "0"), r()}, {"8", "4", "0.5000"}},
      {"QYWFREXP", {num(3, 0, "-3"), num(3, 0, "0"), r()}, {"-3", "2", "-0.7500"}},
      {"QYWFREXP", {num(3, 2, "0.01"), num(3, 0, "0"), r()}, {"0.01", "-6", "0.6400"}},
      {"QYWFREXP", {num(3, 0, "0"), num(3, 0, "5"), r()}, {"0", "0", "0.0000"}},
      {"QYWFREXP", {num(3, 0, "17"), num(3, 0, "0"), r()}, {"17", "5", "0.5313"}},
      {"QYWMODF", {num(5, 2, "-12.75"), num(3, 0, "0"), r()}, {"-12.75", "-12", "-0.7500"}},
      {"QYWROUND", {num(3, 2, "2.35"), num(3, 0, "1"), r()}, {"2.35", "1", "2.4000"}},
      {"QYWROUND", {num(3, 1, "-2.5"), num(3, 0, "0"), r()}, {"-2.5", "0", "-3.0000"}},
      {"QYWROUND", {num(4, 0, "1250"), num(3, 0, "-2"), r()}, {"1250", "-2", "1300.0000"}},
      {"QYWROUND", {num(6, 2, "-1249.99"), num(3, 0, "-2"), r()}, {"-1249.99", "-2", "-1200.0000"}},
      // Rounded by the function, then again by the store.
      {"QYWROUND", {num(3, 2, "2.45"), num(3, 0, "1"), num(3, 0, "0")}, {"2.45", "1", "3"}},
      {"QYWCEIL", {num(3, 1, "-2.5"), r()}, {"-2.5", "-2.0000"}},
      {"QYWCEIL", {num(3, 2, "2.01"), r()}, {"2.01", "3.0000"}},
      {"QYWFLOOR", {num(3, 2, "-2.01"), r()}, {"-2.01", "-3.0000"}},
      {"QYWFLOOR", {num(9, 2, "9999999.99"), r()}, {"9999999.99", "9999999.0000"}},
      {"QYWFLSET", {num(3, 2, "-1.25"), num(3, 1, "0")}, {"-1.25", "-1.3"}},
      {"QYWABS", {num(9, 2, "-9999999.99"), r()}, {"-9999999.99", "9999999.9900"}},
      {"QYWMIN", {num(3, 0, "1"), num(3, 0, "-1"), r()}, {"1", "-1", "-1.0000"}},
      {"QYWMAX", {num(3, 0, "1"), num(3, 0, "-1"), r()}, {"1", "-1", "1.0000"}},
      {"QYWNCMPR", {num(3, 2, "-0.01"), num(3, 2, "-0.02"), num(3, 0, "0")}, {"-0.01", "-0.02", "1"}},
      {"QYWNCMPR", {num(3, 0, "1"), num(3, 0, "2"), num(3, 0, "5")}, {"1", "2", "-1"}},
      {"QYWNCMPR", {num(3, 0, "2"), num(5, 2, "2.00"), num(3, 0, "5")}, {"2", "2.00", "0"}},
      {"QYWBYTES", {num(9, 2, "0"), num(3, 0, "0")}, {"0.00", "9"}},
      {"QYWBYTES", {number(mn::Type::Bin, 4, 0, "0"), num(3, 0, "0")}, {"0", "4"}},
      {"QYWPRCSN", {number(mn::Type::Bin, 4, 0, "0"), num(3, 0, "0")}, {"0", "9"}},
      {"QYWPRCSN", {chars(12, ""), num(3, 0, "0")}, {"            ", "12"}},
  });
}

// Lengths leave out the blanks that pad an item but count those inside the text. The first
// argument of QYWSCNCT and QYWSCCWS is both input and result: "ABC" and "DEFG" are cut to the six
// characters that fit, and the last argument gets the resulting length.
TEST(MeaningFunctions, Strings) {
  const auto n = [] { return num(3, 0, "0"); };
  // The three QYWSTOKN cases walk one string, each starting with the position and length the
  // previous one left. From 1 and 12 the leading blank is skipped, "AB" is found, and 4 and 9
  // remain; then the comma is skipped, and 8 and 5 remain after "CDE". Position plus length stays
  // 13, one past the end of the span. The count is the token's full length, so it is 3 although
  // the two-character item keeps only "CD".
  expectCases({
      {"QYWSCNCT", {chars(6, "ABC"), chars(4, "DEFG"), n()}, {"ABCDEF", "DEFG", "6"}},
      {"QYWSCNCT", {chars(6, ""), literal("XY"), n()}, {"XY    ", "XY", "2"}},
      {"QYWSCCWS", {chars(12, "AB"), chars(4, "CD"), literal(", "), n()}, {"AB, CD      ", "CD  ", ", ", "6"}},
      // No separator beside an empty string.
      {"QYWSCCWS", {chars(12, "AB"), chars(4, ""), literal(", "), n()}, {"AB          ", "    ", ", ", "2"}},
      {"QYWSTOKN",
       {chars(4, "XXXX"), chars(12, " AB,CDE"), num(3, 0, "1"), num(3, 0, "12"), literal(" ,"), n()},
       {"AB  ", " AB,CDE     ", "4", "9", " ,", "2"}},
      {"QYWSTOKN",
       {chars(2, ""), chars(12, " AB,CDE"), num(3, 0, "4"), num(3, 0, "9"), literal(" ,"), n()},
       {"CD", " AB,CDE     ", "8", "5", " ,", "3"}},
      // None left: an empty token, the position past the span.
      {"QYWSTOKN",
       {chars(2, "ZZ"), chars(12, " AB,CDE"), num(3, 0, "8"), num(3, 0, "5"), literal(" ,"), n()},
       {"  ", " AB,CDE     ", "13", "0", " ,", "0"}},
      {"QYWSTLEN", {chars(5, "A B"), n()}, {"A B  ", "3"}},
  });
  // These calls form a chain outside expectCases, because each starts from the image the one
  // before it left. The order matters: here the blanks after "AB" become NULs.
  std::vector<mn::FunctionArgument> s = {chars(7, "AB")};
  EXPECT_EQ(mn::runSpecialFunction("QYWSNULT", s), "");
  EXPECT_EQ(shown(s[0]), "AB~~~~~");
  // Position 5 and length 2 fill characters 5 and 6 with "X", leaving NULs on both sides of them.
  std::vector<mn::FunctionArgument> set = {s[0], num(3, 0, "5"), num(3, 0, "2"), literal("X")};
  EXPECT_EQ(mn::runSpecialFunction("QYWSSET", set), "");
  EXPECT_EQ(shown(set[0]), "AB~~XX~");
  // Everything from the first NUL on turns blank, including the "XX" that stands after it, so only
  // "AB" is left.
  std::vector<mn::FunctionArgument> blank = {set[0]};
  EXPECT_EQ(mn::runSpecialFunction("QYWSBLKT", blank), "");
  EXPECT_EQ(shown(blank[0]), "AB     ");
  EXPECT_TRUE(blank[0].written);
}

// Arguments the functions have no value for, and values the receiving item
// cannot hold, end the run; a receiving item a function stored into before
// keeps what it got.
TEST(MeaningFunctions, NoValue) {
  struct Failing {
    const char* function;
    std::vector<mn::FunctionArgument> args;
    // A fragment of the expected message, searched for anywhere in it, so the wording around it
    // may change.
    const char* why;
  } cases[] = {
      {"QYWSQRT", {num(3, 2, "-0.01"), num(3, 0, "0")}, "no square root"},
      {"QYWLOG", {num(3, 0, "0"), num(3, 0, "0")}, "no logarithm of 0"},
      {"QYWASIN", {num(3, 2, "1.01"), num(3, 0, "0")}, "no arc sine"},
      {"QYWFLDIV", {num(3, 0, "1"), num(3, 0, "0"), num(3, 0, "0")}, "divided by zero"},
      {"QYWFLMOD", {num(3, 0, "1"), num(3, 0, "0"), num(3, 0, "0")}, "divided by zero"},
      {"QYWPOW", {num(3, 0, "0"), num(3, 0, "-1"), num(3, 0, "0")}, "zero to the negative power"},
      {"QYWPOW", {num(3, 0, "-8"), num(3, 1, "0.5"), num(3, 0, "0")}, "no whole number"},
      {"QYWLDEXP", {num(3, 0, "1"), num(3, 1, "0.5"), num(3, 0, "0")}, "not a whole number"},
      {"QYWROUND", {num(3, 0, "1"), num(3, 0, "19"), num(3, 0, "0")}, "outside -18 to 18"},
      {"QYWFLADD", {num(9, 2, "9999999.99"), num(9, 2, "0.01"), num(9, 2, "0")}, "does not fit"},
      {"QYWEXP", {num(3, 0, "999"), num(9, 0, "0")}, "too large"},
      {"QYWSQRT", {chars(3, "4"), num(3, 0, "0")}, "argument 1 is not a number"},
      {"QYWSTOKN", {chars(2, ""), chars(4, "AB"), num(3, 0, "0"), num(3, 0, "1"), literal(","), num(3, 0, "0")},
       "lie outside the 4 characters of argument 2"},
      {"QYWSTOKN", {chars(2, ""), chars(4, "AB"), num(3, 0, "2"), num(3, 0, "4"), literal(","), num(3, 0, "0")},
       "lie outside"},
  };
  // Works on the cases themselves instead of copies, so args still shows below what the failed
  // call did to it.
  for (Failing& c : cases) {
    SCOPED_TRACE(c.function);
    // The streamed call is evaluated only when the expectation fails; it runs the function a
    // second time to print the whole message. The two QYWSTOKN cases miss the span at either end:
    // position 0 lies before the first character, and position 2 with length 4 would reach
    // character 5 of 4.
    EXPECT_NE(mn::runSpecialFunction(c.function, c.args).find(c.why), std::string::npos)
        << mn::runSpecialFunction(c.function, c.args);
    // The last argument is a receiving item in every case here, and a failed call must leave it
    // unwritten.
    EXPECT_FALSE(c.args.back().written);
  }
  // QYWFREXP stores the power before the fraction it cannot store.
  std::vector<mn::FunctionArgument> f = {num(5, 0, "-3"), num(3, 0, "0"), chars(1, "")};
  // -3 is -0.75 times 2 to the 2, so the power 2 is already stored when the character item refuses
  // the fraction. A failed call may therefore have changed some of its arguments.
  EXPECT_NE(mn::runSpecialFunction("QYWFREXP", f), "");
  EXPECT_EQ(shown(f[1]), "2");
  EXPECT_FALSE(f[2].written);
  // Beginning with QYW is not enough to be one of these functions.
  EXPECT_FALSE(mn::isSpecialFunction("QYWCONCT"));
  // QYWSTOKN delivers a count in its last argument, while QYWSBLKT only changes the string it is
  // given.
  EXPECT_TRUE(mn::hasValue("QYWSTOKN"));
  EXPECT_FALSE(mn::hasValue("QYWSBLKT"));
}
