// The flow check of written programs: small programs that show each way into
// a section and each way a check of it goes wrong, the excuses by target,
// and the goldens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cobc.h"
#include "flow.h"
#include "fixtures.h"
#include "goldens.h"

using namespace testkit;

namespace {

// A line with its text in area A, in area B, or with an indicator in column 7.
std::string a(const std::string& text) { return std::string(7, ' ') + text; }
// Eleven blanks put the text in column 12, where area B begins, while the seven of a() put it in
// column 8, where area A begins.
std::string b(const std::string& text) { return std::string(11, ' ') + text; }
// Six blanks leave the sequence field empty, so the star lands in column 7 and makes the whole
// line a comment.
std::string comment(const std::string& text) { return std::string(6, ' ') + "*" + text; }
// The hyphen in column 7 joins this line to the one before it, so a test can split a word or a
// literal across two lines.
std::string continued(const std::string& text) { return std::string(6, ' ') + "-" + text; }

std::string program(const std::vector<std::string>& procedure, const std::string& name = "P") {
  std::string text = a("IDENTIFICATION DIVISION.") + "\n" + a("PROGRAM-ID. " + name + ".") + "\n" +
                     a("PROCEDURE DIVISION.") + "\n";
  for (const std::string& l : procedure) text += l + "\n";
  return text;
}

// Each fault starts on a fresh line, so the list reads well behind a gtest message; with no faults
// the result is empty and adds nothing.
std::string joined(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

// The batch target, where no excuse of the check's table holds but for those
// of every target.
constexpr int kBatch = 4;

// One program and what the check should say of it. An empty fault list means that the program must
// pass. The target stands last and has a default, so a case that does not depend on the target can
// leave it out.
struct Case {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> faults;  // parts of the expected faults, in order
  int target = kBatch;
};

// Runs the cases in turn, each under its own trace name. A wrong number of faults ends this
// function and skips the cases after it, since a fatal gtest assertion returns from the function
// it stands in.
void expectFaults(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> faults = checkFlow(program(c.lines), c.target);
    // The count must be settled before the loop below indexes both vectors by the same i. It also
    // catches a fault that no case expects, which the comparison of parts would not notice.
    ASSERT_EQ(faults.size(), c.faults.size()) << joined(faults);
    // Faults are compared by position, so the check must report them in the expected order. A part
    // is searched for anywhere in the fault, so a case can leave out the program name and the line
    // number where these do not matter.
    for (size_t i = 0; i < c.faults.size(); ++i)
      EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << joined(faults);
  }
}

// Most cases pair sections that must count as reached with one that must not, so a check that
// reaches too much fails as surely as one that reaches too little.
TEST(Flow, FollowsEveryWayIntoASection) {
  expectFaults({
      {"a section only performed returns, so the one after it is dead",
       {a("MAIN SECTION."), b("PERFORM WORK"), b("STOP RUN."), a("WORK SECTION."), b("DISPLAY 1."),
        a("WORK-X."), b("EXIT."), a("DEAD SECTION."), b("DISPLAY 2.")},
       {"line 11: section DEAD is never reached"}},
      {"reached only by GO TO, and falling on from there",
       {a("MAIN SECTION."), b("GO TO TARGET."), a("SKIPPED SECTION."), b("DISPLAY 1."), a("TARGET SECTION."),
        b("DISPLAY 2."), a("AFTER-TARGET SECTION."), b("STOP RUN.")},
       {"section SKIPPED is never reached"}},
      {"falling from the first section into the next",
       {a("MAIN SECTION."), b("DISPLAY 1."), a("NEXT-ONE SECTION."), b("STOP RUN.")}, {}},
      {"a GO TO within a section is no way into it",
       {a("MAIN SECTION."), b("PERFORM WORK"), b("GOBACK."), a("WORK SECTION."), b("GO TO WORK-X."), a("WORK-X."),
        b("EXIT."), a("DEAD SECTION."), b("DISPLAY 1.")},
       {"section DEAD is never reached"}},
      {"a paragraph named by PERFORM or GO TO reaches its section",
       {a("MAIN SECTION."), b("PERFORM P2"), b("GO TO P3."), a("S2 SECTION."), b("STOP RUN."), a("P2."),
        b("DISPLAY 1."), a("S3 SECTION."), a("P3."), b("STOP RUN.")},
       {}},
      {"PERFORM THRU reaches every section of its range, and only those",
       {a("MAIN SECTION."), b("PERFORM FIRST-ONE THRU LAST-ONE-X"), b("STOP RUN."), a("FIRST-ONE SECTION."),
        b("DISPLAY 1."), a("MIDDLE SECTION."), b("DISPLAY 2."), a("LAST-ONE SECTION."), b("DISPLAY 3."),
        a("LAST-ONE-X."), b("EXIT."), a("DEAD SECTION."), b("DISPLAY 4.")},
       {"section DEAD is never reached"}},
      {"qualified paragraph names and paragraphs of the same name in several sections",
       {a("MAIN SECTION."), b("GO TO LBL IN S3."), a("S2 SECTION."), a("LBL."), b("STOP RUN."), a("S3 SECTION."),
        a("LBL."), b("STOP RUN.")},
       {"section S2 is never reached"}},
      {"SORT procedures are performed, ALTER targets jumped to",
       {a("MAIN SECTION."), b("SORT F ON ASCENDING KEY K INPUT PROCEDURE IS FEED"), b("GIVING G."),
        b("ALTER SWITCH-P TO PROCEED TO ALTERED."), b("STOP RUN."), a("SWITCH SECTION."), a("SWITCH-P."),
        b("GO TO."), a("FEED SECTION."), b("RELEASE R."), a("FEED-X."), b("EXIT."), a("ALTERED SECTION."),
        b("STOP RUN.")},
       {"section SWITCH is never reached"}},
  });
}

// Whether a section falls on depends on its last statement that control can get to, not on its
// last line. The cases vary what stands after a transfer and whether anything leads past it.
TEST(Flow, FallsIntoTheNextSectionOnlyPastTheLastTransfer) {
  // MAIN-X after an unconditional GO TO is dead until some GO TO names it; then control runs
  // through its EXIT into the next section. In the continued case TAR and GET-3 must be joined to
  // TARGET-3, or that section would be reported beside DEAD. In the last case EXIT SECTION leaves
  // for the end of MAIN and EXIT PARAGRAPH for S2-NEXT, so the GO TO that follows each of them
  // does not stop the fall.
  expectFaults({
      {"a section ending with GO TO does not fall on",
       {a("MAIN SECTION."), b("GO TO LAST-ONE."), a("DEAD SECTION."), b("DISPLAY 1."), a("LAST-ONE SECTION."),
        b("STOP RUN.")},
       {"section DEAD is never reached"}},
      {"nor past an exit paragraph that no GO TO names",
       {a("MAIN SECTION."), b("GO TO LAST-ONE."), a("MAIN-X."), b("EXIT."), a("DEAD SECTION."), b("DISPLAY 1."),
        a("LAST-ONE SECTION."), b("GOBACK.")},
       {"section DEAD is never reached"}},
      {"but past one that a GO TO names",
       {a("MAIN SECTION."), b("IF X = 1"), b("  GO TO MAIN-X"), b("END-IF"), b("GO TO LAST-ONE."), a("MAIN-X."),
        b("EXIT."), a("FALLEN SECTION."), b("STOP RUN."), a("LAST-ONE SECTION."), b("STOP RUN.")},
       {}},
      {"STOP RUN, GOBACK and EXIT PROGRAM end a section; a transfer in a condition does not",
       {a("MAIN SECTION."), b("IF X = 1 GO TO S4 END-IF."), b("IF X = 2 GO TO S6 END-IF."),
        b("IF X = 3 GOBACK END-IF."), b("READ F AT END STOP RUN END-READ."),
        b("EVALUATE X WHEN 4 EXIT PROGRAM END-EVALUATE."), a("S3 SECTION."), b("STOP RUN."), a("DEAD-3 SECTION."),
        b("DISPLAY 3."), a("S4 SECTION."), b("GOBACK."), a("DEAD-4 SECTION."), b("DISPLAY 4."), a("S6 SECTION."),
        b("EXIT PROGRAM."), a("DEAD-6 SECTION."), b("DISPLAY 6.")},
       {"section DEAD-3 is never reached", "section DEAD-4 is never reached", "section DEAD-6 is never reached"}},
      {"a GO TO DEPENDING ON goes on when its index is out of range",
       {a("MAIN SECTION."), b("GO TO T1 T2 DEPENDING ON X."), a("FALLEN SECTION."), b("DISPLAY 1."),
        a("T1 SECTION."), b("STOP RUN."), a("T2 SECTION."), b("STOP RUN.")},
       {}},
      {"a GO TO DEPENDING ON over several lines and a continued name",
       {a("MAIN SECTION."), b("GO TO"), b("    T1"), b("    T2 TAR"), continued("    GET-3"), b("    DEPENDING ON X."),
        b("STOP RUN."), a("T1 SECTION."), b("STOP RUN."), a("T2 SECTION."), b("STOP RUN."), a("TARGET-3 SECTION."),
        b("STOP RUN."), a("DEAD SECTION."), b("DISPLAY 1.")},
       {"section DEAD is never reached"}},
      {"EXIT SECTION and EXIT PARAGRAPH lead past a transfer",
       {a("MAIN SECTION."), b("EXIT SECTION."), b("GO TO MAIN."), a("S2 SECTION."), b("EXIT PARAGRAPH."),
        b("GO TO S2."), a("S2-NEXT."), b("DISPLAY 2."), a("S3 SECTION."), b("STOP RUN.")},
       {}},
  });
}

// Names that only look like calls must reach nothing, while names in a handler or WHENEVER clause
// of an EXEC block must count.
TEST(Flow, ReadsNoNameOutsideTheStatements) {
  // In the first case a comment, two literals, a continued literal, an SQL block and a COPY each
  // name a section. Every one of those sections ends with STOP RUN, so none falls into the next,
  // and taking any of the names for a call would leave fewer than five faults. The D line has its
  // letter in column 7, and the program declares no debugging mode, so it counts as a comment.
  expectFaults({
      {"comment lines, literals, continued literals and EXEC blocks",
       {a("MAIN SECTION."), comment("    PERFORM DEAD-1"), b("DISPLAY \"PERFORM DEAD-2\" 'GO TO DEAD-2'"),
        b("DISPLAY \"A TEXT GOING ON"), continued("    \" AND ON, PERFORM DEAD-3\""),
        b("EXEC SQL SELECT A INTO :DEAD-4 FROM DEAD-4 END-EXEC"), b("COPY DEAD5."), b("STOP RUN."),
        a("DEAD-1 SECTION."), b("STOP RUN."), a("DEAD-2 SECTION."), b("STOP RUN."), a("DEAD-3 SECTION."),
        b("STOP RUN."), a("DEAD-4 SECTION."), b("STOP RUN."), a("DEAD5 SECTION."), b("STOP RUN.")},
       {"DEAD-1", "DEAD-2", "DEAD-3", "DEAD-4", "DEAD5"}},
      {"a monitor's handler names a section inside an EXEC block",
       {a("MAIN SECTION."), b("EXEC TOVA HANDLE CONDITION"), b("  NOTAUTH(HANDLER)"), b("END-EXEC"),
        b("EXEC SQL WHENEVER SQLERROR GO TO SQL-FAILED END-EXEC"), b("STOP RUN."), a("HANDLER SECTION."),
        b("STOP RUN."), a("SQL-FAILED SECTION."), b("STOP RUN.")},
       {}},
      {"debugging lines count only under debugging mode",
       {a("MAIN SECTION."), std::string(6, ' ') + "D    PERFORM DEBUG-ONLY", b("STOP RUN."), a("DEBUG-ONLY SECTION."),
        b("STOP RUN.")},
       {"section DEBUG-ONLY is never reached"}},
  });
}

// Sections that the runtime or a caller enters need no statement in the program that names them.
TEST(Flow, KnowsTheEntriesFromOutside) {
  // MAIN ends with STOP RUN, so the ENTRY statement inside SECOND-ENTRY is the one thing that
  // makes it reachable. Its GOBACK keeps it from falling into POINTER-ONLY, where SET only takes
  // the address of an entry and defines none.
  expectFaults({
      {"declaratives, USE and ENTRY; a pointer to an entry is no entry",
       {a("DECLARATIVES."), a("ON-ERROR SECTION."), b("USE AFTER ERROR PROCEDURE ON F."), a("ON-ERROR-P."),
        b("DISPLAY 1."), a("END DECLARATIVES."), a("MAIN SECTION."), b("STOP RUN."), a("SECOND-ENTRY SECTION."),
        b("ENTRY \"OTHER\"."), b("GOBACK."), a("POINTER-ONLY SECTION."), b("SET P TO ENTRY \"X\"."), b("GOBACK.")},
       {"section POINTER-ONLY is never reached"}},
  });
}

// The service sections written with a feature may stay unreached on the
// targets where the generator leaves them so; a section that only looks like
// one may not, nor one on another target.
TEST(Flow, LetsServiceSectionsStayUnreachedOnTheirTargets) {
  // MAIN stops and nothing names the second section, so its flow is dead on every target. The
  // cases below run the same lines with different targets, and only the excuse can change the
  // verdict.
  const std::vector<std::string> callError = {a("MAIN SECTION."), b("STOP RUN."), a("QYWCALL-ERROR SECTION."),
                                              b("EXIT.")};
  // Built like callError, with a print helper as the dead section.
  const std::vector<std::string> printHelper = {a("MAIN SECTION."), b("STOP RUN."),
                                                a("QYWINCREMENT-LINE-COUNT SECTION."), b("EXIT.")};
  // In the first case QYWCLOSE-F-SOFT ends with EXIT and would fall into QYWCLOSE-F, but an
  // excused section stays unreached and leads nowhere, so QYWCLOSE-F is still reported. Target 0
  // shows that an unknown number gets no excuse by default.
  expectFaults({
      {"service sections of every target",
       {a("MAIN SECTION."), b("STOP RUN."), a("QYWSTACK-UPDATE SECTION."), b("EXIT."), a("QYWCLOSE-F-SOFT SECTION."),
        b("EXIT."), a("QYWCLOSE-F SECTION."), b("EXIT.")},
       {"section QYWCLOSE-F is never reached"}},
      {"the call error section on a monitor target", callError, {}, 3},
      {"and on the midrange target", callError, {}, 11},
      {"but not on a batch target", callError, {"section QYWCALL-ERROR is never reached"}, 4},
      {"nor on a number that names no target", callError, {"section QYWCALL-ERROR is never reached"}, 0},
      {"a print helper where no print destination may be chosen", printHelper, {}, 11},
      {"but not on a monitor target", printHelper, {"section QYWINCREMENT-LINE-COUNT is never reached"}, 8},
  });
}

// For an I/O routine being reached is not enough: it must be performed, or called by a GO TO that
// has a way back. The text in brackets after the fault tells which weaker way in was found.
TEST(Flow, WantsEveryIoRoutineCalled) {
  const std::vector<std::string> start = {a("MAIN SECTION."), b("PERFORM QYWP-1"), b("STOP RUN."),
                                          a("QYWP-1 SECTION.")};
  // Puts a body behind start; with the routine added by plus, the body decides how the routine is
  // entered.
  const auto with = [&](std::vector<std::string> body) {
    std::vector<std::string> lines = start;
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
  };
  // Holds an inner paragraph as well as the exit, so that a case can perform a part of the routine
  // without performing its section.
  const std::vector<std::string> routine = {a("QYWINQU-QYWP-1 SECTION."), b("READ F."), a("QYWIOPR-QYWP-1-END."),
                                            b("CONTINUE."), a("QYWINQU-QYWP-1-X."), b("EXIT.")};
  // Puts the routine last, right behind whatever the case ends with, so a case whose process
  // section is entered by GO TO can fall into it.
  const auto plus = [&](std::vector<std::string> lines) {
    lines.insert(lines.end(), routine.begin(), routine.end());
    return lines;
  };
  expectFaults({
      {"performed", plus(with({b("PERFORM QYWINQU-QYWP-1."), a("QYW-QYWP-1-X."), b("EXIT.")})), {}},
      {"performed as a range", plus(with({b("PERFORM QYWINQU-QYWP-1 THRU QYWINQU-QYWP-1-X.")})), {}},
      {"never named", plus(with({b("CONTINUE."), a("QYW-QYWP-1-X."), b("EXIT.")})),
       {"line 11: I/O routine section QYWINQU-QYWP-1 is never performed"}},
      {"reached only by GO TO", plus(with({b("IF X = 1 GO TO QYWINQU-QYWP-1 END-IF."), b("STOP RUN.")})),
       {"QYWINQU-QYWP-1 is never performed (control reaches it only by GO TO)"}},
      {"only a paragraph of it performed", plus(with({b("PERFORM QYWIOPR-QYWP-1-END.")})),
       {"QYWINQU-QYWP-1 is never performed (only a paragraph of it is performed)"}},
      {"falling into it",
       plus({a("MAIN SECTION."), b("GO TO QYWP-1."), a("QYWP-1 SECTION."), b("DISPLAY 1.")}),
       {"QYWINQU-QYWP-1 is never performed (control only falls into it)"}},
      {"called by a GO TO with a return point that a dispatcher names",
       with({b("MOVE 1 TO RETURN-ENTRY"), b("GO TO QYWINQU-QYWP-1."), a("QYWLABEL-1."), b("GOBACK."),
             a("QYWTRACEBACK SECTION."), b("GO TO QYWLABEL-1 DEPENDING ON RETURN-ENTRY."),
             a("QYWINQU-QYWP-1 SECTION."), b("READ F."), a("QYWINQU-QYWP-1-X."), b("GO TO QYWTRACEBACK.")}),
       {}},
      {"a GO TO before a paragraph that nothing comes back to",
       plus(with({b("GO TO QYWINQU-QYWP-1."), a("QYWLABEL-1."), b("GOBACK.")})),
       {"QYWINQU-QYWP-1 is never performed (control reaches it only by GO TO)"}},
      {"a name of that form without its process section is no I/O routine",
       {a("MAIN SECTION."), b("GO TO QYWADD-LINECNT-DEST."), a("QYWADD-LINECNT-DEST SECTION."), b("STOP RUN.")},
       {}},
  });
  // A program's I/O routine is judged before any excuse is looked at, and no
  // excuse matches one: a table that names the add routines lets a section
  // of that form without its process stay unreached, never a dead routine.
  const Excuse addRoutines[] = {{"QYWADD-*", Targets::every(), "a line that would excuse every add routine"}};
  const std::vector<std::string> deadAddRoutine = {
      a("MAIN SECTION."), b("PERFORM QYWP-1"),  b("STOP RUN."),   a("QYWP-1 SECTION."),
      b("CONTINUE."),     a("QYWP-1-X."),       b("EXIT."),       a("QYWADD-QYWP-1 SECTION."),
      b("WRITE R."),      a("QYWADD-QYWP-1-X."), b("EXIT."),      a("QYWADD-LINECNT-DEST SECTION."),
      b("EXIT.")};
  // One monitor, one batch and one midrange target, since the verdict on an I/O routine must not
  // depend on the target.
  for (int target : {3, 4, 11}) {
    SCOPED_TRACE(target);
    const std::vector<std::string> faults = checkFlow(program(deadAddRoutine), target, addRoutines);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_EQ(faults[0], "P line 11: I/O routine section QYWADD-QYWP-1 is never performed");
    // Without the extra table both sections are reported. This shows that the single fault above
    // comes from the excuse working on the second section, not from the second section being
    // overlooked.
    EXPECT_EQ(checkFlow(program(deadAddRoutine), target).size(), 2u);
  }

  // The process is what follows the option word. The result is empty for a file close, for a word
  // that is no I/O option even though a process name follows it, and for a name with nothing after
  // the hyphen.
  EXPECT_EQ(ioRoutineProcess("QYWSCNB-QYWP-12"), "QYWP-12");
  EXPECT_EQ(ioRoutineProcess("QYWCLOSE-CUSTF-SOFT"), "");
  EXPECT_EQ(ioRoutineProcess("QYWFLOW-QYWP-18"), "");
  EXPECT_EQ(ioRoutineProcess("QYWADD-"), "");
}

// The two programs are nested in one text. If their sections were pooled, OUTER's PERFORM WORK
// would hide the dead WORK of INNER.
TEST(Flow, ChecksEachProgramOfATextOnItsOwn) {
  // Both programs have a section WORK: the outer program's PERFORM reaches its own only.
  std::string text = program({a("MAIN SECTION."), b("PERFORM WORK"), b("STOP RUN."), a("WORK SECTION."),
                              b("DISPLAY 1."), a("OUTER-DEAD SECTION."), b("DISPLAY 2.")},
                             "OUTER");
  text += program({a("INNER-MAIN SECTION."), b("GOBACK."), a("WORK SECTION."), b("DISPLAY 3.")}, "INNER");
  // Nested programs close from the inside out, so INNER ends before OUTER.
  text += a("END PROGRAM INNER.") + "\n" + a("END PROGRAM OUTER.") + "\n";
  const std::vector<std::string> faults = checkFlow(text, kBatch);
  ASSERT_EQ(faults.size(), 2u) << joined(faults);
  EXPECT_EQ(faults[0], "OUTER line 9: section OUTER-DEAD is never reached");
  EXPECT_EQ(faults[1], "INNER line 16: section WORK is never reached");
  // A program without a procedure division has no section to reach and gives no faults.
  EXPECT_TRUE(checkFlow(a("IDENTIFICATION DIVISION.") + "\n" + a("PROGRAM-ID. NOCODE.") + "\n", kBatch).empty());
}

TEST(Flow, ReadsEveryLineForm) {
  // The same program with LF, with CR LF, as 80-byte records, and with
  // sequence numbers and an identification field that names a section.
  const std::vector<std::string> lines = {a("IDENTIFICATION DIVISION."), a("PROGRAM-ID. P."), a("PROCEDURE DIVISION."),
                                          a("MAIN SECTION."), b("STOP RUN."), a("DEAD SECTION."), b("STOP RUN.")};
  // Four forms of the same seven lines, built side by side, so that any difference in the faults
  // comes from the line form alone.
  std::string lf, crlf, records, numbered;
  for (size_t i = 0; i < lines.size(); ++i) {
    lf += lines[i] + "\n";
    crlf += lines[i] + "\r\n";
    // Records have no line end, so each line is filled up to exactly 80 characters. A line longer
    // than 80 would make the subtraction wrap around, as the sizes are unsigned.
    records += lines[i] + std::string(80 - lines[i].size(), ' ');
    std::string line = lines[i];
    // Five digits and the index make the six characters of the sequence field, which holds while
    // the index has one digit; here it runs from 0 to 6.
    line.replace(0, 6, "00001" + std::to_string(i));
    // Program text ends at column 72, so PERFORM starts in column 73 and the name follows it. On
    // the STOP RUN line, index 4, that name is DEAD: reading past column 72 would find a PERFORM
    // DEAD there and could hide the fault.
    line += std::string(72 - line.size(), ' ') + "PERFORM ";
    numbered += line + (i == 4 ? "DEAD\n" : "XXXX\n");
  }
  for (const std::string& text : {lf, crlf, records, numbered}) {
    const std::vector<std::string> faults = checkFlow(text, kBatch);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    // The line number is the same in all forms, so the records must be counted as lines too,
    // though no character ends them.
    EXPECT_EQ(faults[0], "P line 6: section DEAD is never reached");
  }
}

// ---- the goldens ---------------------------------------------------------------------

std::string readFile(const std::filesystem::path& path) {
  // Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an
  // empty string and no error, so the tests that use a named golden have to notice an empty one
  // themselves.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The faults of every golden program, each checked for its own target, by file.
std::map<std::string, std::vector<std::string>> goldenFaults(size_t& programs) {
  // Keyed by path, the faults come out in the order of the names, whatever order the directory
  // walk takes.
  std::map<std::string, std::vector<std::string>> out;
  programs = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(goldenRoot())) {
    if (!entry.is_regular_file()) continue;
    const std::string text = readFile(entry.path());
    // Files without a program are neither checked nor counted.
    if (!holdsProgram(text)) continue;
    ++programs;
    // The target comes from the golden's place below the root, so the path has to be made relative
    // first.
    const int target = goldenTarget(std::filesystem::relative(entry.path(), goldenRoot()));
    // gtest's fatal assertions cannot stand in a function that returns a value, so this one notes
    // the failure and goes on.
    EXPECT_GT(target, 0) << entry.path();
    out[entry.path().string()] = checkFlow(text, target);
  }
  return out;
}

// Every I/O routine of every golden program is performed, and every section
// is reached but for the service sections the check lets stay unreached on
// the golden's target.
TEST(Flow, EveryGoldenProgramReachesEverySection) {
  size_t programs = 0;
  // The call fills programs before the loop starts, so the count is ready even when no file has a
  // fault.
  for (const auto& [file, faults] : goldenFaults(programs)) EXPECT_TRUE(faults.empty()) << file << joined(faults);
  // A wrong or nearly empty golden root would leave the loop above little or nothing to fail on;
  // the lower bound makes that show.
  EXPECT_GT(programs, 30u);
}

// Takes a path relative to the golden root. Only the LF is taken off, so a CR stays at the end of
// its line, and the callers get the line end back by adding "\n".
std::vector<std::string> goldenLines(const std::string& golden) {
  const std::string text = readFile(std::filesystem::path(goldenRoot()) / golden);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Looks for a part of a fault in the whole list, for tests where other faults may stand beside it
// or their order does not matter.
bool anyHas(const std::vector<std::string>& faults, const std::string& fault) {
  return std::any_of(faults.begin(), faults.end(),
                     [&](const std::string& f) { return f.find(fault) != std::string::npos; });
}

// Takes a generated program instead of a written one, to show that the check notices the loss of
// one line in real output.
TEST(Flow, RemovingOnePerformFromAGoldenFails) {
  const std::vector<std::string> lines = goldenLines("F1/4/APP1.CBL");
  ASSERT_FALSE(lines.empty());

  // The first I/O routine that one PERFORM line alone calls.
  const auto performed = [&](size_t i) -> std::string {
    // Skips the sequence field and the indicator, columns 1 to 7; a line with nothing beyond them
    // gives no words.
    std::istringstream words(lines[i].size() > 7 ? lines[i].substr(7) : std::string());
    std::string verb, target, rest;
    words >> verb >> target;
    // Accepts a line that holds PERFORM and one name and nothing more. A range or a loop has
    // further words and is passed over.
    if (verb != "PERFORM" || (words >> rest) || ioRoutineProcess(target).empty()) return std::string();
    return target;
  };
  // The size is no valid index and so means that nothing has been chosen yet.
  size_t removed = lines.size();
  std::string routine;
  for (size_t i = 0; i < lines.size() && routine.empty(); ++i) {
    const std::string target = performed(i);
    if (target.empty()) continue;
    size_t count = 0;
    for (size_t j = 0; j < lines.size(); ++j) count += performed(j) == target;
    // With two such lines, taking one away would leave the routine performed, and no fault could
    // be expected.
    if (count == 1) {
      removed = i;
      routine = target;
    }
  }
  ASSERT_FALSE(routine.empty()) << "no PERFORM of an I/O routine in APP1";
  const std::string fault = "I/O routine section " + routine + " is never performed";
  std::string text, edited;
  for (size_t i = 0; i < lines.size(); ++i) {
    text += lines[i] + "\n";
    if (i != removed) edited += lines[i] + "\n";
  }
  // The whole golden must not show this fault, so that its appearance below is due to the removed
  // line.
  EXPECT_FALSE(anyHas(checkFlow(text, 4), fault));
  const std::vector<std::string> faults = checkFlow(edited, 4);
  EXPECT_TRUE(anyHas(faults, fault)) << routine << joined(faults);
}

// Every CALL of a batch program performs the call error section when the
// call overflows: a program whose calls do not is reported on the targets
// where every call does, and passes on those where calls may test their
// response themselves.
TEST(Flow, TheCallErrorSectionIsExcusedOnlyWhereCallsMayNotPerformIt) {
  const std::vector<std::string> lines = goldenLines("F1/4/APP1.CBL");
  std::string text, edited;
  size_t removed = 0;
  for (const std::string& line : lines) {
    text += line + "\n";
    // Drops every such PERFORM, since one that remained would still reach the section.
    if (line.find("PERFORM QYWCALL-ERROR") != std::string::npos) {
      ++removed;
      continue;
    }
    edited += line + "\n";
  }
  // Pins what the golden holds: if its calls change, this fails here and not through a puzzling
  // verdict further down.
  ASSERT_EQ(removed, 2u) << "APP1 on target 4 performs QYWCALL-ERROR after each of its two calls";
  const std::string fault = "section QYWCALL-ERROR is never reached";
  EXPECT_TRUE(checkFlow(text, 4).empty()) << joined(checkFlow(text, 4));
  // These seven targets and the four of the loop below make up the eleven of kEveryTarget, so each
  // has a stated verdict.
  for (int target : {1, 2, 4, 6, 7, 16, 17}) {
    SCOPED_TRACE(target);
    const std::vector<std::string> faults = checkFlow(edited, target);
    // Exactly one fault: taking the lines out must not leave any other section unreached.
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find(fault), std::string::npos) << faults[0];
  }
  for (int target : {3, 5, 8, 11}) {
    SCOPED_TRACE(target);
    EXPECT_TRUE(checkFlow(edited, target).empty()) << joined(checkFlow(edited, target));
  }
}

// The midrange map group program prints to no destination, so its print
// helpers stay unreached: excused there, not on a monitor target, where
// every print helper is performed.
TEST(Flow, PrintHelpersAreExcusedOnlyWhereNoDestinationMayBeChosen) {
  std::string text;
  for (const std::string& line : goldenLines("F6/11/GRP.CBL")) text += line + "\n";
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(checkFlow(text, 11).empty()) << joined(checkFlow(text, 11));
  // The same midrange text is now judged as if written for a monitor target. Its flow is
  // unchanged, so the seven faults are the sections that only the target's excuses had covered.
  const std::vector<std::string> faults = checkFlow(text, 3);
  EXPECT_EQ(faults.size(), 7u) << joined(faults);
  EXPECT_TRUE(anyHas(faults, "section QYWADJUST-CURRENT-ROW-COUNT is never reached")) << joined(faults);
}

// The target numbers have gaps, so the tests go through this list and not through a range.
constexpr int kEveryTarget[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17};

// The monitor main line writes its input-message section's exit as a section
// of its own, which nothing enters: excused on the monitor targets, where the
// generator writes it so, and on no other.
TEST(Flow, TheInputMessageExitSectionIsExcusedOnlyOnTheMonitorTargets) {
  const std::vector<std::string> lines = {
      a("QYWCONTROL SECTION."), b("PERFORM QYWPROCESS-INPUT-MESSAGE"), b("GOBACK."),
      a("QYWPROCESS-INPUT-MESSAGE SECTION."), b("DISPLAY 1."), a("QYWPROCESS-INPUT-MESSAGE-X SECTION."),
      b("EXIT.")};
  for (int target : kEveryTarget) {
    SCOPED_TRACE(target);
    const std::vector<std::string> faults = checkFlow(program(lines), target);
    if (target == 3 || target == 5 || target == 8) {
      EXPECT_TRUE(faults.empty()) << joined(faults);
    } else {
      ASSERT_EQ(faults.size(), 1u) << joined(faults);
      EXPECT_EQ(faults[0], "P line 9: section QYWPROCESS-INPUT-MESSAGE-X is never reached");
    }
  }
}

// The table section is written for every table the application lists. It
// may stay unreached while no statement uses a table; a statement that
// searches a table with its rows index and does not address the table first
// is reported, on every target.
TEST(Flow, TheTableSectionMayStayUnreachedOnlyWhereNoStatementUsesATable) {
  const auto with = [](const std::vector<std::string>& statements) {
    std::vector<std::string> lines = {a("MAIN SECTION."), b("PERFORM QYWP-1"), b("STOP RUN."), a("QYWP-1 SECTION.")};
    lines.insert(lines.end(), statements.begin(), statements.end());
    lines.insert(lines.end(), {a("QYWP-1-X."), b("EXIT."), a("QYWTBL-GET-ADDRESS SECTION."), b("IF QYWTBL-INDEX = 1"),
                               b("SET QYWTBL-CODES-ACCESSED TO TRUE"), b("GO TO QYWTBL-GET-ADDRESS-X"), b("END-IF"),
                               b("CONTINUE."), a("QYWTBL-GET-ADDRESS-X."), b("EXIT.")});
    return lines;
  };
  // Uses the index and row count of the table CODES without performing QYWTBL-GET-ADDRESS, so the
  // table section stays unreached.
  const std::vector<std::string> search = {b("PERFORM VARYING QYWTBL-CODES-INDEX FROM 1 BY 1"),
                                           b("UNTIL QYWTBL-CODES-INDEX > QYWTBL-CODES-COUNT"), b("CONTINUE"),
                                           b("END-PERFORM.")};
  std::vector<std::string> addressed = {b("IF NOT QYWTBL-CODES-ACCESSED"), b("MOVE 1 TO QYWTBL-INDEX"),
                                        b("PERFORM QYWTBL-GET-ADDRESS"), b("END-IF")};
  // The same search follows the address step, so the two programs differ only in whether the table
  // is addressed first.
  addressed.insert(addressed.end(), search.begin(), search.end());
  for (int target : kEveryTarget) {
    SCOPED_TRACE(target);
    EXPECT_TRUE(checkFlow(program(with({b("MOVE 1 TO N.")})), target).empty());
    EXPECT_TRUE(checkFlow(program(with(addressed)), target).empty());
    const std::vector<std::string> faults = checkFlow(program(with(search)), target);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_EQ(faults[0], "P line 14: section QYWTBL-GET-ADDRESS is never reached");
  }
}

// A file's open section may stay unreached when the file's only routine is
// a close; a routine of another option on the file (it resets the file's
// status) must perform it, and an open section of a file that no routine
// names is reported too.
TEST(Flow, AnOpenSectionMayStayUnreachedOnlyForAFileThatIsOnlyClosed) {
  // Builds one I/O routine. The MOVE to the file's status field ties the routine to its file, and
  // it is the only mention of the file when opens is false.
  const auto routine = [](const std::string& option, const std::string& process, const std::string& file,
                          bool opens) {
    const std::string name = "QYW" + option + "-" + process;
    std::vector<std::string> lines = {a(name + " SECTION."), b("MOVE ZEROES TO QYWSTA-" + file + "-RC")};
    if (opens) lines.push_back(b("PERFORM QYWOPEN-" + file));
    lines.insert(lines.end(), {b("CONTINUE."), a(name + "-X."), b("EXIT.")});
    return lines;
  };
  // Puts the routines between two process sections that perform them and the open sections of
  // KEYF. The performs are fixed, so each case must supply a CLOS routine for QYWP-1 and a SCAN
  // routine for QYWP-2; then no I/O routine is itself at fault.
  const auto programOf = [&](const std::vector<std::vector<std::string>>& routines) {
    std::vector<std::string> lines = {a("MAIN SECTION."), b("PERFORM QYWP-1"), b("PERFORM QYWP-2"), b("STOP RUN."),
                                      a("QYWP-1 SECTION."), b("PERFORM QYWCLOS-QYWP-1."), a("QYWP-2 SECTION."),
                                      b("PERFORM QYWSCAN-QYWP-2.")};
    for (const auto& r : routines) lines.insert(lines.end(), r.begin(), r.end());
    // Both sections are out of reach when no routine opens KEYF, because QYWOPENI-KEYF is
    // performed only by QYWOPEN-KEYF. The cases still expect a single fault, the one for the outer
    // section.
    lines.insert(lines.end(), {a("QYWOPEN-KEYF SECTION."), b("PERFORM QYWOPENI-KEYF."), a("QYWOPENI-KEYF SECTION."),
                               b("OPEN INPUT KEYF.")});
    return program(lines);
  };
  // Hides the Case of the namespace within this test: here the program is built from routines, and
  // the expected fault is the same wherever there is one.
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> routines;
    bool reported;
  };
  // The first and third cases differ only in the file the scan works on, SEQF or KEYF, and that
  // alone turns the excuse into a fault. The last case keeps a close, but of SEQF, so nothing
  // speaks for the open section of KEYF.
  const std::vector<Case> cases = {
      {"the file is only closed; the scan is of another file",
       {routine("CLOS", "QYWP-1", "KEYF", false), routine("SCAN", "QYWP-2", "SEQF", false)}, false},
      {"a scan of the file opens it",
       {routine("CLOS", "QYWP-1", "KEYF", false), routine("SCAN", "QYWP-2", "KEYF", true)}, false},
      {"a scan of the file does not open it",
       {routine("CLOS", "QYWP-1", "KEYF", false), routine("SCAN", "QYWP-2", "KEYF", false)}, true},
      {"no routine names the file",
       {routine("CLOS", "QYWP-1", "SEQF", false), routine("SCAN", "QYWP-2", "SEQF", false)}, true},
  };
  for (const Case& c : cases)
    for (int target : kEveryTarget) {
      SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(target));
      const std::vector<std::string> faults = checkFlow(programOf(c.routines), target);
      if (!c.reported) {
        EXPECT_TRUE(faults.empty()) << joined(faults);
        continue;
      }
      ASSERT_EQ(faults.size(), 1u) << joined(faults);
      EXPECT_NE(faults[0].find("section QYWOPEN-KEYF is never reached"), std::string::npos) << faults[0];
    }
}

