// The application built from its member: head fields, modes, bypass keys,
// tables and additional records, call parameters, queries and the dump.
#include <gtest/gtest.h>

#include <deque>

#include "YRBAYZ40.h"
#include "appl.h"
#include "condition.h"
#include "files.h"
#include "flatparts.h"
#include "module.h"
#include "parts.h"
#include "support.h"

namespace {

// Builds applications, and further down map groups, from flat parts and checks the model objects
// made from them. A spec becomes a part, the part is wrapped in a member definition, and the
// constructor under test reads that definition; the checks then look at fields, look-ups and trace
// text. Each fixture keeps its parts and definitions until the test ends and frees the parts only
// after the base fixture's teardown. Settings such as the target system and the trace have to be
// in place before the object is built, because the constructor acts on them.
class Applications : public RunFixture {
 protected:
  void TearDown() override {
    RunFixture::TearDown();
    for (ExpandedApp* p : parts_) CmnFreeExpandedApp(p);
  }
  Tvl_Appl* appl(const ApplSpec& spec, const std::string& name = "APP1", int32_t traceBack = 0) {
    ExpandedApp* part = buildAppl(spec);
    // A function that returns a value cannot use ASSERT, so a failed build is reported here but
    // does not stop the test.
    EXPECT_NE(part, nullptr);
    parts_.push_back(part);
    names_.push_back(name);
    // The definition holds the address of the characters in names_, so the name has to be stored
    // first and must not move afterwards.
    members_.push_back(YrbApplMemberDefinition{{part, names_.back().c_str(), "2026-12-17", "03:41"}, traceBack,
                                               &structures_});
    return new Tvl_Appl(&members_.back());
  }
  static std::vector<int> keys(const Tvl_Appl* a) {
    std::vector<int> out;
    for (auto* n = seqFirst<uint8_t>(a->bypassKeys); n; n = n->nextNode()) out.push_back(n->element);
    return out;
  }

