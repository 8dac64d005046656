/*
 * Reads a wait length from the environment and sleeps for a given number of milliseconds.
 */
#include "wait_setting.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {
constexpr unsigned long kLongestWaitMs = 3600UL * 1000UL;
}

unsigned waitMilliseconds(const char* variable, unsigned fallback) {
  const char* text = variable != nullptr ? std::getenv(variable) : nullptr;
  // strtoul would skip blanks and accept a sign, wrapping -5 to a huge number, so the first
  // character must be a digit.
  if (text == nullptr || *text < '0' || *text > '9') return fallback;
  char* end = nullptr;
  errno = 0;
  unsigned long value = std::strtoul(text, &end, 10);
  if (errno != 0 || *end != '\0' || value >= kLongestWaitMs) return fallback;
  return static_cast<unsigned>(value);
}

void sleepMilliseconds(unsigned milliseconds) {
  timespec left{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  // nanosleep writes the unslept time back into left, so a retry does not start over.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
