/*
 * Keeps the rows of SQL tables in memory and carries out on them the options and statements a
 * program runs, so that the tables can afterwards be compared with those a real run left. The
 * tables' shapes come from the row records, their first rows from drawn or given texts. A
 * statement's clauses are split into tokens and evaluated against the rows, with host variables
 * read through the caller. Reading options open a cursor per record; later SCAN, REPLACE and
 * DELETE work on it. A form that cannot be followed is thrown as NotFollowed and becomes an
 * outcome that is not compared.
 */
#include "sqltables.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "rng.h"
#include "values.h"

namespace testkit::meaning {

namespace {

// The statuses the run-time services make of an SQLCODE.
constexpr int kDone = 0, kNoRow = 4, kEnd = 7, kDuplicate = -5, kFailed = -99;

// Why a statement failed, where its outcome is counted apart.
const char kSeveralRows[] = "a singleton SELECT of several rows";
// This text and the one above also serve as keys: noteOutcome compares the reason of a failure
// with them, so finish must be given these constants and not a rewording.
const char kNoCurrentRow[] = "a positioned statement with no current row";

// A form the model does not follow: the run is not compared.
struct NotFollowed {
  std::string what;
};

// The cast to unsigned char is needed because toupper is undefined for a negative char.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Periods at the end go first, then one pair of equal quotes, so 'ABC'. with its quotes and period
// gives ABC. A quote on one side only is left in place.
std::string unquoted(std::string v) {
  while (!v.empty() && v.back() == '.') v.pop_back();
  if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A keyword that is absent and one with an empty value both give an empty string, which the
// callers take as not set.
std::string keyword(const std::map<std::string, std::string>& k, const std::string& key) {
  const auto it = k.find(key);
  return it == k.end() ? std::string() : unquoted(it->second);
}

// An item of a row that names a column: the table and the column.
struct ColumnOf {
  // Points into the record's own items, so the record must outlive it.
  const Item* item = nullptr;
  // The qualifier is what stood before the column's first point, in capitals; it is empty for a
  // plain column name. The table is empty when the qualifier matches no table of the row.
  std::string table, column, qualifier;
};

bool isRowRecord(const Record& r) { return r.org == "SQLROW"; }

// The items of a row that name a column, in record order.
std::vector<ColumnOf> rowColumns(const Record& r) {
  // A plain name belongs to the row's first table. With COLNAME A.CUSTNO the qualifier is A, the
  // column CUSTNO, and the table the one whose label or name is A in any case. Items without a
  // COLNAME are left out, and a row without tables has no columns.
  std::vector<ColumnOf> out;
  if (r.sqlTables.empty()) return out;
  for (const Item& it : r.items) {
    std::string column = keyword(it.keywords, "COLNAME");
    if (column.empty()) continue;
    ColumnOf c;
    c.item = &it;
    c.table = unquoted(r.sqlTables.front().name);
    const size_t dot = column.find('.');
    if (dot != std::string::npos) {
      c.qualifier = upper(column.substr(0, dot));
      column = column.substr(dot + 1);
      c.table.clear();
      for (const SqlTableUse& t : r.sqlTables)
        if (upper(unquoted(t.label)) == c.qualifier || upper(unquoted(t.name)) == c.qualifier) c.table = unquoted(t.name);
    }
    c.column = upper(column);
    out.push_back(c);
  }
  return out;
}

bool readOnly(const Item& it) { return keyword(it.keywords, "READONLY") == "Y"; }
bool keyItem(const Item& it) { return keyword(it.keywords, "KEY") == "Y"; }
// An odd DATACODE marks a column that takes nulls: 453 does, 452 does not. Without a code the item
// counts as nullable.
bool nullable(const Item& it) {
  const std::string code = keyword(it.keywords, "DATACODE");
  return code.empty() || (std::atoi(code.c_str()) & 1) != 0;
}

// The form of a value in a dump: \N for a null, a number with the column's decimals, a text as it
// stands. Model and run are compared as these texts, so both sides must use the same form.
std::string valueText(const SqlValue& v, const SqlColumn& c) {
  if (v.null) return "\\N";
  if (!v.number) return v.text;
  return toText(rescale(v.n, c.decimals, true));
}

// Gives -1, 0 or 1. Blanks at the end of a text do not count, so "AB  " equals "AB". Callers deal
// with nulls before the order of two values matters.
int compareValues(const SqlValue& a, const SqlValue& b) {
  if (a.number && b.number) return compare(a.n, b.n);
  if (a.number != b.number) throw NotFollowed{"an SQL comparison of a number with a text"};
  const std::string x = rtrim(a.text), y = rtrim(b.text);
  return x < y ? -1 : x > y ? 1 : 0;
}

// ----- the clauses' text -----------------------------------------------------

struct Token {
  enum Kind { Name, Host, Number, Text, Op, End } kind = End;
  std::string text;  // a name in capitals; a host variable as written, without its mark
};

// Splits a clause into tokens. "CUSTNO >= :WS01.KEY" gives the name CUSTNO, the operator >=, the
// host variable WS01.KEY and the End token. End closes the list even for an empty text, so code
// that looks at the current token needs no check of the size.
std::vector<Token> tokens(const std::string& s) {
  std::vector<Token> out;
  size_t i = 0;
  // A point and a hyphen belong to names, so WS01.CUST-NO stays one token and a qualified column
  // is split later by lastPart. Digits and @ pass this test too, which is why the branches for
  // host variables and numbers come before the one for names.
  auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '#' || c == '@' || c == '$' || c == '.'; };
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if ((c == ':' || c == '@' || c == '?') && i + 1 < s.size() && nameChar(s[i + 1])) {
      size_t e = i + 1;
      while (e < s.size() && (nameChar(s[e]) || s[e] == '[' || s[e] == ']')) ++e;
      out.push_back({Token::Host, s.substr(i + 1, e - i - 1)});
      i = e;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t e = i;
      while (e < s.size() && (std::isdigit(static_cast<unsigned char>(s[e])) || s[e] == '.')) ++e;
      out.push_back({Token::Number, s.substr(i, e - i)});
      i = e;
    } else if (c == '\'') {
      std::string t;
      size_t e = i + 1;
      for (; e < s.size(); ++e) {
        // Two quotes in a row stand for one within a text: 'O''HARA' gives O'HARA. A text without
        // its closing quote runs to the end of the clause.
        if (s[e] == '\'' && e + 1 < s.size() && s[e + 1] == '\'') {
          t += '\'';
          ++e;
        } else if (s[e] == '\'') {
          break;
        } else {
          t += s[e];
        }
      }
      out.push_back({Token::Text, t});
      i = e + 1;
    } else if (nameChar(c)) {
      size_t e = i;
      while (e < s.size() && nameChar(s[e])) ++e;
      out.push_back({Token::Name, upper(s.substr(i, e - i))});
      i = e;
    } else {
      std::string op(1, c);
      // The operators of two characters are <=, <>, >= and !=; they must be taken whole, since the
      // relations are looked up by their full text.
      if (i + 1 < s.size() && ((c == '<' && (s[i + 1] == '=' || s[i + 1] == '>')) || (c == '>' && s[i + 1] == '=') ||
                               (c == '!' && s[i + 1] == '=')))
        op += s[i + 1];
      out.push_back({Token::Op, op});
      i += op.size();
    }
  }
  out.push_back({Token::End, ""});
  return out;
}

// The values a condition or an expression reads: a column of the row being
// looked at, or a host variable.
using ColumnValue = std::function<std::optional<SqlValue>(const std::string& name)>;

// Evaluates a clause while it parses it, by recursive descent: OR over AND over NOT and
// comparisons, and these over sums of operands. It reads from the token `at` and moves that
// position past what it used, so the caller can go on from there. It keeps references to all it is
// given, so it is built for one evaluation and dropped.
class Expression {
 public:
  Expression(const std::vector<Token>& t, size_t& at, const ColumnValue& column, const SqlHost& host)
      : t_(t), at_(at), column_(column), host_(host) {}

