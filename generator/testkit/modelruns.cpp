#include "modelruns.h"

#include <sys/wait.h>

#include <algorithm>
#include <exception>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "meaning/files.h"
#include "meaning/statements.h"
#include "fixtures.h"
#include "inputs.h"
#include "parts.h"
#include "randomrun.h"
#include "sink.h"

namespace fs = std::filesystem;
namespace mn = testkit::meaning;

namespace testkit::randomapps {

namespace {

using Lines = std::vector<std::string>;

std::string hexByte(unsigned char c) {
  char b[8];
  std::snprintf(b, sizeof b, "0x%02X", c);
  return b;
}

// The folder of the python3 the runners' scripts call, found once and put
// first on their PATH: a seed calls python3 dozens of times, and a version
// manager's shim that stands first on the PATH costs a tenth of a second a
// call. "" when python3 is not found (the scripts then say so).
const std::string& pythonFolder() {
  static const std::string folder = [] {
    std::string found;
    if (FILE* p = popen("python3 -c 'import sys; print(sys.executable)' 2> /dev/null", "r")) {
      char line[4096];
      if (std::fgets(line, sizeof line, p)) found = line;
      pclose(p);
    }
    while (!found.empty() && (found.back() == '\n' || found.back() == '\r')) found.pop_back();
    const size_t slash = found.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : found.substr(0, slash);
  }();
  return folder;
}

// Bytes of a file as a difference shows them: as text when every byte
// prints, else in hexadecimal; "the end of the file" past its end.
std::string shownBytes(const std::string& bytes, size_t from, size_t length) {
  if (from >= bytes.size()) return "the end of the file";
  const std::string part = bytes.substr(from, length);
  if (std::all_of(part.begin(), part.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))
    return "\"" + part + "\"" + (part.size() < length ? " (then the end of the file)" : "");
  std::string hex = "0x";
  for (const char c : part) hex += hexByte(static_cast<unsigned char>(c)).substr(2);
  return hex + (part.size() < length ? " (then the end of the file)" : "");
}

// A statement as a difference quotes it: cut short past a line's worth.
std::string quoted(const std::string& statement) {
  constexpr size_t kLongest = 60;
  return "\"" + (statement.size() > kLongest ? statement.substr(0, kLongest - 3) + "..." : statement) + "\"";
}

// The innermost IF or WHILE of `block` whose branches hold the statement
// that starts at `line`, into `holder` (left alone when the statement stands
// in `block` itself); false when no statement of `block` starts there.
bool holds(const std::vector<mn::Stmt>& block, size_t line, const mn::Stmt*& holder, bool& inElse) {
  for (const mn::Stmt& s : block) {
    if (s.line == line) return true;
    if (s.kind != mn::Stmt::If && s.kind != mn::Stmt::While) continue;
    for (const bool otherwise : {false, true}) {
      if (!holds(otherwise ? s.otherwise : s.body, line, holder, inElse)) continue;
      if (!holder) {
        holder = &s;
        inElse = otherwise;
      }
      return true;
    }
  }
  return false;
}

// The IF or WHILE that holds the statement at `line` of the exchange text,
// as a difference names it after the statement: " (under line N: "IF ...")",
// " (in the ELSE of line N: "IF ...")"; "" for a statement at the top level
// of its block or a line no block of `parts` holds. A slipped condition
// shows as a store its branch made or skipped, so the branch's condition is
// the statement to read. The line is looked up among every block, not the
// reference's unit alone: a read's store names the statement that invoked
// the read, which stands in the invoking unit.
std::string enclosingOf(size_t line, const mn::Parts* parts) {
  if (!parts || line == 0) return "";
  auto within = [&](const std::vector<std::string>& block, size_t first) -> std::string {
    if (block.empty() || line < first || line >= first + block.size()) return "";
    std::vector<mn::Stmt> parsed;
    std::string error;
    if (!mn::parseBlock(block, first, parsed, error)) return "";
    const mn::Stmt* holder = nullptr;
    bool inElse = false;
    if (!holds(parsed, line, holder, inElse) || !holder) return "";
    return std::string(inElse ? " (in the ELSE of line " : " (under line ") + std::to_string(holder->line) + ": " +
           quoted(holder->text) + ")";
  };
  for (const auto& [name, f] : parts->functions)
    for (const auto& [block, first] : {std::pair{&f.before, f.beforeLine}, std::pair{&f.after, f.afterLine}})
      if (std::string in = within(*block, first); !in.empty()) return in;
  for (const mn::Application& a : parts->applications)
    if (std::string in = within(a.mainText, a.mainTextLine); !in.empty()) return in;
  return "";
}

// A statement of the model's run as a difference names it: its unit, line
// and text, then the IF or WHILE that holds it when `parts` is given.
std::string statementAt(const mn::StatementRef& s, const mn::Parts* parts) {
  return (s.unit.empty() ? "" : s.unit + " ") + "at line " + std::to_string(s.line) + ": " + quoted(s.statement) +
         enclosingOf(s.line, parts);
}

// What the model says of the last store into an item or field: the
// statement and, for a value moved there, the statement that gave it.
std::string lastStoreText(const mn::LastStore& st, const mn::Parts* parts) {
  if (!st.by.known()) return "the model stored nothing into it since the run began";
  std::string text = "the model stored it last in " + statementAt(st.by, parts);
  if (st.from.known()) text += ", the value from " + statementAt(st.from, parts);
  return text;
}

// ----- the statement a generated line was written for ------------------------

bool isCommentLine(const std::string& l) { return l.size() > 6 && (l[6] == '*' || l[6] == '/'); }

std::string trimmedText(const std::string& s) {
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The section a line of code heads ("QYWP-18 SECTION."), "" for any other line.
std::string sectionHeaded(const std::string& l) {
  if (isCommentLine(l) || l.size() < 8 || l[7] == ' ') return "";
  const std::string t = trimmedText(l.substr(7));
  constexpr const char* kSection = " SECTION.";
  if (t.size() <= 9 || t.compare(t.size() - 9, 9, kSection) != 0) return "";
  return t.substr(0, t.size() - 9);
}

// A statement's source line written as a comment before its code: six
// digits, '*', a blank, the text. False for any other line.
bool isSourceLine(const std::string& l, size_t& number) {
  if (l.size() < 8 || l[6] != '*') return false;
  number = 0;
  for (size_t i = 0; i < 6; ++i) {
    if (l[i] < '0' || l[i] > '9') return false;
    number = number * 10 + static_cast<size_t>(l[i] - '0');
  }
  return true;
}

// The parts' name of each section of a program: the comments before it
// ("Process A-ERR3 is named QYWP-18 in the program"), else the name the
// section's first statement stores as the running process's.
std::map<std::string, std::string> sectionNames(const Lines& lines) {
  std::map<std::string, std::string> names;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (isCommentLine(l)) {
      const size_t named = l.find(" is named "), in = l.find(" in the program");
      if (named == std::string::npos || in == std::string::npos || in < named) continue;
      const size_t word = l.rfind(' ', named - 1);
      const std::string name = l.substr(word + 1, named - word - 1);
      const std::string section = l.substr(named + 10, in - named - 10);
      if (!name.empty() && !section.empty()) names.emplace(section, name);
      continue;
    }
    const std::string section = sectionHeaded(l);
    if (section.empty() || names.count(section) || i + 1 >= lines.size()) continue;
    const std::string first = trimmedText(lines[i + 1]);
    constexpr const char* kMove = "MOVE \"";
    const size_t end = first.find("\" TO QYWRTS-PRC-NAME");
    if (first.rfind(kMove, 0) == 0 && end != std::string::npos && end + 20 == first.size())
      names.emplace(section, first.substr(6, end - 6));
  }
  return names;
}

// The process or group a section was generated for: its own, or for a
// section made for one (QYWINQU-QYWP-65), that of the section it names.
std::string unitOfSection(const std::string& section, const std::map<std::string, std::string>& names) {
  for (size_t from = 0; from != std::string::npos;) {
    const auto n = names.find(section.substr(from));
    if (n != names.end()) return n->second;
    from = section.find('-', from);
    if (from != std::string::npos) ++from;
  }
  return "";
}

// The statement of `unit` whose source line `number` is, given the source
// lines of its section before it (number and text, the first of the section
// first): the section's numbers run with the lines of one of the unit's
// blocks, so the first source line fixes where the block stands.
mn::StatementRef statementOfSource(const mn::Parts& parts, const std::string& unit,
                                   const std::vector<std::pair<size_t, std::string>>& sources) {
  mn::StatementRef ref;
  ref.unit = unit;
  const auto f = parts.functions.find(unit);
  if (sources.empty()) return ref;
  const auto& [number, text] = sources.back();
  ref.statement = text;
  if (f == parts.functions.end()) return ref;
  for (const auto& [block, first] : {std::pair{&f->second.before, f->second.beforeLine},
                                     std::pair{&f->second.after, f->second.afterLine}}) {
    const std::vector<std::string>& b = *block;
    for (size_t i = 0; i < b.size(); ++i) {
      if (trimmedText(b[i]) != sources.front().second || sources.front().first < i) continue;
      const size_t shift = sources.front().first - i;
      if (number < shift) continue;
      const size_t at = number - shift;
      if (at >= b.size() || trimmedText(b[at]) != text) continue;
      // A statement on several lines begins after the line that ends the
      // one before it.
      size_t start = at;
      while (start > 0 && !trimmedText(b[start - 1]).empty() && trimmedText(b[start - 1]).back() != ';') --start;
      std::string whole;
      for (size_t k = start; k <= at; ++k) whole += (whole.empty() ? "" : " ") + trimmedText(b[k]);
      ref.statement = whole;
      ref.line = first + start;
      return ref;
    }
  }
  return ref;
}

// The source lines of the section that holds line `at` (0-based) up to
// that line, each piece of a long one joined to it; "" in `section` when no
// section holds the line.
std::vector<std::pair<size_t, std::string>> sourcesBefore(const Lines& lines, size_t at, std::string& section) {
  std::vector<std::pair<size_t, std::string>> sources;
  size_t from = at + 1;
  section.clear();
  while (from > 0 && section.empty()) section = sectionHeaded(lines[--from]);
  if (section.empty()) return sources;
  for (size_t i = from + 1; i <= at; ++i) {
    size_t n = 0;
    if (!isSourceLine(lines[i], n)) continue;
    const std::string text = lines[i].substr(8);
    if (!sources.empty() && sources.back().first == n)
      sources.back().second += text;
    else
      sources.emplace_back(n, text);
  }
  for (auto& s : sources) s.second = trimmedText(s.second);
  return sources;
}

// placeOfLine(), and in `statement` the statement of the parts the line was
// written for (unknown when none is found).
std::string placeAndStatement(const std::string& program, size_t line, const std::string& what,
                              const GeneratedPrograms& programs, const mn::Parts& parts,
                              mn::StatementRef& statement) {
  statement = {};
  std::string place = program + " line " + std::to_string(line) + (what.empty() ? "" : " (" + what + ")");
  const auto p = programs.find(program);
  if (p == programs.end()) return place;
  const Lines plain = splitLines(p->second.text);
  if (line == 0 || line > plain.size()) return place;
  // The commented program holds the same lines of code in the same order:
  // the line's place among the code lines finds it there.
  const Lines commented = splitLines(p->second.commented);
  size_t code = 0;
  for (size_t i = 0; i + 1 < line; ++i)
    if (!isCommentLine(plain[i])) ++code;
  size_t at = 0, seen = 0;
  bool found = false;
  for (size_t i = 0; i < commented.size(); ++i) {
    if (isCommentLine(commented[i]) || seen++ != code) continue;
    at = i;
    found = commented[i] == plain[line - 1];
    break;
  }
  const Lines& text = found ? commented : plain;
  if (!found) at = line - 1;
  std::string section;
  const auto sources = sourcesBefore(text, at, section);
  const std::string unit = section.empty() ? "" : unitOfSection(section, sectionNames(text));
  if (!sources.empty() && !unit.empty()) {
    const mn::StatementRef s = statementOfSource(parts, unit, sources);
    statement = s;
    return place + ", written for " + s.unit + (s.line ? " at line " + std::to_string(s.line) : "") + ": " +
           quoted(s.statement);
  }
  std::string in;
  if (!section.empty()) in = " (section " + section + (unit.empty() ? "" : " of " + unit) + ")";
  return place + in + ": " + quoted(trimmedText(plain[line - 1].substr(std::min<size_t>(7, plain[line - 1].size()))));
}

}  // namespace

std::string placeOfLine(const std::string& program, size_t line, const std::string& what,
                        const GeneratedPrograms& programs, const mn::Parts& parts) {
  mn::StatementRef unused;
  return placeAndStatement(program, line, what, programs, parts, unused);
}

namespace {

// The number that stands at `at` in `l`, 0 when none does.
size_t numberAt(const std::string& l, size_t at) {
  size_t n = 0;
  while (at < l.size() && l[at] >= '0' && l[at] <= '9') n = n * 10 + static_cast<size_t>(l[at++] - '0');
  return n;
}

// The process the stand-ins' end of a run names: "in PROCESS of PROGRAM",
// "in PROCESS (line N) of ...", "in PROCESS (OPTION OBJECT) of ...".
std::string processEnded(const std::string& in) {
  if (in.rfind("in ", 0) != 0) return "";
  const size_t end = std::min(in.find(" of ", 3), in.find(" (", 3));
  return end == std::string::npos ? "" : in.substr(3, end - 3);
}

// The index in `trace` of the model's last statement run in unit `u`,
// `trace.size()` when it ran none there.
size_t lastRunIn(const mn::Function& u, const std::vector<std::string>& trace) {
  auto within = [&](size_t line) {
    return (!u.before.empty() && line >= u.beforeLine && line < u.beforeLine + u.before.size()) ||
           (!u.after.empty() && line >= u.afterLine && line < u.afterLine + u.after.size());
  };
  for (size_t k = trace.size(); k-- > 0;) {
    const size_t line = numberAt(trace[k], 0);
    if (line > 0 && within(line)) return k;
  }
  return trace.size();
}

bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '#' || c == '@' || c == '$';
}

// Whether `name` stands in `text` as a whole name (a call, a FIND's process).
bool namesWhole(const std::string& text, const std::string& name) {
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const size_t after = at + name.size();
    if ((at == 0 || !isNameCharacter(text[at - 1])) && (after == text.size() || !isNameCharacter(text[after])))
      return true;
  }
  return false;
}

