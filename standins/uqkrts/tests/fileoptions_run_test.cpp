// The I/O options of record files, run on both batch targets, and the
// options a file cannot take, refused by name.
//
// RunFileOptions generates three applications and runs them through the
// runner; each writes what its processes read to OUTF, a record of a tag of 4
// and a text of 6, the status word of the request that ended a loop last:
// BACKRUN adds four customers to an indexed file, scans three from the first
// and then scans back to the start of the file; RELRUN adds slots to a
// relative file, scans after the adds, adds between them and scans again,
// then closes the file, scans it from its first slot and once more after
// the end; SERRUN (target 4 only) reads the second record of a serial file
// and writes it over; ENDRUN scans the customers to the end of the file and
// then scans back. The expected records come from a small model of the
// files (a sorted map), never from the generated programs.
//
// FileOptionRefusals generates one process of each option a file cannot take
// and expects the generation to stop with the message naming the process,
// its option, its record and its file, never an internal one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

const char kRecords[] =
    ":RECORD NAME=WS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":ERECORD.\n"
    ":RECORD NAME=KREC ORG=INDEXED FILENAME=KEYF KEY=K-NO\n"
    ":RECDITEM NAME=K-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=K-NAME LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":RECORD NAME=RREC ORG=RELATIVE FILENAME=RELF KEY=R-NO\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=R-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":RECORD NAME=SREC ORG=SERIAL FILENAME=SERF\n"
    ":RECDITEM NAME=S-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TAG LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n";

// A line that writes the status word of RECORD's last request as O-TEXT,
// tagged END: EOF, else NRF, else HRD, else ERR, else OK (EOF is also NRF).
std::string statusLine(const std::string& record) {
  return "O-TAG = 'END';\nO-TEXT = 'OK';\nIF " + record + " IS ERR;\n  O-TEXT = 'ERR';\nEND;\nIF " + record +
         " IS HRD;\n  O-TEXT = 'HRD';\nEND;\nIF " + record + " IS NRF;\n  O-TEXT = 'NRF';\nEND;\nIF " + record + " IS EOF;\n  O-TEXT = 'EOF';\nEND;\nO-ADD();\n";
}

// A loop that scans with SCANPROC while RECORD reads, writing TAG and TEXT
// of each record read, then the status word that ended it.
std::string scanLoop(const std::string& scan, const std::string& record, const std::string& tag,
                     const std::string& text) {
  return scan + "();\nWHILE " + record + " NOT ERR;\n  O-TAG = '" + tag + "';\n  O-TEXT = " + text +
         ";\n  O-ADD();\n  " + scan + "();\nEND;\n" + statusLine(record);
}

std::string addKey(const std::string& key, const std::string& name) {
  return "K-NO = '" + key + "';\nK-NAME = '" + name + "';\nK-ADD();\n";
}
std::string addSlot(int slot, const std::string& text) {
  return "R-NO = " + std::to_string(slot) + ";\nR-TEXT = '" + text + "';\nR-ADD();\n";
}

const std::vector<std::pair<std::string, std::string>> kCustomers = {
    {"C001", "ANNA"}, {"C002", "BERT"}, {"C003", "CARL"}, {"C004", "DORA"}};
constexpr int kScannedForward = 3;
// The slots RELRUN adds first, the one it adds between them after its first
// scan, in this order.
const std::vector<std::pair<int, std::string>> kFirstSlots = {{1, "ONE"}, {2, "TWO"}, {4, "FOUR"}};
const std::pair<int, std::string> kBetween = {3, "THREE"};

