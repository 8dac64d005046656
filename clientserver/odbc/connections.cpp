// Connections per client session, the connect verbs, and commit and rollback
// over every connection of a session.
#include <cstring>
#include <new>

#include "sqldrv.h"

namespace odbcveh {

namespace {

// Walks the rows built from WNQRSXO_VERBS and answers the code of the one whose text matches in
// full and in case: "D1C" gives 3, while "d1c", a text with a trailing blank or a null pointer
// gives kVerbUnknown.
uint32_t classifyVerb(const char* verb) {
  struct VerbRow {
    const char* text;
    uint32_t code;
  };
  static constexpr VerbRow kVerbs[] = {
#define WNQRSXO_VERB_ROW(text, code) {text, code},
      WNQRSXO_VERBS(WNQRSXO_VERB_ROW)
#undef WNQRSXO_VERB_ROW
  };
  if (verb == nullptr) return kVerbUnknown;
  for (const VerbRow& row : kVerbs)
    if (std::strcmp(verb, row.text) == 0) return row.code;
  return kVerbUnknown;
}

// True for the codes of D1A, D1C, D2A and D2C. endUnitOfWork disconnects and deletes a connection
// made with one of them once its commit or rollback answered 0. The numbers must stay in step with
// WNQRSXO_VERBS.
bool releasedAtEnd(uint32_t verbCode) {
  return verbCode == 2 || verbCode == 3 || verbCode == 5 || verbCode == 6;
}

// Only the space counts as blank, so a tab makes the text non-blank; null and the empty text
// answer true.
bool emptyOrBlank(const char* text) {
  if (text == nullptr) return true;
  for (; *text != '\0'; ++text)
    if (*text != ' ') return false;
  return true;
}

struct IsolationLevel {
  SQLULEN value;
  const char* label;
};
// Indexed by the isolation code taken from the request options, so the order of the rows matters.
// The value 0 in the first row means that no isolation level is set on the connection.
constexpr IsolationLevel kIsolationLevels[] = {
    {0, "Undefined (default)"},
    {SQL_TXN_REPEATABLE_READ, "SQL_TXN_REPEATABLE_READ"},
    {SQL_TXN_SERIALIZABLE, "SQL_TXN_SERIALIZABLE"},
    {SQL_TXN_READ_UNCOMMITTED, "SQL_TXN_READ_UNCOMMITTED"},
    {SQL_TXN_READ_COMMITTED, "SQL_TXN_READ_COMMITTED"},
};

// SQL_NO_DATA counts as failed too, so a fetchDiagnostics call that finds no record does not lead
// to a trace of old message text.
bool failed(SQLRETURN rc) { return rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO; }

}  // namespace

// ---- lookups ----

SessionContext* SqlDrv::findSession(SqlRequest* r) {
  // The session used last is tried before the list. Every lookup leaves its session in
  // currentSession_, which requests without a session key rely on. An unknown key gets a new,
  // empty context, so a null answer means only that storage ran out.
  if (currentSession_ != nullptr && currentSession_->key == r->sessionKey) return currentSession_;
  for (SessionContext* s : sessions_) {
    if (s->key == r->sessionKey) {
      currentSession_ = s;
      return s;
    }
  }
  auto* s = new (std::nothrow) SessionContext();
  if (s == nullptr) return nullptr;
  s->key = r->sessionKey;
  try {
    sessions_.push_front(s);
  } catch (...) {
    // The list does not hold the context yet when push_front throws, so it has to be freed here.
    delete s;
    return nullptr;
  }
  currentSession_ = s;
  return s;
}

// A request without a session key falls back to the session found last. The answer is also stored
// in the request, and it may be a connection that is not connected at the moment, so callers check
// that themselves.
OdbcConnection* SqlDrv::currentConnection(SqlRequest* r) {
  SessionContext* s = r->sessionKey != nullptr ? findSession(r) : currentSession_;
  r->connection = s != nullptr ? s->current : nullptr;
  return r->connection;
}

// Data source, user and password digest must all match; a null name matches an empty stored one.
// Entries that never connected are found as well, which lets namedConnect and setConnect try them
// again.
OdbcConnection* SqlDrv::findConnectionByNames(SqlRequest* r) {
  r->connection = nullptr;
  SessionContext* s = findSession(r);
  if (s == nullptr) return nullptr;
  PasswordDigest wanted = digest(r->password, r->passwordLength);
  for (OdbcConnection* c : s->connections) {
    if (c->dataSourceName.equals(r->dataSourceName) && c->userId.equals(r->userId) &&
        c->passwordDigest == wanted) {
      r->connection = c;
      return c;
    }
  }
  return nullptr;
}

void SqlDrv::makeCurrent(SqlRequest* r, OdbcConnection* c) {
  SessionContext* s = r->sessionKey != nullptr ? findSession(r) : currentSession_;
  if (s != nullptr) s->current = c;
}

// ---- one connection ----

int32_t SqlDrv::connect(OdbcConnection* c, SqlRequest* r) {
  // An open connection is left as it is: the request is not touched and the options are not set
  // again.
  if (c->connected) return 0;
  const OdbcApi& api = odbc();
  // The handle outlives a failed SQLConnect and a disconnect, so a later attempt on the same entry
  // uses it again.
  if (c->handle == nullptr) {
    SQLRETURN rc = api.SQLAllocConnect(r->environment, &c->handle);
    if (failed(rc)) {
      c->handle = nullptr;
      r->errorKind = kErrorOdbc;
      r->resultCode = rc;
      // With both handles null, SQLError reports on the environment, where the diagnostics of a
      // failed allocation are found.
      r->connectionHandle = nullptr;
      r->statementHandle = nullptr;
      return rc;
    }
  }
  const char* dsn = r->dataSourceName != nullptr ? r->dataSourceName : "";
  // An empty data source name goes in as a null pointer with length 0; resetConnect relies on this
  // to connect without a name.
  SQLRETURN rc = api.SQLConnect(
      c->handle, dsn[0] != '\0' ? reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn)) : nullptr,
      static_cast<SQLSMALLINT>(std::strlen(dsn)),
      reinterpret_cast<SQLCHAR*>(const_cast<char*>(r->userId != nullptr ? r->userId : "")),
      r->userIdLength,
      reinterpret_cast<SQLCHAR*>(const_cast<char*>(r->password != nullptr ? r->password : "")),
      r->passwordLength);
  if (traceOn())
    TraceLine() << kBlanks11 << " >>> Connect()        DSN(" << dsn << ")" << " " << " rc = "
                << static_cast<int>(rc);
  // Set before the result is tested, because fetchDiagnostics and setConnectionOptions both read
  // the handle from the request.
  r->connectionHandle = c->handle;
  r->statementHandle = nullptr;
  if (rc < 0) {
    r->errorKind = kErrorOdbc;
    r->resultCode = rc;
    return rc;
  }
  c->connected = true;
  // The verb that opens the connection decides its fate at the end of the unit of work: D1A (2)
  // sets release, D1E (4) does not. An implicit connect leaves the request's code unclassified.
  c->verbCode = r->verbCode;
  c->release = releasedAtEnd(r->verbCode);
  // The connection is open, but with a message. It is read now, because the next ODBC call on this
  // handle discards it.
  if (rc == SQL_SUCCESS_WITH_INFO) {
    SQLRETURN drc = fetchDiagnostics(r);
    if (!failed(drc) && traceOn()) traceMessage(r);
  }
  int32_t options = setConnectionOptions(c, r);
  if (options != 0) {
    r->errorKind = kErrorOdbc;
    r->resultCode = options;
    r->connectionHandle = c->handle;
    r->statementHandle = nullptr;
  }
  return options;
}

