#include "cobccheck.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>

#include "module_loader.h"
#include "wait_setting.h"

extern char** environ;

namespace cobccheck {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
    out.emplace_back(text, start, stop - start);
    start = end + 1;
  }
  return out;
}

namespace {
// programText without a copy: a view into `line`.
std::string_view textOf(std::string_view line) {
  if (line.size() <= 7) return {};
  std::string_view text = line.substr(7, 65);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Calls `f` with each line of `text` as splitLines cuts it, without copying.
template <class F>
void forEachLine(std::string_view text, F f) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
    f(text.substr(start, stop - start));
    start = end + 1;
  }
}
}  // namespace

std::string programText(const std::string& line) { return std::string(textOf(line)); }

namespace {

// The edits of one preparation, each kind named once in a line a user reads.
using Edits = std::vector<std::string>;

void note(Edits* edits, const std::string& edit) {
  if (edits) edits->push_back(edit);
}

// " (3 times)" for a count above one.
std::string times(size_t n) { return n > 1 ? " (" + std::to_string(n) + " times)" : std::string(); }

// "1 EXEC block", "3 EXEC blocks".
std::string counted(size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

const std::string kAreaA(7, ' ');
const std::string kAreaB(11, ' ');

bool isCommentLine(std::string_view line) { return line.size() > 6 && (line[6] == '*' || line[6] == '/'); }

// The first line whose program text is `text`, whatever its sequence and
// identification fields; the size of `lines` when none is.
size_t findText(const std::vector<std::string>& lines, std::string_view text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (!isCommentLine(lines[i]) && textOf(lines[i]) == text) return i;
  return lines.size();
}

// The program text of a line (columns 8-72) with literals blanked, so that a
// word inside a literal is never taken for a name or a keyword. `code` is
// overwritten, its room reused.
void codeInto(std::string_view line, std::string& code) {
  code.clear();
  if (isCommentLine(line)) return;
  code.assign(textOf(line));
  char quote = 0;
  for (char& c : code) {
    if (quote) {
      if (c == quote) quote = 0;
      else c = ' ';
    } else if (c == '"' || c == '\'') {
      quote = c;
    }
  }
}

std::string codeOf(std::string_view line) {
  std::string code;
  codeInto(line, code);
  return code;
}

// The code of each line of a program, made once for the many looks a pass
// takes at it. A pass that changes a line makes its code again (refresh).
class Codes {
 public:
  explicit Codes(const std::vector<std::string>& lines) : codes_(lines.size()) {
    for (size_t i = 0; i < lines.size(); ++i) codeInto(lines[i], codes_[i]);
  }
  const std::string& operator[](size_t i) const { return codes_[i]; }
  size_t size() const { return codes_.size(); }
  void refresh(const std::vector<std::string>& lines, size_t i) { codeInto(lines[i], codes_[i]); }

 private:
  std::vector<std::string> codes_;
};

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// The position of `word` as a whole COBOL word in `text` from `from`; npos
// when it is not there.
size_t findWord(std::string_view text, std::string_view word, size_t from = 0) {
  for (size_t p = text.find(word, from); p != std::string::npos; p = text.find(word, p + 1)) {
    bool before = p == 0 || !isWordChar(text[p - 1]);
    size_t end = p + word.size();
    // A word ends before a blank, a period or a parenthesis; "-" joins words.
    bool after = end == text.size() || !isWordChar(text[end]);
    if (before && after) return p;
  }
  return std::string::npos;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The words of a piece of program text, a final period or comma dropped;
// parentheses stand alone. The words are views into `text`, added to `out`.
void addWords(std::string_view text, std::vector<std::string_view>& out) {
  size_t start = 0;
  auto flush = [&](size_t end) {
    std::string_view word = text.substr(start, end - start);
    while (!word.empty() && (word.back() == '.' || word.back() == ',')) word.remove_suffix(1);
    if (!word.empty()) out.push_back(word);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      flush(i);
      start = i + 1;
    } else if (c == '(' || c == ')') {
      flush(i);
      out.push_back(text.substr(i, 1));
      start = i + 1;
    }
  }
  flush(text.size());
}

// The words of `text` as views into it; `out` is overwritten, its room reused.
void wordsInto(std::string_view text, std::vector<std::string_view>& out) {
  out.clear();
  addWords(text, out);
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string_view> views;
  addWords(text, views);
  return std::vector<std::string>(views.begin(), views.end());
}

bool isOneOf(std::string_view word, std::initializer_list<const char*> set) {
  for (const char* s : set)
    if (word == s) return true;
  return false;
}

bool isNumber(const std::string& word) {
  size_t i = word.empty() || (word[0] != '+' && word[0] != '-') ? 0 : 1;
  return i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]));
}

// Whether `tail` ends with the words `pattern` ("*" matches any word).
bool endsWithWords(const std::vector<std::string>& tail, std::initializer_list<const char*> pattern) {
  if (tail.size() < pattern.size()) return false;
  size_t i = tail.size() - pattern.size();
  for (const char* p : pattern) {
    if (std::string(p) != "*" && tail[i] != p) return false;
    ++i;
  }
  return true;
}

// What `head` is compared with when it opens with a relational operator:
// the operand after it, or an empty text when it does not.
std::string comparedWith(const std::vector<std::string>& head) {
  size_t i = 0;
  bool relation = false;
  while (i < head.size() && isOneOf(head[i], {"IS", "NOT", "=", ">", "<", ">=", "<=", "EQUAL", "GREATER", "LESS",
                                             "TO", "THAN"})) {
    if (!isOneOf(head[i], {"IS", "NOT", "TO", "THAN"})) relation = true;
    ++i;
  }
  return relation && i < head.size() ? head[i] : std::string();
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool isProcedureHeader(std::string_view text) { return startsWith(text, "PROCEDURE DIVISION"); }

// The sections of the data and environment divisions.
bool isDataOrEnvironmentSection(const std::string& text) {
  static const char* const kSections[] = {"WORKING-STORAGE", "LINKAGE", "FILE", "LOCAL-STORAGE",
                                          "CONFIGURATION", "INPUT-OUTPUT", "REPORT", "SCREEN"};
  for (const char* s : kSections)
    if (text == std::string(s) + " SECTION.") return true;
  return false;
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string joinLines(const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const auto& l : lines) size += l.size() + 1;
  std::string out;
  out.reserve(size);
  for (const auto& l : lines) {
    out += l;
    out += '\n';
  }
  return out;
}

// What joinLines(splitLines(text)) makes of `text`, without the copies when
// it is that already: every line ends with a bare line feed.
std::string normalized(const std::string& text) {
  if (text.empty() || (text.back() == '\n' && text.find("\r\n") == std::string::npos)) return text;
  return joinLines(splitLines(text));
}

// Whether the program defines procedure `name` (a section or a paragraph).
bool definesProcedure(const std::vector<std::string>& lines, const std::string& name) {
  const std::string section = name + " SECTION.", paragraph = name + ".";
  for (const auto& l : lines) {
    if (isCommentLine(l) || l.size() < 8 || l[7] == ' ') continue;
    const std::string_view text = textOf(l);
    if (text == section || text == paragraph) return true;
  }
  return false;
}

// Whether the program of these codes declares data item `name` (a level
// number before it).
bool declaresData(const Codes& codes, std::string_view name) {
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    size_t p = findWord(code, name);
    if (p == std::string::npos) continue;
    size_t q = p;
    while (q > 0 && code[q - 1] == ' ') --q;
    size_t level = q;
    while (level > 0 && std::isdigit(static_cast<unsigned char>(code[level - 1]))) --level;
    if (level < q && code.find_first_not_of(' ') == level) return true;
  }
  return false;
}

bool owedIn(OwedIn in, bool mappingProgram) {
  return in == OwedIn::AnyProgram || (in == OwedIn::MappingProgram) == mappingProgram;
}

// An owed section with an empty body and its exit paragraph.
OwedName section(const std::string& name) {
  return {OwedName::Procedure, name,
          {kAreaA + name + " SECTION.", kAreaB + "CONTINUE.", kAreaA + name + "-X.", kAreaB + "EXIT."}};
}

std::string dataItem(int level, const std::string& name, const std::string& clause) {
  std::string head = (level == 1 ? kAreaA : std::string(11, ' ')) + (level < 10 ? "0" : "") +
                     std::to_string(level) + "  " + name;
  if (head.size() < 39) head.resize(39, ' ');
  else head += ' ';
  return head + clause;
}

}  // namespace

