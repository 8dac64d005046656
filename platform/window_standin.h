// Windows, dialogs and splash screens have no display here: what would be drawn
// or posted (sizes, positions, texts, messages) is recorded instead, in memory
// and, when $UI_RECORD_FILE names a file, appended to it one line at a time.
#pragma once

#include <string>
#include <vector>

namespace platform::ui {

void record(const std::string& line);
std::vector<std::string> recorded();
void clearRecorded();

}  // namespace platform::ui
