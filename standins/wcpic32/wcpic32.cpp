// Stand-in CPI-C library: each conversation is one TCP connection to a test
// server on 127.0.0.1 (see wcpic32.h and wcpic32_wire.h).
#include "wcpic32.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bytes.h"
#include "wcpic32_wire.h"

namespace {

using namespace wcpic_wire;

enum class ConvState { kInitialized, kSend, kReceive, kReset };

struct Conversation {
  std::string symbolicDestination;
  std::string partnerLu, modeName, tpName, userId, password;
  CM_INT32 securityType = 0;
  CM_INT32 deallocateType = 0;
  int fd = -1;
  ConvState state = ConvState::kInitialized;
  std::vector<unsigned char> inbound;  // received data not yet handed out
  std::size_t inboundAt = 0;
  bool turnPending = false;            // a turn follows the inbound data
  CM_INT32 pendingError = CM_OK;       // an error seen after inbound data
  // Frames written but not yet sent: data waits for the turn, a send error,
  // a deallocation or a full buffer, so a request and its turn leave in one
  // write (the partner wakes once).
  std::vector<unsigned char> outbound;
  // Bytes received from the connection: those from receivedAt to receivedEnd
  // are not yet taken as frames.
  std::vector<unsigned char> received;
  std::size_t receivedAt = 0, receivedEnd = 0;
};

struct SideInfo {
  std::string tpName;
};

struct State {
  std::mutex lock;
  std::map<uint32_t, Conversation> conversations;
  std::map<std::string, SideInfo> sideInfo;
  uint32_t nextId = 1;
};

State& state() {
  static State s;
  return s;
}

std::string printable(const unsigned char* p, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = p[i];
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char b[6];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      out += b;
    }
  }
  return out;
}

bool logging() {
  const char* path = std::getenv("WCPIC32_LOG");
  return path != nullptr && *path != '\0';
}

void logCall(const std::string& line) {
  const char* path = std::getenv("WCPIC32_LOG");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

void finish(const std::string& call, CM_INT32* rc, CM_INT32 value, const std::string& detail = "") {
  if (rc != nullptr) *rc = value;
  if (!logging()) return;
  logCall(call + (detail.empty() ? "" : " " + detail) + " rc=" + std::to_string(value));
}

uint32_t idOf(const unsigned char* conversationId) {
  return conversationId == nullptr ? 0 : bytes::rd32be(conversationId);
}

Conversation* find(const unsigned char* conversationId) {
  auto& conversations = state().conversations;
  auto it = conversations.find(idOf(conversationId));
  return it == conversations.end() ? nullptr : &it->second;
}

std::string text(const unsigned char* p, const CM_INT32* length, std::size_t limit) {
  if (p == nullptr || length == nullptr || *length <= 0) return {};
  std::size_t n = static_cast<std::size_t>(*length);
  return std::string(reinterpret_cast<const char*>(p), n < limit ? n : limit);
}

bool writeAll(int fd, const std::vector<unsigned char>& data, int* error) {
  std::size_t at = 0;
  while (at < data.size()) {
    ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    at += static_cast<std::size_t>(n);
  }
  return true;
}

bool sendFrame(int fd, FrameType type, const unsigned char* payload, std::size_t length,
               int* error) {
  std::vector<unsigned char> frame(kFrameHead + length);
  frame[0] = type;
  bytes::wr32be(frame.data() + 1, static_cast<uint32_t>(length));
  if (length != 0) std::memcpy(frame.data() + kFrameHead, payload, length);
  return writeAll(fd, frame, error);
}

// 0 when the bytes came; CM_DEALLOCATED_ABEND when the peer went away,
// CM_RESOURCE_FAILURE_RETRY on a reset.
CM_INT32 readAll(int fd, unsigned char* out, std::size_t length) {
  std::size_t at = 0;
  while (at < length) {
    ssize_t n = ::recv(fd, out + at, length - at, 0);
    if (n == 0) return CM_DEALLOCATED_ABEND;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == ECONNRESET ? CM_RESOURCE_FAILURE_RETRY : CM_DEALLOCATED_ABEND;
    }
    at += static_cast<std::size_t>(n);
  }
  return CM_OK;
}

