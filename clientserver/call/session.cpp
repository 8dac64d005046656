// Sessions, module binding, completion-block helpers and string utilities.
#include <unistd.h>

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "module_loader.h"
#include "paths.h"
#include "runtime.h"

namespace wnq {

// Keeps the life cycle of sessions and supplies the helpers the other units lean on: filling
// completion blocks, fixed-width text fields, file search and module lookup. currentSession is
// process-wide state: CMINIT shares it between callers by counting uses, and CMCLOSE tears a
// session down when its count reaches zero. Nothing here takes a lock around that state. Errors go
// through setError, which fail combines with the trace line.
CmSession* currentSession = nullptr;

void setError(Cmcomp* comp, uint32_t reason, std::initializer_list<std::string> inserts) {
  if (comp == nullptr) return;
  comp->returnCode = 8;
  comp->reasonCode = reason;
  uint32_t n = 0;
  for (const auto& text : inserts) {
    // A completion block holds ten inserts; further ones are dropped. Slots past insertCount keep
    // their old text, so readers must go by the count.
    if (n == 10) break;
    setField(comp->inserts[n], sizeof comp->inserts[n], text);
    ++n;
  }
  comp->insertCount = n;
}

// The block is filled before it is traced. The result is 8 even for a null comp, so callers can
// return this call directly.
int32_t fail(Cmcomp* comp, uint32_t reason, std::initializer_list<std::string> inserts) {
  setError(comp, reason, inserts);
  if (comp != nullptr) traceError(comp);
  return 8;
}

void setOk(Cmcomp* comp) {
  if (comp == nullptr) return;
  comp->returnCode = 0;
  comp->reasonCode = 0;
}

// The width bounds the scan, so a field filled to its last byte without a NUL is read correctly.
std::string fieldText(const char* field, size_t width) {
  size_t n = 0;
  while (n < width && field[n] != '\0') ++n;
  return std::string(field, n);
}

void setField(char* field, size_t width, const std::string& text) {
  if (width == 0) return;
  // One byte is kept for the NUL: "ABCDEFGHIJ" in a field of 8 becomes "ABCDEFG". Width 0 has to
  // leave earlier, or width - 1 would wrap around.
  size_t n = text.size() < width - 1 ? text.size() : width - 1;
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, width - n);
}

bool equalsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters for bytes above 127: a negative char is not a valid argument for toupper.
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool isPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

namespace {

// The folders searched for files the runtime looks up by name: the program's
// folder, this library's folder (installed beside it), the current folder,
// then PATH.
std::vector<std::string> searchFolders() {
  std::vector<std::string> folders;
  // Skips empty names and repeats, so the first place a folder appears decides its rank.
  auto add = [&](const std::string& f) {
    if (f.empty()) return;
    for (const auto& known : folders)
      if (known == f) return;
    folders.push_back(f);
  };
  add(platform::folderOf(nullptr));
  add(platform::folderOf(reinterpret_cast<const void*>(&CMINIT)));
  add(".");
  if (const char* path = std::getenv("PATH")) {
    std::string all = path;
    size_t start = 0;
    // A missing last colon is treated as if it stood at the end of the text; start then moves past
    // the size and ends the loop. "/a::/b" yields "/a" and "/b".
    while (start <= all.size()) {
      size_t end = all.find(':', start);
      if (end == std::string::npos) end = all.size();
      add(all.substr(start, end - start));
      start = end + 1;
    }
  }
  return folders;
}

// With the current folder /home, "./x" becomes "/home/x". If the current folder cannot be read,
// the path comes back unchanged.
std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return path;
  std::string p = path;
  if (p.rfind("./", 0) == 0) p = p.substr(2);
  return std::string(cwd) + "/" + p;
}

}  // namespace

std::string findOnSearchPath(const std::string& fileName) {
  if (fileName.empty()) return {};
  std::string name = platform::toSlashes(fileName);
  if (name.find('/') != std::string::npos) {
    // A name with a folder is taken as it stands.
    auto found = platform::findCaseInsensitive(name);
    return found ? absolute(*found) : std::string();
  }
  for (const auto& folder : searchFolders()) {
    auto found = platform::findCaseInsensitive(folder + "/" + name);
    // An unreadable match does not end the search; a later folder may still supply the file.
    if (found && access(found->c_str(), R_OK) == 0) return absolute(*found);
  }
  return {};
}

}  // namespace wnq

