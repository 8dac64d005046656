// Generated programs against the model of the parts' meaning: small batch
// applications written here do I/O options on indexed, relative and serial
// files and display a print map; they are generated for targets 4 and 7 and
// run by tools/cobrun.sh, and what they write is compared with what the
// model's Files and PrintFile give for the same operations, driven directly
// from here.
//
// Each file application writes, after every option, a record of OUTF: the
// step's number, the status word the IS tests see (OK, then ERR, NRF, EOF,
// DUP, HRD, the last that holds), the record's fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fixtures.h"
#include "print_pages.h"
#include "shell.h"
// The model's headers share their names with the generator's (files.h,
// parts.h), which the test kit's include folders put first.
#include "../../../generator/testkit/meaning/files.h"
#include "../../../generator/testkit/meaning/print.h"

namespace fs = std::filesystem;
namespace mn = testkit::meaning;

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
    ":RECDITEM NAME=O-STATE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=O-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=O-B LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":RECDITEM NAME=O-NUM LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n";

struct Process {
  const char* name;
  const char* option;
  const char* record;
};
const Process kProcesses[] = {
    {"K-ADD", "ADD", "KREC"},     {"K-INQ", "INQUIRY", "KREC"}, {"K-UPD", "UPDATE", "KREC"},
    {"K-REP", "REPLACE", "KREC"}, {"K-DEL", "DELETE", "KREC"},  {"K-SCAN", "SCAN", "KREC"},
    {"K-CLOSE", "CLOSE", "KREC"}, {"R-ADD", "ADD", "RREC"},     {"R-INQ", "INQUIRY", "RREC"},
    {"R-UPD", "UPDATE", "RREC"},  {"R-REP", "REPLACE", "RREC"}, {"R-DEL", "DELETE", "RREC"},
    {"R-SCAN", "SCAN", "RREC"},   {"R-CLOSE", "CLOSE", "RREC"}, {"S-SCAN", "SCAN", "SREC"},
    {"S-ADD", "ADD", "SREC"},
};

// One step: the fields set (a text for a character item, digits for a
// number), then the process called.
struct Step {
  const char* process;
  std::vector<std::pair<const char*, std::string>> sets;
};

struct FileApp {
  const char* name;
  const char* record;  // its I/O record
  const char* file;    // its file, bound for the run
  std::string input;   // the file before the run ("" none)
  std::vector<Step> steps;
};

// Indexed: keyed reads found and not found, scans after a failed read, an
// add, the end of the file and past it, update with replace and delete, a
// duplicate, a close; the last DELETE follows no UPDATE (the run ends on
// target 7, deletes by the key looked for on target 4).
const FileApp kIndexed = {"KAPP", "KREC", "KEYF", "C002BERT  C004DORA  ",
                          {{"K-INQ", {{"K-NO", "C002"}}},
                           {"K-INQ", {{"K-NO", "C003"}}},
                           {"K-SCAN", {}},
                           {"K-ADD", {{"K-NO", "C003"}, {"K-NAME", "CARL"}}},
                           {"K-SCAN", {}},
                           {"K-SCAN", {}},
                           {"K-SCAN", {}},
                           {"K-UPD", {{"K-NO", "C002"}}},
                           {"K-REP", {{"K-NAME", "BERTA"}}},
                           {"K-UPD", {{"K-NO", "C004"}}},
                           {"K-DEL", {}},
                           {"K-INQ", {{"K-NO", "C004"}}},
                           {"K-ADD", {{"K-NO", "C002"}}},
                           {"K-CLOSE", {}},
                           {"K-SCAN", {}},
                           {"K-SCAN", {}},
                           {"K-INQ", {{"K-NO", "C009"}}},
                           {"K-DEL", {}},
                           {"K-SCAN", {}}}};
// Relative: adds, scans after them, reads by number, a record number 0, a
// duplicate, update and replace, a close; a DELETE after a scan.
const FileApp kRelative = {"RAPP", "RREC", "RELF", "",
                           {{"R-ADD", {{"R-NO", "1"}, {"R-TEXT", "ONE"}}},
                            {"R-ADD", {{"R-NO", "2"}, {"R-TEXT", "TWO"}}},
                            {"R-ADD", {{"R-NO", "4"}, {"R-TEXT", "FOUR"}}},
                            {"R-SCAN", {}},
                            {"R-SCAN", {}},
                            {"R-INQ", {{"R-NO", "2"}}},
                            {"R-SCAN", {}},
                            {"R-INQ", {{"R-NO", "9"}}},
                            {"R-SCAN", {}},
                            {"R-ADD", {{"R-NO", "0"}, {"R-TEXT", "ZERO"}}},
                            {"R-ADD", {{"R-NO", "1"}, {"R-TEXT", "AGAIN"}}},
                            {"R-UPD", {{"R-NO", "1"}}},
                            {"R-REP", {{"R-TEXT", "UNO"}}},
                            {"R-CLOSE", {}},
                            {"R-SCAN", {}},
                            {"R-SCAN", {}},
                            {"R-DEL", {}},
                            {"R-SCAN", {}}}};
