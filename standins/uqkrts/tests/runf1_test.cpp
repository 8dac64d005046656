// The generator fixture F1's batch application APP1, generated for targets 4
// and 7 with its table program STATES, compiled with cobc and run by
// tools/cobrun.sh against the run-time stand-ins, on the files its main line
// reads: the customer file CUSTF (keyed, loaded here by a small COBOL program
// with the same keys) and the serial file SERF. The program PROGB that APP1
// calls is not in the fixture; the one written here shows what it receives.
//
// What the logic says happens, path by path: the inquiry of the blank
// customer number either finds it or runs the error routine and its
// after-text (WS-BIN starts at 1); the loop scans SERF until WS-BIN is 10 and
// ends the program when the file ends first; past the loop the services are
// performed (PROGB gets WS-TEXT "SMALL" from the statement group and WS-BIN
// 10), then the file processes, of which the add of the record the scan just
// read is a duplicate, and that process has no error routine: the run ends
// there with return code 693.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

// PROGB as a user would stub it: it shows its two arguments.
constexpr const char* kProgB =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. PROGB.\n"
    "       DATA DIVISION.\n"
    "       LINKAGE SECTION.\n"
    "       01  PB-TEXT PIC X(10).\n"
    "       01  PB-BIN  PIC S9(9) COMP.\n"
    "       PROCEDURE DIVISION USING PB-TEXT PB-BIN.\n"
    "           DISPLAY \"PROGB \" PB-TEXT \" \" PB-BIN\n"
    "           GOBACK.\n";

// Loads CUSTF from lines of number (6), name (20), balance (sign and nine
// digits, two of them decimals) and state (2), with the keys APP1 declares.
constexpr const char* kLoader =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. LOADCUST.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT CUST ASSIGN TO CUSTF ORGANIZATION IS INDEXED\n"
    "             ACCESS MODE IS DYNAMIC RECORD KEY IS CUST-KEY\n"
    "             ALTERNATE RECORD KEY IS CUST-NAME WITH DUPLICATES.\n"
    "           SELECT CUSTIN ASSIGN TO CUSTIN\n"
    "             ORGANIZATION IS LINE SEQUENTIAL.\n"
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "       FD  CUST.\n"
    "       01  CUST-REC.\n"
    "           05  CUST-KEY  PIC X(6).\n"
    "           05  CUST-NAME PIC X(20).\n"
    "           05  CUST-BAL  PIC S9(7)V99 COMP-3.\n"
    "           05  CUST-ST   PIC X(2).\n"
    "       FD  CUSTIN.\n"
    "       01  IN-REC.\n"
    "           05  IN-KEY  PIC X(6).\n"
    "           05  IN-NAME PIC X(20).\n"
    "           05  IN-BAL  PIC S9(7)V99 SIGN LEADING SEPARATE.\n"
    "           05  IN-ST   PIC X(2).\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  AT-END PIC X VALUE \"N\".\n"
    "       PROCEDURE DIVISION.\n"
    "           OPEN OUTPUT CUST INPUT CUSTIN\n"
    "           PERFORM UNTIL AT-END = \"Y\"\n"
    "             READ CUSTIN AT END MOVE \"Y\" TO AT-END\n"
    "             NOT AT END\n"
    "               MOVE IN-KEY TO CUST-KEY MOVE IN-NAME TO CUST-NAME\n"
    "               MOVE IN-BAL TO CUST-BAL MOVE IN-ST TO CUST-ST\n"
    "               WRITE CUST-REC\n"
    "             END-READ\n"
    "           END-PERFORM\n"
    "           CLOSE CUST CUSTIN\n"
    "           GOBACK.\n";

const std::vector<std::string> kCustomers = {"      BLANK NUMBER        +000012345TX",
                                             "000001ALPHA               +000001000NY",
                                             "000002BETA                -000000550ZZ"};

