// The program writers that the generate tasks call, and the writers of this
// folder that the program assembly driver calls. Each is completed in place by
// the unit that owns it; until then a program writer counts its calls and a
// unit writer writes nothing.
#include "taskset.h"

void Task_GenMapGroup::genProgram() { ++pendingWriterCalls().mapGroupProgram; }
void Task_GenTable::genProgram() { ++pendingWriterCalls().tableProgram; }

#define STANDIN(name) \
  void Task_GenAppl::name() {}
YRB_APPL_WRITERS_CONTROL(STANDIN)
#undef STANDIN
