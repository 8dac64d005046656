#include "statements.h"

#include <cctype>
#include <set>

namespace testkit::meaning {

namespace {

struct Token {
  enum Kind { Word, Number, String, Op, End } kind = End;
  std::string text, qualifier;
};

bool nameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '#' || c == '@' || c == '$' || c == '_';
}

// The tokens of one statement; false on a character it does not read.
bool tokenize(const std::string& s, std::vector<Token>& out) {
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '\'') {
      Token t{Token::String, "", ""};
      ++i;
      for (;;) {
        if (i >= s.size()) return false;
        if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') {
          t.text += '\'';
          i += 2;
        } else if (s[i] == '\'') {
          ++i;
          break;
        } else {
          t.text += s[i++];
        }
      }
      // The lexer gives a literal in single quotes in capitals.
      for (char& ch : t.text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      out.push_back(t);
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      Token t{Token::Number, "", ""};
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) t.text += s[i++];
      out.push_back(t);
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '#' || c == '@' || c == '$') {
      Token t{Token::Word, "", ""};
      while (i < s.size() && nameChar(s[i])) t.text += s[i++];
      // REC.ITEM: the record qualifies the item.
      if (i + 1 < s.size() && s[i] == '.' && std::isalpha(static_cast<unsigned char>(s[i + 1]))) {
        ++i;
        t.qualifier = t.text;
        t.text.clear();
        while (i < s.size() && nameChar(s[i])) t.text += s[i++];
      }
      for (char& ch : t.text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      for (char& ch : t.qualifier) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      out.push_back(t);
    } else {
      // "=<", "=>" and "=^" are the relations written the other way round;
      // "//" is the remainder.
      static const char* twoChar[] = {"<=", ">=", "!=", "<>", "^=", "\xAC=", "=<", "=>", "=^", "//"};
      std::string op(1, c);
      for (const char* two : twoChar)
        if (s.compare(i, 2, two) == 0) op = two;
      if (std::string("=<>!+-*/(),[]").find(c) == std::string::npos && op.size() == 1) return false;
      i += op.size();
      out.push_back(Token{Token::Op, op, ""});
    }
  }
  out.push_back(Token{});
  return true;
}

struct Parser {
  std::vector<Token> t;
  size_t at = 0;
  bool failed = false;

  const Token& peek(size_t ahead = 0) const { return t[std::min(at + ahead, t.size() - 1)]; }
  bool isOp(const char* op, size_t ahead = 0) const {
    return peek(ahead).kind == Token::Op && peek(ahead).text == op;
  }
  bool isWord(const char* w, size_t ahead = 0) const {
    return peek(ahead).kind == Token::Word && peek(ahead).qualifier.empty() && peek(ahead).text == w;
  }
  bool atEnd() const { return peek().kind == Token::End; }
  void expectOp(const char* op) {
    if (isOp(op)) ++at;
    else failed = true;
  }

  Expr expr() {
    Expr left = term();
    while (!failed && (isOp("+") || isOp("-"))) {
      Expr b{Expr::Binary, t[at++].text, "", {}};
      b.operands = {left, term()};
      left = b;
    }
    return left;
  }
  Expr term() {
    Expr left = factor();
    while (!failed && (isOp("*") || isOp("/") || isOp("//"))) {
      Expr b{Expr::Binary, t[at++].text, "", {}};
      b.operands = {left, factor()};
      left = b;
    }
    return left;
  }
  Expr factor() {
    if (isOp("-") || isOp("+")) {
      const bool minus = t[at++].text == "-";
      Expr inner = factor();
      if (!minus) return inner;
      Expr n{Expr::Negate, "-", "", {inner}};
      return n;
    }
    if (isOp("(")) {
      ++at;
      Expr e = expr();
      expectOp(")");
      return e;
    }
    const Token& k = peek();
    if (k.kind == Token::Number) {
      ++at;
      return Expr{Expr::Number, k.text, "", {}};
    }
    if (k.kind == Token::String) {
      ++at;
      return Expr{Expr::String, k.text, "", {}};
    }
    if (k.kind == Token::Word) {
      ++at;
      Expr e{Expr::Name, k.text, k.qualifier, {}};
      if (isOp("[")) {
        // A subscript: a name or an unsigned integer.
        ++at;
        const Token& ix = peek();
        if (ix.kind == Token::Number) e.operands.push_back(Expr{Expr::Number, ix.text, "", {}});
        else if (ix.kind == Token::Word) e.operands.push_back(Expr{Expr::Name, ix.text, ix.qualifier, {}});
        else failed = true;
        ++at;
        expectOp("]");
        return e;
      }
      if (isOp("(") && !(peek(1).kind == Token::Word && peek(1).text == "R" && peek(2).kind == Token::End)) {
        ++at;
        e.kind = Expr::Invoke;
        e.operands = arguments(")");
        expectOp(")");
      }
      return e;
    }
    failed = true;
    return Expr{};
  }
  // Arguments separated by commas, up to `close` (not taken).
  std::vector<Expr> arguments(const char* close) {
    std::vector<Expr> args;
    if (close && isOp(close)) return args;
    while (!failed) {
      args.push_back(expr());
      if (isOp(",")) ++at;
      else break;
    }
    return args;
  }

