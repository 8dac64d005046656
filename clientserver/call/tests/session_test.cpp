// Sessions, module binding and the string utilities.
#include "test_support.h"

using namespace wnqtest;

namespace {

class CallSession : public Scratch {};

TEST_F(CallSession, TwoInitsShareOneSessionUntilTheLastClose) {
  Cmcomp comp{};
  CmSession* a = nullptr;
  CmSession* b = nullptr;
  uint32_t flag = 0;
  ASSERT_EQ(CMINIT(&a, &comp, 7, &flag), 0);
  ASSERT_EQ(CMINIT(&b, &comp, 9, &flag), 0);
  EXPECT_EQ(a, b);
  uint32_t uses = a->useCount, options = a->options;
  EXPECT_EQ(uses, 2u);
  EXPECT_EQ(options, 7u);
  EXPECT_EQ(CMCLOSE(a, &comp), 0);
  EXPECT_EQ(wnq::currentSession, a);
  uses = a->useCount;
  EXPECT_EQ(uses, 1u);
  EXPECT_EQ(CMCLOSE(b, &comp), 0);
  EXPECT_EQ(wnq::currentSession, nullptr);
}

TEST_F(CallSession, FlagOneMakesANewCurrentSession) {
  Cmcomp comp{};
  CmSession* first = nullptr;
  CmSession* second = nullptr;
  uint32_t zero = 0, one = 1;
  ASSERT_EQ(CMINIT(&first, &comp, 0, &zero), 0);
  ASSERT_EQ(CMINIT(&second, &comp, 0, &one), 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(wnq::currentSession, second);
  CmSession* third = nullptr;
  ASSERT_EQ(CMINIT(&third, &comp, 0, &zero), 0);
  EXPECT_EQ(third, second);
  // A program holding several sessions picks the one later CMINITs return.
  comp.returnCode = 99;
  std::memset(comp.inserts, 'x', sizeof comp.inserts);
  EXPECT_EQ(CMSetCurrentHandle(first, &comp), 0);
  Cmcomp zeroBlock{};
  EXPECT_EQ(std::memcmp(&comp, &zeroBlock, sizeof comp), 0);
  CmSession* fourth = nullptr;
  ASSERT_EQ(CMINIT(&fourth, &comp, 0, &zero), 0);
  EXPECT_EQ(fourth, first);
  CMCLOSE(first, &comp);
  CMCLOSE(first, &comp);
  CMCLOSE(second, &comp);
  CMCLOSE(second, &comp);
}

TEST_F(CallSession, LoadModuleGetAddrReportsMissingEntryAndModule) {
  Cmcomp comp{};
  void* entry = nullptr;
  EXPECT_EQ(loadModuleGetAddr("WNQTESTEXIT.DLL", "NoSuchEntry", &entry, &comp), 8);
  Result r = result(comp);
  EXPECT_EQ(r.rc, 8u);
  EXPECT_EQ(r.reason, 7045u);
  EXPECT_EQ(r.count, 3u);
  EXPECT_EQ(insert(comp, 1), "NoSuchEntry");
  EXPECT_EQ(insert(comp, 2), "WNQTESTEXIT.DLL");
  EXPECT_EQ(insert(comp, 3), "38");

  EXPECT_EQ(loadModuleGetAddr("wnqnosuchmodule", "x", &entry, &comp), 8);
  r = result(comp);
  EXPECT_EQ(r.reason, 7060u);
  EXPECT_EQ(insert(comp, 1), "wnqnosuchmodule");
  EXPECT_EQ(insert(comp, 2), "2");

  comp.reasonCode = 1;
  EXPECT_EQ(loadModuleGetAddr("wnqtestexit", "CONVEP", &entry, &comp), 0);
  EXPECT_NE(entry, nullptr);
  r = result(comp);
  EXPECT_EQ(r.rc, 0u);
  EXPECT_EQ(r.reason, 1u);  // left as it was
  // The error line of the failures went to the trace at the default level.
  EXPECT_NE(traceText().find("ERROR REASON CODE: 7045, Message: WNQ7045E"), std::string::npos);
}

TEST_F(CallSession, ModuleNamesWithFoldersAreRefused) {
  Cmcomp comp{};
  void* entry = nullptr;
  EXPECT_EQ(loadModuleGetAddr("../out/wnqtestexit", "CONVEP", &entry, &comp), 8);
  uint32_t reason = comp.reasonCode;
  EXPECT_EQ(reason, 7060u);
}

TEST_F(CallSession, TrimServerNameAndBlankChecks) {
  char out[19];
  trimServerName("ABC               ", out);
  EXPECT_STREQ(out, "ABC");
  trimServerName("                  ", out);
  EXPECT_STREQ(out, "");
  trimServerName("A B C D E F G H IJ", out);
  EXPECT_STREQ(out, "A B C D E F G H IJ");
  EXPECT_EQ(isServerNameBlank("                  "), 1);
  EXPECT_EQ(isServerNameBlank("                 x"), 0);
  EXPECT_EQ(isUseridBlank("        "), 1);
  EXPECT_EQ(isUseridBlank("USER    "), 0);
}

TEST_F(CallSession, GetConvTableName) {
  char out[16];
  unset("QYWRCVT");
  setEnv("QYWRNLS", "DEU");
  EXPECT_EQ(getConvTableName(out), 0);
  EXPECT_STREQ(out, "UQKCNDEU");
  unset("QYWRNLS");
  EXPECT_EQ(getConvTableName(out), 0);
  EXPECT_STREQ(out, "UQKCNENU");
  setEnv("QYWRNLS", "");
  EXPECT_EQ(getConvTableName(out), 0);
  EXPECT_STREQ(out, "UQKCNENU");
  setEnv("QYWRCVT", "MYTABLE");
  EXPECT_EQ(getConvTableName(out), 8);
  EXPECT_STREQ(out, "MYTABLE");
  // Longer than a descriptor's name field: cut so it still fits one.
  setEnv("QYWRCVT", "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(getConvTableName(out), 12);
  EXPECT_STREQ(out, "ABCDEFGHIJK");
}

TEST_F(CallSession, StringUtilities) {
  unsigned char b[] = {1, 2, 3, 4, 5};
  EndianSwap(b, 5);
  EXPECT_EQ(b[0], 5);
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(b[2], 3);
  EXPECT_EQ(notCaseSenComp("PayRoll", "payroll"), 0);
  EXPECT_LT(notCaseSenComp("a", "b"), 0);
  EXPECT_GT(notCaseSenComp("abc", "ab"), 0);
  EXPECT_EQ(notCaseSenCompWLen("PAYxx", "payyy", 3), 0);
  EXPECT_NE(notCaseSenCompWLen("PAYxx", "payyy", 4), 0);
  char t[] = "abc1";
  EXPECT_STREQ(wnqSysStrupr(t), "ABC1");
  char keep[] = "MiXed";
  StrLower(keep);
  EXPECT_STREQ(keep, "MiXed");
  EXPECT_EQ(isWhiteSpace(' '), 1);
  EXPECT_EQ(isWhiteSpace('\t'), 1);
  EXPECT_EQ(isWhiteSpace('\n'), 1);
  EXPECT_EQ(isWhiteSpace('x'), 0);
  uint32_t out = 5;
  EXPECT_EQ(loadServerGetAddr(nullptr, nullptr, nullptr, nullptr, &out), 0);
  EXPECT_EQ(out, 0u);
}

TEST_F(CallSession, SkipWhiteSpaceReadsToTheNextCharacter) {
  write("ws.txt", "  \t\nX");
  std::FILE* f = std::fopen(path("ws.txt").c_str(), "r");
  int32_t c = std::fgetc(f);
  EXPECT_EQ(skipWhiteSpace(f, &c), 'X');
  std::fclose(f);
}

TEST_F(CallSession, FullPathNameSearchesCurrentFolderAndPath) {
  write("findme.lnk", "x");
  char buffer[256];
  ASSERT_EQ(CMGetFullPathName("findme.lnk", buffer), 1);
  EXPECT_EQ(std::string(buffer), path("findme.lnk"));
  // Case differs from the file on disk.
  ASSERT_EQ(CMGetFullPathName("FINDME.LNK", buffer), 1);
  EXPECT_EQ(std::string(buffer), path("findme.lnk"));
  EXPECT_EQ(CMGetFullPathName("nothere.lnk", buffer), 0);
  // The message file lies beside the program.
  ASSERT_EQ(CMGetFullPathName("WNQENU.TAB", buffer), 1);
  EXPECT_EQ(std::string(buffer), std::string(OUTPUT_DIR) + "/WNQENU.TAB");
}

}  // namespace
