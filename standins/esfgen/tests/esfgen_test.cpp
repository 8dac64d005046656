// esfgen as a user runs it: the program started on the shipped fixtures, its
// output folder compared byte for byte with the golden runner's goldens, its
// refusals and its exit codes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cobccheck.h"
#include "fixtures.h"
#include "flow.h"
#include "goldens.h"
#include "sections.h"
#include "sink.h"

namespace fs = std::filesystem;

namespace {

// 3 March 2000, 09:05:07.045 UTC: the golden runner's clock.
constexpr const char* kGoldenClock = "952074307.045";

struct Result {
  int status = -1;
  std::string out, err;
};

class Esfgen : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/esfgentestXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
    setenv("SOURCE_DATE_EPOCH", kGoldenClock, 1);
  }
  void TearDown() override {
    unsetenv("SOURCE_DATE_EPOCH");
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  // Runs esfgen with `args` (each one word), its output kept, under a time
  // limit; `shellLimits` (such as "ulimit -n 64") hold for this run alone.
  Result run(const std::vector<std::string>& args, const std::string& shellLimits = "") {
    std::string command = shellLimits.empty() ? "" : shellLimits + " && ";
    command += std::string("timeout 300 '") + ESFGEN_PROGRAM + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + work + "/stdout' 2>'" + work + "/stderr'";
    Result r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = testkit::readText(work + "/stdout");
    r.err = testkit::readText(work + "/stderr");
    return r;
  }
  std::string fixture(const std::string& name, const std::string& file) {
    return testkit::fixtureRoot() + "/" + name + "/" + file;
  }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = work + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The files of a folder, as the golden runner collects a run's.
  testkit::GenerationRun filesOf(const std::string& dir) {
    testkit::GenerationRun r;
    r.rc = 0;
    for (const auto& e : fs::directory_iterator(dir))
      r.files[e.path().filename().string()] = testkit::readText(e.path().string());
    return r;
  }

  std::string work;
};

