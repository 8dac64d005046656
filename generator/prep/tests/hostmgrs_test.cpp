// The managers of the mainframe targets: run files, program steps, link-edit
// and bind files, execution steps and the transaction monitors' table entries.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

#include "appl.h"
#include "module.h"
#include "prep_fixture.h"
#include "records.h"
#include "modelstate.h"

namespace {

using Files = std::map<std::string, std::string>;

// Base fixture for the managers selected by targSys. A test changes control_ and taskSet, hands
// parts to run() and compares the files left behind. The templates are short stubs that print
// their own short name plus a few parameters, so an expected line such as "MPBB APP ABZZ4578 APP"
// shows which template was picked, for which member, with which values and in what order.
class Kro : public PrepRun {
 protected:
  // Derived fixtures call this first and then override targSys and add their own stubs. freshRun()
  // comes back through here too, so a setting made before freshRun() is replaced by these values;
  // the case loops therefore set their options after it.
  void SetUp() override {
    PrepRun::SetUp();
    control_.targSys = 4;
    control_.genPrepJcl = 1;
    control_.workDB = 4;
    taskSet.mbrName = "RUN";
    taskSet.genTime = "12345678";
    // The expected procedure name ABZZ4578 ties back to these values: it begins with the user id
    // AB and ends in 4578, the fourth, fifth, seventh and eighth characters of genTime 12345678.
    // Changing either value means changing the step lines expected throughout.
    SymParm::add("QYWUSRID", "AB");
    // Together with genExecJcl this entry makes the managers open an execution file. Tests that
    // need a run without an application task empty the list again with seqFreeAll.
    seqAppend<uint8_t>(taskSet.taskTypes, 3);  // a generate-application task
    // Every template writes its name, part type and member.
    for (const char* n : {"OPPM", "MJOB", "OPCA", "MPXF", "MLKA", "MLKB", "MLKC", "MLKD", "MLKE", "MLKF", "MBDA",
                          "MBDD", "MBDG", "MMCA", "MMTF", "MPRE", "MEBA", "MEBB", "MEBC", "MEBD", "MEBE", "META",
                          "METB", "METC", "METD", "MCPA", "MCPB", "MCPC", "MCPD", "MBDB", "MBDC", "MBDE", "MBDF",
                          "MMCB", "MMST", "MMSU", "MEIA", "MEIB"})
      writeTemplate(std::string("YRB2") + n + ".TPL", std::string(n) + " %QYWPTYPE% %QYWMBR%\n");
    // Program steps print member, procedure and entry point. "MPBA APP ABZZ4578 UQKRMAIN" is thus
    // template MPBA for APP, entered at UQKRMAIN, while a called program shows its own name in the
    // last place.
    for (const char* n : {"MPBA", "MPBB", "MPBC", "MPTA", "MPTB", "MPCA", "MPCB", "MPIA", "MPIB", "MPIC", "MPID", "MPIE"})
      writeTemplate(std::string("YRB2") + n + ".TPL", std::string(n) + " %QYWMBR% %QYWTPROC% %QYWENTRY%\n");
    // The last two values expose the run's options: the line reads "Y SQL" by default and "N SQL"
    // when noPrepLink is set.
    writeTemplate("YRB2MPXP.TPL", "MPXP %QYWPTYPE% %QYWMBR% %QYWPREPLINK% %QYWWORKDB%\n");
    // The text after the comma stands in when the parameter is undefined, so a "-" in the expected
    // output means QYWCPREP was not defined at that moment.
    writeTemplate("YRB2MPXC.TPL", "MPXC %QYWPTYPE% %QYWMBR% %QYWCPREP,-%\n");
    // Closes the managed run procedure and shows whether a transaction name was still defined
    // then: "MPXS RUN TR01" if so, "MPXS RUN -" if not.
    writeTemplate("YRB2MPXS.TPL", "MPXS %QYWMBR% %QYWTRAN,-%\n");
    // The bar marks where the transaction name ends and makes its padding visible: a program AB
    // yields "AB  |", padded to four, while a second id T2 appears as "T2|". An empty QYWSP leaves
    // a blank at the end of the line, which the expected strings must keep.
    writeTemplate("YRB2MCCM.TPL", "CCM %QYWTRAN%| %QYWMBR% %QYWSP%\n");
    writeTemplate("YRB2MCCR.TPL", "CCR %QYWTRAN%| %QYWMBR% %QYWSP%\n");
  }
  // Stubs for targets 7 and 8. They come on top of those written by SetUp(), so a test may call
  // this for any target without disturbing the others.
  void writeYulTemplates() {
    for (const char* n : {"OPPV", "VJOB", "VPEJ", "VTCL", "VMFM", "VCPA", "VCPB", "VCPC", "VCPD", "VEBA", "VEBB",
                          "VEBC", "VEBD", "VEBE"})
      writeTemplate(std::string("YRB2") + n + ".TPL", std::string(n) + " %QYWPTYPE% %QYWMBR%\n");
    for (const char* n : {"VLCA", "VLCB", "VLCC", "VLCD", "VLBA", "VLBB", "VLBC", "VLBD"})
      writeTemplate(std::string("YRB2") + n + ".TPL", std::string(n) + " %QYWPTYPE% %QYWMBR%\n");
    // These step stubs carry a ?LINK? line. The manager puts the chosen link-edit template there,
    // so a step comes out as two lines, for instance "VPCB APP ABZZ4578" followed by "VLCD QYWLED
    // APP".
    for (const char* n : {"VPCA", "VPCB", "VPBA", "VPBB", "VPBC", "VPBD"})
      writeTemplate(std::string("YRB2") + n + ".TPL", std::string(n) + " %QYWMBR% %QYWTPROC%\n?LINK?\n");
    writeTemplate("YRB2VCCM.TPL", "VCCM %QYWTRAN%| %QYWMBR%\n");
    writeTemplate("YRB2VCCR.TPL", "VCCR %QYWTRAN%| %QYWMBR%\n");
  }
  // Stubs for target 11, whose template names have a 4 where the other sets have a letter.
  void writeKsTemplates() {
    for (const char* n : {"OPP4", "4PBJ", "4PBC", "4EBC", "4PEC", "4PEJ", "4EEC", "4PPM", "4TMJ"})
      writeTemplate(std::string("YRB2") + n + ".TPL", std::string(n) + " %QYWPTYPE% %QYWMBR%\n");
    // The third value is the positive-sign option, *CHGPOSSGN or *NOCHGPOSSGN, which follows
    // control_.changePosSign.
    for (const char* n : {"4PSM", "4PSC", "4PMN", "4PCL"})
      writeTemplate(std::string("YRB2") + n + ".TPL", std::string(n) + " %QYWMBR% %QYWTPROC% %QYWPOSSIGN%\n");
    // Header, trailer and text line of a message file. Header and trailer name the table through
    // QYWTBLNAME; the text line takes its values from parameters that messageFile() defines for
    // one message at a time.
    writeTemplate("YRB24TCM.TPL", "TCM %QYWTBLNAME% %QYWPTYPE% %QYWMBR%\n");
    writeTemplate("YRB24TEM.TPL", "TEM %QYWTBLNAME%\n");
    writeTemplate("YRB24TAM.TPL", "TAM %QYWMSG% %QYWMSGTEXT1%\n");
  }
  // Stubs for targets 16 and 17. Program steps and link files both print part type and member, so
  // the two are told apart by the template name alone.
  void writeJwTemplates() {
    for (const char* n : {"OPPC", "CPXP", "CPXF", "CPXC", "CLKA", "CLKB", "CLKC", "CLKD", "CERA", "CERB"})
      writeTemplate(std::string("YRB2") + n + ".TPL", std::string(n) + " %QYWPTYPE% %QYWMBR%\n");
  }
  // Turns the numeric target of the control record into the environment name that manager() is
  // asked for. Target 4 has no case of its own and takes the default, as does any number not
  // listed, so a new target without a case here would be tested as KROBATCH.
  static const char* env(uint8_t targSys) {
    switch (targSys) {
      case 1: return "ZORBMP";
      case 2: return "ZORVS";
      case 3: return "KROTOVA";
      case 6: return "BAW";
      case 7: return "YULBATCH";
      case 8: return "YULTOVA";
      case 11: return "KS700";
      case 16: return "JWJIX";
      case 17: return "JWBATCH";
      default: return "KROBATCH";
    }
  }
  // Builds an application whose source and generated names are equal. Types as the tests use them:
  // 0 MAIN, 1 main batch, 2 CALLED, 3 called batch, and 4 another main program. The SQL and PSB
  // flags drive most of the template choices checked below.
  Tvl_Appl* appl(const char* name, uint8_t type, bool sql = false, bool psb = false) {
    auto* a = new Tvl_Appl(AString(name));
    a->setGenName(name);
    a->appType = type;
    a->hasSQLProcess = sql;
    a->requiresPSB = psb;
    return a;
  }
  Tvl_Table* makeTable(const char* name) {
    auto* t = new Tvl_Table(name, 1);
    t->setGenName(name);
    return t;
  }
  // The mapping program and the format module are requested independently. Both names start out
  // equal; a test that must tell them apart calls setGenName() afterwards, as with SRC and GEN, to
  // see which one a file is named after.
  Tvl_MapGroup* mapGroup(const char* name, bool program, bool formatModule) {
    auto* g = new Tvl_MapGroup(AString(name));
    g->setGenName(name);
    g->wantsMappingProgram = program;
    g->wantsFormatModule = formatModule;
    return g;
  }
  // A whole run; answers the files it left, keyed by their path under the run's folder.
  Files run(const std::function<void(TemplateMgr&)>& adds, unsigned char* parts = nullptr) {
    // A non-null parts table turns the run into a configuration-managed one, in which each part is
    // recorded and a run procedure takes the place of the separate command and job files on the
    // KRO targets.
    TemplateMgr* m = manager(env(control_.targSys), parts);
    EXPECT_NE(m, nullptr);
    // EXPECT_NE does not stop the test, so the pointer is tested again before use.
    if (m) adds(*m);
    // Closing has to come before the files are read: it writes the last lines, such as the OPCA
    // entry for the job file or the 4PEC trailer.
    TemplateMgr::closeAndDelete();
    Files files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_)) {
      const std::string rel = std::filesystem::relative(e.path(), dir_).string();
      // Leaves out the message log, .TXT files and the template folder, so the size of the map
      // counts only what the run produced, along with anything else the test itself put into the
      // folder.
      if (e.is_regular_file() && rel != "messages" && e.path().extension() != ".TXT" && rel.rfind("tpl/", 0) != 0)
        files[rel] = readFile(e.path().string());
    }
    // Indexing this map with a path that was not written inserts an empty string. Where absence or
    // an empty file matters, tests therefore ask count() before they index.
    return files;
  }
  // A run that ends in a severe condition.
  bool severeRun(const std::function<void(TemplateMgr&)>& adds) {
    // The manager is not closed here, so a test that wants to read what was written before the
    // severe condition calls closeAndDelete() first.
    return severe([&] {
      TemplateMgr* m = manager(env(control_.targSys));
      if (m) adds(*m);
    });
  }
  // Gives each case of a table a clean start inside one test. Both calls are virtual: in Yul, for
  // example, SetUp() restores target 7 and the additional stubs as well.
  void freshRun() {
    TearDown();
    SetUp();
  }
};

