// Hostile files for the tests of programs, and runs of a program under a time
// limit. A program given a pipe, a device, a folder, a huge file or one it may
// not read in place of a file must say so and stop, never wait, fill the
// memory or change a file it was not asked to write.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hostile {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a run left: its exit status (-1 when the time limit stopped it, 128+N
// for signal N) and what it wrote on its standard output and error.
struct Result {
  int status = -1;
  bool timedOut = false;
  std::string out, err;
};

struct Run {
  std::vector<std::string> argv;  // argv[0] is the program's path
  fs::path cwd;                   // empty: the test's
  std::map<std::string, std::string> env;
  int seconds = 20;
  // A limit of the size of a file the run writes (RLIMIT_FSIZE), 0 for none;
  // the signal of an exceeded limit is ignored, so writes fail with EFBIG.
  rlim_t fileSizeLimit = 0;
};

// Runs a program in a process group of its own with its standard input from
// /dev/null; past the time limit the whole group is killed.
inline Result run(const Run& r) {
  char tmpl[] = "/tmp/hostile_run_XXXXXX";
  const int outFd = mkstemp(tmpl);
  const std::string outName = tmpl;
  char tmpl2[] = "/tmp/hostile_err_XXXXXX";
  const int errFd = mkstemp(tmpl2);
  const std::string errName = tmpl2;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    if (!r.cwd.empty() && chdir(r.cwd.c_str()) != 0) _exit(126);
    for (const auto& [k, v] : r.env) setenv(k.c_str(), v.c_str(), 1);
    if (r.fileSizeLimit != 0) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {r.fileSizeLimit, r.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    for (const std::string& a : r.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(outFd);
  close(errFd);
  Result result;
  setpgid(pid, pid);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(r.seconds);
  int raw = 0;
  for (;;) {
    const pid_t got = waitpid(pid, &raw, WNOHANG);
    if (got == pid) break;
    if (got < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= until) {
      kill(-pid, SIGKILL);
      waitpid(pid, &raw, 0);
      result.timedOut = true;
      break;
    }
    const timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  if (!result.timedOut) result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = slurp(outName);
  result.err = slurp(errName);
  unlink(outName.c_str());
  unlink(errName.c_str());
  return result;
}

// The kinds of hostile file a test table gives in place of each file.
enum class Kind { Fifo, DevZero, DevFull, Folder, Sparse2G, Unreadable };

inline const char* nameOf(Kind k) {
  switch (k) {
    case Kind::Fifo: return "a FIFO";
    case Kind::DevZero: return "/dev/zero";
    case Kind::DevFull: return "/dev/full";
    case Kind::Folder: return "a folder";
    case Kind::Sparse2G: return "a 2 GB sparse file";
    case Kind::Unreadable: return "an unreadable file";
  }
  return "?";
}

inline constexpr Kind kAllKinds[] = {Kind::Fifo,     Kind::DevZero,   Kind::DevFull,
                                     Kind::Folder,   Kind::Sparse2G,  Kind::Unreadable};

// A regular file that this process cannot read: with read permission taken
// away, unless the process's privileges read through that (as root), when a
// write-only kernel setting that no process may read stands in. Empty, with
// `why`, when neither is at hand.
inline std::string unreadableFile(const fs::path& folder, std::string* why = nullptr) {
  const fs::path p = folder / "unreadable.dat";
  { std::ofstream(p) << "secret\n"; }
  chmod(p.c_str(), 0);
  if (int fd = open(p.c_str(), O_RDONLY); fd < 0) {
    if (errno == EACCES) return p.string();
  } else {
    close(fd);
  }
  const char* kWriteOnly = "/proc/sys/vm/compact_memory";
  struct stat st {};
  if (stat(kWriteOnly, &st) == 0 && S_ISREG(st.st_mode)) {
    const int fd = open(kWriteOnly, O_RDONLY | O_NONBLOCK);
    if (fd < 0 && errno == EACCES) return kWriteOnly;
    if (fd >= 0) close(fd);
  }
  if (why != nullptr) *why = "this process reads every file (no unreadable file can be made)";
  return "";
}

// A device node as an output: a node of the same device made in `folder` when
// the process may make one (as root), so that a program that wrongly replaces
// its output replaces that node and never the system's; else the system's.
inline std::string deviceOutput(const char* system, dev_t device, const fs::path& p) {
  if (mknod(p.c_str(), S_IFCHR | 0666, device) == 0) return p.string();
  return system;
}

// Makes a hostile file of `kind` in `folder` (named `name` where one is made)
// and answers its path; "" when it cannot be had here (unreadable as root).
// An input device is the system's; an output one a node beside (see above).
inline std::string make(Kind kind, const fs::path& folder, const std::string& name, bool output = false) {
  const fs::path p = folder / name;
  std::error_code ec;
  fs::remove_all(p, ec);
  switch (kind) {
    case Kind::Fifo:
      mkfifo(p.c_str(), 0600);
      return p.string();
    case Kind::DevZero: return output ? deviceOutput("/dev/zero", makedev(1, 5), p) : "/dev/zero";
    case Kind::DevFull: return output ? deviceOutput("/dev/full", makedev(1, 7), p) : "/dev/full";
    case Kind::Folder:
      fs::create_directory(p);
      return p.string();
    case Kind::Sparse2G: {
      std::ofstream(p).put('\0');
      fs::resize_file(p, std::uintmax_t{2} << 30, ec);
      return p.string();
    }
    case Kind::Unreadable: return unreadableFile(folder);
  }
  return "";
}

// The names in `folder`, sorted and joined by blanks: what a run left there.
inline std::string listing(const fs::path& folder) {
  std::set<std::string> sorted;
  for (const auto& e : fs::directory_iterator(folder)) sorted.insert(e.path().filename().string());
  std::string all;
  for (const std::string& n : sorted) all += n + " ";
  return all;
}

// What a file's state is for comparing before and after a run: its kind, and
// for a regular file its size and bytes (a huge file by its size alone).
inline std::string state(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "absent";
  if (S_ISREG(st.st_mode)) {
    if (st.st_size > (1 << 20)) return "regular of " + std::to_string(st.st_size) + " bytes";
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return "unreadable regular of " + std::to_string(st.st_size) + " bytes";
    close(fd);
    return "regular: " + slurp(path);
  }
  return "kind " + std::to_string(st.st_mode & S_IFMT) + " ino " + std::to_string(st.st_ino);
}

}  // namespace hostile
