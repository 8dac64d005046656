// The search CGI program: one posted form per run.
#include <cstdio>
#include <new>

#include "qjbsrch.h"

int main() {
  try {
    return runSearch(stdin, stdout);
  } catch (const std::bad_alloc&) {
    std::fputs("<P>Out of memory</HTML>\n", stdout);
    return 0;
  }
}
