// Checks a written COBOL program with GnuCOBOL's cobc, syntax only, against
// typed stand-ins of the runtime's copy members. Before cobc sees it the
// program is made compilable where the written text is for a precompiler or a
// compiler cobc is not: the EXEC blocks are neutralised and the monitor
// translator's functions and interface block supplied, a currency sign
// given apart from its picture symbol made that symbol, the midrange
// compiler's PROCESS statement made comments, the double-byte category given
// cobc's name, pointer tables sized for this host's 8-byte pointers, and the
// few runtime data names that no stand-in member carries added when the
// program lacks them, and the numeric item of an order relation with a
// negative literal compared as an expression, which cobc decides when the
// program runs rather than, wrongly, when it compiles. Every such edit is named, so a user knows what text
// cobc accepted.
#pragma once

#include <string>
#include <vector>

namespace cobccheck {

// The folder of the stand-in copy members: "cobccheck-copybooks" beside this
// library, else beside the running program. Empty when neither has it.
std::string copybookDir();

// The lines of a text, a final line without its line end included; a CR
// before the LF is dropped.
std::vector<std::string> splitLines(const std::string& text);

// The text of a line from column 8 up to column 72, trailing blanks dropped:
// what a reader compares, whatever the sequence and identification fields.
std::string programText(const std::string& line);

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
// cobc has no precompiler for any of the kinds the generator writes (SQL,
// TOVA, DLI and the others), so this is done on every target. A block
// without END-EXEC (none follows it, or another EXEC comes first) is left as
// written, and so is every block after it, for cobc to name.
std::string filterExec(const std::string& program);

// What cobc is given for a program written for `target`, and a short
// readable line for each kind of edit made to get it ("DBCS read as
// NATIONAL", "3 EXEC SQL blocks replaced by CONTINUE"), in the order they are
// made; the defines and the stand-in copy members cobc is given are named
// too. A program that needs nothing has no edits. The edits follow from the
// text, but for the PROCESS statement and the NO LOCK phrase of START, which
// only the midrange target (11) writes.
// `limit` names what cobc cannot do for the program, so that its run would
// not do what the program says (empty when there is none).
struct Prepared {
  std::string text;
  std::vector<std::string> edits;
  std::string limit;
};
Prepared prepare(const std::string& program, int target);

struct CobcResult {
  bool passed = false;              // cobc ended with status 0
  int exitStatus = -1;              // cobc's exit status; -1 when it did not run or end
  std::string output;               // cobc's messages, or why it did not run
  std::string source;               // the text cobc was given
  std::vector<std::string> edits;   // what was changed to get `source` (see prepare)
};
// Writes the prepared program to `workDir`/`name`.cbl and runs
// cobc -fsyntax-only -std=default -fword-length=30 -Wcolumn-overflow on it,
// with the stand-in copy members on its copy path (and QYWMSP defined for a
// mapping services program). With a non-empty `keepDir` (made when missing)
// the same text is also written to `keepDir`/`name`.cbl. `name` is a file
// name: empty, ".", ".." or a name with "/" or "\" is refused before anything
// is written, as are a folder that cannot be written and a missing copy folder.
// cobc runs under a time limit, COBCCHECK_TIME_LIMIT_MS milliseconds (below an
// hour) when that is set, else 300 s: a run still going then is stopped with
// everything it started and the program refused (exitStatus -1), `output`
// saying that cobc ran out of time on `name`.
CobcResult check(const std::string& program, int target, const std::string& workDir,
                 const std::string& name = "PROGRAM", const std::string& keepDir = std::string());

// Whether `text` holds a COBOL program, whatever the name of its file: a line
// whose program text is "IDENTIFICATION DIVISION." followed by a PROGRAM-ID
// paragraph, comment lines aside.
bool holdsProgram(const std::string& text);

// The names cobc reports as "is not defined", each once, in order.
std::vector<std::string> undefinedNames(const std::string& cobcOutput);

// The stand-in declaration of `name`, typed by its uses in `program`: a name
// tested or SET TO TRUE is an 88-level, one used with SET ADDRESS or NULL a
// pointer, one in arithmetic PIC S9(9) COMP, anything else PIC X. The lines
// are what a stand-in copy member holds for it (an 88-level comes with the
// one-byte item it belongs to).
std::vector<std::string> standInDeclaration(const std::string& program, const std::string& name);

}  // namespace cobccheck
