// Helpers shared by the units of the statement parser.
#pragma once

#include "statement_parser.h"

// Parse-stack entry i (1-based).
inline ParseStackEntry& parseEntry(ParserControl* control, uint32_t i) { return control->parseStack[i - 1]; }
// Entry at position `fromTop` counted from the top (1 = the top entry).
inline ParseStackEntry& stackFromTop(ParserControl* control, uint32_t fromTop) {
  return control->parseStack[control->parseTop - fromTop];
}
inline StateEntry& stateEntry(ParserControl* control, uint32_t i) { return control->stateStack[i - 1]; }
inline uint16_t& tempEntry(ParserControl* control, uint32_t i) { return control->tempStack[i - 1]; }

// Table reads, 1-based and checked against the array lengths; a read outside an
// array gives 0, which no look-up accepts as a match.
inline uint16_t tableRead(const uint16_t* array, uint32_t length, long index) {
  return index >= 1 && static_cast<unsigned long>(index) <= length ? array[index - 1] : 0;
}

// The terminal action of state `state` for the current token, reading lookahead
// tokens from ring slot `k` on.
uint16_t terminalAction(const ParserControl* control, uint16_t state, uint16_t terminal, unsigned k);
// The target of the nonterminal transition of `state` for nonterminal `x`.
uint16_t nonterminalTarget(const ParserControl* control, uint16_t state, uint16_t x);

// Next token for the ring: tokens pushed back by the recovery first, then the lexer.
uint32_t nextRingToken(ParserControl* control, LexerState* lexer, TokenRecord* out);

// parserAllocate with its common case inline: room left in the arena's current
// block. Everything else (a new block, a large request, a bad size) goes to it.
inline void* parserAllocateQuick(ParserControl* control, uint32_t size, uint32_t* code) {
  ArenaBlock* block = control->arena.current;
  if (size != 0 && size <= kArenaBlockBytes - sizeof(ArenaBlock) && control->arena.first != nullptr &&
      block != nullptr) {
    uint32_t rounded = (size + 3u) & ~3u;
    if (uint32_t{block->used} + rounded <= kArenaBlockBytes) {
      void* out = reinterpret_cast<char*>(block) + block->used;
      block->used = static_cast<uint16_t>(block->used + rounded);
      *code = 0;
      return out;
    }
  }
  return parserAllocate(control, size, code);
}

// A TOKEN node holding a copy of `from` under `code`.
inline TokenNode* parserTokenNode(ParserControl* control, const TokenRecord& from, uint16_t code, uint32_t* rc) {
  auto* n = static_cast<TokenNode*>(parserAllocateQuick(control, sizeof(TokenNode), rc));
  if (n != nullptr) {
    n->kind = kNodeToken;
    n->token = from;
    n->token.number = code;
  }
  return n;
}

// The frame of a reduction procedure: an empty right side takes the default step;
// otherwise `action(first, length, &rc)` builds the tree from the right side,
// whose first parse-stack entry is `first`, and on success the right side
// becomes that entry, holding the left side and the tree.
template <typename Action>
inline uint32_t parserReduceWith(ParserControl* control, uint32_t production, uint32_t lhsSymbol, Action&& action) {
  uint16_t rhsMinusOne = control->tables.p1[production - 1];
  if (rhsMinusOne == 0xFFFF) return parserDefaultStep(control, production, lhsSymbol);
  const uint32_t top = control->parseTop;
  if (uint32_t{rhsMinusOne} >= top) return kParseBadSize;
  ParseStackEntry* first = control->parseStack + (top - rhsMinusOne - 1);
  uint32_t rc = 0;
  void* tree = action(first, uint32_t{rhsMinusOne} + 1, &rc);
  if (rc != 0) return rc;
  control->parseTop = static_cast<uint16_t>(top - rhsMinusOne);
  first->token.number = static_cast<uint16_t>(lhsSymbol);
  if (tree != nullptr) first->tree.set(tree);
  return 0;
}

// Text of a token.
inline const char* tokenText(const TokenRecord& t) { return t.text.get(); }

