// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it. One line per writer still to come, so
// each unit removes only its own.
#include "codegen.h"
#include "fileio.h"
#include "module.h"
#include "taskset.h"

extern ModuleSlot modYRBRCVPX, modYRBRCQPR, modYRBRCCCS;

void Task_GenAppl::genUIRecords() {}
void Task_GenAppl::genUIRecordMarshalling() {}
void Task_GenAppl::genTOVAQ_Open() {}
void Task_GenAppl::genTOVAQ_Close() {}

void Task_GenAppl::genQYWUIERRServiceRequestBlock(uint32_t) {}

// Entries of the routine families still to come: one comment line naming the family.
void genTovaFileOption(const Tvl_Record&, const Tvl_Process&) { gen.Comment(modYRBRCVPX, 1, "Monitor file routine").endLine(); }
void genTovaQueueOption(const Tvl_Record&, const Tvl_Process&) { gen.Comment(modYRBRCQPR, 1, "Monitor queue routine").endLine(); }
void genTovaEndBrowseIfActive(const Tvl_Record&, const AString&) { gen.Comment(modYRBRCCCS, 2, "Monitor end of browse").endLine(); }
void genTovaUnlockIfLocked(const Tvl_Record&, const AString&) { gen.Comment(modYRBRCCCS, 3, "Monitor unlock").endLine(); }
