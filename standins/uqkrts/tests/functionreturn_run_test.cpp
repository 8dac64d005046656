// Functions that return a value, and item parameters that take their form
// from a global item, generated for both batch targets, compiled with cobc
// and run against the run-time stand-ins. Each result lands in one field of
// the record OUTF receives; the expected bytes are worked out here from what
// the logic computes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// Builds an item parameter that carries its own form. The attributes after the name go on
// continuation lines, and `bytes` and `decimals` are copied in as text, so leading zeros such as
// "00007" reach the parts as given.
std::string itemParm(const char* name, const char* type, const char* bytes, const char* decimals) {
  std::string parm = std::string(":PARM NAME=") + name +
                     "\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=" + type +
                     "\n           BYTES=" + bytes;
  // A null `decimals` leaves the attribute out altogether; the space in front keeps it apart from
  // BYTES on the same line.
  if (decimals) parm += std::string("      DECIMALS=") + decimals;
  return parm + "\n";
}

// A parameter without a definition of its own: it is the global item of its name.
std::string sharedParm(const char* name) {
  // No type or length is written here, so the form can come only from the global :ITEM of the same
  // name. G-CHA and G-DEC must therefore stay declared in kParts under exactly the names passed
  // in.
  return std::string(":PARM NAME=") + name + "\n           PARMTYPE=ITEM\n           USAGE=SHARED\n";
}

// The clause that gives a function its return value. It goes into the head of function(), after
// any parameters; a null `decimals`, as for the character result of GREET, leaves DECIMALS out.
std::string returns(const char* type, const char* bytes, const char* decimals) {
  return std::string(":RETURN    TYPE=") + type + " BYTES=" + bytes + (decimals ? std::string(" DECIMALS=") + decimals : "") +
         "\n";
}

// Wraps a body in an EXECUTE function. `head` holds the parameter and return clauses, each ending
// in its own newline, and is empty for a function with neither; `body` needs no final newline
// because one is added here.
std::string function(const char* name, const std::string& head, const char* body) {
  return std::string(":FUNC NAME=") + name + " OPTION=EXECUTE\n" + head + ":BEFORE.\n" + body + "\n:EBEFORE.\n:EFUNC.\n";
}

// One item of a record. The items of OUTREC lie one after another in the order they are declared,
// so changing a width or the order there moves the offsets in kNumbers and kTexts and the total in
// kRecordBytes.
std::string field(const char* name, const char* type, const char* bytes, const char* decimals = nullptr) {
  return std::string(":RECDITEM NAME=") + name + " LEVEL=03 USAGE=NONSHARED TYPE=" + type + " BYTES=" + bytes + "\n" +
         (decimals ? std::string("           DECIMALS=") + decimals + "\n" : "");
}

// R-MAIN fills one OUTREC field per call and writes the record once, at the end, with EMIT. The
// order of the calls matters: TWICE changes its argument, so W-NUM goes from 12.25 to 24.50 in the
// first call and the later O-AGAIN call returns 49.00. Moving that call ahead of O-ITEM would swap
// the two results.
const std::string kParts =
    std::string(":QYWE 440\n"
                ":APPL NAME=RTRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=RWS\n"
                ":MAINFUN NAME=R-MAIN.\n"
                ":EMAINFUN.\n"
                ":EAPPL.\n"
                ":ITEM NAME=G-CHA TYPE=CHA BYTES=10\n"
                ":EITEM.\n"
                ":ITEM NAME=G-DEC TYPE=NUM BYTES=5 DECIMALS=2\n"
                ":EITEM.\n"
                ":RECORD NAME=RWS ORG=WORKSTOR\n") +
    field("W-NUM", "NUM", "7", "2") + field("W-TXT", "CHA", "10") + field("W-DEC", "NUM", "5", "2") +
    field("W-CODE", "CHA", "3") +
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n" +
    field("O-ITEM", "NUM", "7", "2") + field("O-LIT", "NUM", "7", "2") + field("O-CHA", "CHA", "6") +
    field("O-NEG", "NUM", "7", "2") + field("O-AGAIN", "NUM", "7", "2") + field("O-GCHA", "CHA", "10") +
    field("O-GDEC", "NUM", "5", "2") + field("O-CONV", "NUM", "7", "2") +
    ":ERECORD.\n"
    ":FUNC NAME=EMIT OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n" +
    function("TWICE", itemParm("T-IN", "NUM", "00007", "02") + returns("NUM", "00007", "02"),
             "T-IN = T-IN * 2;\nQYWRTN(T-IN);") +
    function("GREET", returns("CHA", "00006", nullptr), "QYWRTN('HELLO');") +
    function("LESS", itemParm("N-IN", "NUM", "00005", "02") + returns("NUM", "00007", "02"),
             "N-IN = N-IN - 100;\nQYWRTN(N-IN);") +
    function("DIGITS", returns("NUM", "00007", "02"), "W-CODE = '042';\nQYWRTN(W-CODE);") +
    function("TAKEGC", sharedParm("G-CHA"), "O-GCHA = G-CHA;") +
    function("TAKEGD", sharedParm("G-DEC"), "O-GDEC = G-DEC;") +
    function("R-MAIN", "",
             "W-NUM = 12.25;\n"
             "O-ITEM = TWICE(W-NUM);\n"
             "O-LIT = TWICE(1.5);\n"
             "O-CHA = GREET();\n"
             "O-NEG = LESS(3.5);\n"
             "O-AGAIN = TWICE(W-NUM);\n"
             "W-TXT = 'ABCDEFGHIJ';\n"
             "TAKEGC(W-TXT);\n"
             "W-DEC = 123.45;\n"
             "TAKEGD(W-DEC);\n"
             "O-CONV = DIGITS();\n"
             "EMIT();");
