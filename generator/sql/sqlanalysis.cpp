// The SQL analysis of a generate-application task: it scans the processes'
// SQL clauses and builds statements, cursors and host variables. Until the
// clause analysis exists here, an application has none of them to prepare.
#include "taskset.h"

void Task_GenAppl::analyzeSQL() {}
