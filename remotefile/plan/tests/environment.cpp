// Plans these tests place are loaded by the executor, which opens conversions
// through the conversion service: it runs on the data built from iconv.
#include <cstdlib>

namespace {

struct UseBuiltCdraData {
  UseBuiltCdraData() { setenv("CDRASRV", OUTPUT_DIR "/cdra-data", 1); }
} useBuiltCdraData;

}  // namespace
