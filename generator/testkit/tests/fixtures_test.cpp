// Every fixture imports cleanly with its process logic parsed, and holds the
// members the generator's tests rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fileio.h"
#include "fixtures.h"
#include "goldens.h"

using namespace testkit;

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

// The members each fixture must hold (the fixture may hold more).
const std::map<std::string, std::vector<std::string>> kMembers = {
    {"F1",
     {"Appl APP1", "Appl CALLB1", "Item COUNT", "Record WSREC", "Record CUSTREC", "Record CUSTALT", "Record CUSTRED", "Record SERREC",
      "Record RELREC", "Record KEYREC", "Record TMPREC", "Process CUST-INQ", "Process CUST-SCAN", "Process CUST-ADD",
      "Process CUST-UPD", "Process CUST-REP", "Process CUST-DEL", "Process CUST-CLOSE", "Process SER-SCAN",
      "Process SER-ADD", "Process ADDUP", "Process SERVICES", "Process ERR-RTN", "Process MAINLINE", "StmtGrp CHECKS"}},
    {"F2",
     {"Appl SQLAPP", "Record SQLROW", "Record SQLWS", "Process ACCT-ADD", "Process ACCT-INQ", "Process ACCT-SETI",
      "Process ACCT-SCAN", "Process ACCT-SETU", "Process ACCT-UPD", "Process ACCT-DEL", "Process ACCT-CLOSE",
      "Process ACCT-EXEC", "Process SQL-MAIN"}},
    {"F3",
     {"Appl HDB1", "PSB HDBPSB", "Record CUSTSEG", "Record ORDSEG", "Record PARTSEG", "Record HDBWS",
      "Process CUST-INQ", "Process ORD-SCAN", "Process ORD-ADD", "Process ORD-UPD", "Process ORD-REP",
      "Process ORD-DEL", "Process PART-INQ", "Process HDB-MAIN"}},
    {"F4",
     {"Appl ONL1", "MapGroup ONLGRP", "Map ONLGRP.MENU", "Map ONLGRP.REPORT", "Record ONLWS", "Process SHOW-MENU",
      "Process PRINT-REP", "Process CHKCUST", "Process ONL-MAIN"}},
    {"F5", {"Appl MAIN", "Appl WEBAPP", "Appl MBATCH", "Record WEBUI", "Record MAINWS", "Process WEB-SHOW", "Process MAIN-RUN"}},
    {"F6", {"MapGroup GRP", "Map GRP.P1", "Map GRP.P2", "Map GRP.T1"}},
    {"F8", {"Appl ORDERS", "Appl BILLS", "Record ORDREC", "Record BILLREC", "StmtGrp TALLY"}},
    {"F7",
     {"Appl TABAPP", "Table STATES", "Table CODES", "Table RANGES", "Table MSGENU", "Record TABWS",
      "Process TAB-MAIN"}},
};

}  // namespace

TEST(Fixtures, EveryFixtureImportsWithItsMembers) {
  const std::vector<std::string> names = fixtureNames();
  for (const auto& [name, members] : kMembers)
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    MemberSet members;
    ControlData control;
    ImportReport report = loadFixture(name, members, control);
    EXPECT_EQ(report.code, 0u) << report.text();
    EXPECT_TRUE(report.messages.empty()) << report.text();
    EXPECT_TRUE(report.notStored.empty()) << report.text();
    EXPECT_EQ(control.checkTarget(), "");
    const std::vector<std::string> got = members.listing();
    auto want = kMembers.find(name);
    ASSERT_NE(want, kMembers.end()) << "no member list for " << name;
    for (const std::string& m : want->second)
      EXPECT_NE(std::find(got.begin(), got.end(), m), got.end()) << m << " missing from" << joined(got);
  }
}

