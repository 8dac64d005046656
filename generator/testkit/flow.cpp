#include "flow.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>

#include "fileio.h"
#include "gentypes.h"

namespace testkit {

namespace {

// Fixed-format columns, 1-based as a COBOL reader counts them.
constexpr size_t kIndicatorColumn = 7;
constexpr size_t kAreaAColumn = 8;
constexpr size_t kAreaBColumn = 12;
constexpr size_t kLastColumn = 72;
// A text without line ends is a file of fixed-length source records.
constexpr size_t kRecordLength = 80;

// The sections the generator writes that no statement of the program may
// reach, one line each with the targets where that happens and the reason;
// "*" stands for any text. The ways in that the text shows need no line
// here: ENTRY statements, declaratives and USE, and procedure names handed to
// the monitor inside an EXEC block (HANDLE CONDITION, HANDLE ABEND LABEL). No
// section the generator writes today is entered from outside without the text
// showing it; the lines below are the service sections written with a
// feature of the program whether or not a statement uses them. A line whose
// section a statement or a routine must perform where it is used names the
// sign of that use as its proviso, so that it holds only where there is none.
// An I/O routine is never excused: the check judges it before it looks at
// this table, and no line of it can match one (Program::excused).
constexpr Excuse kMayStayUnreached[] = {
    {"QYWPARMSTACK-CHECK", Targets::every(),
     "with a parameter stack; performed only by invocations that pass arguments"},
    {"QYWLSSTACK-CHECK", Targets::every(),
     "with a local-storage stack; performed only by invocations of a process with local storage"},
    {"QYWSTACK-UPDATE", Targets::every(), "with any stack; performed only after invocations that reserved entries"},
    {"QYWPRP-RESET-ALL-PREPARES", Targets::every(),
     "with statements prepared at run time; performed only before statements prepared once and kept (a table name in a host variable), "
     "a statement built at every run is prepared every time"},
    {"QYWCLOSE-*-SOFT", Targets::every(), "with each file; performed only by the cleanup of a called program"},
    {"QYWOVER-MAX-VALUE-ROUTINE", Targets::every(),
     "with the language's own arithmetic; performed only by an overflow test"},
    {"QYWOVER-ROUTINE", Targets::every(),
     "with overflow checking on; performed only by an overflow test, which a program may not hold"},
    // Every CALL on the other targets performs it when the call overflows.
    {"QYWCALL-ERROR", {3, 5, 8, 11},
     "with program calls; a monitor LINK tests its response inline, and on the midrange target a call with "
     "REPLY leaves its return code to the program"},
    {"QYWFLOW-*", Targets::every(), "after each main process; not reached when the process always leaves the program"},
    {"QYWSTRUCTURE-FALLTHRU", Targets::every(),
     "after the main processes; not reached when the last one always leaves"},
    // The mapping program's print helpers. The monitor targets always print
    // to a destination, and the batch targets 1 and 4 write the program only
    // with one; elsewhere the control data may choose none (neither the
    // sequential nor the PLUD variant), and every print request is then
    // reported as an error.
    {"QYWADJUST-CURRENT-ROW-COUNT", {6, 7, 11, 16, 17}, "print helper; unused when no print destination is chosen"},
    {"QYWCOMPUTE-REMAINING-FLOAT", {6, 7, 11, 16, 17}, "print helper, as above"},
    {"QYWCALC-SKIP-TO-FLOAT-START", {6, 7, 11, 16, 17}, "print helper, as above"},
    {"QYWCALC-SKIP-TO-MAP-START", {6, 7, 11, 16, 17}, "print helper, as above"},
    {"QYWINCREMENT-LINE-COUNT", {6, 7, 11, 16, 17}, "print helper, as above"},
    {"QYWADJ-NEXT-CC-FOR-FORM-FEED", {6, 7, 11, 16, 17}, "print helper, as above"},
    {"QYWADJ-CC-FOR-SKIPPED-LINES", {6, 7, 11, 16, 17}, "print helper, as above"},
    // The monitor targets write the sequential families when the control data
    // asks for them, but their print dispatcher prints to the monitor's queue
    // and spool only; the families' close sections stay reached from the
    // cleanup.
    {"QYWPRINT-BATCH-SEQ", {3, 8}, "sequential print family; the monitor's dispatcher prints to its queue and spool"},
    {"QYWPRINT-DYNAMIC-SEQ", {3, 8}, "dynamic sequential print family, as above"},
    // The monitor main line ends its input-message section with an exit that
    // is a section of its own; it holds only EXIT, and the section before it
    // is performed, never entered, so control never runs into it.
    {"QYWPROCESS-INPUT-MESSAGE-X", {3, 5, 8}, "the input-message section's exit, written as a section of its own"},
    // The monitor targets write the segment-status decoder into every main
    // program, and the gather-input section performs it only where the
    // saved state matters: in a MAIN program, and in a batch-type one that
    // transfers without parameters. Right after the decoder's PERFORM both
    // move the inbound map name, which a batch-type program without such a
    // transfer never does; so where any section names that field, the
    // decoder must be reached. (A web transaction moves no map name there,
    // so for one the excuse cannot tell a missing PERFORM.)
    {"QYWLOCATE-SSM-CONTROL-RECORD", {3, 5, 8},
     "the monitor's segment-status decoder; a batch-type program without a transfer leaves it unused",
     Proviso::NoOtherSectionNames, "QYWCTL-INBOUND-MAP"},
    // Every table the application lists is loaded on first use; a statement
    // that uses a table searches it with the table's rows index.
    {"QYWTBL-GET-ADDRESS", Targets::every(),
     "with the tables the application lists; performed only by the statements that use one",
     Proviso::NoOtherSectionNames, "QYWTBL-*-INDEX"},
    // Every file of a process gets its open section; every routine of the
    // file but a close performs it, and each resets the file's status first.
    {"QYWOPEN-*", Targets::every(), "with each file of a process; unused when the file's only process is a close",
     Proviso::OnlyCloseRoutinesName, "QYWSTA-%-RC"},
};

bool isOneOf(const std::string& word, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

bool matches(const std::string& section, const std::string& pattern) {
  const size_t star = pattern.find('*');
  if (star == std::string::npos) return section == pattern;
  const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  return section.size() > head.size() + tail.size() && section.starts_with(head) && section.ends_with(tail);
}

// The text that the "*" of `pattern` stands for in `section`, which it
// matches; empty for a pattern without one.
std::string starText(const std::string& section, const std::string& pattern) {
  const size_t star = pattern.find('*');
  if (star == std::string::npos) return std::string();
  return section.substr(star, section.size() - (pattern.size() - 1));
}

// The process option whose I/O routine a section of this name would be, and
// the process; option 0 when the name has not that form. Every process
// option but EXECUTE gets an I/O routine, named by the option's abbreviation.
int ioRoutineOption(const std::string& sectionName, std::string& process) {
  for (int option = fileio::kAdd; option <= fileio::kUpdate; ++option) {
    if (option == fileio::kExecute) continue;
    const std::string head = std::string("QYW") + enumToAbbrev(static_cast<Enum_ProcOption>(option)) + "-";
    if (sectionName.size() > head.size() && sectionName.compare(0, head.size(), head) == 0) {
      process = sectionName.substr(head.size());
      return option;
    }
  }
  process.clear();
  return 0;
}

// ---- reading the text --------------------------------------------------------------

enum class Kind : uint8_t { Word, Literal, Period };

struct Token {
  Kind kind;
  std::string text;       // a word in upper case; empty for a literal or a period
  size_t line;            // 1-based
  bool areaA = false;     // the first token of its line, starting in area A
  bool inParens = false;  // stands between parentheses
};

std::vector<std::string> physicalLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.find_first_of("\r\n") == std::string::npos && text.size() > kRecordLength &&
      text.size() % kRecordLength == 0) {
    for (size_t at = 0; at < text.size(); at += kRecordLength) lines.push_back(text.substr(at, kRecordLength));
    return lines;
  }
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

// Turns source lines into tokens: comment lines dropped, literals kept as one
// token without their text (a name inside one is no reference), a word or
// literal that a continuation line carries on joined into one.
class Lexer {
 public:
  std::vector<Token> tokens;

