// 100,000 rows fetched through the vehicle's operations against the same rows
// fetched with plain SQLFetch, on one SQLite table and the same bindings. The
// vehicle variant with packed and VARCHAR conversions shows their cost.
#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "wnqrsxo.h"

namespace {

// Creates one SQLite table through ODBC and times how long it takes to read all of it, once with
// direct ODBC calls and once through the operations that GetSQLDrv returns. Both benchmarks call
// source() before their timed loop, so the cost of filling the table stays out of the figures. A
// timed round executes the select, binds three columns, fetches to the end and closes the cursor.
// The row count is checked after each round, so a fetch that stops early is reported as an error
// and not as a fast run.
constexpr int kRows = 100000;
// The column order matters: both benchmarks bind k, v and d by the numbers 1, 2 and 3.
constexpr const char* kSelect = "select k, v, d from t";

// A data source on an SQLite file with kRows rows, made once per process.
struct FetchSource {
  FetchSource() {
    char tmpl[] = "/tmp/wnqfetchXXXXXX";
    dir = mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
    std::ofstream(dir + "/odbcinst.ini")
        << "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n";
    std::ofstream(dir + "/odbc.ini") << "[WNQBENCH]\nDriver=SQLite3\nDatabase=" << dir << "/b.db\n";
    // The driver manager finds its driver list and data sources through these variables, so they
    // must be set before the first environment is allocated.
    setenv("ODBCSYSINI", dir.c_str(), 1);
    setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
    unsetenv("WNQRSTRC_LEVEL");
    SQLHENV env;
    SQLHDBC dbc;
    SQLHSTMT st;
    SQLAllocEnv(&env);
    SQLAllocConnect(env, &dbc);
    SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>("WNQBENCH")), SQL_NTS, nullptr, 0,
               nullptr, 0);
    // Puts all the inserts into one transaction. With autocommit on, SQLite would commit each of
    // the 100,000 rows separately.
    SQLSetConnectOption(dbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF);
    SQLAllocStmt(dbc, &st);
    SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                          "create table t(k integer, v varchar(20), d varchar(12))")),
                  SQL_NTS);
    SQLPrepare(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>("insert into t values(?,?,?)")),
               SQL_NTS);
    SQLINTEGER k = 0;
    char v[21], d[13];
    SQLLEN nts = SQL_NTS;
    // ODBC keeps the addresses of k, v and d and reads them at each SQLExecute, so the loop below
    // merely changes the buffers.
    SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &k, 0, nullptr);
    SQLBindParameter(st, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, v, sizeof v, &nts);
    SQLBindParameter(st, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 12, 0, d, sizeof d, &nts);
    for (k = 0; k < kRows; ++k) {
      std::snprintf(v, sizeof v, "name %d", static_cast<int>(k));
      // Gives values from -500.00 to 499.99, which fit five digits with two decimals. Row 7 holds
      // "-493.07".
      std::snprintf(d, sizeof d, "%d.%02d", static_cast<int>(k % 1000) - 500, static_cast<int>(k % 100));
      SQLExecute(st);
    }
    // Must come before the disconnect, which ODBC refuses while a transaction is open.
    SQLTransact(env, dbc, SQL_COMMIT);
    SQLFreeStmt(st, SQL_DROP);
    SQLDisconnect(dbc);
    SQLFreeConnect(dbc);
    SQLFreeEnv(env);
  }
  ~FetchSource() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

FetchSource& source() {
  // Built on the first call and destroyed when the process ends.
  static FetchSource s;
  return s;
}

