// Program calls: the call forms by linkage and target, the arguments in the
// communication area and back, remote LINKs and the map argument areas.
#include "callfixture.h"

namespace {

using testkit::atColumn;

class ProgCall : public CallRun {
 protected:
  // The lines from the first equal to `from` on (empty when none is).
  static Lines from(const Lines& got, const std::string& first) {
    // The search takes the first equal line, column included. When it finds none, the range from
    // end to end gives the empty result.
    auto it = std::find(got.begin(), got.end(), first);
    return Lines(it, got.end());
  }
};


TEST_F(ProgCall, DataFormPlacesEachArgumentAfterTheLast) {
  callLink("PD", {.linkage = 1, .parmForm = 2});
  // The call names QYWDLPCB, but what travels is the address of this symbol, as a 4-byte pointer.
  sym("QYWPCB-1", sym_Item);
  sym("QYWDLPSB", sym_Item, dt_CHA, 12);
  sym("C10", sym_RecordItem2000, dt_CHA, 10);
  // Each argument starts where the one before it ends: 4 bytes at 1, 12 at 5, 10 at 17 and 4 at
  // 27, which makes the length 30. QYWDLPCB is named twice and takes its four bytes both times.
  // After the call the expected lines copy back the control block and C10.
  const Lines got = run("CALL PD QYWDLPCB, QYWDLPSB, C10, QYWDLPCB;");
  EXPECT_TRUE(inOrder(got, col(12, {"IF QYWRTS-PSB-PTR = NULLS"}) + col(14, {"PERFORM QYWSCHEDULE-PSB"}) +
                               col(12, {"END-IF", "SET QYWPOINTER-PTR TO ADDRESS OF QYWPCB-1",
                                        "MOVE QYWPOINTER-CHA TO QYWCOMMAREA(1:4)",
                                        "MOVE QYWRTS-PSB-CONTROL TO QYWCOMMAREA(5:12)",
                                        "MOVE C10(1:10) TO QYWCOMMAREA(17:10)",
                                        "SET QYWPOINTER-PTR TO ADDRESS OF QYWPCB-1",
                                        "MOVE QYWPOINTER-CHA TO QYWCOMMAREA(27:4)"}) +
                               col(14, {"LENGTH(30)"}) +
                               col(12, {"MOVE QYWCOMMAREA(5:12) TO QYWRTS-PSB-CONTROL",
                                        "MOVE QYWCOMMAREA(17:10) TO C10(1:10)"})))
      << testing::PrintToString(got);
  // Three of the arguments depend on the schedule, but it must be written only once before the
  // program name is set. Counting up to that line is what shows it, since inOrder would let a
  // second one pass.
  const auto call = std::find(got.begin(), got.end(), atColumn(12, "MOVE \"PD\" TO QYWPROGM"));
  EXPECT_EQ(std::count(got.begin(), call, atColumn(14, "PERFORM QYWSCHEDULE-PSB")), 1);
}

TEST_F(ProgCall, ClassesTravelAndComeBack) {
  callLink("PD", {.linkage = 1, .parmForm = 2});
  // The item occurs five times and the call gives no subscript, so the first occurrence is the one
  // that is sent and taken back.
  sym("TI", sym_TableItem, dt_CHA, 4).occurring(5);
  sym("PK", sym_RecordItem2000, dt_PACK, 4);
  const Lines got = run("CALL PD TI, 'AB', PK;");
  // Cutting at the first END-IF in column 12 leaves the sending moves out, so a check on copyBack
  // cannot be met by a line written before the call.
  const Lines copyBack = from(got, atColumn(12, "END-IF"));
  EXPECT_TRUE(inOrder(got, col(12, {"MOVE TI(1)(1:4) TO QYWCOMMAREA(1:4)"})));
  // The packed item is not moved by its own name. Its address is taken and the 4 bytes are moved
  // through a linkage item laid over it. They start at 7, after 4 bytes of TI and 2 of the
  // literal.
  EXPECT_TRUE(inOrder(got, col(12, {"CALL \"UQKASADR\" USING PK"}) + col(34, {"QYWPOINTER-PTR"}) +
                               col(12, {"SET ADDRESS OF QYWWRK-LINKAGE-ITEM TO QYWPOINTER-PTR",
                                        "MOVE QYWWRK-LINKAGE-ITEM(1:4)"}) +
                               col(14, {"TO QYWCOMMAREA(7:4)"})));
  EXPECT_TRUE(inOrder(copyBack, col(12, {"MOVE QYWCOMMAREA(1:4) TO TI(1)(1:4)", "CALL \"UQKASADR\" USING PK"}) +
                                    col(34, {"QYWPOINTER-PTR"}) +
                                    col(12, {"SET ADDRESS OF QYWWRK-LINKAGE-ITEM TO QYWPOINTER-PTR",
                                             "MOVE QYWCOMMAREA(7:4)"}) +
                                    col(14, {"TO QYWWRK-LINKAGE-ITEM(1:4)"})))
      << testing::PrintToString(got);
  // The literal is sent and its two bytes count, but nothing comes back to it.
  for (const std::string& l : copyBack) EXPECT_EQ(l.find("QYWCOMMAREA(5:2)"), std::string::npos) << l;
}

TEST_F(ProgCall, RecordSendsItsUsedOccurrencesAndTakesBackItsMaximum) {
  callLink("PD", {.linkage = 1, .parmForm = 2});
  Tvl_Record& r = record("REC", 60);
  Tvl_RecordItem& count = item("NOCC", sym_RecordItem2000);
  Tvl_RecordItem& occurring = item("OCC", sym_RecordItem2000);
  // The attached reference gives the item its 5 bytes, which is the factor in the expected
  // COMPUTE.
  occurring.ref.attach("OCC", dt_CHA, 5, 0, 0, AString(), 0, itemRef_Item);
  occurring.offset = 10;
  // Both links together tell the generator that the used length depends on NOCC: the count comes
  // from one item, the start and the size of an occurrence from the other.
  r.numOccursItem = &count;
  r.occurringItem = &occurring;
  const Lines got = run("CALL PD REC;");
  // The length sent is 10 + NOCC * 5, held to the maximum of 60. With NOCC at 4 that is 30 bytes;
  // with 11 it would be 65 and is cut to 60. LENGTH and the copy back use the full 60, since the
  // called program may change the number of occurrences.
  EXPECT_TRUE(inOrder(got, col(12, {"COMPUTE QYWBINWK = 10 +"}) + col(14, {"(NOCC"}) + col(15, {"* 5)"}) +
                               col(12, {"IF QYWBINWK > 60"}) + col(14, {"MOVE 60 TO QYWBINWK"}) +
                               col(12, {"END-IF", "MOVE REC TO QYWCOMMAREA(1:QYWBINWK)"}) + col(14, {"LENGTH(60)"}) +
                               col(12, {"MOVE QYWCOMMAREA(1:60) TO REC(1:60)"})))
      << testing::PrintToString(got);
}

TEST_F(ProgCall, PointerListEndAndTheMarker) {
  sym("A", sym_RecordItem2000);
  sym("B", sym_RecordItem2000);
  const Lines list = col(12, {"SET QYWRTS-DYNAMIC-LINK TO TRUE"});
  for (int ffff : {0, 1}) {
    control_.useFFFF = ffff;
    // The maximum only matters within one pass, so it is cleared to keep the second pass from
    // starting with the value of the first.
    appl_->maxCommArea = 0;
    const Lines got = run("CALL PROGX A, B;");
    // Pointers 1 and 2 fill bytes 1 to 8 and the marker goes to 9 to 12. It is written with either
    // setting; useFFFF decides only whether LENGTH counts it, 12 against 8. The sign routine is
    // called for the last pointer, number 2.
    EXPECT_TRUE(inOrder(got, col(12, {"CALL \"UQKASADR\" USING A"}) + col(34, {"QYWCOMMAREA-PTR(1)"}) +
                                 col(12, {"CALL \"UQKASADR\" USING B"}) + col(34, {"QYWCOMMAREA-PTR(2)"}) +
                                 col(12, {"CALL \"UQKRSSGN\" USING CONTENT \"A\""}) +
                                 col(17, {"CONTENT LENGTH OF QYWCOMMAREA-PTR(2)", "REFERENCE QYWCOMMAREA-PTR(2)"}) +
                                 col(12, {"MOVE HIGH-VALUES TO QYWCOMMAREA(9:4)", "MOVE \"PROGX\" TO QYWPROGM",
                                          "SET QYWRTS-DYNAMIC-LINK TO TRUE", "SET QYWRTS-LINK-COMMPTR TO TRUE",
                                          "EXEC TOVA LINK"}) +
                                 col(14, {"PROGRAM(QYWPROGM)", "COMMAREA(QYWCOMMAREA)", ffff ? "LENGTH(12)" : "LENGTH(8)"})))
        << ffff << testing::PrintToString(got);
  }
}

TEST_F(ProgCall, MapsMoveThroughTheirArgumentAreas) {
  control_.targSys = 4;
  // V1 occurs three times and V2 once, which gives one field that needs a loop and one that needs
  // a single move.
  map("M2", {{3, dt_CHA}, {1, dt_NUM}});
  const Lines got = run("CALL PROGM M2 (NOMAPS;");
  // The program is passed the argument area QYWAE-M2G and not the map itself, so the fields must
  // be copied there before the call. The loop tests after its body and ends once index 3 has been
  // moved.
  EXPECT_TRUE(inOrder(got, col(12, {"PERFORM WITH TEST AFTER"}) +
                               col(14, {"VARYING QYWMAP-INDEX FROM 1 BY 1", "UNTIL QYWMAP-INDEX = 3",
                                        "MOVE V1 OF QYWMP-M2G(QYWMAP-INDEX)"}) +
                               col(16, {"TO V1 OF QYWAE-M2G(QYWMAP-INDEX)"}) +
                               col(12, {"END-PERFORM", "MOVE V2 OF QYWMP-M2G(1:LENGTH OF V2 OF QYWMP-M2G)"}) +
                               col(14, {"TO V2 OF QYWAE-M2G(1:LENGTH OF V2 OF QYWAE-M2G)"}) +
                               col(22, {"REFERENCE QYWAE-M2G"})))
      << testing::PrintToString(got);
  // Back after the call, the changed fields only, each selected; NOMAPS
  // leaves out the refresh but not the copy.
  EXPECT_FALSE(has(got, atColumn(12, "SET QYWRTS-REFRESH-MAPS TO TRUE")));
  // The search starts at END-CALL, so the copy made before the call cannot stand in for the copy
  // back.
  EXPECT_TRUE(inOrder(from(got, atColumn(12, "END-CALL")),
                      col(12, {"IF V2 OF QYWMP-M2G NOT ="}) + col(15, {"V2 OF QYWAE-M2G"}) +
                          col(14, {"SET QYWHAST-OUTPUT-SELECTED"}) + col(16, {"OF V2 OF QYWIMAP-M2G", "TO TRUE"}) +
                          col(14, {"MOVE V2 OF QYWAE-M2G(1:LENGTH OF V2 OF QYWAE-M2G)"}) +
                          col(16, {"TO V2 OF QYWMP-M2G(1:LENGTH OF V2 OF QYWMP-M2G)"}) + col(12, {"END-IF"})))
      << testing::PrintToString(got);
  // The same call without the option shows that the refresh is the default, and that NOMAPS is
  // what removed it above.
  EXPECT_TRUE(has(run("CALL PROGM M2;"), atColumn(12, "SET QYWRTS-REFRESH-MAPS TO TRUE")));
}

TEST_F(ProgCall, OsLinkageOnTheBatchTarget) {
  control_.targSys = 4;
  sym("A", sym_RecordItem2000);
  const Lines got = run("CALL PROGB A, 'XY';");
  // The fixed index and the erase below rely on this count: fifteen fixed lines and the one that
  // passes the literal.
  ASSERT_EQ(got.size(), 16u) << testing::PrintToString(got);
  // The name of the literal has a generated ending, so only its beginning is checked. Calling
  // rfind with position 0 tests for a prefix.
  EXPECT_EQ(got[8].rfind(atColumn(22, "CONTENT   QYWLIT-"), 0), 0u) << got[8];
  Lines rest = got;
  // With the literal's line taken out, the other fifteen can be compared exactly and in order.
  rest.erase(rest.begin() + 8);
  EXPECT_EQ(rest, col(12, {"MOVE \"B1\" TO QYWRTS-PRC-NAME", "MOVE 1 TO QYWRTS-PRC-NUM", "MOVE \"PROGB\" TO QYWPROGM",
                           "SET QYWRTS-DYNAMIC-CALL TO TRUE", "SET QYWRTS-CALL-OSLINKAGE TO TRUE", "CALL QYWPROGM"}) +
                      col(17, {"USING"}) + col(22, {"REFERENCE A"}) + col(14, {"ON OVERFLOW"}) +
                      col(16, {"PERFORM QYWCALL-ERROR"}) + col(12, {"END-CALL", "IF QYWRTS-TERMINATE"}) +
                      col(14, {"GO TO QYWTERMINATE"}) + col(12, {"END-IF", "SET QYWRTS-REFRESH-MAPS TO TRUE"}));
  // With no arguments the whole USING clause has to go, not just the lines under it.
  const Lines none = run("CALL PROGB;");
  EXPECT_FALSE(has(none, atColumn(17, "USING")));
}

TEST_F(ProgCall, FunctionOnTheMidrangeTarget) {
  control_.targSys = 11;
  // Result form 2 is the one that brings the RETURNING clause, and the single flag adds a
  // descriptor behind the argument.
  function("FN2", 2, {1});
  sym("A", sym_RecordItem2000, dt_CHA, 8);
  // The handler is set before the call and removed right after it, and the two must stay a pair.
  // The descriptor follows the arguments in the USING list. The result goes through an 8-digit
  // field into QYWRT8 when the reply is to continue; otherwise a result other than zero reports
  // error 33 and terminates.
  EXPECT_EQ(run("CALL FN2 A;"),
            col(12, {"MOVE \"B1\" TO QYWRTS-PRC-NAME", "MOVE 1 TO QYWRTS-PRC-NUM", "MOVE \"FN2\" TO QYWPROGM",
                     "CALL \"XEEHDLR\" USING QYW-CALL-STMT-COND-HDLR-PTR"}) +
                col(33, {"QYW-CALL-STMT-COND-HDLR-PARM-P", "OMITTED"}) +
                col(12, {"END-CALL", "MOVE ZEROS TO QYWRT8", "SET QYWRTS-STATIC-CALL TO TRUE",
                         "SET QYWRTS-CALL-OSLINKAGE TO TRUE", "CALL \"FN2\""}) +
                col(17, {"USING"}) + col(22, {"REFERENCE A", "REFERENCE QYWPARAM-DESCRIPTOR-1"}) +
                col(17, {"RETURNING QYWCTL-FUNCTION-RC-BIN-4"}) +
                col(12, {"END-CALL", "CALL \"XEEHDLU\" USING QYW-CALL-STMT-COND-HDLR-PTR"}) + col(33, {"OMITTED"}) +
                col(12, {"END-CALL", "IF QYWREPLY-TERMINATE"}) + col(14, {"IF QYWRT8 NOT EQUAL \"00000000\""}) +
                col(16, {"PERFORM QYWCALL-ERROR"}) + col(14, {"END-IF"}) +
                col(12, {"END-IF", "IF QYWRTS-TERMINATE"}) + col(14, {"GO TO QYWTERMINATE"}) +
                col(12, {"END-IF", "IF QYWREPLY-CONTINUE"}) +
                col(14, {"MOVE QYWCTL-FUNCTION-RC-BIN-4 TO QYWCTL-FUNCTION-RC-NUM-8",
                         "MOVE QYWCTL-FUNCTION-RC-NUM-8 TO QYWRT8"}) +
                col(12, {"ELSE"}) + col(13, {"IF QYWCTL-FUNCTION-RC-BIN-4 NOT = ZEROS"}) +
                col(16, {"MOVE QYWCTL-FUNCTION-RC-BIN-4 TO QYWCTL-FUNCTION-RC-NUM-8", "MOVE 33 TO QYWRTS-ERROR-NUM",
                         "CALL \"UQKRSERR\" USING  QYWRTS-CONTROL-BLOCK"}) +
                col(35, {"BY CONTENT \"C0x03, M0033:2;\""}) + col(46, {"QYWPROGM"}) +
                col(35, {"LENGTH OF  QYWPROGM"}) + col(46, {"QYWCTL-FUNCTION-RC-NUM-8"}) +
                col(35, {"LENGTH OF  QYWCTL-FUNCTION-RC-NUM-8"}) + col(16, {"GO TO QYWTERMINATE"}) +
                col(14, {"END-IF"}) + col(12, {"END-IF", "SET QYWRTS-REFRESH-MAPS TO TRUE"}));
  // This function gets the same result form as FN1 of the analysis tests and declares no
  // parameters, although the call passes one.
  function("QYWSBLKT", 1, {});
  const Lines blank = run("CALL QYWSBLKT A;");
  // The result is read from RETURN-CODE and goes into QYWRT8 without a test of the reply, which
  // the next check confirms. The read comes before the termination test.
  EXPECT_TRUE(inOrder(blank, col(12, {"MOVE RETURN-CODE TO QYWCTL-FUNCTION-RC-BIN-4", "IF QYWRTS-TERMINATE",
                                      "MOVE QYWCTL-FUNCTION-RC-BIN-4 TO QYWCTL-FUNCTION-RC-NUM-8",
                                      "MOVE QYWCTL-FUNCTION-RC-NUM-8 TO QYWRT8"})));
  EXPECT_FALSE(has(blank, atColumn(12, "IF QYWREPLY-CONTINUE")));
}

TEST_F(ProgCall, MonitorCallsOnTheQl5Target) {
  control_.targSys = 5;
  // Both entries end in an asterisk and serve all names with that beginning, so STAT1 and DYN1
  // each find a link without an entry of their own. They differ only in linkage, 5 against 2.
  callLink("STAT*", {.linkage = 5, .parmForm = 4});
  callLink("DYN*", {.linkage = 2, .parmForm = 4});
  const Lines st = run("CALL STAT1;");
  const Lines dy = run("CALL DYN1;");
  // What both forms share is checked in one loop. Errors are caught by monitor conditions in place
  // of the CALL's own overflow branch, and PUSH and POP enclose the handlers so that the caller's
  // own are in force again afterwards.
  for (const Lines* l : {&st, &dy}) {
    EXPECT_FALSE(has(*l, atColumn(12, "END-CALL")));
    EXPECT_FALSE(has(*l, atColumn(14, "ON OVERFLOW")));
    EXPECT_TRUE(inOrder(*l, col(12, {"EXEC TOVA PUSH HANDLE", "END-EXEC", "EXEC TOVA HANDLE CONDITION"}) +
                                col(14, {"NOTAUTH(QYWCALL-ERROR)", "PGMIDERR(QYWCALL-ERROR)"}) +
                                col(12, {"EXEC TOVA POP HANDLE", "END-EXEC"})));
  }
  // Only the form with linkage 2 also sets an abend handler; this is the one difference looked at
  // here.
  EXPECT_FALSE(has(st, atColumn(14, "LABEL(QYWCALL-ERROR)")));
  EXPECT_TRUE(inOrder(dy, col(12, {"EXEC TOVA HANDLE ABEND"}) + col(14, {"LABEL(QYWCALL-ERROR)"})));
}

TEST_F(ProgCall, LinkWithoutArgumentsHasNoArea) {
  const Lines got = run("CALL PROGX;");
  EXPECT_TRUE(inOrder(got, col(12, {"EXEC TOVA LINK"}) + col(14, {"PROGRAM(QYWPROGM)"}) + col(12, {"END-EXEC"})));
  // The search is for a part of the line, so it catches a COMMAREA option in whatever column and
  // with whatever operand.
  for (const std::string& l : got) EXPECT_EQ(l.find("COMMAREA("), std::string::npos) << l;
}

TEST_F(ProgCall, RemoteLinkNamesItsSystemAndReportsFailures) {
  // Location 3 takes the system name from the entry as a quoted literal, while the second entry,
  // with location 2, takes it from QYWLOC at run time. The server id becomes TRANSID.
  callLink("R3", {.linkage = 4, .parmForm = 2, .location = 3, .luwControl = 2, .locationName = "SYS1",
                  .serverId = "TR01"});
  callLink("R2", {.linkage = 4, .parmForm = 2, .location = 2});
  sym("C10", sym_RecordItem2000, dt_CHA, 10);
  const Lines three = run("CALL R3 C10;");
  // The area holds 10 bytes of data and a return area of 12 behind it, hence LENGTH(22) and the
  // address at byte 11. All 22 bytes are cleared before the data goes in, because clearing later
  // would wipe out C10. The response is tested straight after the LINK, ahead of the termination
  // test.
  EXPECT_TRUE(inOrder(three, col(12, {"MOVE LOW-VALUES TO QYWCOMMAREA(1:22)", "MOVE C10(1:10) TO QYWCOMMAREA(1:10)",
                                      "SET ADDRESS OF QYWCOMMAREA-REMOTE-RETURN"}) +
                                 col(14, {"TO ADDRESS OF KZBCOMMAREA(11:1)"}) +
                                 col(12, {"MOVE \"R3\" TO QYWPROGM", "SET QYWRTS-REMOTE TO TRUE",
                                          "SET QYWRTS-LINK-COMMDATA TO TRUE", "EXEC TOVA LINK"}) +
                                 col(14, {"PROGRAM(QYWPROGM)", "COMMAREA(QYWCOMMAREA)", "LENGTH(22)",
                                          "SYSID(\"SYS1\")", "SYNCONRETURN", "TRANSID(\"TR01\")"}) +
                                 col(12, {"END-EXEC", "IF ZUVRESP NOT = KZBRESP(NORMAL)"}) +
                                 col(14, {"MOVE \"Y\" TO QYWAPP-BAD-RESP", "MOVE 9031 TO QYWRTS-ERROR-NUM"}) +
                                 col(12, {"ELSE"}) + col(14, {"MOVE \"N\" TO QYWAPP-BAD-RESP"}) +
                                 col(12, {"END-IF", "IF QYWRTS-TERMINATE"})))
      << testing::PrintToString(three);
  // The copy back stands inside the test of the LINK's response.
  EXPECT_TRUE(inOrder(three, col(12, {"IF QYWAPP-BAD-RESP = \"N\""}) +
                                 col(14, {"SET ADDRESS OF QYWCOMMAREA-REMOTE-RETURN"}) +
                                 col(16, {"TO ADDRESS OF KZBCOMMAREA(11:1)"}) +
                                 col(14, {"IF QYWCOMMAREA-REMOTE-RETURN-DEC > ZERO"}) +
                                 col(16, {"MOVE 173 TO QYWRTS-ERROR-NUM"}) + col(16, {"GO TO QYWTERMINATE"}) +
                                 col(14, {"END-IF", "MOVE QYWCOMMAREA(1:10) TO C10(1:10)"}) + col(12, {"END-IF"})))
      << testing::PrintToString(three);
  // With REPLY a failed LINK is told to the program as a code in QYWRT8, and an unknown program
  // has its own, 00000204.
  const Lines two = run("CALL R2 C10 (REPLY;");
  EXPECT_TRUE(inOrder(two, col(14, {"LENGTH(22)", "SYSID(QYWLOC)"}) +
                               col(14, {"IF ZUVRESP = KZBRESP(PGMIDERR)"}) + col(16, {"MOVE \"00000204\" TO QYWRT8"}) +
                               col(20, {"MOVE \"00000207\" TO QYWRT8"}) + col(16, {"MOVE 9173 TO QYWRTS-ERROR-NUM"})))
      << testing::PrintToString(two);
  // Without REPLY the same link reports an error number instead. It is 8031 here and 9031 for R3,
  // so the number depends on the link entry.
  EXPECT_TRUE(has(run("CALL R2 C10;"), atColumn(14, "MOVE 8031 TO QYWRTS-ERROR-NUM")));
}

TEST_F(ProgCall, RemoteConversionDescribesEachArgument) {
  callLink("RC", {.linkage = 4, .parmForm = 2, .convTableName = "QYWCONVT"});
  // The item is 6 bytes long, so it fills bytes 1 to 6 and the literal sits at byte 7. The checks
  // below tell the two apart by these positions.
  item("RITEM", sym_RecordItem2000).ref.attach("RITEM", dt_CHA, 6, 0, 0, AString(), 0, itemRef_Item);
  const Lines got = run("CALL RC RITEM, 'Z';");
  // The table name is expected without quotes, as a data item and not as a literal. The service
  // gets the description numbered 1 together with the first byte of the data, since the
  // description carries the rest.
  EXPECT_TRUE(inOrder(got, col(12, {"MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM",
                                    "MOVE QYWCONVT TO QYWRTS-CVT-TABLE-NAME",
                                    "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE",
                                    "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"}) +
                               col(34, {"QYWRTS-CVT-REQUEST-BLOCK", "QYWBDESC-1", "QYWCOMMAREA(1:1)"})))
      << testing::PrintToString(got);
  const Lines back = from(got, atColumn(14, "SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE"));
  // An empty slice would let the check for the literal pass without having looked at a single
  // line.
  ASSERT_FALSE(back.empty()) << testing::PrintToString(got);
  EXPECT_TRUE(has(back, atColumn(36, "QYWCOMMAREA(1:1)")));
  EXPECT_FALSE(has(back, atColumn(36, "QYWCOMMAREA(7:1)")));  // the literal comes back with nothing
}

TEST_F(ProgCall, BadEntriesAndAreasStopTheRun) {
  // This linkage is not one the call forms accept, so the entry is refused and the message names
  // both the program and the value.
  callLink("BADL", {.linkage = 3, .parmForm = 2});
  expectFault([&] { run("CALL BADL;"); }, 82, {" the control data's call link for BADL gives linkage 3"});
  callLink("PD", {.linkage = 1, .parmForm = 2});
  sym("C10", sym_RecordItem2000, dt_CHA, 10);
  // The phases are run by hand, because run would analyse the block again just before generating
  // and leave no place to change the maximum in between.
  TestBlock& b = analyse("CALL PD C10;");
  // The call needs 10 bytes, so 9 is the largest value that still has to stop the generation.
  appl_->maxCommArea = 9;  // smaller than the area the call needs
  testkit::GenSink sink;
  expectStop([&] { b.tree->generate(*appl_, nullptr, &b); }, "YRBPGCAL", "Communication area overflow");
}

}  // namespace
