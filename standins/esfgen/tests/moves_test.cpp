// Moves and assignments between items of every pair of types, through the
// esfgen program as a user runs it. Each statement either becomes a move that
// cobc takes, on both batch targets, inside the section of its process, or
// the generation stops with a message naming the statement's line, its
// process and both items: a statement is never left out without a word.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "esfgen_run.h"
#include "fixtures.h"
#include "flow.h"

namespace fs = std::filesystem;

namespace {

// One item of each type of the working-storage record, with and without
// decimals where the type has them.
struct Kind {
  const char* name;  // the item is W- and this
  const char* type;
  int bytes;
  int decimals;
};
const Kind kKinds[] = {
    {"CHA", "CHA", 10, 0},   {"HEX", "HEX", 4, 0},    {"MIX", "MIX", 10, 0},  {"NUM", "NUM", 5, 0},
    {"NUMD", "NUM", 7, 2},   {"NUMC", "NUMC", 5, 0},  {"NUMCD", "NUMC", 7, 2}, {"PACK", "PACK", 4, 0},
    {"PACKD", "PACK", 4, 2}, {"PACF", "PACF", 4, 0},  {"PACFD", "PACF", 4, 2}, {"BIN", "BIN", 4, 0},
    {"BIND", "BIN", 4, 2},
};

bool numeric(const Kind& k) {
  const std::string t = k.type;
  return t == "NUM" || t == "NUMC" || t == "PACK" || t == "PACF" || t == "BIN";
}

// What the generation must answer for a move of `s` into `t`: 0 a move, else
// the number of the message that stops it. Characters go into a number only
// from a CHA item into a NUM item; a number with decimals goes into
// characters only from a NUM item into a CHA item.
int expectedMessage(const Kind& s, const Kind& t) {
  const std::string st = s.type, tt = t.type;
  if (st != "MIX" && tt != "MIX" && !numeric(s) && numeric(t) && !(st == "CHA" && tt == "NUM")) return 93;
  if (numeric(s) && s.decimals > 0 && !numeric(t) && !(st == "NUM" && tt == "CHA")) return 94;
  return 0;
}

std::string recordText(const std::vector<const Kind*>& kinds) {
  std::string r = ":RECORD NAME=MWS ORG=WORKSTOR\n";
  for (const Kind* k : kinds) {
    r += std::string(":RECDITEM NAME=W-") + k->name + " LEVEL=03 USAGE=NONSHARED TYPE=" + k->type +
         " BYTES=" + std::to_string(k->bytes) + "\n";
    if (k->decimals) r += "           DECIMALS=" + std::to_string(k->decimals) + "\n";
  }
  return r + ":ERECORD.\n";
}

// A statement of a pair: MOVE S TO T, or T = S.
std::string statementText(const Kind& s, const Kind& t, bool asMove) {
  const std::string source = std::string("W-") + s.name, target = std::string("W-") + t.name;
  return asMove ? "MOVE " + source + " TO " + target + ";" : target + " = " + source + ";";
}

const char kControl[] = "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n";

class Moves : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/esfgenmovesXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }
  std::string work;
  int runs = 0;
};

