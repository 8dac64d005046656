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

// The next ring slot after `k` (slots 4-10 go round).
inline unsigned nextRingSlot(unsigned k) { return k >= 10 ? 4 : k + 1; }

// The terminal action of state `state` for the current token, reading lookahead
// tokens from ring slot `k` on. Inline: the driver asks it for every token.
inline uint16_t terminalAction(const ParserControl* control, uint16_t state, uint16_t terminal, unsigned k) {
  const LrTables& t = control->tables;
  long base = tableRead(t.p2, t.len2, state);
  if (tableRead(t.p3, t.len3, base + terminal) != terminal) return tableRead(t.p4, t.len4, base);
  uint16_t a = tableRead(t.p4, t.len4, base + terminal);
  const LookaheadBuffer* ring = control->lookahead[0];
  for (int depth = 0; a > t.w[13] && depth < 8; ++depth) {
    long lookahead = a - t.w[13];
    uint16_t next = k <= 10 ? ring->slot[k].number : t.w[10];
    if (tableRead(t.p3, t.len3, lookahead + next) == next) {
      a = tableRead(t.p4, t.len4, lookahead + next);
      k = nextRingSlot(k);
    } else {
      a = tableRead(t.p4, t.len4, lookahead);
    }
  }
  return a > t.w[13] ? t.w[12] : a;
}

// The target of the nonterminal transition of `state` for nonterminal `x`.
inline uint16_t nonterminalTarget(const ParserControl* control, uint16_t state, uint16_t x) {
  const LrTables& t = control->tables;
  long n = long{state} + x;
  if (tableRead(t.p1, t.len1, n) == x) return tableRead(t.p2, t.len2, n);
  return tableRead(t.p5, t.len5, x);
}

// QYWPLPSH and the default reduction step, inline for the driver; the stack
// grows out of line.
inline uint32_t pushToken(ParserControl* control, const TokenRecord& token) {
  if (uint32_t{control->parseTop} + 1 > control->parseCapacity) return QYWPLPSH(control, &token);
  ++control->parseTop;
  ParseStackEntry& entry = parseEntry(control, control->parseTop);
  entry.token = token;
  entry.tree.setOffset(0);
  return 0;
}

inline uint32_t defaultStep(ParserControl* control, uint32_t production, uint32_t lhsSymbol) {
  uint16_t rhsMinusOne = control->tables.p1[production - 1];
  if (rhsMinusOne == 0xFFFF) {
    TokenRecord empty{};
    empty.number = static_cast<uint16_t>(lhsSymbol);
    return pushToken(control, empty);
  }
  if (rhsMinusOne >= control->parseTop) return kParseBadSize;  // a table that does not fit the stack
  control->parseTop = static_cast<uint16_t>(control->parseTop - rhsMinusOne);
  parseEntry(control, control->parseTop).token.number = static_cast<uint16_t>(lhsSymbol);
  return 0;
}

// Arena allocation: a bump in the current block when the request fits there,
// QYWPLMAL otherwise.
inline void* arenaAllocate(ParserControl* control, uint32_t size, uint32_t* code) {
  ArenaBlock* current = control->arena.first != nullptr ? control->arena.current : nullptr;
  uint32_t rounded = (size + 3u) & ~3u;
  if (size != 0 && current != nullptr && rounded <= kArenaBlockBytes - sizeof(ArenaBlock) &&
      uint32_t{current->used} + rounded <= kArenaBlockBytes) {
    void* out = reinterpret_cast<char*>(current) + current->used;
    current->used = static_cast<uint16_t>(current->used + rounded);
    return out;
  }
  return parserAllocate(control, size, code);
}

// Next token for the ring: tokens pushed back by the recovery first, then the lexer.
uint32_t nextRingToken(ParserControl* control, LexerState* lexer, TokenRecord* out);

// Text of a token.
inline const char* tokenText(const TokenRecord& t) { return t.text.get(); }
