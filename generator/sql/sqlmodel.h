// The SQL model's class statics that every run starts afresh.
#pragma once

#include "ylist.h"

class SqlCursor {
 public:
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
