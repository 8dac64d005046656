// Delimiter search over one line of process-logic text.
#include "stmt_text.h"

#include "zvqcmn40.h"

namespace {

// After a quote or a slash a double-byte character is passed over whole.
// Nothing at or past `end` is read.
const char* stepAfter(const char* p, const char* end) {
  if (p + 2 < end && p[1] != 0 && NLS_IsChrDBCS1(p + 1) != 0 && p[2] != 0) return p + 3;
  return p + 1;
}

}  // namespace

extern "C" uint32_t DelimiterFound(const char* text, uint32_t length, uint8_t kind, const char** position) {
  if (text == nullptr || position == nullptr) return 0;
  if (kind < kDelimComment || kind > kDelimQuoteEnd) {
    *position = nullptr;
    return 0;
  }
  const char* end = text + length;
  const char* p = text;
  char quote = 0;  // the quote of the literal the scan is in
  while (p < end && *p != 0) {
    char c = *p;
    if (quote != 0) {
      if (c == quote) {
        if (p + 1 < end && p[1] == quote) {  // a doubled quote stands for itself
          p += 2;
          continue;
        }
        if ((kind == kDelimApostropheEnd && quote == '\'') || (kind == kDelimQuoteEnd && quote == '"')) {
          *position = p;
          return 1;
        }
        quote = 0;
        p = stepAfter(p, end);
        continue;
      }
      p += (NLS_IsChrDBCS1(p) != 0 && p + 1 < end && p[1] != 0) ? 2 : 1;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      ++p;
      continue;
    }
    if (c == ';') {
      if (kind == kDelimStatementEnd || kind == kDelimComment) {
        // The comment kind answers the byte after it: what follows a statement.
        *position = kind == kDelimComment ? p + 1 : p;
        return 1;
      }
      ++p;
      continue;
    }
    if (c == '/') {
      if (p + 1 < end && p[1] == '*') {
        if (kind == kDelimComment) {
          *position = p;
          return 1;
        }
        if (kind == kDelimStatementEnd) return 0;  // a comment before any end: position unchanged
        *position = nullptr;
        return 0;
      }
      p = stepAfter(p, end);
      if (p > end) p = end;
      continue;
    }
    p += (NLS_IsChrDBCS1(p) != 0 && p + 1 < end && p[1] != 0) ? 2 : 1;
  }
  *position = nullptr;
  return 0;
}
