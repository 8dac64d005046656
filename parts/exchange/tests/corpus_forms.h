// The forms an exchange file of the corpus is read in. The corpus keeps each
// file as LF text; the other forms are made from it:
//  - the CR LF twin: every LF preceded by a CR;
//  - the numbered form, as the exporter writes a numbered file: every keyword
//    record blank-padded to 72 columns and followed by an 8-digit sequence
//    number (100 for the header, then 100 more per record, and 100 more for the
//    empty line between two members); the lines inside a text block or a script
//    block, a text block's end tag, empty lines and lines longer than 72
//    columns stay as they are. Lines end with CR LF.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include <string>
#include <vector>

#include "esf_dump.h"

namespace corpus {

std::string crlfForm(const std::string& lf);
std::string numberedForm(const std::string& lf);

// What each line of an exchange text is, as the numbered form sees it.
enum class LineKind {
  Record,    // a keyword record (the header and a script's end tag too)
  Text,      // a line of a text block or a script block
  PlainTag,  // a tag the exporter writes unnumbered: a text block's end tag, the trace bag's start tag
  Empty,
  Long,      // over 72 columns, outside a block
};
std::vector<LineKind> classify(const std::vector<std::string>& lines);

// The lines of a text whose lines end with CR LF or LF (the ends removed).
std::vector<std::string> splitLines(const std::string& text);

// The corpus files (full paths, sorted) that end in ".esf".
std::vector<std::string> corpusFiles(const std::string& dir);
void writeFile(const std::string& path, const std::string& bytes);
// A corpus file's name as a test name: its stem with "_" for other characters.
std::string testName(const std::string& path);

// A test suite that sets the library up as esfdump runs it, in a scratch
// folder of its own: the forms and member files it writes go there, and the
// folder is removed with everything in it when the suite ends.
template <class Base>
class LibrarySuite : public Base {
 protected:
  static void SetUpTestSuite() {
    home() = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "esfcorpusXXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch() = pattern;
    std::filesystem::current_path(scratch());
    ASSERT_EQ(esfdump::initialize(), 0u);
  }
  static void TearDownTestSuite() {
    CmnTerminate();
    std::filesystem::current_path(home());
    std::error_code ignored;
    std::filesystem::remove_all(scratch(), ignored);
  }

 private:
  static std::filesystem::path& home() {
    static std::filesystem::path p;
    return p;
  }
  static std::filesystem::path& scratch() {
    static std::filesystem::path p;
    return p;
  }
};

}  // namespace corpus
