// The format module image of whole map groups, read back by the kit's decoder:
// regions and their offsets, map definitions, field tables, attribute records,
// element lists and edit entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "analysis.h"
#include "appl.h"
#include "fmdecode.h"
#include "fmwriters.h"
#include "fixtures.h"
#include "flatparts.h"
#include "formatmodule.h"
#include "goldens.h"
#include "mapdefinition.h"
#include "parts.h"
#include "support.h"

namespace {

using fmdecode::describe;

constexpr uint8_t kVar = 0x01;
// These bits go into a field's attributes, while kVar goes into its flags, so the equal values of
// kVar and kProtected do not clash.
constexpr uint8_t kProtected = 0x01, kCursor = 0x40, kNumericType = 0x80;
constexpr uint8_t kDisplay80 = 0, kSmall80 = 4, kWide132 = 7, kPrinter = 19;

// A format module that keeps its image for the decoder.
class Probe : public FormatModule {
 public:
  using FormatModule::FormatModule;
  // Nothing goes to a file: the image is complete once the constructor has run, and the tests read
  // it from there.
  void write() override {}
  fmdecode::Bytes bytes() const { return image.bytes(); }
  bool bigEndian() const { return image.bigEndian(); }
};

// Tests call map() for each map, then group() to collect them, then image() to build the module
// and decode its bytes. Control settings must be in place before image(), since the module is
// built there.
class FormatModuleImage : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    control_.targSys = 5;  // the workstation code page: texts read as written
  }
  void TearDown() override {
    RunFixture::TearDown();
    // The map definitions point to these parts, so they are freed at the end of the test and not
    // when a group is finished.
    for (ExpandedMap* p : parts_) CmnFreeExpandedMap(p);
  }
  Tvl_Map* map(const std::string& name, const MapSpec& spec) {
    parts_.push_back(buildMap(spec));
    // The name is stored first because the definition below keeps a pointer to its characters, not
    // a copy.
    names_.push_back(name);
    // The new Tvl_Map gets the address of this element, so it has to stay in the container for as
    // long as the map is used.
    defs_.push_back(YrbMapMemberDefinition{{parts_.back(), names_.back().c_str(), "", ""}, group_.c_str(), 1, {}});
    auto* m = new Tvl_Map(&defs_.back());
    analyzeMap(m);
    return m;
  }
  // The group of the maps built since the last call; the next maps go into a new one.
  Tvl_MapGroup* group() {
    auto* g = new Tvl_MapGroup(AString(group_));
    groups_.push_back(group_);
    // The first group is GRP, the next GRP1, then GRP2. A new name keeps maps built later out of
    // the group just collected, so a test may build several groups in a loop.
    group_ = "GRP" + std::to_string(groups_.size());
    // The generated name differs from the group name on purpose: the image header shows GRP, while
    // files and the deck's module are called GRPAFM.
    g->setGenName("GRPA");
    analyzeMapGroup(g);
    return g;
  }
  fmdecode::Image image(Tvl_MapGroup* g) {
    Probe fm(*g);
    bytes_ = fm.bytes();
    return fmdecode::decode(bytes_, fm.bigEndian());
  }
  // Can be called repeatedly in one test, since group() starts a new group each time and the
  // earlier MAP1 does not come back.
  fmdecode::Image oneMap(const MapSpec& spec) {
    map("MAP1", spec);
    return image(group());
  }

  std::vector<ExpandedMap*> parts_;
  // Deques, because push_back leaves existing elements where they are. In a vector, growth would
  // move short strings and invalidate the pointers taken with c_str().
  std::deque<std::string> names_, groups_;
  std::string group_ = "GRP";
  // Also a deque for its stable addresses: each Tvl_Map is created from a pointer to its element.
  std::deque<YrbMapMemberDefinition> defs_;
  fmdecode::Bytes bytes_;
};

// Starts at row 1, column 1, so it is a placed map; a test that wants a floating one resets
// startRow. Map size keeps the default of the specification, which the tests read back as 24 by
// 80.
MapSpec display(std::vector<MapFieldSpec> fields, std::vector<uint8_t> devices = {kDisplay80}) {
  MapSpec s;
  s.startRow = 1;
  s.startColumn = 1;
  s.devices = std::move(devices);
  s.fields = std::move(fields);
  return s;
}

// An unprotected field without initial text. The column is that of the attribute byte, so the data
// starts one column further right.
MapFieldSpec variable(const std::string& name, uint16_t row, uint16_t column, uint16_t bytes = 5) {
  return {.row = row, .column = column, .bytes = bytes, .flags = kVar, .variable = name};
}

TEST(FormatModulePadding, TheSystemsRuleNotRounding) {
  // The remainder of the division by 4 is added, not what is missing to the next multiple: 53 + 1
  // = 54, 54 + 2 = 56, 55 + 3 = 58. A result need not be a multiple of 4.
  const uint32_t cases[][2] = {{52, 52}, {53, 54}, {54, 56}, {55, 58}, {0, 0}, {96, 96}, {214, 216}};
  for (const auto& c : cases) EXPECT_EQ(fmPadded(c[0]), c[1]) << c[0];
}

