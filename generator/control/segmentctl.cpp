// The sections that run one segment of a conversation and start the
// application's logic: segment processing, the check whether a program
// transfer leaves the generated programs, the loop over program transfers,
// the application run (or the call of the transfer target) and the start of
// the processes.
#include <cstdint>
#include <string>

#include "appl.h"
#include "links.h"
#include "skeletonlines.h"
#include "taskset.h"

ModuleSlot modYRBAPCTL("YRBAPCTL", "J3");

namespace {

constexpr uint8_t kMain = 0, kMainBatch = 1, kWebTrans = 4;
// One EVALUATE holds at most this many WHEN phrases.
constexpr unsigned kWhensPerEvaluate = 256;

bool secondWalkTarget(int t) { return t == 1 || t == 4 || t == 6 || t == 16 || t == 17; }

struct Context {
  const Tvl_Appl& a;
  int target;
  bool nonTvlDefault;
  std::string svc;
  bool anyMain() const { return a.appType == kMain || a.appType == kMainBatch || a.appType == kWebTrans; }
  bool transferGate() const { return a.hasDXFRWithNoParms || (a.appType == kWebTrans && !monitorTarget(target)); }
  bool ownLink(const DxfrLink& l) const { return l.fromApplName == a.tvlName(); }
  bool switching(const DxfrLink& l) const {
    const int linkage = static_cast<int>(l.linkage());
    return ownLink(l) && (nonTvlDefault ? (linkage == 2 || linkage == 5) : linkage == 6);
  }
  bool isStatic(const DxfrLink& l) const { return ownLink(l) && static_cast<int>(l.linkage()) == 5; }
};

template <class Visit>
void forEachLink(Visit visit) {
  for (auto* n = seqFirst<DxfrLink*>(controlTables().dxfrLinks); n; n = n->nextNode()) visit(*n->element);
}

void segmentProcessing(SkeletonLines& w, const Context& c) {
  const int t = c.target;
  w.commentBlock(16);
  w.open("QYWAPPLC-SEGMENT-PROCESSING");
  w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"}, {14, "PERFORM QYWGATHER-INPUT"}, {12, "END-IF"}});
  if (t == 2)
    w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR AND"},
           {15, "QYWRTS-IN-NO-MORE-MSG"},
           {14, "GO TO QYWAPPLC-SEGMENT-PROCESSING-X"},
           {12, "END-IF"}});
  w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"}, {14, "PERFORM QYWPROCESS-INPUT-MESSAGE"}, {12, "END-IF"}});
  if (t == 2) {
    w.all({{12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"},
           {14, "PERFORM QYWDISPATCH-OUTPUT"},
           {12, "END-IF"},
           {12, "IF QYWRTS-TERMINATE-ON-ERROR"},
           {14, "PERFORM QYWREPORT-ERRS-ON-TERMINATN"},
           {12, "END-IF"},
           {12, "IF NOT QYWRTS-IN-NO-MORE-MSG AND"},
           {15, "NOT QYWRTS-TERMINATE-ON-ERROR"},
           {14, "MOVE QYWRTS-RESET-POSITION TO QYWRTS-SVCS-NUM"}});
    w(14, "CALL \"" + c.svc + "\" USING QYWRTS-CONTROL-BLOCK");
    w.all({{36, "QYWRTS-REQUEST-BLOCK"},
           {14, "IF QYWRTS-TERMINATE-ON-ERROR"},
           {16, "GO TO QYWAPPLC-SEGMENT-PROCESSING-X"},
           {14, "END-IF"},
           {14, "SET QYWRTS-EXECUTE TO TRUE"},
           {14, "SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE"},
           {12, "END-IF."}});
  } else {
    if (monitorTarget(t)) {
      w(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR");
    } else {
      w(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR AND");
      w(15, "(QYWRTS-INI-APPL-NAME = QYWAPP-APPL-NAME)");
    }
    w.all({{14, "PERFORM QYWDISPATCH-OUTPUT"}, {12, "END-IF."}});
  }
  w.exit("QYWAPPLC-SEGMENT-PROCESSING");
}

void checkHead(SkeletonLines& w, const Context& c) {
  w(12, c.nonTvlDefault ? "IF QYWRTS-XFER-DXFR-TO-TVL" : "IF QYWRTS-XFER-DXFR-TO-NON-TVL");
  w.all({{14, "GO TO QYWCHECK-FOR-OS-XCTL-X"}, {12, "END-IF"}, {12, "EVALUATE TRUE"}});
}

void checkForOsXctl(SkeletonLines& w, const Context& c) {
  unsigned whens = 0;
  bool head = false;
  forEachLink([&](const DxfrLink& l) {
    if (!c.switching(l)) return;
    if (!head) {
      w.open("QYWCHECK-FOR-OS-XCTL");
      checkHead(w, c);
      head = true;
    } else if (whens == kWhensPerEvaluate) {
      w(12, "END-EVALUATE");
      checkHead(w, c);
      whens = 0;
    }
    ++whens;
    w(14, "WHEN QYWRTS-DXFR-APPLID = " + quotedLiteral(l.toApplName.str()));
    w(16, c.nonTvlDefault ? "SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE" : "SET QYWRTS-XFER-DXFR-TO-NON-TVL TO TRUE");
  });
  if (!head) return;
  w(12, "END-EVALUATE.");
  w.exit("QYWCHECK-FOR-OS-XCTL");
}

void performCheck(SkeletonLines& w) {
  w.all({{14, "IF QYWRTS-DXFR"}, {16, "PERFORM QYWCHECK-FOR-OS-XCTL"}, {14, "END-IF"}});
}

struct Walk {
  bool switching = false, statics = false;
};

Walk transferLoop(SkeletonLines& w, const Context& c) {
  Walk walk;
  w.commentBlock(17);
  w.open("QYWPROCESS-TIL-CONV-XFER-CLS");
  w.all({{12, "PERFORM QYWPERFORM-APPLICATION"},
         {12, "IF QYWRTS-TERMINATE-ON-ERROR"},
         {14, "GO TO QYWPROCESS-TIL-CONV-XFER-CLS-X"},
         {12, "END-IF"}});
  if (secondWalkTarget(c.target))
    forEachLink([&](const DxfrLink& l) {
      if (c.switching(l) && !walk.switching) {
        performCheck(w);
        walk.switching = true;
      }
      if (c.isStatic(l)) walk.statics = true;
    });
  w.all({{12, "PERFORM UNTIL NOT QYWRTS-DXFR OR QYWRTS-XFER-DXFR-TO-NON-TVL"},
         {14, "PERFORM QYWHANDLE-DXFR"},
         {14, "IF QYWAPP-APPL-NAME = QYWRTS-SSM-APPL-NAME"},
         {16, "SET QYWRTS-IDENTIFY-APPL TO TRUE"},
         {16, "SET QYWRTS-CURR-PROFILE TO QYWRTS-INIT-PROFILE"}});
  w(16, "CALL \"" + taskSet.uqkINT.str() + "\" USING QYWRTS-CONTROL-BLOCK");
  w.all({{16, "IF QYWRTS-TERMINATE-ON-ERROR"},
         {18, "GO TO QYWPROCESS-TIL-CONV-XFER-CLS-X"},
         {16, "END-IF"},
         {16, "PERFORM QYWINITIALIZE-STORAGE"},
         {16, "PERFORM QYWREFRESH-STORAGE"}});
  if (c.a.hasAnyMapIO())
    w.all({{16, "PERFORM QYWINITIALIZE-MAPS"},
           {16, "IF QYWRTS-TERMINATE-ON-ERROR"},
           {18, "GO TO QYWPROCESS-TIL-CONV-XFER-CLS-X"},
           {16, "END-IF"}});
  if (c.a.workStorRecord)
    w.all({{16, "IF QYWRTS-IN-WSR-REC-PTR NOT = NULL"}, {18, "PERFORM QYWMOVE-TO-PWSR"}, {16, "END-IF"}});
  w.all({{16, "SET QYWRTS-EXECUTE TO TRUE"}, {14, "END-IF"}, {14, "PERFORM QYWPERFORM-APPLICATION"}});
  if (walk.switching) performCheck(w);
  w(12, "END-PERFORM.");
  w.exit("QYWPROCESS-TIL-CONV-XFER-CLS");
  return walk;
}

// The call of the transfer target named in QYWRTS-SSM-APPL-NAME, `column` the
// column of its CALL line; an overflow (no such program) reports error 29.
// The inner END-CALL stands under the error lines inside an EVALUATE and two
// columns left of them without one.
void dynamicCall(SkeletonLines& w, const Context& c, size_t column, const std::string& callLine) {
  const bool inEvaluate = column == 20;
  w(column, callLine);
  w(column + 2, "ON OVERFLOW");
  const size_t inner = column + 5;
  w(inner, "MOVE 29 TO QYWRTS-ERROR-NUM");
  w(inner, "CALL \"" + c.svc + "\" USING QYWRTS-CONTROL-BLOCK");
  w(inner + 22, "QYWRTS-ERROR-REQUEST-BLOCK");
  w(inner + 22, "QYWRTS-SSM-APPL-NAME");
  w(inEvaluate ? inner : column + 4, "END-CALL");
  w(column, "END-CALL");
}

void cancelAfterCall(SkeletonLines& w, size_t column) {
  w(column, "IF QYWRTS-DXFR-APPLID NOT = QYWRTS-SSM-APPL-NAME");
  w(column + 2, "IF QYWRTS-DXFR-XFER-REC-PTR NOT = NULL");
  w(column + 4, "PERFORM QYWMOVE-DXFR-REC");
  w(column + 2, "END-IF");
  w(column + 2, "CANCEL QYWRTS-SSM-APPL-NAME");
  w(column + 2, "SET QYWRTS-CURR-PROFILE TO QYWRTS-INIT-PROFILE");
  w(column, "END-IF");
}

void performApplication(SkeletonLines& w, const Context& c, const Walk& walk) {
  // Every program that runs the batch main line hands its return code to
  // the caller, a MAIN program on a batch target as well.
  const bool returnCode = c.a.appType == kMainBatch || c.target == 6 || c.target == 16 || batchTarget(c.target);
  const bool cancel = taskSet.cancelAfterDxfrCall();
  w.commentBlock(18);
  w.open("QYWPERFORM-APPLICATION");
  if ((c.a.hasDXFRWithNoParms || c.a.appType == kWebTrans) && !monitorTarget(c.target)) {
    w.all({{12, "IF QYWAPP-APPL-NAME = QYWRTS-SSM-APPL-NAME"},
           {14, "SET QYWRTS-CURR-PROFILE TO QYWRTS-INIT-PROFILE"},
           {14, "PERFORM QYWRUN-PROCESSES"}});
    if (returnCode) w(14, "MOVE QYWRCODE TO QYWCTL-RETURN-CODE");
    w.all({{12, "ELSE"},
           {14, "SET QYWRTS-IDENTIFY-APPL TO TRUE"},
           {14, "MOVE QYWRTS-SSM-APPL-NAME TO QYWRTS-DXFR-APPLID"}});
    if (walk.statics) {
      w(16, "EVALUATE TRUE");
      forEachLink([&](const DxfrLink& l) {
        if (!c.isStatic(l)) return;
        w(18, "WHEN QYWRTS-DXFR-APPLID = " + quotedLiteral(l.toApplName.str()));
        dynamicCall(w, c, 20, "CALL " + quotedLiteral(l.toApplName.str()));
      });
      w(18, "WHEN OTHER");
      dynamicCall(w, c, 20, "CALL QYWRTS-SSM-APPL-NAME");
      if (cancel) cancelAfterCall(w, 20);
      w(16, "END-EVALUATE");
    } else {
      dynamicCall(w, c, 16, "CALL QYWRTS-SSM-APPL-NAME");
      if (cancel) cancelAfterCall(w, 16);
    }
    if (returnCode) w(14, "MOVE RETURN-CODE TO QYWCTL-RETURN-CODE");
    w(12, "END-IF");
  } else {
    w(12, "PERFORM QYWRUN-PROCESSES");
    if (returnCode) w(12, "MOVE QYWRCODE TO QYWCTL-RETURN-CODE");
  }
  if ((!taskSet.returnTransID.empty() || monitorTarget(c.target)) && c.a.appType != kWebTrans)
    w.all({{12, "IF QYWRTS-QYWCLOS AND NOT QYWRTS-TERMINATE-ON-ERROR"},
           {14, "PERFORM QYWSETUP-RETURN-TRANS"},
           {12, "END-IF"}});
  w(12, "CONTINUE.");
  w.exit("QYWPERFORM-APPLICATION");
}

void runProcesses(SkeletonLines& w, const Context& c) {
  const Tvl_Appl& a = c.a;
  const bool online = a.appType == kMain || a.appType == kWebTrans;
  w.commentBlock(19);
  w.open("QYWRUN-PROCESSES");
  w(12, "SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE");
  if (online && c.target == 2 && (a.readsMaps() || a.hasFirstUIR()))
    w.all({{12, "IF QYWRTS-IN-CONTEXT-SAVED"}, {14, "PERFORM QYWRESTORE-WS"}, {12, "END-IF"}});
  if (online && !a.hasFirstMap() && !a.hasFirstUIR()) w(12, "SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE");
  if (c.anyMain() && !a.workStorRecord) w(12, "SET QYWRTS-WSR-NOT-SAVED TO TRUE");
  w(12, "GO TO QYWBEGIN-PROCESSES.");
  w.exit("QYWRUN-PROCESSES");
}

}  // namespace

void Task_GenAppl::yrbapctl() {
  const Context c{*appl, static_cast<int>(taskSet.targSys()), static_cast<bool>(taskSet.dxfrDefaultNonTvl()),
                  taskSet.uqkSVC.str()};
  const Tvl_Appl& a = *appl;
  const int t = c.target;
  SkeletonLines w{modYRBAPCTL.get()};
  const bool online = a.appType == kMain || a.appType == kWebTrans;
  // The section gathers input, processes it and dispatches output through
  // sections only the terminal and monitor main lines write, and only they
  // perform it: a batch main line runs the application directly, so there
  // the section would name sections the program never has.
  if (t != 11 && !batchTarget(t) && (online || (a.appType == kMainBatch && (monitorTarget(t) || t == 6 || t == 16))))
    segmentProcessing(w, c);
  if (c.transferGate() && t != 2) checkForOsXctl(w, c);
  Walk walk;
  if (c.transferGate() && !monitorTarget(t) && t != 11 && c.anyMain()) {
    walk = transferLoop(w, c);
    yrbapdxf();
  }
  if (c.anyMain() && t != 11) performApplication(w, c, walk);
  runProcesses(w, c);
}