  std::vector<ExpandedApp*> parts_;
  // Deques, since push_back leaves their elements where they are. A vector would move them as it
  // grows, and pointers to earlier definitions and to the characters of short names would then
  // dangle.
  std::deque<std::string> names_;
  std::deque<YrbApplMemberDefinition> members_;
  int structures_ = 0;
};

TEST_F(Applications, HeadFieldsAndNames) {
  ApplSpec s;
  s.workStor = "WORKREC";
  s.mapGroup = "MGRP";
  s.helpGroup = "HGRP";
  s.firstMap = "MAP1";
  s.msgTable = "MSGT";
  s.psb = "PSB1";
  s.firstUi = "UIREC";
  s.helpKey = 1;
  s.prolog = "First line\r\nsecond";
  // The 7 stands for any nonzero trace-back value: the application keeps it only as true, and the
  // default 0 of the second application gives false.
  Tvl_Appl* a = appl(s, "APP1", 7);
  EXPECT_EQ(a->tvlName(), "APP1");
  EXPECT_EQ(a->workStorName, "WORKREC");
  EXPECT_EQ(a->mapGroupName, "MGRP");
  EXPECT_EQ(a->helpGroupName, "HGRP");
  EXPECT_EQ(a->firstMapName, "MAP1");
  EXPECT_EQ(a->msgTablePrefix, "MSGT");
  EXPECT_EQ(a->psbName, "PSB1");
  EXPECT_EQ(a->firstUIRName, "UIREC");
  EXPECT_EQ(a->helpKey, 1);
  EXPECT_TRUE(a->traceBackRequested);
  EXPECT_EQ(a->structureList, &structures_);
  EXPECT_EQ(a->myMod.date, "2026-12-17");
  ASSERT_NE(a->prolog, nullptr);
  // The carriage return and line feed together end one line, so this prolog counts two lines, not
  // three.
  EXPECT_EQ(a->prolog->lines.count, 2);
  EXPECT_EQ(a->maxPathAreaLength, 32767u);
  EXPECT_EQ(a->execSqlCount, 0u);
  EXPECT_FALSE(a->usePFEquate);
  s.flags = 1;
  Tvl_Appl* second = appl(s, "APP2");
  EXPECT_TRUE(second->usePFEquate);
  EXPECT_FALSE(second->traceBackRequested);
  EXPECT_EQ(Tvl_Appl::find("APP2"), second);
  appl(s, "APP1");  // a second of the name: find answers the first
  EXPECT_EQ(Tvl_Appl::find("APP1"), a);
  // The start of a name is no match; find compares the whole name.
  EXPECT_EQ(Tvl_Appl::find("APP"), nullptr);

  // A name that fills its field is read to the field's width only.
  ApplSpec wide;
  wide.psb = std::string(20, 'P');
  wide.msgTable = std::string(20, 'M');
  Tvl_Appl* w = appl(wide, "WIDE");
  EXPECT_EQ(w->psbName, std::string(9, 'P'));
  EXPECT_EQ(w->msgTablePrefix, std::string(5, 'M'));
}

// On target system 3 a stored mode 4 turns type 0 into type 4, and type 4 runs in mode 1 even when
// mode 2 is stored. Other pairs pass unchanged, such as type 2 with mode 3. On target system 2 the
// type stays as stored: type 1 with mode 4 remains type 1.
TEST_F(Applications, ProgramTypeAndExecutionMode) {
  struct Case {
    uint8_t targSys, type, execMode;
    int wantType, wantMode;
  } cases[] = {
      {3, 0, 0, 0, 0}, {3, 2, 3, 2, 3}, {3, 0, 4, 4, 1}, {3, 4, 2, 4, 1},
      {2, 1, 4, 1, 1},  // target system 2 runs mode 1 whatever the definition holds
      {2, 3, 0, 3, 1},
  };
  for (const auto& c : cases) {
    // Set ahead of appl(), as type and mode are settled during construction and not when they are
    // asked for.
    control_.targSys = c.targSys;
    ApplSpec s;
    s.type = c.type;
    s.execMode = c.execMode;
    Tvl_Appl* a = appl(s);
    EXPECT_EQ(a->appType, c.wantType) << int(c.targSys) << " " << int(c.type) << " " << int(c.execMode);
    EXPECT_EQ(a->execMode, c.wantMode) << int(c.targSys) << " " << int(c.type) << " " << int(c.execMode);
  }
}

// A zero byte is an unused place, not the end of the keys: 0, 12, 0, 3, 0 gives 12 and 3 in stored
// order, and five zeros give an empty list.
TEST_F(Applications, BypassKeysSkipZeroBytes) {
  struct Case {
    uint8_t bytes[5];
    std::vector<int> want;
  } cases[] = {
      {{0, 12, 0, 3, 0}, {12, 3}},
      {{0, 0, 0, 0, 0}, {}},
      {{1, 2, 3, 4, 24}, {1, 2, 3, 4, 24}},
  };
  for (const auto& c : cases) {
    ApplSpec s;
    std::memcpy(s.bypassKeys, c.bytes, 5);
    EXPECT_EQ(keys(appl(s)), c.want);
  }
}

TEST_F(Applications, TablesAndAdditionalRecords) {
  ApplSpec s;
  // Kind 1 marks a table; kinds 2 and 0 both end up among the additional records, so three of
  // these five entries are tables.
  s.tabRecs = {{1, "TAB1"}, {2, "REC1"}, {1, "TAB2"}, {0, "REC2"}, {1, "TAB3"}};
  // TAB2: two options, the first (bit 1 clear) decides; TAB3: kept.
  s.tableOptions = {{"TAB2", 0x00}, {"TAB2", 0x02}, {"TAB3", 0x02}, {"OTHER", 0x00}};
  Tvl_Appl* a = appl(s);
  EXPECT_TRUE(a->isTableKeepAfterUse("TAB1"));  // no option: kept
  EXPECT_FALSE(a->isTableKeepAfterUse("TAB2"));
  EXPECT_TRUE(a->isTableKeepAfterUse("TAB3"));
  EXPECT_FALSE(a->isTableKeepAfterUse("OTHER"));  // not a table of the application
  // TAB2 alone makes this true. The option for OTHER has the bit clear too, but it names no table
  // of the application.
  EXPECT_TRUE(a->hasANoKeepAfterUseTable());
  EXPECT_EQ(a->tables.count, 3);
  for (const char* name : {"REC1", "REC2"}) EXPECT_TRUE(a->isRecordInAddlRecords(name)) << name;
  // The look-up is exact: case, a trailing blank and a shortened name each make it fail, and a
  // table is not found as a record.
  for (const char* name : {"rec1", "REC1 ", "REC", "TAB1"}) EXPECT_FALSE(a->isRecordInAddlRecords(name)) << name;

  ApplSpec kept;
  kept.tabRecs = {{1, "TAB1"}};
  // The reverse of TAB2 above: the first option has bit 1 set, so the table is kept and the later
  // 0x00 has no effect.
  kept.tableOptions = {{"TAB1", 0x02}, {"TAB1", 0x00}};
  Tvl_Appl* b = appl(kept, "APP2");
  EXPECT_TRUE(b->isTableKeepAfterUse("TAB1"));
  EXPECT_FALSE(b->hasANoKeepAfterUseTable());
}

TEST_F(Applications, CallParametersAreNameReferences) {
  // Created before the application, so it must come first when all references are collected,
  // though it is not among the call parameters.
  new Tvl_NameRef("EARLY", 3);  // owned by the run, as every reference
  ApplSpec s;
  s.callParms = {{1, "CUSTREC"}, {2, "MAP1"}, {7, "QTY"}};
  Tvl_Appl* a = appl(s);
  std::vector<std::pair<int, std::string>> got;
  for (auto* n = seqFirst<Tvl_NameRef*>(a->callParms); n; n = n->nextNode()) {
    got.emplace_back(n->element->kind, n->element->name.str());
    EXPECT_FALSE(n->element->hasSecondName);
    EXPECT_EQ(n->element->symbol, nullptr);
  }
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{1, "CUSTREC"}, {2, "MAP1"}, {7, "QTY"}}));
  // The constructor with two names sets hasSecondName, while the references made from call
  // parameters have one name and no symbol yet.
  auto* qualified = new Tvl_NameRef("ITEM", "REC", 1);
  EXPECT_TRUE(qualified->hasSecondName);
  sequence all;
  // A leftover entry in the target list: if collect only appended, this null would still be at the
  // front and the loop below would fail on it.
  seqAppend<Tvl_NameRef*>(all, nullptr);  // emptied by collect
  Tvl_NameRef::collect(all);
  std::vector<std::string> names;
  for (auto* n = seqFirst<Tvl_NameRef*>(all); n; n = n->nextNode()) names.push_back(n->element->name.str());
  // Creation order across the whole run: EARLY, the three call parameters, then ITEM. The
  // application's own list holds just the middle three.
  EXPECT_EQ(names, (std::vector<std::string>{"EARLY", "CUSTREC", "MAP1", "QTY", "ITEM"}));
  seqFreeAll<Tvl_NameRef*>(all);
}

