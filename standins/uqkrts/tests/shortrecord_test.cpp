// Short records and failed reads. A serial file's records have the length of
// its record; a read that finds fewer bytes, or a file of lines read as
// records, fails: a hard error for the process's error routine, or, without
// one, the end of the run with a line naming the file and the record.
//
// RunShortRecords generates three applications for both batch targets and
// runs them through the runner: SHORTA scans TRANF with an error routine and
// copies each record to OUTF until the scan fails, then writes an END record
// telling how the scan ended (HRD, EOF) and how often the error routine ran;
// SHORTC does the same with a statement group as the error routine; SHORTB
// has no error routine. UqkrtsFileStatus calls the file service as the I/O
// routines call it, for the statuses cobc answers and for files the generator
// does not make from these parts (variable records).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=SHORTA TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
    ":MAINFUN NAME=A-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":APPL NAME=SHORTB TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
    ":MAINFUN NAME=B-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":APPL NAME=SHORTC TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
    ":MAINFUN NAME=C-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=SWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-ERRS LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":ERECORD.\n"
    ":RECORD NAME=TRANREC ORG=SERIAL FILENAME=TRANF\n"
    ":RECDITEM NAME=T-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=T-AMT LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=6\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TAG LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=O-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=O-AMT LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=6\n"
    ":ERECORD.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=A-SCAN OPTION=SCAN OBJECT=TRANREC\n"
    "           ERRRTN=A-ERR\n"
    ":EFUNC.\n"
    ":FUNC NAME=B-SCAN OPTION=SCAN OBJECT=TRANREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=C-SCAN OPTION=SCAN OBJECT=TRANREC\n"
    "           ERRRTN=C-ERR\n"
    ":EFUNC.\n"
    ":GROUP NAME=C-ERR\n"
    ":STMTS.\n"
    "W-ERRS = W-ERRS + 1;\n"
    "O-TAG = 'ERR';\n"
    "O-NO = T-NO;\n"
    "O-AMT = W-ERRS;\n"
    "O-ADD();\n"
    ":ESTMTS.\n"
    ":EGROUP.\n"
    ":FUNC NAME=A-ERR OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "W-ERRS = W-ERRS + 1;\n"
    "O-TAG = 'ERR';\n"
    "O-NO = T-NO;\n"
    "O-AMT = W-ERRS;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=A-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "A-SCAN();\n"
    "WHILE TRANREC NOT ERR;\n"
    "  O-TAG = 'REC';\n"
    "  O-NO = T-NO;\n"
    "  O-AMT = T-AMT;\n"
    "  O-ADD();\n"
    "  A-SCAN();\n"
    "END;\n"
    "O-TAG = 'END';\n"
    "O-NO = ' ';\n"
    "O-AMT = W-ERRS;\n"
    "IF TRANREC IS HRD;\n"
    "  O-TAG = 'HRD';\n"
    "END;\n"
    "IF TRANREC IS EOF;\n"
    "  O-TAG = 'EOF';\n"
    "END;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=C-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "C-SCAN();\n"
    "WHILE TRANREC NOT ERR;\n"
    "  O-TAG = 'REC';\n"
    "  O-NO = T-NO;\n"
    "  O-AMT = T-AMT;\n"
    "  O-ADD();\n"
    "  C-SCAN();\n"
    "END;\n"
    "O-TAG = 'END';\n"
    "O-NO = ' ';\n"
    "O-AMT = W-ERRS;\n"
    "IF TRANREC IS HRD;\n"
    "  O-TAG = 'HRD';\n"
    "END;\n"
    "IF TRANREC IS EOF;\n"
    "  O-TAG = 'EOF';\n"
    "END;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=B-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "B-SCAN();\n"
    "WHILE TRANREC NOT EOF;\n"
    "  O-TAG = 'REC';\n"
    "  O-NO = T-NO;\n"
    "  O-AMT = T-AMT;\n"
    "  O-ADD();\n"
    "  B-SCAN();\n"
    "END;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = TRANF\n    kind = 3\n  - fileName = OUTF\n    kind = 3\n";
