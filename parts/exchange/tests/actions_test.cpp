// The semantic actions of the exchange import, with plain stand-ins for the
// services they call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exchange_fixture.h"
#include "zvqcmn40.h"
#include "esf_actions.h"

namespace {

// What the fake services were asked for, in call order. It is global because the services are free
// functions that get no pointer to the fixture.
struct Calls {
  std::vector<uint16_t> defaults, checks, created;
} g_calls;

// Makes a bare record of the right size for each kind the tests need. The map head gets
// kEsfMapHeadImportBytes behind the ExpandedMap, room that exists only during the import. An
// unlisted kind answers 0 and leaves *record as it was.
uint32_t standInCreate(ProcedureContext*, uint16_t kind, void** record) {
  g_calls.created.push_back(kind);
  uint32_t size = 0;
  switch (kind) {
    case kEsfRecordMapHead: size = sizeof(ExpandedMap) + kEsfMapHeadImportBytes; break;
    case kEsfRecordConstantField: case kEsfRecordVariableField: size = sizeof(MapField); break;
    case kEsfRecordMapEdits: size = sizeof(MapEdits); break;
    case kEsfRecordMapNumEdits: size = sizeof(MapNumEdits); break;
    case kEsfRecordModelInfo: size = sizeof(ModelInfoRecord); break;
    default: return 0;
  }
  *record = CmnMalloc(size);
  // A variable field needs its second record at once, since the edit links the tests read are in
  // it. A constant field gets none.
  if (kind == kEsfRecordVariableField)
    static_cast<MapField*>(*record)->variable.set(static_cast<MapFieldVar*>(CmnMalloc(sizeof(MapFieldVar))));
  return 0;
}

// Reads a number from the nesting stack, where below counts down from the top: with STARTPOS = 5
// 10 on the stack, 0 finds "10" and 1 finds "5". Widths other than 8 and 16 store nothing. There
// is no range check, so the tests here cannot show how a number that is too large is treated.
uint32_t standInNumbers(ProcedureContext* env, uint32_t below, uint16_t, uint32_t, uint32_t, uint8_t bits,
                        void* field) {
  ImportWork* work = esfParseState(env);
  const EsfToken& t = esfNestingStack(env)[work->nestingDepth - 1 - below];
  // The text is taken by its length and not up to a zero. A word without digits gives 0.
  uint32_t v = static_cast<uint32_t>(std::strtoul(std::string(t.text, t.length).c_str(), nullptr, 10));
  if (bits == 8) *static_cast<uint8_t*>(field) = static_cast<uint8_t>(v);
  if (bits == 16) std::memcpy(field, &v, 2);
  work->flags |= 0x02;
  return 0;
}

uint32_t standInDefaults(ProcedureContext*, MemberHeader*, uint16_t kind) {
  g_calls.defaults.push_back(kind);
  return 0;
}
uint32_t standInCheck(ProcedureContext*, uint16_t check) {
  g_calls.checks.push_back(check);
  return 0;
}

// Calls the semantic actions directly by their code numbers, without any scan. Each test builds by
// hand what the parser would have left: the tag, the keyword and the values on the nesting stack.
// It then calls act and reads the records through the run's state slots. The order of pushes and
// calls therefore has to follow the order in which the parser meets the words.
class Actions : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    // Has to come first, because the run and the fake services allocate through the common
    // services.
    ASSERT_EQ(CmnInitialize(&s), 0u);
    EsfActionServices services;
    services.createRecord = standInCreate;
    services.numbers = standInNumbers;
    services.defaults = standInDefaults;
    services.partCheck = standInCheck;
    EsfSetActionServices(&services);
    g_calls = Calls{};
    // The text holds nothing but the header record, so the run opens successfully and has no
    // member of its own to read.
    run = std::make_unique<esf_test::Run>(esf_test::text({":QYWE 440"}, "\n"));
    ASSERT_EQ(run->openCode, 0u);
    push(":MAP");  // the nesting stack always holds the tag in hand at entry 1
  }
  void TearDown() override {
    // The run is released before CmnTerminate, while the services it was opened under are still
    // up.
    run.reset();
    EsfSetActionServices(nullptr);
    CmnTerminate();
  }

  // Pushes a keyword's "=" and its values (a value "YES"/"NO" gets 1/0).
  void keyword(const char* name, const std::vector<std::string>& values) {
    std::memset(run->work()->keyword, ' ', 8);
    std::memcpy(run->work()->keyword, name, std::min<size_t>(std::strlen(name), 8));
    push("=");
    for (const std::string& v : values) push(v);
  }
  // Clears the entry before filling it, since an earlier, longer token may have used it. No bound
  // is tested, so the text must fit EsfToken and the depth must stay below the table's capacity.
  // The line is a fixed 7, because these tests do not look at line numbers.
  void push(const std::string& text) {
    EsfToken& t = esfNestingStack(run->env)[run->work()->nestingDepth++];
    t = EsfToken{};
    t.length = static_cast<uint16_t>(text.size());
    std::memcpy(t.text, text.data(), text.size());
    t.value = text == "YES" ? 1 : 0;
    t.line = 7;
  }
  // Header and body are the fixture's own, so what one action writes there is seen by the next one
  // in the same test.
  uint32_t act(uint32_t code) { return QYWPEFA1(run->env, &header, &body, code); }
  ExpandedMap* map() const { return static_cast<ExpandedMap*>(run->state()->mapHead); }
  // The slots are untyped. Slot 2 holds the field in hand, slot 3 its MapEdits and slot 4 its
  // MapNumEdits; a cast is right only after the action that fills the slot has run.
  MapField* field() const { return static_cast<MapField*>(run->state()->slots[2]); }
  std::vector<unsigned> numbers() const {
    std::vector<unsigned> out;
    for (auto m : run->messages()) out.push_back(m.first);
    return out;
  }
  // The tag has to be in currentTag before action 38, which takes the part's tag from it. All 9
  // characters are written so that nothing of an earlier tag is left.
  void startMap() {
    std::memcpy(run->work()->currentTag, ":MAP     ", 9);
    act(38);
  }

  std::unique_ptr<esf_test::Run> run;
  // SetUp does not reset header and body. A test with several cases has to clear the fields it
  // compares.
  MemberHeader header{};
  EsfMemberBody body{};
};

