/*
 * Checks the module registry and its trace file: tag format, the list written when tracing starts,
 * levels, teardown and a failed open. The trace level and the registry are static state of Module.
 * The fixture rebuilds the run's statics for each test, so one test may empty the registry without
 * harming the next.
 */
#include <gtest/gtest.h>

#include "files.h"
#include "module.h"
#include "support.h"

extern ModuleSlot modYRBSVGEN;

// A final line end adds no empty entry, so an empty last entry stands for a real blank line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  std::string l;
  while (std::getline(s, l)) out.push_back(l);
  return out;
}

using Modules = RunFixture;

TEST_F(Modules, TracePrefix) {
  EXPECT_EQ(modYRBSVGEN.get().trace(), "<SVGEN-H2>");
  Module shortTag("AB", "X1");
  EXPECT_EQ(shortTag.trace(), "<   AB-X1>");
}

TEST_F(Modules, StartListsEveryTagOnceAndSetsTheLevel) {
  std::string path = dir_ + "/sub/run.trc";
  modYRBSVGEN.get().start(AString(path), 9);
  EXPECT_EQ(Module::traceLevel, 6u);
  EXPECT_TRUE(Module::bShowTrace);
  modYRBSVGEN.get().start(AString(path), 2);  // already open: only the level
  EXPECT_EQ(Module::traceLevel, 2u);
  Module::Stream() << yflush;
  auto l = lines(readFile(path));
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[0], "Module tags for Pellgrave COBOL Generator");
  EXPECT_EQ(l[1], " Module     LV");
  EXPECT_EQ(l[2], "--------------");
  size_t tags = Module::registeredCount();
  // Three heading lines, one line per tag, a closing rule and a blank line; ASSERT guards the
  // indexing below.
  ASSERT_EQ(l.size(), 3 + tags + 2);
  EXPECT_EQ(l[3 + tags], "--------------");
  EXPECT_EQ(l[4 + tags], "");
  std::set<std::string> seen;
  int gen = 0;
  for (size_t i = 3; i < 3 + tags; ++i) {
    EXPECT_EQ(l[i].size(), 14u) << l[i];
    if (l[i] == "YRBSVGEN    H2") ++gen;
  }
  EXPECT_EQ(gen, 1);
  // The control library's tags come first, then the base library's from the
  // end of its table back.
  EXPECT_EQ(l[3], "YRBCLDEF    J2");
  // The task units, the program assembly driver and its unit writers, the
  // preparation units, the analyses and their writers, the function fix-ups
  // and the model's units.
  const size_t controlTags = 3 + 1 + 33 + 4 + 12 + 13;
  // The sum is 66, so the base library starts at l[69] and the next check reads l[155]. A tag
  // added to the control library has to be added to the sum.
  EXPECT_EQ(l[3 + controlTags], "YRBPSFUN    JH");
  EXPECT_EQ(l[3 + controlTags + 86], "YRBANSQL    E7");
}

TEST_F(Modules, LevelZeroOpensTheTraceButWritesNoLines) {
  std::string path = dir_ + "/zero.trc";
  modYRBSVGEN.get().start(AString(path), 0);
  EXPECT_FALSE(Module::tracing(1));
  EXPECT_TRUE(Module::tracing(0));
}

TEST_F(Modules, DestroyingOneModuleEmptiesTheRegistry) {
  EXPECT_GT(Module::registeredCount(), 80u);
  {
    // Its destructor runs at the brace below and clears the tags of all modules, not just its own.
    Module a("YRBTEST1", "A0");
  }
  EXPECT_EQ(Module::registeredCount(), 0u);
  Module b("YRBTEST2", "B0");
  ASSERT_EQ(Module::registeredCount(), 1u);
  EXPECT_EQ(Module::registered(0), &b);
}

TEST_F(Modules, TraceFileThatCannotBeOpened) {
  // A plain file where the path needs a folder makes the open fail whatever the user's rights.
  std::ofstream(dir_ + "/file") << "x";
  EXPECT_THROW(modYRBSVGEN.get().start(AString(dir_ + "/file/x.trc"), 6), CndSevereError);
  EXPECT_NE(messages().find("0ZVQ.CG.000.e 58, " + dir_ + "/file/x.trc\r\n"), std::string::npos);
  EXPECT_EQ(Condition::returnCode, 12);
}

TEST(ModulesOutsideARun, TerminatorsAreSkippedWhileAborting) {
  rebuildRunStatics();
  size_t before = Module::registeredCount();
  gnProcessAborting = true;
  GN1termDLL();
  EXPECT_EQ(Module::registeredCount(), before);
  // The flag is global, so it is put back before the normal teardown, which has to empty the
  // registry.
  gnProcessAborting = false;
  destroyRunStatics();
  EXPECT_EQ(Module::registeredCount(), 0u);
}
