// A whole generated application of the midrange target through the check:
// F1 with its keyed files as files of kind 3, the only keyed kind that target
// takes, reads and positions on them without locking a record, and cobc
// accepts every program once the check has edited what only the midrange
// compiler reads.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "cobc.h"
#include "detached_start.h"
#include "fixtures.h"
#include "goldens.h"

using namespace testkit;

TEST(MidrangeFixture, F1WithKeyedFilesOfKind3Compiles) {
  ASSERT_FALSE(platform::findOnPath("cobc").empty()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/cobccheckf1XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  for (const char* name : {"APP1", "CALLB1"}) {
    SCOPED_TRACE(name);
    MemberSet members;
    ControlData control;
    ImportReport report = loadFixture("F1", members, control);
    ASSERT_TRUE(report.clean()) << report.text();
    control.setTarget(11);
    // The target takes sequential files and files of kind 3 only.
    for (auto* f = static_cast<YrbFileDescNode*>(control.data().fileDescriptions); f; f = f->next)
      if ((f->kind & 0xFF) != 3 && (f->kind & 0xFF) != 10) f->kind = 3;
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, name);
    ASSERT_EQ(run.rc, 0) << run.messages;
    const std::string file = std::string(name) + ".CBL";
    ASSERT_EQ(run.files.count(file), 1u);
    const CobcResult r = cobcCheck(run.files[file], 11, dir, name);
    EXPECT_TRUE(r.passed) << r.output << testing::PrintToString(r.edits);
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
    if (std::string(name) == "APP1") {
      // The main program positions on its keyed files without a lock.
      EXPECT_NE(run.files[file].find(" NO LOCK"), std::string::npos);
      EXPECT_TRUE(std::any_of(r.edits.begin(), r.edits.end(), [](const std::string& e) {
        return e.find("NO LOCK phrases of START removed") != std::string::npos;
      })) << testing::PrintToString(r.edits);
    }
  }
  std::filesystem::remove_all(dir);
}
