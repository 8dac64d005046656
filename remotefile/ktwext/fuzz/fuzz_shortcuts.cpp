// libFuzzer target: the shortcut file reader and the prefix look-up on an
// arbitrary ktwnet.ktw.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ktwext.h"

// Writes the input as the local shortcut file, reads it into a table, looks names up and rewrites
// the file; MapToTarget takes no table, so it can run after the free.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Set up once per process; later runs reuse the folder, and "wb" empties the file the last run
  // left.
  static const std::string folder = [] {
    char dirTemplate[] = "/tmp/fuzzktwnetXXXXXX";
    std::string dir = mkdtemp(dirTemplate);
    setenv("KTWUSER", dir.c_str(), 1);
    unsetenv("KTWADMN");
    return dir;
  }();
  std::string path = folder + "/ktwnet.ktw";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  KtwnetTable* table = nullptr;
  if (CreateKtwnetTable(&table) != 0) return 0;
  ReadKTWKtwnetFile('l', table);
  KtwnetEntry* found = nullptr;
  FindKtwnetEntry("\\\\S1\\DATA", 'b', table, &found);
  // The first local entry is looked up by its own name, if one was read.
  if (table->local != nullptr) FindKtwnetEntry(table->local->shortcut, 'l', table, &found);
  RewriteKTWKtwnetFile('l', table);
  FreeKtwnetTable(table);
  KtwnetEntry copy{};
  MapToTarget("\\\\S1\\DATA", &copy);
  return 0;
}
