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
#pragma once

#include <cstddef>
#include <string>

namespace cobccheck {

inline constexpr const char* kSqlStandIn = "UQKSQL";

struct SqlCalls {
  std::string text;
  size_t calls = 0;  // the blocks turned into calls
};
SqlCalls sqlCalls(const std::string& program);

}  // namespace cobccheck
