// The batch forms of the date and time sections, the overflow routines and the
// parameter validation block, compiled and run with GnuCOBOL inside a small
// program that declares the items the runtime copy members would.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "cobolwriter.h"
#include "unitoutput.h"

namespace {

// Builds one COBOL program from literal lines and from the units under test, compiles it with
// cobc, runs it and compares its output with the clock. The order of the calls is the layout of
// the program: the literal data items, the validation block of yrbapprm, the main section, then
// the sections of yrbaptdt and yrbapovf. The main section performs the generated sections and
// displays the fields they fill. The member must be closed before the compiler reads it.
ModuleSlot modPeer("YRBTSTPR", "T0");

// The items of the date and time work member and the system date formats,
// as small stand-ins: long formats "YYYY.DDD" and "MM/DD/YYYY".
const char* const kWorkingStorage[] = {
    "01  QYWDAY-VALUE.",
    "    05  QYWDAY-CC            PIC 99.",
    "    05  QYWDAY.",
    "        10  QYWDAY-YY        PIC 99.",
    "        10  QYWDAY-DDD       PIC 999.",
    "01  QYWDAY-LONG REDEFINES QYWDAY-VALUE.",
    "    05  QYWDAY-YYYY          PIC 9999.",
    "    05  FILLER               PIC 999.",
    "01  QYWDAYLC                 PIC X(8).",
    "01  QYWDTE-VALUE.",
    "    05  QYWDTE-CC            PIC 99.",
    "    05  QYWDTE.",
    "        10  QYWDTE-YY        PIC 99.",
    "        10  QYWDTE-MM        PIC 99.",
    "        10  QYWDTE-DD        PIC 99.",
    "01  QYWDTE-LONG REDEFINES QYWDTE-VALUE.",
    "    05  QYWDTE-YYYY          PIC 9999.",
    "    05  FILLER               PIC 9999.",
    "01  QYWDTELC                 PIC X(10).",
    "01  QYWTIMWK.",
    "    05  QYWTIMWK-HHMMSS      PIC 9(6).",
    "    05  FILLER               PIC 99.",
    "01  QYWTIM                   PIC 99B99B99.",
    "01  QYWIOE-SYSJULIAN-LONG    PIC X(8) VALUE \"YYYY.DDD\".",
    "01  QYWIOE-SYSJULL-YYYY-OFF  PIC S9(4) COMP VALUE 1.",
    "01  QYWIOE-SYSJULL-DDD-OFF   PIC S9(4) COMP VALUE 6.",
    "01  QYWIOE-SYSGREGRN-LONG    PIC X(10) VALUE \"MM/DD/YYYY\".",
    "01  QYWIOE-SYSGREGRL-YYYY-OFF PIC S9(4) COMP VALUE 7.",
    "01  QYWIOE-SYSGREGRL-MM-OFF  PIC S9(4) COMP VALUE 1.",
    "01  QYWIOE-SYSGREGRL-DD-OFF  PIC S9(4) COMP VALUE 4.",
    "01  QYWOVER                  PIC X VALUE \"C\".",
    "    88  QYWOVER-DEFAULT      VALUE \"D\".",
    "    88  QYWOVER-TERMINATE    VALUE \"T\".",
    "    88  QYWOVER-CONTINUE     VALUE \"C\".",
    "01  QYWOVERS                 PIC 9 VALUE 0.",
    "01  QYWRTS-CONTROL-BLOCK     PIC X(16).",
    "01  QYWRTS-ERROR-REQUEST-BLOCK.",
    "    05  QYWRTS-ERROR-NUM     PIC 9(4).",
};

// Each DISPLAY makes one line of output, in the order in which the test's pattern expects them.
// STOP RUN keeps control from falling through into the sections that follow this one.
const char* const kMainSection[] = {
    "PERFORM QYWGET-QYWDAY",
    "DISPLAY QYWDAY-YYYY \" \" QYWDAYLC",
    "PERFORM QYWGET-QYWDTE",
    "DISPLAY QYWDTE-YYYY \" \" QYWDTELC",
    "PERFORM QYWGET-QYWTIM",
    "DISPLAY QYWTIM",
    "PERFORM QYWOVER-ROUTINE",
    "DISPLAY \"OVERFLOW \" QYWOVERS",
    "DISPLAY QYWPARM-ID \" \" QYWPARM-COUNT",
    "STOP RUN.",
};

class UnitsPeer : public UnitWriterRun {
 protected:
  // An indent of 7 starts the text in column 8, COBOL's area A, and 11 starts it in column 12,
  // area B. The level 05 literals carry four blanks of their own, so they reach column 12 from
  // indent 7.
  void area(unsigned long site, size_t indent, const std::string& text) {
    cobol::line(modPeer, site, indent, AString(text));
  }
};

// The result must fit the 32 bytes with its null: "2026 351 12/17/2026" takes 19 characters. The
// contents of the buffer are undefined when strftime runs out of room, so a longer format needs a
// larger one.
std::string dateText(const char* format) {
  char buf[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(buf, sizeof buf, format, &local);
  return buf;
}

TEST_F(UnitsPeer, BatchSectionsCompileAndFillTheWords) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed to compile the generated program";
  control_.targSys = 4;
  control_.useNumOverflow = 1;
  taskSet.commentLvl = 1;
  appl_->appType = 3;
  // The main section performs the sections for all three words, and cobc rejects a PERFORM of a
  // section the program lacks.
  appl_->callsQYWDAYLC = appl_->callsQYWDTELC = appl_->callsQYWTIM = 1;
  // The date is read before the build and again after the run, so a run that crosses midnight
  // still matches one of the two.
  const std::string before = dateText("%Y %j %m/%d/%Y");
  removeMember();
  gen.initialize();
  gen.openGen("OUT", part_Program);
  area(1, 7, "IDENTIFICATION DIVISION.");
  area(2, 7, "PROGRAM-ID. OUT.");
  area(3, 7, "DATA DIVISION.");
  area(4, 7, "WORKING-STORAGE SECTION.");
  for (const char* l : kWorkingStorage) area(5, 7, l);
  // The validation block consists of data items, so it has to be written before the PROCEDURE
  // DIVISION header.
  task_.yrbapprm();
  area(6, 7, "PROCEDURE DIVISION.");
  area(7, 7, "QYWMAIN SECTION.");
  for (const char* l : kMainSection) area(8, 11, l);
  task_.yrbaptdt();
  task_.yrbapovf();
  area(9, 7, "QYWTERMINATE SECTION.");
  // Reaching this section would print a line the pattern does not allow. QYWOVER starts as "C",
  // the continue value, so the overflow is expected to come back and leave 1 in QYWOVERS.
  area(10, 11, "DISPLAY \"TERMINATED \" QYWRTS-ERROR-NUM");
  area(11, 11, "STOP RUN.");
  gen.closeGen();

  const std::string source = dir_ + "/OUT.CBL";
  const std::string exe = dir_ + "/out";
  const std::string text = readFile(source);
  // With 2>&1 the compiler's messages land in the compared string, so even a warning fails the
  // test.
  ASSERT_EQ(runCommand("cobc -x -std=default -o " + exe + " " + source + " 2>&1"), "") << text;
  const std::string out = runCommand(exe);
  const std::string after = dateText("%Y %j %m/%d/%Y");
  std::smatch m;
  // regex_match must cover the whole output, so an extra or missing line fails. The count shows as
  // +0000 because the picture S9(4) is displayed with its sign and four digits, and the
  // application has no parameters.
  ASSERT_TRUE(std::regex_match(out, m,
                               std::regex("(\\d{4}) (\\d{4}\\.\\d{3})\n(\\d{4}) (\\d\\d/\\d\\d/\\d{4})\n"
                                          "(\\d\\d:\\d\\d:\\d\\d)\nOVERFLOW 1\nUQKRHPRM \\+0000\n")))
      << out << "\n" << text;
  // The century window widens the system's two-digit year to this year.
  const std::string day = m[1].str() + " " + m[2].str().substr(5) + " " + m[4].str();
  // day has the shape of dateText's result: "2026", the "351" after the point of "2026.351", and
  // "12/17/2026" give "2026 351 12/17/2026".
  EXPECT_TRUE(day == before || day == after) << day << " / " << before;
  EXPECT_EQ(m[2].str().substr(0, 4), m[1].str());
  EXPECT_EQ(m[3].str(), m[1].str());
}

}  // namespace