// A repeated name is not merged: MAIN1 twice and MAIN2 once make three entries, and find answers
// the first MAIN1.
TEST_F(Applications, MainProcessesInDefinitionOrder) {
  ApplSpec s;
  s.mainProcs = {"MAIN1", "MAIN2", "MAIN1"};
  appl(s);
  EXPECT_EQ(modelState().mainProcs.count, 3);
  ASSERT_NE(Tvl_MainProc::find("MAIN1"), nullptr);
  EXPECT_EQ(Tvl_MainProc::find("MAIN1"), seqFirst<Tvl_MainProc*>(modelState().mainProcs)->element);
  EXPECT_EQ(Tvl_MainProc::find("MAIN3"), nullptr);
  EXPECT_EQ(Tvl_MainProc::mainProcNumber("MAIN1"), 1);
  EXPECT_EQ(Tvl_MainProc::mainProcNumber("MAIN2"), 2);
  // Numbers are positions counted from 1. A name that is not there gets one more than the count,
  // here 3 + 1 = 4, so callers cannot test for 0.
  EXPECT_EQ(Tvl_MainProc::mainProcNumber("ABSENT"), 4);
}

// The flags are set by hand on one object and mostly stay set, so the order of these steps
// matters. Each answer is worked out from the flags at the time of the call.
TEST_F(Applications, DerivedAnswers) {
  Tvl_Appl* a = appl(ApplSpec{});
  EXPECT_FALSE(a->usesSQL());
  a->callsQYWCONCT = 1;
  EXPECT_TRUE(a->usesSQL());
  // Cleared so that the SQL process alone has to make usesSQL() true.
  a->callsQYWCONCT = 0;
  a->hasSQLProcess = 1;
  EXPECT_TRUE(a->usesSQL());
  EXPECT_FALSE(a->callsAnyModulusFunction());
  a->callsQYWG11 = 1;
  EXPECT_TRUE(a->callsAnyModulusFunction());
  a->callsQYWTIM = 1;
  EXPECT_TRUE(a->callsAnyDateTimeService());
  a->hasConverse = 1;
  EXPECT_TRUE(a->readsMaps());
  // A converse is not enough here; it takes usesQYWSEGM as well, or execution mode 1 as in the
  // last check.
  EXPECT_FALSE(a->usesConverseSeg());
  a->usesQYWSEGM = 1;
  EXPECT_TRUE(a->usesConverseSeg());
  EXPECT_TRUE(a->isAnyMain());
  EXPECT_FALSE(a->isAnyCalled());
  ApplSpec web;
  // Type 4 brings mode 1 with it, so one converse makes usesConverseSeg() true while readsMaps()
  // stays false.
  web.type = 4;
  Tvl_Appl* w = appl(web);
  w->hasConverse = 1;
  EXPECT_FALSE(w->readsMaps());
  EXPECT_TRUE(w->usesConverseSeg());  // mode 1
}

