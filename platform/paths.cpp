#include "paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace platform {

namespace {

bool exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> splitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

std::optional<std::string> findInFolder(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string toSlashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string folderPart(const std::string& path) {
  auto pos = path.find_last_of("/\\");
  return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

std::string namePart(const std::string& path) {
  auto pos = path.find_last_of("/\\");
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::optional<std::string> findCaseInsensitive(const std::string& given) {
  std::string path = toSlashes(given);
  if (path.empty()) return std::nullopt;
  if (exists(path)) return path;
  bool absolute = path[0] == '/';
  std::string built = absolute ? "/" : "";
  for (const auto& part : splitComponents(path)) {
    std::string candidate = built.empty() ? part : (built.back() == '/' ? built + part : built + "/" + part);
    if (!exists(candidate)) {
      if (part == "." || part == "..") return std::nullopt;
      auto match = findInFolder(built, part);
      if (!match) return std::nullopt;
      candidate = built.empty() ? *match : (built.back() == '/' ? built + *match : built + "/" + *match);
    }
    built = candidate;
  }
  return built;
}

std::optional<std::string> joinPath(const std::string& base, const std::string& relative,
                                    bool confine) {
  std::string rel = toSlashes(relative);
  std::string b = toSlashes(base);
  if (confine) {
    if (!rel.empty() && rel[0] == '/') return std::nullopt;
    // A drive letter ("C:") names another root just as an absolute path does.
    if (rel.size() >= 2 && rel[1] == ':') return std::nullopt;
    int depth = 0;
    for (const auto& part : splitComponents(rel)) {
      if (part == "..") {
        if (--depth < 0) return std::nullopt;
      } else if (part != ".") {
        ++depth;
      }
    }
  }
  if (b.empty()) return rel;
  if (rel.empty()) return b;
  if (rel[0] == '/') return rel;
  return b.back() == '/' ? b + rel : b + "/" + rel;
}

}  // namespace platform