// ---- run files of the base --------------------------------------------------------------

TEST_F(Kro, AnOrdinaryBatchRunWritesCommandJobAndExecutionFiles) {
  control_.genExecJcl = 1;
  Files f = run([&](TemplateMgr& m) {
    m.add(appl("APP", 1));
    m.add(makeTable("TB"));
  });
  EXPECT_EQ(messages(), "");
  // The parts are listed in the order they were added. The run files follow at closing, execution
  // file before job file.
  EXPECT_EQ(f["RUN.PRP"], "OPPM QYWPRP RUN\nOPCA QYWSRC APP\nOPCA QYWSRC TB\nOPCA QYWJCX RUN\nOPCA QYWJCP RUN\n");
  // A main batch program enters at UQKRMAIN; the table is an ordinary source member for MMCA and
  // has no entry point.
  EXPECT_EQ(f["RUN.JCP"], "MJOB JOB RUN\nMPBA APP ABZZ4578 UQKRMAIN\nMMCA QYWSRC TB\n");
  // Only the application gets an execution step. MEBE is the choice for a program with neither SQL
  // nor PSB.
  EXPECT_EQ(f["RUN.JCX"], "MEBE QYWSRC APP\n");
  EXPECT_EQ(f.size(), 3u);
  // Parameters defined for the run must be gone when it ends, or the next run in the same process
  // would expand its templates with leftover values.
  for (const char* p : {"QYWPREPLINK", "QYWWYPTEST", "QYWWORKDB", "QYWENTRY", "QYWTPROC", "QYWCOBOLTYPE"})
    EXPECT_FALSE(SymParm::isDefined(p)) << p;
}

// An execution file needs three things: genExecJcl, the generate-application task, and a target
// that has such a file. Of the targets here, 4 writes RUN.JCX and 6 writes RUN.CLX, while 2 and 3
// write none even when asked.
TEST_F(Kro, TheExecutionFileFollowsTheTargetAndTheTasks) {
  struct Case {
    uint8_t targSys;
    bool applTask;
    const char* file;  // null: none
    const char* prp;
  } cases[] = {
      {3, true, nullptr, "OPPM QYWPRP RUN\nOPCA QYWJCP RUN\n"},
      {2, true, nullptr, "OPPM QYWPRP RUN\nOPCA QYWJCP RUN\n"},
      {4, false, nullptr, "OPPM QYWPRP RUN\nOPCA QYWJCP RUN\n"},
      {4, true, "RUN.JCX", "OPPM QYWPRP RUN\nOPCA QYWJCX RUN\nOPCA QYWJCP RUN\n"},
      {6, true, "RUN.CLX", "OPPM QYWPRP RUN\nOPCA QYWCLX RUN\nOPCA QYWJCP RUN\n"},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.genExecJcl = 1;
    if (!c.applTask) seqFreeAll<uint8_t>(taskSet.taskTypes);
    // No part is added, so an expected execution file exists but is empty. Its presence has to be
    // counted, since indexing alone could not tell an empty file from an absent one.
    Files f = run([](TemplateMgr&) {});
    EXPECT_EQ(f.count("RUN.JCX") + f.count("RUN.CLX"), c.file ? 1u : 0u) << int(c.targSys);
    if (c.file) {
      EXPECT_EQ(f[c.file], "") << c.file;
    }
    EXPECT_EQ(f["RUN.PRP"], c.prp) << int(c.targSys);
    // A configuration-managed run records the execution file only where it writes one.
    freshRun();
    control_.targSys = c.targSys;
    control_.genExecJcl = 1;
    if (!c.applTask) seqFreeAll<uint8_t>(taskSet.taskTypes);
    // Must start zeroed: entries() reads the recorded parts back from this buffer, and an
    // unmanaged run is expected to leave it without any.
    unsigned char table[1200] = {};
    f = run([&](TemplateMgr& m) { m.add(makeTable("TB")); }, table);
    EXPECT_EQ(f.count("RUN.JCX") + f.count("RUN.CLX"), c.file ? 1u : 0u) << int(c.targSys);
    const std::vector<std::string> parts = entries(table);
    // The execution file is recorded last. Without one, the run procedure RUN.RXP is the last
    // entry.
    EXPECT_EQ(parts.back(), c.file ? std::string(c.file) + " 1/5" : "RUN.RXP 1/5") << int(c.targSys);
  }
}

TEST_F(Kro, TheJobCardIsTheCallersFileOrTheDefault) {
  // The job card replaces only the opening lines of the job file, and its parameters are expanded
  // like those of a template. The trailers VPEJ and 4PEJ stay; they print two blanks because part
  // type and member are empty when the file is closed.
  struct Case {
    uint8_t targSys;
    const char* file;
    const char* own;
    const char* byDefault;
  } cases[] = {
      {4, "RUN.JCP", "//CARD JOB RUN\n", "MJOB JOB RUN\n"},
      {7, "RUN.JCP", "//CARD JOB RUN\nVPEJ  \n", "VJOB JOB RUN\nVPEJ  \n"},
      {11, "RUN.CLJ", "//CARD QYWCLJ RUN\n4PEJ  \n", "4PBJ QYWCLJ RUN\n4PEJ  \n"},
  };
  for (const Case& c : cases) {
    for (bool own : {false, true}) {
      freshRun();
      control_.targSys = c.targSys;
      // Needed after freshRun() in each round, as Kro::SetUp() writes only the stubs for the KRO
      // targets.
      writeYulTemplates();
      writeKsTemplates();
      if (own) {
        writeTemplate("CARD.JCL", "//CARD %QYWPTYPE% %QYWMBR%\n", dir_);
        taskSet.jobCardFileName = (dir_ + "/CARD.JCL").c_str();
      }
      Files f = run([](TemplateMgr&) {});
      EXPECT_EQ(f[c.file], own ? c.own : c.byDefault) << int(c.targSys);
    }
  }
}

TEST_F(Kro, TheOutputFolderMayNameThePartType) {
  // The part type in the path is expanded anew for each file, so one run spreads its output over
  // several folders. The folders are created beforehand.
  taskSet.genOut = (dir_ + "/out/%QYWPTYPE%").c_str();
  for (const char* d : {"QYWPRP", "QYWJCP", "QYWJCX", "QYWBND", "QYWPCT"})
    std::filesystem::create_directories(dir_ + "/out/" + d);
  control_.genExecJcl = 1;
  Files f = run([&](TemplateMgr& m) { m.add(appl("APP", 1, true)); });
  // Each count is at most one, so a sum of four means that each file landed in the folder of its
  // own part type.
  EXPECT_EQ(f.count("out/QYWPRP/RUN.PRP") + f.count("out/QYWJCP/RUN.JCP") + f.count("out/QYWJCX/RUN.JCX") +
                f.count("out/QYWBND/APP.BND"),
            4u);
  EXPECT_EQ(f["out/QYWBND/APP.BND"], "MBDD QYWBND APP\n");
}

// ---- configuration-managed runs ---------------------------------------------------------

TEST_F(Kro, AConfigurationManagedRunRecordsEveryPart) {
  // Execution files are produced in managed runs too, and are recorded after the run procedure.
  control_.genExecJcl = 1;
  unsigned char table[1200] = {};
  Files f = run([&](TemplateMgr& m) { m.add(appl("APP", 1, true)); }, table);
  // This is the order of recording, not of opening: source, object, bind file and its PLXQ, link
  // file, then the run files once they are closed.
  EXPECT_EQ(entries(table), (std::vector<std::string>{"APP.CBL 1/5", "APP.OBJ 2/2", "APP.BND 1/5", "APP.PLXQ 2/2",
                                                       "APP.LNK 1/5", "RUN.RXP 1/5", "RUN.JCX 1/5"}));
  // The command and job files are not written in a managed run here; RUN.RXP takes over their
  // work.
  EXPECT_EQ(f.count("RUN.PRP") + f.count("RUN.JCP"), 0u);
  EXPECT_EQ(f["RUN.RXP"],
            "MPXP QYWRXP RUN Y SQL\nMPXC QYWSRC APP -\nMPXC QYWJCX RUN -\nMPXF QYWRXP RUN\nMPXS RUN -\n");
  // Managed runs use bind templates of their own: the same program gets MBDD in an ordinary run
  // and MBDG here.
  EXPECT_EQ(f["APP.BND"], "MBDG QYWBND APP\n");
  EXPECT_EQ(f["APP.LNK"], "MLKD QYWLED APP\n");
  EXPECT_EQ(f["RUN.JCX"], "MEBD QYWSRC APP\n");
}

// Turning the link step off changes the second number of each entry but not the set of program
// parts. APP.OBJ goes from 2/2 to 2/10, APP.BND from 1/5 to 1/9 and RUN.RXP from 1/5 to 1/13,
// while the source APP.CBL keeps 1/5. The debug trace adds RUN.TRC at the end.
TEST_F(Kro, WithoutLinkEditTheRecordedFlagsChange) {
  control_.noPrepLink = 1;
  control_.useDebugTrace = 1;
  unsigned char table[1200] = {};
  Files f = run([&](TemplateMgr& m) { m.add(appl("APP", 1, true)); }, table);
  EXPECT_EQ(entries(table), (std::vector<std::string>{"APP.CBL 1/5", "APP.OBJ 2/10", "APP.BND 1/9", "APP.PLXQ 2/10",
                                                       "APP.LNK 1/9", "RUN.RXP 1/13", "RUN.TRC 1/1"}));
  // Compares the first 21 characters, the exact length of the expected text; the Y that stands
  // before SQL in other runs becomes N.
  EXPECT_EQ(f["RUN.RXP"].substr(0, 21), "MPXP QYWRXP RUN N SQL");
}

