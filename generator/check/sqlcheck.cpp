#include "sqlcheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "cobccheck.h"

namespace sqlcheck {

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool isQuote(char c) { return c == '"' || c == '\''; }

// ---- the program's text, continuation lines joined ------------------------------

// The program text of every line that is not a comment, one blank between
// lines, a continuation line joined to the line it continues; `lineOf` gives
// the 1-based line of every character.
struct Joined {
  std::string text;
  std::vector<size_t> lineOf;
  void add(char c, size_t line) {
    text += c;
    lineOf.push_back(line);
  }
};

Joined joinProgram(const std::string& program) {
  Joined out;
  // The joined text is never longer than the program but by a blank a line.
  out.text.reserve(program.size());
  out.lineOf.reserve(program.size());
  const std::vector<std::string> lines = cobccheck::splitLines(program);
  char quote = 0;  // the literal open at the end of the text so far
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() > 6 && (line[6] == '*' || line[6] == '/')) continue;
    std::string body = line.size() > 7 ? line.substr(7, 65) : std::string();
    size_t from = 0;
    if (line.size() > 6 && line[6] == '-') {
      from = body.find_first_not_of(' ');
      if (from == std::string::npos) continue;
      // A literal goes on after the quote that resumes it; a word goes on
      // with nothing between.
      if (quote && body[from] == quote) ++from;
    } else {
      quote = 0;  // a literal never ends on a line that continues nothing
      if (!out.text.empty()) out.add(' ', i + 1);
    }
    std::string piece = body.substr(from);
    for (char c : piece)
      if (quote ? c == quote : isQuote(c)) quote = quote ? 0 : c;
    // An open literal takes its line up to column 72, trailing blanks too.
    if (quote) piece.resize(65 - from, ' ');
    else piece.erase(piece.find_last_not_of(' ') + 1);
    for (char c : piece) out.add(c, i + 1);
  }
  return out;
}

// A COBOL token of the joined text: a word (a final period or comma not
// counted) or a literal.
struct Word {
  size_t begin, end;
  bool literal;
  std::string up;  // the word in capitals; a literal's content
};

std::vector<Word> cobolWords(const std::string& text) {
  std::vector<Word> out;
  out.reserve(text.size() / 6);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const size_t begin = i;
    if (isQuote(text[i])) {
      const char q = text[i++];
      std::string content;
      while (i < text.size()) {
        if (text[i] == q && i + 1 < text.size() && text[i + 1] == q) {
          content += q;
          i += 2;
        } else if (text[i] == q) {
          ++i;
          break;
        } else {
          content += text[i++];
        }
      }
      out.push_back({begin, i, true, content});
      continue;
    }
    while (i < text.size() && text[i] != ' ') {
      if (isQuote(text[i])) {  // a literal inside a word (X"00") is the word's
        const char q = text[i++];
        while (i < text.size() && text[i] != q) ++i;
        if (i < text.size()) ++i;
      } else {
        ++i;
      }
    }
    std::string w = text.substr(begin, i - begin);
    while (!w.empty() && (w.back() == '.' || w.back() == ',')) w.pop_back();
    out.push_back({begin, i, false, upper(w)});
  }
  return out;
}

// Blanks outside literals collapsed to one, none at either end.
std::string collapse(const std::string& text) {
  std::string out;
  char quote = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote) quote = 0;
      out += c;
    } else if (c == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      if (isQuote(c)) quote = c;
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::vector<Block> sqlBlocks(const std::string& program) {
  std::vector<Block> out;
  const Joined joined = joinProgram(program);
  const std::vector<Word> words = cobolWords(joined.text);
  bool procedure = false;
  std::string section, process;
  auto is = [&](size_t k, const char* up) { return k < words.size() && !words[k].literal && words[k].up == up; };
  for (size_t k = 0; k < words.size(); ++k) {
    if (is(k, "PROCEDURE") && is(k + 1, "DIVISION")) procedure = true;
    if (procedure && !words[k].literal && is(k + 1, "SECTION")) {
      section = words[k].up;
      process.clear();
    }
    // Every process routine names its process for the runtime.
    if (is(k, "MOVE") && k + 3 < words.size() && words[k + 1].literal && is(k + 2, "TO") &&
        is(k + 3, "QYWRTS-PRC-NAME"))
      process = words[k + 1].up;
    if (!is(k, "EXEC") || !is(k + 1, "SQL")) continue;
    size_t end = k + 2;
    while (end < words.size() && !is(end, "END-EXEC") && !is(end, "EXEC")) ++end;
    if (end == words.size() || !is(end, "END-EXEC")) break;
    Block b;
    b.line = joined.lineOf[words[k].begin];
    const size_t from = words[k + 1].end, to = words[end].begin;
    b.text = collapse(joined.text.substr(from, to - from));
    if (procedure) {
      b.section = section;
      b.process = process;
    }
    out.push_back(std::move(b));
    k = end;
  }
  return out;
}

namespace {

// ---- SQL tokens --------------------------------------------------------------------

struct Tok {
  enum Kind { Name, Host, String, Quoted, Number, Punct } kind;
  std::string text;
  std::string up;
  bool blankBefore;
};

bool nameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == '#' || c == '@' || c == '$' || c >= 0x80; }
bool nameChar(unsigned char c) { return nameStart(c) || std::isdigit(c); }
// A COBOL data name, qualified or not, as a host variable spells it.
bool hostChar(unsigned char c) { return nameChar(c) || c == '-' || c == '.'; }

std::vector<Tok> tokenize(const std::string& s) {
  std::vector<Tok> out;
  size_t i = 0;
  bool blank = false;
  auto push = [&](Tok::Kind kind, size_t begin) {
    Tok t{kind, s.substr(begin, i - begin), upper(s.substr(begin, i - begin)), blank};
    out.push_back(std::move(t));
    blank = false;
  };
  // A host variable's name, its subscript in parentheses included.
  auto hostName = [&] {
    while (i < s.size() && hostChar(static_cast<unsigned char>(s[i]))) ++i;
    while (i > 0 && (s[i - 1] == '.' || s[i - 1] == '-')) --i;
    if (i < s.size() && s[i] == '(') {
      size_t close = s.find(')', i);
      if (close != std::string::npos) i = close + 1;
    }
  };
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t begin = i;
    if (std::isspace(c)) {
      blank = true;
      ++i;
    } else if (c == ':' && i + 1 < s.size() && nameChar(static_cast<unsigned char>(s[i + 1]))) {
      ++i;
      hostName();
      // An indicator joined to its variable.
      if (i + 1 < s.size() && s[i] == ':' && nameChar(static_cast<unsigned char>(s[i + 1]))) {
        ++i;
        hostName();
      }
      push(Tok::Host, begin);
    } else if (isQuote(static_cast<char>(c))) {
      ++i;
      while (i < s.size()) {
        if (s[i] == static_cast<char>(c) && i + 1 < s.size() && s[i + 1] == static_cast<char>(c)) i += 2;
        else if (s[i++] == static_cast<char>(c)) break;
      }
      push(c == '\'' ? Tok::String : Tok::Quoted, begin);
    } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
      if (i + 1 < s.size() && (s[i] == 'E' || s[i] == 'e') &&
          (std::isdigit(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '+' || s[i + 1] == '-'))
        for (i += 2; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));) ++i;
      push(Tok::Number, begin);
    } else if (nameStart(c)) {
      while (i < s.size() && nameChar(static_cast<unsigned char>(s[i]))) ++i;
      push(Tok::Name, begin);
    } else {
      static const char* const pairs[] = {"<>", "<=", ">=", "!=", "||", "^=", "!<", "!>"};
      i += 1;
      for (const char* p : pairs)
        if (s.compare(begin, 2, p) == 0) i = begin + 2;
      push(Tok::Punct, begin);
    }
  }
  // ":V INDICATOR :I" is one host variable, as ":V:I" is.
  std::vector<Tok> merged;
  for (size_t k = 0; k < out.size(); ++k) {
    if (out[k].kind == Tok::Host && k + 2 < out.size() && out[k + 1].kind == Tok::Name &&
        out[k + 1].up == "INDICATOR" && out[k + 2].kind == Tok::Host) {
      merged.push_back(out[k]);
      merged.back().text += " INDICATOR " + out[k + 2].text;
      k += 2;
      continue;
    }
    merged.push_back(out[k]);
  }
  return merged;
}

