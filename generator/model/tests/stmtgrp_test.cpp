// Statement groups built from their members: the sorted class list, the data
// taken from the part and the dump.
#include <gtest/gtest.h>

#include <deque>

#include "YRBAYZ40.h"
#include "files.h"
#include "flatparts.h"
#include "module.h"
#include "parts.h"
#include "support.h"

namespace {

// The fixture keeps the parts, names and member records behind the groups it makes, because a
// member record holds only a pointer to its name and to its part.
class StmtGroups : public RunFixture {
 protected:
  // The parts are freed last, so they stay allocated until the base teardown has finished.
  void TearDown() override {
    RunFixture::TearDown();
    for (ExpandedFun* p : parts_) CmnFreeExpandedFun(p);
  }
  // The name is stored before the member record, which takes its c_str(). Creating the group is
  // enough to list it: nothing here adds it to the model.
  Tvl_StmtGrp* group(const std::string& name, const std::string& text = "", const std::string& desc = "") {
    ExpandedFun* part = buildStmtGroup(text, desc);
    EXPECT_NE(part, nullptr);
    parts_.push_back(part);
    names_.push_back(name);
    members_.push_back(YrbStmtBlockMemberDefinition{{part, names_.back().c_str(), "2026-12-17", "03:40"}, trees_});
    return new Tvl_StmtGrp(&members_.back());
  }
  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    for (auto* n = seqFirst<Tvl_StmtGrp*>(modelState().stmtGrps); n; n = n->nextNode())
      out.push_back(n->element->tvlName().str());
    return out;
  }

  std::vector<ExpandedFun*> parts_;
  // A deque, because push_back leaves existing elements where they are. A vector could move the
  // strings and the member records when it grows, and the pointers handed out earlier would
  // dangle.
  std::deque<std::string> names_;
  std::deque<YrbStmtBlockMemberDefinition> members_;
  void* trees_ = nullptr;  // no parsed statements
};

TEST_F(StmtGroups, ClassListIsSortedByNameAndKeepsCreationOrderOfEqualNames) {
  struct Case {
    std::vector<std::string> built, listed;
  } cases[] = {
      {{"C", "A", "B"}, {"A", "B", "C"}},
      {{"B", "A", "B", "A"}, {"A", "A", "B", "B"}},
      {{"AB", "A", "ABC", "B"}, {"A", "AB", "ABC", "B"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty model; otherwise the groups of the case before would show up
    // in the list and in its count.
    modelState().reset();
    std::vector<Tvl_StmtGrp*> made;
    for (const auto& n : c.built) made.push_back(group(n));
    EXPECT_EQ(listed(), c.listed);
    EXPECT_EQ(modelState().stmtGrps.count, static_cast<int32_t>(c.listed.size()));
  }
  modelState().reset();
  Tvl_StmtGrp* first = group("SAME");
  Tvl_StmtGrp* second = group("SAME");
  EXPECT_NE(first, second);
  // Of two groups with one name, find answers the first made. The match is exact: neither the
  // shorter "SAM" nor "SAME " with a trailing blank finds "SAME".
  EXPECT_EQ(Tvl_StmtGrp::find("SAME"), first);
  EXPECT_EQ(Tvl_StmtGrp::find("SAM"), nullptr);
  EXPECT_EQ(Tvl_StmtGrp::find("SAME "), nullptr);
}

TEST_F(StmtGroups, DataComesFromThePartAndTheMember) {
  Tvl_StmtGrp* g = group("GRP1", "MOVE A TO B;", "Shared checks");
  EXPECT_EQ(g->description, "Shared checks");
  EXPECT_EQ(std::string(g->text, g->textLength), "MOVE A TO B;");
  EXPECT_EQ(g->myMod.date, "2026-12-17");
  EXPECT_EQ(g->myMod.time, "03:40");
  EXPECT_EQ(g->treeList, trees_);
  EXPECT_EQ(g->symbolType(), sym_StmtGrp);
  EXPECT_EQ(g->genNamePrefix(), "QYWG");
  EXPECT_EQ(g->maxGenNameLength(), 18);
  // Each call moves the group's counter on, so the two calls must stay in this order.
  EXPECT_EQ(g->nextGenNameNumber(), 1);
  EXPECT_EQ(g->nextGenNameNumber(), 2);

  // A description that fills its field is read to the field's width only.
  Tvl_StmtGrp* full = group("GRP2", "", std::string(40, 'D'));
  EXPECT_EQ(full->description, std::string(31, 'D'));
  EXPECT_EQ(full->textLength, 0u);
}

TEST_F(StmtGroups, DumpShowsPrefixAndLongestName) {
  std::string path = dir_ + "/stg.trc";
  // Tracing starts before the group is made, since the expected dump is written while the group is
  // being built.
  modYRBMBSTG.get().start(AString(path), 6);
  group("GRP1", "X;", "Checks");
  // Flushes the trace stream so that the file holds the dump before it is read back.
  Module::Stream() << yflush;
  std::string trace = readFile(path);
  size_t at = trace.find("<MBSTG-J0>========Tvl_StmtGrp::dump()========\n");
  ASSERT_NE(at, std::string::npos) << trace;
  std::string rest = trace.substr(at);
  size_t pos = 0;
  for (const char* line : {"description(Checks)", "myMod.date(2026-12-17)", "myMod.time(03:40)",
                           "aliasPrefix(QYWG)", "maxNameLength(18)"}) {
    // Each search begins at the previous match, so the lines must come in this order, though other
    // lines may stand between them.
    size_t next = rest.find(AString("<MBSTG-J0>").str() + line + "\n", pos);
    ASSERT_NE(next, std::string::npos) << line << "\n" << rest;
    pos = next;
  }
}

}  // namespace
