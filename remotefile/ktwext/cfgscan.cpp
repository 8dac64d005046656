// The scanner of the configuration language: a longest-match scanner with one
// start state per context. A keyword switches to the context of its value and
// ")" returns to the initial one; every token is bounded by its context, so no
// input makes a token longer than its field.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "cfglang.h"

extern "C" {
// Read to its end at the first token and not closed by the scanner; when null, standard input is
// read instead.
FILE* ktwyyin;
}

namespace ktwext::cfg {

namespace {

// A named keyword is recognized by its text in the initial context; one that is not named is left
// to scanSecurity. The context is the one the scanner enters after the keyword.
struct KeywordDef {
  const char* text;
  int token;
  Context context;
  bool named;
};

constexpr KeywordDef kKeywords[] = {
#define KTW_KEYWORD(text, value, context, named) {#text, value, Context::context, named != 0},
#include "cfgkeywords.def"
#undef KTW_KEYWORD
};
constexpr std::size_t kKeywordCount = std::size(kKeywords);
constexpr std::size_t kNamedCount = [] {
  std::size_t n = 0;
  for (const KeywordDef& k : kKeywords) n += k.named ? 1 : 0;
  return n;
}();

// Compares as unsigned bytes, as strncmp does, because the bisection in searchKeyW relies on the
// same order. It is written out so that the tables can be sorted at compile time.
constexpr bool lessText(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
    if (*a == '\0') return false;
  }
}

constexpr KeywordRow rowOf(const KeywordDef& k) {
  // The cleared row supplies the NUL padding. A name of exactly kKeywordRoom characters would have
  // none, which searchKeyW allows for.
  KeywordRow row{};
  for (std::size_t i = 0; k.text[i] != '\0' && i < kKeywordRoom; ++i) row.name[i] = k.text[i];
  row.token = static_cast<uint16_t>(k.token);
  return row;
}

// The rows of the named keywords sorted by text, and of all keywords by value.
constexpr std::array<KeywordRow, kNamedCount> kByName = [] {
  std::array<const KeywordDef*, kNamedCount> order{};
  std::size_t n = 0;
  for (const KeywordDef& k : kKeywords)
    if (k.named) order[n++] = &k;
  std::sort(order.begin(), order.end(),
            [](const KeywordDef* a, const KeywordDef* b) { return lessText(a->text, b->text); });
  std::array<KeywordRow, kNamedCount> rows{};
  for (std::size_t i = 0; i < kNamedCount; ++i) rows[i] = rowOf(*order[i]);
  return rows;
}();
constexpr std::array<KeywordRow, kKeywordCount> kByValue = [] {
  std::array<const KeywordDef*, kKeywordCount> order{};
  for (std::size_t i = 0; i < kKeywordCount; ++i) order[i] = &kKeywords[i];
  std::sort(order.begin(), order.end(),
            [](const KeywordDef* a, const KeywordDef* b) { return a->token < b->token; });
  std::array<KeywordRow, kKeywordCount> rows{};
  for (std::size_t i = 0; i < kKeywordCount; ++i) rows[i] = rowOf(*order[i]);
  return rows;
}();
// Adding or removing a keyword in cfgkeywords.def breaks the build here until the counts are
// adjusted.
static_assert(kNamedCount == 20 && kKeywordCount == 23, "20 keywords by name, 23 by value");

Context contextAfter(int token) {
  for (const KeywordDef& k : kKeywords)
    if (k.token == token) return k.context;
  return Context::kInitial;
}

// The whole source, where the scanner stands, and the context it is in.
struct ScanState {
  std::string source = "";
  std::string text;
  // Says that reading was attempted, not that it succeeded.
  bool loaded = false;
  std::size_t at = 0;
  int line = 1;
  int column = 1;
  bool commentOpen = false;
  bool commentReported = false;
  Context context = Context::kInitial;
  void reset(const char* name) {
    *this = ScanState{};
    source = name != nullptr ? name : "";
  }
};

ScanState& scan() {
  static ScanState state;
  return state;
}

// A configuration source is some pages of text; an input far longer is none,
// and reading it whole could fill the memory.
constexpr std::size_t kLongestSource = 16 * 1024 * 1024;
constexpr uint16_t kMsgReadFile = 15;

void load(ScanState& s) {
  // Set before reading, so an empty or refused source is not read a second time.
  s.loaded = true;
  FILE* in = ktwyyin != nullptr ? ktwyyin : stdin;
  char chunk[8192];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
    if (s.text.size() + n > kLongestSource) {
      // What was read so far is dropped, so the scanner goes straight to the end of input and no
      // part of an oversized source is parsed.
      s.text.clear();
      char text[160];
      std::snprintf(text, sizeof text, "Error reading file %s: it is longer than %zu bytes.\n",
                    s.source.empty() ? "(standard input)" : s.source.c_str(), kLongestSource);
      parseError(KTW_MSG_ERROR, kMsgReadFile, text);
      return;
    }
    s.text.append(chunk, n);
  }
}

