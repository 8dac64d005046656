// Shortcuts: short machine-like names for a target and an optional folder on
// it, kept in two ktwnet.ktw files (the user's, then the global one).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bounded_input.h"
#include "ktwext_internal.h"

namespace ktwext {

namespace {

constexpr const char* kShortcutFile = "ktwnet.ktw";
// Counts the newline. The buffer in ReadKTWKtwnetFile has two bytes more, one for the terminator
// and one to let a line that is too long show itself as 289 characters.
constexpr std::size_t kLineRoom = 288;
constexpr std::size_t kLongestShortcut = 8;
constexpr std::size_t kLongestComponent = 8;
// Counted from the separator after the machine name, which is included.
constexpr std::size_t kLongestRest = 250;

constexpr uint16_t kMsgNoLeadingBackslashes = 26;
constexpr uint16_t kMsgShortcutLength = 27;
constexpr uint16_t kMsgComponentLength = 28;
constexpr uint16_t kMsgShortcutCharacter = 29;
constexpr uint16_t kMsgUncStart = 33;
constexpr uint16_t kMsgComponentCharacter = 34;
constexpr uint16_t kMsgRestLength = 37;
constexpr uint16_t kMsgNoShortcut = 39;
constexpr uint16_t kMsgShortcutStorage = 41;
constexpr uint16_t kMsgReadError = 42;
constexpr uint16_t kMsgBadLine = 43;
constexpr uint16_t kMsgCannotCreate = 44;
constexpr uint16_t kMsgWriteError = 45;
constexpr uint16_t kMsgCloseError = 46;
constexpr int16_t kDescOpenShortcutFile = 40;

// MachineStatus both prints under these numbers and returns them.
enum StatusMessage : uint16_t {
  kFoundNoShortcut = 131,
  kFoundWithShortcut = 132,
  kMissingWithShortcut = 133,
  kMissingNoShortcut = 134,
};

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isNameCharacter(unsigned char c) {
  return std::isalnum(c) || c == '#' || c == '$' || c == '@' || c == '.';
}

// The file of a list; empty when the list has none (no KTWADMN).
std::string listFile(char selector) {
  if (selector == 'g') {
    // Without KTWADMN the path is empty: reading takes that as an empty global list, while
    // rewriting fails with message 44.
    const char* admin = std::getenv("KTWADMN");
    return admin != nullptr ? folderFile(admin, kShortcutFile) : std::string();
  }
  return folderFile(userFolder().c_str(), kShortcutFile);
}

// Here every selector but 'l' means the global list, whereas listFile takes every selector but 'g'
// as the user's file. File and list therefore belong together only for 'l' and 'g', the two values
// to pass.
KtwnetEntry** listHead(KtwnetTable* table, char selector) {
  return selector == 'l' ? &table->local : &table->global;
}

void freeList(KtwnetEntry* e) {
  while (e != nullptr) {
    // The link is read before the entry is deleted, as it cannot be read afterwards.
    KtwnetEntry* next = e->next;
    delete e;
    e = next;
  }
}

// Splits a line into blank-separated fields.
std::vector<std::string> fields(const char* line) {
  std::vector<std::string> out;
  const char* p = line;
  while (*p != '\0') {
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* start = p;
    while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) ++p;
    // Blanks at the end of a line leave p at start, so no empty field is added. A line written
    // with an empty folder is thus read back as two fields.
    if (p > start) out.emplace_back(start, p);
  }
  return out;
}

// Finds the entry whose name is the whole of upper or its first component. With \\AB stored (4
// characters), \\AB and \\AB\F match; \\ABC\F does not, because its fifth character is no
// separator, nor does \\AB\, where nothing follows the separator. Stored names are upper case, so
// the caller must fold the name first.
KtwnetEntry* findInList(KtwnetEntry* e, const std::string& upper) {
  for (; e != nullptr; e = e->next) {
    std::size_t n = std::strlen(e->shortcut);
    if (upper.compare(0, n, e->shortcut) != 0) continue;
    if (upper.size() == n || (isSeparator(upper[n]) && upper.size() > n + 1)) return e;
  }
  return nullptr;
}

// Loads both shortcut files into a table for one look-up; the table goes
// whatever the look-up answers. Loading errors are answered as they are.
template <typename LookUp>
uint16_t withLoadedTable(LookUp lookUp) {
  KtwnetTable* table = nullptr;
  uint16_t rc = CreateKtwnetTable(&table);
  if (rc != kOk) return rc;
  rc = LoadKtwnetTable(table);
  if (rc == kOk) rc = lookUp(table);
  // Every entry dies with the table, so a look-up must copy what it wants to keep and must not
  // hand out pointers.
  FreeKtwnetTable(table);
  return rc;
}

void copyOut(const KtwnetEntry& entry, KtwnetEntry* copy) {
  if (copy == nullptr) return;
  *copy = entry;
  // The links would point into a table that is about to be freed.
  copy->next = copy->previous = nullptr;
}

}  // namespace

}  // namespace ktwext