int32_t SqlDrv::setConnectionOptions(OdbcConnection* c, SqlRequest* r) {
  const OdbcApi& api = odbc();
  // With autocommit off, work stays pending until endUnitOfWork calls SQLTransact. Any answer but
  // 0, even success with info, ends the setup here and becomes the result of connect.
  SQLRETURN rc = api.SQLSetConnectOption(c->handle, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF);
  if (traceOn())
    TraceLine() << kBlanks11 << " >>> SetConnectOption( AUTOCOMMIT )    rc " << static_cast<int>(rc);
  if (rc != 0) return rc;

  SQLUINTEGER mask = 0;
  SQLSMALLINT returned = 0;
  // The mask of supported levels is only traced; it does not limit the level chosen below, and a
  // failure here does not stop the setup.
  rc = api.SQLGetInfo(r->connectionHandle, SQL_TXN_ISOLATION_OPTION, &mask, sizeof mask, &returned);
  if (traceOn()) {
    TraceLine() << kBlanks8 << "    >>> SQLGetInfo( SQL_TXN_ISOLATION_OPTION )   rc: "
                << static_cast<int>(rc);
    TraceLine() << kMessageLead << "                     rtnLen :" << static_cast<int>(returned);
    TraceLine() << kMessageLead << "                     bitMaks:" << static_cast<long>(mask);
  }
  if (failed(rc)) {
    fetchDiagnostics(r);
    traceMessage(r);
  }

  // Bits 24 to 26 of the options hold the isolation code. For example, 0x02000000 gives 2,
  // SQL_TXN_SERIALIZABLE, while 0 and 5 to 7 select the first row and leave the level alone.
  uint32_t code = (r->options >> 24) & 7;
  const IsolationLevel& level = kIsolationLevels[code >= 1 && code <= 4 ? code : 0];
  rc = 0;
  if (level.value != 0) rc = api.SQLSetConnectOption(c->handle, SQL_TXN_ISOLATION, level.value);
  if (traceOn()) {
    TraceLine() << kBlanks11 << " >>> SetConnectOption( ISL :: " << level.label << " >      rc = "
                << static_cast<int>(rc);
    // A refused isolation level is only traced and the method still answers 0, so the connection
    // stays usable at the level it had.
    if (rc != 0) {
      fetchDiagnostics(r);
      traceMessage(r);
    }
  }
  return 0;
}

