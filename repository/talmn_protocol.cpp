/*
 * Holds the fixed lookup tables of the protocol, giving each opcode its name, calling form,
 * parameter limit and permission, and each log level its text. Both lookups accept any number and
 * return static data that callers must not free.
 */
#include "talmn_protocol.h"

namespace talmn {

const OpcodeInfo& opcodeInfo(uint32_t opcode) {
  // The opcode is the index, so entries must stay in the order of RepositoryOpcode, with
  // kLastOpcode matching the last one; a misplaced row would give later requests the wrong limits
  // and permissions. Rows without a fourth value get Permission::kAnyone from the default in
  // OpcodeInfo.
  static const OpcodeInfo kTable[] = {
      {"opNone", 0, 0},
      {"operationOpen", 2, 264, Permission::kVerifiedClient},
      {"operationClose", 1, 0},
      {"operationRead", 4, 8},
      {"operationWrite", 2, 32780},
      {"operationLock", 2, 8},
      {"operationUnlock", 2, 8},
      {"operationCreate", 2, 264, Permission::kVerifiedClient},
      {"operationGetEOF", 3, 0},
      {"operationMaxData", 3, 0},
      {"operationQuit", 1, 0},
      {"operationVerifyUser", 2, 32768},
      {"operationGetLocalIP", 3, 0},
      {"operationGetStatistics", 3, 0},
      {"operationGetConnectionList", 3, 0},
      {"operationGetConnectionStatistics", 4, 4},
      {"operationKillConnection", 2, 4, Permission::kStarter},
      {"operationStopTALMN", 1, 0, Permission::kStarter},
      {"operationLockAlt", 2, 8},
      {"operationInsert", 4, 32784},
      {"operationLogLevel", 2, 4, Permission::kStarter},
      {"operationGetLockList", 4, 4},
      {"operationLockAndRead", 4, 12},
      {"operationWriteAndUnlock", 4, 32788},
      {"operationGetOptions", 3, 0},
      {"operationGetVersion", 3, 0},
      {"operationGetVolumeSpace", 4, 260},
      {"operationReadRecord", 5, 8},
      {"operationQueryServerType", 3, 0},
      {"operationQueryPasswdChecking", 3, 0},
      {"operationFlush", 1, 0},
      {"operationQueryMaxLibrarySize", 3, 0},
      {"operation16GbGetEOF", 3, 0},
      {"operation16GbInsert", 4, 32788},
      {"operation16GbLockAndRead", 4, 16},
      {"operation16GbLock", 2, 12},
      {"operation16GbRead", 4, 12},
      {"operation16GbReadRecord", 5, 12},
      {"operation16GbUnlock", 2, 12},
      {"operation16GbWrite", 2, 32784},
      {"operationGetMaxLibrarySize", 4, 260},
      {"operationFindFirst", 1, 0},
      {"operationFindNext", 1, 0},
      {"operationGetCWD", 3, 0, Permission::kVerifiedClient},
      {"operationSetCWD", 4, 260, Permission::kVerifiedClient},
      {"operationFileCompare", 4, 528, Permission::kVerifiedClient},
      {"operationGetDirList", 4, 260, Permission::kVerifiedClient},
      {"operation16GbLargeLock", 2, 16},
      {"operation16GbLargeUnlock", 2, 16},
  };
  // An unknown opcode, such as 49, gets the opNone entry with form 0, so the reference is valid
  // for any input.
  return opcode <= kLastOpcode ? kTable[opcode] : kTable[0];
}

const char* logLevelName(uint32_t level) {
  static const char* const kNames[] = {"Information", "Warning", "Error", "Debug"};
  // Levels from 4 up give a null pointer, which callers must check before using it as a string.
  return level < 4 ? kNames[level] : nullptr;
}

}  // namespace talmn
