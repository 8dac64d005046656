// Maps built from their members: fields sorted by position, variables with
// their occurrences and edits, the attribute codes, devices and the class list.
#include <gtest/gtest.h>

#include <deque>

#include "YRBAYZ40.h"
#include "condition.h"
#include "environment.h"
#include "files.h"
#include "flatparts.h"
#include "module.h"
#include "parts.h"
#include "support.h"

namespace {

// Each test describes a map as a MapSpec, has it built into an ExpandedMap and wraps that in a
// Tvl_Map, whose lists and values it then checks. The fixture keeps every part, name and member
// definition until teardown, because the member definition handed to Tvl_Map holds raw pointers to
// them.
class Maps : public RunFixture {
 protected:
  // The base teardown runs while the parts are still allocated, so anything it touches can still
  // follow a pointer into one. Freeing the parts first would reverse that.
  void TearDown() override {
    RunFixture::TearDown();
    for (ExpandedMap* p : parts_) CmnFreeExpandedMap(p);
  }
  // Building is separate from wrapping so that a test can alter the part before a map reads it.
  // The null check does not stop the test, and the part is recorded for teardown whatever the
  // result.
  ExpandedMap* part(const MapSpec& spec) {
    ExpandedMap* p = buildMap(spec);
    EXPECT_NE(p, nullptr);
    parts_.push_back(p);
    return p;
  }
  // The strings are stored before the member is made, since the member keeps their c_str()
  // pointers. The caller gets a bare pointer that no container of this fixture holds.
  Tvl_Map* map(ExpandedMap* p, const std::string& name = "MAP1", const std::string& group = "GRP1") {
    names_.push_back(name);
    groups_.push_back(group);
    members_.push_back(
        YrbMapMemberDefinition{{p, names_.back().c_str(), "2026-12-17", "04:40"}, groups_.back().c_str(), 1, {}});
    return new Tvl_Map(&members_.back());
  }
  Tvl_Map* map(const MapSpec& spec, const std::string& name = "MAP1", const std::string& group = "GRP1") {
    return map(part(spec), name, group);
  }
  // Reads row and column in list order without sorting, so a comparison with the result checks the
  // order of the list as well as its contents.
  static std::vector<std::pair<uint32_t, uint32_t>> positions(const sequence& list) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (auto* n = seqFirst<Tvl_MapField*>(list); n; n = n->nextNode())
      out.emplace_back(n->element->row, n->element->column);
    return out;
  }

  std::vector<ExpandedMap*> parts_;
  // These are deques because push_back on a deque leaves existing elements where they are. In a
  // vector, growth would move the strings and members and leave earlier maps with dangling
  // pointers.
  std::deque<std::string> names_, groups_;
  std::deque<YrbMapMemberDefinition> members_;
};

// kVar and kDbcs belong in a field's flags, kNumeric and kNumericType in its attributes. The two
// bytes are separate: 0x04 in the flags marks a mixed field, not a numeric one.
constexpr uint8_t kVar = 0x01, kDbcs = 0x02, kNumeric = 0x04, kNumericType = 0x80;

