// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "codegen.h"
#include "condition.h"
#include "fileio.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

// One line per writer still to come, so each unit removes only its own.
void Task_GenAppl::genFirstMapProcessing() {}
void Task_GenAppl::genZORFirstMapProcessing() {}
void Task_GenAppl::genFirstUIRProcessing() {}
void Task_GenAppl::genStatementGroupEdits() {}


// Writers of the map group task still to come. The map I/O area writes
// nothing into the part the driver opened; the mapping program opens and
// closes its part
// and reports it, as the finished frame will.

extern ModuleSlot modYRBMPPGM;

void Task_GenMapGroup::genMapIOArea() {}
void Task_GenMapGroup::genMappingProgram() {
  gen.openGen(programName, part_Cobol12);
  gen.closeGen();
  Condition c(modYRBMPPGM, 7, 7, sevPlain);
  c.addInsert(programName);
  c.trap();
}

// The map and user-interface option bodies still to come: one comment line
// naming the family.
extern ModuleSlot modYRBRCPRC;
void genMapDisplayOption(Tvl_Map&, Tvl_Process&) { gen.Comment(modYRBRCPRC, 903, "Map display option body").endLine(); }
void genZORMapConverseOption(Tvl_Map&, Tvl_Process&, Tvl_Appl&) {
  gen.Comment(modYRBRCPRC, 904, "Map converse option body").endLine();
}
void genMapConverseOption(Tvl_Map&, const AString&, Tvl_Appl&) {
  gen.Comment(modYRBRCPRC, 904, "Map converse option body").endLine();
}
void genUIRConverseOption(Tvl_Record&, const AString&, Tvl_Appl&) {
  gen.Comment(modYRBRCPRC, 905, "User-interface converse option body").endLine();
}
