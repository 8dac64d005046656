// Whole runs through the generator's entry with the kit's fixtures and the
// authored templates, ordinary and configuration-managed: every file a run
// writes against its golden, the generated-parts table of the managed runs,
// and the REXX procedures through the interpreter.
//
// The programs the kit's golden runner already holds for a fixture and target
// are compared with those goldens; the other programs lie under
// tests/data/endtoend/<fixture>/<target>/<member>, the preparation files in its
// subfolders ordinary and managed. Refresh with
//   cd build/test && GOLDEN_UPDATE=1 ./out/generator_prep_tests --gtest_filter='EndToEnd.*'
// and review the changed files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "goldens.h"
#include "prep_fixture.h"

using namespace testkit;

namespace {

namespace fs = std::filesystem;

const char kScratchPrefix[] = "/tmp/endtoend";

struct Row {
  const char* fixture;
  int target;
  uint8_t task;
  const char* member;
  std::vector<std::string> tables;  // Generate-table tasks after the first task
  std::vector<std::string> parts;   // the managed run's generated-parts table, "NAME kind/flag"
  void (*options)(ControlData&) = nullptr;  // set: changes the fixture's control data
  bool programs = true;  // false: only the preparation files (the row is about those)
};

// The batch mapping program of a map group on the sequential file.
void sequentialMappingProgram(ControlData& control) { control.data().genMspSeq = 1; }
// The midrange target's DDS source of the application's files. That target
// takes sequential files and files of kind 3 only: the fixture's dynamically
// allocated files become files of kind 3 there.
void ddsSource(ControlData& control) {
  control.data().midrangeDds = 1;
  for (auto* f = static_cast<YrbFileDescNode*>(control.data().fileDescriptions); f; f = f->next)
    if ((f->kind & 0xFF) != 3 && (f->kind & 0xFF) != 10) f->kind = 3;
}
// Both mapping programs of the batch message-processing target.
void bothMappingPrograms(ControlData& control) {
  control.data().genMspWyp = 1;
  control.data().genMspSeq = 1;
}

// The scratch folder's name appears in the files (the output directory, upper-cased
// by the path rule); its random part is masked so that the goldens stay put. Lines
// cut at 72 columns may hold only the start of it.
void maskScratch(std::string& text, const std::string& scratch) {
  const std::string prefix = kScratchPrefix;
  const std::string random = scratch.substr(prefix.size(), 6);
  for (size_t at = 0; at + prefix.size() <= text.size(); ++at) {
    bool match = true;
    for (size_t i = 0; i < prefix.size() && match; ++i)
      match = std::tolower(static_cast<unsigned char>(text[at + i])) == prefix[i];
    if (!match) continue;
    for (size_t i = 0; i < random.size() && at + prefix.size() + i < text.size(); ++i) {
      char& c = text[at + prefix.size() + i];
      if (std::tolower(static_cast<unsigned char>(c)) != std::tolower(static_cast<unsigned char>(random[i]))) break;
      c = 'X';
    }
  }
}

struct ManagedRun {
  GenerationRun run;
  std::vector<std::string> parts;
};

// Runs a row with preparation and execution files on, the caller's user id AB
// and the monitor's macro entries; `managed` hands the run a generated-parts
// table.
ManagedRun runRow(const Row& row, bool managed) {
  MemberSet members;
  ControlData control;
  ImportReport report = loadFixture(row.fixture, members, control);
  EXPECT_TRUE(report.clean()) << report.text();
  control.setTarget(row.target);
  control.setSymParm("QYWUSRID", "AB");
  control.data().genPrepJcl = 1;
  control.data().genExecJcl = 1;
  control.data().tovaEntries = 3;
  if (row.options) row.options(control);
  unsigned char table[1200] = {};
  if (managed) control.data().generatedParts = table;
  const std::string pattern = std::string(kScratchPrefix) + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const std::string dir = mkdtemp(name.data());
  const std::string out = dir + "/out";
  fs::create_directories(out);
  const std::string messages = dir + "/messages";
  const int fd = ::open(messages.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ManagedRun r;
  r.run.rc = runGeneration(members, control, row.task, row.member, out, fd, row.tables);
  ::close(fd);
  r.run.messages = readText(messages);
  for (const auto& e : fs::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    std::string bytes = readText(e.path().string());
    maskScratch(bytes, dir);
    r.run.files[fs::relative(e.path(), out).string()] = bytes;
  }
  fs::remove_all(dir);
  if (managed) r.parts = entries(table);
  return r;
}

// A message of a number in the run's messages (its text, or the fallback that
// names the number).
bool hasMessage(const std::string& messages, int number) {
  char code[16], fallback[24];
  std::snprintf(code, sizeof code, "ZVQ.CG.%03d.", number);
  std::snprintf(fallback, sizeof fallback, "ZVQ.CG.000.e %d,", number);
  return messages.find(code) != std::string::npos || messages.find(fallback) != std::string::npos;
}

bool haveRexx() { return std::system("command -v rexx >/dev/null 2>&1") == 0; }

// What the interpreter says of a procedure when it only tokenises it ("" when it
// takes it).
std::string rexxVerdict(const std::string& name, const std::string& text) {
  char pattern[] = "/tmp/endtoendrexxXXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::ofstream(dir + "/" + name, std::ios::binary) << text;
  std::string out = runCommand("cd " + dir + " && rexx -c ./" + name + " ./" + name + ".tok 2>&1");
  fs::remove_all(dir);
  return out;
}

// A program echoes the run's options: with the preparation and execution files
// on it reads PREPFILE(YES) and RUNFILE(YES) where the kit's runs have (NO), and
// nothing else differs. The message-format source holds those lines in code
// page 37, each padded to its record.
std::string asKitRun(const std::string& file, std::string bytes) {
  const bool records = file.ends_with(".WYP");
  auto cp37 = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '(') out += '\x4D';
      else if (c == ')') out += '\x5D';
      else if (c == ' ') out += '\x40';
      else if (c >= 'A' && c <= 'I') out += static_cast<char>(0xC1 + (c - 'A'));
      else if (c >= 'J' && c <= 'R') out += static_cast<char>(0xD1 + (c - 'J'));
      else out += static_cast<char>(0xE2 + (c - 'S'));
    }
    return out;
  };
  for (const char* option : {"PREPFILE", "RUNFILE"}) {
    const std::string yes = records ? cp37(std::string(option) + "(YES)") : std::string(option) + "(YES)";
    const std::string no = records ? cp37(std::string(option) + "(NO) ") : std::string(option) + "(NO)";
    for (size_t at = bytes.find(yes); at != std::string::npos; at = bytes.find(yes, at + no.size()))
      bytes.replace(at, yes.size(), no);
  }
  return bytes;
}

