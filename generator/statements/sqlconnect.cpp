// The SQL connect service: an embedded CONNECT chosen at run time from the
// call's arguments, the SQL error routine, and the optional result fields.
// The password argument reaches the program text only as its data name.
#include "codegen.h"
#include "module.h"
#include "statement.h"
#include "taskset.h"

// Writes the COBOL lines of the SQL connect call. genSqlConnectCall checks the argument count and
// sorts the target system into a group, whose function writes nested COBOL IFs, because only the
// running program knows which arguments are blank. Every line goes through at() into the shared
// generator gen, so the order of the calls is the order of the program text. The moves of results
// follow the CONNECT because they test the status it leaves.
ModuleSlot modYRBPGCAL("YRBPGCAL", "J5");

namespace {

// Only DeclareSection uses the user and password; Ql5 and Other connect by the database argument
// alone.
enum class ConnectGroup { DeclareSection, Ql5, Other };

ConnectGroup groupOf(Enum_System t) {
  switch (t) {
    case sys_YULBATCH:
    case sys_YULTOVA:
    case sys_JWJIX:
    case sys_JWBATCH:
      return ConnectGroup::DeclareSection;
    case sys_QL5TOVA:
      return ConnectGroup::Ql5;
    default:
      return ConnectGroup::Other;
  }
}

// One line at the column after `indent` blanks.
void at(unsigned long indent, const AString& text) {
  // The tab, one byte holding the indent and the period form the column prefix, so an indent must
  // fit in one char. The same number also serves as the site passed to Code.
  gen.Code(modYRBPGCAL, indent) << AString(std::string("\t") + static_cast<char>(indent) + ".") << text;
  gen.endLine();
}

// Four cases by blank arguments: neither given, user only, database only, both. Values are moved
// to the QYWSQL fields first because the CONNECT names those as host variables. The closing
// PERFORM stands after the outer END-IF and so serves all four.
void declareSectionConnect(const AString& user, const AString& password, const AString& database) {
  at(11, AString("IF ") + database + " = SPACES AND");
  at(14, user + " = SPACES");
  at(13, "EXEC SQL CONNECT");
  at(13, "END-EXEC");
  at(11, "ELSE");
  at(13, AString("IF ") + database + " = SPACES");
  at(15, AString("MOVE ") + user + " TO QYWSQL-USERID");
  at(15, AString("MOVE ") + password + " TO QYWSQL-PASSWORD");
  at(15, "EXEC SQL CONNECT :QYWSQL-USERID IDENTIFIED BY :QYWSQL-PASSWORD");
  at(15, "END-EXEC");
  at(13, "ELSE");
  at(15, AString("IF ") + user + " = SPACES");
  at(17, AString("MOVE ") + database + " TO QYWSQL-SERVERNAME");
  at(17, "EXEC SQL CONNECT TO :QYWSQL-SERVERNAME");
  at(17, "END-EXEC");
  at(15, "ELSE");
  at(17, AString("MOVE ") + user + " TO QYWSQL-USERID");
  at(17, AString("MOVE ") + password + " TO QYWSQL-PASSWORD");
  at(17, AString("MOVE ") + database + " TO QYWSQL-SERVERNAME");
  at(17, "EXEC SQL CONNECT :QYWSQL-USERID IDENTIFIED BY :QYWSQL-PASSWORD");
  at(22, "TO :QYWSQL-SERVERNAME");
  at(17, "END-EXEC");
  at(15, "END-IF");
  at(13, "END-IF");
  at(11, "END-IF");
  at(11, "PERFORM QYWSQL-ERROR-ROUTINE");
}

void ql5Connect(const AString& database) {
  at(11, AString("IF ") + database + " = SPACES");
  at(13, "EXEC SQL CONNECT");
  at(13, "END-EXEC");
  at(13, "PERFORM QYWSQL-ERROR-ROUTINE");
  at(11, "ELSE");
  at(13, AString("IF ") + database + " = \"RESET\"");
  at(15, "EXEC SQL CONNECT RESET");
  at(15, "END-EXEC");
  at(15, "PERFORM QYWSQL-ERROR-ROUTINE");
  at(13, "END-IF");
  // The RESET test above has no ELSE, so these lines run for RESET as well as for a database name.
  at(13, AString("MOVE ") + database + " TO QYWRTS-SQL-SDB");
  at(13, "MOVE QYWRTS-START-DBM TO QYWRTS-SVCS-NUM");
  at(13, AString("CALL \"") + taskSet.uqkSVC + "\" USING QYWRTS-CONTROL-BLOCK");
  at(36, "QYWRTS-REQUEST-BLOCK");
  at(13, "MOVE QYWSQLCA TO SQLCA");
  // This path performs no error routine; the zero set here is what the later tests for ZERO see.
  at(13, "MOVE 0 TO QYWRTS-SQLERR-STATUS");
  at(11, "END-IF");
}

void otherConnect(const AString& database) {
  at(11, AString("IF ") + database + " = SPACES");
  at(13, "EXEC SQL CONNECT");
  at(13, "END-EXEC");
  at(11, "ELSE");
  at(13, AString("IF ") + database + " = \"RESET\"");
  at(15, "EXEC SQL CONNECT RESET");
  at(15, "END-EXEC");
  at(13, "ELSE");
  at(15, AString("MOVE ") + database + " TO QYWSQL-SERVERNAME");
  at(15, "EXEC SQL CONNECT TO :QYWSQL-SERVERNAME");
  at(15, "END-EXEC");
  at(13, "END-IF");
  at(11, "END-IF");
  at(11, "PERFORM QYWSQL-ERROR-ROUTINE");
}

// After a connect without user and database the runtime's message text holds
// the connected user and database, separated by a HIGH-VALUE byte.
void connectedNames(const AString& user, const AString& database) {
  at(11, "IF QYWRTS-SQLERR-STATUS = ZERO");
  at(12, AString("IF ") + database + " = SPACES AND");
  at(15, user + " = SPACES");
  // SEARCH starts at the index's current value, so it must be set to 1 first.
  at(13, "SET QYWSQSUB TO 1");
  at(13, "SEARCH QYWSQRET VARYING QYWSQSUB WHEN QYWSQRET(QYWSQSUB)");
  at(16, "IS EQUAL TO HIGH-VALUE");
  at(14, "SET QYWSQL-USRLEN TO QYWSQSUB");
  at(14, "SUBTRACT 1 FROM QYWSQL-USRLEN");
  at(14, AString("MOVE QYWSQRRM(1:QYWSQL-USRLEN) TO ") + user);
  at(13, "END-SEARCH");
  // With the separator at position 6, the user length is 5, and adding 2 gives 7, the first
  // position of the database name.
  at(13, "ADD 2 TO QYWSQL-USRLEN");
  at(13, "COMPUTE QYWSQL-DBNLEN = QYWSQRRL - QYWSQL-USRLEN");
  at(13, "MOVE QYWSQRRM(QYWSQL-USRLEN: QYWSQL-DBNLEN) TO");
  at(17, database);
  at(12, "ELSE");
  at(13, "MOVE \"Y\" TO QYWRTS-SQL-CONNECT-SW");
  at(12, "END-IF");
  at(11, "END-IF");
}

}  // namespace

