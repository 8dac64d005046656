// Writers of the mapping services program still to come: the frame, its
// procedure shapes and their sections. Each writes nothing until its unit completes it
// here; the frame opens and closes its part and reports it, as the finished
// frame will.
#include "codegen.h"
#include "condition.h"
#include "fileio.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

extern ModuleSlot modYRBMPPGM;

void Task_GenMapGroup::genMappingProgram() {
  gen.openGen(programName, part_Cobol12);
  gen.closeGen();
  Condition c(modYRBMPPGM, 7, 7, sevPlain);
  c.addInsert(programName);
  c.trap();
}
void Task_GenMapGroup::genMspIdentification() {}
void Task_GenMapGroup::genMspProlog() {}
void Task_GenMapGroup::genMspBatchLogic() {}
void Task_GenMapGroup::genMspFMLogic() {}
void Task_GenMapGroup::genMspWypLogic() {}
void Task_GenMapGroup::genMspInitializeSection() {}
void Task_GenMapGroup::genMspQYWSTART() {}
void Task_GenMapGroup::genMspSetMessage() {}
void Task_GenMapGroup::genMspTerminate() {}

