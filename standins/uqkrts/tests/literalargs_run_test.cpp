// Literal arguments of functions, generated for both batch targets, compiled
// with cobc and run against the run-time stand-ins: each called function
// copies its parameter into one record of OUTF, which must hold the literal
// as a MOVE into the parameter gives it (aligned, padded with zeros or
// blanks, cut to the parameter's digits; for a record parameter the text or
// the digits followed by blanks to the record's length), never bytes that
// happen to follow the literal on the stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// A NUM parameter of `bytes` and `decimals`, or a CHA one.
std::string itemParm(const char* name, const char* type, const char* bytes, const char* decimals) {
  // The sizes are pasted in as text, so the callers' leading zeros ("00005", "02") reach the part
  // as they are written.
  std::string parm = std::string(":PARM NAME=") + name +
                     "\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=" + type +
                     "\n           BYTES=" + bytes;
  // A null `decimals` leaves the keyword out, as for the CHA parameters; "00" still writes
  // DECIMALS=00. The keyword continues the BYTES line, which is why the line end is added only in
  // the return.
  if (decimals) parm += std::string("      DECIMALS=") + decimals;
  return parm + "\n";
}

// Gives no type or length: the parameter takes its shape from the record of that name, here PREC
// with its single item of 6 bytes.
std::string recordParm(const char* name) {
  return std::string(":PARM NAME=") + name + "\n           PARMTYPE=RECORD\n";
}

// `parm` must be empty or end with a line end, because :BEFORE. has to start a line of its own;
// `body` must come without a final line end, since one is added here. L-MAIN passes an empty
// `parm`.
std::string function(const char* name, const std::string& parm, const char* body) {
  return std::string(":FUNC NAME=") + name + " OPTION=EXECUTE\n" + parm + ":BEFORE.\n" + body + "\n:EBEFORE.\n:EFUNC.\n";
}

// Each TAKE function moves its parameter to an item of OUTREC that no other function touches, and
// the single EMIT at the end of L-MAIN writes them all as one record. The order of the calls
// matters: a longer literal goes just before a shorter one, so that leftover bytes would show.
// 'WXYZQ' precedes 'AB', 'LONGTEXT' is passed again before -40, and 999.99 precedes '12'. Where a
// function is called twice, only the last value reaches the record.
const std::string kParts =
    std::string(":QYWE 440\n"
                ":APPL NAME=LARUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=LWS\n"
                ":MAINFUN NAME=L-MAIN.\n"
                ":EMAINFUN.\n"
                ":EAPPL.\n"
                ":RECORD NAME=LWS ORG=WORKSTOR\n"
                ":RECDITEM NAME=W-FILL LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
                ":ERECORD.\n"
                ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
                ":RECDITEM NAME=O-NUM LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
                ":RECDITEM NAME=O-DEC LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
                "           DECIMALS=2\n"
                ":RECDITEM NAME=O-CHA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=5\n"
                ":RECDITEM NAME=O-BIG LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
                ":RECDITEM NAME=O-LONG LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
                ":RECDITEM NAME=O-SHORT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
                ":RECDITEM NAME=O-DIGITS LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
                ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=5\n"
                ":RECDITEM NAME=O-STR LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
                "           DECIMALS=2\n"
                ":ERECORD.\n"
                ":RECORD NAME=PREC ORG=WORKSTOR\n"
                ":RECDITEM NAME=P-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
                ":ERECORD.\n"
                ":FUNC NAME=EMIT OPTION=ADD OBJECT=OUTREC\n"
                ":EFUNC.\n") +
    function("TAKEN", itemParm("A-NUM", "NUM", "00005", "00"), "O-NUM = A-NUM;") +
    function("TAKED", itemParm("A-DEC", "NUM", "00005", "02"), "O-DEC = A-DEC;") +
    function("TAKEC", itemParm("A-CHA", "CHA", "00005", nullptr), "MOVE A-CHA TO O-CHA;") +
    function("TAKEB", itemParm("A-BIG", "NUM", "00005", "00"), "O-BIG = A-BIG;") +
    function("TAKEL", recordParm("PREC"), "MOVE P-TEXT TO O-LONG;") +
    function("TAKES", recordParm("PREC"), "MOVE P-TEXT TO O-SHORT;") +
    function("TAKEG", recordParm("PREC"), "MOVE P-TEXT TO O-DIGITS;") +
    function("TAKET", itemParm("A-TEXT", "CHA", "00005", nullptr), "MOVE A-TEXT TO O-TEXT;") +
    function("TAKEX", itemParm("A-STR", "NUM", "00005", "02"), "O-STR = A-STR;") +
    function("L-MAIN", "",
             "W-FILL = 'ZZZZ';\n"
             "TAKEN(7);\n"
             "TAKED(12.5);\n"
             "TAKEC('WXYZQ');\n"
             "TAKEC('AB');\n"
             "TAKEB(1234567);\n"
             "TAKEL('LONGTEXT');\n"
             "TAKES('XY');\n"
             "TAKEL('LONGTEXT');\n"
             "TAKEG(-40);\n"
             "TAKET(12.5);\n"
             "TAKEX(999.99);\n"
             "TAKEX('12');\n"
             "EMIT();");
