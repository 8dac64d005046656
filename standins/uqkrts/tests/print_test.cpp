// Print maps no one laid out by hand, printed: the print maps of random
// applications (constant and variable fields at random rows and columns, no
// blank, one blank or more between a field and the next attribute byte,
// numeric edits) are displayed by a small batch application written here,
// which first moves a known value into every variable field. The programs are
// generated for targets 4 and 7 and run by tools/cobrun.sh; every printed
// line is compared with the line the map part asks for: each field's
// attribute byte in its COLUMN, printed blank, and its text from COLUMN + 1.
// What a line must hold is worked out here from the map part's field
// records, never from the drawer that wrote them.
//
// The default run takes a few seeds; PRINT_TEST_SEEDS=FIRST-LAST (or one
// number) runs the print maps of another range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "randomapps.h"
#include "printfile.h"
#include "shell.h"

namespace fs = std::filesystem;
namespace ra = testkit::randomapps;

namespace {

// A field record of a map part: where it stands and what it holds.
struct Field {
  int row = 0, column = 0, bytes = 0, decimals = 0;
  bool variable = false, numeric = false;
  std::string name, text;  // a variable field's name, a constant's text
};

struct PrintMap {
  std::string name, group;
  std::string part;  // the :MAP ... :EMAP. records as drawn
  int columns = 0;
  std::vector<Field> fields;
};

// The value of WORD=... in an exchange record ("" when it has none).
std::string word(const std::string& record, const std::string& key) {
  const std::string k = " " + key + "=";
  const size_t at = record.find(k);
  if (at == std::string::npos) return "";
  const size_t from = at + k.size(), to = record.find_first_of(" .", from);
  return record.substr(from, to == std::string::npos ? std::string::npos : to - from);
}
int number(const std::string& record, const std::string& key) {
  const std::string w = word(record, key);
  return w.empty() ? 0 : std::atoi(w.c_str());
}

// The print maps of an exchange text: each :MAP part whose devices are the
// printer, with its :CFIELD and :VFIELD records. A record's continuation
// lines (those that start with a blank) belong to it; the line after a
// constant field's record that starts with "." is its text.
std::vector<PrintMap> printMaps(const std::string& parts) {
  std::vector<std::string> lines;
  std::istringstream in(parts);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::vector<PrintMap> maps;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(":MAP ", 0) != 0) continue;
    PrintMap m;
    size_t end = i;
    while (end < lines.size() && lines[end].rfind(":EMAP.", 0) != 0) ++end;
    if (end == lines.size()) break;
    for (size_t j = i; j <= end; ++j) m.part += lines[j] + "\n";
    for (size_t j = i; j < end; ++j) {
      std::string record = lines[j];
      if (record.rfind(":", 0) != 0) continue;
      size_t last = j;
      while (last + 1 < end && lines[last + 1].rfind(" ", 0) == 0) record += lines[++last];
      if (record.rfind(":MAP ", 0) == 0) {
        m.name = word(record, "MAPNAME");
        m.group = word(record, "GRPNAME");
        const std::string size = word(record, "MAPSIZE");  // the rows; the columns follow
        const size_t at = record.find("MAPSIZE=");
        m.columns = std::atoi(record.c_str() + record.find(' ', at) + 1);
        if (size.empty() || record.find("DEVICES=PRINTER") == std::string::npos) m.columns = 0;
      } else if (record.rfind(":CFIELD ", 0) == 0 || record.rfind(":VFIELD ", 0) == 0) {
        Field f;
        f.variable = record[1] == 'V';
        f.row = number(record, "ROW");
        f.column = number(record, "COLUMN");
        f.bytes = number(record, "BYTES");
        f.decimals = number(record, "DECIMALS");
        f.numeric = word(record, "TYPE") == "NUM";
        f.name = word(record, "NAME");
        if (!f.variable && last + 1 < end && lines[last + 1].rfind(".", 0) == 0) f.text = lines[last + 1].substr(1);
        m.fields.push_back(f);
      }
      j = last;
    }
    if (m.columns > 0) maps.push_back(std::move(m));
    i = end;
  }
  return maps;
}

