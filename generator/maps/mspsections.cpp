// The control skeleton of the mapping services program's procedure division:
// the initialize section that attaches the program to the runtime and answers
// the runtime's own requests, the start section that routes a print request
// to the handler of its map, the message section, and the end sections.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "mspwriter.h"
#include "parts.h"
#include "taskset.h"

// genMspInitializeSection, genMspQYWSTART, genMspSetMessage and genMspTerminate write to these
// slots in this order, one slot each.
extern ModuleSlot modYRBMPINT, modYRBMPEVL, modYRBMPMSG, modYRBMPTRM;

namespace {

using maps::MspLines;

std::string quotedWord(const std::string& text) { return cobol::quoted(text); }

// The runtime attachment: the monitor targets hand the runtime's block over
// in the request; the others leave at once when identified by a runtime of
// another kind.
void attach(MspLines& w) {
  const int t = taskSet.targSys();
  // These targets do not get the control block as a parameter, so its address comes from the
  // request. The identify check stands before the SET ADDRESS and reads request fields, because
  // the block cannot be used until it has an address.
  if (taskSet.isAnyTOVA()) {
    w.line(11, "IF QYWMSR-IDENTIFY-MSP AND");
    w.line(13, "(NOT QYWMSR-SET OR NOT QYWMSR-RTS-TYPE-TOVA)");
    w.line(13, "GOBACK");
    w.line(11, "END-IF");
    w.line(11, "SET ADDRESS OF QYWRTS-CONTROL-BLOCK TO QYWMSR-RTS-CB-PTR");
    if (taskSet.isHostTOVA()) {
      w.line(11, "IF QYWRTS-SET");
      w.line(13, "MOVE QYWRTS-SET-ABEND-HANDLER TO QYWRTS-SVCS-NUM");
      w.call(13, taskSet.uqkSVC, "USING QYWRTS-CONTROL-BLOCK", {{45, "QYWRTS-REQUEST-BLOCK"}});
      w.line(11, "END-IF");
    }
  } else {
    // QYWRTS-TERMINATE is excluded here so that a termination request still reaches QYWTERMINATE
    // through the dispatch instead of ending at this GOBACK.
    w.line(11, "IF NOT QYWRTS-TERMINATE AND");
    w.line(14, "QYWMSR-IDENTIFY-MSP AND");
    w.line(14, "(QYWMSR-SET AND NOT QYWMSR-RTS-TYPE-EXT)");
    w.line(13, "GOBACK");
    w.line(11, "END-IF");
  }
  // This test stands outside both branches, so it depends on the target alone. The routine's name
  // gets a leading underscore when cobolType() is 2.
  if (t == sys_QL5TOVA) {
    w.call(11, taskSet.cobolType() == 2 ? "_UQKRSTOV" : "UQKRSTOV", "USING QYWRTS-CONTROL-BLOCK");
    w.line(11, "SET ADDRESS OF QYWDBCS-RANGE-TABLE TO QYWRTS-DBCS-TABLE-PTR");
  }
}

// The runtime's own requests; any other falls through to the start section.
void dispatch(const Task_GenMapGroup& task, MspLines& w) {
  const bool midrange = taskSet.targSys() == sys_KS700;
  // Set before any request is served: the later terminate tests jump to QYWTERMINATE while this
  // condition holds, and a call that ended inside the terminate section may have left the opposite
  // value behind.
  w.line(11, "SET QYWMSP-NOT-IN-TERMINATE TO TRUE");
  // EVALUATE TRUE takes the first WHEN that holds, so termination wins over the other requests.
  // There is no WHEN OTHER, which is what lets a print request run on past END-EVALUATE.
  w.line(11, "EVALUATE TRUE");
  w.line(13, "WHEN QYWRTS-TERMINATE");
  w.line(15, "GO TO QYWTERMINATE");
  w.line(13, "WHEN QYWMSR-CLOSE-ALL-PRT-MAPS");
  w.line(15, "PERFORM QYWCLOSE-ALL-PRT-MAPS");
  w.line(15, "GO TO QYWGOBACK");
  w.line(13, "WHEN QYWMSR-IDENTIFY-MSP");
  // Both forms leave the address of QYWMGC-PROFILE in QYWAPP-MSP-IDENT-PTR; the OPM compiler's
  // program sets it directly and the others call a routine for it.
  if (midrange && taskSet.hasCobol700OPM())
    w.line(15, "SET QYWAPP-MSP-IDENT-PTR TO ADDRESS OF QYWMGC-PROFILE");
  else
    w.call(15, taskSet.uqkADR, "USING QYWMGC-PROFILE", {{37, "QYWAPP-MSP-IDENT-PTR"}});
  // Variant 1 has no cleanup section, since genMspTerminate returns before writing it, so it has
  // no schedule state to reset either.
  if (task.mspVariant != 1) w.line(15, "SET QYWCLEANUP-NOT-SCHEDULED TO TRUE");
  w.line(15, "GO TO QYWGOBACK");
  w.line(13, "WHEN QYWMSR-NKAU-RELEASE");
  w.line(15, "GO TO QYWGOBACK");
  w.line(13, "WHEN QYWMSR-ALL-RELEASE");
  w.line(15, "GO TO QYWGOBACK");
  w.line(11, "END-EVALUATE");
}

// The midrange target changes its print destination through a printer-file
// override command when the application asked for another one.
void overridePrinterFile(MspLines& w) {
  w.line(11, "IF QYWAPP-QYWDESTP-DIFF IS EQUAL TO " + quotedWord("Y"));
  // An open print file is closed while the old destination is still in its fields; after the moves
  // below the close would work with the new one.
  w.line(14, "IF QYWFILE-QYWPRINT-OPEN");
  w.line(17, "PERFORM QYWCLOSE-SEQ-QYWPRINT-HARD");
  w.line(14, "END-IF");
  w.line(14, "MOVE QYWAPP-QYWDESTP-FLD TO QYWFILE-QYWPRINT-QYWDESTP-FLD");
  // Resetting the switch keeps the next call from closing the file and running the override again
  // for the same destination.
  w.line(14, "MOVE " + quotedWord("N") + " TO QYWAPP-QYWDESTP-DIFF");
  w.line(14, "MOVE QYWFILE-QYWPRINT-NAME TO");
  w.line(16, "CL-CMD-OLDPRTF");
  w.line(14, "MOVE QYWAPP-QYWDESTP-FLD TO");
  w.line(16, "CL-CMD-NEWPRTF");
  // QCMDEXC takes the command text and its length, so both names moved into the command above must
  // be in place before this call.
  w.call(14, "QCMDEXC", "USING CL-CMD-PRTF-DATA", {{35, "CL-CMD-PRTF-LEN"}});
  w.line(11, "END-IF");
}

// A termination request that arrives meanwhile is answered at once.
void terminateWhilePending(MspLines& w, const char* endIf) {
  // The second condition stops a loop: QYWTERMINATE performs sections that test for termination
  // themselves, and without it they would jump back to its start. The caller chooses the last
  // line: "END-IF." where the test ends the sentence, "END-IF" where a statement follows.
  w.line(11, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE");
  w.line(13, "GO TO QYWTERMINATE");
  w.line(11, endIf);
}

}  // namespace

void Task_GenMapGroup::genMspInitializeSection() {
  Module& m = modYRBMPINT;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspInitializeSection()");
  const bool midrange = taskSet.targSys() == sys_KS700;
  MspLines w(m, 10);
  // The midrange program receives the control block as a first parameter of its own. The map
  // parameter written after the branch ends the header with its period on every target.
  if (midrange) {
    w.line(7, "PROCEDURE DIVISION USING QYWRTS-CONTROL-BLOCK");
    w.line(32, "QYWMSR-REQUEST-BLOCK");
  } else {
    w.line(7, "PROCEDURE DIVISION USING QYWMSR-REQUEST-BLOCK");
  }
  w.line(32, "QYWHEB-MAP.");
  w.blank();
  w.banner(234);
  w.line(7, "QYWINITIALIZE SECTION.");
  if (midrange) {
    w.line(11, "SET ADDRESS OF QYWRTS-CBL-EXT");
    w.line(12, "TO QYWRTS-CBL-EXT-PTR");
  }
  attach(w);
  // The caller's name has to be saved before QYWRTS-PGM-NAME is overwritten two lines further on.
  // QYWGOBACK and QYWTERMINATE move it back from QYWCALLER.
  w.line(11, "MOVE QYWRTS-PGM-NAME TO QYWCALLER");
  w.line(11, "SET ADDRESS OF QYWAPP-PROFILE TO QYWRTS-CURR-PROFILE");
  w.line(11, "MOVE QYWAPP-MSP-PROGRAM TO QYWRTS-PGM-NAME");
  w.line(11, "SET ADDRESS OF QYWWORDS TO QYWAPP-QYW-WORDS-PTR");
  if (mapGroup->flags[maps::kDateEditFlag]) {
    w.line(11, "SET ADDRESS OF QYWIOE-NLS-DEP-CTL-BLOCK TO");
    w.line(13, "QYWRTS-DOP-TABLE-PTR");
  }
  // The dispatch comes after the save because its exits go through QYWGOBACK, which would
  // otherwise restore a name that was not stored in this call.
  dispatch(*this, w);
  // The override names the printer file's blocks and close section, which
  // the program holds only when it prints on the sequential file.
  if (midrange && mapGroup->flags[maps::kPrintMapFlag] && taskSet.genMspSeq() && mspVariant != 1)
    overridePrinterFile(w);
  // The name is filled in while the field is still blank or low-values, so the first program to
  // print keeps its entry when others follow.
  w.line(11, "IF QYWRTS-FIRST-PRINT-MSP EQUAL SPACES OR LOW-VALUES");
  w.line(13, "MOVE " + quotedWord(programName.str()) + " TO QYWRTS-FIRST-PRINT-MSP");
  w.line(11, "END-IF");
  // None of the statements above ends with a period, so this line closes the one long sentence
  // that starts after the section heading.
  w.line(11, "CONTINUE.");
  w.exitParagraph("QYWINITIALIZE");
  if (Module::tracing(1)) m.traceLine("Leaving Task_GenMapGroup::genMspInitializeSection()");
}

void Task_GenMapGroup::genMspQYWSTART() {
  Module& m = modYRBMPEVL;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspQYWSTART()");
  MspLines w(m, 10);
  w.banner(220);
  w.line(7, "QYWSTART SECTION.");
  if (mspVariant == 1) w.line(11, "SET ADDRESS OF QYWPRTMAP-IO-AREA TO QYWRTS-MS-IO-PTR");
  w.line(11, "EVALUATE QYWHEB-NAME");
  w.line(16, "OF  QYWHEB-MAP");
  // A WHEN compares with the map's tvlName, while the handler's name is built from its genName;
  // the two must come from the same map. If the group has no print map, WHEN OTHER is left alone
  // and each name is treated as unknown.
  for (auto* n = seqFirst<Tvl_Map*>(mapGroup->maps); n; n = n->nextNode()) {
    const Tvl_Map* map = n->element;
    if (!map->isPrintMap) continue;
    w.line(13, "WHEN " + quotedWord(map->tvlName().str()));
    w.line(15, "PERFORM QYWHANDLE-" + map->genName().str());
  }
  w.line(13, "WHEN OTHER");
  // Without a runtime that is set, an unknown map name is not reported; control goes to QYWGOBACK
  // in either case.
  w.line(15, "IF QYWRTS-SET");
  w.line(17, "MOVE 51 TO QYWRTS-ERROR-NUM");
  if (taskSet.targSys() == sys_KS700) {
    w.call(17, taskSet.uqkERR, "USING",
           {{37, "QYWRTS-CONTROL-BLOCK"}, {26, "BY CONTENT " + quotedWord("C0x04, M0051:2, M0192:3;")}});
    // Each item is followed by its length, so the loop adds ten parameters to the call left open
    // above, in pairs whose order must be kept.
    for (const char* item : {"QYWHEB-NAME", "QYWHEB-GROUP", "QYWMGC-PGMNAME", "QYWMGC-GEN-DATE", "QYWMGC-GEN-TIME"}) {
      w.line(37, item);
      w.line(37, std::string("LENGTH OF ") + item);
    }
  } else {
    w.call(17, taskSet.uqkSVC, "USING QYWRTS-CONTROL-BLOCK",
           {{39, "QYWRTS-ERROR-REQUEST-BLOCK"}, {39, "QYWHEB-MAP"}});
  }
  w.line(15, "END-IF");
  w.line(11, "END-EVALUATE");
  w.line(11, "GO TO QYWGOBACK.");
  w.exitParagraph("QYWSTART");
  if (Module::tracing(1)) m.traceLine("Leaving Task_GenMapGroup::genMspQYWSTART()");
}

void Task_GenMapGroup::genMspSetMessage() {
  Module& m = modYRBMPMSG;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspSetMessage()");
  MspLines w(m, 10);
  w.banner(296);
  w.line(7, "QYWSET-QYWMSG SECTION.");
  w.line(11, "MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM");
  // The gaps line up the word TO: "MOVE QYWMNO" has 11 characters plus 12 blanks, "MOVE +132" has
  // 9 plus 14 and "MOVE +80" has 8 plus 15, which makes 23 each time.
  w.line(11, "MOVE QYWMNO" + maps::gap(12) + "TO QYWRTS-MSG-NUM");
  w.line(11, "IF QYWMNO-APP-MSG-FILE");
  w.line(13, "MOVE QYWAPP-MSG-FILE-ID TO QYWRTS-MSG-FILE-ID");
  w.line(11, "ELSE");
  w.line(13, "MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID");
  w.line(11, "END-IF");
  if (taskSet.targSys() == sys_KS700) {
    w.line(11, "MOVE +132" + maps::gap(14) + "TO QYWRTS-MSG-BUF-LENGTH");
    w.call(11, taskSet.uqkSVC, "USING   QYWRTS-CONTROL-BLOCK",
           {{35, "QYWRTS-MSG-REQUEST-BLOCK"}, {35, "QYWMSG OF QYWWORDS"}});
  } else {
    w.line(11, "MOVE +80" + maps::gap(15) + "TO QYWRTS-MSG-BUF-LENGTH");
    // This line continues the MOVE above with a second receiving field, so buffer length and width
    // both become 80.
    w.line(37, "QYWRTS-MSG-WIDTH");
    w.line(11, "MOVE 1 TO QYWRTS-MSG-LINES");
    w.line(11, "MOVE " + quotedWord("Y") + " TO QYWRTS-MSG-INCL-ID");
    w.line(11, "SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE");
    w.call(11, taskSet.uqkSVC, "USING  QYWRTS-CONTROL-BLOCK",
           {{34, "QYWRTS-MSG-REQUEST-BLOCK"}, {34, "QYWMSG OF QYWWORDS"}});
  }
  terminateWhilePending(w, "END-IF.");
  w.exitParagraph("QYWSET-QYWMSG");
  if (Module::tracing(1)) m.traceLine("Leaving Task_GenMapGroup::genMspSetMessage()");
}

void Task_GenMapGroup::genMspTerminate() {
  MspLines w(modYRBMPTRM, 10);
  w.banner(336);
  w.line(7, "QYWGOBACK SECTION.");
  w.line(11, "MOVE QYWCALLER TO QYWRTS-PGM-NAME");
  w.line(11, "GOBACK.");
  w.blank();

  w.banner(112);
  w.line(7, "QYWTERMINATE SECTION.");
  // Must precede the close below, whose file checks would otherwise jump back to this section when
  // they find the termination request.
  w.line(11, "SET QYWMSP-IN-TERMINATE TO TRUE");
  // After a catastrophic error neither the files nor the table are touched; QYWGOBACK still
  // restores the caller's name.
  w.line(11, "IF QYWRTS-CATASTROPHIC");
  w.line(13, "GO TO QYWGOBACK");
  w.line(11, "END-IF");
  w.line(11, "PERFORM QYWCLOSE-ALL-PRT-MAPS");
  if (mspVariant == 1 || taskSet.genMspPlud()) {
    // The address is set to null after the table is freed, so a second termination request finds
    // null and does not free it again.
    w.line(11, "IF ADDRESS OF QYWLINECNT-TABLE NOT = NULL");
    w.line(13, "SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWLINECNT-TABLE");
    w.line(13, "MOVE QYWLINECNT-HANDLE TO QYWRTS-MEM-HANDLE");
    w.line(13, "PERFORM QYWFREE-LINECNT");
    w.line(13, "SET ADDRESS OF QYWLINECNT-TABLE TO NULL");
    w.line(13, "SET QYWRTS-PRT-DEST-PTR TO NULL");
    w.line(11, "END-IF");
  }
  w.line(11, "MOVE QYWCALLER TO QYWRTS-PGM-NAME");
  w.line(11, "SET QYWMSP-NOT-IN-TERMINATE TO TRUE");
  w.line(11, "GOBACK.");
  w.blank();
  if (mspVariant == 1) return;

  w.banner(338);
  w.line(7, "QYWSCHEDULE-MSP-FOR-CLEANUP SECTION.");
  w.line(11, "SET QYWRTS-DYNAMIC-CALL TO TRUE");
  w.line(11, "SET QYWRTS-CALL-MSP TO TRUE");
  w.line(11, "MOVE QYWRTS-SCHEDULE TO QYWRTS-SVCS-NUM");
  w.call(11, taskSet.uqkSVC, "USING QYWRTS-CONTROL-BLOCK", {{43, "QYWRTS-REQUEST-BLOCK"}});
  // Still part of the CALL above: its parameter list stays open until the next verb, so this line
  // must directly follow w.call.
  if (taskSet.targSys() == sys_KS700) w.line(37, "BY CONTENT " + quotedWord("4") + " " + quotedWord("5"));
  terminateWhilePending(w, "END-IF");
  w.line(11, "SET QYWCLEANUP-SCHEDULED TO TRUE.");
  w.exitParagraph("QYWSCHEDULE-MSP-FOR-CLEANUP");
}
