#include "draw_arrays.h"

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

const char* const kContinued = "           ";

std::string sharedItem(const std::string& nm, const std::string& type, int bytes) {
  return ":ITEM NAME=" + nm + " TYPE=" + type + " BYTES=" + std::to_string(bytes) + "\n:EITEM.\n";
}

std::string recordItem(const std::string& nm, int occurs) {
  return ":RECDITEM NAME=" + nm + " LEVEL=03 USAGE=SHARED" + (occurs > 1 ? " OCCURS=" + std::to_string(occurs) : "") + "\n";
}

std::string ownItem(const std::string& nm, const std::string& type, int bytes) {
  return ":RECDITEM NAME=" + nm + " LEVEL=03 USAGE=NONSHARED TYPE=" + type + "\n" + kContinued + "BYTES=" +
         std::to_string(bytes) + "\n";
}

}  // namespace

// Each element of the numeric array gets its number times 10000 plus the
// record's number (within 4 digits of either sign), so that no two elements
// are alike and none is zero: an element that a move left out or filled
// twice shows. The character array holds the record's characters in its
// first element and a literal of its own in each other one.
ArraysDrawn drawArrays(uint64_t seed, const std::function<std::string(const std::string&)>& name) {
  SplitMix rng(seed ^ 0x617272617973ull);
  ArraysDrawn d;
  const int numbers = rng.range(3, 5);                       // elements of E in the storage
  const int outNumbers = numbers + (rng.yes() ? 1 : 0);      // and in the output record
  const int chars = rng.range(4, 5);                         // elements of K in the storage
  const int outChars = chars - (rng.chance(40) ? 1 : 0);     // and in the output record
  const int copies = rng.range(3, 4);                        // elements of G in both
  const int charBytes = rng.range(2, 4);
  // The counted MOVEA of characters stops two elements before the output
  // record's last, so that one element more shows there.
  const int count = rng.range(1, outChars - 2);
  const bool countItem = rng.yes();
  const int copyCount = rng.range(1, copies - 1);
  const bool moveForm = rng.yes();

  const std::string in = name("OBYIN"), out = name("OBYOUT"), ws = name("OBYWS");
  const std::string a = name(in + "-A"), c = name(in + "-C");
  const std::string e = name("OBY-E"), k = name("OBY-K"), g = name("OBY-G"), first = name("OBY-F"), last = name("OBY-L");
  const std::string i = name(ws + "-I"), n = name(ws + "-N"), t = name(out + "-T");
  const std::string x = name(ws + "-X");
  const std::string u1 = name(out + "-U1"), u2 = name(out + "-U2"), u3 = name(out + "-U3"), v1 = name(out + "-V1"),
                    v2 = name(out + "-V2");
  // Where the searches start: the first element or another before the
  // match, past the only match, and the last element (where the match is).
  const int firstStart = rng.range(1, 2), pastStart = rng.range(2, numbers);
  const bool literalStart = rng.yes();
  // A counted MOVEA into the output's last element for a count past it.
  const int pastCount = rng.range(2, 3);
  const std::string scan = name("OBY-SCAN"), add = name("OBY-ADD");
  d.process = name("OBY-RUN");
  d.invoked = {scan, add};
  const std::string inFile = name("OBYFI"), outFile = name("OBYFO");
  d.files = {inFile, outFile};

  std::string& parts = d.parts;
  parts += sharedItem(e, "NUM", 6) + sharedItem(k, "CHA", charBytes) + sharedItem(g, "NUM", 6) + sharedItem(first, "NUM", 6) +
           sharedItem(last, "NUM", 6);
  parts += ":RECORD NAME=" + in + " ORG=SERIAL FILENAME=" + inFile + "\n";
  parts += ownItem(a, "BIN", 2) + ownItem(c, "CHA", charBytes) + ":ERECORD.\n";
  parts += ":RECORD NAME=" + ws + " ORG=WORKSTOR\n";
  parts += recordItem(e, numbers) + recordItem(k, chars) + recordItem(g, copies) + recordItem(first, 1) + recordItem(last, 1);
  parts += ownItem(i, "NUM", 2) + ownItem(n, "NUM", 2) + ownItem(x, "NUM", 6) + ":ERECORD.\n";
  parts += ":RECORD NAME=" + out + " ORG=SERIAL FILENAME=" + outFile + "\n";
  parts += recordItem(e, outNumbers) + recordItem(k, outChars) + recordItem(g, copies) + recordItem(first, 1) +
           recordItem(last, 1);
  parts += ownItem(t, "NUM", 3) + ownItem(u1, "NUM", 3) + ownItem(u2, "NUM", 3) + ownItem(u3, "NUM", 3) +
           ownItem(v1, "NUM", 3) + ownItem(v2, "NUM", 3) + ":ERECORD.\n";
  parts += ":FUNC NAME=" + scan + " OPTION=SCAN OBJECT=" + in + "\n" + kContinued + "ERRRTN=QYWRTN\n:EFUNC.\n";
  parts += ":FUNC NAME=" + add + " OPTION=ADD OBJECT=" + out + "\n" + kContinued + "ERRRTN=QYWRTN\n:EFUNC.\n";

  const std::string we = ws + "." + e, wk = ws + "." + k, wg = ws + "." + g;
  auto at = [](const std::string& array, const std::string& sub) { return array + "[" + sub + "]"; };
  const std::string numbersText = std::to_string(numbers);
  Lines lines = {
      scan + "();",
      "WHILE " + in + " NOT EOF AND " + in + " NOT HRD;",
      "  SET " + ws + " EMPTY;",
      "  SET " + out + " EMPTY;",
      // The first and the last element through literal subscripts, those
      // between through an item.
      "  " + at(we, "1") + " = " + a + " + 10000;",
      "  " + at(we, numbersText) + " = " + a + " + " + numbersText + "0000;",
      "  " + i + " = 2;",
      "  WHILE " + i + " < " + numbersText + ";",
      "    " + at(we, i) + " = " + i + " * 10000 + " + a + ";",
      "    " + i + " = " + i + " + 1;",
      "  END;",
      // The first and the last element read through an item subscript.
      "  " + i + " = 1;",
      "  " + ws + "." + first + " = " + at(we, i) + ";",
      "  " + i + " = " + numbersText + ";",
      "  " + ws + "." + last + " = -" + at(we, i) + ";",
      "  MOVE " + c + " TO " + at(wk, "1") + ";",
  };
  for (int j = 2; j <= chars; ++j)
    lines.push_back("  " + at(wk, std::to_string(j)) + " = '" + std::string(static_cast<size_t>(charBytes), static_cast<char>('N' + j)) + "';");
  // One value into the elements from the second on, for a count; QYWTST is
  // left at the last element filled.
  if (countItem) lines.push_back("  " + n + " = " + std::to_string(count) + ";");
  lines.push_back("  MOVEA " + c + " TO " + at(wk, "2") + " FOR " + (countItem ? n : std::to_string(count)) + ";");
  lines.push_back("  MOVE QYWTST TO " + out + "." + t + ";");
  // An array from its second element into another, to the end of either.
  lines.push_back("  MOVEA " + at(we, "2") + " " + wg + ";");
  // The whole storage record into the output record: each array as far as
  // the shorter of its two goes.
  lines.push_back(moveForm ? "  MOVE " + ws + " TO " + out + ";" : "  " + out + " = " + ws + ";");
  // An array into the output's from its second element on, for a count.
  lines.push_back("  MOVEA " + we + " TO " + at(out + "." + g, "2") + " FOR " + std::to_string(copyCount) + ";");
  // The searches of the numbers from a start element: the first element's
  // value from the first (or the second, which misses it), the last
  // element's from the last; the element found, 0 for none, in QYWTST.
  // A miss shows QYWTST 500 higher.
  auto search = [&](const std::string& value, int start, const std::string& into) {
    std::string sub = std::to_string(start);
    if (!literalStart) {
      lines.push_back("  " + i + " = " + sub + ";");
      sub = i;
    }
    lines.push_back("  IF " + value + " IN " + at(we, sub) + ";");
    lines.push_back("    " + out + "." + into + " = QYWTST;");
    lines.push_back("  ELSE;");
    lines.push_back("    " + out + "." + into + " = QYWTST + 500;");
    lines.push_back("  END;");
  };
  search(ws + "." + first, firstStart, u1);
  search(ws + "." + first, pastStart, u2);
  lines.push_back("  " + ws + "." + x + " = " + at(we, numbersText) + ";");
  search(ws + "." + x, numbers, u3);
  // MOVEA at the arrays' ends: one value into the output's last character
  // element for a count past it, and the storage's last number from its
  // own element to the output's first; what each leaves in QYWTST.
  lines.push_back("  MOVEA " + c + " TO " + at(out + "." + k, std::to_string(outChars)) + " FOR " +
                  std::to_string(pastCount) + ";");
  lines.push_back("  MOVE QYWTST TO " + out + "." + v1 + ";");
  lines.push_back("  MOVEA " + at(we, numbersText) + " TO " + out + "." + e + ";");
  lines.push_back("  MOVE QYWTST TO " + out + "." + v2 + ";");
  lines.push_back("  " + add + "();");
  lines.push_back("  " + scan + "();");
  lines.push_back("END;");

  parts += ":FUNC NAME=" + d.process + " OPTION=EXECUTE\n";
  parts += ":STORAGE NAME=" + ws + "\n" + kContinued + "STORTYPE=RECORD\n";
  parts += ":BEFORE.\n" + joinLines(lines) + ":EBEFORE.\n:EFUNC.\n";
  return d;
}

}  // namespace testkit::randomapps
