// Applications whose parts are valid and that the program first refused or
// compiled wrongly, through the esfgen program as a user runs it: each
// generates on the targets it names and cobc takes every program whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "esfgen_run.h"
#include "fixtures.h"

namespace fs = std::filesystem;

namespace {

std::string control(int target, const std::string& files) {
  return "targSys = " + std::to_string(target) + "\nlanguage = E\ntargetNLS = 3\nmath = 1\nfileDescriptions\n" +
         files;
}

class ValidForms : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/validformsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  // esfgen with the check on `target`; what it said.
  esfgentest::Result generate(int target, const std::string& parts, const std::string& controlText,
                              const std::string& structure) {
    out = work + "/out" + std::to_string(++runs);
    return esfgentest::run(work, out, target, true, parts, controlText, structure);
  }

  // The application generates on `target`, cobc takes every program and no
  // internal error is told; the text of `program` (.CBL, or .TVX on 5).
  std::string expectGenerates(int target, const std::string& parts, const std::string& controlText,
                              const std::string& structure, const std::string& program) {
    SCOPED_TRACE("target " + std::to_string(target));
    const esfgentest::Result r = generate(target, parts, controlText, structure);
    const std::string file = program + (target == 5 ? ".TVX" : ".CBL");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("check " + file + ": cobc accepts the program"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("refuses"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    return testkit::readText(out + "/" + file);
  }

  // The application stops on `target` with `message`, keeps nothing and
  // tells no internal error.
  void expectStops(int target, const std::string& parts, const std::string& controlText,
                   const std::string& structure, const std::string& application, const std::string& message) {
    SCOPED_TRACE("target " + std::to_string(target));
    const esfgentest::Result r = generate(target, parts, controlText, structure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("esfgen: the generation of application " + application + " failed; its files are not kept"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
  }

  std::string work, out;
  int runs = 0;  // each generation writes into a folder of its own
};

// ---- the timer wait ------------------------------------------------------------------------------

const char kWaitParts[] =
    ":QYWE 440\n"
    ":APPL NAME=WTRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WWS\n"
    ":MAINFUN NAME=W-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=WWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-SECS LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":RECDITEM NAME=W-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=3\n"
    ":ERECORD.\n"
    ":FUNC NAME=W-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "W-SECS = 2;\n"
    "QYWWAIT(W-SECS);\n"
    "W-TEXT = '1';\n"
    "QYWWAIT(W-TEXT);\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";

// The wait moves its seconds into the runtime's timer field and asks for the
// timer service, both declared by the runtime's members, on every target
// that writes it; target 2 writes nothing for it.
TEST_F(ValidForms, TheTimerWaitCompilesOnEveryTarget) {
  for (const int target : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17}) {
    const std::string text =
        expectGenerates(target, kWaitParts, control(target, ""), "WTRUN 1 Function W-MAIN\n", "WTRUN");
    EXPECT_EQ(text.find(" TO QYWWORK-TIMER-SECONDS") != std::string::npos, target != 2) << target;
    EXPECT_EQ(text.find("MOVE QYWRTS-SET-TIMER TO QYWRTS-SVCS-NUM") != std::string::npos, target != 2) << target;
  }
}

// ---- file names with national characters ---------------------------------------------------------

std::string fileParts(const std::string& fileName) {
  return ":QYWE 440\n"
         ":APPL NAME=FRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
         ":MAINFUN NAME=F-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n"
         ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=" +
         fileName +
         "\n"
         ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":ERECORD.\n"
         ":FUNC NAME=EMIT OPTION=ADD OBJECT=OUTREC\n"
         ":EFUNC.\n"
         ":FUNC NAME=F-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "O-TEXT = 'DONE';\n"
         "EMIT();\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}
const char kFileStructure[] = "FRUN 1 Function F-MAIN\nFRUN 2 Function EMIT\n";

// "#", "@" and "$" are taken in a file's name but in no COBOL word: the
// program knows the file by its name with "-" in their place ("Y" at the
// end). A batch program is bound to its files by their names when it runs,
// so there the file is refused, named; the monitor targets reach the file
// through their run-time services and generate.
TEST_F(ValidForms, AFileNameWithANationalCharacterIsRenamedOrRefusedByTarget) {
  const struct {
    const char* name;
    const char* inProgram;
  } cases[] = {{"AF#2", "AF-2"}, {"A@F", "A-F"}, {"AF$", "AFY"}, {"#AF", "YAF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string files = std::string("  - fileName = ") + c.name + "\n    kind = 3\n";
    for (const int target : {4, 7})
      expectStops(target, fileParts(c.name), control(target, files), kFileStructure, "FRUN",
                  std::string("File ") + c.name +
                      " is bound by its name when the program runs, and that name is no name the program can use: "
                      "rename the file.");
    for (const int target : {3, 5, 8}) {
      const std::string text =
          expectGenerates(target, fileParts(c.name), control(target, files), kFileStructure, "FRUN");
      EXPECT_NE(text.find(std::string("QYWFILE-") + c.inProgram + "-CONTROL"), std::string::npos) << target;
      // The file's own name stays only in literals (what the run is doing).
      for (size_t at = text.find(c.name); at != std::string::npos; at = text.find(c.name, at + 1))
        EXPECT_TRUE(at > 0 && text[at - 1] == '"') << target << ": " << text.substr(at > 40 ? at - 40 : 0, 60);
    }
  }
}

// ---- names given twice ---------------------------------------------------------------------------

// An application MRUN with the main processes `mainProcesses` (one :MAINFUN
// each), the function TAKE with the parameter and storage entries `entries`,
// and the table CODES, which it lists when `listsTable` names a table.
std::string namesParts(const std::vector<std::string>& mainProcesses, const std::string& entries,
                       const std::string& listedTable = "") {
  std::string s =
      ":QYWE 440\n"
      ":APPL NAME=MRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=MWS\n";
  for (const std::string& m : mainProcesses) s += ":MAINFUN NAME=" + m + ".\n:EMAINFUN.\n";
  if (!listedTable.empty()) s += ":TABREC NAME=" + listedTable + " TYPE=TABLE\n";
  return s +
         ":EAPPL.\n"
         ":RECORD NAME=MWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=W-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":ERECORD.\n"
         ":RECORD NAME=PREC ORG=WORKSTOR\n"
         ":RECDITEM NAME=P-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":ERECORD.\n"
         ":TBLE NAME=CODES TABTYPE=MATCHVALID\n"
         ":DEFITEM NAME=CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
         ":CONTITEM NAME=CODE TYPE=CHA BYTES=2\n"
         ":row.'AB'\n"
         ":ETBLE.\n"
         ":FUNC NAME=TAKE OPTION=EXECUTE\n" +
         entries +
         ":BEFORE.\n"
         "W-A = 'X';\n"
         ":EBEFORE.\n"
         ":EFUNC.\n"
         ":FUNC NAME=M-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "W-A = 'DONE';\n"
         "TAKE(W-A, W-A);\n"
         ":EBEFORE.\n"
         ":EFUNC.\n"
         ":FUNC NAME=M-NEXT OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "W-A = 'NEXT';\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}
const char kNamesStructure[] = "MRUN 1 Function M-MAIN\nMRUN 2 Function TAKE\nMRUN 1 Function M-NEXT\n";

std::string itemEntry(const char* tag, const char* typeWord, const std::string& name) {
  return std::string(tag) + " NAME=" + name + "\n           " + typeWord +
         "=ITEM\n           USAGE=NONSHARED\n           TYPE=CHA\n           BYTES=4\n";
}
std::string recordEntry(const std::string& name) { return ":PARM NAME=" + name + "\n           PARMTYPE=RECORD\n"; }

// A main process is a section of the program: listed twice it would be
// written twice. A parameter or storage entry names an item (or a record) of
// the process: two of one name leave its statements two things of that name.
TEST_F(ValidForms, AMainProcessOrAProcessEntryGivenTwiceStopsNamingIt) {
  const std::string twoItems = itemEntry(":PARM", "PARMTYPE", "A-CHA") + itemEntry(":PARM", "PARMTYPE", "B-CHA");
  for (const int target : {4, 3}) {
    const std::string files = "";
    expectStops(target, namesParts({"M-MAIN", "M-NEXT", "M-MAIN"}, twoItems), control(target, files),
                kNamesStructure, "MRUN",
                "Application MRUN: main process M-MAIN is listed twice (:MAINFUN); a process runs as a main "
                "process from one section of the program, so list it once.");
    const struct {
      const char* what;
      std::string entries;
      const char* said;
    } twice[] = {
        {"an item parameter", itemEntry(":PARM", "PARMTYPE", "A-CHA") + itemEntry(":PARM", "PARMTYPE", "A-CHA"),
         "parameter A-CHA"},
        {"a record parameter", recordEntry("PREC") + recordEntry("PREC"), "parameter PREC"},
        {"a storage entry named as a parameter",
         itemEntry(":PARM", "PARMTYPE", "A-CHA") + itemEntry(":PARM", "PARMTYPE", "B-CHA") +
             itemEntry(":STORAGE", "STORTYPE", "A-CHA"),
         "storage entry A-CHA"},
    };
    for (const auto& c : twice) {
      SCOPED_TRACE(c.what);
      expectStops(target, namesParts({"M-MAIN", "M-NEXT"}, c.entries), control(target, files), kNamesStructure,
                  "MRUN",
                  std::string("Process TAKE: ") + c.said +
                      " has the name of an earlier parameter or storage entry of the process, and the statements "
                      "could not tell the two apart: give each entry a name of its own.");
    }
    // Each named once: both main processes run from their sections.
    const std::string text = expectGenerates(target, namesParts({"M-MAIN", "M-NEXT"}, twoItems),
                                             control(target, files), kNamesStructure, "MRUN");
    EXPECT_NE(text.find("\"M-NEXT\""), std::string::npos);
  }
}

// ---- SCANBACK on the midrange target ------------------------------------------------------------

// The midrange program reads the record before with READ ... PRIOR (its
// compiler's word); the check reads it as cobc's PREVIOUS and names the edit.
TEST_F(ValidForms, AScanBackOnTheMidrangeTargetIsCheckedWhole) {
  const std::string parts =
      ":QYWE 440\n"
      ":APPL NAME=SBRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
      ":MAINFUN NAME=S-MAIN.\n"
      ":EMAINFUN.\n"
      ":EAPPL.\n"
      ":RECORD NAME=SREC ORG=INDEXED FILENAME=SF KEY=S-KEY\n"
      ":RECDITEM NAME=S-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
      ":RECDITEM NAME=S-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
      ":ERECORD.\n"
      ":FUNC NAME=S-BACK OPTION=SCANBACK OBJECT=SREC\n"
      ":EFUNC.\n"
      ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
      ":BEFORE.\n"
      "S-KEY = 'ZZZZ';\n"
      "S-BACK();\n"
      ":EBEFORE.\n"
      ":EFUNC.\n";
  const std::string files = "  - fileName = SF\n    kind = 3\n";
  const std::string text =
      expectGenerates(11, parts, control(11, files), "SBRUN 1 Function S-MAIN\nSBRUN 2 Function S-BACK\n", "SBRUN");
  EXPECT_NE(text.find("READ QYWFILE-"), std::string::npos);
  EXPECT_NE(text.find(" PRIOR\n"), std::string::npos);
}

// ---- the name of a function instance in the run-time messages ----------------------------------

// A function given an argument of another shape than its NONSHARED item
// parameter runs as an instance of its own, named apart in the program; the
// name the run-time services show for it (in a message of a fault there) is
// still the function's own.
TEST_F(ValidForms, AFunctionInstanceIsNamedAsItsFunctionAtRunTime) {
  const std::string parts =
      ":QYWE 440\n"
      ":APPL NAME=IRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=IWS\n"
      ":MAINFUN NAME=I-MAIN.\n"
      ":EMAINFUN.\n"
      ":EAPPL.\n"
      ":RECORD NAME=IWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=W-SMALL LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
      ":RECDITEM NAME=W-BIG LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
      "           DECIMALS=2\n"
      ":RECDITEM NAME=W-SUM LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=9\n"
      "           DECIMALS=2\n"
      ":ERECORD.\n"
      ":FUNC NAME=F-ADD OPTION=EXECUTE\n"
      ":PARM NAME=P-N\n"
      "           PARMTYPE=ITEM\n"
      "           USAGE=NONSHARED\n"
      "           TYPE=NUM\n"
      "           BYTES=3\n"
      ":BEFORE.\n"
      "W-SUM = W-SUM + P-N;\n"
      ":EBEFORE.\n"
      ":EFUNC.\n"
      ":FUNC NAME=I-MAIN OPTION=EXECUTE\n"
      ":BEFORE.\n"
      "W-SMALL = 5;\n"
      "W-BIG = 12.5;\n"
      "F-ADD(W-SMALL);\n"
      "F-ADD(W-BIG);\n"
      ":EBEFORE.\n"
      ":EFUNC.\n";
  const std::string text =
      expectGenerates(4, parts, control(4, ""), "IRUN 1 Function I-MAIN\nIRUN 2 Function F-ADD\n", "IRUN");
  size_t named = 0;
  for (size_t at = text.find("TO QYWRTS-PRC-NAME"); at != std::string::npos;
       at = text.find("TO QYWRTS-PRC-NAME", at + 1)) {
    const size_t start = text.rfind('\n', at) + 1;
    const std::string line = text.substr(start, at - start);
    EXPECT_EQ(line.find("QYW-F-ADD"), std::string::npos) << line;
    if (line.find("\"F-ADD\"") != std::string::npos) ++named;
  }
  // Two sections, the function's and its instance's, each name F-ADD.
  EXPECT_EQ(named, 2u) << text;
}

// ---- a call parameter without TYPE, RETR of a table that is not there ------------------------------

// A called batch application with a record and an item parameter; `type` is
// the item parameter's TYPE line ("" for none), `logic` its main process's.
std::string calledParts(const std::string& type, const std::string& logic) {
  return ":QYWE 440\n"
         ":APPL NAME=CSUB TYPE=CALLBATCH EXECMODE=NONSEGMENTED\n"
         ":MAINFUN NAME=C-MAIN.\n"
         ":EMAINFUN.\n"
         ":CALLPARM NAME=CPRM TYPE=RECORD\n"
         ":CALLPARM NAME=C-COUNT" + type + "\n"
         ":EAPPL.\n"
         ":ITEM NAME=C-COUNT TYPE=BIN BYTES=4\n"
         ":EITEM.\n"
         ":RECORD NAME=CPRM ORG=WORKSTOR\n"
         ":RECDITEM NAME=C-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":RECDITEM NAME=C-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=9\n"
         ":ERECORD.\n"
         ":FUNC NAME=C-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n" + logic +
         ":EBEFORE.\n"
         ":EFUNC.\n";
}
const char kCalledStructure[] = "CSUB 1 Function C-MAIN\n";

// The program's text without its generation time stamp (a value of eight
// digits), which differs from run to run.
std::string withoutStamps(const std::string& text) {
  std::string out;
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find('\n', from);
    const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
    const size_t value = line.find("VALUE \"");
    const std::string quoted = value == std::string::npos ? std::string() : line.substr(value + 7, 9);
    const bool stamp = quoted.size() == 9 && quoted[8] == '"' &&
                       quoted.find_first_not_of("0123456789") == 8;
    if (!stamp) out += line;
    from = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

// The import keeps a call parameter stored without its TYPE (with a
// warning); the generator reads it as an item, as it binds it, so the
// program is the one TYPE=ITEM gives: the same parameter list, the same
// type code for the caller's check.
TEST_F(ValidForms, ACallParameterWithoutTypeIsTakenAsAnItem) {
  const std::string logic = "C-COUNT = C-COUNT + 1;\nC-TEXT = C-KEY;\n";
  for (const int target : {4, 7}) {
    const std::string untyped =
        expectGenerates(target, calledParts("", logic), control(target, ""), kCalledStructure, "CSUB");
    const std::string typed =
        expectGenerates(target, calledParts(" TYPE=ITEM", logic), control(target, ""), kCalledStructure, "CSUB");
    ASSERT_FALSE(typed.empty());
    EXPECT_NE(typed.find("PIC X(1) VALUE \"1\"."), std::string::npos);
    EXPECT_EQ(withoutStamps(untyped), withoutStamps(typed));
  }
}

// RETR looks its value up in a table: one that is not among the parts is
// the user's undefined name, told in the words of the logic.
TEST_F(ValidForms, ARetrOfATableThatIsNotAmongThePartsStopsNamingIt) {
  for (const char* retr : {"RETR C-KEY NOTAB C-TEXT;\n", "RETR C-KEY NOTAB.CODE C-TEXT;\n"}) {
    SCOPED_TRACE(retr);
    expectStops(4, calledParts(" TYPE=ITEM", retr), control(4, ""), kCalledStructure, "CSUB",
                "Process C-MAIN, line 1: table NOTAB is not defined.");
  }
}

// A table the application lists is loaded by the program: one that is not
// among the parts is named, as a missing message table is.
TEST_F(ValidForms, AListedTableThatIsNotAmongThePartsStopsNamingIt) {
  const std::string entries = itemEntry(":PARM", "PARMTYPE", "A-CHA") + itemEntry(":PARM", "PARMTYPE", "B-CHA");
  for (const int target : {4, 3}) {
    expectStops(target, namesParts({"M-MAIN", "M-NEXT"}, entries, "NOTAB"), control(target, ""), kNamesStructure,
                "MRUN", "Table NOTAB, which application MRUN names, is not among the parts.");
    const std::string text = expectGenerates(target, namesParts({"M-MAIN", "M-NEXT"}, entries, "CODES"),
                                             control(target, ""), kNamesStructure, "MRUN");
    EXPECT_NE(text.find("\"CODES"), std::string::npos);
  }
}

}  // namespace