using namespace wnq;

extern "C" {

int32_t CMINIT(CmSession** session, Cmcomp* comp, uint32_t options, uint32_t* newSession) {
  trace(0, "CMINIT");
  trace(5, "* WNQ40API.DLL Service Level: DY");
  if (session == nullptr || comp == nullptr) {
    if (comp != nullptr) return fail(comp, kBadArgument, {"CMINIT"});
    return 8;
  }
  // A caller asks for a session of its own with a nonzero *newSession; otherwise the current one
  // is shared. That new session also becomes the current one.
  bool wantNew = newSession != nullptr && *newSession != 0;
  CmSession* s = nullptr;
  if (currentSession != nullptr && !wantNew) {
    s = currentSession;
  } else {
    s = new (std::nothrow) CmSession{};
    if (s == nullptr) return fail(comp, kNoMemory);
    // Options count only when a session is created; a caller that joins an existing one does not
    // change them.
    s->options = options;
    currentSession = s;
  }
  *session = s;
  // Each successful CMINIT adds one use, so each needs its own CMCLOSE.
  s->useCount += 1;
  readDumpSwitches();
  setOk(comp);
  tracef(5, "Session handle returned: %lx", reinterpret_cast<unsigned long>(s));
  trace(1, "CMINIT");
  return 0;
}

int32_t CMCLOSE(CmSession* session, Cmcomp* comp) {
  tracef(0, "CMCLOSE with session handle: %lx", reinterpret_cast<unsigned long>(session));
  // Until the last use is given back the session stays intact. Testing the count first keeps it
  // from dropping below zero.
  if (session != nullptr && session->useCount > 0 && --session->useCount == 0) {
    if (session->convState != nullptr && session->convDelete != nullptr)
      session->convDelete(session);
    // A driver is closed through its entry table, so the call has to come before the table is
    // deleted. The local block stands in when the caller passed no comp.
    for (auto& slot : session->drivers) {
      if (slot.loaded == 1 && slot.context != 0 && slot.table != nullptr) {
        Cmcomp own{};
        auto close = reinterpret_cast<CmDriverEnd>(slot.table[kDriverClose]);
        if (close != nullptr) close(slot.context, comp != nullptr ? comp : &own);
      }
      delete[] slot.table;
      slot.table = nullptr;
    }
    for (auto& vehicle : session->vehicles) {
      delete[] vehicle.table;
      vehicle.table = nullptr;
    }
    freeLinkCaches(session);
    // Without this the next CMINIT would hand out the deleted session.
    if (currentSession == session) currentSession = nullptr;
    delete session;
  }
  // Overwrites return and reason codes that a driver's close may have left in comp.
  setOk(comp);
  tracef(1, "CMCLOSE with session handle: %lx", reinterpret_cast<unsigned long>(session));
  return 0;
}

// Switches sessions without touching the use count. After a null handle the next CMINIT creates a
// session.
int32_t CMSetCurrentHandle(CmSession* session, Cmcomp* comp) {
  currentSession = session;
  if (comp != nullptr) std::memset(comp, 0, sizeof *comp);
  return 0;
}

int32_t loadModuleGetAddr(const char* module, const char* entry, void** address, Cmcomp* comp) {
  Cmcomp own{};
  // With a local block in place of a null comp, failures still reach the error trace.
  Cmcomp* c = comp != nullptr ? comp : &own;
  std::string name = module != nullptr ? module : "";
  std::string entryName = entry != nullptr ? entry : "";
  // Modules stay loaded for the life of the process, so the handle is not kept.
  platform::LoadError error;
  platform::ModuleHandle handle =
      platform::loadModule(name, &error, reinterpret_cast<const void*>(&loadModuleGetAddr));
  if (handle == nullptr) return fail(c, kNoModule, {name, std::to_string(error.code)});
  void* found = platform::findEntry(handle, entryName, &error);
  if (found == nullptr) return fail(c, kNoEntry, {entryName, name, std::to_string(error.code)});
  if (address != nullptr) *address = found;
  c->returnCode = 0;
  return 0;
}

int32_t loadServerGetAddr(void*, void*, void*, void*, uint32_t* out) {
  if (out != nullptr) *out = 0;
  return 0;
}

void StrLower(char*) {}

// Reverses count bytes, not elements: 01 02 03 04 becomes 04 03 02 01. An odd count leaves the
// middle byte where it is.
void EndianSwap(void* buffer, int32_t count) {
  if (buffer == nullptr || count < 2) return;
  auto* p = static_cast<unsigned char*>(buffer);
  for (int32_t i = 0, j = count - 1; i < j; ++i, --j) {
    unsigned char t = p[i];
    p[i] = p[j];
    p[j] = t;
  }
}

int32_t notCaseSenComp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int ca = std::tolower(static_cast<unsigned char>(*a));
    int cb = std::tolower(static_cast<unsigned char>(*b));
    // Ends at the first difference or when both texts end together; a shorter text compares as
    // smaller because its NUL is 0.
    if (ca != cb || ca == 0) return ca - cb;
  }
}

