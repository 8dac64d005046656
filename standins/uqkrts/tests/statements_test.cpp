// A batch program of statements (tests/data/statements), generated for both
// batch targets, compiled with cobc and run against the run-time stand-ins:
// each statement's result is written to OUTF as a record of a tag, a number
// (11 digits, 2 of them decimals) and a text, and compared with what the
// statement means.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

struct Result {
  const char* tag;
  const char* number;  // as written: zoned, the sign over the last digit
  const char* text;
  const char* why;
};

const Result kResults[] = {
    {"MUL", "00000003075", "A*B", "10.25 * 3"},
    {"DIV", "00000000341", "A*B", "10.25 / 3, the decimals beyond the target's cut off"},
    {"PCK", "00000000350", "A*B", "a binary 7 / 2 into a packed item with 2 decimals"},
    {"LOOP", "00000002300", "A*B", "five turns of WHILE, two of them through the IF's OR"},
    {"TXT", "00000000000", "ABC", "MOVE of characters"},
    {"IN", "00000000000", "FOUND", "IN over the occurrences of an array"},
    {"DBL", "00000000300", "CALLED", "the function doubles its record parameter"},
    {"DBL", "00000000600", "CALLED", "and again on the second call"},
    {"PRM", "00000000600", "AFTER", "the caller sees the parameter changed"},
    {"NEG", "0000000037u", "AFTER", "-3.75"},
    {"C2N", "00000004250", "  42.50", "characters moved into a number"},
    {"N2C", "00000000000", "00017", "a number moved into characters"},
    {"CMP", "00000000000", "EQUAL", "a number compared with characters"},
    {"CMP2", "00000000000", "NOTGREATER", "characters compared with a number"},
    {"EMP", "00000000000", "", "SET record EMPTY"},
};

std::string record(const Result& r) {
  std::string tag = r.tag, text = r.text;
  tag.resize(4, ' ');
  text.resize(10, ' ');
  return tag + r.number + text;
}

}  // namespace

TEST(RunStatements, EachStatementDoesWhatItMeans) {
  char pattern[] = "/tmp/runstatementsXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string work = pattern;
  const std::string data = std::string(STATEMENTS_DIR);
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = work + "/gen" + std::to_string(target);
    ASSERT_EQ(run(shellWord(ESFGEN_PROGRAM) + " --out " + shellWord(gen) + " --target " + std::to_string(target) +
                  " --control " + shellWord(data + "/control.txt") + " --structure " +
                  shellWord(data + "/structure.txt") + " --application TOUR " + shellWord(data + "/parts.esf") +
                  " > " + shellWord(work + "/esfgen.txt") + " 2>&1"),
              "0")
        << testkit::readText(work + "/esfgen.txt");
    fs::remove(work + "/out.dat");
    ASSERT_EQ(run("cd " + shellWord(work) + " && bash " + shellWord(COBRUN_SCRIPT) + " " + shellWord(OUTPUT_DIR) +
                  " gen" + std::to_string(target) + " TOUR OUTF=out.dat > run.txt 2>&1"),
              "0")
        << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    ASSERT_EQ(written.size(), std::size(kResults) * 25) << written;
    for (size_t i = 0; i < std::size(kResults); ++i)
      EXPECT_EQ(written.substr(i * 25, 25), record(kResults[i])) << kResults[i].why;
  }
  std::error_code ignored;
  fs::remove_all(work, ignored);
}
