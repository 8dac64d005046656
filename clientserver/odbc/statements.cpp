// Statements per owner and number on the current connection, and the cursor
// registry that later fetches and closes find them by.
#include <cstring>
#include <new>

#include "sqldrv.h"

namespace odbcveh {

namespace {

// Runs the ODBC statement calls for a request and keeps two lists on each connection: statements,
// found by owner and number, and cursor entries, found by owner and name. GetStatement leaves a
// statement in r->statement, and the prepare, execute, describe and fetch operations work on that
// pointer. DeclareCursor notes the pointer under a cursor name, so that FindOpenCursor can put it
// into a later request. Cursor entries only borrow their statement; deleteStatement is where it
// ends, and it clears the entries that still point there.
bool failed(SQLRETURN rc) { return rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO; }

// The ODBC calls take a non-const SQLCHAR*, hence the cast. A null text becomes an empty string
// because the callers pass SQL_NTS, which makes the driver look for a terminator.
SQLCHAR* sqlText(const char* text) {
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text != nullptr ? text : ""));
}

// An operation that needs the request's statement and has none.
bool missingStatement(SqlRequest* r, const char* operation) {
  // On true the caller skips its driver call but still runs completeRequest, so the error goes out
  // the same way as one from the driver.
  if (r->statement != nullptr && r->statement->handle != nullptr) return false;
  runtimeError(r, -1, kReasonBadRequest, 0, operation, "no statement");
  return true;
}

// Marks every nonzero code, not just failures: SQL_SUCCESS_WITH_INFO (1) also sets the kind and
// the handle, so its diagnostics can be read. On 0 the two fields stay as they were.
void odbcFailure(SqlRequest* r, OdbcStatement* st, SQLRETURN rc) {
  r->resultCode = rc;
  if (rc != 0) {
    r->errorKind = kErrorOdbc;
    r->statementHandle = st->handle;
  }
}

void traceCode(const char* text, int32_t rc) {
  if (traceOn()) TraceLine() << kBlanks11 << text << " rc = " << rc;
}

}  // namespace

// The caller must have taken st off c->statements first, since the list is not touched here. A
// null c is for a statement that was never listed and so cannot be in a cursor entry.
void SqlDrv::deleteStatement(OdbcConnection* c, OdbcStatement* st) {
  // SQL_DROP gives the handle back; SQL_CLOSE, used elsewhere here, ends just the open result and
  // keeps the handle usable.
  if (st->handle != nullptr) odbc().SQLFreeStmt(st->handle, SQL_DROP);
  // A cursor never hands out a statement that is gone.
  if (c != nullptr)
    for (CursorEntry* e : c->cursors)
      if (e->statement == st) {
        // The entry itself stays in the registry, and DeclareCursor reuses it for the same owner
        // and name.
        e->statement = nullptr;
        e->open = false;
      }
  delete st;
}

void SqlDrv::dropStatements(OdbcConnection* c) {
  while (!c->statements.empty()) {
    // Off the list before the delete, so that the list does not hold a freed pointer at any step.
    OdbcStatement* st = c->statements.front();
    c->statements.pop_front();
    deleteStatement(c, st);
  }
}

