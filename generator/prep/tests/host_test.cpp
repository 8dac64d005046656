// Host template expansion, its directives and the job file list.
#include <climits>
#include <cstring>
#include <filesystem>

#include "appl.h"
#include "module.h"
#include "prep_fixture.h"
#include "records.h"

namespace {

class Host : public PrepRun {
 protected:
  void SetUp() override {
    PrepRun::SetUp();
    control_.targSys = 17;
    m = dynamic_cast<Host_TemplateMgr*>(manager("JWBATCH"));
    ASSERT_NE(m, nullptr);
    m->jcxStream.open((dir_ + "/OUT.JCX").c_str(), kModeOutput, 0);
    m->prpStream.open((dir_ + "/OUT.PRP").c_str(), kModeOutput, 0);
  }
  // Expands a template written from `text` into a stream and answers what it wrote.
  std::string expand(const std::string& text, bool prp = false, const char* type = "QYWJCX",
                     const char* name = "T.TPL") {
    writeTemplate(name, text);
    OutputFile& out = prp ? m->prpStream : m->jcxStream;
    m->processTemplate("APP1", type, name, out);
    out.flush();
    return written(prp);
  }
  std::string written(bool prp = false) { return readFile(dir_ + (prp ? "/OUT.PRP" : "/OUT.JCX")); }
  std::string path(const char* name) { return AString(templates_ + "\\" + name).upperCase().str(); }
  // One job file of the list.
  DDFile* file(const char* dd, uint8_t type, bool in, bool out) {
    auto* f = new DDFile(dd, AString("DS.") + dd, "5", type, 0, 0, 0, 0);
    f->hasInput = in;
    f->hasOutput = out;
    return f;
  }
  Host_TemplateMgr* m = nullptr;
};

const char* const kExpansionParameters[] = {"QYWMBR",     "QYWPTYPE", "QYWMBRPATH", "QYWGENOUT", "QYWDBCSENV",
                                            "QYWDBCS",    "QYWTWASIZE", "QYWTEMPLATE", "QYWDD", "QYWDSN",
                                            "QYWDLBL",    "QYWSYSNUM", "QYWRECFM", "QYWLRECL", "QYWBLK",
                                            "QYWDBD",     "QYWXAPP"};

TEST_F(Host, LinesAreExpandedCutAndWritten) {
  const std::string eighty(80, 'A');
  struct Case {
    std::string text;
    bool prp;
    std::string out;
  } cases[] = {
      {"?DD? \n", false, "?DD? \n"},                    // not a directive
      {eighty + "\n", false, std::string(72, 'A') + "\n"},
      {eighty + "\n", true, eighty + "\n"},
      {std::string(200, 'B') + "\n", true, std::string(200, 'B') + "\n"},  // read whole
      {"100%% %QYWMBR%\n", false, "100% APP1\n"},
      {"first\nlast", false, "first\nlast\n"},           // a last line without LF
      {"", false, ""},
      {"cr\r\n?DD?\r\n", false, "cr\n"},                 // CR LF lines; an empty list writes nothing
      {"%QYWPTYPE% %QYWDBCS% %QYWDBCSENV% %QYWTWASIZE%\n", false, "QYWJCX N N 1024\n"},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh run per case
    SetUp();
    EXPECT_EQ(expand(c.text, c.prp), c.out) << c.text;
    EXPECT_EQ(messages(), "") << c.text;
    for (const char* p : kExpansionParameters) EXPECT_FALSE(SymParm::isDefined(p)) << p;
  }
}

// A line is split at its references once and expanded from the pieces: each
// line must come out as SymParm::resolve expands it whole, the defaults, the
// escaped '%' and the names in any case included, and a name that is not
// defined is reported at each of its uses.
TEST_F(Host, SplitLinesExpandAsTheWholeLineDoes) {
  const char* const lines[] = {
      "%ZZA%",  "%zza%",         "a%%b",          "x%%",          "%%%ZZA%%%",  "%ZZA%%ZZB%",
      "%ZZ%%A%", "%ZZA,DFLT%",   "%NOPE,dflt%",   "%NOPE,%",      "%,dflt%",    "",
      "%ZZB%-%ZZA%-%ZZB%",       "plain text",    "%NOPE% and %NOPE%",
  };
  for (const char* line : lines) {
    TearDown();  // a fresh run per case
    SetUp();
    SymParm::add("ZZA", "one");
    SymParm::add("ZZB", "Two%");
    SymParm::add("ZZ%A", "odd");
    AString reference;
    ASSERT_TRUE(SymParm::resolve(AString(line), reference)) << line;
    const std::string before = messages();
    EXPECT_EQ(expand(std::string(line) + "\n"), reference.str() + "\n") << line;
    const std::string reported = messages().substr(before.size());
    // The reference expansion reported each use once; the template's does too.
    size_t uses = 0, at = 0;
    while ((at = before.find("NOPE", at)) != std::string::npos) ++uses, ++at;
    size_t reports = 0;
    at = 0;
    while ((at = reported.find("NOPE", at)) != std::string::npos) ++reports, ++at;
    EXPECT_EQ(reports, uses) << line << "\n" << reported;
  }
}

// The file list sets up its expansions once when nothing shows each one; a
// traced run expands each file on its own. Both write the same lines.
TEST_F(Host, TheFileListWritesTheSameWithAndWithoutATrace) {
  std::string out[2], said[2];
  for (int traced = 0; traced < 2; ++traced) {
    TearDown();  // a fresh run each way
    SetUp();
    // A file sees only its own rule's parameters: the keyed file after the
    // sequential one finds no record format, and no file finds the last
    // file's name in place of its own.
    writeTemplate("YRB2MVSI.TPL", "VSI %QYWDD% %QYWDSN% %QYWPTYPE% %QYWMBR% %QYWTEMPLATE% %QYWRECFM,NONE%\n");
    writeTemplate("YRB2MVSO.TPL", "VSO %QYWDD% %QYWTWASIZE%\n?DD?\n");
    writeTemplate("YRB2MSDI.TPL", "SDI %QYWDD% %QYWRECFM% %QYWLRECL% %QYWBLK% %QYWMBRPATH%\n");
    writeTemplate("YRB2MCAL.TPL", "CAL %QYWXAPP% %QYWDD,NONE% %QYWDSN,NONE%\n");
    if (traced) modYRBSPHST.get().start(AString(dir_ + "/t.trc"), 1);
    file("KSDS", 3, true, true);
    file("SEQF", 13, true, false)->recordLength = 100;
    file("KSD2", 17, true, false);
    new DDFile("CALLED", "", "", 0, 0, 0, 1, 0);
    // Each run has a folder of its own, named here by "<DIR>".
    auto inRun = [&](std::string text) {
      for (const std::string& d : {dir_, AString(dir_.c_str()).upperCase().str()})
        for (size_t at; (at = text.find(d)) != std::string::npos;) text.replace(at, d.size(), "<DIR>");
      return text;
    };
    out[traced] = inRun(expand("head %QYWPTYPE%\n?DD?\ntail %QYWPTYPE% %QYWMBR%\n"));
    said[traced] = inRun(messages());
    for (const char* p : kExpansionParameters) EXPECT_FALSE(SymParm::isDefined(p)) << p;
  }
  EXPECT_EQ(out[0], out[1]);
  EXPECT_NE(out[0].find("VSI KSDS DS.KSDS QYWJCX APP1 <DIR>/TPL\\YRB2MVSI.TPL NONE\nVSO KSDS 1024\n"), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("SDI SEQF FB 100 100 "), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("VSI KSD2 DS.KSD2 QYWJCX APP1 <DIR>/TPL\\YRB2MVSI.TPL NONE\n"), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("CAL CALLED NONE NONE\n"), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("tail QYWJCX APP1\n"), std::string::npos) << out[0];
  // The directive inside the output template is reported once per file that writes it.
  EXPECT_EQ(said[0], said[1]);
  EXPECT_NE(said[0].find(" 65, 2 YRB2MVSO.TPL "), std::string::npos) << said[0];
}

// Templates that name only a file's own parameters (and their own path) are
// the run job's common case; their lines must come out as the expansion of
// each file writes them: the values upper-cased, a name in any case, "%%",
// the cut at 72 characters, and a template that names a parameter the file
// does not define (the system number, in a DD statement) taking its default.
TEST_F(Host, TemplatesOfTheFilesOwnParametersWriteAsTheExpansionDoes) {
  const std::string first = "//KSDS DD DSN=DS.KSDS,DISP=SHR 100% " + std::string(36, 'P');
  for (int traced = 0; traced < 2; ++traced) {
    TearDown();  // a fresh run each way: untraced, the lines come from the values
    SetUp();
    writeTemplate("YRB2MVSI.TPL", "//%qywdd% DD DSN=%QYWDSN,X%,DISP=SHR 100%% " + std::string(60, 'P') +
                                      "\n%QYWTEMPLATE%\n\n");
    writeTemplate("YRB2MVSO.TPL", "//%QYWDD% DD DSN=%QYWDSN%,DISP=OLD\n");
    writeTemplate("YRB2MSDO.TPL", "SDO %QYWDD% %QYWRECFM% %QYWLRECL% %QYWBLK%\n");
    writeTemplate("YRB2MSDI.TPL", "SDI %QYWDD% %QYWRECFM% %QYWLRECL% %QYWBLK% %QYWSYSNUM,NONE%\n");
    if (traced) modYRBSPHST.get().start(AString(dir_ + "/t.trc"), 1);
    file("ksds", 3, true, true);
    DDFile* written = file("seqo", 10, false, true);
    written->recordLength = INT_MAX;
    written->hasVariableRecs = 1;
    file("seqi", 13, true, false)->recordLength = 0;
    file("none", 17, false, false);
    EXPECT_EQ(expand("?DD?\n"), first + "\n" + path("YRB2MVSI.TPL").substr(0, 72) +
                                     "\n\n//KSDS DD DSN=DS.KSDS,DISP=OLD\nSDO SEQO VB 2147483651 2147483655\n"
                                     "SDI SEQI FB 0 0 NONE\n")
        << traced;
    EXPECT_EQ(messages(), "") << traced;
    for (const char* p : kExpansionParameters) EXPECT_FALSE(SymParm::isDefined(p)) << p;
  }
}

// A folder named through a symbolic parameter is expanded, and its report
// made, for every file as when each file was expanded on its own.
TEST_F(Host, AFolderParameterIsReportedForEveryFile) {
  writeTemplate("YRB2MVSI.TPL", "VSI %QYWDD%\n");
  const std::string folder = dir_ + "/%NOPEDIR%out";
  taskSet.genOut = folder.c_str();
  file("KSD1", 3, true, false);
  file("KSD2", 3, true, false);
  file("KSD3", 3, true, false);
  EXPECT_EQ(expand("?DD?\n"), "VSI KSD1\nVSI KSD2\nVSI KSD3\n");
  size_t reports = 0, at = 0;
  const std::string said = messages();
  while ((at = said.find("NOPEDIR", at)) != std::string::npos) ++reports, ++at;
  EXPECT_EQ(reports, 4u) << said;  // the outer expansion and each file's
}

TEST_F(Host, AnUnclosedReferenceIsWrittenAsReadWithMessage65) {
  EXPECT_EQ(expand("ok\nX%QYWMBR\nnext %QYWMBR%\n"), "ok\nX%QYWMBR\nnext APP1\n");
  EXPECT_NE(messages().find(" 65, 2 T.TPL " + dir_ + "/OUT.JCX\r\n"), std::string::npos) << messages();
}

TEST_F(Host, TheTwaSizeNeverOverflows) {
  control_.twaOffset = INT_MAX;
  EXPECT_EQ(expand("%QYWTWASIZE%\n"), "2147484671\n");
}

TEST_F(Host, AnEmptyPartTypeDefinesOnlyTheTemplate) {
  SymParm::add("QYWMBR", "OUTER");
  EXPECT_EQ(expand("%QYWMBR% %QYWTEMPLATE%\n", false, ""), "OUTER " + path("T.TPL") + "\n");
}

TEST_F(Host, AStreamThatIsNotOpenIsAFailedCheck) {
  writeTemplate("T.TPL", "x\n");
  OutputFile closed;
  EXPECT_TRUE(severe([&] { m->processTemplate("APP1", "QYWJCX", "T.TPL", closed); }));
  EXPECT_NE(messages().find("3, YRBSPHST line "), std::string::npos) << messages();
  EXPECT_NE(messages().find(": \"outStream\""), std::string::npos) << messages();
}

TEST_F(Host, AMissingTemplateIsMessage2) {
  EXPECT_TRUE(severe([&] { m->processTemplate("APP1", "QYWJCX", "NONE.TPL", m->jcxStream); }));
  EXPECT_NE(messages().find("2, NONE.TPL"), std::string::npos) << messages();
  for (const char* p : kExpansionParameters) EXPECT_FALSE(SymParm::isDefined(p)) << p;
}

TEST_F(Host, TheLinkTemplateSeesItsOwnParameters) {
  m->linkTemplate = "LINK.TPL";
  m->linkTemplateDir = templates_.c_str();
  writeTemplate("LINK.TPL", "link %QYWPTYPE% %QYWTEMPLATE%\n?LINK?\n");
  EXPECT_EQ(expand("%QYWTEMPLATE%\n?LINK?\n%QYWPTYPE% %QYWTEMPLATE%\n"),
            path("T.TPL") + "\nlink QYWLED " + path("LINK.TPL") + "\n?LINK?\nQYWJCX " + path("T.TPL") + "\n");
  // The link directive inside the link template is an ordinary line.
  EXPECT_NE(messages().find(" 65, 2 LINK.TPL " + dir_ + "/OUT.JCX\r\n"), std::string::npos) << messages();
}

TEST_F(Host, BindTemplatesAreSoughtInTheBindFolderButTheCommonOne) {
  std::string bind = dir_ + "/bind";
  std::filesystem::create_directories(bind);
  m->bindTemplateDir = bind.c_str();
  writeTemplate("YRB2OPCA.TPL", "common\n");
  writeTemplate("YRB2XBND.TPL", "from templates\n");
  writeTemplate("YRB2XBND.TPL", "from bind\n", bind);
  writeTemplate("YRB2OPCA.TPL", "wrong\n", bind);
  m->processTemplate("APP1", "QYWBND", "YRB2OPCA.TPL", m->jcxStream);
  m->processTemplate("APP1", "QYWBND", "YRB2XBND.TPL", m->jcxStream);
  m->jcxStream.flush();
  EXPECT_EQ(written(), "common\nfrom bind\n");
}

TEST_F(Host, AJobCardIsUsedAsAPath) {
  std::string card = dir_ + "/cards/MYJOB.CARD";
  std::filesystem::create_directories(dir_ + "/cards");
  writeTemplate("MYJOB.CARD", "//%QYWMBR% JOB\n", dir_ + "/cards");
  writeTemplate("MYJOB.CARD", "wrong\n");
  taskSet.jobCardFileName = card.c_str();
  m->processTemplate("APP1", "JOB", taskSet.jobCardFileName, m->jcxStream);
  m->jcxStream.flush();
  EXPECT_EQ(written(), "//APP1 JOB\n");
}

TEST_F(Host, AJobCardThatIsNoRegularFileStopsTheRun) {
  // A link to a device would feed the job file without end.
  std::filesystem::create_symlink("/dev/zero", dir_ + "/ZERO.CARD");
  taskSet.jobCardFileName = (dir_ + "/ZERO.CARD").c_str();
  EXPECT_THROW(m->processTemplate("APP1", "JOB", taskSet.jobCardFileName, m->jcxStream), CndSevereError);
  EXPECT_NE(messages().find(" 75, " + dir_ + "/ZERO.CARD\r\n"), std::string::npos) << messages();
  m->jcxStream.flush();
  EXPECT_EQ(written(), "");
}

TEST_F(Host, AllocChoosesItsFamilyByTarget) {
  writeTemplate("YRB2MTED.TPL", "MT %QYWPTYPE% %QYWMBR%\n");
  writeTemplate("YRB2CVED.TPL", "CV %QYWPTYPE% %QYWMBR%\n");
  new DDFile("QYWDEST", "", "", 0, 0, 0, 0, 0);
  DDFile::list.first ? (void)(seqFirst<DDFile*>(DDFile::list)->element->isQYWDEST = 1) : (void)0;
  control_.targSys = 6;
  EXPECT_EQ(expand("?ALLOC?\n"), "MT QYWCLX APP1\n");
  control_.targSys = 17;
  EXPECT_EQ(expand("?ALLOC?\n"), "MT QYWCLX APP1\nCV QYWRXX APP1\n");
}

// Every rule of the DD writer, with its parameters.
TEST_F(Host, DdWriterRulesInTableOrder) {
  for (const char* t : {"YRB2MEZD", "YRB2MZOR", "YRB2MEZA"}) writeTemplate(std::string(t) + ".TPL", std::string(t) + "\n");
  writeTemplate("YRB2MHQU.TPL", "HQU %QYWDBD%\n");
  writeTemplate("YRB2MCAL.TPL", "CAL %QYWXAPP%\n");
  writeTemplate("YRB2MVSI.TPL", "VSI %QYWDD% %QYWDSN%\n");
  writeTemplate("YRB2MVSO.TPL", "VSO %QYWDD% %QYWDSN%\n");
  writeTemplate("YRB2MGSI.TPL", "GSI %QYWDD%\n");
  writeTemplate("YRB2MGSO.TPL", "GSO %QYWDD%\n");
  writeTemplate("YRB2MSDI.TPL", "SDI %QYWDD% %QYWRECFM% %QYWLRECL% %QYWBLK%\n");
  writeTemplate("YRB2MSDO.TPL", "SDO %QYWDD% %QYWRECFM% %QYWLRECL% %QYWBLK%\n");
  auto* both = new DDFile("DB1", "", "", 0, 0, 1, 1, 0);  // called and HQU: the database rule
  (void)both;
  new DDFile("CALLED", "", "", 0, 0, 0, 1, 0);
  new DDFile("QYWAPP", "", "", 0, 0, 0, 1, 0);
  file("KSDS", 3, true, true);
  file("PLUD", 11, false, true);
  auto* vb = file("SEQV", 10, false, true);
  vb->hasVariableRecs = 1;
  vb->recordLength = 100;
  file("SEQF", 13, true, false)->recordLength = 100;
  file("NONE", 10, false, false);
  file("ODD", 5, true, true);
  EXPECT_EQ(expand("?DD?\n"),
            "HQU DB1\nCAL CALLED\nYRB2MEZA\nVSI KSDS DS.KSDS\nVSO KSDS DS.KSDS\nGSO PLUD\n"
            "SDO SEQV VB 104 108\nSDI SEQF FB 100 100\n");
  for (const char* p : kExpansionParameters) EXPECT_FALSE(SymParm::isDefined(p)) << p;
}

TEST_F(Host, DlblWriterSkipsSavedSpoolFilesAndTracesUnknownTypes) {
  std::string trace = dir_ + "/t.trc";
  modYRBSPHST.get().start(AString(trace), 1);
  writeTemplate("YRB2VSEI.TPL", "SEI %QYWDLBL% %QYWSYSNUM% %QYWLRECL%\n");
  writeTemplate("YRB2VSEO.TPL", "SEO %QYWDLBL%\n");
  writeTemplate("YRB2VHQU.TPL", "HQU %QYWDLBL%\n");
  file("SEQ1", 10, true, false)->recordLength = 80;
  file("SPOOL", 10, true, true)->savedfileType = 14;
  new DDFile("DB1", "", "", 0, 0, 1, 0, 0);
  file("ODD", 5, true, true);
  EXPECT_EQ(expand("?DLBL?\n"), "SEI SEQ1 5 80\nHQU DB1\n");
  Module::Stream() << yflush;
  std::string t = readFile(trace);
  EXPECT_NE(t.find("<SPHST-J1>============= Host_TemplateMgr::processDlblFileList =================\n"
                   "<SPHST-J1>--> BAD FILE TYPE: ddName(ODD), type(5)\n<SPHST-J1>" +
                   std::string(70, '=') + "\n"),
            std::string::npos)
      << t;
  for (const char* p : kExpansionParameters) EXPECT_FALSE(SymParm::isDefined(p)) << p;
}

TEST_F(Host, AFileListDirectiveInsideAFileListTemplateIsAnOrdinaryLine) {
  writeTemplate("YRB2MEZD.TPL", "dest\n?DD?\n");
  new DDFile("QYWDEST", "", "", 0, 0, 0, 0, 0);
  seqFirst<DDFile*>(DDFile::list)->element->isQYWDEST = 1;
  EXPECT_EQ(expand("?DD?\n"), "dest\n?DD?\n");
  EXPECT_NE(messages().find(" 65, 2 YRB2MEZD.TPL " + dir_ + "/OUT.JCX\r\n"), std::string::npos) << messages();
}

// ---- the job file list ------------------------------------------------------------

class Jobs : public PrepRun {
 protected:
  void SetUp() override {
    PrepRun::SetUp();
    control_.targSys = 4;
    appl = new Tvl_Appl("APP1");
  }
  Tvl_Psb* psb(const char* name, std::vector<std::pair<uint8_t, const char*>> pcbs) {
    psbName_ = name;
    YrbMemberDefinition member{nullptr, psbName_.c_str(), "D", "T"};
    auto* p = new Tvl_Psb(&member);
    for (auto& [type, db] : pcbs) {
      PsbEntry e{};
      e.pcbType = type;
      std::strncpy(e.dbName, db, sizeof e.dbName - 1);
      seqAppend<Tvl_Pcb*>(p->pcbs, new Tvl_Pcb(&e));
    }
    appl->psbName = name;
    return p;
  }
  Tvl_File* modelFile(const char* name, uint8_t kind, const char* systemName = "SYS.NAME") {
    auto* f = new Tvl_File(AString(name));
    f->fileKind = f->nodeKind = kind;
    f->systemName = systemName;
    return f;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto* n = seqFirst<DDFile*>(DDFile::list); n; n = n->nextNode()) out.push_back(n->element->ddName.str());
    return out;
  }
  DDFile& at(size_t i) {
    auto* n = seqFirst<DDFile*>(DDFile::list);
    while (i-- && n) n = n->nextNode();
    return *n->element;
  }
  Tvl_Appl* appl = nullptr;
  std::string psbName_;
};

