// A client of the repository protocol: one connection to a server, one function
// per request. Used by the admin tool, the tests and the benchmark.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "talmn_protocol.h"

namespace talmn {

class Client {
 public:
  Client() = default;
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  ~Client() { disconnect(); }

  // Connects and reads the greeting; `attempts` tries one second apart. Answers
  // 0, kRefused (greeting 0), kNoConnection, or -4 when the host is unknown. A
  // server that accepts but sends no greeting within the greeting wait, or closes
  // first, answers kNoConnection with `errorText` naming the server and why.
  int connect(const std::string& host, uint16_t port, int attempts = 1, bool showRetries = false);
  // How long connect waits for the greeting (default 10 seconds).
  void setGreetingWait(int milliseconds) { greetingWaitMs_ = milliseconds > 0 ? milliseconds : 1; }
  void disconnect();
  // Takes over an already connected socket (no greeting is read).
  void attach(int socket) {
    disconnect();
    socket_ = socket;
  }
  bool connected() const { return socket_ >= 0; }
  uint32_t connectionNumber() const { return greeting_; }
  int socket() const { return socket_; }

  // One request and its reply. Answers 0, the server's negative result, the
  // negated positive result (its text in `errorText`), or a client code.
  int request(uint32_t opcode, const std::vector<unsigned char>& params, std::vector<unsigned char>* data = nullptr);
  // Reads one more reply (for requests answered by several).
  int readReply(int32_t* result, std::vector<unsigned char>* data);
  // Sends raw bytes (tests of malformed requests).
  bool sendRaw(const unsigned char* bytes, size_t length);
  const std::string& errorText() const { return errorText_; }

  int open(uint32_t mode, const std::string& path);
  int create(const std::string& path);
  int close();
  int quit();
  int maxData(uint32_t* value);
  int getLocalIP(uint32_t* wordAsSent);
  int getVersion(std::string* text, uint32_t* number);
  int queryServerType(uint32_t* type, std::string* text);
  int getEOF(uint32_t* eof);
  int get16GbEOF(uint32_t* units);
  int read(uint32_t offset, uint32_t length, std::vector<unsigned char>* out);
  int write(uint32_t offset, const unsigned char* data, uint32_t length);
  int read16Gb(uint64_t offset, uint32_t length, std::vector<unsigned char>* out);
  int write16Gb(uint64_t offset, const unsigned char* data, uint32_t length);
  int lock(uint32_t offset, uint32_t length);
  int unlock(uint32_t offset, uint32_t length);
  int largeLock(uint64_t offset, uint64_t length);
  int largeUnlock(uint64_t offset, uint64_t length);
  int lockAndRead(uint32_t offset, uint32_t length, uint32_t bufsize, std::vector<unsigned char>* out);
  int writeAndUnlock(uint32_t lockOffset, uint32_t lockLength, uint32_t writeOffset, const unsigned char* data,
                     uint32_t length);
  int insert(uint32_t offset, uint32_t status, const unsigned char* data, uint32_t length, uint32_t* end, uint32_t* start);
  int insert16Gb(uint64_t offset, uint32_t status, const unsigned char* data, uint32_t length, uint32_t words[4]);
  // A whole record: header and body as the replies carry them.
  int readRecord(uint32_t offset, uint32_t lockHeader, std::vector<unsigned char>* record, int* replies);
  int verifyUser(const std::string& user, const std::string& password);
  int text(uint32_t opcode, std::string* out, const uint32_t* number = nullptr);
  int killConnection(uint32_t number);
  int logLevel(uint32_t level);
  int stopServer();
  int volumeSpace(const std::string& path, uint32_t* clusters, uint32_t* bytesPerCluster);

 private:
  bool receive(unsigned char* buffer, size_t length);
  int receiveGreeting(unsigned char word[4], const std::string& host, uint16_t port);
  int sendRequest(uint32_t opcode, const std::vector<unsigned char>& params);
  int chunk();

  int socket_ = -1;
  uint32_t greeting_ = 0;
  uint32_t maxData_ = 0;
  int greetingWaitMs_ = 10000;
  std::string errorText_;
};

// Builds big-endian parameter words.
struct ParamBuilder {
  std::vector<unsigned char> bytes;
  ParamBuilder& word(uint32_t v) {
    size_t at = grow(4);
    bytes::wr32be(bytes.data() + at, v);
    return *this;
  }
  ParamBuilder& text(const std::string& t, bool nul = true) {
    size_t at = grow(t.size() + (nul ? 1 : 0));
    if (!t.empty()) std::memcpy(bytes.data() + at, t.data(), t.size());
    if (nul) bytes[at + t.size()] = 0;
    return *this;
  }
  ParamBuilder& data(const unsigned char* d, size_t n) {
    size_t at = grow(n);
    if (n > 0) std::memcpy(bytes.data() + at, d, n);
    return *this;
  }

 private:
  // Kept out of line: inlined into long builder chains, gcc's buffer-size
  // analysis loses track of the vector's size and warns falsely.
  __attribute__((noinline)) size_t grow(size_t n) {
    size_t at = bytes.size();
    bytes.resize(at + n);
    return at;
  }
};

}  // namespace talmn
