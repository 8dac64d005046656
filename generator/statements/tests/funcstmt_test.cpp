// Function invocations: resolution and analysis, the statements built for the
// special words, and the caller's pushes, transfer and pops.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "appl.h"
#include "flatparts.h"
#include "funcfixup.h"
#include "items.h"
#include "parts.h"
#include "shapesymbol.h"
#include "stmtfixture.h"

namespace {

using testkit::ShapeSymbol;
using Lines = std::vector<std::string>;

// Takes small statement texts through resolution, analysis and generation and compares the COBOL
// lines that come out, or the message of the stop. A test first sets the target system and
// declares the symbols, processes or groups its text names, then parses the text into a block and
// hands it to run(), which returns the trimmed lines. The settings in control_, taskSet and appl_
// steer what is generated, so they have to be in place before run(). They hold until changed,
// which lets one test build several cases on each other.
class FuncStmt : public StatementRun {
 protected:
  // A process F with parameters of the given kinds and, when `local` is not
  // 0, local storage of that many bytes.
  Tvl_Process& process(const char* name, std::initializer_list<uint8_t> parms, int32_t local = 0) {
    auto* p = new Tvl_Process(AString(name));
    p->setGenName(name);
    p->fixUps = new FuncFixUpProcessor();
    // The parameters share the name P; what the tests vary is their kind and how many there are.
    for (uint8_t kind : parms) seqAppend<Tvl_NameRef*>(p->fixUps->parmRefs, new Tvl_NameRef(AString("P"), kind));
    // With 0 bytes localRefs stays empty, so the caller reserves no local storage. With 12 bytes
    // the tests expect a byte count of 12 and an address that starts at QYWLSSTACK-CUR - 11.
    if (local) {
      auto* ref = new Tvl_NameRef(AString("LS"), 0);
      ref->symbol = &shapes_.emplace_back(sym_Item, dt_CHA, local, 0, "LS");
      seqAppend<Tvl_NameRef*>(p->fixUps->localRefs, ref);
    }
    return *p;
  }
  ShapeSymbol& sym(const char* name, Enum_Symbol kind, uint8_t type = dt_CHA, int32_t bytes = 4) {
    // The returned reference stays good when more symbols are added, so a test can chain ownedBy()
    // or occurring() on it.
    return shapes_.emplace_back(kind, type, bytes, 0, name);
  }
  // Resolution, the three analysis passes, the literal-stack items and
  // generation of one block.
  Lines run(TestBlock& b, ABoolean mainFunction = 0) {
    // Order matters: resolution ties a call to what it invokes, analysis works on the result,
    // stackItems() then gives the marked literals their items, and generation names those items in
    // its MOVE lines.
    b.tree->resolveFunctionInvocations(none_, nullptr, mainFunction);
    // This call covers two of the three passes, since the tree runs its usage pass at the end of
    // the first phase.
    b.tree->analyzePhase1(*appl_, none_, nullptr);
    b.tree->analyzePhase2(*appl_, nullptr);
    stackItems();
    // The offset is static and several tests generate more than one block, so it goes back to zero
    // before each generation.
    Tvl_StmtBlock::stmtOffset = 0;
    b.fixLineNumbers();
    testkit::GenSink sink;
    b.tree->generate(*appl_, nullptr, &b);
    Lines out;
    for (std::string l : sink.lines()) {
      // The cut comes before the trim: while text beyond column 72 is still there, the blanks in
      // front of it are not at the end of the line and would stay.
      if (l.size() > 72) l.resize(72);
      while (!l.empty() && l.back() == ' ') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  static Tvl_Map& map(const char* name) {
    auto* m = new Tvl_Map(AString(name));
    m->setGenName(name);
    return *m;
  }
  // The literal-stack items that common analysis gives the marked literals.
  static void stackItems() {
    // The fields keep pointers to these definitions. A deque leaves its elements in place as it
    // grows; a vector could move them and leave the earlier pointers dangling.
    std::deque<ItemDefinition> definitions;
    std::vector<MadeRecordField> fields;
    std::vector<Tvl_Literal*> marked;
    for (auto* n = seqFirst<Tvl_Literal*>(modelState().allLiterals); n; n = n->nextNode()) {
      Tvl_Literal* lit = n->element;
      if (!lit->marked) continue;
      const bool number = lit->symbolType() == sym_LitNumeric;
      // Numbers are sized by their integer digits, with the decimals passed separately below;
      // strings are sized by their text length.
      const auto length = static_cast<uint32_t>(
          number ? lit->integerDigits(0) : static_cast<const Tvl_LitString*>(lit)->textLength(0));
      definitions.push_back(makeDefinition(lit->dataType(), length,
                                           number ? static_cast<uint32_t>(lit->decimals()) : 0, 0, AString()));
      // The number is the count of literals marked so far, so the literal must be added to
      // `marked` after its name is made. The first one gets QYW-LITERAL-0, the second
      // QYW-LITERAL-1.
      fields.push_back(MadeRecordField{AString("QYW-LITERAL-") + AString(static_cast<long>(marked.size())),
                                       &definitions.back(), 1});
      marked.push_back(lit);
    }
    // Without marked literals no record is made, as for a call that passes no arguments.
    if (marked.empty()) return;
    Tvl_Record* record = makeWorkingStorageRecord("QYWTEMPORARY-ITEMS", fields);
    // This helper has to return void, because a failing ASSERT returns without a value. Such a
    // failure ends stackItems() but not run(), which goes on to generate.
    ASSERT_NE(record, nullptr);
    // `fields` and `marked` were filled in step, so the same index gives a literal and the name of
    // its item.
    for (size_t i = 0; i < marked.size(); ++i) marked[i]->tempItem = record->findItem(fields[i].name);
  }
  // The literal-stack bytes reserved and the bytes the ADD lines put on the stack.
  static std::pair<long, long> literalBytes(const Lines& lines) {
    // Starting at -1 tells a missing reservation from one of 0 bytes. The last reservation found
    // counts, while the ADD amounts are summed: a reservation of 36 with ADD 32 and ADD 4 gives
    // {36, 36}.
    long reserved = -1, added = 0;
    for (const std::string& l : lines) {
      // A line must hold at least one nonblank character, since substr() throws when given npos.
      const std::string t = l.substr(l.find_first_not_of(' '));
      // The receiving name is checked too, because the parameter count is set by a MOVE of a
      // number as well, as in MOVE 2 TO QYWPARM-CNT.
      if (t.rfind("MOVE ", 0) == 0 && t.find(" TO QYWLIT-BYTECOUNT") != std::string::npos)
        reserved = std::strtol(t.c_str() + 5, nullptr, 10);
      if (t.rfind("ADD ", 0) == 0 && t.find(" TO QYWLIT-CUR") != std::string::npos)
        added += std::strtol(t.c_str() + 4, nullptr, 10);
    }
    return {reserved, added};
  }
  template <class F>
  void expectStop(F&& f, const std::string& text) {
    // Earlier messages are dropped first, so that a text left by a previous stop cannot satisfy
    // the searches below.
    clearMessages();
    EXPECT_THROW(f(), CndSevereError) << text;
    EXPECT_NE(messages().find("YRBPSFUN"), std::string::npos) << messages();
    EXPECT_NE(messages().find(text), std::string::npos) << messages();
  }

  // A statement group of that name (no statements of its own).
  Tvl_StmtGrp& group(const char* name) {
    ExpandedFun* part = buildStmtGroup("", "");
    // The method returns a reference and so cannot use ASSERT, which needs a void function.
    EXPECT_NE(part, nullptr);
    groupParts_.push_back(part);
    groupNames_.push_back(name);
    // The definition holds a bare pointer into the stored name. The names sit in a deque because a
    // short string may keep its characters inside the object, and moving it would invalidate the
    // pointer.
    groupMembers_.push_back(YrbStmtBlockMemberDefinition{{part, groupNames_.back().c_str(), "", ""}, nullptr});
    auto* g = new Tvl_StmtGrp(&groupMembers_.back());
    // The generated name differs from the source name, so the expected PERFORM CHECKS-GEN shows
    // which of the two is written.
    g->setGenName(AString(name) + "-GEN");
    return *g;
  }
  void TearDown() override {
    // The base cleanup runs while the parts that the group definitions point to still exist; they
    // are freed after it.
    StatementRun::TearDown();
    for (ExpandedFun* p : groupParts_) CmnFreeExpandedFun(p);
  }

  FuncFixUpProcessor none_;
  std::deque<ShapeSymbol> shapes_;
  std::vector<ExpandedFun*> groupParts_;
  std::deque<std::string> groupNames_;
  std::deque<YrbStmtBlockMemberDefinition> groupMembers_;
};

TEST_F(FuncStmt, InvocationWithoutArgumentsIsOnePerform) {
  process("G", {});
  // With neither parameters nor local storage there is nothing to push or pop, so no stack line
  // may surround the PERFORM.
  EXPECT_EQ(run(block("G();")), (Lines{at(12, "PERFORM G")}));
}

// A statement group named as a statement is performed as a process without
// arguments is: by PERFORM, through a numbered return point with traceback,
// from a main function as from a process.
TEST_F(FuncStmt, AStatementGroupIsPerformed) {
  group("CHECKS");
  EXPECT_EQ(run(block("CHECKS();")), (Lines{at(12, "PERFORM CHECKS-GEN")}));
  EXPECT_EQ(run(block("CHECKS();", stmtBlock_MainProc), 1), (Lines{at(12, "PERFORM CHECKS-GEN")}));
  appl_->requiresTraceBack = 1;
  // The return point takes the count after it is raised: 1 becomes 2, which appears both in the
  // traceback entry and in QYWLABEL-2.
  appl_->tracebackEntryCount = 1;
  EXPECT_EQ(run(block("CHECKS();")),
            (Lines{at(12, "PERFORM QYWINCR-TRACEBACK-PTR"), at(12, "MOVE 2 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)"),
                   at(12, "GO TO CHECKS-GEN."), at(8, "QYWLABEL-2.")}));
}

// A name that is no process, function or statement group stops the run
// rather than vanish from the program, naming the call and its place.
TEST_F(FuncStmt, AnUnknownNameStopsTheRun) {
  // The empty statement and line break put the call on the second line, so the message shows the
  // call's own line and not the start of the block.
  expectFault([&] { run(block(";\r\nNOWHERE();")); }, 81, {"Statement group B1, line 2", " NOWHERE"});
}

TEST_F(FuncStmt, TracebackReturnsThroughANumberedLabel) {
  process("G", {});
  appl_->requiresTraceBack = 1;
  appl_->tracebackEntryCount = 4;
  // The period after GO TO G closes the sentence, which COBOL needs before the paragraph name that
  // follows in column 8.
  EXPECT_EQ(run(block("G();")),
            (Lines{at(12, "PERFORM QYWINCR-TRACEBACK-PTR"), at(12, "MOVE 5 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)"),
                   at(12, "GO TO G."), at(8, "QYWLABEL-5.")}));
  // The raised count stays in the application, so a later invocation gets a different label
  // number.
  EXPECT_EQ(appl_->tracebackEntryCount, 5u);
}

TEST_F(FuncStmt, RecordItemAndLocalStorageArePushedAndPopped) {
  control_.targSys = 3;
  taskSet.uqkADR = "UQKASADR";
  sym("A", sym_RecordItem800);
  process("G", {1}, 12);
  // Two entries are pushed: the argument lies one below the top and the local storage at the top.
  // A record item is passed by its own address, so the literal stack is not touched.
  const std::string e1 = "QYWPARM-ELEMENT(QYWPARM-CURRENT - 1)";
  EXPECT_EQ(run(block("G(A);")),
            (Lines{at(12, "MOVE 2 TO QYWPARM-CNT"), at(12, "PERFORM QYWPARMSTACK-CHECK"),
                   at(12, "CALL \"UQKASADR\" USING"), at(21, "A"), at(21, e1), at(12, "MOVE 12 TO QYWLSSTACK-BYTECOUNT"),
                   at(12, "PERFORM QYWLSSTACK-CHECK"), at(12, "CALL \"UQKASADR\" USING"),
                   at(21, "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 11)"), at(21, "QYWPARM-ELEMENT(QYWPARM-CURRENT)"),
                   at(12, "END-CALL"), at(12, "PERFORM G"), at(12, "SUBTRACT 2 FROM QYWPARM-CURRENT"),
                   at(12, "SUBTRACT 12 FROM QYWLSSTACK-CUR"), at(12, "PERFORM QYWSTACK-UPDATE")}));
}

TEST_F(FuncStmt, LocalStorageOnlyTakesOneEntry) {
  // This target sets the entry with SET ... TO ADDRESS OF, where the test above calls the address
  // program. The single entry is the current one and has no offset, and 8 bytes of storage start
  // at QYWLSSTACK-CUR - 7.
  control_.targSys = 11;
  process("G", {}, 8);
  const Lines got = run(block("G();"));
  ASSERT_GE(got.size(), 6u);
  EXPECT_EQ(got[0], at(12, "MOVE 1 TO QYWPARM-CNT"));
  EXPECT_EQ(got[4], at(12, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF"));
  EXPECT_EQ(got[5], at(21, "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 7)"));
}

// A main-function entry's statements come back from the process they name,
// as a process's statements do: the entry's flow section is entered by
// falling through from the main process, and a GO TO would run on from the
// invoked section into the sections after it. A flow error routine leaves
// the entry through its flow section's own exit.
TEST_F(FuncStmt, MainFunctionBlocksPerformAsProcessesDo) {
  process("G", {});
  process("H", {}, 8);
  taskSet.uqkADR = "UQKASADR";
  EXPECT_EQ(run(block("G();", stmtBlock_MainProc), 1), (Lines{at(12, "PERFORM G")}));
  const Lines h = run(block("H();", stmtBlock_MainProc), 1);
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h.front(), at(12, "MOVE 1 TO QYWPARM-CNT"));
  EXPECT_NE(std::find(h.begin(), h.end(), at(12, "PERFORM H")), h.end());
  EXPECT_EQ(h.back(), at(12, "PERFORM QYWSTACK-UPDATE"));
  for (const std::string& l : h) EXPECT_EQ(l.find("GO TO"), std::string::npos) << l;
  // The flag stays on for the rest of the test, so both later runs expect the flow check as well.
  appl_->hasFlowErrorRoutine = 1;
  const Lines flow = {at(12, "IF QYWFLO-YES"), at(14, "GO TO QYWFLOW-B1GEN-X"), at(12, "END-IF")};
  Lines want = {at(12, "PERFORM G")};
  want.insert(want.end(), flow.begin(), flow.end());
  EXPECT_EQ(run(block("G();", stmtBlock_MainProc), 1), want);
  appl_->requiresTraceBack = 1;
  appl_->tracebackEntryCount = 2;
  want = {at(12, "PERFORM QYWINCR-TRACEBACK-PTR"), at(12, "MOVE 3 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)"),
          at(12, "GO TO G."), at(8, "QYWLABEL-3.")};
  // The check belongs after QYWLABEL-3, where control comes back. Placed before it, the check
  // would be jumped over by the GO TO.
  want.insert(want.end(), flow.begin(), flow.end());
  EXPECT_EQ(run(block("G();", stmtBlock_MainProc), 1), want);
}

TEST_F(FuncStmt, ServiceWordsBecomeCalls) {
  control_.targSys = 4;
  taskSet.uqkSVC = "UQKRSVCS";
  TestBlock& b = block("QYWCOMIT();");
  EXPECT_EQ(run(b), (Lines{at(12, "MOVE \"B1\" TO QYWRTS-PRC-NAME"), at(12, "MOVE 1 TO QYWRTS-PRC-NUM"),
                          at(12, "MOVE \"QYWCOMIT\" TO QYWPROGM"), at(12, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM"),
                          at(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(34, "QYWRTS-REQUEST-BLOCK"),
                          at(12, "IF QYWRTS-TERMINATE"), at(14, "GO TO QYWTERMINATE"), at(12, "END-IF")}));
  auto* f = nth<Tvl_FunctionStatement>(*b.tree, 0);
  ASSERT_NE(f, nullptr);
  // A service word is bound to a call statement, so no process instance is attached.
  EXPECT_NE(f->callStatement, nullptr);
  EXPECT_EQ(f->functionInstance, nullptr);
}

TEST_F(FuncStmt, PlainItemsAreNoArguments) {
  sym("I", sym_Item);
  process("G", {1});
  TestBlock& b = block("G(I);");
  // Resolution stands outside the expected fault: it has to accept the plain item, and the refusal
  // comes from analysis.
  b.tree->resolveFunctionInvocations(none_, nullptr, 0);
  // The tree's first phase runs the usage pass after every statement's first pass.
  expectFault([&] { b.tree->analyzePhase1(*appl_, none_, nullptr); }, 82, {" item I cannot be an argument of G"});
}

TEST_F(FuncStmt, ReturnValueNeedsAReturnItem) {
  // Resolution alone raises this stop. A is not declared, yet the message has to be about the
  // return value.
  expectFault([&] { block("QYWRTN(A);").tree->resolveFunctionInvocations(none_, nullptr, 0); }, 82,
              {"Statement group B1, line 1", " QYWRTN names a value to return, but the process returns none"});
}

TEST_F(FuncStmt, AssignedInvocationsMoveTheReturnValue) {
  sym("A", sym_RecordItem800);
  sym("X", sym_RecordItem800);
  // F has two parameters and the call passes one argument. Resolution accepts that and leaves the
  // count at 1, which also shows that the target X is not added as an argument in this form.
  process("F", {1, 1});
  TestBlock& b = block("X = F(A);");
  b.tree->resolveFunctionInvocations(none_, nullptr, 0);
  auto* s = nth<Tvl_AssignmentStatement>(*b.tree, 0);
  // The assignment is split in two: the function statement makes the call, and the value
  // assignment then moves QYWRTN-F to X.
  ASSERT_TRUE(s && s->functionStatement && s->valueAssignment);
  EXPECT_EQ(s->functionStatement->arguments.count, 1);
  EXPECT_TRUE(s->valueAssignment->simpleMove);
  EXPECT_EQ(s->valueAssignment->target.name, "X");
  const auto* value = reinterpret_cast<const AssignNode*>(s->valueAssignmentTree);
  EXPECT_EQ(tokenText(static_cast<const Node*>(value->source.get())), "QYWRTN-F");
}

TEST_F(FuncStmt, CallFormHandsTheTargetAsLastArgument) {
  sym("A", sym_RecordItem800, dt_NUM);
  sym("X", sym_RecordItem800, dt_NUM);
  // The parse marks the string and arithmetic service functions with '1'.
  const std::string text = "X = QYWABS(A);";
  // The text is parsed here and not through block(), because the mark must be in the tree before
  // the block is built from it. Storing the parse in parses_ keeps the trees alive for the block.
  parses_.push_back(std::make_unique<testkit::ParsedLogic>(text));
  const auto* cell = static_cast<const TreeListCell*>(parses_.back()->trees);
  ASSERT_NE(cell, nullptr);
  auto* assign = static_cast<AssignNode*>(cell->tree.get());
  auto* invocation = static_cast<InvocationNode*>(assign->source.get());
  ASSERT_EQ(invocation->kind, kNodeInvocation);
  invocation->special = '1';
  blocks_.push_back(std::make_unique<TestBlock>(parses_.back()->trees, text, stmtBlock_StmtGrp));
  TestBlock& b = *blocks_.back();
  // The arguments are checked after this first resolution; run() below resolves the same tree once
  // more before it generates.
  b.tree->resolveFunctionInvocations(none_, nullptr, 0);
  auto* s = nth<Tvl_AssignmentStatement>(*b.tree, 0);
  ASSERT_TRUE(s && s->functionStatement);
  // The service writes its result straight into X, which it receives as the last argument, so no
  // move of a return value remains.
  EXPECT_EQ(s->valueAssignment, nullptr);
  std::vector<std::string> names;
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(s->functionStatement->arguments); n; n = n->nextNode())
    names.push_back(n->element->symbol ? n->element->symbol->tvlName().str() : std::string());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "X"}));
  // The invocation becomes a CALL of the service: no stack, no PERFORM, no return item.
  const Lines got = run(b);
  for (const std::string& l : got) {
    EXPECT_EQ(l.find("PERFORM"), std::string::npos) << l;
    EXPECT_EQ(l.find("QYWRTN-"), std::string::npos) << l;
  }
  // On the monitor target a LINK with the addresses of the argument and the target.
  EXPECT_NE(std::find(got.begin(), got.end(), at(12, "MOVE \"QYWABS\" TO QYWPROGM")), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), at(34, "QYWCOMMAREA-PTR(2)")), got.end());
  EXPECT_NE(s->functionStatement->callStatement, nullptr);
  EXPECT_EQ(s->functionStatement->functionInstance, nullptr);
}

