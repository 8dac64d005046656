// The stand-in transport's own wire format between the wnqtcp driver and the
// test server (little-endian, every field encoded explicitly):
//   request: u32 body length, then the body: u8 operation, and for a call
//            u16 name length, the name, u32 parameter count, per parameter
//            u32 length and the bytes.
//   reply:   u32 body length, then the body: u32 return code, u32 reason,
//            u16 insert length, the insert, u32 parameter count, per parameter
//            u32 length and the bytes.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bytes.h"

namespace wnqtcp {

enum Operation : uint8_t { kCall = 1, kCommit = 2, kRollback = 3, kClose = 4 };

// A body is at most this long; longer lengths from a peer are refused.
inline constexpr uint32_t kMaxBody = 16u << 20;

inline void put16(std::string& out, uint32_t v) {
  char b[2];
  bytes::wr16(b, static_cast<uint16_t>(v));
  out.append(b, 2);
}
inline void put32(std::string& out, uint32_t v) {
  char b[4];
  bytes::wr32(b, v);
  out.append(b, 4);
}

// Reads fields from a body without ever passing its end.
class Reader {
 public:
  explicit Reader(const std::string& body) : b_(body) {}
  bool u8(uint8_t* v) {
    if (p_ + 1 > b_.size()) return false;
    *v = static_cast<uint8_t>(b_[p_++]);
    return true;
  }
  bool u16(uint32_t* v) {
    if (p_ + 2 > b_.size()) return false;
    *v = bytes::rd16(b_.data() + p_);
    p_ += 2;
    return true;
  }
  bool u32(uint32_t* v) {
    if (p_ + 4 > b_.size()) return false;
    *v = bytes::rd32(b_.data() + p_);
    p_ += 4;
    return true;
  }
  bool bytes(uint32_t n, std::string* out) {
    if (n > b_.size() - p_) return false;
    out->assign(b_, p_, n);
    p_ += n;
    return true;
  }
  bool done() const { return p_ == b_.size(); }

 private:
  const std::string& b_;
  size_t p_ = 0;
};

inline bool writeAll(int fd, const std::string& data) {
  size_t at = 0;
  while (at < data.size()) {
    ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

inline bool readAll(int fd, char* out, size_t n) {
  size_t at = 0;
  while (at < n) {
    ssize_t got = ::recv(fd, out + at, n - at, 0);
    if (got <= 0) return false;
    at += static_cast<size_t>(got);
  }
  return true;
}

inline bool sendBody(int fd, const std::string& body) {
  std::string frame;
  put32(frame, static_cast<uint32_t>(body.size()));
  return writeAll(fd, frame + body);
}

inline bool readBody(int fd, std::string* body) {
  unsigned char head[4];
  if (!readAll(fd, reinterpret_cast<char*>(head), 4)) return false;
  uint32_t n = bytes::rd32(head);
  if (n > kMaxBody) return false;
  body->resize(n);
  return n == 0 || readAll(fd, body->data(), n);
}

}  // namespace wnqtcp
