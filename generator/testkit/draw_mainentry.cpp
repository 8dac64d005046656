#include "draw_mainentry.h"

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

std::string recordItem(const std::string& name, const char* type, int bytes) {
  return ":RECDITEM NAME=" + name + " LEVEL=03 USAGE=NONSHARED TYPE=" + type + "\n           BYTES=" +
         std::to_string(bytes) + "\n";
}

}  // namespace

// The entry's statements, in order: a FIND whose true or false process is
// QYWCLOS, with a value drawn to be in the table or not; a TEST of whether
// the record's value is blank, with QYWCLOS as its true or false process;
// then a transfer to the process that writes the record once more and ends
// the run. Which lookup ends the run, if either, is drawn: a record after
// the first one's shows that both let the entry go on, and its value which
// of the values the entry stored last.
MainEntryDrawn drawMainEntry(uint64_t seed, const std::function<std::string(const std::string&)>& name) {
  SplitMix rng(seed ^ 0x6D61696E656E7472ull);
  MainEntryDrawn d;
  // The runs draw each input file's records by the file's place in the
  // order of the names, and the records by theirs: names after every other
  // keep those draws.
  d.table = name("ZMETAB");
  const std::string code = name("ZME-C");
  const std::string record = name("ZMEOUT"), tag = name("ZMEOUT-K"), value = name("ZMEOUT-V");
  const std::string add = name("ZME-ADD"), end = name("ZME-END");
  d.file = name("ZMEFO");
  d.processes = {add, end};

  const int rows = rng.range(2, 4);
  std::vector<std::string> codes;
  while (static_cast<int>(codes.size()) < rows) {
    const std::string c = upperLetters(rng, 4);
    bool again = false;
    for (const std::string& k : codes) again = again || k == c;
    if (!again) codes.push_back(c);
  }
  std::string missed = upperLetters(rng, 4);
  for (bool again = true; again;) {
    again = false;
    for (const std::string& k : codes) again = again || k == missed;
    if (again) missed = upperLetters(rng, 4);
  }

  d.parts = ":TBLE NAME=" + d.table + " TABTYPE=MATCHVALID\n";
  d.parts += ":DEFITEM NAME=" + code + " LEVEL=03 USAGE=NONSHARED TYPE=CHA\n           BYTES=4\n";
  d.parts += ":CONTITEM NAME=" + code + " TYPE=CHA BYTES=4\n";
  for (const std::string& c : codes) d.parts += ":row.'" + c + "'\n";
  d.parts += ":ETBLE.\n";
  d.parts += ":RECORD NAME=" + record + " ORG=SERIAL FILENAME=" + d.file + "\n" + recordItem(tag, "CHA", 2) +
             recordItem(value, "CHA", 4) + ":ERECORD.\n";
  d.parts += ":FUNC NAME=" + add + " OPTION=ADD OBJECT=" + record + "\n:EFUNC.\n";
  d.parts += ":FUNC NAME=" + end + " OPTION=EXECUTE\n:BEFORE.\n" + add + "();\nQYWCLOS;\n:EBEFORE.\n:EFUNC.\n";

  d.first = {tag + " = 'M0';", value + " = '" + codes[rng.index(codes.size())] + "';", add + "();"};

  // 0: neither lookup ends the run, 1: the FIND does, 2: the TEST does.
  const int ends = rng.below(3);
  // The FIND: QYWCLOS as its true process, found or not, or as its false one.
  const bool onTrue = rng.yes();
  const bool found = (ends == 1) == onTrue;
  const std::string searched = found ? codes[rng.index(codes.size())] : missed;
  d.entry.push_back(tag + " = 'E1';");
  d.entry.push_back(value + " = '" + searched + "';");
  d.entry.push_back("FIND " + value + " " + d.table + "." + code + " " + (onTrue ? "QYWCLOS" : ", QYWCLOS") + ";");
  // The TEST, on a value blank or not.
  const bool testOnTrue = rng.yes();
  const bool blank = (ends == 2) == testOnTrue;
  d.entry.push_back(tag + " = 'E2';");
  d.entry.push_back(value + " = " + (blank ? std::string("' '") : "'" + upperLetters(rng, 4) + "'") + ";");
  d.entry.push_back("TEST " + value + " BLANK " + (testOnTrue ? "QYWCLOS" : ", QYWCLOS") + ";");
  d.entry.push_back(tag + " = 'E3';");
  d.entry.push_back(end + "();");
  return d;
}

}  // namespace testkit::randomapps
