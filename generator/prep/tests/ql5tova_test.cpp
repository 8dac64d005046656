// The PC transaction-monitor target's manager: its files, table entries,
// configuration-managed runs and the REXX procedure it writes.
#include <cstring>
#include <functional>
#include <map>

#include "appl.h"
#include "prep_fixture.h"
#include "records.h"

namespace {

// The fixture templates each start with their own tag (PO, XP, CA and so on) and echo the
// parameters, so an expected string shows which template was expanded, in which order and for
// which member. A parameter written as %NAME,-% prints a dash when NAME is undefined.
class Pc : public PrepRun {
 protected:
  void SetUp() override {
    PrepRun::SetUp();
    control_.targSys = 5;
    control_.genPrepJcl = 1;
    control_.tovaEntries = 2;
    SymParm::add("QYWGMBR", "RUN");
    writeTemplate("YRB2OPPO.TPL", "PO %QYWPTYPE% %QYWMBR%\n");
    writeTemplate("YRB2OPXP.TPL", "XP %QYWPTYPE% %QYWMBR%\n");
    writeTemplate("YRB2OPXF.TPL", "XF [%QYWPTYPE%] %QYWMBR% %QYWTRAN,-%\n");
    writeTemplate("YRB2OPCA.TPL", "CA %QYWPTYPE% %QYWMBR% %QYWCPREP,-%\n");
    writeTemplate("YRB2OPXC.TPL", "XC %QYWPTYPE% %QYWMBR% %QYWMBRPATH%\n");
    writeTemplate("YRB2OCPA.TPL", "PPT %QYWPTYPE% %QYWMBR%\n");
    writeTemplate("YRB2OCCT.TPL", "PCT %QYWTRAN%| %QYWMBR%\n");
    writeTemplate("YRB2OCPP.TPL", "PPP %QYWMBR%\n");
  }
  // Type 0 is the default and behaves as a main program in these tests: it gets a transaction
  // entry of its own, while types 2 and 3 do not.
  Tvl_Appl* appl(const char* name, uint8_t type = 0) {
    auto* a = new Tvl_Appl(AString(name));
    a->setGenName(name);
    a->appType = type;
    return a;
  }
  Tvl_MapGroup* mapGroup(const char* name, bool program, bool formatModule) {
    auto* g = new Tvl_MapGroup(AString(name));
    g->setGenName(name);
    g->wantsMappingProgram = program;
    g->wantsFormatModule = formatModule;
    return g;
  }
  // A whole run: the manager, the adds, the end; answers the files it left.
  std::map<std::string, std::string> run(const std::function<void(TemplateMgr&)>& adds,
                                         unsigned char* parts = nullptr) {
    // A non-null parts table makes this a configuration-managed run. Without one, the control data
    // alone decides which files are written.
    TemplateMgr* m = manager("QL5TOVA", parts);
    EXPECT_NE(m, nullptr);
    if (m) adds(*m);
    // The manager must be closed before the folder is read, because closing writes the last lines,
    // such as the XF line of RUN.RXP.
    TemplateMgr::closeAndDelete();
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.is_regular_file() && e.path().filename() != "messages" && e.path().extension() != ".TXT")
        files[e.path().filename().string()] = readFile(e.path().string());
    return files;
  }
  using Files = std::map<std::string, std::string>;
};

TEST_F(Pc, AnOrdinaryRunWritesTheRunFilesAndTheTableEntries) {
  taskSet.applTransID = "TR01";
  Files f = run([&](TemplateMgr& m) {
    m.add(appl("APP1", 0));
    m.add(mapGroup("MG", true, true));
    m.add(new Tvl_Table("TB", 1));
  });
  // The member path reaches the templates in upper case, so the expected text has to use the
  // folder name in the same form.
  const std::string out = AString(dir_).upperCase().str();
  // QYWCPREP is Y for the steps of the application, N for those of the map group and the table,
  // and undefined for the closing QYWRXP step, which therefore prints a dash. The table was given
  // no generated name, hence the two blanks after QYWTAB.
  EXPECT_EQ(f["RUN.PRP"],
            "PO QYWPRP RUN\nCA QYWSRC APP1 Y\nCA QYWPPT APP1 Y\nCA QYWPCT APP1 Y\nCA QYWSRC MG N\n"
            "CA QYWPPT MG N\nCA QYWFMT MGFM N\nCA QYWTAB  N\nCA QYWRXP RUN -\n");
  // The procedure gets one XC line for each source and format step, but none for the PPT, PCT and
  // table steps listed in RUN.PRP. The closing line has an empty type and still sees TR01.
  EXPECT_EQ(f["RUN.RXP"], "XP QYWPRP RUN\nXC QYWSRC APP1 " + out + "\nXC QYWSRC MG " + out + "\nXC QYWFMT MGFM " +
                              out + "\nXF [] RUN TR01\n");
  EXPECT_EQ(f["APP1.PPT"], "PPT QYWPPT APP1\n");
  EXPECT_EQ(f["APP1.PCT"], "PCT TR01| APP1\n");
  EXPECT_EQ(f["MG.PPT"], "PPP MG\n");
  EXPECT_EQ(f.size(), 5u);
  EXPECT_FALSE(SymParm::isDefined("QYWCPREP"));
}

