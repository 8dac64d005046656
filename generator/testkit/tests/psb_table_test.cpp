// Programs with a PSB on every target: a table of the PSB's uses (a PSB and
// no database call, processes on segments with a set-scan, the direct
// database call, a PSB with a sequential-database PCB) by the three kinds of
// program that take one (MAIN, MAINBATCH, CALLBATCH). Each cell either
// generates programs cobc accepts or stops with a message of the user's parts
// naming the part; esfgen never says success for a program cobc refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "randomrun.h"

namespace ra = testkit::randomapps;

namespace {

enum class Form { psbOnly, segments, directCall, sequentialPcb };

struct FormRow {
  Form form;
  char letter;  // in the application's name
  const char* what;
};
const FormRow kForms[] = {{Form::psbOnly, 'P', "a PSB and no database call"},
                          {Form::segments, 'S', "processes on segments, one positioned by a set-scan"},
                          {Form::directCall, 'T', "the direct database call"},
                          {Form::sequentialPcb, 'L', "a PSB with a sequential-database PCB and the direct call"}};

struct TypeRow {
  char letter;
  const char* type;
  const char* mode;
};
const TypeRow kTypes[] = {
    {'M', "MAIN", "SEGMENTED"}, {'B', "MAINBATCH", "NONSEGMENTED"}, {'C', "CALLBATCH", "NONSEGMENTED"}};

const int kTargets[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17};

// The targets whose programs have a terminal or a browser: a MAIN program
// converses there, and only there (on the others that is message 95).
bool online(int target) { return target != 1 && target != 4 && target != 7 && target != 17; }

std::string appName(const FormRow& f, const TypeRow& t) { return std::string("Q") + f.letter + t.letter; }

// What stops a cell by the parts' rules: 0 when its programs are generated.
// Processes on segments are refused where programs get no database PCB, the
// direct call where they get no PSB.
int stoppedBy(int target, Form form) {
  const bool noDatabasePcb = target == 5 || target == 11 || target == 16 || target == 17;
  if (form == Form::segments && noDatabasePcb) return 114;
  if ((form == Form::directCall || form == Form::sequentialPcb) && target == 5) return 82;
  return 0;
}

// The alternate and express PCBs first, as the ZOR targets expect of a PSB
// that a MAIN program answers through; then the database PCB.
const char kPsbs[] =
    ":PSB NAME=QPSB\n:PCB TYPE=TP\n:PCB TYPE=TP\n:PCB TYPE=DB DBNAME=QDB1\n"
    ":SENSEG SEGMENT=QROOT\n:SENSEG SEGMENT=QCHLD PARENT=QROOT\n:EPSB.\n"
    ":PSB NAME=QPSBL\n:PCB TYPE=TP\n:PCB TYPE=TP\n:PCB TYPE=DB DBNAME=QDB1\n"
    ":SENSEG SEGMENT=QROOT\n:SENSEG SEGMENT=QCHLD PARENT=QROOT\n:PCB TYPE=PLUD DBNAME=QPLUD\n:EPSB.\n";

const char kRecordsAndProcesses[] =
    ":MAPG GRPNAME=QGRP\n:AREA SIZE=024 080 STARTPOS=0001 0001 DEVICE=DSP-M2\n:EMAPG.\n"
    ":MAP GRPNAME=QGRP MAPNAME=QMAP MAPSIZE=24 80 DEVICES=DSP-M2\n"
    ":VFIELD ROW=002 COLUMN=002 TYPE=CHA BYTES=00005 NAME=QMAP-F1\n:EVFIELD.\n:EMAP.\n"
    ":RECORD NAME=QROOT ORG=HQUSEG KEY=QROOTK\n"
    ":RECDITEM NAME=QROOTK LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n:ERECORD.\n"
    ":RECORD NAME=QCHLD ORG=HQUSEG KEY=QCHLDK\n"
    ":RECDITEM NAME=QCHLDK LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=QCHLDQ LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n:ERECORD.\n"
    ":RECORD NAME=QWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=QWS-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
    ":RECDITEM NAME=QWS-K1 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":RECDITEM NAME=QWS-FUNC LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=QWS-PCBN LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=2\n"
    ":RECDITEM NAME=QWS-IOA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=30\n"
    ":RECDITEM NAME=QWS-SSA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=9\n:ERECORD.\n"
    ":FUNC NAME=QCONV OPTION=CONVERSE OBJECT=QMAP\n:EFUNC.\n"
    ":FUNC NAME=QSINQ OPTION=INQUIRY OBJECT=QROOT\n:HQUCALL DBDNAME=QDB1 PSB=QPSB\n"
    ":SSA SEGNAME=QROOT\n:QUAL SEGFIELD=QROOTK\n           RELOP=EQ\n           COMPVAL='QWS-K1'\n:EFUNC.\n"
    // A SCAN without MODIFIED or SCANPAR: a set-scan positions it.
    ":FUNC NAME=QSSCN OPTION=SCAN OBJECT=QCHLD\n:HQUCALL DBDNAME=QDB1 PSB=QPSB\n"
    ":SSA SEGNAME=QROOT\n:QUAL SEGFIELD=QROOTK\n           RELOP=EQ\n           COMPVAL='QWS-K1'\n"
    ":SSA SEGNAME=QCHLD\n:EFUNC.\n"
    ":FUNC NAME=QSUPD OPTION=UPDATE OBJECT=QCHLD\n:HQUCALL DBDNAME=QDB1 PSB=QPSB\n"
    ":SSA SEGNAME=QROOT\n:QUAL SEGFIELD=QROOTK\n           RELOP=EQ\n           COMPVAL='QWS-K1'\n"
    ":SSA SEGNAME=QCHLD\n:EFUNC.\n"
    ":FUNC NAME=QSREP OPTION=REPLACE OBJECT=QCHLD\n:EFUNC.\n"
    ":FUNC NAME=QSDEL OPTION=DELETE OBJECT=QCHLD\n:EFUNC.\n"
    ":FUNC NAME=QSADD OPTION=ADD OBJECT=QCHLD\n:HQUCALL DBDNAME=QDB1 PSB=QPSB\n"
    ":SSA SEGNAME=QROOT\n:QUAL SEGFIELD=QROOTK\n           RELOP=EQ\n           COMPVAL='QWS-K1'\n"
    ":SSA SEGNAME=QCHLD\n:EFUNC.\n";

const char* const kSegmentProcesses[] = {"QSINQ", "QSSCN", "QSUPD", "QSREP", "QSDEL", "QSADD"};

// The twelve applications of one target's run.
ra::Application tableFor(int target) {
  ra::Application app;
  std::string& o = app.parts;
  o = ":QYWE 440\n";
  for (const FormRow& f : kForms)
    for (const TypeRow& t : kTypes) {
      const std::string a = appName(f, t);
      const bool converses = t.letter == 'M' && online(target);
      o += ":APPL NAME=" + a + " TYPE=" + t.type + " EXECMODE=" + t.mode + " PSB=" +
           (f.form == Form::sequentialPcb ? "QPSBL" : "QPSB") + "\n";
      o += std::string("           WORKSTOR=QWS") + (t.letter == 'M' ? " MAPGROUP=QGRP" : "") + "\n";
      o += ":MAINFUN NAME=" + a + "-M.\n:EMAINFUN.\n:EAPPL.\n";
      o += ":FUNC NAME=" + a + "-M OPTION=EXECUTE\n:BEFORE.\nQWS-N = QWS-N + 1;\n";
      app.structure += a + " 1 Function " + a + "-M\n";
      if (converses) {
        o += "QCONV();\n";
        app.structure += a + " 2 Function QCONV\n";
      }
      if (f.form == Form::segments) {
        o += "QSINQ();\nSET QCHLD SCAN;\nQSSCN();\nQSUPD();\nQSREP();\nQSDEL();\nQSADD();\n";
        for (const char* p : kSegmentProcesses) app.structure += a + " 2 Function " + p + "\n";
      }
      if (f.form == Form::directCall || f.form == Form::sequentialPcb)
        o += "CALL TVLTHQU QWS-FUNC, QWS-PCBN, QWS-IOA, QWS-SSA;\n";
      o += ":EBEFORE.\n:EFUNC.\n";
    }
  o += kPsbs;
  o += kRecordsAndProcesses;
  app.control = "commentLvl = 0\nuseLineTrace = 0\nlanguage = E\ntargetNLS = 3\nmath = 1\n";
  return app;
}

struct TargetRun {
  int target = 0;
  int status = -1;
  std::string log;
  std::string out;  // the output folder
};

TargetRun generate(const std::string& work, int target) {
  TargetRun r;
  r.target = target;
  const std::string dir = work + "/t" + std::to_string(target);
  if (!ra::writeFolder(tableFor(target), dir)) return r;
  r.out = dir + "/out";
  const std::string cmd = "cd '" + dir + "' && timeout -k 5 300 '" + std::string(ESFGEN_PROGRAM) +
                          "' --out out --check --control control.txt --structure structure.txt --target " +
                          std::to_string(target) + " parts.esf > esfgen.log 2>&1";
  r.status = std::system(cmd.c_str());
  std::ifstream in(dir + "/esfgen.log");
  r.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The lines of `log` that tell of application `a`'s run: from its return code
// line to the next application's.
std::string runLines(const std::string& log, const std::string& a) {
  const std::string head = "esfgen: application " + a + ": return code ";
  const size_t at = log.find(head);
  if (at == std::string::npos) return "";
  const size_t end = log.find("esfgen: application ", at + head.size());
  return log.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class PsbTable : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "psb-table-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = std::filesystem::absolute(pattern).string();
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(work_);
  }
  std::string work_;
};

TEST_F(PsbTable, EveryTargetGeneratesWhatCobcAcceptsOrStopsNamingThePart) {
  ASSERT_EQ(std::system("cobc --version > /dev/null 2>&1"), 0) << "cobc (gnucobol3) must be installed";
  // One esfgen run per target, four at a time.
  std::vector<TargetRun> runs;
  for (size_t first = 0; first < std::size(kTargets); first += 4) {
    std::vector<std::future<TargetRun>> batch;
    for (size_t i = first; i < std::min(first + 4, std::size(kTargets)); ++i)
      batch.push_back(std::async(std::launch::async, generate, work_, kTargets[i]));
    for (auto& b : batch) runs.push_back(b.get());
  }
  for (const TargetRun& r : runs) {
    SCOPED_TRACE(testing::Message() << "target " << r.target << " (folder " << work_ << ")");
    ASSERT_TRUE(WIFEXITED(r.status)) << r.log;
    EXPECT_TRUE(has(r.log, "import of parts.esf: run code 0")) << r.log;
    EXPECT_FALSE(has(r.log, "cobc refuses")) << r.log;
    EXPECT_FALSE(has(r.log, "Internal")) << r.log;
    bool anyStopped = false;
    const std::string ext = r.target == 5 ? ".TVX" : ".CBL";
    for (const FormRow& f : kForms)
      for (const TypeRow& t : kTypes) {
        const std::string a = appName(f, t);
        SCOPED_TRACE(testing::Message() << a << ": " << t.type << " with " << f.what);
        const std::string lines = runLines(r.log, a);
        ASSERT_FALSE(lines.empty()) << r.log;
        const int stop = stoppedBy(r.target, f.form);
        if (stop != 0) {
          anyStopped = true;
          EXPECT_TRUE(has(lines, ": return code 12")) << lines;
          // The message names a process of the application or its main function.
          const std::string number = (stop < 100 ? "0" : "") + std::to_string(stop);
          EXPECT_TRUE(has(lines, "ZVQ.CG." + number + ".e Process " + (stop == 114 ? "QS" : a + "-M")))
              << lines;
          continue;
        }
        EXPECT_TRUE(has(lines, ": return code 0")) << lines;
        EXPECT_TRUE(has(r.log, "check " + a + ext + ": cobc accepts the program")) << r.log;
        if (f.form != Form::segments) continue;
        // The set-scan section positions the scan with a GU and turns the
        // switch off when the call succeeded.
        const std::string program = fileText(r.out + "/" + a + ext);
        size_t start = 0;
        while ((start = program.find("QYWSETS-", start)) != std::string::npos) {
          const size_t eol = program.find('\n', start);
          if (program.substr(start, eol - start).find(" SECTION.") != std::string::npos) break;
          start = eol;
        }
        ASSERT_NE(start, std::string::npos) << a;
        const size_t end = program.find("EXIT.", start);
        ASSERT_NE(end, std::string::npos) << a;
        const std::string body = program.substr(start, end - start);
        EXPECT_TRUE(has(body, "QYWHQU-GU")) << body;
        EXPECT_TRUE(has(body, "-SW-OFF TO TRUE")) << body;
        EXPECT_FALSE(has(body, "0072")) << body;
      }
    EXPECT_EQ(WEXITSTATUS(r.status), anyStopped ? 1 : 0) << r.log;
  }
}

}  // namespace
