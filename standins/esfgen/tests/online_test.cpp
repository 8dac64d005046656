// Applications whose program type, files or SQL meet a target that runs them
// differently: a conversing MAIN program on the batch targets and on the
// message-driven monitor, a batch-type program on the transaction-monitor
// targets, an SQL program on the PC monitor and a dynamically allocated file
// on the midrange target. Each either generates programs that cobc takes
// whole with a clean flow, or stops with a message that names the part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "esfgen_run.h"
#include "fixtures.h"
#include "flow.h"

namespace fs = std::filesystem;

namespace {

std::string control(int target, const std::string& more = "") {
  return "targSys = " + std::to_string(target) + "\nlanguage = E\ntargetNLS = 3\nmath = 1\n" + more;
}

// A MAIN application that converses one map; it names the PSB `psb` (none
// when empty), whose PCB lines `pcbs` are written as a part when given.
std::string conversing(const std::string& psb = "", const std::string& pcbs = "") {
  return ":QYWE 440\n"
         ":APPL NAME=ONL TYPE=MAIN MAPGROUP=OGRP WORKSTOR=OWS EXECMODE=SEGMENTED\n" +
         (psb.empty() ? "" : "           PSB=" + psb + "\n") +
         ":MAINFUN NAME=O-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n" +
         (pcbs.empty() ? "" : ":PSB NAME=" + psb + "\n" + pcbs + ":EPSB.\n") +
         ":MAPG GRPNAME=OGRP\n"
         ":AREA SIZE=024 080 STARTPOS=0001 0001 DEVICE=DSP-M2\n"
         ":EMAPG.\n"
         ":MAP GRPNAME=OGRP MAPNAME=MENU MAPSIZE=24 80 DEVICES=DSP-M2\n"
         ":VFIELD ROW=003 COLUMN=002 TYPE=CHA BYTES=00010 NAME=O-IN\n"
         ":EVFIELD.\n"
         ":EMAP.\n"
         ":RECORD NAME=OWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
         ":ERECORD.\n"
         ":FUNC NAME=O-SHOW OPTION=CONVERSE OBJECT=MENU\n"
         ":EFUNC.\n"
         ":FUNC NAME=O-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "O-SHOW();\n"
         "O-TEXT = O-IN;\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}
const char kConversingStructure[] = "ONL 1 Function O-MAIN\nONL 2 Function O-SHOW\n";

// A batch-type application that only computes.
const char kBatch[] =
    ":QYWE 440\n"
    ":APPL NAME=BA TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=BWS\n"
    ":MAINFUN NAME=B-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=BWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=B-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":ERECORD.\n"
    ":FUNC NAME=B-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "B-N = B-N + 1;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kBatchStructure[] = "BA 1 Function B-MAIN\n";

// A batch-type application that reads an SQL row for update and deletes it.
const char kSql[] =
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
    ":ERECORD.\n"
    ":FUNC NAME=S-OPEN OPTION=UPDATE OBJECT=SROW\n"
    ":SQL CLAUSE=SELECT.\nS_ID, CODE\n:ESQL.\n"
    ":SQL CLAUSE=INTO.\n@S-ID, @S-CODE\n:ESQL.\n"
    ":SQL CLAUSE=WHERE.\nWHERE S_ID = :S-ID\n:ESQL.\n"
    ":SQL CLAUSE=FORUPDATEOF.\nCODE\n:ESQL.\n"
    ":EFUNC.\n"
    ":FUNC NAME=S-DEL OPTION=DELETE OBJECT=SROW\n"
    ":EFUNC.\n"
    ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "S-ID = 1;\n"
    "S-OPEN();\n"
    "S-DEL();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kSqlStructure[] = "SQ 1 Function S-MAIN\nSQ 2 Function S-OPEN\nSQ 2 Function S-DEL\n";

// A batch-type application that scans a relative file RELF.
const char kRelative[] =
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
    ":FUNC NAME=R-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "R-SCAN();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kRelativeStructure[] = "RA 1 Function R-MAIN\nRA 2 Function R-SCAN\n";
std::string relativeFile(int kind) {
  return "fileDescriptions\n  - fileName = RELF\n    kind = " + std::to_string(kind) + "\n";
}

std::string joined(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

class OnlineTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/onlinetargetsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  // The application stops on `target`: status 1, the message told, nothing
  // generated or kept and no internal error.
  void expectStops(int target, const std::string& parts, const std::string& controlText,
                   const std::string& structure, const std::string& application, const std::string& message) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string out = work + "/stopped" + std::to_string(++runs);
    const esfgentest::Result r = esfgentest::run(work, out, target, true, parts, controlText, structure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("esfgen: the generation of application " + application + " failed; its files are not kept"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("was generated"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("cobc refuses"), std::string::npos) << r.out;
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
  }

  // The application generates on `target`, cobc takes `program` whole and
  // the flow check, told the target, finds every section reached.
  void expectGenerates(int target, const std::string& parts, const std::string& controlText,
                       const std::string& structure, const std::string& program) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string out = work + "/out" + std::to_string(++runs);
    const esfgentest::Result r = esfgentest::run(work, out, target, true, parts, controlText, structure);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("check " + program + ": cobc accepts the program"), std::string::npos) << r.out;
    const std::string text = testkit::readText(out + "/" + program);
    ASSERT_FALSE(text.empty()) << r.out;
    const std::vector<std::string> faults = testkit::checkFlow(text, target);
    EXPECT_TRUE(faults.empty()) << joined(faults);
  }

  std::string work;
  int runs = 0;  // each generation writes into a folder of its own
};

// A conversing program needs a terminal; the batch targets give it none, and
// the generation says so before it writes a line, whatever the program's
// type. (A MAIN program that never converses runs there: see the example's
// runs.)
TEST_F(OnlineTargets, AConversingProgramStopsOnEveryBatchTarget) {
  const struct {
    int target;
    const char* name;
  } targets[] = {{1, "ZORBMP"}, {4, "KROBATCH"}, {7, "YULBATCH"}, {17, "JWBATCH"}};
  std::string batchType = conversing();
  const std::string online = "TYPE=MAIN MAPGROUP=OGRP WORKSTOR=OWS EXECMODE=SEGMENTED\n";
  batchType.replace(batchType.find(online), online.size(),
                    "TYPE=MAINBATCH MAPGROUP=OGRP WORKSTOR=OWS\n           EXECMODE=NONSEGMENTED\n");
  for (const auto& t : targets) {
    const std::string where = "), but a program of the batch target " + std::to_string(t.target) + " " + t.name +
                              " has no terminal or browser";
    expectStops(t.target, conversing(), control(t.target), kConversingStructure, "ONL",
                "Application ONL of type MAIN converses (process O-SHOW converses map MENU" + where);
    expectStops(t.target, batchType, control(t.target), kConversingStructure, "ONL",
                "Application ONL of type MAINBATCH converses (process O-SHOW converses map MENU" + where);
  }
}

// The message-driven monitor sends a MAIN program's error screens through PCB
// 2 of its PSB, the express alternate PCB: without a PCB there the
// generation stops and says what the PSB lacks; with one, of whatever kind,
// the program compiles and every section is reached.
TEST_F(OnlineTargets, AMainProgramOnTheMessageMonitorNeedsAnExpressAlternatePcb) {
  const std::string head =
      "Application ONL of type MAIN on target 2 ZOR/VS sends its error screens through the express alternate PCB, "
      "PCB 2 of its PSB, which the program must be given: ";
  const struct {
    const char* what;
    std::string parts;
    const char* why;
  } cases[] = {
      {"no PSB", conversing(), "the application names no PSB."},
      {"a PSB that is not there", conversing("NOPSB"), "PSB NOPSB is not among the parts."},
      {"one PCB", conversing("OPSB", ":PCB TYPE=TP\n"), "PSB OPSB has 1 PCB."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectStops(2, c.parts, control(2), kConversingStructure, "ONL", head + c.why);
  }
  expectGenerates(2, conversing("OPSB", ":PCB TYPE=TP\n:PCB TYPE=TP\n"), control(2), kConversingStructure,
                  "ONL.CBL");
  expectGenerates(2, conversing("OPSB", ":PCB TYPE=TP\n:PCB TYPE=DB DBNAME=CUSTDB\n:SENSEG SEGMENT=CUSTSEG\n"),
                  control(2), kConversingStructure, "ONL.CBL");
}

// A batch-type program on the transaction-monitor targets carries the
// monitor's segment-status decoder, which only a conversing program or a
// transfer without parameters performs: the program compiles and the flow
// check lets that one section rest.
TEST_F(OnlineTargets, ABatchTypeProgramOnTheMonitorTargetsHasACleanFlow) {
  for (int target : {3, 5, 8}) {
    expectGenerates(target, kBatch, control(target), kBatchStructure, target == 5 ? "BA.TVX" : "BA.CBL");
  }
}

// The decoder may rest only on the monitor targets, and only while no
// section moves the inbound map name, which every program that should
// perform it does right after the PERFORM.
TEST(OnlineFlow, TheSegmentStatusDecoderMayRestOnlyInABatchTypeMonitorProgram) {
  const auto text = [](bool conversing) {
    const auto a = [](const std::string& t) { return std::string(7, ' ') + t + "\n"; };
    const auto b = [](const std::string& t) { return std::string(11, ' ') + t + "\n"; };
    return a("IDENTIFICATION DIVISION.") + a("PROGRAM-ID. P.") + a("PROCEDURE DIVISION.") + a("QYWCONTROL SECTION.") +
           b("PERFORM QYWGATHER-INPUT") + b("GOBACK.") + a("QYWGATHER-INPUT SECTION.") +
           (conversing ? b("MOVE QYWCOMMAREA-MAP-NAME TO QYWCTL-INBOUND-MAP.") : b("CONTINUE.")) +
           a("QYWLOCATE-SSM-CONTROL-RECORD SECTION.") + b("IF QYWRTS-SSM-INVALID") +
           b("GO TO QYWLOCATE-SSM-CONTROL-RECORD-X") + b("END-IF.") + a("QYWLOCATE-SSM-CONTROL-RECORD-X.") +
           b("EXIT.");
  };
  for (int target : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17}) {
    SCOPED_TRACE(target);
    const bool monitor = target == 3 || target == 5 || target == 8;
    EXPECT_EQ(testkit::checkFlow(text(false), target).size(), monitor ? 0u : 1u);
    const std::vector<std::string> faults = testkit::checkFlow(text(true), target);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("section QYWLOCATE-SSM-CONTROL-RECORD is never reached"), std::string::npos);
  }
}