TEST_F(FormatModuleImage, RegionsOfOneDeviceOneMapOneField) {
  const fmdecode::Image img = oneMap(display({variable("A", 3, 10)}));
  EXPECT_EQ(img.name, "GRP     ");
  EXPECT_EQ(img.flags, 0x01);
  ASSERT_EQ(img.devices.size(), 1u);
  EXPECT_EQ(img.directoryOffset, 68u);
  ASSERT_EQ(img.maps.size(), 1u);
  EXPECT_EQ(img.maps[0].editTableOffset, 96u);
  // The edit table has 10 bytes of header and one entry of 108, so it ends at 96 + 118 = 214,
  // which is padded to 216.
  EXPECT_EQ(img.devices[0].recordOffset, 216u);
  EXPECT_EQ(img.devices[0].code, "D2");
  EXPECT_EQ(img.devices[0].rows, 24u);
  EXPECT_EQ(img.devices[0].columns, 80u);
  EXPECT_EQ(img.devices[0].lastRow, 24u);
  EXPECT_EQ(img.devices[0].lastColumn, 80u);
  EXPECT_EQ(img.length, img.devices[0].recordOffset + img.devices[0].recordLength);
  EXPECT_EQ(img.maps[0].name, "MAP1    ");
  EXPECT_EQ(img.maps[0].columns, 80u);
  EXPECT_EQ(img.maps[0].recordOffset, 216u);
  const auto& def = img.maps[0].definition;
  EXPECT_EQ(def.letters, "CCC");
  ASSERT_EQ(def.fields.size(), 1u);
  // The data begins after the attribute byte: row 3, column 11.
  EXPECT_EQ(def.fields[0].attributePosition, 2 * 80 + 11 - 2);
  EXPECT_EQ(def.fields[0].dataOffset, 112u);
  // The first edit entry follows the table's 10-byte header; further ones come 108 bytes apart.
  EXPECT_EQ(def.fields[0].editOffset, 10u);
  EXPECT_EQ(def.fields[0].length, 5u);
  EXPECT_EQ(def.fields[0].occurrence, 1u);
  // Offset 0 means that the field has no element list: there is neither an initial text nor a
  // constant after it.
  EXPECT_EQ(def.fields[0].listOffset, 0u);
  // The item-0-only record: flags 1, count 1, 6 bytes long.
  EXPECT_EQ(def.fields[0].attribute.flags, 0x01);
  EXPECT_EQ(def.fields[0].attribute.count, 1u);
  EXPECT_EQ(def.fields[0].attribute.length, 6u);
  EXPECT_EQ(def.fields[0].attribute.items[0], 0x00);
  EXPECT_EQ(def.cursor, 0xFFFF);
  EXPECT_EQ(img.editTables.at(96).count, 1u);
  EXPECT_EQ(img.editTables.at(96).kind, 'T');
}

TEST_F(FormatModuleImage, ByteOrderFollowsTheTarget) {
  map("MAP1", display({variable("A", 3, 10)}));
  Tvl_MapGroup* g = group();
  // One analysed group serves these targets, because the byte order is taken when the module is
  // built. The target must therefore be set before the Probe is created.
  for (int target : {5, 11, 3, 2}) {
    control_.targSys = target;
    Probe fm(*g);
    EXPECT_EQ(fm.bigEndian(), target != 5) << target;
    const auto b = fm.bytes();
    // The directory offset 68 in the target's order.
    const uint8_t le[] = {68, 0, 0, 0}, be[] = {0, 0, 0, 68};
    EXPECT_EQ(std::memcmp(b.data() + 12, target == 5 ? le : be, 4), 0) << target;
    EXPECT_EQ(fmdecode::decode(b, target != 5).devices.size(), 1u) << target;
  }
}

TEST_F(FormatModuleImage, MapDefinitionHeader) {
  // The cursor is a position counted from 0: the field at row 3, column 10 has its data in column
  // 11, which gives 2 x 80 + 10 = 170. Row 1, column 1 would give 0, the value that stands for no
  // cursor in the definition, so it is written as FFFF like a missing one.
  struct Case {
    const char* what;
    MapSpec spec;
    uint16_t startRow, startColumn, cursor;
  } cases[] = {
      {"placed map, no cursor", display({variable("A", 3, 10)}), 1, 1, 0xFFFF},
      {"floating map", [] {
         // A start row of 0 makes the map float: the row is written as 0 and the column as FFFF,
         // although the specification still has column 1.
         MapSpec s = display({variable("A", 3, 10)});
         s.startRow = 0;
         return s;
       }(), 0, 0xFFFF, 0xFFFF},
      {"cursor variable", display({{.row = 3, .column = 10, .bytes = 5, .flags = kVar, .attributes = kCursor,
                                    .variable = "A"}}), 1, 1, 2 * 80 + 10},
      {"cursor at row 1 column 1 reads as none",
       display({{.row = 1, .column = 0, .bytes = 5, .flags = kVar, .attributes = kCursor, .variable = "A"}}), 1, 1,
       0xFFFF},
      {"cursor after a constant", display({variable("A", 1, 10), {.row = 2, .column = 5, .bytes = 3, .attributes = kCursor,
                                                                  .text = "ABC"}}), 1, 1, 80 + 5},
  };
  for (const auto& c : cases) {
    const fmdecode::Image img = oneMap(c.spec);
    const auto& def = img.maps.at(0).definition;
    EXPECT_EQ(def.startRow, c.startRow) << c.what;
    EXPECT_EQ(def.startColumn, c.startColumn) << c.what;
    EXPECT_EQ(def.cursor, c.cursor) << c.what;
    EXPECT_EQ(def.rows, 24u) << c.what;
    EXPECT_EQ(def.columns, 80u) << c.what;
  }
}

