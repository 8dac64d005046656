// esfgen on applications written apart from the fixtures, as a new user
// writes them: host variables named by their item alone, a called program
// whose item call parameter another application holds at level 77 or 03,
// and member names that no file can carry. Each run of esfgen (and the cobc
// checks it makes) has a time limit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "fixtures.h"
#include "flow.h"
#include "sections.h"
#include "sink.h"

namespace fs = std::filesystem;

namespace {

// Long enough for a generation and the cobc check of two programs on a busy machine.
constexpr int kRunSeconds = 600;
// What timeout(1) answers when the limit ended the run.
constexpr int kTimedOut = 124;

struct Result {
  int status = -1;
  std::string out, err;
};

class EsfgenMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/esfgenmembersXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  Result run(const std::vector<std::string>& args) {
    std::string command = "timeout " + std::to_string(kRunSeconds) + " '" + ESFGEN_PROGRAM + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + work + "/stdout' 2>'" + work + "/stderr'";
    Result r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = testkit::readText(work + "/stdout");
    r.err = testkit::readText(work + "/stderr");
    EXPECT_NE(r.status, kTimedOut) << "esfgen ran longer than " << kRunSeconds << " seconds";
    return r;
  }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = work + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The files esfgen wrote to `dir`, by name.
  std::map<std::string, std::string> filesOf(const std::string& dir) {
    std::map<std::string, std::string> out;
    std::error_code ignored;
    for (const auto& e : fs::directory_iterator(dir, ignored))
      out[e.path().filename().string()] = testkit::readText(e.path().string());
    return out;
  }
  // Runs esfgen --check on `parts` with `control` for `target`: every
  // program it writes must be accepted by cobc whole and pass the flow check.
  std::map<std::string, std::string> generateChecked(const std::string& parts, const std::string& control,
                                                     const std::string& target, size_t programs) {
    const std::string out = work + "/out-" + std::to_string(++runs) + "-" + target;
    const Result r = run({"--out", out, "--check", "--control", write("control.txt", control), "--target", target,
                          write("parts.esf", parts)});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    std::map<std::string, std::string> files = filesOf(out);
    size_t checked = 0;
    for (const auto& [name, text] : files) {
      if (!name.ends_with(".CBL")) continue;
      ++checked;
      EXPECT_NE(r.out.find("check " + name + ": cobc accepts the program\n"), std::string::npos) << r.out;
      for (const std::string& fault : testkit::checkFlow(text, esfhost::targetNumber(target)))
        ADD_FAILURE() << name << ": " << fault;
    }
    EXPECT_EQ(checked, programs) << r.out;
    return files;
  }

  std::string work;
  int runs = 0;
};

// The data names a program declares: the name of every data description
// entry (a level number, then the name), in program order.
std::vector<std::string> declaredNames(const std::vector<std::string>& lines) {
  static const std::regex entry(R"(^\s*(0[1-9]|[1-4][0-9]|77)\s+([A-Z0-9][A-Z0-9-]*)(\s|\.|$))");
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::smatch m;
    const std::string text = testkit::programText(line);
    if (std::regex_search(text, m, entry)) out.push_back(m[2]);
  }
  return out;
}

// The host variables of the program's EXEC SQL blocks, as written (":REC.ITEM").
std::vector<std::string> hostVariables(const std::vector<std::string>& lines) {
  static const std::regex reference(R"(:([A-Z0-9][A-Z0-9-]*(\.[A-Z0-9][A-Z0-9-]*)?))");
  std::vector<std::string> out;
  bool inSql = false;
  for (const std::string& line : lines) {
    const std::string text = testkit::programText(line);
    if (text.find("EXEC SQL") != std::string::npos) inSql = true;
    if (inSql)
      for (std::sregex_iterator i(text.begin(), text.end(), reference), end; i != end; ++i) out.push_back((*i)[1]);
    if (text.find("END-EXEC") != std::string::npos) inSql = false;
  }
  return out;
}