TEST_F(Maps, VariablesOccurrencesAndFieldOrder) {
  MapSpec s;
  // The fields are listed out of position order on purpose. A at (5,10) comes before A at (3,10),
  // yet the lists below must give row 3 first.
  s.fields = {{.row = 5, .column = 10, .flags = kVar, .variable = "A"},
              {.row = 2, .column = 30, .text = "TITLE"},
              {.row = 3, .column = 10, .flags = kVar, .variable = "A"},
              {.row = 2, .column = 1, .flags = kVar}};  // variable field without a record: a constant
  Tvl_Map* m = map(s);
  ASSERT_EQ(m->variables.count, 1);
  auto* a = m->findMapVariable("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->occurs(), 2);
  EXPECT_EQ(a->totalOccurs(), 2);
  // The two constants are the TITLE text and the variable field that names no variable. They keep
  // their stored columns, 30 and 1, while the occurrences of A move from column 10 to 11.
  EXPECT_EQ(m->constFields.count, 2);
  // Occurrences stand after the attribute byte.
  using P = std::vector<std::pair<uint32_t, uint32_t>>;
  EXPECT_EQ(positions(m->fields), (P{{2, 1}, {2, 30}, {3, 11}, {5, 11}}));
  EXPECT_EQ(positions(m->varOccurrences), (P{{3, 11}, {5, 11}}));
  EXPECT_EQ(positions(a->positions), (P{{3, 11}, {5, 11}}));
  EXPECT_EQ(static_cast<Tvl_Symbol*>(a)->owner(), static_cast<Tvl_Symbol*>(m));
  EXPECT_EQ(a->symbolType(), sym_MapVar);
  // No field here gives an edit order, so the map reports the default one. A single field with
  // editOrder 7 turns this off in the index test below.
  EXPECT_TRUE(m->defaultEditOrder);
}

// An occurrence starts one column after its field, so a field in the last column continues on the
// next row and one in the last cell returns to the top. On 24 by 80, (3,79) gives (3,80), (3,80)
// gives (4,1) and (24,80) gives (1,1). A map with no size gives (1,1) wherever the field is.
TEST_F(Maps, OccurrenceWrapsAtTheMapEdges) {
  struct Case {
    uint16_t rows, columns, row, column;
    uint32_t wantRow, wantColumn;
  };
  for (const Case& c : std::vector<Case>{{24, 80, 3, 79, 3, 80},
                                         {24, 80, 3, 80, 4, 1},
                                         {24, 80, 24, 80, 1, 1},
                                         {0, 0, 5, 5, 1, 1}}) {
    MapSpec s;
    s.rows = c.rows;
    s.columns = c.columns;
    s.fields = {{.row = c.row, .column = c.column, .flags = kVar, .variable = "V"}};
    Tvl_Map* m = map(s);
    auto* occ = seqFirst<Tvl_MapVarOcc*>(m->varOccurrences)->element;
    EXPECT_EQ(occ->row, c.wantRow) << c.row << "," << c.column;
    EXPECT_EQ(occ->column, c.wantColumn) << c.row << "," << c.column;
  }
}

// The edits of a variable come from its element with index 1, not from the field that stands first
// on the map. Here index 3 is on row 1 with justify R, but the L, the edit order 7 and the fill
// character of index 1 on row 2 are the ones kept.
TEST_F(Maps, IndexOrderAndEditsOfTheFirstElement) {
  MapSpec s;
  s.fields = {{.row = 1, .column = 1, .flags = kVar, .variable = "A", .index = 3, .edits = true, .justify = 'R'},
              {.row = 2, .column = 1, .flags = kVar, .variable = "A", .index = 1, .editOrder = 7, .edits = true,
               .justify = 'L', .editFlags = 0x05, .fillChar = '*', .editMsg = 12},
              {.row = 3, .column = 1, .flags = kVar, .variable = "A", .index = 2}};
  Tvl_Map* m = map(s);
  auto* a = m->findMapVariable("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->occurs(), 3);
  std::vector<int> order;
  // The occurrences list runs by index, unlike the positions list, which runs by row and column.
  // The fields arrive as 3, 1, 2 and must come out as 1, 2, 3.
  for (auto* n = seqFirst<Tvl_MapVarOcc*>(a->occurrences); n; n = n->nextNode()) order.push_back(n->element->index);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a->justify, 1);
  EXPECT_EQ(a->editOrder, 7u);
  // The edit flags 0x05 carry two bits, and they turn on the required valid input and the folding
  // checked here.
  EXPECT_TRUE(a->reqValidInput);
  EXPECT_TRUE(a->foldField);
  EXPECT_EQ(a->fillChar, '*');
  EXPECT_EQ(a->msgNum_edit, 12);
  EXPECT_FALSE(m->defaultEditOrder);

  // Two first elements: the later one's edits win.
  MapSpec t;
  // A field without an index and one with index 1 both count as the first element. The second
  // replaces the R of the first, and its justify of 0 becomes 3.
  t.fields = {{.row = 1, .column = 1, .flags = kVar, .variable = "B", .edits = true, .justify = 'R'},
              {.row = 2, .column = 1, .flags = kVar, .variable = "B", .index = 1, .edits = true, .justify = 0}};
  EXPECT_EQ(map(t, "MAP2")->findMapVariable("B")->justify, 3);
}

TEST_F(Maps, TheMessageVariableIsAlwaysJustifiedThree) {
  struct Case {
    const char* what;
    std::vector<MapFieldSpec> fields;
  } cases[] = {
      {"edits say R", {{.row = 1, .column = 1, .flags = kVar, .variable = "QYWMSG", .edits = true, .justify = 'R'}}},
      {"no edits", {{.row = 1, .column = 1, .flags = kVar, .variable = "QYWMSG"}}},
      {"only later indices",
       {{.row = 1, .column = 1, .flags = kVar, .variable = "QYWMSG", .index = 2, .edits = true, .justify = 'L'},
        {.row = 2, .column = 1, .flags = kVar, .variable = "QYWMSG", .index = 3}}},
  };
  // The counter gives each case its own map name, MSGMAP1 to MSGMAP3.
  int n = 0;
  for (const auto& c : cases) {
    MapSpec s;
    s.fields = c.fields;
    Tvl_Map* m = map(s, ("MSGMAP" + std::to_string(++n)).c_str());
    ASSERT_NE(m->findMapVariable("QYWMSG"), nullptr) << c.what;
    EXPECT_EQ(m->findMapVariable("QYWMSG")->justify, 3) << c.what;
  }
  // Another name without edits keeps 1.
  MapSpec plain;
  // The special case needs the whole name to match. One more letter makes it an ordinary variable,
  // which keeps 1.
  plain.fields = {{.row = 1, .column = 1, .flags = kVar, .variable = "QYWMSGX"}};
  EXPECT_EQ(map(plain, "PLAINMAP")->findMapVariable("QYWMSGX")->justify, 1);
}

// CHARS and NUM both carry numeric edits, but only NUM has the numeric type bit. Its sign T
// becomes 2 and its limits are taken over, while CHARS ignores its L and keeps sign 3, the same
// value PLAIN has with no edits at all.
TEST_F(Maps, NumericEditsOnlyForNumericFields) {
  MapSpec s;
  s.fields = {{.row = 1, .column = 1, .flags = kVar, .variable = "CHARS", .numEdits = true, .sign = 'L'},
              {.row = 2, .column = 1, .flags = kVar, .attributes = kNumeric | kNumericType, .variable = "NUM",
               .decimals = 2, .numEdits = true, .sign = 'T', .numFlags = 0x07, .low = "1", .high = "99"},
              {.row = 3, .column = 1, .flags = kVar, .variable = "QYWMSG", .edits = true, .justify = 'L'},
              {.row = 4, .column = 1, .flags = kVar, .variable = "PLAIN"}};
  s.flags = 0x02;  // fold variable fields
  Tvl_Map* m = map(s);
  auto* c = m->findMapVariable("CHARS");
  EXPECT_EQ(c->sign, 3);
  EXPECT_TRUE(c->minValue.str().empty());
  auto* n = m->findMapVariable("NUM");
  EXPECT_EQ(n->sign, 2);
  EXPECT_EQ(n->minValue.str(), "1");
  EXPECT_EQ(n->maxValue.str(), "99");
  // The three low bits of numFlags, 0x07, turn on these three settings together.
  EXPECT_TRUE(n->hasCurrSymb && n->hasNumSep && n->useZeroEdit);
  EXPECT_EQ(n->decimals(), 2);
  EXPECT_EQ(n->dataType(), 5);
  EXPECT_EQ(m->findMapVariable("QYWMSG")->justify, 3);
  auto* p = m->findMapVariable("PLAIN");
  EXPECT_EQ(p->justify, 1);
  EXPECT_EQ(p->sign, 3);
  EXPECT_EQ(p->editType, 5);  // the edit-kind byte is zero after Get
  // PLAIN has no edits of its own, so the folding comes from the map's flag 0x02.
  EXPECT_TRUE(p->foldField);
  // Looking up an unknown name returns null and is not an error.
  EXPECT_EQ(m->findMapVariable("NOPE"), nullptr);
}

// The field's type comes from its flags and its type bit; the DATA numeric
// attribute (what a terminal lets the user key in) is a separate matter and
// alone leaves the field a character field without numeric edits.
TEST_F(Maps, DataTypeFromTheTypeBitNotTheNumericDataAttribute) {
  struct Case {
    const char* what;
    uint8_t flags, attributes;
    int dataType;
    bool isNumeric, takesNumericEdits;
  };
  // The double-byte and mixed flags decide the type first, giving 2 and 4. After them the type bit
  // gives 5, and with none of these the type is 1. Numeric edits follow the type bit alone, so a
  // double-byte field with that bit still takes them.
  const Case cases[] = {
      {"DATA numeric alone", 0, kNumeric, 1, true, false},
      {"TYPE NUM alone", 0, kNumericType, 5, false, true},
      {"TYPE NUM with DATA numeric", 0, kNumeric | kNumericType, 5, true, true},
      {"neither", 0, 0, 1, false, false},
      {"double-byte before the type bit", kDbcs, kNumericType, 2, false, true},
      {"mixed before the type bit", 0x04, kNumericType, 4, false, true},
  };
  MapSpec s;
  uint16_t row = 0;
  // Braced initializers are evaluated from left to right, so row is raised before the variable
  // name is built from it. The first case thus becomes V1 on row 1.
  for (const Case& c : cases)
    s.fields.push_back({.row = ++row, .column = 1, .flags = static_cast<uint8_t>(kVar | c.flags),
                        .attributes = c.attributes, .variable = "V" + std::to_string(row), .decimals = 2,
                        .numEdits = true, .sign = 'L', .numFlags = 0x04});
  Tvl_Map* m = map(s);
  // The count restarts so that the second loop forms the same names, V1 onwards, in the same
  // order.
  row = 0;
  for (const Case& c : cases) {
    auto* v = m->findMapVariable(AString("V" + std::to_string(++row)));
    ASSERT_NE(v, nullptr) << c.what;
    auto* o = seqFirst<Tvl_MapVarOcc*>(v->occurrences)->element;
    EXPECT_EQ(v->dataType(), c.dataType) << c.what;
    EXPECT_EQ(o->dataType, c.dataType) << c.what;
    EXPECT_EQ(o->isNumeric != 0, c.isNumeric) << c.what;
    EXPECT_EQ(v->useZeroEdit != 0, c.takesNumericEdits) << c.what;
    // The L becomes 1 where numeric edits apply. Elsewhere it is ignored and the sign stays 3.
    EXPECT_EQ(v->sign, c.takesNumericEdits ? 1 : 3) << c.what;
  }
}

// Kinds 3 and 4 pass through unchanged and 9 falls back to 5, the value that a zero byte also
// gives.
TEST_F(Maps, EditKindFromTheDescriptorsWorkingByte) {
  MapSpec s;
  s.fields = {{.row = 1, .column = 1, .flags = kVar, .variable = "A"},
              {.row = 2, .column = 1, .flags = kVar, .variable = "B"},
              {.row = 3, .column = 1, .flags = kVar, .variable = "C"}};
  ExpandedMap* p = part(s);
  const uint8_t kinds[] = {3, 4, 9};
  int i = 0;
  // The bytes are set on the built part before the map is made, because the map takes its edit
  // kind from them. The loop needs a variable on every field and as many kinds as fields.
  for (MapField* f = p->fields.get(); f; f = f->next.get()) f->variable.get()->workingSpace[0] = kinds[i++];
  Tvl_Map* m = map(p);
  EXPECT_EQ(m->findMapVariable("A")->editType, 3);
  EXPECT_EQ(m->findMapVariable("B")->editType, 4);
  EXPECT_EQ(m->findMapVariable("C")->editType, 5);
}

TEST_F(Maps, AttributeCodes) {
  struct Case {
    uint8_t stored, color, hilite, intensity;
  };
  MapSpec s;
  // Each row uses one stored code for all three attributes. Zero gives the defaults 8, 4 and 1,
  // colors 1 to 3 are reordered to 3, 1 and 2, and unknown codes such as 8 and 255 end at 9, 5 and
  // 4. Intensity is one above the stored code until it stops at 4.
  std::vector<Case> cases = {{0, 8, 4, 1}, {1, 3, 1, 2}, {2, 1, 2, 3}, {3, 2, 3, 4}, {4, 4, 5, 4},
                             {5, 5, 5, 4}, {6, 6, 5, 4}, {7, 7, 5, 4}, {8, 9, 5, 4}, {255, 9, 5, 4}};
  // Case i goes on row i + 1, so sorting by position keeps the fields in case order and the walk
  // below can pair them by index.
  for (size_t i = 0; i < cases.size(); ++i)
    s.fields.push_back({.row = static_cast<uint16_t>(i + 1), .column = 1, .color = cases[i].stored,
                        .hilite = cases[i].stored, .intensity = cases[i].stored});
  Tvl_Map* m = map(s);
  size_t i = 0;
  for (auto* n = seqFirst<Tvl_MapField*>(m->fields); n; n = n->nextNode(), ++i) {
    EXPECT_EQ(n->element->color, cases[i].color) << int(cases[i].stored);
    EXPECT_EQ(n->element->hilite, cases[i].hilite) << int(cases[i].stored);
    EXPECT_EQ(n->element->intensity, cases[i].intensity) << int(cases[i].stored);
  }
  // Outline and protection.
  MapSpec t;
  // The outline comes from the flag bits in 0x78, which are rearranged and not just shifted: all
  // four give 15, but 0x10 alone gives 4. For protection, flag 0x80 gives 3 even when attribute
  // 0x01 is set, that attribute alone gives 1, and neither gives 2.
  t.fields = {{.row = 1, .column = 1, .flags = 0x78},
              {.row = 2, .column = 1, .flags = 0x80, .attributes = 0x01},
              {.row = 3, .column = 1, .attributes = 0x01},
              {.row = 4, .column = 1, .flags = 0x10}};
  Tvl_Map* o = map(t, "MAP2");
  std::vector<int> outline, protection;
  for (auto* n = seqFirst<Tvl_MapField*>(o->fields); n; n = n->nextNode()) {
    outline.push_back(n->element->outline);
    protection.push_back(n->element->protection);
  }
  EXPECT_EQ(outline, (std::vector<int>{15, 0, 0, 4}));
  EXPECT_EQ(protection, (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(Maps, InitialTextPaddedAndDoubleByteBlanks) {
  MapSpec s;
  // The leading blanks count towards the field length. With 8 bytes and 2 leading, AB is followed
  // by four blanks; with 3 bytes and 1 leading, only TO is left of the long text.
  s.fields = {{.row = 1, .column = 1, .bytes = 8, .text = "AB", .leading = 2},
              {.row = 2, .column = 1, .bytes = 4, .flags = kDbcs},
              {.row = 3, .column = 1, .bytes = 3, .text = "TOOLONGTEXT", .leading = 1}};
  Tvl_Map* m = map(s);
  auto* n = seqFirst<Tvl_MapField*>(m->fields);
  EXPECT_EQ(n->element->text.str(), "  AB    ");
  n = n->nextNode();
  uint16_t blank = env.DbcsBlank();
  std::string two(2, ' ');
  // The blank is copied as the two bytes it has in memory, so the comparison does not depend on
  // byte order. The empty 4-byte field must hold it twice.
  std::memcpy(two.data(), &blank, 2);
  EXPECT_EQ(n->element->text.str(), two + two);
  EXPECT_EQ(n->element->dataType, 2);
  EXPECT_EQ(n->nextNode()->element->text.str(), " TO");  // the field keeps its length
}

// Zero entries in the bypass list are skipped and the rest keep their order, giving 12 and 3.
// Devices are sorted instead, so 3 and 0 become 0 and 3, and zero is a real device there.
TEST_F(Maps, HeadKeysDevicesAndClassList) {
  MapSpec s;
  s.rows = 12;
  s.columns = 40;
  s.startRow = 2;
  s.startColumn = 3;
  s.helpKey = 1;
  s.helpMap = "HELPMAP";
  s.bypass = {0, 12, 0, 3, 0};
  s.devices = {3, 0};
  s.flags = 0x01;
  Tvl_Map* b = map(s, "MAPB");
  Tvl_Map* a1 = map(MapSpec{}, "MAPA", "G1");
  Tvl_Map* b2 = map(s, "MAPB", "G2");  // devices registered once over two maps
  Tvl_Map* a2 = map(MapSpec{}, "MAPA", "G2");
  std::vector<int> keys, devices, registry;
  for (auto* n = seqFirst<uint8_t>(b->bypassKeys); n; n = n->nextNode()) keys.push_back(n->element);
  for (auto* n = seqFirst<Tvl_Device*>(b->devices); n; n = n->nextNode()) devices.push_back(n->element->value);
  for (auto* n = seqFirst<Tvl_Device*>(Tvl_Device::class_list()); n; n = n->nextNode())
    registry.push_back(n->element->value);
  EXPECT_EQ(keys, (std::vector<int>{12, 3}));
  EXPECT_EQ(devices, (std::vector<int>{0, 3}));
  // The device list is shared by all maps, so the exact comparison also needs it to hold nothing
  // from an earlier test.
  EXPECT_EQ(registry, (std::vector<int>{0, 3}));
  EXPECT_EQ(b->sizeRows, 12u);
  EXPECT_EQ(b->sizeCols, 40u);
  EXPECT_EQ(b->startPosRow, 2u);
  EXPECT_EQ(b->startPosCol, 3u);
  EXPECT_EQ(b->helpKey, 1);
  EXPECT_EQ(b->helpMapName.str(), "HELPMAP");
  // Map flag 0x01 sets this one. Folding belongs to 0x02, which is not set here.
  EXPECT_TRUE(b->SOSIhasPos);
  EXPECT_FALSE(b->foldVar);
  EXPECT_EQ(b->grpName.str(), "GRP1");
  std::vector<Tvl_Map*> order;
  for (auto* n = seqFirst<Tvl_Map*>(modelState().maps); n; n = n->nextNode()) order.push_back(n->element);
  // Maps are ordered by name, not by creation, since MAPB was made first. Under one name they
  // stand here as they were created, GRP1 before G2.
  EXPECT_EQ(order, (std::vector<Tvl_Map*>{a1, a2, b, b2}));
  EXPECT_EQ(Tvl_Map::find("MAPA", "G2"), a2);
  EXPECT_EQ(Tvl_Map::find("MAPB", "G2"), b2);
  // The lookup needs both name and group to match: MAPA exists, but only in G1 and G2.
  EXPECT_EQ(Tvl_Map::find("MAPA", "GRP1"), nullptr);
}

TEST_F(Maps, LoopingFieldChainStops) {
  MapSpec s;
  s.fields = {{.row = 1, .column = 1}, {.row = 2, .column = 1}};
  ExpandedMap* p = part(s);
  MapField* second = p->fields.get()->next.get();
  // The second field now points back to the first, so a walk that waits for a null link would
  // never end.
  second->next.set(p->fields.get());
  EXPECT_THROW(map(p, "LOOPY"), CndSevereError);
  second->next.set(nullptr);  // the part is freed through its chain
  // The failed construction must leave no half-built map in the model's list.
  EXPECT_EQ(modelState().maps.count, 0);
}

TEST_F(Maps, DumpsAtTraceLevelSix) {
  std::string path = dir_ + "/map.trc";
  // Tracing starts before the map is built because the construction itself writes the dump, which
  // is why the result of map() is not needed.
  modYRBMBMAP.get().start(AString(path), 6);
  MapSpec s;
  s.helpKey = 2;
  s.fields = {{.row = 1, .column = 1, .flags = kVar, .variable = "V"}};
  map(s);
  // The trace is flushed before the file is read, otherwise the last lines could still be in a
  // buffer.
  Module::Stream() << yflush;
  std::string trace = readFile(path);
  size_t at = trace.find("<MBMAP-A6>========Tvl_Map::dump()========\n");
  // This has to stop the test on failure, because substr throws when it is given npos as its
  // start.
  ASSERT_NE(at, std::string::npos) << trace;
  EXPECT_EQ(trace.substr(at, trace.find("<MBMAP-A6>SOSIhasPos") - at),
            "<MBMAP-A6>========Tvl_Map::dump()========\n<MBMAP-A6>grpName(GRP1)\n<MBMAP-A6>helpMapName()\n"
            "<MBMAP-A6>helpKey(2)\n<MBMAP-A6>startPosRow(0)\n<MBMAP-A6>startPosCol(0)\n<MBMAP-A6>sizeRows(24)\n"
            "<MBMAP-A6>sizeCols(80)\n");
  // A single field without an index is dumped with occurs 0, while two fields of one name counted
  // as 2 in the first test.
  EXPECT_NE(trace.find("========Tvl_MapVariable::dump()========\n<MBMPV-A2>dataType(1)\n<MBMPV-A2>occurs(0)\n"
                       "<MBMPV-A2>editType(5)\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("<MBMAP-A6>sizeOfVars(0)\n"), std::string::npos);
}

}  // namespace
