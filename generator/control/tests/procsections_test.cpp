// The process, statement-group, flow, fall-through and router sections of an
// application program, and the default value of a function's return item.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "cobc.h"
#include "fixtures.h"
#include "flatparts.h"
#include "funcfixup.h"
#include "goldens.h"
#include "items.h"
#include "parts.h"
#include "procsections.h"
#include "unitwriter.h"

namespace {

// Checks the COBOL text of the sections that hold an application's processes and statement groups,
// together with the driver sections around them. A test builds model objects on the application of
// the base fixture, has one generator routine or the whole task write into a sink, and compares
// the resulting lines by exact text and column. Objects made with new join the model as they are
// constructed, so a test may drop the pointer and still find the section in the output. The model
// lasts for the whole test, so repeated runs see whatever earlier steps have set.
class ProcSections : public UnitWriter {
 protected:
  // The expanded application is released before the base fixture tears down its own state. Tests
  // that build no main process leave the pointer null and skip this step.
  void TearDown() override {
    if (applPart_) CmnFreeExpandedApp(applPart_);
    UnitWriter::TearDown();
  }

  // Columns 1 to 72 of what `write` puts through the code writer, trailing
  // blanks dropped.
  std::vector<std::string> lines(const std::function<void()>& write) {
    taskSet.appl = appl_;
    testkit::GenSink sink;
    gen.openGen("MEMBER", part_Cobol11);
    write();
    gen.closeGen();
    std::vector<std::string> out;
    for (std::string l : sink.lines()) {
      l = l.substr(0, 72);
      // For a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole line is erased. That is how separator lines become the empty strings that from()
      // stops at.
      l.erase(l.find_last_not_of(' ') + 1);
      out.push_back(l);
    }
    return out;
  }
  // Runs the complete section step of the task, so order and presence can be checked across
  // processes, groups and driver sections. Tests of a single section call its generator through
  // lines() instead.
  std::vector<std::string> all() {
    return lines([this] { task_.yrbpsctl(); });
  }

  // Without a second argument the generated name equals the source name. That matters for
  // comments, since the line telling how a process is named in the program appears only when the
  // two differ.
  Tvl_Process* process(const char* name, const char* genName = nullptr) {
    auto* p = new Tvl_Process(AString(name));
    p->setGenName(genName ? genName : name);
    p->procOption = 6;  // EXECUTE: no I/O routine of its own
    return p;
  }
  // Main processes of the application, in this order, each bound to a process
  // of its name.
  std::vector<Tvl_Process*> mainProcesses(std::vector<std::string> names) {
    // Call this at most once per test: applPart_ holds one expanded application, and TearDown
    // frees just that one.
    ApplSpec spec;
    spec.mainProcs = names;
    applPart_ = buildAppl(spec);
    std::vector<Tvl_Process*> out;
    for (const AppMainFun* f = applPart_->mainFuns.get(); f; f = f->next.get()) {
      // The entry takes its name from the expanded application's list, and the process is then
      // created under that same name.
      auto* entry = new Tvl_MainProc(f);
      Tvl_Process* p = process(entry->name.c_str());
      // Both links are needed: the flag turns the process into a main process, and the pointer
      // binds the entry to it. An entry left without the pointer ends the run with a severe error.
      p->isMainProcess = 1;
      entry->process = p;
      out.push_back(p);
    }
    return out;
  }
  // One local reference is enough to make a process set its addresses. For a main process it also
  // brings in a QYWSTACKLS section. The fix-up object is created only when absent, so this helper
  // and giveParameter can be used on the same process.
  static void giveLocalStorage(Tvl_Process* p) {
    if (!p->fixUps) p->fixUps = new FuncFixUpProcessor();
    seqAppend<Tvl_NameRef*>(p->fixUps->localRefs, new Tvl_NameRef(AString("QYW-X-LSITEMS"), 1));
  }
  static void giveParameter(Tvl_Process* p) {
    if (!p->fixUps) p->fixUps = new FuncFixUpProcessor();
    seqAppend<Tvl_NameRef*>(p->fixUps->parmRefs, new Tvl_NameRef(AString("QYW-X-A"), AString("A"), 3));
  }
  // A return item named QYWRTN-F1 of data type `type`.
  static Tvl_FunctionItem* returnItem(uint8_t type) {
    auto* item = new Tvl_FunctionItem(nullptr);
    // The cast gives the null pointer a type, which selects the constructor that takes an item
    // definition. With no definition behind it, the item needs its generated name and data type
    // set by hand below.
    item->holder = new Tvl_ItemHolder(AString("QYWRTN-F1"), static_cast<const ItemDefinition*>(nullptr));
    item->holder->item()->setGenName("QYWRTN-F1");
    item->holder->item()->core().dataType = type;
    return item;
  }
  // The value is marked as computed along with being set, so that the generator takes the one
  // given here.
  void opm(bool on) {
    taskSet.opmComputed = 1;
    taskSet.opmValue = on;
  }

