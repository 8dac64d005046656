// Files reached through the run-time services (an indexed and a relative
// file of kind 17, a serial one of kind 13), run on both batch targets.
// SVCRUN performs each option on each file, the failures included, every
// process with ERRRTN=QYWRTN so that the program goes on; after each
// request an observer writes to OUTF a tag of 2, the key item, the relative
// number, the data and one letter for the status words (E end of file, H
// hard error, D key taken, N not found, R other error, - none). NOERR looks
// up a key that is not there with no error routine: the run ends there.
// The expected lines follow from what each option means, never from the
// program or the stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// One step: its tag, the statements before the request, the process and
// the observer; then the line the observer writes.
struct Step {
  const char* tag;
  const char* before;
  const char* process;
  const char* observer;
  const char* key;  // O-KEY, 4
  int number;       // O-NO
  const char* data;  // O-D, 6
  char status;
};

const Step kSteps[] = {
    {"K1", "K-NO = 'C002';\nK-D = 'BERT';\n", "K-ADD", "OBS-K", "C002", 0, "BERT", '-'},
    {"K2", "K-D = 'AGAIN';\n", "K-ADD", "OBS-K", "C002", 0, "AGAIN", 'D'},
    {"K3", "K-NO = 'C001';\nK-D = 'ANNA';\n", "K-ADD", "OBS-K", "C001", 0, "ANNA", '-'},
    {"K4", "K-NO = 'C002';\nK-D = ' ';\n", "K-INQ", "OBS-K", "C002", 0, "BERT", '-'},
    {"K5", "K-NO = 'C009';\nK-D = ' ';\n", "K-INQ", "OBS-K", "C009", 0, "", 'N'},
    {"K6", "K-NO = 'C001';\n", "K-UPD", "OBS-K", "C001", 0, "ANNA", '-'},
    {"K7", "K-D = 'ANNIE';\n", "K-REP", "OBS-K", "C001", 0, "ANNIE", '-'},
    {"K8", "K-NO = 'C002';\n", "K-UPD", "OBS-K", "C002", 0, "BERT", '-'},
    {"K9", "", "K-DEL", "OBS-K", "C002", 0, "BERT", '-'},
    {"KA", "K-D = ' ';\n", "K-INQ", "OBS-K", "C002", 0, "", 'N'},
    {"KB", "", "K-CLS", "OBS-K", "C002", 0, "", '-'},
    {"KC", "", "K-SCN", "OBS-K", "C001", 0, "ANNIE", '-'},
    {"KD", "", "K-SCN", "OBS-K", "C001", 0, "ANNIE", 'E'},
    {"KE", "", "K-SCN", "OBS-K", "C001", 0, "ANNIE", 'H'},
    {"KF", "K-NO = 'C000';\nSET KREC SCAN;\n", "K-SCN", "OBS-K", "C001", 0, "ANNIE", '-'},
    {"KG", "", "K-SBK", "OBS-K", "C001", 0, "ANNIE", 'E'},
    {"R1", "R-NO = 3;\nR-D = 'THREE';\n", "R-ADD", "OBS-R", "", 3, "THREE", '-'},
    {"R2", "R-D = 'AGAIN';\n", "R-ADD", "OBS-R", "", 3, "AGAIN", 'D'},
    {"R3", "R-NO = 5;\nR-D = 'FIVE';\n", "R-ADD", "OBS-R", "", 5, "FIVE", '-'},
    {"R4", "R-NO = 3;\nR-D = ' ';\n", "R-INQ", "OBS-R", "", 3, "THREE", '-'},
    {"R5", "R-NO = 4;\nR-D = ' ';\n", "R-INQ", "OBS-R", "", 4, "", 'N'},
    {"R6", "R-NO = 5;\n", "R-UPD", "OBS-R", "", 5, "FIVE", '-'},
    {"R7", "R-D = 'FIVER';\n", "R-REP", "OBS-R", "", 5, "FIVER", '-'},
    {"R8", "R-NO = 3;\n", "R-UPD", "OBS-R", "", 3, "THREE", '-'},
    {"R9", "", "R-DEL", "OBS-R", "", 3, "THREE", '-'},
    {"RA", "", "R-CLS", "OBS-R", "", 3, "THREE", '-'},
    {"RB", "R-NO = 0;\n", "R-SCN", "OBS-R", "", 5, "FIVER", '-'},
    {"RC", "", "R-SCN", "OBS-R", "", 5, "FIVER", 'E'},
    {"RD", "", "R-SCN", "OBS-R", "", 5, "FIVER", 'H'},
    {"S1", "S-D = 'ONE';\n", "S-ADD", "OBS-S", "", 0, "ONE", '-'},
    {"S2", "S-D = 'TWO';\n", "S-ADD", "OBS-S", "", 0, "TWO", '-'},
    {"S3", "", "S-SCN", "OBS-S", "", 0, "ONE", '-'},
    {"S4", "", "S-SCN", "OBS-S", "", 0, "TWO", '-'},
    {"S5", "", "S-SCN", "OBS-S", "", 0, "TWO", 'E'},
    {"S6", "", "S-SCN", "OBS-S", "", 0, "TWO", 'H'},
};

