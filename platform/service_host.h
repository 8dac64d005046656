// The service host: what a program started as a system service needs. Services
// run in the foreground as daemons do; the host's files live under one folder
// ($SERVICE_HOST_DIR, else $XDG_RUNTIME_DIR/servicehost, else
// /tmp/servicehost-<uid>):
//   <name>.status   one line per status report, the newest last
//   <name>.pid      the running service's process id
//   services/<name> the installed command line
//   secrets/<name>  a service's stored secret (mode 0600)
//   accounts        account passwords for logons, password-file form (mode 0600)
//   events.log      event entries (also sent to syslog)
// A program runs as a service when the host started it, which it says through
// the environment variable SERVICE_HOST_SERVICE (the service's name).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::service {

enum : uint32_t { kStopped = 1, kStartPending = 2, kStopPending = 3, kRunning = 4 };
enum : uint32_t { kControlStop = 1, kControlInterrogate = 4 };
enum : uint32_t { kAcceptStop = 1 };
enum : uint32_t { kOwnProcess = 0x10 };

struct Status {
  uint32_t serviceType = kOwnProcess;
  uint32_t currentState = kStopped;
  uint32_t controlsAccepted = 0;
  uint32_t win32ExitCode = 0;
  uint32_t serviceSpecificExitCode = 0;
  uint32_t checkPoint = 0;
  uint32_t waitHint = 0;
};

std::string hostDir();

// The name the host started this process under, empty when it did not.
std::string startedServiceName();

using ServiceMain = void (*)(int argc, char** argv);
using ControlHandler = void (*)(uint32_t control);

// Runs `serviceMain` (argv: the service's name) on a thread of its own and turns
// SIGTERM into the stop control and SIGHUP into interrogate, delivered to the
// registered handler on the calling thread, until the service main returns.
// Answers 0, or ESRCH when the host did not start this process as `name`.
int runDispatcher(const std::string& name, ServiceMain serviceMain);

// Registers the control handler of the running service; false when no dispatcher
// runs for `name`.
bool registerControlHandler(const std::string& name, ControlHandler handler);

// Records a status report of the running service; false when it cannot be written.
bool reportStatus(const Status& status);

// The newest status report recorded for a service.
std::optional<Status> lastStatus(const std::string& name);

// Writes an event entry: the severity is the id's top two bits (0 success,
// 1 information, 2 warning, 3 error).
void writeEvent(const std::string& source, uint32_t eventId,
                const std::vector<std::string>& strings);

// Installed services. install answers 0 or EEXIST (or an errno); remove answers 0
// or ENOENT.
int installService(const std::string& name, const std::string& commandLine);
int removeService(const std::string& name);
std::optional<std::string> installedCommandLine(const std::string& name);

// Sends the stop control to a running service; ESRCH when none runs.
int stopService(const std::string& name);

// A service's secret, kept readable by its owner alone.
bool storeSecret(const std::string& name, const std::string& secret);
std::optional<std::string> loadSecret(const std::string& name);

// Logs an account on: it must be the process's own account and its password must
// match the accounts file. 0, EPERM (another account), EACCES (wrong password,
// unknown account, or an accounts file that others may read) or ENOENT (no file).
int logonUser(const std::string& user, const std::string& password);

// The name of the account the process runs as.
std::string currentAccountName();

}  // namespace platform::service