CM_INT32 readFrame(int fd, uint8_t* type, std::vector<unsigned char>* payload) {
  unsigned char head[kFrameHead];
  CM_INT32 rc = readAll(fd, head, sizeof head);
  if (rc != CM_OK) return rc;
  uint32_t length = bytes::rd32be(head + 1);
  if (length > kMaxPayload) return CM_PRODUCT_SPECIFIC_ERROR;
  payload->assign(length, 0);
  *type = head[0];
  return length == 0 ? CM_OK : readAll(fd, payload->data(), length);
}

void closeConversation(Conversation& c) {
  if (c.fd >= 0) ::close(c.fd);
  c.fd = -1;
  c.state = ConvState::kReset;
  c.outbound.clear();
  c.receivedAt = c.receivedEnd = 0;
}

// Queues a frame on the conversation; sends what is queued when `now` is set
// or the queue has grown large.
bool queueFrame(Conversation& c, FrameType type, const unsigned char* payload, std::size_t length,
                bool now, int* error) {
  constexpr std::size_t kSendAt = 64 * 1024;
  c.outbound.push_back(type);
  unsigned char size[4];
  bytes::wr32be(size, static_cast<uint32_t>(length));
  c.outbound.insert(c.outbound.end(), size, size + 4);
  if (length != 0) c.outbound.insert(c.outbound.end(), payload, payload + length);
  if (!now && c.outbound.size() < kSendAt) return true;
  bool sent = writeAll(c.fd, c.outbound, error);
  c.outbound.clear();
  return sent;
}

// Reads `length` bytes of the connection through the conversation's receive
// buffer, which takes whatever the connection has ready in one call.
CM_INT32 readBuffered(Conversation& c, unsigned char* out, std::size_t length) {
  constexpr std::size_t kReceiveChunk = 64 * 1024;
  if (c.received.size() != kReceiveChunk) c.received.resize(kReceiveChunk);
  while (length != 0) {
    if (c.receivedAt == c.receivedEnd) {
      c.receivedAt = c.receivedEnd = 0;
      ssize_t n;
      do {
        n = ::recv(c.fd, c.received.data(), c.received.size(), 0);
      } while (n < 0 && errno == EINTR);
      if (n == 0) return CM_DEALLOCATED_ABEND;
      if (n < 0) return errno == ECONNRESET ? CM_RESOURCE_FAILURE_RETRY : CM_DEALLOCATED_ABEND;
      c.receivedEnd = static_cast<std::size_t>(n);
    }
    std::size_t take = std::min(length, c.receivedEnd - c.receivedAt);
    std::memcpy(out, c.received.data() + c.receivedAt, take);
    c.receivedAt += take;
    out += take;
    length -= take;
  }
  return CM_OK;
}

CM_INT32 readFrame(Conversation& c, uint8_t* type, std::vector<unsigned char>* payload) {
  unsigned char head[kFrameHead];
  CM_INT32 rc = readBuffered(c, head, sizeof head);
  if (rc != CM_OK) return rc;
  uint32_t length = bytes::rd32be(head + 1);
  if (length > kMaxPayload) return CM_PRODUCT_SPECIFIC_ERROR;
  payload->resize(length);
  *type = head[0];
  return length == 0 ? CM_OK : readBuffered(c, payload->data(), length);
}

// What a frame that arrives outside of a receive means for the caller.
CM_INT32 frameError(uint8_t type) {
  switch (type) {
    case kSendError: return CM_PROGRAM_ERROR_PURGING;
    case kDeallocNormal: return CM_DEALLOCATED_NORMAL;
    case kDeallocAbend: return CM_DEALLOCATED_ABEND;
    case kReset: return CM_RESOURCE_FAILURE_RETRY;
    default: return CM_OK;
  }
}

// A conversation ending error ends the connection; a send error leaves the
// partner with the send right.
void applyError(Conversation& c, CM_INT32 rc) {
  if (rc == CM_PROGRAM_ERROR_PURGING) {
    c.state = ConvState::kReceive;
    c.inbound.clear();
    c.inboundAt = 0;
  } else if (rc != CM_OK) {
    closeConversation(c);
  }
}