// On the PC monitor an SQL statement whose plan is missing or stale is bound
// again and tried once more; the runtime's control block carries the switch
// and the service number that loop names.
TEST_F(OnlineTargets, AnSqlProgramOnThePcMonitorCompiles) {
  expectGenerates(5, kSql, control(5, "charSqlHostVar = :\n"), kSqlStructure, "SQ.TVX");
}

// The midrange target keeps keyed and sequential files only; a dynamically
// allocated relative file stops the generation under either COBOL option,
// while the same record on a keyed file generates.
TEST_F(OnlineTargets, TheMidrangeTargetTakesOnlyKeyedAndSequentialFiles) {
  for (const char* option : {"cobolType = 1\n", "cobolType = 2\n"}) {
    SCOPED_TRACE(option);
    expectStops(11, kRelative, control(11, option + relativeFile(12)), kRelativeStructure, "RA",
                "File RELF is of kind 12, which target 11 KS700 does not take: a file there is of kind 3 (TOLK) or "
                "10 (SEQ).");
  }
  // The run-time services' files address control blocks the target's
  // programs never declare.
  for (const int kind : {13, 17})
    expectStops(11, kRelative, control(11, relativeFile(kind)), kRelativeStructure, "RA",
                "File RELF is of kind " + std::to_string(kind) + ", which target 11 KS700 does not take");
  expectGenerates(11, kRelative, control(11, relativeFile(3)), kRelativeStructure, "RA.CBL");
}

}  // namespace
