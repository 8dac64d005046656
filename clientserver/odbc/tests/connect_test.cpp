// Entries, connections and connect verbs of the vehicle, on SQLite through
// unixODBC, with isql on the same data source.
#include <dlfcn.h>

#include "odbc_fixture.h"

namespace {

using odbctest::OdbcScratch;
// Checks the vehicle's entry table, the driver object behind it and the connect verbs against a
// real SQLite data source. The tests call entries out of vehicle_ or go through the connect
// helper, then compare the trace text exactly. traceLines hands out the lines written since it was
// last called, so a test calls it once more to drop lines it does not care about. Some tests also
// look into the SessionContext to count connections, and two use isql as an outside view of the
// same data. k11 is the run of blanks that most expected lines start with.
const std::string k11(11, ' ');

using VehicleTest = OdbcScratch;

TEST_F(VehicleTest, GetDbDrvKindsAndTheirNotes) {
  // Zeroed, so that a slot the call did not fill shows up as null.
  void* table[kVehicleEntries] = {};
  EXPECT_EQ(GetDbDrv(table, 1), 0);
  for (void* entry : table) EXPECT_NE(entry, nullptr);
  void* objectTable[kVehicleEntries] = {};
  // Kind 2 hands out the driver object in slot 0, and it must be the same object that GetSQLDrv
  // returns.
  EXPECT_EQ(GetDbDrv(objectTable, 2), 0);
  EXPECT_EQ(objectTable[0], static_cast<void*>(GetSQLDrv()));
  void* untouched[kVehicleEntries] = {};
  // An unknown kind answers -1 and must not write to the caller's table.
  EXPECT_EQ(GetDbDrv(untouched, 3), -1);
  for (void* entry : untouched) EXPECT_EQ(entry, nullptr);
  auto lines = traceLines();
  // The call that made the object notes a blank; later calls "Already Load".
  ASSERT_EQ(setupLines_.size(), 2u);
  // The object is made once in a process. If another test ran earlier, the setup call found it
  // loaded and wrote a different first line.
  if (firstInProcess_) {
    EXPECT_EQ(setupLines_[0], k11 + " >>> GetDBDrv()       rc = 0");
  }
  EXPECT_EQ(setupLines_[1], k11 + " >>> GetSQLDrv()      rc = 0 ");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], k11 + " >>> GetDBDrv()      Already Load ...  rc = 0");
  // The rejected kind 3 was the last call, and it leaves a trace line too, with its -1.
  EXPECT_EQ(lines[3], k11 + " >>> GetDBDrv()      Already Load ...  rc = -1");
}

TEST_F(VehicleTest, SlotIOfTheObjectTableIsOperationI) {
  // A caller that only has the object reaches operation 15 as word 15.
  auto** table = *reinterpret_cast<void***>(drv_);
  // Reads the object's first word as its table of virtual functions and passes the object as a
  // plain first argument, as the platform's C++ calling convention allows. A virtual function
  // added ahead of slot 15 would shift the slots and break such callers.
  auto isReady = reinterpret_cast<int32_t (*)(SqlDrvOperations*, SqlRequest*)>(table[15]);
  SqlRequest r{};
  EXPECT_EQ(isReady(drv_, &r), 1);
  // A second slot, with an argument that matters: slot 18 reads r.sqlType and maps 449 to 12.
  auto mapHost = reinterpret_cast<int32_t (*)(SqlDrvOperations*, SqlRequest*)>(table[18]);
  r.sqlType = 449;
  EXPECT_EQ(mapHost(drv_, &r), 12);
}