// For a process the model never invoked: each statement of the parts that
// names it, in a unit the model left before that statement's line (its
// last statement run there stands above it). The program went on where the
// model left, so the model's last statement there is the one whose meaning
// the program departed from: a QYWRTN gone on, a branch taken the other way.
std::string leftBeforeInvoking(const std::string& process, const std::vector<std::string>& trace,
                               const mn::Parts& parts) {
  constexpr size_t kNamed = 3;  // a line of the report stays readable
  std::string named;
  size_t count = 0;
  for (const auto& [name, u] : parts.functions) {
    if (name == process) continue;
    const size_t last = lastRunIn(u, trace);
    if (last == trace.size()) continue;
    const size_t lastLine = numberAt(trace[last], 0);
    for (const auto& [block, first] : {std::pair{&u.before, u.beforeLine}, std::pair{&u.after, u.afterLine}}) {
      for (size_t i = 0; i < block->size(); ++i) {
        const size_t line = first + i;
        if (line <= lastLine || !namesWhole((*block)[i], process)) continue;
        if (count++ < kNamed)
          named += (named.empty() ? ", which " + name + " invokes" : "; " + name + " invokes it") + " at line " +
                   std::to_string(line) + ": " +
                   quoted(trimmedText((*block)[i])) + "; the model left " + name + " last after line " + trace[last];
        break;  // the first such line of a block says it
      }
    }
  }
  if (count > kNamed) named += " (and " + std::to_string(count - kNamed) + " more)";
  return named;
}

// Where the model's run left `process` last: its last statement the model
// ran ("LINE: TEXT" in `trace`), for a process without statements the one
// that invoked it last; "" when the process is not known.
std::string modelLeft(const std::string& process, const std::vector<std::string>& trace, const mn::Parts& parts) {
  const auto f = parts.functions.find(process);
  if (f == parts.functions.end() || trace.empty()) return "";
  // A process without statements of its own (an I/O option): the statement
  // that invoked it last in the model's run, or that none did (the program
  // went where the model did not, and where the model left off on the way
  // to it).
  if (f->second.before.empty() && f->second.after.empty()) {
    const std::string call = ": " + process + "(";
    for (size_t k = trace.size(); k-- > 0;)
      if (trace[k].find(call) != std::string::npos && numberAt(trace[k], 0) > 0)
        return "; the model invoked " + process + " last at line " + trace[k];
    return "; the model's run did not invoke " + process + leftBeforeInvoking(process, trace, parts);
  }
  const size_t last = lastRunIn(f->second, trace);
  if (last < trace.size()) return "; the model left " + process + " last after line " + trace[last];
  return "; the model ran no statement of " + process;
}