const char kStructure[] =
    "SHORTA 1 Function A-MAIN\nSHORTA 2 Function A-SCAN\nSHORTA 2 Function O-ADD\nSHORTA 2 Function A-ERR\n"
    "SHORTB 1 Function B-MAIN\nSHORTB 2 Function B-SCAN\nSHORTB 2 Function O-ADD\n"
    "SHORTC 1 Function C-MAIN\nSHORTC 2 Function C-SCAN\nSHORTC 2 Function O-ADD\nSHORTC 2 Function C-ERR\n";

// TRANF's records: a number of 4 and an amount of 6 digits.
std::string record(int n) {
  const std::string number = std::to_string(10000 + n).substr(1), amount = std::to_string(1000000 + n * 100).substr(1);
  return number + amount;
}
std::string records(int count, const std::string& lineEnd = "") {
  std::string all;
  for (int n = 1; n <= count; ++n) all += record(n) + lineEnd;
  return all;
}
// What SHORTA copies of the first `count` records, and its END record.
std::string copied(int count) {
  std::string all;
  for (int n = 1; n <= count; ++n) all += "REC " + record(n);
  return all;
}
std::string ending(const std::string& tag, int errorRoutines) {
  return tag + std::string(8 - tag.size(), ' ') + std::to_string(1000000 + errorRoutines).substr(1);
}
// The ERR record of the error routine's first run, seeing `number` (4 bytes)
// in the record area, then the END record.
std::string errorSeen(const std::string& number, const std::string& tag) {
  return "ERR " + number + "000001" + ending(tag, 1);
}

class RunShortRecords : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = new uqkrtstest::ScratchFolder("runshort");
    work = scratch->path;
    ASSERT_FALSE(work.empty()) << "no scratch folder";
    const std::string parts = work + "/parts";
    fs::create_directories(parts);
    std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
    std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
    std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
    for (const int target : {4, 7})
      ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen" + std::to_string(target), target,
                                     "--application SHORTA --application SHORTB --application SHORTC"),
                "");
  }
  static void TearDownTestSuite() { delete scratch, scratch = nullptr; }

  // `application` of `target` on TRANF holding `tran`: its exit status;
  // `written` what it wrote to OUTF, `said` what it showed.
  static std::string runOn(int target, const std::string& application, const std::string& tran, std::string& written,
                           std::string& said) {
    std::ofstream(work + "/tran.dat", std::ios::binary) << tran;
    fs::remove(work + "/out.dat");
    const std::string status =
        uqkrtstest::cobrun(work, "gen" + std::to_string(target), application, "TRANF=tran.dat OUTF=out.dat");
    written = testkit::readText(work + "/out.dat");
    said = testkit::readText(work + "/run.txt");
    return status;
  }

  static uqkrtstest::ScratchFolder* scratch;
  static std::string work;
};
uqkrtstest::ScratchFolder* RunShortRecords::scratch;
std::string RunShortRecords::work;

const std::string kLines = "TRANF holds lines of 10 characters, not records of 10 bytes";

struct FileCase {
  const char* what;
  std::string tran;
  std::string withErrorRoutine;  // what SHORTA writes: "" when only its END record is compared
  std::string endRecord;         // SHORTA's last record ("" when a line end in a number ends the run)
  std::string line;              // what SHORTB's last line holds ("" when SHORTB is not run)
};

