// Lays arbitrary logical lines out with the COBOL and source formatters and
// scans them for tokens: every split must make progress and keep its physical
// lines within their columns.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "condition.h"
#include "entry.h"
#include "formatters.h"
#include "taskset.h"

namespace {
YrbControlData control;
unsigned char codePage[128];

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 3;
  codePage[10] = 0x81;  // a double-byte code page: lead bytes 0x81..0x9F
  codePage[11] = 0x9F;
  control.nlsSettings = codePage;
  taskSet.control = &control;
  Condition::setup(0);  // no message output
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  if (size < 1) return 0;
  const bool source = data[0] & 1;
  control.useLineTrace = (data[0] >> 1) & 1;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  LineScanner* f = source ? static_cast<LineScanner*>(sourceFormatter) : cobolFormatter;
  AString line(text), piece;
  size_t rounds = 0;
  try {
    while (f->splitLine(line, piece)) {
      if (piece.length() > 72) std::abort();
      if (++rounds > text.size() + 2) std::abort();  // no progress
      f->finishLine(piece, "SVGEN001");
    }
    f->finishLine(line, "SVGEN001");
  } catch (const CndSevereError&) {
  }
  sequence tokens;
  cobolFormatter->listTokensX(tokens, AString(text), cobolFormatter->delimiters, 1);
  seqFreeAll<AString>(tokens);
  return 0;
}
