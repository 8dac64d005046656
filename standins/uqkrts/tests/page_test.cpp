// How the mapping services program fills printed pages, seen on the print
// file itself: batch applications written here display print maps more times
// than a page holds, are generated for targets 4 and 7, compiled with cobc and
// run by tools/cobrun.sh, and the lines of every printed page are compared
// with the pages the maps' parts call for. A fixed map prints at its start
// row, below what the page already holds, else on a new page; a floating map
// starts at the floating area's first row and follows the previous floating
// map while its rows fit in the area, else it starts a new page. The first
// page is filled as the later ones are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// A print map of the test: `rows` rows, each holding one constant text (the
// map's name and the row's number, as "FLT2"); fixed at `startRow`, or
// floating when it is 0.
struct PrintMap {
  std::string name;
  int rows;
  int startRow;
};

// One application: its map group's printer area (start row and rows) and the
// maps it displays, in order, by their index in `maps`.
struct Application {
  const char* what;
  int areaStart, areaRows;
  std::vector<PrintMap> maps;
  std::vector<int> shows;
};

// A text printed on a page, at its line (1 the first).
struct Printed {
  int line;
  std::string text;
};
using Page = std::vector<Printed>;

std::string rowText(const PrintMap& m, int row) { return m.name + std::to_string(row); }

std::string number(int n, int width) {
  std::string s = std::to_string(n);
  return std::string(width - std::min<int>(width, s.size()), '0') + s;
}

// The exchange file of `app`; every record stays within column 71.
std::string parts(const Application& app) {
  std::ostringstream p;
  p << ":QYWE 440\n"
    << ":APPL NAME=PAGES TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=PGWS\n"
    << "           MAPGROUP=PGRP\n"
    << ":MAINFUN NAME=PG-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    << ":RECORD NAME=PGWS ORG=WORKSTOR\n"
    << ":RECDITEM NAME=WS-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
    << ":ERECORD.\n"
    << ":MAPG GRPNAME=PGRP\n"
    << ":AREA SIZE=" << number(app.areaRows, 3) << " 080 STARTPOS=" << number(app.areaStart, 4) << " 0001\n"
    << "           DEVICE=PRINTER\n"
    << ":EMAPG.\n";
  for (const PrintMap& m : app.maps) {
    p << ":MAP GRPNAME=PGRP MAPNAME=" << m.name << " MAPSIZE=" << number(m.rows, 2) << " 80 STARTPOS="
      << (m.startRow ? number(m.startRow, 4) + " 0001" : std::string("NEXT SAME")) << "\n"
      << "           DEVICES=PRINTER\n";
    for (int row = 1; row <= m.rows; ++row)
      p << ":CFIELD ROW=" << number(row, 3) << " COLUMN=001\n"
        << "           TYPE=CHA BYTES=" << number(rowText(m, row).size(), 5) << "\n"
        << "." << rowText(m, row) << "\n:ECFIELD.\n";
    p << ":EMAP.\n"
      << ":FUNC NAME=SHOW-" << m.name << " OPTION=DISPLAY OBJECT=" << m.name << "\n:EFUNC.\n";
  }
  p << ":FUNC NAME=PG-MAIN OPTION=EXECUTE\n:BEFORE.\nSET PGWS EMPTY;\n";
  for (const int show : app.shows) p << "SHOW-" << app.maps[show].name << "();\n";
  p << ":EBEFORE.\n:EFUNC.\n";
  return p.str();
}

std::string control(int target) {
  return "targSys = " + std::to_string(target) +
         "\ncommentLvl = 0\nuseLineTrace = 0\nlanguage = E\ntargetNLS = 3\nmath = 1\ngenMspSeq = 1\n"
         "symParms\n  QYWENV = " +
         (target == 4 ? "KROBATCH" : "YULBATCH") +
         "\nfileDescriptions\n  - fileName = QYWPRINT\n    kind = 10\n    systemName = PGPRINT\n"
         "    text1 = 005\n    text2 = REC\n    text3 = 133\n    text4 = 133\n";
}

std::string structure(const Application& app) {
  std::string s = "PAGES 1 Function PG-MAIN\n";
  for (const PrintMap& m : app.maps) s += "PAGES 2 Function SHOW-" + m.name + "\n";
  return s;
}

// The pages the parts call for: where each map's rows go.
std::vector<Page> expectedPages(const Application& app) {
  std::vector<Page> pages(1);
  int last = 0;  // the last line used on the current page
  bool lastFixed = false;
  const int areaEnd = app.areaStart + app.areaRows - 1;
  for (const int show : app.shows) {
    const PrintMap& m = app.maps[show];
    int first;
    if (m.startRow) {
      if (m.startRow <= last) pages.emplace_back(), last = 0;
      first = m.startRow;
    } else if (last < app.areaStart) {
      first = app.areaStart;
    } else if (lastFixed || m.rows > areaEnd - last) {
      pages.emplace_back();
      first = app.areaStart;
    } else {
      first = last + 1;
    }
    for (int row = 1; row <= m.rows; ++row) pages.back().push_back({first + row - 1, rowText(m, row)});
    last = first + m.rows - 1;
    lastFixed = m.startRow != 0;
  }
  return pages;
}

