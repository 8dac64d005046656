// Test server of the stand-in transport: listens on 127.0.0.1 and runs named
// test server programs on the data it receives (in the server's form).
//   wnqtcpsrv --port-file FILE [--log FILE] [--fail-commit]
// It writes the port it listens on into the port file and serves until it is
// stopped. Programs:
//   ECHO     returns the parameters unchanged
//   PAYROLL  upper-cases the EBCDIC small letters of every parameter
//   FAILPGM  answers return code 8, reason 1234 and message id 0042
//   SHORTREPLY answers every parameter one byte short (a faulty peer)
//   wnqkmx   the test facility: status 0 (5 when the buffer names KMXFAIL) and
//            PAYROLL's change to the packed data behind the 13-byte header
// With --fail-commit every commit answers return code 8, reason 2001.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "usage.h"
#include "wire.h"

namespace {

// Both settings are written by main while it reads the arguments, before the first connection
// thread starts. After that the threads only read them, so they need no lock; the mutex is there
// for the log file.
std::string logFile;
bool failCommit = false;
std::mutex logMutex;

// The file is opened, appended to and closed for each line, and callers log before the reply goes
// out, so a client that has its reply finds the line already in the file. The lock keeps lines
// from parallel connections whole. A log that cannot be opened is skipped silently and the request
// goes on.
void logLine(const std::string& line) {
  if (logFile.empty()) return;
  std::lock_guard<std::mutex> lock(logMutex);
  if (std::FILE* f = std::fopen(logFile.c_str(), "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

std::string hex(const std::string& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02X", c);
    out += b;
  }
  return out;
}

void upperEbcdic(std::string& s, size_t from) {
  for (size_t i = from; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // EBCDIC letters lie in three separate runs, so one range test would also change the codes
    // between them. Each small letter is 0x40 below its capital: 0x81 becomes 0xC1.
    if ((c >= 0x81 && c <= 0x89) || (c >= 0x91 && c <= 0x99) || (c >= 0xA2 && c <= 0xA9))
      s[i] = static_cast<char>(c + 0x40);
  }
}

// Builds the one answer layout: return code, reason, a 16-bit insert length with the insert, the
// parameter count, then each parameter behind its 32-bit length. A failure passes no parameters,
// yet its count of 0 is still written.
std::string reply(uint32_t rc, uint32_t reason, const std::string& insert,
                  const std::vector<std::string>& parms) {
  std::string body;
  wnqtcp::put32(body, rc);
  wnqtcp::put32(body, reason);
  wnqtcp::put16(body, static_cast<uint32_t>(insert.size()));
  body += insert;
  wnqtcp::put32(body, static_cast<uint32_t>(parms.size()));
  for (const auto& p : parms) {
    wnqtcp::put32(body, static_cast<uint32_t>(p.size()));
    body += p;
  }
  return body;
}

// Expects the reader just behind the operation byte, which serve has taken. A call cut short
// answers reason 3001 and leaves no log line, since logging waits until the last parameter is
// read; the connection stays open.
std::string runCall(wnqtcp::Reader& r) {
  uint32_t nameLength = 0, count = 0;
  std::string name;
  if (!r.u16(&nameLength) || !r.bytes(nameLength, &name) || !r.u32(&count))
    return reply(8, 3001, "3001", {});
  std::vector<std::string> parms;
  // The count only limits the loop and reserves nothing. If it is larger than what the body holds,
  // the first parameter that cannot be read ends the call.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    std::string value;
    if (!r.u32(&length) || !r.bytes(length, &value)) return reply(8, 3001, "3001", {});
    parms.push_back(value);
  }
  std::string line = "CALL ";
  line += name;
  for (const auto& p : parms) {
    line += ' ';
    line += hex(p);
  }
  // Logged ahead of the dispatch, so the line shows the parameters as received, before a program
  // changes them in place. Unknown program names are logged too.
  logLine(line);
  if (name == "ECHO") return reply(0, 0, "", parms);
  if (name == "PAYROLL") {
    for (auto& p : parms) upperEbcdic(p, 0);
    return reply(0, 0, "", parms);
  }
  if (name == "FAILPGM") return reply(8, 1234, "0042", {});
  if (name == "SHORTREPLY") {
    // The parameter count stays right and only the lengths shrink: 5 bytes come back as 4. An
    // empty parameter stays empty, because pop_back on an empty string is undefined.
    for (auto& p : parms)
      if (!p.empty()) p.pop_back();
    return reply(0, 0, "", parms);
  }
  // The size test keeps the name comparison at bytes 4 to 10 inside the buffer. Exactly 13 bytes
  // is allowed and leaves no data to change. Other shapes fall through to reason 3002, as an
  // unknown program does.
  if (name == "wnqkmx" && parms.size() == 1 && parms[0].size() >= 13) {
    std::string& buffer = parms[0];
    static const char kFailAscii[] = "KMXFAIL";
    static const unsigned char kFailEbcdic[] = {0xD2, 0xD4, 0xE7, 0xC6, 0xC1, 0xC9, 0xD3};
    bool fail = buffer.compare(4, 7, kFailAscii) == 0 ||
                std::memcmp(buffer.data() + 4, kFailEbcdic, 7) == 0;
    // The header is left out of the case change. The status then goes to the start of the buffer,
    // so a failing call still answers return code 0 and shows its 5 only there.
    upperEbcdic(buffer, 13);
    bytes::wr32(buffer.data(), fail ? 5 : 0);
    return reply(0, 0, "", parms);
  }
  return reply(8, 3002, "3002", {});
}

// Runs on a thread of its own and owns fd, which it closes however the loop ends. Requests on one
// connection are handled strictly one after another, each answered before the next is read.
void serve(int fd) {
  std::string body;
  while (wnqtcp::readBody(fd, &body)) {
    wnqtcp::Reader r(body);
    uint8_t op = 0;
    std::string answer;
    // A body without even an operation byte ends the connection with no answer, unlike an unknown
    // operation, which gets reason 3003.
    if (!r.u8(&op)) break;
    switch (op) {
      case wnqtcp::kCall: answer = runCall(r); break;
      case wnqtcp::kCommit:
        logLine(failCommit ? "COMMIT failed" : "COMMIT");
        answer = failCommit ? reply(8, 2001, "2001", {}) : reply(0, 0, "", {});
        break;
      case wnqtcp::kRollback:
        logLine("ROLLBACK");
        answer = reply(0, 0, "", {});
        break;
      case wnqtcp::kClose:
        logLine("CLOSE");
        answer = reply(0, 0, "", {});
        break;
      default: answer = reply(8, 3003, "3003", {}); break;
    }
    if (!wnqtcp::sendBody(fd, answer)) break;
    // Tested after the send, so the peer still receives the answer to its close.
    if (op == wnqtcp::kClose) break;
  }
  ::close(fd);
}

}  // namespace

constexpr const char* kUsage =
    "usage: wnqtcpsrv --port-file FILE [--log FILE] [--fail-commit]\n"
    "Listens on 127.0.0.1, writes its port into FILE and runs the test server\n"
    "programs ECHO, PAYROLL, FAILPGM, SHORTREPLY and wnqkmx until it is stopped.\n";

int main(int argc, char** argv) {
  if (platform::helpAsked(argc, argv)) return platform::showUsage(kUsage, true);
  std::string portFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A value option standing last fails the i + 1 test and drops through to the usage error, so
    // argv is not read past its end.
    if (a == "--port-file" && i + 1 < argc) portFile = argv[++i];
    else if (a == "--log" && i + 1 < argc) logFile = argv[++i];
    else if (a == "--fail-commit") failCommit = true;
    else return platform::showUsage(kUsage, false);
  }
  if (portFile.empty()) {
    std::fprintf(stderr, "wnqtcpsrv: --port-file is required\n");
    return 2;
  }
  // Otherwise a client that hangs up before its answer is written could end the whole process by
  // signal, and with it the other connections.
  std::signal(SIGPIPE, SIG_IGN);
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port was left at 0, so bind lets the system pick a free one and getsockname reads it back
  // into addr. Listening starts before the port file is written, so a client that reads the new
  // port can connect at once.
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    std::perror("wnqtcpsrv");
    return 1;
  }
  // Written under another name and then renamed, so that a process waiting for the port file does
  // not catch it empty or half written.
  std::string tmp = portFile + ".tmp";
  if (std::FILE* f = std::fopen(tmp.c_str(), "w")) {
    std::fprintf(f, "%d\n", ntohs(addr.sin_port));
    std::fclose(f);
    std::rename(tmp.c_str(), portFile.c_str());
  } else {
    std::perror("wnqtcpsrv: port file");
    return 1;
  }
  for (;;) {
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // The descriptor is passed by value and belongs to the thread from here on. Nothing joins the
    // threads; they end with their connection or with the process.
    std::thread(serve, fd).detach();
  }
}
