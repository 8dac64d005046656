// QYWAPPL-IDENTIFY: the national-language letter of the run put into the names
// of the map services program, the map groups and the runtime tables; the
// application identified to the runtime with the addresses of its working
// areas; the map services program loaded and checked. On the transaction
// monitor also the handler of a failed load of that program.
#include <cstdint>
#include <string>

#include "appl.h"
#include "parts.h"
#include "skeletonlines.h"
#include "taskset.h"

// Writes the COBOL section QYWAPPL-IDENTIFY line by line, chosen by target, application type and
// the features the application uses. The language letter goes into the program and group names
// first, because the later call of the map services program uses the changed name. The section
// then clears pointers, stores the addresses of the working areas in the profile, and calls map
// services when the application prints maps. Steps that fail there leave through
// QYWAPPL-IDENTIFY-X. On monitor targets the load error handler follows as a section of its own,
// since the handle commands name it as their label.
ModuleSlot modYRBAPIDN("YRBAPIDN", "C1");

namespace {

constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4;


using Context = SkeletonContext;

// The letter goes into the name's last non-blank character among 6, 5 and 4
// when that character is "E". `resetFirst` clears the end flag first.
void suffixIntoName(SkeletonLines& w, const std::string& name, bool resetFirst) {
  // The three-letter prefix limits the change to names beginning UJF or UQK; others stay as they
  // are. The scan runs from position 6 down to 4 and stops at the first non-blank character,
  // whatever it is. With a language letter of "D", "UJFABE" becomes "UJFABD" and "UJFAE" becomes
  // "UJFAD", while "UJFEX" is unchanged because the X ends the scan before the E is reached.
  w(12, "IF " + name + "(1:3) = \"UJF\" OR \"UQK\"");
  // The loop tests its end condition before the first pass, so a flag still set from the previous
  // name would stop it before any character was looked at.
  if (resetFirst) w(14, "SET QYWNLS-FALSE TO TRUE");
  w(14, "PERFORM VARYING QYWNLS-INDEX FROM 6 BY -1");
  if (resetFirst) {
    w(16, "UNTIL QYWNLS-INDEX = 3 OR QYWNLS-TRUE");
  } else {
    w(16, "UNTIL QYWNLS-INDEX = 3");
    w(16, "OR QYWNLS-TRUE");
  }
  w(16, "IF " + name + "(QYWNLS-INDEX:1) = \"E\"");
  w(18, "MOVE QYWNLS-SUFFIX TO " + name + "(QYWNLS-INDEX:1)");
  w(18, "SET QYWNLS-TRUE TO TRUE");
  w(16, "ELSE");
  // A blank leaves the flag alone and the scan moves one position left; another character ends it
  // without a change.
  w(18, "IF " + name + "(QYWNLS-INDEX:1) NOT = SPACE");
  w(20, "SET QYWNLS-TRUE TO TRUE");
  w.all({{18, "END-IF"}, {16, "END-IF"}, {14, "END-PERFORM"}, {12, "END-IF"}});
}

void nationalLanguage(SkeletonLines& w, const Context& c) {
  // SEARCH starts at the current index, so the index is set to 1 first. A code that is not in the
  // table gives "E", which makes the later replacements put back the letter they found.
  w.all({{12, "SET QYWNLS-TBL-INDEX TO 1"},
         {12, "SEARCH QYWNLS-TABLE"},
         {14, "AT END"},
         {16, "MOVE \"E\" TO QYWNLS-SUFFIX"},
         {14, "WHEN QYWNLS-CODE(QYWNLS-TBL-INDEX) = QYWRTS-INI-NLS-CODE"},
         {16, "MOVE QYWNLS-CHAR(QYWNLS-TBL-INDEX) TO QYWNLS-SUFFIX"},
         {12, "END-SEARCH"}});
  suffixIntoName(w, "QYWAPP-MSP-PROGRAM", false);
  suffixIntoName(w, "QYWAPP-MAP-GROUP", true);
  suffixIntoName(w, "QYWAPP-HELP-MAP-GROUP", true);
  // The loop over the table names repeats the same scan for each entry, but from position 7, as
  // these names may use one character more. The end flag is cleared per entry, for otherwise the
  // first name done would block the rest.
  if (!c.a.hasTableRefs) return;
  w.all({{12, "PERFORM WITH TEST BEFORE"},
         {14, "VARYING QYWTBL-INDEX FROM 1 BY 1"},
         {14, "UNTIL QYWTBL-INDEX > QYWTBL-NO-OF-TABLES"},
         {14, "IF QYWLTB-NAME(QYWTBL-INDEX)(1:3) = \"UJF\" OR \"UQK\""},
         {16, "SET QYWNLS-FALSE TO TRUE"},
         {16, "PERFORM VARYING QYWNLS-INDEX FROM 7 BY -1"},
         {18, "UNTIL QYWNLS-INDEX = 3 OR QYWNLS-TRUE"},
         {18, "IF QYWLTB-NAME(QYWTBL-INDEX)(QYWNLS-INDEX:1) = \"E\""},
         {20, "MOVE QYWNLS-SUFFIX"},
         {22, "TO QYWLTB-NAME(QYWTBL-INDEX)(QYWNLS-INDEX:1)"},
         {20, "SET QYWNLS-TRUE TO TRUE"},
         {18, "ELSE"},
         {20, "IF QYWLTB-NAME(QYWTBL-INDEX)(QYWNLS-INDEX:1) NOT = SPACE"},
         {22, "SET QYWNLS-TRUE TO TRUE"},
         {20, "END-IF"},
         {18, "END-IF"},
         {16, "END-PERFORM"},
         {14, "END-IF"},
         {12, "END-PERFORM"}});
}

// The address of `area` into `pointer`: one SET on the midrange target
// without the older program model, else the runtime address program.
void address(SkeletonLines& w, const Context& c, const std::string& area, const std::string& pointer,
             bool setFormAllowed = true, const char* end = "") {
  // The caller may rule out the SET form even where the target has it. The text in `end` goes
  // after the pointer, the last word of either form, so a period passed there closes the COBOL
  // sentence.
  if (c.setForm && setFormAllowed) {
    w(12, "SET " + pointer + " TO ADDRESS OF " + area + end);
  } else {
    w(12, named("CALL \"", taskSet.uqkADR, "\" USING ") + area);
    w(34, pointer + end);
  }
}

void reinitialise(SkeletonLines& w, size_t column) {
  // Does nothing at run time when the runtime is already set. Otherwise the initial profile is
  // taken from the current one before the call, so QYWRTS-CURR-PROFILE must have been filled by
  // then; the section stores it before it reaches map services. The inner lines follow `column`,
  // so the block can be nested at any depth.
  w(column, "IF NOT QYWRTS-SET");
  w(column + 2, "SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE");
  w(column + 2, named("CALL \"", taskSet.uqkINT, "\" USING QYWRTS-CONTROL-BLOCK"));
  w(column, "END-IF");
}

void midrangeInitialise(SkeletonLines& w) {
  // The midrange counterpart of the block above: it tests another flag and asks the service
  // program for the initialisation through a request number. Its columns are fixed, so it fits
  // just the places where it is used.
  w.all({{16, "IF NOT QYWRTS-CBL-EXT-SET"}, {18, "MOVE QYWRTS-INITIALIZE-APPL TO QYWRTS-SVCS-NUM"}});
  w(18, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
  w.all({{40, "QYWRTS-REQUEST-BLOCK"}, {16, "END-IF"}});
}

// The map services program identifies itself; a program that is missing or
// of another compile system ends the run with a runtime error.
void identifyMapServices(SkeletonLines& w, const Context& c) {
  const int t = c.target;
  // The request block is filled before the call, as it carries both the function wanted and the
  // address of the runtime control block.
  w.all({{12, "SET QYWMSR-RTS-CB-PTR TO QYWAPP-RTS-PTR"},
         {12, "SET QYWMSR-SET TO TRUE"},
         {12, "SET QYWMSR-IDENTIFY-MSP TO TRUE"}});
  // PUSH HANDLE puts the handlers in force aside before the load error label is set up for a
  // missing program, a refused one or an abend. The POP after the call brings them back; when
  // control goes to the label instead, the handler section does its own POP.
  if (monitorTarget(t))
    w.all({{12, "SET QYWMSR-RTS-TYPE-TOVA TO TRUE"},
           {12, "EXEC TOVA PUSH HANDLE"},
           {12, "END-EXEC"},
           {12, "EXEC TOVA HANDLE CONDITION"},
           {14, "NOTAUTH(QYWMSP-PGM-LOAD-ERROR)"},
           {14, "PGMIDERR(QYWMSP-PGM-LOAD-ERROR)"},
           {12, "END-EXEC"},
           {12, "EXEC TOVA HANDLE ABEND"},
           {14, "LABEL(QYWMSP-PGM-LOAD-ERROR)"},
           {12, "END-EXEC"}});
  else
    w(12, "SET QYWMSR-RTS-TYPE-EXT TO TRUE");
  // Target 11 passes the runtime control block as an extra first argument. The dummy argument
  // written below ends the list in both forms.
  if (t == 11) {
    w(12, "CALL QYWAPP-MSP-PROGRAM USING QYWRTS-CONTROL-BLOCK");
    w(42, "QYWMSR-REQUEST-BLOCK");
  } else {
    w(12, "CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK");
  }
  w(42, "QYWDUMMY-ARGUMENT");
  if (monitorTarget(t)) {
    // Target 5 gets no ON OVERFLOW phrase and depends on the handle commands alone; the other
    // monitor targets perform the same handler from the phrase too.
    if (t != 5) w.all({{16, "ON OVERFLOW"}, {18, "PERFORM QYWMSP-PGM-LOAD-ERROR"}, {12, "END-CALL"}});
    w.all({{12, "EXEC TOVA POP HANDLE"}, {12, "END-EXEC"}});
  } else {
    // Off the monitor a failed load is dealt with inside the call. The runtime is initialised
    // first so that it can report error 46, the report is left out if the run is already
    // terminating, and the jump to the section exit keeps the identity pointer from being used.
    w(14, "ON OVERFLOW");
    if (t == 11) {
      midrangeInitialise(w);
    } else {
      reinitialise(w, 16);
    }
    w.all({{16, "IF NOT QYWRTS-TERMINATE"}, {18, "MOVE 46 TO QYWRTS-ERROR-NUM"}});
    if (t == 11) {
      w(18, named("CALL \"", taskSet.uqkERR, "\" USING"));
      w.all({{40, "QYWRTS-CONTROL-BLOCK"},
             {29, "BY CONTENT \"C0x04, M0046:1;\""},
             {40, "QYWAPP-MSP-PROGRAM"},
             {40, "LENGTH OF QYWAPP-MSP-PROGRAM"}});
    } else {
      w(18, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
      w(40, "QYWRTS-ERROR-REQUEST-BLOCK");
    }
    w.all({{18, "END-CALL"}, {16, "END-IF"}, {16, "GO TO QYWAPPL-IDENTIFY-X"}, {12, "END-CALL"}});
  }
  // A return code other than zero nulls the identity pointer, reports error 249 and leaves the
  // section before the profile is addressed. Targets 5 and 11 go straight on to the profile check.
  if (t != 5 && t != 11) {
    w(12, named("CALL \"", taskSet.uqkC31, "\" USING QYWAPP-MSP-IDENT-PTR"));
    w.all({{12, "END-CALL"}, {12, "IF RETURN-CODE NOT = ZERO"}, {14, "SET QYWAPP-MSP-IDENT-PTR TO NULL"}});
    reinitialise(w, 14);
    w.all({{14, "IF NOT QYWRTS-TERMINATE"}, {16, "MOVE 249 TO QYWRTS-ERROR-NUM"}});
    w(16, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
    w.all({{38, "QYWRTS-ERROR-REQUEST-BLOCK"},
           {16, "END-CALL"},
           {14, "END-IF"},
           {14, "GO TO QYWAPPL-IDENTIFY-X"},
           {12, "END-IF"}});
  }
  // The returned pointer becomes the address of the profile before the compile systems are
  // compared. A null pointer and a differing system share error 184. No jump follows, because the
  // section ends here.
  w.all({{12, "SET ADDRESS OF QYWMGC-PROFILE"},
         {14, "TO QYWAPP-MSP-IDENT-PTR"},
         {12, "IF QYWAPP-MSP-IDENT-PTR = NULL OR"},
         {15, "QYWAPP-COB-SYS NOT = QYWMGC-COB-SYS"}});
  if (t == 11) midrangeInitialise(w);
  else reinitialise(w, 14);
  w.all({{14, "IF NOT QYWRTS-TERMINATE"}, {16, "MOVE 184 TO QYWRTS-ERROR-NUM"}});
  if (t == 11) {
    w(18, named("CALL \"", taskSet.uqkERR, "\" USING"));
    w.all({{40, "QYWRTS-CONTROL-BLOCK"},
           {29, "BY CONTENT \"C0x04, M0184:2;\""},
           {40, "QYWAPP-APPL-NAME"},
           {40, "LENGTH OF QYWAPP-APPL-NAME"},
           {40, "QYWAPP-MSP-PROGRAM"},
           {40, "LENGTH OF QYWAPP-MSP-PROGRAM"}});
  } else {
    w(16, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
    w(38, "QYWRTS-ERROR-REQUEST-BLOCK");
  }
  w.all({{14, "END-IF"}, {12, "END-IF."}});
}

void loadErrorHandler(SkeletonLines& w, const Context& c) {
  const Tvl_Appl& a = c.a;
  w.commentBlock(38);
  w.open("QYWMSP-PGM-LOAD-ERROR");
  // The jump to this label skipped the POP after the call, so it is done here before anything
  // else.
  w.all({{12, "EXEC TOVA POP HANDLE"}, {12, "END-EXEC"}});
  reinitialise(w, 12);
  // The same handler can be reached while the print maps are being closed, so a main program that
  // prints maps or calls applications gets a branch for that case. It reports 9046 and leaves
  // through the print cleanup exit instead of the identify exit.
  const bool printBranch = c.anyMain() && (a.hasPrintMapIO || a.hasCallAppl);
  size_t shift = 0;
  if (printBranch) {
    w.all({{12, "IF QYWMSR-CLOSE-ALL-PRT-MAPS"}, {14, "IF NOT QYWRTS-TERMINATE"}, {16, "MOVE 9046 TO QYWRTS-ERROR-NUM"}});
    w(16, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
    // The program name is an argument of the error call, so it is blanked after the call and not
    // before.
    w.all({{38, "QYWRTS-ERROR-REQUEST-BLOCK"},
           {38, "QYWRTS-FIRST-PRINT-MSP"},
           {16, "MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP"},
           {14, "END-IF"},
           {14, "GO TO QYWPRINT-MAP-CLEANUP-X"},
           {12, "ELSE"}});
    // The general case now stands inside the ELSE, so its lines move right by two: column 12
    // becomes 14.
    shift = 2;
  }
  w(12 + shift, "IF NOT QYWRTS-TERMINATE");
  w(14 + shift, "MOVE 46 TO QYWRTS-ERROR-NUM");
  w(14 + shift, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
  w(36 + shift, "QYWRTS-ERROR-REQUEST-BLOCK");
  w(12 + shift, "END-IF");
  w(12 + shift, "GO TO QYWAPPL-IDENTIFY-X");
  if (printBranch) w(12, "END-IF");
  // Gives the period that ends the sentence, since the lines before it close without one.
  w(12, "CONTINUE.");
  w.exit("QYWMSP-PGM-LOAD-ERROR");
}

}  // namespace

void Task_GenAppl::yrbapidn() {
  const Tvl_Appl& a = *appl;
  const Context c = skeletonContext(a);
  const int t = c.target;
  SkeletonLines w{modYRBAPIDN.get()};
  w.commentBlock(37);
  w.open("QYWAPPL-IDENTIFY");
  if (taskSet.isNLSEnabled) nationalLanguage(w, c);
  // Before the runtime is set there is no terminal or user to take over, so blanks and asterisks
  // stand in their place.
  w.all({{12, "IF NOT QYWRTS-SET"},
         {14, "MOVE SPACES TO QYWLTERM"},
         {14, "MOVE ALL \"*\" TO QYWUSR QYWUSRID"},
         {12, "END-IF"},
         {12, "SET QYWAPP-CURS-BLK-PTR TO NULL"},
         {12, "SET QYWAPP-LAST-MAPBUF-PTR TO NULL"},
         {12, "SET QYWAPP-FIRST-MAPBUF-PTR TO NULL"},
         {12, "SET QYWAPP-ROWS-USED-PTR TO NULL"},
         {12, "SET QYWAPP-MAPG-MOD-PTR TO NULL"},
         {12, "SET QYWAPP-HELPG-MOD-PTR TO NULL"}});
  if (c.anyMain()) {
    w.all({{12, "SET QYWRTS-IDENTIFY-APPL TO TRUE"}, {12, "MOVE \"QYWINITIALIZE\" TO QYWRTS-PRC-NAME"}});
    // The monitor targets get no runtime pointer from this section; the others store the control
    // block's address by SET or by the address program.
    if (t == 11) {
      w(12, "SET QYWAPP-RTS-PTR TO ADDRESS OF QYWRTS-CONTROL-BLOCK");
    } else if (!monitorTarget(t)) {
      w(12, named("CALL \"", taskSet.uqkADR, "\" USING QYWRTS-CONTROL-BLOCK"));
      w(34, "QYWAPP-RTS-PTR");
    }
    w(12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME");
  }
  address(w, c, "QYWWORDS", "QYWAPP-QYW-WORDS-PTR");
  if (a.workStorRecord)
    address(w, c, "QYWWS-" + a.workStorRecord->genName().str() + "-GP", "QYWAPP-WSR-PTR");
  if (a.hasTableRefs) address(w, c, "QYWTBL-ARRAY", "QYWAPP-LTB-ARRAY-ADDRESS");
  if (c.anyCalled()) address(w, c, "QYWPARM-VALIDATION", "QYWAPP-PARM-VAL-PTR");
  // The last argument forces the address program for this area even where the SET form is in use.
  if (a.setScanSegmentCount != 0) address(w, c, "QYWSCAN-HQU-SWITCHES", "QYWAPP-HQU-SCAN-PTR", false);
  if (a.firstMap) address(w, c, "QYWMP-" + a.firstMap->genName().str(), "QYWAPP-1ST-MAP-PTR");
  // With no map input or output this is the last statement and must carry the period. Otherwise
  // the sentence stays open and is closed by the map services check or by CONTINUE.
  if (!a.hasAnyMapIO()) {
    address(w, c, "QYWAPP-PROFILE", "QYWRTS-CURR-PROFILE", true, ".");
  } else {
    address(w, c, "QYWAPP-PROFILE", "QYWRTS-CURR-PROFILE");
    // A called program entered for termination needs its addresses but must not load map services
    // again, so the test stands after the profile address and before the identification.
    if (c.anyCalled())
      w.all({{12, "IF QYWCTL-IN-QYWTERMINATE"}, {14, "GO TO QYWAPPL-IDENTIFY-X"}, {12, "END-IF"}});
    if (a.hasPrintMapIO) identifyMapServices(w, c);
    else w(12, "CONTINUE.");
  }
  w.exit("QYWAPPL-IDENTIFY");
  // Written under a wider condition than the call above: a main program that calls applications
  // gets the handler even without maps of its own.
  if (monitorTarget(t) && (a.hasAnyMapIO() || (c.anyMain() && a.hasCallAppl))) loadErrorHandler(w, c);
}