OdbcStatement* SqlDrv::GetStatement(SqlRequest* r) {
  r->environment = environment_;
  OdbcConnection* c = currentConnection(r);
  if (c == nullptr || !c->connected) {
    runtimeError(r, 8, kReasonNoConnection, kLocStatementNoConnection);
    r->statement = nullptr;
    completeRequest(r);
    return nullptr;
  }
  r->connectionHandle = c->handle;
  // A match needs both number and owner. It returns the statement with the bind arrays it was made
  // with; the request's counts matter only when a new one is made.
  for (OdbcStatement* st : c->statements) {
    if (st->number == r->statementNumber && st->owner.equals(r->ownerName)) {
      r->statement = st;
      return st;
    }
  }
  auto* st = new (std::nothrow) OdbcStatement();
  if (st == nullptr) {
    runtimeError(r, 8, kReasonNoMemory, kLocStatementAlloc);
  } else {
    SQLRETURN rc = odbc().SQLAllocStmt(r->connectionHandle, &st->handle);
    if (failed(rc)) {
      // A null handle keeps deleteStatement below from freeing a handle that was not allocated.
      st->handle = nullptr;
      r->errorKind = kErrorOdbc;
      r->resultCode = rc;
      r->statementHandle = nullptr;
    } else {
      // Copying the owner may throw. The steps from here on go by r->resultCode, which this
      // function does not clear itself, so it is expected to be 0 on entry.
      try {
        st->owner.assign(r->ownerName);
      } catch (...) {
        runtimeError(r, 8, kReasonNoMemory, kLocStatementAlloc);
      }
      st->number = r->statementNumber;
      st->parameterCount = r->parameterCount;
      st->columnCount = r->columnCount;
      if (st->parameterCount > 0) {
        st->parameters = makeBindArray(st->parameterCount);
        if (st->parameters == nullptr) runtimeError(r, 8, kReasonNoMemory, kLocParamArrayNew);
      }
      if (st->columnCount > 0 && r->resultCode == 0) {
        st->columns = makeBindArray(st->columnCount);
        if (st->columns == nullptr) runtimeError(r, 8, kReasonNoMemory, kLocColumnArrayNew);
      }
    }
    // Tells who owns st: once listed, the connection does; until then this function must delete
    // it, or the handle and the arrays leak.
    bool listed = false;
    if (r->resultCode == 0) {
      try {
        c->statements.push_front(st);
        listed = true;
      } catch (...) {
        runtimeError(r, 8, kReasonNoMemory, kLocStatementAlloc);
      }
    }
    if (listed) {
      r->statement = st;
    } else {
      deleteStatement(nullptr, st);
      st = nullptr;
      r->statement = nullptr;
    }
  }
  completeRequest(r);
  return st;
}

int32_t SqlDrv::Prepare(SqlRequest* r) {
  if (!missingStatement(r, "Prepare")) {
    OdbcStatement* st = r->statement;
    odbcFailure(r, st, odbc().SQLPrepare(st->handle, sqlText(r->sqlText), SQL_NTS));
  }
  completeRequest(r);
  return r->resultCode;
}

int32_t SqlDrv::Execute(SqlRequest* r) {
  if (!missingStatement(r, "Execute")) {
    OdbcStatement* st = r->statement;
    odbcFailure(r, st, odbc().SQLExecute(st->handle));
    traceCode(" >>> Execute()          ", r->resultCode);
  }
  completeRequest(r);
  return r->resultCode;
}

int32_t SqlDrv::ExecDirect(SqlRequest* r) {
  if (!missingStatement(r, "ExecDirect")) {
    OdbcStatement* st = r->statement;
    odbcFailure(r, st, odbc().SQLExecDirect(st->handle, sqlText(r->sqlText), SQL_NTS));
    traceCode(" >>> ExecDirect()       ", r->resultCode);
  }
  completeRequest(r);
  return r->resultCode;
}

int32_t SqlDrv::ExecDirectDescribe(SqlRequest* r) {
  // Cleared before the check, so a request without a statement reports 0 columns and not an old
  // count.
  r->resultColumnCount = 0;
  if (!missingStatement(r, "ExecDirectDescribe")) {
    OdbcStatement* st = r->statement;
    SQLRETURN rc = odbc().SQLExecDirect(st->handle, sqlText(r->sqlText), SQL_NTS);
    if (rc == 0) {
      SQLSMALLINT count = 0;
      // rc is replaced here, so a failure to count the columns becomes the result of the whole
      // operation.
      rc = odbc().SQLNumResultCols(st->handle, &count);
      r->resultColumnCount = count;
    }
    odbcFailure(r, st, rc);
  }
  completeRequest(r);
  return r->resultCode;
}

