// The main road on any exchange text: what imports cleanly enough to store is
// handed to the generator with the structure lists that follow a line
// "%%structure" and the control data that follow a line "%%control" (each
// optional, in this order), one run for each application, map group and
// table it holds (a few at most). A run may end with an error; it must never
// crash, hang or read outside its data.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "esfhost.h"

namespace {

// Runs per input, so that one input stays quick.
constexpr size_t kMostRuns = 3;
// Longer texts add nothing the generator has not seen in a shorter one.
constexpr size_t kLongestText = 16384;

struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/fuzzgenXXXXXX";
    if (mkdtemp(pattern)) path = pattern;
    messages = open("/dev/null", O_WRONLY);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
  int messages = -1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kLongestText) return 0;
  static Scratch scratch;
  if (scratch.path.empty()) std::abort();
  std::string text(reinterpret_cast<const char*>(data), size), structureText, controlText;
  static const std::string kControl = "\n%%control\n", kStructure = "\n%%structure\n";
  for (auto [marker, part] : {std::pair{&kControl, &controlText}, std::pair{&kStructure, &structureText}})
    if (const size_t at = text.find(*marker); at != std::string::npos) {
      *part = text.substr(at + marker->size());
      text.resize(at + 1);
    }
  // Without control data of its own the input's first byte picks the
  // target: batch 4 or 7, online 2.
  static const int kTargets[] = {4, 7, 2};
  esfhost::ControlData control;
  if (!controlText.empty()) {
    if (!control.parse(controlText).empty()) return 0;
    // The files the control data may name are the user's own to choose;
    // here they stay the installed ones.
    const YrbControlData& c = control.data();
    for (const char* named : {c.templateDir, c.reservedWordFile, c.jobCardFileName, c.userLinkEditFileName,
                              c.userBindFileName})
      if (named) return 0;
    // As esfgen does, the target's class goes with the target unless named.
    if (!control.symParm("QYWENV") && !esfhost::targetEnvironment(c.targSys).empty())
      control.setSymParm("QYWENV", esfhost::targetEnvironment(c.targSys));
  } else {
    control.setTarget(kTargets[size ? data[0] % 3 : 0]);
    control.set("genPrepJcl", "1");
    control.set("genExecJcl", "1");
  }
  if (!control.checkTarget().empty()) return 0;
  std::vector<esfhost::StructureLine> structure;
  if (!esfhost::parseStructure(structureText, structure).empty()) return 0;
  esfhost::MemberSet members;
  const esfhost::ImportReport report = esfhost::importExchange(text, members);
  if (report.code >= kEsfRunErrors) return 0;
  if (!esfhost::applyStructure(structure, members).empty()) return 0;
  struct Run {
    uint8_t task;
    std::string name;
  };
  std::vector<Run> runs;
  for (const std::string& n : members.names(esfhost::kAppl)) runs.push_back({YRB_TASK_GENAPPL, n});
  for (const std::string& n : members.names(esfhost::kMapGroup)) runs.push_back({YRB_TASK_GENMAPGROUP, n});
  for (const std::string& n : members.names(esfhost::kTable)) runs.push_back({YRB_TASK_GENTABLE, n});
  if (runs.size() > kMostRuns) runs.resize(kMostRuns);
  for (const Run& r : runs) {
    esfhost::runGenerationTasks(members, control, r.task, r.name, scratch.path, scratch.messages);
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(scratch.path, ignored))
      std::filesystem::remove_all(e.path(), ignored);
  }
  return 0;
}
