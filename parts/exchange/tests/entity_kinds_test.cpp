// The kind routines of the end-of-entity step: maps, map fields and map groups;
// data items and contents columns; records, tables and their items. Records
// come from the start-of-entity step on run records opened over a small text;
// the tests set the keyword-given bytes the actions would have set.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "entity_end.h"
#include "entity_start.h"
#include "exchange_fixture.h"
#include "part_checks.h"
#include "import_forms.h"
#include "zvqcmn40.h"

namespace {

using esf::ContentsColumnImport;
using esf::DataItemImport;
using esf::ItemCoreImport;
using esf::MapFieldImport;
using esf::RecordImport;
using esf::RecordItemImport;

using Messages = std::vector<std::string>;

// Fails every allocation while set.
void* noMemory(ProcedureContext*, uint32_t, bool, void*) { return nullptr; }

// Fixture for the end step. It holds one run for a whole test, and table-driven tests call fresh()
// before each case, so cases share the run's message list but not its records or names.
class EntityKinds : public ::testing::Test {
 protected:
  // CmnInitialize has to succeed before the Run is built. Both checks are ASSERTs, so a failed
  // setup ends here instead of letting fresh() dereference a run that did not open.
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    run = std::make_unique<esf_test::Run>(":QYWE 440\n:MAP NAME=A.\n");
    ASSERT_EQ(run->openCode, 0u);
    fresh();
  }
  // The replaceable allocator and table services belong to the library, not to the run, so they
  // are put back here or a test's fake would leak into the next one. The records are then released
  // while the run still exists, and CmnTerminate comes last, after the run is destroyed.
  void TearDown() override {
    EsfSetRecordAllocator(nullptr, nullptr);
    EsfSetTableContentsService(EsfTableLayoutService);
    EsfSetTableColumnsCheck(EsfTableColumnsService);
    QYWPEFCL(run->env);
    run.reset();
    CmnTerminate();
  }
  // A new member: clean run records, the names given, nothing reported.
  void fresh() {
    // Releases the previous case's records first, then moves the message mark to the end of the
    // list, so leftovers of an earlier case can't show up in messages(). It does not restore the
    // allocator, the table services or nlsBytes; a test that changes those between cases has to
    // set them itself.
    QYWPEFCL(run->env);
    seen = run->filed().size();
    work()->flags = 0;
    work()->highestSeverity = 0;
    work()->inputLine = 9;
    name("GROUP1");
    mapName("MAP1");
  }
  ImportWork* work() const { return run->work(); }
  ImportState* state() const { return run->state(); }
  void name(const std::string& text) { put(run->env->status->partName, 32, text); }
  void mapName(const std::string& text) { put(run->env->status->mapName, 18, text); }
  // Fills a fixed-width field the way the run records hold it: padded with blanks, cut at the
  // width, without a terminating zero. An empty text gives an all-blank field, which the tests use
  // as "name not given".
  static void put(char* field, size_t width, const std::string& text) {
    std::memset(field, ' ', width);
    std::memcpy(field, text.data(), std::min(text.size(), width));
  }
  // The first argument is the tag of the enclosing entity, the second the tag being processed.
  // Both are blank-padded to 9, which is why the expected inserts read like ":MAP     ".
  void tags(const std::string& entity, const std::string& current) {
    put(work()->partTag, 9, entity);
    put(work()->currentTag, 9, current);
  }
  // Runs the start step and returns record pointer 0. For the edit kinds that is not the new
  // record: map edits land in pointer 2 and numeric edits in pointer 3, so callers fetch those
  // themselves. A failing start is reported but does not stop the test.
  void* gi(uint8_t kind) {
    EXPECT_EQ(QYWPEFGI(run->env, kind), 0u);
    return work()->recordPointers[0];
  }
  // The literal kinds passed here are 1 map, 2 map group, 3 constant field, 4 variable field, 5
  // data item, 6 record, 7 record item, 21 table, 25 contents column and 28 table column. Record
  // items and table columns share one start kind but have separate end kinds.
  uint32_t end(uint8_t kind) { return QYWPEFDF(run->env, &header, kind); }
  // "number insert1|insert2" of the messages filed since the last call.
  Messages messages() {
    // Advances the mark through the pointer, so a message is returned once. Messages filed by gi()
    // after fresh() also appear here, which means the expected lists check the start step's
    // silence as well.
    return run->messageTexts(&seen);
  }
  // Covers the whole run and ignores the mark, so callers have to count back from the end to find
  // the lines of the current case.
  std::vector<unsigned> lines() {
    std::vector<unsigned> out;
    for (const auto& f : run->filed()) out.push_back(f.line);
    return out;
  }
  // Takes the 1-based number of the action byte: given(1) is actionBytes[0]. It returns a
  // reference so that tests can both set bits before the end step and see what it cleared. Zero is
  // not a valid argument, since n - 1 would wrap.
  uint8_t& given(size_t n) { return work()->actionBytes[n - 1]; }
  bool marked() const { return (work()->flags & kEsfParseMemberError) != 0; }

  // Held by pointer so that TearDown can destroy the run at a fixed point, between releasing its
  // records and ending the common services.
  std::unique_ptr<esf_test::Run> run;
  MemberHeader header{};
  // Number of filed messages already returned by messages() or skipped by fresh().
  size_t seen = 0;
};

// ----- maps ------------------------------------------------------------------

