// The conversion service's process-wide settings, its initialisation, its file
// look-up and its call trace. The service API library builds on these.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" {
// Initialises the service once per process (a failed attempt is repeated by the
// next call).
void CDRASRVI_Init(void);
}

namespace cdra {

inline constexpr const char* kConfigFileName = "QHVCDRA.CFG";
inline constexpr const char* kCcsidResourceName = "QHVCDRAC";
inline constexpr const char* kMethodTableName = "QHVCDRAG";
inline constexpr const char* kDirectoryVariable = "CDRASRV";
inline constexpr const char* kTraceVariable = "CDRASRV_API_TRACE";
inline constexpr const char* kDefaultDirectory = ".\\";
// Methods that name no module run in the algorithms module. It is a bare name, so
// the module loader finds it beside the service's own libraries.
inline constexpr const char* kDefaultModule = "qhvcdrac";
inline constexpr const char* kDefaultTraceFile = "CDRASRV.TRC";

struct Settings {
  char directory[256];
  uint16_t ccsidCacheCapacity;
  uint16_t methodCacheCapacity;
  uint16_t tableCapacity;
  uint8_t keepOpen;
  char defaultModule[256];
  char traceFileName[256];
  char configPath[256];
  char ccsidResourceBase[256];  // empty until found
  char methodTableBase[256];    // empty until found
  bool initialised;
  bool traceOn;
  FILE* trace;
};

Settings& settings();

// Called by initialisation once the settings are known, to allocate the service's
// caches and lists; a non-zero result fails the initialisation.
using AllocateHook = uint16_t (*)(const Settings&);
void setAllocateHook(AllocateHook hook);

// Finds a file or module `name` in `directory`, then in the folder named by the
// CDRASRV variable, then as the bare name; copies the path found (cut to
// length - 1 characters). 0, or 5 when none exists (buffer untouched).
uint16_t findInResourceDirectory(const char* name, const char* directory, char* buffer,
                                 uint32_t length);

// Forgets the initialisation (closing the trace), so tests can initialise again.
void resetServiceForTests();

// --- Trace -----------------------------------------------------------------
// Text builders (exact line formats) ...
std::string traceBlockStart(bool entry, const char* procedure, unsigned long pid,
                            unsigned long tid, unsigned year, unsigned month, unsigned day,
                            unsigned hour, unsigned minute, unsigned second,
                            unsigned millisecond);
std::string tracePicture(int32_t value);
std::string traceNumberLine(const char* label, int32_t value);
std::string traceNumberLines(const char* label, const int32_t* values, int32_t count);
std::string traceFeedBackLine(const char* label, int32_t status, int32_t reason);
std::string traceStringDump(const char* label, const void* data, int32_t length);
std::string traceBlockEnd();

// ... and writers that append them to the open trace (nothing while it is off).
// Begin and End return false when the service lock cannot be taken or released.
bool traceBegin(bool entry, const char* procedure);
void traceNumber(const char* label, int32_t value);
void traceNumbers(const char* label, const int32_t* values, int32_t count);
void traceFeedBack(const char* label, int32_t status, int32_t reason);
void traceString(const char* label, const void* data, int32_t length);
bool traceEnd();

}  // namespace cdra