using namespace ktwext;

// The length, 1 to 8 without the two leading separators, is checked before the characters, so a
// name that breaks both rules reports message 27.
extern "C" int isValidShortcutName(const char* name) {
  if (name == nullptr) {
    sKTWErrorMessage = kMsgNoLeadingBackslashes;
    return 0;
  }
  if (!isSeparator(name[0]) || !isSeparator(name[1])) {
    sKTWErrorMessage = kMsgNoLeadingBackslashes;
    return 0;
  }
  std::size_t length = std::strlen(name + 2);
  if (length < 1 || length > kLongestShortcut) {
    sKTWErrorMessage = kMsgShortcutLength;
    return 0;
  }
  for (const char* p = name + 2; *p != '\0'; ++p) {
    if (!isNameCharacter(static_cast<unsigned char>(*p)) && !isSeparator(*p)) {
      sKTWErrorMessage = kMsgShortcutCharacter;
      return 0;
    }
  }
  return 1;
}

// Checks a machine name and the folder text behind it, and copies the two out where buffers are
// given; null buffers make it a pure check. A comma or blank also ends the machine name, but a
// blank is then refused among the folder's characters with message 34.
extern "C" int isValidUNCPathname(const char* path, char* machine, uint32_t machineRoom,
                                  char* rest, uint32_t restRoom) {
  if (path == nullptr || !isSeparator(path[0]) || !isSeparator(path[1])) {
    sKTWErrorMessage = kMsgUncStart;
    return 0;
  }
  const char* end = path + 2;
  while (*end != '\0' && !isSeparator(*end) && *end != ',' && *end != ' ') ++end;
  std::string name(path + 2, end);
  if (!isValidTargetCommon(name.c_str())) return 0;
  if (std::strlen(end) > kLongestRest) {
    sKTWErrorMessage = kMsgRestLength;
    return 0;
  }
  std::size_t component = 0;
  for (const char* p = end; *p != '\0'; ++p) {
    // A separator, comma or dot starts a new component, so \PAYROLL1.DATA passes with components
    // of 8 and 4 characters. The dot is dealt with here, before isNameCharacter could count it as
    // part of a name.
    if (isSeparator(*p) || *p == ',' || *p == '.') {
      component = 0;
      continue;
    }
    if (!isNameCharacter(static_cast<unsigned char>(*p))) {
      sKTWErrorMessage = kMsgComponentCharacter;
      return 0;
    }
    // Incremented before the comparison: the eighth character passes and the ninth is refused.
    if (++component > kLongestComponent) {
      sKTWErrorMessage = kMsgComponentLength;
      return 0;
    }
  }
  if (machine != nullptr && !copyField(machine, machineRoom, std::string(path, end).c_str()))
    return 0;
  if (rest != nullptr && !copyField(rest, restRoom, end)) return 0;
  return 1;
}

