// Start-up: options, the single-instance guard, the logon, the listening socket,
// and the service entry.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <termios.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "instance_guard.h"
#include "server.h"
#include "service_host.h"

namespace talmn::server {

void serviceEvent(uint32_t id, const std::vector<std::string>& strings) {
  if (state().runningAsService) platform::service::writeEvent("TALMN", id, strings);
}

State& state() {
  static State* s = new State();  // outlives every thread that may still end after main
  return *s;
}

namespace {

namespace svc = platform::service;

constexpr size_t kMaxPathOption = 260;
constexpr size_t kMaxUser = 50;
constexpr size_t kMaxPassword = 52;
constexpr uint32_t kMaxActivityTimeout = 86400;

void startFailure(const std::string& text, uint32_t eventId, const std::vector<std::string>& strings = {}) {
  std::printf("TALMN: %s\r\n", text.c_str());
  std::printf("TALMN: TALMN failed to startup.\r\n");
  std::fflush(stdout);
  serviceEvent(eventId, strings);
  state().stop = true;
}

// Parses the decimal digits of an option value; false (with the refusal printed)
// when it is not a plain positive number. `notNumber` is the option's own text
// for a value that is no number, or null for the general one.
bool parseNumber(const char* text, uint32_t* value, const char* notNumber, const char* arg) {
  if (*text == '-') {
    std::printf("Option arguments must be positive numbers.\r\n");
    return false;
  }
  bool digits = *text != '\0';
  for (const char* p = text; *p; ++p)
    if (!std::isdigit(static_cast<unsigned char>(*p))) digits = false;
  errno = 0;
  unsigned long v = digits ? std::strtoul(text, nullptr, 10) : 0;
  if (!digits || errno != 0 || v > UINT32_MAX) {
    if (notNumber != nullptr)
      std::printf(notNumber, arg);
    else
      std::printf("A numeric value is required.\r\n");
    return false;
  }
  *value = static_cast<uint32_t>(v);
  return true;
}

void printBanner() {
  std::printf("%s\r\n", versionLine().c_str());
  std::printf("Team repository server for development images.\r\n");
}

void onConsoleInterrupt(int) {
  static const char kText[] = "\aWARNING: TALMN for NT can only be stopped using 'TALMNCTL stop'.\n";
  ssize_t ignored = write(STDOUT_FILENO, kText, sizeof kText - 1);
  (void)ignored;
}

void onTerminate(int) { state().stop = true; }

// Why the logon of the server's account failed, in the user's terms.
std::string logonProblem(int rc, const Options& o) {
  const std::string accounts = svc::hostDir() + "/accounts";
  switch (rc) {
    case ENOENT:
      return "there is no accounts file " + accounts;
    case EPERM:
      return "the server logs on only as the account it runs under, " + svc::currentAccountName();
    default:
      if (o.password.empty()) return "no password given: give the password of " + o.user + " with -p";
      return "the password given with -p is not the one of " + o.user + " in " + accounts +
             ", or others may read that file (it must have mode 0600)";
  }
}

// What keeps DIR from serving as the working directory, or "" when nothing does.
std::string workingDirProblem(const std::string& dir) {
  struct stat st{};
  if (stat(dir.c_str(), &st) != 0) {
    if (errno == ENOENT) return "The working directory " + dir + " does not exist.";
    return "The working directory " + dir + " cannot be reached: " + std::strerror(errno) + ".";
  }
  if (!S_ISDIR(st.st_mode)) return "The working directory " + dir + " is not a folder.";
  return {};
}

// The idle time after which a connection is ended: the process activity timeout,
// TALMN_ACTIVITY_TIMEOUT seconds when set. False (after the reason) for a value
// that is not a number of seconds in range.
bool readActivityTimeout(uint32_t* seconds) {
  const char* text = std::getenv("TALMN_ACTIVITY_TIMEOUT");
  if (text == nullptr || *text == '\0') return true;
  bool digits = std::strlen(text) <= 5;
  for (const char* p = text; *p; ++p)
    if (!std::isdigit(static_cast<unsigned char>(*p))) digits = false;
  unsigned long v = digits ? std::strtoul(text, nullptr, 10) : 0;
  if (!digits || v < 1 || v > kMaxActivityTimeout) {
    startFailure(formatText("TALMN_ACTIVITY_TIMEOUT is '%s': it must be a number of seconds from 1 to %u.", text,
                            kMaxActivityTimeout),
                 kServiceEventBadOptions);
    return false;
  }
  *seconds = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

void printUsage() {
  printBanner();
  std::printf("\nTALMN: Usage - TALMN <options>\n");
  std::printf("       -install Install TALMN as a service.\n");
  std::printf("       -remove Remove the TALMN service from the registry.\n");
  std::printf("       -A<0/1> File system requires read locks (0 = off(default), 1 = on).\n");
  std::printf("       -b<KBytes> Set the low disk space warning threshold (10000KB - default).\n");
  std::printf("       -h Display this text.\n");
  std::printf("       -lf <filename> Use <filename> as the error log.\n");
  std::printf("       -lc Log messages to the Console.\n");
  std::printf("       -M<maxcons> Maximum number of concurrent connections. (%d - default).\n", 256);
  std::printf("       -P<port> Change port number for requests.\n");
  std::printf("       -p [password] Specifies the password to use when TALMN logs in.\n");
  std::printf("       -R<0/1> File system releases locks (0 = off, 1 = on(default)).\n");
  std::printf("       -rn Use native password check for clients.\n");
  std::printf("       -rp Use passwd.dat style checking for clients.\n");
  std::printf("       -rd Disable password verification for clients.\n");
  std::printf("       -s<0/1/2> Change logging level.\n");
  std::printf("           0 - Log all operations to log file.\n");
  std::printf("           1 - Log warnings and error messages.\n");
  std::printf("           2 - Log only error messages (default).\n");
  std::printf("       -t Protect existing repositories from truncation.  Will not\n");
  std::printf("           allow repositories to be created over existing ones.\n");
  std::printf("       -u <username> Specifies the user account for TALMN to use.\n");
  std::printf("       -W <path> Specifies the TALMN working directory.\n");
  std::printf("       -w turn on lock tracking.\n");
  std::printf("NOTE: All numerical values are specified in decimal.\n");
  std::fflush(stdout);
}

int parseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    char* arg = argv[i];
    if (arg[0] != '-') {
      std::printf("\r\nTALMN: Invalid option %s, options must be preceeded by a '-'\r\n", arg);
      return 1;
    }
    const char* rest = arg + 2;
    uint32_t v = 0;
    switch (arg[1]) {
      case 'A':
        if (!parseNumber(rest, &v, "TALMN: TALMN started with an invalid option %s.\n", arg)) return 1;
        if (v > 1) {
          std::printf("TALMN: Valid -A options are -A0(default) or -A1.\n");
          return 1;
        }
        o->readLocksRequired = v == 1;
        break;
      case 'b':
        if (!parseNumber(rest, &v, "TALMN: option -b must be followed by a valid number, %s is invalid.", arg)) return 1;
        o->lowDiskKB = v;
        break;
      case 'h':
        printUsage();
        return 1;
      case 'l':
        if (std::strcmp(arg, "-lc") == 0) {
          o->logToConsole = true;
        } else if (std::strncmp(arg, "-lf", 3) == 0) {
          if (arg[3] != '\0') {
            std::printf("TALMN: -lf syntax is '-lf <string>', where string is the log file name.\n");
            return 1;
          }
          if (i + 1 >= argc || argv[i + 1][0] == '-') {
            std::printf("TALMN: Option -lf must include a file name.\n");
            return 1;
          }
          std::string name = argv[++i];
          if (name.size() > kMaxPathOption) {
            std::printf("TALMN: Log file name is too long.\n");
            return 1;
          }
          // The log lives in the working directory: a bare file name only.
          if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
            std::printf("TALMN: Option %s is invalid.\n", arg);
            return 1;
          }
          o->logFileName = name;
          o->logToFile = true;
        } else {
          std::printf("TALMN: Option %s is invalid.\n", arg);
          return 1;
        }
        break;
      case 'M':
        if (!parseNumber(rest, &v, "TALMN: TALMN started with an invalid option.\n", arg) || v == 0) {
          if (v == 0 && *rest != '\0' && *rest != '-') std::printf("TALMN: TALMN started with an invalid option.\n");
          return 1;
        }
        o->maxConnections = v;
        break;
      case 'n':
        break;
      case 'P': {
        bool digits = *rest != '\0';
        for (const char* p = rest; *p; ++p) digits = digits && std::isdigit(static_cast<unsigned char>(*p));
        const char* significant = rest;
        while (*significant == '0' && significant[1] != '\0') ++significant;
        if (digits && std::strlen(significant) > 5) v = 65536;  // too long to be a port, whatever its value
        else if (!parseNumber(rest, &v, nullptr, arg)) return 1;
        if (v <= 1024) {
          std::printf("TALMN: Port number must be greater than 1024.\n");
          return 1;
        }
        if (v > 65535) {
          std::printf("TALMN: Port number %s is too large: a port is a number from 1025 to 65535.\n", rest);
          return 1;
        }
        o->port = v;
        break;
      }
      case 'p':
        if (arg[2] != '\0') {
          std::printf("TALMN: -p syntax is '-p <string>', where string is the password string.\n");
          return 1;
        }
        if (i + 1 < argc && argv[i + 1][0] != '-') {
          std::string password = argv[++i];
          if (password.size() > kMaxPassword) {
            std::printf("TALMN: Password is too long.\n");
            return 1;
          }
          o->password = password;
          // Keep the password out of the process list.
          std::memset(argv[i], 'x', std::strlen(argv[i]));
        } else {
          o->password.clear();
        }
        break;
      case 'R':
        if (!parseNumber(rest, &v, nullptr, arg)) return 1;
        if (v > 1) {
          std::printf("TALMN: Valid -R options are -R0 or -R1 (default).\n");
          return 1;
        }
        o->fsReleasesLocks = v == 1;
        break;
      case 'r':
        if (arg[2] == 'd') o->passwordChecking = kCheckingDisabled;
        if (arg[2] == 'p') o->passwordChecking = kCheckingPasswordFile;
        if (arg[2] == 'n') o->passwordChecking = kCheckingNative;
        break;
      case 's':
        if (!parseNumber(rest, &v, nullptr, arg)) return 1;
        if (v > 3) {
          std::printf("TALMN: Logging level must be within the range 0-2.\n");
          return 1;
        }
        o->logLevel = v;
        break;
      case 't':
        o->allowTruncation = false;
        break;
      case 'u':
        if (i + 1 >= argc || argv[i + 1][0] == '-' || arg[2] != '\0') {
          std::printf("TALMN: Option -u must be followed a space and a username.\n");
          return 1;
        }
        o->user = argv[++i];
        if (o->user.size() > kMaxUser) {
          std::printf("TALMN: User name is too long.\n");
          return 1;
        }
        break;
      case 'W':
        if (arg[2] != '\0') {
          std::printf("TALMN: -W syntax is '-W <string>' where string is the working directory path.\n");
          return 1;
        }
        if (i + 1 >= argc) {
          std::printf("TALMN: Option -W must include a path name.\n");
          return 1;
        }
        if (std::strlen(argv[i + 1]) > kMaxPathOption) {
          std::printf("TALMN: Working directory path is too long.\n");
          return 1;
        }
        o->workingDir = argv[++i];
        break;
      case 'w':
        o->lockTracking = true;
        break;
      case 'X':
        if (!parseNumber(rest, &v, nullptr, arg)) return 1;
        o->sleepOnLock = v;
        break;
      case 'Z':
        if (std::strcmp(rest, "99") == 0) {
          o->skipOsCheck = true;
        } else if (std::strcmp(rest, "100") == 0) {
          o->allowRemote = true;
        } else {
          std::printf("TALMN: TALMN started with an invalid option\n");
          return 1;
        }
        break;
      default:
        std::printf("TALMN: TALMN started with an invalid option\n");
        return 1;
    }
  }
  return 0;
}

