// The driver of the random applications: writes the folder of a seed, runs
// the built esfgen --check on it for the batch targets 4 and 7, one online
// target (3 or 5, by the seed) and one more target by the seed, each run
// under a time limit, and judges the
// outcome. Each run generates the applications of its kind of target with
// the map groups and tables they use. A valid application must generate
// (exit 0), every map group its mapping services program (print maps) and
// its format module (terminal maps, online targets),
// every table its table program; cobc must accept every program and the flow
// check must find nothing in any program written. A mistakes application
// must stop (exit 1) with the misspelled name in esfgen's messages and no
// "Internal" message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "randomapps.h"

namespace testkit::randomapps {

class ValidDraws;  // mistakes.h

enum class Mode { Valid, Mistakes };

struct RunOptions {
  std::string esfgen;   // the esfgen program
  std::string workDir;  // a folder of the caller's; each seed works in a folder of its own inside
  std::string keepDir;  // where a failing application is kept ("" keeps it in workDir)
  uint64_t features = 0;
  uint64_t mistakes = 0;
  int timeLimitSeconds = 120;  // of each esfgen run
  ValidDraws* draws = nullptr;  // valid draws kept between message mistakes (none: each draws afresh)
};

struct Verdict {
  bool passed = false;
  std::vector<std::string> faults;  // what failed, one readable line each
  std::string kept;                 // the folder of a failing application
  std::vector<int> targets;         // the targets run
};

// The targets a seed runs on: 4, 7 and the online one, 3, or 5 for an odd
// seed when the features hold Target5; with MoreTargets one of 1, 6, 17, 8
// and 16 besides, by the seed, and on a quarter of the seeds target 2 or
// 11 too (2 on seeds 3, 11, 19, ...; 11 on seeds 6, 14, 22, ...).
std::vector<int> targetsOf(uint64_t seed, uint64_t features);
// The targets the online applications are generated for (2, 3, 5, 6, 8, 11,
// 16); the batch ones go to the others and to 11, which runs both.
bool onlineTarget(int target);
bool batchTarget(int target);

// The exchange text and control data of a folder as one target takes them.
// Most targets take the drawn files as they are. Target 2 runs its MAIN
// programs under the message-driven monitor, which sends error screens
// through the express alternate PCB: each MAIN application it generates is
// given a PSB of two terminal PCBs when its own has fewer, and the control
// data names a message-format device for every device a map may be shown on.
// Target 11 reads and writes files of kinds 3 and 10 only: its control data
// describes every other file as one of those, by the organisation of its
// records (serial ones of kind 10, the others of kind 3).
struct TargetFiles {
  std::string parts, control;
};
TargetFiles filesForTarget(const Application& app, int target);

// Writes the application's parts.esf, control.txt and structure.txt into
// `dir` (made when missing); false when a file cannot be written.
bool writeFolder(const Application& app, const std::string& dir);

// `s` as one word of a shell command (in single quotes).
std::string shellQuoted(const std::string& s);
// Writes `bytes` to the file `path`; false when it cannot be written.
bool writeBytes(const std::string& path, const std::string& bytes);

// Draws the application of `seed` in `mode`, runs it and judges it. A passing
// seed leaves nothing behind; a failing one is kept with a file FAILED.txt
// that says what failed.
Verdict runSeed(uint64_t seed, Mode mode, const RunOptions& options);
// Runs and judges `app`, drawn from `seed`, in the folder `tag` of the work
// folder, as runSeed does.
Verdict runApplication(const Application& app, uint64_t seed, Mode mode, const RunOptions& options,
                       const std::string& tag);
// Makes message mistake `index` (mistakes.h) on the first seed from `first`
// that can hold it, runs it and judges it.
Verdict runMessageMistake(size_t index, uint64_t first, const RunOptions& options);

// The flow faults of a written program on `target`.
std::vector<std::string> flowFaults(const std::string& program, int target);

}  // namespace testkit::randomapps
