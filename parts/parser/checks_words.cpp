// Special words and their usage contexts, the flag words, the SET attribute words and
// the ranges of integer literals.
#include <array>
#include <cstring>

#include "checks.h"
#include "zvqcmn40.h"

namespace {

// Word numbers run from 0 to 110, and each has one row of 37 bytes in the usage matrix.
constexpr uint32_t kSpecialWordCount = 111;
constexpr uint32_t kUsageContexts = 37;  // contexts 0 to 36 have a column
constexpr uint32_t kAttributeWords = 21;

// Special words (by number) that share one row of the usage matrix, and the
// contexts that row allows.
struct UsageRow {
  // The room is fixed, and the fullest rows now hold 38 words and 14 contexts. Unused places are
  // 0, which is also a valid word number, so loops must stop at the counts and not at a zero.
  std::array<uint8_t, 40> words;
  std::array<uint8_t, 16> contexts;
  uint8_t wordCount;
  uint8_t contextCount;
};

// Takes the counts from the lengths of the lists, so they cannot drift apart. As the table is
// built at compile time, a list too long for its array fails to compile.
template <size_t W, size_t C>
constexpr UsageRow row(const uint8_t (&words)[W], const uint8_t (&contexts)[C]) {
  UsageRow r{};
  for (size_t i = 0; i < W; ++i) r.words[i] = words[i];
  for (size_t i = 0; i < C; ++i) r.contexts[i] = contexts[i];
  r.wordCount = W;
  r.contextCount = C;
  return r;
}
// For words allowed in no context: the context count stays 0, so the matrix row of such a word
// remains all zero.
template <size_t W>
constexpr UsageRow row(const uint8_t (&words)[W]) {
  UsageRow r{};
  for (size_t i = 0; i < W; ++i) r.words[i] = words[i];
  r.wordCount = W;
  return r;
}

// clang-format off
constexpr UsageRow kUsageRows[] = {
    row({0, 2, 4, 5, 6, 7, 10, 17, 18, 42, 44, 45, 46, 47, 49, 50, 51, 52, 55, 57, 58, 60, 61, 63, 65, 68, 69, 74, 79, 80, 81, 86, 87, 88, 99, 100, 102, 103}, {15}),  // ABS ACOS ASIN ATAN ATAN2 BYTES CEIL COS COSH EXP FLADD FLDIV
    row({1}),  // AID
    row({3}, {8, 9, 13, 19, 22, 23, 24, 25, 27, 28, 31, 36}),  // APP
    row({8, 9, 13, 14, 15, 53, 54, 70, 73, 78, 82, 83, 89, 98, 106, 107, 110}, {14}),  // C10 C11 COMIT CONCT CONV G10 G11 PURGE ROLLB SBLKT SCOPY SCR
    row({11}, {10, 11, 14, 34, 35}),  // CLOS
    row({12, 27, 38, 43, 66, 67, 72, 84, 91}, {5, 9, 13, 22, 23, 24, 25, 26, 27}),  // CNVCM DLERR DLTRM FEC OVER OVERS REPLY SEGM SQISL
    row({16, 56, 75, 76, 85}, {9, 13, 19, 22, 23, 24, 25, 27, 28, 31}),  // CONVT LOC RT2 RT8 SEGTR
    row({19, 20, 21, 39, 40, 41, 104}, {13, 23, 25}),  // DAY DAYL DAYLC DTE DTEL DTELC TIM
    row({22, 23}, {2, 9, 13, 19, 22, 23, 24, 25, 27, 28, 31}),  // DEST DESTP
    row({24, 25, 26, 28, 32, 35, 37, 59, 94, 96, 97, 108, 109}, {9, 13, 19, 22, 23, 25, 27, 31}),  // DLCER DLCON DLDBD DLKEY DLPRO DLSEG DLSTC LTERM SQRRM SQWN1 
    row({29, 30, 34, 36, 90, 93}, {5, 9, 13, 22, 23, 25, 26, 27}),  // DLKYL DLLEV DLRST DLSSG SQCOD SQRD3
    row({31}, {7, 13, 23}),  // DLPCB
    row({33}, {7, 9, 13, 19, 22, 23, 24, 25, 27, 31}),  // DLPSB
    row({48, 77}, {11, 14, 35}),  // FLO RTN
    row({62}, {4, 5, 9, 13, 22, 23, 24, 25, 26, 27, 28}),  // MNO
    row({64}, {2, 9, 13, 16, 19, 22, 23, 24, 25, 27, 28, 29, 31, 32}),  // MSG
    row({71}, {3, 4, 5, 9, 13, 22, 23, 24, 25, 26, 27, 28}),  // RCODE
    row({92}, {9, 13, 22, 23, 25, 27}),  // SQLCA
    row({95}, {6, 15}),  // SQRT
    row({101}, {9, 13, 23, 25, 27}),  // SYS
    row({105}, {3, 4, 5, 9, 13, 22, 23, 24, 25, 26, 27}),  // TST
};
// clang-format on

constexpr std::array<unsigned char, kSpecialWordCount * kUsageContexts + 1> buildUsage() {
  // Everything starts as forbidden and the rows only add permissions. The index is word times 37
  // plus context: word 95 in context 6 is byte 3515 + 6 = 3521. The highest index is 110 * 37 + 36
  // = 4106, so the extra last byte stays 0.
  std::array<unsigned char, kSpecialWordCount * kUsageContexts + 1> m{};
  for (const UsageRow& r : kUsageRows)
    for (uint8_t w = 0; w < r.wordCount; ++w)
      for (uint8_t c = 0; c < r.contextCount; ++c) m[r.words[w] * kUsageContexts + r.contexts[c]] = 1;
  return m;
}

// The attribute words of SET, in matrix order.
const char kAttributeWordText[kAttributeWords][9] = {
    "AUTOSKIP", "BRIGHT  ", "CURSOR  ", "DARK    ", "DEFINED ", "FULL    ", "MODIFIED",
    "NORMAL  ", "PROTECT ", "MONO    ", "BLUE    ", "RED     ", "PINK    ", "GREEN   ",
    "TURQ    ", "YELLOW  ", "WHITE   ", "NOHILITE", "BLINK   ", "RVIDEO  ", "USCORE  "};
// These values are positions in kAttributeWordText, so reordering the words means changing both.
// The colours must stay together from 9 to 16 and the highlighting words from 17 to 20, because
// the loops below run over those ranges.
enum : uint8_t {
  kAutoskip = 0, kBright = 1, kCursor = 2, kDark = 3, kDefined = 4, kFull = 5, kNormal = 7, kProtect = 8,
  kMono = 9, kWhite = 16, kNohilite = 17, kUscore = 20,
};

constexpr std::array<unsigned char, kAttributeWords * kAttributeWords> buildConflicts() {
  std::array<unsigned char, kAttributeWords * kAttributeWords> m{};
  // Sets both halves of the matrix, so a lookup gives the same answer whichever word came first.
  // For BRIGHT and DARK these are bytes 1 * 21 + 3 = 24 and 3 * 21 + 1 = 64.
  auto both = [&m](unsigned a, unsigned b) {
    m[a * kAttributeWords + b] = 1;
    m[b * kAttributeWords + a] = 1;
  };
  for (unsigned w = 0; w < kAttributeWords; ++w) {
    // The diagonal makes a word conflict with itself, which is how QYWPLS12 catches a repeated
    // word.
    both(w, w);
    // DEFINED and NORMAL exclude every other word except CURSOR and FULL.
    if (w != kCursor && w != kFull) {
      both(kDefined, w);
      both(kNormal, w);
    }
  }
  both(kAutoskip, kProtect);
  both(kBright, kDark);
  // At most one of the eight colours may be given; the next pair of loops does the same for the
  // four highlighting words.
  for (unsigned a = kMono; a <= kWhite; ++a)
    for (unsigned b = kMono; b <= kWhite; ++b) both(a, b);
  for (unsigned a = kNohilite; a <= kUscore; ++a)
    for (unsigned b = kNohilite; b <= kUscore; ++b) both(a, b);
  return m;
}

constexpr auto kUsage = buildUsage();
constexpr auto kConflicts = buildConflicts();

}  // namespace

