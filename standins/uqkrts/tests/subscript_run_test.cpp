// A subscript past its array ends the run at the statement that uses it,
// naming the process, the program and the statement's line in the generated
// program, instead of writing over the item after the array. The program
// reads subscripts from INF, stores 99 in that element of a 12-element
// array and writes the subscript, the first and last elements and the item
// after the array to OUTF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=SUBRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
    ":MAINFUN NAME=S-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":RECORD NAME=SWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-ARR LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=2\n"
    "           OCCURS=12\n"
    ":RECDITEM NAME=W-NEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=INREC ORG=SERIAL FILENAME=INF\n"
    ":RECDITEM NAME=I-SUB LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-SUB LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n"
    ":RECDITEM NAME=O-FIRST LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=2\n"
    ":RECDITEM NAME=O-LAST LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=2\n"
    ":RECDITEM NAME=O-NEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=I-SCAN OPTION=SCAN OBJECT=INREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
    ":FUNC NAME=S-STORE OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "W-ARR[I-SUB] = 99;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "SET SWS EMPTY;\n"
    "W-NEXT = 'NEXT';\n"
    "I-SCAN();\n"
    "WHILE INREC NOT EOF;\n"
    "  S-STORE();\n"
    "  O-SUB = I-SUB;\n  O-FIRST = W-ARR[1];\n  O-LAST = W-ARR[12];\n  O-NEXT = W-NEXT;\n"
    "  O-ADD();\n"
    "  I-SCAN();\n"
    "END;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kStructure[] =
    "SUBRUN 1 Function S-MAIN\nSUBRUN 2 Function I-SCAN\nSUBRUN 2 Function S-STORE\nSUBRUN 2 Function O-ADD\n";

std::string control(int target) {
  return "targSys = " + std::to_string(target) +
         "\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
         "fileDescriptions\n  - fileName = INF\n    kind = 10\n  - fileName = OUTF\n    kind = 10\n";
}

// The number of the line of `program` that holds `text`, 0 when none does.
size_t lineHolding(const std::string& program, const std::string& text) {
  std::istringstream lines(program);
  std::string line;
  for (size_t n = 1; std::getline(lines, line); ++n)
    if (line.find(text) != std::string::npos) return n;
  return 0;
}

}  // namespace

TEST(RunSubscript, ASubscriptPastItsArrayEndsTheRunAtItsLine) {
  struct Case {
    const char* what;
    const char* subscripts;  // INF: 4 digits each
    const char* status;
    const char* written;     // subscript, first, last, the item after the array
    const char* beyond;      // the subscript cobc's line shows, "" for none
  };
  const Case cases[] = {
      {"the first and the last element", "00010012", "0", "00019900NEXT00129999NEXT", ""},
      {"one past the last after both limits", "000100120013", "181", "00019900NEXT00129999NEXT", "13"},
      {"zero", "0000", "181", "", "0"},
  };
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const uqkrtstest::ScratchFolder scratch{"subscript"};
    const std::string& work = scratch.path;
    ASSERT_FALSE(work.empty()) << "no scratch folder";
    const std::string parts = work + "/parts";
    fs::create_directories(parts);
    std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
    std::ofstream(parts + "/control.txt", std::ios::binary) << control(target);
    std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
    ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", target, "--application SUBRUN"), "");
    // The store into the array, as the generator wrote it.
    const size_t store = lineHolding(testkit::readText(work + "/gen/SUBRUN.CBL"), "MOVE 99 TO ");
    ASSERT_NE(store, 0u);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      std::ofstream(work + "/in.dat", std::ios::binary | std::ios::trunc) << c.subscripts;
      fs::remove(work + "/out.dat");
      EXPECT_EQ(uqkrtstest::cobrun(work, "gen", "SUBRUN", "INF=in.dat OUTF=out.dat"), c.status)
          << testkit::readText(work + "/run.txt");
      EXPECT_EQ(testkit::readText(work + "/out.dat"), c.written);
      const std::string said = testkit::readText(work + "/run.txt");
      const std::string ours =
          "uqkrts: a subscript is outside its array (subscript check): the run ends, in S-STORE of SUBRUN, at line " +
          std::to_string(store) + " of SUBRUN.CBL\n";
      if (*c.beyond) {
        EXPECT_NE(said.find("out of bounds: " + std::string(c.beyond) + "\n"), std::string::npos) << said;
        EXPECT_NE(said.find(ours), std::string::npos) << said;
      } else {
        EXPECT_EQ(said.find("subscript"), std::string::npos) << said;
      }
    }
  }
}
