// The fixed hierarchical-database pieces: the runtime's definitions and the
// PCB count, the PSB schedule section and the linkage's address list and
// masks, by target, as the code writer renders them and checked by cobc.
#include "cobc.h"
#include "fileiofixture.h"

using namespace datadivtest;

namespace {

// Renders three pieces of a COBOL program for one target at a time and compares the lines with
// expected text: yrbdldef writes the definitions, yrbdllnk the linkage masks and address list,
// yrbdlint the schedule section. withPsb prepares the application, and run then sets the target
// and calls one writer. Both work on the application that appl() returns, so a flag set between
// two runs counts for the second. newRun comes before each further PSB that a test builds. The
// last test joins the pieces into one program for cobc, since the schedule section refers to names
// that the linkage declares.
constexpr uint8_t kTp = 1, kDb = 2, kPludPcb = 3;

class HquUnits : public FileIo {
 protected:
  // An application needing a PSB of PCBs of the given types, numbered as the
  // analysis numbers them.
  Tvl_Appl& withPsb(const std::vector<uint8_t>& types, bool needsPsb = true) {
    Tvl_Appl& a = appl();
    a.requiresPSB = needsPsb;
    // An empty list leaves the application without a PSB built here and its PCB counts as they
    // were; needsPsb is stored all the same.
    if (types.empty()) return a;
    std::vector<PsbRecordSpec> records;
    // The second PCB is named UQKWORK whatever its type, and the others take their position: three
    // types give DB1, UQKWORK and DB3.
    for (size_t i = 0; i < types.size(); ++i)
      records.push_back({types[i], i == 1 ? "UQKWORK" : "DB" + std::to_string(i + 1), "", "", ""});
    ExpandedPsb* part = buildPsb(records);
    // The release is put off through frees_, because psbMember_ goes on holding this pointer after
    // the return.
    frees_.push_back([part] { CmnFreeExpandedPsb(part); });
    psbMember_ = YrbMemberDefinition{part, "PSB1", "", ""};
    a.psb = new Tvl_Psb(&psbMember_);
    int n = 0;
    uint32_t db = 0;
    // Numbers run from 1 over all types, which leaves 0 for the I/O PCB that is not in the list.
    for (auto* p = seqFirst<Tvl_Pcb*>(a.psb->pcbs); p; p = p->nextNode()) {
      p->element->number = ++n;
      db += p->element->pcbType == kDb;
    }
    // The extra one is PCB 0: types {kTp, kDb} give a pcbCount of 3 and a dbPcbCount of 1.
    a.pcbCount = static_cast<uint32_t>(n) + 1;
    a.psb->dbPcbCount = db;
    return a;
  }
  Lines run(int system, void (Task_GenAppl::*writer)()) {
    target(system);
    // Target 11 works with an empty text here, the others with the COBOL word; this and the target
    // are both set before the writer runs.
    taskSet.strSynchronized = system == 11 ? "" : "SYNCHRONIZED";
    Task_GenAppl task("APP1");
    task.appl = &appl();
    return texts(lines([&] { (task.*writer)(); }));
  }
  YrbMemberDefinition psbMember_{};
};

TEST_F(HquUnits, DefinitionsCopy) {
  // The copy member depends on target and PSB together: target 2 has it even without a PSB, target
  // 1 only with one, and targets 3, 5 and 8 lack it even with one. The PCB count item follows
  // needsPsb alone.
  struct Case {
    int target;
    bool needsPsb, copy;
  } cases[] = {{2, false, true}, {1, false, false}, {1, true, true}, {4, true, true},
               {3, true, false}, {5, true, false}, {8, true, false}, {7, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    newRun();
    withPsb({kDb}, c.needsPsb);
    Lines out = run(c.target, &Task_GenAppl::yrbdldef);
    EXPECT_EQ(hasText(out, "COPY UQKRHHQU"), c.copy);
    EXPECT_EQ(hasText(out, "QYWPSB-NUMBER-OF-PCBS"), c.needsPsb);
  }
  newRun();
  withPsb({kTp, kDb});
  Lines out = run(5, &Task_GenAppl::yrbdldef);
  // Two listed PCBs and PCB 0 make three.
  EXPECT_TRUE(hasText(out, "VALUE +3."));
  EXPECT_TRUE(hasText(out, "PIC S9(4) COMP-5"));
}

TEST_F(HquUnits, ZorMasksAndSchedule) {
  withPsb({kTp, kTp, kTp, kDb, kPludPcb});
  Lines link = run(1, &Task_GenAppl::yrbdllnk);
  // Five PCBs need masks 0 to 5 and six list slots. The mask name follows the type, except that
  // the first two kTp PCBs get names of their own and only the third is a plain TP.
  for (const char* name : {"01  QYWPCB-0.", "05  QYWPCB-IO-0.", "05  QYWPCB-MOD-ALT-1.", "05  QYWPCB-MOD-EXPRESS-2.",
                           "05  QYWPCB-TP-3.", "05  QYWPCB-DB-4.", "05  QYWPCB-PLUD-5.", "QYWPSB-ADDRESS-0",
                           "QYWPSB-ADDRESS-5 USAGE", "01  QYWRTS-HQU-IOAREA"})
    EXPECT_TRUE(hasText(link, name)) << name;
  EXPECT_TRUE(hasText(link, "OCCURS 6 TIMES"));
  EXPECT_FALSE(hasText(link, "QYWHQU-FUNCTIONS"));
  Lines init = run(1, &Task_GenAppl::yrbdlint);
  // Slots are subscripted from 1, so PCB n goes to slot n + 1 and PCB 5 lands in slot 6. Slot 1 is
  // set on one line with a blank before its subscript, the later ones on two lines without it.
  EXPECT_TRUE(inOrder(init, {at(7, "QYWSCHEDULE-PSB SECTION."), at(11, "IF QYWRTS-PSB-PTR EQUAL NULL"),
                             at(13, "MOVE 0118 TO QYWRTS-ERROR-NUM"), at(11, "ELSE"),
                             at(13, "SET ADDRESS OF QYWPCB-0 TO QYWPSB-ADDRESS (1)"), at(13, "SET ADDRESS OF QYWPCB-1"),
                             at(15, "TO QYWPSB-ADDRESS(2)"), at(13, "SET ADDRESS OF QYWPCB-5"),
                             at(15, "TO QYWPSB-ADDRESS(6)"), at(11, "END-IF."), at(7, "QYWSCHEDULE-PSB-X.")}));
}

TEST_F(HquUnits, MonitorTargetListsOnlyDatabasePcbs) {
  // The database PCBs are numbers 2 and 4. Masks keep those numbers while the slots close up, so
  // PCB 2 goes to slot 1 and PCB 4 to slot 2; a slot taken from the PCB number would run past
  // OCCURS 2.
  withPsb({kTp, kDb, kTp, kDb});
  appl().maxPathAreaLength = 100;
  Lines link = run(3, &Task_GenAppl::yrbdllnk);
  EXPECT_FALSE(hasText(link, "QYWPSB-ADDRESS-0"));
  EXPECT_FALSE(hasText(link, "QYWPCB-0."));
  EXPECT_FALSE(hasText(link, "QYWPCB-TP-"));
  EXPECT_TRUE(hasText(link, "QYWPSB-ADDRESS-2 USAGE"));
  EXPECT_FALSE(hasText(link, "QYWPSB-ADDRESS-3"));
  EXPECT_TRUE(hasText(link, "OCCURS 2 TIMES"));
  EXPECT_TRUE(hasText(link, "05  QYWPCB-DB-2."));
  EXPECT_TRUE(hasText(link, "05  QYWPCB-DB-4."));
  EXPECT_TRUE(hasText(link, "PIC X(32767)."));
  EXPECT_TRUE(hasText(link, at(15, "88  QYWHQU-FUNC-GN      VALUE \"GN  \".")));
  // The area length has a floor: 100 still gives 32767, while 40000 lies above it and is used as
  // it stands.
  appl().maxPathAreaLength = 40000;
  EXPECT_TRUE(hasText(run(8, &Task_GenAppl::yrbdllnk), "PIC X(40000)."));
  Lines init = run(3, &Task_GenAppl::yrbdlint);
  EXPECT_TRUE(inOrder(init, {at(11, "MOVE QYWRTS-CHANGE-PSB TO QYWRTS-SVCS-NUM"),
                             at(11, "IF QYWRTS-PSB-PTR NOT = NULLS"), at(13, "SET ADDRESS OF QYWPCB-2"),
                             at(15, "TO QYWPSB-ADDRESS(1)"), at(13, "SET ADDRESS OF QYWPCB-4"),
                             at(15, "TO QYWPSB-ADDRESS(2)"),
                             at(13, "SET ADDRESS OF QYWRTS-HQU-AREAS TO QYWRTS-HQU-IO-ADDRESS")}));
  EXPECT_FALSE(hasText(init, "QYWPCB-0"));
}

TEST_F(HquUnits, MidrangeTargetsGetTheIoMaskOnly) {
  for (int system : {11, 16, 17}) {
    SCOPED_TRACE(system);
    newRun();
    withPsb({kTp, kDb});
    Lines link = run(system, &Task_GenAppl::yrbdllnk);
    EXPECT_TRUE(hasText(link, "05  QYWPCB-IO-0."));
    EXPECT_FALSE(hasText(link, "QYWPCB-DB-"));
    EXPECT_FALSE(hasText(link, "QYWPCB-TP-"));
    // The schedule section points only the mask there is at its PCB; the
    // list keeps a slot for every PCB.
    EXPECT_TRUE(hasText(link, "OCCURS 3 TIMES"));
    Lines init = run(system, &Task_GenAppl::yrbdlint);
    // The list gets its address before its first slot is set, since a linkage item has no storage
    // of its own until it is addressed.
    EXPECT_TRUE(inOrder(init, {at(13, "SET ADDRESS OF QYWPSB-LIST TO QYWPSB-LIST-PTR"),
                               at(13, "SET ADDRESS OF QYWPCB-0 TO QYWPSB-ADDRESS (1)"), at(11, "END-IF.")}));
    EXPECT_FALSE(hasText(init, "QYWPCB-1"));
    EXPECT_FALSE(hasText(init, "QYWPCB-2"));
  }
}

TEST_F(HquUnits, PsbControlAndGenericMask) {
  Tvl_Appl& a = withPsb({}, false);
  a.hasQYWDLPSBAsInputParm = 1;
  for (uint8_t type : {0, 1, 2, 3}) {
    a.appType = type;
    // The input parameter flag is not enough by itself: it is set for all four application types,
    // yet types 0 and 1 get no control area.
    EXPECT_EQ(hasText(run(4, &Task_GenAppl::yrbdllnk), "01  QYWPSB-CONTROL."), type == 2 || type == 3);
  }
  newRun();
  withPsb({kDb}).usesQYWDLPCB = 1;
  EXPECT_TRUE(hasText(run(4, &Task_GenAppl::yrbdllnk), "05  QYWDLPCB-KEY"));
  appl().hasQYWDLPCBAsInputParm = 1;
  // An application that receives its PCBs as parameters gets no schedule section at all, although
  // it still needs a PSB.
  EXPECT_TRUE(run(4, &Task_GenAppl::yrbdlint).empty());
}

TEST_F(HquUnits, PiecesCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  // Every target that can give a program a PSB: the masks the schedule
  // section points at are the ones the linkage declares.
  for (int system : {1, 2, 3, 4, 6, 7, 8, 11, 16, 17}) {
    SCOPED_TRACE(system);
    newRun();
    // The types are mixed so that the database PCBs are 2 and 5; a target that lists only those
    // has to skip numbers in the linkage and in the schedule section alike.
    withPsb({kTp, kDb, kTp, kPludPcb, kDb}).usesQYWDLPCB = 1;
    appl().appType = 2;
    appl().hasQYWDLPSBAsInputParm = 1;
    Lines def = run(system, &Task_GenAppl::yrbdldef);
    Lines link = run(system, &Task_GenAppl::yrbdllnk);
    Lines init = run(system, &Task_GenAppl::yrbdlint);
    // Seven blanks go before each line to fill the sequence and indicator columns of fixed-format
    // COBOL.
    auto block = [](const Lines& ls) {
      std::string s;
      for (const auto& l : ls) s += std::string(7, ' ') + l + "\n";
      return s;
    };
    std::string text = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                       atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n" +
                       atColumn(8, "COPY UQKRHRTS.") + "\n" + block(def);
    // QYWTERMINATE is a stub, there so that a branch to that name has a section to reach.
    text += atColumn(8, "LINKAGE SECTION.") + "\n" + block(link) + atColumn(8, "PROCEDURE DIVISION.") + "\n" +
            block(init) + atColumn(8, "QYWTERMINATE SECTION.") + "\n" + atColumn(12, "CONTINUE.") + "\n";
    testkit::CobcResult r = testkit::cobcCheck(text, system, dir_, "P");
    EXPECT_TRUE(r.passed) << r.output << r.source;
  }
}

}  // namespace
