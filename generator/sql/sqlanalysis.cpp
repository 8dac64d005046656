// The SQL analysis of a generate-application task: every process's clause
// texts become the statement model, with host variables resolved, LIKE
// operands numbered, dynamic execution decided, cursors made and standins
// handed out. The clause texts are outside input: the scanner never reads
// past a clause's stated length and stops the run on an unfinished literal.
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <vector>
#include <unordered_set>

#include "appl.h"
#include "condition.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sosi.h"
#include "sqlmodel.h"
#include "statement.h"
#include "taskset.h"
#include "zvqcmn40.h"

ModuleSlot modYRBANSQL("YRBANSQL", "E7");

namespace {

constexpr uint8_t kSqlRowRecord = 6;
constexpr uint8_t kDelete = 4, kInquiry = 7, kReplace = 8, kSetInq = 11, kSetUpd = 12, kUpdate = 14;
constexpr size_t kLongToken = 49;

[[noreturn]] void fail(int site, const char* text) { raiseSqlError(modYRBANSQL, site, text); }

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool lead(char c) { return AString::isLeadByte(static_cast<unsigned char>(c)); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The operator sets of the control task; without a code page the not-signs
// are left out, so every set still ends tokens where its other characters do.
const AString& operators1() {
  static const AString fallback("\n\r\t;+*/|=<>, ");
  return Task_Control::stringWithNotSignInIt1.empty() ? fallback : Task_Control::stringWithNotSignInIt1;
}
const AString& operators2() {
  static const AString fallback("=<>");
  return Task_Control::stringWithNotSignInIt2.empty() ? fallback : Task_Control::stringWithNotSignInIt2;
}
const AString& operators3() {
  static const AString fallback("\n\r\t;()+-*/=<> ");
  return Task_Control::stringWithNotSignInIt3.empty() ? fallback : Task_Control::stringWithNotSignInIt3;
}
bool in(const AString& set, char c) { return c != '\0' && set.indexOf(c) != 0; }

bool isOperator(const AString& token, const AString& op) { return !op.empty() && token == op; }

AString rewriteOperator(const AString& token) {
  if (isOperator(token, Task_Control::notEquals) || isOperator(token, Task_Control::caretEquals)) return "<>";
  if (isOperator(token, Task_Control::notLessThan) || isOperator(token, Task_Control::caretLessThan)) return ">=";
  if (isOperator(token, Task_Control::notGreaterThan) || isOperator(token, Task_Control::caretGreaterThan))
    return "<=";
  return token;
}

// A long literal with double-byte content becomes a literal host variable.
Tvl_Symbol* longLiteral(const AString& token) {
  const size_t n = token.length();
  if (n < 3) return nullptr;
  const char first = token.charAt(1), second = token.charAt(2);
  if (first == 'G' && (second == '\'' || second == '"')) return Tvl_LitStringDBCS::create(token.subString(3, n - 3));
  if ((first == '\'' || first == '"') && token.charAt(n) == first) {
    AString inside = token.subString(2, n - 2);
    if (inside.includesDBCS()) return Tvl_LitStringMixed::create(inside, taskSet.targSys() != sys_QL5TOVA);
  }
  return nullptr;
}

bool isRecordItemKind(uint32_t kind) {
  return (kind & (sym_RecordItem800 | sym_RecordItem2000 | sym_RecordItem4000 | sym_RecordItem8000)) != 0;
}

bool needsStandin(const SqlHostVar& h) {
  const Tvl_Symbol* s = h.symbol;
  const uint32_t kind = s->symbolType();
  if (h.subscript || kind == sym_TableItem) return true;
  if (isRecordItemKind(kind)) {
    auto* item = static_cast<const Tvl_RecordTableItem*>(static_cast<const Tvl_ItemInstance*>(s));
    if (item->level == 77 || item->parent || item->firstChild) return true;
  }
  const Enum_SqlClauseType type = h.clause ? h.clause->type : Enum_SqlClauseType{sqlClause_SELECT};
  if ((type == sqlClause_WHERE || type == sqlClause_SQLEXEC) && s->evenSql() &&
      (s->dataType() == dt_PACK || s->dataType() == dt_PACF))
    return true;
  if (s->parameterMark || (s->owner() && s->owner()->parameterMark)) return true;
  return isRestrictedSqlTarget() && kind != sym_RecordItem8000;
}

// The process that `updateProcessName` names, kept for the writers.
Tvl_Process* updateProcessOf(Tvl_Process* p) {
  if (!p->updateProcess && !p->updateProcessName.empty()) p->updateProcess = Tvl_Process::find(p->updateProcessName);
  return p->updateProcess;
}

// The object records of the dynamic update cursors. The analysis changes the
// dynamic flag of REPLACE and DELETE processes only, so the set holds for
// all of it.
std::unordered_set<const Tvl_Record*> dynamicUpdateRecords() {
  std::unordered_set<const Tvl_Record*> out;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) {
    const Tvl_Process* o = n->element;
    if ((o->procOption == kSetUpd || o->procOption == kUpdate) && o->buildDynSql) out.insert(o->objectRecord);
  }
  return out;
}

void inheritDynamic(Tvl_Process* p, const std::unordered_set<const Tvl_Record*>& dynamicUpdates) {
  Tvl_Process* update = p->procOption == kReplace ? updateProcessOf(p) : nullptr;
  if (!p->buildDynSql && update) {
    p->buildDynSql = update->buildDynSql;
    return;
  }
  if (((p->procOption == kReplace && !update) || p->procOption == kDelete) && dynamicUpdates.count(p->objectRecord))
    p->buildDynSql = 1;
}

}  // namespace

