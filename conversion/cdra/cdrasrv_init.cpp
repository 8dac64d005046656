/*
 * Fills the one process-wide Settings object. CDRASRVI_Init lays down defaults, overlays them with
 * values from the configuration file, initialises DYNBIND, opens the trace, runs the registered
 * hook and then looks up two resource files. The steps build on each other: the trace needs the
 * configured file name, and the resource look-up needs the configured directory. The initialised
 * flag is set last, so an attempt that stops early is run again from the defaults by the next
 * call.
 */
#include <cstring>

#include "cdrasrv_config.h"
#include "cdrasrv_service.h"
#include "dynbind.h"
#include "paths.h"
#include "sysfile.h"

namespace cdra {

namespace {

Settings theSettings{};
AllocateHook allocateHook = nullptr;

// Cuts to room - 1 bytes so that the NUL fits: 300 characters into a 256-byte field keep the first
// 255. room must be at least 1.
void copyCut(char* to, size_t room, const std::string& text) {
  size_t n = text.size() < room - 1 ? text.size() : room - 1;
  std::memcpy(to, text.data(), n);
  to[n] = '\0';
}

bool endsWithSeparator(const std::string& s) {
  return !s.empty() && (s.back() == '\\' || s.back() == '/');
}

std::string joinDirectory(const std::string& directory, const char* name) {
  // A directory that ends in its own separator (the default ".\") gets no second one.
  return endsWithSeparator(directory) ? directory + name : directory + "\\" + name;
}

bool exists(const std::string& path) {
  return SysFilePath(path.c_str(), nullptr, nullptr, 0) == 0;
}

// Leaves trace, traceOn and initialised alone, which is why CDRASRVI_Init deals with an open trace
// before calling this.
void setDefaults(Settings& s) {
  copyCut(s.directory, sizeof s.directory, kDefaultDirectory);
  s.ccsidCacheCapacity = s.methodCacheCapacity = s.tableCapacity = 10;
  s.keepOpen = 1;
  copyCut(s.defaultModule, sizeof s.defaultModule, kDefaultModule);
  copyCut(s.traceFileName, sizeof s.traceFileName, kDefaultTraceFile);
  copyCut(s.configPath, sizeof s.configPath, std::string(kDefaultDirectory) + kConfigFileName);
  s.ccsidResourceBase[0] = s.methodTableBase[0] = '\0';
}

// A text value: the stored bytes must hold their NUL within the 256 bytes.
bool readText(VRecStorHandle* cfg, uint8_t key, char* into, size_t room) {
  // Anything but a complete read is refused, including a value longer than 256 bytes, and then
  // `into` stays as it was.
  char buf[256] = {};
  uint32_t length = 0;
  if (CDRASRV_CfgHndlr_Get(cfg, key, sizeof buf, buf, &length) != 0) return false;
  // The search covers just the stored bytes. The zeros that buf starts with would otherwise pass
  // for a terminator: "abc" stored as three bytes is refused, and so is an empty value.
  if (std::memchr(buf, '\0', length) == nullptr) return false;
  copyCut(into, room, buf);
  return true;
}

// A number value keeps its default unless the stored data has exactly its width.
template <class T>
void readNumber(VRecStorHandle* cfg, uint8_t key, T* into) {
  unsigned char buf[sizeof(T)] = {};
  uint32_t length = 0;
  if (CDRASRV_CfgHndlr_Get(cfg, key, sizeof buf, buf, &length) != 0 || length != sizeof(T))
    return;
  // The lowest byte is stored first, whatever the host's order: 0A 00 gives 10 and 00 01 gives
  // 256.
  T value = 0;
  for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | T(buf[i]) << (8 * i));
  *into = value;
}

bool readConfiguration(Settings& s) {
  const char* envDir = SysGetEnv(kDirectoryVariable);
  std::string candidate =
      envDir != nullptr ? joinDirectory(envDir, kConfigFileName) : std::string(kConfigFileName);
  // If no such file exists, configPath keeps the default ".\QHVCDRA.CFG" and that path is opened
  // instead.
  if (exists(candidate)) copyCut(s.configPath, sizeof s.configPath, candidate);
  VRecStorHandle* cfg = nullptr;
  uint16_t rc = CDRASRV_CfgHndlr_Open(&cfg, s.configPath, VRECSTOR_READ);
  if (rc == 2) return true;  // no configuration: the defaults hold
  if (rc != 0) return false;
  // For the module name below, the text is copied before its content is tested, so a refused value
  // must be overwritten with the default.
  if (!readText(cfg, CDRASRV_CFG_DIRECTORY, s.directory, sizeof s.directory))
    copyCut(s.directory, sizeof s.directory, kDefaultDirectory);
  // The default module is loaded by name: a value with a folder in it is refused.
  if (!readText(cfg, CDRASRV_CFG_DEFAULT_MODULE, s.defaultModule, sizeof s.defaultModule) ||
      s.defaultModule[0] == '\0' || std::strpbrk(s.defaultModule, "/\\") != nullptr)
    copyCut(s.defaultModule, sizeof s.defaultModule, kDefaultModule);
  if (!readText(cfg, CDRASRV_CFG_TRACE_FILE, s.traceFileName, sizeof s.traceFileName))
    copyCut(s.traceFileName, sizeof s.traceFileName, kDefaultTraceFile);
  readNumber(cfg, CDRASRV_CFG_CCSID_CACHE, &s.ccsidCacheCapacity);
  readNumber(cfg, CDRASRV_CFG_METHOD_CACHE, &s.methodCacheCapacity);
  readNumber(cfg, CDRASRV_CFG_TABLE_CACHE, &s.tableCapacity);
  readNumber(cfg, CDRASRV_CFG_KEEP_OPEN, &s.keepOpen);
  CDRASRV_CfgHndlr_Close(&cfg);
  return true;
}

// Only the presence of the variable counts, not its value. A trace file that cannot be opened
// leaves tracing off and does not fail the initialisation. Mode "w" empties an existing file.
void openTrace(Settings& s) {
  s.traceOn = false;
  if (SysGetEnv(kTraceVariable) == nullptr || s.traceFileName[0] == '\0') return;
  std::string path = platform::toSlashes(s.traceFileName);
  s.trace = std::fopen(path.c_str(), "w");
  s.traceOn = s.trace != nullptr;
}

// The base path of a resource: the file "<name>.R" found, less its ".R".
void findResource(const Settings& s, const char* name, char* base, size_t room) {
  char found[256];
  std::string file = std::string(name) + ".R";
  // A resource that is not found leaves base empty and is no failure; initialisation still
  // completes.
  if (findInResourceDirectory(file.c_str(), s.directory, found, sizeof found) != 0) return;
  size_t n = std::strlen(found);
  if (n < 2) return;
  // Drops the two characters of ".R", so ".\QHVCDRAC.R" becomes ".\QHVCDRAC".
  found[n - 2] = '\0';
  copyCut(base, room, found);
}

}  // namespace