namespace {
// What the uses of `name` in `program` say of its type.
struct Uses {
  bool condition = false, pointer = false, numeric = false, subscripted = false;
};

Uses usesOf(const std::string& program, const std::string& name) {
  Uses u;
  for (const std::string& line : splitLines(program)) {
    std::string code = codeOf(line);
    for (size_t p = findWord(code, name); p != std::string::npos; p = findWord(code, name, p + 1)) {
      std::vector<std::string> all = words(code);
      std::vector<std::string> before = words(code.substr(0, p));
      std::string rest = code.substr(p + name.size());
      if (!rest.empty() && rest[0] == '(') {
        // What follows the subscript is what the item is compared with.
        u.subscripted = true;
        size_t close = rest.find(')');
        rest = close == std::string::npos ? std::string() : rest.substr(close + 1);
      }
      std::vector<std::string> after = words(rest);
      if (!before.empty() && before.back() == "(" && !after.empty() && after[0] == ")") u.numeric = true;
      if (!all.empty() && isOneOf(all[0], {"ADD", "SUBTRACT", "MULTIPLY", "DIVIDE", "COMPUTE"})) u.numeric = true;
      std::string operand = comparedWith(after);
      if (isOneOf(operand, {"ZERO", "ZEROS", "ZEROES"}) || isNumber(operand)) u.numeric = true;
      if (isOneOf(operand, {"NULL", "NULLS"})) u.pointer = true;
      if (endsWithWords(before, {"SET", "ADDRESS", "OF", "*", "TO"})) u.pointer = true;
      bool set = !before.empty() && before.back() == "SET";
      bool setTo = set && after.size() >= 2 && after[0] == "TO";
      if (setTo && isOneOf(after[1], {"NULL", "NULLS", "ADDRESS"})) u.pointer = true;
      if (setTo && after[1] == "TRUE") u.condition = true;
      if (before.size() >= 3 && endsWithWords(before, {"MOVE", "*", "TO"}) && isNumber(before[before.size() - 2]))
        u.numeric = true;
      size_t test = before.size();
      while (test > 0 && before[test - 1] == "(") --test;
      bool tested = test > 0 && isOneOf(before[test - 1], {"IF", "NOT", "UNTIL", "WHEN", "AND", "OR"});
      bool related = !after.empty() && (isOneOf(after[0], {"=", ">", "<", ">=", "<=", "IS", "EQUAL", "GREATER", "LESS"}) ||
                                        (after[0] == "NOT" && after.size() > 1 &&
                                         isOneOf(after[1], {"=", ">", "<", "EQUAL", "GREATER", "LESS"})));
      if (tested && !related) u.condition = true;
    }
  }
  return u;
}

// The clause of an elementary stand-in item of these uses.
std::string elementaryClause(const Uses& u) {
  std::string occurs = u.subscripted ? " OCCURS 9" : "";
  if (u.pointer) return "USAGE IS POINTER" + occurs + ".";
  if (u.numeric) return "PIC S9(9) COMP" + occurs + ".";
  return "PIC X" + occurs + ".";
}
}  // namespace

const std::vector<OwedName>& owedNames() {
  // Names the generated application programs use that the runtime's members
  // declare and no stand-in member carries. The data items are typed by their
  // uses. Every section a program performs is the generator's own.
  static const std::vector<OwedName> kOwed = {
      {OwedName::Data, "QYWPROGM", {dataItem(1, "QYWPROGM", "PIC X(8).")}, OwedIn::OtherPrograms},
      // A mapping services program has it from the runtime (UQKAHMPC).
      {OwedName::Data, "QYWCALLER", {dataItem(1, "QYWCALLER", "PIC X(8).")}, OwedIn::OtherPrograms},
      // The flow and router switches that the process sections name.
      {OwedName::Data, "QYWFLO-YES",
       {dataItem(1, "QYWFLO-SWITCH", "PIC X."), std::string(11, ' ') + "88  QYWFLO-YES VALUE \"Y\".",
        std::string(11, ' ') + "88  QYWFLO-NO VALUE \"N\"."}, OwedIn::OtherPrograms},
      {OwedName::Data, "QYWROUTER",
       {kAreaA + "01  QYWROUTER-FIELDS.", dataItem(5, "QYWROUTER", "PIC S9(9) COMP."),
        dataItem(5, "QYWROUTER1", "PIC S9(9) COMP."), dataItem(5, "QYWROUTER-SWITCH", "PIC X."),
        std::string(13, ' ') + "88  QYWROUTER-YES VALUE \"Y\"."}, OwedIn::OtherPrograms},
  };
  return kOwed;
}

const std::vector<OwedPattern>& owedPatterns() {
  // None is owed now: the open and close sections of every file and print
  // destination are written by the generator.
  static const std::vector<OwedPattern> kPatterns;
  return kPatterns;
}

const std::vector<OwedPattern>& owedDataPatterns() {
  // None is owed now: a state test names a status area its file, row or
  // segment declares, also for a record parameter.
  static const std::vector<OwedPattern> kPatterns;
  return kPatterns;
}

namespace {
// The names after PERFORM or GO TO in `lines` that an owed pattern matches.
std::vector<std::string> performedByPattern(const std::vector<std::string>& lines, bool mappingProgram) {
  std::vector<std::string> names;
  if (owedPatterns().empty()) return names;  // nothing to look for
  for (const auto& l : lines) {
    if (isCommentLine(l)) continue;
    const std::string text = programText(l);
    for (const std::string verb : {"PERFORM ", "GO TO "}) {
      for (size_t at = text.find(verb); at != std::string::npos; at = text.find(verb, at + 1)) {
        size_t begin = text.find_first_not_of(' ', at + verb.size());
        if (begin == std::string::npos) break;
        size_t end = text.find_first_of(" .", begin);
        std::string name = text.substr(begin, end == std::string::npos ? end : end - begin);
        for (const OwedPattern& p : owedPatterns())
          if (owedIn(p.in, mappingProgram) && name.size() > p.prefix.size() + p.suffix.size() && startsWith(name, p.prefix) &&
              endsWith(name, p.suffix) && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
      }
    }
  }
  return names;
}

// The line of the procedure division header (the size of `lines` when there
// is none) and the names of its USING list, phrases such as BY REFERENCE left
// out.
size_t usingList(const Codes& codes, std::vector<std::string>& names) {
  size_t header = 0;
  while (header < codes.size() && !isProcedureHeader(codes[header])) ++header;
  bool inList = false;
  std::vector<std::string_view> w;
  for (size_t i = header; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    wordsInto(code, w);
    for (const std::string_view word : w) {
      if (word == "USING") inList = true;
      else if (inList && !isOneOf(word, {"BY", "REFERENCE", "VALUE", "CONTENT", "OPTIONAL"}))
        names.emplace_back(word);
    }
    // The header ends with its first period.
    if (code.find('.') != std::string::npos) break;
  }
  return header;
}

// Whether a parameter in the USING list is declared by a linkage writer still
// to come: the map argument areas and the database PSB list and PCB masks.
// Record groups and data items the linkage writer declares itself.
bool owedParameter(const std::string& name) {
  return startsWith(name, "QYWAE-") || startsWith(name, "QYWPCB-") || name == "QYWPSB-CONTROL";
}

// The stand-in of an owed parameter: an elementary item typed by its uses.
std::vector<std::string> parameterStandIn(const std::string& program, const std::string& name) {
  Uses u = usesOf(program, name);
  u.condition = false;
  return {dataItem(1, name, elementaryClause(u))};
}
}  // namespace

namespace {
// The names in `lines` that an owed data pattern matches, each once.
std::vector<std::string> usedByDataPattern(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  if (owedDataPatterns().empty()) return names;  // nothing to look for
  for (const auto& l : lines) {
    if (isCommentLine(l)) continue;
    for (const std::string& w : words(codeOf(l))) {
      std::string name = w;
      while (!name.empty() && (name.back() == '.' || name.back() == ',')) name.pop_back();
      for (const OwedPattern& p : owedDataPatterns())
        if (name.size() > p.prefix.size() + p.suffix.size() && startsWith(name, p.prefix) && endsWith(name, p.suffix) &&
            std::find(names.begin(), names.end(), name) == names.end())
          names.push_back(name);
    }
  }
  return names;
}

// The data areas of the maps that the map I/O sections name, owed by the map
// definition writer still to come: for each map area "QYWMP-" + map the
// program does not declare, the area with the map's group (its edit and clear
// switches) and its input view "QYWIMAP-" + map, whose variables carry the
// modified switch (an occurring variable is one the program subscripts).
// `stoodIn` gets the names of those maps.
std::vector<std::string> owedMapAreas(const Codes& codes, std::vector<std::string>& stoodIn) {
  std::vector<std::string_view> all;
  for (size_t i = 0; i < codes.size(); ++i) addWords(codes[i], all);
  std::vector<std::string_view> maps;
  for (const std::string_view w : all)
    if (startsWith(w, "QYWMP-") && w.size() > 6 && std::find(maps.begin(), maps.end(), w.substr(6)) == maps.end())
      maps.push_back(w.substr(6));
  std::vector<std::string> out;
  for (const std::string_view mapView : maps) {
    const std::string map(mapView);
    if (declaresData(codes, "QYWMP-" + map)) continue;
    stoodIn.push_back(map);
    // QYWHAST-MODIFIED OF variable OF QYWIMAP-map [(subscript)]
    const std::string view = "QYWIMAP-" + map;
    std::vector<std::pair<std::string, bool>> variables;
    for (size_t i = 0; i + 4 < all.size(); ++i) {
      if (all[i] != "QYWHAST-MODIFIED" || all[i + 1] != "OF" || all[i + 3] != "OF" || all[i + 4] != view)
        continue;
      const bool occurs = i + 5 < all.size() && all[i + 5] == "(";
      auto known = std::find_if(variables.begin(), variables.end(), [&](const auto& v) { return v.first == all[i + 2]; });
      if (known == variables.end()) variables.emplace_back(std::string(all[i + 2]), occurs);
      else known->second = known->second || occurs;
    }
    out.push_back(kAreaA + "01  QYWMP-" + map + ".");
    out.push_back(std::string(11, ' ') + "05  " + map + ".");
    out.push_back(dataItem(10, "FILLER", "PIC X."));
    out.push_back(std::string(17, ' ') + "88  QYWMAP-EDIT-DONE VALUE \"Y\".");
    out.push_back(std::string(17, ' ') + "88  QYWMAP-EDIT-NOT-DONE VALUE \"N\".");
    out.push_back(dataItem(10, "FILLER", "PIC X."));
    out.push_back(std::string(17, ' ') + "88  QYWMAP-NOT-SET-CLEARED VALUE \"N\".");
    out.push_back(std::string(11, ' ') + "05  QYWIMAP-" + map + ".");
    if (variables.empty()) out.push_back(dataItem(10, "FILLER", "PIC X."));
    for (const auto& [name, occurs] : variables) {
      out.push_back(std::string(13, ' ') + "10  " + name + (occurs ? " OCCURS 9." : "."));
      out.push_back(dataItem(15, "FILLER", "PIC X."));
      out.push_back(std::string(19, ' ') + "88  QYWHAST-MODIFIED VALUE \"Y\".");
    }
  }
  return out;
}

// A stand-in of `name` at level 01, typed by its uses in `program`.
std::vector<std::string> workingStorageDeclaration(const std::string& program, const std::string& name) {
  const Uses u = usesOf(program, name);
  if (u.condition) return {dataItem(1, "FILLER", "PIC X."), std::string(11, ' ') + "88  " + name + " VALUE \"Y\"."};
  return {dataItem(1, name, elementaryClause(u))};
}

// The line before which the main program's owed procedures go: the second
// IDENTIFICATION DIVISION (a nested program), else the first END PROGRAM,
// else the end.
size_t endOfMainProcedures(const std::vector<std::string>& lines) {
  int identifications = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (isCommentLine(lines[i])) continue;
    const std::string_view text = textOf(lines[i]);
    if (text == "IDENTIFICATION DIVISION." && ++identifications == 2) {
      // Its heading comment block goes with it.
      while (i > 0 && isCommentLine(lines[i - 1])) --i;
      return i;
    }
    if (startsWith(text, "END PROGRAM ")) return i;
  }
  return lines.size();
}
}  // namespace

