// The SQL forms the main draw leaves out (SqlForms): tables named by their
// older keywords, with labels and TBLNHVAR; clauses given their host-variable
// mark; ORDER BY clauses of the cursors that take them; a row of two joined
// tables with its join condition; and functions taking SQL-item and
// double-byte parameters, invoked by each application that reads a row.
//
// A pass over a drawn application whose parts and structure list are
// written: it draws from a generator of its own seeded from the seed, and
// adds its processes at the end of the parts, so that every other draw of a
// seed stays as it was.
#pragma once

#include <cstdint>

namespace testkit::randomapps {

struct Application;

// Adds the forms to `a` (its parts and structure list) when SqlForms is in
// `features`; `a` unchanged otherwise.
void addSqlForms(Application& a, uint64_t seed, uint64_t features);

}  // namespace testkit::randomapps
