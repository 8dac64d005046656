// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