  static std::string relation(const Token& k) {
    static const std::set<std::string> ops = {"=", "!=", "<>", "^=", "\xAC=", "=^", "<", ">", "<=", ">=", "=<", "=>"};
    if (k.kind == Token::Op && ops.count(k.text)) {
      if (k.text == "=<") return "<=";
      if (k.text == "=>") return ">=";
      return k.text == "<>" || k.text == "^=" || k.text == "=^" || k.text == "\xAC=" ? "!=" : k.text;
    }
    if (k.kind == Token::Word && k.qualifier.empty()) {
      if (k.text == "EQ") return "=";
      if (k.text == "NE") return "!=";
      if (k.text == "LT") return "<";
      if (k.text == "GT") return ">";
      if (k.text == "LE") return "<=";
      if (k.text == "GE") return ">=";
    }
    return "";
  }

  Cond cond() {
    Cond left = andCond();
    while (!failed && isWord("OR")) {
      ++at;
      Cond c;
      c.kind = Cond::Or;
      c.operands = {left, andCond()};
      left = c;
    }
    return left;
  }
  Cond andCond() {
    Cond left = notCond();
    while (!failed && isWord("AND")) {
      ++at;
      Cond c;
      c.kind = Cond::And;
      c.operands = {left, notCond()};
      left = c;
    }
    return left;
  }
  Cond notCond() {
    if (isWord("NOT")) {
      ++at;
      Cond c;
      c.kind = Cond::Not;
      c.operands = {notCond()};
      return c;
    }
    if (isOp("(")) {
      // A condition in parentheses, unless what follows them makes them an
      // expression's.
      const size_t save = at;
      ++at;
      Cond inner = cond();
      if (!failed && isOp(")")) {
        ++at;
        if (relation(peek()).empty() && !isWord("IS") && !isWord("IN") && !isOp("+") && !isOp("-") && !isOp("*") &&
            !isOp("/"))
          return inner;
      }
      at = save;
      failed = false;
    }
    return primary();
  }
  Cond primary() {
    Cond c;
    c.left = expr();
    if (failed) return c;
    if (isWord("IS") || isWord("NOT")) {
      c.kind = Cond::Is;
      c.negated = t[at++].text == "NOT";
      if (peek().kind != Token::Word) failed = true;
      else c.op = t[at++].text;
      return c;
    }
    if (isWord("IN")) {
      ++at;
      c.kind = Cond::In;
      c.right = expr();
      return c;
    }
    c.op = relation(peek());
    if (c.op.empty()) {
      failed = true;
      return c;
    }
    ++at;
    c.right = expr();
    return c;
  }
};

// The statements of a block with the line each starts on.
struct Text {
  std::string text;
  size_t line;
};

// A statement ends at its ";", and the rest of that line is a comment, as
// is the rest of a line from "/*": a second statement written after the
// first one's ";" is never run. A literal (in either quote) does not end
// the statement or start a comment, and closes at the end of its line at
// the latest.
std::vector<Text> split(const std::vector<std::string>& lines, size_t firstLine) {
  std::vector<Text> out;
  std::string current;
  size_t startLine = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& l = lines[n];
    char quote = 0;
    for (size_t i = 0; i < l.size(); ++i) {
      const char c = l[i];
      if (quote != 0) {
        if (c == quote) quote = 0;  // a doubled quote closes and opens again
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '/' && i + 1 < l.size() && l[i + 1] == '*') {
        break;
      } else if (c == ';') {
        out.push_back(Text{current, startLine});
        current.clear();
        startLine = 0;
        break;
      }
      if (startLine == 0 && !std::isspace(static_cast<unsigned char>(c))) startLine = firstLine + n;
      if (startLine != 0) current += c;
    }
    if (startLine != 0) current += ' ';
  }
  if (startLine != 0) out.push_back(Text{current, startLine});
  return out;
}