// The rows pair program types with transaction settings. Types 0, 1 and 4 get an entry for their
// own transaction, and a return transaction adds one after it. Types 2 and 3 get only the return
// entry, even when applTransID is set. An empty applTransID falls back to the first four
// characters of the name, padded with blanks: MAIN1 gives MAIN, AB gives "AB  ".
TEST_F(Pc, TransactionEntries) {
  struct Case {
    uint8_t type;
    const char* name;
    const char* applTransID;
    const char* returnTransID;
    std::string pct;  // empty: no file
  } cases[] = {
      {2, "CALL1", "", "", ""},
      {3, "CALL1", "TR01", "RT01", "PCT RT01| CALL1\n"},
      {0, "MAIN1", "", "RT01", "PCT MAIN| MAIN1\nPCT RT01| MAIN1\n"},
      {1, "MAIN1", "TR01", "RT01", "PCT TR01| MAIN1\nPCT RT01| MAIN1\n"},
      {4, "AB", "", "", "PCT AB  | AB\n"},
  };
  for (const Case& c : cases) {
    // The pair stays balanced: the first TearDown ends the set-up made by the test framework, and
    // the framework's own final TearDown ends the last SetUp of the loop.
    TearDown();  // a fresh run per case
    SetUp();
    taskSet.applTransID = c.applTransID;
    taskSet.returnTransID = c.returnTransID;
    Files f = run([&](TemplateMgr& m) { m.add(appl(c.name, c.type)); });
    std::string name = std::string(c.name) + ".PCT";
    // The count is tested first so that a file that was not written compares as empty text. The
    // type is printed through int because a uint8_t would come out as a character.
    EXPECT_EQ(f.count(name) ? f[name] : "", c.pct) << c.name << int(c.type);
    EXPECT_EQ(f.count(std::string(c.name) + ".PPT"), 1u);
    bool pct = !c.pct.empty();
    // The preparation step for the transaction entry must appear exactly when the PCT file does.
    EXPECT_EQ(f["RUN.PRP"].find("CA QYWPCT") != std::string::npos, pct) << f["RUN.PRP"];
  }
}

// RT01 applies only while its own entry is written. Afterwards QYWTRAN is again MAIN, taken from
// MAIN1, and the closing XF line shows it.
TEST_F(Pc, TheFirstTransactionStaysDefinedForTheClosingTemplates) {
  taskSet.returnTransID = "RT01";
  Files f = run([&](TemplateMgr& m) { m.add(appl("MAIN1", 0)); });
  EXPECT_NE(f["RUN.RXP"].find("XF [] RUN MAIN\n"), std::string::npos) << f["RUN.RXP"];
}

TEST_F(Pc, NoTableEntriesWithTovaEntriesOne) {
  control_.tovaEntries = 1;
  taskSet.returnTransID = "RT01";
  Files f = run([&](TemplateMgr& m) {
    m.add(appl("APP1", 0));
    m.add(mapGroup("MG", true, false));
  });
  // Just RUN.PRP and RUN.RXP remain: with this setting neither the application nor the map group
  // gets a PPT or PCT file.
  EXPECT_EQ(f.size(), 2u);
  EXPECT_EQ(f["RUN.PRP"], "PO QYWPRP RUN\nCA QYWSRC APP1 Y\nCA QYWSRC MG N\nCA QYWRXP RUN -\n");
  EXPECT_NE(f["RUN.RXP"].find("XF [] RUN -\n"), std::string::npos);  // no QYWTRAN
}

