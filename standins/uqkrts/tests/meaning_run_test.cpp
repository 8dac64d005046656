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
    {"K-CLOSE", "CLOSE", "KREC"}, {"K-BACK", "SCANBACK", "KREC"}, {"R-ADD", "ADD", "RREC"},     {"R-INQ", "INQUIRY", "RREC"},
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
// replace after an update that found nothing, a duplicate, a close; the
// last DELETE follows no UPDATE (the run ends on target 7, deletes by the
// key looked for on target 4).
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
                           {"K-UPD", {{"K-NO", "C009"}}},
                           {"K-REP", {}},
                           {"K-ADD", {{"K-NO", "C002"}}},
                           {"K-CLOSE", {}},
                           {"K-SCAN", {}},
                           {"K-SCAN", {}},
                           {"K-INQ", {{"K-NO", "C009"}}},
                           {"K-DEL", {}},
                           {"K-SCAN", {}}}};
// Indexed, read backwards: from the end after the open, past the start,
// after a forward scan and after an add.
const FileApp kIndexedBack = {"K2APP", "KREC", "KEYF", "C002BERT  C004DORA  ",
                              {{"K-BACK", {}},
                               {"K-BACK", {}},
                               {"K-BACK", {}},
                               {"K-BACK", {}},
                               {"K-CLOSE", {}},
                               {"K-SCAN", {}},
                               {"K-SCAN", {}},
                               {"K-BACK", {}},
                               {"K-ADD", {{"K-NO", "C003"}, {"K-NAME", "CARL"}}},
                               {"K-BACK", {}},
                               {"K-BACK", {}}}};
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
// Relative, without a read first: a REPLACE and a DELETE take the record
// number the open left (1 on a file of kind 3, none on one of kind 12),
// whatever the key item holds (the target without the read-for-update
// check), or end the run (the target with it).
const FileApp kRelativeUnread = {"R2APP", "RREC", "RELF", std::string(4, '\0') + "ONE   " + std::string(4, '\0') + "TWO   ",
                                 {{"R-REP", {{"R-NO", "2"}, {"R-TEXT", "FIRST"}}},
                                  {"R-DEL", {{"R-NO", "2"}}},
                                  {"R-SCAN", {}},
                                  {"R-SCAN", {}},
                                  {"R-INQ", {{"R-NO", "1"}}},
                                  {"R-INQ", {{"R-NO", "0"}}},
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
// Serial with a short last record: its read fails as a record of the wrong
// format.
const FileApp kSerialShort = {"S2APP", "SREC", "SERF", "FIRST SEC",
                              {{"S-SCAN", {}}, {"S-SCAN", {}}, {"S-SCAN", {}}}};
const FileApp* const kApps[] = {&kIndexed, &kIndexedBack, &kRelative, &kRelativeUnread, &kSerial, &kSerialShort};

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

// The control data, with the relative file of kind 3 or 12 (a dynamically
// allocated file, its key where the COBOL option 1 keeps it).
std::string fileControl(int target, int relativeKind) {
  return "targSys = " + std::to_string(target) +
         "\nlanguage = E\ntargetNLS = 3\nmath = 1\ncobolType = 1\nfileDescriptions\n"
         "  - fileName = KEYF\n    kind = 3\n  - fileName = RELF\n    kind = " +
         std::to_string(relativeKind) + "\n  - fileName = SERF\n    kind = 10\n  - fileName = OUTF\n    kind = 10\n";
}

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
std::string modelOutput(const mn::Parts& parts, const FileApp& app, const std::string& input, int target,
                        bool& ended, std::map<std::string, std::string>& contents) {
  std::map<std::string, std::string> inputs;
  if (!input.empty()) inputs[app.file] = input;
  mn::Files files(parts, inputs, target);
  const mn::Record& record = parts.records.at(app.record);
  // SET record EMPTY: blanks, binary zeros.
  std::string image(record.length, ' ');
  for (const mn::Item& i : record.items)
    if (i.type == mn::Type::Bin) image.replace(i.offset, i.length, std::string(i.length, '\0'));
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
      for (const int kind : {3, 12}) {
        std::ofstream(folder + "/control.txt", std::ios::binary) << fileControl(target, kind);
        ASSERT_EQ(uqkrtstest::generate(work, folder, work + "/" + genFolder(target, kind), target,
                                       kind == 3 ? "--application KAPP --application K2APP --application RAPP --application R2APP "
                                                   "--application SAPP --application S2APP"
                                                 : "--application RAPP --application R2APP"),
                  "");
      }
    }
  }
  static void TearDownTestSuite() { delete scratch, scratch = nullptr; }
  static std::string genFolder(int target, int kind) {
    return "gen" + std::to_string(target) + (kind == 3 ? "" : "k" + std::to_string(kind));
  }
  static uqkrtstest::ScratchFolder* scratch;
  static std::string work;
};
uqkrtstest::ScratchFolder* MeaningRuns::scratch;
std::string MeaningRuns::work;

