/*
 * Checks the help configuration tool from two sides: by running the built program through a shell
 * and comparing its output and exit status, and by calling its parsing, message and dispatch
 * functions inside the test process. Expected wording comes from rkqcfg_texts, and two tests hold
 * that table against the built-in messages and the generated catalog. The in-process tests share
 * the globals catalogPath, verbosity and baseDirectory with the tool's code, so the message tests
 * set the state they need first. Tests that depend on the working directory remember it and change
 * back before they end.
 */
#include <gtest/gtest.h>
#include <nl_types.h>
#include <unistd.h>

#include <filesystem>

#include "messages.h"
#include "rkqcfg.h"
#include "rkqcfg_texts.h"
#include "test_util.h"

namespace {

// Commands change folder before they start the program, so OUTPUT_DIR has to be an absolute path
// for this to resolve.
const std::string kProgram = std::string(OUTPUT_DIR) + "/rkqcfg";

// The expected English text of a message, from the literals of rkqcfg_texts.h.
std::string msg(int number) {
  const char* text = rkqcfg_texts::expected(number);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. The empty fallback below keeps std::string from being built from a null pointer,
  // which is undefined.
  EXPECT_NE(text, nullptr) << "no expected text for message " << number;
  return text ? text : "";
}

// Runs rkqcfg in a folder that holds no catalog.
RunResult rkqcfg(const std::string& arguments) {
  // Created on the first call and shared by later ones, so the folder lasts until the test program
  // exits.
  static TempDir home;
  // The arguments reach the shell unquoted, which lets one string carry several words; a path with
  // a blank in it would be split.
  return runCommand("cd " + home.path() + " && " + kProgram + " " + arguments);
}

// Mirrors the tool's option style under /yeb: a slash after a blank, "(" or "[" becomes a dash, so
// "[/quiet] [/i]" turns into "[-quiet] [-i]". A slash in column one stays.
std::string dashed(std::string text) {
  for (const char* from : {" /", "(/", "[/"}) {
    std::string to = from;
    to.back() = '-';
    // The search restarts from the beginning each time, yet it ends, because a replaced pair no
    // longer matches the pattern.
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, 2, to);
  }
  return text;
}

}  // namespace

TEST(Rkqcfg, CommandLinesAndExitStatus) {
  // A bad command line gives message 11, then the usage in 12, and status 12, while help on an
  // unknown command still ends with 0. For install with /yeb, /quiet drops only the line about the
  // unsupported command; the error and usage remain. An option placed before the command word
  // counts as an error too.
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
      // Options after a blank or a bracket read with '-'; one that starts a line keeps '/'.
      {"help hash /yeb",
       "rkqcfg - Change product or component configuration in the QBX Help System\n"
       "   rkqcfg hash [-prod] name\n"
       "       Returns and prints the help system hash value for name. For ensuring\n"
       "       hash value uniqueness among product and component names.\n",
       0},
      {"help remove /yeb",
       "rkqcfg - Change product or component configuration in the QBX Help System\n"
       "   rkqcfg remove -prod name [-quiet] [-i]\n"
       "       Removes the help system entries and generated files for the product.\n"
       "\n"
       "     -prod name\n"
       "         The product name as known by the help system. A one-word identifier.\n"
       "     -i\n"
       "         Specifies that component index files and directories should not be \n"
       "         removed from the writable directories.  By default these directories and \n"
       "         their contents are deleted. Ignored on YEB.\n"
       "     -quiet\n"
       "         Prevents the display of messages (for use by install scripts)\n",
       0},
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
  // The expected text for this case came from dashed() itself, so the dash is also looked for
  // literally here.
  EXPECT_NE(rkqcfg("help list /yeb").output.find("-prod"), std::string::npos);
  // Message 2 mentions " /rdir" more than once, which shows that dashed() goes on past the first
  // match.
  EXPECT_EQ(dashed(msg(2)).find(" /rdir"), std::string::npos);
}

