// The configuration language: sources parsed into a fresh tree (or one that
// already holds targets), with the messages they print and the blocks they fill.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cfglang.h"
#include "ktwext_fixture.h"
#include "qhvddc.h"

namespace {

using namespace ktwext_test;

// The two blanks at the end close the number, so a search for message 11 does not hit message 110.
std::string msg(int number) { return "ktw: 7391-4408-" + std::to_string(number) + "  "; }

// The result starts at -1, which no case below expects, so a run that never parsed cannot pass for
// a good one.
struct ParseRun {
  int result = -1;
  int errors = 0;
  std::string out;
  bool has(int number) const { return out.find(msg(number)) != std::string::npos; }
};

// The name field has a fixed length and is filled up with blanks, so it is read by length and cut
// at the first blank. A name that fills the field has no blank; find then answers npos and substr
// keeps it whole.
std::string targetName(const TSLE* t) {
  std::string n(t->name, KTW_TARGET_NAME_LENGTH);
  return n.substr(0, n.find(' '));
}

// Walks the targets in list order and needs a tree: pSACB must not be null.
std::vector<TSLE*> targets() {
  std::vector<TSLE*> all;
  for (TSLE* t = pSACB->firstTsle; t != nullptr; t = t->next) all.push_back(t);
  return all;
}

TSLE* target(const char* name) { return FindTSLE(name); }

// Each test writes its source into the folder of the fixture and parses it through the parser's
// globals. Trees are not reset between two calls of run(), so a test that wants a fresh one calls
// KTWDestroy first.
class CfgLangTest : public KtwFolder {
 protected:
  void SetUp() override {
    KtwFolder::SetUp();
    setenv("KTWTEST", "1", 1);
    // CCSID checks in the sources ask the conversion service, which finds its data through this
    // variable.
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
    // The bare name, not the full path, is what messages show, so expected texts can say src.cfg
    // whatever the folder is.
    ktwInitParse("src.cfg");
    // Only the parse itself is captured, so the output compared below holds nothing from the
    // set-up.
    testing::internal::CaptureStdout();
    ParseRun r;
    r.result = ktwyyparse();
    r.out = testing::internal::GetCapturedStdout();
    r.errors = ktwyynerrs;
    std::fclose(in);
    // The stream is closed, so the parser's global must not go on pointing to it.
    ktwyyin = nullptr;
    return r;
  }
};

TEST_F(CfgLangTest, SourcesAndTheirMessages) {
  // One row is one source with the return value of the parser, the messages wanted and unwanted,
  // and an optional look at the tree.
  struct Case {
    const char* name;
    // A std::string and not a pointer because one source contains a NUL byte; that row gives the
    // length, 35, since the text would otherwise end at the NUL.
    std::string source;
    int result;
    bool counted;                 // errors were counted
    std::vector<int> messages;    // printed
    std::vector<int> notPrinted;  // not printed
    std::function<void()> check;
  };
  // The parser recovers from most errors and still returns 0, so result and counted are separate
  // columns; only the last statement without its semicolon gives 1. Among the send limits,
  // 4294967552 is 2^32 + 256: cut to 32 bits it would be 256 and pass, so the row shows that the
  // whole number is checked.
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
         // 256 and 32767 are the ends of the accepted range; the rows above show 255 and 32768
         // refused.
         EXPECT_EQ(target("LU1")->maxSendLimit, 256u);
         EXPECT_EQ(target("LU2")->maxSendLimit, 32767u);
       }},
      {"mode name of nine characters", "KTW_TARGET(TARGET_SYSTEM(LU1) MODE_NAME(ABCDEFGHI));", 0, true,
       {95}, {98}, nullptr},
      {"two-part target name", "KTW_TARGET(TARGET_SYSTEM(NET.LU1));", 0, false, {}, {95},
       [] {
         // The walk over the list shows that the two parts became one target and not two.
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
         // Blanks between the parentheses belong to the file name, at both ends as well as inside.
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
         // The quotes go, and let the name contain parentheses that would otherwise end the value.
         EXPECT_STREQ(m->targetFileName, "MY (1)");
         EXPECT_EQ(m->viewCcsid, 37);
         // CCSIDs 500 and 37 are both single-byte, so lengths do not change between them.
         EXPECT_EQ(m->xlateFactor, 1.0);
       }},
      {"CCSID map without BASE_CCSID", "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(F));", 0,
       true, {109}, {95}, [] { EXPECT_EQ(target("LU1")->firstFmle, nullptr); }},
      {"map without target system",
       "FILE_DESCRIPTOR_MAP(TARGET_FILENAME(F) BASE_CCSID(37));\nKTW_TARGET(TARGET_SYSTEM(LU2));", 0,
       true, {109}, {95},
       [] {
         // The map names no system and leaves no target behind; the statement after it is still
         // carried out.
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
         // Keywords count only in upper case. The first statement is lost as a syntax error, and
         // reading goes on with the next one.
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
         // An attribute given twice takes the later value: 2000 over 1000 here, and NONE over SAME
         // for the security below.
         EXPECT_EQ(t->maxSendLimit, 2000u);
         EXPECT_EQ(t->systemCcsid, 37);
         // Compared over all 8 bytes, with the length given on both sides, to show that the rest
         // of the field is filled with zeros. A plain string comparison would stop after #BATCH.
         EXPECT_EQ(std::string(t->modeName, 8), std::string("#BATCH\0\0", 8));
         EXPECT_EQ(t->security, KTW_SECURITY_NONE);
         EXPECT_EQ(t->conversationHold, 0);
       }},
      {"defaults reach later targets only",
       "KTW_TARGET(TARGET_SYSTEM(OLD));\nDEFAULT_SECURITY(NONE);\nDEFAULT_MODE_NAME(M1);\n"
       "DEFAULT_MAX_SEND_LIMIT(512);\nKTW_TARGET(TARGET_SYSTEM(NEW));",
       0, false, {}, {95},
       [] {
         // OLD was made before the DEFAULT statements and keeps the built-in values, PROGRAM here
         // and 4096 as send limit below. A default is taken when a target is made, not when it is
         // used.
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
         // The new map for F takes the place of the old one at the front instead of going behind
         // G.
         EXPECT_STREQ(t->firstFmle->targetFileName, "F");
         EXPECT_EQ(t->firstFmle->baseCcsid, 500);
         // The last map directly follows the first, so there are exactly two and the replaced one
         // is no longer linked.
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
    // Drops the tree of the row before, so that run() starts this one with a new default tree.
    KTWDestroy();
    ParseRun r = run(c.source);
    // Each check prints the parser's output when it fails, as the messages usually show why.
    EXPECT_EQ(r.result, c.result) << r.out;
    EXPECT_EQ(r.errors > 0, c.counted) << r.out;
    for (int m : c.messages) EXPECT_TRUE(r.has(m)) << m << "\n" << r.out;
    for (int m : c.notPrinted) EXPECT_FALSE(r.has(m)) << m << "\n" << r.out;
    // The checks read pSACB without testing it, so they run only when there is a tree.
    if (c.check && pSACB != nullptr) c.check();
  }
}