// The line of program `p` (from 1) that stores statement number `number`
// of `process` as the running one before a service call, 0 when none does:
// the stand-ins' end of a run names a statement by that number.
size_t lineStoringStatement(const GeneratedProgram& p, const std::string& process, size_t number) {
  const Lines plain = splitLines(p.text);
  const std::map<std::string, std::string> names = sectionNames(plain);
  const std::string wanted = "MOVE " + std::to_string(number) + " TO QYWRTS-PRC-NUM";
  std::string running;
  for (size_t i = 0; i < plain.size(); ++i) {
    const std::string& l = plain[i];
    if (isCommentLine(l)) continue;
    const std::string section = sectionHeaded(l);
    if (!section.empty()) {
      running = unitOfSection(section, names);
      continue;
    }
    const std::string t = trimmedText(l.substr(std::min<size_t>(7, l.size())));
    const size_t name = t.find("\" TO QYWRTS-PRC-NAME");
    if (t.rfind("MOVE \"", 0) == 0 && name != std::string::npos) running = t.substr(6, name - 6);
    if (t == wanted && running == process) return i + 1;
  }
  return 0;
}

// The arguments a stand-in's message names ("argument 2", "arguments 3 and
// 4"), each once, in the order it names them.
std::vector<size_t> argumentsNamed(const std::string& why) {
  std::vector<size_t> named;
  auto add = [&](size_t k) {
    if (k > 0 && std::find(named.begin(), named.end(), k) == named.end()) named.push_back(k);
  };
  for (size_t at = why.find("argument"); at != std::string::npos; at = why.find("argument", at + 8)) {
    const bool plural = why.compare(at + 8, 2, "s ") == 0;
    size_t from = at + 8 + (plural ? 2 : 1);
    if (!plural && why.compare(at + 8, 1, " ") != 0) continue;
    add(numberAt(why, from));
    if (!plural) continue;
    while (from < why.size() && why[from] >= '0' && why[from] <= '9') ++from;
    if (why.compare(from, 5, " and ") == 0) add(numberAt(why, from + 5));
  }
  return named;
}

// What the model handed a special function at its first run of the
// statement: each argument the stand-in's message names (else each that is
// not a literal or the receiving item), with its value and the statement
// that stored it last. A program that handed over other values took them
// from a store the model made otherwise.
std::string modelArguments(const mn::CallSeen& call, const std::string& why, const mn::Parts& parts) {
  std::vector<size_t> named = argumentsNamed(why);
  named.erase(std::remove_if(named.begin(), named.end(), [&](size_t k) { return k > call.arguments.size(); }),
              named.end());
  if (named.empty())
    for (size_t k = 1; k <= call.arguments.size(); ++k)
      if (!call.arguments[k - 1].literal && !call.arguments[k - 1].receiving) named.push_back(k);
  std::string text;
  for (const size_t k : named) {
    const mn::CallArgument& a = call.arguments[k - 1];
    text += std::string(text.empty() ? "; the model's argument " : "; its argument ") + std::to_string(k) + " (" +
            a.name + ")";
    if (a.literal) {
      text += " is a literal";
      continue;
    }
    text += " held " + a.value + ", ";
    if (!a.store.by.known()) {
      text += "stored into by nothing since the run began";
      continue;
    }
    text += "stored last in " + statementAt(a.store.by, &parts);
    if (a.store.from.known()) text += ", the value from " + statementAt(a.store.from, &parts);
  }
  return text;
}

}  // namespace

std::string stoppedAt(const std::string& said, const GeneratedPrograms& programs, const mn::Parts& parts,
                      const std::vector<std::string>& trace, const std::map<size_t, mn::CallSeen>& calls) {
  const Lines lines = splitLines(said);
  // cobc's first error: "NAME.CBL:LINE: error: WHAT".
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("cobrun: cobc refuses", 0) != 0) continue;
    for (size_t k = i + 1; k < lines.size(); ++k) {
      const std::string& l = lines[k];
      const size_t colon = l.find(".CBL:"), error = l.find(": error: ");
      if (colon == std::string::npos || error == std::string::npos || error < colon) continue;
      const size_t line = numberAt(l, colon + 5);
      if (line == 0) continue;
      return "cobc refuses " + placeOfLine(l.substr(0, colon + 4), line, l.substr(error + 9), programs, parts);
    }
  }
  // The stand-ins' end of a run on an error: "uqkrts: WHAT: the run ends,
  // in PROCESS of PROGRAM, at line N of NAME.CBL".
  // Without a line, the process it names ("the run ends, in PROCESS of
  // PROGRAM") is what is known.
  // Either way the model's last statement in that process says where the
  // model left it, which a program that went on past it did not.
  std::string unplaced;
  for (const std::string& l : lines) {
    const size_t ends = l.find(": the run ends, "), at = l.rfind(" at line ");
    if (l.rfind("uqkrts: ", 0) != 0 || ends == std::string::npos) continue;
    const size_t of = at == std::string::npos || at < ends ? std::string::npos : l.find(" of ", at + 9);
    const size_t line = of == std::string::npos ? 0 : numberAt(l, at + 9);
    const std::string in = l.substr(ends + 16), why = l.substr(8, ends - 8), process = processEnded(in);
    const std::string left = modelLeft(process, trace, parts);
    if (line > 0) return why + " at " + placeOfLine(l.substr(of + 4), line, "", programs, parts) + left;
    // A statement's end names the statement by its number in the process
    // ("in PROCESS (line N) of PROGRAM"): the generated line that stores
    // that number finds the statement; for a special function's call, what
    // the model handed it says which of its values the program had
    // otherwise.
    const std::string numbered = "in " + process + " (line ";
    if (!process.empty() && in.rfind(numbered, 0) == 0) {
      const size_t number = numberAt(in, numbered.size());
      const size_t ofProgram = in.find(") of ", numbered.size());
      const std::string program = ofProgram == std::string::npos ? "" : in.substr(ofProgram + 5) + ".CBL";
      const auto p = programs.find(program);
      const size_t stores = p == programs.end() || number == 0 ? 0 : lineStoringStatement(p->second, process, number);
      mn::StatementRef statement;
      if (stores > 0) {
        const std::string place = placeAndStatement(program, stores, "", programs, parts, statement);
        const auto call = statement.line ? calls.find(statement.line) : calls.end();
        return why + " at " + place + (call == calls.end() ? left : modelArguments(call->second, why, parts));
      }
    }
    if (unplaced.empty()) unplaced = why + ", " + in + left;
  }
  if (!unplaced.empty()) return unplaced;
  // A crash or an error of the run-time library, on a line of the copy cobc
  // compiled: "pN.cbl:LINE: WHAT".
  for (const std::string& l : lines) {
    const size_t colon = l.find(".cbl:");
    if (colon == std::string::npos) continue;
    const size_t start = l.rfind(' ', colon) == std::string::npos ? 0 : l.rfind(' ', colon) + 1;
    const std::string copy = l.substr(start, colon + 4 - start);
    const size_t line = numberAt(l, colon + 5);
    if (line == 0 || (l.find("(signal SIG") == std::string::npos && l.find(": error: ") == std::string::npos)) continue;
    const size_t what = l.find(": ", colon + 5);
    std::string text = what == std::string::npos ? "" : l.substr(what + 2);
    if (text.rfind("error: ", 0) == 0) text = text.substr(7);
    for (const auto& [name, p] : programs)
      if (p.copy == copy && line <= p.fromCopy.size() && p.fromCopy[line - 1] > 0)
        return text + " at " + placeOfLine(name, p.fromCopy[line - 1], "", programs, parts);
    return text + " at line " + std::to_string(line) + " of the copy " + copy + " cobc compiled";
  }
  return "";
}

