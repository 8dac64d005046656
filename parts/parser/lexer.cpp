// The statement lexer: names and keywords, numbers, string and graphic literals,
// operators and comments, one token ahead of the driver.
#include <cstring>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

struct Word {
  uint16_t token;
  const char* text;
};

// Keywords by length (1 to 8), in ascending token order within a length.
const Word kKeywords1[] = {{93, "R"}};
const Word kKeywords2[] = {{22, "IS"},  {34, "OR"},  {48, "HP"},  {62, "PA"},  {66, "PF"},
                           {110, "EQ"}, {111, "GE"}, {112, "GT"}, {113, "IN"}, {114, "LE"},
                           {115, "LT"}, {116, "NE"}, {129, "TO"}, {159, "IF"}};
const Word kKeywords3[] = {
    {4, "DED"},   {5, "DUP"},   {7, "EOF"},   {8, "ERR"},   {9, "FMT"},   {10, "FNA"},  {11, "FNF"},
    {12, "FUL"},  {13, "HRD"},  {14, "LOK"},  {18, "NRF"},  {21, "UNQ"},  {23, "NOT"},  {33, "FOR"},
    {35, "YEB"},  {37, "AND"},  {51, "KMX"},  {58, "QL5"},  {63, "PA1"},  {64, "PA2"},  {65, "PA3"},
    {67, "PF1"},  {78, "PF2"},  {84, "PF3"},  {85, "PF4"},  {86, "PF5"},  {87, "PF6"},  {88, "PF7"},
    {89, "PF8"},  {90, "PF9"},  {94, "RED"},  {96, "SCO"},  {99, "BAW"},  {120, "END"}, {127, "SET"}};
const Word kKeywords4[] = {
    {19, "PAGE"},  {24, "NULL"},  {28, "DATA"},  {31, "SCAN"},  {40, "BLUE"},  {43, "DARK"},  {46, "FULL"},
    {52, "MONO"},  {68, "PF10"},  {69, "PF11"},  {70, "PF12"},  {71, "PF13"},  {72, "PF14"},  {73, "PF15"},
    {74, "PF16"},  {75, "PF17"},  {76, "PF18"},  {77, "PF19"},  {79, "PF20"},  {80, "PF21"},  {81, "PF22"},
    {82, "PF23"},  {83, "PF24"},  {91, "PINK"},  {100, "TURQ"}, {117, "CALL"}, {118, "DXFR"}, {119, "ELSE"},
    {123, "FIND"}, {124, "MOVE"}, {126, "RETR"}, {128, "TEST"}, {130, "XFER"}};
const Word kKeywords5[] = {{2, "ALARM"},   {6, "EMPTY"},   {20, "REPLY"},  {25, "BLANK"},  {27, "CLEAR"},
                           {29, "NULLS"},  {32, "TRUNC"},  {39, "BLINK"},  {45, "ENTER"},  {47, "GREEN"},
                           {50, "ZORVS"},  {61, "KS700"},  {102, "JWJIX"}, {106, "WHITE"}, {108, "WINNT"},
                           {125, "MOVEA"}, {160, "WHILE"}};
const Word kKeywords6[] = {{3, "CURSOR"},   {16, "NOMAPS"},  {17, "NONTVL"},  {26, "BLANKS"},  {41, "BRIGHT"},
                           {42, "BYPASS"},  {49, "ZORBMP"},  {56, "NORMAL"},  {57, "NTTOVA"},  {60, "QL5GUI"},
                           {95, "RVIDEO"},  {101, "USCORE"}, {107, "WINGUI"}, {109, "YELLOW"}, {121, "QYWAID"},
                           {122, "QYWSYS"}, {146, "QYWRTN"}, {149, "QYWFLO"}};
const Word kKeywords7[] = {{30, "NUMERIC"}, {36, "YEBTOVA"},  {44, "DEFINED"},  {54, "KROTOVA"},
                           {59, "QL5TOVA"}, {92, "PROTECT"},  {97, "SOLARIS"},  {103, "JWBATCH"},
                           {105, "YULTOVA"}, {148, "QYWCLOS"}};
const Word kKeywords8[] = {{15, "MODIFIED"}, {38, "AUTOSKIP"}, {53, "KROBATCH"},
                           {55, "NOHILITE"}, {98, "SOLATOVA"}, {104, "YULBATCH"}};
const Word kOperators1[] = {{1, ";"},   {132, ","}, {133, "("}, {135, "+"}, {136, "-"},
                            {139, "."}, {140, ")"}, {142, "*"}, {144, "/"}, {145, "["},
                            {147, "="}, {150, "<"}, {152, "]"}, {153, ">"}};
const Word kOperators2[] = {{143, "//"}, {151, "<="}, {154, ">="}, {155, "=<"},
                            {156, "=>"}, {157, "=^"}, {158, "^="}};

