#include "check.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cobccheck.h"

namespace esfgen {

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  ok = static_cast<bool>(in) || in.eof();
  return s.str();
}

// A private folder for cobc's input, removed with the object.
struct WorkDir {
  std::string path;
  WorkDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/esfgencheckXXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~WorkDir() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

}  // namespace

int checkPrograms(const CheckRequest& request, std::FILE* out) {
  WorkDir work;
  if (work.path.empty()) {
    std::fprintf(out, "esfgen: check: cannot make a scratch folder for cobc\n");
    return 1;
  }
  int status = 0;
  for (const std::string& path : request.programs) {
    const fs::path file(path);
    const std::string shown = file.filename().string();
    bool ok = false;
    const std::string text = readFile(path, ok);
    if (!ok) {
      std::fprintf(out, "check %s: cannot read the program\n", shown.c_str());
      status = 1;
      continue;
    }
    cobccheck::CobcResult r = cobccheck::check(text, request.target, work.path, file.stem().string(), request.keepDir);
    // cobc names the scratch copy it compiled; the user knows it by its name.
    for (size_t at; (at = r.output.find(work.path + "/")) != std::string::npos;)
      r.output.erase(at, work.path.size() + 1);
    // The edits first: they say what text the verdict is about.
    for (const std::string& edit : r.edits) std::fprintf(out, "check %s: edit: %s\n", shown.c_str(), edit.c_str());
    if (r.passed) {
      std::fprintf(out, "check %s: cobc accepts the program\n", shown.c_str());
      // What cobc warns of is still worth reading: one line each.
      std::istringstream lines(r.output);
      for (std::string line; std::getline(lines, line);)
        if (!line.empty()) std::fprintf(out, "check %s: cobc: %s\n", shown.c_str(), line.c_str());
      continue;
    }
    status = 1;
    if (r.exitStatus < 0)
      std::fprintf(out, "check %s: cobc did not run: %s\n", shown.c_str(), r.output.c_str());
    else
      std::fprintf(out, "check %s: cobc refuses the program (status %d):\n%s%s", shown.c_str(), r.exitStatus,
                   r.output.c_str(), !r.output.empty() && r.output.back() != '\n' ? "\n" : "");
  }
  return status;
}

}  // namespace esfgen