// In a managed run each add() opens and closes the run files by itself. RUN.RXP is therefore
// written twice and recorded twice, and what remains on disk describes only the last part added.
TEST_F(Kro, EachManagedPartRewritesTheRunProcedure) {
  unsigned char table[1200] = {};
  Files f = run(
      [&](TemplateMgr& m) {
        m.add(makeTable("TB"));
        m.add(appl("APP", 3));
      },
      table);
  EXPECT_EQ(f["RUN.RXP"], "MPXP QYWRXP RUN Y SQL\nMPXC QYWSRC APP -\nMPXF QYWRXP RUN\nMPXS RUN -\n");
  // A table records its link file before its source, an application after its source and object,
  // as the list below shows.
  EXPECT_EQ(f["TB.LNK"], "MLKB QYWLED TB\n");
  EXPECT_EQ(f["APP.LNK"], "MLKC QYWLED APP\n");  // no SQL: no bind file
  EXPECT_EQ(f.count("APP.BND"), 0u);
  EXPECT_EQ(entries(table), (std::vector<std::string>{"TB.LNK 1/5", "TB.CBL 1/5", "TB.OBJ 2/2", "RUN.RXP 1/5",
                                                       "APP.CBL 1/5", "APP.OBJ 2/2", "APP.LNK 1/5", "RUN.RXP 1/5"}));
}

// ---- batch and time-sharing applications ---------------------------------------------------

TEST_F(Kro, TheExecutionTemplateFollowsTheProgram) {
  // With type 3, SQL and PSB the execution step is MEBA on target 4 and META on target 6. The
  // other rows are told apart by the two flags: on target 4, MEBB has both, MEBC only PSB, MEBD
  // only SQL and MEBE neither. The compile step shows the entry point: main types 0, 1 and 4 use
  // UQKRMAIN, called types 2 and 3 use the program's own name.
  struct Case {
    uint8_t targSys, type;
    bool sql, psb;
    const char* job;   // the compile step
    const char* exec;  // the execution step
  } cases[] = {
      {4, 3, true, true, "MPBB APP ABZZ4578 APP\n", "MEBA QYWSRC APP\n"},
      {4, 1, true, true, "MPBB APP ABZZ4578 UQKRMAIN\n", "MEBB QYWSRC APP\n"},
      {4, 1, false, true, "MPBA APP ABZZ4578 UQKRMAIN\n", "MEBC QYWSRC APP\n"},
      {4, 1, true, false, "MPBC APP ABZZ4578 UQKRMAIN\n", "MEBD QYWSRC APP\n"},
      {4, 1, false, false, "MPBA APP ABZZ4578 UQKRMAIN\n", "MEBE QYWSRC APP\n"},
      {6, 3, true, true, "MPTB APP ABZZ4578 APP\n", "META QYWSRC APP\n"},
      {6, 0, false, true, "MPTA APP ABZZ4578 UQKRMAIN\n", "METB QYWSRC APP\n"},
      {6, 2, true, false, "MPTB APP ABZZ4578 APP\n", "METC QYWSRC APP\n"},
      {6, 4, false, false, "MPTA APP ABZZ4578 UQKRMAIN\n", "METD QYWSRC APP\n"},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.genExecJcl = 1;
    Files f = run([&](TemplateMgr& m) { m.add(appl("APP", c.type, c.sql, c.psb)); });
    // Without SQL there is no bind file. With SQL, target 4 distinguishes programs that need a PSB
    // (MBDA) from the rest (MBDD); target 6 uses MBDD in both cases.
    const std::string bind = !c.sql ? "" : (c.targSys == 4 && c.psb) ? "MBDA QYWBND APP\n" : "MBDD QYWBND APP\n";
    EXPECT_EQ(f["RUN.JCP"], "MJOB JOB RUN\n" + std::string(c.job)) << c.exec;
    EXPECT_EQ(f[c.targSys == 6 ? "RUN.CLX" : "RUN.JCX"], c.exec);
    EXPECT_EQ(f.count("APP.BND") ? f["APP.BND"] : "", bind) << c.exec;
    // A bind file must also be listed in the command file, as its own part type.
    if (c.sql) {
      EXPECT_NE(f["RUN.PRP"].find("OPCA QYWBND APP\n"), std::string::npos) << c.exec;
    }
  }
}

TEST_F(Kro, ExecutionChecksEndTheRun) {
  // Target 4 accepts only types 1 and 3 for an execution step, so 2 and 4 fail. On target 6 a type
  // 1 program may not combine SQL with PSB, although a type 3 program with both is accepted in the
  // test above.
  struct Case {
    uint8_t targSys, type;
    bool sql, psb;
    const char* message;
  } cases[] = {
      {4, 2, false, false, "(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)"},
      {4, 4, false, false, "(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)"},
      {6, 1, true, true, "62, YRBSPHST HQU and SQL not allowed together for BAW target"},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.genExecJcl = 1;
    EXPECT_TRUE(severeRun([&](TemplateMgr& m) { m.add(appl("APP", c.type, c.sql, c.psb)); })) << c.message;
    EXPECT_NE(messages().find(c.message), std::string::npos) << messages();
    // Ends the interrupted run so that the files can be read back from disk.
    TemplateMgr::closeAndDelete();
    // The program was prepared; its execution step was not written.
    EXPECT_EQ(readFile(dir_ + (c.targSys == 6 ? "/RUN.CLX" : "/RUN.JCX")), "") << c.message;
    EXPECT_NE(readFile(dir_ + "/RUN.JCP").find(" APP "), std::string::npos) << c.message;
  }
  // Without the execution step the program is prepared normally.
  freshRun();
  // The same program as in the last failing row, but with genExecJcl left off: the check belongs
  // to the execution step, not to the preparation.
  control_.targSys = 6;
  Files f = run([&](TemplateMgr& m) { m.add(appl("APP", 1, true, true)); });
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(f["RUN.JCP"], "MJOB JOB RUN\nMPTB APP ABZZ4578 UQKRMAIN\n");
}

// The setting names a folder, and the file in it is looked up by program name with the extension
// .LED. APP1 finds APP1.LED, while APP2 finds nothing and falls back to the default link template.
TEST_F(Kro, AUserLinkEditFileServesItsOwnApplicationOnly) {
  for (bool managed : {false, true}) {
    freshRun();
    const std::string user = dir_ + "/user";
    std::filesystem::create_directories(user);
    writeTemplate("APP1.LED", "USERLED %QYWPTYPE% %QYWMBR%\n", user);
    taskSet.userLinkEditFileName = user.c_str();
    unsigned char table[1200] = {};
    Files f = run(
        [&](TemplateMgr& m) {
          m.add(appl("APP1", 1));
          m.add(appl("APP2", 1));
        },
        managed ? table : nullptr);
    if (managed) {
      EXPECT_EQ(f["APP1.LNK"], "USERLED QYWLED APP1\n");
      EXPECT_EQ(f["APP2.LNK"], "MLKC QYWLED APP2\n");
    } else {
      // An ordinary run writes no .LNK file. The user file shows itself by one additional MPRE
      // line in the job, which must not appear a second time for APP2.
      EXPECT_EQ(f["RUN.JCP"],
                "MJOB JOB RUN\nMPBA APP1 ABZZ4578 UQKRMAIN\nMPRE  \nMPBA APP2 ABZZ4578 UQKRMAIN\n");
    }
  }
}

// Works like the link-edit folder, with the extension .BDC. Without the user file this program
// would get MBDD.
TEST_F(Kro, AUserBindFileReplacesTheDefault) {
  const std::string user = dir_ + "/user";
  std::filesystem::create_directories(user);
  writeTemplate("APP.BDC", "USERBDC %QYWPTYPE% %QYWMBR%\n", user);
  taskSet.userBindFileName = user.c_str();
  Files f = run([&](TemplateMgr& m) { m.add(appl("APP", 1, true)); });
  EXPECT_EQ(f["APP.BND"], "USERBDC QYWBND APP\n");
}

TEST_F(Kro, MapGroupSteps) {
  // Target 4 prepares a mapping program only if genMspPlud or genMspSeq is set. It then uses the
  // name with P1 appended, MGP1, and ignores the format module. Target 6 needs neither option,
  // keeps the name MG and puts the format module MGFM ahead of the program.
  struct Case {
    uint8_t targSys;
    bool plud, seq, program, formatModule;
    const char* prp;
    const char* jcp;
  } cases[] = {
      {4, false, false, true, true, "", ""},
      {4, true, false, true, true, "OPCA QYWSRC MGP1\n", "MMCA QYWSRC MGP1\n"},
      {4, false, true, true, false, "OPCA QYWSRC MGP1\n", "MMCA QYWSRC MGP1\n"},
      {6, false, false, true, true, "OPCA QYWFMT MGFM\nOPCA QYWSRC MG\n", "MMTF QYWFMT MGFM\nMMCA QYWSRC MG\n"},
      {6, false, false, false, true, "OPCA QYWFMT MGFM\n", "MMTF QYWFMT MGFM\n"},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.genMspPlud = c.plud;
    control_.genMspSeq = c.seq;
    Files f = run([&](TemplateMgr& m) { m.add(mapGroup("MG", c.program, c.formatModule)); });
    EXPECT_EQ(f["RUN.PRP"], "OPPM QYWPRP RUN\n" + std::string(c.prp) + "OPCA QYWJCP RUN\n");
    EXPECT_EQ(f["RUN.JCP"], "MJOB JOB RUN\n" + std::string(c.jcp));
  }
}