TEST_F(VehicleTest, ConnectWritesItsLinesAndQueriesTheDbms) {
  struct Case {
    uint32_t isolation;
    const char* label;
    // The code expected in the isolation trace line. The connect itself answers 0 in all three
    // cases.
    int code;
  };
  // The SQLite driver answers every isolation level with a warning (01S02).
  const Case cases[] = {{0, "Undefined (default)", 0}, {2, "SQL_TXN_SERIALIZABLE", 1},
                        {4, "SQL_TXN_READ_COMMITTED", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    char field[19];
    Cmcomp comp{};
    Cmcomp* pcomp = &comp;
    // The isolation level travels in the top byte of the options: level 4 with the 2 gives
    // 0x04000002.
    uint32_t options = 2 | c.isolation << 24;
    char name[16] = {}, version[16] = {};
    // The name field is 18 characters padded with blanks, plus the terminator: WNQTEST is followed
    // by 11 blanks.
    std::snprintf(field, sizeof field, "%-18s", odbctest::kDsn);
    auto entry = reinterpret_cast<CmVehicleConnect>(vehicle_[kVehicleConnect]);
    ASSERT_EQ(entry(session(), &options, "        ", "        ", field, name, version, "R",
                    nullptr, pcomp, 0),
              0);
    EXPECT_STREQ(name, "SQLite");
    EXPECT_NE(version[0], '\0');
    auto lines = traceLines();
    // An assertion and not an expectation, because the lines below index up to 5.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], k11 + " >>> Connect()        DSN(WNQTEST)  rc = 0");
    EXPECT_EQ(lines[1], k11 + " >>> SetConnectOption( AUTOCOMMIT )    rc 0");
    EXPECT_EQ(lines[2], "            >>> SQLGetInfo( SQL_TXN_ISOLATION_OPTION )   rc: 0");
    EXPECT_EQ(lines[3], "  ---->                      rtnLen :4");
    EXPECT_EQ(lines[4], "  ---->                      bitMaks:8");
    EXPECT_EQ(lines[5], k11 + " >>> SetConnectOption( ISL :: " + c.label + " >      rc = " +
                            std::to_string(c.code));
    // A warning adds one line with the driver's message, so 7 lines instead of 6. Only the start
    // is compared, since the text is the driver's own.
    if (c.code != 0) {
      ASSERT_EQ(lines.size(), 7u);
      EXPECT_EQ(lines[6].rfind("  ----> ", 0), 0u);
    } else {
      EXPECT_EQ(lines.size(), 6u);
    }
    // Ends the connection, so that the next case really connects again with its own level. The
    // traceLines call after it drops the lines of this disconnect.
    connect("WNQTEST", "DISC");
    traceLines();
  }
}

TEST_F(VehicleTest, CmconctBindsTheVehicleByName) {
  CmSession* s = nullptr;
  Cmcomp comp{};
  uint32_t isNew = 0;
  ASSERT_EQ(CMINIT(&s, &comp, 0, &isNew), 0);
  uint32_t options = 0x30000 | 2;  // the ODBC bit wins over the Oracle bit
  char field[19], name[16] = {}, version[16] = {};
  std::snprintf(field, sizeof field, "%-18s", odbctest::kDsn);
  unsigned char sqlca[136];
  // A fill that no check expects as output, so that written bytes can be told from untouched ones.
  std::memset(sqlca, 0xEE, sizeof sqlca);
  // The verb is given in lower case here and is accepted like "R".
  EXPECT_EQ(CMCONCT(s, &options, nullptr, nullptr, field, name, version, "r", sqlca, &comp), 0);
  EXPECT_EQ(s->vehicles[0].kind, 3u);
  EXPECT_STREQ(name, "SQLite");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(sqlca) + kSqlcaState, 5), "00000");
  EXPECT_EQ(sqlca[kSqlcaWarn1], ' ');
  EXPECT_EQ(sqlca[0], 0xEE);  // nothing else of the area is written
  // Unknown verb: the request's own completion block reaches the caller.
  EXPECT_NE(CMCONCT(s, &options, nullptr, nullptr, field, name, version, "XYZ", nullptr, &comp), 0);
  EXPECT_EQ(comp.returnCode, 8u);
  EXPECT_EQ(comp.reasonCode, 7570u);
  EXPECT_STREQ(comp.inserts[0], "XYZ");
  // QUERYDB writes the current name back, blank-padded.
  char query[19];
  // Filled with x to prove that all 18 characters are written: 7 of the name and 11 blanks.
  std::memset(query, 'x', 18);
  query[18] = '\0';
  comp = Cmcomp{};
  EXPECT_EQ(CMCONCT(s, &options, nullptr, nullptr, query, name, version, "QUERYDB", nullptr, &comp), 0);
  EXPECT_EQ(std::string(query, 18), "WNQTEST           ");
  connect("", "DALL");
  CMCLOSE(s, &comp);
}

TEST_F(VehicleTest, ResetConnectsTheDefaultDataSource) {
  // The tests reach the session's connection list through the concrete class; the operations
  // interface is not enough for that.
  auto* drv = static_cast<odbcveh::SqlDrv*>(drv_);
  // A blank name with no current connection connects nothing.
  EXPECT_EQ(connect(""), 0);
  EXPECT_TRUE(traceLines().empty());
  EXPECT_EQ(connect("RESET"), 0);
  auto lines = traceLines();
  ASSERT_FALSE(lines.empty());
  // The default data source has an empty name in the trace.
  EXPECT_EQ(lines[0], k11 + " >>> Connect()        DSN()  rc = 0");
  // Again: the same default connection, already connected.
  EXPECT_EQ(connect("RESET"), 0);
  SqlRequest r = request();
  odbcveh::SessionContext* s = drv->findSession(&r);
  // The second RESET found the first connection and did not add one.
  ASSERT_EQ(s->connections.size(), 1u);
  EXPECT_EQ(s->defaultConnection, s->current);
  // A blank name answers the current connection's DBMS and connects nothing.
  auto entry = reinterpret_cast<CmVehicleConnect>(vehicle_[kVehicleConnect]);
  uint32_t options = 0;
  // All blanks is the padded form of an empty name.
  char field[19] = "                  ", name[16] = {}, version[16] = {};
  Cmcomp comp{};
  EXPECT_EQ(entry(session(), &options, nullptr, nullptr, field, name, version, "R", nullptr, &comp, 0),
            0);
  EXPECT_STREQ(name, "SQLite");
  EXPECT_EQ(s->connections.size(), 1u);
  // Session key 0 looks at the session used last.
  SqlRequest last{};
  // This request is all zero, so it carries no session key of its own.
  EXPECT_EQ(drv->currentConnection(&last), s->current);
}

