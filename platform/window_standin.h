// Windows, dialogs and splash screens have no display here: what would be drawn
// or posted (sizes, positions, texts, messages) is recorded instead, in memory
// and, when $UI_RECORD_FILE names a file, appended to it one line at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {

void record(const std::string& line);
std::vector<std::string> recorded();
void clearRecorded();

// A window stands for itself only through its handle: it can be created, closed
// (by anyone) and waited on by the thread that runs its message loop.
using WindowHandle = uintptr_t;
WindowHandle createWindow(const std::string& description);
void closeWindow(WindowHandle window);
// Blocks until the window is closed; false for an unknown handle.
bool runMessageLoopUntilClosed(WindowHandle window);

// Posts a message to a thread's queue (recorded; nobody reads it here).
void postThreadMessage(uint64_t threadId, unsigned message);

// A program's resources, as its resource script would build them: dialogs with
// their controls, icons and bitmaps, each by name. A module announces them under
// its module handle; whoever is handed that handle finds them there, as it would
// load them from the module.
struct DialogControl {
  int id = 0;
  std::string windowClass;  // "BUTTON", "STATIC"
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  bool defaultButton = false;
};
struct DialogResource {
  std::string name;
  std::string windowClass;  // empty: the system's dialog class
  std::string caption;
  std::string fontName;  // empty: the system font
  int fontPoints = 0;
  int width = 0, height = 0;  // dialog units
  bool popup = false, visible = false, titleBar = false, modalFrame = false;
  std::vector<DialogControl> controls;
};
struct ModuleResources {
  std::vector<DialogResource> dialogs;
  std::vector<std::string> icons;
  std::vector<std::string> bitmaps;
};
// Announces `resources` under `module`; they must outlive every look-up. A later
// announcement under the same handle replaces the earlier one.
void addModuleResources(const void* module, const ModuleResources* resources);
// The dialog `name` of `module`; null when the module carries none.
const DialogResource* findDialog(const void* module, const std::string& name);
// Whether `module` carries the icon `name`; the load is recorded.
bool loadIcon(const void* module, const std::string& name);
// Creates the dialog `name` of `module` and records it with its controls;
// answers its window, or 0 (recorded as well) when the module carries no such
// dialog.
WindowHandle createDialog(const void* module, const std::string& name);

}  // namespace platform::ui
