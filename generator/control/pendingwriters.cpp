// The writers of this folder that the program assembly driver calls. Each is
// completed in place by the unit that owns it; until then a main line counts
// its calls and any other unit writer writes nothing.
#include "taskset.h"

// One line per writer still to come, so each unit removes only its own.
void Task_GenAppl::yrbapzor() { ++pendingWriterCalls().messageMainLine; }
