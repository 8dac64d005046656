/*
 * Keeps a constant table of the driver manager's functions and a replaceable copy, made on first
 * use, through which odbc() hands out every call.
 */
#include "odbcapi.h"

namespace odbcveh {

namespace {

constexpr OdbcApi kDriverManager = {
#define WNQRSXO_ODBC_BIND(name) &::name,
    WNQRSXO_ODBC_CALLS(WNQRSXO_ODBC_BIND)
#undef WNQRSXO_ODBC_BIND
};

OdbcApi& inUse() {
  static OdbcApi table = kDriverManager;
  return table;
}

}  // namespace

const OdbcApi& odbc() { return inUse(); }

const OdbcApi& driverManagerApi() { return kDriverManager; }

OdbcApi replaceOdbcApi(const OdbcApi& table) {
  OdbcApi old = inUse();
  inUse() = table;
  return old;
}

}  // namespace odbcveh