// The control data of each fixture as its rows use it.
TEST(Fixtures, ControlDataOfTheFixtures) {
  const struct {
    const char* fixture;
    int target;
    int spaSize, spaPosition, files;
  } table[] = {{"F1", 4, 0, 0, 5}, {"F2", 4, 0, 0, 0}, {"F3", 1, 0, 0, 0}, {"F4", 3, 0, 0, 8},
               {"F5", 2, 100, 20, 0}, {"F6", 3, 0, 0, 0}, {"F7", 4, 0, 0, 0},
               {"F8", 4, 0, 0, 2}};
  for (const auto& t : table) {
    SCOPED_TRACE(t.fixture);
    ControlData c;
    ASSERT_EQ(c.load(fixtureRoot() + "/" + t.fixture + "/control.txt"), "");
    EXPECT_EQ(c.checkTarget(), "");
    EXPECT_EQ(c.data().targSys, t.target);
    EXPECT_EQ(c.data().commentLvl, 0);
    EXPECT_EQ(c.data().useLineTrace, 0);
    EXPECT_EQ(c.data().spaSize, t.spaSize);
    EXPECT_EQ(c.data().spaPosition, t.spaPosition);
    int files = 0;
    for (auto* f = static_cast<YrbFileDescNode*>(c.data().fileDescriptions); f; f = f->next) ++files;
    EXPECT_EQ(files, t.files);
  }
}

TEST(Fixtures, ProcessLogicBecomesTrees) {
  MemberSet members;
  ControlData control;
  ASSERT_TRUE(loadFixture("F1", members, control).clean());
  YrbMemberNode* n = members.first();
  int withText = 0, ioOnly = 0;
  for (; n; n = n->next) {
    if (n->type != kProcess && n->type != kStmtGrp) continue;
    auto* d = static_cast<YrbStmtBlockMemberDefinition*>(n->definition);
    const auto* f = static_cast<const ExpandedFun*>(d->member.part);
    const bool hasText = f->beforeLength > 0 || f->afterLength > 0;
    // A process whose option does I/O has at least the statement that does it.
    const bool io = n->type == kProcess && f->option != fileio::kExecute;
    EXPECT_EQ(d->treeList != nullptr, hasText || io) << d->member.name;
    withText += hasText;
    ioOnly += io && !hasText;
  }
  EXPECT_GT(withText, 0);
  EXPECT_GT(ioOnly, 0);
}

TEST(Fixtures, CopiesMultiplyMapsInTheirGroup) {
  MemberSet one, ten;
  ControlData c1, c10;
  ASSERT_TRUE(loadFixture("F6", one, c1).clean());
  ASSERT_TRUE(loadFixture("F6", ten, c10, 10).clean());
  auto maps = [](const std::vector<std::string>& l) {
    return std::count_if(l.begin(), l.end(), [](const std::string& m) { return m.rfind("Map ", 0) == 0; });
  };
  EXPECT_EQ(maps(ten.listing()), 10 * maps(one.listing()));
  const auto l = ten.listing();
  EXPECT_NE(std::find_if(l.begin(), l.end(), [](const std::string& m) { return m.find("T1X10") != std::string::npos; }),
            l.end());
}

TEST(Fixtures, CopiesMultiplyRecordsAndProcesses) {
  MemberSet one, ten;
  ControlData c1, c10;
  ASSERT_TRUE(loadFixture("F1", one, c1).clean());
  ImportReport r = loadFixture("F1", ten, c10, 10);
  ASSERT_TRUE(r.clean()) << r.text();
  auto count = [](const std::vector<std::string>& l, const std::string& kind) {
    return std::count_if(l.begin(), l.end(), [&](const std::string& m) { return m.rfind(kind, 0) == 0; });
  };
  for (const char* kind : {"Record ", "Process ", "StmtGrp "})
    EXPECT_EQ(count(ten.listing(), kind), 10 * count(one.listing(), kind)) << kind;
  EXPECT_EQ(count(ten.listing(), "Appl "), count(one.listing(), "Appl "));
  const auto l = ten.listing();
  EXPECT_NE(std::find(l.begin(), l.end(), "Record CUSTRECX10"), l.end());
  // Each copy has its own files, and its records and processes name them.
  auto files = [](ControlData& c) {
    std::vector<std::string> names;
    for (auto* f = static_cast<const YrbFileDescNode*>(c.data().fileDescriptions); f; f = f->next) names.push_back(f->fileName);
    return names;
  };
  const std::vector<std::string> tenFiles = files(c10);
  EXPECT_EQ(tenFiles.size(), 10 * files(c1).size());
  EXPECT_NE(std::find(tenFiles.begin(), tenFiles.end(), "CUSTFX10"), tenFiles.end());
  GenerationRun run;
  c10.setTarget(4);
  run = generate(ten, c10, YRB_TASK_GENAPPL, "APP1");
  ASSERT_EQ(run.rc, 0) << run.messages;
  const std::string& program = run.files["APP1.CBL"];
  EXPECT_NE(program.find("SELECT OPTIONAL QYWFILE-CUSTFX10"), std::string::npos);
  EXPECT_NE(program.find("QYWFILE-KEYFX7-CONTROL."), std::string::npos);
}

