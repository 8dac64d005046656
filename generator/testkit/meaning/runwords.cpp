#include "runwords.h"

#include <cctype>
#include <cstdio>

#include "values.h"

namespace testkit::meaning {

namespace {

Item word(const char* name, Type type, int bytes) {
  Item it;
  it.name = name;
  it.type = type;
  it.bytes = bytes;
  it.length = static_cast<size_t>(bytes);
  it.level = 77;
  return it;
}

// The places of the area's parts: name, length, code, message length and
// text, the six numbers of the statement's detail, the warning flags.
constexpr size_t kName = 0, kLength = 8, kCode = 12, kMessageLength = 16, kMessage = 18, kMessageBytes = 70,
                 kDetail = 96, kWarnings = 120;

void put(std::string& area, size_t at, const Item& shape, long value) {
  area.replace(at, static_cast<size_t>(shape.bytes), numberImage(shape, Decimal{value, 0}));
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && leap(year) ? 1 : 0);
}

int number(const std::string& text, size_t at, size_t n) { return std::stoi(text.substr(at, n)); }

std::string digits(long value, int width) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*ld", width, value);
  return text;
}

}  // namespace

const std::vector<AreaWord>& sqlAreaWords() {
  static const std::vector<AreaWord> words = {
      {word("QYWSQLCA", Type::Hex, static_cast<int>(kSqlAreaBytes)), 0},
      {word("QYWSQCOD", Type::Bin, 4), kCode},
      {word("QYWSQRRM", Type::Cha, static_cast<int>(kMessageBytes)), kMessage},
      {word("QYWSQRD3", Type::Bin, 4), kDetail + 8},
      {word("QYWSQWN1", Type::Cha, 1), kWarnings + 1},
      {word("QYWSQWN6", Type::Cha, 1), kWarnings + 6},
  };
  return words;
}

std::string startingSqlArea() {
  std::string area(kSqlAreaBytes, '\0');
  area.replace(kName, 8, "SQLCA   ");
  put(area, kLength, word("", Type::Bin, 4), static_cast<long>(kSqlAreaBytes));
  put(area, kCode, word("", Type::Bin, 4), 0);
  put(area, kMessageLength, word("", Type::Bin, 2), 0);
  for (size_t k = 0; k < 6; ++k) put(area, kDetail + 4 * k, word("", Type::Bin, 4), 0);
  return area;
}

void fillSqlArea(std::string& area, int sign, int rowsChanged) {
  area.assign(kSqlAreaBytes, ' ');
  area.replace(kName, 8, "SQLCA   ");
  put(area, kLength, word("", Type::Bin, 4), static_cast<long>(kSqlAreaBytes));
  // No row is the code 100; an error's code is the database's own, of which
  // only the sign is sure.
  put(area, kCode, word("", Type::Bin, 4), sign == 0 ? 0 : sign > 0 ? 100 : -1);
  put(area, kMessageLength, word("", Type::Bin, 2), 0);
  for (size_t k = 0; k < 6; ++k) put(area, kDetail + 4 * k, word("", Type::Bin, 4), k == 2 ? rowsChanged : 0);
}

Item sqlFlagWord() { return word("QYWSQISL", Type::Num, 1); }

bool validClock(const std::string& clock) {
  if (clock.size() != 14) return false;
  for (char c : clock)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const int year = number(clock, 0, 4), month = number(clock, 4, 2), day = number(clock, 6, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return false;
  return number(clock, 8, 2) < 24 && number(clock, 10, 2) < 60 && number(clock, 12, 2) < 60;
}

// The system gives the year in two digits; the long forms widen it with a
// fixed window (00 to 79 are 20YY, 80 to 99 are 19YY), so a clock outside
// 1980 to 2079 shows another century. The character forms follow the run's
// system date formats: YYYY.DDD and MM/DD/YYYY.
std::vector<ClockWord> clockWords(const std::string& clock) {
  if (!validClock(clock)) return {};
  const int year = number(clock, 0, 4), month = number(clock, 4, 2), day = number(clock, 6, 2);
  int dayOfYear = day;
  for (int m = 1; m < month; ++m) dayOfYear += daysIn(year, m);
  const int yy = year % 100, widened = (yy < 80 ? 2000 : 1900) + yy;
  auto numeric = [](const char* name, int bytes, long value) {
    const Item it = word(name, Type::Num, bytes);
    return ClockWord{it, numberImage(it, Decimal{value, 0})};
  };
  auto characters = [](const char* name, int bytes, const std::string& text) {
    const Item it = word(name, Type::Cha, bytes);
    return ClockWord{it, charImage(it, text)};
  };
  return {numeric("QYWDAY", 5, yy * 1000L + dayOfYear),
          numeric("QYWDAYL", 7, widened * 1000L + dayOfYear),
          characters("QYWDAYLC", 8, digits(widened, 4) + "." + digits(dayOfYear, 3)),
          numeric("QYWDTE", 6, yy * 10000L + month * 100L + day),
          numeric("QYWDTEL", 8, widened * 10000L + month * 100L + day),
          characters("QYWDTELC", 10, digits(month, 2) + "/" + digits(day, 2) + "/" + digits(widened, 4)),
          characters("QYWTIM", 8, clock.substr(8, 2) + ":" + clock.substr(10, 2) + ":" + clock.substr(12, 2))};
}

}  // namespace testkit::meaning
