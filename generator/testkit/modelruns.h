// The runs of the random applications against the model of their meaning:
// a drawn batch application is generated for targets 4 and 7, compiled once
// per target and run through tools/cobrun.sh on input files drawn with it
// (several sets, each a run), and every file it leaves, its print file as
// pages and its return code are compared with what the model computes from
// the same parts and inputs. A run the model does not understand is counted
// as not compared, never as passed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "inputs.h"
#include "meaning.h"
#include "print_pages.h"
#include "randomapps.h"

namespace testkit::randomapps {

// The features whose batch applications run here: the SQL rows of SqlRuns
// (each run's database made from rows drawn with it), none of the other
// SQL rows, no online application (no monitor), no dynamic relative file
// (its name is given at run time, so no file can be made for it before the
// run).
uint64_t runFeatures();

// The DD name of the file `fileName` among the names the programs assign:
// its own, else the one the program writes for a file named by a reserved
// word (its name behind a prefix), but never another file's own name (a
// file "RF" reached through the run-time services is not the file "AXRF");
// "" for a file no program assigns. `fileNames`: the application's files.
std::string ddNameOf(const std::string& fileName, const std::set<std::string>& assigned,
                     const std::set<std::string>& fileNames);

// CI's seeds of the runs against the model (ModelRuns.CiSeeds* runs them;
// the coverage counts them among CI's draws).
inline constexpr uint64_t kCiRunSeeds[] = {1, 2, 4, 14};

// The model: the meaning of the parts run on the inputs.
using Model = std::function<meaning::RunResult(const meaning::Parts&, const meaning::RunInput&)>;

// What one run of a generated program left.
struct ProgramRun {
  int returnCode = 0;
  std::string fault;  // the run did not happen as a run: refused, not compiled, past its limit
  // Where the program stopped, when its runner or run named a line of it
  // (cobc's first error, the line a crash or an error ends at), as
  // stoppedAt() tells it; "" when nothing named one.
  std::string stopped;
  // A file the run wrote up to the limit, and the bytes it began with (up to
  // a little past what the model's file holds), for where it parts from the
  // model's.
  std::string cutFile, cutBytes;
  std::map<std::string, std::string> files;  // by file name (the control data's), as records back to back
  std::map<std::string, std::string> tables;  // by SQL table: its rows as `sqlload.sh --rows` prints them
  std::vector<printpages::Page> pages;
  std::string pagesFault;  // the print file could not be read whole
};

// The differences between a program's run and the model's, one readable line
// each, every line starting with `where` ("seed 5, target 4, inputs 2"): the
// return code (with the statement the model's run ended at, when it ended on
// an error); each file's first differing byte: its offset, the record's
// number, the item there with both its values and the statement that stored
// into it last in the model (and the one its value was moved from), else both
// bytes and the record's writer; the first differing page line, with the
// field there and its last store where the model printed one; each SQL
// table's differing rows (the key, the column, both values and the statement
// that wrote or deleted the row). `recordLengths` gives each file's record
// length, for the record number of a byte the model names no writer of.
// With `parts`, the parts the model ran, each statement of the model named
// is followed by the innermost IF or WHILE that holds it (and whether in its
// ELSE): " (under line N: "IF ...")", " (in the ELSE of line N: "IF ...")".
std::vector<std::string> compareRun(const std::string& where, const ProgramRun& program,
                                    const meaning::RunResult& model,
                                    const std::map<std::string, size_t>& recordLengths,
                                    const meaning::Parts* parts = nullptr);

// A program a run compiled, for naming the statement a line of it was
// written for: its text as generated, the same generated with the source
// lines of its statements as comments ("" when that generation failed), and
// for each line of the copy cobc compiled (`copy`, pN.cbl), the line of
// `text` it comes from (empty: not known).
struct GeneratedProgram {
  std::string text, commented;
  std::string copy;
  std::vector<size_t> fromCopy;
};
using GeneratedPrograms = std::map<std::string, GeneratedProgram>;  // by file name, NAME.CBL

// A line of a generated program as a difference names it: "NAME.CBL line N"
// (with `what` was said of it in parentheses), then the statement of the
// parts it was written for (its process or group, its line in the exchange
// text, its text), else the generated line's text and the section it stands
// in.
std::string placeOfLine(const std::string& program, size_t line, const std::string& what,
                        const GeneratedPrograms& programs, const meaning::Parts& parts);

// Where a run stopped, from what its runner and run said (`said`): cobc's
// first error with its line, the line a crash stopped at, or the stand-ins'
// end of a run on an error, each with placeOfLine(); "" when `said` names no
// line. For the stand-ins' end, which names the process running, `trace`
// (the model's statements run, RunResult::trace) adds the statement after
// which the model left that process last; for a process the model never
// invoked, where the model left each process that invokes it before its
// line. An end that names a statement by its number in its process is the
// statement that number was stored for; for a special function's call
// `calls` (RunResult::calls) adds what the model handed it.
std::string stoppedAt(const std::string& said, const GeneratedPrograms& programs, const meaning::Parts& parts,
                      const std::vector<std::string>& trace = {},
                      const std::map<size_t, meaning::CallSeen>& calls = {});

// How many input sets a seed runs, and the shape of each file in set `k`.
constexpr int kInputSets = 3;
meaning::InputShape inputShape(int set, bool serial, uint64_t draw);
// The shape of each file that seed `seed`'s input set `set` gives the
// application of `parts` before its run, by file name.
std::map<std::string, meaning::InputShape> inputShapes(const meaning::Parts& parts, uint64_t seed, int set);

// The application the runs run: the first of `app`'s batch applications that
// is a main one, "" when none is.
std::string mainBatchApplication(const Application& app, const meaning::Parts& parts);
// The files input set `set` of seed `seed` gives the application of `parts`
// before its run (the application and target left unset); `shapes`, when
// given, gets each file's shape, for a report.
meaning::RunInput runInput(const meaning::Parts& parts, uint64_t seed, int set, std::string* shapes = nullptr);

struct ModelRunOptions {
  std::string esfgen;    // the esfgen program
  std::string outDir;    // the build's output folder (cobcprep, libuqkrts.so, the copy members)
  std::string toolsDir;  // the folder of cobrun.sh and cobload.sh
  std::string workDir;   // each seed works in a folder of its own inside
  std::string keepDir;   // where a failing application is kept ("" keeps it in workDir)
  uint64_t features = 0;
  int inputSets = kInputSets;
  int timeLimitSeconds = 120;  // of each esfgen, compile and load
  int programSeconds = 60;     // of each program's run
  // Of each file a program's run writes: a program that loops writing
  // would otherwise fill the disk within its time limit.
  uint64_t fileLimitBytes = uint64_t{64} << 20;
};

// The reasons a run may be left not compared and still count as a run that
// shows nothing wrong: places where the runs' compiler departs from the
// parts' meaning and the limits of a run's files. docs/run-modes.md lists the
// same texts. Any other reason (a form the model does not read, a loop it
// thinks endless, a model that failed) is a gap of the runs, which CI's run
// test does not let pass.
struct NotComparedReason {
  const char* text;       // as docs/run-modes.md lists it
  const char* modelSays;  // the words of the model's reason that name it
};
const std::vector<NotComparedReason>& notComparedReasons();
// The listed reason that `why` (the model's or the run's words) is, "" when
// it is none of them.
std::string listedReason(const std::string& why);

struct ModelVerdict {
  int compared = 0, differences = 0, notCompared = 0;
  std::vector<std::string> faults;       // differences and runs that failed, one line each
  std::vector<std::string> notUnderstood;  // why each run not compared was not
  std::map<std::string, int> notComparedWhy;  // each reason the model gave, with its runs
  // The runs not compared for a reason off the list above, one line each
  // (where, then why).
  std::vector<std::string> unlisted;
  // The runs compared but for some positions of their pages: each reason
  // the model gave, with its runs.
  std::map<std::string, int> placesNotComparedWhy;
  std::string kept;                      // the folder of a failing application
  bool passed() const { return faults.empty(); }
};

// Draws the valid application of `seed` with `options.features`, generates,
// compiles and runs its main batch application on each input set for both
// batch targets and compares every run with `model`. A seed with a fault is
// kept with its inputs, both outputs and FAILED.txt; a passing one leaves
// nothing.
ModelVerdict runModelSeed(uint64_t seed, const ModelRunOptions& options, const Model& model);

}  // namespace testkit::randomapps
