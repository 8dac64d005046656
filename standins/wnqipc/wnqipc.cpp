// Stand-in transport driver for protocol 22, in process: it answers calls
// itself and logs what it is asked to the file WNQIPC_LOG names. WNQIPC_FAIL
// names one entry ("init", "call", "commit" or "rollback") that answers
// return code 8 with reason 4000 + the entry's number, for tests of the unit
// of work.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wnq40api.h"

namespace {

uint32_t nextContext = 100;

void logLine(const std::string& line) {
  const char* file = std::getenv("WNQIPC_LOG");
  if (file == nullptr) return;
  if (std::FILE* f = std::fopen(file, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

bool failing(const char* entry) {
  const char* which = std::getenv("WNQIPC_FAIL");
  return which != nullptr && std::strcmp(which, entry) == 0;
}

int32_t answer(Cmcomp* comp, const char* entry, uint32_t number) {
  if (failing(entry)) {
    comp->returnCode = 8;
    comp->reasonCode = 4000 + number;
    comp->insertCount = 1;
    std::snprintf(comp->inserts[0], 72, "%04u", static_cast<unsigned>(number));
    return 8;
  }
  comp->returnCode = 0;
  comp->reasonCode = 0;
  return 0;
}

int32_t initEntry(uint32_t* context, Cmcomp* comp, uint32_t options) {
  *context = nextContext++;
  logLine("INIT " + std::to_string(*context) + " options=" + std::to_string(options));
  return answer(comp, "init", 0);
}

int32_t callEntry(uint32_t context, const char* application, int32_t count, void**,
                  unsigned char**, CmLinkDesc* link, Cmcomp* comp, CmSession*) {
  uint32_t protocol = link->Protocol, appType = link->AppType;
  logLine("CALL " + std::to_string(context) + " " + application + " count=" + std::to_string(count) +
          " protocol=" + std::to_string(protocol) + " apptype=" + std::to_string(appType));
  return answer(comp, "call", 1);
}

int32_t closeEntry(uint32_t context, Cmcomp* comp) {
  logLine("CLOSE " + std::to_string(context));
  return answer(comp, "close", 2);
}
int32_t commitEntry(uint32_t context, Cmcomp* comp) {
  logLine("COMMIT " + std::to_string(context));
  return answer(comp, "commit", 3);
}
int32_t rollbackEntry(uint32_t context, Cmcomp* comp) {
  logLine("ROLLBACK " + std::to_string(context));
  return answer(comp, "rollback", 4);
}

}  // namespace

extern "C" int32_t InitDriver(void** table) {
  logLine("InitDriver");
  table[kDriverInit] = reinterpret_cast<void*>(&initEntry);
  table[kDriverCall] = reinterpret_cast<void*>(&callEntry);
  table[kDriverClose] = reinterpret_cast<void*>(&closeEntry);
  table[kDriverCommit] = reinterpret_cast<void*>(&commitEntry);
  table[kDriverRollback] = reinterpret_cast<void*>(&rollbackEntry);
  return 0;
}