  // The lines from `first` up to the next empty line (excluded), or to the end.
  static std::vector<std::string> from(const std::vector<std::string>& l, const std::string& first) {
    // When the first line is absent the result is an empty vector, which tests use to show that a
    // section was not written. The end depends on the blank line after a section. Sections that
    // close with a traceback branch have no such line, so this helper would run on into the next
    // one.
    size_t i = find(l, first);
    std::vector<std::string> out;
    for (; i < l.size() && !l[i].empty(); ++i) out.push_back(l[i]);
    return out;
  }
  // The 16 is the seven blanks before the name plus the nine characters of " SECTION.". For M1 the
  // line has 18 characters, so two are taken from index 7. The size test comes first because it
  // protects both the access to index 7 and the unsigned subtraction.
  static std::vector<std::string> sectionNames(const std::vector<std::string>& l) {
    std::vector<std::string> out;
    for (const auto& s : l)
      if (s.size() > 16 && s.rfind("       ", 0) == 0 && s[7] != ' ' && s.ends_with(" SECTION."))
        out.push_back(s.substr(7, s.size() - 16));
    return out;
  }

  // Owned by the fixture and null until a test builds main processes. The main process entries are
  // constructed from nodes of its list.
  ExpandedApp* applPart_ = nullptr;
};

// The tree is generated on its own first and its lines are spliced into the expected text. The
// test therefore fixes the frame of the section and stays valid if the output for an empty
// statement list changes.
TEST_F(ProcSections, EmptyProcessIsItsFrameAroundTheTree) {
  Tvl_Process* p = process("P1");
  // Whatever the tree writes for an empty statement list stands between the
  // name move and the closing CONTINUE.
  std::vector<std::string> tree = lines([&] { p->tree->generate(*appl_, nullptr, p); });
  std::vector<std::string> expected = {at(8, "P1 SECTION."), at(12, "MOVE \"P1\" TO QYWRTS-PRC-NAME")};
  expected.insert(expected.end(), tree.begin(), tree.end());
  // Labels go to column 8 and statements to column 12. The label is the only text here that starts
  // with Q, so its first letter is enough to choose the column.
  for (const char* l : {"CONTINUE.", "QYW-P1-X.", "EXIT."})
    expected.push_back(at(l[0] == 'Q' ? 8 : 12, l));
  // The section ends with an empty line, the separator that from() relies on.
  expected.push_back("");
  EXPECT_EQ(lines([&] { genProcessSection(*p, *appl_); }), expected);
}

// A quote inside a COBOL literal must be doubled, so the source name P"1 is written as "P""1". The
// generated name is given separately, which keeps the quote out of the section name and the label.
TEST_F(ProcSections, QuoteInASourceNameStaysInsideTheLiteral) {
  Tvl_Process* p = process("P\"1", "QYWP-1");
  EXPECT_TRUE(contains(lines([&] { genProcessSection(*p, *appl_); }), at(12, "MOVE \"P\"\"1\" TO QYWRTS-PRC-NAME")));
}

// Either a parameter or local storage alone is enough for the PERFORM, and a process with neither
// gets none. The performed name ends in the generated name, QYWP-2, and not in the source name
// PARM.
TEST_F(ProcSections, ProcessWithParametersOrStorageSetsItsAddresses) {
  Tvl_Process* plain = process("PLAIN", "QYWP-1");
  Tvl_Process* parm = process("PARM", "QYWP-2");
  Tvl_Process* storage = process("STORE", "QYWP-3");
  giveParameter(parm);
  giveLocalStorage(storage);
  EXPECT_TRUE(holding(lines([&] { genProcessSection(*plain, *appl_); }), "QYWSET-ADDRESS").empty());
  EXPECT_EQ(holding(lines([&] { genProcessSection(*parm, *appl_); }), "QYWSET-ADDRESS"),
            std::vector<std::string>{at(12, "PERFORM QYWSET-ADDRESS-QYWP-2")});
  EXPECT_EQ(holding(lines([&] { genProcessSection(*storage, *appl_); }), "QYWSET-ADDRESS"),
            std::vector<std::string>{at(12, "PERFORM QYWSET-ADDRESS-QYWP-3")});
  EXPECT_TRUE(contains(lines([&] { genProcessSection(*plain, *appl_); }), at(8, "QYWP-1 SECTION.")));
}

// Eleven targets and five program types give 55 combinations. The SET line needs both conditions:
// target 2 with type 4 has it, while target 2 with type 2 and target 4 with type 0 do not. The
// rest of the section is the same throughout.
TEST_F(ProcSections, FallThroughClosesOnlyMainProgramsOfSomeTargets) {
  for (int sys : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17})
    for (uint8_t type = 0; type <= 4; ++type) {
      target(sys);
      appl_->appType = type;
      const bool main = type == 0 || type == 1 || type == 4;
      const bool closes = sys == 2 || sys == 3 || sys == 5 || sys == 6 || sys == 8 || sys == 11 || sys == 16;
      std::vector<std::string> expected = {at(8, "QYWSTRUCTURE-FALLTHRU SECTION.")};
      if (main && closes) expected.push_back(at(12, "SET QYWRTS-QYWCLOS TO TRUE"));
      for (const char* l : {"GO TO QYWTERMINATE.", "QYWSTRUCTURE-FALLTHRU-X.", "EXIT."})
        expected.push_back(at(l[0] == 'Q' ? 8 : 12, l));
      // The whole program part is written again for each combination, and the trace below names
      // the pair that failed.
      EXPECT_EQ(from(all(), at(8, "QYWSTRUCTURE-FALLTHRU SECTION.")), expected)
          << "target " << sys << " type " << int(type);
    }
}