// The new table has two empty lists and belongs to the caller, who gives it back with
// FreeKtwnetTable.
extern "C" uint16_t CreateKtwnetTable(KtwnetTable** table) {
  if (table == nullptr) return kFailure;
  *table = new (std::nothrow) KtwnetTable{};
  if (*table == nullptr) {
    sKTWErrorMessage = kMsgShortcutStorage;
    return kFailure;
  }
  return kOk;
}

// Deletes the entries too, so pointers got from FindKtwnetEntry end here.
extern "C" void FreeKtwnetTable(KtwnetTable* table) {
  if (table == nullptr) return;
  freeList(table->local);
  freeList(table->global);
  delete table;
}

// Lack of storage answers kFailure, a field that does not fit answers kError, and *entry is null
// in both cases. A new entry belongs to the caller until AddKtwnetEntry links it into a table.
extern "C" uint16_t CreateKtwnetEntry(const char* shortcut, const char* machine, const char* path,
                                      KtwnetEntry** entry) {
  if (entry == nullptr) return kFailure;
  *entry = nullptr;
  auto* e = new (std::nothrow) KtwnetEntry{};
  if (e == nullptr) {
    sKTWErrorMessage = kMsgShortcutStorage;
    return kFailure;
  }
  bool fits = copyField(e->shortcut, sizeof e->shortcut, shortcut) &&
              copyField(e->machine, sizeof e->machine, machine) &&
              copyField(e->path, sizeof e->path, path ? path : "");
  if (!fits) {
    delete e;
    sKTWErrorMessage = kMsgBadLine;
    return kError;
  }
  // Folded once here so that look-ups and the duplicate check can compare bytes. The machine and
  // folder keep their case.
  for (char* p = e->shortcut; *p != '\0'; ++p)
    *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  *entry = e;
  return kOk;
}

// The table takes ownership. Entries go to the front, so a list runs in the reverse order of its
// file. The entry must not be in a list already, since both its links are overwritten.
extern "C" uint16_t AddKtwnetEntry(KtwnetEntry* entry, char selector, KtwnetTable* table) {
  if (entry == nullptr || table == nullptr) return kError;
  KtwnetEntry** head = listHead(table, selector == 'l' ? 'l' : 'g');
  entry->previous = nullptr;
  entry->next = *head;
  if (*head != nullptr) (*head)->previous = entry;
  *head = entry;
  return kOk;
}

// Looks for the pointer itself in both lists and reads the entry only once it is found there; an
// entry of no list gives kError and is not deleted.
extern "C" uint16_t DeleteKtwnetEntry(KtwnetEntry* entry, KtwnetTable* table) {
  if (entry == nullptr || table == nullptr) return kError;
  for (KtwnetEntry** head : {&table->local, &table->global}) {
    for (KtwnetEntry* e = *head; e != nullptr; e = e->next) {
      if (e != entry) continue;
      // No previous entry means it is the first, so the list head has to move instead.
      if (e->previous != nullptr)
        e->previous->next = e->next;
      else
        *head = e->next;
      if (e->next != nullptr) e->next->previous = e->previous;
      delete e;
      return kOk;
    }
  }
  return kError;
}

// Answers kOk even when nothing matches, so callers must test *found. Selector 'b' tries the
// user's list first and the global one after it, which lets a user's shortcut hide a global one of
// the same name. The entry found still belongs to the table.
extern "C" uint16_t FindKtwnetEntry(const char* name, char selector, KtwnetTable* table,
                                    KtwnetEntry** found) {
  if (found != nullptr) *found = nullptr;
  if (name == nullptr || table == nullptr || found == nullptr) return kOk;
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  *found = findInList(selector == 'g' ? table->global : table->local, upper);
  if (*found == nullptr && selector == 'b') *found = findInList(table->global, upper);
  return kOk;
}

