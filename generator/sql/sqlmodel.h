// The SQL model of a process: its statement, the statement's clauses cut into
// text pieces and host variables, the host variables resolved to model
// symbols, the standin host variables that carry values where an operand
// cannot be named directly, and the cursors. The process's constructor makes
// the empty statement, the SQL analysis fills it, the SQL writers read it.
#pragma once

#include <cstdint>
#include <vector>
#include <utility>

#include "astring.h"
#include "ylist.h"

class Tvl_Appl;
class Tvl_Process;
class Tvl_Record;
class Tvl_Symbol;
class ModuleSlot;
struct FunSqlClause;

extern ModuleSlot modYRBMBSQL, modYRBANSQL;

// The kinds of clause of an SQL statement. Definition codes 0 to 8 keep their
// value, 10 to 16 become 9 to 15.
enum Enum_SqlClauseType : uint8_t {
  sqlClause_SELECT = 0,
  sqlClause_INTO = 1,
  sqlClause_SET = 2,
  sqlClause_WHERE = 3,
  sqlClause_ORDERBY = 4,
  sqlClause_SQLEXEC = 5,
  sqlClause_FORUPDATE = 6,
  sqlClause_VALUES = 7,
  sqlClause_INSERTCOLUMNS = 8,
  sqlClause_FROM = 9,
  sqlClause_UPDATE = 10,
  sqlClause_DELETEFROM = 11,
  sqlClause_12 = 12,
  sqlClause_INSERTINTO = 13,
  sqlClause_14 = 14,
  sqlClause_15 = 15,
};
// The type of a definition's clause code; false for a code that names none.
bool sqlClauseTypeOf(uint8_t code, Enum_SqlClauseType& type);

// Host variables cannot be written qualified inside SQL text on these targets
// (7, 8, 16, 17, and 5 with the COBOL option QBX).
bool isRestrictedSqlTarget();
// The targets whose host variables live in an SQL declare section (7, 8, 16, 17).
bool isDeclareSectionTarget();

// Stops the run with message 62: the unit's tag and the text as inserts.
[[noreturn]] void raiseSqlError(ModuleSlot& unit, int site, const AString& text);

class GenSqlClause;
class StandinSqlHostVar;

class SqlHostVar {
 public:
  // A host variable for an already resolved symbol (a long literal).
  SqlHostVar(Tvl_Symbol* symbol, Tvl_Appl* appl, Tvl_Process* process, GenSqlClause* clause);
  // A host variable for the text that followed the marker in the clause.
  SqlHostVar(const AString& text, Tvl_Appl* appl, Tvl_Process* process, GenSqlClause* clause);
  SqlHostVar(const SqlHostVar&) = delete;
  SqlHostVar& operator=(const SqlHostVar&) = delete;

  // Resolves "name", "record.name" and "name[subscript]" to a symbol and a
  // subscript symbol (or null); stops the run when either cannot be found.
  static void parse(const AString& text, Tvl_Process* process, Tvl_Record* qualifier, Tvl_Symbol*& symbol,
                    Tvl_Symbol*& subscript);
  // Numbers the host variable in its process and marks table names.
  void registerInProcess(Tvl_Appl* appl, Tvl_Process* process);
  void assignStandin();
  void assignIndicatorStandin();

  // The reference inside SQL text.
  AString sqlName() const;
  // The COBOL data name that receives or holds the value.
  AString cobolName() const;
  // The source item of the value in MOVE statements.
  AString moveName() const;
  // A map variable in the internal map area.
  AString internalMapName() const;
  AString indicatorCobolName() const;
  // The null indicator inside SQL text for a clause of `type`; may be empty.
  AString indicatorSqlName(Enum_SqlClauseType type) const;

  Tvl_Symbol* symbol = nullptr;
  Tvl_Symbol* subscript = nullptr;
  GenSqlClause* clause = nullptr;
  ABoolean isTableName = 0;
  int32_t number = 0;
  int32_t likeNumber = 0;
  StandinSqlHostVar* standin = nullptr;
  int32_t standinInstance = 0;
  StandinSqlHostVar* indicatorStandin = nullptr;
  int32_t indicatorInstance = 0;
  ABoolean inSearchCondition = 0;

  static int max_likeNum;
};

// One piece of a clause: a host variable (kind 0, owned by the clause's
// host-variable list) or a text token (kind 1, upper-cased and rewritten).
struct SqlClausePiece {
  enum : uint8_t { HostVar = 0, Text = 1 };
  uint8_t kind = Text;
  SqlHostVar* hostVar = nullptr;
  AString text;
};

// Named apart from the part library's stored clause record of the same idea.
class GenSqlClause {
 public:
  explicit GenSqlClause(Enum_SqlClauseType t) : type(t) {}
  ~GenSqlClause();
  GenSqlClause(const GenSqlClause&) = delete;
  GenSqlClause& operator=(const GenSqlClause&) = delete;

  Enum_SqlClauseType type;
  std::vector<SqlClausePiece> pieces;
  std::vector<SqlHostVar*> hostVars;  // owned, text order
};

