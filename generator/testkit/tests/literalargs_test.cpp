// Literal arguments of a function go onto the literal stack through an item
// of their own, whatever the parameter they are passed to: the program
// declares the stack and the items, holds every invocation's reservation in
// one block, and cobc takes it whole. A function the structure list leaves
// out, with parameters or with local storage only, stops the generation with
// a message naming it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cobc.h"
#include "fixtures.h"
#include "flow.h"
#include "goldens.h"
#include "support.h"

using namespace testkit;

namespace {

const std::string kExample = EXAMPLE_DIR;

std::string edited(const std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

// The example with a process COUNTIT (`definition` after its FUNC line)
// that ORD-LINE invokes as `invocation`; COUNTIT is listed in the structure
// when `listed` is set.
struct Variant {
  std::string parts, structure;
};

Variant withCountit(const std::string& definition, const std::string& invocation, bool listed) {
  const std::string parts = readText(kExample + "/parts.esf");
  const std::string structure = readText(kExample + "/structure.txt");
  const std::string process = ":FUNC NAME=COUNTIT OPTION=EXECUTE\n" + definition +
                              ":BEFORE.\nWS-TOTAL = WS-TOTAL + 1;\n:EBEFORE.\n:EFUNC.\n";
  Variant v;
  v.parts = edited(edited(parts, ":FUNC NAME=ORD-LINE", process + ":FUNC NAME=ORD-LINE"),
                   "WS-READ = WS-READ + 1;\n", "WS-READ = WS-READ + 1;\n" + invocation + "\n");
  v.structure = listed ? edited(structure, "ORDRUN 2 Function ORD-LINE\n",
                                "ORDRUN 2 Function ORD-LINE\nORDRUN 3 Function COUNTIT\n")
                       : structure;
  return v;
}

const char kRecordParm[] = ":PARM NAME=ORDWS\n           PARMTYPE=RECORD\n";
const char kCharParm[] =
    ":PARM NAME=CNT-TEXT\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=CHA\n"
    "           BYTES=00003\n";
const char kNumParm[] =
    ":PARM NAME=CNT-PARM\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=NUM\n"
    "           BYTES=00005      DECIMALS=00\n";
const char kNumStorage[] =
    ":STORAGE NAME=LS-CNT\n           STORTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=NUM\n"
    "           BYTES=00005      DECIMALS=00\n";
const char kRecordStorage[] = ":STORAGE NAME=ACCREC\n           STORTYPE=RECORD\n";

class LiteralArguments : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/literalargsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(work_, ignored);
  }

  // Generates ORDRUN of `v` on `target`.
  GenerationRun generateOn(const Variant& v, int target) {
    const std::string dir = work_ + "/in" + std::to_string(++runs_);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/parts.esf", std::ios::binary) << v.parts;
    std::ofstream(dir + "/structure.txt", std::ios::binary) << v.structure;
    std::ofstream(dir + "/control.txt", std::ios::binary) << readText(kExample + "/control.txt");
    MemberSet members;
    ControlData control;
    const ImportReport report = loadFolder(dir, members, control);
    EXPECT_TRUE(report.clean()) << report.text();
    control.setTarget(target);
    return generate(members, control, YRB_TASK_GENAPPL, "ORDRUN");
  }

  std::string work_;
  int runs_ = 0;
};

// The number of the first VALUE clause after `head`; -1 when there is none.
long valueAfter(const std::string& text, const std::string& head) {
  const size_t line = text.find(head);
  const size_t at = line == std::string::npos ? line : text.find("VALUE ", line);
  return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + 6, nullptr, 10);
}

