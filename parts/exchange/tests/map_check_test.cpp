// The map check, its layout step and the field checks, called directly on map
// parts built by code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using esf::MapFieldImport;
using esf::MapHeadImport;
using esf::VariableFieldImport;
using esf_test::Messages;

// The two lines are separate bit sets: the first goes into a field's flags, the second into its
// attributes. Values repeat between them (0x01 is kVariable in one and kProtect in the other), so
// a constant put in the wrong member still compiles and means something else.
constexpr uint8_t kVariable = 0x01, kDbcs = 0x02, kMix = 0x04, kAskip = 0x80;
constexpr uint8_t kProtect = 0x01, kMdt = 0x02, kCursor = 0x40, kNum = 0x80;

// A plain description of one field, which build() turns into linked import records. It is filled
// by position in constant() and variable(), so a new member belongs after name, or those
// initializers shift.
struct Field {
  int row, column, bytes;
  uint8_t flags = 0;       // kVariable, kDbcs, kMix
  uint8_t attributes = 0;  // kProtect, kCursor, kNum
  std::string name;        // a variable field's NAME
  int index = 0, editOrder = 0, decimals = 0;
  char justify = 0;  // 0: no edit record; '0': an edit record without JUSTIFY
  char sign = 0;
  uint8_t numFlags = 0;  // CURRSYMB 0x01, NUMSEP 0x02
};

Field constant(int row, int column, int bytes) { return {row, column, bytes, 0, 0, ""}; }
// Two fields left with the default name share it, and a repeated name draws 1294 in FieldChecks,
// so tests of the field checks with several variable fields pass their own names.
Field variable(int row, int column, int bytes, const std::string& name = "V") {
  return {row, column, bytes, kVariable, 0, name};
}

// Fixture that hands the check routines a map without any parsing. build() links the records and
// hangs them in the import state, the test calls a routine, and numbers(), lines() and chain()
// read back what it reported and how it changed the field chain.
class MapCheck : public esf_test::CheckFixture {
 protected:
  // Returns the map stored inside head, so a test can still change it before the check, as
  // MapAgainstItsDevices does with the help key. The defaults give a map of 24 x 80 = 1,920
  // positions on device 0.
  ExpandedMap* build(const std::vector<Field>& fields, int rows = 24, int columns = 80,
                     const std::vector<int>& devices = {0}) {
    head = make<MapHeadImport>();
    ExpandedMap& map = head->stored;
    map.mapLines = static_cast<uint16_t>(rows);
    map.mapColumns = static_cast<uint16_t>(columns);
    map.startLine = map.startColumn = 1;
    // Devices are marked by their index in the device table, so {0, 19} sets two entries and an
    // empty list leaves the map without a device.
    for (int d : devices) map.devices[d] = 'S';
    MapFieldImport* last = nullptr;
    uint32_t line = 0;
    for (const Field& k : fields) {
      auto* f = make<MapFieldImport>();
      f->row = static_cast<uint16_t>(k.row);
      f->column = static_cast<uint16_t>(k.column);
      f->bytes = static_cast<uint16_t>(k.bytes);
      f->flags = k.flags;
      f->attributes = k.attributes;
      f->line = line += 10;
      if (k.flags & kVariable) {
        auto* v = make<VariableFieldImport>();
        // Copies just the characters, with no terminator and no length check, so a test's name has
        // to fit the record's name member.
        std::memcpy(v->stored.name, k.name.data(), k.name.size());
        v->stored.index = static_cast<int16_t>(k.index);
        v->stored.editOrder = static_cast<uint16_t>(k.editOrder);
        v->stored.decimals = static_cast<uint8_t>(k.decimals);
        if (k.decimals > 0) v->stored.workingSpace[0] |= 0x40;  // the DECIMALS mark of the actions
        // Three outcomes: 0 makes no edit record, '0' makes one whose justify is zero, and a
        // letter such as 'R' is stored as it is. The middle one is what the 1225 case needs.
        if (k.justify != 0) {
          auto* e = make<MapEdits>();
          e->justify = k.justify == '0' ? 0 : static_cast<uint8_t>(k.justify);
          v->stored.mapEdits.set(e);
        }
        // One numeric edit record serves both values, so a sign alone or number flags alone are
        // enough to create it.
        if (k.sign != 0 || k.numFlags != 0) {
          auto* n = make<MapNumEdits>();
          n->sign = static_cast<uint8_t>(k.sign);
          n->flags = k.numFlags;
          v->stored.numEdits.set(n);
        }
        // The link goes to the stored part inside the import record, not to the record's start.
        f->variable.set(&v->stored);
      }
      // The first field hangs on the map itself, where the link is typed as MapField, hence the
      // cast. Later fields hang on the one before them, so the chain keeps the order of the
      // vector, even where a test gives positions out of order.
      if (last == nullptr) map.fields.set(reinterpret_cast<MapField*>(f));
      else last->next = partmem::toLink(f);
      last = f;
    }
    // The routines get nothing but the environment and find the map through the state. Slot 0 is
    // emptied so that a head found there afterwards must have been put there by the check.
    state()->currentMap = head;
    state()->memberRecords[0] = nullptr;
    return &map;
  }
  // The fields in chain order, including fillers the check linked in. The cast back to
  // MapFieldImport undoes the one in build().
  std::vector<MapFieldImport*> chain() const {
    std::vector<MapFieldImport*> out;
    for (auto* f = reinterpret_cast<MapFieldImport*>(head->stored.fields.get()); f != nullptr;
         f = static_cast<MapFieldImport*>(partmem::fromLink(f->next)))
      out.push_back(f);
    return out;
  }
  // The message numbers filed since the last call.
  std::vector<unsigned> numbers() {
    std::vector<unsigned> out;
    // stoul stops at the first character that is not a digit, so "1249 DSP-S1 " gives 1249 and the
    // inserts are dropped.
    for (const std::string& m : messages()) out.push_back(static_cast<unsigned>(std::stoul(m)));
    return out;
  }

