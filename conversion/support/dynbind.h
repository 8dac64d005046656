// dynbind: loads modules by name on first use, looks entry points up by name and
// keeps both registered, with a use count per entry point, until the caller lets
// them go. A module may export "DYNBIND_Init" (called right after loading) and
// "DYNBIND_Exit" (called before unloading), each taking nothing and returning a
// 16-bit code. Module and entry names are compared exactly (case matters); a
// module name is a bare name, never a path. Every operation returns a 16-bit code.
#pragma once

#include <cstdint>

#ifdef __cplusplus
extern "C" {
#endif

enum DynBindCode {
  DYNBIND_OK = 0,
  DYNBIND_NO_MEMORY = 1,
  DYNBIND_NO_ENTRY = 2,       // the module does not export the entry point
  DYNBIND_NOT_REGISTERED = 3, // DeRegister: unknown or unused; GetSymbol: cannot register
  DYNBIND_BAD_ARGUMENT = 4,   // DeRegisterModule: not loaded; names missing or too long
  DYNBIND_IN_USE = 5,
  DYNBIND_LOCK_FAILED = 6,
  DYNBIND_UNLOCK_FAILED = 7,
  DYNBIND_CANNOT_LOAD = 11
};

#define DYNBIND_MODULE_NAME_MAX 255
#define DYNBIND_SYMBOL_NAME_MAX 63

uint16_t DYNBIND_Init(void);
uint16_t DYNBIND_GetSymbol(const char* module, const char* entry, void** address);
uint16_t DYNBIND_DeRegister(void* address);
uint16_t DYNBIND_DeRegisterModule(const char* module, uint8_t force);
uint16_t DYNBIND_Cleanup(void);

#ifdef __cplusplus
}
#endif
