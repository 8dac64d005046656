// Numbers printed in print-map fields, by generated programs run on targets 4
// and 7: negative values in fields without a sign, values that fill their
// field, values too wide for it, with a leading, a trailing or no sign, zero
// edit, separators and the currency sign. Each field's text is worked out
// here from its value and its edits; a value the field cannot show prints as
// asterisks, never as another number, and with overflow checking on the
// display sets the overflow word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "printedits.h"
#include "printfile.h"
#include "shell.h"

namespace {

using Field = printedits::Edits;

struct Case {
  Field f;
  const char* value;  // as the logic writes it
};

// One field per row; each row's value is chosen against its field.
const Case kFits[] = {
    {{7, 2}, "-12.34"},                                 // no sign: its magnitude
    {{7, 2}, "9999.99"},                                // fills the field
    {{7, 2}, "0.05"},
    {{7, 2}, "0"},                                      // no zero edit: blank
    {{9, 2, 0, false, true}, "-1234.56"},
    {{9, 2, 'L'}, "-12345.67"},                         // the minus on the blank before the digits
    {{9, 2, 'L'}, "123456.78"},                         // fills: the sign takes no position
    {{9, 2, 'L'}, "100000"},
    {{9, 2, 'T'}, "-12345.67"},
    {{9, 2, 'T', true}, "0"},
    {{9, 2, 0, false, false, true}, "-5.5"},
    {{13, 2, 0, true, true, true}, "1227277.69"},       // fills
    {{13, 2, 0, true, true, true}, "0"},
    {{8, 0, 'L', true}, "-42"},
    {{8, 0, 'L', true}, "-1234567"},
    {{8, 0, 'L', true}, "12345678"},
    {{9, 0, 'L', false, true}, "9999999"},              // 9,999,999
    {{9, 2, 0, false, false, true, '0'}, "0.01"},       // $00000.01
    {{9, 2, 'L', false, false, true, '0'}, "0.01"},
    {{3, 1, 'L', true}, "0.1"},                         // 0.1
    {{3, 1, 'L', true}, "-0.1"},                        // the minus on the leading zero
    {{20, 0, 0, true, false, false, 0, true}, "-123"},  // left-justified, wider than 18 digits
    {{6, 0, 0, false, false, false, '0', true}, "123"},  // left with a zero fill: 000123
    {{6, 0, 0, false, false, false, '*', true}, "123"},  // 123***
    {{6, 0, 'T', true, true}, "-1234"},
};
// Values the items hold and the fields cannot show.
const Case kWide[] = {
    {{7, 2}, "12345.67"},
    {{9, 2, 0, false, true}, "123456.78"},
    {{9, 2, 'L'}, "-123456.78"},
    {{9, 2, 'T'}, "123456.78"},
    {{9, 2, 0, false, false, true}, "123456.78"},
    {{13, 2, 0, true, true, true}, "12227277.69"},
    {{8, 0, 'L', true}, "-12345678"},                   // no place for the minus
    {{9, 0, 'L', false, true}, "-9999999"},
    {{9, 2, 'L', false, false, true, '0'}, "-0.01"},    // the minus would hide the currency sign
    {{3, 1, 'L', true}, "-1.5"},
    {{6, 0, 'T', true, true}, "-12345"},
};

std::string fieldRecords(const std::string& map, const Case* cases, size_t n) {
  std::string out = ":MAP GRPNAME=NUMGRP MAPNAME=" + map + " MAPSIZE=" + std::to_string(n + 1) +
                    " 80 DEVICES=PRINTER\n";
  for (size_t i = 0; i < n; ++i) {
    const Field& f = cases[i].f;
    char head[120];
    std::snprintf(head, sizeof head, ":VFIELD ROW=%03zu COLUMN=001 TYPE=NUM BYTES=%05d DECIMALS=%d\n", i + 1,
                  f.bytes, f.decimals);
    out += head;
    out += "           NAME=" + map + "-" + std::to_string(i + 1) + "\n:MAPEDITS";
    if (f.zero) out += " ZEROEDIT=Y";
    if (f.separators) out += " NUMSEP=Y";
    if (f.currency) out += " CURRSYMB=Y";
    out += f.left ? " JUSTIFY=LEF" : " JUSTIFY=RIG";
    if (f.sign) out += f.sign == 'L' ? " SIGN=LEA" : " SIGN=TRA";
    if (f.fill) out += std::string(" FILLCHAR='") + f.fill + "'";
    out += ".\n:EVFIELD.\n";
  }
  return out + ":EMAP.\n";
}

std::string moves(const std::string& map, const Case* cases, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += map + "." + map + "-" + std::to_string(i + 1) + " = " + cases[i].value + ";\n";
  return out;
}

// The fitting values, the overflow word, the wide values, the word again.
std::string application(bool terminate) {
  std::string out =
      ":QYWE 440\n"
      ":APPL NAME=NUMAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=NUMWS\n"
      "           MAPGROUP=NUMGRP\n"
      ":MAINFUN NAME=NUM-MAIN.\n"
      ":EMAINFUN.\n"
      ":EAPPL.\n"
      ":RECORD NAME=NUMWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=NUM-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
      ":ERECORD.\n"
      ":MAPG GRPNAME=NUMGRP\n"
      ":AREA SIZE=060 080 STARTPOS=0001 0001\n"
      "           DEVICE=PRINTER\n"
      ":EMAPG.\n";
  out += fieldRecords("FITS", kFits, std::size(kFits)) + fieldRecords("WIDE", kWide, std::size(kWide));
  out +=
      ":MAP GRPNAME=NUMGRP MAPNAME=FLAG MAPSIZE=2 80 DEVICES=PRINTER\n"
      ":VFIELD ROW=001 COLUMN=001 TYPE=NUM BYTES=00001 NAME=FLAG-V\n"
      ":MAPEDITS ZEROEDIT=Y JUSTIFY=RIG.\n:EVFIELD.\n:EMAP.\n";
  for (const char* m : {"FITS", "WIDE", "FLAG"})
    out += std::string(":FUNC NAME=SHOW-") + m + " OPTION=DISPLAY OBJECT=" + m + "\n:EFUNC.\n";
  out += ":FUNC NAME=NUM-MAIN OPTION=EXECUTE\n:BEFORE.\n";
  if (terminate) out += "QYWOVER = 1;\n";
  out += moves("FITS", kFits, std::size(kFits)) + moves("WIDE", kWide, std::size(kWide));
  out += "QYWOVERS = 0;\nSHOW-FITS();\nFLAG.FLAG-V = QYWOVERS;\nSHOW-FLAG();\n";
  out += "SHOW-WIDE();\nFLAG.FLAG-V = QYWOVERS;\nSHOW-FLAG();\n";
  return out + ":EBEFORE.\n:EFUNC.\n";
}

// `options`: further control-data lines.
std::string control(int target, bool overflowChecks, const std::string& options) {
  return std::string("targSys = ") + std::to_string(target) + "\n" + options +
         "commentLvl = 0\nuseLineTrace = 0\nlanguage = E\ntargetNLS = 3\nmath = 1\ngenMspSeq = 1\n" +
         "useNumOverflow = " + (overflowChecks ? "1" : "0") + "\nsymParms\n  QYWENV = " +
         (target == 7 ? "YULBATCH" : "KROBATCH") +
         "\n  QYWGMBR = NUMAPP\n  QYWUSRID = NUMUSER\n"
         "fileDescriptions\n  - fileName = QYWPRINT\n    kind = 10\n    systemName = NUMPRINT\n"
         "    text1 = 005\n    text2 = REC\n    text3 = 133\n    text4 = 133\n";
}

struct ProgramRun {
  std::string failure;              // "" when the program was generated and ran
  std::string status, said;         // the runner's exit status and what it showed
  std::vector<std::string> lines;   // the printed lines that hold something, blanks at the end cut
};

ProgramRun generateAndRun(int target, bool overflowChecks, bool terminate, const std::string& options = "") {
  ProgramRun r;
  uqkrtstest::ScratchFolder work("printnumbers");
  if (work.path.empty()) {
    r.failure = "no scratch folder";
    return r;
  }
  std::ofstream(work.path + "/parts.esf", std::ios::binary) << application(terminate);
  std::ofstream(work.path + "/control.txt", std::ios::binary) << control(target, overflowChecks, options);
  std::ofstream(work.path + "/structure.txt", std::ios::binary)
      << "NUMAPP 1 Function NUM-MAIN\nNUMAPP 2 Function SHOW-FITS\nNUMAPP 2 Function SHOW-WIDE\n"
         "NUMAPP 2 Function SHOW-FLAG\n";
  r.failure = uqkrtstest::generate(work.path, work.path, work.path + "/gen", target,
                                   "--application NUMAPP --mapgroup NUMGRP");
  if (!r.failure.empty()) return r;
  r.status = uqkrtstest::cobrun(work.path, "gen", "NUMAPP", "QYWPRINT=print.dat");
  r.said = testkit::readText(work.path + "/run.txt");
  std::string fault;
  for (const std::string& line :
       uqkrtstest::printedRecords(testkit::readText(work.path + "/print.dat"), target, fault)) {
    const size_t end = line.find_last_not_of(' ');
    if (end != std::string::npos) r.lines.push_back(line.substr(0, end + 1));
  }
  if (!fault.empty()) r.failure = "print file: " + fault;
  return r;
}

// A field's line as printed: its attribute byte blank, its text after it,
// blanks at the end cut; a field that shows nothing prints no line.
std::vector<std::string> expectedLines(const Case* cases, size_t n) {
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) {
    std::string line = " " + printedits::printed(cases[i].f, cases[i].value);
    const size_t end = line.find_last_not_of(' ');
    if (end != std::string::npos) out.push_back(line.substr(0, end + 1));
  }
  return out;
}

