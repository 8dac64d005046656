#include "arabic_shape.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "arabic_tables.h"
#include "qnlayout.h"

namespace arabic {
namespace {

uint8_t ligatureOf(uint8_t alef) {
  switch (alef) {
    case kAlefMadda: return 247;
    case kAlefHamzaAbove: return 248;
    case kAlefHamzaBelow: return 249;
    case kAlef: return 250;
    default: return 0;
  }
}

// The buffer seen in logical order. Removing a byte frees a place that
// becomes a blank at the buffer's end; an insertion takes the blank at the
// buffer's end. For a buffer in visual left-to-right order the buffer's end is
// the logical start.
class LogicalText {
 public:
  LogicalText(uint8_t* text, size_t length, bool fromEnd)
      : text_(text), fromEnd_(fromEnd), l_(text, text + length) {
    if (fromEnd_) std::reverse(l_.begin(), l_.end());
  }
  ~LogicalText() {
    if (fromEnd_) std::reverse(l_.begin(), l_.end());
    std::copy(l_.begin(), l_.end(), text_);
  }
  long size() const { return static_cast<long>(l_.size()); }
  uint8_t get(long i) const { return i < 0 || i >= size() ? ' ' : l_[static_cast<size_t>(i)]; }
  void set(long i, uint8_t b) {
    if (i >= 0 && i < size()) l_[static_cast<size_t>(i)] = b;
  }

  // Lam followed by an alef becomes one ligature byte; each freed place
  // becomes a blank at the buffer's end. One pass, whatever the text.
  void joinLamAlef() {
    size_t w = 0, freed = 0;
    for (size_t i = 0; i < l_.size(); ++i) {
      uint8_t lig = 0;
      if (l_[i] == kLam && i + 1 < l_.size()) lig = ligatureOf(l_[i + 1]);
      if (lig) {
        l_[w++] = lig;
        ++i;
        ++freed;
      } else {
        l_[w++] = l_[i];
      }
    }
    l_.resize(w);
    l_.insert(fromEnd_ ? l_.begin() : l_.end(), freed, ' ');
  }

  // Visiting from the logical end: a seen-family letter in an isolated or
  // final form (211-214) becomes its tail-less form followed by the tail; a
  // tail followed by anything but a blank gets a blank after it. Each
  // insertion takes the blank at the buffer's end; without one the byte
  // stays and the answer is 100. The text is split at the visited byte so
  // that every step costs the same however long the text is.
  int placeTails() {
    int result = 0;
    std::deque<uint8_t> before(l_.begin(), l_.end()), after;
    auto takeEndBlank = [&]() {
      if (fromEnd_) {
        if (before.empty() || before.front() != ' ') return false;
        before.pop_front();
      } else {
        if (after.empty() || after.back() != ' ') return false;
        after.pop_back();
      }
      return true;
    };
    while (!before.empty()) {
      uint8_t b = before.back();
      before.pop_back();
      if (b >= 211 && b <= 214) {
        if (takeEndBlank()) {
          after.push_front(kTail);
          b = static_cast<uint8_t>(b - 80);
        } else {
          result = 100;
        }
      } else if (b == kTail && !after.empty() && after.front() != ' ') {
        if (takeEndBlank())
          after.push_front(' ');
        else
          result = 100;
      }
      after.push_front(b);
    }
    l_.assign(after.begin(), after.end());
    return result;
  }

