#include "sqlmodel.h"

int SqlCursor::labelNumber = 0;
int SqlHostVar::max_likeNum = 0;

sequence& StandinSqlHostVar::list() {
  static sequence hostVars;
  return hostVars;
}

void resetSqlStatics() {
  SqlCursor::labelNumber = 0;
  SqlHostVar::max_likeNum = 0;
}
