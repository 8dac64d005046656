#include "sqlcalls.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "cobccheck.h"

namespace cobccheck {
namespace {

bool nameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '-' || c == '#' || c == '@' || c == '$' || c == '_';
}

std::string upperText(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The position of `word` in `text` standing alone (not inside a longer
// name), from `from`; npos when there is none.
size_t wordAt(const std::string& text, const std::string& word, size_t from = 0) {
  for (size_t p = text.find(word, from); p != std::string::npos; p = text.find(word, p + 1)) {
    const bool before = p == 0 || !nameChar(text[p - 1]);
    const bool after = p + word.size() >= text.size() || !nameChar(text[p + word.size()]);
    if (before && after) return p;
  }
  return std::string::npos;
}

bool isComment(const std::string& line) { return line.size() > 6 && (line[6] == '*' || line[6] == '/'); }

// A host variable as COBOL names it: "A.B.C" is C OF B OF A.
std::string cobolName(const std::string& dotted) {
  std::vector<std::string> parts(1);
  for (char c : dotted) {
    if (c == '.') parts.emplace_back();
    else parts.back() += c;
  }
  std::string out;
  for (size_t i = parts.size(); i-- > 0;) out += (out.empty() ? "" : " OF ") + parts[i];
  return out;
}

// The longest COBOL data name: a call's lines hold such a name within
// column 72.
constexpr size_t kMostNameCharacters = 30;

// Numbers the host variables of `statement` from `params.size() + 1`: each
// ":name" becomes ":n" and ":name:indicator" ":n:m", the COBOL names going
// to `params`. Quoted texts are left as they are. A name may begin with a
// digit, as COBOL names may; one of digits alone or longer than a COBOL
// name, or a literal that does not end, cannot be turned: `why` says so.
std::string numbered(const std::string& statement, std::vector<std::string>& params, std::string& why) {
  std::string out;
  char quote = 0;
  auto name = [&](size_t& i) {
    size_t j = i;
    while (j < statement.size() &&
           (nameChar(statement[j]) || (statement[j] == '.' && j + 1 < statement.size() && nameChar(statement[j + 1]))))
      ++j;
    const std::string n = statement.substr(i, j - i);
    i = j;
    if (why.empty() && n.find_first_not_of("0123456789") == std::string::npos)
      why = "the host variable :" + n + " is named by digits alone";
    for (size_t from = 0, dot; why.empty() && from <= n.size(); from = dot + 1) {
      dot = std::min(n.find('.', from), n.size());
      if (dot - from > kMostNameCharacters)
        why = "the host variable :" + n + " has a name of more than " + std::to_string(kMostNameCharacters) +
              " characters";
    }
    return n;
  };
  for (size_t i = 0; i < statement.size();) {
    const char c = statement[i];
    if (quote) {
      if (c == quote) quote = 0;
      out += c, ++i;
    } else if (c == '\'' || c == '"') {
      quote = c, out += c, ++i;
    } else if (c == ':' && i + 1 < statement.size() && nameChar(statement[i + 1])) {
      ++i;
      params.push_back(cobolName(name(i)));
      out += ":" + std::to_string(params.size());
      if (i + 1 < statement.size() && statement[i] == ':' && nameChar(statement[i + 1])) {
        ++i;
        params.push_back(cobolName(name(i)));
        out += ":" + std::to_string(params.size());
      }
    } else {
      out += c, ++i;
    }
  }
  if (quote && why.empty()) why = std::string("a literal in ") + quote + " that does not end";
  return out;
}

// Blanks collapsed, none at the ends.
std::string collapsed(const std::string& s) {
  std::string out;
  char quote = 0;
  for (char c : s) {
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

struct Block {
  size_t first = 0, last = 0;  // its lines
  size_t exec = 0;             // the column of EXEC in the first line's program text
  std::string statement;       // between EXEC SQL and END-EXEC
  std::string tail;            // what follows END-EXEC on its last line
  bool ended = false;          // END-EXEC found; else the block runs to the end
};

// The EXEC SQL block that starts on line `i`, if one does and ends.
bool blockAt(const std::vector<std::string>& lines, size_t i, Block& b) {
  if (isComment(lines[i])) return false;
  const std::string code = programText(lines[i]);
  const std::string up = upperText(code);
  const size_t exec = wordAt(up, "EXEC");
  if (exec == std::string::npos) return false;
  size_t sql = up.find_first_not_of(' ', exec + 4);
  if (sql == std::string::npos || wordAt(up, "SQL", sql) != sql) return false;
  b.first = i, b.exec = exec;
  std::string text;
  for (size_t k = i, from = sql + 3; k < lines.size(); ++k, from = 0) {
    if (k > i && isComment(lines[k])) continue;
    const std::string line = programText(lines[k]);
    const size_t end = wordAt(upperText(line), "END-EXEC", from);
    if (end == std::string::npos) {
      text += " " + line.substr(std::min(from, line.size()));
      continue;
    }
    text += " " + line.substr(from, end - from);
    b.last = k;
    b.statement = collapsed(text);
    b.tail = line.substr(end + 8);
    b.ended = true;
    return true;
  }
  b.last = lines.size() - 1;
  b.statement = collapsed(text);
  b.tail.clear();
  b.ended = false;
  return true;
}

// The block as a message names it: its line and its statement's start.
std::string blockName(const Block& b) {
  constexpr size_t kShown = 48;
  std::string shown = b.statement;
  if (shown.size() > kShown) {
    const size_t blank = shown.rfind(' ', kShown);
    shown = shown.substr(0, blank == std::string::npos || blank == 0 ? kShown : blank) + " ...";
  }
  return "line " + std::to_string(b.first + 1) + ": EXEC SQL " + shown;
}

// The statement as COBOL literals joined by "&", in pieces that fit a line.
std::vector<std::string> literalPieces(const std::string& text, size_t room) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size() || out.empty();) {
    std::string piece;
    size_t width = 2;
    while (at < text.size()) {
      const size_t cost = text[at] == '"' ? 2 : 1;
      if (width + cost > room) break;
      piece += text[at] == '"' ? "\"\"" : std::string(1, text[at]);
      width += cost, ++at;
    }
    out.push_back("\"" + piece + "\"");
    if (text.empty()) break;
  }
  return out;
}

}  // namespace

SqlCalls sqlCalls(const std::string& program) {
  const std::vector<std::string> lines = splitLines(program);
  size_t procedure = lines.size();
  for (size_t i = 0; i < lines.size() && procedure == lines.size(); ++i)
    if (!isComment(lines[i]) && upperText(programText(lines[i])).find("PROCEDURE DIVISION") != std::string::npos)
      procedure = i;
  // The cursors' declarations, by name, wherever they stand (in the data
  // division, or among the statements on the targets that write them there).
  std::map<std::string, std::string> declared;
  Block b;
  for (size_t i = 0; i < lines.size(); ++i)
    if (blockAt(lines, i, b)) {
      const std::string up = upperText(b.statement);
      if (b.ended && up.rfind("DECLARE ", 0) == 0) {
        const size_t end = up.find(' ', 8);
        declared[up.substr(8, end == std::string::npos ? std::string::npos : end - 8)] = b.statement;
      }
      i = b.last;
    }
  SqlCalls out;
  std::string text;
  const size_t indent = 11, more = 15, width = 72;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i < procedure || !blockAt(lines, i, b) || upperText(b.statement).rfind("INCLUDE ", 0) == 0) {
      text += lines[i] + "\n";
      continue;
    }
    std::vector<std::string> params;
    std::string why = b.ended ? "" : "the block has no END-EXEC";
    std::string statement = numbered(b.statement, params, why);
    const std::string up = upperText(b.statement);
    if (up.rfind("OPEN ", 0) == 0) {
      std::string cursor = up.substr(5);
      cursor = cursor.substr(0, cursor.find(' '));
      if (auto d = declared.find(cursor); d != declared.end()) statement += " " + numbered(d->second, params, why);
      else if (why.empty()) why = "no DECLARE of the program declares the cursor " + cursor;
    }
    if (why.empty() && params.size() > kMostSqlHostVariables)
      why = std::to_string(params.size()) + " host variables and indicators, and a call passes at most " +
            std::to_string(kMostSqlHostVariables);
    if (!why.empty()) {
      out.refused.push_back(blockName(b) + ": " + why);
      for (size_t k = i; k <= b.last; ++k) text += lines[k] + "\n";
      i = b.last;
      continue;
    }
    // The first line keeps what stood before EXEC; where the call would
    // pass column 72 from there, that stays a line of its own and the call
    // starts on the next.
    const std::string& first = lines[i];
    std::string lead = first.substr(0, std::min(first.size(), 7 + b.exec));
    const std::string callWord = std::string("CALL \"") + kSqlStandIn + "\" USING SQLCA";
    std::vector<std::string> call;
    if (lead.size() + callWord.size() > width) {
      while (lead.size() > 7 && lead.back() == ' ') lead.pop_back();
      if (lead.size() > 7) call.push_back(lead);
      lead = std::string(indent, ' ');
    }
    call.push_back(lead + callWord);
    const std::string pad(more, ' ');
    const std::vector<std::string> pieces = literalPieces(statement, width - more - 14);
    for (size_t k = 0; k < pieces.size(); ++k) call.push_back(pad + (k ? "& " : "BY CONTENT ") + pieces[k]);
    for (size_t k = 0; k < params.size(); ++k) {
      std::string line = pad + (k ? "" : "BY REFERENCE ");
      // A long qualified name goes on over lines at its OFs.
      std::string name = params[k];
      for (size_t of; line.size() + name.size() > width && (of = name.find(" OF ")) != std::string::npos;) {
        call.push_back(line + name.substr(0, of));
        line = pad + "  ";
        name = name.substr(of + 1);
      }
      call.push_back(line + name);
    }
    std::string tail = b.tail;
    while (!tail.empty() && tail.front() == ' ') tail.erase(0, 1);
    if (!tail.empty()) {
      if (call.back().size() + 1 + tail.size() <= width) call.back() += (tail == "." ? "" : " ") + tail;
      else call.push_back(std::string(indent, ' ') + tail);
    }
    for (const std::string& l : call) text += l + "\n";
    ++out.calls;
    i = b.last;
  }
  if (!program.empty() && program.back() != '\n' && !text.empty()) text.pop_back();
  out.text = text;
  return out;
}

}  // namespace cobccheck
