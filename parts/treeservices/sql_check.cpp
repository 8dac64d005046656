// The SQL clause syntax checker: a ten-state machine over the clause texts of a
// process's SQL statement.
#include "sql_check.h"
#include "sql_check_internal.h"

#include <cstddef>
#include <cstring>

#include "cmn_internal.h"
#include "zvqcmn40.h"

// Highest severity recorded by kind 10; raise() never lowers it, and 20 keeps further clauses from
// starting. Like the variables below and gCheckState it is shared by the state routines, so two
// checks cannot run at the same time.
uint32_t ulImpCode = 0;
// Commas that ended an INTO reference. ":A,:B" ends with commacount 1 and intocount 2, the
// relation s0 tests at the clause's end; ":A," ends with 1 and 1 and is refused by kind 7.
uint32_t commacount = 0;
uint32_t intocount = 0;
// Lets kind 10 issue the INTO message once per check, however many places are wrong.
uint32_t bFirstIntoMessage = 1;
uint32_t bCompOpMsgIssued = 0;
char HostVarStr[2] = {':', 0};
char ColumnNameStr[2] = {'?', 0};
// Set while a reference has an open subscript, so that a closing bracket is known to belong to the
// name and not to the text around it.
uint32_t bSeenLparen = 0;
// Tells whether the clause held more than blanks and line ends. State 0 consults it at the end of
// the text to find an empty clause.
uint32_t bNonComment = 0;
// Cleared when the clause's end has been dealt with. States that meet the NUL in the middle of
// something step back instead and let state 0 read it again.
uint32_t bContinue = 1;
// Index of the next character to read; the one just read stands at ulCharCounter - 1, which is
// what classify and replaceRead rely on.
uint32_t ulCharCounter = 0;

