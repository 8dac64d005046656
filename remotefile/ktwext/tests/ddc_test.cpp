// File-map data descriptions over the ADL compiler and the plan builder, with
// ADL fixtures written by the tests.
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <string>

#include "ktwext_fixture.h"
#include "ktwext_internal.h"

namespace {

using namespace ktwext_test;

// The record is 4 + 6 = 10 bytes, with K at offset 0. In the base layout below it is 2 + 4 + 10 =
// 16 bytes, and the outer name is S instead of R, which is why a key named R.REC.K is not found
// there.
const char* kView = "R: DECLARE BEGIN;\n REC: SEQUENCE BEGIN;\n  K: CHAR LENGTH(4);\n  D: CHAR LENGTH(6);\n END;\nEND;\n";
const char* kBase =
    "S: DECLARE BEGIN;\n REC: SEQUENCE BEGIN;\n  X: CHAR LENGTH(2);\n  K: CHAR LENGTH(4);\n"
    "  D: CHAR LENGTH(10);\n END;\nEND;\n";
const char* kDefaults =
    "DD: DECLARE BEGIN;\n DI: SEQUENCE BEGIN;\n  A: BINARY;\n END;\nEND;\n"
    "DE: DECLARE BEGIN;\n DO: SEQUENCE BEGIN;\n  B: BINARY;\n END;\nEND;\n"
    "INSPLN: PLAN (DI: INPUT, DO: OUTPUT) BEGIN;\n B <- A;\nEND;\n";

class DdcTest : public KtwFolder {
 protected:
  void SetUp() override {
    KtwFolder::SetUp();
    setenv("KTWTEST", "1", 1);
    setenv("ADLINC", "", 1);
    InitKTWMsgGlobals();
    // The default spaces: compiled from one source, found on PATH.
    fs::create_directories(dir_ / "defaults");
    writeFile(dir_ / "defaults" / "dflt.adl", kDefaults);
    testing::internal::CaptureStdout();
    unsigned char *d = nullptr, *p = nullptr;
    uint16_t rc = InvokeParser((dir_ / "defaults" / "dflt.adl").c_str(), &d, &p);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0);
    // A space holds binary data, so the size written comes from its own length word and not from a
    // terminator. The one compiled plan space serves below as both ktwplnsp.pln and ktwkeysp.pln.
    writeFile(dir_ / "defaults" / "ktwdclsp.dcl", std::string(reinterpret_cast<char*>(d), bytes(d)));
    writeFile(dir_ / "defaults" / "ktwplnsp.pln", std::string(reinterpret_cast<char*>(p), bytes(p)));
    writeFile(dir_ / "defaults" / "ktwkeysp.pln", std::string(reinterpret_cast<char*>(p), bytes(p)));
    std::free(d);
    std::free(p);
    // The folder goes first on PATH so that these default spaces are found ahead of others; the
    // system folders stay reachable.
    setenv("PATH", ((dir_ / "defaults").string() + ":/usr/bin:/bin").c_str(), 1);
    writeFile(dir_ / "v.adl", kView);
    writeFile(dir_ / "b.adl", kBase);
    // The map's names are heap copies that TearDown frees, so a test that replaces one must free
    // the old copy and supply another from malloc or strdup.
    map_.viewAdlFile = strdup((dir_ / "v.adl").c_str());
    map_.baseAdlFile = strdup((dir_ / "b.adl").c_str());
    map_.viewPlanSpaceFile = strdup((dir_ / "v.cps").c_str());
  }
  void TearDown() override {
    std::free(map_.viewAdlFile);
    std::free(map_.baseAdlFile);
    std::free(map_.viewPlanSpaceFile);
    unsetenv("KTWTEST");
    KtwFolder::TearDown();
  }
  // A space begins with its total length in four bytes. It is copied out with memcpy because the
  // pointer need not be aligned for a uint32_t.
  static uint32_t bytes(const unsigned char* s) {
    uint32_t n;
    std::memcpy(&n, s, 4);
    return n;
  }
  // Runs the map once, leaves the return code in rc_ and gives back what was printed, so tests
  // call it before they look at rc_.
  std::string invoke() {
    testing::internal::CaptureStdout();
    rc_ = InvokeDDC(&map_);
    return testing::internal::GetCapturedStdout();
  }
  // Sets a file's modification time this many seconds from now.
  void age(const fs::path& p, int seconds) {
    struct utimbuf t {};
    t.actime = t.modtime = time(nullptr) + seconds;
    ASSERT_EQ(utime(p.c_str(), &t), 0);
  }
  static bool has(const std::string& out, int number) {
    // The two blanks after the number end the match, so asking for 9 does not find 91, and the
    // fixed text before it keeps 13 from matching 113.
    return out.find("ktw: 7391-4408-" + std::to_string(number) + "  ") != std::string::npos;
  }
  FMLE map_{};
  // Starts at a value that no test expects, so a check made before invoke() fails.
  uint16_t rc_ = 0xFFFF;
};