TEST_F(CfgLangTest, EmptyFileCountsOneError) {
  ParseRun r = run("");
  // The text calls it a warning, yet it is counted as an error.
  EXPECT_EQ(r.errors, 1);
  // The whole output is compared here, so a further message would fail the test.
  EXPECT_EQ(r.out, msg(94) + "src.cfg(1:1) : Warning: input file contains no statements.\n");
}

TEST_F(CfgLangTest, MessagesCarryTheLocation) {
  ParseRun r = run("\n  KTW_TARGET(TARGET_SYSTEM(LU1) BOGUS);\nKTW_TARGET(TARGET_SYSTEM(LU2)\n MAX_SEND_LIMIT(1));");
  // Lines and columns count from 1. After two blanks, KTW_TARGET( takes columns 3 to 13,
  // TARGET_SYSTEM( 14 to 27, LU1) 28 to 31 and BOGUS 33 to 37, so column 38 is the place just
  // behind the offending word.
  EXPECT_NE(r.out.find(msg(95) + "src.cfg(2:38) : Parser error:  syntax error\n"), std::string::npos)
      << r.out;
  // The bad value is noticed after its closing parenthesis: one blank, MAX_SEND_LIMIT in columns 2
  // to 15 and (1) in 16 to 18 lead to column 19.
  EXPECT_NE(r.out.find(msg(97) + "src.cfg(4:19) : Invalid max send limit value.\n"), std::string::npos)
      << r.out;
}