// Ends in a newline because the compile test appends an initAddWs line to this text.
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
// R-MAIN stands at level 1 and the functions it calls at level 2. A function added to kParts and
// called from R-MAIN needs its line here too.
const char kStructure[] =
    "RTRUN 1 Function R-MAIN\nRTRUN 2 Function TWICE\nRTRUN 2 Function GREET\nRTRUN 2 Function LESS\n"
    "RTRUN 2 Function TAKEGC\nRTRUN 2 Function TAKEGD\nRTRUN 2 Function DIGITS\nRTRUN 2 Function EMIT\n";

// A signed zoned number as the run writes it: the sign rides on the last
// digit ('p' to 'y' for a negative 0 to 9). Answers the value in hundredths.
bool zoned(const std::string& text, long& value) {
  // An empty field is refused before `value` is touched. After any other refusal `value` holds the
  // digits read so far, so it counts only when the answer is true.
  if (text.empty()) return false;
  value = 0;
  bool negative = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The sign letter is accepted in the last position only; anywhere else it fails the digit test
    // below. For example "000965p" reads as 9650 with a final digit 0, then becomes -9650, which
    // is -96.50.
    if (i + 1 == text.size() && c >= 'p' && c <= 'y') {
      negative = true;
      c = static_cast<char>('0' + (c - 'p'));
    }
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  return true;
}

struct Number {
  const char* field;
  size_t at, bytes;
  // Whole hundredths keep the comparison exact, with no floating point: 24.50 is 2450.
  long hundredths;
  const char* why;
};
const Number kNumbers[] = {
    {"O-ITEM", 0, 7, 2450, "TWICE(W-NUM) with W-NUM 12.25 returns 24.50 (NUM 7,2)"},
    {"O-LIT", 7, 7, 300, "TWICE(1.5), a literal argument, returns 3.00"},
    {"O-NEG", 20, 7, -9650, "LESS(3.5) returns 3.50 - 100, a negative value"},
    {"O-AGAIN", 27, 7, 4900, "a second call returns its own value: 49.00, as the first doubled W-NUM, passed by "
                             "reference"},
    {"O-GDEC", 44, 5, 12345, "TAKEGD's parameter is the global NUM 5,2: 123.45 arrives whole"},
    {"O-CONV", 49, 7, 4200, "DIGITS() returns the characters '042' of a CHA item as its NUM 7,2: 42.00, as an "
                            "assignment of the characters converts them"},
};
struct Text {
  const char* field;
  size_t at;
  const char* bytes;
  const char* why;
};
const Text kTexts[] = {
    {"O-CHA", 14, "HELLO ", "GREET(), without arguments, returns the CHA 6 'HELLO' padded with a blank"},
    {"O-GCHA", 34, "ABCDEFGHIJ", "TAKEGC's parameter is the global CHA 10: all ten characters arrive"},
};
// The last field, O-CONV, starts at 49 and takes 7 bytes, which gives 56.
constexpr size_t kRecordBytes = 56;

}  // namespace

TEST(RunFunctionReturn, TheCallerReceivesTheValueTheFunctionReturns) {
  const uqkrtstest::ScratchFolder scratch{"runfuncret"};
  const std::string& work = scratch.path;
  // With an empty path the folders below would be created at the root of the file system, so the
  // test stops here.
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    const std::string failed = uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application RTRUN");
    ASSERT_EQ(failed, "");
    // Both targets write the same out.dat; removing it keeps the record of target 4 from being
    // read as the result of target 7.
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, gen, "RTRUN", "OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    // Must come before the fields are cut out: substr throws when an offset lies past the end of
    // the text. It also shows that exactly one record was written.
    ASSERT_EQ(written.size(), kRecordBytes) << written;
    for (const Number& n : kNumbers) {
      long value = 0;
      EXPECT_TRUE(zoned(written.substr(n.at, n.bytes), value)) << n.field << ": " << written;
      EXPECT_EQ(value, n.hundredths) << n.field << ": " << n.why << " (" << written << ")";
    }
    for (const Text& t : kTexts)
      EXPECT_EQ(written.substr(t.at, std::string(t.bytes).size()), t.bytes) << t.field << ": " << t.why;
  }
}

// The return items are held and set empty at the start on every target, with
// the application's own working storage alone initialised or all of it; each
// program is checked whole by cobc (the midrange header of the return items
// keeps its names within COBOL's 30 characters).
TEST(RunFunctionReturn, EveryTargetCompilesTheReturnPath) {
  const uqkrtstest::ScratchFolder scratch{"funcretall"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  for (const char* initAddWs : {"0", "1"}) {
    const std::string parts = work + "/parts" + initAddWs;
    fs::create_directories(parts);
    std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
    std::ofstream(parts + "/control.txt", std::ios::binary) << kControl << "initAddWs = " << initAddWs << "\n";
    std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
    // Each target is generated with --check and nothing is run, so this covers targets the test
    // above does not execute. EXPECT rather than ASSERT lets the remaining combinations go on
    // after one fails.
    for (const int target : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17}) {
      SCOPED_TRACE("target " + std::to_string(target) + ", initAddWs " + initAddWs);
      // A folder for each pair of setting and target, so no program is checked among the output of
      // another.
      const std::string gen = work + "/gen" + initAddWs + "-" + std::to_string(target);
      EXPECT_EQ(uqkrtstest::generate(work, parts, gen, target, "--check --application RTRUN"), "");
    }
  }
}
