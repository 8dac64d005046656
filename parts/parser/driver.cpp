// The table-driven LR driver: reductions are tried on a copy of the state stack
// before they are performed, so a token that is an error never triggers an action.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

unsigned nextSlot(unsigned k) { return k >= 10 ? 4 : k + 1; }

// What the driver reads of a production on every reduction, gathered from three
// tables into one record, so a reduction costs one look-up instead of three.
struct ProductionStep {
  int32_t popMinusOne;   // right-hand side length minus one (-1 for an empty production)
  uint16_t nonterminal;  // left-hand side, counted from the first nonterminal
  uint32_t lhsSymbol;    // left-hand side as a symbol number (the reduction procedure's argument)
  bool flagged;          // the reduction procedure runs for it
};

// Indexed by production number, up to the highest a shift-then-reduce value names.
std::vector<ProductionStep> buildSteps(const LrTables& t) {
  uint32_t last = t.w[3];
  if (t.w[13] > t.w[12] && uint32_t{t.w[13]} - t.w[12] > last) last = uint32_t{t.w[13]} - t.w[12];
  std::vector<ProductionStep> steps(size_t{last} + 1);
  for (uint32_t p = 1; p <= last; ++p) {
    uint16_t v = tableRead(t.p1, t.len1, p);
    uint16_t x = tableRead(t.p2, t.len2, p);
    steps[p] = {v == 0xFFFF ? -1 : int32_t{v}, x, uint32_t{t.w[1]} + x,
                p <= t.w[3] && t.reductionFlags != nullptr && t.reductionFlags[p - 1] != 0};
  }
  return steps;
}

// Every table index the loop forms is a sum of two 16-bit numbers; a copy of an
// array padded with zeros to that range answers any such index without a bounds
// check, and 0 is what a checked read gives outside the array.
constexpr size_t kPaddedLength = size_t{2} * 0xFFFF + 2;

// The five copies share one zero-filled block (calloc: the pages of the padding
// that no index reaches are never touched). Each copy starts a few cache lines
// further into its page than the one before: copies that all began on a page
// boundary would compete for the same cache sets on every look-up.
constexpr size_t kCopyStride = kPaddedLength * sizeof(uint16_t) + 4096;
constexpr size_t kCopyStagger = 5 * 64;

struct FreeBlock {
  void operator()(char* p) const { std::free(p); }
};

struct PaddedTables {
  std::unique_ptr<char[], FreeBlock> block;
  const uint16_t *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr, *p5 = nullptr;  // element i at [i]
};

PaddedTables buildPadded(const LrTables& t) {
  PaddedTables out;
  out.block.reset(static_cast<char*>(std::calloc(5, kCopyStride + kCopyStagger)));
  if (out.block == nullptr) throw std::bad_alloc();
  const uint16_t* arrays[5] = {t.p1, t.p2, t.p3, t.p4, t.p5};
  const uint32_t lengths[5] = {t.len1, t.len2, t.len3, t.len4, t.len5};
  const uint16_t** copies[5] = {&out.p1, &out.p2, &out.p3, &out.p4, &out.p5};
  for (size_t k = 0; k < 5; ++k) {
    auto* copy = reinterpret_cast<uint16_t*>(out.block.get() + k * (kCopyStride + kCopyStagger));
    if (arrays[k] != nullptr && lengths[k] > 0)
      std::memcpy(copy + 1, arrays[k], size_t{lengths[k]} * sizeof(uint16_t));
    *copies[k] = copy;
  }
  return out;
}

// What the loop reads of the parse's tables: built once for each language's
// tables, and for any other tables into `own`.
struct DriverTables {
  std::vector<ProductionStep> steps;
  PaddedTables padded;
};

DriverTables buildDriverTables(const LrTables& t) { return {buildSteps(t), buildPadded(t)}; }

const DriverTables& driverTablesFor(const LrTables& t, DriverTables& own) {
  auto sameTables = [&t](const ParserDialect& d) {
    return t.p1 == d.tables->p1 && t.p2 == d.tables->p2 && std::memcmp(t.w, d.tables->p0, sizeof t.w) == 0 &&
           t.len1 == uint32_t{d.tables->p0[3]} + d.tables->p0[5] &&
           t.len2 == uint32_t{d.tables->p0[3]} + d.tables->p0[6] && t.reductionFlags == d.reductionFlags;
  };
  if (sameTables(kCurrentDialect)) {
    static const DriverTables current = buildDriverTables(t);
    return current;
  }
  if (sameTables(kOlderDialect)) {
    static const DriverTables older = buildDriverTables(t);
    return older;
  }
  own = buildDriverTables(t);
  return own;
}

// The tables as the driver's loop reads them, held apart from the control record:
// the loop stores into the stacks on every step, and values read through the
// control record would have to be fetched again after each such store.
struct Tables {
  const uint16_t *p1, *p2, *p3, *p4, *p5;
  uint16_t lastProduction, accept, error, lastShiftReduce, endOfInput, start;

