// The admin tool's reply reader over arbitrary server bytes.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "talmn_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 0;
  // Plays the server: sends the input, then half-closes so that the client meets end of stream
  // instead of waiting for more. It goes on reading requests, so the client's sends do not block
  // on a full socket buffer.
  std::thread server([&] {
    size_t done = 0;
    while (done < size) {
      ssize_t n = send(ends[1], data + done, size - done, MSG_NOSIGNAL);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    shutdown(ends[1], SHUT_WR);
    char sink[65536];
    while (recv(ends[1], sink, sizeof sink, 0) > 0) {
    }
  });
  talmn::Client client;
  client.attach(ends[0]);
  std::string text;
  uint32_t word = 0;
  uint32_t words[4];
  int replies = 0;
  std::vector<unsigned char> bytes;
  client.getVersion(&text, &word);
  client.queryServerType(&word, &text);
  client.text(talmn::opGetStatistics, &text);
  client.readRecord(256, 1, &bytes, &replies);
  client.read16Gb(0, 70000, &bytes);
  client.insert16Gb(0, 4, nullptr, 0, words);
  client.volumeSpace("x", &word, &word);
  client.stopServer();
  // Must come before the join: the thread's recv loop ends only once the client's end is closed or
  // shut.
  client.disconnect();
  server.join();
  close(ends[1]);
  return 0;
}
