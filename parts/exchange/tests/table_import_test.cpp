// Table members through the whole import: texts made by code, imported with
// CmnEsfParseString; the table as its part's end finds it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"

using namespace export_test;

namespace {

struct Snapshot {
  bool taken = false;
  ExpandedTbl head{};
  bool hasOpts = false;
  TableGenOpts opts{};
  std::string partName;
};
Snapshot snapshot;
EsfActionBody builtinPartEnd = nullptr;
constexpr uint16_t kTableEnd = 6;

void takeSnapshot(EsfActionFrame& f) {
  if (auto* head = static_cast<ExpandedTbl*>(contextState(f.env)->memberRecords[0])) {
    snapshot.taken = true;
    snapshot.head = *head;
    snapshot.partName.assign(f.env->status->partName, 8);
    if (const TableGenOpts* o = head->genOpts.get()) {
      snapshot.hasOpts = true;
      snapshot.opts = *o;
    }
  }
  builtinPartEnd(f);
}

class TableImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    builtinPartEnd = EsfActionBodyOf(kTableEnd);
    EsfSetActionBody(kTableEnd, takeSnapshot);
  }
  void TearDown() override {
    EsfSetActionBody(kTableEnd, nullptr);
    CmnTerminate();
  }
  Imported run(const std::string& text) {
    snapshot = Snapshot{};
    return import(text);
  }
};

testing::AssertionResult sameMessages(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < want.size(); ++i) same = got[i].compare(0, want[i].size(), want[i]) == 0;
  if (same) return testing::AssertionSuccess();
  std::string all;
  for (const std::string& m : got) all += "[" + m + "] ";
  return testing::AssertionFailure() << "messages: " << all;
}

std::string tble(const std::string& keywords, const std::string& body = "") {
  return ":TBLE " + keywords + ".\n" + body + ":ETBLE.\n";
}

TEST_F(TableImportTest, TableStatement) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> messages;
    std::vector<char> stored;
    uint8_t tabType, flags;
  } const cases[] = {
      {"plain", tble("NAME=T1"), {}, {'1'}, 0, 0},
      {"message table without a suffix", tble("NAME=ABC123 TABTYPE=MESSAGE"), {"1156"}, {'1'}, 4, 0},
      {"message table ending ENU", tble("NAME=ABCENU TABTYPE=MESSAGE"), {}, {'1'}, 4, 0},
      {"7-character message table", tble("NAME=ABCDENU TABTYPE=MESSAGE"), {}, {'1'}, 4, 0},
      {"name ending in 0", tble("NAME=ABC0"), {"1309 NAME"}, {'0'}, 0, 0},
      {"national characters", tble("NAME=A#B@"), {"1309 NAME"}, {'0'}, 0, 0},
      {"every type word", tble("NAME=T1 TABTYPE=RANGEMATCH FOLD=Y"), {}, {'1'}, 3, 1},
      {"MATCHINVALID", tble("NAME=T1 TABTYPE=MATCHINVALID"), {}, {'1'}, 2, 0},
      {"SCOPE LOCAL", tble("NAME=T1 SCOPE=LOCAL"), {}, {'1'}, 0, 2},
      {"DEFINED NONSHARED", tble("NAME=T1 DEFINED=NONSHARED"), {}, {'1'}, 0, 2},
      {"SCOPE LOCAL then USAGE SHARED", tble("NAME=T1 SCOPE=LOCAL USAGE=SHARED"), {}, {'1'}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(c.text);
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    EXPECT_EQ(in.stored, c.stored);
    ASSERT_TRUE(snapshot.taken);
    EXPECT_EQ(snapshot.head.tabType, c.tabType);
    EXPECT_EQ(snapshot.head.flags, c.flags);
  }
  // 1156 carries no line.
  Imported in = run(tble("NAME=ABC123 TABTYPE=MESSAGE"));
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 0u);
  ASSERT_EQ(in.headers.size(), 1u);
  EXPECT_EQ(in.headers[0].type, kMemberTbl);
  EXPECT_STREQ(in.headers[0].name, "ABC123");
}

TEST_F(TableImportTest, GenerationOptions) {
  struct Case {
    const char* what;
    std::string keywords;
    std::vector<std::string> messages;
    uint16_t lines;
    uint8_t typeUse, flags;
    std::string jobName, options;
  } const cases[] = {
      {"template", "", {}, 55, 0, 0, "", ""},
      {"LINES 20", "LINES=20", {}, 20, 0, 0, "", ""},
      {"LINES 999", "LINES=999", {}, 999, 0, 0, "", ""},
      {"LINES 19", "LINES=19", {"1304 LINES"}, 55, 0, 0, "", ""},
      {"LINES 1000", "LINES=1000", {"1304 LINES"}, 55, 0, 0, "", ""},
      {"LOADLIB does nothing", "LOADLIB=L1", {}, 55, 0, 0, "", ""},
      {"TYPEUSE SINGLE", "TYPEUSE=SINGLE", {}, 55, 1, 0, "", ""},
      {"bits and names", "PRINT=Y FOLD=Y RESIDENT=Y JOBNAME=JOB1 OPTIONS='Q.OPT'", {}, 55, 0, 7, "JOB1", "Q.OPT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(tble("NAME=T1", ":GENOPTS " + c.keywords + ".\n"));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_TRUE(snapshot.hasOpts);
    EXPECT_EQ(+snapshot.opts.lines, c.lines);
    EXPECT_EQ(snapshot.opts.typeUse, c.typeUse);
    EXPECT_EQ(snapshot.opts.flags, c.flags);
    EXPECT_EQ(std::string(snapshot.opts.jobName), c.jobName);
    EXPECT_EQ(std::string(snapshot.opts.options), c.options);
  }
}

}  // namespace
