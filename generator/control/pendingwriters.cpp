// The program writers that the generate tasks call. Each is completed in place
// by the unit that owns it; until then a call is counted.
#include "taskset.h"

void Task_GenAppl::genProgram() { ++pendingWriterCalls().applProgram; }
void Task_GenMapGroup::genProgram() { ++pendingWriterCalls().mapGroupProgram; }
void Task_GenTable::genProgram() { ++pendingWriterCalls().tableProgram; }