namespace {
// `mappingProgram` says whether `program` is a mapping services program.
std::string addOwedNoting(const std::string& program, Edits* edits, bool mappingProgram) {
  std::vector<std::string> lines = splitLines(program);
  bool header = false;
  for (const auto& l : lines)
    if (!isCommentLine(l) && isProcedureHeader(textOf(l))) header = true;
  if (!header) {
    bool inData = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (isCommentLine(lines[i]) || lines[i].size() < 8 || lines[i][7] == ' ') continue;
      const std::string text(textOf(lines[i]));
      if (text == "DATA DIVISION.") inData = true;
      if (inData && endsWith(text, " SECTION.") && !isDataOrEnvironmentSection(text)) {
        lines.insert(lines.begin() + static_cast<long>(i), kAreaA + "PROCEDURE DIVISION.");
        note(edits, "PROCEDURE DIVISION header added");
        break;
      }
    }
  }
  std::vector<std::string> data, procedures;
  // The data stand-ins are named once it is known that they have a place.
  Edits dataEdits, procedureEdits;
  Codes codes(lines);
  for (const OwedName& owed : owedNames()) {
    if (!owedIn(owed.in, mappingProgram)) continue;
    if (owed.kind == OwedName::Procedure) {
      if (!definesProcedure(lines, owed.name)) {
        procedures.insert(procedures.end(), owed.lines.begin(), owed.lines.end());
        procedureEdits.push_back(owed.name + " supplied by an empty stand-in section");
      }
    } else if (!declaresData(codes, owed.name)) {
      data.insert(data.end(), owed.lines.begin(), owed.lines.end());
      dataEdits.push_back(owed.name + " supplied by a stand-in declaration");
    }
  }
  for (const std::string& name : performedByPattern(lines, mappingProgram))
    if (!definesProcedure(lines, name)) {
      const OwedName owed = section(name);
      procedures.insert(procedures.end(), owed.lines.begin(), owed.lines.end());
      procedureEdits.push_back(name + " supplied by an empty stand-in section");
    }
  // The owed parameters of a called program that the program does not
  // declare go at the end of the linkage section, right before the header.
  std::vector<std::string> parameters, names;
  Edits parameterEdits;
  const size_t procedureHeader = usingList(codes, names);
  for (const std::string& name : names)
    if (owedParameter(name) && !declaresData(codes, name)) {
      const std::vector<std::string> standIn = parameterStandIn(program, name);
      parameters.insert(parameters.end(), standIn.begin(), standIn.end());
      parameterEdits.push_back(name + " supplied by a stand-in parameter");
    }
  if (!parameters.empty() && findText(lines, "LINKAGE SECTION.") > procedureHeader) {
    parameters.insert(parameters.begin(), kAreaA + "LINKAGE SECTION.");
    note(edits, "LINKAGE SECTION header added");
  }
  for (const std::string& edit : parameterEdits) note(edits, edit);
  lines.insert(lines.begin() + static_cast<long>(procedureHeader), parameters.begin(), parameters.end());
  if (!parameters.empty()) codes = Codes(lines);
  for (const std::string& name : usedByDataPattern(lines))
    if (!declaresData(codes, name)) {
      const std::vector<std::string> item = workingStorageDeclaration(program, name);
      data.insert(data.end(), item.begin(), item.end());
      dataEdits.push_back(name + " supplied by a stand-in declaration");
    }
  std::vector<std::string> mapNames;
  const std::vector<std::string> mapAreas = owedMapAreas(codes, mapNames);
  data.insert(data.end(), mapAreas.begin(), mapAreas.end());
  for (const std::string& map : mapNames) dataEdits.push_back("QYWMP-" + map + " supplied by a stand-in map area");
  // Found after the linkage stand-ins went in: a program without working
  // storage gets no data stand-ins.
  const size_t storage = findText(lines, "WORKING-STORAGE SECTION.");
  if (storage < lines.size()) {
    lines.insert(lines.begin() + static_cast<long>(storage) + 1, data.begin(), data.end());
    for (const std::string& edit : dataEdits) note(edits, edit);
  }
  // The main program's procedures end where a nested program begins.
  lines.insert(lines.begin() + static_cast<long>(endOfMainProcedures(lines)), procedures.begin(), procedures.end());
  for (const std::string& edit : procedureEdits) note(edits, edit);
  return joinLines(lines);
}
}  // namespace

std::string addOwed(const std::string& program) { return addOwedNoting(program, nullptr, isMappingProgram(program)); }

bool isMappingProgram(const std::string& program) {
  bool mapping = false;
  std::string code;
  std::vector<std::string_view> w;
  forEachLine(program, [&](std::string_view line) {
    // Only a line that names one of the members can copy it.
    if (mapping || line.find("ALHEB") == std::string_view::npos) return;
    codeInto(line, code);
    wordsInto(code, w);
    if (w.size() >= 2 && w[0] == "COPY" && (w[1] == "UQKALHEB" || w[1] == "WPXALHEB")) mapping = true;
  });
  return mapping;
}

namespace {
// Comments out lines [from, to] of `lines`, columns kept.
void commentOut(const std::vector<std::string>& in, size_t from, size_t to, std::vector<std::string>& out) {
  for (size_t k = from; k <= to; ++k) out.push_back(in[k].size() > 6 ? in[k].substr(0, 6) + "*" + in[k].substr(7) : "      *");
}

// Appends lines [from, to] of `in` to `out` as commentOut makes them, each
// with its line end.
void appendCommented(const std::vector<std::string>& in, size_t from, size_t to, std::string& out) {
  for (size_t k = from; k <= to; ++k) {
    if (in[k].size() > 6) {
      out.append(in[k], 0, 6);
      out += '*';
      out.append(in[k], 7);
    } else {
      out += "      *";
    }
    out += '\n';
  }
}

std::string filterExecNoting(const std::string& program, Edits* edits) {
  const std::vector<std::string> in = splitLines(program);
  // The lines as joinLines would join them, written as they are made.
  std::string out;
  out.reserve(program.size() + program.size() / 8);
  auto put = [&out](std::string_view line) {
    out += line;
    out += '\n';
  };
  size_t sqlca = 0;
  // Per kind of block (SQL, TOVA, DLI, ...), in the order first met.
  std::vector<std::pair<std::string, size_t>> continues, comments;
  auto count = [](std::vector<std::pair<std::string, size_t>>& counts, const std::string& kind) {
    auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == kind; });
    if (at == counts.end()) counts.emplace_back(kind, 1);
    else ++at->second;
  };
  bool procedure = false, unended = false;
  std::string code;
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string& line = in[i];
    // The code of a line that holds neither the header nor EXEC is not
    // needed: the code is a part of the line.
    const bool header = !isCommentLine(line) && isProcedureHeader(textOf(line));
    if (header) procedure = true;
    if (unended || line.find("EXEC") == std::string::npos) {
      put(line);
      continue;
    }
    codeInto(line, code);
    size_t exec = findWord(code, "EXEC");
    if (exec == std::string::npos) {
      put(line);
      continue;
    }
    // The block runs to the line holding END-EXEC; one that never ends is
    // left as written, for cobc to name, and so is every block after it. A
    // block that meets another EXEC before its END-EXEC never ended either:
    // taking the next block's END-EXEC for its own would hide the statements
    // between them from cobc.
    size_t last = i;
    size_t end = findWord(code, "END-EXEC", exec);
    bool another = findWord(code, "EXEC", exec + 4) < end;
    while (end == std::string::npos && !another && last + 1 < in.size()) {
      ++last;
      const std::string next = codeOf(in[last]);
      end = findWord(next, "END-EXEC");
      another = findWord(next, "EXEC") < end;
    }
    if (end == std::string::npos || another) {
      unended = true;
      put(line);
      continue;
    }
    std::string block;
    for (size_t k = i; k <= last; ++k) block += " " + codeOf(in[k]);
    std::vector<std::string> blockWords = words(upper(block));
    size_t at = std::find(blockWords.begin(), blockWords.end(), "EXEC") - blockWords.begin();
    const std::string kind = at + 1 < blockWords.size() ? blockWords[at + 1] : std::string();
    bool includeSqlca = at + 4 < blockWords.size() && kind == "SQL" && blockWords[at + 2] == "INCLUDE" &&
                        blockWords[at + 3] == "SQLCA" && blockWords[at + 4] == "END-EXEC";
    const std::string tail = programText(in[last]).substr(end + 8);  // what follows END-EXEC on its line
    std::string lead = line.substr(0, 7 + exec);  // columns before EXEC
    if (includeSqlca) {
      put(std::string(11, ' ') + "COPY SQLCA.");
      ++sqlca;
    } else if (procedure) {
      put(lead + "CONTINUE" + tail);
      count(continues, kind);
      appendCommented(in, i + 1, last, out);
    } else {
      appendCommented(in, i, last, out);
      count(comments, kind);
    }
    i = last;
  }
  if (sqlca) note(edits, "EXEC SQL INCLUDE SQLCA replaced by COPY SQLCA" + times(sqlca));
  for (const auto& [kind, n] : continues)
    note(edits, counted(n, "EXEC " + kind + " block", "EXEC " + kind + " blocks") + " replaced by CONTINUE");
  for (const auto& [kind, n] : comments)
    note(edits, counted(n, "EXEC " + kind + " block", "EXEC " + kind + " blocks") + " in the data division made comments");
  return out;
}
}  // namespace

