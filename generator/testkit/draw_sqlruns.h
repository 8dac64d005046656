// SQL rows for the runs against the model (SqlRuns): a row of one table
// and a row of two tables joined by their condition, with processes of
// every option of an SQL row (INQUIRY, SETINQ and SCAN, SETUPD with SCAN,
// REPLACE and DELETE, ADD, UPDATE with REPLACE and DELETE, SQLEXEC), two
// update cursors that change other columns through one REPLACE, nulls,
// decimals, rows found and not found. The main process of the application
// the runs run performs them and writes what each read and the status it
// left to a serial file of its own, so that the run's output shows what
// the program read as well as the rows it left.
//
// Drawn with a generator of its own from the seed, after the rest of the
// draw, so that every other draw of a seed stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct SqlRunsDrawn {
  std::string parts;                   // the records and processes, as exchange text
  std::vector<std::string> first;      // the statements the main process starts with
  std::vector<std::string> processes;  // the processes to list under the main one
  std::string outputFile;              // the serial file the statements write (kind 10)
};

// `name` gives out a name no other part of the folder holds.
SqlRunsDrawn drawSqlRuns(uint64_t seed, const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
