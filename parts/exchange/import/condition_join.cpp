// The condition line join of the exchange import: process logic of older levels
// ends every logical line with ";", so an IF or WHILE condition continued on an
// AND or OR line arrives as two statements. The ";" that ends the IF/WHILE
// statement is removed so that the continuation joins the condition; code after
// it on the same line becomes a comment.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "esf_internal.h"
#include "text_block.h"

namespace {

constexpr size_t kLongestLine = 2000;
constexpr size_t kInPlaceLimit = 1998;  // the comment opener needs two more columns
constexpr uint32_t kNarrowestSplit = 40;

enum TokenClass { kNothing = 0, kSemicolon, kComment, kEquals, kIf, kWhile, kAnd, kOr, kWord };

// `end` lets conditionKind continue behind the keyword on the same line.
struct Token {
  TokenClass kind;
  size_t end;  // index just after the token
};

bool commentAt(const std::string& s, size_t i) { return i + 1 < s.size() && s[i] == '/' && s[i + 1] == '*'; }

// Reads one token from `from` on, looking for its start only within the first 2000 columns. A word
// ends at a blank, a semicolon or a comment opener, so "IF(A" is a single word and not the
// keyword.
Token firstToken(const std::string& s, size_t from) {
  size_t i = from;
  while (i < s.size() && i < kLongestLine && s[i] == ' ') ++i;
  if (i >= s.size() || i >= kLongestLine) return {kNothing, i};
  if (s[i] == ';') return {kSemicolon, i + 1};
  if (commentAt(s, i)) return {kComment, i + 2};
  if (s[i] == '=') return {kEquals, i + 1};
  size_t j = i;
  while (j < s.size() && s[j] != ' ' && s[j] != ';' && !commentAt(s, j)) ++j;
  size_t length = j - i;
  char head[6] = {};
  // Only five characters are copied, the length of the longest keyword. The length test below is
  // therefore needed: "WHILEX" also gives "WHILE" here but has length 6.
  std::memcpy(head, s.data() + i, std::min<size_t>(length, 5));
  NLS_StrUpper(head, 1);
  struct Keyword {
    const char* text;
    TokenClass kind;
  };
  static constexpr Keyword kKeywords[] = {{"IF", kIf}, {"WHILE", kWhile}, {"AND", kAnd}, {"OR", kOr}};
  for (const Keyword& k : kKeywords)
    if (length == std::strlen(k.text) && std::strcmp(head, k.text) == 0) return {k.kind, j};
  return {kWord, j};
}

// Walks the text statement by statement and builds a second list of lines, leaving its input lines
// unchanged. When the text is mapped, it also reads the span list and adds to it.
class Joiner {
 public:
  Joiner(std::vector<std::string> lines, ProcedureContext* env, uint32_t* spans, uint32_t firstRecord, bool mapped)
      : lines_(std::move(lines)), env_(env), spans_(spans), counter_(firstRecord), mapped_(mapped) {
    if (mapped_ && spans_ != nullptr) {
      Link32<TextLineSpan> head;
      head.setOffset(*spans_);
      node_ = head.get();
      while (node_ != nullptr && node_->record < counter_) node_ = node_->next.get();
    }
  }

  // Returns false when a map node finds no memory.
  bool run() {
    // Blank and comment lines before the first statement are copied as they are.
    size_t statement = nextStatement(0);
    copyUnchanged(0, statement);
    bool chain = false;
    while (statement < lines_.size()) {
      size_t end = delimiterLine(statement);
      // The last statement has no delimiter, so nothing can be joined and the rest is copied.
      if (end >= lines_.size()) {
        copyUnchanged(statement, lines_.size());
        break;
      }
      size_t next = nextStatement(end + 1);
      TokenClass kind = conditionKind(statement);
      // An AND or OR line can be joined onward only when the statement before it was joined too.
      // For "IF A = 1;", "AND B = 2;", "X = 3;" the first semicolon goes, and the second stays
      // because no continuation follows it.
      bool joinable = kind == kIf || kind == kWhile || (chain && (kind == kAnd || kind == kOr));
      TokenClass nextKind = next < lines_.size() ? conditionKind(next) : kNothing;
      if (joinable && (nextKind == kAnd || nextKind == kOr)) {
        for (size_t i = statement; i < end; ++i) out_.push_back(lines_[i]);
        // Covers the delimiter line and all lines up to the continuation, so that a line holding
        // just ";" between the two does not end the condition either.
        for (size_t i = end; i < next; ++i)
          if (!joinLine(lines_[i])) return false;
        chain = true;
      } else {
        copyUnchanged(statement, next);
        chain = false;
      }
      statement = next;
    }
    return true;
  }

