// Statements, cursors, binding and the packed and VARCHAR conversions, on
// SQLite through unixODBC.
#include "odbc_fixture.h"

namespace {

using odbctest::hex;
using odbctest::OdbcScratch;
// Blank prefix that the expected trace lines in these tests begin with, ahead of the ">>>" mark.
const std::string k11(11, ' ');

// The rows are written by isql and read back through the driver object, so a test compares the
// vehicle with data it did not store itself. fetchRow runs the whole statement, execute, bind and
// fetch sequence and hands back what the fetch left behind.
class StatementTest : public OdbcScratch {
 protected:
  void SetUp() override {
    OdbcScratch::SetUp();
    // The base SetUp has removed the old database file, so the create cannot meet an earlier
    // table. The output of isql is not checked here; a failed insert shows up later as a wrong
    // fetch.
    isql("create table t(k integer primary key, v varchar(20))\n"
         "insert into t values(1,'-12.5')\n"
         "insert into t values(2,'1.2x')\n"
         "insert into t values(3,'1,2')\n"
         "insert into t values(4,NULL)\n"
         "insert into t values(5,'123456')\n"
         "insert into t values(6,'0001.5')\n"
         "insert into t values(7,'abcdefghij')\n"
         "insert into t values(8,'abcdefghi')\n"
         "insert into t values(9,'abcdefghijkl')\n"
         "insert into t values(10,'12345')\n");
    ASSERT_EQ(connect("WNQTEST"), 0);
    // Drops the lines written by the connect, so a test that reads the trace starts from its own
    // operations.
    traceLines();
  }
  // Fetches the value of row k through a column bound with the given kind.
  struct Fetched {
    // The code Fetch answered, kept beside the request because the tests compare both.
    int32_t rc;
    SqlRequest r;
    // Larger than the longest field bound in these tests (10 bytes), which leaves guard bytes
    // behind the field.
    unsigned char host[16];
    int16_t indicator;
    int16_t lengthWord;
  };
  // Fetches one row into one bound column. The host field, indicator and length word are filled
  // with marker values first, so a test can tell an untouched field from one the fetch wrote.
  Fetched fetchRow(int k, int32_t kind, SQLULEN precision, int16_t scale, SQLLEN hostLength) {
    Fetched f{};
    // 0xAA occurs in no expected packed field or text, so it marks bytes that were not written.
    std::memset(f.host, 0xAA, sizeof f.host);
    f.indicator = 0x5555;
    f.lengthWord = 0x5555;
    // A statement is found again by owner and number, so a new number gives each fetch its own
    // statement instead of one whose earlier result is still open.
    int32_t number = nextNumber_++;
    // No parameters and one column: without a counted column, binding number 1 would be refused.
    OdbcStatement* st = statement(number, 0, 1);
    std::string sql = "select v from t where k = " + std::to_string(k);
    EXPECT_EQ(execDirect(st, sql.c_str()), 0);
    SqlRequest b = request(number);
    b.statement = st;
    b.number = 1;
    // The column is fetched as characters even for a packed field; conversionKind selects what is
    // made of the text afterwards.
    b.cType = SQL_C_CHAR;
    b.conversionKind = kind;
    b.precision = precision;
    b.scale = scale;
    b.data = f.host;
    b.bufferLength = hostLength;
    b.indicator = &f.indicator;
    b.lengthWord = &f.lengthWord;
    EXPECT_EQ(drv_->BindCol(&b), 0);
    f.r = request(number);
    f.r.statement = st;
    // The communication area goes with the fetch request alone, so what a test finds in it comes
    // from Fetch and not from the bind.
    f.r.sqlca = sqlca_;
    f.rc = drv_->Fetch(&f.r);
    return f;
  }
  // The state stands at offset 131 and has five characters, so it ends at 135 and 136 bytes hold
  // the whole area.
  unsigned char sqlca_[136] = {};
  // Starts well above the statement numbers the tests write out themselves, so fetchRow does not
  // pick up one of their statements.
  int32_t nextNumber_ = 100;
};

// A packed field holds one digit per half byte and the sign in the last: C for plus, D for minus.
// With precision 5 and scale 2, -12.5 becomes the digits 012 50 and a D, so 01 25 0D.
TEST_F(StatementTest, FetchedPackedBytes) {
  struct Case {
    int k;
    SQLULEN precision;
    int16_t scale;
    int32_t rc;
    const char* bytes;
    int16_t indicator;
  };
  const Case cases[] = {
      {1, 5, 2, 0, "01 25 0D", 5},
      {2, 5, 2, 0, "00 12 0C", 4},  // the fraction stops at the x
      {4, 5, 2, 0, "00 00 0C", -1},  // NULL
      {6, 5, 2, 0, "00 15 0C", 6},  // leading zeros beyond the field are dropped
      {1, 4, 1, 0, "00 12 5D", 5},  // even precision keeps the filler nibble 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    // Digits plus the sign nibble, rounded up to whole bytes: (5 + 2) / 2 and (4 + 2) / 2 both
    // give 3.
    Fetched f = fetchRow(c.k, kConvertPacked, c.precision, c.scale, (c.precision + 2) / 2);
    EXPECT_EQ(f.rc, c.rc);
    size_t n = (c.precision + 2) / 2;
    EXPECT_EQ(hex(f.host, n), c.bytes);
    EXPECT_EQ(f.host[n], 0xAA);  // nothing written past the field
    // The indicator carries the length of the source text, not of the packed field: 5 for "-12.5"
    // and 6 for "0001.5", though both fill 3 bytes.
    EXPECT_EQ(f.indicator, c.indicator);
    EXPECT_EQ(f.r.resultClass, kClassSuccess);
  }
}

// Text that cannot be packed makes Fetch itself fail. P 5, S 2 leaves three integer digits, so the
// six of 123456 do not fit, and the message names the first digit as the offending character.
TEST_F(StatementTest, PackedConversionErrors) {
  struct Case {
    int k;
    char offending;
    const char* text;
    SQLULEN precision;
    int16_t scale;
  };
  // A comma, and integer digits that do not fit P 5, S 2 or the four digits
  // of P 4 (whose first nibble is a filler).
  const Case cases[] = {{3, ',', "1,2", 5, 2}, {5, '1', "123456", 5, 2}, {10, '1', "12345", 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // setEnv saves the original value only on its first call for a name, so repeating it here does
    // not disturb what TearDown restores.
    setEnv("WNQRSTRC_LEVEL", "0");  // the error line is written regardless
    Fetched f = fetchRow(c.k, kConvertPacked, c.precision, c.scale, 3);
    EXPECT_EQ(f.rc, -5);
    EXPECT_EQ(f.r.resultCode, -5);
    EXPECT_EQ(f.r.comp.reasonCode, 7992u);
    // The runtime error carries the rejected source text as its first insert.
    EXPECT_STREQ(f.r.comp.inserts[0], c.text);
    EXPECT_EQ(f.r.locationCode, 3730);
    EXPECT_EQ(f.r.resultClass, kClassError);
    // Reading also empties the file, so the first line in each round belongs to that case.
    auto lines = traceLines();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], k11 + " >>> StrToPack() Could not convert \"" + c.text +
                            "\" to PACK format. Expected '.' and found '" + c.offending + "'.");
  }
}

