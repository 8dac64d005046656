// The structure list sizes the stacks a function's parameters go on: a
// function the logic invokes with arguments while the list leaves it out
// would be generated with no parameter stack to push them on. The generation
// stops instead, naming the function; listed, the same program generates and
// cobc takes it whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "esfgen_run.h"
#include "fixtures.h"
#include "flow.h"

namespace fs = std::filesystem;

namespace {

// Replaces only the first occurrence of `from`. When it is absent, the EXPECT marks the test
// failed but the text comes back unchanged, so the caller still runs to its end.
std::string edited(const std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

class StructureParams : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp puts the directory's real name over the six X characters in
    // place.
    char pattern[] = "/tmp/structparmsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
    parts = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/parts.esf");
    control = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/control.txt");
    structure = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/structure.txt");
    ASSERT_FALSE(parts.empty());
    ASSERT_FALSE(control.empty());
    ASSERT_FALSE(structure.empty());
  }
  void TearDown() override {
    // Passing an error code selects the overload of remove_all that reports a failed removal there
    // instead of throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  std::string work, parts, control, structure;
};

// A process with a record or an item parameter, invoked by ORD-LINE.
struct Parameter {
  const char* what;
  const char* parm;      // the parameter's definition
  const char* argument;  // what ORD-LINE passes
};

const std::vector<Parameter> kParameters = {
    {"a record parameter", ":PARM NAME=ORDWS\n           PARMTYPE=RECORD\n", "ORDWS"},
    {"an item parameter", ":PARM NAME=CNT-PARM\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=NUM\n           BYTES=00005      DECIMALS=00\n", "WS-READ"},
};

// Puts the definition of COUNTIT before ORD-LINE and a call to it right after the first line that
// counts WS-READ. The inserted process adds to WS-TOTAL, not WS-READ, so the second edit still
// finds the example's own line and not one inside COUNTIT.
std::string withProcess(const std::string& parts, const Parameter& p) {
  // Each `parm` text must end with a line end, or :BEFORE. would run on from the parameter's last
  // line.
  const std::string process = std::string(":FUNC NAME=COUNTIT OPTION=EXECUTE\n") + p.parm +
                              ":BEFORE.\nWS-TOTAL = WS-TOTAL + 1;\n:EBEFORE.\n:EFUNC.\n";
  return edited(edited(parts, ":FUNC NAME=ORD-LINE", process + ":FUNC NAME=ORD-LINE"),
                "WS-READ = WS-READ + 1;\n", "WS-READ = WS-READ + 1;\nCOUNTIT(" + std::string(p.argument) + ");\n");
}

TEST_F(StructureParams, AFunctionWithParametersTheListLeavesOutStopsTheGeneration) {
  for (const Parameter& p : kParameters) {
    SCOPED_TRACE(p.what);
    // The parameter's index names the directory, out0 and then out1, so files from one run cannot
    // upset the emptiness check of the next. The loop must bind by reference for this subtraction
    // to work.
    const std::string out = work + "/out" + std::to_string(&p - kParameters.data());
    const esfgentest::Result r = esfgentest::run(work, out, 4, false, withProcess(parts, p), control, structure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("The structure list of application ORDRUN does not name function COUNTIT"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("esfgen: the generation of application ORDRUN failed; its files are not kept"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("was generated"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    // The directory may be missing or empty. The exists test comes first because is_empty throws
    // on a missing path.
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
  }
}

TEST_F(StructureParams, TheSameFunctionListedGeneratesAndCompiles) {
  // COUNTIT goes in at level 3, directly below ORD-LINE at level 2, which calls it.
  const std::string listed =
      edited(structure, "ORDRUN 2 Function ORD-LINE\n", "ORDRUN 2 Function ORD-LINE\nORDRUN 3 Function COUNTIT\n");
  for (const Parameter& p : kParameters) {
    SCOPED_TRACE(p.what);
    const std::string out = work + "/ok" + std::to_string(&p - kParameters.data());
    const esfgentest::Result r = esfgentest::run(work, out, 4, true, withProcess(parts, p), control, listed);
    // A failure here leaves the whole test, so a later parameter is not tried; the program read
    // below depends on this run's success.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("check ORDRUN.CBL: cobc accepts the program"), std::string::npos) << r.out;
    const std::string program = testkit::readText(out + "/ORDRUN.CBL");
    ASSERT_FALSE(program.empty()) << r.out;
    // The target given here must match the one passed to the run above. Comparing with an empty
    // list makes a failure print the findings themselves.
    EXPECT_EQ(testkit::checkFlow(program, 4), std::vector<std::string>());
  }
}

}  // namespace