std::string observer(const std::string& name, const std::string& record, const std::string& key,
                     const std::string& number, const std::string& data) {
  std::string p = ":FUNC NAME=" + name + " OPTION=EXECUTE\n:BEFORE.\nO-KEY = " + key + ";\nO-NO = " + number +
                  ";\nO-D = " + data + ";\nO-W = '-';\n";
  // Later tests win: EOF over the NRF a relative end of file also holds,
  // HRD over the ERR every failure holds.
  for (const char* w : {"ERR R", "NRF N", "DUP D", "EOF E", "HRD H"}) {
    const std::string s = w;
    p += "IF " + record + " IS " + s.substr(0, 3) + ";\n  O-W = '" + s.substr(4) + "';\nEND;\n";
  }
  return p + "O-ADD();\n:EBEFORE.\n:EFUNC.\n";
}

std::string parts() {
  std::string p =
      ":QYWE 440\n"
      ":APPL NAME=SVCRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n:MAINFUN NAME=A-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":APPL NAME=NOERR TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n:MAINFUN NAME=N-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=KREC ORG=INDEXED FILENAME=SVKF KEY=K-NO\n"
      ":RECDITEM NAME=K-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
      ":RECDITEM NAME=K-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n:ERECORD.\n"
      ":RECORD NAME=RREC ORG=RELATIVE FILENAME=SVRF KEY=R-NO\n"
      ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
      ":RECDITEM NAME=R-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n:ERECORD.\n"
      ":RECORD NAME=SREC ORG=SERIAL FILENAME=SVSF\n"
      ":RECDITEM NAME=S-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n:ERECORD.\n"
      ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
      ":RECDITEM NAME=O-TAG LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
      ":RECDITEM NAME=O-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
      ":RECDITEM NAME=O-NO LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n"
      ":RECDITEM NAME=O-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
      ":RECDITEM NAME=O-W LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1\n:ERECORD.\n"
      ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
      ":FUNC NAME=N-INQ OPTION=INQUIRY OBJECT=KREC\n:EFUNC.\n";
  for (const char* f : {"K-ADD ADD KREC", "K-INQ INQUIRY KREC", "K-UPD UPDATE KREC", "K-REP REPLACE KREC",
                        "K-DEL DELETE KREC", "K-SCN SCAN KREC", "K-SBK SCANBACK KREC", "K-CLS CLOSE KREC",
                        "R-ADD ADD RREC", "R-INQ INQUIRY RREC", "R-UPD UPDATE RREC", "R-REP REPLACE RREC",
                        "R-DEL DELETE RREC", "R-SCN SCAN RREC", "R-CLS CLOSE RREC", "S-ADD ADD SREC",
                        "S-SCN SCAN SREC"}) {
    const std::string s = f;
    const size_t a = s.find(' '), b = s.rfind(' ');
    p += ":FUNC NAME=" + s.substr(0, a) + " OPTION=" + s.substr(a + 1, b - a - 1) + " OBJECT=" + s.substr(b + 1) +
         " ERRRTN=QYWRTN\n:EFUNC.\n";
  }
  p += observer("OBS-K", "KREC", "K-NO", "0", "K-D") + observer("OBS-R", "RREC", "' '", "R-NO", "R-D") +
       observer("OBS-S", "SREC", "' '", "0", "S-D");
  p += ":FUNC NAME=A-MAIN OPTION=EXECUTE\n:BEFORE.\n";
  for (const Step& s : kSteps)
    p += std::string("O-TAG = '") + s.tag + "';\n" + s.before + s.process + "();\n" + s.observer + "();\n";
  p += ":EBEFORE.\n:EFUNC.\n";
  // Without an error routine the look-up that finds nothing ends the run.
  p += ":FUNC NAME=N-MAIN OPTION=EXECUTE\n:BEFORE.\nO-TAG = 'N1';\nO-KEY = ' ';\nO-NO = 0;\nO-W = '-';\n"
       "K-NO = 'C001';\nN-INQ();\nO-D = K-D;\nO-ADD();\nK-NO = 'C009';\nN-INQ();\nO-TAG = 'N2';\nO-ADD();\n"
       ":EBEFORE.\n:EFUNC.\n";
  return p;
}

