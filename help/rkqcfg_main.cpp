#include "rkqcfg.h"

int main(int argc, char** argv) {
  // One run, one command; the context lives until the process ends.
  static CommandContext context;
  parseArguments(context, argc, argv);
  return exitStatusOf(dispatchCommand(context));
}