// Ties the sizes computed here to the constants used for the exported tables, so a change in the
// number of words or contexts stops the build until both agree.
static_assert(kSpecialWordCount * kUsageContexts + 1 == kUsageMatrixBytes &&
              kAttributeWords * kAttributeWords == kSetMatrixBytes);

// The exported tables are spelled out from the constexpr ones, byte by byte.
#define B1(t, i) t[i],
// Each macro pastes its index into a longer sum without brackets. That works because the indexes
// are only ever added to.
#define B10(t, i) B1(t, i) B1(t, i + 1) B1(t, i + 2) B1(t, i + 3) B1(t, i + 4) B1(t, i + 5) B1(t, i + 6) \
  B1(t, i + 7) B1(t, i + 8) B1(t, i + 9)
#define B100(t, i) B10(t, i) B10(t, i + 10) B10(t, i + 20) B10(t, i + 30) B10(t, i + 40) B10(t, i + 50) \
  B10(t, i + 60) B10(t, i + 70) B10(t, i + 80) B10(t, i + 90)
#define B1000(t, i) B100(t, i) B100(t, i + 100) B100(t, i + 200) B100(t, i + 300) B100(t, i + 400) \
  B100(t, i + 500) B100(t, i + 600) B100(t, i + 700) B100(t, i + 800) B100(t, i + 900)

