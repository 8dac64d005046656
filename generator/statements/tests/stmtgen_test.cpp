#include "stmtfixture.h"

namespace {

class StmtGen : public StatementRun {
 protected:
  std::vector<std::string> generate(TestBlock& b) {
    testkit::GenSink sink;
    b.tree->generate(*appl_, nullptr, &b);
    return sink.lines();
  }
};

TEST_F(StmtGen, Probe) {
  taskSet.commentLvl = 4;
  TestBlock& b = block("A\r\n\r\n\"Q\"\r\n\r\n;\r\n" + std::string(200, 'X') + "\r\n;");
  Tvl_StmtBlock::stmtOffset = 0;
  b.fixLineNumbers();
  taskSet.qywTrace = 4;
  for (auto& l : generate(b)) std::cout << "[" << l << "]\n";
}

}  // namespace