// The ten-byte host is padded with blanks and its length goes to the separate length word. For the
// twelve-character row the indicator keeps the full length 12 while the length word says 10, the
// part that arrived. NULL leaves the length word as it was.
TEST_F(StatementTest, VarcharFixup) {
  struct Case {
    int k;
    int16_t indicator;
    int16_t lengthWord;
    const char* host;
    const char* state;
    char warn;
  };
  const Case cases[] = {
      {7, 10, 10, "abcdefghij", "00000", ' '},
      {8, 0, 9, "abcdefghi ", "00000", ' '},
      {4, -1, 0x5555, "          ", "00000", ' '},
      {9, 12, 10, "abcdefghij", "01004", 'W'},  // truncated: a warning of class 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    Fetched f = fetchRow(c.k, kConvertVarchar, 0, 0, 10);
    // Truncation is not a failure: the return code stays 0, and only the state and the warning
    // byte tell of it.
    EXPECT_EQ(f.rc, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f.host), 10), c.host);
    // ODBC ends fetched character data with a zero byte; this shows that the terminator does not
    // land behind the host field.
    EXPECT_EQ(f.host[10], 0xAA);
    EXPECT_EQ(f.indicator, c.indicator);
    EXPECT_EQ(f.lengthWord, c.lengthWord);
    EXPECT_STREQ(f.r.sqlState, c.state);
    EXPECT_EQ(f.r.resultClass, kClassSuccess);
    // The area starts as zeros, so a blank here was written by the fetch and is not a leftover.
    EXPECT_EQ(sqlca_[kSqlcaWarn1], c.warn);
  }
}

