// Set-up and release of the records of one parse: control record, lexer state,
// work arrays, tables, pseudo-token and statement-start tokens.
#include <cstring>
#include <iterator>
#include <new>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

// Byte sizes of the work arrays. With 6-byte state entries, 2-byte temporary entries and 24-byte
// parse entries they hold 33, 33 and 83 elements.
constexpr uint16_t kStateStackBytes = 200;
constexpr uint16_t kTempStackBytes = 66;
constexpr uint16_t kParseStackBytes = 2000;
constexpr uint16_t kLongestLineLimit = 3000;
constexpr uint32_t kNone = 0xFFFFFFFFu;

const char kInsertedText[23] = "--- Inserted Token ---";


// The block starts as 0xFF bytes, not zeros, so a slot never written doesn't read as zero. The
// caller must test for null and release the block with CmnFree.
void* allocFilled(uint32_t size) {
  void* p = CmnMalloc(size);
  if (p != nullptr) std::memset(p, 0xFF, size);
  return p;
}

// The lexer keeps the caller's text pointer without copying, so the text must outlive the parse. A
// missing text becomes an empty one, which spares later code a null test. Flags are OR-ed in
// because parserOpen may already have set the keep-comments bit.
void setTexts(ParserControl* control, LexerState* lexer, const ParserSetup& setup) {
  static const char kEmpty[] = "";
  const ParserTexts* texts = setup.texts;
  lexer->optionStart = kNone;
  lexer->optionEnd = kNone;
  lexer->text = texts != nullptr && texts->text != nullptr ? texts->text : kEmpty;
  if (control->mode == 0) {
    if (setup.callerKind == 0 && texts != nullptr && texts->optionStart != kNone) {
      // A segment that does not lie wholly inside the text means none.
      size_t length = std::strlen(lexer->text);
      // Both ends are 0-based and inclusive. In a text of 10 characters 4 to 9 is accepted, while
      // 4 to 10 or 6 to 5 leaves both at kNone.
      if (texts->optionStart < length && texts->optionEnd < length && texts->optionEnd >= texts->optionStart) {
        lexer->optionStart = texts->optionStart;
        lexer->optionEnd = texts->optionEnd;
      }
    }
  } else if (texts == nullptr || texts->secondText == nullptr) {
    lexer->flags |= 0x10;
  }
}

// The statement-start tokens of a dialect: its start words looked up in its
// keyword lists. Both are constant tables, so every open of a parse would look
// up the same words again; the tokens are kept per thread for the last few sets
// of tables, keyed by the tables themselves.
class StartTokenMemo {
 public:
  // The array has two slots fewer than the lexer's list, which spends its first two on the count
  // and the semicolon: 18 - 2 = 16 start words.
  struct Tokens {
    uint16_t start[sizeof LexerState::startTokens / sizeof(uint16_t) - 2];
    uint16_t ifToken, whileToken;
  };

  // The result points into the memo itself and holds only until a later keep() overwrites that
  // entry, so callers copy from it at once.
  const Tokens* find(const ParserDialect& dialect) const {
    for (const Entry& e : entries_)
      if (e.used && sameTables(e, dialect)) return &e.tokens;
    return nullptr;
  }
  // Entries are replaced in turn, so a fifth set of tables overwrites the first. There is no test
  // for duplicates: call this only after find() has missed.
  void keep(const ParserDialect& dialect, const Tokens& tokens) {
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % kEntries;
    e.used = true;
    std::memcpy(e.keywords, dialect.keywords, sizeof e.keywords);
    e.startWords = dialect.startWords;
    e.startWordCount = dialect.startWordCount;
    e.tokens = tokens;
  }

 private:
  static constexpr int kEntries = 4;
  struct Entry {
    bool used = false;
    DialectGroup keywords[8];
    const char* const* startWords;
    uint8_t startWordCount;
    Tokens tokens;
  };
  // Tables are matched by address and count, not by content. An equal table elsewhere merely
  // misses, but one changed in place would still match and yield old tokens, so the tables must
  // stay constant.
  static bool sameTables(const Entry& e, const ParserDialect& d) {
    return e.startWords == d.startWords && e.startWordCount == d.startWordCount &&
           std::memcmp(e.keywords, d.keywords, sizeof e.keywords) == 0;
  }
  Entry entries_[kEntries];
  int next_ = 0;
};

