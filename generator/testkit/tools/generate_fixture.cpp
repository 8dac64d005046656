// The generator's main road on one fixture: its exchange text imported into
// a part library, one application generated through the generator's entry on
// a target, the program's first lines shown and cobc's verdict on it.
//
//   generate_fixture FIXTURE TARGET APPLICATION [LINES]
//   generate_fixture FIXTURE TARGET MAPGROUP LINES group
//
// With "group" the map group's generate task runs instead, and the mapping
// services program it writes is the one shown and checked.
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
#include "usage.h"

using namespace testkit;

const char kUsage[] =
    "usage: generate_fixture FIXTURE TARGET APPLICATION [LINES [group]]\n"
    "Imports a test fixture, generates the application (with group, the map group) on TARGET,\n"
    "shows the program's first LINES lines (default 20) and cobc's verdict on it.\n";

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  if (help || argc < 4) return platform::showUsage(kUsage, help);
  const std::string fixture = argv[1], application = argv[3];
  const int target = std::atoi(argv[2]);
  const long shown = argc > 4 ? std::atol(argv[4]) : 20;
  const bool group = argc > 5 && std::string(argv[5]) == "group";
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
  // A batch target writes only the print-file variant, and only when the
  // sequential print file is asked for.
  if (group) control.data().genMspSeq = 1;
  GenerationRun run = generate(members, control, group ? YRB_TASK_GENMAPGROUP : YRB_TASK_GENAPPL, application);
  std::printf("generation of %s on target %d: return code %d\n", application.c_str(), target, run.rc);
  if (!run.messages.empty()) std::printf("%s", run.messages.c_str());
  // A map group's mapping services program carries the group's name and,
  // for the print-file variant, "P1".
  auto program = run.files.find(application + ".CBL");
  if (group && program == run.files.end()) program = run.files.find(application + "P1.CBL");
  if (run.rc != 0 || program == run.files.end()) {
    std::printf("no program was written\n");
    return 1;
  }

  const std::vector<std::string> lines = splitLines(program->second);
  std::printf("%s: %zu lines; the first %ld:\n", program->first.c_str(), lines.size(), shown);
  for (long i = 0; i < shown && i < static_cast<long>(lines.size()); ++i) std::printf("%s\n", lines[i].c_str());

  char pattern[] = "/tmp/genfixtureXXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) {
    std::printf("no scratch folder for cobc\n");
    return 1;
  }
  const CobcResult r = cobcCheck(program->second, target, dir, program->first.substr(0, program->first.size() - 4));
  std::filesystem::remove_all(dir);
  std::printf("cobc %s\n", r.passed ? "accepts the program" : "refuses the program:");
  if (!r.passed) std::printf("%s\n", r.output.c_str());
  return r.passed ? 0 : 1;
}
