// The mistakes of the message table: each is made on some seed and changes
// the application, its folder names the message it must raise, the list of
// the generator's user-fault messages agrees with the message file, and the
// judge wants the expected number naming the name in esfgen's own lines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "coverage.h"
#include "mistakes.h"
#include "randomrun.h"

namespace ra = testkit::randomapps;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(MessageMistakes, EachIsMadeOnASeedAndItsFolderNamesTheMessage) {
  std::set<std::string> names;
  ra::ValidDraws draws;  // the valid draws of the first look, shared by every mistake
  // A second set of draws, apart from the first, for the mistake made again
  // on its seed; and each seed's valid application of the default features.
  ra::ValidDraws fresh;
  std::map<uint64_t, ra::Application> valids;
  // One table counts every folder: each count adds the folder's message.
  ra::Coverage c;
  for (size_t i = 0; i < ra::messageMistakes().size(); ++i) {
    const ra::MessageMistake& m = ra::messageMistakes()[i];
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(names.insert(m.name).second) << "two mistakes of one name";
    uint64_t seed = 0;
    const ra::Application a = ra::drawMessageMistake(1, ra::defaultFeatures(), i, 64, &seed, &draws);
    ASSERT_EQ(a.mistake, ra::kMistakeMessages) << "no seed of 1 to 64 holds it";
    if (!valids.count(seed)) valids.emplace(seed, ra::drawValid(seed, ra::defaultFeatures()));
    const ra::Application& valid = valids.at(seed);
    EXPECT_TRUE(a.parts != valid.parts || a.structure != valid.structure ||
                a.batchApplications != valid.batchApplications)
        << "the mistake changed nothing";
    // Only a mistake that says so writes a record past column 71, and one
    // that says so writes one.
    if (!a.longRecords)
      for (const std::string& l : ra::longRecords(a.parts)) ADD_FAILURE() << "seed " << seed << ": " << l;
    else
      EXPECT_FALSE(ra::longRecords(a.parts).empty());
    // The same seed makes the same mistake, drawn afresh.
    const ra::Application again = ra::drawMessageMistake(seed, ra::defaultFeatures(), i, 1, nullptr, &fresh);
    EXPECT_EQ(again.parts, a.parts);
    EXPECT_EQ(again.expected, a.expected);
    ra::Expectation e;
    ASSERT_TRUE(ra::parseExpectation(a.expected, e)) << a.expected;
    EXPECT_EQ(e.source, m.source);
    EXPECT_EQ(e.number, m.number);
    EXPECT_EQ(e.name, a.mistakeName);
    EXPECT_FALSE(e.name.empty());
    // The coverage table counts it from what the folder holds.
    const long counted = c.drawn(ra::messageEntry(m.source, m.number));
    c.count(a, {4});
    EXPECT_EQ(c.drawn(ra::messageEntry(m.source, m.number)), counted + 1);
  }
}

// The expectation reaches the folder, where the coverage and the judge read it.
TEST(MessageMistakes, TheFolderHoldsTheExpectation) {
  const ra::Application a = ra::drawMessageMistake(1, ra::defaultFeatures(), 0);
  char pattern[] = "mistakes-folder-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  ASSERT_TRUE(ra::writeFolder(a, pattern));
  EXPECT_EQ(readFile(std::string(pattern) + "/expected.txt"), a.expected);
  std::filesystem::remove_all(pattern);
  ra::Expectation e;
  EXPECT_FALSE(ra::parseExpectation("", e));
  EXPECT_FALSE(ra::parseExpectation("cobc 3 X\n", e));
  ASSERT_TRUE(ra::parseExpectation("generator 84 BREEC3\n", e));
  EXPECT_EQ(e.source, ra::MessageSource::Generator);
  EXPECT_EQ(e.number, 84);
  EXPECT_EQ(e.name, "BREEC3");
  EXPECT_FALSE(e.warning);
  const ra::Expectation warning{ra::MessageSource::Import, 1177, "BROW", true};
  EXPECT_EQ(ra::expectationText(warning), "import 1177 BROW warning\n");
  ASSERT_TRUE(ra::parseExpectation(ra::expectationText(warning), e));
  EXPECT_TRUE(e.warning);
  EXPECT_EQ(e.name, "BROW");
}