// At the end of the file the record area keeps the last record; a short
// record is seen padded with blanks, never with a byte of the record before.
// In a file of lines each record read is shifted by one line end more than
// the one before; once a line end falls into the amount, the move of that
// amount ends the run before the end of the file is reached.
const FileCase kFileCases[] = {
    {"whole records", records(3), copied(3) + errorSeen("0003", "EOF"), ending("EOF", 1), ""},
    {"the last record short: never completed by the one before", records(2) + "00035",
     copied(2) + errorSeen("0003", "HRD"), ending("HRD", 1),
     "uqkrts: record 3 of TRANF is short, 5 of its 10 bytes (file status 04 on READNEXT): the run ends"},
    {"a record shorter than its first item: the rest is blank", records(2) + "07", copied(2) + errorSeen("07  ", "HRD"),
     ending("HRD", 1),
     "uqkrts: record 3 of TRANF is short, 2 of its 10 bytes (file status 04 on READNEXT): the run ends"},
    {"a file shorter than one record", "0001", errorSeen("0001", "HRD"), ending("HRD", 1),
     "uqkrts: record 1 of TRANF is short, 4 of its 10 bytes (file status 04 on READNEXT): the run ends"},
    {"lines: the short last read holds its line end and blanks", records(3, "\n"), "", errorSeen("00\n ", "HRD"),
     "uqkrts: " + kLines + ": from record 2 on, each read was shifted by the line ends before it; record 4 of TRANF "
                          "is short, 3 of its 10 bytes (file status 04 on READNEXT): the run ends"},
    {"lines whose line ends add up to whole records: a line end in an amount", records(10, "\n"), "", "", ""},
    {"lines ending in CR LF: a line end in an amount", records(5, "\r\n"), "", "", ""},
};

// The number of the first whole record of `tran` whose amount holds a
// character that is not a digit; 0 when none does.
size_t firstNotNumber(const std::string& tran) {
  for (size_t at = 0; at + 10 <= tran.size(); at += 10)
    if (tran.substr(at + 4, 6).find_first_not_of("0123456789") != std::string::npos) return at / 10 + 1;
  return 0;
}
// What the loop copies of the records before record `stop`, as read.
std::string copiedAsRead(const std::string& tran, size_t stop) {
  std::string all;
  for (size_t n = 1; n < stop; ++n) all += "REC " + tran.substr((n - 1) * 10, 10);
  return all;
}
const std::string kDataCheck =
    "\nuqkrts: a numeric item holds characters that are not a number (data exception): the run ends, in ";

// What the runner says before the run of an input that is no whole number
// of records of 10 bytes, or that holds lines of 10 characters.
std::string beforeRun(const std::string& tran) {
  std::string said;
  if (tran.size() % 10 != 0)
    said += "cobrun: TRANF: the file tran.dat has " + std::to_string(tran.size()) +
            " bytes, not a whole number of the programs' records of 10 bytes (" + std::to_string(tran.size() / 10) +
            " records and " + std::to_string(tran.size() % 10) + " bytes over)\n";
  if (tran.find('\n') != std::string::npos)
    said += "cobrun: TRANF: the file tran.dat holds lines of 10 characters, not records of 10 bytes: read as records, "
            "each record from the second on is shifted by the line ends before it, so its items hold the wrong "
            "characters\n";
  return said;
}

// A run that a line end in an amount ended: the runner said before the run
// what the file holds; the data check ends the run at the move of the
// amount, after what came before it was copied.
void expectEndedAtTheNumber(const FileCase& c, const std::string& application, const std::string& status,
                            const std::string& written, const std::string& said) {
  const size_t stop = firstNotNumber(c.tran);
  ASSERT_GT(stop, 1u) << "the case has no amount a line end falls into";
  EXPECT_EQ(status, "181") << said;
  EXPECT_EQ(said.substr(0, beforeRun(c.tran).size()), beforeRun(c.tran)) << said;
  const size_t line = said.find(kDataCheck);
  ASSERT_NE(line, std::string::npos) << said;
  // The line names the program; the process it names is the last one the
  // run entered, the scan, not the main process whose move it was.
  const std::string ended = said.substr(line + 1, said.find('\n', line + 1) - line - 1);
  EXPECT_EQ(ended.substr(ended.size() - application.size() - 4), " of " + application) << said;
  EXPECT_EQ(said.find("uqkrts: " + kLines), std::string::npos) << said;
  EXPECT_EQ(written, copiedAsRead(c.tran, stop));
}

}  // namespace

