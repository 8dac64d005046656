// The program assembly driver through whole runs: Control, Define and GenAppl
// of one application, checked in the program member written.
#include <gtest/gtest.h>

#include <filesystem>

#include "applicationrun.h"
#include "flatparts.h"

namespace {

constexpr uint8_t kMainBatch = 1, kCalledBatch = 3;

struct Target {
  int number;
  const char* env;
};

class ProgramRun : public ApplicationRun {
 protected:
  void TearDown() override {
    if (appl_) CmnFreeExpandedApp(appl_);
    appl_ = nullptr;
    ApplicationRun::TearDown();
  }

  // Control, Define of the application and GenAppl APP1 on `target`.
  int run(Target target, uint8_t type) {
    control_.targSys = target.number;
    env_ = {"QYWENV", target.env, nullptr};
    control_.symParms = &env_;
    ApplSpec spec;
    spec.type = type;
    appl_ = buildAppl(spec);
    YrbApplMemberDefinition applDef{{appl_, "APP1", "", ""}, 0, nullptr};
    YrbMemberNode member{nullptr, 1, {}, &applDef};
    return runApplication(&member);
  }

  YrbSymParmNode env_{};
  ExpandedApp* appl_ = nullptr;
};

}  // namespace

TEST_F(ProgramRun, MainBatchOnTarget4) {
  EXPECT_EQ(run({4, "KROBATCH"}, kMainBatch), 0) << messages_;
  ASSERT_TRUE(std::filesystem::exists(dir_ + "/APP1.CBL")) << messages_;
  auto l = lines("APP1.CBL");
  EXPECT_LT(find(l, at(8, "PROGRAM-ID.    APP1.")), l.size());
  EXPECT_LT(find(l, at(8, "AUTHOR.") + std::string(17, ' ') + "NONE"), l.size());
  EXPECT_LT(find(l, at(12, "COPY UQKRHRTS.")), l.size());
  size_t batch = find(l, at(8, "01  QYWCTL-BATCH-FIELDS."));
  ASSERT_LT(batch + 1, l.size());
  EXPECT_EQ(l[batch + 1].find("PIC S9(4) COMP."), 39u);
  size_t term = find(l, at(8, "QYWTERMINATE SECTION."));
  size_t go = find(l, at(12, "GO TO QYWRUN-PROCESSES-X."), term);
  ASSERT_LT(go, l.size());
  EXPECT_EQ(l[go - 1], at(12, "PERFORM QYWRESRC-CLEANUP"));
  EXPECT_EQ(find(l, at(12, "PERFORM QYWRESRC-SCHEDULE")), l.size());
  // The end of the program is reported with the application's name.
  EXPECT_NE(messages_.find("APP1"), std::string::npos) << messages_;
  // No statement trace was asked for.
  EXPECT_EQ(readFile(dir_ + "/APP1.CBL").find("UQKZHTRB"), std::string::npos);
}

TEST_F(ProgramRun, CalledBatchOnTarget7) {
  EXPECT_EQ(run({7, "YULBATCH"}, kCalledBatch), 0) << messages_;
  auto l = lines("APP1.CBL");
  ASSERT_FALSE(l.empty()) << messages_;
  EXPECT_LT(find(l, at(8, "01  QYWCTL-CALL-FIELDS.")), l.size());
  EXPECT_LT(find(l, at(12, "COPY UQKRHRSC.")), l.size());
  EXPECT_LT(find(l, at(12, "COPY UQKRHSCB.")), l.size());
  size_t term = find(l, at(8, "QYWTERMINATE SECTION."));
  EXPECT_LT(find(l, at(12, "PERFORM QYWRESRC-SCHEDULE"), term), l.size());
  EXPECT_EQ(find(l, at(12, "IF NOT QYWRTS-TERMINATE"), term), l.size());
}

TEST_F(ProgramRun, ProgramIdAndMemberPerTarget) {
  struct Case {
    Target target;
    const char* member;
    std::string programId;
  } cases[] = {
      {{5, "QL5TOVA"}, "APP1.TVX", at(8, "PROGRAM-ID.    APP1 IS INITIAL PROGRAM.")},
      {{2, "ZORVS"}, "APP1.CBL", at(8, "PROGRAM-ID.    APP1.")},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    run(c.target, kMainBatch);
    auto l = lines(c.member);
    EXPECT_LT(find(l, c.programId), l.size()) << c.target.env << "\n" << messages_;
  }
}

TEST_F(ProgramRun, Target5AbendSectionsAndBinaryUsage) {
  run({5, "QL5TOVA"}, kMainBatch);
  std::string text = readFile(dir_ + "/APP1.TVX");
  EXPECT_NE(text.find(at(8, "QYWHANDLE-APPL-ABEND SECTION.")), std::string::npos) << messages_;
  EXPECT_NE(text.find(at(14, "ABCODE(\"UQKZ\")")), std::string::npos);
  auto l = lines("APP1.TVX");
  // A batch main program is an online program on a monitor target.
  size_t fmc = find(l, at(8, "01  QYWCTL-FMC-FIELDS."));
  ASSERT_LT(fmc + 1, l.size());
  EXPECT_EQ(l[fmc + 1], at(12, "05  QYWCTL-RETURN-CODE") + std::string(6, ' ') + "PIC S9(4) COMP-5.");
}
