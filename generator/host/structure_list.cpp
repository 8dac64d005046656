// The applications' structure lists, as the development environment keeps
// them beside the parts: one function entry a line.
#include <algorithm>
#include <sstream>

#include "esfhost.h"

namespace esfhost {

namespace {

// The longest names the parts give: an application, a process or function,
// and the entry types ("Function", "Process").
constexpr size_t kApplicationName = 8, kFunctionName = 18, kTypeName = 8;
// Deeper nesting than this is no structure a program could have.
constexpr uint32_t kDeepestLevel = 9999;

bool digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string tooLong(const char* what, const std::string& name, size_t longest) {
  return what + std::string(" \"") + name + "\" is longer than " + std::to_string(longest) + " characters";
}

}  // namespace

std::string parseStructure(const std::string& text, std::vector<StructureLine>& lines) {
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto fail = [number](const std::string& what) { return "line " + std::to_string(number) + ": " + what; };
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\0') != std::string::npos) return fail("a NUL byte in the line");
    std::istringstream words(line);
    std::string appl, level, type, function, extra;
    if (!(words >> appl) || appl[0] == '#') continue;
    words >> level >> type >> function;
    if (!digits(level) || level.size() > 4 || std::stoul(level) == 0 || std::stoul(level) > kDeepestLevel ||
        function.empty() || (words >> extra))
      return fail("want application, level, type and name");
    if (appl.size() > kApplicationName) return fail(tooLong("application", appl, kApplicationName));
    if (type.size() > kTypeName) return fail(tooLong("type", type, kTypeName));
    if (function.size() > kFunctionName) return fail(tooLong("name", function, kFunctionName));
    lines.push_back({appl, {function, type, static_cast<uint32_t>(std::stoul(level))}, number});
  }
  return std::string();
}

}  // namespace esfhost