TEST_F(Kro, ManagedMapGroupsRecordTheirParts) {
  control_.targSys = 6;
  taskSet.isNLSEnabled = 1;
  unsigned char table[1200] = {};
  Files f = run(
      [&](TemplateMgr& m) {
        Tvl_MapGroup* g = mapGroup("SRCMG", true, true);
        // Giving the group two different names shows which one each part uses: with isNLSEnabled
        // set, the format module keeps the source name, SRCMGFM, and the program goes by GENMG.
        g->setGenName("GENMG");
        m.add(g);
      },
      table);
  EXPECT_EQ(f["SRCMGFM.LNK"], "MLKA QYWLED SRCMGFM\n");
  EXPECT_EQ(entries(table), (std::vector<std::string>{"SRCMGFM.LNK 1/5", "SRCMGFM.FMT 2/5", "GENMG.LNK 1/5",
                                                       "GENMG.CBL 1/5", "GENMG.OBJ 2/2", "RUN.RXP 1/5"}));
}

// ---- the transaction monitor --------------------------------------------------------------

class Tova : public Kro {
 protected:
  void SetUp() override {
    Kro::SetUp();
    control_.targSys = 3;
    control_.tovaEntries = 3;
  }
};

TEST_F(Tova, AMainApplicationGetsItsProgramAndTransactionEntries) {
  taskSet.secondTransID = "T2";
  Files f = run([&](TemplateMgr& m) { m.add(appl("AB", 0)); });
  EXPECT_EQ(f["AB.PPT"], "MCPA QYWPPT AB\n");
  // The program's own transaction comes first, here its name padded to four characters, and the
  // second id adds another line to the same file.
  EXPECT_EQ(f["AB.PCT"], "CCM AB  | AB \nCCM T2| AB \n");
  EXPECT_EQ(f["RUN.PRP"],
            "OPPM QYWPRP RUN\nOPCA QYWSRC AB\nOPCA QYWPPT AB\nOPCA QYWPCT AB\nOPCA QYWJCP RUN\n");
  EXPECT_EQ(f["RUN.JCP"], "MJOB JOB RUN\nMPCB AB ABZZ4578 AB\n");
  EXPECT_EQ(value("QYWTRAN").str(), "AB  ");  // still seen by the closing templates
}

// QYWTRAN outlives the application that set it, so that the closing templates can use it. The next
// application must then replace the definition instead of stacking a new one over it.
TEST_F(Tova, EachApplicationsTransactionTakesThePlaceOfThePreviousOne) {
  Files f = run([&](TemplateMgr& m) {
    for (const char* name : {"AB", "CD", "EF"}) m.add(appl(name, 0));
  });
  EXPECT_EQ(f["CD.PCT"], "CCM CD  | CD \n");
  EXPECT_EQ(value("QYWTRAN").str(), "EF  ");
  // A long run must not pile up one shadowed entry per application.
  int entries = 0;
  // Walks the parameter list itself, because a lookup by name returns one value and would not
  // reveal shadowed duplicates.
  for (auto* n = seqFirst<SymParm*>(controlTables().symParms); n; n = n->nextNode())
    entries += n->element->name == AString("QYWTRAN");
  EXPECT_EQ(entries, 1);
}

TEST_F(Tova, TransactionEntries) {
  // A CALLED program has no transaction of its own: it gets a .PCT only through the second id, but
  // a program entry either way. A type 1 program does get one, "APP " padded to four. With
  // tovaEntries 1 neither file exists, even with a second id.
  struct Case {
    uint8_t type;
    const char* second;
    uint8_t entries;
    bool sp;
    const char* pct;  // empty: no file
    const char* ppt;
  } cases[] = {
      {2, "", 3, false, "", "MCPA QYWPPT APP\n"},
      {2, "T2", 3, false, "CCM T2| APP \n", "MCPA QYWPPT APP\n"},
      {1, "", 2, true, "CCR APP | APP ,SP\n", "MCPC QYWPPT APP\n"},
      {0, "T2", 1, false, "", ""},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = 3;
    control_.tovaEntries = c.entries;
    control_.useSPOption = c.sp;
    taskSet.secondTransID = c.second;
    Files f = run([&](TemplateMgr& m) { m.add(appl("APP", c.type)); });
    EXPECT_EQ(f.count("APP.PCT") ? f["APP.PCT"] : "", c.pct) << int(c.type) << c.second;
    EXPECT_EQ(f.count("APP.PPT") ? f["APP.PPT"] : "", c.ppt) << int(c.type) << c.second;
  }
}

TEST_F(Tova, TheSpOptionIsEmptyOrSp) {
  // The program step and the transaction entries see the same value; off is
  // the empty text, not an undefined parameter.
  struct Case {
    uint8_t type, entries;
    bool sp, sql;
    const char* jcp;
    const char* pct;
  } cases[] = {
      {0, 3, false, false, "MPCB AB []\n", "CCM AB  | []\nCCM T2| []\n"},
      {0, 3, true, false, "MPCB AB [,SP]\n", "CCM AB  | [,SP]\nCCM T2| [,SP]\n"},
      {2, 2, false, true, "MPCA AB []\n", "CCR T2| []\n"},
      {2, 2, true, true, "MPCA AB [,SP]\n", "CCR T2| [,SP]\n"},
  };
  for (const Case& c : cases) {
    freshRun();
    // Replaces the stubs from SetUp(), and so has to follow freshRun(). The brackets make an empty
    // value visible: "[]" is defined and empty, "[UNDEFINED]" would mean that nobody had defined
    // QYWSP.
    writeTemplate("YRB2MPCA.TPL", "MPCA %QYWMBR% [%QYWSP,UNDEFINED%]\n");
    writeTemplate("YRB2MPCB.TPL", "MPCB %QYWMBR% [%QYWSP,UNDEFINED%]\n");
    writeTemplate("YRB2MCCM.TPL", "CCM %QYWTRAN%| [%QYWSP,UNDEFINED%]\n");
    writeTemplate("YRB2MCCR.TPL", "CCR %QYWTRAN%| [%QYWSP,UNDEFINED%]\n");
    control_.tovaEntries = c.entries;
    control_.useSPOption = c.sp;
    taskSet.secondTransID = "T2";
    Files f = run([&](TemplateMgr& m) { m.add(appl("AB", c.type, c.sql)); });
    EXPECT_EQ(f["RUN.JCP"], "MJOB JOB RUN\n" + std::string(c.jcp)) << int(c.type) << c.sp;
    EXPECT_EQ(f["AB.PCT"], c.pct) << int(c.type) << c.sp;
    // The option is defined for the application being added and must not survive the run.
    EXPECT_FALSE(SymParm::isDefined("QYWSP"));
  }
}

TEST_F(Tova, ASecondEntryLandsInItsPartTypesFolder) {
  taskSet.secondTransID = "T2";
  control_.genPrepJcl = 0;
  taskSet.genOut = (dir_ + "/out/%QYWPTYPE%").c_str();
  for (const char* d : {"QYWPPT", "QYWPCT"}) std::filesystem::create_directories(dir_ + "/out/" + d);
  Files f = run([&](TemplateMgr& m) { m.add(appl("APP", 2)); });
  EXPECT_EQ(f["out/QYWPCT/APP.PCT"], "CCM T2| APP \n");
  EXPECT_EQ(f["out/QYWPPT/APP.PPT"], "MCPA QYWPPT APP\n");
}

// The format module precedes the program in the command file and in the job. Its program entry
// uses MCPB, the mapping program's MCPA.
TEST_F(Tova, AMapGroupGetsItsFormatModuleFirst) {
  Files f = run([&](TemplateMgr& m) { m.add(mapGroup("MG", true, true)); });
  EXPECT_EQ(f["RUN.PRP"], "OPPM QYWPRP RUN\nOPCA QYWFMT MGFM\nOPCA QYWPPT MGFM\nOPCA QYWSRC MG\nOPCA QYWPPT MG\n"
                          "OPCA QYWJCP RUN\n");
  EXPECT_EQ(f["RUN.JCP"], "MJOB JOB RUN\nMMTF QYWFMT MGFM\nMMCA QYWSRC MG\n");
  EXPECT_EQ(f["MGFM.PPT"], "MCPB QYWPPT MGFM\n");
  EXPECT_EQ(f["MG.PPT"], "MCPA QYWPPT MG\n");
}

// Preparation is off, yet the managed run still writes and records RUN.RXP after each part.
TEST_F(Tova, AManagedRunRecordsTheEntries) {
  control_.genPrepJcl = 0;
  taskSet.applTransID = "TR01";
  unsigned char table[1200] = {};
  Files f = run(
      [&](TemplateMgr& m) {
        m.add(appl("APP", 0, true));
        m.add(makeTable("TB"));
      },
      table);
  // Describes the table, the last part added. The closing line nevertheless shows TR01, the
  // transaction that the application set in the cycle before.
  EXPECT_EQ(f["RUN.RXP"], "MPXP QYWRXP RUN Y SQL\nMPXC QYWSRC TB -\nMPXC QYWPPT TB -\nMPXF QYWRXP RUN\n"
                          "MPXS RUN TR01\n");
  EXPECT_EQ(f["APP.LNK"], "MLKF QYWLED APP\n");
  EXPECT_EQ(f["APP.BND"], "MBDA QYWBND APP\n");
  EXPECT_EQ(entries(table),
            (std::vector<std::string>{"APP.CBL 1/5", "APP.OBJ 2/2", "APP.BND 1/5", "APP.PLXQ 2/2", "APP.LNK 1/5",
                                      "APP.PPT 1/5", "APP.PCT 1/5", "RUN.RXP 1/5", "TB.LNK 1/5", "TB.CBL 1/5",
                                      "TB.OBJ 2/2", "TB.PPT 1/5", "RUN.RXP 1/5"}));
}

// ---- the hierarchical database's transaction manager ---------------------------------------

