// Values of the statement language and the images items keep them in: the
// bytes a batch program holds in a record for each item type, and the
// arithmetic and moves the statements do on them.
#pragma once

#include <optional>
#include <string>

#include "parts.h"

namespace testkit::meaning {

bool isNumeric(Type t);
// The digits an item holds (a binary item of 4 bytes holds 9) and, of them,
// the integer digits.
int digitsOf(const Item& item);
int integerDigitsOf(const Item& item);

// Arithmetic on decimals. Products and quotients keep at most `kMaxScale`
// decimals (more than any item holds, so the truncation a store does is the
// one that counts).
constexpr int kMaxScale = 18;
Decimal rescale(Decimal v, int scale, bool round = false);  // truncates, or rounds half away from zero
Decimal add(Decimal a, Decimal b);
Decimal subtract(Decimal a, Decimal b);
Decimal multiply(Decimal a, Decimal b);
std::optional<Decimal> divide(Decimal a, Decimal b);  // none when b is 0
int compare(Decimal a, Decimal b);
Decimal negate(Decimal a);
std::string toText(Decimal v);  // "-12.50"
// A numeric literal as written ("-7", "+.5", "469.83"); none when it is not one.
std::optional<Decimal> parseNumber(const std::string& text);

// Whether `v`, truncated to the item's decimals, fits its integer digits.
bool fits(const Item& item, Decimal v);
// `v` cut to the item's digits: decimals truncated, high-order digits dropped.
Decimal truncateTo(const Item& item, Decimal v);

// The image of a number in a numeric item (the value cut to the item as
// `truncateTo` does); of characters in a character item (left-justified,
// blank-filled or cut).
std::string numberImage(const Item& item, Decimal v);
std::string charImage(const Item& item, const std::string& chars);
// The image of a number cut to a zoned or packed item, keeping its sign: a
// negative number whose digits kept are all zeros leaves a negative zero,
// as a move or a store that drops its high-order digits does.
std::string signedImage(const Item& item, Decimal v);
// The number a numeric item's image holds; none when its bytes are no
// number of its type (the run then ends on a data exception).
std::optional<Decimal> numberOf(const Item& item, const std::string& image);
// The empty image of an item: blanks for characters, zero for numbers, low
// values for hexadecimal items.
std::string emptyImage(const Item& item);

}  // namespace testkit::meaning