std::string trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The pages of a print file. The printer starts on line 1 of page 1. On
// target 4 every record (a two-byte length, two more bytes, the data) starts
// with its carriage control: "1" a new page, " " one line on, "0" two, "-"
// three, "+" none. On target 7 the records (the same header, the data) are
// spaced by what the ADVANCING phrases wrote before them: a line end a line
// on, a form feed a new page, a carriage return none. Texts are kept with
// their line, blank records only move the printer. Answers "" or what is
// wrong with the file.
std::string readPages(const std::string& file, int target, std::vector<Page>& pages) {
  pages.assign(1, Page());
  int line = 1;
  size_t at = 0;
  while (at < file.size()) {
    if (target == 7 && (file[at] == '\n' || file[at] == '\f' || file[at] == '\r')) {
      if (file[at] == '\n') ++line;
      if (file[at] == '\f') pages.emplace_back(), line = 1;
      ++at;
      continue;
    }
    if (at + 4 > file.size()) return "a record header cut short at byte " + std::to_string(at);
    const size_t length = (uint8_t(file[at]) << 8) | uint8_t(file[at + 1]);
    at += 4;
    if (at + length > file.size()) return "a record cut short at byte " + std::to_string(at);
    std::string data = file.substr(at, length);
    at += length;
    if (target == 4) {
      if (data.empty()) return "a record without its carriage control at byte " + std::to_string(at - length);
      const std::string controls = "+ 0-";
      const size_t advance = controls.find(data[0]);
      if (data[0] == '1')
        pages.emplace_back(), line = 1;
      else if (advance == std::string::npos)
        return std::string("carriage control '") + data[0] + "' at byte " + std::to_string(at - length);
      else
        line += int(advance);
      data.erase(0, 1);
    }
    if (!trimmed(data).empty()) pages.back().push_back({line, trimmed(data)});
  }
  // The closing form feed leaves an empty page behind the last one.
  while (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return "";
}

std::string show(const std::vector<Page>& pages) {
  std::string s;
  for (size_t p = 0; p < pages.size(); ++p) {
    s += "page " + std::to_string(p + 1) + ":";
    for (const Printed& t : pages[p]) s += " " + std::to_string(t.line) + "=" + t.text;
    s += "\n";
  }
  return s;
}

class Pages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = std::make_unique<uqkrtstest::ScratchFolder>("pages");
    work = scratch->path;
  }
  static void TearDownTestSuite() { scratch.reset(); }
  void SetUp() override { ASSERT_FALSE(work.empty()) << "no scratch folder"; }

  // Generates `app` for `target`, runs it and reads its pages; answers ""
  // or what went wrong.
  static std::string print(const Application& app, int target, std::vector<Page>& pages) {
    const std::string dir = work + "/parts";
    fs::create_directories(dir);
    std::ofstream(dir + "/parts.esf") << parts(app);
    std::ofstream(dir + "/control.txt") << control(target);
    std::ofstream(dir + "/structure.txt") << structure(app);
    const std::string gen = work + "/gen";
    fs::remove_all(gen);
    const std::string failed = uqkrtstest::generate(work, dir, gen, target, "--application PAGES --mapgroup PGRP");
    if (!failed.empty()) return failed;
    fs::remove(work + "/print.dat");
    const std::string status = uqkrtstest::cobrun(work, "gen", "PAGES", "QYWPRINT=print.dat");
    if (status != "0") return "the run ended with " + status + ": " + testkit::readText(work + "/run.txt");
    return readPages(testkit::readText(work + "/print.dat"), target, pages);
  }

  static std::unique_ptr<uqkrtstest::ScratchFolder> scratch;
  static std::string work;
};
std::unique_ptr<uqkrtstest::ScratchFolder> Pages::scratch;
std::string Pages::work;

std::vector<int> times(int n, int map) { return std::vector<int>(n, map); }

}  // namespace

TEST_F(Pages, NoPageHoldsMoreThanItsAreaAndTheFirstIsFilledAsTheOthers) {
  const std::vector<int> fixedRound = {0, 1, 2, 0, 1, 2, 0};
  const Application apps[] = {
      {"a one-row floating map, area at row 1 of 10 rows", 1, 10, {{"ONE", 1, 0}}, times(25, 0)},
      {"a one-row floating map, area at row 5 of 10 rows", 5, 10, {{"ONE", 1, 0}}, times(25, 0)},
      // 11 rows take three maps of 3 and leave two: the fourth starts a new page.
      {"a three-row floating map, area at row 5 of 11 rows", 5, 11, {{"FLT", 3, 0}}, times(10, 0)},
      {"a three-row floating map, area at row 1 of 8 rows", 1, 8, {{"FLT", 3, 0}}, times(7, 0)},
      {"a one-row fixed map at row 1", 1, 10, {{"TOP", 1, 1}}, times(3, 0)},
      {"fixed maps at rows 1, 2 and 5 (three rows), area at row 5", 5, 10,
       {{"TOP", 1, 1}, {"SEC", 1, 2}, {"MID", 3, 5}}, fixedRound},
  };
  for (const int target : {4, 7}) {
    for (const Application& app : apps) {
      SCOPED_TRACE("target " + std::to_string(target) + ": " + app.what);
      std::vector<Page> pages;
      ASSERT_EQ(print(app, target, pages), "");
      const std::vector<Page> expected = expectedPages(app);
      EXPECT_EQ(show(pages), show(expected)) << "printed, then what the maps call for";
      // The same, said as the rules of a page.
      bool floating = false;
      for (const PrintMap& m : app.maps) floating = floating || m.startRow == 0;
      const int lastRow = floating ? app.areaStart + app.areaRows - 1 : 0;
      for (size_t p = 0; floating && p < pages.size(); ++p) {
        for (const Printed& t : pages[p]) {
          EXPECT_GE(t.line, app.areaStart) << "page " << p + 1 << ": " << t.text << " above the area";
          EXPECT_LE(t.line, lastRow) << "page " << p + 1 << ": " << t.text << " below the area";
        }
      }
      if (pages.size() > 2) {
        EXPECT_EQ(pages[0].size(), pages[1].size()) << "the first page holds another count of lines than the second";
      }
    }
  }
}