TEST_F(Kro, MessageProgramBindAndJobTemplates) {
  // On target 2 a MAIN program gets a bind file even without SQL, and managed runs swap the
  // templates: MBDC becomes MBDF, and MBDB becomes MBDE. With workDB 3 the same target binds with
  // MBDA. On target 1 the programs without SQL get no bind file.
  struct Case {
    uint8_t targSys, type, workDB;
    bool sql, managed;
    const char* bind;  // "": no bind file
    const char* step;  // ordinary job step, or managed link file
  } cases[] = {
      {2, 0, 4, false, false, "MBDC QYWBND APP\n", "MPID APP ABZZ4578 APP\n"},
      {2, 0, 4, false, true, "MBDF QYWBND APP\n", "MLKB QYWLED APP\n"},
      {2, 1, 4, false, false, "", "MPIC APP ABZZ4578 APP\n"},
      {2, 4, 4, true, false, "MBDB QYWBND APP\n", "MPIE APP ABZZ4578 APP\n"},
      {2, 4, 4, true, true, "MBDE QYWBND APP\n", "MLKB QYWLED APP\n"},
      {2, 0, 3, true, false, "MBDA QYWBND APP\n", "MPIE APP ABZZ4578 APP\n"},
      {1, 0, 4, true, false, "MBDA QYWBND APP\n", "MPIB APP ABZZ4578 UQKRMAIN\n"},
      {1, 2, 4, false, false, "", "MPIA APP ABZZ4578 APP\n"},
      {1, 2, 4, false, true, "", "MLKC QYWLED APP\n"},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.workDB = c.workDB;
    unsigned char table[1200] = {};
    Files f = run([&](TemplateMgr& m) { m.add(appl("APP", c.type, c.sql)); }, c.managed ? table : nullptr);
    EXPECT_EQ(f.count("APP.BND") ? f["APP.BND"] : "", c.bind) << c.step;
    if (c.managed) EXPECT_EQ(f["APP.LNK"], c.step);
    else EXPECT_EQ(f["RUN.JCP"], "MJOB JOB RUN\n" + std::string(c.step));
  }
}

TEST_F(Kro, BatchMessageExecutionAndTransaction) {
  struct Case {
    uint8_t type;
    bool sql, scans;
    const char* exec;
    const char* tran;
  } cases[] = {
      {3, true, false, "MEBA QYWSRC APP\n", ""},
      {1, true, true, "MEIA QYWSRC APP\n", "APP"},
      {1, false, false, "MEIB QYWSRC APP\n", ""},
      // A MAIN program runs the batch main line here: a MAINBATCH's job.
      {0, false, false, "MEIB QYWSRC APP\n", ""},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = 1;
    control_.genExecJcl = 1;
    Files f = run([&](TemplateMgr& m) {
      Tvl_Appl* a = appl("APP", c.type, c.sql);
      // Only the program that scans the IOPCB leaves QYWTRAN set, to its own name; the other rows
      // expect an empty value.
      a->scansIOPCB = c.scans;
      m.add(a);
    });
    EXPECT_EQ(f["RUN.JCX"], c.exec);
    EXPECT_EQ(value("QYWTRAN").str(), c.tran);
  }
  // A CALLED program is no job of its own.
  freshRun();
  control_.targSys = 1;
  control_.genExecJcl = 1;
  EXPECT_TRUE(severeRun([&](TemplateMgr& m) { m.add(appl("APP", 2)); }));
}

TEST_F(Kro, MessageMapGroups) {
  // On target 1 a mapping program produces steps only through the options: genMspWyp and genMspSeq
  // together give GEN, GENP1 and the QYWWYP part, and without them there is nothing. On target 2,
  // with isNLSEnabled set, format module, copy part and QYWWYP go by the source name SRC while the
  // program uses GEN. The copy part is listed in the command file but has no job step.
  struct Case {
    uint8_t targSys;
    bool wyp, seq, nls, program, formatModule;
    const char* prp;
    const char* jcp;
  } cases[] = {
      {1, true, true, false, true, false, "OPCA QYWSRC GEN\nOPCA QYWSRC GENP1\nOPCA QYWWYP GEN\n",
       "MMCB QYWSRC GEN\nMMCA QYWSRC GENP1\nMMSU QYWWYP GEN\n"},
      {1, false, false, false, true, false, "", ""},
      {2, false, false, false, false, false, "", ""},
      {2, false, false, true, true, true,
       "OPCA QYWFMT SRCFM\nOPCA QYWCPY SRC\nOPCA QYWSRC GEN\nOPCA QYWWYP SRC\n",
       "MMTF QYWFMT SRCFM\nMMCB QYWSRC GEN\nMMSU QYWWYP SRC\n"},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.genMspWyp = c.wyp;
    control_.genMspSeq = c.seq;
    taskSet.isNLSEnabled = c.nls;
    Files f = run([&](TemplateMgr& m) {
      Tvl_MapGroup* g = mapGroup("SRC", c.program, c.formatModule);
      g->setGenName("GEN");
      m.add(g);
    });
    EXPECT_EQ(f["RUN.PRP"], "OPPM QYWPRP RUN\n" + std::string(c.prp) + "OPCA QYWJCP RUN\n");
    EXPECT_EQ(f["RUN.JCP"], "MJOB JOB RUN\n" + std::string(c.jcp));
    EXPECT_FALSE(SymParm::isDefined("QYWENTRY"));
  }
}

// The managed counterpart of the empty row above: a mapping program is requested, but with neither
// option set no part is written or recorded, and the run procedure consists of its opening and
// closing lines.
TEST_F(Kro, AManagedMappingProgramWithoutOptionsLeavesNoStep) {
  control_.targSys = 1;
  unsigned char table[1200] = {};
  Files f = run([&](TemplateMgr& m) { m.add(mapGroup("MG", true, false)); }, table);
  EXPECT_EQ(f.count("MG.WYP") + f.count("MG.CBL") + f.count("MGP1.CBL"), 0u);
  EXPECT_EQ(f["RUN.RXP"], "MPXP QYWRXP RUN Y SQL\nMPXF QYWRXP RUN\nMPXS RUN -\n");
  EXPECT_EQ(entries(table), (std::vector<std::string>{"RUN.RXP 1/5"}));
}

// Only the parts involved in linking change their second number when the link step is off. The
// copy part and the source stay at 1/5, while the link files move to 1/9, the object to 2/10 and
// the run procedure to 1/13.
TEST_F(Kro, ManagedMessageMapGroupFlagsWithoutLinkEdit) {
  control_.targSys = 2;
  control_.noPrepLink = 1;
  unsigned char table[1200] = {};
  Files f = run([&](TemplateMgr& m) { m.add(mapGroup("MG", true, true)); }, table);
  EXPECT_EQ(entries(table), (std::vector<std::string>{"MGFM.LNK 1/9", "MGFM.FMT 2/9", "MG.CPY 1/5", "MG.LNK 1/9",
                                                       "MG.CBL 1/5", "MG.OBJ 2/10", "MG.WYP 2/9", "RUN.RXP 1/13"}));
  EXPECT_EQ(f["RUN.RXP"], "MPXP QYWRXP RUN N SQL\nMPXC QYWFMT MGFM -\nMPXC QYWCPY MG -\nMPXC QYWSRC MG -\n"
                          "MPXC QYWWYP MG -\nMPXF QYWRXP RUN\nMPXS RUN -\n");
}

// ---- the second mainframe system ---------------------------------------------------------

class Yul : public Kro {
 protected:
  void SetUp() override {
    Kro::SetUp();
    control_.targSys = 7;
    writeYulTemplates();
  }
};

TEST_F(Yul, TheLinkEditTableAndTheLinkDirective) {
  // Covers all combinations of SQL and PSB for both targets. The link template has four variants
  // per target, A to D for neither, PSB, SQL and both. The compile step has four on target 7 too,
  // but on target 8 it depends on SQL alone: VPCB with it, VPCA without.
  struct Case {
    uint8_t targSys;
    bool sql, psb;
    const char* job;
  } cases[] = {
      {8, true, true, "VPCB APP ABZZ4578\nVLCD QYWLED APP\n"},  {8, true, false, "VPCB APP ABZZ4578\nVLCC QYWLED APP\n"},
      {8, false, true, "VPCA APP ABZZ4578\nVLCB QYWLED APP\n"}, {8, false, false, "VPCA APP ABZZ4578\nVLCA QYWLED APP\n"},
      {7, true, true, "VPBC APP ABZZ4578\nVLBD QYWLED APP\n"},  {7, true, false, "VPBD APP ABZZ4578\nVLBC QYWLED APP\n"},
      {7, false, true, "VPBB APP ABZZ4578\nVLBB QYWLED APP\n"}, {7, false, false, "VPBA APP ABZZ4578\nVLBA QYWLED APP\n"},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    // Keeps target 8 from writing its table entries, so that the command file expected below is
    // the same for both targets.
    control_.tovaEntries = 1;
    Files f = run([&](TemplateMgr& m) { m.add(appl("APP", 1, c.sql, c.psb)); });
    EXPECT_EQ(f["RUN.JCP"], "VJOB JOB RUN\n" + std::string(c.job) + "VPEJ  \n") << c.job;
    EXPECT_EQ(f["RUN.PRP"], "OPPV QYWPRP RUN\nOPCA QYWSRC APP\nOPCA QYWJCP RUN\n") << c.job;
  }
}

TEST_F(Yul, ExecutionFiles) {
  // Target 8 writes no execution file even though genExecJcl is set. On target 7 a type 3 program
  // with SQL and PSB takes VEBA; the type 1 rows follow the two flags from VEBB to VEBE.
  struct Case {
    uint8_t targSys, type;
    bool sql, psb;
    const char* exec;  // null: no file
  } cases[] = {
      {8, 1, false, false, nullptr},           {7, 3, true, true, "VEBA QYWSRC APP\n"},
      {7, 1, true, true, "VEBC QYWSRC APP\n"}, {7, 1, false, true, "VEBB QYWSRC APP\n"},
      {7, 1, true, false, "VEBD QYWSRC APP\n"}, {7, 1, false, false, "VEBE QYWSRC APP\n"},
      {7, 0, false, false, "VEBE QYWSRC APP\n"},  // MAIN runs as MAINBATCH here
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.genExecJcl = 1;
    Files f = run([&](TemplateMgr& m) { m.add(appl("APP", c.type, c.sql, c.psb)); });
    EXPECT_EQ(f.count("RUN.JCX"), c.exec ? 1u : 0u);
    if (c.exec) {
      EXPECT_EQ(f["RUN.JCX"], c.exec);
      EXPECT_NE(f["RUN.PRP"].find("OPCA QYWJCX RUN\nOPCA QYWJCP RUN\n"), std::string::npos);
    }
  }
  freshRun();
  control_.genExecJcl = 1;
  // A CALLED program cannot be executed as a job, so asking for its execution step ends the run.
  EXPECT_TRUE(severeRun([&](TemplateMgr& m) { m.add(appl("APP", 2)); }));
}

