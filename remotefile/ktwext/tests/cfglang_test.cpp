// The configuration language: sources parsed into a fresh tree (or one that
// already holds targets), with the messages they print and the blocks they fill.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cfglang.h"
#include "ktwext_fixture.h"

namespace {

using namespace ktwext_test;

std::string msg(int number) { return "ktw: 7391-4408-" + std::to_string(number) + "  "; }

struct ParseRun {
  int result = -1;
  int errors = 0;
  std::string out;
  bool has(int number) const { return out.find(msg(number)) != std::string::npos; }
};

std::string targetName(const TSLE* t) {
  std::string n(t->name, KTW_TARGET_NAME_LENGTH);
  return n.substr(0, n.find(' '));
}

std::vector<TSLE*> targets() {
  std::vector<TSLE*> all;
  for (TSLE* t = pSACB->firstTsle; t != nullptr; t = t->next) all.push_back(t);
  return all;
}

TSLE* target(const char* name) { return FindTSLE(name); }

class CfgLangTest : public KtwFolder {
 protected:
  void SetUp() override {
    KtwFolder::SetUp();
    setenv("KTWTEST", "1", 1);
    setenv("CDRASRV", CDRA_DATA_DIR, 1);
    InitKTWMsgGlobals();
  }
  void TearDown() override {
    unsetenv("KTWTEST");
    KtwFolder::TearDown();
  }
  // Parses `source` (written to src.cfg) on top of the current tree, a new
  // default one when there is none.
  ParseRun run(const std::string& source) {
    if (pSACB == nullptr) pSACB = CreateSACB();
    fs::path file = dir_ / "src.cfg";
    writeFile(file, source);
    FILE* in = std::fopen(file.c_str(), "rb");
    ktwyyin = in;
    ktwInitParse("src.cfg");
    testing::internal::CaptureStdout();
    ParseRun r;
    r.result = ktwyyparse();
    r.out = testing::internal::GetCapturedStdout();
    r.errors = ktwyynerrs;
    std::fclose(in);
    ktwyyin = nullptr;
    return r;
  }
};

TEST_F(CfgLangTest, SourcesAndTheirMessages) {
  struct Case {
    const char* name;
    std::string source;
    int result;
    bool counted;                 // errors were counted
    std::vector<int> messages;    // printed
    std::vector<int> notPrinted;  // not printed
    std::function<void()> check;
  };
  const Case cases[] = {
      {"empty file", "", 0, true, {94}, {95}, [] { EXPECT_EQ(targets().size(), 0u); }},
      {"only a comment", "/* nothing\n here */\n", 0, true, {94}, {110}, nullptr},
      {"a lone semicolon", ";", 0, false, {}, {94, 95}, nullptr},
      {"send limit 255", "KTW_TARGET(TARGET_SYSTEM(LU1) MAX_SEND_LIMIT(255));", 0, true, {97}, {95},
       [] { EXPECT_EQ(target("LU1")->maxSendLimit, 0u); }},
      {"send limit 32768", "KTW_TARGET(TARGET_SYSTEM(LU1) MAX_SEND_LIMIT(32768));", 0, true, {97}, {},
       nullptr},
      {"send limit past 32 bits", "KTW_TARGET(TARGET_SYSTEM(LU1) MAX_SEND_LIMIT(4294967552));", 0, true,
       {97}, {}, [] { EXPECT_EQ(target("LU1")->maxSendLimit, 0u); }},
      {"send limit of many digits",
       "DEFAULT_MAX_SEND_LIMIT(000000000000000000000000000000000000000000000000000000000000000300);", 0,
       false, {}, {97}, [] { EXPECT_EQ(pSACB->defaultMaxSendLimit, 300u); }},
      {"send limits 256 and 32767",
       "KTW_TARGET(TARGET_SYSTEM(LU1) MAX_SEND_LIMIT(256));\nKTW_TARGET(TARGET_SYSTEM(LU2) "
       "MAX_SEND_LIMIT(32767));",
       0, false, {}, {97},
       [] {
         EXPECT_EQ(target("LU1")->maxSendLimit, 256u);
         EXPECT_EQ(target("LU2")->maxSendLimit, 32767u);
       }},
      {"mode name of nine characters", "KTW_TARGET(TARGET_SYSTEM(LU1) MODE_NAME(ABCDEFGHI));", 0, true,
       {95}, {98}, nullptr},
      {"two-part target name", "KTW_TARGET(TARGET_SYSTEM(NET.LU1));", 0, false, {}, {95},
       [] {
         ASSERT_EQ(targets().size(), 1u);
         EXPECT_EQ(targetName(targets()[0]), "NET.LU1");
       }},
      {"three-part target name", "KTW_TARGET(TARGET_SYSTEM(A.B.C));", 0, true, {95}, {},
       [] { EXPECT_EQ(target("A.B"), nullptr); }},
      {"file name with blanks",
       "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME( MY FILE ) BASE_CCSID(37));", 0, false,
       {}, {95},
       [] {
         ASSERT_NE(target("LU1")->firstFmle, nullptr);
         EXPECT_STREQ(target("LU1")->firstFmle->targetFileName, " MY FILE ");
         EXPECT_EQ(target("LU1")->firstFmle->baseCcsid, 37);
       }},
      {"quoted file name",
       "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME('MY (1)') BASE_CCSID(500) "
       "VIEW_CCSID(37));",
       0, false, {}, {95},
       [] {
         const FMLE* m = target("LU1")->firstFmle;
         ASSERT_NE(m, nullptr);
         EXPECT_STREQ(m->targetFileName, "MY (1)");
         EXPECT_EQ(m->viewCcsid, 37);
         EXPECT_EQ(m->xlateFactor, 1.0);
       }},
      {"CCSID map without BASE_CCSID", "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(F));", 0,
       true, {109}, {95}, [] { EXPECT_EQ(target("LU1")->firstFmle, nullptr); }},
      {"map without target system",
       "FILE_DESCRIPTOR_MAP(TARGET_FILENAME(F) BASE_CCSID(37));\nKTW_TARGET(TARGET_SYSTEM(LU2));", 0,
       true, {109}, {95},
       [] {
         ASSERT_EQ(targets().size(), 1u);
         EXPECT_EQ(targetName(targets()[0]), "LU2");
       }},
      {"map without target file name", "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) BASE_CCSID(37));", 0, true,
       {109}, {}, [] { EXPECT_EQ(target("LU1")->firstFmle, nullptr); }},
      {"layout map without base file",
       "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(F) VIEW_ADL_FILE(v.adl));", 0, true, {109},
       {95}, [] { EXPECT_EQ(target("LU1")->firstFmle, nullptr); }},
      {"layout map without view file",
       "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(F) KEYLIST(K) BASE_ADL_FILE(b.adl));", 0,
       true, {109}, {95}, nullptr},
      {"target without target system", "KTW_TARGET(SECURITY(NONE));", 0, true, {109}, {95},
       [] { EXPECT_EQ(targets().size(), 0u); }},
      {"lower-case keywords",
       "ktw_target(TARGET_SYSTEM(LU1));\nKTW_TARGET(TARGET_SYSTEM(LU2));\nKTW_TARGET(TARGET_SYSTEM(LU3));",
       0, true, {95}, {},
       [] {
         EXPECT_EQ(target("LU1"), nullptr);
         EXPECT_NE(target("LU2"), nullptr);
         EXPECT_NE(target("LU3"), nullptr);
       }},
      {"comment open at the end", "KTW_TARGET(TARGET_SYSTEM(LU1)); /* never closed\n", 0, true, {110}, {},
       [] { EXPECT_NE(target("LU1"), nullptr); }},
      {"every attribute, the last one winning",
       "/* a target */ KTW_TARGET(TARGET_SYSTEM(LU1) MAX_SEND_LIMIT(1000) SYSTEM_CCSID(37)\n"
       "  MODE_NAME(#BATCH) SECURITY(SAME) CONVERSATION(RELEASE) MAX_SEND_LIMIT(2000) "
       "SECURITY(NONE));",
       0, false, {}, {95},
       [] {
         TSLE* t = target("LU1");
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->maxSendLimit, 2000u);
         EXPECT_EQ(t->systemCcsid, 37);
         EXPECT_EQ(std::string(t->modeName, 8), std::string("#BATCH\0\0", 8));
         EXPECT_EQ(t->security, KTW_SECURITY_NONE);
         EXPECT_EQ(t->conversationHold, 0);
       }},
      {"defaults reach later targets only",
       "KTW_TARGET(TARGET_SYSTEM(OLD));\nDEFAULT_SECURITY(NONE);\nDEFAULT_MODE_NAME(M1);\n"
       "DEFAULT_MAX_SEND_LIMIT(512);\nKTW_TARGET(TARGET_SYSTEM(NEW));",
       0, false, {}, {95},
       [] {
         EXPECT_EQ(target("OLD")->security, KTW_SECURITY_PROGRAM);
         EXPECT_EQ(target("NEW")->security, KTW_SECURITY_NONE);
         EXPECT_EQ(std::string(target("NEW")->modeName), "M1");
         EXPECT_EQ(target("NEW")->maxSendLimit, 512u);
         EXPECT_EQ(target("OLD")->maxSendLimit, 4096u);
       }},
      {"security words only in their context", "KTW_TARGET(TARGET_SYSTEM(LU1)) PROGRAM;", 0, true, {95},
       {}, nullptr},
      {"CCSID not known to the service", "KTW_TARGET(TARGET_SYSTEM(LU1) SYSTEM_CCSID(65280));", 0, true,
       {105, 103}, {95}, [] { EXPECT_EQ(target("LU1")->systemCcsid, 0); }},
      {"CCSID beyond 16 bits", "KTW_TARGET(TARGET_SYSTEM(LU1) SYSTEM_CCSID(70000));", 0, true,
       {105, 103}, {95}, [] { EXPECT_EQ(target("LU1")->systemCcsid, 0); }},
      {"CCSID of six digits", "KTW_TARGET(TARGET_SYSTEM(LU1) SYSTEM_CCSID(123456));", 0, true, {95}, {},
       nullptr},
      {"CCSID 0 kept", "KTW_TARGET(TARGET_SYSTEM(LU1) SYSTEM_CCSID(0));", 0, false, {}, {103},
       [] { EXPECT_EQ(target("LU1")->systemCcsid, 0); }},
      {"a second map of the same file replaces the first",
       "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(F) BASE_CCSID(37));\n"
       "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(G) BASE_CCSID(37));\n"
       "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(F) BASE_CCSID(500));",
       0, false, {}, {95},
       [] {
         TSLE* t = target("LU1");
         ASSERT_NE(t->firstFmle, nullptr);
         EXPECT_STREQ(t->firstFmle->targetFileName, "F");
         EXPECT_EQ(t->firstFmle->baseCcsid, 500);
         EXPECT_EQ(t->lastFmle, t->firstFmle->next);
         EXPECT_STREQ(t->lastFmle->targetFileName, "G");
       }},
      {"an error inside a map drops the half-built map",
       "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(F) BASE_CCSID(37) ,);", 0, true, {95}, {},
       [] { EXPECT_EQ(target("LU1")->firstFmle, nullptr); }},
      {"statement without its semicolon at the end", "KTW_TARGET(TARGET_SYSTEM(LU1))", 1, true, {95}, {},
       nullptr},
      {"NUL byte in the source", std::string("KTW_TARGET(TARGET_SYSTEM(LU1) \0);\n;", 35), 0, true,
       {95}, {}, nullptr},
      {"CR LF line ends", "KTW_TARGET(TARGET_SYSTEM(LU1)\r\n SECURITY(SAME)\r\n);\r\n", 0, false, {}, {95},
       [] { EXPECT_EQ(target("LU1")->security, KTW_SECURITY_SAME); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KTWDestroy();
    ParseRun r = run(c.source);
    EXPECT_EQ(r.result, c.result) << r.out;
    EXPECT_EQ(r.errors > 0, c.counted) << r.out;
    for (int m : c.messages) EXPECT_TRUE(r.has(m)) << m << "\n" << r.out;
    for (int m : c.notPrinted) EXPECT_FALSE(r.has(m)) << m << "\n" << r.out;
    if (c.check && pSACB != nullptr) c.check();
  }
}

TEST_F(CfgLangTest, EmptyFileCountsOneError) {
  ParseRun r = run("");
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.out, msg(94) + "src.cfg(1:1) : Warning: input file contains no statements.\n");
}

TEST_F(CfgLangTest, MessagesCarryTheLocation) {
  ParseRun r = run("\n  KTW_TARGET(TARGET_SYSTEM(LU1) BOGUS);\nKTW_TARGET(TARGET_SYSTEM(LU2)\n MAX_SEND_LIMIT(1));");
  EXPECT_NE(r.out.find(msg(95) + "src.cfg(2:38) : Parser error:  syntax error\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(msg(97) + "src.cfg(4:19) : Invalid max send limit value.\n"), std::string::npos)
      << r.out;
}

TEST_F(CfgLangTest, OneSyntaxErrorUntilThreeTokensAreShifted) {
  // The second error follows the first within three tokens: one message.
  ParseRun r = run("KTW_TARGET(X Y);");
  EXPECT_EQ(r.out.find(msg(95)), r.out.rfind(msg(95))) << r.out;
  // Errors in separate statements are each reported.
  r = run("KTW_TARGET(X);\nKTW_TARGET(TARGET_SYSTEM(LU1));\nKTW_TARGET(Y);");
  EXPECT_NE(r.out.find(msg(95)), r.out.rfind(msg(95))) << r.out;
  EXPECT_NE(target("LU1"), nullptr);
}

TEST_F(CfgLangTest, TargetLoadedBeforeChangesInPlace) {
  pSACB = CreateSACB();
  TSLE* loaded = CreateTSLE("LU1");
  ASSERT_NE(loaded, nullptr);
  loaded->maxSendLimit = 1024;
  ParseRun r = run("KTW_TARGET(TARGET_SYSTEM(LU1) SECURITY(SAME));");
  EXPECT_EQ(r.errors, 0) << r.out;
  ASSERT_EQ(targets().size(), 1u);
  EXPECT_EQ(targets()[0], loaded);
  EXPECT_EQ(loaded->security, KTW_SECURITY_SAME);
  EXPECT_EQ(loaded->maxSendLimit, 1024u);
}

TEST_F(CfgLangTest, TokensAreBoundedByTheirContext) {
  struct Case {
    const char* source;
    std::vector<int> tokens;
    std::vector<std::string> texts;  // of the value tokens, in order
  } cases[] = {
      {"TARGET_SYSTEM(ABCDEFGHIJ)", {258, '(', 263, 263, ')'}, {"ABCDEFGH", "IJ"}},
      {"TARGET_SYSTEM(N#$@/\\.L)", {258, '(', 263, '.', 263, ')'}, {"N#$@/\\", "L"}},
      {"MODE_NAME( ABCDEFGHI)", {260, '(', 269, 269, ')'}, {"ABCDEFGH", "I"}},
      {"SYSTEM_CCSID(1234567)", {262, '(', 267, 267, ')'}, {}},
      {"SECURITY(PROGRAMX SAME NONE)", {261, '(', 270, 'X', 271, 272, ')'}, {}},
      {"KEYLIST(A.B, C%&?_1 , D..E)", {278, '(', 285, ',', 285, ',', 285, '.', '.', 285, ')'},
       {"A.B", "C%&?_1", "D", "E"}},
      {"BASE_ADL_FILE(  x)", {279, '(', ' ', 284, ')'}, {" x"}},
      {"VIEW_ADL_FILE('a\nb')", {280, '(', '\'', 284, '\'', ')'}, {"a\nb"}},
      {"VIEW_CPS_FILE('')", {281, '(', 284, ')'}, {""}},
      {"TARGET_FILENAME(a\n b)", {277, '(', 284, ')'}, {"a\n b"}},
      {"PROGRAM Abc /* x */ HOLD", {284, 284, 'b', 'c', 275}, {}},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ_KTW_TARGET", {284}, {}},
      {"KTW_TARGET) TARGET_SYSTEM( x", {257, ')', 258, '(', 263}, {"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    fs::path file = dir_ / "tokens.cfg";
    writeFile(file, c.source);
    FILE* in = std::fopen(file.c_str(), "rb");
    ktwyyin = in;
    ktwInitParse("tokens.cfg");
    std::vector<int> tokens;
    std::vector<std::string> texts;
    ktwext::cfg::TokenValue v;
    for (int t; (t = ktwext::cfg::scanToken(&v)) != 0;) {
      tokens.push_back(t);
      if (t == 263 || t == 269 || t == 284 || t == 285) texts.push_back(v.text);
    }
    std::fclose(in);
    ktwyyin = nullptr;
    EXPECT_EQ(tokens, c.tokens);
    if (!c.texts.empty()) EXPECT_EQ(texts, c.texts);
  }
}

TEST_F(CfgLangTest, FileNamesAreCutAt255Characters) {
  std::string name(300, 'n');
  ParseRun r = run("FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(" + name + ") BASE_CCSID(37));");
  EXPECT_TRUE(r.has(95)) << r.out;
  r = run("FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU2) TARGET_FILENAME(" + name.substr(0, 255) +
          ") BASE_CCSID(37));");
  EXPECT_EQ(r.errors, 0) << r.out;
  ASSERT_NE(target("LU2")->firstFmle, nullptr);
  EXPECT_EQ(std::strlen(target("LU2")->firstFmle->targetFileName), 255u);
}

TEST(CfgKeywords, TablesByNameAndByValue) {
  using ktwext::cfg::searchKeyW;
  struct Case {
    const char* text;
    int token;
  } cases[] = {{"KTW_TARGET", 257},         {"FILE_DESCRIPTOR_MAP", 286}, {"BASE_CCSID", 283},
               {"DEFAULT_MAX_SEND_LIMIT", 264}, {"HOLD", 275},           {"PROGRAM", 0},
               {"SAME", 0},                 {"NONE", 0},                  {"KTW_TARGE", 0},
               {"KTW_TARGETX", 0},          {"ktw_target", 0},            {"", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(searchKeyW(c.text, std::strlen(c.text)), c.token) << c.text;
    if (c.token != 0) EXPECT_STREQ(searchKeyN(c.token), c.text);
  }
  for (int v : {270, 271, 272}) EXPECT_NE(searchKeyN(v), nullptr);
  for (int v : {0, 256, 263, 267, 268, 273, 284, 285, 287}) EXPECT_EQ(searchKeyN(v), nullptr) << v;
  EXPECT_STREQ(searchKeyN(270), "PROGRAM");
}

}  // namespace
