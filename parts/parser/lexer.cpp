// The statement lexer: names and keywords, numbers, string and graphic literals,
// operators and comments, one token ahead of the driver.
#include <cstring>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

// Splits statement lines into tokens, staying one token ahead of the caller. QYWPLTKN hands out
// lexer->pending and calls scan to refill it. scan reads further lines through QYWPLRL1 when the
// current one runs out, picks a scanner by the first character, and copies the token's text out of
// the shared lexer->textBuffer. lexer->column is the cursor all scanners advance. Faults in the
// text are filed as messages and scanning goes on; a nonzero return code ends it.
constexpr uint16_t kLongestKeyword = 8;
// Longer names and numbers are cut to this many bytes, while a longer string literal, quotes
// included, fails the scan.
constexpr uint16_t kLongestToken = 2000;
const char kProcessOptionText[] = "--- Process Option ---";

// Compares exactly `length` bytes, so the group passed in must hold words of that length. On a
// miss *token keeps its old value, and scan relies on that when it presets 0.
bool lookUp(const DialectGroup& group, const char* text, uint16_t length, uint16_t* token) {
  for (size_t i = 0; i < group.count; ++i) {
    const DialectWord& w = group.words[i];
    if (w.text[0] == text[0] && std::memcmp(w.text, text, length) == 0) {
      *token = w.token;
      return true;
    }
  }
  return false;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Upper-cases a token's text: ASCII letters here, anything else through the
// national-language operation (double-byte letters too when `flags` bit 0 is set).
void upperCase(const ParserDialect& dialect, char* text, uint32_t length, uint32_t flags) {
  // The whole text is checked before a letter is changed, so strUpper gets it unaltered. strUpper
  // receives no length, so callers must have ended the text with a NUL.
  for (uint32_t i = 0; i < length; ++i) {
    // A byte above 0x7F may start a double-byte character whose second byte looks
    // like a letter: such texts go through the national-language operation.
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      dialect.strUpper(text, flags);
      return;
    }
  }
  for (uint32_t i = 0; i < length; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

// The column serves twice: as the message's position and as its two-byte numeric insert. The
// insert points at a local that lives only until this call returns.
uint32_t fileWithColumn(ParserControl* control, uint16_t number, uint32_t line, uint16_t column) {
  uint16_t value = column;
  MessageInsert insert{nullptr, &value, 2, 'X', 0};
  return parserFileError(control, number, line, column, &insert, 1);
}

// Records the comment that starts at `from` (blanks before it skipped) when
// comments are kept; nothing for a blank rest of line.
uint32_t recordComment(ParserControl* control, LexerState* lexer, uint32_t from) {
  if (!(lexer->flags & 0x20)) return 0;
  while (from <= lexer->lineLength && lexer->line[from] == ' ') ++from;
  // The line's characters stand at 1 to lineLength. With from = 5, lineLength = 12 and a blank at
  // 12, end stops at 11 and the length is 7.
  uint32_t end = lexer->lineLength;
  while (end >= from && end > 0 && lexer->line[end] == ' ') --end;
  if (from > lexer->lineLength || end < from) return 0;
  uint32_t length = end - from + 1;
  uint32_t rc = 0;
  // One block holds the record and, straight after it, the text. The text gets no NUL, so
  // record->length alone tells where it ends.
  auto* record = static_cast<CommentRecord*>(parserAllocate(control, sizeof(CommentRecord) + length, &rc));
  if (record == nullptr) return rc;
  auto* cell = static_cast<CommentCell*>(parserAllocate(control, sizeof(CommentCell), &rc));
  if (cell == nullptr) return rc;
  record->line = lexer->lineCounter;
  record->column = static_cast<uint16_t>(from);
  record->length = static_cast<uint16_t>(length);
  std::memcpy(reinterpret_cast<char*>(record + 1), &lexer->line[from], length);
  cell->record.set(record);
  if (lexer->commentLast == nullptr)
    lexer->commentFirst = cell;
  else
    lexer->commentLast->next.set(cell);
  lexer->commentLast = cell;
  return 0;
}

// Ends the current line: the next scan reads a new one.
void skipRestOfLine(LexerState* lexer) { lexer->column = static_cast<uint16_t>(lexer->lineLength + 1); }

// Collects the name, upper-cases it, then looks it up as a keyword. The first character is
// accepted unchecked because scan has already classified it.
uint32_t scanName(ParserControl* control, LexerState* lexer, TokenRecord& t, uint32_t& length) {
  char* out = lexer->textBuffer;
  bool cut = false;
  bool first = true;
  for (;;) {
    const char* p = &lexer->line[lexer->column];
    if (*p == 0) break;
    uint32_t bytes;
    // A double-byte character is taken whole whatever its second byte is. A lead byte right before
    // the NUL counts as one byte, so the cursor can't step over the line's end.
    if (lexer->leadBytes[static_cast<unsigned char>(*p)])
      bytes = p[1] != 0 ? 2 : 1;
    else if (first || lexer->classes[static_cast<unsigned char>(*p)] == 1 ||
             lexer->classes[static_cast<unsigned char>(*p)] == 2)
      bytes = 1;
    else
      break;
    first = false;
    // Once something was dropped, nothing more is stored, so the text stays a true beginning of
    // the name. At length 1999 a two-byte character is dropped, and a later single byte that would
    // fit is dropped too.
    if (length + bytes <= kLongestToken && !cut) {
      std::memcpy(out + length, p, bytes);
      length += bytes;
    } else {
      cut = true;
    }
    lexer->column = static_cast<uint16_t>(lexer->column + bytes);
  }
  out[length] = 0;
  if (cut) {
    uint32_t rc = fileWithColumn(control, 2010, t.line, t.column);
    if (rc != 0) return rc;
  }
  const ParserDialect& dialect = dialectOf(lexer);
  // Must come before the lookup, which compares bytes exactly.
  upperCase(dialect, out, length, 1);
  uint16_t token = dialect.tokName;
  uint8_t found = 0;
  if (length <= kLongestKeyword) {
    uint32_t rc = QYWPLKWD(control, lexer, out, static_cast<uint16_t>(length), &token, &found);
    if (rc != 0) return rc;
  }
  t.number = (found & 0x80) ? token : dialect.tokName;
  // The special-word step runs after the number is set and gets the token by pointer, so it can
  // still change it.
  if (!dialect.specialWordStep) return 0;
  return QYWPLQYW(control, lexer, &t, out);
}

// Keeps the quotes and leaves doubled quotes doubled: 'it''s' becomes 'IT''S' with length 7. Each
// byte read writes one byte, so the text is never longer than the rest of the line.
uint32_t scanString(ParserControl* control, LexerState* lexer, TokenRecord& t, uint32_t& length) {
  char* out = lexer->textBuffer;
  const char q = lexer->line[lexer->column];
  out[length++] = q;
  ++lexer->column;
  bool closed = false;
  for (;;) {
    const char* p = &lexer->line[lexer->column];
    if (*p == 0) break;
    if (*p == q) {
      if (p[1] == q) {
        out[length++] = q;
        out[length++] = q;
        lexer->column = static_cast<uint16_t>(lexer->column + 2);
        continue;
      }
      out[length++] = q;
      ++lexer->column;
      closed = true;
      break;
    }
    // The pair is copied together so that its second byte is never compared with the quote.
    if (lexer->leadBytes[static_cast<unsigned char>(*p)] && p[1] != 0) {
      out[length++] = p[0];
      out[length++] = p[1];
      lexer->column = static_cast<uint16_t>(lexer->column + 2);
      continue;
    }
    out[length++] = *p;
    ++lexer->column;
  }
  out[length] = 0;
  t.number = dialectOf(lexer).tokString;
  if (length > kLongestToken) {
    parserFillResult(control->result, 2001, dialectOf(lexer).lexerName, 1, 2);
    return kParseLiteralTooLong;
  }
  // A literal can't run on to the next line. An unclosed one is reported at its opening quote and
  // still delivered as a string token, without a closing quote.
  if (!closed) {
    uint32_t rc = parserFileError(control, 2007, t.line, t.column, nullptr, 0);
    if (rc != 0) return rc;
  } else if (length == 2) {
    // Two bytes with a closing quote are an empty literal. An unclosed quote plus one letter also
    // has length 2, but it took the branch above.
    uint32_t rc = fileWithColumn(control, 2016, t.line, t.column);
    if (rc != 0) return rc;
  }
  // Only single-quoted text is upper-cased, with double-byte letters left alone; text in double
  // quotes keeps its case.
  if (q == '\'') upperCase(dialectOf(lexer), out, length, 0);
  return 0;
}

// Reports at most one fault per number, at the column where it begins; 0 means none. For 1.2.3 at
// column 5 that is column 8, the second point. The token is delivered either way.
uint32_t scanNumber(ParserControl* control, LexerState* lexer, TokenRecord& t, uint32_t& length) {
  char* out = lexer->textBuffer;
  const char point = lexer->decimalPoint;
  bool decimal = false;
  uint32_t errorColumn = 0;
  uint32_t total = 0;
  for (;;) {
    char c = lexer->line[lexer->column];
    // A digit needs no work here and falls through to the store below. The test for c != 0 matters
    // when no decimal point is set: a NUL would otherwise match it and the loop would run past the
    // line.
    if (isDigit(c)) {
    } else if (c == point && c != 0) {
      if (decimal && errorColumn == 0) errorColumn = lexer->column;
      decimal = true;
    } else {
      break;
    }
    // total counts every character while length stops at the limit, so the checks below see the
    // real size.
    if (total < kLongestToken) out[length++] = c;
    ++total;
    ++lexer->column;
  }
  out[length] = 0;
  t.number = decimal ? dialectOf(lexer).tokDecimal : dialectOf(lexer).tokInteger;
  if (errorColumn == 0) {
    // The order decides which fault is named. 123. at column 10 gives 10 + 4 - 1 = 13, the
    // trailing point; a 19-digit integer at column 1 gives 19, its first digit too many.
    if (total > kLongestToken)
      errorColumn = t.column + kLongestToken;
    else if (decimal && total > 19)
      errorColumn = t.column + 19;
    else if (decimal && out[length - 1] == point)
      errorColumn = t.column + length - 1;
    else if (!decimal && total > 18)
      errorColumn = t.column + 18;
  }
  if (errorColumn != 0) {
    uint32_t rc = fileWithColumn(control, 2020, t.line, static_cast<uint16_t>(errorColumn));
    if (rc != 0) return rc;
  }
  return 0;
}

// One token into the pending slot.
uint32_t scan(ParserControl* control, LexerState* lexer) {
  TokenRecord t{};
  t.number = dialectOf(lexer).tokEof;
  uint32_t length = 0;
  bool made = false;
  const char* fixedText = nullptr;
  while (!made) {
    // The flag is cleared at once, so each setting yields one marker token. The cursor isn't
    // moved, and the next scan goes on in the current line.
    if (lexer->flags & 0x40) {
      lexer->flags &= ~0x40;
      t.number = dialectOf(lexer).tokProcessOption;
      t.line = lexer->lineCounter;
      t.column = 1;
      // The marker text's length without its NUL; the two must change together.
      length = 22;
      fixedText = kProcessOptionText;
      made = true;
      break;
    }
    while (lexer->line[lexer->column] == ' ') ++lexer->column;
    if (lexer->line[lexer->column] == 0) {
      // Leaves `made` false, which is how the end of the text is told from a token further down.
      if (lexer->flags & 0x80) break;
      uint32_t rc = QYWPLRL1(control, lexer);
      if (rc != 0) return rc;
      ++lexer->lineCounter;
      lexer->column = lexer->firstColumn;
      continue;
    }
    // Noted before a scanner moves the cursor, since the scanners use this position for their
    // messages.
    t.line = lexer->lineCounter;
    t.column = lexer->column;
    const char* p = &lexer->line[lexer->column];
    unsigned char c = static_cast<unsigned char>(*p);
    uint32_t rc = 0;
    if (lexer->leadBytes[static_cast<unsigned char>(*p)] || lexer->classes[c] == 1) {
      rc = scanName(control, lexer, t, length);
      made = true;
    } else if (c == '\'' || c == '"') {
      rc = scanString(control, lexer, t, length);
      made = true;
    } else if (isDigit(static_cast<char>(c)) ||
               (c == static_cast<unsigned char>(lexer->decimalPoint) && c != 0 && isDigit(p[1]))) {
      // A point starts a number only when a digit follows, as in .5; otherwise it goes to the
      // operator lookup.
      rc = scanNumber(control, lexer, t, length);
      made = true;
    } else {
      char* line = lexer->line;
      uint32_t col = lexer->column;
      char c1 = line[col + 1];
      char c2 = c1 != 0 ? line[col + 2] : 0;
      // A comment always runs to the end of its line; a closing mark is not looked for, and text
      // after one is part of the comment.
      if (line[col] == '/' && c1 == '*') {
        rc = recordComment(control, lexer, col);
        if (rc != 0) return rc;
        skipRestOfLine(lexer);
        continue;
      }
      const char sns = lexer->secondNotSign;
      // The second not-sign is rewritten to the main one in the line buffer, so the tests below
      // need to know only one. It counts only beside an equals sign.
      if (sns != 0 && sns != lexer->notSign && ((line[col] == sns && c1 == '=') || (line[col] == '=' && c1 == sns))) {
        uint32_t at = line[col] == sns ? col : col + 1;
        line[at] = lexer->notSign;
        // The line holds the text's characters from lineStart on, one for one.
        if (lexer->lineStart != nullptr && lexer->lineStart[at - 1] == sns)
          lexer->notSignPlaces.push_back(lexer->lineStart + (at - 1));
        lexer->flags |= 0x08;
        // c1 was read before the replacement and is out of date when the not-sign came second.
        c1 = line[col + 1];
      }
      const char ns = lexer->notSign;
      uint16_t token = 0;
      uint16_t opLength = 0;
      // The operator table spells the not-sign as ^, whatever character the line uses. The token's
      // text is still copied from the line.
      if (ns != 0 && line[col] == ns && c1 == '=') {
        opLength = 2;
        QYWPLSPC(lexer, "^=", &opLength, &token);
      } else if (ns != 0 && line[col] == '=' && c1 == ns) {
        opLength = 2;
        QYWPLSPC(lexer, "=^", &opLength, &token);
      } else {
        opLength = c1 != 0 ? 2 : 1;
        // Here the first slash stands alone, so that the next scan sees the comment start behind
        // it instead of a double slash and a star.
        if (line[col] == '/' && c1 == '/' && c2 == '*') opLength = 1;
        if (!(QYWPLSPC(lexer, &line[col], &opLength, &token) & 0x80)) token = 0;
      }
      // An unknown character is reported and stepped over, and the loop goes on to find a real
      // token.
      if (token == 0) {
        rc = fileWithColumn(control, 2008, lexer->lineCounter, static_cast<uint16_t>(col));
        if (rc != 0) return rc;
        ++lexer->column;
        continue;
      }
      t.number = token;
      std::memcpy(lexer->textBuffer, &line[col], opLength);
      length = opLength;
      lexer->column = static_cast<uint16_t>(col + opLength);
      made = true;
      // Whatever follows a semicolon on its line is taken as a comment, so a second statement
      // there is never scanned.
      if (token == kTokSemicolon) {
        rc = recordComment(control, lexer, lexer->column);
        if (rc != 0) return rc;
        skipRestOfLine(lexer);
      }
    }
    if (rc != 0) return rc;
  }

  uint32_t rc = 0;
  // The text needs its own memory because the next scan overwrites textBuffer. Even the end token
  // gets an empty string, so the text is never null.
  auto* text = static_cast<char*>(parserAllocateQuick(control, length + 1, &rc));
  if (text == nullptr) return rc;
  std::memcpy(text, fixedText != nullptr ? fixedText : lexer->textBuffer, length);
  text[length] = 0;
  t.text.set(text);
  t.length = static_cast<uint16_t>(length);
  // The end token stands just behind the last one: after a token ending at 3/12 it is at 3/13, but
  // if column 12 is the longest line it is at 4/1.
  if (!made) {
    if (lexer->lastColumn >= lexer->longestLine) {
      t.line = lexer->lastLine + 1;
      t.column = 1;
    } else {
      t.line = lexer->lastLine;
      t.column = static_cast<uint16_t>(lexer->lastColumn + 1);
    }
  } else {
    lexer->lastLine = t.line;
    lexer->lastColumn = static_cast<uint16_t>(t.column + (length > 0 ? length - 1 : 0));
  }
  lexer->pending = t;
  return 0;
}

}  // namespace

// Names are padded with blanks to eight characters. The order isn't strictly alphabetical (QYWAID
// stands before QYWACOS), so a halving search would miss entries.
const char kSpecialWords[111][9] = {
    "QYWABS  ", "QYWAID  ", "QYWACOS ", "QYWAPP  ", "QYWASIN ", "QYWATAN ", "QYWATAN2", "QYWBYTES", "QYWC10  ",
    "QYWC11  ", "QYWCEIL ", "QYWCLOS ", "QYWCNVCM", "QYWCOMIT", "QYWCONCT", "QYWCONV ", "QYWCONVT", "QYWCOS  ",
    "QYWCOSH ", "QYWDAY  ", "QYWDAYL ", "QYWDAYLC", "QYWDEST ", "QYWDESTP", "QYWDLCER", "QYWDLCON", "QYWDLDBD",
    "QYWDLERR", "QYWDLKEY", "QYWDLKYL", "QYWDLLEV", "QYWDLPCB", "QYWDLPRO", "QYWDLPSB", "QYWDLRST", "QYWDLSEG",
    "QYWDLSSG", "QYWDLSTC", "QYWDLTRM", "QYWDTE  ", "QYWDTEL ", "QYWDTELC", "QYWEXP  ", "QYWFEC  ", "QYWFLADD",
    "QYWFLDIV", "QYWFLMOD", "QYWFLMUL", "QYWFLO  ", "QYWFLOOR", "QYWFLSET", "QYWFLSUB", "QYWFREXP", "QYWG10  ",
    "QYWG11  ", "QYWLDEXP", "QYWLOC  ", "QYWLOG  ", "QYWLOG10", "QYWLTERM", "QYWMAX  ", "QYWMIN  ", "QYWMNO  ",
    "QYWMODF ", "QYWMSG  ", "QYWNCMPR", "QYWOVER ", "QYWOVERS", "QYWPOW  ", "QYWPRCSN", "QYWPURGE", "QYWRCODE",
    "QYWREPLY", "QYWROLLB", "QYWROUND", "QYWRT2  ", "QYWRT8  ", "QYWRTN  ", "QYWSBLKT", "QYWSCCWS", "QYWSCMPR",
    "QYWSCNCT", "QYWSCOPY", "QYWSCRPT", "QYWSEGM ", "QYWSEGTR", "QYWSFIND", "QYWSIN  ", "QYWSINH ", "QYWSNULT",
    "QYWSQCOD", "QYWSQISL", "QYWSQLCA", "QYWSQRD3", "QYWSQRRM", "QYWSQRT ", "QYWSQWN1", "QYWSQWN6", "QYWSSET ",
    "QYWSTLEN", "QYWSTOKN", "QYWSYS  ", "QYWTAN  ", "QYWTANH ", "QYWTIM  ", "QYWTST  ", "QYWUIERR", "QYWUILOC",
    "QYWUSR  ", "QYWUSRID", "QYWWAIT "};

extern "C" {

uint32_t QYWPLTKN(ParserControl* control, LexerState* lexer, TokenRecord* out) {
  *out = lexer->pending;
  uint32_t rc = scan(control, lexer);
  if (rc != 0) return rc;
  const TokenRecord& next = lexer->pending;
  const ParserDialect& dialect = dialectOf(lexer);
  // Joins G and a literal that touches it into one graphic literal: G'AB' gives length 5. With a
  // blank between them they stay two tokens. A small g works too, as names are already
  // upper-cased.
  if (out->number == dialect.tokName && out->length == 1 && next.number == dialect.tokString &&
      next.line == out->line &&
      next.column == out->column + 1 && out->text && out->text.get()[0] == 'G') {
    uint32_t length = uint32_t{next.length} + 1;
    auto* text = static_cast<char*>(parserAllocateQuick(control, length + 1, &rc));
    if (text == nullptr) return rc;
    text[0] = 'G';
    std::memcpy(text + 1, next.text.get(), next.length);
    text[length] = 0;
    out->number = dialect.tokDbcsString;
    out->length = static_cast<uint16_t>(length);
    out->text.set(text);
    out->flags = 0;
    out->specialIndex = 0;
    if (control->flags & 0x80) {
      // Between the quotes only double-byte characters are allowed.
      char inner[kLongestToken + 1];
      // Drops the two quotes, and keeps the subtraction from wrapping for a text shorter than two.
      uint32_t n = next.length >= 2 ? next.length - 2u : 0u;
      std::memcpy(inner, next.text.get() + 1, n);
      inner[n] = 0;
      char* fault = nullptr;
      if (dialect.queryStr(inner, &fault) != 2) {
        rc = fileWithColumn(control, 112, out->line, out->column);
        if (rc != 0) return rc;
      }
    }
    // The literal is now part of *out; without this second scan the next call would hand it out
    // again.
    rc = scan(control, lexer);
  }
  return rc;
}

// Keywords are grouped by length, so a six-letter word is searched in keywords[5]. The text must
// already be in upper case. Length 0 is an error, while a word over eight letters is simply not
// found.
uint32_t QYWPLKWD(ParserControl* control, LexerState* lexer, const char* text, uint16_t length,
                  uint16_t* token, uint8_t* found) {
  *found = 0;
  const ParserDialect& dialect = lexer != nullptr && lexer->dialect != nullptr ? *lexer->dialect : dialectOf(control);
  if (length == 0) {
    parserFillResult(control->result, 2001, dialect.keywordName, 1, 2);
    return kParseKeywordLength;
  }
  if (length > kLongestKeyword) return 0;
  if (lookUp(dialect.keywords[length - 1], text, length, token)) *found = 0x80;
  return 0;
}

// `length` goes in as the characters available and comes back as those used: two are tried first,
// then one. After a miss it is 1 and *token is unchanged.
uint8_t QYWPLSPC(LexerState* lexer, const char* text, uint16_t* length, uint16_t* token) {
  const ParserDialect& dialect = dialectOf(lexer);
  if (*length == 2 && lookUp(dialect.operators[1], text, 2, token)) return 0x80;
  *length = 1;
  return lookUp(dialect.operators[0], text, 1, token) ? 0x80 : 0;
}

// Fills an 11-character field, sign place first and ten digits after it, with no NUL. Signed -42
// gives eight blanks and -42; left-justified 42 gives 42 and returns 2. Zero fill wins over left
// justification.
uint16_t QYWPLD2C(uint32_t value, uint8_t signedFlag, uint8_t zeroFill, uint8_t leftJustify, char* field) {
  std::memset(field, ' ', 11);
  bool negative = (signedFlag & 0x80) && static_cast<int32_t>(value) < 0;
  // Unsigned subtraction also handles the most negative value: 0x80000000 gives 2147483648 without
  // overflow.
  uint32_t magnitude = negative ? 0u - value : value;
  for (int i = 10; i >= 1; --i) {
    field[i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (zeroFill & 0x80) {
    field[0] = negative ? '-' : '0';
    return 11;
  }
  // Stops at the last digit, so zero still shows one 0.
  int first = 1;
  while (first < 10 && field[first] == '0') field[first++] = ' ';
  if (leftJustify & 0x80) {
    char digits[11];
    int n = 0;
    if (negative) digits[n++] = '-';
    for (int i = first; i <= 10; ++i) digits[n++] = field[i];
    std::memset(field, ' ', 11);
    std::memcpy(field, digits, n);
    return static_cast<uint16_t>(n);
  }
  if (negative) field[first - 1] = '-';
  return 11;
}

void QYWPLC2D(const char* text, uint16_t length, uint32_t* value, uint32_t* code) {
  *value = 0;
  *code = 0;
  // For ten digits, byte order equals numeric order: 4294967295 passes and 4294967296 gives code
  // 25, so the sum below can't overflow.
  if (text == nullptr || length == 0 || length > 10 ||
      (length == 10 && std::memcmp(text, "4294967295", 10) > 0)) {
    *code = 25;
    return;
  }
  for (uint16_t i = 0; i < length; ++i) {
    // *value keeps the digits read so far (12x leaves 12), so callers must go by the code.
    if (!isDigit(text[i])) {
      *code = 25;
      return;
    }
    *value = *value * 10 + static_cast<uint32_t>(text[i] - '0');
  }
}

}  // extern "C"