using Toks = std::vector<Tok>;

bool isName(const Toks& t, size_t k, const char* up) { return k < t.size() && t[k].kind == Tok::Name && t[k].up == up; }
bool isPunct(const Toks& t, size_t k, const char* p) { return k < t.size() && t[k].kind == Tok::Punct && t[k].text == p; }

// The position of the words `seq` at parenthesis level 0 from `from`; npos
// when they are not there.
size_t findTop(const Toks& t, std::initializer_list<const char*> seq, size_t from = 0, size_t to = std::string::npos) {
  to = std::min(to, t.size());
  int depth = 0;
  for (size_t k = 0; k < to; ++k) {
    if (isPunct(t, k, "(")) ++depth;
    if (isPunct(t, k, ")")) --depth;
    if (k < from || depth != 0) continue;
    size_t n = 0;
    for (const char* w : seq) {
      if (!isName(t, k + n, w)) break;
      ++n;
    }
    if (n == seq.size()) return k;
  }
  return std::string::npos;
}

// The kinds of rewriting done before SQLite sees a statement, with the
// blocks each was done in.
struct Edits {
  std::vector<std::pair<std::string, std::set<size_t>>> counts;
  size_t block = 0;  // the line of the block being checked
  void note(const std::string& what) {
    auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == what; });
    if (at == counts.end()) counts.emplace_back(what, std::set<size_t>{block});
    else at->second.insert(block);
  }
};

// The text SQLite is given for tokens [from, to): host variables become
// parameters, names with national characters are quoted, CURRENT DATE and
// its kin become SQLite's names.
std::string sqliteText(const Toks& t, size_t from, size_t to, Edits& edits) {
  std::string out;
  to = std::min(to, t.size());
  for (size_t k = from; k < to; ++k) {
    const Tok& tok = t[k];
    if (!out.empty() && tok.blankBefore) out += ' ';
    if (tok.kind == Tok::Host) {
      out += '?';
      edits.note("host variables read as parameters");
    } else if (tok.kind == Tok::Name && tok.up == "CURRENT" &&
               (isName(t, k + 1, "DATE") || isName(t, k + 1, "TIME") || isName(t, k + 1, "TIMESTAMP"))) {
      out += "CURRENT_" + t[++k].up;
      edits.note("CURRENT DATE, TIME and TIMESTAMP read as SQLite's CURRENT_DATE, CURRENT_TIME, CURRENT_TIMESTAMP");
    } else if (tok.kind == Tok::Name &&
               std::any_of(tok.text.begin(), tok.text.end(), [](char c) { return c == '#' || c == '@' || c == '$'; })) {
      out += '"' + tok.text + '"';
      edits.note("names with national characters quoted");
    } else {
      out += tok.text;
    }
  }
  return out;
}

// ---- the database -----------------------------------------------------------------

// A name in double quotes as SQL reads one: a quote inside it doubled. Only
// such a text is a quoted name; any other is a name as written, whatever
// quotes it holds (a part's name is outside input and reaches SQL only quoted).
bool isQuotedName(const std::string& s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] != '"') continue;
    if (i + 2 >= s.size() || s[i + 1] != '"') return false;
    ++i;
  }
  return true;
}

// The name a text stands for: a quoted name's content, its doubled quotes
// single again; any other text as it is.
std::string nameOf(const std::string& name) {
  if (!isQuotedName(name)) return name;
  std::string out;
  for (size_t i = 1; i + 1 < name.size(); ++i) {
    out += name[i];
    if (name[i] == '"') ++i;
  }
  return out;
}

// The name as one SQL identifier: in double quotes, a quote inside it doubled.
std::string quoteName(const std::string& name) {
  std::string out = "\"";
  for (char c : nameOf(name)) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// A name as SQLite compares it: a quoted name's content, any other in capitals.
std::string key(const std::string& name) { return upper(nameOf(name)); }

// The parts of a dotted name, quotes respected.
std::vector<std::string> nameParts(const std::string& name) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (char c : name) {
    if (c == '"') quoted = !quoted;
    if (c == '.' && !quoted) parts.emplace_back();
    else if (c != ' ' || quoted) parts.back() += c;
  }
  return parts;
}

struct DbTable {
  std::string schema, name;  // as written
  std::vector<std::string> columns;
  std::set<std::string> keys;  // the columns, as SQLite compares them
  std::vector<std::string> labels;
  bool described = true;       // a row record describes it
  std::string qualified() const { return (schema.empty() ? "" : quoteName(schema) + ".") + quoteName(name); }
  std::string shownName() const { return (schema.empty() ? "" : schema + ".") + name; }
  void addColumn(const std::string& c) {
    if (keys.insert(key(c)).second) columns.push_back(c);
  }
};

bool isPlainName(const std::string& s) {
  if (isQuotedName(s)) return true;
  return !s.empty() && nameStart(static_cast<unsigned char>(s[0])) &&
         std::all_of(s.begin(), s.end(), [](char c) { return nameChar(static_cast<unsigned char>(c)); });
}

const char* const kHostFunctions[] = {
    "CHAR",    "DATE",     "DAY",       "DAYS",     "DEC",       "DECIMAL",   "DIGITS",  "DOUBLE",
    "FLOAT",   "GRAPHIC",  "HOUR",      "INT",      "INTEGER",   "LCASE",     "LOCATE",  "MICROSECOND",
    "MINUTE",  "MOD",      "MONTH",     "POSSTR",   "SECOND",    "SMALLINT",  "STRIP",   "TIME",
    "TIMESTAMP", "UCASE",  "VALUE",     "VARCHAR",  "VARGRAPHIC", "YEAR",     "CONCAT",  "TRANSLATE",
};

void nullNow(sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); }

