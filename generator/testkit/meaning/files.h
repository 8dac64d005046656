// The files of a run as the model keeps them: serial, indexed and relative
// files with their records as byte images, the process options on them and
// the status each option leaves.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "parts.h"

namespace testkit::meaning {

// What an I/O process option left: the states IS tests can see on the
// record afterwards ("EOF", "ERR", "NRF", "DUP", "HRD", ...) and whether the
// error was hard (the run ends unless an error routine takes it).
struct IoOutcome {
  std::set<std::string> states;
  bool error = false;  // the process ended in error (ERR)
  bool hard = false;   // a hard error
};

class Files {
 public:
  // `inputs`: the contents of the files that exist before the run, by file
  // name (the control data's fileName), as the run is given them (serial:
  // records back to back; indexed and relative: the records to load).
  Files(const Parts& parts, const std::map<std::string, std::string>& inputs);
  // Performs `option` (SCAN, SCANBACK, SETINQ, INQUIRY, UPDATE, REPLACE, ADD,
  // DELETE, CLOSE) of a process on `record`, whose image it reads and
  // writes.
  IoOutcome perform(const std::string& option, const Record& record, std::string& image);
  // The contents of every file at the end of the run, by file name, in the
  // form the run leaves (serial: records back to back; indexed and relative:
  // the records in key or record-number order).
  std::map<std::string, std::string> contents() const;

 private:
  struct State;
  std::map<std::string, std::vector<std::string>> files_;
  const Parts& parts_;
};

}  // namespace testkit::meaning
