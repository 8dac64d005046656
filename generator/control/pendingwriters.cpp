// The program writers that the generate tasks call, and the writers of this
// folder that the program assembly driver calls. Each is completed in place by
// the unit that owns it; until then a program writer or a main line counts its
// calls and any other unit writer writes nothing.
#include "taskset.h"

void Task_GenTable::genProgram() { ++pendingWriterCalls().tableProgram; }

// One line per writer still to come, so each unit removes only its own.
void Task_GenAppl::yrbapaud() {}
void Task_GenAppl::yrbapcrx() {}
void Task_GenAppl::yrbapcnv() {}
void Task_GenAppl::yrbapzor() { ++pendingWriterCalls().messageMainLine; }
