// The converse and the first-map section of the hierarchical database and
// transaction manager's online target: every converse ends the task after
// sending the map, and the next run resumes at the converse's re-entry
// paragraph through the traceback table to read the answer there.
#include <string>

#include "appl.h"
#include "codegen.h"
#include "converse.h"
#include "fileio.h"
#include "module.h"
#include "parts.h"
#include "statement.h"
#include "taskset.h"

extern ModuleSlot modYRBMPICV, modYRBMPIFM;

namespace {

using mapio::Writer;

// The runtime call on a map: the services program with the control block,
// then the request block and the map at `argIndent`.
void mapCall(const Writer& w, unsigned long site, size_t indent, size_t argIndent, const std::string& svc,
             const std::string& map) {
  w(site, indent, "CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK");
  w(site + 1, argIndent, "QYWMSR-REQUEST-BLOCK");
  w(site + 2, argIndent, "QYWMP-" + map);
}

// The statement-group edits of a map after its read: with edits the map is
// edited and sent again when they pass, else rebuilt.
void groupEdits(const Writer& w, unsigned long site, const std::string& map) {
  w(site, 15, "IF QYWMNO-NO-ERROR");
  w(site + 1, 17, "SET QYWMAP-NOT-SET-CLEARED OF " + map + " TO TRUE");
  w(site + 2, 17, "PERFORM QYWEDIT-" + map);
  w(site + 3, 17, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
  w(site + 4, 15, "ELSE");
  w(site + 5, 17, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
  w(site + 6, 15, "END-IF");
}

// Help: the map is rebuilt and the task ends; the next run reads it again.
void afterHelp(const Writer& w, unsigned long site, const std::string& svc, const std::string& map) {
  w(site, 11, "IF QYWRTS-RESTORE-AFTER-HELP");
  w(site + 1, 13, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
  mapCall(w, site + 2, 13, 35, svc, map);
  w(site + 5, 13, "GO TO QYWTERMINATE");
  w(site + 6, 11, "ELSE");
}

// The sites of the edits after a read and of the error branch around the
// re-send, which differ between the converse and the first-map section.
struct ResendSites {
  unsigned long bypass, edits, error, rebuild, call, orElse, endError, endBypass, endRead;
};

// After the read: the edits when the user did not bypass them, then, on an
// error or a request to converse again, the re-send that `resend` finishes
// after the map call; without edits a clean answer clears the map's set state.
template <class F>
void editsAndResend(const Writer& w, const ResendSites& s, const std::string& svc, const Tvl_Map& map,
                    const std::string& name, F&& resend) {
  w(s.bypass, 13, "IF QYWAID-NO-BYPASS");
  if (map.hasGroupEdit) groupEdits(w, s.edits, name);
  w(s.error, 15, "IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE");
  if (!map.hasGroupEdit) w(s.rebuild, 17, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
  mapCall(w, s.call, 17, 39, svc, name);
  resend();
  if (!map.hasGroupEdit) {
    w(s.orElse, 15, "ELSE");
    w(s.orElse + 1, 17, "SET QYWMAP-NOT-SET-CLEARED OF " + name + " TO TRUE");
  }
  w(s.endError, 15, "END-IF");
  w(s.endBypass, 13, "END-IF");
  w(s.endRead, 11, "END-IF.");
}

}  // namespace

void genZORMapConverseOption(Tvl_Map& map, Tvl_Process&, Tvl_Appl& a) {
  const Writer w{modYRBMPICV};
  const std::string svc = taskSet.uqkSVC.str(), name = map.genName().str();
  w(85, 11, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
  mapCall(w, 86, 11, 33, svc, name);
  w(89, 11, "SET QYWRTS-CONVERSE TO TRUE");
  const uint32_t n = returnPoint(w.m, 95, a);
  w(98, 11, "PERFORM QYWSAVE-WS");
  w(99, 11, "GO TO QYWTERMINATE.");
  labelLine(w.m, 100, n);
  afterHelp(w, 105, svc, name);
  w(112, 13, "SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE");
  w(113, 13, "MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID");
  mapCall(w, 114, 13, 35, svc, name);
  w.terminateTest(122, 13, 15);
  w.blank(125);
  // The re-send keeps the converse's number: the answer re-enters at the
  // same paragraph.
  editsAndResend(w, {126, 133, 144, 151, 156, 171, 177, 178, 179}, svc, map, name, [&] {
    w(159, 17, "SET QYWRTS-CONVERSE TO TRUE");
    w(160, 17, "PERFORM QYWINCR-TRACEBACK-PTR");
    w(161, 17, "MOVE " + std::to_string(n));
    w(162, 19, "TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)");
    w(163, 17, "PERFORM QYWSAVE-WS");
    w(164, 17, "GO TO QYWTERMINATE");
  });
}

void Task_GenAppl::genZORFirstMapProcessing() {
  if (!appl || !appl->firstMap) return;
  const Writer w{modYRBMPIFM};
  const Tvl_Map& map = *appl->firstMap;
  const std::string svc = taskSet.uqkSVC.str(), name = map.genName().str();
  w.commentBlock(77, 79, 80, 229);
  w(82, 7, "QYWPROCESS-FIRST-MAP SECTION.");
  afterHelp(w, 83, svc, name);
  w(90, 13, "SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE");
  if (appl->workStorRecord) w(95, 13, "SET QYWRTS-WSR-NOT-SAVED TO TRUE");
  w(100, 13, "SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE");
  w.blank(101);
  w(102, 13, "MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID");
  mapCall(w, 103, 13, 35, svc, name);
  w.blank(106);
  w.terminateTest(107, 13, 15);
  w.blank(110);
  editsAndResend(w, {111, 116, 127, 132, 137, 147, 153, 154, 155}, svc, map, name, [&] {
    w(140, 17, "SET QYWRTS-1ST-MAP-EDIT-ERROR TO TRUE");
    w(141, 17, "PERFORM QYWSAVE-WS");
    w(142, 17, "GO TO QYWTERMINATE");
  });
  w(156, 7, "QYWPROCESS-FIRST-MAP-X.");
  w(157, 11, "EXIT.");
  w.blank(158);
}