TEST_F(LiteralArguments, GoThroughTheLiteralStackIntoProgramsCobcAccepts) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  struct Case {
    const char* what;
    const char* parm;
    const char* invocation;
    const char* move;   // the literal's move onto the stack
    long bytes;         // what the invocation reserves and adds
  } cases[] = {
      // A record parameter's literal takes the record's length (ORDWS: 51)
      // on the stack, blanked before the literal is moved there.
      {"a string to a record parameter", kRecordParm, "COUNTIT('ABC');", "MOVE \"ABC\" TO", 51},
      {"a string to a character item", kCharParm, "COUNTIT('XYZ');", "MOVE \"XYZ\" TO", 3},
      // An item parameter's literal is moved into an item of the parameter's
      // form: as long as the parameter, whatever the literal's digits.
      {"a number to a numeric item", kNumParm, "COUNTIT(7);", "MOVE 7 TO", 5},
      {"a number longer than its parameter", kNumParm, "COUNTIT(1234567);", "MOVE 1234567 TO", 5},
      {"a number with decimals to a numeric item", kNumParm, "COUNTIT(12.50);", "MOVE 12.50 TO", 5},
      {"a short string to a character item", kCharParm, "COUNTIT('X');", "MOVE \"X\" TO", 3},
      {"a signed number to a record parameter", kRecordParm, "COUNTIT(-40);", "MOVE -40 TO", 51},
      // A number for characters is its text, as an assignment moves it.
      {"a number with decimals to a character item", kCharParm, "COUNTIT(1.5);", "MOVE \"1.5\" TO", 3},
      // A string for a NUM item is converted into the item's form, by the
      // run-time services as an assignment converts it.
      {"a string to a numeric item", kNumParm, "COUNTIT('12');", "BY REFERENCE", 5},
  };
  // Target 11 writes the pointer form of the invocation.
  for (int target : {4, 7, 3, 11})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", target " + std::to_string(target));
      const GenerationRun run = generateOn(withCountit(c.parm, c.invocation, true), target);
      ASSERT_EQ(run.rc, 0) << run.messages;
      ASSERT_EQ(run.files.count("ORDRUN.CBL"), 1u) << run.messages;
      const std::string& program = run.files.at("ORDRUN.CBL");
      EXPECT_NE(program.find(c.move + std::string(" QYWI-")), std::string::npos) << program;
      const bool blanked = program.find("MOVE SPACES TO QYWLIT-DATA(QYWLIT-CUR + 1:" + std::to_string(c.bytes) + ")") <
                           program.find(c.move + std::string(" QYWI-"));
      EXPECT_EQ(blanked, c.parm == kRecordParm) << program;
      EXPECT_NE(program.find("01  QYWTEMPORARY-ITEM "), std::string::npos);
      // One block of the stack holds the invocation's whole reservation.
      EXPECT_NE(program.find("MOVE " + std::to_string(c.bytes) + " TO QYWLIT-BYTECOUNT"), std::string::npos);
      EXPECT_NE(program.find("ADD " + std::to_string(c.bytes) + " TO QYWLIT-CUR"), std::string::npos);
      EXPECT_GE(valueAfter(program, "05  QYWLIT-MAX-BYTES"), c.bytes) << program;
      const CobcResult r = cobcCheck(program, target, work_, "ORDRUN");
      EXPECT_TRUE(r.passed) << r.output;
      EXPECT_EQ(checkFlow(program, target), std::vector<std::string>());
    }
}

TEST_F(LiteralArguments, AFunctionTheListLeavesOutIsNamedWithWhatItNeedsTheStacksFor) {
  struct Case {
    const char* what;
    std::string definition;
    const char* invocation;
    const char* why;
  } cases[] = {
      {"local items only", kNumStorage, "COUNTIT();", "which has local storage"},
      {"a local record only", kRecordStorage, "COUNTIT();", "which has local storage"},
      {"a parameter and local storage", std::string(kNumParm) + kNumStorage, "COUNTIT(WS-READ);",
       "which takes parameters and has local storage"},
      {"a literal to a record parameter", kRecordParm, "COUNTIT('ABC');", "which takes parameters:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GenerationRun run = generateOn(withCountit(c.definition, c.invocation, false), 4);
    EXPECT_EQ(run.rc, 12) << run.messages;
    EXPECT_NE(run.messages.find("ZVQ.CG.100.e The structure list of application ORDRUN does not name function "
                                "COUNTIT, " +
                                std::string(c.why)),
              std::string::npos)
        << run.messages;
    EXPECT_EQ(run.messages.find("Internal"), std::string::npos) << run.messages;
    EXPECT_EQ(run.files.count("ORDRUN.CBL"), 0u) << run.messages;
  }
}

// A number is moved onto the stack in the type of its parameter: a record
// takes no number with decimals (a character item takes its text, above); a
// string goes into a number only when the number is NUM, as in an assignment.
TEST_F(LiteralArguments, AnArgumentItsParameterCannotTakeIsNamedWithItsLine) {
  const char kPackParm[] =
      ":PARM NAME=CNT-PACK\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=PACK\n"
      "           BYTES=00003      DECIMALS=00\n";
  struct Case {
    const char* parm;
    const char* invocation;
    const char* said;
  } cases[] = {
      {kRecordParm, "COUNTIT(12.50);",
       "Process ORD-LINE, line 2: number 12.50 cannot be an argument of COUNTIT: the parameter it is passed to holds "
       "characters, which take no number with decimals."},
      {kPackParm, "COUNTIT('12');",
       "Process ORD-LINE, line 2: string '12' cannot be an argument of COUNTIT: the parameter it is passed to is a "
       "PACK item, and characters convert only into a NUM item."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.invocation);
    const GenerationRun run = generateOn(withCountit(c.parm, c.invocation, true), 4);
    EXPECT_EQ(run.rc, 12) << run.messages;
    EXPECT_NE(run.messages.find(c.said), std::string::npos) << run.messages;
    EXPECT_EQ(run.messages.find("Internal"), std::string::npos) << run.messages;
    EXPECT_EQ(run.files.count("ORDRUN.CBL"), 0u) << run.messages;
  }
}

TEST_F(LiteralArguments, AFunctionWithLocalStorageListedCompiles) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  for (const char* storage : {kNumStorage, kRecordStorage}) {
    SCOPED_TRACE(storage);
    const GenerationRun run = generateOn(withCountit(storage, "COUNTIT();", true), 4);
    ASSERT_EQ(run.rc, 0) << run.messages;
    ASSERT_EQ(run.files.count("ORDRUN.CBL"), 1u) << run.messages;
    const std::string& program = run.files.at("ORDRUN.CBL");
    const CobcResult r = cobcCheck(program, 4, work_, "ORDRUN");
    EXPECT_TRUE(r.passed) << r.output;
    EXPECT_EQ(checkFlow(program, 4), std::vector<std::string>());
  }
}

}  // namespace
