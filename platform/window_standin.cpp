#include "window_standin.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform::ui {

namespace {
std::mutex g_mutex;
std::vector<std::string> g_lines;
}  // namespace

void record(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.push_back(line);
  if (const char* path = std::getenv("UI_RECORD_FILE"); path != nullptr && *path != '\0') {
    if (FILE* f = std::fopen(path, "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  }
}

std::vector<std::string> recorded() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_lines;
}

void clearRecorded() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.clear();
}

}  // namespace platform::ui
