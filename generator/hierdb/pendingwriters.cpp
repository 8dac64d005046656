// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

void Task_GenAppl::genTableControlBlock() {}
void Task_GenAppl::yrbtbctl() {}
void Task_GenAppl::yrbapier() {}
void Task_GenAppl::genAllTableLinkage() {}

// The segment option bodies still to come: one comment line naming the family.
extern ModuleSlot modYRBRCPRC;
void Tvl_Process::genHquOption(Tvl_Appl&) { gen.Comment(modYRBRCPRC, 901, "Hierarchical database option body").endLine(); }
void Tvl_Process::genHquSetScan() { gen.Comment(modYRBRCPRC, 902, "Hierarchical database set-scan section").endLine(); }