TEST_F(VehicleTest, FailedConnectReportsTheFieldAndState) {
  Cmcomp comp{};
  char field[19];
  EXPECT_EQ(connect("BROKEN", "R", 0, nullptr, &comp, field), -1);
  auto lines = traceLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], k11 + " >>> Connect()        DSN(BROKEN)  rc = -1");
  EXPECT_EQ(comp.returnCode, 8u);
  EXPECT_EQ(comp.reasonCode, 7991u);
  EXPECT_EQ(comp.insertCount, 2u);
  // The insert carries the whole 18-character field with its blanks, while the trace line above
  // shows the name trimmed.
  EXPECT_STREQ(comp.inserts[0], "BROKEN            ");
  EXPECT_STREQ(comp.inserts[1], "01000");
}

TEST_F(VehicleTest, OneCommitReleasesEveryReleasedConnection) {
  ASSERT_EQ(connect("WNQTEST", "D1A"), 0);
  ASSERT_EQ(connect("DEFAULT", "D2C"), 0);
  ASSERT_EQ(connect("DEFAULT", "R"), 0);  // the same names: the same connection
  auto* drv = static_cast<odbcveh::SqlDrv*>(drv_);
  SqlRequest r = request();
  odbcveh::SessionContext* s = drv->findSession(&r);
  // Three connects but two entries: the third names an existing connection.
  ASSERT_EQ(s->connections.size(), 2u);
  Cmcomp comp{};
  // Ending the transaction by rollback releases the connections just as a commit does.
  EXPECT_EQ(reinterpret_cast<CmVehicleEnd>(vehicle_[kVehicleRollback])(session(), &comp, nullptr), 0);
  EXPECT_TRUE(s->connections.empty());
  // The current pointer has to go with them, or it would point to a deleted connection.
  EXPECT_EQ(s->current, nullptr);
}

TEST_F(VehicleTest, VerbsThatFindNothingAreIgnored) {
  // A verb with no matching connection is no error: it answers 0 and leaves one line that says it
  // was ignored.
  EXPECT_EQ(connect("NOSUCH", "DISC"), 0);
  EXPECT_EQ(connect("NOSUCH", "SET"), 0);
  EXPECT_EQ(connect("", "DCURRENT"), 0);
  auto lines = traceLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], k11 + " >>> DisconnectSpecific()        DSN(NOSUCH)   Ignored !!!   ");
  EXPECT_EQ(lines[1], k11 + " >>> SetConnect()        DSN(NOSUCH)   Ignored !!!    rc = 0");
  EXPECT_EQ(lines[2], "           >>> DisconnectCurrent()   Ignored !!! ");
}

TEST_F(VehicleTest, ReleasedConnectionEndsAtCommit) {
  ASSERT_EQ(connect("WNQTEST", "D1A"), 0);
  traceLines();
  auto commit = reinterpret_cast<CmVehicleEnd>(vehicle_[kVehicleCommit]);
  Cmcomp comp{};
  // The D1A connection is closed by this commit. The transaction ends before the disconnect,
  // because ODBC refuses to disconnect while one is open.
  EXPECT_EQ(commit(session(), &comp, nullptr), 0);
  auto lines = traceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], k11 + " >>> Commit(WNQTEST)       rc = 0");
  EXPECT_EQ(lines[1], k11 + " >>> Disconnect()     DSN(WNQTEST)  rc = 0");
  // With no connection left a commit still answers 0 and only notes that it was ignored.
  EXPECT_EQ(commit(session(), &comp, nullptr), 0);
  lines = traceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "            >>> Commit()      Ignored  !!! ");
}

