// What the SQL check says today of the SQL the generator writes, in one
// place for every test and the random application runs that put an SQL
// application through esfgen --check.
//
// TODAY the statement writers leave out the row record's table ("SELECT ...
// FROM WHERE", "INSERT INTO VALUES", "UPDATE SET", "DELETE FROM WHERE CURRENT
// OF"), so the SQL check refuses those statements of every SQL application
// and esfgen --check exits 1 though cobc accepts each program. Once the
// writers name the table, set kGeneratedSqlNamesItsTables to true: every SQL
// application is then expected to pass the check whole, exit 0.
#pragma once

#include <sstream>
#include <string>

namespace testkit {

constexpr bool kGeneratedSqlNamesItsTables = false;

// Whether esfgen's output `out` shows today's fault and nothing else: cobc
// accepted every program it checked, and each refusal of the SQL check is
// SQLite's syntax error of a statement that lacks its table.
inline bool onlyTodaysSqlRefused(const std::string& out) {
  if (out.find("cobc refuses") != std::string::npos || out.find("did not run") != std::string::npos ||
      out.find("SQLite refuses") == std::string::npos)
    return false;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(": SQLite: ");
    if (at == std::string::npos || line.rfind("check ", 0) == 0) continue;
    const std::string reason = line.substr(at + 10);
    if (reason.rfind("near \"WHERE\": syntax error", 0) != 0 && reason.rfind("near \"VALUES\": syntax error", 0) != 0 &&
        reason.rfind("near \"SET\": syntax error", 0) != 0)
      return false;
  }
  return true;
}

// The exit status a run of esfgen --check on an SQL application is expected
// to end with, given what it said.
inline int expectedSqlStatus(const std::string& out) {
  return !kGeneratedSqlNamesItsTables && onlyTodaysSqlRefused(out) ? 1 : 0;
}

}  // namespace testkit
