// Print-line layouts of print maps, the line parts they are cut into and the
// numeric edit views of numeric variables, over small maps built from the
// kit's flat parts and analysed as the generate task does.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <regex>
#include <functional>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "analysis.h"
#include "appl.h"
#include "codegen.h"
#include "flatparts.h"
#include "linelayout.h"
#include "layoutcheck.h"
#include "linepart.h"
#include "parts.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "taskset.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint8_t kVar = 0x01, kDbcs = 0x02, kMixed = 0x04, kOutlineLeft = 0x08, kOutlineOver = 0x10,
                  kOutlineRight = 0x20, kOutlineUnder = 0x40;
constexpr uint8_t kNumeric = 0x04, kNumericType = 0x80;
constexpr uint8_t kPrinter = 20;

// A constant text whose attribute byte stands at (row, column).
MapFieldSpec text(uint16_t row, uint16_t column, const std::string& t, uint8_t flags = 0) {
  MapFieldSpec f;
  f.row = row;
  f.column = column;
  f.bytes = static_cast<uint16_t>(t.size());
  f.text = t;
  f.flags = flags;
  return f;
}
// A variable field whose attribute byte stands at (row, column).
MapFieldSpec field(const std::string& name, uint16_t row, uint16_t column, uint16_t bytes, uint8_t flags = 0,
                   int16_t index = 0) {
  MapFieldSpec f;
  f.row = row;
  f.column = column;
  f.bytes = bytes;
  f.variable = name;
  f.flags = static_cast<uint8_t>(kVar | flags);
  f.index = index;
  return f;
}

class LineLayout : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    control_.commentLvl = 0;
    taskSet.commentLvl = 0;
    taskSet.strComp = "COMP";
    control_.decimalPoint = '.';
    gen.initialize();
    group_ = new Tvl_MapGroup(AString("GRP1"));
  }
  void TearDown() override {
    RunFixture::TearDown();
    for (ExpandedMap* p : parts_) CmnFreeExpandedMap(p);
  }
  void target(int t) { control_.targSys = t; }

  // A print map of the group, analysed; startRow 0 makes it a floating map.
  Tvl_Map* addMap(const std::string& name, std::vector<MapFieldSpec> fields, uint16_t rows = 10,
                  uint16_t columns = 80, uint16_t startRow = 1, uint16_t startColumn = 1) {
    MapSpec spec;
    spec.rows = rows;
    spec.columns = columns;
    spec.startRow = startRow;
    spec.startColumn = startColumn;
    spec.devices = {kPrinter};
    spec.fields = std::move(fields);
    ExpandedMap* p = buildMap(spec);
    parts_.push_back(p);
    names_.push_back(name);
    members_.push_back(YrbMapMemberDefinition{{p, names_.back().c_str(), "2026-12-17", "20:00"}, "GRP1", 1, {}});
    auto* m = new Tvl_Map(&members_.back());
    m->setGenName(name);
    analyzeMap(m);
    seqAppend<Tvl_Map*>(group_->maps, m);
    return m;
  }

  // A print map whose fields cover it as a map editor lays them out: every
  // constant text runs up to the next field's attribute byte (the last to the
  // map's end), and a constant of blanks fills the room after a variable
  // field. The map starts with a constant at (1, 1) unless a field stands
  // there.
  Tvl_Map* printMap(std::vector<MapFieldSpec> fields, uint16_t rows = 10, uint16_t columns = 80,
                    uint16_t startRow = 1, uint16_t startColumn = 1, const std::string& name = "MAP1") {
    const auto pos = [&](const MapFieldSpec& f) { return (f.row - 1) * columns + f.column - 1; };
    std::sort(fields.begin(), fields.end(), [&](const auto& a, const auto& b) { return pos(a) < pos(b); });
    if (fields.empty() || pos(fields.front()) != 0) fields.insert(fields.begin(), text(1, 1, ""));
    std::vector<MapFieldSpec> laid;
    const int total = rows * columns;
    for (size_t i = 0; i < fields.size(); ++i) {
      const int next = i + 1 < fields.size() ? pos(fields[i + 1]) : total;
      MapFieldSpec f = fields[i];
      if (f.variable.empty()) {
        f.bytes = static_cast<uint16_t>(std::max(next - pos(f) - 1, 0));
        laid.push_back(f);
        continue;
      }
      laid.push_back(f);
      const int after = pos(f) + 1 + f.bytes;
      if (after < next && after < total) {
        MapFieldSpec blank = text(static_cast<uint16_t>(after / columns + 1), static_cast<uint16_t>(after % columns + 1), "");
        blank.bytes = static_cast<uint16_t>(next - after - 1);
        laid.push_back(blank);
      }
    }
    return addMap(name, laid, rows, columns, startRow, startColumn);
  }

  // The program texts (columns 8 to 72) of what `write` puts out.
  static Lines texts(const std::function<void()>& write) {
    testkit::GenSink sink;
    write();
    Lines out;
    for (const std::string& l : sink.lines()) out.push_back(testkit::programText(l.size() > 7 ? l : l + "        "));
    return out;
  }
  Lines layout(Tvl_Map* m) {
    return texts([&] {
      LineLayoutBuilder b(*group_, *m);
      b.finish();
    });
  }
  // A line as programText gives it: `blanks` blanks before `t`, counted
  // from column 1.
  static std::string at(size_t blanks, const std::string& t) { return std::string(blanks - 7, ' ') + t; }
  // `blanks` blanks, `t`, then `clause` at the PIC column (column 40).
  static std::string pic(size_t blanks, const std::string& t, const std::string& clause) {
    std::string l = at(blanks, t);
    l.resize(std::max<size_t>(l.size(), 32), ' ');
    return l + clause;
  }
  // The line after the first that equals `line`; empty when there is none.
  static std::string after(const Lines& l, const std::string& line, size_t n = 1) {
    const size_t i = testkit::findLine(l, line);
    return i + n < l.size() ? l[i + n] : std::string("<missing>");
  }
  // The text of every line, leading blanks removed.
  static Lines trimmed(const Lines& lines) {
    Lines out;
    for (const std::string& l : lines) {
      const size_t a = l.find_first_not_of(' ');
      out.push_back(a == std::string::npos ? std::string() : l.substr(a));
    }
    return out;
  }
  static std::string listing(const Lines& lines) {
    std::string out = "\n";
    for (const std::string& l : lines) out += "|" + l + "\n";
    return out;
  }

  Tvl_MapGroup* group_ = nullptr;
  std::vector<ExpandedMap*> parts_;
  std::deque<std::string> names_;
  std::deque<YrbMapMemberDefinition> members_;
};