// Moves past n characters, counting lines and columns.
void advance(ScanState& s, std::size_t n) {
  // The caller guarantees that n characters remain. Only '\n' starts a new line, so a CR LF pair
  // counts once; a tab counts as one column.
  for (std::size_t i = 0; i < n; ++i) {
    if (s.text[s.at + i] == '\n') {
      ++s.line;
      s.column = 1;
    } else {
      ++s.column;
    }
  }
  s.at += n;
}

bool isUpperWord(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c); }
bool isModeChar(char c) { return isLetterOrDigit(c) || c == '#' || c == '$' || c == '@'; }
bool isSystemChar(char c) { return isModeChar(c) || c == '/' || c == '\\'; }
bool isKeyChar(char c) { return isLetterOrDigit(c) || c == '_' || c == '%' || c == '&' || c == '?'; }
bool startsFileName(char c) {
  return c != ' ' && c != '\t' && c != '\n' && c != '\'' && c != '(' && c != ')' && c != '\0';
}
// Blanks and line ends may continue a name though they cannot start one, so an unquoted name runs
// up to a quote or parenthesis and includes any blanks before it.
bool continuesFileName(char c) { return c != '\'' && c != '(' && c != ')' && c != '\0'; }

// Length of the run of `accept` characters at the scanner's place, at most `room`.
template <typename Accept>
std::size_t run(const ScanState& s, std::size_t from, std::size_t room, Accept accept) {
  std::size_t n = 0;
  while (n < room && from + n < s.text.size() && accept(s.text[from + n])) ++n;
  return n;
}

// A token of `length` characters: its text taken, the place moved past it.
int take(ScanState& s, int token, std::size_t length, TokenValue* value, std::size_t textFrom,
         std::size_t textLength) {
  // The text can be shorter than the token: quotes are left out, and keywords and numbers pass
  // length 0 and carry no text.
  if (value != nullptr) value->text.assign(s.text, textFrom, textLength);
  advance(s, length);
  return token;
}

// A single character as a token of its own (")" also ends the context).
int character(ScanState& s) {
  // Without the unsigned cast a byte of 0x80 or more could come out negative, which scanToken
  // takes for skipped input.
  unsigned char c = static_cast<unsigned char>(s.text[s.at]);
  advance(s, 1);
  if (c == ')') s.context = Context::kInitial;
  // A NUL byte gets its own value because 0 already means the end of input.
  return c == '\0' ? kNulCharacter : c;
}

// Blanks, tabs and line ends that every context but the file-name one skips.
bool skipSpace(ScanState& s) {
  char c = s.text[s.at];
  if (c == ' ' || c == '\t' || c == '\n') {
    advance(s, 1);
    return true;
  }
  // A carriage return is skipped only in front of a line feed; alone it becomes a token of its
  // own.
  if (c == '\r' && s.at + 1 < s.text.size() && s.text[s.at + 1] == '\n') {
    advance(s, 2);
    return true;
  }
  return false;
}