TEST_F(ProcSections, RouterWithoutMainProcessesJumpsNowhere) {
  // The router hangs on this flag alone, even when there is no main process to enter. Its GO TO
  // list is then empty. The switch is copied to QYWROUTER1 before it is set to zero, so the jump
  // still has the old value while the switch itself is already reset.
  appl_->hasMainProcErrorRoutine = 1;
  EXPECT_EQ(from(all(), at(8, "QYWSTRUCTURE-ROUTER SECTION.")),
            (std::vector<std::string>{at(8, "QYWSTRUCTURE-ROUTER SECTION."), at(12, "MOVE QYWROUTER TO QYWROUTER1"),
                                      at(12, "MOVE 0 TO QYWROUTER"), at(12, "GO TO"),
                                      at(12, "DEPENDING ON QYWROUTER1."), at(8, "QYWSTRUCTURE-ROUTER-X."),
                                      at(12, "EXIT.")}));
  // With the labelled flow there is never a router.
  appl_->traceBackRequested = 1;
  // The error routine flag is still on at this point, so the missing router can only come from the
  // traceback request. The next step turns both off and shows that the router needs its own flag
  // as well.
  EXPECT_FALSE(contains(all(), at(8, "QYWSTRUCTURE-ROUTER SECTION.")));
  appl_->traceBackRequested = 0;
  appl_->hasMainProcErrorRoutine = 0;
  EXPECT_FALSE(contains(all(), at(8, "QYWSTRUCTURE-ROUTER SECTION.")));
}