AString GetColumnName(const AString& name, Tvl_Record* record) {
  if (record && record->items)
    for (auto* n = seqFirst<Tvl_RecordItem*>(*record->items); n; n = n->nextNode())
      if (n->element->symbolType() == sym_RecordItem8000 && n->element->tvlName() == name) return n->element->sqlColName;
  fail(7, "Symbol not found in GetColumnName");
}

namespace {

// The column a "!NAME" of a process's clause names: an item of the SQL row
// the process works on. A name that is no column of it is the user's mistake.
AString columnOf(const AString& name, Tvl_Process* process) {
  Tvl_Record* record = process ? process->objectRecord : nullptr;
  if (!process) return GetColumnName(name, record);
  if (record && record->items)
    for (auto* n = seqFirst<Tvl_RecordItem*>(*record->items); n; n = n->nextNode())
      if (n->element->symbolType() == sym_RecordItem8000 && n->element->tvlName() == name) return n->element->sqlColName;
  if (!record)
    logicFaultAt(modYRBANSQL, 8, msgStatementFault, blockText(*process),
                 {"!" + name + " in an SQL clause names a column of the process's object, and the process has no "
                  "SQL row as its object"});
  logicFaultAt(modYRBANSQL, 8, msgHasNoItem, blockText(*process), {"SQL row", record->tvlName(), name});
}

}  // namespace

// ---- the scanner ------------------------------------------------------------------

void SqlClauseScanner::start(const FunSqlClause* definition, Tvl_Appl* appl, Tvl_Process* process,
                             SqlSearchStack& stack) {
  const char* text = definition->clauseText.get();
  AString copy;
  if (text) {
    size_t n = 0;
    while (n < definition->clauseLength && text[n] != '\0') ++n;
    copy = AString(std::string_view(text, n));
  }
  start(definition->clause, copy, appl, process, stack);
}

void SqlClauseScanner::start(uint8_t code, const AString& text, Tvl_Appl* appl, Tvl_Process* process,
                             SqlSearchStack& stack) {
  Enum_SqlClauseType type;
  if (!sqlClauseTypeOf(code, type)) fail(1, "Invalid clause type received");
  delete clause_;
  appl_ = appl;
  process_ = process;
  type_ = type;
  text_ = text.str();
  const size_t nul = text_.find('\0');
  if (nul != std::string::npos) text_.resize(nul);
  marker_ = taskSet.charSqlHostVar();
  pos_ = 0;
  clause_ = new GenSqlClause(type);
  stack.push_back(type == sqlClause_WHERE ? 1 : 0);
}

bool SqlClauseScanner::skipBlanksAndComments() {
  for (;;) {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (c != ';' && !(c == '/' && at(pos_ + 1) == '*')) return true;
    while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  }
}

bool SqlClauseScanner::continuesNumber(size_t i) const {
  const char next = at(i + 1);
  if (taskSet.decimalPoint() == ',' && (isDigit(next) || next == ',' || next == ')')) return true;
  return taskSet.thousandMark() == ',' && isDigit(next);
}

void SqlClauseScanner::copyPair(AString& buffer, const char* error) {
  if (pos_ + 1 >= text_.size()) fail(2, error);
  buffer += text_[pos_];
  buffer += text_[pos_ + 1];
  pos_ += 2;
}