  const std::vector<std::string>& output() const { return out_; }

 private:
  // The first line from `from` whose first token starts a statement.
  size_t nextStatement(size_t from) const {
    // Lines that are blank or begin with a semicolon or a comment do not start a statement; they
    // stay with the one before them.
    for (size_t i = from; i < lines_.size(); ++i) {
      TokenClass k = firstToken(lines_[i], 0).kind;
      if (k != kNothing && k != kSemicolon && k != kComment) return i;
    }
    return lines_.size();
  }

  size_t delimiterLine(size_t from) const {
    for (size_t i = from; i < lines_.size(); ++i) {
      const char* at = nullptr;
      if (DelimiterFound(lines_[i].c_str(), static_cast<uint32_t>(lines_[i].size()), kDelimStatementEnd, &at) == 1)
        return i;
    }
    return lines_.size();
  }

  // kIf/kWhile/kAnd/kOr when the statement at `line` is a condition start or
  // continuation, else kNothing.
  TokenClass conditionKind(size_t line) const {
    const std::string& s = lines_[line];
    Token t = firstToken(s, 0);
    if (t.kind < kIf || t.kind > kOr) return kNothing;
    if (t.end < s.size() && s[t.end] != ' ' && !commentAt(s, t.end)) return kNothing;
    // Looks at the token after the keyword, on later lines if needed. If it is "=", as in "AND =
    // 5", the word is a variable being assigned and not a condition; the same answer is given when
    // nothing follows.
    size_t at = t.end;
    for (size_t i = line; i < lines_.size(); ++i, at = 0) {
      Token n = firstToken(lines_[i], at);
      if (n.kind == kNothing || n.kind == kComment) continue;
      return n.kind == kSemicolon || n.kind == kEquals ? kNothing : t.kind;
    }
    return kNothing;
  }

  void copyUnchanged(size_t from, size_t to) {
    for (size_t i = from; i < to && i < lines_.size(); ++i) {
      out_.push_back(lines_[i]);
      // A span entry says how many records the line stands for, and 0 is possible; a line without
      // an entry counts as one record.
      if (node_ != nullptr && counter_ == node_->record) {
        counter_ += node_->count;
        node_ = node_->next.get();
      } else {
        ++counter_;
      }
    }
  }

  // Blanks out the semicolon of one line and turns code behind it into a comment. Lines longer
  // than 2000 or without a delimiter pass unchanged. False means only that a span entry found no
  // memory.
  bool joinLine(const std::string& line) {
    const char* at = nullptr;
    if (line.size() > kLongestLine ||
        DelimiterFound(line.c_str(), static_cast<uint32_t>(line.size()), kDelimStatementEnd, &at) != 1) {
      out_.push_back(line);
      return true;
    }
    std::string s = line;
    size_t semicolon = static_cast<size_t>(at - line.c_str());
    s[semicolon] = ' ';
    size_t rest = semicolon + 1;
    while (rest < s.size() && s[rest] == ' ') ++rest;
    // With nothing but blanks or a comment behind it, the semicolon just becomes a blank and the
    // line keeps its length.
    if (rest >= s.size() || commentAt(s, rest)) {
      out_.push_back(s);
      return true;
    }
    const size_t opener = rest - 1;  // the column just before the moved text
    std::string commented = s.substr(0, opener) + "/* " + s.substr(rest);
    // Two limits apply, the length in bytes and the length NLS_StrLenSOSI reports, so a line can
    // be too wide by the second alone.
    bool tooWide = s.size() >= kLongestLine - 1 || NLS_StrLenSOSI(s.c_str()) > kInPlaceLimit;
    if (!tooWide) {
      out_.push_back(commented);
      return true;
    }
    if (!insertNode()) return false;
    uint32_t width = std::max<uint32_t>(static_cast<uint32_t>(opener + 2), kNarrowestSplit);
    std::string first(commented.size() + 1, '\0');
    const char* remainder = NLS_StrSplitLine(commented.c_str(), first.data(), width);
    first.resize(std::strlen(first.c_str()));
    // An opener left alone at the end of the first half is removed, and the second half gets one
    // if it has none, so the moved code stays a comment on its own line.
    if (first.size() >= 2 && first.compare(first.size() - 2, 2, "/*") == 0) first.resize(first.size() - 2);
    out_.push_back(first);
    if (remainder != nullptr) {
      std::string second = remainder;
      size_t b = second.find_first_not_of(' ');
      second = b == std::string::npos ? std::string() : second.substr(b);
      if (second.compare(0, 2, "/*") != 0) second = "/*" + second;
      while (!second.empty() && second.back() == ' ') second.pop_back();
      out_.push_back(second);
    }
    return true;
  }

