// The writers of this folder that the program assembly driver calls. Each is
// completed in place by the unit that owns it; until then it writes nothing.
#include "taskset.h"

// One line per writer still to come, so each unit removes only its own.
