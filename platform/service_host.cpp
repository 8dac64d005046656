#include "service_host.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <syslog.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "password_file.h"

namespace platform::service {

namespace {

std::mutex g_mutex;
std::string g_runningName;
ControlHandler g_handler = nullptr;

std::string makeDir(const std::string& path) {
  mkdir(path.c_str(), 0700);
  return path;
}

bool validName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

bool writeWholeFile(const std::string& path, const std::string& text, mode_t mode) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "w");
  if (f == nullptr) return false;
  chmod(tmp.c_str(), mode);
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string hostDir() {
  if (const char* dir = std::getenv("SERVICE_HOST_DIR"); dir != nullptr && *dir != '\0')
    return makeDir(dir);
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run != nullptr && *run != '\0')
    return makeDir(std::string(run) + "/servicehost");
  return makeDir("/tmp/servicehost-" + std::to_string(getuid()));
}

std::string startedServiceName() {
  const char* name = std::getenv("SERVICE_HOST_SERVICE");
  return name != nullptr ? name : "";
}

int runDispatcher(const std::string& name, ServiceMain serviceMain) {
  if (!validName(name) || startedServiceName() != name) return ESRCH;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_runningName = name;
  }
  writeWholeFile(hostDir() + "/" + name + ".pid", std::to_string(getpid()) + "\n", 0600);

  sigset_t controls, previous;
  sigemptyset(&controls);
  sigaddset(&controls, SIGTERM);
  sigaddset(&controls, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &controls, &previous);

  std::atomic<bool> done{false};
  std::string argv0 = name;
  std::thread worker([&] {
    char* argv[] = {argv0.data(), nullptr};
    serviceMain(1, argv);
    done = true;
  });
  while (!done) {
    timespec wait{0, 100 * 1000 * 1000};
    int sig = sigtimedwait(&controls, nullptr, &wait);
    if (sig <= 0) continue;
    ControlHandler handler;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      handler = g_handler;
    }
    if (handler != nullptr) handler(sig == SIGTERM ? kControlStop : kControlInterrogate);
  }
  worker.join();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  std::remove((hostDir() + "/" + name + ".pid").c_str());
  std::lock_guard<std::mutex> lock(g_mutex);
  g_runningName.clear();
  g_handler = nullptr;
  return 0;
}

bool registerControlHandler(const std::string& name, ControlHandler handler) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_runningName.empty() || g_runningName != name) return false;
  g_handler = handler;
  return true;
}

bool reportStatus(const Status& s) {
  std::string name;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    name = g_runningName;
  }
  if (name.empty()) return false;
  char line[200];
  std::snprintf(line, sizeof line,
                "type=%u state=%u controls=%u exit=%u specific=%u checkpoint=%u waithint=%u\n",
                s.serviceType, s.currentState, s.controlsAccepted, s.win32ExitCode,
                s.serviceSpecificExitCode, s.checkPoint, s.waitHint);
  FILE* f = std::fopen((hostDir() + "/" + name + ".status").c_str(), "a");
  if (f == nullptr) return false;
  bool ok = std::fputs(line, f) >= 0;
  return (std::fclose(f) == 0) && ok;
}

std::optional<Status> lastStatus(const std::string& name) {
  if (!validName(name)) return std::nullopt;
  std::ifstream in(hostDir() + "/" + name + ".status");
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  if (last.empty()) return std::nullopt;
  Status s;
  if (std::sscanf(last.c_str(),
                  "type=%u state=%u controls=%u exit=%u specific=%u checkpoint=%u waithint=%u",
                  &s.serviceType, &s.currentState, &s.controlsAccepted, &s.win32ExitCode,
                  &s.serviceSpecificExitCode, &s.checkPoint, &s.waitHint) != 7)
    return std::nullopt;
  return s;
}

void writeEvent(const std::string& source, uint32_t eventId,
                const std::vector<std::string>& strings) {
  static const char* const kTypes[] = {"SUCCESS", "INFORMATION", "WARNING", "ERROR"};
  static const int kPriorities[] = {LOG_NOTICE, LOG_INFO, LOG_WARNING, LOG_ERR};
  unsigned severity = eventId >> 30;
  std::string text;
  for (const auto& s : strings) {
    if (!text.empty()) text += " | ";
    text += s;
  }
  char head[64];
  std::snprintf(head, sizeof head, " %s 0x%08X", kTypes[severity], eventId);
  std::string line = source + head + (text.empty() ? "" : " " + text);
  syslog(LOG_USER | kPriorities[severity], "%s", line.c_str());
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::lock_guard<std::mutex> lock(g_mutex);
  if (FILE* f = std::fopen((hostDir() + "/events.log").c_str(), "a")) {
    std::fprintf(f, "%s %s\n", stamp, line.c_str());
    std::fclose(f);
  }
}

int installService(const std::string& name, const std::string& commandLine) {
  if (!validName(name)) return EINVAL;
  std::string dir = makeDir(hostDir() + "/services");
  std::string path = dir + "/" + name;
  if (access(path.c_str(), F_OK) == 0) return EEXIST;
  return writeWholeFile(path, commandLine + "\n", 0600) ? 0 : errno;
}

int removeService(const std::string& name) {
  if (!validName(name)) return EINVAL;
  std::string path = hostDir() + "/services/" + name;
  if (std::remove(path.c_str()) != 0) return errno == ENOENT ? ENOENT : errno;
  std::remove((hostDir() + "/secrets/" + name).c_str());
  return 0;
}

std::optional<std::string> installedCommandLine(const std::string& name) {
  if (!validName(name)) return std::nullopt;
  auto text = readWholeFile(hostDir() + "/services/" + name);
  if (!text) return std::nullopt;
  while (!text->empty() && text->back() == '\n') text->pop_back();
  return text;
}

int stopService(const std::string& name) {
  if (!validName(name)) return EINVAL;
  auto text = readWholeFile(hostDir() + "/" + name + ".pid");
  if (!text) return ESRCH;
  long pid = std::strtol(text->c_str(), nullptr, 10);
  if (pid <= 0) return ESRCH;
  return kill(static_cast<pid_t>(pid), SIGTERM) == 0 ? 0 : errno;
}

bool storeSecret(const std::string& name, const std::string& secret) {
  if (!validName(name)) return false;
  std::string dir = makeDir(hostDir() + "/secrets");
  return writeWholeFile(dir + "/" + name, secret, 0600);
}

std::optional<std::string> loadSecret(const std::string& name) {
  if (!validName(name)) return std::nullopt;
  return readWholeFile(hostDir() + "/secrets/" + name);
}

std::string currentAccountName() {
  passwd pw{};
  passwd* found = nullptr;
  char buf[4096];
  if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr)
    return found->pw_name;
  return std::to_string(geteuid());
}

int logonUser(const std::string& user, const std::string& password) {
  std::string path = hostDir() + "/accounts";
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) return ENOENT;
  // A password file others can read is not trusted for logons.
  if ((st.st_mode & 077) != 0) return EACCES;
  if (user != currentAccountName()) return EPERM;
  return checkPasswordFile(path, user, password) == PasswordCheck::Match ? 0 : EACCES;
}

}  // namespace platform::service