// Reads name and version of the database system and copies each one, cut to eight characters, to
// the caller's areas that were given. Each area therefore needs room for nine bytes with the
// terminator.
int32_t SqlDrv::queryDbmsInfo(OdbcConnection* c, SqlRequest* r) {
  const OdbcApi& api = odbc();
  char name[124] = {}, version[124] = {};
  SQLSMALLINT length = 0;
  SQLRETURN rc = api.SQLGetInfo(c->handle, SQL_DBMS_NAME, name, sizeof name, &length);
  // The version is asked for only if the name call gave neither an error nor code 2; from then on
  // rc belongs to the version call and alone decides the outcome.
  if (rc != -1 && rc != -2 && rc != 2)
    rc = api.SQLGetInfo(c->handle, SQL_DBMS_VER, version, sizeof version, &length);
  if (rc == 0) {
    constexpr size_t kShown = 8;
    // Both arrays start zeroed and are longer than eight, so this cuts long texts ("ABCDEFGHIJ"
    // becomes "ABCDEFGH") and leaves short ones unchanged.
    name[kShown] = '\0';
    version[kShown] = '\0';
    if (r->dbmsName != nullptr) std::memcpy(r->dbmsName, name, std::strlen(name) + 1);
    if (r->dbmsVersion != nullptr) std::memcpy(r->dbmsVersion, version, std::strlen(version) + 1);
  } else {
    r->errorKind = kErrorOdbc;
    r->connectionHandle = c->handle;
    r->statementHandle = nullptr;
  }
  r->resultCode = rc;
  return rc;
}

int32_t SqlDrv::disconnect(OdbcConnection* c, SqlRequest* r) {
  if (!c->connected) {
    if (traceOn())
      TraceLine() << kBlanks11 << " >>> Disconnect()     DSN(" << c->dataSourceName.text() << ")"
                  << "   Ignored !!! " << " rc = " << 0;
    return 0;
  }
  // The statements belong to the open connection, so they go before SQLDisconnect.
  dropStatements(c);
  SQLRETURN rc = odbc().SQLDisconnect(c->handle);
  if (rc != 0) {
    r->errorKind = kErrorOdbc;
    r->connectionHandle = c->handle;
    r->statementHandle = nullptr;
  }
  c->connected = false;
  r->resultCode = rc;
  if (traceOn())
    TraceLine() << kBlanks11 << " >>> Disconnect()     DSN(" << c->dataSourceName.text() << ")"
                << " " << " rc = " << static_cast<int>(rc);
  return rc;
}

