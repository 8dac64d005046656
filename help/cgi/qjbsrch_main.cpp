// The search CGI program: one posted form per run.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "qjbsrch.h"
#include "usage.h"

namespace {
const char kUsage[] =
    "usage: qjbsrch\n"
    "The search CGI: run by the web server, it reads a posted search form on standard input\n"
    "(REQUEST_METHOD, CONTENT_TYPE, CONTENT_LENGTH) and writes the result page on standard output.\n"
    "It takes no arguments.\n";
}  // namespace

int main(int argc, char** argv) {
  // A web server never passes arguments with a posted form, and what it passes
  // is left alone; outside a server an argument is a person asking what this is.
  if (argc > 1 && std::getenv("GATEWAY_INTERFACE") == nullptr)
    return platform::showUsage(kUsage, platform::helpAsked(argc, argv));
  try {
    return runSearch(stdin, stdout);
  } catch (const std::bad_alloc&) {
    std::fputs("<P>Out of memory</HTML>\n", stdout);
    return 0;
  }
}