// A line belongs to the part whose start tag is the last before it: a map
// and a map group by GRPNAME, every other part by NAME.
TEST(MessageMistakes, ALineLiesInThePartAboveIt) {
  const std::string parts =
      ":QYWE 440\n"                                            // 1
      ":RECORD NAME=AWS ORG=WORKSTOR\n"                        // 2
      ":RECDITEM NAME=A-W1 LEVEL=03 TYPE=BIN BYTES=4\n"        // 3
      ":ERECORD.\n"                                            // 4
      ":MAP GRPNAME=AGRP MAPNAME=A1PM MAPSIZE=14 80\n"         // 5
      ":VFIELD ROW=001 COLUMN=002 TYPE=CHA BYTES=00001\n"      // 6
      ":MAPEDITS FLDFOLD=Y.\n"                                 // 7
      ":EMAP.\n";                                              // 8
  EXPECT_TRUE(ra::lineInPart(parts, 3, "AWS"));
  EXPECT_TRUE(ra::lineInPart(parts, 2, "AWS"));
  EXPECT_FALSE(ra::lineInPart(parts, 3, "A-W1"));
  EXPECT_TRUE(ra::lineInPart(parts, 7, "AGRP"));
  EXPECT_FALSE(ra::lineInPart(parts, 7, "A1PM"));
  EXPECT_FALSE(ra::lineInPart(parts, 6, "AWS"));
  EXPECT_FALSE(ra::lineInPart(parts, 1, "AWS"));
  EXPECT_FALSE(ra::lineInPart(parts, 0, "AWS"));
  EXPECT_FALSE(ra::lineInPart(parts, 9, "AGRP"));
}

// A process of the older form holds logic as a function does: a statement
// mistake made in it names the process, not the part before it.
TEST(MessageMistakes, AStatementInAnOlderProcessNamesTheProcess) {
  ra::Application app;
  app.parts =
      ":QYWE 440\n"                                      // 1
      ":GROUP NAME=A-G2 COMPT='ORDERS'\n"                // 2
      ":STMTS.\n"                                        // 3
      "A-W1 = 1;\n"                                      // 4
      ":ESTMTS.\n"                                       // 5
      ":EGROUP.\n"                                       // 6
      ":PROCESS NAME=A-P2 OPTION=EXECUTE\n"              // 7
      "           COMPT='ORDERS' DESC='AN OLDER PROCESS'\n"  // 8
      ":BEFORE.\n"                                       // 9
      "A-W1 = 2;\n"                                      // 10
      ":EBEFORE.\n"                                      // 11
      ":EPROCESS.\n";                                    // 12
  EXPECT_TRUE(ra::lineInPart(app.parts, 10, "A-P2"));
  EXPECT_FALSE(ra::lineInPart(app.parts, 10, "A-G2"));
  EXPECT_TRUE(ra::lineInPart(app.parts, 4, "A-G2"));
  for (const char* name : {"CharacterOfNoWord", "SemicolonMissing", "LiteralNotClosed", "EmptyLiteral"}) {
    SCOPED_TRACE(name);
    size_t index = 0;
    while (index < ra::messageMistakes().size() && std::string(ra::messageMistakes()[index].name) != name) ++index;
    ASSERT_LT(index, ra::messageMistakes().size());
    ra::Application a = app;
    ASSERT_TRUE(ra::makeMessageMistake(a, index, 7));
    EXPECT_EQ(a.mistakeName, "A-P2");
    ra::Expectation e;
    ASSERT_TRUE(ra::parseExpectation(a.expected, e)) << a.expected;
    EXPECT_EQ(e.name, "A-P2");
    // The statement went in after :BEFORE. (line 10 now).
    EXPECT_NE(a.parts, app.parts);
    EXPECT_TRUE(ra::lineInPart(a.parts, 10, "A-P2"));
  }
}

