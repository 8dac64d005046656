// The syntax check of the programs a run wrote (--check), through the COBOL
// check library: each program's edits, then cobc's verdict; then the check of
// its embedded SQL against SQLite, in a database of the row records' tables.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sqlcheck.h"

namespace esfgen {

struct CheckRequest {
  struct Program {
    std::string name;  // the file name the run gave it (NAME.CBL)
    std::string text;
  };
  std::vector<Program> programs;
  int target = 0;
  std::string workDir;  // an existing folder for cobc's input
  std::string keepDir;  // --keep-checked: where the compiled texts go ("" none)
  std::vector<sqlcheck::RowRecord> sqlRecords;  // the tables the SQL is checked against
  std::vector<sqlcheck::Clause> sqlClauses;     // the processes' SQL clauses as their parts give them
};

// Checks every program of `request`, reporting on `out` the edits made to each
// and cobc's verdict, then for a program with EXEC SQL blocks what the SQL
// check rewrote and its verdict: 0 when each was accepted, 1 when cobc or the
// SQL check refused one or it could not be checked.
int checkPrograms(const CheckRequest& request, std::FILE* out);

}  // namespace esfgen
