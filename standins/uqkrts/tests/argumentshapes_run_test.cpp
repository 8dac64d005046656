// One function invoked with item arguments of other shapes than its NONSHARED
// item parameters (characters shorter and longer, numbers with fewer and more
// digits and decimals, binary and packed numbers), generated for both batch
// targets, compiled with cobc and run against the run-time stand-ins. The
// program reads an item argument in place, so the parameter must have the
// argument's shape: each record of OUTF holds what the function saw in its
// parameters, what the caller's items hold after the function wrote back
// through them, the bytes that follow the character argument (which no call
// may touch) and the value the function returned. The expected bytes are
// worked out here from what the logic computes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// The caller's items: each character item is followed by a guard of 'G's, so
// a parameter longer than its argument would read or write the guard.
const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=SHAPES TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
    ":MAINFUN NAME=S-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=SWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-C6 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":RECDITEM NAME=W-G6 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=W-C4 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=W-G4 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=W-C8 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    ":RECDITEM NAME=W-G8 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=W-N72 LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=W-N3 LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":RECDITEM NAME=W-N3B LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":RECDITEM NAME=W-N94 LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=9\n"
    "           DECIMALS=4\n"
    ":RECDITEM NAME=W-B4 LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=W-P4 LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=4\n"
    "           DECIMALS=1\n"
    ":ERECORD.\n"
    ":RECORD NAME=SREC ORG=WORKSTOR\n"
    ":RECDITEM NAME=R-TAG LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TAG LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
    ":RECDITEM NAME=O-SEEN-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    ":RECDITEM NAME=O-SEEN-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=11\n"
    "           DECIMALS=4\n"
    ":RECDITEM NAME=O-BACK-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    ":RECDITEM NAME=O-BACK-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=11\n"
    "           DECIMALS=4\n"
    ":RECDITEM NAME=O-GUARD LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=O-RET LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":ERECORD.\n"
    ":FUNC NAME=EMIT OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    // The record parameter, the local item and the return value are the
    // function's own whatever the arguments' shapes.
    ":FUNC NAME=SHOW OPTION=EXECUTE\n"
    ":PARM NAME=P-C\n"
    "           PARMTYPE=ITEM\n"
    "           USAGE=NONSHARED\n"
    "           TYPE=CHA\n"
    "           BYTES=00006      DECIMALS=00\n"
    ":PARM NAME=P-N\n"
    "           PARMTYPE=ITEM\n"
    "           USAGE=NONSHARED\n"
    "           TYPE=NUM\n"
    "           BYTES=00007      DECIMALS=02\n"
    ":PARM NAME=SREC\n"
    "           PARMTYPE=RECORD\n"
    ":STORAGE NAME=L-C\n"
    "           STORTYPE=ITEM\n"
    "           USAGE=NONSHARED\n"
    "           TYPE=CHA\n"
    "           BYTES=00008      DECIMALS=00\n"
    ":RETURN    TYPE=NUM BYTES=00003\n"
    ":BEFORE.\n"
    "L-C = P-C;\n"
    "O-SEEN-C = L-C;\n"
    "O-SEEN-N = P-N;\n"
    "O-TAG = R-TAG;\n"
    "P-C = 'XY';\n"
    "P-N = P-N + 1;\n"
    "QYWRTN(7);\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "W-G6 = 'GGGG';\n"
    "W-G4 = 'GGGG';\n"
    "W-G8 = 'GGGG';\n"
    // 1: the parameters' own shapes.
    "R-TAG = 'S1';\n"
    "W-C6 = 'ABCDEF';\n"
    "W-N72 = 12345.67;\n"
    "O-RET = SHOW(W-C6, W-N72, SREC);\n"
    "O-BACK-C = W-C6;\n"
    "O-BACK-N = W-N72;\n"
    "O-GUARD = W-G6;\n"
    "EMIT();\n"
    // 2: shorter characters, fewer digits and no decimals.
    "R-TAG = 'S2';\n"
    "W-C4 = 'ABCD';\n"
    "W-N3 = 123;\n"
    "O-RET = SHOW(W-C4, W-N3, SREC);\n"
    "O-BACK-C = W-C4;\n"
    "O-BACK-N = W-N3;\n"
    "O-GUARD = W-G4;\n"
    "EMIT();\n"
    // 3: longer characters, more digits and decimals.
    "R-TAG = 'S3';\n"
    "W-C8 = 'ABCDEFGH';\n"
    "W-N94 = 12345.6789;\n"
    "O-RET = SHOW(W-C8, W-N94, SREC);\n"
    "O-BACK-C = W-C8;\n"
    "O-BACK-N = W-N94;\n"
    "O-GUARD = W-G8;\n"
    "EMIT();\n"
    // 4: a binary number, written as a statement.
    "R-TAG = 'S4';\n"
    "W-C4 = 'WXYZ';\n"
    "W-B4 = 45;\n"
    "O-RET = 0;\n"
    "SHOW(W-C4, W-B4, SREC);\n"
    "O-BACK-C = W-C4;\n"
    "O-BACK-N = W-B4;\n"
    "O-GUARD = W-G4;\n"
    "EMIT();\n"
    // 5: a packed number with one decimal.
    "R-TAG = 'S5';\n"
    "W-C6 = 'PQRSTU';\n"
    "W-P4 = 1234.5;\n"
    "O-RET = SHOW(W-C6, W-P4, SREC);\n"
    "O-BACK-C = W-C6;\n"
    "O-BACK-N = W-P4;\n"
    "O-GUARD = W-G6;\n"
    "EMIT();\n"
    // 6: another item of the shapes of 2.
    "R-TAG = 'S6';\n"
    "W-C4 = 'KLMN';\n"
    "W-N3B = 8;\n"
    "O-RET = SHOW(W-C4, W-N3B, SREC);\n"
    "O-BACK-C = W-C4;\n"
    "O-BACK-N = W-N3B;\n"
    "O-GUARD = W-G4;\n"
    "EMIT();\n"
    // 7: literals, on the literal stack in the parameters' shapes.
    "R-TAG = 'S7';\n"
    "O-RET = SHOW('LIT', 5, SREC);\n"
    "O-BACK-C = '-';\n"
    "O-BACK-N = 0;\n"
    "O-GUARD = '----';\n"
    "EMIT();\n"
    // 8: a shorter item beside a literal, which keeps the parameter's shape.
    "R-TAG = 'S8';\n"
    "W-C4 = 'EFGH';\n"
    "O-RET = SHOW(W-C4, 5.5, SREC);\n"
    "O-BACK-C = W-C4;\n"
    "O-BACK-N = 0;\n"
    "O-GUARD = W-G4;\n"
    "EMIT();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
