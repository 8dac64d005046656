// The close of every print destination the mapping services program still
// holds open: the runtime hands out the open instances of each kind one after
// the other, and each is closed under its own destination name; the
// destinations of the line-count table get a last form feed and are closed.
#include <string>

#include "appl.h"
#include "codegen.h"
#include "module.h"
#include "mspwriter.h"
#include "printrows.h"
#include "taskset.h"

extern ModuleSlot modYRBMPCLO;

namespace {

using maps::kPrintMapFlag;
constexpr unsigned long kCloseAllComment = 165;

using printrows::Writer;

// A destination kind as the runtime knows it: its own block's prefix, and
// the prefixes of its instance and extended blocks.
struct Kind {
  const char* own;
  const char* instance;
  const char* extended;
};
constexpr Kind kSpool{"QYWSPOOL", "QYWSPOOLI", "QYWSPOOLX"}, kQueue{"QYWTSQ", "QYWTSQI", "QYWTSQX"},
    kDynamic{"QYWSEQRS", "QYWSEQRSI", "QYWSEQRSX"}, kFile{"QYWFILE", "QYWFILEI", "QYWFILEX"};

// Asks the runtime for the next open instance of `kind`; with `base`, its
// instance and extended blocks are then addressed when there is one.
void fetchAndBase(Writer& l, size_t blanks, const Kind& kind, bool base = true) {
  const std::string own = kind.own;
  l(blanks, "MOVE QYWRTS-GET-OPEN-FIB TO QYWRTS-SVCS-NUM");
  l.runtimeCall(blanks, {"QYWRTS-REQUEST-BLOCK", own + "-QYWPRINT-CONTROL"});
  l.terminateTest(blanks);
  if (!base) return;
  l(blanks, "IF " + own + "-QYWPRINT-FIB-PTR NOT = NULL");
  l(blanks + 2, "SET ADDRESS OF " + std::string(kind.instance) + "-QYWPRINT-CONTROL");
  l(blanks + 4, "TO " + own + "-QYWPRINT-FIB-PTR");
  l(blanks + 2, "SET ADDRESS OF " + std::string(kind.extended) + "-QYWPRINT-CONTROL");
  l(blanks + 4, "TO " + std::string(kind.instance) + "-QYWPRINT-XCB-PTR");
  l(blanks, "END-IF");
}

// Soft-closes every open instance of a spool or queue kind.
void closeInstances(Writer& l, const Kind& kind, const char* softClose) {
  const std::string own = kind.own;
  l(11, "IF " + own + "-QYWPRINT-FIB-PTR = NULLS");
  fetchAndBase(l, 13, kind);
  l(11, "END-IF");
  l(11, "PERFORM UNTIL " + own + "-QYWPRINT-FIB-PTR = NULL");
  l(13, "MOVE " + std::string(kind.extended) + "-QYWPRINT-QYWDEST TO QYWMSR-QYWDESTP-NAME");
  l(13, std::string("PERFORM ") + softClose);
  fetchAndBase(l, 13, kind);
  l(11, "END-PERFORM");
}

}  // namespace

