/*
 * Looks up numbered messages, fills in their parameters and writes them to stdout. The level
 * functions go through showAt, which compares the global verbosity with their limit and hands the
 * built-in text to showMessage; that one prefers the catalog named by catalogPath.
 * setCatalogDirectory has to run before the first message, since an empty path means built-in text
 * only.
 */
#include "messages.h"

#include <nl_types.h>

#include <cstdio>
#include <cstring>

TextString baseDirectory;
char catalogPath[512] = "";
int verbosity = 0;

namespace {

struct MessageRow {
  int number;
  const char* text;
};

// The level of a row is dropped here; whether a message prints depends on which show function the
// caller picks.
const MessageRow kMessages[] = {
#define HELP_MESSAGE(number, level, text) {number, text},
#include "data/rkqcfg_messages.def"
#undef HELP_MESSAGE
};

const char kNoCatalog[] =
    "The message catalog rkqwebx.cat could not be opened. \n\nEither invoke rkqcfg from the "
    "directory containing rkqwebx.cat, or\nuse the /from flag to point to that directory "
    "\n(e.g. \"rkqcfg cmdstring /from d:\\qjbfd_nt\").\n";

const int kMessageSet = 4;

}  // namespace

bool setCatalogDirectory(const char* directory) {
  const char name[] = "/rkqwebx.cat";
  size_t len = directory ? std::strlen(directory) : 0;
  // sizeof name counts the NUL, so the 13 bytes of the name leave room for a directory of at most
  // 499 characters.
  if (len + sizeof name > sizeof catalogPath) {
    catalogPath[0] = 0;
    return false;
  }
  if (len) std::memcpy(catalogPath, directory, len);
  std::memcpy(catalogPath + len, name, sizeof name);
  return true;
}

const char* builtInMessage(int number) {
  for (const MessageRow& row : kMessages)
    if (row.number == number) return row.text;
  return nullptr;
}

int showMessage(int number, const char* english, const char* p1, const char* p2,
                const char* p3, int dash) {
  // Opened and closed around every message, as the catalog may be replaced
  // while a long command runs.
  nl_catd catalog = catalogPath[0] ? catopen(catalogPath, 0) : nl_catd(-1);
  TextString text;
  if (catalog == nl_catd(-1)) {
    text = english;
  } else {
    text = catgets(catalog, kMessageSet, number, "The requested message was not in the catalog.\n");
    catclose(catalog);
  }
  // The text is empty when, for instance, showAt found no English for the number and no catalog is
  // open.
  if (text.empty()) text = kNoCatalog;
  if (p1) text.replace("%1", p1);
  if (p2) text.replace("%2", p2);
  if (p3) text.replace("%3", p3);
  // The text goes out literally: "%%" stands for one "%".
  text.replace("%%", "%");
  if (dash) {
    text.replace(" /", " -");
    text.replace("(/", "(-");
    text.replace("[/", "[-");
  }
  std::fwrite(text.c_str(), 1, text.length(), stdout);
  std::fflush(stdout);
  return number;
}

namespace {
int showAt(int maxVerbosity, int number, const char* p1, const char* p2, const char* p3) {
  // A higher verbosity means less output: at 1 progress is silent while warnings and errors still
  // print, at 3 only showAlways does.
  if (verbosity <= maxVerbosity) {
    const char* english = builtInMessage(number);
    showMessage(number, english ? english : "", p1, p2, p3, 0);
  }
  return number;
}
}  // namespace

int showProgress(int number, const char* p1, const char* p2, const char* p3) {
  return showAt(0, number, p1, p2, p3);
}
int showWarning(int number, const char* p1, const char* p2, const char* p3) {
  return showAt(1, number, p1, p2, p3);
}
int showError(int number, const char* p1, const char* p2, const char* p3) {
  return showAt(2, number, p1, p2, p3);
}
int showAlways(int number, const char* p1, const char* p2, const char* p3) {
  return showAt(1 << 30, number, p1, p2, p3);
}

void printUnlessQuiet(const char* text) {
  if (verbosity != 0 || !text) return;
  std::fputs(text, stdout);
  std::fflush(stdout);
}
