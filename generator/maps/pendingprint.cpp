// Print logic and row positioning still to come.
#include "taskset.h"

void Task_GenMapGroup::genMspPrintLogic() {}
void Task_GenMapGroup::genMspRowPositioning() {}
