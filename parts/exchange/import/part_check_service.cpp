// The part checks as the import's actions reach them: the part-check service
// and the table services, bound as the library's own.
#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

enum : uint16_t {
  kCheckMap = 1, kCheckMapGroup = 2, kCheckDataItem = 3, kCheckRecordOrTable = 4, kCheckApplication = 5,
  kCheckProcess = 6, kCheckPsb = 16,
};
enum : size_t { kExecBld = 0, kSingRow = 1, kWithHold = 2, kModel = 3 };  // ImportWork::processOptions

}  // namespace

uint32_t EsfPartCheckService(ProcedureContext* env, uint16_t check) {
  ImportWork* work = esfParseState(env);
  switch (check) {
    case kCheckMap: return QYWUTY41(env);
    case kCheckMapGroup: return QYWUTY42(env);
    case kCheckDataItem: return QYWUTY43(env);
    case kCheckApplication: return QYWUTY45(env);
    case kCheckRecordOrTable:
      return QYWUTY44(env, work != nullptr ? static_cast<esf::LineNode*>(work->lineList) : nullptr,
                      work != nullptr ? &work->byte40 : nullptr);
    case kCheckProcess: {
      if (work == nullptr) return 0;
      // The return-required and return-refused flags are never set by the
      // actions: no process definition asks for either rule.
      const char* o = work->processOptions;
      return QYWUTY46(env, static_cast<uint8_t>(o[kExecBld]), static_cast<uint8_t>(o[kSingRow]),
                      static_cast<uint8_t>(o[kModel]), static_cast<uint8_t>(o[kWithHold]), 0, 0);
    }
    case kCheckPsb: return QYWUTY4P(env);
    default: return 0;
  }
}

uint32_t EsfTableLayoutService(ProcedureContext* env, void* table) {
  return VALUPTRW(env, static_cast<ExpandedTbl*>(table));
}
uint32_t EsfTableColumnsService(ProcedureContext* env, void* table) {
  return VALDCOLS(env, static_cast<ExpandedTbl*>(table));
}
