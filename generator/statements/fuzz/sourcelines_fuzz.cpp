// Arbitrary block texts written as source-line comments with the statement
// trace on, under an arbitrary range of lead bytes. Every physical line must
// fit column 72, no double-byte character may be split across a cut, and a
// text ending in a lead byte must stop the run with its message, never read
// past the text.
//
// Input: bytes 0 and 1 the lowest and highest lead byte, byte 2 the number of
// lines to write, then the text (read up to its NUL).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "environment.h"
#include "sink.h"
#include "statement.h"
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
  control.nlsSettings = codePage;
  taskSet.control = &control;
  taskSet.commentLvl = 4;
  taskSet.qywTrace = 4;
  Condition::setup(0);
  gen.initialize();
}

// Whether `line` cuts a double-byte character: a lead byte is its last byte,
// or a lead byte is followed by a shift-in or shift-out byte.
bool splitsCharacter(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (!env.isDBCSChar(static_cast<unsigned char>(line[i]))) continue;
    if (i + 1 >= line.size()) return true;
    ++i;
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  if (size < 3) return 0;
  // Lead bytes of the double-byte code pages lie in the upper half.
  codePage[10] = static_cast<unsigned char>(0x80 | data[0]);
  codePage[11] = std::max(codePage[10], data[1]);
  codePage[12] = 0;
  const unsigned lines = data[2] % 64;
  std::vector<char> text(data + 3, data + size);
  text.push_back('\0');
  Tvl_Statement::mlecBuffer = text.data();
  Tvl_Statement::mlecBufferLength = static_cast<uint32_t>(text.size() - 1);
  Tvl_Statement::offsetOfStartOfNextLine = 0;
  Tvl_Statement::lastWrittenLineNumber = 999990;  // numbers past 999999 keep their last six digits
  Tvl_Statement::lastLineOfBlock = 999990 + lines;
  testkit::GenSink sink;
  try {
    Tvl_Statement::writeSourceLines(999990 + lines);
  } catch (const CndSevereError&) {
    // a lead byte before the end of the text
  }
  Condition::returnCode = 0;
  for (const std::string& line : sink.lines()) {
    if (line.size() > 72) std::abort();
    if (line.size() >= 8 && line[6] == '*' && splitsCharacter(line.substr(8))) std::abort();
    if (line.size() >= 13 && line.compare(0, 12, "           \"") == 0 &&
        splitsCharacter(line.substr(12, line.size() - 13)))
      std::abort();
  }
  if (Tvl_Statement::offsetOfStartOfNextLine > text.size() - 1) std::abort();
  return 0;
}