class Database {
 public:
  Database() {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
      return;
    }
    sqlite3_extended_result_codes(db_, 1);
    // The names of the parts and the statements of the program are outside
    // input: nothing they say may load code, reach a file or change a setting
    // of the process, so loading is off and every statement is authorized
    // as it is prepared.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_set_authorizer(db_, authorize, this);
    // The host database's scalar functions that SQLite lacks: a statement
    // may name them with any arguments; what they compute is no matter to a
    // statement that is only prepared.
    for (const char* name : kHostFunctions)
      sqlite3_create_function(db_, name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullNow, nullptr, nullptr);
  }
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  const std::string& error() const { return error_; }

  DbTable* find(const std::string& schema, const std::string& name) {
    for (DbTable& t : tables_)
      if (key(t.name) == key(name) && key(t.schema) == key(schema)) return &t;
    return nullptr;
  }
  // The table of that name (its last part) or correlation name, described
  // tables first.
  DbTable* findByNameOrLabel(const std::string& name) {
    for (bool described : {true, false})
      for (DbTable& t : tables_)
        if (t.described == described &&
            (key(t.name) == key(name) ||
             std::any_of(t.labels.begin(), t.labels.end(), [&](const std::string& l) { return key(l) == key(name); })))
          return &t;
    return nullptr;
  }
  DbTable& add(const std::string& dotted, bool described) {
    std::vector<std::string> parts = nameParts(dotted);
    const std::string name = parts.back();
    const std::string schema = parts.size() > 1 ? parts[parts.size() - 2] : std::string();
    if (DbTable* t = find(schema, name)) return *t;
    DbTable t;
    t.schema = schema;
    t.name = name;
    t.described = described;
    tables_.push_back(std::move(t));
    return tables_.back();
  }
  std::deque<DbTable>& tables() { return tables_; }

  // Creates every table; false (with error()) when SQLite refuses one.
  bool create() {
    for (DbTable& t : tables_)
      if (!create(t)) return false;
    return true;
  }
  bool create(DbTable& t) {
    if (!t.schema.empty() && !attached_.count(key(t.schema))) {
      if (!exec("ATTACH DATABASE ':memory:' AS " + quoteName(t.schema))) return false;
      attached_.insert(key(t.schema));
    }
    std::string sql = "CREATE TABLE " + t.qualified() + " (";
    if (t.columns.empty()) sql += quoteName("QYWCHECK_NO_COLUMN");
    for (size_t i = 0; i < t.columns.size(); ++i) sql += (i ? ", " : "") + quoteName(t.columns[i]);
    return exec(sql + ")");
  }
  bool addColumn(DbTable& t, const std::string& column) {
    t.addColumn(column);
    return exec("ALTER TABLE " + t.qualified() + " ADD COLUMN " + quoteName(column));
  }
  // Runs one statement of the check's own making, the names in it quoted;
  // a text that holds a second statement is refused, not run.
  bool exec(const std::string& sql) {
    Building building(*this);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail);
    std::string fault;
    if (rc != SQLITE_OK) {
      fault = deniedOr(sqlite3_errmsg(db_));
    } else if (!stmt) {
      fault = "no statement";
    } else if (!blank(tail, sql)) {
      fault = "more than one statement";
    } else {
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      }
      if (rc != SQLITE_DONE) fault = deniedOr(sqlite3_errmsg(db_));
    }
    sqlite3_finalize(stmt);
    if (fault.empty()) return true;
    error_ = fault + " in " + sql;
    return false;
  }

  struct Prepared {
    bool ok = false;
    std::string message;
    int columns = 0;
  };
  Prepared prepare(const std::string& sql) {
    Prepared p;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    denied_.clear();
    // Only prepared, never run: what a statement would do is no matter to
    // whether the database takes it.
    const int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
      p.message = deniedOr(sqlite3_errmsg(db_));
    } else if (!stmt) {
      p.message = "no statement";
    } else {
      p.columns = sqlite3_column_count(stmt);
      const std::string rest = tail ? std::string(tail) : std::string();
      if (rest.find_first_not_of(" ;") != std::string::npos) p.message = "more than one statement";
      else p.ok = true;
    }
    sqlite3_finalize(stmt);
    return p;
  }

 private:
  // While the check runs a statement of its own: the one time a database is
  // attached, in memory, for a schema the row records name.
  struct Building {
    explicit Building(Database& d) : d(d) {
      d.building_ = true;
      d.denied_.clear();
    }
    ~Building() { d.building_ = false; }
    Database& d;
  };

  static bool blank(const char* tail, const std::string& sql) {
    if (!tail) return true;
    const size_t from = static_cast<size_t>(tail - sql.c_str());
    return from >= sql.size() || sql.find_first_not_of(' ', from) == std::string::npos;
  }

  std::string deniedOr(const char* message) const {
    if (denied_.empty()) return message ? message : "unknown error";
    return "not authorized: " + denied_ + ", and the check reaches nothing but its own tables in memory";
  }

  // The PRAGMAs whose argument names a table or an index to read about.
  static bool readsAbout(const std::string& pragma) {
    static const std::set<std::string> reads = {"TABLE_INFO",       "TABLE_XINFO",       "INDEX_INFO",
                                                "INDEX_XINFO",      "INDEX_LIST",        "FOREIGN_KEY_LIST",
                                                "FOREIGN_KEY_CHECK", "INTEGRITY_CHECK", "QUICK_CHECK"};
    return reads.count(upper(pragma)) != 0;
  }

  // Every action a statement takes is asked for as SQLite prepares it: a
  // statement reads and changes the tables of this database in memory, and
  // nothing else (PRAGMA temp_store_directory = ... would set the folder of
  // every temporary file of the process as soon as it is prepared).
  static int authorize(void* self, int action, const char* first, const char* second, const char*, const char*) {
    Database& d = *static_cast<Database*>(self);
    const std::string a = first ? first : "", b = second ? second : "";
    switch (action) {
      case SQLITE_ATTACH:
        if (d.building_ && a == ":memory:") return SQLITE_OK;
        d.denied_ = "ATTACH reaches a database file";
        return SQLITE_DENY;
      case SQLITE_DETACH:
        d.denied_ = "DETACH";
        return SQLITE_DENY;
      case SQLITE_PRAGMA:
        if (!second || readsAbout(a)) return SQLITE_OK;
        d.denied_ = "PRAGMA " + a + " changes a setting";
        return SQLITE_DENY;
      case SQLITE_CREATE_VTABLE:
      case SQLITE_DROP_VTABLE:
        d.denied_ = "a virtual table of the module " + b + " is no table of the database";
        return SQLITE_DENY;
      case SQLITE_FUNCTION: {
        static const std::set<std::string> reaching = {"LOAD_EXTENSION", "READFILE", "WRITEFILE", "FTS3_TOKENIZER"};
        if (!reaching.count(upper(b))) return SQLITE_OK;
        d.denied_ = "the function " + b + " reaches outside the database";
        return SQLITE_DENY;
      }
      default:
        return SQLITE_OK;
    }
  }

  sqlite3* db_ = nullptr;
  std::string error_;
  std::deque<DbTable> tables_;
  std::set<std::string> attached_;
  bool building_ = false;
  std::string denied_;  // what the authorizer refused last ("" nothing)
};

