#include <gtest/gtest.h>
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

  // A client killed in the middle of a request, holding a lock.
  pid_t child = fork();
  if (child == 0) {
    Client c;
    if (server.connect(c) != 0 || c.open(66, "load.dat") != 0 || c.lock(600, 8) != 0) _exit(1);
    unsigned char partial[16];
    encodeHeader(partial, {opWrite, 0, 100});
    c.sendRaw(partial, sizeof partial);
    pause();
    _exit(0);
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
  waitpid(child, nullptr, 0);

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
  auto value = [&](const std::string& label) {
    size_t at = stats.find(label);
    return at == std::string::npos ? -1L : std::strtol(stats.c_str() + at + label.size(), nullptr, 10);
  };
  EXPECT_EQ(value("Total Locks:"), value("Total Unlocks:")) << stats;
  EXPECT_GE(value("Unexpected Connection Closes:"), 2) << stats;
}
