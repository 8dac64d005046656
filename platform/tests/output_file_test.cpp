/*
 * Checks three rules for output files: an output is never the input it is made from, whole-file
 * output goes only to regular files or new names, and a replaced file changes only when the new
 * content is complete. The fixture gives each test a folder with one input reachable by name,
 * symbolic link and hard link. A ReplacingOutput runs through begin, writes to its stream and
 * commit; leaving its scope without a commit abandons the new text.
 */
#include "output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened also reads as an empty string, so a test that cares about absence
// must check existence separately.
std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class OutputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char tmpl[] = "/tmp/output_file_XXXXXX";
    root = mkdtemp(tmpl);
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the links are made and the tests read it.
    std::ofstream(root / "in.txt") << "input bytes";
    fs::create_symlink(root / "in.txt", root / "link.txt");
    fs::create_hard_link(root / "in.txt", root / "hard.txt");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(OutputFile, TheInputIsNeverItsOwnOutput) {
  struct Case {
    const char* output;
    const char* mode;
    platform::OutputOpen result;
    const char* contentAfter;  // of the output path; nullptr: it does not exist
  } cases[] = {
      {"in.txt", "wb", platform::OutputOpen::SameAsInput, "input bytes"},
      {"link.txt", "w", platform::OutputOpen::SameAsInput, "input bytes"},
      {"hard.txt", "wb", platform::OutputOpen::SameAsInput, "input bytes"},
      {"in.txt", "ab", platform::OutputOpen::SameAsInput, "input bytes"},
      {"in.txt", "r+b", platform::OutputOpen::SameAsInput, "input bytes"},
      {"old.bin", "wb", platform::OutputOpen::Ok, ""},
      {"old.bin", "ab", platform::OutputOpen::Ok, "old output"},
      {"new.bin", "wb", platform::OutputOpen::Ok, ""},
      {"new.bin", "r+b", platform::OutputOpen::CannotOpen, nullptr},
      {"no/such/folder/new.bin", "wb", platform::OutputOpen::CannotOpen, nullptr},
      {"old.bin", "rb", platform::OutputOpen::BadMode, "old output"},
  };
  // Opening with "wb" empties a file at once, so the comparison with the input has to come before
  // any truncation. For old.bin, "wb" leaves nothing while "ab" keeps "old output"; "r+b" needs an
  // existing file, so it fails for new.bin; and "rb" is refused because it cannot write.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " " + c.mode);
    // Written anew for each case, since an earlier "wb" case empties it.
    std::ofstream(root / "old.bin") << "old output";
    std::FILE* in = std::fopen((root / "in.txt").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::FILE* out = nullptr;
    EXPECT_EQ(platform::openOutputFor(in, (root / c.output).string(), c.mode, &out), c.result);
    // The stream is set exactly when the result is Ok, and the caller then has to close it.
    EXPECT_EQ(out != nullptr, c.result == platform::OutputOpen::Ok);
    if (out != nullptr) std::fclose(out);
    std::fclose(in);
    if (c.contentAfter == nullptr) EXPECT_FALSE(fs::exists(root / c.output));
    else EXPECT_EQ(readAll(root / c.output), c.contentAfter);
    EXPECT_EQ(readAll(root / "in.txt"), "input bytes");
    // The "wb" case creates new.bin, while the "r+b" case after it expects the file to be absent.
    fs::remove(root / "new.bin");
  }
}

TEST_F(OutputFile, SameFileFollowsLinks) {
  const std::string in = (root / "in.txt").string();
  EXPECT_TRUE(platform::sameFile(in, (root / "link.txt").string()));
  EXPECT_TRUE(platform::sameFile(in, (root / "hard.txt").string()));
  EXPECT_TRUE(platform::sameFile(in, (root / "." / "in.txt").string()));
  // Neither of these two paths exists in this test's folder, and an absent path is the same file
  // as nothing.
  EXPECT_FALSE(platform::sameFile(in, (root / "old.bin").string()));
  EXPECT_FALSE(platform::sameFile(in, (root / "missing").string()));
}

TEST_F(OutputFile, OnlyARegularFileOrANewNameIsAWholeFileOutput) {
  ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
  fs::create_directory(root / "folder");
  fs::create_symlink(root / "fifo", root / "to-fifo");
  fs::create_symlink("/dev/zero", root / "to-zero");
  fs::create_symlink(root / "missing", root / "dangling");
  // Links are judged by what they lead to: to-fifo and to-zero are refused like their targets,
  // while dangling counts as a new name because its target does not exist yet.
  const struct {
    std::string path;
    bool usable;
  } cases[] = {
      {(root / "in.txt").string(), true},     {(root / "link.txt").string(), true},
      {(root / "missing").string(), true},    {(root / "dangling").string(), true},
      {(root / "fifo").string(), false},      {(root / "to-fifo").string(), false},
      {(root / "folder").string(), false},    {"/dev/zero", false},
      {(root / "to-zero").string(), false},   {"/dev/full", false},
      {"/dev/null", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::regularOrAbsent(c.path), c.usable) << c.path;
}

// The files of a folder other than the ones named.
std::vector<std::string> others(const fs::path& folder, std::initializer_list<std::string> named) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (std::find(named.begin(), named.end(), name) == named.end()) found.push_back(name);
  }
  return found;
}