  // A map entry with no records for a line this join adds.
  bool insertNode() {
    if (!mapped_ || spans_ == nullptr) return true;
    void* block = nullptr;
    uint32_t code = 0;
    uint16_t size = sizeof(TextLineSpan);
    QYWPLMAL(&env_->partArena, &size, &block, &code);
    if (block == nullptr || code != 0) return false;
    auto* fresh = static_cast<TextLineSpan*>(block);
    fresh->record = counter_;
    fresh->count = 0;
    Link32<TextLineSpan> head;
    head.setOffset(*spans_);
    TextLineSpan* previous = nullptr;
    TextLineSpan* node = head.get();
    // Keeps the list in ascending record order: the new entry goes before the first one whose
    // record is not lower, and becomes the head when there is no lower one.
    while (node != nullptr && node->record < counter_) {
      previous = node;
      node = node->next.get();
    }
    fresh->next.set(node);
    if (previous != nullptr) previous->next.set(fresh);
    else *spans_ = partmem::toLink(fresh);
    return true;
  }

  std::vector<std::string> lines_;
  std::vector<std::string> out_;
  ProcedureContext* env_;
  uint32_t* spans_;
  uint32_t counter_;
  bool mapped_;
  TextLineSpan* node_ = nullptr;
};

// Accepts lines ended by LF or by CR LF. The piece after the last line end is always added, even
// when empty, so the result has at least one line.
std::vector<std::string> splitLines(const char* text, size_t length) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != '\n') continue;
    size_t end = i > start && text[i - 1] == '\r' ? i - 1 : i;
    lines.emplace_back(text + start, end - start);
    start = i + 1;
  }
  lines.emplace_back(text + start, length - start);
  return lines;
}

}  // namespace

// On success *text points to a new block from CmnMalloc and *textLength counts its closing NUL.
// The old block is not freed here. When memory runs out, both keep their old values and only the
// return code tells.
extern "C" void QYWINT8C(char** text, uint32_t* textLength, uint32_t mapMode, uint32_t* spans, uint32_t firstRecord,
                         ProcedureContext* env, uint32_t* returnCode) {
  if (returnCode == nullptr) return;
  *returnCode = kConditionJoinDone;
  if (text == nullptr || *text == nullptr || textLength == nullptr || *textLength == 0) return;
  try {
    // The text ends at its first NUL, even if *textLength is larger.
    size_t length = strnlen(*text, *textLength);
    Joiner joiner(splitLines(*text, length), env, spans, firstRecord, mapMode == 1 && env != nullptr);
    if (!joiner.run()) {
      *returnCode = kConditionJoinNoMemory;
      return;
    }
    std::string joined;
    for (const std::string& line : joiner.output()) {
      joined += line;
      joined += "\r\n";
    }
    // Drops the line end added after the last line. There is always one to drop, as at least one
    // line is put out. "a" with a line end splits into "a" and an empty line, so its line end
    // survives.
    joined.resize(joined.size() - 2);
    auto* out = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(joined.size() + 1)));
    if (out == nullptr) {
      *returnCode = kConditionJoinNoMemory;
      return;
    }
    std::memcpy(out, joined.data(), joined.size() + 1);
    *text = out;
    *textLength = static_cast<uint32_t>(joined.size() + 1);
  } catch (const std::bad_alloc&) {
    *returnCode = kConditionJoinNoMemory;
  }
}