TEST_F(Jobs, DatabasesOnceEachWithoutWorkAndMessageDatabases) {
  psb("PSB1", {{1, "A"}, {1, "UQKWORK"}, {1, "A"}, {1, "B"}, {1, ""}, {1, "UQKMSG"}});
  EXPECT_TRUE(DDFile::collect(appl));
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(at(0).isHQU && at(1).isHQU);
  EXPECT_TRUE(DDFile::exists("A"));
  EXPECT_FALSE(DDFile::exists("a"));
}

TEST_F(Jobs, ZorbmpGivesOnePludEntry) {
  control_.targSys = 1;
  psb("PSB1", {{1, "A"}, {3, "P1"}, {3, "P2"}});
  DDFile::collect(appl);
  ASSERT_EQ(names(), (std::vector<std::string>{"ZORBMP-PLUD"}));
  EXPECT_EQ(at(0).fileType, 11);
  EXPECT_TRUE(at(0).isHQU && at(0).isZorbmpPlud);
}

TEST_F(Jobs, FilesByTypeAndTarget) {
  struct Case {
    int target;
    uint8_t kind;
    const char* name;
    int usageFlag;  // set before the collect; 0 none
    std::vector<std::string> expected;
    bool in, out, variable;
  } cases[] = {
      {4, 3, "KEYED", 0, {"KEYED"}, false, true, false},     // only written
      {4, 17, "KEYED", 11, {"KEYED"}, true, false, false},   // only read
      {4, 10, "SEQ", 10, {"SEQ"}, false, true, true},        // written, variable
      {4, 13, "SEQ", 0, {"SEQ"}, true, false, false},
      {4, 11, "PLUD", 9, {"PLUD"}, false, true, false},
      {6, 11, "PLUD", 9, {}, false, false, false},           // BAW has no PLUD entry
      {4, 12, "OTHER", 0, {}, false, false, false},
      {4, 10, "QYWPRINT", 0, {}, false, false, false},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh run per case
    SetUp();
    control_.targSys = c.target;
    Tvl_File* f = modelFile(c.name, c.kind);
    f->setGenName(c.name);
    f->text1 = "7";
    f->maxRecordSize = 120;
    if (c.usageFlag) f->usage[c.usageFlag] = 1;
    f->usage[7] = 1;
    modelFile("NOSYS", 3, "");  // no system name: skipped
    DDFile::collect(appl);
    EXPECT_EQ(names(), c.expected) << c.name << int(c.kind);
    if (!c.expected.empty()) {
      EXPECT_EQ(at(0).hasInput, c.in) << c.name;
      EXPECT_EQ(at(0).hasOutput, c.out) << c.name;
      EXPECT_EQ(at(0).hasVariableRecs, c.variable) << c.name;
      EXPECT_EQ(at(0).systemName.str(), "SYS.NAME");
      bool seq = c.kind == 10 || c.kind == 13;
      EXPECT_EQ(at(0).sysNumber.str(), seq ? "7" : "");
      EXPECT_EQ(at(0).recordLength, seq ? 120 : 0);
      EXPECT_EQ(at(0).savedfileType, seq ? c.kind : 0);
    }
  }
}

