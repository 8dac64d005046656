// cobcprep TARGET IN OUT: writes to OUT the text the cobc check gives cobc for
// the program IN written for TARGET (the edits and the stand-in members it
// makes the program need), and names each edit on standard error. The runner
// of generated programs (tools/cobrun.sh) compiles what it writes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cobccheck.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: cobcprep TARGET IN OUT\n");
    return 2;
  }
  char* end = nullptr;
  const long target = std::strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || target < 1 || target > 99) {
    std::fprintf(stderr, "cobcprep: not a target number: %s\n", argv[1]);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::stringstream text;
  if (!(in && text << in.rdbuf())) {
    std::fprintf(stderr, "cobcprep: cannot read %s\n", argv[2]);
    return 1;
  }
  if (!cobccheck::holdsProgram(text.str())) {
    std::fprintf(stderr, "cobcprep: %s holds no COBOL program\n", argv[2]);
    return 1;
  }
  const cobccheck::Prepared prepared = cobccheck::prepare(text.str(), static_cast<int>(target));
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  if (!(out << prepared.text) || !out.flush()) {
    std::fprintf(stderr, "cobcprep: cannot write %s\n", argv[3]);
    return 1;
  }
  for (const std::string& edit : prepared.edits) std::fprintf(stderr, "cobcprep: %s: edit: %s\n", argv[2], edit.c_str());
  return 0;
}