// Serial: to the end and past it, an add after the reads, a scan after it.
const FileApp kSerial = {"SAPP", "SREC", "SERF", "FIRST SECOND",
                         {{"S-SCAN", {}},
                          {"S-SCAN", {}},
                          {"S-SCAN", {}},
                          {"S-SCAN", {}},
                          {"S-ADD", {{"S-TEXT", "NEW"}}},
                          {"S-SCAN", {}},
                          {"S-SCAN", {}}}};
const FileApp* const kApps[] = {&kIndexed, &kRelative, &kSerial};

const char* const kWords[] = {"ERR", "NRF", "EOF", "DUP", "HRD"};

std::string tag(size_t step) {
  std::string s = std::to_string(step + 1);
  return std::string(4 - s.size(), '0') + s;
}

bool isNumber(const std::string& item) { return item == "R-NO"; }

// The logic of an application's main function.
std::string logic(const FileApp& app) {
  std::string p = ":FUNC NAME=" + std::string(app.name) + "-M OPTION=EXECUTE\n:BEFORE.\nSET " + app.record +
                  " EMPTY;\n";
  for (size_t i = 0; i < app.steps.size(); ++i) {
    const Step& s = app.steps[i];
    for (const auto& [item, value] : s.sets)
      p += std::string(item) + " = " + (isNumber(item) ? value : "'" + value + "'") + ";\n";
    p += std::string(s.process) + "();\nO-TAG = '" + tag(i) + "';\nO-STATE = 'OK';\n";
    for (const char* w : kWords) p += "IF " + std::string(app.record) + " IS " + w + ";\n  O-STATE = '" + w + "';\nEND;\n";
    if (app.record[0] == 'K') p += "O-A = K-NO;\nO-B = K-NAME;\n";
    if (app.record[0] == 'R') p += "O-NUM = R-NO;\nO-B = R-TEXT;\n";
    if (app.record[0] == 'S') p += "O-B = S-TEXT;\n";
    p += "O-ADD();\n";
  }
  return p + ":EBEFORE.\n:EFUNC.\n";
}

std::string fileParts() {
  std::string p = ":QYWE 440\n";
  for (const FileApp* a : kApps)
    p += ":APPL NAME=" + std::string(a->name) + " TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n:MAINFUN NAME=" +
         a->name + "-M.\n:EMAINFUN.\n:EAPPL.\n";
  p += kRecords;
  for (const Process& pr : kProcesses)
    p += ":FUNC NAME=" + std::string(pr.name) + " OPTION=" + pr.option + " OBJECT=" + pr.record +
         " ERRRTN=QYWRTN\n:EFUNC.\n";
  for (const FileApp* a : kApps) p += logic(*a);
  return p;
}

std::string fileStructure() {
  std::string s;
  for (const FileApp* a : kApps) {
    s += std::string(a->name) + " 1 Function " + a->name + "-M\n";
    for (const Process& pr : kProcesses)
      if (pr.name[0] == a->record[0]) s += std::string(a->name) + " 2 Function " + pr.name + "\n";
    s += std::string(a->name) + " 2 Function O-ADD\n";
  }
  return s;
}

const char kFileControl[] =
    "language = E\ntargetNLS = 3\nmath = 1\nfileDescriptions\n"
    "  - fileName = KEYF\n    kind = 3\n  - fileName = RELF\n    kind = 3\n"
    "  - fileName = SERF\n    kind = 10\n  - fileName = OUTF\n    kind = 10\n";

// Sets `item` of `record` in `image`: characters blank-padded, a BIN item
// as its big-endian binary value.
void set(const mn::Record& record, std::string& image, const std::string& item, const std::string& value) {
  for (const mn::Item& i : record.items) {
    if (i.name != item) continue;
    if (i.type == mn::Type::Bin) {
      uint32_t u = static_cast<uint32_t>(std::stol(value));
      for (size_t b = i.length; b-- > 0; u >>= 8) image[i.offset + b] = static_cast<char>(u & 0xFF);
    } else {
      std::string v = value.substr(0, i.length);
      v.resize(i.length, ' ');
      image.replace(i.offset, i.length, v);
    }
  }
}
std::string field(const mn::Record& record, const std::string& image, const std::string& item) {
  for (const mn::Item& i : record.items)
    if (i.name == item) return image.substr(i.offset, i.length);
  return "";
}

