// Batch programs of statements (tests/data/statements) and of calls
// (tests/data/calls), generated for both batch targets, compiled with cobc
// and run against the run-time stand-ins: each result is written to OUTF as a
// record of a tag, a number (11 digits, 2 of them decimals) and a text, and
// compared with what the statements mean.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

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

// Generates `applications` (and the map group `mapGroup`, when named) of the
// folder `data` for the batch `target` into work/gen<target>, runs the first
// application and answers what it wrote to the file it knows as `file`.
std::string runFolder(const std::string& work, const std::string& data, const std::vector<std::string>& applications,
                      int target, const std::string& file = "OUTF", const std::string& mapGroup = "") {
  const std::string gen = "gen" + std::to_string(target);
  std::string names;
  for (const std::string& a : applications) names += " --application " + a;
  if (!mapGroup.empty()) names += " --mapgroup " + mapGroup;
  const std::string failed = uqkrtstest::generate(work, data, work + "/" + gen, target, names);
  if (!failed.empty()) {
    ADD_FAILURE() << failed;
    return std::string();
  }
  fs::remove(work + "/out.dat");
  const std::string ran = uqkrtstest::cobrun(work, gen, applications[0], file + "=out.dat");
  if (ran != "0") ADD_FAILURE() << "the run ended with " << ran << ": " << testkit::readText(work + "/run.txt");
  return testkit::readText(work + "/out.dat");
}

class RunStatements : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(work.empty()) << "no scratch folder"; }
  void expect(const std::string& written, const Result* results, size_t count) {
    ASSERT_EQ(written.size(), count * 25) << written;
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(written.substr(i * 25, 25), record(results[i])) << results[i].why;
  }
  const uqkrtstest::ScratchFolder scratch{"runstatements"};
  const std::string& work = scratch.path;
};

}  // namespace

TEST_F(RunStatements, EachStatementDoesWhatItMeans) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    expect(runFolder(work, std::string(DATA_DIR) + "/statements", {"TOUR"}, target), kResults, std::size(kResults));
  }
}

// A generated called program, called twice with a record and an item that
// is the caller's level-77 item: the caller sees both changed.
TEST_F(RunStatements, ACalledProgramChangesWhatItIsPassed) {
  const Result results[] = {
      {"BACK", "00000012500", "CHANGED", "1.25 times 10, twice, and the text the called program set"},
      {"CNT", "00000000200", "", "the item counted once by each call"},
  };
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    expect(runFolder(work, std::string(DATA_DIR) + "/calls", {"CALLER", "SUBP"}, target), results,
           std::size(results));
  }
}

// The lines of a print file, carriage control first, trailing blanks
// dropped. The file holds variable records, each after a 4-byte descriptor
// (the length big-endian, two zero bytes). On target 4 a record's first byte
// is its carriage control; on target 7 the program writes the record AFTER
// ADVANCING instead, and the runtime puts the advance before the descriptor:
// a carriage return for none, line feeds for lines, a form feed for a page.
std::vector<std::string> printLines(const std::string& data) {
  std::vector<std::string> lines;
  std::string advance;
  for (size_t at = 0; at < data.size();) {
    const char c = data[at];
    if (c == '\r' || c == '\n' || c == '\f') {
      advance += c;
      ++at;
      continue;
    }
    if (at + 4 > data.size()) break;
    const size_t length = static_cast<unsigned char>(data[at]) << 8 | static_cast<unsigned char>(data[at + 1]);
    std::string line = data.substr(at + 4, length);
    at += 4 + length;
    if (!advance.empty()) {
      const char* control = advance == "\r" ? "+" : advance == "\n" ? " " : advance == "\n\n" ? "0"
                            : advance == "\n\n\n" ? "-" : advance == "\f" ? "1" : "?";
      line = control + line;
      advance.clear();
    }
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// A print map displayed twice: each numeric field shown as its edits say,
// after the field's attribute byte. The map stands at row 1, so the second
// display starts a new page.
TEST_F(RunStatements, APrintMapShowsItsNumbersAsTheirEditsSay) {
  const std::vector<std::string> page = {
      "+   -$1,234.56",  // 12 places, 2 decimals, currency, separators, leading sign, right
      "       42-",      // 8 places, trailing sign, right
      "",                // 5 places without edits: zero shows nothing
      "  7",             // 6 places, zero shown, left
      "",
      "1        $5.00",
      "       42+",
      "  12",
      "  0",
      "",
      "1",
  };
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    EXPECT_EQ(printLines(runFolder(work, std::string(DATA_DIR) + "/print", {"PRT"}, target, "QYWPRINT", "PGRP")),
              page);
  }
}
