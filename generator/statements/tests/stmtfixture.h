// Shared set-up of the statement tests: a run with an application, blocks of
// process logic and the lines written through the kit's sink.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis.h"
#include "appl.h"
#include "funcfixup.h"
#include "items.h"
#include "codegen.h"
#include "logic.h"
#include "sink.h"
#include "statement.h"
#include "support.h"
#include "taskset.h"

// A block as the model's owners make one, with its names and I/O option given.
class TestBlock : public Tvl_StmtBlock {
 public:
  TestBlock(void* trees, const std::string& text, Enum_StmtBlock kind, uint8_t option = 6,
            const std::string* after = nullptr)
      : Tvl_StmtBlock(static_cast<_TREE_LIST*>(trees), static_cast<uint32_t>(text.size()), nullptr,
                      after ? static_cast<uint32_t>(after->size()) : 0, nullptr, kind, AString("BLOCK1")),
        option_(option),
        text_(text),
        after_(after ? *after : std::string()) {
    this->text = text_.c_str();
    if (after) afterText = after_.c_str();
  }
  AString blockGenName() const override { return "B1GEN"; }
  AString blockTvlName() const override { return "B1"; }
  uint8_t blockProcOption() const override { return option_; }

 private:
  uint8_t option_;
  std::string text_, after_;
};

class StatementRun : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    gen.initialize();
    taskSet.commentLvl = 0;
    taskSet.qywTrace = 0;
    appl_ = new Tvl_Appl(AString("APP1"));
    appl_->setGenName("APP1");
    taskSet.appl = appl_;
    Tvl_Statement::pCAP = appl_;
  }
  void TearDown() override {
    blocks_.clear();
    RunFixture::TearDown();
  }

  // A block over the trees of `text` (lines separated by CR LF).
  TestBlock& block(const std::string& text, Enum_StmtBlock kind = stmtBlock_StmtGrp, uint8_t option = 6) {
    parses_.push_back(std::make_unique<testkit::ParsedLogic>(text));
    EXPECT_EQ(parses_.back()->messages, 0u) << text;
    blocks_.push_back(std::make_unique<TestBlock>(parses_.back()->trees, text, kind, option));
    return *blocks_.back();
  }

  // The tree built from hand-made trees.
  std::unique_ptr<Tvl_StmtTree> treeOf(const std::vector<void*>& trees) {
    return std::make_unique<Tvl_StmtTree>(reinterpret_cast<_TREE_LIST*>(nodes_.list(trees)), 1, 0);
  }

  // Items the conditions of a test block name, with their COBOL names set to
  // their source names.
  static void items(std::initializer_list<std::pair<const char*, uint8_t>> list) {
    for (const auto& [name, type] : list) (new Tvl_SpecialItem(name, type, 4, 0))->setQualName(name);
  }
  // The block with its statements through analysis phase 1, so that its
  // conditions hold analysed operands.
  TestBlock& analysed(TestBlock& b) {
    b.analyzeStmtsPhase1(*appl_);
    return b;
  }

  template <class T>
  static T* nth(Tvl_StmtTree& tree, size_t index) {
    auto* n = seqFirst<Tvl_Statement*>(tree.statements);
    for (size_t i = 0; n && i < index; ++i) n = n->nextNode();
    return n ? dynamic_cast<T*>(n->element) : nullptr;
  }

  // `text` beginning in column `column`.
  static std::string at(size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }

  // Expects `f` to stop the run with message 62 of `unit` carrying `text`
  // (the severity, 12, becomes the run's return code).
  template <class F>
  void expectSevere(F&& f, const char* unit, const std::string& text) {
    clearMessages();
    EXPECT_THROW(f(), CndSevereError) << text;
    const std::string m = messages();
    EXPECT_NE(m.find(unit), std::string::npos) << m;
    EXPECT_NE(m.find(text), std::string::npos) << m;
    EXPECT_EQ(Condition::returnCode, 12);
  }

  // Expects `f` to stop the run with message `number`, a fault of the user's
  // logic, whose inserts hold each of `texts` (the tests run with the
  // built-in texts: the number, then the inserts); no internal error.
  template <class F>
  void expectFault(F&& f, int number, std::initializer_list<std::string> texts) {
    clearMessages();
    EXPECT_THROW(f(), CndSevereError);
    const std::string m = messages();
    EXPECT_NE(m.find("ZVQ.CG.000.e " + std::to_string(number) + ","), std::string::npos) << m;
    for (const std::string& t : texts) EXPECT_NE(m.find(t), std::string::npos) << t << "\n" << m;
    EXPECT_EQ(m.find("ZVQ.CG.000.e 62,"), std::string::npos) << m;
    EXPECT_EQ(Condition::returnCode, 12);
  }

  Tvl_Appl* appl_ = nullptr;
  testkit::NodeBuilder nodes_;
  std::vector<std::unique_ptr<testkit::ParsedLogic>> parses_;
  std::vector<std::unique_ptr<TestBlock>> blocks_;
};