std::string filterExec(const std::string& program) { return filterExecNoting(program, nullptr); }

namespace {
// The double-byte category of INITIALIZE ... REPLACING is called NATIONAL by
// cobc; the written line keeps its columns.
std::string replacingCategories(const std::string& program, Edits* edits) {
  std::string text = program;
  const std::string from = "DBCS         BY SPACE", to = "NATIONAL     BY SPACE";
  size_t replaced = 0;
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) {
    text.replace(p, from.size(), to);
    ++replaced;
  }
  if (replaced) note(edits, "DBCS read as NATIONAL" + times(replaced));
  return text;
}

// cobc has no double-byte data: PIC G(n) DISPLAY-1 is refused, and its
// national items cannot be moved one into another. A double-byte item is
// read as characters of the same bytes, two a character; the written line
// keeps its columns.
std::string dbcsPictures(const std::string& program, Edits* edits) {
  std::vector<std::string> lines = splitLines(program);
  size_t replaced = 0;
  // Blanks the usage word DISPLAY-1 (and the USAGE before it) on line `i`
  // from code column `from`; false when the line holds none.
  auto blankUsage = [&lines](size_t i, size_t from) {
    const std::string code = codeOf(lines[i]);
    const size_t d = findWord(code, "DISPLAY-1", from);
    if (d == std::string::npos) return false;
    size_t start = d;
    const size_t usage = findWord(code, "USAGE", from);
    if (usage != std::string::npos && usage < d && code.find_first_not_of(' ', usage + 5) == d) start = usage;
    lines[i].replace(7 + start, d + 9 - start, std::string(d + 9 - start, ' '));
    return true;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    // A line without PIC has no code with it.
    if (line.size() <= 7 || line[6] == '*' || line.find("PIC") == std::string::npos) continue;
    const std::string code = codeOf(line);
    const size_t p = findWord(code, "PIC");
    if (p == std::string::npos) continue;
    size_t at = p + 3;
    while (at < code.size() && code[at] == ' ') ++at;
    if (at >= code.size() || code[at] != 'G') continue;
    size_t end = at + 1;
    long characters = 1;
    if (end < code.size() && code[end] == '(') {
      const size_t close = code.find(')', end);
      if (close == std::string::npos) continue;
      characters = std::atol(code.substr(end + 1, close - end - 1).c_str());
      end = close + 1;
    } else {
      while (end < code.size() && code[end] == 'G') ++end;
      characters = static_cast<long>(end - at);
    }
    // The usage stands on the picture's line or on one of the lines after
    // it that go on with the entry (up to the period that ends it).
    size_t usageLine = std::string::npos;
    for (size_t k = i; k < lines.size() && k < i + 4; ++k) {
      const std::string c = codeOf(lines[k]);
      if (findWord(c, "DISPLAY-1", k == i ? end : 0) != std::string::npos) {
        usageLine = k;
        break;
      }
      const size_t last = c.find_last_not_of(' ');
      if (last != std::string::npos && c[last] == '.') break;
    }
    if (usageLine == std::string::npos) continue;
    std::string picture = "PIC X(" + std::to_string(characters * 2) + ")";
    const size_t used = code.find_last_not_of(' ') + 1;
    // A longer picture moves the rest of the line on, within column 72.
    if (picture.size() > end - p && used + picture.size() - (end - p) > 65) continue;
    if (picture.size() < end - p) picture.resize(end - p, ' ');
    line.replace(7 + p, end - p, picture);
    blankUsage(usageLine, usageLine == i ? p + picture.size() : 0);
    ++replaced;
  }
  if (!replaced) return program;
  note(edits, "DBCS items read as characters of their bytes" + times(replaced));
  return joinLines(lines);
}

// The monitor's translator replaces KZBRESP(condition) and KZBVALUE(value) by
// the numbers they stand for. cobc reads each name as a number of its own,
// NORMAL as zero; the number is padded to the length of what it replaces, so
// the rest of the line keeps its columns.
std::string translatorFunctions(const std::string& program, Edits* edits) {
  // A function's name stands in the code of a line only where it stands in the line.
  if (program.find("KZBRESP") == std::string::npos && program.find("KZBVALUE") == std::string::npos)
    return normalized(program);
  std::vector<std::string> lines = splitLines(program);
  for (const std::string function : {"KZBRESP", "KZBVALUE"}) {
    std::vector<std::string> names;
    size_t replaced = 0;
    for (std::string& line : lines) {
      if (line.find(function) == std::string::npos) continue;
      const std::string code = codeOf(line);
      for (size_t p = findWord(code, function); p != std::string::npos; p = findWord(code, function, p + 1)) {
        const size_t open = p + function.size();
        const size_t close = code.find(')', open);
        if (open >= code.size() || code[open] != '(' || close == std::string::npos) continue;
        std::string name = code.substr(open + 1, close - open - 1);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        size_t number = 0;
        if (name != "NORMAL") {
          auto known = std::find(names.begin(), names.end(), name);
          number = static_cast<size_t>(known - names.begin()) + 1;
          if (known == names.end()) names.push_back(name);
        }
        std::string literal = std::to_string(number);
        literal.resize(close + 1 - p, ' ');
        line.replace(7 + p, literal.size(), literal);
        ++replaced;
      }
    }
    if (replaced) note(edits, function + "(NAME) read as a number, one for each name" + times(replaced));
  }
  return joinLines(lines);
}

// The fields of the monitor's interface block that generated programs name,
// with the types they have there.
struct InterfaceField {
  const char* name;
  const char* clause;
};
constexpr InterfaceField kInterfaceFields[] = {
    {"ZUVTRNID", "PIC X(4)."},       {"ZUVTRMID", "PIC X(4)."}, {"ZUVCALEN", "PIC S9(4) COMP."},
    {"ZUVFN", "PIC X(2)."},          {"ZUVRCODE", "PIC X(6)."}, {"ZUVRESP", "PIC S9(8) COMP."},
    {"ZUVRESP2", "PIC S9(8) COMP."},
};

// The monitor's translator puts the interface block KZBZUVLK first in the
// linkage section of every program it translates. A program that names the
// block or one of its fields gets a stand-in of it there (and a linkage
// section when it has none).
std::string interfaceBlock(const std::string& program, Edits* edits) {
  // Each name of the block holds "ZUV", and a word is a part of its line.
  if (program.find("ZUV") == std::string::npos) return program;
  std::vector<std::string> lines = splitLines(program);
  bool named = false;
  std::string code;
  std::vector<std::string_view> w;
  for (const std::string& line : lines) {
    if (named || line.find("ZUV") == std::string::npos) continue;
    codeInto(line, code);
    wordsInto(code, w);
    for (const std::string_view word : w)
      if (word == "KZBZUVLK" || startsWith(word, "ZUV")) named = true;
  }
  if (!named || declaresData(Codes(lines), "KZBZUVLK")) return program;
  std::vector<std::string> block = {kAreaA + "01  KZBZUVLK."};
  for (const InterfaceField& f : kInterfaceFields) block.push_back(dataItem(5, f.name, f.clause));
  size_t at = findText(lines, "LINKAGE SECTION.");
  if (at < lines.size()) {
    ++at;
  } else {
    at = 0;
    while (at < lines.size() && !isProcedureHeader(codeOf(lines[at]))) ++at;
    block.insert(block.begin(), kAreaA + "LINKAGE SECTION.");
    note(edits, "LINKAGE SECTION header added");
  }
  lines.insert(lines.begin() + static_cast<long>(at), block.begin(), block.end());
  note(edits, "KZBZUVLK supplied as the monitor's translator supplies it");
  return joinLines(lines);
}

namespace {
// The level of the data entry whose code is `code`; 0 when no entry opens there.
int levelOf(const std::string& code) {
  // The first of its words, as words() cuts them, without making them all.
  for (size_t i = 0; i < code.size();) {
    if (code[i] == ' ') {
      ++i;
      continue;
    }
    if (code[i] == '(' || code[i] == ')') return 0;
    const size_t end = std::min(code.find_first_of(" ()", i), code.size());
    // Periods and commas alone make no word.
    if (code.find_first_not_of(".,", i) >= end) {
      i = end;
      continue;
    }
    return std::isdigit(static_cast<unsigned char>(code[i])) ? std::atoi(code.c_str() + i) : 0;
  }
  return 0;
}

// The words of the data entry that opens on line `i`, to its period, into
// `entry`; `last` gets the line the period is on.
void entryWords(const Codes& codes, size_t i, size_t& last, std::vector<std::string_view>& entry) {
  last = i;
  while (codes[last].find('.') == std::string::npos && last + 1 < codes.size()) ++last;
  entry.clear();
  for (size_t k = i; k <= last; ++k) addWords(codes[k], entry);
}

// Whether the item `name` declared before line `before`, or one of its
// subordinates, is a pointer.
bool holdsPointer(const Codes& codes, size_t before, std::string_view name) {
  size_t at = before;
  std::vector<std::string_view> w;
  for (;;) {
    if (at == 0) return false;
    --at;
    if (!levelOf(codes[at])) continue;
    wordsInto(codes[at], w);
    if (w.size() > 1 && w[1] == name) break;
  }
  const int level = levelOf(codes[at]);
  for (size_t k = at; k < before; ++k) {
    const int l = levelOf(codes[k]);
    if (k > at && l && l != 88 && l <= level) break;
    wordsInto(codes[k], w);
    if (std::find(w.begin(), w.end(), "POINTER") != w.end()) return true;
  }
  return false;
}
}  // namespace

