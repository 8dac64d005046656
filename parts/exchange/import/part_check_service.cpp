// The part checks as the import's actions reach them: the part-check service
// and the table services, bound as the library's own.
#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

enum : uint16_t { kCheckMapGroup = 2, kCheckDataItem = 3, kCheckRecordOrTable = 4, kCheckApplication = 5, kCheckPsb = 16 };

}  // namespace

uint32_t EsfPartCheckService(ProcedureContext* env, uint16_t check) {
  switch (check) {
    case kCheckMapGroup: return QYWUTY42(env);
    case kCheckDataItem: return QYWUTY43(env);
    case kCheckApplication: return QYWUTY45(env);
    case kCheckRecordOrTable: {
      ImportWork* work = esfParseState(env);
      return QYWUTY44(env, work != nullptr ? static_cast<esf::LineNode*>(work->lineList) : nullptr, nullptr);
    }
    case kCheckPsb: return QYWUTY4P(env);
    default: return 0;  // the map, record and process checks are not part of this library yet
  }
}

uint32_t EsfTableLayoutService(ProcedureContext* env, void* table) {
  return VALUPTRW(env, static_cast<ExpandedTbl*>(table));
}
uint32_t EsfTableColumnsService(ProcedureContext* env, void* table) {
  return VALDCOLS(env, static_cast<ExpandedTbl*>(table));
}
