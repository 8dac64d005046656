// The process-logic step of the import (VALPELGK): statement texts of the
// oldest levels get their lines prepared, texts of any level below the current
// one are parsed in the older syntax and rewritten in the current one, and the
// current parser then builds the trees the part keeps. A process also gets the
// list of programs its logic references.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "check_support.h"
#include "lib_list.h"
#include "part_checks.h"
#include "stmt_format.h"
#include "text_block.h"

namespace {

using namespace esf;

constexpr uint16_t kLongestLine = 2000;
constexpr uint8_t kParseKindChecked = 0;
constexpr char kCurrentLevel[3] = {'4', '4', '0'};
constexpr uint32_t kTextErrors = 8;

bool preparedLevel(const char* level) {
  return std::memcmp(level, "322", 3) == 0 || std::memcmp(level, "330", 3) == 0;
}

// The parser's line map of a text, made from the record spans its text block
// kept (valid for the call).
std::vector<LineMapEntry> lineMap(uint32_t spansLink) {
  std::vector<LineMapEntry> map;
  for (auto* s = static_cast<const TextLineSpan*>(partmem::fromLink(spansLink)); s != nullptr; s = s->next.get())
    map.push_back(LineMapEntry{s->record, s->count, nullptr});
  for (size_t i = 0; i + 1 < map.size(); ++i) map[i].next = &map[i + 1];
  return map;
}

// A line's number in the exchange file: lines after one that a continuation
// joined from several records stand that many records further down.
uint32_t fileLine(const std::vector<LineMapEntry>& map, uint32_t textLine) {
  uint32_t line = textLine;
  for (size_t i = 0; i < map.size(); ++i) {
    if (i > 0 && map[i].line <= map[i - 1].line) break;
    if (textLine <= map[i].line) break;
    if (map[i].count > 1) line += map[i].count - 1;
  }
  return line;
}

// The ";" that ends the statement on the line from `from` to `end`: the
// first outside a literal (in either quote, closed at the line's end at the
// latest) and before a "/*" comment; null when there is none.
const char* statementEnd(const char* from, const char* end) {
  char quote = 0;
  for (const char* c = from; c < end; ++c) {
    if (quote != 0) {
      if (*c == quote) quote = 0;  // a doubled quote closes and opens again
    } else if (*c == '\'' || *c == '"') {
      quote = *c;
    } else if (c[0] == '/' && c + 1 < end && c[1] == '*') {
      return nullptr;
    } else if (*c == ';') {
      return c;
    }
  }
  return nullptr;
}

bool nameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '#' || c == '@' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool nameByte(char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

// Whether the comment a statement's ";" leaves on its line reads as a
// statement the writer meant to run: an assignment (a name, maybe qualified
// or subscripted, then "="), or a statement word or an invocation ended by a
// ";" of its own. Plain words, like most comments, do not.
bool readsAsStatement(const std::string& rest) {
  static const char* const kWords[] = {"CALL", "DXFR", "FIND", "IF",   "MOVE", "MOVEA", "RETR",
                                       "SET",  "TEST", "WHILE", "XFER", "ELSE", "END"};
  size_t at = 0;
  auto blanks = [&] {
    while (at < rest.size() && rest[at] == ' ') ++at;
  };
  auto name = [&] {
    const size_t from = at;
    if (at < rest.size() && nameStart(rest[at]))
      while (at < rest.size() && nameByte(rest[at])) ++at;
    return rest.substr(from, at - from);
  };
  std::string word = name();
  if (word.empty()) return false;
  for (char& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // A ";" of its own.
  const bool ended = statementEnd(rest.data() + at, rest.data() + rest.size()) != nullptr;
  const bool statementWord = std::any_of(std::begin(kWords), std::end(kWords), [&](const char* w) { return word == w; });
  if (statementWord && (at == rest.size() || rest[at] == ' ' || rest[at] == ';')) return ended;
  if (at < rest.size() && rest[at] == '.' && at + 1 < rest.size() && nameStart(rest[at + 1])) {
    ++at;
    name();
  }
  bool invoked = false;
  if (at < rest.size() && rest[at] == '(') {
    invoked = true;
    for (int depth = 0; at < rest.size(); ++at) {
      if (rest[at] == '(') ++depth;
      if (rest[at] == ')' && --depth == 0) {
        ++at;
        break;
      }
    }
  }
  blanks();
  if (at < rest.size() && rest[at] == '=' && (at + 1 == rest.size() || std::strchr("<>^", rest[at + 1]) == nullptr))
    return true;
  return invoked && ended;
}

constexpr uint16_t kStatementAfterSemicolon = 1316;
constexpr uint32_t kWarning = 4;
constexpr size_t kShownText = 60;

// Warns of each line of `text` (its first line numbered `firstLine`) that
// holds, after a statement's ";", a comment that reads as a statement: the
// parse never sees it, so the statement would be lost without a word.
void warnStatementsAfterSemicolons(CheckReport& report, const char* text, uint32_t firstLine,
                                   const std::vector<LineMapEntry>& map) {
  if (text == nullptr) return;
  uint32_t line = firstLine;
  for (const char* at = text; *at != 0 && !report.stopped(); ++line) {
    const char* end = at;
    while (*end != 0 && *end != '\r' && *end != '\n') ++end;
    if (const char* semicolon = statementEnd(at, end)) {
      std::string rest(semicolon + 1, end);
      const size_t first = rest.find_first_not_of(' ');
      if (first != std::string::npos) {
        rest.erase(0, first);
        rest.erase(rest.find_last_not_of(' ') + 1);
        if (readsAsStatement(rest)) {
          // A record continued in column 72 leaves a run of blanks inside.
          rest.erase(std::unique(rest.begin(), rest.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                     rest.end());
          if (rest.size() > kShownText) rest = rest.substr(0, kShownText - 3) + "...";
          report.file(kStatementAfterSemicolon, kWarning, fileLine(map, line), rest.c_str(),
                      static_cast<uint16_t>(rest.size()));
        }
      }
    }
    at = end;
    if (*at == '\r') ++at;
    if (*at == '\n') ++at;
  }
}

struct Text {
  char** text;
  uint32_t* length;
  uint32_t* size;
};

class Step {
 public:
  Step(ProcedureContext* env, uint8_t callerKind) : env_(env), state_(contextState(env)), callerKind_(callerKind) {}

  uint32_t run(Text first, Text second, void** programs, void** statements, CommentCell** comments,
               ArenaBlock** arena, uint8_t* withValue, uint8_t* withoutValue) {
    if (*first.text == nullptr && *second.text == nullptr) return 0;
    uint32_t rc = 0;
    if (preparedLevel(state_->level)) {
      if (*first.text != nullptr) rc = prepare(first, state_->textLineWords[0], state_->textLineWords[2]);
      if (rc == 0 && *second.text != nullptr) rc = prepare(second, state_->textLineWords[1], state_->textLineWords[3]);
      if (rc != 0) return rc;
    }
    if (std::memcmp(state_->level, kCurrentLevel, 3) < 0) {
      rc = older(first, second);
      if (rc != 0) return rc;
    }
    ParseTextsMode1 descriptor = texts(*first.text, *second.text);
    ParseResult result{};
    uint8_t notSign = 0;
    ArenaBlock* messageArena = nullptr;
    MessageRecord* messages = nullptr;
    *arena = nullptr;
    QYWPLMS(1, &descriptor, kParseKindChecked, state_->textLineWords[2], kLongestLine, callerKind_, 0,
            env_->nationalChars, &notSign, statements, comments, arena, &messageArena, &messages, &result, &rc);
    *withValue = descriptor.returnWithValue;
    *withoutValue = descriptor.returnWithoutValue;
    // Texts of older levels were rewritten by their migration: their lines
    // are no longer the ones written.
    if (rc < kCheckStop && std::memcmp(state_->level, kCurrentLevel, 3) >= 0) {
      CheckReport report(env_);
      warnStatementsAfterSemicolons(report, *first.text, state_->textLineWords[2], maps_[0]);
      warnStatementsAfterSemicolons(report, *second.text, state_->textLineWords[3], maps_[1]);
      rc = std::max(rc, report.result());
    }
    if (rc == 0 && state_->partKind == kEsfMemberKindProcess) {
      LibListAnchor anchor{*statements, nullptr, 0};
      if (CmnBuildLibList(&anchor) != 0) {
        setMessageArea(env_, kEsfNoMemory);
        return kCheckStop;
      }
      *programs = anchor.head;
    }
    if (rc >= kCheckStop) setMessageArea(env_, result.number);
    return rc;
  }

 private:
  ParseTextsMode1 texts(char* first, char* second) {
    maps_[0] = lineMap(state_->textLineWords[0]);
    maps_[1] = lineMap(state_->textLineWords[1]);
    ParseTextsMode1 d;
    d.first = first;
    d.second = second;
    d.lineMap1 = maps_[0].empty() ? nullptr : maps_[0].data();
    d.lineMap2 = maps_[1].empty() ? nullptr : maps_[1].data();
    d.secondFirstLine = state_->textLineWords[3];
    d.context = env_;
    return d;
  }

  uint32_t prepare(Text t, uint32_t& spans, uint32_t firstLine) {
    char* old = *t.text;
    const uint32_t oldLength = *t.length;
    uint32_t code = 0;
    QYWINT8C(t.text, t.length, 1, &spans, firstLine, env_, &code);
    if (code != 0) {
      setMessageArea(env_, kEsfNoMemory);
      return kCheckStop;
    }
    if (*t.text != old) env_->lastResult = ValFreeExBlobContents(old);
    *t.size = 2 * oldLength;
    return 0;
  }

  // The older parse and its migration: the texts become the migrated ones.
  uint32_t older(Text first, Text second) {
    ParseTextsMode1 descriptor = texts(*first.text, *second.text);
    ParseResult result{};
    uint8_t notSign = 0;
    void* trees = nullptr;
    CommentCell* comments = nullptr;
    ArenaBlock* arena = nullptr;
    ArenaBlock* messageArena = nullptr;
    MessageRecord* messages = nullptr;
    uint32_t rc = 0;
    QYWSMMS(1, &descriptor, kParseKindChecked, state_->textLineWords[2], kLongestLine, callerKind_, 1,
            env_->nationalChars, &notSign, &trees, &comments, &arena, &messageArena, &messages, &result, &rc);
    if (rc >= kCheckStop) setMessageArea(env_, result.number);
    if (rc < kTextErrors) {
      MigrateRequest request{trees, comments, nullptr, 0, nullptr, 0, state_->textLineWords[2],
                             state_->textLineWords[3]};
      rc = CmnMigrateStatements(&request);
      if (rc == 0) {
        replace(first, request.text1, request.size1);
        replace(second, request.text2, request.size2);
      } else {
        CmnFree(request.text1);
        CmnFree(request.text2);
      }
    }
    // The older trees serve only the migration.
    KmxFreeMem(&arena);
    return rc;
  }

  void replace(Text t, char* text, uint32_t size) {
    if (*t.text != nullptr) env_->lastResult = ValFreeExBlobContents(*t.text);
    *t.text = text;
    *t.length = text != nullptr ? size : 0;
    *t.size = text != nullptr ? size : 0;
  }

  ProcedureContext* env_;
  ImportState* state_;
  uint8_t callerKind_;
  std::vector<LineMapEntry> maps_[2];
};

}  // namespace

uint32_t EsfLogicStepService(ProcedureContext* env, uint8_t mode, EsfLogicTexts* t) {
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  const uint32_t rc = VALPELGK(env, &mode, &t->first, &t->firstLength, &t->firstPrepared, &t->second,
                               &t->secondLength, &t->secondPrepared, &t->programs, &t->trees, &comments, &arena,
                               &t->flags[0], &t->flags[1]);
  t->arena = arena;
  t->resultWord = 0;  // comments are not kept by this parse
  return rc;
}

extern "C" uint32_t VALPELGK(ProcedureContext* env, const uint8_t* callerKind, char** first, uint32_t* firstLength,
                             uint32_t* firstSize, char** second, uint32_t* secondLength, uint32_t* secondSize,
                             void** programs, void** statements, CommentCell** comments, ArenaBlock** arena,
                             uint8_t* withValue, uint8_t* withoutValue) {
  if (env == nullptr || contextState(env) == nullptr || first == nullptr || firstLength == nullptr ||
      firstSize == nullptr || second == nullptr || secondLength == nullptr || secondSize == nullptr ||
      programs == nullptr || statements == nullptr || comments == nullptr || arena == nullptr ||
      withValue == nullptr || withoutValue == nullptr)
    return kCheckStop;
  *firstSize = 0;
  *secondSize = 0;
  *programs = nullptr;
  *statements = nullptr;
  *comments = nullptr;
  *arena = nullptr;
  try {
    return Step(env, callerKind != nullptr ? *callerKind : 0)
        .run({first, firstLength, firstSize}, {second, secondLength, secondSize}, programs, statements, comments,
             arena, withValue, withoutValue);
  } catch (...) {
    setMessageArea(env, kEsfNoMemory);
    return kCheckStop;
  }
}
