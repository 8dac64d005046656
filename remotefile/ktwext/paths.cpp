// Remote paths: \\MACHINE\FILE (either separator), where MACHINE is a target
// system name or a shortcut. Decides whether a path names a usable remote file
// and resolves it to its target block.
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ktwext_internal.h"
#include "module_loader.h"
#include "qhvcdra.h"
#include "recio.h"

namespace ktwext {

namespace {

// Apart from 104 to 106, which also go to KTWMsg, these numbers are only left in sKTWErrorMessage,
// where a caller that got a plain failure can read which rule was broken.
constexpr uint16_t kMsgTooManyDots = 30;
constexpr uint16_t kMsgOnePartLength = 31;
constexpr uint16_t kMsgTwoPartLength = 32;
constexpr uint16_t kMsgBadCharacter = 47;
constexpr uint16_t kMsgCcsidNotAvailable = 104;
constexpr uint16_t kMsgCcsidNotValid = 105;
constexpr uint16_t kMsgCdraFailed = 106;
// A target name is one part of 1 to 8 characters, or two such parts joined by a dot, so the
// longest that passes has 8 + 1 + 8 = 17 characters.
constexpr std::size_t kPartLength = 8;
constexpr std::size_t kLongestFilePart = 255;

constexpr uint16_t kRpyNotUsable = 0xF207;
constexpr uint16_t kSevere = 16;
// The reason goes into the message refuse() logs; the caller of KTWFileStatus gets back only a
// severity.
enum Reason : uint32_t {
  kReasonNoStorage = 4,
  kReasonNoConfiguration = 12,
  kReasonBadSecurity = 13,
  kReasonNoLogin = 14,
  kReasonIncompleteLogin = 15,
  kReasonBadPath = 17,
};

// The conversion service's answer when it cannot open a resource: for the
// encoding-scheme look-up, the CCSID resource it looks for in its folder.
constexpr uint16_t kCdraStatusFailure = 6;
constexpr uint16_t kCdraReasonCannotOpen = 1;
constexpr const char* kCdraFolderVariable = "CDRASRV";
// The number the explaining line is printed under: no message table has a
// text for it, so the line is never replaced by the text of another message
// (whose format would not fit these arguments).
constexpr uint16_t kMsgOwnContinuation = 0;
// Where the build puts the service's data, beside its programs and libraries.
constexpr const char* kBuiltCdraData = "cdra-data";

// The line after message 106 that says what the status and reason mean to a
// user: the service's data were not found, and the variable that names them.
void explainMissingCdraData(KtwMsgRecord* printer) {
  // Every conversion of a run meets the same missing data: once is enough.
  static std::atomic<bool> explained{false};
  // exchange() sets the flag and answers its old value in one step, so of several threads arriving
  // together only one prints.
  if (explained.exchange(true)) return;
  const std::string built =
      platform::folderOf(reinterpret_cast<const void*>(&explainMissingCdraData)) + "/" + kBuiltCdraData;
  // The build's folder is offered as a hint only if it exists as a directory; otherwise the last
  // %s of the text is filled with an empty string.
  struct stat st {};
  const std::string example =
      ::stat(built.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? " (the build's is " + built + ")" : std::string();
  const char* folder = std::getenv(kCdraFolderVariable);
  if (folder == nullptr || *folder == '\0')
    KTWMsg(printer, kMsgOwnContinuation, KTW_MSG_CONTINUATION,
           "\tThe character conversion service found no CCSID resource: %s is not set; it must name the folder "
           "of the service's configuration and data%s.\n",
           kCdraFolderVariable, example.c_str());
  else
    KTWMsg(printer, kMsgOwnContinuation, KTW_MSG_CONTINUATION,
           "\tThe character conversion service found no CCSID resource in %s=%s; it must name the folder of the "
           "service's configuration and data%s.\n",
           kCdraFolderVariable, folder, example.c_str());
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isTargetCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' ||
         c == '$' || c == '@' || c == '.';
}

// Answers RECIO_SEV_ERROR when the reply message was queued and RECIO_SEV_SEVERE when LogRpyMsg
// itself reported a problem.
uint32_t refuse(uint32_t reason) {
  uint16_t queued = LogRpyMsg(kRpyNotUsable, Build_svrcod(kSevere), Build_srvdgn(1, reason));
  return queued == 0 ? RECIO_SEV_ERROR : RECIO_SEV_SEVERE;
}

// The configuration loaded for one check is dropped and the caller's put back.
struct SavedTree {
  // Taken when the object is made, so a SavedTree must be declared before pSACB is changed.
  SACB* saved = pSACB;
  bool swapped = false;
  ~SavedTree() {
    if (swapped) {
      // KTWDestroy takes no argument and works on the current tree, so it must run before pSACB is
      // put back; the other way round the caller's tree would go.
      KTWDestroy();
      pSACB = saved;
    }
  }
};

}  // namespace

// For \\LU1\FILE the machine is \\LU1 with its separators, the name checked is LU1 and the file
// part has 4 characters. The machine is handed out before the name is checked, so it can be filled
// although the answer is false; without two leading separators it is left untouched.
bool isValidKTWPathName(const char* path, std::string* machine, uint16_t* error) {
  if (error != nullptr) *error = 0;
  if (path == nullptr || !isSeparator(path[0]) || !isSeparator(path[1])) return false;
  const char* start = path + 2;
  const char* end = start;
  while (*end != '\0' && !isSeparator(*end)) ++end;
  std::string name(start, end);
  if (machine != nullptr) *machine = std::string(path, end);
  if (!isValidTargetCommon(name.c_str())) return false;
  std::size_t fileLength = *end == '\0' ? 0 : std::strlen(end + 1);
  return fileLength >= 1 && fileLength <= kLongestFilePart;
}

}  // namespace ktwext

using namespace ktwext;

// Characters are checked before dots and lengths, so a name with several faults reports the bad
// character first. An empty name skips the loop and ends as a one-part name of length 0, message
// 31. Success leaves sKTWErrorMessage as it was, so read it only after a 0.
extern "C" int isValidTargetCommon(const char* name) {
  if (name == nullptr) {
    sKTWErrorMessage = kMsgOnePartLength;
    return 0;
  }
  std::size_t dots = 0, dotAt = 0, length = std::strlen(name);
  for (std::size_t i = 0; i < length; ++i) {
    if (!isTargetCharacter(static_cast<unsigned char>(name[i]))) {
      sKTWErrorMessage = kMsgBadCharacter;
      return 0;
    }
    if (name[i] == '.') {
      ++dots;
      dotAt = i;
    }
  }
  if (dots > 1) {
    sKTWErrorMessage = kMsgTooManyDots;
    return 0;
  }
  if (dots == 0) {
    if (length < 1 || length > kPartLength) {
      sKTWErrorMessage = kMsgOnePartLength;
      return 0;
    }
    return 1;
  }
  // More than one dot was refused above, so dotAt is the only dot. NET.LU1 has length 7 and dotAt
  // 3, which gives parts of 3 and 7 - 3 - 1 = 3.
  std::size_t first = dotAt, second = length - dotAt - 1;
  if (first < 1 || first > kPartLength || second < 1 || second > kPartLength) {
    sKTWErrorMessage = kMsgTwoPartLength;
    return 0;
  }
  return 1;
}

// Checks a path against a configuration loaded for this call alone. The tree object restores the
// caller's pSACB on each return below, refusals included.
extern "C" uint32_t KTWFileStatus(const char* path) {
  std::string machine;
  if (!isValidKTWPathName(path, &machine, nullptr)) return refuse(kReasonBadPath);
  SavedTree tree;
  tree.swapped = true;
  pSACB = nullptr;
  if (KTWInit() == nullptr) return refuse(kReasonNoConfiguration);
  KtwnetEntry shortcut{};
  std::string target = machine.substr(2);
  // A shortcut takes precedence over a target of the same name. If the look-up fails for whatever
  // reason, the name from the path stands.
  if (MapToTarget(path, &shortcut) == kOk) target = shortcut.machine + 2;
  TSLE* t = FindTSLE(target.c_str());
  if (t == nullptr) t = CreateTSLE(target.c_str());
  if (t == nullptr) return refuse(kReasonNoStorage);
  char user[KTW_LOGIN_USER_SIZE] = {}, password[KTW_LOGIN_USER_SIZE] = {};
  bool found = KTWGetLogonInfo(t, user, password) == kOk;
  // Tested before the password is cleared, since afterwards password[0] would read as empty.
  bool complete = user[0] != '\0' && password[0] != '\0';
  std::memset(password, 0, sizeof password);
  // The login counts only for KTW_SECURITY_PROGRAM; the first two kinds pass even when none was
  // found.
  switch (t->security) {
    case KTW_SECURITY_NONE:
    case KTW_SECURITY_SAME:
      return RECIO_SEV_OK;
    case KTW_SECURITY_PROGRAM:
      if (!found) return refuse(kReasonNoLogin);
      return complete ? RECIO_SEV_OK : refuse(kReasonIncompleteLogin);
    default:
      return refuse(kReasonBadSecurity);
  }
}

// Resolves a path in the caller's current tree, making a target block when there is none. For
// \\LU1\FILE the separator is at index 5, so fileOffset is 6. The offset and target are written
// only on success, but the prefix may already be filled when a later step fails.
extern "C" uint32_t KTWGetTarget(const char* path, uint32_t* fileOffset, TSLE** target,
                                 char* prefix, uint32_t prefixRoom) {
  if (path == nullptr || std::strlen(path) < 2) return RECIO_SEV_ERROR;
  KtwnetEntry shortcut{};
  uint16_t mapped = MapToTarget(path, &shortcut);
  constexpr uint16_t kMsgNoShortcut = 39;
  // Having no shortcut is normal and the path's own name is used; other failures, such as an
  // unreadable list, end the call. The message number must be read before another check overwrites
  // it.
  if (mapped != kOk && sKTWErrorMessage != kMsgNoShortcut) return RECIO_SEV_ERROR;
  const char* separator = path + 2;
  while (*separator != '\0' && !isSeparator(*separator) && *separator != ',' && *separator != ' ')
    ++separator;
  if (*separator == '\0') return RECIO_SEV_ERROR;
  std::string name;
  if (mapped == kOk) {
    name = shortcut.machine + 2;
    if (prefix != nullptr && prefixRoom > 0) {
      // The folder's first character is left off: \DIR becomes DIR.
      const char* p = shortcut.path[0] != '\0' ? shortcut.path + 1 : "";
      if (!copyField(prefix, prefixRoom, p)) return RECIO_SEV_ERROR;
    }
  } else {
    name.assign(path + 2, separator);
    if (prefix != nullptr && prefixRoom > 0) prefix[0] = '\0';
  }
  TSLE* t = FindTSLE(name.c_str());
  if (t == nullptr) t = CreateTSLE(name.c_str());
  if (t == nullptr) return RECIO_SEV_ERROR;
  if (fileOffset != nullptr) *fileOffset = static_cast<uint32_t>(separator + 1 - path);
  if (target != nullptr) *target = t;
  return RECIO_SEV_OK;
}

// Turns the service's status into a message number and kOk or kError. With no record, messages go
// to ktwMsg, except that a CCSID that is not valid is then recorded in sKTWErrorMessage without
// being printed.
extern "C" uint16_t InvokeCDRGESE(uint16_t ccsid, KtwEncodingScheme* scheme,
                                  KtwMsgRecord* record) {
  sKTWErrorMessage = 0;
  int32_t in = ccsid;
  int32_t out[4] = {};
  FeedBack fb{};
  CDRGESE(&in, out, &fb);
  if (fb.status == 0) {
    if (scheme != nullptr) *scheme = KtwEncodingScheme{out[0], out[1], out[2], out[3]};
    return kOk;
  }
  KtwMsgRecord* printer = record != nullptr ? record : &ktwMsg;
  if (fb.status == 1) {
    sKTWErrorMessage = kMsgCcsidNotAvailable;
    KTWMsg(printer, kMsgCcsidNotAvailable, KTW_MSG_ERROR, "CCSID %hu is not available.\n", ccsid);
  } else if (fb.status == 3 || fb.status == 8) {
    sKTWErrorMessage = kMsgCcsidNotValid;
    if (record != nullptr)
      KTWMsg(record, kMsgCcsidNotValid, KTW_MSG_ERROR, "CCSID %hu is not valid.\n", ccsid);
  } else {
    sKTWErrorMessage = kMsgCdraFailed;
    KTWMsg(printer, kMsgCdraFailed, KTW_MSG_ERROR,
           "CDRA failed with status (%hu) and reason (%hu).\n", fb.status, fb.reason);
    if (fb.status == kCdraStatusFailure && fb.reason == kCdraReasonCannotOpen) explainMissingCdraData(printer);
  }
  return kError;
}

// The factor says how a length changes from the first CCSID to the second: 1.0 for equal widths,
// 2.0 from single-byte to double-byte, 0.5 back. It stays 0.0 with kOk when a CCSID is 0 or a
// width is neither 1 nor 2, so callers must expect 0.0 without an error.
extern "C" uint16_t CalcXlateFactor(uint16_t first, uint16_t second, double* factor,
                                    KtwMsgRecord* record) {
  if (factor == nullptr) return kError;
  *factor = 0.0;
  if (first == 0 || second == 0) return kOk;
  KtwEncodingScheme a{}, b{};
  uint16_t rc = InvokeCDRGESE(first, &a, record);
  if (rc != kOk) return rc;
  rc = InvokeCDRGESE(second, &b, record);
  if (rc != kOk) return rc;
  // The byte-width digit: 1 single-byte, 2 double-byte.
  int wa = a.widthDigit, wb = b.widthDigit;
  if (wa == wb && (wa == 1 || wa == 2))
    *factor = 1.0;
  else if (wa == 1 && wb == 2)
    *factor = 2.0;
  else if (wa == 2 && wb == 1)
    *factor = 0.5;
  return kOk;
}