std::string structure() {
  std::string s = "SVCRUN 1 Function A-MAIN\nNOERR 1 Function N-MAIN\nNOERR 2 Function N-INQ\nNOERR 2 Function O-ADD\n";
  for (const char* f : {"K-ADD", "K-INQ", "K-UPD", "K-REP", "K-DEL", "K-SCN", "K-SBK", "K-CLS", "R-ADD", "R-INQ",
                        "R-UPD", "R-REP", "R-DEL", "R-SCN", "R-CLS", "S-ADD", "S-SCN", "OBS-K", "OBS-R", "OBS-S",
                        "O-ADD"})
    s += std::string("SVCRUN 2 Function ") + f + "\n";
  return s;
}

const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\nfileDescriptions\n"
    "  - fileName = SVKF\n    kind = 17\n  - fileName = SVRF\n    kind = 17\n"
    "  - fileName = SVSF\n    kind = 13\n  - fileName = OUTF\n    kind = 10\n";

std::string padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

std::string line(const std::string& tag, const std::string& key, int number, const std::string& data, char w) {
  std::string no = std::to_string(number);
  no = std::string(4 - no.size(), '0') + no;
  return tag + padded(key, 4) + no + padded(data, 6) + w;
}

class RunServiceFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = new uqkrtstest::ScratchFolder("runsvcfiles");
    work = scratch->path;
    ASSERT_FALSE(work.empty()) << "no scratch folder";
    const std::string folder = work + "/parts";
    fs::create_directories(folder);
    std::ofstream(folder + "/parts.esf", std::ios::binary) << parts();
    std::ofstream(folder + "/control.txt", std::ios::binary) << kControl;
    std::ofstream(folder + "/structure.txt", std::ios::binary) << structure();
    for (int target : {4, 7})
      generated[target == 4 ? 0 : 1] = uqkrtstest::generate(work, folder, work + "/gen" + std::to_string(target),
                                                           target, "--application SVCRUN --application NOERR");
  }
  static void TearDownTestSuite() {
    delete scratch;
    scratch = nullptr;
  }
  // Runs `application` of `target` on no files, leaving OUTF in out.dat.
  static std::string run(int target, const std::string& application) {
    for (const char* f : {"SVKF", "SVRF", "SVSF", "out.dat"}) fs::remove(work + "/" + f);
    return uqkrtstest::cobrun(work, "gen" + std::to_string(target), application, "OUTF=out.dat");
  }
  static inline uqkrtstest::ScratchFolder* scratch = nullptr;
  static inline std::string work;
  static inline std::string generated[2];
};

TEST_F(RunServiceFiles, EachOptionDoesWhatItMeansAndEachFailureLeavesItsStatus) {
  for (int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    ASSERT_EQ(generated[target == 4 ? 0 : 1], "");
    EXPECT_EQ(run(target, "SVCRUN"), "0") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    constexpr size_t kLine = 2 + 4 + 4 + 6 + 1;
    ASSERT_EQ(written.size(), std::size(kSteps) * kLine) << written;
    for (size_t i = 0; i < std::size(kSteps); ++i) {
      const Step& s = kSteps[i];
      EXPECT_EQ(written.substr(i * kLine, kLine), line(s.tag, s.key, s.number, s.data, s.status)) << "step " << s.tag;
    }
    // The indexed file keeps the record replaced, without the one deleted;
    // the serial one its records in the order written.
    EXPECT_EQ(testkit::readText(work + "/SVKF"), "C001ANNIE ");
    EXPECT_EQ(testkit::readText(work + "/SVSF"), "ONE   TWO   ");
  }
}

TEST_F(RunServiceFiles, AFailureWithoutAnErrorRoutineEndsTheRun) {
  for (int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    ASSERT_EQ(generated[target == 4 ? 0 : 1], "");
    // The file holds C001 only: the first look-up finds it, the second ends
    // the run before anything after it is written.
    std::ofstream(work + "/SVKF.keep", std::ios::binary) << "C001ANNIE ";
    for (const char* f : {"SVKF", "out.dat"}) fs::remove(work + "/" + f);
    fs::copy_file(work + "/SVKF.keep", work + "/SVKF");
    const std::string status = uqkrtstest::cobrun(work, "gen" + std::to_string(target), "NOERR", "OUTF=out.dat");
    EXPECT_NE(status, "0") << testkit::readText(work + "/run.txt");
    EXPECT_EQ(testkit::readText(work + "/out.dat"), line("N1", "", 0, "ANNIE", '-'));
  }
}

}  // namespace
