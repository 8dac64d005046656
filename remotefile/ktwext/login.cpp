// Logon entries: lines of "machine T login U password P" kept in the shared
// login page. Each operation copies the page into the login file ktwlog.ktw,
// works on the file with ordinary text I/O and copies it back; an OFD lock on a
// file beside it keeps two processes' operations apart.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "detached_start.h"
#include "file_lock.h"
#include "ktwext_internal.h"
#include "named_section.h"
#include "output_file.h"
#include "wait_setting.h"

namespace ktwext {

namespace {

constexpr const char* kPageName = "KtwSyspageMappingObject";
constexpr const char* kLoginFile = "ktwlog.ktw";
constexpr const char* kLockFile = "ktwlog.lck";
constexpr const char* kKeeperProgram = "KTWDMON";
constexpr const char* kKeeperWaitVariable = "KTW_KEEPER_WAIT_MS";
constexpr unsigned kKeeperWaitMs = 5000;
constexpr std::size_t kPageText = KTW_LOGIN_PAGE_SIZE - 1;
constexpr std::size_t kLine = KTW_LOGIN_LINE_SIZE;
constexpr std::size_t kLongestTarget = KTW_LOGIN_TARGET_SIZE - 1;
constexpr std::size_t kLongestUser = KTW_LOGIN_USER_SIZE - 1;
constexpr std::size_t kLongestPassword = KTW_LOGIN_PASSWORD_SIZE - 1;
constexpr std::size_t kPasswordBytes = 8;
constexpr auto kLockPatience = std::chrono::seconds(20);

constexpr uint16_t kMsgUserFolder = 50;
constexpr uint16_t kMsgCloseTemporary = 53;
constexpr uint16_t kMsgListHead = 55;
constexpr uint16_t kMsgListEntry = 56;
constexpr uint16_t kMsgListNone = 57;
constexpr uint16_t kMsgUserMissing = 64;
constexpr uint16_t kMsgPasswordMissing = 65;
constexpr uint16_t kMsgNoEntry = 66;
constexpr uint16_t kMsgLoginStorage = 76;
// The entries would no longer fit in the login page; the update is refused.
constexpr uint16_t kMsgPageFull = 135;
constexpr uint16_t kLogonMissing = 8;

enum Description : int16_t {
#define KTW_LOGIN_DESCRIPTION(name, number, text) name = number,
#include "logindesc.def"
#undef KTW_LOGIN_DESCRIPTION
};

// The login operation in progress in this process.
struct LoginState {
  bool open = false;
  int lockFd = -1;
  std::string folder;
  std::string entry;      // the current entry's text
  std::string readAhead;  // text read past the current entry
  void reset() {
    if (lockFd >= 0) ::close(lockFd);
    *this = LoginState{};
  }
};

LoginState& login() {
  static LoginState s;
  return s;
}

uint16_t systemFailure(const char* routine, const char* call, int16_t description) {
  SC_Setup(routine, call, description);
  sKTWErrorMessage = kMsgSystemCall;
  return kFailure;
}

std::string loginPath() { return folderFile(login().folder.c_str(), kLoginFile); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The next token at or after *p; empty at the end.
std::string token(const char** p) {
  while (**p != '\0' && isBlank(**p)) ++*p;
  const char* start = *p;
  while (**p != '\0' && !isBlank(**p)) ++*p;
  return std::string(start, *p);
}

// Where the token "machine" starts in a line, or npos.
std::size_t machineToken(const std::string& line) {
  for (std::size_t at = line.find("machine"); at != std::string::npos;
       at = line.find("machine", at + 1)) {
    bool startOk = at == 0 || isBlank(line[at - 1]);
    std::size_t after = at + 7;
    bool endOk = after >= line.size() || isBlank(line[after]);
    if (startOk && endOk) return at;
  }
  return std::string::npos;
}

bool readLine(FILE* file, std::string* line) {
  char buffer[kLine];
  if (std::fgets(buffer, sizeof buffer, file) == nullptr) return false;
  line->assign(buffer);
  return true;
}

bool writeText(FILE* file, const std::string& text) {
  return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// Takes the lock beside the login file, waiting a bounded time for another
// process's operation to end.
bool takeLock() {
  LoginState& s = login();
  std::string path = folderFile(s.folder.c_str(), kLockFile);
  auto deadline = std::chrono::steady_clock::now() + kLockPatience;
  while (true) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (platform::lockWholeFile(fd, true) && platform::descriptorNamesPath(fd, path.c_str())) {
      s.lockFd = fd;
      return true;
    }
    ::close(fd);
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

uint16_t openPage(platform::NamedSection* page) {
  int rc = platform::openSection(kPageName, KTW_LOGIN_PAGE_SIZE, page);
  if (rc == ENOENT) {
    // No page yet: start the keeper that holds it and give it time to make it.
    if (platform::findOnPath(kKeeperProgram).empty() ||
        platform::startDetached(kKeeperProgram, nullptr) != 0)
      return systemFailure("CopyFrom_System_To_Login_File()", "CreateProcess", kDescKeeper);
    platform::sleepMilliseconds(platform::waitMilliseconds(kKeeperWaitVariable, kKeeperWaitMs));
    rc = platform::openSection(kPageName, KTW_LOGIN_PAGE_SIZE, page);
  }
  if (rc != 0)
    return systemFailure("CopyFrom_System_To_Login_File()", "OpenFileMapping", kDescOpenPage);
  return kOk;
}

std::string pageText(const platform::NamedSection& page) {
  const char* text = reinterpret_cast<const char*>(page.data());
  return std::string(text, strnlen(text, kPageText));
}

uint16_t copyPageToFile() {
  platform::NamedSection page;
  uint16_t rc = openPage(&page);
  if (rc != kOk) return rc;
  std::string text = pageText(page);
  // The login file is ours to make: a pipe or a device under its name would
  // hold the tool or hand back other bytes than the page's, so it is left
  // alone and the failure names the name as taken.
  if (!platform::regularOrAbsent(loginPath())) {
    struct stat st {};
    errno = ::stat(loginPath().c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
    return systemFailure("CopyFrom_System_To_Login_File()", "CreateFile", kDescMakeLogin);
  }
  int fd = ::open(loginPath().c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return systemFailure("CopyFrom_System_To_Login_File()", "CreateFile", kDescMakeLogin);
  fchmod(fd, 0600);
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!written)
    return systemFailure("CopyFrom_System_To_Login_File()", "WriteFile", kDescMakeLogin);
  return kOk;
}

uint16_t copyFileToPage() {
  std::string path = loginPath();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return systemFailure("CopyFrom_Login_To_System_File()", "CreateFile", kDescOpenLogin);
  char text[KTW_LOGIN_PAGE_SIZE] = {};
  std::size_t length = std::fread(text, 1, kPageText, f);
  std::fclose(f);
  platform::NamedSection page;
  uint16_t rc = openPage(&page);
  if (rc != kOk) return rc;
  std::memset(page.data(), 0, KTW_LOGIN_PAGE_SIZE);
  std::memcpy(page.data(), text, strnlen(text, length));
  page.flush();
  ::unlink(path.c_str());
  return kOk;
}

// The next entry of the login text: a "machine" line and the lines after it up
// to the next "machine" token. Text before the first entry goes to `copy`.
// Empty at the end of the text.
bool nextEntry(FILE* file, FILE* copy, std::string* entry) {
  LoginState& s = login();
  *entry = s.readAhead;
  s.readAhead.clear();
  std::string line;
  while (entry->empty()) {
    if (!readLine(file, &line)) return true;
    std::size_t at = machineToken(line);
    const char* p = line.c_str();
    if (at != std::string::npos && token(&p) == "machine") {
      *entry = line;
    } else if (copy != nullptr && !writeText(copy, line)) {
      return false;
    }
  }
  while (readLine(file, &line)) {
    std::size_t at = machineToken(line);
    if (at != std::string::npos) {
      s.readAhead = line.substr(at);
      line.resize(at);
    }
    // The entry keeps to its buffer; text past it is not part of any entry.
    std::size_t room = kLine - 1 > entry->size() ? kLine - 1 - entry->size() : 0;
    entry->append(line, 0, std::min(room, line.size()));
    if (at != std::string::npos) break;
  }
  return true;
}

// Parses "machine T login U [password P]"; false when the entry is not valid.
bool parseEntry(const std::string& text, LoginEntry* entry) {
  *entry = LoginEntry{};
  const char* p = text.c_str();
  if (token(&p) != "machine") return false;
  std::string target = token(&p);
  if (target.empty() || target.size() > kLongestTarget) return false;
  if (token(&p) != "login") return false;
  std::string user = token(&p);
  if (user.empty() || user.size() > kLongestUser) return false;
  const char* afterUser = p;
  std::string password;
  if (token(&p) == "password") {
    password = token(&p);
    if (password.size() > kLongestPassword) return false;
  } else {
    p = afterUser;
  }
  copyField(entry->target, sizeof entry->target, target.c_str());
  copyField(entry->userId, sizeof entry->userId, user.c_str());
  copyField(entry->password, sizeof entry->password, password.c_str());
  entry->rest = text.c_str() + (p - text.c_str());
  return true;
}

uint16_t copyRest(FILE* from, FILE* to) {
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, from)) > 0)
    if (std::fwrite(buffer, 1, n, to) != n)
      return systemFailure("CopyAFile()", "fwrite", kDescCopyWrite);
  if (std::ferror(from)) return systemFailure("CopyAFile()", "fread", kDescRead);
  return kOk;
}

// Rewrites the login text with the target's entry replaced (or appended), or
// removed when `remove` is set.
uint16_t update(const char* target, bool remove, const std::string& newEntry) {
  FILE* file = nullptr;
  uint16_t rc = OpenTest(&file, remove ? "r+" : "r");
  if (rc != kOk) {
    CloseTest(file);
    return rc;
  }
  std::string temporary = folderFile(login().folder.c_str(), "logXXXXXX");
  int fd = mkstemp(temporary.data());
  FILE* temp = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (temp == nullptr) {
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temporary.c_str());
    }
    CloseTest(file);
    return systemFailure(remove ? "DeleteEntry()" : "AddEntry()", "GetTempFileName",
                         kDescOpenTemporary);
  }
  LoginEntry entry{};
  uint16_t found = FindEntry(target, &entry, file, temp);
  bool ok = true;
  if (remove && found != kOk) {
    rc = kError;
    sKTWErrorMessage = kMsgNoEntry;
    ok = false;
  }
  if (ok) {
    ok = writeText(temp, newEntry);
    if (ok && found == kOk) {
      ok = writeText(temp, entry.rest) && writeText(temp, login().readAhead) &&
           copyRest(file, temp) == kOk;
    } else if (ok && !remove) {
      ok = writeText(temp, "\n");
    }
    if (!ok && rc == kOk) rc = systemFailure("AddEntry()", "fwrite", kDescWriteEntry);
  }
  bool closed = std::fclose(temp) == 0;
  if (ok && !closed) {
    sKTWErrorMessage = kMsgCloseTemporary;
    rc = kFailure;
    ok = false;
  }
  std::fclose(file);
  if (ok) {
    struct stat st {};
    if (::stat(temporary.c_str(), &st) != 0 || static_cast<std::size_t>(st.st_size) > kPageText) {
      // The page could not hold the new text: the entries stay as they were.
      sKTWErrorMessage = kMsgPageFull;
      rc = kFailure;
    } else if (::rename(temporary.c_str(), loginPath().c_str()) != 0) {
      rc = systemFailure("AddEntry()", "CopyFile", kDescReplace);
    }
  }
  ::unlink(temporary.c_str());
  uint16_t closeRc = CloseTest(nullptr);
  return rc != kOk ? rc : closeRc;
}

}  // namespace

}  // namespace ktwext