  Tables(const LrTables& t, const PaddedTables& padded)
      : p1(padded.p1), p2(padded.p2), p3(padded.p3), p4(padded.p4), p5(padded.p5), lastProduction(t.w[3]), accept(t.w[11]), error(t.w[12]), lastShiftReduce(t.w[13]),
        endOfInput(t.w[10]), start(t.w[9]) {}

  bool isProduction(uint16_t a) const { return a >= 1 && a <= lastProduction; }
  bool isState(uint16_t a) const { return a > lastProduction && a < accept; }
  bool isShiftReduce(uint16_t a) const { return a > error && a <= lastShiftReduce; }

  // Both candidates are read and one is chosen without a branch: whether a state
  // holds an entry of its own for the token follows no pattern a predictor learns.
  uint16_t action(uint16_t state, uint16_t terminal, unsigned k, const LookaheadBuffer* ring) const {
    size_t base = p2[state];
    uint16_t own = p4[base + terminal], fallback = p4[base];
    if (p3[base + terminal] != terminal) return fallback;
    uint16_t a = own;
    if (a <= lastShiftReduce) return a;
    for (int depth = 0; a > lastShiftReduce && depth < 8; ++depth) {
      size_t lookahead = a - lastShiftReduce;
      uint16_t next = k <= 10 ? ring->slot[k].number : endOfInput;
      if (p3[lookahead + next] == next) {
        a = p4[lookahead + next];
        k = nextSlot(k);
      } else {
        a = p4[lookahead];
      }
    }
    return a > lastShiftReduce ? error : a;
  }

  uint16_t target(uint16_t state, uint16_t x) const {
    size_t n = size_t{state} + x;
    uint16_t own = p2[n], fallback = p5[x];
    return p1[n] == x ? own : fallback;
  }
};

// Pushes the token on the parse stack; growing the stack is left to QYWPLPSH.
inline uint32_t pushToken(ParserControl* control, const TokenRecord& token) {
  uint32_t top = uint32_t{control->parseTop} + 1;
  if (top > control->parseCapacity) return QYWPLPSH(control, &token);
  control->parseTop = static_cast<uint16_t>(top);
  ParseStackEntry& entry = control->parseStack[top - 1];
  entry.token = token;
  entry.tree.setOffset(0);
  return 0;
}

// The productions performed on this thread go to the observer, when one is set.
thread_local ReductionObserver reductionObserver = nullptr;
thread_local void* reductionObserverData = nullptr;

// Production p: the reduction procedure for the productions it is flagged for,
// else the default step (as parserDefaultStep does it).
inline uint32_t performProduction(ParserControl* control, ReductionProc reduce, const ProductionStep& step,
                                  uint16_t p) {
  if (reductionObserver != nullptr) reductionObserver(reductionObserverData, p);
  if (step.flagged && reduce != nullptr) return reduce(control, p, step.lhsSymbol);
  if (step.popMinusOne < 0) {
    TokenRecord empty{};
    empty.number = static_cast<uint16_t>(step.lhsSymbol);
    return pushToken(control, empty);
  }
  uint32_t top = control->parseTop;
  if (static_cast<uint32_t>(step.popMinusOne) >= top) return kParseBadSize;  // a table that does not fit the stack
  top -= static_cast<uint32_t>(step.popMinusOne);
  control->parseTop = static_cast<uint16_t>(top);
  control->parseStack[top - 1].token.number = static_cast<uint16_t>(step.lhsSymbol);
  return 0;
}

// The state and temporary stacks as the loop uses them; `room` is the entries
// both can hold. Read again after anything that may replace them.
struct StateStacks {
  StateEntry* states;
  uint16_t* temp;
  uint32_t room;

  void load(const ParserControl* control) {
    states = control->stateStack;
    temp = control->tempStack;
    room = control->stateCapacity < control->tempCapacity ? control->stateCapacity : control->tempCapacity;
  }
  // Grows both stacks until they hold `needed` entries.
  bool reserve(ParserControl* control, uint32_t needed) {
    if (needed <= room) return true;
    while (needed > control->stateCapacity || needed > control->tempCapacity) {
      if (QYWPLSKI(control, 0) != 0) return false;
    }
    load(control);
    return true;
  }
};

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

uint16_t nonterminalTarget(const ParserControl* control, uint16_t state, uint16_t x) {
  const LrTables& t = control->tables;
  long n = long{state} + x;
  if (tableRead(t.p1, t.len1, n) == x) return tableRead(t.p2, t.len2, n);
  return tableRead(t.p5, t.len5, x);
}

uint32_t nextRingToken(ParserControl* control, LexerState* lexer, TokenRecord* out) {
  if (!control->pushback.empty()) {
    *out = control->pushback.back();
    control->pushback.pop_back();
    return 0;
  }
  return QYWPLTKN(control, lexer, out);
}

void parserObserveReductions(ReductionObserver observer, void* data) {
  reductionObserver = observer;
  reductionObserverData = data;
}

