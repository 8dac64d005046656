// Writers of this folder that the program assembly driver calls; each writes
// nothing until its unit completes it here.
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

#define STANDIN(name) \
  void Task_GenAppl::name() {}
YRB_APPL_WRITERS_HIERDB(STANDIN)
#undef STANDIN

// The segment option bodies still to come: one comment line naming the family.
extern ModuleSlot modYRBRCPRC;
void Tvl_Process::genHquOption(Tvl_Appl&) { gen.Comment(modYRBRCPRC, 901, "Hierarchical database option body").endLine(); }
void Tvl_Process::genHquSetScan() { gen.Comment(modYRBRCPRC, 902, "Hierarchical database set-scan section").endLine(); }