std::string capitals(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string describe(const Result& r) { return "status " + std::to_string(r.status) + "\n" + r.out + r.err; }

// Each fixture's run writes exactly the files of its goldens, byte for byte.
TEST_F(Esfgen, WritesTheGoldensOfTheShippedFixtures) {
  struct Case {
    const char* fixture;
    const char* golden;
    std::vector<std::string> options;
  } const cases[] = {
      {"F1", "F1/4", {"--target", "4"}},
      {"F1", "F1/7", {"--target", "YULBATCH"}},
      {"F6", "F6/2", {"--target", "2", "--mapgroup", "GRP"}},
      {"F7", "F7/4",
       {"--application", "TABAPP", "--table", "STATES", "--table", "CODES", "--table", "RANGES", "--table",
        "MSGENU"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    const std::string out = work + "/" + c.golden;
    std::vector<std::string> args = {"--out", out, "--control", fixture(c.fixture, "control.txt")};
    if (fs::exists(fixture(c.fixture, "structure.txt")))
      args.insert(args.end(), {"--structure", fixture(c.fixture, "structure.txt")});
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(fixture(c.fixture, "parts.esf"));
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << describe(r);
    const testkit::GenerationRun written = filesOf(out);
    EXPECT_EQ(testkit::checkGoldens(c.golden, written), "") << describe(r);
    // Every file of the golden folder is there (its variant folders are other runs').
    for (const auto& e : fs::directory_iterator(testkit::goldenRoot() + "/" + c.golden)) {
      if (!e.is_regular_file()) continue;
      std::string name = e.path().filename().string();
      if (name.ends_with(".hex")) name.resize(name.size() - 4);
      EXPECT_TRUE(written.files.count(name)) << name;
      EXPECT_NE(r.out.find("wrote " + out + "/" + name + "\n"), std::string::npos) << name << "\n" << r.out;
    }
    EXPECT_NE(r.out.find("files written to " + out), std::string::npos) << r.out;
  }
}

// With SOURCE_DATE_EPOCH set, a second run gives the same bytes, the run's
// date and time among them.
TEST_F(Esfgen, SameSourceDateGivesTheSameFiles) {
  setenv("SOURCE_DATE_EPOCH", "1234567890", 1);
  const std::vector<std::string> common = {"--control", fixture("F6", "control.txt"), "--target", "2",
                                           "--mapgroup", "GRP", fixture("F6", "parts.esf")};
  std::vector<std::string> first = {"--out", work + "/one"}, second = {"--out", work + "/two"};
  first.insert(first.end(), common.begin(), common.end());
  second.insert(second.end(), common.begin(), common.end());
  const Result a = run(first), b = run(second);
  ASSERT_EQ(a.status, 0) << describe(a);
  ASSERT_EQ(b.status, 0) << describe(b);
  const auto one = filesOf(work + "/one").files, two = filesOf(work + "/two").files;
  EXPECT_EQ(one, two);
  ASSERT_TRUE(one.count("GRP.CBL"));
  // 13 February 2009, 23:31:30 UTC.
  EXPECT_NE(one.at("GRP.CBL").find("\"23313000\""), std::string::npos);
  EXPECT_NE(one.at("GRP.CBL").find("\"20090213\""), std::string::npos);
}

// Each refusal names what is wrong and ends with its status, and nothing is
// written into the output folder.
TEST_F(Esfgen, Refusals) {
  const std::string control = fixture("F1", "control.txt"), parts = fixture("F1", "parts.esf");
  const std::string badKey = write("badkey.txt", "targSys = 4\nnoSuchKey = 1\n");
  const std::string longName = write("longname.txt", "targSys = 4\nmbrName = MUCHTOOLONG\n");
  const std::string badStructure = write("structure.txt", "APP1 1 Function MAINLINE\nAPP1 x Function B\n");
  const std::string badMember = write("badmember.txt", "targSys = 4\nmbrName = ../../X\n");
  const std::string unknownFunction =
      write("unknown.txt", "# application level type name\nAPP1 1 Function MAINLINE\nAPP1 2 Function ORD-REED\n");
  const std::string broken = write("broken.esf", ":QYWE 440\n:RECORD NAME=R ORG=INDEXED\n:ERECORD.\n");
  // Imports cleanly, but the generator finds no main process to start from.
  const std::string noMain =
      write("nomain.esf", ":QYWE 440\n:APPL NAME=APPX TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
                          ":MAINFUN NAME=NO-SUCH.\n:EMAINFUN.\n:EAPPL.\n");
  const std::string existing = work + "/existing";
  fs::create_directories(existing);
  std::ofstream(existing + "/APP1.CBL") << "kept\n";
  const std::string out = work + "/out";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string message;
  } const cases[] = {
      {"unknown application", {"--out", out, "--control", control, "--application", "CUSTAPP", parts}, 1,
       "esfgen: no application CUSTAPP in parts.esf\n"},
      {"unknown map group", {"--out", out, "--control", control, "--mapgroup", "NOGRP", parts}, 1,
       "esfgen: no map group NOGRP in parts.esf\n"},
      {"missing control file", {"--out", out, "--control", work + "/none.txt", parts}, 1,
       "esfgen: cannot read the control data " + work + "/none.txt: No such file or directory\n"},
      {"bad control key", {"--out", out, "--control", badKey, parts}, 1,
       "esfgen: " + badKey + ": line 2: no field noSuchKey\n"},
      {"name too long", {"--out", out, "--control", longName, parts}, 1,
       "esfgen: " + longName + ": line 2: mbrName \"MUCHTOOLONG\" is longer than 8 characters\n"},
      {"bad structure line", {"--out", out, "--control", control, "--structure", badStructure, parts}, 1,
       "esfgen: " + badStructure + ": line 2: want application, level, type and name\n"},
      {"missing exchange file", {"--out", out, "--control", control, work + "/none.esf"}, 1,
       "esfgen: cannot read the exchange file " + work + "/none.esf: No such file or directory\n"},
      {"member name with a path", {"--out", out, "--control", badMember, parts}, 1,
       "esfgen: " + badMember + ": line 2: mbrName \"../../X\" is not a member name"},
      {"structure list names a function the file lacks",
       {"--out", out, "--control", control, "--structure", unknownFunction, parts}, 1,
       "esfgen: " + unknownFunction + ": line 3: no function ORD-REED in parts.esf\n"},
      {"import with run code 8", {"--out", out, "--target", "4", broken}, 1,
       "esfgen: the import of " + broken + " ended with run code 8; nothing generated\n"},
      {"generation ends with an error", {"--out", out, "--target", "4", noMain}, 1,
       "esfgen: the generation of application APPX failed; its files are not kept\n"},
      {"existing output", {"--out", existing, "--control", control, "--application", "APP1", parts}, 1,
       "esfgen: " + existing + "/APP1.CBL already exists; give --force to replace it\n"},
      {"no file named", {"--out", out, "--control", control}, 2, "esfgen: no exchange file named\n"},
      {"two files named", {"--out", out, "--control", control, parts, parts}, 2,
       "esfgen: more than one exchange file named\n"},
      {"unknown option", {"--out", out, "--colour", parts}, 2, "esfgen: unknown option --colour\n"},
      {"option without value", {parts, "--control"}, 2, "esfgen: --control wants a value\n"},
      {"unknown target", {"--out", out, "--target", "99", parts}, 2, "esfgen: no target 99"},
      {"no target at all", {"--out", out, parts}, 2, "esfgen: no target: give --target or --control with targSys\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << describe(r);
    EXPECT_NE((r.err + r.out).find(c.message), std::string::npos) << describe(r);
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << describe(r);
  }
  EXPECT_EQ(testkit::readText(existing + "/APP1.CBL"), "kept\n");
  for (const auto& e : fs::directory_iterator(existing)) EXPECT_EQ(e.path().filename(), "APP1.CBL");
}

// A call that cannot write says why before it says anything else: an output
// folder that is a file is refused before the import, and a folder that
// already holds the files is refused without a word of the runs or the check
// (no "was generated", no "cobc accepts" before "nothing written").
TEST_F(Esfgen, ARefusedCallSaysOnlyWhy) {
  const std::string control = fixture("F1", "control.txt"), parts = fixture("F1", "parts.esf");
  const std::string file = write("plain.txt", "not a folder\n");
  const std::string full = work + "/full";
  const std::vector<std::string> app1 = {"--control", control, "--application", "APP1", parts};
  auto with = [&app1](std::vector<std::string> args) {
    args.insert(args.end(), app1.begin(), app1.end());
    return args;
  };
  ASSERT_EQ(run(with({"--out", full})).status, 0);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {"--out names a file", with({"--out", file}),
       "esfgen: " + file + " is a file, not a folder: --out names the folder the files go to\n"},
      {"--out names a folder inside a file", with({"--out", file + "/gen"}),
       "esfgen: " + file + " (in " + file + "/gen) is a file, not a folder: --out names the folder the files go to\n"},
      {"--keep-checked names a file", with({"--out", work + "/out", "--check", "--keep-checked", file}),
       "esfgen: " + file + " is a file, not a folder: --keep-checked names the folder the files go to\n"},
      {"a second call into a full folder", with({"--out", full}),
       "esfgen: " + full + "/APP1.CBL already exists; give --force to replace it\nesfgen: nothing written\n"},
      {"a second call into a full folder, checked", with({"--out", full, "--check"}),
       "esfgen: " + full + "/APP1.CBL already exists; give --force to replace it\nesfgen: nothing written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = run(c.args);
    EXPECT_EQ(r.status, 1) << describe(r);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << describe(r);
    for (const char* early : {"was generated", "cobc accepts", "return code", "wrote "})
      EXPECT_EQ(r.out.find(early), std::string::npos) << early << "\n" << describe(r);
    // A file where the folder should be is refused before the import.
    if (std::string(c.what).starts_with("--")) {
      EXPECT_EQ(r.out, "") << describe(r);
    }
    EXPECT_FALSE(fs::exists(work + "/out")) << describe(r);
  }
  EXPECT_EQ(testkit::readText(file), "not a folder\n");
}

// Control data that name no national language get English, the language of
// the shipped message and comment files: the program declares "ENU" and cobc
// takes it without a warning.
TEST_F(Esfgen, TheNationalLanguageDefaultsToEnglish) {
  std::string control = testkit::readText(fixture("F1", "control.txt"));
  const size_t at = control.find("targetNLS = 3\n");
  ASSERT_NE(at, std::string::npos);
  control.erase(at, std::strlen("targetNLS = 3\n"));
  const std::string out = work + "/out";
  const Result r = run({"--out", out, "--check", "--control", write("control.txt", control), "--structure",
                        fixture("F1", "structure.txt"), "--application", "APP1", fixture("F1", "parts.esf")});
  ASSERT_EQ(r.status, 0) << describe(r);
  const std::string program = testkit::readText(out + "/APP1.CBL");
  const size_t declared = program.find("QYWAPP-NLS-CODE         PIC X(3)");
  ASSERT_NE(declared, std::string::npos);
  EXPECT_NE(program.find("VALUE \"ENU\".", declared), std::string::npos);
  EXPECT_EQ(program.find("VALUE \"UNKNOWN\""), std::string::npos);
  EXPECT_NE(r.out.find("check APP1.CBL: cobc accepts the program"), std::string::npos) << describe(r);
  EXPECT_EQ(r.out.find("warning"), std::string::npos) << describe(r);
}

TEST_F(Esfgen, SourceDateMustBeSeconds) {
  setenv("SOURCE_DATE_EPOCH", "yesterday", 1);
  const Result r = run({"--out", work + "/out", "--target", "4", fixture("F1", "parts.esf")});
  EXPECT_EQ(r.status, 2) << describe(r);
  EXPECT_NE(r.err.find("SOURCE_DATE_EPOCH \"yesterday\""), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(work + "/out"));
}

// --force replaces what an earlier run left; every application of the file
// is generated when none is named.
TEST_F(Esfgen, ForceReplacesAndEveryApplicationIsTheDefault) {
  const std::string out = work + "/out";
  fs::create_directories(out);
  std::ofstream(out + "/APP1.CBL") << "old\n";
  const Result r = run({"--out", out, "--force", "--control", fixture("F1", "control.txt"), "--structure",
                        fixture("F1", "structure.txt"), fixture("F1", "parts.esf")});
  ASSERT_EQ(r.status, 0) << describe(r);
  EXPECT_EQ(testkit::readText(out + "/APP1.CBL"), testkit::readText(testkit::goldenRoot() + "/F1/4/APP1.CBL"));
  EXPECT_TRUE(fs::exists(out + "/CALLB1.CBL"));
  EXPECT_NE(r.out.find("esfgen: 2 of 2 generations done, 2 files written to " + out), std::string::npos) << r.out;
  // The scratch folders are gone.
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(out)) entries += e.path().filename().string()[0] != '.';
  EXPECT_EQ(entries, static_cast<size_t>(std::distance(fs::directory_iterator(out), fs::directory_iterator())));
}

// The shipped example on the batch target and on another one: the order run
// and its map group's program, their preparation and job files, every
// program accepted by cobc with the edits named and the compiled texts kept.
// The I/O routine sections of a program ("QYWSCAN-QYWP-1"), each with the
// process section it belongs to ("QYWP-1").
std::vector<std::pair<std::string, std::string>> ioRoutines(const std::vector<std::string>& program) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& line : program) {
    const std::string text = testkit::programText(line);
    if (!text.ends_with(" SECTION.") || text.starts_with(" ")) continue;
    const std::string name = text.substr(0, text.size() - 9);
    const std::string process = testkit::ioRoutineProcess(name);
    if (!process.empty()) out.push_back({name, process});
  }
  return out;
}

