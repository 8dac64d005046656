// Print-line layouts and numeric edit views still to come.
#include "parts.h"
#include "taskset.h"

void Task_GenMapGroup::genMspPrintLayouts() {}
void genNumericEditView(uint32_t, const Tvl_MapVarOcc*, int) {}
void Tvl_MapVariable::genNumericEditView() {}
