// Path helpers: the system receives paths written with "\" or "/", and names
// files in one case where the file on disk may be in another.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Turns every "\" into "/".
std::string toSlashes(std::string path);

// Splits at the last separator ("\" or "/"): folder (may be empty) and name.
std::string folderPart(const std::string& path);
std::string namePart(const std::string& path);

// Finds an existing file or folder. The path is tried as given (separators made
// "/"); when it does not exist, each component that is missing is looked up in
// its folder without regard to case. Returns the path as it exists on disk.
std::optional<std::string> findCaseInsensitive(const std::string& path);

// Joins a relative path to a base folder. With `confine`, a result that would
// leave the base ("..", an absolute path) gives nullopt.
std::optional<std::string> joinPath(const std::string& base, const std::string& relative,
                                    bool confine);

}  // namespace platform
