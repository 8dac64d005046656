// The table-driven LR driver: reductions are tried on a copy of the state stack
// before they are performed, so a token that is an error never triggers an action.
#include <cstring>
#include <vector>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

unsigned nextSlot(unsigned k) { return k >= 10 ? 4 : k + 1; }

bool isProduction(const LrTables& t, uint16_t a) { return a >= 1 && a <= t.w[3]; }
bool isState(const LrTables& t, uint16_t a) { return a > t.w[3] && a < t.w[11]; }
bool isShiftReduce(const LrTables& t, uint16_t a) { return a > t.w[12] && a <= t.w[13]; }

// What the driver reads of a production on every reduction, gathered from three
// tables into one record, so a reduction costs one look-up instead of three.
struct ProductionStep {
  int32_t popMinusOne;   // right-hand side length minus one (-1 for an empty production)
  uint16_t nonterminal;  // left-hand side, counted from the first nonterminal
  bool flagged;          // the reduction procedure runs for it
};

// Indexed by production number, up to the highest a shift-then-reduce value names.
std::vector<ProductionStep> buildSteps(const LrTables& t) {
  uint32_t last = t.w[3];
  if (t.w[13] > t.w[12] && uint32_t{t.w[13]} - t.w[12] > last) last = uint32_t{t.w[13]} - t.w[12];
  std::vector<ProductionStep> steps(size_t{last} + 1);
  for (uint32_t p = 1; p <= last; ++p) {
    uint16_t v = tableRead(t.p1, t.len1, p);
    steps[p] = {v == 0xFFFF ? -1 : int32_t{v}, tableRead(t.p2, t.len2, p),
                p <= t.w[3] && t.reductionFlags != nullptr && t.reductionFlags[p - 1] != 0};
  }
  return steps;
}

// The steps of the parse's tables: built once for each language's tables, and for
// any other tables into `own`.
const ProductionStep* stepsFor(const LrTables& t, std::vector<ProductionStep>& own) {
  auto sameTables = [&t](const ParserDialect& d) {
    return t.p1 == d.tables->p1 && t.p2 == d.tables->p2 && std::memcmp(t.w, d.tables->p0, sizeof t.w) == 0 &&
           t.len1 == uint32_t{d.tables->p0[3]} + d.tables->p0[5] &&
           t.len2 == uint32_t{d.tables->p0[3]} + d.tables->p0[6] && t.reductionFlags == d.reductionFlags;
  };
  if (sameTables(kCurrentDialect)) {
    static const std::vector<ProductionStep> current = buildSteps(t);
    return current.data();
  }
  if (sameTables(kOlderDialect)) {
    static const std::vector<ProductionStep> older = buildSteps(t);
    return older.data();
  }
  own = buildSteps(t);
  return own.data();
}

inline uint16_t actionOf(const ParserControl* control, uint16_t state, uint16_t terminal, unsigned k) {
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
      k = nextSlot(k);
    } else {
      a = tableRead(t.p4, t.len4, lookahead);
    }
  }
  return a > t.w[13] ? t.w[12] : a;
}

inline uint16_t gotoOf(const ParserControl* control, uint16_t state, uint16_t x) {
  const LrTables& t = control->tables;
  long n = long{state} + x;
  if (tableRead(t.p1, t.len1, n) == x) return tableRead(t.p2, t.len2, n);
  return tableRead(t.p5, t.len5, x);
}

// Pushes the token on the parse stack; growing the stack is left to QYWPLPSH.
inline uint32_t pushToken(ParserControl* control, const TokenRecord& token) {
  if (uint32_t{control->parseTop} + 1 > control->parseCapacity) return QYWPLPSH(control, &token);
  ++control->parseTop;
  ParseStackEntry& entry = parseEntry(control, control->parseTop);
  entry.token = token;
  entry.tree.setOffset(0);
  return 0;
}

// Production p: the reduction procedure for the productions it is flagged for,
// else the default step (as parserDefaultStep does it).
uint32_t performProduction(ParserControl* control, const ProductionStep* steps, uint16_t p) {
  const ProductionStep& step = steps[p];
  uint32_t lhs = uint32_t{control->tables.w[1]} + step.nonterminal;
  if (step.flagged && control->reduce != nullptr) return control->reduce(control, p, lhs);
  if (step.popMinusOne < 0) {
    TokenRecord empty{};
    empty.number = static_cast<uint16_t>(lhs);
    return pushToken(control, empty);
  }
  if (step.popMinusOne >= control->parseTop) return kParseBadSize;  // a table that does not fit the stack
  control->parseTop = static_cast<uint16_t>(control->parseTop - step.popMinusOne);
  parseEntry(control, control->parseTop).token.number = static_cast<uint16_t>(lhs);
  return 0;
}
uint32_t ensureStates(ParserControl* control, uint32_t needed) {
  while (needed > control->stateCapacity || needed > control->tempCapacity) {
    if (QYWPLSKI(control, 0) != 0) return kParseStackLimit;
  }
  return 0;
}

uint32_t advance(ParserControl* control, LexerState* lexer, TokenRecord& current) {
  LookaheadBuffer* ring = control->lookahead[0];
  unsigned index = ring->ringIndex;
  current = ring->slot[index];
  if (index >= 4) {
    uint32_t rc = nextRingToken(control, lexer, &ring->slot[index]);
    if (rc != 0) return rc;
  }
  ring->ringIndex = static_cast<uint16_t>(nextSlot(index));
  return 0;
}

}  // namespace

