// The manager family, its factory, directories, preparation settings, the
// generated-parts table and the authored template set.
#include <cstring>
#include <typeinfo>

#include "prep_fixture.h"

namespace {

// Each test below names an environment, lets manager() build the matching manager, and then looks
// at TemplateMgr::tm, the files under dir_ or the reported messages. Settings must be in place
// before manager() is called, because creation also opens the run files.
class Framework : public PrepRun {};

// typeid on the dereferenced pointer gives the class of the created object, not the declared
// TemplateMgr. JWJIX and JWBATCH share one class.
TEST_F(Framework, QywenvSelectsTheManagerClass) {
  struct Case {
    const char* env;
    const std::type_info& type;
  } cases[] = {{"ZORBMP", typeid(ZORBMP_TemplateMgr)},     {"ZORVS", typeid(ZORVS_TemplateMgr)},
               {"KROTOVA", typeid(KROTOVA_TemplateMgr)},   {"KROBATCH", typeid(KROBATCH_TemplateMgr)},
               {"QL5TOVA", typeid(QL5TOVA_TemplateMgr)},   {"BAW", typeid(BAW_TemplateMgr)},
               {"YULBATCH", typeid(YULBATCH_TemplateMgr)}, {"YULTOVA", typeid(YULTOVA_TemplateMgr)},
               {"KS700", typeid(KS700_TemplateMgr)},       {"JWJIX", typeid(JW_TemplateMgr)},
               {"JWBATCH", typeid(JW_TemplateMgr)}};
  for (const Case& c : cases) {
    // createTemplateMgr keeps an existing manager, so this call has to yield a fresh one per row;
    // otherwise the second row would still see the ZORBMP class.
    TemplateMgr* m = manager(c.env);
    ASSERT_NE(m, nullptr) << c.env;
    EXPECT_EQ(typeid(*m), c.type) << c.env;
    // The cast must fail exactly when the environment is QL5TOVA: that manager stands outside the
    // Host_TemplateMgr branch, while the other rows belong to it.
    EXPECT_EQ(dynamic_cast<Host_TemplateMgr*>(m) == nullptr, std::string(c.env) == "QL5TOVA") << c.env;
  }
  EXPECT_NE(dynamic_cast<KRO_TemplateMgr*>(manager("BAW")), nullptr);
  EXPECT_NE(dynamic_cast<YUL_TemplateMgr*>(manager("YULTOVA")), nullptr);
}

// The bad values include "JW", which is only the beginning of two valid names, so a prefix match
// is not enough.
TEST_F(Framework, AnUnknownQywenvIsSevereAndLeavesNoManager) {
  for (const char* env : {"KROX", "JW", ""}) {
    clearMessages();
    // Reset per pass, so that the 12 checked below comes from this value and not from the one
    // before it.
    Condition::returnCode = 0;
    EXPECT_TRUE(severe([&] { manager(env); })) << env;
    EXPECT_EQ(TemplateMgr::tm, nullptr);
    EXPECT_NE(messages().find("62, YRBSPTPL Invalid value for QYWENV"), std::string::npos) << messages();
    EXPECT_EQ(Condition::returnCode, 12);
  }
  // Counts the entries of the template folder; the default-constructed iterator is the end. A
  // refused environment leaves nothing behind there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ + "/tpl"), {}), 0);
}

// The flags are compared as well as the pointer, because a second create could keep the object and
// still reset its state.
TEST_F(Framework, ASecondCreateKeepsTheFirstManager) {
  control_.genPrepJcl = 1;
  control_.genExecJcl = 0;
  taskSet.mbrName = "RUN";
  // Preparation is switched on, so the templates have to exist before the manager opens.
  writeTemplate("YRB2OPPC.TPL", "x\n");
  writeTemplate("YRB2CPXP.TPL", "x\n");
  TemplateMgr* first = manager("JWJIX");
  // Changes the environment to one with a different class, so a create that looked at it again
  // would give itself away.
  SymParm::add("QYWENV", "QL5TOVA");
  EXPECT_FALSE(TemplateMgr::createTemplateMgr());
  EXPECT_EQ(TemplateMgr::tm, first);
  EXPECT_TRUE(first->_doPrepFlag);
  EXPECT_FALSE(first->_doExecFlag);
  EXPECT_FALSE(first->isLORN);
}

// The first close sets tm to null and the second must accept that null without reporting anything.
TEST_F(Framework, CloseAndDeleteTwiceDoesNothingMore) {
  manager("KS700");
  TemplateMgr::closeAndDelete();
  EXPECT_EQ(TemplateMgr::tm, nullptr);
  TemplateMgr::closeAndDelete();
  EXPECT_EQ(TemplateMgr::tm, nullptr);
  EXPECT_EQ(messages(), "");
}

// An empty setting stays "." and is not made absolute, while a relative one is joined to the
// current folder. Separators, "." and ".." are normalized and parameters expanded on the way.
TEST_F(Framework, ResolvePathKinds) {
  TemplateMgr* m = manager("JWJIX");
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  // The settings are held outside the test body, so the pointer stored in control_ remains valid
  // during TearDown.
  YrbPrepSettings& prep = prep_;
  // Backslashes count as separators and ".." removes the folder before it: dest/sub/../out becomes
  // dest/out under the current folder.
  prep.destDir = "dest\\sub\\..\\out\\";
  control_.prepSettings = &prep;
  taskSet.userLinkEditFileName = "";
  taskSet.userBindFileName = "/abs//bind/./dir/";
  taskSet.templateDir = "t\\%QYWENV%";
  taskSet.genOut = "";
  struct Case {
    TemplateMgr::Enum_PathTypes kind;
    std::string expected;
  } cases[] = {{TemplateMgr::pathType_GenOut, "."},
               {TemplateMgr::pathType_Template, dir_ + "/t/JWJIX"},
               {TemplateMgr::pathType_PrepDest, dir_ + "/dest/out"},
               {TemplateMgr::pathType_UserLinkEdit, "."},
               {TemplateMgr::pathType_UserBind, "/abs/bind/dir"}};
  for (const Case& c : cases) {
    // The old content must be replaced; appending would give "old." for the first row.
    AString path("old");
    m->resolvePath(c.kind, path);
    EXPECT_EQ(path.str(), c.expected) << int(c.kind);
  }
  AString path;
  // 5 is none of the kinds in the table and must be refused with a severe error instead of
  // yielding a path.
  EXPECT_TRUE(severe([&] { m->resolvePath(static_cast<TemplateMgr::Enum_PathTypes>(5), path); }));
  EXPECT_NE(messages().find("62, YRBSPTPL Invalid resolvePath parameter"), std::string::npos) << messages();
}

// With no output folder set, QYWMBRPATH expands to "." and the member file is created relative to
// the current folder, hence the chdir first.
TEST_F(Framework, UnsetOutputFolderWritesIntoTheCurrentFolder) {
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  taskSet.genOut = "";
  control_.genPrepJcl = 1;
  SymParm::add("QYWGMBR", "PAY01");
  writeTemplate("YRB2OPPO.TPL", "%QYWMBRPATH%\n");
  writeTemplate("YRB2OPXP.TPL", "%QYWMBRPATH%\n");
  manager("QL5TOVA");
  TemplateMgr::tm->prpStream.flush();  // the lines stay buffered until the run closes it
  EXPECT_EQ(readFile(dir_ + "/PAY01.PRP"), ".\n");
}

TEST_F(Framework, ConfiguredOutputFolderIsExpandedAndMadeAbsolute) {
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  // The test does not create this folder, so the files found at the end show that the run made it.
  taskSet.genOut = "gen/%QYWENV%/";
  control_.genPrepJcl = 1;
  SymParm::add("QYWGMBR", "RUN");
  writeTemplate("YRB2OPPO.TPL", "%QYWGENOUT%\n");
  writeTemplate("YRB2OPXP.TPL", "say 'head'\n");
  TemplateMgr* m = manager("QL5TOVA");
  AString out;
  m->resolvePath(TemplateMgr::pathType_GenOut, out);
  EXPECT_EQ(out.str(), dir_ + "/gen/QL5TOVA");
  // Closing writes out the buffered lines; reading earlier could find the file incomplete.
  TemplateMgr::closeAndDelete();
  // Only the first line is compared: the path's length plus one for the line feed. The parameter's
  // value is upper-cased, while the folder on disk keeps its case.
  EXPECT_EQ(readFile(dir_ + "/gen/QL5TOVA/RUN.PRP").substr(0, out.length() + 1), std::string(out.upperCase().str()) + "\n");
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/gen/QL5TOVA/RUN.RXP"));
}

// Both kinds of slash are refused, on any platform, as is "..". The refusal comes before the
// stream is opened, so it stays closed.
TEST_F(Framework, MemberNamesThatLeaveTheOutputFolderAreRefused) {
  TemplateMgr* m = manager("JWJIX");
  for (const char* name : {"../X", "A/B", "A\\B", ".."}) {
    clearMessages();
    OutputFile f;
    EXPECT_TRUE(severe([&] { m->openMemberFile(name, ".PPT", f); })) << name;
    EXPECT_NE(messages().find("58, "), std::string::npos) << messages();
    EXPECT_FALSE(f.isOpen());
  }
  OutputFile f;
  m->openMemberFile("GOOD", ".PPT", f);
  EXPECT_TRUE(f.isOpen());
  // The stream reports its name with a backslash before the member, although the folder part has
  // forward slashes.
  EXPECT_EQ(f.name().str(), dir_ + "\\GOOD.PPT");
}

// The directory and template arguments are results too. If the user's own file exists, both are
// set to it; if not, the directory becomes the template folder and the template name stays as
// passed in.
TEST_F(Framework, FindUserTemplate) {
  auto* m = dynamic_cast<Host_TemplateMgr*>(manager("JWJIX"));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  // An empty folder setting means the current folder, which the chdir above made dir_.
  taskSet.userLinkEditFileName = "";
  std::ofstream(dir_ + "/APP1.LED") << "own\n";
  AString directory, templ("YRB2MLKA.TPL");
  m->findUserTemplate("APP1.LED", directory, templ, TemplateMgr::pathType_UserLinkEdit);
  EXPECT_EQ(directory.str(), ".");
  EXPECT_EQ(templ.str(), "APP1.LED");

  // The previous call replaced this name with APP1.LED, so the default has to be put back before
  // the fallback is tried.
  templ = "YRB2MLKA.TPL";
  m->findUserTemplate("APP2.LED", directory, templ, TemplateMgr::pathType_UserLinkEdit);
  EXPECT_EQ(directory.str(), templates_);
  EXPECT_EQ(templ.str(), "YRB2MLKA.TPL");

  std::filesystem::create_directories(dir_ + "/bind");
  std::ofstream(dir_ + "/bind/APP3.BDC") << "own\n";
  taskSet.userBindFileName = (dir_ + "\\bind\\").c_str();
  templ = "YRB2MBND.TPL";
  m->findUserTemplate("APP3.BDC", directory, templ, TemplateMgr::pathType_UserBind);
  // The backslashes of the setting come back as slashes and the trailing one is gone.
  EXPECT_EQ(directory.str(), dir_ + "/bind");
  EXPECT_EQ(templ.str(), "APP3.BDC");
}

// Opening defines the settings as symbolic parameters on top of existing ones and removes them
// afterwards. A definition made earlier is hidden meanwhile and must reappear unchanged.
TEST_F(Framework, PrepSettingsHideEarlierDefinitionsOnlyDuringOpen) {
  control_.genPrepJcl = 1;
  SymParm::add("QYWGMBR", "RUN");
  SymParm::addVerbatim("QYWPREPDESTHOST", "earlier");
  YrbPrepSettings& prep = prep_;
  prep.sqlDb = "salesdb";
  prep.destHost = "Host.Example";
  prep.destUid = "Uid";
  prep.transferType = "tcpip";
  control_.prepSettings = &prep;
  taskSet.convTableName = "conv1";
  writeTemplate("YRB2OPPO.TPL",
                "%QYWPREPSQLDB%|%QYWPREPDESTHOST%|%QYWPREPDESTUID%|%QYWTRANSFERTYPE%|"
                "%QYWCONVERSIONTABLE%|%QYWPREPDBUSER%|%QYWPREPDESTDIR%\n");
  writeTemplate("YRB2OPXP.TPL", "x\n");
  manager("QL5TOVA");
  TemplateMgr::tm->prpStream.flush();
  // The database, transfer type and conversion table are upper-cased, host and user ID keep their
  // case. The unset database user gives an empty field, and the unset folder gives ".".
  EXPECT_EQ(readFile(dir_ + "/RUN.PRP"), "SALESDB|Host.Example|Uid|TCPIP|CONV1||.\n");
  EXPECT_EQ(value("QYWPREPDESTHOST").str(), "earlier");
  // None of these was defined beforehand, so one still defined here would have leaked out of the
  // open.
  for (const char* name : {"QYWPREPSQLDB", "QYWPREPDBUSER", "QYWPREPDBPASSWORD", "QYWPREPDESTUID",
                           "QYWPREPDESTPASSWORD", "QYWPREPDESTDIR", "QYWPREPSESSION", "QYWPREPDESTACCOUNT",
                           "QYWPREPFTPCMDDBCS", "QYWPREPFTPCMDSBCS", "QYWPREPSENDCMDDBCS", "QYWTRANSFERTYPE",
                           "QYWCONVERSIONTABLE"})
    EXPECT_FALSE(SymParm::isDefined(name)) << name;
}

TEST_F(Framework, SettersUpperCaseButOnTheMidrangeTarget) {
  TemplateMgr::setSymParm("QYWA", "low");
  TemplateMgr::setSymParmAsIs("QYWB", "low");
  // Target 11 turns the upper-casing off in setSymParm itself; QYWA was set before this line and
  // is therefore stored as LOW.
  control_.targSys = 11;
  TemplateMgr::setSymParm("QYWC", AString("low"));
  EXPECT_EQ(value("QYWA").str(), "LOW");
  EXPECT_EQ(value("QYWB").str(), "low");
  EXPECT_EQ(value("QYWC").str(), "low");
}

// ---- generated parts ----------------------------------------------------------------

class Parts : public PrepRun {
 protected:
  // Room for 50 entries of 24 bytes: a 12-byte name, a zero byte, 3 filler bytes, then kind and
  // flag as 4-byte words.
  unsigned char table[1200];
  void SetUp() override {
    PrepRun::SetUp();
    std::memset(table, 0, sizeof table);
    // Marks the filler at offsets 13 to 15, so that an add which writes there shows up in the
    // comparisons.
    for (size_t i = 0; i < 50; ++i) std::memset(table + i * 24 + 13, 0xEE, 3);  // never written
    GeneratedParts::table = table;
  }
  void TearDown() override {
    // The table is a member of this fixture; a pointer left in the static would dangle once the
    // test object is destroyed.
    GeneratedParts::table = nullptr;
    PrepRun::TearDown();
  }
  std::string entry(size_t i) { return std::string(reinterpret_cast<char*>(table + i * 24), 24); }
  // Builds the expected entry. resize both pads and cuts: PAY01.CBL gains three blanks,
  // PAYROLL1FM.FMT is cut to PAYROLL1FM.F.
  static std::string bytesOf(const std::string& name, uint32_t kind, uint32_t flag) {
    std::string e = name;
    e.resize(12, ' ');
    e += '\0';
    e += "\xEE\xEE\xEE";
    // Lowest byte first, whatever the host's byte order: 5 becomes 05 00 00 00.
    for (uint32_t v : {kind, flag})
      for (int k = 0; k < 4; ++k) e += static_cast<char>((v >> (8 * k)) & 0xFF);
    return e;
  }
};

TEST_F(Parts, RecordsGoToTheFirstFreeEntry) {
  for (int i = 0; i < 3; ++i) GeneratedParts::add(AString("F") + AString(i), 1, 5);
  GeneratedParts::add("PAY01.CBL", 2, 5);
  EXPECT_EQ(entry(3), bytesOf("PAY01.CBL", 2, 5));
  // A zero first byte is what marks an entry as free. The rest of the old record remains, so the
  // next add must overwrite name, kind and flag completely.
  table[24] = 0;  // the caller frees entry 1
  GeneratedParts::add("PAYROLL1FM.FMT", 1, 1);
  EXPECT_EQ(entry(1), bytesOf("PAYROLL1FM.F", 1, 1));
  EXPECT_EQ(entry(0), bytesOf("F0", 1, 5));
  EXPECT_EQ(entry(2), bytesOf("F2", 1, 5));
  // The entry after the last record is still as SetUp left it.
  EXPECT_EQ(entry(4), std::string(13, '\0') + "\xEE\xEE\xEE" + std::string(8, '\0'));
}

TEST_F(Parts, KindAndFlagAreLittleEndianWords) {
  GeneratedParts::add("PAY01.CBL", 2, 5);
  // The explicit length is needed because the literal contains zero bytes, at which a plain
  // conversion would stop.
  EXPECT_EQ(entry(0).substr(16), std::string("\x02\0\0\0\x05\0\0\0", 8));
  EXPECT_EQ(entry(0).substr(0, 13), std::string("PAY01.CBL   \0", 13));
}

TEST_F(Parts, AFullTableDropsFurtherRecordsAndDuplicatesTakeTwoEntries) {
  GeneratedParts::add("SAME.CBL", 1, 5);
  GeneratedParts::add("SAME.CBL", 1, 5);
  EXPECT_EQ(entry(0), entry(1));
  // Entries 0 and 1 hold the duplicates, so these 48 records fill the table up to entry 49 and the
  // next one finds no room.
  for (int i = 2; i < 50; ++i) GeneratedParts::add(AString("N") + AString(i), 2, 2);
  unsigned char before[1200];
  std::memcpy(before, table, sizeof table);
  GeneratedParts::add("LAST.CBL", 1, 5);
  EXPECT_EQ(std::memcmp(before, table, sizeof table), 0);
}

TEST_F(Parts, NoTableRecordsNothing) {
  GeneratedParts::table = nullptr;
  GeneratedParts::add("X.CBL", 1, 5);  // no table: nothing to write, no crash
  // The array still exists, only the pointer is null; its bytes must be the zeros and markers from
  // SetUp.
  for (unsigned char b : table) ASSERT_TRUE(b == 0 || b == 0xEE);
}

// ---- the authored template set ---------------------------------------------------------

TEST(AuthoredTemplates, FollowTheHouseRules) {
  const std::string folder = std::string(OUTPUT_DIR) + "/templates";
  size_t count = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    ++count;
    const std::string name = e.path().filename().string();
    const std::string text = readFile(e.path().string());
    // An assertion that ends the test, because back() below is undefined on an empty string.
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.back(), '\n') << name;
    EXPECT_EQ(text.find('\r'), std::string::npos) << name;
    // Keeps the two password parameters out of the templates, and so out of the text expanded from
    // them.
    EXPECT_EQ(text.find("QYWPREPDBPASSWORD"), std::string::npos) << name;
    EXPECT_EQ(text.find("QYWPREPDESTPASSWORD"), std::string::npos) << name;
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    // After this loop n is the number of lines, which the second pass needs to recognize the last
    // one.
    while (std::getline(lines, line)) {
      ++n;
      // 72 is also the width at which expansion cuts lines of the job stream.
      EXPECT_LE(line.size(), 72u) << name << " line " << n;
    }
    // Several statements: a comment that names the template comes first. One
    // statement continued over lines ("," or "+" at the end of each but the last) needs none.
    const std::string first = text.substr(0, text.find('\n'));
    bool oneStatement = true;
    {
      // A second pass over the same text: each line before the last must end in "," or "+", and an
      // empty line there also counts as a break. A template of one line thus passes as one
      // statement.
      std::istringstream again(text);
      int k = 0;
      for (std::string l; std::getline(again, l);)
        if (++k < n && (l.empty() || (l.back() != ',' && l.back() != '+'))) oneStatement = false;
    }
    if (!oneStatement) {
      EXPECT_NE(first.find(name), std::string::npos) << name;
    }
  }
  // Counts the folder's entries, so adding or removing a template means changing this number.
  EXPECT_EQ(count, 152u);
}

