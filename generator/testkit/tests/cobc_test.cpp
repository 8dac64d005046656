// The cobc helper: what it changes in a program before cobc sees it, how it
// types stand-in names, and that cobc's verdict reaches the caller.
#include "cobc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "sections.h"
#include "sink.h"
#include "support.h"

using namespace testkit;

namespace {
// Seven blanks put the text at column 8, the start of area A.
std::string a(const std::string& t) { return std::string(7, ' ') + t; }
// The column counts from 1, so b(12, ...) writes 11 blanks and starts in area B. It must not be 0,
// as the unsigned subtraction would wrap.
std::string b(size_t column, const std::string& t) { return std::string(column - 1, ' ') + t; }
// The inverse of splitLines: each line, the last one too, gets its line feed, so results can be
// compared whole.
std::string text(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}
// Only column 7 changes, so the line keeps its length and the rest of its text. The line must have
// at least seven characters, or substr throws.
std::string comment(const std::string& line) { return line.substr(0, 6) + "*" + line.substr(7); }

// Gives each test a directory of its own and removes it with all its contents afterwards, also
// when an assertion ended the test early.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a string constant.
    char pattern[] = "/tmp/testkitcobcXXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

// The WORKING-STORAGE header must stay last: tests append data entries directly after these lines,
// and one finds the header through kHead.back().
const std::vector<std::string> kHead = {
    a("IDENTIFICATION DIVISION."), a("PROGRAM-ID.    HAND."), a("DATA DIVISION."),
    a("WORKING-STORAGE SECTION."),
};
}  // namespace

TEST(ExecFilter, ProcedureBlocksBecomeContinueAndDataBlocksComments) {
  // The lines of the split blocks are named because each is needed twice, as input and, turned
  // into a comment, as expected output.
  const std::string declare1 = b(12, "EXEC SQL DECLARE C1 CURSOR FOR");
  const std::string declare2 = b(16, "SELECT A FROM T END-EXEC.");
  const std::string select1 = b(12, "EXEC SQL SELECT A INTO :B");
  const std::string select2 = b(16, "FROM T");
  const std::string select3 = b(12, "END-EXEC.");
  std::vector<std::string> in = {
      a("DATA DIVISION."),
      a("WORKING-STORAGE SECTION."),
      b(12, "EXEC SQL INCLUDE SQLCA END-EXEC."),
      declare1,
      declare2,
      a("PROCEDURE DIVISION."),
      b(12, "IF A = B EXEC SQL COMMIT END-EXEC END-IF"),
      select1,
      select2,
      select3,
      b(12, "DISPLAY \"EXEC SQL\""),
      "      *    EXEC SQL COMMIT",
  };
  // Twelve lines go in and twelve come out: lines a block no longer needs become comments instead
  // of vanishing, so the lines after them keep their numbers. EXEC SQL inside a literal or a
  // comment line is no block and stays as it is.
  std::vector<std::string> expected = {
      a("DATA DIVISION."),
      a("WORKING-STORAGE SECTION."),
      b(12, "COPY SQLCA."),
      comment(declare1),
      comment(declare2),
      a("PROCEDURE DIVISION."),
      b(12, "IF A = B CONTINUE END-IF"),
      b(12, "CONTINUE."),  // the period after END-EXEC stays with the statement
      comment(select2),
      comment(select3),
      b(12, "DISPLAY \"EXEC SQL\""),
      "      *    EXEC SQL COMMIT",
  };
  EXPECT_EQ(splitLines(filterExec(text(in))), expected);
  // The final period of a one-line block is kept.
  EXPECT_EQ(filterExec(text({a("PROCEDURE DIVISION."), b(12, "EXEC SQL COMMIT END-EXEC.")})),
            text({a("PROCEDURE DIVISION."), b(12, "CONTINUE.")}));
}