TEST_F(CfgLangTest, OneSyntaxErrorUntilThreeTokensAreShifted) {
  // The second error follows the first within three tokens: one message.
  ParseRun r = run("KTW_TARGET(X Y);");
  // The first and the last place of the message are the same, so it was not printed twice.
  EXPECT_EQ(r.out.find(msg(95)), r.out.rfind(msg(95))) << r.out;
  // Errors in separate statements are each reported.
  r = run("KTW_TARGET(X);\nKTW_TARGET(TARGET_SYSTEM(LU1));\nKTW_TARGET(Y);");
  // Different places mean that at least two messages were printed.
  EXPECT_NE(r.out.find(msg(95)), r.out.rfind(msg(95))) << r.out;
  // The good statement between the two bad ones was carried out, so recovery does not swallow what
  // follows a semicolon.
  EXPECT_NE(target("LU1"), nullptr);
}

TEST_F(CfgLangTest, TargetLoadedFromAnImageChangesInPlace) {
  // The administrator's compiled configuration: one target, one map.
  ASSERT_EQ(run("KTW_TARGET(TARGET_SYSTEM(LU1) MAX_SEND_LIMIT(1024));\n"
                "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(F) BASE_CCSID(37));")
                .errors,
            0);
  unsigned char* image = nullptr;
  uint32_t length = 0;
  // The tree is packed into one block of memory, which the test must free after writing it to the
  // file.
  ASSERT_EQ(PackKTWSpace(&image, &length), 0);
  writeFile(dir_ / "admin.ktw", std::string(reinterpret_cast<char*>(image), length));
  std::free(image);
  // The tree that was parsed has to go before the load, so that what is found afterwards can come
  // only from the image.
  KTWDestroy();
  ASSERT_NE(Load_ktwinit((dir_ / "admin.ktw").c_str()), nullptr);
  TSLE* loaded = target("LU1");
  ASSERT_NE(loaded, nullptr);

  // A tree is in place, so run() parses on top of the loaded one and makes no default tree.
  ParseRun r = run("KTW_TARGET(TARGET_SYSTEM(LU1) SECURITY(SAME));\n"
                   "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(G) BASE_CCSID(500));");
  EXPECT_EQ(r.errors, 0) << r.out;
  ASSERT_EQ(targets().size(), 1u);
  // The same address as before the parse: the loaded block was changed, not replaced by a new one.
  EXPECT_EQ(targets()[0], loaded);
  EXPECT_EQ(loaded->security, KTW_SECURITY_SAME);
  // SECURITY was the only attribute given, so the send limit from the image has to survive.
  EXPECT_EQ(loaded->maxSendLimit, 1024u);
  ASSERT_NE(loaded->firstFmle, nullptr);
  // The loaded map stays first and the new one is linked behind it, which shows that a list from
  // an image can still grow.
  EXPECT_STREQ(loaded->firstFmle->targetFileName, "F");
  ASSERT_NE(loaded->lastFmle, nullptr);
  EXPECT_STREQ(loaded->lastFmle->targetFileName, "G");
}

// Calls the scanner directly, without the parser. What a run of characters becomes depends on the
// keyword before it: ABCDEFGHIJ after TARGET_SYSTEM( is cut into ABCDEFGH and IJ. Two values where
// one is allowed then become the parser's syntax error, as with the mode name of nine characters
// above.
TEST_F(CfgLangTest, TokensAreBoundedByTheirContext) {
  struct Case {
    const char* source;
    // Single characters stand for themselves, and 0, the end of the source, is not listed.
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
    // The scanner answers 0 at the end of the source, which ends the loop.
    for (int t; (t = ktwext::cfg::scanToken(&v)) != 0;) {
      tokens.push_back(t);
      // The text is collected for these four kinds of token only, so for other values a row checks
      // just the token number.
      if (t == 263 || t == 269 || t == 284 || t == 285) texts.push_back(v.text);
    }
    std::fclose(in);
    ktwyyin = nullptr;
    EXPECT_EQ(tokens, c.tokens);
    // A row without texts leaves them unchecked. The row for '' lists one empty string, so its
    // list is not empty and is compared.
    if (!c.texts.empty()) { EXPECT_EQ(texts, c.texts); }
  }
}

