// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

#define STANDIN(name) \
  void Task_GenAppl::name() {}
YRB_APPL_WRITERS_SQL(STANDIN)
#undef STANDIN

void Tvl_Process::genSqlStaticClause(Enum_SqlClauseType) const {}

// The SQL option bodies still to come: one comment line naming the family.
extern ModuleSlot modYRBRCPRC;
#define SQL_OPTION_STANDIN(name) \
  void Tvl_Process::name(Tvl_Appl&) { gen.Comment(modYRBRCPRC, 900, "SQL option body").endLine(); }
SQL_OPTION_STANDIN(genSqlAddOption)
SQL_OPTION_STANDIN(genSqlDeleteOption)
SQL_OPTION_STANDIN(genSqlInquireOption)
SQL_OPTION_STANDIN(genSqlReplaceOption)
SQL_OPTION_STANDIN(genSqlScanOption)
SQL_OPTION_STANDIN(genSqlSetOption)
SQL_OPTION_STANDIN(genSqlExecuteOption)
SQL_OPTION_STANDIN(genSqlUpdateOption)
#undef SQL_OPTION_STANDIN