// The value moved into the k-th variable field: letters for a character
// field, its full length; for a number one digit, then its decimals.
std::string valueOf(const Field& f, size_t k) {
  if (!f.numeric) {
    std::string s;
    for (int i = 0; i < f.bytes; ++i) s += static_cast<char>('A' + (k * 7 + static_cast<size_t>(i)) % 26);
    return s;
  }
  std::string s(1, static_cast<char>('1' + k % 9));
  if (f.decimals > 0) {
    s += '.';
    for (int i = 0; i < f.decimals; ++i) s += static_cast<char>('1' + (k + static_cast<size_t>(i) + 3) % 9);
  }
  return s;
}

// One printed line as the map asks for it: a character per column, or the
// number of the numeric field whose columns these are (its edits decide where
// in its columns the value stands).
struct Expected {
  std::string text;               // blanks where nothing or a number stands
  std::vector<int> numberAt;      // -1, or the numeric field's index
  std::map<int, std::string> numbers;  // the value of each numeric field
};

std::map<int, Expected> expectedRows(const PrintMap& m) {
  std::map<int, Expected> rows;
  size_t k = 0;
  for (size_t i = 0; i < m.fields.size(); ++i) {
    const Field& f = m.fields[i];
    Expected& e = rows[f.row];
    if (e.text.empty()) {
      e.text.assign(static_cast<size_t>(m.columns), ' ');
      e.numberAt.assign(static_cast<size_t>(m.columns), -1);
    }
    // The attribute byte stays blank; the data begins one column after it.
    std::string text = f.variable ? valueOf(f, k++) : f.text;
    text.resize(static_cast<size_t>(f.bytes), ' ');
    for (int c = 0; c < f.bytes; ++c) {
      const int column = f.column + 1 + c;  // 1-based
      if (column > m.columns) break;
      if (f.variable && f.numeric) {
        e.numberAt[static_cast<size_t>(column - 1)] = static_cast<int>(i);
      } else {
        e.text[static_cast<size_t>(column - 1)] = text[static_cast<size_t>(c)];
      }
    }
    if (f.variable && f.numeric) e.numbers[static_cast<int>(i)] = text.substr(0, text.find(' '));
  }
  return rows;
}

