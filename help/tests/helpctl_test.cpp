// The help launcher run as a program against the help engine stand-in, whose
// log shows each call with the engine variables at that moment.
#include <gtest/gtest.h>

#include <chrono>

#include "test_util.h"

namespace {

const std::string kLauncher = std::string(OUTPUT_DIR) + "/helpctl";

struct Launch {
  std::string log;
  int status;
};

// The scratch folder is new for each launch, so the returned log holds the calls of this run
// alone; it is read before the folder goes out of scope. With secondMs at "0" the wait words cost
// no time.
Launch launch(const std::string& words, const std::string& secondMs = "0") {
  TempDir dir;
  // Both engine variables are cleared first, or values from the caller's environment would show up
  // in the log. The words are pasted unquoted, so the shell splits them and turns '' into an empty
  // argument.
  RunResult r = runCommand("env -u HTMLHELP_HIDDEN -u HTML_DBCSFDLX ZVQELP10_LOG=" + dir.file("engine.log") +
                           " HELPCTL_SECOND_MS=" + secondMs + " " + kLauncher + " " + words + " 2>&1");
  EXPECT_EQ(r.output, "") << words;
  return {readFile(dir.file("engine.log")), r.status};
}

const std::string kPlain = " HTMLHELP_HIDDEN=(unset) HTML_DBCSFDLX=(unset)\n";

// Words act on what follows them: after "daemon" a start is call 21, without it 20. In "sbcs
// settings both" call 15 still sees NO, and the later status call sees BOTH.
TEST(HelpLauncher, WordsBecomeEngineCalls) {
  struct Case {
    const char* words;
    std::string log;
  } cases[] = {
      {"", ""},
      {"daemon start stop", "StartHelpApps(21)" + kPlain + "StartHelpApps(27)" + kPlain},
      {"server daemon start", "StartHelpApps(21)" + kPlain},
      {"START LOCAL STOP", "StartHelpApps(20)" + kPlain + "StartHelpApps(23)" + kPlain + "StartHelpApps(26)" + kPlain},
      {"server local", "StartHelpApps(25)" + kPlain},
      {"hide open x.htm", "HtmlHelp(x.htm, 14, 0) HTMLHELP_HIDDEN=1 HTML_DBCSFDLX=(unset)\n"},
      {"Hide Open x.htm", "HtmlHelp(x.htm, 14, 0) HTMLHELP_HIDDEN=1 HTML_DBCSFDLX=(unset)\n"},
      {"open", ""},
      {"open ''", ""},
      {"dbcs instance 2 status",
       "HtmlHelp(2, 40, 0) HTMLHELP_HIDDEN=(unset) HTML_DBCSFDLX=YES\n"
       "HtmlHelp((none), 29, 0) HTMLHELP_HIDDEN=(unset) HTML_DBCSFDLX=YES\n"},
      {"sbcs settings both status",
       "HtmlHelp((none), 15, 0) HTMLHELP_HIDDEN=(unset) HTML_DBCSFDLX=NO\n"
       "HtmlHelp((none), 29, 0) HTMLHELP_HIDDEN=(unset) HTML_DBCSFDLX=BOTH\n"},
      {"instance", "HtmlHelp((none), 40, 0)" + kPlain},
      {"bogus wait 3 wait start", ""},  // WAIT consumes "start"
      {"opener starter", ""},
  };
  for (const Case& c : cases) {
    Launch l = launch(c.words);
    EXPECT_EQ(l.status, 0) << c.words;
    EXPECT_EQ(l.log, c.log) << c.words;
  }
}

TEST(HelpLauncher, OpenWaitsTenSecondsEvenWithoutAFile) {
  // One second shortened to 30 ms: OPEN waits 300 ms, a second OPEN as long again.
  for (const char* words : {"open", "open x.htm"}) {
    auto begin = std::chrono::steady_clock::now();
    Launch l = launch(words, "30");
    auto elapsed = std::chrono::steady_clock::now() - begin;
    // A lower bound is enough, since starting the program adds time of its own.
    EXPECT_GE(elapsed, std::chrono::milliseconds(300)) << words;
    EXPECT_EQ(l.status, 0);
  }
}

}  // namespace
