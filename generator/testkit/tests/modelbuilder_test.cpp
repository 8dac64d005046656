// The synthetic model: counts, names, files and call links as asked, and a
// whole run over it.
#include <gtest/gtest.h>

#include <algorithm>

#include "goldens.h"
#include "modelbuilder.h"

using namespace testkit;

namespace {
// Counts the listing lines that start with the given kind. Callers pass the kind with its trailing
// space, so that "Item " matches the whole word and not a longer kind that begins with it.
long countOf(const std::vector<std::string>& l, const std::string& kind) {
  return std::count_if(l.begin(), l.end(), [&](const std::string& m) { return m.rfind(kind, 0) == 0; });
}
}  // namespace

TEST(ModelBuilder, CountsNamesFilesAndLinks) {
  ModelSpec spec;
  spec.appl.type = 3;
  spec.items = 7;
  spec.records = 4;
  spec.fieldsPerRecord = 2;
  spec.files = 3;
  spec.fileKind = 10;
  spec.processes = 5;
  spec.callLinks = {"PROG*", "SUB?"};
  TableSpec table;
  table.rows = {"NY"};
  spec.tables = {{"TAB1", table}};
  MemberSet members;
  ControlData control;
  ASSERT_TRUE(buildModel(spec, members, &control));
  const auto l = members.listing();
  // The spec sets no application name, so APP1 is the default. The front and back checks also pin
  // the order of the listing: the application first, the table last.
  EXPECT_EQ(l.front(), "Appl APP1");
  EXPECT_EQ(countOf(l, "Item "), 7);
  EXPECT_EQ(countOf(l, "Record "), 4);
  EXPECT_EQ(countOf(l, "Process "), 5);
  EXPECT_EQ(l.back(), "Table TAB1");
  EXPECT_EQ(static_cast<const ExpandedApp*>(members.part(kAppl, "APP1"))->type, 3);
  // Record 3 goes to FILE0, keyed by its first field; process 4 works on REC0.
  const auto* rec3 = static_cast<const ExpandedRcd*>(members.part(kRecord, "REC3"));
  ASSERT_NE(rec3, nullptr);
  // Numbers start at 0 and wrap at the count: with 3 files record 3 lands on 3 mod 3 = 0, and with
  // 4 records process 4 lands on REC0 in the same way.
  EXPECT_STREQ(rec3->fileName, "FILE0");
  EXPECT_STREQ(rec3->key, "R3-F0");
  EXPECT_STREQ(static_cast<const ExpandedFun*>(members.part(kProcess, "PROC4"))->object, "REC0");
  int files = 0;
  // The step counts the nodes while the body checks each kind, so an empty list passes the loop
  // and fails only at the count below.
  for (auto* f = static_cast<YrbFileDescNode*>(control.data().fileDescriptions); f; f = f->next, ++files)
    EXPECT_EQ(f->kind, 10);
  EXPECT_EQ(files, 3);
  // Fatal, as the next line dereferences the pointer.
  ASSERT_NE(control.data().callLinks, nullptr);
  EXPECT_STREQ(control.data().callLinks->callName, "PROG*");
  ASSERT_NE(control.data().callLinks->next, nullptr);
  EXPECT_STREQ(control.data().callLinks->next->callName, "SUB?");
}

TEST(ModelBuilder, SharedFieldsNameTheItems) {
  ModelSpec spec;
  spec.items = 4;
  spec.records = 2;
  spec.fieldsPerRecord = 2;
  spec.sharedFields = true;
  MemberSet members;
  ASSERT_TRUE(buildModel(spec, members));
  const auto* rec1 = static_cast<const ExpandedRcd*>(members.part(kRecord, "REC1"));
  ASSERT_NE(rec1, nullptr);
  ASSERT_NE(rec1->items.get(), nullptr);
  // Record 1 takes its two fields after those of record 0, so its first is item 1 * 2 + 0 = 2.
  EXPECT_STREQ(rec1->items->name, "G2");
  EXPECT_EQ(rec1->org, 3);  // no file: working storage
}

TEST(ModelBuilder, WholeRunOverTheModel) {
  ModelSpec spec;
  spec.appl.type = 1;
  spec.records = 3;
  spec.files = 1;
  spec.processes = 3;
  MemberSet members;
  ControlData control;
  ASSERT_TRUE(buildModel(spec, members, &control));
  control.setTarget(4);
  GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "APP1");
  EXPECT_EQ(run.rc, 0) << run.messages;
  EXPECT_EQ(run.files.count("APP1.CBL"), 1u) << run.messages;
}
