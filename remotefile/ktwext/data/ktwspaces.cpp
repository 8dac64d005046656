// Build-time program: compiles one ADL source of the default data-description
// spaces and writes its declare space or its plan space to a file.
//
//   ktwspaces SOURCE.adl dcl|pln OUTPUT
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bytes.h"
#include "ktwext.h"
#include "usage.h"

const char kUsage[] =
    "usage: ktwspaces SOURCE.adl dcl|pln OUTPUT\n"
    "Compiles the data description SOURCE.adl into a declare space (dcl) or a plan space (pln).\n";

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  if (help || argc != 4 || (std::strcmp(argv[2], "dcl") != 0 && std::strcmp(argv[2], "pln") != 0))
    return platform::showUsage(kUsage, help);
  setenv("KTWTEST", "1", 1);
  unsigned char* declare = nullptr;
  unsigned char* plan = nullptr;
  if (InvokeParser(argv[1], &declare, &plan) != 0) return 1;
  const unsigned char* space = std::strcmp(argv[2], "dcl") == 0 ? declare : plan;
  uint32_t length = bytes::rd32(space);
  int rc = length >= 4 && LoadFile(argv[3], space, length) == 0 ? 0 : 1;
  if (length < 4) std::fprintf(stderr, "ktwspaces: %s holds no %s space\n", argv[1], argv[2]);
  std::free(declare);
  std::free(plan);
  return rc;
}
