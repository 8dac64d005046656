// Class static of the map group program writer that every run starts afresh.
#pragma once

#include <cstdint>

#include "astring.h"
#include "gentypes.h"

// A piece of a print line that writes its own data items.
class LinePart {
 public:
  virtual ~LinePart() = default;
  virtual void genDataItem(int level) = 0;
  virtual uint32_t length() const = 0;
  static ABoolean lp_needHeader;
};

// Constant text of a line: single-byte, double-byte and mixed.
class LinePartText : public LinePart {
 public:
  explicit LinePartText(const AString& text) : text_(text) {}
  void genDataItem(int level) override;
  uint32_t length() const override;

 protected:
  AString text_;
};
class LinePartDbcsText : public LinePartText {
 public:
  using LinePartText::LinePartText;
  void genDataItem(int level) override;
  uint32_t length() const override;
};
class LinePartMixedText : public LinePartText {
 public:
  using LinePartText::LinePartText;
  void genDataItem(int level) override;
  uint32_t length() const override;
};
