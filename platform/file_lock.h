// Open-file-description locks: a lock belongs to one open of a file, so two opens
// in the same process conflict exactly as two processes do.
#pragma once

namespace platform {

// Takes a whole-file lock on an open descriptor without waiting: shared (other
// shared holders allowed) or exclusive. False when another open holds a
// conflicting lock or the descriptor cannot be locked.
bool lockWholeFile(int fd, bool exclusive);

// True when the descriptor still names the file at `path` (same device and
// inode): a lock taken on a file that was deleted meanwhile guards nothing.
bool descriptorNamesPath(int fd, const char* path);

}  // namespace platform
