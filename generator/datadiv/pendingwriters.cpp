// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it. One line per writer still to come, so
// each unit removes only its own.
#include "taskset.h"

void Task_GenAppl::genPLUD_FCB() {}
void Task_GenAppl::genPLUD_Definition() {}
void Task_GenAppl::genMSGQ_FCB() {}
void Task_GenAppl::genMSGQ_Definition() {}
void Task_GenAppl::genUIRecords() {}
void Task_GenAppl::genUIRecordMarshalling() {}
void Task_GenAppl::genNative_Open() {}
void Task_GenAppl::genNative_Close() {}
void Task_GenAppl::genPLUD_Open() {}
void Task_GenAppl::genPLUD_Close() {}
void Task_GenAppl::genMSGQ_Close() {}
void Task_GenAppl::genTOVAQ_Open() {}
void Task_GenAppl::genTOVAQ_Close() {}
void Task_GenAppl::genSQLProcOptions() {}
void Task_GenAppl::genNonSQLProcOptions() {}

void Task_GenAppl::genQYWUIERRServiceRequestBlock(uint32_t) {}