// The position in the GO TO list is the number that QYWROUTER1 must hold: 1 enters M1 and 2 enters
// M2. M2 has local storage, so its entry is the QYWSTACKLS section, which puts that storage on the
// parameter stack before the process runs.
TEST_F(ProcSections, RouterEntersMainProcessesInTheirOrder) {
  std::vector<Tvl_Process*> mains = mainProcesses({"M1", "M2"});
  giveLocalStorage(mains[1]);
  appl_->hasMainProcErrorRoutine = 1;
  std::vector<std::string> l = all();
  // The match is on the whole line, so the bare GO TO of the router is found and not the flow
  // section's GO TO QYWSTRUCTURE-ROUTER.
  std::vector<std::string> router = from(l, at(12, "GO TO"));
  EXPECT_EQ(router, (std::vector<std::string>{at(12, "GO TO"), at(16, "M1"), at(16, "QYWSTACKLS-M2"),
                                              at(12, "DEPENDING ON QYWROUTER1."), at(8, "QYWSTRUCTURE-ROUTER-X."),
                                              at(12, "EXIT.")}));
  // Every main process gets its flow section, which checks the router first.
  std::vector<std::string> flow = from(l, at(8, "QYWFLOW-M1 SECTION."));
  // Without this check the range of five lines below could reach past the end of the vector.
  ASSERT_GE(flow.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(flow.begin(), flow.begin() + 5),
            (std::vector<std::string>{at(8, "QYWFLOW-M1 SECTION."), at(12, "MOVE \"M1\" TO QYWRTS-PRC-NAME."),
                                      at(12, "SET QYWFLO-NO TO TRUE."), at(12, "IF QYWROUTER-YES"),
                                      at(14, "GO TO QYWSTRUCTURE-ROUTER")}));
  // QYWSTACKLS-M2 stands directly before M2, so control that jumps to it runs on into the process.
  // M1 has no storage and so no such section.
  EXPECT_EQ(sectionNames(l), (std::vector<std::string>{"M1", "QYWFLOW-M1", "QYWSTACKLS-M2", "M2", "QYWFLOW-M2",
                                                       "QYWSTRUCTURE-FALLTHRU", "QYWSTRUCTURE-ROUTER"}));
}

// The fall-through section divides the main processes from everything that must be reached by
// name, which keeps the main logic from running into OTHER. Statement groups come last. MAIN
// appears once, although it is also an ordinary process of the model, and has no flow section
// because nothing here asks for one.
TEST_F(ProcSections, OrderOfAllSections) {
  mainProcesses({"MAIN"});
  process("OTHER", "QYWP-9");
  auto* g = new Tvl_StmtGrp(AString("GRP"));
  g->setGenName("QYWG-1");
  EXPECT_EQ(sectionNames(all()), (std::vector<std::string>{"MAIN", "QYWSTRUCTURE-FALLTHRU", "QYWP-9", "QYWG-1"}));
}

// A flow section is written only if it has work to do. Each case switches on one reason and
// expects exactly the statement belonging to it, and the first case shows that without a reason
// the section is left out altogether.
TEST_F(ProcSections, FlowSectionOnlyWhenSomethingNeedsIt) {
  struct Case {
    const char* what;
    std::function<void(Tvl_Appl&)> set;
    std::vector<std::string> lines;  // after the name move, before the closing CONTINUE
  } cases[] = {
      {"nothing", [](Tvl_Appl&) {}, {}},
      {"a stack", [](Tvl_Appl& a) { a.litStackSize = 8; }, {at(12, "PERFORM QYWSTACK-CLEAR.")}},
      {"the flow switch", [](Tvl_Appl& a) { a.hasFlowErrorRoutine = 1; }, {at(12, "SET QYWFLO-NO TO TRUE.")}},
      {"a table not kept",
       [](Tvl_Appl& a) { seqAppend<Tvl_Appl::TableEntry>(a.tables, Tvl_Appl::TableEntry{AString("T1"), 0}); },
       {at(12, "PERFORM QYWTBL-PROCESS-NKAU.")}},
  };
  mainProcesses({"M1"});
  for (const Case& c : cases) {
    // All three reasons are cleared first, because the cases share one application and an earlier
    // setting would add its own line to a later section.
    appl_->litStackSize = 0;
    appl_->hasFlowErrorRoutine = 0;
    seqFreeAll<Tvl_Appl::TableEntry>(appl_->tables);
    c.set(*appl_);
    std::vector<std::string> l = all();
    std::vector<std::string> flow = from(l, at(8, "QYWFLOW-M1 SECTION."));
    if (c.lines.empty()) {
      EXPECT_TRUE(flow.empty()) << c.what;
      continue;
    }
    std::vector<std::string> expected = {at(8, "QYWFLOW-M1 SECTION."), at(12, "MOVE \"M1\" TO QYWRTS-PRC-NAME.")};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    // Three lines cover both ranges below: the expected start is the section line, the name move
    // and one statement, and the closing part is three lines long.
    ASSERT_GE(flow.size(), 3u) << c.what;
    EXPECT_EQ(std::vector<std::string>(flow.begin(), flow.begin() + static_cast<long>(expected.size())), expected)
        << c.what;
    // The end is compared separately from the start, which leaves room for other lines between the
    // two.
    EXPECT_EQ(std::vector<std::string>(flow.end() - 3, flow.end()),
              (std::vector<std::string>{at(12, "CONTINUE."), at(8, "QYWFLOW-M1-X."), at(12, "EXIT.")}))
        << c.what;
  }
}

