// Feeds arbitrary bytes as the gateway's connection back to the UI answer
// reader. The first byte picks the record's capacity; the key is fixed.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "runtime.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("WNQTROPT", "0", 1);  // no trace file
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 60000) return 0;
  const size_t capacity = 16 + static_cast<size_t>(data[0]) * 4;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 0;
  int buffer = 1 << 18;
  setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
  setsockopt(pair[0], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  size_t sent = 0;
  while (sent < size - 1) {
    ssize_t n = write(pair[1], data + 1 + sent, size - 1 - sent);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  close(pair[1]);  // the reader sees the end of the bytes, never waits
  std::unique_ptr<unsigned char[]> record(new unsigned char[capacity]);
  const unsigned char key[4] = {0x11, 0x22, 0x33, 0x44};
  int32_t rc = wnq::receiveUiAnswer(pair[0], record.get(), capacity, key);
  if (rc != 0 && rc != 4) std::abort();
  close(pair[0]);
  return 0;
}
