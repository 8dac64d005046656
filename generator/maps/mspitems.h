// The placement of a data entry's clause that the working-storage and
// linkage writers of the mapping services program share.
#pragma once

#include <cstddef>
#include <string>

#include "astring.h"

namespace msp {

// `head` followed by `clause` starting in `column` (1-based); a head that
// leaves no blank before that column gets exactly one, so a name never runs
// into its clause.
inline AString placed(const AString& head, size_t column, const AString& clause) {
  const size_t stop = column - 1;
  const size_t used = head.length();
  const bool endsInBlank = used > 0 && head.str().back() == ' ';
  size_t pad = 1;
  if (used < stop) pad = stop - used;
  else if (used == stop && endsInBlank) pad = 0;
  return head + AString(std::string(pad, ' ')) + clause;
}

}  // namespace msp
