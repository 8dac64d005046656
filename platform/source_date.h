// The date and time a reproducible run writes: SOURCE_DATE_EPOCH, when it is
// set, stands for the clock, so that two runs over the same input give the
// same bytes.
#pragma once

#include <string>

namespace platform {

// A moment as a calendar shows it.
struct CivilTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

struct SourceDate {
  bool set = false;   // the variable is set (and not empty)
  std::string error;  // set but malformed: what is wrong; `time` is then unset
  CivilTime time;     // the moment in UTC
};

// Reads `text` as SOURCE_DATE_EPOCH: seconds since 1970-01-01 00:00:00 UTC, a
// plain decimal number, optionally followed by "." and one to three digits
// of the second (the milliseconds some outputs carry). Up to year 9999.
SourceDate parseSourceDate(const std::string& text);
// The environment's SOURCE_DATE_EPOCH (unset or empty: `set` is false).
SourceDate sourceDateEpoch();

}  // namespace platform