void Tvl_CallStatement::genSqlConnectCall(const std::vector<AString>& args, const std::function<void()>& replyReset) {
  // The first three arguments are needed, and the two result fields together.
  if (args.size() < 3) statementError(modYRBPGCAL, 1, "Missing CALL QYWCONCT parameter 3");
  if (args.size() == 4) statementError(modYRBPGCAL, 2, "Missing CALL QYWCONCT parameter 5");
  // statementError does not return, so at least three arguments exist here.
  const AString &user = args[0], &password = args[1], &database = args[2];
  const ConnectGroup group = groupOf(taskSet.targSys());
  at(11, "MOVE \"CONNECT \" TO QYWRTS-SQL-COMMAND");
  // Calling an empty std::function would throw, hence the test.
  if (replyReset) replyReset();
  switch (group) {
    case ConnectGroup::DeclareSection: declareSectionConnect(user, password, database); break;
    case ConnectGroup::Ql5: ql5Connect(database); break;
    case ConnectGroup::Other: otherConnect(database); break;
  }
  if (args.size() >= 5) {
    at(11, "IF QYWRTS-SQLERR-STATUS = ZERO");
    at(13, AString("MOVE QYWSQRPP TO ") + args[3]);
    at(13, AString("MOVE QYWSQRVM TO ") + args[4]);
    at(11, "END-IF");
  }
  // Comes after the CONNECT because it overwrites the user and database fields that the CONNECT
  // reads.
  if (group == ConnectGroup::DeclareSection) connectedNames(user, database);
}
