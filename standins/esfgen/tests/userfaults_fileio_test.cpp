// Files and SQL rows whose I/O the control data or the parts leave without a
// consistent form, through the esfgen program as a user runs it: a relative
// file of kind 12 needs the COBOL option that says where its relative key
// lives, and a REPLACE or DELETE of an SQL row needs a cursor of the
// row to stand on. Each such application stops with a message naming the
// file or the process; with what it lacks added, it generates, cobc takes
// every program whole and control reaches every section.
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

// A batch application scanning and reading a relative file of kind 12.
const char kRelativeParts[] =
    ":QYWE 440\n"
    ":APPL NAME=RA TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
    ":MAINFUN NAME=R-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=RREC ORG=RELATIVE FILENAME=RELF KEY=R-NO\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=R-DATA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    ":ERECORD.\n"
    ":FUNC NAME=R-SCAN OPTION=SCAN OBJECT=RREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=R-INQ OPTION=INQUIRY OBJECT=RREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=R-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "R-NO = 2;\n"
    "R-INQ();\n"
    "R-SCAN();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
// A batch application reading and writing two files of the kinds the
// control data gives: a serial one (QF) and one of organisation `org` (KF).
std::string kindParts(const std::string& org, const std::string& keyType = "") {
  const std::string key =
      !keyType.empty() ? keyType : org == "INDEXED" ? "TYPE=CHA BYTES=4" : "TYPE=BIN BYTES=4";
  return ":QYWE 440\n"
         ":APPL NAME=KA TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
         ":MAINFUN NAME=K-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n"
         ":RECORD NAME=QREC ORG=SERIAL FILENAME=QF\n"
         ":RECDITEM NAME=Q-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
         ":ERECORD.\n"
         ":RECORD NAME=KREC ORG=" + org + " FILENAME=KF KEY=K-NO\n"
         ":RECDITEM NAME=K-NO LEVEL=03 USAGE=NONSHARED " + key + "\n"
         ":RECDITEM NAME=K-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
         ":ERECORD.\n"
         ":FUNC NAME=Q-SCAN OPTION=SCAN OBJECT=QREC\n:EFUNC.\n"
         ":FUNC NAME=Q-ADD OPTION=ADD OBJECT=QREC\n:EFUNC.\n"
         ":FUNC NAME=K-INQ OPTION=INQUIRY OBJECT=KREC\n:EFUNC.\n"
         ":FUNC NAME=K-ADD OPTION=ADD OBJECT=KREC\n:EFUNC.\n"
         ":FUNC NAME=K-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "Q-SCAN();\nQ-ADD();\nK-INQ();\nK-ADD();\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}
const char kKindStructure[] =
    "KA 1 Function K-MAIN\nKA 2 Function Q-SCAN\nKA 2 Function Q-ADD\nKA 2 Function K-INQ\nKA 2 Function K-ADD\n";
std::string kindControl(int serialKind, int otherKind) {
  return "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\ncobolType = 1\nfileDescriptions\n"
         "  - fileName = QF\n    kind = " + std::to_string(serialKind) + "\n"
         "  - fileName = KF\n    kind = " + std::to_string(otherKind) + "\n";
}

const char kRelativeStructure[] = "RA 1 Function R-MAIN\nRA 2 Function R-INQ\nRA 2 Function R-SCAN\n";
const char kRelativeControl[] =
    "targSys = 4\n"
    "language = E\n"
    "targetNLS = 3\n"
    "math = 1\n"
    "fileDescriptions\n"
    "  - fileName = RELF\n"
    "    kind = 12\n";

