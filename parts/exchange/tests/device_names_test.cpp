// Device names of maps and map-group areas, on records made by the
// start-of-entity step and nesting stacks built by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "entity_start.h"
#include "exchange_fixture.h"
#include "zvqcmn40.h"
#include "esf_actions.h"

namespace {

// Checks how QYWPEFDL turns a device list into selections and sizes, with kind 1 for a map and
// kind 2 for a map-group area. A case first gets a fresh record, from QYWPEFGI or from the tag's
// action, then lays the keyword, an equals sign and the names on the nesting stack, and then runs
// the step. Results are read back from the record, the work flags, the member counters and the
// filed messages. The keyword and tag in the work area are shared by the helpers and stay as SetUp
// left them unless a test replaces them.
class Devices : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    run = std::make_unique<esf_test::Run>(":QYWE 441\n:MAP NAME=A.\n");
    ASSERT_EQ(run->openCode, 0u);
    // No token is parsed for the list, so the keyword and tag are put in place by hand,
    // blank-padded to 8 and 9 characters.
    std::memcpy(work()->keyword, "DEVICES ", 8);
    std::memcpy(work()->currentTag, ":MAP     ", 9);
  }
  void TearDown() override {
    // Takes run->env, so it has to come before the run is reset.
    QYWPEFCL(run->env);
    run.reset();
    CmnTerminate();
  }
  ImportWork* work() const { return run->work(); }
  // Builds a whole token: the text is blanked to its full width before the name is copied in, and
  // length counts just the name. The text must fit the entry.
  void push(const std::string& text) {
    EsfToken& t = esfNestingStack(run->env)[work()->nestingDepth++];
    t = EsfToken{};
    std::memset(t.text, ' ', sizeof t.text);
    t.length = static_cast<uint16_t>(text.size());
    std::memcpy(t.text, text.data(), text.size());
    t.line = work()->inputLine;
  }
  // Entry 0 is left as it is and the depth restarts at 1, so the keyword lands in entry 1, the
  // equals sign in entry 2 and the names from entry 3 on. Two names leave a depth of 5.
  void list(const std::vector<std::string>& names) {
    work()->nestingDepth = 1;
    push("DEVICES");
    push("=");
    for (const auto& n : names) push(n);
  }
  // Reads from seen without moving it, so repeated calls return the same messages again until a
  // test sets seen itself.
  std::vector<unsigned> numbers() const {
    std::vector<unsigned> out;
    const auto filed = run->filed();
    for (size_t i = seen; i < filed.size(); ++i) out.push_back(filed[i].number);
    return out;
  }
  // Lists the selected codes in ascending order, whatever order the names came in, with a blank
  // after each: codes 0 and 4 give "0 4 ".
  static std::string selected(const ExpandedMap* map) {
    std::string out;
    for (int code = 0; code < 24; ++code)
      if (map->devices[code] == 'S') out += std::to_string(code) + " ";
    return out;
  }

  std::unique_ptr<esf_test::Run> run;
  size_t seen = 0;  // messages filed before the case
};

TEST_F(Devices, MapLists) {
  struct Case {
    std::vector<std::string> names;
    uint16_t rows, columns;  // a size given before the list (0 0: none)
    uint32_t result;
    std::vector<unsigned> messages;
    std::string selection;
    uint16_t endRows, endColumns;
  };
  // With no size given beforehand, a further device can lower the result: DSP-M2 beside an unknown
  // name ends at 24 by 80, beside DSP-M1 at 12 by 80, beside DSP-S2 at 12 by 40. A size of 20 by
  // 70 set first stays. A repeated name returns 1294 but leaves the first selection and its size,
  // and an unknown name is passed over without a message.
  const Case cases[] = {
      {{"DSP-M2", "DSP-M1"}, 0, 0, 0, {}, "0 4 ", 12, 80},
      {{"DSP-M2", "DSP-S2"}, 0, 0, 0, {}, "0 2 ", 12, 40},
      {{"DSP-M2", "DSP-M1"}, 20, 70, 0, {}, "0 4 ", 20, 70},
      {{"DSP-M2", "DSP-M2"}, 0, 0, 1294, {1294}, "0 ", 24, 80},
      {{"CVTD-M1", "CVTD-M2"}, 0, 0, 0, {1292, 1209, 1209}, "13 14 ", 12, 80},
      {{"CVTD-M1", "DSP-M3"}, 0, 0, 0, {1292}, "5 ", 32, 80},
      {{"NOSUCH", "DSP-M2"}, 0, 0, 0, {}, "0 ", 24, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names[0] + " " + c.names[1]);
    QYWPEFCL(run->env);
    // Taken after the clean-up and before the new record, so numbers() covers this case alone.
    seen = run->filed().size();
    // Flag bits would otherwise carry over, and the duplicate's 0x01 would fail the rows after it.
    work()->flags = 0;
    ASSERT_EQ(QYWPEFGI(run->env, kEsfEntityMap), 0u);
    auto* map = static_cast<ExpandedMap*>(work()->recordPointers[0]);
    map->mapLines = c.rows;
    map->mapColumns = c.columns;
    list(c.names);
    EXPECT_EQ(QYWPEFDL(run->env, 1), c.result);
    EXPECT_EQ(numbers(), c.messages);
    EXPECT_EQ(selected(map), c.selection);
    EXPECT_EQ(map->mapLines, c.endRows);
    EXPECT_EQ(map->mapColumns, c.endColumns);
    EXPECT_EQ((work()->flags & 0x01) != 0, c.result != 0);  // only a duplicate marks the member
    EXPECT_TRUE(work()->flags & 0x02);
  }
}