TEST_F(StatementTest, FetchLinesAndEndOfData) {
  Fetched f = fetchRow(7, kConvertVarchar, 0, 0, 10);
  auto lines = traceLines();
  ASSERT_GE(lines.size(), 3u);
  // Counted from the end, because the earlier operations in fetchRow may trace lines of their own.
  EXPECT_EQ(lines[lines.size() - 2], k11 + " >>> Fetch()             rc = 0");
  EXPECT_EQ(lines.back(), k11 + " >>> FixupBindCol()      rc = 0");
  // The query selects by primary key and has one row, so fetching again on the same statement
  // reaches the end of the data.
  int32_t rc = drv_->Fetch(&f.r);
  EXPECT_EQ(rc, SQL_NO_DATA);
  EXPECT_EQ(f.r.resultClass, kClassNoData);
  lines = traceLines();
  ASSERT_EQ(lines.size(), 1u);  // no fixup after the end of the data
  EXPECT_EQ(lines[0], k11 + " >>> Fetch()             rc = 100");
  SqlRequest none = request();
  SqlRequest before = none;
  // Without a statement Fetch answers 0 and leaves the request as it was, unlike the operations
  // that report a runtime error for the same omission.
  EXPECT_EQ(drv_->Fetch(&none), 0);
  EXPECT_EQ(std::memcmp(&none, &before, sizeof none), 0);
}

// The packed host variable reaches the database as signed text. The digits 12345 with sign C and
// scale 2 become "+123.45"; the plus sign is written out too, and the filler nibble of an even
// precision is dropped.
TEST_F(StatementTest, PackedParameterIsBoundAsText) {
  struct Case {
    const char* bytes;
    SQLULEN precision;
    int16_t scale;
    const char* stored;
  };
  const Case cases[] = {{"\x01\x23\x4C", 4, 0, "+1234"},
                        {"\x01\x23\x4D", 4, 0, "-1234"},
                        {"\x12\x34\x5C", 5, 2, "+123.45"}};
  int key = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // One parameter is counted, so that number 1 has a slot; the key doubles as the statement
    // number and gives each case a new statement.
    OdbcStatement* st = statement(key, 1, 0);
    SqlRequest p = request(key);
    p.statement = st;
    p.number = 1;
    p.parameterDirection = SQL_PARAM_INPUT;
    p.cType = SQL_C_CHAR;
    p.sqlType = SQL_VARCHAR;
    p.precision = c.precision;
    p.scale = c.scale;
    p.data = const_cast<char*>(c.bytes);
    p.bufferLength = 3;
    p.conversionKind = kConvertPacked;
    p.parameterLength = SQL_NTS;
    ASSERT_EQ(drv_->BindParameter(&p), 0);
    // The length is that of the converted text, 5 for "+1234" and 7 for "+123.45", not the 3
    // packed bytes, and it is already set when the bind returns.
    EXPECT_EQ(*p.lengthIndicator, static_cast<SQLLEN>(std::strlen(c.stored)));
    std::string sql = "insert into t values(" + std::to_string(key) + ", ?)";
    ASSERT_EQ(execDirect(st, sql.c_str()), 0);
    ++key;
  }
  SqlRequest done = request();
  auto commit = reinterpret_cast<CmVehicleEnd>(vehicle_[kVehicleCommit]);
  Cmcomp comp{};
  // isql reads over its own connection, so the inserted rows must be committed before it can see
  // them.
  ASSERT_EQ(commit(session(), &comp, nullptr), 0);
  EXPECT_EQ(isql("select v from t where k >= 20 order by k\n", "-b -d,"), "+1234\n-1234\n+123.45\n");
  (void)done;
}

// Probes the edges of the tables: 21 is the last valid item index, while 22 and -1 lie just
// outside and answer -1. Index 0 is valid and answers 0.
TEST_F(StatementTest, TypeTables) {
  struct Case {
    int16_t in;
    int32_t cType, sqlType;
  };
  const Case items[] = {{0, 0, 0}, {2, -15, 5}, {10, 8, -5}, {19, 8, 3}, {21, 1, 1},
                        {22, -1, -1}, {-1, -1, -1}};
  for (const Case& c : items) {
    SqlRequest r{};
    r.sqlType = c.in;
    EXPECT_EQ(drv_->GetCType(&r), c.cType) << c.in;
    // Set again so that the second lookup does not depend on what the first left in the field.
    r.sqlType = c.in;
    EXPECT_EQ(drv_->GetSqlType(&r), c.sqlType) << c.in;
  }
  // Codes go in pairs of an even code and its odd nullable form. 501 therefore belongs to 500 and
  // maps to 5, whereas 502 begins another pair and is unknown; 383 lies just below the known 384.
  const std::pair<int16_t, int32_t> hostCodes[] = {
      {449, 12}, {502, 0}, {384, 9}, {457, -1}, {485, 3}, {501, 5}, {383, 0}, {0, 0}};
  for (auto [code, type] : hostCodes) {
    SqlRequest r{};
    r.sqlType = code;
    EXPECT_EQ(drv_->MapHostType(&r), type) << code;
  }
}