  // The record of the latest build(). chain() starts from it, and tests compare it with slot 0 of
  // the member records.
  MapHeadImport* head = nullptr;
};

TEST_F(MapCheck, DeviceSizesFollowTheDeviceTable) {
  uint32_t rows = 0;
  while (EsfMapDeviceSize(rows) != nullptr) ++rows;
  // The bound of 251 ends the count even if the query never returns null.
  uint32_t devices = 0;
  while (CmnDeviceQueryRow(devices) != nullptr && devices < 251) ++devices;
  EXPECT_EQ(rows, 24u);
  EXPECT_EQ(devices, 24u);
  for (uint32_t i = 0; i < rows; ++i) {
    SCOPED_TRACE(i);
    // The size table is read by device index, so an entry has to sit at the position its own index
    // names and carry the same flags as the device row there.
    EXPECT_EQ(EsfMapDeviceSize(i)->index, i);
    EXPECT_EQ(EsfMapDeviceSize(i)->flags, CmnDeviceQueryRow(i)->flags);
  }
}

TEST_F(MapCheck, MapAgainstItsDevices) {
  // The bytes start at position 2, behind the attribute byte, and end at 1919 of 1,920, so the
  // field leaves nothing for the layout step to report.
  const std::vector<Field> whole = {constant(1, 2, 1918)};
  struct Case {
    const char* what;
    int rows, columns;
    std::vector<int> devices;
    int helpKey;
    std::vector<std::string> messages;
  } const cases[] = {
      {"24 x 80 on device 0", 24, 80, {0}, 0, {}},
      {"devices 0 and 1", 24, 80, {0, 1}, 0, {"1249 DSP-S1 "}},
      {"display and printer", 24, 80, {0, 19}, 0, {"1208"}},
      {"no device", 24, 80, {}, 0, {"1208"}},
      {"help key among the bypass keys", 24, 80, {0}, 3, {"1003"}},
      {"help key beside them", 24, 80, {0}, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    ExpandedMap* map = build(whole, c.rows, c.columns, c.devices);
    map->helpKey = static_cast<uint8_t>(c.helpKey);
    // Keys 2 and 3 are the bypass keys in every case: help key 3 collides with the second slot,
    // while 0 and 9 match neither.
    map->bypassKeys[0] = 2;
    map->bypassKeys[1] = 3;
    // The return code stays 0 even when a message is filed. A bad map shows in storing(), and its
    // head is filed in slot 0 all the same; FailedStoresEndWith20 covers the other outcome.
    EXPECT_EQ(QYWUTY41(env()), 0u);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(storing(), c.messages.empty());
    EXPECT_EQ(state()->memberRecords[0], head);
  }
}

TEST_F(MapCheck, LargeMapsCountInThirtyTwoBits) {
  // 300 x 300 positions would wrap to 24,464 in sixteen bits.
  for (const int size : {200, 300}) {
    SCOPED_TRACE(size);
    fresh();
    // 200 x 200 is 40,000, which fits sixteen unsigned bits but not a signed sixteen-bit number;
    // 300 x 300 is 90,000 and fits neither.
    build({constant(1, 2, 10)}, size, size, {18});
    EXPECT_EQ(QYWUTY4V(env()), 0u);
    const std::vector<unsigned> got = numbers();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], 1250u);
  }
}