const char kSqlControl[] =
    "targSys = 4\n"
    "commentLvl = 0\n"
    "useLineTrace = 0\n"
    "language = E\n"
    "charSqlColumn = :\n"
    "charSqlHostVar = :\n"
    "symParms\n"
    "  QYWENV = KROBATCH\n"
    "targetNLS = 3\n"
    "math = 1\n";

// An SQL inquiry whose WHERE clause takes `where`; HOST-ID is an item of a
// working-storage record that only the clause names.
std::string sqlParts(const std::string& where) {
  return ":QYWE 440\n"
         ":APPL NAME=SQLAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SQLWS\n"
         ":MAINFUN NAME=SQL-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
         ":RECORD NAME=SQLROW ORG=SQLROW\n:SQLTABLE TABLEID='ACCOUNTS'\n"
         ":RECDITEM NAME=ACCT-ID USAGE=NONSHARED TYPE=BIN BYTES=4\n"
         "           COLNAME='ACCT_ID' KEY=Y\n"
         ":RECDITEM NAME=ACCT-NAME USAGE=NONSHARED TYPE=CHA BYTES=30\n"
         "           COLNAME='NAME' DATACODE=448\n:ERECORD.\n"
         ":RECORD NAME=SQLWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=WS-N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n:ERECORD.\n"
         ":RECORD NAME=HOSTREC ORG=WORKSTOR\n"
         ":RECDITEM NAME=HOST-ID LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n:ERECORD.\n"
         ":FUNC NAME=ACCT-INQ OPTION=INQUIRY OBJECT=SQLROW SINGROW=Y\n"
         ":SQL CLAUSE=SELECT.\nNAME\n:ESQL.\n:SQL CLAUSE=INTO.\n@ACCT-NAME\n:ESQL.\n"
         ":SQL CLAUSE=WHERE.\n" +
         where +
         "\n:ESQL.\n:EFUNC.\n"
         ":FUNC NAME=SQL-MAIN OPTION=EXECUTE\n:BEFORE.\nWS-N = 1;\nACCT-INQ();\n"
         "IF SQLROW IS NRF;\n  WS-N = 2;\nEND;\n:EBEFORE.\n:EFUNC.\n";
}

// A host variable named by its item alone takes the item's record into the
// program as one named with its record does: the program generates, cobc
// accepts it, and the working storage the host variable names is declared
// (cobc reads no EXEC SQL block, so the test looks for it).
TEST_F(EsfgenMembers, AHostVariableNamedByItsItemAloneBringsItsRecord) {
  for (const char* where : {"WHERE ACCT_ID = :HOST-ID", "WHERE ACCT_ID = :HOSTREC.HOST-ID",
                            "WHERE NAME = ';' AND ACCT_ID = :HOST-ID"}) {
    for (const char* target : {"4", "7"}) {
      SCOPED_TRACE(std::string(where) + " on target " + target);
      const auto files = generateChecked(sqlParts(where), kSqlControl, target, 1);
      ASSERT_EQ(files.count("SQLAPP.CBL"), 1u);
      const std::vector<std::string> program = testkit::splitLines(files.at("SQLAPP.CBL"));
      const std::vector<std::string> declared = declaredNames(program);
      const std::vector<std::string> hosts = hostVariables(program);
      ASSERT_FALSE(hosts.empty());
      for (const std::string& h : hosts) {
        const std::string record = h.substr(0, h.find('.'));
        EXPECT_NE(std::find(declared.begin(), declared.end(), record), declared.end())
            << "host variable " << h << " names " << record << ", which the program does not declare";
      }
    }
  }
}