// Although preparation is off, this managed run writes the command and job files, here in place of
// a run procedure. They are rewritten for each part: the table leaves two recorded entries but no
// trace in the final text.
TEST_F(Yul, AManagedRunWithoutPreparationWritesAndRecordsTheRunFilesPerPart) {
  control_.genPrepJcl = 0;
  unsigned char table[1200] = {};
  Files f = run(
      [&](TemplateMgr& m) {
        m.add(makeTable("TB"));
        m.add(appl("APP", 3));
      },
      table);
  EXPECT_EQ(f["RUN.PRP"], "OPPV QYWPRP RUN\nOPCA QYWSRC APP\nOPCA QYWJCP RUN\n");
  EXPECT_EQ(f["RUN.JCP"], "VJOB JOB RUN\nVPBA APP ABZZ4578\nVLBA QYWLED APP\nVPEJ  \n");
  EXPECT_EQ(entries(table), (std::vector<std::string>{"TB.CBL 1/5", "RUN.PRP 1/5", "RUN.JCP 1/5", "APP.CBL 1/5",
                                                       "RUN.PRP 1/5", "RUN.JCP 1/5"}));
}

// Two cycles in one run, an application and then a map group with differing names. The format
// module and its entry follow the source name, SRCFM, and the program and its entry follow GEN.
// RUN.PRP ends up describing the map group alone.
TEST_F(Yul, TransactionMonitorEntries) {
  control_.targSys = 8;
  control_.tovaEntries = 3;
  taskSet.secondTransID = "T2";
  taskSet.isNLSEnabled = 1;
  unsigned char table[1200] = {};
  Files f = run(
      [&](TemplateMgr& m) {
        m.add(appl("AB", 0));
        Tvl_MapGroup* g = mapGroup("SRC", true, true);
        g->setGenName("GEN");
        m.add(g);
      },
      table);
  EXPECT_EQ(f["AB.PCT"], "VCCM AB  | AB\nVCCM T2| AB\n");
  EXPECT_EQ(f["AB.PPT"], "VCPA QYWPPT AB\n");
  EXPECT_EQ(f["SRCFM.PPT"], "VCPB QYWPPT SRCFM\n");
  EXPECT_EQ(f["GEN.PPT"], "VCPA QYWPPT GEN\n");
  EXPECT_EQ(entries(table),
            (std::vector<std::string>{"AB.CBL 1/5", "AB.PPT 1/5", "AB.PCT 1/5", "RUN.PRP 1/5", "RUN.JCP 1/5",
                                      "SRCFM.FMT 2/5", "SRCFM.PPT 1/5", "GEN.CBL 1/5", "GEN.PPT 1/5", "RUN.PRP 1/5",
                                      "RUN.JCP 1/5"}));
  EXPECT_EQ(f["RUN.PRP"], "OPPV QYWPRP RUN\nOPCA QYWFMT SRCFM\nOPCA QYWPPT SRCFM\nOPCA QYWSRC GEN\n"
                          "OPCA QYWPPT GEN\nOPCA QYWJCP RUN\n");
}

// Target 7 leaves out the format module and all table entries. The program is prepared under the
// name MGP1 without any of the genMsp options that target 4 asks for.
TEST_F(Yul, BatchMapGroupsGetTheirProgramOnly) {
  Files f = run([&](TemplateMgr& m) { m.add(mapGroup("MG", true, true)); });
  EXPECT_EQ(f["RUN.JCP"], "VJOB JOB RUN\nVTCL QYWSRC MGP1\nVPEJ  \n");
  EXPECT_EQ(f.count("MGFM.PPT") + f.count("MG.PPT"), 0u);
}

// ---- the virtual-machine system ----------------------------------------------------------

class Jw : public Kro {
 protected:
  void SetUp() override {
    Kro::SetUp();
    control_.targSys = 17;
    writeJwTemplates();
  }
};

// The managed run keeps RUN.PRP next to RUN.RXP and RUN.RXX and rewrites all three for each part,
// so only CAL is left in them although five parts are recorded for each application.
TEST_F(Jw, ApplicationsLinkWithTheirOwnTemplate) {
  control_.genExecJcl = 1;
  unsigned char table[1200] = {};
  Files f = run(
      [&](TemplateMgr& m) {
        m.add(appl("APP", 1, true));
        m.add(appl("CAL", 2));
      },
      table);
  EXPECT_EQ(f["APP.LNK"], "CLKD QYWLED APP\n");
  EXPECT_EQ(f["CAL.LNK"], "CLKC QYWLED CAL\n");
  EXPECT_EQ(f["RUN.RXX"], "CERA QYWSRC CAL\n");  // each part rewrites the run files
  EXPECT_EQ(f["RUN.RXP"], "CPXP QYWRXP RUN\nCPXC QYWSRC CAL\nCPXF  \n");
  EXPECT_EQ(f["RUN.PRP"], "OPPC QYWPRP RUN\nOPCA QYWSRC CAL\nOPCA QYWLNK CAL\nOPCA QYWRXX RUN\nOPCA QYWRXP RUN\n");
  EXPECT_EQ(entries(table),
            (std::vector<std::string>{"APP.CBL 1/5", "APP.LNK 1/5", "RUN.PRP 1/5", "RUN.RXP 1/5", "RUN.RXX 1/5",
                                      "CAL.CBL 1/5", "CAL.LNK 1/5", "RUN.PRP 1/5", "RUN.RXP 1/5", "RUN.RXX 1/5"}));
}

TEST_F(Jw, MapGroupsAndTables) {
  // An ordinary run collects both parts in one RUN.RXP. The managed run rewrites the file, leaving
  // only TB, and does so even with preparation off. With neither managing nor preparation nothing
  // is written.
  struct Case {
    uint8_t targSys;
    bool managed, prep;
    const char* rxp;
    std::vector<std::string> parts;
  } cases[] = {
      {17, false, true, "CPXP QYWRXP RUN\nCPXC QYWSRC GENP1\nCPXC QYWSRC TB\nCPXF  \n", {}},
      {16, true, false, "CPXP QYWRXP RUN\nCPXC QYWSRC TB\nCPXF  \n",
       {"SRCFM.LNK 1/5", "SRCFM.FMT 2/5", "GEN.LNK 1/5", "GEN.CBL 1/5", "RUN.PRP 1/5", "RUN.RXP 1/5", "TB.LNK 1/5",
        "TB.CBL 1/5", "RUN.PRP 1/5", "RUN.RXP 1/5"}},
      {16, false, false, "", {}},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.genPrepJcl = c.prep;
    control_.genExecJcl = 1;
    // Without this task there is no RUN.RXX, even though genExecJcl is set.
    seqFreeAll<uint8_t>(taskSet.taskTypes);  // no generate-application task
    taskSet.isNLSEnabled = 1;
    unsigned char table[1200] = {};
    Files f = run(
        [&](TemplateMgr& m) {
          Tvl_MapGroup* g = mapGroup("SRC", true, true);
          g->setGenName("GEN");
          m.add(g);
          m.add(makeTable("TB"));
        },
        c.managed ? table : nullptr);
    EXPECT_EQ(f.count("RUN.RXX"), 0u);
    EXPECT_EQ(f.count("RUN.RXP") ? f["RUN.RXP"] : "", c.rxp) << int(c.targSys);
    EXPECT_EQ(entries(table), c.parts);
    if (c.targSys == 16 && c.managed) {
      EXPECT_EQ(f["SRCFM.LNK"], "CLKA QYWLED SRCFM\n");
    }
    // Target 17 prepares only the program, as GENP1, and writes no link file for either part of
    // the map group.
    if (c.targSys == 17) {
      EXPECT_EQ(f.count("SRCFM.LNK") + f.count("GEN.LNK"), 0u);
    }
  }
}

// ---- the midrange target ------------------------------------------------------------------

class Ks : public Kro {
 protected:
  void SetUp() override {
    Kro::SetUp();
    control_.targSys = 11;
    writeKsTemplates();
  }
  // The table type is what sends add() down the message path: such a table becomes a QYWMGF part
  // with a 4TMJ step, whereas an ordinary table is only listed as QYWTAB.
  Tvl_Table* messageTable(const char* name) {
    Tvl_Table* t = makeTable(name);
    t->tableType = tableType_MESSAGE;
    return t;
  }
  // The generate-table task's side of a message table: the file, then the part.
  void messageFile(TemplateMgr& m, const char* name, const std::vector<std::string>& texts) {
    // The message file calls exist only on this manager. Casting to a reference makes a run for
    // any other target fail at once with std::bad_cast.
    auto& k = dynamic_cast<KS700_TemplateMgr&>(m);
    // Order matters: openWith() writes the header, each text adds a line, and closeMsgFile()
    // writes the trailer. Only then is the table added, which puts its step into the job.
    k.openWith(name);
    for (const std::string& t : texts) {
      SymParm::add("QYWMSG", "MSG0001");
      SymParm::add("QYWMSGTEXT1", t);
      k.writeMsgTemplate("YRB24TAM.TPL");
      // Removed before the next text is defined, so that no value is shadowed or seen by the
      // trailer.
      SymParm::remove("QYWMSG");
      SymParm::remove("QYWMSGTEXT1");
    }
    k.closeMsgFile();
    m.add(messageTable(name));
  }
};

TEST_F(Ks, ARunWithAnApplicationWritesTheClFiles) {
  control_.genExecJcl = 1;  // no execution job on this target
  Files f = run([&](TemplateMgr& m) {
    m.add(appl("APP", 0));
    m.add(makeTable("TB"));
  });
  // The table is listed but has no step in RUN.CLP. The files of the run itself come last, in the
  // order CLR, CLP, CLJ.
  EXPECT_EQ(f["RUN.PRP"], "OPP4 QYWPRP RUN\nOPCA QYWSRC APP\nOPCA QYWTAB TB\nOPCA QYWCLR RUN\nOPCA QYWCLP RUN\n"
                          "OPCA QYWCLJ RUN\n");
  EXPECT_EQ(f["RUN.CLP"], "4PBC QYWCLP RUN\n4PMN APP ABZZ4578 *NOCHGPOSSGN\n4PEC  \n");
  EXPECT_EQ(f["RUN.CLJ"], "4PBJ QYWCLJ RUN\n4PEJ  \n");
  EXPECT_EQ(f["RUN.CLR"], "4EBC QYWCLR RUN\n4EEC  \n");
  EXPECT_EQ(f.size(), 4u);
}