// A hundred copies import cleanly, though "CUSTF" with the suffix X100 is
// longer than a file name: the copy's record and its file description agree
// on the shortened name.
TEST(Fixtures, AHundredCopiesImportCleanly) {
  MemberSet members;
  ControlData control;
  ImportReport r = loadFixture("F1", members, control, 100);
  ASSERT_TRUE(r.clean()) << r.text();
  std::string file;
  for (YrbMemberNode* n = members.first(); n; n = n->next) {
    if (n->type != kRecord) continue;
    auto* d = static_cast<YrbRecordMemberDefinition*>(n->definition);
    if (std::string(d->member.name) == "CUSTRECX100")
      file = static_cast<const ExpandedRcd*>(d->member.part)->fileName;
  }
  EXPECT_EQ(file, "CUSTX100");
  bool described = false;
  for (auto* f = static_cast<const YrbFileDescNode*>(control.data().fileDescriptions); f; f = f->next)
    described = described || std::string(f->fileName) == file;
  EXPECT_TRUE(described);
}

// The hierarchical-database fixture at ten copies: each copied process works
// on a copied segment, which its PSB must name for some PCB to reach it, in
// the eight characters a sensitive segment holds (ORDSEG's tenth copy is
// ORDSEX10).
TEST(Fixtures, TenCopiesOfSegmentsReachTheirPcbs) {
  MemberSet members;
  ControlData control;
  ImportReport r = loadFixture("F3", members, control, 10);
  ASSERT_TRUE(r.clean()) << r.text();
  std::vector<std::string> segments;
  for (YrbMemberNode* n = members.first(); n; n = n->next) {
    if (n->type != kPsb) continue;
    auto* psb = static_cast<const ExpandedPsb*>(static_cast<YrbMemberDefinition*>(n->definition)->part);
    for (const PsbEntry* e = psb->entries.get(); e; e = e->next.get())
      if (e->segment[0]) segments.push_back(std::string(e->segment) + "<" + e->parent);
  }
  EXPECT_NE(std::find(segments.begin(), segments.end(), "ORDSEX10<CUSTSX10"), segments.end());
  EXPECT_NE(std::find(segments.begin(), segments.end(), "ORDSEGX9<CUSTSEX9"), segments.end());
  EXPECT_EQ(segments.size(), 30u);
  control.setTarget(1);
  GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "HDB1");
  EXPECT_EQ(run.rc, 0) << run.messages;
}

TEST(Fixtures, BadTextIsReported) {
  MemberSet members;
  ImportReport r = importExchange(":QYWE 440\n:RECORD NAME=R ORG=INDEXED\n:ERECORD.\n", members);
  EXPECT_FALSE(r.clean());
  EXPECT_EQ(members.size(), 0u);
  MemberSet logic;
  r = importExchange(":QYWE 440\n:FUNC NAME=P OPTION=EXECUTE\n:BEFORE.\nIF IF;\n:EBEFORE.\n:EFUNC.\n", logic);
  EXPECT_FALSE(r.clean());
  // The import's own process-logic step refuses the text; a text it let pass
  // would be refused by the kit's parse.
  EXPECT_TRUE(r.text().find("not stored: P") != std::string::npos || r.text().find("parse P") != std::string::npos)
      << r.text();
}

// A Define carries one application: the generator takes the last one it
// defines as the run's, so generating one of a fixture's applications leaves
// the others out of the chain.
TEST(Fixtures, ChainForOneApplication) {
  MemberSet members;
  ControlData control;
  ASSERT_TRUE(loadFixture("F1", members, control).clean());
  auto appls = [](YrbMemberNode* n) {
    std::vector<std::string> out;
    size_t count = 0;
    for (; n; n = n->next, ++count)
      if (n->type == kAppl) out.push_back(static_cast<YrbMemberDefinition*>(n->definition)->name);
    out.push_back(std::to_string(count));
    return out;
  };
  const size_t all = members.size();
  EXPECT_EQ(appls(members.first()), (std::vector<std::string>{"APP1", "CALLB1", std::to_string(all)}));
  EXPECT_EQ(appls(members.first("CALLB1")), (std::vector<std::string>{"CALLB1", std::to_string(all - 1)}));
  EXPECT_EQ(appls(members.first("APP1")), (std::vector<std::string>{"APP1", std::to_string(all - 1)}));
}

