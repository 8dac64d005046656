// A stand-in of the model's run until the interpreter lands: it reads
// nothing and says so, so that every run counts as not compared.
#include "meaning.h"

namespace testkit::meaning {

RunResult run(const Parts&, const RunInput&) {
  RunResult r;
  r.understood = false;
  r.notUnderstood = "the model's interpreter is not built yet";
  return r;
}

}  // namespace testkit::meaning
