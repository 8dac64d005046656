// The skeleton of whole programs: the main line and the sections it performs,
// as the rendered lines of a run show them.
#include <gtest/gtest.h>

#include "programrun.h"

using namespace testkit;

namespace {

using Lines = std::vector<std::string>;

class SkeletonRows : public ProgramRunFixture {
 protected:
  Lines section(const char* name) const { return sectionLines(lines_, name); }
};

// A batch program without processes or working-storage record on the batch
// target.
TEST_F(SkeletonRows, MainBatchOnTheBatchTarget) {
  ASSERT_EQ(run(kTarget4, applOfType(kMainBatch)), 0) << messages_;
  for (const char* present : {"QYWCONTROL", "QYWDEPENDENT", "QYWMASTER", "QYWAPPL-IDENTIFY", "QYWINITIALIZE-STORAGE",
                              "QYWREFRESH-STORAGE", "QYWEXTERNAL-INITIALIZATION", "QYWRUN-PROCESSES",
                              "QYWPERFORM-APPLICATION", "QYWREPORT-ERRS-ON-TERMINATN"})
    EXPECT_FALSE(section(present).empty()) << present;
  for (const char* absent : {"QYWGATHER-INPUT", "QYWAPPLC-SEGMENT-PROCESSING", "QYWINITIALIZE-MAPS",
                             "QYWMOVE-TO-PWSR", "QYWSETUP-RETURN-TRANS", "QYWSEND-QYWCLOSE-MESSAGE"})
    EXPECT_TRUE(section(absent).empty()) << absent;
  EXPECT_TRUE(hasLine(section("QYWMASTER"), atColumn(14, "PERFORM QYWPERFORM-APPLICATION")));
  EXPECT_EQ(section("QYWRUN-PROCESSES"),
            (Lines{atColumn(8, "QYWRUN-PROCESSES SECTION."), atColumn(12, "SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE"),
                   atColumn(12, "SET QYWRTS-WSR-NOT-SAVED TO TRUE"), atColumn(12, "GO TO QYWBEGIN-PROCESSES."),
                   atColumn(8, "QYWRUN-PROCESSES-X."), atColumn(12, "EXIT.")}));
  // Every section the main line performs is in the program.
  for (const char* performed : {"QYWAPPL-IDENTIFY", "QYWINITIALIZE-STORAGE", "QYWREFRESH-STORAGE",
                                "QYWEXTERNAL-INITIALIZATION", "QYWRUN-PROCESSES", "QYWREPORT-ERRS-ON-TERMINATN"})
    EXPECT_TRUE(hasLine(lines_, atColumn(8, std::string(performed) + " SECTION."))) << performed;
}

// A called program on the monitor target and a main program on the midrange
// target take the called entry; the batch main line is not written.
TEST_F(SkeletonRows, CalledEntryPrograms) {
  struct Case {
    Target target;
    ApplType type;
    bool commentBlock, returnCodeLine;
  } cases[] = {{kTarget4, kCalledBatch, true, true}, {kTarget11, kMain, false, false}, {kTarget11, kMainBatch, false, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(run(c.target, applOfType(c.type)), 0) << messages_;
    const Lines control = section("QYWCONTROL");
    ASSERT_GE(control.size(), 3u) << c.target.number;
    EXPECT_TRUE(section("QYWMASTER").empty()) << c.target.number;
    EXPECT_EQ(hasLine(control, atColumn(12, "MOVE QYWCTL-RETURN-CODE TO RETURN-CODE.")), c.returnCodeLine)
        << c.target.number;
    for (const char* performed : {"QYWAPPL-IDENTIFY", "QYWINITIALIZE-STORAGE", "QYWRUN-PROCESSES"})
      EXPECT_FALSE(section(performed).empty()) << c.target.number << performed;
  }
}

}  // namespace