// The address of the storage record is stored in one of two ways. Target 11 uses a SET statement
// unless the opm switch is on. With the switch on, and on target 4, a CALL passes the record and
// the stack element instead. The count and the stack check come first in every case.
TEST_F(ProcSections, StackLinkageByTarget) {
  struct Case {
    int target;
    bool opm;
    std::vector<std::string> address;
  } cases[] = {
      {11, false, {at(12, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF"), at(16, "QYWMAIN-LSRECORD.")}},
      {11, true,
       {at(12, "CALL \"UQKASADR\" USING"), at(21, "QYWMAIN-LSRECORD"), at(21, "QYWPARM-ELEMENT(QYWPARM-CURRENT)"),
        at(12, "END-CALL.")}},
      {4, false,
       {at(12, "CALL \"UQKASADR\" USING"), at(21, "QYWMAIN-LSRECORD"), at(21, "QYWPARM-ELEMENT(QYWPARM-CURRENT)"),
        at(12, "END-CALL.")}},
  };
  // One main process with local storage serves all the cases, since only the target and the switch
  // vary.
  giveLocalStorage(mainProcesses({"M1"})[0]);
  for (const Case& c : cases) {
    target(c.target);
    opm(c.opm);
    std::vector<std::string> expected = {at(8, "QYWSTACKLS-M1 SECTION."), at(12, "MOVE 1 TO QYWPARM-CNT"),
                                         at(12, "PERFORM QYWPARMSTACK-CHECK")};
    expected.insert(expected.end(), c.address.begin(), c.address.end());
    expected.push_back(at(8, "QYWSTACKLS-M1-X."));
    expected.push_back(at(12, "EXIT."));
    EXPECT_EQ(from(all(), at(8, "QYWSTACKLS-M1 SECTION.")), expected) << c.target << " " << c.opm;
  }
}

// With traceback the EXIT after a closing label gives way to a branch. In a main process the
// branch is conditional, so a pointer of zero lets control go on to the fall-through section.
// Other processes and statement groups branch unconditionally.
TEST_F(ProcSections, TracebackEndsEverySectionWithABranch) {
  mainProcesses({"M1"});
  process("P2");
  auto* g = new Tvl_StmtGrp(AString("G1"));
  g->setGenName("G1");
  appl_->requiresTraceBack = 1;
  std::vector<std::string> l = all();
  const std::vector<std::string> mainEnd = {at(8, "QYW-M1-X."), at(12, "IF QYWTRACEBACK-PTR > ZERO"),
                                            at(14, "GO TO QYWTRACEBACK"), at(12, "END-IF."),
                                            at(8, "QYWSTRUCTURE-FALLTHRU SECTION.")};
  size_t i = find(l, mainEnd[0]);
  // The five expected lines include the header of the following section, which also proves that no
  // empty line comes between them.
  ASSERT_LT(i + mainEnd.size(), l.size());
  EXPECT_EQ(std::vector<std::string>(l.begin() + static_cast<long>(i), l.begin() + static_cast<long>(i + 5)),
            mainEnd);
  for (const char* name : {"P2", "G1"}) {
    size_t x = find(l, at(8, std::string("QYW-") + name + "-X."));
    ASSERT_LT(x + 1, l.size()) << name;
    EXPECT_EQ(l[x + 1], at(12, "GO TO QYWTRACEBACK.")) << name;
    // The group is the last section written, so there may be no line after its branch to look at.
    if (x + 2 < l.size()) { EXPECT_NE(l[x + 2], "") << name; }  // no empty line after the branch
  }
  // Only the fall-through section still has an EXIT paragraph body.
  EXPECT_EQ(holding(l, "EXIT."), std::vector<std::string>{at(12, "EXIT.")});
}

// A statement group has the same frame as a process but without the move to QYWRTS-PRC-NAME, so
// that field keeps the name it had. The label adds QYW- to a generated name that already begins
// with QYW, hence QYW-QYWG-1-X.
TEST_F(ProcSections, StatementGroupSection) {
  auto* g = new Tvl_StmtGrp(AString("G1"));
  g->setGenName("QYWG-1");
  std::vector<std::string> tree = lines([&] { g->tree->generate(*appl_, nullptr, g); });
  std::vector<std::string> expected = {at(8, "QYWG-1 SECTION.")};
  expected.insert(expected.end(), tree.begin(), tree.end());
  for (const char* l : {"CONTINUE.", "QYW-QYWG-1-X.", "EXIT."}) expected.push_back(at(l[0] == 'Q' ? 8 : 12, l));
  expected.push_back("");
  EXPECT_EQ(lines([&] { genStatementGroupSections(*appl_); }), expected);
}

// Level 0 writes no comments, level 1 gives the names, and level 2 adds the change date, option,
// object, error routine and description. The same process is written at each level, so the
// differences come from the level alone.
TEST_F(ProcSections, CommentsByCommentLevel) {
  Tvl_Process* p = process("P1", "QYWP-1");
  // This replaces the option 6 set by process(), and the level 2 text then shows INQUIRY.
  p->procOption = 7;
  p->description = "Reads a customer";
  p->myMod = ModDateTime(AString("2024-01-02"), AString("10.11.12"));
  p->procObjectName = "CUST";
  Tvl_Process* object = process("CUST", "QYWR-1");
  p->objectSymbol = object;
  Tvl_Process* routine = process("ERR", "ERR");
  p->errorRoutineSymbol = routine;
  auto comments = [&](uint8_t level) {
    taskSet.commentLvl = level;
    std::vector<std::string> out;
    // A comment line has its asterisk in column 7, which is index 6. Lines with a dash right after
    // it are rules and are left out. The text is taken from column 9 on, past the asterisk and the
    // blank.
    for (const auto& l : lines([&] { genProcessSection(*p, *appl_); }))
      if (l.size() > 7 && l[6] == '*' && l[7] != '-') out.push_back(l.substr(8));
    return out;
  };
  EXPECT_TRUE(comments(0).empty());
  EXPECT_EQ(comments(1), (std::vector<std::string>{"Process P1", "Process P1 is named QYWP-1 in the program"}));
  // CUST has a generated name of its own and so gets a second line. ERR is named the same in the
  // program and gets only one.
  EXPECT_EQ(comments(2), (std::vector<std::string>{"Process P1", "Process P1 is named QYWP-1 in the program",
                                                   "Last changed on 2024-01-02", "Last changed at 10.11.12",
                                                   "Process option INQUIRY", "Process object CUST",
                                                   "Process object CUST is named QYWR-1 in the program",
                                                   "Error routine ERR", "Reads a customer"}));
  // A main process and a statement group under their own comment texts.
  p->isMainProcess = 1;
  // Making the generated name equal to the source name removes the naming line, so level 1 is left
  // with the heading alone.
  p->setGenName("P1");
  p->procObjectName = "";
  p->errorRoutineSymbol = nullptr;
  p->description = "";
  EXPECT_EQ(comments(1), std::vector<std::string>{"Main process P1"});
  auto* g = new Tvl_StmtGrp(AString("G1"));
  g->setGenName("QYWG-1");
  g->description = "Shared lines";
  taskSet.commentLvl = 2;
  std::vector<std::string> group;
  for (const auto& l : lines([&] { genStatementGroupSections(*appl_); }))
    if (l.size() > 7 && l[6] == '*' && l[7] != '-') group.push_back(l.substr(8));
  // The group was given no change date or time, so those two lines end after their fixed words.
  EXPECT_EQ(group, (std::vector<std::string>{"Statement group G1", "Statement group G1 is named QYWG-1 in the program",
                                             "Last changed on", "Last changed at", "Shared lines"}));
}

// The order of the banners follows the order of the sections. The naming line occurs twice with
// different wording, once as "Process M1" in the process section and once as "Main process M1" in
// the flow section.
TEST_F(ProcSections, BannersOfTheDriverSections) {
  Tvl_Process* m = mainProcesses({"M1"})[0];
  // mainProcesses() gives equal source and generated names, so a different one is set here to
  // bring out the naming lines.
  m->setGenName("QYWP-1");
  giveLocalStorage(m);
  // The flag brings in two sections at once, the router and the flow section that checks it.
  appl_->hasMainProcErrorRoutine = 1;
  taskSet.commentLvl = 1;
  std::vector<std::string> banners;
  for (const auto& l : all())
    if (l.size() > 7 && l[6] == '*' && l[7] != '-') banners.push_back(l.substr(8));
  EXPECT_EQ(banners, (std::vector<std::string>{"Local storage of the main process on the parameter stack",
                                               "Main process M1", "Process M1 is named QYWP-1 in the program",
                                               "Flow of main process M1",
                                               "Main process M1 is named QYWP-1 in the program",
                                               "End of the program when the logic runs off its end",
                                               "Re-entry of a main process named as an error routine"}));
}

// Character types are filled with spaces, dt_HEX with low values and numeric types with zero. Some
// numeric types then need a call to adjust the sign, which depends on the target and on
// changePosSign. An unknown type such as 9 writes nothing.
TEST_F(ProcSections, DefaultReturnValueByTypeAndTarget) {
  const std::vector<std::string> sign = {at(17, "LENGTH OF QYWRTN-F1"), at(17, "REFERENCE QYWRTN-F1"),
                                         at(12, "END-CALL")};
  // Sign calls differ only in their letter: N for dt_NUM, P for dt_PACF, K for dt_PACK and C for
  // dt_NUMC. On target 11 they are made only with changePosSign, while dt_PACF also gets one on
  // targets 4 and 5 without it.
  auto signCall = [&](const char* kind) {
    std::vector<std::string> out = {at(12, std::string("CALL \"UQKSGN\" USING CONTENT \"") + kind + "\"")};
    out.insert(out.end(), sign.begin(), sign.end());
    return out;
  };
  const std::string zero = at(12, "MOVE ZERO TO QYWRTN-F1");
  // Puts the zero move in front of the call, because the sign can only be adjusted once the item
  // holds its value. Both arguments are copies, so the shared lines stay unchanged.
  auto with = [](std::string first, std::vector<std::string> rest) {
    rest.insert(rest.begin(), first);
    return rest;
  };
  struct Case {
    uint8_t type;
    int target;
    bool changePosSign;
    std::vector<std::string> lines;
  } cases[] = {
      {dt_HEX, 4, false, {at(12, "MOVE LOW-VALUE TO QYWRTN-F1")}},
      {dt_CHA, 4, false, {at(12, "MOVE SPACES TO QYWRTN-F1")}},
      {dt_DBCS, 11, true, {at(12, "MOVE SPACES TO QYWRTN-F1")}},
      {dt_MIX, 11, true, {at(12, "MOVE SPACES TO QYWRTN-F1")}},
      {dt_BIN, 11, true, {zero}},
      {dt_NUM, 5, false, {zero}},
      {dt_NUM, 11, false, {zero}},
      {dt_NUM, 4, false, {zero, at(12, "CALL \"UQKFXNUM\" USING QYWRTN-F1(LENGTH OF QYWRTN-F1:1)")}},
      {dt_NUM, 3, false, {zero, at(12, "CALL \"UQKFXNUM\" USING QYWRTN-F1(LENGTH OF QYWRTN-F1:1)")}},
      {dt_NUM, 11, true, with(zero, signCall("N"))},
      {dt_PACF, 4, false, with(zero, signCall("P"))},
      {dt_PACF, 5, false, with(zero, signCall("P"))},
      {dt_PACF, 11, false, {zero}},
      {dt_PACF, 11, true, with(zero, signCall("P"))},
      {dt_PACK, 4, false, {zero}},
      {dt_PACK, 11, true, with(zero, signCall("K"))},
      {dt_NUMC, 4, false, {zero}},
      {dt_NUMC, 11, true, with(zero, signCall("C"))},
      {9, 4, false, {}},
  };
  // The routine names in the CALL statements come from the task settings, so they are fixed here
  // to match the expected text. The UQKFXNUM call passes QYWRTN-F1(LENGTH OF QYWRTN-F1:1), which
  // is the last byte of the item.
  taskSet.uqkSGN = "UQKSGN";
  taskSet.uqkFXN = "UQKFXNUM";
  Tvl_Process* p = process("F1");
  for (const Case& c : cases) {
    target(c.target);
    control_.changePosSign = c.changePosSign;
    // The data type is fixed when the item is built, so each case needs a new one.
    Tvl_FunctionItem* item = returnItem(c.type);
    EXPECT_EQ(lines([&] { genDefaultReturnValue(*p, *item); }), c.lines)
        << "type " << int(c.type) << " target " << c.target << " " << c.changePosSign;
  }
  // Inside the process section, after the statements and before CONTINUE.
  target(4);
  p->returnItem = returnItem(dt_HEX);
  std::vector<std::string> l = lines([&] { genProcessSection(*p, *appl_); });
  // Requiring CONTINUE on the very next line shows that the default value is the last thing the
  // section does before it closes.
  size_t move = find(l, at(12, "MOVE LOW-VALUE TO QYWRTN-F1"));
  ASSERT_LT(move + 1, l.size());
  EXPECT_EQ(l[move + 1], at(12, "CONTINUE."));
}

// The entry is made directly and not through mainProcesses(), so its process is never set. Writing
// the flows must then stop with a severe error, and the message has to name the entry so that a
// user can find it.
TEST_F(ProcSections, UnboundMainProcessEndsTheRun) {
  ApplSpec spec;
  spec.mainProcs = {"LOST"};
  applPart_ = buildAppl(spec);
  new Tvl_MainProc(applPart_->mainFuns.get());
  EXPECT_THROW(lines([&] { genMainProcessFlows(*appl_); }), CndSevereError);
  EXPECT_NE(messages().find("LOST"), std::string::npos) << messages();
}

}  // namespace

namespace {

// F1's main batch program on target 4, with every comment: one section per
// process and statement group in the model's order, the fall-through between
// the main process and the others, and cobc accepts the whole program.
TEST(ProcSectionsOnFixture, MainBatchProgramOfF1) {
  // A missing compiler fails the test and does not skip it, so the compile check cannot be lost
  // unnoticed.
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  testkit::MemberSet members;
  testkit::ControlData control;
  testkit::ImportReport report = testkit::loadFixture("F1", members, control);
  ASSERT_TRUE(report.clean()) << report.text();
  control.setTarget(4);
  control.data().commentLvl = 4;
  testkit::GenerationRun run = testkit::generate(members, control, YRB_TASK_GENAPPL, "APP1");
  // The run must have succeeded before its output is looked at, otherwise the later comparisons
  // would only report follow-on errors.
  ASSERT_EQ(run.rc, 0) << run.messages;
  const std::string& text = run.files["APP1.CBL"];
  std::vector<std::string> names;
  // These are raw lines whose trailing blanks are still there, so " SECTION." is searched for
  // within the line and not only at its end. Cutting at column 72 keeps the identification area
  // out of the search.
  for (const std::string& l : testkit::splitLines(text)) {
    const std::string code = l.substr(0, 72);
    if (code.size() > 16 && code.compare(0, 7, "       ") == 0 && code[7] != ' ' &&
        code.find(" SECTION.") != std::string::npos)
      names.push_back(code.substr(7, code.find(" SECTION.") - 7));
  }
  // MAINLINE is QYWP-18, named as an error routine: its flow section and the
  // router follow it. The other processes follow in source-name order, then
  // the statement group.
  const std::vector<std::string> expected = {
      "QYWP-18", "QYWFLOW-QYWP-18", "QYWSTRUCTURE-FALLTHRU", "QYWSTRUCTURE-ROUTER", "QYWP-20", "QYWP-8",
      "QYWP-3",  "QYWP-7",          "QYWP-6",                "QYWP-1",              "QYWP-5",  "QYWP-2",
      "QYWP-4",  "QYWP-17",         "QYWP-16",               "QYWP-19",             "QYWP-12", "QYWP-13",
      "QYWP-11", "QYWP-10",         "QYWP-9",                "QYWP-21",             "QYWP-14", "QYWP-15",
      "QYWG-1"};
  // The comparison starts at the main process, since the complete program may have sections before
  // it. It covers 25 names, and sections after those are not looked at.
  auto first = std::find(names.begin(), names.end(), "QYWP-18");
  ASSERT_NE(first, names.end());
  ASSERT_GE(static_cast<size_t>(names.end() - first), expected.size());
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(expected.size())), expected);
  EXPECT_NE(text.find("* Process object CUSTREC is named QYWR-2 in the program"), std::string::npos);
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array and
  // not a string literal.
  char pattern[] = "/tmp/psctlcobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  testkit::CobcResult r = testkit::cobcCheck(text, 4, dir, "APP1");
  EXPECT_TRUE(r.passed) << r.output;
  // Acceptance is not enough: a warning in the compiler's output also fails the test. The
  // directory is still removed afterwards, because these checks do not stop the test.
  EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

}  // namespace