  void line(const std::string& raw, size_t number) {
    const std::string text = raw.substr(0, std::min(raw.size(), kLastColumn));
    const char indicator = text.size() >= kIndicatorColumn ? text[kIndicatorColumn - 1] : ' ';
    if (indicator == '*' || indicator == '/') return;
    if ((indicator == 'D' || indicator == 'd') && !debugging_) return;
    const std::string code = text.size() >= kAreaAColumn ? text.substr(kAreaAColumn - 1) : std::string();
    const bool continuation = indicator == '-';
    size_t pos = 0;
    bool glue = false;
    if (continuation) {
      pos = code.find_first_not_of(' ');
      if (pos == std::string::npos) return;
      if (quote_) {
        // A continued literal goes on after the quote that opens the continuation.
        if (code[pos] == '"' || code[pos] == '\'') ++pos;
      } else {
        // The first character continues the last word of the line before.
        glue = !tokens.empty() && tokens.back().kind == Kind::Word;
      }
    } else {
      quote_ = 0;  // a literal left open without a continuation line ends with its line
      parens_ = 0;
    }
    bool first = !continuation;
    while (pos < code.size()) {
      if (quote_) {
        const size_t close = code.find(quote_, pos);
        if (close == std::string::npos) {
          pos = code.size();
        } else if (close + 1 < code.size() && code[close + 1] == quote_) {
          pos = close + 2;  // a doubled quote stands for itself
        } else {
          quote_ = 0;
          pos = close + 1;
        }
        continue;
      }
      const char c = code[pos];
      if (c == ' ' || c == ',' || c == ';' || c == ':' || c == '(' || c == ')') {
        if (c == '(') ++parens_;
        if (c == ')' && parens_ > 0) --parens_;
        ++pos;
        glue = false;
        continue;
      }
      const bool areaA = first && pos < kAreaBColumn - kAreaAColumn;
      first = false;
      if (c == '"' || c == '\'') {
        tokens.push_back({Kind::Literal, std::string(), number, areaA, parens_ > 0});
        quote_ = c;
        ++pos;
        glue = false;
        continue;
      }
      if (endsSentence(code, pos)) {
        tokens.push_back({Kind::Period, std::string(), number, areaA, false});
        parens_ = 0;
        ++pos;
        glue = false;
        continue;
      }
      size_t end = pos;
      while (end < code.size() && !isSeparator(code, end)) ++end;
      std::string word = code.substr(pos, end - pos);
      for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (glue)
        tokens.back().text += word;
      else
        tokens.push_back({Kind::Word, word, number, areaA, parens_ > 0});
      if (word == "DEBUGGING") debugging_ = true;
      glue = false;
      pos = end;
    }
  }

