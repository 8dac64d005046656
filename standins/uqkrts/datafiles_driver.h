// Drives the record files of the run-time services (datafiles.c) the way a
// generated program does, without a program: the control block laid out as
// the generator lays it, each request called directly. For the tests and the
// benchmarks that link datafiles.c into their own program. The one program
// that includes this header with DATAFILES_DRIVER_SERVICES defined gets the
// three services datafiles.c calls: a failed request tells its reason on
// standard error and ends the process as the run-time services do.
#ifndef UQKRTS_DATAFILES_DRIVER_H
#define UQKRTS_DATAFILES_DRIVER_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

extern "C" {
#include "uqkrts_shared.h"
}

namespace datafiles {

// What a run ended by a failed request exits with, as the services do.
constexpr int kRunEnded = 181;

enum class Form { Serial, Indexed, Relative };

class ServiceFile {
 public:
  // `name` is the file's DD name (at most 8 characters); indexed files have
  // their key at `keyOffset` for `keyLength` bytes.
  ServiceFile(const std::string& name, Form form, uint32_t length, uint32_t keyOffset = 0, uint32_t keyLength = 0)
      : length_(length), form_(form) {
    std::memset(fcb_, ' ', sizeof fcb_);
    std::memcpy(fcb_ + kName, name.data(), name.size());
    put32(fcb_ + kKeyOffset, keyOffset);
    put32(fcb_ + kKeyLength, keyLength);
    fcb_[kMethod] = form == Form::Indexed ? 'K' : form == Form::Relative ? 'R' : 'S';
    fcb_[kRecfm] = 'F';
    put32(fcb_ + kLrecl, length);
    std::memset(fcb_ + kFib, 0, sizeof(void*));
    std::memset(fcb_ + kDest, ' ', 65);
    std::memcpy(fcb_ + kDest, name.data(), name.size());
    call(UQKRTS_HANDLE_XCB, nullptr);
  }

  // OPENI, OPENO, OPENX or OPENIO.
  int open(const char* how) {
    std::memset(xcb() + kRequest, ' ', 8);
    std::memcpy(xcb() + kRequest, how, std::strlen(how));
    return call(UQKRTS_OPEN, nullptr);
  }
  int close() { return call(UQKRTS_CLOSE, nullptr); }

  // A request naming its record by the key (indexed) or the number
  // (relative); the record goes in and comes out through `record`.
  int request(UqkrtsFileRequest r, std::string& record, const std::string& key = "", uint32_t number = 0) {
    if (form_ == Form::Indexed) std::memcpy(xcb() + kKeyValue, key.data(), key.size());
    if (form_ == Form::Relative) put32(xcb() + kRelKey, number);
    record.resize(length_, ' ');
    return call(r, reinterpret_cast<unsigned char*>(record.data()), record.size());
  }

 private:
  enum : size_t {
    kName = 8, kKeyOffset = 24, kKeyLength = 28, kMethod = 32, kRecfm = 33, kLrecl = 36, kStatus = 48, kFib = 52,
    kDest = 68, kFibXcb = 22, kRelKey = 52, kRequest = 78, kKeyValue = 192
  };
  static void put32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24), p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8), p[3] = static_cast<unsigned char>(v);
  }
  unsigned char* xcb() {
    unsigned char* fib;
    std::memcpy(&fib, fcb_ + kFib, sizeof fib);
    unsigned char* xcb;
    std::memcpy(&xcb, fib + kFibXcb, sizeof xcb);
    return xcb;
  }
  // The status the request left, as a number (negative for a hard error).
  int call(UqkrtsFileRequest r, unsigned char* area, size_t size = 0) {
    uqkrtsDataFileRequest(cb_, 1, r, fcb_, area, size);
    const unsigned tens = fcb_[kStatus] - '0', last = fcb_[kStatus + 1];
    return last >= 0x70 ? -static_cast<int>(tens * 10 + (last - 0x70)) : static_cast<int>(tens * 10 + (last - '0'));
  }
  unsigned char cb_[4096] = {};
  unsigned char fcb_[256];
  uint32_t length_;
  Form form_;
};

}  // namespace datafiles

#ifdef DATAFILES_DRIVER_SERVICES
extern "C" void uqkrtsTerminateAtIo(unsigned char*, const char* why) {
  std::fprintf(stderr, "uqkrts: %s\n", why);
  std::fflush(stderr);
  _exit(datafiles::kRunEnded);
}
extern "C" void uqkrtsNoteIoOutcome(const unsigned char*, int, const char*) {}
extern "C" const char* uqkrtsPathOf(const char* dd) {
  const std::string var = std::string("DD_") + dd;
  const char* path = std::getenv(var.c_str());
  return path ? path : dd;
}
#endif

#endif