TEST_F(Applications, DumpListsFlagsNamesAndCounters) {
  std::string path = dir_ + "/app.trc";
  // The trace must run at level 6 before the application is built, since the constructor writes
  // the dump.
  modYRBMBAPP.get().start(AString(path), 6);
  ApplSpec s;
  s.psb = "PSB1";
  // The dump shows the derived values, not the stored one: mode 4 appears as appType(4) and
  // execMode(1).
  s.execMode = 4;
  appl(s);
  // Pushes buffered trace text to the file before it is read back.
  Module::Stream() << yflush;
  std::string trace = readFile(path);
  size_t at = trace.find("<MBAPP-J4>========Tvl_Appl.dump()========\n");
  ASSERT_NE(at, std::string::npos) << trace;
  std::string rest = trace.substr(at);
  size_t pos = 0;
  // Each search starts where the last line was found, so the order is checked while other lines
  // may stand between. The prefix and the line end make every match a whole line.
  for (const char* line : {"callsAnyModulusFunction(0)", "callsAUDIT(0)", "callsQYWTIM(0)", "hasAnyMapIO(0)",
                           "hasFirstMap(0)", "readsMaps(0)", "usesSQL(0)", "appType(4)", "execMode(1)",
                           "psbName(PSB1)", "workStorName()", "execSqlCount(0)", "maxQYWUIERRInsertCount(0)"}) {
    size_t next = rest.find(AString("<MBAPP-J4>").str() + line + "\n", pos);
    ASSERT_NE(next, std::string::npos) << line << "\n" << rest;
    pos = next;
  }
  // These members have no line in the dump, and their absence is part of the expected format.
  for (const char* absent : {"hasHQUProcesses", "traceBackRequested", "hasFlowErrorRoutine", "maxPathAreaLength"})
    EXPECT_EQ(rest.find(absent), std::string::npos) << absent;
}

TEST_F(Applications, LoopingChainStopsBeforeTheApplicationExists) {
  ApplSpec s;
  s.callParms = {{1, "A"}, {1, "B"}};
  ExpandedApp* part = buildAppl(s);
  ASSERT_NE(part, nullptr);
  parts_.push_back(part);
  AppCallParm* second = part->callParms.get()->next.get();
  AppCallParm* saved = second->next.get();
  // Turns the chain A, B into A, B, A and so on without end; the constructor has to notice this
  // instead of walking it for ever.
  second->next.set(part->callParms.get());
  YrbApplMemberDefinition m{{part, "LOOPAPP", "", ""}, 0, nullptr};
  EXPECT_THROW(new Tvl_Appl(&m), CndSevereError);
  // The constructor threw before anything was registered, so neither list may hold a pointer to
  // the object that never came to be.
  EXPECT_EQ(modelState().appls.count, 0);
  EXPECT_EQ(modelState().aliasables.count, 0);
  EXPECT_NE(messages().find("Looping list in member LOOPAPP"), std::string::npos) << messages();
  // Restores the end of the chain, so that TearDown frees the part in the form it was built.
  second->next.set(saved);
}

}  // namespace