namespace {

// iD is a double-byte character, iZ the end of the text and iO everything without a class of its
// own. iX and iN are the national characters at index 3 and 4.
enum Input : uint8_t { iD, iH, iC, iZ, iB, iLF, iCR, iQ, iA, iS, iSC, iCM, iX, iN, iO };

// Before any clause is seen every character reads as class 0.
constexpr uint8_t kNoClasses[256] = {};

// What the quiet-run loop asks of a character, looked up at once: a blank,
// line feed or special character; a character of the other class that does
// not end or rewrite a reference.
constexpr uint8_t kQuietBlank = 1, kQuietName = 2;

// These either end a reference or may be rewritten inside one, so the quiet run must stop at them
// and leave them to the state routines.
bool isReferenceStop(char c) {
  switch (c) {
    case '=': case '<': case '>': case '(': case ')': case '[': case ']': case '-': return true;
    default: return false;
  }
}

// What one check keeps beside the exported variables.
struct CheckState {
  const NlsVars* nls = nullptr;
  MessageContext* context = nullptr;  // of the running check
  const SqlLineSkip* nextSkip = nullptr;  // of the current clause
  uint32_t textLength = 0;  // bytes before the current clause text's NUL
  bool doubleByte = false;
  // Per clause, for the quiet-run loop: whether it may run, and the clause's kind.
  bool skipQuiet = false;
  bool into = false;
  bool condition = false;
  const uint8_t* classes = kNoClasses;  // input class of each single-byte character, for the current clause
  const uint8_t* quiet = kNoClasses;  // the quiet-run loop's kQuiet* bits of each character
  void reset() { *this = CheckState{}; }
};
CheckState gCheckState;
CheckState& checkState() { return gCheckState; }

// Severity limits: from 20 on no further clause is started, and errors and warnings count as at
// least 8 and 4 even if the message call answers less.
constexpr uint32_t kSevereStop = 20;
constexpr uint32_t kErrorFloor = 8;
constexpr uint32_t kWarningFloor = 4;

// Null when the size word is 0 or the link is empty; such a clause reads as an immediate NUL.
char* textOf(SqlClause* clause) { return clause->textSize != 0 && clause->text ? clause->text.get() : nullptr; }
uint32_t atLeast(uint32_t value, uint32_t floor) { return value < floor ? floor : value; }
void raise(uint32_t severity) {
  if (severity > ulImpCode) ulImpCode = severity;
}

// These clauses report an error when empty. The others, INTO apart, are treated as conditions,
// which may be blank.
bool isListClause(const SqlClause* c) {
  return c->type == kSqlSelect || c->type == kSqlSet || c->type == kSqlForUpdateOf || c->type == kSqlValues ||
         c->type == kSqlInsertColName;
}

// Kind 10 accepts the clause's own mark. With clause mark '!' and check mark ':', "!A" is
// recognised as a host variable and its mark is then rewritten, giving ":A".
char hostMarkOf(const SqlClause* clause, uint32_t kind) {
  if (kind == kSqlCheckImport && clause->hostMark != 0) return clause->hostMark;
  return HostVarStr[0];
}

// The class table of a clause: the marks first, then punctuation, then the
// special character and the not-sign; NUL is always the end.
// The table depends only on the four characters it is built from, which
// rarely change between clauses, so the last one built is kept.
struct ClassTable {
  bool built = false;
  char from[4] = {};
  uint8_t classes[256] = {};
  uint8_t quiet[256] = {};
};
ClassTable gClassTable;

void buildClasses(const SqlClause* clause, uint32_t kind) {
  CheckState& s = checkState();
  ClassTable& t = gClassTable;
  const char from[4] = {hostMarkOf(clause, kind), ColumnNameStr[0],
                        s.nls != nullptr ? s.nls->achNationalChars[3] : '\0',
                        s.nls != nullptr ? s.nls->achNationalChars[4] : '\0'};
  // Set before the early return below, because each check starts by resetting both pointers while
  // the table itself outlives the check.
  s.classes = t.classes;
  s.quiet = t.quiet;
  if (t.built && std::memcmp(t.from, from, sizeof from) == 0) return;
  std::memcpy(t.from, from, sizeof from);
  t.built = true;
  std::memset(t.classes, iO, sizeof t.classes);
  // The first class to claim a character keeps it, so the order of the calls is the precedence: if
  // both marks are the same character, it is a host mark. A zero character, meaning not set,
  // claims nothing.
  auto set = [&](char ch, Input in) {
    if (ch != 0 && t.classes[static_cast<uint8_t>(ch)] == iO) t.classes[static_cast<uint8_t>(ch)] = in;
  };
  set(hostMarkOf(clause, kind), iH);
  set(ColumnNameStr[0], iC);
  const char punctuation[] = {' ', '\n', '\r', '"', '\'', '/', ';', ','};
  const Input classes[] = {iB, iLF, iCR, iQ, iA, iS, iSC, iCM};
  for (size_t i = 0; i < sizeof punctuation; ++i) set(punctuation[i], classes[i]);
  set(from[2], iX);
  set(from[3], iN);
  t.classes[0] = iZ;
  for (int c = 0; c < 256; ++c) {
    const uint8_t in = t.classes[c];
    uint8_t bits = 0;
    // The carriage return is left out, as it also has to advance the message line.
    if (in == iB || in == iLF || in == iX) bits |= kQuietBlank;
    if (in == iO && !isReferenceStop(static_cast<char>(c))) bits |= kQuietName;
    t.quiet[c] = bits;
  }
}

// Call it after readChar, since it looks at the position before the counter. In double-byte text
// the table is used only for single-byte characters, so the second half of a pair is never taken
// for a quote or a mark.
Input classify(char ch, const SqlClause* clause, uint32_t) {
  const CheckState& s = checkState();
  if (s.doubleByte && CallNLS_Whatitis(clause, ulCharCounter - 1) != 1) return iD;
  return static_cast<Input>(s.classes[static_cast<uint8_t>(ch)]);
}

// The next character of the clause (NUL at or past its end); advances the counter.
char readChar(SqlClause* clause) {
  // The counter advances even at the end of the text, so one stepBack always undoes one read.
  const char* text = textOf(clause);
  uint32_t at = ulCharCounter++;
  if (text == nullptr || at >= checkState().textLength) return 0;
  return text[at];
}
void stepBack() {
  if (ulCharCounter > 0) --ulCharCounter;
}

// Replaces the character just read in the text (kind 10 rewrites).
void replaceRead(SqlClause* clause, char with) {
  // Exchanges one byte for one byte, so neither the text length nor the size word changes.
  char* text = textOf(clause);
  if (text != nullptr && ulCharCounter > 0 && ulCharCounter - 1 < checkState().textLength)
    text[ulCharCounter - 1] = with;
}

// Characters beyond the buffer are dropped without a message; the name stays terminated.
void appendName(char* name, char ch) {
  size_t n = std::strlen(name);
  if (n + 1 < kSqlNameBuffer) {
    name[n] = ch;
    name[n + 1] = 0;
  }
}

uint32_t issue(uint32_t number, MessageContext* context, const char* const* inserts = nullptr, uint32_t count = 0) {
  return MdiIssueMsg(count != 0 ? inserts : nullptr, count, number, context);
}

// An error: kind 7 ends the check with its severity; kind 10 records it and goes on.
uint32_t error(uint32_t number, uint32_t kind, MessageContext* context, const char* insert = nullptr) {
  const char* inserts[1] = {insert};
  uint32_t severity = SQLClauseError(number, kind, context, inserts, insert != nullptr ? 1 : 0);
  // A nonzero answer from a state routine ends the check, so kind 10 has to store the severity and
  // answer 0.
  if (kind == kSqlCheckImport) {
    raise(severity);
    return 0;
  }
  return severity;
}

uint32_t intoError(uint32_t kind, MessageContext* context) {
  if (kind == kSqlCheckImport) {
    if (bFirstIntoMessage == 0) return 0;
    bFirstIntoMessage = 0;
  }
  return error(kSqlMsgInto, kind, context);
}

// Kind 10: a not-sign before "<", "=" or ">" becomes ">=", "<>" or "<=".
void notSignRule(SqlClause* clause, uint32_t kind, MessageContext* context) {
  if (kind != kSqlCheckImport) return;
  char* text = textOf(clause);
  // The counter is not moved, so the exchanged second character is read next as an ordinary one.
  // With the not-sign at 4 and "<" at 5, position 4 becomes ">" and position 5 "=".
  uint32_t at = ulCharCounter;  // the character after the not-sign
  if (text == nullptr || at >= checkState().textLength || CallNLS_Whatitis(clause, at) != 1) return;
  const char* replacement = nullptr;
  switch (text[at]) {
    case '<': replacement = ">="; break;
    case '=': replacement = "<>"; break;
    case '>': replacement = "<="; break;
    default: return;
  }
  text[at - 1] = replacement[0];
  text[at] = replacement[1];
  // Each operator is exchanged, but the warning appears once per check.
  if (bCompOpMsgIssued == 0) {
    bCompOpMsgIssued = 1;
    raise(atLeast(issue(kSqlMsgNotSign, context), kWarningFloor));
  }
}

// Kind 10: the message line follows the exchange file's lines.
void lineRule(uint32_t kind, MessageContext* context) {
  if (kind != kSqlCheckImport || context == nullptr) return;
  CheckState& s = checkState();
  if (s.nextSkip != nullptr && s.nextSkip->line == context->key) {
    context->key += s.nextSkip->increment;
    s.nextSkip = s.nextSkip->next.get();
  } else {
    context->key += 1;
  }
}

// A character of a reference: upper-cased in the text and collected, or, at
// level "322" in kind 10, a minus sign spaced out (the reference is dropped).
uint32_t nameChar(char ch, uint32_t* state, char* name, SqlClause* clause, uint32_t kind, const char* level,
                  MessageContext* context) {
  // State 0 follows, and it clears the name, so what was collected before the minus is never
  // validated.
  if (kind == kSqlCheckImport && ch == '-' && level != nullptr && std::strncmp(level, "322", 3) == 0) {
    *state = 0;
    return SQLInsertBlanks(clause, kind, context);
  }
  // Only a to z are folded, in the text and in the name alike, so the clause afterwards holds the
  // name as it was validated.
  char upper = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
  if (upper != ch) replaceRead(clause, upper);
  appendName(name, upper);
  return 0;
}

// The end of a host-variable reference (states 1 and 5).
uint32_t hostEnd(char* name, uint32_t kind, MessageContext* context) {
  if (name[0] == 0) return error(kSqlMsgEmptyHost, kind, context);
  uint32_t rc = CmnValidateQualSubItem(name, nullptr, kind, context);
  if (rc == 0) return 0;
  if (kind == kSqlCheckImport) {
    raise(rc);
    return 0;
  }
  return atLeast(rc, kErrorFloor);
}

// The end of a column reference (state 2).
uint32_t columnEnd(char* name, ExpandedRcd* record, uint32_t kind, MessageContext* context) {
  if (name[0] == 0) return error(kSqlMsgBadColumn, kind, context, name);
  // Kind 10 refuses parentheses here too. Only kind 7 goes on to look the name up among the
  // record's items.
  const char* refused = kind == kSqlCheckImport ? "[].()" : "[].";
  if (std::strpbrk(name, refused) != nullptr || name[0] == ' ') return error(kSqlMsgBadColumn, kind, context, name);
  uint32_t rc = CmnValidateQualSubItem(name, nullptr, kind, context);
  if (kind == kSqlCheckImport) {
    raise(rc);
    return 0;
  }
  if (rc == 0) rc = SQLValidateHostForm(name, record);
  return rc != 0 ? kErrorFloor : 0;
}

// The slash inside a reference: "/*" starts a comment; any other slash is part
// of the name. Answers true when a comment starts.
bool slashStartsComment(SqlClause* clause, char* name) {
  char next = readChar(clause);
  if (next == '*' && CallNLS_Whatitis(clause, ulCharCounter - 1) == 1) return true;
  appendName(name, '/');
  stepBack();
  return false;
}

uint32_t fileLiteralError(SqlClause* clause, uint32_t kind, MessageContext* context) {
  const char* text = textOf(clause);
  char line[kSqlNameBuffer] = {};
  if (text != nullptr) {
    // The character just read is the carriage return or NUL that broke the literal, so the text
    // before it, back to the last line feed, is the line shown in the message. It is cut to the
    // buffer.
    uint32_t end = ulCharCounter > 0 ? ulCharCounter - 1 : 0;
    if (end > checkState().textLength) end = checkState().textLength;
    uint32_t start = end;
    while (start > 0 && text[start - 1] != '\n') --start;
    uint32_t n = end - start < kSqlNameBuffer - 1 ? end - start : kSqlNameBuffer - 1;
    std::memcpy(line, text + start, n);
  }
  return error(kSqlMsgOpenLiteral, kind, context, line);
}

// Characters whose state routine would only move between the blank, word,
// comment, literal and reference states (or add a character to the reference)
// are handled here in one loop instead of one routine call each; so are the
// host mark that starts a reference and the line end that closes a comment or
// follows a blank. Single-byte texts only, where every byte is a character.
// Everything else (the column mark, other line ends, the end of the text, the
// characters a reference ends or rewrites at) is left to the state routines.
bool gSkipQuietRuns = true;

// Works on local copies of state and position and writes them back at the end. Whatever it handles
// must leave the same state, text, flags and message line as the routines s0 to s8 would, so a
// change there has to be repeated here.
void skipQuietRun(const SqlClause* clause, uint32_t& stateWord, char* name, uint32_t kind, MessageContext* context) {
  CheckState& s = checkState();
  if (!s.skipQuiet) return;
  // Fetched anew on each call, because SQLInsertBlanks may have replaced the text since the last
  // one.
  char* text = clause->text.get();
  const uint8_t* classes = s.classes;
  const uint8_t* quiet = s.quiet;
  uint32_t at = ulCharCounter;
  const uint32_t end = s.textLength;
  const bool into = s.into;
  const bool condition = s.condition;
  uint32_t state = stateWord;
  bool nonComment = false;
  auto blankLike = [](uint8_t in) { return in == iB || in == iLF || in == iX; };
  // One pass deals with one state up to the character that changes it. Clearing "more" leaves the
  // current character unread for the state routine.
  for (bool more = true; more && at < end;) {
    switch (state) {
      case 0: {
        while (at < end && (quiet[static_cast<uint8_t>(text[at])] & kQuietBlank) != 0) ++at;
        // s0 does the same, so that a reference never starts with the remains of an earlier name.
        name[0] = 0;
        if (at >= end) break;
        const uint8_t in = classes[static_cast<uint8_t>(text[at])];
        if (in == iO && !into) {
          // A word starts: a condition reads its first character again in the word state.
          if (!condition) ++at;
          state = 6;
        } else if (in == iH) {
          // A host variable starts: its mark is written in the usual form.
          if (kind == kSqlCheckImport) text[at] = HostVarStr[0];
          ++at;
          state = into ? 5 : 1;
        } else if ((in == iQ || in == iA) && !into) {
          ++at;
          state = in == iQ ? 7 : 8;
        } else if (in == iSC || (in == iS && at + 1 < end && text[at + 1] == '*')) {
          // A comment: to the line's end, or from "/*" to the line's end.
          if (!into && condition) nonComment = true;
          at += in == iSC ? 1 : 2;
          state = 4;
        } else if (in == iCR) {
          // Needed even in a quiet run, or later messages would carry too low a line.
          lineRule(kind, context);
          ++at;
        } else {
          more = false;
        }
        break;
      }
      case 4:
        while (at < end && text[at] != '\r') ++at;
        // The class is tested besides the character, because a mark may have claimed the carriage
        // return in the table.
        if (at < end && classes[static_cast<uint8_t>(text[at])] == iCR) {
          lineRule(kind, context);
          ++at;
          state = 0;
        } else {
          more = false;
        }
        break;
      case 6: {
        const uint32_t from = at;
        for (; at < end; ++at) {
          // Quotes are never of the other class, so they end the word here too.
          if (classes[static_cast<uint8_t>(text[at])] != iO) break;
        }
        // s6 sets the flag for each character it reads, so one character of a word is enough.
        if (at != from) nonComment = true;
        if (at < end) {
          const uint8_t in = classes[static_cast<uint8_t>(text[at])];
          // Blanks and commas end the word. A carriage return, a mark or a slash is left for s6,
          // which has more to do for them.
          if (blankLike(in) || in == iCM) {
            nonComment = true;
            state = 0;
            ++at;
            break;
          }
          if (in == iQ || in == iA) {
            nonComment = true;
            state = in == iQ ? 7 : 8;
            ++at;
            break;
          }
        }
        more = false;
        break;
      }
      case 7:
      case 8: {
        const char quote = state == 7 ? '"' : '\'';
        while (at < end && text[at] != quote && text[at] != '\r') ++at;
        if (at < end && text[at] == quote) {
          // The literal ends; a doubled quote starts the next one from the word state.
          state = 6;
          ++at;
        } else {
          // An unclosed literal at the line's end or the text's end needs a message, which s7 or
          // s8 issues.
          more = false;
        }
        break;
      }
      case 1:
      case 2:
      case 5: {
        // Characters of the reference: upper-cased in the text and collected.
        size_t length = std::strlen(name);
        const uint32_t from = at;
        for (; at < end; ++at) {
          char ch = text[at];
          if ((quiet[static_cast<uint8_t>(ch)] & kQuietName) == 0) break;
          if (ch >= 'a' && ch <= 'z') text[at] = ch = static_cast<char>(ch - 'a' + 'A');
          // The same limit as in appendName, with the length kept at hand so that it is not
          // measured again for each character.
          if (length + 1 < kSqlNameBuffer) name[length++] = ch;
        }
        name[length] = 0;
        // Only s5 sets the flag while a reference is still being read; s1 and s2 set it when the
        // reference ends.
        if (state == 5 && at != from) nonComment = true;
        // Whatever stopped the loop ends or alters the reference, so the state routine always
        // takes it.
        more = false;
        break;
      }
      default:
        more = false;
        break;
    }
  }
  // Only ever set here; the clause loop clears it before each clause.
  if (nonComment) bNonComment = 1;
  stateWord = state;
  ulCharCounter = at;
}

}  // namespace

