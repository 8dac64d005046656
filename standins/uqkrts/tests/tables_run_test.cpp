// Tables of an application, generated for both batch targets, compiled with
// cobc and run against the run-time stand-ins: a row is found in each of
// three tables, so that the blocks the run-time keeps for the second and the
// third table are reached as well as the first one's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// Builds the source of one table with a 2-byte code column and a 4-byte text column. The row under
// test comes second, after a filler row 'XX' 'NONE', so a lookup that stopped at the first row
// would not give the expected text. The arguments go between apostrophes as they are, so they must
// hold no apostrophe and fit their columns; a shorter text such as 'ONE' is seen with a trailing
// blank in the output.
std::string table(const char* name, const char* code, const char* text) {
  const std::string n = name;
  return ":TBLE NAME=" + n + " TABTYPE=MATCHVALID\n" + ":DEFITEM NAME=" + n +
         "-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n" + ":DEFITEM NAME=" + n +
         "-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n" + ":CONTITEM NAME=" + n + "-CODE TYPE=CHA BYTES=2\n" +
         ":CONTITEM NAME=" + n + "-TEXT TYPE=CHA BYTES=4\n" + ":row.'XX' 'NONE'\n" + ":row.'" + code + "' '" +
         text + "'\n" + ":ETBLE.\n";
}

// The table names here must agree in four places: the TABREC lines, the calls of table(), the RETR
// statements and the --table options passed to generate(). The logic looks the tables up from the
// third to the first, setting T-KEY anew before each RETR, while the record holds the texts in the
// order A, B, C. O-ADD is called once, after all three, so a run leaves a single record.
const std::string kParts = std::string(
                               ":QYWE 440\n"
                               ":APPL NAME=TBRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=TWS\n"
                               ":MAINFUN NAME=T-MAIN.\n"
                               ":EMAINFUN.\n"
                               ":TABREC NAME=TTABA TYPE=TABLE\n"
                               ":TABREC NAME=TTABB TYPE=TABLE\n"
                               ":TABREC NAME=TTABC TYPE=TABLE\n"
                               ":EAPPL.\n"
                               ":RECORD NAME=TWS ORG=WORKSTOR\n"
                               ":RECDITEM NAME=T-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
                               ":ERECORD.\n"
                               ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
                               ":RECDITEM NAME=O-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
                               ":RECDITEM NAME=O-B LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
                               ":RECDITEM NAME=O-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
                               ":ERECORD.\n") +
                           table("TTABA", "AA", "ONE") + table("TTABB", "BB", "TWO") + table("TTABC", "CC", "SIX") +
                           ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
                           ":EFUNC.\n"
                           ":FUNC NAME=T-MAIN OPTION=EXECUTE\n"
                           ":BEFORE.\n"
                           "T-KEY = 'CC';\n"
                           "RETR T-KEY TTABC O-C TTABC-TEXT;\n"
                           "T-KEY = 'BB';\n"
                           "RETR T-KEY TTABB O-B TTABB-TEXT;\n"
                           "T-KEY = 'AA';\n"
                           "RETR T-KEY TTABA O-A TTABA-TEXT;\n"
                           "O-ADD();\n"
                           ":EBEFORE.\n"
                           ":EFUNC.\n";
// The same text serves both targets: targSys stays 4 here, and the target of each round goes to
// generate() as an argument.
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
// Both tests write this structure, so the logic in each must keep the names TBRUN, T-MAIN and
// O-ADD.
const char kStructure[] = "TBRUN 1 Function T-MAIN\nTBRUN 2 Function O-ADD\n";

}  // namespace

TEST(RunTables, EveryTableOfTheApplicationIsFound) {
  const uqkrtstest::ScratchFolder scratch{"runtables"};
  const std::string& work = scratch.path;
  // The assertion leaves the test before anything is written; with an empty path, the folder below
  // would become "/parts", at the root of the file system.
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  // Each stream is a temporary that closes at the end of its statement, so the contents are on
  // file before generate() is called.
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    // An empty result stands for success; any other text fails the assertion below and is shown by
    // it.
    const std::string failed = uqkrtstest::generate(work, parts, work + "/" + gen, target,
                                                    "--application TBRUN --table TTABA --table TTABB --table TTABC");
    ASSERT_EQ(failed, "");
    // Both rounds write the same out.dat, so the record of target 4 must be gone before target 7
    // runs, or it could pass for the new one. In the first round there is no file yet, which
    // fs::remove accepts without an error.
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, gen, "TBRUN", "OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    // The whole file is compared: three items of 4 bytes, "ONE " + "TWO " + "SIX ", 12 bytes
    // without a line end. The filler row would show up as "NONE" in the place of its table.
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "ONE TWO SIX ");
  }
}