namespace {

// A shell command under a time limit; its exit status, -1 when it was
// stopped at the limit or ended by a signal.
int runCommand(const std::string& command, int seconds) {
  const std::string path = pythonFolder().empty() ? "" : "PATH=" + shellQuoted(pythonFolder()) + ":\"$PATH\" ";
  const std::string limited = path + "timeout -k 5 " + std::to_string(seconds) + " sh -c " + shellQuoted(command);
  const int raw = std::system(limited.c_str());
  if (raw == -1 || !WIFEXITED(raw)) return -1;
  const int status = WEXITSTATUS(raw);
  return status == 124 || status == 137 ? -1 : status;
}

// The first line of `log` that starts with `prefix`, "" when none does.
std::string lineStarting(const std::string& log, const std::string& prefix) {
  std::istringstream in(log);
  for (std::string l; std::getline(in, l);)
    if (l.rfind(prefix, 0) == 0) return l;
  return "";
}

// The DD names the programs of a folder assign (ASSIGN TO S-NAME, AS-NAME,
// NAME, "NAME"), each once.
std::set<std::string> assignedNames(const std::string& programs) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(programs, ec)) {
    if (e.path().extension() != ".CBL") continue;
    std::istringstream in(readText(e.path().string()));
    std::string previous;
    for (std::string line; std::getline(in, line);) {
      if (line.size() > 6 && (line[6] == '*' || line[6] == '/')) continue;
      std::istringstream words(line.size() > 7 ? line.substr(7, 65) : "");
      // The word after ASSIGN, or after ASSIGN TO (which may stand on the
      // line before); no other TO names a file.
      for (std::string w; words >> w; previous = w) {
        if (previous == "ASSIGN" && w == "TO") {
          w = "ASSIGN";  // the name follows
          continue;
        }
        if (previous != "ASSIGN") continue;
        while (!w.empty() && w.back() == '.') w.pop_back();
        // A file named by a reserved word is assigned by the literal of its name.
        if (w.size() > 2 && w.front() == '"' && w.back() == '"') w = w.substr(1, w.size() - 2);
        if (w == "USING" || w.empty() || w[0] == '"') continue;
        const size_t dash = w.rfind('-');
        names.insert(dash == std::string::npos ? w : w.substr(dash + 1));
      }
    }
  }
  return names;
}

// A file of the application: its records' organisation, the record its
// input is drawn for (the longest), its length and whether the run reads
// it before it writes it.
struct RunFile {
  std::string name;
  std::string org;
  const mn::Record* record = nullptr;
  size_t length = 0;
  bool input = false;
};

// The form the run-time stand-ins keep a keyed file in that they serve
// (standins/uqkrts/datafiles.c): an indexed file's records in key order,
// each key once (the first record of a key is the one loaded, as a
// loader's WRITE refuses the others); a relative file's places from
// number 1, each a byte 'Y' and the record.
std::string serviceFileForm(const RunFile& f, const std::string& records) {
  std::string out;
  if (f.length == 0) return out;
  size_t keyOffset = 0, keyLength = 0;
  for (const mn::Item& i : f.record->items)
    if (i.name == f.record->key) keyOffset = i.offset, keyLength = i.length;
  std::map<std::string, std::string> byKey;
  for (size_t at = 0; at + f.length <= records.size(); at += f.length) {
    const std::string r = records.substr(at, f.length);
    if (f.org == "RELATIVE") out += "Y" + r;
    else byKey.emplace(r.substr(keyOffset, keyLength), r);
  }
  for (const auto& [key, r] : byKey) out += r;
  return out;
}

// A keyed file the stand-ins served, as the model gives its contents: the
// records in key order (the stand-ins keep them so), a relative file's
// records without its empty places.
std::string serviceFileContents(const RunFile& f, const std::string& bytes) {
  if (f.org != "RELATIVE") return bytes;
  std::string out;
  for (size_t at = 0; at + 1 + f.length <= bytes.size(); at += 1 + f.length)
    if (bytes[at] == 'Y') out += bytes.substr(at + 1, f.length);
  return out;
}

const std::set<std::string> kReadingOptions = {"SCAN", "SCANBACK", "INQUIRY", "SETINQ", "SETUPD", "UPDATE", "REPLACE", "DELETE"};

std::vector<RunFile> filesOf(const mn::Parts& parts) {
  std::vector<RunFile> files;
  for (const auto& [name, d] : parts.files) {
    if (name == "QYWPRINT") continue;
    RunFile f;
    f.name = name;
    for (const auto& [rn, r] : parts.records) {
      if (r.fileName != name) continue;
      if (!f.record || r.length > f.length) {
        f.record = &r;
        f.length = r.length;
        f.org = r.org;
      }
      for (const auto& [fn, fu] : parts.functions)
        if (fu.object == rn && kReadingOptions.count(fu.option)) f.input = true;
    }
    if (!f.record) continue;
    // An indexed or relative file may exist before the run whatever its
    // processes do.
    if (f.org != "SERIAL") f.input = true;
    files.push_back(f);
  }
  return files;
}

// Where a file of the run lives: bound by its DD name to NAME.dat, or, when
// no program assigns it, under its own name in the run's folder.
std::string pathOf(const std::string& runDir, const RunFile& f, const std::string& dd) {
  return runDir + "/" + f.name + (dd.empty() ? "" : ".dat");
}

// What the records of input file `index` of a seed's input set are drawn
// from.
uint64_t inputDraw(uint64_t seed, int set, size_t index) {
  return seed * 1000003u + static_cast<uint64_t>(set) * 101u + index;
}

std::string shapeName(mn::InputShape s) {
  switch (s) {
    case mn::InputShape::None: return "none";
    case mn::InputShape::One: return "one";
    case mn::InputShape::Many: return "many";
    case mn::InputShape::ShortLast: return "short last";
  }
  return "";
}

// The line of the runner's refusal among what it said, "" when it said only
// its notes (an input that is no whole number of records, names left
// unbound), which go with a run that happened.
std::string runnerRefusal(const std::string& said) {
  static const char* const kNotes[] = {"not a whole number of the programs' records", "holds lines of",
                                       "not bound, so", "bound as given", "no OPEN statement tells",
                                       "lines the generator never writes"};
  std::istringstream in(said);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("cobrun: ", 0) != 0) continue;
    bool note = false;
    for (const char* n : kNotes) note = note || l.find(n) != std::string::npos;
    if (!note) return l;
  }
  return "";
}

std::string pagesText(const std::vector<printpages::Page>& pages) { return printpages::render(pages); }

// Why the program of a run the model does not compare is not run either,
// "" when it is run: a loop that never ends would hold it until its time
// limit, and a relative file past what a run's file holds would stop it at
// the file limit, both faults of the run whatever the program does right.
std::string programNotRun(const mn::RunResult& expected) {
  if (expected.understood) return "";
  if (expected.notUnderstood.find("a loop that does not end") != std::string::npos) return "a loop that does not end";
  if (expected.notUnderstood.find(mn::kPastRunFileSize) != std::string::npos)
    return std::string("a relative file of ") + mn::kPastRunFileSize;
  return "";
}

// A program the file limit stopped: the shell reports the signal of a file
// grown past the limit (a relative file's far record is written past the end
// of a file still short of it, so the file's size does not show it). The
// exit status alone could be the program's own return code.
bool stoppedAtFileLimit(const std::string& said) { return said.find("File size limit exceeded") != std::string::npos; }

// A run not compared, with where it ran and why.
void notCompared(ModelVerdict& v, const std::string& where, const std::string& why, const std::string& counted) {
  ++v.notCompared;
  v.notUnderstood.push_back(where + ": " + why);
  ++v.notComparedWhy[counted];
  if (listedReason(why).empty()) v.unlisted.push_back(where + ": " + why);
}

}  // namespace

const std::vector<NotComparedReason>& notComparedReasons() {
  static const std::vector<NotComparedReason> reasons = {
      {"a condition compares a numeric item holding bytes that are no number, which cobc tests without its data "
       "check, by the bytes' codes",
       "which holds characters that are not a number"},
      {"a scan from a keyed file's start meets a record added before the first one the file held when opened, "
       "which cobc passes over",
       "after a record was added before the first one it held when"},
      {"a scan of a relative file after an ADD, REPLACE or DELETE reads another record than where the last read "
       "left the file, since cobc reads on from the number the statement named",
       "not from where the last read left the file"},
      {"a DELETE or REPLACE of an indexed file comes before any statement filled the file's record area, where no "
       "record was read last and cobc's record area holds no record of the file",
       "before any statement filled its record area"},
      {"a DELETE or REPLACE of a relative record that is not there but lies within the file's places up to its "
       "last record, which cobc reports done",
       "which is not there but lies within the file's places up to its last record"},
      {"an ADD of a relative record numbered past 4 MiB of the file's records, which cobc would keep every place "
       "up to",
       mn::kPastRunFileSize},
  };
  return reasons;
}

std::string listedReason(const std::string& why) {
  for (const NotComparedReason& r : notComparedReasons())
    if (why.find(r.modelSays) != std::string::npos) return r.text;
  return "";
}

std::string ddNameOf(const std::string& fileName, const std::set<std::string>& assigned,
                     const std::set<std::string>& fileNames) {
  if (assigned.count(fileName)) return fileName;
  for (const std::string& dd : assigned)
    if (dd.size() > fileName.size() && dd.compare(dd.size() - fileName.size(), fileName.size(), fileName) == 0 &&
        !fileNames.count(dd))
      return dd;
  return "";
}

uint64_t runFeatures() {
  // The items named by keywords are drawn for the generator's check; the
  // model does not read them yet, nor the items of every type that
  // FuncForms passes around. The forms of CompileOnlyForms only compile
  // here (draw_statements.h says why).
  return defaultFeatures() & ~(kSql | kSqlBareHost | kSqlPartial | kOnline | kTarget5 | kDynamicRelative |
                               kKeywordNames | kFuncForms | kSqlForms | kCompileOnlyForms);
}