AString* SqlClauseScanner::nextToken(AString& buffer) {
  buffer = AString();
  if (!skipBlanksAndComments()) return nullptr;
  const size_t n = text_.size();
  const char c = text_[pos_];
  const char next = at(pos_ + 1);

  if (c == marker_) {  // a host variable: no shift characters are inserted
    buffer += c;
    ++pos_;
    bool subscript = false;
    while (pos_ < n) {
      const char h = text_[pos_];
      if (h == marker_ || in(operators1(), h)) break;
      if (lead(h)) {
        copyPair(buffer, "Hit end of string inside of DBCS pair");
        continue;
      }
      if (h == '(') {
        subscript = true;
      } else if (h == ')') {
        if (subscript) {
          buffer += h;
          ++pos_;
        }
        break;
      }
      buffer += upper(h);
      ++pos_;
    }
    return &buffer;
  }

  if (in(operators2(), c)) {
    while (pos_ < n && in(operators2(), text_[pos_])) buffer += text_[pos_++];
  } else if (c == '|') {
    while (pos_ < n && text_[pos_] == '|') buffer += text_[pos_++];
  } else if (AString("()+-*/ ").indexOf(c)) {
    buffer += c;
    ++pos_;
  } else if (c == ',' && !continuesNumber(pos_)) {
    buffer += c;
    ++pos_;
  } else if (c == 'G' && (next == '\'' || next == '"')) {
    // A double-byte literal: byte pairs up to the closing quote or the line's end.
    const char quote = next;
    buffer += "G'";
    pos_ += 2;
    while (pos_ < n && text_[pos_] != '\r' && text_[pos_] != '\n' && text_[pos_] != quote)
      copyPair(buffer, "Hit end of string inside of DBCS pair");
    if (pos_ >= n) fail(3, "Hit end of string inside of DBCS literal");
    buffer += text_[pos_] == quote ? '\'' : text_[pos_];
    ++pos_;
  } else if (c == '"' || c == '\'') {
    buffer += c;
    ++pos_;
    for (;;) {
      if (pos_ >= n || text_[pos_] == '\r' || text_[pos_] == '\n') fail(4, "Hit end of string inside of literal");
      const char l = text_[pos_];
      if (lead(l)) {
        copyPair(buffer, "Hit end of string inside of DBCS literal");
        continue;
      }
      if (l == c) {
        buffer += l;
        ++pos_;
        if (at(pos_) != c) break;
        buffer += c;
        ++pos_;
        continue;
      }
      if (c == '\'' && l == '"') buffer += '"';
      buffer += l;
      ++pos_;
    }
  } else {
    // A word; a quoted part inside it keeps its case.
    while (pos_ < n) {
      const char w = text_[pos_];
      if (w == '\r' || w == '\n' || w == marker_ || in(operators3(), w)) break;
      if (w == ',' && !continuesNumber(pos_)) break;
      if (lead(w)) {
        copyPair(buffer, "DBCS character pair missing second character");
        continue;
      }
      if (w == '"' || w == '\'') {
        buffer += w;
        ++pos_;
        while (pos_ < n) {
          const char q = text_[pos_];
          if (lead(q) && pos_ + 1 < n) {
            buffer += q;
            buffer += text_[pos_ + 1];
            pos_ += 2;
            continue;
          }
          buffer += q;
          ++pos_;
          if (q != w) continue;
          if (at(pos_) != w) break;
          buffer += w;
          ++pos_;
        }
        continue;
      }
      buffer += upper(w);
      ++pos_;
    }
    if (buffer.empty()) buffer += text_[pos_++];  // a character no rule takes: a token of its own
  }
  if (buffer.includesDBCS()) buffer = insertSOSI(buffer);
  return &buffer;
}

GenSqlClause* SqlClauseScanner::parseClause(SqlSearchStack& stack) {
  pos_ = 0;
  bool like = false;
  AString token;
  while (nextToken(token)) {
    if (token == "WHERE") {
      if (stack.empty()) stack.push_back(1);
      stack.back() = 1;
    } else if (token == "(") {
      stack.push_back(stack.empty() ? 0 : stack.back());
    } else if (token == ")") {
      if (!stack.empty()) stack.pop_back();
    } else if (token == "SELECT" || token == "GROUP" || token == "HAVING") {
      if (stack.empty()) stack.push_back(0);
      stack.back() = 0;
    }
    SqlClausePiece piece;
    if (token.charAt(1) == marker_) {
      auto* h = new SqlHostVar(token.subString(2), appl_, process_, clause_);
      if (like) h->likeNumber = ++SqlHostVar::max_likeNum;
      if (!stack.empty() && stack.back() == 1) h->inSearchCondition = 1;
      piece.kind = SqlClausePiece::HostVar;
      piece.hostVar = h;
    } else if (token.charAt(1) == '!') {
      piece.text = columnOf(token.subString(2), process_);
    } else if (token == "LIKE" && type_ == sqlClause_WHERE) {
      piece.text = token;
      like = true;
    } else if (token.length() < kLongToken) {
      piece.text = rewriteOperator(token);
    } else if (Tvl_Symbol* literal = longLiteral(token)) {
      piece.kind = SqlClausePiece::HostVar;
      piece.hostVar = new SqlHostVar(literal, appl_, process_, clause_);
    } else {
      piece.text = token;
    }
    if (piece.kind == SqlClausePiece::Text && piece.text != "LIKE") like = false;
    clause_->pieces.push_back(std::move(piece));
  }
  GenSqlClause* done = clause_;
  clause_ = nullptr;
  return done;
}

