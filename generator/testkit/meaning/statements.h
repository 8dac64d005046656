// The statements of process logic as the model reads them: a small parser
// of the current syntax into trees of expressions, conditions and
// statements.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace testkit::meaning {

struct Expr {
  enum Kind { Number, String, Name, Negate, Binary, Invoke } kind = Name;
  std::string text;       // a literal as written (a string without quotes); a name; an operator
  std::string qualifier;  // REC of REC.ITEM
  // Negate: one; Binary: two; Invoke: the arguments; Name: of NAME[I] the
  // subscript (one name or number), none without.
  std::vector<Expr> operands;
};

struct Cond {
  enum Kind { Compare, And, Or, Not, Is, In } kind = Compare;
  std::string op;         // Compare: = != < > <= >=; Is: the state
  bool negated = false;   // Is: NOT instead of IS
  Expr left, right;       // Compare; Is: left the record; In: left the value, right the table item
  std::vector<Cond> operands;  // And, Or: two; Not: one
};

struct Stmt {
  enum Kind { Assign, Move, If, While, Invoke, Return, Call, Retr, Find, SetEmpty, MoveA, Test, SetScan, Transfer, Other } kind = Other;
  size_t line = 0;
  std::string text;        // as written, for the trace and a difference's report
  Expr target, source;     // Assign, Move (source to target); Retr: source the key, target the target
  bool rounded = false;    // Assign: (R
  bool simple = false;     // Assign: the source is one operand (a move)
  Cond cond;               // If, While; Test: an Is condition of the subject and the word
  std::vector<Stmt> body, otherwise;  // If: then and else; While: body
  std::string name;        // Invoke, Call: the process or program; Retr, Find: the table; SetEmpty: the record
  std::string column;      // Retr: the return column; Find: the search column
  std::vector<Expr> args;  // Invoke, Call, Return (none or one)
  std::string onTrue, onFalse;  // Find; Test: the processes (or special words) of true and false
  // MoveA: `count` the FOR operand, none without; SetScan: `empty` when
  // EMPTY stands with SCAN.
  std::vector<Expr> count;
  bool empty = false;
};

// Parses the logic lines of a block, the first at line `firstLine` of the
// exchange text. On a form it does not read, false with `error` naming the
// statement and its line.
bool parseBlock(const std::vector<std::string>& lines, size_t firstLine, std::vector<Stmt>& out, std::string& error);

}  // namespace testkit::meaning
