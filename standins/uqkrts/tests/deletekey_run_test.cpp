// DELETE (and a relative REPLACE) change the record the file read last, not
// the one the key item names by then: each program reads a record for
// update, sets the key item to another record's key and deletes. On the
// target without the read-for-update check the record read goes; on the
// target with it the run ends there and every record stays. A program of
// its own then reads every key back and writes what it found to OUTF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=DELRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
    ":MAINFUN NAME=D-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":APPL NAME=RELRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
    ":MAINFUN NAME=R-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":APPL NAME=SHOWRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
    ":MAINFUN NAME=S-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":RECORD NAME=DWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=KREC ORG=INDEXED FILENAME=KEYF KEY=K-KEY\n"
    ":RECDITEM NAME=K-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=K-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=RREC ORG=RELATIVE FILENAME=RELF KEY=R-NO\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=R-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=K-ADD OPTION=ADD OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-UPD OPTION=UPDATE OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-DEL OPTION=DELETE OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-INQ OPTION=INQUIRY OBJECT=KREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=R-ADD OPTION=ADD OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-UPD OPTION=UPDATE OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-DEL OPTION=DELETE OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-REP OPTION=REPLACE OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-INQ OPTION=INQUIRY OBJECT=RREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
    ":FUNC NAME=K-SHOW OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-INQ();\n"
    "IF KREC IS NRF;\n  O-TXT = 'GONE';\nELSE;\n  O-TXT = K-TXT;\nEND;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=R-SHOW OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "R-INQ();\n"
    "IF RREC IS NRF;\n  O-TXT = 'GONE';\nELSE;\n  O-TXT = R-TXT;\nEND;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    // C001 read for update, the key item set to C002: C001 goes. Then C002
    // read for update and C003 added: the record area holds C003, so the
    // DELETE after it removes C003, though the key item names C002.
    ":FUNC NAME=D-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-KEY = 'C001';\nK-TXT = 'ONE';\nK-ADD();\n"
    "K-KEY = 'C002';\nK-TXT = 'TWO';\nK-ADD();\n"
    "K-KEY = 'C001';\nK-UPD();\nK-KEY = 'C002';\nK-DEL();\n"
    "K-KEY = 'C002';\nK-UPD();\nK-KEY = 'C003';\nK-TXT = 'TRI';\nK-ADD();\nK-KEY = 'C002';\nK-DEL();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    // Record 1 read for update, the key item set to 3: record 1 goes.
    // Record 2 read for update, the key item set to 3: record 2 is
    // rewritten.
    ":FUNC NAME=R-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "R-NO = 1;\nR-TXT = 'ONE';\nR-ADD();\n"
    "R-NO = 2;\nR-TXT = 'TWO';\nR-ADD();\n"
    "R-NO = 3;\nR-TXT = 'SIX';\nR-ADD();\n"
    "R-NO = 1;\nR-UPD();\nR-NO = 3;\nR-DEL();\n"
    "R-NO = 2;\nR-UPD();\nR-NO = 3;\nR-TXT = 'NEW';\nR-REP();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-KEY = 'C001';\nK-SHOW();\nK-KEY = 'C002';\nK-SHOW();\nK-KEY = 'C003';\nK-SHOW();\n"
    "R-NO = 1;\nR-SHOW();\nR-NO = 2;\nR-SHOW();\nR-NO = 3;\nR-SHOW();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kStructure[] =
    "DELRUN 1 Function D-MAIN\nDELRUN 2 Function K-ADD\nDELRUN 2 Function K-UPD\nDELRUN 2 Function K-DEL\n"
    "RELRUN 1 Function R-MAIN\nRELRUN 2 Function R-ADD\nRELRUN 2 Function R-UPD\nRELRUN 2 Function R-DEL\n"
    "RELRUN 2 Function R-REP\n"
    "SHOWRUN 1 Function S-MAIN\nSHOWRUN 2 Function K-SHOW\nSHOWRUN 3 Function K-INQ\nSHOWRUN 3 Function O-ADD\n"
    "SHOWRUN 2 Function R-SHOW\nSHOWRUN 3 Function R-INQ\n";

std::string control(int target) {
  return "targSys = " + std::to_string(target) +
         "\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
         "fileDescriptions\n  - fileName = KEYF\n    kind = 3\n  - fileName = RELF\n    kind = 3\n"
         "  - fileName = OUTF\n    kind = 10\n";
}

}  // namespace

TEST(RunDeleteKey, DeleteTakesTheRecordReadLastNotTheKeyItem) {
  struct Case {
    int target;
    const char* changeStatus;  // DELRUN's and RELRUN's exit status
    const char* shown;         // C001 C002 C003, then records 1 2 3
    const char* ended;         // the line that ends DELRUN's and RELRUN's run
  };
  const Case cases[] = {
      // C001 and C003 deleted, C002 kept; record 1 deleted, 2 rewritten.
      {4, "0", "GONETWO GONEGONENEW SIX ", ""},
      // The first DELETE finds the key item off the record read for update
      // and ends the run: nothing is deleted or rewritten.
      {7, "181", "ONE TWO GONEONE TWO SIX ", "uqkrts: error 57 (a DELETE of a record that was not read for update just before it): the run ends, in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target));
    const uqkrtstest::ScratchFolder scratch{"deletekey"};
    const std::string& work = scratch.path;
    ASSERT_FALSE(work.empty()) << "no scratch folder";
    const std::string parts = work + "/parts";
    fs::create_directories(parts);
    std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
    std::ofstream(parts + "/control.txt", std::ios::binary) << control(c.target);
    std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
    ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", c.target,
                                   "--application DELRUN --application RELRUN --application SHOWRUN"),
              "");
    const std::string files = "KEYF=keyf.dat RELF=relf.dat OUTF=out.dat";
    for (const char* program : {"DELRUN", "RELRUN"}) {
      EXPECT_EQ(uqkrtstest::cobrun(work, "gen", program, files), c.changeStatus) << testkit::readText(work + "/run.txt");
      const std::string said = testkit::readText(work + "/run.txt");
      if (*c.ended) {
        EXPECT_NE(said.find(std::string(c.ended) + (program[0] == 'D' ? "K-DEL" : "R-DEL")), std::string::npos) << said;
      }
    }
    ASSERT_EQ(uqkrtstest::cobrun(work, "gen", "SHOWRUN", files), "0") << testkit::readText(work + "/run.txt");
    EXPECT_EQ(testkit::readText(work + "/out.dat"), c.shown);
  }
}

