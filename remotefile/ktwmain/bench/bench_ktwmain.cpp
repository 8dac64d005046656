// Records per second through recio, the router, the conversation layer, the
// CPI-C stand-in and the DDM test server (semantic mode), against a raw 127.0.0.1 round trip
// of the same request and reply bytes in the same run.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "KTWCOMM.h"
#include "ktwext.h"
#include "recio.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// An object DSS holding `count` records of `size` bytes.
std::vector<unsigned char> recordsDss(int count, int size) {
  std::vector<unsigned char> d;
  // Each record has a 4-byte object head and the DSS a 6-byte one: one record of 100 bytes gives
  // 110, ten give 1046. The length field has 16 bits, so the total must stay below 65536.
  uint32_t total = 6 + count * (4 + size);
  d = {static_cast<unsigned char>(total >> 8), static_cast<unsigned char>(total), 0xD0, 0x03, 0x00, 0x02};
  for (int i = 0; i < count; ++i) {
    uint16_t object = static_cast<uint16_t>(4 + size);
    d.push_back(static_cast<unsigned char>(object >> 8));
    d.push_back(static_cast<unsigned char>(object));
    d.push_back(0x14);
    d.push_back(0x4A);
    d.insert(d.end(), size, 0xC1);
  }
  return d;
}

struct Server {
  pid_t pid = 0;
  // Zero means that the server has not reported its port yet.
  int port = 0;
};

