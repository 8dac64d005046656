// Services on process-logic statement text. Part of zvqcmn40; reached through
// zvqcmn40.h.
#pragma once

#include <cstdint>

// Kinds of DelimiterFound.
enum : uint8_t { kDelimComment = 1, kDelimStatementEnd = 2, kDelimApostropheEnd = 3, kDelimQuoteEnd = 4 };

extern "C" {

// Looks in the first `length` bytes of `text` (or up to its NUL) for a
// delimiter of the given kind. Returns 1 and sets *position when found; else 0,
// with *position set to null, except that kind 2 leaves it as it was when a
// comment start comes first. Kind 1 finds "/*" (its slash) or the byte after
// a ";"; kind 2 a ";"; kinds 3 and 4 the closing apostrophe or double quote of
// the first such literal (a comment start ends their scan).
uint32_t DelimiterFound(const char* text, uint32_t length, uint8_t kind, const char** position);

}  // extern "C"
