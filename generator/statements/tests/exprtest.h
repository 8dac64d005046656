// Test support of the expression tests: parse-tree nodes made by hand in part
// memory, and a run with an application and a stop-message check.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl.h"
#include "expr.h"
#include "funcfixup.h"
#include "items.h"
#include "partmem.h"
#include "sink.h"
#include "statement.h"
#include "support.h"

namespace exprtest {

// Process logic parsed by the statement parser; its trees live until the
// object goes.
class ParsedLogic {
 public:
  explicit ParsedLogic(std::string text) : text_(std::move(text)) {
    code_ = CmnParse(text_.data(), 0xFFFFFFFFu, 0xFFFFFFFFu, 2, 0, 0, nullptr, &trees_, &comments_, &arena_,
                     &messageArena_, &messages_, &result_);
  }
  ~ParsedLogic() { CmnParseFree(&arena_, &messageArena_, &result_); }
  ParsedLogic(const ParsedLogic&) = delete;
  ParsedLogic& operator=(const ParsedLogic&) = delete;
  uint32_t code() const { return code_; }
  // The first statement tree of the text.
  Node* first() const {
    auto* list = static_cast<TreeListHead*>(trees_);
    return list ? static_cast<Node*>(list->tree.get()) : nullptr;
  }

 private:
  std::string text_;
  uint32_t code_ = 0;
  void* trees_ = nullptr;
  CommentCell* comments_ = nullptr;
  ArenaBlock* arena_ = nullptr;
  ArenaBlock* messageArena_ = nullptr;
  MessageRecord* messages_ = nullptr;
  ParseResult* result_ = nullptr;
};

// Token nodes of the parser's kinds.
inline Node* token(const char* text, uint16_t code = kTokenCodeName) {
  Node* n = newTokenTree(text);
  reinterpret_cast<TokenNode*>(n)->token.number = code;
  return n;
}
inline Node* integer(const char* text) { return token(text, kTokenCodeInteger); }
inline Node* stringLiteral(const char* text) { return token(text, kTokenCodeString); }

template <class T>
T* make(uint32_t kind) {
  auto* n = static_cast<T*>(partmem::allocate(sizeof(T)));
  n->kind = kind;
  return n;
}
inline Node* binary(uint32_t kind, Node* left, Node* right) {
  auto* n = make<TwoOperandNode>(kind);
  n->left.set(left);
  n->right.set(right);
  return reinterpret_cast<Node*>(n);
}
inline Node* dot(const char* qualifier, const char* name) { return binary(kNodeDot, token(qualifier), token(name)); }
inline Node* unary(uint32_t kind, Node* child) {
  auto* n = make<OneOperandNode>(kind);
  n->operand.set(child);
  return reinterpret_cast<Node*>(n);
}
inline Node* paren(Node* inner) {
  auto* n = make<ParenNode>(kNodeParen);
  n->inner.set(inner);
  return reinterpret_cast<Node*>(n);
}
inline Node* subscript(Node* item, Node* index) {
  auto* n = make<SubscriptNode>(kNodeSubscript);
  n->array.set(item);
  n->subscript.set(index);
  return reinterpret_cast<Node*>(n);
}
inline Node* cond(Node* left, const char* op, Node* right) { return newConditionTree(left, op, right); }

inline Stmt_SimpleOperand read(Node* tree) {
  Stmt_SimpleOperand op;
  op.reader(tree);
  return op;
}

inline Node* at(const NodeLink& link) { return static_cast<Node*>(link.get()); }
inline Stmt_SimpleOperand& operandAt(const NodeLink& link) {
  return reinterpret_cast<AnalysedOperandNode*>(link.get())->operand;
}

// The smallest condition statement: the condition generator's members on a
// condition tree; `line` is its first and last line number.
class TestCondition final : public Tvl_ConditionStatement {
 public:
  explicit TestCondition(Node* tree = nullptr, int32_t line = 1)
      : Tvl_ConditionStatement(tree, nullptr, line, line, 1) {}
  ABoolean isComplex() override { return 0; }
  void analyzePhase1(Tvl_Appl&, const FuncFixUpProcessor&, const Tvl_Symbol*) override {}
  void analyzePhase1Usage(Tvl_Appl&, const Tvl_Symbol*) override {}
  void analyzePhase2(Tvl_Appl&, const Tvl_Symbol*) override {}
  void generate(Tvl_Appl&, const Tvl_Symbol*, const Tvl_StmtBlock*) override {}
  void resolveFunctionInvocations(const FuncFixUpProcessor&, const Tvl_Symbol*, ABoolean) override {}
  Node* tree() { return at(condition.workingTree); }
};

// The lines written, without the identification field beyond column 72.
inline std::vector<std::string> written(const testkit::GenSink& sink) {
  std::vector<std::string> out;
  for (std::string l : sink.lines()) {
    if (l.size() > 72) l.resize(72);
    while (!l.empty() && l.back() == ' ') l.pop_back();
    out.push_back(l);
  }
  return out;
}

class ExprTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    appl_ = new Tvl_Appl(AString("APP1"));  // the run's statics own it
    Tvl_Statement::pCAP = appl_;
  }
  void TearDown() override {
    Tvl_Statement::pCAP = nullptr;
    RunFixture::TearDown();
  }
  static Tvl_Symbol* item(const char* name, uint8_t type, uint32_t bytes = 4) {
    return new Tvl_SpecialItem(name, type, bytes, 0);
  }
  // Expects a stop with message 62 of the statement module carrying `text`.
  template <class F>
  void expectStop(F&& f, const std::string& text, int location = 0) {
    clearMessages();
    EXPECT_THROW(f(), CndSevereError) << text;
    EXPECT_NE(messages().find("YRBPSSTM"), std::string::npos) << messages();
    EXPECT_NE(messages().find(text), std::string::npos) << messages();
    EXPECT_EQ(Condition::returnCode, 12);
    if (location) {
      EXPECT_EQ(lastInternalErrorLocation(), location) << text;
    }
  }

  // Expects a stop with message `number`, a fault of the user's logic, whose
  // inserts hold `text` (the tests run with the built-in texts: the number,
  // then the inserts).
  template <class F>
  void expectFault(F&& f, int number, const std::string& text) {
    clearMessages();
    EXPECT_THROW(f(), CndSevereError) << text;
    EXPECT_NE(messages().find("ZVQ.CG.000.e " + std::to_string(number) + ","), std::string::npos) << messages();
    EXPECT_NE(messages().find(text), std::string::npos) << messages();
    EXPECT_EQ(messages().find("YRBPSSTM"), std::string::npos) << messages();
    EXPECT_EQ(Condition::returnCode, 12);
  }

  Tvl_Appl* appl_ = nullptr;
  FuncFixUpProcessor none_;
};

}  // namespace exprtest
