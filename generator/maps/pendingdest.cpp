#include "taskset.h"

// Print destinations, control blocks, line counts, message-format print and close.
void Task_GenMapGroup::genMspCloseAllPrintMaps() {}
