// The map options without an answer (DISPLAY, print, CLOSE) and the
// statement-group edit sections.
#include <memory>

#include "mapiofixture.h"

namespace {

constexpr uint8_t kClose = 2, kConverse = 3, kDisplay = 5;
constexpr uint8_t kBuiltInEdit = 2, kTableEdit = 3, kGroupEdit = 4;

class Display : public MapIoFixture {
 protected:
  // Gives the lines genMapDisplayOption writes for the map and a new process P1 with this option.
  // The name P1 matters: the message about a lacking print file is checked for it.
  Lines display(Tvl_Map* m, uint8_t option) {
    auto* p = new Tvl_Process(AString("P1"));
    p->procOption = option;
    return texts([&] { genMapDisplayOption(*m, *p); });
  }
  // Two tests ignore the result: making the file is what lets the generator find it, as
  // PrintMapWithoutPrintFileStops shows by leaving it out. The kind picks the destination.
  Tvl_File* printFile(uint8_t kind, int32_t pcbNumber = 0) {
    auto* f = new Tvl_File(AString("QYWPRINT"));
    f->fileKind = kind;
    f->pcbNumber = pcbNumber;
    return f;
  }
};

TEST_F(Display, TerminalMap) {
  target(3);
  Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3)});
  // The whole list is compared, so the order is checked too: the function is set before the call,
  // the terminate switch is tested right after it, and the error and message switches are reset
  // only when the flow goes on.
  const Lines shown = display(m, kDisplay);
  EXPECT_EQ(shown, (Lines{"    SET QYWRTS-DISPLAY TO TRUE", "    MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID",
                          "    CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK",
                          "                          QYWMSR-REQUEST-BLOCK",
                          "                          QYWMP-MENU", "    IF QYWRTS-TERMINATE",
                          "      GO TO QYWTERMINATE", "    END-IF", "    SET QYWMNO-NO-ERROR TO TRUE",
                          "    SET QYWMSG-SPACES   TO TRUE", "    CONTINUE."}));
  EXPECT_EQ(display(m, kClose), (Lines{"    SET QYWMSR-CLOSE-MAP TO TRUE", "    CONTINUE."}));
  // Options that are no output leave only the sentence's end.
  EXPECT_EQ(display(m, 7), (Lines{"    CONTINUE."}));
}

