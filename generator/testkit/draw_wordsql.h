// The SQL service words and the date and time words, drawn apart (SqlRuns):
// a process the main process of the application the runs run performs
// first, before any other SQL statement. It reads the SQL communication
// area as the program's start leaves it and after SQL statements whose
// outcome the model knows (a row added, a duplicate, a row found and not
// found, rows deleted), commits and rolls back, looks the words up in a
// table of the application, and reads each date and time word of the run's
// fixed clock; a serial file of its own shows each value.
// It draws with a generator of its own, so that the rest of the draw stays
// as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct WordSqlDrawn {
  std::string parts;                   // the records and processes, as exchange text
  std::string first;                   // the statement the main process starts with
  std::string file;                    // the output file's name (kind 10)
  std::vector<std::string> processes;  // the processes to list under the main one
};

// A table of the application and its two columns, which the words are
// looked up in ("" for none: no lookups are drawn).
struct WordSqlTable {
  std::string name, code, text;
};

// `name` makes a name unique in the folder from a stem.
WordSqlDrawn drawWordSql(uint64_t seed, const WordSqlTable& table,
                         const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
