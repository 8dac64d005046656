// Moves between numbers and characters, generated for both batch targets,
// compiled with cobc and run against the run-time stand-ins: the moved
// values are written to OUTF in one record and compared with what each move
// means.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// The declared widths of OUTREC fix the layout of out.dat: 10+10+10+10+5+7+9 = 61 bytes, in item
// order, so adding, widening or reordering an item here means changing kFields the same way. The
// order of the moves matters too. W-PACK is copied to O-PACK while it still holds 678, and only
// then takes the 42 of W-BIN on its way to O-BTOP; swapping those steps would put 42 into O-PACK.
const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=MVRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=MWS\n"
    ":MAINFUN NAME=M-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=MWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-NUM LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
    ":RECDITEM NAME=W-NUMD LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=W-PACK LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=4\n"
    ":RECDITEM NAME=W-PACKD LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=4\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=W-BIN LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=W-CHA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=5\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-NUM LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    ":RECDITEM NAME=O-NUMD LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    ":RECDITEM NAME=O-PACK LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    ":RECDITEM NAME=O-BIN LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    ":RECDITEM NAME=O-FROMC LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
    ":RECDITEM NAME=O-PTON LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-BTOP LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=9\n"
    ":ERECORD.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=M-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "W-NUM = 12345;\n"
    "W-NUMD = 123.45;\n"
    "W-PACK = 678;\n"
    "W-PACKD = 12.5;\n"
    "W-BIN = 42;\n"
    "W-CHA = '00321';\n"
    "MOVE W-NUM TO O-NUM;\n"
    "MOVE W-NUMD TO O-NUMD;\n"
    "O-PACK = W-PACK;\n"
    "MOVE W-BIN TO O-BIN;\n"
    "MOVE W-CHA TO O-FROMC;\n"
    "O-PTON = W-PACKD;\n"
    "W-PACK = W-BIN;\n"
    "O-BTOP = W-PACK;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
// Used by the first two tests, in both rounds of their target loops; the text keeps targSys = 4
// even when the loop passes 7 to generate as an argument. The fileName here has to match
// FILENAME=OUTF of the record in the parts and the name to the left of the equals sign in the
// assignment given to cobrun.
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
// One line for each function: the application, a number, and the function's name. The main
// function carries 1 and the O-ADD it calls carries 2. The application name has to agree with the
// :APPL tag and with the --application option.
const char kStructure[] = "MVRUN 1 Function M-MAIN\nMVRUN 2 Function O-ADD\n";

// One expected stretch of the output record. There is no offset in it: the position follows from
// the lengths of the entries before it, so the order of a table is part of what it states.
struct Field {
  // The exact bytes, whose length is also the width of the item. Leading zeros and trailing blanks
  // therefore count: writing "12345" for the 10-byte O-NUM would shift every later comparison by
  // five bytes.
  const char* written;
  // Shown only when the comparison fails, to say which move went wrong.
  const char* why;
};
// Entries stand in the order of OUTREC's items. The first four are character items of 10 bytes, so
// the digits stand at the left and blanks fill the rest: W-NUMD holds 123.45 in seven digits with
// two decimals, which gives 0012345 and three blanks. The last three are NUM items, filled with
// zeros at the left: 12.5 with two decimals in seven digits is 0001250.
const Field kFields[] = {
    {"12345     ", "a NUM item into characters: its digits"},
    {"0012345   ", "a NUM item with decimals into characters: its digits, without a point"},
    {"0000678   ", "a whole packed number into characters: its seven digits"},
    {"000000042 ", "a whole binary number into characters: its nine digits"},
    {"00321", "characters into a NUM item, through the numeric service"},
    {"0001250", "a packed number with decimals into a NUM item of the same decimals"},
    {"000000042", "a binary number into a packed one, then into a NUM item"},
};

}  // namespace

