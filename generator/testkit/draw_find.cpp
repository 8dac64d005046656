#include "draw_find.h"

#include <algorithm>
#include <set>

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

std::string recordItem(const std::string& name, const char* type, int bytes) {
  return ":RECDITEM NAME=" + name + " LEVEL=03 USAGE=NONSHARED TYPE=" + type + "\n           BYTES=" +
         std::to_string(bytes) + "\n";
}

struct Column {
  std::string name;
  const char* type;
  int bytes;
};

// A row's values, in the order of the table's columns.
struct Row {
  std::string c4, n4, c9, n9, cs;
};

// A number now and then at a limit of its digits, else anywhere up to it.
int drawLimited(SplitMix& rng, int digits) {
  const int largest = static_cast<int>(power10(digits) - 1);
  const int limits[] = {largest, 0, 1};
  return rng.chance(30) ? limits[rng.below(3)] : rng.range(0, largest);
}

}  // namespace

// A search value meets a code column of characters as the compiled relation
// meets them: a binary word by its digits, as many as it holds and without
// its sign, so QYWTST and QYWMNO (four digits) search the four-character
// column and QYWRCODE (nine) the nine-character one, and QYWSYS its own
// eight characters. Each column holds a code a word matches and, for the
// binary words, one that holds the same number without its zeros in front
// ("37" for 37), which only a lookup that reads the codes as numbers finds.
// A code stands twice, the first row being the one found. Each word is
// looked up once by FIND and once by RETR, found by one of them and missed by
// the other; after each lookup the record shows whether the true or the
// false process ran, and QYWTST (the row found, 0 for none), QYWMNO and
// QYWRCODE. RETR moves into QYWMNO and QYWRCODE, set to -1 before so that a
// miss shows; one RETR searches with the word it moves into.
FindDrawn drawFindWords(uint64_t seed, const std::function<std::string(const std::string&)>& name) {
  SplitMix rng(seed ^ 0x66696E64ull);
  FindDrawn d;
  d.table = name("OBTAB");
  const std::string c4 = name("OBT-C4"), n4 = name("OBT-N4"), c9 = name("OBT-C9"), n9 = name("OBT-N9");
  const std::string cs = name("OBT-CS");
  const std::string record = name("OBTOUT"), tag = name("OBTOUT-K"), flag = name("OBTOUT-F");
  const std::string tst = name("OBTOUT-T"), mno = name("OBTOUT-M"), rc = name("OBTOUT-R");
  const std::string add = name("OBT-ADD"), run = name("OBT-RUN"), yes = name("OBT-YES"), no = name("OBT-NO");
  const std::string kept = name("OBT-RC-K");
  d.file = name("OBTFO");
  d.processes = {run, add, yes, no};

  // The words' values: a number each word finds, and one it misses.
  const int tstHit = rng.range(1, 9999), mnoHit = rng.range(1, 9999);
  int trap = rng.range(1, 999);
  while (trap == tstHit || trap == mnoHit) trap = rng.range(1, 999);
  const int rcHit = rng.chance(30) ? 999999999 : rng.range(1, 999999999);
  const bool krobatch = rng.yes();  // which of the runs' two systems the table holds

  // The rows: letters where no word is to match, the codes in rows of their
  // own, in a drawn order.
  const int rows = rng.range(4, 6);
  std::vector<Row> table(static_cast<size_t>(rows));
  for (Row& r : table) {
    r.c4 = upperLetters(rng, 4);
    r.c9 = upperLetters(rng, 9);
    r.cs = upperLetters(rng, 8);
    r.n4 = std::to_string(drawLimited(rng, 4));
    r.n9 = std::to_string(drawLimited(rng, 9));
  }
  std::vector<size_t> at;
  for (size_t i = 0; i < table.size(); ++i) at.push_back(i);
  rng.shuffle(at);
  table[at[0]].c4 = pad(tstHit, 4);
  table[at[1]].c4 = pad(mnoHit, 4);
  table[at[2]].c4 = std::to_string(trap);
  // The code QYWTST finds again in the last row, where that row holds no
  // other code: a lookup takes the first.
  const size_t last = table.size() - 1;
  if (last != at[0] && last != at[1] && last != at[2]) table[last].c4 = table[at[0]].c4;
  table[rng.index(table.size())].c9 = std::string(9 - std::min<size_t>(9, std::to_string(rcHit).size()), '0') +
                                       std::to_string(rcHit);
  table[rng.index(table.size())].cs = krobatch ? "KROBATCH" : "YULBATCH";

  const std::vector<Column> columns = {{c4, "CHA", 4}, {n4, "NUM", 4}, {c9, "CHA", 9}, {n9, "NUM", 9}, {cs, "CHA", 8}};
  d.parts = ":TBLE NAME=" + d.table + " TABTYPE=MATCHVALID\n";
  for (const Column& c : columns)
    d.parts += ":DEFITEM NAME=" + c.name + " LEVEL=03 USAGE=NONSHARED TYPE=" + c.type + "\n           BYTES=" +
               std::to_string(c.bytes) + "\n";
  for (const Column& c : columns)
    d.parts += ":CONTITEM NAME=" + c.name + " TYPE=" + c.type + " BYTES=" + std::to_string(c.bytes) + "\n";
  for (const Row& r : table)
    d.parts += ":row.'" + r.c4 + "' " + r.n4 + " '" + r.c9 + "' " + r.n9 + " '" + r.cs + "'\n";
  d.parts += ":ETBLE.\n";

  d.parts += ":RECORD NAME=" + record + " ORG=SERIAL FILENAME=" + d.file + "\n" + recordItem(tag, "CHA", 2) +
             recordItem(flag, "NUM", 1) + recordItem(tst, "BIN", 4) + recordItem(mno, "BIN", 4) +
             recordItem(rc, "BIN", 4) + ":ERECORD.\n";
  d.parts += ":FUNC NAME=" + add + " OPTION=ADD OBJECT=" + record + "\n:EFUNC.\n";
  d.parts += ":FUNC NAME=" + yes + " OPTION=EXECUTE\n:BEFORE.\n" + flag + " = 1;\n:EBEFORE.\n:EFUNC.\n";
  d.parts += ":FUNC NAME=" + no + " OPTION=EXECUTE\n:BEFORE.\n" + flag + " = 2;\n:EBEFORE.\n:EFUNC.\n";

  std::vector<std::string> s;
  auto shown = [&](const std::string& step) {
    s.push_back(tag + " = '" + step + "';");
    s.push_back("MOVE QYWTST TO " + tst + ";");
    s.push_back("MOVE QYWMNO TO " + mno + ";");
    s.push_back("MOVE QYWRCODE TO " + rc + ";");
    s.push_back(add + "();");
    s.push_back(flag + " = 0;");
  };
  // Which of each word's two lookups finds it; a found QYWTST is negative
  // now and then, its sign not being among its digits.
  const bool tstFind = rng.yes(), mnoFind = rng.yes(), rcFind = rng.yes();
  const int tstSign = rng.yes() ? -1 : 1;
  auto tstValue = [&](bool hit) { return std::to_string(hit ? tstSign * tstHit : trap); };
  auto mnoValue = [&](bool hit) { return std::to_string(hit ? mnoHit : trap); };
  auto rcValue = [&](bool hit) { return std::to_string(hit ? rcHit : rcHit - 1); };
  // The forms of FIND's processes: both, with and without the comma, the
  // true one alone, the false one alone.
  const std::string forms[] = {yes + ", " + no, yes + " " + no, yes, ", " + no};
  const int form = rng.below(4);
  auto find = [&](const std::string& word, const std::string& column, int k) {
    s.push_back("FIND " + word + " " + d.table + "." + column + " " + forms[(form + k) % 4] + ";");
  };

  s.push_back("MOVE QYWRCODE TO " + kept + ";");
  s.push_back(flag + " = 0;");
  s.push_back("QYWTST = " + tstValue(tstFind) + ";");
  find("QYWTST", c4, 0);
  shown("F1");
  s.push_back("QYWMNO = " + mnoValue(mnoFind) + ";");
  find("QYWMNO", c4, 1);
  shown("F2");
  s.push_back("QYWRCODE = " + rcValue(rcFind) + ";");
  find("QYWRCODE", c9, 2);
  shown("F3");
  find("QYWSYS", cs, 3);
  shown("F4");

  s.push_back("QYWTST = " + tstValue(!tstFind) + ";");
  s.push_back("QYWMNO = -1;");
  s.push_back("RETR QYWTST " + d.table + "." + c4 + " QYWMNO " + n4 + ";");
  shown("R1");
  s.push_back("QYWMNO = " + mnoValue(!mnoFind) + ";");
  s.push_back("QYWRCODE = -1;");
  // Without columns: the first searched, the second moved.
  s.push_back("RETR QYWMNO " + d.table + " QYWRCODE;");
  shown("R2");
  s.push_back("QYWRCODE = " + rcValue(!rcFind) + ";");
  s.push_back("QYWMNO = -1;");
  s.push_back("RETR QYWRCODE " + d.table + "." + c9 + " QYWMNO " + n4 + ";");
  shown("R3");
  s.push_back("QYWRCODE = -1;");
  s.push_back("RETR QYWSYS " + d.table + "." + cs + " QYWRCODE " + n9 + ";");
  shown("R4");
  // The word searched with is the one moved into.
  s.push_back("QYWMNO = " + mnoValue(true) + ";");
  s.push_back("RETR QYWMNO " + d.table + "." + c4 + " QYWMNO " + n4 + ";");
  shown("R5");
  s.push_back("MOVE " + kept + " TO QYWRCODE;");

  d.parts += ":FUNC NAME=" + run + " OPTION=EXECUTE\n:STORAGE NAME=" + kept +
             "\n           STORTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=BIN\n"
             "           BYTES=00004      DECIMALS=00\n:BEFORE.\n" +
             joinLines(s) + ":EBEFORE.\n:EFUNC.\n";
  d.statements = {run + "();"};
  return d;
}

}  // namespace testkit::randomapps