std::string parts() {
  std::string p =
      ":QYWE 440\n"
      ":APPL NAME=BACKRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n"
      ":MAINFUN NAME=A-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":APPL NAME=RELRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n"
      ":MAINFUN NAME=R-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":APPL NAME=SERRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n"
      ":MAINFUN NAME=S-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":APPL NAME=ENDRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n"
      ":MAINFUN NAME=E-MAIN.\n:EMAINFUN.\n:EAPPL.\n";
  p += kRecords;
  for (const char* f : {"K-ADD ADD KREC", "K-SCAN SCAN KREC", "K-BACK SCANBACK KREC", "R-ADD ADD RREC",
                        "R-SCAN SCAN RREC", "R-CLOSE CLOSE RREC", "S-SCAN SCAN SREC", "S-REP REPLACE SREC"}) {
    const std::string s = f;
    const size_t a = s.find(' '), b = s.rfind(' ');
    p += ":FUNC NAME=" + s.substr(0, a) + " OPTION=" + s.substr(a + 1, b - a - 1) + " OBJECT=" + s.substr(b + 1) +
         " ERRRTN=QYWRTN\n:EFUNC.\n";
  }
  p += ":FUNC NAME=A-MAIN OPTION=EXECUTE\n:BEFORE.\n";
  for (const auto& [key, name] : kCustomers) p += addKey(key, name);
  p += "K-NO = ' ';\nSET KREC SCAN;\nW-N = 0;\nWHILE W-N < " + std::to_string(kScannedForward) +
       ";\n  K-SCAN();\n  O-TAG = 'SCAN';\n  O-TEXT = K-NO;\n  O-ADD();\n  W-N = W-N + 1;\nEND;\n";
  p += scanLoop("K-BACK", "KREC", "BACK", "K-NO");
  p += ":EBEFORE.\n:EFUNC.\n";
  p += ":FUNC NAME=E-MAIN OPTION=EXECUTE\n:BEFORE.\n";
  for (const auto& [key, name] : kCustomers) p += addKey(key, name);
  p += "K-NO = ' ';\nSET KREC SCAN;\n" + scanLoop("K-SCAN", "KREC", "SCAN", "K-NO");
  p += scanLoop("K-BACK", "KREC", "BACK", "K-NO");
  p += ":EBEFORE.\n:EFUNC.\n";
  p += ":FUNC NAME=R-MAIN OPTION=EXECUTE\n:BEFORE.\n";
  for (const auto& [slot, text] : kFirstSlots) p += addSlot(slot, text);
  p += scanLoop("R-SCAN", "RREC", "SCAN", "R-TEXT");
  p += addSlot(kBetween.first, kBetween.second);
  p += scanLoop("R-SCAN", "RREC", "SCAN", "R-TEXT");
  p += "R-CLOSE();\n" + scanLoop("R-SCAN", "RREC", "SCAN", "R-TEXT");
  p += "R-SCAN();\n" + statusLine("RREC");
  p += ":EBEFORE.\n:EFUNC.\n";
  p += ":FUNC NAME=S-MAIN OPTION=EXECUTE\n:BEFORE.\nS-SCAN();\nS-SCAN();\nO-TAG = 'READ';\nO-TEXT = S-TEXT;\n"
       "O-ADD();\nS-TEXT = 'OVER';\nS-REP();\n" +
       statusLine("SREC") + "S-SCAN();\nO-TAG = 'READ';\nO-TEXT = S-TEXT;\nO-ADD();\n:EBEFORE.\n:EFUNC.\n";
  return p;
}

const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\nfileDescriptions\n"
    "  - fileName = KEYF\n    kind = 3\n  - fileName = RELF\n    kind = 3\n"
    "  - fileName = SERF\n    kind = 3\n  - fileName = OUTF\n    kind = 3\n";
const char kStructure[] =
    "BACKRUN 1 Function A-MAIN\nBACKRUN 2 Function K-ADD\nBACKRUN 2 Function K-SCAN\nBACKRUN 2 Function K-BACK\n"
    "BACKRUN 2 Function O-ADD\n"
    "RELRUN 1 Function R-MAIN\nRELRUN 2 Function R-ADD\nRELRUN 2 Function R-SCAN\nRELRUN 2 Function R-CLOSE\n"
    "RELRUN 2 Function O-ADD\n"
    "SERRUN 1 Function S-MAIN\nSERRUN 2 Function S-SCAN\nSERRUN 2 Function S-REP\nSERRUN 2 Function O-ADD\n"
    "ENDRUN 1 Function E-MAIN\nENDRUN 2 Function K-ADD\nENDRUN 2 Function K-SCAN\nENDRUN 2 Function K-BACK\n"
    "ENDRUN 2 Function O-ADD\n";