// A batch application on one SQL row: an optional UPDATE, then `change`
// (the REPLACE or DELETE process under test) on the row.
std::string sqlParts(const std::string& opener, const std::string& change) {
  return std::string(
             ":QYWE 440\n"
             ":APPL NAME=SQ TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
             ":MAINFUN NAME=S-MAIN.\n"
             ":EMAINFUN.\n"
             ":EAPPL.\n"
             ":RECORD NAME=SROW ORG=SQLROW\n"
             ":SQLTABLE TABLEID='ACCOUNTS'\n"
             ":RECDITEM NAME=S-ID USAGE=NONSHARED TYPE=BIN BYTES=4 COLNAME='S_ID'\n"
             "           KEY=Y\n"
             ":RECDITEM NAME=S-CODE USAGE=NONSHARED TYPE=CHA BYTES=2 COLNAME='CODE'\n"
             ":ERECORD.\n") +
         opener + change +
         ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "S-ID = 1;\n" +
         (opener.empty() ? "" : "S-OPEN();\n") +
         "S-CHG();\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}
std::string sqlStructure(bool opener) {
  return std::string("SQ 1 Function S-MAIN\n") + (opener ? "SQ 2 Function S-OPEN\n" : "") + "SQ 2 Function S-CHG\n";
}
const char kSqlControl[] = "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\ncharSqlHostVar = :\n";

// A process S-OPEN of the given option that opens a cursor of SROW.
std::string cursorProcess(const std::string& option, bool forUpdate) {
  return ":FUNC NAME=S-OPEN OPTION=" + option +
         " OBJECT=SROW\n"
         ":SQL CLAUSE=SELECT.\nS_ID, CODE\n:ESQL.\n"
         ":SQL CLAUSE=INTO.\n@S-ID, @S-CODE\n:ESQL.\n"
         ":SQL CLAUSE=WHERE.\nWHERE S_ID = :S-ID\n:ESQL.\n" +
         (forUpdate ? ":SQL CLAUSE=FORUPDATEOF.\nCODE\n:ESQL.\n" : "") + ":EFUNC.\n";
}
const char kDelete[] = ":FUNC NAME=S-CHG OPTION=DELETE OBJECT=SROW\n:EFUNC.\n";
const char kReplace[] =
    ":FUNC NAME=S-CHG OPTION=REPLACE OBJECT=SROW\n"
    ":SQL CLAUSE=SET.\nCODE = :S-CODE\n:ESQL.\n"
    ":EFUNC.\n";

// The flow faults of `text`, less two sections of the monitor targets'
// program skeleton that a batch-type program there leaves unreached whatever
// it holds (the exit section of the input-message routine, and the
// segment-status decoder of a program without a converse): known faults of
// the skeleton, mended apart from the I/O these tests are about. Every other
// section, and every I/O routine, must be reached.
std::vector<std::string> flowFaults(const std::string& text, int target) {
  std::vector<std::string> faults;
  for (const std::string& f : testkit::checkFlow(text, target)) {
    const bool skeleton = f.find("section QYWPROCESS-INPUT-MESSAGE-X is never reached") != std::string::npos ||
                          f.find("section QYWLOCATE-SSM-CONTROL-RECORD is never reached") != std::string::npos;
    if (!(skeleton && (target == 3 || target == 5))) faults.push_back(f);
  }
  return faults;
}

class FileAndRowFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fileiofaultsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  // Runs esfgen with its check on the texts for `target` into `out`.
  esfgentest::Result run(const std::string& out, int target, const std::string& parts, const std::string& control,
                         const std::string& structure) {
    return esfgentest::run(work, out, target, true, parts, control, structure);
  }

  // The application stops: status 1, nothing kept, the message told and no
  // internal error.
  void expectStops(const std::string& parts, const std::string& control, const std::string& structure,
                   const std::string& application, const std::string& message, int target = 4) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string out = work + "/stopped" + std::to_string(++runs);
    const esfgentest::Result r = run(out, target, parts, control, structure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("esfgen: the generation of application " + application + " failed; its files are not kept"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("was generated"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
  }

  // The application generates on `target`, cobc accepts `program` whole and
  // its flow is clean.
  void expectGenerates(int target, const std::string& parts, const std::string& control,
                       const std::string& structure, const std::string& program) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string out = work + "/out" + std::to_string(++runs);
    const esfgentest::Result r = run(out, target, parts, control, structure);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("check " + program + ": cobc accepts the program"), std::string::npos) << r.out;
    const std::string text = testkit::readText(out + "/" + program);
    ASSERT_FALSE(text.empty()) << r.out;
    EXPECT_EQ(flowFaults(text, target), std::vector<std::string>());
  }

  std::string work;
  int runs = 0;  // each generation writes into a folder of its own
};

// Without a COBOL option of 1 or 2 the file's SELECT and its routines would
// name different relative keys: the generation says what the control data
// must hold.
TEST_F(FileAndRowFaults, ARelativeFileOfKind12NeedsTheCobolOption) {
  const std::string message =
      "File RELF is a relative file of kind 12, whose relative key depends on the COBOL option: the control data "
      "must say cobolType = 1 or cobolType = 2.";
  for (const char* option : {"", "cobolType = 0\n", "cobolType = 3\n"}) {
    SCOPED_TRACE(option);
    expectStops(kRelativeParts, kRelativeControl + std::string(option), kRelativeStructure, "RA", message);
  }
}

