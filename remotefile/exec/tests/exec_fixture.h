// Helpers of the executor tests: condition tokens, communication areas and
// loading and running assembled spaces through the exported entries.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cpx_internal.h"
#include "bytes.h"
#include "qhvddc.h"
#include "testkit/plan_assembler.h"

namespace ddctest {

struct Token {
  uint8_t b[FMT_CTOK_SIZE] = {};
  uint16_t severity() const { return bytes::rd16(b); }
  uint16_t number() const { return bytes::rd16(b + 2); }
  uint8_t flags() const { return b[4]; }
  uint32_t info() const { return bytes::rd32(b + 11); }
  void setInfo(uint32_t v) { bytes::wr32(b + 11, v); }
};

// A registered ADL communication area.
struct CommArea {
  std::array<uint8_t, FMT_ADLCA_SIZE> bytes{};
  uint32_t cookie;
  CommArea() : cookie(FmtCommAreaRegister(bytes.data())) {}
  ~CommArea() { FmtCommAreaRelease(cookie); }
  uint32_t u32(uint32_t at) const { return bytes::rd32(bytes.data() + at); }
  uint16_t u16(uint32_t at) const { return bytes::rd16(bytes.data() + at); }
  std::string text(uint32_t at) const {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at + 2), u16(at));
  }
  bool allZero() const {
    for (uint8_t b : bytes)
      if (b) return false;
    return true;
  }
};

// Loads a space; the handle (0 when the load failed) and the token's message.
struct Loaded {
  uint32_t handle = 0;
  uint16_t code = 0;
  explicit Loaded(const std::vector<uint8_t>& space) {
    Token t;
    FMTCPXI(space.data(), &handle, t.b);
    code = t.number();
    if (code) handle = 0;
  }
  ~Loaded() {
    if (handle) {
      Token t;
      FMTCPXT(handle, t.b);
    }
  }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;

  // Runs a plan; returns the message number of the token.
  uint16_t run(const std::string& plan, std::vector<void*> inputs = {},
               std::vector<void*> outputs = {}, CommArea* area = nullptr, Token* token = nullptr) {
    CommArea local;
    CommArea& a = area ? *area : local;
    Token t;
    t.setInfo(a.cookie);
    FMTCPXC(handle, static_cast<uint32_t>(plan.size()), plan.data(),
            static_cast<uint32_t>(inputs.size()), inputs.data(),
            static_cast<uint32_t>(outputs.size()), outputs.data(), t.b);
    if (token) *token = t;
    return t.number();
  }
};

// The stores are back to their state before any load.
inline void expectNothingHeld() {
  CpxStoreCounts c = CpxGetStoreCounts();
  EXPECT_EQ(c.planSpaceOpens, 0u);
  EXPECT_EQ(c.segmentOpens, 0u);
  EXPECT_EQ(c.tableOpens, 0u);
  EXPECT_EQ(c.exitOpens, 0u);
  EXPECT_EQ(c.handles, 0u);
  EXPECT_EQ(c.segments, 0u);
  EXPECT_EQ(c.tables, 0u);
  EXPECT_EQ(c.modules, 0u);
}

inline int32_t i32(const void* p) { return bytes::rdi32(p); }

}  // namespace ddctest