mn::InputShape inputShape(int set, bool serial, uint64_t draw) {
  switch (set % kInputSets) {
    case 0: return mn::InputShape::One;
    case 1: return mn::InputShape::Many;
    default: {
      // A serial file mostly ends short here: what a program makes of the
      // bytes after a short record shows only when it has one to read, and
      // no other set gives one.
      if (serial) return draw % 16 == 0 ? mn::InputShape::None : mn::InputShape::ShortLast;
      return draw % 2 == 0 ? mn::InputShape::None : mn::InputShape::Many;
    }
  }
}

std::map<std::string, mn::InputShape> inputShapes(const mn::Parts& parts, uint64_t seed, int set) {
  std::map<std::string, mn::InputShape> shapes;
  const std::vector<RunFile> files = filesOf(parts);
  for (size_t i = 0; i < files.size(); ++i)
    if (files[i].input) shapes[files[i].name] = inputShape(set, files[i].org == "SERIAL", inputDraw(seed, set, i));
  return shapes;
}

namespace {

// The item of a record the model wrote whose bytes hold byte `at` of it.
const mn::WrittenItem* itemAt(const mn::Written& w, size_t at) {
  const mn::WrittenItem* item = nullptr;
  for (const mn::WrittenItem& i : w.items)
    if (at >= i.offset && at < i.offset + i.length) item = &i;
  return item;
}

std::string writerText(const mn::Written& w) {
  return w.function + " from " + quoted(w.statement) + " at line " + std::to_string(w.line);
}

// A record the program wrote past the end of the model's file, against the
// model's last record: which writer and statement the model ended with, and
// the first item the program's record holds otherwise (who stored it last),
// which points at the statement the program went on after.
std::string pastTheEnd(const std::string& pb, size_t at, const std::string& mb, const mn::RunResult& model,
                       const std::string& file, const mn::Parts* parts) {
  const mn::Written* last = nullptr;
  size_t records = 0;
  for (const mn::Written& w : model.written)
    if (w.file == file) {
      last = &w;
      ++records;
    }
  std::string text = "; past the model's last record";
  if (!last) {
    text = "; the model wrote no record into it";
  } else {
    text += " (record " + std::to_string(records) + ", written by " + writerText(*last) + ")";
    bool same = pb.compare(at, last->length, mb, last->offset, last->length) == 0;
    for (const mn::WrittenItem& i : last->items) {
      const std::string mine = at + i.offset < pb.size() ? pb.substr(at + i.offset, i.length) : "";
      if (mine == mb.substr(last->offset + i.offset, i.length)) continue;
      text += ", the program's record holds another " + i.name + ": " + shownBytes(pb, at + i.offset, i.length) +
              ", the model's last " + shownBytes(mb, last->offset + i.offset, i.length) + "; " +
              lastStoreText(i.store, parts);
      same = false;
      break;
    }
    if (same) text += ", which the program's record repeats";
    // What the model ran after the statement that wrote its last record:
    // the end of the loop or of the run the program went on past.
    const std::string writing = std::to_string(last->line) + ": ";
    for (size_t k = model.trace.size(); k-- > 0;) {
      if (model.trace[k].rfind(writing, 0) != 0) continue;
      if (k + 1 == model.trace.size()) return text + "; the model's run ended there";
      text += "; after it the model ran line " + model.trace[k + 1];
      if (k + 2 == model.trace.size()) return text + ", the last of its run";
      return text + ", then line " + model.trace[k + 2];
    }
  }
  if (!model.trace.empty()) text += "; the model's run ended after line " + model.trace.back();
  return text;
}

// The first difference of file `n` (the program's bytes `pb`, the model's
// `mb`), after "file NAME: "; "" when there is none. `cut`: the program's
// bytes are the first ones of a file stopped at the limit.
std::string fileDifference(const std::string& n, const std::string& pb, const std::string& mb, bool cut,
                           const mn::RunResult& model, const std::map<std::string, size_t>& recordLengths,
                           const mn::Parts* parts) {
  if (pb == mb) return "";
  size_t at = 0;
  while (at < pb.size() && at < mb.size() && pb[at] == mb[at]) ++at;
  if (cut && at == pb.size()) return "";
  const std::string pByte = at < pb.size() ? hexByte(static_cast<unsigned char>(pb[at])) : "the end of the file";
  const std::string mByte = at < mb.size() ? hexByte(static_cast<unsigned char>(mb[at])) : "the end of the file";
  // The record: the one the model wrote there, past the model's last one
  // by its length, else by the record length.
  std::string record;
  const mn::Written* writer = nullptr;
  const mn::Written* last = nullptr;
  size_t ordinal = 0;
  for (const mn::Written& w : model.written) {
    if (w.file != n) continue;
    ++ordinal;
    last = &w;
    if (at >= w.offset && at < w.offset + std::max<size_t>(w.length, 1)) {
      writer = &w;
      break;
    }
  }
  if (writer) {
    record = "record " + std::to_string(ordinal) + " (byte " + std::to_string(at - writer->offset + 1) + " of it)";
  } else if (last && last->length > 0 && at >= last->offset + last->length) {
    const size_t past = at - last->offset - last->length;
    record = "record " + std::to_string(ordinal + 1 + past / last->length) + " (byte " +
             std::to_string(past % last->length + 1) + " of it)";
  } else if (const auto len = recordLengths.find(n); len != recordLengths.end() && len->second > 0) {
    record = "record " + std::to_string(at / len->second + 1) + " (byte " + std::to_string(at % len->second + 1) +
             " of it)";
  } else {
    record = "a record";
  }
  // The item of the model's record at that byte, when the model knows it.
  const mn::WrittenItem* item = writer ? itemAt(*writer, at - writer->offset) : nullptr;
  std::string line = "file " + n + ": the first difference at offset " + std::to_string(at) + ", " + record;
  if (item) {
    const size_t from = writer->offset + item->offset;
    line += ", item " + item->name + " (bytes " + std::to_string(item->offset + 1) + "-" +
            std::to_string(item->offset + item->length) + " of the record): the program's " +
            shownBytes(pb, from, item->length) + ", the model's " + shownBytes(mb, from, item->length);
  } else {
    line += ": the program's " + pByte + ", the model's " + mByte;
  }
  if (cut)
    line += " (the program's first " + std::to_string(pb.size()) + " bytes, model " + std::to_string(mb.size()) + ")";
  else if (pb.size() != mb.size())
    line += " (program " + std::to_string(pb.size()) + " bytes, model " + std::to_string(mb.size()) + ")";
  if (item) line += "; " + lastStoreText(item->store, parts);
  // The record's writer, when no store of the item says more.
  if (writer && (!item || !item->store.by.known())) line += "; the model's record written by " + writerText(*writer);
  if (!writer && at == mb.size()) line += pastTheEnd(pb, at, mb, model, n, parts);
  return line;
}

}  // namespace