// The pieces add up to 4 * 1000 + 100 + 8 = 4108 bytes. Too few of them would compile and leave
// zeros at the end, so they must be adjusted by hand when the size changes.
const unsigned char YWPLAWU[kSpecialWordCount * kUsageContexts + 1] = {
    B1000(kUsage, 0) B1000(kUsage, 1000) B1000(kUsage, 2000) B1000(kUsage, 3000) B100(kUsage, 4000)
    B1(kUsage, 4100) B1(kUsage, 4101) B1(kUsage, 4102) B1(kUsage, 4103) B1(kUsage, 4104) B1(kUsage, 4105)
    B1(kUsage, 4106) B1(kUsage, 4107)};
static_assert(sizeof YWPLAWU == 4108);

// Here the pieces give 4 * 100 + 4 * 10 + 1 = 441 bytes, one for each pair of the 21 words.
const unsigned char YWPLSET[kAttributeWords * kAttributeWords] = {
    B100(kConflicts, 0) B100(kConflicts, 100) B100(kConflicts, 200) B100(kConflicts, 300) B10(kConflicts, 400)
    B10(kConflicts, 410) B10(kConflicts, 420) B10(kConflicts, 430) B1(kConflicts, 440)};
static_assert(sizeof YWPLSET == 441);

#undef B1
#undef B10
#undef B100
#undef B1000

namespace {
// Kept per thread, so an observer sees only the checks run on the thread that registered it.
thread_local SpecialWordObserver specialWordObserver = nullptr;
thread_local void* specialWordObserverData = nullptr;
}  // namespace

// Replaces the earlier observer of this thread, and null turns reporting off. The data pointer is
// stored as it is, so it must stay usable until it is replaced.
void parserObserveSpecialWords(SpecialWordObserver observer, void* data) {
  specialWordObserver = observer;
  specialWordObserverData = data;
}

// Checks the special words in a name against one usage context. Only the name of an invocation or
// subscript is followed; arguments and subscripts are left to the caller. Node kinds without a
// name give 0.
uint32_t QYWPLVEZ(ParserControl* control, const void* node, uint8_t context) {
  for (;;) {
    switch (kindOf(node)) {
      case kNodeDot: {
        const auto* dot = static_cast<const TwoOperandNode*>(node);
        // The left half is checked by recursion and the right half by going round the loop again,
        // so a message for the left half comes first and ends the check.
        uint32_t rc = QYWPLVEZ(control, dot->left.get(), context);
        if (rc != 0) return rc;
        node = dot->right.get();
        continue;
      }
      case kNodeInvocation:
        node = static_cast<const InvocationNode*>(node)->name.get();
        continue;
      case kNodeSubscript:
        node = static_cast<const SubscriptNode*>(node)->array.get();
        continue;
      case kNodeToken: {
        const TokenRecord& t = static_cast<const TokenNode*>(node)->token;
        if (!(t.flags & 0x80)) return 0;
        // Both numbers are tested before they form an index. A special word or context outside the
        // matrix is therefore refused with 2035, just like a forbidden pair.
        if (context < kUsageContexts && t.specialIndex < kSpecialWordCount &&
            YWPLAWU[t.specialIndex * kUsageContexts + context] != 0) {
          // Only accepted special words are reported. The narrowing cast loses nothing, since the
          // index was just found to be below 111.
          if (specialWordObserver)
            specialWordObserver(specialWordObserverData, static_cast<uint8_t>(t.specialIndex), context);
          return 0;
        }
        return checkMessage(control, 2035, t.line, t.column, true);
      }
      default:
        return 0;
    }
  }
}