// The map group of F6 on every target, with no print destination chosen and
// with the sequential one (which the monitor targets 3 and 8 write but never
// print to: their mapping program prints to the monitor's queue and spool):
// each mapping program passes the check for its own target, so the print
// excuses hold wherever the generator leaves their sections unreached.
TEST(Flow, TheMappingProgramsOfEveryTargetPassTheirOwnCheck) {
  for (int target : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17})
    for (int sequential : {0, 1}) {
      SCOPED_TRACE(std::to_string(target) + (sequential ? " sequential" : ""));
      // Members and control data are made anew in each round, so no setting or generated member
      // carries over from one target to the next.
      MemberSet members;
      ControlData control;
      ImportReport report = loadFixture("F6", members, control);
      ASSERT_TRUE(report.clean()) << report.text();
      // Target and print option are set after the fixture has been loaded into control and before
      // generate reads it.
      control.setTarget(target);
      control.data().genMspSeq = sequential;
      GenerationRun run = generate(members, control, YRB_TASK_GENMAPGROUP, "GRP");
      ASSERT_EQ(run.rc, 0) << run.messages;
      // Counts the programs among the generated files, so that a run which writes none cannot pass
      // unnoticed where one is due. For example, target 4 must give none without the sequential
      // destination and one with it, while target 11 must give one either way.
      size_t programs = 0;
      for (const auto& [file, text] : run.files) {
        if (!holdsProgram(text)) continue;
        ++programs;
        EXPECT_TRUE(checkFlow(text, target).empty()) << file << joined(checkFlow(text, target));
      }
      // Targets 1 and 4 write the print program only for a destination.
      EXPECT_EQ(programs, sequential || (target != 1 && target != 4) ? 1u : 0u);
    }
}

}  // namespace