int32_t SqlDrv::DescribeCol(SqlRequest* r) {
  if (!missingStatement(r, "DescribeCol")) {
    OdbcStatement* st = r->statement;
    SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
    SQLULEN precision = 0;
    // Without a usable name buffer the size is 0, and the driver can still answer the name's
    // length and the column's type.
    SQLSMALLINT size = r->columnNameBuffer != nullptr && r->columnNameBufferSize > 0
                           ? r->columnNameBufferSize
                           : 0;
    SQLRETURN rc = odbc().SQLDescribeCol(st->handle, r->number,
                                         reinterpret_cast<SQLCHAR*>(r->columnNameBuffer), size,
                                         &nameLength, &type, &precision, &scale, &nullable);
    r->columnNameLength = nameLength;
    r->sqlType = type;
    r->precision = precision;
    r->scale = scale;
    r->nullable = nullable;
    odbcFailure(r, st, rc);
  }
  completeRequest(r);
  return r->resultCode;
}

int32_t SqlDrv::SetCursorName(SqlRequest* r) {
  if (!missingStatement(r, "SetCursorName")) {
    OdbcStatement* st = r->statement;
    // The driver reads up to a terminator, so one is forced into the last byte. A field filled to
    // its end loses its last character instead of being read past.
    r->cursorNameBuffer[sizeof r->cursorNameBuffer - 1] = '\0';
    odbcFailure(r, st,
                odbc().SQLSetCursorName(st->handle, sqlText(r->cursorNameBuffer), SQL_NTS));
    traceCode(" >>> SetCursorName()    ", r->resultCode);
  }
  completeRequest(r);
  return r->resultCode;
}

int32_t SqlDrv::IsStatementReady(SqlRequest*) { return 1; }

int32_t SqlDrv::Fetch(SqlRequest* r) {
  OdbcStatement* st = r->statement;
  if (st == nullptr) return 0;
  int32_t code = 0;
  if (st->handle != nullptr) {
    code = odbc().SQLFetch(st->handle);
    r->resultCode = code;
    // At the end of the rows the cursor is closed at once, so the statement can be executed again
    // without a separate Close. The caller still gets SQL_NO_DATA (100).
    if (code == SQL_NO_DATA) odbc().SQLFreeStmt(st->handle, SQL_CLOSE);
    if (code != 0) {
      r->errorKind = kErrorOdbc;
      r->statementHandle = st->handle;
    }
  }
  bool tracing = traceOn();
  if (tracing) TraceLine() << kBlanks11 << " >>> Fetch()            " << " rc = " << code;
  // Codes 0 and 1 mean a row arrived, and the answer then comes from FixupBindCol. With 100 or a
  // negative code there is no row to fix up, and the code of the fetch is returned.
  if (code == 0 || (code > 0 && code != SQL_NO_DATA)) {
    code = FixupBindCol(r);
    if (tracing) TraceLine() << kBlanks11 << " >>> FixupBindCol()     " << " rc = " << code;
  }
  completeRequest(r);
  return code;
}

int32_t SqlDrv::Close(SqlRequest* r) {
  int32_t code = 0;
  // Kind 2 deletes the statement; other kinds close its cursor and keep it for another execute.
  if (r->closeKind == 2) {
    OdbcConnection* c = currentConnection(r);
    if (c != nullptr && r->statement != nullptr) {
      // The pointer is only compared until it is found, so a statement that is not on the current
      // connection's list is left alone.
      for (auto it = c->statements.begin(); it != c->statements.end(); ++it) {
        if (*it == r->statement) {
          // Erasing invalidates the iterator, which is why the loop ends with the break below.
          c->statements.erase(it);
          deleteStatement(c, r->statement);
          r->statement = nullptr;
          break;
        }
      }
    }
  } else if (r->statement != nullptr && r->statement->handle != nullptr) {
    code = odbc().SQLFreeStmt(r->statement->handle, SQL_CLOSE);
    odbcFailure(r, r->statement, code);
  }
  traceCode(" >>> Close()            ", code);
  completeRequest(r);
  return code;
}

// ---- cursor registry ----

