// Checks the embedded SQL of a written COBOL program against SQLite: every
// EXEC SQL ... END-EXEC block is read as the generator writes it (columns 8
// to 72, continuation lines joined) and either prepared by SQLite, in an
// in-memory database that holds the tables of the application's SQL row
// records, or, for the statements only a precompiler knows (OPEN, FETCH,
// CLOSE, INCLUDE, WHENEVER, PREPARE, EXECUTE, CONNECT, ...), checked by their
// shape and by the cursors and statements they name. Host variables become
// parameters; the forms SQLite lacks (a positioned UPDATE or DELETE, FOR
// UPDATE OF, the isolation and fetch-limit clauses, CURRENT DATE, names with
// national characters) are rewritten into the form SQLite knows, and every
// kind of rewriting is named, so a user knows what text was prepared.
//
// Each statement is reported with the process it belongs to: the process
// whose routine holds it, or for a cursor declaration the process that opens
// the cursor.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sqlcheck {

// An SQL row record as the database is built from it: its tables (those
// named by text; a table named by a host variable has no name to create),
// each optionally qualified by a schema ("PAY.ACCOUNTS") and with the
// correlation name the record gives it ("" none), and its items' column
// names as given. A column qualified by a table's name or correlation name
// ("A.ACCT_ID") belongs to that table, any other to the record's first
// table; a column given as an expression (a read-only column) contributes
// the columns it names. The columns its join condition names belong to the
// tables too, by the same rule: a join may compare a column no item holds.
struct RowRecord {
  struct TableName {
    std::string name, label;
  };
  std::string name;
  std::vector<TableName> tables;
  std::vector<std::string> columns;
  std::string joinCondition = {};  // "" none
};

// One EXEC SQL block of a program.
struct Block {
  size_t line = 0;      // the 1-based line of its EXEC
  std::string text;     // the statement between EXEC SQL and END-EXEC, lines joined
  std::string section;  // the section that holds it ("" in the data division)
  std::string process;  // the process whose routine holds it ("" none)
};

// The EXEC SQL blocks of `program`, in order. Comment lines are skipped; a
// continuation line (a "-" in column 7) goes on from its first character,
// after the quote that resumes a literal. A block without END-EXEC ends the
// walk: the COBOL check names it.
std::vector<Block> sqlBlocks(const std::string& program);

// A statement the check refuses.
struct Finding {
  size_t line = 0;
  std::string where;      // "process ACCT-INQ", else "section NAME" or "the data division"
  std::string statement;  // as written, blanks collapsed
  std::string reason;     // SQLite's message, or what its shape lacks
};

struct Result {
  size_t statements = 0;  // blocks checked
  size_t prepared = 0;    // of them, prepared by SQLite (the others by their shape)
  std::vector<Finding> refused;
  // What was rewritten before SQLite saw the statements, one line per kind
  // ("3 host variables read as parameters").
  std::vector<std::string> edits;
  // Tables that no row record describes but a statement names, taken as
  // there ("table AUDIT, which no SQL row record describes, taken as there
  // with the columns AUDIT_ID, TEXT").
  std::vector<std::string> notes;
  // The forms SQLite prepared that are SQLite's own, not the host
  // database's (LIMIT, "==", PRAGMA, ...): the check cannot judge them, so
  // they are named, each once per statement, in the order met.
  struct SqliteOnly {
    size_t line = 0;
    std::string where;
    std::string form;
  };
  std::vector<SqliteOnly> sqliteOnly;
  std::string error;  // SQLite could not be used ("" when it could)
  bool passed() const { return refused.empty() && error.empty(); }
};

// An SQL clause of a process as its part gives it: the clause's name
// ("SQLEXEC") and its text, lines separated by CR, LF or both.
struct Clause {
  std::string process, name, text;
};

// Checks every EXEC SQL block of `program` against a database holding the
// tables of `records`. A statement naming a column that its table's records
// do not describe is refused; a table that no record describes is taken as
// there, with the columns the statements name (a note says so). Of
// `clauses`, those of the processes the program holds are read for what the
// program cannot show: the text a ";" makes a comment, which no statement
// holds, is named in a note.
Result check(const std::string& program, const std::vector<RowRecord>& records,
             const std::vector<Clause>& clauses = {});

// The forms of `result.sqliteOnly` for a report line: "prepared by SQLite;
// not a host-database form: LIMIT (line 57, process ACCT-INQ), ..."; "" when
// there are none.
std::string sqliteOnlyText(const Result& result);

}  // namespace sqlcheck