// Looks the dialect's start words up into `list` (count first, ";" second) and
// the IF and WHILE tokens into the lexer.
uint32_t findStartTokens(ParserControl* control, LexerState* lexer, const ParserDialect& dialect, uint16_t semicolon) {
  // Padding bytes have no defined value and could make equal groups compare unequal under memcmp;
  // this assertion rules padding out.
  static_assert(sizeof(DialectGroup) == sizeof(const DialectWord*) + sizeof(size_t), "groups are compared by bytes");
  thread_local StartTokenMemo memo;
  uint16_t* list = lexer->startTokens;
  // The count includes the semicolon: three start words give a count of 4, with their tokens in
  // elements 2 to 4.
  list[0] = static_cast<uint16_t>(dialect.startWordCount + 1);
  list[1] = semicolon;
  if (const StartTokenMemo::Tokens* kept = memo.find(dialect)) {
    std::memcpy(list + 2, kept->start, dialect.startWordCount * sizeof(uint16_t));
    lexer->ifToken = kept->ifToken;
    lexer->whileToken = kept->whileToken;
    return 0;
  }
  // This must come before the loop, which would otherwise write past the 16 free slots. The memo
  // may be asked first because a kept set has already passed this test.
  if (dialect.startWordCount > std::size(StartTokenMemo::Tokens{}.start)) return kParseNoKeyword;
  for (uint8_t i = 0; i < dialect.startWordCount; ++i) {
    const char* word = dialect.startWords[i];
    uint8_t found = 0;
    uint16_t number = 0;
    uint32_t rc = QYWPLKWD(control, lexer, word, static_cast<uint16_t>(std::strlen(word)), &number, &found);
    if (rc != 0) return rc;
    // A start word absent from the dialect's own keyword lists fails the whole set-up instead of
    // being skipped.
    if (!(found & 0x80)) return kParseNoKeyword;
    list[2 + i] = number;
    // A dialect without IF or WHILE among its start words leaves that token at the 0 it got when
    // the lexer state was created.
    if (std::strcmp(word, "IF") == 0) lexer->ifToken = number;
    if (std::strcmp(word, "WHILE") == 0) lexer->whileToken = number;
  }
  StartTokenMemo::Tokens tokens{};
  std::memcpy(tokens.start, list + 2, dialect.startWordCount * sizeof(uint16_t));
  tokens.ifToken = lexer->ifToken;
  tokens.whileToken = lexer->whileToken;
  // Reached only when every word was found, so a failed look-up is never remembered and the next
  // open tries again.
  memo.keep(dialect, tokens);
  return 0;
}

}  // namespace

// The initialiser ends at 0x7F, and the language fills the rest with 0. Bytes outside this table's
// letters gain class 1 only in a parse's own copy, through the national characters.
extern "C" const unsigned char YWPLIDS[256] = {
    // 0x00 - 0x2F: "-" (0x2D) is class 2
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0,
    // 0x30 - 0x3F: digits
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0,
    // 0x40 - 0x5F: "A" to "Z", "_"
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 2,
    // 0x60 - 0x7F: "a" to "z"
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0,
    // 0x80 - 0xFF
};

