// Stand-in of the help engine library: it records every call, with the engine
// variables of the process environment at that moment, in the file named by
// ZVQELP10_LOG (nothing is recorded without it), and answers 0.
#include "zvqelp10.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* orUnset(const char* value) { return value ? value : "(unset)"; }

void record(const char* call, const char* text, int a, int b, bool twoNumbers) {
  const char* path = std::getenv("ZVQELP10_LOG");
  if (!path || !*path) return;
  FILE* log = std::fopen(path, "a");
  if (!log) return;
  if (twoNumbers)
    std::fprintf(log, "%s(%s, %d, %d)", call, text ? text : "(none)", a, b);
  else
    std::fprintf(log, "%s(%d)", call, a);
  std::fprintf(log, " HTMLHELP_HIDDEN=%s HTML_DBCSFDLX=%s\n", orUnset(std::getenv("HTMLHELP_HIDDEN")),
               orUnset(std::getenv("HTML_DBCSFDLX")));
  std::fclose(log);
}

}  // namespace

extern "C" int HtmlHelp(const char* text, int command, int argument) {
  record("HtmlHelp", text, command, argument, true);
  return 0;
}

extern "C" int StartHelpApps(int code) {
  record("StartHelpApps", nullptr, code, 0, false);
  return 0;
}