// A field's row and column name its first byte, and its attribute byte takes the position before.
// A field of 10 bytes at 1/2 ends at 11, so a filler after it has its attribute at 12 and starts
// at 13. With the next field at 1/20, whose attribute is at 19, the filler gets positions 13 to
// 18, which is 6 bytes. Past the last position the count goes on at the first, so a lone position
// 1920 becomes the filler {1, 1, 0} at the head of the chain.
TEST_F(MapCheck, FillerFields) {
  struct Case {
    const char* what;
    std::vector<Field> fields;
    std::vector<unsigned> messages;
    std::vector<std::vector<int>> chain;  // row, column, bytes of each field after the walk
  } const cases[] = {
      {"gap after a field", {constant(1, 2, 10), constant(1, 20, 1901)}, {},
       {{1, 2, 10}, {1, 13, 6}, {1, 20, 1901}}},
      {"adjacent fields", {constant(1, 2, 10), constant(1, 13, 1908)}, {}, {{1, 2, 10}, {1, 13, 1908}}},
      {"overlapping fields", {constant(1, 2, 10), constant(1, 12, 1908)}, {1251}, {{1, 2, 10}, {1, 12, 1908}}},
      {"fields running past the map's end", {constant(1, 2, 10), constant(1, 13, 1909)}, {1251},
       {{1, 2, 10}, {1, 13, 1909}}},
      // One position between the fields: a filler of no bytes, its attribute
      // byte the blank, and the filler after the last field counts it.
      {"a gap of one position", {constant(1, 2, 10), constant(1, 14, 1906)}, {},
       {{1, 1, 0}, {1, 2, 10}, {1, 13, 0}, {1, 14, 1906}}},
      {"gaps of one position and room at the end", {constant(1, 2, 10), constant(1, 14, 10)}, {},
       {{1, 2, 10}, {1, 13, 0}, {1, 14, 10}, {1, 25, 1896}}},
      {"a gap of one position in the last column", {constant(1, 2, 77), constant(2, 1, 10)}, {},
       {{1, 2, 77}, {1, 80, 0}, {2, 1, 10}, {2, 12, 1829}}},
      {"the map's first position left", {constant(1, 2, 1918)}, {}, {{1, 1, 0}, {1, 2, 1918}}},
      {"gap over the row end", {constant(1, 2, 10), constant(3, 2, 1758)}, {},
       {{1, 1, 0}, {1, 2, 10}, {1, 13, 148}, {3, 2, 1758}}},
      {"room after the last field", {constant(1, 2, 10)}, {}, {{1, 2, 10}, {1, 13, 1908}}},
      {"a lone field at the end", {constant(24, 71, 10)}, {}, {{1, 2, 1908}, {24, 71, 10}}},
      {"fields out of order", {constant(2, 2, 10), constant(1, 2, 10)}, {1255}, {}},
      {"field outside the map", {constant(25, 2, 10)}, {1253}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    build(c.fields);
    EXPECT_EQ(QYWUTY4V(env()), 0u);
    std::vector<unsigned> got = numbers();
    // Message 1211 is not a subject of this test, so it is taken out before the comparison.
    std::erase(got, 1211u);
    EXPECT_EQ(got, c.messages);
    // An empty chain in the table means the layout is not compared, as for the maps refused with
    // 1255 or 1253.
    if (c.chain.empty()) continue;
    std::vector<std::vector<int>> walked;
    for (const MapFieldImport* f : chain()) walked.push_back({f->row, f->column, f->bytes});
    EXPECT_EQ(walked, c.chain);
    for (const MapFieldImport* f : chain())
      if (f->line == 0) {
        EXPECT_EQ(f->flags, kAskip);
        EXPECT_EQ(f->attributes, kProtect);
      }
  }
}

TEST_F(MapCheck, MapWithoutASizeLaysNothingOut) {
  // One zero dimension is enough to leave the map with no positions, so both mixed pairs are tried
  // beside 0 x 0.
  for (const auto& size : {std::pair{0, 0}, std::pair{24, 0}, std::pair{0, 80}}) {
    fresh();
    build({constant(0, 0, 5), constant(0, 0, 5)}, size.first, size.second);
    EXPECT_EQ(QYWUTY4V(env()), 0u);
    EXPECT_EQ(chain().size(), 2u);
  }
}

TEST_F(MapCheck, VariableFieldEndingTheMap) {
  build({constant(1, 2, 1908), variable(24, 71, 10)});
  EXPECT_EQ(QYWUTY4V(env()), 0u);
  EXPECT_EQ(numbers(), std::vector<unsigned>{1254});
  EXPECT_EQ(lines(), std::vector<unsigned>{20});
  fresh();
  build({variable(24, 71, 10)});
  EXPECT_EQ(QYWUTY4V(env()), 0u);
  EXPECT_EQ(numbers(), std::vector<unsigned>{1254});
}

TEST_F(MapCheck, FieldChecks) {
  // The default 'R' keeps the justification messages 1224 and 1225 out of the cases that are about
  // sign and number flags.
  auto num = [](int bytes, int decimals, char sign, uint8_t numFlags, char justify = 'R') {
    Field f = variable(1, 2, bytes, "N1");
    f.attributes = kNum;
    f.decimals = decimals;
    f.sign = sign;
    f.numFlags = numFlags;
    f.justify = justify;
    return f;
  };
  auto message = [](int bytes, int decimals) {
    Field f = variable(1, 2, bytes, "QYWMSG");
    f.decimals = decimals;
    return f;
  };
  // Edit orders have to run without a hole over the named fields: 1, 2, 4 is reported at the third
  // field, and so is a third field with no order after 1 and 2.
  auto ordered = [](const std::string& name, int row, int editOrder) {
    Field f = variable(row, 2, 10, name);
    f.editOrder = editOrder;
    return f;
  };
  auto element = [](int row, int index) {
    Field f = variable(row, 2, 10, "ARR");
    f.index = index;
    return f;
  };
  Field dbcs = constant(1, 2, 10);
  dbcs.flags = kDbcs;
  Field oddDbcs = constant(1, 2, 9);
  oddDbcs.flags = kDbcs;
  struct Case {
    const char* what;
    std::vector<Field> fields;
    std::vector<unsigned> messages;
    std::vector<unsigned> lines;
    // Some messages leave the member storable: 1224 and 1231 do, while 1225 and 1230 withdraw
    // storing.
    bool stored;
  } const cases[] = {
      {"QYWMSG of 79 bytes", {message(79, 0)}, {1233}, {10}, false},
      {"QYWMSG of 40 bytes with decimals", {message(40, 2)}, {1231}, {10}, true},
      {"NUM 6 with decimals, SIGN and CURRSYMB", {num(6, 2, 'L', 0x01)}, {}, {}, true},
      {"with NUMSEP as well", {num(6, 2, 'L', 0x03)}, {1230}, {10}, false},
      {"NUM JUSTIFY L with decimals", {num(6, 1, 0, 0, 'L')}, {1224}, {10}, true},
      {"NUM with JUSTIFY N", {num(6, 0, 0, 0, 'N')}, {}, {}, true},
      {"NUM without JUSTIFY", {num(6, 0, 0, 0, '0')}, {1225}, {10}, false},
      {"EDITORDR 1, 2, 4", {ordered("A", 1, 1), ordered("B", 2, 2), ordered("C", 3, 4)}, {1213}, {30}, false},
      {"EDITORDR 1, 2 and one without",
       {ordered("A", 1, 1), ordered("B", 2, 2), ordered("C", 3, 0)}, {1213}, {30}, false},
      {"array 1, 2, 2, 4", {element(1, 1), element(2, 2), element(3, 2), element(4, 4)}, {1238, 1235}, {30, 40},
       false},
      {"array from 2", {element(1, 2), element(2, 3)}, {1239}, {0}, false},
      {"DBCS field on single-byte devices", {dbcs}, {1241}, {10}, false},
      {"odd DBCS field on single-byte devices", {oddDbcs}, {1241, 1240}, {10, 10}, false},
      {"unnamed field with decimals", {[] {
         // variable() takes no decimals, so a lambda called on the spot sets them inside the
         // table.
         Field f = variable(1, 2, 10, "");
         f.decimals = 2;
         return f;
       }()},
       {1245}, {10}, false},
      {"name used twice", {variable(1, 2, 10, "A"), variable(2, 2, 10, "A")}, {1294}, {20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    build(c.fields);
    EXPECT_EQ(QYWUTY4X(env(), 0), 0u);
    std::vector<unsigned> got = numbers();
    EXPECT_EQ(got, c.messages);
    std::vector<unsigned> where = lines();
    EXPECT_EQ(where, c.lines);
    EXPECT_EQ(storing(), c.stored);
  }
}

TEST_F(MapCheck, RepairsInPlace) {
  Field justified = variable(1, 2, 6, "N1");
  justified.attributes = kNum;
  justified.decimals = 1;
  justified.justify = 'L';
  Field named = variable(2, 2, 6, "B");
  Field protectedField = variable(3, 2, 6, "P");
  protectedField.attributes = kProtect;
  Field unnamed = variable(4, 2, 6, "");
  Field constantField = constant(5, 2, 6);
  constantField.attributes = kMdt;
  // The protected field stands first on purpose, so the cursor has to pass over it and land on the
  // second field.
  build({protectedField, justified, named, unnamed, constantField});
  EXPECT_EQ(QYWUTY4X(env(), 0), 0u);
  std::vector<MapFieldImport*> fields;
  for (MapFieldImport* f : chain())
    if (f->line != 0) fields.push_back(f);  // the fillers the layout step inserted are left out
  // The checks below index this list, so a wrong count has to stop the test here.
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[1]->variable->mapEdits->justify, 'R');
  // The first unprotected named field takes the cursor.
  EXPECT_EQ(fields[0]->attributes & kCursor, 0);
  EXPECT_EQ(fields[1]->attributes & kCursor, kCursor);
  // A variable field without a name loses its variable part and goes on as a constant one.
  EXPECT_EQ(fields[3]->variable.get(), nullptr);
  EXPECT_EQ(fields[4]->attributes & kMdt, 0);
}

TEST_F(MapCheck, OlderLevelsGetNumericEditDefaults) {
  std::memcpy(state()->level, "330", 3);
  // The field has neither justify nor sign, so build() makes no edit records and whatever is found
  // afterwards came from the check.
  Field n = variable(1, 2, 6, "N1");
  n.attributes = kNum;
  build({n});
  EXPECT_EQ(QYWUTY4X(env(), 0), 0u);
  const MapFieldVar* v = chain()[0]->variable.get();
  ASSERT_NE(v->mapEdits.get(), nullptr);
  EXPECT_EQ(v->mapEdits->justify, 'R');
  EXPECT_EQ(v->mapEdits->fillChar, ' ');
  ASSERT_NE(v->numEdits.get(), nullptr);
  EXPECT_EQ(v->numEdits->sign, 'L');
  // Compares just the first two characters of the low range: a zero followed by a blank.
  EXPECT_EQ(std::string(v->numEdits->rangeLow, 2), "0 ");
}

TEST_F(MapCheck, FailedStoresEndWith20) {
  // A message of the map steps, of the layout step, of the field checks, and
  // a filler that the run memory cannot hold.
  const std::vector<std::vector<Field>> maps = {
      {constant(1, 2, 1918)}, {constant(25, 2, 10)}, {variable(1, 2, 79, "QYWMSG")}, {constant(1, 2, 10)}};
  for (size_t i = 0; i < maps.size(); ++i) {
    SCOPED_TRACE(i);
    fresh();
    // The first map needs a display and a printer together to draw a message (1208); the others
    // fail on device 0 alone.
    build(maps[i], 24, 80, i == 0 ? std::vector<int>{0, 19} : std::vector<int>{0});
    // Armed after build(), so that the failure meets the check and not the setting up of the map.
    failNextMessage();
    EXPECT_EQ(QYWUTY41(env()), 20u);
    // Unlike a map with ordinary errors, a run that ends with 20 leaves the head out of slot 0.
    EXPECT_EQ(state()->memberRecords[0], nullptr);
  }
}

}  // namespace