TEST_F(FuncStmt, RecordItemThenNumericLiteralOnTheAddressProgramTarget) {
  control_.targSys = 3;
  taskSet.uqkADR = "UQKASADR";
  sym("A", sym_RecordItem800);
  process("G", {1, 1});
  const Lines got = run(block("G(A, 7);"));
  // The first argument lies deepest: A at offset 1, the literal at offset 0. The literal's slot is
  // addressed as QYWLIT-CUR + 1, the first free byte, and QYWLIT-CUR is raised after the MOVE has
  // filled it.
  const std::string e0 = "QYWPARM-ELEMENT(QYWPARM-CURRENT - 0)", e1 = "QYWPARM-ELEMENT(QYWPARM-CURRENT - 1)";
  EXPECT_EQ(got, (Lines{at(12, "MOVE 2 TO QYWPARM-CNT"), at(12, "PERFORM QYWPARMSTACK-CHECK"),
                        at(12, "MOVE 1 TO QYWLIT-BYTECOUNT"), at(12, "PERFORM QYWLITSTACK-CHECK"),
                        at(12, "CALL \"UQKASADR\" USING"), at(21, "A"), at(21, e1),
                        at(12, "CALL \"UQKASADR\" USING"), at(16, "QYWLIT-ELEMENT(QYWLIT-CUR + 1)"), at(16, e0),
                        at(12, "SET ADDRESS OF QYWTEMPORARY-ITEM TO"), at(16, e0), at(12, "MOVE 7 TO QYW-LITERAL-0"),
                        at(12, "ADD 1 TO QYWLIT-CUR"), at(12, "PERFORM G"), at(12, "SUBTRACT 2 FROM QYWPARM-CURRENT"),
                        at(12, "SUBTRACT 1 FROM QYWLIT-CUR"), at(12, "PERFORM QYWSTACK-UPDATE")}));
  const auto [reserved, added] = literalBytes(got);
  EXPECT_EQ(reserved, added);
}

