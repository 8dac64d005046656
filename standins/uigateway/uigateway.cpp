// Stand-in user-interface gateway. It listens on 127.0.0.1 (the port is the
// first line it prints), takes UI records, acknowledges each with 2 bytes and,
// when a record asks for an answer, connects back to the address and port in
// the record (retrying until the runtime listens) and sends the header, the
// record's key and an answer. The connection back carries the next record.
//
//   uigateway [--mode ok|badheader|badkey|early-close] [--answer FIXED,VARIABLE]
//             [--exchanges N] [--log FILE]
//
// The answer is a record whose word at 0 is FIXED and word at 12 VARIABLE,
// filled with letters; FIXED may be below 16 or the sizes larger than the
// runtime's record, to test its refusal. Each record received is logged as
// one line: "RECORD <length> reply=<flag> key=<hex> port=<port> text='<8>' <hex bytes>".
#include <arpa/inet.h>
#include <getopt.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "usage.h"

namespace {

constexpr char kHeader[9] = {'U', 'I', 'G', 'A', 'T', 'E', 'W', 'A', 'Y'};
constexpr uint32_t kLargestRecord = 1 << 20;

using bytes::rd16;
using bytes::rd32;

bool readAll(int s, unsigned char* p, size_t n) {
  while (n > 0) {
    ssize_t got = recv(s, p, n, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

bool sendAll(int s, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (n > 0) {
    ssize_t put = send(s, p, n, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

struct Options {
  std::string mode = "ok";
  uint32_t fixed = 96;
  uint32_t variable = 8;
  int exchanges = 1;
  std::string log;
};

void logLine(const Options& o, const std::string& line) {
  if (o.log.empty()) return;
  if (std::FILE* f = std::fopen(o.log.c_str(), "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

// Connects to the runtime's listening socket, retrying while it is not yet
// listening (the runtime listens only after our acknowledgement).
int connectBack(uint32_t address, uint16_t port) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return s;
    close(s);
    usleep(10000);
  }
  return -1;
}

std::vector<unsigned char> answer(const Options& o) {
  std::vector<unsigned char> a(static_cast<size_t>(o.fixed < 16 ? 16 : o.fixed) + o.variable);
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<unsigned char>('A' + i % 26);
  for (int i = 0; i < 4; ++i) {
    a[i] = static_cast<unsigned char>(o.fixed >> (8 * i));
    a[12 + i] = static_cast<unsigned char>(o.variable >> (8 * i));
  }
  return a;
}

// One exchange on a connection; answers the connection of the next one, or -1.
int exchange(const Options& o, int conn) {
  unsigned char head[16];
  if (!readAll(conn, head, sizeof head)) return -1;
  uint32_t fixed = rd32(head), variable = rd32(head + 12);
  if (fixed < 16 || fixed > kLargestRecord || variable > kLargestRecord) return -1;
  std::vector<unsigned char> record(head, head + 16);
  record.resize(fixed + variable);
  if (!readAll(conn, record.data() + 16, record.size() - 16)) return -1;
  bool reply = record.size() > 20 && record[20] != 0;
  char line[160];
  uint32_t key = record.size() >= 82 ? rd32(&record[78]) : 0;
  uint16_t port = record.size() >= 78 ? rd16(&record[76]) : 0;
  std::string text = record.size() >= 38 ? std::string(record.begin() + 30, record.begin() + 38) : "";
  std::snprintf(line, sizeof line, "RECORD %zu reply=%d key=%08x port=%u text='%s' ", record.size(),
                reply ? 1 : 0, key, port, text.c_str());
  std::string out = line;
  for (unsigned char c : record) {
    char b[3];
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  logLine(o, out);
  if (!sendAll(conn, "OK", 2)) return -1;
  if (!reply) return -2;  // the runtime closes; the next record comes on a new connection
  uint32_t address = 0;
  for (int i = 0; i < 4; ++i) address = address << 8 | (rd16(&record[68 + 2 * i]) & 0xFF);
  int back = connectBack(address, port);
  if (back < 0) return -1;
  std::string header(kHeader, sizeof kHeader);
  unsigned char keyBytes[4];
  std::memcpy(keyBytes, &record[78], 4);
  if (o.mode == "badheader") header[4] ^= 0x20;
  if (o.mode == "badkey") keyBytes[0] ^= 0xFF;
  sendAll(back, header.data(), header.size());
  sendAll(back, keyBytes, sizeof keyBytes);
  if (o.mode == "ok") {
    std::vector<unsigned char> a = answer(o);
    sendAll(back, a.data(), a.size());
    return back;
  }
  close(back);
  return -1;
}

}  // namespace

constexpr const char* kUsage =
    "usage: uigateway [--mode ok|badheader|badkey|early-close] [--answer FIXED,VARIABLE]\n"
    "                 [--exchanges N] [--log FILE]\n"
    "Listens on 127.0.0.1 (the port is the first line it prints), acknowledges\n"
    "each UI record and answers the ones that ask for an answer.\n";

int main(int argc, char** argv) {
  if (platform::helpAsked(argc, argv)) return platform::showUsage(kUsage, true);
  Options o;
  static const option longOptions[] = {{"mode", required_argument, nullptr, 'm'},
                                       {"answer", required_argument, nullptr, 'a'},
                                       {"exchanges", required_argument, nullptr, 'n'},
                                       {"log", required_argument, nullptr, 'l'},
                                       {nullptr, 0, nullptr, 0}};
  for (int c; (c = getopt_long(argc, argv, "", longOptions, nullptr)) != -1;) {
    switch (c) {
      case 'm': o.mode = optarg; break;
      case 'a':
        if (std::sscanf(optarg, "%u,%u", &o.fixed, &o.variable) != 2) {
          std::fprintf(stderr, "uigateway: --answer wants FIXED,VARIABLE\n");
          return 2;
        }
        break;
      case 'n': o.exchanges = std::atoi(optarg); break;
      case 'l': o.log = optarg; break;
      default: return platform::showUsage(kUsage, false);
    }
  }
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof at;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
      listen(listener, 4) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
    std::perror("uigateway");
    return 1;
  }
  std::printf("%u\n", ntohs(at.sin_port));
  std::fflush(stdout);
  int conn = -2;
  for (int i = 0; i < o.exchanges; ++i) {
    if (conn == -2) conn = accept(listener, nullptr, nullptr);
    if (conn < 0) break;
    int next = exchange(o, conn);
    close(conn);
    conn = next;
    if (conn == -1) break;
  }
  // Hold a kept connection open until the runtime is done with it.
  if (conn >= 0) {
    unsigned char c;
    while (recv(conn, &c, 1, 0) > 0) {
    }
    close(conn);
  }
  close(listener);
  return 0;
}
