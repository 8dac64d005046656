/*
 * Starts the keeper program as a child process and checks that its page can be opened, holds what
 * was written after the writer closes it, and is gone once SIGTERM has ended the child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "named_section.h"

namespace {

// Waits (bounded) until the page exists.
bool pageAppears(platform::NamedSection* page) {
  // 500 tries 10 ms apart give the child about five seconds to create the page.
  for (int i = 0; i < 500; ++i) {
    if (platform::openSection("KtwSyspageMappingObject", 1024, page) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(Ktwdmon, KeepsThePageUntilStopped) {
  std::string prefix = "dmontest" + std::to_string(getpid());
  // Set before fork, so the child inherits the value.
  setenv("KTW_SHM_PREFIX", prefix.c_str(), 1);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string program = std::string(OUTPUT_DIR) + "/KTWDMON";
    execl(program.c_str(), "KTWDMON", static_cast<char*>(nullptr));
    // Reached when execl fails; _exit keeps the child from running on into the test framework.
    _exit(127);
  }
  platform::NamedSection page;
  ASSERT_TRUE(pageAppears(&page));
  page.data()[0] = 'm';
  page.close();
  // Another process (this one, later) sees what the first one wrote.
  platform::NamedSection again;
  ASSERT_EQ(platform::openSection("KtwSyspageMappingObject", 1024, &again), 0);
  EXPECT_EQ(again.data()[0], 'm');
  again.close();

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  // Waits for the exit, since the keeper removes the page before it returns.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  platform::NamedSection gone;
  EXPECT_EQ(platform::openSection("KtwSyspageMappingObject", 1024, &gone), ENOENT)
      << "the entries end with the keeper";
  unsetenv("KTW_SHM_PREFIX");
}

}  // namespace