// One OUTF record: the tag and the text, each padded with blanks.
std::string out(const std::string& tag, const std::string& text) {
  return tag + std::string(4 - tag.size(), ' ') + text + std::string(6 - text.size(), ' ');
}

// What BACKRUN writes: a scan from the first key reads the keys in order; a
// scan back after a scan reads the keys below the one read last, highest
// first, and then finds the start of the file.
std::string backrunWrites() {
  std::map<std::string, std::string> file(kCustomers.begin(), kCustomers.end());
  std::string all;
  auto at = file.begin();
  for (int n = 0; n < kScannedForward; ++n, ++at) all += out("SCAN", at->first);
  --at;  // the record read last
  while (at != file.begin()) all += out("BACK", (--at)->first);
  return all + out("END", "EOF");
}

// What ENDRUN writes: a scan from the first key reads every key and meets
// the end of the file; a scan back then starts from the end, so it reads
// every key again, highest first, and meets the start of the file.
std::string endrunWrites() {
  std::string all;
  for (const auto& [key, name] : kCustomers) all += out("SCAN", key);
  all += out("END", "EOF");
  for (auto it = kCustomers.rbegin(); it != kCustomers.rend(); ++it) all += out("BACK", it->first);
  return all + out("END", "EOF");
}

// What RELRUN writes: a scan after an add reads the slots above the one
// added, then finds the end of the file; after a close it reads from the
// first slot; a scan after the end of the file is a hard error, as an
// indexed or a serial file's is, so a loop tells it from the end itself.
std::string relrunWrites() {
  std::map<int, std::string> file(kFirstSlots.begin(), kFirstSlots.end());
  std::string all;
  auto scanAbove = [&](int slot) {
    for (auto it = file.upper_bound(slot); it != file.end(); ++it) all += out("SCAN", it->second);
    all += out("END", "EOF");
  };
  scanAbove(kFirstSlots.back().first);
  file.insert(kBetween);
  scanAbove(kBetween.first);
  scanAbove(0);
  return all + out("END", "HRD");
}

class RunFileOptions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = new uqkrtstest::ScratchFolder("runfileopt");
    work = scratch->path;
    ASSERT_FALSE(work.empty()) << "no scratch folder";
    const std::string folder = work + "/parts";
    fs::create_directories(folder);
    std::ofstream(folder + "/parts.esf", std::ios::binary) << parts();
    std::ofstream(folder + "/control.txt", std::ios::binary) << kControl;
    std::ofstream(folder + "/structure.txt", std::ios::binary) << kStructure;
    for (const int target : {4, 7})
      ASSERT_EQ(uqkrtstest::generate(work, folder, work + "/gen" + std::to_string(target), target,
                                     target == 4 ? "--application BACKRUN --application RELRUN --application SERRUN "
                                                   "--application ENDRUN"
                                                 : "--application BACKRUN --application RELRUN --application ENDRUN"),
                "");
  }
  static void TearDownTestSuite() { delete scratch, scratch = nullptr; }

  // Runs `application` of `target` on fresh files (SERF holding `serial`),
  // binding `file` and OUTF; answers the exit status, `written` what it
  // wrote to OUTF.
  static std::string runOn(int target, const std::string& application, const std::string& file,
                           const std::string& serial, std::string& written) {
    for (const char* f : {"/keyf.dat", "/relf.dat", "/out.dat"}) fs::remove(work + f);
    std::ofstream(work + "/serf.dat", std::ios::binary) << serial;
    const std::string status = uqkrtstest::cobrun(work, "gen" + std::to_string(target), application,
                                                  file + " OUTF=out.dat");
    written = testkit::readText(work + "/out.dat");
    return status;
  }

  static uqkrtstest::ScratchFolder* scratch;
  static std::string work;
};
uqkrtstest::ScratchFolder* RunFileOptions::scratch;
std::string RunFileOptions::work;

// A scan back straight after a scan reads the record before the one the scan
// read, not the one before that.
TEST_F(RunFileOptions, ScanBackAfterAScanReadsTheRecordBeforeTheOneRead) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    std::string written;
    ASSERT_EQ(runOn(target, "BACKRUN", "KEYF=keyf.dat", "", written), "0") << testkit::readText(work + "/run.txt");
    EXPECT_EQ(written, backrunWrites());
  }
}

