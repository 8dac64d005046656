// KTWDMON: keeps the login page alive. A named section lives only as long as
// someone holds it, so this program creates it and then waits; when it is told
// to stop it removes the section, so the logon entries end with it.
#include <csignal>
#include <cstdio>

#include "named_section.h"
#include "usage.h"

namespace {
constexpr const char* kPageName = "KtwSyspageMappingObject";
constexpr std::size_t kPageSize = 1024;
const char kUsage[] =
    "usage: KTWDMON\n"
    "Keeps the login page of the logon entries alive until SIGTERM, SIGINT or SIGHUP ends it.\n"
    "ktwlogon starts it when no copy runs; it takes no arguments.\n";
}  // namespace

int main(int argc, char** argv) {
  // The login routines start it with no arguments; any argument is a person
  // asking what it is, who gets the usage rather than a program that never ends.
  if (argc > 1) return platform::showUsage(kUsage, platform::helpAsked(argc, argv));
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGHUP);
  // Blocked before the page exists, so a stop request is never lost.
  sigprocmask(SIG_BLOCK, &stopSignals, nullptr);

  platform::NamedSection page;
  if (platform::createSection(kPageName, kPageSize, &page) != 0) {
    std::fputs("CreateFileMapping failed for Mapping System Page file!\n", stdout);
    return 1;
  }
  int signal = 0;
  while (sigwait(&stopSignals, &signal) != 0) {
  }
  page.close();
  platform::unlinkSection(kPageName);
  return 0;
}