// The number that redefines a pointer, to compute with its address: a binary
// item of 9 digits on the targets, where a pointer is 4 bytes; here it is read
// as the 8-byte native number of this host's pointer.
void pointerNumber(std::vector<std::string>& lines, Codes& codes, size_t first, size_t last, const std::string& name,
                   Edits* edits) {
  for (size_t k = first; k <= last; ++k) {
    const std::string& code = codes[k];
    for (const char* clause : {"PIC 9(9) COMP", "PIC S9(9) COMP"}) {
      const size_t at = code.find(clause);
      const size_t end = at == std::string::npos ? at : at + std::strlen(clause);
      // The clause whole: COMP itself, not COMP-3 or COMP-5.
      if (at == std::string::npos || (end < code.size() && code[end] != '.' && code[end] != ' ')) continue;
      const std::string native = clause[4] == 'S' ? "PIC S9(18) COMP-5" : "PIC 9(18) COMP-5";
      // Columns 73 to 80 keep their place.
      std::string text = lines[k].substr(0, std::min<size_t>(72, lines[k].size()));
      const std::string rest = lines[k].size() > 72 ? lines[k].substr(72) : std::string();
      text.replace(7 + at, std::strlen(clause), native);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (text.size() > 72) return;
      if (!rest.empty()) text.resize(72, ' ');
      lines[k] = text + rest;
      codes.refresh(lines, k);
      note(edits, name + ": " + clause + " read as " + native + ", the number of a pointer of this host");
      return;
    }
  }
}

// A pointer takes 8 bytes in this host's cobc and 4 on the targets. A table of
// pointers inside a group that redefines an area without pointers is read
// with half its occurrences, so that the group is no larger than the area, as
// on the targets.
std::string hostPointerSize(const std::string& program, Edits* edits) {
  std::vector<std::string> lines = splitLines(program);
  Codes codes(lines);
  int redefining = 0;  // the level of the redefining group being read, 0 outside one
  std::vector<std::string_view> entry, w;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (isProcedureHeader(codes[i])) break;
    const int level = levelOf(codes[i]);
    if (!level || level == 88 || level == 66 || level == 77) continue;
    if (redefining && level <= redefining) redefining = 0;
    size_t last = i;
    entryWords(codes, i, last, entry);
    const auto redefines = std::find(entry.begin(), entry.end(), "REDEFINES");
    if (!redefining && redefines != entry.end() && redefines + 1 != entry.end()) {
      if (!holdsPointer(codes, i, *(redefines + 1))) {
        redefining = level;
      } else {
        wordsInto(codes[i], w);
        pointerNumber(lines, codes, i, last, w.size() > 1 ? std::string(w[1]) : std::string(), edits);
      }
      continue;
    }
    if (!redefining || std::find(entry.begin(), entry.end(), "POINTER") == entry.end()) continue;
    for (size_t k = i; k <= last; ++k) {
      const std::string& text = codes[k];
      const size_t occurs = findWord(text, "OCCURS");
      if (occurs == std::string::npos) continue;
      const size_t from = text.find_first_not_of(' ', occurs + 6);
      if (from == std::string::npos) break;
      const size_t to = text.find_first_not_of("0123456789", from);
      const std::string count = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
      const long n = count.empty() ? 0 : std::atol(count.c_str());
      if (n < 2) break;
      std::string half = std::to_string(n / 2);
      half.resize(count.size(), ' ');
      lines[k].replace(7 + from, count.size(), half);
      wordsInto(codes[i], w);
      note(edits, (w.size() > 1 ? std::string(w[1]) : std::string("a pointer table")) + ": OCCURS " + count +
                      " read as " + std::to_string(n / 2) + ", a pointer being 8 bytes here and 4 on the targets");
      codes.refresh(lines, k);
      break;
    }
  }
  return joinLines(lines);
}

// cobc takes a currency sign only as its own PICTURE symbol: given apart
// (CURRENCY SIGN IS s WITH PICTURE SYMBOL p) it warns and reads the pictures'
// p as the sign p, so the program would print p where it prints s. The copy
// makes s both: the clause loses its PICTURE SYMBOL phrase and each p of a
// picture string becomes s, columns kept. A sign cobc cannot take as a
// picture symbol (a hexadecimal literal, a character of pictures or of
// COBOL's punctuation, a backslash, which cobc's C text does not escape)
// cannot be printed that way: `limit` says so and the text is left as it is.
std::string currencySymbols(const std::string& program, Edits* edits, std::string& limit) {
  if (program.find("PICTURE SYMBOL") == std::string::npos) return program;
  std::vector<std::string> lines = splitLines(program);
  // The pieces of the clause on its line: words and literals, as written.
  struct Piece {
    size_t from, to;  // program-text columns, `to` past the end
  };
  size_t clauseLine = lines.size();
  std::vector<Piece> pieces;
  for (size_t i = 0; i < lines.size() && clauseLine == lines.size(); ++i) {
    const std::string code = codeOf(lines[i]);
    // The clause stands in SPECIAL-NAMES, before the data division.
    if (code.find("DATA DIVISION") != std::string::npos) break;
    const size_t at = findWord(code, "CURRENCY");
    if (at == std::string::npos) continue;
    pieces.clear();
    for (size_t k = at; k < code.size();) {
      if (code[k] == ' ') {
        ++k;
        continue;
      }
      // A literal's blanks are its own (the code keeps its quotes).
      size_t end = k;
      const size_t quote = code[k] == 'X' && k + 1 < code.size() ? k + 1 : k;
      if (code[quote] == '"' || code[quote] == '\'') {
        const size_t close = code.find(code[quote], quote + 1);
        end = close == std::string::npos ? code.size() : close + 1;
      }
      end = code.find(' ', end);
      if (end == std::string::npos) end = code.size();
      pieces.push_back({k, end});
      k = end;
    }
    clauseLine = i;
  }
  if (clauseLine == lines.size()) return program;
  const std::string text = programText(lines[clauseLine]);
  std::vector<std::string> w;
  for (const Piece& p : pieces) w.push_back(text.substr(p.from, p.to - p.from));
  // CURRENCY [SIGN] [IS] sign [WITH] PICTURE SYMBOL symbol[.]
  size_t k = 1;
  if (k < w.size() && w[k] == "SIGN") ++k;
  if (k < w.size() && w[k] == "IS") ++k;
  const size_t signAt = k++;
  if (k < w.size() && w[k] == "WITH") ++k;
  if (signAt >= w.size() || k + 2 >= w.size() || w[k] != "PICTURE" || w[k + 1] != "SYMBOL") return program;
  const size_t symbolAt = k + 2;
  std::string symbol = w[symbolAt];
  const bool period = !symbol.empty() && symbol.back() == '.';
  if (period) symbol.pop_back();
  const std::string& sign = w[signAt];
  if (symbol.size() != 3 || symbol.front() != '"' || symbol.back() != '"') return program;
  static const std::string kNoPictureSymbol =
      "0123456789ABCDENPRSVXZabcdefghijklmnopqrstuvwxyz *+-/,.;()=\"'\\";
  if (sign.size() != 3 || sign.front() != '"' || sign.back() != '"' ||
      kNoPictureSymbol.find(sign[1]) != std::string::npos) {
    limit = "the currency sign " + sign + " is given apart from its PICTURE symbol " + symbol +
            ", which cobc does not do, and it cannot be made the symbol: the pictures would print " + symbol +
            " in its place";
    return program;
  }
  const char from = symbol[1], to = sign[1];
  // The clause without its phrase, blanks where the phrase stood.
  const size_t first = pieces[0].from, last = pieces[symbolAt].to;
  std::string clause = "CURRENCY SIGN IS " + sign + (period ? "." : "");
  clause.resize(std::max(clause.size(), last - first), ' ');
  lines[clauseLine].replace(7 + first, last - first, clause);
  // Each picture string: the word after PIC or PICTURE (and IS), on the
  // same line or the next line that holds code.
  size_t pictures = 0;
  bool pending = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string code = codeOf(lines[i]);
    size_t at = 0;
    auto change = [&](size_t pos) {
      size_t end = code.find(' ', pos);
      if (end == std::string::npos) end = code.size();
      bool changed = false;
      for (size_t c = pos; c < end; ++c)
        if (lines[i][7 + c] == from) lines[i][7 + c] = to, changed = true;
      if (changed) ++pictures;
      return end;
    };
    if (pending) {
      const size_t pos = code.find_first_not_of(' ');
      if (pos == std::string::npos) continue;
      pending = false;
      size_t word = pos;
      if (findWord(code, "IS", pos) == pos) word = code.find_first_not_of(' ', pos + 2);
      if (word == std::string::npos) {
        pending = true;
        continue;
      }
      at = change(word);
    }
    for (;;) {
      size_t pic = findWord(code, "PIC", at), picture = findWord(code, "PICTURE", at);
      // The SPECIAL-NAMES clause names PICTURE SYMBOL, no picture string.
      if (i == clauseLine) break;
      const size_t p = std::min(pic, picture);
      if (p == std::string::npos) break;
      size_t word = code.find_first_not_of(' ', p + (p == picture ? 7 : 3));
      if (word != std::string::npos && findWord(code, "IS", word) == word)
        word = code.find_first_not_of(' ', word + 2);
      if (word == std::string::npos) {
        pending = true;
        break;
      }
      at = change(word);
    }
  }
  note(edits, "CURRENCY SIGN " + sign + " made the pictures' symbol in place of " + symbol + " (" +
                  counted(pictures, "picture", "pictures") + "), cobc taking no separate PICTURE SYMBOL");
  return joinLines(lines);
}

