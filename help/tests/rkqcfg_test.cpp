#include <gtest/gtest.h>
#include <unistd.h>

#include "messages.h"
#include "rkqcfg.h"
#include "test_util.h"

namespace {

const std::string kProgram = std::string(OUTPUT_DIR) + "/rkqcfg";

std::string msg(int number) { return builtInMessage(number); }

// Runs rkqcfg in a folder that holds no catalog.
RunResult rkqcfg(const std::string& arguments) {
  static TempDir home;
  return runCommand("cd " + home.path() + " && " + kProgram + " " + arguments);
}

std::string dashed(std::string text) {
  for (const char* from : {" /", "(/", "[/"}) {
    std::string to = from;
    to.back() = '-';
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, 2, to);
  }
  return text;
}

}  // namespace

TEST(Rkqcfg, CommandLinesAndExitStatus) {
  struct Case {
    const char* arguments;
    std::string output;
    int status;
  } cases[] = {
      {"", msg(12), 0},
      {"/prod x list", msg(11) + msg(12), 12},
      {"bogus", msg(11) + msg(12), 12},
      {"install /wdir d /yeb",
       "The command install is not supported on this operating system\n" + msg(11) + msg(12), 12},
      {"addprod /prod p", "The command addprod is not supported on this operating system\n" + msg(11) + msg(12), 12},
      {"install /wdir d /yeb /quiet", msg(11) + msg(12), 12},
      {"help", msg(12), 0},
      {"help list", msg(13) + msg(7), 0},
      {"help list /yeb", dashed(msg(13) + msg(7)), 0},
      {"help list /quiet", msg(13) + msg(7), 0},
      {"help /p", "The option /p was missing its required parameter.\n" + msg(12), 0},
      {"help install", msg(13) + "Error in rkqcfg command\n\n", 0},
      {"help remprod", msg(13) + msg(12), 0},
      {"help nothing", msg(13) + msg(12), 0},
  };
  for (const Case& c : cases) {
    RunResult r = rkqcfg(c.arguments);
    EXPECT_EQ(r.output, c.output) << c.arguments;
    EXPECT_EQ(r.status, c.status) << c.arguments;
  }
  EXPECT_NE(rkqcfg("help list /yeb").output.find("-prod"), std::string::npos);
  EXPECT_EQ(dashed(msg(2)).find(" /rdir"), std::string::npos);
}

TEST(Rkqcfg, CatalogTextsWinWhenTheCatalogOpens) {
  TempDir dir;
  writeFile(dir.file("test.msg"), "$set 4\n$quote \"\n12 \"catalog usage\\n\"\n13 \"catalog header %1\\n\"\n");
  ASSERT_EQ(runCommand("gencat " + dir.file("rkqwebx.cat") + " " + dir.file("test.msg")).status, 0);
  EXPECT_EQ(rkqcfg("help /from " + dir.path()).output, "catalog usage\n");
  EXPECT_EQ(rkqcfg("help list /from " + dir.path()).output,
            "catalog header %1\nThe requested message was not in the catalog.\n");
  // The catalog built with the tool holds the same texts as the built-in table.
  for (const char* arguments : {"help list", "help regen", "help addcomp /yeb", "help"})
    EXPECT_EQ(rkqcfg(std::string(arguments) + " /from " + OUTPUT_DIR).output,
              rkqcfg(arguments).output)
        << arguments;
}

TEST(RkqcfgMessages, PercentAndDashHandling) {
  catalogPath[0] = 0;
  verbosity = 0;
  testing::internal::CaptureStdout();
  showMessage(14, builtInMessage(14), "50%", nullptr, nullptr, 0);
  showMessage(99, "100%% sure (/x) [/y] /z\n", nullptr, nullptr, nullptr, 1);
  showMessage(41, builtInMessage(41), nullptr, nullptr, nullptr, 0);
  showMessage(42, builtInMessage(42), "p", nullptr, nullptr, 0);
  showMessage(98, "", nullptr, nullptr, nullptr, 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "The option 50% was missing its required parameter.\n"
            "100% sure (-x) [-y] -z\n"
            "This was the only product in the configuration, so rkqelp.cfg has been removed."
            "The product p was removed from the configuration file.\n"
            "The message catalog rkqwebx.cat could not be opened. \n\nEither invoke rkqcfg from "
            "the directory containing rkqwebx.cat, or\nuse the /from flag to point to that "
            "directory \n(e.g. \"rkqcfg cmdstring /from d:\\qjbfd_nt\").\n");
}

