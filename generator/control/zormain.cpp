// The main line of a message-driven program of the hierarchical database's
// transaction manager: QYWCONTROL decides whether the program starts the run
// or was called by another generated program, and QYWMASTER serves input
// messages until the runtime reports that none is left. The writers of the
// sections these perform follow in a fixed order, so each performed section
// is present.
#include <cstdint>
#include <string>

#include "appl.h"
#include "skeletonlines.h"
#include "taskset.h"

ModuleSlot modYRBAPZOR("YRBAPZOR", "J1");

namespace {

constexpr uint8_t kWebTrans = 4;

void control(SkeletonLines& w) {
  w.commentBlock(2);
  w.all({{8, "QYWCONTROL SECTION."},
         {12, "IF NOT QYWRTS-SET"},
         {14, "PERFORM QYWMASTER"},
         {12, "ELSE"},
         {14, "MOVE QYWRTS-PGM-NAME TO QYWCALLER"},
         {14, "PERFORM QYWDEPENDENT"},
         {14, "MOVE QYWCALLER TO QYWRTS-PGM-NAME"},
         {12, "END-IF."}});
  w.exit("QYWCONTROL");
}

void terminateTest(SkeletonLines& w, size_t column) {
  w(column, "IF QYWRTS-TERMINATE-ON-ERROR");
  w(column + 2, "GO TO QYWDEPENDENT-X");
  w(column, "END-IF");
}

void dependent(SkeletonLines& w, const Tvl_Appl& a) {
  w.commentBlock(3);
  w.all({{8, "QYWDEPENDENT SECTION."}, {12, "SET QYWAPP-CALLER-PROFILE TO NULL"}, {12, "PERFORM QYWAPPL-IDENTIFY"}});
  terminateTest(w, 12);
  w(12, "PERFORM QYWEXTERNAL-INITIALIZATION");
  terminateTest(w, 12);
  w.all({{12, "IF QYWRTS-IN-CONTEXT-NOT-SAVED"},
         {14, "PERFORM QYWINITIALIZE-STORAGE"},
         {14, "PERFORM QYWREFRESH-STORAGE"}});
  if (a.hasAnyMapIO()) {
    w(14, "PERFORM QYWINITIALIZE-MAPS");
    terminateTest(w, 14);
  }
  if (a.workStorRecord)
    w.all({{14, "IF QYWRTS-IN-WSR-REC-PTR NOT = NULL"}, {16, "PERFORM QYWMOVE-TO-PWSR"}, {14, "END-IF"}});
  w.all({{12, "END-IF"},
         {12, "IF QYWRTS-IN-HELP-ACTIVE"},
         {14, "SET QYWRTS-RESTORE-AFTER-HELP TO TRUE"},
         {12, "ELSE"},
         {14, "SET QYWRTS-EXECUTE TO TRUE"},
         {12, "END-IF"},
         {12, "PERFORM QYWRUN-PROCESSES."}});
  w.exit("QYWDEPENDENT");
}

void master(SkeletonLines& w, Task_GenAppl& task, const Tvl_Appl& a) {
  w.commentBlock(51);
  w.all({{8, "QYWMASTER SECTION."}, {12, "MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK"}});
  if (taskSet.isNLSEnabled) task.yrbapnls();
  if (taskSet.usesSPA()) {
    w(12, named("CALL \"", taskSet.uqkADR, "\" USING QYWCTL-SPA-IO-AREA"));
    w(34, "QYWRTS-SPA-PTR");
    w(12, "MOVE " + std::to_string(taskSet.spaSize()) + " TO QYWRTS-SPA-LEN");
  }
  if (a.usesMSGQ) {
    w(12, named("CALL \"", taskSet.uqkADR, "\" USING QYWCTL-MSG-IO-AREA"));
    w(34, "QYWRTS-MS-IO-PTR");
    w(12, "MOVE +32767  TO QYWRTS-MS-IO-LEN");
    // A web transaction's messages travel in the gateway areas, never in
    // the map or no-map I/O areas.
    if (a.appType != kWebTrans)
      w.all({{12, "SET ADDRESS OF QYWMAP-IO-AREA TO QYWRTS-MS-IO-PTR"},
             {12, "SET ADDRESS OF QYWNOMAP-IO-AREA TO QYWRTS-MS-IO-PTR"}});
  }
  w.all({{12, "PERFORM QYWAPPL-IDENTIFY"},
         {12, "SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE"},
         {12, "PERFORM QYWEXTERNAL-INITIALIZATION"},
         {12, "IF QYWRTS-TERMINATE-ON-ERROR"},
         {14, "PERFORM QYWGET-INPUT-MESSAGE"},
         {14, "PERFORM QYWREPORT-ERRS-ON-TERMINATN"},
         {12, "ELSE"},
         {14, "PERFORM QYWAPPLC-SEGMENT-PROCESSING"},
         {16, "UNTIL QYWRTS-IN-NO-MORE-MSG"},
         {19, "OR QYWRTS-TERMINATE-ON-ERROR"},
         {12, "END-IF"}});
  w(12, named("CALL \"", taskSet.uqkTRM, "\" USING QYWRTS-CONTROL-BLOCK"));
  w.all({{12, "MOVE SPACES TO QYWRTS-LITERAL"}, {12, "SET QYWRTS-RTS-ADDR TO NULL."}});
  w.exit("QYWMASTER");
}

}  // namespace

void Task_GenAppl::yrbapzor() {
  SkeletonLines w{modYRBAPZOR.get()};
  control(w);
  dependent(w, *appl);
  master(w, *this, *appl);
  yrbapidn();
  yrbapint();
  yrbapctl();
  yrbapseg();
  yrbapiip();
  yrbapicl();
  yrbapiop();
  yrbaperr();
}