TEST_F(Jobs, AnotherTargetIsAFailedCheckAndAddsNothing) {
  control_.targSys = 5;
  appl->usesQYWDEST = 1;
  EXPECT_TRUE(severe([&] { DDFile::collect(appl); }));
  EXPECT_TRUE(names().empty());
  EXPECT_NE(messages().find("3, YRBSPDDF line "), std::string::npos) << messages();
  EXPECT_NE(messages().find(": \"(taskSet.targSys()==system_KROBATCH) || (taskSet.targSys()==system_BAW) || "
                            "(taskSet.targSys()==system_ZORBMP) || (taskSet.targSys()==system_YULBATCH) || "
                            "(taskSet.targSys()==system_JW) || (taskSet.targSys()==system_JWBATCH)\""),
            std::string::npos)
      << messages();
}

TEST_F(Jobs, TheListGrowsAcrossApplications) {
  appl->usesQYWDESTP = 1;
  seqAppend<AString>(appl->calledApplNames, AString("SUB1"));
  appl->usesQYWAPP = 1;
  DDFile::collect(appl);
  auto* second = new Tvl_Appl("APP2");
  second->usesQYWDEST = 1;
  DDFile::collect(second);
  EXPECT_EQ(names(), (std::vector<std::string>{"QYWDEST", "SUB1", "QYWAPP", "QYWDEST"}));
  EXPECT_TRUE(at(0).isQYWDEST && at(3).isQYWDEST);
  EXPECT_TRUE(at(1).isCalledApp && at(2).isCalledApp);
}

