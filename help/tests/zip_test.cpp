/*
 * Checks ZipArchive against archives written by real tools: finding members, refusing compressed
 * data, listing by pattern and loading a member into a PageTemplate. The fixture builds the same
 * members with one of two tools, chosen by the test parameter, so each of its tests runs twice.
 * Two further tests build their own archives, one to damage single bytes and one to make the
 * directory very large. The results are numeric: 0 for a member handed out, 213 for a hit in
 * contains, 4 for not found, 5 for an entry whose data cannot be handed out, and 1 to 3 for an
 * archive that cannot be opened.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "page_template.h"
#include "test_util.h"
#include "zip_archive.h"

namespace {

// Archives made by the real tools: Debian's zip -0 and Python's zipfile (with
// a trailing comment). Both hold the same members.
class ZipArchiveTest : public ::testing::TestWithParam<const char*> {
protected:
  // Builds the archive anew for each test. A failed ASSERT in here keeps the test body from
  // running, so no test works on a half-made archive.
  void SetUp() override {
    writeFile(dir.file("src/Index/Word.idx"), "word index");
    writeFile(dir.file("src/idx/a.idx"), "aaa");
    writeFile(dir.file("src/idx/sub/b.idx"), "bbb");
    writeFile(dir.file("src/idx/two words.idx"), "two");
    writeFile(dir.file("src/other.txt"), "other");
    writeFile(dir.file("src/empty.txt"), "");
    // A long run of one letter shrinks under deflate, so the member is really kept compressed.
    std::string big(20000, 'z');
    writeFile(dir.file("src/big.txt"), big);
    archive = dir.file("help.zip");
    std::string tool = GetParam();
    if (tool == "zip") {
      // The first call stores its members uncompressed with -0; the second adds big.txt to the
      // same archive with -9. One archive thus holds both kinds.
      ASSERT_EQ(std::system(("cd " + dir.file("src") +
                             " && zip -q -0 -r ../help.zip Index idx other.txt empty.txt && "
                             "zip -q -9 ../help.zip big.txt")
                                .c_str()),
                0);
    } else {
      std::string script = dir.file("make.py");
      // writestr stores without compression by default, and only big.txt asks for deflate. The
      // 'idx/' entry stands for the folder, as zip -r writes one too. Because of the comment the
      // end record is not the last thing in the file, so a reader has to search backwards for it.
      writeFile(script,
                "import sys, zipfile\n"
                "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                "    z.writestr('Index/Word.idx', 'word index')\n"
                "    z.writestr('idx/', '')\n"
                "    z.writestr('idx/a.idx', 'aaa')\n"
                "    z.writestr('idx/sub/b.idx', 'bbb')\n"
                "    z.writestr('idx/two words.idx', 'two')\n"
                "    z.writestr('other.txt', 'other')\n"
                "    z.writestr('empty.txt', '')\n"
                "    z.writestr('big.txt', 'z' * 20000, compress_type=zipfile.ZIP_DEFLATED)\n"
                "    z.comment = b'a comment after the end record'\n");
      ASSERT_EQ(std::system(("python3 " + script + " " + archive).c_str()), 0);
    }
  }
  TempDir dir;
  std::string archive;
};

}  // namespace

TEST_P(ZipArchiveTest, MembersAreFoundWhateverTheCaseAndSeparator) {
  for (const char* name : {"index/word.idx", "INDEX\\WORD.IDX", "Index/Word.idx"}) {
    // A new object for each spelling makes every lookup start from opening the archive, not from a
    // member found before.
    ZipArchive zip(archive.c_str());
    EXPECT_EQ(zip.lookup(name, false), 0) << name;
    EXPECT_EQ(std::string(zip.memberData(), zip.memberSize()), "word index");
  }
}

TEST_P(ZipArchiveTest, ContainsReadsNoData) {
  ZipArchive zip(archive.c_str());
  EXPECT_EQ(zip.contains("other.txt"), 213);
  // No member data after a successful contains shows that the answer came without loading the
  // member.
  EXPECT_EQ(zip.memberData(), nullptr);
  EXPECT_EQ(zip.contains("big.txt"), 213);  // compressed, but there
  EXPECT_EQ(zip.contains("missing.txt"), 4);
  EXPECT_EQ(zip.contains("empty.txt"), 4);  // size 0 never matches
  // A folder entry holds no bytes either, so it gives the same answer as empty.txt.
  EXPECT_EQ(zip.contains("idx/"), 4);
  EXPECT_TRUE(zip.exists());
}

TEST_P(ZipArchiveTest, CompressedMembersAreNotHandedOut) {
  ZipArchive zip(archive.c_str());
  EXPECT_EQ(zip.lookup("big.txt", false), 5);
  PageTemplate page;
  EXPECT_EQ(zip.readMember("big.txt", page, true), 5);
  // The code is also left in the page, and the length stays 0, so a caller that looks only at the
  // page still sees the failure.
  EXPECT_EQ(page.result, 5);
  EXPECT_EQ(page.length(), 0u);
}

TEST_P(ZipArchiveTest, ListingFollowsTheDirectoryOrder) {
  // unzip -Z1 prints one name per line in directory order, an independent source for the expected
  // list.
  RunResult listed = runCommand("unzip -Z1 " + archive);
  ASSERT_EQ(listed.status, 0);
  std::vector<std::string> expected;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("idx/", 0) == 0) expected.push_back(line);
  ZipArchive zip(archive.c_str());
  // The pattern must also match the folder entry "idx/", which has no dot, and reach down into
  // idx/sub/.
  EXPECT_EQ(zip.listMembers("idx/*.*"), expected);
  // A name with a blank is one member, never two.
  EXPECT_EQ(zip.listMembers("idx/t*"), std::vector<std::string>{"idx/two words.idx"});
  // The question mark stands for exactly one character, so only a.idx fits, and a backslash in the
  // pattern matches the slash in the name.
  EXPECT_EQ(zip.listMembers("idx\\?.idx"), std::vector<std::string>{"idx/a.idx"});
  // The name comes back in lower case although the archive holds it as Index/Word.idx.
  EXPECT_EQ(zip.listMembers("index/word.idx"), std::vector<std::string>{"index/word.idx"});
  ZipArchive missing(dir.file("none.zip").c_str());
  EXPECT_TRUE(missing.listMembers("*").empty());
}

TEST_P(ZipArchiveTest, ReadMemberFillsTheTemplate) {
  ZipArchive zip(archive.c_str());
  PageTemplate page;
  ASSERT_EQ(zip.readMember("IDX\\SUB\\B.IDX", page, true), 0);
  EXPECT_STREQ(page.text(), "bbb");
  EXPECT_EQ(page.length(), 3u);
  // With true as last argument the page takes the requested name, its backslashes turned into
  // slashes and its letter case kept.
  EXPECT_EQ(page.name, "IDX/SUB/B.IDX");
  ASSERT_EQ(zip.readMember("other.txt", page, false), 0);
  EXPECT_STREQ(page.text(), "other");
  // With false the name from the previous read has to be cleared, not left standing beside the new
  // text.
  EXPECT_TRUE(page.name.empty());
}

INSTANTIATE_TEST_SUITE_P(Tools, ZipArchiveTest, ::testing::Values("zip", "python"));

TEST(ZipArchiveDamage, TruncatedAndDamagedArchives) {
  TempDir dir;
  writeFile(dir.file("src/a.txt"), std::string(100, 'a'));
  ASSERT_EQ(std::system(("cd " + dir.file("src") + " && zip -q -0 ../a.zip a.txt").c_str()), 0);
  const std::string good = readFile(dir.file("a.zip"));
  // An end record without a comment is 22 bytes long, so it starts that far from the end. The next
  // check confirms this before offsets are counted from it.
  const size_t end = good.size() - 22;
  ASSERT_EQ(good.substr(end, 4), "PK\x05\x06");
  auto result = [&](const std::string& bytes) {
    writeFile(dir.file("d.zip"), bytes);
    ZipArchive zip(dir.file("d.zip").c_str());
    return zip.lookup("a.txt", false);
  };
  // Overwrites bytes without changing the length, so all other offsets in the archive stay valid
  // and only the chosen field is wrong.
  auto patch = [&](size_t at, const std::string& bytes) {
    std::string b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  EXPECT_EQ(result(good), 0);
  // Leaves 12 of the 22 bytes, too few for an end record.
  EXPECT_EQ(result(good.substr(0, good.size() - 10)), 3);                // end record cut
  EXPECT_EQ(result(""), 3);
  EXPECT_EQ(result(good.substr(0, 60) + good.substr(end)), 4);           // directory gone
  EXPECT_EQ(result(patch(end + 16, std::string("\xF0\xFF\xFF\x7F", 4))), 4);  // offset past end
  EXPECT_EQ(result(patch(end + 16, std::string("\xFF\xFF\xFF\xFF", 4))), 4);
  // Offset 22 of the local header is the uncompressed size. With 0xFFFFFFFF, adding one for a
  // terminator gives 0 in 32 bits.
  EXPECT_EQ(result(patch(22, std::string("\xFF\xFF\xFF\xFF", 4))), 5);   // size + 1 would wrap
  // The bytes are little-endian 0x1000, or 4096, far more than the small archive holds. The
  // explicit count is needed because the text starts with a zero byte.
  EXPECT_EQ(result(patch(22, std::string("\x00\x10\x00\x00", 4))), 5);   // data past the end
  EXPECT_EQ(result(patch(0, "XXXX")), 5);                                // local header damaged
  size_t central = good.find("PK\x01\x02");
  EXPECT_EQ(result(patch(central + 28, std::string("\xFF\xFF", 2))), 4);  // name past the end
  // Offset 42 of the directory entry says where the local header lies. The name is still found, so
  // the result is 5, not 4.
  EXPECT_EQ(result(patch(central + 42, std::string("\x00\x00\x00\x70", 4))), 5);
  ZipArchive noPath(nullptr);
  EXPECT_EQ(noPath.open(), 1);
  ZipArchive missing(dir.file("none.zip").c_str());
  EXPECT_EQ(missing.open(), 2);
  EXPECT_FALSE(missing.exists());
}

TEST(ZipArchiveLarge, DirectoryLargerThanOneRead) {
  // A directory of some 200 KiB: entries of every alignment cross the
  // boundaries of the reads that walk it, and one entry, whose extra field is
  // larger than a read, must be taken whole.
  TempDir dir;
  // The name lengths vary with i % 37, which shifts the entries against any fixed read size. The
  // extra field takes 4 + 65531 = 65535 bytes, the most its 16-bit length can express.
  std::string script = dir.file("make.py");
  writeFile(script,
            "import sys, zipfile\n"
            "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
            "    for i in range(3000):\n"
            "        z.writestr('dir/' + 'n' * (i % 37) + 'member%04d.htm' % i, 'body %d' % i)\n"
            "    info = zipfile.ZipInfo('huge/extra.htm')\n"
            "    info.extra = b'\\xfe\\xca' + (65531).to_bytes(2, 'little') + b'x' * 65531\n"
            "    info.comment = b'c' * 1000\n"
            "    z.writestr(info, 'past the big entry')\n"
            "    z.writestr('last.htm', 'the last one')\n");
  const std::string archive = dir.file("large.zip");
  ASSERT_EQ(std::system(("python3 " + script + " " + archive).c_str()), 0);
  ZipArchive zip(archive.c_str());
  // 36 has the longest run of n and 37 is back to none; the others reach from the first to the
  // last generated member.
  for (int i : {0, 1, 36, 37, 1000, 1733, 2999}) {
    char number[8];
    std::snprintf(number, sizeof number, "%04d", i);
    std::string name = "dir/" + std::string(i % 37, 'n') + "member" + number + ".htm";
    ASSERT_EQ(zip.lookup(name.c_str(), false), 0) << name;
    EXPECT_EQ(std::string(zip.memberData(), zip.memberSize()), "body " + std::to_string(i)) << name;
  }
  ASSERT_EQ(zip.lookup("HUGE/EXTRA.HTM", false), 0);
  EXPECT_EQ(std::string(zip.memberData(), zip.memberSize()), "past the big entry");
  ASSERT_EQ(zip.lookup("last.htm", false), 0);
  EXPECT_EQ(std::string(zip.memberData(), zip.memberSize()), "the last one");
  // An absent name forces a walk over the whole directory, including the very large entry.
  EXPECT_EQ(zip.lookup("dir/member3000.htm", false), 4);
  // The 3000 generated members plus huge/extra.htm and last.htm.
  EXPECT_EQ(zip.listMembers("*.*").size(), 3002u);
}