// SHORTC's error routine is a statement group: it is performed at the error
// as SHORTA's process is, and the logic goes on alike.
TEST_F(RunShortRecords, AShortRecordFailsTheReadAndTheErrorRoutineSeesIt) {
  for (const int target : {4, 7}) {
    for (const char* application : {"SHORTA", "SHORTC"}) {
      for (const FileCase& c : kFileCases) {
        SCOPED_TRACE("target " + std::to_string(target) + ": " + application + ": " + c.what);
        std::string written, said;
        const std::string status = runOn(target, application, c.tran, written, said);
        if (c.endRecord.empty()) {
          expectEndedAtTheNumber(c, application, status, written, said);
          continue;
        }
        // The error routine runs once, at the failed read or the end; the
        // loop leaves on the error and the logic tells which it was.
        EXPECT_EQ(status, "0") << said;
        EXPECT_EQ(said, beforeRun(c.tran));
        if (!c.withErrorRoutine.empty()) {
          EXPECT_EQ(written, c.withErrorRoutine);
        }
        ASSERT_GE(written.size(), c.endRecord.size());
        EXPECT_EQ(written.substr(written.size() - c.endRecord.size()), c.endRecord) << written;
        EXPECT_EQ(written.size() % 14, 0u) << written;
      }
    }
  }
}

TEST_F(RunShortRecords, WithoutAnErrorRoutineTheRunEndsNamingTheFileAndTheRecord) {
  for (const int target : {4, 7}) {
    for (const FileCase& c : kFileCases) {
      if (c.line.empty() && !c.endRecord.empty()) continue;
      SCOPED_TRACE("target " + std::to_string(target) + ": " + c.what);
      std::string written, said;
      const std::string status = runOn(target, "SHORTB", c.tran, written, said);
      if (c.endRecord.empty()) {
        expectEndedAtTheNumber(c, "SHORTB", status, written, said);
        continue;
      }
      EXPECT_EQ(status, "181") << said;
      EXPECT_EQ(said, beforeRun(c.tran) + c.line + ", in B-SCAN (SCAN TRANREC) of SHORTB\n");
      // What was copied before the failed read stays; the short record is
      // never copied (SHORTA's ERR and END records are not SHORTB's).
      if (!c.withErrorRoutine.empty()) {
        EXPECT_EQ(written, c.withErrorRoutine.substr(0, c.withErrorRoutine.size() - 28));
      }
    }
  }
}

namespace {

// Calls the file service with an extended control block as the I/O routines
// pass it, one case a line of CASES: the DD name (8), the access method and
// the record format (1 each), the record length (5 digits), the COBOL file
// status (2), "Y" when the process has an error routine, the request (8).
// Shows the status code the service sets and whether the run ends.
constexpr const char* kFileService = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. FILESVC.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CASES ASSIGN TO "cases.txt"
             ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  CASES.
       01  CASE-LINE.
           05  C-DD     PIC X(8).
           05  C-ACC    PIC X.
           05  C-RECFM  PIC X.
           05  C-LRECL  PIC 9(5).
           05  C-RC     PIC XX.
           05  C-ERRRTN PIC X.
           05  C-REQ    PIC X(8).
       WORKING-STORAGE SECTION.
           COPY UQKRHRTS.
       01  XCB.
           05  FILLER    PIC X(8).
           05  XCB-NAME  PIC X(8).
           05  FILLER    PIC X(16).
           05  XCB-ACC   PIC X.
           05  XCB-RECFM PIC X.
           05  FILLER    PIC X(2).
           05  XCB-LRECL PIC S9(8) COMP.
           05  FILLER    PIC X(38).
           05  XCB-REQ   PIC X(8).
           05  XCB-RC    PIC XX.
           05  FILLER    PIC X(64).
       01  FCB.
           05  FILLER    PIC X(48).
           05  FCB-RC    PIC S9(2).
       01  SHOWN         PIC -99.
       01  AT-END        PIC X VALUE "N".
       PROCEDURE DIVISION.
           OPEN INPUT CASES
           PERFORM UNTIL AT-END = "Y"
             READ CASES AT END MOVE "Y" TO AT-END
             NOT AT END PERFORM ONE-CASE
             END-READ
           END-PERFORM
           CLOSE CASES
           STOP RUN.
       ONE-CASE.
           MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK
           CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
           MOVE "T-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "TREC" TO QYWRTS-PRC-OBJ
           MOVE "FILESVC" TO QYWRTS-PGM-NAME
           IF C-ERRRTN = "Y"
             SET QYWRTS-ERROR-ROUTINE TO TRUE
           ELSE
             SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           END-IF
           MOVE SPACES TO XCB
           MOVE C-DD TO XCB-NAME  MOVE C-ACC TO XCB-ACC
           MOVE C-RECFM TO XCB-RECFM  MOVE C-LRECL TO XCB-LRECL
           MOVE C-REQ TO XCB-REQ  MOVE C-RC TO XCB-RC
           MOVE ZERO TO FCB-RC
           MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK XCB FCB
           MOVE FCB-RC TO SHOWN
           IF QYWRTS-TERMINATE
             DISPLAY C-DD " " C-RC " " SHOWN " ends" UPON SYSERR
           ELSE
             DISPLAY C-DD " " C-RC " " SHOWN UPON SYSERR
           END-IF.
)";

