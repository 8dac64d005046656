/*
 * Hands the arguments to recconv::run, flushes its messages and returns its exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "recconv.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int rc = recconv::run(argc > 0 ? argv[0] : "recconv", args, stdout);
  std::fflush(stdout);
  return rc;
}