// SQL's words that an expression or a condition holds beside its names.
bool conditionWord(const std::string& up) {
  static const std::set<std::string> words = {"AND", "OR",      "NOT",      "CASE",   "WHEN", "THEN",
                                              "ELSE", "END",    "NULL",     "IS",     "AS",   "IN",
                                              "LIKE", "BETWEEN", "DISTINCT", "ESCAPE", "EXISTS"};
  return words.count(up) != 0;
}

// The column names an expression names: its names not followed by "(" and
// not SQL's words.
std::vector<std::string> namesIn(const std::string& expression) {
  std::vector<std::string> out;
  const Toks t = tokenize(expression);
  for (size_t k = 0; k < t.size(); ++k)
    if (t[k].kind == Tok::Name && !isPunct(t, k + 1, "(") && !isPunct(t, k + 1, ".") && !conditionWord(t[k].up) &&
        !(k > 0 && isPunct(t, k - 1, ".")))
      out.push_back(t[k].text);
  return out;
}

// The columns a join condition names, each with the qualifier it is written
// with ("" none). A host variable stands after ":", "?" or "@" (the marks a
// join condition's host variables take) and names no column.
std::vector<std::pair<std::string, std::string>> joinColumns(const std::string& condition) {
  std::string text = condition;
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if ((text[i] == '?' || text[i] == '@') && (i == 0 || !nameChar(static_cast<unsigned char>(text[i - 1]))) &&
        nameChar(static_cast<unsigned char>(text[i + 1])))
      for (text[i++] = ' '; i < text.size() && hostChar(static_cast<unsigned char>(text[i])); ++i) text[i] = ' ';
  std::vector<std::pair<std::string, std::string>> out;
  const Toks t = tokenize(text);
  auto isColumnName = [&](size_t k) {
    return k < t.size() && (t[k].kind == Tok::Name || t[k].kind == Tok::Quoted) && !conditionWord(t[k].up) &&
           !isPunct(t, k + 1, "(");
  };
  for (size_t k = 0; k < t.size(); ++k) {
    if (!isColumnName(k)) continue;
    if (isPunct(t, k + 1, ".") && isColumnName(k + 2) && !isPunct(t, k + 3, ".")) {
      out.emplace_back(t[k].text, t[k + 2].text);
      k += 2;
    } else if (!isPunct(t, k + 1, ".")) {
      out.emplace_back(std::string(), t[k].text);
    } else {
      // A name of three parts or more: a schema's table's column, no table of the record's own.
      while (isPunct(t, k + 1, ".") && k + 2 < t.size()) k += 2;
    }
  }
  return out;
}

void describe(Database& db, const std::vector<RowRecord>& records) {
  for (const RowRecord& r : records) {
    std::vector<DbTable*> own;
    for (const RowRecord::TableName& n : r.tables) {
      if (nameParts(n.name).back().empty()) continue;
      DbTable& t = db.add(n.name, true);
      if (!n.label.empty()) t.labels.push_back(n.label);
      own.push_back(&t);
    }
    if (own.empty()) continue;
    // The record's table that a qualifier names, by its name or its correlation name; null for none.
    auto named = [&](const std::string& qualifier) -> DbTable* {
      for (DbTable* t : own)
        if (key(t->name) == key(qualifier) ||
            std::any_of(t->labels.begin(), t->labels.end(), [&](const std::string& l) { return key(l) == key(qualifier); }))
          return t;
      return nullptr;
    };
    for (const std::string& column : r.columns) {
      std::vector<std::string> parts = nameParts(column);
      DbTable* into = own.front();
      std::string name = column;
      if (parts.size() == 2 && isPlainName(parts[0]) && isPlainName(parts[1])) {
        if (DbTable* t = named(parts[0])) into = t;
        name = parts[1];
      }
      if (isPlainName(name)) into->addColumn(name);
      else
        for (const std::string& c : namesIn(column)) into->addColumn(c);
    }
    // A join condition compares columns that no item need hold. An
    // unqualified one is the first table's, unless a table has it already:
    // giving it to a second table would make the name ambiguous.
    for (const auto& [qualifier, column] : joinColumns(r.joinCondition)) {
      if (!qualifier.empty()) {
        if (DbTable* t = named(qualifier)) t->addColumn(column);
        continue;
      }
      if (std::none_of(own.begin(), own.end(), [&](const DbTable* t) { return t->keys.count(key(column)) != 0; }))
        own.front()->addColumn(column);
    }
  }
}

// ---- the statements ------------------------------------------------------------------

struct Statement {
  const Block* block;
  Toks t;
  std::string where;
};

struct Program {
  std::map<std::string, const Statement*> cursors;  // DECLARE c CURSOR
  std::map<std::string, std::string> cursorStatement;  // c -> the prepared statement it is for
  std::set<std::string> prepared;                   // PREPARE s
  std::map<std::string, int> cursorColumns;          // c -> the columns its SELECT gives
  std::map<std::string, std::set<std::string>> cursorUpdateOf;  // c -> its FOR UPDATE OF columns, as compared
};

class Checker {
 public:
  Checker(Database& db, Result& result) : db_(db), result_(result) {}

  void run(std::vector<Statement>& statements) {
    for (const Statement& s : statements) learn(s);
    // The cursors first: a FETCH compares its INTO list with its cursor's
    // columns wherever the two stand.
    for (const Statement& s : statements)
      if (isName(s.t, 0, "DECLARE") && isName(s.t, 2, "CURSOR")) checkOne(s);
    for (const Statement& s : statements)
      if (!(isName(s.t, 0, "DECLARE") && isName(s.t, 2, "CURSOR"))) checkOne(s);
    for (const auto& [what, blocks] : edits_.counts)
      result_.edits.push_back(what + (blocks.size() > 1 ? " (" + std::to_string(blocks.size()) + " statements)"
                                                        : std::string()));
    for (DbTable& t : db_.tables())
      if (!t.described) {
        std::string columns;
        for (const std::string& c : t.columns) columns += (columns.empty() ? "" : ", ") + c;
        result_.notes.push_back("table " + t.shownName() + ", which no SQL row record describes, taken as there" +
                                (columns.empty() ? std::string() : " with the columns " + columns));
      }
  }

 private:
  // What a statement declares, for the statements that name it.
  void learn(const Statement& s) {
    const Toks& t = s.t;
    if (isName(t, 0, "DECLARE") && isName(t, 2, "CURSOR") && t[1].kind == Tok::Name) {
      prog_.cursors[t[1].up] = &s;
      size_t f = findTop(t, {"FOR"}, 3);
      if (f != std::string::npos && f + 2 == t.size() && t[f + 1].kind == Tok::Name) prog_.cursorStatement[t[1].up] = t[f + 1].up;
    }
    if (isName(t, 0, "PREPARE") && t.size() > 1 && t[1].kind == Tok::Name) prog_.prepared.insert(t[1].up);
  }

  void refuse(const Statement& s, const std::string& reason) {
    result_.refused.push_back({s.block->line, s.where, s.block->text, reason});
  }

