// The one seam between the executor and the character conversion service. Every
// call of the service's operations goes through these pointers, so the service
// can be bound (or replaced by a test double) in one place. The pointers have
// the service's own types: a double is a drop-in for the library.
#pragma once

#include <cstdint>

#include "qhvcdra.h"

namespace ddc {

struct CdraServices {
  decltype(&::CDRMSCI) CDRMSCI;
  decltype(&::CDRMSCP) CDRMSCP;
  decltype(&::CDRMSCC) CDRMSCC;
  decltype(&::CDRGESE) CDRGESE;
  decltype(&::CDRGCTL) CDRGCTL;
  decltype(&::CDRSMXC) CDRSMXC;
};

// The services in force.
const CdraServices& cdra();

// Replaces the services (null restores the conversion service library) and
// returns the previous table. For tests and benchmarks.
const CdraServices* setCdraServices(const CdraServices* services);

// The binding to the conversion service library.
const CdraServices& libraryCdraServices();

// Opens a multi-step conversion for a CCSID pair {source CCSID, source string
// type, target CCSID, target string type}; GCCASN 0 takes the pair's default
// method.
inline void openConversion(const uint32_t pair[4], Token* token, FeedBack* feedback) {
  const int32_t numbers[4] = {static_cast<int32_t>(pair[0]), static_cast<int32_t>(pair[1]),
                              static_cast<int32_t>(pair[2]), static_cast<int32_t>(pair[3])};
  const int32_t gccasn = 0;
  cdra().CDRMSCI(&numbers[0], &numbers[1], &numbers[2], &numbers[3], &gccasn, token, feedback);
}

// The status of a FeedBack as the executor compares it (signed 16 bits).
inline int16_t statusOf(const FeedBack& feedback) { return static_cast<int16_t>(feedback.status); }
inline int16_t reasonOf(const FeedBack& feedback) { return static_cast<int16_t>(feedback.reason); }

}  // namespace ddc