TEST(AuthoredTemplates, EveryTargetHasItsTemplates) {
  const std::string folder = std::string(OUTPUT_DIR) + "/templates/";
  // Name stems by target; each stem with the listed last letters.
  const std::vector<std::pair<const char*, const char*>> stems = {
      {"YRB2OPP", "MVC4"}, {"YRB2MBD", "ABCDEFG"}, {"YRB2MCC", "MR"},  {"YRB2MCP", "ABCD"},  {"YRB2MEB", "ABCDE"},
      {"YRB2MEI", "AB"},   {"YRB2MET", "ABCD"},    {"YRB2MJO", "B"},   {"YRB2MLK", "ABCDEF"}, {"YRB2MMC", "AB"},
      {"YRB2MMS", "TU"},   {"YRB2MMT", "F"},       {"YRB2MPB", "ABC"}, {"YRB2MPC", "AB"},    {"YRB2MPI", "ABCDE"},
      {"YRB2MPR", "E"},    {"YRB2MPT", "AB"},      {"YRB2MPX", "CFPS"}, {"YRB2VCC", "MR"},   {"YRB2VCP", "ABCD"},
      {"YRB2VEB", "ABCDE"}, {"YRB2VJO", "B"},      {"YRB2VLB", "ABCD"}, {"YRB2VLC", "ABCD"}, {"YRB2VMF", "M"},
      {"YRB2VPB", "ABCD"}, {"YRB2VPC", "AB"},      {"YRB2VPE", "J"},   {"YRB2VTC", "L"},     {"YRB2CER", "AB"},
      {"YRB2CLK", "ABCD"}, {"YRB2CPX", "CFP"},     {"YRB24EB", "C"},   {"YRB24EE", "C"},     {"YRB24PB", "CJ"},
      {"YRB24PE", "CJ"},   {"YRB24PS", "MC"},      {"YRB24PM", "N"},   {"YRB24PC", "L"},     {"YRB24PP", "M"},
      {"YRB24TA", "M"},    {"YRB24TC", "M"},       {"YRB24TE", "M"},   {"YRB24TM", "J"}};
  size_t names = 0;
  for (const auto& [stem, lasts] : stems)
    for (const char* c = lasts; *c; ++c, ++names) {
      // Stem, letter and extension form the name: "YRB2OPP" with "M" gives YRB2OPPM.TPL.
      const std::string name = std::string(stem) + *c + ".TPL";
      EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
    }
  // Guards the table itself: a letter dropped from it by mistake would otherwise just mean one
  // check fewer.
  EXPECT_EQ(names, 110u);
  // The directives where the jobs need them.
  const std::vector<std::pair<std::string, std::vector<std::string>>> directives = {
      {"?DD?", {"YRB2MEBA", "YRB2MEBB", "YRB2MEBC", "YRB2MEBD", "YRB2MEBE", "YRB2MEIA", "YRB2MEIB"}},
      {"?ALLOC?", {"YRB2META", "YRB2METB", "YRB2METC", "YRB2METD", "YRB2CERA", "YRB2CERB"}},
      {"?DLBL?", {"YRB2VEBA", "YRB2VEBB", "YRB2VEBC", "YRB2VEBD", "YRB2VEBE"}},
      {"?LINK?", {"YRB2VPCA", "YRB2VPCB", "YRB2VPBA", "YRB2VPBB", "YRB2VPBC", "YRB2VPBD"}}};
  // A directive counts only when it fills a whole line. The line feed put before the text lets one
  // on the first line match too.
  for (const auto& [directive, holders] : directives)
    for (const std::string& h : holders)
      EXPECT_NE(("\n" + readFile(folder + h + ".TPL")).find("\n" + directive + "\n"), std::string::npos)
          << h << " " << directive;
  // Message templates name the table.
  for (const char* m : {"YRB24TCM", "YRB24TAM", "YRB24TEM"})
    EXPECT_NE(readFile(folder + m + ".TPL").find("%QYWTBLNAME%"), std::string::npos) << m;
}

}  // namespace