int32_t SqlDrv::DeclareCursor(SqlRequest* r) {
  OdbcConnection* c = currentConnection(r);
  if (c == nullptr) return -1;
  CursorEntry* entry = nullptr;
  // Owner and name together are the key. Declaring the same cursor again updates its entry, so the
  // registry holds one entry for each pair.
  for (CursorEntry* e : c->cursors)
    if (e->owner.equals(r->ownerName) && e->name.equals(r->cursorName)) {
      entry = e;
      break;
    }
  if (entry == nullptr) {
    entry = new (std::nothrow) CursorEntry();
    if (entry == nullptr) {
      runtimeError(r, 8, kReasonNoMemory, kLocCursorAlloc);
      return 0;
    }
    // Either copy or the insertion may throw. In each case the entry is not on the list yet, so
    // deleting it leaves nothing dangling.
    try {
      entry->owner.assign(r->ownerName);
      entry->name.assign(r->cursorName);
      c->cursors.push_front(entry);
    } catch (...) {
      delete entry;
      runtimeError(r, 8, kReasonNoMemory, kLocCursorAlloc);
      return 0;
    }
  }
  entry->open = true;
  entry->statementNumber = static_cast<int16_t>(r->statementNumber);
  entry->cursorWord = r->cursorWord;
  entry->statement = r->statement;
  return 0;
}

int32_t SqlDrv::FindOpenCursor(SqlRequest* r) {
  OdbcConnection* c = currentConnection(r);
  if (c == nullptr) {
    runtimeError(r, 8, kReasonNoConnection, kLocCursorNoConnection);
    completeRequest(r);
    return 8;
  }
  // Cleared first, because the return value is 0 even when no cursor matches: the caller tells by
  // the null statement.
  r->statement = nullptr;
  r->statementNumber = 0;
  for (CursorEntry* e : c->cursors) {
    if (e->open && e->statement != nullptr && e->owner.equals(r->ownerName) &&
        e->name.equals(r->cursorName)) {
      r->statement = e->statement;
      r->cursorWord = e->cursorWord;
      r->statementNumber = e->statementNumber;
    }
  }
  completeRequest(r);
  return 0;
}

int32_t SqlDrv::CloseCursor(SqlRequest* r) {
  OdbcConnection* c = currentConnection(r);
  if (c == nullptr) {
    completeRequest(r);
    return -1;
  }
  r->connectionHandle = c->handle;
  int32_t code = 0;
  for (CursorEntry* e : c->cursors) {
    if (!e->owner.equals(r->ownerName) || !e->name.equals(r->cursorName)) continue;
    if (e->statement != nullptr && e->statement->handle != nullptr) {
      code = odbc().SQLFreeStmt(e->statement->handle, SQL_CLOSE);
      odbcFailure(r, e->statement, code);
    }
    // If the driver refuses the close, the entry stays open and can be found again. An entry
    // without a handle has nothing to close, so code is still 0 and it is marked closed.
    if (code == 0) {
      e->open = false;
      e->statementNumber = 0;
    }
    break;
  }
  completeRequest(r);
  return code;
}

int32_t SqlDrv::GetCursorName(SqlRequest* r) {
  OdbcConnection* c = currentConnection(r);
  if (c == nullptr) return -1;
  // The answer when no open cursor has this owner and name; a driver code replaces it once an
  // entry is found.
  int32_t code = -4;
  CursorEntry* entry = nullptr;
  for (CursorEntry* e : c->cursors)
    if (e->open && e->statement != nullptr && e->owner.equals(r->ownerName) &&
        e->name.equals(r->cursorName)) {
      entry = e;
      break;
    }
  if (entry != nullptr) {
    r->cursorWord = entry->cursorWord;
    r->statementNumber = entry->statementNumber;
    SQLSMALLINT length = 0;
    code = entry->statement->handle != nullptr
               ? odbc().SQLGetCursorName(entry->statement->handle,
                                         reinterpret_cast<SQLCHAR*>(r->cursorNameBuffer),
                                         sizeof r->cursorNameBuffer, &length)
               : 0;
    r->cursorNameBuffer[sizeof r->cursorNameBuffer - 1] = '\0';
    odbcFailure(r, entry->statement, code);
  } else {
    r->resultCode = -4;
    r->errorKind = kErrorRuntime;
  }
  if (traceOn()) TraceLine() << kBlanks11 << " >>> GetCursorName()  rc = " << code;
  return code;
}

}  // namespace odbcveh
