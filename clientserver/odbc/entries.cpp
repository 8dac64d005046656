// Entry points of the ODBC vehicle, the driver object's life, the request
// completion and the trace lines.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/random.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "sqldrv.h"
#include "wnqrstrc.h"

namespace odbcveh {

// ---- RefString ----

RefString::RefString() : rep_(std::make_shared<std::string>()) { rep_->reserve(100); }

// Every change goes through here. If another RefString shares the text, this one first takes a
// private copy, so the others keep the old content.
std::string& RefString::own() {
  if (rep_.use_count() > 1) rep_ = std::make_shared<std::string>(*rep_);
  return *rep_;
}

void RefString::assign(const char* text) { own().assign(text != nullptr ? text : ""); }

void RefString::stripTrailing(char c) {
  std::string& s = own();
  while (!s.empty() && s.back() == c) s.pop_back();
}

void RefString::stripLeading(char c) {
  std::string& s = own();
  size_t n = 0;
  while (n < s.size() && s[n] == c) ++n;
  // The leading characters are counted first and erased in one step; for two blanks before "AB", n
  // is 2 and "AB" remains.
  s.erase(0, n);
}

bool RefString::equals(const char* text) const {
  if (text == nullptr) return rep_->empty();
  return *rep_ == text;
}

// ---- trace ----

bool traceOn() { return wnqrstrcIsOn(wnqrstrcStream()) != 0; }

TraceLine::TraceLine() : stream_(wnqrstrcStream()) {}

// The end of the object ends the line, so a chain on a temporary TraceLine writes exactly one line
// when its statement is complete.
TraceLine::~TraceLine() { wnqrstrcEndLine(static_cast<WnqrsTrace*>(stream_)); }

TraceLine& TraceLine::operator<<(const char* text) {
  wnqrstrcAppendText(static_cast<WnqrsTrace*>(stream_), text != nullptr ? text : "");
  return *this;
}

TraceLine& TraceLine::operator<<(long value) {
  wnqrstrcAppendInt(static_cast<WnqrsTrace*>(stream_), value);
  return *this;
}

TraceLine& TraceLine::put(char c) {
  wnqrstrcAppendChar(static_cast<WnqrsTrace*>(stream_), c);
  return *this;
}

void traceMessage(const SqlRequest* r) { TraceLine() << kMessageLead << r->messageText; }

// ---- completion ----

void setComp(Cmcomp* comp, uint32_t reason, const char* insert, const char* insert2) {
  std::memset(comp, 0, sizeof *comp);
  comp->returnCode = 8;
  comp->reasonCode = reason;
  const char* inserts[2] = {insert, insert2};
  for (const char* text : inserts) {
    // The first null ends the list, so insert2 counts only when insert is given. insertCount is
    // both the next free slot and the final count; memset has set it to 0.
    if (text == nullptr) break;
    // Cuts a long insert to the slot and terminates it; the fixed format keeps percent signs in
    // the text from being interpreted.
    std::snprintf(comp->inserts[comp->insertCount], sizeof comp->inserts[0], "%s", text);
    ++comp->insertCount;
  }
}

void runtimeError(SqlRequest* r, int32_t resultCode, uint32_t reason, int32_t location,
                  const char* insert, const char* insert2) {
  r->resultCode = resultCode;
  r->errorKind = kErrorRuntime;
  r->locationCode = location;
  setComp(&r->comp, reason, insert, insert2);
}

SQLRETURN fetchDiagnostics(SqlRequest* r) {
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  SQLCHAR state[6] = {};
  // SQLError reports on the most specific handle that is not null: statement, then connection,
  // then environment. Callers therefore clear statementHandle to get a connection's message. Each
  // call also uses up the record it returns.
  SQLRETURN rc = odbc().SQLError(r->environment, r->connectionHandle, r->statementHandle, state,
                                 &native, reinterpret_cast<SQLCHAR*>(r->messageText),
                                 sizeof r->messageText, &length);
  // Without a record the request keeps the state, code and text it had.
  if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) {
    std::memcpy(r->sqlState, state, 5);
    r->sqlState[5] = '\0';
    r->nativeError = native;
    r->messageText[sizeof r->messageText - 1] = '\0';
    // The driver may report the full length of a message that was cut to fit, so the length is
    // limited to the text present; a negative one becomes 0.
    r->messageLength = static_cast<int16_t>(
        std::min<size_t>(std::max<SQLSMALLINT>(length, 0), std::strlen(r->messageText)));
  }
  return rc;
}

