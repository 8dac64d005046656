/*
 * Checks the StdioFile wrapper, the free file helpers and DirectoryList, mostly against real files
 * in scratch folders. A StdioFile is followed from not opened through open to closed or failed,
 * and a recording stream shows how a large write is cut up. The folder tests share one small tree
 * that is built anew for each of them. Working directory and environment belong to the whole
 * process, so the test that changes them has to put them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "stdio_file.h"
#include "test_util.h"

namespace {

// An unbuffered stream that records the size of every write reaching it.
struct WriteLog {
  std::vector<size_t> sizes;
};

FILE* recordingStream(WriteLog& log) {
  cookie_io_functions_t io{};
  // A lambda without captures converts to the plain C function pointer needed here, so the log
  // comes in through the cookie and must outlive the stream. Returning size reports the whole
  // piece as written.
  io.write = [](void* cookie, const char*, size_t size) -> ssize_t {
    static_cast<WriteLog*>(cookie)->sizes.push_back(size);
    return ssize_t(size);
  };
  FILE* f = fopencookie(&log, "w", io);
  setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

}  // namespace

TEST(StdioFile, MissingFileFailsAtOnceWithItsError) {
  TempDir dir;
  StdioFile file;
  // The error number itself comes back only from the no-retry path.
  EXPECT_EQ(file.openWithRetry(dir.file("missing").c_str(), "rb", -1), ENOENT);
  EXPECT_EQ(file.state(), StdioFile::OpenFailed);
  EXPECT_FALSE(file.exists());
  EXPECT_EQ(file.tell(), -1);
  EXPECT_EQ(file.size(), 0);
  EXPECT_EQ(file.read(nullptr, 1, 1), 0u);
  EXPECT_EQ(file.seek(0, SEEK_SET), -1);
  EXPECT_FALSE(fileExists(dir.file("missing").c_str()));
}

TEST(StdioFile, LargeWritesGoOutInPieces) {
  WriteLog log;
  FILE* stream = recordingStream(log);
  StdioFile file(stream);
  std::vector<char> bytes(70000, 'x');
  EXPECT_EQ(file.write(bytes.data(), 1, bytes.size()), 70000u);
  file.close();
  // StdioFile was handed an existing stream, and its close() leaves that open; whoever made the
  // stream closes it.
  std::fclose(stream);
  // 70000 bytes go out as two pieces of 32768 and a rest of 4464.
  EXPECT_EQ(log.sizes, (std::vector<size_t>{32768, 32768, 4464}));
}

TEST(StdioFile, OpenSizeAndStates) {
  TempDir dir;
  writeFile(dir.file("a.txt"), "hello");
  StdioFile file(dir.file("a.txt").c_str(), "rb", -1);
  ASSERT_TRUE(file.isOpen());
  EXPECT_TRUE(file.exists());
  char c;
  file.read(&c, 1, 1);
  EXPECT_EQ(file.size(), 5);
  EXPECT_EQ(file.tell(), 1);  // restored after sizing
  file.close();
  EXPECT_EQ(file.state(), StdioFile::Closed);
  // close() keeps the knowledge that the file exists; closeAndForget() drops it, although a.txt is
  // still on disk.
  EXPECT_TRUE(file.exists());
  file.closeAndForget();
  EXPECT_FALSE(file.exists());
  StdioFile empty;
  EXPECT_EQ(empty.state(), StdioFile::NotOpened);
  EXPECT_FALSE(empty.open("", "rb"));
}

TEST(FileHelpers, CopyAndDirectories) {
  TempDir dir;
  writeFile(dir.file("src"), "data");
  writeFile(dir.file("dst"), "old contents");
  // copyFile returns nonzero for success and 0 for failure, the reverse of makeDirectory. The old
  // target is longer than the source, so leftover bytes would show.
  EXPECT_NE(copyFile(dir.file("src").c_str(), dir.file("dst").c_str()), 0);
  EXPECT_EQ(readFile(dir.file("dst")), "data");
  EXPECT_EQ(copyFile(dir.file("none").c_str(), dir.file("dst2").c_str()), 0);
  EXPECT_EQ(makeDirectory(dir.file("d").c_str()), 0);
  EXPECT_EQ(makeDirectory(dir.file("d").c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
}

TEST(FileHelpers, ChangeDirectoryTracesWhenAsked) {
  TempDir dir;
  char here[4096];
  ASSERT_TRUE(getcwd(here, sizeof here));
  std::string trace = dir.file("trace.log");
  setenv("SAVECFG", trace.c_str(), 1);
  // The drive letter is traced as a number counted from A as 1, so C gives 3. That step reports 0
  // and the folder change then fails.
  int rc = changeDirectory("C:\\no-such-folder-here");
  unsetenv("SAVECFG");
  EXPECT_NE(rc, 0);
  std::string log = readFile(trace);
  EXPECT_EQ(log.rfind("Attempted chdrive(3) and rc=0\n", 0), 0u) << log;
  EXPECT_NE(log.find("Attempted chdir(C:\\no-such-folder-here): rc=-1\n"), std::string::npos);
  EXPECT_EQ(changeDirectory(dir.path().c_str()), 0);
  char now[4096];
  ASSERT_TRUE(getcwd(now, sizeof now));
  EXPECT_EQ(std::string(now), std::filesystem::canonical(dir.path()).string());
  ASSERT_EQ(chdir(here), 0);
}

TEST(FileHelpers, WildcardsAndByteOrder) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {{"idx/a.idx", "idx/*", true}, {"idx", "idx/*", false}, {"a.zip", "*.zip", true},
               {"ab.zip", "a?.zip", true},   {"a.zip", "a?.zip", false}, {"x*y", "x*y", true},
               {"abcbc", "*bc", true},       {"abc", "*", true},         {"", "*", true},
               {"abc", "a*c*d", false}};
  // Matching *bc against abcbc takes a second try: the first bc leaves text over, so the star has
  // to take in more.
  for (const Case& c : cases)
    EXPECT_EQ(wildcardMatch(c.name, c.pattern, '*', '?'), c.match) << c.name << " " << c.pattern;
  const unsigned char ff[] = {0xFF, 0xFF}, seven[] = {0x7F, 0x00}, be[] = {0x50, 0x4B, 0x05, 0x06};
  EXPECT_EQ(readIntLE(ff, 2), -1);
  EXPECT_EQ(readIntLE(seven, 2), 127);
  EXPECT_EQ(readUInt32BE(be), 0x504B0506u);
  // Positions count from 1, and 0 means not found. The start is the number of characters to skip,
  // so a hit can be passed back in to find the next one: first 3, then 6.
  EXPECT_EQ(findInCString("abcabc", 0, "c"), 3);
  EXPECT_EQ(findInCString("abcabc", 3, "c"), 6);
  EXPECT_EQ(findInCString("abc", 3, "c"), 0);
  EXPECT_EQ(findLastInCString("a/b/c", "/"), 4);
}

class DirectoryListTest : public ::testing::Test {
protected:
  void SetUp() override {
    writeFile(dir.file("b.txt"), "bb");
    writeFile(dir.file("A.zip"), "a");
    writeFile(dir.file("c.zip"), "c");
    writeFile(dir.file(".hidden"), "h");
    // This folder differs from the file A.zip in letter case alone, so the tree needs a file
    // system that tells the two apart.
    std::filesystem::create_directories(dir.file("a.zip"));
    std::filesystem::create_directories(dir.file("0first"));
    std::filesystem::create_directories(dir.file("sub/deeper"));
    writeFile(dir.file("sub/x.zip"), "x");
    writeFile(dir.file("sub/deeper/y.zip"), "y");
  }
  TempDir dir;
};

TEST_F(DirectoryListTest, MissingDirectoryIsEmptyAndCwdUnchanged) {
  char before[4096], after[4096];
  ASSERT_TRUE(getcwd(before, sizeof before));
  DirectoryList list(dir.file("nothing").c_str(), "*.*", 3, 2, false);
  ASSERT_TRUE(getcwd(after, sizeof after));
  EXPECT_EQ(list.entryCount(), 0);
  EXPECT_STREQ(before, after);
}

// The third argument chooses what is listed, 1 for files and 3 for files and folders. The fourth
// is how many levels to go down, and the last one lets in hidden names.
TEST_F(DirectoryListTest, PatternsKindsAndOrder) {
  DirectoryList files(dir.path().c_str(), "*.zip", 1, 0, false);
  ASSERT_EQ(files.fileCount(), 2);
  EXPECT_EQ(files.directoryCount(), 0);
  // The returned name belongs to the caller, who must free it; null comes after the last one.
  char* name = files.nextFileName(true);
  EXPECT_STREQ(name, "A.zip");
  std::free(name);
  name = files.nextFileName(true);
  EXPECT_STREQ(name, "c.zip");
  std::free(name);
  EXPECT_EQ(files.nextFileName(true), nullptr);

  DirectoryList both(dir.path().c_str(), "*.zip", 3, 0, false);
  // Files first whatever their names, then every directory (the pattern
  // selects files only).
  std::vector<std::string> names;
  for (const DirectoryEntry& e : both.entries()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.zip", "c.zip", "0first", "a.zip", "sub"}));
  EXPECT_EQ(both.directoryCount(), 3);
  char* d = both.nextDirectoryName(false);
  EXPECT_STREQ(d, "0first");
  std::free(d);

  DirectoryList all(dir.path().c_str(), "*.*", 1, 0, true);
  EXPECT_EQ(all.fileCount(), 4);  // with the hidden file
}

TEST_F(DirectoryListTest, RecursionSplicesAndRemoveAllClearsTheTree) {
  DirectoryList tree(dir.path().c_str(), "*.zip", 1, 2, false);
  std::vector<std::string> names;
  for (const DirectoryEntry& e : tree.entries()) names.push_back(e.prefix + "|" + e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"|A.zip", "|c.zip", "sub|x.zip", "sub/deeper|y.zip"}));

  // Hidden names and all levels have to be in the list, since a folder with anything left in it
  // can't be removed. The top folder goes as well.
  DirectoryList everything(dir.path().c_str(), "*.*", 3, 5, true);
  EXPECT_EQ(everything.removeAll(true), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path()));
}
