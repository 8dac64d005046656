#include "check.h"

#include <filesystem>
#include <sstream>

#include "cobccheck.h"

namespace esfgen {

int checkPrograms(const CheckRequest& request, std::FILE* out) {
  int status = 0;
  for (const CheckRequest::Program& program : request.programs) {
    const char* shown = program.name.c_str();
    cobccheck::CobcResult r = cobccheck::check(program.text, request.target, request.workDir,
                                               std::filesystem::path(program.name).stem().string(), request.keepDir);
    // cobc names the scratch copy it compiled; the user knows it by its name.
    for (size_t at; (at = r.output.find(request.workDir + "/")) != std::string::npos;)
      r.output.erase(at, request.workDir.size() + 1);
    // The edits first: they say what text the verdict is about.
    for (const std::string& edit : r.edits) std::fprintf(out, "check %s: edit: %s\n", shown, edit.c_str());
    if (r.passed) {
      std::fprintf(out, "check %s: cobc accepts the program\n", shown);
      // What cobc warns of is still worth reading: one line each.
      std::istringstream lines(r.output);
      for (std::string line; std::getline(lines, line);)
        if (!line.empty()) std::fprintf(out, "check %s: cobc: %s\n", shown, line.c_str());
      continue;
    }
    status = 1;
    if (r.exitStatus < 0)
      std::fprintf(out, "check %s: cobc did not run: %s\n", shown, r.output.c_str());
    else
      std::fprintf(out, "check %s: cobc refuses the program (status %d):\n%s%s", shown, r.exitStatus,
                   r.output.c_str(), !r.output.empty() && r.output.back() != '\n' ? "\n" : "");
  }
  return status;
}

}  // namespace esfgen