TEST_F(Actions, MapHeadingCreatesTheHeadAndStoresStartPositions) {
  startMap();
  ASSERT_NE(map(), nullptr);
  EXPECT_EQ(header.type, 0x10000000u);
  EXPECT_EQ(std::string(run->work()->partTag, 9), ":MAP     ");
  struct Case {
    std::string line, column;
    uint16_t wantLine, wantColumn;
  } const cases[] = {{"NEXT", "SAME", 0, 0xFFFF}, {"5", "10", 5, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " " + c.column);
    keyword("STARTPOS", {c.line, c.column});
    EXPECT_EQ(act(47), 0u);
    EXPECT_EQ(map()->startLine, c.wantLine);
    EXPECT_EQ(map()->startColumn, c.wantColumn);
    EXPECT_EQ(run->work()->nestingDepth, 1u) << "the keyword's values are popped down to the tag";
  }
}

TEST_F(Actions, OutlineSideGivenTwiceIsReportedAndKeepsTheBit) {
  startMap();
  act(113);
  ASSERT_NE(field(), nullptr);
  keyword("OUTLINE", {"OLEFT"});
  EXPECT_EQ(act(109), 0u);
  EXPECT_EQ(field()->flags & 0x08, 0x08);
  // The second call finds bit 0x08 already set, answers 1294 and marks the part as failed. It must
  // not toggle or clear the bit.
  EXPECT_EQ(act(109), 1294u);
  EXPECT_EQ(field()->flags & 0x08, 0x08);
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1294}));
  EXPECT_NE(run->work()->flags & 0x01, 0) << "the part is marked failed";
}

