// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "parts.h"
#include "taskset.h"

#define STANDIN(name) \
  void Task_GenAppl::name() {}
YRB_APPL_WRITERS_SQL(STANDIN)
#undef STANDIN

void Tvl_Process::genSqlStaticClause(Enum_SqlClauseType) const {}
