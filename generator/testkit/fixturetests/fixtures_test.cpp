// Every fixture imports cleanly with its process logic parsed, and holds the
// members the generator's tests rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fixtures.h"

using namespace testkit;

namespace {

// Loads fixture folders and inline exchange texts through the kit and checks what arrives in the
// MemberSet and what the ImportReport says. The table kMembers drives the first test in both
// directions: a name listed there must exist as a folder, and a folder must have an entry there.
// The other tests work on F1 or on short texts of their own. Members and control data are fresh
// for each load, so no test depends on another's imports.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

// The members each fixture must hold (the fixture may hold more).
const std::map<std::string, std::vector<std::string>> kMembers = {
    {"F1",
     {"Appl APP1", "Appl CALLB1", "Item COUNT", "Record WSREC", "Record CUSTREC", "Record CUSTRED", "Record SERREC",
      "Record RELREC", "Record KEYREC", "Record TMPREC", "Process CUST-INQ", "Process CUST-SCAN", "Process CUST-ADD",
      "Process CUST-UPD", "Process CUST-REP", "Process CUST-DEL", "Process CUST-CLOSE", "Process SER-SCAN",
      "Process SER-ADD", "Process MAINLINE", "StmtGrp CHECKS"}},
};

}  // namespace

TEST(Fixtures, EveryFixtureImportsWithItsMembers) {
  const std::vector<std::string> names = fixtureNames();
  for (const auto& [name, members] : kMembers)
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // The loop runs over the folders found, not over the table, so a new fixture folder fails until
  // it gets an entry in kMembers.
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    MemberSet members;
    ControlData control;
    ImportReport report = loadFixture(name, members, control);
    EXPECT_TRUE(report.clean()) << report.text();
    EXPECT_EQ(control.checkTarget(), "");
    const std::vector<std::string> got = members.listing();
    auto want = kMembers.find(name);
    // An ASSERT and not an EXPECT, because the next loop dereferences `want`; failing here also
    // ends the test before later fixtures are loaded.
    ASSERT_NE(want, kMembers.end()) << "no member list for " << name;
    for (const std::string& m : want->second)
      EXPECT_NE(std::find(got.begin(), got.end(), m), got.end()) << m << " missing from" << joined(got);
  }
}

TEST(Fixtures, ProcessLogicBecomesTrees) {
  MemberSet members;
  ControlData control;
  ASSERT_TRUE(loadFixture("F1", members, control).clean());
  YrbMemberNode* n = members.first();
  int withTrees = 0, without = 0;
  for (; n; n = n->next) {
    if (n->type != kProcess && n->type != kStmtGrp) continue;
    auto* d = static_cast<YrbStmtBlockMemberDefinition*>(n->definition);
    const auto* f = static_cast<const ExpandedFun*>(d->member.part);
    const bool hasText = f->beforeLength > 0 || f->afterLength > 0;
    // A tree list must exist exactly when the part has text before or after its I/O, so a tree
    // without text fails as well as a text without a tree.
    EXPECT_EQ(d->treeList != nullptr, hasText) << d->member.name;
    (d->treeList ? withTrees : without)++;
  }
  // Both counts must be above zero, or the comparison in the loop would have been tried in one
  // direction only.
  EXPECT_GT(withTrees, 0);
  EXPECT_GT(without, 0);
}

TEST(Fixtures, CopiesMultiplyRecordsAndProcesses) {
  MemberSet one, ten;
  ControlData c1, c10;
  ASSERT_TRUE(loadFixture("F1", one, c1).clean());
  ImportReport r = loadFixture("F1", ten, c10, 10);
  ASSERT_TRUE(r.clean()) << r.text();
  auto count = [](const std::vector<std::string>& l, const std::string& kind) {
    // Matches at position 0 only; the blank that ends each kind keeps it from matching a longer
    // word.
    return std::count_if(l.begin(), l.end(), [&](const std::string& m) { return m.rfind(kind, 0) == 0; });
  };
  for (const char* kind : {"Record ", "Process ", "StmtGrp "})
    EXPECT_EQ(count(ten.listing(), kind), 10 * count(one.listing(), kind)) << kind;
  EXPECT_EQ(count(ten.listing(), "Appl "), count(one.listing(), "Appl "));
  const auto l = ten.listing();
  // The first set counts among the ten, so the last copy carries the suffix X10.
  EXPECT_NE(std::find(l.begin(), l.end(), "Record CUSTRECX10"), l.end());
}

TEST(Fixtures, BadTextIsReported) {
  MemberSet members;
  ImportReport r = importExchange(":QYWE 440\n:RECORD NAME=R ORG=INDEXED\n:ERECORD.\n", members);
  EXPECT_FALSE(r.clean());
  // The refused record must leave nothing behind in the member set.
  EXPECT_EQ(members.size(), 0u);
  MemberSet logic;
  r = importExchange(":QYWE 440\n:FUNC NAME=P OPTION=EXECUTE\n:BEFORE.\nIF IF;\n:EBEFORE.\n:EFUNC.\n", logic);
  EXPECT_FALSE(r.clean());
  EXPECT_NE(r.text().find("parse P"), std::string::npos) << r.text();
}
