// The generator's main road on one fixture: its exchange text imported into
// a part library, one application generated through the generator's entry on
// a target, the program's first lines shown and cobc's verdict on it.
//
//   generate_fixture FIXTURE TARGET APPLICATION [LINES]
//
// Ends with 0 when the program was written and cobc accepted it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cobc.h"
#include "fixtures.h"
#include "goldens.h"
#include "sink.h"

using namespace testkit;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FIXTURE TARGET APPLICATION [LINES]\n", argv[0]);
    return 2;
  }
  const std::string fixture = argv[1], application = argv[3];
  const int target = std::atoi(argv[2]);
  const long shown = argc > 4 ? std::atol(argv[4]) : 20;
  if (targetEnvironment(target).empty()) {
    std::fprintf(stderr, "no target %s\n", argv[2]);
    return 2;
  }

  MemberSet members;
  ControlData control;
  const ImportReport report = loadFixture(fixture, members, control);
  std::printf("import of %s: run code %u, %zu members stored\n", fixture.c_str(), report.code, members.size());
  if (!report.clean()) {
    std::printf("%s\n", report.text().c_str());
    return 1;
  }

  control.setTarget(target);
  GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, application);
  std::printf("generation of %s on target %d: return code %d\n", application.c_str(), target, run.rc);
  if (!run.messages.empty()) std::printf("%s", run.messages.c_str());
  const auto program = run.files.find(application + ".CBL");
  if (run.rc != 0 || program == run.files.end()) {
    std::printf("no program was written\n");
    return 1;
  }

  const std::vector<std::string> lines = splitLines(program->second);
  std::printf("%s.CBL: %zu lines; the first %ld:\n", application.c_str(), lines.size(), shown);
  for (long i = 0; i < shown && i < static_cast<long>(lines.size()); ++i) std::printf("%s\n", lines[i].c_str());

  char pattern[] = "/tmp/genfixtureXXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) {
    std::printf("no scratch folder for cobc\n");
    return 1;
  }
  const CobcResult r = cobcCheck(program->second, target, dir, application);
  std::filesystem::remove_all(dir);
  std::printf("cobc %s\n", r.passed ? "accepts the program" : "refuses the program:");
  if (!r.passed) std::printf("%s\n", r.output.c_str());
  return r.passed ? 0 : 1;
}
