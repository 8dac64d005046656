// Internal switches of the SQL clause checker, for its tests.
#pragma once

namespace sqlcheck {

// Turns the run skipping of the checker on (the default) or off, so the tests
// can compare it with one state routine call per character.
void setQuietRunSkipping(bool on);

}  // namespace sqlcheck