// A scan back straight after a scan that met the end of the file starts
// from the end: it reads the last record first, not the one before it.
TEST_F(RunFileOptions, ScanBackAfterAScanThatMetTheEndReadsTheLastRecordFirst) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    std::string written;
    ASSERT_EQ(runOn(target, "ENDRUN", "KEYF=keyf.dat", "", written), "0") << testkit::readText(work + "/run.txt");
    EXPECT_EQ(written, endrunWrites());
  }
}

// A scan of a relative file after an add goes on past the slot added: past
// the last slot it is the end of the file (EOF), never a record not found.
TEST_F(RunFileOptions, RelativeScanAfterAnAddReadsTheSlotsAboveIt) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    std::string written;
    ASSERT_EQ(runOn(target, "RELRUN", "RELF=relf.dat", "", written), "0") << testkit::readText(work + "/run.txt");
    EXPECT_EQ(written, relrunWrites());
  }
}

// A REPLACE after a SCAN of a serial file writes the record read over, in
// place: the records around it stay, and the next SCAN reads the one after.
TEST_F(RunFileOptions, SerialReplaceWritesTheRecordReadOver) {
  std::string written;
  ASSERT_EQ(runOn(4, "SERRUN", "SERF=serf.dat", "FIRST SECONDTHIRD ", written), "0") << testkit::readText(work + "/run.txt");
  EXPECT_EQ(written, out("READ", "SECOND") + out("END", "OK") + out("READ", "THIRD"));
  EXPECT_EQ(testkit::readText(work + "/serf.dat"), "FIRST OVER  THIRD ");
}

struct Refusal {
  const char* option;
  const char* record;
  const char* file;
  std::vector<int> targets;
};

// The options a file cannot take: a serial file has no key to read by, to
// read backwards by or to check a read for update by, and no record is
// removed from it; a relative file is read backwards by no key.
const Refusal kRefusals[] = {
    {"INQUIRY", "SREC", "SERF", {4, 7}},  {"UPDATE", "SREC", "SERF", {4, 7}},
    {"SCANBACK", "SREC", "SERF", {4, 7}}, {"DELETE", "SREC", "SERF", {4, 7}},
    {"REPLACE", "SREC", "SERF", {7}},     {"SCANBACK", "RREC", "RELF", {4, 7}},
};

TEST(FileOptionRefusals, AnOptionTheFileCannotTakeIsNamed) {
  uqkrtstest::ScratchFolder scratch("fileoptref");
  ASSERT_FALSE(scratch.path.empty());
  const std::string folder = scratch.path + "/parts";
  fs::create_directories(folder);
  std::ofstream(folder + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(folder + "/structure.txt", std::ios::binary)
      << "BADRUN 1 Function B-MAIN\nBADRUN 2 Function B-IO\nBADRUN 2 Function O-ADD\n";
  for (const Refusal& r : kRefusals) {
    std::ofstream(folder + "/parts.esf", std::ios::binary)
        << ":QYWE 440\n:APPL NAME=BADRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n"
           ":MAINFUN NAME=B-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
        << kRecords << ":FUNC NAME=B-IO OPTION=" << r.option << " OBJECT=" << r.record
        << " ERRRTN=QYWRTN\n:EFUNC.\n:FUNC NAME=B-MAIN OPTION=EXECUTE\n:BEFORE.\nB-IO();\n:EBEFORE.\n:EFUNC.\n";
    for (const int target : r.targets) {
      SCOPED_TRACE(std::string(r.option) + " of " + r.record + " on target " + std::to_string(target));
      const std::string said =
          uqkrtstest::generate(scratch.path, folder, scratch.path + "/gen", target, "--application BADRUN");
      EXPECT_NE(said.find("ZVQ.CG.099.e Process B-IO (option " + std::string(r.option) + ") names record " +
                          r.record + " of file " + r.file),
                std::string::npos)
          << said;
      EXPECT_EQ(said.find("Internal"), std::string::npos) << said;
    }
  }
}

}  // namespace
