// What SQLite never reports, through a double of the driver manager: the
// result classes of other states, the cursor-name round trip, and commit over
// several connections when one fails.
#include <map>

#include "odbc_fixture.h"

namespace {

using odbctest::OdbcScratch;

// The double's state: what SQLError reports, names set on statements, and the
// connection whose transaction fails.
struct Double {
  // Must be exactly five characters: dError copies six bytes, the terminator included.
  std::string state = "00000";
  SQLINTEGER native = 0;
  std::map<SQLHSTMT, std::string> cursorNames;
  // Null means that no transaction fails, since the handles made here are not null.
  SQLHDBC failingTransact = nullptr;
  int nextHandle = 1;
  std::vector<SQLHDBC> transacted;
};
// The ODBC table holds plain function pointers, which cannot carry an object, so the functions
// reach their state through this global. SetUp sets it and TearDown clears it.
Double* theDouble = nullptr;

// Numbers dressed as pointers, the first one 0x1001. They are distinct and not null, which is
// enough to serve as map keys and to be compared.
void* newHandle() { return reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + theDouble->nextHandle++)); }

SQLRETURN dAllocConnect(SQLHENV, SQLHDBC* h) {
  *h = newHandle();
  return 0;
}
SQLRETURN dConnect(SQLHDBC, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT) {
  return 0;
}
SQLRETURN dSetConnectOption(SQLHDBC, SQLUSMALLINT, SQLULEN) { return 0; }
SQLRETURN dGetInfo(SQLHDBC, SQLUSMALLINT, SQLPOINTER value, SQLSMALLINT, SQLSMALLINT* length) {
  // Answers a four-byte value of zero, so the caller must offer room for at least four bytes.
  std::memset(value, 0, 4);
  if (length != nullptr) *length = 4;
  return 0;
}
SQLRETURN dDisconnect(SQLHDBC) { return 0; }
SQLRETURN dFreeConnect(SQLHDBC) { return 0; }
SQLRETURN dAllocStmt(SQLHDBC, SQLHSTMT* h) {
  *h = newHandle();
  return 0;
}
SQLRETURN dFreeStmt(SQLHSTMT, SQLUSMALLINT) { return 0; }
SQLRETURN dExecDirect(SQLHSTMT, SQLCHAR*, SQLINTEGER) { return 0; }
SQLRETURN dSetCursorName(SQLHSTMT h, SQLCHAR* name, SQLSMALLINT) {
  theDouble->cursorNames[h] = reinterpret_cast<char*>(name);
  return 0;
}
SQLRETURN dGetCursorName(SQLHSTMT h, SQLCHAR* out, SQLSMALLINT size, SQLSMALLINT* length) {
  // A handle that has no name yet gets an empty one from the map.
  const std::string& name = theDouble->cursorNames[h];
  std::snprintf(reinterpret_cast<char*>(out), static_cast<size_t>(size), "%s", name.c_str());
  *length = static_cast<SQLSMALLINT>(name.size());
  // The terminator counts: 18 letters need 19 bytes. A longer name is cut by snprintf and answered
  // with SQL_SUCCESS_WITH_INFO, while the length still tells the full size.
  return name.size() + 1 > static_cast<size_t>(size) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}
SQLRETURN dTransact(SQLHENV, SQLHDBC h, SQLUSMALLINT) {
  // Noted before the result is chosen, so a failing connection is counted as well.
  theDouble->transacted.push_back(h);
  return h == theDouble->failingTransact ? SQL_ERROR : SQL_SUCCESS;
}
SQLRETURN dError(SQLHENV, SQLHDBC, SQLHSTMT, SQLCHAR* state, SQLINTEGER* native, SQLCHAR* text,
                 SQLSMALLINT size, SQLSMALLINT* length) {
  std::memcpy(state, theDouble->state.c_str(), 6);
  *native = theDouble->native;
  const char* message = "[double]reported";
  std::snprintf(reinterpret_cast<char*>(text), static_cast<size_t>(size), "%s", message);
  *length = static_cast<SQLSMALLINT>(std::strlen(message));
  return 0;
}

// Swaps the driver manager's functions for the doubles above for the length of one test, so
// results that SQLite does not give can be set by hand.
class DoubleTest : public OdbcScratch {
 protected:
  void SetUp() override {
    OdbcScratch::SetUp();
    theDouble = &double_;
    // Starts from a full table, so a function that is not replaced keeps its real implementation.
    odbcveh::OdbcApi table = odbcveh::driverManagerApi();
    table.SQLAllocConnect = dAllocConnect;
    table.SQLConnect = dConnect;
    table.SQLSetConnectOption = dSetConnectOption;
    table.SQLGetInfo = dGetInfo;
    table.SQLDisconnect = dDisconnect;
    table.SQLFreeConnect = dFreeConnect;
    table.SQLAllocStmt = dAllocStmt;
    table.SQLFreeStmt = dFreeStmt;
    table.SQLExecDirect = dExecDirect;
    table.SQLSetCursorName = dSetCursorName;
    table.SQLGetCursorName = dGetCursorName;
    table.SQLTransact = dTransact;
    table.SQLError = dError;
    saved_ = odbcveh::replaceOdbcApi(table);
  }
  void TearDown() override {
    // The base class ends first, while the doubles are still in place. Connections it closes hold
    // made-up handles, which the real driver manager must not get, and the doubles need theDouble
    // until then.
    OdbcScratch::TearDown();
    odbcveh::replaceOdbcApi(saved_);
    theDouble = nullptr;
  }
  Double double_;
  odbcveh::OdbcApi saved_{};
};

