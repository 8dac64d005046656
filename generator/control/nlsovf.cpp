// The call that lets the runtime's national-language program fill the
// application profile, and the two sections that the overflow tests of
// generated arithmetic perform.
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "taskset.h"

ModuleSlot modYRBAPNLS("YRBAPNLS", "E0");
ModuleSlot modYRBAPOVF("YRBAPOVF", "A0");

namespace {

constexpr int kQL5Tova = 5, kMidrange = 11;

void line(Module& m, unsigned long site, size_t indent, const std::string& text) {
  cobol::line(m, site, indent, AString(text));
}

// One overflow section: what sets QYWOVERS, which choices of QYWOVER end the
// program with which runtime error, and its frame.
struct OverflowSection {
  unsigned long comment;
  const char* name;
  const char* errorNumber;  // four digits, as the runtime numbers its errors
  bool alsoOnDefault;       // the default choice terminates too
};

void writeOverflowSection(Module& m, unsigned long site, const OverflowSection& s) {
  const std::string name = s.name;
  cobol::commentBlock(m, site, s.comment);
  line(m, site + 3, 7, name + " SECTION.");
  line(m, site + 4, 11, "MOVE 1 TO QYWOVERS");
  if (s.alsoOnDefault) {
    line(m, site + 5, 11, "IF QYWOVER-DEFAULT");
    line(m, site + 6, 13, "OR QYWOVER-TERMINATE");
  } else {
    line(m, site + 7, 11, "IF QYWOVER-TERMINATE");
  }
  line(m, site + 8, 13, std::string("MOVE ") + s.errorNumber + " TO QYWRTS-ERROR-NUM");
  if (taskSet.targSys() == kMidrange) {
    line(m, site + 9, 13, "CALL \"" + taskSet.uqkERR.str() + "\" USING");
    line(m, site + 10, 35, "QYWRTS-CONTROL-BLOCK");
    line(m, site + 11, 24, std::string("BY CONTENT \"C0x01, M") + s.errorNumber + ";\"");
  } else {
    line(m, site + 12, 13, "CALL \"" + taskSet.uqkSVC.str() + "\" USING QYWRTS-CONTROL-BLOCK");
    line(m, site + 13, 35, "QYWRTS-ERROR-REQUEST-BLOCK");
  }
  line(m, site + 14, 13, "GO TO QYWTERMINATE");
  line(m, site + 15, 11, "END-IF.");
  cobol::closeSection(m, site + 16, s.name);
}

}  // namespace

void Task_GenAppl::yrbapnls() {
  Module& m = modYRBAPNLS.get();
  const int target = taskSet.targSys();
  if (taskSet.isHostTOVA()) {
    line(m, 10, 11, "EXEC TOVA LINK PROGRAM(\"UQKRSNLC\")");
    line(m, 11, 16, "COMMAREA(QYWAPP-PROFILE)");
    line(m, 12, 11, "END-EXEC");
    line(m, 13, 11, "IF ZUVRESP NOT = KZBRESP(NORMAL)");
    line(m, 14, 13, "EXEC TOVA ABEND");
    line(m, 15, 15, "ABCODE(\"UQK9\")");
    line(m, 16, 13, "END-EXEC");
    line(m, 17, 11, "END-IF");
  } else if (target == kQL5Tova) {
    // The MF compiler reaches the static entry through its leading underscore.
    if (taskSet.cobolType() == cobol_MF) {
      line(m, 20, 11, "CALL \"_UQKRSNLS\" USING QYWRTS-CONTROL-BLOCK");
      line(m, 21, 34, "QYWAPP-PROFILE");
    } else {
      line(m, 22, 11, "CALL \"UQKRSNLS\" USING QYWRTS-CONTROL-BLOCK");
      line(m, 23, 33, "QYWAPP-PROFILE");
    }
  } else {
    line(m, 30, 11, "MOVE \"UQKRSNLS\" TO QYWPROGM");
    line(m, 31, 11, "CALL QYWPROGM USING QYWRTS-CONTROL-BLOCK");
    line(m, 32, 31, "QYWAPP-PROFILE");
    line(m, 33, 11, "CANCEL QYWPROGM");
  }
}

void Task_GenAppl::yrbapovf() {
  if (!taskSet.useNumOverflow()) return;
  Module& m = modYRBAPOVF.get();
  static const OverflowSection kSections[] = {
      {66, "QYWOVER-ROUTINE", "0009", false},
      {67, "QYWOVER-MAX-VALUE-ROUTINE", "0026", true},
  };
  writeOverflowSection(m, 10, kSections[0]);
  writeOverflowSection(m, 40, kSections[1]);
}