TEST_F(Ks, ProgramTemplatesAndThePositiveSign) {
  // The template depends on two questions, main or called and SQL or not: 4PSM, 4PMN, 4PSC and
  // 4PCL. The sign option is independent of both.
  struct Case {
    uint8_t type;
    bool sql;
    int32_t sign;
    const char* step;
  } cases[] = {
      // Main programs (types 0, 1, 4) and called ones (2, 3), each with and without SQL.
      {0, true, 0, "4PSM APP ABZZ4578 *NOCHGPOSSGN\n"},  {1, true, 1, "4PSM APP ABZZ4578 *CHGPOSSGN\n"},
      {4, true, 0, "4PSM APP ABZZ4578 *NOCHGPOSSGN\n"},  {0, false, 1, "4PMN APP ABZZ4578 *CHGPOSSGN\n"},
      {1, false, 0, "4PMN APP ABZZ4578 *NOCHGPOSSGN\n"}, {4, false, 0, "4PMN APP ABZZ4578 *NOCHGPOSSGN\n"},
      {2, true, 1, "4PSC APP ABZZ4578 *CHGPOSSGN\n"},    {3, true, 0, "4PSC APP ABZZ4578 *NOCHGPOSSGN\n"},
      {2, false, 0, "4PCL APP ABZZ4578 *NOCHGPOSSGN\n"}, {3, false, 1, "4PCL APP ABZZ4578 *CHGPOSSGN\n"},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = 11;
    control_.changePosSign = c.sign;
    Files f = run([&](TemplateMgr& m) { m.add(appl("APP", c.type, c.sql)); });
    EXPECT_EQ(f["RUN.CLP"], "4PBC QYWCLP RUN\n" + std::string(c.step) + "4PEC  \n");
  }
}

// Without an application task there is no run-wide name for the CL files, so they take that of the
// first map group with a program. FMONLY has just a format module and does not open them; MG2 adds
// its step to the files already named MG1. There is no CLR file.
TEST_F(Ks, OnlyMapGroupsOpenTheClFilesAtTheFirstProgram) {
  seqFreeAll<uint8_t>(taskSet.taskTypes);
  Files f = run([&](TemplateMgr& m) {
    m.add(mapGroup("FMONLY", false, true));
    m.add(mapGroup("MG1", true, false));
    m.add(mapGroup("MG2", true, false));
  });
  EXPECT_EQ(f["MG1.CLP"], "4PBC QYWCLP MG1\n4PPM QYWSRC MG1\n4PPM QYWSRC MG2\n4PEC  \n");
  EXPECT_EQ(f["MG1.CLJ"], "4PBJ QYWCLJ MG1\n4PEJ  \n");
  EXPECT_EQ(f["RUN.PRP"], "OPP4 QYWPRP RUN\nOPCA QYWFMT FMONLYFM\nOPCA QYWSRC MG1\nOPCA QYWSRC MG2\n"
                          "OPCA QYWCLP MG1\nOPCA QYWCLJ MG1\n");
  EXPECT_EQ(f.size(), 3u);
}

TEST_F(Ks, MessageTables) {
  seqFreeAll<uint8_t>(taskSet.taskTypes);
  // The fixed part "TAM MSG0001 " takes 12 characters, so 68 letters fill the line to exactly 80.
  // The file is expected to hold the first 78 of them.
  const std::string long80(80 - 12, 'x');  // "TAM MSG0001 " + 68 = 80 characters
  Files f = run([&](TemplateMgr& m) {
    messageFile(m, "MSGA", {});
    messageFile(m, "MSGB", {long80});
  });
  // A table without texts still gets a complete file, header and trailer with nothing between.
  EXPECT_EQ(f["MSGA.MSG"], "TCM MSGA QYWMGF RUN\nTEM MSGA\n");
  EXPECT_EQ(f["MSGB.MSG"], "TCM MSGB QYWMGF RUN\n" + ("TAM MSG0001 " + long80).substr(0, 78) + "\nTEM MSGB\n");
  // The CL job a message table opened ends with its trailer, and the step names it.
  EXPECT_EQ(f["MSGA.CLJ"], "4PBJ QYWCLJ MSGA\n4TMJ QYWMGF MSGA\n4TMJ QYWMGF MSGB\n4PEJ  \n");
  EXPECT_EQ(f["RUN.PRP"], "OPP4 QYWPRP RUN\nOPCA QYWMGF MSGA\nOPCA QYWMGF MSGB\nOPCA QYWCLJ MSGA\n");
  // The table name is defined only while its message file is being written.
  EXPECT_FALSE(SymParm::isDefined("QYWTBLNAME"));
}

TEST_F(Ks, WithoutPreparationAMessageTableWritesItsFileOnly) {
  control_.genPrepJcl = 0;
  Files f = run([&](TemplateMgr& m) { messageFile(m, "MSGA", {"hello"}); });
  // Comparing the whole map also proves that no command or job file was left.
  EXPECT_EQ(f, (Files{{"MSGA.MSG", "TCM MSGA QYWMGF RUN\nTAM MSG0001 hello\nTEM MSGA\n"}}));
}

TEST_F(Ks, DdsSteps) {
  control_.midrangeDds = 1;
  // The DDS source is written under the file's system name, whatever its generated name.
  auto* withDds = new Tvl_File(AString("F1"));
  withDds->setGenName("QYWF0001");
  withDds->systemName = "FILE";
  withDds->usage[8] = 1;
  auto* without = new Tvl_File(AString("F2"));
  without->setGenName("OTHER");
  // There is no freshRun() between the two passes, so the files created above serve both.
  for (bool managed : {false, true}) {
    unsigned char table[1200] = {};
    Files f = run([&](TemplateMgr& m) { m.add(appl("APP", 1)); }, managed ? table : nullptr);
    EXPECT_NE(f["RUN.PRP"].find("OPCA QYWSRC APP\nOPCA QYWDDS FILE\nOPCA QYWCLR RUN\n"), std::string::npos)
        << f["RUN.PRP"];
    EXPECT_EQ(f["RUN.PRP"].find("OTHER"), std::string::npos);
    if (managed) {
      // The DDS part is recorded between the application's source and the run files, with a second
      // number of its own, 20.
      EXPECT_EQ(entries(table), (std::vector<std::string>{"APP.CBL 1/5", "FILE.DDS 1/20", "RUN.PRP 1/5", "RUN.CLJ 1/5",
                                                           "RUN.CLP 1/5", "RUN.CLR 1/5"}));
    }
  }
}

// An ordinary run shares the files opened for MG1, but here each add() is a full cycle. MG2
// therefore gets CL files under its own name, containing only its own step.
TEST_F(Ks, EachManagedCycleOpensAndRecordsItsOwnClFiles) {
  seqFreeAll<uint8_t>(taskSet.taskTypes);
  unsigned char table[1200] = {};
  Files f = run(
      [&](TemplateMgr& m) {
        m.add(mapGroup("MG1", true, false));
        m.add(mapGroup("MG2", true, false));
      },
      table);
  EXPECT_EQ(f["MG2.CLP"], "4PBC QYWCLP MG2\n4PPM QYWSRC MG2\n4PEC  \n");
  EXPECT_EQ(entries(table), (std::vector<std::string>{"MG1.CBL 1/5", "RUN.PRP 1/5", "MG1.CLJ 1/5", "MG1.CLP 1/5",
                                                       "MG2.CBL 1/5", "RUN.PRP 1/5", "MG2.CLJ 1/5", "MG2.CLP 1/5"}));
}

// ---- traces ------------------------------------------------------------------------------

class Traces : public Ks {
 protected:
  void SetUp() override {
    Ks::SetUp();
    writeYulTemplates();
    writeJwTemplates();
  }
  // A run at the highest trace level; answers the managers' trace lines that
  // begin with `start`, without the line prefix and `start`.
  std::string traced(const std::function<void(TemplateMgr&)>& adds, bool managed,
                     const std::string& start = "ABoolean ") {
    const std::string trace = dir_ + "/run.trc";
    modYRBSPHST.get().start(AString(trace), 6);
    // Pending trace output has to reach the file before its size is taken; otherwise lines from
    // before the run would fall behind the offset and be counted as its own.
    Module::Stream() << yflush;
    const size_t before = readFile(trace).size();
    unsigned char table[1200] = {};
    run(adds, managed ? table : nullptr);
    Module::Stream() << yflush;
    std::string lines;
    // Reads only what this run added, as the trace file may already hold earlier lines.
    std::istringstream in(readFile(trace).substr(before));
    // The prefix <SPHST-J1> is 10 characters long. With the start text "-> ", 13 characters are
    // cut from each line kept, and lines beginning otherwise are dropped.
    for (std::string line; std::getline(in, line);)
      if (line.rfind("<SPHST-J1>" + start, 0) == 0) lines += line.substr(10 + start.size()) + "\n";
    return lines;
  }
};