void fillSqlca(SqlRequest* r) {
  // The caller may have passed no SQLCA.
  if (r->sqlca == nullptr) return;
  r->sqlca[kSqlcaWarn1] = std::strcmp(r->sqlState, "01004") == 0 ? 'W' : ' ';
  uint32_t code = static_cast<uint32_t>(r->nativeError);
  // Stores the native error with the lowest byte first, whatever the byte order of the machine:
  // 258 becomes 02 01 00 00. The unsigned copy makes the shifts well defined for negative codes.
  for (int i = 0; i < 4; ++i) r->sqlca[kSqlcaCode + i] = static_cast<unsigned char>(code >> (8 * i));
  // Five characters without a terminator, as the field has a fixed width.
  std::memcpy(r->sqlca + kSqlcaState, r->sqlState, 5);
}

void completeRequest(SqlRequest* r) {
  // Success overwrites state and native error, so values that a warning left during the request do
  // not reach the SQLCA.
  if (r->resultCode == 0) {
    r->resultClass = kClassSuccess;
    r->nativeError = 0;
    std::memcpy(r->sqlState, "00000", 6);
    fillSqlca(r);
    return;
  }
  if (r->errorKind == kErrorOdbc) {
    SQLRETURN rc = fetchDiagnostics(r);
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) traceMessage(r);
    fillSqlca(r);
    auto state = [&](const char* s) { return std::strcmp(r->sqlState, s) == 0; };
    int32_t code = r->resultCode;
    // The tests run from special to general, and the first match wins. Result -1 with state 40001
    // is a deadlock, not a plain error, and a positive result with 01004, truncated data, counts
    // as success. Code 2 must be tested before the positive codes, or it would become a warning.
    if (code == SQL_NO_DATA || state("02000")) r->resultClass = kClassNoData;
    else if (state("01004") && code > 0) r->resultClass = kClassSuccess;
    else if (state("23505") || state("23000")) r->resultClass = kClassIntegrity;
    else if (state("40001")) r->resultClass = kClassDeadlock;
    else if (code == -1 || code == -2 || code == 2) r->resultClass = kClassError;
    else if (code > 0) r->resultClass = kClassWarning;
    return;
  }
  if (r->errorKind == kErrorRuntime) {
    uint32_t length = sizeof r->messageText;
    // Runtime errors have no ODBC diagnostics; their text is built from the reason and inserts
    // that runtimeError put into the completion block.
    int32_t rc = CMGETERROR(&r->comp, &length, r->messageText);
    r->messageText[sizeof r->messageText - 1] = '\0';
    r->messageLength = static_cast<int16_t>(std::strlen(r->messageText));
    if (rc == 0) traceMessage(r);
    r->resultClass = kClassError;
  }
}

// ---- the driver object ----

SqlDrv::SqlDrv() {
  odbc().SQLAllocEnv(&environment_);
  // The key only has to be unknown outside the process; a short read leaves
  // the rest of it zero, which still keeps digests apart from plain text.
  ssize_t got = getrandom(passwordKey_.data(), passwordKey_.size(), 0);
  (void)got;
}

SqlDrv::~SqlDrv() {
  // deleteConnection takes each connection out of the list, which ends the inner loop. The
  // environment is freed last, because the connections were allocated from it.
  for (SessionContext* s : sessions_) {
    while (!s->connections.empty()) deleteConnection(s, s->connections.front());
    delete s;
  }
  if (environment_ != nullptr) odbc().SQLFreeEnv(environment_);
}

// A keyed SHA-256 digest, so that connections can be matched by password without keeping the
// password. The key belongs to the driver object, so digests compare only within it.
PasswordDigest SqlDrv::digest(const char* password, int16_t length) const {
  PasswordDigest out{};
  unsigned int outLength = 0;
  // A null password or a length of 0 or less is treated as an empty message; kEmpty then only
  // supplies a valid address and is not read.
  size_t n = password != nullptr && length > 0 ? static_cast<size_t>(length) : 0;
  static const unsigned char kEmpty = 0;
  HMAC(EVP_sha256(), passwordKey_.data(), static_cast<int>(passwordKey_.size()),
       n > 0 ? reinterpret_cast<const unsigned char*>(password) : &kEmpty, n, out.data(),
       &outLength);
  return out;
}