int serverMain(int argc, char** argv) {
  State& s = state();
  Options& o = s.options;
  if (argc > 1 && parseOptions(argc, argv, &o) != 0) {
    std::fflush(stdout);
    serviceEvent(kServiceEventBadOptions);
    return 1;
  }
  std::fflush(stdout);
  platform::InstanceGuard guard;
  switch (guard.acquire("TALMN")) {
    case platform::InstanceGuard::Result::AlreadyHeld:
      std::printf("TALMN: TALMN is already running, only one instance is supported.\r\n");
      serviceEvent(kServiceEventAlreadyRunning);
      return 1;
    case platform::InstanceGuard::Result::Failed:
      std::printf("TALMN: TALMN Could not create TALMN mutex (error=%lu).\r\n", static_cast<unsigned long>(guard.error()));
      serviceEvent(kServiceEventInstanceGuardFailed, {std::to_string(guard.error())});
      return 1;
    case platform::InstanceGuard::Result::Acquired:
      break;
  }
  printBanner();
  if (!o.skipOsCheck) {
    utsname u{};
    uname(&u);
    std::printf("\r\nHost operating system: %s %s\r\n", u.sysname, u.release);
  }
  std::printf("Maximum repository size for NTFS: %d GB (local file systems only).\r\n", 16);
  std::printf("Maximum repository size for FAT:  %d GB (local file systems only).\r\n", 2);
  std::fflush(stdout);

  if (o.workingDir.empty()) {
    char cwd[PATH_MAX];
    o.workingDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
  }
  for (char& ch : o.workingDir)
    if (ch == '\\') ch = '/';
  s.logLevel = o.logLevel;
  // The log lies in the working directory, so a working directory that cannot be
  // used shows first as a log that cannot be opened: say which it is.
  if (std::string problem = workingDirProblem(o.workingDir); !problem.empty()) {
    std::printf("TALMN: %s\r\n", problem.c_str());
    startFailure("Failed to initialize logging.", kServiceEventLoggingFailed);
    return 1;
  }
  char real[PATH_MAX];
  if (realpath(o.workingDir.c_str(), real) != nullptr) s.workingDirReal = real;
  if (s.workingDirReal.empty() || !logSetUp()) {
    std::printf("TALMN: %s\r\n", logSetUpProblem().c_str());
    startFailure("Failed to initialize logging.", kServiceEventLoggingFailed);
    return 1;
  }
  if (!readActivityTimeout(&o.activityTimeout)) {
    logClose();
    return 1;
  }
  signal(SIGINT, onConsoleInterrupt);
  signal(SIGQUIT, onConsoleInterrupt);
  signal(SIGHUP, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  if (!s.runningAsService) signal(SIGTERM, onTerminate);

  if (o.user.empty()) {
    startFailure("No user specified for login using option -u.", kServiceEventNoUser);
    logClose();
    return 1;
  }
  if (int rc = svc::logonUser(o.user, o.password); rc != 0) {
    std::printf("TALMN: Logon error for user %s, check password, errno = %lu.\n", o.user.c_str(), static_cast<unsigned long>(rc));
    std::printf("TALMN: %s.\r\n", logonProblem(rc, o).c_str());
    std::printf("TALMN: Check that the TALMN user account has sufficient privileges.\r\n");
    std::fflush(stdout);
    serviceEvent(kServiceEventLogonFailed);
    logClose();
    return 1;
  }
  s.startTime = time(nullptr);
  {
    tm local{};
    localtime_r(&s.startTime, &local);
    char text[128];
    std::strftime(text, sizeof text, "Start Time - %H:%M:%S %B %d %Y", &local);
    s.startTimeText = text;
  }
  s.table.assign(o.maxConnections, Connection{});
  if (realpath(svc::hostDir().c_str(), real) != nullptr) s.serviceHostDirReal = real;
  s.cwdFd = open(s.workingDirReal.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  s.cwdPath = s.workingDirReal;

  s.listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s.listenSocket < 0) {
    startFailure("Failed to create socket. rc is " + std::to_string(errno), kServiceEventSocketFailed);
    logClose();
    return 1;
  }
  if (startCheckers() != 0) {
    startFailure("Failed to start the server threads.", kServiceEventAcceptFailed);
    logClose();
    return 1;
  }
  int on = 1;
  if (setsockopt(s.listenSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
    startFailure("Failed to set socket to reuse addresses.  rc is " + std::to_string(errno) + ".", kServiceEventReuseAddressFailed);
    logClose();
    return 1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(o.port));
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  if (const char* listen = std::getenv("TALMN_LISTEN_ADDRESS"); listen != nullptr && *listen != '\0') {
    if (inet_pton(AF_INET, listen, &address.sin_addr) != 1) {
      startFailure(std::string("Failed to bind socket to address.  rc is ") + std::to_string(EINVAL) + ".", kServiceEventBindFailed);
      logClose();
      return 1;
    }
  }
  if (bind(s.listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    startFailure("Failed to bind socket to address.  rc is " + std::to_string(errno) + ".", kServiceEventBindFailed);
    logClose();
    return 1;
  }
  // Clients that connect together wait in the backlog until the accept loop takes
  // them; one as deep as the connection table never leaves a burst of them unanswered.
  int backlog = static_cast<int>(std::clamp<uint32_t>(o.maxConnections, 10, SOMAXCONN));
  if (listen(s.listenSocket, backlog) != 0) {
    startFailure("Failed to listen for connections.  rc is " + std::to_string(errno) + ".", kServiceEventListenFailed);
    logClose();
    return 1;
  }
  if (!o.allowRemote && onRemoteFileSystem(s.workingDirReal)) {
    startFailure("The working directory cannot reside on a remote drive.", kServiceEventRemoteWorkingDir);
    logClose();
    return 1;
  }
  logStartSummary();
  logLine(kInfo, "TALMN main", "TALMN is using Winsock version 2.0");
  {
    sockaddr_in local{};
    socklen_t len = sizeof local;
    getsockname(s.listenSocket, reinterpret_cast<sockaddr*>(&local), &len);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
    s.localAddressText = text;
  }
  if (o.port >= 5000 && o.port <= 6999)
    logLine(kWarning, "TALMN main", "Port %d may conflict with X servers.", static_cast<int>(o.port));
  s.sleepOnLock = o.sleepOnLock;

  acceptLoop();

  terminateAllConnections();
  logClose();
  close(s.listenSocket);
  std::printf("\r\nTALMN: Unloading...\r\n");
  std::fflush(stdout);
  // The accept loop ends only when a stop was asked for: a clean end.
  return 0;
}

// ---- service entry ----

namespace {

std::mutex g_statusMutex;
uint32_t g_state = svc::kStopped;
uint32_t g_checkPoint = 1;

void reportStatus(uint32_t newState, uint32_t waitHint) {
  std::lock_guard<std::mutex> lock(g_statusMutex);
  svc::Status st;
  st.currentState = newState;
  st.controlsAccepted = newState == svc::kStartPending ? 0u : static_cast<uint32_t>(svc::kAcceptStop);
  st.waitHint = waitHint;
  st.checkPoint = (newState == svc::kRunning || newState == svc::kStopped) ? 0 : g_checkPoint++;
  g_state = newState;
  if (!svc::reportStatus(st)) serviceEvent(kServiceEventStatusReportFailed, {std::to_string(errno)});
}

void controlHandler(uint32_t control) {
  if (control == svc::kControlStop) {
    reportStatus(svc::kStopPending, 19000);
    logLine(kInfo, "TALMN main", "TALMN stopped using stop service.");
    serviceEvent(kServiceEventStoppedByService);
    state().stop = true;
  }
  uint32_t current;
  {
    std::lock_guard<std::mutex> lock(g_statusMutex);
    current = g_state;
  }
  reportStatus(current, 0);
}

std::vector<std::string> g_serviceArgs;

void repoServiceMain(int argc, char** argv) {
  std::vector<std::string> args = g_serviceArgs;
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  if (args.size() > 127) {
    serviceEvent(kServiceEventTooManyArguments);
    std::exit(0);
  }
  if (!svc::registerControlHandler("TALMN", controlHandler)) return;
  reportStatus(svc::kStartPending, 3000);
  reportStatus(svc::kRunning, 3000);
  serviceEvent(kServiceEventStarted);
  // A password kept in the secret store stands in for a -p left off the command line.
  bool hasPassword = false;
  for (const auto& a : args) hasPassword = hasPassword || a == "-p";
  if (!hasPassword)
    if (auto secret = svc::loadSecret("TALMN")) {
      args.push_back("-p");
      args.push_back(*secret);
    }
  std::vector<char*> words;
  for (auto& a : args) words.push_back(a.data());
  words.push_back(nullptr);
  serverMain(static_cast<int>(words.size()) - 1, words.data());
  reportStatus(svc::kStopped, 0);
}

bool askYes(const char* question) {
  std::printf("%s", question);
  std::fflush(stdout);
  int ch = std::getchar();
  return ch == 'y' || ch == 'Y';
}

std::string systemText(int error) {
  return std::string(std::strerror(error)) + " (0x" + [&] {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(error));
    return std::string(hex);
  }() + ")";
}

int installService(int argc, char** argv) {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string commandLine = n > 0 ? std::string(self, static_cast<size_t>(n)) : argv[0];
  std::string password;
  bool hasPassword = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "-p") == 0) {
      hasPassword = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') password = argv[++i];
      continue;  // the password goes to the secret store, never into the command line
    }
    commandLine += " ";
    commandLine += argv[i];
  }
  int rc = svc::installService("TALMN", commandLine);
  if (rc == EEXIST) {
    if (!askYes("Service already installed -- install over existing service (y/N)? ")) {
      std::printf("Service installation cancelled by user.\n");
      return 0;
    }
    svc::removeService("TALMN");
    rc = svc::installService("TALMN", commandLine);
  }
  if (rc != 0) {
    std::printf("CreateService failed - %s\n", systemText(rc).c_str());
    return 1;
  }
  if (hasPassword && !svc::storeSecret("TALMN", password)) {
    std::printf("CreateService failed - %s\n", systemText(errno).c_str());
    return 1;
  }
  std::printf("%s installed.\n", "TALMN");
  return 0;
}

