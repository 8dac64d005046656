/*
 * Checks the shared COBOL writers against the exact lines of the member they produce, and two
 * helpers by the values they return. The fixture opens a member with comments switched off; a test
 * calls the writers and then reads the result through written(), which closes the generator and so
 * has to follow the last writer call. The writers and the copy check depend on the global taskSet,
 * so a test sets what it needs there first.
 */
#include "cobolwriter.h"

#include <gtest/gtest.h>

#include "codegen.h"
#include "support.h"

extern ModuleSlot modYRBSVGEN;

namespace {
std::string blanks(size_t n) { return std::string(n, ' '); }
}  // namespace

class SharedWriters : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentLvl = 0;
    gen.initialize();
    gen.openGen("MEMBER", part_Cobol11);
  }
  Module& mod() { return modYRBSVGEN.get(); }
  // Closing comes first, because the member must be complete on disk before it is read. Lines come
  // back without their line ends, so an empty string stands for an empty line.
  std::vector<std::string> written() {
    gen.closeGen();
    std::vector<std::string> out;
    std::stringstream s(readFile(dir_ + "/MEMBER.CBL"));
    std::string l;
    while (std::getline(s, l)) out.push_back(l);
    return out;
  }
};

// Without a fourth argument closeSection forms the exit label by adding -X to the section name;
// with one it takes that label as given. The second USING operand stands under the first: 11
// blanks plus the 22 characters from CALL through the blank after USING make 33.
TEST_F(SharedWriters, SectionFrameAndServiceCall) {
  taskSet.uqkSVC = "UQKRSVCS";
  cobol::openSection(mod(), 1, "QYWSQL-CONNECT");
  cobol::serviceCall(mod(), 2);
  cobol::closeSection(mod(), 10, "QYWSQL-CONNECT");
  cobol::openSection(mod(), 20, "QYWCALL-ERROR");
  cobol::closeSection(mod(), 21, "QYWCALL-ERROR", "QYWCALL-ERROR-EXIT");
  EXPECT_EQ(written(), (std::vector<std::string>{
                           blanks(7) + "QYWSQL-CONNECT SECTION.",
                           blanks(11) + "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK",
                           blanks(33) + "QYWRTS-REQUEST-BLOCK",
                           blanks(11) + "IF QYWRTS-TERMINATE",
                           blanks(14) + "GO TO QYWTERMINATE",
                           blanks(11) + "END-IF",
                           blanks(7) + "QYWSQL-CONNECT-X.",
                           blanks(11) + "EXIT.",
                           "",
                           blanks(7) + "QYWCALL-ERROR SECTION.",
                           blanks(7) + "QYWCALL-ERROR-EXIT.",
                           blanks(11) + "EXIT.",
                           "",
                       }));
}

// Offset 39 is column 40. The first entry is 11 + 18 = 29 wide and gets 10 blanks; the second
// already reaches 7 + 18 + 14 = 39, so nothing is added.
TEST_F(SharedWriters, DataLinesPutTheClauseAtColumn40) {
  taskSet.strComp = "COMP-5";
  cobol::dataLine(mod(), 1, 11, "05  QYWCTL-MAP-LEN", cobol::binaryPic(9) + ".");
  cobol::dataLine(mod(), 2, 7, "01  QYWMAP-IO-AREA" + blanks(14), "PIC X(1).");
  auto lines = written();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], blanks(11) + "05  QYWCTL-MAP-LEN" + blanks(10) + "PIC S9(9) COMP-5.");
  EXPECT_EQ(lines[0].find("PIC"), 39u);
  EXPECT_EQ(lines[1].find("PIC"), 39u);
}

