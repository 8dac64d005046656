// Map logic, output formatting and field edits still to come.
#include "parts.h"
#include "taskset.h"

void Task_GenMapGroup::genMspMapLogic() {}
void Tvl_Map::genMspHandleSection(uint8_t) {}
void Tvl_Map::genMspSetMapClear() {}
void Tvl_Map::genMspSetMapEmpty() {}
void Tvl_MapVariable::genMspSetClear(const AString&) {}
void Tvl_MapVariable::genMspSetEmpty(const AString&) {}
void Tvl_Map::genMspFormatOutput() {}
void Tvl_Map::genMspPrintBatch() {}
void Tvl_MapVarOcc::genMspPrintBatch(const AString&, uint32_t, ABoolean) {}
void Tvl_MapVariable::genFormatLogic(const AString&, uint8_t, const AString&, const AString&, const AString&,
                                     const AString&) {}
void Tvl_MapVarOcc::genFormatLogic(const AString&, uint8_t, const AString&, const AString&, const AString&,
                                   const AString&) {}
void Tvl_MapVarOcc::genFillData(const AString&, uint8_t, const AString&, const AString&, const AString&,
                                const AString&, char) {}
void Tvl_MapVarOcc::genDefaultData(const AString&, const AString&, const AString&, const AString&) {}
void Tvl_MapVarOcc::genCharacterMove(const AString&, const AString&, const AString&, const AString&, char) {}
void Tvl_MapVarOcc::genNumericEdit(const AString&, const AString&, const AString&, const AString&,
                                   const AString&, char) {}
void Tvl_MapVarOcc::genDateEdit(const AString&, const AString&, const AString&, const AString&, char) {}
void findDateSeparators(const AString&, uint32_t& first, uint32_t& second) { first = second = 0; }
