// The files a user names as a run's inputs, read whole but within bounds: a
// device, a FIFO or a folder could supply bytes without end or block the run,
// and a regular file larger than any input could be is refused before it
// fills the memory.
#include <cerrno>
#include <cstring>

#include "bounded_input.h"
#include "esfhost.h"

namespace esfhost {

InputRead readInputFile(const std::string& path, const InputBounds& bounds, std::string& text) {
  // The platform's reader takes only a regular file, opened without waiting,
  // and reads no further than the bound.
  switch (platform::readRegularFile(path, bounds.maxBytes, text)) {
    case platform::FileRead::Ok: break;
    case platform::FileRead::CannotOpen:
    case platform::FileRead::Failed: return {InputRead::kCannotOpen, 0, std::strerror(errno)};
    case platform::FileRead::NotRegular: return {InputRead::kNotRegular, 0, ""};
    case platform::FileRead::TooLarge: return {InputRead::kTooLarge, 0, ""};
  }
  if (bounds.maxLine != 0) {
    size_t line = 1, start = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
      if (at != text.size() && text[at] != '\n') continue;
      size_t length = at - start;
      if (length > 0 && text[at - 1] == '\r') --length;
      if (length > bounds.maxLine) {
        text.clear();
        return {InputRead::kLineTooLong, line, ""};
      }
      start = at + 1;
      ++line;
    }
  }
  return {};
}

std::string InputRead::describe(const std::string& what, const std::string& path, const InputBounds& bounds) const {
  switch (result) {
    case kRead: return "";
    case kCannotOpen: return "cannot read " + what + " " + path + ": " + reason;
    case kNotRegular: return what + " " + path + " is not a regular file";
    case kTooLarge: return what + " " + path + " is larger than " + std::to_string(bounds.maxBytes) + " bytes";
    case kLineTooLong:
      return path + ": line " + std::to_string(line) + " is longer than " + std::to_string(bounds.maxLine) +
             " bytes";
  }
  return "";
}

}  // namespace esfhost