// The midrange compiler positions on a keyed file without locking a record
// ("START file NO LOCK KEY ..."); cobc's START takes no lock phrase, so the
// phrase (with a WITH before it) is blanked on the START line, its columns
// kept. A START locks nothing here either, so the statement means the same.
std::string startLockPhrases(const std::string& program, Edits* edits) {
  std::vector<std::string> lines = splitLines(program);
  size_t dropped = 0;
  for (std::string& line : lines) {
    // A data entry opens with its level number: only a statement opens with START.
    const std::string code = codeOf(line);
    const size_t start = findWord(code, "START");
    if (start == std::string::npos || code.find_first_not_of(' ') != start) continue;
    for (size_t no = findWord(code, "NO", start); no != std::string::npos; no = findWord(code, "NO", no + 1)) {
      const size_t lock = code.find_first_not_of(' ', no + 2);
      if (lock == std::string::npos || findWord(code, "LOCK", lock) != lock) continue;
      size_t from = no;
      const size_t before = code.find_last_not_of(' ', no - 1);
      if (before != std::string::npos && before >= 3 && code.compare(before - 3, 4, "WITH") == 0 &&
          findWord(code, "WITH", before - 3) == before - 3)
        from = before - 3;
      line.replace(7 + from, lock + 4 - from, lock + 4 - from, ' ');
      ++dropped;
      break;
    }
  }
  if (!dropped) return program;
  note(edits, counted(dropped, "NO LOCK phrase", "NO LOCK phrases") + " of START removed, cobc's START taking none");
  return joinLines(lines);
}

// The midrange compiler reads the first or last record by key order with
// READ file FIRST / LAST, and the record before the current one with READ
// file PRIOR; cobc knows NEXT and PREVIOUS, which take the same place in the
// statement, so the words are read as those.
std::string firstAndLastReads(const std::string& program, Edits* edits) {
  std::vector<std::string> lines = splitLines(program);
  size_t read = 0, prior = 0;
  for (std::string& line : lines) {
    const std::string code = codeOf(line);
    const std::vector<std::string> w = words(code);
    if (w.size() < 3 || w[0] != "READ" || (w[2] != "FIRST" && w[2] != "LAST" && w[2] != "PRIOR")) continue;
    const size_t at = findWord(code, w[2], findWord(code, w[1]) + w[1].size());
    const std::string by = w[2] == "FIRST" ? "NEXT" : "PREVIOUS";
    std::string text = code.substr(0, at) + by + code.substr(at + w[2].size());
    if (7 + text.size() > 72) continue;  // left for cobc to name
    text.resize(std::max(text.size(), code.size()), ' ');
    line.replace(7, code.size(), text);
    ++(w[2] == "PRIOR" ? prior : read);
  }
  if (!read && !prior) return program;
  if (read) note(edits, counted(read, "READ FIRST or LAST", "READs FIRST or LAST") + " read as NEXT or PREVIOUS");
  if (prior) note(edits, counted(prior, "READ PRIOR", "READs PRIOR") + " read as PREVIOUS");
  return joinLines(lines);
}

// The midrange target positions on a keyed file by the key fields its
// description names, whatever the program's SELECT declares; cobc takes only
// a declared key. Each key item a START or READ names that its file's SELECT
// does not declare becomes an alternate record key (with duplicates) there.
std::string alternateKeys(const std::string& program, Edits* edits) {
  std::vector<std::string> lines = splitLines(program);
  struct Select {
    size_t last = 0;  // the line that ends the entry
    std::set<std::string> keys;
    std::vector<std::string> owed;
  };
  std::map<std::string, Select> selects;
  size_t i = 0;
  for (; i < lines.size() && !isProcedureHeader(codeOf(lines[i])); ++i) {
    std::vector<std::string> w = words(codeOf(lines[i]));
    if (w.size() < 2 || w[0] != "SELECT") continue;
    Select& sel = selects[w[1]];
    size_t k = i;
    for (;; ++k) {
      const std::vector<std::string> e = words(codeOf(lines[k]));
      for (size_t j = 0; j + 1 < e.size(); ++j)
        if (e[j] == "KEY") sel.keys.insert(e[j + 1] == "IS" && j + 2 < e.size() ? e[j + 2] : e[j + 1]);
      const std::string code = codeOf(lines[k]);
      const size_t end = code.find_last_not_of(' ');
      if (k + 1 >= lines.size() || (end != std::string::npos && code[end] == '.')) break;
    }
    // A one-line entry is left for cobc to name.
    sel.last = k > i ? k : 0;
    i = k;
  }
  std::string file;
  for (; i < lines.size(); ++i) {
    const std::vector<std::string> w = words(codeOf(lines[i]));
    if (w.empty()) continue;
    if ((w[0] == "START" || w[0] == "READ") && w.size() > 1) file = w[1];
    else if (w[0] != "KEY" && w[0] != "INTO" && w[0] != "OF") file.clear();
    const auto sel = selects.find(file);
    if (sel == selects.end()) continue;
    for (size_t j = 0; j < w.size(); ++j) {
      if (w[j] != "KEY") continue;
      size_t k = j + 1;
      while (k < w.size() && isOneOf(w[k], {"IS", "NOT", ">", "<", "=", ">=", "<=", "GREATER", "LESS", "THAN",
                                            "EQUAL", "TO", "OR"}))
        ++k;
      if (k < w.size() && !sel->second.keys.count(w[k]) &&
          std::find(sel->second.owed.begin(), sel->second.owed.end(), w[k]) == sel->second.owed.end())
        sel->second.owed.push_back(w[k]);
    }
  }
  // From the last entry up, so that the lines of those before stay put.
  std::vector<std::pair<size_t, std::string>> added;
  for (const auto& [name, sel] : selects)
    for (const std::string& key : sel.owed) {
      if (!sel.last) continue;
      added.push_back({sel.last, std::string(13, ' ') + "ALTERNATE RECORD KEY IS " + key + " WITH DUPLICATES"});
      note(edits, key + " declared an alternate record key of " + name + ", a key of the file's description");
    }
  if (added.empty()) return program;
  std::stable_sort(added.begin(), added.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  for (const auto& [at, line] : added) lines.insert(lines.begin() + static_cast<long>(at), line);
  return joinLines(lines);
}

// The midrange compiler's options open the program in a PROCESS statement,
// and its SPECIAL-NAMES name how the runtime's procedures are linked
// (LINKAGE TYPE IS PROCEDURE FOR ...): cobc reads neither, so their lines
// become comments.
std::string midrangeCompilerText(const std::string& program, Edits* edits) {
  std::vector<std::string> lines = splitLines(program), out;
  size_t i = 0;
  while (i < lines.size() && codeOf(lines[i]).find_first_not_of(' ') == std::string::npos) ++i;
  if (i < lines.size() && startsWith(codeOf(lines[i]), "PROCESS ")) {
    size_t last = i;
    while (last + 1 < lines.size() && codeOf(lines[last + 1]) != "IDENTIFICATION DIVISION.") ++last;
    out.assign(lines.begin(), lines.begin() + static_cast<long>(i));
    commentOut(lines, i, last, out);
    out.insert(out.end(), lines.begin() + static_cast<long>(last) + 1, lines.end());
    lines.swap(out);
    note(edits, "PROCESS statement made comments");
  }
  size_t linkage = 0, last = 0;
  bool closed = false;  // the last clause ends the paragraph
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string code = codeOf(lines[k]);
    const std::vector<std::string> w = words(code);
    if (w.size() > 2 && w[0] == "LINKAGE" && w[1] == "TYPE") {
      const size_t end = code.find_last_not_of(' ');
      closed = end != std::string::npos && code[end] == '.';
      lines[k][6] = '*';
      ++linkage;
      last = k;
    }
  }
  // A paragraph left without entries keeps no closing period of its own.
  auto trimmed = [](const std::string& code) {
    const size_t from = code.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : code.substr(from);
  };
  const bool emptied = linkage && last >= linkage && trimmed(codeOf(lines[last - linkage])) == "SPECIAL-NAMES.";
  if (emptied && last + 1 < lines.size() && trimmed(codeOf(lines[last + 1])) == ".") lines[last + 1][6] = '*';
  // Entries before the clauses (DECIMAL-POINT IS COMMA) keep the period that
  // closed the last clause.
  if (linkage && !emptied && closed)
    lines.insert(lines.begin() + static_cast<long>(last) + 1, std::string(11, ' ') + ".");
  if (linkage) note(edits, counted(linkage, "LINKAGE TYPE clause", "LINKAGE TYPE clauses") + " made comments");
  return alternateKeys(firstAndLastReads(startLockPhrases(joinLines(lines), edits), edits), edits);
}

// cobc decides an order relation (<, >, <=, >=, in symbols or words, NOT
// before it or not) of a display numeric item with a negative literal of
// more integer digits than the item holds when it compiles, and decides it
// as if the literal were positive: `B > -10` of a one-digit B never holds
// there. An arithmetic expression is compared when the program runs, rightly,
// so the item of such a relation becomes one ("(B + 0) > -10"). Only an item
// that every declaration its name can mean gives a numeric picture is made
// one; a relation a continuation line takes part in is left as written.
struct Token {
  size_t line, from, to;  // program-text columns of `line`, `to` past the end
  std::string text;
};

bool isArithmetic(const std::string& t) { return isOneOf(t, {"+", "-", "*", "/", "**"}); }

