// The LR parse driver of the exchange import: runs the automaton of the parse
// state's tables over the lexer's tokens, keeps the nesting stack of shifted
// tokens and the resume point at every tag, calls the semantic actions at the
// marked reductions and hands syntax errors to the recovery.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <iterator>

#include "esf_internal.h"
#include "parser_internal.h"
#include "ywpefpt.h"

namespace {

constexpr uint16_t kStateStackEntries = 200;
constexpr uint32_t kHeaderWords = 19;
constexpr uint32_t kObjectHead = 34;  // six offsets, the table name and the generation mark
constexpr uint32_t kNoToken = 4, kOverflow = 102, kStopCode = 12;
constexpr uint16_t kAfterTag = 1288, kAfterTagToken = 1296;

// Header words the driver reads (numbered from 1).
enum : uint32_t {
  kWordTerminals = 2, kWordNonterminals = 3, kWordProductions = 4, kWordGotoChecks = 6, kWordStates = 7,
  kWordLength3 = 8, kWordLength4 = 9, kWordStart = 10, kWordAccept = 12, kWordError = 13,
};

// Checked on every shift: compared with a block of blanks at once rather
// than byte by byte, which made it the import's hottest loop in a build
// with assertions and sanitizers.
[[maybe_unused]] bool blankFrom(const EsfToken& t, uint32_t from) {
  static const auto blanks = [] {
    std::array<char, sizeof(EsfToken::text)> b;
    b.fill(' ');
    return b;
  }();
  return from >= sizeof t.text || std::memcmp(t.text + from, blanks.data(), sizeof t.text - from) == 0;
}

bool tagLike(const EsfToken& t) { return t.length > 1 && t.text[0] == ':'; }
bool isTag(const EsfToken& t) { return tagLike(t) && t.number != kEsfTokString; }

// The arrays of a tables object in the layout of the exchange grammar, with
// their lengths from the header words; false when the object does not hold
// together (offsets that do not follow the lengths).
bool loadTables(const void* object, LrTables& t) {
  if (object == nullptr) return false;
  const auto* base = static_cast<const unsigned char*>(object);
  uint32_t offset[6];
  for (int i = 0; i < 6; ++i) offset[i] = bytes::rd32(base + 4 * i);
  if (offset[0] != kObjectHead) return false;
  const auto* words = reinterpret_cast<const uint16_t*>(base + kObjectHead);
  std::memcpy(t.w, words, sizeof t.w);
  const auto word = [&](uint32_t n) { return uint32_t{t.w[n - 1]}; };
  t.len1 = word(kWordProductions) + word(kWordGotoChecks);
  t.len2 = word(kWordProductions) + word(kWordStates);
  t.len3 = word(kWordLength3);
  t.len4 = word(kWordLength4);
  t.len5 = word(kWordNonterminals);
  const uint32_t lengths[6] = {kHeaderWords, t.len1, t.len2, t.len3, t.len4, t.len5};
  for (int i = 1; i < 6; ++i)
    if (offset[i] != offset[i - 1] + 2 * lengths[i - 1]) return false;
  const uint16_t* arrays[5];
  for (int i = 0; i < 5; ++i) arrays[i] = reinterpret_cast<const uint16_t*>(base + offset[i + 1]);
  t.p1 = arrays[0];
  t.p2 = arrays[1];
  t.p3 = arrays[2];
  t.p4 = arrays[3];
  t.p5 = arrays[4];
  // Every kind of action value must be told apart from the others.
  return word(kWordProductions) > 0 && word(kWordAccept) == word(kWordProductions) + word(kWordStates) + 1 &&
         word(kWordError) == word(kWordAccept) + 1 && word(kWordTerminals) > 0;
}

class Driver {
 public:
  Driver(ProcedureContext* env, ValStream* file) : env_(env), file_(file), work_(esfParseState(env)) {
    const esf::ExchangeState& lib = esf::exchangeState();
    std::fill(std::begin(entryUnblank_), std::end(entryUnblank_), uint16_t{kEsfTokenTextBytes});
    if (lib.driverMarkers != nullptr) {
      markers_ = lib.driverMarkers;
      markerCount_ = lib.driverMarkerCount;
    }
  }

  uint32_t run();