uint32_t parserOpen(const ParserSetup& setup, ParserControl** controlOut, LexerState** lexerOut) {
  *controlOut = nullptr;
  *lexerOut = nullptr;
  // The empty braces zero every member without an initialiser of its own. parserClose depends on
  // this: arrays not yet allocated are null and ownsContext is false.
  auto* control = new (std::nothrow) ParserControl{};
  auto* lexer = new (std::nothrow) LexerState{};
  if (control == nullptr || lexer == nullptr) {
    delete control;
    delete lexer;
    return kParseNoMemory;
  }
  *controlOut = control;
  *lexerOut = lexer;

  const ParserDialect& dialect = setup.dialect != nullptr ? *setup.dialect : kCurrentDialect;
  control->dialect = &dialect;
  lexer->dialect = &dialect;
  const LrStatementTable& table = *dialect.tables;
  const uint16_t* w = table.p0;
  LrTables& t = control->tables;
  // The words are copied, but the five tables are only pointed to, so the dialect's tables must
  // outlive the control record.
  std::memcpy(t.w, w, sizeof t.w);
  t.p1 = table.p1;
  t.p2 = table.p2;
  t.p3 = table.p3;
  t.p4 = table.p4;
  t.p5 = table.p5;
  t.len1 = uint32_t{w[3]} + w[5];
  t.len2 = uint32_t{w[3]} + w[6];
  t.len3 = w[7];
  t.len4 = w[8];
  t.len5 = w[2];
  t.reductionFlags = dialect.reductionFlags;

  control->result = setup.result;
  control->callerKind = setup.callerKind;
  control->mode = setup.texts != nullptr ? setup.texts->mode : 0;
  control->parseKind = setup.parseKind;
  control->flags = setup.parseKind == 2 || setup.parseKind == 3 ? 0 : 0x80;
  std::memcpy(control->insertedText, kInsertedText, sizeof kInsertedText);
  control->texts = setup.texts;
  control->lineMap = control->mode == 1 && setup.texts != nullptr ? setup.texts->lineMap1 : nullptr;
  control->reduce = setup.reduce;
  control->reduceData = setup.reduceData;
  control->arena.first = setup.arenaFirst;
  control->arena.current = setup.arenaFirst;
  // When continuing in an existing arena, current must be its last block while first stays the
  // head of the chain. With no arena both remain null.
  while (control->arena.current != nullptr && control->arena.current->next)
    control->arena.current = control->arena.current->next.get();

  if (setup.messageContext != nullptr) {
    control->messageContext = setup.messageContext;
  } else {
    // Ownership is noted only after the open succeeds, so parserClose never closes a borrowed
    // context or one that failed to open.
    uint32_t rc = QYWPLBES(1, &control->messageContext, control->zeroWord, nullptr, nullptr);
    if (rc != 0) return rc;
    control->ownsContext = true;
  }
  // The line buffer counts from 1 and needs a NUL: 3000 characters fill elements 1 to 3000 and the
  // NUL takes 3001, the last of its 3002.
  if (setup.longestLine > kLongestLineLimit) return kParseLineTooLong;

  // Lexer state.
  lexer->longestLine = setup.longestLine;
  lexer->lineCounter = setup.firstLine - 1;
  lexer->firstColumn = 1;
  lexer->column = 1;
  const char* national = setup.nationalChars;
  if (national == nullptr && pNlsVars != nullptr) national = pNlsVars->achNationalChars;
  static const char kNoNational[6] = {0, 0, 0, 0, 0, 0};
  if (national == nullptr) national = kNoNational;
  // The not-sign and the decimal point have defaults, but the second not-sign stays 0 if none is
  // given.
  lexer->notSign = national[3] != 0 ? national[3] : '^';
  lexer->secondNotSign = national[4];
  lexer->decimalPoint = national[5] != 0 ? national[5] : '.';
  if (setup.keepComments) lexer->flags |= 0x20;
  // Each parse changes its own copy, so one parse's national characters cannot affect another's.
  std::memcpy(lexer->classes, YWPLIDS, sizeof lexer->classes);
  for (int i = 0; i < 3; ++i) {
    if (national[i] == 0) continue;
    // The cast keeps characters above 0x7F from becoming negative indexes where char is signed.
    lexer->classes[static_cast<unsigned char>(national[i])] = 1;
    uint32_t lower = dialect.lowerCaseEquivalent(&national[i]);
    if (lower != 0) lexer->classes[lower & 0xFF] = 1;
  }
  dialect.leadByteTable(lexer->leadBytes);
  setTexts(control, lexer, setup);

  // The pseudo-token ";" and the statement-start tokens.
  uint16_t length = 1, token = 0;
  if (!(QYWPLSPC(lexer, ";", &length, &token) & 0x80)) return kParseNoSemicolon;
  uint32_t rc = 0;
  // A token holds its text as a 4-byte link into part memory, so the semicolon is stored in the
  // arena instead of pointing at a literal.
  auto* semicolonText = static_cast<char*>(parserAllocate(control, 2, &rc));
  if (semicolonText == nullptr) return rc;
  semicolonText[0] = ';';
  lexer->semicolon.number = token;
  lexer->semicolon.length = 1;
  lexer->semicolon.text.set(semicolonText);
  rc = findStartTokens(control, lexer, dialect, token);
  if (rc != 0) return rc;
  // The previous look-up received length by address, so it is set again before reuse.
  length = 1;
  if (!(QYWPLSPC(lexer, "=", &length, &token) & 0x80)) return kParseNoEquals;
  lexer->equalsToken = token;

  // Work arrays.
  control->stateStack = static_cast<StateEntry*>(allocFilled(kStateStackBytes));
  control->tempStack = static_cast<uint16_t*>(allocFilled(kTempStackBytes));
  control->parseStack = static_cast<ParseStackEntry*>(allocFilled(kParseStackBytes));
  control->lookahead[0] = static_cast<LookaheadBuffer*>(allocFilled(sizeof(LookaheadBuffer)));
  control->lookahead[1] = static_cast<LookaheadBuffer*>(allocFilled(sizeof(LookaheadBuffer)));
  // One test covers all five requests; blocks that were obtained stay in the control record, where
  // parserClose frees them.
  if (!control->stateStack || !control->tempStack || !control->parseStack || !control->lookahead[0] ||
      !control->lookahead[1])
    return kParseNoMemory;
  control->stateSize = kStateStackBytes;
  control->stateCapacity = kStateStackBytes / sizeof(StateEntry);
  control->tempSize = kTempStackBytes;
  control->tempCapacity = kTempStackBytes / 2;
  control->parseSize = kParseStackBytes;
  // Division drops the remainder: 2000 / 24 gives 83 entries and leaves 8 bytes unused.
  control->parseCapacity = kParseStackBytes / sizeof(ParseStackEntry);
  return 0;
}

// Either argument may be null. The arena is handed back, not freed, and passes to the caller; the
// result record and the texts are left alone. With a borrowed context the message list stays null
// and the code 0.
ParserOutputs parserClose(ParserControl* control, LexerState* lexer) {
  ParserOutputs out;
  if (control != nullptr) {
    // Everything the caller gets must be read out before the control record is deleted below.
    out.arenaFirst = control->arena.first;
    if (control->ownsContext)
      out.code = QYWPLBES(2, &control->messageContext, 0, &out.messageList, &out.messageArena);
    CmnFree(control->stateStack);
    CmnFree(control->tempStack);
    CmnFree(control->parseStack);
    CmnFree(control->lookahead[0]);
    CmnFree(control->lookahead[1]);
    delete control;
  }
  delete lexer;
  return out;
}
