/*
 * Tests the login entries, which are kept as text in a shared-memory page and are worked on
 * through a login file that exists only while a call runs. AddEntry and DeleteEntry change the
 * page, while OpenTest, FindEntry and CloseTest give the tests a look at single entries in
 * between. The fixture makes the page itself, so no keeper process is needed, except in the last
 * test, which removes the page and lets AddEntry start one. Passwords are handed to AddEntry
 * scrambled and come back clear from KTWGetLogonInfo.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "ktwext_fixture.h"

using namespace ktwext_test;

namespace {

class LoginTest : public KtwFolder {
 protected:
  // The page is made after the base SetUp, which sets the shared-memory prefix for this test. The
  // base TearDown unlinks the page again.
  void SetUp() override {
    KtwFolder::SetUp();
    makePage();
  }
};

// Copies at most eight characters, so the ninth byte stays zero and ends the text.
// ScramblePassword works in place, and the returned string would stop early at a NUL produced by
// the scrambling.
std::string scrambled(const char* clear) {
  char buffer[9] = {};
  std::strncpy(buffer, clear, 8);
  ScramblePassword(buffer);
  return buffer;
}

TEST(KtwLogin, ScrambleAndEscapesRoundTrip) {
  for (const char* clear : {"secret", "tab\tnl\n", "12345678", "\x80x"}) {
    std::string s = scrambled(clear);
    EXPECT_EQ(s.size(), std::strlen(clear)) << "no NUL arises";
    char buffer[9] = {};
    std::strncpy(buffer, s.c_str(), 8);
    // Scrambling is its own inverse: a second pass gives the clear text back.
    ScramblePassword(buffer);
    EXPECT_STREQ(buffer, clear);
  }
  char text[] = "a\tb\nc";
  // Each escaped character takes two bytes, so eight characters need at most 16 and a NUL. Here
  // five characters become seven.
  char escaped[17] = {};
  ASSERT_EQ(ConvertEscapeCharacters(text, escaped, sizeof escaped), 0u);
  EXPECT_STREQ(escaped, "a\\tb\\nc");
  ExpandEscapes(escaped);
  EXPECT_STREQ(escaped, text);
  char tooSmall[4];
  // Three tabs would need six bytes and a NUL, but only four are there.
  EXPECT_NE(ConvertEscapeCharacters("\t\t\t", tooSmall, sizeof tooSmall), 0u);
}

TEST_F(LoginTest, AddReplaceDeleteKeepOtherText) {
  std::strcpy(reinterpret_cast<char*>(page_.data()), "# header\n");
  ASSERT_EQ(AddEntry("LU1", "USER1", scrambled("pw1").c_str()), 0u);
  ASSERT_EQ(AddEntry("LU2", "USER2", scrambled("pw2").c_str()), 0u);
  ASSERT_EQ(AddEntry("LU3", "USER3", scrambled("pw3").c_str()), 0u);
  std::string text = pageText();
  EXPECT_EQ(text.find("# header\n"), 0u);
  EXPECT_LT(text.find("machine LU1"), text.find("machine LU2"));
  EXPECT_LT(text.find("machine LU2"), text.find("machine LU3"));

  ASSERT_EQ(AddEntry("LU2", "NEWUSER", scrambled("pw9").c_str()), 0u);
  text = pageText();
  EXPECT_EQ(text.find("USER2"), std::string::npos);
  EXPECT_LT(text.find("machine LU1"), text.find("machine LU2 login NEWUSER"));
  EXPECT_LT(text.find("machine LU2"), text.find("machine LU3")) << "replaced in place";

  TSLE target{};
  // Target names are padded with blanks to 17 characters and carry no terminator, hence memcpy.
  std::memcpy(target.name, "LU2              ", 17);
  char user[9], password[9];
  ASSERT_EQ(KTWGetLogonInfo(&target, user, password), 0u);
  EXPECT_STREQ(user, "NEWUSER");
  EXPECT_STREQ(password, "pw9");

  std::string before = pageText();
  sKTWErrorMessage = 0;
  EXPECT_EQ(DeleteEntry("LU9"), 3u);
  EXPECT_EQ(sKTWErrorMessage, 66u);
  EXPECT_EQ(pageText(), before) << "text unchanged";
  EXPECT_EQ(DeleteEntry("LU1"), 0u);
  EXPECT_EQ(pageText().find("LU1"), std::string::npos);
  EXPECT_NE(pageText().find("machine LU3"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "ktwlog.ktw")) << "the login file lives only during a call";
}

TEST_F(LoginTest, InvalidEntriesArePassedOver) {
  // Seventeen is one more than eight characters can take when every one of them is escaped.
  std::string tooLong(17, 'p');
  std::string text = "machine LU1 login U1 password " + tooLong +
                     "\nmachine LU2 login U2 password ok\nmachine LU3 password x\n";
  std::strcpy(reinterpret_cast<char*>(page_.data()), text.c_str());
  FILE* f = nullptr;
  ASSERT_EQ(OpenTest(&f, "r"), 0u);
  LoginEntry entry{};
  EXPECT_EQ(FindEntry("LU1", &entry, f, nullptr), 3u) << "a 17-character password";
  CloseTest(f);
  // Every look-up gets a newly opened file, so it starts at the first line again.
  ASSERT_EQ(OpenTest(&f, "r"), 0u);
  EXPECT_EQ(FindEntry("LU2", &entry, f, nullptr), 0u);
  EXPECT_STREQ(entry.userId, "U2");
  EXPECT_STREQ(entry.password, "ok");
  CloseTest(f);
  ASSERT_EQ(OpenTest(&f, "r"), 0u);
  EXPECT_EQ(FindEntry("LU3", &entry, f, nullptr), 3u) << "no login token";
  CloseTest(f);
  EXPECT_EQ(pageText(), text) << "reading changes nothing";
}

TEST_F(LoginTest, EntriesAndLinesStayInTheirBuffers) {
  // A line far longer than a login line, and an entry that would not fit the page.
  std::string text = "machine LU1 login U1 " + std::string(1500, 'x') + "\n";
  // The cut leaves the 21 characters up to the user ID and 1002 x's. The closing newline is lost
  // too, so the entry ends with the text.
  text.resize(1023);
  std::memcpy(page_.data(), text.data(), text.size());
  FILE* f = nullptr;
  ASSERT_EQ(OpenTest(&f, "r"), 0u);
  LoginEntry entry{};
  EXPECT_EQ(FindEntry("LU1", &entry, f, nullptr), 0u);
  CloseTest(f);
  sKTWErrorMessage = 0;
  EXPECT_EQ(AddEntry("LU2", "U2", "p"), 4u) << "the page is full";
  EXPECT_EQ(sKTWErrorMessage, 135u);
  EXPECT_EQ(pageText(), text) << "the entries stay as they were";
}

TEST_F(LoginTest, FilesAreOwnerOnly) {
  FILE* f = nullptr;
  ASSERT_EQ(OpenTest(&f, "r"), 0u);
  struct stat st {};
  // Both files are checked before CloseTest, since the login file does not outlive the call.
  ASSERT_EQ(stat((dir_ / "ktwlog.ktw").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((dir_ / "ktwlog.lck").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  CloseTest(f);
  int fd = shm_open(platform::sectionObjectName("KtwSyspageMappingObject").c_str(), O_RDONLY, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(fstat(fd, &st), 0);
  close(fd);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// An update rewrites text that the other process may be changing too. If two updates overlapped,
// the later one could drop the other's entry, so all 20 entries must be found at the end.
TEST_F(LoginTest, TwoProcessesUpdatingAtOnceKeepBothEntries) {
  constexpr int kRounds = 10;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      int failures = 0;
      for (int i = 0; i < kRounds; ++i) {
        std::string target = std::string(c == 0 ? "A" : "B") + std::to_string(i);
        failures += AddEntry(target.c_str(), "U", "p") != 0;
      }
      // _exit keeps the child from running the fixture's TearDown, which would unlink the page the
      // other child and the parent still use. The status is the number of failed calls, at most
      // 10.
      _exit(failures);
    }
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string text = pageText();
  for (const char* side : {"A", "B"})
    for (int i = 0; i < kRounds; ++i)
      EXPECT_NE(text.find(std::string("machine ") + side + std::to_string(i) + " "),
                std::string::npos)
          << side << i << "\n" << text;
}

// The keeper started for this test's prefix (found through its environment).
pid_t keeperOf(const std::string& prefix) {
  DIR* proc = opendir("/proc");
  pid_t found = 0;
  while (dirent* d = proc ? readdir(proc) : nullptr) {
    // Names in /proc that are not numbers give 0 and are passed over.
    pid_t pid = static_cast<pid_t>(std::atoi(d->d_name));
    if (pid <= 0) continue;
    std::string base = std::string("/proc/") + d->d_name;
    if (readFile(base + "/comm") != "KTWDMON\n") continue;
    std::string env = readFile(base + "/environ");
    // Entries in environ end with a NUL. Matching it too keeps a prefix ending in x1 from finding
    // the keeper of one ending in x12.
    if (env.find("KTW_SHM_PREFIX=" + prefix + '\0') != std::string::npos) found = pid;
  }
  if (proc) closedir(proc);
  return found;
}

TEST_F(LoginTest, TheKeeperHoldsEntriesBetweenProcesses) {
  // The fixture's page has to go first, or AddEntry would find it and start no keeper. The PATH
  // set below lets the keeper be found, and the wait replaces the fixture's 0.
  page_.close();
  platform::unlinkSection("KtwSyspageMappingObject");
  setenv("PATH", (std::string(OUTPUT_DIR) + ":/usr/bin:/bin").c_str(), 1);
  setenv("KTW_KEEPER_WAIT_MS", "200", 1);

  pid_t child = fork();
  if (child == 0) _exit(AddEntry("LU1", "USER1", "p"));  // no page: starts the keeper
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  pid_t keeper = keeperOf(prefix_);
  ASSERT_NE(keeper, 0) << "the first user started the keeper";

  // The child has ended by now, so the entry listed here survived the process that added it.
  testing::internal::CaptureStdout();
  DisplayNetrc(&ktwMsg);
  std::string listed = testing::internal::GetCapturedStdout();
  EXPECT_NE(listed.find("Target name: LU1    remote user ID: USER1"), std::string::npos)
      << listed;

  ASSERT_EQ(kill(keeper, SIGTERM), 0);
  // SIGTERM takes effect some time after kill returns, so the loop waits up to 200 times 10 ms,
  // two seconds, for the keeper to go.
  for (int i = 0; i < 200 && keeperOf(prefix_) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  platform::NamedSection gone;
  EXPECT_EQ(platform::openSection("KtwSyspageMappingObject", KTW_LOGIN_PAGE_SIZE, &gone), ENOENT)
      << "ending the keeper loses the entries";
}

}  // namespace
