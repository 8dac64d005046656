// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it. One line per writer still to come, so
// each unit removes only its own.
#include "codegen.h"
#include "fileio.h"
#include "module.h"
#include "taskset.h"