// The format module takes the group's name plus FM, so FMONLY gives FMONLYFM. The PPT entry
// depends on the mapping program, so the format module alone does not produce one, and a group
// with both switches off adds no line at all.
TEST_F(Pc, MapGroupOutputsFollowItsSwitches) {
  Files f = run([&](TemplateMgr& m) {
    m.add(mapGroup("FMONLY", false, true));
    m.add(mapGroup("NONE", false, false));
  });
  EXPECT_EQ(f["RUN.PRP"], "PO QYWPRP RUN\nCA QYWFMT FMONLYFM N\nCA QYWRXP RUN -\n");
  EXPECT_EQ(f.count("FMONLY.PPT") + f.count("NONE.PPT"), 0u);
}

// With preparation off and no parts table, no run files are written and the table leaves nothing
// behind; the PPT and PCT of the application do not depend on that switch.
TEST_F(Pc, WithoutPreparationOnlyTheTableEntriesAreWritten) {
  control_.genPrepJcl = 0;
  Files f = run([&](TemplateMgr& m) {
    m.add(appl("APP1", 0));
    m.add(new Tvl_Table("TB", 1));
  });
  EXPECT_EQ(f.size(), 2u);
  EXPECT_EQ(f.count("APP1.PPT") + f.count("APP1.PCT"), 2u);
}

// Only TCPIPX takes destDir, put into upper case and without its trailing slash: /dest/dir/
// becomes /DEST/DIR. The other values, null included, fall back to the output folder.
TEST_F(Pc, MemberPathByTransferType) {
  YrbPrepSettings& prep = prep_;
  control_.prepSettings = &prep;
  const std::string out = AString(dir_).upperCase().str();
  struct Case {
    const char* transfer;
    const char* destDir;
    std::string path;
  } cases[] = {{"TCPIP", "", out},
               {"TCPIPX", "/dest/dir/", "/DEST/DIR"},
               {"tcpip", "/dest", out},
               {"FTP", "/dest", out},
               {nullptr, nullptr, out}};
  for (const Case& c : cases) {
    prep.transferType = c.transfer;
    prep.destDir = c.destDir;
    TemplateMgr* m = manager("QL5TOVA");
    ASSERT_NE(m, nullptr);
    OutputFile o;
    o.open((dir_ + "/o.txt").c_str(), kModeOutput, 0);
    m->processTemplate("APP1", "QYWSRC", "YRB2OPXC.TPL", o);
    o.close();
    EXPECT_EQ(readFile(dir_ + "/o.txt"), "XC QYWSRC APP1 " + c.path + "\n") << (c.transfer ? c.transfer : "null");
  }
}

// A line of 150 characters must arrive uncut, ?DD? passes through unchanged, and a percent sign
// with no partner on its line stays as text. An empty type expands to nothing, which leaves the
// bar at the start of the last line.
TEST_F(Pc, TheExpansionWritesLongLinesWholeAndKeepsItsParametersToItself) {
  writeTemplate("LONG.TPL", std::string(150, 'L') + "\n?DD?\nX%QYWMBR\n%QYWPTYPE%|%QYWMBR%\n");
  TemplateMgr* m = manager("QL5TOVA");
  OutputFile o;
  o.open((dir_ + "/o.txt").c_str(), kModeOutput, 0);
  m->processTemplate("APP1", "", "LONG.TPL", o);
  o.close();
  EXPECT_EQ(readFile(dir_ + "/o.txt"), std::string(150, 'L') + "\n?DD?\nX%QYWMBR\n|APP1\n");
  EXPECT_NE(messages().find(" 65, 3 LONG.TPL " + dir_ + "/o.txt"), std::string::npos) << messages();
  // The parameters set for one expansion must be gone afterwards, or a later template would pick
  // up values of an earlier member.
  for (const char* p : {"QYWDBCSENV", "QYWDBCS", "QYWMBR", "QYWPTYPE", "QYWGENOUT", "QYWMBRPATH", "QYWTEMPLATE"})
    EXPECT_FALSE(SymParm::isDefined(p)) << p;
  // This stream is never opened, so the expansion has to end as a severe condition whose message
  // quotes the failed check.
  OutputFile closed;
  EXPECT_TRUE(severe([&] { m->processTemplate("APP1", "", "LONG.TPL", closed); }));
  EXPECT_NE(messages().find(": \"outStream.is_open() && outStream.good()\""), std::string::npos) << messages();
}