// The records of a layout in order: their names and carriage controls.
struct RecordCc {
  std::string name;
  char cc;
  bool operator==(const RecordCc& o) const { return name == o.name && cc == o.cc; }
};
std::ostream& operator<<(std::ostream& os, const RecordCc& r) { return os << r.name << "/'" << r.cc << "'"; }

std::vector<RecordCc> carriageControls(const Lines& lines) {
  std::vector<RecordCc> out;
  static const std::regex head(R"re(^ *05  (QYWLINE|QYWOUTL)-MAP1-(\d+)\.$)re");
  static const std::regex cc(R"re(PIC X\(1\) +VALUE "(.)"\.$)re");
  std::smatch m;
  for (const std::string& l : lines) {
    if (std::regex_match(l, m, head)) {
      out.push_back({m[1].str() + "-" + m[2].str(), '?'});
    } else if (!out.empty() && out.back().cc == '?' && std::regex_search(l, m, cc)) {
      out.back().cc = m[1].str()[0];
    }
  }
  return out;
}

// Every record states the bytes its items declare.
void expectConsistent(const Lines& raw) {
  for (const auto& r : layoutcheck::records(raw)) EXPECT_EQ(r.stated, r.declared) << r.name;
}

TEST_F(LineLayout, CarriageControlSpacesTheRows) {
  target(4);
  struct Case {
    uint16_t second;
    std::vector<RecordCc> records;  // the first records of the layout
  } cases[] = {
      {2, {{"QYWLINE-1", ' '}, {"QYWLINE-2", ' '}}},
      {3, {{"QYWLINE-1", ' '}, {"QYWLINE-3", '0'}}},
      {4, {{"QYWLINE-1", ' '}, {"QYWLINE-4", '-'}}},
      {9, {{"QYWLINE-1", ' '}, {"QYWLINE-4", '-'}, {"QYWLINE-7", '-'}, {"QYWLINE-9", '0'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    Tvl_Map* m = printMap({text(1, 1, "FIRST"), text(c.second, 1, "SECOND")}, 9, 80, 1, 1,
                          "M" + std::to_string(c.second));
    testkit::GenSink sink;
    LineLayoutBuilder b(*group_, *m);
    b.finish();
    Lines all;
    for (const auto& l : sink.lines()) all.push_back(testkit::programText(l.size() > 7 ? l : l + "        "));
    for (std::string& l : all) {
      const size_t n = l.find("-M" + std::to_string(c.second) + "-");
      if (n != std::string::npos) l.replace(n, 2 + std::to_string(c.second).size(), "-MAP1");
    }
    auto got = carriageControls(all);
    ASSERT_GE(got.size(), c.records.size()) << listing(all);
    got.resize(c.records.size());
    EXPECT_EQ(got, c.records) << listing(all);
    // Only the first record carries the first-line condition, with its own control.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.find("-1ST-CC-INIT") != std::string::npos; }),
              1);
    EXPECT_EQ(after(all, at(15, "88  QYWLAYOUT-MAP1-1ST-CC-INIT")), pic(15, "", "VALUE \" \"."));
    expectConsistent(sink.lines());
  }
}

TEST_F(LineLayout, BottomRowsAreSpacedAfterTheLastPrintedRow) {
  target(4);
  Tvl_Map* m = printMap({text(1, 1, "TOP"), text(6, 1, "LAST")}, 10);
  const Lines l = layout(m);
  EXPECT_EQ(carriageControls(l), (std::vector<RecordCc>{{"QYWLINE-1", ' '},
                                                        {"QYWLINE-4", '-'},
                                                        {"QYWLINE-6", '0'},
                                                        {"QYWLINE-9", '-'},
                                                        {"QYWLINE-10", ' '}}))
      << listing(l);
  // The last record holds no data: length 0 + 7 and 0 + 3.
  const std::string last = at(11, "05  QYWLINE-MAP1-10.");
  EXPECT_EQ(after(l, last, 2), pic(28, "", "VALUE +7."));
  EXPECT_EQ(after(l, last, 4), pic(28, "", "VALUE +3."));
  EXPECT_EQ(after(l, last, 6), pic(11, "05  QYWLINE-MAP1-COUNT", "PIC S9(4) COMP"));
  EXPECT_EQ(after(l, last, 7), pic(35, "", "VALUE +5."));
  // The blank-line record of row 9.
  const std::string blank = at(11, "05  QYWLINE-MAP1-9.");
  EXPECT_EQ(after(l, blank, 1), pic(13, "10  FILLER ", "PIC S9(4) COMP"));
  EXPECT_EQ(after(l, blank, 2), pic(24, "", "VALUE +7."));
  EXPECT_EQ(after(l, blank, 5), pic(13, "10  FILLER ", "PIC X(1)  VALUE \"-\"."));
}

TEST_F(LineLayout, MapWithoutPrintedRowsGetsItsLastRowRecord) {
  target(4);
  Tvl_Map* m = printMap({}, 5);
  const Lines l = layout(m);
  EXPECT_EQ(carriageControls(l), (std::vector<RecordCc>{{"QYWLINE-3", '-'}, {"QYWLINE-5", '0'}})) << listing(l);
  EXPECT_TRUE(testkit::hasLine(l, at(35, "") + std::string(4, ' ') + "VALUE +2.")) << listing(l);
}

TEST_F(LineLayout, StandardRecordLayout) {
  target(4);
  Tvl_Map* m = printMap({text(1, 1, "HELLO"), field("V1", 1, 10, 5)}, 1);
  const Lines l = layout(m);
  const Lines expected = {
      "",
      at(7, "01  QYWLAYOUT-MAP1."),
      at(11, "05  QYWLINE-MAP1-1."),
      pic(13, "10  FILLER", "PIC S9(4) COMP"),
      pic(28, "", "VALUE +22."),
      pic(13, "10  FILLER", "PIC S9(9) COMP"),
      pic(28, "", "VALUE +18."),
      pic(13, "10  FILLER", "PIC X(1)  VALUE \" \"."),
      at(15, "88  QYWLAYOUT-MAP1-1ST-CC-INIT"),
      pic(15, "", "VALUE \" \"."),
      pic(13, "10  FILLER", "PIC X(1) VALUE SPACES."),
      pic(13, "10  FILLER", "PIC X(5) VALUE"),
      at(12, "\"HELLO\"."),
      pic(13, "10  FILLER", "PIC X(4) VALUE SPACES."),
      at(13, "10  V1."),
      at(15, "15  QYWDATA") + std::string(13, ' ') + "PIC X(5).",
      pic(11, "05  QYWLINE-MAP1-COUNT", "PIC S9(4) COMP"),
      pic(35, "", "VALUE +1."),
  };
  EXPECT_EQ(l, expected) << listing(l);
}

TEST_F(LineLayout, FieldsRunningPastTheRightEdgeAreSplit) {
  target(4);
  // Data at column 71: the attribute byte stands in column 70.
  Tvl_Map* m = printMap({text(2, 1, "X"), field("LONG", 2, 70, 30), field("SHORT", 5, 70, 10)}, 6);
  const Lines l = layout(m);
  EXPECT_EQ(after(l, at(13, "10  QYW-SPLTVAR-MAP1-2-71.")), pic(15, "15  LONG ", "PIC X(10).")) << listing(l);
  EXPECT_EQ(after(l, at(13, "10  QYW-SPLTVAR-MAP1-3-1.")), pic(15, "15  LONG ", "PIC X(20).")) << listing(l);
  // Ten bytes from column 71 end in column 80: not split.
  EXPECT_EQ(after(l, at(13, "10  SHORT.")), at(15, "15  QYWDATA") + std::string(13, ' ') + "PIC X(10).");
  EXPECT_FALSE(testkit::hasLine(l, at(13, "10  QYW-SPLTVAR-MAP1-5-71.")));
  const size_t group = testkit::findLine(l, at(7, "01    QYWLAYOUT-MAP1-SPLTVARS."));
  ASSERT_LT(group, l.size()) << listing(l);
  EXPECT_EQ(l[group - 1], "");
  const Lines expected = {
      at(7, "01    QYWLAYOUT-MAP1-SPLTVARS."),
      at(11, "05  LONG."),
      at(13, "10  QYWDATA") + std::string(15, ' ') + "PIC X(30).",
      at(13, "10  QYWSPLIT-DATA REDEFINES QYWDATA."),
      pic(15, "15  PART-1  ", "PIC X(10)."),
      pic(15, "15  PART-2  ", "PIC X(20)."),
  };
  EXPECT_EQ(Lines(l.begin() + static_cast<long>(group), l.end()), expected) << listing(l);
  expectConsistent(texts([&] {
    LineLayoutBuilder b(*group_, *m);
    b.finish();
  }));
}

TEST_F(LineLayout, FloatingMapTakesTheFirstPrinterAreaAsMargin) {
  target(4);
  seqAppend<Tvl_MapGroup::Area*>(group_->areas, new Tvl_MapGroup::Area{0, 1, 9, 24, 80});          // a display
  seqAppend<Tvl_MapGroup::Area*>(group_->areas, new Tvl_MapGroup::Area{kPrinter, 1, 5, 60, 132});  // first printer
  seqAppend<Tvl_MapGroup::Area*>(group_->areas, new Tvl_MapGroup::Area{kPrinter, 1, 20, 60, 132});
  Tvl_Map* m = printMap({text(1, 1, "TITLE")}, 2, 80, 0, 0);
  ASSERT_TRUE(m->isFloatMap);
  const Lines l = layout(m);
  // Four positions of margin and the attribute position before the text.
  EXPECT_EQ(after(l, at(15, "88  QYWLAYOUT-MAP1-1ST-CC-INIT"), 2), pic(13, "10  FILLER", "PIC X(5) VALUE SPACES."))
      << listing(l);

  // A fixed map keeps its own start column.
  Tvl_Map* fixed = printMap({text(1, 1, "TITLE")}, 2, 80, 1, 3, "MAP2");
  const Lines f = layout(fixed);
  EXPECT_EQ(after(f, at(15, "88  QYWLAYOUT-MAP2-1ST-CC-INIT"), 2), pic(13, "10  FILLER", "PIC X(3) VALUE SPACES."))
      << listing(f);
}

}  // namespace
