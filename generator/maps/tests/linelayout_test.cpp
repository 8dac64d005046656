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
#include "numericview.h"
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
    return addMapFromSpec(name, spec);
  }

  // A map of the group from its spec, analysed.
  Tvl_Map* addMapFromSpec(const std::string& name, const MapSpec& spec) {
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
  // The raw lines of a map's layout.
  Lines rawLayout(Tvl_Map* m) {
    testkit::GenSink sink;
    LineLayoutBuilder b(*group_, *m);
    b.finish();
    return sink.lines();
  }
  // Every record of the map's layout states the bytes its items declare.
  void expectConsistentLayout(Tvl_Map* m) {
    for (const auto& r : layoutcheck::records(rawLayout(m))) EXPECT_EQ(r.stated, r.declared) << r.name;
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
  // The sentence that starts on line `i` of program texts.
  static std::string sentence(const Lines& l, size_t i) {
    Lines raw;
    for (const std::string& s : l) raw.push_back(std::string(7, ' ') + s);
    return testkit::sentenceFrom(raw, i);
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

std::vector<RecordCc> carriageControls(const Lines& lines, const std::string& map = "MAP1") {
  std::vector<RecordCc> out;
  const std::regex head("^ *05  (QYWLINE|QYWOUTL)-" + map + R"re(-(\d+)\.$)re");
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
    const std::string name = "M" + std::to_string(c.second);
    const Lines all = layout(m);
    auto got = carriageControls(all, name);
    ASSERT_GE(got.size(), c.records.size()) << listing(all);
    got.resize(c.records.size());
    EXPECT_EQ(got, c.records) << listing(all);
    // Only the first record carries the first-line condition, with its own control.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.find("-1ST-CC-INIT") != std::string::npos; }),
              1);
    EXPECT_EQ(after(all, at(15, "88  QYWLAYOUT-" + name + "-1ST-CC-INIT")), pic(15, "", "VALUE \" \"."));
    expectConsistentLayout(m);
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
  expectConsistentLayout(m);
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

// ---- line parts ------------------------------------------------------------------

class LineParts : public LineLayout {
 protected:
  // The raw lines of a part's data items.
  static Lines rawItem(LinePart& p) {
    testkit::GenSink sink;
    p.genDataItem(10);
    return sink.lines();
  }
  static Lines item(LinePart& p, int level = 10) {
    return texts([&] { p.genDataItem(level); });
  }
  // The first occurrence of the map's variable `name`.
  static const Tvl_MapVarOcc& occurrence(Tvl_Map* m, const std::string& name) {
    for (auto* n = seqFirst<Tvl_MapVarOcc*>(m->varOccurrences); n; n = n->nextNode())
      if (n->element->variable->tvlName() == name) return *n->element;
    throw std::runtime_error("no occurrence " + name);
  }
};

TEST_F(LineParts, TextIsCutIntoValueChunksNeverInsideADoubledQuote) {
  target(4);
  const std::string a56(56, 'A');
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {a56 + "B", {pic(13, "10  FILLER ", "PIC X(56) VALUE"), at(12, "\"" + a56 + "\"."),
                   pic(13, "10  FILLER ", "PIC X(1) VALUE"), at(12, "\"B\".")}},
      // The 56th and 57th characters are the halves of a doubled quote.
      {std::string(55, 'A') + "\"" + "C",
       {pic(13, "10  FILLER ", "PIC X(55) VALUE"), at(12, "\"" + std::string(55, 'A') + "\"."),
        pic(13, "10  FILLER ", "PIC X(2) VALUE"), at(12, "\"\"\"C\".")}},
      {"AB  ", {pic(13, "10  FILLER ", "PIC X(2) VALUE"), at(12, "\"AB\"."), pic(13, "10  FILLER ", "PIC X(2) VALUE SPACES.")}},
      {"   ", {pic(13, "10  FILLER ", "PIC X(3) VALUE SPACES.")}},
      // A line end inside the text would end the generated line: it prints as a blank.
      {"A\nB\r", {pic(13, "10  FILLER ", "PIC X(3) VALUE"), at(12, "\"A B\"."), pic(13, "10  FILLER ", "PIC X(1) VALUE SPACES.")}},
  };
  for (const Case& c : cases) {
    LinePartText t{AString(c.text)};
    EXPECT_EQ(item(t), c.lines) << c.text << listing(item(t));
    EXPECT_EQ(t.length(), c.text.size());
  }
  // At level 15 the items move right by two; the literals stay where they are.
  LinePartText t{AString("XY")};
  EXPECT_EQ(item(t, 15), (Lines{pic(15, "15  FILLER ", "PIC X(2) VALUE"), at(12, "\"XY\".")}));
}

TEST_F(LineParts, DoubleByteTextsByTarget) {
  const std::string dbcs60(60, '\x82');
  const std::string first(54, '\x82'), rest(6, '\x82');
  struct Case {
    int target;
    bool shiftFillers, shiftInLiteral;
    uint32_t length;
  } cases[] = {{1, true, true, 62}, {11, true, false, 62}, {5, false, false, 60}};  // the PC formatter drops shift bytes
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    target(c.target);
    LinePartDbcsText t{AString(dbcs60)};
    EXPECT_EQ(t.length(), c.length);
    auto literal = [&](const std::string& b) { return c.shiftInLiteral ? "\x0E" + b + "\x0F" : b; };
    Lines expected;
    if (c.shiftFillers) expected.push_back(pic(13, "10  FILLER ", "PIC X(1)  VALUE X\"0E\"."));
    expected.push_back(pic(13, "10  FILLER ", "PIC G(27) VALUE"));
    expected.push_back(at(11, "G\"" + literal(first) + "\""));
    expected.push_back(pic(24, "", "USAGE DISPLAY-1."));
    expected.push_back(pic(13, "10  FILLER ", "PIC G(3) VALUE"));
    expected.push_back(at(11, "G\"" + literal(rest) + "\""));
    expected.push_back(pic(24, "", "USAGE DISPLAY-1."));
    if (c.shiftFillers) expected.push_back(pic(13, "10  FILLER ", "PIC X(1)  VALUE X\"0F\"."));
    EXPECT_EQ(item(t), expected);
  }
}

TEST_F(LineParts, OddDoubleByteTextsAreNeverReadPastTheirEnd) {
  target(1);
  // The lone last byte prints as a blank; the items still fill the length.
  for (const std::string& s : {std::string("\x82"), std::string("\x82\x41\x82"), std::string(55, '\x82')}) {
    LinePartDbcsText t{AString(s)};
    const Lines raw = rawItem(t);
    EXPECT_EQ(testkit::declaredBytes(raw), t.length()) << listing(item(t));
  }
}

TEST_F(LineParts, MixedTextsSplitIntoRuns) {
  unsigned char page[128] = {};
  page[10] = 0x81;  // lead bytes 0x81..0x9F
  page[11] = 0x9F;
  control_.nlsSettings = page;
  const std::string mixed = std::string("AB") + "\x82\x41\x82\x42" + "C  ";
  for (int t : {1, 5}) {
    target(t);
    LinePartMixedText part{AString(mixed)};
    // Two shift bytes around the one double-byte run, except on the PC target.
    EXPECT_EQ(part.length(), t == 5 ? 9u : 11u);
    const Lines raw = rawItem(part);
    EXPECT_EQ(testkit::declaredBytes(raw), part.length()) << listing(item(part));
    const Lines l = item(part);
    EXPECT_EQ(l.front(), pic(13, "10  FILLER ", "PIC X(2) VALUE"));
    EXPECT_EQ(l.back(), pic(13, "10  FILLER ", "PIC X(2) VALUE SPACES."));
    EXPECT_TRUE(testkit::hasLine(l, pic(13, "10  FILLER ", "PIC G(2) VALUE"))) << listing(l);
  }
  // A lead byte as the last byte stands alone.
  target(1);
  LinePartMixedText last{AString("A\x82")};
  EXPECT_EQ(last.length(), 4u);
  const Lines raw = rawItem(last);
  EXPECT_EQ(testkit::declaredBytes(raw), 4u);
  control_.nlsSettings = nullptr;
}

TEST_F(LineParts, FillersAndOutlineOrders) {
  target(4);
  LinePartFiller none(0), some(7);
  EXPECT_TRUE(item(none).empty());
  EXPECT_EQ(item(some), Lines{pic(13, "10  FILLER ", "PIC X(7) VALUE SPACES.")});
  LinePartOutline o(0x09);
  EXPECT_EQ(o.length(), 4u);
  EXPECT_EQ(item(o), (Lines{pic(13, "10  FILLER ", "PIC X(4) VALUE"), at(11, "X\"28C20940\".")}));
}

TEST_F(LineParts, VariableFieldLengthsByTypeAndTarget) {
  Tvl_Map* m = printMap({field("D", 1, 10, 10, kDbcs), field("X", 2, 10, 10, kMixed), field("C", 3, 10, 10)}, 4);
  struct Case {
    const char* name;
    int target;
    uint32_t length;
    bool mixed;
  } cases[] = {{"D", 1, 12, false}, {"D", 5, 10, false}, {"X", 1, 20, true},
               {"X", 5, 20, true},  {"C", 1, 10, false}, {"C", 5, 10, false}};
  for (const Case& c : cases) {
    target(c.target);
    LinePartVariable v(*m, occurrence(m, c.name), 10, 0);
    EXPECT_EQ(v.length(), c.length) << c.name << c.target;
    EXPECT_EQ(bool(v.isMixedVariable()), c.mixed);
    EXPECT_FALSE(v.split);
  }
  // A double-byte field between its shift bytes; with the PC compiler's
  // option 1 it has a G view on the PC target.
  target(1);
  LinePartVariable d(*m, occurrence(m, "D"), 10, 0);
  EXPECT_EQ(item(d), (Lines{pic(13, "10  FILLER ", "PIC X(1)  VALUE X\"0E\"."), at(13, "10  D."),
                            at(15, "15  QYWDATA") + std::string(13, ' ') + "PIC X(10).",
                            pic(13, "10  FILLER ", "PIC X(1)  VALUE X\"0F\".")}));
  target(5);
  control_.cobolType = 1;
  EXPECT_EQ(item(d), (Lines{at(13, "10  D."), at(15, "15  QYWDATA") + std::string(13, ' ') + "PIC X(10).",
                            at(15, "15  QYWDATA-DBCS REDEFINES QYWDATA"), pic(22, "", "PIC G(5)"),
                            pic(22, "", "USAGE DISPLAY-1.")}));
  LinePartVariable x(*m, occurrence(m, "X"), 10, 0);
  EXPECT_EQ(item(x), (Lines{at(13, "10  X."), at(15, "15  QYWDATA") + std::string(13, ' ') + "PIC X(10).",
                            at(13, "10  QYW-MAP1-MIXVAR-2-11"), at(16, "REDEFINES X"),
                            pic(14, "", "PIC X(1) OCCURS 10 TIMES.")}));
}

TEST_F(LineParts, ArrayElementsGetAnIndexedGroup) {
  target(4);
  Tvl_Map* m = printMap({field("A", 1, 10, 4, 0, 1), field("A", 2, 10, 4, 0, 2)}, 3);
  LinePartVariable v(*m, occurrence(m, "A"), 4, 0);
  const Lines expected = {at(13, "10  QYW-IDXVAR-MAP1-1-11."), at(15, "15  A."),
                          at(17, "20  QYWDATA") + std::string(11, ' ') + "PIC X(4)."};
  EXPECT_EQ(item(v), expected);
}

// The part groups of mixed lines, written as the builder writes them.
Lines partGroups(const Tvl_Map& m, LinePartList& parts, uint32_t row = 1) {
  testkit::GenSink sink;
  uint32_t counter = 1;
  LinePartCursor cursor{&parts, 0};
  while (cursor.at < parts.size()) parts[cursor.at]->genPart(m, row, counter, cursor);
  Lines out;
  for (const auto& l : sink.lines()) out.push_back(testkit::programText(l));
  return out;
}
Lines headers(const Lines& l) {
  Lines out;
  for (const auto& s : l)
    if (s.find("-PART-") != std::string::npos && s.find("REDEFINES") == std::string::npos &&
        s.find("05  QYW-") != std::string::npos)
      out.push_back(s.substr(s.find("QYW-"), s.find(' ', s.find("QYW-")) - s.find("QYW-")));
  return out;
}

TEST_F(LineParts, MixedLinesAreCutIntoPartGroups) {
  target(1);
  Tvl_Map* m = printMap({field("X", 1, 10, 3, kMixed), field("Y", 2, 10, 3, kMixed)}, 3);
  const Tvl_MapVarOcc &x = occurrence(m, "X"), &y = occurrence(m, "Y");
  {
    LinePart::lp_needHeader = 1;
    LinePartList parts;
    parts.push_back(std::make_unique<LinePartText>(AString("AB")));
    parts.push_back(std::make_unique<LinePartVariable>(*m, x, 3, 0));
    parts.push_back(std::make_unique<LinePartText>(AString("CD")));
    const Lines l = partGroups(*m, parts);
    EXPECT_EQ(headers(l), (Lines{"QYW-MAP1-1-PART-1.", "QYW-MAP1-1-PART-2", "QYW-MAP1-1-PART-3."})) << listing(l);
    const Lines expected = {
        at(11, "05  QYW-MAP1-1-PART-1."),
        pic(13, "10  FILLER ", "PIC X(2) VALUE"),
        at(12, "\"AB\"."),
        pic(13, "10  FILLER ", "PIC X(1)  VALUE HIGH-VALUES."),
        pic(11, "05  QYW-MAP1-1-PART-2 ", "PIC X(7)."),
        at(11, "05  QYW-MAP1-1-MVC-11 REDEFINES"),
        at(15, "QYW-MAP1-1-PART-2"),
        pic(15, "", "PIC X(1) OCCURS 7 TIMES."),
        at(11, "05  QYW-MAP1-1-PART-3."),
        pic(13, "10  FILLER ", "PIC X(2) VALUE"),
        at(12, "\"CD\"."),
        pic(13, "10  FILLER ", "PIC X(1)  VALUE HIGH-VALUES."),
    };
    EXPECT_EQ(l, expected) << listing(l);
  }
  {
    // Two mixed fields side by side at the end of a line; a later line opens
    // with a header of its own.
    LinePartList parts;
    parts.push_back(std::make_unique<LinePartText>(AString("AB")));
    parts.push_back(std::make_unique<LinePartVariable>(*m, x, 3, 0));
    parts.push_back(std::make_unique<LinePartVariable>(*m, y, 3, 0));
    const Lines l = partGroups(*m, parts, 2);
    EXPECT_EQ(headers(l), (Lines{"QYW-MAP1-2-PART-1.", "QYW-MAP1-2-PART-2", "QYW-MAP1-2-PART-3.",
                                 "QYW-MAP1-2-PART-4", "QYW-MAP1-2-PART-5."}))
        << listing(l);
    EXPECT_EQ(after(l, at(11, "05  QYW-MAP1-2-PART-3.")), pic(13, "10  FILLER ", "PIC X(1)  VALUE HIGH-VALUES."));
    EXPECT_EQ(after(l, at(11, "05  QYW-MAP1-2-PART-5.")), pic(13, "10  FILLER ", "PIC X(1)  VALUE HIGH-VALUES."));
    EXPECT_TRUE(LinePart::lp_needHeader);
  }
}

TEST_F(LineParts, MixedLineRecordKeepsItsPartsForTheGroups) {
  target(1);
  Tvl_Map* m = printMap({text(1, 1, "AB"), field("X", 1, 10, 3, kMixed), text(1, 20, "CD")}, 2);
  const Lines l = layout(m);
  // Attribute, AB, blanks up to the field, the field twice its length, blanks, CD.
  const std::string head = at(11, "05  QYWLINE-MAP1-1.");
  EXPECT_EQ(after(l, head, 1), pic(13, "10  QYW-MAP1-1-INCR ", "PIC S9(4) COMP"));
  EXPECT_EQ(after(l, head, 2), pic(31, "", "VALUE +32."));
  EXPECT_EQ(after(l, head, 3), pic(13, "10  QYW-MAP1-1-LL   ", "PIC S9(9) COMP"));
  EXPECT_EQ(after(l, head, 4), pic(31, "", "VALUE +28."));
  EXPECT_EQ(after(l, head, 8), pic(13, "10  QYW-MAP1-1-REST ", "PIC X(25).")) << listing(l);
  const size_t views = testkit::findLine(l, at(11, "05  QYWLINE-MAP1-MIXVARS."));
  ASSERT_LT(views, l.size()) << listing(l);
  EXPECT_EQ(l[views + 1], at(13, "10  X."));
  EXPECT_EQ(headers(Lines(l.begin() + static_cast<long>(views), l.end())),
            (Lines{"QYW-MAP1-1-PART-1.", "QYW-MAP1-1-PART-2", "QYW-MAP1-1-PART-3."}))
      << listing(l);
  expectConsistentLayout(m);
}

TEST_F(LineLayout, UnderlinesPrintThroughAnOutlineRecordOnThePcTarget) {
  target(5);
  Tvl_Map* m = printMap({text(1, 1, "A"), field("U", 1, 10, 5, kOutlineUnder), text(2, 1, "B")}, 2);
  const Lines l = layout(m);
  EXPECT_EQ(carriageControls(l),
            (std::vector<RecordCc>{{"QYWLINE-1", ' '}, {"QYWOUTL-2", ' '}, {"QYWLINE-2", '+'}}))
      << listing(l);
  const std::string head = at(11, "05  QYWOUTL-MAP1-2.");
  // Marks under the field's attribute position and its five positions (10
  // to 15), nothing before.
  EXPECT_EQ(after(l, head, 2), pic(24, "", "VALUE +28."));
  EXPECT_EQ(after(l, head, 6), pic(13, "10  FILLER ", "PIC X(3) VALUE X\"1B7E16\"."));
  EXPECT_EQ(after(l, head, 9), pic(13, "10  FILLER ", "PIC X(1)  VALUE X\"01\"."));
  EXPECT_EQ(after(l, head, 10), pic(13, "10  FILLER ", "PIC X(15) VALUE"));
  EXPECT_EQ(after(l, head, 11), at(13, "X\"" + std::string(18, '0') + "101010101010\"."));
  EXPECT_TRUE(testkit::hasLine(l, pic(35, "", "VALUE +3.")));  // two lines and the outline record
  expectConsistentLayout(m);
}

TEST_F(LineLayout, OutlinedTextsGetOutlineOrdersElsewhere) {
  target(1);
  Tvl_Map* m = printMap({text(1, 1, "A", kOutlineLeft | kOutlineOver), text(1, 10, "B")}, 1);
  const Lines l = layout(m);
  EXPECT_TRUE(testkit::hasLine(l, at(11, "X\"28C20C40\"."))) << listing(l);
  EXPECT_TRUE(testkit::hasLine(l, at(11, "X\"28C20040\"."))) << listing(l);
  expectConsistentLayout(m);
}

TEST_F(LineLayout, BadMapsEndAndStayConsistent) {
  target(5);
  // No columns: nothing is split, nothing is divided.
  Tvl_Map* none = printMap({field("A", 1, 1, 5)}, 2, 0, 1, 1, "MAP0");
  EXPECT_NO_THROW(layout(none));
  // A field longer than the whole map runs over several lines and ends.
  Tvl_Map* longer = printMap({field("B", 1, 2, 50, kOutlineUnder | kOutlineOver | kOutlineRight)}, 2, 10, 1, 1,
                             "MAP2");
  const Lines l = layout(longer);
  EXPECT_TRUE(testkit::hasLine(l, at(7, "01    QYWLAYOUT-MAP2-SPLTVARS."))) << listing(l);
  expectConsistentLayout(longer);
  // A field beyond the right edge is not cut at all.
  Tvl_Map* beyond = printMap({field("C", 1, 12, 4)}, 1, 10, 1, 1, "MAP3");
  EXPECT_NO_THROW(layout(beyond));
}

// ---- numeric edit views ----------------------------------------------------------

class NumericView : public LineLayout {
 protected:
  void SetUp() override {
    LineLayout::SetUp();
    target(4);
    map_ = printMap({field("N", 1, 10, 9, 0)}, 2);
    var_ = map_->varOccurrences.count ? seqFirst<Tvl_MapVarOcc*>(map_->varOccurrences)->element->variable : nullptr;
    ASSERT_NE(var_, nullptr);
  }
  Lines view(uint32_t l, int level = 15) {
    const Tvl_MapVarOcc* o = seqFirst<Tvl_MapVarOcc*>(map_->varOccurrences)->element;
    return texts([&] { genNumericEditView(l, o, level); });
  }
  Tvl_Map* map_ = nullptr;
  Tvl_MapVariable* var_ = nullptr;
};

TEST_F(NumericView, PicturesFromTheEditAttributes) {
  struct Case {
    uint32_t length, decimals;
    bool zero, currency, separators;
    uint8_t sign;
    char fill, point;
    std::string picture;
  } cases[] = {
      {7, 2, true, false, false, 3, 0, '.', "ZZZ9.99"},
      {7, 2, false, false, false, 3, 0, '.', "ZZZZ.ZZ"},
      {9, 0, true, true, true, 3, 0, '.', "$,$$$,$$9"},
      {9, 0, true, false, true, 3, 0, '.', "Z,ZZZ,ZZ9"},
      {9, 0, true, false, true, 3, 0, ',', "Z.ZZZ.ZZ9"},
      {9, 2, true, false, true, 3, 0, ',', "ZZ.ZZ9,99"},
      {5, 0, false, false, true, 2, '0', '.', "9999+"},
      {5, 0, false, false, false, 2, 0, '.', "ZZZZ+"},
  };
  for (const Case& c : cases) {
    var_->setDecimals(c.decimals);
    var_->useZeroEdit = c.zero;
    var_->hasCurrSymb = c.currency;
    var_->hasNumSep = c.separators;
    var_->sign = c.sign;
    var_->fillChar = c.fill;
    control_.decimalPoint = c.point;
    taskSet.currencySign = "$";
    const Lines l = view(c.length);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(sentence(l, 0), "15  QYWDATA-R REDEFINES QYWDATA PIC " + c.picture + ".") << listing(l);
  }
}

// A leading sign costs no position: the picture is the one the field has
// without it, and fills the item.
TEST_F(NumericView, ALeadingSignCostsNoPosition) {
  struct Case {
    uint32_t length, decimals;
    bool zero, currency, separators;
    char fill;
    std::string picture;
  } cases[] = {
      {6, 0, true, false, false, '0', "999999"},
      {9, 2, false, false, false, 0, "ZZZZZZ.ZZ"},
      {9, 2, false, true, false, 0, "$$$$$$.99"},
      {9, 2, false, true, false, '0', "$99999.99"},
      {7, 2, true, false, false, 0, "ZZZ9.99"},
      {3, 1, true, false, false, 0, "9.9"},
      {9, 0, false, false, true, 0, "Z,ZZZ,ZZZ"},
  };
  taskSet.currencySign = "$";
  var_->sign = 1;
  for (const Case& c : cases) {
    var_->setDecimals(c.decimals);
    var_->useZeroEdit = c.zero;
    var_->hasCurrSymb = c.currency;
    var_->hasNumSep = c.separators;
    var_->fillChar = c.fill;
    EXPECT_EQ(sentence(view(c.length), 0), "15  QYWDATA-R REDEFINES QYWDATA PIC " + c.picture + ".")
        << c.length << " " << c.picture;
  }
  // Past 18 digits with separators the sign's position is taken before the
  // digits are cut, and the picture stands after a filler.
  var_->setDecimals(0);
  var_->useZeroEdit = false;
  var_->hasCurrSymb = false;
  var_->hasNumSep = true;
  var_->fillChar = 0;
  EXPECT_EQ(mapedit::editedPicture(20, *var_).picture, "ZZZ,ZZZ,ZZZ,ZZZ,ZZZ");
  var_->sign = 3;
  EXPECT_EQ(mapedit::editedPicture(20, *var_).picture, "ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ");
}

// A leading minus takes the blank before the digits, or a leading zero in
// the first position; a negative value whose minus would stand on a digit,
// the currency sign or the point prints as overflowed.
TEST_F(NumericView, ANegativeValueOverflowsWhereItsMinusHasNoPlace) {
  struct Case {
    uint32_t length, decimals;
    bool zero, currency, separators;
    char fill;
    uint8_t sign, justify;
    std::vector<std::string> conditions;
  } cases[] = {
      // ZZZZZZ.ZZ: the highest digit's position from 100000 on
      {9, 2, false, false, false, 0, 1, 2, {"V NOT < 1000000", "V NOT > -100000"}},
      // 999999: a leading zero takes the minus
      {6, 0, true, false, false, '0', 1, 2, {"V NOT > -100000"}},
      // $$$$$$.99: the floating sign reaches the first position at 10000
      {9, 2, false, true, false, 0, 1, 2, {"V NOT < 100000", "V NOT > -10000"}},
      // $99999.99: the fixed sign is always there
      {9, 2, false, true, false, '0', 1, 2, {"V NOT < 100000", "V < 0"}},
      // $,$$$,$$9: the floating sign stops at the separator
      {9, 0, true, true, true, 0, 1, 2, {"V NOT < 1000000", "V NOT > -1000000"}},
      // Z,ZZZ,ZZZ
      {9, 0, false, false, true, 0, 1, 2, {"V NOT < 10000000", "V NOT > -1000000"}},
      // a trailing sign is part of the picture: ZZZZZZ.Z+
      {9, 1, false, false, false, 0, 2, 2, {"V NOT < 1000000", "V NOT > -1000000"}},
      // without a justification nothing places the minus
      {9, 2, false, false, false, 0, 1, 3, {"V NOT < 1000000", "V NOT > -1000000"}},
  };
  taskSet.currencySign = "$";
  for (const Case& c : cases) {
    var_->setDecimals(c.decimals);
    var_->ref.core->bytes = c.length;
    var_->useZeroEdit = c.zero;
    var_->hasCurrSymb = c.currency;
    var_->hasNumSep = c.separators;
    var_->fillChar = c.fill;
    var_->sign = c.sign;
    var_->justify = c.justify;
    std::vector<std::string> conditions = mapedit::overflowConditions("V", c.length, *var_);
    EXPECT_EQ(conditions, c.conditions) << c.length << " " << mapedit::editedPicture(c.length, *var_).picture;
  }
}

// The digits a picture shows decide when a value is too wide for its field:
// separators and a floating currency sign's own position show none.
TEST_F(NumericView, TheLimitOfAFieldIsTheFirstNumberItCannotShow) {
  struct Case {
    uint32_t length, decimals;
    bool zero, currency, separators;
    uint8_t sign;
    std::string limit;
  } cases[] = {
      {5, 0, false, false, false, 3, ""},           // ZZZZZ: every value of 9(5)
      {7, 2, true, false, false, 3, "10000"},       // ZZZ9.99 of 9(5)V99
      {9, 2, false, false, true, 3, "100000"},      // ZZ,ZZZ.ZZ of 9(7)V99
      {9, 2, false, false, false, 1, "1000000"},    // ZZZZZZ.ZZ: a leading sign costs no digit
      {9, 2, false, false, false, 2, "100000"},     // ZZZZZ.ZZ+
      {9, 2, false, true, false, 3, "100000"},      // $$$$$$.99
      {13, 2, true, true, true, 3, "10000000"},     // $$,$$$,$$9.99 of 9(11)V99
      {9, 0, true, true, true, 3, "1000000"},       // $,$$$,$$9
      {3, 2, false, false, false, 3, "1"},          // .ZZ
  };
  taskSet.currencySign = "$";
  for (const Case& c : cases) {
    var_->setDecimals(c.decimals);
    var_->ref.core->bytes = c.length;  // the data item holds as many digits as the field has positions
    var_->useZeroEdit = c.zero;
    var_->hasCurrSymb = c.currency;
    var_->hasNumSep = c.separators;
    var_->sign = c.sign;
    var_->fillChar = 0;
    EXPECT_EQ(mapedit::overflowLimit(c.length, *var_), c.limit)
        << c.length << " " << mapedit::editedPicture(c.length, *var_).picture;
  }
}

TEST_F(NumericView, ShortPicturesStandRightAligned) {
  var_->setDecimals(0);
  var_->useZeroEdit = true;
  // 25 bytes hold at most 18 digits.
  EXPECT_EQ(view(25, 10), (Lines{at(13, "10  QYWDATA-Q REDEFINES QYWDATA."),
                                 pic(13, "  15  FILLER    ", "PIC X(7)."),
                                 pic(13, "  15  QYWDATA-R ", "PIC " + std::string(17, 'Z') + "9.")}));
  // Too short for its decimals: no integer digits, not a picture of 18.
  var_->setDecimals(2);
  var_->useZeroEdit = false;
  EXPECT_EQ(sentence(view(2), 0), "15  QYWDATA-R REDEFINES QYWDATA PIC .ZZ.");
  // The variable's own view: its length at level 15.
  var_->setDecimals(0);
  var_->useZeroEdit = true;
  const Lines own = texts([&] { var_->genNumericEditView(); });
  EXPECT_EQ(sentence(own, 0), "15  QYWDATA-R REDEFINES QYWDATA PIC ZZZZZZZZ9.") << listing(own);
}

TEST_F(LineLayout, NumericFieldsCarryTheirEditViews) {
  target(4);
  taskSet.currencySign = "$";
  MapFieldSpec amount = field("AMT", 1, 10, 7);
  amount.attributes = kNumeric | kNumericType;
  amount.decimals = 2;
  amount.numEdits = true;
  amount.numFlags = 0x04;  // zero edit
  MapFieldSpec total = field("TOT", 2, 75, 9);
  total.attributes = kNumeric | kNumericType;
  total.numEdits = true;
  Tvl_Map* m = printMap({amount, total}, 3);
  const Lines l = layout(m);
  // Inside its line record, under the field's group.
  EXPECT_EQ(after(l, at(13, "10  AMT.")), at(15, "15  QYWDATA") + std::string(13, ' ') + "PIC X(7).");
  EXPECT_EQ(sentence(l, testkit::findLine(l, at(13, "10  AMT.")) + 2),
            "15  QYWDATA-R REDEFINES QYWDATA PIC ZZZ9.99.")
      << listing(l);
  // The split field's group has its view at level 10.
  const size_t group = testkit::findLine(l, at(11, "05  TOT."));
  ASSERT_LT(group, l.size()) << listing(l);
  EXPECT_EQ(sentence(l, group + 2), "10  QYWDATA-R REDEFINES QYWDATA PIC ZZZZZZZZZ.") << listing(l);
  EXPECT_EQ(l[group + 4], at(13, "10  QYWSPLIT-DATA REDEFINES QYWDATA.")) << listing(l);
  expectConsistentLayout(m);
}

TEST_F(LineLayout, WriterLaysOutThePrintMapsOfTheGroupInOrder) {
  target(4);
  printMap({text(1, 1, "ONE")}, 1, 80, 1, 1, "PRTB");
  MapSpec terminal;
  terminal.rows = 2;
  terminal.columns = 80;
  terminal.startRow = 1;
  terminal.startColumn = 1;
  terminal.devices = {0};
  terminal.fields = {text(1, 1, "SCREEN")};
  addMapFromSpec("TERM", terminal);
  printMap({text(1, 1, "TWO")}, 1, 80, 1, 1, "PRTA");
  Task_GenMapGroup task("GRP1");
  task.mapGroup = group_;
  const Lines l = texts([&] { task.genMspPrintLayouts(); });
  const size_t b = testkit::findLine(l, "01  QYWLAYOUT-PRTB."), a = testkit::findLine(l, "01  QYWLAYOUT-PRTA.");
  EXPECT_LT(b, a) << listing(l);
  EXPECT_LT(a, l.size()) << listing(l);
  EXPECT_FALSE(testkit::hasLine(l, "01  QYWLAYOUT-TERM.")) << listing(l);
}

TEST_F(LineLayout, OutlinedTextGoesOnAfterTheMarginOfTheNextLine) {
  target(1);
  // A map of 10 columns starting in column 3; the text wraps into row 2.
  Tvl_Map* m = printMap({text(1, 1, "ABCDEFGHIJKLM", kOutlineOver)}, 2, 10, 1, 3);
  const Lines l = layout(m);
  const std::string second = at(11, "05  QYWLINE-MAP1-2.");
  EXPECT_EQ(after(l, second, 6), pic(13, "10  FILLER ", "PIC X(2) VALUE SPACES.")) << listing(l);
  EXPECT_EQ(after(l, second, 7), pic(13, "10  FILLER ", "PIC X(4) VALUE")) << listing(l);
  EXPECT_EQ(after(l, second, 8), at(11, "X\"28C20440\".")) << listing(l);
  expectConsistentLayout(m);
}

}  // namespace