bool isProgramOutput(const std::string& file) {
  for (const char* ext : {".CBL", ".CPY", ".WYP", ".FMT", ".OBJ"})
    if (file.ends_with(ext)) return true;
  return false;
}

// Checks a run's files: the programs the kit holds for the fixture and target
// against the kit's goldens, the other programs against ours of the member
// (the same in both kinds of run), the preparation files against ours of the
// member and the kind of run.
void checkFiles(const Row& row, const GenerationRun& run, const std::string& mode) {
  const std::string kitFolder = std::string(row.fixture) + "/" + std::to_string(row.target);
  const std::string root = std::string(TEST_DATA_DIR) + "/endtoend";
  const std::string folder = kitFolder + "/" + row.member;
  GenerationRun programs, prep;
  for (const auto& [file, bytes] : run.files) {
    if (!isProgramOutput(file)) {
      prep.files[file] = bytes;
    } else if (fs::exists(fs::path(goldenRoot()) / kitFolder / goldenName(file))) {
      GenerationRun one;
      one.files[file] = asKitRun(file, bytes);
      if (!std::getenv("GOLDEN_UPDATE")) { EXPECT_EQ(checkGoldens(kitFolder, one), "") << file; }
    } else if (row.programs) {
      programs.files[file] = bytes;
    }
  }
  if (!programs.files.empty()) { EXPECT_EQ(checkGoldens(root, folder, programs), ""); }
  EXPECT_EQ(checkGoldens(root, folder + "/" + mode, prep), "");
}

struct Procedure {
  std::string where, file, text;
};

// Checks one run of a row; its REXX procedures are kept for the interpreter.
void checkRow(const Row& row, bool managed, std::vector<Procedure>& procedures) {
  const std::string mode = managed ? "managed" : "ordinary";
  const std::string where = std::string(row.fixture) + " on " + std::to_string(row.target) + " " + row.member + " " + mode;
  SCOPED_TRACE(where);
  ManagedRun r = runRow(row, managed);
  EXPECT_EQ(r.run.rc, 0) << r.run.messages;
  EXPECT_FALSE(hasMessage(r.run.messages, 13)) << r.run.messages;
  EXPECT_FALSE(hasMessage(r.run.messages, 65)) << r.run.messages;
  checkFiles(row, r.run, mode);
  if (managed) { EXPECT_EQ(r.parts, row.parts); }
  for (const auto& [file, bytes] : r.run.files)
    if (file.ends_with(".RXP") || file.ends_with(".RXX")) procedures.push_back({where, file, bytes});
}