TEST_F(Jobs, NothingToAllocateLeavesTheListUnchanged) {
  DDFile::collect(appl);
  EXPECT_TRUE(names().empty());
}

TEST_F(Jobs, DumpWritesEveryFieldOfEveryEntry) {
  std::string trace = dir_ + "/d.trc";
  modYRBSPDDF.get().start(AString(trace), 1);
  std::string before = readFile(trace);
  Module::Stream() << yflush;
  before = readFile(trace);
  auto* e = new DDFile("IN1", "DS.IN1", "5", 10, 14, 0, 0, 0);
  e->hasInput = 1;
  DDFile::dump();
  Module::Stream() << yflush;
  EXPECT_EQ(readFile(trace).substr(before.size()),
            "<SPDDF-G0>==========  DDFile::dump()  ==========\n"
            "--> ddName          (IN1)\n"
            "--> systemName      (DS.IN1)\n"
            "--> sysNumber       (5)\n"
            "--> fileType        (10)\n"
            "--> savedfileType   (14)\n"
            "--> isHQU           (isFalse)\n"
            "--> isCalledApp     (isFalse)\n"
            "--> isZorbmpPlud    (isFalse)\n"
            "--> hasInput        (isTrue)\n"
            "--> hasOutput       (isFalse)\n"
            "--> hasVariableRecs (isFalse)\n"
            "--> isQYWDEST       (isFalse)\n"
            "  -----------------------------------------------  \n"
            "==============================================\n");
}

}  // namespace

