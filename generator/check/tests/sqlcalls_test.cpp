// The runner's turning of EXEC SQL blocks into calls of the SQL stand-in:
// what a block becomes, and the blocks it refuses (naming their line and
// their statement) because the call would do other work than the block, or
// could not be compiled.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cobccheck.h"
#include "sqlcalls.h"

namespace {

// A program whose procedure division holds `statements`, each a list of
// the lines between EXEC SQL and END-EXEC (an empty last line: no
// END-EXEC: the block then runs on over the program's last line). The
// cursor C1 is declared in working storage.
std::string program(const std::vector<std::vector<std::string>>& statements) {
  std::string p =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID.    HAND.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  W PIC X.\n"
      "           EXEC SQL DECLARE C1 CURSOR FOR\n"
      "               SELECT NAME FROM ACCOUNTS WHERE ID = :W\n"
      "           END-EXEC.\n"
      "       PROCEDURE DIVISION.\n";
  for (const auto& s : statements) {
    p += "           EXEC SQL\n";
    for (const std::string& line : s)
      if (!line.empty()) p += "               " + line + "\n";
    if (s.empty() || !s.back().empty()) p += "           END-EXEC\n";
  }
  return p + "           GOBACK.\n";
}

TEST(SqlCalls, TurnsEachBlockIntoOneCallWithItsHostVariablesNumbered) {
  const cobccheck::SqlCalls turned = cobccheck::sqlCalls(program({
      {"SELECT NAME INTO :R.NAME:R-I.NAME", "FROM T WHERE ID = :1ST-ID AND X = ':NOT'"},
      {"OPEN C1"},
  }));
  EXPECT_TRUE(turned.refused.empty()) << turned.refused.front();
  EXPECT_EQ(turned.calls, 2u);
  // The statement's literal pieces joined again.
  std::string text = turned.text;
  for (size_t at; (at = text.find("\"\n               & \"")) != std::string::npos;) text.erase(at, 20);
  // The qualified names become OF chains; a name that begins with a digit
  // is a host variable; the quoted text is left; the OPEN carries C1's
  // declaration, its host variable numbered after the OPEN's own.
  for (const char* want : {"\"SELECT NAME INTO :1:2 FROM T WHERE ID = :3 AND X = ':NOT'\"", "NAME OF R",
                           "NAME OF R-I", "1ST-ID", "\"OPEN C1 DECLARE C1 CURSOR FOR SELECT NAME FROM ACCOUNTS WHERE ID = :1\""})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  // The declaration in working storage stays a block for the check's edits.
  EXPECT_NE(turned.text.find("EXEC SQL DECLARE C1"), std::string::npos);
}

// An EXEC SQL far to the right: what stood before it keeps its line, and
// the call starts on the next, so no line passes column 72.
TEST(SqlCalls, StartsTheCallOnALineOfItsOwnWhereItWouldPassColumn72) {
  const std::string head = program({});
  const std::string text = head.substr(0, head.rfind("           GOBACK.")) + "           IF W = SPACE" +
                           std::string(28, ' ') + "EXEC SQL\n               COMMIT END-EXEC\n           END-IF.\n";
  const cobccheck::SqlCalls turned = cobccheck::sqlCalls(text);
  ASSERT_EQ(turned.calls, 1u);
  EXPECT_NE(turned.text.find("           IF W = SPACE\n           CALL \"UQKSQL\" USING SQLCA\n"), std::string::npos)
      << turned.text;
  for (const std::string& line : cobccheck::splitLines(turned.text)) EXPECT_LE(line.size(), 72u) << line;
}

struct Refusal {
  const char* what;
  std::vector<std::vector<std::string>> statements;
  const char* message;  // the line and what it names
};

TEST(SqlCalls, RefusesWhatItCannotTurnNamingTheLineAndTheStatement) {
  std::vector<std::string> many = {"INSERT INTO T VALUES ("};
  for (int i = 0; i < 96; ++i) many.push_back(":H" + std::to_string(i) + ":I" + std::to_string(i) + ",");
  many.push_back(":LAST)");
  const std::vector<Refusal> cases = {
      {"no END-EXEC", {{"DELETE FROM T", ""}}, "line 10: EXEC SQL DELETE FROM T GOBACK.: the block has no END-EXEC"},
      {"a literal that does not end",
       {{"OPEN C1"}, {"UPDATE T SET A = 'X WHERE B = 1"}},
       "line 13: EXEC SQL UPDATE T SET A = 'X WHERE B = 1: a literal in ' that does not end"},
      {"a host variable of digits", {{"DELETE FROM T WHERE A = :12"}},
       "line 10: EXEC SQL DELETE FROM T WHERE A = :12: the host variable :12 is named by digits alone"},
      {"a name longer than a COBOL name", {{"DELETE FROM T WHERE A =", ":R.A234567890123456789012345678901"}},
       "line 10: EXEC SQL DELETE FROM T WHERE A = ...: the host variable :R.A234567890123456789012345678901 has a "
       "name of more than 30 characters"},
      {"an undeclared cursor", {{"OPEN C2"}},
       "line 10: EXEC SQL OPEN C2: no DECLARE of the program declares the cursor C2"},
      {"more host variables than a call passes", {many},
       "line 10: EXEC SQL INSERT INTO T VALUES ( :H0:I0, :H1:I1, :H2:I2, ...: 193 host variables and "
       "indicators, and a call passes at most 190"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    const cobccheck::SqlCalls turned = cobccheck::sqlCalls(program(c.statements));
    ASSERT_EQ(turned.refused.size(), 1u);
    EXPECT_EQ(turned.refused.front(), c.message);
  }
  // At the limit the call is made: 94 pairs and two alone.
  many.resize(1 + 94);
  many.push_back(":LAST, :MORE)");
  const cobccheck::SqlCalls limit = cobccheck::sqlCalls(program({many}));
  EXPECT_TRUE(limit.refused.empty()) << limit.refused.front();
  EXPECT_EQ(limit.calls, 1u);
}

// The program refuses the whole text: nothing is written to OUT, and what
// it says names the program, the line and the statement.
TEST(SqlCalls, CobcprepWritesNothingForAProgramWithARefusedBlock) {
  char pattern[] = "/tmp/sqlcallsXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/P.CBL", std::ios::binary) << program({{"OPEN C1"}, {"OPEN C9"}});
  const int status = std::system(("cd '" + dir + "' && timeout 20 '" + std::string(COBCPREP_PROGRAM) +
                                  "' --sql-calls 4 P.CBL OUT.CBL > said.txt 2>&1")
                                     .c_str());
  std::ifstream in(dir + "/said.txt");
  std::stringstream said;
  said << in.rdbuf();
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << said.str();
  EXPECT_NE(said.str().find("P.CBL: line 13: EXEC SQL OPEN C9: no DECLARE of the program declares the cursor C9 "
                            "cannot be turned into a call of the SQL stand-in UQKSQL"),
            std::string::npos)
      << said.str();
  EXPECT_FALSE(std::filesystem::exists(dir + "/OUT.CBL"));
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