const char kStructure[] = "SHAPES 1 Function S-MAIN\nSHAPES 2 Function SHOW\nSHAPES 2 Function EMIT\n";

struct Row {
  const char* seenC;   // CHA 8: the character parameter, padded
  const char* seenN;   // NUM 11 with 4 decimals: the number parameter
  const char* backC;   // CHA 8: the character argument after the call
  const char* backN;   // NUM 11 with 4 decimals: the number argument after the call
  const char* guard;   // CHA 4: the bytes after the character argument
  const char* why;
};
const Row kRows[] = {
    {"ABCDEF  ", "00123456700", "XY      ", "00123466700", "GGGG", "CHA 6 and NUM 7.2: the parameters' own shapes"},
    {"ABCD    ", "00001230000", "XY      ", "00001240000", "GGGG", "CHA 4 and NUM 3: fewer bytes and digits"},
    {"ABCDEFGH", "00123456789", "XY      ", "00123466789", "GGGG", "CHA 8 and NUM 9.4: more bytes, digits, decimals"},
    {"WXYZ    ", "00000450000", "XY      ", "00000460000", "GGGG", "CHA 4 and BIN 4"},
    {"PQRSTU  ", "00012345000", "XY      ", "00012355000", "GGGG", "CHA 6 and PACK 4.1"},
    {"KLMN    ", "00000080000", "XY      ", "00000090000", "GGGG", "CHA 4 and NUM 3 again, other items"},
    {"LIT     ", "00000050000", "-       ", "00000000000", "----", "literals in the parameters' shapes"},
    {"EFGH    ", "00000055000", "XY      ", "00000000000", "GGGG", "CHA 4 beside the literal 5.5"},
};

}  // namespace

TEST(RunArgumentShapes, TheFunctionSeesAndWritesEachArgumentInItsOwnShape) {
  const uqkrtstest::ScratchFolder scratch{"runargshapes"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    const std::string failed = uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application SHAPES");
    ASSERT_EQ(failed, "");
    // Rows 2 to 5 and 8 each bring new shapes, row 6 those of row 2 again;
    // rows 1 and 7 run the function itself.
    const std::string program = testkit::readText(work + "/" + gen + "/SHAPES.CBL");
    // Each section, the function's and its five instances', tells the
    // run-time services the function's own name.
    size_t sections = 0;
    for (size_t at = program.find("MOVE \"SHOW\" TO QYWRTS-PRC-NAME"); at != std::string::npos;
         at = program.find("MOVE \"SHOW\" TO QYWRTS-PRC-NAME", at + 1))
      ++sections;
    EXPECT_EQ(sections, 6u);
    EXPECT_EQ(program.find("MOVE \"QYW-SHOW-"), std::string::npos);
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, gen, "SHAPES", "OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    size_t at = 0;
    int number = 0;
    for (const Row& r : kRows) {
      SCOPED_TRACE(r.why);
      const std::string tag = "S" + std::to_string(++number);
      const std::string ret = number == 4 ? "000" : "007";
      const std::string expected = tag + r.seenC + r.seenN + r.backC + r.backN + r.guard + ret;
      EXPECT_EQ(written.substr(at, expected.size()), expected);
      at += expected.size();
    }
    EXPECT_EQ(written.size(), at) << written;
  }
}