TEST_F(DdcTest, CompilesBuildsAndThenReusesThePlanSpace) {
  std::string out = invoke();
  ASSERT_EQ(rc_, 0) << out;
  EXPECT_TRUE(has(out, 91)) << out;
  EXPECT_TRUE(has(out, 92)) << out;
  EXPECT_TRUE(fs::exists(dir_ / "v.dcl"));
  EXPECT_TRUE(fs::exists(dir_ / "b.dcl"));
  EXPECT_FALSE(fs::exists(dir_ / "v.pln")) << "an empty plan space leaves no file";
  EXPECT_TRUE(fs::exists(dir_ / "v.cps"));
  EXPECT_EQ(map_.viewRecordLength, 10u);
  EXPECT_EQ(map_.baseRecordLength, 16u);

  // Everything current: nothing is compiled or rebuilt.
  for (const char* f : {"v.adl", "b.adl"}) age(dir_ / f, -100);
  for (const char* f : {"v.dcl", "b.dcl"}) age(dir_ / f, -50);
  for (const char* f : {"ktwdclsp.dcl", "ktwplnsp.pln", "ktwkeysp.pln"}) age(dir_ / "defaults" / f, -50);
  age(dir_ / "v.cps", -10);
  std::string again = invoke();
  EXPECT_EQ(rc_, 0) << again;
  EXPECT_FALSE(has(again, 91)) << again;
  EXPECT_FALSE(has(again, 92)) << again;

  // A touched base layout is compiled again and the plan space rebuilt.
  age(dir_ / "b.adl", 0);
  std::string touched = invoke();
  EXPECT_EQ(rc_, 0) << touched;
  EXPECT_NE(touched.find("DD&C parse successful for file " + (dir_ / "b.adl").string()), std::string::npos)
      << touched;
  EXPECT_EQ(touched.find("parse successful for file " + (dir_ / "v.adl").string()), std::string::npos);
  EXPECT_TRUE(has(touched, 92)) << touched;
}

TEST_F(DdcTest, KeysAreFoundInBothLayouts) {
  // An array and not a literal, because keyName points to modifiable characters.
  char name[] = "R.REC.K";
  KEYDEF key{};
  key.keyName = name;
  KEYDEF* k = &key;
  unsigned char *vd = nullptr, *vp = nullptr, *bd = nullptr, *bp = nullptr;
  struct stat st {};
  testing::internal::CaptureStdout();
  ASSERT_EQ(GetDclPln(map_.viewAdlFile, &vd, &vp, &st), 0);
  map_.keyList = k;
  uint32_t length = 0;
  // A first argument of 1 selects the view side and fills viewOffset and viewLength of each key; 0
  // selects the base side. The record length comes back through the last argument.
  EXPECT_EQ(QueryDclSpc(1, vd, &map_, &length), 0);
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(k->viewOffset, 0u);
  EXPECT_EQ(k->viewLength, 4u);
  // The base layout names its record otherwise: the key is not there.
  ASSERT_EQ(GetDclPln(map_.baseAdlFile, &bd, &bp, &st), 0);
  EXPECT_EQ(QueryDclSpc(0, bd, &map_, &length), 3);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(has(out, 102)) << out;
  // The key lives on this test's stack while map_ belongs to the fixture and lasts longer, so the
  // link is cut before the test ends.
  map_.keyList = nullptr;
  for (unsigned char* p : {vd, vp, bd, bp}) std::free(p);
}

