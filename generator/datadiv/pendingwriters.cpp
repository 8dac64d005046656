// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "taskset.h"

#define STANDIN(name) \
  void Task_GenAppl::name() {}
YRB_APPL_WRITERS_DATADIV(STANDIN)
#undef STANDIN

void Task_GenAppl::genQYWUIERRServiceRequestBlock(uint32_t) {}