TEST_F(Esfgen, ExampleGeneratesAndChecksOnTwoBatchTargets) {
  const std::string example = ESFGEN_EXAMPLE_DIR;
  for (const char* target : {"KROBATCH", "YULBATCH"}) {
    SCOPED_TRACE(target);
    const std::string out = work + "/" + target + "/out", kept = work + "/" + target + "/kept";
    const Result r = run({"--out", out, "--check", "--keep-checked", kept, "--control", example + "/control.txt",
                          "--structure", example + "/structure.txt", "--target", target, "--application", "ORDRUN",
                          "--mapgroup", "ORDGRP", example + "/parts.esf"});
    ASSERT_EQ(r.status, 0) << describe(r);
    const auto written = filesOf(out).files;
    size_t programs = 0;
    for (const auto& [name, text] : written) {
      if (!name.ends_with(".CBL")) continue;
      ++programs;
      const std::string stem = name.substr(0, name.size() - 4);
      EXPECT_NE(r.out.find("check " + name + ": cobc accepts the program\n"), std::string::npos) << r.out;
      EXPECT_TRUE(fs::exists(kept + "/" + stem + ".cbl")) << name;
      for (const std::string& fault : testkit::checkFlow(text, esfhost::targetNumber(target)))
        ADD_FAILURE() << name << ": " << fault;
    }
    ASSERT_TRUE(written.count("ORDRUN.CBL")) << r.out;
    EXPECT_EQ(programs, 2u) << r.out;  // the order run and the map group's program
    // The order run reads, writes and prints (the totals, and a failed
    // read): each of its four processes' I/O routines is performed from that
    // process's own section.
    const std::vector<std::string> program = testkit::splitLines(written.at("ORDRUN.CBL"));
    const auto routines = ioRoutines(program);
    EXPECT_EQ(routines.size(), 4u);
    for (const auto& [routine, process] : routines) {
      const std::vector<std::string> section = testkit::sectionLines(program, process);
      EXPECT_TRUE(std::any_of(section.begin(), section.end(), [&](const std::string& l) {
        const std::string text = testkit::programText(l);
        return text.substr(std::min(text.find_first_not_of(' '), text.size())) == "PERFORM " + routine;
      })) << routine << " is not performed from " << process;
    }
    EXPECT_TRUE(written.count("ORDRUN.JCP") && written.count("ORDRUN.JCX") && written.count("ORDRUN.PRP")) << r.out;
    EXPECT_NE(r.out.find(": edit: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("refuses"), std::string::npos) << r.out;
    // Each run is named after its member, so no run replaces another's files.
    EXPECT_EQ(r.out.find("replaces"), std::string::npos) << r.out;
    EXPECT_NE(written.at("ORDRUN.PRP").find("QYWSRC ORDRUN "), std::string::npos) << written.at("ORDRUN.PRP");
    // The preparation commands name the output folder, not the run's scratch
    // folder, so a second run with the same clock writes the same bytes.
    EXPECT_NE(written.at("ORDRUN.PRP").find(capitals(out)), std::string::npos) << written.at("ORDRUN.PRP");
    EXPECT_EQ(written.at("ORDRUN.PRP").find(".ESFGEN-"), std::string::npos) << written.at("ORDRUN.PRP");
    const Result again = run({"--out", out, "--force", "--control", example + "/control.txt", "--structure",
                              example + "/structure.txt", "--target", target, "--application", "ORDRUN",
                              "--mapgroup", "ORDGRP", example + "/parts.esf"});
    ASSERT_EQ(again.status, 0) << describe(again);
    EXPECT_EQ(filesOf(out).files, written);
  }
}

// A program cobc accepts with warnings: the verdict, then each warning under
// the program's own name (the database calls pass the segment area twice).
TEST_F(Esfgen, CheckShowsTheWarningsOfAnAcceptedProgram) {
  const Result r = run({"--out", work + "/out", "--check", "--control", fixture("F3", "control.txt"), "--structure",
                        fixture("F3", "structure.txt"), "--target", "1", fixture("F3", "parts.esf")});
  ASSERT_EQ(r.status, 0) << describe(r);
  EXPECT_NE(r.out.find("check HDB1.CBL: cobc accepts the program\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("check HDB1.CBL: cobc: HDB1.cbl:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("duplicate USING BY REFERENCE item"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(".esfgen-"), std::string::npos) << r.out;
}

// The SQL of the SQL fixture (a row record on table ACCOUNTS, a process of
// every SQL option) through the check on the targets that write it in each
// layout: SQLite prepares every statement, each naming the row's table.
TEST_F(Esfgen, CheckPreparesTheSqlOfEveryProcess) {
  for (const char* target : {"4", "7", "3"}) {
    SCOPED_TRACE(std::string("target ") + target);
    const Result r = run({"--out", work + "/sql" + target, "--check", "--control", fixture("F2", "control.txt"),
                          "--target", target, fixture("F2", "parts.esf")});
    EXPECT_NE(r.out.find("check SQLAPP.CBL: cobc accepts the program\n"), std::string::npos) << describe(r);
    EXPECT_NE(r.out.find("check SQLAPP.CBL: SQL edit: WHERE CURRENT OF read as WHERE ROWID = ?"), std::string::npos)
        << describe(r);
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_NE(r.out.find("check SQLAPP.CBL: SQLite accepts the SQL ("), std::string::npos) << describe(r);
    EXPECT_EQ(r.out.find("SQLite refuses"), std::string::npos) << describe(r);
  }
}

// A row of two tables whose join condition compares a column that none of
// its items holds (O.CUST_ID): the check's tables hold the column, so the
// statement that reads the row is prepared as the database would take it.
TEST_F(Esfgen, CheckTakesTheColumnsOfAJoinCondition) {
  const std::string parts = write("join.esf",
                                  ":QYWE 440\n"
                                  ":APPL NAME=JOINAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
                                  ":MAINFUN NAME=J-INQ.\n"
                                  ":EMAINFUN.\n"
                                  ":EAPPL.\n"
                                  ":RECORD NAME=CUSTORD ORG=SQLROW\n"
                                  ":SQLTABLE TABLEID='CUSTOMERS' LABEL='C'\n"
                                  ":SQLTABLE TABLEID='ORDERS' LABEL='O'\n"
                                  ":JOINCON HOSTVAR='?'.\n"
                                  "O.CUST_ID = C.CUST_ID\n"
                                  ":EJOINCON.\n"
                                  ":RECDITEM NAME=CUST-ID USAGE=NONSHARED TYPE=BIN BYTES=4\n"
                                  "           COLNAME='C.CUST_ID' KEY=Y READONLY=Y\n"
                                  ":RECDITEM NAME=ORDER-NO USAGE=NONSHARED TYPE=BIN BYTES=4\n"
                                  "           COLNAME='O.ORDER_NO' READONLY=Y\n"
                                  ":ERECORD.\n"
                                  ":FUNC NAME=J-INQ OPTION=INQUIRY OBJECT=CUSTORD ERRRTN=QYWRTN\n"
                                  "           SINGROW=Y\n"
                                  ":EFUNC.\n");
  for (const char* target : {"4", "7"}) {
    SCOPED_TRACE(std::string("target ") + target);
    const Result r = run({"--out", work + "/join" + target, "--check", "--control", fixture("F2", "control.txt"),
                          "--target", target, parts});
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_NE(r.out.find("check JOINAPP.CBL: SQLite accepts the SQL ("), std::string::npos) << describe(r);
    EXPECT_EQ(r.out.find("SQLite refuses"), std::string::npos) << describe(r);
    const auto written = filesOf(work + "/join" + target).files;
    ASSERT_TRUE(written.count("JOINAPP.CBL")) << describe(r);
    EXPECT_NE(written.at("JOINAPP.CBL").find("O.CUST_ID = C.CUST_ID"), std::string::npos);
  }
}

// What the check cannot see in a program is still named: a form SQLite
// prepares that the host database does not take, on the line that accepts
// the SQL, and the statement a ";" of a process's clause made a comment.
TEST_F(Esfgen, CheckNamesWhatItCannotJudge) {
  std::string parts = testkit::readText(fixture("F2", "parts.esf"));
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"BALANCE = 0 WHERE ACCT_ID = :ACCT-ID\n", "BALANCE = 0 WHERE ACCT_ID == :ACCT-ID; DELETE FROM ACCOUNTS\n"}}) {
    const size_t at = parts.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    parts.replace(at, from.size(), to);
  }
  const Result r = run({"--out", work + "/out", "--check", "--control", fixture("F2", "control.txt"), "--target",
                        "4", write("parts.esf", parts)});
  EXPECT_EQ(r.status, 0) << describe(r);
  EXPECT_NE(r.out.find("check SQLAPP.CBL: SQL note: process ACCT-EXEC: line 1 of its SQLEXEC clause: the text after "
                       "\";\" is a comment, and no statement holds it: DELETE FROM ACCOUNTS\n"),
            std::string::npos)
      << describe(r);
  const size_t accepts = r.out.find("check SQLAPP.CBL: SQLite accepts the SQL (");
  ASSERT_NE(accepts, std::string::npos) << describe(r);
  const std::string line = r.out.substr(accepts, r.out.find('\n', accepts) - accepts);
  EXPECT_NE(line.find("checked by their shape); prepared by SQLite; not a host-database form: == (line "),
            std::string::npos)
      << line;
  EXPECT_NE(line.find(", process ACCT-EXEC)"), std::string::npos) << line;
}

// Every file of a run that holds a program, whatever its extension, is named
// in a verdict of cobc that accepts it; `programs` gets how many there were.
void expectEveryProgramAccepted(const std::map<std::string, std::string>& written, const Result& r,
                                size_t& programs) {
  programs = 0;
  for (const auto& [name, text] : written) {
    if (!cobccheck::holdsProgram(text)) continue;
    ++programs;
    EXPECT_NE(r.out.find("check " + name + ": cobc accepts the program\n"), std::string::npos) << name << "\n"
                                                                                              << r.out;
  }
}

// The example's application and map group, checked whole on every target
// esfgen takes: cobc accepts each program written. The map group is refused
// on the message-driven target, which has no device for its print map.
TEST_F(Esfgen, ExampleChecksOnEveryTarget) {
  const std::string example = ESFGEN_EXAMPLE_DIR;
  for (const int target : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17}) {
    SCOPED_TRACE(target);
    const std::string out = work + "/" + std::to_string(target);
    std::vector<std::string> args = {"--out", out, "--check", "--control", example + "/control.txt", "--structure",
                                     example + "/structure.txt", "--target", std::to_string(target),
                                     "--application", "ORDRUN"};
    if (target != 2) args.insert(args.end(), {"--mapgroup", "ORDGRP"});
    args.push_back(example + "/parts.esf");
    const Result r = run(args);
    EXPECT_EQ(r.status, 0) << describe(r);
    size_t programs = 0;
    expectEveryProgramAccepted(filesOf(out).files, r, programs);
    EXPECT_EQ(programs, target == 2 ? 1u : 2u) << r.out;
    EXPECT_EQ(r.out.find("refuses"), std::string::npos) << r.out;
    // The program of target 5 is a .TVX file.
    EXPECT_NE(r.out.find(target == 5 ? "check ORDRUN.TVX: cobc accepts" : "check ORDRUN.CBL: cobc accepts"),
              std::string::npos)
        << r.out;
  }
  const Result refused = run({"--out", work + "/2group", "--check", "--control", example + "/control.txt",
                              "--target", "2", "--mapgroup", "ORDGRP", example + "/parts.esf"});
  EXPECT_EQ(refused.status, 1) << describe(refused);
  EXPECT_NE(refused.out.find(".016.e"), std::string::npos) << describe(refused);
}

