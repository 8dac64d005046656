/*
 * Drives the code generator from openGen to closeGen and compares the finished member, byte for
 * byte where records matter, along with the messages and return code. A line starts with Code or
 * Comment, takes its parts through <<, and is laid out and written by endLine; written() then
 * closes the member and reads it back. The CodeWriter fixture prepares the comment library and an
 * open member, while the tests on the plain RunFixture do those steps themselves to vary the
 * library. Settings live in the global taskSet and the fixture's control_, and are changed between
 * calls to steer the next line or member.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "codegen.h"
#include "formatters.h"
#include "module_loader.h"
#include "support.h"

extern ModuleSlot modYRBSVGEN;

namespace {
std::string rep(char c, size_t n) { return std::string(n, c); }
// Builds a TAB followed by a count byte, the form in which texts ask for a number of blanks. The
// byte is appended as a character, so a count of zero stays in the string instead of ending it.
std::string tabCount(unsigned char n, bool point = true) {
  std::string s = "\t";
  s += static_cast<char>(n);
  if (point) s += '.';
  return s;
}
}  // namespace

class CodeWriter : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentLvl = 1;
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
    gen.openGen("MEMBER", part_Cobol11);
  }
  Module& mod() { return modYRBSVGEN.get(); }
  // The member written so far, as lines.
  std::vector<std::string> written() {
    gen.closeGen();
    std::vector<std::string> out;
    std::stringstream s(readFile(dir_ + "/MEMBER.CBL"));
    std::string l;
    while (std::getline(s, l)) out.push_back(l);
    return out;
  }
};

// The point after a count closes it and is not written: TAB, 7, point, MOVE gives seven blanks and
// MOVE. Without a point the next character is kept, so X, TAB, 2, Y gives X, two blanks, Y. A
// count of zero adds nothing.
TEST_F(CodeWriter, BlankCountsInText) {
  gen.Code(mod(), 1) << AString(tabCount(7) + "MOVE");
  gen.endLine();
  gen.Code(mod(), 2) << AString("A" + tabCount(0, false) + "B");
  gen.endLine();
  gen.Code(mod(), 3) << AString(tabCount(11) + "X" + tabCount(2, false) + "Y");
  gen.endLine();
  gen.Code(mod(), 4) << AString("END\t");  // a TAB without its count adds nothing
  gen.endLine();
  EXPECT_EQ(written(), (std::vector<std::string>{"       MOVE", "AB", rep(' ', 11) + "X  Y", "END"}));
}

// tabPIC fills up to offset 39: 25 characters get 14 blanks. Text already past that point, here 40
// characters, is ended as a line of its own and the clause goes to the stop on the next line.
TEST_F(CodeWriter, ColumnStops) {
  gen.Code(mod(), 1) << rep('A', 25) << tabPIC << "PIC X.";
  gen.endLine();
  gen.Code(mod(), 2) << rep('B', 40) << tabPIC << "PIC 9.";
  gen.endLine();
  EXPECT_EQ(written(), (std::vector<std::string>{rep('A', 25) + rep(' ', 14) + "PIC X.", rep('B', 40),
                                                 rep(' ', 39) + "PIC 9."}));
}

TEST_F(CodeWriter, NumbersAndCharacters) {
  // The largest 32-bit unsigned value has to come out unsigned, not as -1.
  gen.Code(mod(), 1) << "N" << 12 << ' ' << 4294967295ul << '.';
  gen.endLine();
  EXPECT_EQ(written(), (std::vector<std::string>{"N12 4294967295."}));
}

// A percent sign takes one digit only, so %12 is insert 1 followed by a literal 2. A number
// without a matching insert vanishes, and a percent sign at the very end stays as text. Messages
// 73 and 74 are written on the way, but they do not stop the run and the return code stays 0.
TEST_F(CodeWriter, CommentTemplates) {
  gen.Comment(mod(), 1, "%1%2") << GenTab{20} << "X";
  gen.endLine();
  gen.Comment(mod(), 2, " A%5B") << "one" << "two";
  gen.endLine();
  gen.Comment(mod(), 3, " 100%") << "x";
  gen.endLine();
  gen.Comment(mod(), 4, " %12") << "I";
  gen.endLine();
  auto lines = written();
  ASSERT_EQ(lines.size(), 4u);
  // GenTab{20} counts from the start of the line, prefix included: 7 characters of prefix and 13
  // blanks put X at offset 20.
  EXPECT_EQ(lines[0], "      *" + rep(' ', 13) + "X");
  EXPECT_EQ(lines[0].find('X'), 20u);  // column 21
  EXPECT_EQ(lines[1], "      * AB");
  EXPECT_EQ(lines[2], "      * 100%");
  EXPECT_EQ(lines[3], "      * I2");
  std::string m = messages();
  EXPECT_NE(m.find("0ZVQ.CG.000.e 73, 5 0 YRBSVGEN\r\n"), std::string::npos) << m;
  EXPECT_NE(m.find("0ZVQ.CG.000.e 74, 6 0 YRBSVGEN\r\n"), std::string::npos) << m;
  EXPECT_EQ(Condition::returnCode, 0);
}

TEST_F(CodeWriter, CommentTextsFromTheLibrary) {
  gen.Comment(mod(), 1, 398ul) << "PAYROLL";
  gen.endLine();
  gen.Comment(mod(), 2, 999ul);  // no such text: the prefix and one blank
  gen.endLine();
  // The separator fills the line to column 72: 7 characters of prefix and 65 dashes.
  gen.CommentSeparator(mod(), 3);
  EXPECT_EQ(written(), (std::vector<std::string>{"      * Working-storage record PAYROLL", "      * ",
                                                 "      *" + rep('-', 65)}));
}

// An empty template is a blank comment line the writers ask for (the
// prolog's heading): the prefix alone, and no word about an empty text.
TEST_F(CodeWriter, AnEmptyTemplateIsABlankCommentLine) {
  gen.Comment(mod(), 1, "").endLine();
  gen.Comment(mod(), 2, " after");
  gen.endLine();
  EXPECT_EQ(written(), (std::vector<std::string>{"      *", "      * after"}));
  EXPECT_EQ(messages(), "");
}

// A dropped comment must leave no trace, so the endLine that follows it may not write an empty
// line either.
TEST_F(CodeWriter, CommentLevelZeroDropsCommentLinesOnly) {
  taskSet.commentLvl = 0;
  gen.Comment(mod(), 1, " dropped");
  gen.endLine();
  gen.CommentSeparator(mod(), 2);
  gen.Code(mod(), 3) << "KEPT";
  gen.endLine();
  EXPECT_EQ(written(), (std::vector<std::string>{"KEPT"}));
}

// The absolute value is a column, so 12 means 11 blanks; the relative one adds to it, 11 + 3 = 14.
// Comment lines ignore the stack because their indicator has to stay in column 7.
TEST_F(CodeWriter, Indentation) {
  gen.pushAbsoluteIndent(12);
  gen.Code(mod(), 1) << "IF A";
  gen.endLine();
  gen.pushRelativeIndent(3);
  gen.Code(mod(), 2) << "MOVE";
  gen.endLine();
  gen.Comment(mod(), 3, " no indentation on comments");
  gen.endLine();
  gen.popIndent();
  gen.popIndent();
  gen.Code(mod(), 4) << "X";
  gen.endLine();
  // Both pushes are already undone, so this pop finds the stack empty. The member stays usable
  // after the error, and all four lines are still read back below.
  EXPECT_THROW(gen.popIndent(), CndSevereError);
  EXPECT_NE(messages().find("62, YRBSVGEN Empty Indent Stack in popIndent"), std::string::npos);
  EXPECT_EQ(written(), (std::vector<std::string>{rep(' ', 11) + "IF A", rep(' ', 14) + "MOVE",
                                                 "      * no indentation on comments", "X"}));
}

// Entries 10 and 11 of the table bound the lead bytes, so 0x81 0x41 is one double-byte character.
// It is wrapped in shift-out 0x0E and shift-in 0x0F, except on target 11. The target changes
// within one member, and the first line keeps its shift bytes.
TEST_F(CodeWriter, DoubleByteBracketingExceptOnTheMidrangeTarget) {
  unsigned char codePage[128] = {0};
  codePage[10] = 0x81;
  codePage[11] = 0x9F;
  control_.nlsSettings = codePage;
  gen.Code(mod(), 1) << AString("A\x81\x41");
  gen.endLine();
  control_.targSys = 11;
  gen.Code(mod(), 2) << AString("B\x81\x41");
  gen.endLine();
  EXPECT_EQ(written(), (std::vector<std::string>{"A\x0E\x81\x41\x0F", "B\x81\x41"}));
}

TEST_F(CodeWriter, SequenceOptionAddsTheIdentificationField) {
  control_.useLineTrace = 1;
  gen.Code(mod(), 10) << "       MOVE A TO B.";
  gen.endLine();
  EXPECT_EQ(written(), (std::vector<std::string>{"       MOVE A TO B." + rep(' ', 53) + "SVGEN00A"}));
}

TEST_F(CodeWriter, MemberNamesAndFormatters) {
  struct Case {
    int kind;
    int target;
    const char* file;
    LineScanner* formatter;
  } cases[] = {
      {1, 5, "M.TVX", cobolFormatter}, {1, 3, "M.CBL", cobolFormatter},
      {2, 3, "M.WYP", sourceFormatter}, {10, 3, "M.CPY", cobolFormatter},
      {11, 3, "M.CBL", cobolFormatter}, {12, 3, "M.CBL", cobolFormatter},
      {13, 3, "M.DDS", plainFormatter}, {7, 3, "M.???", cobolFormatter},
  };
  for (auto& c : cases) {
    control_.targSys = c.target;
    // On the first pass the fixture's MEMBER is still open, and the new member takes its place.
    gen.openGen("M", static_cast<Enum_PartType>(c.kind));
    EXPECT_EQ(gen.formatter(), c.formatter) << c.file;
    gen.closeGen();
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + c.file)) << c.file;
    // Several cases produce M.CBL, so each file is removed; otherwise a leftover would satisfy the
    // next existence check.
    std::filesystem::remove(dir_ + "/" + c.file);
  }
}

TEST_F(CodeWriter, SourceMembersAreEightyByteRecords) {
  gen.openGen("MFS", part_MessageFormat);
  gen.Code(mod(), 1) << rep('A', 71);
  gen.endLine();
  gen.Code(mod(), 2) << rep('B', 72);
  gen.endLine();
  gen.closeGen();
  std::string bytes = readFile(dir_ + "/MFS.WYP");
  // Three records of 80 bytes with no line ends between them: one for the 71 characters, two for
  // the 72. Column 72 is kept for the continuation mark, so the last B moves to column 16 of a
  // further record.
  ASSERT_EQ(bytes.size(), 240u);
  // Records in the target code page: "A" 0xC1, "B" 0xC2 in code page 037.
  EXPECT_EQ(bytes.substr(0, 80), rep('\xC1', 71) + rep('\x40', 9));
  EXPECT_EQ(bytes.substr(80, 80), rep('\xC2', 71) + "\xE7" + rep('\x40', 8));
  EXPECT_EQ(bytes.substr(160, 80), rep('\x40', 15) + "\xC2" + rep('\x40', 64));
}

TEST_F(CodeWriter, MissingDirectoriesAreCreated) {
  // Backslashes in the setting work as folder separators, and both missing levels are created by
  // the one openGen.
  taskSet.genOut = AString(dir_ + "\\one\\two");
  gen.openGen("DEEP", part_Copy);
  gen.Code(mod(), 1) << "X";
  gen.endLine();
  gen.closeGen();
  EXPECT_EQ(readFile(dir_ + "/one/two/DEEP.CPY"), "X\n");
}

TEST_F(CodeWriter, EmptyDirectoryMeansTheCurrentFolder) {
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  taskSet.genOut = AString();
  gen.openGen("HERE", part_Copy);
  gen.closeGen();
  // The working folder belongs to the whole process, so it is put back before the result is
  // checked.
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/HERE.CPY"));
}

TEST_F(CodeWriter, FailedWriteReportsSixtyFourThenSixty) {
  // Every write to /dev/full fails with ENOSPC. The line is buffered, so endLine succeeds and the
  // error appears only at closeGen.
  std::filesystem::create_symlink("/dev/full", dir_ + "/FULL.CBL");
  gen.openGen("FULL", part_Cobol11);
  gen.Code(mod(), 1) << "DATA";
  gen.endLine();
  EXPECT_THROW(gen.closeGen(), CndSevereError);
  std::string m = messages();
  EXPECT_NE(m.find(std::string("0ZVQ.CG.000.e 64, ") + std::to_string(ENOSPC) + " " + strerror(ENOSPC) + "\r\n"),
            std::string::npos) << m;
  EXPECT_NE(m.find("0ZVQ.CG.000.e 60, " + dir_ + "\\FULL.CBL\r\n"), std::string::npos) << m;
  EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(CodeWriter, MemberNamesCannotLeaveTheOutputFolder) {
  // A name with either kind of slash is refused, and so is an empty one. Clearing the messages on
  // each pass makes every name produce its own message 58.
  for (const char* name : {"..\\ESCAPE", "../ESCAPE", "/tmp/ESCAPE", ""}) {
    clearMessages();
    EXPECT_THROW(gen.openGen(name, part_Cobol11), CndSevereError) << name;
    EXPECT_NE(messages().find("0ZVQ.CG.000.e 58, "), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_).parent_path() / "ESCAPE.CBL"));
}

TEST_F(CodeWriter, OutputFolderThatCannotBeCreated) {
  // A regular file stands where a folder is needed, so creating sub below it fails: first the
  // system error as message 64, then 58 with the full member name.
  std::ofstream(dir_ + "/plainfile") << "x";
  taskSet.genOut = AString(dir_ + "/plainfile/sub");
  EXPECT_THROW(gen.openGen("M", part_Cobol11), CndSevereError);
  std::string m = messages();
  EXPECT_NE(m.find("0ZVQ.CG.000.e 64, "), std::string::npos);
  EXPECT_NE(m.find("0ZVQ.CG.000.e 58, " + dir_ + "/plainfile/sub\\M.CBL\r\n"), std::string::npos) << m;
}

TEST_F(CodeWriter, LongLiteralsAreContinued) {
  gen.Code(mod(), 1) << AString(tabCount(11) + "MOVE \"" + rep('L', 70) + "\" TO X.");
  gen.endLine();
  // The line breaks at the blank before the literal. The quote and 60 letters then fill columns 12
  // to 72, and the other 10 letters follow a hyphen in column 7 and a reopened quote.
  EXPECT_EQ(written(), (std::vector<std::string>{rep(' ', 11) + "MOVE", rep(' ', 11) + "\"" + rep('L', 60),
                                                 "      -    \"" + rep('L', 10) + "\" TO X."}));
}

TEST_F(RunFixture, CommentTextWithoutTheLibrary) {
  gen.openGen("NOLIB", part_Cobol11);
  EXPECT_THROW(gen.Comment(modYRBSVGEN.get(), 1, 5ul), CndSevereError);
  EXPECT_NE(messages().find(" 5 \r\n"), std::string::npos) << messages();  // no library name yet
  // Searching backwards from position 0 matches only at the start, so 69 must be the first
  // message.
  EXPECT_EQ(messages().rfind("0ZVQ.CG.000.e 69, ", 0), 0u);
}

TEST_F(RunFixture, CommentLibraryNamesAreNamesNotPaths) {
  taskSet.commentFileName = "../../lib/YRBCME40";
  // The name has to be set before initialize, which picks the library. The switch to the default
  // is silent, as the empty messages at the end confirm.
  gen.initialize();  // the default library is taken instead
  taskSet.commentLvl = 1;
  gen.openGen("LIBNAME", part_Cobol11);
  gen.Comment(modYRBSVGEN.get(), 1, 386ul) << "D";
  gen.endLine();
  gen.closeGen();
  EXPECT_EQ(readFile(dir_ + "/LIBNAME.CBL"), "      * Record D\n");
  EXPECT_EQ(messages(), "");
}

// The comment library stays loaded between runs while its file is the same;
// a rewritten file is loaded anew and a vanished one gives way to the default.
TEST_F(RunFixture, CommentLibraryIsKeptWhileItsFileIsTheSame) {
  const std::string folder = platform::folderOf(reinterpret_cast<const void*>(&platform::loadModule));
  const std::string kept = folder + "/libYRBCMQ40.so";
  // Removes the copied library when the test ends, even if a failed check or an exception leaves
  // it early.
  struct Remove {
    std::string path;
    ~Remove() { std::remove(path.c_str()); }
  } removeAfter{kept};
  auto copy = [&](const std::string& from) {
    // Deleting first gives the copy a new file, so a library still loaded from the old one keeps
    // its contents; writing into the old file would change it underneath the running process.
    std::remove(kept.c_str());  // a new file, as an installation writes it
    std::ofstream(kept, std::ios::binary) << std::ifstream(folder + "/" + from, std::ios::binary).rdbuf();
  };
  // One complete run, from reset to the closed member. The reset also clears up after a run that
  // threw before its closeGen.
  auto comment = [&](const char* member) {
    gen.reset();
    gen.initialize();
    gen.openGen(member, part_Cobol11);
    gen.Comment(modYRBSVGEN.get(), 1, 386ul) << "D";
    gen.endLine();
    gen.closeGen();
    return readFile(dir_ + "/" + member + ".CBL");
  };
  taskSet.commentLvl = 1;
  taskSet.commentFileName = "YRBCMQ40";
  copy("libYRBCME40.so");
  EXPECT_EQ(comment("FIRST"), "      * Record D\n");
  EXPECT_EQ(comment("AGAIN"), "      * Record D\n");
  // Another library under the name: it has no comment texts.
  copy("libYRBMSG40.so");
  EXPECT_THROW(comment("OTHER"), CndSevereError);
  EXPECT_EQ(messages().rfind("0ZVQ.CG.000.e 69, ", 0), 0u) << messages();
  clearMessages();
  std::remove(kept.c_str());
  EXPECT_EQ(comment("DEFAULT"), "      * Record D\n");
  EXPECT_EQ(messages(), "");
}
