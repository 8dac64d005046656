// Prints one numbered message the way a tool does, for the message tests:
//   ktwext_msgprobe NUMBER CLASS FORMAT|- [ARGUMENT]
#include <cstdlib>
#include <cstring>

#include "ktwext.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  KTWMsgOpen(&ktwMsg);
  const char* format = std::strcmp(argv[3], "-") == 0 ? nullptr : argv[3];
  const char* argument = argc > 4 ? argv[4] : "";
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  KTWMsg(&ktwMsg, static_cast<uint16_t>(std::atoi(argv[1])), std::atoi(argv[2]), format, argument);
#pragma GCC diagnostic pop
  KTWMsgClose(&ktwMsg);
  return 0;
}