extern "C" uint32_t QYWPLPRS(ParserControl* control, LexerState* lexer, void** statements, CommentCell** comments) {
  *statements = nullptr;
  *comments = nullptr;
  DriverTables ownTables;
  const DriverTables* prepared = nullptr;
  try {
    prepared = &driverTablesFor(control->tables, ownTables);
  } catch (const std::bad_alloc&) {
    return kParseNoMemory;
  }
  const Tables t(control->tables, prepared->padded);
  const ProductionStep* steps = prepared->steps.data();
  TokenRecord current{}, previous{};
  uint32_t rc = QYWPLTKN(control, lexer, &current);
  if (rc == 0) rc = QYWPLTKN(control, lexer, &current);
  LookaheadBuffer* ring = control->lookahead[0];
  for (unsigned s = 4; rc == 0 && s <= 10; ++s) rc = nextRingToken(control, lexer, &ring->slot[s]);
  if (rc != 0) return rc;
  ring->ringIndex = 4;
  const ReductionProc reduce = control->reduce;
  control->stateTop = 0;
  control->tempTop = 0;
  StateStacks s{};
  s.load(control);
  uint32_t top = 0;  // the state stack's top, kept in the control record at every call out
  auto leave = [&](uint32_t code) {
    control->stateTop = static_cast<uint16_t>(top);
    return code;
  };
  uint16_t a = t.start;

  for (;;) {
    // Step 1: the state in which the current token is read.
    if (!s.reserve(control, top + 1)) return leave(kParseStackLimit);
    ++top;
    s.states[top - 1] = {a, static_cast<uint16_t>(current.line & 0xFFFF), current.column};

    ring = control->lookahead[0];
    a = t.action(a, current.number, ring->ringIndex, ring);
    if (t.isProduction(a)) {
      // Try the reductions on the temporary stack first.
      bool failed = false;
      const long first = top;
      long T = first - 1, M = first, r = first;
      for (;;) {
        ++r;
        if (!s.reserve(control, static_cast<uint32_t>(r))) return leave(kParseStackLimit);
        s.states[r - 1].state = a;
        const ProductionStep& step = steps[a];
        T -= step.popMinusOne;
        if (T < 1) {
          failed = true;
          break;
        }
        uint16_t exposed = M < T ? s.temp[T - 1] : s.states[T - 1].state;
        a = t.target(exposed, step.nonterminal);
        if (t.isProduction(a)) continue;
        if (!t.isState(a)) {
          failed = true;
          break;
        }
        if (T < M) M = T;
        if (!s.reserve(control, static_cast<uint32_t>(T + 1))) return leave(kParseStackLimit);
        s.temp[T] = a;
        a = t.action(a, current.number, ring->ringIndex, ring);
        if (!t.isProduction(a)) break;
      }
      if (failed || a == t.error || !(t.isState(a) || t.isShiftReduce(a) || a == t.accept)) {
        a = t.error;
      } else {
        control->stateTop = static_cast<uint16_t>(top);
        for (long i = first + 1; i <= r; ++i) {
          uint16_t p = s.states[i - 1].state;
          rc = performProduction(control, reduce, steps[p], p);
          if (rc != 0) return leave(rc);
        }
        const uint16_t line = static_cast<uint16_t>(current.line & 0xFFFF);
        for (long i = M + 1; i <= T + 1; ++i) s.states[i - 1] = {s.temp[i - 1], line, current.column};
        top = static_cast<uint32_t>(T + 1);
      }
    }

    if (a == t.accept) {
      *statements = control->parseTop > 0 ? parseEntry(control, control->parseTop).tree.get() : nullptr;
      *comments = lexer->commentFirst;
      return leave(0);
    }
    if (t.isState(a) || t.isShiftReduce(a)) {
      control->stateTop = static_cast<uint16_t>(top);
      rc = pushToken(control, current);
      if (rc != 0) return leave(rc);
      previous = current;
      rc = advance(control, lexer, current);
      if (rc != 0) return leave(rc);
      if (t.isState(a)) continue;
      uint16_t p = static_cast<uint16_t>(a - t.error);
      for (;;) {
        const ProductionStep& step = steps[p];
        rc = performProduction(control, reduce, step, p);
        if (rc != 0) return leave(rc);
        int pop = step.popMinusOne;
        if (pop < 0 || static_cast<uint32_t>(pop) >= top) return leave(kParseBadSize);
        top -= static_cast<uint32_t>(pop);
        a = t.target(s.states[top - 1].state, step.nonterminal);
        if (!t.isProduction(a)) break;
        p = a;
      }
      if (!t.isState(a)) return leave(kParseBadSize);
      // The state top is the state the shifted symbol was read in; the goto's target
      // is pushed by step 1.
      continue;
    }

    // Error: the recovery repairs the input or gives up.
    control->stateTop = static_cast<uint16_t>(top);
    uint8_t proceed = 0;
    rc = QYWPLERR(control, lexer, &current, &previous, &proceed);
    top = control->stateTop;
    s.load(control);
    if (rc != 0) return leave(rc);
    if (!(proceed & 0x80)) return leave(0);
    if (top == 0) return leave(0);
    a = s.states[top - 1].state;
    --top;
  }
}
