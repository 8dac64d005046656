/*
 * Checks path handling for names written with either kind of slash: splitting, joining to a base,
 * and finding files whatever their case. Splitting and joining are tested on strings alone, while
 * the search runs on a real folder tree made by the fixture.
 */
#include "paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(Paths, SeparatorsAndParts) {
  EXPECT_EQ(platform::toSlashes("a\\b/c\\d"), "a/b/c/d");
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"C:\\dir\\FILE.TXT", "C:\\dir", "FILE.TXT"},
      {"a/b\\c", "a/b", "c"},
      {"name", "", "name"},
      {"/x", "", "x"},
      {"dir/", "dir", ""},
  };
  // The last separator of either kind splits the path, so a/b\c gives a/b and c. The separator
  // belongs to neither part: /x has an empty folder and dir/ an empty name.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::folderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(platform::namePart(c.path), c.name) << c.path;
  }
}

class PathsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("paths_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "Sub" / "Deeper");
    std::ofstream(root / "Sub" / "Deeper" / "qhvcdrac.r") << "x";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(PathsOnDisk, FindsFilesWhateverTheCase) {
  std::string expected = (root / "Sub" / "Deeper" / "qhvcdrac.r").string();
  for (std::string rel : {"Sub/Deeper/qhvcdrac.r", "SUB\\deeper\\QHVCDRAC.R", "sub/DEEPER/QhvCdrac.r"}) {
    auto found = platform::findCaseInsensitive(root.string() + "/" + rel);
    ASSERT_TRUE(found.has_value()) << rel;
    // The result carries the spelling on disk, not the one asked for, in folders as well as in the
    // file name.
    EXPECT_EQ(*found, expected) << rel;
  }
  EXPECT_FALSE(platform::findCaseInsensitive(root.string() + "/Sub/none.r").has_value());
  EXPECT_FALSE(platform::findCaseInsensitive(root.string() + "/Nope/Deeper/qhvcdrac.r").has_value());
  EXPECT_FALSE(platform::findCaseInsensitive("").has_value());
}

TEST(Paths, JoinConfinedToBase) {
  struct Case {
    const char* base;
    const char* rel;
    bool confine;
    const char* result;  // nullptr: refused
  } cases[] = {
      {"/srv/help", "a/b.htm", true, "/srv/help/a/b.htm"},
      {"/srv/help/", "a\\b.htm", true, "/srv/help/a/b.htm"},
      {"/srv/help", "a/../b.htm", true, "/srv/help/a/../b.htm"},
      {"/srv/help", "../etc/passwd", true, nullptr},
      {"/srv/help", "a/../../x", true, nullptr},
      {"/srv/help", "/etc/passwd", true, nullptr},
      {"/srv/help", "C:\\x", true, nullptr},
      {"/srv/help", "../x", false, "/srv/help/../x"},
      {"/srv/help", "/etc/x", false, "/etc/x"},
      {"", "rel", true, "rel"},
  };
  // Confinement depends on how deep the path is at each step. a/../b.htm goes down one level and
  // back to the base, so it passes and keeps its dots; a/../../x climbs one above the base and is
  // refused, as are absolute and drive paths. Without confinement an absolute path replaces the
  // base. An empty base adds no slash.
  for (const auto& c : cases) {
    auto r = platform::joinPath(c.base, c.rel, c.confine);
    if (c.result == nullptr) {
      EXPECT_FALSE(r.has_value()) << c.base << " + " << c.rel;
    } else {
      // Must be an ASSERT, since the next line dereferences the result.
      ASSERT_TRUE(r.has_value()) << c.base << " + " << c.rel;
      EXPECT_EQ(*r, c.result);
    }
  }
}
