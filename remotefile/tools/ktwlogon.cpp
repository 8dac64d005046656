// ktwlogon: stores, replaces, deletes and lists the remote user ID and password
// of a target. The password is typed with the terminal's echo off.
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tool_common.h"

namespace {

using namespace ktwtools;

constexpr uint16_t kMsgUsage = 54;
constexpr uint16_t kMsgDeleted = 58;
constexpr uint16_t kMsgAdded = 59;
constexpr uint16_t kMsgPrompt = 60;
constexpr uint16_t kMsgUserTooLong = 61;
constexpr uint16_t kMsgPasswordTooLong = 62;
constexpr int16_t kDescConsoleMode = 69;
constexpr size_t kLongestUser = 8;
constexpr size_t kLongestPassword = 8;

enum class Action { kList, kAdd, kDelete };

struct Request {
  Action action = Action::kList;
  bool quiet = false;
  std::string target;
  std::string userId;
};

uint16_t readRequest(const std::vector<std::string>& args, Request& r) {
  CommandLine line;
  if (!readCommandLine(args, "qd", line)) return kMsgBadFlag;
  r.quiet = line.has('q');
  size_t n = line.plain.size();
  size_t wanted = line.has('d') ? 1 : 2;
  if (n > wanted) return kMsgExtraArgument;
  if (n == 0 && !line.has('d')) return 0;
  if (n < wanted) return kMsgUsage;
  r.action = line.has('d') ? Action::kDelete : Action::kAdd;
  r.target = line.plain[0];
  if (!isValidTargetCommon(r.target.c_str())) return sKTWErrorMessage;
  if (r.action == Action::kAdd) {
    r.userId = line.plain[1];
    if (r.userId.size() > kLongestUser) return kMsgUserTooLong;
  }
  return 0;
}

// The terminal mode while the prompt waits, put back by a signal that ends the
// program there as well.
struct termios gSavedMode;
volatile sig_atomic_t gModeChanged = 0;
constexpr int kRestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void restoreAndDie(int signal) {
  if (gModeChanged) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedMode);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

class EchoOff {
 public:
  bool begin() {
    if (tcgetattr(STDIN_FILENO, &gSavedMode) != 0) return false;
    struct sigaction action {};
    action.sa_handler = restoreAndDie;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kRestoredSignals); ++i)
      sigaction(kRestoredSignals[i], &action, &previous_[i]);
    struct termios quiet = gSavedMode;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    gModeChanged = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) {
      end();
      return false;
    }
    return true;
  }
  bool end() {
    bool ok = tcsetattr(STDIN_FILENO, TCSANOW, &gSavedMode) == 0;
    gModeChanged = 0;
    for (size_t i = 0; i < std::size(kRestoredSignals); ++i)
      sigaction(kRestoredSignals[i], &previous_[i], nullptr);
    return ok;
  }

 private:
  struct sigaction previous_[std::size(kRestoredSignals)] {};
};

// Reads one line from the terminal without echo, keeping at most 8 characters
// in `password` (9 bytes). 0; 1 (message 62) for a longer line; 4 when the
// terminal mode cannot be read or set.
uint16_t getPassword(KtwMsgRecord* record, char* password) {
  std::memset(password, 0, kLongestPassword + 1);
  KTWMsg(record, kMsgPrompt, KTW_MSG_INFO2, "Enter password: ");
  EchoOff echo;
  if (!echo.begin()) {
    SC_Setup("GetPassword()", "tcgetattr()/tcsetattr()", kDescConsoleMode);
    sKTWErrorMessage = kMsgSystemCall;
    return 4;
  }
  size_t typed = 0;
  char c = 0;
  while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n' && c != '\r') {
    if (typed < kLongestPassword) password[typed] = c;
    ++typed;
  }
  c = 0;
  std::fputs("\n", stdout);
  std::fflush(stdout);
  bool restored = echo.end();
  if (!restored) {
    explicit_bzero(password, kLongestPassword + 1);
    SC_Setup("GetPassword()", "tcsetattr()", kDescConsoleMode);
    sKTWErrorMessage = kMsgSystemCall;
    return 4;
  }
  if (typed > kLongestPassword) {
    explicit_bzero(password, kLongestPassword + 1);
    sKTWErrorMessage = kMsgPasswordTooLong;
    return 1;
  }
  return 0;
}

uint16_t addLogon(const Request& r, KtwMsgRecord* record) {
  char password[kLongestPassword + 1];
  uint16_t rc = getPassword(record, password);
  if (rc != 0) return rc;
  ScramblePassword(password);
  rc = AddEntry(r.target.c_str(), r.userId.c_str(), password);
  explicit_bzero(password, sizeof password);
  if (rc == 0) KTWMsg(record, kMsgAdded, KTW_MSG_INFO, "Successfully added or modified target entry for %s.\n",
                      r.target.c_str());
  MachineStatus(r.target.c_str(), record);
  return rc;
}

int runTool(const std::vector<std::string>& args, KtwMsgRecord* record) {
  platform::InstanceGuard guard;
  if (!takeGuard(guard, "KtwLogonEvent", record)) return kExitError;
  Request r;
  if (uint16_t number = readRequest(args, r)) {
    commandLineMessage(record, number);
    return kExitCommandLine;
  }
  if (!r.quiet) KTWMsg(record, kMsgBanner, KTW_MSG_INFO, "ktwlogon: remote-file logon tool\n");
  uint16_t rc = 0;
  switch (r.action) {
    case Action::kList:
      rc = DisplayNetrc(record);
      break;
    case Action::kDelete:
      rc = DeleteEntry(r.target.c_str());
      if (rc == 0)
        KTWMsg(record, kMsgDeleted, KTW_MSG_INFO, "Successfully deleted target entry for %s.\n",
               r.target.c_str());
      break;
    case Action::kAdd:
      rc = addLogon(r, record);
      break;
  }
  if (rc != 0) reportFailure(record, rc, sKTWErrorMessage);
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