  // A search condition: comparisons joined by AND, OR and NOT; a comparison
  // with a null holds not.
  bool condition() {
    // The right side is evaluated before v is looked at. Written the other way round, a true v
    // would skip the call and leave its tokens unread, and the rest of the clause would be parsed
    // from the wrong place. conjunction does the same for AND.
    bool v = conjunction();
    while (word("OR")) v = conjunction() || v;
    return v;
  }

  // Adds up operands from left to right. A null operand makes the sum null, yet the loop goes on
  // so that the remaining tokens are still consumed. Parentheses are not read here, only around a
  // condition.
  SqlValue value() {
    SqlValue v = operand();
    while (op("+") || op("-")) {
      const bool plus = t_[at_ - 1].text == "+";
      const SqlValue w = operand();
      if (v.null || w.null) {
        v = SqlValue{};
        continue;
      }
      if (!v.number || !w.number) throw NotFollowed{"SQL arithmetic on a text"};
      v.n = plus ? add(v.n, w.n) : subtract(v.n, w.n);
    }
    return v;
  }

 private:
  // Moves on only when the token matches, so a failed test leaves the position for the next one.
  // The End token matches nothing, which stops the loops at the end of the clause.
  bool word(const char* w) {
    if (t_[at_].kind == Token::Name && t_[at_].text == w) return ++at_, true;
    return false;
  }
  bool op(const char* o) {
    if (t_[at_].kind == Token::Op && t_[at_].text == o) return ++at_, true;
    return false;
  }
  bool conjunction() {
    bool v = negation();
    while (word("AND")) v = negation() && v;
    return v;
  }
  bool negation() {
    if (word("NOT")) return !negation();
    // A parenthesis here opens a whole condition, so the AND and OR within it are settled before
    // the ones outside.
    if (op("(")) {
      const bool v = condition();
      if (!op(")")) throw NotFollowed{"an SQL condition without its closing parenthesis"};
      return v;
    }
    const SqlValue a = value();
    const Token rel = t_[at_];
    static const std::set<std::string> relations = {"=", "<>", "!=", "<", ">", "<=", ">="};
    if (rel.kind == Token::Name && rel.text == "IS") {
      ++at_;
      const bool negated = word("NOT");
      if (!word("NULL")) throw NotFollowed{"an SQL IS test other than NULL"};
      // IS NULL holds for a null and IS NOT NULL for a value: with a null, a.null is true and
      // differs from a false `negated`. This test comes before the comparisons because those give
      // false once a null takes part.
      return a.null != negated;
    }
    if (rel.kind != Token::Op || !relations.count(rel.text)) throw NotFollowed{"an SQL condition of the form " + rel.text};
    ++at_;
    const SqlValue b = value();
    if (a.null || b.null) return false;
    const int c = compareValues(a, b);
    if (rel.text == "=") return c == 0;
    if (rel.text == "<>" || rel.text == "!=") return c != 0;
    if (rel.text == "<") return c < 0;
    if (rel.text == ">") return c > 0;
    if (rel.text == "<=") return c <= 0;
    return c >= 0;
  }
  SqlValue operand() {
    const Token k = t_[at_];
    if (k.kind == Token::Op && k.text == "-") {
      ++at_;
      SqlValue v = operand();
      if (!v.null) v.n = negate(v.n);
      return v;
    }
    // The position moves before the kind is known. For End or a stray operator this does no harm,
    // because the switch then falls through to the throw.
    ++at_;
    switch (k.kind) {
      case Token::Number: {
        const auto n = parseNumber(k.text);
        if (!n) throw NotFollowed{"an SQL number " + k.text};
        SqlValue v;
        v.null = false;
        v.number = true;
        v.n = *n;
        return v;
      }
      case Token::Text: {
        SqlValue v;
        v.null = false;
        v.text = rtrim(k.text);
        return v;
      }
      case Token::Host: return host_.value(k.text);
      case Token::Name: {
        if (k.text == "NULL") return SqlValue{};
        // Which names are columns is the caller's matter: the function answers with no value for a
        // name it does not know, while a null column is a value that holds a null.
        if (const auto v = column_(k.text)) return *v;
        throw NotFollowed{"an SQL name that is no column of the row read: " + k.text};
      }
      default: break;
    }
    throw NotFollowed{"an SQL operand " + k.text};
  }

