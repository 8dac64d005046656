// Generations of fixtures, some with one fault of the user's parts put in.
// The hierarchical-database application of F3 on each batch target: every
// PCB mask a call passes is declared, a process without a database call of
// its own goes through the database PCB that holds its segment, and a target
// whose programs lay out no database PCB, or a process whose segment no
// database PCB reaches, is refused in the parts' words. An item that takes
// its definition from a data item part no part defines is named as well.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "cobc.h"
#include "fixtures.h"
#include "goldens.h"
#include "YRBAYZ40.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

const std::string& programOf(const GenerationRun& run) {
  static const std::string none;
  const auto it = run.files.find("HDB1.CBL");
  return it == run.files.end() ? none : it->second;
}

// The numbers n of the masks QYWPCB-n that the program declares (01 level)
// and those that its procedure division passes.
void masks(const std::string& program, std::set<std::string>& declared, std::set<std::string>& passed) {
  static const std::regex declaration("^.{7}01  QYWPCB-([0-9]+)\\.");
  static const std::regex use("QYWPCB-([0-9]+)\\b");
  bool procedure = false;
  size_t at = 0;
  while (at < program.size()) {
    size_t end = program.find('\n', at);
    if (end == std::string::npos) end = program.size();
    const std::string line = program.substr(at, end - at);
    at = end + 1;
    if (line.size() > 6 && line[6] == '*') continue;
    std::smatch m;
    if (line.find("PROCEDURE DIVISION") != std::string::npos) procedure = true;
    if (std::regex_search(line, m, declaration)) declared.insert(m[1]);
    if (procedure)
      for (std::sregex_iterator i(line.begin(), line.end(), use), e; i != e; ++i) passed.insert((*i)[1]);
  }
}

// The mask the database call of a process's section passes (the line after
// the CALL of the database interface or of the monitor's call service).
std::string callMask(const std::string& program, const std::string& section) {
  const size_t s = program.find(section + " SECTION.");
  if (s == std::string::npos) return "";
  const size_t c = program.find("USING QYWHQU-", s);
  if (c == std::string::npos) return "";
  static const std::regex mask("QYWPCB-[0-9]+");
  std::smatch m;
  const std::string after = program.substr(c, 200);
  return std::regex_search(after, m, mask) ? m.str() : "";
}

// Generates application `appl` of fixture `fixture` for `target`, the first
// `edit` of its parts replaced by `by`.
GenerationRun generateFixture(const std::string& fixture, const std::string& appl, int target,
                              const std::string& edit = "", const std::string& by = "") {
  static int runs = 0;
  const fs::path dir = fs::path(testing::TempDir()) / ("parts-faults-" + std::to_string(getpid()) + "-" +
                                                       std::to_string(++runs));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* f : {"parts.esf", "control.txt", "structure.txt"})
    if (fs::exists(fs::path(fixtureRoot()) / fixture / f)) fs::copy_file(fs::path(fixtureRoot()) / fixture / f, dir / f);
  if (!edit.empty()) {
    std::string parts = readText((dir / "parts.esf").string());
    const size_t at = parts.find(edit);
    EXPECT_NE(at, std::string::npos) << edit;
    if (at != std::string::npos) parts.replace(at, edit.size(), by);
    FILE* f = std::fopen((dir / "parts.esf").c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
      EXPECT_EQ(std::fwrite(parts.data(), 1, parts.size(), f), parts.size());
      EXPECT_EQ(std::fclose(f), 0);
    }
  }
  MemberSet members;
  ControlData control;
  const ImportReport report = loadFolder(dir.string(), members, control);
  EXPECT_TRUE(report.clean()) << report.text();
  control.setTarget(target);
  GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, appl);
  fs::remove_all(dir);
  return run;
}

GenerationRun generateF3(int target, const std::string& edit = "", const std::string& by = "") {
  return generateFixture("F3", "HDB1", target, edit, by);
}

}  // namespace

