// A private copy of recio, loaded from a folder of its own, so every test starts
// with a freshly loaded library (its per-process state is new) and chooses which
// modules lie beside it.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recio.h"

namespace recio_test {

namespace fs = std::filesystem;

struct Reply {
  uint32_t total = 0;
  uint16_t codePoint = 0;
  std::vector<std::pair<uint16_t, std::vector<unsigned char>>> objects;
};

class RecioCopy {
 public:
  // withFakes: the stand-in router and path check lie beside the copy as
  // KTWMAIN and ktwext.
  explicit RecioCopy(bool withFakes) {
    char dirTemplate[] = "/tmp/reciotestXXXXXX";
    dir_ = mkdtemp(dirTemplate);
    fs::path out = OUTPUT_DIR;
    fs::copy_file(out / "librecio.so", dir_ / "librecio.so");
    if (withFakes) {
      fs::copy_file(out / "librecio_fake_router.so", dir_ / "libKTWMAIN.so");
      fs::copy_file(out / "librecio_fake_status.so", dir_ / "libktwext.so");
    }
    logPath_ = (dir_ / "router.log").string();
    setenv("RECIO_FAKE_LOG", logPath_.c_str(), 1);
    // The platform library must be in the global scope before the copy comes:
    // both define a unique C++ runtime symbol, and a copy that ends up owning it
    // can never be unloaded, so its process-end clean-up would not run at
    // unload(). A program that links the platform library has it there already;
    // this test program uses nothing of it directly.
    static void* platform = dlopen((out / "libplatform.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (platform == nullptr) ADD_FAILURE() << dlerror();
    handle_ = dlopen((dir_ / "librecio.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) ADD_FAILURE() << dlerror();
  }
  ~RecioCopy() {
    unload();
    unsetenv("RECIO_FAKE_LOG");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Unloading runs the library's process-end clean-up.
  void unload() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
  }

  template <typename F>
  F* fn(const char* name) {
    void* p = handle_ ? dlsym(handle_, name) : nullptr;
    if (p == nullptr) ADD_FAILURE() << "no entry " << name;
    return reinterpret_cast<F*>(p);
  }

  // The oldest reply, parsed; codePoint 0xFFFF when the queue is empty.
  Reply next() {
    std::vector<unsigned char> buf(4096);
    Reply r;
    auto get = fn<decltype(DDMGetReplyMessage)>("DDMGetReplyMessage");
    uint32_t rc = get(buf.data(), static_cast<uint32_t>(buf.size()), 1);
    if (rc != 0 && rc != 4) {
      r.codePoint = 0xFFFF;
      return r;
    }
    std::memcpy(&r.total, buf.data(), 4);
    std::memcpy(&r.codePoint, buf.data() + 4, 2);
    for (uint32_t at = 6; at + 6 <= r.total;) {
      uint32_t len;
      uint16_t cp;
      std::memcpy(&len, buf.data() + at, 4);
      std::memcpy(&cp, buf.data() + at + 4, 2);
      if (len < 6 || at + len > r.total) break;
      r.objects.push_back({cp, std::vector<unsigned char>(buf.begin() + at + 6,
                                                          buf.begin() + at + len)});
      at += len;
    }
    return r;
  }
  int queued() {
    int n = 0;
    while (next().codePoint != 0xFFFF) ++n;
    return n;
  }

  std::string log() const {
    std::ifstream in(logPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  fs::path dir_;
  std::string logPath_;
  void* handle_ = nullptr;
};

inline uint32_t u32(const std::vector<unsigned char>& v, std::size_t at = 0) {
  uint32_t x = 0;
  if (at + 4 <= v.size()) std::memcpy(&x, v.data() + at, 4);
  return x;
}
inline uint16_t u16(const std::vector<unsigned char>& v, std::size_t at = 0) {
  uint16_t x = 0;
  if (at + 2 <= v.size()) std::memcpy(&x, v.data() + at, 2);
  return x;
}

}  // namespace recio_test
