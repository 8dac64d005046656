// talmnctl test -f FILE writes the result to a file that must not exist: a
// pipe, a device, a folder, a huge file or one it may not read under that name
// is refused before any server is asked, and keeps what it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "hostile_files.h"

namespace fs = std::filesystem;

TEST(TalmnctlFiles, TheResultFileMustBeNew) {
  char pattern[] = "/tmp/talmnctl_files_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    std::string file = hostile::make(kind, dir, "result.txt", true);
    if (kind == hostile::Kind::Unreadable) {
      file = (dir / "result.txt").string();
      std::ofstream(file) << "old";
      chmod(file.c_str(), 0);
    }
    const std::string before = hostile::state(file);
    hostile::Run r;
    // Port 1 of this machine: no server answers there, so a run that went on
    // to ask one would say so.
    r.argv = {std::string(OUTPUT_DIR) + "/talmnctl", "test", "-r", "REPO", "-f", file, "127.0.0.1", "-P", "1"};
    r.cwd = dir;
    const hostile::Result result = hostile::run(r);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 8);  // the test's unexpected-error outcome: never a success
    EXPECT_EQ(result.out + result.err, "Error creating temporary file " + file + ".\n");
    EXPECT_EQ(hostile::state(file), before);
    std::error_code ignored;
    if (file.rfind(dir.string(), 0) == 0) fs::remove_all(file, ignored);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}
