// The golden runner: fixture x target x member through YRBCLMCP, byte-exact
// against goldens/<fixture>/<target>/. Refresh with GOLDEN_UPDATE=1, then
// review the changed goldens.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "goldens.h"
#include "modelbuilder.h"

using namespace testkit;

namespace {

// A model made by the kit's builder instead of a fixture: one application of
// the given program type with a record, a file and a process.
template <uint8_t kType>
void builtModel(MemberSet& members, ControlData& control) {
  ModelSpec spec;
  spec.appl.type = kType;
  spec.records = 1;
  spec.files = 1;
  spec.processes = 1;
  spec.appl.mainProcs = {"PROC0"};
  EXPECT_TRUE(buildModel(spec, members, &control));
}

struct GoldenRow {
  const char* fixture;  // the fixture, or the golden folder of a built model
  int target;
  uint8_t task;
  const char* member;
  int commentLevel = 0;
  const char* variant = "";  // a subfolder of the target's goldens
  void (*build)(MemberSet&, ControlData&) = nullptr;  // set: a built model, not a fixture
  const char* only = "";  // set: only the files whose names contain it
  void (*options)(ControlData&) = nullptr;  // set: changes the fixture's control data
};

// The sequence option: every line names its module and site in columns 73-80.
void sequenceOn(ControlData& control) { control.data().useLineTrace = 1; }

// The mapping services program's options: the sequential print variant, and
// on the deck target also the message-format variant.
void sequentialPrint(ControlData& control) { control.data().genMspSeq = 1; }
// The sequential print variant with the PLUD family as well.
void sequentialAndPludPrint(ControlData& control) {
  control.data().genMspSeq = 1;
  control.data().genMspPlud = 1;
}
// The sequential print variant to a plain sequential print file.
void sequentialPrintFile(ControlData& control) {
  control.data().genMspSeq = 1;
  control.addFile("QYWPRINT", 10);
}
void bothPrintVariants(ControlData& control) {
  control.data().genMspSeq = 1;
  control.data().genMspWyp = 1;
}

// The language's own arithmetic with overflow checks.
void ownArithmetic(ControlData& control) {
  control.data().math = 2;
  control.data().useNumOverflow = 1;
}

const GoldenRow kRows[] = {
    {"F1", 4, YRB_TASK_GENAPPL, "APP1"},
    {"F1", 7, YRB_TASK_GENAPPL, "CALLB1"},
    {"F1", 5, YRB_TASK_GENAPPL, "APP1"},
    {"F1", 4, YRB_TASK_GENAPPL, "APP1", 4, "commlvl4"},
    {"F1", 4, YRB_TASK_GENAPPL, "APP1", 0, "math2", nullptr, "", ownArithmetic},
    {"F1", 7, YRB_TASK_GENAPPL, "APP1"},
    {"F1", 17, YRB_TASK_GENAPPL, "APP1"},
    {"F1", 4, YRB_TASK_GENAPPL, "CALLB1"},
    {"F1", 17, YRB_TASK_GENAPPL, "CALLB1"},
    {"F2", 4, YRB_TASK_GENAPPL, "SQLAPP"},
    {"F3", 1, YRB_TASK_GENAPPL, "HDB1"},
    {"F3", 2, YRB_TASK_GENAPPL, "HDB1"},
    // The online application: segmented converse, first map, edits, print map.
    {"F4", 3, YRB_TASK_GENAPPL, "ONL1"},
    {"F4", 5, YRB_TASK_GENAPPL, "ONL1"},
    {"F4", 6, YRB_TASK_GENAPPL, "ONL1"},
    {"F4", 8, YRB_TASK_GENAPPL, "ONL1"},
    // The table application with its table control code, and its table programs.
    {"F7", 4, YRB_TASK_GENAPPL, "TABAPP"},
    {"F7", 4, YRB_TASK_GENTABLE, "STATES"},
    {"F7", 4, YRB_TASK_GENTABLE, "CODES"},
    {"F7", 4, YRB_TASK_GENTABLE, "RANGES"},
    {"F7", 4, YRB_TASK_GENTABLE, "MSGENU"},
    {"F5", 2, YRB_TASK_GENAPPL, "MAIN"},
    {"F5", 2, YRB_TASK_GENAPPL, "WEBAPP"},
    {"F5", 2, YRB_TASK_GENAPPL, "MBATCH"},
    {"F5", 2, YRB_TASK_GENAPPL, "MAIN", 0, "seq", nullptr, "", sequenceOn},
    {"F6", 2, YRB_TASK_GENMAPGROUP, "GRP"},
    {"MODEL", 3, YRB_TASK_GENAPPL, "APP1", 0, "called", builtModel<2>},
    {"MODEL", 11, YRB_TASK_GENAPPL, "APP1", 0, "main", builtModel<0>},
    // The format module of the map group on a deck, a PC, a midrange and a second deck target.
    {"F6", 3, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, "FM."},
    {"F6", 5, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, "FM."},
    {"F6", 11, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, "FM."},
    {"F6", 2, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, "FM."},
    // The mapping services program of the map group: the print-file variant of
    // the batch targets, both variants of the deck target, the online variant.
    {"F6", 4, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, ".CBL", sequentialPrint},
    {"F6", 7, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, ".CBL", sequentialPrint},
    {"F6", 1, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, ".CBL", bothPrintVariants},
    {"F6", 3, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, ".CBL"},
    {"F6", 5, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, ".CBL"},
    {"F6", 11, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, ".CBL"},
    {"F6", 8, YRB_TASK_GENMAPGROUP, "GRP", 0, "", nullptr, ".CBL"},
    // The print-file variant with the PLUD family, and to a plain print file.
    {"F6", 4, YRB_TASK_GENMAPGROUP, "GRP", 0, "plud", nullptr, ".CBL", sequentialAndPludPrint},
    {"F6", 7, YRB_TASK_GENMAPGROUP, "GRP", 0, "printfile", nullptr, ".CBL", sequentialPrintFile},
};

std::string folderOf(const GoldenRow& r) {
  std::string folder = std::string(r.fixture) + "/" + std::to_string(r.target);
  if (*r.variant) folder += std::string("/") + r.variant;
  return folder;
}

}  // namespace

