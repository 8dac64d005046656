#include "window_standin.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace platform::ui {

namespace {
std::mutex g_mutex;
std::vector<std::string> g_lines;

// Windows outlive static destruction: a message loop may still wait at exit.
struct Windows {
  std::mutex mutex;
  std::condition_variable changed;
  std::map<WindowHandle, bool> open;  // handle -> still open
  WindowHandle next = 1;
};
Windows& windows() {
  static Windows* w = new Windows();
  return *w;
}
}  // namespace

WindowHandle createWindow(const std::string& description) {
  auto& w = windows();
  WindowHandle handle;
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    handle = w.next++;
    w.open[handle] = true;
  }
  record("window " + std::to_string(handle) + " created: " + description);
  return handle;
}

void closeWindow(WindowHandle window) {
  auto& w = windows();
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    auto it = w.open.find(window);
    if (it == w.open.end() || !it->second) return;
    it->second = false;
  }
  w.changed.notify_all();
  record("window " + std::to_string(window) + " closed");
}

bool runMessageLoopUntilClosed(WindowHandle window) {
  auto& w = windows();
  std::unique_lock<std::mutex> lock(w.mutex);
  if (w.open.find(window) == w.open.end()) return false;
  w.changed.wait(lock, [&] { return !w.open[window]; });
  return true;
}

void postThreadMessage(uint64_t threadId, unsigned message) {
  record("post thread " + std::to_string(threadId) + " message " + std::to_string(message));
}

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
