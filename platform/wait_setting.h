// Waits whose length a test may shorten: the length comes from an environment
// variable (milliseconds, decimal) and falls back to the production value.
#pragma once

namespace platform {

// The milliseconds named by `variable`, or `fallback` when it is unset, empty or
// not a decimal number below one hour.
unsigned waitMilliseconds(const char* variable, unsigned fallback);

// Sleeps for that long (resumes after signals until the time has passed).
void sleepMilliseconds(unsigned milliseconds);

}  // namespace platform