TEST_F(FormatModuleImage, FieldEntriesAttributesAndSharing) {
  // Fields stand in screen order A, B, C but are edited in the order B, A, C, so offsets that
  // follow the edit order cannot pass by accident. B and C agree in attributes and text to test
  // sharing.
  MapSpec s = display({
      {.row = 1, .column = 0, .bytes = 4, .flags = kVar, .variable = "A", .editOrder = 2},
      {.row = 2, .column = 0, .bytes = 6, .flags = kVar, .attributes = kProtected, .text = "XY", .variable = "B",
       .editOrder = 1},
      {.row = 3, .column = 0, .bytes = 6, .flags = kVar, .attributes = kProtected, .text = "XY", .variable = "C",
       .editOrder = 3},
  });
  s.bypass = {3, 12};
  s.helpKey = 7;
  s.helpMap = "HELP1";
  const fmdecode::Image img = oneMap(s);
  const auto& def = img.maps.at(0).definition;
  ASSERT_EQ(def.fields.size(), 3u);
  const auto& a = def.fields[0];
  const auto& b = def.fields[1];
  const auto& c = def.fields[2];
  // The position is (row - 1) x 80 + data column - 2, here 0 + 1 - 2 = -1, which is FFFF in 16
  // bits. The attribute byte would lie before the screen's first position.
  EXPECT_EQ(a.attributePosition, 0xFFFF);  // row 1 column 1
  // Data in column 1 of row 2 puts the attribute byte in the last column of row 1: 80 + 1 - 2 =
  // 79.
  EXPECT_EQ(b.attributePosition, 80 - 1);
  // A is second in edit order, so one entry precedes it: 10 + 108 = 118. B has 10 and C has 10 + 2
  // x 108 = 226.
  EXPECT_EQ(a.editOffset, 118u);
  EXPECT_EQ(b.editOffset, 10u);
  EXPECT_EQ(c.editOffset, 226u);
  // Data offsets: the variables before in edit order, each occurs x (bytes + 31).
  EXPECT_EQ(b.dataOffset, 112u);
  // B comes first with 6 + 31 = 37 bytes; A then takes 4 + 31 = 35, which moves C on by as much
  // again.
  EXPECT_EQ(a.dataOffset, 112u + 37u);
  EXPECT_EQ(c.dataOffset, 112u + 37u + 35u);
  // B and C are both protected and otherwise alike, so they use one record; A is unprotected and
  // needs its own.
  EXPECT_EQ(b.attributeOffset, c.attributeOffset);
  EXPECT_NE(a.attributeOffset, b.attributeOffset);
  EXPECT_EQ(b.attribute.items.at(0), 0x20);
  EXPECT_EQ(b.listOffset, c.listOffset);
  EXPECT_NE(b.listOffset, 0u);
  // The text is filled to the field's 6 bytes. Its 4 trailing blanks are too few for a repeat
  // element, so they stay part of the text.
  EXPECT_EQ(describe(b.list), "Group[Text(XY    )]");
  EXPECT_EQ(def.helpKey, 7u);
  EXPECT_EQ(def.helpMap, "HELP1   ");
  // Two keys are given; the unused places of the five are zero.
  EXPECT_EQ(def.bypassKeys, (fmdecode::Bytes{3, 12, 0, 0, 0}));
}

