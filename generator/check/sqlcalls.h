// The embedded SQL of a program turned into calls of the SQL stand-in
// (standins/uqksql), for the runner's copy of a program that runs against a
// database: each EXEC SQL block of the procedure division becomes
//
//   CALL "UQKSQL" USING SQLCA BY CONTENT "statement" BY REFERENCE host...
//
// where the statement names its n-th host variable ":n" and one with an
// indicator ":n:m", and an OPEN carries its cursor's declaration (the
// DECLARE block of the data division) after it. The blocks of the data
// division and EXEC SQL INCLUDE are left for the cobc check's own edits.
//
// A block of the procedure division that cannot become such a call is
// refused, naming its line and its statement: one without END-EXEC, a
// literal in it that does not end, a host variable named by digits alone
// (the stand-in would take it for a numbered one) or by a name longer than
// a COBOL name, more host variables
// than a call passes, and an OPEN of a cursor that no DECLARE declares. A
// statement the stand-in does not serve is turned all the same: the run
// ends naming it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cobccheck {

inline constexpr const char* kSqlStandIn = "UQKSQL";

// The most host variables and indicators one call passes: cobc takes 192
// arguments, two of them SQLCA and the statement.
inline constexpr size_t kMostSqlHostVariables = 190;

struct SqlCalls {
  std::string text;
  size_t calls = 0;  // the blocks turned into calls
  // One line per block that cannot be turned ("line 12: EXEC SQL OPEN C1
  // ...: why"); the text is not to be compiled when there is any.
  std::vector<std::string> refused;
};
SqlCalls sqlCalls(const std::string& program);

}  // namespace cobccheck
