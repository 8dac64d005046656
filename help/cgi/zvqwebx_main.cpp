// The navigation CGI program: one request per run.
#include <cstdio>
#include <new>

#include "zvqwebx.h"

int main(int argc, char** argv) {
  try {
    return handleRequest(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("Content-type: text/plain\n\nOut of memory\n", stdout);
    return 0;
  }
}