// Bit i of the flags says that item i is present. The item bytes run up to the last present one,
// with zeros in the gaps: mandatory fill uses item 4, so the flags are 01 + 10 = 11 and items 1 to
// 3 are zero. Item 0 is present even when its value is 0.
TEST_F(FormatModuleImage, AttributeItems) {
  struct Case {
    const char* what;
    MapFieldSpec field;
    fmdecode::Bytes items;
    uint8_t flags;
  } cases[] = {
      {"plain", variable("A", 1, 10), {0x00}, 0x01},
      {"protected, modified", {.row = 1, .column = 10, .bytes = 5, .flags = kVar, .attributes = 0x01 | 0x02, .variable = "A"},
       {0x21}, 0x01},
      {"numeric, pen detectable", {.row = 1, .column = 10, .bytes = 5, .flags = kVar, .attributes = 0x04 | 0x08,
                                   .variable = "A"}, {0x14}, 0x01},
      {"non-display", {.row = 1, .column = 10, .bytes = 5, .flags = kVar, .intensity = 1, .variable = "A"}, {0x0C}, 0x01},
      {"bright, reverse, red", {.row = 1, .column = 10, .bytes = 5, .flags = kVar, .color = 2, .hilite = 2,
                                .intensity = 2, .variable = "A"}, {0x08, '2', '2'}, 0x07},
      {"mandatory fill and entry", {.row = 1, .column = 10, .bytes = 5, .flags = kVar, .attributes = 0x10 | 0x20,
                                    .variable = "A"}, {0x00, 0, 0, 0, 0x06}, 0x11},
      {"double-byte", {.row = 1, .column = 10, .bytes = 6, .flags = kVar | 0x02, .variable = "A"},
       {0x00, 0, 0, 0xF8}, 0x09},
      {"mixed, outlined", {.row = 1, .column = 10, .bytes = 6, .flags = kVar | 0x04 | 0x10, .variable = "A"},
       {0x00, 0, 0, 0, 0, 0, 0x01, 0x04}, 0xC1},
  };
  for (const auto& c : cases) {
    const fmdecode::Image img = oneMap(display({c.field}));
    const auto& attribute = img.maps.at(0).definition.fields.at(0).attribute;
    EXPECT_EQ(attribute.items, c.items) << c.what;
    EXPECT_EQ(attribute.flags, c.flags) << c.what;
    // Four bytes of header, the items, and the same remainder rule as fmPadded: 5 items give 4 + 5
    // + 1 = 10, and 8 items give 12.
    EXPECT_EQ(attribute.length, 4u + c.items.size() + c.items.size() % 4) << c.what;
  }
}

TEST_F(FormatModuleImage, EditTables) {
  map("MAP1", display({variable("A", 1, 10), variable("B", 2, 10), variable("C", 3, 10)}));
  map("MAP2", display({{.row = 1, .column = 10, .bytes = 20, .flags = kVar, .attributes = kNumericType, .variable = "N"}}));
  const fmdecode::Image img = image(group());
  ASSERT_EQ(img.maps.size(), 2u);
  const uint32_t first = img.maps[0].editTableOffset, second = img.maps[1].editTableOffset;
  EXPECT_EQ(first, 96u + 24u);  // two directory entries
  // 10 + 3 x 108 = 334. This is not a multiple of 4, yet the second table follows at once.
  EXPECT_EQ(second, first + 334u);  // 3 entries, no padding between tables
  // A numeric variable of 20 bytes: 20 bytes, of which 18 digits count (little-endian on this target).
  const auto& n = img.editTables.at(second).entries.at(0);
  EXPECT_EQ(n[34] | n[35] << 8, 20);
  EXPECT_EQ(n[36] | n[37] << 8, 18);
}

}  // namespace