class SqlStatement {
 public:
  explicit SqlStatement(const FunSqlClause* first) : clauseDefinitions(first) {}
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // The first clause of that type; null when none.
  GenSqlClause* findClause(Enum_SqlClauseType type) const;
  // The SET list a REPLACE writes at the update cursor that `cursorProcess`
  // declares: the cursor's own where the row gave one, else the SET clause.
  const GenSqlClause* setClauseFor(const Tvl_Process* cursorProcess) const;

  const FunSqlClause* clauseDefinitions;  // owned by the process definition
  std::vector<GenSqlClause*> clauses;        // owned, definition order
  // A REPLACE without a SET of its own changes, at each static update
  // cursor, the columns that cursor lists; the lists that differ from the
  // SET clause, by the process that declares the cursor (owned).
  std::vector<std::pair<const Tvl_Process*, GenSqlClause*>> cursorSets;
  // The clauses the row gives (its defaults and its join condition) are in.
  ABoolean recordClausesAdded = 0;
};

// Temporary host variables, one per distinct shape, for the whole run; the
// end of the run deletes them.
class StandinSqlHostVar {
 public:
  // The standin of that shape with one more instance in use; made when new.
  static StandinSqlHostVar* use(uint8_t dataType, uint32_t length, uint32_t decimals, ABoolean evenSql);
  static void resetInUse();
  static sequence& list();  // seqnode<StandinSqlHostVar*>
  // Deletes every standin and empties the list (the end of a run).
  static void deleteAll();

  // "QYWSQLTMP-" + type + "-" + length + "-" + decimals + "-" + even + "-" + instance.
  AString name(int32_t instance) const;
  AString cobolName(int32_t instance) const;

  int32_t inUse = 0;
  int32_t maxInUse = 0;
  uint8_t dataType = 0;
  uint32_t length = 0;
  uint32_t decimals = 0;
  ABoolean evenSql = 0;
  ABoolean isVarLength = 0;
};

// A cursor of one process over an SQL row record; the process owns it and
// the record lists it.
class SqlCursor {
 public:
  // Numbers the cursor after the record's cursors; the record's first cursor
  // also gives the record its SQL row number.
  SqlCursor(Tvl_Process* process, Tvl_Record* record);
  SqlCursor(const SqlCursor&) = delete;
  SqlCursor& operator=(const SqlCursor&) = delete;
  // "QYW" + the record's row number and the cursor's number, three digits
  // each, + the application's source name.
  AString Name(const Tvl_Appl* appl) const;

  Tvl_Process* statement = nullptr;
  Tvl_Record* record = nullptr;
  int32_t id = 0;
  static int labelNumber;
};

void resetSqlStatics();

// ---- analysis -------------------------------------------------------------------

// The flags of the open parenthesis levels of one statement: 1 where the
// level belongs to a search condition.
using SqlSearchStack = std::vector<uint8_t>;

// Cuts one clause text into pieces while it is parsed.
class SqlClauseScanner {
 public:
  SqlClauseScanner() = default;
  // A clause whose parse a condition cut short goes with the scanner.
  ~SqlClauseScanner() { delete clause_; }
  SqlClauseScanner(const SqlClauseScanner&) = delete;
  SqlClauseScanner& operator=(const SqlClauseScanner&) = delete;
  // Prepares one clause: maps its code, makes its clause and pushes the
  // clause's search-condition flag.
  void start(const FunSqlClause* definition, Tvl_Appl* appl, Tvl_Process* process, SqlSearchStack& stack);
  // The same over a text of one's own (for tests and the fuzz target).
  void start(uint8_t code, const AString& text, Tvl_Appl* appl, Tvl_Process* process, SqlSearchStack& stack);
  // Turns every token into a piece; answers the finished clause (the caller owns it).
  GenSqlClause* parseClause(SqlSearchStack& stack);
  // The next token in `buffer` (which it answers); null at the end of the text.
  AString* nextToken(AString& buffer);
  // Moves to the next significant character; false at the end of the text.
  bool skipBlanksAndComments();

 private:
  bool continuesNumber(size_t at) const;
  char at(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  void copyPair(AString& buffer, const char* error);

  GenSqlClause* clause_ = nullptr;
  Tvl_Appl* appl_ = nullptr;
  Tvl_Process* process_ = nullptr;
  Enum_SqlClauseType type_ = sqlClause_SELECT;
  std::string text_;  // the clause text, up to its length or first NUL
  char marker_ = ':';
  size_t pos_ = 0;
};

// Builds every clause of one statement.
void analyzeSqlStatement(SqlStatement* statement, Tvl_Appl* appl, Tvl_Process* process);
// The column name of the SQL row item `name` of the record; stops the run when none.
AString GetColumnName(const AString& name, Tvl_Record* record);

// The table list of the process-option statement of the process's block;
// null when it has none. Tests may answer through the hook instead.
sequence* sqlProcessOptionTables(Tvl_Process* process);  // seqnode<Tvl_Table*>
extern sequence* (*sqlProcessOptionTablesHook)(Tvl_Process* process);
