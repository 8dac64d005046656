// wnqrsxo: the ODBC database vehicle. The call runtime binds it by name and
// takes connect, commit and rollback from GetDbDrv; everything else runs
// through the one driver object, whose 28 operations each take a SqlRequest.
#pragma once

#include <sqltypes.h>

#include <cstddef>
#include <cstdint>

#include "wnq40api.h"

struct OdbcConnection;
struct OdbcStatement;
struct BindSlot;

// The request block of every operation; the caller owns it and clears it
// before the first operation. Fields stand in the order callers know.
struct SqlRequest {
  SQLHENV environment;     // the driver copies its own in (connect, commit, rollback, statement)
  SQLHDBC connectionHandle;  // for diagnostics: set when an ODBC call fails
  SQLHSTMT statementHandle;  // for diagnostics: set by a failing statement call
  OdbcConnection* connection;  // what the last lookup found
  OdbcStatement* statement;    // the statement to work on
  unsigned char* sqlca;        // the program's SQL communication area, or null
  CmSession* sessionKey;       // selects the session's connections
  const char* dataSourceName;  // blank-trimmed; empty: the default data source
  int16_t dataSourceNameLength;
  const char* userId;
  int16_t userIdLength;
  const char* password;
  int16_t passwordLength;
  const char* verb;     // upper-case connect verb
  char* dbmsName;       // receives at most 8 characters and a terminator
  char* dbmsVersion;    // the same
  uint32_t options;     // bit 0 implicit connect, bit 1 query the DBMS, bits 24-26 isolation
  uint32_t verbCode;    // 1-13, set by ConnectVerb
  const char* ownerName;
  const char* cursorName;
  int32_t statementNumber;
  int16_t parameterCount;
  int16_t columnCount;
  const char* sqlText;  // terminated
  int32_t cursorWord;
  char cursorNameBuffer[19];  // terminator included
  uint16_t number;            // column or parameter number, from 1
  int16_t parameterDirection;
  int16_t cType;
  int16_t sqlType;
  SQLULEN precision;
  int16_t scale;
  void* data;  // the host variable
  SQLLEN bufferLength;
  SQLLEN* lengthIndicator;  // set to the binding slot's length word
  SQLLEN parameterLength;
  int16_t* indicator;   // the caller's indicator, or null
  int16_t* lengthWord;  // the caller's VARCHAR length word, or null
  int32_t conversionKind;  // 1 VARCHAR, 2 packed decimal
  int16_t resultColumnCount;
  char* columnNameBuffer;
  int16_t columnNameBufferSize;
  int16_t columnNameLength;
  int16_t nullable;
  int32_t closeKind;  // 2: Close drops the statement
  int32_t errorKind;  // 1 ODBC diagnostics, 2 a runtime error in comp
  int32_t resultCode;
  int32_t locationCode;
  int16_t resultClass;
  char sqlState[6];
  int32_t nativeError;
  Cmcomp comp;
  int16_t messageLength;
  char messageText[1024];
};

// Conversion kinds of a binding.
enum SqlConversionKind : int32_t { kConvertVarchar = 1, kConvertPacked = 2 };
// Error kinds of a request.
enum SqlErrorKind : int32_t { kErrorOdbc = 1, kErrorRuntime = 2 };
// Result classes the completion gives a request.
enum SqlResultClass : int16_t {
  kClassSuccess = 0, kClassNoData = 1, kClassError = 16, kClassIntegrity = 22,
  kClassDeadlock = 24, kClassWarning = 64
};
// Offsets in the SQL communication area that the vehicle writes.
enum SqlcaOffset : size_t { kSqlcaCode = 12, kSqlcaWarn1 = 121, kSqlcaState = 131 };

// The driver object's operations in table order: word i of the object's table
// is operation i, called with the object and the request. Nothing else is
// virtual, so the table holds exactly these.
class SqlDrvOperations {
 public:
  virtual int32_t ConnectVerb(SqlRequest* r) = 0;                 // 0
  virtual int32_t Commit(SqlRequest* r) = 0;                      // 1
  virtual int32_t RollBack(SqlRequest* r) = 0;                    // 2
  virtual int32_t BindParameter(SqlRequest* r) = 0;               // 3
  virtual int32_t BindCol(SqlRequest* r) = 0;                     // 4
  virtual int32_t Prepare(SqlRequest* r) = 0;                     // 5
  virtual int32_t Execute(SqlRequest* r) = 0;                     // 6
  virtual int32_t ExecDirect(SqlRequest* r) = 0;                  // 7
  virtual int32_t Fetch(SqlRequest* r) = 0;                       // 8
  virtual int32_t Close(SqlRequest* r) = 0;                       // 9
  virtual OdbcStatement* GetStatement(SqlRequest* r) = 0;         // 10
  virtual BindSlot* SetParamLength(SqlRequest* r) = 0;            // 11
  virtual char* SetupVarcharCol(SqlRequest* r) = 0;               // 12
  virtual int32_t FixupBindCol(SqlRequest* r) = 0;                // 13
  virtual BindSlot* GetColumnSlot(SqlRequest* r) = 0;             // 14
  virtual int32_t IsStatementReady(SqlRequest* r) = 0;            // 15
  virtual int32_t GetCType(SqlRequest* r) = 0;                    // 16
  virtual int32_t GetSqlType(SqlRequest* r) = 0;                  // 17
  virtual int32_t MapHostType(SqlRequest* r) = 0;                 // 18
  virtual int32_t DeclareCursor(SqlRequest* r) = 0;               // 19
  virtual int32_t GetCursorName(SqlRequest* r) = 0;               // 20
  virtual int32_t FindOpenCursor(SqlRequest* r) = 0;              // 21
  virtual int32_t CloseCursor(SqlRequest* r) = 0;                 // 22
  virtual int32_t AllocColumnBindings(SqlRequest* r) = 0;         // 23
  virtual int32_t AllocParamBindings(SqlRequest* r) = 0;          // 24
  virtual int32_t ExecDirectDescribe(SqlRequest* r) = 0;          // 25
  virtual int32_t DescribeCol(SqlRequest* r) = 0;                 // 26
  virtual int32_t SetCursorName(SqlRequest* r) = 0;               // 27

 protected:
  ~SqlDrvOperations() = default;
};

// GetCType and GetSqlType read a host item type index (0..kHostItemTypes-1)
// from the request's sqlType field and answer -1 for any other index;
// MapHostType reads a host-variable type code from the same field (its
// nullable form, the odd code after it, maps alike) and answers 0 when unknown.
constexpr int kHostItemTypes = 22;

extern "C" {
// kind 1: fills the three-entry vehicle table (connect, commit, rollback) and
// answers 0; kind 2: stores the driver object in the table's first word and
// answers 0; other kinds: -1; no driver object: -2.
int32_t GetDbDrv(void** table, int32_t kind);
// Fills the three-entry vehicle table as GetDbDrv kind 1.
void InitRQ5Veh(void** table);
// The driver object, or null when it cannot be made.
SqlDrvOperations* GetSQLDrv(void);
}