extern "C" {

// The starting state, to which others return between words and references. INTO has its own
// branch, since it allows nothing but host variables, blanks, line ends and comments.
uint32_t s0(char* ch, uint32_t* state, char* name, ExpandedRcd*, SqlClause* clause, uint32_t kind, const char*,
            MessageContext* context) {
  name[0] = 0;
  Input in = classify(*ch, clause, kind);
  *state = 0;
  if (clause->type == kSqlInto) {
    switch (in) {
      case iD: return intoError(kind, context);
      case iH:
        if (kind == kSqlCheckImport) replaceRead(clause, HostVarStr[0]);
        *state = 5;
        return 0;
      case iZ:
        bContinue = 0;
        // Kind 7 wants one reference more than there are commas, and at least one; kind 10 does
        // not make this test.
        if ((intocount != commacount + 1 || bNonComment == 0) && kind != kSqlCheckImport)
          return error(kSqlMsgInto, kind, context);
        return 0;
      case iB:
      case iLF:
      case iX: return 0;
      case iCR: lineRule(kind, context); return 0;
      case iS: *state = 3; return 0;
      case iSC: *state = 4; return 0;
      case iN: notSignRule(clause, kind, context); return 0;
      default: return intoError(kind, context);
    }
  }
  bool condition = !isListClause(clause);
  switch (in) {
    case iD: *state = 6; return 0;
    case iH:
      if (kind == kSqlCheckImport) replaceRead(clause, HostVarStr[0]);
      *state = 1;
      return 0;
    case iC: *state = 2; return 0;
    case iZ: {
      bContinue = 0;
      if (bNonComment != 0) return 0;
      if (!condition) return error(kSqlMsgEmptyClause, kind, context);
      // A condition of blanks and line ends only is emptied.
      if (char* text = textOf(clause)) {
        // The size word drops to 1, just the NUL, and the cached length follows, as readChar and
        // CallNLS_Whatitis take the text's end from it.
        text[0] = 0;
        clause->textSize = 1;
        checkState().textLength = 0;
      }
      return 0;
    }
    case iB:
    case iLF:
    case iX: return 0;
    case iCR: lineRule(kind, context); return 0;
    case iQ: *state = 7; return 0;
    case iA: *state = 8; return 0;
    case iS:
      // A comment counts as content in a condition, so a condition holding just a comment is kept.
      // In a list clause it does not count, and the clause is reported as empty.
      if (condition) bNonComment = 1;
      *state = 3;
      return 0;
    case iSC:
      if (condition) bNonComment = 1;
      *state = 4;
      return 0;
    case iN: notSignRule(clause, kind, context); return 0;
    default:  // comma and any other character
      // A condition reads this character again in the word state; a list clause has consumed it.
      if (condition) stepBack();
      *state = 6;
      return 0;
  }
}

// Host-variable reference outside INTO (state 1) and column reference (state 2).
static uint32_t referenceState(bool column, char* ch, uint32_t* state, char* name, ExpandedRcd* record,
                               SqlClause* clause, uint32_t kind, const char* level, MessageContext* context) {
  const uint32_t self = column ? 2 : 1;
  // Called after the next state has been chosen; its answer decides only whether the check goes
  // on.
  auto end = [&]() { return column ? columnEnd(name, record, kind, context) : hostEnd(name, kind, context); };
  Input in = classify(*ch, clause, kind);
  char c = *ch;
  *state = 0;
  switch (in) {
    case iD: appendName(name, c); *state = self; return 0;
    case iQ:
    case iA:
      bNonComment = 1;
      *state = in == iQ ? 7 : 8;
      return end();
    case iZ:
      // Without this flag the NUL, read again in state 0, would make the clause look empty: an
      // error in a list clause, an emptied text in a condition.
      bNonComment = 1;
      stepBack();
      return end();
    case iSC:
      bNonComment = 1;
      *state = 4;
      return end();
    case iS:
      if (slashStartsComment(clause, name)) {
        *state = 4;
        return end();
      }
      *state = self;
      return 0;
    case iN:
      bNonComment = 1;
      notSignRule(clause, kind, context);
      return end();
    case iCR: {
      bNonComment = 1;
      // Validated before the line moves on, so a message carries the line on which the reference
      // stands.
      uint32_t rc = end();
      lineRule(kind, context);
      return rc;
    }
    case iCM:
    case iB:
    case iX:
      bNonComment = 1;
      return end();
    default: break;
  }
  // The operator is consumed, and what follows starts afresh in state 0.
  if (c == '=' || c == '>' || c == '<') {
    bNonComment = 1;
    return end();
  }
  if (c == ')' || c == ']') {
    bNonComment = 1;
    if (!column) {
      // No subscript is open, as in "(:A)", so the bracket belongs to the surrounding text and
      // just ends the name.
      if (bSeenLparen == 0) return end();
      // In kind 10 ":A(1)" becomes ":A[1]": "(" was exchanged when it was read, "1" collected, and
      // here ")" is exchanged as well, so the name validated is "A[1]".
      if (c == ')' && kind == kSqlCheckImport) replaceRead(clause, ']');
      appendName(name, kind == kSqlCheckImport ? ']' : c);
      bSeenLparen = 0;
      return end();
    }
    if (kind == kSqlCheckImport && c == ')') replaceRead(clause, ']');
    if (bSeenLparen != 0) appendName(name, kind == kSqlCheckImport ? ']' : c);
    bSeenLparen = 0;
    return end();
  }
  // A character of the name.
  *state = self;
  if (c == '(' && kind == kSqlCheckImport) {
    // The text and the collected character change together, so both hold the square form.
    replaceRead(clause, '[');
    c = '[';
  }
  if (c == '[' || (c == '(' && !column)) bSeenLparen = 1;
  return nameChar(c, state, name, clause, kind, level, context);
}

uint32_t s1(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context) {
  return referenceState(false, ch, state, name, record, clause, kind, level, context);
}

uint32_t s2(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context) {
  return referenceState(true, ch, state, name, record, clause, kind, level, context);
}

// Reached after a slash. A star makes it a comment; otherwise the character is put back and read
// again in state 0, and the lone slash is an error only in INTO.
uint32_t s3(char* ch, uint32_t* state, char*, ExpandedRcd*, SqlClause* clause, uint32_t kind, const char*,
            MessageContext* context) {
  if (*ch == '*' && classify(*ch, clause, kind) != iD) {
    *state = 4;
    return 0;
  }
  *state = 0;
  stepBack();
  return clause->type == kSqlInto ? intoError(kind, context) : 0;
}

uint32_t s4(char* ch, uint32_t* state, char*, ExpandedRcd*, SqlClause* clause, uint32_t kind, const char*,
            MessageContext* context) {
  Input in = classify(*ch, clause, kind);
  *state = 4;
  if (in == iZ) {
    // The NUL is put back so that state 0 ends the clause with its own tests.
    stepBack();
    *state = 0;
  } else if (in == iCR) {
    lineRule(kind, context);
    *state = 0;
  }
  return 0;
}

// Works like s1 but counts: each way out adds one to intocount, and a comma also one to
// commacount, for the comparison s0 makes at the end. A comma leads to state 0, where the next
// host variable may start.
uint32_t s5(char* ch, uint32_t* state, char* name, ExpandedRcd*, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context) {
  bNonComment = 1;
  Input in = classify(*ch, clause, kind);
  *state = 0;
  switch (in) {
    case iD: appendName(name, *ch); *state = 5; return 0;
    case iZ:
      stepBack();
      ++intocount;
      return hostEnd(name, kind, context);
    case iCM:
      ++commacount;
      ++intocount;
      return hostEnd(name, kind, context);
    // A blank leads to state 9, where another reference without a comma is an error: ":A :B" fails
    // at the second mark.
    case iB:
      ++intocount;
      *state = 9;
      return hostEnd(name, kind, context);
    case iN:
      notSignRule(clause, kind, context);
      ++intocount;
      *state = 9;
      return hostEnd(name, kind, context);
    case iS:
      if (slashStartsComment(clause, name)) {
        ++intocount;
        *state = 4;
        return hostEnd(name, kind, context);
      }
      *state = 5;
      return 0;
    case iSC:
      ++intocount;
      *state = 4;
      return hostEnd(name, kind, context);
    case iCR: {
      // As in s1, the reference is finished before the message line advances.
      ++intocount;
      uint32_t rc = hostEnd(name, kind, context);
      lineRule(kind, context);
      return rc;
    }
    case iX:
      ++intocount;
      return hostEnd(name, kind, context);
    default: break;
  }
  char c = *ch;
  *state = 5;
  if (kind == kSqlCheckImport && c == '(') {
    replaceRead(clause, '[');
    c = '[';
    bSeenLparen = 1;
  } else if (kind == kSqlCheckImport && c == ')') {
    replaceRead(clause, ']');
    c = ']';
    bSeenLparen = 0;
  }
  return nameChar(c, state, name, clause, kind, level, context);
}

uint32_t s6(char* ch, uint32_t* state, char* name, ExpandedRcd*, SqlClause* clause, uint32_t kind, const char*,
            MessageContext* context) {
  bNonComment = 1;
  Input in = classify(*ch, clause, kind);
  *state = 0;
  switch (in) {
    case iD: *state = 6; return 0;
    case iH:
      // The reference begins without passing state 0, so the name has to be cleared here.
      name[0] = 0;
      if (kind == kSqlCheckImport) replaceRead(clause, HostVarStr[0]);
      *state = 1;
      return 0;
    case iC:
      // Inside a word of a SELECT list the column mark is an ordinary character; in other clauses
      // it starts a column reference.
      if (clause->type != kSqlSelect) name[0] = 0;
      *state = clause->type == kSqlSelect ? 6 : 2;
      return 0;
    case iZ: bContinue = 0; return 0;
    case iLF:
    case iB:
    case iCM:
    case iX: return 0;
    case iCR: lineRule(kind, context); return 0;
    case iQ: *state = 7; return 0;
    case iA: *state = 8; return 0;
    case iS: *state = 3; return 0;
    case iSC: *state = 4; return 0;
    case iN: notSignRule(clause, kind, context); return 0;
    default: *state = 6; return 0;  // brackets, parentheses and any other character
  }
}

static uint32_t literalState(char quote, uint32_t self, char* ch, uint32_t* state, SqlClause* clause,
                             uint32_t kind, MessageContext* context) {
  Input in = classify(*ch, clause, kind);
  *state = self;
  // A double-byte character whose byte equals the quote does not close the literal.
  if (in != iD && *ch == quote) {
    *state = 6;
    return 0;
  }
  if (in == iZ || in == iCR) {
    *state = 0;
    uint32_t rc = fileLiteralError(clause, kind, context);
    // The NUL has been consumed and kind 10 goes on after errors, so the clause must be ended
    // here. Kind 7 ends through the severity returned.
    if (in == iZ && kind == kSqlCheckImport) bContinue = 0;
    if (in == iCR) lineRule(kind, context);
    return rc;
  }
  return 0;
}

uint32_t s7(char* ch, uint32_t* state, char*, ExpandedRcd*, SqlClause* clause, uint32_t kind, const char*,
            MessageContext* context) {
  return literalState('"', 7, ch, state, clause, kind, context);
}

uint32_t s8(char* ch, uint32_t* state, char*, ExpandedRcd*, SqlClause* clause, uint32_t kind, const char*,
            MessageContext* context) {
  return literalState('\'', 8, ch, state, clause, kind, context);
}

// Follows a blank after an INTO reference. It waits through blanks, line ends and comments; the
// end of the text goes back to state 0 for the count, and other characters are errors.
uint32_t s9(char* ch, uint32_t* state, char*, ExpandedRcd*, SqlClause* clause, uint32_t kind, const char*,
            MessageContext* context) {
  Input in = classify(*ch, clause, kind);
  *state = 9;
  switch (in) {
    case iD: *state = 0; return intoError(kind, context);
    case iZ: stepBack(); *state = 0; return 0;
    case iB:
    case iLF:
    case iX: return 0;
    case iCR: lineRule(kind, context); return 0;
    case iS: *state = 3; return 0;
    case iSC: *state = 4; return 0;
    case iN: notSignRule(clause, kind, context); return 0;
    default: *state = 0; return intoError(kind, context);
  }
}

// Indexed by the state number that the routines store, so the order here must match the numbers
// they and skipQuietRun assign.
const SqlStateRoutine SQLClauseStates[10] = {s0, s1, s2, s3, s4, s5, s6, s7, s8, s9};

// Raises the message's severity to at least 8. The warnings go through issue() instead and get a
// floor of 4.
uint32_t SQLClauseError(uint32_t number, uint32_t, MessageContext* context, const char* const* inserts,
                        uint32_t count) {
  return atLeast(MdiIssueMsg(count != 0 ? inserts : nullptr, count, number, context), kErrorFloor);
}

// Answers 1 for a single-byte character and also for positions outside the text, so the closing
// NUL gets its class from the table.
uint32_t CallNLS_Whatitis(const SqlClause* clause, uint32_t position) {
  if (clause == nullptr || clause->textSize == 0 || !clause->text) return 1;
  const char* text = clause->text.get();
  const CheckState& s = checkState();
  uint32_t length = s.textLength;
  if (length == 0 || position >= length) return 1;
  return NLS_QueryStrChar2(s.nls, text, text + position);
}

// Compares at most the size of an item's name field. Without a record no item can match, so the
// message is issued. It uses the running check's context, so it belongs inside a check.
uint32_t SQLValidateHostForm(const char* name, const ExpandedRcd* record) {
  if (name != nullptr && record != nullptr)
    for (const RecordItem* item = record->items.get(); item != nullptr; item = item->next.get())
      if (strncmp(item->name, name, sizeof item->name) == 0) return 0;
  const char* inserts[1] = {name != nullptr ? name : ""};
  return SQLClauseError(kSqlMsgBadColumn, kSqlCheckEditor, checkState().context, inserts, 1);
}

uint32_t SQLInsertBlanks(SqlClause* clause, uint32_t kind, MessageContext* context) {
  CheckState& s = checkState();
  char* text = textOf(clause);
  if (text == nullptr || ulCharCounter == 0 || ulCharCounter > s.textLength) return 0;
  uint32_t minus = ulCharCounter - 1;
  // A blank already behind the minus is reused: ":A-1" grows by 2 and ":A- 1" by 1, and both
  // become ":A - 1".
  bool blankFollows = minus + 1 < s.textLength && text[minus + 1] == ' ';
  uint32_t grow = blankFollows ? 1 : 2;
  uint32_t length = s.textLength + grow;
  auto* fresh = static_cast<char*>(CmnMalloc(length + 1));
  if (fresh == nullptr) {
    const char* none[1] = {nullptr};
    uint32_t severity = SQLClauseError(kSqlMsgNoMemory, kind, context, none, 0);
    if (kind == kSqlCheckImport) raise(severity);
    // Returned as well as raised, so running out of memory here ends the check in kind 10 too.
    return severity;
  }
  std::memcpy(fresh, text, minus);
  std::memcpy(fresh + minus, blankFollows ? " -" : " - ", grow + 1);
  std::memcpy(fresh + minus + grow + 1, text + minus + 1, s.textLength - minus - 1);
  fresh[length] = 0;
  CmnFree(text);
  clause->text = fresh;
  clause->textSize = length + 1;
  // The cached length and the counter must follow the new text. For ":A-1" the minus stood at 2,
  // the length goes from 4 to 6, and the counter becomes 5, where the "1" now stands.
  s.textLength = length;
  ulCharCounter = minus + 3;  // after the minus and the blank behind it
  return 0;
}

// Resets the shared state, then runs each clause's text through the state table. The answer is the
// severity that ended the check or the highest one recorded, whichever is larger.
uint32_t SQLValidateStatement2(uint32_t kind, SqlClause** holder, ExpandedRcd* record, const char* level,
                               ProcedureContext* exit, uint32_t singleRow, uint32_t noResplit, const NlsVars* nls) {
  CheckState& s = checkState();
  s.reset();
  s.nls = nls != nullptr ? nls : cmn::nlsVars();
  s.doubleByte = s.nls->fDbcs != 0;
  MessageContext context{0, exit};
  s.context = &context;
  ulImpCode = 0;
  commacount = 0;
  intocount = 0;
  bFirstIntoMessage = 1;
  bCompOpMsgIssued = 0;
  bSeenLparen = 0;
  HostVarStr[0] = s.nls->chSqlHostMark1 != 0 ? s.nls->chSqlHostMark1 : ':';
  HostVarStr[1] = 0;
  ColumnNameStr[0] = s.nls->chSqlHostMark2 != 0 ? s.nls->chSqlHostMark2 : '?';
  ColumnNameStr[1] = 0;
  if (holder == nullptr) return 0;
  auto orderByWithText = [&]() {
    for (const SqlClause* c = *holder; c != nullptr; c = c->next.get())
      if (c->type == kSqlOrderBy && c->textSize != 0 && c->text && *c->text.get() != 0) return true;
    return false;
  };

  // Kind 7 checks the clauses as re-split. Kind 10 re-splits after the loop, so its message lines
  // are counted on the clauses as they came in.
  if (kind != kSqlCheckImport && noResplit == 0) {
    if (SQLConvertWhereOrderby(holder, kind) == 0) return SQLClauseError(kSqlMsgNoMemory, kind, &context, nullptr, 0);
    // For kind 7 an ORDER BY with text in a single-row statement is answered with 4 at once, and
    // the clauses are not checked. Kind 10 adds its warning to the result at the end.
    if (singleRow != 0 && orderByWithText()) {
      issue(kSqlMsgOrderBySingleRow, &context);
      return kWarningFloor;
    }
  }

  uint32_t ended = 0;
  char name[kSqlNameBuffer];
  for (SqlClause* clause = *holder; clause != nullptr && ended == 0 && ulImpCode < kSevereStop;
       clause = clause->next.get()) {
    bSeenLparen = 0;
    bNonComment = 0;
    bContinue = 1;
    ulCharCounter = 0;
    const char* text = textOf(clause);
    // Bounded by the size word, so a text without a NUL is not read beyond its block, and an inner
    // NUL ends the clause early.
    s.textLength = text != nullptr ? static_cast<uint32_t>(strnlen(text, clause->textSize)) : 0;
    s.nextSkip = clause->lineSkips.get();
    if (kind == kSqlCheckImport) context.key = clause->firstLine;
    buildClasses(clause, kind);
    // Double-byte text is excluded, because there a single byte need not be a character.
    s.skipQuiet = gSkipQuietRuns && !s.doubleByte && text != nullptr;
    s.into = clause->type == kSqlInto;
    s.condition = !isListClause(clause);
    uint32_t state = 0;
    name[0] = 0;
    while (ended == 0 && bContinue != 0) {
      // The quiet run brings the position to the first character that needs a routine; that
      // character, or the NUL, is then read and handled by the routine of the state reached.
      skipQuietRun(clause, state, name, kind, &context);
      char ch = readChar(clause);
      uint32_t current = state < 10 ? state : 0;
      ended = SQLClauseStates[current](&ch, &state, name, record, clause, kind, level, &context);
    }
  }

  if (kind == kSqlCheckImport && noResplit == 0) {
    if (SQLConvertWhereOrderby(holder, kind) == 0) raise(SQLClauseError(kSqlMsgNoMemory, kind, &context, nullptr, 0));
    if (singleRow != 0 && orderByWithText())
      raise(atLeast(issue(kSqlMsgOrderBySingleRowImport, &context), kWarningFloor));
  }
  s.context = nullptr;
  return ended > ulImpCode ? ended : ulImpCode;
}

uint32_t SQLValidateStatement(uint32_t kind, SqlClause** holder, ExpandedRcd* record, const char* level,
                              ProcedureContext* exit, uint32_t singleRow, uint32_t noResplit) {
  return SQLValidateStatement2(kind, holder, record, level, exit, singleRow, noResplit, pNlsVars);
}

}  // extern "C"