  const std::vector<Token>& t_;
  size_t& at_;
  const ColumnValue& column_;
  const SqlHost& host_;
};

// The value an expression of a SET gives, with where it came from in
// `stored`: the store of its host variable when the value is that variable
// alone, else "" (the row's writer computed it).
SqlValue setValue(const std::vector<Token>& t, size_t& at, const ColumnValue& column, const SqlHost& host,
                  std::string& stored) {
  const size_t from = at;
  const SqlValue v = Expression(t, at, column, host).value();
  // One token used, and that a host variable, means the value was copied and not computed. For "=
  // :AMT" the position moves by one and the store of AMT is kept; for "= :AMT + 1" it moves by
  // three and the text stays empty.
  stored = at == from + 1 && t[from].kind == Token::Host && host.stored ? host.stored(t[from].text) : "";
  return v;
}

// Gives the first clause of that name, or null when the function has none. The name must be passed
// in capitals, since only the clause's side is raised. The pointer leads into the function's own
// list.
const SqlClauseText* clauseOf(const Function& f, const std::string& name) {
  for (const SqlClauseText& c : f.sql)
    if (upper(c.clause) == name) return &c;
  return nullptr;
}

// A list of names separated by commas, maybe in parentheses, each in
// capitals without its mark.
std::vector<std::string> nameList(const std::string& text) {
  // Commas and parentheses are operator tokens and drop out, so "(A, :B)" gives A and B.
  std::vector<std::string> out;
  for (const Token& k : tokens(text))
    if (k.kind == Token::Name || k.kind == Token::Host) out.push_back(k.kind == Token::Name ? k.text : upper(k.text));
  return out;
}

std::string lastPart(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace

// The search raises the name asked for but not the column's, so columns must be stored in
// capitals, as sqlTablesOf does. -1 means no such column and must be tested before the cast to an
// index.
int SqlTable::column(const std::string& name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == upper(name)) return static_cast<int>(i);
  return -1;
}

std::map<std::string, SqlTable> sqlTablesOf(const Parts& parts) {
  std::map<std::string, SqlTable> tables;
  // The load makes the tables in the order of the records in the parts;
  // the draws give one column one form wherever it is named.
  for (const auto& [name, r] : parts.records) {
    if (!isRowRecord(r)) continue;
    for (const ColumnOf& c : rowColumns(r)) {
      // A column whose qualifier matched no table of its row belongs nowhere and is passed over.
      if (c.table.empty()) continue;
      SqlTable& t = tables[c.table];
      t.name = c.table;
      // The first record that names a column settles its type, decimals, key and null rule; later
      // records only add columns not seen yet.
      if (t.column(c.column) >= 0) continue;
      SqlColumn col;
      col.name = c.column;
      col.number = isNumeric(c.item->type);
      col.decimals = c.item->decimals;
      col.nullable = nullable(*c.item);
      col.key = keyItem(*c.item);
      // Kept whole because an SQLEXEC tests a new number against the column's digits with it.
      col.shape = *c.item;
      t.columns.push_back(col);
    }
  }
  return tables;
}

// Gives for each table a text in the form of a dump: the column names joined by bars, then one
// line a row, with \N for a null. The same parts, draw and set give the same text. The calls of
// the generator form one sequence per table, so adding, dropping or moving one changes the values
// drawn after it.
std::map<std::string, std::string> drawSqlRows(const Parts& parts, uint64_t draw, int set) {
  std::map<std::string, std::string> out;
  const std::map<std::string, SqlTable> tables = sqlTablesOf(parts);
  // The widest item of each column, for texts that fill it and numbers at its limits.
  std::map<std::string, const Item*> widest;
  for (const auto& [name, r] : parts.records)
    if (isRowRecord(r))
      for (const ColumnOf& c : rowColumns(r)) {
        const Item*& w = widest[c.table + "." + c.column];
        // The item with the fewest bytes is kept, so a text drawn to its length also fits the
        // other items that read the column.
        if (!w || c.item->bytes < w->bytes) w = c.item;
      }
  uint64_t salt = 0;
  for (const auto& [name, t] : tables) {
    // The salt counts the tables, so two tables of one draw and set start from different seeds.
    Rng rng(draw * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(set) * 7919u + ++salt);
    // Set 0 gives two or three rows, set 1 four to eight, and any other set one row or none, which
    // covers the empty table.
    const int count = set == 0 ? rng.range(2, 3) : set == 1 ? rng.range(4, 8) : rng.range(0, 1);
    std::string text;
    for (size_t i = 0; i < t.columns.size(); ++i) text += (i ? "|" : "") + t.columns[i].name;
    text += "\n";
    std::set<long> keys;
    for (int r = 0; r < count; ++r) {
      std::string line;
      for (size_t i = 0; i < t.columns.size(); ++i) {
        const SqlColumn& c = t.columns[i];
        const Item* item = widest[t.name + "." + c.name];
        std::string v;
        if (c.key) {
          // Keys 1 to 12: the processes name some of them.
          long k = rng.range(1, 12);
          while (keys.count(k)) k = k % 12 + 1;
          keys.insert(k);
          v = std::to_string(k);
        } else if (c.nullable && rng.chance(30)) {
          v = "\\N";
        } else if (c.number) {
          const int digits = item ? std::min(integerDigitsOf(*item), 4) : 3;
          long whole = 1;
          for (int d = 0; d < digits; ++d) whole *= 10;
          const int form = rng.range(0, 5);
          // With four digits `whole` is 10000: form 0 gives 0, form 1 gives 9999, the largest
          // value of that width, and the other four forms any number between. The limit of four
          // digits above keeps the range within an int.
          long units = form == 0 ? 0 : form == 1 ? whole - 1 : rng.range(0, static_cast<int>(whole - 1));
          if (item && item->type == Type::Bin && digits > 0 && form > 1) units = rng.range(1, 12);  // a reference to a key
          // The chance is drawn first, so a binary item uses up a draw as well, although it takes
          // no sign.
          v = (rng.chance(25) && !(item && item->type == Type::Bin)) ? "-" : "";
          v += std::to_string(units);
          if (c.decimals > 0) {
            v += ".";
            for (int d = 0; d < c.decimals; ++d) v += static_cast<char>('0' + rng.range(0, 9));
          }
        } else {
          const int bytes = item ? item->bytes : 4;
          // One text in four or more fills the item's whole length, and none is empty.
          const int n = rng.chance(25) ? bytes : rng.range(1, bytes);
          for (int k = 0; k < n; ++k) v += static_cast<char>('A' + rng.range(0, 25));
        }
        line += (i ? "|" : "") + v;
      }
      text += line + "\n";
    }
    out[t.name] = text;
  }
  return out;
}

namespace {

// The rows of a dump's text, the line of names first.
std::vector<std::vector<std::string>> dumpRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    // A text with line ends of two characters would otherwise leave a carriage return in the last
    // field and make it differ.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::vector<std::string> fields;
    size_t at = 0;
    // Empty fields are kept, so "A||B" gives three fields and the positions still match the names.
    // The push after the loop takes the field behind the last bar, and gives one empty field for
    // an empty line.
    for (size_t bar; (bar = l.find('|', at)) != std::string::npos; at = bar + 1) fields.push_back(l.substr(at, bar - at));
    fields.push_back(l.substr(at));
    rows.push_back(fields);
  }
  return rows;
}

// The rows in key order (every column without a key), as texts.
std::string dumpText(const SqlTable& t, std::vector<std::vector<std::string>> rows) {
  std::vector<size_t> keys;
  for (size_t i = 0; i < t.columns.size(); ++i)
    if (t.columns[i].key) keys.push_back(i);
  if (keys.empty())
    for (size_t i = 0; i < t.columns.size(); ++i) keys.push_back(i);
  auto number = [](const std::string& s) { return parseNumber(s); };
  // Sorting by key makes two dumps comparable whatever order their rows came in. Nulls come first,
  // number columns go by value, so 9 stands before 10, and the rest goes by characters. At the
  // null test the two fields are known to differ, so at most one of them is null.
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    for (size_t k : keys) {
      if (k >= a.size() || k >= b.size()) return a.size() < b.size();
      if (a[k] == b[k]) continue;
      if (a[k] == "\\N" || b[k] == "\\N") return a[k] == "\\N";
      const auto x = t.columns[k].number ? number(a[k]) : std::nullopt;
      const auto y = t.columns[k].number ? number(b[k]) : std::nullopt;
      if (x && y) return compare(*x, *y) < 0;
      return a[k] < b[k];
    }
    return false;
  });
  std::string out;
  for (size_t i = 0; i < t.columns.size(); ++i) out += (i ? "|" : "") + t.columns[i].name;
  out += "\n";
  for (const auto& r : rows) {
    for (size_t i = 0; i < r.size(); ++i) out += (i ? "|" : "") + r[i];
    out += "\n";
  }
  return out;
}

}  // namespace

std::string sqlDump(const SqlTable& table) {
  std::vector<std::vector<std::string>> rows;
  for (const SqlTable::Row& r : table.rows) {
    std::vector<std::string> fields;
    for (size_t i = 0; i < table.columns.size(); ++i) fields.push_back(valueText(r.values[i], table.columns[i]));
    rows.push_back(fields);
  }
  return dumpText(table, rows);
}

// Brings a dump printed by the database into the form sqlDump gives: columns in the model's order
// and found by name, numbers with the column's decimals, rows sorted by dumpText. A column the
// text lacks shows as "?", one the model does not know is dropped, and an empty text gives an
// empty one.
std::string normalisedDump(const SqlTable& shape, const std::string& printed) {
  std::vector<std::vector<std::string>> rows = dumpRows(printed);
  if (rows.empty()) return "";
  const std::vector<std::string> names = rows.front();
  rows.erase(rows.begin());
  std::vector<std::vector<std::string>> out;
  for (const auto& r : rows) {
    std::vector<std::string> fields(shape.columns.size(), "?");
    for (size_t i = 0; i < names.size() && i < r.size(); ++i) {
      const int c = shape.column(names[i]);
      if (c < 0) continue;
      std::string v = r[i];
      const SqlColumn& col = shape.columns[static_cast<size_t>(c)];
      // The database prints a number it keeps as a float in its shortest
      // form (11.0, 1e-05): as the column's decimals give it.
      if (col.number && v != "\\N") {
        // With two decimals 1e-05 becomes 0.00, and with none 11.0 becomes 11. A null is kept out
        // of this, as strtod would make a zero of it.
        const double d = std::strtod(v.c_str(), nullptr);
        char b[64];
        std::snprintf(b, sizeof b, "%.*f", col.decimals, d);
        if (const auto n = parseNumber(b)) v = toText(rescale(*n, col.decimals, true));
      }
      fields[static_cast<size_t>(c)] = v;
    }
    out.push_back(fields);
  }
  return dumpText(shape, out);
}

