// The SQL connect service of a CALL: the CONNECT forms by target, the result
// fields, the connected names and the argument checks.
#include "sqlfixture.h"
#include "statement.h"

namespace {

// Holds the shared way of generating one connect CALL, so that each test states a target number
// and an argument list and then inspects the resulting COBOL lines.
class SqlConnect : public SqlFixture {
 protected:
  Lines call(uint8_t target, std::vector<AString> args, bool reply = false) {
    // The target must be set before the generator runs, because the layout of the connect depends
    // on it. It stays set afterwards, so a test that calls twice passes the target each time.
    control_.targSys = target;
    return programTexts([&] {
      Tvl_CallStatement::genSqlConnectCall(args, reply ? std::function<void()>([] {
        gen.Code(modReply(), 1) << "\t\v.MOVE SPACES TO REPLY-ITEM";
        gen.endLine();
      })
                                                       : std::function<void()>());
    });
  }
  // Static because the reply lambda captures nothing and so cannot reach the fixture object.
  static Module& modReply() {
    static Module m("TESTRPLY", "A0");
    return m;
  }
  // The order is user, password, database. The shorter list is a complete call; the longer one
  // adds two fields, of which the fourth is seen to receive a connect result.
  const std::vector<AString> three = {"USER-ID OF WS", "PASS-WORD OF WS", "DB-NAME OF WS"};
  const std::vector<AString> five = {"USER-ID OF WS", "PASS-WORD OF WS", "DB-NAME OF WS", "R4 OF WS", "R5 OF WS"};
};

TEST_F(SqlConnect, OtherTargetsConnectToTheNamedServer) {
  const Lines l = call(3, three);
  const Lines expected = {
      "    MOVE \"CONNECT \" TO QYWRTS-SQL-COMMAND",
      "    IF DB-NAME OF WS = SPACES",
      "      EXEC SQL CONNECT",
      "      END-EXEC",
      "    ELSE",
      "      IF DB-NAME OF WS = \"RESET\"",
      "        EXEC SQL CONNECT RESET",
      "        END-EXEC",
      "      ELSE",
      "        MOVE DB-NAME OF WS TO QYWSQL-SERVERNAME",
      "        EXEC SQL CONNECT TO :QYWSQL-SERVERNAME",
      "        END-EXEC",
      "      END-IF",
      "    END-IF",
      "    PERFORM QYWSQL-ERROR-ROUTINE",
  };
  EXPECT_EQ(l, expected) << listing(l);
}

TEST_F(SqlConnect, DeclareSectionTargetsWriteResultsThenConnectedNames) {
  const Lines l = call(8, five);
  // A line that is not found gives an index equal to l.size(), so the ASSERT_LT checks prove
  // presence before the two positions are compared.
  const size_t results = std::find(l.begin(), l.end(), "      MOVE QYWSQRPP TO R4 OF WS") - l.begin();
  const size_t names = std::find(l.begin(), l.end(), "      SET QYWSQSUB TO 1") - l.begin();
  ASSERT_LT(results, l.size()) << listing(l);
  ASSERT_LT(names, l.size());
  EXPECT_LT(results, names);
  EXPECT_TRUE(has(l, "MOVE PASS-WORD OF WS TO QYWSQL-PASSWORD"));
  EXPECT_TRUE(has(l, "TO :QYWSQL-SERVERNAME"));
  EXPECT_EQ(l.back(), "    END-IF");
  // Three arguments: no result fields, the connected names still.
  const Lines t = call(17, three);
  EXPECT_FALSE(contains(t, "QYWSQRPP"));
  EXPECT_TRUE(has(t, "MOVE \"Y\" TO QYWRTS-SQL-CONNECT-SW"));
  // Target 4 takes the same five arguments but writes no connected names.
  EXPECT_FALSE(contains(call(4, five), "QYWSQSUB"));
}

TEST_F(SqlConnect, Ql5ResetStillStartsTheDatabaseManager) {
  const Lines l = call(5, {"U OF WS", "P OF WS", "\"RESET\""});
  const auto at = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) - l.begin(); };
  const long reset = at("        EXEC SQL CONNECT RESET"), start = at("      MOVE QYWRTS-START-DBM TO QYWRTS-SVCS-NUM");
  ASSERT_LT(reset, static_cast<long>(l.size())) << listing(l);
  // Index reset is the CONNECT RESET line and reset + 1 its END-EXEC, so reset + 2 is the first
  // statement after it: the error check comes before the database manager is started.
  EXPECT_EQ(l[reset + 2], "        PERFORM QYWSQL-ERROR-ROUTINE");
  EXPECT_LT(reset, start);
  EXPECT_TRUE(has(l, "MOVE \"RESET\" TO QYWRTS-SQL-SDB"));
  EXPECT_EQ(l[start + 2], "                             QYWRTS-REQUEST-BLOCK");
}

TEST_F(SqlConnect, ReplyResetFollowsTheCommandMove) {
  const Lines l = call(4, three, true);
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[1], "    MOVE SPACES TO REPLY-ITEM");
}

TEST_F(SqlConnect, PasswordIsOnlyEverItsDataName) {
  for (uint8_t target : {3, 5, 7}) {
    const Lines l = call(target, five);
    for (const std::string& s : l) {
      const size_t at = s.find("QYWSQL-PASSWORD");
      // Declarations and EXEC SQL lines may name the password field too; the check is limited to
      // MOVE lines, where the sending field must be the caller's data name.
      if (at != std::string::npos && s.find("MOVE") != std::string::npos) {
        EXPECT_NE(s.find("MOVE PASS-WORD OF WS TO"), std::string::npos) << s;
      }
      EXPECT_EQ(s.find("\"SECRET"), std::string::npos);
    }
  }
}

TEST_F(SqlConnect, MissingArgumentsStopTheRun) {
  // Three arguments or five are accepted by the tests above. Two arguments therefore report number
  // 3 as missing, and four report number 5, since a fourth needs its partner.
  struct Case {
    std::vector<AString> args;
    const char* text;
  } cases[] = {{{}, "Missing CALL QYWCONCT parameter 3"},
               {{"U", "P"}, "Missing CALL QYWCONCT parameter 3"},
               {{"U", "P", "D", "R4"}, "Missing CALL QYWCONCT parameter 5"}};
  for (const Case& c : cases) {
    const std::string m = failure([&] { call(4, c.args); });
    EXPECT_NE(m.find(c.text), std::string::npos) << m;
    EXPECT_NE(m.find("YRBPGCAL"), std::string::npos) << m;
  }
}

}  // namespace
