// A whole run through the entry: Control, then Define with item, record, table
// and PSB members; the constructors' dumps appear in member order, and a second
// run in the same process traces the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "YRBAYZ40.h"
#include "applicationrun.h"
#include "flatparts.h"
#include "support.h"

namespace {

// Drives whole runs through the entry YRBCLMCP and judges them by return code, messages and trace.
// Each test builds flat parts, wraps them in definitions, links these into a member list and hangs
// the list on a Define task that follows a Control task. The constructors and the run then write
// to RUN.trc, which the tests search in order or compare between two runs. Parts and lists belong
// to the test and are freed only after the last run.
class DefineRun : public ApplicationRun {
 protected:
  void SetUp() override {
    // The base has to set up first; the values below are then laid over its control block.
    ApplicationRun::SetUp();
    control_.targSys = 3;
    control_.commentLvl = 1;
    control_.symParms = &targetEnv_;  // selects the target's template manager
  }

  int run(YrbTaskNode* list) {
    std::string m = dir_ + "/messages";
    // O_TRUNC empties the file, so messages_ holds the messages of this run only. The descriptor
    // stays open during the call and is closed before the file is read.
    int mfd = ::open(m.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    YrbParameterBlock block{list, mfd, -1, 1};
    int rc = YRBCLMCP(&block);
    ::close(mfd);
    messages_ = readFile(m);
    return rc;
  }

  // A member of the fixture, because control_ keeps its address for all runs of a test.
  YrbSymParmNode targetEnv_{"QYWENV", "KROTOVA", nullptr};
};

}  // namespace

TEST_F(DefineRun, MembersAreBuiltInOrderAndTwoRunsTraceTheSame) {
  ExpandedDte* item = buildItem(definition(dt_NUM, 6, 0, false, "Customer number"));
  RecordSpec rs;
  rs.prolog = "Customer record\r\nkept on disk";
  FieldSpec global;
  global.name = "CUSTNO";
  // The field is not local and has the name of the item member, which comes ahead of the record in
  // the list below.
  global.local = false;
  FieldSpec local;
  local.name = "NAME";
  rs.fields = {global, local};
  ExpandedRcd* rcd = buildRecord(rs);
  TableSpec ts;
  FieldSpec column;
  column.name = "CODE";
  ts.columns = {column};
  ts.rows = {"A", "B"};
  ExpandedTbl* tbl = buildTable(ts);
  ExpandedPsb* psb = buildPsb({{2, "CUSTDB", "ROOT", "", ""}});
  ASSERT_TRUE(item && rcd && tbl && psb);

  YrbMemberDefinition itemDef{item, "CUSTNO", "2026-12-17", "03:00"};
  YrbRecordMemberDefinition rcdDef{{rcd, "CUSTREC", "2026-12-17", "03:01"}, 1, "HASH1"};
  YrbTableMemberDefinition tblDef{{tbl, "CODES", "2026-12-17", "03:02"}, 1};
  YrbMemberDefinition psbDef{psb, "CUSTPSB", "2026-12-17", "03:03"};
  // The number in each node tells how its definition pointer is read: 2 item, 7 record, 9 table, 6
  // PSB. A wrong pair would read the wrong structure. Each node points to the next and the last
  // holds null.
  YrbMemberNode members[4] = {{&members[1], 2, {}, &itemDef},
                              {&members[2], 7, {}, &rcdDef},
                              {&members[3], 9, {}, &tblDef},
                              {nullptr, 6, {}, &psbDef}};
  YrbTaskNode define{nullptr, YRB_TASK_DEFINE, {}, members};
  YrbTaskNode controlTask{&define, YRB_TASK_CONTROL, {}, &control_};

  // The same task list is used twice in one process, so a run may neither change its input nor
  // leave state behind that shows in the next trace.
  std::string traces[2];
  for (std::string& trace : traces) {
    ASSERT_EQ(run(&controlTask), 0) << messages_;
    trace = readFile(dir_ + "/RUN.trc");
    // Moves forward with each match, so the dumps must come in member order: item, record with its
    // fields, table, PSB.
    size_t at = 0;
    for (const char* dump : {"Tvl_Item::dump()", "tvlName(CUSTNO)", "Tvl_RecordTableItem::dump()",
                             "Tvl_RecordItem::dump()", "Tvl_Record::dump()", "myMod.time(03:01)",
                             "UIHashCode(HASH1)", "Tvl_Table::dump()", "numberOfRows(2)", "Tvl_Pcb::dump()",
                             "dbName(CUSTDB)", "Tvl_Psb::dump()", "numberOfPCBs(1)"}) {
      size_t next = trace.find(dump, at);
      ASSERT_NE(next, std::string::npos) << dump << "\n" << trace;
      at = next;
    }
    EXPECT_NE(trace.find("<MBRCD-J7>========Tvl_Record::dump()========\n"), std::string::npos);
  }
  // Equal to the byte, so the trace cannot contain anything that differs between runs, such as an
  // address or a time of day.
  EXPECT_EQ(traces[0], traces[1]);

  CmnFreeExpandedDte(item);
  CmnFreeExpandedRcd(rcd);
  CmnFreeExpandedTbl(tbl);
  CmnFreeExpandedPsb(psb);
}

TEST_F(DefineRun, RecordItemTableTraceInMemberOrderAndABadTypeSkipsTheAnalysis) {
  ExpandedDte* item = buildItem(definition(dt_NUM, 6, 0, false, "Quantity"));
  RecordSpec rs;
  FieldSpec field;
  field.name = "F1";
  rs.fields = {field};
  ExpandedRcd* rcd = buildRecord(rs);
  TableSpec ts;
  FieldSpec column;
  column.name = "CODE";
  ts.columns = {column};
  ExpandedTbl* tbl = buildTable(ts);
  ASSERT_TRUE(item && rcd && tbl);
  YrbMemberDefinition itemDef{item, "QTY", "", ""};
  YrbRecordMemberDefinition rcdDef{{rcd, "REC1", "", ""}, 1, "H"};
  YrbTableMemberDefinition tblDef{{tbl, "TAB1", "", ""}, 1};

  // Type 9 is a table; 10 is no member type. Nothing but this number changes between the two
  // rounds.
  for (uint8_t last : {9, 10}) {
    YrbMemberNode members[3] = {{&members[1], 7, {}, &rcdDef}, {&members[2], 2, {}, &itemDef},
                                {nullptr, last, {}, &tblDef}};
    YrbTaskNode define{nullptr, YRB_TASK_DEFINE, {}, members};
    YrbTaskNode controlTask{&define, YRB_TASK_CONTROL, {}, &control_};
    int rc = run(&controlTask);
    std::string trace = readFile(dir_ + "/RUN.trc");
    // Expected in both rounds: the bad type comes last, so record and item are already built and
    // traced when it is met.
    std::vector<const char*> expected = {"Tvl_Record::dump()", "Defined Record member", "Tvl_Item::dump()",
                                         "Defined Item member"};
    if (last == 9) {
      EXPECT_EQ(rc, 0) << messages_;
      expected.insert(expected.end(), {"Tvl_Table::dump()", "Defined Table member", "TaskSet::doCommonAnalysis()"});
    } else {
      // The unknown type ends the run with 12 and a message, and the common analysis is not
      // started on the incomplete set.
      EXPECT_EQ(rc, 12);
      EXPECT_NE(messages_.find("Undefined member type received"), std::string::npos) << messages_;
      EXPECT_EQ(trace.find("TaskSet::doCommonAnalysis()"), std::string::npos);
      EXPECT_EQ(trace.find("Defined Table member"), std::string::npos);
    }
    size_t at = 0;
    for (const char* line : expected) {
      size_t next = trace.find(line, at);
      ASSERT_NE(next, std::string::npos) << line << "\n" << trace;
      at = next;
    }
  }
  CmnFreeExpandedDte(item);
  CmnFreeExpandedRcd(rcd);
  CmnFreeExpandedTbl(tbl);
}

// The same check of two equal traces for the types not covered above: 5 is a process and 3 a map.
TEST_F(DefineRun, ProcessAndMapMembersTraceTheSameInTwoRuns) {
  ProcessSpec ps;
  ps.parms = {{1, 0, 1, "CUST"}};
  ps.storage = {{1, 1, 1, "WORK"}};
  ExpandedFun* fun = buildProcess(ps);
  MapSpec ms;
  ms.fields = {{.row = 1, .column = 1, .flags = 0x01, .variable = "V1"}};
  ExpandedMap* map = buildMap(ms);
  ASSERT_TRUE(fun && map);
  // The process definition has no statement tree, and the run must still end with 0.
  YrbStmtBlockMemberDefinition funDef{{fun, "PROC1", "", ""}, nullptr};
  YrbMapMemberDefinition mapDef{{map, "MAP1", "", ""}, "GRP1", 1, {}};
  YrbMemberNode members[2] = {{&members[1], 5, {}, &funDef}, {nullptr, 3, {}, &mapDef}};
  YrbTaskNode define{nullptr, YRB_TASK_DEFINE, {}, members};
  YrbTaskNode controlTask{&define, YRB_TASK_CONTROL, {}, &control_};
  std::string traces[2];
  for (std::string& trace : traces) {
    ASSERT_EQ(run(&controlTask), 0) << messages_;
    trace = readFile(dir_ + "/RUN.trc");
    EXPECT_NE(trace.find("Defined Process member"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Tvl_Map::dump()"), std::string::npos) << trace;
  }
  EXPECT_EQ(traces[0], traces[1]);
  CmnFreeExpandedFun(fun);
  CmnFreeExpandedMap(map);
}
