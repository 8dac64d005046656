// Mistakes of the user's parts that the generator's analysis finds, through
// the esfgen program as a user runs it: each made once in the shipped
// example, each ending with esfgen's status 1, nothing written, and a message
// in the words of the parts that names the process, the object, the map or
// the function. A statement group in the structure list is no mistake: the
// check of the list and the generator both take it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "esfgen_run.h"
#include "fixtures.h"
#include "flow.h"

namespace fs = std::filesystem;

namespace {

// `text` with its first `from` replaced by `to`; a test whose edit does not
// apply fails rather than checking the example unchanged.
std::string edited(const std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

class UserFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/userfaultsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
    parts = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/parts.esf");
    control = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/control.txt");
    structure = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/structure.txt");
    ASSERT_FALSE(parts.empty());
    ASSERT_FALSE(control.empty());
    ASSERT_FALSE(structure.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  // Runs esfgen on the texts for `target` into `out`, with the check when
  // `check` is set.
  esfgentest::Result run(const std::string& out, int target, bool check, const std::string& partsText,
                         const std::string& controlText, const std::string& structureText) {
    return esfgentest::run(work, out, target, check, partsText, controlText, structureText);
  }

  std::string work, parts, control, structure;
};

// The example's print file, as its control data describes it.
const char kPrintFile[] =
    "  - fileName = QYWPRINT\n"
    "    kind = 10\n"
    "    systemName = ORDPRINT\n"
    "    text1 = 005\n"
    "    text2 = REC\n"
    "    text3 = 133\n"
    "    text4 = 133\n";

// Each mistake stops the generation: status 1, no program said to be
// generated, nothing kept, and the message names what is wrong; no internal
// error is told for it.
TEST_F(UserFaults, AMistakeTheAnalysisFindsStopsTheGeneration) {
  struct Case {
    const char* what;
    std::string parts, control;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a scan of a misspelled record",
       edited(parts, "OPTION=SCAN OBJECT=ORDREC\n", "OPTION=SCAN OBJECT=ORDRECX\n"), control,
       "Process ORD-READ names object ORDRECX, which is no record of the application."},
      {"an add to a misspelled record", edited(parts, "OBJECT=ACCREC\n", "OBJECT=ACCRECS\n"), control,
       "Process ACC-WRITE names object ACCRECS, which is no record of the application."},
      {"an add to a map", edited(parts, "OBJECT=ACCREC\n", "OBJECT=TOTALS\n"), control,
       "Process ACC-WRITE names object TOTALS, which is no record of the application."},
      {"a display of a misspelled map", edited(parts, "OBJECT=TOTALS\n", "OBJECT=TOTALX\n"), control,
       "Process SHOW-TOTALS names object TOTALX, which is no map of the application."},
      {"a display of a record", edited(parts, "OBJECT=TOTALS\n", "OBJECT=ORDWS\n"), control,
       "Process SHOW-TOTALS names object ORDWS, which is no map of the application."},
      {"a print map without the print file", parts, edited(control, kPrintFile, ""),
       "Print map READERR of process SHOW-FAILED prints on file QYWPRINT, which the control data does not "
       "describe."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = work + "/out";
    const esfgentest::Result r = run(out, 4, false, c.parts, c.control, structure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("esfgen: the generation of application ORDRUN failed; its files are not kept"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("was generated"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
  }
}

// A statement group listed in the structure list marks a level of the
// nesting and takes nothing on the stacks: the program generates, cobc takes
// it whole and control reaches every section, on both batch targets.
TEST_F(UserFaults, AStatementGroupInTheStructureListGenerates) {
  const std::string withGroup =
      edited(parts, "  WS-VALUE = ORD-QTY * ORD-PRICE;\n", "  CALC-LINE();\n") +
      ":GROUP NAME=CALC-LINE\n:STMTS.\nWS-VALUE = ORD-QTY * ORD-PRICE;\n:ESTMTS.\n:EGROUP.\n";
  const std::string listed = edited(structure, "ORDRUN 2 Function ORD-LINE\n",
                                    "ORDRUN 2 Function ORD-LINE\nORDRUN 3 Function CALC-LINE\n");
  for (int target : {4, 7}) {
    SCOPED_TRACE(target);
    const std::string out = work + "/out" + std::to_string(target);
    const esfgentest::Result r = run(out, target, true, withGroup, control, listed);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Program ORDRUN was generated."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("check ORDRUN.CBL: cobc accepts the program"), std::string::npos) << r.out;
    const std::string program = testkit::readText(out + "/ORDRUN.CBL");
    ASSERT_FALSE(program.empty()) << r.out;
    EXPECT_EQ(testkit::checkFlow(program, target), std::vector<std::string>());
  }
  // A name in the list that no part carries stays refused at its line.
  const std::string misspelled = edited(structure, "ORDRUN 2 Function ORD-LINE\n",
                                        "ORDRUN 2 Function ORD-LINE\nORDRUN 3 Function CALC-LINX\n");
  const esfgentest::Result r = run(work + "/outx", 4, false, withGroup, control, misspelled);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("structure.txt: line 6: no function CALC-LINX in parts.esf"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// A syntax error in a statement text: the import's message says where the
// skipped statements start as a column number a user can count to.
TEST_F(UserFaults, TheImportsSyntaxMessageGivesItsColumnAsANumber) {
  const std::string broken = edited(parts, "WS-READ = WS-READ + 1;\n", "WS-READ = WS-READ + ;\n");
  const esfgentest::Result r = run(work + "/out", 4, false, broken, control, structure);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("message 2006 line 98 '21': statements are skipped from column 21 on"), std::string::npos)
      << r.out;
}

}  // namespace
