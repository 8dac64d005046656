// What the per-part checks share: the data type codes, the message filing with
// its severity bookkeeping, and the store-members flag. Private to this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "esf_internal.h"

namespace esf {

enum : uint8_t {
  kDataBin = 0, kDataCha, kDataDbcs, kDataHex, kDataMix, kDataNum, kDataNumc, kDataPack, kDataPacf, kDataUnicode,
  kDataTypeCount,
};
inline bool numericType(uint8_t type) {
  return type == kDataBin || type == kDataNum || type == kDataNumc || type == kDataPack || type == kDataPacf;
}
inline bool doubleByteType(uint8_t type) { return type == kDataDbcs || type == kDataUnicode; }

// The type's name blank-padded to 7 characters (seven blanks for a code
// outside the table).
inline void typeName7(uint8_t type, char out[7]) {
  std::memset(out, ' ', 7);
  if (type < kDataTypeCount) std::memcpy(out, aszDataTypes[type], strnlen(aszDataTypes[type], 7));
}

inline constexpr uint32_t kCheckStop = 20;
inline constexpr uint8_t kStoreMembers = 0x40;  // ImportState::flags

// Files a check's messages and keeps its result: each message raises the
// result to its level (a warning of level 0 leaves it), and a message the list
// could not take makes it 20, after which nothing more is filed.
class CheckReport {
 public:
  explicit CheckReport(ProcedureContext* env) : env_(env) {}

  // Two text inserts at most; a null text ends the list.
  bool file(uint16_t number, uint32_t level, uint32_t line = 0, const char* text1 = nullptr, uint16_t length1 = 0,
            const char* text2 = nullptr, uint16_t length2 = 0) {
    MessageInsert inserts[2] = {{nullptr, text1, length1, 'C', 0}, {nullptr, text2, length2, 'C', 0}};
    const uint16_t count = text1 == nullptr ? 0 : text2 == nullptr ? 1 : 2;
    if (count == 2) inserts[0].next = &inserts[1];
    return fileInserts(number, level, line, count > 0 ? inserts : nullptr, count);
  }
  // Inserts of any type, chained by the caller.
  bool fileInserts(uint16_t number, uint32_t level, uint32_t line, MessageInsert* inserts, uint16_t count) {
    if (stopped()) return false;
    MessageBlock block{{'C', 'M'}, number, line, 0, count, inserts};
    const uint32_t rc = QYWUTY4M(env_, nullptr, nullptr, &block, "1");
    env_->lastResult = rc;
    if (rc >= kCheckStop) {
      result_ = kCheckStop;
      return false;
    }
    raise(level);
    return true;
  }
  void raise(uint32_t level) {
    if (level > result_) result_ = level;
  }
  bool stopped() const { return result_ >= kCheckStop; }
  uint32_t result() const { return result_; }

 private:
  ProcedureContext* env_;
  uint32_t result_ = 0;
};

// Files the fault VALVNAME answered for a name (113, 114 or 115, level 8) at
// `line`, with three inserts: the keyword that gave the name (8 characters at
// most), the name as written (`field` characters at most, blanks dropped) and
// what a name of kind `kind` may be: its longest length (115) or its
// characters and longest length (113, 114). False once the list is full.
bool fileNameFault(CheckReport& report, uint16_t number, uint32_t line, const char* keyword, const char* name,
                   size_t field, uint8_t kind);

// A zeroed record of the run memory (the import arena), which lives until the
// run ends; null, with 102 in the run's message area, when there is none.
template <typename T>
T* runRecord(ProcedureContext* env) {
  void* out = nullptr;
  uint32_t code = 0;
  const uint16_t size = sizeof(T);
  QYWPLMAL(&env->importArena, &size, &out, &code);
  env->importArenaCode = code;
  if (code != 0 || out == nullptr) {
    setMessageArea(env, kEsfNoMemory);
    return nullptr;
  }
  std::memset(out, 0, sizeof(T));
  return static_cast<T*>(out);
}

inline void clearStoreMembers(ProcedureContext* env) {
  if (ImportState* state = contextState(env)) state->flags &= static_cast<uint8_t>(~kStoreMembers);
}

}  // namespace esf
