#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "server_fixture.h"

using namespace talmn;

TEST(Load, ManyClientsKeepCountersExact) {
  TalmnServer server("load", {"-w"});
  server.makeRepository("load.dat", 1280, 5, 1280);
  ASSERT_TRUE(server.start()) << server.output();

  // A client killed in the middle of a request, holding a lock. It reports on
  // a pipe once the server has granted the lock; a holder that fails before
  // that closes the pipe without a byte.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    Client c;
    if (server.connect(c) != 0 || c.open(66, "load.dat") != 0 || c.lock(600, 8) != 0) _exit(1);
    unsigned char partial[16];
    encodeHeader(partial, {opWrite, 0, 100});
    c.sendRaw(partial, sizeof partial);
    const char held = 'L';
    if (write(ready[1], &held, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char held = 0;
  pollfd wait{ready[0], POLLIN, 0};
  bool reported = poll(&wait, 1, 30000) == 1 && read(ready[0], &held, 1) == 1 && held == 'L';
  close(ready[0]);
  // While the holder lives, the range is denied to everybody else.
  if (reported) {
    Client other;
    ASSERT_EQ(server.connect(other), 0);
    ASSERT_EQ(other.open(66, "load.dat"), 0);
    EXPECT_EQ(other.lock(600, 8), kAccessDenied);
    other.quit();
  }
  // Another closes halfway through a header.
  {
    Client c;
    ASSERT_EQ(server.connect(c), 0);
    unsigned char half[6] = {0, 0, 0, 3, 0, 0};
    c.sendRaw(half, sizeof half);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(reported) << "the holder did not report its lock";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the holder ended on its own, status " << status;

  constexpr int kThreads = 16, kRounds = 40;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      Client c;
      if (server.connect(c) != 0 || c.open(66, "load.dat") != 0) {
        failures++;
        return;
      }
      for (int i = 0; i < kRounds; ++i) {
        std::vector<unsigned char> d;
        int rc;
        // The counter's range may be busy for a while under load: retry the wait.
        while ((rc = c.lockAndRead(512, 4, 4, &d)) == kAccessDenied) {
        }
        if (rc != 0 || d.size() != 4) {
          failures++;
          return;
        }
        unsigned char next[4];
        bytes::wr32(next, bytes::rd32(d.data()) + 1);
        if (c.writeAndUnlock(512, 4, 512, next, 4) != 0) failures++;
        unsigned char entry[8] = {'e', 'n', 't', 'r', 'y', '!', '!', '\n'};
        uint32_t end = 0, start = 0;
        while ((rc = c.insert(0, 4, entry, 8, &end, &start)) == kAccessDenied) {
        }
        if (rc != 0) failures++;
      }
      c.quit();
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  Client check;
  ASSERT_EQ(server.connect(check), 0);
  ASSERT_EQ(check.open(66, "load.dat"), 0);
  std::vector<unsigned char> d;
  ASSERT_EQ(check.read(512, 4, &d), 0);
  EXPECT_EQ(bytes::rd32(d.data()), static_cast<uint32_t>(kThreads * kRounds));
  ASSERT_EQ(check.read(252, 4, &d), 0);
  EXPECT_EQ(bytes::rd32(d.data()), 1280u + kThreads * kRounds * 8);
  // The killed client's lock went with it.
  EXPECT_EQ(check.lock(600, 8), 0);
  EXPECT_EQ(check.unlock(600, 8), 0);
  std::string stats;
  ASSERT_EQ(check.text(opGetStatistics, &stats), 0);
  // A label that is missing, or not followed by a number, fails the test.
  auto value = [&](const std::string& label) -> long {
    size_t at = stats.find(label);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no \"" << label << "\" in the statistics:\n" << stats;
      return -1;
    }
    const char* from = stats.c_str() + at + label.size();
    char* end = nullptr;
    long v = std::strtol(from, &end, 10);
    if (end == from) ADD_FAILURE() << "no number after \"" << label << "\":\n" << stats;
    return v;
  };
  EXPECT_EQ(value("Total Locks:"), value("Total Unlocks:")) << stats;
  EXPECT_EQ(value("Active Locks"), 0) << stats;
  EXPECT_GE(value("Unexpected Connection Closes:"), 2) << stats;
}