uint32_t QYWPLS14(ParserControl* control, const SubscriptNode* node) {
  if (kindOf(node) != kNodeSubscript) return kParseCheckShape;
  const void* array = node->array.get();
  const void* subscript = node->subscript.get();
  uint32_t rc = 0;
  if (const TokenRecord* t = tokenOf(array)) {
    // This array takes only an integer literal as its subscript; a name or a qualified name gets
    // 2036. It is matched by its text and skips the usage matrix.
    if (tokenTextIs(*t, "QYWDLPCB")) {
      const TokenRecord* s = tokenOf(subscript);
      if (s == nullptr || s->number != kTokenCodeInteger) {
        SourcePosition at = QYWPLDIF(control, subscript);
        rc = checkMessage(control, 2036, at.line, at.column, false);
      }
    } else {
      // No row of the usage table lists context 0, so passing 0 refuses every special word while
      // ordinary names go through.
      rc = QYWPLVEZ(control, array, 0);
    }
  } else if (kindOf(array) == kNodeDot) {
    const auto* dot = static_cast<const TwoOperandNode*>(array);
    rc = QYWPLVEZ(control, dot->left.get(), 0);
    if (rc == 0) rc = QYWPLVEZ(control, dot->right.get(), 0);
  } else {
    return kParseCheckShape;
  }
  if (rc != 0) return rc;
  if (kindOf(subscript) == kNodeDot) {
    const auto* dot = static_cast<const TwoOperandNode*>(subscript);
    rc = QYWPLVEZ(control, dot->left.get(), 0);
    if (rc == 0) rc = QYWPLVEZ(control, dot->right.get(), 0);
    if (rc == 0) rc = QYWPLVEZ(control, dot->right.get(), 3);
    return rc;
  }
  // A single-token subscript is not held against a usage context.
  return kindOf(subscript) == kNodeToken ? 0u : uint32_t{kParseCheckShape};
}

// For the targets listed below, the source must be one of a few single characters. Other targets
// give 0 without the source being looked at.
uint32_t QYWPLS20(ParserControl* control, const void* target, const void* source) {
  const TokenRecord* t = tokenOf(target);
  if (t == nullptr || t->length > 8 || t->text.get() == nullptr) return 0;
  // Each values string is a set of allowed characters, not a text to match: 2 is accepted for
  // QYWOVER but not for QYWOVERS.
  static const struct {
    const char* word;
    const char* values;
  } kFlagWords[] = {{"QYWDLTRM", "01"}, {"QYWDLERR", "01"}, {"QYWSEGM", "01"},  {"QYWSQISL", "01"}, {"QYWCNVCM", "01"},
                    {"QYWFEC", "01"},   {"QYWREPLY", "01"}, {"QYWOVERS", "01"}, {"QYWOVER", "012"}};
  for (const auto& f : kFlagWords) {
    if (!tokenTextIs(*t, f.word)) continue;
    const TokenRecord* s = tokenOf(source);
    const char* text = s != nullptr ? s->text.get() : nullptr;
    // strchr also finds the terminating zero of the set, so a zero character in the token has to
    // be ruled out separately.
    if (s != nullptr && s->length == 1 && text != nullptr && std::strchr(f.values, text[0]) != nullptr &&
        text[0] != 0)
      return 0;
    // Reached for a wrong character, a longer token or a source that is no token at all. The
    // message names the target and points to it, not to the source.
    MessageInsert insert{nullptr, t->text.get(), t->length, 'C', 0};
    return parserFileError(control, 2034, t->line, t->column, &insert, 1);
  }
  return 0;
}