// Closes the connection if needed, frees its handle and cursor entries, takes it out of the
// session and deletes it. The pointer and any list iterator to it are invalid afterwards.
void SqlDrv::deleteConnection(SessionContext* s, OdbcConnection* c) {
  if (c->connected) {
    // The disconnect writes its outcome into a request of its own, so the result and handles in
    // the caller's request stay as they were.
    auto* scratch = new (std::nothrow) SqlRequest();
    if (scratch != nullptr) {
      scratch->environment = environment_;
      disconnect(c, scratch);
      delete scratch;
    } else {
      // Without storage for that request the same two steps run directly, and their result is
      // dropped.
      dropStatements(c);
      odbc().SQLDisconnect(c->handle);
    }
  }
  dropStatements(c);
  if (c->handle != nullptr) odbc().SQLFreeConnect(c->handle);
  for (CursorEntry* e : c->cursors) delete e;
  // The session is null when the connection never reached its list. Otherwise current and
  // defaultConnection are cleared too, or they would point at freed storage.
  if (s != nullptr) {
    s->connections.remove(c);
    if (s->current == c) s->current = nullptr;
    if (s->defaultConnection == c) s->defaultConnection = nullptr;
  }
  delete c;
}

int32_t SqlDrv::newConnection(SqlRequest* r, bool makeCurrentNow, OdbcConnection** made) {
  *made = nullptr;
  // Without a key the last session is used; if there is none yet, findSession makes one under the
  // null key.
  SessionContext* s = r->sessionKey != nullptr || currentSession_ == nullptr ? findSession(r)
                                                                              : currentSession_;
  auto* c = new (std::nothrow) OdbcConnection();
  if (s == nullptr || c == nullptr) {
    delete c;
    runtimeError(r, -2, kReasonNoMemory, 0);
    return -2;
  }
  int32_t rc = connect(c, r);
  try {
    c->dataSourceName.assign(r->dataSourceName);
    c->userId.assign(r->userId);
    // The last step that can throw, so in the handler the connection is not in the list and
    // deleteConnection gets a null session. It also disconnects, as connect may already have
    // succeeded.
    s->connections.push_front(c);
  } catch (...) {
    deleteConnection(nullptr, c);
    runtimeError(r, -2, kReasonNoMemory, 0);
    return -2;
  }
  c->sessionKey = r->sessionKey;
  c->passwordDigest = digest(r->password, r->passwordLength);
  c->options = r->options;
  r->resultCode = rc;
  // An entry that did not connect stays, so it can be connected later by name.
  s->current = c;
  (void)makeCurrentNow;
  r->connection = c;
  *made = c;
  return rc;
}

// ---- connect verbs ----

int32_t SqlDrv::namedConnect(SqlRequest* r) {
  OdbcConnection* c = findConnectionByNames(r);
  int32_t rc;
  if (c != nullptr) {
    // Connecting again by name makes the entry current only on success, unlike newConnection,
    // which does so in either case.
    rc = connect(c, r);
    if (rc == 0) makeCurrent(r, c);
  } else {
    rc = newConnection(r, true, &c);
  }
  // Option bit 2 asks for the name and version of the database system; a failure there becomes the
  // result of the whole connect.
  if (rc == 0 && c != nullptr && (r->options & 2) != 0) rc = queryDbmsInfo(c, r);
  return rc;
}

// Runs for the data source name RESET. It returns the session to its default connection, made on
// first use with an empty data source name, and then reports the database system.
int32_t SqlDrv::resetConnect(SqlRequest* r) {
  SessionContext* s = findSession(r);
  if (s == nullptr) {
    runtimeError(r, -2, kReasonNoMemory, 0);
    return -2;
  }
  r->resultCode = 0;
  r->dataSourceName = "";
  r->dataSourceNameLength = 0;
  int32_t rc;
  if (s->defaultConnection != nullptr) {
    rc = connect(s->defaultConnection, r);
    if (rc == 0) s->current = s->defaultConnection;
  } else {
    OdbcConnection* c = nullptr;
    rc = newConnection(r, true, &c);
    // Only a connection that opened is remembered as the default; after a failure the next reset
    // makes a new one.
    if (rc == 0) s->defaultConnection = c;
  }
  if (rc == 0 && s->current != nullptr) rc = queryDbmsInfo(s->current, r);
  return rc;
}