TEST_F(DoubleTest, ResultClassOfEachState) {
  struct Case {
    int32_t code;
    const char* state;
    int16_t resultClass;
    char warn;
  };
  // Code and state decide together: code 100 gives the no-data class even with S1000, and -1 gives
  // it with 02000. Code 1 with 01004 counts as success and sets the W, while 01000 gives the
  // warning class.
  const Case cases[] = {
      {-1, "23000", kClassIntegrity, ' '}, {-1, "23505", kClassIntegrity, ' '},
      {-1, "40001", kClassDeadlock, ' '},  {-1, "02000", kClassNoData, ' '},
      {100, "S1000", kClassNoData, ' '},   {1, "01004", kClassSuccess, 'W'},
      {1, "01000", kClassWarning, ' '},    {2, "S1000", kClassError, ' '},
      {-2, "S1000", kClassError, ' '},     {-1, "S1000", kClassError, ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state + std::string(" ") + std::to_string(c.code));
    double_.state = c.state;
    double_.native = 42;
    unsigned char sqlca[136] = {};
    SqlRequest r{};
    r.resultCode = c.code;
    r.errorKind = kErrorOdbc;
    // A value that no case expects, so a class that was not written would be noticed.
    r.resultClass = 99;
    r.sqlca = sqlca;
    odbcveh::completeRequest(&r);
    EXPECT_EQ(r.resultClass, c.resultClass);
    EXPECT_STREQ(r.sqlState, c.state);
    EXPECT_EQ(r.nativeError, 42);
    EXPECT_EQ(sqlca[kSqlcaWarn1], c.warn);
    // 42 fits into one byte, and on a little-endian machine that is the first byte of the code.
    EXPECT_EQ(sqlca[kSqlcaCode], 42);
    EXPECT_STREQ(r.messageText, "[double]reported");
    // Eight characters for "[double]" and eight for "reported".
    EXPECT_EQ(r.messageLength, 16);
  }
  // A runtime error takes its text from the message file and the class 16.
  SqlRequest r{};
  r.resultCode = -1;
  r.errorKind = kErrorRuntime;
  // The insert XYZ must turn up in the text, which shows that the message was built from the
  // completion block and not from dError.
  odbcveh::setComp(&r.comp, 7570, "XYZ");
  odbcveh::completeRequest(&r);
  EXPECT_EQ(r.resultClass, kClassError);
  EXPECT_NE(std::string(r.messageText).find("XYZ"), std::string::npos) << r.messageText;
}

TEST_F(DoubleTest, CursorNameRoundTrip) {
  ASSERT_EQ(connect("ANY"), 0);
  OdbcStatement* st = statement(4);
  ASSERT_NE(st, nullptr);
  SqlRequest s = request(4);
  s.statement = st;
  std::strcpy(s.cursorNameBuffer, "ORDERS_CURSOR");
  ASSERT_EQ(drv_->SetCursorName(&s), 0);
  SqlRequest d = request(4);
  // The program's cursor name C and the driver's name ORDERS_CURSOR are separate; the registry
  // links them through the statement.
  d.cursorName = "C";
  d.statement = st;
  d.cursorWord = 9;
  ASSERT_EQ(drv_->DeclareCursor(&d), 0);
  // Statement number 0 and no statement: the 4 and the 9 checked below can only come from the
  // cursor entry.
  SqlRequest g = request(0);
  g.cursorName = "C";
  EXPECT_EQ(drv_->GetCursorName(&g), 0);
  EXPECT_STREQ(g.cursorNameBuffer, "ORDERS_CURSOR");
  EXPECT_EQ(g.cursorWord, 9);
  EXPECT_EQ(g.statementNumber, 4);
  // A name longer than the field is cut inside it.
  std::memset(s.cursorNameBuffer, 'N', sizeof s.cursorNameBuffer);
  ASSERT_EQ(drv_->SetCursorName(&s), 0);
  EXPECT_EQ(double_.cursorNames[st->handle], std::string(18, 'N'));
  EXPECT_EQ(drv_->GetCursorName(&g), 0);
  EXPECT_EQ(std::string(g.cursorNameBuffer), std::string(18, 'N'));
}

TEST_F(DoubleTest, CommitAnswersTheFirstFailure) {
  ASSERT_EQ(connect("FIRST"), 0);
  ASSERT_EQ(connect("SECOND"), 0);
  SqlRequest r = request();
  auto* drv = static_cast<odbcveh::SqlDrv*>(drv_);
  odbcveh::SessionContext* s = drv->findSession(&r);
  ASSERT_EQ(s->connections.size(), 2u);
  // The newest connection is committed first and fails; the older one is
  // still committed, and the failure is what the session answers.
  double_.failingTransact = s->connections.front()->handle;
  double_.state = "40001";
  auto commit = reinterpret_cast<CmVehicleEnd>(vehicle_[kVehicleCommit]);
  Cmcomp comp{};
  EXPECT_EQ(commit(session(), &comp, nullptr), -1);
  // Both connections were tried: the failure of the first did not stop the loop.
  EXPECT_EQ(double_.transacted.size(), 2u);
  EXPECT_EQ(comp.returnCode, 8u);
  EXPECT_EQ(comp.reasonCode, 7510u);
  EXPECT_STREQ(comp.inserts[0], "40001");
  auto rollback = reinterpret_cast<CmVehicleEnd>(vehicle_[kVehicleRollback]);
  // The same connection fails again, now under reason 7520 in place of the commit's 7510.
  EXPECT_EQ(rollback(session(), &comp, nullptr), -1);
  EXPECT_EQ(comp.reasonCode, 7520u);
}

}  // namespace
