// ktwnet: adds, deletes and lists the shortcuts of the local shortcut file or,
// with -g, of the global one.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tool_common.h"

namespace {

using namespace ktwtools;

constexpr uint16_t kMsgUsage = 19;
constexpr uint16_t kMsgDuplicate = 20;
constexpr uint16_t kMsgAssigned = 21;
constexpr uint16_t kMsgLocalHead = 22;
constexpr uint16_t kMsgGlobalHead = 23;
constexpr uint16_t kMsgNoEntries = 24;
constexpr uint16_t kMsgEntry = 25;
constexpr uint16_t kMsgNotDefinedLocal = 35;
constexpr uint16_t kMsgNotDefinedGlobal = 36;
constexpr uint16_t kMsgDeleted = 38;
constexpr uint16_t kMsgNoAdminFolder = 49;
constexpr uint16_t kMsgUserFolder = 50;
constexpr uint16_t kMsgAdminFolder = 51;

enum class Action { kList, kAdd, kDelete };

struct Request {
  Action action = Action::kList;
  bool quiet = false;
  char selector = 'l';  // 'g' for the global list
  std::string shortcut;  // upper case
  char machine[KTW_MACHINE_SIZE] = {};
  char path[KTW_SHORTCUT_PATH_SIZE] = {};
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The command line into a request; a message number (and exit 1) when it is wrong.
uint16_t readRequest(const std::vector<std::string>& args, Request& r) {
  CommandLine line;
  if (!readCommandLine(args, "qgd", line)) return kMsgBadFlag;
  r.quiet = line.has('q');
  r.selector = line.has('g') ? 'g' : 'l';
  size_t n = line.plain.size();
  if (line.has('d')) {
    if (n == 0) return kMsgUsage;
    if (n > 1) return kMsgExtraArgument;
    r.action = Action::kDelete;
    r.shortcut = upper(line.plain[0]);
    return 0;
  }
  if (n == 0) return line.has('g') ? kMsgUsage : 0;
  if (n == 1) return kMsgUsage;
  if (n > 2) return kMsgExtraArgument;
  r.action = Action::kAdd;
  if (!isValidUNCPathname(line.plain[0].c_str(), r.machine, sizeof r.machine, r.path, sizeof r.path))
    return sKTWErrorMessage;
  r.shortcut = upper(line.plain[1]);
  if (!isValidShortcutName(r.shortcut.c_str())) return sKTWErrorMessage;
  return 0;
}

bool enterable(const char* folder) { return ::chdir(folder) == 0; }

// The folders the lists live in must be usable; the current folder is kept.
uint16_t validateDirectories(const Request& r, uint16_t& message) {
  char here[4096];
  if (::getcwd(here, sizeof here) == nullptr) {
    SC_Setup("ValidateDirectories()", "getcwd()", -1);
    message = kMsgSystemCall;
    return 4;
  }
  const char* admin = std::getenv("KTWADMN");
  const char* user = std::getenv("KTWUSER");
  uint16_t rc = 0;
  if (admin != nullptr && !enterable(admin)) message = kMsgAdminFolder, rc = 3;
  else if (r.selector == 'g' && admin == nullptr) message = kMsgNoAdminFolder, rc = 3;
  else if (user != nullptr && !enterable(user)) message = kMsgUserFolder, rc = 3;
  if (::chdir(here) != 0) {
    SC_Setup("ValidateDirectories()", "chdir()", -1);
    message = kMsgSystemCall;
    return 4;
  }
  return rc;
}

uint16_t addShortcut(const Request& r, KtwnetTable* table, KtwMsgRecord* record, uint16_t& message) {
  KtwnetEntry* found = nullptr;
  FindKtwnetEntry(r.shortcut.c_str(), r.selector, table, &found);
  if (found != nullptr) {
    KTWMsg(record, kMsgDuplicate, KTW_MSG_WARNING, "Duplicate Ktwnet entry: %s\n", found->shortcut);
    return 1;
  }
  KtwnetEntry* entry = nullptr;
  uint16_t rc = CreateKtwnetEntry(r.shortcut.c_str(), r.machine, r.path, &entry);
  if (rc == 0) rc = AddKtwnetEntry(entry, r.selector, table);
  if (rc == 0) rc = RewriteKTWKtwnetFile(r.selector, table);
  if (rc != 0) {
    message = sKTWErrorMessage;
    return rc;
  }
  KTWMsg(record, kMsgAssigned, KTW_MSG_INFO, "Assigned %s to %s%s\n", entry->shortcut, entry->machine,
         entry->path);
  return 0;
}

uint16_t removeShortcut(const Request& r, KtwnetTable* table, KtwMsgRecord* record,
                        uint16_t& message) {
  KtwnetEntry* found = nullptr;
  FindKtwnetEntry(r.shortcut.c_str(), r.selector, table, &found);
  if (found == nullptr) {
    KTWMsg(record, r.selector == 'g' ? kMsgNotDefinedGlobal : kMsgNotDefinedLocal, KTW_MSG_WARNING,
           "%s is not defined\n", r.shortcut.c_str());
    return 1;
  }
  std::string name = found->shortcut;
  DeleteKtwnetEntry(found, table);
  // A list that could not be written back is not reported as deleted.
  if (uint16_t rc = RewriteKTWKtwnetFile(r.selector, table)) {
    message = sKTWErrorMessage;
    return rc;
  }
  KTWMsg(record, kMsgDeleted, KTW_MSG_INFO, "%s successfully deleted\n", name.c_str());
  return 0;
}

void listShortcuts(KtwnetTable* table, KtwMsgRecord* record) {
  struct List {
    uint16_t head;
    const char* text;
    KtwnetEntry* first;
  };
  for (const List& l : {List{kMsgLocalHead, "Local Ktwnet list: \n", table->local},
                        List{kMsgGlobalHead, "Global Ktwnet list: \n", table->global}}) {
    KTWMsg(record, l.head, KTW_MSG_INFO, "%s", l.text);
    if (l.first == nullptr)
      KTWMsg(record, kMsgNoEntries, KTW_MSG_CONTINUATION, "(No Ktwnet entries defined.)\n");
    for (KtwnetEntry* e = l.first; e != nullptr; e = e->next)
      KTWMsg(record, kMsgEntry, KTW_MSG_CONTINUATION, "%s is associated with %s%s\n", e->shortcut,
             e->machine, e->path);
  }
  std::fputs("\n", stdout);
}

int runTool(const std::vector<std::string>& args, KtwMsgRecord* record) {
  platform::InstanceGuard guard;
  if (!takeGuard(guard, "KtwnetEvent", record)) return kExitError;
  Request r;
  if (uint16_t number = readRequest(args, r)) {
    commandLineMessage(record, number);
    return kExitCommandLine;
  }
  uint16_t message = 0;
  if (uint16_t rc = validateDirectories(r, message)) {
    reportFailure(record, rc, message);
    return rc;
  }
  if (!r.quiet) KTWMsg(record, kMsgBanner, KTW_MSG_INFO, "ktwnet: remote-file shortcut tool\n");
  KtwnetTable* table = nullptr;
  uint16_t rc = CreateKtwnetTable(&table);
  if (rc == 0) rc = LoadKtwnetTable(table);
  if (rc != 0) {
    message = sKTWErrorMessage;
  } else if (r.action == Action::kAdd) {
    rc = addShortcut(r, table, record, message);
  } else if (r.action == Action::kDelete) {
    rc = removeShortcut(r, table, record, message);
  } else {
    listShortcuts(table, record);
  }
  if (rc != 0) reportFailure(record, rc, message);
  FreeKtwnetTable(table);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  InitKTWMsgGlobals();
  KtwMsgRecord record{};
  KTWMsgOpen(&record);
  int rc = runTool(std::vector<std::string>(argv + 1, argv + argc), &record);
  KTWMsgClose(&record);
  return rc;
}