// A caller holds COUNT at level 77 and passes it; the called program holds
// COUNT at level 77 of its own working storage too, among other level-77
// items, and takes it as its item parameter.
const char kCallParts[] =
    ":QYWE 440\n"
    ":APPL NAME=CALLER TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=CWS\n"
    ":MAINFUN NAME=C-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":APPL NAME=SUBP TYPE=CALLBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
    ":MAINFUN NAME=S-MAIN.\n:EMAINFUN.\n"
    ":CALLPARM NAME=PREC TYPE=RECORD\n:CALLPARM NAME=COUNT TYPE=ITEM\n:EAPPL.\n"
    ":ITEM NAME=COUNT TYPE=BIN BYTES=4\n:EITEM.\n"
    ":RECORD NAME=PREC ORG=WORKSTOR\n"
    ":RECDITEM NAME=P-VAL LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n:ERECORD.\n"
    ":RECORD NAME=CWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=COUNT LEVEL=77 USAGE=SHARED\n:ERECORD.\n"
    ":RECORD NAME=SWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=S-N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=TALLY0 LEVEL=77 USAGE=NONSHARED TYPE=PACK BYTES=3\n"
    ":RECDITEM NAME=COUNT LEVEL=77 USAGE=SHARED\n"
    ":RECDITEM NAME=TALLY LEVEL=77 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=C-MAIN OPTION=EXECUTE\n:BEFORE.\n"
    "COUNT = 0;\nP-VAL = 1;\nCALL SUBP PREC, COUNT;\n:EBEFORE.\n:EFUNC.\n"
    ":FUNC NAME=S-MAIN OPTION=EXECUTE\n:BEFORE.\n"
    "COUNT = COUNT + P-VAL;\nS-N = COUNT;\nTALLY = TALLY + COUNT;\nTALLY0 = TALLY;\n:EBEFORE.\n:EFUNC.\n";

const char kCallControl[] =
    "targSys = 4\n"
    "commentLvl = 0\n"
    "useLineTrace = 0\n"
    "language = E\n"
    "symParms\n"
    "  QYWENV = KROBATCH\n"
    "targetNLS = 3\n"
    "math = 1\n";

// The called program's item parameter, the last of its USING list, which it
// declares once, in the linkage section, and nowhere in its storage.
std::string itemParameterDeclaredOnceInTheLinkage(const std::vector<std::string>& program) {
  const size_t linkage = testkit::findLine(program, "       LINKAGE SECTION.");
  if (linkage >= program.size()) {
    ADD_FAILURE() << "no linkage section";
    return {};
  }
  // The parameters as the procedure division takes them.
  const size_t using_ = std::find_if(program.begin(), program.end(), [](const std::string& l) {
                          return testkit::programText(l).find("PROCEDURE DIVISION USING") != std::string::npos;
                        }) - program.begin();
  if (using_ >= program.size()) {
    ADD_FAILURE() << "no PROCEDURE DIVISION USING";
    return {};
  }
  const std::string sentence = testkit::sentenceFrom(program, using_);
  const std::string item = sentence.substr(sentence.rfind(' ') + 1, sentence.size() - sentence.rfind(' ') - 2);
  EXPECT_EQ(item.rfind("QYWI-", 0), 0u) << sentence;
  const std::vector<std::string> before(program.begin(), program.begin() + static_cast<long>(linkage));
  const std::vector<std::string> after(program.begin() + static_cast<long>(linkage), program.end());
  const std::vector<std::string> inStorage = declaredNames(before), inLinkage = declaredNames(after);
  EXPECT_EQ(std::count(inStorage.begin(), inStorage.end(), item), 0) << item;
  EXPECT_EQ(std::count(inLinkage.begin(), inLinkage.end(), item), 1) << item;
  return item;
}

// The called program declares its item parameter once, in the linkage
// section, and names it there; its other level-77 items stay in the
// level-77 group, which it initialises without the parameter.
TEST_F(EsfgenMembers, ALevel77ItemThatIsTheCallParameterIsDeclaredOnceInTheLinkage) {
  for (const char* target : {"4", "7"}) {
    SCOPED_TRACE(target);
    const auto files = generateChecked(kCallParts, kCallControl, target, 2);
    ASSERT_EQ(files.count("SUBP.CBL"), 1u);
    const std::vector<std::string> program = testkit::splitLines(files.at("SUBP.CBL"));
    const std::string item = itemParameterDeclaredOnceInTheLinkage(program);
    ASSERT_FALSE(item.empty());
    EXPECT_EQ(files.at("SUBP.CBL").find(item + " OF QYW77-ITEMS"), std::string::npos);
    // The other two level-77 items are the group's.
    std::vector<std::string> fields = declaredNames(testkit::dataGroupLines(program, "QYW77-ITEMS"));
    fields.erase(std::remove_if(fields.begin(), fields.end(), [](const std::string& n) { return n.rfind("QYWI-", 0); }),
                 fields.end());
    EXPECT_EQ(fields.size(), 2u) << ::testing::PrintToString(fields);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), item), 0) << item;
  }
}

