// A program written through the code writer must compile with GnuCOBOL and,
// run, display the texts it was given, however its lines were continued.
#include <gtest/gtest.h>

#include <cstdio>

#include "codegen.h"
#include "support.h"

extern ModuleSlot modYRBSVGEN;

namespace {
// The hexadecimal escape ends at the period, which is no hex digit. The bytes are 7 and 11, one
// less than columns 8 and 12, where areas A and B begin in fixed-format COBOL.
const std::string A = "\t\x07.";   // area A
const std::string B = "\t\x0B.";   // area B
}  // namespace

class CobolPeer : public RunFixture {};

TEST_F(CobolPeer, ContinuedLinesCompileAndDisplayTheOriginalTexts) {
  // A missing compiler fails the test instead of skipping it.
  ASSERT_TRUE(haveCobc())
      << "cobc (gnucobol3) must be installed to compile the generated program";
  for (int sequence = 0; sequence < 2; ++sequence) {
    // Set before the member is opened. The second pass allows lines of 80 columns instead of 72,
    // as checked below.
    control_.useLineTrace = sequence;
    std::string longQuoted;
    // Ten words of 6 characters and ten of 7 make exactly 130, ending in "WORD19 ". That is too
    // long for one line but fits the PIC X(200) field.
    for (int i = 0; longQuoted.size() < 130; ++i) longQuoted += "WORD" + std::to_string(i) + " ";
    std::string word(90, 'Q');
    // The quotes are doubled as COBOL source needs them inside a literal; the program displays
    // each pair as one, so the expected text below has single quotes.
    std::string withQuotes = "SAY \"\"HELLO\"\" TO EVERYBODY IN THE ROOM, AND KEEP THE DOUBLED QUOTES";
    std::string apostrophes(75, 'P');
    Module& m = modYRBSVGEN.get();
    gen.openGen("GENTEST", part_Program);
    gen.Code(m, 1) << AString(A + "IDENTIFICATION DIVISION.");
    gen.endLine();
    gen.Code(m, 2) << AString(A + "PROGRAM-ID. GENTEST.");
    gen.endLine();
    gen.Comment(m, 3, " Written by the code writer test: %1") << "a comment line";
    gen.endLine();
    gen.Code(m, 4) << AString(A + "DATA DIVISION.");
    gen.endLine();
    gen.Code(m, 5) << AString(A + "WORKING-STORAGE SECTION.");
    gen.endLine();
    gen.Code(m, 6) << AString(A + "01  LONG-TEXT") << tabPIC << "PIC X(200) VALUE \"" << AString(longQuoted) << "\".";
    gen.endLine();
    gen.Code(m, 7) << AString(A + "PROCEDURE DIVISION.");
    gen.endLine();
    gen.Code(m, 8) << AString(B + "DISPLAY \"" + word + "\"");
    gen.endLine();
    gen.Code(m, 9) << AString(B + "DISPLAY \"" + withQuotes + "\"");
    gen.endLine();
    gen.Code(m, 10) << AString(B + "DISPLAY '" + apostrophes + "'");
    gen.endLine();
    gen.Code(m, 11) << AString(B + "DISPLAY FUNCTION TRIM(LONG-TEXT)");
    gen.endLine();
    gen.Code(m, 12) << AString(B + "DISPLAY \"ONE\" \"TWO\" \"THREE\" \"FOUR\" \"FIVE\" \"SIX\" \"SEVEN\" \"EIGHT\" \"NINE\"");
    gen.endLine();
    gen.Code(m, 13) << AString(B + "STOP RUN.");
    gen.endLine();
    gen.closeGen();

    std::string source = dir_ + "/GENTEST.CBL";
    std::string text = readFile(source);
    // Proves that a continuation really took place: the hyphen stands in column 7 and the literal
    // resumes with a quote in column 12. Without this check the test could pass on short lines
    // alone.
    EXPECT_NE(text.find("\n      -    \""), std::string::npos) << "no continued literal:\n" << text;
    std::stringstream lines(text);
    for (std::string l; std::getline(lines, l);) EXPECT_LE(l.size(), sequence ? 80u : 72u) << l;

    std::string exe = dir_ + "/gentest";
    std::string compile = runCommand("cobc -x -o " + exe + " " + source + " 2>&1");
    // Error output is merged into the result, so even a warning fails the test.
    ASSERT_EQ(compile, "") << text;
    std::string out = runCommand(exe);
    // FUNCTION TRIM removes the field's padding and also the blank that ends longQuoted, so the
    // expected text must lose it as well.
    std::string trimmed = longQuoted;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    std::string quotesShown = "SAY \"HELLO\" TO EVERYBODY IN THE ROOM, AND KEEP THE DOUBLED QUOTES";
    EXPECT_EQ(out, word + "\n" + quotesShown + "\n" + apostrophes + "\n" + trimmed + "\n" +
                       "ONETWOTHREEFOURFIVESIXSEVENEIGHTNINE\n")
        << text;
  }
}