  void checkOne(const Statement& s) {
    ++result_.statements;
    edits_.block = s.block->line;
    const Toks& t = s.t;
    if (t.empty()) return refuse(s, "an EXEC SQL block without a statement");
    const std::string first = t[0].kind == Tok::Name ? t[0].up : std::string();
    if (first == "DECLARE") return declare(s);
    if (first == "OPEN") return open(s);
    if (first == "FETCH") return fetch(s);
    if (first == "CLOSE") return close(s);
    if (first == "SELECT" || first == "WITH" || first == "VALUES") return select(s);
    if (first == "UPDATE" || first == "DELETE") return change(s);
    if (first == "INSERT" || first == "CREATE" || first == "DROP" || first == "ALTER" || first == "REPLACE") {
      sqlite(s, 0, t.size());
      return;
    }
    if (first == "PREPARE") return prepare(s);
    if (first == "EXECUTE") return execute(s);
    if (first == "INCLUDE") return shape(s, t.size() == 2 && t[1].kind == Tok::Name, "INCLUDE takes one member name");
    if (first == "WHENEVER") return whenever(s);
    if (first == "BEGIN" || first == "END")
      return shape(s, t.size() == 3 && isName(t, 1, "DECLARE") && isName(t, 2, "SECTION"),
                   "a declare section is opened by BEGIN DECLARE SECTION and closed by END DECLARE SECTION");
    if (first == "COMMIT" || first == "ROLLBACK") {
      size_t k = 1;
      if (isName(t, k, "WORK")) ++k;
      if (isName(t, k, "RELEASE")) ++k;
      return shape(s, k == t.size(), first + " takes WORK and RELEASE only");
    }
    if (first == "LOCK")
      return shape(s, t.size() >= 6 && isName(t, 1, "TABLE") && isName(t, t.size() - 1, "MODE") &&
                          (isName(t, t.size() - 2, "SHARE") || isName(t, t.size() - 2, "EXCLUSIVE")),
                   "LOCK TABLE name IN SHARE or EXCLUSIVE MODE");
    // The statements of the connection, the session and the catalogue, which
    // the precompiler passes to the database as written.
    static const std::set<std::string> passed = {"CONNECT", "DISCONNECT", "RELEASE", "SET",     "CALL",
                                                 "DESCRIBE", "GRANT",     "REVOKE",  "COMMENT", "LABEL",
                                                 "SAVEPOINT", "REFRESH",  "RENAME",  "TRUNCATE", "FREE"};
    if (passed.count(first)) return;
    sqlite(s, 0, t.size());
  }

  void shape(const Statement& s, bool ok, const std::string& reason) {
    if (!ok) refuse(s, reason);
  }

  bool declaredCursor(const Statement& s, size_t k, const char* verb) {
    if (k >= s.t.size() || s.t[k].kind != Tok::Name) {
      refuse(s, std::string(verb) + " names no cursor");
      return false;
    }
    if (!prog_.cursors.count(s.t[k].up)) {
      refuse(s, "the cursor " + s.t[k].text + " is declared nowhere in the program");
      return false;
    }
    return true;
  }

  // Prepares tokens [from, to); the column count when SQLite takes them, -1
  // when it refuses them (reported).
  int sqlite(const Statement& s, size_t from, size_t to) {
    const int columns = prepareText(s, sqliteText(s.t, from, to, edits_));
    if (columns >= 0) noteSqliteOnly(s, from, std::min(to, s.t.size()));
    return columns;
  }

  // The forms of tokens [from, to) that SQLite takes and the host database
  // has not: a statement of SQLite's own, its operators and clauses. A LIMIT
  // the check made of FETCH FIRST is the host's form.
  void noteSqliteOnly(const Statement& s, size_t from, size_t to) {
    static const std::set<std::string> statements = {"ATTACH", "DETACH", "VACUUM", "PRAGMA", "REINDEX", "ANALYZE"};
    static const std::set<std::string> words = {"LIMIT", "GLOB", "REGEXP"};
    auto note = [&](const std::string& form) {
      if (sqliteOnlySeen_.insert({s.block->line, form}).second)
        result_.sqliteOnly.push_back({s.block->line, s.where, form});
    };
    const Toks& t = s.t;
    if (from < to && t[from].kind == Tok::Name && statements.count(t[from].up)) note(t[from].up);
    for (size_t k = from; k < to; ++k) {
      if (t[k].kind == Tok::Name && words.count(t[k].up)) note(t[k].up);
      if (k + 1 < to && isPunct(t, k, "=") && isPunct(t, k + 1, "=") && !t[k + 1].blankBefore) note("==");
    }
  }
  int prepareText(const Statement& s, const std::string& sql) {
    ++result_.prepared;
    for (int attempt = 0; attempt < 64; ++attempt) {
      const Database::Prepared p = db_.prepare(sql);
      if (p.ok) return p.columns;
      if (!takeAsThere(p.message, s)) {
        refuse(s, "SQLite: " + p.message + (sql != s.block->text ? " (SQLite was given: " + sql + ")" : ""));
        return -1;
      }
    }
    refuse(s, "SQLite: too many undescribed names");
    return -1;
  }

  // A table that no row record describes is taken as there, and so is a
  // column that a statement names in such a table; true when the database
  // was changed to take the name.
  bool takeAsThere(const std::string& message, const Statement& s) {
    const std::string table = "no such table: ", column = "no such column: ", schema = "unknown database ";
    if (message.rfind(table, 0) == 0) {
      const std::string name = message.substr(table.size());
      DbTable& t = db_.add(name, false);
      return !t.described && db_.create(t);
    }
    if (message.rfind(schema, 0) == 0) {
      // A table in a schema that no record names: made with its schema.
      const std::string name = message.substr(schema.size());
      for (size_t k = 0; k + 2 < s.t.size(); ++k)
        if (key(s.t[k].text) == key(name) && isPunct(s.t, k + 1, ".") && s.t[k + 2].kind != Tok::Punct) {
          DbTable& t = db_.add(s.t[k].text + "." + s.t[k + 2].text, false);
          return !t.described && db_.create(t);
        }
      return false;
    }
    // "table T has no column named C" (an INSERT's column list).
    if (message.rfind("table ", 0) == 0 && message.find(" has no column named ") != std::string::npos) {
      const size_t at = message.find(" has no column named ");
      std::vector<std::string> parts = nameParts(message.substr(6, at - 6));
      DbTable* t = db_.find(parts.size() > 1 ? parts[parts.size() - 2] : std::string(), parts.back());
      if (!t || t->described) return false;
      return db_.addColumn(*t, message.substr(at + std::string(" has no column named ").size()));
    }
    if (message.rfind(column, 0) == 0) {
      std::vector<std::string> parts = nameParts(message.substr(column.size()));
      DbTable* t = nullptr;
      if (parts.size() == 1) {
        // The first undescribed table the statement names.
        for (const Tok& tok : s.t)
          if (DbTable* named = db_.findByNameOrLabel(tok.text); named && !named->described) {
            t = named;
            break;
          }
      } else {
        t = db_.findByNameOrLabel(parts[parts.size() - 2]);
        // A correlation name the statement gives: "TABLE C" or "TABLE AS C".
        for (size_t k = 1; !t && k < s.t.size(); ++k)
          if (key(s.t[k].text) == key(parts[parts.size() - 2])) {
            size_t before = isName(s.t, k - 1, "AS") && k >= 2 ? k - 2 : k - 1;
            t = db_.findByNameOrLabel(s.t[before].text);
          }
      }
      if (!t || t->described) return false;
      return db_.addColumn(*t, parts.back());
    }
    return false;
  }

