// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "codegen.h"
#include "condition.h"
#include "fileio.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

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
