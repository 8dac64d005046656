// printpages given a pipe, a device, a folder, a huge file or one it may not
// read as its print file: a line naming the file, exit 1, at once.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "hostile_files.h"

namespace fs = std::filesystem;

TEST(PrintPagesFiles, HostileFilesAsThePrintFile) {
  char pattern[] = "/tmp/printpages_files_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    const std::string in = hostile::make(kind, dir, "print.dat");
    if (in.empty()) {
      std::printf("skipped: %s: no unreadable file can be made here\n", hostile::nameOf(kind));
      continue;
    }
    hostile::Run r;
    r.argv = {PRINTPAGES_PROGRAM, "--target", "4", in};
    r.cwd = dir;
    const hostile::Result result = hostile::run(r);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, "");
    std::string said;
    switch (kind) {
      case hostile::Kind::Sparse2G: said = "printpages: " + in + " is larger than 256 MiB\n"; break;
      case hostile::Kind::Unreadable: said = "printpages: cannot read " + in + ": Permission denied\n"; break;
      default: said = "printpages: " + in + " is not a regular file\n";
    }
    EXPECT_EQ(result.err, said);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}