 private:
  static bool endsSentence(const std::string& code, size_t at) {
    return code[at] == '.' && (at + 1 == code.size() || code[at + 1] == ' ');
  }
  static bool isSeparator(const std::string& code, size_t at) {
    const char c = code[at];
    return c == ' ' || c == ',' || c == ';' || c == ':' || c == '(' || c == ')' || c == '"' || c == '\'' ||
           endsSentence(code, at);
  }

  char quote_ = 0;
  size_t parens_ = 0;
  bool debugging_ = false;  // WITH DEBUGGING MODE: debugging lines are code
};

// ---- one program's procedure division ----------------------------------------------

constexpr size_t kNone = SIZE_MAX;

struct Procedure {
  std::string name;
  size_t section;  // the section it is or stands in
  bool isSection;
};

// A section's body: its tokens, with a mark where each paragraph starts.
struct Step {
  const Token* token;  // null: paragraph `paragraph` starts here
  size_t paragraph;
};

struct Section {
  std::string name;  // empty: the paragraphs before the first section
  size_t line = 0;
  bool declarative = false;
  std::vector<Step> steps;
  // Found by the statement scan.
  bool uses = false;
  bool entry = false;
};

enum class Verb : uint8_t { Perform, Jump };

struct Reference {
  Verb verb;
  size_t from;   // the section it stands in
  size_t first;  // procedures: the range of a PERFORM, the target of a jump
  size_t last;
  // A GO TO right before a paragraph header: where control comes back when a
  // dispatcher's GO TO names that paragraph (a call by jump).
  size_t returnPoint = kNone;
};

// Where control goes within a section, in order.
enum class EventKind : uint8_t { Paragraph, Transfer, ExitSection, ExitParagraph };
struct Event {
  EventKind kind;
  size_t paragraph = kNone;
};

// How a section is reached. A performed section returns at its end, and so
// does a declarative to the run-time; one entered otherwise goes on past it.
constexpr uint8_t kPerformed = 1;  // inside a PERFORM range
constexpr uint8_t kJumped = 2;     // named by a GO TO of another section
constexpr uint8_t kFallen = 4;     // the section before runs into it
constexpr uint8_t kStarted = 8;    // where the program, or an entry of it, starts
constexpr uint8_t kRunTime = 16;   // a declarative, entered by the run-time
constexpr uint8_t kEntered = kJumped | kFallen | kStarted;

class Program {
 public:
  Program(std::string name, int target, std::span<const Excuse> excuses)
      : name_(std::move(name)), target_(target), excuses_(excuses) {}