void Task_GenMapGroup::genMspCloseAllPrintMaps() {
  if (!mapGroup || !mapGroup->flags[kPrintMapFlag]) return;
  Writer l(modYRBMPCLO);
  const int t = taskSet.targSys();
  const bool pc = t == sys_QL5TOVA, midrange = t == sys_KS700;
  l.section(kCloseAllComment, "QYWCLOSE-ALL-PRT-MAPS", [&] {
    if (taskSet.isHostTOVA()) {
      closeInstances(l, kSpool, "QYWCLOSE-SPOOL-QYWPRINT-SOFT");
      closeInstances(l, kQueue, "QYWCLOSE-TSQ-QYWPRINT-SOFT");
    }
    if (pc) {
      l(11, "IF QYWFILE-QYWPRINT-FIB-PTR = NULLS");
      fetchAndBase(l, 13, kFile, false);
      l(11, "END-IF");
    }
    if ((taskSet.genMspSeq() || pc) && mspVariant != 1) {
      if (pc) {
        l(11, "IF QYWFILE-QYWPRINT-FIB-PTR NOT = NULL");
        l(13, "SET ADDRESS OF QYWFILEI-QYWPRINT-CONTROL");
        l(15, "TO QYWFILE-QYWPRINT-FIB-PTR");
        l(13, "SET ADDRESS OF QYWFILEX-QYWPRINT-CONTROL");
        l(15, "TO QYWFILEI-QYWPRINT-XCB-PTR");
        gen.pushRelativeIndent(2);
      }
      l(11, "IF NOT " + maps::xcbPrefix().str() + "-QYWPRINT-CLOSED");
      l(13, "PERFORM QYWCLOSE-SEQ-QYWPRINT-HARD");
      l(11, "END-IF");
      if (pc) {
        gen.popIndent();
        l(11, "END-IF");
      }
      // The PC target declares no dynamic sequential block: its print file
      // block is the only one the runtime knows there.
      if (taskSet.genMspSeq() && !midrange && !pc) {
        l(11, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
        l(11, "PERFORM UNTIL");
        l(13, "(QYWSEQRS-QYWPRINT-SOFT-OPEN = ZERO");
        l(13, "OR QYWSEQRS-QYWPRINT-FIB-PTR = NULL)");
        l(13, "MOVE QYWSEQRSX-QYWPRINT-QYWDEST TO QYWMSR-QYWDESTP-NAME");
        l(13, "PERFORM QYWCLOSE-DYN-SEQ-QYWPRINT-SF");
        l(13, "IF QYWSEQRS-QYWPRINT-SOFT-OPEN > ZERO");
        fetchAndBase(l, 15, kDynamic);
        l(13, "END-IF");
        l(11, "END-PERFORM");
      }
    }
    if (taskSet.genMspPlud() || mspVariant == 1) {
      const std::string entry = "(QYWLINECNT-INDEX)";
      l(11, "IF QYWRTS-PRT-DEST-PTR NOT = NULL");
      l(13, "SET ADDRESS OF QYWLINECNT-TABLE TO QYWRTS-PRT-DEST-PTR");
      l(13, "PERFORM WITH TEST BEFORE");
      l(17, "VARYING QYWLINECNT-INDEX FROM 1 BY 1");
      l(20, "UNTIL QYWLINECNT-INDEX > QYWLINECNT-CURRENT-SIZE");
      l(15, "IF QYWLINECNT-OPEN" + entry);
      l(17, "SET QYWLINECNT-CURRENT-INDEX TO QYWLINECNT-INDEX");
      l(17, "SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED");
      l(19, "TO ADDRESS OF");
      l(21, "QYWLINECNT-LAST-PRINTED" + entry);
      if (mspVariant == 1) {
        l(17, "SET ADDRESS OF QYWPCB-TP-ALT TO QYWMSR-DEST-PCB");
        l(17, "MOVE QYWLINECNT-DEST" + entry);
        l(19, "TO QYWMSGQ-QYWPRINT-QYWDESTP");
        l(17, "PERFORM QYWPRINT-PREP-MSGQ");
        l(17, "PERFORM QYWPRINT-WYP-FORM-FEED");
      } else {
        l(17, "SET ADDRESS OF QYWPCB-PLUD");
        l(19, "TO QYWLINECNT-DEST" + entry);
        l(17, "IF NOT QYWPLUD-QYWPRINT-CLOSED");
        l(19, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
        if (midrange) {
          l(19, "SET QYWLINE-PTR TO ADDRESS OF QYWPRINT-ASAONLY-LINE");
        } else {
          l(19, "CALL \"" + taskSet.uqkADR.str() + "\" USING QYWPRINT-ASAONLY-LINE");
          l(51, "QYWLINE-PTR");
        }
        l(19, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
        l(19, "MOVE +1 TO QYWPRINT-SKIP-COUNT");
        l(19, "PERFORM QYWPRINT-PLUD-FORM-FEED");
        l(19, "PERFORM QYWCLOSE-PLUD-QYWPRINT-HARD");
        l(17, "END-IF");
      }
      l(17, "SET QYWLINECNT-CLOSED" + entry + " TO TRUE");
      l(15, "END-IF");
      l(13, "END-PERFORM");
      l(13, "MOVE ZERO TO QYWLINECNT-CURRENT-SIZE");
      l(11, "END-IF");
    }
    l(11, "CONTINUE.");
  });
}