TEST(RunMoves, NumbersAndCharactersMoveAsTheyMean) {
  const uqkrtstest::ScratchFolder scratch{"runmoves"};
  // A reference into scratch, so scratch has to stay alive for as long as work is used.
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // generate reads the folder. Binary mode keeps the line ends as they are written in the
  // constant.
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
  // The parts are written once and generated twice, each target into a folder of its own. An
  // ASSERT that fails for target 4 leaves the whole test, so target 7 is then not tried; a failed
  // EXPECT lets it go on.
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    // The answer is an empty string on success and otherwise the text that the next line reports.
    const std::string failed = uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application MVRUN");
    ASSERT_EQ(failed, "");
    // Both targets write to the same out.dat. Without this, a second run that wrote nothing could
    // pass on the file the first one left. Removing a file that does not exist is no error, so the
    // first round needs no special case.
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, gen, "MVRUN", "OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    // Offset of the next item, moved on by each entry's length: 0, 10, 20, 30, 40, 45, 52, and 61
    // after the last.
    size_t at = 0;
    for (const Field& f : kFields) {
      const std::string expected = f.written;
      EXPECT_EQ(written.substr(at, expected.size()), expected) << f.why;
      at += expected.size();
    }
    // After the loop the offset is the full record length, so this catches what the item
    // comparisons cannot see: bytes behind the last item, such as a second record or a line end.
    EXPECT_EQ(written.size(), at) << written;
  }
}

namespace {

// A record moved into a record moves each item into its namesake; two pairs
// have no store (a packed number with decimals into characters, characters
// into a packed number) and move nothing, the others move as they mean.
const char kRecordParts[] =
    ":QYWE 440\n"
    ":APPL NAME=MVREC TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=RWS\n"
    ":MAINFUN NAME=R-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=RWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=R-AMT LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
    ":RECDITEM NAME=R-KEEP LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=4\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=R-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=3\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=R-KEEP LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":RECDITEM NAME=R-AMT LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
    ":RECDITEM NAME=R-CODE LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=3\n"
    ":ERECORD.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=R-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "RWS.R-NO = 'AB12';\n"
    "RWS.R-AMT = 4321;\n"
    "RWS.R-KEEP = 12.34;\n"
    "RWS.R-CODE = 'XYZ';\n"
    "OUTREC.R-KEEP = 'KEPT';\n"
    "OUTREC = RWS;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";

}  // namespace

// The two records hold their items in different orders, R-AMT before R-KEEP in the source and
// after it in OUTREC, so a plain copy of bytes would put the amount's digits right behind AB12 and
// fail. OUTREC.R-KEEP is set to KEPT before the record move, which makes an item left alone
// visible in the output.
TEST(RunMoves, ARecordMoveTakesEveryPairThatHasAStore) {
  const uqkrtstest::ScratchFolder scratch{"runrecmoves"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kRecordParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << "MVREC 1 Function R-MAIN\nMVREC 2 Function O-ADD\n";
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    const std::string failed = uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application MVREC");
    ASSERT_EQ(failed, "");
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, gen, "MVREC", "OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    // The widths of OUTREC add up to 4+6+5+3 = 18. The check ends the test on another length, so
    // the first 15 bytes, all but R-CODE, are there to be compared below.
    ASSERT_EQ(written.size(), 18u) << written;
    // R-NO and R-AMT moved; R-KEEP keeps what the logic put there; R-CODE,
    // a packed number, is not compared.
    EXPECT_EQ(written.substr(0, 15), "AB12KEPT  04321") << written;
  }
}

