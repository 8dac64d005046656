// The part checks as the import's actions reach them: the part-check service
// and the table services, bound as the library's own.
#include "check_support.h"
#include "part_checks.h"

namespace {

enum : uint16_t { kCheckMapGroup = 2, kCheckDataItem = 3, kCheckApplication = 5 };

}  // namespace

uint32_t EsfPartCheckService(ProcedureContext* env, uint16_t check) {
  switch (check) {
    case kCheckMapGroup: return QYWUTY42(env);
    case kCheckDataItem: return QYWUTY43(env);
    case kCheckApplication: return QYWUTY45(env);
    default: return 0;  // map, record, table, process and PSB checks are not part of this library yet
  }
}

uint32_t EsfTableLayoutService(ProcedureContext* env, void* table) {
  return VALUPTRW(env, static_cast<ExpandedTbl*>(table));
}
uint32_t EsfTableColumnsService(ProcedureContext* env, void* table) {
  return VALDCOLS(env, static_cast<ExpandedTbl*>(table));
}