TEST(Goldens, EveryRowMatches) {
  for (const GoldenRow& row : kRows) {
    const std::string folder = folderOf(row);
    SCOPED_TRACE(folder + " " + row.member);
    MemberSet members;
    ControlData control;
    if (row.build) {
      row.build(members, control);
    } else {
      ImportReport report = loadFixture(row.fixture, members, control);
      ASSERT_TRUE(report.clean()) << report.text();
    }
    control.setTarget(row.target);
    control.data().commentLvl = row.commentLevel;
    control.data().useLineTrace = 0;
    if (row.options) row.options(control);
    GenerationRun run = generate(members, control, row.task, row.member);
    EXPECT_EQ(run.rc, 0) << run.messages;
    if (*row.only)
      std::erase_if(run.files, [&](const auto& f) { return f.first.find(row.only) == std::string::npos; });
    EXPECT_EQ(checkGoldens(folder, run), "") << run.messages;
  }
}

TEST(Goldens, DifferencesAreNamed) {
  // Compared, never written, whatever the environment asks.
  const char* update = std::getenv("GOLDEN_UPDATE");
  const std::string saved = update ? update : "";
  unsetenv("GOLDEN_UPDATE");
  GenerationRun run;
  run.files["NOPE.CBL"] = "X\n";
  const std::string report = checkGoldens("F1/none", run);
  EXPECT_NE(report.find("NOPE.CBL: no golden"), std::string::npos) << report;
  GenerationRun empty;
  EXPECT_NE(checkGoldens("F1/none", empty).find("the run wrote nothing"), std::string::npos);
  GenerationRun changed;
  changed.files["APP1.CBL"] = readText(goldenRoot() + "/F1/4/APP1.CBL") + "       EXTRA.\n";
  const std::string differs = checkGoldens("F1/4", changed);
  EXPECT_NE(differs.find("APP1.CBL differs at line "), std::string::npos) << differs;
  EXPECT_NE(differs.find("\"       EXTRA.\", golden \"\""), std::string::npos) << differs;
  if (update) setenv("GOLDEN_UPDATE", saved.c_str(), 1);
}

// At comment level 4 the record prologs carry the record type and key item
// lines, among them those of the file records' native groups.
TEST(Goldens, CommentLevel4ShowsRecordPrologs) {
  const std::string program = readText(goldenRoot() + "/F1/4/commlvl4/APP1.CBL");
  for (const char* line : {"      * Record type WORKSTOR", "      * Record type INDEXED", "      * Key item CUSTNO",
                           "      * Key item CUSTNAME", "      * Native record group of record CUSTREC"})
    EXPECT_NE(program.find(std::string("\n") + line + "\n"), std::string::npos) << line;
}