  // A query whose host-dialect clauses SQLite lacks are taken apart: FOR
  // UPDATE OF becomes a SELECT of its columns from the same tables, FOR
  // FETCH ONLY, FOR READ ONLY, OPTIMIZE FOR and the isolation clause go,
  // FETCH FIRST becomes LIMIT. Answers the columns it gives, -1 when refused.
  int query(const Statement& s, size_t from, size_t to) {
    const Toks& t = s.t;
    Toks q(t.begin() + static_cast<long>(from), t.begin() + static_cast<long>(to));
    Toks updateOf;
    bool updateOfSeen = false;
    updateColumns_.reset();
    for (size_t k = 0; k < q.size();) {
      size_t n = 0;
      if (findTop(q, {"FOR", "UPDATE", "OF"}, k, k + 1) == k) {
        if (updateOfSeen) {
          refuse(s, "FOR UPDATE OF is given twice");
          return -1;
        }
        size_t e = k + 3;
        while (e < q.size() && (q[e].kind != Tok::Name || !(q[e].up == "WITH" || q[e].up == "OPTIMIZE" || q[e].up == "FOR" ||
                                                             q[e].up == "FETCH" || q[e].up == "SKIP")))
          ++e;
        updateOf.assign(q.begin() + static_cast<long>(k + 3), q.begin() + static_cast<long>(e));
        updateOfSeen = true;
        if (!updateColumnList(s, updateOf)) return -1;
        n = e - k;
        edits_.note("FOR UPDATE OF checked as a SELECT of its columns");
      } else if (findTop(q, {"FOR", "UPDATE"}, k, k + 1) == k) {
        n = 2;
        edits_.note("FOR UPDATE dropped");
      } else if (findTop(q, {"FOR", "FETCH", "ONLY"}, k, k + 1) == k || findTop(q, {"FOR", "READ", "ONLY"}, k, k + 1) == k) {
        n = 3;
        edits_.note("FOR FETCH ONLY and FOR READ ONLY dropped");
      } else if (findTop(q, {"OPTIMIZE", "FOR"}, k, k + 1) == k) {
        n = 2;
        while (k + n < q.size() && !isName(q, k + n, "ROWS") && !isName(q, k + n, "ROW")) ++n;
        n = std::min(n + 1, q.size() - k);
        edits_.note("OPTIMIZE FOR dropped");
      } else if (findTop(q, {"WITH"}, k, k + 1) == k && k > 0 &&
                 (isName(q, k + 1, "UR") || isName(q, k + 1, "CS") || isName(q, k + 1, "RS") || isName(q, k + 1, "RR"))) {
        n = 2;
        if (isName(q, k + 2, "USE") && isName(q, k + 3, "AND") && isName(q, k + 4, "KEEP")) n = std::min<size_t>(q.size() - k, 7);
        edits_.note("isolation clause dropped");
      } else if (findTop(q, {"FETCH", "FIRST"}, k, k + 1) == k || findTop(q, {"FETCH", "NEXT"}, k, k + 1) == k) {
        size_t e = k + 2;
        std::string count = "1";
        if (e < q.size() && q[e].kind == Tok::Number) count = q[e++].text;
        while (e < q.size() && !isName(q, e, "ONLY")) ++e;
        Tok limit{Tok::Name, "LIMIT " + count, "LIMIT " + count, true};
        q.erase(q.begin() + static_cast<long>(k), q.begin() + static_cast<long>(std::min(e + 1, q.size())));
        q.insert(q.begin() + static_cast<long>(k), limit);
        edits_.note("FETCH FIRST read as LIMIT");
        ++k;
        continue;
      }
      if (n == 0) {
        ++k;
        continue;
      }
      q.erase(q.begin() + static_cast<long>(k), q.begin() + static_cast<long>(k + n));
    }
    Statement part{s.block, q, s.where};
    const int columns = sqlite(part, 0, q.size());
    if (columns < 0 || !updateOfSeen) return columns;
    const size_t fromAt = findTop(q, {"FROM"});
    if (fromAt == std::string::npos) {
      refuse(s, "FOR UPDATE OF in a query without FROM");
      return -1;
    }
    Toks cols = updateOf;
    cols.insert(cols.begin(), Tok{Tok::Name, "SELECT", "SELECT", false});
    // The same tables and conditions; what follows a compound or ORDER BY
    // is no matter to the columns.
    size_t end = q.size();
    for (const char* stop : {"ORDER", "UNION", "EXCEPT", "INTERSECT", "LIMIT"})
      end = std::min(end, findTop(q, {stop}, fromAt));
    Toks check = cols;
    check.insert(check.end(), q.begin() + static_cast<long>(fromAt), q.begin() + static_cast<long>(end));
    if (sqlite(Statement{s.block, check, s.where}, 0, check.size()) < 0) return -1;
    return columns;
  }

  // A FOR UPDATE OF list as the host database takes it: column names,
  // unqualified, separated by commas. Whether they are columns of the
  // query's tables the SELECT of them tells. Keeps the names for the
  // positioned UPDATEs of the cursor; false (reported) when it is no list.
  bool updateColumnList(const Statement& s, const Toks& list) {
    if (list.empty()) {
      refuse(s, "FOR UPDATE OF names no column");
      return false;
    }
    std::set<std::string> columns;
    for (size_t k = 0; k < list.size(); ++k) {
      const Tok& tok = list[k];
      if (k % 2) {
        if (isPunct(list, k, ".")) {
          refuse(s, "FOR UPDATE OF takes column names without a qualifier, not " + list[k - 1].text + "." +
                        (k + 1 < list.size() ? list[k + 1].text : std::string()));
          return false;
        }
        if (!isPunct(list, k, ",")) {
          refuse(s, "FOR UPDATE OF takes column names separated by commas, not " + list[k - 1].text + " " + tok.text);
          return false;
        }
        continue;
      }
      if (tok.kind != Tok::Name && tok.kind != Tok::Quoted) {
        refuse(s, "FOR UPDATE OF takes column names separated by commas, not " + tok.text);
        return false;
      }
      columns.insert(key(tok.text));
    }
    if (isPunct(list, list.size() - 1, ",")) {
      refuse(s, "FOR UPDATE OF names no column after its last comma");
      return false;
    }
    updateColumns_ = std::move(columns);
    return true;
  }