 private:
  uint8_t* text_;
  bool fromEnd_;
  std::vector<uint8_t> l_;
};

const Tables::Shape& recordOf(uint8_t b) { return tables().shape[b - 128]; }

bool transparent(uint8_t b) {
  const uint8_t j = joiningOf(b);
  return j == kJoinMark || j == kJoinSpecial;
}

bool joinsForward(uint8_t y) {
  const uint8_t j = joiningOf(y);
  if (j == kJoinDual || j == kJoinSeen || j == kJoinDualSpecial || j == kJoinLam) return true;
  return j == kJoinMark && y >= 128 && recordOf(y).medial == y;
}

uint8_t endForm(uint8_t x, uint8_t y) {
  if (x < 128) return x;
  return joinsForward(y) ? recordOf(x).final : recordOf(x).isolated;
}

uint8_t startForm(uint8_t x, uint8_t y) {
  if (x < 128) return x;
  return joinsForward(y) ? recordOf(x).medial : recordOf(x).initial;
}

// State letters of the contextual pass: I nothing waits; L, C a lam waits
// (after nothing joining / after a joining letter); N, O the same after a
// special mark; M a dual-joining letter; S a seen-family letter; E a seen
// after a special mark; Y the special dual-joining letter.
enum State : char { I = 'I', C = 'C', L = 'L', M = 'M', N = 'N', O = 'O', S = 'S', E = 'E', Y = 'Y' };

uint8_t provisional(uint8_t x, State t) {
  if (x < 128) return x;
  return t == I ? recordOf(x).initial : recordOf(x).medial;
}

uint8_t lamAlefHalf(uint8_t alef) {
  switch (alef) {
    case 194: case 220: case 161: return 161;
    case 195: case 221: case 162: return 162;
    case 197: case 128: case 163: return 163;
    default: return 165;
  }
}

uint8_t tailLess(uint8_t seen) {
  if (seen >= 131 && seen <= 134) return seen;
  const uint8_t iso = recordOf(seen).isolated;
  return iso >= 211 && iso <= 214 ? static_cast<uint8_t>(iso - 80) : seen;
}

class Shaper {
 public:
  explicit Shaper(LogicalText& l) : l_(l) {}

  void ligatures() { l_.joinLamAlef(); }

  void contextual() {
    State t = I;
    const long n = l_.size();
    for (long i = 0; i <= n; ++i) {
      uint8_t c = i < n ? l_.get(i) : '!';
      switch (c) {
        case 161: c = kAlefMadda; break;
        case 162: c = kAlefHamzaAbove; break;
        case 163: c = kAlefHamzaBelow; break;
        case 165: c = kAlef; break;
        case kTail: c = ' '; break;
        default: break;
      }
      if (i < n) l_.set(i, c);
      const uint8_t p1 = l_.get(i - 1);
      const bool tp1 = transparent(p1);
      switch (joiningOf(c)) {
        case kJoinNone:
          endForms(i);
          t = I;
          break;
        case kJoinSpecial:
          endForms(i);
          if (!tp1)
            t = t == C ? N : t == L ? O : t == S ? E : I;
          else
            t = I;
          break;
        case kJoinBlank:
          if (t == E || t == S) {
            const long seen = tp1 ? i - 2 : i - 1;
            l_.set(seen, tailLess(l_.get(seen)));
            if (tp1) {
              l_.set(i - 1, kTail);
              l_.set(i, p1);
            } else {
              l_.set(i, kTail);
            }
          } else if (t == C || t == L || t == M || t == N || t == O || t == Y) {
            endForms(i);
          }
          t = I;
          break;
        case kJoinAlef:
          if (t == C || t == L || t == N || t == O) {
            const long lam = tp1 ? i - 2 : i - 1;
            l_.set(lam, recordOf(kLam).medial);
            if (tp1) {
              l_.set(i - 1, lamAlefHalf(c));
              l_.set(i, p1);
            } else {
              l_.set(i, lamAlefHalf(c));
            }
          } else {
            startForms(i, t);
            l_.set(i, endForm(c, l_.get(i - 1)));
          }
          t = I;
          break;
        case kJoinRight:
          startForms(i, t);
          l_.set(i, endForm(c, l_.get(i - 1)));
          t = I;
          break;
        case kJoinDual:
        case kJoinSeen:
        case kJoinDualSpecial:
        case kJoinLam: {
          startForms(i, t);
          l_.set(i, provisional(c, t));
          const uint8_t j = joiningOf(c);
          t = j == kJoinDual ? M : j == kJoinSeen ? S : j == kJoinDualSpecial ? Y : (t == I ? L : C);
          break;
        }
        case kJoinMark:
          startForms(i, t);
          l_.set(i, provisional(c, t));
          if (tp1 && t != I) t = M;
          break;
        default: break;
      }
    }
  }

  int tails() { return l_.placeTails(); }