// Looks, without waiting, for a frame the partner sent while we hold the send
// right (a send error, a deallocation, a reset or a dropped connection).
CM_INT32 checkPartner(Conversation& c) {
  for (;;) {
    if (c.receivedAt == c.receivedEnd) {
      pollfd p{c.fd, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0) return CM_OK;
    }
    uint8_t type = 0;
    std::vector<unsigned char> payload;
    CM_INT32 rc = readFrame(c, &type, &payload);
    if (rc != CM_OK) return rc;
    rc = frameError(type);
    if (rc != CM_OK) return rc;
  }
}

int portOf(const std::string& lu) {
  const char* path = std::getenv("WCPIC32_PARTNERS");
  if (path == nullptr) return -1;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t eq = line.find('=');
    if (eq == std::string::npos || line.substr(0, eq) != lu) continue;
    char* end = nullptr;
    long port = std::strtol(line.c_str() + eq + 1, &end, 10);
    if (end != nullptr && *end == '\0' && port > 0 && port < 65536) return static_cast<int>(port);
  }
  return -1;
}

void appendField(std::vector<unsigned char>& out, const std::string& value) {
  std::size_t n = value.size() > 0xFFFF ? 0xFFFF : value.size();
  out.push_back(static_cast<unsigned char>(n >> 8));
  out.push_back(static_cast<unsigned char>(n));
  out.insert(out.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(n));
}

CM_INT32 allocate(Conversation& c) {
  int port = portOf(c.partnerLu);
  if (port < 0) return CM_ALLOCATE_FAILURE_NO_RETRY;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return CM_PRODUCT_SPECIFIC_ERROR;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return CM_ALLOCATE_FAILURE_RETRY;
  }
  // Requests and turns are small frames written one after another: sent at once.
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  std::vector<unsigned char> hello;
  appendField(hello, c.tpName);
  appendField(hello, c.modeName);
  appendField(hello, c.partnerLu);
  appendField(hello, std::string(1, static_cast<char>(c.securityType)));
  appendField(hello, c.userId);
  appendField(hello, c.password);
  int error = 0;
  bool sent = sendFrame(fd, kHello, hello.data(), hello.size(), &error);
  std::fill(hello.begin(), hello.end(), 0);
  if (!sent) {
    ::close(fd);
    return CM_ALLOCATE_FAILURE_RETRY;
  }
  uint8_t type = 0;
  std::vector<unsigned char> answer;
  CM_INT32 rc = readFrame(fd, &type, &answer);
  if (rc != CM_OK || (type != kAccept && type != kRefuse)) {
    ::close(fd);
    return CM_ALLOCATE_FAILURE_RETRY;
  }
  if (type == kRefuse) {
    ::close(fd);
    return answer.empty() ? CM_SECURITY_NOT_VALID : answer[0];
  }
  c.fd = fd;
  c.state = ConvState::kSend;
  return CM_OK;
}

}  // namespace

extern "C" int WinCPICStartup(uint16_t version, WCPICDATA* data) {
  if (data == nullptr) {
    logCall("WinCPICStartup rc=1");
    return 1;
  }
  std::memset(data, 0, sizeof *data);
  data->wVersion = version;
  const char* provider = std::getenv("WCPIC32_PROVIDER");
  std::snprintf(data->szDescription, sizeof data->szDescription, "%s",
                provider != nullptr ? provider : "Loopback CPI-C stand-in");
  logCall(std::string("WinCPICStartup version=") + std::to_string(version) + " description=" +
          data->szDescription + " rc=0");
  return 0;
}

extern "C" int WinCPICCleanup(void) {
  logCall("WinCPICCleanup rc=0");
  return 0;
}

