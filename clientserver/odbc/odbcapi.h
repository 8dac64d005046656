// Every ODBC call of the vehicle goes through one table of function pointers,
// bound to the driver manager; tests put a double of their own in its place.
#pragma once

#include <sql.h>
#include <sqlext.h>

namespace odbcveh {

// The driver manager's version-2 calls the vehicle makes, once each.
#define WNQRSXO_ODBC_CALLS(X)                                                          \
  X(SQLAllocEnv) X(SQLFreeEnv) X(SQLAllocConnect) X(SQLConnect) X(SQLSetConnectOption) \
  X(SQLGetInfo) X(SQLDisconnect) X(SQLFreeConnect) X(SQLTransact) X(SQLAllocStmt)      \
  X(SQLFreeStmt) X(SQLPrepare) X(SQLExecute) X(SQLExecDirect) X(SQLNumResultCols)      \
  X(SQLDescribeCol) X(SQLBindParameter) X(SQLBindCol) X(SQLFetch) X(SQLSetCursorName)  \
  X(SQLGetCursorName) X(SQLError)

struct OdbcApi {
#define WNQRSXO_ODBC_FIELD(name) decltype(&::name) name;
  WNQRSXO_ODBC_CALLS(WNQRSXO_ODBC_FIELD)
#undef WNQRSXO_ODBC_FIELD
};

// The table in use.
const OdbcApi& odbc();
// The driver manager's own functions.
const OdbcApi& driverManagerApi();
// Replaces the table in use (tests); the old one is answered.
OdbcApi replaceOdbcApi(const OdbcApi& table);

}  // namespace odbcveh