// A folded table's program keeps its characters in capitals: its row
// written in small letters is found by a key in capitals and hands back its
// text in capitals; an unfolded table keeps its small letters. (The logic's
// apostrophe literals are in capitals whatever their letters.) The options
// that change nothing in a lookup (the table's type, generation options,
// scope, use type) come with them.
TEST(RunTables, AFoldedTableIsFoundInCapitals) {
  // Hides the function of the same name within this test. Here the caller gives the table's
  // options in head and the only row in row, with its apostrophes, so that the letters of the row
  // stand exactly as written.
  auto table = [](const std::string& n, const std::string& head, const std::string& row) {
    return ":TBLE NAME=" + n + " " + head + "\n:GENOPTS TYPEUSE=SHARED RESIDENT=Y LINES=60.\n" + ":DEFITEM NAME=" + n +
           "-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n" + ":DEFITEM NAME=" + n +
           "-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n" + ":CONTITEM NAME=" + n + "-CODE TYPE=CHA BYTES=2\n" +
           ":CONTITEM NAME=" + n + "-TEXT TYPE=CHA BYTES=4\n" + ":row." + row + "\n:ETBLE.\n";
  };
  // One key, 'AB', serves all three checks. TFLD holds its code as 'ab', so both the RETR and the
  // IN test depend on folding; O-B starts as 'NO' and turns to 'YES' only when the IN test is
  // true. TLOW has its code in capitals already, because it is not folded and the key must still
  // match; only its text 'low' is in small letters, to show that it stays so.
  const std::string parts =
      std::string(":QYWE 440\n"
                  ":APPL NAME=TBRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=TWS\n"
                  ":MAINFUN NAME=T-MAIN.\n"
                  ":EMAINFUN.\n"
                  ":TABREC NAME=TFLD TYPE=TABLE\n"
                  ":TABREC NAME=TLOW TYPE=TABLE\n"
                  ":GENTABLE NAME=TFLD KEEP=N.\n"
                  ":EAPPL.\n"
                  ":RECORD NAME=TWS ORG=WORKSTOR\n"
                  ":RECDITEM NAME=T-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
                  ":ERECORD.\n"
                  ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
                  ":RECDITEM NAME=O-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
                  ":RECDITEM NAME=O-B LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
                  ":RECDITEM NAME=O-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
                  ":ERECORD.\n") +
      table("TFLD", "TABTYPE=RANGEMATCH FOLD=Y SCOPE=LOCAL", "'ab' 'wxyz'") +
      table("TLOW", "TABTYPE=MATCHINVALID FOLD=N", "'AB' 'low'") +
      ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
      ":EFUNC.\n"
      ":FUNC NAME=T-MAIN OPTION=EXECUTE\n"
      ":BEFORE.\n"
      "MOVE 'NO' TO O-B;\n"
      "T-KEY = 'AB';\n"
      "RETR T-KEY TFLD O-A TFLD-TEXT;\n"
      "IF T-KEY IN TFLD-CODE;\n"
      "  MOVE 'YES' TO O-B;\n"
      "END;\n"
      "RETR T-KEY TLOW O-C TLOW-TEXT;\n"
      "O-ADD();\n"
      ":EBEFORE.\n"
      ":EFUNC.\n";
  const uqkrtstest::ScratchFolder scratch{"runfolded"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string folder = work + "/parts";
  fs::create_directories(folder);
  // The parts do not depend on the target, so they are written once and each round generates from
  // them into its own folder, gen4 or gen7.
  std::ofstream(folder + "/parts.esf", std::ios::binary) << parts;
  std::ofstream(folder + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(folder + "/structure.txt", std::ios::binary) << kStructure;
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    const std::string failed =
        uqkrtstest::generate(work, folder, work + "/" + gen, target, "--application TBRUN --table TFLD --table TLOW");
    ASSERT_EQ(failed, "");
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, gen, "TBRUN", "OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    // O-A, O-B and O-C take 4 bytes each: "WXYZ" from the folded row, "YES " from the IN test and
    // "low " from the unfolded table. A failed IN test would leave "NO  " in the middle.
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "WXYZYES low ");
  }
}
