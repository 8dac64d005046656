/*
 * Checks the service's trace text, its configuration file and its start-up. The trace tests
 * compare whole formatted strings, so one blank more or less fails them. The configuration tests
 * write records through a handle, compare the raw bytes on disk and read the values back. The
 * start-up tests share that fixture: they move into the scratch folder, set environment variables
 * and files, run CDRASRVI_Init and then inspect the settings. Those settings belong to the
 * process, not to a test, so each start-up test begins and ends with a reset.
 */
#include <unistd.h>

#include <cstring>
#include <map>

#include "cdrasrv_config.h"
#include "cdrasrv_service.h"
#include "test_support.h"

using namespace cdratest;

namespace {

// ---- Trace line formats ------------------------------------------------------

TEST(CdraTrace, NumberLines) {
  // The bits follow the bytes from the lowest up: 500 is H'1F4', so F4 (11110100) is printed
  // before 01 (00000001). The number itself is right-aligned in nine columns.
  EXPECT_EQ(cdra::traceNumberLine("ccsid", 500),
            std::string("ccsid") + std::string(6 + 2, ' ') +  // label column, then two blanks
                "      500  H'1F4'    B'11110100 00000001 00000000 00000000'\n");
  // The hex part is filled to eight columns and two blanks follow. H'0' gets four blanks of fill,
  // H'12345' fits exactly, and H'FFFFFFFF' is longer and pushes the bits to the right.
  struct Case {
    int32_t value;
    const char* picture;
  } cases[] = {
      {0, "  H'0'      B'00000000 00000000 00000000 00000000'"},
      {-1, "  H'FFFFFFFF'  B'11111111 11111111 11111111 11111111'"},
      {0x12345, "  H'12345'  B'01000101 00100011 00000001 00000000'"},
      {0x1234567, "  H'1234567'  B'01100111 01000101 00100011 00000001'"},
  };
  for (const auto& c : cases) EXPECT_EQ(cdra::tracePicture(c.value), c.picture) << c.value;
  // Labels are cut to 11 characters.
  EXPECT_EQ(cdra::traceNumberLine("averyverylonglabel", -7).substr(0, 22), "averyverylo         -7");
  int32_t values[] = {2, 37};
  EXPECT_EQ(cdra::traceNumberLines("cscpl", values, 2),
            "cscpl        [   0]        2   H'2'      B'00000010 00000000 00000000 00000000'\n"
            "cscpl        [   1]       37   H'25'     B'00100101 00000000 00000000 00000000'\n");
  // Both feedback numbers are printed in hex: 2048 is 800, and -1 shows as its 32-bit pattern.
  EXPECT_EQ(cdra::traceFeedBackLine("FeedBack", 2048, -1), "FeedBack     800:FFFFFFFF\n");
}

TEST(CdraTrace, StringDumpRows) {
  // The literal is split before ABCD because a hex escape takes every hex digit that follows it,
  // so \xffABCD would be read as one number.
  const char* text = "Hello, World!\x01\x02\xff" "ABCD";  // 20 bytes
  EXPECT_EQ(cdra::traceStringDump("String1", text, 20),
            "String1    \n"
            " 00000 0000 48 65 6C 6C 6F 2C 20 57~6F 72 6C 64 21 01 02 FF Hello, W orld!...\n"
            " 00016 0010 41 42 43 44 ?? ?? ?? ??~?? ?? ?? ?? ?? ?? ?? ?? ABCD???? ????????\n"
            "\n");
  // A null text and a length of zero both give the label and the closing blank line, with no row
  // of question marks.
  EXPECT_EQ(cdra::traceStringDump("String2", nullptr, 5), "String2    \n\n");
  EXPECT_EQ(cdra::traceStringDump("String2", text, 0), "String2    \n\n");
}

TEST(CdraTrace, BlockStartAndEnd) {
  // Process and thread numbers are filled with zeros to three digits but not cut: 7 becomes 007
  // while 4321 stays whole.
  EXPECT_EQ(cdra::traceBlockStart(true, "CDRGESE", 7, 4321, 2026, 12, 6, 9, 5, 3, 42),
            "Entry of =================== CDRGESE ====================\n"
            " p(t):007(4321) 2026/12/06 09:05:03.42\n\n");
  EXPECT_EQ(cdra::traceBlockStart(false, "CDRMSCC", 1234, 5, 2026, 1, 2, 3, 4, 5, 123),
            "Exit of -------------------- CDRMSCC --------------------\n"
            " p(t):1234(005) 2026/01/02 03:04:05.123\n\n");
  EXPECT_EQ(cdra::traceBlockEnd(), "- - - - - - - - - - - - - - - - - - - - - - - - - - - - -\n\n");
}

// ---- Configuration file -------------------------------------------------------

class CdraConfigTest : public ScratchTest {
 protected:
  std::string cfg() { return dir + "/QHVCDRA.CFG"; }
  // The map hands over its records in key order, whatever order the caller listed them in. A
  // failed ASSERT here leaves only this helper, so the calling test still runs on.
  void writeConfig(const std::map<uint8_t, std::string>& values) {
    VRecStorHandle* h = nullptr;
    ASSERT_EQ(CDRASRV_CfgHndlr_Open(&h, cfg().c_str(), VRECSTOR_CREATE), 0);
    for (const auto& [key, data] : values)
      ASSERT_EQ(CDRASRV_CfgHndlr_Put(h, key, static_cast<uint32_t>(data.size()), data.data()), 0);
    ASSERT_EQ(CDRASRV_CfgHndlr_Close(&h), 0);
  }
};

TEST_F(CdraConfigTest, RecordsAndCodes) {
  VRecStorHandle* h = nullptr;
  EXPECT_EQ(CDRASRV_CfgHndlr_Open(&h, cfg().c_str(), VRECSTOR_READ), 2);
  EXPECT_EQ(CDRASRV_CfgHndlr_Open(&h, cfg().c_str(), VRECSTOR_UPDATE), 2);
  ASSERT_EQ(CDRASRV_CfgHndlr_Open(&h, cfg().c_str(), VRECSTOR_CREATE), 0);
  // 299 characters plus the terminating NUL of c_str() make the 300 bytes that are stored.
  std::string longText(299, 'd');
  ASSERT_EQ(CDRASRV_CfgHndlr_Put(h, 0, 300, longText.c_str()), 0);
  uint8_t one = 1, zero = 0;
  ASSERT_EQ(CDRASRV_CfgHndlr_Put(h, 4, 1, &one), 0);
  // The first key 4 record stays in the file as dead bytes; only the directory stops pointing to
  // it.
  ASSERT_EQ(CDRASRV_CfgHndlr_Put(h, 4, 1, &zero), 0);  // replaces
  EXPECT_EQ(CDRASRV_CfgHndlr_Delete(h, 2), 5);
  ASSERT_EQ(CDRASRV_CfgHndlr_Close(&h), 0);
  std::string bytes = readFile(cfg());
  // Header, the records (key 0, the first key 4, its replacement), the directory.
  EXPECT_EQ(bytes.substr(0, 24), le32(0x4711) + le32(0) + le32(0) + le32(24 + 310 + 11 + 11) +
                                     le32(1) + le32(2));
  // Each record is ten bytes longer than its data: 300 gives 310, and the one-byte values give 11.
  EXPECT_EQ(bytes.substr(24, 8), std::string("\0\0\0\0", 4) + le32(310));
  EXPECT_EQ(bytes.substr(24 + 310 + 11, 11), std::string("\4\0\0\0", 4) + le32(11) +
                                                  std::string("\0\0\0", 3));
  // A directory entry is nine bytes: offset, length and key. The entry for key 4 points to 24 +
  // 310 + 11 = 345, the replacement, and not to 334, where the first copy lies.
  EXPECT_EQ(bytes.substr(24 + 332), le32(24) + le32(310) + std::string(1, '\0') + le32(345) +
                                        le32(11) + std::string(1, '\4'));

  ASSERT_EQ(CDRASRV_CfgHndlr_Open(&h, cfg().c_str(), VRECSTOR_READ), 0);
  // The buffer has one byte more than the reader is offered, so a write past 256 would destroy the
  // last '#'.
  char buf[257];
  std::memset(buf, '#', sizeof buf);
  uint32_t length = 0;
  // A buffer that is too small still receives what fits, and the full length is reported beside
  // code 6.
  EXPECT_EQ(CDRASRV_CfgHndlr_Get(h, 0, 256, buf, &length), 6);
  EXPECT_EQ(length, 300u);
  EXPECT_EQ(std::string(buf, 257), std::string(256, 'd') + "#");
  EXPECT_EQ(CDRASRV_CfgHndlr_Get(h, 4, 1, buf, &length), 0);
  EXPECT_EQ(buf[0], 0);
  buf[0] = '#';
  EXPECT_EQ(CDRASRV_CfgHndlr_Get(h, 3, 2, buf, &length), 5);
  EXPECT_EQ(buf[0], '#');  // untouched
  EXPECT_EQ(CDRASRV_CfgHndlr_Put(h, 3, 1, &one), 4);  // read mode refuses
  ASSERT_EQ(CDRASRV_CfgHndlr_Close(&h), 0);
  EXPECT_EQ(CDRASRV_CfgHndlr_Close(&h), 3);
  // A file of another kind cannot be opened as the configuration.
  writeFile(cfg(), le32(123) + le32(0) + le32(0) + le32(24) + le32(1) + le32(0));
  // The header is complete and well formed; what differs is its first field, 123 in place of
  // 0x4711.
  EXPECT_EQ(CDRASRV_CfgHndlr_Open(&h, cfg().c_str(), VRECSTOR_READ), 1);
}

// ---- Initialisation -----------------------------------------------------------

class CdraInitTest : public CdraConfigTest {
 protected:
  // The base set-up has to come first, as it provides dir. The process then moves there because
  // default paths and the trace file are relative to the current folder. Both variables are
  // removed so that values from the caller's environment cannot change a result.
  void SetUp() override {
    CdraConfigTest::SetUp();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd = cwd;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    unsetenv("CDRASRV");
    unsetenv("CDRASRV_API_TRACE");
    cdra::resetServiceForTests();
  }
  // The old folder is restored before the base class tears down, so the process no longer stands
  // inside the scratch folder.
  void TearDown() override {
    cdra::resetServiceForTests();
    unsetenv("CDRASRV");
    unsetenv("CDRASRV_API_TRACE");
    EXPECT_EQ(chdir(oldCwd.c_str()), 0);
    CdraConfigTest::TearDown();
  }
  // Keeps the terminating NUL inside the string's size, since text values are stored with it:
  // "calls.trc" becomes ten bytes.
  static std::string text(const char* s) { return std::string(s) + '\0'; }
  std::string oldCwd;
};

TEST_F(CdraInitTest, DefaultsWithoutConfiguration) {
  writeFile(dir + "/QHVCDRAC.R", "x");
  CDRASRVI_Init();
  const cdra::Settings& s = cdra::settings();
  ASSERT_TRUE(s.initialised);
  EXPECT_STREQ(s.directory, ".\\");
  EXPECT_STREQ(s.defaultModule, "qhvcdrac");
  EXPECT_STREQ(s.traceFileName, "CDRASRV.TRC");
  EXPECT_STREQ(s.configPath, ".\\QHVCDRA.CFG");
  EXPECT_EQ(s.ccsidCacheCapacity, 10);
  EXPECT_EQ(s.methodCacheCapacity, 10);
  EXPECT_EQ(s.tableCapacity, 10);
  EXPECT_EQ(s.keepOpen, 1);
  EXPECT_STREQ(s.ccsidResourceBase, ".\\QHVCDRAC");
  // The resource base is filled only when its .R file is found. Just QHVCDRAC.R was written above,
  // so the method table base stays empty.
  EXPECT_STREQ(s.methodTableBase, "");
  EXPECT_FALSE(s.traceOn);
}

TEST_F(CdraInitTest, ConfigurationFromTheCdrasrvFolder) {
  std::string sub = dir + "/conf";
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  std::string res = dir + "/res";
  ASSERT_EQ(mkdir(res.c_str(), 0755), 0);
  writeFile(res + "/QHVCDRAG.R", "x");
  writeFile(res + "/QHVCDRAC.R", "x");
  {
    // writeConfig cannot be used here, as it writes to dir and this file must lie in the folder
    // that CDRASRV names.
    VRecStorHandle* h = nullptr;
    std::string path = sub + "/QHVCDRA.CFG";
    ASSERT_EQ(CDRASRV_CfgHndlr_Open(&h, path.c_str(), VRECSTOR_CREATE), 0);
    std::string d = text((res).c_str()), trace = text("calls.trc"), module = text("mymethods");
    uint16_t cap = 3;
    uint8_t keep = 0;
    CDRASRV_CfgHndlr_Put(h, 0, static_cast<uint32_t>(d.size()), d.data());
    CDRASRV_CfgHndlr_Put(h, 1, 2, &cap);
    CDRASRV_CfgHndlr_Put(h, 2, 1, &cap);  // wrong width: keeps its default
    CDRASRV_CfgHndlr_Put(h, 4, 1, &keep);
    CDRASRV_CfgHndlr_Put(h, 5, static_cast<uint32_t>(module.size()), module.data());
    CDRASRV_CfgHndlr_Put(h, 6, static_cast<uint32_t>(trace.size()), trace.data());
    ASSERT_EQ(CDRASRV_CfgHndlr_Close(&h), 0);
  }
  setenv("CDRASRV", sub.c_str(), 1);
  setenv("CDRASRV_API_TRACE", "", 1);  // set, even empty: tracing on
  CDRASRVI_Init();
  const cdra::Settings& s = cdra::settings();
  ASSERT_TRUE(s.initialised);
  EXPECT_EQ(std::string(s.configPath), sub + "\\QHVCDRA.CFG");
  EXPECT_EQ(std::string(s.directory), res);
  EXPECT_EQ(s.ccsidCacheCapacity, 3);
  EXPECT_EQ(s.methodCacheCapacity, 10);
  EXPECT_EQ(s.keepOpen, 0);
  EXPECT_STREQ(s.defaultModule, "mymethods");
  EXPECT_EQ(std::string(s.ccsidResourceBase), res + "\\QHVCDRAC");
  EXPECT_EQ(std::string(s.methodTableBase), res + "\\QHVCDRAG");
  ASSERT_TRUE(s.traceOn);
  // The trace name has no folder, so the file appears in the current folder, dir, and in neither
  // conf nor res.
  ASSERT_TRUE(cdra::traceBegin(true, "CDRGESE"));
  cdra::traceNumber("ccsid", 500);
  ASSERT_TRUE(cdra::traceEnd());
  std::string trace = readFile(dir + "/calls.trc");
  EXPECT_EQ(trace.substr(0, 58), "Entry of =================== CDRGESE ====================\n");
  // The 14 blanks are six that fill the label column, two between the columns and six in front of
  // 500.
  EXPECT_NE(trace.find("\n\nccsid" + std::string(14, ' ') + "500  H'1F4'"), std::string::npos);
  EXPECT_EQ(trace.substr(trace.size() - 59),
            "- - - - - - - - - - - - - - - - - - - - - - - - - - - - -\n\n");
}

TEST_F(CdraInitTest, EmptyTraceNameAndModuleWithAFolder) {
  writeConfig({{6, text("")}, {5, text("..\\evil\\module")}});
  setenv("CDRASRV_API_TRACE", "1", 1);
  CDRASRVI_Init();
  const cdra::Settings& s = cdra::settings();
  ASSERT_TRUE(s.initialised);
  // An empty trace file name keeps tracing off although the environment variable asks for it.
  EXPECT_FALSE(s.traceOn);
  EXPECT_STREQ(s.defaultModule, "qhvcdrac");  // a module name is a bare name
  EXPECT_TRUE(cdra::traceBegin(true, "X"));  // writes nothing while off
  EXPECT_TRUE(cdra::traceEnd());
}

TEST_F(CdraInitTest, DamagedConfigurationLeavesServiceUninitialised) {
  // A missing file leads to defaults, but a file that is present and unreadable stops the
  // start-up.
  writeFile(cfg(), "not a configuration file at all");
  CDRASRVI_Init();
  EXPECT_FALSE(cdra::settings().initialised);
  // The next call starts again and succeeds once the file is sound.
  std::remove(cfg().c_str());
  CDRASRVI_Init();
  EXPECT_TRUE(cdra::settings().initialised);
}

TEST_F(CdraInitTest, FileLookUpOrder) {
  std::string other = dir + "/other";
  ASSERT_EQ(mkdir(other.c_str(), 0755), 0);
  writeFile(other + "/T1.CTB", "x");
  writeFile(dir + "/T2.CTB", "x");
  char buf[64];
  std::memset(buf, '#', sizeof buf);
  // No folder searched holds T1.CTB yet, and a failed search must leave the caller's buffer as it
  // was.
  EXPECT_EQ(cdra::findInResourceDirectory("T1.CTB", "nowhere", buf, sizeof buf), 5);
  EXPECT_EQ(buf[0], '#');
  setenv("CDRASRV", other.c_str(), 1);
  EXPECT_EQ(cdra::findInResourceDirectory("T1.CTB", "nowhere", buf, sizeof buf), 0);
  EXPECT_EQ(std::string(buf), other + "\\T1.CTB");
  // The name is matched without regard to case, and the path keeps the spelling asked for. With a
  // buffer of 8 the path is cut to 7 characters and a NUL, and the result is still 0.
  EXPECT_EQ(cdra::findInResourceDirectory("t1.ctb", other.c_str(), buf, 8), 0);
  EXPECT_EQ(std::string(buf), (other + "\\t1.ctb").substr(0, 7));
  unsetenv("CDRASRV");
  // A file found in the current folder comes back as the bare name, with no folder in front.
  EXPECT_EQ(cdra::findInResourceDirectory("T2.CTB", "nowhere", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "T2.CTB");
}

}  // namespace