namespace {

// Works as the fixture above, but definitions take the name pointer directly, so callers must pass
// names that outlive the group, such as literals.
class MapGroups : public RunFixture {
 protected:
  void TearDown() override {
    RunFixture::TearDown();
    for (ExpandedGrp* p : parts_) CmnFreeExpandedGrp(p);
  }
  Tvl_MapGroup* group(const std::vector<AreaSpec>& areas, const char* name = "GRP1") {
    ExpandedGrp* part = buildMapGroup(areas);
    EXPECT_NE(part, nullptr);
    parts_.push_back(part);
    members_.push_back(YrbMemberDefinition{part, name, "2026-12-17", "03:50"});
    return new Tvl_MapGroup(&members_.back());
  }
  std::vector<ExpandedGrp*> parts_;
  std::deque<YrbMemberDefinition> members_;
};

TEST_F(MapGroups, AreasInStoredOrderAndTheirLookUp) {
  // The numbers are device, rows, columns, start row and start column: {0, 12, 40, 2, 3} is device
  // 0 with 12 by 40 starting at row 2, column 3.
  Tvl_MapGroup* g = group({{3, 24, 80, 1, 1}, {0, 12, 40, 2, 3}, {3, 10, 20, 5, 6}});
  EXPECT_EQ(g->tvlName(), "GRP1");
  EXPECT_EQ(g->areas.count, 3);
  const Tvl_MapGroup::Area* a = g->findArea(3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->sizeRows, 24u);  // the first of the two device-3 areas
  EXPECT_EQ(a->sizeCols, 80u);
  const Tvl_MapGroup::Area* b = g->findArea(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->startPosRow, 2u);
  EXPECT_EQ(b->startPosCol, 3u);
  EXPECT_EQ(b->sizeRows, 12u);
  EXPECT_EQ(b->sizeCols, 40u);
  EXPECT_EQ(g->findArea(7), nullptr);
  EXPECT_EQ(g->findMap("MAP1"), nullptr);  // the analysis fills the maps
  for (ABoolean f : g->flags) EXPECT_FALSE(f);
  EXPECT_EQ(group({}, "EMPTY")->areas.count, 0);
  EXPECT_EQ(Tvl_MapGroup::find("GRP1"), g);
  EXPECT_EQ(Tvl_MapGroup::find("GRP"), nullptr);
}

TEST_F(MapGroups, DumpShowsDateAndTimeOnly) {
  std::string path = dir_ + "/mpg.trc";
  modYRBMBMPG.get().start(AString(path), 6);
  group({{3, 24, 80, 1, 1}});
  Module::Stream() << yflush;
  std::string trace = readFile(path);
  size_t at = trace.find("<MBMPG-J0>========Tvl_MapGroup::dump()========\n");
  ASSERT_NE(at, std::string::npos) << trace;
  // Comparing everything from the heading to the end of the file also proves that areas and name
  // are not traced and that nothing follows.
  EXPECT_EQ(trace.substr(at), "<MBMPG-J0>========Tvl_MapGroup::dump()========\n<MBMPG-J0>myMod.date(2026-12-17)\n"
                              "<MBMPG-J0>myMod.time(03:50)\n");
}

TEST_F(MapGroups, LoopingAreasStopBeforeTheGroupExists) {
  ExpandedGrp* part = buildMapGroup({{3, 24, 80, 1, 1}, {0, 12, 40, 2, 3}});
  ASSERT_NE(part, nullptr);
  parts_.push_back(part);
  GroupArea* second = part->areas.get()->next.get();
  // The second area leads back to the first, as in the application test, and again nothing may be
  // registered.
  second->next.set(part->areas.get());
  YrbMemberDefinition m{part, "LOOPGRP", "", ""};
  EXPECT_THROW(new Tvl_MapGroup(&m), CndSevereError);
  EXPECT_EQ(modelState().mapGroups.count, 0);
  EXPECT_EQ(modelState().aliasables.count, 0);
  EXPECT_NE(messages().find("Looping list in member LOOPGRP"), std::string::npos) << messages();
  // Offset 0 ends the chain again before TearDown frees the part.
  second->next.setOffset(0);
}

}  // namespace
