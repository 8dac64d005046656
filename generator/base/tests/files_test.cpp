#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "files.h"
#include "support.h"

using Files = RunFixture;

TEST_F(Files, OutputFileWritesAndCounts) {
  {
    OutputFile f(AString(dir_ + "/out.txt"));
    f << "text " << 42 << ' ' << 4000000000ul << static_cast<unsigned char>('!') << AString("A") << yendl;
    EXPECT_EQ(f.tell(), 21);
  }
  EXPECT_EQ(readFile(dir_ + "/out.txt"), "text 42 4000000000!A\n");
  OutputFile closed;
  closed << "nothing";  // a closed stream writes nothing and reports nothing
  EXPECT_EQ(messages(), "");
}

// A member's lines are handed to the system when the buffer fills, at a
// flush and at close, never one call per line; the trace stream writes each
// line at once, so a run that stops short leaves its last lines. A write that
// fails is reported where the bytes reach the system.
TEST_F(Files, LinesAreBufferedButOnTheTraceStream) {
  OutputFile f(AString(dir_ + "/member.txt"));
  f << "one" << yendl << "two" << yendl;
  EXPECT_EQ(readFile(dir_ + "/member.txt"), "");
  f << yflush;
  EXPECT_EQ(readFile(dir_ + "/member.txt"), "one\ntwo\n");
  f << "three" << yendl;
  f.close();
  EXPECT_EQ(readFile(dir_ + "/member.txt"), "one\ntwo\nthree\n");

  std::string trace = dir_ + "/t.trc";
  Module m("YRBTEST0", "A0");
  m.start(AString(trace), 1);
  const size_t head = readFile(trace).size();
  m.traceLine("a line");
  EXPECT_EQ(readFile(trace).substr(head), "<TEST0-A0>a line\n");

  OutputFile full(AString("/dev/full"));
  full << "lost" << yendl;
  EXPECT_EQ(messages(), "");
  EXPECT_THROW(full.close(), CndSevereError);
  EXPECT_NE(messages().find("60, /dev/full"), std::string::npos) << messages();
}

TEST_F(Files, OutputFileCreatesEveryMissingLevel) {
  OutputFile f(AString(dir_ + "\\a\\b\\c\\deep.txt"));
  f << "x";
  f.close();
  EXPECT_EQ(readFile(dir_ + "/a/b/c/deep.txt"), "x");
}

TEST_F(Files, MakeDirectoryCreatesTheOutermostMissingLevel) {
  std::string trace = dir_ + "/t.trc";
  Module m("YRBTEST0", "A0");
  m.start(AString(trace), 1);
  EXPECT_TRUE(makeDirectory(AString(dir_ + "\\x\\y\\z")));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/x"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/x/y"));
  Module::Stream() << yflush;
  EXPECT_NE(readFile(trace).find("<SVFIL-H1>ABoolean makeDirectory(AString const& \"" + dir_ + "\\x\\y\\z\")\n"),
            std::string::npos);
  std::ofstream(dir_ + "/file") << "x";
  EXPECT_THROW(makeDirectory(AString(dir_ + "/file/sub")), CndSevereError);
  EXPECT_NE(messages().find("58, " + dir_ + "/file/sub\r\n"), std::string::npos);
}

TEST_F(Files, InputFileLinesAndBlocks) {
  std::ofstream(dir_ + "/in.txt", std::ios::binary) << "one\r\ntwo\nthree-is-long\nlast";
  InputFile in(AString(dir_ + "/in.txt"));
  char buf[8];
  std::vector<std::string> got;
  while (in.doGetline(buf, sizeof buf)) got.push_back(buf);
  EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "three-i", "last"}));
  std::string block(300, 'B');
  block[260] = '\0';
  std::ofstream(dir_ + "/block.bin", std::ios::binary) << block;
  InputFile b(AString(dir_ + "/block.bin"));
  AString s;
  b.doRead(s);
  EXPECT_EQ(s.length(), 256u);
  std::string zero = "AB";
  zero += '\0';
  zero += "CD";
  std::ofstream(dir_ + "/zero.bin", std::ios::binary) << zero;
  InputFile z(AString(dir_ + "/zero.bin"));
  z.doRead(s);
  EXPECT_EQ(s, "AB");
}

TEST_F(Files, InputFileFormattedReads) {
  std::ofstream(dir_ + "/nums.txt") << "  12\n-7 word abc";
  InputFile in(AString(dir_ + "/nums.txt"));
  int a = 0;
  long b = 0;
  char word[3];
  in >> a >> b;
  in.readWord(word, sizeof word);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -7);
  EXPECT_STREQ(word, "wo");  // cut to the caller's buffer
  EXPECT_THROW(in >> a, CndSevereError);
  EXPECT_NE(messages().find("59, " + dir_ + "/nums.txt\r\n"), std::string::npos);
}

