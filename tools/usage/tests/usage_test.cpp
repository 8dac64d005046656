// Every program of the output folder, asked for --help and given a command line
// it cannot take. Most print their usage: on standard output with status 0
// when asked, on standard error with status 2 otherwise. The programs whose
// command lines answer in words of their own (the remote-file tools' numbered
// messages, the help tool's command words, the repository server's option
// texts, the launchers' handing of options to the virtual machine, the
// navigation CGI's request text) keep them; their rows hold what they print,
// as the pages under docs/ give it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostile_files.h"

namespace {

namespace fs = std::filesystem;

enum class Stream { Out, Err, None };

struct Answer {
  std::vector<std::string> args;
  int status;
  Stream stream;        // where the text goes; the other stream stays empty
  std::string text;     // a line of it
};

struct ProgramRow {
  const char* program;
  Answer help, bad;
};

std::ostream& operator<<(std::ostream& os, const ProgramRow& r) { return os << r.program; }

const std::string kKtwBadFlag = "ktw: 7391-4408-6  An error occurred during processing.";
const std::string kKtwExtra = "ktw: 7391-4408-5  An error occurred during processing.";
const std::string kNoImage = "Exit due to error: 33 - Could not open image file";

const ProgramRow kRows[] = {
    // Usage of their own.
    {"esfimport", {{"--help"}, 0, Stream::Out, "usage: esfimport IN OUT"},
     {{"only.esf"}, 2, Stream::Err, "usage: esfimport IN OUT"}},
    {"esfdump", {{"--help"}, 0, Stream::Out, "usage: esfdump IN [OUT]"},
     {{}, 2, Stream::Err, "usage: esfdump IN [OUT]"}},
    {"esftokens", {{"--help"}, 0, Stream::Out, "usage: esftokens FILE"},
     {{"a.esf", "b.esf"}, 2, Stream::Err, "usage: esftokens FILE"}},
    {"esfdrive", {{"--help"}, 0, Stream::Out, "usage: esfdrive FILE"},
     {{"a.esf", "b.esf"}, 2, Stream::Err, "usage: esfdrive FILE"}},
    // The --target line goes on to say what the option overrides and sets.
    {"esfgen", {{"--help"}, 0, Stream::Out, "targSys and sets QYWENV to the target's class"},
     {{"--bogus", "parts.esf"}, 2, Stream::Err, "usage: esfgen [options] PARTS.esf"}},
    {"lalrgen", {{"--help"}, 0, Stream::Out, "usage: lalrgen [--layout statement|exchange|plain]"},
     {{"--layout", "statement"}, 2, Stream::Err, "usage: lalrgen [--layout statement|exchange|plain]"}},
    // Never started with arguments; without them it would keep running.
    {"KTWDMON", {{"--help"}, 0, Stream::Out, "usage: KTWDMON"},
     {{"now"}, 2, Stream::Err, "usage: KTWDMON"}},
    // Outside a web server (no GATEWAY_INTERFACE).
    {"qjbsrch", {{"--help"}, 0, Stream::Out, "usage: qjbsrch"},
     {{"words"}, 2, Stream::Err, "usage: qjbsrch"}},

    // The build's and the tests' own tools.
    {"cobcprep", {{"--help"}, 0, Stream::Out, "usage: cobcprep [--sql-calls] [--kept DIR] TARGET IN OUT"},
     {{"4", "in.cbl"}, 2, Stream::Err, "usage: cobcprep [--sql-calls] [--kept DIR] TARGET IN OUT"}},
    {"cdra_databuild", {{"--help"}, 0, Stream::Out, "usage: cdra_databuild <output folder>"},
     {{}, 2, Stream::Err, "usage: cdra_databuild <output folder>"}},
    {"ktwspaces", {{"--help"}, 0, Stream::Out, "usage: ktwspaces SOURCE.adl dcl|pln OUTPUT"},
     {{"a.adl", "space", "out"}, 2, Stream::Err, "usage: ktwspaces SOURCE.adl dcl|pln OUTPUT"}},
    {"wnqctbbuild", {{"--help"}, 0, Stream::Out, "usage: wnqctbbuild OUTPUT LOCAL-CP REMOTE-CP"},
     {{"out.ctb"}, 2, Stream::Err, "usage: wnqctbbuild OUTPUT LOCAL-CP REMOTE-CP"}},
    {"wnqmsgbuild", {{"--help"}, 0, Stream::Out, "usage: wnqmsgbuild SOURCE OUTPUT"},
     {{"messages.txt"}, 2, Stream::Err, "usage: wnqmsgbuild SOURCE OUTPUT"}},
    {"generate_fixture", {{"--help"}, 0, Stream::Out, "usage: generate_fixture FIXTURE TARGET APPLICATION"},
     {{"F1", "4"}, 2, Stream::Err, "usage: generate_fixture FIXTURE TARGET APPLICATION"}},
    {"randomapps", {{"--help"}, 0, Stream::Out, "usage: randomapps --esfgen PROGRAM [options]"},
     {{"--bogus"}, 2, Stream::Err, "usage: randomapps --esfgen PROGRAM [options]"}},

    // The test servers (stand-ins): asked, they answer before they listen.
    {"ddmtestsrv", {{"--help"}, 0, Stream::Out, "usage: ddmtestsrv --port-file FILE [--log FILE] [--script FILE]"},
     {{"--bogus"}, 1, Stream::Err, "ddmtestsrv: unknown option --bogus"}},
    {"uigateway", {{"--help"}, 0, Stream::Out, "usage: uigateway [--mode ok|badheader|badkey|early-close]"},
     {{"--bogus"}, 2, Stream::Err, "usage: uigateway [--mode ok|badheader|badkey|early-close]"}},
    {"wnqtcpsrv", {{"--help"}, 0, Stream::Out, "usage: wnqtcpsrv --port-file FILE [--log FILE] [--fail-commit]"},
     {{"--bogus"}, 2, Stream::Err, "usage: wnqtcpsrv --port-file FILE [--log FILE] [--fail-commit]"}},

    // Answers in their own words.
    {"ktwcfg", {{"--help"}, 1, Stream::Out, "ktw: 7391-4408-89  Usage: ktwcfg [-c] [-i] [-q] [input_filename [output_filename]]"},
     {{"-c", "in.cfg"}, 1, Stream::Out, kKtwExtra}},
    {"ktwnet", {{"--help"}, 1, Stream::Out, kKtwBadFlag},
     {{"\\\\m\\p", "\\\\s", "extra"}, 1, Stream::Out, kKtwExtra}},
    {"ktwlogon", {{"--help"}, 1, Stream::Out, kKtwBadFlag},
     {{"target", "user", "extra"}, 1, Stream::Out, kKtwExtra}},
    // --help is a command word no command has.
    {"rkqcfg", {{"--help"}, 12, Stream::Out, "Error in rkqcfg command"},
     {{"nosuchcommand"}, 12, Stream::Out, "For details on specific commands, type rkqcfg help command-name."}},
    // The arguments are the request text when the web server gives none.
    {"zvqwebx", {{"--help"}, 0, Stream::Out, "The CGI received a request it did not recognize."},
     {{}, 0, Stream::Out, "The CGI received a blank request"}},
    // Words it does not know are skipped; it never prints.
    {"helpctl", {{"--help"}, 0, Stream::None, ""}, {{"nosuchword"}, 0, Stream::None, ""}},
    {"talmn", {{"--help"}, 1, Stream::Out, "TALMN: TALMN started with an invalid option"},
     {{"x"}, 1, Stream::Out, "TALMN: Invalid option x, options must be preceeded by a '-'"}},
    {"talmnctl", {{"--help"}, 1, Stream::Out, "Unrecognized command option [--help]."},
     {{"stat", "-z"}, 1, Stream::Out, "Usage: TALMNCTL [command] [command modifiers] [<host>] [-P <port>]"}},
    // --help is taken as the input file.
    {"recconv", {{"--help"}, 1, Stream::Out, ": Input Error - invalid or incorrect parameter"},
     {{"in.txt", "out.dat"}, 1, Stream::Out, ": no conversion table named (/C:TABLE)"}},
    // Options beginning with "-" are the virtual machine's; no image is found.
    {"vex", {{"--help"}, 33, Stream::Err, kNoImage}, {{"-nosplash", "x"}, 33, Stream::Err, kNoImage}},
    {"ytvio", {{"--help"}, 33, Stream::Err, kNoImage}, {{"x", "y"}, 33, Stream::Err, kNoImage}},
    // Only the service host starts it.
    {"vexntsrv", {{"--help"}, 0, Stream::Out, "StartServiceCtrlDispatcher error"},
     {{"/srvName"}, 0, Stream::Out, "StartServiceCtrlDispatcher error"}},
};

class ProgramUsage : public testing::TestWithParam<ProgramRow> {
protected:
  void SetUp() override {
    // What would make a program take its command line otherwise: a web
    // server's request, a service start, messages sent to standard output.
    for (const char* name : {"GATEWAY_INTERFACE", "PATH_INFO", "SERVICE_HOST_SERVICE", "KTWTEST", "KTWADMN"})
      unsetenv(name);
    folder_ = fs::temp_directory_path() /
              ("program_usage_" + std::string(GetParam().program) + "_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "run");
  }
  void TearDown() override { fs::remove_all(folder_); }

  hostile::Result run(const Answer& a) const {
    hostile::Run r;
    r.argv = {std::string(OUTPUT_DIR) + "/" + GetParam().program};
    r.argv.insert(r.argv.end(), a.args.begin(), a.args.end());
    r.cwd = folder_;
    const std::string dir = folder_.string();
    r.env = {{"KTWUSER", dir}, {"XDG_RUNTIME_DIR", dir + "/run"}, {"KTW_SHM_PREFIX", "usage" + std::to_string(getpid())},
             {"SERVICE_HOST_DIR", dir + "/services"}, {"UI_RECORD_FILE", dir + "/ui.txt"}};
    r.seconds = 30;
    return hostile::run(r);
  }

  void expectAnswer(const Answer& a, const char* what) const {
    SCOPED_TRACE(what);
    const hostile::Result got = run(a);
    ASSERT_FALSE(got.timedOut);
    EXPECT_EQ(got.status, a.status) << got.out << got.err;
    const std::string& into = a.stream == Stream::Err ? got.err : got.out;
    const std::string& other = a.stream == Stream::Err ? got.out : got.err;
    if (a.stream == Stream::None) {
      EXPECT_EQ(got.out, "");
      EXPECT_EQ(got.err, "");
      return;
    }
    EXPECT_NE(into.find(a.text), std::string::npos) << "stdout:\n" << got.out << "stderr:\n" << got.err;
    // The launchers print their banner on standard output before they look
    // for the image; every other program keeps the other stream empty.
    const std::string program = GetParam().program;
    if (program == "vex" || program == "ytvio") EXPECT_EQ(other.find(a.text), std::string::npos) << other;
    else EXPECT_EQ(other, "");
  }

  fs::path folder_;
};

TEST_P(ProgramUsage, AnswersHelpAndABadCommandLine) {
  expectAnswer(GetParam().help, "--help");
  expectAnswer(GetParam().bad, "a command line it cannot take");
}

// The programs that take no options refuse one with their usage: a mistyped
// option is no file to read nor a folder to fill, and nothing is written.
TEST(ProgramUsageOptions, AProgramWithoutOptionsRefusesOne) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    const char* usage;
  } const cases[] = {
      {"esfdump", {"--no-such-option"}, "usage: esfdump IN [OUT]"},
      {"esfdump", {"-x", "out.bin"}, "usage: esfdump IN [OUT]"},
      {"esfdump", {"in.esf", "--no-such-option"}, "usage: esfdump IN [OUT]"},
      {"cdra_databuild", {"--no-such-option"}, "usage: cdra_databuild <output folder>"},
      {"cdra_databuild", {"-o"}, "usage: cdra_databuild <output folder>"},
  };
  const fs::path folder = fs::temp_directory_path() / ("program_usage_options_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args.back());
    fs::remove_all(folder);
    fs::create_directories(folder);
    // An input that is there, so that only the option is wrong.
    std::ofstream(folder / "in.esf") << ":QYWE 440\n";
    hostile::Run r;
    r.argv = {std::string(OUTPUT_DIR) + "/" + c.program};
    r.argv.insert(r.argv.end(), c.args.begin(), c.args.end());
    r.cwd = folder;
    r.seconds = 30;
    const hostile::Result got = hostile::run(r);
    ASSERT_FALSE(got.timedOut);
    EXPECT_EQ(got.status, 2) << got.out << got.err;
    EXPECT_NE(got.err.find(c.usage), std::string::npos) << got.err;
    EXPECT_EQ(got.out, "");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"in.esf"});
  }
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramUsage, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<ProgramRow>& info) { return std::string(info.param.program); });

}  // namespace