TEST_F(EntityKinds, MapEnd) {
  struct Case {
    const char* what;
    // A map may not carry its group's name (1266). "ABC" against "ABCD" must pass, so the
    // comparison has to cover the full names and not stop at the shorter one, although the two
    // fields are 32 and 18 bytes wide.
    std::string group, map;
    bool devices;
    uint8_t helpKey;
    // Tab positions before and after. They are sorted ascending up to the first 0, and what
    // follows the 0 is left alone: {40, 10, 0, 70} becomes {10, 40, 0, 70} with a count of 2. The
    // ten-entry case has no 0 to end it, so there the count has to stop at ten.
    std::vector<uint16_t> tabs, tabsAfter;
    uint8_t tabCount;
    // The step returns the number of the last message it recorded, or 0 if there was none. The
    // unnamed map files 1289 three times and so returns 1289, and its tabs are still sorted.
    uint32_t result;
    Messages expected;
  } const cases[] = {
      {"all given", "ABC", "XYZ", true, 0, {}, {}, 0, 0, {}},
      {"named like its group", "ABC", "ABC", true, 0, {}, {}, 0, 1266, {"1266"}},
      {"longer map name", "ABC", "ABCD", true, 0, {}, {}, 0, 0, {}},
      {"no group name: the other steps still run", "", "", false, 0, {40, 10}, {10, 40}, 2, 1289,
       {"1289 GRPNAME|:MAP     ", "1289 MAPNAME|:MAP     ", "1289 DEVICES|:MAP     "}},
      {"help key without a help map", "ABC", "XYZ", true, 3, {}, {}, 0, 1005, {"1005"}},
      {"a 0 ends the tab positions", "ABC", "XYZ", true, 0, {40, 10, 0, 70}, {10, 40, 0, 70}, 2, 0, {}},
      {"ten descending", "ABC", "XYZ", true, 0, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
       {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 10, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    tags(":MAP", ":EMAP");
    // Replaces the default names set by fresh(). This has to happen after fresh() and before the
    // end step, which reads the names from the status area.
    name(c.group);
    mapName(c.map);
    gi(kEsfEntityMap);
    auto* map = static_cast<ExpandedMap*>(state()->currentMap);
    // The size is what the generated field is measured by: 24 lines of 80 columns give the 1920
    // bytes expected below.
    map->mapLines = 24;
    map->mapColumns = 80;
    map->helpKey = c.helpKey;
    for (size_t i = 0; i < c.tabs.size(); ++i) map->tabPositions[i] = c.tabs[i];
    // Set anew for each case, after the start step. The unnamed case expects DEVICES to be
    // reported although the cases before it gave it, so the bit must not survive from one case to
    // the next.
    if (c.devices) given(2) |= kEsfGivenDevices;
    EXPECT_EQ(end(1), c.result);
    EXPECT_EQ(messages(), c.expected);
    EXPECT_EQ(marked(), c.result != 0);
    for (size_t i = 0; i < c.tabsAfter.size(); ++i) EXPECT_EQ(map->tabPositions[i], c.tabsAfter[i]) << i;
    // The count is read by its offset, byte 44 of the map, so moving a member in front of it
    // breaks this check even when the logic is right.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(map)[44], c.tabCount);
    // Without fields the map gets one constant field that covers it.
    const auto* field = reinterpret_cast<const MapFieldImport*>(map->fields.get());
    // An ASSERT, since the checks below read through the pointer.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->bytes, 1920);
    EXPECT_EQ(field->row, 0);
    EXPECT_EQ(field->flags, 0);
    EXPECT_EQ(field->next, 0u);
    // The generated field comes from no input line. Its line holds four blanks instead of a number
    // such as the current line, 9.
    EXPECT_EQ(std::memcmp(&field->line, "    ", 4), 0);
  }
}

// Counterpart of the covering field above. One constant field is started inside the map;
// afterwards the chain must still begin with that field and end there, so nothing was put before
// it or appended to it.
TEST_F(EntityKinds, MapWithFieldsGetsNoWholeMapField) {
  tags(":MAP", ":EMAP");
  gi(kEsfEntityMap);
  tags(":MAP", ":CFIELD");
  void* first = gi(kEsfEntityConstantField);
  given(2) |= kEsfGivenDevices;
  tags(":MAP", ":EMAP");
  EXPECT_EQ(end(1), 0u);
  auto* map = static_cast<ExpandedMap*>(state()->currentMap);
  EXPECT_EQ(static_cast<void*>(map->fields.get()), first);
  EXPECT_EQ(static_cast<MapFieldImport*>(first)->next, 0u);
}

TEST_F(EntityKinds, MapEndWithoutMemoryStopsAndStillChecks) {
  tags(":MAP", ":EMAP");
  name("");
  gi(kEsfEntityMap);
  // Installed after the start step, because the map itself still needs memory. The first request
  // to fail is then the one for the covering field.
  EsfSetRecordAllocator(noMemory, nullptr);
  EXPECT_EQ(end(1), 1289u);  // the last recorded site
  EXPECT_TRUE(messages().empty());
  // The result alone would hide the failure, because the later name checks overwrite 20 with 1289.
  // Severity 20 and last message 102 are what still tell that memory ran out, while nothing is
  // added to the filed messages.
  EXPECT_EQ(work()->highestSeverity, 20u);
  EXPECT_TRUE(marked());
  EXPECT_EQ(run->env->status->lastMessage->number, 102);
  EXPECT_FALSE(static_cast<ExpandedMap*>(state()->currentMap)->fields);
  // With the names given, the result stays 20.
  fresh();
  tags(":MAP", ":EMAP");
  // fresh() leaves the failing allocator in place, so it is lifted for the second map's start and
  // put back before its end step. With names and DEVICES given no later check records a number,
  // and the 20 comes through.
  EsfSetRecordAllocator(nullptr, nullptr);
  gi(kEsfEntityMap);
  given(2) |= kEsfGivenDevices;
  EsfSetRecordAllocator(noMemory, nullptr);
  EXPECT_EQ(end(1), 20u);
}

// Constant and variable fields share one table. Constant cases have no edit records, so their
// sign, justify, fill and edit flag columns are zero and are not compared.
TEST_F(EntityKinds, MapFieldEnd) {
  struct Case {
    const char* what;
    bool variable;
    uint8_t given1, given2;
    // Decides whether a numeric variable field (attribute 0x80) gets default edits. Level 330
    // yields sign 'L', justify 'R' and a blank fill; level 440 leaves justify at its initial 'L'
    // and the other two at 0. At 322 the given sign and fill character stay 0, while justify,
    // which was not given, still becomes 'R'.
    const char* level;
    uint8_t flags, attributes;  // of the field before the end
    uint32_t result;
    Messages expected;
    // Expected state of the field itself. A constant field without PROTECT goes from 0/0 to flags
    // 0x80 and attributes 0x01; with PROTECT given both stay 0, so "given" counts even when the
    // value is the zero one.
    uint8_t flagsAfter, attributesAfter;
    char sign, justify, fill;
    uint8_t editFlags;
  } const cases[] = {
      {"constant without position or length", false, kEsfGivenProtect, 0, "440", 0, 0, 1289,
       {"1289 ROW|:CFIELD  ", "1289 COLUMN|:CFIELD  ", "1289 BYTES|:CFIELD  "}, 0, 0, 0, 0, 0, 0},
      {"constant without PROTECT becomes ASKIP", false, kEsfGivenRow | kEsfGivenColumn | kEsfGivenBytes, 0, "440", 0,
       0, 0, {}, 0x80, 0x01, 0, 0, 0, 0},
      {"constant with PROTECT = UNPROTECT", false, kEsfGivenRow | kEsfGivenColumn | kEsfGivenBytes | kEsfGivenProtect,
       0, "440", 0, 0, 0, {}, 0, 0, 0, 0, 0, 0},
      {"variable without BYTES", true, kEsfGivenRow | kEsfGivenColumn, 0, "440", 0x01, 0, 1289,
       {"1289 BYTES|:VFIELD  "}, 0x01, 0, 0, 'L', 0, 0},
      {"numeric at level 330 gets its edits", true, kEsfGivenRow | kEsfGivenColumn | kEsfGivenBytes, 0, "330", 0x01,
       0x80, 0, {}, 0x01, 0x80, 'L', 'R', ' ', 0},
      {"numeric at level 322 keeps the given ones", true,
       kEsfGivenRow | kEsfGivenColumn | kEsfGivenBytes | kEsfGivenSign | kEsfGivenFillChar, 0, "322", 0x01, 0x80, 0,
       {}, 0x01, 0x80, 0, 'R', 0, 0},
      {"numeric at level 440 gets none", true, kEsfGivenRow | kEsfGivenColumn | kEsfGivenBytes, 0, "440", 0x01, 0x80,
       0, {}, 0x01, 0x80, 0, 'L', 0, 0},
      {"MIX without SOSI", true, kEsfGivenRow | kEsfGivenColumn | kEsfGivenBytes, 0, "440", 0x05, 0, 0, {}, 0x05, 0, 0,
       'L', 0, 0x08},
      {"MIX with SOSI given", true, kEsfGivenRow | kEsfGivenColumn | kEsfGivenBytes, kEsfGivenSosi, "440", 0x05, 0, 0,
       {}, 0x05, 0, 0, 'L', 0, 0},
      {"CHA gets no SOSI", true, kEsfGivenRow | kEsfGivenColumn | kEsfGivenBytes, 0, "440", 0x01, 0, 0, {}, 0x01, 0, 0,
       'L', 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // The current tag stays :MAP on purpose of the setup, yet the messages expect :CFIELD or
    // :VFIELD. The tag in the insert therefore follows the kind passed to the end step and not the
    // current tag.
    tags(":MAP", ":MAP");
    gi(kEsfEntityMap);
    // Overwrites the level 440 read from the run's text. Three characters are copied without a
    // terminator.
    std::memcpy(state()->level, c.level, 3);
    work()->inputLine = 33;
    auto* field = static_cast<MapFieldImport*>(gi(c.variable ? kEsfEntityVariableField : kEsfEntityConstantField));
    MapEdits* edits = nullptr;
    MapNumEdits* num = nullptr;
    if (c.variable) {
      auto* var = reinterpret_cast<MapFieldVar*>(field->variable.get());
      QYWPEFGI(run->env, kEsfEntityEdits);
      // The edit starts leave their records in pointers 2 and 3. They are linked into the variable
      // part by hand here, because the end step is expected to change the edits that belong to the
      // field.
      edits = static_cast<MapEdits*>(work()->recordPointers[2]);
      QYWPEFGI(run->env, kEsfEntityNumEdits);
      num = static_cast<MapNumEdits*>(work()->recordPointers[3]);
      var->mapEdits.set(edits);
      var->numEdits.set(num);
      // Points back at the field, so that the end step works on it whatever the two edit starts
      // left in pointer 0.
      work()->recordPointers[0] = field;
    }
    field->flags = c.flags;
    field->attributes = c.attributes;
    // Assigned after the start calls, since starting a field clears bits in these bytes. Set
    // earlier, the "given" information would be partly lost before the end step saw it.
    given(1) = c.given1;
    given(2) = c.given2;
    work()->inputLine = 40;
    EXPECT_EQ(end(c.variable ? 4 : 3), c.result);
    EXPECT_EQ(messages(), c.expected);
    // The messages carry the field's own first line.
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(lines()[lines().size() - 1 - i], 33u);
    EXPECT_EQ(field->flags, c.flagsAfter);
    EXPECT_EQ(field->attributes, c.attributesAfter);
    if (c.variable) {
      EXPECT_EQ(num->sign, c.sign);
      EXPECT_EQ(edits->justify, c.justify);
      EXPECT_EQ(edits->fillChar, c.fill);
      EXPECT_EQ(edits->flags, c.editFlags);
    }
  }
}

// Device codes 251 to 254 stand for converted models here. If a group holds nothing else, they are
// replaced by real codes, 251 by 13 and 252 by 14, with a 1209 for each. If other devices are
// present, the converted ones are removed and the rest close up in order.
TEST_F(EntityKinds, MapGroupEndSettlesConvertedModels) {
  // Builds the insert text for a device code: its name padded to 7. The code must have a row in
  // the device table and the name must be no longer than 7, or the unsigned subtraction wraps.
  auto name7 = [](uint32_t c) {
    std::string n = CmnDeviceQueryRow(c)->name;
    return n + std::string(7 - n.size(), ' ');
  };
  const uint8_t other1 = 5, other2 = 7;
  struct Case {
    const char* what;
    std::vector<uint8_t> levels, after;
    Messages expected;
  } const cases[] = {
      {"only converted models", {251, 252}, {13, 14},
       {"1292 DEVICE|:AREA", "1209 " + name7(251) + "|" + name7(13), "1209 " + name7(252) + "|" + name7(14)}},
      {"mixed: the models go", {251, other1, 254, 253, other2}, {other1, other2}, {"1292 DEVICE|:AREA"}},
      {"no model", {other1, other2}, {other1, other2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    tags(":MAPG", ":EMAPG");
    // Serves as 28 distinct addresses; the values are never read. A slot's pointer is chosen by
    // its code modulo 28, so 251 takes element 27 and 5 takes element 5, and a moved slot can be
    // recognised afterwards.
    int records[28];
    for (size_t i = 0; i < c.levels.size(); ++i) {
      state()->memberCounters[i][0] = '3';
      state()->memberCounters[i][1] = c.levels[i];
      state()->memberRecords[i] = &records[c.levels[i] % 28];
    }
    // The 1292 and 1209 messages inform without counting as errors: the result stays 0 and the
    // member is not marked.
    EXPECT_EQ(end(2), 0u);
    EXPECT_EQ(messages(), c.expected);
    EXPECT_FALSE(marked());
    // Checks all 28 slots and not just the filled ones, so that entries left behind when the list
    // closes up are caught.
    for (size_t i = 0; i < 28; ++i) {
      const uint8_t want = i < c.after.size() ? c.after[i] : 0;
      EXPECT_EQ(state()->memberCounters[i][1], want) << i;
      EXPECT_EQ(state()->memberCounters[i][0], i < c.after.size() ? '3' : 0) << i;
      // Pointers are compared where slots were removed. In the all-converted case the code changes
      // from 251 to 13 but the pointer would still be element 27, so looking it up by the new code
      // would be wrong.
      if (i < c.after.size() && want <= 23 && c.levels.size() != c.after.size()) {
        EXPECT_EQ(state()->memberRecords[i], &records[want % 28]) << i;
      }
      if (i >= c.after.size()) {
        EXPECT_EQ(state()->memberRecords[i], nullptr) << i;
      }
    }
  }
  // Without a group name nothing else is done.
  fresh();
  tags(":MAPG", ":EMAPG");
  // A blank group name ends the step early: code 251 must still be there unconverted, and no 1292
  // is filed.
  name("");
  state()->memberCounters[0][0] = '3';
  state()->memberCounters[0][1] = 251;
  EXPECT_EQ(end(2), 1289u);
  EXPECT_EQ(messages(), (Messages{"1289 GRPNAME|:MAPG    "}));
  EXPECT_EQ(state()->memberCounters[0][1], 251);
}

// ----- data items and contents columns --------------------------------------

TEST_F(EntityKinds, DataItemEndDefaultsByType) {
  // The expected byte counts start from a given 3: DBCS and UNICODE double it to 6, PACK and HEX
  // reduce it to 2, and the other types keep it. NUM with BYTES 5 shows that a given length is
  // left as it is.
  struct Case {
    const char* what;
    uint8_t type;
    uint8_t given1, given2;
    uint16_t bytesBefore;
    // 'S' makes UNICODE report 1295. The length is still converted to 6, so the message does not
    // cut the defaults short.
    char codePage2;
    uint32_t result;
    uint16_t bytes;
    // A '0' in the sign column stands for a zero byte and is translated before the comparison. In
    // the fill column '0' is the real character, as HEX expects it, and 0 means no fill was set.
    char fill, sign, justify;
    uint8_t editFlags;
  } const cases[] = {
      {"NUM", 5, 0, 0, 3, ' ', 0, 3, ' ', 'L', 'R', 0},
      {"NUM with BYTES 5", 5, kEsfGivenBytes, 0, 5, ' ', 0, 5, ' ', 'L', 'R', 0},
      {"PACK", 7, 0, 0, 3, ' ', 0, 2, ' ', 'L', 'R', 0},
      {"DBCS", 2, 0, 0, 3, ' ', 0, 6, 0, '0', 'L', 0},
      {"HEX", 3, 0, 0, 3, ' ', 0, 2, '0', '0', 'L', 0x02},
      {"HEX with HEXEDIT = N", 3, kEsfGivenHexEdit, 0, 3, ' ', 0, 2, '0', '0', 'L', 0},
      {"MIX", 4, 0, 0, 3, ' ', 0, 3, 0, '0', 'L', 0x08},
      {"MIX with SOSI given", 4, 0, kEsfGivenSosi, 3, ' ', 0, 3, 0, '0', 'L', 0},
      {"CHA", 1, 0, 0, 3, ' ', 0, 3, 0, '0', 'L', 0},
      {"UNICODE on an S code page", 9, 0, 0, 3, 'S', 1295, 6, 0, '0', 'L', 0},
      {"UNICODE elsewhere", 9, 0, 0, 3, 'A', 0, 6, 0, '0', 'L', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    tags(":ITEM", ":EITEM");
    auto* item = static_cast<DataItemImport*>(gi(kEsfEntityItem));
    item->core.stored.type = c.type;
    item->core.stored.bytes = c.bytesBefore;
    given(1) = c.given1;
    given(2) = c.given2;
    // Written for every case, because fresh() does not set it back and an 'S' left over would make
    // the next UNICODE case fail.
    run->env->nlsBytes[1] = static_cast<unsigned char>(c.codePage2);
    EXPECT_EQ(end(5), c.result);
    EXPECT_EQ(messages(), c.result != 0 ? Messages{"1295 TYPE"} : Messages{});
    EXPECT_EQ(item->core.stored.bytes, c.bytes);
    EXPECT_EQ(item->mapEdits->fillChar, static_cast<uint8_t>(c.fill));
    // The numeric edits record's sign byte starts as the range's "0".
    EXPECT_EQ(item->numEdits->sign, static_cast<uint8_t>(c.sign == '0' ? 0 : c.sign));
    EXPECT_EQ(item->mapEdits->justify, static_cast<uint8_t>(c.justify));
    EXPECT_EQ(item->mapEdits->flags, c.editFlags);
  }
  fresh();
  name("");
  tags(":ITEM", ":EITEM");
  gi(kEsfEntityItem);
  EXPECT_EQ(end(5), 1289u);
  EXPECT_EQ(messages(), (Messages{"1289 NAME|:ITEM    "}));
}

// A contents column converts its length like an item, but a given BYTES switches that off: type 0
// goes from the initial 3 to 2, and with BYTES given it stays 3.
TEST_F(EntityKinds, ContentsColumnEnd) {
  struct Case {
    const char* what;
    const char* name;
    uint8_t type;
    bool bytesGiven;
    char codePage2;
    uint32_t result;
    Messages expected;
    uint16_t bytes;
  } const cases[] = {
      {"named BIN", "C1", 0, false, ' ', 0, {}, 2},
      {"BYTES given", "C1", 0, true, ' ', 0, {}, 3},
      {"no name", "", 1, false, ' ', 1289, {"1289 NAME|:CONTITEM"}, 3},
      {"UNICODE on an S code page", "C1", 9, false, 'S', 1295, {"1295 TYPE"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    tags(":TBLE", ":TBLE");
    // The table has to be started first, as the contents column is hung below the current table.
    gi(kEsfEntityTable);
    tags(":TBLE", ":CONTITEM");
    auto* column = static_cast<ContentsColumnImport*>(gi(kEsfEntityContentsColumn));
    std::strcpy(column->name, c.name);
    column->type = c.type;
    // JUSTIFY is set in all cases as a witness. It must still be set after the end step, which
    // shows that the step clears a single bit and not the whole byte.
    given(1) = c.bytesGiven ? kEsfGivenBytes | kEsfGivenJustify : kEsfGivenJustify;
    run->env->nlsBytes[1] = static_cast<unsigned char>(c.codePage2);
    EXPECT_EQ(end(25), c.result);
    EXPECT_EQ(messages(), c.expected);
    EXPECT_EQ(column->bytes, c.bytes);
    EXPECT_EQ(given(1), kEsfGivenJustify);  // only BYTES given is spent
  }
}

// ----- records and tables -----------------------------------------------------

struct RecordSetup {
  // The code and the text are separate inputs: the code goes into the record, the text into the
  // run's work area, where it supplies the message insert. They have to be kept in step by hand;
  // code 0 goes with "INDEXED".
  uint8_t org;
  const char* orgText;
  // The cases fill these by position, so the order is part of the interface: {2, "SERIAL", true}
  // means KEY was given. Inserting a member in the middle would silently change the meaning of
  // later cases.
  bool key = false, fileName = false, varLength = false, numOccurs = false, altSpec = false, redefRec = false,
       sqlTable = false, joinCon = false, submit = false, help = false, title = false, uiProp = false;
};

class RecordKinds : public EntityKinds {
 protected:
  // Starts a record and then leaves the traces that the keyword actions would leave. These are
  // spread over the record's own fields and flags, action byte 2 and the separate actionByte, and
  // all are set after the start step so that it can't clear them.
  RecordImport* record(const RecordSetup& r) {
    tags(":RECORD", ":RECORD");
    auto* root = static_cast<RecordImport*>(gi(kEsfEntityRecord));
    ExpandedRcd& rcd = root->stored;
    rcd.org = r.org;
    // The field is 13 wide, which USERINTERFACE fills exactly; shorter names are padded, as the
    // inserts in the tests show.
    put(work()->organisation, 13, r.orgText);
    // For these name fields it matters that they are not empty, so one letter is enough.
    if (r.key) std::strcpy(rcd.key, "K");
    if (r.fileName) std::strcpy(rcd.fileName, "F");
    if (r.varLength) std::strcpy(rcd.varLength, "V");
    if (r.numOccurs) std::strcpy(rcd.numOccurs, "N");
    if (r.altSpec) rcd.flags |= esf::kRecordAltSpec;
    if (r.title) root->importOnly[0] |= esf::kRecordTitleGiven;
    if (r.redefRec) given(2) |= kEsfGivenRedefRec;
    if (r.sqlTable) given(2) |= kEsfGivenSqlTable;
    if (r.joinCon) given(2) |= kEsfGivenJoinCon;
    if (r.uiProp) given(2) |= kEsfGivenItemUiProps;
    if (r.submit) work()->actionByte |= kEsfGivenSubmitValue;
    if (r.help) work()->actionByte |= kEsfGivenRecordHelp;
    return root;
  }
};

// Checks which keywords an organisation requires (1112) and which it rejects (1111). Missing ones
// are reported before superfluous ones: SERIAL with KEY and no file name gives 1112 FILENAME and
// then 1111 KEY.
TEST_F(RecordKinds, RecordEndByOrganisation) {
  const std::string indexed = "INDEXED      ", serial = "SERIAL       ", sqlrow = "SQLROW       ",
                    redef = "REDEFREC     ", workstor = "WORKSTOR     ";
  struct Case {
    const char* what;
    RecordSetup r;
    Messages expected;
  } const cases[] = {
      {"no ORG counts as INDEXED", {0, "INDEXED"}, {"1112 KEY|" + indexed, "1112 FILENAME|" + indexed}},
      {"SERIAL with KEY", {2, "SERIAL", true}, {"1112 FILENAME|" + serial, "1111 KEY|" + serial}},
      {"SQLROW with ALTSPEC", {6, "SQLROW", false, false, false, false, true}, {}},
      {"SQLROW without SQL tables", {6, "SQLROW"}, {"1112 :SQLTABLE|" + sqlrow}},
      {"SQLROW with FILENAME", {6, "SQLROW", false, true, false, false, true}, {"1111 FILENAME|" + sqlrow}},
      {"REDEFREC with REDEFREC and ALTSPEC", {4, "REDEFREC", false, false, false, false, true, true},
       {"1111 ALTSPEC|" + redef}},
      {"WORKSTOR with NUMOCCUR", {3, "WORKSTOR", false, false, false, true}, {"1111 NUMOCCUR|" + workstor}},
      {"SERIAL with NUMOCCUR", {2, "SERIAL", false, true, false, true}, {}},
      {"USERINTERFACE with its blocks", {7, "USERINTERFACE", false, false, false, false, false, false, false, false,
                                          true, true, true, true},
       {}},
      {"WORKSTOR with the user-interface blocks",
       {3, "WORKSTOR", false, false, false, false, false, false, false, false, true, true, true, true},
       {"1111 SBMITVAL|" + workstor, "1111 :RCDHELP|" + workstor, "1111 :TITLE|" + workstor,
        "1111 :UIPROP|" + workstor}},
      {"INDEXED with the SQL blocks and VARLENTH", {0, "INDEXED", true, true, true, false, false, false, true, true},
       {"1111 :SQLTABLE|" + indexed, "1111 :JOINCON|" + indexed}},
      {"RELATIVE with VARLENTH", {1, "RELATIVE", true, true, true}, {"1111 VARLENTH|RELATIVE     "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    record(c.r);
    // Derives the expected result from the list: the first four characters of the last message are
    // its number, and an empty list means 0.
    EXPECT_EQ(end(6), c.expected.empty() ? 0u : std::stoul(c.expected.back().substr(0, 4)));
    EXPECT_EQ(messages(), c.expected);
    EXPECT_EQ(marked(), !c.expected.empty());
  }
}

// An item started after the record head wipes action byte 1, where ALTSPEC and TITLE were noted.
// Both runs must report the same two messages, so the record's end has to rely on the flags kept
// in the record itself.
TEST_F(RecordKinds, AltSpecAndTitleHoldWithAndWithoutItems) {
  for (bool items : {false, true}) {
    SCOPED_TRACE(items ? "with items" : "without items");
    fresh();
    // ALTSPEC and :TITLE as the record head sets them: in action byte 1 and in
    // the record's own flags.
    record({3, "WORKSTOR", false, false, false, false, true, false, false, false, false, false, true});
    given(1) |= kEsfGivenAltSpec | kEsfGivenTitle;
    if (items) {
      tags(":RECORD", ":RECDITEM");
      auto* item = static_cast<RecordItemImport*>(gi(kEsfEntityRecordItem));
      std::strcpy(item->name, "I1");
      item->flags = 1;
      EXPECT_EQ(end(7), 0u);
      // Confirms the premise of the test: at this point the record's bits in the byte are gone.
      EXPECT_EQ(given(1), 0);
    }
    tags(":RECORD", ":ERECORD");
    end(6);
    EXPECT_EQ(messages(), (Messages{"1111 ALTSPEC|WORKSTOR     ", "1111 :TITLE|WORKSTOR     "}));
  }
}

// Both items get a definition when they start. At the record's end the shared one (flag bit 1 off)
// loses it, while the non-shared one must keep the very same object, hence the pointer saved
// beforehand.
TEST_F(RecordKinds, SharedDefinitionsAreDroppedAtTheEnd) {
  fresh();
  record({2, "SERIAL", false, true});
  tags(":RECORD", ":RECDITEM");
  auto* shared = static_cast<RecordItemImport*>(gi(kEsfEntityRecordItem));
  std::strcpy(shared->name, "S");
  auto* own = static_cast<RecordItemImport*>(gi(kEsfEntityRecordItem));
  std::strcpy(own->name, "O");
  own->flags = 1;
  ItemCoreImport* ownCore = own->definition.get();
  tags(":RECORD", ":ERECORD");
  EXPECT_EQ(end(6), 0u);
  EXPECT_FALSE(shared->definition);
  EXPECT_EQ(own->definition.get(), ownCore);
}

// The services are plain function pointers and can't capture anything, so answers and the call log
// go through globals. The test sets or clears them again for each case.
uint32_t g_columnsAnswer = 0, g_contentsAnswer = 0;
std::vector<std::string> g_tableCalls;
// Raises both flags as a check that files a message would. The test uses this to see that the end
// step keeps the member error but undoes the change to the issued bit.
uint32_t columnsCheck(ProcedureContext* env, void*) {
  g_tableCalls.push_back("columns");
  esfParseState(env)->flags |= kEsfParseIssued | kEsfParseMemberError;
  return g_columnsAnswer;
}
uint32_t contentsLayout(ProcedureContext*, void*) {
  g_tableCalls.push_back("contents");
  return g_contentsAnswer;
}

// The column check is called in all cases; the contents layout is called when a contents block
// exists but has no rows yet.
TEST_F(EntityKinds, TableEndCallsItsServices) {
  EsfSetTableColumnsCheck(columnsCheck);
  EsfSetTableContentsService(contentsLayout);
  struct Case {
    const char* what;
    bool named;
    int contents;  // 0 none, 1 a block without rows, 2 a block with a row
    // Answers of the two fakes, and the result expected from them. The largest number wins: 0 and
    // 1153 give 1153, and a missing name's 1289 beats both 4 and 20.
    uint32_t columns, layout, result;
    std::vector<std::string> calls;
  } const cases[] = {
      {"no contents block", true, 0, 4, 0, 4, {"columns"}},
      {"a block without rows", true, 1, 0, 1153, 1153, {"columns", "contents"}},
      {"a block with rows", true, 2, 0, 0, 0, {"columns"}},
      {"no name: the larger result wins", false, 1, 4, 0, 1289, {"columns", "contents"}},
      {"no memory in the layout", false, 1, 8, 20, 1289, {"columns", "contents"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    if (!c.named) name("");
    tags(":TBLE", ":TBLE");
    auto* table = static_cast<ExpandedTbl*>(gi(kEsfEntityTable));
    if (c.contents > 0) {
      auto* block = static_cast<TableContents*>(EsfAllocateRecord(run->env, sizeof(TableContents), false));
      // Linked by hand in place of a contents start, so that a block without rows can be set up on
      // its own.
      table->contents.set(block);
      if (c.contents == 2) block->rows.set(static_cast<ContentsRow*>(EsfAllocateRecord(run->env, 20, false)));
    }
    tags(":TBLE", ":COLUMN");
    auto* shared = static_cast<RecordItemImport*>(gi(kEsfEntityRecordItem));
    g_columnsAnswer = c.columns;
    g_contentsAnswer = c.layout;
    g_tableCalls.clear();
    tags(":TBLE", ":ETBLE");
    EXPECT_EQ(end(21), c.result);
    // Without a name the step files its own 1289, and that is what leaves the issued bit set.
    EXPECT_EQ(g_tableCalls, c.calls);
    // The column check marks the table but leaves the issued bit as it was.
    EXPECT_EQ(work()->flags & kEsfParseIssued, c.named ? 0 : kEsfParseIssued);
    EXPECT_TRUE(marked());
    EXPECT_FALSE(shared->definition);
  }
}

// ----- items of records and tables -------------------------------------------

struct ItemCase {
  const char* what;
  const char* entity;
  uint8_t org;
  const char* name;
  bool nonShared;
  uint8_t type;
  // The first goes to actionByte, the other four to action bytes 1 to 4.
  uint8_t given, given1, given2, has3, has4;
  // Can be 0 although messages are expected: KEY outside an SQL row files 1111 and still returns
  // 0. A missing name and a UNICODE type on an S code page are the cases that return a number.
  uint32_t result = 0;
  Messages expected = {};
  uint16_t bytes = 0;
};

class ItemKinds : public RecordKinds {
 protected:
  // Starts the owner named by the entity, then the item, and only then writes the case's values,
  // because the start steps preset them. The given bytes are assigned and not or-ed, so nothing
  // from the owner's start carries over.
  RecordItemImport* item(const ItemCase& c) {
    if (std::strcmp(c.entity, ":RECORD") == 0) {
      record({c.org, c.org == 6 ? "SQLROW" : "INDEXED", true, true});
      // Replaces the placeholder key, so that an item called KEYITEM is the record's key.
      std::strcpy(static_cast<RecordImport*>(state()->memberRecords[0])->stored.key, "KEYITEM");
      tags(":RECORD", ":RECDITEM");
    } else {
      tags(":TBLE", ":TBLE");
      gi(kEsfEntityTable);
      tags(":TBLE", ":DEFITEM");
    }
    auto* it = static_cast<RecordItemImport*>(gi(kEsfEntityRecordItem));
    std::strcpy(it->name, c.name);
    // Overrides the shared or non-shared choice that the start step made from the owner's flags.
    it->flags = c.nonShared ? 1 : 0;
    it->definition->stored.type = c.type;
    work()->actionByte = c.given;
    given(1) = c.given1;
    given(2) = c.given2;
    given(3) = c.has3;
    given(4) = c.has4;
    return it;
  }
};

// Shared items may not redefine what their definition holds, and each such keyword gives its own
// 1173. The rule depends on the owner: BYTES is reported for an item of a record but accepted for
// a column of a table, where EVENSQL is reported.
TEST_F(ItemKinds, ItemEnd) {
  const std::string indexed = "INDEXED      ";
  const ItemCase cases[] = {
      {"no name: the byte count is still set", ":RECORD", 0, "", true, 8, 0, 0, 0, 0, 0, 1289,
       {"1289 NAME|:RECDITEM"}, 2},
      {"KEY outside an SQL row", ":RECORD", 0, "A", true, 1, kEsfGivenItemKey, 0, 0, 0, 0, 0,
       {"1111 KEY|" + indexed}, 3},
      {"NUMC keeps its bytes", ":RECORD", 0, "A", true, 6, 0, 0, 0, 0, 0, 0, {}, 3},
      {"PACF gets 2", ":RECORD", 0, "A", true, 8, 0, 0, 0, 0, 0, 0, {}, 2},
      {"shared item of a record", ":RECORD", 0, "A", false, 1, 0, kEsfGivenBytes | kEsfGivenDecimals | kEsfGivenType,
       0, 0, kEsfHasGenEdits | kEsfHasNumEdits | kEsfHasUiMessages, 0,
       {"1173 BYTES", "1173 DECIMALS", "1173 TYPE", "1173 GENEDITS", "1173 NUMEDITS", "1173 UIMSGS"}, 3},
      {"shared column with BYTES", ":TBLE", 0, "A", false, 1, 0, kEsfGivenBytes, 0, 0, 0, 0, {}, 3},
      {"shared column with EVENSQL", ":TBLE", 0, "A", false, 1, 0, kEsfGivenEvenSql, 0, 0, 0, 0, {"1173 EVENSQL"}, 3},
      {"UNICODE on an S code page", ":TBLE", 0, "A", true, 9, 0, 0, 0, 0, 0, 1295, {"1295 TYPE"}, 6},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // In force for all cases, which also shows that types other than UNICODE don't react to it.
    run->env->nlsBytes[1] = 'S';
    RecordItemImport* it = item(c);
    EXPECT_EQ(end(std::strcmp(c.entity, ":RECORD") == 0 ? 7 : 28), c.result);
    EXPECT_EQ(messages(), c.expected);
    EXPECT_EQ(it->definition->stored.bytes, c.bytes);
    // Action byte 1 must be empty after the end step, or the next item would inherit keywords it
    // never had.
    EXPECT_EQ(given(1), 0);
  }
}

// The item named as the record's key gets bit 0x02 in its SQL column in both runs. If KEY was
// written but switched off, the step adds 1123 and sets the bit anyway.
TEST_F(ItemKinds, KeyOfAnSqlRowRecord) {
  for (bool keyGivenOff : {false, true}) {
    SCOPED_TRACE(keyGivenOff ? "KEY written off" : "KEY not written");
    fresh();
    RecordItemImport* it =
        item({"", ":RECORD", 6, "KEYITEM", true, 1, static_cast<uint8_t>(keyGivenOff ? kEsfGivenItemKey : 0), 0, 0, 0, 0});
    ASSERT_TRUE(it->sqlColumn);
    EXPECT_EQ(end(7), 0u);
    // The insert is the whole 32-byte name field: 7 letters followed by 25 zero bytes.
    EXPECT_EQ(messages(), keyGivenOff ? Messages{"1123 KEYITEM" + std::string(25, '\0')} : Messages{});
    EXPECT_EQ(it->sqlColumn->flags & 0x02, 0x02);
  }
}

// The second pass carries the bit that says 1174 was already reported and must stay silent. The
// item is set up as shared, and the end step itself has to make a filler non-shared.
TEST_F(ItemKinds, FillerItemsAreNonSharedAndReportUsageOnce) {
  fresh();
  for (int n = 0; n < 2; ++n) {
    RecordItemImport* it =
        item({"", ":RECORD", 0, "*", false, 1, 0, 0, static_cast<uint8_t>(kEsfGivenRecordUsage | kEsfGivenItemUsage | (n == 1 ? kEsfReported1174 : 0)), 0, 0});
    EXPECT_EQ(end(7), 0u);
    EXPECT_EQ(messages(), n == 0 ? Messages{"1174"} : Messages{});
    EXPECT_EQ(it->flags & 1, 1);
    // The item's usage bit is spent, while the record's usage and the reported bit stay for the
    // items that follow.
    EXPECT_EQ(given(2), kEsfGivenRecordUsage | kEsfReported1174);
    EXPECT_FALSE(marked());
  }
}

// Checks combinations that the user-interface type of an item forbids. The messages name the types
// used here: 0 is NONE, 1 INPUT, 2 OUTPUT and 7 FORM.
TEST_F(ItemKinds, UserInterfaceRules) {
  struct Case {
    const char* what;
    const char* name;
    uint8_t uiType;
    uint32_t editOrder;
    bool occursFrom, selIndex, linkData, program, firstUi;
    // Tell the step which blocks were given, apart from the records themselves. In the last case
    // four bits give three messages, because edit help and general edits are reported together as
    // GENEDITS.
    uint8_t has3, has4;
    // SELINDEX needs an array: with 1 it gives 1132, with 3 it passes.
    uint16_t occurs;
    Messages expected;
  } const cases[] = {
      {"EDITORDR with OUTPUT", "A", 2, 5, false, false, false, false, false, 0, 0, 1,
       {"1137 EDITORDR|OUTPUT      "}},
      {"EDITORDR with INPUT", "A", 1, 5, false, false, false, false, false, 0, 0, 1, {}},
      {"filler with a UI type", "*", 2, 0, false, false, false, false, false, 0, 0, 1, {"1131"}},
      {"OCCURSFR with NONE", "A", 0, 0, true, false, false, false, false, 0, 0, 1, {"1137 OCCURSFR|NONE        "}},
      {"SELINDEX once", "A", 1, 0, false, true, false, false, false, 0, 0, 1, {"1132 SELINDEX"}},
      {"SELINDEX of an array", "A", 1, 0, false, true, false, false, false, 0, 0, 3, {}},
      {"link data with INPUT", "A", 1, 0, false, false, true, true, true, kEsfHasLinkData, 0, 1,
       {"1137 LINKDATA|INPUT       "}},
      {"link data without PROGRAM", "A", 6, 0, false, false, true, false, true, kEsfHasLinkData, 0, 1,
       {"1135 PROGRAM|LINKDATA"}},
      {"LINKPARM with FORM and no link data", "A", 7, 0, false, false, false, false, false, kEsfHasLinkParm, 0, 1,
       {"1286 LINKPARM|RECORD"}},
      {"LINKPARM without FIRSTUI", "A", 7, 0, false, false, true, true, false, kEsfHasLinkParm | kEsfHasLinkData, 0, 1,
       {"1136"}},
      {"INITIAL with OUTPUT", "A", 2, 0, false, false, false, false, false, kEsfHasInitial, 0, 1,
       {"1137 INITIAL|OUTPUT      "}},
      {"edits with FORM", "A", 7, 0, false, false, false, false, false, 0,
       kEsfHasEditHelp | kEsfHasUiGenEdits | kEsfHasUiMessages | kEsfHasNumEdits, 1,
       {"1137 GENEDITS|FORM        ", "1137 UIMSGS|FORM        ", "1137 NUMEDITS|FORM        "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    RecordItemImport* it = item({"", ":RECORD", 7, c.name, true, 1, 0, 0, 0, c.has3,
                                 static_cast<uint8_t>(c.has4 | kEsfHasUiProperties)});
    it->occurs = c.occurs;
    // The records are put straight into pointers 5, 6 and 11, where the end step looks for them,
    // and not made through the start step.
    auto* ui = static_cast<UIItem*>(EsfAllocateRecord(run->env, sizeof(UIItem), false));
    ui->uiType = c.uiType;
    ui->editOrder = c.editOrder;
    if (c.occursFrom) std::strcpy(ui->occursFrom, "X");
    if (c.selIndex) std::strcpy(ui->selectionIndex, "X");
    work()->recordPointers[5] = ui;
    work()->recordPointers[6] = EsfAllocateRecord(run->env, sizeof(UIProperties), false);
    auto* link = static_cast<LinkData*>(EsfAllocateRecord(run->env, sizeof(LinkData), false));
    if (c.program) std::memcpy(link->program, "P", 1);
    if (c.firstUi) std::memcpy(link->firstUi, "F", 1);
    // The link record always exists, but it is attached only when the case has link data. LINKPARM
    // without it must give 1286.
    work()->recordPointers[11] = c.linkData ? link : nullptr;
    work()->recordPointers[0] = it;
    // These rules never change the result; the messages and the member error mark are the sole
    // signs of a violation.
    EXPECT_EQ(end(7), 0u);
    EXPECT_EQ(messages(), c.expected);
    EXPECT_EQ(marked(), !c.expected.empty());
  }
}

}  // namespace