namespace {

// A manager that runs its table steps in the add frame and counts its opens and closes.
struct FramedMgr : Host_TemplateMgr {
  int opens = 0, closes = 0, steps = 0;
  bool openResult = true;
  ABoolean open() override {
    ++opens;
    return openResult;
  }
  ABoolean close() override {
    ++closes;
    return 7;
  }
  ABoolean add(Tvl_Table*) override {
    return addFrame("FramedMgr::add(Tvl_Table const *aTable)", [&] { ++steps; });
  }
};

class Frame : public PrepRun {};

TEST_F(Frame, OrdinaryAndConfigurationManagedRuns) {
  struct Case {
    bool lorn, openResult;
    int opens, closes, steps;
    ABoolean result;
  } cases[] = {{false, true, 0, 0, 1, 1}, {true, true, 1, 1, 1, 7}, {true, false, 1, 1, 0, 7}};
  for (const Case& c : cases) {
    FramedMgr m;
    m.isLORN = c.lorn;
    m.openResult = c.openResult;
    EXPECT_EQ(m.add(static_cast<Tvl_Table*>(nullptr)), c.result);
    EXPECT_EQ(m.opens, c.opens);
    EXPECT_EQ(m.closes, c.closes);
    EXPECT_EQ(m.steps, c.steps);
  }
}

TEST_F(Frame, AStreamInErrorIsAFailedCheck) {
  FramedMgr m;
  m._doExecFlag = 1;
  // A write to a full device puts the stream in its error state when its
  // lines are handed to the system.
  m.jcxStream.open("/dev/full", kModeOutput, 0);
  m.jcxStream << "x" << yendl;
  EXPECT_TRUE(severe([&] { m.jcxStream << yflush; }));
  EXPECT_FALSE(m.jcxStream.good());
  clearMessages();
  EXPECT_TRUE(severe([&] { m.add(static_cast<Tvl_Table*>(nullptr)); }));
  EXPECT_NE(messages().find(": \"!_doExecFlag || jcxStream.good()\""), std::string::npos) << messages();
  EXPECT_EQ(m.steps, 0);
}

}  // namespace