Settings& settings() { return theSettings; }

void setAllocateHook(AllocateHook hook) { allocateHook = hook; }

uint16_t findInResourceDirectory(const char* name, const char* directory, char* buffer,
                                 uint32_t length) {
  if (name == nullptr) return 5;
  std::string candidate = joinDirectory(directory ? directory : "", name);
  if (!exists(candidate)) {
    const char* envDir = SysGetEnv(kDirectoryVariable);
    // The bare name is tried only while the variable is unset.
    candidate = envDir != nullptr ? joinDirectory(envDir, name) : std::string(name);
    if (!exists(candidate)) return 5;
  }
  // A null buffer or a zero length turns the call into a plain test for existence.
  if (buffer != nullptr && length > 0) copyCut(buffer, length, candidate);
  return 0;
}

// The allocate hook is kept, so the next initialisation calls it again.
void resetServiceForTests() {
  if (theSettings.trace != nullptr) std::fclose(theSettings.trace);
  theSettings = Settings{};
}

}  // namespace cdra

// Returns nothing: callers learn of success from settings().initialised.
extern "C" void CDRASRVI_Init(void) {
  using namespace cdra;
  Settings& s = theSettings;
  if (s.initialised) return;
  if (s.trace != nullptr) {  // left open by an attempt that failed later
    std::fclose(s.trace);
    s.trace = nullptr;
  }
  setDefaults(s);
  if (!readConfiguration(s)) return;
  if (DYNBIND_Init() != 0) return;
  openTrace(s);
  // The hook runs before the look-ups, so it sees both resource base paths empty. If it fails, the
  // next attempt calls it again.
  if (allocateHook != nullptr && allocateHook(s) != 0) return;
  findResource(s, kCcsidResourceName, s.ccsidResourceBase, sizeof s.ccsidResourceBase);
  findResource(s, kMethodTableName, s.methodTableBase, sizeof s.methodTableBase);
  s.initialised = true;
}