TEST_F(Traces, EveryManagerTracesItsOperationsWithItsOwnTexts) {
  struct Case {
    uint8_t targSys;
    bool managed;
    std::vector<std::string> lines;  // in this order, others may come between
  } cases[] = {
      {4, false,
       {"KRO_TemplateMgr::open()", "KROBATCH_TemplateMgr::add(const Tvl_Appl *aAppl)",
        "KROBATCH_TemplateMgr::add(const Tvl_MapGroup *aMapg)", "KROBATCH_TemplateMgr::add(const Tvl_Table *aTable)",
        "KRO_TemplateMgr::close()"}},
      {6, false,
       {"KRO_TemplateMgr::open()", "BAW_TemplateMgr::add(const Tvl_Appl *aAppl)",
        "BAW_TemplateMgr::add(const Tvl_MapGroup *aMapg)", "BAW_TemplateMgr::add(const Tvl_Table *aTable)",
        "KRO_TemplateMgr::close()"}},
      {3, false,
       {"KRO_TemplateMgr::open()", "KROTOVA_TemplateMgr::add(CONST Tvl_Appl *aAppl)",
        "KROTOVA_TemplateMgr::add(const Tvl_MapGroup *aMapg)", "KROTOVA_TemplateMgr::add(const Tvl_Table *aTable)",
        "KRO_TemplateMgr::close()"}},
      {2, false,
       {"ZORVS_TemplateMgr::add(const Tvl_Appl *aAppl)", "ZORVS_TemplateMgr::add(const Tvl_MapGroup *aMapg)",
        "ZORVS_TemplateMgr::add(const Tvl_Table *aTable)"}},
      {1, false,
       {"ZORBMP_TemplateMgr::add(const Tvl_Appl *aAppl)", "ZORBMP_TemplateMgr::add(const Tvl_MapGroup *aMapg)",
        "ZORBMP_TemplateMgr::add(Tvl_Table const *aTable)"}},
      {4, true,
       {"KROBATCH_TemplateMgr::add(const Tvl_Appl *aAppl)", "KRO_TemplateMgr::open()",
        "KRO_TemplateMgr::processBindFile(const AString& \"APP\", const AString& \"YRB2MBDG.TPL\")",
        "KRO_TemplateMgr::processLinkFile(const AString& \"APP\", const AString& \"YRB2MLKD.TPL\")",
        "KRO_TemplateMgr::close()"}},
      {8, false,
       {"YUL_TemplateMgr::open()", "YULTOVA_TemplateMgr::add(const Tvl_Appl *aAppl)",
        "YULTOVA_TemplateMgr::add(const Tvl_MapGroup *aMapg)", "YULTOVA_TemplateMgr::add(const Tvl_Table *aTable)",
        "YUL_TemplateMgr::close()"}},
      {7, false,
       {"YUL_TemplateMgr::open()", "YULBATCH_TemplateMgr::add(const Tvl_Appl *aAppl)",
        "YULBATCH_TemplateMgr::add(const Tvl_MapGroup *aMapg)", "YULBATCH_TemplateMgr::add(const Tvl_Table *aTable)",
        "YUL_TemplateMgr::close()"}},
      {17, true,
       {"JW_TemplateMgr::add(const Tvl_Appl *aAppl)", "JW_TemplateMgr::open()",
        "KRO_TemplateMgr::processLinkFile(const AString& \"APP\", const AString& \"YRB2CLKD.TPL\")",
        "JW_TemplateMgr::close()", "JW_Tran_TemplateMgr::add(const Tvl_MapGroup *aMapg)", "JW_TemplateMgr::open()",
        "JW_TemplateMgr::close()", "JW_Tran_TemplateMgr::add(const Tvl_Table *aTable)", "JW_TemplateMgr::open()",
        "JW_TemplateMgr::close()"}},
      {11, false,
       {"KS700_TemplateMgr::open()",
        "KS700_TemplateMgr::processTemplate(const AString& \"RUN\", char* \"QYWPRP\", const AString& YRB2OPP4.TPL, "
        "OutputFile& outStream)",
        "KS700_TemplateMgr::add(const Tvl_Appl *aAppl)",
        "KS700_TemplateMgr::addDDSFile(const Tvl_Appl *aFile)",
        "KS700_TemplateMgr::add(const Tvl_MapGroup *aMapg)", "KS700_TemplateMgr::add(const Tvl_Table *aTable)",
        "KS700_TemplateMgr::openWith(const AString& tableName)",
        "KS700_TemplateMgr::processMsgTemplate(const AString& \"YRB24TCM.TPL\", OutputFile& outStream)",
        "KS700_TemplateMgr::closeMsgFile()",
        "KS700_TemplateMgr::processMsgTemplate(const AString& \"YRB24TEM.TPL\", OutputFile& outStream)",
        "KS700_TemplateMgr::add(const Tvl_Table *aTable)",
        "KS700_TemplateMgr::addMsgFile(Tvl_Table const *aTable)", "KS700_TemplateMgr::close()"}},
  };
  // A severe condition would leave the trace text empty, so the run is wrapped and checked by
  // itself, with the message log printed on failure.
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.midrangeDds = 1;
    auto* dds = new Tvl_File(AString("F1"));
    dds->setGenName("FILE");
    dds->usage[8] = 1;
    std::string t;
    EXPECT_FALSE(severe([&] {
      t = traced(
        [&](TemplateMgr& m) {
          m.add(appl("APP", c.targSys == 3 || c.targSys == 8 || c.targSys == 2 ? 0 : 1, true));
          m.add(mapGroup("MG", true, true));
          m.add(makeTable("TB"));
          if (c.targSys == 11) messageFile(m, "MSG", {});
        },
        c.managed);
    })) << int(c.targSys) << messages();
    size_t at = 0;
    // Searching resumes behind the previous hit. This enforces the order while allowing other
    // lines between, and it makes a repeated text, such as the three JW_TemplateMgr::open() lines,
    // match three separate calls.
    for (const std::string& line : c.lines) {
      const size_t found = t.find(line + "\n", at);
      EXPECT_NE(found, std::string::npos) << int(c.targSys) << ": " << line << "\n" << t;
      // Once a line is absent the position is meaningless, and going on would only report
      // follow-up failures.
      if (found == std::string::npos) break;
      at = found + line.size();
    }
  }
}

TEST_F(Traces, EveryOpenedFileIsTracedWithItsLabel) {
  // The lines appear in the order of opening, so the run files come before the bind and link files
  // even where the parts table records them afterwards. The label depends on the kind of run as
  // well: for target 17 RUN.RXP is a "PREP JCL FILE" in an ordinary run and a "PREP RXP FILE" in a
  // managed one.
  struct Case {
    uint8_t targSys;
    bool managed, applTask;
    const char* lines;  // label and file name; the folder is left out
  } cases[] = {
      {4, false, true,
       "PREP CMD FILE: RUN.PRP\nPREP JCL FILE: RUN.JCP\nEXEC JCL FILE: RUN.JCX\nBIND CONTROL FILE: APP.BND\n"},
      {6, false, true,
       "PREP CMD FILE: RUN.PRP\nPREP JCL FILE: RUN.JCP\nEXEC JCL FILE: RUN.CLX\nBIND CONTROL FILE: APP.BND\n"},
      {4, true, true,
       "PREP RXP FILE: RUN.RXP\nEXEC JCL FILE: RUN.JCX\nBIND CONTROL FILE: APP.BND\nLNK FILE: APP.LNK\n"},
      {7, false, true, "PREP CMD FILE: RUN.PRP\nPREP JCL FILE: RUN.JCP\nEXEC JCL FILE: RUN.JCX\n"},
      {17, false, true,
       "PREP CMD FILE: RUN.PRP\nPREP JCL FILE: RUN.RXP\nREXX EXECUTION FILE: RUN.RXX\nLNK FILE: APP.LNK\n"},
      {17, true, true,
       "PREP CMD FILE: RUN.PRP\nPREP RXP FILE: RUN.RXP\nREXX EXECUTION FILE: RUN.RXX\nLNK FILE: APP.LNK\n"},
      {11, false, true,
       "PREP CMD FILE: RUN.PRP\nPREP JCL FILE: RUN.CLP\nPREP CLJ FILE: RUN.CLJ\nPREP CLR FILE: RUN.CLR\n"
       "PREP MSG FILE: MSG.MSG\n"},
      {11, false, false, "PREP CMD FILE: RUN.PRP\nPREP JCL FILE: MG.CLP\nPREP CLJ FILE: MG.CLJ\n"},
  };
  for (const Case& c : cases) {
    freshRun();
    control_.targSys = c.targSys;
    control_.genExecJcl = 1;
    if (!c.applTask) seqFreeAll<uint8_t>(taskSet.taskTypes);
    std::string t;
    EXPECT_FALSE(severe([&] {
      t = traced(
          [&](TemplateMgr& m) {
            if (c.applTask) m.add(appl("APP", 1, true));
            if (c.targSys == 11 && !c.applTask) m.add(mapGroup("MG", true, false));
            if (c.targSys == 11 && c.applTask) messageFile(m, "MSG", {});
          },
          c.managed, "-> ");
    })) << int(c.targSys) << messages();
    std::string names;
    std::istringstream in(t);
    for (std::string line; std::getline(in, line);) {
      // Keeps the label and the bare file name, since the folder differs from run to run: "PREP
      // JCL FILE: <folder>/RUN.JCP" becomes "PREP JCL FILE: RUN.JCP". Either kind of slash ends
      // the folder, and a name without one is kept whole.
      const size_t label = line.find(": ");
      const size_t slash = line.find_last_of("\\/");
      names += line.substr(0, label + 2) + line.substr(slash == std::string::npos ? label + 2 : slash + 1) + "\n";
    }
    EXPECT_EQ(names, c.lines) << int(c.targSys) << " " << c.managed;
  }
}

// ---- the authored procedures, tokenised by a REXX interpreter --------------------------------

class AuthoredProcedures : public Kro {
 protected:
  void SetUp() override {
    Kro::SetUp();
    taskSet.templateDir = (std::string(OUTPUT_DIR) + "/templates").c_str();
    // With an empty genOut the files go to the current directory, so the test moves into its own
    // folder first. If that fails, the assertion keeps the test body from running.
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    taskSet.genOut = "";
  }
  // Passes when the interpreter turns the file into tokens without printing anything; its error
  // output is captured too. The skip returns from this helper only, so a test with several files
  // comes back here for the next one and skips again.
  void tokenise(const std::string& file) {
    if (std::system("command -v rexx >/dev/null 2>&1") != 0) GTEST_SKIP() << "rexx (regina-rexx) is not installed";
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/" + file)) << file;
    std::string out = runCommand("cd " + dir_ + " && rexx -c ./" + file + " ./" + file + ".tok 2>&1");
    EXPECT_EQ(out, "") << file << "\n" << readFile(dir_ + "/" + file);
  }
};

TEST_F(AuthoredProcedures, ManagedBatchProcedureIsRexx) {
  control_.genExecJcl = 1;
  unsigned char table[1200] = {};
  run(
      [&](TemplateMgr& m) {
        m.add(appl("APP", 1, true));
        m.add(makeTable("TB"));
      },
      table);
  EXPECT_EQ(messages(), "");
  // The managed run rewrote this file for the table, so what is checked is the procedure of the
  // last part.
  tokenise("RUN.RXP");
}

TEST_F(AuthoredProcedures, VirtualMachineProceduresAreRexx) {
  control_.targSys = 17;
  control_.genExecJcl = 1;
  // No parts table is passed, so the procedure collects the steps of both applications and the map
  // group and is tokenised as one file.
  run([&](TemplateMgr& m) {
    m.add(appl("APP", 1, true));
    m.add(appl("CAL", 3));
    m.add(mapGroup("MG", true, false));
  });
  EXPECT_EQ(messages(), "");
  tokenise("RUN.RXP");
  tokenise("RUN.RXX");
}

}  // namespace
