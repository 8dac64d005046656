// Arabic shaping of a work buffer in the working code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace arabic {

enum ShapeDirection { kShapeFromEnd = 1, kShapeFromStart = 2 };

// Shapes `length` bytes in place. kShapeFromEnd: the buffer is in
// left-to-right visual order, so logical order runs from its end. `mode` is a
// Shaping descriptor value. Answers 0, or 100 when a seen-family tail found no
// trailing blank to take its place. Ligatures and tails keep the length: a
// ligature frees a byte that becomes a blank at the buffer's end, a tail
// takes a blank from there.
int shape(uint8_t* text, size_t length, int direction, int32_t mode);

// Joins the alef halves and the lam that follow each other in code page 864
// output into one ligature byte and a blank; `ltr` walks the buffer from its
// start, else from its end.
void joinLamAlef864(uint8_t* text, size_t length, bool ltr);

}  // namespace arabic
