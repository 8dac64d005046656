// Feeds arbitrary bytes to one connection's request loop, in process, with a
// scratch working directory.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>

#include "server.h"

using namespace talmn::server;

namespace {

// Prepares the shared server state once per process, in place of the server's own start-up.
// Logging is off and the lock and verify delays are zero, so inputs do not spend time waiting.
void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  State& s = state();
  static const auto dir = std::filesystem::temp_directory_path() / ("talmn_fuzz_" + std::to_string(getpid()));
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  });
  std::filesystem::create_directories(dir / "sub");
  std::vector<char> repo(1300, 0);
  std::copy_n("4321", 4, repo.begin());
  repo[4] = 6;
  repo[252] = 16;
  std::ofstream(dir / "repo.dat", std::ios::binary).write(repo.data(), static_cast<std::streamsize>(repo.size()));
  std::ofstream(dir / "passwd.dat") << "alice secret\n";
  s.options.workingDir = dir.string();
  s.options.logToFile = false;
  s.options.logToConsole = false;
  s.options.sleepOnLock = 0;
  s.options.user = "nobody";
  s.workingDirReal = std::filesystem::canonical(dir).string();
  s.logLevel = 3;
  s.verifyFailureDelayMs = 0;
  // Four slots, assigned before any connection exists; a later assign would leave references into
  // the table dangling.
  s.table.assign(4, Connection{});
  s.cwdFd = open(s.workingDirReal.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  s.cwdPath = s.workingDirReal;
  setenv("SERVICE_HOST_DIR", (dir / "host").c_str(), 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  State& s = state();
  // With stop left set by an earlier input, the request loop would not run at all.
  s.stop = false;
  // Keep the scratch folder's contents steady between inputs.
  s.options.passwordChecking = size > 0 ? data[0] % 3 : 0;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 0;
  // From here the connection owns ends[0], and processClientConnection closes it. Only when no
  // slot is free is it closed here.
  int slot = allocateConnection(ends[0]);
  if (slot < 0) {
    close(ends[0]);
    close(ends[1]);
    return 0;
  }
  std::thread writer([&] {
    size_t done = 0;
    while (done < size) {
      ssize_t n = send(ends[1], data + done, size - done, MSG_NOSIGNAL);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    shutdown(ends[1], SHUT_WR);
  });
  // Takes the replies off the socket, so that sendAll does not block on a full buffer.
  std::thread reader([&] {
    char sink[65536];
    while (recv(ends[1], sink, sizeof sink, 0) > 0) {
    }
  });
  // The loop is called directly rather than through connectionThread, so the count is kept here.
  s.connectionThreads++;
  processClientConnection(slot);
  s.connectionThreads--;
  writer.join();
  // Wakes the reader if it is still in recv; its join could otherwise wait.
  shutdown(ends[1], SHUT_RDWR);
  reader.join();
  close(ends[1]);
  return 0;
}