// The test server in semantic mode, every file seeded with ten records of
// 100 bytes and read round and round.
Server startServer(const fs::path& dir, const std::string& name) {
  fs::path portFile = dir / (name + ".port");
  std::vector<std::string> args = {(fs::path(OUTPUT_DIR) / "ddmtestsrv").string(), "--port-file",
                                   portFile.string(), "--semantic", "--records", "10:100",
                                   "--circular"};
  // The pointers refer to the strings in args, so args must be complete before this loop and stay
  // alive until the spawn. The list ends with a null pointer, as posix_spawn requires.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Server s;
  posix_spawn(&s.pid, argv[0], nullptr, nullptr, argv.data(), environ);
  // The server picks up its work in another process, so its port file is polled: 500 tries with 10
  // ms between them, about five seconds. If no port appears, it stays 0.
  for (int i = 0; i < 500 && s.port == 0; ++i) {
    std::ifstream in(portFile);
    in >> s.port;
    if (s.port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return s;
}

// Sets up everything the router benchmarks share. The order matters: the environment comes before
// KTWInit, the servers before the partners file that lists their ports, and that file before the
// opens.
struct Remote {
  Remote() {
    char dirTemplate[] = "/tmp/benchktwmainXXXXXX";
    dir = mkdtemp(dirTemplate);
    setenv("KTWUSER", dir.c_str(), 1);
    // The process id keeps the shared memory names of simultaneous runs apart.
    setenv("KTW_SHM_PREFIX", ("/benchktwmain" + std::to_string(getpid())).c_str(), 1);
    setenv("CDRASRV", CDRA_DATA_DIR, 1);
    setenv("WCPIC32_PARTNERS", (dir / "partners").c_str(), 1);
    unsetenv("WCPIC32_LOG");
    KTWInit();
    for (const char* lu : {"LU1", "LU2"}) {
      TSLE* t = CreateTSLE(lu);
      t->security = KTW_SECURITY_NONE;
    }
    unsigned char* image = nullptr;
    uint32_t length = 0;
    PackKTWSpace(&image, &length);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // The partners file below is written the same way and is complete before the opens.
    std::ofstream(dir / "ktwcfg.ktw", std::ios::binary).write(reinterpret_cast<char*>(image), length);
    std::free(image);
    single = startServer(dir, "single");
    ten = startServer(dir, "ten");
    std::ofstream(dir / "partners") << "LU1=" << single.port << "\nLU2=" << ten.port << "\n";
    DDMOpen("\\\\LU1\\BENCH.DAT", &getHandle, 0x1405, 0x01, 1, nullptr, 0);
    DDMOpen("\\\\LU2\\BENCH.DAT", &nextHandle, 0x1405, 0x01, 1, nullptr, 0);
  }
  ~Remote() {
    for (Server* s : {&single, &ten}) {
      kill(s->pid, SIGTERM);
      // Collects the ended server, so no zombie remains and the directory is removed only after
      // the process is gone.
      waitpid(s->pid, nullptr, 0);
    }
    fs::remove_all(dir);
  }
  fs::path dir;
  Server single, ten;
  uint32_t getHandle = 0, nextHandle = 0;
};

// Built on first use, so a run limited to the raw benchmarks starts no servers. The benchmarks
// call it ahead of their timed loops, which keeps the setup out of the figures.
Remote& remote() {
  static Remote r;
  return r;
}

void BM_GetRecThroughRouter(benchmark::State& state) {
  Remote& r = remote();
  unsigned char area[256];
  for (auto _ : state) {
    if (DDMGetRec(r.getHandle, 0, area, sizeof area) != 0) state.SkipWithError("GetRec failed");
    benchmark::DoNotOptimize(area);
  }
  state.SetItemsProcessed(state.iterations());
}
// The work happens partly in the server process, so the rate is taken from wall-clock time and not
// from this process's CPU time.
BENCHMARK(BM_GetRecThroughRouter)->UseRealTime();

void BM_SetNextRecTenThroughRouter(benchmark::State& state) {
  Remote& r = remote();
  std::vector<unsigned char> area(2048);
  uint32_t delivered = 0;
  for (auto _ : state) {
    if (DDMSetNextRec(r.nextHandle, 0, area.data(), static_cast<uint32_t>(area.size()), 10,
                      &delivered) != 0)
      state.SkipWithError("SetNextRec failed");
    benchmark::DoNotOptimize(area.data());
  }
  // Items are records, not calls, which makes the rate comparable with the one-record benchmark.
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_SetNextRecTenThroughRouter)->UseRealTime();

// The same request and reply bytes over a plain loopback connection.
void rawRoundTrip(benchmark::State& state, int records) {
  const std::vector<unsigned char> reply = recordsDss(records, 100);
  const std::size_t requestLength = 18;
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port in the address is 0, so the system chooses a free one; getsockname then puts it into
  // the address that connect uses.
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener, 1);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  // The thread uses the listener and the reply by reference, so it must be joined before this
  // function returns.
  std::thread peer([&] {
    int fd = accept(listener, nullptr, nullptr);
    int yes = 1;
    // Both ends turn off Nagle's algorithm, so that small messages are not held back and the round
    // trip shows no artificial delay.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::vector<unsigned char> request(requestLength);
    for (;;) {
      std::size_t got = 0;
      // TCP keeps no message boundaries, so both sides read until the expected number of bytes has
      // arrived.
      while (got < requestLength) {
        ssize_t n = recv(fd, request.data() + got, requestLength - got, 0);
        if (n <= 0) {
          close(fd);
          return;
        }
        got += static_cast<std::size_t>(n);
      }
      send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
  });
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  std::vector<unsigned char> request(requestLength, 0x11), in(reply.size());
  for (auto _ : state) {
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::size_t got = 0;
    while (got < in.size()) {
      ssize_t n = recv(fd, in.data() + got, in.size() - got, 0);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
  }
  // Closing comes before the join: the peer leaves its loop only when recv reports the end of the
  // connection, and joining first would wait forever.
  close(fd);
  peer.join();
  close(listener);
  state.SetItemsProcessed(state.iterations() * records);
}

void BM_RawRoundTripOneRecord(benchmark::State& state) { rawRoundTrip(state, 1); }
BENCHMARK(BM_RawRoundTripOneRecord)->UseRealTime();
void BM_RawRoundTripTenRecords(benchmark::State& state) { rawRoundTrip(state, 10); }
BENCHMARK(BM_RawRoundTripTenRecords)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
