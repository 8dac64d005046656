// The main line of a main program that runs without a transaction monitor:
// QYWCONTROL decides whether the program starts the run (QYWMASTER) or was
// called by another generated program (QYWDEPENDENT); the writers of the
// sections these perform follow, so every performed section is present.
#include <cstdint>
#include <string>

#include "appl.h"
#include "codegen.h"
#include "module.h"
#include "skeletonlines.h"
#include "taskset.h"

// Writes the program's control, called-program and main sections through one line writer, then
// runs the writers of the further sections. The application's flags and the target number decide
// which statements appear. Target 11 takes another route and gets none of this. Within a section
// the statements mostly form one COBOL sentence, closed by a period on the last one, so a period
// added earlier would end any IF still open.
ModuleSlot modYRBAPBCL("YRBAPBCL", "J0");

namespace {

constexpr uint8_t kMain = 0, kMainBatch = 1, kWebTrans = 4;
constexpr uint32_t kTraceSqlErrors = 1, kTraceSqlIo = 2;

using Lines = SkeletonLines;

bool hasAnyXfer(const Tvl_Appl& a) {
  return a.hasXFERWithNoParms || a.hasXFERWithMapOnly || a.hasXFERWithRecordOnly || a.hasXFERWithMapAndRecord;
}

void control(Lines& w) {
  w.commentBlock(2);
  // The caller's program name is saved before the dependent run and put back after it, so the
  // caller finds its own name there again. Both branches then meet at the one move that sets
  // RETURN-CODE.
  w.all({{8, "QYWCONTROL SECTION."},
         {12, "IF NOT QYWRTS-SET"},
         {14, "PERFORM QYWMASTER"},
         {12, "ELSE"},
         {14, "MOVE QYWRTS-PGM-NAME TO QYWCALLER"},
         {14, "PERFORM QYWDEPENDENT"},
         {14, "MOVE QYWCALLER TO QYWRTS-PGM-NAME"},
         {12, "END-IF"},
         {12, "MOVE QYWCTL-RETURN-CODE TO RETURN-CODE."}});
  w.exit("QYWCONTROL");
}

// The test carries no period, so it can stand in the middle of a section's sentence. The exit name
// goes into the GO TO unchecked and must match a paragraph of the generated program.
void terminateTest(Lines& w, const char* exitName) {
  w(12, "IF QYWRTS-TERMINATE-ON-ERROR");
  w(14, std::string("GO TO ") + exitName);
  w(12, "END-IF");
}

void dependent(Lines& w, const Tvl_Appl& a) {
  w.commentBlock(3);
  w.all({{8, "QYWDEPENDENT SECTION."}, {12, "SET QYWAPP-CALLER-PROFILE TO NULL"}, {12, "PERFORM QYWAPPL-IDENTIFY"}});
  terminateTest(w, "QYWDEPENDENT-X");
  // External initialization comes before storage is set up here, while QYWMASTER performs the two
  // the other way round.
  w(12, "PERFORM QYWEXTERNAL-INITIALIZATION");
  terminateTest(w, "QYWDEPENDENT-X");
  w.all({{12, "PERFORM QYWINITIALIZE-STORAGE"}, {12, "PERFORM QYWREFRESH-STORAGE"}});
  if (a.hasAnyMapIO()) {
    w(12, "PERFORM QYWINITIALIZE-MAPS");
    terminateTest(w, "QYWDEPENDENT-X");
  }
  // The passed record is moved in after the storage and map steps, so that they cannot overwrite
  // it.
  if (a.workStorRecord)
    w.all({{12, "IF QYWRTS-IN-WSR-REC-PTR NOT = NULL"}, {14, "PERFORM QYWMOVE-TO-PWSR"}, {12, "END-IF"}});
  w.all({{12, "SET QYWRTS-EXECUTE TO TRUE"}, {12, "PERFORM QYWRUN-PROCESSES"}});
  if (!taskSet.returnTransID.empty())
    w.all({{12, "IF QYWRTS-QYWCLOS AND NOT QYWRTS-TERMINATE-ON-ERROR"},
           {14, "PERFORM QYWSETUP-RETURN-TRANS"},
           {12, "END-IF"}});
  // QYWCONTROL passes this value on to RETURN-CODE after the section returns.
  w(12, "MOVE QYWRCODE TO QYWCTL-RETURN-CODE.");
  w.exit("QYWDEPENDENT");
}

// The commit before an XFER in QYWMASTER: none, the plain form or the
// segmented form.
enum class Commit { None, Plain, Segmented };
Commit commitBeforeXfer(const Tvl_Appl& a, int target) {
  // Only XFER forms count here; an application that transfers by DXFR alone gets no commit from
  // this function.
  if (!hasAnyXfer(a)) return Commit::None;
  const bool sync = taskSet.useSyncOnXFER();
  const bool terminal = target == 6 || target == 16;
  // This test comes first because the execution mode plays no part in it. On target 6 with QYWSEGM
  // used, the segmented form is chosen when sync on XFER is off; with sync on, the plain form
  // below applies.
  if (a.usesQYWSEGM && !sync && terminal) return Commit::Segmented;
  const bool commitTarget = target == 4 || terminal || target == 17 || (target == 1 && !a.scansIOPCB);
  // Without sync the execution mode decides: on target 4, mode 3 gives a plain commit and mode 2
  // none. Target 1 qualifies only if the application does not scan the IOPCB.
  if (commitTarget && (sync || a.execMode == 1 || a.execMode == 3)) return Commit::Plain;
  return Commit::None;
}

void master(Lines& w, Task_GenAppl& task, const Tvl_Appl& a, int target) {
  const bool terminal = target == 6 || target == 16;
  w.commentBlock(4);
  w.all({{8, "QYWMASTER SECTION."}, {12, "MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK"}});
  if (taskSet.isNLSEnabled) task.yrbapnls();
  if (a.usesMSGQ) {
    w(12, "CALL \"" + taskSet.uqkADR.str() + "\" USING QYWCTL-MSG-IO-AREA");
    w(34, "QYWRTS-MS-IO-PTR");
    w(12, "MOVE +32767  TO QYWRTS-MS-IO-LEN");
  }
  w.all({{12, "PERFORM QYWAPPL-IDENTIFY"},
         {12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"},
         {14, "SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE"},
         {14, "PERFORM QYWINITIALIZE-STORAGE"},
         {14, "PERFORM QYWREFRESH-STORAGE"},
         {14, "PERFORM QYWEXTERNAL-INITIALIZATION"}});
  // Written before the END-IF below, so the maps are initialized only if identification succeeded.
  if (a.hasAnyMapIO()) w(14, "PERFORM QYWINITIALIZE-MAPS");
  // The flag is tested again because the steps just performed may have set it.
  w.all({{12, "END-IF"}, {12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"}});
  if (terminal) {
    // Targets 6 and 16 leave the request, name and print setup to this section instead of doing it
    // inline as the other targets do.
    w(14, "PERFORM QYWAPPLC-SEGMENT-PROCESSING");
  } else {
    w.all({{14, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE"},
           {14, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"},
           {14, "MOVE SPACES TO QYWRTS-DXFR-APPLID"},
           {14, "MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP"}});
    w(14, a.hasDXFRWithNoParms ? "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS" : "PERFORM QYWPERFORM-APPLICATION");
  }
  w(12, "END-IF");
  // Either bit is enough: trace values 1, 2 and 3 write the call, 4 does not.
  if (taskSet.qywTrace & (kTraceSqlErrors | kTraceSqlIo))
    w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR AND QYWRTS-SQLIOTRACE-ON"},
           {14, "CALL \"QYWSQLTR\" USING BY CONTENT \"INIT\""},
           {12, "END-IF"}});
  const Commit commit = commitBeforeXfer(a, target);
  if (commit != Commit::None) {
    w(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR AND QYWRTS-XFER");
    // This line continues the IF condition above, so it must stay ahead of the first MOVE.
    if (commit == Commit::Segmented) w(12, "AND QYWSEGM-SEGMENTED");
    w(14, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM");
    w(14, "CALL \"" + taskSet.uqkSVC.str() + "\" USING QYWRTS-CONTROL-BLOCK");
    w(36, "QYWRTS-REQUEST-BLOCK");
    w(12, "END-IF");
  }
  // Errors are reported before the closing call and before the runtime address is set to null.
  w.all({{12, "IF QYWRTS-TERMINATE-ON-ERROR"}, {14, "PERFORM QYWREPORT-ERRS-ON-TERMINATN"}, {12, "END-IF"}});
  w(12, "CALL \"" + taskSet.uqkTRM.str() + "\" USING QYWRTS-CONTROL-BLOCK");
  w.all({{12, "MOVE SPACES TO QYWRTS-LITERAL"}, {12, "SET QYWRTS-RTS-ADDR TO NULL."}});
  w.exit("QYWMASTER");
}

void terminalSections(Lines& w, const Tvl_Appl& a) {
  const bool online = a.appType == kMain || a.appType == kWebTrans;
  w.commentBlock(5);
  w.all({{8, "QYWGATHER-INPUT SECTION."},
         {12, "SET QYWRTS-IN-NO-INPUT-YET TO TRUE"},
         {12, "MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP"},
         {12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"}});
  if (online)
    w.all({{12, "MOVE ALL \"N\" TO QYWRTS-SSM-IN-STATUS"},
           {12, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD"},
           {12, "IF QYWRTS-IN-WSR-NOT-SAVED"},
           {14, "AND QYWRTS-IN-WSR-REC-LEN > 0"},
           {14, "SET QYWRTS-IN-WSR-SAVED TO TRUE"},
           {12, "END-IF"},
           {12, "SET QYWRTS-IN-WSR-REC-PTR TO NULL"},
           {12, "MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN."}});
  else if (a.appType == kMainBatch)
    w.all({{12, "SET QYWRTS-IN-WSR-REC-PTR TO NULL"},
           {12, "MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN"},
           {12, "MOVE ALL \"N\" TO QYWRTS-SSM-IN-STATUS."}});
  w.exit("QYWGATHER-INPUT");

  w.commentBlock(6);
  w.all({{8, "QYWPROCESS-INPUT-MESSAGE SECTION."},
         {12, "MOVE ALL \"N\" TO QYWRTS-SSM-STATUS"},
         {12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"}});
  w(12, a.hasDXFRWithNoParms ? "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS." : "PERFORM QYWPERFORM-APPLICATION.");
  w.exit("QYWPROCESS-INPUT-MESSAGE");

  w.commentBlock(7);
  w(8, "QYWDISPATCH-OUTPUT SECTION.");
  // Online types need the saved-map form for a DXFR without parameters or an XFER with a map, a
  // batch main only for the DXFR. In that form the close message sits in the ELSE, so a transfer
  // with a map does not send it.
  const bool savedMap = (online && (a.hasDXFRWithNoParms || a.hasXFERWithMap())) ||
                        (a.appType == kMainBatch && a.hasDXFRWithNoParms);
  if (savedMap)
    w.all({{12, "IF QYWRTS-XFER-WITH-MAP"},
           {14, "SET QYWRTS-XFER-MAP-SAVED TO TRUE"},
           {14, "PERFORM QYWESTABLISH-SSM-STATUS"},
           {12, "ELSE"},
           {14, "IF QYWRTS-QYWCLOS AND"},
           {17, "QYWRTS-TERMINAL-ATTACHED AND"},
           {17, "QYWRTS-DEV-CTL-PTR NOT = NULL"},
           {16, "PERFORM QYWSEND-QYWCLOSE-MESSAGE"},
           {14, "END-IF"},
           {12, "END-IF."}});
  else
    w.all({{12, "IF QYWRTS-QYWCLOS AND"},
           {15, "QYWRTS-TERMINAL-ATTACHED AND"},
           {15, "QYWRTS-DEV-CTL-PTR NOT = NULL"},
           {14, "PERFORM QYWSEND-QYWCLOSE-MESSAGE"},
           {12, "END-IF."}});
  w.exit("QYWDISPATCH-OUTPUT");
}

}  // namespace

void Task_GenAppl::yrbapbcl() {
  const int target = static_cast<int>(taskSet.targSys());
  // Every program of the midrange target carries the called-program entry.
  if (target == 11) {
    yrbapcld();
    return;
  }
  Lines w{modYRBAPBCL.get()};
  control(w);
  // The application must be set by now, since it is dereferenced here without a test.
  dependent(w, *appl);
  master(w, *this, *appl, target);
  yrbapidn();
  yrbapint();
  yrbapctl();
  // Keep this condition equal to the terminal test in master, which chooses segment processing for
  // the same two targets.
  if (target == 6 || target == 16) terminalSections(w, *appl);
  yrbapseg();
  yrbaperr();
}
