#include "source_date.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {
// 9999-12-31 23:59:59 UTC: later stamps do not fit the four-digit years the
// outputs carry.
constexpr int64_t kLastSecond = 253402300799;
}  // namespace

SourceDate parseSourceDate(const std::string& text) {
  SourceDate out;
  out.set = true;
  const size_t dot = text.find('.');
  const std::string whole = text.substr(0, dot), fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  auto digits = [](const std::string& s) {
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return !s.empty();
  };
  if (!digits(whole) || (dot != std::string::npos && (!digits(fraction) || fraction.size() > 3))) {
    out.error = "SOURCE_DATE_EPOCH \"" + text + "\" is not seconds since 1970 (digits, optionally .NNN)";
    return out;
  }
  int64_t seconds = 0;
  for (char c : whole) {
    seconds = seconds * 10 + (c - '0');
    if (seconds > kLastSecond) {
      out.error = "SOURCE_DATE_EPOCH " + text + " lies after the year 9999";
      return out;
    }
  }
  int millisecond = 0;
  for (size_t i = 0; i < 3; ++i) millisecond = millisecond * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  const time_t t = static_cast<time_t>(seconds);
  struct tm utc {};
  gmtime_r(&t, &utc);
  out.time = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millisecond};
  return out;
}

SourceDate sourceDateEpoch() {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (value == nullptr || *value == '\0') return SourceDate{};
  return parseSourceDate(value);
}

}  // namespace platform
