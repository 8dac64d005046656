// Data writers of the mapping services program still to come; each writes
// nothing until its unit completes it.
#include "parts.h"
#include "taskset.h"

void Task_GenMapGroup::genMapIOArea() {}
void Task_GenMapGroup::genMspMapGroupControlBlock() {}
void Task_GenMapGroup::genPrintMapIOArea() {}
void Task_GenMapGroup::genMspLinkage() {}
void Task_GenMapGroup::genMspMapCharacteristics() {}
void Tvl_Map::genMspCharacteristics() {}
void Task_GenMapGroup::genMspClearAdjuncts() {}
void Task_GenMapGroup::genMspWypBypassData() {}
void Task_GenMapGroup::genMspDefaultData() {}
void Tvl_MapVarOcc::genDefaultValueItem() {}