// The whole page: the fitting fields, the overflow word, the wide fields and
// the word again, which is 1 when the run checked for overflows.
std::vector<std::string> pageLines(bool checks) {
  std::vector<std::string> want = expectedLines(kFits, std::size(kFits));
  want.push_back(" 0");  // nothing overflowed yet
  for (const std::string& l : expectedLines(kWide, std::size(kWide))) want.push_back(l);
  want.push_back(checks ? " 1" : " 0");
  return want;
}

TEST(PrintNumbers, EveryFieldShowsItsValueOrThatItOverflowed) {
  for (const int target : {4, 7}) {
    for (const bool checks : {false, true}) {
      SCOPED_TRACE("target " + std::to_string(target) + (checks ? ", overflow checking on" : ""));
      const ProgramRun r = generateAndRun(target, checks, false);
      ASSERT_EQ(r.failure, "");
      ASSERT_EQ(r.status, "0") << r.said;
      EXPECT_EQ(r.lines, pageLines(checks));
    }
  }
}

// A currency sign of the program's own prints where the fields show one,
// whether the program gives it as the pictures' symbol (a letter) or apart
// from the symbol "$" (any other character).
TEST(PrintNumbers, TheCurrencySignIsTheProgramsOwn) {
  for (const int target : {4, 7}) {
    for (const char sign : {'#', 'F'}) {
      SCOPED_TRACE("target " + std::to_string(target) + ", currency sign " + sign);
      const ProgramRun r = generateAndRun(target, false, false, std::string("currencySign = ") + sign + "\n");
      ASSERT_EQ(r.failure, "");
      ASSERT_EQ(r.status, "0") << r.said;
      std::vector<std::string> want = pageLines(false);
      for (std::string& l : want) std::replace(l.begin(), l.end(), printedits::kCurrency, sign);
      EXPECT_EQ(r.lines, want);
    }
  }
}