 private:
  uint32_t word(uint32_t n) const { return t_.w[n - 1]; }
  uint32_t productions() const { return word(kWordProductions); }
  bool isState(uint32_t v) const { return v > productions() && v < word(kWordAccept); }
  // A checked read of entry `index` of an array; a read outside it is a fault.
  uint16_t read(const uint16_t* array, uint32_t length, long index) {
    if (index < 1 || static_cast<unsigned long>(index) > length) {
      fault_ = true;
      return 0;
    }
    return tableRead(array, length, index);
  }
  uint16_t action(uint16_t state, uint16_t terminal) {
    if (!isState(state)) {
      fault_ = true;
      return 0;
    }
    const long b = read(t_.p2, t_.len2, state);
    const long n = b + terminal;
    if (n >= 1 && static_cast<unsigned long>(n) <= t_.len3 && tableRead(t_.p3, t_.len3, n) == terminal)
      return read(t_.p4, t_.len4, n);
    return read(t_.p4, t_.len4, b);
  }
  uint16_t gotoValue(uint16_t state, uint16_t nonterminal) {
    const long n = long{state} + nonterminal;
    if (n <= static_cast<long>(t_.len1) && tableRead(t_.p1, t_.len1, n) == nonterminal)
      return read(t_.p2, t_.len2, n);
    return read(t_.p5, t_.len5, nonterminal);
  }
  bool marked(uint32_t p) const {
    return p <= kEsfLastActionCode && p <= markerCount_ && markers_[p - 1] != 0;
  }
  void readToken() { env_->lastResult = esf::scanToken(env_, file_, &token_, &tokenUnblank_); }
  bool shift();  // false: the nesting stack overflowed
  // Reduces by p and by every production a goto value names; false when the
  // driver must return `result_`.
  bool reduce(uint32_t p);
  uint32_t fatal(uint32_t r);
  LastMessageRecord* area() const { return env_->status != nullptr ? env_->status->lastMessage : nullptr; }
  bool areaHolds(uint16_t number) const {
    const LastMessageRecord* a = area();
    return a != nullptr && std::memcmp(a->tag, "CM", 2) == 0 && a->number == number;
  }
  bool areaHoldsOtherThan(uint16_t number) const {
    const LastMessageRecord* a = area();
    return a != nullptr && std::memcmp(a->tag, "CM", 2) == 0 && a->number != number;
  }

