// The pieces a printed line of a print map is cut into. Each part knows how
// many bytes it takes in the line record and writes its own data items; the
// parts of a line that holds mixed single-/double-byte variable fields are
// written a second time as part groups, which the generated print logic
// strings together into the line.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "astring.h"
#include "gentypes.h"

class Tvl_Map;
class Tvl_MapVarOcc;
class LinePart;

// The parts of one line, in print order.
using LinePartList = std::vector<std::unique_ptr<LinePart>>;
// A position in a line's part list.
struct LinePartCursor {
  const LinePartList* list = nullptr;
  size_t at = 0;
};

class LinePart {
 public:
  enum Kind : uint8_t { kFiller = 1, kText = 2, kVariable = 3, kOutline = 4 };

  explicit LinePart(uint8_t kind) : kind(kind) {}
  virtual ~LinePart() = default;
  LinePart(const LinePart&) = delete;
  LinePart& operator=(const LinePart&) = delete;

  // The part's data item(s) at `level` (10 in a line record, 15 in the
  // default data of a map variable).
  virtual void genDataItem(int level) = 0;
  // The part inside the part groups of mixed line `row` of `map`; `counter`
  // numbers the groups of the line, `cursor` stands on this part and is moved
  // past it.
  virtual void genPart(const Tvl_Map& map, uint32_t row, uint32_t& counter, LinePartCursor& cursor);
  // Bytes the part takes in the line record.
  virtual uint32_t length() const = 0;
  virtual ABoolean isMixedVariable() const { return 0; }

  const uint8_t kind;
  // The next part written by genPart opens a new part group. Every run starts
  // with it set.
  static ABoolean lp_needHeader;

 protected:
  // The header item of a new part group of line `row`; clears the flag.
  static void genGroupHeader(const Tvl_Map& map, uint32_t row, uint32_t& counter);
  // After a part's group item: closes the group unless the next part of the
  // line continues it.
  static void genGroupTrailer(const Tvl_Map& map, uint32_t row, uint32_t& counter, LinePartCursor& cursor);
};

// Blank positions.
class LinePartFiller final : public LinePart {
 public:
  explicit LinePartFiller(uint32_t n) : LinePart(kFiller), n(n) {}
  void genDataItem(int level) override;
  uint32_t length() const override { return n; }
  uint32_t n;
};

// Constant text in the workstation's code page; mode 0 plain, 1 double-byte,
// 2 mixed.
class LinePartText : public LinePart {
 public:
  explicit LinePartText(const AString& text) : LinePartText(text, 0) {}
  void genDataItem(int level) override;
  uint32_t length() const override { return static_cast<uint32_t>(text.length()); }
  AString text;
  const uint8_t mode;

 protected:
  LinePartText(const AString& text, uint8_t mode) : LinePart(kText), text(text), mode(mode) {}
};

class LinePartDbcsText final : public LinePartText {
 public:
  explicit LinePartDbcsText(const AString& text) : LinePartText(text, 1) {}
  void genDataItem(int level) override;
  uint32_t length() const override;
};

class LinePartMixedText final : public LinePartText {
 public:
  explicit LinePartMixedText(const AString& text) : LinePartText(text, 2) {}
  void genDataItem(int level) override;
  uint32_t length() const override;
};

// A variable-field occurrence, or the piece of it that lies on one line when
// the field runs past the right edge of the map.
class LinePartVariable final : public LinePart {
 public:
  LinePartVariable(const Tvl_Map& map, const Tvl_MapVarOcc& occurrence, uint32_t pieceLength, uint32_t pieceOffset);
  void genDataItem(int level) override;
  void genPart(const Tvl_Map& map, uint32_t row, uint32_t& counter, LinePartCursor& cursor) override;
  uint32_t length() const override;
  ABoolean isMixedVariable() const override;

  const Tvl_Map& map;
  const Tvl_MapVarOcc& occurrence;
  const uint32_t pieceLength, pieceOffset;
  const bool split;
};

// A set-attribute order that turns field outlining on or off, and a blank.
class LinePartOutline final : public LinePart {
 public:
  explicit LinePartOutline(uint8_t outline) : LinePart(kOutline), outline(outline) {}
  void genDataItem(int level) override;
  uint32_t length() const override { return 4; }
  uint8_t outline;
};