// Each shipped fixture on each target it has goldens for: the check of every
// program written passes.
TEST_F(Esfgen, EveryFixtureChecksOnItsGoldenTargets) {
  struct Case {
    const char* fixture;
    std::vector<int> targets;
    std::vector<std::string> options;
    size_t programs;      // on each target
    std::string control;  // added to the fixture's control data
  } const cases[] = {
      {"F1", {4, 5, 7, 17}, {}, 2, ""},
      {"F2", {4}, {}, 1, ""},
      {"F3", {1, 2}, {}, 1, ""},
      {"F4", {3, 5, 6, 8}, {}, 1, ""},
      {"F5", {2}, {}, 3, ""},
      {"F6", {2, 3, 5, 7, 8, 11}, {"--mapgroup", "GRP"}, 1, ""},
      // The goldens of 1 and 4 are of the sequential print variant.
      {"F6", {1, 4}, {"--mapgroup", "GRP"}, 1, "genMspSeq = 1\n"},
      {"F7", {4},
       {"--application", "TABAPP", "--table", "STATES", "--table", "CODES", "--table", "RANGES", "--table", "MSGENU"},
       5, ""},
      {"F8", {4}, {}, 2, ""},
  };
  for (const Case& c : cases)
    for (const int target : c.targets) {
      SCOPED_TRACE(std::string(c.fixture) + " on " + std::to_string(target));
      const std::string out = work + "/" + c.fixture + "-" + std::to_string(target);
      const std::string control =
          c.control.empty() ? fixture(c.fixture, "control.txt")
                            : write(std::string(c.fixture) + "-control.txt",
                                    testkit::readText(fixture(c.fixture, "control.txt")) + c.control);
      std::vector<std::string> args = {"--out", out, "--check", "--control", control, "--target",
                                       std::to_string(target)};
      if (fs::exists(fixture(c.fixture, "structure.txt")))
        args.insert(args.end(), {"--structure", fixture(c.fixture, "structure.txt")});
      args.insert(args.end(), c.options.begin(), c.options.end());
      args.push_back(fixture(c.fixture, "parts.esf"));
      const Result r = run(args);
      EXPECT_EQ(r.status, 0) << describe(r);
      size_t programs = 0;
      expectEveryProgramAccepted(filesOf(out).files, r, programs);
      EXPECT_EQ(programs, c.programs) << r.out;
    }
}