// A negative numeric literal: "-" and digits, with a decimal point or not.
bool isNegativeLiteral(const std::string& t) {
  if (t.size() < 2 || t[0] != '-') return false;
  bool digit = false, point = false;
  for (size_t i = 1; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) digit = true;
    else if (t[i] == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

// The tokens of one line's code (literals blanked, their quotes kept): words
// and numbers, literals, parentheses and the operators; separators (blanks,
// commas, semicolons, a closing period) make none.
void lineTokens(const std::string& code, size_t line, std::vector<Token>& out) {
  for (size_t k = 0; k < code.size();) {
    const char c = code[k];
    size_t end = k + 1;
    if (c == ' ' || c == ',' || c == ';' || c == '.') {
      ++k;
      continue;
    }
    if (c == '"' || c == '\'') {
      const size_t close = code.find(c, k + 1);
      end = close == std::string::npos ? code.size() : close + 1;
    } else if (c == '<' || c == '>') {
      if (k + 1 < code.size() && code[k + 1] == '=') end = k + 2;
    } else if (c == '*' && k + 1 < code.size() && code[k + 1] == '*') {
      end = k + 2;
    } else if (isWordChar(c) || ((c == '+' || c == '-') && k + 1 < code.size() &&
                                 (std::isdigit(static_cast<unsigned char>(code[k + 1])) || code[k + 1] == '.'))) {
      // A word or a number; a point between digits is the number's own.
      end = k + 1;
      while (end < code.size() &&
             (isWordChar(code[end]) || (code[end] == '.' && end + 1 < code.size() &&
                                        std::isdigit(static_cast<unsigned char>(code[end + 1])))))
        ++end;
      // A prefixed literal (X"...", N"...") is one token.
      if (end < code.size() && (code[end] == '"' || code[end] == '\'')) {
        const size_t close = code.find(code[end], end + 1);
        end = close == std::string::npos ? code.size() : close + 1;
      }
    }
    out.push_back({line, k, end, upper(code.substr(k, end - k))});
    k = end;
  }
}

// The data names of the data divisions: for each declared name, whether each
// of its declarations has a numeric picture, with the names of the groups it
// belongs to, the nearest first.
struct Declared {
  bool numeric;
  std::vector<std::string> groups;
};

bool isNumericPicture(std::string_view picture) {
  bool nine = false, inCount = false;
  for (const char c : picture) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u == '(' && !inCount) inCount = true;
    else if (u == ')' && inCount) inCount = false;
    else if (inCount ? !std::isdigit(static_cast<unsigned char>(u)) : u != '9' && u != 'S' && u != 'V' && u != 'P')
      return false;
    nine = nine || u == '9';
  }
  return nine && !inCount;
}

std::string negativeLiteralRelations(const std::string& program, Edits* edits) {
  if (program.find('-') == std::string::npos) return program;
  std::vector<std::string> lines = splitLines(program);
  const Codes codes(lines);
  std::multimap<std::string, Declared> declared;
  std::vector<std::pair<int, std::string>> groups;  // the open groups, levels and names
  std::vector<Token> tokens;
  std::vector<bool> continued(lines.size(), false);  // a line a continuation line takes part in
  bool procedure = false;
  std::vector<std::string_view> entry;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& code = codes[i];
    if (isCommentLine(lines[i])) continue;
    if (lines[i].size() > 6 && lines[i][6] == '-') {
      continued[i] = true;
      for (size_t k = i; k-- > 0;)
        if (!isCommentLine(lines[k]) && codes[k].find_first_not_of(' ') != std::string::npos) {
          continued[k] = true;
          break;
        }
    }
    std::vector<std::string> w = words(code);
    if (!w.empty() && w[0] == "PROCEDURE" && w.size() > 1 && startsWith(w[1], "DIVISION")) {
      procedure = true;
      continue;
    }
    if (!w.empty() && (w[0] == "IDENTIFICATION" || w[0] == "DATA" || w[0] == "FD" || w[0] == "SD")) {
      procedure = procedure && w[0] != "IDENTIFICATION" && w[0] != "DATA";
      groups.clear();
      continue;
    }
    if (procedure) {
      lineTokens(code, i, tokens);
      continue;
    }
    const int level = levelOf(code);
    if (level <= 0 || level == 88 || level == 66) continue;
    size_t last = i;
    entryWords(codes, i, last, entry);
    if (entry.size() < 2) continue;
    const std::string name = upper(std::string(entry[1]));
    const int rank = level == 77 ? 1 : level;
    while (!groups.empty() && groups.back().first >= rank) groups.pop_back();
    Declared d{false, {}};
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) d.groups.push_back(g->second);
    for (size_t k = 2; k + 1 < entry.size(); ++k) {
      if (entry[k] != "PIC" && entry[k] != "PICTURE") continue;
      const size_t at = entry[k + 1] == "IS" && k + 2 < entry.size() ? k + 2 : k + 1;
      // A picture with a repeat count is cut into words at its parentheses.
      std::string picture(entry[at]);
      for (size_t j = at + 1; j < entry.size() && entry[j].data() == entry[j - 1].data() + entry[j - 1].size(); ++j)
        picture += entry[j];
      d.numeric = isNumericPicture(picture);
      break;
    }
    if (name != "FILLER") declared.emplace(name, d);
    groups.push_back({rank, name});
  }
  // Whether the operand tokens [first, last] name a numeric item: a name, then
  // OF or IN and a group's name as often as they come, subscripts after a name.
  auto numericItem = [&](size_t first, size_t last) {
    std::vector<std::string> names;
    int depth = 0;
    bool expectName = true;
    for (size_t k = first; k <= last; ++k) {
      const std::string& t = tokens[k].text;
      if (t == "(") {
        if (expectName) return false;
        ++depth;
      } else if (t == ")") {
        if (--depth < 0) return false;
      } else if (depth > 0) {
        if (t == ":" || t.find(':') != std::string::npos) return false;  // a reference modification
      } else if (expectName) {
        if (!isWordChar(t[0]) || isNumber(t)) return false;
        names.push_back(t);
        expectName = false;
      } else if (t == "OF" || t == "IN") {
        expectName = true;
      } else {
        return false;
      }
    }
    if (depth != 0 || expectName || names.empty()) return false;
    const auto [from, to] = declared.equal_range(names[0]);
    bool any = false;
    for (auto d = from; d != to; ++d) {
      // The qualifiers, in order, among the groups the declaration is in.
      size_t q = 1;
      for (const std::string& g : d->second.groups)
        if (q < names.size() && g == names[q]) ++q;
      if (q < names.size()) continue;
      if (!d->second.numeric) return false;
      any = true;
    }
    return any;
  };
  // The operand that ends at token `end` (going back) or begins at `begin`.
  auto operandBefore = [&](size_t end, size_t& begin) {
    size_t k = end;
    for (;;) {
      while (tokens[k].text == ")") {
        int depth = 0;
        for (;; --k) {
          if (tokens[k].text == ")") ++depth;
          else if (tokens[k].text == "(" && --depth == 0) break;
          if (k == 0) return false;
        }
        if (k == 0) return false;
        --k;
      }
      if (k >= 2 && (tokens[k - 1].text == "OF" || tokens[k - 1].text == "IN")) {
        k -= 2;
        continue;
      }
      begin = k;
      return true;
    }
  };
  auto operandAfter = [&](size_t begin, size_t& end) {
    size_t k = begin;
    for (;;) {
      while (k + 1 < tokens.size() && tokens[k + 1].text == "(") {
        int depth = 0;
        for (++k; k < tokens.size(); ++k) {
          if (tokens[k].text == "(") ++depth;
          else if (tokens[k].text == ")" && --depth == 0) break;
        }
        if (k >= tokens.size()) return false;
      }
      if (k + 2 < tokens.size() && (tokens[k + 1].text == "OF" || tokens[k + 1].text == "IN")) {
        k += 2;
        continue;
      }
      end = k;
      return true;
    }
  };
  // The inserts: for each line, (column, text), made from the right.
  std::map<size_t, std::vector<std::pair<size_t, std::string>>> inserts;
  size_t made = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i].text;
    size_t opFirst = i, opLast = i;
    if (t == "LESS" || t == "GREATER") {
      if (opLast + 1 < tokens.size() && tokens[opLast + 1].text == "THAN") ++opLast;
      if (opLast + 2 < tokens.size() && tokens[opLast + 1].text == "OR" && tokens[opLast + 2].text == "EQUAL")
        opLast += 2;
      if (opLast + 1 < tokens.size() && tokens[opLast + 1].text == "TO" && tokens[opLast].text == "EQUAL") ++opLast;
    } else if (!isOneOf(t, {"<", ">", "<=", ">="})) {
      continue;
    }
    if (opFirst > 0 && tokens[opFirst - 1].text == "NOT") --opFirst;
    if (opFirst > 0 && tokens[opFirst - 1].text == "IS") --opFirst;
    if (opFirst == 0 || opLast + 1 >= tokens.size()) continue;
    const size_t before = opFirst - 1, after = opLast + 1;
    size_t first = 0, last = 0;
    if (isNegativeLiteral(tokens[after].text)) {
      if (after + 1 < tokens.size() && isArithmetic(tokens[after + 1].text)) continue;
      last = before;
      if (!operandBefore(last, first)) continue;
      if (first > 0 && (isArithmetic(tokens[first - 1].text) || tokens[first - 1].text == "FUNCTION")) continue;
    } else if (isNegativeLiteral(tokens[before].text)) {
      if (before > 0 && isArithmetic(tokens[before - 1].text)) continue;
      first = after;
      if (!operandAfter(first, last)) continue;
      if (last + 1 < tokens.size() && isArithmetic(tokens[last + 1].text)) continue;
    } else {
      continue;
    }
    if (!numericItem(first, last)) continue;
    bool touchesContinuation = false;
    for (size_t k = std::min(first, before); k <= std::max(last, after); ++k)
      touchesContinuation = touchesContinuation || continued[tokens[k].line];
    if (touchesContinuation) continue;
    inserts[tokens[first].line].push_back({tokens[first].from, "("});
    inserts[tokens[last].line].push_back({tokens[last].to, " + 0)"});
    ++made;
  }
  if (!made) return program;
  // Each line with its inserts; a line grown past column 72 goes on in a
  // line of its own from a token's start, indented as the line is plus four.
  std::vector<std::string> out;
  out.reserve(lines.size() + inserts.size());
  size_t next = 0;  // the first token of the line
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto found = inserts.find(i);
    while (next < tokens.size() && tokens[next].line < i) ++next;
    if (found == inserts.end()) {
      out.push_back(lines[i]);
      continue;
    }
    std::vector<std::pair<size_t, std::string>> at = found->second;
    std::sort(at.begin(), at.end());
    std::string text = programText(lines[i]);
    // Where the tokens start in the edited text: the places a line may be cut.
    std::vector<size_t> starts;
    size_t shift = 0, a = 0;
    for (size_t k = next; k < tokens.size() && tokens[k].line == i; ++k) {
      while (a < at.size() && at[a].first <= tokens[k].from) {
        // An opening parenthesis goes with the token it opens.
        if (at[a].second == "(" && at[a].first == tokens[k].from) break;
        shift += at[a++].second.size();
      }
      starts.push_back(tokens[k].from + shift);
    }
    for (auto r = at.rbegin(); r != at.rend(); ++r) text.insert(r->first, r->second);
    const size_t indent = text.find_first_not_of(' ');
    std::string prefix = lines[i].substr(0, std::min<size_t>(7, lines[i].size()));
    prefix.resize(7, ' ');
    // The line now holds `pad` blanks and the edited text from `base` on.
    size_t base = 0, pad = 0;
    while (pad + text.size() - base > 65) {
      size_t cut = std::string::npos;
      for (const size_t s : starts)
        if (s > base && pad + (s - base) <= 65 && (base > 0 || s > indent)) cut = s;
      if (cut == std::string::npos) break;  // left for cobc to name
      std::string head = std::string(pad, ' ') + text.substr(base, cut - base);
      while (!head.empty() && head.back() == ' ') head.pop_back();
      out.push_back(prefix + head);
      base = cut;
      pad = std::min<size_t>(indent + 4, 40);
      prefix = kAreaA;
    }
    out.push_back(prefix + std::string(pad, ' ') + text.substr(base));
  }
  note(edits, counted(made, "order relation", "order relations") +
                  " of a numeric item with a negative literal made to compare the item as an expression (ITEM + 0), "
                  "cobc deciding such a relation of a display item when it compiles, as if the literal were positive");
  return joinLines(out);
}