// Every error message of the generator's message file is a user fault the
// list names, or one of ours (an internal check) or of the installation.
// The structure list loses a function only where a batch application lists
// it: the database application is generated on one target alone, where the
// others would find the list whole.
TEST(MessageMistakes, TheStructureListLosesAFunctionOfABatchApplication) {
  size_t index = 0;
  while (index < ra::messageMistakes().size() && std::string(ra::messageMistakes()[index].name) != "StructureLacksFunction")
    ++index;
  ASSERT_LT(index, ra::messageMistakes().size());
  ra::Application app;
  app.parts =
      ":QYWE 440\n"
      ":FUNC NAME=A-F1 OPTION=EXECUTE\n"
      ":PARM NAME=A-P1 PARMTYPE=ITEM TYPE=BIN BYTES=4\n"
      ":EFUNC.\n"
      ":FUNC NAME=CTLY2 OPTION=EXECUTE\n"
      ":PARM NAME=CTP2-BIN PARMTYPE=ITEM TYPE=BIN BYTES=4\n"
      ":EFUNC.\n";
  app.batchApplications = {"AAPP"};
  app.hierarchicalApplications = {"HAPP"};
  app.structure = "AAPP 1 Function A-MAIN\nAAPP 2 Function A-F1\nHAPP 1 Function H-MAIN\nHAPP 2 Function CTLY2\n";
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    ra::Application a = app;
    ASSERT_TRUE(ra::makeMessageMistake(a, index, seed));
    EXPECT_EQ(a.mistakeName, "A-F1");
    EXPECT_EQ(a.structure, "AAPP 1 Function A-MAIN\nHAPP 1 Function H-MAIN\nHAPP 2 Function CTLY2\n");
  }
  ra::Application onlyDatabase = app;
  onlyDatabase.structure = "AAPP 1 Function A-MAIN\nHAPP 1 Function H-MAIN\nHAPP 2 Function CTLY2\n";
  EXPECT_FALSE(ra::makeMessageMistake(onlyDatabase, index, 1));
  EXPECT_EQ(onlyDatabase.structure, "AAPP 1 Function A-MAIN\nHAPP 1 Function H-MAIN\nHAPP 2 Function CTLY2\n");
}

// A return or a flow is put into a batch application's main-function entry,
// in either form, right behind the entry's tag and its continuation lines and
// before the statements it holds; an online application's entry is never
// chosen, and the message names the entry's application.
TEST(MessageMistakes, AMainFunctionEntryOfABatchApplicationReturns) {
  size_t index = 0;
  while (index < ra::messageMistakes().size() && std::string(ra::messageMistakes()[index].name) != "MainFunctionEntryReturns")
    ++index;
  ASSERT_LT(index, ra::messageMistakes().size());
  ra::Application app;
  app.parts =
      ":QYWE 440\n"                                                        // 1
      ":APPL NAME=OAPP TYPE=MAIN EXECMODE=SEGMENTED MAPGROUP=OGRP\n"      // 2
      ":MAINFUN NAME=O-MAIN.\n"                                           // 3
      ":EMAINFUN.\n"                                                      // 4
      ":EAPPL.\n"                                                         // 5
      ":PROGRAM NAME=AAPP TYPE=MAINBATCH WORKSTOR=AWS\n"                  // 6
      "           EXECMODE=NONSEGMENTED.\n"                               // 7
      ":MAINPRC NAME=A-MAIN.\n"                                           // 8
      "A-W1 = 1;\n"                                                       // 9
      ":EMAINPRC.\n"                                                      // 10
      ":EPROGRAM.\n"                                                      // 11
      ":APPL NAME=ASUB TYPE=CALLBATCH EXECMODE=NONSEGMENTED\n"            // 12
      ":MAINFUN NAME=A-SMAIN\n"                                           // 13
      "           COMPT='THE ENTRY'.\n"                                   // 14
      ":EMAINFUN.\n"                                                      // 15
      ":EAPPL.\n";                                                        // 16
  app.batchApplications = {"AAPP", "ASUB"};
  app.onlineApplications = {"OAPP"};
  const std::map<std::string, size_t> lineOf = {{"AAPP", 9}, {"ASUB", 15}};  // of the statement put in
  std::set<std::string> chosen, words;
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    ra::Application a = app;
    ASSERT_TRUE(ra::makeMessageMistake(a, index, seed));
    ASSERT_TRUE(lineOf.count(a.mistakeName)) << a.mistakeName;
    chosen.insert(a.mistakeName);
    EXPECT_EQ(a.expected, "import 2021 " + a.mistakeName + "\n");
    std::vector<std::string> before, after;
    std::istringstream b(app.parts), f(a.parts);
    for (std::string l; std::getline(b, l);) before.push_back(l);
    for (std::string l; std::getline(f, l);) after.push_back(l);
    ASSERT_EQ(after.size(), before.size() + 1);
    const size_t at = lineOf.at(a.mistakeName) - 1;
    words.insert(after[at]);
    EXPECT_TRUE(after[at] == "QYWRTN;" || after[at] == "QYWFLO;") << after[at];
    after.erase(after.begin() + static_cast<long>(at));
    EXPECT_EQ(after, before) << "more than the one statement changed";
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"AAPP", "ASUB"}));
  EXPECT_EQ(words, (std::set<std::string>{"QYWRTN;", "QYWFLO;"}));
  ra::Application onlineOnly = app;
  onlineOnly.batchApplications.clear();
  EXPECT_FALSE(ra::makeMessageMistake(onlineOnly, index, 1));
  EXPECT_EQ(onlineOnly.parts, app.parts);
}

