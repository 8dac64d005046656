/*
 * Carries out the client side of the repository protocol over one blocking TCP socket. Typed calls
 * build big-endian parameters with ParamBuilder and usually go through request, which pairs
 * sendRequest with readReply; readRecord and stopServer use those two directly because their
 * replies follow other patterns. Requests and replies carry no sequence number, so order alone
 * matches them, and each reply must be read completely before the next request. Where the stream
 * can no longer be followed, the socket is closed and later calls answer kNoConnection until
 * connect or attach is called.
 */
#include "talmn_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace talmn {

// Only a failed TCP connect is retried. A failed or zero greeting ends the call at once, and so
// does a failing socket(). With attempts below 1 the loop is skipped and the answer is
// kNoConnection.
int Client::connect(const std::string& host, uint16_t port, int attempts, bool showRetries) {
  disconnect();
  errorText_.clear();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return -4;
  // Only the first address found is used. It is copied out because freeaddrinfo releases the list
  // it lives in; the port is filled in afterwards since the lookup was given no service name.
  sockaddr_in address = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
  freeaddrinfo(found);
  address.sin_port = htons(port);
  bool failedBefore = false;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return kNoSockets;
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      int on = 1, size = 12288;
      setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
      setsockopt(s, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
      setsockopt(s, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
      setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      socket_ = s;
      // The padding overwrites the retry message, which ended without a newline.
      if (failedBefore && showRetries) std::printf("\rConnected%-60s\r\n", "");
      unsigned char word[4];
      if (int rc = receiveGreeting(word, host, port); rc != 0) {
        // disconnect leaves errorText_ alone, so the reason set by receiveGreeting still reaches
        // the caller.
        disconnect();
        return rc;
      }
      greeting_ = bytes::rd32be(word);
      if (greeting_ == 0) {
        disconnect();
        return kRefused;
      }
      return 0;
    }
    ::close(s);
    failedBefore = true;
    if (showRetries) {
      std::printf("\rConnection to [%s] port [%d] failed.  Retrying [%d]  ", host.c_str(), port, attempt);
      std::fflush(stdout);
    }
    // The pause falls between attempts only: 3 attempts sleep twice, and the last failure returns
    // without waiting.
    if (attempt < attempts) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (showRetries && failedBefore) std::printf("\r%63s\r", "");
  return kNoConnection;
}

// Collects the four greeting bytes, which may arrive in pieces, under one overall deadline. It
// leaves the socket open on failure; connect closes it.
int Client::receiveGreeting(unsigned char word[4], const std::string& host, uint16_t port) {
  // A server whose connections are all in use accepts and closes without a
  // greeting; one that does not answer at all must not hold the caller for ever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(greetingWaitMs_);
  const std::string server = "the repository server at " + host + " port " + std::to_string(port);
  size_t done = 0;
  while (done < 4) {
    // The remaining time is computed again on each pass, so neither a signal nor a partial
    // greeting extends the wait. With a 10000 ms wait and 4000 ms gone, poll gets at most 6000.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{socket_, POLLIN, 0};
    // Once no whole millisecond is left, poll is skipped and 0 stands for a timeout. This also
    // keeps a negative value away from poll, which would take it as an endless wait.
    int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", greetingWaitMs_ / 1000.0);
      errorText_ = server + " sent no greeting within " + seconds + " seconds";
      return kNoConnection;
    }
    // When poll itself failed, -1 is used without calling recv, so the failure takes the same path
    // as a closed connection.
    ssize_t n = ready > 0 ? recv(socket_, word + done, 4 - done, 0) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      errorText_ = server + " closed the connection without a greeting (all its connections may be in use)";
      return kNoConnection;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

// May be called repeatedly. Clearing maxData_ makes chunk ask again on the next connection, whose
// server may have another limit; greeting_ and errorText_ keep their values.
void Client::disconnect() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  maxData_ = 0;
}

// Fills the whole buffer or fails, since recv may hand over less than was asked. A return of 0
// means the peer closed; errno is consulted only for negative results because 0 does not set it.
bool Client::receive(unsigned char* buffer, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = recv(socket_, buffer + done, length - done, 0);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Loops because send may accept only part of the bytes. MSG_NOSIGNAL turns a write to a closed
// peer into an error return instead of a SIGPIPE that would by default end the process. The socket
// stays open on failure; sendRequest closes it.
bool Client::sendRaw(const unsigned char* bytes, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = send(socket_, bytes + done, length - done, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

int Client::sendRequest(uint32_t opcode, const std::vector<unsigned char>& params) {
  if (socket_ < 0) return kNoConnection;
  // Header and parameters are joined in one buffer and handed to send together; with TCP_NODELAY
  // set, separate sends could leave as separate small segments.
  std::vector<unsigned char> packet(kHeaderBytes + params.size());
  encodeHeader(packet.data(), {opcode, 0, static_cast<uint32_t>(params.size())});
  if (!params.empty()) std::memcpy(packet.data() + kHeaderBytes, params.data(), params.size());
  if (!sendRaw(packet.data(), packet.size())) {
    // Part of the packet may already be sent, so another request on this socket could be taken for
    // the rest of this one.
    disconnect();
    return kNotSent;
  }
  return 0;
}

// Reads a header, then the data and its padding. Each failure closes the socket, because the
// position in the stream is lost, and leaves result and data unchanged.
int Client::readReply(int32_t* result, std::vector<unsigned char>* data) {
  unsigned char header[kHeaderBytes];
  if (socket_ < 0 || !receive(header, kHeaderBytes)) {
    disconnect();
    return kNoReplyHeader;
  }
  Header h = decodeHeader(header);
  // The sum is taken in 64 bits: pad 0xFFFFFFFF plus length 2 would wrap to 1 in 32 bits and pass.
  // Checking before the allocation also bounds the memory a reply can claim to kMaxData.
  if (uint64_t{h.pad} + h.length > kMaxData) {
    disconnect();
    return kReplyTooLong;
  }
  std::vector<unsigned char> body(uint64_t{h.pad} + h.length);
  if (!body.empty() && !receive(body.data(), body.size())) {
    disconnect();
    return kNoReplyData;
  }
  // Padding comes after the data, so it has to be read but is cut off here: length 5 with pad 3
  // reads 8 bytes and keeps the first 5.
  body.resize(h.length);
  *result = static_cast<int32_t>(h.first);
  if (data) *data = std::move(body);
  return 0;
}

int Client::request(uint32_t opcode, const std::vector<unsigned char>& params, std::vector<unsigned char>* data) {
  errorText_.clear();
  if (int rc = sendRequest(opcode, params); rc != 0) return rc;
  int32_t result = 0;
  std::vector<unsigned char> body;
  if (int rc = readReply(&result, &body); rc != 0) return rc;
  // A positive result brings message text instead of data. It is negated so that callers see
  // failures as negative: 13 becomes -13, and data is not touched.
  if (result > 0) {
    errorText_.assign(body.begin(), body.end());
    return -result;
  }
  if (data) *data = std::move(body);
  return result;
}

// Asks for the server's transfer limit once per connection and caches it. A limit of 0 counts as
// failure, as the piece loops below could not advance with it.
int Client::chunk() {
  if (maxData_ == 0 && maxData(&maxData_) != 0) return kMaxDataFailed;
  return maxData_ == 0 ? kMaxDataFailed : static_cast<int>(maxData_);
}

int Client::open(uint32_t mode, const std::string& path) {
  // At most 259 characters pass, so with the NUL and the 4-byte mode word the parameters reach 264
  // bytes, the limit opcodeInfo lists for this request.
  if (path.size() >= 260) return kArgument;
  return request(opOpen, ParamBuilder().word(mode).text(path).bytes);
}

int Client::create(const std::string& path) {
  if (path.size() >= 260) return kArgument;
  int rc = request(opCreate, ParamBuilder().word(0).text(path).bytes);
  // A successful create is followed by a close request, so the caller must call open before using
  // the file. The result of that close is not reported.
  if (rc == 0) close();
  return rc;
}

int Client::close() { return request(opClose, {}); }

int Client::quit() {
  int rc = request(opQuit, {});
  // The socket is closed whatever the server answered, so the object can connect again.
  disconnect();
  return rc;
}

namespace {
// Callers pass the request call and its reply vector in one expression. This works because d is a
// reference: request has filled the vector by the time this body runs, whereas a by-value copy
// might be taken too early.
int firstWord(int rc, const std::vector<unsigned char>& d, uint32_t* out) {
  if (rc != 0) return rc;
  if (d.size() < 4) return kNoReplyData;
  *out = bytes::rd32be(d.data());
  return 0;
}
}  // namespace

int Client::maxData(uint32_t* value) {
  std::vector<unsigned char> d;
  return firstWord(request(opMaxData, {}, &d), d, value);
}

int Client::getLocalIP(uint32_t* wordAsSent) {
  std::vector<unsigned char> d;
  return firstWord(request(opGetLocalIP, {}, &d), d, wordAsSent);
}

int Client::getVersion(std::string* text, uint32_t* number) {
  std::vector<unsigned char> d;
  int rc = request(opGetVersion, {}, &d);
  if (rc != 0) return rc;
  auto nul = std::find(d.begin(), d.end(), 0);
  // Needs the NUL and four bytes after it. For "6.24" the reply has 4 + 1 + 4 = 9 bytes, and the
  // distance from the NUL to the end is exactly 5.
  if (nul == d.end() || d.end() - nul < 5) return kNoReplyData;
  text->assign(d.begin(), nul);
  *number = bytes::rd32be(&*(nul + 1));
  return 0;
}

int Client::queryServerType(uint32_t* type, std::string* text) {
  std::vector<unsigned char> d;
  int rc = request(opQueryServerType, {}, &d);
  if (rc != 0) return rc;
  if (d.size() < 4) return kNoReplyData;
  *type = bytes::rd32be(d.data());
  // The terminator is optional here: without a NUL, find returns the end and the rest of the reply
  // becomes the text.
  auto nul = std::find(d.begin() + 4, d.end(), 0);
  text->assign(d.begin() + 4, nul);
  return 0;
}

int Client::getEOF(uint32_t* eof) {
  std::vector<unsigned char> d;
  return firstWord(request(opGetEOF, {}, &d), d, eof);
}

int Client::get16GbEOF(uint32_t* units) {
  std::vector<unsigned char> d;
  return firstWord(request(op16GbGetEOF, {}, &d), d, units);
}

int Client::read(uint32_t offset, uint32_t length, std::vector<unsigned char>* out) {
  // The 32-bit offset is widened and sent as op16GbRead, so both read functions share one loop;
  // opRead is not used.
  return read16Gb(offset, length, out);
}

// Reads in pieces of at most chunk() bytes: with a limit of 32768, 70000 bytes take requests of
// 32768, 32768 and 4464. A length of 0 sends no read request.
int Client::read16Gb(uint64_t offset, uint32_t length, std::vector<unsigned char>* out) {
  int size = chunk();
  if (size < 0) return size;
  out->clear();
  while (length > 0) {
    uint32_t piece = length < static_cast<uint32_t>(size) ? length : static_cast<uint32_t>(size);
    std::vector<unsigned char> d;
    int rc = request(op16GbRead, ParamBuilder().word(static_cast<uint32_t>(offset >> 32)).word(static_cast<uint32_t>(offset)).word(piece).bytes, &d);
    // An error after some data has arrived returns 0 with what was gathered, so callers must
    // compare the size of out with the length they asked for.
    if (rc != 0) return out->empty() ? rc : 0;
    if (d.size() > piece) return kLongerThanAsked;
    out->insert(out->end(), d.begin(), d.end());
    // A short piece marks the end of the available data, and asking further would leave a gap in
    // out.
    if (d.size() < piece) break;
    offset += piece;
    length -= piece;
  }
  return 0;
}

int Client::write(uint32_t offset, const unsigned char* data, uint32_t length) {
  int size = chunk();
  if (size < 0) return size;
  // The body runs at least once, so a length of 0 still sends one write request with no data. If a
  // later piece fails, the earlier ones have already been accepted by the server.
  do {
    uint32_t piece = length < static_cast<uint32_t>(size) ? length : static_cast<uint32_t>(size);
    int rc = request(opWrite, ParamBuilder().word(offset).word(piece).data(data, piece).bytes);
    if (rc != 0) return rc;
    offset += piece;
    data += piece;
    length -= piece;
  } while (length > 0);
  return 0;
}

// Works like write, but sends the offset as two words, high half first: 0x100000010 goes out as 1
// and 0x10.
int Client::write16Gb(uint64_t offset, const unsigned char* data, uint32_t length) {
  int size = chunk();
  if (size < 0) return size;
  do {
    uint32_t piece = length < static_cast<uint32_t>(size) ? length : static_cast<uint32_t>(size);
    int rc = request(op16GbWrite, ParamBuilder()
                                      .word(static_cast<uint32_t>(offset >> 32))
                                      .word(static_cast<uint32_t>(offset))
                                      .word(piece)
                                      .data(data, piece)
                                      .bytes);
    if (rc != 0) return rc;
    offset += piece;
    data += piece;
    length -= piece;
  } while (length > 0);
  return 0;
}

int Client::lock(uint32_t offset, uint32_t length) { return request(opLock, ParamBuilder().word(offset).word(length).bytes); }
int Client::unlock(uint32_t offset, uint32_t length) { return request(opUnlock, ParamBuilder().word(offset).word(length).bytes); }

// Offset and length are both 64-bit here, giving four words, 16 bytes in all, high half before low
// half.
int Client::largeLock(uint64_t offset, uint64_t length) {
  return request(op16GbLargeLock, ParamBuilder()
                                      .word(static_cast<uint32_t>(offset >> 32))
                                      .word(static_cast<uint32_t>(offset))
                                      .word(static_cast<uint32_t>(length >> 32))
                                      .word(static_cast<uint32_t>(length))
                                      .bytes);
}

int Client::largeUnlock(uint64_t offset, uint64_t length) {
  return request(op16GbLargeUnlock, ParamBuilder()
                                        .word(static_cast<uint32_t>(offset >> 32))
                                        .word(static_cast<uint32_t>(offset))
                                        .word(static_cast<uint32_t>(length >> 32))
                                        .word(static_cast<uint32_t>(length))
                                        .bytes);
}

// Sent as a single request and not cut by chunk(), unlike read. The reply must therefore fit in
// kMaxData, or readReply closes the connection.
int Client::lockAndRead(uint32_t offset, uint32_t length, uint32_t bufsize, std::vector<unsigned char>* out) {
  return request(opLockAndRead, ParamBuilder().word(offset).word(length).word(bufsize).bytes, out);
}

// Lock range, write offset and data travel in one request, so length is not split into pieces as
// in write.
int Client::writeAndUnlock(uint32_t lockOffset, uint32_t lockLength, uint32_t writeOffset, const unsigned char* data,
                           uint32_t length) {
  return request(opWriteAndUnlock,
                 ParamBuilder().word(lockOffset).word(lockLength).word(writeOffset).word(length).data(data, length).bytes);
}

int Client::insert(uint32_t offset, uint32_t status, const unsigned char* data, uint32_t length, uint32_t* end,
                   uint32_t* start) {
  std::vector<unsigned char> d;
  // On the wire length comes before status, the reverse of this function's parameters. The reply
  // gives the end first, then the start.
  int rc = request(opInsert, ParamBuilder().word(offset).word(length).word(status).data(data, length).bytes, &d);
  if (rc != 0) return rc;
  if (d.size() < 8) return kNoReplyData;
  *end = bytes::rd32be(d.data());
  *start = bytes::rd32be(d.data() + 4);
  return 0;
}

int Client::insert16Gb(uint64_t offset, uint32_t status, const unsigned char* data, uint32_t length, uint32_t words[4]) {
  std::vector<unsigned char> d;
  int rc = request(op16GbInsert, ParamBuilder()
                                     .word(static_cast<uint32_t>(offset >> 32))
                                     .word(static_cast<uint32_t>(offset))
                                     .word(length)
                                     .word(status)
                                     .data(data, length)
                                     .bytes,
                   &d);
  if (rc != 0) return rc;
  if (d.size() < 16) return kNoReplyData;
  // The words are handed over in reply order, without joining them into 64-bit offsets.
  for (int i = 0; i < 4; ++i) words[i] = bytes::rd32be(d.data() + 4 * i);
  return 0;
}

// One request is answered by as many replies as the record needs, so this calls sendRequest once
// and readReply in a loop. On an error, record keeps what had arrived and replies counts the
// replies read, including one with a nonzero result.
int Client::readRecord(uint32_t offset, uint32_t lockHeader, std::vector<unsigned char>* record, int* replies) {
  record->clear();
  *replies = 0;
  if (int rc = sendRequest(opReadRecord, ParamBuilder().word(offset).word(lockHeader).bytes); rc != 0) return rc;
  uint32_t used = 0;
  do {
    int32_t result = 0;
    std::vector<unsigned char> d;
    if (int rc = readReply(&result, &d); rc != 0) return rc;
    ++*replies;
    if (result != 0) return result;
    record->insert(record->end(), d.begin(), d.end());
    if (*replies == 1) {
      // The fields at offsets 8 to 19 are read next, so the first reply must hold a whole record
      // header. They are record content, read with rd32 rather than the rd32be used for protocol
      // words.
      if (d.size() < kRecordHeaderBytes) return kNoReplyData;
      // This length includes the header, as record does: with 40000 used and 32768 bytes in the
      // first reply, the loop goes on for the other 7232.
      used = bytes::rd32(d.data() + 16);
      uint32_t size = bytes::rd32(d.data() + 12);
      // A header that is no valid record comes alone.
      if (used < kRecordHeaderBytes || used > size || std::memcmp(d.data() + 8, "4321", 4) != 0) return kInvalidRecord;
    }
  } while (record->size() < used);
  return 0;
}

int Client::verifyUser(const std::string& user, const std::string& password) {
  // Checked before anything is sent; the parameters are at most 51 + 31 = 82 bytes with both NULs.
  if (user.size() > 50 || password.size() > 30) return kArgument;
  return request(opVerifyUser, ParamBuilder().text(user).text(password).bytes);
}

// Serves requests whose whole reply is text, with one parameter word or, when number is null,
// none. If request stores no data, out ends up empty.
int Client::text(uint32_t opcode, std::string* out, const uint32_t* number) {
  ParamBuilder p;
  if (number) p.word(*number);
  std::vector<unsigned char> d;
  int rc = request(opcode, p.bytes, &d);
  out->assign(d.begin(), d.end());
  return rc;
}

int Client::killConnection(uint32_t number) { return request(opKillConnection, ParamBuilder().word(number).bytes); }
int Client::logLevel(uint32_t level) { return request(opLogLevel, ParamBuilder().word(level).bytes); }

int Client::stopServer() {
  // A stop that succeeds sends no reply: the server closes the connection.
  if (int rc = sendRequest(opStopTALMN, {}); rc != 0) return rc;
  int32_t result = 0;
  std::vector<unsigned char> d;
  int rc = readReply(&result, &d);
  // readReply has already closed the socket here. The missing header counts as success, while a
  // reply that does arrive carries the server's result, returned with its sign unchanged.
  if (rc == kNoReplyHeader) return 0;
  return rc != 0 ? rc : result;
}

int Client::volumeSpace(const std::string& path, uint32_t* clusters, uint32_t* bytesPerCluster) {
  if (path.size() > 260) return kArgument;
  std::vector<unsigned char> d;
  int rc = request(opGetVolumeSpace, ParamBuilder().text(path).bytes, &d);
  if (rc != 0) return rc;
  if (d.size() < 8) return kNoReplyData;
  *clusters = bytes::rd32be(d.data());
  *bytesPerCluster = bytes::rd32be(d.data() + 4);
  return 0;
}

}  // namespace talmn
