// Test kit: the plan-space load fuzzing entry and its seeds, shared by the
// libFuzzer target and the test that runs it over patched seeds in CI.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ddckit {

// Seed spaces assembled by the kit (every operation, operand class and section).
std::vector<std::vector<uint8_t>> fuzzSeeds();

// Input: byte 0 even: the rest is a space as it stands; odd: the rest picks a
// seed (byte 1) and patches it (triples: u16 offset, value). The space is checked,
// queried, and, when sound and free of user exits, loaded and freed.
int fuzzPlanLoad(const uint8_t* data, size_t size);

}  // namespace ddckit