// With either option every routine names the key the SELECT gives, on the
// batch targets and on the PC monitor target the file kind belongs to.
TEST_F(FileAndRowFaults, ARelativeFileOfKind12GeneratesUnderEitherCobolOption) {
  for (const char* option : {"cobolType = 1\n", "cobolType = 2\n"}) {
    SCOPED_TRACE(option);
    for (int target : {4, 7, 5}) {
      const std::string program = target == 5 ? "RA.TVX" : "RA.CBL";
      expectGenerates(target, kRelativeParts, kRelativeControl + std::string(option), kRelativeStructure, program);
    }
  }
}

// A REPLACE or DELETE works on the row a cursor of its record stands on: a
// row whose processes open no cursor leaves its guard nothing to test.
TEST_F(FileAndRowFaults, AChangeOfAnSqlRowNeedsACursorOfTheRow) {
  struct Case {
    const char* what;
    const char* change;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a delete of a row without cursors", kDelete,
       "Process S-CHG (DELETE) changes the row at a cursor of SQL row SROW, and no process of SROW opens a cursor."},
      {"a replace of a row without cursors", kReplace,
       "Process S-CHG (REPLACE) changes the row at a cursor of SQL row SROW, and no process of SROW opens a "
       "cursor."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectStops(sqlParts("", c.change), kSqlControl, sqlStructure(false), "SQ", c.message);
  }
}

// A clause a process leaves out is its row's where the row has one; a SELECT
// of no column of the row gives no INTO list, and the run stops naming the
// process, the clause and the row.
TEST_F(FileAndRowFaults, AnIntoListTheRowCannotGiveStopsTheRun) {
  const std::string opener =
      ":FUNC NAME=S-OPEN OPTION=SETINQ OBJECT=SROW\n"
      ":SQL CLAUSE=SELECT.\nCOUNT(*)\n:ESQL.\n"
      ":EFUNC.\n";
  expectStops(sqlParts(opener, kDelete), kSqlControl, sqlStructure(true), "SQ",
              "Process S-OPEN (SETINQ) gives no INTO clause, and SQL row SROW gives none in its place: its SELECT "
              "list names something other than columns of the row.");
}

// With a cursor of the row opened before it, the change goes through that
// cursor on the batch targets and on a monitor target; an inquiry cursor
// (SETINQ, or an INQUIRY of more than one row) gives the guard that ends the
// run with error 0086.
TEST_F(FileAndRowFaults, AChangeOfAnSqlRowAtACursorGenerates) {
  for (const char* opener : {"UPDATE", "SETUPD", "SETINQ", "INQUIRY"}) {
    const bool forUpdate = std::string(opener) == "UPDATE" || std::string(opener) == "SETUPD";
    for (const char* change : {kDelete, kReplace}) {
      SCOPED_TRACE(std::string(opener) + (change == kDelete ? " then DELETE" : " then REPLACE"));
      for (int target : {4, 7, 3}) {
        expectGenerates(target, sqlParts(cursorProcess(opener, forUpdate), change), kSqlControl, sqlStructure(true),
                        "SQ.CBL");
      }
    }
  }
}

// A message queue (kinds 8 and 9) is read and written through the PCBs and
// the message calls of the hierarchical database's programs: on the other
// targets the generation says so, naming the file, instead of writing a
// program that names what it never declares.
TEST_F(FileAndRowFaults, AMessageQueueOffTheHierarchicalTargetsStops) {
  for (int kind : {8, 9})
    for (int target : {4, 7, 3, 5}) {
      SCOPED_TRACE("kind " + std::to_string(kind));
      expectStops(kindParts("INDEXED"), kindControl(kind, 3), kKindStructure, "KA",
                  "File QF is a message queue of kind " + std::to_string(kind) +
                      ", which only the programs of targets 1 ZORBMP and 2 ZOR/VS reach: a program of target " +
                      std::to_string(target) + " has no PCB or message call to read or write it.",
                  target);
    }
}

// On targets 1 and 2 each used queue has its control block and status, also
// when the application names no PSB: every routine of the queue names them.
TEST_F(FileAndRowFaults, AMessageQueueWithoutAPsbGeneratesOnTheHierarchicalTargets) {
  for (int kind : {8, 9}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    for (int target : {1, 2}) {
      SCOPED_TRACE("target " + std::to_string(target));
      const std::string out = work + "/out" + std::to_string(++runs);
      const esfgentest::Result r = run(out, target, kindParts("INDEXED"), kindControl(kind, 3), kKindStructure);
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_NE(r.out.find("check KA.CBL: cobc accepts the program"), std::string::npos) << r.out;
      const std::string text = testkit::readText(out + "/KA.CBL");
      EXPECT_NE(text.find("01  QYWFILE-QF-CONTROL"), std::string::npos);
      EXPECT_NE(text.find("QYWSTA-QF-RC"), std::string::npos);
    }
  }
}

