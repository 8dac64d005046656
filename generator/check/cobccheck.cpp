#include "cobccheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>

#include "module_loader.h"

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

std::string programText(const std::string& line) {
  if (line.size() <= 7) return std::string();
  std::string text = line.substr(7, 65);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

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

size_t findLine(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

const std::string kAreaA(7, ' ');
const std::string kAreaB(11, ' ');

bool isCommentLine(const std::string& line) { return line.size() > 6 && (line[6] == '*' || line[6] == '/'); }

// The program text of a line (columns 8-72) with literals blanked, so that a
// word inside a literal is never taken for a name or a keyword.
std::string codeOf(const std::string& line) {
  if (isCommentLine(line)) return std::string();
  std::string text = programText(line);
  char quote = 0;
  for (char& c : text) {
    if (quote) {
      if (c == quote) quote = 0;
      else c = ' ';
    } else if (c == '"' || c == '\'') {
      quote = c;
    }
  }
  return text;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// The position of `word` as a whole COBOL word in `text` from `from`; npos
// when it is not there.
size_t findWord(const std::string& text, const std::string& word, size_t from = 0) {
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
// parentheses stand alone.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  auto flush = [&] {
    while (!word.empty() && (word.back() == '.' || word.back() == ',')) word.pop_back();
    if (!word.empty()) out.push_back(word);
    word.clear();
  };
  for (char c : text) {
    if (c == ' ') {
      flush();
    } else if (c == '(' || c == ')') {
      flush();
      out.emplace_back(1, c);
    } else {
      word += c;
    }
  }
  flush();
  return out;
}

bool isOneOf(const std::string& word, std::initializer_list<const char*> set) {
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

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool isProcedureHeader(const std::string& text) { return startsWith(text, "PROCEDURE DIVISION"); }

// The sections of the data and environment divisions.
bool isDataOrEnvironmentSection(const std::string& text) {
  static const char* const kSections[] = {"WORKING-STORAGE", "LINKAGE", "FILE", "LOCAL-STORAGE",
                                          "CONFIGURATION", "INPUT-OUTPUT", "REPORT", "SCREEN"};
  for (const char* s : kSections)
    if (text == std::string(s) + " SECTION.") return true;
  return false;
}

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Whether the program defines procedure `name` (a section or a paragraph).
bool definesProcedure(const std::vector<std::string>& lines, const std::string& name) {
  for (const auto& l : lines) {
    if (isCommentLine(l) || l.size() < 8 || l[7] == ' ') continue;
    std::string text = programText(l);
    if (text == name + " SECTION." || text == name + ".") return true;
  }
  return false;
}

// Whether the program declares data item `name` (a level number before it).
bool declaresData(const std::vector<std::string>& lines, const std::string& name) {
  for (const auto& l : lines) {
    std::string code = codeOf(l);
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
size_t usingList(const std::vector<std::string>& lines, std::vector<std::string>& names) {
  size_t header = 0;
  while (header < lines.size() && !isProcedureHeader(codeOf(lines[header]))) ++header;
  bool inList = false;
  for (size_t i = header; i < lines.size(); ++i) {
    const std::string code = codeOf(lines[i]);
    for (const std::string& w : words(code)) {
      if (w == "USING") inList = true;
      else if (inList && !isOneOf(w, {"BY", "REFERENCE", "VALUE", "CONTENT", "OPTIONAL"}))
        names.push_back(w);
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
std::vector<std::string> owedMapAreas(const std::vector<std::string>& lines, std::vector<std::string>& stoodIn) {
  std::vector<std::string> all;
  for (const auto& l : lines)
    for (const std::string& w : words(codeOf(l))) all.push_back(w);
  std::vector<std::string> maps;
  for (const std::string& w : all)
    if (startsWith(w, "QYWMP-") && w.size() > 6 && std::find(maps.begin(), maps.end(), w.substr(6)) == maps.end())
      maps.push_back(w.substr(6));
  std::vector<std::string> out;
  for (const std::string& map : maps) {
    if (declaresData(lines, "QYWMP-" + map)) continue;
    stoodIn.push_back(map);
    // QYWHAST-MODIFIED OF variable OF QYWIMAP-map [(subscript)]
    std::vector<std::pair<std::string, bool>> variables;
    for (size_t i = 0; i + 4 < all.size(); ++i) {
      if (all[i] != "QYWHAST-MODIFIED" || all[i + 1] != "OF" || all[i + 3] != "OF" || all[i + 4] != "QYWIMAP-" + map)
        continue;
      const bool occurs = i + 5 < all.size() && all[i + 5] == "(";
      auto known = std::find_if(variables.begin(), variables.end(), [&](const auto& v) { return v.first == all[i + 2]; });
      if (known == variables.end()) variables.emplace_back(all[i + 2], occurs);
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
    const std::string text = programText(lines[i]);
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
std::string addOwedNoting(const std::string& program, Edits* edits) {
  std::vector<std::string> lines = splitLines(program);
  bool header = false;
  for (const auto& l : lines)
    if (!isCommentLine(l) && isProcedureHeader(programText(l))) header = true;
  if (!header) {
    bool inData = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (isCommentLine(lines[i]) || lines[i].size() < 8 || lines[i][7] == ' ') continue;
      std::string text = programText(lines[i]);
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
  const bool mappingProgram = isMappingProgram(program);
  for (const OwedName& owed : owedNames()) {
    if (!owedIn(owed.in, mappingProgram)) continue;
    if (owed.kind == OwedName::Procedure) {
      if (!definesProcedure(lines, owed.name)) {
        procedures.insert(procedures.end(), owed.lines.begin(), owed.lines.end());
        procedureEdits.push_back(owed.name + " supplied by an empty stand-in section");
      }
    } else if (!declaresData(lines, owed.name)) {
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
  const size_t procedureHeader = usingList(lines, names);
  for (const std::string& name : names)
    if (owedParameter(name) && !declaresData(lines, name)) {
      const std::vector<std::string> standIn = parameterStandIn(program, name);
      parameters.insert(parameters.end(), standIn.begin(), standIn.end());
      parameterEdits.push_back(name + " supplied by a stand-in parameter");
    }
  if (!parameters.empty() && findLine(lines, kAreaA + "LINKAGE SECTION.") > procedureHeader) {
    parameters.insert(parameters.begin(), kAreaA + "LINKAGE SECTION.");
    note(edits, "LINKAGE SECTION header added");
  }
  for (const std::string& edit : parameterEdits) note(edits, edit);
  lines.insert(lines.begin() + static_cast<long>(procedureHeader), parameters.begin(), parameters.end());
  for (const std::string& name : usedByDataPattern(lines))
    if (!declaresData(lines, name)) {
      const std::vector<std::string> item = workingStorageDeclaration(program, name);
      data.insert(data.end(), item.begin(), item.end());
      dataEdits.push_back(name + " supplied by a stand-in declaration");
    }
  std::vector<std::string> mapNames;
  const std::vector<std::string> mapAreas = owedMapAreas(lines, mapNames);
  data.insert(data.end(), mapAreas.begin(), mapAreas.end());
  for (const std::string& map : mapNames) dataEdits.push_back("QYWMP-" + map + " supplied by a stand-in map area");
  // Found after the linkage stand-ins went in: a program without working
  // storage gets no data stand-ins.
  const size_t storage = findLine(lines, kAreaA + "WORKING-STORAGE SECTION.");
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

std::string addOwed(const std::string& program) { return addOwedNoting(program, nullptr); }

bool isMappingProgram(const std::string& program) {
  for (const std::string& line : splitLines(program)) {
    const std::string text = codeOf(line);
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    const std::vector<std::string> w = words(text);
    if (w.size() >= 2 && w[0] == "COPY" && (w[1] == "UQKALHEB" || w[1] == "WPXALHEB")) return true;
  }
  return false;
}

bool targetNeedsExecFilter(int target) { return target == 7 || target == 17; }

namespace {
std::string filterExecNoting(const std::string& program, Edits* edits) {
  std::vector<std::string> in = splitLines(program), out;
  size_t sqlca = 0, continues = 0, comments = 0;
  bool procedure = false;
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string& line = in[i];
    std::string code = codeOf(line);
    if (isProcedureHeader(code)) procedure = true;
    size_t exec = findWord(code, "EXEC");
    if (exec == std::string::npos) {
      out.push_back(line);
      continue;
    }
    // The block runs to the line holding END-EXEC.
    size_t last = i;
    size_t end = findWord(code, "END-EXEC", exec);
    while (end == std::string::npos && last + 1 < in.size()) {
      ++last;
      end = findWord(codeOf(in[last]), "END-EXEC");
    }
    std::string block;
    for (size_t k = i; k <= last; ++k) block += " " + codeOf(in[k]);
    std::vector<std::string> blockWords = words(upper(block));
    size_t at = std::find(blockWords.begin(), blockWords.end(), "EXEC") - blockWords.begin();
    bool includeSqlca = at + 4 < blockWords.size() && blockWords[at + 1] == "SQL" &&
                        blockWords[at + 2] == "INCLUDE" && blockWords[at + 3] == "SQLCA" &&
                        blockWords[at + 4] == "END-EXEC";
    std::string tail;  // what follows END-EXEC on its line
    if (end != std::string::npos) tail = programText(in[last]).substr(end + 8);
    std::string lead = line.substr(0, 7 + exec);  // columns before EXEC
    if (includeSqlca) {
      out.push_back(std::string(11, ' ') + "COPY SQLCA.");
      ++sqlca;
    } else if (procedure) {
      out.push_back(lead + "CONTINUE" + tail);
      ++continues;
      for (size_t k = i + 1; k <= last; ++k) out.push_back(in[k].size() > 6 ? in[k].substr(0, 6) + "*" + in[k].substr(7) : "      *");
    } else {
      for (size_t k = i; k <= last; ++k) out.push_back(in[k].size() > 6 ? in[k].substr(0, 6) + "*" + in[k].substr(7) : "      *");
      ++comments;
    }
    i = last;
  }
  if (sqlca) note(edits, "EXEC SQL INCLUDE SQLCA replaced by COPY SQLCA" + times(sqlca));
  if (continues) note(edits, counted(continues, "EXEC block", "EXEC blocks") + " replaced by CONTINUE");
  if (comments) note(edits, counted(comments, "EXEC block", "EXEC blocks") + " in the data division made comments");
  return joinLines(out);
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

// The members the COPY statements of `program` name that the stand-in
// folder `dir` holds, each once, in order.
std::vector<std::string> standInMembers(const std::string& program, const std::string& dir) {
  std::vector<std::string> members;
  for (const std::string& line : splitLines(program)) {
    const std::vector<std::string> w = words(codeOf(line));
    for (size_t i = 0; i + 1 < w.size(); ++i) {
      if (w[i] != "COPY") continue;
      const std::string& member = w[i + 1];
      if (std::find(members.begin(), members.end(), member) == members.end() &&
          std::filesystem::is_regular_file(dir + "/" + member + ".cpy"))
        members.push_back(member);
    }
  }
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

// Runs `argv` with standard output and error into one pipe, standard input
// from /dev/null, no shell in between. The exit status, -1 when the program
// could not be started (why in `output`) or did not end by itself.
int runCapturing(const std::vector<std::string>& argv, std::string& output) {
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
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    output = argv[0] + " could not be started: " + std::strerror(rc);
    return -1;
  }
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n > 0) output.append(buf, static_cast<size_t>(n));
    else if (n == 0 || errno != EINTR) break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
  p.text = replacingCategories(addOwedNoting(program, &p.edits), &p.edits);
  if (targetNeedsExecFilter(target)) p.text = filterExecNoting(p.text, &p.edits);
  if (isMappingProgram(program)) note(&p.edits, "QYWMSP defined for a mapping services program");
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
  result.exitStatus = runCapturing(argv, result.output);
  result.passed = result.exitStatus == 0;
  return result;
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
