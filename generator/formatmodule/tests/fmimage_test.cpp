// The format module image of whole map groups, read back by the kit's decoder:
// regions and their offsets, map definitions, field tables, attribute records,
// element lists and edit entries.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "analysis.h"
#include "appl.h"
#include "fmdecode.h"
#include "fmwriters.h"
#include "flatparts.h"
#include "formatmodule.h"
#include "mapdefinition.h"
#include "parts.h"
#include "support.h"

namespace {

using fmdecode::describe;

constexpr uint8_t kVar = 0x01;
constexpr uint8_t kProtected = 0x01, kNumeric = 0x04, kCursor = 0x40;
constexpr uint8_t kDisplay80 = 0, kSmall80 = 4, kWide132 = 7, kPrinter = 19;

// A format module that keeps its image for the decoder.
class Probe : public FormatModule {
 public:
  using FormatModule::FormatModule;
  void write() override {}
  fmdecode::Bytes bytes() const { return image.bytes(); }
  bool bigEndian() const { return image.bigEndian(); }
};

class FormatModuleImage : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    control_.targSys = 5;  // the workstation code page: texts read as written
  }
  void TearDown() override {
    RunFixture::TearDown();
    for (ExpandedMap* p : parts_) CmnFreeExpandedMap(p);
  }
  Tvl_Map* map(const std::string& name, const MapSpec& spec) {
    parts_.push_back(buildMap(spec));
    names_.push_back(name);
    defs_.push_back(YrbMapMemberDefinition{{parts_.back(), names_.back().c_str(), "", ""}, group_.c_str(), 1, {}});
    auto* m = new Tvl_Map(&defs_.back());
    analyzeMap(m);
    return m;
  }
  // The group of the maps built since the last call; the next maps go into a new one.
  Tvl_MapGroup* group() {
    auto* g = new Tvl_MapGroup(AString(group_));
    groups_.push_back(group_);
    group_ = "GRP" + std::to_string(groups_.size());
    g->setGenName("GRPA");
    analyzeMapGroup(g);
    return g;
  }
  fmdecode::Image image(Tvl_MapGroup* g) {
    Probe fm(*g);
    bytes_ = fm.bytes();
    return fmdecode::decode(bytes_, fm.bigEndian());
  }
  fmdecode::Image oneMap(const MapSpec& spec) {
    map("MAP1", spec);
    return image(group());
  }

  std::vector<ExpandedMap*> parts_;
  std::deque<std::string> names_, groups_;
  std::string group_ = "GRP";
  std::deque<YrbMapMemberDefinition> defs_;
  fmdecode::Bytes bytes_;
};

MapSpec display(std::vector<MapFieldSpec> fields, std::vector<uint8_t> devices = {kDisplay80}) {
  MapSpec s;
  s.startRow = 1;
  s.startColumn = 1;
  s.devices = std::move(devices);
  s.fields = std::move(fields);
  return s;
}

MapFieldSpec variable(const std::string& name, uint16_t row, uint16_t column, uint16_t bytes = 5) {
  return {.row = row, .column = column, .bytes = bytes, .flags = kVar, .variable = name};
}

TEST(FormatModulePadding, TheSystemsRuleNotRounding) {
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
  EXPECT_EQ(def.fields[0].editOffset, 10u);
  EXPECT_EQ(def.fields[0].length, 5u);
  EXPECT_EQ(def.fields[0].occurrence, 1u);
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
  struct Case {
    const char* what;
    MapSpec spec;
    uint16_t startRow, startColumn, cursor;
  } cases[] = {
      {"placed map, no cursor", display({variable("A", 3, 10)}), 1, 1, 0xFFFF},
      {"floating map", [] {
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
  EXPECT_EQ(a.attributePosition, 0xFFFF);  // row 1 column 1
  EXPECT_EQ(b.attributePosition, 80 - 1);
  EXPECT_EQ(a.editOffset, 118u);
  EXPECT_EQ(b.editOffset, 10u);
  EXPECT_EQ(c.editOffset, 226u);
  // Data offsets: the variables before in edit order, each occurs x (bytes + 31).
  EXPECT_EQ(b.dataOffset, 112u);
  EXPECT_EQ(a.dataOffset, 112u + 37u);
  EXPECT_EQ(c.dataOffset, 112u + 37u + 35u);
  EXPECT_EQ(b.attributeOffset, c.attributeOffset);
  EXPECT_NE(a.attributeOffset, b.attributeOffset);
  EXPECT_EQ(b.attribute.items.at(0), 0x20);
  EXPECT_EQ(b.listOffset, c.listOffset);
  EXPECT_NE(b.listOffset, 0u);
  EXPECT_EQ(describe(b.list), "Group[Text(XY    )]");
  EXPECT_EQ(def.helpKey, 7u);
  EXPECT_EQ(def.helpMap, "HELP1   ");
  EXPECT_EQ(def.bypassKeys, (fmdecode::Bytes{3, 12, 0, 0, 0}));
}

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
    EXPECT_EQ(attribute.length, 4u + c.items.size() + c.items.size() % 4) << c.what;
  }
}

TEST_F(FormatModuleImage, EditTables) {
  map("MAP1", display({variable("A", 1, 10), variable("B", 2, 10), variable("C", 3, 10)}));
  map("MAP2", display({{.row = 1, .column = 10, .bytes = 20, .flags = kVar, .attributes = kNumeric, .variable = "N"}}));
  const fmdecode::Image img = image(group());
  ASSERT_EQ(img.maps.size(), 2u);
  const uint32_t first = img.maps[0].editTableOffset, second = img.maps[1].editTableOffset;
  EXPECT_EQ(first, 96u + 24u);  // two directory entries
  EXPECT_EQ(second, first + 334u);  // 3 entries, no padding between tables
  // A numeric variable of 20 bytes: 20 bytes, of which 18 digits count (little-endian on this target).
  const auto& n = img.editTables.at(second).entries.at(0);
  EXPECT_EQ(n[34] | n[35] << 8, 20);
  EXPECT_EQ(n[36] | n[37] << 8, 18);
}

}  // namespace
