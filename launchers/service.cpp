// The service launcher: runs the image on the service's thread, reports its
// progress to the service host, and lets the image receive the stop request.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "launchers.h"
#include "output_file.h"
#include "service_host.h"

namespace launchers {

namespace {

namespace svc = platform::service;

// The debug log of /srvDebug, in the folder the service was started in.
constexpr const char* kDebugLogName = "vexntsrv.log";

constexpr size_t kMaxServiceName = 255;
constexpr size_t kMaxWorkingDir = 327;
constexpr uint32_t kServiceSpecificError = 1066;
constexpr uint32_t kNoWorkingDirectory = 10203;
constexpr uint32_t kNoStopTarget = 10201;

struct ServiceSettings {
  std::string name;
  std::string workingDir;
  FILE* debugLog = nullptr;
  int argc = 0;
  char** argv = nullptr;
  char** envp = nullptr;
};

ServiceSettings g_settings;
std::mutex g_statusMutex;
uint32_t g_currentState = svc::kStopped;
uint32_t g_checkPoint = 0;

struct StopTarget {
  bool set = false;
  YtObject first = 0;
  YtObject second = 0;
  YtMachine* machine = nullptr;
};
StopTarget g_stopTarget;
std::mutex g_stopMutex;

void logText(const char* text, int number = 0) {
  if (g_settings.debugLog == nullptr) return;
  if (number != 0)
    std::fprintf(g_settings.debugLog, "%s %d\n", text, number);
  else
    std::fprintf(g_settings.debugLog, "%s\n", text);
  std::fflush(g_settings.debugLog);
}

void serviceLogError(const char* step, int error) {
  char text[256];
  int n = std::snprintf(text, sizeof text, "(0x%x) %s", static_cast<unsigned>(error), std::strerror(error));
  if (n < 0 || n >= static_cast<int>(sizeof text)) text[0] = '\0';
  if (g_settings.debugLog != nullptr) {
    std::fprintf(g_settings.debugLog, "%s error: %s\n", step, text);
    std::fflush(g_settings.debugLog);
  }
  std::printf("%s error: %s\n", step, text);
  std::fflush(stdout);
}

void logServiceEvent(const char* text) {
  std::string entry = g_settings.name + " NT Service: " + text + " ";
  svc::writeEvent(g_settings.name, 0xC0000001u, {entry});
}

void reportStatusToSCMgr(uint32_t state, uint32_t specificCode, uint32_t waitHint) {
  std::lock_guard<std::mutex> lock(g_statusMutex);
  svc::Status s;
  s.serviceType = svc::kOwnProcess;
  s.currentState = state;
  s.controlsAccepted = svc::kAcceptStop;
  if (specificCode != 0) {
    s.win32ExitCode = kServiceSpecificError;
    s.serviceSpecificExitCode = specificCode;
  }
  s.waitHint = waitHint;
  if (state == svc::kRunning || state == svc::kStopped)
    g_checkPoint = 0;
  else
    s.checkPoint = ++g_checkPoint;
  g_currentState = state;
  if (!svc::reportStatus(s)) {
    int error = errno;
    logServiceEvent("SetServiceStatus");
    serviceLogError("ReportStatusToSCMgr", error);
  }
}

void requestServiceStop() {
  StopTarget target;
  {
    std::lock_guard<std::mutex> lock(g_stopMutex);
    target = g_stopTarget;
  }
  if (target.set)
    YtPostAsyncMessage(target.machine->postHandle, target.first, target.second, 0);
  else
    reportStatusToSCMgr(svc::kStopped, kNoStopTarget, 0);
}

void serviceControlHandler(uint32_t control) {
  if (control == svc::kControlStop) {
    reportStatusToSCMgr(svc::kStopPending, 0, 0);
    requestServiceStop();
    return;
  }
  uint32_t state;
  {
    std::lock_guard<std::mutex> lock(g_statusMutex);
    state = g_currentState;
  }
  reportStatusToSCMgr(state, 0, 0);
}

int runImageAsService(int argc, char** argv, char** envp) {
  VmGlobalInfo* info = YtInitializeImage();
  if (info == nullptr) {
    logText("[VexNtSrv] YtInitializeImage error: ", kNoMachine);
    return kNoMachine;
  }
  logText("[VexNtSrv] YtInitializeImage successful");
  reportStatusToSCMgr(svc::kStartPending, 0, 3000);
  static const UserPrimitiveTableList primitives[] = {
      {nullptr, kWindowPrimitives}, {nullptr, kServicePrimitives}, {nullptr, nullptr}};
  info->UserPrimitiveTableList = primitives;
  info->messageLevel = 0;
  YtSetGlobalHInstance(info, nullptr);

  int rc = YtInitializeTargetInterface(argc, argv, envp, info);
  if (rc != 0) {
    logText("[VexNtSrv] YtInitializeTargetInterface error:", rc);
    YtShutdownImage(info);
    return rc;
  }
  logText("[VexNtSrv] YtInitializeTargetInterface successful");
  printBanner();
  logText("[VexNtSrv] Command line parms:", argc);
  for (int i = 0; i < argc; ++i) logText(argv[i]);
  reportStatusToSCMgr(svc::kStartPending, 0, 3000);

  if (parseImageOptions(argc, argv, envp, info) == 0) {
    logText("[VexNtSrv] YtParseCommandLineOptions error:", kNoImage);
    YtShutDownTargetInterface(info);
    YtShutdownImage(info);
    return kNoImage;
  }
  logText("[VexNtSrv] YtParseCommandLineOptions successful");
  reportStatusToSCMgr(svc::kStartPending, 0, 10000);

  rc = YtLoadFileImage(argc, argv, envp, info);
  if (rc != 0) {
    logText("[VexNtSrv] YtLoadFileImage error:", rc);
    YtShutDownTargetInterface(info);
    YtShutdownImage(info);
    return rc;
  }
  logText("[VexNtSrv] YtLoadFileImage successful");
  reportStatusToSCMgr(svc::kStartPending, 0, 30000);

  int result = YtExecuteImage(info);
  if (result != 0)
    logText("[VexNtSrv] Smalltalk error: ", result);
  else
    logText("[VexNtSrv] Smalltalk completed successfully");
  YtShutDownTargetInterface(info);
  YtShutdownImage(info);
  return result;
}

void serviceMain(int, char**) {
  logText("Service starting");
  if (!svc::registerControlHandler(g_settings.name, serviceControlHandler)) {
    serviceLogError("RegisterServiceCtrlHandler", ESRCH);
    return;
  }
  if (g_settings.workingDir.empty() || chdir(g_settings.workingDir.c_str()) != 0) {
    serviceLogError("ChangeDirectory", g_settings.workingDir.empty() ? ENOENT : errno);
    reportStatusToSCMgr(svc::kStopped, kNoWorkingDirectory, 0);
    return;
  }
  reportStatusToSCMgr(svc::kStartPending, 0, 3000);
  int result = runImageAsService(g_settings.argc, g_settings.argv, g_settings.envp);
  reportStatusToSCMgr(svc::kStopped, static_cast<uint32_t>(result), 0);
}

}  // namespace

extern "C" int ytServiceConfigure(YtContext* context, int count, int index) {
  if (count != 2) {
    context->errorCode = 17;
    context->errorValue = -1;
    return 0;
  }
  {
    std::lock_guard<std::mutex> lock(g_stopMutex);
    g_stopTarget.first = context->stack[index - 1];
    g_stopTarget.second = context->stack[index - 2];
    g_stopTarget.machine = context->machine;
    g_stopTarget.set = true;
  }
  reportStatusToSCMgr(svc::kRunning, 0, 0);
  context->stack[index] = 30;
  return 1;
}

int serviceLauncherMain(int argc, char** argv, char** envp) {
  g_settings.argc = argc;
  g_settings.argv = argv;
  g_settings.envp = envp;
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    if (word[0] != '/' && word[0] != '-') continue;
    const char* option = word + 1;
    if (compareIgnoringCase(option, "srvName") == 0 || compareIgnoringCase(option, "srvWorkingDir") == 0) {
      if (i + 1 >= argc) continue;
      std::string value = argv[++i];
      bool isName = compareIgnoringCase(option, "srvName") == 0;
      // A value longer than its field is not taken; the service then fails as
      // one started without it.
      if (isName && value.size() <= kMaxServiceName) g_settings.name = value;
      if (!isName && value.size() <= kMaxWorkingDir) g_settings.workingDir = value;
    } else if (compareIgnoringCase(option, "srvDebug") == 0 && g_settings.debugLog == nullptr) {
      // The debug log is a help, never a reason to wait: a pipe under its
      // name would hold the service before it starts, and a device would
      // swallow the lines; the service runs without it and says so.
      if (platform::regularOrAbsent(kDebugLogName))
        g_settings.debugLog = std::fopen(kDebugLogName, "w");
      else
        std::fprintf(stderr, "vexntsrv: %s is not a regular file: no debug log is written\n", kDebugLogName);
    }
  }
  logText("Main args, argc:", argc);
  for (int i = 0; i < argc; ++i) logText(argv[i]);
  int rc = svc::runDispatcher(g_settings.name, serviceMain);
  if (rc != 0) serviceLogError("StartServiceCtrlDispatcher", rc);
  if (g_settings.debugLog != nullptr) {
    std::fclose(g_settings.debugLog);
    g_settings.debugLog = nullptr;
  }
  return 0;
}

}  // namespace launchers
