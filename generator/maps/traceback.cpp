// The sections that run the traceback table: the program's own return stack
// of label numbers, which survives a segment boundary where the return
// address of a PERFORM would not. QYWTRACEBACK pops the top entry and jumps
// to its label; the others allocate, push (doubling a full table) and free.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "mapdefs.h"
#include "module.h"
#include "taskset.h"

ModuleSlot modYRBMPTBK("YRBMPTBK", "C0");

namespace {

constexpr uint32_t kLabelsPerGoTo = 255;  // the most labels one GO TO DEPENDING takes

using maps::banner;
using maps::sectionEnd;
AString num(uint64_t n) { return maps::number(n); }
void put(Module& m, unsigned long site, const AString& text) { maps::line(m, site, text); }

// The labels `first` to `last`, one per line, of a GO TO DEPENDING.
void labels(Module& m, unsigned long site, uint64_t first, uint64_t last) {
  for (uint64_t n = first; n <= last; ++n) put(m, site, "\t\r.QYWLABEL-" + num(n));
}

void dispatchSection(Module& m, uint32_t count) {
  banner(m, 67, 331);
  put(m, 72, "\t\a.QYWTRACEBACK SECTION.");
  // With no label numbered yet (the skeleton asked for the table anyway) no
  // entry can be on it: the pop ends the sentence before the exit paragraph.
  put(m, 73, count == 0 ? "\t\v.SUBTRACT +1 FROM QYWTRACEBACK-PTR." : "\t\v.SUBTRACT +1 FROM QYWTRACEBACK-PTR");
  if (count == 0) {
    // nothing to jump to
  } else if (count <= kLabelsPerGoTo) {
    put(m, 78, "\t\v.GO TO");
    labels(m, 82, 1, count);
    put(m, 86, "\t\x0f.DEPENDING ON QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR + 1).");
  } else {
    // Entry e goes to set (e - 1) / 255 + 1 at place (e - 1) mod 255 + 1.
    const uint64_t full = count / kLabelsPerGoTo, rest = count % kLabelsPerGoTo;
    const uint64_t sets = full + (rest != 0 ? 1 : 0);
    put(m, 90, "\t\v.DIVIDE QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR + 1) BY 255");
    put(m, 91, "\t\r.GIVING QYWGOTO-SET");
    put(m, 92, "\t\x0f.REMAINDER QYWGOTO-NUM");
    put(m, 93, "\t\v.IF QYWGOTO-NUM = 0");
    put(m, 94, "\t\r.MOVE +255 TO QYWGOTO-NUM");
    put(m, 95, "\t\r.SUBTRACT +1 FROM QYWGOTO-SET");
    put(m, 96, "\t\v.END-IF");
    put(m, 97, "\t\v.ADD +1 TO QYWGOTO-SET");
    put(m, 109, "\t\v.GO TO");
    for (uint64_t k = 1; k <= sets; ++k) put(m, 113, "\t\r.QYWGOTO-SET-" + num(k));
    put(m, 117, "\t\x0f.DEPENDING ON QYWGOTO-SET.");
    for (uint64_t k = 1; k <= sets; ++k) {
      put(m, 122, "\t\a.QYWGOTO-SET-" + num(k) + ".");
      put(m, 123, "\t\v.GO TO");
      const uint64_t first = kLabelsPerGoTo * (k - 1) + 1;
      if (k <= full) labels(m, 128, first, kLabelsPerGoTo * k);
      else labels(m, 134, first, first + rest - 1);
      put(m, 139, "\t\x0f.DEPENDING ON QYWGOTO-NUM.");
    }
  }
  sectionEnd(m, 144, "QYWTRACEBACK-X");
}

void initSection(Module& m) {
  banner(m, 148, 332);
  put(m, 153, "\t\a.QYWINIT-TRACEBACK SECTION.");
  put(m, 154, "\t\v.MOVE QYWAPP-TBK-STACK-SIZE TO QYWRTS-MEM-BYTES");
  put(m, 155, "\t\v.MOVE \"UQKTRACE\" TO QYWRTS-MEM-HANDLE");
  put(m, 156, "\t\v.PERFORM QYWALLOC-TRACEBACK.");
  sectionEnd(m, 157, "QYWINIT-TRACEBACK-X");
}

void pushSection(Module& m) {
  banner(m, 161, 333);
  put(m, 166, "\t\a.QYWINCR-TRACEBACK-PTR SECTION.");
  put(m, 167, "\t\v.IF QYWTRACEBACK-PTR < QYWTRACEBACK-MAX-ENTRIES");
  put(m, 168, "\t\r.ADD +1 TO QYWTRACEBACK-PTR");
  put(m, 169, "\t\v.ELSE");
  put(m, 170, "\t\r.SET ADDRESS OF QYWTBKSAVE-TABLE");
  put(m, 171, "\t\x0f.TO ADDRESS OF QYWTRACEBACK-TABLE");
  put(m, 172, "\t\r.MOVE \"UQKTSAVE\" TO QYWTBKSAVE-ID");
  put(m, 173, "\t\r.MOVE \"UQKTRACE\" TO QYWRTS-MEM-HANDLE");
  put(m, 174, "\t\r.COMPUTE QYWRTS-MEM-BYTES = QYWTRACEBACK-TABLE-LL * 2");
  put(m, 175, "\t\x0f.ON SIZE ERROR");
  put(m, 176, "\t\x11.MOVE QYWRTS-ERROR TO QYWRTS-ERROR-SVCS-NUM");
  put(m, 177, "\t\x11.MOVE \"Y\" TO QYWRTS-ERR-RTN-SWITCH");
  put(m, 178, "\t\x11.MOVE 0166 TO QYWRTS-ERROR-NUM");
  if (taskSet.targSys() == sys_KS700) {
    put(m, 183, "\t\x10.CALL " + AString(cobol::quoted(taskSet.uqkERR.str())) + " USING");
    put(m, 184, "\t&.QYWRTS-CONTROL-BLOCK");
    put(m, 185, "\t\x1b.BY CONTENT \"C0x00, M0166;\"");
  } else {
    put(m, 191, "\t\x11.CALL " + AString(cobol::quoted(taskSet.uqkSVC.str())) + " USING QYWRTS-CONTROL-BLOCK");
    put(m, 192, "\t'.QYWRTS-ERROR-REQUEST-BLOCK");
  }
  put(m, 196, "\t\x11.GO TO QYWTERMINATE");
  put(m, 197, "\t\r.END-COMPUTE");
  put(m, 198, "\t\r.PERFORM QYWALLOC-TRACEBACK");
  put(m, 199, "\t\r.MOVE QYWTBKSAVE-PTR TO QYWTRACEBACK-PTR");
  put(m, 200, "\t\r.MOVE QYWTBKSAVE-ENTRIES TO QYWTRACEBACK-ENTRIES");
  put(m, 201, "\t\r.SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWTBKSAVE-TABLE");
  put(m, 202, "\t\r.MOVE QYWTBKSAVE-HANDLE TO QYWRTS-MEM-HANDLE");
  put(m, 203, "\t\r.PERFORM QYWFREE-TRACEBACK");
  put(m, 204, "\t\r.SET ADDRESS OF QYWTBKSAVE-TABLE TO NULL");
  put(m, 205, "\t\r.ADD +1 TO QYWTRACEBACK-PTR");
  put(m, 206, "\t\v.END-IF.");
  sectionEnd(m, 207, "QYWINCR-TRACEBACK-PTR-X");
}

void allocSection(Module& m) {
  const AString call = "\t\v.CALL " + AString(cobol::quoted(taskSet.uqkSVC.str())) + " USING QYWRTS-CONTROL-BLOCK";
  banner(m, 211, 334);
  put(m, 216, "\t\a.QYWALLOC-TRACEBACK SECTION.");
  put(m, 217, "\t\v.MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM");
  put(m, 218, call);
  put(m, 219, "\t!.QYWRTS-MEM-REQUEST-BLOCK");
  put(m, 220, "\t\v.IF QYWRTS-TERMINATE");
  put(m, 221, "\t\r.GO TO QYWTERMINATE");
  put(m, 222, "\t\v.END-IF");
  put(m, 223, "\t\v.SET ADDRESS OF QYWTRACEBACK-TABLE");
  put(m, 224, "\t\r.TO QYWRTS-MEM-LOCATION");
  put(m, 225, "\t\v.COMPUTE QYWTRACEBACK-TABLE-LL = QYWRTS-MEM-BYTES - 8");
  put(m, 226, "\t\v.MOVE QYWRTS-MEM-HANDLE TO QYWTRACEBACK-HANDLE");
  put(m, 227, "\t\v.COMPUTE QYWTRACEBACK-MAX-ENTRIES =");
  put(m, 228, "\t\x12.(QYWRTS-MEM-BYTES - LENGTH OF QYWTRACEBACK-HEADER) /");
  put(m, 229, "\t\x12.LENGTH OF QYWTRACEBACK-ENTRY(1)");
  put(m, 230, "\t\v.MOVE ZERO TO QYWTRACEBACK-PTR");
  put(m, 231, "\t\v.MOVE QYWTRACEBACK-TABLE-LL TO QYWRTS-SS-TRACEBACK-SIZE.");
  sectionEnd(m, 232, "QYWALLOC-TRACEBACK-X");

  banner(m, 236, 335);
  put(m, 241, "\t\a.QYWFREE-TRACEBACK SECTION.");
  put(m, 242, "\t\v.MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM");
  put(m, 243, call);
  put(m, 244, "\t!.QYWRTS-MEM-REQUEST-BLOCK.");
  put(m, 245, "\t\v.IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE");
  put(m, 246, "\t\x0e.GO TO QYWTERMINATE");
  put(m, 247, "\t\v.END-IF.");
  sectionEnd(m, 248, "QYWFREE-TRACEBACK-X");
}

}  // namespace

// Written when a label was numbered or the skeleton performs the sections
// anyway (it does whenever the application requires a traceback), so the two
// never disagree.
void Task_GenAppl::genTracebackLogic() {
  const uint32_t count = appl->tracebackEntryCount;
  if (count == 0 && !appl->requiresTraceBack) return;
  Module& m = modYRBMPTBK;
  dispatchSection(m, count);
  initSection(m);
  pushSection(m);
  allocSection(m);
}
