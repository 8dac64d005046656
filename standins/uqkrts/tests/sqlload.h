// tools/sqlload.sh from the tests of runs against an SQLite database: a
// database made and loaded in a scratch folder, and the rows of its tables
// as the script prints them.
#pragma once

#include <string>

#include "fixtures.h"
#include "shell.h"

namespace uqkrtstest {

inline const std::string kSqlLoad =
    std::string(COBRUN_SCRIPT).substr(0, std::string(COBRUN_SCRIPT).rfind('/')) + "/sqlload.sh";

// Makes the database `db` in `work` with the tables of the exchange file
// `parts` and the loads TABLE=ROWS of `loads` (blank-separated, files in
// `work`); answers the script's exit status, what it said being kept in
// work/load.txt.
inline std::string sqlLoad(const std::string& work, const std::string& parts, const std::string& db,
                           const std::string& loads) {
  return run("cd " + shellWord(work) + " && bash " + shellWord(kSqlLoad) + " " + shellWord(OUTPUT_DIR) + " " +
             shellWord(parts) + " " + shellWord(db) + " " + loads + " > load.txt 2>&1");
}

// The rows of `table` in the database `db` of `work`, as tools/sqlload.sh
// --rows prints them; what went wrong when it does not end with 0.
inline std::string sqlRows(const std::string& work, const std::string& db, const std::string& table) {
  const std::string status = run("cd " + shellWord(work) + " && bash " + shellWord(kSqlLoad) + " --rows " +
                                 shellWord(db) + " " + table + " > rows.txt 2>&1");
  return status == "0" ? testkit::readText(work + "/rows.txt")
                       : "sqlload ended with " + status + ": " + testkit::readText(work + "/rows.txt");
}

// tools/sqlload.sh --rows with TABLE=FILE words (`each`): the rows of every
// table into its file in one start; its exit status, what it said in
// rows.txt.
inline std::string sqlRowsInto(const std::string& work, const std::string& db, const std::string& each) {
  return run("cd " + shellWord(work) + " && bash " + shellWord(kSqlLoad) + " --rows " + shellWord(db) + " " + each +
             " > rows.txt 2>&1");
}

}  // namespace uqkrtstest