TEST_F(FuncStmt, ReservationCoversEveryLiteralAdded) {
  control_.targSys = 3;
  taskSet.uqkADR = "UQKASADR";
  for (const char* call : {"G(12345, \"ABC\");", "G(\"ABCDEFGHIJ\", 1.25);", "G(-40, 7);"}) {
    process("G", {1, 1});
    const auto [reserved, added] = literalBytes(run(block(call)));
    // Equality alone would also accept a reservation of 0 with nothing added.
    EXPECT_GT(reserved, 0) << call;
    EXPECT_EQ(reserved, added) << call;
  }
}

// Every kind of literal argument is copied through its own stack item, the
// strings as well as the numbers, and the area the analysis sizes the stack
// by holds what the invocation adds.
TEST_F(FuncStmt, EveryLiteralArgumentGoesThroughItsOwnStackItem) {
  control_.targSys = 3;
  taskSet.uqkADR = "UQKASADR";
  // `move` stops before the item number, which depends on how many literals are marked ahead of
  // this one. For -40 two bytes are expected: the sign takes none of its own.
  struct Case {
    const char* call;
    const char* move;
    long bytes;
  } cases[] = {{"G(\"ABC\");", "MOVE \"ABC\" TO QYW-LITERAL-", 3},
               {"G('WXYZ');", "MOVE \"WXYZ\" TO QYW-LITERAL-", 4},
               {"G(12345);", "MOVE 12345 TO QYW-LITERAL-", 5},
               {"G(-40);", "MOVE -40 TO QYW-LITERAL-", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    process("G", {1});
    const Lines got = run(block(c.call));
    const auto moved = std::find_if(got.begin(), got.end(), [&](const std::string& l) {
      return l.find(c.move) != std::string::npos;
    });
    EXPECT_NE(moved, got.end()) << ::testing::PrintToString(got);
    const auto [reserved, added] = literalBytes(got);
    EXPECT_EQ(reserved, c.bytes);
    EXPECT_EQ(added, c.bytes);
    // The list is static and also holds the statements of earlier passes, so the last element is
    // the one this pass has just built.
    auto* last = static_cast<seqnode<Tvl_FunctionStatement*>*>(Tvl_FunctionStatement::ulist_pAll.last);
    ASSERT_NE(last, nullptr);
    // The area may be larger than the bytes added but not smaller, or the stack sized by it would
    // be too short.
    EXPECT_GE(static_cast<long>(last->element->argumentArea()), c.bytes);
  }
}

TEST_F(FuncStmt, MapVariableToAMapParameterInThePointerForm) {
  control_.targSys = 11;
  sym("V", sym_MapVar, dt_CHA, 8).ownedBy(map("M1"));
  process("G", {4});
  // A map variable fills five entries, filled from offset 4 down to 0: the variable, its field in
  // the input map, the map's cursor name, the variable's name and the occurrence.
  const auto e = [](int k) { return "SET QYWPARM-ELEMENT(QYWPARM-CURRENT - " + std::to_string(k) + ") TO"; };
  const Lines got = run(block("G(V);"));
  // The last two entries are literals, 32 bytes for the name and 4 for the occurrence, which makes
  // the 36 reserved and later subtracted. The name uses QYW-LITERAL-1 although it is pushed first,
  // because items are numbered by the order of the literal list.
  EXPECT_EQ(got, (Lines{at(12, "MOVE 5 TO QYWPARM-CNT"), at(12, "PERFORM QYWPARMSTACK-CHECK"),
                        at(12, "MOVE 36 TO QYWLIT-BYTECOUNT"), at(12, "PERFORM QYWLITSTACK-CHECK"),
                        at(12, e(4)), at(16, "ADDRESS OF V"),
                        at(12, e(3)), at(16, "ADDRESS OF V OF QYWIMAP-M1"),
                        at(12, e(2)), at(16, "ADDRESS OF QYWMAP-CURSOR-IN-NAME OF"), at(18, "M1"),
                        at(12, "SET ADDRESS OF QYWTEMPORARY-ITEM TO ADDRESS OF"),
                        at(16, "QYWLIT-ELEMENT(QYWLIT-CUR + 1)"), at(12, "MOVE \"V\" TO QYW-LITERAL-1"),
                        at(12, "ADD 32 TO QYWLIT-CUR"), at(12, e(1)), at(16, "ADDRESS OF QYWTEMPORARY-ITEM"),
                        at(12, "SET ADDRESS OF QYWTEMPORARY-ITEM TO ADDRESS OF"),
                        at(16, "QYWLIT-ELEMENT(QYWLIT-CUR + 1)"), at(12, "MOVE 0001 to QYW-LITERAL-0"),
                        at(12, "ADD 4 TO QYWLIT-CUR"), at(12, e(0)), at(16, "ADDRESS OF QYWTEMPORARY-ITEM"),
                        at(12, "PERFORM G"), at(12, "SUBTRACT 5 FROM QYWPARM-CURRENT"),
                        at(12, "SUBTRACT 36 FROM QYWLIT-CUR"), at(12, "PERFORM QYWSTACK-UPDATE")}));
  const auto [reserved, added] = literalBytes(got);
  EXPECT_EQ(reserved, added);
}

TEST_F(FuncStmt, MapVariableThroughTheAddressProgramElsewhere) {
  control_.targSys = 3;
  taskSet.uqkADR = "UQKASADR";
  sym("V", sym_MapVar, dt_CHA, 8).ownedBy(map("M1"));
  process("G", {4});
  const Lines got = run(block("G(V);"));
  // One call for each of the five entries; the loop below makes sure that none is set in the
  // pointer form.
  EXPECT_EQ(std::count(got.begin(), got.end(), at(12, "CALL \"UQKASADR\" USING")), 5);
  for (const std::string& l : got) EXPECT_EQ(l.find("SET QYWPARM-ELEMENT"), std::string::npos) << l;
  EXPECT_NE(std::find(got.begin(), got.end(), at(21, "QYWMAP-CURSOR-IN-NAME OF")), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), at(23, "M1")), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), at(12, "MOVE 0001 TO QYW-LITERAL-0")), got.end());
  const auto [reserved, added] = literalBytes(got);
  EXPECT_EQ(reserved, 36);
  EXPECT_EQ(added, 36);
}