extern "C" void xcmssi(const unsigned char*, const unsigned char* sideInfo, const CM_INT32* length,
                       CM_INT32* rc) {
  constexpr std::size_t kNameAt = 0, kTpTypeAt = WCPIC_SIDE_TP_TYPE_AT,
                        kTpAt = WCPIC_SIDE_TP_NAME_AT, kTpLength = WCPIC_SIDE_TP_NAME_LENGTH;
  if (sideInfo == nullptr || length == nullptr || *length < WCPIC_SIDE_INFO_LENGTH)
    return finish("xcmssi", rc, CM_PROGRAM_PARAMETER_CHECK);
  std::string name(reinterpret_cast<const char*>(sideInfo + kNameAt), 8);
  std::string tp(reinterpret_cast<const char*>(sideInfo + kTpAt), kTpLength);
  while (!tp.empty() && (tp.back() == ' ' || tp.back() == '\0')) tp.pop_back();
  std::lock_guard<std::mutex> hold(state().lock);
  state().sideInfo[name].tpName = tp;
  finish("xcmssi", rc, CM_OK,
         "sym=" + printable(sideInfo + kNameAt, 8) +
             " tptype=" + std::to_string(bytes::rd32(sideInfo + kTpTypeAt)) +
             " tp=" + printable(reinterpret_cast<const unsigned char*>(tp.data()), tp.size()));
}

extern "C" void cminit(unsigned char* conversationId, const unsigned char* symbolicDestination,
                       CM_INT32* rc) {
  if (conversationId == nullptr || symbolicDestination == nullptr)
    return finish("cminit", rc, CM_PROGRAM_PARAMETER_CHECK);
  std::string name(reinterpret_cast<const char*>(symbolicDestination), 8);
  std::string shown = "sym=" + printable(symbolicDestination, 8);
  std::lock_guard<std::mutex> hold(state().lock);
  Conversation c;
  c.symbolicDestination = name;
  if (name != std::string(8, ' ')) {
    auto it = state().sideInfo.find(name);
    if (it == state().sideInfo.end()) return finish("cminit", rc, CM_PROGRAM_PARAMETER_CHECK, shown);
    c.tpName = it->second.tpName;
  }
  uint32_t id = state().nextId++;
  state().conversations[id] = c;
  std::memset(conversationId, 0, WCPIC_CONVERSATION_ID_LENGTH);
  bytes::wr32be(conversationId, id);
  finish("cminit", rc, CM_OK, shown);
}

