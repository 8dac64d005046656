// Implicit reordering of one line of single-byte text (Arabic and Hebrew code
// pages): a table-driven state machine gives each character a property, runs
// of the opposite direction (and numbers inside them) are reversed in place as
// they close, digits get their numeral shape and mirrored characters swap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace arabic {

struct ReorderOptions {
  int orientation = 1;              // paragraph: 1 ltr, 2 rtl
  const char* outCodePage = "864";  // chooses classifier, mirror function and table
  int32_t numerals = 0;             // 0 none, or a Numerals descriptor value
  bool swapping = false;
  bool reordering = true;
};

// Properties: 0 base direction, 1 opposite direction, 2 a number inside an
// opposite run; bit 0x80 marks a diacritic. `properties` and `inToOut` have
// an entry per character (logical order), `outToIn` per output position; each
// may be null.
void reorder(uint8_t* text, size_t length, const ReorderOptions& options,
             unsigned char* properties, size_t* inToOut, size_t* outToIn);

// Mirror image of a byte for the code page family of `outCodePage` (the byte
// itself when it has none).
uint8_t mirrorOf(uint8_t byte, const char* outCodePage);

}  // namespace arabic
