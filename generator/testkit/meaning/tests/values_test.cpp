#include "values.h"

#include <gtest/gtest.h>

namespace mn = testkit::meaning;

namespace {
mn::Item item(mn::Type t, int bytes, int decimals = 0) {
  mn::Item i;
  i.name = "I";
  i.type = t;
  i.bytes = bytes;
  i.decimals = decimals;
  return i;
}
mn::Decimal num(const char* text) { return *mn::parseNumber(text); }
}  // namespace

// The bytes each item type keeps a number in, worked out from the pictures
// and usages the types get: zoned digits with the minus in the last zone,
// packed digits with a C or D sign half byte, big-endian binary; values cut
// to the item's decimals (truncated) and digits (high-order digits lost).
TEST(MeaningValues, ImagesOfNumbers) {
  struct Case {
    mn::Item item;
    const char* value;
    std::string image;
  } cases[] = {
      {item(mn::Type::Num, 3), "-12", "01r"},
      {item(mn::Type::Num, 5, 2), "12.5", "01250"},
      {item(mn::Type::Num, 5, 2), "-0.019", "0000q"},
      {item(mn::Type::Num, 3), "1234", "234"},
      {item(mn::Type::Numc, 2), "-5", "0u"},
      {item(mn::Type::Pack, 3), "5", std::string("\x00\x00\x5C", 3)},
      {item(mn::Type::Pack, 3), "-7", std::string("\x00\x00\x7D", 3)},
      {item(mn::Type::Pack, 2, 1), "12.34", std::string("\x12\x3C", 2)},
      {item(mn::Type::Pacf, 2), "-999", std::string("\x99\x9D", 2)},
      {item(mn::Type::Bin, 4), "-2", std::string("\xFF\xFF\xFF\xFE", 4)},
      {item(mn::Type::Bin, 2), "12345", std::string("\x09\x29", 2)},  // 2345: four digits
      {item(mn::Type::Bin, 4, 2), "1.5", std::string("\x00\x00\x00\x96", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(mn::numberImage(c.item, num(c.value)), c.image);
    const auto back = mn::numberOf(c.item, c.image);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(mn::toText(*back), mn::toText(mn::truncateTo(c.item, num(c.value))));
  }
}

// Bytes that are no number of the item's type: the run ends on them.
TEST(MeaningValues, BytesThatAreNoNumber) {
  EXPECT_FALSE(mn::numberOf(item(mn::Type::Num, 3), "1 2").has_value());
  EXPECT_FALSE(mn::numberOf(item(mn::Type::Num, 3), "AB1").has_value());
  EXPECT_FALSE(mn::numberOf(item(mn::Type::Num, 2), std::string(2, '\0')).has_value());
  EXPECT_FALSE(mn::numberOf(item(mn::Type::Pack, 2), std::string(2, '\0')).has_value());  // no sign
  EXPECT_FALSE(mn::numberOf(item(mn::Type::Pack, 2), std::string("\x1A\x2C", 2)).has_value());
  EXPECT_EQ(mn::toText(*mn::numberOf(item(mn::Type::Pack, 2), std::string("\x12\x3F", 2))), "123");
}

TEST(MeaningValues, ArithmeticAndRounding) {
  EXPECT_EQ(mn::toText(mn::add(num("1.25"), num("-3"))), "-1.75");
  EXPECT_EQ(mn::toText(mn::multiply(num("-2.5"), num("0.4"))), "-1.00");
  EXPECT_EQ(mn::toText(mn::rescale(*mn::divide(num("10"), num("3")), 2)), "3.33");
  EXPECT_EQ(mn::toText(mn::rescale(*mn::divide(num("2"), num("3")), 1, true)), "0.7");
  EXPECT_EQ(mn::toText(mn::rescale(num("-2.45"), 1, true)), "-2.5");
  EXPECT_EQ(mn::toText(mn::rescale(num("-2.45"), 1)), "-2.4");
  EXPECT_FALSE(mn::divide(num("1"), num("0.00")).has_value());
  EXPECT_FALSE(mn::fits(item(mn::Type::Num, 3), num("1000")));
  EXPECT_TRUE(mn::fits(item(mn::Type::Num, 3), num("999.9")));
  EXPECT_EQ(mn::charImage(item(mn::Type::Cha, 4), "AB"), "AB  ");
  EXPECT_EQ(mn::emptyImage(item(mn::Type::Pack, 2)), std::string("\x00\x0C", 2));
}