TEST_F(Display, PrintRoutingByFileKind) {
  struct Case {
    uint8_t kind;
    std::vector<std::string> present, absent;
  };
  // Kind 8 with PCB number 3 must address QYWPCB-3 and move 3 as its number. Kind 1 sets the PCB
  // to NULL and the name to spaces. Kind 9 selects no destination, so no QYWMSR-USE- line may
  // appear.
  const std::vector<Case> cases = {
      {8,
       {"SET QYWMSR-USE-MSG-QUEUE TO TRUE", "SET QYWMSR-DEST-PCB TO ADDRESS OF QYWPCB-3",
        "MOVE 3 TO QYWMSR-DEST-PCB-NUM", "MOVE QYWDESTP TO QYWMSR-DEST-NAME"},
       {"MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM", "MOVE SPACES TO QYWMSR-DEST-NAME"}},
      {1,
       {"SET QYWMSR-USE-TD-QUEUE TO TRUE", "SET QYWMSR-DEST-PCB TO NULL", "MOVE SPACES TO QYWMSR-DEST-NAME",
        "MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM", "MOVE 65 TO QYWRTS-FLD-BYTES"},
       {}},
      {12, {"SET QYWMSR-USE-SEQ-FILE TO TRUE", "MOVE QYWDESTP TO QYWMSR-QYWDESTP-NAME"}, {}},
      {13, {"SET QYWMSR-USE-DYNAMIC-SEQ TO TRUE"}, {}},
      {14, {"SET QYWMSR-USE-HZB-SPOOL TO TRUE"}, {}},
      {9, {"MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM"}, {"SET QYWMSR-DEST-PCB TO NULL", "QYWMSR-USE-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The cases share one test body, so the fixture is rebuilt for each: otherwise the print file
    // and REPORT map of the case before would still be there. The target is set again after SetUp.
    TearDown();
    SetUp();
    target(3);
    printFile(c.kind, 3);
    Tvl_Map* m = addMap("REPORT", {variable("CUSTNO", 2)}, true);
    ASSERT_TRUE(m->isPrintMap);
    const Lines l = display(m, kDisplay);
    ASSERT_FALSE(stopped_) << messages();
    for (const std::string& s : c.present) EXPECT_TRUE(has(l, s)) << s << listing(l);
    // countOf looks for a piece of a line, so the bare prefix QYWMSR-USE- rules out every switch
    // of that family.
    for (const std::string& s : c.absent) EXPECT_EQ(countOf(l, s), 0) << s << listing(l);
    EXPECT_TRUE(has(l, "SET QYWMSR-FORMAT-PRINT TO TRUE"));
    EXPECT_TRUE(has(l, "CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK"));
    EXPECT_EQ(countOf(l, "QYWMSR-FUNCTION-ID"), 0);
  }
}

TEST_F(Display, DatabasePrintFileTakesItsBoundPcb) {
  target(3);
  // The file's own number, 9, differs from the bound PCB's 4, so the expected QYWPCB-4 can come
  // only from the binding.
  Tvl_File* f = printFile(11, 9);
  // The PCB is built on the address of this entry, so the entry is declared first and outlives it.
  PsbEntry entry{};
  auto pcb = std::make_unique<Tvl_Pcb>(&entry);
  pcb->number = 4;
  f->pcb = pcb.get();
  Tvl_Map* m = addMap("REPORT", {variable("CUSTNO", 2)}, true);
  const Lines l = display(m, kConverse);
  // The file holds a plain pointer, while pcb owns the object and dies with this test body.
  // Clearing it here keeps the fixture's later teardown from meeting a dangling pointer.
  f->pcb = nullptr;
  EXPECT_TRUE(has(l, "SET QYWMSR-USE-PLUD-FILE TO TRUE")) << listing(l);
  EXPECT_TRUE(has(l, "SET QYWMSR-DEST-PCB TO ADDRESS OF QYWPCB-4"));
  EXPECT_TRUE(has(l, "MOVE 4 TO QYWMSR-DEST-PCB-NUM"));
}

TEST_F(Display, PrintMapOnKS700AndClose) {
  target(11);
  printFile(10);
  Tvl_Map* m = addMap("REPORT", {variable("CUSTNO", 2)}, true);
  const Lines l = display(m, kDisplay);
  EXPECT_TRUE(has(l, "CALL QYWAPP-MSP-PROGRAM USING QYWRTS-CONTROL-BLOCK")) << listing(l);
  EXPECT_FALSE(has(l, "CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK"));
  // Unlike a terminal map, a print map still names its destination on CLOSE: kind 10 gives the
  // sequential file switch. It does not reset the error switch.
  const Lines closed = display(m, kClose);
  EXPECT_EQ(closed.front(), "    SET QYWMSR-CLOSE-MAP TO TRUE");
  EXPECT_TRUE(has(closed, "SET QYWMSR-USE-SEQ-FILE TO TRUE"));
  EXPECT_FALSE(has(closed, "SET QYWMNO-NO-ERROR TO TRUE"));
  EXPECT_EQ(closed.back(), "    CONTINUE.");
}

// The control data lacks the print file's description: the user's mistake,
// told with the map and the process (message 86), on every option that prints.
TEST_F(Display, PrintMapWithoutPrintFileStops) {
  target(3);
  Tvl_Map* m = addMap("REPORT", {variable("CUSTNO", 2)}, true);
  for (uint8_t option : {kDisplay, kConverse, kClose}) {
    SCOPED_TRACE(static_cast<int>(option));
    // The flag stays set from the round before, so it is cleared; else a missing stop would go
    // unseen from the second option on.
    stopped_ = false;
    // The messages pile up over the loop; only the text past this length belongs to the current
    // option.
    const size_t before = messages().size();
    const Lines l = display(m, option);
    EXPECT_TRUE(stopped_);
    const std::string told = messages().substr(before);
    EXPECT_NE(told.find(" 86, REPORT P1"), std::string::npos) << told;
    EXPECT_EQ(told.find(" 62,"), std::string::npos) << told;
    EXPECT_EQ(countOf(l, "QYWMSR-USE-"), 0);
  }
}

// ---- statement-group edits ----------------------------------------------------------

class Edits : public MapIoFixture {
 protected:
  Lines edits() { return texts([&] { task_.genStatementGroupEdits(); }); }
};

TEST_F(Edits, OtherEditKindsWriteNoSection) {
  target(3);
  addMap("MENU", {variable("CUSTNO", 3, 10, kBuiltInEdit), variable("CODE", 4, 2, kTableEdit, "TAB1")});
  EXPECT_TRUE(edits().empty());
}

TEST_F(Edits, CallFormByTracebackCountAndParameters) {
  struct Case {
    const char* name;
    // The number of the last traceback entry, where 0 means no tracing. From 3 the next call takes
    // entry 4, which also numbers its QYWLABEL- and QYWSKIP- paragraphs.
    int32_t count;
    uint32_t parameterBytes;
    std::vector<std::string> present, absent;
  };
  // Untraced calls PERFORM the routine; traced ones GO TO it and come back at QYWLABEL-4.
  // Parameters of 12 bytes start at QYWLSSTACK-CUR - 11 and are taken off again after the call. In
  // the traced form that clean-up follows the label, so a field that is not edited must jump over
  // it to QYWSKIP-4; without parameters there is nothing to skip.
  const std::vector<Case> cases = {
      {"untraced without parameters",
       0,
       0,
       {"PERFORM EDR1-G", "END-IF."},
       {"QYWLABEL-", "GO TO EDR1-G", "QYWPARM-CNT"}},
      {"untraced with parameters",
       0,
       12,
       {"MOVE 1 TO QYWPARM-CNT", "MOVE 12 TO QYWLSSTACK-BYTECOUNT", "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 11)",
        "PERFORM EDR1-G", "SUBTRACT 12 FROM QYWLSSTACK-CUR", "PERFORM QYWSTACK-UPDATE"},
       {"QYWSKIP-", "QYWLABEL-"}},
      {"traced without parameters",
       3,
       0,
       {"PERFORM QYWINCR-TRACEBACK-PTR", "MOVE 4 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)", "GO TO EDR1-G",
        "QYWLABEL-4."},
       {"QYWSKIP-", "PERFORM EDR1-G", "ELSE"}},
      {"traced with parameters",
       3,
       12,
       {"GO TO EDR1-G", "ELSE", "GO TO QYWSKIP-4", "QYWLABEL-4.", "SUBTRACT 1 FROM QYWPARM-CURRENT",
        "PERFORM QYWSTACK-UPDATE.", "QYWSKIP-4."},
       {"PERFORM EDR1-G"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    target(3);
    appl_->tracebackEntryCount = c.count;
    routine("EDR1", c.parameterBytes);
    addMap("MENU", {variable("CUSTNO", 3, 10, kGroupEdit, "EDR1")});
    const Lines l = edits();
    ASSERT_FALSE(stopped_) << messages();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "QYWEDIT-MENU SECTION.");
    for (const std::string& s : c.present) EXPECT_TRUE(has(l, s)) << s << listing(l);
    for (const std::string& s : c.absent) EXPECT_EQ(countOf(l, s), 0) << s << listing(l);
    // One call uses one entry, 3 to 4; an untraced run must leave the count at 0, since a raised
    // count would turn tracing on.
    EXPECT_EQ(appl_->tracebackEntryCount, c.count ? c.count + 1 : 0);
    const Lines tail(l.end() - 3, l.end());
    EXPECT_EQ(tail, (Lines{"QYWEDIT-MENU-X.", "    EXIT.", ""}));
    // The section is left as soon as a routine ends the flow.
    EXPECT_TRUE(has(l, "GO TO QYWEDIT-MENU-X"));
    if (c.count) {
      EXPECT_EQ(l[indexOf(l, "QYWLABEL-4.")], "QYWLABEL-4.");
    }
  }
}

// A statement group edits a field as a process without parameters does; a
// process of the same name is the one called.
TEST_F(Edits, AStatementGroupIsCalledLikeAProcess) {
  for (const int32_t count : {0, 3}) {
    SCOPED_TRACE(count);
    TearDown();
    SetUp();
    target(6);
    appl_->tracebackEntryCount = count;
    (new Tvl_StmtGrp(AString("GRP1")))->setGenName("GRP1-G");
    (new Tvl_StmtGrp(AString("BOTH")))->setGenName("BOTH-GRP");
    // BOTH now exists as a group and as a routine; their generated names, BOTH-GRP and BOTH-G,
    // tell which one was called.
    routine("BOTH");
    addMap("MENU", {variable("CUSTNO", 3, 10, kGroupEdit, "GRP1"), variable("CODE", 5, 4, kGroupEdit, "BOTH")});
    const Lines l = edits();
    ASSERT_FALSE(stopped_) << messages();
    const std::string verb = count ? "GO TO " : "PERFORM ";
    EXPECT_TRUE(has(l, verb + "GRP1-G")) << listing(l);
    EXPECT_TRUE(has(l, verb + "BOTH-G")) << listing(l);
    // BOTH-G is also the start of BOTH-GRP, so the check above would pass for the group as well;
    // this one settles it.
    EXPECT_EQ(countOf(l, "BOTH-GRP"), 0) << listing(l);
    EXPECT_EQ(countOf(l, "QYWPARM-CNT"), 0);
    EXPECT_EQ(countOf(l, "QYWSKIP-"), 0);
    EXPECT_EQ(countOf(l, "IF QYWFLO-YES"), 2);
    // Two edited fields take two entries, so 3 becomes 5.
    EXPECT_EQ(appl_->tracebackEntryCount, count ? count + 2 : 0);
  }
}

TEST_F(Edits, FieldsInEditOrderWithTheirOccurrences) {
  target(6);
  routine("EDR1");
  routine("EDR2");
  // The last argument is the occurrence, 1 to 3. The edit order is set on the first occurrence
  // alone, yet it must place the whole array.
  MapFieldSpec first = variable("CODES", 5, 4, kGroupEdit, "EDR2", 1);
  first.editOrder = 1;
  MapFieldSpec second = variable("CODES", 5, 4, kGroupEdit, "EDR2", 2);
  MapFieldSpec third = variable("CODES", 5, 4, kGroupEdit, "EDR2", 3);
  MapFieldSpec single = variable("CUSTNO", 3, 10, kGroupEdit, "EDR1");
  single.editOrder = 2;
  // CUSTNO comes first in the map but second in edit order, so map order cannot pass the test by
  // chance.
  addMap("MENU", {single, first, second, third});
  const Lines l = edits();
  const size_t loop = indexOf(l, "PERFORM WITH TEST AFTER"), one = indexOf(l, "IF QYWHAST-MODIFIED OF CUSTNO");
  ASSERT_NE(loop, std::string::npos) << listing(l);
  ASSERT_NE(one, std::string::npos);
  EXPECT_LT(loop, one);  // CODES comes first by its edit order
  EXPECT_TRUE(has(l, "UNTIL QYWMAP-INDEX = 3"));
  EXPECT_TRUE(has(l, "OF QYWIMAP-MENU(QYWMAP-INDEX)"));
  EXPECT_EQ(trimmed(l[one + 1]), "OF QYWIMAP-MENU");
  EXPECT_EQ(countOf(l, "SECTION."), 1);
  // One check per field, not per occurrence: the three CODES share the loop's single check, and
  // CUSTNO has its own.
  EXPECT_EQ(countOf(l, "IF QYWFLO-YES"), 2);
}

TEST_F(Edits, KS700WithoutTheOpmModelSetsTheAddress) {
  routine("EDR1", 8);
  addMap("MENU", {variable("CUSTNO", 3, 10, kGroupEdit, "EDR1")});
  // The same model is generated twice with just the target changed, so the two forms of taking the
  // address differ by target alone.
  target(11);
  const Lines direct = edits();
  EXPECT_TRUE(has(direct, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF")) << listing(direct);
  EXPECT_FALSE(has(direct, "CALL \"UQKASADR\" USING"));
  target(6);
  const Lines called = edits();
  EXPECT_TRUE(has(called, "CALL \"UQKASADR\" USING")) << listing(called);
  EXPECT_FALSE(has(called, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF"));
}

TEST_F(Edits, MissingRoutineStops) {
  target(3);
  addMap("MENU", {variable("CUSTNO", 3, 10, kGroupEdit, "NOSUCH")});
  edits();
  EXPECT_TRUE(stopped_);
  EXPECT_NE(messages().find("Couldn't find edit routine : NOSUCH"), std::string::npos) << messages();
  EXPECT_NE(messages().find("YRBMPEDI"), std::string::npos);
}

TEST_F(Edits, UserInterfaceRecordsOfAWebTransaction) {
  target(6);
  appl_->appType = 4;
  routine("EDR1", 6);
  auto* r = new Tvl_Record(AString("UIR1"));
  r->setGenName("UIR1");
  r->isFirstUIRecord = 1;
  r->items = new sequence;
  // LIST occurs 3 times and needs a loop, PLAIN is edited once, and OTHER has no group edit and
  // must leave no trace.
  for (const char* name : {"LIST", "PLAIN", "OTHER"}) {
    auto* i = new Tvl_RecordItem(AString(name));
    i->ref.attach(AString(name), dt_CHA, 4, 0, 0, AString(), 0, itemRef_Named);
    if (std::string(name) != "OTHER") {
      i->editType = kGroupEdit;
      i->editRtnName = "EDR1";
    }
    if (std::string(name) == "LIST") i->totalOccursCount = 3;
    modelState().runNodes.append(*r->items, i);
  }
  // A map of the same application is walked only in other applications.
  addMap("MENU", {variable("CUSTNO", 3, 10, kGroupEdit, "EDR1")});
  const Lines l = edits();
  ASSERT_FALSE(stopped_) << messages();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.front(), "QYWEDIT-UIR1 SECTION.");
  EXPECT_EQ(countOf(l, "SECTION."), 1) << listing(l);
  for (const char* s : {"UNTIL QYWMAP-INDEX = 3", "IF LIST-MODIFIED(QYWMAP-INDEX)", "IF PLAIN-MODIFIED",
                        "CALL \"UQKASADR\" USING", "END-CALL", "PERFORM EDR1-G", "GO TO QYWEDIT-UIR1-X",
                        "QYWEDIT-UIR1-X."})
    EXPECT_TRUE(has(l, s)) << s << listing(l);
  EXPECT_EQ(countOf(l, "OTHER"), 0);
  EXPECT_EQ(countOf(l, "QYWHAST-MODIFIED"), 0);
  // The record section indents the address call's arguments less than the map section.
  const size_t call = indexOf(l, "CALL \"UQKASADR\" USING");
  // Six parameter bytes put the start at QYWLSSTACK-CUR - 5.
  EXPECT_EQ(l[call + 1], "        QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 5)");
}

TEST_F(Edits, OnlyConversedMapsAndNotInWebTransactions) {
  target(3);
  routine("EDR1");
  Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3, 10, kGroupEdit, "EDR1")});
  m->isConversed = 0;
  EXPECT_TRUE(edits().empty());
  // Set back to 1 so that the application type alone explains the second empty result.
  m->isConversed = 1;
  appl_->appType = 4;
  EXPECT_TRUE(edits().empty());
}

}  // namespace
