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

}  // namespace platform::ui