  // The columns the SET of an UPDATE assigns ("C = ...", "(C, D) = ..."),
  // each by its own name; the tokens of the assignment list are [from, to).
  static std::vector<const Tok*> setTargets(const Toks& t, size_t from, size_t to) {
    std::vector<const Tok*> out;
    int depth = 0;
    bool target = true;
    for (size_t k = from; k < to; ++k) {
      if (isPunct(t, k, "(")) ++depth;
      if (isPunct(t, k, ")")) --depth;
      if (depth == 0 && isPunct(t, k, "=")) target = false;
      if (depth == 0 && isPunct(t, k, ",")) target = true;
      if (target && (t[k].kind == Tok::Name || t[k].kind == Tok::Quoted) && !isPunct(t, k + 1, "."))
        out.push_back(&t[k]);
    }
    return out;
  }

  // "INTO :A, :B": the host variables; -1 (reported) when the list is not one.
  int intoList(const Statement& s, size_t from, size_t to) {
    const Toks& t = s.t;
    int n = 0;
    for (size_t k = from; k < to; ++k) {
      const bool expectHost = (k - from) % 2 == 0;
      if (expectHost ? t[k].kind != Tok::Host : !isPunct(t, k, ",")) {
        refuse(s, "INTO takes host variables separated by commas, not " + t[k].text);
        return -1;
      }
      n += expectHost;
    }
    if (n == 0 || (to > from && isPunct(t, to - 1, ","))) {
      refuse(s, "INTO names no host variable" + std::string(n ? " after its last comma" : ""));
      return -1;
    }
    return n;
  }

  void compareColumns(const Statement& s, int hosts, int columns) {
    if (hosts > 0 && columns > 0 && hosts != columns)
      refuse(s, "the INTO list names " + std::to_string(hosts) + " host variables for " + std::to_string(columns) +
                    " columns");
  }

  void declare(const Statement& s) {
    const Toks& t = s.t;
    if (isName(t, 2, "TABLE"))
      return shape(s, t.size() > 4 && isPunct(t, 3, "(") && isPunct(t, t.size() - 1, ")"),
                   "DECLARE name TABLE takes a column list in parentheses");
    if (isName(t, 2, "STATEMENT")) return shape(s, t.size() == 3, "DECLARE name STATEMENT");
    if (!isName(t, 2, "CURSOR") || t[1].kind != Tok::Name)
      return refuse(s, "DECLARE takes a cursor, a table or a statement");
    size_t k = 3;
    while (isName(t, k, "WITH") && (isName(t, k + 1, "HOLD") || isName(t, k + 1, "RETURN"))) {
      k += 2;
      if (isName(t, k, "TO") && (isName(t, k + 1, "CALLER") || isName(t, k + 1, "CLIENT"))) k += 2;
    }
    if (!isName(t, k, "FOR")) return refuse(s, "a cursor declaration takes FOR and its query");
    ++k;
    if (k + 1 == t.size() && t[k].kind == Tok::Name && t[k].up != "SELECT") {
      if (!prog_.prepared.count(t[k].up)) refuse(s, "the statement " + t[k].text + " is prepared nowhere in the program");
      return;
    }
    if (k == t.size()) return refuse(s, "a cursor declaration takes FOR and its query");
    const int columns = query(s, k, t.size());
    if (columns >= 0) prog_.cursorColumns[t[1].up] = columns;
    if (columns >= 0 && updateColumns_) prog_.cursorUpdateOf[t[1].up] = *updateColumns_;
  }

  void open(const Statement& s) {
    const Toks& t = s.t;
    if (!declaredCursor(s, 1, "OPEN")) return;
    if (t.size() == 2) return;
    if (!isName(t, 2, "USING")) return refuse(s, "OPEN takes its cursor and a USING list only");
    if (isName(t, 3, "DESCRIPTOR")) return shape(s, t.size() == 5, "USING DESCRIPTOR takes one name");
    intoList(s, 3, t.size());
  }

  void fetch(const Statement& s) {
    const Toks& t = s.t;
    size_t k = 1;
    static const std::set<std::string> orientation = {"NEXT", "PRIOR", "FIRST", "LAST", "CURRENT", "BEFORE", "AFTER"};
    while (k < t.size() && t[k].kind == Tok::Name && orientation.count(t[k].up)) ++k;
    if (isName(t, k, "ABSOLUTE") || isName(t, k, "RELATIVE")) k += 2;
    if (isName(t, k, "FROM")) ++k;
    if (!declaredCursor(s, k, "FETCH")) return;
    const std::string cursor = t[k].up;
    ++k;
    if (isName(t, k, "USING") && isName(t, k + 1, "DESCRIPTOR"))
      return shape(s, k + 3 == t.size(), "USING DESCRIPTOR takes one name");
    if (!isName(t, k, "INTO")) return refuse(s, "FETCH takes INTO and its host variables");
    const int hosts = intoList(s, k + 1, t.size());
    if (hosts < 0) return;
    if (auto c = prog_.cursorColumns.find(cursor); c != prog_.cursorColumns.end()) compareColumns(s, hosts, c->second);
  }

  void close(const Statement& s) {
    if (!declaredCursor(s, 1, "CLOSE")) return;
    shape(s, s.t.size() == 2, "CLOSE takes its cursor only");
  }

  // A singleton SELECT: its INTO list apart, the rest a query.
  void select(const Statement& s) {
    const Toks& t = s.t;
    const size_t into = findTop(t, {"INTO"});
    if (into == std::string::npos || t[0].up == "VALUES") {
      query(s, 0, t.size());
      return;
    }
    size_t end = findTop(t, {"FROM"}, into);
    if (end == std::string::npos) end = t.size();
    const int hosts = intoList(s, into + 1, end);
    if (hosts < 0) return;
    Toks q(t.begin(), t.begin() + static_cast<long>(into));
    q.insert(q.end(), t.begin() + static_cast<long>(end), t.end());
    edits_.note("the INTO list of a SELECT checked apart");
    const int columns = query(Statement{s.block, q, s.where}, 0, q.size());
    compareColumns(s, hosts, columns);
  }

  // UPDATE and DELETE; a positioned one is checked as a change of the row
  // its cursor stands on.
  void change(const Statement& s) {
    Toks t = s.t;
    const size_t at = findTop(t, {"WHERE", "CURRENT", "OF"});
    if (at != std::string::npos) {
      if (!declaredCursor(s, at + 3, "WHERE CURRENT OF")) return;
      if (at + 4 != t.size()) return refuse(s, "WHERE CURRENT OF ends the statement");
      // A cursor declared with FOR UPDATE OF changes only the columns it lists.
      const auto list = prog_.cursorUpdateOf.find(t[at + 3].up);
      const size_t set = findTop(t, {"SET"});
      if (isName(t, 0, "UPDATE") && list != prog_.cursorUpdateOf.end() && set != std::string::npos)
        for (const Tok* column : setTargets(t, set + 1, at))
          if (!list->second.count(key(column->text)))
            return refuse(s, "SET " + column->text + ": the FOR UPDATE OF list of the cursor " + t[at + 3].text +
                                 " does not hold it");
      t.erase(t.begin() + static_cast<long>(at + 1), t.end());
      t.push_back({Tok::Name, "ROWID", "ROWID", true});
      t.push_back({Tok::Punct, "=", "=", true});
      t.push_back({Tok::Punct, "?", "?", true});
      edits_.note("WHERE CURRENT OF read as WHERE ROWID = ?");
    }
    sqlite(Statement{s.block, t, s.where}, 0, t.size());
  }