// Inputs that are no regular file, or over their bounds, end the call with a
// message that names the file before anything is made; a device that never
// ends is refused, not read.
TEST_F(Esfgen, InputsAreRegularFilesWithinTheirBounds) {
  const std::string control = fixture("F1", "control.txt"), parts = fixture("F1", "parts.esf");
  const std::string fifo = work + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string longLine = write("longline.txt", "targSys = 4\n# " + std::string(5000, 'x') + "\n");
  const std::string large = write("large.txt", std::string(2 << 20, '\n'));
  const std::string longStructure = write("longstructure.txt", "APP1 1 Function " + std::string(5000, 'A') + "\n");
  const std::string out = work + "/out";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"--control", "/dev/zero", parts}, "esfgen: the control data /dev/zero is not a regular file\n"},
      {{"--control", control, "--structure", "/dev/zero", parts},
       "esfgen: the structure list /dev/zero is not a regular file\n"},
      {{"--control", control, "/dev/zero"}, "esfgen: the exchange file /dev/zero is not a regular file\n"},
      {{"--control", control, fifo}, "esfgen: the exchange file " + fifo + " is not a regular file\n"},
      {{"--control", work, parts}, "esfgen: the control data " + work + " is not a regular file\n"},
      {{"--control", longLine, parts}, "esfgen: " + longLine + ": line 2 is longer than 4096 bytes\n"},
      {{"--control", large, parts}, "esfgen: the control data " + large + " is larger than 1048576 bytes\n"},
      {{"--control", control, "--structure", longStructure, parts},
       "esfgen: " + longStructure + ": line 1 is longer than 4096 bytes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"--out", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = run(args);
    EXPECT_EQ(r.status, 1) << describe(r);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << describe(r);
    EXPECT_FALSE(fs::exists(out)) << describe(r);
  }
}

