// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "sqlwriters.h"
#include "taskset.h"

// The SQL option bodies still to come: one comment line naming the family.
extern ModuleSlot modYRBRCPRC;
#define SQL_OPTION_STANDIN(name) \
  void Tvl_Process::name(Tvl_Appl&) { gen.Comment(modYRBRCPRC, 900, "SQL option body").endLine(); }
SQL_OPTION_STANDIN(genSqlDeleteOption)
SQL_OPTION_STANDIN(genSqlInquireOption)
SQL_OPTION_STANDIN(genSqlReplaceOption)
SQL_OPTION_STANDIN(genSqlScanOption)
SQL_OPTION_STANDIN(genSqlSetOption)
SQL_OPTION_STANDIN(genSqlUpdateOption)
#undef SQL_OPTION_STANDIN