void analyzeSqlStatement(SqlStatement* statement, Tvl_Appl* appl, Tvl_Process* process) {
  SqlSearchStack stack;
  const AString member = process ? process->tvlName() : AString();
  forEachInChain(statement->clauseDefinitions, modYRBANSQL, member, [&](const FunSqlClause* definition) {
    SqlClauseScanner scanner;
    scanner.start(definition, appl, process, stack);
    statement->clauses.push_back(scanner.parseClause(stack));
  });
}

namespace {

// REPLACE and DELETE change the row that a cursor of their record stands on
// (WHERE CURRENT OF); they open no cursor of their own. Their guard and
// closing lines name the record's cursor block and close section, which
// exist once any process opens a cursor of the record; when that cursor is
// no update cursor the guard ends the run with error 0086. A record with no
// cursor at all has neither, and the program could not compile.
void checkPositionedChanges() {
  constexpr int kNoCursor = 91;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) {
    const Tvl_Process* p = n->element;
    const Tvl_Record* record = p->objectRecord;
    if ((p->procOption != kReplace && p->procOption != kDelete) || !record || record->recordType != kSqlRowRecord)
      continue;
    if (record->cursors.count) continue;
    Cnd_Severe error(modYRBANSQL, 4, kNoCursor);
    error.addInsert(p->tvlName());
    error.addInsert(enumToString(static_cast<Enum_ProcOption>(p->procOption)));
    error.addInsert(record->tvlName());
    error.trap();
  }
}

// ---- the clauses a process leaves to its record ------------------------------------

// The definition codes of the clauses built here.
constexpr uint8_t kCodeSelect = 0, kCodeInto = 1, kCodeSet = 2, kCodeWhere = 3, kCodeForUpdate = 6, kCodeValues = 7,
                  kCodeInsertColumns = 8, kCodeFrom = 10, kCodeUpdate = 11, kCodeDeleteFrom = 12,
                  kCodeInsertInto = 14;
constexpr uint8_t kReadOnlyColumn = 0x01, kKeyColumn = 0x02;
constexpr uint8_t kAdd = 1;

bool takesRecordClauses(uint8_t option) {
  return option == kAdd || option == kDelete || option == kInquiry || option == kReplace || option == kSetInq ||
         option == kSetUpd || option == kUpdate;
}

// The items of the row that name a column, in record order; `without` leaves
// out the columns with any of those marks.
std::vector<const Tvl_RecordItem*> rowColumns(const Tvl_Record& record, uint8_t without) {
  std::vector<const Tvl_RecordItem*> out;
  if (record.items)
    for (auto* n = seqFirst<Tvl_RecordItem*>(*record.items); n; n = n->nextNode()) {
      const Tvl_RecordItem* item = n->element;
      if (item->symbolType() != sym_RecordItem8000 || item->sqlColName.empty()) continue;
      if (item->sqlColumnFlags & without) continue;
      out.push_back(item);
    }
  return out;
}

AString upperText(const AString& text) {
  AString out = text;
  out.upperCase();
  return out;
}

// A column as an UPDATE's SET and a cursor's FOR UPDATE OF name it: without
// the table or label that qualifies it in a query.
AString unqualified(const AString& column) {
  if (column.indexOf('"')) return column;
  if (size_t dot = column.lastIndexOf('.')) return column.subString(dot + 1);
  return column;
}

// The item of the row whose column a select-list or column-list word names
// ("COL" or "LABEL.COL"); null when none does.
const Tvl_RecordItem* columnItem(const Tvl_Record& record, const AString& word) {
  AString column = word;
  if (size_t dot = column.lastIndexOf('.')) column = column.subString(dot + 1);
  for (const Tvl_RecordItem* item : rowColumns(record, 0))
    if (upperText(item->sqlColName) == upperText(column)) return item;
  return nullptr;
}

// A list of columns or host variables separated by commas, optionally in one
// pair of parentheses: the items it names, or nothing when an entry is
// anything else (an expression, a constant, an item of another record).
std::optional<std::vector<const Tvl_RecordItem*>> listedItems(const GenSqlClause& clause, const Tvl_Record& record,
                                                              bool hostVariables) {
  std::vector<const SqlClausePiece*> pieces;
  for (const SqlClausePiece& piece : clause.pieces) pieces.push_back(&piece);
  auto isText = [](const SqlClausePiece* p, const char* t) { return p->kind == SqlClausePiece::Text && p->text == t; };
  if (pieces.size() >= 2 && isText(pieces.front(), "(") && isText(pieces.back(), ")"))
    pieces = std::vector<const SqlClausePiece*>(pieces.begin() + 1, pieces.end() - 1);
  std::vector<const Tvl_RecordItem*> items;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const SqlClausePiece* p = pieces[i];
    if (i % 2) {
      if (!isText(p, ",")) return std::nullopt;
      continue;
    }
    const Tvl_RecordItem* item = nullptr;
    if (hostVariables && p->kind == SqlClausePiece::HostVar) {
      const Tvl_Symbol* s = p->hostVar->symbol;
      if (s && s->symbolType() == sym_RecordItem8000 && s->owner() == &record && !p->hostVar->subscript)
        item = static_cast<const Tvl_RecordItem*>(
            static_cast<const Tvl_RecordTableItem*>(static_cast<const Tvl_ItemInstance*>(s)));
      if (item && item->sqlColName.empty()) item = nullptr;
    } else if (!hostVariables && p->kind == SqlClausePiece::Text) {
      item = columnItem(record, p->text);
    }
    if (!item) return std::nullopt;
    items.push_back(item);
  }
  if (items.empty() || pieces.size() % 2 == 0) return std::nullopt;
  return items;
}