// Every pair that has a move, in one application of a process per
// statement: esfgen returns 0, cobc takes the program on targets 4 and 7,
// the flow is clean, and the section of each process names both items.
TEST_F(Moves, EveryPairWithAMoveGeneratesOnBothBatchTargets) {
  std::vector<const Kind*> kinds;
  for (const Kind& k : kKinds) kinds.push_back(&k);
  struct Pair {
    const Kind* s;
    const Kind* t;
    std::string process;
  };
  std::vector<Pair> pairs;
  std::string processes, calls, structure = "MV 1 Function M-MAIN\n";
  for (const Kind& s : kKinds)
    for (const Kind& t : kKinds) {
      if (&s == &t || expectedMessage(s, t) != 0) continue;
      for (const bool asMove : {true, false}) {
        char name[16];
        std::snprintf(name, sizeof name, "P-%03zu", pairs.size() + 1);
        pairs.push_back({&s, &t, name});
        processes += std::string(":FUNC NAME=") + name + " OPTION=EXECUTE\n:BEFORE.\n" +
                     statementText(s, t, asMove) + "\n:EBEFORE.\n:EFUNC.\n";
        calls += std::string(name) + "();\n";
        structure += std::string("MV 2 Function ") + name + "\n";
      }
    }
  const std::string parts = ":QYWE 440\n:APPL NAME=MV TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=MWS\n"
                            ":MAINFUN NAME=M-MAIN.\n:EMAINFUN.\n:EAPPL.\n" +
                            recordText(kinds) + processes + ":FUNC NAME=M-MAIN OPTION=EXECUTE\n:BEFORE.\n" + calls +
                            ":EBEFORE.\n:EFUNC.\n";
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string out = work + "/out" + std::to_string(++runs);
    const esfgentest::Result r = esfgentest::run(work, out, target, true, parts, kControl, structure);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("check MV.CBL: cobc accepts the program"), std::string::npos) << r.out;
    const std::string text = testkit::readText(out + "/MV.CBL");
    ASSERT_FALSE(text.empty()) << r.out;
    EXPECT_EQ(testkit::checkFlow(text, target), std::vector<std::string>());

    // The items' COBOL names, in the order the record defines them.
    std::vector<std::string> cobolNames;
    const std::regex item(R"(^ {13}05  (QYWI-\d+) )");
    std::smatch m;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);)
      if (std::regex_search(l, m, item)) cobolNames.push_back(m[1]);
    ASSERT_EQ(cobolNames.size(), kinds.size()) << text;
    std::map<const Kind*, std::string> cobolName;
    for (size_t i = 0; i < kinds.size(); ++i) cobolName[kinds[i]] = cobolNames[i];

    // The section of a process runs from its name's move to the next section.
    for (const Pair& p : pairs) {
      const size_t start = text.find("MOVE \"" + p.process + "\" TO QYWRTS-PRC-NAME");
      ASSERT_NE(start, std::string::npos) << p.process;
      const std::string section = text.substr(start, text.find(" SECTION.", start) - start);
      for (const std::string& name : {cobolName[p.s], cobolName[p.t]})
        EXPECT_TRUE(std::regex_search(section, std::regex("\\b" + name + "\\b")))
            << p.process << " moves W-" << p.s->name << " into W-" << p.t->name << " without " << name << ":\n"
            << section;
    }
  }
}

// Every pair without a move stops the generation, as MOVE and as
// assignment, naming the line, the process and both items with their types.
TEST_F(Moves, EveryPairWithoutAMoveStopsWithAMessage) {
  std::set<int> seen;
  for (const Kind& s : kKinds)
    for (const Kind& t : kKinds) {
      const int message = expectedMessage(s, t);
      if (&s == &t || message == 0) continue;
      seen.insert(message);
      for (const bool asMove : {true, false}) {
        const std::string statement = statementText(s, t, asMove);
        SCOPED_TRACE(statement);
        const std::string parts =
            ":QYWE 440\n:APPL NAME=MV TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=MWS\n"
            ":MAINFUN NAME=M-MAIN.\n:EMAINFUN.\n:EAPPL.\n" +
            recordText({&s, &t}) + ":FUNC NAME=M-MAIN OPTION=EXECUTE\n:BEFORE.\nW-" + t.name + " = W-" + t.name +
            ";\n" + statement + "\n:EBEFORE.\n:EFUNC.\n";
        const std::string out = work + "/out" + std::to_string(++runs);
        const esfgentest::Result r = esfgentest::run(work, out, 4, false, parts, kControl, "MV 1 Function M-MAIN\n");
        EXPECT_EQ(r.status, 1) << r.out;
        const std::string items = std::string("moves W-") + s.name + " (" + s.type +
                                  (message == 94 ? " with decimals" : "") + ") into W-" + t.name + " (" + t.type +
                                  ")";
        EXPECT_NE(r.out.find("ZVQ.CG.0" + std::to_string(message) + ".e Line 2 of M-MAIN " + items),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("esfgen: the generation of application MV failed; its files are not kept"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
        EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
      }
    }
  EXPECT_EQ(seen, (std::set<int>{93, 94}));
}

// The findings as reduced: a packed number with decimals into characters,
// and characters into a binary item in the ELSE of an IF, which left the
// ELSE empty and cobc refusing the program.
TEST_F(Moves, ALostMoveInAnElseStopsAtItsLine) {
  const std::string parts =
      ":QYWE 440\n:APPL NAME=MV TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=MWS\n"
      ":MAINFUN NAME=M-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=MWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=M-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1\n"
      ":RECDITEM NAME=M-B LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
      ":RECDITEM NAME=M-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n"
      ":ERECORD.\n"
      ":FUNC NAME=M-MAIN OPTION=EXECUTE\n:BEFORE.\n"
      "M-C = '7';\nIF M-N = 1;\n  M-N = 2;\nELSE;\n  MOVE M-C TO M-B;\nEND;\n"
      ":EBEFORE.\n:EFUNC.\n";
  const esfgentest::Result r =
      esfgentest::run(work, work + "/out", 7, true, parts, kControl, "MV 1 Function M-MAIN\n");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("ZVQ.CG.093.e Line 5 of M-MAIN moves M-C (CHA) into M-B (BIN): no move takes a CHA item "
                       "into a BIN item."),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("cobc refuses"), std::string::npos) << r.out;
}

}  // namespace
