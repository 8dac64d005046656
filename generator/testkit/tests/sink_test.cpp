// The string sink catches the writer's physical lines as the formatter makes
// them, and the section extractor cuts rendered programs at the right lines.
#include "sink.h"

#include <gtest/gtest.h>

#include "codegen.h"
#include "formatters.h"
#include "sections.h"
#include "support.h"

extern ModuleSlot modYRBSVGEN;

using testkit::atColumn;
using testkit::GenSink;

class Sink : public RunFixture {
 protected:
  Module& mod() { return modYRBSVGEN.get(); }
};

TEST_F(Sink, CatchesFormattedLinesInsteadOfTheMember) {
  // The member is opened before the sink exists, so the empty member at the end shows that the
  // sink took the lines away from it.
  gen.openGen("MEMBER", part_Cobol11);
  {
    GenSink sink;
    gen.Code(mod(), 1) << "       01  QYWMAP-IO-AREA" << tabPIC << "PIC X(1).";
    gen.endLine();
    // A line longer than the program-text area is split by the formatter.
    gen.Code(mod(), 2) << "           MOVE " << AString(std::string(60, 'A')) << " TO B";
    gen.endLine();
    auto lines = sink.lines();
    ASSERT_GE(lines.size(), 3u) << sink.text();
    // The name ends in column 25, and 14 blanks bring PIC to column 40.
    EXPECT_EQ(lines[0], atColumn(8, "01  QYWMAP-IO-AREA") + std::string(14, ' ') + "PIC X(1).");
    for (const auto& l : lines) EXPECT_LE(l.size(), 72u) << l;
    EXPECT_EQ(sink.text().back(), '\n');
  }
  gen.closeGen();
  EXPECT_EQ(readFile(dir_ + "/MEMBER.CBL"), "");
}

TEST_F(Sink, NestsAndRestoresThePreviousSink) {
  {
    GenSink outer;
    {
      // The inner sink takes the lines only while its block lasts. Its end must hand them back to
      // the outer one, and the end of that must leave no sink.
      GenSink inner;
      gen.Code(mod(), 1) << "       A.";
      gen.endLine();
      EXPECT_EQ(inner.text(), "       A.\n");
    }
    EXPECT_EQ(gen.lineSink(), &outer.text());
    gen.Code(mod(), 2) << "       B.";
    gen.endLine();
    EXPECT_EQ(outer.text(), "       B.\n");
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
  }
  EXPECT_EQ(gen.lineSink(), nullptr);
}

TEST_F(Sink, FollowsTheSequenceOptionAndTheCommentLevel) {
  control_.useLineTrace = 1;
  taskSet.commentLvl = 0;
  GenSink sink;
  gen.Comment(mod(), 9, " DROPPED %1") << "X";
  gen.endLine();
  gen.Code(mod(), 10) << "       MOVE A TO B.";
  gen.endLine();
  // The dropped comment leaves no empty line, although endLine follows it. The statement ends in
  // column 19, and 53 blanks fill the line up to column 72.
  EXPECT_EQ(sink.lines(), (std::vector<std::string>{"       MOVE A TO B." + std::string(53, ' ') + "SVGEN00A"}));
}

TEST(SinkLines, SplitsOnLfAndCrLf) {
  // CR LF counts as one line end, two LFs in a row give an empty line, and the last line needs no
  // end.
  EXPECT_EQ(testkit::splitLines("A\r\nB\n\nC"), (std::vector<std::string>{"A", "B", "", "C"}));
  EXPECT_TRUE(testkit::splitLines("").empty());
}