  void prepare(const Statement& s) {
    const Toks& t = s.t;
    if (t.size() < 2 || t[1].kind != Tok::Name) return refuse(s, "PREPARE names no statement");
    const size_t from = findTop(t, {"FROM"}, 2);
    if (from == std::string::npos || from + 2 != t.size())
      return refuse(s, "PREPARE takes FROM and a host variable or a literal");
    if (t[from + 1].kind == Tok::String) return literal(s, t[from + 1].text);
    shape(s, t[from + 1].kind == Tok::Host, "PREPARE takes FROM and a host variable or a literal");
  }

  void execute(const Statement& s) {
    const Toks& t = s.t;
    if (isName(t, 1, "IMMEDIATE")) {
      if (t.size() == 3 && t[2].kind == Tok::String) return literal(s, t[2].text);
      return shape(s, t.size() == 3 && t[2].kind == Tok::Host, "EXECUTE IMMEDIATE takes a host variable or a literal");
    }
    if (t.size() < 2 || t[1].kind != Tok::Name) return refuse(s, "EXECUTE names no statement");
    if (!prog_.prepared.count(t[1].up)) return refuse(s, "the statement " + t[1].text + " is prepared nowhere in the program");
    if (t.size() == 2) return;
    if (!isName(t, 2, "USING")) return refuse(s, "EXECUTE takes its statement and a USING list only");
    if (isName(t, 3, "DESCRIPTOR")) return shape(s, t.size() == 5, "USING DESCRIPTOR takes one name");
    intoList(s, 3, t.size());
  }

  // A statement given as a literal, checked as the statement it holds.
  void literal(const Statement& s, const std::string& quoted) {
    std::string text;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
      text += quoted[i];
      if (quoted[i] == '\'' && quoted[i + 1] == '\'') ++i;
    }
    Statement inner{s.block, tokenize(text), s.where};
    --result_.statements;  // the literal's statement counts for its block
    checkOne(inner);
  }

  void whenever(const Statement& s) {
    const Toks& t = s.t;
    size_t k = 1;
    if (isName(t, k, "SQLERROR") || isName(t, k, "SQLWARNING")) ++k;
    else if (isName(t, k, "NOT") && isName(t, k + 1, "FOUND")) k += 2;
    else return refuse(s, "WHENEVER takes SQLERROR, SQLWARNING or NOT FOUND");
    if (isName(t, k, "CONTINUE") && k + 1 == t.size()) return;
    // A procedure name is a COBOL word: its hyphens stand between its SQL
    // tokens.
    if (isName(t, k, "GOTO")) return shape(s, k + 1 < t.size(), "WHENEVER ... GO TO takes a procedure name");
    if (isName(t, k, "GO") && isName(t, k + 1, "TO"))
      return shape(s, k + 2 < t.size(), "WHENEVER ... GO TO takes a procedure name");
    refuse(s, "WHENEVER takes CONTINUE or GO TO and a procedure name");
  }

  Database& db_;
  Result& result_;
  Program prog_;
  Edits edits_;
  std::set<std::pair<size_t, std::string>> sqliteOnlySeen_;  // (block line, form) named
  // The FOR UPDATE OF columns of the query checked last; none without the clause.
  std::optional<std::set<std::string>> updateColumns_;
};

// A ";" outside a literal makes the rest of its line a comment of the
// clause, so a statement written after it is never generated: each such text
// is named, with its line of the clause. A "/*" starts a comment meant as one.
void notesOfComments(const Clause& clause, std::vector<std::string>& notes) {
  size_t line = 1;
  for (size_t begin = 0; begin <= clause.text.size(); ++line) {
    size_t end = clause.text.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = clause.text.size();
    const std::string text = clause.text.substr(begin, end - begin);
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (quote) {
        if (text[i] == quote) quote = 0;
      } else if (isQuote(text[i])) {
        quote = text[i];
      } else if (text.compare(i, 2, "/*") == 0) {
        break;
      } else if (text[i] == ';') {
        const size_t from = text.find_first_not_of(" \t", i + 1);
        if (from == std::string::npos) break;
        notes.push_back("process " + clause.process + ": line " + std::to_string(line) + " of its " + clause.name +
                        " clause: the text after \";\" is a comment, and no statement holds it: " +
                        text.substr(from, text.find_last_not_of(" \t") + 1 - from));
        break;
      }
    }
    // CR LF is one line end.
    begin = end + (clause.text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

}  // namespace

Result check(const std::string& program, const std::vector<RowRecord>& records, const std::vector<Clause>& clauses) {
  Result result;
  const std::vector<Block> blocks = sqlBlocks(program);
  if (blocks.empty()) return result;
  Database db;
  if (!db.error().empty()) {
    result.error = "SQLite cannot open a database: " + db.error();
    return result;
  }
  describe(db, records);
  if (!db.create()) {
    result.error = "SQLite refuses the tables of the row records: " + db.error();
    return result;
  }
  std::vector<Statement> statements;
  for (const Block& b : blocks) {
    Statement s{&b, tokenize(b.text), {}};
    statements.push_back(std::move(s));
  }
  // A cursor is the process's that opens it; a statement the process's that
  // prepares it.
  std::map<std::string, std::string> opener;
  for (const Statement& s : statements)
    if (!s.block->process.empty() && (isName(s.t, 0, "OPEN") || isName(s.t, 0, "PREPARE")) && s.t.size() > 1)
      opener.emplace(s.t[1].up, s.block->process);
  for (Statement& s : statements) {
    const Block& b = *s.block;
    if (!b.process.empty()) s.where = "process " + b.process;
    else if (!b.section.empty()) s.where = "section " + b.section;
    if (s.where.empty() && isName(s.t, 0, "DECLARE") && isName(s.t, 2, "CURSOR"))
      if (auto o = opener.find(s.t[1].up); o != opener.end()) s.where = "process " + o->second;
    if (s.where.empty()) s.where = "the data division";
  }
  std::set<std::string> processes;
  for (const Block& b : blocks) processes.insert(b.process);
  for (const Clause& c : clauses)
    if (processes.count(upper(c.process))) notesOfComments(c, result.notes);
  Checker(db, result).run(statements);
  std::stable_sort(result.refused.begin(), result.refused.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  std::stable_sort(result.sqliteOnly.begin(), result.sqliteOnly.end(),
                   [](const Result::SqliteOnly& a, const Result::SqliteOnly& b) { return a.line < b.line; });
  return result;
}

std::string sqliteOnlyText(const Result& result) {
  if (result.sqliteOnly.empty()) return {};
  std::string out = "prepared by SQLite; not a host-database form:";
  for (size_t i = 0; i < result.sqliteOnly.size(); ++i) {
    const Result::SqliteOnly& f = result.sqliteOnly[i];
    out += (i ? ", " : " ") + f.form + " (line " + std::to_string(f.line) + ", " + f.where + ")";
  }
  return out;
}

}  // namespace sqlcheck