TEST_F(OutputFile, AReplacedOutputChangesOnlyWhenComplete) {
  const std::string out = (root / "out.txt").string();
  std::ofstream(out) << "old";
  // 0640 differs from the usual 0644 of a new file and from the 0600 of a mkstemp file, so finding
  // it afterwards shows that the mode was carried over.
  chmod(out.c_str(), 0640);
  {
    platform::ReplacingOutput o;
    ASSERT_EQ(o.begin(out), platform::ReplacingOutput::Begin::Ok);
    std::fputs("new text", o.stream());
    // Pushes the text out of the stdio buffer. Without this, the old content below could just mean
    // that nothing had been written yet.
    std::fflush(o.stream());
    EXPECT_EQ(readAll(out), "old") << "nothing reaches the name before the commit";
    ASSERT_TRUE(o.commit());
  }
  EXPECT_EQ(readAll(out), "new text");
  struct stat st {};
  ASSERT_EQ(stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
  {
    // No commit here: the destructor must drop the new text and keep the old file.
    platform::ReplacingOutput o;
    ASSERT_EQ(o.begin(out), platform::ReplacingOutput::Begin::Ok);
    std::fputs("abandoned", o.stream());
  }
  EXPECT_EQ(readAll(out), "new text");
  // Neither the committed nor the abandoned output may leave a working file in the folder.
  EXPECT_EQ(others(root, {"in.txt", "link.txt", "hard.txt", "out.txt"}), std::vector<std::string>{});
  // Through a link, the file it leads to is replaced and the link stays.
  fs::create_symlink(out, root / "to-out");
  ASSERT_TRUE(platform::replaceWholeFile((root / "to-out").string(), "via link"));
  EXPECT_TRUE(fs::is_symlink(root / "to-out"));
  EXPECT_EQ(readAll(out), "via link");
  ASSERT_TRUE(platform::replaceWholeFile((root / "fresh.txt").string(), ""));
  EXPECT_EQ(readAll(root / "fresh.txt"), "");
}

TEST_F(OutputFile, AReplacedOutputRefusesWhatIsNoRegularFile) {
  ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
  fs::create_directory(root / "folder");
  for (const std::string& path : {(root / "fifo").string(), (root / "folder").string(), std::string("/dev/null"),
                                 std::string("/dev/full")}) {
    bool notRegular = false;
    EXPECT_FALSE(platform::replaceWholeFile(path, "x", &notRegular)) << path;
    EXPECT_TRUE(notRegular) << path;
  }
  EXPECT_TRUE(fs::is_fifo(root / "fifo"));
  EXPECT_TRUE(fs::is_empty(root / "folder"));
  // Starts as true to show that the call clears it: a folder that does not exist is a failure of
  // another kind.
  bool notRegular = true;
  EXPECT_FALSE(platform::replaceWholeFile((root / "no-folder" / "x").string(), "x", &notRegular));
  EXPECT_FALSE(notRegular);
}

// A write cut short by a file-size limit fails the commit and leaves the old
// file whole, with no new file beside it.
TEST_F(OutputFile, AFailedWriteLeavesTheOldFile) {
  const std::string out = (root / "out.txt").string();
  std::ofstream(out) << "old";
  // The size limit is set in a child because it would otherwise hold for the rest of the test
  // process.
  const pid_t pid = fork();
  if (pid == 0) {
    // By default SIGXFSZ kills the process; when it is ignored, the write past the limit fails
    // with EFBIG instead.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {2048, 2048};
    setrlimit(RLIMIT_FSIZE, &limit);
    // 8000 bytes exceed the limit of 2048, so the write cannot finish.
    const bool ok = platform::replaceWholeFile(out, std::string(8000, 'x'));
    // The exit code carries the outcome to the parent: 0 for an unexpected success, 3 for EFBIG, 4
    // for another error. errno must therefore still hold the write's error after any cleanup.
    // _exit skips the exit handlers and stdio buffers inherited from the parent.
    _exit(ok ? 0 : errno == EFBIG ? 3 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the commit fails with EFBIG";
  EXPECT_EQ(readAll(out), "old");
  EXPECT_EQ(others(root, {"in.txt", "link.txt", "hard.txt", "out.txt"}), std::vector<std::string>{});
}

}  // namespace
