// CMConverseUI: a user-interface record to the gateway over the session
// connection and, when an answer is expected, the gateway's answer over a
// connection back to a listening socket of our own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "bytes.h"
#include "runtime.h"

namespace wnq {

namespace {

// Fields of the UI record that the exchange reads and writes (little-endian).
constexpr size_t kUiFixedLength = 0;
constexpr size_t kUiVariableLength = 12;
constexpr size_t kUiReplyFlag = 20;
constexpr size_t kUiPortText = 30;
constexpr size_t kUiPortTextWidth = 8;
constexpr size_t kUiAddress = 68;
constexpr size_t kUiPort = 76;
constexpr size_t kUiKey = 78;
constexpr size_t kUiSocket = 92;
constexpr size_t kUiMinimumRecord = kUiSocket + 4;
// An answer's fixed part must at least hold the two length words.
constexpr uint32_t kUiMinimumFixed = 16;

constexpr char kGatewayHeader[9] = {'U', 'I', 'G', 'A', 'T', 'E', 'W', 'A', 'Y'};

enum UiReason : uint32_t {
  kUiNoSocket = 7830,
  kUiSend = 7832,
  kUiReceive = 7839,
  kUiLinger = 7845,
  kUiBind = 7846,
  kUiListen = 7847,
  kUiAccept = 7848,
};

using bytes::rd32;
using bytes::wr16;
using bytes::wr32;

void info(const char* format, int value) { tracef(5, format, value); }

void uiError(uint32_t reason, long insert) {
  Cmcomp own{};
  fail(&own, reason, {std::to_string(insert)});
}

bool setLinger(int socket, int seconds) {
  linger l{};
  l.l_onoff = 1;
  l.l_linger = seconds;
  return setsockopt(socket, SOL_SOCKET, SO_LINGER, &l, sizeof l) == 0;
}

// Receives exactly n bytes; a closed peer or an error is reason 7839.
bool receive(int socket, unsigned char* into, size_t n) {
  tracef(5, "wnq_recv: asked to receive %i bytes", static_cast<int>(n));
  size_t have = 0;
  while (have < n) {
    ssize_t got = recv(socket, into + have, n - have, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      uiError(kUiReceive, static_cast<long>(got));
      return false;
    }
    have += static_cast<size_t>(got);
    tracef(5, "wnq_recv: just received %i bytes", static_cast<int>(got));
    tracef(5, "wnq_recv: received %i bytes; have %i bytes left to receive", static_cast<int>(have),
           static_cast<int>(n - have));
  }
  return true;
}

bool sendAll(int socket, const unsigned char* data, size_t n) {
  size_t sent = 0;
  while (sent < n) {
    ssize_t put = send(socket, data + sent, n - sent, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      uiError(kUiSend, static_cast<long>(put));
      return false;
    }
    sent += static_cast<size_t>(put);
  }
  return true;
}

void closeSocket(int& socket) {
  if (socket >= 0) close(socket);
  socket = -1;
}

}  // namespace

int32_t receiveUiAnswer(int accepted, unsigned char* record, size_t capacity,
                        const unsigned char key[4]) {
  auto refuse = [](const char* line) {
    if (line != nullptr) trace(5, line);
    return 4;
  };
  trace(5, "start verify header");
  for (char expected : kGatewayHeader) {
    unsigned char c;
    if (!receive(accepted, &c, 1) || c != static_cast<unsigned char>(expected))
      return refuse("WNQTCPUI: Invalid header2 data received from gateway");
  }
  trace(5, "start verify security key");
  for (int i = 0; i < 4; ++i) {
    unsigned char c;
    if (!receive(accepted, &c, 1) || c != key[i])
      return refuse("WNQTCPUI: Invalid security key received from gateway");
  }

  trace(5, "start receive UI record");
  // The answer is checked against the record before a byte of it lands there.
  unsigned char word[4];
  if (!receive(accepted, word, sizeof word)) return refuse(nullptr);
  uint32_t fixed = rd32(word);
  if (fixed < kUiMinimumFixed || fixed > capacity)
    return refuse("WNQTCPUI: The gateway's UI record does not fit the record");
  std::memcpy(record, word, sizeof word);
  if (!receive(accepted, record + 4, fixed - 4)) return refuse(nullptr);
  uint32_t variable = rd32(record + kUiVariableLength);
  if (uint64_t(fixed) + variable > capacity)
    return refuse("WNQTCPUI: The gateway's UI record does not fit the record");
  if (!receive(accepted, record + fixed, variable)) return refuse(nullptr);
  for (uint32_t i = 0; i < fixed + variable; ++i)
    tracef(5, "CMCONVERSEUI: UIRecord[%i]: %x", static_cast<int>(i), record[i]);
  return 0;
}

namespace {

int32_t converse(unsigned char* record, size_t capacity) {
  if (record == nullptr || capacity < kUiMinimumRecord) {
    info("WNQTCPUI: The UI record is shorter than its fixed fields. rc = %i\n", 0);
    return 4;
  }
  const uint64_t sentLength = uint64_t(rd32(record + kUiFixedLength)) +
                              rd32(record + kUiVariableLength);
  if (sentLength > capacity) {
    info("WNQTCPUI: The UI record's lengths run past the record. rc = %i\n", 0);
    return 4;
  }
  int session = static_cast<int>(rd32(record + kUiSocket));
  int listener = -1;
  const bool reply = record[kUiReplyFlag] != 0;
  unsigned char key[4] = {};

  if (reply) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) {
      uiError(kUiNoSocket, errno);
      return kUiNoSocket;
    }
    if (!setLinger(listener, 0)) {
      uiError(kUiLinger, errno);
      closeSocket(listener);
      return kUiLinger;
    }
    uint32_t keyValue = 0;
    while (getrandom(&keyValue, sizeof keyValue, 0) != static_cast<ssize_t>(sizeof keyValue)) {
      if (errno != EINTR) break;
    }
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (getsockname(session, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.sin_family != AF_INET) {
      info("WNQTCPUI: Error getting local IP address. rc = %i\n", errno);
      closeSocket(listener);
      closeSocket(session);
      return 4;
    }
    // The gateway comes back on the address it was reached at, and only there.
    local.sin_port = 0;
    if (bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      uiError(kUiBind, errno);
      closeSocket(listener);
      closeSocket(session);
      return kUiBind;
    }
    sockaddr_in bound{};
    length = sizeof bound;
    if (getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
      info("WNQTCPUI: Error getting ls socket information. rc = %i\n", errno);
      closeSocket(listener);
      closeSocket(session);
      return 4;
    }
    uint32_t address = ntohl(bound.sin_addr.s_addr);
    for (int i = 0; i < 4; ++i)
      wr16(record + kUiAddress + 2 * i, static_cast<uint16_t>((address >> (24 - 8 * i)) & 0xFF));
    uint16_t port = ntohs(bound.sin_port);
    wr16(record + kUiPort, port);
    char text[kUiPortTextWidth + 1];
    std::snprintf(text, sizeof text, "%8hu", port);
    std::memcpy(record + kUiPortText, text, kUiPortTextWidth);
    wr32(record + kUiKey, keyValue);
    std::memcpy(key, record + kUiKey, sizeof key);
  }