TEST_F(StatementTest, StatementsPerOwnerAndNumber) {
  OdbcStatement* a = statement(1);
  EXPECT_EQ(statement(1), a);
  OdbcStatement* b = statement(2);
  EXPECT_NE(b, a);
  SqlRequest r = request();
  // currentConnection is not among the virtual operations, so the concrete class is needed to look
  // into the statement list.
  auto* drv = static_cast<odbcveh::SqlDrv*>(drv_);
  OdbcConnection* c = drv->currentConnection(&r);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->statements.front(), b);  // the newest first
  SqlRequest ready{};
  // A zeroed request, with neither session nor statement, still answers 1.
  EXPECT_EQ(drv_->IsStatementReady(&ready), 1);
}

TEST_F(StatementTest, RequestsWithoutStatementOrInRange) {
  struct Case {
    const char* name;
    // A call through such a pointer still dispatches virtually, so one loop can drive all the
    // listed operations.
    int32_t (SqlDrvOperations::*op)(SqlRequest*);
  };
  const Case ops[] = {{"Prepare", &SqlDrvOperations::Prepare},
                      {"Execute", &SqlDrvOperations::Execute},
                      {"ExecDirect", &SqlDrvOperations::ExecDirect},
                      {"BindParameter", &SqlDrvOperations::BindParameter},
                      {"BindCol", &SqlDrvOperations::BindCol},
                      {"DescribeCol", &SqlDrvOperations::DescribeCol},
                      {"SetCursorName", &SqlDrvOperations::SetCursorName}};
  for (const Case& c : ops) {
    SCOPED_TRACE(c.name);
    SqlRequest r = request();
    EXPECT_EQ((drv_->*c.op)(&r), -1);
    // The request is rejected as a runtime error with its reason in comp, not as an ODBC
    // diagnostic.
    EXPECT_EQ(r.errorKind, kErrorRuntime);
    EXPECT_EQ(r.comp.reasonCode, 7993u);
    EXPECT_EQ(r.resultClass, kClassError);
  }
  // Numbers outside the statement's counts touch no slot.
  OdbcStatement* st = statement(5, 1, 2);
  // With two columns, 0 lies below the first and 3 just past the last; 65535 would turn into -1 if
  // it were narrowed to a signed 16-bit number.
  for (uint16_t number : {0, 3, 65535}) {
    SqlRequest r = request(5);
    r.statement = st;
    r.number = number;
    r.conversionKind = kConvertVarchar;
    EXPECT_EQ(drv_->BindCol(&r), -1) << number;
    EXPECT_EQ(r.comp.reasonCode, 7993u);
    // The slot lookups signal a bad number by a null pointer, so their callers must test the
    // result before using it.
    EXPECT_EQ(drv_->GetColumnSlot(&r), nullptr);
    EXPECT_EQ(drv_->SetupVarcharCol(&r), nullptr);
  }
  SqlRequest r = request(5);
  r.statement = st;
  // Number 2 is a valid column here but not a valid parameter, which shows that SetParamLength
  // checks against the parameter count.
  r.number = 2;
  EXPECT_EQ(drv_->SetParamLength(&r), nullptr);
  r.number = 1;
  EXPECT_NE(drv_->SetParamLength(&r), nullptr);
  // A packed column the text form cannot hold is refused.
  SqlRequest big = request(5);
  unsigned char host[16];
  big.statement = st;
  big.number = 1;
  big.conversionKind = kConvertPacked;
  // Twenty-two digits need (22 + 2) / 2 = 12 bytes and would fit the 16-byte host, so the refusal
  // comes from the precision and not from the buffer.
  big.precision = 22;
  big.bufferLength = sizeof host;
  big.data = host;
  EXPECT_EQ(drv_->BindCol(&big), -1);
  EXPECT_EQ(big.comp.reasonCode, 7993u);
}