extern "C" uint16_t ReadKTWKtwnetFile(char selector, KtwnetTable* table) {
  if (table == nullptr) return kFailure;
  std::string path = listFile(selector);
  if (path.empty()) return kOk;
  // Only a regular file is a shortcut list: a pipe would be waited on and a
  // device read without end. Anything else there is a list that cannot be
  // opened.
  FILE* f = nullptr;
  const platform::InputOpen opened = platform::openRegularInput(path, &f);
  // Finding something other than a regular file is not a failed system call, so errno gets a fixed
  // value in place of whatever was left in it.
  if (opened == platform::InputOpen::NotRegular) errno = EINVAL;
  if (f == nullptr) {
    // A list that does not exist counts as empty; other failures to open it, such as missing
    // permission, are errors.
    if (opened == platform::InputOpen::CannotOpen && errno == ENOENT) return kOk;
    SC_Setup("ReadKTWKtwnetFile()", "fopen", kDescOpenShortcutFile);
    sKTWErrorMessage = kMsgSystemCall;
    return kFailure;
  }
  KtwnetEntry** head = listHead(table, selector);
  char line[kLineRoom + 2];
  uint16_t rc = kOk;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    std::size_t length = std::strlen(line);
    // The second test catches a NUL byte inside a line: strlen stops there and the last character
    // seen is not the newline. A last line without a newline is accepted because feof is then set.
    if (length > kLineRoom || (length > 0 && line[length - 1] != '\n' && !std::feof(f))) {
      rc = kFailure;  // a line longer than a shortcut line can be
      sKTWErrorMessage = kMsgBadLine;
      break;
    }
    std::vector<std::string> parts = fields(line);
    if (parts.empty()) continue;
    // Machine and folder are joined for the check, so \\LU1 and \DIR are tested as \\LU1\DIR.
    // Whatever rule was broken, message 43 replaces the more exact number.
    if (parts.size() < 2 || parts.size() > 3 || !isValidShortcutName(parts[0].c_str()) ||
        !isValidUNCPathname((parts[1] + (parts.size() == 3 ? parts[2] : "")).c_str(), nullptr, 0,
                            nullptr, 0)) {
      sKTWErrorMessage = kMsgBadLine;
      rc = kFailure;
      break;
    }
    KtwnetEntry* e = nullptr;
    rc = CreateKtwnetEntry(parts[0].c_str(), parts[1].c_str(),
                           parts.size() == 3 ? parts[2].c_str() : "", &e);
    if (rc != kOk) {
      rc = kFailure;
      break;
    }
    // Within one list the first line for a shortcut wins, and case makes no difference as names
    // are already folded. The other list is not consulted, so a name may stand in both.
    bool duplicate = false;
    for (KtwnetEntry* x = *head; x != nullptr && !duplicate; x = x->next)
      duplicate = std::strcmp(x->shortcut, e->shortcut) == 0;
    if (duplicate)
      delete e;
    else
      AddKtwnetEntry(e, selector == 'l' ? 'l' : 'g', table);
  }
  // fgets answers null for the end and for a read error alike. The test of rc keeps the message of
  // a bad line from being replaced.
  if (rc == kOk && std::ferror(f)) {
    sKTWErrorMessage = kMsgReadError;
    rc = kFailure;
  }
  std::fclose(f);
  return rc;
}

// An error in the user's file ends the load before the global file is read. Entries already loaded
// stay in the table for the caller to free.
extern "C" uint16_t LoadKtwnetTable(KtwnetTable* table) {
  uint16_t rc = ReadKTWKtwnetFile('l', table);
  return rc != kOk ? rc : ReadKTWKtwnetFile('g', table);
}