// What the model says OUTF holds after the run of `app` on `target`, and
// whether the run ends early (on an error).
std::string modelOutput(const mn::Parts& parts, const FileApp& app, int target, bool& ended,
                        std::map<std::string, std::string>& contents) {
  std::map<std::string, std::string> inputs;
  if (!app.input.empty()) inputs[app.file] = app.input;
  mn::Files files(parts, inputs, target);
  const mn::Record& record = parts.records.at(app.record);
  std::string image(record.length, ' ');
  std::string out;
  ended = false;
  for (size_t i = 0; i < app.steps.size() && !ended; ++i) {
    const Step& s = app.steps[i];
    for (const auto& [item, value] : s.sets) set(record, image, item, value);
    const mn::IoOutcome o = files.perform(parts.functions.at(s.process), image);
    if (o.endsRun) {
      ended = true;
      break;
    }
    std::string word = "OK";
    for (const char* w : kWords)
      if (o.states.count(w)) word = w;
    word.resize(4, ' ');
    std::string a(4, ' '), b(6, ' '), num = "0000";
    if (app.record[0] == 'K') a = field(record, image, "K-NO"), b = field(record, image, "K-NAME");
    if (app.record[0] == 'R') {
      const std::string bytes = field(record, image, "R-NO");
      uint32_t u = 0;
      for (const char c : bytes) u = u << 8 | static_cast<unsigned char>(c);
      const std::string d = std::to_string(u % 10000);
      num = std::string(4 - d.size(), '0') + d;
      b = field(record, image, "R-TEXT");
    }
    if (app.record[0] == 'S') b = field(record, image, "S-TEXT");
    out += tag(i) + word + a + b + num;
  }
  contents = files.contents();
  return out;
}

class MeaningRuns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = new uqkrtstest::ScratchFolder("meaningrun");
    work = scratch->path;
    ASSERT_FALSE(work.empty());
    const std::string folder = work + "/parts";
    fs::create_directories(folder);
    std::ofstream(folder + "/parts.esf", std::ios::binary) << fileParts();
    std::ofstream(folder + "/structure.txt", std::ios::binary) << fileStructure();
    for (const int target : {4, 7}) {
      std::ofstream(folder + "/control.txt", std::ios::binary) << "targSys = " << target << "\n" << kFileControl;
      ASSERT_EQ(uqkrtstest::generate(work, folder, work + "/gen" + std::to_string(target), target,
                                     "--application KAPP --application RAPP --application SAPP"),
                "");
    }
  }
  static void TearDownTestSuite() { delete scratch, scratch = nullptr; }
  static uqkrtstest::ScratchFolder* scratch;
  static std::string work;
};
uqkrtstest::ScratchFolder* MeaningRuns::scratch;
std::string MeaningRuns::work;

TEST_F(MeaningRuns, FileOptionsLeaveWhatTheModelSays) {
  mn::Parts parts;
  std::string error;
  ASSERT_TRUE(mn::readParts(fileParts(), std::string("targSys = 4\n") + kFileControl, parts, error)) << error;
  for (const int target : {4, 7}) {
    const std::string gen = "gen" + std::to_string(target);
    for (const FileApp* app : kApps) {
      SCOPED_TRACE(std::string(app->name) + " on target " + std::to_string(target));
      for (const char* f : {"/file.dat", "/out.dat", "/input.txt"}) fs::remove(work + f);
      if (!app->input.empty()) {
        std::ofstream(work + "/input.txt", std::ios::binary) << app->input;
        if (app->record[0] == 'S') {
          fs::copy_file(work + "/input.txt", work + "/file.dat");
        } else {
          // An indexed file is made as the programs declare it.
          const std::string loaded = uqkrtstest::run(
              "cd " + uqkrtstest::shellWord(work) + " && bash " +
              uqkrtstest::shellWord((fs::path(COBRUN_SCRIPT).parent_path() / "cobload.sh").string()) + " " +
              uqkrtstest::shellWord(OUTPUT_DIR) + " " + gen + " " + app->file + " file.dat input.txt > load.txt 2>&1");
          ASSERT_EQ(loaded, "0") << testkit::readText(work + "/load.txt");
        }
      }
      bool ended = false;
      std::map<std::string, std::string> contents;
      const std::string expected = modelOutput(parts, *app, target, ended, contents);
      const std::string status =
          uqkrtstest::cobrun(work, gen, app->name, std::string(app->file) + "=file.dat OUTF=out.dat");
      EXPECT_EQ(status, ended ? "181" : "0") << testkit::readText(work + "/run.txt");
      const std::string written = testkit::readText(work + "/out.dat");
      for (size_t at = 0; at < std::max(written.size(), expected.size()); at += 22)
        EXPECT_EQ(written.substr(std::min(at, written.size()), 22), expected.substr(std::min(at, expected.size()), 22))
            << "step " << at / 22 + 1 << " (" << app->steps[std::min(at / 22, app->steps.size() - 1)].process
            << "): the program wrote, then the model";
      if (app->record[0] == 'S') {
        EXPECT_EQ(testkit::readText(work + "/file.dat"), contents[app->file]);
      }
    }
  }
}

}  // namespace
