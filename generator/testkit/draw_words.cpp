#include "draw_words.h"

#include <algorithm>

#include "draw_common.h"

namespace testkit::randomapps {

// QYWTST and QYWMNO are binary items of two bytes every program has: each is
// given a value (up to the four digits it holds, and its negative), used as
// an operand of arithmetic and of a comparison, stored into from an
// expression, and moved out to a record that is written, so that every value
// shows in the file.
WordsDrawn drawSpecialWords(uint64_t seed, const std::function<std::string(const std::string&)>& name) {
  SplitMix rng(seed ^ 0x776F726473ull);
  WordsDrawn d;
  const std::string record = name("OBWOUT"), item = name("OBWOUT-N"), add = name("OBW-ADD");
  d.file = name("OBWFO");
  d.processes = {add};
  d.parts = ":RECORD NAME=" + record + " ORG=SERIAL FILENAME=" + d.file + "\n" + ":RECDITEM NAME=" + item +
            " LEVEL=03 USAGE=NONSHARED TYPE=BIN\n           BYTES=4\n" + ":ERECORD.\n" + ":FUNC NAME=" + add + " OPTION=ADD OBJECT=" + record +
            "\n:EFUNC.\n";
  // A first value at a limit of the item now and then, a second that keeps
  // their sum within it.
  const int limits[] = {9999, -9999, 0, 1, -1};
  const int first = rng.chance(50) ? limits[rng.below(5)] : rng.range(-9999, 9999);
  const int low = std::max(-9999, -9999 - first), high = std::min(9999, 9999 - first);
  const int second = rng.range(low, high);
  auto out = [&](const std::string& from) {
    d.statements.push_back("MOVE " + from + " TO " + item + ";");
    d.statements.push_back(add + "();");
  };
  d.statements.push_back("QYWTST = " + std::to_string(first) + ";");
  out("QYWTST");
  d.statements.push_back("QYWMNO = QYWTST + " + std::to_string(second) + ";");
  out("QYWMNO");
  d.statements.push_back(item + " = QYWMNO - QYWTST;");
  d.statements.push_back(add + "();");
  d.statements.push_back("MOVE QYWMNO TO QYWTST;");
  out("QYWTST");
  d.statements.push_back("IF QYWTST < QYWMNO OR QYWMNO = " + std::to_string(first + second) + ";");
  d.statements.push_back("  " + item + " = 1;");
  d.statements.push_back("  " + add + "();");
  d.statements.push_back("END;");
  return d;
}

}  // namespace testkit::randomapps