// Makes sure that a connection exists without a connect verb. An open current connection is
// enough; a closed one is connected through the names in the request; with neither a current
// connection nor a data source name nothing happens and the answer is 0.
int32_t SqlDrv::implicitConnect(SqlRequest* r) {
  OdbcConnection* c = currentConnection(r);
  if (c != nullptr) return c->connected ? 0 : namedConnect(r);
  if (r->dataSourceName == nullptr || r->dataSourceName[0] == '\0') return 0;
  r->resultCode = 0;
  OdbcConnection* made = nullptr;
  newConnection(r, true, &made);
  // newConnection puts its outcome into resultCode on each of its paths, so its return value is
  // not needed.
  return r->resultCode;
}

int32_t SqlDrv::disconnectSpecific(SqlRequest* r) {
  SessionContext* s = findSession(r);
  int32_t last = 0;
  bool deleted = false;
  if (s != nullptr) {
    PasswordDigest wanted = digest(r->password, r->passwordLength);
    for (auto it = s->connections.begin(); it != s->connections.end(); ++it) {
      OdbcConnection* c = *it;
      if (!c->dataSourceName.equals(r->dataSourceName) || !c->userId.equals(r->userId) ||
          c->passwordDigest != wanted)
        continue;
      last = disconnect(c, r);
      // An entry that cannot be disconnected stays in the list and the search goes on to the next
      // match. After a deletion the loop must end, because the iterator's element is gone.
      if (last == 0) {
        deleteConnection(s, c);
        deleted = true;
        break;
      }
    }
  }
  if (!deleted && traceOn())
    TraceLine() << kBlanks11 << " >>> DisconnectSpecific()        DSN("
                << (r->dataSourceName != nullptr ? r->dataSourceName : "") << ")   Ignored !!!   ";
  return last;
}

int32_t SqlDrv::disconnectCurrent(SqlRequest* r) {
  OdbcConnection* c = currentConnection(r);
  if (c == nullptr) {
    if (traceOn()) TraceLine() << "           >>> DisconnectCurrent()   Ignored !!! ";
    return 0;
  }
  // The entry stays in the session and stays current, so it can be connected again;
  // disconnectSpecific and disconnectAll remove entries.
  return disconnect(c, r);
}

int32_t SqlDrv::disconnectAll(SqlRequest* r) {
  SessionContext* s = findSession(r);
  if (s == nullptr) {
    if (traceOn()) TraceLine() << kBlanks11 << " >>> DisconnectAll()     Ignored  !!!";
    return 0;
  }
  while (!s->connections.empty()) deleteConnection(s, s->connections.front());
  return 0;
}

int32_t SqlDrv::setConnect(SqlRequest* r) {
  OdbcConnection* c = findConnectionByNames(r);
  // Switching to names the session does not know is not an error: the current connection stays and
  // the answer is 0. A known but closed connection is opened first.
  if (c == nullptr) {
    if (traceOn())
      TraceLine() << kBlanks11 << " >>> SetConnect()        DSN("
                  << (r->dataSourceName != nullptr ? r->dataSourceName : "") << ")   Ignored !!!   "
                  << " rc = " << 0;
    return 0;
  }
  int32_t rc = connect(c, r);
  if (rc == 0) makeCurrent(r, c);
  return rc;
}