extern "C" uint16_t RewriteKTWKtwnetFile(char selector, KtwnetTable* table) {
  if (table == nullptr) return kFailure;
  std::string path = listFile(selector);
  int fd = path.empty() ? -1 : open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The mode given to open counts only for a file it creates, so an existing file gets 0600 here.
  if (fd >= 0) fchmod(fd, 0600);
  FILE* f = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (f == nullptr) {
    // Once fdopen succeeds, fclose closes the descriptor as well; only when it fails must the
    // descriptor be closed by hand.
    if (fd >= 0) close(fd);
    sKTWErrorMessage = kMsgCannotCreate;
    return kFailure;
  }
  uint16_t rc = kOk;
  for (KtwnetEntry* e = *listHead(table, selector); e != nullptr; e = e->next) {
    if (std::fprintf(f, "\t%s\t%s\t%s\n", e->shortcut, e->machine, e->path) < 0) {
      sKTWErrorMessage = kMsgWriteError;
      rc = kFailure;
      break;
    }
  }
  // Buffered text may reach the file only at this point, so a failure to close is a failure to
  // write. The stream is closed after a write error too, whose message is then kept.
  if (std::fclose(f) != 0 && rc == kOk) {
    sKTWErrorMessage = kMsgCloseError;
    rc = kFailure;
  }
  return rc;
}

// Finds the shortcut a path begins with. \\AB alone matches the entry \\AB but has nothing after
// it and gets message 39, the number KTWGetTarget takes as "use the name as it stands".
extern "C" uint16_t MapToTarget(const char* path, KtwnetEntry* copy) {
  return withLoadedTable([&](KtwnetTable* table) {
    KtwnetEntry* found = nullptr;
    FindKtwnetEntry(path, 'b', table, &found);
    // The path must go on past the shortcut name.
    if (found == nullptr || std::strlen(path) <= std::strlen(found->shortcut)) {
      sKTWErrorMessage = kMsgNoShortcut;
      return kError;
    }
    copyOut(*found, copy);
    return kOk;
  });
}

// The reverse look-up: the first entry for exactly this machine, case included, the user's list
// before the global one. The machine is given with its leading separators, as it stands in the
// entry.
extern "C" uint16_t MapToShortCutName(const char* machine, KtwnetEntry* copy) {
  return withLoadedTable([&](KtwnetTable* table) {
    for (KtwnetEntry* head : {table->local, table->global}) {
      for (KtwnetEntry* e = head; e != nullptr; e = e->next) {
        if (machine != nullptr && std::strcmp(e->machine, machine) == 0) {
          copyOut(*e, copy);
          return kOk;
        }
      }
    }
    return kError;
  });
}

// Looks the target up in a configuration loaded for this call, then in the shortcut lists, and
// reports one of four answers. The caller's tree is restored before the shortcuts are read.
// Shortcut files that cannot be loaded count as no association.
extern "C" uint16_t MachineStatus(const char* target, KtwMsgRecord* record) {
  SACB* saved = pSACB;
  pSACB = nullptr;
  bool configured = KTWInit() != nullptr && FindTSLE(target) != nullptr;
  KTWDestroy();
  pSACB = saved;
  std::string machine = std::string("\\\\") + (target ? target : "");
  KtwnetEntry copy{};
  bool shortcut = MapToShortCutName(machine.c_str(), &copy) == kOk;
  struct Row {
    uint16_t number;
    const char* text;
  };
  static const Row rows[] = {
      {kFoundNoShortcut, "Machine name found in active config file and it is not associated "
                         "with a shortcut name.\n"},
      {kFoundWithShortcut, "Machine name found in active config file and it is associated with "
                           "a shortcut name.\n"},
      {kMissingWithShortcut, "Machine name not found in active config file and it is associated "
                             "with a shortcut name.\n"},
      {kMissingNoShortcut, "Machine name not found in active config file and it is not "
                           "associated with a shortcut name.\n"},
  };
  // The index relies on the order of the rows: configured gives 0 or 1, not configured 3 or 2,
  // with the shortcut case in the middle. A configured machine with a shortcut takes row 1,
  // message 132.
  const Row& row = rows[configured ? (shortcut ? 1 : 0) : (shortcut ? 2 : 3)];
  KTWMsg(record, row.number, KTW_MSG_INFO, "%s", row.text);
  return row.number;
}