class RecordClauses {
 public:
  RecordClauses(Tvl_Appl* appl, Tvl_Process* process, Tvl_Record& record)
      : appl_(appl), process_(process), record_(record), marker_(taskSet.charSqlHostVar()) {}

  void addAll() {
    // An update cursor's clauses are in once a REPLACE has asked for its list.
    if (process_->sqlStatement->recordClausesAdded) return;
    process_->sqlStatement->recordClausesAdded = 1;
    const uint8_t o = process_->procOption;
    if (o == kInquiry || o == kSetInq || o == kSetUpd || o == kUpdate) {
      addSelectAndInto();
      if (!has(sqlClause_FROM)) addTables(kCodeFrom, true);
      addJoinCondition();
      if ((o == kSetUpd || o == kUpdate) && !has(sqlClause_FORUPDATE)) addForUpdateOf();
    } else if (o == kAdd) {
      if (!has(sqlClause_INSERTINTO)) addTables(kCodeInsertInto, false);
      addInsertLists();
    } else if (o == kReplace) {
      if (!has(sqlClause_UPDATE)) addTables(kCodeUpdate, false);
      if (!has(sqlClause_SET)) addSetClauses();
    } else if (o == kDelete) {
      if (!has(sqlClause_DELETEFROM)) addTables(kCodeDeleteFrom, false);
    }
  }

 private:
  bool has(Enum_SqlClauseType type) const { return process_->sqlStatement->findClause(type) != nullptr; }
  const GenSqlClause* clause(Enum_SqlClauseType type) const { return process_->sqlStatement->findClause(type); }

  [[noreturn]] void noDefault(const char* clauseName, const AString& reason) const {
    Cnd_Severe error(modYRBANSQL, 9, 98);
    error.addInsert(process_->tvlName());
    error.addInsert(enumToString(static_cast<Enum_ProcOption>(process_->procOption)));
    error.addInsert(clauseName);
    error.addInsert(record_.tvlName());
    error.addInsert(reason);
    error.trap();
  }

  void add(uint8_t code, const AString& text) {
    SqlSearchStack stack;
    SqlClauseScanner scanner;
    scanner.start(code, text, appl_, process_, stack);
    process_->sqlStatement->clauses.push_back(scanner.parseClause(stack));
  }

  AString hostVariable(const Tvl_RecordItem* item) const { return AString(std::string(1, marker_)) + item->tvlName(); }

  template <class F>
  static AString join(const std::vector<const Tvl_RecordItem*>& items, F text) {
    AString out;
    for (const Tvl_RecordItem* item : items) {
      if (!out.empty()) out += ", ";
      out += text(item);
    }
    return out;
  }

  static const char* sqlClauseKeywordName(Enum_SqlClauseType type) {
    switch (type) {
      case sqlClause_FROM: return "FROM";
      case sqlClause_UPDATE: return "UPDATE";
      case sqlClause_DELETEFROM: return "DELETE FROM";
      default: return "INSERT INTO";
    }
  }

  // The tables the row comes from, as the FROM list names them (with their
  // labels), or the first of them, which an INSERT, UPDATE or DELETE changes.
  // A table name is one word as the record gives it; a table named by a host
  // variable is spelled into the statement at run time.
  void addTables(uint8_t code, bool all) {
    const Tvl_Record& names = record_.altSpecRecord ? *record_.altSpecRecord : record_;
    Enum_SqlClauseType type;
    sqlClauseTypeOf(code, type);
    auto clause = std::make_unique<GenSqlClause>(type);
    auto text = [&](const AString& t) {
      SqlClausePiece piece;
      piece.text = t;
      clause->pieces.push_back(std::move(piece));
    };
    for (auto* n = seqFirst<SqlTableName>(names.sqlTables); n; n = n->nextNode()) {
      const SqlTableName& t = n->element;
      if (t.name.empty()) continue;
      if (!clause->pieces.empty()) text(",");
      if (t.isHostVariable) {
        SqlClausePiece piece;
        piece.kind = SqlClausePiece::HostVar;
        piece.hostVar = new SqlHostVar(t.name, appl_, process_, clause.get());
        clause->pieces.push_back(std::move(piece));
      } else {
        text(t.name);
      }
      if (!all) break;
      if (labelShown(t)) text(t.label);
    }
    if (clause->pieces.empty()) noDefault(sqlClauseKeywordName(type), "it names no SQL table");
    process_->sqlStatement->clauses.push_back(clause.release());
  }

