/*
 * Checks how COBOL program lines are cut into sections, level 01 data groups and sentences, and
 * how a line is searched for. Most cases read one shared small program, kProgram, and expect back
 * its own lines, by value or by index. Its comments, its near-equal names and a section without an
 * exit paragraph stand where a careless cut would end too early or too late. Names that are
 * missing, or only the start of another name, must give an empty result.
 */
#include "sections.h"

#include <gtest/gtest.h>

using namespace testkit;

namespace {
std::string a(const std::string& t) { return std::string(7, ' ') + t; }
std::string b(const std::string& t) { return std::string(11, ' ') + t; }

// The tests below count on this order: index 1 is the first 01 line, 5 to 7 the next groups and 13
// the only EXIT line. A line put in between shifts them all.
const std::vector<std::string> kProgram = {
    a("WORKING-STORAGE SECTION."),
    a("01  QYWCTL-BATCH-FIELDS."),
    b("05  QYWCTL-RETURN-CODE      PIC S9(4) COMP."),
    "      * a comment inside the group",
    b("05  QYWCTL-INDEX            PIC S9(4) COMP."),
    a("01  QYWCTL-BATCH-FIELDS-2   PIC X."),
    a("01  QYWCTL-LAST."),
    b("05  X PIC X."),
    a("PROCEDURE DIVISION."),
    a("QYWTERMINATE SECTION."),
    b("PERFORM QYWRESRC-CLEANUP"),
    "      *QYWFAKE-X.",
    a("QYWTERMINATE-X."),
    b("EXIT."),
    "",
    a("QYWNO-EXIT SECTION."),
    b("CONTINUE."),
    a("QYWNEXT SECTION."),
    b("GO TO QYWNEXT-X.") + std::string(8, ' ') + "ABCDEFGH",
};
}  // namespace

TEST(SectionExtractor, SectionsRunToTheirExitParagraph) {
  struct Case {
    const char* name;
    std::vector<std::string> expected;
  } cases[] = {
      {"QYWTERMINATE",
       {a("QYWTERMINATE SECTION."), b("PERFORM QYWRESRC-CLEANUP"), "      *QYWFAKE-X.", a("QYWTERMINATE-X."),
        b("EXIT.")}},
      {"QYWNO-EXIT", {a("QYWNO-EXIT SECTION."), b("CONTINUE.")}},
      {"QYWNEXT", {a("QYWNEXT SECTION."), kProgram.back()}},
      {"QYWMISSING", {}},
      {"QYWTERM", {}},  // a prefix of a section name is not the section
  };
  for (const auto& c : cases) EXPECT_EQ(sectionLines(kProgram, c.name), c.expected) << c.name;
}

TEST(SectionExtractor, DataGroupsRunToTheNextAreaALine) {
  struct Case {
    const char* name;
    std::vector<std::string> expected;
  } cases[] = {
      {"QYWCTL-BATCH-FIELDS",
       {kProgram[1], kProgram[2], kProgram[3], kProgram[4]}},
      {"QYWCTL-BATCH-FIELDS-2", {kProgram[5]}},
      {"QYWCTL-LAST", {kProgram[6], kProgram[7]}},
      {"QYWCTL-RETURN-CODE", {}},  // not a group of level 01
      {"QYWCTL-BATCH", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(dataGroupLines(kProgram, c.name), c.expected) << c.name;
}

TEST(SectionExtractor, ProgramTextIgnoresSequenceAndIdentificationFields) {
  // The text and blanks before SVGEN00A fill 22 + 50 = 72 columns, so it starts in column 73,
  // outside the program text.
  EXPECT_EQ(programText("000100 MOVE A TO B.   " + std::string(50, ' ') + "SVGEN00A"), "MOVE A TO B.");
  EXPECT_EQ(programText("      "), "");
  EXPECT_EQ(findLine(kProgram, b("EXIT.")), 13u);
  // A search from 14 starts past the match at 13, and the size of the vector means not found.
  EXPECT_EQ(findLine(kProgram, b("EXIT."), 14), kProgram.size());
  EXPECT_TRUE(hasLine(kProgram, a("QYWNEXT SECTION.")));
  const std::vector<std::string> split = {b("COPY UQKRHRRB REPLACING"), "      * between", "",
                                          std::string(12, ' ') + "==SYNCHRONIZED== BY", b("==X==."), b("MOVE A TO B.")};
  // The comment and the empty line are skipped, the parts joined by one blank, and the period
  // after ==X== ends the sentence before MOVE.
  EXPECT_EQ(sentenceFrom(split, 0), "COPY UQKRHRRB REPLACING ==SYNCHRONIZED== BY ==X==.");
  EXPECT_EQ(sentenceFrom(split, 5), "MOVE A TO B.");
  EXPECT_EQ(sentenceFrom(split, 6), "");
}