// Used unchanged for both runs; the test hands the target to the generator as a separate argument.
// The fileName has to match the FILENAME of OUTREC.
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
// Level 1 is the main function, level 2 the functions it calls, in the order of their first call.
const char kStructure[] =
    "LARUN 1 Function L-MAIN\nLARUN 2 Function TAKEN\nLARUN 2 Function TAKED\nLARUN 2 Function TAKEC\n"
    "LARUN 2 Function TAKEB\nLARUN 2 Function TAKEL\nLARUN 2 Function TAKES\nLARUN 2 Function TAKEG\n"
    "LARUN 2 Function TAKET\nLARUN 2 Function TAKEX\nLARUN 2 Function EMIT\n";

// One item of OUTREC as the run must leave it.
struct Field {
  // Padded to the item's full BYTES, because the test also takes its length as the item's width.
  const char* written;
  // Shown when the comparison fails.
  const char* why;
};
// Same order as the items of OUTREC, as the offsets are summed from the lengths: 0, 5, 10, 15, 20,
// 26, 32, 38 and 43, ending at 48. A new item needs its entry at the same place here.
const Field kFields[] = {
    {"00007", "7 into NUM 5: aligned to the right, zeros before it"},
    {"01250", "12.5 into NUM 5 with 2 decimals: aligned on its point"},
    {"AB   ", "'AB' into CHA 5 after a longer string: padded with blanks"},
    {"34567", "1234567 into NUM 5: cut to the parameter's digits, as a MOVE cuts it"},
    {"LONGTE", "'LONGTEXT' into a record of 6: cut to the record's length"},
    {"XY    ", "'XY' into a record of 6 after a longer literal: padded with blanks"},
    {"40    ", "-40 into a record of 6 after a longer literal: its digits, then blanks, as a MOVE into a group"},
    {"12.5 ", "12.5 into CHA 5: its text, as the assignment of a number to characters moves it"},
    {"01200", "'12' into NUM 5 with 2 decimals after 999.99: converted as the assignment of a string to a number "
              "converts it, no byte of the earlier number left"},
};

}  // namespace

TEST(RunLiteralArguments, TheCalledFunctionReceivesTheLiteralInItsParametersForm) {
  const uqkrtstest::ScratchFolder scratch{"runlitargs"};
  const std::string& work = scratch.path;
  // Stops here because with an empty path the folders below would be created under the root.
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  // The unnamed stream is closed at the end of the statement, so the file is complete before the
  // generator reads it.
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    const std::string failed = uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application LARUN");
    ASSERT_EQ(failed, "");
    // Both targets write the same out.dat; removing it keeps the second run from being judged by
    // the first one's record. On the first pass there is nothing to remove, which is no error.
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, gen, "LARUN", "OUTF=out.dat");
    // The status comes back as text, and the run's own messages are shown if it is not "0".
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    size_t at = 0;
    for (const Field& f : kFields) {
      const std::string expected = f.written;
      // A mismatch does not stop the loop, so one run can report several wrong items.
      EXPECT_EQ(written.substr(at, expected.size()), expected) << f.why;
      // Advances by the expected length, so a wrong value does not shift the items after it.
      at += expected.size();
    }
    // The file must end where the last item ends, at 48 bytes: one record with nothing after it. A
    // second EMIT would fail here even if its bytes were right.
    EXPECT_EQ(written.size(), at) << written;
  }
}
