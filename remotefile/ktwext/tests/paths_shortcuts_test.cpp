/*
 * Tests how a path such as \\LU1\FILE is taken apart and how its machine part is turned into a
 * target, directly or through a shortcut. The shortcuts come from ktwnet.ktw in the user's folder
 * and, for the global list, in the folder named by KTWADMN; the targets come from the tree at
 * pSACB or from the packed ktwcfg.ktw. Most tests write these files first and then call the code
 * that reads them. Failures show up as result codes, as a number in sKTWErrorMessage or as a
 * queued reply, so the tests reset or drain these between cases.
 */
#include <sys/stat.h>

#include "ktwext_fixture.h"
#include "ktwext_internal.h"

using namespace ktwext_test;

namespace {

using PathTest = KtwFolder;
using ShortcutTest = KtwFolder;

// One character more than the longest file name the validator accepts, which is 255.
const std::string kLongFile(256, 'F');

// A valid path has two leading slashes of either kind, a machine of one or two parts with 1 to 8
// characters each, and a file name that is not empty. ABCDEFGHI fails with nine characters,
// NET.LU.X with three parts.
TEST(KtwPaths, PathValidator) {
  struct Case {
    std::string path;
    bool valid;
  } cases[] = {
      {"\\\\NET.LU1\\F", true},
      {"//NET.LU1/F", true},
      {"\\\\LU1\\" + std::string(255, 'F'), true},
      {"\\\\NET.LU.X\\F", false},
      {"\\\\ABCDEFGHI\\F", false},
      {"\\\\LU1\\", false},
      {"\\\\LU1", false},
      {"\\\\LU1\\" + kLongFile, false},
      {"\\LU1\\F", false},
      {"\\\\L*1\\F", false},
      {"\\\\.LU1\\F", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ktwext::isValidKTWPathName(c.path.c_str(), nullptr, nullptr), c.valid) << c.path;
}

// The message tells the reason: 47 for a bad character, 30 for too many parts, 31 for the length
// of a single name and 32 for the length of a part in a two-part name. An empty name counts as a
// wrong length.
TEST(KtwPaths, TargetNameMessages) {
  struct Case {
    const char* name;
    int valid;
    uint16_t message;
  } cases[] = {
      {"LU1", 1, 0},        {"NET.LU1", 1, 0},      {"#$@A", 1, 0},     {"ABCDEFGH.ABCDEFGH", 1, 0},
      {"LU-1", 0, 47},      {"ABCDEFGHI", 0, 31},   {"", 0, 31},        {"A.B.C", 0, 30},
      {"ABCDEFGHI.X", 0, 32}, {"X.", 0, 32},
  };
  for (const Case& c : cases) {
    // A valid name must leave the number at 0, so the one from the case before is cleared.
    sKTWErrorMessage = 0;
    EXPECT_EQ(isValidTargetCommon(c.name), c.valid) << c.name;
    EXPECT_EQ(sKTWErrorMessage, c.message) << c.name;
  }
}

TEST_F(PathTest, FileStatusReasons) {
  struct Case {
    std::string path;
    uint32_t reason;
  } cases[] = {
      {"\\\\LU1\\FILE", 14},  // default security PROGRAM and no logon entry
      {"\\\\NET.LU.X\\F", 17},
      {"\\\\ABCDEFGHI\\F", 17},
      {"\\\\LU1\\", 17},
      {"\\\\LU1\\" + kLongFile, 17},
  };
  SACB* callers = CreateSACB();
  // CreateTSLE links the new target into the tree at pSACB, so the tree has to be in place first.
  pSACB = callers;
  TSLE* own = CreateTSLE("MINE");
  for (const Case& c : cases) {
    EXPECT_EQ(KTWFileStatus(c.path.c_str()), 8u) << c.path;
    // Takes the reply off the queue, so the next case reads its own.
    QueuedReply r = takeReply();
    EXPECT_EQ(r.codePoint, 0xF207) << c.path;
    EXPECT_EQ(r.reason, c.reason) << c.path;
    EXPECT_EQ(pSACB, callers) << "the caller's tree is put back";
    EXPECT_EQ(callers->firstTsle, own);
    EXPECT_EQ(own->next, nullptr) << "and left untouched";
  }
}

TEST_F(PathTest, SecurityNoneNeedsNoLogon) {
  pSACB = CreateSACB();
  pSACB->defaultSecurity = KTW_SECURITY_NONE;
  unsigned char* image = nullptr;
  uint32_t length = 0;
  // Packs the tree at pSACB into a block that the caller frees. Written to ktwcfg.ktw, it gives
  // KTWFileStatus a default security of NONE, and the check for a logon entry no longer fails.
  ASSERT_EQ(PackKTWSpace(&image, &length), 0u);
  writeFile(dir_ / "ktwcfg.ktw", std::string(reinterpret_cast<char*>(image), length));
  std::free(image);
  EXPECT_EQ(KTWFileStatus("\\\\LU1\\FILE"), 0u);
  EXPECT_EQ(takeReply().codePoint, 0u);
}

TEST_F(PathTest, ShortcutResolvesTargetPrefixAndOffset) {
  // The fields are shortcut, machine and path prefix, set off by tabs. The prefix is stored with
  // its backslash but handed out without it, as DIR.
  writeFile(dir_ / "ktwnet.ktw", "\t\\\\S1\t\\\\LU9\t\\DIR\n");
  pSACB = CreateSACB();
  uint32_t offset = 0;
  TSLE* target = nullptr;
  char prefix[64] = "junk";
  const char* path = "\\\\S1\\DATA";
  ASSERT_EQ(KTWGetTarget(path, &offset, &target, prefix, sizeof prefix), 0u);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(std::string(target->name, 17), "LU9              ");
  EXPECT_STREQ(prefix, "DIR");
  // The offset counts from the start of the caller's path, not of the resolved one: here it is 5,
  // just behind \\S1\.
  EXPECT_STREQ(path + offset, "DATA");
  // Without a shortcut the machine part is the target.
  ASSERT_EQ(KTWGetTarget("\\\\LU2\\X", &offset, &target, prefix, sizeof prefix), 0u);
  EXPECT_EQ(std::string(target->name, 3), "LU2");
  // The buffer still held DIR from the call before, so it must be emptied when no shortcut
  // applies.
  EXPECT_STREQ(prefix, "");
  EXPECT_EQ(KTWGetTarget("\\\\LU2", &offset, &target, prefix, sizeof prefix), 8u);
  // A prefix that does not fit the caller's buffer is refused, not cut.
  char small[2];
  EXPECT_EQ(KTWGetTarget(path, &offset, &target, small, sizeof small), 8u);
}

// A code page of 0 on either side is no error: the call succeeds and sets the factor to 0. The
// start value 9.0 shows that it is really written.
TEST(KtwPaths, TranslationFactor) {
  double factor = 9.0;
  EXPECT_EQ(CalcXlateFactor(37, 0, &factor, nullptr), 0u);
  EXPECT_EQ(factor, 0.0);
  factor = 9.0;
  EXPECT_EQ(CalcXlateFactor(0, 37, &factor, nullptr), 0u);
  EXPECT_EQ(factor, 0.0);
  KtwEncodingScheme scheme{};
  sKTWErrorMessage = 0;
  EXPECT_EQ(InvokeCDRGESE(65280, &scheme, nullptr), 3u);
  EXPECT_EQ(sKTWErrorMessage, 105u);
  EXPECT_EQ(CalcXlateFactor(65280, 37, &factor, nullptr), 3u);
  EXPECT_EQ(sKTWErrorMessage, 105u);
}

// The whole machine part has to match, without regard to case: \\s1 finds S1, but \\S1X does not.
// Something must also follow the backslash after it.
TEST_F(ShortcutTest, PrefixLookUp) {
  writeFile(dir_ / "ktwnet.ktw", "\t\\\\S1\t\\\\LU9\t\\DIR\n");
  KtwnetEntry copy{};
  struct Case {
    const char* path;
    uint16_t result;
  } cases[] = {
      {"\\\\s1\\data", 0}, {"\\\\S1\\DATA", 0}, {"\\\\S1X\\DATA", 3}, {"\\\\S1", 3}, {"\\\\S1\\", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapToTarget(c.path, &copy), c.result) << c.path;
    if (c.result == 0) {
      EXPECT_STREQ(copy.machine, "\\\\LU9");
    } else {
      EXPECT_EQ(sKTWErrorMessage, 39u);
    }
  }
}

// The letter chooses the list to search: l for local, g for global, b for both with the local one
// first. Shortcut A is in both files with different machines, so the result shows which list
// answered.
TEST_F(ShortcutTest, LocalBeforeGlobalAndFileOrder) {
  fs::create_directory(dir_ / "admin");
  setenv("KTWADMN", (dir_ / "admin").c_str(), 1);
  writeFile(dir_ / "ktwnet.ktw", "\t\\\\A\t\\\\LU1\t\n\t\\\\B\t\\\\LU2\t\n\t\\\\C\t\\\\LU3\t\\P\n");
  writeFile(dir_ / "admin" / "ktwnet.ktw", "\t\\\\A\t\\\\GLOBAL\t\n\t\\\\G\t\\\\LU7\t\n");
  KtwnetTable* table = nullptr;
  ASSERT_EQ(CreateKtwnetTable(&table), 0u);
  ASSERT_EQ(LoadKtwnetTable(table), 0u);
  KtwnetEntry* found = nullptr;
  FindKtwnetEntry("\\\\A\\F", 'b', table, &found);
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->machine, "\\\\LU1") << "the local one wins";
  FindKtwnetEntry("\\\\A\\F", 'g', table, &found);
  EXPECT_STREQ(found->machine, "\\\\GLOBAL");
  FindKtwnetEntry("\\\\G\\F", 'b', table, &found);
  EXPECT_STREQ(found->machine, "\\\\LU7") << "falls through to the global list";
  FindKtwnetEntry("\\\\G\\F", 'l', table, &found);
  EXPECT_EQ(found, nullptr);

  // Only the local entries are written, and in the reverse of the order they were read: A, B, C
  // comes back as C, B, A. The lines keep their form, with the last tab standing even when there
  // is no path.
  ASSERT_EQ(RewriteKTWKtwnetFile('l', table), 0u);
  EXPECT_EQ(readFile(dir_ / "ktwnet.ktw"),
            "\t\\\\C\t\\\\LU3\t\\P\n\t\\\\B\t\\\\LU2\t\n\t\\\\A\t\\\\LU1\t\n");
  struct stat st {};
  ASSERT_EQ(stat((dir_ / "ktwnet.ktw").c_str(), &st), 0);
  // The test wrote the file with default permissions, so the owner-only mode comes from the
  // rewriting.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  FreeKtwnetTable(table);
}

// A line needs two or three fields, a shortcut and path components of at most eight characters,
// and a valid machine name. Each fault gives result 4 and message 43, and the table must still be
// freed by the caller.
TEST_F(ShortcutTest, DamagedFilesStopTheReading) {
  struct Case {
    const char* what;
    std::string text;
    uint16_t message;
  } cases[] = {
      {"one field", "\t\\\\S1\n", 43},
      {"four fields", "\\\\S1 \\\\LU1 \\P extra\n", 43},
      {"no leading backslashes", "S1 \\\\LU1\n", 43},
      {"shortcut too long", "\\\\ABCDEFGHI \\\\LU1\n", 43},
      {"bad machine", "\\\\S1 \\\\LU.1.2\n", 43},
      {"path component too long", "\\\\S1 \\\\LU1 \\ABCDEFGHI\n", 43},
      {"line longer than a shortcut line", "\\\\S1 \\\\LU1 \\" + std::string(400, 'A') + "\n", 43},
  };
  for (const Case& c : cases) {
    writeFile(dir_ / "ktwnet.ktw", c.text);
    KtwnetTable* table = nullptr;
    ASSERT_EQ(CreateKtwnetTable(&table), 0u);
    sKTWErrorMessage = 0;
    EXPECT_EQ(ReadKTWKtwnetFile('l', table), 4u) << c.what;
    EXPECT_EQ(sKTWErrorMessage, c.message) << c.what;
    FreeKtwnetTable(table);
    // Path resolution then takes the machine part as the target.
    KtwnetEntry copy{};
    EXPECT_NE(MapToTarget("\\\\S1\\F", &copy), 0u) << c.what;
  }
}

// The result is also the message number and combines two questions. In the configuration, 132
// means with a shortcut and 131 without; outside it, 133 means with a shortcut and 134 without.
TEST_F(ShortcutTest, MachineStatusMessages) {
  writeFile(dir_ / "ktwnet.ktw", "\t\\\\S1\t\\\\LU9\t\n");
  pSACB = CreateSACB();
  CreateTSLE("LU9");
  CreateTSLE("LU8");
  unsigned char* image = nullptr;
  uint32_t length = 0;
  ASSERT_EQ(PackKTWSpace(&image, &length), 0u);
  writeFile(dir_ / "ktwcfg.ktw", std::string(reinterpret_cast<char*>(image), length));
  std::free(image);
  SACB* mine = pSACB;
  testing::internal::CaptureStdout();
  EXPECT_EQ(MachineStatus("LU9", &ktwMsg), 132u);
  EXPECT_EQ(MachineStatus("LU8", &ktwMsg), 131u);
  EXPECT_EQ(MachineStatus("LU7", &ktwMsg), 134u);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ktw: 7391-4408-132  Machine name found in active config file and it is "
                     "associated with a shortcut name."),
            std::string::npos)
      << out;
  EXPECT_EQ(pSACB, mine);
  // The shortcut file is read again on each call, so pointing S1 at LU7 turns its 134 into 133.
  writeFile(dir_ / "ktwnet.ktw", "\t\\\\S1\t\\\\LU7\t\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(MachineStatus("LU7", &ktwMsg), 133u);
  // Ends the capture and drops the text, since only the result matters here.
  testing::internal::GetCapturedStdout();
}

}  // namespace