int32_t notCaseSenCompWLen(const char* a, const char* b, int32_t n) {
  for (int32_t i = 0; i < n; ++i, ++a, ++b) {
    int ca = std::tolower(static_cast<unsigned char>(*a));
    int cb = std::tolower(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
  return 0;
}

char* wnqSysStrupr(char* text) {
  if (text == nullptr) return text;
  for (char* p = text; *p != '\0'; ++p)
    *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return text;
}

int32_t CMGetFullPathName(const char* fileName, char* buffer) {
  if (fileName == nullptr || buffer == nullptr) return 0;
  std::string found = findOnSearchPath(fileName);
  // The buffer must hold 256 bytes, 255 characters and the NUL. A longer path is answered with 0
  // like a missing file, and the buffer is not written.
  if (found.empty() || found.size() > 255) return 0;
  std::memcpy(buffer, found.c_str(), found.size() + 1);
  return 1;
}

int32_t isWhiteSpace(int32_t c) { return c == ' ' || c == '\t' || c == '\n' ? 1 : 0; }

// *current is the character already read. On return it holds the first one that is not white
// space, or EOF, so nothing is lost for the next read.
int32_t skipWhiteSpace(std::FILE* stream, int32_t* current) {
  if (stream == nullptr || current == nullptr) return current != nullptr ? *current : 0;
  while (isWhiteSpace(*current) && !std::feof(stream)) *current = std::fgetc(stream);
  return *current;
}

// Expects 18 blank-padded bytes. A NUL is not a blank, so an empty C string gives 0.
int16_t isServerNameBlank(const char* field) {
  for (int i = 0; i < 18; ++i)
    if (field[i] != ' ') return 0;
  return 1;
}

int16_t isUseridBlank(const char* field) {
  for (int i = 0; i < 8; ++i)
    if (field[i] != ' ') return 0;
  return 1;
}

// The destination needs 19 bytes. Only trailing blanks go, and an all-blank field becomes an empty
// string.
void trimServerName(const char* field, char* destination) {
  int n = 18;
  while (n > 0 && field[n - 1] == ' ') --n;
  std::memcpy(destination, field, static_cast<size_t>(n));
  destination[n] = '\0';
}

// The result tells the source of the name: its length with the NUL when QYWRCVT gave it ("MYTAB"
// answers 6), and 0 for the name built from the language code.
int32_t getConvTableName(char* destination) {
  const char* table = std::getenv("QYWRCVT");
  if (table != nullptr && table[0] != '\0') {
    // The result goes into a descriptor's 12-byte name field.
    std::string name = std::string(table).substr(0, 11);
    std::memcpy(destination, name.c_str(), name.size() + 1);
    return static_cast<int32_t>(name.size()) + 1;
  }
  const char* nls = std::getenv("QYWRNLS");
  // Six characters behind the five-letter prefix make 11, which with the NUL just fills the
  // 12-byte field.
  std::string code = nls != nullptr && nls[0] != '\0' ? std::string(nls).substr(0, 6) : "ENU";
  std::string name = "UQKCN" + code;
  std::memcpy(destination, name.c_str(), name.size() + 1);
  return 0;
}

}  // extern "C"