  void startSection(const std::string& name, size_t line, bool declarative) {
    procedures_.push_back({name, sections_.size(), true});
    sections_.push_back({name, line, declarative, {}});
  }
  void startParagraph(const std::string& name, size_t line, bool declarative) {
    if (sections_.empty()) startSection(std::string(), line, declarative);
    procedures_.push_back({name, sections_.size() - 1, false});
    sections_.back().steps.push_back({nullptr, procedures_.size() - 1});
  }
  void add(const Token& t, bool declarative) {
    if (sections_.empty()) startSection(std::string(), t.line, declarative);
    sections_.back().steps.push_back({&t, kNone});
  }

  void check(std::vector<std::string>& faults);

 private:
  // Names to procedures: a section by its name; a paragraph by its name in
  // the section `qualifier` names, else in the section `from`, else wherever
  // it stands (each of them when several sections have one of that name).
  std::vector<size_t> resolve(const std::string& name, const std::string& qualifier, size_t from) const;
  void scan(size_t section);
  void findSectionEnds();
  void reach();
  void fault(size_t section, const std::string& text, std::vector<std::string>& faults) const {
    faults.push_back(name_ + " line " + std::to_string(sections_[section].line) + ": " + text);
  }
  // The process option of which a section is the I/O routine of a process
  // section (rule 2); 0 for any other section.
  int ioRoutine(size_t section) const;
  bool isIoRoutine(size_t section) const { return ioRoutine(section) != 0; }
  // Whether a word of the section's statements matches `word` ("*" any text).
  bool names(size_t section, const std::string& word) const;
  // Whether the program shows what the excuse's proviso asks for `section`.
  bool provisoHolds(const Excuse& e, size_t section) const;
  // Whether an excuse of the table lets a section stay unreached on the
  // program's target; never for an I/O routine.
  bool excused(size_t section) const;

  std::string name_;
  int target_;
  std::span<const Excuse> excuses_;
  std::vector<Section> sections_;
  std::vector<Procedure> procedures_;