// ---- configuration-managed runs -------------------------------------------------------

TEST_F(Pc, AConfigurationManagedRunRecordsEveryPart) {
  control_.genPrepJcl = 0;
  YrbPrepSettings& prep = prep_;
  prep.lornSubdir = "sub";
  control_.prepSettings = &prep;
  taskSet.returnTransID = "RT01";
  // The table holds 50 records of 24 bytes, the layout that entries() walks. Zero filling matters
  // because a zero first byte ends the list.
  unsigned char table[1200] = {};
  std::vector<std::string> rxp;
  Files f = run(
      [&](TemplateMgr& m) {
        // A configuration-managed run keeps these two streams closed, which is why no RUN.PRP is
        // expected below.
        EXPECT_FALSE(m.prpStream.isOpen());
        EXPECT_FALSE(m.jcpStream.isOpen());
        Tvl_Appl* a = appl("APP1", 0);
        // This switch accounts for the APP1.BND record expected below.
        a->hasSQLProcess = 1;
        m.add(a);
        // The procedure is already complete here, closing line included, because such a run
        // finishes it within each add. It has to be read now, since the next add writes it anew.
        rxp.push_back(readFile(dir_ + "/RUN.RXP"));
        m.add(mapGroup("MG", true, true));
        rxp.push_back(readFile(dir_ + "/RUN.RXP"));
        auto* t = new Tvl_Table("TB", 1);
        t->setGenName("TB");
        m.add(t);
      },
      table);
  // RUN.RXP is recorded again for the application and for the map group, so a repeated name is
  // expected. The table adds only its own TAB record.
  EXPECT_EQ(entries(table), (std::vector<std::string>{"APP1.PPT 1/1", "APP1.PCT 1/1", "APP1.TVX 1/5",
                                                       "APP1.DLL 2/2", "APP1.BND 2/2", "RUN.RXP 1/5",
                                                       "MG.CBL 1/5", "MG.DLL 2/2", "MG.PPT 1/1", "MGFM.OBJ 2/5",
                                                       "MGFM.DLL 2/2", "RUN.RXP 1/5", "TB.TAB 2/5"}));
  EXPECT_EQ(f.count("RUN.PRP"), 0u);
  EXPECT_EQ(rxp[0], "XP QYWPRP RUN\nXC QYWSRC APP1 .\\SUB\\QL5TOVA\nXF [] RUN APP1\n");
  // Only the map group's steps are present, without those of APP1, yet the transaction of the
  // earlier application still reaches the closing line.
  EXPECT_EQ(rxp[1], "XP QYWPRP RUN\nXC QYWSRC MG .\\SUB\\QL5TOVA\nXC QYWFMT MGFM .\\SUB\\QL5TOVA\nXF [] RUN APP1\n");
  EXPECT_EQ(f["APP1.PCT"], "PCT APP1| APP1\nPCT RT01| APP1\n");
}

TEST_F(Pc, ATraceFileIsRecordedWithTheDebugTrace) {
  control_.useDebugTrace = 1;
  unsigned char table[1200] = {};
  run([&](TemplateMgr& m) { m.add(mapGroup("MG", false, false)); }, table);
  EXPECT_EQ(entries(table), (std::vector<std::string>{"RUN.RXP 1/5", "RUN.TRC 1/1"}));
}

// ---- the authored set, tokenised by a REXX interpreter ----------------------------------

class Authored : public Pc {
 protected:
  void SetUp() override {
    Pc::SetUp();
    taskSet.templateDir = (std::string(OUTPUT_DIR) + "/templates").c_str();
    // An empty genOut makes the generated files go to the current folder, so the test moves into
    // its run folder, where run() looks for them. PrepRun::TearDown moves back.
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    taskSet.genOut = "";
  }
  void adds(TemplateMgr& m) {
    Tvl_Appl* a = appl("APP1", 0);
    a->hasSQLProcess = 1;
    // QYWSQL is defined only while APP1 is added, so the SQL(Y) looked for in the procedure can
    // come from that step alone.
    SymParm::add("QYWSQL", "Y");
    m.add(a);
    SymParm::remove("QYWSQL");
    m.add(appl("APP2", 2));
    m.add(mapGroup("MG", true, true));
  }
  static bool haveRexx() { return std::system("command -v rexx >/dev/null 2>&1") == 0; }
  void tokenise(const std::string& what) {
    // The skip returns from this helper only; the checks the test made before calling it have
    // already run.
    if (!haveRexx()) GTEST_SKIP() << "rexx (regina-rexx) is not installed";
    // The interpreter only tokenises the procedure here and does not run it. Any output, errors
    // included, counts as a failure.
    std::string out = runCommand("cd " + dir_ + " && rexx -c ./RUN.RXP ./RUN.tok 2>&1");
    EXPECT_EQ(out, "") << what << "\n" << readFile(dir_ + "/RUN.RXP");
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/RUN.tok")) << what;
  }
};