class RunF1 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = std::make_unique<uqkrtstest::ScratchFolder>("runf1");
    work = scratch->path;
    ASSERT_FALSE(work.empty()) << "no scratch folder";
    for (const int target : {4, 7}) {
      const std::string gen = work + "/gen" + std::to_string(target);
      ASSERT_EQ(uqkrtstest::generate(work, testkit::fixtureRoot() + "/F1", gen, target,
                                     "--application APP1 --table STATES"),
                "");
      std::ofstream(gen + "/PROGB.CBL") << kProgB;
    }
    std::ofstream(work + "/LOADCUST.cbl") << kLoader;
    ASSERT_EQ(run("cd " + shellWord(work) + " && cobc -x -fassign-clause=ibm LOADCUST.cbl > loader.txt 2>&1"), "0")
        << testkit::readText(work + "/loader.txt");
  }
  static void TearDownTestSuite() { scratch.reset(); }

  // APP1 of `target` on CUSTF holding `customers` (none: no file at all)
  // and SERF of `serialRecords` records of 80 bytes. Answers its exit status;
  // `said` what it showed.
  std::string runApp1(int target, const std::vector<std::string>* customers, int serialRecords, std::string& said) {
    for (const auto& entry : fs::directory_iterator(work))
      if (entry.path().filename().string().rfind("custf.dat", 0) == 0) fs::remove(entry.path());
    if (customers) {
      std::ofstream lines(work + "/customers.txt");
      for (const std::string& c : *customers) lines << c << '\n';
      lines.close();
      const std::string loaded =
          run("cd " + shellWord(work) + " && DD_CUSTF=custf.dat DD_CUSTIN=customers.txt ./LOADCUST > load.txt 2>&1");
      if (loaded != "0") return "the loader ended with " + loaded + ": " + testkit::readText(work + "/load.txt");
    }
    std::string serial;
    for (int i = 0; i < serialRecords; ++i) serial += ("SERIAL RECORD " + std::to_string(i + 1)).append(80, ' ').substr(0, 80);
    std::ofstream(work + "/serf.dat", std::ios::binary) << serial;
    const std::string status =
        uqkrtstest::cobrun(work, "gen" + std::to_string(target), "APP1", "SERF=serf.dat CUSTF=custf.dat");
    said = testkit::readText(work + "/run.txt");
    return status;
  }

  static std::unique_ptr<uqkrtstest::ScratchFolder> scratch;
  static std::string work;
};
std::unique_ptr<uqkrtstest::ScratchFolder> RunF1::scratch;
std::string RunF1::work;

}  // namespace

TEST_F(RunF1, RunsEachPathOfItsMainLineToItsEnd) {
  const std::vector<std::string> withoutBlank(kCustomers.begin() + 1, kCustomers.end());
  const std::string progb = "PROGB SMALL      +000000010";
  const std::string duplicate = "uqkrts: file status 22 on WRITE: the run ends, in CUST-ADD (ADD CUSTREC) of APP1";
  const struct {
    const char* what;
    const std::vector<std::string>* customers;
    int serialRecords;
    const char* status;  // 693 ends the run on an error; the exit status is its low byte
    std::string shown;   // what the run shows, line by line
  } cases[] = {
      {"the customer is found, the serial file ends at the tenth scan", &kCustomers, 9, "0", ""},
      {"the customer is found, no serial record", &kCustomers, 0, "0", ""},
      {"the customer is not found: the after-text starts the loop at 1", &withoutBlank, 9, "181",
       progb + "\n" + duplicate + "\n"},
      {"ten serial records: past the loop to the add of the record just scanned", &kCustomers, 10, "181",
       progb + "\n" + duplicate + "\n"},
      {"no customer file: the scan of the empty file meets its end", nullptr, 9, "181",
       progb + "\nuqkrts: the end of file CUSTF (file status 10 on READNEXT), and the process has no error routine: a "
               "loop that reads to the end of a file names one for the process (ERRRTN=QYWRTN hands the end back to "
               "the logic) and leaves on EOF or ERR: the run ends, in CUST-SCAN (SCAN CUSTREC) of APP1\n"},
  };
  for (const int target : {4, 7}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("target " + std::to_string(target) + ": " + c.what);
      std::string said;
      EXPECT_EQ(runApp1(target, c.customers, c.serialRecords, said), c.status) << said;
      EXPECT_EQ(said, c.shown);
    }
  }
}
