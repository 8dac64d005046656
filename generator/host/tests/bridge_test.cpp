// The import bridge: the member list the generator gets from an exchange text,
// with what the import alone knows (which processes are statement groups, the
// edit kinds of map variables) taken from the import's results.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "esfhost.h"

using namespace esfhost;

namespace {

std::string fixtureText(const std::string& name) {
  std::ifstream in(std::string(ESFHOST_FIXTURE_DIR) + "/" + name + "/parts.esf", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool listed(const MemberSet& members, const std::string& line) {
  const std::vector<std::string> all = members.listing();
  return std::find(all.begin(), all.end(), line) != all.end();
}

TEST(Bridge, StatementGroupsComeFromTheImportsResultList) {
  MemberSet members;
  const ImportReport report = importExchange(fixtureText("F1"), members);
  ASSERT_TRUE(report.clean()) << report.text();
  EXPECT_TRUE(listed(members, "StmtGrp CHECKS"));
  EXPECT_FALSE(listed(members, "Process CHECKS"));
  EXPECT_TRUE(listed(members, "Process MAINLINE"));
  EXPECT_EQ(members.names(kAppl), (std::vector<std::string>{"APP1", "CALLB1"}));
  // Both kinds carry their parsed logic.
  YrbMemberNode* node = members.first();
  size_t blocksWithTrees = 0;
  for (; node; node = node->next)
    if (node->type == kProcess || node->type == kStmtGrp)
      blocksWithTrees += static_cast<YrbStmtBlockMemberDefinition*>(node->definition)->treeList != nullptr;
  EXPECT_GT(blocksWithTrees, 1u);
}

// A group's tag in text the import does not read as a part (a statement's
// string) is no group: only what the import stored counts.
TEST(Bridge, TextThatOnlyLooksLikeAGroupIsNone) {
  const std::string text =
      ":QYWE 440\n"
      ":GROUP NAME=REALGRP\n:STMTS.\nMOVE ' :GROUP NAME=FAKE' TO WS-TEXT;\n:ESTMTS.\n:EGROUP.\n"
      ":FUNC NAME=FAKE OPTION=EXECUTE\n:BEFORE.\n;\n:EBEFORE.\n:EFUNC.\n";
  std::vector<StoredMember> stored;
  const ImportReport report = importStored(text, stored);
  ASSERT_LT(report.code, 8u) << report.text();
  std::vector<std::string> kinds;
  for (const StoredMember& s : stored) kinds.push_back(std::to_string(s.type) + " " + s.name);
  EXPECT_EQ(kinds, (std::vector<std::string>{std::to_string(kStmtGrp) + " REALGRP", std::to_string(kProcess) + " FAKE"}));
}

TEST(Bridge, MapEditKindsComeFromTheStoredMembers) {
  MemberSet members;
  const ImportReport report = importExchange(fixtureText("F4"), members);
  ASSERT_TRUE(report.clean()) << report.text();
  auto* map = static_cast<ExpandedMap*>(members.part(kMap, "MENU"));
  ASSERT_NE(map, nullptr);
  size_t edits = 0;
  for (MapField* f = map->fields.get(); f; f = f->next.get()) {
    MapFieldVar* v = f->variable.get();
    if (!v || !v->mapEdits.get()) continue;
    const std::string routine(v->mapEdits.get()->editRoutine, strnlen(v->mapEdits.get()->editRoutine, 8));
    if (routine.rfind("CHKCUST", 0) != 0) continue;
    ++edits;
    EXPECT_EQ(v->workingSpace[0], 4) << "a process as the edit routine";
  }
  EXPECT_EQ(edits, 1u);
}

TEST(Bridge, RefusedTextGivesTheImportsRunCode) {
  MemberSet members;
  const ImportReport report = importExchange(":QYWE 440\n:RECORD NAME=R ORG=INDEXED\n:ERECORD.\n", members);
  EXPECT_GE(report.code, 8u) << report.text();
  EXPECT_EQ(members.size(), 0u);
  EXPECT_FALSE(report.notStored.empty());
}

}  // namespace
