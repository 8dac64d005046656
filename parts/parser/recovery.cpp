// Error recovery: a statement end inserted before a token that starts a new line,
// or the error terminal with the input skipped to where a statement can start.
#include <algorithm>
#include <cstring>
#include <vector>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

constexpr int kTrialAccepted = 5;

unsigned nextSlot(unsigned k) { return k >= 10 ? 4 : k + 1; }

// The parse from state-stack position `position` with `first` followed by the
// tokens of ring slots `j` to 8, on a stack of its own (nothing is changed).
int trialParse(const ParserControl* control, uint32_t position, uint16_t first, unsigned j) {
  const LrTables& t = control->tables;
  const LookaheadBuffer* ring = control->lookahead[0];
  // The states below the trial's own pushes are read from the state stack.
  long base = position;
  std::vector<uint16_t> pushed;
  auto top = [&]() -> uint16_t { return pushed.empty() ? control->stateStack[base - 1].state : pushed.back(); };
  auto depth = [&]() -> long { return base + static_cast<long>(pushed.size()); };
  auto pop = [&](long n) -> bool {
    if (n >= depth()) return false;
    long fromPushed = std::min<long>(n, static_cast<long>(pushed.size()));
    pushed.resize(pushed.size() - fromPushed);
    base -= n - fromPushed;
    return true;
  };
  auto rhsMinusOne = [&](uint16_t p) -> long {
    uint16_t v = tableRead(t.p1, t.len1, p);
    return v == 0xFFFF ? -1 : v;
  };
  auto isProduction = [&](uint16_t a) { return a >= 1 && a <= t.w[3]; };
  auto isState = [&](uint16_t a) { return a > t.w[3] && a < t.w[11]; };
  // Follows the goto of production p (whose right side is on the stack less
  // `already` states) and the goto reductions after it.
  auto reduce = [&](uint16_t p, long statesToPop) -> bool {
    for (int guard = 0; guard < 10000; ++guard) {
      if (statesToPop < 0) {
        // An empty production pops nothing.
        statesToPop = 0;
      }
      if (!pop(statesToPop)) return false;
      uint16_t g = nonterminalTarget(control, top(), tableRead(t.p2, t.len2, p));
      if (isState(g)) {
        pushed.push_back(g);
        return true;
      }
      if (!isProduction(g)) return false;
      p = g;
      statesToPop = rhsMinusOne(g);
    }
    return false;
  };

  int shifted = 0;
  uint16_t symbol = first;
  int source = -1;  // -1: the first symbol; otherwise the ring slot it came from
  unsigned lookahead = j;
  for (int steps = 0; steps < 100000; ++steps) {
    uint16_t a = terminalAction(control, top(), symbol, lookahead);
    if (isProduction(a)) {
      if (!reduce(a, rhsMinusOne(a) + 1)) return shifted;
      continue;
    }
    if (a == t.w[11]) return kTrialAccepted;
    bool shift = isState(a);
    bool shiftReduce = a > t.w[12] && a <= t.w[13];
    if (!shift && !shiftReduce) return shifted;
    ++shifted;
    if (source == 8) return 9 - static_cast<int>(j);
    if (shift) {
      pushed.push_back(a);
    } else if (!reduce(static_cast<uint16_t>(a - t.w[12]), rhsMinusOne(static_cast<uint16_t>(a - t.w[12])))) {
      return shifted;
    }
    source = source < 0 ? static_cast<int>(j) : source + 1;
    if (source > 10) return shifted;
    symbol = ring->slot[source].number;
    lookahead = nextSlot(static_cast<unsigned>(source));
  }
  return shifted;
}

// Upcoming tokens in the order the driver would read them.
std::vector<TokenRecord> upcoming(const LookaheadBuffer* ring) {
  std::vector<TokenRecord> out;
  unsigned index = ring->ringIndex;
  if (index < 4) {
    for (unsigned s = index; s <= 10; ++s) out.push_back(ring->slot[s]);
  } else {
    for (unsigned s = index; s <= 10; ++s) out.push_back(ring->slot[s]);
    for (unsigned s = 4; s < index; ++s) out.push_back(ring->slot[s]);
  }
  return out;
}