// Makes the object on the first call and answers the same one afterwards. After a failure the
// pointer stays null, so the next call tries again. madeNow is true only for the call that made
// it.
SqlDrv* driverObject(bool* madeNow) {
  static SqlDrv* object = nullptr;
  if (madeNow != nullptr) *madeNow = false;
  if (object == nullptr) {
    try {
      object = new SqlDrv();
      if (madeNow != nullptr) *madeNow = true;
    } catch (...) {
      object = nullptr;
    }
  }
  return object;
}

namespace {

// A fixed-width field of the caller as terminated, blank-trimmed text.
struct TrimmedField {
  TrimmedField(const char* field, size_t width) {
    if (field == nullptr) return;
    given = true;
    // The field may fill its whole width without a terminator, so the scan stops at width.
    size_t n = strnlen(field, width);
    std::memcpy(work, field, n);
    work[n] = '\0';
    size_t start = 0;
    while (start < n && work[start] == ' ') ++start;
    while (n > start && work[n - 1] == ' ') --n;
    // For the eight characters "  AB    ", start is 2 and n ends at 4, giving "AB" with length 2.
    // An all-blank field gives an empty text, while a null field leaves text null.
    text = work + start;
    work[n] = '\0';
    length = static_cast<int16_t>(n - start);
  }
  // The buffer may hold a password; explicit_bzero is not optimized away as a plain memset could
  // be.
  ~TrimmedField() { explicit_bzero(work, sizeof work); }
  // text points into the object's own buffer, so a copy would refer to the storage of the
  // original.
  TrimmedField(const TrimmedField&) = delete;
  TrimmedField& operator=(const TrimmedField&) = delete;
  bool given = false;
  // Eighteen characters and a terminator; the width passed in must not exceed 18.
  char work[19] = {};
  const char* text = nullptr;
  int16_t length = 0;
};

constexpr size_t kDatabaseField = 18;
constexpr size_t kNameField = 8;

int32_t connectEntry(CmSession* session, uint32_t* options, const char* userId,
                     const char* password, const char* database, char* dbmsName,
                     char* dbmsVersion, const char* verb, void* sqlca, Cmcomp* comp) {
  SqlDrv* drv = driverObject();
  if (drv == nullptr) {
    if (comp != nullptr) setComp(comp, kReasonNoMemory);
    return -2;
  }
  auto* r = new (std::nothrow) SqlRequest();
  if (r == nullptr) {
    if (comp != nullptr) setComp(comp, kReasonNoMemory);
    return -2;
  }
  r->sessionKey = session;
  r->sqlca = static_cast<unsigned char*>(sqlca);
  r->verb = verb;
  r->dbmsName = dbmsName;
  r->dbmsVersion = dbmsVersion;
  r->options = options != nullptr ? *options : 0;
  // The request only borrows these texts, so the three objects must live until the work with r is
  // done.
  TrimmedField db(database, kDatabaseField), user(userId, kNameField), pass(password, kNameField);
  r->dataSourceName = db.text;
  r->dataSourceNameLength = db.length;
  r->userId = user.text;
  r->userIdLength = user.length;
  r->password = pass.text;
  r->passwordLength = pass.length;

  int32_t result = drv->ConnectVerb(r);
  if (result != 0 && comp != nullptr) {
    // An ODBC failure is reported with the database name as the caller gave it and the SQLSTATE; a
    // runtime error already has its completion block in the request.
    if (r->errorKind == kErrorOdbc) {
      char field[kDatabaseField + 1] = {};
      if (database != nullptr) std::memcpy(field, database, strnlen(database, kDatabaseField));
      setComp(comp, kReasonConnect, field, r->sqlState);
    } else {
      *comp = r->comp;
    }
  }
  // QUERYDB answers through the database argument, which must then be writable for 18 bytes. The
  // name is padded with blanks or cut, without a terminator. With no open connection, the caller's
  // own name comes back trimmed and padded.
  if (result == 0 && r->verbCode == kVerbQuerydb && database != nullptr) {
    char* out = const_cast<char*>(database);
    std::memset(out, ' ', kDatabaseField);
    if (r->dataSourceName != nullptr)
      std::memcpy(out, r->dataSourceName, std::min(std::strlen(r->dataSourceName), kDatabaseField));
  }
  explicit_bzero(r, sizeof *r);
  delete r;
  return result;
}

int32_t endEntry(CmSession* session, Cmcomp* comp, bool commit) {
  SqlDrv* drv = driverObject();
  if (drv == nullptr) {
    if (comp != nullptr) setComp(comp, kReasonNoMemory);
    return -2;
  }
  auto* r = new (std::nothrow) SqlRequest();
  if (r == nullptr) {
    if (comp != nullptr) setComp(comp, kReasonNoMemory);
    return -2;
  }
  r->sessionKey = session;
  int32_t result = commit ? drv->Commit(r) : drv->RollBack(r);
  if (result != 0 && comp != nullptr) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(result));
    // The insert is the SQLSTATE for an ODBC failure and the result code as decimal text
    // otherwise; 16 characters hold any 32-bit number.
    setComp(comp, commit ? kReasonCommit : kReasonRollback,
            r->errorKind == kErrorOdbc ? r->sqlState : number);
  }
  delete r;
  return result;
}

