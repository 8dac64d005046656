// Numbered messages of the configuration tool: catalog text (set 4 of
// rkqwebx.cat) when the catalog opens, the built-in English text otherwise.
#pragma once

#include "text_string.h"

extern TextString baseDirectory;
extern char catalogPath[512];
extern int verbosity;

// Sets catalogPath to directory + "/rkqwebx.cat"; a directory too long for the
// buffer leaves the path empty, so no catalog is opened.
bool setCatalogDirectory(const char* directory);

// The built-in English text of a message, nullptr for an unknown number.
const char* builtInMessage(int number);

int showMessage(int number, const char* english, const char* p1, const char* p2,
                const char* p3, int dash);
// Level variants; the English text comes from the built-in table.
int showProgress(int number, const char* p1 = nullptr, const char* p2 = nullptr,
                 const char* p3 = nullptr);
int showWarning(int number, const char* p1 = nullptr, const char* p2 = nullptr,
                const char* p3 = nullptr);
int showError(int number, const char* p1 = nullptr, const char* p2 = nullptr,
              const char* p3 = nullptr);
int showAlways(int number, const char* p1 = nullptr, const char* p2 = nullptr,
               const char* p3 = nullptr);
void printUnlessQuiet(const char* text);
