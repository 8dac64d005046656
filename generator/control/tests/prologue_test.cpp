// The program prologue and the parameter validation block, written by their
// units directly.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "environment.h"
#include "records.h"
#include "unitoutput.h"

namespace {

using Lines = std::vector<std::string>;
// Calls yrbapprm and yrbappro on their own and compares what they write line by line. A test first
// fills appl_, control_ and taskSet, which steer the units, then runs the unit inside written(),
// which returns the member's lines, and code() leaves out the comment lines. The test of an
// invalid kind opens and closes the member itself, because the unit throws before written() could
// return anything.
constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebtrans = 4;
// These are the kinds of a parameter entry. The type passed to record() is a separate numbering,
// so a parameter of kind 1 may stand for a record of type 3.
constexpr uint8_t kRecord = 1, kMap = 2, kItem = 3;

class ProgramPrologue : public UnitWriterRun {
 protected:
  // Entries are appended, so the order of the calls is the order of the codes expected in the
  // block.
  void parameter(const char* name, uint8_t kind) {
    seqAppend<Tvl_NameRef*>(appl_->callParms, new Tvl_NameRef(AString(name), kind));
  }
  // The caller may link the result to a parameter as its symbol or drop it, as for FILEREC, whose
  // type the unit then finds through the record's name.
  Tvl_Record* record(const char* name, uint8_t type) {
    auto* r = new Tvl_Record(AString(name));
    r->recordType = type;
    return r;
  }
  static std::string filler(char code) {
    return at(16, "10  FILLER" + std::string(14, ' ') + "PIC X(1) VALUE \"" + std::string(1, code) + "\".");
  }
  // The five lines every block starts with; only the usage of the count and its value vary.
  // blockHead("COMP", 8) ends with "VALUE +8.".
  static Lines blockHead(const std::string& comp, unsigned count) {
    return {at(8, "01  QYWPARM-VALIDATION."),
            at(12, "05  QYWPARM-ID" + std::string(14, ' ') + "PIC X(8)"),
            at(40, "VALUE \"UQKRHPRM\"."),
            at(12, "05  QYWPARM-COUNT" + std::string(11, ' ') + "PIC S9(4) " + comp),
            at(40, "VALUE +" + std::to_string(count) + ".")};
  }
};

// Kinds and names together choose the code: WSREC of type 3 gives 4, the map 3, QYWDLPSB 5, the
// mask name 6, ITEM1 1 and FILEREC of type 1 gives 2. The last two entries test the edges of the
// name comparison.
TEST_F(ProgramPrologue, ParameterCodesInListOrder) {
  control_.targSys = 4;
  appl_->appType = kCalled;
  parameter("WSREC", kRecord);
  parameter("MAP1", kMap);
  parameter("QYWDLPSB", kItem);
  // The added digit shows that the mask name is matched as a prefix, since the result is still
  // code 6.
  parameter((*qywdlpcbName + "2").str().c_str(), kItem);
  parameter("ITEM1", kItem);
  parameter("FILEREC", kRecord);
  parameter("QYWDLPSBX", kItem);  // the name is compared over eight characters
  parameter("QYWPCB", kItem);     // shorter than the mask prefix: an ordinary item
  // The analysed symbol of a record parameter gives its type; without one
  // the record of that name does.
  seqFirst<Tvl_NameRef*>(appl_->callParms)->element->symbol = record("WSREC", 3);
  record("FILEREC", 1);
  Lines expected = blockHead("COMP", 8);
  expected.push_back(at(12, "05  QYWPARM-TYPES."));
  for (char c : {'4', '3', '5', '6', '1', '2', '5', '1'}) expected.push_back(filler(c));
  EXPECT_EQ(code(written([&] { task_.yrbapprm(); })), expected);
}

TEST_F(ProgramPrologue, CalledProgramsOnlyAndNoTypesWithoutParameters) {
  struct Case {
    uint8_t type;
    int target;
    Lines expected;
  } cases[] = {
      {kCalled, 4, blockHead("COMP", 0)},
      {kCalledBatch, 7, blockHead("COMP", 0)},
      {kCalledBatch, 5, blockHead("COMP-5", 0)},
      {kMain, 4, {}},
      {kMainBatch, 4, {}},
      {kWebtrans, 2, {}},
  };
  taskSet.commentLvl = 1;
  // Called programs get the five head lines and no types line, other types get nothing. With the
  // three comment and separator lines a block is eight lines long.
  for (const Case& c : cases) {
    control_.targSys = c.target;
    // The usage word is read from taskSet, so it has to be set along with the target.
    taskSet.strComp = c.target == 5 ? "COMP-5" : "COMP";
    appl_->appType = c.type;
    Lines all = written([&] { task_.yrbapprm(); });
    EXPECT_EQ(code(all), c.expected) << int(c.type) << " on " << c.target;
    // The block's comment and separators come only with the block.
    EXPECT_EQ(all.size(), c.expected.empty() ? 0u : c.expected.size() + 3) << int(c.type);
  }
}

TEST_F(ProgramPrologue, ManyParametersAreCountedInDecimal) {
  control_.targSys = 4;
  appl_->appType = kCalled;
  for (int i = 0; i < 1234; ++i) parameter("ITEM", kItem);
  Lines lines = code(written([&] { task_.yrbapprm(); }));
  // Five head lines and the types line make 6, and each parameter adds one. Entries of the same
  // name are not merged.
  ASSERT_EQ(lines.size(), 6u + 1234u);
  EXPECT_EQ(lines[4], at(40, "VALUE +1234."));
}

TEST_F(ProgramPrologue, InvalidParameterKindStopsTheRunKeepingTheLines) {
  control_.targSys = 4;
  appl_->appType = kCalledBatch;
  parameter("ITEM1", kItem);
  parameter("ODD", 7);
  parameter("ITEM2", kItem);
  // The steps are written out here so that the member can be closed and read after the exception.
  removeMember();
  gen.initialize();
  gen.openGen("OUT", part_Program);
  EXPECT_THROW(task_.yrbapprm(), CndSevereError);
  // Closing comes before memberLines, so that the lines written up to the throw are in the member.
  gen.closeGen();
  // The count is 3 although only one code follows: it covers the whole list and is written before
  // the kinds are looked at.
  Lines expected = blockHead("COMP", 3);
  expected.push_back(at(12, "05  QYWPARM-TYPES."));
  expected.push_back(filler('1'));
  EXPECT_EQ(code(memberLines()), expected);
  EXPECT_EQ(Condition::returnCode, 12);
  std::string m = messages();
  EXPECT_NE(m.find("62"), std::string::npos) << m;
  EXPECT_NE(m.find("YRBAPPRM"), std::string::npos) << m;
  EXPECT_NE(m.find("Invalid parameter type"), std::string::npos) << m;
}

TEST_F(ProgramPrologue, PrologueNamesTheProgramAndListsTheOptions) {
  control_.targSys = 4;
  appl_->appType = kCalledBatch;
  appl_->myMod = ModDateTime("2026-12-01", "10:20:30");
  taskSet.genDate = "2026-12-17";
  taskSet.genTime = "11:12:13";
  const char* prolog = "First prolog line\r\nSecond prolog line";
  // The length leaves out the terminating null. The carriage return and line feed inside the text
  // must split it into two comment lines.
  appl_->prolog = new Prolog(prolog, static_cast<uint32_t>(std::strlen(prolog)), 1);
  const char* const head[] = {"Application APP1",      "Program type CALLEDBATCH", "Last changed on 2026-12-01",
                              "Last changed at 10:20:30", "Target system KROBATCH", "Generated on 2026-12-17",
                              "Generated at 11:12:13",  "Generation options:"};
  for (uint8_t level : {1, 2}) {
    taskSet.commentLvl = level;
    Lines all = written([&] { task_.yrbappro(); });
    // Two separators and the eight head lines make ten, so a longer block has at least one line of
    // options.
    ASSERT_GT(all.size(), std::size(head) + 2) << int(level);
    EXPECT_TRUE(code(all).empty());
    EXPECT_EQ(all.front(), all.back()) << "a separator opens and closes the block";
    // The first line is the separator, so head[i] is looked for in all[i + 1].
    for (size_t i = 0; i < std::size(head); ++i)
      EXPECT_NE(all[i + 1].find(head[i]), std::string::npos) << all[i + 1];
    std::string text;
    for (const std::string& l : all) text += l + "\n";
    EXPECT_NE(text.find("NUMOVFL"), std::string::npos) << text;
    // The prolog text follows the options from comment level 2.
    size_t first = text.find("First prolog line"), second = text.find("Second prolog line");
    if (level < 2) {
      EXPECT_EQ(first, std::string::npos) << text;
    } else {
      ASSERT_NE(first, std::string::npos) << text;
      EXPECT_LT(text.find("NUMOVFL"), first);
      EXPECT_LT(first, second);
    }
  }
  // A program type outside the known ones is written as such.
  appl_->appType = 9;
  taskSet.commentLvl = 1;
  Lines all = written([&] { task_.yrbappro(); });
  // Index 2 is the second head line, after the separator and the application name.
  EXPECT_NE(all[2].find("Program type UNKNOWN"), std::string::npos) << all[2];
}

}  // namespace
