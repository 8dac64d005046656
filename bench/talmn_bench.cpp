// Requests per second of the repository server over loopback, from 1, 8 and 32
// clients, against a plain 12-byte echo round trip on the same machine.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bytes.h"
#include "module_loader.h"
#include "password_file.h"
#include "service_host.h"
#include "talmn_client.h"

namespace fs = std::filesystem;
using namespace talmn;

namespace {

// Compares request round trips to a forked repository server with a bare echo served by threads of
// this process. main starts the echo listener, then the server, runs the benchmarks and finally
// shuts the server down. The two ports are set before any benchmark thread starts and are only
// read afterwards, so they need no lock. The server's accounts, repository file and runtime folder
// live under g_root, which stopServer deletes.
uint16_t g_serverPort = 0;
uint16_t g_echoPort = 0;
// Stays -1 until the fork; stopServer waits only for a positive process id.
pid_t g_server = -1;
fs::path g_root;

void startEcho() {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at zero, so bind lets the kernel pick a free one and getsockname reads it
  // back. Since listen runs before the function returns, clients can connect even before the
  // accept thread is scheduled.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  g_echoPort = ntohs(a.sin_port);
  listen(listener, 64);
  std::thread([listener] {
    while (true) {
      int s = accept(listener, nullptr, nullptr);
      if (s < 0) return;
      std::thread([s] {
        int on = 1;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        unsigned char buf[12];
        // MSG_WAITALL gathers a full 12-byte message even if it arrives in pieces; a shorter count
        // means the peer closed or the receive failed, and ends the thread.
        while (recv(s, buf, 12, MSG_WAITALL) == 12)
          if (send(s, buf, 12, MSG_NOSIGNAL) != 12) break;
        close(s);
      }).detach();
    }
  }).detach();
}

bool startServer() {
  g_root = fs::temp_directory_path() / ("talmn_bench_" + std::to_string(getpid()));
  fs::create_directories(g_root / "work");
  fs::create_directories(g_root / "host");
  fs::create_directories(g_root / "run");
  std::ofstream(g_root / "host" / "accounts") << platform::service::currentAccountName() << " "
                                              << platform::hashPassword("pw") << "\n";
  chmod((g_root / "host" / "accounts").c_str(), 0600);
  // The repository is 1 MiB of zeros with "4321" at offset 0, the byte 5 at offset 4 and the
  // file's own size at offset 252. Each temporary ofstream is destroyed at the end of its
  // statement, so the data has been handed to the system before the server starts.
  std::vector<char> repo(1 << 20, 0);
  std::memcpy(repo.data(), "4321", 4);
  repo[4] = 5;
  bytes::wr32(repo.data() + 252, 1u << 20);
  std::ofstream(g_root / "work" / "bench.dat", std::ios::binary).write(repo.data(), static_cast<std::streamsize>(repo.size()));
  // Gives a port from 20000 to 49999 that varies with the process: id 123456 leaves 3456 and so
  // port 23456.
  g_serverPort = static_cast<uint16_t>(20000 + getpid() % 30000);
  std::string program = platform::folderOf(nullptr) + "/talmn";
  g_server = fork();
  if (g_server == 0) {
    // Set after the fork, these variables change only the child's environment.
    setenv("TALMN_LISTEN_ADDRESS", "127.0.0.1", 1);
    setenv("XDG_RUNTIME_DIR", (g_root / "run").c_str(), 1);
    setenv("SERVICE_HOST_DIR", (g_root / "host").c_str(), 1);
    std::string port = "-P" + std::to_string(g_serverPort), work = (g_root / "work").string(),
                user = platform::service::currentAccountName();
    execl(program.c_str(), "talmn", port.c_str(), "-W", work.c_str(), "-u", user.c_str(), "-p", "pw", "-s2",
          static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves out the exit handlers and stream flushing that
    // the child inherited from the parent.
    _exit(127);
  }
  // Tries to connect up to 500 times with 20 ms between tries, so the sleeps alone allow the
  // server about ten seconds to start listening.
  for (int i = 0; i < 500; ++i) {
    Client probe;
    if (probe.connect("127.0.0.1", g_serverPort) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void stopServer() {
  Client admin;
  if (admin.connect("127.0.0.1", g_serverPort) == 0 && admin.verifyUser("", "pw") == 0) admin.stopServer();
  // The child is reaped before its folder is removed, so the server is no longer using the files.
  if (g_server > 0) waitpid(g_server, nullptr, 0);
  fs::remove_all(g_root);
}

void BM_Echo(benchmark::State& state) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(g_echoPort);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  int on = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  unsigned char buf[12] = {};
  for (auto _ : state) {
    send(s, buf, 12, MSG_NOSIGNAL);
    recv(s, buf, 12, MSG_WAITALL);
  }
  close(s);
  state.SetItemsProcessed(state.iterations());
}

// Each benchmark thread runs this function with its own Client, so the thread count is also the
// number of connections. Connecting and opening the file stay outside the timed loop.
void BM_GetEOF(benchmark::State& state) {
  Client c;
  if (c.connect("127.0.0.1", g_serverPort) != 0 || c.open(66, "bench.dat") != 0) {
    state.SkipWithError(("no connection: " + c.errorText()).c_str());
    return;
  }
  uint32_t eof = 0;
  for (auto _ : state) benchmark::DoNotOptimize(c.getEOF(&eof));
  c.quit();
  state.SetItemsProcessed(state.iterations());
}

void BM_Mix(benchmark::State& state) {
  Client c;
  if (c.connect("127.0.0.1", g_serverPort) != 0 || c.open(66, "bench.dat") != 0) {
    state.SkipWithError(("no connection: " + c.errorText()).c_str());
    return;
  }
  // Each thread locks, writes and reads a record range of its own, but every
  // insert appends at the end of the one file: it locks the file's end-of-file
  // word, which all threads share, and an insert that finds it locked by
  // another waits 100 ms before each new try, and is refused after ten waits
  // (the mix does not look at the answers). With more than one client the mix
  // therefore measures the server together with those lock waits on the
  // end-of-file word.
  uint32_t base = 4096 + static_cast<uint32_t>(state.thread_index()) * 4096;
  unsigned char data[64];
  std::memset(data, 'm', sizeof data);
  std::vector<unsigned char> out;
  uint32_t end = 0, start = 0;
  int step = 0;
  for (auto _ : state) {
    // The order matters: step 1 writes and unlocks the 64 bytes that step 0 locked. Thread 0 works
    // from 4096 and thread 31 from 131072; the longest read is 512 bytes, so the 4096-byte spacing
    // keeps the ranges apart.
    switch (step++ % 4) {
      case 0: c.lockAndRead(base, 64, 64, &out); break;
      case 1: c.writeAndUnlock(base, 64, base, data, 64); break;
      case 2: c.insert(0, 4, data, 16, &end, &start); break;
      case 3: c.read(base, 512, &out); break;
    }
  }
  c.quit();
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Rates use wall-clock time, because these threads spend much of each round trip waiting and use
// little CPU time.
BENCHMARK(BM_Echo)->Threads(1)->Threads(8)->Threads(32)->UseRealTime();
BENCHMARK(BM_GetEOF)->Threads(1)->Threads(8)->Threads(32)->UseRealTime();
BENCHMARK(BM_Mix)->Threads(1)->Threads(8)->Threads(32)->UseRealTime();

int main(int argc, char** argv) {
  // A write to a closed connection then returns an error instead of ending the process. An ignored
  // signal stays ignored across fork and exec, so the server starts with this setting too.
  signal(SIGPIPE, SIG_IGN);
  benchmark::Initialize(&argc, argv);
  startEcho();
  if (!startServer()) {
    std::fprintf(stderr, "the repository server did not start\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  stopServer();
  return 0;
}
