// The SQL writers that the option writers share: static clauses, template
// moves, USING lists, the prepare sequence, the host-variable moves and the
// rebind loop around an EXEC SQL block.
#pragma once

#include <initializer_list>

#include "astring.h"
#include "sqlmodel.h"

class Module;
class Tvl_Appl;
class Tvl_Process;

// One code line under the unit's tag: `text` may carry "\t" + count + "."
// indentation marks.
void sqlLine(Module& m, unsigned long site, const AString& text);

// Moves the values of a clause's host variables into the statement template.
void genSqlTemplateMoves(const Tvl_Process& process, Enum_SqlClauseType type);
// The USING line of a clause; true when it wrote one.
bool genSqlUsingClause(const Tvl_Process& process, Enum_SqlClauseType type);

// What an option writer gives the prepare sequence it contains.
struct SqlPrepareSequence {
  Module& module;
  unsigned long firstSite;  // the first line's site; each further line takes the next
  AString status;           // the name whose status item receives the result
  AString errorParagraph;
  bool allClauses;          // template moves of every clause; else of `only`
  Enum_SqlClauseType only;
  const char* continuation;  // the literal ahead of a further table-name comparison's template slot
  const char* copy;          // the literal ahead of the template copy on the declare-section targets
};
void genSqlPrepareSequence(const Tvl_Process& process, const Tvl_Appl& appl, const SqlPrepareSequence& how);

// The host-variable moves around a statement.
void genSqlLikeMoves(const Tvl_Process& process);
void genSqlStandinMoves(const Tvl_Process& process, Enum_SqlClauseType type);
void genSqlLengthRequests(const Tvl_Process& process, Enum_SqlClauseType type);
// The same for one clause of the process's statement (null: nothing).
void genSqlStandinMoves(const Tvl_Process& process, const GenSqlClause* clause);
void genSqlLengthRequests(const GenSqlClause* clause);
// One clause as static SQL text at the current indentation.
void genSqlStaticClauseText(const GenSqlClause& clause);
// A text piece as the database reads it. The scanner keeps a number that the
// clause wrote in the program's notation as one token ("1,25", "1.234,5"
// under a decimal comma): such a number gets a decimal point and loses its
// thousands marks, since the database reads "1,25" as the list 1, 25. Every
// other text (words, list commas, quoted literals) is returned as it is.
// `dropMarks` also drops the thousands marks of a number under a decimal
// point (the normalised text of a dynamic template).
AString sqlTextForDatabase(const AString& text, bool dropMarks);
// Whether a host variable's value spelled into a template takes the comma
// form, whose decimal comma the option code replaces with a point.
bool sqlSpelledWithComma(const Tvl_Symbol& symbol);
void genSqlIndicatorTests(const Tvl_Process& process, Enum_SqlClauseType type);

// The loop that binds and retries a failed statement on target 5; nothing elsewhere.
void genSqlRebindLoopStart(const Tvl_Appl& appl);
void genSqlRebindLoopEnd(const Tvl_Appl& appl);

// The statement templates and cursor declarations of the control blocks.
// The keyword a clause of `type` begins with in a statement; null for a
// clause without one; stops the run for a type of 16 or more.
const char* sqlClauseKeyword(unsigned type);
// The characters a text piece takes in a template, its separating blank included.
unsigned long sqlTemplateTextLength(const char* text);
// The characters the template fields of one clause hold; 0 without the clause.
unsigned long sqlTemplateClauseLength(const Tvl_Process& process, Enum_SqlClauseType type);
// The length word of the process's template; 0 when it has none.
unsigned long sqlTemplateLength(const Tvl_Process& process, const Tvl_Appl& appl);
void genSqlTemplateHeader(const Tvl_Process& process, unsigned long length);
void genSqlTemplateDeclaration(const Tvl_Process& process, unsigned long length);
void genSqlTemplateRedefinition(const Tvl_Process& process, unsigned long length);
// A row or cursor number in cursor names: three digits at least, never cut.
AString sqlCursorNumber(unsigned long number);
// On target 5 the paragraph that opens each fetch alternative of a SCAN,
// numbered across the program.
void genSqlCursorLabel();
