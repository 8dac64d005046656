// Cutting a map constant into the pieces that each fit one device field of the
// message-format source: at the end of a line (or of the map, where a piece may
// run on across rows) and at 250 bytes, never inside a double-byte character.
// Works on plain bytes so that it can be exercised without a generator run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wyp {

inline constexpr char kShiftOut = '\x0E', kShiftIn = '\x0F';
inline constexpr size_t kMaxPieceBytes = 250;

// Data types of map fields that change how text is read.
inline constexpr uint8_t kTypeDbcs = 2, kTypeMixed = 4;

struct CutInput {
  std::string text;         // the constant's text (mixed runs already bracketed)
  uint32_t length = 0;      // its defined length: the text is cut or padded to it
  uint8_t dataType = 1;     // 2: pairs throughout; 4: pairs between shift bytes
  uint32_t row = 1, col = 1;  // attribute position of the constant, 1-based
  uint32_t sizeRows = 0, sizeCols = 0;
  bool runOn = false;       // a piece may run on across rows to the end of the map
  uint8_t outline = 0;      // 0x08 left, 0x04 over, 0x02 right, 0x01 under
  const bool* lead = nullptr;  // 256 entries: lead bytes of double-byte characters
};

struct Piece {
  uint32_t row = 0, col = 0;  // position of the first byte, 1-based
  std::string text;           // every double-byte run opened and closed (mixed)
  uint8_t outline = 0;
  uint32_t room = 0;          // the places the piece had (for checks)
};

// The pieces of one constant, in the order they were cut. A map without rows
// or columns gives none.
std::vector<Piece> cutConstant(const CutInput& in);

// A character of a field text: one byte, or a double-byte pair.
struct TextChar {
  char first, second;
  bool dbcs;
};
// The characters of a text of the given data type. Shift bytes of mixed text
// are not characters; a stray one reads as a blank.
std::vector<TextChar> readChars(const std::string& text, uint8_t dataType, const bool* lead);
// The bytes of characters, with shift bytes around double-byte runs when mixed.
std::string renderChars(const TextChar* chars, size_t count, uint8_t dataType);

}  // namespace wyp