// ---------------------------------------------------------------------------
// Dialects: the parser's code is shared by the current and the older statement
// language; everything that differs between them is read from one record.
// ---------------------------------------------------------------------------
#ifndef LR_STATEMENT_TABLE_DEFINED
#include "ywtabl1.h"
#endif

struct DialectWord {
  uint16_t token;
  const char* text;
};
struct DialectGroup {
  const DialectWord* words;
  size_t count;
};

struct ParserDialect {
  const LrStatementTable* tables;
  const unsigned char* reductionFlags;  // byte p - 1 for production p
  DialectGroup keywords[8];             // by length 1 to 8
  DialectGroup operators[2];            // one and two characters
  // The class tokens, in the order the lexer and the recovery take them.
  uint16_t tokError, tokString, tokDbcsString, tokEof, tokName, tokInteger, tokProcessOption, tokDecimal;
  // Statement words after ";" in the statement-start list (IF and WHILE among them).
  const char* const* startWords;
  uint8_t startWordCount;
  // Names in internal-error inserts. The arena allocator is shared by both
  // languages, yet each names it in its own spelling.
  const char* mainName;
  const char* allocatorName;
  const char* lexerName;
  const char* keywordName;
  const char* recoveryName;
  const char* stackName;
  bool specialWordStep;  // names go through the special-word check
  bool lineMapping;      // reported lines go through the caller's line maps
  // The national-language operations the lexer and the line reader use.
  void (*leadByteTable)(unsigned char* table);  // 1 for each lead byte of the 256
  char* (*strUpper)(char* s, uint32_t flags);
  uint32_t (*queryStr)(const char* s, char** fault);
  uint32_t (*strLenSosi)(const char* s);
  uint32_t (*lowerCaseEquivalent)(const char* p);
};

extern const ParserDialect kCurrentDialect;
extern const ParserDialect kOlderDialect;

// The dialect of a parse (the current one when none was named).
inline const ParserDialect& dialectOf(const ParserControl* control) {
  return control->dialect != nullptr ? *control->dialect : kCurrentDialect;
}
inline const ParserDialect& dialectOf(const LexerState* lexer) {
  return lexer != nullptr && lexer->dialect != nullptr ? *lexer->dialect : kCurrentDialect;
}

// The ParseResult entry of an internal code that no procedure described itself,
// under the language's procedure names; and the numeric inserts turned into digits.
void parserDescribeInternalCode(ParseResult* result, uint32_t code, const ParserDialect& dialect);
void parserNumbersToDigits(ParseResult* result);

// The output arguments both main procedures share, cleared on entry and filled
// by the common finish.
struct ParserEntryOutputs {
  uint8_t* notSignUsed;
  void** statements;
  CommentCell** comments;
  ArenaBlock** arenaFirst;
  ArenaBlock** messageArena;
  MessageRecord** messages;
  ParseResult* result;
  uint32_t* returnCode;
};
void parserClearOutputs(const ParserEntryOutputs& out);
// The set-up of a main procedure's parse from its arguments; the caller adds its
// reduction step and language.
ParserSetup parserEntrySetup(ParserTexts* texts, uint8_t parseKind, uint32_t firstLine, uint16_t longestLine,
                             uint8_t callerKind, uint8_t keepComments, const char* nationalChars,
                             ProcedureContext* context, const ParserEntryOutputs& out);
// Closes the parse and hands out its arena, messages, severity and internal
// code under the names of the set-up's language.
void parserFinishEntry(ParserControl* control, LexerState* lexer, const ParserSetup& setup, uint32_t code,
                       const ParserEntryOutputs& out);

// The action of production `production` of the current grammar over the top
// `length` parse-stack entries, without the common stack step; the older grammar
// runs it for the productions both languages share.
void* parserCurrentAction(ParserControl* control, uint32_t production, uint32_t length, uint32_t* rc);
// The code of the TOKEN node production `production` of the current grammar
// builds from its one symbol; 0 when its action is another.
uint16_t parserTokenProductionCode(uint32_t production);
