// The server log: a file in the working directory, the console, or both.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "server.h"

namespace talmn::server {

namespace {

std::mutex g_logMutex;  // lines of different threads never mix
int g_logFd = -1;
bool g_fileLogging = false;
int g_linesSinceReopen = 0;
std::string g_logPath;

std::string g_logProblem;  // why the log could not be opened

bool openLogFile() {
  // One O_APPEND write per line keeps every line whole on disk. The log is a
  // plain file: a FIFO would hold the server up, a device would swallow the lines.
  g_logFd = open(g_logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (g_logFd < 0) {
    if (errno == ENXIO)  // a FIFO no one reads, a device without its hardware
      g_logProblem = "The log file " + g_logPath + " is not a regular file.";
    else
      g_logProblem = "Cannot open the log file " + g_logPath + ": " + std::strerror(errno) + ".";
    return false;
  }
  struct stat st{};
  if (fstat(g_logFd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(g_logFd);
    g_logFd = -1;
    g_logProblem = "The log file " + g_logPath + " is not a regular file.";
    return false;
  }
  fcntl(g_logFd, F_SETFL, O_APPEND);
  return true;
}

void writeLocked(const std::string& line) {
  if (g_fileLogging && g_logFd >= 0) {
    ssize_t n = write(g_logFd, line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size())) {
      std::printf("TALMN: Failed to write to %s, errno = %d\n", g_logPath.c_str(), errno);
      g_fileLogging = false;
    } else if (++g_linesSinceReopen >= 1000) {
      g_linesSinceReopen = 0;
      if (close(g_logFd) != 0)
        std::printf("TALMN: Failed to close log file %s during update, errno = %d", g_logPath.c_str(), errno);
      if (!openLogFile()) {
        std::printf("TALMN: Failed to open log file %s after update, errno = %d", g_logPath.c_str(), errno);
        g_fileLogging = false;
      }
    }
  }
  if (state().options.logToConsole) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
  }
}

bool levelWrites(LogKind kind, uint32_t level) {
  switch (kind) {
    case kError:
      return true;
    case kWarning:
      return level != 2;
    case kInfo:
      return level == 0 || level == 3;
    case kDebug:
      return level == 3;
    default:
      return true;
  }
}

std::string formatArgs(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}

void plainLine(const std::string& text, bool echo) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  writeLocked(text + "\r\n");
  if (echo && !state().options.logToConsole) {
    std::printf("%s\r\n", text.c_str());
    std::fflush(stdout);
  }
}

}  // namespace

std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = formatArgs(format, args);
  va_end(args);
  return out;
}

std::string timeText() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%H:%M:%S on %x", &local);
  return text;
}

std::string versionLine() { return "TALMN Team Repository Server 6.24 for Linux x86-64"; }

void logLine(LogKind kind, const char* name, const char* format, ...) {
  if (!levelWrites(kind, state().logLevel.load())) return;
  va_list args;
  va_start(args, format);
  std::string message = formatArgs(format, args);
  va_end(args);
  static const char* const kTags[] = {"ERROR", "WARNING", "INFO", "DEBUG"};
  std::string line;
  if (kind <= kDebug)
    line = timeText() + " " + kTags[kind] + " " + name + " " + message;
  else if (kind == kUntagged)
    line = timeText() + " " + name + " " + message;
  else
    line = message;
  std::lock_guard<std::mutex> lock(g_logMutex);
  writeLocked(line + "\r\n");
}

bool logSetUp() {
  State& s = state();
  const Options& o = s.options;
  std::string now = timeText();
  if (o.logToFile) {
    g_logPath = o.workingDir + "/" + o.logFileName;
    if (!openLogFile()) return false;
    g_fileLogging = true;
    plainLine("Logging to file " + g_logPath, false);
    plainLine("Logging begins at [" + now + "]\r\n", false);
    plainLine(versionLine(), false);
  } else {
    std::printf("Logging to Console begins at [%s]%s", now.c_str(), "\r\n");
  }
  return true;
}

std::string logSetUpProblem() {
  if (state().workingDirReal.empty()) return "The working directory " + state().options.workingDir + " cannot be resolved.";
  return g_logProblem.empty() ? "The log cannot be written." : g_logProblem;
}

void logStartSummary() {
  State& s = state();
  const Options& o = s.options;
  std::string now = timeText();
  char text[512];
  auto summary = [&](const char* format, auto... values) {
    std::snprintf(text, sizeof text, format, values...);
    plainLine(text, true);
  };
  summary("TALMN started at %s on port [%lu]", now.c_str(), static_cast<unsigned long>(o.port));
  summary(" Maximum number of concurrent connections: [%lu]", static_cast<unsigned long>(o.maxConnections));
  const char* level = logLevelName(o.logLevel);
  char levelNumber[16];
  std::snprintf(levelNumber, sizeof levelNumber, "%2lu", static_cast<unsigned long>(o.logLevel));
  summary(" Initial Logging level: [%s]", level ? level : levelNumber);
  if (o.logToFile) summary(" Log file name: [%s]", o.logFileName.c_str());
  summary(" Allow connections to truncate repositories: [%s]", o.allowTruncation ? "true" : "false");
  summary(" File system requires read locks: [%s]", o.readLocksRequired ? "on" : "off");
  summary(" File system releases locks: [%s]", o.fsReleasesLocks ? "on" : "off");
  static const char* const kChecking[] = {"Disabled", "Password File", "Native"};
  summary(" Password verification for clients: [%s]", kChecking[o.passwordChecking % 3]);
  summary(" Seconds to wait for a lock: [%lu]", static_cast<unsigned long>(o.sleepOnLock * 11 / 1000));
  summary(" Working directory: [%s]", o.workingDir.c_str());
  plainLine("", true);
  if (o.logToFile) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    close(g_logFd);
    if (!openLogFile()) g_fileLogging = false;
    g_linesSinceReopen = 0;
  }
}

void logClose() {
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (!g_fileLogging) return;
  std::string line = "Logging to file " + g_logPath + " ends at [" + timeText() + "]\r\n\r\n";
  writeLocked(line);
  close(g_logFd);
  g_logFd = -1;
  g_fileLogging = false;
}

}  // namespace talmn::server