// Gives one line for each difference, and no lines when the tables agree. The model's tables lead:
// a table found only in the program's dumps is not looked at. `where` opens each line to tell
// which comparison it belongs to.
std::vector<std::string> compareTables(const std::string& where, const std::map<std::string, std::string>& program,
                                       const std::map<std::string, SqlTable>& model) {
  std::vector<std::string> out;
  for (const auto& [name, t] : model) {
    const auto p = program.find(name);
    if (p == program.end()) {
      out.push_back(where + ", table " + name + ": the run left no rows to read");
      continue;
    }
    // Both sides pass through dumpText and back, so from here fields of the same index belong to
    // the same column and can be compared as plain strings.
    const auto mine = dumpRows(sqlDump(t)), theirs = dumpRows(normalisedDump(t, p->second));
    // Rows by key: the key columns' values, every column's without a key.
    std::vector<size_t> keys;
    for (size_t i = 0; i < t.columns.size(); ++i)
      if (t.columns[i].key) keys.push_back(i);
    if (keys.empty())
      for (size_t i = 0; i < t.columns.size(); ++i) keys.push_back(i);
    // The key's text both matches the rows and names them in the messages: with the keys A and B a
    // row shows as "A 1, B 2".
    auto keyOf = [&](const std::vector<std::string>& r) {
      std::string k;
      for (size_t i : keys) k += (k.empty() ? "" : ", ") + t.columns[i].name + " " + (i < r.size() ? r[i] : "?");
      return k;
    };
    std::map<std::string, const std::vector<std::string>*> a, b;
    std::map<std::string, std::string> writers, deleters;
    std::map<std::string, const std::vector<std::string>*> stores;
    // Row 0 holds the names, so both loops start at 1. Of several rows with the same key text the
    // last one stands. The maps point into `mine` and `theirs`, which must not change from here
    // on.
    for (size_t i = 1; i < mine.size(); ++i) a[keyOf(mine[i])] = &mine[i];
    for (size_t i = 1; i < theirs.size(); ++i) b[keyOf(theirs[i])] = &theirs[i];
    for (const std::vector<SqlTable::Row>* rows : {&t.rows, &t.deleted})
      for (const SqlTable::Row& r : *rows) {
        // The fields are built with valueText just as sqlDump builds them, so that the key text is
        // the same and the writer is found again.
        std::vector<std::string> fields;
        for (size_t i = 0; i < t.columns.size(); ++i) fields.push_back(valueText(r.values[i], t.columns[i]));
        (rows == &t.rows ? writers : deleters)[keyOf(fields)] = r.writer;
        if (rows == &t.rows) stores[keyOf(fields)] = &r.stored;
      }
    std::set<std::string> all;
    for (const auto& [k, r] : a) all.insert(k);
    for (const auto& [k, r] : b) all.insert(k);
    for (const std::string& k : all) {
      const auto x = a.find(k), y = b.find(k);
      // Empty for a row that no statement of the model wrote; the messages below then call it a
      // row loaded.
      const std::string w = writers.count(k) && !writers[k].empty() ? " (the model's last writer: " + writers[k] + ")" : "";
      if (x == a.end()) {
        const auto gone = deleters.find(k);
        out.push_back(where + ", table " + name + ", row " + k + ": the run left the row, the model has none" +
                      (gone == deleters.end() ? "" : " (the model deleted it: " + gone->second + ")"));
        continue;
      }
      if (y == b.end()) {
        out.push_back(where + ", table " + name + ", row " + k + ": the model has the row, the run left none" +
                      (w.empty() ? " (a row loaded)" : w));
        continue;
      }
      // Looked up once a row: the store of a column exists only for rows a statement wrote, and
      // its list may be shorter than the columns.
      const auto st = stores.find(k);
      for (size_t i = 0; i < t.columns.size(); ++i) {
        if ((*x->second)[i] == (*y->second)[i]) continue;
        // Where the model's value came from, when the model wrote it.
        const std::string from =
            st != stores.end() && i < st->second->size() && !(*st->second)[i].empty() ? "; " + (*st->second)[i] : "";
        out.push_back(where + ", table " + name + ", row " + k + ", column " + t.columns[i].name + ": the run's " +
                      (*y->second)[i] + ", the model's " + (*x->second)[i] + (w.empty() ? " (a row loaded)" : w) + from);
      }
    }
  }
  return out;
}

// ----- the options ---------------------------------------------------------------

struct SqlTables::Cursor {
  std::string process;     // the process that opened it
  std::string option;      // SETINQ, SETUPD, UPDATE
  std::set<std::string> updatable;  // the columns it may change
  struct Read {
    // Ids and not pointers or indexes: the tables' row lists are rebuilt by SQLEXEC, shortened by
    // DELETE and replaced by a rollback, and an id can still be looked up, or found to be gone,
    // after each of these.
    std::vector<std::pair<std::string, long>> rows;  // each table's row (by its id) of the row read
    std::vector<SqlValue> values;                     // the INTO items' values
  };
  // The whole result is worked out when the cursor is opened, so changes made to the tables later
  // do not show in the rows a SCAN reads.
  std::vector<Read> rows;
  // The current row is therefore rows[next - 1], and 0 means that nothing was fetched yet.
  size_t next = 0;  // the row the next fetch reads
};

// Takes the tables' shapes from the parts and their rows from `loads`, texts in the form
// drawSqlRows gives. A table without a load starts empty. Columns are matched by name: one the
// load lacks stays null, one the table lacks is passed over.
SqlTables::SqlTables(const Parts& parts, const std::map<std::string, std::string>& loads)
    : parts_(parts), tables_(sqlTablesOf(parts)) {
  for (auto& [name, t] : tables_) {
    const auto l = loads.find(name);
    if (l == loads.end()) continue;
    const auto rows = dumpRows(l->second);
    if (rows.empty()) continue;
    for (size_t i = 1; i < rows.size(); ++i) {
      // An empty line splits into one empty field and is no row.
      if (rows[i].size() == 1 && rows[i][0].empty()) continue;
      SqlTable::Row r;
      r.id = t.nextId++;
      r.values.resize(t.columns.size());
      for (size_t k = 0; k < rows[0].size() && k < rows[i].size(); ++k) {
        const int c = t.column(rows[0][k]);
        if (c < 0) continue;
        SqlValue& v = r.values[static_cast<size_t>(c)];
        if (rows[i][k] == "\\N") continue;
        v.null = false;
        v.number = t.columns[static_cast<size_t>(c)].number;
        if (v.number) v.n = parseNumber(rows[i][k]).value_or(Decimal{});
        else v.text = rtrim(rows[i][k]);
      }
      t.rows.push_back(r);
    }
  }
  // The rows loaded count as committed, so a rollback before the first commit returns to them and
  // not to empty tables.
  committed_ = tables_;
}

// Defined here because Cursor is only complete in this file, and destroying the owned cursors
// needs the complete type.
SqlTables::~SqlTables() = default;

// Puts back the tables whole, with their rows, deleted rows and id counters. Open cursors, the
// records' statuses and the null marks stay as they are.
void SqlTables::rollback() { tables_ = committed_; }
void SqlTables::commit() { committed_ = tables_; }

// An SQLEXEC belongs here whatever its object is; any other option only when its object is a row
// record.
bool SqlTables::serves(const Function& f) const {
  if (upper(f.option) == "SQLEXEC") return true;
  const auto r = parts_.records.find(f.object);
  return r != parts_.records.end() && isRowRecord(r->second);
}