// Cursors are registered by name and lead later requests to the statement, its number and the
// cursor word. The statements are never executed, since the registry needs only their handles.
TEST_F(StatementTest, CursorRegistry) {
  OdbcStatement* first = statement(1);
  OdbcStatement* second = statement(2);
  SqlRequest d = request(1);
  d.cursorName = "C1";
  d.statement = first;
  d.cursorWord = 77;
  EXPECT_EQ(drv_->DeclareCursor(&d), 0);
  // Declaring again reopens the entry with the new statement.
  d.statement = second;
  d.statementNumber = 2;
  EXPECT_EQ(drv_->DeclareCursor(&d), 0);
  // Number 0 differs from the declared 2, so the value checked below must come from the registry.
  SqlRequest f = request(0);
  f.cursorName = "C1";
  EXPECT_EQ(drv_->FindOpenCursor(&f), 0);
  EXPECT_EQ(f.statement, second);
  EXPECT_EQ(f.cursorWord, 77);
  EXPECT_EQ(f.statementNumber, 2);
  // Closing twice calls SQLFreeStmt each time and answers its code.
  SqlRequest c = request();
  c.cursorName = "C1";
  EXPECT_EQ(drv_->CloseCursor(&c), 0);
  EXPECT_EQ(drv_->CloseCursor(&c), 0);
  SqlRequest g = request();
  g.cursorName = "C1";
  traceLines();
  // A closed cursor stays known by name but is no longer open, and asking for its name answers -4.
  EXPECT_EQ(drv_->GetCursorName(&g), -4);
  auto lines = traceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], k11 + " >>> GetCursorName()  rc = -4");
  // A cursor whose statement was dropped hands out nothing.
  d.statement = second;
  EXPECT_EQ(drv_->DeclareCursor(&d), 0);
  SqlRequest drop = request(2);
  drop.statement = second;
  // Kind 2 drops the statement, so the registry entry must not go on handing out its pointer.
  drop.closeKind = 2;
  EXPECT_EQ(drv_->Close(&drop), 0);
  SqlRequest again = request();
  again.cursorName = "C1";
  // The code is 0 although there is no statement; a caller has to test the statement pointer as
  // well.
  EXPECT_EQ(drv_->FindOpenCursor(&again), 0);
  EXPECT_EQ(again.statement, nullptr);
}

// Covers a driver that refuses to set a cursor name: the refusal arrives as an ODBC diagnostic,
// and the statement can still run and report a name afterwards.
TEST_F(StatementTest, CursorNamesOnSqlite) {
  OdbcStatement* st = statement(1);
  SqlRequest s = request(1);
  s.statement = st;
  std::strcpy(s.cursorNameBuffer, "MYCURSOR");
  EXPECT_EQ(drv_->SetCursorName(&s), -1);
  EXPECT_EQ(s.errorKind, kErrorOdbc);
  // IM001 is the standard ODBC state for a function the driver does not support.
  EXPECT_STREQ(s.sqlState, "IM001");
  EXPECT_EQ(s.resultClass, kClassError);
  auto lines = traceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], k11 + " >>> SetCursorName()     rc = -1");
  EXPECT_EQ(lines[1], std::string("  ----> ") + s.messageText);
  // The statement stays usable.
  ASSERT_EQ(execDirect(st, "select v from t where k = 7"), 0);
  SqlRequest d = request(1);
  d.cursorName = "C1";
  d.statement = st;
  d.cursorWord = 5;
  ASSERT_EQ(drv_->DeclareCursor(&d), 0);
  SqlRequest g = request(0);
  g.cursorName = "C1";
  // Filled with a non-zero byte, so a terminator found below was written by the call. The name
  // itself is chosen by the driver, so only its length is checked.
  std::memset(g.cursorNameBuffer, 'x', sizeof g.cursorNameBuffer);
  EXPECT_EQ(drv_->GetCursorName(&g), 0);
  size_t n = strnlen(g.cursorNameBuffer, sizeof g.cursorNameBuffer);
  EXPECT_LT(n, sizeof g.cursorNameBuffer);
  EXPECT_GT(n, 0u);
  // The word and the number come from the declaration; the request itself carried 0 for both.
  EXPECT_EQ(g.cursorWord, 5);
  EXPECT_EQ(g.statementNumber, 1);
}

}  // namespace