std::string trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// TEST subject word [true] [[,] false]: an IS test that performs the
// process (or does what the special word does) of its outcome.
bool testStatement(Parser& p, Stmt& s) {
  ++p.at;
  s.kind = Stmt::Test;
  s.cond.kind = Cond::Is;
  const Token& subject = p.peek();
  if (subject.kind != Token::Word) return false;
  s.cond.left = Expr{Expr::Name, subject.text, subject.qualifier, {}};
  ++p.at;
  if (p.isOp("+") || p.isOp("-")) s.cond.op = p.t[p.at++].text;
  if (p.peek().kind != Token::Word && p.peek().kind != Token::Number) return false;
  s.cond.op += p.t[p.at++].text;
  std::vector<std::string> names;
  bool comma = false;
  while (!p.atEnd()) {
    if (p.isOp(",")) {
      if (comma) return false;
      comma = true;
      if (names.empty()) names.push_back("");
      ++p.at;
      continue;
    }
    if (p.peek().kind != Token::Word || !p.peek().qualifier.empty()) return false;
    names.push_back(p.t[p.at++].text);
  }
  if (names.empty() || names.size() > 2) return false;
  s.onTrue = names[0];
  s.onFalse = names.size() > 1 ? names[1] : "";
  return !s.onTrue.empty() || !s.onFalse.empty();
}

// One simple statement (not IF, ELSE, WHILE, END); false when not read.
bool simpleStatement(Parser& p, Stmt& s) {
  if (p.isWord("MOVE") || p.isWord("MOVEA")) {
    // MOVE and MOVEA source [TO] target; MOVEA [FOR count].
    s.kind = p.isWord("MOVE") ? Stmt::Move : Stmt::MoveA;
    ++p.at;
    s.source = p.expr();
    if (p.isWord("TO")) ++p.at;
    s.target = p.expr();
    if (s.kind == Stmt::MoveA && p.isWord("FOR")) {
      ++p.at;
      s.count.push_back(p.expr());
    }
    return !p.failed && p.atEnd() && s.target.kind == Expr::Name;
  }
  if (p.isWord("TEST")) return testStatement(p, s);
  if (p.isWord("XFER") || p.isWord("DXFR")) {
    // A transfer ends the program for another: read, not followed.
    s.kind = Stmt::Transfer;
    return true;
  }
  if (p.isWord("CALL")) {
    ++p.at;
    if (p.peek().kind != Token::Word) return false;
    s.kind = Stmt::Call;
    s.name = p.t[p.at++].text;
    if (!p.atEnd()) s.args = p.arguments(nullptr);
    return !p.failed && p.atEnd();
  }
  if (p.isWord("SET")) {
    ++p.at;
    if (p.peek().kind != Token::Word || !p.peek().qualifier.empty()) return false;
    s.name = p.t[p.at++].text;
    // EMPTY, SCAN, or both in either order with an optional comma.
    bool scan = false, empty = false;
    while (!p.atEnd()) {
      if (p.isOp(",")) ++p.at;
      if (p.isWord("SCAN") && !scan) scan = true;
      else if (p.isWord("EMPTY") && !empty) empty = true;
      else return false;
      ++p.at;
    }
    if (!scan && !empty) return false;
    s.kind = scan ? Stmt::SetScan : Stmt::SetEmpty;
    s.empty = empty;
    return true;
  }
  if (p.isWord("RETR") || p.isWord("FIND")) {
    const bool retr = p.isWord("RETR");
    ++p.at;
    s.kind = retr ? Stmt::Retr : Stmt::Find;
    s.source = p.expr();
    if (p.peek().kind != Token::Word) return false;
    std::vector<std::string> words;
    if (!p.peek().qualifier.empty()) {
      // TABLE.COLUMN: the column searched.
      s.name = p.peek().qualifier;
      s.column = p.t[p.at++].text;
    } else {
      s.name = p.t[p.at++].text;
    }
    // The names after the table; FIND's false process may follow a comma.
    bool comma = false;
    std::string afterComma;
    while (!p.atEnd()) {
      if (!retr && p.isOp(",") && !comma) {
        comma = true;
        ++p.at;
        if (p.peek().kind != Token::Word || !p.peek().qualifier.empty()) return false;
        afterComma = p.t[p.at++].text;
        if (!p.atEnd()) return false;
        break;
      }
      if (p.peek().kind != Token::Word) return false;
      const Token& k = p.t[p.at++];
      words.push_back(k.qualifier.empty() ? k.text : k.qualifier + "." + k.text);
    }
    if (retr) {
      // RETR value table[.column] target [return column]: `column`
      // the return column, `onTrue` the searched one.
      s.onTrue = s.column;
      s.column.clear();
      if (words.empty() || words.size() > 2) return false;
      s.target = Expr{Expr::Name, words[0], "", {}};
      const size_t dot = words[0].find('.');
      if (dot != std::string::npos) s.target = Expr{Expr::Name, words[0].substr(dot + 1), words[0].substr(0, dot), {}};
      if (words.size() == 2) s.column = words[1];
      return true;
    }
    // FIND value table [column] [true target [false target]]: a column is
    // told from a target by the table's own items (the caller checks).
    if (words.size() > 3) return false;
    s.args.clear();
    if (!s.column.empty()) words.insert(words.begin(), s.column);
    for (const std::string& w : words) s.args.push_back(Expr{Expr::Name, w, "", {}});
    // With a comma the false process is the name after it (`empty` says
    // there was one).
    s.empty = comma;
    s.onFalse = afterComma;
    return true;
  }
  if (p.isWord("QYWRTN")) {
    ++p.at;
    s.kind = Stmt::Return;
    if (p.isOp("(")) {
      ++p.at;
      s.args = p.arguments(")");
      p.expectOp(")");
    }
    return !p.failed && p.atEnd() && s.args.size() <= 1;
  }
  if (p.peek().kind != Token::Word) return false;
  // An invocation: NAME; or NAME(args);
  if (p.peek(1).kind == Token::End || (p.isOp("(", 1) && p.peek().qualifier.empty())) {
    Expr e = p.expr();
    if (p.failed || !p.atEnd()) return false;
    s.kind = Stmt::Invoke;
    s.name = e.text;
    s.args = e.operands;
    return true;
  }
  // An assignment: TARGET = EXPRESSION [(R]
  s.kind = Stmt::Assign;
  s.target = p.expr();
  if (p.failed || s.target.kind != Expr::Name || !p.isOp("=")) return false;
  ++p.at;
  // (R at the end: rounded.
  const size_t n = p.t.size();
  if (n >= 3 && p.t[n - 3].kind == Token::Op && p.t[n - 3].text == "(" && p.t[n - 2].kind == Token::Word &&
      p.t[n - 2].text == "R") {
    s.rounded = true;
    p.t.erase(p.t.end() - 3, p.t.end() - 1);
  }
  const size_t sourceAt = p.at;
  s.source = p.expr();
  if (p.failed || !p.atEnd()) return false;
  const Expr& src = s.source;
  // A move is an item, a literal or a signed number literal standing
  // alone; a signed item or anything in parentheses is computed, and so
  // takes the target's digits as arithmetic does.
  const Token& first = p.t[sourceAt];
  const bool sign = first.kind == Token::Op && (first.text == "+" || first.text == "-");
  const bool bracketed = first.kind == Token::Op && first.text == "(";
  if (sign)
    s.simple = p.t[sourceAt + 1].kind == Token::Number &&
               (src.kind == Expr::Number || (src.kind == Expr::Negate && src.operands[0].kind == Expr::Number));
  else
    s.simple = !bracketed && (src.kind == Expr::Name || src.kind == Expr::Number || src.kind == Expr::String);
  if (s.rounded) s.simple = false;
  return true;
}

}  // namespace

