// Checks a written COBOL program with GnuCOBOL's cobc (syntax only).
#pragma once

#include <string>

struct CobcResult {
  bool passed = false;
  std::string output;  // cobc's messages
};
