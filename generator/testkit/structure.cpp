/*
 * Reads a COBOL text line by line and gathers, for each program in it, the procedure names it
 * defines and the words of its statements. Targets are looked up only when a program ends, because
 * a PERFORM or GO TO may name a paragraph that comes later. One report is shared by the programs
 * of a text, so its counts and problems add up over them. Column 72 is checked on the way, for
 * comment lines and the data division too.
 */
#include "structure.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <sstream>

#include "sections.h"
#include "sink.h"

namespace testkit {

namespace {

constexpr size_t kLastColumn = 72;
// How far a GO TO looks for its DEPENDING ON before it takes one target.
constexpr size_t kDependingReach = 400;

bool isCommentLine(const std::string& l) { return l.size() > 6 && (l[6] == '*' || l[6] == '/'); }

bool startsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

// The text with every literal blanked, so a word inside one is never read.
std::string withoutLiterals(const std::string& text) {
  // Blanks replace the literal one for one. A doubled quote closes and reopens the literal, so it
  // stays blanked. The state starts anew with each call, so a literal never runs on into the next
  // line.
  std::string out = text;
  char open = 0;
  for (char& c : out) {
    if (open) {
      if (c == open) open = 0;
      c = ' ';
    } else if (c == '"' || c == '\'') {
      open = c;
      c = ' ';
    }
  }
  return out;
}

struct Token {
  std::string word;  // without a final period
  bool period;       // the word ended a sentence
  size_t line;       // 1-based
  size_t section;    // the number of the section it stands in
};

struct Definition {
  size_t line, section;
};

bool isNumber(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

class ProgramCheck {
 public:
  explicit ProgramCheck(StructureReport& report) : report_(report) {}

  void define(const std::string& name, size_t line, bool section) {
    // The number goes up before the header is recorded, so a section's own name belongs to it.
    // Paragraphs ahead of the first header stand in section 0.
    if (section) ++section_;
    definitions_[name].push_back({line, section_});
  }
  void add(const std::string& text, size_t line) {
    std::istringstream in(withoutLiterals(text));
    for (std::string w; in >> w;) {
      const bool period = w.back() == '.';
      if (period) w.pop_back();
      if (!w.empty()) tokens_.push_back({w, period, line, section_});
    }
  }

  // Must run once, after the program's last line: a target looked up earlier could miss a later
  // definition.
  void finish() {
    for (size_t i = 0; i < tokens_.size(); ++i) {
      const Token& t = tokens_[i];
      if (t.word == "PERFORM" && !t.period && i + 1 < tokens_.size()) performed(i);
      if (t.word == "GO" && !t.period && i + 2 < tokens_.size() && tokens_[i + 1].word == "TO") goneTo(i + 2);
    }
    for (const auto& [name, places] : definitions_)
      if (startsWith(name, "QYWLABEL-") && places.size() > 1)
        problem(places[1].line, "re-entry paragraph " + name + " is defined " + std::to_string(places.size()) + " times");
    // Distinct names are counted, so a paragraph name used in two sections adds one.
    report_.procedures += definitions_.size();
  }

 private:
  void problem(size_t line, const std::string& text) {
    report_.problems.push_back("line " + std::to_string(line) + ": " + text);
  }
  void target(const Token& t, const char* verb) {
    ++report_.targets;
    const auto found = definitions_.find(t.word);
    // A single definition is found from any section. With X-1 defined in sections 2 and 3, a
    // PERFORM from section 2 resolves, while one from section 4 is reported as defined 2 times.
    const size_t count = found == definitions_.end() ? 0 : found->second.size();
    if (count == 0) {
      problem(t.line, std::string(verb) + " target " + t.word + " is not defined");
    } else if (count > 1) {
      // A paragraph name used in several sections is found in the section
      // that names it.
      const auto here = std::count_if(found->second.begin(), found->second.end(),
                                      [&](const Definition& d) { return d.section == t.section; });
      if (here != 1)
        problem(t.line, std::string(verb) + " target " + t.word + " is defined " + std::to_string(count) + " times");
    }
  }
  void performed(size_t at) {
    const Token& next = tokens_[at + 1];
    // An inline PERFORM names no procedure.
    for (const char* word : {"UNTIL", "WITH", "VARYING", "TEST", "FOREVER"})
      if (next.word == word) return;
    if (isNumber(next.word)) return;
    // PERFORM count TIMES: the count is a data item, the statements follow inline.
    if (!next.period && at + 2 < tokens_.size() && tokens_[at + 2].word == "TIMES") return;
    target(next, "PERFORM");
    // A range names two procedures, and its end is looked up like its start.
    if (!next.period && at + 3 < tokens_.size() &&
        (tokens_[at + 2].word == "THRU" || tokens_[at + 2].word == "THROUGH"))
      target(tokens_[at + 3], "PERFORM");
  }
  void goneTo(size_t first) {
    // A GO TO names several paragraphs only with DEPENDING ON.
    size_t end = first;
    bool depending = false;
    for (size_t j = first; j < tokens_.size() && j < first + kDependingReach; ++j) {
      const std::string& w = tokens_[j].word;
      if (w == "DEPENDING") {
        depending = true;
        end = j;
        break;
      }
      // Another statement before any period ends the search: in "GO TO A ELSE GO TO B" the second
      // GO stops it, so only A is taken here.
      if (j > first && (w == "GO" || w == "PERFORM")) break;
      if (tokens_[j].period) break;
    }
    if (!depending) end = first + 1;
    // "GO TO A B C DEPENDING ON N" checks A, B and C; N is a data item and is left out.
    for (size_t j = first; j < end; ++j) target(tokens_[j], "GO TO");
  }

  StructureReport& report_;
  std::map<std::string, std::vector<Definition>> definitions_;
  std::vector<Token> tokens_;
  size_t section_ = 0;
};

}  // namespace

std::string StructureReport::text() const {
  std::string out = std::to_string(procedures) + " procedures, " + std::to_string(targets) + " targets";
  for (const std::string& p : problems) out += "\n  " + p;
  return out;
}

StructureReport checkStructure(const std::string& text) {
  StructureReport report;
  const std::vector<std::string> lines = splitLines(text);
  std::unique_ptr<ProgramCheck> program;
  bool procedure = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string raw = lines[i];
    while (!raw.empty() && raw.back() == ' ') raw.pop_back();
    // Trailing blanks are gone by now, so a line padded to 80 columns passes if its text ends by
    // column 72.
    if (raw.size() > kLastColumn)
      report.problems.push_back("line " + std::to_string(i + 1) + ": passes column " + std::to_string(kLastColumn));
    if (isCommentLine(raw)) continue;
    // Short lines are padded so that there is a column 8 to cut from; they then read as empty and
    // are skipped below.
    const std::string code = programText(raw.size() > 7 ? raw : raw + std::string(8, ' '));
    if (startsWith(code, "IDENTIFICATION DIVISION") || startsWith(code, "END PROGRAM ")) {
      if (program) program->finish();
      program.reset();
      procedure = false;
      continue;
    }
    if (startsWith(code, "PROCEDURE DIVISION")) {
      if (program) program->finish();
      program = std::make_unique<ProgramCheck>(report);
      procedure = true;
      continue;
    }
    if (!procedure || code.empty()) continue;
    if (code[0] != ' ') {
      // Area A: a section header or a paragraph name.
      std::istringstream in(code);
      std::string name, second;
      in >> name >> second;
      if (!name.empty() && name.back() == '.') name.pop_back();
      const bool section = second == "SECTION." || second == "SECTION";
      if (name != "DECLARATIVES" && name != "END") program->define(name, i + 1, section);
      if (section) continue;
      // Statements may follow a paragraph name on its own line, so the rest from the first blank
      // is kept.
      program->add(code.substr(code.find(' ') == std::string::npos ? code.size() : code.find(' ')), i + 1);
      continue;
    }
    program->add(code, i + 1);
  }
  // The last program may end with the text, without an END PROGRAM line to close it.
  if (program) program->finish();
  return report;
}

}  // namespace testkit
