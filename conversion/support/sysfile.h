// The system file layer of the record repository and the conversion tables: thin
// calls over the kernel's file services that report a 16-bit code from one small
// set, so callers pass it on unchanged.
//
// Opens for update or creation hold an exclusive open-file-description lock and
// opens for reading a shared one, so a second exclusive opener (in this process or
// another) is refused while the file is open. Paths may use "\" or "/"; a file
// that does not exist as named is looked up without regard to case.
#pragma once

#include <cstdint>

using SysFileHandle = int;
inline constexpr SysFileHandle kSysFileInvalid = -1;

// Codes of the layer (shared with the record repository and the table loaders).
enum : uint16_t {
  kSysOk = 0,
  kSysNotFound = 2,
  kSysCannotCreate = 6,
  kSysCannotOpen = 7,
  kSysCannotClose = 9,
  kSysReadFailed = 11,
  kSysWriteFailed = 12,
  kSysShortRead = 14,
};

uint16_t SysFileOpenRead(SysFileHandle* handle, const char* path);
uint16_t SysFileOpenUpdate(SysFileHandle* handle, const char* path);
uint16_t SysFileOpenCreate(SysFileHandle* handle, const char* path);
uint16_t SysFileRead(SysFileHandle handle, void* buffer, uint32_t count);
uint16_t SysFileWrite(SysFileHandle handle, const void* buffer, uint32_t count);
uint16_t SysFileSeek(SysFileHandle handle, uint32_t offset);
uint16_t SysFileTell(SysFileHandle handle, uint32_t* offset);
uint16_t SysFileFlush(SysFileHandle handle);
uint16_t SysFileClose(SysFileHandle handle);
uint16_t SysFileDelete(const char* path);
uint16_t SysFileSize(SysFileHandle handle, uint32_t* size);
// Joins directory (its own separator included; none: empty) and name, and copies
// the joined path into the buffer when it names an existing file or folder.
uint16_t SysFilePath(const char* name, const char* directory, char* buffer, uint16_t length);
const char* SysGetEnv(const char* name);

// Locks of the callers' structures: one thread uses each, so these do nothing.
uint16_t SysLockCreate(uint32_t* lock);
uint16_t SysLockDestroy(uint32_t lock);
uint16_t SysLockRequest(uint32_t lock);
uint16_t SysLockRelease(uint32_t lock);

// The path as it exists on disk ("\" made "/", found without regard to case when
// it does not exist as named); the path with "/" when nothing matches.
const char* SysResolvePath(const char* path, char* buffer, uint32_t length);