// strRepl is appended for Paired and UqkReplaced, while the other two forms ignore it. Target 11
// turns the prefix UQK into WPX for both paired forms, but UqkReplaced keeps UQK there.
TEST(CopyForms, EachFormOnEachTarget) {
  struct Case {
    int target;
    const char* repl;
    const char* member;
    cobol::CopyForm form;
    const char* expected;
  } cases[] = {
      {4, "", "RHRTS", cobol::CopyForm::UqkPlain, "COPY UQKRHRTS."},
      {5, " REPLACING ==COMP== BY ==COMP-5==", "EHERR", cobol::CopyForm::Paired,
       "COPY UQKEHERR REPLACING ==COMP== BY ==COMP-5==."},
      {5, " REPLACING ==COMP== BY ==COMP-5==", "RDTWK", cobol::CopyForm::PairedNoSuffix, "COPY UQKRDTWK."},
      {11, "", "EHERR", cobol::CopyForm::Paired, "COPY WPXEHERR."},
      {11, "", "1HMRB", cobol::CopyForm::UqkReplaced, "COPY UQK1HMRB."},
      {11, "", "RDTWK", cobol::CopyForm::PairedNoSuffix, "COPY WPXRDTWK."},
      {5, " REPLACING ==COMP== BY ==COMP-5==", "ZHTRB", cobol::CopyForm::UqkReplaced,
       "COPY UQKZHTRB REPLACING ==COMP== BY ==COMP-5==."},
      {5, " REPLACING ==COMP== BY ==COMP-5==", "RHRTS", cobol::CopyForm::UqkPlain, "COPY UQKRHRTS."},
  };
  YrbControlData control{};
  taskSet.control = &control;
  for (const auto& c : cases) {
    control.targSys = c.target;
    taskSet.strRepl = c.repl;
    EXPECT_EQ(cobol::copyText(c.member, c.form).str(), c.expected) << c.target << " " << c.member;
  }
  // The control block is a local of this test, so the global pointer to it must be cleared before
  // the test returns.
  taskSet.control = nullptr;
  taskSet.strRepl = "";
}

namespace {
// Pairs each chunk's byte count with its character count. Under the quote rule a doubled quote is
// two bytes but one character; a double-byte character counts as two.
std::vector<std::pair<size_t, size_t>> shape(const std::vector<cobol::LiteralChunk>& chunks) {
  std::vector<std::pair<size_t, size_t>> out;
  for (const auto& c : chunks) out.emplace_back(c.bytes.size(), c.characters);
  return out;
}
bool lead943(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
using Shape = std::vector<std::pair<size_t, size_t>>;
}  // namespace

TEST(LiteralChunks, SizesQuotesAndDoubleByteCharacters) {
  std::string s120(120, 'A');
  EXPECT_EQ(shape(cobol::chunkLiteral(s120, 56, true)), (Shape{{56, 56}, {56, 56}, {8, 8}}));
  EXPECT_EQ(shape(cobol::chunkLiteral("AB\"\"C", 56, true)), (Shape{{5, 4}}));
  // Empty text gives no chunk at all, not one empty chunk.
  EXPECT_EQ(shape(cobol::chunkLiteral("", 56, true)), Shape{});
  // A doubled quote at bytes 56 and 57 moves whole into the second chunk.
  std::string cut = std::string(55, 'A') + "\"\"" + "BC";
  auto chunks = cobol::chunkLiteral(cut, 56, true);
  EXPECT_EQ(shape(chunks), (Shape{{55, 55}, {4, 3}}));
  EXPECT_EQ(chunks[1].bytes, "\"\"BC");
  // Without the quote rule the pair may be cut.
  EXPECT_EQ(shape(cobol::chunkLiteral(cut, 56, false)), (Shape{{56, 56}, {3, 3}}));
  // A double-byte character at the boundary is not cut.
  std::string dbcs = std::string(3, 'A') + "\x82\xA0" + "B";
  // With a limit of 4, three letters and the two-byte character would need 5, so the first chunk
  // stops at 3.
  EXPECT_EQ(shape(cobol::chunkLiteral(dbcs, 4, true, lead943)), (Shape{{3, 3}, {3, 3}}));
  // A lead byte at the very end stands alone; a size below 2 acts as 2.
  EXPECT_EQ(shape(cobol::chunkLiteral("A\x82", 1, true, lead943)), (Shape{{2, 2}}));
}