const Row kRows[] = {
    // The batch application: program, link-edit and execution steps.
    {"F1", 4, YRB_TASK_GENAPPL, "APP1", {},
     {"APP1.CBL 1/5", "APP1.OBJ 2/2", "APP1.LNK 1/5", "RUN.RXP 1/5", "RUN.JCX 1/5"}},
    // The same on the batch message-processing target and the second batch target.
    {"F1", 1, YRB_TASK_GENAPPL, "APP1", {},
     {"APP1.CBL 1/5", "APP1.OBJ 2/2", "APP1.LNK 1/5", "RUN.RXP 1/5", "RUN.JCX 1/5"}, nullptr, false},
    {"F1", 6, YRB_TASK_GENAPPL, "APP1", {},
     {"APP1.CBL 1/5", "APP1.OBJ 2/2", "APP1.LNK 1/5", "RUN.RXP 1/5", "RUN.CLX 1/5"}, nullptr, false},
    // The midrange target with the DDS source of the files, each under its
    // system name.
    {"F1", 11, YRB_TASK_GENAPPL, "APP1", {},
     {"APP1.CBL 1/5", "CUSTFILE.DDS 1/20", "SERF.DDS 1/20", "RELF.DDS 1/20", "KEYF.DDS 1/20", "TMPF.DDS 1/20",
      "RUN.PRP 1/5", "RUN.CLJ 1/5", "RUN.CLP 1/5", "RUN.CLR 1/5"},
     ddsSource, false},
    // A called batch program, and an SQL program with its bind file.
    {"F1", 4, YRB_TASK_GENAPPL, "CALLB1", {},
     {"CALLB1.CBL 1/5", "CALLB1.OBJ 2/2", "CALLB1.LNK 1/5", "RUN.RXP 1/5", "RUN.JCX 1/5"}},
    {"F2", 4, YRB_TASK_GENAPPL, "SQLAPP", {},
     {"SQLAPP.CBL 1/5", "SQLAPP.OBJ 2/2", "SQLAPP.BND 1/5", "SQLAPP.PLXQ 2/2", "SQLAPP.LNK 1/5", "RUN.RXP 1/5",
      "RUN.JCX 1/5"}},
    {"F1", 7, YRB_TASK_GENAPPL, "APP1", {}, {"APP1.CBL 1/5", "RUN.PRP 1/5", "RUN.JCP 1/5", "RUN.JCX 1/5"}},
    {"F1", 17, YRB_TASK_GENAPPL, "APP1", {},
     {"APP1.CBL 1/5", "APP1.LNK 1/5", "RUN.PRP 1/5", "RUN.RXP 1/5", "RUN.RXX 1/5"}},
    // The map group: format module and mapping program, with the monitor's entries.
    {"F6", 3, YRB_TASK_GENMAPGROUP, "GRP", {},
     {"GRPFM.LNK 1/5", "GRPFM.FMT 2/5", "GRPFM.PPT 1/5", "GRP.LNK 1/5", "GRP.CBL 1/5", "GRP.OBJ 2/2", "GRP.PPT 1/5",
      "RUN.RXP 1/5"}},
    {"F6", 2, YRB_TASK_GENMAPGROUP, "GRP", {},
     {"GRPFM.LNK 1/5", "GRPFM.FMT 2/5", "GRP.CPY 1/5", "GRP.LNK 1/5", "GRP.CBL 1/5", "GRP.OBJ 2/2", "GRP.WYP 2/5",
      "RUN.RXP 1/5"}},
    // Online applications: the monitor's program and transaction entries, the
    // message-driven program's job.
    {"F4", 3, YRB_TASK_GENAPPL, "ONL1", {},
     {"ONL1.CBL 1/5", "ONL1.OBJ 2/2", "ONL1.LNK 1/5", "ONL1.PPT 1/5", "ONL1.PCT 1/5", "RUN.RXP 1/5"}},
    {"F5", 2, YRB_TASK_GENAPPL, "MAIN", {}, {"MAIN.CBL 1/5", "MAIN.OBJ 2/2", "MAIN.LNK 1/5", "RUN.RXP 1/5"}},
    // Without an application the mapping program opens the CL files under its name.
    {"F6", 11, YRB_TASK_GENMAPGROUP, "GRP", {},
     {"GRPFM.FMT 2/5", "GRP.CBL 1/5", "RUN.PRP 1/5", "GRP.CLJ 1/5", "GRP.CLP 1/5"}},
    // The batch targets: the mapping program NAMEP1 only, and on the first
    // target only with a batch variant chosen.
    {"F6", 4, YRB_TASK_GENMAPGROUP, "GRP", {},
     {"GRPP1.LNK 1/5", "GRPP1.CBL 1/5", "GRPP1.OBJ 2/2", "RUN.RXP 1/5"}, sequentialMappingProgram},
    {"F6", 1, YRB_TASK_GENMAPGROUP, "GRP", {},
     {"GRPFM.LNK 1/5", "GRPFM.FMT 2/5", "GRP.CPY 1/5", "GRP.LNK 1/5", "GRP.CBL 1/5", "GRP.OBJ 2/2", "GRPP1.LNK 1/5",
      "GRPP1.CBL 1/5", "GRPP1.OBJ 2/2", "GRP.WYP 2/5", "RUN.RXP 1/5"},
     bothMappingPrograms},
    {"F6", 6, YRB_TASK_GENMAPGROUP, "GRP", {},
     {"GRPFM.LNK 1/5", "GRPFM.FMT 2/5", "GRP.LNK 1/5", "GRP.CBL 1/5", "GRP.OBJ 2/2", "RUN.RXP 1/5"}},
    {"F6", 7, YRB_TASK_GENMAPGROUP, "GRP", {}, {"GRPP1.CBL 1/5", "RUN.PRP 1/5", "RUN.JCP 1/5"},
     sequentialMappingProgram},
    {"F6", 17, YRB_TASK_GENMAPGROUP, "GRP", {}, {"GRPP1.LNK 1/5", "GRPP1.CBL 1/5", "RUN.PRP 1/5", "RUN.RXP 1/5"}},
    // Tables, the last a message table that opens the CL job under its name.
    {"F7", 11, YRB_TASK_GENTABLE, "STATES", {"CODES", "RANGES", "MSGENU"},
     {"STATES.TAB 2/5", "RUN.PRP 1/5", "CODES.TAB 2/5", "RUN.PRP 1/5", "RANGES.TAB 2/5", "RUN.PRP 1/5",
      "MSGENU.MSG 1/5", "RUN.PRP 1/5", "MSGENU.CLJ 1/5"}},
    // The application that uses them: every cycle has the run's CL files.
    {"F7", 11, YRB_TASK_GENAPPL, "TABAPP", {"STATES", "CODES", "RANGES", "MSGENU"},
     {"TABAPP.CBL 1/5", "RUN.PRP 1/5",   "RUN.CLJ 1/5", "RUN.CLP 1/5",   "RUN.CLR 1/5", "STATES.TAB 2/5", "RUN.PRP 1/5",
      "RUN.CLJ 1/5",    "RUN.CLP 1/5",   "RUN.CLR 1/5", "CODES.TAB 2/5", "RUN.PRP 1/5", "RUN.CLJ 1/5",    "RUN.CLP 1/5",
      "RUN.CLR 1/5",    "RANGES.TAB 2/5", "RUN.PRP 1/5", "RUN.CLJ 1/5",  "RUN.CLP 1/5", "RUN.CLR 1/5",    "MSGENU.MSG 1/5",
      "RUN.PRP 1/5",    "RUN.CLJ 1/5",   "RUN.CLP 1/5", "RUN.CLR 1/5"}},
};

void checkProcedures(const std::vector<Procedure>& procedures) {
  ASSERT_FALSE(procedures.empty());
  if (!haveRexx()) GTEST_SKIP() << "rexx (regina-rexx) is not installed";
  for (const Procedure& p : procedures) EXPECT_EQ(rexxVerdict(p.file, p.text), "") << p.where << " " << p.file << "\n" << p.text;
}

TEST(EndToEnd, OrdinaryRuns) {
  std::vector<Procedure> procedures;
  for (const Row& row : kRows) checkRow(row, false, procedures);
  checkProcedures(procedures);
}

TEST(EndToEnd, ConfigurationManagedRuns) {
  std::vector<Procedure> procedures;
  for (const Row& row : kRows) checkRow(row, true, procedures);
  checkProcedures(procedures);
}

}  // namespace
