// The edit routines of a conversed map's fields on the online targets: a
// statement group edits a field as a process does (the map's edit section
// calls it when the field was changed and leaves when it ends the flow), and a
// routine that names no part stops the generation with the field, the map and
// the name, for a field whose check would otherwise be lost without a word.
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

// The targets whose programs converse: the transaction monitors 3, 5 and 8,
// the dialog targets 6, 11 and 16, and the message-driven monitor 2.
constexpr int kOnlineTargets[] = {2, 3, 5, 6, 8, 11, 16};

std::string control(int target) {
  return "targSys = " + std::to_string(target) + "\nlanguage = E\ntargetNLS = 3\nmath = 1\n";
}

std::string program(int target) { return target == 5 ? "ONL.TVX" : "ONL.CBL"; }

// A MAIN application that converses map MENU, whose field O-IN is edited by
// `routine`, O-CODE by the process O-RANGE and O-SUM by the check-digit
// service. The statement group O-CHECK refuses the answer NO. On target 2
// the program sends its error screens through the second PCB of its PSB.
std::string parts(int target, const std::string& routine) {
  const bool psb = target == 2;
  return ":QYWE 440\n"
         ":APPL NAME=ONL TYPE=MAIN MAPGROUP=OGRP WORKSTOR=OWS EXECMODE=SEGMENTED\n" +
         std::string(psb ? "           PSB=OPSB\n" : "") +
         ":MAINFUN NAME=O-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n" +
         (psb ? ":PSB NAME=OPSB\n:PCB TYPE=TP\n:PCB TYPE=TP\n:EPSB.\n" : "") +
         ":MAPG GRPNAME=OGRP\n"
         ":AREA SIZE=024 080 STARTPOS=0001 0001 DEVICE=DSP-M2\n"
         ":EMAPG.\n"
         ":MAP GRPNAME=OGRP MAPNAME=MENU MAPSIZE=24 80 DEVICES=DSP-M2\n"
         ":VFIELD ROW=003 COLUMN=002 TYPE=CHA BYTES=00010 NAME=O-IN\n"
         ":MAPEDITS EDITRTN=" +
         routine +
         ".\n"
         ":EVFIELD.\n"
         ":VFIELD ROW=005 COLUMN=002 TYPE=CHA BYTES=00004 NAME=O-CODE\n"
         ":MAPEDITS EDITRTN=O-RANGE.\n"
         ":EVFIELD.\n"
         ":VFIELD ROW=007 COLUMN=002 TYPE=NUM BYTES=00006 NAME=O-SUM\n"
         ":MAPEDITS EDITRTN=QYWC10.\n"
         ":EVFIELD.\n"
         ":EMAP.\n"
         ":RECORD NAME=OWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
         ":ERECORD.\n"
         ":GROUP NAME=O-CHECK\n"
         ":STMTS.\n"
         "IF O-IN = 'NO';\n"
         "  O-TEXT = 'REFUSED';\n"
         "END;\n"
         ":ESTMTS.\n"
         ":EGROUP.\n"
         ":FUNC NAME=O-RANGE OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "O-TEXT = O-CODE;\n"
         ":EBEFORE.\n"
         ":EFUNC.\n"
         ":FUNC NAME=O-SHOW OPTION=CONVERSE OBJECT=MENU\n"
         ":EFUNC.\n"
         ":FUNC NAME=O-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "O-SHOW();\n"
         "O-TEXT = O-IN;\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}
const char kStructure[] = "ONL 1 Function O-MAIN\nONL 2 Function O-SHOW\n";

// The program's lines without their sequence area, trimmed.
std::vector<std::string> statements(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    at = end + 1;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    l = l.size() > 7 ? l.substr(7) : "";
    if (l.size() > 65) l.resize(65);
    const size_t first = l.find_first_not_of(' '), last = l.find_last_not_of(' ');
    out.push_back(first == std::string::npos ? "" : l.substr(first, last - first + 1));
  }
  return out;
}

size_t find(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  return std::string::npos;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

class MapEditRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mapeditroutinesXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  std::string work;
  int runs = 0;  // each generation writes into a folder of its own
};

