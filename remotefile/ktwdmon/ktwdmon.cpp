// KTWDMON: keeps the login page alive. A named section lives only as long as
// someone holds it, so this program creates it and then waits; when it is told
// to stop it removes the section, so the logon entries end with it.
#include <csignal>
#include <cstdio>

#include "named_section.h"

namespace {
constexpr const char* kPageName = "KtwSyspageMappingObject";
constexpr std::size_t kPageSize = 1024;
}  // namespace

int main() {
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