TEST_F(Authored, TheProcedureOfAnOrdinaryRunIsRexx) {
  taskSet.applTransID = "TR01";
  Files f = run([&](TemplateMgr& m) { adds(m); });
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(f["RUN.PRP"],
            "REM YRB2OPPO.TPL: QYWPRP preparation commands of RUN\n"
            "REM generated output in .\n"
            "SET QYWSQLDB=\n"
            "SET QYWDBUSER=\n"
            "SET QYWCONVTABLE=\n"
            "SET QYWDBCS=N\n"
            "REM YRB2OPCA.TPL: QYWSRC step of member APP1\n"
            "CALL QYWPREP QYWSRC APP1 .\n"
            "REM YRB2OPCA.TPL: QYWPPT step of member APP1\n"
            "CALL QYWPREP QYWPPT APP1 .\n"
            "REM YRB2OPCA.TPL: QYWPCT step of member APP1\n"
            "CALL QYWPREP QYWPCT APP1 .\n"
            "REM YRB2OPCA.TPL: QYWSRC step of member APP2\n"
            "CALL QYWPREP QYWSRC APP2 .\n"
            "REM YRB2OPCA.TPL: QYWPPT step of member APP2\n"
            "CALL QYWPREP QYWPPT APP2 .\n"
            "REM YRB2OPCA.TPL: QYWSRC step of member MG\n"
            "CALL QYWPREP QYWSRC MG .\n"
            "REM YRB2OPCA.TPL: QYWPPT step of member MG\n"
            "CALL QYWPREP QYWPPT MG .\n"
            "REM YRB2OPCA.TPL: QYWFMT step of member MGFM\n"
            "CALL QYWPREP QYWFMT MGFM .\n"
            "REM YRB2OPCA.TPL: QYWRXP step of member RUN\n"
            "CALL QYWPREP QYWRXP RUN .\n");
  EXPECT_EQ(f["APP1.PPT"], "* YRB2OCPA.TPL: QYWPPT program entry of APP1\nPROGRAM NAME(APP1) LANGUAGE(COBOL)\n");
  EXPECT_EQ(f["APP1.PCT"], "* YRB2OCCT.TPL: QYWPCT transaction entry of APP1\nTRANSACTION ID(TR01) PROGRAM(APP1)\n");
  EXPECT_EQ(f["MG.PPT"],
            "* YRB2OCPP.TPL: QYWPPT program entry of map group MG\n"
            "PROGRAM NAME(MG) LANGUAGE(COBOL) MAPGROUP(YES)\n");
  // APP2 is of type 2 and no return transaction is set, so it has nothing to enter.
  EXPECT_EQ(f.count("APP2.PCT"), 0u);
  EXPECT_NE(f["RUN.RXP"].find("SQL(Y)"), std::string::npos);
  tokenise("ordinary run");
}

TEST_F(Authored, TheProcedureOfAConfigurationManagedRunIsRexx) {
  control_.genPrepJcl = 0;
  YrbPrepSettings& prep = prep_;
  prep.lornSubdir = "sub";
  prep.destHost = "Host.Example";
  control_.prepSettings = &prep;
  unsigned char table[1200] = {};
  Files f = run([&](TemplateMgr& m) { adds(m); }, table);
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(f.count("RUN.PRP"), 0u);
  // The host name keeps its mixed case, unlike the member path, which is put into upper case.
  EXPECT_NE(f["RUN.RXP"].find("desthost = 'Host.Example'"), std::string::npos) << f["RUN.RXP"];
  tokenise("configuration-managed run");
}

}  // namespace
