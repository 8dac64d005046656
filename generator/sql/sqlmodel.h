// The SQL model's class statics that every run starts afresh.
#pragma once

#include <cstdint>

#include "astring.h"
#include "ylist.h"

class Tvl_Appl;
class Tvl_Process;
class Tvl_Record;

// The kinds of clause of an SQL statement (their values are the SQL
// analysis's).
enum Enum_SqlClauseType : uint8_t {};

// A cursor of one process over an SQL row record; the process owns it and
// the record lists it.
class SqlCursor {
 public:
  // Numbers the cursor after the record's cursors; the record's first cursor
  // also gives the record its SQL row number.
  SqlCursor(Tvl_Process* process, Tvl_Record* record);
  SqlCursor(const SqlCursor&) = delete;
  SqlCursor& operator=(const SqlCursor&) = delete;
  // "QYW" + the record's row number and the cursor's number, three digits
  // each, + the application's source name.
  AString Name(const Tvl_Appl* appl) const;

  Tvl_Process* statement = nullptr;
  Tvl_Record* record = nullptr;
  int32_t id = 0;
  static int labelNumber;
};

class SqlHostVar {
 public:
  static int max_likeNum;
};

// Temporary host variables; released at the end of a run without a destructor
// call, so they must hold nothing that needs one.
class StandinSqlHostVar {
 public:
  static sequence& list();  // seqnode<StandinSqlHostVar*>
};

void resetSqlStatics();