TEST_F(CfgLangTest, FileNamesAreCutAt255Characters) {
  // Of the 300 characters, 255 make one token and the other 45 start another, which is a syntax
  // error; the name is not shortened silently.
  std::string name(300, 'n');
  ParseRun r = run("FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(" + name + ") BASE_CCSID(37));");
  EXPECT_TRUE(r.has(95)) << r.out;
  // The tree of the first run is still there, so the second uses another target to keep its map
  // apart.
  r = run("FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU2) TARGET_FILENAME(" + name.substr(0, 255) +
          ") BASE_CCSID(37));");
  EXPECT_EQ(r.errors, 0) << r.out;
  ASSERT_NE(target("LU2")->firstFmle, nullptr);
  // A name of exactly 255 characters is kept whole, which fixes the limit from the other side.
  EXPECT_EQ(std::strlen(target("LU2")->firstFmle->targetFileName), 255u);
}

// The two look-ups differ on purpose: PROGRAM, SAME and NONE are not found by text, since they
// count as keywords only in their context, but their token numbers do give a name.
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
    // KTW_TARGE and KTW_TARGETX show that a word must match over its full length, neither a
    // beginning nor a longer word being enough.
    EXPECT_EQ(searchKeyW(c.text, std::strlen(c.text)), c.token) << c.text;
    // A token found by its text must lead back to the same text.
    if (c.token != 0) { EXPECT_STREQ(searchKeyN(c.token), c.text); }
  }
  for (int v : {270, 271, 272}) EXPECT_NE(searchKeyN(v), nullptr);
  // Covers 0, the numbers just outside the keywords (256 and 287) and the value tokens inside
  // their range, none of which has a keyword text.
  for (int v : {0, 256, 263, 267, 268, 273, 284, 285, 287}) EXPECT_EQ(searchKeyN(v), nullptr) << v;
  EXPECT_STREQ(searchKeyN(270), "PROGRAM");
}

}  // namespace

