// Commands whose bodies are not part of this build yet. Each is a weak
// definition, so a file that defines the real command replaces it at link time.
#include <cstdio>

#include "rkqcfg.h"

namespace {
int notAvailable(const CommandContext& context) {
  std::fprintf(stderr, "rkqcfg: the command %s is not available in this build\n",
               context.words.empty() ? "" : context.words[0].c_str());
  return 1;
}
}  // namespace

#define PENDING_COMMAND(name) \
  __attribute__((weak)) int name(CommandContext& context) { return notAvailable(context); }

PENDING_COMMAND(cmdList)
PENDING_COMMAND(cmdHash)
PENDING_COMMAND(cmdInstall)
PENDING_COMMAND(cmdAddSamples)
PENDING_COMMAND(cmdRemove)
PENDING_COMMAND(cmdRenameIndexes)
PENDING_COMMAND(cmdAddProduct)
PENDING_COMMAND(cmdAddLanguage)
PENDING_COMMAND(cmdAddComponent)
PENDING_COMMAND(cmdRemoveProduct)
PENDING_COMMAND(cmdRemoveLanguage)
PENDING_COMMAND(cmdRemoveComponent)
