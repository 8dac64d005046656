// Link stand-ins for the input-message writers still being built.
#include "taskset.h"

void Task_GenAppl::yrbapiip() {}
void Task_GenAppl::yrbapicl() {}