namespace {

// Decimal literals of the logic, written with a point as the logic writes
// numbers, in a program whose control data asks for a decimal comma: each
// literal is stored, compared and computed with as the number it is, plain,
// negative, rounded and truncated, and at the largest an item of 18 digits
// holds. Each value lands in an item of its own of OUTF, and one comparison
// of two literals goes through the numeric service, which reads them as
// characters.
const char kCommaParts[] =
    ":QYWE 440\n"
    ":APPL NAME=DECRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
    ":MAINFUN NAME=D-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=DWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-A LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=W-P LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=4\n"
    "           DECIMALS=2\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-PLAIN LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-NEG LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-ROUND LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-TRUNC LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-NEGR LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-EXPR LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-PACK LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-BIG LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=18\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-MOVE LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-TESTS LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":RECDITEM NAME=O-ARG LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=O-ARGC LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=5\n"
    ":ERECORD.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=TAKED OPTION=EXECUTE\n"
    ":PARM NAME=A-DEC\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=NUM\n"
    "           BYTES=00007      DECIMALS=02\n"
    ":BEFORE.\nO-ARG = A-DEC;\n:EBEFORE.\n:EFUNC.\n"
    ":FUNC NAME=TAKEC OPTION=EXECUTE\n"
    ":PARM NAME=A-CHA\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=CHA\n"
    "           BYTES=00005\n"
    ":BEFORE.\nMOVE A-CHA TO O-ARGC;\n:EBEFORE.\n:EFUNC.\n"
    ":FUNC NAME=D-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "O-PLAIN = 12.5;\n"
    "O-NEG = -12.5;\n"
    "O-ROUND = 2.345 (R;\n"
    "O-TRUNC = 2.345;\n"
    "O-NEGR = -0.005 (R;\n"
    "W-A = 12.5;\n"
    "O-EXPR = W-A * 1.5 - .25 (R;\n"
    "W-P = -99999.99;\n"
    "O-PACK = W-P + 0.01;\n"
    "O-BIG = 9999999999999999.99;\n"
    "MOVE 3.75 TO O-MOVE;\n"
    "O-TESTS = 0;\n"
    "IF W-A > 12.49;\n"
    "  O-TESTS = O-TESTS + 1;\n"
    "END;\n"
    "IF W-A < 12.51;\n"
    "  O-TESTS = O-TESTS + 10;\n"
    "END;\n"
    "IF 1.5 < 2.5;\n"
    "  O-TESTS = O-TESTS + 100;\n"
    "END;\n"
    "TAKED(-4.25);\n"
    "TAKEC(1.5);\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
// The same settings as kControl plus the two marks. The point that the logic writes in 12.5 is the
// thousands mark here, which is what puts the literals to the test.
const char kCommaControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\ndecimalPoint = ,\nthousandMark = .\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";

}  // namespace

// Negative results show their sign in the last byte, counted up from 'p': -4.25 is 0000425 with
// its 5 turned into 'u', and -99999.98 ends in 'x' for 8. O-TESTS gives each comparison a decimal
// place of its own, adding 1, 10 and 100, so a wrong result names the one that failed: 110 would
// mean the first.
TEST(RunMoves, DecimalLiteralsKeepTheirValueUnderADecimalComma) {
  const uqkrtstest::ScratchFolder scratch{"rundeccomma"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kCommaParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kCommaControl;
  // TAKED and TAKEC are listed beside O-ADD because D-MAIN calls all three. They fill O-ARG and
  // O-ARGC from their parameters, so both calls have to come before O-ADD writes the record.
  std::ofstream(parts + "/structure.txt", std::ios::binary) << "DECRUN 1 Function D-MAIN\nDECRUN 2 Function O-ADD\n"
                                                         "DECRUN 2 Function TAKED\nDECRUN 2 Function TAKEC\n";
  // Signed zoned numbers: a negative one carries its sign in the zone of its
  // last digit ('p' a negative 0, 'q' a negative 1).
  const Field fields[] = {
      {"0001250", "12.5 is twelve and a half"},
      {"000125p", "-12.5 is its negative"},
      {"0000235", "2.345 rounded to two decimals, half away from zero"},
      {"0000234", "2.345 without rounding loses its third decimal"},
      {"000000q", "-0.005 rounded is -0.01"},
      {"0001850", "12.5 * 1.5 - .25 is 18.5"},
      {"999999x", "-99999.99 + 0.01 is -99999.98"},
      {"999999999999999999", "the largest decimal literal an item of 18 digits holds"},
      {"0000375", "MOVE of a decimal literal"},
      {"111", "comparisons with decimal literals, and of two literals"},
      {"000042u", "a decimal literal passed to a number parameter"},
      {"1.5  ", "a decimal literal passed to a character parameter keeps its point"},
  };
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    const std::string failed = uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application DECRUN");
    ASSERT_EQ(failed, "");
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, gen, "DECRUN", "OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    size_t at = 0;
    for (const Field& f : fields) {
      const std::string expected = f.written;
      EXPECT_EQ(written.substr(at, expected.size()), expected) << f.why;
      at += expected.size();
    }
    // The twelve items add up to 89 bytes: nine of 7, then 18, 3 and 5.
    EXPECT_EQ(written.size(), at) << written;
  }
}
