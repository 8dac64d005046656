/*
 * Starts a generated shell script through platform::startDetached and lets the script itself
 * report how it was started. The script sits in a fresh temporary folder placed at the front of
 * PATH and writes its findings to a report file there. The test waits for the child before reading
 * that report, then restores PATH and removes the folder.
 */
#include "detached_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DetachedStart, NewSessionNoInheritedDescriptorsFoundOnPath) {
  char dirTemplate[] = "/tmp/detachXXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  std::string dir = dirTemplate;
  // A descriptor the caller leaves open without close-on-exec.
  int leaked = open("/dev/null", O_RDONLY);
  // Numbers 0 to 2 are the standard streams, which a child normally has open, so only a higher
  // number can show a leak.
  ASSERT_GE(leaked, 3);
  std::string script = dir + "/probe_prog";
  {
    std::ofstream out(script);
    // Field 6 of /proc/PID/stat is the session id; it equals the shell's own pid only if the shell
    // leads its session.
    out << "#!/bin/sh\n"
        << "sid=$(cut -d' ' -f6 /proc/$$/stat)\n"
        << "if [ \"$sid\" = \"$$\" ]; then echo session > " << dir << "/report; fi\n"
        << "if [ -e /proc/$$/fd/" << leaked << " ]; then echo leaked >> " << dir
        << "/report; fi\n"
        << "echo done >> " << dir << "/report\n";
  }
  chmod(script.c_str(), 0700);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir + ":" + oldPath).c_str(), 1);

  EXPECT_EQ(platform::findOnPath("probe_prog"), script);
  EXPECT_EQ(platform::findOnPath("no_such_probe_prog"), "");
  pid_t pid = 0;
  ASSERT_EQ(platform::startDetached("probe_prog", &pid), 0);
  int status = 0;
  // waitpid accepts only a direct child, so startDetached must hand back the pid of one.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(readAll(dir + "/report"), "session\ndone\n");
  EXPECT_NE(platform::startDetached("no_such_probe_prog", nullptr), 0);

  setenv("PATH", oldPath.c_str(), 1);
  close(leaked);
  unlink((dir + "/report").c_str());
  unlink(script.c_str());
  rmdir(dir.c_str());
}

}  // namespace
