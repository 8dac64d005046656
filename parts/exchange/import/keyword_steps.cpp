// The keyword step after a keyword's "=" (QYWPEFCK) and the numeric-value step
// of numeric keywords (QYWPEFNO). Both read the nesting stack of shifted tokens.
#include <algorithm>
#include <cstring>

#include "esf_internal.h"

namespace {

constexpr uint16_t kKeywordTwice = 1293, kValueTwice = 1294, kTooManyValues = 1247, kOutOfRange = 1304;
constexpr uint16_t kTagInsertBytes = 9, kKeywordInsertBytes = 8, kValueInsertBytes = 3;

// A colon standing alone is a token of its own, not the start of a tag.
bool tagLike(const EsfNestEntry& e) { return e.length != 1 && e.text[0] == ':'; }

// A message about a nesting entry: located by the entry's line, tag "CM".
void report(ProcedureContext* env, const EsfNestEntry& about, uint16_t number, const char* text1, uint16_t length1,
            const char* text2 = nullptr, uint16_t length2 = 0) {
  uint32_t line = 0;
  const char* record = EsfLocateMessage(env, about.line, &line);
  MessageInsert inserts[2] = {{nullptr, text1, length1, 'C', 0}, {nullptr, text2, length2, 'C', 0}};
  uint16_t count = text2 != nullptr ? 2 : 1;
  // The inserts form a chain, so the first may point to the second only when there is one.
  if (count == 2) inserts[0].next = &inserts[1];
  esf::issue(env, record, line, number, 0, inserts, count);
}

}  // namespace

// Leaves the keyword in work->keyword, where QYWPEFNO picks it up for its messages. A repeated
// keyword is reported, but the step still returns 0.
extern "C" uint32_t QYWPEFCK(ProcedureContext* env) {
  ImportWork* work = esfParseState(env);
  const uint32_t depth = std::min<uint32_t>(work->nestingDepth, kEsfNestCapacity);
  if (depth < 2) return 0;
  const EsfNestEntry* stack = esfNestingStack(env);
  // The "=" is on top of the stack, so the keyword is the entry just below it.
  const EsfNestEntry& keyword = stack[depth - 2];
  // The token may be longer than the text its entry keeps; copying and comparing stop at the kept
  // part.
  const uint16_t length = std::min<uint16_t>(keyword.length, kEsfTokenTextBytes);
  std::memset(work->keyword, ' ', sizeof work->keyword);
  std::memcpy(work->keyword, keyword.text, std::min<size_t>(length, sizeof work->keyword));
  // Walks down from the entry below the keyword and ends at the nearest tag, so the same keyword
  // under an outer tag is no repetition. The bottom entry is never compared: at depth 5 the
  // keyword is stack[3], and stack[2] and stack[1] are looked at.
  for (uint32_t i = depth - 2; i >= 2; --i) {
    const EsfNestEntry& e = stack[i - 1];
    if (tagLike(e)) break;
    if (e.length == keyword.length && std::memcmp(e.text, keyword.text, length) == 0) {
      report(env, keyword, kKeywordTwice, keyword.text, length, work->currentTag, kTagInsertBytes);
      break;
    }
  }
  return 0;
}

// The width is in bits: 8, 16 or 32 stores values of that size one after another, and 1 stores
// nothing. A nonzero return is the number of the last kind of fault found, not a severity.
extern "C" uint32_t QYWPEFNO(ProcedureContext* env, void* destination, uint16_t width, uint32_t minimum,
                             uint32_t maximum, uint32_t most) {
  ImportWork* work = esfParseState(env);
  const uint32_t depth = std::min<uint32_t>(work->nestingDepth, kEsfNestCapacity);
  if (depth == 0) return 0;
  const EsfNestEntry* stack = esfNestingStack(env);
  auto at = [&](uint32_t i) -> const EsfNestEntry& { return stack[i - 1]; };  // 1-based

  // The values: the entries above the keyword's "=", or the top alone.
  uint32_t first = depth;
  // With "=" as entry 3 and the depth at 6, first ends at 4 and three values are taken. For a
  // single-value keyword only the top entry counts.
  if (most > 1)
    for (uint32_t j = depth - 1; j >= 1 && at(j).text[0] != '='; --j) first = j;
  uint32_t result = 0;

  if (most > 1) {
    for (uint32_t i = first; i < depth; ++i) {
      // Compares numbers, not spelling, so "07" and "7" count as the same if their values are
      // equal. The inner loop ends at the first match: 5 5 5 brings two messages, not three.
      for (uint32_t k = i + 1; k <= depth; ++k) {
        if (at(i).value != at(k).value) continue;
        report(env, at(i), kValueTwice, at(i).text, kValueInsertBytes, work->keyword, kKeywordInsertBytes);
        result = kValueTwice;
        break;
      }
    }
  }
  // Tested before anything is stored, so the destination never receives more than `most` values.
  if (depth - first + 1 > most) {
    report(env, at(first), kTooManyValues, work->keyword, kKeywordInsertBytes);
    result = kTooManyValues;
  }
  auto* to = static_cast<unsigned char*>(destination);
  for (uint32_t i = first, n = 0; i <= depth; ++i, ++n) {
    const uint32_t v = at(i).value;
    // A maximum of 0 switches off the whole range test, the minimum included.
    if (maximum != 0 && (v < minimum || v > maximum)) {
      result = kOutOfRange;
      report(env, at(i), kOutOfRange, work->keyword, kKeywordInsertBytes);
    }
    // A fault ends the storing but not the checking. For 3, 20, 4 with a range of 1 to 10, the 3
    // is already stored when 20 is reported, and 4 is checked but not stored.
    if (result != 0 || width == 1 || to == nullptr) continue;
    if (width == 8) {
      to[n] = static_cast<uint8_t>(v);
    } else if (width == 16) {
      const uint16_t w = static_cast<uint16_t>(v);
      // Copied bytewise, so the destination needs no particular alignment.
      std::memcpy(to + 2 * n, &w, 2);
    } else if (width == 32) {
      std::memcpy(to + 4 * n, &v, 4);
    }
  }
  // Set after a fault as well, so the stack is treated alike for good and bad values; only width 1
  // leaves the flag alone.
  if (width != 1) work->flags |= kEsfParseUnwind;
  return result;
}
