// QYWAPPL-IDENTIFY and the load-error handler of the map services program.
#include <gtest/gtest.h>

#include "records.h"
#include "sections.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::findLine;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

using Lines = std::vector<std::string>;
// Application type codes as the unit under test takes them. Together with a target number they
// select the variant of the generated section, so they must match the generator's own values.
constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4;

// Each test sets flags on the inherited appl_ and taskSet, then generates the section again and
// compares lines. A flag keeps its value until the same test changes it, so a second call to
// `written` builds on what the first one was given.
class Identify : public UnitWriter {
 protected:
  // Runs yrbapidn for one target and type, keeps the complete output in all_ and returns just the
  // lines of QYWAPPL-IDENTIFY. Flags have to be set before the call, since the text is produced
  // here.
  Lines written(int system, uint8_t type) {
    all_ = sunkFor(&Task_GenAppl::yrbapidn, system, type);
    return sectionLines(all_, "QYWAPPL-IDENTIFY");
  }
  // Writes the flag and the value together on each call, so a false row also clears what an
  // earlier true row left behind.
  void opm(bool on) {
    taskSet.opmComputed = 1;
    taskSet.opmValue = on;
  }
  // The full output of the latest `written` call, kept so that a test can cut a second section out
  // of it.
  Lines all_;
};

TEST_F(Identify, NationalLanguageNames) {
  Lines l = written(4, kMainBatch);
  // Element 0 is the section header, so l[1] is the first statement. The size check has to stop
  // the test before that element is read.
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[1], atColumn(12, "IF NOT QYWRTS-SET"));
  taskSet.isNLSEnabled = 1;
  l = written(4, kMainBatch);
  EXPECT_EQ(l[1], atColumn(12, "SET QYWNLS-TBL-INDEX TO 1"));
  // The map services program's loop, then the two map groups' with their reset.
  const size_t msp = findLine(l, atColumn(12, "IF QYWAPP-MSP-PROGRAM(1:3) = \"UJF\" OR \"UQK\""));
  // findLine gives the line count when nothing matches, so this one check proves that the line was
  // found and that the next three can be read.
  ASSERT_LT(msp + 3, l.size());
  // The loop counts down and stops on reaching 3, so its body sees positions 6, 5 and 4. Positions
  // 1 to 3 hold the prefix that the IF has just compared.
  EXPECT_EQ(l[msp + 1], atColumn(14, "PERFORM VARYING QYWNLS-INDEX FROM 6 BY -1"));
  EXPECT_EQ(l[msp + 2], atColumn(16, "UNTIL QYWNLS-INDEX = 3"));
  EXPECT_EQ(l[msp + 3], atColumn(16, "OR QYWNLS-TRUE"));
  for (const char* group : {"QYWAPP-MAP-GROUP", "QYWAPP-HELP-MAP-GROUP"}) {
    const size_t at = findLine(l, atColumn(12, std::string("IF ") + group + "(1:3) = \"UJF\" OR \"UQK\""));
    ASSERT_LT(at + 3, l.size()) << group;
    EXPECT_EQ(l[at + 1], atColumn(14, "SET QYWNLS-FALSE TO TRUE"));
    EXPECT_EQ(l[at + 3], atColumn(16, "UNTIL QYWNLS-INDEX = 3 OR QYWNLS-TRUE"));
    // A move too long for its column is moved left by the writer.
    const std::string move = std::string("MOVE QYWNLS-SUFFIX TO ") + group + "(QYWNLS-INDEX:1)";
    // Accepts the move at any column but the first: the line must end with it and hold nothing but
    // blanks before it. The help group's move is 59 characters long, so from column 16 it would
    // end in column 74, past column 72 where fixed-format COBOL text stops.
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& x) {
      return x.size() > move.size() && x.ends_with(move) && x.find_first_not_of(' ') == x.size() - move.size();
    })) << group;
  }
  // The table loop needs both switches. It is absent with language support alone, present once
  // table references are added, and absent again when language support is turned off while the
  // references stay.
  const std::string tableLoop = atColumn(14, "VARYING QYWTBL-INDEX FROM 1 BY 1");
  EXPECT_FALSE(hasLine(l, tableLoop));
  appl_->hasTableRefs = 1;
  EXPECT_TRUE(hasLine(written(4, kMainBatch), tableLoop));
  taskSet.isNLSEnabled = 0;
  EXPECT_FALSE(hasLine(written(4, kMainBatch), tableLoop));
}