  if (!sendAll(session, record, static_cast<size_t>(sentLength))) {
    trace(5, "WNQTCPUI: Error sending data");
    closeSocket(listener);
    closeSocket(session);
    return 4;
  }
  unsigned char ack[2];
  if (!receive(session, ack, sizeof ack)) {
    trace(5, "WNQTCPUI: Error receiving OK notification");
    closeSocket(listener);
    closeSocket(session);
    return 4;
  }
  if (!setLinger(session, 5)) {
    uiError(kUiLinger, errno);
    closeSocket(listener);
    closeSocket(session);
    return 4;
  }
  shutdown(session, SHUT_WR);
  closeSocket(session);
  if (!reply) return 0;

  if (!setLinger(listener, 0)) {
    uiError(kUiLinger, errno);
    closeSocket(listener);
    return 4;
  }
  if (listen(listener, 1) != 0) {
    uiError(kUiListen, errno);
    closeSocket(listener);
    return 4;
  }
  trace(5, "start accept listening socket");
  int accepted = accept(listener, nullptr, nullptr);
  if (accepted < 0) {
    std::fputs("*** ERROR *** Server terminating due to error. ***\n", stdout);
    std::fputs("*** ERROR *** Refer to trace file for error. ***\n", stdout);
    std::fflush(stdout);
    uiError(kUiAccept, errno);
    closeSocket(listener);
    return 4;
  }
  if (receiveUiAnswer(accepted, record, capacity, key) != 0) {
    closeSocket(accepted);
    closeSocket(listener);
    return 4;
  }

  trace(5, "start close ls socket");
  closeSocket(listener);
  wr32(record + kUiSocket, static_cast<uint32_t>(accepted));
  return 0;
}

int32_t converseEntry(unsigned char* record, uint64_t capacity) {
  trace(0, "CMConverseUI");
  int32_t result = 4;
  try {
    result = converse(record, static_cast<size_t>(capacity));
  } catch (...) {
    result = 4;
  }
  trace(1, "CMConverseUI");
  return result;
}

}  // namespace

}  // namespace wnq

extern "C" {

int32_t CMConverseUI(unsigned char* record) {
  // The record holds what is sent and no more.
  uint64_t capacity = record == nullptr ? 0
                                        : uint64_t(bytes::rd32(record)) + bytes::rd32(record + 12);
  return wnq::converseEntry(record, capacity);
}

int32_t CMConverseUICapacity(unsigned char* record, uint32_t capacity) {
  return wnq::converseEntry(record, capacity);
}

}  // extern "C"
