#include "YRBCME40.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "module_loader.h"

namespace {

void logLine(const std::string& line) {
  const char* path = std::getenv("YRBCME40_LOG");
  if (!path || !*path) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

}  // namespace

extern "C" int CmeLoadString(unsigned number, char* buffer, int size, int* error) {
  logLine("text " + std::to_string(number));
  if (error) *error = 0;
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  // Freed when the library is unloaded.
  static std::map<unsigned, std::string> store;
  static std::map<unsigned, std::string>* texts = nullptr;
  static int loadError = 0;
  if (!texts && loadError == 0) {
    std::string path = platform::folderOf(reinterpret_cast<const void*>(&CmeLoadString)) + "/YRBCME40.txt";
    std::ifstream in(path);
    if (!in) {
      loadError = errno ? errno : ENOENT;
    } else {
      texts = &store;
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        char* end = nullptr;
        unsigned long n = std::strtoul(line.c_str(), &end, 10);
        if (end == line.c_str()) continue;
        std::string text(end);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        (*texts)[static_cast<unsigned>(n)] = text;
      }
    }
  }
  if (!texts) {
    if (error) *error = loadError;
    return 0;
  }
  auto it = texts->find(number);
  if (it == texts->end()) return 0;
  int n = static_cast<int>(it->second.size());
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, it->second.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}
