// A run opened for calling the per-part checks directly on parts built by
// code: records from CmnMalloc (freed at the end), the messages filed so far,
// and a message store that fails on its next message.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "exchange_fixture.h"
#include "zvqcmn40.h"

namespace esf_test {

using Messages = std::vector<std::string>;

class CheckFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    fresh();
  }
  void TearDown() override {
    cmn::allocationLimit().reset();
    run.reset();
    for (void* p : made) CmnFree(p);
    made.clear();
    CmnTerminate();
  }
  ProcedureContext* env() const { return run->env; }
  ImportState* state() const { return run->state(); }
  // A new run with an empty message list and the store-members flag set.
  void fresh() {
    cmn::allocationLimit().reset();
    run.reset();
    run = std::make_unique<esf_test::Run>(":QYWE 440\n");
    ASSERT_EQ(run->openCode, 0u);
    run->state()->flags |= 0x40;
    seen = 0;
  }
  bool storing() const { return (run->state()->flags & 0x40) != 0; }
  // "number insert1|insert2" of the messages filed since the last call, the
  // NULs that end name inserts dropped.
  Messages messages() {
    Messages out = untrimmed();
    for (std::string& m : out) m.erase(m.find_last_not_of(std::string(1, '\0')) + 1);
    return out;
  }
  // The same as filed, inserts whole.
  Messages untrimmed() { return run->messageTexts(&seen); }
  std::vector<unsigned> lines() const {
    std::vector<unsigned> out;
    for (const auto& f : run->filed()) out.push_back(f.line);
    return out;
  }
  template <typename T>
  T* make(size_t size = sizeof(T)) {
    auto* p = static_cast<T*>(CmnMalloc(static_cast<uint32_t>(size)));
    std::memset(p, 0, size);
    made.push_back(p);
    return p;
  }
  // The run memory's current block used up and no memory for another: the
  // next message (or record from the run memory) cannot be had.
  void failNextMessage() {
    ParserArena& arena = env()->importArena;
    while (arena.current != nullptr && arena.current->used + 8u <= kArenaBlockBytes) {
      void* out = nullptr;
      uint32_t code = 0;
      uint16_t size = 4;
      QYWPLMAL(&arena, &size, &out, &code);
      ASSERT_EQ(code, 0u);
    }
    cmn::allocationLimit().remaining = 0;
  }

  std::unique_ptr<esf_test::Run> run;
  std::vector<void*> made;
  size_t seen = 0;
};

// A fixed-width name field filled from text, the rest blank.
template <size_t N>
void blankPadded(char (&field)[N], const std::string& text, size_t width = N - 1) {
  std::memset(field, ' ', width);
  std::memcpy(field, text.data(), std::min(text.size(), width));
}

}  // namespace esf_test
