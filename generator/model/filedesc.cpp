#include "filedesc.h"

#include "YRBAYZ40.h"
#include "items.h"
#include "records.h"

extern ModuleSlot modYRBMBFIL;

void buildFileDescriptions(const void* first) {
  forEachInChain(static_cast<const YrbFileDescNode*>(first), modYRBMBFIL, AString("file descriptions"),
                 [](const YrbFileDescNode* node) { new Tvl_File(node); });
}
