// The cobc helper's run mode: generated sections, cut out of a written program
// by the section extractor, compiled together with a small harness (its own
// WORKING-STORAGE and a driver section that sets values, performs sections and
// DISPLAYs results), run, and the displayed lines handed back for comparison.
#pragma once

#include <string>
#include <vector>

namespace testkit {

struct RunHarness {
  std::vector<std::string> workingStorage;  // data lines, columns included
  std::vector<std::string> driver;          // the driver section's statements, columns included
  std::vector<std::string> sections;        // the sections under test, as extracted
  std::vector<std::string> fileControl;     // SELECT entries, when the sections use a file
  std::vector<std::string> fileSection;     // its FD and record
  std::vector<std::string> linkage;         // items based by the sections
  // Whole programs the sections call, stand-ins of runtime services: they
  // follow the harness program in the same source, after its END PROGRAM.
  std::vector<std::string> calledPrograms;
};

struct CobcRunResult {
  bool compiled = false;               // cobc -x ended with status 0
  bool ran = false;                    // the program ended with status 0
  std::string output;                  // cobc's messages
  std::string source;                  // the program cobc was given
  std::vector<std::string> displayed;  // the program's output lines
};

// The program of `harness`: identification, the working storage, the driver
// section (ending the run) and then the sections.
std::string harnessProgram(const RunHarness& harness, const std::string& name = "HARNESS");

// Writes the program to `workDir`/`name`.cbl, compiles it with
// cobc -x -std=default -fword-length=30 and runs it in `workDir` (files the
// program assigns by a plain name land there).
CobcRunResult cobcRun(const RunHarness& harness, const std::string& workDir, const std::string& name = "HARNESS");

// The same for a program of `workingStorage` and a procedure division the
// caller wrote whole (its driver first).
CobcRunResult cobcRun(const std::vector<std::string>& workingStorage, const std::vector<std::string>& procedure,
                      const std::string& workDir, const std::string& name = "HARNESS");

// Checks the program of `harness` with cobc -fsyntax-only. Every name cobc
// reports as not defined gets a stand-in in the linkage section, typed by its
// uses (standInDeclaration), and the check runs again, until cobc reports no
// further undefined name: sections can be checked before the writers of
// their data exist. `compiled` tells the verdict of the last check.
CobcRunResult cobcSyntaxWithStandIns(RunHarness harness, const std::string& workDir,
                                     const std::string& name = "HARNESS");

}  // namespace testkit