TEST_F(Files, InputFileErrors) {
  EXPECT_THROW(InputFile{AString(dir_ + "/missing.txt")}, CndSevereError);
  EXPECT_NE(messages().find("0ZVQ.CG.000.e 64, " + std::to_string(ENOENT)), std::string::npos);
  EXPECT_NE(messages().find("0ZVQ.CG.000.e 2, " + dir_ + "/missing.txt\r\n"), std::string::npos);
}

// Only a regular file is read: a folder, a device (also through a link) and a
// pipe without a writer stop the run at the open, naming the file, at once.
TEST_F(Files, InputFileMustBeARegularFile) {
  std::filesystem::create_symlink("/dev/zero", dir_ + "/zero.tpl");
  ASSERT_EQ(mkfifo((dir_ + "/fifo.tpl").c_str(), 0600), 0);
  for (const std::string& path : {dir_, std::string("/dev/zero"), dir_ + "/zero.tpl", dir_ + "/fifo.tpl"}) {
    clearMessages();
    EXPECT_THROW(InputFile{AString(path)}, CndSevereError) << path;
    EXPECT_EQ(messages(), "0ZVQ.CG.000.e 75, " + path + "\r\n");
  }
}

// A line is read only up to its bound: a longer one stops the run with the
// file and the line named, however long the rest of the file is.
TEST_F(Files, InputFileLinesHaveABound) {
  const std::string longest(kMaxInputLineBytes, 'x');
  const struct {
    std::string text;
    std::vector<std::string> lines;  // read before the stop, or all of them
    bool stops;
  } cases[] = {
      {"a\n" + longest + "\r\nb\n", {"a", longest, "b"}, false},
      {"a\n" + longest, {"a", longest}, false},
      {"a\n" + longest + "y\nb\n", {"a"}, true},
      {"a\nb\n" + std::string(3 * kMaxInputLineBytes, 'z'), {"a", "b"}, true},
  };
  for (const auto& c : cases) {
    clearMessages();
    std::ofstream(dir_ + "/lines.txt", std::ios::binary | std::ios::trunc) << c.text;
    InputFile in(AString(dir_ + "/lines.txt"));
    std::vector<std::string> got;
    bool stopped = false;
    try {
      for (std::string line; in.readLine(line);) got.push_back(line);
    } catch (const CndSevereError&) {
      stopped = true;
    }
    EXPECT_EQ(got, c.lines) << c.text.size();
    EXPECT_EQ(stopped, c.stops) << c.text.size();
    if (c.stops) {
      EXPECT_EQ(messages(), "0ZVQ.CG.000.e 76, " + std::to_string(got.size() + 1) + " " + dir_ + "/lines.txt " +
                                std::to_string(kMaxInputLineBytes) + "\r\n");
    }
  }
}

TEST_F(Files, FindFile) {
  std::filesystem::create_directories(dir_ + "/lib");
  std::ofstream(dir_ + "/lib/words.txt") << "x";
  std::filesystem::create_directories(dir_ + "/bin");
  std::ofstream(dir_ + "/bin/onpath.dat") << "x";
  AString result;
  EXPECT_TRUE(findFile(AString(dir_ + "/lib/words.txt"), AString(), result));
  EXPECT_EQ(result, dir_ + "/lib/words.txt");
  EXPECT_TRUE(findFile(AString("words.txt"), AString(dir_ + "\\lib"), result));
  EXPECT_EQ(result, dir_ + "\\lib\\words.txt");
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir_ + "/bin:" + oldPath).c_str(), 1);
  EXPECT_TRUE(findFile(AString("onpath.dat"), AString(dir_ + "/lib"), result));
  EXPECT_EQ(result, std::filesystem::canonical(dir_ + "/bin/onpath.dat").string());
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(messages(), "");

  // A relative name with a folder is not searched for along PATH.
  EXPECT_THROW(findFile(AString("sub\\onpath.dat"), AString(dir_), result), CndSevereError);
  EXPECT_NE(messages().find("0ZVQ.CG.000.e 2, " + dir_ + "\\sub\\onpath.dat\r\n"), std::string::npos);
  clearMessages();
  EXPECT_THROW(findFile(AString("/no/such/file"), AString(), result), CndSevereError);
  clearMessages();
  EXPECT_FALSE(findFileNoCnd(AString("nowhere.txt"), AString(dir_), result));
  EXPECT_EQ(result, "");
  EXPECT_EQ(messages(), "");
}
