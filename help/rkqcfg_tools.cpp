// Files, scratch files and the runner of the search engine's tools.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "messages.h"
#include "rkqcfg_install.h"
#include "stdio_file.h"

// Checks file names, writes files below a given folder, makes scratch files and runs external
// tools as child processes. isPlainName judges a single file name, isContainedName a relative
// path, and writeContainedFile applies the latter itself before it opens anything. A command line
// is split into words and paired with an environment in runTool; two thin wrappers decide where
// the tool's output goes.
extern char** environ;

// An empty directory gives the bare name, because a leading slash would turn it into a path from
// the root. A null name counts as empty.
TextString joinPath(const TextString& directory, const char* name) {
  if (directory.empty()) return TextString(name ? name : "");
  TextString r(directory);
  r.append("/");
  r.append(name ? name : "");
  return r;
}

namespace {

bool isControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

// Accepts a relative path that may contain folders, with either slash as separator.
bool isContainedName(const char* name) {
  if (!name || !*name) return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  if (std::isalpha((unsigned char)name[0]) && name[1] == ':') return false;
  // A line end in a name would split the lists the names are written to.
  for (const char* p = name; *p; ++p)
    if (isControlByte((unsigned char)*p)) return false;
  // Only a whole segment of two dots is refused: "a/../b" fails, "a..b" passes. The loop also
  // visits the terminating zero, so a last segment of ".." is caught too.
  const char* segment = name;
  for (const char* p = name;; ++p) {
    if (*p == '/' || *p == '\\' || *p == 0) {
      size_t length = size_t(p - segment);
      if (length == 2 && segment[0] == '.' && segment[1] == '.') return false;
      if (*p == 0) break;
      segment = p + 1;
    }
  }
  return true;
}

namespace {

// A name that stays in its folder: no separator, "..", drive letter or control byte.
bool staysInItsFolder(const char* name) {
  // Stricter than isContainedName: two dots in a row are refused anywhere, so "a..b" fails here.
  if (!name || !*name || std::strstr(name, "..")) return false;
  if (std::isalpha((unsigned char)name[0]) && name[1] == ':') return false;
  for (const char* p = name; *p; ++p) {
    unsigned char c = (unsigned char)*p;
    if (c == '/' || c == '\\' || isControlByte(c)) return false;
  }
  return true;
}

// A name a file can have here once a suffix is added: "." is the folder
// itself, and a name of blanks or with a trailing blank is not one a user can
// tell apart when it is listed.
bool fitsAFileName(const char* name) {
  // The name must not be null or empty, or name[length - 1] would read before the string.
  // isPlainName ensures this by calling staysInItsFolder first.
  const size_t length = std::strlen(name);
  if (length > kLongestPlainName || std::strcmp(name, ".") == 0) return false;
  return name[length - 1] != ' ';
}

}  // namespace

bool isPlainName(const char* name) { return staysInItsFolder(name) && fitsAFileName(name); }

// Meant for a name that isPlainName has turned down. The first check is repeated to pick the
// message, and it also catches null, so the else branch has a real string to show.
int refuseName(const char* name) {
  if (!staysInItsFolder(name)) {
    showError(75, name ? name : "");
  } else {
    const std::string longest = std::to_string(kLongestPlainName);
    showError(76, name, longest.c_str());
  }
  return 8;
}

namespace {

// write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at byte 4 with 6
// left. A signal before any byte was written just repeats the call.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace

// Walks down one folder at a time, opening each relative to the descriptor of the one before, and
// creates missing folders on the way. The starting directory itself may be a link; the parts of
// the name may not.
bool writeContainedFile(const TextString& directory, const char* name, const char* data,
                        size_t size) {
  if (!isContainedName(name)) return false;
  std::string dir = directory.empty() ? "." : directory.c_str();
  for (char& c : dir)
    if (c == '\\') c = '/';
  int at = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (at < 0) return false;
  std::string rest = name;
  for (char& c : rest)
    if (c == '\\') c = '/';
  bool ok = false;
  for (;;) {
    size_t slash = rest.find('/');
    if (slash == std::string::npos) break;
    std::string part = rest.substr(0, slash);
    rest.erase(0, slash + 1);
    // Doubled slashes and "." parts name no new folder, so "a//./b" creates only a and leaves b as
    // the file.
    if (part.empty() || part == ".") continue;
    ::mkdirat(at, part.c_str(), 0777);
    // O_NOFOLLOW: a link planted among the folders is refused, not entered.
    int next = ::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(at);
    at = next;
    // The parent's descriptor is already closed here, so nothing stays open on this return.
    if (at < 0) return false;
  }
  if (!rest.empty() && rest != ".") {
    int fd = ::openat(at, rest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                      0666);
    if (fd >= 0) {
      ok = writeAll(fd, data, size);
      // A write error can surface as late as close, so its result counts as well.
      if (::close(fd) != 0) ok = false;
    }
  }
  ::close(at);
  return ok;
}

bool writeWholeFile(const char* path, const char* data, size_t size) {
  if (!path || !*path) return false;
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, data, size);
  if (::close(fd) != 0) ok = false;
  return ok;
}

bool removeFile(const char* path) { return path && *path && ::unlink(path) == 0; }

TempFile::TempFile(const char* prefix) {
  const char* dir = std::getenv("TEMP");
  if (!dir || !*dir) dir = std::getenv("TMP");
  if (!dir || !*dir) dir = "/tmp";
  std::string pattern = std::string(dir) + "/" + (prefix ? prefix : "") + "XXXXXX";
  // mkstemp replaces the six X characters in place, so it needs a writable buffer with a
  // terminating zero.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back(0);
  fd_ = ::mkstemp(buffer.data());  // mode 0600
  if (fd_ >= 0) {
    ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    // Set only on success, so the destructor removes only a file that this object created.
    path_ = buffer.data();
  }
}

TempFile::~TempFile() {
  closeFd();
  if (!path_.empty()) ::unlink(path_.c_str());
}

// Resetting to -1 lets a caller close early and the destructor call this again without closing a
// reused descriptor number.
void TempFile::closeFd() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Blanks and tabs separate words except inside double quotes, and the quotes are dropped. The
// input a "b c" "" gives three words: a, b c and an empty one. A backslash is an ordinary
// character.
std::vector<std::string> splitCommandLine(const char* commandLine) {
  std::vector<std::string> words;
  if (!commandLine) return words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char* p = commandLine; *p; ++p) {
    char c = *p;
    if (c == '"') {
      quoted = !quoted;
      // Without this, an empty pair of quotes would produce no word.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::vector<std::string> childEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
  // A value the user has already set wins, even an empty one.
  if (!std::getenv("QJBINSTSRV")) env.push_back(std::string("QJBINSTSRV=") + baseDirectory.c_str());
  return env;
}

TextString quoteIf(const TextString& text, bool flag) {
  if (!flag) return text;
  TextString r("\"");
  r.append(text);
  r.append("\"");
  return r;
}

std::string helpEndpoint() {
  const char* e = std::getenv("RKQCFG_HELP_ENDPOINT");
  return e && *e ? e : "localhost:80";
}

namespace {

// Waits for the user before a tool starts: one line from the terminal.
void pauseBeforeTool(const char* commandLine) {
  std::printf("About to call %s\n", commandLine);
  std::fflush(stdout);
  // Reading the terminal directly leaves a redirected standard input untouched for whoever reads
  // it next.
  FILE* terminal = std::fopen("/dev/tty", "r");
  FILE* in = terminal ? terminal : stdin;
  int c;
  while ((c = std::fgetc(in)) != EOF && c != '\n') {
  }
  if (terminal) std::fclose(terminal);
}

}  // namespace

// Returns 1 only if the tool started and exited by itself, with its status in exitCode. A null or
// blank command, a failed start or a death by signal returns 0 with exitCode 0.
int runTool(const char* commandLine, int& exitCode, int inheritStdout, int outputFd) {
  exitCode = 0;
  if (!commandLine) return 0;
  if (std::getenv("PAUSECFG")) pauseBeforeTool(commandLine);
  std::vector<std::string> words = splitCommandLine(commandLine);
  if (words.empty()) return 0;
  std::vector<std::string> env = childEnvironment();
  std::vector<char*> argv, envp;
  // These pointers refer into words and env, so neither vector may change before the spawn call
  // returns.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The change of folder happens in the child; this process keeps its own working directory.
  if (!baseDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, baseDirectory.c_str());
  // A given descriptor takes precedence over inheritStdout.
  if (outputFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  } else if (!inheritStdout) {
    // A detached tool has no console: what it prints goes nowhere.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // Text still buffered here would otherwise appear after the tool's own output.
  std::fflush(stdout);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return 0;
  int status = 0;
  for (;;) {
    pid_t r = ::waitpid(pid, &status, 0);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return 0;
  }
  if (!WIFEXITED(status)) return 0;
  exitCode = WEXITSTATUS(status);
  return 1;
}

int runToolToFile(const char* commandLine, const char* outputFile) {
  int code = 0;
  if (!outputFile || !*outputFile) {
    runTool(commandLine, code, 1);
    return code;
  }
  int fd = ::open(outputFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  runTool(commandLine, code, 1, fd);
  ::close(fd);
  return code;
}

int runToolDetached(const char* commandLine) {
  int code = 0;
  runTool(commandLine, code, 0);
  return code;
}