TEST(OwedNames, AddedOnlyWhenTheProgramLacksThem) {
  // The program lacks its PROCEDURE DIVISION header and performs a section it does not contain. It
  // does declare QYWAPP-PROFILE and QYWRESRC-CLEANUP, which must therefore not appear a second
  // time.
  std::vector<std::string> lines = kHead;
  lines.push_back(a("01  QYWAPP-PROFILE               PIC X(100)."));
  lines.push_back(a("LINKAGE SECTION."));
  lines.push_back(a("QYWMAIN SECTION."));
  lines.push_back(b(12, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD."));
  lines.push_back(a("QYWRESRC-CLEANUP SECTION."));
  lines.push_back(b(12, "CONTINUE."));
  std::vector<std::string> out = splitLines(addOwed(text(lines)));
  auto count = [&](const std::string& line) { return std::count(out.begin(), out.end(), line); };
  EXPECT_EQ(count(a("PROCEDURE DIVISION.")), 1);
  // The added header has to stand right before the first section, after the linkage section, or
  // the sections would fall outside the procedure division.
  size_t header = static_cast<size_t>(std::find(out.begin(), out.end(), a("PROCEDURE DIVISION.")) - out.begin());
  // When the header is not found its index is out.size(), and the next line would read past the
  // end; the assertion stops the test first.
  ASSERT_LT(header + 1, out.size());
  EXPECT_EQ(out[header + 1], a("QYWMAIN SECTION."));
  // Sections are the generator's own: none is stood in for.
  EXPECT_EQ(count(a("QYWLOCATE-SSM-CONTROL-RECORD SECTION.")), 0);
  EXPECT_EQ(count(a("QYWRESRC-CLEANUP SECTION.")), 1);  // already there
  // Data names go right after the working-storage header, unless declared.
  size_t storage = static_cast<size_t>(std::find(out.begin(), out.end(), kHead.back()) - out.begin());
  ASSERT_LT(storage + 1, out.size());
  // Position 7 in the string is column 8. The blank after the name keeps a longer name with the
  // same beginning from matching.
  EXPECT_EQ(out[storage + 1].find("01  QYWPROGM "), 7u);
  EXPECT_EQ(std::count_if(out.begin(), out.end(),
                          [](const std::string& l) { return l.find("QYWAPP-PROFILE ") != std::string::npos; }),
            1);
  // The open and close sections of files are the generator's too.
  std::vector<std::string> files = kHead;
  // This program has its header already and performs open and close sections, one of them twice.
  // Only QYWOPEN-F1 is written in it.
  files.push_back(a("PROCEDURE DIVISION."));
  files.push_back(a("QYWMAIN SECTION."));
  files.push_back(b(12, "PERFORM QYWCLOSE-F1-HARD"));
  files.push_back(b(12, "PERFORM QYWOPENXCB-F1."));
  files.push_back(b(12, "PERFORM QYWCLOSE-F1-HARD"));
  files.push_back(b(12, "PERFORM QYWCLOSE--HARD"));
  files.push_back(a("QYWOPEN-F1 SECTION."));
  files.push_back(b(12, "PERFORM QYWOPEN-F1."));
  std::vector<std::string> withFiles = splitLines(addOwed(text(files)));
  auto countIn = [&](const std::string& line) { return std::count(withFiles.begin(), withFiles.end(), line); };
  // A performed section that the program lacks stays missing, so cobc can report it; the one that
  // is written is still there once.
  EXPECT_EQ(countIn(a("QYWCLOSE-F1-HARD SECTION.")), 0);
  EXPECT_EQ(countIn(a("QYWOPENXCB-F1 SECTION.")), 0);
  EXPECT_EQ(countIn(a("QYWOPEN-F1 SECTION.")), 1);
  // A program that has everything is left alone.
  std::string whole = addOwed(text(lines));
  EXPECT_EQ(addOwed(whole), whole);
}

// A state condition is declared with its file's, row's or segment's status
// area, a record parameter's too: the kit stands in for none, so a condition
// that nothing declares fails the check.
TEST(OwedNames, StateConditionsAreNotOwed) {
  std::vector<std::string> lines = kHead;
  lines.push_back(a("PROCEDURE DIVISION."));
  lines.push_back(a("QYWMAIN SECTION."));
  lines.push_back(b(12, "IF QYWSTA-R1-NRF CONTINUE END-IF"));
  const std::vector<std::string> out = splitLines(addOwed(text(lines)));
  // Both the name and the level number are looked for in one line, since the IF statement alone
  // already holds the name.
  EXPECT_FALSE(std::any_of(out.begin(), out.end(),
                           [](const std::string& l) { return l.find("QYWSTA-R1-NRF") != std::string::npos &&
                                                             l.find(" 88 ") != std::string::npos; }));
  EXPECT_TRUE(owedDataPatterns().empty());
}

TEST(StandIns, TypedByTheirUses) {
  // Each line is a use that gives away a type. SET ... TO TRUE and a bare IF NOT need a condition
  // name, a comparison with NULLS or a SET to NULL needs a pointer, and arithmetic, ZERO or a
  // numeric literal needs a number. A quoted literal needs text.
  const std::string program = text({
      a("PROCEDURE DIVISION."),
      b(12, "SET QYWRTS-TERMINATE TO TRUE"),
      b(12, "IF NOT QYWRTS-CONVERSE"),
      b(12, "IF QYWAPP-CALLER-PROFILE = NULLS"),
      b(12, "SET ADDRESS OF QYWRSC-CONTROL-TABLE TO QYWRTS-RSCT-PTR"),
      b(12, "IF QYWRSC-FIRST-SCB-PTR(QYWAPP-CURRENT-RSCT-IDX) = NULLS"),
      b(12, "ADD 1 TO QYWRTB-USE-COUNT"),
      b(12, "IF QYWCTL-INDEX > ZERO"),
      b(12, "MOVE 222 TO QYWRTS-ERROR-NUM"),
      b(12, "MOVE \"QYWTERMINATE\" TO QYWRTS-PRC-NAME"),
      b(12, "IF QYWRTS-PGM-NAME = \"A\""),
      b(12, "SET QYWWRK-NEXT-SCB-PTR TO NULL"),
  });
  // A condition name takes two lines, because an 88-level needs an item to belong to.
  // QYWRSC-FIRST-SCB-PTR is used with a subscript, so it gets OCCURS as well as its pointer usage,
  // and the subscript itself becomes a number.
  struct Case {
    const char* name;
    std::vector<std::string> expected;
  } cases[] = {
      {"QYWRTS-TERMINATE", {b(12, "05  FILLER                  PIC X."), b(14, "88  QYWRTS-TERMINATE VALUE \"Y\".")}},
      {"QYWRTS-CONVERSE", {b(12, "05  FILLER                  PIC X."), b(14, "88  QYWRTS-CONVERSE VALUE \"Y\".")}},
      {"QYWAPP-CALLER-PROFILE", {b(12, "05  QYWAPP-CALLER-PROFILE   USAGE IS POINTER.")}},
      {"QYWRTS-RSCT-PTR", {b(12, "05  QYWRTS-RSCT-PTR         USAGE IS POINTER.")}},
      {"QYWRSC-CONTROL-TABLE", {b(12, "05  QYWRSC-CONTROL-TABLE    PIC X.")}},
      {"QYWRSC-FIRST-SCB-PTR", {b(12, "05  QYWRSC-FIRST-SCB-PTR    USAGE IS POINTER OCCURS 9.")}},
      {"QYWAPP-CURRENT-RSCT-IDX", {b(12, "05  QYWAPP-CURRENT-RSCT-IDX PIC S9(9) COMP.")}},
      {"QYWRTB-USE-COUNT", {b(12, "05  QYWRTB-USE-COUNT        PIC S9(9) COMP.")}},
      {"QYWCTL-INDEX", {b(12, "05  QYWCTL-INDEX            PIC S9(9) COMP.")}},
      {"QYWRTS-ERROR-NUM", {b(12, "05  QYWRTS-ERROR-NUM        PIC S9(9) COMP.")}},
      {"QYWRTS-PRC-NAME", {b(12, "05  QYWRTS-PRC-NAME         PIC X.")}},
      {"QYWRTS-PGM-NAME", {b(12, "05  QYWRTS-PGM-NAME         PIC X.")}},
      {"QYWWRK-NEXT-SCB-PTR", {b(12, "05  QYWWRK-NEXT-SCB-PTR     USAGE IS POINTER.")}},
  };
  // The name is added to the message, since all rows share this one expectation.
  for (const auto& c : cases) EXPECT_EQ(standInDeclaration(program, c.name), c.expected) << c.name;
}

TEST(StandIns, UndefinedNamesFromCobcMessages) {
  // QYWRTS-PRC-NAME is reported at 66 and 80 but must come back once. The section line quotes a
  // name too, and "invalid expression" is also an error, yet neither adds an entry.
  const std::string output =
      "P.cbl: in section 'QYWTERMINATE':\n"
      "P.cbl:66: error: 'QYWRTS-PRC-NAME' is not defined\n"
      "P.cbl:67: error: 'QYWRTS-TERMINATE' is not defined\n"
      "P.cbl:67: error: invalid expression\n"
      "P.cbl:80: error: 'QYWRTS-PRC-NAME' is not defined\n";
  EXPECT_EQ(undefinedNames(output), (std::vector<std::string>{"QYWRTS-PRC-NAME", "QYWRTS-TERMINATE"}));
}

// Adds nothing to the scratch directory; it gives the tests that run cobc a suite name of their
// own.
class CobcHelper : public ScratchDir {};

TEST_F(CobcHelper, HandMadeProgramsPassOrFail) {
  // A missing compiler fails the test rather than skipping it, so a machine without cobc cannot
  // pass unnoticed.
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  // The data lines go under the working-storage header and the procedure lines into QYWMAIN.
  // Several rows differ in one detail that turns the verdict: PIC X(1) passes and PIC X(0) fails,
  // a block with END-EXEC passes and one without it fails. A helper that gave the same verdict
  // every time could not pass.
  struct Case {
    const char* what;
    int target;
    std::vector<std::string> data, procedure;
    bool passes;
  } cases[] = {
      {"plain", 4, {a("01  QYWMAP-IO-AREA              PIC X(1).")}, {b(12, "GOBACK.")}, true},
      {"zero-length item", 4, {a("01  QYWMAP-IO-AREA              PIC X(0).")}, {b(12, "GOBACK.")}, false},
      {"stand-in copy members", 4, {b(12, "COPY UQKRHRTS.")},
       {b(12, "SET QYWRTS-TERMINATE TO TRUE"), b(12, "MOVE \"X\" TO QYWRTS-PRC-NAME"), b(12, "GOBACK.")}, true},
      {"owed names", 4, {}, {b(12, "MOVE QYWPROGM TO QYWCALLER"), b(12, "IF QYWFLO-YES GOBACK END-IF.")}, true},
      // Every section is the generator's own: none is owed.
      {"section", 4, {}, {b(12, "PERFORM QYWRESRC-SCHEDULE."), b(12, "GOBACK.")}, false},
      {"open section", 4, {}, {b(12, "PERFORM QYWOPEN-F1."), b(12, "GOBACK.")}, false},
      {"traceback section", 4, {}, {b(12, "PERFORM QYWTRACEBACK."), b(12, "GOBACK.")}, false},
      // The I/O routines and the address sections of the processes are
      // written now: none is owed.
      {"process routine", 4, {}, {b(12, "PERFORM QYWINQU-P1."), b(12, "GOBACK.")}, false},
      {"address section", 4, {}, {b(12, "PERFORM QYWSET-ADDRESS-P1."), b(12, "GOBACK.")}, false},
      // cobc has no precompiler: the blocks are filtered on every target.
      {"EXEC on target 7", 7, {b(12, "EXEC SQL INCLUDE SQLCA END-EXEC.")},
       {b(12, "EXEC SQL COMMIT"), b(12, "END-EXEC."), b(12, "IF SQLCODE NOT = 0 GOBACK END-IF.")}, true},
      {"EXEC on target 4", 4, {}, {b(12, "EXEC SQL COMMIT END-EXEC."), b(12, "GOBACK.")}, true},
      {"EXEC without its END-EXEC", 4, {}, {b(12, "EXEC SQL COMMIT"), b(12, "GOBACK.")}, false},
      {"undefined name", 4, {}, {b(12, "MOVE 1 TO QYWNOWHERE."), b(12, "GOBACK.")}, false},
  };
  // The order matters to COBOL: the data lines have to come before the procedure header, and the
  // statements inside a section.
  for (const auto& c : cases) {
    std::vector<std::string> lines = kHead;
    lines.insert(lines.end(), c.data.begin(), c.data.end());
    lines.push_back(a("PROCEDURE DIVISION."));
    lines.push_back(a("QYWMAIN SECTION."));
    lines.insert(lines.end(), c.procedure.begin(), c.procedure.end());
    CobcResult r = cobcCheck(text(lines), c.target, dir_, "HAND");
    // The compiler's messages and the source it was given are printed on a mismatch, as the row
    // alone does not show what the helper added.
    EXPECT_EQ(r.passed, c.passes) << c.what << "\n" << r.output << "\n" << r.source;
  }
}

namespace {
// A called program with `header` (the procedure division header and the
// lines of its USING list) and `linkage` as its LINKAGE SECTION (none when
// empty).
std::vector<std::string> calledProgram(const std::vector<std::string>& storage,
                                       const std::vector<std::string>& linkage,
                                       const std::vector<std::string>& header) {
  // Storage lines follow at once because kHead ends with the working-storage header; linkage comes
  // next and the procedure header after it, as COBOL requires.
  std::vector<std::string> lines = kHead;
  lines.insert(lines.end(), storage.begin(), storage.end());
  if (!linkage.empty()) lines.push_back(a("LINKAGE SECTION."));
  lines.insert(lines.end(), linkage.begin(), linkage.end());
  lines.insert(lines.end(), header.begin(), header.end());
  lines.push_back(a("QYWMAIN SECTION."));
  // The body uses a parameter, so a program meant to compile has to declare QYWI-1 as a number, as
  // kDeclared does.
  lines.push_back(b(12, "ADD 1 TO QYWI-1"));
  lines.push_back(b(12, "GOBACK."));
  return lines;
}

const std::vector<std::string> kUsing = {a("PROCEDURE DIVISION USING"), b(20, "QYWAE-QYWM-2,"),
                                         b(20, "QYWI-3,"), b(20, "QYWPCB-1,"), b(20, "QYWI-1.")};
const std::vector<std::string> kDeclared = {a("01  QYWI-3                      PIC X(4)."),
                                            a("01  QYWI-1                      PIC S9(9) COMP.")};
const std::vector<std::string> kStandIns = {a("01  QYWAE-QYWM-2                PIC X."),
                                            a("01  QYWPCB-1                    PIC X.")};
}  // namespace

// The parameters whose areas writers still to come declare (map argument
// areas, PCB masks, the PSB list) get stand-ins before the header; declared
// ones, record groups and items the program must declare itself, and
// programs without a USING list are left alone.
TEST(OwedParameters, StandInsBeforeTheHeader) {
  // The lines from the linkage header to the procedure division header.
  auto linkage = [](const std::vector<std::string>& lines) {
    // Without a linkage section findLine gives lines.size(), both ends meet there, and the result
    // is empty instead of out of range.
    size_t from = findLine(lines, a("LINKAGE SECTION."));
    size_t to = from;
    while (to < lines.size() && lines[to].find("PROCEDURE DIVISION") == std::string::npos) ++to;
    return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(from, to)),
                                    lines.begin() + static_cast<long>(to));
  };
  // The first list is taken by value, so joining leaves the shared constants as they were.
  auto join = [](std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  };
  const std::vector<std::string> declared = join({a("LINKAGE SECTION.")}, kDeclared);
  const std::vector<std::string> byPhrases = {a("PROCEDURE DIVISION USING BY REFERENCE QYWAE-QYWM-2"),
                                              b(20, "QYWI-3 BY VALUE QYWPCB-1 QYWI-1.")};
  const std::vector<std::string> psb = {a("PROCEDURE DIVISION USING QYWPSB-CONTROL QYWI-1.")};
  struct Case {
    const char* what;
    std::vector<std::string> in, linkage;
  } cases[] = {
      {"declared ones kept", calledProgram({}, kDeclared, kUsing), join(declared, kStandIns)},
      {"no linkage section", calledProgram({}, {}, kUsing), join({a("LINKAGE SECTION.")}, kStandIns)},
      {"BY phrases", calledProgram({}, kDeclared, byPhrases), join(declared, kStandIns)},
      {"PSB list", calledProgram({}, kDeclared, psb),
       join(declared, {a("01  QYWPSB-CONTROL              PIC X.")})},
      {"record group not stood in", calledProgram({}, kDeclared, {a("PROCEDURE DIVISION USING QYWRCD-QYWR-2-GP.")}),
       declared},
      {"no USING list", calledProgram({}, kDeclared, {a("PROCEDURE DIVISION.")}), declared},
  };
  for (const auto& c : cases) {
    std::string once = addOwed(text(c.in));
    EXPECT_EQ(linkage(splitLines(once)), c.linkage) << c.what;
    EXPECT_EQ(addOwed(once), once) << c.what;
  }
}