TEST_F(Actions, MessageNumberAfterAMinusIsStoredNegated) {
  startMap();
  act(113);
  // The sign is met before its number, so action 160 has to remember it until 154 stores the
  // value.
  act(160);  // "-"
  keyword("INVALMSG", {"5"});
  act(154);
  auto* edits = static_cast<MapEdits*>(run->state()->slots[3]);
  ASSERT_NE(edits, nullptr);
  // The field is 16 bits without a sign, so -5 is stored as 65536 - 5 = 65531.
  EXPECT_EQ(edits->invalidMsg, 65531);
  // The plus has to undo the remembered minus, or the next 5 would be stored as 65531 too.
  act(159);  // "+"
  keyword("EDITMSG", {"5"});
  act(157);
  EXPECT_EQ(edits->editMsg, 5);
}

TEST_F(Actions, VisitTypeAndTraceCategoryOfTheModelInformation) {
  act(17);
  auto* info = static_cast<ModelInfoRecord*>(run->state()->slots[6]);
  ASSERT_NE(info, nullptr);
  act(30);
  EXPECT_EQ(info->visitType, 32);
  act(25);
  // The second code replaces the first value: 1, not 32 and 1 joined to 33.
  EXPECT_EQ(info->visitType, 1);
  act(35);
  EXPECT_EQ(info->traceCategory, 4);
}

// FLDFOLD MAP hands the choice to the map's VARFOLD. That works without a message only when
// VARFOLD was given; a map without it gets 1214, and a data item, which has no map, gets 1295. In
// all three cases the stored flag ends as NO.
TEST_F(Actions, FieldFoldMapDependsOnTheMapsVarfold) {
  struct Case {
    const char* name;
    const char* part;
    const char* varfold;  // null: not given
    std::vector<unsigned> messages;
  } const cases[] = {
      {"map with VARFOLD NO", ":MAP", "NO", {}},
      {"map without VARFOLD", ":MAP", nullptr, {1214}},
      {"data item", ":ITEM", nullptr, {1295}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hooks are called by hand to give every case a fresh run, since messages and a given
    // VARFOLD would carry over. The framework's own TearDown then closes the last one.
    TearDown();
    SetUp();
    if (std::string(c.part) == ":MAP") {
      startMap();
      if (c.varfold != nullptr) {
        keyword("VARFOLD", {c.varfold});
        act(55);
      }
      act(113);
    } else {
      // Without startMap, partTag is the only thing that tells the action it is working on a data
      // item.
      std::memcpy(run->work()->partTag, ":ITEM    ", 9);
      void* edits = nullptr;
      standInCreate(run->env, kEsfRecordMapEdits, &edits);
      run->work()->recordPointers[2] = edits;  // a data item's edits are its record 3
    }
    auto* edits = static_cast<MapEdits*>(std::string(c.part) == ":MAP" ? run->state()->slots[3]
                                                                       : run->work()->recordPointers[2]);
    // Set beforehand so that the clearing can be seen; with a start value of 0 the last check
    // would prove nothing.
    edits->flags = 0x04;  // FLDFOLD YES before
    keyword("FLDFOLD", {"MAP"});
    act(165);
    act(123);
    EXPECT_EQ(numbers(), c.messages);
    EXPECT_EQ(edits->flags & 0x04, 0) << "FLDFOLD MAP is stored as NO";
  }
}

TEST_F(Actions, FieldFoldYesUnderVarfoldIsOnlyAWarning) {
  startMap();
  keyword("VARFOLD", {"YES"});
  act(55);
  act(113);
  keyword("FLDFOLD", {"YES"});
  // The answer 1215 is only a warning: unlike 1294 it leaves flag 0x01 clear, and the YES is still
  // stored.
  EXPECT_EQ(act(164), 1215u);
  act(123);
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1215}));
  EXPECT_EQ(run->work()->flags & 0x01, 0) << "the part stays valid";
  EXPECT_NE(static_cast<MapEdits*>(run->state()->slots[3])->flags & 0x04, 0);
}