// What differs between a printed line and the line the map asks for; "" when
// nothing does. A number's columns may hold its digits and point with blanks,
// zeros before it, separators, a sign or a currency symbol around them.
std::string compare(const std::string& printed, const Expected& e) {
  std::string want = e.text;
  const size_t n = std::max(printed.size(), want.size());
  std::string got = printed;
  got.resize(n, ' ');
  want.resize(n, ' ');
  std::map<int, std::string> digits;
  for (size_t c = 0; c < n; ++c) {
    const int field = c < e.numberAt.size() ? e.numberAt[c] : -1;
    if (field >= 0) {
      if ((got[c] >= '0' && got[c] <= '9') || got[c] == '.') digits[field] += got[c];
      continue;
    }
    if (got[c] != want[c]) {
      std::string mark(n, ' ');
      for (size_t i = 0; i < n; ++i) mark[i] = i < e.numberAt.size() && e.numberAt[i] >= 0 ? '9' : want[i];
      return "column " + std::to_string(c + 1) + " holds '" + std::string(1, got[c]) + "', not '" +
             std::string(1, want[c]) + "':\n  printed  |" + got + "|\n  the map  |" + mark + "|";
    }
  }
  for (const auto& [field, value] : e.numbers) {
    std::string d = digits[field];
    while (d.size() > 1 && d[0] == '0' && d[1] != '.') d.erase(0, 1);
    if (d != value) return "a number's columns print \"" + d + "\", not \"" + value + "\": |" + got + "|";
  }
  return "";
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// What differs between the printed records and the maps displayed in turn.
// The maps' rows in display order against the records that print something,
// in file order: where a map starts on the page and how its rows are spaced
// is the page logic's business, not the columns'. After the last map's last
// row nothing more prints: a record that does is a line the maps never asked
// for.
std::vector<std::string> pageFaults(const std::string& at, const std::vector<PrintMap>& maps,
                                    const std::vector<std::string>& records) {
  std::vector<std::string> out;
  size_t next = 0;
  for (const PrintMap& m : maps) {
    for (const auto& [row, e] : expectedRows(m)) {
      while (next < records.size() && blank(records[next])) ++next;
      const std::string where = at + "map " + m.name + " row " + std::to_string(row) + ": ";
      if (next == records.size()) {
        out.push_back(where + "not printed");
        return out;
      }
      const std::string d = compare(records[next++], e);
      if (!d.empty()) out.push_back(where + d);
    }
  }
  for (; next < records.size(); ++next)
    if (!blank(records[next]))
      out.push_back(at + "record " + std::to_string(next + 1) + " prints after the last map's last row: |" +
                    records[next] + "|");
  return out;
}

// The application that shows the maps: it moves the values into every
// variable field of a map, then displays it, map by map.
std::string application(const std::string& group, const std::vector<PrintMap>& maps) {
  std::string out =
      ":QYWE 440\n"
      ":APPL NAME=PRTAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=PRTWS\n"
      "           MAPGROUP=" + group + "\n"
      ":MAINFUN NAME=PRT-MAIN.\n"
      ":EMAINFUN.\n"
      ":EAPPL.\n"
      ":RECORD NAME=PRTWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=PRT-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
      ":ERECORD.\n"
      ":MAPG GRPNAME=" + group + "\n"
      ":AREA SIZE=060 080 STARTPOS=0001 0001\n"
      "           DEVICE=PRINTER\n"
      ":EMAPG.\n";
  for (const PrintMap& m : maps) out += m.part;
  std::string main;
  for (size_t i = 0; i < maps.size(); ++i) {
    const std::string show = "PRT-SHOW" + std::to_string(i + 1);
    out += ":FUNC NAME=" + show + " OPTION=DISPLAY OBJECT=" + maps[i].name + "\n:EFUNC.\n";
    size_t k = 0;
    for (const Field& f : maps[i].fields) {
      if (!f.variable) continue;
      const std::string v = valueOf(f, k++);
      main += maps[i].name + "." + f.name + " = " + (f.numeric ? v : "'" + v + "'") + ";\n";
    }
    main += show + "();\n";
  }
  out += ":FUNC NAME=PRT-MAIN OPTION=EXECUTE\n:BEFORE.\n" + main + ":EBEFORE.\n:EFUNC.\n";
  return out;
}

std::string control(int target) {
  return std::string("targSys = ") + std::to_string(target) +
         "\ncommentLvl = 0\nuseLineTrace = 0\nlanguage = E\ntargetNLS = 3\nmath = 1\ngenMspSeq = 1\n"
         "symParms\n  QYWENV = " + (target == 7 ? "YULBATCH" : "KROBATCH") +
         "\n  QYWGMBR = PRTAPP\n  QYWUSRID = PRTUSER\n"
         "fileDescriptions\n  - fileName = QYWPRINT\n    kind = 10\n    systemName = PRTPRINT\n"
         "    text1 = 005\n    text2 = REC\n    text3 = 133\n    text4 = 133\n";
}

// The seeds to run: PRINT_TEST_SEEDS, else the first few whose draw holds a
// print map.
std::vector<uint64_t> seeds() {
  std::vector<uint64_t> out;
  if (const char* s = std::getenv("PRINT_TEST_SEEDS"); s && *s) {
    const std::string text = s;
    const size_t dash = text.find('-');
    const uint64_t first = std::strtoull(text.c_str(), nullptr, 10);
    const uint64_t last = dash == std::string::npos ? first : std::strtoull(text.c_str() + dash + 1, nullptr, 10);
    for (uint64_t seed = first; seed <= last; ++seed) out.push_back(seed);
    return out;
  }
  return {1, 2, 3, 4, 5, 6};
}

constexpr uint64_t kFeatures = ra::kPrintMap | ra::kNumericEdits | ra::kArithmetic | ra::kSerial;

// What is wrong with the print maps of `seed` printed on `target`; empty when
// nothing is, or when the draw holds no print map.
std::vector<std::string> printFaults(uint64_t seed, int target, bool& printed) {
  printed = false;
  const ra::Application drawn = ra::drawValid(seed, kFeatures);
  if (drawn.printMapGroups.empty()) return {};
  const std::string group = drawn.printMapGroups.front();
  std::vector<PrintMap> maps;
  for (PrintMap& m : printMaps(drawn.parts))
    if (m.group == group) maps.push_back(std::move(m));
  if (maps.empty()) return {};
  printed = true;
  const std::string at = "seed " + std::to_string(seed) + " target " + std::to_string(target) + ": ";
  uqkrtstest::ScratchFolder work("printmaps");
  if (work.path.empty()) return {at + "no scratch folder"};
  std::ofstream(work.path + "/parts.esf", std::ios::binary) << application(group, maps);
  std::ofstream(work.path + "/control.txt", std::ios::binary) << control(target);
  std::string structure = "PRTAPP 1 Function PRT-MAIN\n";
  for (size_t i = 0; i < maps.size(); ++i) structure += "PRTAPP 2 Function PRT-SHOW" + std::to_string(i + 1) + "\n";
  std::ofstream(work.path + "/structure.txt", std::ios::binary) << structure;
  const std::string failed =
      uqkrtstest::generate(work.path, work.path, work.path + "/gen", target, "--application PRTAPP --mapgroup " + group);
  if (!failed.empty()) return {at + failed};
  const std::string status = uqkrtstest::cobrun(work.path, "gen", "PRTAPP", "QYWPRINT=print.dat");
  if (status != "0")
    return {at + "the run ended with " + status + ": " + testkit::readText(work.path + "/run.txt")};
  std::string fault;
  const std::vector<std::string> records =
      uqkrtstest::printedRecords(testkit::readText(work.path + "/print.dat"), target, fault);
  if (!fault.empty()) return {at + "print file: " + fault};
  return pageFaults(at, maps, records);
}

// The comparison reads the whole page: a row missing, a row wrong, and a
// line printed after the last row are each found; blank records anywhere are
// page spacing.
TEST(PrintMaps, ThePageIsComparedToItsLastRecord) {
  const std::vector<PrintMap> maps = printMaps(
      ":MAP GRPNAME=G MAPNAME=M MAPSIZE=3 20 DEVICES=PRINTER\n"
      ":CFIELD ROW=001 COLUMN=001 TYPE=CHA BYTES=00003\n.ABC\n:ECFIELD.\n"
      ":VFIELD ROW=003 COLUMN=002 TYPE=CHA BYTES=00002 NAME=V\n:EVFIELD.\n"
      ":EMAP.\n");
  ASSERT_EQ(maps.size(), 1u);
  const std::string row1 = " ABC", row3 = "  AB", blankLine(20, ' ');
  struct Case {
    const char* what;
    std::vector<std::string> records;
    std::string fault;  // what the first fault holds, "" for none
  } const cases[] = {
      {"the page as asked", {row1, blankLine, row3}, ""},
      {"blank records after the rows", {blankLine, row1, row3, blankLine, ""}, ""},
      {"a line after the last row", {row1, row3, blankLine, "  X"}, "record 4 prints after the last map's last row"},
      {"the last row twice", {row1, row3, row3}, "record 3 prints after"},
      {"the last row missing", {row1, blankLine}, "map M row 3: not printed"},
      {"a row wrong", {row1, "  AC"}, "map M row 3: column 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> faults = pageFaults("", maps, c.records);
    if (c.fault.empty()) {
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    if (faults.empty()) {
      ADD_FAILURE() << "no fault found";
      continue;
    }
    EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
  }
}

TEST(PrintMaps, EveryFieldPrintsInTheColumnsItsRowAndColumnGive) {
  int maps = 0;
  for (const int target : {4, 7}) {
    for (const uint64_t seed : seeds()) {
      bool printed = false;
      const std::vector<std::string> faults = printFaults(seed, target, printed);
      maps += printed ? 1 : 0;
      for (const std::string& f : faults) ADD_FAILURE() << f;
    }
  }
  EXPECT_GT(maps, 0) << "no seed drew a print map";
}

// The lines that the application PRTAPP of `parts` prints through the map
// group PRTGRP on `target` (the blank ones left out, each without its
// trailing blanks), its processes under PRT-MAIN those of `shows`; each step
// that fails adds a failure and answers no line.
std::vector<std::string> printedLines(const std::string& prefix, const std::string& parts, const std::string& shows,
                                      int target, const std::string& options = "") {
  uqkrtstest::ScratchFolder work(prefix);
  if (work.path.empty()) {
    ADD_FAILURE() << "no scratch folder";
    return {};
  }
  std::ofstream(work.path + "/parts.esf", std::ios::binary) << parts;
  std::ofstream(work.path + "/control.txt", std::ios::binary) << control(target) + options;
  std::ofstream(work.path + "/structure.txt", std::ios::binary) << "PRTAPP 1 Function PRT-MAIN\n" + shows;
  const std::string failed =
      uqkrtstest::generate(work.path, work.path, work.path + "/gen", target, "--application PRTAPP --mapgroup PRTGRP");
  if (!failed.empty()) {
    ADD_FAILURE() << failed;
    return {};
  }
  const std::string status = uqkrtstest::cobrun(work.path, "gen", "PRTAPP", "QYWPRINT=print.dat");
  if (status != "0") {
    ADD_FAILURE() << "the run ended with " << status << ": " << testkit::readText(work.path + "/run.txt");
    return {};
  }
  std::string fault;
  std::vector<std::string> lines;
  for (const std::string& r : uqkrtstest::printedRecords(testkit::readText(work.path + "/print.dat"), target, fault))
    if (!blank(r)) lines.push_back(r.substr(0, r.find_last_not_of(' ') + 1));
  EXPECT_EQ(fault, "");
  return lines;
}

// The layout that loses a position at a one-blank gap, as the smallest map
// shows it: three one-blank gaps on row 1, one on row 2, and the filler of
// the map's rest that must not run on into its first row.
TEST(PrintMaps, OneBlankBetweenFieldsStaysOneColumn) {
  PrintMap m;
  m.name = "PRTMAP";
  m.group = "PRTGRP";
  m.columns = 80;
  m.part =
      ":MAP GRPNAME=PRTGRP MAPNAME=PRTMAP MAPSIZE=2 80 DEVICES=PRINTER\n"
      ":CFIELD ROW=001 COLUMN=001 TYPE=CHA BYTES=00003\n.ABC\n:ECFIELD.\n"
      ":VFIELD ROW=001 COLUMN=006 TYPE=CHA BYTES=00002 NAME=V1\n:EVFIELD.\n"
      ":CFIELD ROW=001 COLUMN=010 TYPE=CHA BYTES=00002\n.XY\n:ECFIELD.\n"
      ":VFIELD ROW=001 COLUMN=014 TYPE=CHA BYTES=00002 NAME=V2\n:EVFIELD.\n"
      ":CFIELD ROW=002 COLUMN=001 TYPE=CHA BYTES=00002\n.AB\n:ECFIELD.\n"
      ":CFIELD ROW=002 COLUMN=005 TYPE=CHA BYTES=00002\n.CD\n:ECFIELD.\n"
      ":EMAP.\n";
  m.fields = printMaps(m.part).at(0).fields;
  for (const int target : {4, 7}) {
    SCOPED_TRACE(target);
    // V1 holds ABCDEF... from its first letter, V2 from the eighth.
    EXPECT_EQ(printedLines("printgap", application(m.group, {m}), "PRTAPP 2 Function PRT-SHOW1\n", target),
              (std::vector<std::string>{" ABC  AB  XY  HI", " AB  CD"}));
  }
}

// The application PRTAPP and its map group PRTGRP up to the group's maps,
// for the tests that write those maps by hand.
const char kPrintApplicationHead[] =
    ":QYWE 440\n"
    ":APPL NAME=PRTAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=PRTWS\n"
    "           MAPGROUP=PRTGRP\n"
    ":MAINFUN NAME=PRT-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":RECORD NAME=PRTWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=PRT-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
    ":ERECORD.\n"
    ":MAPG GRPNAME=PRTGRP\n:AREA SIZE=060 080 STARTPOS=0001 0001\n"
    "           DEVICE=PRINTER\n:EMAPG.\n";

// A field array and date edits on print maps, in a program of their own:
// the mapping services program loops over the array's occurrences and
// builds each date in the run's date work mask from the system date
// formats the run time holds (here month first: MM/DD/YY, MM/DD/YYYY,
// YY.DDD). What each line must hold is worked out from the fields: an
// element prints at its own column; a character date takes its parts from
// the value at the places of the system format and puts them at the places
// of the field's format, its leading zero replaced (the field is kept left:
// the rest moves one place to the left, the fill character after it); a
// numeric date holds its parts as YYMMDD.
TEST(PrintMaps, FieldArraysAndDateEditsPrint) {
  const std::string parts = std::string(kPrintApplicationHead) +
      ":MAP GRPNAME=PRTGRP MAPNAME=PA MAPSIZE=3 40 DEVICES=PRINTER\n"
      ":CFIELD ROW=001 COLUMN=001 TYPE=CHA BYTES=00006\n.ARRAYS\n:ECFIELD.\n"
      ":VFIELD ROW=002 COLUMN=002 TYPE=CHA BYTES=00005\n           NAME=PA-A INDEX=0001\n:EVFIELD.\n"
      ":VFIELD ROW=002 COLUMN=012 TYPE=CHA BYTES=00005\n           NAME=PA-A INDEX=0002\n:EVFIELD.\n"
      ":VFIELD ROW=003 COLUMN=002 TYPE=NUM BYTES=00004\n           NAME=PA-N INDEX=0001\n:EVFIELD.\n"
      ":VFIELD ROW=003 COLUMN=012 TYPE=NUM BYTES=00004\n           NAME=PA-N INDEX=0002\n:EVFIELD.\n"
      ":EMAP.\n"
      ":MAP GRPNAME=PRTGRP MAPNAME=PD MAPSIZE=8 40 DEVICES=PRINTER\n"
      "           STARTPOS=NEXT SAME\n"
      ":VFIELD ROW=001 COLUMN=002 TYPE=CHA BYTES=00008 NAME=PD-C\n"
      ":MAPEDITS DATEFORM='MM/DD/YY'.\n:EVFIELD.\n"
      ":VFIELD ROW=002 COLUMN=002 TYPE=NUM BYTES=00008 NAME=PD-N\n"
      ":MAPEDITS DATEFORM='MM/DD/YY'.\n:EVFIELD.\n"
      ":VFIELD ROW=003 COLUMN=002 TYPE=CHA BYTES=00008 NAME=PD-S\n"
      ":MAPEDITS DATEFORM=SYSGREGRN.\n:EVFIELD.\n"
      ":VFIELD ROW=004 COLUMN=002 TYPE=CHA BYTES=00006 NAME=PD-J\n"
      ":MAPEDITS DATEFORM=SYSJULIAN.\n:EVFIELD.\n"
      ":VFIELD ROW=005 COLUMN=002 TYPE=CHA BYTES=00010 NAME=PD-L\n"
      ":MAPEDITS DATEFORM=SYSGREGRN.\n:EVFIELD.\n"
      ":VFIELD ROW=006 COLUMN=002 TYPE=CHA BYTES=00008 NAME=PD-Z\n"
      ":MAPEDITS DATEFORM='DD.MM.YY' FILLCHAR='*'.\n:EVFIELD.\n"
      ":VFIELD ROW=007 COLUMN=002 TYPE=NUM BYTES=00010 NAME=PD-E\n"
      ":MAPEDITS DATEFORM='DD.MM.YYYY'.\n:EVFIELD.\n"
      ":CFIELD ROW=007 COLUMN=013 TYPE=CHA BYTES=00001\n.|\n:ECFIELD.\n"
      ":VFIELD ROW=008 COLUMN=002 TYPE=NUM BYTES=00010 NAME=PD-F\n"
      ":MAPEDITS DATEFORM='DD.MM.YYYY'.\n:EVFIELD.\n"
      ":CFIELD ROW=008 COLUMN=013 TYPE=CHA BYTES=00001\n.|\n:ECFIELD.\n"
      ":EMAP.\n"
      ":FUNC NAME=PRT-SHOW1 OPTION=DISPLAY OBJECT=PA\n:EFUNC.\n"
      ":FUNC NAME=PRT-SHOW2 OPTION=DISPLAY OBJECT=PD\n:EFUNC.\n"
      ":FUNC NAME=PRT-MAIN OPTION=EXECUTE\n:BEFORE.\n"
      "PA-A[1] = 'ABCDE';\nPA-A[2] = 'XY';\nPA-N[1] = 12;\nPA-N[2] = 345;\nPRT-SHOW1();\n"
      "PD-C = '12/19/26';\nPD-N = 261219;\nPD-S = '12/19/26';\nPD-J = '26.353';\n"
      "PD-L = '12/19/2026';\nPD-Z = '01/05/26';\nPD-E = 20270105;\nPD-F = 0;\nPRT-SHOW2();\n"
      ":EBEFORE.\n:EFUNC.\n";
  const std::vector<std::string> expected = {
      " ARRAYS",          "  ABCDE     XY",  "  12        345", "  12/19/26", "  12/19/26",
      "  12/19/26",       "  26.353",        "  12/19/2026",    "  5.01.26*",
      // Without a fill character a print line gets blanks where the leading
      // zero was, and an empty date is blank.
      "  5.01.2027  |",   "             |"};
  for (const int target : {4, 7}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(printedLines("printdates", parts, "PRTAPP 2 Function PRT-SHOW1\nPRTAPP 2 Function PRT-SHOW2\n", target),
              expected);
  }
}

// The null fill is for terminal maps, whose empty positions it keeps open
// for input: a print line is blank wherever a field leaves a position empty,
// with the option on as with it off. Numbers (zero without a zero edit, kept
// left, kept right with a leading sign), characters (empty, kept right, kept
// left with the option's guard) and dates (a leading zero replaced, an empty
// date), each field followed by a bar so that its last position shows.
TEST(PrintMaps, TheNullFillLeavesPrintLinesBlank) {
  const std::string parts =
      std::string(kPrintApplicationHead) + ":MAP GRPNAME=PRTGRP MAPNAME=PN MAPSIZE=8 40 DEVICES=PRINTER\n";
  // Each field, then the bar after it.
  const char* const fields[] = {
      "TYPE=NUM BYTES=00004 NAME=PN-Z\n:MAPEDITS JUSTIFY=RIG.\n",
      "TYPE=NUM BYTES=00006 NAME=PN-L\n:MAPEDITS JUSTIFY=LEF.\n",
      "TYPE=NUM BYTES=00006 NAME=PN-R\n:MAPEDITS JUSTIFY=RIG SIGN=LEA.\n",
      "TYPE=CHA BYTES=00006 NAME=PN-E\n",
      "TYPE=CHA BYTES=00006 NAME=PN-C\n:MAPEDITS JUSTIFY=RIG.\n",
      "TYPE=CHA BYTES=00006 NAME=PN-K\n",
      "TYPE=CHA BYTES=00008 NAME=PN-D\n:MAPEDITS DATEFORM='MM/DD/YY'.\n",
      "TYPE=NUM BYTES=00010 NAME=PN-F\n:MAPEDITS DATEFORM='DD.MM.YYYY'.\n"};
  std::string map;
  int row = 0;
  for (const char* f : fields) {
    char place[160];
    std::snprintf(place, sizeof place, ":VFIELD ROW=%03d COLUMN=002 ", ++row);
    map += place + std::string(f) + ":EVFIELD.\n";
    std::snprintf(place, sizeof place, ":CFIELD ROW=%03d COLUMN=013 TYPE=CHA BYTES=00001\n.|\n:ECFIELD.\n", row);
    map += place;
  }
  const std::string all = parts + map +
                          ":EMAP.\n"
                          ":FUNC NAME=PRT-SHOW1 OPTION=DISPLAY OBJECT=PN\n:EFUNC.\n"
                          ":FUNC NAME=PRT-MAIN OPTION=EXECUTE\n:BEFORE.\n"
                          "PN-Z = 0;\nPN-L = 12;\nPN-R = -12;\nPN-E = ' ';\nPN-C = 'AB';\nPN-K = ' AB';\n"
                          "PN-D = '01/05/26';\nPN-F = 0;\nPRT-SHOW1();\n"
                          ":EBEFORE.\n:EFUNC.\n";
  const std::vector<std::string> expected = {"             |", "  12         |", "     -12     |", "             |",
                                             "      AB     |", "   AB        |", "  1/05/26    |", "             |"};
  for (const int target : {4, 7}) {
    SCOPED_TRACE(target);
    for (const char* option : {"useNullFill = 0\n", "useNullFill = 1\n"}) {
      SCOPED_TRACE(option);
      EXPECT_EQ(printedLines("printnull", all, "PRTAPP 2 Function PRT-SHOW1\n", target, option), expected);
    }
  }
}

}  // namespace
