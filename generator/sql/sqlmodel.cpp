#include "sqlmodel.h"

#include "appl.h"
#include "parts.h"
#include "records.h"

int SqlCursor::labelNumber = 0;
int SqlHostVar::max_likeNum = 0;

SqlCursor::SqlCursor(Tvl_Process* process, Tvl_Record* record) : statement(process), record(record) {
  process->sqlCursor = this;
  id = record->cursors.count + 1;
  if (id == 1) record->sqlRowNumber = ++Tvl_Record::_numberOfSqlRows;
  record->addSqlCursor(this);
}

AString SqlCursor::Name(const Tvl_Appl* appl) const {
  AString row(static_cast<unsigned long>(record ? record->sqlRowNumber : 0));
  AString number(static_cast<long>(id));
  return AString("QYW") + row.rightJustify(3, '0') + number.rightJustify(3, '0') +
         (appl ? appl->tvlName() : AString());
}

sequence& StandinSqlHostVar::list() {
  static sequence hostVars;
  return hostVars;
}

void resetSqlStatics() {
  SqlCursor::labelNumber = 0;
  SqlHostVar::max_likeNum = 0;
}