  ProcedureContext* env_;
  ValStream* file_;
  ImportWork* work_;
  LrTables t_{};
  const unsigned char* markers_ = YWPEFPT_REDUCTION_FLAGS;
  uint32_t markerCount_ = sizeof YWPEFPT_REDUCTION_FLAGS;
  MemberHeader header_{};
  EsfMemberBody body_{};
  EsfToken token_{};
  uint32_t tokenUnblank_ = kEsfTokenTextBytes;  // token_'s text is blank from here on
  // Each nesting entry's text is blank from here on; entries the run has not yet
  // written hold whatever the set-up or an earlier run left.
  uint16_t entryUnblank_[kEsfNestCapacity];
  bool resumePending_ = false, readAfterReduce_ = false, suppressed_ = false, fault_ = false;
  uint16_t stack_[kStateStackEntries] = {};
  uint32_t depth_ = 0;
  uint16_t current_ = 0;
  uint32_t result_ = 0;
};

bool Driver::shift() {
  suppressed_ = false;
  EsfNestEntry* nest = esfNestingStack(env_);
  uint32_t& depth = work_->nestingDepth;
  if (depth > kEsfNestCapacity) return false;
  if (isTag(token_)) {
    resumePending_ = true;
    while (depth > 1 && !tagLike(nest[depth - 1])) --depth;
    if (depth > 1) --depth;
    std::memset(work_->currentTag, ' ', sizeof work_->currentTag);
    std::memcpy(work_->currentTag, token_.text, std::min<size_t>(token_.length, sizeof work_->currentTag));
    work_->syntaxMessage = kAfterTag;
  } else if (work_->syntaxMessage == kAfterTag) {
    work_->syntaxMessage = kAfterTagToken;
  }
  if (depth + 1 > kEsfNestCapacity) return false;
  ++depth;
  // The entry becomes the whole token, its blank padding included: values are
  // read from the entries at their field widths. Only the text the lexer wrote
  // is copied, and only what the entry's previous token may have left is blanked.
  EsfNestEntry& entry = nest[depth - 1];
  uint16_t& entryUnblank = entryUnblank_[depth - 1];
  const uint16_t copied = static_cast<uint16_t>(std::min<uint32_t>(tokenUnblank_, sizeof token_.text));
  assert(blankFrom(entry, entryUnblank) && "an action changed an entry's text past the length it was shifted with");
  std::memcpy(&entry, &token_, offsetof(EsfToken, text) + copied);
  if (entryUnblank > copied) std::memset(entry.text + copied, ' ', entryUnblank - copied);
  entryUnblank = copied;
  return true;
}

bool Driver::reduce(uint32_t p) {
  for (;;) {
    if (marked(p) && !suppressed_) {
      if (p < kEsfFirstA2Code) env_->lastResult = QYWPEFA1(env_, &header_, &body_, p);
      else env_->lastResult = QYWPEFA2(env_, &header_, &body_, p);
      if (work_->highestSeverity >= kStopCode) {
        result_ = work_->highestSeverity;
        return false;
      }
    }
    depth_ = static_cast<uint16_t>(depth_ - read(t_.p1, t_.len1, p));
    if (fault_ || depth_ < 1 || depth_ > kStateStackEntries) {
      result_ = fatal(kOverflow);
      return false;
    }
    const uint16_t x = read(t_.p2, t_.len2, p);
    const uint16_t g = gotoValue(stack_[depth_ - 1], x);
    if (readAfterReduce_) {
      readToken();
      readAfterReduce_ = false;
    }
    if (fault_ || g == 0 || (g > productions() && !isState(g))) {
      result_ = fatal(kOverflow);
      return false;
    }
    if (!isState(g)) {
      p = g;
      continue;
    }
    current_ = g;
    return true;
  }
}

uint32_t Driver::fatal(uint32_t r) {
  LastMessageRecord* a = area();
  if (r == kEsfEndOfInput && work_->partTag[0] == '?') {
    work_->highestSeverity = 0;
    if (a != nullptr) {
      a->number = 0;
      std::memcpy(a->tag, "  ", 2);
    }
    return 0;
  }
  work_->highestSeverity = kEsfStop;
  esf::setMessageArea(env_, static_cast<uint16_t>(r));
  QYWPEFVI(env_, header_.type, '0');
  return r;
}

uint32_t Driver::run() {
  readToken();
  if (work_->readFlags & kEsfInputEnd) return kNoToken;
  if (!loadTables(work_->tables, t_)) return fatal(kOverflow);
  current_ = static_cast<uint16_t>(word(kWordStart));
  depth_ = 0;
  work_->resumeState = current_;
  work_->resumeDepth = 0;

  for (;;) {
    if (resumePending_) {
      work_->resumeState = current_;
      work_->resumeDepth = static_cast<uint16_t>(depth_);
      resumePending_ = false;
    }
    if (++depth_ > kStateStackEntries) return fatal(kOverflow);
    stack_[depth_ - 1] = current_;
    const uint32_t v = action(current_, token_.number);
    if (fault_ || v == 0) return fatal(kOverflow);
    if (v <= productions()) {
      --depth_;
      if (!reduce(v)) return result_;
    } else if (v > word(kWordError)) {
      if (v - word(kWordError) > productions()) return fatal(kOverflow);
      if (!shift()) return fatal(kOverflow);
      readAfterReduce_ = true;
      if (!reduce(v - word(kWordError))) return result_;
    } else if (isState(v)) {
      if (!shift()) return fatal(kOverflow);
      readToken();
      current_ = static_cast<uint16_t>(v);
    } else if (v == word(kWordAccept)) {
      if (areaHolds(kEsfEndOfInput) && work_->partTag[0] == '?') {
        LastMessageRecord* a = area();
        work_->highestSeverity = 0;
        a->number = 0;
        std::memcpy(a->tag, "  ", 2);
      }
      return 0;
    } else {  // the error value
      current_ = static_cast<uint16_t>(word(kWordStart));
      depth_ = 0;
      if (work_->highestSeverity == kEsfStop && areaHoldsOtherThan(kEsfEndOfInput)) return kEsfStop;
      if (work_->readFlags & kEsfInputEnd) return fatal(kEsfEndOfInput);
      // A run that must stop without a fatal message has nothing to recover to:
      // the lexer reads no further token.
      if (work_->highestSeverity == kEsfStop) return kEsfStop;
      uint16_t state = current_, depth = 0;
      env_->lastResult = QYWPEFER(env_, file_, &token_, &state, &depth);
      // The recovery reads tokens of its own and stores one as an entry.
      tokenUnblank_ = kEsfTokenTextBytes;
      std::fill(std::begin(entryUnblank_), std::end(entryUnblank_), uint16_t{kEsfTokenTextBytes});
      if (depth >= kStateStackEntries) return fatal(kOverflow);
      current_ = state;
      depth_ = depth;
      suppressed_ = true;
    }
  }
}

}  // namespace

uint16_t EsfStartState(const ImportWork* work) {
  LrTables t{};
  if (work == nullptr || !loadTables(work->tables, t)) return 0;
  return t.w[kWordStart - 1];
}

void EsfSetDriverMarkers(const unsigned char* markers, uint32_t count) {
  esf::exchangeState().driverMarkers = markers;
  esf::exchangeState().driverMarkerCount = markers != nullptr ? count : 0;
}

extern "C" uint32_t QYWPEFDR(ProcedureContext* env, ValStream* file) {
  if (env == nullptr || esfParseState(env) == nullptr || esfNestingStack(env) == nullptr) return kEsfStop;
  try {
    return Driver(env, file).run();
  } catch (...) {
    esfParseState(env)->highestSeverity = kEsfStop;
    esf::setMessageArea(env, kOverflow);
    return kOverflow;
  }
}
