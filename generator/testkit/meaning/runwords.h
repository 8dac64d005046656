// The special words a run fills for the program: the SQL communication
// area that each SQL statement leaves, with the words that name its parts,
// the flag word QYWSQISL, and the date and time words of the run's clock.
#pragma once

#include <string>
#include <vector>

#include "parts.h"

namespace testkit::meaning {

// A word of the SQL communication area: its shape and its place in the area
// (QYWSQLCA itself is the whole area, at 0).
struct AreaWord {
  Item item;
  size_t offset = 0;
};
const std::vector<AreaWord>& sqlAreaWords();
constexpr size_t kSqlAreaBytes = 136;

// The area as a program's start leaves it: low values, but for the area's
// name, its length and the numbers a statement fills, which are zero.
std::string startingSqlArea();

// The area an SQL statement left: `sign` the sign of its code (0 done, 1 no
// row, -1 an error), `rowsChanged` the rows a statement that changes rows
// changed. What the database alone decides (the code's value, the message
// of an error, the rest of the area) is held in a form of its own here, and
// only what holds whatever database serves the run may be shown.
void fillSqlArea(std::string& area, int sign, int rowsChanged);

// The flag word QYWSQISL: a number of one digit, zero at the start.
Item sqlFlagWord();

// The date and time words (QYWDAY, QYWDAYL, QYWDAYLC, QYWDTE, QYWDTEL,
// QYWDTELC, QYWTIM) with their images for the run's clock `clock`
// (YYYYMMDDHHMMSS); none when the clock is not such a date and time.
struct ClockWord {
  Item item;
  std::string image;
};
std::vector<ClockWord> clockWords(const std::string& clock);

// Whether `clock` is a date of the calendar and a time of day, as
// YYYYMMDDHHMMSS.
bool validClock(const std::string& clock);

}  // namespace testkit::meaning
