// The database and data conversion services of CALL.
#include "callfixture.h"

namespace {

using testkit::atColumn;


// Both the PSB and the target system steer the generated COBOL, so a test sets up its symbols and
// PCB list, then control_.targSys where it matters, and calls run last. The target stays set
// between runs within a test, and the later expectations depend on that.
class CallServices : public CallRun {
 protected:
  // A PSB with PCBs of the given types, numbered from 1.
  Tvl_Psb& psb(std::initializer_list<uint8_t> types) {
    // The PSB is built from a member definition on the stack. The PCBs made below likewise come
    // from a temporary PsbEntry in which just the type is filled in.
    YrbMemberDefinition member{nullptr, "PSB1", nullptr, nullptr};
    auto* p = new Tvl_Psb(&member);
    int32_t number = 0;
    for (uint8_t t : types) {
      PsbEntry entry{};
      entry.pcbType = t;
      auto* pcb = new Tvl_Pcb(&entry);
      // Numbers follow the position in the list and have nothing to do with the type: psb({2, 1})
      // gives PCB 1 type 2 and PCB 2 type 1. The WHEN branches expected in the tests are these
      // numbers.
      pcb->number = ++number;
      seqAppend<Tvl_Pcb*>(p->pcbs, pcb);
    }
    // A second call replaces the application's PSB, which lets one test compare two PCB lists.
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

// Covers a PCB number known at generation time against one held in an item. The literal is
// resolved while generating, so no EVALUATE may appear, while the item needs a branch for the
// numbers it can hold at run time.
TEST_F(CallServices, DatabaseCallOnTheBatchTargets) {
  items();
  struct Case {
    int target;
    const char* text;
    bool guClause;
  } cases[] = {{1, "CALL TVLTHQU FUNC, 0, IOA, SSA1;", true}, {1, "CALL TVLTHQU FUNC, 2, IOA;", false}};
  // PCB 1 is of type 1 and PCB 2 of type 2. PCB 0 is not in this list, yet the call accepts it and
  // points QYWDLPCB at QYWPCB-0.
  psb({1, 2});
  for (const Case& c : cases) {
    control_.targSys = static_cast<uint8_t>(c.target);
    const Lines got = run(c.text);
    EXPECT_FALSE(has(got, atColumn(12, "EVALUATE 0"))) << c.text;
    // The status test that belongs to GU is expected for PCB 0 but not for PCB 2, so the generator
    // has to look at the selected PCB before it writes that clause.
    EXPECT_EQ(has(got, atColumn(14, "AND ( QYWDLPCB-STC = SPACES OR \"QC\" ))")), c.guClause) << c.text;
  }
  // Still runs for target 1, which the loop above left in control_.
  const Lines zero = run("CALL TVLTHQU FUNC, 0, IOA, SSA1;");
  // The sequence matters here: the mask is addressed and tested for NULL before anything uses it,
  // the first service call passes just the mask, the interface call follows, and the status is
  // looked at last. A CHKP then resets the commit, while the other functions tested reset the
  // position.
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
  // With the number in PCBN the generator cannot tell which PCB is meant, so there is a branch for
  // 0, 1 and 2 plus OTHER. For the same reason the status condition has to carry the run-time test
  // PCBN = 0, which the literal form settles while generating.
  control_.targSys = 4;
  psb({2, 1});
  const Lines item = run("CALL TVLTHQU FUNC, PCBN, IOA;");
  EXPECT_TRUE(inOrder(item, col(12, {"EVALUATE PCBN"}) + col(14, {"WHEN 0", "WHEN 1", "WHEN 2", "WHEN OTHER"}) +
                                col(14, {"AND PCBN = 0"})))
      << testing::PrintToString(item);
  // The batch target calls the interface itself, then resets the position.
  EXPECT_TRUE(inOrder(item, col(12, {"MOVE FUNC TO QYWHQU-WORK", "CALL \"CBLTHQU\" USING QYWHQU-WORK"}) +
                                col(34, {"QYWDLPCB", "IOA"}) + col(12, {"IF (FUNC = QYWHQU-CHKP"}) +
                                col(17, {"MOVE QYWRTS-RESET-POSITION TO QYWRTS-SVCS-NUM"})))
      << testing::PrintToString(item);
}

TEST_F(CallServices, DatabaseCallThroughTheServicesOnTheMonitor) {
  items();
  // The middle PCB is of type 1. The expected branches are 1 and 3, which shows that a PCB left
  // out keeps its number and the later ones do not move up.
  psb({2, 1, 2});
  const Lines got = run("CALL TVLTHQU FUNC, PCBN, IOA;");
  EXPECT_FALSE(has(got, atColumn(14, "WHEN 0")));
  EXPECT_FALSE(has(got, atColumn(14, "WHEN 2")));
  // The PSB must be scheduled before a mask is addressed, because the masks are set from its PCBs.
  // The I/O area then goes through QYWRTS-HQU-IOAREA: it is blocked before the service call and
  // deblocked after it, so the database operand is that area and not IOA.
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
  // Message 82 is shared by different faults of this call, so the text is compared as well as the
  // number.
  expectFault([&] { run("CALL TVLTHQU FUNC, PCBN;"); }, 82, {" CALL TVLTHQU names no I/O area"});
  // Taking the PSB away makes an otherwise valid statement fail, which ties the second message to
  // the application and not to the operands.
  appl_->psb = nullptr;
  expectFault([&] { run("CALL TVLTHQU FUNC, PCBN, IOA;"); }, 82, {" the application names no PSB"});
}

// The call points QYWDLPCB only at masks the program declares: none per PCB
// on the midrange targets (a number there selects no PCB at run time), and a
// PCB named by a literal without a mask is refused, as is the call itself on
// the target whose programs are given no PSB at all.
TEST_F(CallServices, DatabaseCallPointsOnlyAtMasksThatExist) {
  items();
  // Types and numbers coincide here, so in the checks below PCB n is also of type n.
  psb({1, 2, 3});
  for (int target : {11, 16, 17}) {
    SCOPED_TRACE(target);
    control_.targSys = static_cast<uint8_t>(target);
    const Lines got = run("CALL TVLTHQU FUNC, PCBN, IOA;");
    EXPECT_TRUE(inOrder(got, col(12, {"EVALUATE PCBN"}) + col(14, {"WHEN 0"}) +
                                 col(16, {"SET ADDRESS OF QYWDLPCB TO ADDRESS OF QYWPCB-0"}) + col(14, {"WHEN OTHER"})))
        << testing::PrintToString(got);
    for (const char* when : {"WHEN 1", "WHEN 2", "WHEN 3"}) EXPECT_FALSE(has(got, atColumn(14, when))) << when;
  }
  // Whether a literal is taken depends on target and type together. Target 4 takes 1 and 3 but not
  // 4, since the list ends at 3. Target 3 takes 2 but refuses 1 and 0. Target 11 takes 0 but
  // refuses 2, which fits the loop above, where WHEN 0 was the one numbered branch.
  struct Case {
    int target;
    const char* pcb;
    bool taken;
  } const cases[] = {{4, "1", true},  {4, "3", true},  {4, "4", false}, {3, "2", true},
                     {3, "1", false}, {3, "0", false}, {8, "3", false}, {11, "0", true},
                     {11, "2", false}, {16, "1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << " PCB " << c.pcb);
    control_.targSys = static_cast<uint8_t>(c.target);
    const std::string text = std::string("CALL TVLTHQU FUNC, ") + c.pcb + ", IOA;";
    if (c.taken)
      EXPECT_TRUE(has(run(text), atColumn(14, std::string("TO ADDRESS OF QYWPCB-") + c.pcb)));
    else
      expectFault([&] { run(text); }, 82,
                  {std::string(" CALL TVLTHQU names PCB ") + c.pcb + ", which a program of target " +
                   std::to_string(c.target)});
  }
  // The operands are the same ones the midrange targets accepted above, so the refusal comes from
  // the target alone.
  control_.targSys = 5;
  expectFault([&] { run("CALL TVLTHQU FUNC, PCBN, IOA;"); }, 82,
              {" CALL TVLTHQU calls the hierarchical database, which target 5 QL5TOVA does not take"});
}

TEST_F(CallServices, DatabaseCallMovesAMapIoAreaBothWays) {
  control_.targSys = 4;
  items();
  psb({2});
  map("M3", {{1, dt_CHA}});
  // A map cannot be handed to the interface directly: its field is copied to the QYWAE-M3G area,
  // which is the operand of the call, and is compared with the map afterwards. The copy in must
  // come before the call and the comparison after it.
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
  // This compares the whole output, so an extra or missing line fails too. The other checks in
  // this test look for selected lines and leave the rest open.
  EXPECT_EQ(got, col(12, {"MOVE \"B1\" TO QYWRTS-PRC-NAME", "MOVE 1 TO QYWRTS-PRC-NUM",
                          "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM", "SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE",
                          "MOVE QYWCONVT TO QYWRTS-CVT-TABLE-NAME", "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"}) +
                     col(34, {"QYWRTS-CVT-REQUEST-BLOCK", "QYWBDESC-CREC", "CREC"}) +
                     col(12, {"IF QYWRTS-TERMINATE"}) + col(14, {"GO TO QYWTERMINATE"}) + col(12, {"END-IF"}));
  // With the direction and the table left out, the defaults are remote to local and the table name
  // "*".
  const Lines dataOnly = run("CALL QYWCONV CREC;");
  EXPECT_TRUE(inOrder(dataOnly, col(12, {"SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE",
                                         "MOVE \"*\" TO QYWRTS-CVT-TABLE-NAME"})));
  EXPECT_TRUE(has(run("CALL QYWCONV CREC, 'L';"), atColumn(12, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE")));
  sym("DIR", sym_RecordItem2000);
  // With an item as the direction, the same line is expected at the same column as for the literal
  // 'L'.
  EXPECT_TRUE(has(run("CALL QYWCONV CREC, DIR;"), atColumn(12, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE")));
  // Items are described by their number; the analysis numbered two before.
  item("I1", sym_RecordItem2000);
  item("I2", sym_RecordItem2000);
  item("I3", sym_RecordItem2000);
  // Analysing these two statements uses up numbers 1 and 2, so the descriptor of I3 has to be
  // QYWBDESC-3. Without this step the number expected below would be wrong.
  analyse("CALL QYWCONV I1;\r\nCALL QYWCONV I2;");
  EXPECT_TRUE(has(run("CALL QYWCONV I3;"), atColumn(34, "QYWBDESC-3")));
  map("M4", {{1, dt_CHA}});
  const Lines m = run("CALL QYWCONV M4;");
  // The map goes through the same kind of intermediate area as in the database call, but here the
  // copy back stands at column 12 right after the END-IF, with no comparison around it.
  EXPECT_TRUE(inOrder(m, col(12, {"MOVE V1 OF QYWMP-M4G"}) + col(12, {"MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM"}) +
                             col(34, {"QYWBDESC-M4G", "QYWAE-M4G"}) + col(12, {"END-IF", "MOVE V1 OF QYWAE-M4G"}) +
                             col(14, {"TO V1 OF QYWMP-M4G"})))
      << testing::PrintToString(m);
}

// A record's varying length held in another record travels through the
// descriptor's length field both ways; a length item of the record itself is
// read by the service from the record, so it is not moved.
TEST_F(CallServices, ConversionOfAVaryingLengthRecord) {
  control_.targSys = 4;
  Tvl_Record& outside = record("VREC", 40);
  // VLEN is not owned by VREC, and this is what makes the generator carry the length through
  // QYWCNV-VREC-LL.
  outside.varLengthSymbol = &sym("VLEN", sym_RecordItem2000, dt_BIN, 4);
  const Lines got = run("CALL QYWCONV VREC, 'L';");
  EXPECT_TRUE(inOrder(got, col(12, {"SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE", "MOVE \"*\" TO QYWRTS-CVT-TABLE-NAME",
                                    "MOVE VLEN TO QYWCNV-VREC-LL", "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"}) +
                               col(34, {"QYWRTS-CVT-REQUEST-BLOCK", "QYWBDESC-VREC", "VREC"}) +
                               col(12, {"IF QYWRTS-TERMINATE"}) + col(14, {"GO TO QYWTERMINATE"}) +
                               col(12, {"END-IF", "MOVE QYWCNV-VREC-LL TO VLEN"})))
      << testing::PrintToString(got);
  // The copy back has to be the very last line: it stands behind the termination test, so a run
  // that goes to QYWTERMINATE leaves VLEN as it was.
  EXPECT_EQ(got.back(), atColumn(12, "MOVE QYWCNV-VREC-LL TO VLEN"));

  Tvl_Record& inside = record("IREC", 40);
  // ownedBy puts the length item inside the record it measures. The assertion below confirms that
  // the record sees it so, since otherwise the missing moves would prove nothing.
  inside.varLengthSymbol = &sym("ILEN", sym_RecordItem2000, dt_BIN, 4).ownedBy(inside);
  ASSERT_TRUE(inside.isVarLengthInRecord());
  const Lines own = run("CALL QYWCONV IREC, 'L';");
  for (const std::string& line : own) EXPECT_EQ(line.find("-LL"), std::string::npos) << line;
  EXPECT_TRUE(inOrder(own, col(12, {"MOVE \"*\" TO QYWRTS-CVT-TABLE-NAME", "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"}) +
                               col(34, {"QYWBDESC-IREC", "IREC"}) + col(12, {"END-IF"})));
  // Ending with END-IF shows that no length is copied back after the service.
  EXPECT_EQ(own.back(), atColumn(12, "END-IF"));
}

}  // namespace

namespace {

using testkit::atColumn;

class AuditCreatx : public CallRun {
 protected:
  void crtxLink(const char* record, int linkage, int location, const char* table) {
    // CrtxLink is given the address of the node, so the node must stay where it is. A deque keeps
    // references to its elements valid when more are appended, which a vector would not.
    YrbCrtxLinkNode& n = crtxNodes_.emplace_back();
    n.recordName = record;
    n.linkage = linkage;
    n.location = location;
    n.convTableName = table;
    new CrtxLink(&n);
  }
  std::deque<YrbCrtxLinkNode> crtxNodes_;
};


TEST_F(AuditCreatx, AuditPaths) {
  record("AREC", 60);
  // On these two targets AUDIT is an ordinary called program: its name is moved to QYWPROGM, and
  // no line may mention the QYWAUDIT work area, which the inline forms below depend on.
  for (int target : {5, 11}) {
    control_.targSys = static_cast<uint8_t>(target);
    const Lines got = run("CALL AUDIT AREC;");
    EXPECT_TRUE(has(got, atColumn(12, "MOVE \"AUDIT\" TO QYWPROGM"))) << target;
    for (const std::string& l : got) EXPECT_EQ(l.find("QYWAUDIT"), std::string::npos) << target << l;
  }
  control_.targSys = 4;
  const Lines log = run("CALL AUDIT AREC;");
  // The requirement is recorded on the application as a side effect of generating the call, so it
  // has to be read after run.
  EXPECT_TRUE(appl_->requiresPSB);
  EXPECT_FALSE(has(log, atColumn(12, "SET ADDRESS OF QYWAUDIT-MESSAGE TO QYWRTS-MS-IO-PTR")));
  // The record is copied first because the checks read the length and source from the copy. A
  // length of 27 or of 32766 leads to error 255, while 28 and 32765 pass; the log call sits in the
  // ELSE and is not reached after a failed check.
  EXPECT_TRUE(inOrder(log, col(12, {"MOVE AREC TO QYWAUDIT-TVL-MESSAGE", "IF QYWAUDIT-TVL-LENGTH < 28"}) +
                               col(14, {"OR QYWAUDIT-TVL-LENGTH > 32765", "OR QYWAUDIT-TVL-SOURCE < X\"A0\"",
                                         "MOVE 255 TO QYWRTS-ERROR-NUM"}) +
                               col(12, {"ELSE"}) + col(14, {"CALL \"CBLTHQU\" USING QYWHQU-LOG"}) +
                               col(35, {"QYWPCB-IO-0", "QYWAUDIT-MESSAGE"}) +
                               col(16, {"MOVE 121 TO QYWRTS-ERROR-NUM"}) + col(32, {"CONTENT QYWPCB-IO-0"})))
      << testing::PrintToString(log);
  control_.targSys = 2;
  EXPECT_TRUE(has(run("CALL AUDIT AREC;"), atColumn(12, "SET ADDRESS OF QYWAUDIT-MESSAGE TO QYWRTS-MS-IO-PTR")));
  // Here the message is journalled. With no second operand the journal number defaults to 1, it
  // must lie from 1 to 99, and the upper length limit comes from the size of QYWAUDIT-DATA plus
  // 28, not from a fixed number.
  control_.targSys = 3;
  const Lines journal = run("CALL AUDIT AREC;");
  EXPECT_TRUE(inOrder(journal, col(12, {"MOVE AREC TO QYWAUDIT-TVL-MESSAGE", "MOVE 1 TO QYWAUDIT-JID",
                                         "IF QYWAUDIT-TVL-LENGTH < 28"}) +
                                   col(14, {"OR QYWAUDIT-TVL-LENGTH > LENGTH OF QYWAUDIT-DATA + 28",
                                             "OR QYWAUDIT-JID < 1 OR QYWAUDIT-JID > 99",
                                             "OR QYWAUDIT-TVL-SOURCE < X\"A0\"", "MOVE 254 TO QYWRTS-ERROR-NUM"}) +
                                   col(12, {"ELSE"}) + col(14, {"EXEC TOVA JOURNAL"}) +
                                   col(16, {"JFILEID(QYWAUDIT-JID)"}) + col(16, {"MOVE 218 TO QYWRTS-ERROR-NUM"}) +
                                   col(14, {"END-IF"}) + col(12, {"END-IF"})))
      << testing::PrintToString(journal);
  sym("JID", sym_RecordItem2000, dt_BIN, 2);
  // REPLY turns failures into codes in QYWRT8. That field is zeroed first and tested for ZEROS
  // before the journal step, so a bad length or journal number keeps its own code and is not
  // overwritten by 00000803.
  const Lines withReply = run("CALL AUDIT AREC, JID (REPLY;");
  EXPECT_TRUE(inOrder(withReply, col(12, {"MOVE AREC TO QYWAUDIT-TVL-MESSAGE", "MOVE ZEROS TO QYWRT8",
                                           "MOVE JID TO QYWAUDIT-JID"}) +
                                     col(14, {"MOVE \"00000201\" TO QYWRT8", "IF QYWAUDIT-JID < 1 OR QYWAUDIT-JID > 99"}) +
                                     col(16, {"MOVE \"00000204\" TO QYWRT8"}) + col(12, {"IF QYWRT8 = ZEROS"}) +
                                     col(18, {"MOVE \"00000803\" TO QYWRT8"})))
      << testing::PrintToString(withReply);
  EXPECT_FALSE(has(withReply, atColumn(14, "MOVE 254 TO QYWRTS-ERROR-NUM")));
}

TEST_F(AuditCreatx, CreatxForms) {
  // The request header is ten bytes long, as the test for a length above 10 and the data starting
  // at byte 11 show. R10 is therefore all header, while R100 has 90 bytes of data after it.
  record("R10", 10);
  record("R100", 100);
  control_.targSys = 4;
  EXPECT_TRUE(has(run("CALL CREATX R10;"), atColumn(12, "CALL QYWPROGM")));
  control_.targSys = 3;
  EXPECT_TRUE(inOrder(run("CALL CREATX R10;"),
                      col(12, {"MOVE SPACES TO QYWCREATX-PARMS", "MOVE R10(1:6) TO QYWCREATX-REQUEST",
                                "MOVE ZUVTRMID TO QYWCREATX-RECIP", "MOVE LOW-VALUES TO QYWCREATX-PRID",
                                "EXEC TOVA START"}) +
                          col(14, {"TRANSID(QYWCREATX-TRANSID)", "TERMID(QYWCREATX-RECIP)"}) +
                          col(12, {"END-EXEC", "IF ZUVRESP NOT = KZBRESP(NORMAL)"}) +
                          col(14, {"MOVE 229 TO QYWRTS-ERROR-NUM"})));
  control_.targSys = 8;
  sym("RT", sym_RecordItem2000, dt_BIN, 4);
  sym("TERM", sym_RecordItem2000, dt_BIN, 4);
  const Lines bin = run("CALL CREATX R100, RT, TERM;");
  // A binary recipient is compared with ZERO, and the two branches write separate START commands.
  // The ELSE branch clears QYWCREATX-PRID and addresses the terminal. The two FROM texts differ by
  // one blank, and the comparison is exact on that.
  EXPECT_TRUE(inOrder(bin, col(12, {"MOVE RT TO QYWCREATX-PRID", "MOVE TERM TO QYWCREATX-RECIP", "IF TERM = ZERO"}) +
                               col(14, {"IF QYWCREATX-REQUEST-LEN > 10"}) + col(18, {"RTERMID(QYWCREATX-PRID)"}) +
                               col(18, {"FROM(R100(11:QYWCREATX-REQUEST-LEN))"}) + col(12, {"ELSE"}) +
                               col(14, {"MOVE LOW-VALUES TO QYWCREATX-PRID"}) +
                               col(18, {"TERMID(QYWCREATX-RECIP)", "FROM(R100 (11:QYWCREATX-REQUEST-LEN))"}) +
                               col(12, {"END-IF"})))
      << testing::PrintToString(bin);
  // Added here and not at the start, so the runs above see R100 without a link. With it the record
  // is converted in QYWCNV-COMMON-BUFFER, and the START has to send that buffer, not R100.
  crtxLink("R100", 4, 2, "QYWCONVT");
  control_.targSys = 3;
  const Lines remote = run("CALL CREATX R100 (REPLY;");
  EXPECT_TRUE(inOrder(remote, col(12, {"MOVE QYWCONVT TO QYWRTS-CVT-TABLE-NAME", "MOVE R100 TO QYWCNV-COMMON-BUFFER"}) +
                                  col(34, {"QYWXDESC-R100", "QYWCNV-COMMON-BUFFER"}) +
                                  col(16, {"FROM(QYWCNV-COMMON-BUFFER", "SYSID(QYWLOC)"}) +
                                  col(18, {"MOVE \"00000208\" TO QYWRT8"})))
      << testing::PrintToString(remote);
  control_.targSys = 2;
  const Lines zor = run("CALL CREATX R10 (REPLY;");
  // The reply field is cleared before the status test, so a nonzero QYWRT8 afterwards stems from
  // this call.
  EXPECT_TRUE(inOrder(zor, col(12, {"MOVE ZEROS TO QYWRT8", "SET ADDRESS OF QYWCREATX-MESSAGE TO QYWRTS-MS-IO-PTR",
                                     "IF QYWPCB-STC-1 NOT = SPACES"}) +
                               col(14, {"MOVE \"00000203\" TO QYWRT8"})))
      << testing::PrintToString(zor);
  sym("ITEM1", sym_RecordItem2000);
  expectFault([&] { run("CALL CREATX ITEM1;"); }, 82, {" item ITEM1 is no record, which CALL CREATX writes"});
}

// Only a double-byte recipient marks the application, and the marked
// application's request area then declares the name the call moves it to.
TEST_F(AuditCreatx, DoubleByteRecipientDeclaresItsRedefinition) {
  record("R10", 10);
  sym("RT", sym_RecordItem2000, dt_CHA, 4);
  sym("TERMC", sym_RecordItem2000, dt_CHA, 4);
  sym("TERMD", sym_RecordItem2000, dt_DBCS, 4);
  // Generates the request area afresh from the present state of appl_ into a sink of its own. It
  // must be called after run, because the declaration depends on the flag that generating the CALL
  // sets.
  const auto requestArea = [&] {
    Task_GenAppl task{"APP1"};
    task.appl = appl_;
    testkit::GenSink sink;
    task.yrbapcrx();
    return trimmed(sink.lines());
  };
  control_.targSys = 3;
  for (const char* text : {"CALL CREATX R10;", "CALL CREATX R10, RT;", "CALL CREATX R10, RT, TERMC;"}) {
    const Lines got = run(text);
    EXPECT_FALSE(appl_->callsCREATXWithDbcsRecipient) << text;
    EXPECT_FALSE(has(requestArea(), atColumn(12, "05  QYWCREATX-RECIPDBS REDEFINES QYWCREATX-RECIP"))) << text;
  }
  for (int target : {3, 5, 8}) {
    control_.targSys = static_cast<uint8_t>(target);
    // The flag survives from one target to the next, so without this reset the later passes would
    // succeed even if their call never set it.
    appl_->callsCREATXWithDbcsRecipient = 0;
    const Lines got = run("CALL CREATX R10, RT, TERMD;");
    EXPECT_TRUE(appl_->callsCREATXWithDbcsRecipient) << target;
    EXPECT_TRUE(has(got, atColumn(12, "MOVE TERMD TO QYWCREATX-RECIPDBS"))) << target;
    EXPECT_TRUE(has(got, atColumn(12, "IF QYWCREATX-RECIP = LOW-VALUES"))) << target;
    EXPECT_TRUE(inOrder(requestArea(), col(12, {"05  QYWCREATX-RECIP         PIC X(4).",
                                                "05  QYWCREATX-RECIPDBS REDEFINES QYWCREATX-RECIP"})))
        << target;
  }
}

}  // namespace