// Dropping a member type takes its members out of the set and the chain; the
// others keep their order.
TEST(Fixtures, DropOneMemberType) {
  MemberSet members;
  ControlData control;
  ASSERT_TRUE(loadFixture("F1", members, control).clean());
  std::vector<std::string> kept;
  for (const std::string& entry : members.listing())
    if (entry.rfind("Process ", 0) != 0) kept.push_back(entry);
  const size_t processes = members.size() - kept.size();
  ASSERT_GT(processes, 0u);
  EXPECT_EQ(members.drop(kProcess), processes);
  EXPECT_EQ(members.listing(), kept);
  size_t chained = 0;
  for (YrbMemberNode* n = members.first(); n; n = n->next, ++chained) EXPECT_NE(n->type, kProcess);
  EXPECT_EQ(chained, kept.size());
  EXPECT_EQ(members.drop(kProcess), 0u);
  // By name: only the members named go, a name not there counts nothing.
  std::vector<std::string> records;
  for (const std::string& entry : members.listing())
    if (entry.rfind("Record ", 0) == 0) records.push_back(entry.substr(7));
  ASSERT_GE(records.size(), 2u);
  const size_t before = members.size();
  EXPECT_EQ(members.drop(kRecord, {records[0], "NOSUCHRECORD"}), 1u);
  EXPECT_EQ(members.size(), before - 1);
  EXPECT_EQ(members.drop(kItem, {records[1]}), 0u);
  EXPECT_EQ(members.drop(kRecord, {records[0]}), 0u);
}

// Tables cannot be copied under new names; their rows are repeated instead.
TEST(Fixtures, CopiesRepeatTableRows) {
  for (int copies : {1, 10}) {
    SCOPED_TRACE(copies);
    MemberSet members;
    ControlData control;
    ASSERT_TRUE(loadFixture("F7", members, control, copies).clean());
    GenerationRun run = generate(members, control, YRB_TASK_GENTABLE, "STATES");
    ASSERT_EQ(run.rc, 0) << run.messages;
    // The three rows of the fixture; the import's default row ahead of them is none.
    const std::string count = "VALUE +" + std::to_string(3 * copies) + ".";
    EXPECT_NE(run.files["STATES.CBL"].find(count), std::string::npos) << count;
  }
}

namespace {

struct TableRows {
  std::string name;
  int rows = 0;
  std::string firstCell;  // the first value of the first data row, without quotes
};

// The tables of an exchange text with their row lines.
std::vector<TableRows> tableRowsOf(const std::string& text) {
  std::vector<TableRows> tables;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(":TBLE NAME=", 0) == 0) {
      TableRows table;
      table.name = line.substr(11, line.find(' ', 11) - 11);
      tables.push_back(table);
    } else if (line.rfind(":row.", 0) == 0 && !tables.empty()) {
      if (tables.back().rows++ == 0) {
        std::string cell = line.substr(5, line.find(' ', 5) - 5);
        cell.erase(std::remove(cell.begin(), cell.end(), '\''), cell.end());
        tables.back().firstCell = cell;
      }
    }
  }
  return tables;
}

// The number after "VALUE +" that follows QYWTBL-COUNT; -1 when there is none.
long rowCountOf(const std::string& program) {
  const size_t item = program.find("QYWTBL-COUNT");
  if (item == std::string::npos) return -1;
  const size_t value = program.find("VALUE +", item);
  if (value == std::string::npos) return -1;
  return std::strtol(program.c_str() + value + 7, nullptr, 10);
}

}  // namespace