// The edit section tests each edited field for a change, in field order, and
// calls its routine: the group as its own section, reached by PERFORM or,
// where the program keeps traceback entries, by GO TO with a return label;
// after each call a routine that ended the flow leaves the section. The
// converse performs the section and, on the flow's end, leaves the converse.
TEST_F(MapEditRoutines, AStatementGroupEditsAFieldOnEveryOnlineTarget) {
  for (int target : kOnlineTargets) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string out = work + "/out" + std::to_string(++runs);
    const esfgentest::Result r =
        esfgentest::run(work, out, target, true, parts(target, "O-CHECK"), control(target), kStructure);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("check " + program(target) + ": cobc accepts the program"), std::string::npos) << r.out;
    const std::string text = testkit::readText(out + "/" + program(target));
    ASSERT_FALSE(text.empty()) << r.out;
    const std::vector<std::string> faults = testkit::checkFlow(text, target);
    EXPECT_TRUE(faults.empty()) << joined(faults);

    const std::vector<std::string> l = statements(text);
    // The program names the map, its fields and the routines by generated
    // names: each is found from the section it stands in.
    size_t section = std::string::npos;
    for (size_t i = 0; i < l.size() && section == std::string::npos; ++i)
      if (l[i].rfind("QYWEDIT-", 0) == 0 && l[i].size() > 9 && l[i].ends_with(" SECTION.")) section = i;
    ASSERT_NE(section, std::string::npos) << joined(l);
    const std::string edit = l[section].substr(0, l[section].size() - 9), map = edit.substr(8);
    const size_t exit = find(l, edit + "-X.", section);
    ASSERT_NE(exit, std::string::npos);
    // One call per edited field, O-IN's group first, then O-CODE's process;
    // the check-digit field is left to the map services.
    std::vector<size_t> tests;
    for (size_t i = section; i < exit; ++i)
      if (l[i].rfind("IF QYWHAST-MODIFIED OF ", 0) == 0) tests.push_back(i);
    ASSERT_EQ(tests.size(), 2u) << joined(l);
    for (size_t k = 0; k < tests.size(); ++k) {
      const size_t t = tests[k];
      EXPECT_EQ(l[t + 1], "OF QYWIMAP-" + map);
      // Traced: the routine returns through the traceback table to the
      // label after the call.
      const bool traced = l[t + 2] == "PERFORM QYWINCR-TRACEBACK-PTR";
      const size_t call = traced ? t + 4 : t + 2;
      const std::string verb = traced ? "GO TO " : "PERFORM ";
      ASSERT_EQ(l[call].rfind(verb, 0), 0u) << joined(l);
      const std::string routine = l[call].substr(verb.size());
      EXPECT_EQ(l[call + 1], "END-IF.");
      size_t next = call + 2;
      if (traced) {
        EXPECT_EQ(l[call + 2].rfind("QYWLABEL-", 0), 0u) << l[call + 2];
        ++next;
      }
      EXPECT_EQ(l[next], "IF QYWFLO-YES") << joined(l);
      EXPECT_EQ(l[next + 1], "GO TO " + edit + "-X");
      // The routine is a section of the program that runs the routine's
      // statements.
      const size_t body = find(l, routine + " SECTION.");
      ASSERT_NE(body, std::string::npos) << routine << joined(l);
      if (k == 0) {  // the group's IF and its move
        EXPECT_EQ(l[body + 1].rfind("IF ", 0), 0u) << l[body + 1];
        EXPECT_EQ(l[body + 2].rfind("MOVE \"REFUSED\" TO ", 0), 0u) << l[body + 2];
      } else {  // the process names itself first
        EXPECT_EQ(l[body + 1], "MOVE \"O-RANGE\" TO QYWRTS-PRC-NAME");
      }
    }
    // The converse performs the section; it tests the flow after it, but
    // on the message-driven monitor it sends the map again at once.
    const size_t perform = find(l, "PERFORM " + edit);
    ASSERT_NE(perform, std::string::npos) << joined(l);
    EXPECT_EQ(l[perform + 1], target == 2 ? "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID" : "IF QYWFLO-YES");
  }
}

// A routine that names no process, statement group or table would leave the
// field unchecked: the generation stops before it writes a program, naming
// the field, its map and group and the name, on every online target.
TEST_F(MapEditRoutines, AMisspelledRoutineStopsTheGeneration) {
  const std::string message =
      "ZVQ.CG.130.e Field O-IN of map MENU of map group OGRP names the edit routine O-CHEKC, which is no "
      "process, statement group or table";
  for (int target : kOnlineTargets) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string out = work + "/out" + std::to_string(++runs);
    const esfgentest::Result r =
        esfgentest::run(work, out, target, true, parts(target, "O-CHEKC"), control(target), kStructure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("was generated"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
  }
}

}  // namespace