std::vector<std::string> compareRun(const std::string& where, const ProgramRun& program, const mn::RunResult& model,
                                    const std::map<std::string, size_t>& recordLengths, const mn::Parts* parts) {
  std::vector<std::string> out;
  if (!program.fault.empty()) {
    std::string line = where + ": " + program.fault;
    if (!program.stopped.empty()) line += ": " + program.stopped;
    if (!program.cutFile.empty()) {
      const auto m = model.files.find(program.cutFile);
      const std::string d = fileDifference(program.cutFile, program.cutBytes,
                                           m == model.files.end() ? std::string() : m->second, true, model,
                                           recordLengths, parts);
      if (!d.empty()) line += "; " + d;
    }
    out.push_back(line);
    return out;
  }
  // The exit status first: a run that ended on an error explains the files
  // and rows it left. The exit status is the return code modulo 256 (693, a
  // run ended on an error, exits with 181).
  if (program.returnCode != model.returnCode % 256)
    out.push_back(where + ": exit status " + std::to_string(program.returnCode) + ", the model's " +
                  std::to_string(model.returnCode % 256) + " (return code " + std::to_string(model.returnCode) + ")" +
                  (model.ended.empty() ? "" : " (the model's run: " + model.ended + ")") +
                  (model.endedAt.known() ? "; the model's run ended in " + statementAt(model.endedAt, parts) : "") +
                  (program.stopped.empty() ? "" : "; the program's run ended: " + program.stopped));
  std::set<std::string> names;
  for (const auto& [n, b] : program.files) names.insert(n);
  for (const auto& [n, b] : model.files) names.insert(n);
  for (const std::string& n : names) {
    const auto p = program.files.find(n), m = model.files.find(n);
    const std::string d = fileDifference(n, p == program.files.end() ? std::string() : p->second,
                                         m == model.files.end() ? std::string() : m->second, false, model,
                                         recordLengths, parts);
    if (!d.empty()) out.push_back(where + ": " + d);
  }
  if (!program.pagesFault.empty()) out.push_back(where + ": the print file: " + program.pagesFault);
  // The places the model leaves uncompared print as blanks on both sides.
  std::vector<printpages::Page> programPages = program.pages, modelPages = model.pages;
  for (const mn::PagePlace& place : model.uncompared)
    for (std::vector<printpages::Page>* side : {&programPages, &modelPages}) {
      if (place.page >= side->size() || place.line >= (*side)[place.page].size()) continue;
      std::string& line = (*side)[place.page][place.line];
      if (place.column >= line.size()) continue;
      line.replace(place.column, std::min(place.length, line.size() - place.column),
                   std::min(place.length, line.size() - place.column), ' ');
      const size_t end = line.find_last_not_of(' ');
      line.erase(end == std::string::npos ? 0 : end + 1);
    }
  const size_t pages = std::max(programPages.size(), modelPages.size());
  for (size_t pg = 0; pg < pages; ++pg) {
    static const printpages::Page kNone;
    const printpages::Page& a = pg < programPages.size() ? programPages[pg] : kNone;
    const printpages::Page& b = pg < modelPages.size() ? modelPages[pg] : kNone;
    if (a == b) continue;
    size_t ln = 0;
    while (ln < a.size() && ln < b.size() && a[ln] == b[ln]) ++ln;
    // The field of the model's line at the first differing column, when
    // both sides have the line.
    const mn::PrintedField* field = nullptr;
    if (ln < a.size() && ln < b.size()) {
      size_t col = 0;
      while (col < a[ln].size() && col < b[ln].size() && a[ln][col] == b[ln][col]) ++col;
      for (const mn::PrintedField& f : model.printed)
        if (f.place.page == pg && f.place.line == ln && col >= f.place.column && col < f.place.column + f.place.length)
          field = &f;
    }
    std::string line = where + ": the print file, page " + std::to_string(pg + 1) + " line " + std::to_string(ln + 1);
    if (field) {
      auto text = [&](const std::string& l) {
        const std::string t = field->place.column < l.size() ? l.substr(field->place.column, field->place.length) : "";
        return "\"" + t + std::string(field->place.length - t.size(), ' ') + "\"";
      };
      line += ", field " + field->place.field + " of map " + field->place.map + " (columns " +
              std::to_string(field->place.column + 1) + "-" + std::to_string(field->place.column + field->place.length) +
              "): the program's " + text(a[ln]) + ", the model's " + text(b[ln]) + "; " + lastStoreText(field->store, parts);
    } else {
      const std::string pl = ln < a.size() ? "\"" + a[ln] + "\"" : pg < program.pages.size() ? "no line" : "no page";
      const std::string ml = ln < b.size() ? "\"" + b[ln] + "\"" : pg < model.pages.size() ? "no line" : "no page";
      line += ": the program's " + pl + ", the model's " + ml;
    }
    if (program.pages.size() != model.pages.size() || !field)
      line += " (program " + std::to_string(program.pages.size()) + " pages, model " +
              std::to_string(model.pages.size()) + ")";
    out.push_back(line);
    break;  // the pages after the first difference follow from it
  }
  // The rows last: a row a run left otherwise mostly follows from a
  // difference above (a run that ended on an error rolled its changes back).
  const std::vector<std::string> rows = mn::compareTables(where, program.tables, model.tables);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

std::string mainBatchApplication(const Application& app, const mn::Parts& parts) {
  for (const std::string& a : app.batchApplications)
    if (const mn::Application* pa = parts.application(a); pa && (pa->type == "MAINBATCH" || pa->type == "MAIN"))
      return a;
  return "";
}

mn::RunInput runInput(const mn::Parts& parts, uint64_t seed, int set, std::string* shapes) {
  mn::RunInput input;
  const std::vector<RunFile> files = filesOf(parts);
  for (size_t i = 0; i < files.size(); ++i) {
    const RunFile& f = files[i];
    if (!f.input) continue;
    const uint64_t draw = inputDraw(seed, set, i);
    const mn::InputShape shape = inputShape(set, f.org == "SERIAL", draw);
    std::string records = mn::drawRecords(parts, *f.record, shape, draw);
    if (f.org != "SERIAL") {
      // Each record at the file's length (a file of records of two lengths).
      std::string whole;
      for (size_t at = 0; at < records.size(); at += f.record->length) {
        std::string r = records.substr(at, f.record->length);
        r.resize(f.length, ' ');
        whole += r;
      }
      records = whole;
    }
    input.files[f.name] = records;
    if (shapes) *shapes += (shapes->empty() ? "" : ", ") + f.name + " " + shapeName(shape);
  }
  // The SQL tables' rows of the set, which the run's database is loaded with.
  if (!mn::sqlTablesOf(parts).empty()) input.tables = mn::drawSqlRows(parts, inputDraw(seed, set, 977), set);
  // The clock the run reads its date and time words from: the limits of
  // the days of a year and of a day, and of the window that widens a
  // two-digit year (1980 to 2079), with a year on either side of it.
  static const char* const kClocks[] = {"20240229235959", "19991231000000", "20000101000001", "20241231120000",
                                        "19800101080910", "20791231235958", "19790615123456", "20800301070809"};
  input.clock = kClocks[(inputDraw(seed, set, 983) * 0x9E3779B97F4A7C15ull) >> 61];
  return input;
}

ModelVerdict runModelSeed(uint64_t seed, const ModelRunOptions& o, const Model& model) {
  ModelVerdict v;
  const Application app = drawValid(seed, o.features);
  const std::string tag = "run-" + std::to_string(seed);
  const std::string dir = o.workDir + "/" + tag;
  std::error_code ec;
  fs::remove_all(dir, ec);
  const std::string seedWhere = "seed " + std::to_string(seed);
  auto finish = [&]() {
    if (v.passed()) {
      fs::remove_all(dir, ec);
      return v;
    }
    std::string report = seedWhere + ", runs against the model, features " + featureList(o.features) + "\n" +
                         std::to_string(v.compared) + " runs compared, " + std::to_string(v.differences) +
                         " with differences, " + std::to_string(v.notCompared) + " not compared\n";
    for (const std::string& f : v.faults) report += f + "\n";
    for (const std::string& f : v.notUnderstood) report += "not compared: " + f + "\n";
    for (const auto& [why, runs] : v.placesNotComparedWhy)
      report += "print places not compared in " + std::to_string(runs) + " runs: " + why + "\n";
    writeBytes(dir + "/FAILED.txt", report);
    v.kept = dir;
    if (!o.keepDir.empty() && o.keepDir != o.workDir) {
      fs::create_directories(o.keepDir, ec);
      const std::string kept = o.keepDir + "/" + tag;
      fs::remove_all(kept, ec);
      fs::copy(dir, kept, fs::copy_options::recursive, ec);
      if (!ec) {
        fs::remove_all(dir, ec);
        v.kept = kept;
      }
    }
    return v;
  };
  if (!writeFolder(app, dir)) {
    v.faults.push_back(seedWhere + ": cannot write the folder " + dir);
    return finish();
  }
  mn::Parts parts;
  std::string error;
  const bool read = mn::readParts(app.parts, app.control, parts, error);
  // The main batch application: the first of the batch applications that is
  // a main one.
  const std::string mainApp = read ? mainBatchApplication(app, parts) : "";
  if (!read || mainApp.empty()) {
    // Nothing to run the model on: every run of the seed is not compared.
    const std::string why = read ? "no main batch application" : "the model's reader: " + error;
    for (int run = 0; run < 2 * o.inputSets; ++run) notCompared(v, seedWhere, why, why);
    return finish();
  }
  const std::vector<RunFile> files = filesOf(parts);
  std::map<std::string, size_t> recordLengths;
  std::set<std::string> fileNames;
  for (const RunFile& f : files) recordLengths[f.name] = f.length, fileNames.insert(f.name);
  const bool prints = parts.files.count("QYWPRINT") > 0;

  // Generation and the DD names of each target.
  const std::string cobrun = o.toolsDir + "/cobrun.sh", cobload = o.toolsDir + "/cobload.sh";
  const std::string sqlload = o.toolsDir + "/sqlload.sh";
  const std::map<std::string, mn::SqlTable> sqlTables = mn::sqlTablesOf(parts);
  std::map<int, std::set<std::string>> assigned;
  std::vector<int> targets;
  for (const int target : {4, 7}) {
    const std::string out = "out" + std::to_string(target);
    std::string cmd = "cd " + shellQuoted(dir) + " && " + shellQuoted(o.esfgen) + " --out " + shellQuoted(out) +
                      " --force --control control.txt --structure structure.txt --target " + std::to_string(target);
    for (const std::string& a : app.batchApplications) cmd += " --application " + shellQuoted(a);
    for (const std::string& m : app.batchMapGroups) cmd += " --mapgroup " + shellQuoted(m);
    for (const std::string& t : app.batchTables) cmd += " --table " + shellQuoted(t);
    cmd += " parts.esf >" + shellQuoted(out + ".log") + " 2>&1";
    const int status = runCommand(cmd, o.timeLimitSeconds);
    if (status != 0) {
      v.faults.push_back(seedWhere + ", target " + std::to_string(target) + ": esfgen " +
                         (status < 0 ? std::string("did not end within the time limit")
                                     : "ended with " + std::to_string(status)) +
                         " (" + out + ".log)");
      continue;
    }
    assigned[target] = assignedNames(dir + "/" + out);
    targets.push_back(target);
  }

  // Each target's programs, read when a run names a line of one: with the
  // same generation writing its statements' source lines as comments, and
  // the lines of the copies cobc compiled.
  std::map<int, GeneratedPrograms> programsOf;
  auto generated = [&](int target) -> const GeneratedPrograms& {
    const auto known = programsOf.find(target);
    if (known != programsOf.end()) return known->second;
    GeneratedPrograms& g = programsOf[target];
    const std::string out = "out" + std::to_string(target), lined = out + "-lines";
    std::string control = readText(dir + "/control.txt");
    const size_t level = control.find("commentLvl = ");
    if (level != std::string::npos)
      control.replace(level, control.find('\n', level) - level, "commentLvl = 4");
    else
      control += "commentLvl = 4\n";
    writeBytes(dir + "/control-lines.txt", control);
    std::string cmd = "cd " + shellQuoted(dir) + " && " + shellQuoted(o.esfgen) + " --out " + shellQuoted(lined) +
                      " --force --control control-lines.txt --structure structure.txt --target " + std::to_string(target);
    for (const std::string& a : app.batchApplications) cmd += " --application " + shellQuoted(a);
    cmd += " parts.esf > " + shellQuoted(lined + ".log") + " 2>&1";
    runCommand(cmd, o.timeLimitSeconds);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir + "/" + out, ec))
      if (e.path().extension() == ".CBL") names.push_back(e.path().filename().string());
    // The runner compiles the programs in the order of their names.
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i < names.size(); ++i) {
      GeneratedProgram& p = g[names[i]];
      const std::string source = dir + "/" + out + "/" + names[i];
      p.text = readText(source);
      p.commented = readText(dir + "/" + lined + "/" + names[i]);
      p.copy = "p" + std::to_string(i) + ".cbl";
      // The runner's copy of the program and the line of the program each
      // of its lines comes from, as the runner makes them.
      const std::string copy = dir + "/" + lined + "/" + p.copy, map = copy + ".lines";
      runCommand(shellQuoted(o.outDir + "/cobcprep") + " --sql-calls --kept " + shellQuoted(dir + "/prepped") + " 4 " +
                     shellQuoted(source) + " " + shellQuoted(copy) + " 2> /dev/null && diff --old-line-format='-\n' " +
                     "--new-line-format='+\n' --unchanged-line-format='=\n' -- " + shellQuoted(source) + " " +
                     shellQuoted(copy) + " | awk '$0 != \"+\" { at++ } $0 != \"-\" { print at }' > " + shellQuoted(map),
                 o.timeLimitSeconds);
      std::istringstream lines(readText(map));
      for (std::string l; std::getline(lines, l);) p.fromCopy.push_back(std::strtoul(l.c_str(), nullptr, 10));
    }
    return g;
  };

  for (int set = 0; set < o.inputSets; ++set) {
    // The inputs of the set, by file name, and the shapes for the report.
    std::string shapes;
    mn::RunInput input = runInput(parts, seed, set, &shapes);
    input.application = mainApp;
    // The SQL tables of the set: drawn rows loaded into a database that
    // each run of the set starts from.
    std::string database, sqlFault;
    if (!sqlTables.empty()) {
      database = dir + "/sql" + std::to_string(set + 1) + ".db";
      std::string loads;
      for (const auto& [table, rows] : input.tables) {
        const std::string path = dir + "/sql" + std::to_string(set + 1) + "-" + table + ".txt";
        writeBytes(path, rows);
        loads += " " + shellQuoted(table + "=" + path);
      }
      fs::remove(database, ec);
      const int status = runCommand("bash " + shellQuoted(sqlload) + " " + shellQuoted(o.outDir) + " " +
                                        shellQuoted(dir + "/parts.esf") + " " + shellQuoted(database) + loads + " > " +
                                        shellQuoted(database + ".txt") + " 2>&1",
                                    o.timeLimitSeconds);
      if (status != 0) sqlFault = "sqlload could not make the database (" + database + ".txt)";
    }
    for (const int target : targets) {
      // The model on the target's own terms (target 7 checks a REPLACE or
      // DELETE for a read for update).
      input.target = target;
      // A model that fails is a fault of the model's, never a pass.
      mn::RunResult expected;
      try {
        expected = model(parts, input);
      } catch (const std::exception& e) {
        expected.understood = false;
        expected.notUnderstood = "the model failed";
        v.faults.push_back(seedWhere + ", inputs " + std::to_string(set + 1) + ": the model failed: " + e.what());
      }
      const std::string where = seedWhere + ", target " + std::to_string(target) + ", inputs " +
                                std::to_string(set + 1) + (shapes.empty() ? "" : " (" + shapes + ")");
      const std::string runName = "t" + std::to_string(target) + "-in" + std::to_string(set + 1);
      // A run whose program cannot end well is not compared and not made.
      if (const std::string notRun = programNotRun(expected); !notRun.empty()) {
        notCompared(v, where, expected.notUnderstood, notRun);
        // The model's last statements show the loop it stopped in, for
        // whoever reads the kept folder.
        std::string tail = "not understood: " + expected.notUnderstood + "\n";
        const size_t from = expected.trace.size() > 200 ? expected.trace.size() - 200 : 0;
        for (size_t k = from; k < expected.trace.size(); ++k) tail += expected.trace[k] + "\n";
        writeBytes(dir + "/" + runName + "-model-trace.txt", tail);
        continue;
      }
      const std::string runDir = dir + "/" + runName;
      const std::string programs = dir + "/out" + std::to_string(target);
      fs::create_directories(runDir, ec);
      ProgramRun program;
      std::string bindings;
      for (const RunFile& f : files) {
        const std::string dd = ddNameOf(f.name, assigned[target], fileNames);
        const std::string path = pathOf(runDir, f, dd);
        const auto in = input.files.find(f.name);
        if (dd.empty()) {
          // A file no program assigns is reached through the run-time
          // services, which find it by its name in the run's folder: a
          // serial one is its records, a keyed one in the stand-ins' form.
          if (in != input.files.end()) {
            writeBytes(runDir + "/" + f.name + ".in", in->second);
            writeBytes(path, f.org == "SERIAL" ? in->second : serviceFileForm(f, in->second));
          }
          continue;
        }
        if (in != input.files.end()) {
          writeBytes(runDir + "/" + f.name + ".in", in->second);
          if (f.org == "SERIAL") {
            writeBytes(path, in->second);
          } else {
            const int status = runCommand("COBLOAD_COMPILED=" + shellQuoted(dir + "/loaders") + " COBPREP_KEPT=" + shellQuoted(dir + "/prepped") + " bash " + shellQuoted(cobload) + " " + shellQuoted(o.outDir) + " " + shellQuoted(programs) +
                                              " " + dd + " " + shellQuoted(path) + " " + shellQuoted(runDir + "/" + f.name + ".in") +
                                              " >> " + shellQuoted(runDir + "/load.txt") + " 2>&1",
                                          o.timeLimitSeconds);
            if (status != 0 && program.fault.empty())
              program.fault = "cobload could not make " + f.name + " (" + runName + "/load.txt)";
          }
        }
        bindings += " " + dd + "=" + shellQuoted(path);
      }
      if (prints && assigned[target].count("QYWPRINT")) bindings += " QYWPRINT=" + shellQuoted(runDir + "/print.dat");
      if (!database.empty()) {
        if (!sqlFault.empty() && program.fault.empty()) program.fault = sqlFault;
        fs::copy_file(database, runDir + "/run.db", fs::copy_options::overwrite_existing, ec);
        bindings += " SQLDB=" + shellQuoted(runDir + "/run.db");
      }
      int status = 0;
      // The program was stopped writing a record far past the end of a file
      // that is still short of the limit: a relative record numbered past
      // what a run's file holds, not a program writing on and on.
      bool farRecord = false;
      if (program.fault.empty()) {
        const uint64_t blocks = std::max<uint64_t>(o.fileLimitBytes / 512, 1);
        status = runCommand("ulimit -f " + std::to_string(blocks) + " && cd " + shellQuoted(runDir) +
                                " && COBRUN_COMPILED=" +
                                shellQuoted(dir + "/bin" + std::to_string(target)) + " COBPREP_KEPT=" +
                                shellQuoted(dir + "/prepped") + " COBRUN_TIME_LIMIT=" +
                                std::to_string(o.programSeconds) + " COBRUN_DATE=" + input.clock + " bash " + shellQuoted(cobrun) + " " + shellQuoted(o.outDir) +
                                " " + shellQuoted(programs) + " " + mainApp + bindings + " > run.txt 2>&1 < /dev/null",
                            o.programSeconds + o.timeLimitSeconds);
        const std::string said = readText(runDir + "/run.txt");
        const size_t signal = said.find("(signal SIG");
        // Where the program stopped, when the runner or the run names a line
        // of it: the statement that line was written for.
        const bool refused = status == 1 && said.find("cobrun: cobc refuses") != std::string::npos;
        if (status != 0 && (refused || signal != std::string::npos || said.find(": the run ends, ") != std::string::npos))
          program.stopped = stoppedAt(said, generated(target), parts, expected.trace, expected.calls);
        if (status < 0) {
          program.fault = "the run did not end within its time limit";
        } else if (signal != std::string::npos) {
          // A program that crashes is wrong whatever the model says.
          const size_t from = said.rfind('\n', signal), to = said.find('\n', signal);
          program.fault = "the program crashed (" + runName + "/run.txt)" +
                          (program.stopped.empty()
                               ? ": " + said.substr(from == std::string::npos ? 0 : from + 1,
                                                    to == std::string::npos ? std::string::npos
                                                                            : to - (from == std::string::npos ? 0 : from + 1))
                               : std::string());
        } else if (stoppedAtFileLimit(said)) {
          program.fault = "the program was stopped writing a file past the limit of " + std::to_string(blocks * 512) +
                          " bytes for a file of a run (" + runName + "/run.txt)";
          farRecord = true;
        } else if (status == 124 && said.find("ran past its time limit") != std::string::npos) {
          program.fault = "the program ran past its time limit of " + std::to_string(o.programSeconds) + " s";
        } else if (refused || (status == 2 && !runnerRefusal(said).empty())) {
          program.fault = "the runner did not run the program" +
                          (refused && !program.stopped.empty()
                               ? std::string()
                               : ": " + (refused ? lineStarting(said, "cobrun: cobc refuses") : runnerRefusal(said))) +
                          " (" + runName + "/run.txt)";
        }
        program.returnCode = status;
        // A file at the limit was cut there: the run is a fault whatever
        // else it shows, and the file is emptied so that a kept folder
        // stays small.
        for (const auto& e : fs::directory_iterator(runDir, ec)) {
          std::error_code sizeError;
          if (!e.is_regular_file(sizeError) || e.file_size(sizeError) < blocks * 512 || sizeError) continue;
          program.fault = "the program wrote " + e.path().filename().string() + " up to the limit of " +
                          std::to_string(blocks * 512) + " bytes for a file of a run (emptied in " + runName + ")";
          farRecord = false;
          // The bytes it began with, up to a few records past the model's
          // file, tell where the program went on writing.
          for (const RunFile& f : files) {
            if (f.org != "SERIAL" || fs::path(pathOf(runDir, f, ddNameOf(f.name, assigned[target], fileNames))) != e.path())
              continue;
            const auto m = expected.files.find(f.name);
            std::ifstream in(e.path(), std::ios::binary);
            std::string head((m == expected.files.end() ? 0 : m->second.size()) + 4 * std::max<size_t>(f.length, 1), '\0');
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
            program.cutFile = f.name;
            program.cutBytes = head;
          }
          fs::resize_file(e.path(), 0, sizeError);
        }
      }
      if (program.fault.empty()) {
        for (const RunFile& f : files) {
          const std::string dd = ddNameOf(f.name, assigned[target], fileNames);
          const std::string path = pathOf(runDir, f, dd);
          if (!fs::exists(path)) {
            program.files[f.name] = "";
          } else if (dd.empty()) {
            program.files[f.name] = f.org == "SERIAL" ? readText(path) : serviceFileContents(f, readText(path));
          } else if (f.org == "SERIAL") {
            program.files[f.name] = readText(path);
          } else {
            const std::string back = runDir + "/" + f.name + ".out";
            const int st = runCommand("COBLOAD_COMPILED=" + shellQuoted(dir + "/loaders") + " COBPREP_KEPT=" + shellQuoted(dir + "/prepped") + " bash " + shellQuoted(cobload) +
                                          " --unload " + shellQuoted(o.outDir) + " " +
                                          shellQuoted(programs) + " " + dd + " " + shellQuoted(path) + " " + shellQuoted(back) +
                                          " >> " + shellQuoted(runDir + "/load.txt") + " 2>&1",
                                      o.timeLimitSeconds);
            if (st != 0) program.fault = "cobload could not read " + f.name + " back (" + runName + "/load.txt)";
            program.files[f.name] = readText(back);
          }
        }
        // Every table's rows from one start of the script, each into its
        // own file; a table it could not print leaves its file unwritten.
        if (!sqlTables.empty()) {
          std::string each;
          for (const auto& [table, shape] : sqlTables)
            each += " " + shellQuoted(table + "=" + runDir + "/" + table + ".rows");
          const int st = runCommand("bash " + shellQuoted(sqlload) + " --rows " + shellQuoted(runDir + "/run.db") + each +
                                        " >> " + shellQuoted(runDir + "/load.txt") + " 2>&1",
                                    o.timeLimitSeconds);
          std::string unprinted;
          for (const auto& [table, shape] : sqlTables) {
            const std::string rows = runDir + "/" + table + ".rows";
            if (!fs::exists(rows, ec)) unprinted += (unprinted.empty() ? "" : ", ") + table;
            program.tables[table] = readText(rows);
          }
          if (st != 0) {
            std::string all;
            for (const auto& [table, shape] : sqlTables) all += (all.empty() ? "" : ", ") + table;
            program.fault = "sqlload could not print the rows of " + (unprinted.empty() ? all : unprinted) + " (" +
                            runName + "/load.txt)";
          }
        }
        if (prints) {
          const printpages::Decoded d = printpages::decode(
              readText(runDir + "/print.dat"),
              target == 4 ? printpages::Layout::CarriageControl : printpages::Layout::AdvanceCharacters);
          program.pages = d.pages;
          program.pagesFault = d.fault;
          writeBytes(runDir + "/program-pages.txt", pagesText(program.pages));
        }
      }
      if (!expected.understood) {
        notCompared(v, where, expected.notUnderstood, expected.notUnderstood);
        // A run that failed as a run is a fault whatever the model says, but
        // for a far relative record, which the model would have judged had
        // it read the run to its end.
        if (farRecord)
          v.notUnderstood.back() += "; " + program.fault;
        else if (!program.fault.empty())
          v.faults.push_back(where + ": " + program.fault);
        continue;
      }
      ++v.compared;
      std::set<std::string> placesWhy;
      for (const mn::PagePlace& place : expected.uncompared) placesWhy.insert(place.why);
      for (const std::string& why : placesWhy) ++v.placesNotComparedWhy[why];
      const std::vector<std::string> diffs = compareRun(where, program, expected, recordLengths, &parts);
      if (!diffs.empty()) {
        ++v.differences;
        v.faults.insert(v.faults.end(), diffs.begin(), diffs.end());
        // Both outputs side by side for whoever reads the kept folder.
        for (const auto& [n, bytes] : expected.files) writeBytes(runDir + "/model-" + n + ".dat", bytes);
        for (const auto& [n, t] : expected.tables) writeBytes(runDir + "/model-" + n + ".rows", mn::sqlDump(t));
        writeBytes(runDir + "/model-pages.txt", pagesText(expected.pages));
        std::string trace = "return code " + std::to_string(expected.returnCode) + "\n" +
                            (expected.ended.empty() ? "" : "ended: " + expected.ended + "\n");
        for (const std::string& t : expected.trace) trace += t + "\n";
        writeBytes(runDir + "/model-trace.txt", trace);
      }
    }
  }
  return finish();
}

}  // namespace testkit::randomapps
