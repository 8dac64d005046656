// An open import run for calling the checks directly (the check fuzz targets
// and benchmarks): the checks file their messages into it, and closing it
// frees them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zvqcmn40.h"

namespace check_fuzz {

inline bool initialize() {
  static const bool done = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    return CmnInitialize(&s) == 0;
  }();
  return done;
}

// A zeroed record from CmnMalloc (part memory, where links reach it), kept in
// `made` for the caller to free.
template <typename T>
T* zeroed(std::vector<void*>& made, size_t size = sizeof(T)) {
  void* p = CmnMalloc(static_cast<uint32_t>(size));
  if (p == nullptr) std::abort();
  std::memset(p, 0, size);
  made.push_back(p);
  return static_cast<T*>(p);
}

class OpenRun {
 public:
  OpenRun() {
    in_ = fmemopen(header_, sizeof header_ - 1, "rb");
    if (in_ == nullptr) return;
    file_ = valfdopen(in_, 0);
    EsfRunSetup setup;
    setup.file = file_;
    setup.returnArea = &area_;
    if (EsfRunOpen(setup, &env_) != 0 && env_ != nullptr) {
      EsfRunClose(env_, nullptr, nullptr);
      env_ = nullptr;
    }
  }
  ~OpenRun() {
    if (env_ != nullptr) EsfRunClose(env_, nullptr, nullptr);
    if (file_ != nullptr) valfdclose(file_);
    if (in_ != nullptr) std::fclose(in_);
  }
  OpenRun(const OpenRun&) = delete;
  OpenRun& operator=(const OpenRun&) = delete;
  ProcedureContext* env() const { return env_; }

 private:
  char header_[11] = ":QYWE 440\n";
  std::FILE* in_ = nullptr;
  ValStream* file_ = nullptr;
  ParseResult area_{};
  ProcedureContext* env_ = nullptr;
};

}  // namespace check_fuzz
