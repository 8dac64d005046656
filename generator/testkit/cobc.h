// Checks a written COBOL program with GnuCOBOL's cobc, syntax only, against
// typed stand-ins of the runtime's copy members. Before cobc sees it the
// program is made compilable where the written text cannot be yet: the EXEC
// blocks of the targets whose precompiler cobc lacks are neutralised, and the
// few runtime data names that no stand-in member carries are added when the
// program lacks them.
#pragma once

#include <string>
#include <vector>

namespace testkit {

// The folder of the stand-in copy members.
std::string copybookDir();

// The programs an owed name or family is added to.
enum class OwedIn { AnyProgram, MappingProgram, OtherPrograms };

// A procedure or data item added to a program that lacks it.
struct OwedName {
  enum Kind { Procedure, Data };
  Kind kind;
  std::string name;
  std::vector<std::string> lines;  // what is added, columns included
  OwedIn in = OwedIn::AnyProgram;
};
const std::vector<OwedName>& owedNames();

// A family of owed procedures, one per file: every performed name that
// begins with `prefix` and ends with `suffix` (with something between).
struct OwedPattern {
  std::string prefix, suffix;
  OwedIn in = OwedIn::AnyProgram;
};
const std::vector<OwedPattern>& owedPatterns();
// A family of owed data names: every used name that begins with `prefix`
// and ends with `suffix`; each gets a level-01 stand-in typed by its uses.
const std::vector<OwedPattern>& owedDataPatterns();

// Adds a "PROCEDURE DIVISION." header before the first procedure section when
// the program has none, then each owed name the program does not define
// (data items after the WORKING-STORAGE header, procedures at the end) and a
// section for every performed name of an owed family that it does not define.
// The parameters of a called program named in the USING list of its header
// whose areas writers still to come declare (map argument areas "QYWAE-...",
// PCB masks "QYWPCB-...", the PSB list QYWPSB-CONTROL): each one the program
// does not declare gets a stand-in at the end of the LINKAGE SECTION, an
// elementary item typed by its uses. Record groups and data items are the
// program's own: none stands in for them.
std::string addOwed(const std::string& program);

// Whether `program` is a mapping services program: its linkage section
// copies the map that the runtime passes (UQKALHEB, WPXALHEB on the midrange
// target). cobc then sees QYWMSP defined, so the stand-in runtime members
// leave out the applications' views of the blocks that such a program
// declares itself.
bool isMappingProgram(const std::string& program);

// EXEC ... END-EXEC becomes CONTINUE in the procedure division (the text
// after END-EXEC, a final period included, is kept) and comment lines in the
// data division; EXEC SQL INCLUDE SQLCA becomes a COPY of the SQLCA stand-in.
std::string filterExec(const std::string& program);

// Whether the EXEC filter applies on target `target`.
bool targetNeedsExecFilter(int target);

// What cobc is given for a program written for `target`.
std::string prepareForCobc(const std::string& program, int target);

struct CobcResult {
  bool passed = false;     // cobc ended with status 0
  std::string output;      // cobc's messages
  std::string source;      // the text cobc was given
};
// Writes the prepared program to `workDir`/`name`.cbl and runs
// cobc -fsyntax-only -std=default -fword-length=30 -Wcolumn-overflow on it (with QYWMSP
// defined for a mapping services program).
CobcResult cobcCheck(const std::string& program, int target, const std::string& workDir,
                     const std::string& name = "PROGRAM");

// The names cobc reports as "is not defined", each once, in order.
std::vector<std::string> undefinedNames(const std::string& cobcOutput);

// The stand-in declaration of `name`, typed by its uses in `program`: a name
// tested or SET TO TRUE is an 88-level, one used with SET ADDRESS or NULL a
// pointer, one in arithmetic PIC S9(9) COMP, anything else PIC X. The lines
// are what a stand-in copy member holds for it (an 88-level comes with the
// one-byte item it belongs to).
std::vector<std::string> standInDeclaration(const std::string& program, const std::string& name);

}  // namespace testkit