  std::multimap<std::string, size_t> byName_;  // procedure names to procedures
  std::vector<Reference> references_;
  std::set<size_t> jumpedTo_;               // procedures a jump names
  std::vector<std::vector<Event>> events_;  // per section
  std::vector<bool> endReached_;            // per section: control can run past its last statement
  std::vector<uint8_t> reached_;            // per section: how it is reached
  std::vector<bool> called_;                // per section: performed from its header on, or called by jump
};

std::vector<size_t> Program::resolve(const std::string& name, const std::string& qualifier, size_t from) const {
  std::vector<size_t> sectionHits, paragraphHits, here;
  const auto [begin, end] = byName_.equal_range(name);
  for (auto it = begin; it != end; ++it) {
    const Procedure& p = procedures_[it->second];
    if (p.isSection) {
      sectionHits.push_back(it->second);
    } else if (!qualifier.empty()) {
      if (sections_[p.section].name == qualifier) here.push_back(it->second);
    } else {
      paragraphHits.push_back(it->second);
      if (p.section == from) here.push_back(it->second);
    }
  }
  if (!qualifier.empty()) return here;
  if (!sectionHits.empty()) return sectionHits;
  if (!here.empty()) return here;
  return paragraphHits;
}

// Reads the statements of one section: the references it makes, where
// control leaves it for good, and its USE and ENTRY statements.
void Program::scan(size_t s) {
  Section& section = sections_[s];
  const std::vector<Step>& steps = section.steps;
  std::vector<Event>& events = events_[s];
  // The open conditional scopes: 'I' IF, 'E' EVALUATE, 'S' SEARCH, 'L' inline
  // PERFORM, 'P' a conditional phrase (AT END, INVALID KEY, ...). Counting one
  // too many only keeps a transfer from counting, which can hide a dead
  // section but never make a live one look dead.
  std::vector<char> scopes;
  const auto closeTo = [&](char kind) {
    const auto it = std::find(scopes.rbegin(), scopes.rend(), kind);
    if (it != scopes.rend()) scopes.erase(std::prev(it.base()), scopes.end());
  };
  const auto word = [&](size_t i) -> std::string {
    if (i >= steps.size() || !steps[i].token || steps[i].token->kind != Kind::Word) return std::string();
    return steps[i].token->text;
  };
  // The procedures a (possibly qualified) name at `i` means; `i` moves past it.
  const auto name = [&](size_t& i) {
    const std::string n = word(i);
    if (n.empty()) return std::vector<size_t>();
    if (isOneOf(word(i + 1), {"OF", "IN"})) {
      std::vector<size_t> found = resolve(n, word(i + 2), s);
      if (!found.empty()) {
        i += 3;
        return found;
      }
    }
    std::vector<size_t> found = resolve(n, std::string(), s);
    if (!found.empty()) ++i;
    return found;
  };
  const auto refer = [&](Verb verb, const std::vector<size_t>& first, const std::vector<size_t>& last,
                         size_t returnPoint = kNone) {
    for (size_t f : first)
      for (size_t l : (last.empty() ? std::vector<size_t>{f} : last))
        references_.push_back({verb, s, f, l, returnPoint});
  };
  const auto transfer = [&]() {
    if (scopes.empty()) events.push_back({EventKind::Transfer});
  };

  for (size_t i = 0; i < steps.size(); ++i) {
    if (!steps[i].token) {
      events.push_back({EventKind::Paragraph, steps[i].paragraph});
      scopes.clear();
      continue;
    }
    const Token& t = *steps[i].token;
    if (t.kind == Kind::Period) {
      scopes.clear();
      continue;
    }
    if (t.kind != Kind::Word) continue;
    const std::string& w = t.text;
    if (w == "EXEC") {
      // Skipped, but for the procedures a monitor is told to go to later
      // (HANDLE CONDITION, HANDLE ABEND LABEL) and an SQL WHENEVER's GO TO.
      size_t j = i + 1;
      for (; j < steps.size() && steps[j].token && word(j) != "END-EXEC"; ++j) {
        const Token& e = *steps[j].token;
        if (e.kind != Kind::Word) continue;
        size_t k = j + 1;
        if (e.text == "GO" && word(k) == "TO") ++k;
        if (e.text == "GOTO" || e.text == "GO") {
          refer(Verb::Jump, name(k), {});
        } else if (e.inParens) {
          k = j;
          refer(Verb::Jump, name(k), {});
        }
      }
      i = j;
      continue;
    }
    if (w == "COPY") {
      // The copied text is not here to read; the period ends the COPY statement.
      while (i + 1 < steps.size() && steps[i + 1].token && steps[i + 1].token->kind != Kind::Period) ++i;
      if (i + 1 < steps.size() && steps[i + 1].token) ++i;
      continue;
    }
    if (w == "IF" || w == "EVALUATE" || w == "SEARCH") {
      scopes.push_back(w[0]);
    } else if (w == "END-IF") {
      closeTo('I');
    } else if (w == "END-EVALUATE") {
      closeTo('E');
    } else if (w == "END-SEARCH") {
      closeTo('S');
    } else if (w == "END-PERFORM") {
      closeTo('L');
    } else if (isOneOf(w, {"END", "INVALID", "EXCEPTION", "OVERFLOW", "EOP", "END-OF-PAGE", "ERROR"})) {
      scopes.push_back('P');
    } else if (w.compare(0, 4, "END-") == 0) {
      if (!scopes.empty() && scopes.back() == 'P') scopes.pop_back();
    } else if (w == "PERFORM") {
      size_t j = i + 1;
      const bool inline_ = isOneOf(word(j), {"UNTIL", "VARYING", "WITH", "TEST", "FOREVER"}) || word(j + 1) == "TIMES";
      const std::vector<size_t> first = inline_ ? std::vector<size_t>() : name(j);
      if (first.empty()) {
        scopes.push_back('L');  // inline: its statements follow up to END-PERFORM
        continue;
      }
      std::vector<size_t> last;
      if (isOneOf(word(j), {"THRU", "THROUGH"})) {
        ++j;
        last = name(j);
      }
      refer(Verb::Perform, first, last);
      i = j - 1;
    } else if (w == "GO") {
      size_t j = i + 1;
      if (word(j) == "TO") ++j;
      std::vector<size_t> targets;
      for (std::vector<size_t> n = name(j); !n.empty(); n = name(j)) targets.insert(targets.end(), n.begin(), n.end());
      size_t returnPoint = kNone;
      if (word(j) != "DEPENDING") {
        // GO TO DEPENDING ON goes on with the next statement when its index is out of range.
        transfer();
        size_t k = j;
        if (k < steps.size() && steps[k].token && steps[k].token->kind == Kind::Period) ++k;
        if (targets.size() == 1 && k < steps.size() && !steps[k].token) returnPoint = steps[k].paragraph;
      }
      refer(Verb::Jump, targets, {}, returnPoint);
      i = j - 1;
    } else if (w == "STOP") {
      if (word(i + 1) == "RUN") transfer();
    } else if (w == "GOBACK") {
      transfer();
    } else if (w == "EXIT") {
      const std::string what = word(i + 1);
      if (what == "SECTION" || what == "PARAGRAPH")
        events.push_back({what == "SECTION" ? EventKind::ExitSection : EventKind::ExitParagraph});
      if (isOneOf(what, {"PROGRAM", "SECTION", "PARAGRAPH"})) transfer();
      if (isOneOf(what, {"PROGRAM", "SECTION", "PARAGRAPH", "PERFORM"})) ++i;  // EXIT PERFORM is no PERFORM
    } else if (w == "ALTER") {
      // ALTER p TO [PROCEED TO] q ...: q becomes the target of p's GO TO.
      size_t j = i + 1;
      while (!name(j).empty() && word(j) == "TO") {
        ++j;
        if (word(j) == "PROCEED" && word(j + 1) == "TO") j += 2;
        refer(Verb::Jump, name(j), {});
      }
      i = j - 1;
    } else if (w == "PROCEDURE") {
      // SORT and MERGE: INPUT or OUTPUT PROCEDURE [IS] a [THRU b] is performed.
      size_t j = i + 1;
      if (word(j) == "IS") ++j;
      const std::vector<size_t> first = name(j);
      std::vector<size_t> last;
      if (!first.empty() && isOneOf(word(j), {"THRU", "THROUGH"})) {
        ++j;
        last = name(j);
      }
      refer(Verb::Perform, first, last);
    } else if (w == "USE") {
      section.uses = true;
    } else if (w == "ENTRY") {
      // An ENTRY statement names its entry point by a literal; SET p TO ENTRY "x" is no entry.
      if (i + 1 < steps.size() && steps[i + 1].token && steps[i + 1].token->kind == Kind::Literal &&
          (i == 0 || word(i - 1) != "TO"))
        section.entry = true;
    }
  }
}

// Control runs past a section's end when no transfer stands after the last
// place it can start from: the section's header, a paragraph a jump names,
// or the paragraph after an EXIT PARAGRAPH.
void Program::findSectionEnds() {
  endReached_.assign(sections_.size(), false);
  for (size_t s = 0; s < sections_.size(); ++s) {
    bool live = true, pendingParagraph = false, end = false;
    for (const Event& e : events_[s]) {
      switch (e.kind) {
        case EventKind::Paragraph:
          live = live || pendingParagraph || jumpedTo_.count(e.paragraph) > 0;
          pendingParagraph = false;
          break;
        case EventKind::Transfer:
          live = false;
          break;
        case EventKind::ExitSection:
          end = end || live;
          break;
        case EventKind::ExitParagraph:
          pendingParagraph = pendingParagraph || live;
          break;
      }
    }
    endReached_[s] = end || live || pendingParagraph;
  }
}

// How each section is reached: by the references of every section, by the
// entries from outside, and then by the falls, in program order.
void Program::reach() {
  const size_t n = sections_.size();
  reached_.assign(n, 0);
  called_.assign(n, false);
  for (const Reference& r : references_) {
    const size_t first = procedures_[r.first].section;
    if (r.verb == Verb::Jump) {
      // A GO TO within a section is the section's own flow, not a way in.
      if (first != r.from) reached_[first] |= kJumped;
      if (procedures_[r.first].isSection && r.returnPoint != kNone && jumpedTo_.count(r.returnPoint))
        called_[first] = true;
      continue;
    }
    const size_t last = std::max(first, procedures_[r.last].section);
    for (size_t t = first; t <= last; ++t) {
      reached_[t] |= kPerformed;
      if (t > first || procedures_[r.first].isSection) called_[t] = true;
    }
  }
  bool started = false;
  for (size_t s = 0; s < n; ++s) {
    const Section& section = sections_[s];
    if (section.declarative || section.uses) {
      reached_[s] |= kRunTime;
    } else if (!started) {
      reached_[s] |= kStarted;
      started = true;
    }
    if (section.entry) reached_[s] |= kStarted;
  }
  for (size_t s = 0; s + 1 < n; ++s)
    if ((reached_[s] & kEntered) && endReached_[s]) reached_[s + 1] |= kFallen;
}

int Program::ioRoutine(size_t section) const {
  std::string process;
  const int option = ioRoutineOption(sections_[section].name, process);
  if (!option) return 0;
  const auto [begin, end] = byName_.equal_range(process);
  return std::any_of(begin, end, [&](const auto& p) { return procedures_[p.second].isSection; }) ? option : 0;
}

bool Program::names(size_t section, const std::string& word) const {
  return std::any_of(sections_[section].steps.begin(), sections_[section].steps.end(), [&](const Step& step) {
    return step.token && step.token->kind == Kind::Word && matches(step.token->text, word);
  });
}

bool Program::provisoHolds(const Excuse& e, size_t section) const {
  if (e.proviso == Proviso::None) return true;
  std::string sign = e.sign ? e.sign : "";
  if (const size_t at = sign.find('%'); at != std::string::npos)
    sign.replace(at, 1, starText(sections_[section].name, e.pattern));
  switch (e.proviso) {
    case Proviso::NoOtherSectionNames:
      for (size_t s = 0; s < sections_.size(); ++s)
        if (s != section && names(s, sign)) return false;
      return true;
    case Proviso::OnlyCloseRoutinesName: {
      bool named = false;
      for (size_t s = 0; s < sections_.size(); ++s) {
        const int option = ioRoutine(s);
        if (!option || !names(s, sign)) continue;
        if (option != fileio::kClose) return false;
        named = true;
      }
      return named;
    }
    case Proviso::None:
      break;
  }
  return true;
}

bool Program::excused(size_t section) const {
  if (isIoRoutine(section)) return false;
  const std::string& name = sections_[section].name;
  return std::any_of(excuses_.begin(), excuses_.end(), [&](const Excuse& e) {
    return e.targets.holds(target_) && matches(name, e.pattern) && provisoHolds(e, section);
  });
}

void Program::check(std::vector<std::string>& faults) {
  for (size_t p = 0; p < procedures_.size(); ++p) byName_.insert({procedures_[p].name, p});
  events_.assign(sections_.size(), {});
  for (size_t s = 0; s < sections_.size(); ++s) scan(s);
  for (const Reference& r : references_)
    if (r.verb == Verb::Jump) jumpedTo_.insert(r.first);
  findSectionEnds();
  reach();

  for (size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    if (section.name.empty()) continue;
    // An I/O routine is judged first, by rule 2 alone.
    if (isIoRoutine(s)) {
      if (called_[s]) continue;
      std::string how;
      if (reached_[s] & kJumped)
        how = " (control reaches it only by GO TO)";
      else if (reached_[s] & kPerformed)
        how = " (only a paragraph of it is performed)";
      else if (reached_[s] & kFallen)
        how = " (control only falls into it)";
      fault(s, "I/O routine section " + section.name + " is never performed" + how, faults);
      continue;
    }
    if (!reached_[s] && !excused(s)) fault(s, "section " + section.name + " is never reached", faults);
  }
}

}  // namespace

std::string ioRoutineProcess(const std::string& sectionName) {
  std::string process;
  ioRoutineOption(sectionName, process);
  return process;
}

std::vector<std::string> checkFlow(const std::string& text, int target) {
  return checkFlow(text, target, kMayStayUnreached);
}

std::vector<std::string> checkFlow(const std::string& text, int target, std::span<const Excuse> excuses) {
  Lexer lexer;
  const std::vector<std::string> lines = physicalLines(text);
  for (size_t i = 0; i < lines.size(); ++i) lexer.line(lines[i], i + 1);
  const std::vector<Token>& tokens = lexer.tokens;
  const auto word = [&](size_t i) {
    return i < tokens.size() && tokens[i].kind == Kind::Word ? tokens[i].text : std::string();
  };
  const auto isPeriod = [&](size_t i) { return i < tokens.size() && tokens[i].kind == Kind::Period; };
  const auto skipToPeriod = [&](size_t i) {
    while (i < tokens.size() && !isPeriod(i)) ++i;
    return i;
  };

  std::vector<std::string> faults;
  std::optional<Program> program;  // the procedure division being read
  const auto finish = [&]() {
    if (program) program->check(faults);
    program.reset();
  };
  std::string programName = "(program)";
  bool declarative = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const std::string& w = t.text;
    // A nested program starts after the procedure division of the one that holds it.
    if (isOneOf(w, {"IDENTIFICATION", "ID"}) && word(i + 1) == "DIVISION") {
      finish();
      continue;
    }
    if (w == "PROGRAM-ID") {
      const size_t j = isPeriod(i + 1) ? i + 2 : i + 1;
      if (!word(j).empty()) programName = word(j);
      continue;
    }
    if (w == "END" && word(i + 1) == "PROGRAM") {
      finish();
      i = skipToPeriod(i);
      continue;
    }
    if (w == "PROCEDURE" && word(i + 1) == "DIVISION") {
      finish();
      program.emplace(programName, target, excuses);
      declarative = false;
      i = skipToPeriod(i);  // past USING and RETURNING
      continue;
    }
    if (!program) continue;
    if (t.areaA && t.kind == Kind::Word) {
      if (w == "DECLARATIVES" && isPeriod(i + 1)) {
        declarative = true;
        ++i;
        continue;
      }
      if (w == "END" && word(i + 1) == "DECLARATIVES") {
        declarative = false;
        i = skipToPeriod(i);
        continue;
      }
      if (word(i + 1) == "SECTION") {
        program->startSection(w, t.line, declarative);
        i = skipToPeriod(i);  // past a segment number
        continue;
      }
      if (isPeriod(i + 1)) {
        program->startParagraph(w, t.line, declarative);
        ++i;
        continue;
      }
    }
    program->add(t, declarative);
  }
  finish();
  return faults;
}

}  // namespace testkit