void BM_RawSqlFetch(benchmark::State& state) {
  source();
  SQLHENV env;
  SQLHDBC dbc;
  SQLHSTMT st;
  SQLAllocEnv(&env);
  SQLAllocConnect(env, &dbc);
  SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>("WNQBENCH")), SQL_NTS, nullptr, 0,
             nullptr, 0);
  SQLAllocStmt(dbc, &st);
  SQLINTEGER k;
  char v[21], d[13];
  SQLLEN lk, lv, ld;
  for (auto _ : state) {
    SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kSelect)), SQL_NTS);
    // SQL_CLOSE would keep the bindings, but the vehicle run binds in each round too, so both
    // timings cover the same steps.
    SQLBindCol(st, 1, SQL_C_SLONG, &k, 0, &lk);
    SQLBindCol(st, 2, SQL_C_CHAR, v, sizeof v, &lv);
    SQLBindCol(st, 3, SQL_C_CHAR, d, sizeof d, &ld);
    int rows = 0;
    while (SQLFetch(st) == SQL_SUCCESS) ++rows;
    // Closes the cursor and keeps the statement; with the cursor still open the next SQLExecDirect
    // would fail.
    SQLFreeStmt(st, SQL_CLOSE);
    if (rows != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(k);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  SQLFreeStmt(st, SQL_DROP);
  SQLDisconnect(dbc);
  SQLFreeConnect(dbc);
  SQLFreeEnv(env);
}
BENCHMARK(BM_RawSqlFetch)->Unit(benchmark::kMillisecond);

// conversions: 0 the same plain bindings as the raw run; 1 the text column as
// VARCHAR and the decimal column as packed decimal.
void BM_VehicleFetch(benchmark::State& state) {
  source();
  const bool conversions = state.range(0) != 0;
  SqlDrvOperations* drv = GetSQLDrv();
  void* table[kVehicleEntries] = {};
  GetDbDrv(table, 1);
  // Static because the benchmark library may enter this function several times, and the session's
  // address serves as the key in each request.
  static CmSession session{};
  uint32_t options = 0;
  char field[19] = "WNQBENCH          ", name[16], version[16];
  Cmcomp comp{};
  reinterpret_cast<CmVehicleConnect>(table[kVehicleConnect])(&session, &options, nullptr, nullptr,
                                                             field, name, version, "R", nullptr,
                                                             &comp, 0);
  // Each operation gets a fresh request. BindCol, for one, overwrites the data pointer and buffer
  // length, so a reused request would carry the changed values.
  auto request = [&] {
    SqlRequest r{};
    r.sessionKey = &session;
    r.ownerName = "BENCH";
    // Separate statement numbers keep the two variants apart.
    r.statementNumber = conversions ? 2 : 1;
    r.columnCount = 3;
    return r;
  };
  SqlRequest r = request();
  OdbcStatement* st = drv->GetStatement(&r);
  SQLINTEGER k;
  char v[21], d[13];
  unsigned char packed[4];
  int16_t indicator, length;
  for (auto _ : state) {
    SqlRequest e = request();
    e.statement = st;
    e.sqlText = kSelect;
    drv->ExecDirect(&e);
    for (uint16_t column = 1; column <= 3; ++column) {
      SqlRequest b = request();
      b.statement = st;
      b.number = column;
      b.cType = column == 1 ? SQL_C_SLONG : SQL_C_CHAR;
      b.data = column == 1 ? static_cast<void*>(&k) : column == 2 ? static_cast<void*>(v) : d;
      b.bufferLength = column == 1 ? 0 : column == 2 ? sizeof v : sizeof d;
      if (conversions && column == 2) {
        b.conversionKind = kConvertVarchar;
        // The width of the host variable without a terminator; the binding code adds one byte for
        // its own text buffer.
        b.bufferLength = 20;
        b.indicator = &indicator;
        b.lengthWord = &length;
      } else if (conversions && column == 3) {
        // The C type stays SQL_C_CHAR, since the value arrives as text first. Five digits and a
        // sign take three bytes: "-493.07" becomes 49 30 7D.
        b.conversionKind = kConvertPacked;
        b.precision = 5;
        b.scale = 2;
        b.data = packed;
        b.bufferLength = sizeof packed - 1;
        b.indicator = &indicator;
      }
      drv->BindCol(&b);
    }
    int rows = 0;
    SqlRequest f = request();
    f.statement = st;
    while (drv->Fetch(&f) == 0 && f.resultCode == 0) ++rows;
    // Ends the cursor so that the next round can execute on the same statement.
    SqlRequest c = request();
    c.statement = st;
    drv->Close(&c);
    if (rows != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(k);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  reinterpret_cast<CmVehicleConnect>(table[kVehicleConnect])(&session, &options, nullptr, nullptr,
                                                             field, name, version, "DALL", nullptr,
                                                             &comp, 0);
}
// Argument 0 is the run to set against the raw fetch; the gap between arguments 0 and 1 is the
// price of the conversions.
BENCHMARK(BM_VehicleFetch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