namespace {

// The default reference goes in when the map has no variables, is not a print map and holds no
// reference yet. It costs one blank: the skip of 2 before AB becomes a skip of 1 and the
// reference.
TEST_F(FormatModuleImage, LeadingListsAndTheDefaultReference) {
  struct Case {
    const char* what;
    MapSpec spec;
    std::string leading;
  } cases[] = {
      {"constant-only terminal map: the default reference at the first skip",
       display({{.row = 0, .column = 0, .bytes = 6, .text = "  AB"}}), "Skip(1) Ref Text(AB) Skip(2)"},
      {"the same on a print map: never", display({{.row = 0, .column = 0, .bytes = 6, .text = "  AB"}}, {kPrinter}),
       "Skip(2) Text(AB) Skip(2)"},
      {"a positioned constant carries its own reference", display({{.row = 1, .column = 3, .bytes = 2, .text = "AB"}}),
       "Skip(2) Ref Text(AB)"},
      {"the wrapped last constant leads", [] {
         // On a 2 by 10 map the attribute byte takes column 5 of the last row and ABCDE fills
         // columns 6 to 10. The remaining FGHIJ continues at the top of the map and so heads the
         // leading list.
         MapSpec s = display({{.row = 2, .column = 5, .bytes = 10, .text = "ABCDEFGHIJ"}});
         s.rows = 2;
         s.columns = 10;
         return s;
       }(), "Text(FGHIJ) Ref Text(ABCDE) End"},
      {"a map with variables keeps its lists as they are",
       display({{.row = 0, .column = 0, .bytes = 6, .text = "  AB"}, variable("A", 3, 1)}), "Skip(2) Text(AB) Skip(2)"},
  };
  for (const auto& c : cases) {
    const fmdecode::Image img = oneMap(c.spec);
    EXPECT_EQ(describe(img.maps.at(0).definition.leading), c.leading) << c.what;
  }
}

TEST_F(FormatModuleImage, ConstantsFollowTheirVariableField) {
  const fmdecode::Image img = oneMap(display({variable("A", 1, 1), {.row = 1, .column = 20, .bytes = 3, .text = "XYZ"},
                                              {.row = 2, .column = 0, .bytes = 2, .text = "QQ"}}));
  const auto& def = img.maps.at(0).definition;
  // Both constants come after A, so they belong to A's list and nothing leads the map. A constant
  // before the first variable would be in the leading list.
  EXPECT_EQ(def.leadingOffset, 0u);
  ASSERT_EQ(def.fields.size(), 1u);
  EXPECT_EQ(describe(def.fields[0].list), "Ref Text(XYZ) Ref Text(QQ)");
}

// MAP1 is used on two devices 80 columns wide and one of 132. The equal widths share an entry, so
// MAP1 has two entries and MAP2 one, three in total rather than four.
TEST_F(FormatModuleImage, OneDefinitionPerMapAndWidth) {
  map("MAP1", display({variable("A", 1, 10)}, {kDisplay80, kSmall80, kWide132}));
  map("MAP2", display({variable("B", 1, 10)}, {kSmall80}));
  const fmdecode::Image img = image(group());
  ASSERT_EQ(img.devices.size(), 3u);
  EXPECT_EQ(img.devices[0].code, "D2");
  EXPECT_EQ(img.devices[1].code, "D1");
  EXPECT_EQ(img.devices[2].code, "D5");
  ASSERT_EQ(img.maps.size(), 3u);
  const std::pair<std::string, uint16_t> expected[] = {{"MAP1    ", 80}, {"MAP2    ", 80}, {"MAP1    ", 132}};
  for (size_t j = 0; j < 3; ++j) {
    EXPECT_EQ(img.maps[j].name, expected[j].first) << j;
    EXPECT_EQ(img.maps[j].columns, expected[j].second) << j;
  }
  // A definition lies in the record of the device that first needs its width. MAP1 at 80 is
  // therefore found under D2, although D1 uses it too, and D1 holds just MAP2.
  EXPECT_EQ(img.maps[0].recordOffset, img.devices[0].recordOffset);
  EXPECT_EQ(img.maps[1].recordOffset, img.devices[1].recordOffset);
  EXPECT_EQ(img.maps[2].recordOffset, img.devices[2].recordOffset);
  EXPECT_EQ(img.maps[0].editTableOffset, img.maps[2].editTableOffset);  // one table per map name
  EXPECT_EQ(img.editTables.size(), 2u);
  // No area was given for the group on this device, so it covers the whole screen from row 1.
  EXPECT_EQ(img.devices[2].firstRow, 1u);
  EXPECT_EQ(img.devices[2].lastColumn, 132u);
}

TEST_F(FormatModuleImage, AreasAndPrintDevices) {
  map("MAP1", display({variable("A", 1, 10)}, {kPrinter}));
  Tvl_MapGroup* g = group();
  // Area values are start row 3, start column 5, 10 rows and 40 columns. The last ones count
  // inclusively: 3 + 10 - 1 = 12 and 5 + 40 - 1 = 44. The area must be added before image(), which
  // builds the module from it.
  seqAppend<Tvl_MapGroup::Area*>(g->areas, new Tvl_MapGroup::Area{kPrinter, 3, 5, 10, 40});
  const fmdecode::Image img = image(g);
  ASSERT_EQ(img.devices.size(), 1u);
  EXPECT_EQ(img.devices[0].firstRow, 3u);
  EXPECT_EQ(img.devices[0].lastRow, 12u);
  EXPECT_EQ(img.devices[0].firstColumn, 5u);
  EXPECT_EQ(img.devices[0].lastColumn, 44u);
  EXPECT_EQ(img.maps.at(0).deviceFlags, 0x80);
  EXPECT_EQ(img.editTables.begin()->second.kind, 'P');
}

TEST_F(FormatModuleImage, EditEntry) {
  control_.useNullFill = 1;
  control_.leftJustify = 1;
  map("MAP1", display({{.row = 1, .column = 10, .bytes = 8, .flags = kVar, .attributes = 0x04 | 0x10 | 0x80, .text = "12",
                        .variable = "AMOUNT", .decimals = 2, .numEdits = true, .sign = 'L', .numFlags = 0x01 | 0x02,
                        .low = "-12.5", .high = "999"}}));
  const fmdecode::Image img = image(group());
  // A plain group shows 01 alone; the bits 02 and 08 appear here with the two control options set
  // above.
  EXPECT_EQ(img.flags, 0x01 | 0x02 | 0x08);
  const auto& e = img.editTables.begin()->second.entries.at(0);
  EXPECT_EQ(std::string(e.begin(), e.begin() + 32), "AMOUNT" + std::string(26, ' '));
  EXPECT_EQ(e[32] | e[33] << 8, 1);   // occurs
  EXPECT_EQ(e[34] | e[35] << 8, 8);   // bytes
  EXPECT_EQ(e[38] | e[39] << 8, 2);   // decimals
  EXPECT_EQ(e[42], 'N');              // numeric
  EXPECT_EQ(e[43], 'Y');              // currency symbol
  EXPECT_EQ(e[44], 'L');              // leading sign
  EXPECT_EQ(e[45], 'Y');              // separators
  EXPECT_EQ(e[49], 'Y');              // an initial text
  // Mandatory fill is stored as a number of bytes, which is why the field's length is expected and
  // not a Y.
  EXPECT_EQ(e[50] | e[51] << 8, 8);   // mandatory fill: the whole field
  EXPECT_EQ(e[65], 'N');
  // The lower bound -12.5 as packed decimal: the point is dropped, the digits 1, 2, 5 are placed
  // from the right, and the last half-byte is the minus sign D, giving 12 5D after eight zero
  // bytes.
  const uint8_t low[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x5D};
  EXPECT_EQ(std::memcmp(e.data() + 66, low, 10), 0);
  EXPECT_EQ(e[106], 0);
}

// ---- packagings ------------------------------------------------------------------------

class FormatModulePackagings : public FormatModuleImage {
 protected:
  // Runs the generating task itself and reads the file it leaves in the test directory. The group
  // is handed over already analysed, and the file name has to fit the target: FMT for decks and
  // raw files, OBJ for object modules.
  fmdecode::Bytes generate(Tvl_MapGroup* g, int target, const std::string& leaf) {
    control_.targSys = target;
    Task_GenMapGroup task(g->tvlName().c_str());
    task.mapGroup = g;
    task.genFormatModule();
    const std::string s = readFile(dir_ + "/" + leaf);
    return fmdecode::Bytes(s.begin(), s.end());
  }
};

TEST_F(FormatModulePackagings, DeckAndRawFileCarryTheImage) {
  map("MAP1", display({variable("A", 1, 10), variable("B", 2, 10)}, {kDisplay80, kWide132}));
  Tvl_MapGroup* g = group();
  for (int target : {1, 3, 11}) {
    control_.targSys = target;
    // Built after the target is set, so that byte order and code page agree with those of the
    // generated file.
    const fmdecode::Bytes expected = Probe(*g).bytes();
    // The buffer may be larger than the image, because definitions reserve an estimated size.
    // Comparisons therefore stop at the length stated in the image header.
    const uint32_t length = fmdecode::decode(expected, true).length;
    const fmdecode::Bytes file = generate(g, target, "GRPAFM.FMT");
    if (target == 11) {
      EXPECT_EQ(file, fmdecode::Bytes(expected.begin(), expected.begin() + length));
      continue;
    }
    const fmdecode::Deck deck = fmdecode::decodeDeck(file);
    EXPECT_EQ(deck.image, fmdecode::Bytes(expected.begin(), expected.begin() + length)) << target;
    EXPECT_EQ(deck.moduleName, "GRPAFM  ");
    EXPECT_EQ(deck.esdLength, length);
    // One by itself, one for each of the two devices and three for each of the two directory
    // entries (one map at two widths): 1 + 2 + 6 = 9. Each is an address the loader has to adjust.
    EXPECT_EQ(deck.relocations.size(), 1u + 2u + 3u * 2u);
    EXPECT_EQ(deck.keywords.front(), "ESD");
    EXPECT_EQ(deck.keywords.back(), "END");
    // Card numbers start at 1 and have no gaps.
    for (size_t i = 0; i < deck.sequence.size(); ++i) EXPECT_EQ(deck.sequence[i], i + 1);
    // The texts of the image are EBCDIC 037 on these targets.
    const fmdecode::Image img = fmdecode::decode(deck.image, true);
    EXPECT_EQ(fmdecode::fromCp037(img.name), "GRP     ");
    EXPECT_EQ(fmdecode::fromCp037(img.maps.at(0).name), "MAP1    ");
    EXPECT_EQ(fmdecode::fromCp037(img.devices.at(1).code), "D5");
  }
}

struct ObjectView {
  std::vector<uint8_t> types;
  std::vector<std::string> names;
  // These point into the record vector passed to view(), so that vector must outlive the
  // ObjectView; callers keep it in a local variable.
  std::vector<const fmdecode::Record*> segdefs, ledata;
  bool checksums = true;
};
ObjectView view(const std::vector<fmdecode::Record>& records) {
  ObjectView v;
  for (const auto& r : records) {
    v.types.push_back(r.type);
    // A single bad checksum makes the result false for the whole file.
    v.checksums = v.checksums && r.checksumOk;
    if (r.type == 0x96)
      for (auto& n : fmdecode::namesOf(r)) v.names.push_back(n);
    // Record types come in pairs, the odd one being the 32-bit form. Both are collected, so one
    // view serves either kind of object module.
    if (r.type == 0x98 || r.type == 0x99) v.segdefs.push_back(&r);
    if (r.type == 0xA0 || r.type == 0xA1) v.ledata.push_back(&r);
  }
  return v;
}

TEST_F(FormatModulePackagings, ObjectModuleRecords) {
  map("MAP1", display({variable("A", 1, 10)}));
  Tvl_MapGroup* g = group();
  // Option 2 gives 16-bit records and four segments. Option 1 gives the 32-bit forms and adds a
  // flat group and a fifth segment for initialisation.
  for (int option : {2, 1}) {
    control_.cobolType = option;
    const auto records = fmdecode::walkObject(generate(g, 5, "GRPAFM.OBJ"));
    const ObjectView v = view(records);
    EXPECT_TRUE(v.checksums) << option;
    EXPECT_EQ(v.types.front(), 0x80);
    // Other records refer to names by their place in this list, counted from 1, so the order
    // matters as much as the content. The empty name is the first.
    std::vector<std::string> names{"", "DATA", "BGD", "BMD", "EDT001", "SUB001"};
    if (option == 1) names.insert(names.end(), {"FLAT", "_DLL_INITTERM", "CODE"});
    EXPECT_EQ(v.names, names) << option;
    ASSERT_EQ(v.segdefs.size(), option == 1 ? 5u : 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(v.segdefs[i]->type, option == 1 ? 0x99 : 0x98);
    EXPECT_EQ(std::count(v.types.begin(), v.types.end(), 0x9A), option == 1 ? 1 : 0);
    if (option == 1) {
      const auto& init = v.segdefs[4]->body;
      EXPECT_EQ(init[0], 0xA9);
      // In the 32-bit form the segment length takes four bytes, low byte first; the segment is 8
      // bytes long.
      EXPECT_EQ(init[1] | init[2] << 8 | init[3] << 16 | init[4] << 24, 8);
      const auto& end = records.back();
      EXPECT_EQ(end.type, 0x8B);
      EXPECT_EQ(end.body.at(3), 5);  // the initialisation segment
    } else {
      EXPECT_EQ(records.back().type, 0x8A);
    }
  }
}

TEST_F(FormatModulePackagings, ObjectSegmentsOfSharedEditTables) {
  map("MAP1", display({variable("A", 1, 10)}, {kDisplay80, kWide132}));
  map("MAP2", display({variable("B", 1, 10)}, {kWide132}));
  control_.cobolType = 2;
  const auto records = fmdecode::walkObject(generate(group(), 5, "GRPAFM.OBJ"));
  const ObjectView v = view(records);
  // Directory entries are MAP1 at 80, MAP1 at 132 and MAP2 at 132. Edit segments carry the number
  // of the first entry that uses them: entry 2 shares MAP1's table, so EDT002 does not occur. The
  // SUB segments follow the two devices.
  EXPECT_EQ(v.names, (std::vector<std::string>{"", "DATA", "BGD", "BMD", "EDT001", "EDT003", "SUB001", "SUB002"}));
}

TEST_F(FormatModulePackagings, LongSegmentsSplitIntoDataRecords) {
  // A hand-made image with just what the writer needs: total length, directory offset and one
  // device whose record of 2500 bytes starts at 72. It has no maps, so no edit segments come
  // between and the device record is segment 3.
  FmImage image(72 + 2500, false);
  image.put32(8, 72 + 2500);
  image.put32(12, 68);
  image.put16(16, 1);
  image.put16(54, 2500);
  image.put32(56, 72);
  auto* g = new Tvl_MapGroup(AString("BIG"));
  g->setGenName("BIG");
  control_.cobolType = 2;
  // The image is moved into the writer and must not be used here afterwards.
  FormatModuleObject(*g, std::move(image)).write();
  const std::string s = readFile(dir_ + "/BIGFM.OBJ");
  const auto records = fmdecode::walkObject(fmdecode::Bytes(s.begin(), s.end()));
  const ObjectView v = view(records);
  EXPECT_TRUE(v.checksums);
  std::vector<std::pair<int, int>> sub;  // offset, length of segment 3's records
  for (const auto* r : v.ledata)
    if (r->body.at(0) == 3) sub.emplace_back(r->body[1] | r->body[2] << 8, static_cast<int>(r->body.size()) - 3);
  // A data record holds at most 1024 bytes of data: 2500 = 1024 + 1024 + 452. Each offset
  // continues where the previous record ended. The 3 bytes subtracted above are the segment index
  // and the two-byte offset.
  EXPECT_EQ(sub, (std::vector<std::pair<int, int>>{{0, 1024}, {1024, 1024}, {2048, 452}}));
}

}  // namespace

// The fixture's group through the whole run, and ten copies of its maps: every
// map gets its entry and definition, and the image reads back whole.
TEST(FormatModuleRun, FixtureGroupAndItsTenfoldCopy) {
  for (int copies : {1, 10}) {
    testkit::MemberSet members;
    testkit::ControlData control;
    ASSERT_TRUE(testkit::loadFixture("F6", members, control, copies).clean());
    // This target writes the bare image, so the file can be decoded directly and its size compared
    // with the stated length.
    control.setTarget(11);
    control.data().commentLvl = 0;
    const testkit::GenerationRun run = testkit::generate(members, control, YRB_TASK_GENMAPGROUP, "GRP");
    ASSERT_EQ(run.rc, 0) << run.messages;
    const std::string& file = run.files.at("GRPFM.FMT");
    const fmdecode::Image img = fmdecode::decode(fmdecode::Bytes(file.begin(), file.end()), true);
    EXPECT_EQ(img.length, file.size());
    EXPECT_EQ(img.devices.size(), 2u);
    // The group's maps: P1 with three variable fields, P2 and T1 with one each.
    ASSERT_EQ(img.maps.size(), 3u * copies);
    EXPECT_EQ(img.editTables.size(), 3u * copies);
    // The first two characters tell P1 and its copies from the other maps, so the same check holds
    // for one copy and for ten.
    for (const auto& m : img.maps)
      EXPECT_EQ(m.definition.fields.size(), fmdecode::fromCp037(m.name).substr(0, 2) == "P1" ? 3u : 1u);
  }
}

// Real peer: Python's cp037 codec reads the deck's keywords, module name and
// card sequence numbers as the writer meant them.
TEST_F(FormatModulePackagings, DeckTextsDecodeWithPythonsCodec) {
  map("MAP1", display({variable("A", 1, 10)}));
  generate(group(), 1, "GRPAFM.FMT");
  const std::string command =
      "python3 -c \"import sys; d=open(sys.argv[1],'rb').read(); "
      "print('|'.join(d[i+1:i+4].decode('cp037')+d[i+72:i+80].decode('cp037') for i in range(0,len(d),80)));"
      "print(d[16:24].decode('cp037'))\" " + dir_ + "/GRPAFM.FMT > " + dir_ + "/peer.txt";
  ASSERT_EQ(std::system(command.c_str()), 0) << "python3 must be installed";
  const std::string out = readFile(dir_ + "/peer.txt");
  // The script prints the cards on one line, joined by bars, and the module name on the next. A
  // card gives 11 characters, the keyword and the 8-digit number, so three cards make 35
  // characters and (35 + 1) / 12 = 3.
  const std::string cards = out.substr(0, out.find('\n'));
  EXPECT_EQ(cards.substr(0, 11), "ESD00000001");
  char last[24];  // "END" and up to 20 digits
  std::snprintf(last, sizeof last, "END%08zu", (cards.size() + 1) / 12);  // 11 characters and a bar a card
  EXPECT_EQ(cards.substr(cards.size() - 11), last);
  EXPECT_NE(cards.find("|TXT00000002|"), std::string::npos);
  EXPECT_NE(cards.find("|RLD"), std::string::npos);
  EXPECT_EQ(out.substr(out.find('\n') + 1), "GRPAFM  \n");
}

// Literal streams as the runtime reads them back from the image.
TEST_F(FormatModuleImage, LiteralStreamsReadBack) {
  // These inputs repeat cases of the builder's own test, but here the list goes through its
  // written bytes and the decoder, so a wrong code, count or length byte would show up.
  struct Case {
    const char* text;
    int32_t column;
    uint32_t length;
    bool keepBlanks;
    std::string read;
  } cases[] = {
      {"AB", 5, 12, false, "Text(AB) Skip(10)"},
      {"AB", 5, 12, true, "Text(AB) Repeat(10,00)"},
      {"AB", 5, 8, true, "Text(AB) Repeat(6,00)"},
      {"AB", 5, 7, true, "Text(AB     )"},
      {"--------", 1, 8, false, "Repeat(8,2D)"},
      {"------", 1, 6, false, "Text(------)"},
      {"ABCDEFGHIJ", 75, 10, false, "Text(ABCDEF) End Text(GHIJ)"},
  };
  const FmMapSize map{24, 80};
  for (const auto& c : cases) {
    FmElementList list;
    buildLiteral(list, map, AString(c.text), 1, c.column, c.length, dt_CHA, c.keepBlanks);
    // The image is exactly as large as the list says it is, so a size() that came out too small
    // would end the test with the image's range error.
    FmImage image(list.size(), true);
    list.write(image, 0);
    EXPECT_EQ(describe(fmdecode::readList(image.bytes(), 0, image.size(), true)), c.read) << c.text << c.length;
  }
  // A group: its length counts its code, its length field and its nested list.
  FmElementList outer;
  auto group = std::make_unique<FmGroupElement>();
  buildLiteral(group->nested, map, AString("AB"), 1, 1, 2, dt_CHA, true);
  // The nested list has to be filled before this line: the outer list takes ownership and leaves
  // the local pointer null.
  outer.append(std::move(group));
  FmImage image(outer.size(), true);
  outer.write(image, 0);
  const auto read = fmdecode::readList(image.bytes(), 0, image.size(), true);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].count, 8u);  // 3 + Text(AB) 4 + the zero byte
  EXPECT_EQ(describe(read), "Group[Text(AB)]");
}