int scanInitial(ScanState& s, TokenValue* value) {
  const std::string& t = s.text;
  if (s.commentOpen) {
    std::size_t close = t.find("*/", s.at);
    if (close == std::string::npos) {
      // An unclosed comment swallows the rest of the source; commentOpen stays set, and scanToken
      // reports it at the end.
      advance(s, t.size() - s.at);
      return -1;
    }
    advance(s, close + 2 - s.at);
    s.commentOpen = false;
    return -1;
  }
  if (skipSpace(s)) return -1;
  // Comments are recognized in the initial context only; within a keyword's value these two
  // characters have no special meaning.
  if (t[s.at] == '/' && s.at + 1 < t.size() && t[s.at + 1] == '*') {
    advance(s, 2);
    s.commentOpen = true;
    return -1;
  }
  std::size_t n = run(s, s.at, t.size(), isUpperWord);
  if (n == 0) return character(s);
  int token = n <= kKeywordRoom ? searchKeyW(t.data() + s.at, n) : 0;
  // The whole run is looked up, so a keyword with further letters attached is not split. An
  // unknown word is consumed completely, but its text is cut to 28 characters.
  if (token == 0) return take(s, kFileNameValue, n, value, s.at, std::min(n, kKeywordRoom));
  // The opening parenthesis is already scanned in the new context. It fits no value there, so
  // character() returns it.
  s.context = contextAfter(token);
  return take(s, token, n, value, s.at, 0);
}

int scanNumber(ScanState& s, TokenValue* value, std::size_t room) {
  std::size_t n = run(s, s.at, room, isDigit);
  if (n == 0) return character(s);
  // Capping at each digit keeps the value at or below 2^32, so multiplying by 10 cannot overflow
  // 64 bits however many digits follow: 99999999999 ends as kNumberCeiling.
  uint64_t number = 0;
  for (std::size_t i = 0; i < n; ++i)
    number = std::min<uint64_t>(number * 10 + static_cast<uint64_t>(s.text[s.at + i] - '0'), kNumberCeiling);
  if (value != nullptr) value->number = number;
  return take(s, kNumber, n, value, s.at, 0);
}

// Only the words of the security values, which the initial context does not know.
int scanSecurity(ScanState& s, TokenValue* value) {
  for (const KeywordDef& k : kKeywords) {
    if (k.named || k.context != Context::kSecurity) continue;
    std::size_t n = std::strlen(k.text);
    // compare stops at the end of the source, and a shorter remainder is unequal, so a word cut
    // off there does not match.
    if (s.text.compare(s.at, n, k.text) == 0) return take(s, k.token, n, value, s.at, 0);
  }
  return character(s);
}

int scanFileName(ScanState& s, TokenValue* value) {
  const std::string& t = s.text;
  if (t[s.at] == '\'') {
    // One character more than allowed is accepted, so that a name of 256 characters is seen to be
    // too long instead of being cut. Too long or unclosed, the quote alone is returned as a
    // character.
    std::size_t n = run(s, s.at + 1, kFileNameRoom + 1, [](char c) { return c != '\'' && c != '\n'; });
    if (n <= kFileNameRoom && s.at + 1 + n < t.size() && t[s.at + 1 + n] == '\'')
      return take(s, kFileNameValue, n + 2, value, s.at + 1, n);
    return character(s);
  }
  // One blank in front of a name is taken as part of it and counts towards the 255 characters.
  std::size_t lead = t[s.at] == ' ' && s.at + 1 < t.size() && startsFileName(t[s.at + 1]) ? 1 : 0;
  if (lead == 0 && !startsFileName(t[s.at])) return character(s);
  std::size_t n = lead + run(s, s.at + lead, kFileNameRoom - lead, continuesFileName);
  return take(s, kFileNameValue, n, value, s.at, n);
}

int scanKeyName(ScanState& s, TokenValue* value) {
  std::size_t n = run(s, s.at, kKeyNameRoom, isKeyChar);
  if (n == 0) return character(s);
  // Further words joined by single dots.
  for (;;) {
    std::size_t dot = s.at + n;
    if (n >= kKeyNameRoom || dot >= s.text.size() || s.text[dot] != '.') break;
    // The dot itself uses one character of the room. It joins the name only when a key character
    // follows, so "A.B." yields the name A.B and then a separate dot.
    std::size_t more = run(s, dot + 1, kKeyNameRoom - n - 1, isKeyChar);
    if (more == 0) break;
    n += 1 + more;
  }
  return take(s, kKeyName, n, value, s.at, n);
}

