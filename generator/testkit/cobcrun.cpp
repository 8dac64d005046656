/*
 * Builds COBOL source text from a harness, writes it to disk, and has cobc compile and run it or
 * only check its syntax. Both cobcRun overloads fill result.source and then share compileAndRun,
 * while the syntax check rebuilds its text each round with more linkage items. Shell failures come
 * back as false flags beside the collected messages. File names derive from workDir and name, so
 * two runs sharing both overwrite each other's files.
 */
#include "cobcrun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "cobc.h"
#include "sink.h"

namespace testkit {

namespace {

// Output and exit status of a shell command.
bool runShell(const std::string& command, std::string& out) {
  // popen captures standard output only, which is why the commands passed in end with 2>&1. Text
  // is appended to out, and it is read to the end before pclose waits for the status.
  FILE* p = popen(command.c_str(), "r");
  if (!p) return false;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  // A command ended by a signal counts as failed, as does any nonzero exit status.
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string quotedPath(const std::string& path) { return "'" + path + "'"; }

}  // namespace

std::string harnessProgram(const RunHarness& harness, const std::string& name) {
  std::string text;
  // An indent of 7 starts the text in column 8 and 11 in column 12, the COBOL areas A and B. The
  // harness's own lines are added verbatim and must bring their columns.
  auto add = [&](size_t indent, const std::string& line) { text += std::string(indent, ' ') + line + "\n"; };
  add(7, "IDENTIFICATION DIVISION.");
  add(7, "PROGRAM-ID. " + name + ".");
  if (!harness.fileControl.empty()) {
    add(7, "ENVIRONMENT DIVISION.");
    add(7, "INPUT-OUTPUT SECTION.");
    add(7, "FILE-CONTROL.");
    for (const std::string& l : harness.fileControl) text += l + "\n";
  }
  add(7, "DATA DIVISION.");
  if (!harness.fileSection.empty()) {
    add(7, "FILE SECTION.");
    for (const std::string& l : harness.fileSection) text += l + "\n";
  }
  add(7, "WORKING-STORAGE SECTION.");
  for (const std::string& l : harness.workingStorage) text += l + "\n";
  if (!harness.linkage.empty()) {
    add(7, "LINKAGE SECTION.");
    for (const std::string& l : harness.linkage) text += l + "\n";
  }
  add(7, "PROCEDURE DIVISION.");
  add(7, "QYWHARNESS-DRIVER SECTION.");
  for (const std::string& l : harness.driver) text += l + "\n";
  // Without this, control would fall out of the driver into the first section under test.
  add(11, "STOP RUN.");
  for (const std::string& l : harness.sections) text += l + "\n";
  if (!harness.calledPrograms.empty()) {
    add(7, "END PROGRAM " + name + ".");
    for (const std::string& l : harness.calledPrograms) text += l + "\n";
  }
  return text;
}

namespace {

// Compiles `result.source` as `workDir`/`name`.cbl and runs it in `workDir`.
void compileAndRun(CobcRunResult& result, const std::string& workDir, const std::string& name) {
  const std::string source = workDir + "/" + name + ".cbl";
  const std::string program = workDir + "/" + name;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // cobc reads it.
  std::ofstream(source, std::ios::binary) << result.source;
  result.compiled = runShell("cobc -x -std=default -fword-length=30 -o " + quotedPath(program) + " " +
                                 quotedPath(source) + " 2>&1",
                             result.output);
  // After a failed compile, ran stays false and displayed stays empty.
  if (!result.compiled) return;
  std::string out;
  // The program path is looked up after the cd, so an absolute workDir keeps it valid.
  result.ran = runShell("cd " + quotedPath(workDir) + " && " + quotedPath(program) + " 2>&1", out);
  result.displayed = splitLines(out);
}

}  // namespace

CobcRunResult cobcRun(const RunHarness& harness, const std::string& workDir, const std::string& name) {
  CobcRunResult result;
  result.source = harnessProgram(harness, name);
  compileAndRun(result, workDir, name);
  return result;
}

// Here name affects only the file names, as PROGRAM-ID is fixed, and no STOP RUN is added: the
// caller's procedure has to end the run itself.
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
  compileAndRun(result, workDir, name);
  return result;
}

CobcRunResult cobcSyntaxWithStandIns(RunHarness harness, const std::string& workDir, const std::string& name) {
  CobcRunResult result;
  const std::string source = workDir + "/" + name + ".cbl";
  // Each round can only reveal names the previous stand-ins let cobc reach.
  for (int round = 0; round < 8; ++round) {
    // Starting afresh drops the previous round's messages, which runShell would otherwise append
    // to and undefinedNames would read again.
    result = CobcRunResult();
    result.source = harnessProgram(harness, name);
    std::ofstream(source, std::ios::binary) << result.source;
    result.compiled = runShell("cobc -fsyntax-only -std=default -fword-length=30 " + quotedPath(source) + " 2>&1",
                               result.output);
    const std::vector<std::string> missing = undefinedNames(result.output);
    if (result.compiled || missing.empty()) break;
    int filler = 0;
    for (const std::string& n : missing) {
      for (std::string line : standInDeclaration(result.source, n)) {
        // Linkage items are based at level 01; a condition's item needs a name there.
        const size_t level = line.find("05  ");
        // In round 0, "05  FILLER PIC X." becomes "01  QYWSTANDIN-0-1 PIC X." starting in column
        // 8. The round and the counter together keep the made-up names distinct.
        if (level != std::string::npos) {
          line = std::string(7, ' ') + "01  " + line.substr(level + 4);
          const size_t fill = line.find("FILLER");
          if (fill != std::string::npos)
            line.replace(fill, 6, "QYWSTANDIN-" + std::to_string(round) + "-" + std::to_string(++filler));
        }
        harness.linkage.push_back(line);
      }
    }
  }
  return result;
}

}  // namespace testkit
