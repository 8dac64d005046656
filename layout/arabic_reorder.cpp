/*
 * Turns each byte into a class from 1 to 10 and feeds the classes through one of three state
 * tables, chosen by paragraph direction and code page family. Machine::run() walks the text in
 * logical order; a state with a negative value leaves its character waiting until a later one
 * settles it. Runs are reversed only behind the current position, so bytes still to be read stay
 * in input order. The position map is reversed along with the text, while properties stay indexed
 * by input position. reorder() sets up these arrays and derives the caller's results from them.
 */
#include "arabic_reorder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qnlayout.h"

namespace arabic {
namespace {

enum Family { kNoFamily, kHebrewA, kHebrewB, kArabic };

// Names must match exactly. Null or an unknown name gives kNoFamily, which makes reorder() leave
// the text as it is.
Family familyOf(const char* name) {
  if (!name) return kNoFamily;
  for (const char* n : {"QBX-856", "QBX-862"})
    if (std::strcmp(name, n) == 0) return kHebrewA;
  if (std::strcmp(name, "ISO8859-8") == 0) return kHebrewB;
  for (const char* n : {"QBX-1046", "ISO8859-6", "864", "1127", "1256"})
    if (std::strcmp(name, n) == 0) return kArabic;
  return kNoFamily;
}

// ------------------------------------------------------------ classifiers
// Each class lists byte ranges; the first class that holds a byte wins, a
// byte in none is class 8 (other neutral).
struct Range {
  int from, to;
};
struct ClassList {
  int cls;
  std::vector<Range> ranges;
};

constexpr Range kLatin[] = {{'A', 'Z'}, {'a', 'z'}};

// There is no class 1 here, so bytes 9 and 10 fall in class 2. Both Hebrew lists give them class
// 1, whose column returns the machine to state 0.
std::vector<ClassList> arabicClasses() {
  return {
      {2, {{0, 31}, {136, 143}}},
      {3, {{128, 135}, {144, 159}, {161, 175}, {186, 254}}},
      {4, {kLatin[0], kLatin[1], {';', ';'}}},
      {5, {{48, 57}, {176, 185}}},
      {6, {{',', ','}, {'.', '.'}}},
      {7, {{':', ':'}}},
      {8, {{33, 43}, {'-', '-'}, {'/', '/'}, {60, 64}, {91, 96}, {123, 126}}},
      {9, {{32, 32}}},
      {10, {{160, 160}}},
  };
}

// Class 5 is wider than the digits: bytes 35-37 (# $ %) move the state tables as digits do, while
// the Arabic lists put them in class 8.
std::vector<ClassList> hebrewAClasses() {
  return {
      {1, {{9, 10}}},
      {2, {{0, 8},     {11, 31},   {127, 127}, {155, 155}, {157, 157}, {159, 168},
           {173, 173}, {181, 183}, {198, 199}, {208, 216}, {222, 222}, {224, 229},
           {231, 237}}},
      {3, {{128, 154}}},
      {4, {{'@', '@'}, kLatin[0], kLatin[1], {'&', '&'}}},
      {5, {{35, 37},   {48, 57},   {156, 156}, {171, 172}, {189, 190}, {207, 207},
           {243, 243}, {248, 248}, {251, 253}}},
      {6, {{'+', '+'}, {'-', '-'}, {241, 241}}},
      {7, {{'*', '*'}, {',', ','}, {'.', '.'}, {'/', '/'}, {':', ':'}, {'=', '='},
           {158, 158}, {246, 246}}},
      {9, {{32, 32}}},
      {10, {{255, 255}}},
  };
}

std::vector<ClassList> hebrewBClasses() {
  return {
      {1, {{9, 10}}},
      {2, {{0, 8}, {11, 31}, {127, 159}, {161, 161}, {191, 222}, {251, 255}}},
      {3, {{224, 250}}},
      {4, {{'@', '@'}, kLatin[0], kLatin[1], {'&', '&'}}},
      {5, {{35, 37}, {48, 57}, {162, 165}, {176, 176}, {178, 179}, {185, 185}, {188, 190}}},
      {6, {{'+', '+'}, {'-', '-'}, {177, 177}}},
      {7, {{'*', '*'}, {',', ','}, {'.', '.'}, {'/', '/'}, {':', ':'}, {'=', '='},
           {170, 170}, {186, 186}}},
      {9, {{32, 32}}},
      {10, {{160, 160}}},
  };
}

struct Classifier {
  uint8_t cls[256];
  uint8_t mirror[256];
};

Classifier buildClassifier(const std::vector<ClassList>& lists,
                           std::initializer_list<std::pair<int, int>> mirrors) {
  Classifier c{};
  // Filling with 8 also keeps class 0 out, which run() would turn into column -1.
  std::fill(std::begin(c.cls), std::end(c.cls), 8);
  // Apply in reverse so that the first class holding a byte wins.
  for (auto it = lists.rbegin(); it != lists.rend(); ++it)
    for (const Range& r : it->ranges)
      for (int b = r.from; b <= r.to; ++b) c.cls[b] = static_cast<uint8_t>(it->cls);
  for (int b = 0; b < 256; ++b) c.mirror[b] = static_cast<uint8_t>(b);
  // Each pair is entered both ways, so mirroring a byte twice restores it. run() relies on this
  // when it takes back a tentative property.
  for (auto [x, y] : mirrors) {
    c.mirror[x] = static_cast<uint8_t>(y);
    c.mirror[y] = static_cast<uint8_t>(x);
  }
  return c;
}

const Classifier& classifier(Family f) {
  static const Classifier arabic =
      buildClassifier(arabicClasses(), {{'(', ')'}, {'<', '>'}, {'[', ']'}, {'{', '}'},
                                        {140, 141}, {142, 143}});
  static const Classifier hebrewA = buildClassifier(
      hebrewAClasses(), {{'(', ')'}, {'<', '>'}, {'[', ']'}, {'{', '}'}, {174, 175}, {180, 195},
                         {185, 204}, {187, 201}, {188, 200}, {191, 218}, {192, 217}});
  static const Classifier hebrewB = buildClassifier(
      hebrewBClasses(), {{'(', ')'}, {'<', '>'}, {'[', ']'}, {'{', '}'}, {171, 187}});
  switch (f) {
    case kHebrewA: return hebrewA;
    case kHebrewB: return hebrewB;
    default: return arabic;
  }
}

// ------------------------------------------------------------ state tables
// Row: the Value that the state gives, then the next state for classes 1-10.
// A negative entry names the state -entry and runs the table's action.
struct Row {
  // A negative value marks a waiting character: -1 is stored as a tentative 1, -2 as a tentative
  // 2.
  int value;
  int next[10];
};

// State numbers are row indexes. Arabic letter, digit, colon, digit goes from state 0 to 4, 10, 22
// and, through -10, back to 10. State 22 has value -2, so the colon waits; state 10 has value 2,
// so the colon joins the number.
constexpr Row kLtrTable[24] = {
    {0, {0, 1, 4, 1, 1, 13, 13, 13, 0, 2}},
    {0, {0, 1, 3, 1, 1, 1, 1, 1, 1, 2}},
    {0, {0, 1, 3, 1, 1, 1, 1, 1, 0, 2}},
    {1, {0, 1, 3, 1, 7, 19, 15, 15, 16, 5}},
    {1, {0, 1, 4, 1, 10, 20, 13, 4, 17, 6}},
    {1, {0, 1, 3, 1, 7, 19, 15, 15, 0, 5}},
    {1, {0, 1, 4, 1, 10, 20, 4, 4, 0, 6}},
    {2, {0, 1, 3, 1, 7, 8, 21, 15, 16, 9}},
    {2, {0, 1, 3, 1, 7, 19, 15, 15, 16, 9}},
    {2, {0, 1, 3, 1, 7, 19, 15, 15, 0, 9}},
    {2, {0, 1, 4, 1, 10, 11, 22, 4, 17, 12}},
    {2, {0, 1, 4, 1, 10, 20, 4, 4, 17, 12}},
    {2, {0, 1, 4, 1, 10, 20, 4, 4, 0, 12}},
    {-1, {0, 1, 4, 1, 1, 13, 13, 13, 1, 14}},
    {-1, {0, 1, 4, 1, 1, 13, 13, 13, 0, 14}},
    {-1, {0, 1, 3, 1, -7, 19, 15, 15, 16, 5}},
    {-1, {0, 1, 3, 1, -7, 19, 15, 15, 16, 2}},
    {-1, {0, 1, 4, 1, -10, 23, 18, 18, 17, 2}},
    {-1, {0, 1, 4, 1, -10, 23, 18, 18, 17, 6}},
    {-1, {0, 1, 3, 1, -7, 19, 15, 15, 16, 5}},
    {-1, {0, 1, 4, 1, -10, 20, 4, 4, 17, 6}},
    {-2, {0, 1, -3, 1, -7, -19, -15, -15, -16, -9}},
    {-2, {0, 1, -4, 1, -10, -20, -4, -4, -17, -12}},
    {-1, {0, 1, 4, 1, -10, 23, 18, 18, 17, 6}},
};

// No state here has value 2: digits and Latin letters both get 1, so num_ stays unset and only
// opposite runs are reversed. action() tests states 20 and 21 by number, so rows cannot move
// without changing it too.
constexpr Row kRtlArabicTable[22] = {
    {0, {0, 1, 1, 4, 7, 20, 0, 0, 0, 2}},
    {0, {0, 1, 1, 3, 7, 19, 1, 1, 1, 2}},
    {0, {0, 1, 1, 3, 7, 19, 1, 1, 0, 2}},
    {1, {0, 1, 1, 3, 10, 15, 15, 15, 16, 5}},
    {1, {0, 1, 1, 4, 4, 17, 17, 17, 17, 6}},
    {1, {0, 1, 1, 3, 10, 15, 15, 15, 0, 5}},
    {1, {0, 1, 1, 4, 4, 4, 4, 4, 0, 6}},
    {1, {0, 1, 1, 3, 7, 8, 21, 1, 1, 9}},
    {1, {0, 1, 1, 3, 7, 19, 1, 1, 1, 9}},
    {1, {0, 1, 1, 3, 7, 19, 1, 1, 0, 9}},
    {1, {0, 1, 1, 3, 10, 11, 15, 15, 16, 12}},
    {1, {0, 1, 1, 3, 10, 15, 15, 15, 16, 12}},
    {1, {0, 1, 1, 3, 10, 15, 15, 15, 0, 12}},
    {-1, {0, 1, 1, 4, -7, 20, 13, 13, 0, 2}},
    {-1, {0, 1, 1, 4, 1, 19, 13, 13, 0, 2}},
    {-1, {0, 1, 1, 3, 10, 15, 15, 15, 16, 5}},
    {-1, {0, 1, 1, 3, 10, 15, 15, 15, 16, 2}},
    {-1, {0, 1, 1, 4, 4, 18, 18, 18, 17, 2}},
    {-1, {0, 1, 1, 4, 4, 18, 18, 18, 17, 6}},
    {-1, {0, 1, 1, -3, 7, -19, 1, 1, 1, 2}},
    {-1, {0, 1, 1, 4, -7, 20, 1, 1, 1, 2}},
    {-1, {0, 1, 1, 3, 7, -19, 1, 1, 1, 9}},
};

// An opening digit goes to state 4, as a Latin letter does, so "1a" at the start is one run. The
// Arabic table sends it to state 7, where a following letter cuts the text.
constexpr Row kRtlHebrewTable[22] = {
    {0, {0, 1, 1, 4, 4, 13, 13, 13, 0, 2}},
    {0, {0, 1, 1, 3, 7, 19, 1, 1, 1, 2}},
    {0, {0, 1, 1, 3, 7, 19, 1, 1, 0, 2}},
    {1, {0, 1, 1, 3, 10, 15, 15, 15, 16, 5}},
    {1, {0, 1, 1, 4, 4, 4, 4, 4, 17, 6}},
    {1, {0, 1, 1, 3, 10, 15, 15, 15, 0, 5}},
    {1, {0, 1, 1, 4, 4, 4, 4, 4, 0, 6}},
    {1, {0, 1, 1, 3, 7, 8, 21, 1, 1, 9}},
    {1, {0, 1, 1, 3, 7, 19, 1, 1, 1, 9}},
    {1, {0, 1, 1, 3, 9, 19, 1, 1, 0, 9}},
    {1, {0, 1, 1, 3, 10, 11, 15, 15, 16, 12}},
    {1, {0, 1, 1, 3, 10, 15, 15, 15, 16, 12}},
    {1, {0, 1, 1, 3, 10, 15, 15, 15, 0, 12}},
    {-1, {0, 1, 1, 4, 4, 13, 13, 13, 1, 14}},
    {-1, {0, 1, 1, 4, 4, 13, 13, 13, 0, 14}},
    {-1, {0, 1, 1, 3, 10, 15, 15, 15, 16, 5}},
    {-1, {0, 1, 1, 3, 10, 15, 15, 15, 16, 2}},
    {-1, {0, 1, 1, 4, 4, 18, 18, 18, 17, 2}},
    {-1, {0, 1, 1, 4, 4, 18, 18, 18, 17, 6}},
    {-1, {0, 1, 1, -3, 7, -19, 1, 1, 1, 2}},
    {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {-1, {0, 1, 1, 3, 7, -19, 1, 1, 1, 9}},
};

bool isMark(uint8_t b) { return b == 135 || (b >= 144 && b <= 148) || (b >= 235 && b <= 242); }

class Machine {
 public:
  // `outToIn` must start as 0, 1, 2 and so on, since reversals only permute it. The options are
  // kept by reference and must outlive the machine.
  Machine(uint8_t* text, size_t length, const ReorderOptions& o, Family family, int* values,
          size_t* outToIn)
      : t_(text),
        n_(static_cast<long>(length)),
        o_(o),
        arabic_(family == kArabic),
        ltr_(o.orientation != ORIENTATION_RTL),
        c_(classifier(family)),
        table_(ltr_ ? kLtrTable : family == kArabic ? kRtlArabicTable : kRtlHebrewTable),
        rows_(ltr_ ? 24 : 22),
        v_(values),
        o2i_(outToIn) {}

  void run() {
    int s = 0;
    for (long p = 0; p < n_; ++p) {
      const int c = c_.cls[t_[p]];
      const int s0 = s;
      const int entry = table_[s0].next[c - 1];
      s = entry < 0 ? -entry : entry;
      if (s >= rows_) s = 0;
      int v = table_[s].value;
      // When waiting characters are settled, the one just before p takes b_ and those ahead of it
      // take a_. Both equal the new state's value unless action() changes them.
      a_ = b_ = v;
      mode_ = 0;
      if (s0 == 7 && c == 4) {
        v = 3;
      } else if (entry < 0) {
        action(s0, c, p, s);
      }
      if (v == 3) {
        // The text is cut before this character; what follows is a text of
        // its own, run from the first state.
        closeAll(p - 1);
        pend_ = -1;
        s = 0;
        // The same character is read again. This cannot loop, because a cut needs state 7 and the
        // state is now 0.
        --p;
        continue;
      }
      // Nothing follows the last character, so it cannot wait: a trailing neutral takes the base
      // direction.
      if (p == n_ - 1) {
        if (v < 0) v = 0;
        if (a_ < 0) a_ = 0;
        if (b_ < 0) b_ = 0;
      }
      if (v < 0) {
        if (pend_ < 0) pend_ = p;
        // The separator before p is not part of the number after all. The number closes ahead of
        // it, and the separator becomes 1 and keeps waiting with p.
        if (mode_ == 1) {
          closeNumber(pend_ - 1);
          if (p > 0) v_[p - 1] = a_;
        } else if (mode_ == 2) {
          closeOpposite(p - 2);
          opp_ = p;
          pend_ = p;
          if (p > 0) v_[p - 1] = a_;
        }
        v_[p] = -v;
      } else {
        if (pend_ >= 0) {
          if (v == 0 || b_ == 0)
            closeAll(pend_ - 1);
          else if (ltr_ && (v == 1 || b_ == 1))
            closeNumber(pend_ - 1);
          for (long q = pend_; q < p - 1; ++q) {
            v_[q] = a_;
            // In a left-to-right paragraph a tentative 1 was already mirrored when it was read, so
            // this second swap undoes it. In a right-to-left one this is the first swap.
            if (o_.swapping && v == 0) mirror(q);
          }
          if (p > pend_) {
            v_[p - 1] = b_;
            if (o_.swapping && b_ == 0) mirror(p - 1);
          }
          pend_ = -1;
        }
        v_[p] = v;
      }
      // Tentative values act here too, so a waiting character may open a run. If it later becomes
      // 0, closeAll(pend_ - 1) ends before that start and drops the run without reversing.
      switch (v_[p]) {
        case 0:
          if (o_.swapping && !ltr_) mirror(p);
          closeAll(p - 1);
          shapeDigit(p);
          break;
        case 1:
          if (o_.swapping && ltr_) mirror(p);
          shapeDigit(p);
          if (opp_ < 0)
            opp_ = p;
          else
            closeNumber(p - 1);
          break;
        case 2:
          if (num_ < 0) num_ = p;
          shapeDigit(p);
          break;
        default: break;
      }
    }
    closeAll(n_ - 1);
  }

 private:
  void action(int s0, int c, long p, int named) {
    const int namedValue = table_[named].value;
    if (ltr_) {
      if (s0 == 21 || s0 == 22) {
        if (namedValue == 1 || namedValue == -1) {
          a_ = b_ = 1;
          mode_ = 1;
          if (namedValue == -1) pend_ = p - 1;
        }
      } else if ((s0 == 19 && c == 5) || s0 == 20 || s0 == 23) {
        // A sign directly before a digit belongs to the number, so it gets 2 and the number starts
        // at p - 1; neutrals ahead of it get 1.
        a_ = 1;
        b_ = 2;
        if (num_ < 0) num_ = p - 1;
      } else {
        // The waiting characters already hold their tentative 1, so forgetting pend_ confirms it.
        pend_ = -1;
      }
      return;
    }
    a_ = b_ = 0;
    mode_ = 0;
    if (s0 == 21 && c == 6) {
      // Number, separator, sign: run() closes the number at p - 2, gives the separator 0 and
      // starts a new run at the sign.
      mode_ = 2;
    } else if (s0 == 20 && c == 5) {
      b_ = 1;
      if (opp_ < 0) opp_ = p - 1;
    }
  }

  bool isDigit(uint8_t b) const { return (b >= '0' && b <= '9') || (b >= 176 && b <= 185); }

  // The byte must satisfy isDigit(). National '5' is 176 + 5 = 181, and 181 - 176 leads back to 5.
  void setDigit(long p, bool national) {
    uint8_t& b = t_[p];
    const int d = b >= 176 ? b - 176 : b - '0';
    b = static_cast<uint8_t>(national ? 176 + d : '0' + d);
  }

  void shapeDigit(long p) {
    if (!arabic_ || o_.numerals == 0 || !isDigit(t_[p])) return;
    switch (o_.numerals) {
      case NUMERALS_NOMINAL: setDigit(p, false); break;
      case NUMERALS_NATIONAL: setDigit(p, true); break;
      case NUMERALS_CONTEXTUAL:
        setDigit(p, (v_[p] == 2 && ltr_) || (v_[p] == 0 && !ltr_));
        break;
      default: break;
    }
  }

  void mirror(long p) { t_[p] = c_.mirror[t_[p]]; }

  void reverse(long from, long to) {
    // An end before the start is normal and means an empty run. With reordering off, digits and
    // mirroring still change the text but the position map stays the identity.
    if (!o_.reordering || to <= from) return;
    std::reverse(t_ + from, t_ + to + 1);
    std::reverse(o2i_ + from, o2i_ + to + 1);
  }

  void closeNumber(long end) {
    if (num_ < 0) return;
    reverse(num_, end);
    num_ = -1;
  }

  void closeOpposite(long end) {
    if (opp_ < 0) return;
    // In a right-to-left paragraph the digits of an opposite run depend on the whole run: one
    // class 4 byte makes them all nominal, otherwise they become national. This replaces what
    // shapeDigit() chose earlier.
    if (arabic_ && !ltr_ && o_.numerals == NUMERALS_CONTEXTUAL && end >= opp_) {
      bool latin = false;
      for (long q = opp_; q <= end; ++q) latin = latin || c_.cls[t_[q]] == 4;
      for (long q = opp_; q <= end; ++q)
        if (isDigit(t_[q])) setDigit(q, !latin);
    }
    reverse(opp_, end);
    opp_ = -1;
  }

  // Numbers must close first, while their indexes still hold. With Arabic letters X and Y, "XY12"
  // in a left-to-right paragraph becomes "XY21" and then "12YX", so the digits read forwards
  // again.
  void closeAll(long end) {
    closeNumber(end);
    closeOpposite(end);
  }

  uint8_t* t_;
  // Signed, because positions such as p - 1 and p - 2 can fall below zero.
  long n_;
  const ReorderOptions& o_;
  // Must stay declared before table_ and rows_, whose initialisers read ltr_.
  bool arabic_, ltr_;
  const Classifier& c_;
  const Row* table_;
  int rows_;
  int* v_;
  size_t* o2i_;
  long num_ = -1, opp_ = -1, pend_ = -1;
  int a_ = 0, b_ = 0, mode_ = 0;
};

}  // namespace

uint8_t mirrorOf(uint8_t byte, const char* outCodePage) {
  Family f = familyOf(outCodePage);
  if (f == kNoFamily) return byte;
  return classifier(f).mirror[byte];
}

void reorder(uint8_t* text, size_t length, const ReorderOptions& options,
             unsigned char* properties, size_t* inToOut, size_t* outToIn) {
  std::vector<size_t> o2i(length);
  for (size_t i = 0; i < length; ++i) o2i[i] = i;
  std::vector<int> values(length, 0);
  // Marks are looked up in this copy because run() moves and changes bytes in `text`, while
  // properties follow input order.
  std::vector<uint8_t> original(text, text + length);
  const Family family = familyOf(options.outCodePage);
  if (family != kNoFamily && length > 0) {
    Machine m(text, length, options, family, values.data(), o2i.data());
    m.run();
  }
  if (properties) {
    for (size_t i = 0; i < length; ++i)
      properties[i] = static_cast<unsigned char>((values[i] & 0x7F) | (isMark(original[i]) ? 0x80 : 0));
  }
  if (outToIn) std::copy(o2i.begin(), o2i.end(), outToIn);
  // Inverts the permutation: for "XY12" above, outToIn is 2, 3, 1, 0 and inToOut is 3, 2, 0, 1.
  if (inToOut)
    for (size_t i = 0; i < length; ++i) inToOut[o2i[i]] = i;
}

}  // namespace arabic
