// cobrunguard RUNNER SECONDS MARK PROGRAM [ARGUMENT]...
//
// Runs PROGRAM for tools/cobrun.sh in a session and process group of its own
// and stops that group, whatever ends the run: PROGRAM's end (what it started
// and left running goes with it), SECONDS passed (0 for no limit: MARK is
// made, then the group is stopped), a SIGTERM, SIGINT or SIGHUP, and the end
// of the runner RUNNER, however it ended (kill -9 included), so that nothing
// of a run outlives its runner. Exits with PROGRAM's exit status, or 128 and
// the number of the signal that ended it.
//
// The guard is PROGRAM's parent and reaps it only after its group is gone:
// while PROGRAM is not reaped its process number cannot be given to another
// process, so the group the guard signals is always the run's own.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kUsageStatus = 2;
constexpr int kCannotRunStatus = 127;
// What a stop gives the group before SIGKILL: at the time limit the program
// may be committing its work; after its end or a stop only what it left.
constexpr int kGraceAtLimit = 5, kGraceAfter = 2;

int usage(const char* why) {
  std::fprintf(stderr,
               "cobrunguard: %s\nusage: cobrunguard RUNNER SECONDS MARK PROGRAM [ARGUMENT]...\n"
               "  (started by tools/cobrun.sh, whose process RUNNER is)\n",
               why);
  return kUsageStatus;
}

bool wholeNumber(const char* text, long most, long& value) {
  if (!*text) return false;
  value = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    if (value > most) return false;
  }
  return true;
}

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Whether a process of the group `group` other than a zombie still runs.
bool groupRuns(pid_t group) {
  DIR* proc = opendir("/proc");
  if (!proc) return true;  // cannot tell: the grace runs out, then SIGKILL
  bool found = false;
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    const std::string path = std::string("/proc/") + entry->d_name + "/stat";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    if (n <= 0) continue;
    buffer[n] = '\0';
    // "PID (COMMAND) STATE PPID PGRP ...": the command may hold blanks and
    // parentheses, so the fields are counted from its last ')'.
    const char* end = std::strrchr(buffer, ')');
    if (!end) continue;
    char state = 0;
    long parent = 0, pgrp = 0;
    if (std::sscanf(end + 1, " %c %ld %ld", &state, &parent, &pgrp) != 3) continue;
    if (pgrp == group && state != 'Z' && state != 'X') {
      found = true;
      break;
    }
  }
  closedir(proc);
  return found;
}

void signalGroup(pid_t group, int sig) {
  // Before the program has made its session the group does not exist yet:
  // the program alone is signalled then.
  if (kill(-group, sig) != 0 && errno == ESRCH) kill(group, sig);
}

// Whether `child` has ended; it is left unreaped.
bool ended(pid_t child) {
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    if (errno != EINTR) return true;
  return info.si_pid == child;
}

// SIGTERM to the group, then SIGKILL to what is left after `grace` seconds.
void stopGroup(pid_t group, int grace) {
  if (!groupRuns(group)) return;
  signalGroup(group, SIGTERM);
  const double until = now() + grace;
  while (groupRuns(group) && now() < until) {
    const timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  if (groupRuns(group)) signalGroup(group, SIGKILL);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return usage("too few arguments");
  long runner = 0, seconds = 0;
  if (!wholeNumber(argv[1], 1L << 30, runner) || runner < 2) return usage("RUNNER is no process number");
  if (!wholeNumber(argv[2], 999999, seconds)) return usage("SECONDS is no number of seconds (0 to 999999)");
  const char* mark = argv[3];

  sigset_t watched;
  sigemptyset(&watched);
  for (const int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&watched, s);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &watched, &before);
  // The runner's end, however it comes, reaches the guard as a SIGTERM; one
  // that came before this line is seen by the parent having changed.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != static_cast<pid_t>(runner)) return 128 + SIGTERM;

  std::fflush(nullptr);
  const pid_t guard = getpid();
  const pid_t child = fork();
  if (child < 0) {
    std::fprintf(stderr, "cobrunguard: cannot start %s: %s\n", argv[4], std::strerror(errno));
    return kCannotRunStatus;
  }
  if (child == 0) {
    setsid();
    // Should the guard itself be killed outright, the program goes with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != guard) _exit(128 + SIGKILL);
    // SIGINT and SIGQUIT end the program as they would from a terminal,
    // even where the runner's shell had them ignored for its background.
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigprocmask(SIG_UNBLOCK, &watched, nullptr);
    execvp(argv[4], argv + 4);
    std::fprintf(stderr, "cobrunguard: cannot run %s: %s\n", argv[4], std::strerror(errno));
    _exit(kCannotRunStatus);
  }

  const double deadline = seconds > 0 ? now() + static_cast<double>(seconds) : 0;
  int grace = kGraceAfter;
  while (!ended(child)) {
    timespec wait = {1, 0};
    if (deadline > 0) {
      const double left = deadline - now();
      if (left <= 0) {
        const int made = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (made >= 0) close(made);
        grace = kGraceAtLimit;
        break;
      }
      if (left < 1) wait = {0, static_cast<long>(left * 1e9) + 1};
    }
    const int got = sigtimedwait(&watched, nullptr, &wait);
    if (got == SIGTERM || got == SIGINT || got == SIGHUP) break;
  }
  stopGroup(child, grace);
  int raw = 0;
  while (waitpid(child, &raw, 0) < 0 && errno == EINTR) continue;
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : 1;
}