// An assignment of a batch process is written again behind its own ";" on
// its line, which stays within column 71: only that line changes, and the
// warning names the process. Lines with a literal, a comment, a second ";"
// or no room, and the logic of online processes, are never chosen.
TEST(MessageMistakes, AStatementIsWrittenAgainBehindItsSemicolon) {
  size_t index = 0;
  while (index < ra::messageMistakes().size() && std::string(ra::messageMistakes()[index].name) != "StatementAfterSemicolon")
    ++index;
  ASSERT_LT(index, ra::messageMistakes().size());
  EXPECT_TRUE(ra::messageMistakes()[index].warning);
  ra::Application app;
  app.parts =
      ":QYWE 440\n"                                                   // 1
      ":FUNC NAME=O-P OPTION=EXECUTE.\n"                             // 2
      ":BEFORE.\n"                                                   // 3
      "O-N = 1;\n"                                                   // 4
      ":EBEFORE.\n"                                                  // 5
      ":EFUNC.\n"                                                    // 6
      ":FUNC NAME=A-P OPTION=EXECUTE.\n"                             // 7
      ":BEFORE.\n"                                                   // 8
      "A-C = 'X';\n"                                                 // 9
      "A-N = 1; /* one */\n"                                         // 10
      "IF A-N = 1;\n"                                                // 11
      "  A-N = A-N + 2;\n"                                           // 12
      "END;\n"                                                       // 13
      "A-N = A-N + 1234567890 + 1234567890 + 1234567890;\n"          // 14
      ":EBEFORE.\n"                                                  // 15
      ":EFUNC.\n";                                                   // 16
  std::vector<std::string> before;
  std::istringstream b(app.parts);
  for (std::string l; std::getline(b, l);) before.push_back(l);
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    ra::Application a = app;
    ASSERT_TRUE(ra::makeMessageMistake(a, index, seed));
    EXPECT_EQ(a.expected, "import 1316 A-P warning\n");
    std::vector<std::string> after;
    std::istringstream f(a.parts);
    for (std::string l; std::getline(f, l);) after.push_back(l);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[11], "  A-N = A-N + 2; A-N = A-N + 2;");
    after[11] = before[11];
    EXPECT_EQ(after, before) << "more than the one line changed";
  }
}

TEST(MessageMistakes, TheGeneratorsUserFaultListAgreesWithItsMessageFile) {
  const std::set<int> ours = {3, 62, 68, 69};  // internal checks; the comment library missing
  std::set<int> errors, warnings;
  std::istringstream in(readFile(GENERATOR_MESSAGE_FILE));
  for (std::string l; std::getline(in, l);) {
    if (l.empty() || l[0] == '#') continue;
    std::istringstream w(l);
    int n = 0;
    std::string id;
    w >> n >> id;
    if (id.size() > 2 && id.compare(id.size() - 2, 2, ".e") == 0) errors.insert(n);
    if (id.size() > 2 && id.compare(id.size() - 2, 2, ".w") == 0) warnings.insert(n);
  }
  ASSERT_FALSE(errors.empty());
  std::set<int> listed;
  for (int n : ra::generatorUserFaultMessages()) {
    listed.insert(n);
    EXPECT_TRUE(errors.count(n)) << "message " << n << " is no error message of the file";
  }
  for (int n : errors)
    EXPECT_TRUE(listed.count(n) || ours.count(n)) << "error message " << n << " is in no list";
  for (int n : ra::generatorUserFaultWarnings()) {
    EXPECT_TRUE(warnings.count(n)) << "message " << n << " is no warning of the file";
    EXPECT_TRUE(std::any_of(ra::messageMistakes().begin(), ra::messageMistakes().end(),
                            [n](const ra::MessageMistake& m) {
                              return m.source == ra::MessageSource::Generator && m.number == n && m.warning;
                            }))
        << "warning " << n << " has no mistake";
  }
}