// The built-in table holds exactly the expected texts, no more and no fewer.
TEST(RkqcfgTexts, BuiltInTableHoldsTheExpectedTexts) {
  for (const rkqcfg_texts::ExpectedText& t : rkqcfg_texts::kTexts) {
    const char* builtIn = builtInMessage(t.number);
    ASSERT_NE(builtIn, nullptr) << "message " << t.number;
    EXPECT_STREQ(builtIn, t.text) << "message " << t.number;
  }
  for (int number : rkqcfg_texts::kUnused) EXPECT_EQ(builtInMessage(number), nullptr) << number;
  // Compares presence only, since the wording was checked above. The range runs past both ends of
  // the table, whose numbers go from 1 to 76, so a stray built-in entry such as 0 or 77 would be
  // caught.
  for (int number = -1; number <= 200; ++number)
    EXPECT_EQ(builtInMessage(number) != nullptr, rkqcfg_texts::expected(number) != nullptr) << number;
}

// The catalog built with the tool, read through the catalog functions themselves.
TEST(RkqcfgTexts, BuiltCatalogHoldsTheExpectedTexts) {
  const std::string path = std::string(OUTPUT_DIR) + "/rkqwebx.cat";
  // A name containing a slash is opened as a path, without a search through NLSPATH.
  nl_catd catalog = catopen(path.c_str(), 0);
  ASSERT_NE(catalog, nl_catd(-1)) << path;
  // catgets returns this default when a message is missing, so one comparison covers both texts
  // and gaps: for 44, which has no expected text, "(absent)" has to come back.
  const char* const absent = "(absent)";
  for (int number = 1; number <= 200; ++number) {
    const char* expected = rkqcfg_texts::expected(number);
    EXPECT_STREQ(catgets(catalog, 4, number, absent), expected ? expected : absent) << number;
  }
  catclose(catalog);
}

TEST(Rkqcfg, CatalogTextsWinWhenTheCatalogOpens) {
  TempDir dir;
  // Only messages 12 and 13 of set 4 are defined, leaving 7 out on purpose for the second check
  // below. The doubled backslashes leave the newline escapes for gencat to interpret.
  writeFile(dir.file("test.msg"), "$set 4\n$quote \"\n12 \"catalog usage\\n\"\n13 \"catalog header %1\\n\"\n");
  ASSERT_EQ(runCommand("gencat " + dir.file("rkqwebx.cat") + " " + dir.file("test.msg")).status, 0);
  EXPECT_EQ(rkqcfg("help /from " + dir.path()).output, "catalog usage\n");
  // Listing help needs 13 and 7. Once a catalog is open, a message it lacks is reported as missing
  // instead of being taken from the built-in table, and a %1 with no value to insert is printed as
  // it stands.
  EXPECT_EQ(rkqcfg("help list /from " + dir.path()).output,
            "catalog header %1\nThe requested message was not in the catalog.\n");
  // The catalog built with the tool holds the same texts as the built-in table.
  for (const char* arguments : {"help list", "help regen", "help addcomp /yeb", "help"})
    EXPECT_EQ(rkqcfg(std::string(arguments) + " /from " + OUTPUT_DIR).output,
              rkqcfg(arguments).output)
        << arguments;
}

TEST(RkqcfgMessages, PercentAndDashHandling) {
  // Parsing a command line fills this global, so it is cleared to keep the result independent of
  // which tests ran before.
  catalogPath[0] = 0;
  verbosity = 0;
  testing::internal::CaptureStdout();
  // The percent sign inside the inserted value must come out unchanged, not be read as another
  // placeholder.
  showMessage(14, builtInMessage(14), "50%", nullptr, nullptr, 0);
  // A doubled percent prints as one, and the final argument 1 turns on the change from slashes to
  // dashes.
  showMessage(99, "100%% sure (/x) [/y] /z\n", nullptr, nullptr, nullptr, 1);
  // Message 41 has no newline at its end, so the text of 42 follows on the same line in the
  // expected output.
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
  // At level 2 progress, warnings and printUnlessQuiet are silent, while errors and showAlways
  // still print. The blank line in the expected output comes from the newline that starts message
  // 39.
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
  // The message number is handed back as the result, so a caller can report and return in one
  // step.
  EXPECT_EQ(showProgress(22, "x"), 22);
  // The text is printed literally; were it used as a printf format, "%d" would read an argument
  // that was never passed.
  printUnlessQuiet("%d.");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Updating x%d.");
}