uint16_t terminalAction(const ParserControl* control, uint16_t state, uint16_t terminal, unsigned k) {
  return actionOf(control, state, terminal, k);
}

uint16_t nonterminalTarget(const ParserControl* control, uint16_t state, uint16_t x) {
  return gotoOf(control, state, x);
}

uint32_t nextRingToken(ParserControl* control, LexerState* lexer, TokenRecord* out) {
  if (!control->pushback.empty()) {
    *out = control->pushback.back();
    control->pushback.pop_back();
    return 0;
  }
  return QYWPLTKN(control, lexer, out);
}

extern "C" uint32_t QYWPLPRS(ParserControl* control, LexerState* lexer, void** statements, CommentCell** comments) {
  *statements = nullptr;
  *comments = nullptr;
  const LrTables& t = control->tables;
  const uint16_t accept = t.w[11], error = t.w[12];
  TokenRecord current{}, previous{};
  uint32_t rc = QYWPLTKN(control, lexer, &current);
  if (rc == 0) rc = QYWPLTKN(control, lexer, &current);
  LookaheadBuffer* ring = control->lookahead[0];
  for (unsigned s = 4; rc == 0 && s <= 10; ++s) rc = nextRingToken(control, lexer, &ring->slot[s]);
  if (rc != 0) return rc;
  ring->ringIndex = 4;
  std::vector<ProductionStep> ownSteps;
  const ProductionStep* steps = stepsFor(t, ownSteps);
  control->stateTop = 0;
  control->tempTop = 0;
  uint16_t a = t.w[9];

  for (;;) {
    // Step 1: the state in which the current token is read.
    if (ensureStates(control, uint32_t{control->stateTop} + 1) != 0) return kParseStackLimit;
    ++control->stateTop;
    stateEntry(control, control->stateTop) = {a, static_cast<uint16_t>(current.line & 0xFFFF), current.column};

    a = actionOf(control, a, current.number, control->lookahead[0]->ringIndex);
    bool failed = false;
    if (isProduction(t, a)) {
      // Try the reductions on the temporary stack first.
      const long top = control->stateTop;
      long T = top - 1, M = top, r = top;
      for (;;) {
        ++r;
        if (ensureStates(control, static_cast<uint32_t>(r)) != 0) return kParseStackLimit;
        stateEntry(control, static_cast<uint32_t>(r)).state = a;
        T -= steps[a].popMinusOne;
        if (T < 1) {
          failed = true;
          break;
        }
        uint16_t x = steps[a].nonterminal;
        uint16_t exposed = M < T ? tempEntry(control, static_cast<uint32_t>(T))
                                 : stateEntry(control, static_cast<uint32_t>(T)).state;
        a = gotoOf(control, exposed, x);
        if (isProduction(t, a)) continue;
        if (!isState(t, a)) {
          failed = true;
          break;
        }
        if (T < M) M = T;
        if (ensureStates(control, static_cast<uint32_t>(T + 1)) != 0) return kParseStackLimit;
        tempEntry(control, static_cast<uint32_t>(T + 1)) = a;
        a = actionOf(control, a, current.number, control->lookahead[0]->ringIndex);
        if (!isProduction(t, a)) break;
      }
      if (failed || a == error || !(isState(t, a) || isShiftReduce(t, a) || a == accept)) {
        a = error;
      } else {
        for (long i = top + 1; i <= r; ++i) {
          rc = performProduction(control, steps, stateEntry(control, static_cast<uint32_t>(i)).state);
          if (rc != 0) return rc;
        }
        for (long i = M + 1; i <= T + 1; ++i)
          stateEntry(control, static_cast<uint32_t>(i)) = {tempEntry(control, static_cast<uint32_t>(i)),
                                                            static_cast<uint16_t>(current.line & 0xFFFF),
                                                            current.column};
        control->stateTop = static_cast<uint16_t>(T + 1);
      }
    }

    if (a == accept) {
      *statements = control->parseTop > 0 ? parseEntry(control, control->parseTop).tree.get() : nullptr;
      *comments = lexer->commentFirst;
      return 0;
    }
    if (isState(t, a) || isShiftReduce(t, a)) {
      rc = pushToken(control, current);
      if (rc != 0) return rc;
      previous = current;
      rc = advance(control, lexer, current);
      if (rc != 0) return rc;
      if (isState(t, a)) continue;
      uint16_t p = static_cast<uint16_t>(a - error);
      for (;;) {
        rc = performProduction(control, steps, p);
        if (rc != 0) return rc;
        int pop = steps[p].popMinusOne;
        if (pop < 0 || pop >= control->stateTop) return kParseBadSize;
        control->stateTop = static_cast<uint16_t>(control->stateTop - pop);
        a = gotoOf(control, stateEntry(control, control->stateTop).state, steps[p].nonterminal);
        if (!isProduction(t, a)) break;
        p = a;
      }
      if (!isState(t, a)) return kParseBadSize;
      // The state top is the state the shifted symbol was read in; the goto's target
      // is pushed by step 1.
      continue;
    }

    // Error: the recovery repairs the input or gives up.
    uint8_t proceed = 0;
    rc = QYWPLERR(control, lexer, &current, &previous, &proceed);
    if (rc != 0) return rc;
    if (!(proceed & 0x80)) return 0;
    if (control->stateTop == 0) return 0;
    a = stateEntry(control, control->stateTop).state;
    --control->stateTop;
  }
}