// A result of -1 means that input was skipped and no token was found yet; scanToken then calls
// again.
int scanOne(ScanState& s, TokenValue* value) {
  switch (s.context) {
    case Context::kInitial:
      return scanInitial(s, value);
    // Handled before skipSpace, because blanks are significant in this context.
    case Context::kFileName:
      return scanFileName(s, value);
    default:
      break;
  }
  if (skipSpace(s)) return -1;
  switch (s.context) {
    case Context::kSendLimit:
      return scanNumber(s, value, s.text.size());
    case Context::kCcsid:
      // Digits past the fifth start another token, so 123456 arrives as 12345 and 6, which the
      // parser sees as two numbers.
      return scanNumber(s, value, kCcsidDigits);
    case Context::kModeName: {
      // A longer name is split in the same way: ABCDEFGHIJ gives ABCDEFGH and then IJ.
      std::size_t n = run(s, s.at, kModeNameRoom, isModeChar);
      return n == 0 ? character(s) : take(s, kModeNameValue, n, value, s.at, n);
    }
    case Context::kSystemName: {
      std::size_t n = run(s, s.at, kSystemPartRoom, isSystemChar);
      return n == 0 ? character(s) : take(s, kSystemNamePart, n, value, s.at, n);
    }
    case Context::kSecurity:
      return scanSecurity(s, value);
    case Context::kKeyNames:
      return scanKeyName(s, value);
    default:
      return character(s);
  }
}

}  // namespace

int searchKeyW(const char* text, std::size_t length) {
  if (text == nullptr || length == 0 || length > kKeywordRoom) return 0;
  std::size_t low = 0, high = kByName.size();
  while (low < high) {
    std::size_t mid = (low + high) / 2;
    const KeywordRow& row = kByName[mid];
    int order = std::strncmp(row.name, text, length);
    // strncmp looked at only length characters, so a prefix also compares equal. For "MAX" against
    // MAX_SEND_LIMIT the row goes on with '_', so it sorts after the text and the search continues
    // below it.
    if (order == 0 && length < kKeywordRoom && row.name[length] != '\0') order = 1;
    if (order == 0) return row.token;
    if (order < 0)
      low = mid + 1;
    else
      high = mid;
  }
  return 0;
}

int scanToken(TokenValue* value) {
  ScanState& s = scan();
  if (!s.loaded) load(s);
  if (value != nullptr) value->text.clear();
  while (s.at < s.text.size()) {
    int token = scanOne(s, value);
    if (token >= 0) return token;
  }
  if (s.commentOpen && !s.commentReported) {
    // The parser can ask for a token again after the end; the flag keeps the message to one.
    s.commentReported = true;
    parseError(KTW_MSG_ERROR, 110, "A comment does not close before the end of the file.\n");
  }
  return kEndOfInput;
}

// The pointer is valid until the next ktwInitParse replaces the name.
const char* sourceName() { return scan().source.c_str(); }
// Line and column lie just behind the last token scanned, not at its start.
int sourceLine() { return scan().line; }
int sourceColumn() { return scan().column; }

}  // namespace ktwext::cfg

// Needed before each new source; otherwise the scanner goes on in the text it has already loaded.
// ktwyyin may be set before or after it, as the stream is not touched until the first token.
extern "C" void ktwInitParse(const char* sourceName) { ktwext::cfg::scan().reset(sourceName); }

// The reverse of searchKeyW, but over all keywords, including those that are not found by text in
// the initial context. The result points into a static table and must not be freed; it is null for
// a value that is no keyword.
extern "C" const char* searchKeyN(int value) {
  using namespace ktwext::cfg;
  std::size_t low = 0, high = kByValue.size();
  while (low < high) {
    std::size_t mid = (low + high) / 2;
    if (kByValue[mid].token == value) return kByValue[mid].name;
    if (kByValue[mid].token < value)
      low = mid + 1;
    else
      high = mid;
  }
  return nullptr;
}