namespace {

// Layout-form maps over the default spaces the build compiled, with the ADL
// compiler running in the middle of the configuration parse.
class CfgMapTest : public CfgLangTest {
 protected:
  void SetUp() override {
    CfgLangTest::SetUp();
    // The folder of the build comes first on the search path, since the default declare space is
    // looked for there; the last test takes it away again.
    setenv("PATH", (std::string(OUTPUT_DIR) + ":/usr/bin:/bin").c_str(), 1);
    setenv("ADLINC", "", 1);
    writeFile(dir_ / "v.adl", kView);
    writeFile(dir_ / "b.adl", kBase);
  }
  // The body supplies everything after the target and file name. The statement is closed with a
  // semicolon and a newline, so that another one can be appended.
  std::string map(const std::string& body) {
    return "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU1) TARGET_FILENAME(F) " + body + ");\n";
  }
  std::string file(const char* name) { return (dir_ / name).string(); }
  // Sets the time of a file relative to now, negative values making it older. The tests use it to
  // decide which files look out of date without having to wait.
  void age(const char* name, int seconds) {
    std::error_code ec;
    fs::last_write_time(dir_ / name, fs::file_time_type::clock::now() + std::chrono::seconds(seconds), ec);
    ASSERT_FALSE(ec);
  }
  // The view record is 4 + 6 = 10 bytes long with K at offset 0. The base record is 2 + 4 + 10 =
  // 16 bytes with K at offset 2, behind X. The lengths and key offsets expected below come from
  // these two layouts.
  static constexpr const char* kView =
      "R: DECLARE BEGIN;\n REC: SEQUENCE BEGIN;\n  K: CHAR LENGTH(4);\n  D: CHAR LENGTH(6);\n END;\nEND;\n";
  static constexpr const char* kBase =
      "R: DECLARE BEGIN;\n REC: SEQUENCE BEGIN;\n  X: CHAR LENGTH(2);\n  K: CHAR LENGTH(4);\n"
      "  D: CHAR LENGTH(10);\n END;\nEND;\n";
};

// Without VIEW_CPS_FILE the name comes from the view layout: .adl is replaced by .cps, or by
// .key.cps when there is a key list, while another ending is kept and .cps added, as in v.txt.cps.
// VIEW_CPS_FILE overrides all of this.
TEST_F(CfgMapTest, PlanSpaceFileNamedFromTheViewLayout) {
  std::filesystem::copy_file(dir_ / "v.adl", dir_ / "v.txt");
  struct Case {
    std::string body;
    const char* planSpace;
  } cases[] = {
      {"KEYLIST(R.REC.K) BASE_ADL_FILE(" + file("b.adl") + ") VIEW_ADL_FILE(" + file("v.adl") + ")",
       "v.key.cps"},
      {"BASE_ADL_FILE(" + file("b.adl") + ") VIEW_ADL_FILE(" + file("v.adl") + ")", "v.cps"},
      {"BASE_ADL_FILE(" + file("b.adl") + ") VIEW_ADL_FILE(" + file("v.txt") + ")", "v.txt.cps"},
      {"BASE_ADL_FILE(" + file("b.adl") + ") VIEW_ADL_FILE(" + file("v.adl") + ") VIEW_CPS_FILE(" +
           file("own.cps") + ")",
       "own.cps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planSpace);
    KTWDestroy();
    ParseRun r = run(map(c.body) + "KTW_TARGET(TARGET_SYSTEM(AFTER));\n");
    EXPECT_EQ(r.errors, 0) << r.out;
    // Each row leads to a file name not used before, so the plan space has to be built every time.
    EXPECT_TRUE(r.has(92)) << r.out;
    ASSERT_NE(target("LU1")->firstFmle, nullptr) << r.out;
    EXPECT_EQ(std::string(target("LU1")->firstFmle->viewPlanSpaceFile), file(c.planSpace));
    EXPECT_TRUE(fs::exists(dir_ / c.planSpace));
    // The compiler read its own source: the statement after the map was still read from ours.
    EXPECT_NE(target("AFTER"), nullptr);
  }
}

TEST_F(CfgMapTest, KeysAndLengthsAndReuse) {
  std::string source = map("KEYLIST(R.REC.K) BASE_ADL_FILE(" + file("b.adl") + ") VIEW_ADL_FILE(" +
                           file("v.adl") + ")");
  // First run: no compiled layouts exist yet, so message 91 for compiling must appear.
  ParseRun r = run(source);
  ASSERT_EQ(r.errors, 0) << r.out;
  EXPECT_TRUE(r.has(91)) << r.out;
  EXPECT_FALSE(fs::exists(dir_ / "v.pln")) << "an empty plan space leaves no file";
  const FMLE* m = target("LU1")->firstFmle;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->viewRecordLength, 10u);
  EXPECT_EQ(m->baseRecordLength, 16u);
  ASSERT_NE(m->keyList, nullptr);
  // K starts both the view record and its key, and lies behind the two bytes of X in the base
  // record.
  EXPECT_EQ(m->keyList->viewOffset, 0u);
  EXPECT_EQ(m->keyList->viewLength, 4u);
  EXPECT_EQ(m->keyList->baseOffset, 2u);
  EXPECT_EQ(m->keyList->baseLength, 4u);

  // Everything current: nothing compiled, nothing rebuilt.
  for (const char* f : {"v.adl", "b.adl"}) age(f, -100);
  for (const char* f : {"v.dcl", "b.dcl"}) age(f, -50);
  KTWDestroy();
  // The times now rise from the sources (100 seconds old) over the compiled layouts (50 seconds
  // old) to the plan space just built, so each file is newer than what it was made from.
  r = run(source);
  EXPECT_EQ(r.errors, 0) << r.out;
  EXPECT_FALSE(r.has(91)) << r.out;
  EXPECT_FALSE(r.has(92)) << r.out;

  // A touched base layout is compiled again and the plan space rebuilt.
  age("b.adl", 5);
  // The base layout now lies 5 seconds ahead and is newer than everything made from it, however
  // coarse the clock of the file system is.
  KTWDestroy();
  r = run(source);
  EXPECT_TRUE(r.has(91)) << r.out;
  EXPECT_TRUE(r.has(92)) << r.out;
}

// The default plans the build compiled name the four plans of a file map: a
// record of their length travels unchanged, a shorter one is refused, never cut.
TEST_F(CfgMapTest, DefaultPlansCarryOnlyWholeRecords) {
  ParseRun r = run(map("KEYLIST(R.REC.K) BASE_ADL_FILE(" + file("b.adl") + ") VIEW_ADL_FILE(" +
                       file("v.adl") + ")"));
  ASSERT_EQ(r.errors, 0) << r.out;
  std::string space = readFile(dir_ / "v.key.cps");
  ASSERT_GE(space.size(), 4u);
  uint8_t token[FMT_CTOK_SIZE] = {}, area[FMT_ADLCA_SIZE] = {};
  uint32_t handle = 0;
  FMTCPXI(space.data(), &handle, token);
  // In these calls, zero in both bytes means success.
  ASSERT_EQ(token[2] | token[3], 0);
  uint32_t cookie = FmtCommAreaRegister(area);
  constexpr uint32_t kWhole = 32767;
  // The record fills the whole length the default plans work with; only its first 10 bytes differ
  // from the filler.
  std::string record(kWhole, 'r');
  record.replace(0, 10, "KEY1DATA01");
  for (const char* plan : {"INSPLN", "GETPLN", "KYIPLN", "KYGPLN"}) {
    // The same record is passed twice, once at full length and once announced as 10 bytes long,
    // which is less than the plans accept.
    for (uint32_t length : {kWhole, 10u}) {
      SCOPED_TRACE(std::string(plan) + " " + std::to_string(length));
      uint32_t from = 850, room = kWhole, to = 37, bits = 0;
      std::string out(kWhole, '\0');
      void* inputs[] = {&length, &from, record.data(), &room, &to};
      void* outputs[] = {out.data(), &bits};
      // The token also carries the answer back, so it is cleared before each call, and the cookie
      // of the registered area has to be put in again.
      std::memset(token, 0, sizeof token);
      std::memcpy(token + 11, &cookie, 4);
      // The plan names are all 6 characters long; 5 and 2 are the sizes of the two argument arrays
      // and must change with them.
      FMTCPXC(handle, 6, plan, 5, inputs, 2, outputs, token);
      if (length == kWhole) {
        EXPECT_EQ(token[2] | token[3], 0);
        // The length comes back in bits: 8 * 32767 = 262136.
        EXPECT_EQ(bits, 8 * kWhole);
        EXPECT_EQ(out, record);
      } else {
        EXPECT_NE(token[2] | token[3], 0);
        // A refused record leaves the output as it was, all zeros, and not partly filled.
        EXPECT_EQ(out, std::string(kWhole, '\0'));
      }
    }
  }
  FmtCommAreaRelease(cookie);
  FMTCPXT(handle, token);
}

// A map that cannot be used costs only itself: the target stays, without a map, and the statements
// after it are still carried out.
TEST_F(CfgMapTest, UnusableMapsAreDropped) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<int> messages;
  } cases[] = {
      {"key not in the view",
       "KEYLIST(R.REC.NOPE) BASE_ADL_FILE(" + file("b.adl") + ") VIEW_ADL_FILE(" + file("v.adl") + ")",
       {102, 93}},
      {"missing view layout", "BASE_ADL_FILE(" + file("b.adl") + ") VIEW_ADL_FILE(" + file("none.adl") + ")",
       {13, 93}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KTWDestroy();
    ParseRun r = run(map(c.body) + "KTW_TARGET(TARGET_SYSTEM(AFTER));\n");
    for (int m : c.messages) EXPECT_TRUE(r.has(m)) << m << "\n" << r.out;
    // The message with the cause must come before 93, which follows in every row.
    EXPECT_LT(r.out.find(msg(c.messages[0])), r.out.find(msg(93)));
    EXPECT_EQ(target("LU1")->firstFmle, nullptr);
    // Both ends of the list must be empty; a last pointer left behind would refer to the dropped
    // map.
    EXPECT_EQ(target("LU1")->lastFmle, nullptr);
    EXPECT_NE(target("AFTER"), nullptr);
  }
  // Without the default declare space on the search path.
  setenv("PATH", "/usr/bin:/bin", 1);
  KTWDestroy();
  // The same map as in the tests above, so the changed search path alone accounts for messages 115
  // and 93.
  ParseRun r = run(map("BASE_ADL_FILE(" + file("b.adl") + ") VIEW_ADL_FILE(" + file("v.adl") + ")"));
  EXPECT_TRUE(r.has(115)) << r.out;
  EXPECT_TRUE(r.has(93)) << r.out;
  EXPECT_EQ(target("LU1")->firstFmle, nullptr);
}

}  // namespace
