// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "parts.h"
#include "sqlwriters.h"
#include "taskset.h"

// One line per writer still to come, so each unit removes only its own.
void Task_GenAppl::genSqlControlBlocks() {}
void Task_GenAppl::genSqlCloseCursors() {}
void Task_GenAppl::genSqlResetPrepSwitch() {}
void Task_GenAppl::genSqlBindSection() {}
void genSqlRebindLoopStart(const Tvl_Appl&) {}
void genSqlRebindLoopEnd(const Tvl_Appl&) {}
