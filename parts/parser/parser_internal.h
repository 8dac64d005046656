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

// Text of a token.
inline const char* tokenText(const TokenRecord& t) { return t.text.get(); }
