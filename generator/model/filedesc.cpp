#include "filedesc.h"

#include "YRBAYZ40.h"
#include "items.h"
#include "modelstate.h"
#include "records.h"

extern ModuleSlot modYRBMBFIL;

void buildFileDescriptions(const void* first) {
  const auto* chain = static_cast<const YrbFileDescNode*>(first);
  // The control data may describe thousands of files: the file index makes
  // room for all of them at once instead of growing through every size.
  bool loops = false;
  ClassIndex<Tvl_File>& index = modelState().filesByName;
  index.reserve(index.size() + chainExtent(chain, loops));
  forEachInChain(chain, modYRBMBFIL, AString("file descriptions"), [](const YrbFileDescNode* node) { new Tvl_File(node); });
}