// The caller holds COUNT at level 03 of its working storage, beside another
// item. In the called program COUNT names its parameter, so the caller's
// working storage stays out of it: the parameter is declared once, in the
// linkage section, and no record of the caller is written.
TEST_F(EsfgenMembers, AnItemParameterTheCallerHoldsAtLevel03BringsNotTheCallersRecord) {
  const char parts[] =
      ":QYWE 440\n"
      ":APPL NAME=CALLER TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=CWS\n"
      ":MAINFUN NAME=C-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":APPL NAME=SUBP TYPE=CALLBATCH EXECMODE=NONSEGMENTED\n"
      ":MAINFUN NAME=S-MAIN.\n:EMAINFUN.\n"
      ":CALLPARM NAME=PREC TYPE=RECORD\n:CALLPARM NAME=COUNT TYPE=ITEM\n:EAPPL.\n"
      ":ITEM NAME=COUNT TYPE=BIN BYTES=4\n:EITEM.\n"
      ":RECORD NAME=CWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=COUNT LEVEL=03 USAGE=SHARED\n"
      ":RECDITEM NAME=N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n:ERECORD.\n"
      ":RECORD NAME=PREC ORG=WORKSTOR\n"
      ":RECDITEM NAME=P-VAL LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n:ERECORD.\n"
      ":FUNC NAME=C-MAIN OPTION=EXECUTE\n:BEFORE.\nCOUNT = 0;\nN = 1;\nCALL SUBP PREC, COUNT;\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=S-MAIN OPTION=EXECUTE\n:BEFORE.\nCOUNT = COUNT + 1;\n:EBEFORE.\n:EFUNC.\n";
  for (const char* target : {"4", "7"}) {
    SCOPED_TRACE(target);
    const auto files = generateChecked(parts, kCallControl, target, 2);
    ASSERT_EQ(files.count("SUBP.CBL"), 1u);
    const std::vector<std::string> program = testkit::splitLines(files.at("SUBP.CBL"));
    const std::string item = itemParameterDeclaredOnceInTheLinkage(program);
    ASSERT_FALSE(item.empty());
    // PREC is the only record the called program holds.
    const std::vector<std::string> names = declaredNames(program);
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return std::regex_match(n, std::regex("QYWR-[0-9]+")); }),
              1)
        << ::testing::PrintToString(names);
  }
}

// A member name outside the member-name form (among them every name no file
// can carry) is refused at its control-data line, before anything is
// generated or written.
TEST_F(EsfgenMembers, AMemberNameOutsideItsFormIsRefusedAtItsLine) {
  for (const char* name : {".", "..", "..X", "X..", ".X", "1ABC", "A^B", "A~B", "A.B"}) {
    SCOPED_TRACE(name);
    const std::string out = work + "/out";
    const Result r = run({"--out", out, "--control",
                          write("control.txt", std::string(kCallControl) + "genPrepJcl = 1\ngenExecJcl = 1\nmbrName = " +
                                                   name + "\n"),
                          write("parts.esf", kCallParts)});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    const std::string all = r.out + r.err;
    EXPECT_NE(all.find("line 11: mbrName \"" + std::string(name) + "\" is not a member name"), std::string::npos)
        << all;
    EXPECT_EQ(all.find("Internal"), std::string::npos) << all;
    EXPECT_EQ(all.find("return code"), std::string::npos) << all;
    EXPECT_TRUE(filesOf(out).empty());
  }
}

}  // namespace
