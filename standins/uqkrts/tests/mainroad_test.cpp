// The README's main road as a user types it: every command its "The main
// road" section gives, from the first esfgen call to printpages, read from the
// README itself (the indented blocks from the paragraph that opens the main
// road to the one that names the sample step) and run as written, one after
// the other, in a folder that holds only what they name: the build's output
// folder as build/release/out, examples/ and tools/. The README cannot drift
// from what the commands do without this test failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

// The commands of the main road, each block's lines joined as the shell
// reads them, their indent dropped.
std::vector<std::string> mainRoadCommands(const std::string& readme) {
  std::istringstream in(readme);
  std::vector<std::string> commands;
  bool on = false, inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (!on) {
      on = line.rfind("The main road,", 0) == 0;
      continue;
    }
    if (line.find("`95-main-road`") != std::string::npos) break;
    if (line.rfind("    ", 0) == 0) {
      if (!inBlock) commands.emplace_back();
      commands.back() += line.substr(4) + "\n";
      inBlock = true;
    } else {
      inBlock = false;
    }
  }
  return commands;
}

TEST(MainRoad, EveryCommandOfTheReadmeRunsAsWrittenAndPrintsTheTotals) {
  const std::string readme = testkit::readText(README_FILE);
  const std::vector<std::string> commands = mainRoadCommands(readme);
  ASSERT_EQ(commands.size(), 4u) << "the main road's commands as the README gives them";
  EXPECT_NE(commands.front().find("build/release/out/esfgen"), std::string::npos) << commands.front();
  EXPECT_NE(commands.back().find("build/release/out/printpages"), std::string::npos) << commands.back();

  uqkrtstest::ScratchFolder scratch("mainroad");
  ASSERT_FALSE(scratch.path.empty());
  const std::string road = scratch.path + "/road";
  fs::create_directories(road + "/build/release");
  fs::create_directory_symlink(OUTPUT_DIR, road + "/build/release/out");
  fs::create_directory_symlink(EXAMPLE_DIR, road + "/examples");
  fs::create_directory_symlink(fs::path(COBRUN_SCRIPT).parent_path(), road + "/tools");

  std::string said;
  for (size_t n = 0; n < commands.size(); ++n) {
    const std::string script = scratch.path + "/command-" + std::to_string(n + 1) + ".sh";
    std::ofstream(script) << commands[n];
    const std::string output = scratch.path + "/said-" + std::to_string(n + 1) + ".txt";
    const std::string status =
        run("cd " + shellWord(road) + " && COBRUN_TIME_LIMIT=60 bash " + shellWord(script) + " > " +
            shellWord(output) + " 2>&1");
    said = testkit::readText(output);
    ASSERT_EQ(status, "0") << "command " << n + 1 << ":\n" << commands[n] << said;
  }

  // What the orders say, computed here: NO 2 x 1.50, WE 3 x 2.00 and SO 10 x
  // 3.00 accepted with their region's name and value in cents; XX and ZZ are
  // no region of the table.
  EXPECT_EQ(testkit::readText(road + "/accepted.dat"),
            "A0000001NORTH       00000000300"
            "A0000003WEST        00000000600"
            "A0000004SOUTH       00000003000");
  // The totals map: each label from column 2 after its attribute byte, the
  // counts from column 21, the total right-aligned in 13 positions.
  for (const char* line : {"\n ORDERS READ        5\n", "\n ACCEPTED           3\n", "\n REJECTED           2\n",
                           "\n TOTAL VALUE                39.00\n"})
    EXPECT_NE(said.find(line), std::string::npos) << "no line '" << line << "' in what printpages showed:\n" << said;
  EXPECT_EQ(said.rfind("--- page 1 ---\n", 0), 0u) << said;
  EXPECT_EQ(said.find("--- page 2 ---"), std::string::npos) << said;
}

// The generation page's example, typed as it stands in the repository's top
// folder: only the build's programs (as build/release/out) and the fixtures it
// names are there.
TEST(GenerationPage, TheFixtureExampleRunsAsTyped) {
  const std::string page = testkit::readText((fs::path(README_FILE).parent_path() / "docs/generation.md").string());
  std::istringstream in(page);
  std::string command;
  bool on = false;
  for (std::string line; std::getline(in, line);) {
    if (!on) {
      on = line.rfind("Example (a test fixture, F1", 0) == 0;
      continue;
    }
    if (line.rfind("    ", 0) == 0) command += line.substr(4) + "\n";
    else if (!command.empty()) break;
  }
  ASSERT_FALSE(command.empty()) << "docs/generation.md shows no example of F1";

  uqkrtstest::ScratchFolder scratch("generationpage");
  ASSERT_FALSE(scratch.path.empty());
  const std::string top = scratch.path + "/top";
  fs::create_directories(top + "/build/release");
  fs::create_directories(top + "/generator/testkit");
  fs::create_directory_symlink(OUTPUT_DIR, top + "/build/release/out");
  fs::create_directory_symlink(fs::path(GOLDEN_DIR).parent_path() / "fixtures", top + "/generator/testkit/fixtures");
  const std::string script = scratch.path + "/example.sh";
  std::ofstream(script) << command;
  const std::string output = scratch.path + "/said.txt";
  const std::string status =
      run("cd " + shellWord(top) + " && bash " + shellWord(script) + " > " + shellWord(output) + " 2>&1");
  ASSERT_EQ(status, "0") << command << testkit::readText(output);
  EXPECT_TRUE(fs::is_regular_file(top + "/gen/APP1.CBL")) << testkit::readText(output);
  EXPECT_TRUE(fs::is_regular_file(top + "/gen/CALLB1.CBL")) << testkit::readText(output);
}

}  // namespace