struct Group {
  const Word* words;
  size_t count;
};
#define GROUP(a) Group{a, sizeof(a) / sizeof(a[0])}
const Group kKeywordGroups[8] = {GROUP(kKeywords1), GROUP(kKeywords2), GROUP(kKeywords3), GROUP(kKeywords4),
                                 GROUP(kKeywords5), GROUP(kKeywords6), GROUP(kKeywords7), GROUP(kKeywords8)};
const Group kOperatorGroups[2] = {GROUP(kOperators1), GROUP(kOperators2)};
#undef GROUP

constexpr uint16_t kLongestKeyword = 8;
constexpr uint16_t kLongestToken = 2000;
const char kProcessOptionText[] = "--- Process Option ---";

bool lookUp(const Group& group, const char* text, uint16_t length, uint16_t* token) {
  for (size_t i = 0; i < group.count; ++i) {
    const Word& w = group.words[i];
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
void upperCase(char* text, uint32_t length, uint32_t flags) {
  for (uint32_t i = 0; i < length; ++i) {
    // A byte above 0x7F may start a double-byte character whose second byte looks
    // like a letter: such texts go through the national-language operation.
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      NLS_StrUpper(text, flags);
      return;
    }
  }
  for (uint32_t i = 0; i < length; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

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
  uint32_t end = lexer->lineLength;
  while (end >= from && end > 0 && lexer->line[end] == ' ') --end;
  if (from > lexer->lineLength || end < from) return 0;
  uint32_t length = end - from + 1;
  uint32_t rc = 0;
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

uint32_t scanName(ParserControl* control, LexerState* lexer, TokenRecord& t, uint32_t& length) {
  char* out = lexer->textBuffer;
  bool cut = false;
  bool first = true;
  for (;;) {
    const char* p = &lexer->line[lexer->column];
    if (*p == 0) break;
    uint32_t bytes;
    if (lexer->leadBytes[static_cast<unsigned char>(*p)])
      bytes = p[1] != 0 ? 2 : 1;
    else if (first || lexer->classes[static_cast<unsigned char>(*p)] == 1 ||
             lexer->classes[static_cast<unsigned char>(*p)] == 2)
      bytes = 1;
    else
      break;
    first = false;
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
  upperCase(out, length, 1);
  uint16_t token = kTokName;
  uint8_t found = 0;
  if (length <= kLongestKeyword) {
    uint32_t rc = QYWPLKWD(control, lexer, out, static_cast<uint16_t>(length), &token, &found);
    if (rc != 0) return rc;
  }
  t.number = (found & 0x80) ? token : uint16_t{kTokName};
  return QYWPLQYW(control, lexer, &t, out);
}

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
  t.number = kTokString;
  if (length > kLongestToken) {
    parserFillResult(control->result, 2001, "QYWPLTKN", 1, 2);
    return kParseLiteralTooLong;
  }
  if (!closed) {
    uint32_t rc = parserFileError(control, 2007, t.line, t.column, nullptr, 0);
    if (rc != 0) return rc;
  } else if (length == 2) {
    uint32_t rc = fileWithColumn(control, 2016, t.line, t.column);
    if (rc != 0) return rc;
  }
  if (q == '\'') upperCase(out, length, 0);
  return 0;
}

uint32_t scanNumber(ParserControl* control, LexerState* lexer, TokenRecord& t, uint32_t& length) {
  char* out = lexer->textBuffer;
  const char point = lexer->decimalPoint;
  bool decimal = false;
  uint32_t errorColumn = 0;
  uint32_t total = 0;
  for (;;) {
    char c = lexer->line[lexer->column];
    if (isDigit(c)) {
    } else if (c == point && c != 0) {
      if (decimal && errorColumn == 0) errorColumn = lexer->column;
      decimal = true;
    } else {
      break;
    }
    if (total < kLongestToken) out[length++] = c;
    ++total;
    ++lexer->column;
  }
  out[length] = 0;
  t.number = decimal ? kTokDecimal : kTokInteger;
  if (errorColumn == 0) {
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
  t.number = kTokEof;
  uint32_t length = 0;
  bool made = false;
  const char* fixedText = nullptr;
  while (!made) {
    if (lexer->flags & 0x40) {
      lexer->flags &= ~0x40;
      t.number = kTokProcessOption;
      t.line = lexer->lineCounter;
      t.column = 1;
      length = 22;
      fixedText = kProcessOptionText;
      made = true;
      break;
    }
    while (lexer->line[lexer->column] == ' ') ++lexer->column;
    if (lexer->line[lexer->column] == 0) {
      if (lexer->flags & 0x80) break;
      uint32_t rc = QYWPLRL1(control, lexer);
      if (rc != 0) return rc;
      ++lexer->lineCounter;
      lexer->column = lexer->firstColumn;
      continue;
    }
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
      rc = scanNumber(control, lexer, t, length);
      made = true;
    } else {
      char* line = lexer->line;
      uint32_t col = lexer->column;
      char c1 = line[col + 1];
      char c2 = c1 != 0 ? line[col + 2] : 0;
      if (line[col] == '/' && c1 == '*') {
        rc = recordComment(control, lexer, col);
        if (rc != 0) return rc;
        skipRestOfLine(lexer);
        continue;
      }
      const char sns = lexer->secondNotSign;
      if (sns != 0 && sns != lexer->notSign && ((line[col] == sns && c1 == '=') || (line[col] == '=' && c1 == sns))) {
        uint32_t at = line[col] == sns ? col : col + 1;
        line[at] = lexer->notSign;
        // The line holds the text's characters from lineStart on, one for one.
        if (lexer->lineStart != nullptr && lexer->lineStart[at - 1] == sns)
          lexer->notSignPlaces.push_back(lexer->lineStart + (at - 1));
        lexer->flags |= 0x08;
        c1 = line[col + 1];
      }
      const char ns = lexer->notSign;
      uint16_t token = 0;
      uint16_t opLength = 0;
      if (ns != 0 && line[col] == ns && c1 == '=') {
        token = 158;
        opLength = 2;
      } else if (ns != 0 && line[col] == '=' && c1 == ns) {
        token = 157;
        opLength = 2;
      } else {
        opLength = c1 != 0 ? 2 : 1;
        if (line[col] == '/' && c1 == '/' && c2 == '*') opLength = 1;
        if (!(QYWPLSPC(lexer, &line[col], &opLength, &token) & 0x80)) token = 0;
      }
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
      if (token == kTokSemicolon) {
        rc = recordComment(control, lexer, lexer->column);
        if (rc != 0) return rc;
        skipRestOfLine(lexer);
      }
    }
    if (rc != 0) return rc;
  }

  uint32_t rc = 0;
  auto* text = static_cast<char*>(parserAllocate(control, length + 1, &rc));
  if (text == nullptr) return rc;
  std::memcpy(text, fixedText != nullptr ? fixedText : lexer->textBuffer, length);
  text[length] = 0;
  t.text.set(text);
  t.length = static_cast<uint16_t>(length);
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
  if (out->number == kTokName && out->length == 1 && next.number == kTokString && next.line == out->line &&
      next.column == out->column + 1 && out->text && out->text.get()[0] == 'G') {
    uint32_t length = uint32_t{next.length} + 1;
    auto* text = static_cast<char*>(parserAllocate(control, length + 1, &rc));
    if (text == nullptr) return rc;
    text[0] = 'G';
    std::memcpy(text + 1, next.text.get(), next.length);
    text[length] = 0;
    out->number = kTokDbcsString;
    out->length = static_cast<uint16_t>(length);
    out->text.set(text);
    out->flags = 0;
    out->specialIndex = 0;
    if (control->flags & 0x80) {
      // Between the quotes only double-byte characters are allowed.
      char inner[kLongestToken + 1];
      uint32_t n = next.length >= 2 ? next.length - 2u : 0u;
      std::memcpy(inner, next.text.get() + 1, n);
      inner[n] = 0;
      char* fault = nullptr;
      if (NLS_QueryStr(inner, &fault) != 2) {
        rc = fileWithColumn(control, 112, out->line, out->column);
        if (rc != 0) return rc;
      }
    }
    rc = scan(control, lexer);
  }
  return rc;
}

uint32_t QYWPLKWD(ParserControl* control, LexerState* /*lexer*/, const char* text, uint16_t length,
                  uint16_t* token, uint8_t* found) {
  *found = 0;
  if (length == 0) {
    parserFillResult(control->result, 2001, "QYWPLKWD", 1, 2);
    return kParseKeywordLength;
  }
  if (length > kLongestKeyword) return 0;
  if (lookUp(kKeywordGroups[length - 1], text, length, token)) *found = 0x80;
  return 0;
}

uint8_t QYWPLSPC(LexerState* /*lexer*/, const char* text, uint16_t* length, uint16_t* token) {
  if (*length == 2 && lookUp(kOperatorGroups[1], text, 2, token)) return 0x80;
  *length = 1;
  return lookUp(kOperatorGroups[0], text, 1, token) ? 0x80 : 0;
}

uint16_t QYWPLD2C(uint32_t value, uint8_t signedFlag, uint8_t zeroFill, uint8_t leftJustify, char* field) {
  std::memset(field, ' ', 11);
  bool negative = (signedFlag & 0x80) && static_cast<int32_t>(value) < 0;
  uint32_t magnitude = negative ? 0u - value : value;
  for (int i = 10; i >= 1; --i) {
    field[i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (zeroFill & 0x80) {
    field[0] = negative ? '-' : '0';
    return 11;
  }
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
  if (text == nullptr || length == 0 || length > 10 ||
      (length == 10 && std::memcmp(text, "4294967295", 10) > 0)) {
    *code = 25;
    return;
  }
  for (uint16_t i = 0; i < length; ++i) {
    if (!isDigit(text[i])) {
      *code = 25;
      return;
    }
    *value = *value * 10 + static_cast<uint32_t>(text[i] - '0');
  }
}

}  // extern "C"
