// The SQL tables of a run as the model keeps them: the tables the row
// records name, their rows, and the meaning of each process option of an
// SQL row (INQUIRY, SETINQ, SETUPD, SCAN, UPDATE, REPLACE, DELETE, ADD,
// SQLEXEC, CLOSE) read from the parts' own clauses and the clauses a row gives a
// process that leaves them out. It reads no generated SQL: the record's
// columns and keys, its tables with their labels and join condition, and
// each process's WHERE, ORDER BY, FOR UPDATE OF, SET and column lists.
//
// A cursor reads its rows when it is opened, as the runs' database does; a
// REPLACE or DELETE works on the row the record's open update cursor read
// last, and fails when there is none (before the first fetch, after the
// row was deleted). A fetch that finds no row, or fails, closes its
// cursor. The status a statement leaves is the one the run-time services
// make of its SQLCODE: 0; 4 for no row (7 at a cursor's end); -5 for a
// duplicate key; -99 for any other error.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files.h"
#include "parts.h"

namespace testkit::meaning {

// A value of a column: null, a number or a text (without trailing blanks).
struct SqlValue {
  bool null = true;
  bool number = false;
  Decimal n;
  std::string text;
};

struct SqlColumn {
  std::string name;
  bool number = false;
  int decimals = 0;
  bool nullable = true;
  bool key = false;
  // The item the column was made from: the table takes no number past its
  // digits before the point.
  Item shape;
};

struct SqlTable {
  std::string name;
  std::vector<SqlColumn> columns;
  struct Row {
    long id = 0;  // the database's own row number, which a cursor's row keeps
    std::vector<SqlValue> values;
    std::string writer;  // the statement that wrote it last, "" for a row loaded
    // For each column the model wrote, where the value written came from
    // (SqlHost::stored's words), "" where it is not known.
    std::vector<std::string> stored;
  };
  std::vector<Row> rows;
  // The rows the run deleted, each with the statement that deleted it as
  // its writer, for a difference that finds one still there.
  std::vector<Row> deleted;
  long nextId = 1;
  int column(const std::string& name) const;  // -1 when none
};

// The tables the SQL row records of `parts` name, as the database of a run
// is made (a column for each item's column name, its first naming giving
// its form; the key items' columns the key), empty of rows.
std::map<std::string, SqlTable> sqlTablesOf(const Parts& parts);

// The rows of each table for input set `set` of a run, as the load's text
// (a line naming the columns, then one row a line, fields separated by "|",
// "\N" a null). Drawn from `draw`: rows of keys that the parts' processes
// name and others, nulls, negative and zero amounts, texts that fill their
// column; set 2 leaves some tables empty.
std::map<std::string, std::string> drawSqlRows(const Parts& parts, uint64_t draw, int set);

// A table's rows in the form the load prints them (`sqlload.sh --rows`):
// the line of column names, then each row ordered by the key (by every
// column without one), numbers with the decimals of their column.
std::string sqlDump(const SqlTable& table);
// What `sqlload.sh --rows` printed, in the form of sqlDump: each number as
// its column's decimals give it, rows ordered anew.
std::string normalisedDump(const SqlTable& shape, const std::string& printed);

// The differences between the rows a program's run left (`program`, as
// printed) and the model's, one line each after `where`: the table, the
// row's key, the column, both values and the statement the model names as
// the row's last writer (for a row the program kept, the one that deleted it).
std::vector<std::string> compareTables(const std::string& where, const std::map<std::string, std::string>& program,
                                       const std::map<std::string, SqlTable>& model);

// The values of the program's items, as a statement reads them.
struct SqlHost {
  // A host variable's value (its name as the clause writes it, without the
  // mark): the item's number or characters; a null where its indicator says so.
  std::function<SqlValue(const std::string& name)> value;
  // Where the host variable's value came from, for a difference in the
  // column it is written into: "the model stored it last in ..." (with the
  // statement it was moved from), or that nothing stored into it; "" when
  // not known.
  std::function<std::string(const std::string& name)> stored;
};

class SqlTables {
 public:
  // `loads`: the rows each table holds before the run, as drawSqlRows gives them.
  SqlTables(const Parts& parts, const std::map<std::string, std::string>& loads);
  ~SqlTables();
  SqlTables(const SqlTables&) = delete;
  SqlTables& operator=(const SqlTables&) = delete;

  // Whether `process` works on an SQL row or runs an SQL statement.
  bool serves(const Function& process) const;
  // Performs the process's option; `image` is its record's (none for an
  // SQLEXEC process without one). `statement` names the statement that
  // performed it, for the rows it writes.
  IoOutcome perform(const Function& process, std::string* image, const SqlHost& host, const std::string& statement);
  std::set<std::string> states(const Record& record) const;
  // Whether the item of the row holds a null (its indicator is negative).
  bool isNull(const Record& record, const std::string& item) const;
  // The items of the row that hold a null: a statement that stores into one
  // takes it out.
  std::shared_ptr<std::set<std::string>> nullsOf(const Record& record);
  const std::map<std::string, SqlTable>& tables() const { return tables_; }
  // A run that ends on an error, and a rollback, undo the work since the
  // last commit (the run's start, when there is none).
  void rollback();
  void commit();
  // The rows the last statement that changes rows changed (0 after any
  // other).
  int rowsChanged() const { return changed_; }
  // Each way an SQL option ended that the run met, in the coverage's words:
  // "SQL INQUIRY finding no row", "SQL ADD succeeding after a failure", ...
  const std::set<std::string>& outcomes() const { return outcomes_; }
  // Whether the last statement left the SQL area as it was (a CLOSE with
  // no cursor open).
  bool keptSqlArea() const { return areaKept_; }

 private:
  struct Cursor;
  const Parts& parts_;
  std::map<std::string, SqlTable> tables_, committed_;
  std::map<std::string, int> status_;                        // by record
  std::map<std::string, std::shared_ptr<std::set<std::string>>> nulls_;  // by record: its items holding a null
  std::map<std::string, std::unique_ptr<Cursor>> cursors_;   // by record: the cursor open
  int changed_ = 0;
  std::set<std::string> outcomes_;
  bool areaKept_ = false;
  void noteOutcome(const std::string& option, const Record* record, int code, const std::string& why);
};

}  // namespace testkit::meaning