// The judge, against a stand-in esfgen that prints what a case gives.
class MistakeJudge : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "mistakes-judge-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = std::filesystem::absolute(pattern).string();
  }
  void TearDown() override { std::filesystem::remove_all(work_); }
  ra::Verdict judge(const std::string& printed, int status,
                    const ra::Expectation& expected = {ra::MessageSource::Generator, 84, "BREEC3"}) {
    const std::string script = work_ + "/esfgen.sh";
    {
      std::ofstream out(script);
      out << "#!/bin/sh\ncat <<'EOF'\n" << printed << "EOF\nexit " << status << "\n";
    }
    chmod(script.c_str(), 0755);
    ra::Application app = ra::drawValid(1, ra::defaultFeatures());
    app.mistake = ra::kMistakeObjectRecord;
    app.mistakeName = expected.name;
    app.mistakeOnOnline = false;
    app.expected = ra::expectationText(expected);
    ra::RunOptions o;
    o.esfgen = script;
    o.workDir = work_;
    o.timeLimitSeconds = 20;
    return ra::runApplication(app, 1, ra::Mode::Mistakes, o, "case");
  }
  std::string work_;
};

TEST_F(MistakeJudge, WantsTheExpectedNumberNamingTheNameInEsfgensOwnLines) {
  const std::string right =
      "esfgen: application BAPP: return code 12\n"
      "0ZVQ.CG.084.e Process B-UPD3 names object BREEC3, which is no record of the application.\n";
  EXPECT_TRUE(judge(right, 1).passed);
  const struct {
    const char* what;
    std::string printed;
    int status;
  } wrong[] = {
      {"another number", "0ZVQ.CG.085.e Process B-UPD3 names object BREEC3, which is no map.\n", 1},
      {"the name only in cobc's lines", "0ZVQ.CG.084.e Process B-UPD3 names object X.\ncheck B.CBL: BREEC3\n", 1},
      {"the number in a longer one", "0ZVQ.CG.0840.e BREEC3\n", 1},
      {"exit 0", right, 0},
      {"an internal message", right + "0ZVQ.CG.062.e Internal error in module M: BREEC3\n", 1},
  };
  for (const auto& c : wrong) EXPECT_FALSE(judge(c.printed, c.status).passed) << c.what;
}

// A warning leaves the part stored: the run may end well, and the warning's
// line names the part or gives a line of it.
TEST_F(MistakeJudge, TakesAWarningThatNamesThePartOrOneOfItsLines) {
  const std::vector<std::string> lines = [] {
    std::vector<std::string> v;
    std::istringstream in(ra::drawValid(1, ra::defaultFeatures()).parts);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }();
  size_t row = 0, other = 0;  // a line of the first record, and one of the next
  std::string name;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(":RECORD NAME=", 0) != 0) continue;
    if (!row) {
      row = i + 2;
      name = lines[i].substr(13, lines[i].find(' ', 13) - 13);
    } else if (!other) {
      other = i + 2;
    }
  }
  ASSERT_TRUE(row && other) << "seed 1 holds two records";
  const ra::Expectation warning{ra::MessageSource::Import, 1177, name, true};
  const auto said = [](size_t line) {
    return "esfgen: import of parts.esf: run code 4, 79 members stored\n  message 1177 line " + std::to_string(line) +
           ": the item's type takes no data code; it is dropped\n";
  };
  EXPECT_TRUE(judge(said(row), 0, warning).passed);
  EXPECT_TRUE(judge(said(row) + "esfgen: application BAPP: return code 12\n", 1, warning).passed);
  EXPECT_TRUE(judge("  message 1177 in :RECORD NAME = " + name + ": the item's type takes no data code\n", 0, warning)
                  .passed)
      << "a warning without a line, printed under its part";
  EXPECT_FALSE(judge(said(other), 0, warning).passed) << "a line of another part";
  EXPECT_FALSE(judge("  message 1177 (no line, no part): the item's type takes no data code\n", 0, warning).passed)
      << "no part named";
  EXPECT_FALSE(judge(said(row), 2, warning).passed) << "exit 2";
  EXPECT_FALSE(judge(said(row).replace(said(row).find("1177"), 4, "1178"), 0, warning).passed) << "another number";
  // An error still wants exit 1 and its name: a line of the part is not enough.
  const ra::Expectation error{ra::MessageSource::Import, 1121, name};
  EXPECT_FALSE(judge("  message 1121 line " + std::to_string(row) + ": the item's type is not allowed\n", 1, error).passed);
  EXPECT_FALSE(judge("  message 1121 (no line, no part): x\n  not stored: " + name + "\n", 0, error).passed);
  EXPECT_TRUE(judge("  message 1121 (no line, no part): x\n  not stored: " + name + "\n", 1, error).passed);
}

}  // namespace