// The vehicle table's entries are called from C: storage running out inside
// the driver answers -2 with reason 7025 instead of unwinding into the caller.
int32_t outOfStorage(Cmcomp* comp) {
  if (comp != nullptr) setComp(comp, kReasonNoMemory);
  return -2;
}

int32_t odbcVehConnect(CmSession* session, uint32_t* options, const char* userId,
                       const char* password, const char* database, char* dbmsName,
                       char* dbmsVersion, const char* verb, void* sqlca, Cmcomp* comp,
                       int32_t /*reserved*/) {
  try {
    return connectEntry(session, options, userId, password, database, dbmsName, dbmsVersion, verb,
                        sqlca, comp);
  } catch (...) {
    return outOfStorage(comp);
  }
}

int32_t odbcVehCommit(CmSession* session, Cmcomp* comp, void*) {
  try {
    return endEntry(session, comp, true);
  } catch (...) {
    return outOfStorage(comp);
  }
}
int32_t odbcVehRollback(CmSession* session, Cmcomp* comp, void*) {
  try {
    return endEntry(session, comp, false);
  } catch (...) {
    return outOfStorage(comp);
  }
}

// Sets only these three slots and leaves the others alone. The pointers lose their types here, so
// a caller must cast each one back to the exact signature.
void fillVehicleTable(void** table) {
  table[kVehicleConnect] = reinterpret_cast<void*>(&odbcVehConnect);
  table[kVehicleCommit] = reinterpret_cast<void*>(&odbcVehCommit);
  table[kVehicleRollback] = reinterpret_cast<void*>(&odbcVehRollback);
}

}  // namespace

}  // namespace odbcveh

using namespace odbcveh;

extern "C" {

// Kind 1 fills the table with the C entry points, kind 2 stores the driver object in slot 0. A
// null table or another kind answers -1, a missing driver object -2.
int32_t GetDbDrv(void** table, int32_t kind) {
  try {
    bool madeNow = false;
    SqlDrv* drv = driverObject(&madeNow);
    int32_t answer = 0;
    if (drv == nullptr) answer = -2;
    else if (table == nullptr) answer = -1;
    else if (kind == 1) fillVehicleTable(table);
    else if (kind == 2) table[0] = static_cast<SqlDrvOperations*>(drv);
    else answer = -1;
    if (traceOn())
      TraceLine() << kBlanks11 << " >>> GetDBDrv()     " << (madeNow ? " " : " Already Load ... ")
                  << " rc = " << answer;
    return answer;
  } catch (...) {
    return -2;
  }
}

// Has no way to report a failure. The table is filled even if the driver object could not be made,
// since each entry asks for it again and answers -2 itself.
void InitRQ5Veh(void** table) {
  try {
    driverObject();
    if (traceOn()) TraceLine() << kBlanks11 << " >>> InitRQ5Veh()     rc = 0 ";
    if (table != nullptr) fillVehicleTable(table);
  } catch (...) {
  }
}

SqlDrvOperations* GetSQLDrv(void) {
  try {
    SqlDrv* drv = driverObject();
    if (traceOn()) TraceLine() << kBlanks11 << " >>> GetSQLDrv()      rc = 0 ";
    return drv;
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
