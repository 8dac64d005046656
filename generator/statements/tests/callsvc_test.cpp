// The database and data conversion services of CALL.
#include "callfixture.h"

namespace {

using testkit::atColumn;

Lines col(size_t column, std::initializer_list<const char*> texts) {
  Lines out;
  for (const char* t : texts) out.push_back(atColumn(column, t));
  return out;
}
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CallServices : public CallRun {
 protected:
  // A PSB with PCBs of the given types, numbered from 1.
  Tvl_Psb& psb(std::initializer_list<uint8_t> types) {
    YrbMemberDefinition member{nullptr, "PSB1", nullptr, nullptr};
    auto* p = new Tvl_Psb(&member);
    int32_t number = 0;
    for (uint8_t t : types) {
      PsbEntry entry{};
      entry.pcbType = t;
      auto* pcb = new Tvl_Pcb(&entry);
      pcb->number = ++number;
      seqAppend<Tvl_Pcb*>(p->pcbs, pcb);
    }
    appl_->psb = p;
    return *p;
  }
  void items() {
    sym("FUNC", sym_RecordItem2000);
    sym("PCBN", sym_RecordItem2000, dt_BIN, 2);
    sym("IOA", sym_RecordItem2000, dt_CHA, 30);
    sym("SSA1", sym_RecordItem2000, dt_CHA, 9);
  }
};

TEST_F(CallServices, DatabaseCallOnTheBatchTargets) {
  items();
  struct Case {
    int target;
    const char* text;
    bool guClause;
  } cases[] = {{1, "CALL TVLTHQU FUNC, 0, IOA, SSA1;", true}, {1, "CALL TVLTHQU FUNC, 2, IOA;", false}};
  for (const Case& c : cases) {
    control_.targSys = static_cast<uint8_t>(c.target);
    const Lines got = run(c.text);
    EXPECT_FALSE(has(got, atColumn(12, "EVALUATE 0"))) << c.text;
    EXPECT_EQ(has(got, atColumn(14, "AND ( QYWDLPCB-STC = SPACES OR \"QC\" ))")), c.guClause) << c.text;
  }
  const Lines zero = run("CALL TVLTHQU FUNC, 0, IOA, SSA1;");
  EXPECT_TRUE(inOrder(zero, col(12, {"SET ADDRESS OF QYWDLPCB"}) + col(14, {"TO ADDRESS OF QYWPCB-0"}) +
                                col(12, {"IF ADDRESS OF QYWDLPCB = NULL"}) + col(14, {"MOVE 122 TO QYWRTS-ERROR-NUM"}) +
                                col(12, {"MOVE QYWRTS-HQU-CLEAR TO QYWRTS-SVCS-NUM"}) + col(34, {"QYWDLPCB"}) +
                                col(12, {"MOVE FUNC TO QYWHQU-WORK", "CALL \"CBLTHQU\" USING QYWHQU-WORK"}) +
                                col(34, {"QYWDLPCB", "IOA", "SSA1"}) + col(12, {"IF (FUNC = QYWHQU-CHKP"}) +
                                col(14, {"AND QYWDLPCB-STC = SPACES OR \"QC\")", "OR (FUNC = QYWHQU-ROLB",
                                         "AND QYWDLPCB-STC = SPACES)", "OR (FUNC = QYWHQU-GU",
                                         "AND ( QYWDLPCB-STC = SPACES OR \"QC\" ))", "IF FUNC = QYWHQU-CHKP"}) +
                                col(17, {"MOVE QYWRTS-RESET-COMMIT TO QYWRTS-SVCS-NUM"}) + col(14, {"ELSE"}) +
                                col(17, {"MOVE QYWRTS-RESET-POSITION TO QYWRTS-SVCS-NUM"})))
      << testing::PrintToString(zero);
  control_.targSys = 4;
  psb({2, 1});
  const Lines item = run("CALL TVLTHQU FUNC, PCBN, IOA;");
  EXPECT_TRUE(inOrder(item, col(12, {"EVALUATE PCBN"}) + col(14, {"WHEN 0", "WHEN 1", "WHEN 2", "WHEN OTHER"}) +
                                col(14, {"AND PCBN = 0"})))
      << testing::PrintToString(item);
}

TEST_F(CallServices, DatabaseCallThroughTheServicesOnTheMonitor) {
  items();
  psb({2, 1, 2});
  const Lines got = run("CALL TVLTHQU FUNC, PCBN, IOA;");
  EXPECT_FALSE(has(got, atColumn(14, "WHEN 0")));
  EXPECT_FALSE(has(got, atColumn(14, "WHEN 2")));
  EXPECT_TRUE(inOrder(got, col(12, {"IF QYWRTS-PSB-PTR = NULLS"}) +
                               col(14, {"SET QYWRTS-NO-ERROR-ROUTINE TO TRUE", "PERFORM QYWSCHEDULE-PSB"}) +
                               col(12, {"END-IF", "EVALUATE PCBN"}) + col(14, {"WHEN 1"}) +
                               col(16, {"SET ADDRESS OF QYWDLPCB TO ADDRESS OF QYWPCB-1"}) + col(14, {"WHEN 3"}) +
                               col(14, {"WHEN OTHER"}) + col(12, {"END-EVALUATE"}) +
                               col(12, {"MOVE FUNC TO QYWHQU-FUNC-DECODE", "IF QYWHQU-FUNC-BLOCK"}) +
                               col(36, {"QYWRTS-REQUEST-BLOCK", "QYWHQU-FUNC-DECODE", "IOA", "BY CONTENT LENGTH OF",
                                        "IOA", "BY REFERENCE", "QYWRTS-HQU-IOAREA"}) +
                               col(12, {"MOVE QYWRTS-UQKTHQU TO QYWRTS-SVCS-NUM",
                                        "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"}) +
                               col(34, {"QYWRTS-REQUEST-BLOCK", "QYWHQU-FUNC-DECODE", "QYWDLPCB", "QYWRTS-HQU-IOAREA"}) +
                               col(12, {"IF QYWHQU-FUNC-DEBLOCK"})))
      << testing::PrintToString(got);
  // Three arguments: nothing follows the I/O area, and no termination test the call.
  const auto call = std::find(got.begin(), got.end(), atColumn(12, "MOVE QYWRTS-UQKTHQU TO QYWRTS-SVCS-NUM"));
  ASSERT_LT(call + 6, got.end());
  EXPECT_EQ(*(call + 6), atColumn(12, "IF QYWHQU-FUNC-DEBLOCK"));
  expectStop([&] { run("CALL TVLTHQU FUNC, PCBN;"); }, "YRBPGCAL", "Missing CALL TVLTHQU parameter 3");
  appl_->psb = nullptr;
  expectStop([&] { run("CALL TVLTHQU FUNC, PCBN, IOA;"); }, "YRBPGCAL", "TVLTHQU needs a PSB");
}

TEST_F(CallServices, DatabaseCallMovesAMapIoAreaBothWays) {
  control_.targSys = 4;
  items();
  map("M3", {{1, dt_CHA}});
  const Lines got = run("CALL TVLTHQU FUNC, 1, M3;");
  EXPECT_TRUE(inOrder(got, col(12, {"MOVE V1 OF QYWMP-M3G"}) + col(14, {"TO V1 OF QYWAE-M3G"}) +
                               col(12, {"CALL \"CBLTHQU\" USING QYWHQU-WORK"}) + col(34, {"QYWDLPCB", "QYWAE-M3G"}) +
                               col(12, {"IF V1 OF QYWMP-M3G NOT ="})))
      << testing::PrintToString(got);
}

TEST_F(CallServices, ConversionService) {
  control_.targSys = 4;
  record("CREC", 20);
  sym("QYWCONVT", sym_Item, dt_CHA, 8);
  const Lines got = run("CALL QYWCONV CREC, 'R', QYWCONVT;");
  EXPECT_EQ(got, col(12, {"MOVE \"B1\" TO QYWRTS-PRC-NAME", "MOVE 1 TO QYWRTS-PRC-NUM",
                          "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM", "SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE",
                          "MOVE QYWCONVT TO QYWRTS-CVT-TABLE-NAME", "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"}) +
                     col(34, {"QYWRTS-CVT-REQUEST-BLOCK", "QYWBDESC-CREC", "CREC"}) +
                     col(12, {"IF QYWRTS-TERMINATE"}) + col(14, {"GO TO QYWTERMINATE"}) + col(12, {"END-IF"}));
  const Lines dataOnly = run("CALL QYWCONV CREC;");
  EXPECT_TRUE(inOrder(dataOnly, col(12, {"SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE",
                                         "MOVE \"*\" TO QYWRTS-CVT-TABLE-NAME"})));
  EXPECT_TRUE(has(run("CALL QYWCONV CREC, 'L';"), atColumn(12, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE")));
  sym("DIR", sym_RecordItem2000);
  EXPECT_TRUE(has(run("CALL QYWCONV CREC, DIR;"), atColumn(12, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE")));
  // Items are described by their number; the analysis numbered two before.
  item("I1", sym_RecordItem2000);
  item("I2", sym_RecordItem2000);
  item("I3", sym_RecordItem2000);
  analyse("CALL QYWCONV I1;\r\nCALL QYWCONV I2;");
  EXPECT_TRUE(has(run("CALL QYWCONV I3;"), atColumn(34, "QYWBDESC-3")));
  map("M4", {{1, dt_CHA}});
  const Lines m = run("CALL QYWCONV M4;");
  EXPECT_TRUE(inOrder(m, col(12, {"MOVE V1 OF QYWMP-M4G"}) + col(12, {"MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM"}) +
                             col(34, {"QYWBDESC-M4G", "QYWAE-M4G"}) + col(12, {"END-IF", "MOVE V1 OF QYWAE-M4G"}) +
                             col(14, {"TO V1 OF QYWMP-M4G"})))
      << testing::PrintToString(m);
}

}  // namespace