uint32_t QYWPLS12(ParserControl* control, const void* value) {
  // Conflicts need at least two words, so a value that is not a list is accepted without checking
  // the word.
  if (kindOf(value) != kNodeLinkedList) return 0;
  bool seen[kAttributeWords] = {};
  for (const LinkedListCell* cell = static_cast<const LinkedListHeader*>(value)->first.get(); cell != nullptr;
       cell = cell->next.get()) {
    const TokenRecord* t = tokenOf(cell->item.get());
    if (t == nullptr) return kParseCheckShape;
    // Tokens with flag 0x40 are not looked up and are not remembered, so they cannot conflict with
    // anything.
    if (t->flags & 0x40) continue;
    const char* text = t->text.get();
    if (t->length > 8 || text == nullptr) return kParseCheckShape;
    // The table holds words padded to 8 characters, so DARK must get four blanks before the 8-byte
    // comparison can match.
    char padded[9] = "        ";
    std::memcpy(padded, text, t->length);
    unsigned word = 0;
    while (word < kAttributeWords && std::memcmp(kAttributeWordText[word], padded, 8) != 0) ++word;
    if (word == kAttributeWords) return kParseCheckShape;
    // The new word is compared with all the earlier ones, and the message points to the later word
    // of a conflicting pair.
    for (unsigned other = 0; other < kAttributeWords; ++other)
      if (seen[other] && YWPLSET[word * kAttributeWords + other])
        return checkMessage(control, 2030, t->line, t->column, false);
    // Set only after the comparison; set earlier, each word would meet its own entry on the
    // diagonal and be refused.
    seen[word] = true;
  }
  return 0;
}

// Checks an integer literal, with or without a sign, against low and high, both included. Names
// and other expressions have no value yet at this point and give 0.
uint32_t QYWPLS21(ParserControl* control, const void* operand, int32_t low, int32_t high) {
  if (operand == nullptr) return 0;
  const TokenRecord* literal = tokenOf(operand);
  bool negative = false;
  uint32_t line = 0;
  uint16_t column = 0;
  if (literal != nullptr) {
    if (literal->number != kTokenCodeInteger) return 0;
    line = literal->line;
    column = literal->column;
  } else if (kindOf(operand) == kNodeUnaryMinus || kindOf(operand) == kNodeUnaryPlus) {
    const auto* u = static_cast<const OneOperandNode*>(operand);
    literal = tokenOf(u->operand.get());
    if (literal == nullptr) return kParseCheckShape;
    if (literal->number != kTokenCodeInteger) return 0;
    negative = u->kind == kNodeUnaryMinus;
    // For a signed literal the message points to the sign, so the position comes from the operator
    // and not from the token.
    line = u->lines[0];
    column = u->columns[0];
  } else {
    return 0;
  }
  const char* text = literal->text.get();
  uint16_t length = literal->length > 18 ? 18 : literal->length;
  bool outside = text == nullptr || length == 0;
  // Only the last ten digits are converted, so those before them must be zeros. In 000000000012
  // the first two are tested and the remaining ten give 12.
  if (!outside && length > 10) {
    for (uint16_t i = 0; i + 10 < length; ++i)
      if (text[i] != '0') outside = true;
    text += length - 10;
    length = 10;
  }
  if (!outside) {
    uint32_t value = 0, code = 0;
    QYWPLC2D(text, length, &value, &code);
    // The sign is applied in 64 bits, where negating any 32-bit value cannot overflow.
    int64_t signedValue = negative ? -int64_t{value} : int64_t{value};
    outside = code != 0 || value > 2147483647u || signedValue < low || signedValue > high;
  }
  if (!outside) return 0;
  // The inserts form a chain, so the second is built first for the first to point to. They refer
  // to the parameters themselves and are valid only during the call; low comes before high in the
  // message.
  MessageInsert second{nullptr, &high, 4, 'X', 0};
  MessageInsert first{&second, &low, 4, 'X', 0};
  return parserFileError(control, 2019, line, column, &first, 2);
}