// A file of kind 10 is sequential, and so is one of kind 13 for relative
// record numbers (a spool file becomes one on target 7): an indexed or
// relative record there stops the generation naming the record and the
// file. The kinds that keep such records generate.
TEST_F(FileAndRowFaults, AKeyedRecordInASequentialFileStops) {
  struct Case {
    const char* org;
    int kind, target;
  };
  const Case stops[] = {{"INDEXED", 10, 4}, {"INDEXED", 10, 7}, {"RELATIVE", 10, 4}, {"RELATIVE", 10, 3},
                        {"RELATIVE", 13, 4}, {"RELATIVE", 13, 7}, {"RELATIVE", 14, 7}};
  for (const Case& c : stops) {
    SCOPED_TRACE(std::string(c.org) + " kind " + std::to_string(c.kind));
    const bool indexed = std::string(c.org) == "INDEXED";
    expectStops(kindParts(c.org), kindControl(10, c.kind), kKindStructure, "KA",
                std::string("Record KREC is ") + (indexed ? "an indexed" : "a relative") + " record, but its file KF is of kind " +
                    std::to_string(c.kind) + ", which target " + std::to_string(c.target) + " reads and writes in sequence only",
                c.target);
  }
  const Case generates[] = {{"INDEXED", 13, 4}, {"RELATIVE", 14, 4}, {"RELATIVE", 17, 7}};
  for (const Case& c : generates) {
    SCOPED_TRACE(std::string(c.org) + " kind " + std::to_string(c.kind));
    expectGenerates(c.target, kindParts(c.org), kindControl(10, c.kind), kKindStructure, "KA.CBL");
  }
}

// A temporary-storage queue finds an indexed record by its key taken as the
// item number: a key of characters stops the generation naming the record,
// the file and the key; a numeric key generates on the batch and the monitor
// targets.
TEST_F(FileAndRowFaults, AnIndexedRecordInATemporaryStorageQueueIsFoundByANumber) {
  for (int kind : {15, 16}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    for (int target : {4, 3})
      expectStops(kindParts("INDEXED"), kindControl(10, kind), kKindStructure, "KA",
                  "Record KREC of file KF is indexed by K-NO, a CHA item, but a file of kind " + std::to_string(kind) +
                      " is a temporary-storage queue that finds its records by item number",
                  target);
    for (const char* key : {"TYPE=BIN BYTES=4", "TYPE=NUM BYTES=5", "TYPE=PACK BYTES=3"}) {
      SCOPED_TRACE(key);
      for (int target : {4, 7, 3, 5}) {
        const std::string program = target == 5 ? "KA.TVX" : "KA.CBL";
        expectGenerates(target, kindParts("INDEXED", key), kindControl(10, kind), kKindStructure, program);
      }
    }
  }
}

// A close on target 5 fetches the extended block first only for a file
// allocated at run time, the one file that has a QYWOPENXCB section: a
// serial file of kind 10 is closed as it stands.
TEST_F(FileAndRowFaults, ACloseOnTarget5FetchesTheExtendedBlockOnlyOfAFileAllocatedAtRunTime) {
  const std::string parts =
      ":QYWE 440\n"
      ":APPL NAME=CA TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
      ":MAINFUN NAME=C-MAIN.\n"
      ":EMAINFUN.\n"
      ":EAPPL.\n"
      ":RECORD NAME=SREC ORG=SERIAL FILENAME=SF\n"
      ":RECDITEM NAME=S-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
      ":ERECORD.\n"
      ":FUNC NAME=S-SCAN OPTION=SCAN OBJECT=SREC ERRRTN=QYWRTN\n:EFUNC.\n"
      ":FUNC NAME=S-CLO OPTION=CLOSE OBJECT=SREC\n:EFUNC.\n"
      ":FUNC NAME=C-MAIN OPTION=EXECUTE\n"
      ":BEFORE.\n"
      "S-SCAN();\nS-CLO();\n"
      ":EBEFORE.\n"
      ":EFUNC.\n";
  const std::string structure = "CA 1 Function C-MAIN\nCA 2 Function S-SCAN\nCA 2 Function S-CLO\n";
  for (int kind : {10, 12}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const std::string control = "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\ncobolType = 1\n"
                                "fileDescriptions\n  - fileName = SF\n    kind = " + std::to_string(kind) + "\n";
    expectGenerates(5, parts, control, structure, "CA.TVX");
    const std::string text = testkit::readText(work + "/out" + std::to_string(runs) + "/CA.TVX");
    EXPECT_EQ(text.find("PERFORM QYWOPENXCB-SF") != std::string::npos, kind == 12);
  }
}

}  // namespace
