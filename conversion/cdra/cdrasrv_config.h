// The conversion service's configuration file QHVCDRA.CFG: up to seven values,
// each one record under a one-byte key in a VRECSTOR file of kind 0x4711. The
// handler's codes are its own (see each call).
#pragma once

#include <cstdint>

#include "VRECSTOR.h"

#define CDRASRV_CFG_KIND 0x4711u

enum CdraCfgKey : uint8_t {
  CDRASRV_CFG_DIRECTORY = 0,
  CDRASRV_CFG_CCSID_CACHE = 1,
  CDRASRV_CFG_METHOD_CACHE = 2,
  CDRASRV_CFG_TABLE_CACHE = 3,
  CDRASRV_CFG_KEEP_OPEN = 4,
  CDRASRV_CFG_DEFAULT_MODULE = 5,
  CDRASRV_CFG_TRACE_FILE = 6
};

extern "C" {
// 0 done; 2 the file cannot be opened (read, update); 8 no memory; 1 otherwise.
uint16_t CDRASRV_CfgHndlr_Open(VRecStorHandle** handle, const char* path, uint8_t mode);
// 0 done; 3 closing failed.
uint16_t CDRASRV_CfgHndlr_Close(VRecStorHandle** handle);
// 0 done; 5 key absent; 6 data longer than the room (first `room` bytes copied); 4 other.
uint16_t CDRASRV_CfgHndlr_Get(VRecStorHandle* handle, uint8_t key, uint32_t room, void* buffer,
                              uint32_t* dataLength);
// 0 done; 8 no memory; 4 the file refuses the change.
uint16_t CDRASRV_CfgHndlr_Put(VRecStorHandle* handle, uint8_t key, uint32_t dataLength,
                              const void* data);
// 0 done; 5 key absent; 4 other.
uint16_t CDRASRV_CfgHndlr_Delete(VRecStorHandle* handle, uint8_t key);
}
