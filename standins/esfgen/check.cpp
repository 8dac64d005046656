#include "check.h"

namespace esfgen {

// This build carries no COBOL check library: --check is refused before a
// file is written.
int checkPrograms(const CheckRequest&, std::FILE* out) {
  std::fprintf(out, "esfgen: --check is not available in this build\n");
  return kCheckUnavailable;
}

}  // namespace esfgen
