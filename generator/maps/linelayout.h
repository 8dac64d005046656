// The print-line layout of one print map: the map's definition for a printer,
// walked element by element, cut into line parts and written as one record
// per printed line, with the carriage control that spaces it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "linepart.h"

class FmElementList;
class Tvl_Map;
class Tvl_MapGroup;
class Tvl_MapVarOcc;

class LineLayoutBuilder {
 public:
  // Writes the layout's record header and every line up to the map's last
  // row.
  LineLayoutBuilder(const Tvl_MapGroup& group, const Tvl_Map& map);
  ~LineLayoutBuilder() = default;
  LineLayoutBuilder(const LineLayoutBuilder&) = delete;
  LineLayoutBuilder& operator=(const LineLayoutBuilder&) = delete;

  // Ends the last line and writes the line count, the mixed-field views and
  // part groups and the split-field groups. Once only.
  void finish();

 private:
  struct SplitField {
    const Tvl_MapVarOcc* occurrence;
    std::vector<uint32_t> pieces;
  };
  struct MixedLine {
    uint32_t row;
    LinePartList parts;
  };
  // An outline mark string: one byte per print position, created on first use.
  struct Marks {
    bool present = false;
    std::vector<uint8_t> bytes;
    int64_t start = 0;
  };

  void walk(const FmElementList& list);
  void fieldReference(uint8_t outlineValue);
  void filler(int64_t k);
  int64_t outlineOrder(uint8_t o);
  int64_t addText(const std::string& text);
  int64_t place(const Tvl_MapVarOcc& o);
  void newLine();
  void lineRecord(bool mixed);
  char carriageControl();
  void blankLineRecord(int64_t row);
  void firstLineCondition(char cc);
  void markOutline(uint8_t o);
  char outlineRecord(char cc);
  Marks& marks(Marks& m);
  void mark(Marks& m, int64_t from, int64_t to, uint8_t bit);
  void splitGroup(const SplitField& s);
  uint64_t lineLength() const;

  const Tvl_Map& map_;
  const std::string name_;
  const bool ql5_;
  bool firstLine_ = true, finished_ = false;
  uint8_t outline_ = 0, textMode_ = 0;
  Marks a_, b_;
  int64_t lastRow_ = 0, emitted_ = 0, row_ = 0, column_ = 0, margin_ = 0;
  uint64_t lineCount_ = 0;
  LinePartList parts_;
  std::vector<SplitField> splits_;
  std::vector<MixedLine> mixed_;
};