// A variable-record file as cobc writes it: each record after a header of
// its length (two bytes, high-order first) and two zero bytes.
std::string variable(const std::string& data, size_t claimed) {
  return std::string{static_cast<char>(claimed >> 8), static_cast<char>(claimed & 0xFF), '\0', '\0'} + data;
}

}  // namespace

TEST(UqkrtsFileStatus, EachStatusGivesItsCodeAndAShortRecordIsHard) {
  const uqkrtstest::ScratchFolder scratch("uqkrtsfile");
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  const std::string out = OUTPUT_DIR;
  std::ofstream(work + "/FILESVC.cbl") << kFileService;
  ASSERT_EQ(run("cd " + shellWord(work) + " && timeout 120 cobc -x -std=default -I " + shellWord(out + "/cobccheck-copybooks") +
                " FILESVC.cbl > cobc.txt 2>&1"),
            "0")
      << testkit::readText(work + "/cobc.txt");
  const struct {
    const char* file;  // its DD name: the file the case's service examines
    std::string data;
  } files[] = {
      {"FIXED", "AAAAAAAAAABBBBBBBBBBCCC"},
      {"LINES", "AAAAAAAAAA\nBBBBBBBBBB\n"},
      {"NOTLINES", "AAAAAAAAAA\nBBBBBBBBBBB"},
      {"VARCUT", variable("AAAAA", 5) + variable("BBBBBBBBBB", 10) + variable("CCC", 8)},
      {"VARBAD", variable("AAAAA", 5) + "CCCC\n"},
      {"VARWHOLE", variable("AAAAA", 5) + variable("BB", 2)},
  };
  for (const auto& f : files) std::ofstream(work + "/" + f.file + ".dat", std::ios::binary) << f.data;
  const struct {
    const char* line;   // a line of CASES
    const char* shown;  // what the case shows
    const char* said;   // the line the service wrote, "" none
  } cases[] = {
      // The successful statuses; 02, 05 and 07 say something besides.
      {"FIXED   EF0001000YREADNEXT", "FIXED    00  00", ""},
      {"FIXED   EF0001002YREADNEXT", "FIXED    02  00", ""},
      {"FIXED   EF0001005YOPENI   ", "FIXED    05  00", ""},
      {"FIXED   EF0001007YCLOSE   ", "FIXED    07  00", ""},
      // The soft ones: the end of the file, a duplicate key, no record. A
      // key an indexed file holds is a unique key's value taken (05); a
      // relative file's record number taken is a duplicate only (02).
      {"FIXED   EF0001010YREADNEXT", "FIXED    10  03", ""},
      {"FIXED   KF0001022YWRITE   ", "FIXED    22  05", ""},
      {"FIXED   RF0001022YWRITE   ", "FIXED    22  02", ""},
      {"FIXED   EF0001023YREAD    ", "FIXED    23  04", ""},
      // A scan's START that finds no record past its key: the end of the file.
      {"FIXED   EF0001023YSTART   ", "FIXED    23  03", ""},
      // Hard ones keep their number; a status that is not one is -99.
      {"FIXED   EF0001035YOPENI   ", "FIXED    35 -35", ""},
      {"FIXED   EF0001046YREADNEXT", "FIXED    46 -46", ""},
      {"FIXED   EF00010XXYREADNEXT", "FIXED    XX -99", ""},
      // A short record is a record of the wrong format, and hard.
      {"FIXED   EF0001004YREADNEXT", "FIXED    04 -08", ""},
      {"FIXED   EF0001004NREADNEXT", "FIXED    04 -08 ends",
       "uqkrts: record 3 of FIXED is short, 3 of its 10 bytes (file status 04 on READNEXT): the run ends, in T-SCAN "
       "(SCAN TREC) of FILESVC"},
      // Lines of the record's length: the end of the file fails as well.
      {"LINES   EF0001010YREADNEXT", "LINES    10 -08", ""},
      {"LINES   EF0001010NREADNEXT", "LINES    10 -08 ends",
       "uqkrts: LINES holds lines of 10 characters, not records of 10 bytes: from record 2 on, each read was shifted "
       "by the line ends before it; its end (file status 10 on READNEXT): the run ends, in T-SCAN (SCAN TREC) of FILESVC"},
      // Line ends that are not at the ends of the records are data.
      {"NOTLINESEF0001010YREADNEXT", "NOTLINES 10  03", ""},
      // Variable records: the record whose data its header outruns, or
      // whose header gives a length the file cannot hold.
      {"VARCUT  EV0001004NREADNEXT", "VARCUT   04 -08 ends",
       "uqkrts: record 3 of VARCUT is short, 3 of its 8 bytes (file status 04 on READNEXT): the run ends, in T-SCAN "
       "(SCAN TREC) of FILESVC"},
      {"VARBAD  EV0001004NREADNEXT", "VARBAD   04 -08 ends",
       "uqkrts: record 2 of VARBAD has no length from 1 to 10 (file status 04 on READNEXT): the run ends, in T-SCAN "
       "(SCAN TREC) of FILESVC"},
      {"VARWHOLEEV0001010YREADNEXT", "VARWHOLE 10  03", ""},
      // A file the service cannot read again, or not a serial one: the
      // record is not counted, the read fails all the same.
      {"ABSENT  EF0001004NREADNEXT", "ABSENT   04 -08 ends",
       "uqkrts: a record of ABSENT shorter than its length (file status 04 on READNEXT): the run ends, in T-SCAN (SCAN "
       "TREC) of FILESVC"},
      {"FIXED   KF0001004NREADNEXT", "FIXED    04 -08 ends",
       "uqkrts: a record of FIXED shorter than its length (file status 04 on READNEXT): the run ends, in T-SCAN (SCAN "
       "TREC) of FILESVC"},
  };
  std::string lines, expected, env;
  for (const auto& c : cases) {
    lines += std::string(c.line) + "\n";
    if (*c.said) expected += std::string(c.said) + "\n";
    expected += std::string(c.shown) + "\n";
  }
  for (const auto& f : files) env += "DD_" + std::string(f.file) + "=" + f.file + ".dat ";
  std::ofstream(work + "/cases.txt", std::ios::binary) << lines;
  EXPECT_EQ(run("cd " + shellWord(work) + " && env " + env + "COB_LIBRARY_PATH=" + shellWord(out) +
                " COB_PRE_LOAD=libuqkrts timeout 60 ./FILESVC > run.txt 2>&1"),
            "0");
  EXPECT_EQ(testkit::readText(work + "/run.txt"), expected);
}