using namespace ktwext;

extern "C" void ScramblePassword(char* password) {
  if (password == nullptr) return;
  for (std::size_t i = 0; i < kPasswordBytes && password[i] != '\0'; ++i) {
    auto byte = static_cast<unsigned char>(password[i]);
    if (byte != KTW_PASSWORD_SCRAMBLE) password[i] = static_cast<char>(byte ^ KTW_PASSWORD_SCRAMBLE);
  }
}

extern "C" uint16_t ConvertEscapeCharacters(const char* text, char* out, uint32_t room) {
  if (out == nullptr || room == 0) return kFailure;
  std::string escaped;
  for (const char* p = text ? text : ""; *p != '\0'; ++p) {
    if (*p == '\n')
      escaped += "\\n";
    else if (*p == '\t')
      escaped += "\\t";
    else
      escaped += *p;
  }
  return copyField(out, room, escaped.c_str()) ? kOk : kError;
}

extern "C" void ExpandEscapes(char* text) {
  if (text == nullptr) return;
  char* out = text;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '\\' && (p[1] == 't' || p[1] == 'n')) {
      *out++ = p[1] == 't' ? '\t' : '\n';
      ++p;
    } else {
      *out++ = *p;
    }
  }
  *out = '\0';
}

extern "C" uint16_t OpenTest(FILE** file, const char* mode) {
  if (file == nullptr || mode == nullptr) return kFailure;
  *file = nullptr;
  LoginState& s = login();
  s.reset();
  const char* user = std::getenv("KTWUSER");
  if (user != nullptr && *user != '\0') {
    struct stat st {};
    if (::stat(user, &st) != 0 || !S_ISDIR(st.st_mode)) {
      sKTWErrorMessage = kMsgUserFolder;
      return kFailure;
    }
  }
  s.folder = userFolder();
  if (!takeLock()) return systemFailure("OpenTest()", "LockFile", kDescOpenLogin);
  uint16_t rc = copyPageToFile();
  if (rc != kOk) {
    // Only a login file this run may have made goes: never a node in its way.
    if (platform::regularOrAbsent(loginPath())) ::unlink(loginPath().c_str());
    return rc;
  }
  s.open = true;
  *file = std::fopen(loginPath().c_str(), mode);
  if (*file == nullptr) {
    sKTWErrorMessage = kMsgLoginStorage;
    return errno == ENOENT ? kError : systemFailure("OpenTest()", "fopen", kDescOpenLogin);
  }
  return kOk;
}