// The members the COPY statements of `program` name that the stand-in
// folder `dir` holds, each once, in order.
std::vector<std::string> standInMembers(const std::string& program, const std::string& dir) {
  std::vector<std::string> members;
  std::set<std::string, std::less<>> absent;  // looked for once
  std::string code;
  std::vector<std::string_view> w;
  forEachLine(program, [&](std::string_view line) {
    if (line.find("COPY") == std::string_view::npos) return;
    codeInto(line, code);
    wordsInto(code, w);
    for (size_t i = 0; i + 1 < w.size(); ++i) {
      if (w[i] != "COPY") continue;
      const std::string member(w[i + 1]);
      if (std::find(members.begin(), members.end(), member) != members.end() || absent.count(member)) continue;
      if (std::filesystem::is_regular_file(dir + "/" + member + ".cpy")) members.push_back(member);
      else absent.insert(member);
    }
  });
  return members;
}

// Whether `name` can name a file in a folder: not empty, not "." or "..",
// without a separator ("/" or "\") or NUL.
bool isFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Writes `text` to `path`; an empty result, else why it failed.
std::string writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  if (out) out.close();
  if (!out) return "cannot write " + path + ": " + std::strerror(errno);
  return std::string();
}

// Milliseconds since an arbitrary start that never goes back.
long long steadyMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Runs `argv` with standard output and error into one pipe, standard input
// from /dev/null, no shell in between, in a process group of its own. The
// exit status, -1 when the program could not be started (why in `output`) or
// did not end by itself. A run still going after `limitMs` is killed with
// its whole group (a child holding the pipe would otherwise keep the read
// waiting) and `timedOut` is set.
int runCapturing(const std::vector<std::string>& argv, std::string& output, unsigned limitMs, bool& timedOut) {
  timedOut = false;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    output = std::string("no pipe for ") + argv[0] + ": " + std::strerror(errno);
    return -1;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    output = argv[0] + " could not be started: " + std::strerror(rc);
    return -1;
  }
  const long long deadline = steadyMilliseconds() + limitMs;
  auto left = [&] { return std::max(0LL, deadline - steadyMilliseconds()); };
  char buf[4096];
  for (bool open = true; open;) {
    pollfd ready{fds[0], POLLIN, 0};
    const int n = poll(&ready, 1, static_cast<int>(left()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      timedOut = n == 0;
      break;
    }
    const ssize_t got = read(fds[0], buf, sizeof buf);
    if (got > 0) output.append(buf, static_cast<size_t>(got));
    else if (got == 0 || errno != EINTR) open = false;
  }
  close(fds[0]);
  // The pipe closed: the run ends soon after, or is stopped at the deadline.
  int status = 0;
  for (;;) {
    const pid_t done = timedOut ? 0 : waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    if (timedOut || left() == 0) {
      timedOut = true;
      kill(-pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return -1;
    }
    platform::sleepMilliseconds(10);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// How long cobc may take on one program: COBCCHECK_TIME_LIMIT_MS, else five
// minutes, far beyond what a program of any size needs.
constexpr unsigned kDefaultTimeLimitMs = 300 * 1000;

std::string shownDuration(unsigned milliseconds) {
  return milliseconds % 1000 == 0 ? std::to_string(milliseconds / 1000) + " s"
                                  : std::to_string(milliseconds) + " ms";
}
}  // namespace

std::string copybookDir() {
  static const char kFolder[] = "/cobccheck-copybooks";
  for (const void* anchor : {reinterpret_cast<const void*>(&copybookDir), static_cast<const void*>(nullptr)}) {
    const std::string dir = platform::folderOf(anchor) + kFolder;
    if (std::filesystem::is_directory(dir)) return dir;
  }
  return std::string();
}

Prepared prepare(const std::string& program, int target) {
  Prepared p;
  // Only the midrange target's compiler reads what it is written for.
  p.text = target == 11 ? midrangeCompilerText(program, &p.edits) : program;
  p.text = currencySymbols(p.text, &p.edits, p.limit);
  const bool mappingProgram = isMappingProgram(program);
  p.text = replacingCategories(
      addOwedNoting(p.text, &p.edits, target == 11 ? isMappingProgram(p.text) : mappingProgram), &p.edits);
  p.text = filterExecNoting(p.text, &p.edits);
  p.text = translatorFunctions(p.text, &p.edits);
  p.text = dbcsPictures(p.text, &p.edits);
  p.text = interfaceBlock(p.text, &p.edits);
  p.text = hostPointerSize(p.text, &p.edits);
  p.text = negativeLiteralRelations(p.text, &p.edits);
  if (mappingProgram) note(&p.edits, "QYWMSP defined for a mapping services program");
  const std::vector<std::string> members = standInMembers(p.text, copybookDir());
  if (!members.empty()) {
    std::string list;
    for (const std::string& m : members) list += (list.empty() ? "" : ", ") + m;
    note(&p.edits, counted(members.size(), "copy member", "copy members") + " supplied by stand-ins: " + list);
  }
  return p;
}

CobcResult check(const std::string& program, int target, const std::string& workDir, const std::string& name,
                 const std::string& keepDir) {
  CobcResult result;
  if (!isFileName(name)) {
    result.output = "not a program file name: \"" + name + "\"";
    return result;
  }
  const std::string copybooks = copybookDir();
  if (copybooks.empty()) {
    result.output = "the stand-in copy members (cobccheck-copybooks) are neither beside " +
                    platform::folderOf(reinterpret_cast<const void*>(&copybookDir)) + " nor beside " +
                    platform::folderOf(nullptr);
    return result;
  }
  Prepared prepared = prepare(program, target);
  result.source = std::move(prepared.text);
  result.edits = std::move(prepared.edits);
  const std::string path = workDir + "/" + name + ".cbl";
  if (!keepDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(keepDir, ec);
    result.output = writeFile(keepDir + "/" + name + ".cbl", result.source);
    if (!result.output.empty()) return result;
  }
  result.output = writeFile(path, result.source);
  if (!result.output.empty()) return result;
  std::vector<std::string> argv = {"cobc", "-fsyntax-only", "-std=default", "-fword-length=30",
                                   "-Wcolumn-overflow", "-I", copybooks};
  if (isMappingProgram(program)) argv.insert(argv.end(), {"-D", "QYWMSP"});
  argv.push_back(path);
  const unsigned limit = platform::waitMilliseconds("COBCCHECK_TIME_LIMIT_MS", kDefaultTimeLimitMs);
  bool timedOut = false;
  result.exitStatus = runCapturing(argv, result.output, limit, timedOut);
  if (timedOut)
    result.output = "cobc ran out of time on " + name + ": it did not end within the time limit of " +
                    shownDuration(limit) + " and was stopped";
  result.passed = result.exitStatus == 0;
  return result;
}

bool holdsProgram(const std::string& text) {
  bool identification = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::string code = codeOf(line);
    const size_t from = code.find_first_not_of(' ');
    if (from == std::string::npos) continue;
    if (identification && startsWith(code.substr(from), "PROGRAM-ID.")) return true;
    identification = code.substr(from) == "IDENTIFICATION DIVISION.";
  }
  return false;
}

std::vector<std::string> undefinedNames(const std::string& cobcOutput) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  const std::string tail = "' is not defined";
  for (size_t p = cobcOutput.find(tail); p != std::string::npos; p = cobcOutput.find(tail, p + 1)) {
    size_t open = p == 0 ? std::string::npos : cobcOutput.rfind('\'', p - 1);
    if (open == std::string::npos) continue;
    std::string name = cobcOutput.substr(open + 1, p - open - 1);
    if (!name.empty() && name.find('\n') == std::string::npos && seen.insert(name).second) names.push_back(name);
  }
  return names;
}

std::vector<std::string> standInDeclaration(const std::string& program, const std::string& name) {
  const Uses u = usesOf(program, name);
  if (u.condition) return {dataItem(5, "FILLER", "PIC X."), std::string(13, ' ') + "88  " + name + " VALUE \"Y\"."};
  return {dataItem(5, name, elementaryClause(u))};
}

}  // namespace cobccheck