int removeService() {
  if (!svc::installedCommandLine("TALMN")) {
    std::printf("OpenService failed - %s\n", systemText(ENOENT).c_str());
    return 0;
  }
  if (svc::stopService("TALMN") == 0) {
    std::printf("Stopping %s.", "TALMN");
    std::fflush(stdout);
    bool stopped = false;
    for (int i = 0; i < 30; ++i) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      auto st = svc::lastStatus("TALMN");
      if (st && st->currentState == svc::kStopPending) {
        std::printf(".");
        std::fflush(stdout);
        continue;
      }
      stopped = st && st->currentState == svc::kStopped;
      break;
    }
    std::printf(stopped ? "\n%s stopped.\n" : "\n%s failed to stop.\n", "TALMN");
  }
  int rc = svc::removeService("TALMN");
  if (rc == 0)
    std::printf("%s removed.\n", "TALMN");
  else
    std::printf("DeleteService failed - %s\n", systemText(rc).c_str());
  return 0;
}

}  // namespace

int talmnMain(int argc, char** argv) {
  if (argc > 1 && (argv[1][0] == '-' || argv[1][0] == '/')) {
    if (strcasecmp(argv[1] + 1, "install") == 0) return installService(argc, argv);
    if (strcasecmp(argv[1] + 1, "remove") == 0) return removeService();
  }
  if (svc::startedServiceName() == "TALMN") {
    state().runningAsService = true;
    if (auto stored = svc::installedCommandLine("TALMN")) {
      std::istringstream words(*stored);
      std::string w;
      words >> w;  // the program itself
      g_serviceArgs.push_back(w);
      while (words >> w) g_serviceArgs.push_back(w);
    } else {
      g_serviceArgs.push_back(argv[0]);
      for (int i = 1; i < argc; ++i) g_serviceArgs.push_back(argv[i]);
    }
    int rc = svc::runDispatcher("TALMN", repoServiceMain);
    if (rc != 0) svc::writeEvent("TALMN", kServiceEventDispatcherFailed, {std::to_string(rc)});
    return 0;
  }
  return serverMain(argc, argv);
}

}  // namespace talmn::server
