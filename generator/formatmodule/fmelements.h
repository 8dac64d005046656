// The byte-coded elements of a map's screen text in the format module, the
// element lists that hold them, and the literal builder that turns a piece of
// text into elements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astring.h"
#include "fmimage.h"
#include "gentypes.h"

// An attribute record of a map definition: the items present (bit k of
// `flags` for item k), the count up to the highest present item and the eight
// item bytes. Lists refer to it by its offset in the device record, known once
// the record is written.
struct FmAttributeRecord {
  uint8_t flags = 0, count = 0;
  uint8_t items[8] = {};
  uint32_t offset = 0;

  void set(int item, uint8_t value);
  uint32_t size() const { return 4u + count + count % 4u; }
  uint32_t write(FmImage& image, size_t at) const;
  bool sameItems(const FmAttributeRecord& o) const;
};

class FmElementList;

enum FmElementCode : uint8_t {
  fm_FieldRef = 1, fm_Group = 2, fm_Skip = 3, fm_End = 4, fm_Text = 5, fm_Repeat = 7
};

// The base class alone is the End element.
class FmElement {
 public:
  explicit FmElement(uint8_t code = fm_End) : code(code) {}
  virtual ~FmElement() = default;
  // Bytes the element takes when written; 0: it is left out.
  virtual uint32_t size() const { return 1; }
  // Writes the element at `at`; returns its length.
  virtual uint32_t write(FmImage& image, size_t at) const;
  virtual bool equals(const FmElement& other) const { return other.code == code; }
  const uint8_t code;
};

class FmEndElement : public FmElement {
 public:
  FmEndElement() : FmElement(fm_End) {}
};

class FmFieldRefElement : public FmElement {
 public:
  explicit FmFieldRefElement(const FmAttributeRecord* record) : FmElement(fm_FieldRef), record(record) {}
  uint32_t size() const override { return record ? 3 : 0; }
  uint32_t write(FmImage& image, size_t at) const override;
  bool equals(const FmElement& other) const override;
  const FmAttributeRecord* record;
};

class FmSkipElement : public FmElement {
 public:
  explicit FmSkipElement(uint8_t count) : FmElement(fm_Skip), count(count) {}
  uint32_t size() const override { return count ? 2 : 0; }
  uint32_t write(FmImage& image, size_t at) const override;
  bool equals(const FmElement& other) const override;
  uint8_t count;
};

class FmRepeatElement : public FmElement {
 public:
  FmRepeatElement(uint8_t count, char c) : FmElement(fm_Repeat), count(count), character(c) {}
  uint32_t size() const override { return count ? 3 : 0; }
  uint32_t write(FmImage& image, size_t at) const override;
  bool equals(const FmElement& other) const override;
  uint8_t count;
  char character;
};

class FmTextElement : public FmElement {
 public:
  explicit FmTextElement(std::string text) : FmElement(fm_Text), text(std::move(text)) {}
  uint32_t size() const override { return text.empty() ? 0 : static_cast<uint32_t>(text.size()) + 2; }
  uint32_t write(FmImage& image, size_t at) const override;
  bool equals(const FmElement& other) const override;
  std::string text;  // at most 255 bytes, in the target code page
};

class FmElementList {
 public:
  // Sum of the element sizes, + 1 for the closing zero byte when that sum is
  // not 0.
  uint32_t size() const;
  // Records `at` as the list's offset, writes the elements and the zero byte.
  uint32_t write(FmImage& image, size_t at);
  bool equals(const FmElementList& other) const;
  bool empty() const { return elements.empty(); }

  void append(std::unique_ptr<FmElement> e) { elements.push_back(std::move(e)); }
  // Counts and texts longer than a byte holds become several elements.
  void appendSkip(uint32_t count);
  void appendRepeat(uint32_t count, char c);
  void appendText(const std::string& text);
  void appendEnd() { append(std::make_unique<FmEndElement>()); }
  void appendReference(const FmAttributeRecord* record) { append(std::make_unique<FmFieldRefElement>(record)); }

  std::vector<std::unique_ptr<FmElement>> elements;
  uint32_t offset = 0;
};

class FmGroupElement : public FmElement {
 public:
  FmGroupElement() : FmElement(fm_Group) {}
  uint32_t size() const override { return nested.empty() ? 0 : nested.size() + 3; }
  uint32_t write(FmImage& image, size_t at) const override;
  bool equals(const FmElement& other) const override;
  FmElementList nested;
};

// The map's rows (D) and columns (W).
struct FmMapSize {
  uint32_t rows = 0, cols = 0;
};

// One field of a map as the literal builder places it: its position (1-based;
// 0 when not given), length, text and whether it is a variable field.
struct FmField {
  int32_t row = 0, column = 0;
  uint32_t length = 0;
  AString text;
  Enum_DataType dataType = dt_CHA;
  bool variable = false;
};

// Appends elements for `length` characters of `text` from (row, column).
// `keepBlanks`: the text is a variable field's initial value.
void buildLiteral(FmElementList& list, const FmMapSize& map, const AString& text, int32_t row, int32_t column,
                  uint32_t length, Enum_DataType dataType, bool keepBlanks);
// Appends the text of one field at its position. A constant running past the
// map's last position is cut there; the caller places the rest at (1, 1).
void placeField(FmElementList& list, const FmMapSize& map, const FmField& field, bool keepBlanks);
// A new list for a field whose attribute record is `record`; `fromMapStart`
// for a map's leading list.
std::unique_ptr<FmElementList> newFieldList(const FmMapSize& map, const FmField& field,
                                            const FmAttributeRecord* record, bool fromMapStart);
// Appends a further constant field to a list.
void appendField(FmElementList& list, const FmMapSize& map, const FmField& field, const FmAttributeRecord* record);
// Puts a reference to `record` into a list at its first blank; false when the
// list has none.
bool insertDefaultReference(FmElementList& list, const FmAttributeRecord* record);