namespace {

// The editor check's collection: the 76-byte completion buffer handed out, and
// the message context whose list collects the messages.
struct SyntaxCollection {
  // Must stay the first member: SQLValidateStatementSyntaxFree gets this buffer's address back and
  // casts it to the whole collection.
  ParseResult buffer;
  ProcedureContext* context;
};
static_assert(offsetof(SyntaxCollection, buffer) == 0);

void releaseCollection(SyntaxCollection* collection) {
  if (collection == nullptr) return;
  // Kept in a local, since the call that ends the context takes the pointer's address and the
  // collection is freed afterwards.
  ProcedureContext* context = collection->context;
  if (context != nullptr) {
    uint32_t code = 0;
    QYWPLFRM(&context->importArena, &code);
    if (ImportState* state = contextState(context)) state->messageListHead = nullptr;
    QYWPLBES(2, &context, 0, nullptr, nullptr);
  }
  CmnFree(collection);
}

}  // namespace

extern "C" {

// Expands the process and record parts, checks the clauses as kind 7 and hands back the severity
// and the collected messages. The expanded parts are freed, not stored back, so re-splitting
// serves the check alone.
uint32_t SQLValidateStatementSyntax(void* process, void* record, uint32_t singleRow, MessageRecord** messages,
                                    ParseResult** buffer, uint32_t) {
  // Cleared before anything can fail, so a caller finds null after each early return.
  if (messages != nullptr) *messages = nullptr;
  if (buffer != nullptr) *buffer = nullptr;
  auto* collection = static_cast<SyntaxCollection*>(CmnMalloc(sizeof(SyntaxCollection)));
  if (collection == nullptr) return kSqlMsgNoMemory;
  if (QYWPLBES(1, &collection->context, 0, nullptr, nullptr) != 0) {
    CmnFree(collection);
    return kSqlMsgNoMemory;
  }
  ProcedureContext* context = collection->context;
  // The context points into the collection, so the two have to be released together, as
  // releaseCollection does.
  context->completion = &collection->buffer;

  uint32_t severity = 0;
  void* fun = nullptr;
  void* rcd = nullptr;
  // The record is expanded only if the process could be. If either fails, nothing is checked and
  // the severity stays 0.
  if (CmnGetExpandedMemberFromOffsets(&fun, kMemberFun, process) == 0 &&
      CmnGetExpandedMemberFromOffsets(&rcd, kMemberRcd, record) == 0) {
    auto* expanded = static_cast<ExpandedFun*>(fun);
    auto* head = reinterpret_cast<SqlClause*>(expanded->sqlClauses.get());
    severity = SQLValidateStatement(kSqlCheckEditor, &head, static_cast<ExpandedRcd*>(rcd), nullptr, context,
                                    singleRow, 0);
    // Re-splitting may put another clause at the front, so the new head goes back into the process
    // before that is freed with its clauses.
    expanded->sqlClauses = reinterpret_cast<FunSqlClause*>(head);
  }
  if (fun != nullptr) CmnFreeExpandedMemberFromOffsets(fun, kMemberFun);
  if (rcd != nullptr) CmnFreeExpandedMemberFromOffsets(rcd, kMemberRcd);

  LastMessageRecord* last = context->status != nullptr ? context->status->lastMessage : nullptr;
  // Lack of memory is reported by its message number in place of a severity, and the caller gets
  // neither messages nor buffer.
  if (last != nullptr && last->number == kSqlMsgNoMemory) {
    releaseCollection(collection);
    return kSqlMsgNoMemory;
  }
  QYWUTY4M(context, nullptr, nullptr, nullptr, "3");
  ImportState* state = contextState(context);
  if (messages != nullptr) *messages = state != nullptr ? state->messageListHead : nullptr;
  // With a buffer pointer the collection passes to the caller, who reads the messages first and
  // then gives the buffer to SQLValidateStatementSyntaxFree.
  if (buffer != nullptr)
    *buffer = &collection->buffer;
  else
    releaseCollection(collection);
  return severity;
}

// Takes the buffer that SQLValidateStatementSyntax handed out; null does nothing.
void SQLValidateStatementSyntaxFree(ParseResult* context) {
  releaseCollection(reinterpret_cast<SyntaxCollection*>(context));
}

}  // extern "C"

// Read at the start of each clause and on by default. Switched off, each character goes through
// its state routine, with the same results expected.
void sqlcheck::setQuietRunSkipping(bool on) { gSkipQuietRuns = on; }