int32_t SqlDrv::ConnectVerb(SqlRequest* r) {
  r->environment = environment_;
  int32_t rc = 0;
  // Option bit 1 asks for the implicit connect; the verb is then not looked at and verbCode keeps
  // its value.
  if ((r->options & 1) != 0) {
    rc = implicitConnect(r);
  } else {
    r->verbCode = classifyVerb(r->verb);
    switch (r->verbCode) {
      case kVerbDisc: rc = disconnectSpecific(r); break;
      case kVerbDcurrent: rc = disconnectCurrent(r); break;
      case kVerbDall: rc = disconnectAll(r); break;
      case kVerbSet: rc = setConnect(r); break;
      case kVerbQuerydb: {
        OdbcConnection* c = currentConnection(r);
        if (c != nullptr && c->connected) {
          // The pointer leads into the connection's own text, so it must be used before that
          // connection is renamed or deleted; connectEntry copies it right after the call.
          r->dataSourceName = c->dataSourceName.text();
          r->dataSourceNameLength = static_cast<int16_t>(c->dataSourceName.length());
        }
        rc = 0;
        break;
      }
      case kVerbUnknown:
        runtimeError(r, -1, kReasonBadVerb, 0, r->verb != nullptr ? r->verb : "");
        rc = -1;
        break;
      default:
        // The remaining verbs connect, and the data source name picks the way: RESET goes to the
        // default connection, a blank name only reports on the current one, and any other name is
        // connected.
        if (r->dataSourceName != nullptr && std::strcmp(r->dataSourceName, "RESET") == 0) {
          rc = resetConnect(r);
        } else if (emptyOrBlank(r->dataSourceName)) {
          OdbcConnection* c = currentConnection(r);
          rc = c != nullptr ? queryDbmsInfo(c, r) : 0;
        } else {
          rc = namedConnect(r);
        }
        break;
    }
  }
  // Runs after every verb, successful or not, and turns resultCode and errorKind into the result
  // class, SQLSTATE and SQLCA.
  completeRequest(r);
  return rc;
}

// ---- commit and rollback ----

int32_t SqlDrv::endUnitOfWork(SqlRequest* r, bool commit) {
  r->environment = environment_;
  SessionContext* s = findSession(r);
  if (s == nullptr || s->connections.empty()) {
    if (traceOn())
      TraceLine() << (commit ? "            >>> Commit()      Ignored  !!! "
                             : "            >>> RollBack()      Ignored !!! ");
    return 0;
  }
  // Every connection is ended; the first failure is the answer, and its
  // diagnostics are the ones left in the request.
  int32_t first = 0;
  for (auto it = s->connections.begin(); it != s->connections.end();) {
    OdbcConnection* c = *it;
    // Advanced before the work, because deleteConnection below removes the current element from
    // the list.
    ++it;
    SqlRequest* target = r;
    SqlRequest scratchStorage;
    // Once one connection has failed, the rest write to a scratch request, so r keeps the handles
    // and result of the first failure.
    if (first != 0) {
      std::memset(&scratchStorage, 0, sizeof scratchStorage);
      scratchStorage.environment = environment_;
      target = &scratchStorage;
    }
    int32_t rc = 0;
    const char* name = c->dataSourceName.text();
    if (c->connected) {
      // Ends the work of this one connection only, as its handle is passed along with the
      // environment.
      rc = odbc().SQLTransact(target->environment, c->handle,
                              commit ? SQL_COMMIT : SQL_ROLLBACK);
      if (rc != 0) {
        target->errorKind = kErrorOdbc;
        target->connectionHandle = c->handle;
        target->statementHandle = nullptr;
      }
      target->resultCode = rc;
      if (traceOn())
        TraceLine() << kBlanks11 << (commit ? " >>> Commit(" : " >>> RollBack(") << name << ") "
                    << " " << "     rc = " << rc;
    } else if (traceOn()) {
      TraceLine() << kBlanks11 << (commit ? " >>> Commit(" : " >>> RollBack(") << name << ") "
                  << (commit ? "  Ignored !!!   " : "  Ignored !!!  ") << "     rc = " << 0;
    }
    // Release needs an answer of exactly 0; after success with info the connection stays open. If
    // the disconnect fails, the entry is kept and its code counts as this connection's result.
    if (rc == 0 && c->release) {
      rc = disconnect(c, target);
      if (rc == 0) deleteConnection(s, c);
    }
    if (first == 0) first = rc;
  }
  return first;
}

int32_t SqlDrv::Commit(SqlRequest* r) {
  int32_t rc = endUnitOfWork(r, true);
  if (rc == 0) return 0;
  // These verbs do not go through completeRequest, so the diagnostics are fetched here; endEntry
  // needs the SQLSTATE for its completion block.
  if (r->errorKind == kErrorOdbc && !failed(fetchDiagnostics(r))) traceMessage(r);
  return r->resultCode;
}

int32_t SqlDrv::RollBack(SqlRequest* r) {
  int32_t rc = endUnitOfWork(r, false);
  if (rc == 0) return 0;
  if (r->errorKind == kErrorOdbc && !failed(fetchDiagnostics(r))) traceMessage(r);
  return r->resultCode;
}

}  // namespace odbcveh
