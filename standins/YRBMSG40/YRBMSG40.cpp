#include "YRBMSG40.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "module_loader.h"

namespace {

std::mutex lock;
std::map<std::string, std::map<unsigned long, std::string>> files;  // loaded files

void logLine(const std::string& line) {
  const char* path = std::getenv("YRBMSG40_LOG");
  if (!path || !*path) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

std::string folder() {
  const char* p = std::getenv("YRBMSG40_PATH");
  if (p && *p) return p;
  return platform::folderOf(reinterpret_cast<const void*>(&CmnMessageOpen));
}

// Lines "<number> <text>"; empty lines and lines starting with "#" are skipped.
const std::map<unsigned long, std::string>* load(const std::string& name) {
  auto it = files.find(name);
  if (it != files.end()) return &it->second;
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return nullptr;
  std::ifstream in(folder() + "/" + name + ".msg");
  if (!in) return nullptr;
  std::map<unsigned long, std::string> texts;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    char* end = nullptr;
    unsigned long n = std::strtoul(line.c_str(), &end, 10);
    if (end == line.c_str()) continue;
    std::string text(end);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    texts[n] = text;
  }
  return &files.emplace(name, std::move(texts)).first->second;
}

}  // namespace

extern "C" unsigned long CmnMessageOpen(const char* fileName) {
  std::lock_guard<std::mutex> g(lock);
  std::string name = fileName ? fileName : "";
  unsigned long rc = load(name) ? 0 : 1;
  logLine("open " + name + " -> " + std::to_string(rc));
  return rc;
}

extern "C" unsigned long CmnMessageGet(unsigned long number, char* fileName, char** inserts,
                                       unsigned long insertCount, char* buffer,
                                       unsigned long size) {
  std::lock_guard<std::mutex> g(lock);
  std::string name = fileName ? fileName : "";
  logLine("get " + std::to_string(number) + " " + name + " inserts " + std::to_string(insertCount));
  if (!buffer || size == 0) return 0;
  const auto* texts = load(name);
  if (!texts) return 0;
  auto it = texts->find(number);
  if (it == texts->end()) return 0;
  std::string out;
  const std::string& t = it->second;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9') {
      unsigned long k = static_cast<unsigned long>(t[i + 1] - '0');
      if (k <= insertCount && inserts && inserts[k - 1]) out += inserts[k - 1];
      ++i;
    } else {
      out += t[i];
    }
  }
  size_t n = out.size() < size - 1 ? out.size() : size - 1;
  std::memcpy(buffer, out.data(), n);
  buffer[n] = '\0';
  return n;
}