// An input of the call is never replaced by what the call writes, whether it
// lies in the output folder under a generated name itself, through a link or
// as a hard link; nothing else is written either.
TEST_F(Esfgen, NeverWritesOverItsInputs) {
  const std::string control = fixture("F1", "control.txt"), parts = fixture("F1", "parts.esf");
  const std::string out = work + "/out";
  struct Case {
    const char* what;
    std::string input;  // the file the call reads, which must stay as it is
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"control data in the folder", out + "/APP1.CBL", {"--control", out + "/APP1.CBL", parts}},
      {"exchange file through a link", work + "/parts.esf", {"--control", control, out + "/APP1.CBL"}},
      {"exchange file in the folder, given by a link", work + "/parts.esf", {"--control", control, work + "/link.esf"}},
      {"structure list as a hard link", work + "/structure.txt",
       {"--control", control, "--structure", work + "/structure.txt", parts}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out);
    fs::create_directories(out);
    fs::remove(work + "/parts.esf");
    fs::remove(work + "/link.esf");
    fs::remove(work + "/structure.txt");
    fs::copy_file(parts, work + "/parts.esf");
    fs::copy_file(fixture("F1", "structure.txt"), work + "/structure.txt");
    if (c.input == out + "/APP1.CBL") fs::copy_file(control, out + "/APP1.CBL");
    else if (std::string(c.what).find("hard link") != std::string::npos)
      fs::create_hard_link(work + "/structure.txt", out + "/APP1.CBL");
    else if (std::string(c.what).find("given by a link") != std::string::npos) {
      fs::rename(work + "/parts.esf", out + "/APP1.CBL");
      fs::create_symlink(out + "/APP1.CBL", work + "/link.esf");
    } else
      fs::create_symlink(work + "/parts.esf", out + "/APP1.CBL");
    const std::string before = testkit::readText(out + "/APP1.CBL");
    std::vector<std::string> args = {"--out", out, "--force", "--application", "APP1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = run(args);
    EXPECT_EQ(r.status, 1) << describe(r);
    EXPECT_NE(r.err.find("esfgen: " + out + "/APP1.CBL is the "), std::string::npos) << describe(r);
    EXPECT_NE(r.err.find("an input is never replaced\n"), std::string::npos) << describe(r);
    EXPECT_EQ(testkit::readText(out + "/APP1.CBL"), before);
    for (const auto& e : fs::directory_iterator(out)) EXPECT_EQ(e.path().filename(), "APP1.CBL");
  }
}

// With --force every file to be replaced is checked before the first one is:
// a folder under an output's name replaces nothing. A dangling link under an
// output's name is there, and stays without --force.
TEST_F(Esfgen, AllOrNothing) {
  const std::string out = work + "/out";
  const std::vector<std::string> common = {"--control", fixture("F1", "control.txt"), "--structure",
                                           fixture("F1", "structure.txt"), fixture("F1", "parts.esf")};
  fs::create_directories(out + "/CALLB1.CBL");
  std::ofstream(out + "/APP1.CBL") << "old\n";
  std::vector<std::string> args = {"--out", out, "--force"};
  args.insert(args.end(), common.begin(), common.end());
  Result r = run(args);
  EXPECT_EQ(r.status, 1) << describe(r);
  EXPECT_NE(r.err.find("esfgen: " + out + "/CALLB1.CBL is a folder\nesfgen: nothing written\n"), std::string::npos)
      << describe(r);
  EXPECT_EQ(testkit::readText(out + "/APP1.CBL"), "old\n");
  EXPECT_TRUE(fs::is_empty(out + "/CALLB1.CBL"));

  fs::remove_all(out);
  fs::create_directories(out);
  fs::create_symlink(work + "/nowhere", out + "/APP1.CBL");
  args = {"--out", out};
  args.insert(args.end(), common.begin(), common.end());
  r = run(args);
  EXPECT_EQ(r.status, 1) << describe(r);
  EXPECT_NE(r.err.find("esfgen: " + out + "/APP1.CBL already exists; give --force to replace it\n"), std::string::npos)
      << describe(r);
  EXPECT_TRUE(fs::is_symlink(out + "/APP1.CBL"));
  EXPECT_FALSE(fs::exists(work + "/nowhere"));
  EXPECT_FALSE(fs::exists(out + "/CALLB1.CBL"));
  // With --force the link itself is replaced; what it named is not made.
  args.insert(args.begin() + 2, "--force");
  r = run(args);
  EXPECT_EQ(r.status, 0) << describe(r);
  EXPECT_FALSE(fs::is_symlink(out + "/APP1.CBL"));
  EXPECT_FALSE(fs::exists(work + "/nowhere"));
}

// The folder of the checked texts follows the output folder's rules: a text
// already there stays without --force, and a link there is replaced, never
// written through.
TEST_F(Esfgen, KeptTextsFollowTheOutputFoldersRules) {
  const std::string out = work + "/out", kept = work + "/kept", outside = work + "/outside.txt";
  fs::create_directories(kept);
  std::ofstream(outside) << "outside\n";
  fs::create_symlink(outside, kept + "/APP1.cbl");
  const std::vector<std::string> args = {"--out", out, "--check", "--keep-checked", kept, "--control",
                                         fixture("F1", "control.txt"), "--application", "APP1",
                                         fixture("F1", "parts.esf")};
  Result r = run(args);
  EXPECT_EQ(r.status, 1) << describe(r);
  EXPECT_NE(r.err.find("esfgen: " + kept + "/APP1.cbl already exists; give --force to replace it\n"),
            std::string::npos)
      << describe(r);
  EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << describe(r);
  EXPECT_TRUE(fs::is_symlink(kept + "/APP1.cbl"));

  std::vector<std::string> forced = args;
  forced.insert(forced.begin() + 2, "--force");
  r = run(forced);
  EXPECT_EQ(r.status, 0) << describe(r);
  EXPECT_EQ(testkit::readText(outside), "outside\n");
  EXPECT_FALSE(fs::is_symlink(kept + "/APP1.cbl"));
  EXPECT_NE(testkit::readText(kept + "/APP1.cbl").find("PROGRAM-ID."), std::string::npos);
  EXPECT_NE(r.out.find("kept " + kept + "/APP1.cbl\n"), std::string::npos) << r.out;
  for (const auto& e : fs::directory_iterator(kept))
    EXPECT_EQ(e.path().filename().string().rfind(".esfgen-", 0), std::string::npos) << e.path();
}

