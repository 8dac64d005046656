// Terminal maps whose fields stand no blank, one blank or more apart, as the
// format module places them: the map group is generated from its exchange
// text, the image read back, and its element lists and field entries painted
// onto the map's positions as a screen would show them. Every field's
// attribute byte must stand in its COLUMN and its data from COLUMN + 1.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "esfgen_run.h"
#include "fixtures.h"
#include "fmdecode.h"

namespace fs = std::filesystem;

namespace {

constexpr char kAttribute = '@', kData = '#';

// The map's positions as the elements and field entries set them: an
// attribute byte as kAttribute, a variable field's data as kData, constant
// text as itself. A position set twice or off the map is a fault.
class Screen {
 public:
  Screen(int rows, int columns) : columns_(columns), cells_(static_cast<size_t>(rows), std::string(columns, ' ')) {}

  void walk(const fmdecode::ElementList& list) {
    for (const fmdecode::Element& e : list) {
      switch (e.code) {
        case 1: put(kAttribute); break;
        case 3: column_ += static_cast<int>(e.count); break;
        case 4: ++row_, column_ = 0; break;
        case 5: for (const char c : fmdecode::fromCp037(e.text)) put(c); break;
        case 7: for (uint32_t i = 0; i < e.count; ++i) put(fmdecode::fromCp037(std::string(1, static_cast<char>(e.character)))[0]); break;
        default: break;  // a group: a variable field's initial value, in its data
      }
    }
  }
  // A variable field: its attribute byte at `position` (0xFFFF: before the
  // map's first position), then its data; its list goes on after the data.
  void field(const fmdecode::FieldEntry& f) {
    const int at = f.attributePosition == 0xFFFF ? -1 : f.attributePosition;
    if (at >= 0) moveTo(at), put(kAttribute);
    for (int i = 0; i < f.length; ++i) moveTo(at + 1 + i), put(kData);
    const int end = at + 1 + f.length;
    // A field that ends in the last column leaves the row to its list's end element.
    if (f.length > 0 && end % columns_ == 0) row_ = end / columns_ - 1, column_ = columns_;
    else moveTo(end);
    walk(f.list);
  }

  std::vector<std::string> faults;

 private:
  void moveTo(int linear) { row_ = linear / columns_, column_ = linear % columns_; }
  void put(char c) {
    if (row_ < 0 || row_ >= static_cast<int>(cells_.size()) || column_ >= columns_) {
      faults.push_back("a position past the map at row " + std::to_string(row_ + 1) + " column " +
                       std::to_string(column_ + 1));
    } else {
      char& cell = cells_[static_cast<size_t>(row_)][static_cast<size_t>(column_)];
      if (cell != ' ') faults.push_back("row " + std::to_string(row_ + 1) + " column " + std::to_string(column_ + 1) + " set twice");
      cell = c;
    }
    ++column_;
  }
  int columns_, row_ = 0, column_ = 0;

