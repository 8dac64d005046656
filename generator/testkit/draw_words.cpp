#include "draw_words.h"

#include <algorithm>

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

std::string itemLine(const std::string& name, const char* type, int bytes, int occurs = 1) {
  std::string l = ":RECDITEM NAME=" + name + " LEVEL=03 USAGE=NONSHARED TYPE=" + type + "\n           BYTES=" +
                  std::to_string(bytes) + "\n";
  if (occurs > 1) l += "           OCCURS=" + std::to_string(occurs) + "\n";
  return l;
}

std::string shapeOf(const char* type, int bytes) {
  return std::string("           TYPE=") + type + "\n           BYTES=" + pad(bytes, 5) + "      DECIMALS=00\n";
}

}  // namespace

// The words are given values at the limits of their items and used in every
// context a batch program runs them in; each value they take or hand on is
// moved to the output record, whose every ADD writes all of its items:
// - QYWTST and QYWMNO, binary items of two bytes every program has: stored
//   into from a literal, an item and an expression, arithmetic and compared,
//   the source and the count of MOVEA, the value QYWRTN hands back;
// - QYWRCODE, the program's return code: the same, in a process that keeps
//   its value and puts it back, so that the run ends with the code the rest
//   of the program gave it;
// - QYWSYS, the system's name: the source of MOVEA, and a returned value;
// - QYWRTN with a value inside an IF, so that the statements after it must
//   not run;
// - QYWFLO in a process (or statement group) invoked by another that the main
//   process invokes: it leaves the whole chain, so that neither the caller's
//   statements after the invocation nor the main process's run. It ends the
//   main process, so it goes last there.
WordsDrawn drawSpecialWords(uint64_t seed, const std::function<std::string(const std::string&)>& name) {
  SplitMix rng(seed ^ 0x776F726473ull);
  WordsDrawn d;
  const std::string record = name("OBWOUT"), item = name("OBWOUT-N"), add = name("OBW-ADD");
  const std::string array = name("OBWOUT-A"), chars = name("OBWOUT-C"), sys = name("OBWOUT-S");
  const std::string rc = name("OBW-RC"), kept = name("OBW-RC-K"), ret = name("OBW-RET"), sysFn = name("OBW-SYS");
  const std::string outer = name("OBW-F1"), inner = name("OBW-F2");
  d.file = name("OBWFO");
  d.processes = {add, rc, ret, sysFn, outer, inner};
  // A first value at a limit of the item now and then, a second that keeps
  // their sum within it.
  const int limits[] = {9999, -9999, 0, 1, -1};
  const int first = rng.chance(50) ? limits[rng.below(5)] : rng.range(-9999, 9999);
  const int low = std::max(-9999, -9999 - first), high = std::min(9999, 9999 - first);
  const int second = rng.range(low, high);
  // MOVEA counts: none, fewer than the array holds, all of it, more.
  const int countTst = rng.range(0, 4), countMno = rng.range(0, 4), countRc = rng.range(0, 4);
  const bool innerGroup = rng.yes();
  // The return code the process stores: at its item's limits now and then.
  const int rcLimits[] = {999999999, -999999999, 0, 1, -1};
  const int rcValue = rng.chance(50) ? rcLimits[rng.below(5)] : rng.range(-99999999, 99999999);

  d.parts = ":RECORD NAME=" + record + " ORG=SERIAL FILENAME=" + d.file + "\n" + itemLine(item, "BIN", 4) +
            itemLine(array, "BIN", 4, 3) + itemLine(chars, "CHA", 8, 2) + itemLine(sys, "CHA", 8) + ":ERECORD.\n" +
            ":FUNC NAME=" + add + " OPTION=ADD OBJECT=" + record + "\n:EFUNC.\n";

  auto out = [&](std::vector<std::string>& to, const std::string& from) {
    to.push_back("MOVE " + from + " TO " + item + ";");
    to.push_back(add + "();");
  };
  std::vector<std::string>& s = d.statements;
  s.push_back("QYWTST = " + std::to_string(first) + ";");
  out(s, "QYWTST");
  s.push_back("QYWMNO = QYWTST + " + std::to_string(second) + ";");
  out(s, "QYWMNO");
  s.push_back(item + " = QYWMNO - QYWTST;");
  s.push_back(add + "();");
  s.push_back("MOVE QYWMNO TO QYWTST;");
  out(s, "QYWTST");
  s.push_back("IF QYWTST < QYWMNO OR QYWMNO = " + std::to_string(first + second) + ";");
  s.push_back("  " + item + " = 1;");
  s.push_back("  " + add + "();");
  s.push_back("END;");
  // Into an array: each word as MOVEA's source and count.
  s.push_back("MOVE " + std::to_string(countMno) + " TO QYWMNO;");
  s.push_back("MOVEA QYWTST TO " + array + " FOR QYWMNO;");
  s.push_back(add + "();");
  s.push_back("QYWTST = " + std::to_string(countTst) + ";");
  s.push_back("MOVEA QYWMNO TO " + array + " FOR QYWTST;");
  s.push_back(add + "();");
  s.push_back("MOVEA QYWSYS TO " + chars + ";");
  s.push_back(add + "();");
  s.push_back(rc + "();");
  // QYWRTN hands back the word the record's item names.
  for (int k = 1; k <= 3; ++k) {
    s.push_back(item + " = " + std::to_string(k) + ";");
    s.push_back(item + " = " + ret + "();");
    s.push_back(add + "();");
  }
  s.push_back(sys + " = " + sysFn + "();");
  s.push_back(add + "();");

  // The return code, kept and put back.
  d.parts += ":FUNC NAME=" + rc + " OPTION=EXECUTE\n:STORAGE NAME=" + kept +
             "\n           STORTYPE=ITEM\n           USAGE=NONSHARED\n" + shapeOf("BIN", 4) + ":BEFORE.\n";
  d.parts += "MOVE QYWRCODE TO " + kept + ";\n";
  d.parts += "QYWRCODE = " + std::to_string(rcValue) + ";\n";
  d.parts += "MOVE QYWRCODE TO " + item + ";\n" + add + "();\n";
  d.parts += "QYWRCODE = QYWTST - QYWMNO * 2;\n";
  d.parts += item + " = QYWRCODE + 1;\n" + add + "();\n";
  d.parts += "MOVE QYWMNO TO QYWRCODE;\n";
  d.parts += "IF QYWRCODE = QYWMNO AND QYWRCODE >= QYWTST;\n  " + item + " = 7;\n  " + add + "();\nEND;\n";
  d.parts += "MOVE " + std::to_string(countRc) + " TO QYWRCODE;\n";
  d.parts += "MOVEA QYWRCODE TO " + array + " FOR QYWRCODE;\n" + add + "();\n";
  d.parts += "MOVE " + kept + " TO QYWRCODE;\n:EBEFORE.\n:EFUNC.\n";

  // A value handed back from inside an IF: what follows it must not run.
  d.parts += ":FUNC NAME=" + ret + " OPTION=EXECUTE\n:RETURN    TYPE=BIN\n           BYTES=00004      DECIMALS=00\n:BEFORE.\n";
  d.parts += "IF " + item + " = 1;\n  QYWRTN(QYWTST);\nEND;\n";
  d.parts += "IF " + item + " = 2;\n  QYWRTN(QYWMNO);\nEND;\n";
  d.parts += "QYWRTN(QYWRCODE);\n:EBEFORE.\n:EFUNC.\n";
  d.parts += ":FUNC NAME=" + sysFn + " OPTION=EXECUTE\n:RETURN    TYPE=CHA\n           BYTES=00008      DECIMALS=00\n:BEFORE.\n";
  d.parts += "QYWRTN(QYWSYS);\n:EBEFORE.\n:EFUNC.\n";

  // QYWFLO two invocations down, each level writing before and after.
  d.last = {item + " = 51;", add + "();", outer + "();", item + " = 55;", add + "();"};
  d.parts += ":FUNC NAME=" + outer + " OPTION=EXECUTE\n:BEFORE.\n";
  d.parts += item + " = 52;\n" + add + "();\n" + inner + "();\n" + item + " = 54;\n" + add + "();\n:EBEFORE.\n:EFUNC.\n";
  const std::string innerText = item + " = 53;\n" + add + "();\nQYWFLO;\n" + item + " = 56;\n" + add + "();\n";
  if (innerGroup) d.parts += ":GROUP NAME=" + inner + "\n:STMTS.\n" + innerText + ":ESTMTS.\n:EGROUP.\n";
  else d.parts += ":FUNC NAME=" + inner + " OPTION=EXECUTE\n:BEFORE.\n" + innerText + ":EBEFORE.\n:EFUNC.\n";
  return d;
}

}  // namespace testkit::randomapps
