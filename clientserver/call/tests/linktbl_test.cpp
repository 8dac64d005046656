// Linkage tables: the scanner, matching, the caches and filling a description.
#include "test_support.h"

using namespace wnqtest;

namespace {

class CallLinkTable : public Scratch {
 protected:
  void SetUp() override {
    Scratch::SetUp();
    uint32_t one = 1;
    ASSERT_EQ(CMINIT(&session, &comp, 0, &one), 0);
  }
  void TearDown() override {
    CMCLOSE(session, &comp);
    Scratch::TearDown();
  }
  // Reads the description for an application from a default table of this text.
  int32_t lookup(const std::string& table, const char* application, CmLinkDesc* link) {
    write("default.lnk", table);
    setEnv("WNQLINKTBL", path("default.lnk"));
    wnq::freeLinkCaches(session);
    return CMReadFromLinkTbl(session, application, link, &comp);
  }
  uint32_t reason() const { return comp.reasonCode; }
  CmSession* session = nullptr;
  Cmcomp comp{};
};

TEST_F(CallLinkTable, EntryFillsTheDescription) {
  CmLinkDesc link{};
  ASSERT_EQ(lookup(":CALLLINK applname=PAYROLL remotecomtype=tcpip serverid=SRV1.", "PAYROLL", &link), 0);
  uint32_t protocol = link.Protocol, form = link.Parmform, app = link.AppType, luw = link.LuwType;
  EXPECT_EQ(protocol, 19u);
  EXPECT_EQ(form, 1u);
  EXPECT_EQ(app, 0u);
  EXPECT_EQ(luw, 0u);
  EXPECT_STREQ(link.ServerId, "SRV1");
  EXPECT_STREQ(link.Library, "PAYROLL");
  EXPECT_STREQ(link.ExtName, "PAYROLL");
  EXPECT_STREQ(link.eyeCatcher, "COD");
}

TEST_F(CallLinkTable, EveryKeyword) {
  CmLinkDesc link{};
  ASSERT_EQ(lookup(":calllink applname=ACCT library=LIB1 linktype=dynamic externalname=EXT1\n"
                   "  parmform=OSLINK remotecomtype=DCE remoteapptype=kmx contable=UQKCNENU\n"
                   "  location=HOST1 serverid=S1 luwcontrol=server providerURL=\"http://x.y:80/p\"\n",
                   "acct", &link),
            0);
  uint32_t protocol = link.Protocol, form = link.Parmform, app = link.AppType, luw = link.LuwType;
  EXPECT_EQ(protocol, 13u);
  EXPECT_EQ(form, 0u);
  EXPECT_EQ(app, 2u);
  EXPECT_EQ(luw, 1u);
  EXPECT_STREQ(link.Library, "LIB1");
  EXPECT_STREQ(link.ExtName, "EXT1");
  EXPECT_STREQ(link.ConversionTable, "UQKCNENU");
  EXPECT_STREQ(link.Location, "HOST1");
  EXPECT_STREQ(link.providerURL, "http://x.y:80/p");
}

TEST_F(CallLinkTable, WildcardsAndFileOrder) {
  const std::string table =
      ":calllink applname=PAY* serverid=PREFIX.\n"
      ":calllink applname=PAYROLL serverid=EXACT.\n"
      ":calllink applname=* serverid=ALL.\n";
  struct Case {
    const char* application;
    const char* server;
  } cases[] = {{"PAYROLL", "PREFIX"}, {"payment", "PREFIX"}, {"PA", "ALL"}, {"OTHER", "ALL"}};
  for (const auto& c : cases) {
    CmLinkDesc link{};
    ASSERT_EQ(lookup(table, c.application, &link), 0) << c.application;
    EXPECT_STREQ(link.ServerId, c.server) << c.application;
  }
}

TEST_F(CallLinkTable, ScannerRules) {
  CmLinkDesc link{};
  // Quoted values keep colons, slashes and periods; unquoted ones end there.
  ASSERT_EQ(lookup(":calllink applname=A providerURL=\"http://h:1/a.b\" serverid=S.", "A", &link), 0);
  EXPECT_STREQ(link.providerURL, "http://h:1/a.b");
  EXPECT_STREQ(link.ServerId, "S");
  link = {};
  ASSERT_EQ(lookup(":calllink applname=A providerURL=http://h serverid=S.", "A", &link), 0);
  EXPECT_STREQ(link.providerURL, "http");
  EXPECT_STREQ(link.ServerId, "");  // the entry ended at the colon
  // A colon that closes an entry starts the next one.
  link = {};
  ASSERT_EQ(lookup(":calllink applname=A serverid=S1:calllink applname=B serverid=S2.", "B", &link), 0);
  EXPECT_STREQ(link.ServerId, "S2");
  // Comments between attributes are skipped.
  link = {};
  ASSERT_EQ(lookup(":calllink applname=A /* a comment. with: stops */ serverid=S3.", "A", &link), 0);
  EXPECT_STREQ(link.ServerId, "S3");
  // A keyword followed by a newline and then "=".
  link = {};
  ASSERT_EQ(lookup(":calllink applname=A serverid\n   =S4.", "A", &link), 0);
  EXPECT_STREQ(link.ServerId, "S4");
  // Unknown coded values and keywords leave the fields alone.
  link = {};
  ASSERT_EQ(lookup(":calllink applname=A remotecomtype=PIGEON colour=red.", "A", &link), 0);
  uint32_t protocol = link.Protocol;
  EXPECT_EQ(protocol, 0u);
  // Tokens outside entries are skipped.
  link = {};
  ASSERT_EQ(lookup("junk words :notatag applname=X\n:calllink applname=A serverid=S5.", "X", &link), 8);
  EXPECT_EQ(reason(), 7000u);
}

TEST_F(CallLinkTable, DroppedEntriesAndSyntaxErrors) {
  CmLinkDesc link{};
  // A blank before "=" makes the keyword match nothing: the entry has no name.
  EXPECT_EQ(lookup(":calllink applname =A serverid=S.", "A", &link), 8);
  EXPECT_EQ(reason(), 7000u);
  EXPECT_EQ(insert(comp, 1), "A");
  EXPECT_EQ(lookup(":calllink serverid=S.", "A", &link), 8);
  EXPECT_EQ(reason(), 7000u);
  // A keyword followed by a newline and another word.
  EXPECT_EQ(lookup(":calllink applname=A serverid\n  other=S.", "A", &link), 8);
  EXPECT_EQ(reason(), 7075u);
  EXPECT_EQ(insert(comp, 1), path("default.lnk"));
  EXPECT_EQ(lookup(":calllink applname=A serverid=\"open.", "A", &link), 8);
  EXPECT_EQ(reason(), 7075u);
}

TEST_F(CallLinkTable, ValuesLongerThanTheirFieldsAreRefused) {
  struct Case {
    std::string table;
    const char* keyword;
  } cases[] = {
      {":calllink applname=ABCDEFGHI.", "applname"},
      {":calllink applname=A serverid=" + std::string(20, 'S') + ".", "serverid"},
      {":calllink applname=A providerURL=\"" + std::string(80, 'u') + "\".", "providerURL"},
      {":calllink applname=A contable=ABCDEFGHI.", "contable"},
      {":calllink applname=A colour=" + std::string(400, 'c') + ".", "colour"},
  };
  for (const auto& c : cases) {
    CmLinkDesc link{};
    EXPECT_EQ(lookup(c.table, "A", &link), 8) << c.keyword;
    EXPECT_EQ(reason(), 7145u) << c.keyword;
    EXPECT_EQ(insert(comp, 2), c.keyword);
  }
  // Values that fill their fields exactly are fine.
  CmLinkDesc link{};
  ASSERT_EQ(lookup(":calllink applname=ABCDEFGH serverid=" + std::string(19, 'S') + ".", "ABCDEFGH", &link), 0);
  EXPECT_EQ(std::string(link.ServerId), std::string(19, 'S'));
}

TEST_F(CallLinkTable, KeptConversionTableAndLocation) {
  CmLinkDesc link{};
  std::strcpy(link.ConversionTable, "MINE");
  std::memcpy(link.Location, "        ", 8);
  ASSERT_EQ(lookup(":calllink applname=A contable=qywconvt location=qywloc.", "A", &link), 0);
  EXPECT_STREQ(link.ConversionTable, "MINE");
  EXPECT_STREQ(link.Location, "");
  std::strcpy(link.Location, "HERE");
  ASSERT_EQ(lookup(":calllink applname=A location=QYWLOC.", "A", &link), 0);
  EXPECT_STREQ(link.Location, "HERE");
  EXPECT_STREQ(link.ConversionTable, "");  // an entry without one clears it
}

TEST_F(CallLinkTable, NamedTableFallsBackToTheDefault) {
  CmLinkDesc link{};
  std::strcpy(link.LinkageTableName, "missing.lnk");
  unset("WNQLINKTBL");
  EXPECT_EQ(CMReadFromLinkTbl(session, "A", &link, &comp), 8);
  EXPECT_EQ(reason(), 7105u);
  EXPECT_EQ(comp.insertCount, 0u);
  // A named table found in the current folder wins over the default one.
  write("gen.lnk", ":calllink applname=A serverid=NAMED.");
  write("default.lnk", ":calllink applname=* serverid=DEFAULT.");
  setEnv("WNQLINKTBL", path("default.lnk"));
  std::strcpy(link.LinkageTableName, "gen.lnk");
  ASSERT_EQ(CMReadFromLinkTbl(session, "A", &link, &comp), 0);
  EXPECT_STREQ(link.ServerId, "NAMED");
  std::strcpy(link.LinkageTableName, "gen.lnk");
  ASSERT_EQ(CMReadFromLinkTbl(session, "B", &link, &comp), 0);
  EXPECT_STREQ(link.ServerId, "DEFAULT");
  // No default table file.
  setEnv("WNQLINKTBL", path("nothere.lnk"));
  wnq::freeLinkCaches(session);
  EXPECT_EQ(CMReadFromLinkTbl(session, "C", &link, &comp), 8);
  EXPECT_EQ(reason(), 7015u);
  EXPECT_EQ(insert(comp, 1), path("nothere.lnk"));
}

TEST_F(CallLinkTable, TablesAreCachedUntilWnqlkopt) {
  setEnv("WNQTROPT", "2");
  wnq::resetTraceSettings();
  write("default.lnk", ":calllink applname=A serverid=ONE.");
  setEnv("WNQLINKTBL", path("default.lnk"));
  CmLinkDesc link{};
  ASSERT_EQ(CMReadFromLinkTbl(session, "A", &link, &comp), 0);
  write("default.lnk", ":calllink applname=A serverid=TWO.");
  ASSERT_EQ(CMReadFromLinkTbl(session, "A", &link, &comp), 0);
  EXPECT_STREQ(link.ServerId, "ONE");
  EXPECT_NE(traceText().find("Using linkage table '' from memory"), std::string::npos);
  wnq::freeLinkCaches(session);
  ASSERT_EQ(CMReadFromLinkTbl(session, "A", &link, &comp), 0);
  EXPECT_STREQ(link.ServerId, "TWO");
}

}  // namespace