TEST_F(CobcHelper, CalledProgramsWithOwedParameters) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  CobcResult owed = cobcCheck(text(calledProgram({}, kDeclared, kUsing)), 4, dir_, "CALLED");
  EXPECT_TRUE(owed.passed) << owed.output << "\n" << owed.source;
  // A pass may still carry warnings, so the output is searched for them separately.
  EXPECT_EQ(owed.output.find("warning"), std::string::npos) << owed.output;
  // A parameter declared in working storage is the program's own fault: no
  // stand-in hides it.
  CobcResult misplaced = cobcCheck(text(calledProgram(kDeclared, {}, kUsing)), 4, dir_, "MISPLACED");
  EXPECT_FALSE(misplaced.passed) << misplaced.source;
  // The message is checked as well as the verdict, so that a failure for some other reason does
  // not count. QYWI-3 is declared, but in working storage.
  EXPECT_NE(misplaced.output.find("'QYWI-3' is not in LINKAGE SECTION"), std::string::npos) << misplaced.output;
  // A record group the program does not declare is its own fault too.
  CobcResult undeclared = cobcCheck(text(calledProgram({}, kDeclared, {a("PROCEDURE DIVISION USING QYWRCD-QYWR-2-GP.")})),
                                    4, dir_, "UNDECLARED");
  EXPECT_FALSE(undeclared.passed) << undeclared.source;
  EXPECT_NE(undeclared.output.find("'QYWRCD-QYWR-2-GP' is not defined"), std::string::npos) << undeclared.output;
}