  const Tvl_Record& names() const { return record_.altSpecRecord ? *record_.altSpecRecord : record_; }

  // The columns an update cursor may change. Without the ANSI option its
  // declaration names them, so a row of key and read-only columns has none
  // to name; with it the declaration names none, and such a row is read for
  // update all the same (a DELETE of the row needs no column).
  void addForUpdateOf() {
    if (taskSet.useAnsiSql() && rowColumns(record_, kReadOnlyColumn | kKeyColumn).empty()) return;
    add(kCodeForUpdate, join(updatableColumns("FOR UPDATE OF"), [](const Tvl_RecordItem* i) {
          return unqualified(i->sqlColName);
        }));
  }

  // Whether the words of `text` qualify a name with `label` ("T1.COL").
  static bool qualifiesWith(const AString& text, const AString& label) {
    const std::string t = upperText(text).str(), l = upperText(label).str() + ".";
    auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
                                        c == '#' || c == '@' || c == '$'; };
    for (size_t at = t.find(l); at != std::string::npos; at = t.find(l, at + 1))
      if (at == 0 || !nameChar(t[at - 1])) return true;
    return false;
  }

  // A table the user gave no label is labelled by the import ("T" and a
  // number), and a label in FROM hides the table's own name. Such a label
  // stands in FROM only where something the statement reads names it: the
  // row's column names, its join condition, the process's clauses; or where
  // two tables of the row have one name. A label of any other form is the
  // user's and always stands.
  bool labelShown(const SqlTableName& table) const {
    const AString& label = table.label;
    if (label.empty()) return false;
    const std::string l = upperText(label).str();
    const bool generated = l.size() >= 2 && l[0] == 'T' && l[1] != '0' &&
                           std::all_of(l.begin() + 1, l.end(), [](char c) { return isDigit(c); });
    if (!generated) return true;
    int sameName = 0;
    for (auto* n = seqFirst<SqlTableName>(names().sqlTables); n; n = n->nextNode())
      sameName += upperText(n->element.name) == upperText(table.name);
    if (sameName > 1 || qualifiesWith(names().joinCondition, label)) return true;
    for (const Tvl_RecordItem* item : rowColumns(record_, 0))
      if (qualifiesWith(item->sqlColName, label)) return true;
    for (const GenSqlClause* c : process_->sqlStatement->clauses)
      for (const SqlClausePiece& piece : c->pieces)
        if (piece.kind == SqlClausePiece::Text && qualifiesWith(piece.text, label)) return true;
    return false;
  }

  // Whether the condition pieces hold an OR outside parentheses, which would
  // bind looser than the AND that joins them to another condition.
  static bool hasTopLevelOr(const std::vector<SqlClausePiece>& pieces, size_t from) {
    int depth = 0;
    for (size_t i = from; i < pieces.size(); ++i) {
      const SqlClausePiece& piece = pieces[i];
      if (piece.kind != SqlClausePiece::Text) continue;
      if (piece.text == "(") ++depth;
      else if (piece.text == ")") --depth;
      else if (depth == 0 && piece.text == "OR") return true;
    }
    return false;
  }

  // The row's join condition holds for every row the process reads: it
  // stands in the WHERE clause ahead of the process's own condition, joined
  // by AND. Without it a row of two tables would read every pairing of
  // their rows.
  void addJoinCondition() {
    const AString& condition = names().joinCondition;
    if (condition.str().find_first_not_of(" \r\n\t") == std::string::npos) return;
    SqlSearchStack stack;
    SqlClauseScanner scanner;
    scanner.start(kCodeWhere, AString("WHERE ") + condition, appl_, process_, stack);
    std::unique_ptr<GenSqlClause> joined(scanner.parseClause(stack));
    if (joined->pieces.size() < 2) return;  // a condition of comments only
    GenSqlClause* own = process_->sqlStatement->findClause(sqlClause_WHERE);
    if (!own) {
      process_->sqlStatement->clauses.push_back(joined.release());
      return;
    }
    const bool keyword = !own->pieces.empty() && own->pieces.front().kind == SqlClausePiece::Text &&
                         own->pieces.front().text == "WHERE";
    const size_t first = keyword ? 1 : 0;
    std::vector<SqlClausePiece> pieces;
    auto text = [&](const char* t) {
      SqlClausePiece piece;
      piece.text = t;
      pieces.push_back(std::move(piece));
    };
    const bool ownCondition = own->pieces.size() > first;
    const bool wrapJoin = ownCondition && hasTopLevelOr(joined->pieces, 1);
    const bool wrapOwn = ownCondition && hasTopLevelOr(own->pieces, first);
    text("WHERE");
    if (wrapJoin) text("(");
    for (size_t i = 1; i < joined->pieces.size(); ++i) pieces.push_back(std::move(joined->pieces[i]));
    if (wrapJoin) text(")");
    if (ownCondition) {
      text("AND");
      if (wrapOwn) text("(");
      for (size_t i = first; i < own->pieces.size(); ++i) pieces.push_back(std::move(own->pieces[i]));
      if (wrapOwn) text(")");
    }
    own->pieces = std::move(pieces);
    // The clause owns its host variables in text order: the join's come first.
    for (SqlHostVar* h : joined->hostVars) h->clause = own;
    own->hostVars.insert(own->hostVars.begin(), joined->hostVars.begin(), joined->hostVars.end());
    joined->hostVars.clear();
  }

  std::vector<const Tvl_RecordItem*> updatableColumns(const char* clauseName) const {
    std::vector<const Tvl_RecordItem*> columns = rowColumns(record_, kReadOnlyColumn | kKeyColumn);
    if (columns.empty()) noDefault(clauseName, "every column of it is a key or read-only column");
    return columns;
  }

  // A REPLACE changes the columns its update cursors were declared to
  // change: those of the FOR UPDATE OF list of the update process it names,
  // else those of each update cursor of the row. A list of other words than
  // the row's columns leaves the row's default. Each static cursor's branch
  // sets its own cursor's list; the statement prepared at run time serves
  // every cursor that goes through it, so it sets the columns all of those
  // list.
  void addSetClauses() {
    std::vector<Tvl_Process*> cursors;
    auto opensUpdateCursor = [&](const Tvl_Process* q) {
      return q && q != process_ && q->objectRecord == &record_ &&
             (q->procOption == kSetUpd || q->procOption == kUpdate);
    };
    if (Tvl_Process* named = updateProcessOf(process_); opensUpdateCursor(named)) {
      cursors.push_back(named);
    } else {
      for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
        if (opensUpdateCursor(n->element)) cursors.push_back(n->element);
    }
    using Columns = std::vector<const Tvl_RecordItem*>;
    auto setText = [this](const Columns& columns) {
      return join(columns, [this](const Tvl_RecordItem* i) { return unqualified(i->sqlColName) + " = " + hostVariable(i); });
    };
    if (cursors.empty()) {
      add(kCodeSet, setText(updatableColumns("SET")));
      return;
    }
    std::vector<Columns> lists;
    for (Tvl_Process* q : cursors) {
      if (!q->sqlStatement) q->sqlStatement = new SqlStatement(nullptr);
      if (q->sqlStatement->clauses.empty()) analyzeSqlStatement(q->sqlStatement, appl_, q);
      RecordClauses(appl_, q, record_).addAll();
      const GenSqlClause* list = q->sqlStatement->findClause(sqlClause_FORUPDATE);
      auto listed = list ? listedItems(*list, record_, false) : std::nullopt;
      lists.push_back(listed ? *listed : updatableColumns("SET"));
    }
    auto common = [&](auto&& takes) {
      std::optional<Columns> out;
      for (size_t i = 0; i < cursors.size(); ++i) {
        if (!takes(cursors[i])) continue;
        if (!out) {
          out = lists[i];
          continue;
        }
        Columns both;
        for (const Tvl_RecordItem* c : *out)
          if (std::find(lists[i].begin(), lists[i].end(), c) != lists[i].end()) both.push_back(c);
        out = both;
      }
      return out;
    };
    // The cursors whose branch runs the prepared statement.
    const bool prepared = process_->buildDynSql || process_->hasHostVarTableName;
    auto throughPrepared = [&](const Tvl_Process* q) {
      return prepared && (process_->hasHostVarTableName || q->buildDynSql);
    };
    Columns main;
    if (std::optional<Columns> shared = common(throughPrepared)) {
      if (shared->empty())
        noDefault("SET", "no column of it is in the FOR UPDATE OF list of every update cursor of it");
      main = *shared;
    } else {
      main = lists.front();
    }
    add(kCodeSet, setText(main));
    for (size_t i = 0; i < cursors.size(); ++i) {
      if (throughPrepared(cursors[i]) || lists[i] == main) continue;
      SqlSearchStack stack;
      SqlClauseScanner scanner;
      scanner.start(kCodeSet, setText(lists[i]), appl_, process_, stack);
      process_->sqlStatement->cursorSets.emplace_back(cursors[i], scanner.parseClause(stack));
    }
  }

  std::vector<const Tvl_RecordItem*> allColumns(const char* clauseName, uint8_t without) const {
    std::vector<const Tvl_RecordItem*> columns = rowColumns(record_, without);
    if (columns.empty()) noDefault(clauseName, "it has no item that names a column");
    return columns;
  }

  // SELECT and INTO stand for each other: an absent one lists what the other
  // names, and both absent mean every column of the row.
  void addSelectAndInto() {
    const GenSqlClause* select = clause(sqlClause_SELECT);
    const GenSqlClause* into = clause(sqlClause_INTO);
    if (select && into) return;
    std::vector<const Tvl_RecordItem*> items;
    if (select && select->pieces.size() == 1 && select->pieces[0].kind == SqlClausePiece::Text &&
        select->pieces[0].text == "*") {
      items = allColumns("INTO", 0);
    } else if (select) {
      auto listed = listedItems(*select, record_, false);
      if (!listed) noDefault("INTO", "its SELECT list names something other than columns of the row");
      items = *listed;
    } else if (into) {
      auto listed = listedItems(*into, record_, true);
      if (!listed) noDefault("SELECT", "its INTO list names something other than items of the row");
      items = *listed;
    } else {
      items = allColumns("SELECT", 0);
    }
    if (!select) add(kCodeSelect, join(items, [](const Tvl_RecordItem* i) { return i->sqlColName; }));
    if (!into) add(kCodeInto, join(items, [this](const Tvl_RecordItem* i) { return hostVariable(i); }));
  }

  // A VALUES list without column names fills the table's columns in order;
  // column names without VALUES take the row's items of those columns.
  void addInsertLists() {
    const GenSqlClause* columns = clause(sqlClause_INSERTCOLUMNS);
    if (has(sqlClause_VALUES)) return;
    std::vector<const Tvl_RecordItem*> items;
    if (columns) {
      auto listed = listedItems(*columns, record_, false);
      if (!listed) noDefault("VALUES", "its INSERTCOLNAME list names something other than columns of the row");
      items = *listed;
    } else {
      items = allColumns("INSERTCOLNAME", kReadOnlyColumn);
      add(kCodeInsertColumns, AString("(") + join(items, [](const Tvl_RecordItem* i) { return i->sqlColName; }) + ")");
    }
    add(kCodeValues, AString("(") + join(items, [this](const Tvl_RecordItem* i) { return hostVariable(i); }) + ")");
  }

  Tvl_Appl* appl_;
  Tvl_Process* process_;
  Tvl_Record& record_;
  char marker_;
};

}  // namespace

