// esfgen as a user runs it: the program started on the shipped fixtures, its
// output folder compared byte for byte with the golden runner's goldens, its
// refusals and its exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

  // Runs esfgen with `args` (each one word), its output kept.
  Result run(const std::vector<std::string>& args) {
    std::string command = std::string("'") + ESFGEN_PROGRAM + "'";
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
       "esfgen: cannot read the control data " + work + "/none.txt\n"},
      {"bad control key", {"--out", out, "--control", badKey, parts}, 1,
       "esfgen: " + badKey + ": line 2: no field noSuchKey\n"},
      {"name too long", {"--out", out, "--control", longName, parts}, 1,
       "esfgen: " + longName + ": line 2: mbrName \"MUCHTOOLONG\" is longer than 8 characters\n"},
      {"bad structure line", {"--out", out, "--control", control, "--structure", badStructure, parts}, 1,
       "esfgen: " + badStructure + ": line 2: want application, level, type and name\n"},
      {"missing exchange file", {"--out", out, "--control", control, work + "/none.esf"}, 1,
       "esfgen: cannot read the exchange file " + work + "/none.esf\n"},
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
      for (const std::string& fault : testkit::checkFlow(text)) ADD_FAILURE() << name << ": " << fault;
    }
    ASSERT_TRUE(written.count("ORDRUN.CBL")) << r.out;
    EXPECT_EQ(programs, 2u) << r.out;  // the order run and the map group's program
    // The order run reads, writes and prints: each of its three processes'
    // I/O routines is performed from that process's own section.
    const std::vector<std::string> program = testkit::splitLines(written.at("ORDRUN.CBL"));
    const auto routines = ioRoutines(program);
    EXPECT_EQ(routines.size(), 3u);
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
      {"F1", {4, 5, 7, 17}, {}, 2},
      {"F2", {4}, {}, 1},
      {"F3", {1, 2}, {}, 1},
      {"F4", {3, 5, 6, 8}, {}, 1},
      {"F5", {2}, {}, 3},
      {"F6", {2, 3, 5, 7, 8, 11}, {"--mapgroup", "GRP"}, 1},
      // The goldens of 1 and 4 are of the sequential print variant.
      {"F6", {1, 4}, {"--mapgroup", "GRP"}, 1, "genMspSeq = 1\n"},
      {"F7", {4},
       {"--application", "TABAPP", "--table", "STATES", "--table", "CODES", "--table", "RANGES", "--table", "MSGENU"},
       5},
      {"F8", {4}, {}, 2},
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

}  // namespace