namespace {

// A DELETE that is its file's first statement since the open has no record
// read to remove: the indexed one would take whatever the record area holds
// (the blank key here), the relative one the number the open left (1).
const char kFirstParts[] =
    ":QYWE 440\n"
    ":APPL NAME=LOADRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
    ":MAINFUN NAME=L-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":APPL NAME=KDELRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
    ":MAINFUN NAME=KD-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":APPL NAME=RDELRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
    ":MAINFUN NAME=RD-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":APPL NAME=SHOWRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
    ":MAINFUN NAME=S-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":RECORD NAME=DWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=KREC ORG=INDEXED FILENAME=KEYF KEY=K-KEY\n"
    ":RECDITEM NAME=K-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=K-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=RREC ORG=RELATIVE FILENAME=RELF KEY=R-NO\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=R-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=K-ADD OPTION=ADD OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-DEL OPTION=DELETE OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-INQ OPTION=INQUIRY OBJECT=KREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=R-ADD OPTION=ADD OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-DEL OPTION=DELETE OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-INQ OPTION=INQUIRY OBJECT=RREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
    ":FUNC NAME=K-SHOW OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-INQ();\n"
    "IF KREC IS NRF;\n  O-TXT = 'GONE';\nELSE;\n  O-TXT = K-TXT;\nEND;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=R-SHOW OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "R-INQ();\n"
    "IF RREC IS NRF;\n  O-TXT = 'GONE';\nELSE;\n  O-TXT = R-TXT;\nEND;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=L-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-KEY = ' ';\nK-TXT = 'BLNK';\nK-ADD();\n"
    "K-KEY = 'C002';\nK-TXT = 'TWO';\nK-ADD();\n"
    "R-NO = 1;\nR-TXT = 'ONE';\nR-ADD();\n"
    "R-NO = 3;\nR-TXT = 'SIX';\nR-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=KD-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-KEY = 'C002';\nK-DEL();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=RD-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "R-NO = 3;\nR-DEL();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-KEY = ' ';\nK-SHOW();\nK-KEY = 'C002';\nK-SHOW();\n"
    "R-NO = 1;\nR-SHOW();\nR-NO = 3;\nR-SHOW();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kFirstStructure[] =
    "LOADRUN 1 Function L-MAIN\nLOADRUN 2 Function K-ADD\nLOADRUN 2 Function R-ADD\n"
    "KDELRUN 1 Function KD-MAIN\nKDELRUN 2 Function K-DEL\n"
    "RDELRUN 1 Function RD-MAIN\nRDELRUN 2 Function R-DEL\n"
    "SHOWRUN 1 Function S-MAIN\nSHOWRUN 2 Function K-SHOW\nSHOWRUN 3 Function K-INQ\nSHOWRUN 3 Function O-ADD\n"
    "SHOWRUN 2 Function R-SHOW\nSHOWRUN 3 Function R-INQ\n";

}  // namespace

TEST(RunDeleteKey, ADeleteStraightAfterTheOpenEndsTheRunOnEveryTarget) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const uqkrtstest::ScratchFolder scratch{"deletefirst"};
    const std::string& work = scratch.path;
    ASSERT_FALSE(work.empty()) << "no scratch folder";
    const std::string parts = work + "/parts";
    fs::create_directories(parts);
    std::ofstream(parts + "/parts.esf", std::ios::binary) << kFirstParts;
    std::ofstream(parts + "/control.txt", std::ios::binary) << control(target);
    std::ofstream(parts + "/structure.txt", std::ios::binary) << kFirstStructure;
    ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", target,
                                   "--application LOADRUN --application KDELRUN --application RDELRUN "
                                   "--application SHOWRUN"),
              "");
    const std::string files = "KEYF=keyf.dat RELF=relf.dat OUTF=out.dat";
    ASSERT_EQ(uqkrtstest::cobrun(work, "gen", "LOADRUN", files), "0") << testkit::readText(work + "/run.txt");
    for (const char* program : {"KDELRUN", "RDELRUN"}) {
      EXPECT_EQ(uqkrtstest::cobrun(work, "gen", program, files), "181") << testkit::readText(work + "/run.txt");
      const std::string said = testkit::readText(work + "/run.txt");
      EXPECT_NE(said.find(std::string("uqkrts: error 57 (a DELETE of a record that was not read for update just before it): the run ends, in ") + (program[0] == 'K' ? "K-DEL" : "R-DEL")),
                std::string::npos)
          << said;
    }
    ASSERT_EQ(uqkrtstest::cobrun(work, "gen", "SHOWRUN", files), "0") << testkit::readText(work + "/run.txt");
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "BLNKTWO ONE SIX ");
  }
}