TEST_F(Identify, IdentificationAndAreaAddresses) {
  const std::string identify = atColumn(12, "SET QYWRTS-IDENTIFY-APPL TO TRUE");
  const std::string rtsCall = atColumn(12, "CALL \"UQKASADR\" USING QYWRTS-CONTROL-BLOCK");
  const std::string rtsSet = atColumn(12, "SET QYWAPP-RTS-PTR TO ADDRESS OF QYWRTS-CONTROL-BLOCK");
  const std::string parmCall = atColumn(12, "CALL \"UQKASADR\" USING QYWPARM-VALIDATION");
  const std::string parmSet = atColumn(12, "SET QYWAPP-PARM-VAL-PTR TO ADDRESS OF QYWPARM-VALIDATION");
  const std::string wordsSet = atColumn(12, "SET QYWAPP-QYW-WORDS-PTR TO ADDRESS OF QYWWORDS");
  // How the rows divide: main and web types identify the application, called types do not. Main
  // types deal with the control block and called types with the parameter block. Target 4 gets the
  // address by a call, target 11 by SET. With opm on, target 11 drops the SET for the words, and
  // its called type goes back to the call.
  struct Case {
    int target;
    uint8_t type;
    bool opm;
    bool identify, rtsCall, rtsSet, parmCall, parmSet, wordsSet;
  } cases[] = {
      {4, kMainBatch, false, true, true, false, false, false, false},
      {3, kMain, false, true, false, false, false, false, false},
      {4, kCalled, false, false, false, false, true, false, false},
      {7, kCalledBatch, false, false, false, false, true, false, false},
      {11, kMain, false, true, false, true, false, false, true},
      {11, kMain, true, true, false, true, false, false, false},
      {11, kCalled, false, false, false, false, false, true, true},
      {11, kCalled, true, false, false, false, true, false, false},
      {5, kWebTrans, false, true, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Must come before `written`, because the choice between SET and CALL is made while the
    // section is generated.
    opm(c.opm);
    const Lines l = written(c.target, c.type);
    const std::string what = std::to_string(c.target) + " type " + std::to_string(c.type) + " opm " +
                             std::to_string(c.opm);
    EXPECT_EQ(hasLine(l, identify), c.identify) << what;
    EXPECT_EQ(hasLine(l, rtsCall), c.rtsCall) << what;
    EXPECT_EQ(hasLine(l, rtsSet), c.rtsSet) << what;
    EXPECT_EQ(hasLine(l, parmCall), c.parmCall) << what;
    EXPECT_EQ(hasLine(l, parmSet), c.parmSet) << what;
    EXPECT_EQ(hasLine(l, wordsSet), c.wordsSet) << what;
  }
  // The scan switches take the address program on every target.
  opm(false);
  // Target 11 with opm off is the combination for which the table expects SET statements, so a
  // call found here cannot come from the general choice of addressing.
  appl_->setScanSegmentCount = 2;
  EXPECT_TRUE(hasLine(written(11, kMain), atColumn(12, "CALL \"UQKASADR\" USING QYWSCAN-HQU-SWITCHES")));
}

TEST_F(Identify, EndOfTheSection) {
  // The last statement depends on map I/O: the profile line without any, CONTINUE for a terminal
  // map in a main batch program, and END-IF once print maps are used.
  struct Case {
    bool print, terminal;
    uint8_t type;
    const char* lastBeforeExit;
  } cases[] = {
      {false, false, kMainBatch, "QYWRTS-CURR-PROFILE."},
      {false, true, kMainBatch, "CONTINUE."},
      {true, false, kMainBatch, "END-IF."},
      {true, true, kCalled, "END-IF."},
  };
  for (const Case& c : cases) {
    appl_->hasPrintMapIO = c.print;
    appl_->hasTerminalMapIO = c.terminal;
    const Lines l = written(4, c.type);
    ASSERT_GE(l.size(), 3u);
    // The section closes with its exit label and EXIT, so the third line from the end is the last
    // real statement. Leading blanks are stripped because the rows give the text without a column.
    EXPECT_EQ(testkit::programText(l[l.size() - 3]).substr(testkit::programText(l[l.size() - 3]).find_first_not_of(' ')),
              c.lastBeforeExit)
        << c.print << c.terminal;
    // The test for being inside QYWTERMINATE is expected for a called program with map I/O. The
    // main batch rows must not have it, whatever their maps.
    EXPECT_EQ(hasLine(l, atColumn(12, "IF QYWCTL-IN-QYWTERMINATE")), (c.print || c.terminal) && c.type == kCalled);
  }
}

TEST_F(Identify, MapServicesProgramPerTarget) {
  appl_->hasPrintMapIO = 1;
  // The same phrase is looked for at two columns, and the column is what tells the two nestings
  // apart. Targets 3 and 8 have it at 16, targets 4 and 11 at 14, and target 5 at neither.
  const std::string overflow3 = atColumn(16, "ON OVERFLOW");
  const std::string overflow = atColumn(14, "ON OVERFLOW");
  const std::string push = atColumn(12, "EXEC TOVA PUSH HANDLE");
  const std::string pop = atColumn(12, "EXEC TOVA POP HANDLE");
  const std::string c31 = atColumn(12, "CALL \"UQKASC31\" USING QYWAPP-MSP-IDENT-PTR");
  const std::string errorProgram = atColumn(18, "CALL \"WPXRSERR\" USING");
  struct Case {
    int target;
    bool overflow3, overflow, push, c31, errorProgram;
  } cases[] = {{3, true, false, true, true, false},  {8, true, false, true, true, false},
               {5, false, false, true, false, false}, {4, false, true, false, true, false},
               {11, false, true, false, false, true}};
  for (const Case& c : cases) {
    const Lines l = written(c.target, kMainBatch);
    EXPECT_EQ(hasLine(l, overflow3), c.overflow3) << c.target;
    EXPECT_EQ(hasLine(l, overflow), c.overflow) << c.target;
    EXPECT_EQ(hasLine(l, push), c.push) << c.target;
    // The pop is checked against the push column on purpose: a handle that is pushed must be
    // popped in the same section, and neither may appear alone.
    EXPECT_EQ(hasLine(l, pop), c.push) << c.target;
    EXPECT_EQ(hasLine(l, c31), c.c31) << c.target;
    EXPECT_EQ(hasLine(l, errorProgram), c.errorProgram) << c.target;
    EXPECT_EQ(hasLine(l, atColumn(29, "BY CONTENT \"C0x04, M0184:2;\"")), c.target == 11) << c.target;
  }
}

TEST_F(Identify, LoadErrorHandlerOnTheMonitorOnly) {
  // The rows cover targets 3, 5 and 8 against target 4, which gets no handler even with print
  // maps. Calling another application is enough for the handler in a main batch program but not in
  // a called one. The print branch needs a main type, as the last row shows: print maps in a
  // called program give the handler without it.
  struct Case {
    int target;
    uint8_t type;
    bool print, terminal, callAppl;
    bool written, printBranch;
  } cases[] = {
      {3, kMain, true, false, false, true, true},      {3, kMain, false, true, false, true, false},
      {8, kMainBatch, false, false, true, true, true}, {5, kCalled, false, false, true, false, false},
      {5, kCalled, false, true, false, true, false},   {4, kMain, true, false, false, false, false},
      {3, kCalled, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    appl_->hasPrintMapIO = c.print;
    appl_->hasTerminalMapIO = c.terminal;
    appl_->hasCallAppl = c.callAppl;
    // The returned section is not needed here. The call is made to fill all_, from which the
    // handler's section is cut next.
    written(c.target, c.type);
    const Lines h = sectionLines(all_, "QYWMSP-PGM-LOAD-ERROR");
    EXPECT_EQ(!h.empty(), c.written) << c.target << " type " << int(c.type);
    // An empty section is the right result for some rows. Leaving here also keeps h.size() - 3
    // from wrapping round below zero.
    if (h.empty()) continue;
    EXPECT_EQ(hasLine(h, atColumn(12, "IF QYWMSR-CLOSE-ALL-PRT-MAPS")), c.printBranch) << c.target;
    // In the print-map branch the plain error lines move two columns right.
    EXPECT_TRUE(hasLine(h, atColumn(c.printBranch ? 16 : 14, "MOVE 46 TO QYWRTS-ERROR-NUM"))) << c.target;
    EXPECT_EQ(h[h.size() - 3], atColumn(12, "CONTINUE."));
  }
}

}  // namespace