bool parseBlock(const std::vector<std::string>& lines, size_t firstLine, std::vector<Stmt>& out, std::string& error) {
  out.clear();
  // The open IF and WHILE statements; each level holds where its statements go.
  struct Open {
    Stmt stmt;
    bool inElse = false;
  };
  std::vector<Open> open;
  auto sink = [&]() -> std::vector<Stmt>& {
    if (open.empty()) return out;
    Open& o = open.back();
    return o.inElse ? o.stmt.otherwise : o.stmt.body;
  };
  for (const Text& text : split(lines, firstLine)) {
    const std::string written = trimmed(text.text);
    if (written.empty()) continue;
    Parser p;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(text.line) + ": " + why + ": " + written;
      return false;
    };
    if (!tokenize(written, p.t)) return fail("characters the model does not read");
    Stmt s;
    s.line = text.line;
    s.text = written;
    if (p.isWord("IF") || p.isWord("WHILE")) {
      s.kind = p.isWord("IF") ? Stmt::If : Stmt::While;
      ++p.at;
      s.cond = p.cond();
      if (p.failed || !p.atEnd()) return fail("a condition the model does not read");
      open.push_back(Open{s, false});
      continue;
    }
    if (p.isWord("ELSE") && p.peek(1).kind == Token::End) {
      if (open.empty() || open.back().stmt.kind != Stmt::If || open.back().inElse) return fail("ELSE without IF");
      open.back().inElse = true;
      continue;
    }
    if (p.isWord("END") && p.peek(1).kind == Token::End) {
      if (open.empty()) return fail("END without IF or WHILE");
      Stmt done = open.back().stmt;
      open.pop_back();
      sink().push_back(done);
      continue;
    }
    if (!simpleStatement(p, s)) return fail("a statement the model does not read");
    sink().push_back(s);
  }
  if (!open.empty()) {
    error = "line " + std::to_string(open.back().stmt.line) + ": no END: " + open.back().stmt.text;
    return false;
  }
  return true;
}

}  // namespace testkit::meaning