TEST_F(FuncStmt, MapVariableOccurrencePassed) {
  control_.targSys = 11;
  sym("V", sym_MapVar, dt_CHA, 8).occurring(5).ownedBy(map("M1"));
  sym("I", sym_Item, dt_NUM, 4);
  struct Case {
    const char* call;
    const char* occurrence;
  };
  // Without a subscript the first occurrence is passed as 0001. A constant subscript is moved as a
  // quoted string, and an item by its name.
  for (const Case& c : {Case{"G(V);", "0001"}, Case{"G(V[3]);", "\"3\""}, Case{"G(V[I]);", "I"}}) {
    process("G", {4});
    const Lines got = run(block(c.call));
    bool found = false;
    for (const std::string& l : got) {
      // The lower-case "to" picks out the occurrence: in the pointer form its MOVE is written that
      // way, while the MOVE of the variable's name has an upper-case TO.
      if (l.find(" to QYW-LITERAL-") == std::string::npos) continue;
      EXPECT_EQ(l.substr(0, l.find(" to ")), at(12, std::string("MOVE ") + c.occurrence)) << c.call;
      found = true;
    }
    // If no line matched, the loop would check nothing and the case would pass unnoticed.
    EXPECT_TRUE(found) << c.call;
  }
}

}  // namespace
