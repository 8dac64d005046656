#include "cobcrun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "sink.h"

namespace testkit {

namespace {

// Runs a shell command; answers whether it ended with status 0 and what it
// wrote to its standard output (and error, when the command redirects it).
bool runCommand(const std::string& command, std::string& output) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return false;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  const int status = pclose(p);
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

CobcRunResult cobcRun(const std::vector<std::string>& workingStorage, const std::vector<std::string>& procedure,
                      const std::string& workDir, const std::string& name) {
  CobcRunResult result;
  std::string& s = result.source;
  for (const char* l : {"IDENTIFICATION DIVISION.", "PROGRAM-ID. HARNESS.", "DATA DIVISION.",
                        "WORKING-STORAGE SECTION."})
    s += atColumn(8, l) + "\n";
  for (const std::string& l : workingStorage) s += l + "\n";
  s += atColumn(8, "PROCEDURE DIVISION.") + "\n";
  for (const std::string& l : procedure) s += l + "\n";
  const std::string base = workDir + "/" + name;
  std::ofstream(base + ".cbl", std::ios::binary) << s;
  result.compiled = runCommand("cobc -x -std=default -fword-length=30 -o '" + base + "' '" + base + ".cbl' 2>&1",
                               result.messages);
  if (!result.compiled) return result;
  std::string out;
  result.ran = runCommand("'" + base + "'", out);
  result.displayed = splitLines(out);
  return result;
}

}  // namespace testkit