// A table program holds the table's data rows: as many as the exchange text
// gives, the first of them in row group 1, on every target that writes table
// programs. The default row that the import keeps ahead of them is no row of
// the table, so a table with only that row writes no row group.
TEST(Fixtures, TableProgramsHoldTheDataRows) {
  const std::string noRows =
      ":TBLE NAME=NOROWS TABTYPE=MATCHVALID\n"
      ":DEFITEM NAME=NO-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
      ":CONTITEM NAME=NO-CODE TYPE=CHA BYTES=2\n"
      ":ETBLE.\n";
  const std::string text = readText(fixtureRoot() + "/F7/parts.esf") + noRows;
  const std::vector<TableRows> tables = tableRowsOf(text);
  ASSERT_EQ(tables.size(), 5u);
  for (int target : {1, 2, 3, 4, 6, 7, 8, 16, 17}) {
    SCOPED_TRACE("target " + std::to_string(target));
    MemberSet fixture, members;
    ControlData control;
    ASSERT_TRUE(loadFixture("F7", fixture, control).clean());
    const ImportReport report = importExchange(text, members);
    ASSERT_TRUE(report.clean()) << report.text();
    control.setTarget(target);
    for (const TableRows& t : tables) {
      SCOPED_TRACE(t.name);
      GenerationRun run = generate(members, control, YRB_TASK_GENTABLE, t.name);
      ASSERT_EQ(run.rc, 0) << run.messages;
      const std::string& program = run.files[t.name + ".CBL"];
      EXPECT_EQ(rowCountOf(program), t.rows);
      const size_t first = program.find("02  " + t.name + "-1.");
      EXPECT_EQ(program.find("02  " + t.name + "-" + std::to_string(t.rows + 1) + "."), std::string::npos);
      if (t.rows == 0) {
        EXPECT_EQ(first, std::string::npos);
        continue;
      }
      ASSERT_NE(first, std::string::npos);
      const size_t next = program.find("02  ", first + 4);
      EXPECT_NE(program.substr(first, next - first).find(t.firstCell), std::string::npos) << t.firstCell;
    }
  }
}

namespace {
// The structure list the chain hands over with application `appl`, an entry
// "level type name" each.
std::vector<std::string> structureOf(MemberSet& members, const std::string& appl) {
  std::vector<std::string> out;
  for (YrbMemberNode* n = members.first(); n; n = n->next) {
    if (n->type != kAppl) continue;
    auto* d = static_cast<YrbApplMemberDefinition*>(n->definition);
    if (d->member.name != appl) continue;
    for (auto* s = static_cast<YrbStructureNode*>(d->structures); s; s = s->next)
      out.push_back(std::to_string(s->level) + " " + s->type + " " + s->name);
  }
  return out;
}
}  // namespace

// A fixture's structure lists reach its applications' member entries; copies
// of the processes stand in the list as their originals; bad lines and
// unknown applications are reported, never half taken.
TEST(Fixtures, StructureListsOfTheApplications) {
  {
    MemberSet members;
    ControlData control;
    ASSERT_TRUE(loadFixture("F1", members, control).clean());
    EXPECT_EQ(structureOf(members, "APP1"),
              (std::vector<std::string>{"1 Function MAINLINE", "2 Function CUST-INQ", "3 Function ERR-RTN",
                                        "2 Function SER-SCAN", "2 Function SERVICES", "3 Function ADDUP",
                                        "2 Function FILE-IO"}));
    EXPECT_TRUE(structureOf(members, "CALLB1").empty());
  }
  MemberSet members;
  ControlData control;
  ASSERT_TRUE(loadFixture("F1", members, control).clean());
  struct Case {
    const char* text;
    int copies;
    const char* error;  // "" when read
    std::vector<std::string> structure;
  } cases[] = {
      {"# only a comment\n\nCALLB1 1 Function A\r\nCALLB1 2 Other B\n", 1, "", {"1 Function A", "2 Other B"}},
      {"CALLB1 1 Function A\n", 3, "", {"1 Function A", "1 Function AX2", "1 Function AX3"}},
      {"CALLB1 0 Function A\n", 1, "structure line 1: want application, level, type and name", {}},
      {"CALLB1 1 Function\n", 1, "structure line 1: want application, level, type and name", {}},
      {"\nCALLB1 x1 Function A\n", 1, "structure line 2: want application, level, type and name", {}},
      {"CALLB1 99999999999 Function A\n", 1, "structure line 1: want application, level, type and name", {}},
      {"CALLB1 1 Function A B\n", 1, "structure line 1: want application, level, type and name", {}},
      {"NOAPPL 1 Function A\n", 1, "structure names no application of the fixture: NOAPPL", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(members.setStructure("CALLB1", {}));
    EXPECT_EQ(loadStructure(c.text, members, c.copies), c.error);
    EXPECT_EQ(structureOf(members, "CALLB1"), c.structure);
  }
}