extern "C" uint16_t CloseTest(FILE* file) {
  LoginState& s = login();
  if (file != nullptr) std::fclose(file);
  uint16_t rc = kOk;
  if (s.open) rc = copyFileToPage();
  s.reset();
  return rc;
}

extern "C" uint16_t FindEntry(const char* target, LoginEntry* entry, FILE* file, FILE* copy) {
  if (target == nullptr || entry == nullptr || file == nullptr) return kError;
  LoginState& s = login();
  while (true) {
    if (!nextEntry(file, copy, &s.entry))
      return systemFailure("FindEntry()", "fwrite", kDescWriteEntry);
    if (s.entry.empty()) break;
    if (parseEntry(s.entry, entry) && std::strcmp(entry->target, target) == 0) return kOk;
    if (copy != nullptr && !writeText(copy, s.entry))
      return systemFailure("FindEntry()", "fwrite", kDescWriteEntry);
  }
  *entry = LoginEntry{};
  sKTWErrorMessage = kMsgNoEntry;
  return kError;
}

extern "C" uint16_t AddEntry(const char* target, const char* userId,
                             const char* scrambledPassword) {
  if (target == nullptr || *target == '\0' || std::strlen(target) > kLongestTarget) return kError;
  std::string text = "\nmachine ";
  text += target;
  text += ' ';
  if (userId != nullptr && *userId != '\0') {
    if (std::strlen(userId) > kLongestUser) return kError;
    text += "login ";
    text += userId;
    text += ' ';
  }
  if (scrambledPassword != nullptr && *scrambledPassword != '\0') {
    char escaped[KTW_LOGIN_PASSWORD_SIZE] = {};
    if (ConvertEscapeCharacters(scrambledPassword, escaped, sizeof escaped) != kOk) return kError;
    text += "password ";
    text += escaped;
    text += ' ';
    std::memset(escaped, 0, sizeof escaped);
  }
  uint16_t rc = update(target, false, text);
  std::fill(text.begin(), text.end(), '\0');
  return rc;
}