// Lays the ring out: slot 3 the offending token, slots 4 to 10 the tokens after it.
void layOutWindow(ParserControl* control, const TokenRecord& offending) {
  std::vector<TokenRecord> next = upcoming(control->lookahead[0]);
  LookaheadBuffer* other = control->lookahead[1];
  other->slot[3] = offending;
  for (unsigned s = 4; s <= 10; ++s) other->slot[s] = next[s - 4];
  // Tokens beyond the seven of the ring are read again before the lexer's.
  for (size_t i = next.size(); i > 7; --i) control->pushback.push_back(next[i - 1]);
  other->ringIndex = 4;
  std::swap(control->lookahead[0], control->lookahead[1]);
}

TokenRecord inserted(const TokenRecord& model, uint16_t number, uint32_t line, uint16_t column, const char* text,
                     uint16_t length) {
  TokenRecord t = model;
  t.zero = 0;
  t.specialIndex = 0;
  t.number = number;
  t.line = line;
  t.column = column;
  t.length = length;
  t.flags = 0x40;
  t.zero2 = 0;
  t.text.set(text);
  return t;
}

uint32_t internalFailure(ParserControl* control, const TokenRecord& at, uint32_t reason) {
  uint32_t reason32 = reason;
  MessageInsert second{nullptr, &reason32, 4, 'X', 0};
  const char* name = dialectOf(control).recoveryName;
  MessageInsert first{&second, name, static_cast<uint16_t>(std::strlen(name)), 'C', 0};
  return parserFileError(control, 2001, at.line, at.column, &first, 2);
}

// Skips tokens up to a ";" or a name that begins a line and is followed by "=".
// Returns true when it stopped at a ";".
uint32_t resynchronise(ParserControl* control, LexerState* lexer, const TokenRecord& offending, bool* atSemicolon) {
  LookaheadBuffer* ring = control->lookahead[0];
  auto read = [&](TokenRecord& out) -> uint32_t {
    if (ring->ringIndex <= 10) {
      out = ring->slot[ring->ringIndex++];
      return 0;
    }
    return nextRingToken(control, lexer, &out);
  };
  TokenRecord a{}, b{};
  uint32_t rc = read(a);
  if (rc == 0) rc = read(b);
  if (rc != 0) return rc;
  TokenRecord before = offending;
  *atSemicolon = false;
  while (a.number != dialectOf(control).tokEof) {
    if (a.number == kTokSemicolon) {
      *atSemicolon = true;
      break;
    }
    if (a.number == dialectOf(control).tokName && a.line > before.line && b.number == lexer->equalsToken) break;
    before = a;
    a = b;
    rc = read(b);
    if (rc != 0) return rc;
  }
  // The window restarts at A.
  std::vector<TokenRecord> keep{a, b};
  for (unsigned s = ring->ringIndex; s <= 10; ++s) keep.push_back(ring->slot[s]);
  for (unsigned s = 4; s <= 10; ++s) {
    if (s - 4 < keep.size()) {
      ring->slot[s] = keep[s - 4];
    } else {
      rc = nextRingToken(control, lexer, &ring->slot[s]);
      if (rc != 0) return rc;
    }
  }
  ring->ringIndex = 4;
  return 0;
}

}  // namespace

