#include "cobcrun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "sink.h"

namespace testkit {

namespace {

// Output and exit status of a shell command.
bool runShell(const std::string& command, std::string& out) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return false;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string quotedPath(const std::string& path) { return "'" + path + "'"; }

}  // namespace

std::string harnessProgram(const RunHarness& harness, const std::string& name) {
  std::string text;
  auto add = [&](size_t indent, const std::string& line) { text += std::string(indent, ' ') + line + "\n"; };
  add(7, "IDENTIFICATION DIVISION.");
  add(7, "PROGRAM-ID. " + name + ".");
  add(7, "DATA DIVISION.");
  add(7, "WORKING-STORAGE SECTION.");
  for (const std::string& l : harness.workingStorage) text += l + "\n";
  add(7, "PROCEDURE DIVISION.");
  add(7, "QYWHARNESS-DRIVER SECTION.");
  for (const std::string& l : harness.driver) text += l + "\n";
  add(11, "STOP RUN.");
  for (const std::string& l : harness.sections) text += l + "\n";
  return text;
}

CobcRunResult cobcRun(const RunHarness& harness, const std::string& workDir, const std::string& name) {
  CobcRunResult result;
  result.source = harnessProgram(harness, name);
  const std::string source = workDir + "/" + name + ".cbl";
  const std::string program = workDir + "/" + name;
  std::ofstream(source, std::ios::binary) << result.source;
  result.compiled = runShell("cobc -x -std=default -fword-length=30 -o " + quotedPath(program) + " " +
                                 quotedPath(source) + " 2>&1",
                             result.output);
  if (!result.compiled) return result;
  std::string out;
  result.ran = runShell(quotedPath(program) + " 2>&1", out);
  result.displayed = splitLines(out);
  return result;
}

}  // namespace testkit