// Turns the last status of a record into the names of the states that hold for it. A status of 7
// gives EOF, NRF, ERR and SFT, while one of -99 gives ERR and HRD. A record no option has worked
// on yet counts as done.
std::set<std::string> SqlTables::states(const Record& record) const {
  const auto s = status_.find(record.name);
  const int code = s == status_.end() ? 0 : s->second;
  switch (code) {
    case kDone: return {"OK"};
    case kNoRow: return {"NRF", "ERR", "SFT"};
    case kEnd: return {"EOF", "NRF", "ERR", "SFT"};
    case kDuplicate: return {"DUP", "UNQ", "ERR", "HRD"};
    default: return {"ERR", "HRD"};
  }
}

bool SqlTables::isNull(const Record& record, const std::string& item) const {
  const auto n = nulls_.find(record.name);
  return n != nulls_.end() && n->second->count(item);
}

// The set is made at the first request. It is shared, so whoever holds the pointer sees the marks
// that later reads set or clear.
std::shared_ptr<std::set<std::string>> SqlTables::nullsOf(const Record& record) {
  auto& n = nulls_[record.name];
  if (!n) n = std::make_shared<std::set<std::string>>();
  return n;
}

// Collects the kinds of outcome the run reached, as a set of texts. It compares with the record's
// status from before, so it has to be called before the new status is stored.
void SqlTables::noteOutcome(const std::string& option, const Record* record, int code, const std::string& why) {
  if (code == kDone) {
    const auto before = record ? status_.find(record->name) : status_.end();
    if (before != status_.end() && before->second != kDone) outcomes_.insert("SQL " + option + " succeeding after a failure");
    return;
  }
  // The reasons are tested first because both come with the code -99, for which the tests of the
  // code below note nothing.
  if (why == kSeveralRows) outcomes_.insert("SQL " + option + " finding several rows");
  else if (why == kNoCurrentRow) outcomes_.insert("SQL " + option + " without a current row");
  else if (code == kNoRow || code == kEnd) outcomes_.insert("SQL " + option + (option == "SCAN" ? " past the last row" : " finding no row"));
  else if (code == kDuplicate) outcomes_.insert("SQL " + option + " of a key taken");
}