#define WCPIC_SETTER(fn, field, limit)                                                  \
  extern "C" void fn(const unsigned char* conversationId, const unsigned char* value,   \
                     const CM_INT32* length, CM_INT32* rc) {                            \
    std::lock_guard<std::mutex> hold(state().lock);                                     \
    Conversation* c = find(conversationId);                                             \
    if (c == nullptr || value == nullptr || length == nullptr || *length < 0 ||         \
        *length > (limit))                                                              \
      return finish(#fn, rc, CM_PROGRAM_PARAMETER_CHECK);                               \
    c->field = text(value, length, (limit));                                            \
    finish(#fn, rc, CM_OK, std::string(#field) + "=" +                                  \
                               printable(value, static_cast<std::size_t>(*length)));    \
  }

WCPIC_SETTER(cmspln, partnerLu, 17)
WCPIC_SETTER(cmsmn, modeName, 8)
WCPIC_SETTER(cmstpn, tpName, 64)
WCPIC_SETTER(cmscsu, userId, 10)
#undef WCPIC_SETTER

extern "C" void cmscsp(const unsigned char* conversationId, const unsigned char* password,
                       const CM_INT32* length, CM_INT32* rc) {
  std::lock_guard<std::mutex> hold(state().lock);
  Conversation* c = find(conversationId);
  if (c == nullptr || password == nullptr || length == nullptr || *length < 0 || *length > 10)
    return finish("cmscsp", rc, CM_PROGRAM_PARAMETER_CHECK);
  c->password = text(password, length, 10);
  finish("cmscsp", rc, CM_OK, "password=<set>");
}

#define WCPIC_NUMBER(fn, field, low, high)                                                   \
  extern "C" void fn(const unsigned char* conversationId, const CM_INT32* value, CM_INT32* rc) { \
    std::lock_guard<std::mutex> hold(state().lock);                                          \
    Conversation* c = find(conversationId);                                                  \
    if (c == nullptr || value == nullptr || *value < (low) || *value > (high))               \
      return finish(#fn, rc, CM_PROGRAM_PARAMETER_CHECK);                                    \
    field;                                                                                   \
    finish(#fn, rc, CM_OK, "value=" + std::to_string(*value));                               \
  }

WCPIC_NUMBER(cmscst, c->securityType = *value, 0, 2)
WCPIC_NUMBER(cmsct, (void)c, 0, 1)
WCPIC_NUMBER(cmsf, (void)c, 0, 1)
WCPIC_NUMBER(cmsdt, c->deallocateType = *value, 0, 4)
#undef WCPIC_NUMBER

extern "C" void cmallc(const unsigned char* conversationId, CM_INT32* rc) {
  std::lock_guard<std::mutex> hold(state().lock);
  Conversation* c = find(conversationId);
  if (c == nullptr) return finish("cmallc", rc, CM_PROGRAM_PARAMETER_CHECK);
  if (c->state != ConvState::kInitialized) return finish("cmallc", rc, CM_PROGRAM_STATE_CHECK);
  finish("cmallc", rc, allocate(*c),
         "lu=" + c->partnerLu + " security=" + std::to_string(c->securityType) +
             " user=" + c->userId + (c->password.empty() ? "" : " password=<set>"));
  std::fill(c->password.begin(), c->password.end(), '\0');
  c->password.clear();
}

extern "C" void cmsend(const unsigned char* conversationId, const unsigned char* buffer,
                       const CM_INT32* length, CM_INT32* requestToSendReceived, CM_INT32* rc) {
  std::lock_guard<std::mutex> hold(state().lock);
  if (requestToSendReceived != nullptr) *requestToSendReceived = 0;
  Conversation* c = find(conversationId);
  if (c == nullptr || length == nullptr || *length < 0 || (buffer == nullptr && *length != 0))
    return finish("cmsend", rc, CM_PROGRAM_PARAMETER_CHECK);
  std::string shown = "length=" + std::to_string(*length);
  if (c->state != ConvState::kSend) return finish("cmsend", rc, CM_PROGRAM_STATE_CHECK, shown);
  CM_INT32 result = checkPartner(*c);
  int error = 0;
  if (result == CM_OK &&
      !queueFrame(*c, kData, buffer, static_cast<std::size_t>(*length), false, &error))
    result = error == ECONNRESET ? CM_RESOURCE_FAILURE_RETRY : CM_DEALLOCATED_ABEND;
  applyError(*c, result);
  finish("cmsend", rc, result, shown);
}

extern "C" void cmserr(const unsigned char* conversationId, CM_INT32* requestToSendReceived,
                       CM_INT32* rc) {
  std::lock_guard<std::mutex> hold(state().lock);
  if (requestToSendReceived != nullptr) *requestToSendReceived = 0;
  Conversation* c = find(conversationId);
  if (c == nullptr) return finish("cmserr", rc, CM_PROGRAM_PARAMETER_CHECK);
  if (c->state != ConvState::kSend && c->state != ConvState::kReceive)
    return finish("cmserr", rc, CM_PROGRAM_STATE_CHECK);
  // Data still waiting is purged; the caller gets the send right.
  c->inbound.clear();
  c->inboundAt = 0;
  c->turnPending = false;
  int error = 0;
  CM_INT32 result = CM_OK;
  if (!queueFrame(*c, kSendError, nullptr, 0, true, &error))
    result = error == ECONNRESET ? CM_RESOURCE_FAILURE_RETRY : CM_DEALLOCATED_ABEND;
  if (result == CM_OK) c->state = ConvState::kSend;
  applyError(*c, result);
  finish("cmserr", rc, result);
}

extern "C" void cmrcv(const unsigned char* conversationId, unsigned char* buffer,
                      const CM_INT32* requestedLength, CM_INT32* dataReceived,
                      CM_INT32* receivedLength, CM_INT32* statusReceived,
                      CM_INT32* requestToSendReceived, CM_INT32* rc) {
  std::lock_guard<std::mutex> hold(state().lock);
  if (dataReceived != nullptr) *dataReceived = 0;
  if (receivedLength != nullptr) *receivedLength = 0;
  if (statusReceived != nullptr) *statusReceived = 0;
  if (requestToSendReceived != nullptr) *requestToSendReceived = 0;
  Conversation* c = find(conversationId);
  if (c == nullptr || requestedLength == nullptr || *requestedLength < 0 ||
      (buffer == nullptr && *requestedLength != 0))
    return finish("cmrcv", rc, CM_PROGRAM_PARAMETER_CHECK);
  if (c->state == ConvState::kSend) {
    // Receiving in send state flushes and hands the send right over.
    int error = 0;
    if (!queueFrame(*c, kTurn, nullptr, 0, true, &error)) {
      CM_INT32 result = error == ECONNRESET ? CM_RESOURCE_FAILURE_RETRY : CM_DEALLOCATED_ABEND;
      applyError(*c, result);
      return finish("cmrcv", rc, result);
    }
    c->state = ConvState::kReceive;
  }
  if (c->state != ConvState::kReceive) return finish("cmrcv", rc, CM_PROGRAM_STATE_CHECK);
  auto wanted = static_cast<std::size_t>(*requestedLength);
  // Fill mode: wait until the buffer is full, the turn passes or an error comes.
  while (c->inbound.size() - c->inboundAt < wanted && !c->turnPending &&
         c->pendingError == CM_OK) {
    uint8_t type = 0;
    std::vector<unsigned char> payload;
    CM_INT32 result = readFrame(*c, &type, &payload);
    if (result != CM_OK) {
      c->pendingError = result;
    } else if (type == kData) {
      if (c->inboundAt == c->inbound.size()) {
        c->inbound.clear();
        c->inboundAt = 0;
      }
      c->inbound.insert(c->inbound.end(), payload.begin(), payload.end());
    } else if (type == kTurn) {
      c->turnPending = true;
    } else {
      c->pendingError = frameError(type);
      if (c->pendingError == CM_OK) c->pendingError = CM_PRODUCT_SPECIFIC_ERROR;
    }
  }
  std::size_t available = c->inbound.size() - c->inboundAt;
  std::size_t n = available < wanted ? available : wanted;
  if (n != 0) {
    std::memcpy(buffer, c->inbound.data() + c->inboundAt, n);
    c->inboundAt += n;
    if (dataReceived != nullptr) *dataReceived = 1;
    if (receivedLength != nullptr) *receivedLength = static_cast<CM_INT32>(n);
  }
  bool drained = c->inboundAt == c->inbound.size();
  if (drained && c->turnPending) {
    c->turnPending = false;
    c->state = ConvState::kSend;
    if (statusReceived != nullptr) *statusReceived = 1;
  }
  CM_INT32 result = CM_OK;
  if (n == 0 && drained && c->pendingError != CM_OK && (statusReceived == nullptr || *statusReceived == 0)) {
    result = c->pendingError;
    c->pendingError = CM_OK;
    applyError(*c, result);
  }
  if (!logging()) return finish("cmrcv", rc, result);
  finish("cmrcv", rc, result,
         "requested=" + std::to_string(wanted) + " received=" + std::to_string(n) +
             " data=" + std::to_string(n != 0 ? 1 : 0) +
             " status=" + std::to_string(statusReceived != nullptr ? *statusReceived : 0));
}

extern "C" void cmdeal(const unsigned char* conversationId, CM_INT32* rc) {
  std::lock_guard<std::mutex> hold(state().lock);
  Conversation* c = find(conversationId);
  if (c == nullptr) return finish("cmdeal", rc, CM_PROGRAM_PARAMETER_CHECK);
  constexpr CM_INT32 kDeallocateAbend = 3;
  CM_INT32 result = CM_OK;
  if (c->fd >= 0) {
    int error = 0;
    FrameType type = c->deallocateType == kDeallocateAbend ? kDeallocAbend : kDeallocNormal;
    if (!queueFrame(*c, type, nullptr, 0, true, &error))
      result = error == ECONNRESET ? CM_RESOURCE_FAILURE_RETRY : CM_DEALLOCATED_ABEND;
  } else if (c->state != ConvState::kInitialized) {
    result = CM_PROGRAM_STATE_CHECK;
  }
  std::string shown = "type=" + std::to_string(c->deallocateType);
  closeConversation(*c);
  state().conversations.erase(idOf(conversationId));
  finish("cmdeal", rc, result, shown);
}