void Task_GenAppl::analyzeSQL() {
  const std::unordered_set<const Tvl_Record*> dynamicUpdates = dynamicUpdateRecords();
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) {
    Tvl_Process* p = n->element;
    Tvl_Record* row = p->objectRecord && p->objectRecord->recordType == kSqlRowRecord ? p->objectRecord : nullptr;
    // A process of an SQL row that gives no clauses of its own still has a
    // statement: its record gives every clause.
    if (!p->sqlStatement && row && takesRecordClauses(p->procOption)) p->sqlStatement = new SqlStatement(nullptr);
    if (!p->sqlStatement) continue;
    StandinSqlHostVar::resetInUse();
    appl->hasSQLProcess = 1;
    updateProcessOf(p);
    inheritDynamic(p, dynamicUpdates);
    if (p->buildDynSql) appl->requiresSQLPREPARE = 1;
    if (p->sqlStatement->clauses.empty()) analyzeSqlStatement(p->sqlStatement, appl, p);
    if (row && takesRecordClauses(p->procOption)) RecordClauses(appl, p, *row).addAll();
    // A single-row INQUIRY is one SELECT INTO only while nothing of it is
    // prepared: a prepared statement is always read through a cursor.
    if (Tvl_Record* record = p->objectRecord; record && !p->sqlCursor) {
      const uint8_t o = p->procOption;
      const bool singleSelect = p->hasSqlSingleRow && !p->buildDynSql && !p->hasHostVarTableName;
      if (o == kSetInq || o == kSetUpd || o == kUpdate || (o == kInquiry && !singleSelect)) {
        new SqlCursor(p, record);
        appl->hasSQLCursors = 1;
      }
    }
    for (auto* h = seqFirst<SqlHostVar*>(p->sqlHostVars); h; h = h->nextNode()) {
      SqlHostVar& v = *h->element;
      if (v.likeNumber || v.symbol->symbolType() == sym_LitDBCS || v.symbol->symbolType() == sym_LitMixed) continue;
      if (needsStandin(v)) v.assignStandin();
      if (v.symbol->symbolType() != sym_RecordItem8000 && v.clause && v.clause->type == sqlClause_INTO)
        v.assignIndicatorStandin();
    }
  }
  checkPositionedChanges();
}
