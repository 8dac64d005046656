/*
 * Splits a tool's arguments into flag letters and plain words, claims its one-copy guard, and
 * turns a failed step into a message or a diagnostic through the caller's KtwMsgRecord. No
 * function here ends the program; the caller picks the exit code.
 */
#include "tool_common.h"

#include <cctype>
#include <cerrno>

namespace ktwtools {

bool readCommandLine(const std::vector<std::string>& args, const char* allowed, CommandLine& line) {
  size_t i = 0;
  for (; i < args.size() && !args[i].empty() && args[i][0] == '-'; ++i) {
    const std::string& a = args[i];
    // A lone "-" and joined letters such as "-ab" both fail here. An empty argument ends the flags
    // instead.
    if (a.size() != 2) return false;
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(a[1])));
    // Letters already in `line` count as repeats, so callers pass a fresh CommandLine.
    if (std::string(allowed).find(letter) == std::string::npos || line.has(letter)) return false;
    line.flags.push_back(letter);
  }
  line.plain.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return true;
}

bool takeGuard(platform::InstanceGuard& guard, const char* name, KtwMsgRecord* record) {
  switch (guard.acquire(name)) {
    case platform::InstanceGuard::Result::Acquired:
      return true;
    case platform::InstanceGuard::Result::AlreadyHeld:
      KTWMsg(record, kMsgAnotherCopy, KTW_MSG_ERROR, nullptr);
      return false;
    case platform::InstanceGuard::Result::Failed:
      break;
  }
  errno = guard.error();
  SC_Setup("main()", "CreateEvent()", -1);
  KTWDisplayDiagnostics(record);
  return false;
}

void reportFailure(KtwMsgRecord* record, uint16_t result, uint16_t number) {
  if (sProblemErrorMessage != 0) {
    KTWDisplayDiagnostics(record);
    return;
  }
  if (number == 0) return;
  // 1 is a warning, 4 and up severe; 0, 2 and 3 are errors.
  int messageClass = result == 1 ? KTW_MSG_WARNING : result >= 4 ? KTW_MSG_SEVERE : KTW_MSG_ERROR;
  KTWMsg(record, number, messageClass, nullptr);
}

void commandLineMessage(KtwMsgRecord* record, uint16_t number) {
  KTWMsg(record, number, KTW_MSG_WARNING, nullptr);
}

}  // namespace ktwtools