// Action 113 begins a field and 114 ends it. Edit records are made in advance and linked to the
// field only if a keyword used them; otherwise they wait in their slots for the next field.
TEST_F(Actions, FieldsWithoutEditsLeaveTheirLinksAndReuseThePendingRecords) {
  startMap();
  act(113);
  MapField* first = field();
  void* pendingEdits = run->state()->slots[3];
  act(114);
  EXPECT_FALSE(first->variable->mapEdits);
  EXPECT_FALSE(first->variable->numEdits);
  act(113);
  EXPECT_EQ(run->state()->slots[3], pendingEdits);
  keyword("INPUTREQ", {"YES"});
  act(133);
  act(114);
  EXPECT_EQ(field()->variable->mapEdits.get(), pendingEdits);
  act(113);
  // Reusing a linked record would make two fields share their edits.
  EXPECT_NE(run->state()->slots[3], pendingEdits) << "the next field gets new records";
}

TEST_F(Actions, RangeBoundsKeepTheirSeparateSign) {
  startMap();
  act(113);
  // The range actions run under the :MAPEDITS tag, so it replaces the :MAP left by startMap.
  std::memcpy(run->work()->currentTag, ":MAPEDITS", 9);
  // Each sign is a token of its own and has its action called before the number it belongs to: 146
  // before 143 for the low bound, 148 before 144 for the high one.
  push("-");
  act(146);
  keyword("RANGE", {"5"});
  act(143);
  push("+");
  act(148);
  push("7");
  act(144);
  auto* num = static_cast<MapNumEdits*>(run->state()->slots[4]);
  EXPECT_EQ(std::string(num->rangeLow), "-5                  ");
  EXPECT_EQ(std::string(num->rangeHigh), "+7                  ");
  // The minus of the low bound is still there after the plus of the high bound, so the two signs
  // do not share one place.
  EXPECT_EQ(field()->variable->workingSpace[2], '-');
}

TEST_F(Actions, PartEndAfterAnErrorSetsTheFlagAndDefaultsButRunsNoCheck) {
  struct Case {
    uint32_t code, flag;
    uint16_t defaults;
    bool failed;
    std::vector<uint16_t> checks;
  } const cases[] = {
      {2, 0x10000000, 1, false, {1}}, {2, 0x10000000, 1, true, {}}, {7, 0x10000, 9, false, {6}},
      {9, 0x400000, 31, false, {}},   {10, 0x4000000, 24, false, {}},  // no part data: no PSB check
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    g_calls = Calls{};
    // Both are reset because the cases share one run: the type starts at 0 to show exactly the
    // flag this code adds, and the work flags are assigned whole so that a failed case does not
    // spoil the next.
    header.type = 0;
    run->work()->flags = c.failed ? 0x01 : 0;
    EXPECT_EQ(act(c.code), 0u);
    EXPECT_EQ(header.type, c.flag);
    EXPECT_EQ(g_calls.defaults, (std::vector<uint16_t>{c.defaults}));
    EXPECT_EQ(g_calls.checks, c.checks);
  }
}

TEST_F(Actions, CodesWithoutActionChangeNothing) {
  startMap();
  const ExpandedMap before = *map();
  // The list mixes low codes that do nothing with codes past the handled range, up to the largest
  // 32-bit value, which would show an unchecked table index.
  for (uint32_t code : {1u, 16u, 18u, 19u, 169u, 243u, 357u, 912u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(code);
    keyword("X", {"YES"});
    // Read after the push, because these codes must leave even the keyword's tokens in place. Two
    // entries stay per code, so the nine codes end at depth 19.
    uint32_t depth = run->work()->nestingDepth;
    EXPECT_EQ(act(code), 0u);
    EXPECT_EQ(run->work()->nestingDepth, depth);
  }
  EXPECT_EQ(std::memcmp(&before, map(), sizeof before), 0);
  EXPECT_TRUE(numbers().empty());
}

// No map, field or model record is prepared, so an action that finds its slot empty has to return
// without writing. Nothing is compared; the test passes when all 168 calls come back.
TEST_F(Actions, KeywordsBeforeTheirRecordsAreIgnoredSafely) {
  for (uint32_t code = 1; code <= 168; ++code) {
    SCOPED_TRACE(code);
    keyword("X", {"1"});
    act(code);
    // Some codes pop their values and others do not. Setting the depth back keeps the stack from
    // growing over the loop.
    run->work()->nestingDepth = 1;
  }
}

}  // namespace