TEST(RkqcfgMessages, LevelsFollowVerbosity) {
  catalogPath[0] = 0;
  verbosity = 2;
  testing::internal::CaptureStdout();
  showProgress(22, "x");
  showWarning(20, "x");
  showError(36, "d");
  showAlways(39, "3");
  printUnlessQuiet(".");
  std::string quiet = testing::internal::GetCapturedStdout();
  EXPECT_EQ(quiet, "Unable to create or cd to d\n\nImported 3 entries\n");
  verbosity = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(showProgress(22, "x"), 22);
  printUnlessQuiet("%d.");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Updating x%d.");
}

TEST(RkqcfgParse, OptionsAndWords) {
  char here[4096];
  ASSERT_TRUE(getcwd(here, sizeof here));
  struct Case {
    std::vector<std::string> args;
    const char* product;
    std::vector<std::string> words;
    int nls, noNls, removeIndex, multiple, yeb;
  } cases[] = {
      {{"list", "/products", "abc"}, "", {"list", "abc"}, 0, 0, 1, 0, 0},
      {{"list", "/p", "prodname", "/nonls"}, "prodname", {"list"}, 0, 1, 1, 0, 0},
      {{"list", "/prod", "x", "/n", "/index", "/multiple", "/yeb"}, "x", {"list"}, 1, 0, 0, 1, 1},
      {{"list", "/no", "/multi", "/Q", "/x", "/yebx"}, "", {"list"}, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{const_cast<char*>("rkqcfg")};
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    CommandContext context;
    parseArguments(context, int(argv.size()), argv.data());
    EXPECT_STREQ(context.product.c_str(), c.product) << c.args[1];
    EXPECT_EQ(context.words, c.words) << c.args[1];
    EXPECT_EQ(context.wordCount, int(c.words.size()));
    EXPECT_EQ(context.nls, c.nls) << c.args[1];
    EXPECT_EQ(context.noNls, c.noNls) << c.args[1];
    EXPECT_EQ(context.removeIndexFiles, c.removeIndex) << c.args[1];
    EXPECT_EQ(context.multiple, c.multiple) << c.args[1];
    EXPECT_EQ(context.yebMode, c.yeb) << c.args[1];
    EXPECT_EQ(context.command, CmdList);
    EXPECT_EQ(verbosity, 0);
  }
  EXPECT_EQ(lookupCommand("remcomp"), CmdRemoveComponent);
  EXPECT_EQ(lookupCommand("List"), CmdUnknown);
  EXPECT_EQ(lookupCommand(nullptr), CmdUnknown);

  // A /from value too long for the catalog path leaves the catalog unopened.
  std::string longPath = "/nonexistent/" + std::string(600, 'd');
  std::vector<char*> argv{const_cast<char*>("rkqcfg"), const_cast<char*>("help"),
                          const_cast<char*>("/from"), longPath.data(), const_cast<char*>("/q")};
  CommandContext context;
  parseArguments(context, int(argv.size()), argv.data());
  EXPECT_EQ(catalogPath[0], 0);
  EXPECT_STREQ(baseDirectory.c_str(), longPath.c_str());
  EXPECT_EQ(verbosity, 2);
  // /from without a value keeps the catalog path and empties the base directory.
  std::vector<char*> bare{const_cast<char*>("rkqcfg"), const_cast<char*>("help"),
                          const_cast<char*>("/from")};
  testing::internal::CaptureStdout();
  parseArguments(context, int(bare.size()), bare.data());
  testing::internal::GetCapturedStdout();
  EXPECT_STREQ(baseDirectory.c_str(), "");
  EXPECT_EQ(std::string(catalogPath), std::string(here) + "/rkqwebx.cat");
  ASSERT_EQ(chdir(here), 0);
}
