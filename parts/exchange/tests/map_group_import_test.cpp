// Map group members through the whole import: the areas as the part's end finds
// them, filed under their devices, and the messages of the area statements.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "import_forms.h"
#include "esf_actions.h"

using namespace export_test;

namespace {

// One filed area with the kind and device it was filed under. Equality covers every member, so a
// test states the defaults as well.
struct Area {
  uint8_t kind = 0, device = 0;
  uint16_t rows = 0, columns = 0, startRow = 0, startColumn = 0, maxRows = 0, maxColumns = 0;
  bool operator==(const Area&) const = default;
};
// The plus signs turn the byte values into integers; without them the stream would write them as
// characters. Kind '3' therefore prints as 51.
std::ostream& operator<<(std::ostream& os, const Area& a) {
  return os << "{kind " << +a.kind << " device " << +a.device << " size " << a.rows << "x" << a.columns << " at "
            << a.startRow << "/" << a.startColumn << " max " << a.maxRows << "x" << a.maxColumns << "}";
}

// The device list as the group's end finds it.
std::vector<Area> filed;
// Tells a group that ended with no areas from one whose end action never ran, since both leave
// filed empty.
bool ended = false;
EsfActionBody builtinGroupEnd = nullptr;
constexpr uint16_t kGroupEnd = 3;

// Copies the areas before the built-in end action runs. The order matters because buildHead puts
// the group head into slot 0, the slot from which the first area is read here.
void takeSnapshot(EsfActionFrame& f) {
  ended = true;
  const ImportState* state = contextState(f.env);
  // Stops at the count of filed records, and at 28 in any case.
  for (uint32_t i = 0; i < f.work->memberRecordCount && i < 28; ++i) {
    const auto* a = static_cast<const EsfAreaImport*>(state->memberRecords[i]);
    if (a == nullptr) continue;
    // The two counters at the same index hold the kind and the device of the area, so records and
    // counters have to be read in step.
    filed.push_back({state->memberCounters[i][0], state->memberCounters[i][1], a->rows, a->columns, a->startRow,
                     a->startColumn, a->maxRows, a->maxColumns});
  }
  builtinGroupEnd(f);
}

// A stand-in for the group's check: it builds an empty group head, so that the
// member can be stored.
uint32_t buildHead(ProcedureContext* env, uint16_t check) {
  constexpr uint16_t kMapGroupCheck = 2;
  // The service is asked for other checks too; those pass with 0 and build nothing.
  if (check != kMapGroupCheck) return 0;
  auto* head = static_cast<unsigned char*>(EsfAllocateRecord(env, sizeof(ExpandedGrp), false));
  // 20 is the code for a run that cannot go on, here because memory for the head ran out.
  if (head == nullptr) return 20;
  const unsigned char signature[8] = {0x93, 0xA7, 0xC3, 0xD0, 1, 0, 0, 0};
  std::memcpy(head, signature, sizeof signature);
  contextState(env)->memberRecords[0] = head;
  return 0;
}

// Wraps the group's end action with the snapshot and swaps the part check for buildHead, so that
// whole group texts can be imported and stored.
class MapGroupImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    builtinGroupEnd = EsfActionBodyOf(kGroupEnd);
    EsfSetActionBody(kGroupEnd, takeSnapshot);
    bindCheck(buildHead);
  }
  void TearDown() override {
    EsfSetActionBody(kGroupEnd, nullptr);
    EsfSetActionServices(nullptr);
    CmnTerminate();
  }
  static void bindCheck(uint32_t (*check)(ProcedureContext*, uint16_t)) {
    // Starts from the library's own services and changes the part check alone, so the import
    // otherwise works as usual. A null check is allowed and leaves the group without a head.
    EsfActionServices services = EsfLibraryActionServices();
    services.partCheck = check;
    EsfSetActionServices(&services);
  }
  Imported run(const std::string& areas) {
    // The snapshot appends and ended stays set, so both are reset before each import.
    filed.clear();
    ended = false;
    return import(":MAPG GRPNAME=G1.\n" + areas + ":EMAPG.\n");
  }
};

// Indexes into the device table. kNumbered is the device that texts write as 7001, and kDsp is
// DSP-M2.
constexpr uint8_t kAnyD = 18, kAny1D = 13, kNumbered = 19, kDsp = 0;