// The scratch folders of runs that are gone (killed, say) are removed by the
// next run; one whose run still holds it stays, and a link is not followed.
TEST_F(Esfgen, ScratchFoldersOfDeadRunsAreRemoved) {
  const std::string out = work + "/out", outside = work + "/outside";
  fs::create_directories(out + "/.esfgen-DEAD01");
  std::ofstream(out + "/.esfgen-DEAD01/APP1.CBL") << "half\n";
  fs::create_directories(out + "/.esfgen-DEAD02");
  std::ofstream(out + "/.esfgen-DEAD02/.esfgen-run") << "";
  fs::create_directories(out + "/.esfgen-LIVE01");
  fs::create_directories(outside);
  std::ofstream(outside + "/keep.txt") << "keep\n";
  fs::create_directory_symlink(outside, out + "/.esfgen-LINK01");
  // A living run's lock.
  const int fd = ::open((out + "/.esfgen-LIVE01/.esfgen-run").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);
  const Result r = run({"--out", out, "--control", fixture("F1", "control.txt"), "--application", "APP1",
                        fixture("F1", "parts.esf")});
  ::close(fd);
  EXPECT_EQ(r.status, 0) << describe(r);
  EXPECT_FALSE(fs::exists(out + "/.esfgen-DEAD01"));
  EXPECT_FALSE(fs::exists(out + "/.esfgen-DEAD02"));
  EXPECT_TRUE(fs::exists(out + "/.esfgen-LIVE01/.esfgen-run"));
  EXPECT_TRUE(fs::is_symlink(out + "/.esfgen-LINK01"));
  EXPECT_EQ(testkit::readText(outside + "/keep.txt"), "keep\n");
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(out)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{".esfgen-LIVE01", ".esfgen-LINK01", "APP1.CBL"}));
}

// One call generates any number of applications: its runs share one lock, so
// a call of more applications than the process may open files succeeds.
TEST_F(Esfgen, ManyApplicationsInOneCallUnderALowOpenFileLimit) {
  constexpr int kApplications = 200, kOpenFiles = 64;
  std::string text = ":QYWE 440\n";
  for (int i = 0; i < kApplications; ++i)
    text += ":APPL NAME=A" + std::to_string(1000 + i) +
            " TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n:MAINFUN NAME=MAINLINE.\n:EMAINFUN.\n:EAPPL.\n";
  text += ":FUNC NAME=MAINLINE OPTION=EXECUTE\n:BEFORE.\nQYWRTN;\n:EBEFORE.\n:EFUNC.\n";
  const std::string parts = write("many.esf", text), out = work + "/out";
  const Result r = run({"--out", out, "--target", "4", parts}, "ulimit -n " + std::to_string(kOpenFiles));
  ASSERT_EQ(r.status, 0) << describe(r).substr(0, 4000);
  EXPECT_EQ(r.err, "");
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(out)) left.insert(e.path().filename().string());
  EXPECT_EQ(left.size(), static_cast<size_t>(kApplications));
  for (int i = 0; i < kApplications; ++i) EXPECT_TRUE(left.count("A" + std::to_string(1000 + i) + ".CBL")) << i;
  const std::string summary = std::to_string(kApplications) + " of " + std::to_string(kApplications) +
                              " generations done, " + std::to_string(kApplications) + " files written";
  EXPECT_NE(r.out.find(summary), std::string::npos) << r.out.substr(r.out.size() - std::min<size_t>(r.out.size(), 500));
}

// What a user reads: the import's messages with the file's own line numbers
// and the count of what it stored, each record whose column 72 continues its
// line noted, and standard output written before each error that follows it.
TEST_F(Esfgen, ImportMessagesNotesAndOrder) {
  std::string text = ":QYWE 440\n:ITEM NAME=FIRST TYPE=CHA BYTES=4 STRAY\n:EITEM.\n";
  text += ":ITEM NAME=THIRD TYPE=CHA\r\n";
  text += std::string(71, ' ') + "\n";                     // blank to column 72: no note
  text += std::string(71, ' ') + " X\n";                   // column 73 only: no note
  text += "  BYTES=12" + std::string(61, ' ') + "X\n";      // column 72: line 7
  text += ":EITEM." + std::string(64, ' ') + "Y\r\n";       // column 72 before CR LF: line 8
  const std::string parts = write("parts.esf", text);
  const std::string command = std::string("'") + ESFGEN_PROGRAM + "' --out '" + work + "/out' --target 4 '" + parts +
                              "' >'" + work + "/both' 2>&1";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const std::string both = testkit::readText(work + "/both");
  EXPECT_NE(both.find("esfgen: " + parts + ": line 7: column 72 is not blank: the line goes on in the next record\n"),
            std::string::npos)
      << both;
  EXPECT_NE(both.find("esfgen: " + parts + ": line 8: column 72 is not blank"), std::string::npos) << both;
  EXPECT_EQ(both.find(": line 5: column 72"), std::string::npos) << both;
  EXPECT_EQ(both.find(": line 6: column 72"), std::string::npos) << both;
  const size_t summary = both.find("esfgen: import of " + parts + ": run code 8, 1 members stored\n");
  EXPECT_NE(summary, std::string::npos) << both;
  const size_t message = both.find("  message 1288 line 2 'STRAY' ':ITEM': STRAY is not expected after :ITEM\n");
  EXPECT_NE(message, std::string::npos) << both;
  const size_t refusal = both.find("esfgen: the import of " + parts + " ended with run code 8");
  ASSERT_NE(refusal, std::string::npos) << both;
  EXPECT_LT(summary, message) << both;
  EXPECT_LT(message, refusal) << both;
}

