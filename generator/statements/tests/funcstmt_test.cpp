// Function invocations: resolution and analysis, the statements built for the
// special words, and the caller's pushes, transfer and pops.
#include <deque>
#include <string>
#include <vector>

#include "appl.h"
#include "items.h"
#include "parts.h"
#include "shapesymbol.h"
#include "stmtfixture.h"

namespace {

using testkit::ShapeSymbol;
using Lines = std::vector<std::string>;

class FuncStmt : public StatementRun {
 protected:
  // A process F with parameters of the given kinds and, when `local` is not
  // 0, local storage of that many bytes.
  Tvl_Process& process(const char* name, std::initializer_list<uint8_t> parms, int32_t local = 0) {
    auto* p = new Tvl_Process(AString(name));
    p->setGenName(name);
    p->fixUps = new FuncFixUpProcessor();
    for (uint8_t kind : parms) seqAppend<Tvl_NameRef*>(p->fixUps->parmRefs, new Tvl_NameRef(AString("P"), kind));
    if (local) {
      auto* ref = new Tvl_NameRef(AString("LS"), 0);
      ref->symbol = &shapes_.emplace_back(sym_Item, dt_CHA, local, 0, "LS");
      seqAppend<Tvl_NameRef*>(p->fixUps->localRefs, ref);
    }
    return *p;
  }
  ShapeSymbol& sym(const char* name, Enum_Symbol kind, uint8_t type = dt_CHA, int32_t bytes = 4) {
    return shapes_.emplace_back(kind, type, bytes, 0, name);
  }
  // Resolution, the three analysis passes and generation of one block.
  Lines run(TestBlock& b, ABoolean mainFunction = 0) {
    b.tree->resolveFunctionInvocations(none_, nullptr, mainFunction);
    b.tree->analyzePhase1(*appl_, none_, nullptr);
    b.tree->analyzePhase2(*appl_, nullptr);
    Tvl_StmtBlock::stmtOffset = 0;
    b.fixLineNumbers();
    testkit::GenSink sink;
    b.tree->generate(*appl_, nullptr, &b);
    Lines out;
    for (std::string l : sink.lines()) {
      if (l.size() > 72) l.resize(72);
      while (!l.empty() && l.back() == ' ') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  template <class F>
  void expectStop(F&& f, const std::string& text) {
    clearMessages();
    EXPECT_THROW(f(), CndSevereError) << text;
    EXPECT_NE(messages().find("YRBPSFUN"), std::string::npos) << messages();
    EXPECT_NE(messages().find(text), std::string::npos) << messages();
  }

  FuncFixUpProcessor none_;
  std::deque<ShapeSymbol> shapes_;
};

TEST_F(FuncStmt, InvocationWithoutArgumentsIsOnePerform) {
  process("G", {});
  EXPECT_EQ(run(block("G();")), (Lines{at(12, "PERFORM G")}));
}

TEST_F(FuncStmt, TracebackReturnsThroughANumberedLabel) {
  process("G", {});
  appl_->requiresTraceBack = 1;
  appl_->tracebackEntryCount = 4;
  EXPECT_EQ(run(block("G();")),
            (Lines{at(12, "PERFORM QYWINCR-TRACEBACK-PTR"), at(12, "MOVE 5 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)"),
                   at(12, "GO TO G."), at(8, "QYWLABEL-5.")}));
  EXPECT_EQ(appl_->tracebackEntryCount, 5u);
}

TEST_F(FuncStmt, RecordItemAndLocalStorageArePushedAndPopped) {
  control_.targSys = 3;
  taskSet.uqkADR = "UQKASADR";
  sym("A", sym_RecordItem800);
  process("G", {1}, 12);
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
  control_.targSys = 11;
  process("G", {}, 8);
  const Lines got = run(block("G();"));
  ASSERT_GE(got.size(), 6u);
  EXPECT_EQ(got[0], at(12, "MOVE 1 TO QYWPARM-CNT"));
  EXPECT_EQ(got[4], at(12, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF"));
  EXPECT_EQ(got[5], at(21, "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 7)"));
}

TEST_F(FuncStmt, MainFunctionBlocksGoToWithoutPops) {
  sym("A", sym_RecordItem800);
  process("G", {1});
  process("H", {}, 8);
  taskSet.uqkADR = "UQKASADR";
  const Lines g = run(block("G(A);", stmtBlock_MainProc), 1);
  ASSERT_FALSE(g.empty());
  EXPECT_EQ(g.back(), at(12, "GO TO G"));
  for (const std::string& l : g) EXPECT_EQ(l.find("QYWPARM-CNT"), std::string::npos) << l;
  EXPECT_EQ(run(block("H();", stmtBlock_MainProc), 1), (Lines{at(12, "GO TO QYWSTACKLS-H")}));
}

TEST_F(FuncStmt, ServiceWordsBecomeCalls) {
  TestBlock& b = block("QYWCOMIT();");
  EXPECT_EQ(run(b), Lines{});
  auto* f = nth<Tvl_FunctionStatement>(*b.tree, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->callStatement, nullptr);
  EXPECT_EQ(f->functionInstance, nullptr);
}

TEST_F(FuncStmt, PlainItemsAreNoArguments) {
  sym("I", sym_Item);
  process("G", {1});
  TestBlock& b = block("G(I);");
  b.tree->resolveFunctionInvocations(none_, nullptr, 0);
  // The tree's first phase runs the usage pass after every statement's first pass.
  expectStop([&] { b.tree->analyzePhase1(*appl_, none_, nullptr); }, "Invalid function parameter type");
}

TEST_F(FuncStmt, ReturnValueNeedsAReturnItem) {
  expectStop([&] { block("QYWRTN(A);").tree->resolveFunctionInvocations(none_, nullptr, 0); },
             "Function has no return item");
}

TEST_F(FuncStmt, AssignedInvocationsMoveTheReturnValue) {
  sym("A", sym_RecordItem800);
  sym("X", sym_RecordItem800);
  process("F", {1, 1});
  TestBlock& b = block("X = F(A);");
  b.tree->resolveFunctionInvocations(none_, nullptr, 0);
  auto* s = nth<Tvl_AssignmentStatement>(*b.tree, 0);
  ASSERT_TRUE(s && s->functionStatement && s->valueAssignment);
  EXPECT_EQ(s->functionStatement->arguments.count, 1);
  EXPECT_TRUE(s->valueAssignment->simpleMove);
  EXPECT_EQ(s->valueAssignment->target.name, "X");
  const auto* value = reinterpret_cast<const AssignNode*>(s->valueAssignmentTree);
  EXPECT_EQ(tokenText(static_cast<const Node*>(value->source.get())), "QYWRTN-F");
}

}  // namespace