TEST(RkqcfgParse, OptionsAndWords) {
  // Needed twice at the end: for the expected default catalog path and for restoring the working
  // directory.
  char here[4096];
  ASSERT_TRUE(getcwd(here, sizeof here));
  struct Case {
    std::vector<std::string> args;
    const char* product;
    std::vector<std::string> words;
    // Flags with their expected values: removeIndex starts at 1 and /index clears it. Short forms
    // such as /p and /n are accepted, but /products is not, so its would-be value "abc" becomes an
    // ordinary word. /no sets neither nls nor noNls, and /Q in upper case leaves verbosity at 0.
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
    // A new context for each case keeps flags set by one command line from showing up in the next.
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
  // The path is 613 characters long. The /q behind it shows that parsing carries on after the
  // oversized value.
  std::vector<char*> argv{const_cast<char*>("rkqcfg"), const_cast<char*>("help"),
                          const_cast<char*>("/from"), longPath.data(), const_cast<char*>("/q")};
  CommandContext context;
  parseArguments(context, int(argv.size()), argv.data());
  // The path is left empty rather than cut short, since a truncated path could name a different
  // file; baseDirectory still keeps the full value.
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
  // The path was empty after the previous parse, so this call must have filled in the default from
  // the current folder.
  EXPECT_EQ(std::string(catalogPath), std::string(here) + "/rkqwebx.cat");
  ASSERT_EQ(chdir(here), 0);
}

TEST(Rkqcfg, ResultsBeyondOneByteReachTheCallerAsTheirLowByte) {
  // install /lang with no such locale folder answers 3040 inside the tool;
  // the process exit status carries 224, with message 15 saying what failed.
  TempDir site;
  // Only en_us exists under the writable folder, so asking for fr finds no locale folder to
  // install from.
  std::filesystem::create_directories(site.file("n/en_us"));
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The relative name "n" is resolved against the process's own working directory, so the test
  // moves there while it calls the tool in-process.
  ASSERT_EQ(chdir(site.path().c_str()), 0);
    std::vector<std::string> args{"install", "/wdir", "n", "/nls", "/lang", "fr"};
  std::vector<char*> argv{const_cast<char*>("rkqcfg")};
  for (std::string& a : args) argv.push_back(a.data());
  CommandContext context;
  parseArguments(context, int(argv.size()), argv.data());
  testing::internal::CaptureStdout();
  int result = dispatchCommand(context);
  std::string output = testing::internal::GetCapturedStdout();
  // Changes back before the checks on the result, so later tests start from the original folder
  // whatever this one finds.
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(result, StatusNoLocaleDirectory);
  EXPECT_EQ(result, 3040);
  EXPECT_EQ(output, msg(15));

  // The status is the remainder after division by 256: 3040 = 11 * 256 + 224 gives 224, 255 stays
  // as it is, and 256 gives 0.
  struct Case {
    int result, status;
  } cases[] = {{0, 0}, {4, 4}, {12, 12}, {255, 255}, {StatusNoLocaleDirectory, 224}, {256, 0}};
  for (const Case& c : cases) EXPECT_EQ(exitStatusOf(c.result), c.status) << c.result;

  // Standard error is merged in, so the comparison also shows that nothing besides message 15 was
  // written to either stream.
  RunResult run = runCommand("cd " + site.path() + " && " + kProgram + " install /wdir n /nls /lang fr 2>&1");
  EXPECT_EQ(run.status, 224);
  EXPECT_EQ(run.output, msg(15));
}