TEST_F(MapGroupImportTest, AreaStatements) {
  struct Case {
    const char* what;
    std::string areas;
    std::vector<std::string> messages;
    // A refused half of SIZE is stored as 0 beside the good one: 256 80 gives 0 x 80. With both
    // halves 0 the device's own size is taken, 62 x 132 for ANY-D. A refused half of STARTPOS
    // falls back to 1, so 0 5 starts at 1/5.
    std::vector<Area> filed;
  } const cases[] = {
      {"size, start and device",
       ":AREA SIZE=24 80 STARTPOS=1 1 DEVICE=ANY-D.\n",
       {},
       {{'3', kAnyD, 24, 80, 1, 1, 204, 160}}},
      {"no period", ":AREA SIZE=24 80 STARTPOS=2 3 DEVICE=ANY-D\n", {}, {{'3', kAnyD, 24, 80, 2, 3, 204, 160}}},
      {"without DEVICE", ":AREA SIZE=24 80.\n", {"1289 DEVICE|:AREA"}, {}},
      {"SIZE 256 80", ":AREA SIZE=256 80 DEVICE=ANY-D.\n", {"1304 SIZE"}, {{'3', kAnyD, 0, 80, 1, 1, 204, 160}}},
      {"SIZE 24 161", ":AREA SIZE=24 161 DEVICE=ANY-D.\n", {"1304 SIZE"}, {{'3', kAnyD, 24, 0, 1, 1, 204, 160}}},
      {"SIZE 0 0 takes the device's size",
       ":AREA SIZE=0 0 DEVICE=ANY-D.\n",
       {"1304 SIZE", "1304 SIZE"},
       {{'3', kAnyD, 62, 132, 1, 1, 204, 160}}},
      {"STARTPOS 0 5",
       ":AREA STARTPOS=0 5 DEVICE=ANY-D.\n",
       {"1304 STARTPOS"},
       {{'3', kAnyD, 62, 132, 1, 5, 204, 160}}},
      {"STARTPOS 255 160", ":AREA STARTPOS=255 160 DEVICE=ANY-D.\n", {}, {{'3', kAnyD, 62, 132, 255, 160, 204, 160}}},
      {"without SIZE", ":AREA DEVICE=ANY-D.\n", {}, {{'3', kAnyD, 62, 132, 1, 1, 204, 160}}},
      {"SIZE after DEVICE", ":AREA DEVICE=ANY-D SIZE=10 20.\n", {}, {{'3', kAnyD, 10, 20, 1, 1, 204, 160}}},
      {"the numbered device", ":AREA DEVICE=7001.\n", {}, {{'3', kNumbered, 66, 132, 1, 1, 248, 132}}},
      {"another number", ":AREA DEVICE=42.\n", {"1295 DEVICE"}, {}},
      {"two areas in input order",
       ":AREA DEVICE=ANY-1D.\n:AREA SIZE=12 40 DEVICE=DSP-M2.\n",
       {},
       {{'3', kAny1D, 12, 80, 1, 1, 12, 80}, {'3', kDsp, 12, 40, 1, 1, 24, 80}}},
      {"one device twice", ":AREA DEVICE=ANY-1D.\n:AREA DEVICE=ANY-1D.\n", {"1268 ANY-1D"}, {}},
      {"DEVICE does not carry to the next area", ":AREA DEVICE=ANY-1D.\n:AREA SIZE=1 1.\n", {"1289 DEVICE|:AREA"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(c.areas);
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_TRUE(ended);
    if (c.messages.empty()) {
      EXPECT_EQ(filed, c.filed);
      ASSERT_EQ(in.headers.size(), 1u);
      EXPECT_EQ(in.headers[0].type, kMemberGrp);
      EXPECT_STREQ(in.headers[0].name, "G1");
    } else {
      EXPECT_TRUE(in.headers.empty());
      // With messages expected, an empty list means that the areas are not compared, not that none
      // were filed.
      if (!c.filed.empty()) {
        EXPECT_EQ(filed, c.filed);
      }
    }
  }
}

TEST_F(MapGroupImportTest, MessageLinesAndInserts) {
  // 1289 names the tag in 9 characters.
  Imported in = run("\n:AREA SIZE=24 80\n   STARTPOS=1 1.\n");
  ASSERT_EQ(in.messages.size(), 1u);
  // The tag is padded with four blanks to nine characters. The other tests expect the same message
  // without blanks through sameMessages, so the exact width is held here.
  EXPECT_EQ(in.messages[0], "1289 DEVICE|:AREA    ");
  in = run(":AREA DEVICE=3.\n");
  ASSERT_EQ(in.messages.size(), 1u);
  // The keyword is padded too, here to eight characters.
  EXPECT_EQ(in.messages[0], "1295 DEVICE  ");
}

TEST_F(MapGroupImportTest, NumberedDeviceInAMapsList) {
  filed.clear();
  // A map's DEVICES list accepts the same number, 7001, beside device names; 77 in the next import
  // is refused with 1295.
  Imported in = import(":MAP GRPNAME=G1 MAPNAME=M1 MAPSIZE=24 80 DEVICES=7001 DSP-M2.\n:EMAP.\n");
  EXPECT_TRUE(sameMessages(in.messages, {}));
  in = import(":MAP GRPNAME=G1 MAPNAME=M1 MAPSIZE=24 80 DEVICES=DSP-M2 77.\n:EMAP.\n");
  EXPECT_TRUE(sameMessages(in.messages, {"1295 DEVICES"}));
}

TEST_F(MapGroupImportTest, GroupWithoutBuiltHeadIsNotStored) {
  // Without a check that builds the group's head the areas are not written as
  // a group: the member is reported and left out.
  bindCheck(nullptr);
  Imported in = run(":AREA DEVICE=ANY-D.\n");
  EXPECT_TRUE(sameMessages(in.messages, {"1296 :MAPG"}));
  EXPECT_TRUE(in.headers.empty());
  EXPECT_EQ(in.stored, std::vector<char>{'0'});
  // The next member of the run is read as usual.
  in = import(":MAPG GRPNAME=G1.\n:AREA DEVICE=ANY-D.\n:EMAPG.\n:TBLE NAME=T1.\n:ETBLE.\n");
  // The flags follow the members in input order: the group without a head is '0' and the table
  // after it '1', so the failure does not spread.
  EXPECT_EQ(in.stored, (std::vector<char>{'0', '1'}));
}

}  // namespace