extern "C" uint16_t DeleteEntry(const char* target) {
  if (target == nullptr || *target == '\0') return kError;
  return update(target, true, std::string());
}

extern "C" uint16_t DisplayNetrc(KtwMsgRecord* record) {
  FILE* file = nullptr;
  uint16_t rc = OpenTest(&file, "r");
  if (rc != kOk) {
    CloseTest(file);
    return rc;
  }
  KTWMsg(record, kMsgListHead, KTW_MSG_INFO,
         "List of valid KTW remote logon entries in login control file:\n");
  LoginState& s = login();
  int listed = 0;
  while (nextEntry(file, nullptr, &s.entry) && !s.entry.empty()) {
    LoginEntry entry{};
    if (!parseEntry(s.entry, &entry) || !isValidTargetCommon(entry.target)) continue;
    ++listed;
    KTWMsg(record, kMsgListEntry, KTW_MSG_CONTINUATION, "Target name: %s    remote user ID: %s\n",
           entry.target, entry.userId);
    if (entry.userId[0] == '\0' || std::strlen(entry.userId) > kLongestUser)
      KTWMsg(record, kMsgUserMissing, KTW_MSG_WARNING,
             "\tWarning: Remote user ID is missing or invalid\n");
    if (entry.password[0] == '\0')
      KTWMsg(record, kMsgPasswordMissing, KTW_MSG_WARNING,
             "\tWarning: Password value is missing or invalid\n");
  }
  if (listed == 0)
    KTWMsg(record, kMsgListNone, KTW_MSG_INFO,
           "\tNo valid KTW remote logon entries found in login control file:\n");
  std::fputs("\n\n", stdout);
  return CloseTest(file);
}

extern "C" uint16_t KTWGetLogonInfo(const TSLE* target, char userId[9], char password[9]) {
  if (userId != nullptr) std::memset(userId, 0, KTW_LOGIN_USER_SIZE);
  if (password != nullptr) std::memset(password, 0, KTW_LOGIN_USER_SIZE);
  if (target == nullptr) return kLogonMissing;
  std::string name(target->name, KTW_TARGET_NAME_LENGTH);
  name.resize(name.find(' ') == std::string::npos ? name.size() : name.find(' '));
  FILE* file = nullptr;
  LoginEntry entry{};
  uint16_t rc = OpenTest(&file, "r");
  if (rc == kOk) rc = FindEntry(name.c_str(), &entry, file, nullptr);
  CloseTest(file);
  if (rc != kOk) return kLogonMissing;
  ExpandEscapes(entry.password);
  ScramblePassword(entry.password);
  if (password != nullptr) std::memcpy(password, entry.password, kPasswordBytes);
  if (userId != nullptr) std::memcpy(userId, entry.userId, kPasswordBytes);
  std::memset(&entry, 0, sizeof entry);
  return kOk;
}