// The run-wide item numbers start again with every run of the entry.
TEST(Goldens, EveryRunNumbersItsItemsFromOne) {
  for (int run = 0; run < 2; ++run) {
    MemberSet members;
    ControlData control;
    ASSERT_TRUE(loadFixture("F1", members, control).clean());
    control.setTarget(4);
    GenerationRun r = generate(members, control, YRB_TASK_GENAPPL, "APP1");
    ASSERT_EQ(r.rc, 0) << r.messages;
    const std::string& program = r.files["APP1.CBL"];
    EXPECT_NE(program.find(" QYW-INIT-1 "), std::string::npos) << run;
    EXPECT_NE(program.find(" QYW-GROUP-1 "), std::string::npos) << run;
    EXPECT_LT(program.find(" QYW-INIT-1 "), program.find(" QYW-INIT-2 ")) << run;
  }
}

namespace {

// The level-01 names that one program of a COBOL text declares more than once;
// a text may hold several programs, each begun by its PROGRAM-ID paragraph.
std::vector<std::string> levelOneNamesDeclaredTwice(const std::string& text) {
  std::vector<std::string> twice;
  std::map<std::string, int> names;
  auto closeProgram = [&] {
    for (const auto& [name, count] : names)
      if (count > 1) twice.push_back(name);
    names.clear();
  };
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 6 && (line[6] == '*' || line[6] == '/')) continue;
    if (line.find("PROGRAM-ID") != std::string::npos) closeProgram();
    if (line.size() < 11 || line.compare(0, 7, "       ") != 0 || line.compare(7, 2, "01") != 0 || line[9] != ' ')
      continue;
    const size_t start = line.find_first_not_of(' ', 9);
    if (start == std::string::npos) continue;
    const std::string name = line.substr(start, line.find_first_of(" .", start) - start);
    if (name != "FILLER") ++names[name];
  }
  closeProgram();
  return twice;
}

}  // namespace

// No program that a golden holds declares one level-01 name twice: COBOL
// cannot tell the two apart.
TEST(Goldens, NoProgramDeclaresALevelOneNameTwice) {
  EXPECT_EQ(levelOneNamesDeclaredTwice("       01  A.\n       01  B PIC X.\n       01  A.\n"),
            std::vector<std::string>{"A"});
  EXPECT_TRUE(levelOneNamesDeclaredTwice("       PROGRAM-ID. P.\n       01  A.\n"
                                         "       PROGRAM-ID. Q.\n       01  A.\n      *01  A.\n")
                  .empty());
  const std::filesystem::path kit = goldenRoot();
  const std::filesystem::path roots[] = {kit, kit / "../../prep/tests/data/endtoend"};
  int programs = 0;
  for (const auto& root : roots) {
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      const std::string extension = e.path().extension().string();
      if (!e.is_regular_file() || (extension != ".CBL" && extension != ".CPY")) continue;
      ++programs;
      EXPECT_EQ(levelOneNamesDeclaredTwice(readText(e.path().string())), std::vector<std::string>{}) << e.path();
    }
  }
  EXPECT_GT(programs, 40);
}

// The text with the numbers of the generated item names ("QYWI-7") left out.
std::string withoutItemNumbers(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    if (text.compare(at, 5, "QYWI-") == 0) {
      out += "QYWI-";
      at += 5;
      while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    } else {
      out += text[at++];
    }
  }
  return out;
}

// Table programs written in the application's run are the ones written alone,
// but for the numbers of their item names: the run numbers the items of all
// its members, a table's own run only the table's.
TEST(Goldens, TableProgramsInTheApplicationsRun) {
  MemberSet members;
  ControlData control;
  ASSERT_TRUE(loadFixture("F7", members, control).clean());
  char pattern[] = "/tmp/f7runXXXXXX";
  const std::string dir = mkdtemp(pattern);
  const int fd = ::open("/dev/null", O_WRONLY);
  const std::vector<std::string> tables = {"STATES", "CODES", "RANGES", "MSGENU"};
  EXPECT_EQ(runGeneration(members, control, YRB_TASK_GENAPPL, "TABAPP", dir, fd, tables), 0);
  ::close(fd);
  for (const std::string& t : tables)
    EXPECT_EQ(withoutItemNumbers(readText(dir + "/" + t + ".CBL")),
              withoutItemNumbers(readText(goldenRoot() + "/F7/4/" + t + ".CBL")))
        << t;
  EXPECT_EQ(readText(dir + "/TABAPP.CBL"), readText(goldenRoot() + "/F7/4/TABAPP.CBL"));
  std::filesystem::remove_all(dir);
}