// A program enabled for national languages and asked to trace its
// statements compiles with the runtime's members and prints what it prints
// without them: the stand-ins know one language and keep the trace off.
TEST(PrintNumbers, NationalLanguagesAndTheStatementTraceLeaveThePageAsItIs) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const ProgramRun r = generateAndRun(target, false, false, "nlsEnabled = 1\ntraceBit4 = 1\n");
    ASSERT_EQ(r.failure, "");
    ASSERT_EQ(r.status, "0") << r.said;
    EXPECT_EQ(r.lines, pageLines(false));
  }
}

// With overflow checking on and the application asking to stop on overflow,
// the display of a value too wide for its field ends the run, naming the
// process, after the fields that fit were printed.
TEST(PrintNumbers, AnOverflowStopsTheRunWhenTheApplicationAsksForIt) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const ProgramRun r = generateAndRun(target, true, true);
    ASSERT_EQ(r.failure, "");
    EXPECT_NE(r.status, "0");
    EXPECT_NE(r.said.find("error 9 (an arithmetic result is too large for its item, and QYWOVER asks the run to end): the run ends, in SHOW-WIDE of NUMAPP"), std::string::npos) << r.said;
    std::vector<std::string> want = expectedLines(kFits, std::size(kFits));
    want.push_back(" 0");
    EXPECT_EQ(r.lines, want);
  }
}

}  // namespace