// The note names only the records the import goes on from: a statement line
// whose column 72 is not blank goes on in the next record at level 430 and
// is a line of its own at level 440, where nothing is noted; a keyword line
// goes on at both. (The comment's next record reads as a comment both ways.)
TEST_F(Esfgen, TheColumn72NoteNamesOnlyTheRecordsTheImportGoesOnFrom) {
  auto ending = [](const std::string& text, char last) { return text + std::string(71 - text.size(), ' ') + last; };
  const struct {
    const char* level;
    bool statementNoted;
  } cases[] = {{"430", true}, {"440", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const std::string text = std::string(":QYWE ") + c.level + "\n" +
                             ending(":APPL NAME=A1 TYPE=MAINBATCH", '-') + "\n EXECMODE=NONSEGMENTED\n" +
                             ":MAINFUN NAME=MAINLINE.\n:EMAINFUN.\n:EAPPL.\n"
                             ":FUNC NAME=MAINLINE OPTION=EXECUTE\n:BEFORE.\n" +
                             ending("QYWRTN; /* a comment that reaches column 72", 'X') + "\n/*\n" +
                             ":EBEFORE.\n:EFUNC.\n";
    const std::string parts = write(std::string("level") + c.level + ".esf", text);
    const Result r = run({"--out", work + "/out" + c.level, "--target", "4", parts});
    EXPECT_EQ(r.status, 0) << describe(r);
    const std::string note = ": column 72 is not blank: the line goes on in the next record\n";
    EXPECT_NE(r.err.find("esfgen: " + parts + ": line 2" + note), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("esfgen: " + parts + ": line 9" + note) != std::string::npos, c.statementNoted) << r.err;
    EXPECT_EQ(r.err.find(note, r.err.find(note) + 1) != std::string::npos, c.statementNoted) << r.err;
  }
}

// Runs that share a member name write some files of one name: the summary
// counts the files in the folder, not the files the runs wrote.
TEST_F(Esfgen, SummaryCountsTheFilesOnDisk) {
  const std::string example = ESFGEN_EXAMPLE_DIR, out = work + "/out";
  const std::string control = write("control.txt", testkit::readText(example + "/control.txt") + "mbrName = ORDRUN\n");
  const Result r = run({"--out", out, "--control", control, "--structure", example + "/structure.txt",
                        "--application", "ORDRUN", "--mapgroup", "ORDGRP", example + "/parts.esf"});
  ASSERT_EQ(r.status, 0) << describe(r);
  EXPECT_NE(r.out.find("replaces the one of"), std::string::npos) << r.out;
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(out)) files += e.path().filename().string()[0] != '.';
  EXPECT_NE(r.out.find("2 of 2 generations done, " + std::to_string(files) + " files written to " + out + "\n"),
            std::string::npos)
      << files << "\n"
      << r.out;
}

// The help names every target --target takes, by number and class, and
// which of them run here.
TEST_F(Esfgen, HelpListsTheTargets) {
  const Result r = run({"--help"});
  ASSERT_EQ(r.status, 0) << describe(r);
  const size_t from = r.out.find("Targets (--target NUMBER or NAME):");
  ASSERT_NE(from, std::string::npos) << r.out;
  const std::string list = r.out.substr(from);
  for (const char* target : {" 1 ZORBMP,", " 2 ZORVS,", " 3 KROTOVA,", " 4 KROBATCH,", " 5 QL5TOVA,", " 6 BAW,",
                             " 7 YULBATCH,", " 8 YULTOVA,", " 11 KS700,", " 16 JWJIX,", " 17 JWBATCH."})
    EXPECT_NE(list.find(target), std::string::npos) << target << "\n" << r.out;
  EXPECT_NE(list.find("targets 4 and 7 run here"), std::string::npos) << r.out;
}

// A call is one unit: when the order run's logic names an item no part
// defines, the map group and the table that generate are not written either,
// and the same command, once the logic is mended, writes all three without
// --force.
TEST_F(Esfgen, ACallWithAFailedRunWritesNothingAndTheMendedCallWritesAll) {
  const std::string example = ESFGEN_EXAMPLE_DIR, out = work + "/out";
  const std::string good = testkit::readText(example + "/parts.esf");
  const std::string line = "WS-READ = WS-READ + 1;";
  ASSERT_NE(good.find(line), std::string::npos);
  std::string broken = good;
  broken.replace(broken.find(line), line.size(), "WS-READX = WS-READ + 1;");
  const std::string parts = work + "/parts.esf";
  const std::vector<std::string> command = {"--out", out, "--control", example + "/control.txt", "--structure",
                                            example + "/structure.txt", "--target", "4", "--application", "ORDRUN",
                                            "--mapgroup", "ORDGRP", "--table", "REGIONS", parts};
  write("parts.esf", broken);
  Result r = run(command);
  EXPECT_EQ(r.status, 1) << describe(r);
  EXPECT_NE(r.out.find("item WS-READX is not defined"), std::string::npos) << describe(r);
  EXPECT_NE(r.out.find("2 of 3 generations done, 0 files written to " + out + "\n"), std::string::npos) << describe(r);
  EXPECT_NE(r.err.find("esfgen: 1 generation failed; nothing written, the runs that succeeded included\n"),
            std::string::npos)
      << describe(r);
  EXPECT_EQ(r.out.find("wrote "), std::string::npos) << describe(r);
  for (const auto& e : fs::directory_iterator(out))
    EXPECT_EQ(e.path().filename().string()[0], '.') << e.path() << " left by a call that failed";

  write("parts.esf", good);
  r = run(command);
  ASSERT_EQ(r.status, 0) << describe(r);
  EXPECT_NE(r.out.find("3 of 3 generations done"), std::string::npos) << describe(r);
  for (const char* program : {"ORDRUN.CBL", "ORDGRPP1.CBL", "REGIONS.CBL"})
    EXPECT_TRUE(fs::is_regular_file(out + "/" + program)) << program << "\n" << describe(r);
}

// Under an address-space limit below the 4 GiB part-memory region (common on
// shared machines) the help is shown as anywhere, and a call that needs part
// memory ends with status 1 and the limit named, not with an abort.
TEST_F(Esfgen, RunsUnderAnAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer maps its shadow memory (terabytes of address space) at start, so no process "
                  "of this build runs under an address-space limit; a build without sanitizers runs this test";
#endif
  const auto limited = [&](const std::string& args) {
    const std::string command = "ulimit -v 2000000 && exec timeout 60 '" + std::string(ESFGEN_PROGRAM) + "' " + args +
                                " >'" + work + "/stdout' 2>'" + work + "/stderr'";
    Result r;
    const int raw = std::system(("sh -c \"" + command + "\"").c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = testkit::readText(work + "/stdout");
    r.err = testkit::readText(work + "/stderr");
    return r;
  };
  Result r = limited("--help");
  EXPECT_EQ(r.status, 0) << describe(r);
  EXPECT_NE(r.out.find("usage: esfgen"), std::string::npos) << describe(r);
  r = limited("--out '" + work + "/out' --control '" + fixture("F1", "control.txt") + "' '" +
              fixture("F1", "parts.esf") + "'");
  EXPECT_EQ(r.status, 1) << describe(r);
  EXPECT_NE(r.err.find("part memory: cannot reserve the 4 GiB part-memory region under the address-space limit of "
                       "2000000 KiB (ulimit -v)"),
            std::string::npos)
      << describe(r);
}

}  // namespace