TEST_F(Devices, AFaultOfTheListDoesNotStopTheRun) {
  // The map actions reach the step through the action services: a duplicate is
  // a message of the member, not a stop.
  const EsfActionServices services = EsfLibraryActionServices();
  EsfSetActionServices(&services);
  MemberHeader header{};
  EsfMemberBody body{};
  // Action 38 is the one run for a :MAP tag. It must precede action 49, because this test makes no
  // record itself and reads the map back through currentMap.
  QYWPEFA1(run->env, &header, &body, 38);
  list({"DSP-M2", "DSP-M2"});
  QYWPEFA1(run->env, &header, &body, 49);
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1294}));
  EXPECT_EQ(work()->highestSeverity, 0u);
  EXPECT_EQ(static_cast<ExpandedMap*>(run->state()->currentMap)->devices[0], 'S');
}

TEST_F(Devices, DoubleByteDeviceSetsTheParseFlag) {
  ASSERT_EQ(QYWPEFGI(run->env, kEsfEntityMap), 0u);
  list({"DBDSP"});
  EXPECT_EQ(QYWPEFDL(run->env, 1), 0u);
  EXPECT_TRUE(work()->flags & 0x10);
}

TEST_F(Devices, GroupAreas) {
  // The area keyword replaces the one from SetUp; it comes back as the second insert of message
  // 1268 below.
  std::memcpy(work()->keyword, "DEVICE  ", 8);
  ASSERT_EQ(QYWPEFGI(run->env, kEsfEntityArea), 0u);
  auto* first = static_cast<EsfAreaImport*>(work()->recordPointers[0]);
  list({"ANY-D"});
  EXPECT_EQ(QYWPEFDL(run->env, 2), 0u);
  EXPECT_EQ(first->maxRows, 204);
  EXPECT_EQ(first->maxColumns, 160);
  // The area had no rows or columns set, so it receives 62 by 132, which is below the maximum of
  // 204 by 160.
  EXPECT_EQ(first->rows, 62);
  EXPECT_EQ(first->columns, 132);
  EXPECT_EQ(work()->memberRecordCount, 1);
  EXPECT_EQ(run->state()->memberCounters[0][0], '3');
  EXPECT_EQ(run->state()->memberCounters[0][1], 18);
  EXPECT_EQ(run->state()->memberRecords[0], first);

  // The same device again: 1268, no new level, sizes still set.
  ASSERT_EQ(QYWPEFGI(run->env, kEsfEntityArea), 0u);
  // A size is set on this record before the step, so the checks can tell a kept 10 by 20 from the
  // 62 by 132 filled in above.
  auto* second = static_cast<EsfAreaImport*>(work()->recordPointers[0]);
  second->rows = 10;
  second->columns = 20;
  list({"ANY-D"});
  EXPECT_EQ(QYWPEFDL(run->env, 2), 1268u);
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1268}));
  EXPECT_EQ(run->filed()[0].inserts, (std::vector<std::string>{"ANY-D   ", "DEVICE  "}));
  EXPECT_EQ(work()->memberRecordCount, 1);
  EXPECT_EQ(second->maxRows, 204);
  EXPECT_EQ(second->rows, 10);
  EXPECT_EQ(second->columns, 20);

  // Printers keep below 32768 cells; an unknown device records 255 and keeps its size.
  const struct {
    const char* name;
    uint16_t maxRows, code;
  } more[] = {{"7001", 248, 19}, {"DBPRT", 207, 23}, {"NOSUCH", 0, 255}, {"CVTD-M2", 24, 252}};
  for (const auto& m : more) {
    SCOPED_TRACE(m.name);
    ASSERT_EQ(QYWPEFGI(run->env, kEsfEntityArea), 0u);
    auto* area = static_cast<EsfAreaImport*>(work()->recordPointers[0]);
    area->rows = 5;
    list({m.name});
    EXPECT_EQ(QYWPEFDL(run->env, 2), 0u);
    EXPECT_EQ(area->maxRows, m.maxRows);
    EXPECT_EQ(area->rows, 5);
    // The newest level sits at count minus one; the unknown device is found there too, so it takes
    // a level like the others.
    EXPECT_EQ(run->state()->memberCounters[work()->memberRecordCount - 1][1], m.code);
  }
}

}  // namespace
