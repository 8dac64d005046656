#include "taskset.h"

// Print destinations, control blocks, line counts, message-format print and close.
void Task_GenMapGroup::genMspLineCountTables() {}
void Task_GenMapGroup::genMspPrintDestination() {}
void Task_GenMapGroup::genMspWypPrintLogic() {}
void Task_GenMapGroup::genMspCloseAllPrintMaps() {}
