// File names, record keys and DXFR records that the program cannot declare or
// pass as its parts give them, through the esfgen program as a user runs it:
// an indexed or relative file assigned by a name the compiler reserves, a KEY
// that names no item, two records of one indexed file keyed differently, and
// a DXFR on target 11 of a record without the length field it hands over.
// Each stops with a message naming the part and no internal error; the same
// names where the program writes them behind a prefix, and the keys and
// records that agree, generate and cobc takes the program whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "esfgen_run.h"
#include "fixtures.h"

namespace fs = std::filesystem;

namespace {

// The words of the reports and of the compiler's own vocabulary that users
// give as file names.
const char* const kReservedNames[] = {"RF", "CF", "PH", "DE", "DATA", "FILE", "LIMIT"};

const char kControlHead[] = "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n";

std::string fileDescriptions(const std::vector<std::string>& names) {
  std::string s = "fileDescriptions\n";
  for (const std::string& n : names) s += "  - fileName = " + n + "\n    kind = 3\n";
  return s;
}

// A batch application KA with one record per entry of `records` (its head
// line after ":RECORD NAME=", and its items), each read by an INQUIRY, a
// serial one by a SCAN.
struct RecordText {
  std::string name, head, items;
};
std::string keyedParts(const std::vector<RecordText>& records) {
  std::string s =
      ":QYWE 440\n"
      ":APPL NAME=KA TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
      ":MAINFUN NAME=K-MAIN.\n"
      ":EMAINFUN.\n"
      ":EAPPL.\n";
  std::string logic;
  for (const RecordText& r : records) {
    s += ":RECORD NAME=" + r.name + " " + r.head + "\n" + r.items + ":ERECORD.\n";
    const bool serial = r.head.find("ORG=SERIAL") != std::string::npos;
    s += ":FUNC NAME=" + r.name + "-I OPTION=" + (serial ? "SCAN" : "INQUIRY") + " OBJECT=" + r.name + "\n:EFUNC.\n";
    logic += r.name + "-I();\n";
  }
  return s + ":FUNC NAME=K-MAIN OPTION=EXECUTE\n:BEFORE.\n" + logic + ":EBEFORE.\n:EFUNC.\n";
}
std::string keyedStructure(const std::vector<RecordText>& records) {
  std::string s = "KA 1 Function K-MAIN\n";
  for (const RecordText& r : records) s += "KA 2 Function " + r.name + "-I\n";
  return s;
}
const char kCharItems[] =
    ":RECDITEM NAME=K-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=K-DATA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n";
const char kRelativeItems[] =
    ":RECDITEM NAME=K-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=K-DATA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n";
// A second record layout of the same length, its own names.
const char kOtherItems[] =
    ":RECDITEM NAME=L-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=L-DATA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n";

// An application DA that reads CUSTREC of an indexed file and passes `passed`
// on with a DXFR.
std::string dxfrParts(const std::string& passed) {
  return ":QYWE 440\n"
         ":APPL NAME=DA TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
         ":MAINFUN NAME=D-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n"
         ":RECORD NAME=DWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=W-X LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":ERECORD.\n"
         ":RECORD NAME=CUSTREC ORG=INDEXED FILENAME=CUSTF KEY=C-NO\n"
         ":RECDITEM NAME=C-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":RECDITEM NAME=C-DATA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
         ":ERECORD.\n"
         ":FUNC NAME=C-INQ OPTION=INQUIRY OBJECT=CUSTREC\n"
         ":EFUNC.\n"
         ":FUNC NAME=D-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "C-NO = 'A';\n"
         "C-INQ();\n"
         "DXFR OTHERAP " +
         passed +
         ";\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}
const char kDxfrStructure[] = "DA 1 Function D-MAIN\nDA 2 Function C-INQ\n";
std::string dxfrControl(int target) {
  return "targSys = " + std::to_string(target) + "\nlanguage = E\ntargetNLS = 3\nmath = 1\n" +
         fileDescriptions({"CUSTF"});
}

class FileNameAndKeyFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/filekeyfaultsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  // The application stops on `target`: status 1, nothing kept, the message
  // told and no internal error.
  void expectStops(int target, const std::string& parts, const std::string& control, const std::string& structure,
                   const std::string& application, const std::string& message) {
    const std::string out = work + "/stopped" + std::to_string(++runs);
    const esfgentest::Result r = esfgentest::run(work, out, target, true, parts, control, structure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("esfgen: the generation of application " + application + " failed; its files are not kept"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
  }

  // The application generates on `target` and cobc accepts `program` whole;
  // the program's text.
  std::string expectGenerates(int target, const std::string& parts, const std::string& control,
                              const std::string& structure, const std::string& program) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string out = work + "/out" + std::to_string(++runs);
    const esfgentest::Result r = esfgentest::run(work, out, target, true, parts, control, structure);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("check " + program + ": cobc accepts the program"), std::string::npos) << r.out;
    return testkit::readText(out + "/" + program);
  }

  std::string work;
  int runs = 0;  // each generation writes into a folder of its own
};

// ASSIGN TO takes an indexed or relative file's name as it stands, and the
// compiler reads a reserved word there as the word: a file named by one is
// assigned by the literal of its name, which cobc accepts and binds to the
// same run-time name (the run is shown by the stand-ins' tests).
TEST_F(FileNameAndKeyFaults, AnIndexedOrRelativeFileNamedByAReservedWordIsAssignedByItsLiteral) {
  for (const char* name : kReservedNames) {
    for (const bool indexed : {true, false}) {
      SCOPED_TRACE(std::string(name) + (indexed ? " indexed" : " relative"));
      const std::vector<RecordText> records = {
          {"KREC", std::string(indexed ? "ORG=INDEXED" : "ORG=RELATIVE") + " FILENAME=" + name + " KEY=K-NO",
           indexed ? kCharItems : kRelativeItems}};
      const std::string text = expectGenerates(4, keyedParts(records), kControlHead + fileDescriptions({name}),
                                               keyedStructure(records), "KA.CBL");
      EXPECT_NE(text.find("ASSIGN TO \"" + std::string(name) + "\""), std::string::npos) << text;
      EXPECT_EQ(text.find("ASSIGN TO " + std::string(name)), std::string::npos) << text;
    }
  }
  // A monitor target reaches the file through its run-time services and
  // assigns no name.
  const std::vector<RecordText> records = {{"KREC", "ORG=INDEXED FILENAME=RF KEY=K-NO", kCharItems}};
  const std::string text = expectGenerates(3, keyedParts(records), std::string(kControlHead) + fileDescriptions({"RF"}),
                                           keyedStructure(records), "KA.CBL");
  EXPECT_EQ(text.find("ASSIGN TO RF"), std::string::npos);
}

// A serial file's name is written behind a prefix (AS-RF), so the same words
// name serial files; an indexed file of a name that is not reserved is
// assigned by it.
TEST_F(FileNameAndKeyFaults, TheSameWordsNameSerialFilesAndOtherNamesIndexedOnes) {
  std::vector<RecordText> records;
  std::vector<std::string> files;
  int n = 0;
  for (const char* name : kReservedNames) {
    const std::string p = "S" + std::to_string(++n);
    records.push_back({"SREC" + std::to_string(n), std::string("ORG=SERIAL FILENAME=") + name,
                       ":RECDITEM NAME=" + p + "-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"});
    files.push_back(name);
  }
  records.push_back({"KREC", "ORG=INDEXED FILENAME=RFX KEY=K-NO", kCharItems});
  files.push_back("RFX");
  for (const int target : {4, 7}) {
    const std::string text = expectGenerates(target, keyedParts(records), kControlHead + fileDescriptions(files),
                                             keyedStructure(records), "KA.CBL");
    EXPECT_NE(text.find("ASSIGN TO RFX"), std::string::npos);
    EXPECT_NE(text.find("-LIMIT"), std::string::npos);
  }
}

TEST_F(FileNameAndKeyFaults, AKeyThatNamesNoItemStopsNamingTheRecordTheFileAndTheKey) {
  const struct {
    const char* what;
    std::vector<RecordText> records;
    const char* message;
  } cases[] = {
      {"an indexed record's key is no item of it",
       {{"KREC", "ORG=INDEXED FILENAME=KF KEY=K-NOX", kCharItems}},
       "Record KREC of indexed file KF names the key K-NOX, which is no item of the record"},
      {"an indexed record's key is an item of another record",
       {{"KREC", "ORG=INDEXED FILENAME=KF KEY=L-NO", kCharItems},
        {"LREC", "ORG=INDEXED FILENAME=LF KEY=L-NO", kOtherItems}},
       "Record KREC of indexed file KF names the key L-NO, which is no item of the record"},
      {"a relative record's key names nothing",
       {{"KREC", "ORG=RELATIVE FILENAME=KF KEY=K-NOPE", kRelativeItems}},
       "Record KREC of relative file KF names the relative key K-NOPE, which is no data item"},
      {"two records of one indexed file, keyed at different places",
       {{"KREC", "ORG=INDEXED FILENAME=KF KEY=K-NO", kCharItems},
        {"LREC", "ORG=INDEXED FILENAME=KF KEY=L-DATA", kOtherItems}},
       "Records KREC (key K-NO) and LREC (key L-DATA) of indexed file KF place their primary keys differently"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectStops(4, keyedParts(c.records), kControlHead + fileDescriptions({"KF", "LF"}), keyedStructure(c.records),
                "KA", c.message);
  }
}

// Keys of different names at the same place are one key; a relative key may
// be an item the application declares in another record.
TEST_F(FileNameAndKeyFaults, KeysThatAgreeGenerate) {
  const std::vector<RecordText> records = {
      {"KREC", "ORG=INDEXED FILENAME=KF KEY=K-NO", kCharItems},
      {"LREC", "ORG=INDEXED FILENAME=KF KEY=L-NO", kOtherItems},
      {"RREC", "ORG=RELATIVE FILENAME=RF1 KEY=K-NO", ":RECDITEM NAME=R-DATA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"},
  };
  for (const int target : {4, 7})
    expectGenerates(target, keyedParts(records), kControlHead + fileDescriptions({"KF", "RF1"}),
                    keyedStructure(records), "KA.CBL");
}

// On target 11 a DXFR hands over the record with its length field, which
// only a working-storage record's group holds.
TEST_F(FileNameAndKeyFaults, ADxfrOnTarget11PassesAWorkingStorageRecord) {
  expectStops(11, dxfrParts("CUSTREC"), dxfrControl(11), kDxfrStructure, "DA",
              "Process D-MAIN, line 3: on target 11 KS700 a DXFR passes a working-storage record of the program, and "
              "CUSTREC is not one");
  const std::string text = expectGenerates(11, dxfrParts("DWS"), dxfrControl(11), kDxfrStructure, "DA.CBL");
  EXPECT_NE(text.find("ADDRESS OF QYWWS-QYWR-1-DATA-LL"), std::string::npos);
  // The other targets pass any record by its own address.
  expectGenerates(4, dxfrParts("CUSTREC"), dxfrControl(4), kDxfrStructure, "DA.CBL");
}

}  // namespace
