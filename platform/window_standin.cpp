/*
 * Keeps windows and dialogs as handles and lines of text instead of drawing them. What happens to
 * them goes through record, which adds a line to one list and, if asked, to a file; createDialog
 * finds a dialog among the announced modules, describes it and creates a window for it. A window
 * is an entry in a shared map that closeWindow marks closed, waking threads in
 * runMessageLoopUntilClosed. Lines, modules and windows have a mutex each, and no function here
 * holds two at once.
 */
#include "window_standin.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace platform::ui {

namespace {
std::mutex g_mutex;
std::vector<std::string> g_lines;

struct Resources {
  std::mutex mutex;
  std::map<const void*, const ModuleResources*> modules;
};
// Built on first use, so a module can announce itself from a static initializer, and never
// deleted, so look-ups still work during exit.
Resources& resources() {
  static Resources* r = new Resources();
  return *r;
}

// The lock covers the map only; the pointer handed out is read after it is released.
const ModuleResources* moduleResources(const void* module) {
  auto& r = resources();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.modules.find(module);
  return it == r.modules.end() ? nullptr : it->second;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A visible 100 by 50 dialog MAIN with a title bar and caption Hi, and nothing else set, gives:
// dialog MAIN caption "Hi" 100x50 visible titlebar. Without a title bar the caption is left out.
std::string describeDialog(const DialogResource& d) {
  std::string line = "dialog " + d.name;
  if (!d.windowClass.empty()) line += " class " + quoted(d.windowClass);
  if (d.titleBar) line += " caption " + quoted(d.caption);
  if (!d.fontName.empty()) line += " font " + quoted(d.fontName) + " " + std::to_string(d.fontPoints);
  line += " " + std::to_string(d.width) + "x" + std::to_string(d.height);
  for (const auto& [set, word] : {std::pair{d.popup, " popup"}, std::pair{d.visible, " visible"},
                                  std::pair{d.titleBar, " titlebar"}, std::pair{d.modalFrame, " modalframe"}})
    if (set) line += word;
  return line;
}

// Windows outlive static destruction: a message loop may still wait at exit.
struct Windows {
  std::mutex mutex;
  std::condition_variable changed;
  // Closed handles stay here as false, so waiting on one returns true at once, while an unknown
  // handle answers false.
  std::map<WindowHandle, bool> open;  // handle -> still open
  // Starts at 1 because createDialog answers 0 for failure.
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
    // A second close stops here and records nothing.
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
  // The find above proved the entry exists, so operator[] inserts nothing. The predicate also
  // covers a close that came before the wait.
  w.changed.wait(lock, [&] { return !w.open[window]; });
  return true;
}

void postThreadMessage(uint64_t threadId, unsigned message) {
  record("post thread " + std::to_string(threadId) + " message " + std::to_string(message));
}

void addModuleResources(const void* module, const ModuleResources* moduleResources) {
  auto& r = resources();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.modules[module] = moduleResources;
}

const DialogResource* findDialog(const void* module, const std::string& name) {
  const ModuleResources* m = moduleResources(module);
  if (m == nullptr) return nullptr;
  for (const DialogResource& d : m->dialogs)
    if (d.name == name) return &d;
  return nullptr;
}

bool loadIcon(const void* module, const std::string& name) {
  const ModuleResources* m = moduleResources(module);
  const bool found = m != nullptr && std::find(m->icons.begin(), m->icons.end(), name) != m->icons.end();
  record((found ? "icon " : "no icon ") + name);
  return found;
}

WindowHandle createDialog(const void* module, const std::string& name) {
  const DialogResource* d = findDialog(module, name);
  if (d == nullptr) {
    record("no dialog " + name);
    return 0;
  }
  WindowHandle window = createWindow(describeDialog(*d));
  for (const DialogControl& c : d->controls)
    record("window " + std::to_string(window) + " control " + std::to_string(c.id) + " " + c.windowClass +
           (c.defaultButton ? " default" : "") + " " + quoted(c.text) + " at " + std::to_string(c.x) + "," +
           std::to_string(c.y) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
  return window;
}

void record(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.push_back(line);
  // Still under g_mutex, so this process writes its lines to the file in the order of g_lines.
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
