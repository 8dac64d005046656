// The program assembly driver through whole runs: Control, Define and GenAppl
// of one application, checked in the program member written.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "goldens.h"
#include "modelbuilder.h"

namespace {

constexpr uint8_t kMainBatch = 1, kCalledBatch = 3;

class ProgramRun : public ::testing::Test {
 protected:
  // Control, Define of the application and GenAppl APP1 on `target`.
  int run(int target, uint8_t type) {
    testkit::ModelSpec spec;
    spec.appl.type = type;
    testkit::MemberSet members;
    testkit::ControlData control;
    EXPECT_TRUE(testkit::buildModel(spec, members, &control));
    control.setTarget(target);
    result_ = testkit::generate(members, control, YRB_TASK_GENAPPL, "APP1");
    messages_ = result_.messages;
    return result_.rc;
  }

  std::string text(const std::string& member) const {
    auto it = result_.files.find(member);
    return it == result_.files.end() ? std::string() : it->second;
  }
  std::vector<std::string> lines(const std::string& member) const {
    std::vector<std::string> out;
    std::stringstream s(text(member));
    std::string l;
    while (std::getline(s, l)) out.push_back(l);
    return out;
  }
  // The index of the first line equal to `text`; the line count when none.
  static size_t find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
    auto it = std::find(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(), text);
    return static_cast<size_t>(it - lines.begin());
  }
  static std::string at(size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }

  testkit::GenerationRun result_;
  std::string messages_;
};

}  // namespace

TEST_F(ProgramRun, MainBatchOnTarget4) {
  EXPECT_EQ(run(4, kMainBatch), 0) << messages_;
  ASSERT_EQ(result_.files.count("APP1.CBL"), 1u) << messages_;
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
  EXPECT_EQ(text("APP1.CBL").find("UQKZHTRB"), std::string::npos);
}

TEST_F(ProgramRun, CalledBatchOnTarget7) {
  EXPECT_EQ(run(7, kCalledBatch), 0) << messages_;
  auto l = lines("APP1.CBL");
  ASSERT_FALSE(l.empty()) << messages_;
  EXPECT_LT(find(l, at(8, "01  QYWCTL-CALL-FIELDS.")), l.size());
  EXPECT_LT(find(l, at(12, "COPY UQKRHRSC.")), l.size());
  EXPECT_LT(find(l, at(12, "COPY UQKRHSCB.")), l.size());
  size_t term = find(l, at(8, "QYWTERMINATE SECTION."));
  EXPECT_LT(find(l, at(12, "PERFORM QYWRESRC-SCHEDULE"), term), l.size());
  // QYWTERMINATE ends at the next section's header.
  size_t next = term + 1;
  while (next < l.size() && !(l[next].size() > 8 && l[next][7] != ' ' && l[next].ends_with(" SECTION."))) ++next;
  ASSERT_LT(next, l.size());
  EXPECT_GE(find(l, at(12, "IF NOT QYWRTS-TERMINATE"), term), next);
}

// The closing units in place: the procedure division opens once, after the
// linkage section, and the cleanup sections close the program.
TEST_F(ProgramRun, ProcedureHeaderAndClosingSectionsInTheProgram) {
  struct Case {
    int target;
    uint8_t type;
    std::vector<std::string> closing;
  } cases[] = {
      {4, kMainBatch, {"QYWRESRC-CLEANUP"}},
      {7, kCalledBatch, {"QYWRESRC-SCHEDULE", "QYWRESRC-CLEANUP"}},
  };
  for (const auto& c : cases) {
    run(c.target, c.type);
    auto l = lines("APP1.CBL");
    size_t linkage = find(l, at(8, "LINKAGE SECTION."));
    size_t header = find(l, at(8, "PROCEDURE DIVISION."));
    ASSERT_LT(header, l.size()) << c.target << "\n" << messages_;
    EXPECT_LT(linkage, header);
    EXPECT_EQ(find(l, at(8, "PROCEDURE DIVISION."), header + 1), l.size());
    size_t last = header;
    for (const auto& name : c.closing) {
      size_t at8 = find(l, at(8, name + " SECTION."), last);
      EXPECT_LT(at8, l.size()) << c.target << " " << name;
      last = std::min(at8, l.size());
    }
    EXPECT_EQ(find(l, at(8, "QYWAPP-STATEMENT-TRACE SECTION.")), l.size());
  }
}

TEST_F(ProgramRun, ProgramIdAndMemberPerTarget) {
  struct Case {
    int target;
    const char* member;
    std::string programId;
  } cases[] = {
      {5, "APP1.TVX", at(8, "PROGRAM-ID.    APP1 IS INITIAL PROGRAM.")},
      {2, "APP1.CBL", at(8, "PROGRAM-ID.    APP1.")},
  };
  for (const auto& c : cases) {
    run(c.target, kMainBatch);
    auto l = lines(c.member);
    EXPECT_LT(find(l, c.programId), l.size()) << c.target << "\n" << messages_;
  }
}

TEST_F(ProgramRun, Target5AbendSectionsAndBinaryUsage) {
  run(5, kMainBatch);
  const std::string program = text("APP1.TVX");
  EXPECT_NE(program.find(at(8, "QYWHANDLE-APPL-ABEND SECTION.")), std::string::npos) << messages_;
  EXPECT_NE(program.find(at(14, "ABCODE(\"UQKZ\")")), std::string::npos);
  auto l = lines("APP1.TVX");
  // A batch main program is an online program on a monitor target.
  size_t fmc = find(l, at(8, "01  QYWCTL-FMC-FIELDS."));
  ASSERT_LT(fmc + 1, l.size());
  EXPECT_EQ(l[fmc + 1], at(12, "05  QYWCTL-RETURN-CODE") + std::string(6, ' ') + "PIC S9(4) COMP-5.");
}