 private:
  // p1 takes its end form after p2; a transparent p1 lets p2 take its own.
  void endForms(long i) {
    const uint8_t p1 = l_.get(i - 1), p2 = l_.get(i - 2), p3 = l_.get(i - 3);
    l_.set(i - 1, endForm(p1, p2));
    if (transparent(p1)) l_.set(i - 2, endForm(p2, p3));
  }
  // p1 takes its start form after p2; a transparent p1 takes its provisional
  // form and p2 its start form after p3.
  void startForms(long i, State t) {
    const uint8_t p1 = l_.get(i - 1), p2 = l_.get(i - 2), p3 = l_.get(i - 3);
    if (transparent(p1)) {
      l_.set(i - 1, provisional(p1, t));
      l_.set(i - 2, startForm(p2, p3));
    } else {
      l_.set(i - 1, startForm(p1, p2));
    }
  }

  LogicalText& l_;
};

uint8_t alefOfLigature(uint8_t lig) {
  switch (lig) {
    case 247: case 156: return kAlefMadda;
    case 248: case 157: return kAlefHamzaAbove;
    case 249: case 158: return kAlefHamzaBelow;
    case 250: case 159: return kAlef;
    default: return 0;
  }
}

void forceForms(LogicalText& l, int32_t mode) {
  for (long i = 0; i < l.size(); ++i) {
    uint8_t b = l.get(i);
    if (b < 128) continue;
    switch (b) {
      case 161: b = kAlefMadda; break;
      case 162: b = kAlefHamzaAbove; break;
      case 163: b = kAlefHamzaBelow; break;
      case 165: b = kAlef; break;
      case kTail: b = kNoBreakSpace; break;
      default: break;
    }
    const Tables::Shape& r = recordOf(b);
    switch (mode) {
      case TEXT_NOMINAL: {
        if (uint8_t alef = alefOfLigature(b)) {
          const uint8_t next = l.get(i + 1);
          if (i + 1 < l.size() && (next == ' ' || next == kNoBreakSpace)) {
            l.set(i, kLam);
            l.set(i + 1, alef);
            ++i;
            continue;
          }
          b = r.isolated;
        } else if (b >= 131 && b <= 134) {
          b = static_cast<uint8_t>(b + 80);
        } else if (b == 254) {
          b = 231;
        } else {
          b = r.isolated;
        }
        break;
      }
      case TEXT_SHFORM1: b = r.initial; break;
      case TEXT_SHFORM2: b = r.medial; break;
      case TEXT_SHFORM3: b = r.final; break;
      case TEXT_SHFORM4: b = r.isolated; break;
      default: break;
    }
    l.set(i, b);
  }
}

// Bytes after which a lam-alef ligature takes its final form.
bool joins864(uint8_t b) {
  static constexpr uint8_t ranges[][2] = {{129, 148}, {151, 155}, {166, 175}, {186, 186},
                                          {188, 192}, {200, 200}, {202, 206}, {211, 219},
                                          {223, 231}, {234, 246}, {251, 255}};
  for (const auto& r : ranges)
    if (b >= r[0] && b <= r[1]) return true;
  return false;
}

}  // namespace

int shape(uint8_t* text, size_t length, int direction, int32_t mode) {
  if (length == 0) return 0;
  LogicalText l(text, length, direction == kShapeFromEnd);
  if (mode != TEXT_SHAPED) {
    forceForms(l, mode);
    return 0;
  }
  Shaper s(l);
  s.ligatures();
  s.contextual();
  return s.tails();
}

void joinLamAlef864(uint8_t* text, size_t length, bool ltr) {
  const long n = static_cast<long>(length);
  const long step = ltr ? 1 : -1;
  for (long k = ltr ? 0 : n - 1; k >= 0 && k < n; k += step) {
    const long lam = k + step, after = k + 2 * step;
    if (lam < 0 || lam >= n || text[lam] != kLamMedial) continue;
    static constexpr uint8_t isolated[] = {247, 248, 249, 0, 250};
    static constexpr uint8_t final[] = {156, 157, 158, 0, 159};
    const uint8_t alef = text[k];
    if (alef < 161 || alef > 165 || alef == 164) continue;
    const bool joins = after >= 0 && after < n && joins864(text[after]);
    text[lam] = joins ? final[alef - 161] : isolated[alef - 161];
    text[k] = ' ';
  }
}

}  // namespace arabic