 public:
  std::vector<std::string> cells_;
};

struct Field {
  int row, column, bytes;
  std::string text;  // a constant's; empty for a variable field
};

std::string mapPart(const std::vector<Field>& fields) {
  std::string out =
      ":QYWE 440\n:MAPG GRPNAME=TGRP\n:AREA SIZE=024 080 STARTPOS=0001 0001 DEVICE=DSP-M2\n:EMAPG.\n"
      ":MAP GRPNAME=TGRP MAPNAME=TMAP MAPSIZE=3 80 DEVICES=DSP-M2\n";
  int serial = 0;
  auto pad = [](int n, size_t w) {
    std::string s = std::to_string(n);
    return std::string(w - s.size(), '0') + s;
  };
  for (const Field& f : fields) {
    const std::string at = "ROW=" + pad(f.row, 3) + " COLUMN=" + pad(f.column, 3) + " TYPE=CHA BYTES=" + pad(f.bytes, 5);
    if (f.text.empty())
      out += ":VFIELD " + at + " NAME=V" + std::to_string(++serial) + "\n:EVFIELD.\n";
    else
      out += ":CFIELD " + at + "\n." + f.text + "\n:ECFIELD.\n";
  }
  return out + ":EMAP.\n";
}

TEST(TerminalMapGaps, EveryFieldStandsInItsColumn) {
  struct Case {
    const char* what;
    std::vector<Field> fields;
  } const cases[] = {
      {"one blank between fields (the issue's map)",
       {{1, 1, 3, "ABC"}, {1, 6, 2, ""}, {1, 10, 2, "XY"}, {1, 14, 2, ""}, {2, 1, 2, "AB"}, {2, 5, 2, "CD"}}},
      {"no blank, one, two and more",
       {{1, 2, 4, "ONE "}, {1, 7, 3, ""}, {1, 12, 2, "TW"}, {1, 16, 4, ""}, {1, 24, 5, "THREE"}, {1, 30, 1, ""}}},
      {"one blank in the last column and a field in column 1",
       {{1, 1, 10, "FIRSTFIELD"}, {1, 70, 8, ""}, {2, 1, 5, "NEXTS"}, {2, 8, 72, ""}, {3, 2, 3, "END"}}},
      {"a field that wraps at the right edge", {{1, 75, 10, ""}, {2, 7, 2, "AB"}, {2, 11, 4, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char pattern[] = "/tmp/fieldgapsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string work = pattern;
    const std::string out = work + "/gen";
    std::ofstream(work + "/parts.esf", std::ios::binary) << mapPart(c.fields);
    std::ofstream(work + "/control.txt", std::ios::binary) << "targSys = 11\nlanguage = E\ntargetNLS = 3\nmath = 1\n";
    std::ofstream(work + "/structure.txt", std::ios::binary) << "";
    const std::string command = "timeout " + std::to_string(esfgentest::kTimeLimitSeconds) + " '" + ESFGEN_PROGRAM +
                                "' --out '" + out + "' --target 11 --control '" + work + "/control.txt' --structure '" +
                                work + "/structure.txt' --mapgroup TGRP '" + work + "/parts.esf' >'" + work +
                                "/said.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << testkit::readText(work + "/said.txt");
    const std::string image = testkit::readText(out + "/TGRPFM.FMT");
    const fmdecode::Image img = fmdecode::decode(fmdecode::Bytes(image.begin(), image.end()), true);
    ASSERT_EQ(img.maps.size(), 1u);
    const fmdecode::MapDefinition& d = img.maps[0].definition;
    Screen s(d.rows, d.columns);
    s.walk(d.leading);
    for (const fmdecode::FieldEntry& f : d.fields) s.field(f);
    EXPECT_EQ(s.faults, std::vector<std::string>{});
    // Each field: the attribute byte in its column, the data after it.
    std::vector<std::string> want(s.cells_.size(), std::string(80, '?'));
    for (const Field& f : c.fields) {
      int linear = (f.row - 1) * 80 + f.column - 1;
      want[static_cast<size_t>(linear / 80)][static_cast<size_t>(linear % 80)] = kAttribute;
      for (int i = 0; i < f.bytes; ++i) {
        ++linear;
        want[static_cast<size_t>(linear / 80 % 3)][static_cast<size_t>(linear % 80)] =
            f.text.empty() ? kData : f.text[static_cast<size_t>(i)];
      }
    }
    // Elsewhere only the fillers: their attribute bytes and blanks.
    for (size_t row = 0; row < want.size(); ++row) {
      std::string got = s.cells_[row];
      for (size_t i = 0; i < got.size(); ++i)
        if (want[row][i] == '?' && (got[i] == ' ' || got[i] == kAttribute)) got[i] = '?';
      EXPECT_EQ(got, want[row]) << "row " << row + 1;
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }
}

}  // namespace