TEST_F(DdcTest, MissingInputsStopTheMap) {
  struct Case {
    const char* name;
    const char* remove;
    int message;
  };
  const Case cases[] = {
      {"default declare space", "defaults/ktwdclsp.dcl", 115},
      {"default plan space", "defaults/ktwplnsp.pln", 116},
      {"view layout", "v.adl", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path gone = dir_ / c.remove;
    // The content is kept and written back after the run, so that each case misses just its own
    // file.
    std::string keep = readFile(gone);
    fs::remove(gone);
    std::string out = invoke();
    EXPECT_EQ(rc_, 3) << out;
    EXPECT_TRUE(has(out, c.message)) << out;
    writeFile(gone, keep);
  }
}

TEST_F(DdcTest, ABrokenLayoutReportsTheCompiler) {
  writeFile(dir_ / "v.adl", "R: DECLARE BEGIN;\n this is not ADL\n");
  std::string out = invoke();
  // Either code is accepted for a layout that does not compile; what is fixed is message 99, the
  // pointer to the list file and the absence of a plan space.
  EXPECT_TRUE(rc_ == 1 || rc_ == 3) << rc_;
  EXPECT_TRUE(has(out, 99)) << out;
  EXPECT_NE(out.find("Refer to DD&C list file " + (dir_ / "v.lst").string()), std::string::npos) << out;
  EXPECT_NE(out.find("Facility ID            "), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "v.cps"));
}

TEST_F(DdcTest, AListFileOnlyBesideARegularSource) {
  // A device, a pipe or a folder named as a layout source gets no list file in
  // its folder, and a message says so; it is not opened either (a pipe
  // without a writer would block the run).
  fs::create_directory(dir_ / "folder.adl");
  fs::create_symlink("/dev/null", dir_ / "device.adl");
  ASSERT_EQ(mkfifo((dir_ / "pipe.adl").c_str(), 0600), 0);
  for (const char* name : {"folder", "device", "pipe"}) {
    SCOPED_TRACE(name);
    const std::string source = (dir_ / (std::string(name) + ".adl")).string();
    unsigned char *d = nullptr, *p = nullptr;
    testing::internal::CaptureStdout();
    const uint16_t rc = InvokeParser(source.c_str(), &d, &p);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(rc, 0);
    // The source is matched with its full path and the text up to the line end, so the message
    // must name the very file that was passed.
    EXPECT_NE(out.find("ktw: 7391-4408-136  No DD&C list file is written for " + source +
                       ": it is not a regular file.\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Error reading file " + source + ": it is not a regular file.\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Refer to DD&C list file"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir_ / (std::string(name) + ".lst")));
    // Freed even though the parse failed: the pointers start as null, and freeing null does
    // nothing.
    std::free(d);
    std::free(p);
  }
  // A regular source keeps its list file beside it.
  unsigned char *d = nullptr, *p = nullptr;
  testing::internal::CaptureStdout();
  EXPECT_EQ(InvokeParser(map_.viewAdlFile, &d, &p), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(has(out, 136)) << out;
  EXPECT_TRUE(fs::exists(dir_ / "v.lst"));
  std::free(d);
  std::free(p);
}

// The old suffix is replaced only if it matches in the same case and something stands before it;
// otherwise the new one is appended. So "v.adl" becomes "v.cps", but "V.ADL" becomes "V.ADL.dcl"
// and a bare ".adl" becomes ".adl.dcl". The result is a new string that the caller frees.
TEST(ReplaceSuffix, Cases) {
  struct Case {
    const char* name;
    const char* oldSuffix;
    const char* newSuffix;
    const char* result;
  };
  const Case cases[] = {
      {"v.adl", ".adl", ".key.cps", "v.key.cps"},
      {"v.adl", ".adl", ".cps", "v.cps"},
      {"v.txt", ".adl", ".cps", "v.txt.cps"},
      {".adl", ".adl", ".dcl", ".adl.dcl"},
      {"V.ADL", ".adl", ".dcl", "V.ADL.dcl"},
      {"", ".adl", ".lst", ".lst"},
  };
  for (const Case& c : cases) {
    char* r = ReplaceSuffix(c.name, c.oldSuffix, c.newSuffix);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r, c.result) << c.name;
    std::free(r);
  }
}

}  // namespace