extern "C" uint32_t QYWPLERR(ParserControl* control, LexerState* lexer, TokenRecord* current,
                             const TokenRecord* previous, uint8_t* proceed) {
  *proceed = 0;
  if (control->highestSeverity < 8) control->highestSeverity = 8;
  const TokenRecord offending = *current;
  layOutWindow(control, offending);
  LookaheadBuffer* ring = control->lookahead[0];

  // A statement end left out at the end of a line.
  const ParserDialect& dialect = dialectOf(control);
  if (offending.number == dialect.tokEof || offending.number == dialect.tokProcessOption ||
      offending.line != previous->line) {
    if (control->stateTop >= 1 &&
        trialParse(control, control->stateTop, lexer->semicolon.number, 3) >= 3) {
      *current = inserted(lexer->semicolon, lexer->semicolon.number, previous->line, 0,
                          lexer->semicolon.text.get(), 1);
      ring->ringIndex = 3;
      uint16_t column = previous->column;
      MessageInsert second{nullptr, &column, 2, 'X', 0};
      MessageInsert first{&second, ";", 1, 'C', 0};
      uint32_t rc = parserFileError(control, 2004, previous->line, previous->column, &first, 2);
      if (rc != 0) return rc;
      *proceed = 0x80;
      return 0;
    }
  }

  // The error terminal: pop to a state that takes it.
  uint32_t position = 0;
  for (uint32_t i = control->stateTop; i >= 1; --i) {
    if (trialParse(control, i, dialectOf(control).tokError, ring->ringIndex) >= 1) {
      position = i;
      break;
    }
  }
  if (position == 0) {
    uint32_t rc = internalFailure(control, offending, 1);
    return rc;
  }
  uint32_t removed = control->stateTop - position;
  uint16_t abandoned = 0;
  if (removed > 0 && removed <= control->parseTop) {
    uint16_t lowest = parseEntry(control, control->parseTop - removed + 1).token.number;
    if (lowest == lexer->ifToken || lowest == lexer->whileToken) abandoned = lowest;
  }
  control->parseTop = static_cast<uint16_t>(removed <= control->parseTop ? control->parseTop - removed : 0);
  control->stateTop = static_cast<uint16_t>(position);

  uint32_t messageLine = offending.line;
  uint16_t messageColumn = offending.column;
  bool atEnd = false;
  if (offending.number == kTokSemicolon) {
    ring->ringIndex = 3;
  } else if (offending.number == dialectOf(control).tokEof) {
    messageLine = previous->line;
    messageColumn = previous->column;
    atEnd = true;
  } else if (offending.number == dialectOf(control).tokProcessOption) {
    messageLine = previous->line;
    messageColumn = previous->column;
  } else {
    bool atSemicolon = false;
    uint32_t rc = resynchronise(control, lexer, offending, &atSemicolon);
    if (rc != 0) return rc;
    ring = control->lookahead[0];
    if (!atSemicolon) {
      ring->slot[3] = inserted(lexer->semicolon, lexer->semicolon.number, ring->slot[4].line - 1,
                               lexer->longestLine, lexer->semicolon.text.get(), 1);
      ring->ringIndex = 3;
    }
  }

  uint32_t rc;
  if (atEnd) {
    rc = parserFileError(control, 2005, messageLine, messageColumn, nullptr, 0);
  } else {
    uint16_t column = messageColumn;
    MessageInsert insert{nullptr, &column, 2, 'X', 0};
    rc = parserFileError(control, 2006, messageLine, messageColumn, &insert, 1);
  }
  if (rc != 0) return rc;
  current->number = dialectOf(control).tokError;

  if (abandoned != 0) {
    // The abandoned IF or WHILE is read again with a dummy condition, so that its
    // block still pairs with its END.
    if (ring->ringIndex < 3) return internalFailure(control, offending, 2);
    const bool isIf = abandoned == lexer->ifToken;
    auto* texts = static_cast<char*>(parserAllocate(control, 31, &rc));
    if (texts == nullptr) return rc;
    char* name = texts;
    std::memcpy(name, control->insertedText, 23);
    char* equals = texts + 23;
    std::memcpy(equals, "=", 2);
    char* keyword = texts + 25;
    std::memcpy(keyword, isIf ? "IF" : "WHILE", isIf ? 3 : 6);
    unsigned index = ring->ringIndex;
    uint32_t line = ring->slot[index].line;
    ring->slot[index - 3] = inserted(offending, dialectOf(control).tokName, line, 0, name, 22);
    ring->slot[index - 2] = inserted(offending, lexer->equalsToken, line, 0, equals, 1);
    ring->slot[index - 1] = inserted(offending, dialectOf(control).tokName, line, 0, name, 22);
    *current = inserted(offending, abandoned, line, 0, keyword, isIf ? 2 : 5);
    ring->ringIndex = static_cast<uint16_t>(index - 3);
  }
  *proceed = 0x80;
  return 0;
}
