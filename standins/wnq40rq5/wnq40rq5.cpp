// Stand-in relational-database vehicle: connect, commit and rollback log what
// they are asked to the file WNQRQ5_LOG names. WNQRQ5_FAIL names one entry
// ("connect", "commit" or "rollback") that answers return code 8 with reason
// 5000 + the entry's number. The password is never logged, only whether one
// was given.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wnq40api.h"

namespace {

void logLine(const std::string& line) {
  const char* file = std::getenv("WNQRQ5_LOG");
  if (file == nullptr) return;
  if (std::FILE* f = std::fopen(file, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

int32_t answer(Cmcomp* comp, const char* entry, uint32_t number) {
  const char* which = std::getenv("WNQRQ5_FAIL");
  if (which != nullptr && std::strcmp(which, entry) == 0) {
    comp->returnCode = 8;
    comp->reasonCode = 5000 + number;
    comp->insertCount = 1;
    std::snprintf(comp->inserts[0], 72, "%04u", static_cast<unsigned>(number));
    return 8;
  }
  comp->returnCode = 0;
  comp->reasonCode = 0;
  return 0;
}

int32_t connectEntry(CmSession*, uint32_t* options, const char* userId, const char* password,
                     const char*, char*, char*, const char* verb, void*, Cmcomp* comp, int32_t) {
  bool hasPassword = false;
  for (int i = 0; i < 8 && password != nullptr; ++i)
    if (password[i] != '\0' && password[i] != ' ') hasPassword = true;
  logLine("CONNECT user=" + std::string(userId, strnlen(userId, 8)) +
          " password=" + (hasPassword ? "given" : "none") + " verb=" + verb +
          " options=" + std::to_string(options != nullptr ? *options : 0));
  return answer(comp, "connect", 0);
}

int32_t commitEntry(CmSession*, Cmcomp* comp, void*) {
  logLine("COMMIT");
  return answer(comp, "commit", 1);
}

int32_t rollbackEntry(CmSession*, Cmcomp* comp, void*) {
  logLine("ROLLBACK");
  return answer(comp, "rollback", 2);
}

}  // namespace

extern "C" int32_t InitRQ5Veh(void** table) {
  logLine("InitRQ5Veh");
  table[kVehicleConnect] = reinterpret_cast<void*>(&connectEntry);
  table[kVehicleCommit] = reinterpret_cast<void*>(&commitEntry);
  table[kVehicleRollback] = reinterpret_cast<void*>(&rollbackEntry);
  return 0;
}
