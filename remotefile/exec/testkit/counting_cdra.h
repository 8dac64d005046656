// Test kit: a conversion-service double that counts the conversions opened and
// closed per CCSID pair and can be told to refuse a pair with a given feedback.
// Its queries are the iconv double's (testkit/iconv_cdra.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>

namespace ddckit {

using Pair = std::array<uint32_t, 4>;

struct CountingCdra {
  std::map<Pair, int> opened;  // CDRMSCI calls that succeeded, per pair
  std::map<Pair, int> closed;  // CDRMSCC calls on a token of that pair
  int badCloses = 0;           // closes of a token never opened or closed twice
  std::map<Pair, std::array<int16_t, 2>> refuse;  // pair -> {status, reason}

  int openCount() const;
  int stillOpen() const;
};

// Installs the double for the lifetime of this object (one at a time).
class CountingCdraScope {
 public:
  CountingCdraScope();
  ~CountingCdraScope();
  CountingCdra& counts();
};

}  // namespace ddckit