// Carries out one function and answers with its status. `image` holds the row record's bytes:
// readings fill it, ADD and REPLACE take their values from it. `statement` is the name under which
// changed rows remember their writer. Returns go through `finish`, except for a form that is not
// followed, which leaves the status of the record untouched.
IoOutcome SqlTables::perform(const Function& f, std::string* image, const SqlHost& host, const std::string& statement) {
  IoOutcome out;
  changed_ = 0;
  areaKept_ = false;
  const std::string option = upper(f.option);
  const auto rec = parts_.records.find(f.object);
  const Record* record = rec == parts_.records.end() ? nullptr : &rec->second;
  // Sets everything that depends on the code in one place, and in this order: the outcome is noted
  // against the old status, then the status is stored, and only then can states() give the new
  // names. The code 7 is an error that is not hard; -5 is an error and hard.
  auto finish = [&](int code, const std::string& why) {
    noteOutcome(option, record, code, why);
    if (record) status_[record->name] = code;
    out.code = code;
    out.states = record ? states(*record) : std::set<std::string>{};
    out.error = code != kDone;
    out.hard = code < 0;
    out.why = why;
    return out;
  };
  try {
    if (option == "SQLEXEC") {
      const SqlClauseText* text = clauseOf(f, "SQLEXEC");
      if (!text) throw NotFollowed{"an SQLEXEC process without its statement"};
      const std::vector<Token> t = tokens(text->text);
      size_t at = 0;
      auto word = [&](const char* w) {
        if (t[at].kind == Token::Name && t[at].text == w) return ++at, true;
        return false;
      };
      const bool update = word("UPDATE");
      if (!update && !(word("DELETE") && word("FROM"))) throw NotFollowed{"an SQLEXEC statement of another form: " + text->text};
      const std::string table = t[at].text;
      ++at;
      const auto ti = tables_.find(table);
      if (ti == tables_.end()) throw NotFollowed{"an SQLEXEC statement of a table no row names: " + table};
      SqlTable& tb = ti->second;
      std::vector<std::pair<int, size_t>> sets;  // column, the token its value starts at
      if (update) {
        if (!word("SET")) throw NotFollowed{"an SQLEXEC UPDATE without SET"};
        do {
          const int c = tb.column(lastPart(t[at].text));
          if (c < 0 || !(t[at + 1].kind == Token::Op && t[at + 1].text == "="))
            throw NotFollowed{"an SQLEXEC SET of the form " + text->text};
          // Steps over the column and the equals sign, so that `at` is where the value starts.
          // Only that place is kept, because the value may read columns and has to be worked out
          // anew for each row.
          at += 2;
          sets.emplace_back(c, at);
          // Past the value, to the comma or WHERE.
          while (t[at].kind != Token::End && !(t[at].kind == Token::Op && t[at].text == ",") &&
                 !(t[at].kind == Token::Name && t[at].text == "WHERE"))
            ++at;
        } while (t[at].kind == Token::Op && t[at].text == "," && ++at);
      }
      const size_t whereAt = at;
      int changed = 0;
      // Rows to keep are gathered apart and put in place at the end. A return or a throw on the
      // way leaves the table's rows as they were.
      std::vector<SqlTable::Row> kept;
      for (SqlTable::Row& r : tb.rows) {
        ColumnValue column = [&](const std::string& n) -> std::optional<SqlValue> {
          const int c = tb.column(lastPart(n));
          if (c < 0) return std::nullopt;
          return r.values[static_cast<size_t>(c)];
        };
        bool holds = true;
        if (t[whereAt].kind == Token::Name && t[whereAt].text == "WHERE") {
          size_t k = whereAt + 1;
          holds = Expression(t, k, column, host).condition();
        }
        if (!holds) {
          kept.push_back(r);
          continue;
        }
        ++changed;
        if (!update) {
          // A deleted row is remembered with the statement that deleted it, so that compareTables
          // can name that statement if the run still has the row.
          tb.deleted.push_back(r);
          tb.deleted.back().writer = statement;
          continue;
        }
        // The new values go into a copy, while `column` goes on reading the old row. So SET A = B,
        // B = A on a row with A 1 and B 2 gives A 2 and B 1.
        SqlTable::Row n = r;
        // A row that was loaded has no stores yet, so the list is brought to the number of columns
        // before it is indexed.
        n.stored.resize(tb.columns.size());
        for (const auto& [c, from] : sets) {
          size_t k = from;
          std::string stored;
          SqlValue v = setValue(t, k, column, host, stored);
          const SqlColumn& col = tb.columns[static_cast<size_t>(c)];
          if (!v.null && v.number != col.number) throw NotFollowed{"an SQLEXEC SET of another type"};
          if (v.null && !col.nullable) return finish(kFailed, "a null set in a column that takes none");
          // The whole statement fails, every row left as it was.
          if (!v.null && v.number && !fits(col.shape, v.n)) return finish(kFailed, "a value past the column's digits");
          n.values[static_cast<size_t>(c)] = v;
          n.stored[static_cast<size_t>(c)] = stored;
        }
        n.writer = statement;
        kept.push_back(n);
      }
      // No row met the condition, which is a status of its own and leaves the table alone.
      if (!changed) return finish(kNoRow, "");
      tb.rows = kept;
      changed_ = changed;
      return finish(kDone, "");
    }
    if (!record || !image) throw NotFollowed{"option " + option + " of " + f.name + " without its row"};
    // CLOSE closes the row's open cursor and takes the close's status and
    // SQL area. With none open it runs no statement: the status, reset as
    // before every option, says done, and the SQL area of the statement
    // before stays.
    if (option == "CLOSE") {
      // Taken by reference: an entry that is missing is made as an empty pointer, and setting it
      // to null below destroys the cursor.
      auto& open = cursors_[record->name];
      if (!open) {
        areaKept_ = true;
        outcomes_.insert("SQL CLOSE with no cursor open");
        return finish(kDone, "");
      }
      open = nullptr;
      return finish(kDone, "");
    }
    const std::vector<ColumnOf> columns = rowColumns(*record);
    // Reads an item of the row from the record's bytes as an SQL value. The null mark counts only
    // for an item that may be null; any other item gives its bytes even when marked.
    auto itemValue = [&](const ColumnOf& c) {
      SqlValue v;
      if (nullable(*c.item) && isNull(*record, c.item->name)) return v;
      const std::string bytes = image->substr(c.item->offset, static_cast<size_t>(c.item->bytes));
      v.null = false;
      v.number = isNumeric(c.item->type);
      if (v.number) {
        const auto n = numberOf(*c.item, bytes);
        if (!n) throw NotFollowed{"an SQL host variable " + c.item->name + " that holds no number"};
        v.n = *n;
      } else {
        v.text = rtrim(bytes);
      }
      return v;
    };
    // Where the value of a row's item came from, in the host's words.
    auto itemStored = [&](const ColumnOf& c) {
      return host.stored ? host.stored(record->name + "." + c.item->name) : std::string();
    };
    // Finds a column by its item's name, where columnNamed goes by the SQL name in COLNAME. The
    // two may differ, so INTO and VALUES lists use this one and SELECT and INSERT lists the other.
    auto columnOfItem = [&](const std::string& name) -> const ColumnOf* {
      for (const ColumnOf& c : columns)
        if (upper(c.item->name) == upper(lastPart(name))) return &c;
      return nullptr;
    };
    auto columnNamed = [&](const std::string& name) -> const ColumnOf* {
      const std::string n = upper(name);
      // A name without a qualifier matches the first column of that name; a qualified one must
      // carry the same qualifier as the item's COLNAME.
      for (const ColumnOf& c : columns)
        if (c.column == lastPart(n) && (n.find('.') == std::string::npos || n.substr(0, n.rfind('.')) == c.qualifier))
          return &c;
      return nullptr;
    };
    auto tableOf = [&](const std::string& name) -> SqlTable& {
      const auto t = tables_.find(name);
      if (t == tables_.end()) throw NotFollowed{"an SQL table no row makes: " + name};
      return t->second;
    };

    // The query of a reading option: the rows of the row's tables (each
    // pairing of them) for which the join condition and the WHERE clause
    // hold, in the order of ORDER BY, each with the INTO items' values.
    auto query = [&](const Function& q, std::vector<const ColumnOf*>& into) {
      const SqlClauseText* select = clauseOf(q, "SELECT");
      const SqlClauseText* intoText = clauseOf(q, "INTO");
      into.clear();
      std::vector<std::string> selected;
      if (select && intoText) {
        const auto s = nameList(select->text), i = nameList(intoText->text);
        if (s.size() != i.size()) throw NotFollowed{"a SELECT and INTO of differing lengths in " + q.name};
        // The lists are matched place by place: the item at each place of INTO must be the very
        // one whose COLNAME stands at that place of SELECT.
        for (size_t k = 0; k < s.size(); ++k) {
          const ColumnOf* c = columnOfItem(i[k]);
          if (!c || !columnNamed(s[k]) || columnNamed(s[k])->item != c->item)
            throw NotFollowed{"a SELECT list that is not the INTO items' columns in " + q.name};
          into.push_back(c);
        }
      } else if (select) {
        for (const std::string& s : nameList(select->text)) {
          const ColumnOf* c = s == "*" ? nullptr : columnNamed(s);
          if (!c) throw NotFollowed{"a SELECT list of other than the row's columns in " + q.name};
          into.push_back(c);
        }
      } else if (intoText) {
        for (const std::string& s : nameList(intoText->text)) {
          const ColumnOf* c = columnOfItem(s);
          if (!c) throw NotFollowed{"an INTO list of other than the row's items in " + q.name};
          into.push_back(c);
        }
      } else {
        for (const ColumnOf& c : columns) into.push_back(&c);
      }
      if (clauseOf(q, "FROM")) throw NotFollowed{"a FROM clause of a process's own"};
      std::vector<std::pair<std::string, SqlTable*>> from;  // label, table
      for (const SqlTableUse& u : record->sqlTables) {
        // A table without a label goes by its own name, so both WHERE T1.A and WHERE TABLE.A can
        // be resolved below.
        const std::string name = unquoted(u.name), label = upper(unquoted(u.label));
        from.emplace_back(label.empty() ? upper(name) : label, &tableOf(name));
      }
      // Both conditions are put in parentheses when they are joined. Without them a join "A = B"
      // and a clause "C = 1 OR D = 2" would read as (A = B AND C = 1) OR D = 2 and let rows
      // through that do not belong together.
      std::string where = record->joinCondition;
      if (const SqlClauseText* w = clauseOf(q, "WHERE")) {
        std::string own = w->text;
        if (upper(own.substr(0, 5)) == "WHERE") own = own.substr(5);
        where = where.empty() ? own : "(" + where + ") AND (" + own + ")";
      }
      const std::vector<Token> wt = tokens(where);
      std::vector<Token> order;
      if (const SqlClauseText* o = clauseOf(q, "ORDERBY")) order = tokens(o->text);
      std::vector<std::pair<std::vector<SqlValue>, Cursor::Read>> found;  // the order's keys, the row
      // One row index for each table; together they are the pairing being looked at.
      std::vector<size_t> at(from.size(), 0);
      // With an empty table there is no pairing at all, and the loop below would read a row 0 that
      // does not exist.
      for (const auto& f2 : from)
        if (f2.second->rows.empty()) return std::vector<Cursor::Read>{};
      while (true) {
        // A qualifier must be the table's label or its name. A plain name goes to the first table,
        // in the record's order, that has such a column.
        ColumnValue column = [&](const std::string& n) -> std::optional<SqlValue> {
          const size_t dot = n.rfind('.');
          const std::string q2 = dot == std::string::npos ? "" : n.substr(0, dot), c = lastPart(n);
          for (size_t k = 0; k < from.size(); ++k) {
            if (!q2.empty() && q2 != from[k].first && q2 != upper(from[k].second->name)) continue;
            const int i = from[k].second->column(c);
            if (i >= 0) return from[k].second->rows[at[k]].values[static_cast<size_t>(i)];
          }
          return std::nullopt;
        };
        bool holds = true;
        // A size of one is the End token alone: no condition, so the pairing holds.
        if (wt.size() > 1) {
          size_t k = 0;
          holds = Expression(wt, k, column, host).condition();
          // The condition must use up the whole text. A part left over would otherwise be ignored
          // without notice and the rows found would be wrong.
          if (wt[k].kind != Token::End) throw NotFollowed{"an SQL condition the model does not read: " + where};
        }
        if (holds) {
          Cursor::Read r;
          for (size_t k = 0; k < from.size(); ++k) r.rows.emplace_back(from[k].second->name, from[k].second->rows[at[k]].id);
          for (const ColumnOf* c : into) {
            SqlValue v = column(c->qualifier.empty() ? c->column : c->qualifier + "." + c->column).value_or(SqlValue{});
            r.values.push_back(v);
          }
          std::vector<SqlValue> keys;
          // The sort keys are the names in the clause other than its own words. The loop that
          // fills `descending` makes the same choice, and the two must stay alike, since both
          // lists share their index.
          for (size_t k = 0; k < order.size(); ++k) {
            if (order[k].kind != Token::Name || order[k].text == "ORDER" || order[k].text == "BY" ||
                order[k].text == "ASC" || order[k].text == "DESC")
              continue;
            keys.push_back(column(order[k].text).value_or(SqlValue{}));
          }
          found.emplace_back(keys, r);
        }
        // Counts on like an odometer, the last table fastest: for two and three rows 0 0, 0 1, 0
        // 2, 1 0 and so on. An index that runs over returns to 0 and carries to the table before
        // it; when the first one runs over, k is set past the end as the mark that all pairings
        // were seen.
        size_t k = from.size();
        while (k > 0) {
          --k;
          if (++at[k] < from[k].second->rows.size()) break;
          at[k] = 0;
          if (k == 0) {
            k = from.size() + 1;
            break;
          }
        }
        if (k == from.size() + 1 || from.empty()) break;
      }
      std::vector<bool> descending;
      for (size_t k = 0; k < order.size(); ++k) {
        if (order[k].kind != Token::Name || order[k].text == "ORDER" || order[k].text == "BY" || order[k].text == "ASC" ||
            order[k].text == "DESC")
          continue;
        // Looking at the token after a name is possible without a check, because the End token
        // follows the last one.
        descending.push_back(order[k + 1].kind == Token::Name && order[k + 1].text == "DESC");
      }
      std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        for (size_t k = 0; k < a.first.size(); ++k) {
          const SqlValue &x = a.first[k], &y = b.first[k];
          if (x.null != y.null) return descending[k] ? y.null : x.null;  // a null first, ascending
          if (x.null) continue;
          const int c = compareValues(x, y);
          if (c != 0) return descending[k] ? c > 0 : c < 0;
        }
        return false;
      });
      // The database gives rows of equal order keys in an order of its own:
      // the model's is the order of the tables' rows, which a process
      // without ORDER BY must not show (the draws' update cursors do not).
      for (size_t k = 1; k < found.size() && !order.empty(); ++k) {
        // Rows are sorted by now, so equal keys are neighbours. A clause that gives no key by name
        // leaves the key lists empty, and then any two rows count as equal here.
        bool same = true;
        for (size_t i = 0; i < found[k].first.size() && same; ++i)
          same = compareValues(found[k].first[i], found[k - 1].first[i]) == 0 && found[k].first[i].null == found[k - 1].first[i].null;
        if (same) throw NotFollowed{"rows that " + q.name + " reads in an order no ORDER BY gives"};
      }
      std::vector<Cursor::Read> rows;
      for (auto& [keys, r] : found) rows.push_back(r);
      return rows;
    };
    // Fills the INTO items from a row read; false (the status set) when a
    // value does not fit its item.
    auto fill = [&](const std::vector<const ColumnOf*>& into, const Cursor::Read& r) -> int {
      // All values are tested before the first one is stored, so a row that does not fit leaves
      // the record's bytes and null marks as they were.
      for (size_t k = 0; k < into.size(); ++k) {
        const SqlValue& v = r.values[k];
        if (v.null && !nullable(*into[k]->item)) return kFailed;
        if (!v.null && v.number && !fits(*into[k]->item, v.n)) return kFailed;
      }
      for (size_t k = 0; k < into.size(); ++k) {
        const Item& it = *into[k]->item;
        const SqlValue& v = r.values[k];
        std::string bytes;
        if (v.null) {
          // A null has no bytes of its own: the item gets its empty form, and the mark in the
          // record's set is what tells the two apart. A value read later takes the mark away
          // again.
          bytes = emptyImage(it);
          nullsOf(*record)->insert(it.name);
        } else {
          nullsOf(*record)->erase(it.name);
          if (v.number != isNumeric(it.type)) throw NotFollowed{"a column read into an item of another type: " + it.name};
          bytes = v.number ? numberImage(it, v.n) : charImage(it, v.text);
        }
        // The image must have the item's own length, or the items behind it in the record would
        // shift.
        image->replace(it.offset, static_cast<size_t>(it.bytes), bytes);
      }
      return kDone;
    };
    // The columns an update cursor of `q` may change.
    auto updatable = [&](const Function& q) {
      // Without a list of its own the process may change the columns that are neither read-only
      // nor keys.
      std::set<std::string> out2;
      if (const SqlClauseText* l = clauseOf(q, "FORUPDATEOF")) {
        for (const std::string& n : nameList(l->text)) out2.insert(lastPart(n));
      } else {
        for (const ColumnOf& c : columns)
          if (!readOnly(*c.item) && !keyItem(*c.item)) out2.insert(c.column);
      }
      return out2;
    };

    // This form works without a cursor and leaves one that is open for the record alone. No row is
    // the status 4 here, where an INQUIRY through a cursor gives 7.
    if (option == "INQUIRY" && keyword(f.keywords, "SINGROW") == "Y") {
      std::vector<const ColumnOf*> into;
      const auto rows = query(f, into);
      if (rows.empty()) return finish(kNoRow, "");
      if (rows.size() > 1) return finish(kFailed, kSeveralRows);
      return finish(fill(into, rows.front()), "");
    }
    if (option == "INQUIRY" || option == "SETINQ" || option == "SETUPD" || option == "UPDATE") {
      auto c = std::make_unique<Cursor>();
      c->process = f.name;
      c->option = option;
      std::vector<const ColumnOf*> into;
      c->rows = query(f, into);
      if (option == "SETUPD" || option == "UPDATE") c->updatable = updatable(f);
      // A set option only opens its cursor: the SCANs read its rows.
      if (option == "SETINQ" || option == "SETUPD") {
        // Takes the place of a cursor the record may still have open. `next` stays 0, so a REPLACE
        // or DELETE before the first SCAN has no current row.
        cursors_[record->name] = std::move(c);
        return finish(kDone, "");
      }
      if (option == "INQUIRY" && c->rows.size() > 1) throw NotFollowed{"an INQUIRY through a cursor of several rows"};
      // A fetch that finds no row, or fails, closes the cursor: a REPLACE
      // or DELETE after it has none to work on.
      if (c->rows.empty()) {
        cursors_[record->name] = nullptr;
        return finish(kEnd, "");
      }
      const int code = fill(into, c->rows.front());
      // The first row has been read, which makes it the current one for a REPLACE or DELETE after
      // an UPDATE.
      c->next = 1;
      // Only an UPDATE that read its row leaves its cursor open; an INQUIRY is finished once the
      // row is in the record.
      cursors_[record->name] = option == "INQUIRY" || code != kDone ? nullptr : std::move(c);
      return finish(code, "");
    }
    if (option == "SCAN") {
      Cursor* c = cursors_[record->name].get();
      if (!c) throw NotFollowed{"a SCAN of " + record->name + " with no cursor open"};
      // The end of the rows, or a row that does not fit, closes the cursor.
      if (c->next >= c->rows.size()) {
        cursors_[record->name] = nullptr;
        return finish(kEnd, "");
      }
      const auto opener = parts_.functions.find(c->process);
      std::vector<const ColumnOf*> into;
      // The INTO items of the cursor's own process.
      {
        const SqlClauseText* select = clauseOf(opener->second, "SELECT");
        const SqlClauseText* intoText = clauseOf(opener->second, "INTO");
        // INTO alone is enough when there is a SELECT too: the query that opened the cursor
        // accepted the two only as lists of the same items. The order must be that of the query,
        // since the values of a row are matched by place.
        if (intoText) {
          for (const std::string& s : nameList(intoText->text)) into.push_back(columnOfItem(s));
        } else if (select) {
          for (const std::string& s : nameList(select->text)) into.push_back(columnNamed(s));
        } else {
          for (const ColumnOf& col : columns) into.push_back(&col);
        }
      }
      // The position moves on before the result is known, so that the row just read is the current
      // one.
      const int code = fill(into, c->rows[c->next++]);
      if (code != kDone) cursors_[record->name] = nullptr;
      return finish(code, "");
    }
    if (option == "REPLACE" || option == "DELETE") {
      Cursor* c = cursors_[record->name].get();
      if (!c || (c->option != "SETUPD" && c->option != "UPDATE"))
        throw NotFollowed{"a " + option + " of " + record->name + " with no update cursor open"};
      const std::string named = keyword(f.keywords, "UPDFUNC");
      if (option == "REPLACE" && !named.empty() && named != c->process)
        throw NotFollowed{"a REPLACE naming " + named + " with the cursor of " + c->process + " open"};
      // The statement works on the cursor's current row: before the first
      // fetch, or after the row was deleted, there is none, and the
      // database answers an error the statement's status shows.
      if (c->next == 0 || c->next > c->rows.size()) return finish(kFailed, kNoCurrentRow);
      // Of a row joined from several tables the statement changes the row of the first table only.
      const auto& [tableName, id] = c->rows[c->next - 1].rows.front();
      SqlTable& tb = tableOf(tableName);
      auto row = std::find_if(tb.rows.begin(), tb.rows.end(), [&](const SqlTable::Row& r) { return r.id == id; });
      // The row can be gone although the cursor still lists it, for instance after a DELETE
      // through the same cursor.
      if (row == tb.rows.end()) {
        if (c->option == "UPDATE") cursors_[record->name] = nullptr;
        return finish(kFailed, kNoCurrentRow);
      }
      int code = kDone;
      if (option == "DELETE") {
        tb.deleted.push_back(*row);
        tb.deleted.back().writer = statement;
        tb.rows.erase(row);
      } else {
        // SET: the process's own list, else the columns the cursor's
        // process was declared to change, each from its item.
        std::vector<std::pair<int, SqlValue>> sets;
        std::vector<std::string> stores;  // of each of `sets`
        if (const SqlClauseText* s = clauseOf(f, "SET")) {
          const std::vector<Token> t = tokens(s->text);
          size_t at = 0;
          while (t[at].kind != Token::End) {
            const int col = tb.column(lastPart(t[at].text));
            if (col < 0 || !(t[at + 1].kind == Token::Op && t[at + 1].text == "="))
              throw NotFollowed{"a SET list of the form " + s->text};
            at += 2;
            // A SET list in a REPLACE may use host variables and literals only: with no column
            // known, a name in a value ends as a form that is not followed.
            ColumnValue none = [](const std::string&) { return std::optional<SqlValue>{}; };
            std::string stored;
            sets.emplace_back(col, setValue(t, at, none, host, stored));
            stores.push_back(stored);
            if (t[at].kind == Token::Op && t[at].text == ",") ++at;
          }
        } else {
          for (const ColumnOf& col : columns)
            if (c->updatable.count(col.column) && col.table == tableName) {
              // The columns that belong to other tables of a joined row are left out, as only the
              // first table's row is written.
              sets.emplace_back(tb.column(col.column), itemValue(col));
              stores.push_back(itemStored(col));
            }
        }
        // All columns are checked before the row is touched, so a column the cursor may not
        // change, or a null where none is taken, fails the statement as a whole.
        for (const auto& [col, v] : sets) {
          if (!c->updatable.count(tb.columns[static_cast<size_t>(col)].name)) code = kFailed;
          if (v.null && !tb.columns[static_cast<size_t>(col)].nullable) code = kFailed;
        }
        if (code == kDone) {
          row->stored.resize(tb.columns.size());
          for (size_t k = 0; k < sets.size(); ++k) {
            row->values[static_cast<size_t>(sets[k].first)] = sets[k].second;
            row->stored[static_cast<size_t>(sets[k].first)] = stores[k];
          }
          row->writer = statement;
        }
      }
      // An UPDATE reads a single row for one statement, so its cursor closes here even when the
      // REPLACE failed. A SETUPD cursor stays open for the next SCAN.
      if (c->option == "UPDATE") cursors_[record->name] = nullptr;
      if (code == kDone) changed_ = 1;
      return finish(code, "");
    }
    if (option == "ADD") {
      std::vector<const ColumnOf*> list;
      if (const SqlClauseText* names = clauseOf(f, "INSERTCOLNAME")) {
        for (const std::string& n : nameList(names->text)) {
          const ColumnOf* c = columnNamed(n);
          if (!c) throw NotFollowed{"an INSERT column list of other than the row's columns"};
          list.push_back(c);
        }
        if (clauseOf(f, "VALUES")) {
          const auto values = nameList(clauseOf(f, "VALUES")->text);
          if (values.size() != list.size()) throw NotFollowed{"VALUES of another length than the column list"};
          // The items in VALUES must be those of the columns at the same places, because the
          // values below are taken from each column's own item.
          for (size_t k = 0; k < values.size(); ++k)
            if (!columnOfItem(values[k]) || columnOfItem(values[k])->item != list[k]->item)
              throw NotFollowed{"VALUES of other than the columns' items"};
        }
      } else if (clauseOf(f, "VALUES")) {
        throw NotFollowed{"VALUES without a column list"};
      } else {
        for (const ColumnOf& c : columns)
          if (!readOnly(*c.item)) list.push_back(&c);
      }
      if (list.empty()) throw NotFollowed{"an ADD of no column"};
      SqlTable& tb = tableOf(list.front()->table);
      SqlTable::Row row;
      // Columns that the list leaves out keep the null they start with, and the check below fails
      // the ADD if one of them takes none.
      row.values.resize(tb.columns.size());
      row.stored.resize(tb.columns.size());
      for (const ColumnOf* c : list) {
        if (c->table != tb.name) throw NotFollowed{"an ADD of a row of two tables"};
        row.values[static_cast<size_t>(tb.column(c->column))] = itemValue(*c);
        row.stored[static_cast<size_t>(tb.column(c->column))] = itemStored(*c);
      }
      for (size_t k = 0; k < tb.columns.size(); ++k)
        if (row.values[k].null && !tb.columns[k].nullable) return finish(kFailed, "a null in a column that takes none");
      for (const SqlTable::Row& r : tb.rows) {
        bool same = false, anyKey = false;
        for (size_t k = 0; k < tb.columns.size(); ++k) {
          if (!tb.columns[k].key) continue;
          // `same` stays true only while all key columns agree: against a row with the keys 1 and
          // 2, a new row with 1 and 3 ends false and is added. A null in a key makes the rows
          // differ, and a table without a key column reports no duplicate.
          same = (anyKey ? same : true) && !r.values[k].null && !row.values[k].null &&
                 compareValues(r.values[k], row.values[k]) == 0;
          anyKey = true;
        }
        if (anyKey && same) return finish(kDuplicate, "");
      }
      // Ids are counted up and not reused for another row while the table stands, so an open
      // cursor cannot mistake a new row for one deleted.
      row.id = tb.nextId++;
      row.writer = statement;
      tb.rows.push_back(row);
      changed_ = 1;
      return finish(kDone, "");
    }
    throw NotFollowed{"option " + option + " of an SQL row"};
  } catch (const NotFollowed& n) {
    // Only the reason is handed back. The record's status was not stored, since `finish` did not
    // run.
    out.uncompared = n.what;
    return out;
  }
}

}  // namespace testkit::meaning