TEST_F(VehicleTest, CommitAndRollbackAsIsqlSeesThem) {
  // isql works on its own connection, so it sees just what was committed. The row count message
  // shows that the create statement ran.
  ASSERT_NE(isql("create table t(k integer primary key, v varchar(10))\n").find("SQLRowCount"),
            std::string::npos);
  ASSERT_EQ(connect("WNQTEST"), 0);
  OdbcStatement* st = statement(1);
  ASSERT_NE(st, nullptr);
  ASSERT_EQ(execDirect(st, "insert into t values(1,'rolled')"), 0);
  Cmcomp comp{};
  auto rollback = reinterpret_cast<CmVehicleEnd>(vehicle_[kVehicleRollback]);
  auto commit = reinterpret_cast<CmVehicleEnd>(vehicle_[kVehicleCommit]);
  EXPECT_EQ(rollback(session(), &comp, nullptr), 0);
  // The output has to begin with the count 0: the rolled back row is gone.
  EXPECT_EQ(isql("select count(*) from t\n", "-b -d,").find("0\n") == 0, true);
  // The same statement is used after the rollback, so ending a transaction must not delete it.
  ASSERT_EQ(execDirect(st, "insert into t values(2,'kept')"), 0);
  EXPECT_EQ(commit(session(), &comp, nullptr), 0);
  EXPECT_EQ(isql("select k, v from t\n", "-b -d,"), "2,kept\n");
}

TEST_F(VehicleTest, DuplicateKeyOnSqliteEqualsIsql) {
  // Key 1 is committed by isql before the vehicle connects, which makes the insert below a
  // duplicate.
  isql("create table t(k integer primary key)\ninsert into t values(1)\n");
  ASSERT_EQ(connect("WNQTEST"), 0);
  OdbcStatement* st = statement(3);
  SqlRequest r;
  unsigned char sqlca[136] = {};
  SqlRequest in = request(3);
  in.statement = st;
  in.sqlText = "insert into t values(1)";
  in.sqlca = sqlca;
  EXPECT_EQ(drv_->ExecDirect(&in), -1);
  r = in;
  EXPECT_EQ(r.resultClass, kClassError);
  EXPECT_STREQ(r.sqlState, "S1000");
  EXPECT_EQ(r.nativeError, 19);
  int32_t code;
  // Copied out because the SQLCA is a plain byte array; reading an int32_t through a cast pointer
  // would break the aliasing rules.
  std::memcpy(&code, sqlca + kSqlcaCode, 4);
  EXPECT_EQ(code, 19);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(sqlca) + kSqlcaState, 5), "S1000");
  // Our transaction holds SQLite's lock until it ends.
  Cmcomp comp{};
  reinterpret_cast<CmVehicleEnd>(vehicle_[kVehicleRollback])(session(), &comp, nullptr);
  std::string isqlOut = isql("insert into t values(1)\n");
  std::string line = isqlOut.substr(0, isqlOut.find('\n'));
  // isql prints the state in brackets ahead of the message, so the state is added here to compare
  // the whole line.
  EXPECT_EQ("[S1000]" + std::string(r.messageText), line);
  EXPECT_EQ(r.messageLength, static_cast<int16_t>(std::strlen(r.messageText)));
  // The message line is written even with tracing off.
  setEnv("WNQRSTRC_LEVEL", "0");
  // Drops everything written so far, so that the count of 1 below covers the second insert alone.
  traceLines();
  SqlRequest again = request(3);
  again.statement = st;
  again.sqlText = "insert into t values(1)";
  drv_->ExecDirect(&again);
  auto lines = traceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string("  ----> ") + r.messageText);
}

TEST_F(VehicleTest, PasswordIsKeptOnlyAsDigest) {
  // Two connects with the same names find one connection; another password
  // makes a second one.
  auto entry = reinterpret_cast<CmVehicleConnect>(vehicle_[kVehicleConnect]);
  uint32_t options = 0;
  char field[19], name[16], version[16];
  std::snprintf(field, sizeof field, "%-18s", odbctest::kDsn);
  Cmcomp comp{};
  ASSERT_EQ(entry(session(), &options, "user    ", "secret  ", field, name, version, "R", nullptr,
                  &comp, 0), 0);
  // The same names and password again: the lookup has to find the first connection, hence a list
  // of size 1.
  ASSERT_EQ(entry(session(), &options, "user    ", "secret  ", field, name, version, "R", nullptr,
                  &comp, 0), 0);
  auto* drv = static_cast<odbcveh::SqlDrv*>(drv_);
  SqlRequest r = request();
  odbcveh::SessionContext* s = drv->findSession(&r);
  ASSERT_EQ(s->connections.size(), 1u);
  OdbcConnection* c = s->connections.front();
  // The blank padding of the eight-character field is removed before the name is stored.
  EXPECT_STREQ(c->userId.text(), "user");
  const auto* bytes = reinterpret_cast<const unsigned char*>(c);
  // std::search returns the end pointer when nothing is found, so equality means that the plain
  // text does not occur in the bytes of the object.
  EXPECT_EQ(std::search(bytes, bytes + sizeof *c, "secret", "secret" + 6), bytes + sizeof *c);
  ASSERT_EQ(entry(session(), &options, "user    ", "other   ", field, name, version, "R", nullptr,
                  &comp, 0), 0);
  EXPECT_EQ(s->connections.size(), 2u);
}

}  // namespace
