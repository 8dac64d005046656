// The files of a run as the model keeps them: serial, indexed and relative
// files with their records as byte images, the process options on them and
// the status each option leaves.
//
// After `perform` the interpreter does what the process's section does:
//  - `endsRun`: the run ends at once with return code 693; no error routine
//    is taken and nothing after the statement runs (the files keep what
//    they hold then).
//  - otherwise, when `error` is set: ERRRTN=QYWRTN hands the state back to
//    the logic (nothing is performed); ERRRTN naming a process performs it,
//    then the statement after the call goes on; ERRRTN naming a main
//    function goes on there.
//  - IS and NOT tests of any record of the file see `states` (also later,
//    through Files::states, until the next process on the file).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "parts.h"

namespace testkit::meaning {

// What an I/O process option left: the states IS tests can see on the
// record afterwards ("EOF", "ERR", "NRF", "DUP", "HRD", ...) and whether the
// error was hard (the run ends unless an error routine takes it).
struct IoOutcome {
  int code = 0;  // the file's status code: 0 done, 2 duplicate key, 3 end of file, 4 not found, below 0 hard
  std::set<std::string> states;
  bool error = false;    // the process ended in error (ERR)
  bool hard = false;     // a hard error
  bool endsRun = false;  // the run ends here, with return code 693
  std::string why;       // what ended it or failed, for a difference's report
  // A statement the runs' compiler is known to carry out wrongly: the run
  // is not compared, for this reason.
  std::string uncompared;
  bool service = false;  // the file is reached through the run-time services
};

// The words that end why a run is not compared when a relative file would
// grow past what a run's file may hold: such a program is not run either.
inline constexpr const char kPastRunFileSize[] = "more places than a run's file may hold";

class Files {
 public:
  // `inputs`: the contents of the files that exist before the run, by file
  // name (the control data's fileName), as the run is given them (serial:
  // records back to back; indexed and relative: the records to load, a
  // relative file's record N as its record number N). `target`: 4 or 7 (the
  // generated program checks a REPLACE or DELETE for a read for update on
  // target 7 only); 0 takes the control data's targSys.
  Files(const Parts& parts, const std::map<std::string, std::string>& inputs, int target = 0);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  // Performs `option` (SCAN, SCANBACK, SETINQ, INQUIRY, UPDATE, REPLACE, ADD,
  // DELETE, CLOSE) of a process on `record`, whose image it reads and
  // writes. `errorRoutine`: the process names one (ERRRTN, QYWRTN included);
  // without one any failure ends the run.
  IoOutcome perform(const std::string& option, const Record& record, std::string& image, bool errorRoutine = true);
  // The same for a process of the parts (its OPTION, OBJECT and ERRRTN).
  IoOutcome perform(const Function& process, std::string& image);
  // SET record SCAN: the next SCAN or SCANBACK of the indexed record starts
  // at its key.
  void setScan(const Record& record);
  // The states IS tests of `record` see now (its file's status).
  std::set<std::string> states(const Record& record) const;
  // The states a status code sets, on a relative file or another one.
  static std::set<std::string> statesOf(int code, bool relative);
  // The contents of every file at the end of the run, by file name, in the
  // form the run leaves (serial: records back to back; indexed and relative:
  // the records in key or record-number order).
  std::map<std::string, std::string> contents() const;

 private:
  struct State;
  IoOutcome performService(const std::string& option, const Record& record, std::string& image, bool errorRoutine,
                           State& f, const Item* keyItem);
  const Parts& parts_;
  int target_ = 4;
  std::map<std::string, State*> byName_;
  std::vector<std::unique_ptr<State>> states_;
};

}  // namespace testkit::meaning