TEST(HierarchicalTargets, EveryMaskACallPassesIsDeclared) {
  // Target, then the mask of the CUSTDB PCB (which holds ORDSEG) and of the
  // PARTDB PCB: the terminal PCB counts on the targets with an I/O PCB.
  const struct {
    int target;
    const char* orders;
    const char* parts;
  } cases[] = {{1, "QYWPCB-2", "QYWPCB-3"}, {4, "QYWPCB-2", "QYWPCB-3"}, {7, "QYWPCB-2", "QYWPCB-3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const GenerationRun run = generateF3(c.target);
    ASSERT_EQ(run.rc, 0) << run.messages;
    const std::string& program = programOf(run);
    ASSERT_FALSE(program.empty());
    std::set<std::string> declared, passed;
    masks(program, declared, passed);
    for (const std::string& n : passed) EXPECT_TRUE(declared.count(n)) << "QYWPCB-" << n << " is not declared";
    // The processes without a database call of their own go through the PCB
    // that is sensitive to their segment, never through the I/O PCB.
    EXPECT_EQ(callMask(program, "QYWADD-QYWP-3"), c.orders);
    EXPECT_EQ(callMask(program, "QYWDELT-QYWP-6"), c.orders);
    EXPECT_EQ(callMask(program, "QYWREPL-QYWP-5"), c.orders);
    EXPECT_EQ(callMask(program, "QYWUPDT-QYWP-4"), c.orders);
    EXPECT_EQ(callMask(program, "QYWINQU-QYWP-7"), c.parts);
    const CobcResult cobc = cobcCheck(program, c.target, testing::TempDir(),
                                      "HDB1T" + std::to_string(getpid()) + "-" + std::to_string(c.target));
    EXPECT_TRUE(cobc.passed) << cobc.output;
  }
}

TEST(HierarchicalTargets, TargetsWithoutDatabasePcbsRefuseTheCalls) {
  for (int target : {11, 17}) {
    SCOPED_TRACE(target);
    const GenerationRun run = generateF3(target);
    EXPECT_NE(run.rc, 0);
    EXPECT_NE(run.messages.find("ZVQ.CG.114.e Process CUST-INQ (INQUIRY) works on segment CUSTSEG"), std::string::npos)
        << run.messages;
    EXPECT_NE(run.messages.find("which target " + std::to_string(target) + " "), std::string::npos) << run.messages;
    EXPECT_EQ(run.messages.find("Internal"), std::string::npos) << run.messages;
    EXPECT_EQ(programOf(run), "");
  }
}

TEST(HierarchicalTargets, ProcessWithoutADatabasePcbIsNamed) {
  const struct {
    const char* edit;
    const char* by;
    const char* message;
  } cases[] = {
      // No PCB is sensitive to the segment of PART-INQ.
      {":PCB TYPE=DB DBNAME=PARTDB\n:SENSEG SEGMENT=PARTSEG\n", "",
       "Process PART-INQ (INQUIRY) works on segment PARTSEG of the hierarchical database through no database PCB: "
       "no database PCB of PSB HDBPSB is sensitive to the segment."},
      // The call names a database that no PCB of the PSB is.
      {":HQUCALL DBDNAME=CUSTDB PSB=HDBPSB\n:SSA SEGNAME=CUSTSEG\n", ":HQUCALL DBDNAME=CUSTDX PSB=HDBPSB\n:SSA SEGNAME=CUSTSEG\n",
       "Process CUST-INQ (INQUIRY) works on segment CUSTSEG of the hierarchical database through no database PCB: "
       "its :HQUCALL names DBDNAME CUSTDX, which no PCB of PSB HDBPSB is."},
      // The call names the terminal PCB by its number.
      {":HQUCALL DBDNAME=CUSTDB PSB=HDBPSB\n:SSA SEGNAME=CUSTSEG\n", ":HQUCALL DBDNAME=1 PSB=HDBPSB\n:SSA SEGNAME=CUSTSEG\n",
       "Process CUST-INQ (INQUIRY) works on segment CUSTSEG of the hierarchical database through no database PCB: "
       "its :HQUCALL names PCB 1 of PSB HDBPSB, which is no database PCB."},
  };
  for (int target : {1, 7}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(target) + " " + c.message);
      const GenerationRun run = generateF3(target, c.edit, c.by);
      EXPECT_NE(run.rc, 0);
      EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
      EXPECT_EQ(run.messages.find("Internal"), std::string::npos) << run.messages;
    }
  }
}

TEST(GlobalItems, AnItemNoDataItemPartDefinesIsNamed) {
  const struct {
    const char* fixture;
    const char* appl;
    const char* edit;
    const char* by;
    const char* message;
  } cases[] = {
      {"F7", "TABAPP", ":DEFITEM NAME=LOW LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3", ":DEFITEM NAME=LOW LEVEL=03 USAGE=SHARED",
       "Table RANGES names item LOW, which no data item part defines"},
      {"F7", "TABAPP", ":RECDITEM NAME=WS-STATE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2",
       ":RECDITEM NAME=WS-STATE LEVEL=03 USAGE=SHARED", "Record TABWS names item WS-STATE, which no data item part defines"},
      {"F1", "CALLB1", ":CALLPARM NAME=COUNT TYPE=ITEM", ":CALLPARM NAME=COUNTX TYPE=ITEM",
       "Application CALLB1 names item COUNTX, which no data item part defines"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const GenerationRun run = generateFixture(c.fixture, c.appl, 4, c.edit, c.by);
    EXPECT_NE(run.rc, 0);
    EXPECT_NE(run.messages.find(std::string("ZVQ.CG.115.e ") + c.message), std::string::npos) << run.messages;
    EXPECT_EQ(run.messages.find("Internal"), std::string::npos) << run.messages;
  }
}