namespace {

// The vehicle's packed bytes for values isql reads back equal the COBOL
// compiler's COMP-3 field of the same values (fraction digits cut alike).
TEST_F(StatementTest, FetchedPackedBytesEqualTheCompilers) {
  if (std::system("command -v cobc > /dev/null 2>&1") != 0) GTEST_SKIP() << "cobc is not installed";
  // The values fit three integer and two fraction digits, apart from 7.125, whose last digit is
  // cut: both sides should hold 007 12 with a plus sign, 00 71 2C.
  const char* values[] = {"-12.5", "0.01", "999.99", "-999.99", "42", "7.125", "-0.5", "0"};
  std::string inserts = "create table p(k integer primary key, v varchar(20))\n";
  for (size_t i = 0; i < std::size(values); ++i)
    inserts += "insert into p values(" + std::to_string(i) + ",'" + values[i] + "')\n";
  isql(inserts);
  // The values are read back so that the COBOL program is built from the text the database really
  // holds.
  std::string shown = isql("select v from p order by k\n", "-b -d,");
  std::istringstream lines(shown);
  std::vector<std::string> isqlValues;
  for (std::string line; std::getline(lines, line);) isqlValues.push_back(line);
  // A missing or extra line would shift each later value against its key.
  ASSERT_EQ(isqlValues.size(), std::size(values));

  std::string dir = dir_ + "/cobc";
  std::filesystem::create_directories(dir);
  std::ostringstream program;
  program << "IDENTIFICATION DIVISION.\nPROGRAM-ID. PEER.\nENVIRONMENT DIVISION.\n"
             "INPUT-OUTPUT SECTION.\nFILE-CONTROL.\n"
             "    SELECT OUT-FILE ASSIGN TO \"" << dir << "/peer.bin\" ORGANIZATION IS SEQUENTIAL.\n"
             "DATA DIVISION.\nFILE SECTION.\nFD OUT-FILE.\n01 OUT-REC.\n";
  // Five digits and a sign take 3 bytes, and the fields follow one another in a single record, so
  // value i begins at byte 3 * i of the output.
  for (size_t i = 0; i < isqlValues.size(); ++i) program << "   05 P" << i << " PIC S9(3)V9(2) COMP-3.\n";
  program << "PROCEDURE DIVISION.\n    OPEN OUTPUT OUT-FILE.\n";
  for (size_t i = 0; i < isqlValues.size(); ++i)
    program << "    MOVE " << isqlValues[i] << " TO P" << i << ".\n";
  program << "    WRITE OUT-REC.\n    CLOSE OUT-FILE.\n    STOP RUN.\n";
  // The temporary stream is closed at the end of this statement, so the whole source is on disk
  // before the compiler starts.
  std::ofstream(dir + "/peer.cob") << program.str();
  // The commands are chained, so a failed compile or a failed run both give a non-zero result; the
  // compiler's messages stay in cobc.log.
  std::string build = "cd " + dir + " && cobc -free -x -o peer peer.cob > cobc.log 2>&1 && ./peer";
  ASSERT_EQ(std::system(build.c_str()), 0) << program.str();
  std::ifstream in(dir + "/peer.bin", std::ios::binary);
  std::vector<unsigned char> peer((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // Eight values of 3 bytes make 24; another size would mean the record is laid out differently
  // and the offsets below do not apply.
  ASSERT_EQ(peer.size(), 3 * std::size(values));

  for (size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(isqlValues[i]);
    int32_t number = nextNumber_++;
    OdbcStatement* st = statement(number, 0, 1);
    std::string sql = "select v from p where k = " + std::to_string(i);
    ASSERT_EQ(execDirect(st, sql.c_str()), 0);
    unsigned char host[3];
    int16_t indicator = 0;
    SqlRequest b = request(number);
    b.statement = st;
    b.number = 1;
    b.cType = SQL_C_CHAR;
    b.conversionKind = kConvertPacked;
    // Precision 5 and scale 2 must match the COBOL picture, or the two sides would lay out
    // different digits.
    b.precision = 5;
    b.scale = 2;
    b.data = host;
    b.bufferLength = sizeof host;
    b.indicator = &indicator;
    ASSERT_EQ(drv_->BindCol(&b), 0);
    SqlRequest f = request(number);
    f.statement = st;
    ASSERT_EQ(drv_->Fetch(&f), 0);
    EXPECT_EQ(hex(host, 3), hex(peer.data() + 3 * i, 3));
  }
}

}  // namespace