TEST_F(MeaningRuns, FileOptionsLeaveWhatTheModelSays) {
  for (const int kind : {3, 12}) {
    for (const int target : {4, 7}) {
    mn::Parts parts;
    std::string error;
    ASSERT_TRUE(mn::readParts(fileParts(), fileControl(target, kind), parts, error)) << error;
    const std::string gen = genFolder(target, kind);
    for (const FileApp* app : kApps) {
      if (kind != 3 && app->record[0] != 'R') continue;
      SCOPED_TRACE(std::string(app->name) + " on target " + std::to_string(target) + ", relative file of kind " +
                   std::to_string(kind));
      for (const char* f : {"/file.dat", "/out.dat", "/input.txt"}) fs::remove(work + f);
      // A dynamically allocated file is named at run time, so no loader
      // knows it: it starts absent.
      const std::string input = kind == 12 ? "" : app->input;
      if (!input.empty()) {
        std::ofstream(work + "/input.txt", std::ios::binary) << input;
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
      const std::string expected = modelOutput(parts, *app, input, target, ended, contents);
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
}

// The print map of fields: one variable field a row, with its edits and the
// value the logic moves into it (a number as its literal, characters).
struct PrintField {
  bool numeric;
  int bytes, decimals;
  const char* edits;  // the MAPEDITS keywords, "" for none
  const char* value;
};
const PrintField kPrintFields[] = {
    {true, 7, 2, "JUSTIFY=RIG", "-12.34"},
    {true, 7, 2, "JUSTIFY=RIG", "0"},
    {true, 7, 2, "JUSTIFY=RIG", "0.05"},
    {true, 7, 2, "ZEROEDIT=Y JUSTIFY=RIG", "0.05"},
    {true, 7, 2, "JUSTIFY=RIG", "12345.67"},
    {true, 9, 2, "NUMSEP=Y JUSTIFY=RIG", "-1234.56"},
    {true, 9, 2, "JUSTIFY=RIG SIGN=LEA", "-1.5"},
    {true, 9, 2, "JUSTIFY=RIG SIGN=LEA", "-12345.67"},
    {true, 9, 2, "JUSTIFY=RIG SIGN=TRA", "-12345.67"},
    {true, 9, 2, "ZEROEDIT=Y JUSTIFY=RIG SIGN=TRA", "0"},
    {true, 9, 2, "CURRSYMB=Y JUSTIFY=RIG", "-5.5"},
    {true, 13, 2, "ZEROEDIT=Y NUMSEP=Y CURRSYMB=Y JUSTIFY=RIG", "1227277.69"},
    {true, 8, 0, "ZEROEDIT=Y JUSTIFY=LEF SIGN=LEA", "-42"},
    {true, 5, 0, "JUSTIFY=LEF", "123"},
    {true, 5, 0, "", "123"},
    {true, 5, 0, "", "-7"},
    {true, 6, 0, "JUSTIFY=RIG FILLCHAR='*'", "42"},
    {true, 6, 0, "JUSTIFY=RIG FILLCHAR='*'", "0"},
    {true, 6, 0, "JUSTIFY=RIG SIGN=LEA FILLCHAR='*'", "-42"},
    {true, 6, 0, "JUSTIFY=LEF FILLCHAR='*'", "42"},
    {true, 6, 0, "JUSTIFY=RIG FILLCHAR='0'", "42"},
    {true, 6, 0, "JUSTIFY=RIG SIGN=LEA FILLCHAR='0'", "-42"},
    {true, 6, 0, "JUSTIFY=LEF SIGN=LEA FILLCHAR='0'", "-42"},
    {true, 7, 2, "JUSTIFY=RIG FILLCHAR='0'", "0"},
    {true, 9, 0, "NUMSEP=Y CURRSYMB=Y SIGN=LEA JUSTIFY=RIG", "-1234"},
    {true, 10, 2, "NUMSEP=Y CURRSYMB=Y ZEROEDIT=Y SIGN=TRA JUSTIFY=RIG", "-1234.5"},
    {true, 8, 2, "CURRSYMB=Y JUSTIFY=RIG", "12345.67"},
    {true, 6, 0, "NUMSEP=Y JUSTIFY=RIG", "99999"},
    {true, 6, 0, "NUMSEP=Y JUSTIFY=RIG", "999999"},
    {true, 5, 0, "JUSTIFY=LEF", "-12"},
    {true, 12, 0, "ZEROEDIT=Y NUMSEP=Y JUSTIFY=RIG SIGN=LEA", "-123456789"},
    {true, 1, 0, "ZEROEDIT=Y JUSTIFY=RIG", "0"},
    {true, 1, 0, "JUSTIFY=RIG", "-7"},
    {false, 6, 0, "", "AB"},
    {false, 6, 0, "JUSTIFY=RIG", "AB"},
    {false, 6, 0, "JUSTIFY=RIG FILLCHAR='.'", " AB"},
    {false, 6, 0, "JUSTIFY=LEF FILLCHAR='*'", "AB"},
    {false, 6, 0, "JUSTIFY=RIG FILLCHAR='0'", "AB"},
    {false, 1, 0, "", "Q"},
};

std::string three(int n, int width) {
  std::string s = std::to_string(n);
  return std::string(static_cast<size_t>(width) - std::min<size_t>(width, s.size()), '0') + s;
}

// PAPP shows the map of fields, then a floating map of 8 rows often enough
// to fill more than a page of the printer area's 60 rows, a map fixed at row
// 10, and the floating map again.
std::string printParts() {
  std::string p =
      ":QYWE 440\n"
      ":APPL NAME=PAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n"
      "           MAPGROUP=PGRP\n"
      ":MAINFUN NAME=P-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=WS ORG=WORKSTOR\n"
      ":RECDITEM NAME=W-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
      ":ERECORD.\n"
      ":MAPG GRPNAME=PGRP\n"
      ":AREA SIZE=060 080 STARTPOS=0001 0001\n"
      "           DEVICE=PRINTER\n"
      ":EMAPG.\n";
  p += ":MAP GRPNAME=PGRP MAPNAME=FLD MAPSIZE=" + three(std::size(kPrintFields) + 1, 2) + " 80 DEVICES=PRINTER\n";
  for (size_t i = 0; i < std::size(kPrintFields); ++i) {
    const PrintField& f = kPrintFields[i];
    p += ":VFIELD ROW=" + three(static_cast<int>(i) + 1, 3) + " COLUMN=" + three(1 + static_cast<int>(i % 3) * 7, 3) +
         " TYPE=" + (f.numeric ? "NUM" : "CHA") + " BYTES=" + three(f.bytes, 5) + "\n";
    if (f.decimals) p += "           DECIMALS=" + three(f.decimals, 2) + "\n";
    p += "           NAME=FLD-" + std::to_string(i + 1) + "\n";
    if (*f.edits) p += ":MAPEDITS " + std::string(f.edits) + ".\n";
    p += ":EVFIELD.\n";
  }
  p += ":CFIELD ROW=" + three(std::size(kPrintFields) + 1, 3) + " COLUMN=030 TYPE=CHA BYTES=00004\n.LAST\n:ECFIELD.\n";
  p += ":EMAP.\n";
  p += ":MAP GRPNAME=PGRP MAPNAME=FLT MAPSIZE=08 80 DEVICES=PRINTER\n";
  for (int row : {1, 4, 8})
    p += ":CFIELD ROW=" + three(row, 3) + " COLUMN=002 TYPE=CHA BYTES=00004\n.ROW" + std::to_string(row) +
         "\n:ECFIELD.\n";
  p += ":EMAP.\n";
  p += ":MAP GRPNAME=PGRP MAPNAME=FIX MAPSIZE=02 80 STARTPOS=0010 0001\n           DEVICES=PRINTER\n"
       ":CFIELD ROW=002 COLUMN=005 TYPE=CHA BYTES=00005\n.FIXED\n:ECFIELD.\n:EMAP.\n";
  for (const char* m : {"FLD", "FLT", "FIX"})
    p += std::string(":FUNC NAME=SHOW-") + m + " OPTION=DISPLAY OBJECT=" + m + "\n:EFUNC.\n";
  p += ":FUNC NAME=P-MAIN OPTION=EXECUTE\n:BEFORE.\n";
  for (size_t i = 0; i < std::size(kPrintFields); ++i) {
    const PrintField& f = kPrintFields[i];
    p += "FLD.FLD-" + std::to_string(i + 1) + " = " + (f.numeric ? std::string(f.value) : "'" + std::string(f.value) + "'") +
         ";\n";
  }
  p += "SHOW-FLD();\n";
  for (int n = 0; n < 9; ++n) p += "SHOW-FLT();\n";
  p += "SHOW-FIX();\nSHOW-FLT();\n";
  return p + ":EBEFORE.\n:EFUNC.\n";
}

std::string printControl(int target) {
  return "targSys = " + std::to_string(target) +
         "\ncommentLvl = 0\nuseLineTrace = 0\nlanguage = E\ntargetNLS = 3\nmath = 1\ngenMspSeq = 1\n"
         "useNumOverflow = 0\nsymParms\n  QYWENV = " +
         (target == 7 ? "YULBATCH" : "KROBATCH") +
         "\n  QYWGMBR = PAPP\n  QYWUSRID = PUSER\n"
         "fileDescriptions\n  - fileName = QYWPRINT\n    kind = 10\n    systemName = PPRINT\n"
         "    text1 = 005\n    text2 = REC\n    text3 = 133\n    text4 = 133\n";
}

// A number's literal as a decimal.
mn::Decimal decimalOf(const std::string& literal) {
  mn::Decimal d;
  bool negative = false, point = false;
  for (const char c : literal) {
    if (c == '-') negative = true;
    if (c == '.') point = true;
    if (c >= '0' && c <= '9') d.units = d.units * 10 + (c - '0'), d.scale += point ? 1 : 0;
  }
  if (negative) d.units = -d.units;
  return d;
}

std::string shown(const std::vector<mn::PrintPage>& pages) {
  std::string s;
  for (size_t p = 0; p < pages.size(); ++p) {
    s += "--- page " + std::to_string(p + 1) + " ---\n";
    for (size_t l = 0; l < pages[p].size(); ++l) s += std::to_string(l + 1) + ": " + pages[p][l] + "\n";
  }
  return s;
}

TEST(MeaningPrintRuns, PrintMapsPrintWhatTheModelSays) {
  uqkrtstest::ScratchFolder work("meaningprint");
  ASSERT_FALSE(work.path.empty());
  mn::Parts parts;
  std::string error;
  ASSERT_TRUE(mn::readParts(printParts(), printControl(4), parts, error)) << error;
  mn::PrintFile model(parts);
  std::map<std::string, mn::FieldValue> values;
  for (size_t i = 0; i < std::size(kPrintFields); ++i) {
    mn::FieldValue v;
    v.numeric = kPrintFields[i].numeric;
    if (v.numeric)
      v.number = decimalOf(kPrintFields[i].value);
    else
      v.chars = kPrintFields[i].value;
    values["FLD-" + std::to_string(i + 1)] = v;
  }
  model.display(parts.maps.at("FLD"), values);
  for (int n = 0; n < 9; ++n) model.display(parts.maps.at("FLT"), {});
  model.display(parts.maps.at("FIX"), {});
  model.display(parts.maps.at("FLT"), {});
  const std::string expected = shown(model.pages());

  std::ofstream(work.path + "/parts.esf", std::ios::binary) << printParts();
  std::ofstream(work.path + "/structure.txt", std::ios::binary)
      << "PAPP 1 Function P-MAIN\nPAPP 2 Function SHOW-FLD\nPAPP 2 Function SHOW-FLT\nPAPP 2 Function SHOW-FIX\n";
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    std::ofstream(work.path + "/control.txt", std::ios::binary) << printControl(target);
    ASSERT_EQ(uqkrtstest::generate(work.path, work.path, work.path + "/gen", target,
                                   "--application PAPP --mapgroup PGRP"),
              "");
    fs::remove(work.path + "/print.dat");
    ASSERT_EQ(uqkrtstest::cobrun(work.path, "gen", "PAPP", "QYWPRINT=print.dat"), "0")
        << testkit::readText(work.path + "/run.txt");
    const printpages::Decoded d =
        printpages::decode(testkit::readText(work.path + "/print.dat"),
                           target == 4 ? printpages::Layout::CarriageControl : printpages::Layout::AdvanceCharacters);
    EXPECT_EQ(d.fault, "");
    EXPECT_EQ(shown(d.pages), expected) << "printed, then the model's pages";
  }
}

}  // namespace
