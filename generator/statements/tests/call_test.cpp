// CALL statements: analysis marks, the dispatch by called name with the output
// selection after it, and the smaller built-in services.
#include "callfixture.h"

namespace {

using testkit::atColumn;

// The tests on this fixture run only the two analysis phases and read the marks these leave on
// appl_, on the items and on the parsed statements. No line is generated in them, so a failure
// points at the analysis.
class CallAnalysis : public CallRun {};

std::vector<std::string> called(const Tvl_Appl& a) {
  std::vector<std::string> out;
  // An empty sequence gives a null first node and so an empty vector. Order and repeats are kept,
  // so comparing with a one-element vector also proves that a name was recorded just once.
  for (auto* n = seqFirst<AString>(a.calledApplNames); n; n = n->nextNode()) out.push_back(n->element.str());
  return out;
}

// The block calls COMMIT twice, yet the expected list holds the name once: a repeated call must
// not add a second entry. Where the call is no program call, neither the mark nor the name may
// appear.
TEST_F(CallAnalysis, CommitIsAProgramOnlyWhereNoServiceIsWritten) {
  struct Case {
    int target;
    bool program;
  } cases[] = {{11, true}, {2, true}, {3, false}, {7, false}, {4, false}};
  for (const Case& c : cases) {
    control_.targSys = static_cast<uint8_t>(c.target);
    // All cases share one appl_, so the mark and the names must be cleared before each analysis.
    // Otherwise what target 2 leaves behind would make target 3 fail.
    appl_->hasCallAppl = 0;
    seqFreeAll<AString>(appl_->calledApplNames);
    analyse("CALL COMMIT;\r\nCALL COMMIT;");
    EXPECT_EQ(appl_->hasCallAppl != 0, c.program) << c.target;
    EXPECT_EQ(called(*appl_), c.program ? std::vector<std::string>{"COMMIT"} : std::vector<std::string>{})
        << c.target;
  }
}

TEST_F(CallAnalysis, AuditOnTheQl5MonitorIsAProgramCall) {
  control_.targSys = 5;
  record("AREC", 10);
  analyse("CALL AUDIT AREC;");
  EXPECT_TRUE(appl_->hasCallAppl);
  // The program call excludes the audit service: the name goes into the list of called programs
  // and the service mark stays off.
  EXPECT_FALSE(appl_->callsAUDIT);
  EXPECT_EQ(called(*appl_), std::vector<std::string>{"AUDIT"});
}

TEST_F(CallAnalysis, AuditOnTheMonitorSizesTheAuditRecord) {
  record("AREC", 40);
  analyse("CALL AUDIT AREC;");
  EXPECT_TRUE(appl_->callsAUDIT);
  // The size comes from the record's maximum size, 40 bytes here.
  EXPECT_EQ(appl_->maxAuditRecdSize, 40u);
  // An item in place of the record is a user fault with its own message, since only a record has
  // the size that is needed here.
  sym("ITEM1", sym_RecordItem2000);
  expectFault([&] { analyse("CALL AUDIT ITEM1;"); }, 82, {" item ITEM1 is no record, which CALL AUDIT writes"});
}

// The marks are left in three places: on the items, on the application and in the list of remote
// calls. The item numbers start at 1 and follow the order of the arguments, and both kinds of item
// used here take part in the count.
TEST_F(CallAnalysis, RemoteCallNumbersItsItemsForConversion) {
  callLink("REMP", {.linkage = 4, .parmForm = 2, .convTableName = "CNVTAB"});
  Tvl_RecordItem& a = item("RITEM", sym_RecordItem2000);
  Tvl_RecordItem& b = item("PITEM", sym_CallParm4);
  analyse("CALL REMP RITEM, PITEM;");
  EXPECT_TRUE(a.usedInQywconv && b.usedInQywconv);
  EXPECT_EQ(a.qywconvItemNum, 1);
  EXPECT_EQ(b.qywconvItemNum, 2);
  EXPECT_TRUE(appl_->callsQYWCONV);
  EXPECT_TRUE(appl_->hasRemoteCall);
  // This list belongs to the class and not to appl_, so the count of 1 also needs that no remote
  // call of an earlier analysis is left in it. The assertion stops the test before the first
  // element is read from an empty list.
  ASSERT_EQ(RemoteCall::class_list.count, 1);
  const RemoteCall* r = seqFirst<RemoteCall*>(RemoteCall::class_list)->element;
  EXPECT_EQ(r->calledName, "REMP");
  ASSERT_NE(r->arguments, nullptr);
  EXPECT_EQ(r->arguments->count, 2);
}

TEST_F(CallAnalysis, MaximaAndOptions) {
  sym("UIX", sym_RecordItem2000);
  const uint8_t type = appl_->appType;
  appl_->appType = 4;  // a web transaction, whose user-interface records QYWUIERR serves
  analyse("CALL QYWUIERR UIX, 'A', 'B';");
  // The first argument is the user-interface item, so only the two literals after it count as
  // inserts.
  EXPECT_GE(appl_->maxQYWUIERRInsertCount, 2u);
  // The type is put back so that the calls below are analysed for the application type the fixture
  // set up.
  appl_->appType = type;
  sym("A", sym_RecordItem2000, dt_CHA, 10);
  sym("B", sym_RecordItem2000, dt_CHA, 20);
  analyse("CALL PROG3 A, B;");  // target 3, default LINK with pointers
  // In pointer form the sizes 10 and 20 play no part: two pointers of 4 bytes and a 4-byte end
  // marker make 12.
  EXPECT_GE(appl_->maxCommArea, 12u);
  callLink("PROGD", {.linkage = 1, .parmForm = 2});
  analyse("CALL PROGD A, B;");
  // In data form the bytes themselves travel, 10 + 20 = 30. That is more than the 12 from before,
  // so the maximum rises to exactly 30.
  EXPECT_EQ(appl_->maxCommArea, 30u);
  // The option list is opened by a parenthesis and ended by the semicolon. The second call has no
  // options and shows that those of the first do not carry over to the next statement.
  TestBlock& b = analyse("CALL P A (NOMAPS, REPLY;\r\nCALL P A;");
  auto* withOptions = nth<Tvl_CallStatement>(*b.tree, 0);
  auto* without = nth<Tvl_CallStatement>(*b.tree, 1);
  ASSERT_TRUE(withOptions && without);
  EXPECT_TRUE(withOptions->noMaps && withOptions->reply);
  EXPECT_FALSE(withOptions->nonTvl);
  EXPECT_FALSE(without->noMaps || without->reply || without->nonTvl);
  EXPECT_TRUE(appl_->callsHexService);
}

TEST_F(CallAnalysis, FunctionCallPairsDescriptions) {
  // Two parameters are declared, the first with a descriptor and the second without, while the
  // call below passes three arguments. That covers the three ways in which an argument and a
  // parameter can meet.
  function("FN1", 1, {1, 0});
  sym("A", sym_RecordItem2000, dt_CHA, 8);
  sym("B", sym_RecordItem2000, dt_CHA, 8);
  sym("C", sym_RecordItem2000, dt_NUM, 3);
  TestBlock& b = analyse("CALL FN1 A, B, C;");
  auto* s = nth<Tvl_CallStatement>(*b.tree, 0);
  ASSERT_NE(s, nullptr);
  // There is one slot for each argument, not for each parameter, so that a slot's index matches
  // the argument's. An argument without a description keeps a null slot.
  ASSERT_EQ(s->descriptions.size(), 3u);
  ASSERT_NE(s->descriptions[0], nullptr);
  EXPECT_EQ(s->descriptions[0]->name, "QYWPARAM-DESCRIPTOR-1");
  EXPECT_EQ(s->descriptions[1], nullptr);  // its descriptor asks for none
  EXPECT_EQ(s->descriptions[2], nullptr);  // beyond the parameters
  // A call that resolves to a function node is not entered among the called programs.
  EXPECT_TRUE(called(*appl_).empty());
}

TEST_F(CallAnalysis, FileArgumentIsRefused) {
  sym("SPECIAL1", sym_Item);  // a special item: no data to pass
  expectStop([&] { analyse("CALL PROGX SPECIAL1;"); }, "YRBPSCAL", "Invalid call parameter type");
}

// A program call whose link look-up answers nothing stops the analysis with
// the called name.
TEST_F(CallAnalysis, CallWithoutLinkEntryIsRefused) {
  controlTables().callLinksAnswerNothing = 1;
  expectStop([&] { analyse("CALL PROGX;"); }, "YRBPSCAL", "Couldn't find application : PROGX");
  // Look-ups must answer again after this test. The checks in expectStop do not leave the test
  // when they fail, so this line is reached even if the message is wrong.
  controlTables().reset();
}

// ---- dispatch and services ---------------------------------------------------------------------

class CallGen : public CallRun {};

// These two lines open most of the expected outputs. Whole outputs are compared, so their place
// counts too: the check-digit service writes two moves before them, and the direct runtime calls
// leave them out.
const Lines kIdent = {atColumn(12, "MOVE \"B1\" TO QYWRTS-PRC-NAME"), atColumn(12, "MOVE 1 TO QYWRTS-PRC-NUM")};
Lines at12(std::initializer_list<const char*> texts) {
  Lines out;
  for (const char* t : texts) out.push_back(atColumn(12, t));
  return out;
}
// This is the usual end of a service call. The user-interface error service closes with a
// different layout and spells its lines out in its own test.
const Lines kTerminate = {atColumn(12, "IF QYWRTS-TERMINATE"), atColumn(14, "GO TO QYWTERMINATE"),
                          atColumn(12, "END-IF")};
// The control block stands on the CALL line itself, and each further parameter gets a line of its
// own in column 34. The order of the list is the order in which the parameters are passed.
Lines servicesCall(std::initializer_list<const char*> parms) {
  Lines out{atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK")};
  for (const char* p : parms) out.push_back(atColumn(34, p));
  return out;
}

TEST_F(CallGen, CommitAndRollbackServices) {
  struct Case {
    int target;
    const char* text;
    bool scans;
    // The whole output is compared, so an empty list means that the call must write no line at
    // all.
    Lines want;
  } cases[] = {
      {11, "CALL QYWCOMIT;", false,
       kIdent + at12({"MOVE \"QYWCOMIT\" TO QYWPROGM", "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM"}) +
           servicesCall({"QYWRTS-REQUEST-BLOCK"}) + kTerminate},
      {2, "CALL QYWCOMIT;", false, {}},
      {1, "CALL QYWCOMIT;", true, {}},
      {4, "CALL QYWCOMIT (REPLY;", false,
       kIdent + at12({"MOVE \"QYWCOMIT\" TO QYWPROGM", "MOVE ZEROS TO QYWRT8", "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM"}) +
           servicesCall({"QYWRTS-REQUEST-BLOCK"}) + kTerminate},
      {4, "CALL QYWROLLB (REPLY;", false,
       kIdent + at12({"MOVE \"QYWROLLB\" TO QYWPROGM", "MOVE QYWRTS-ROLLBACK TO QYWRTS-SVCS-NUM", "MOVE ZEROS TO QYWRT8"}) +
           servicesCall({"QYWRTS-REQUEST-BLOCK"}) + kTerminate},
      {7, "CALL RESET;", false,
       kIdent + at12({"MOVE \"RESET\" TO QYWPROGM", "MOVE QYWRTS-ROLLBACK TO QYWRTS-SVCS-NUM"}) +
           servicesCall({"QYWRTS-REQUEST-BLOCK"}) + kTerminate},
  };
  for (const Case& c : cases) {
    control_.targSys = static_cast<uint8_t>(c.target);
    // The flag is set in every round, so the value true for target 1 does not reach the cases
    // after it.
    appl_->scansIOPCB = c.scans;
    // Exact comparison also fixes where REPLY clears QYWRT8: before the service number is moved
    // for QYWCOMIT, but after it for QYWROLLB.
    EXPECT_EQ(run(c.text), c.want) << c.target << " " << c.text;
  }
}

// These names come close to a service without being one here. COMMIT and QYCHART depend on the
// target, COMMITS shows that the beginning of a name is not enough, and the UQK names are ordinary
// programs for an application that is not part of the runtime.
TEST_F(CallGen, ProgramCallsInsteadOfServices) {
  struct Case {
    int target;
    const char* text;
  } cases[] = {{11, "CALL COMMIT;"}, {2, "CALL COMMIT;"}, {11, "CALL QYCHART;"}, {4, "CALL UQKRSVCS;"},
               {4, "CALL COMMITS;"}, {4, "CALL UQKRSNLS;"}};
  for (const Case& c : cases) {
    control_.targSys = static_cast<uint8_t>(c.target);
    const Lines got = run(c.text);
    // A program call is recognised by two lines: the dynamic-call mark, and a CALL through the
    // variable QYWPROGM instead of a quoted name.
    EXPECT_TRUE(has(got, atColumn(12, "SET QYWRTS-DYNAMIC-CALL TO TRUE"))) << c.text << " on " << c.target;
    EXPECT_TRUE(has(got, atColumn(12, "CALL QYWPROGM"))) << c.text;
  }
}

TEST_F(CallGen, RuntimeApplicationsCallTheRuntimeDirectly) {
  // In the test before, UQKRSVCS and UQKRSNLS became program calls on this same target. What
  // differs here is the application, by its name UQKAPP1 and by the NLS setting.
  Tvl_Appl* own = new Tvl_Appl(AString("UQKAPP1"));
  appl_ = own;
  // taskSet holds its own pointer to the application. It has to follow appl_, or the phases would
  // be given one application while taskSet names another.
  taskSet.appl = own;
  taskSet.isNLSEnabled = 1;
  control_.targSys = 4;
  sym("CODE", sym_RecordItem2000);
  // The answer is a plain move without identification lines, runtime call or termination test. The
  // message service in the next check also clears its source after the move.
  EXPECT_EQ(run("CALL UQKRSNLS CODE;"), at12({"MOVE QYWIOP-NLS-CODE TO CODE"}));
  EXPECT_EQ(run("CALL UQKRSMVE CODE;"), at12({"MOVE QYWMSG OF QYWWORDS TO CODE", "MOVE SPACES TO QYWMSG OF QYWWORDS"}));
  EXPECT_EQ(run("CALL UQKRSVCS CODE;"), servicesCall({"CODE"}) + kTerminate);
  // The message service needs an item to receive the text, so a call without arguments is reported
  // as the user's fault.
  expectFault([&] { run("CALL UQKRSMVE;"); }, 82, {" CALL UQKRSMVE names none of its arguments"});
}

TEST_F(CallGen, PurgeWaitAndChart) {
  sym("Q", sym_RecordItem2000);
  control_.targSys = 4;
  // An empty result means that the service exists on this target but has nothing to write; it does
  // not turn into a program call.
  EXPECT_EQ(run("CALL QYWPURGE Q;"), Lines{});
  control_.targSys = 3;
  // REPLY adds no clearing of QYWRT8 here, unlike in the commit and rollback services.
  EXPECT_EQ(run("CALL QYWPURGE Q (REPLY;"), kIdent + at12({"MOVE Q TO QYWCHRWK8", "MOVE QYWRTS-DELETEQ TO QYWRTS-SVCS-NUM"}) +
                                               servicesCall({"QYWRTS-REQUEST-BLOCK", "QYWCHRWK8"}) + kTerminate);
  EXPECT_EQ(run("CALL QYWWAIT Q;"), kIdent + at12({"MOVE Q TO QYWWORK-TIMER-SECONDS", "MOVE QYWRTS-SET-TIMER TO QYWRTS-SVCS-NUM"}) +
                                        servicesCall({"QYWRTS-REQUEST-BLOCK", "QYWWORK-TIMER-SECONDS"}) + kTerminate);
  // The same item is given twice and must be passed twice, since the parameters go by position. On
  // target 11 this name is a program call, as an earlier test shows.
  EXPECT_EQ(run("CALL QYCHART Q, Q;"), kIdent + at12({"MOVE QYWRTS-INVOKE-PLOV TO QYWRTS-SVCS-NUM"}) +
                                           servicesCall({"QYWRTS-REQUEST-BLOCK", "Q", "Q"}) + kTerminate);
  control_.targSys = 2;
  EXPECT_EQ(run("CALL QYWWAIT Q;"), Lines{});
}

TEST_F(CallGen, CheckDigitsStopAtTheFirstMissingArgument) {
  control_.targSys = 4;
  sym("DIG", sym_RecordItem2000);
  sym("LEN", sym_RecordItem2000);
  sym("RES", sym_RecordItem2000);
  // The service number and the length are moved before the identification, and the answer is
  // copied to RES only after the termination test. Only the digit string is passed in the CALL;
  // the length and the answer travel in fields of the request block.
  EXPECT_EQ(run("CALL QYWG11 DIG, LEN, RES;"),
            (at12({"MOVE QYWRTS-GENERATE-11 TO QYWRTS-MOD-SVCS-NUM", "MOVE LEN TO QYWRTS-MOD-DIG-STR-LEN"}) + kIdent +
                at12({"CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"}) +
                Lines{atColumn(34, "QYWRTS-MOD-REQUEST-BLOCK"), atColumn(34, "DIG")} + kTerminate +
                at12({"MOVE QYWRTS-MOD-RC TO RES"})));
  // Fewer than three arguments are the user's fault, told at the analysis,
  // before any line of the call is written.
  expectFault([&] { analyse("CALL QYWC10 DIG, LEN (REPLY;"); }, 82,
              {"QYWC10 names 2 arguments, but it takes three: the digit string, its length and the item that "
               "receives the answer"});
  // A single argument also fixes the singular in the message.
  expectFault([&] { analyse("CALL QYWG11 DIG;"); }, 82, {"QYWG11 names 1 argument, but it takes three"});
}

TEST_F(CallGen, UserInterfaceServices) {
  control_.targSys = 4;
  Tvl_Record& rec = record("UIREC", 20);
  // The generated name is made different from the source name, so that the expected
  // QYWUI-UIRECG-GP proves which of the two is used.
  rec.setGenName("UIRECG");
  sym("UIX", sym_RecordItem2000).ownedBy(rec);
  // Only a web transaction has the gateway blocks the services write to.
  for (const char* call : {"CALL QYWUIERR UIX;", "CALL QYWUILOC UIX;"})
    expectFault([&] { run(call); }, 82, {"serves the user-interface records of a web transaction (TYPE=WEBMAIN)"});
  // From here on the application is a web transaction, so the same calls that were refused above
  // now write their lines.
  appl_->appType = 4;
  EXPECT_EQ(run("CALL QYWUIERR UIX;"),
            (at12({"MOVE QYWRTS-QYWUIERR TO QYWRTS-UIERR-SVCS-NUM", "CALL \"UQKASADR\" USING UIX"}) +
                Lines{atColumn(34, "QYWRTS-UIERR-UI-ITEM-PTR")} +
                at12({"MOVE 0 TO QYWRTS-UIERR-TEXT-COUNT", "SET QYWUIR-ERROR TO TRUE"}) +
                servicesCall({"QYWRTS-UIERR-REQUEST-BLOCK", "QYWWNQ-GWS-OUT-BLOCK", "QYWUI-UIRECG-GP"}) +
                Lines{atColumn(12, "IF QYWRTS-TERMINATE"), atColumn(16, "GO TO  QYWTERMINATE"), atColumn(12, "END-IF.")}));
  // The first argument is the item in error and the texts start with the second. The second UIX
  // therefore takes text index 1, and the count is 1 although two arguments are given.
  const Lines two = run("CALL QYWUIERR UIX, UIX;");
  EXPECT_TRUE(inOrder(two, {atColumn(12, "CALL \"UQKASADR\" USING UIX"), atColumn(34, "QYWRTS-UIERR-TEXT-PTR(1)"),
                            atColumn(12, "MOVE LENGTH OF UIX"), atColumn(14, "TO QYWRTS-UIERR-TEXT-LEN(1)"),
                            atColumn(12, "MOVE 1 TO QYWRTS-UIERR-TEXT-COUNT")}));
  EXPECT_EQ(run("CALL QYWUILOC UIX;"), (Lines{atColumn(12, "MOVE UIX"), atColumn(14, "TO QYWWNQ-GWS-COUNTRY-CODE")}));
  // Without an argument this service writes nothing, while QYWUIERR below reports a fault in the
  // same situation.
  EXPECT_EQ(run("CALL QYWUILOC;"), Lines{});
  // This item has no owning record, so there is no record name from which the third parameter of
  // the service could be built. The run stops instead of writing a broken name.
  sym("LOOSE", sym_RecordItem2000);
  expectStop([&] { run("CALL QYWUIERR LOOSE;"); }, "YRBPGCAL", "QYWUIERR item belongs to no record");
  expectFault([&] { run("CALL QYWUIERR;"); }, 82, {" CALL QYWUIERR names none of its arguments"});
}

TEST_F(CallGen, MapFieldArgumentsAreSelectedForOutput) {
  control_.targSys = 4;
  Tvl_Map& m = map("M1", {});
  sym("MV", sym_MapVar).ownedBy(m);
  sym("P4", sym_CallParm4);
  const Lines got = run("CALL PROGZ MV, 7, P4;");
  // The slice below reaches back four lines from the end, which is undefined on a shorter output.
  ASSERT_GE(got.size(), 4u);
  const Lines tail(got.end() - 4, got.end());
  // The selection follows the complete call, two lines for each map field in the order of the
  // arguments. MV is named through its map and P4 through its attribute item; the literal 7
  // between them adds nothing.
  EXPECT_EQ(tail, (Lines{atColumn(12, "SET QYWHAST-OUTPUT-SELECTED"), atColumn(14, "OF MV OF QYWIMAP-M1G TO TRUE"),
                         atColumn(12, "SET QYWHAST-OUTPUT-SELECTED"), atColumn(14, "OF P4-ATTR TO TRUE")}));
  // A service that writes nothing still selects its map fields.
  control_.targSys = 2;
  EXPECT_EQ(run("CALL QYWCOMIT MV;"), (Lines{atColumn(12, "SET QYWHAST-OUTPUT-SELECTED"),
                                             atColumn(14, "OF MV OF QYWIMAP-M1G TO TRUE")}));
}

TEST_F(CallGen, SqlConnectFollowsTheIdentification) {
  control_.targSys = 3;
  sym("U", sym_RecordItem2000);
  sym("PW", sym_RecordItem2000);
  sym("DB", sym_RecordItem2000);
  const Lines got = run("CALL QYWCONCT U, PW, DB (REPLY;");
  ASSERT_GE(got.size(), 4u);
  // Only the first four lines and the last one are fixed; the lines between them are left open.
  // The blank inside the quotes of the command belongs to the expected text.
  EXPECT_EQ(Lines(got.begin(), got.begin() + 4),
            kIdent + at12({"MOVE \"CONNECT \" TO QYWRTS-SQL-COMMAND", "MOVE ZEROS TO QYWRT8"}));
  EXPECT_EQ(got.back(), atColumn(12, "PERFORM QYWSQL-ERROR-ROUTINE"));
}

}  // namespace
