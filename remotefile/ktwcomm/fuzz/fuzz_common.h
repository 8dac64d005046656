// Set-up shared by the conversation layer's fuzz targets: a default
// configuration and one target whose conversations use the fake partner.
#pragma once

#include <cstdlib>

#include "KTWCOMM.h"
#include "fake_cpic.h"
#include "recio.h"

namespace fuzz_comm {

struct Setup {
  ACLE* conversations = nullptr;
  KtwCommTask task{};
  TSLE* target = nullptr;
};

inline Setup& setup() {
  static Setup s;
  if (s.target == nullptr) {
    setenv("KTWUSER", "/nonexistent-ktw-fuzz", 1);
    KTWInit();
    s.target = CreateTSLE("FUZZLU");
    s.target->security = KTW_SECURITY_NONE;
    s.target->conversationHold = 0;
    s.task.conversations = &s.conversations;
    s.task.target = s.target;
  }
  return s;
}

inline void drainReplies() {
  unsigned char drain[512];
  while (DDMGetReplyMessage(drain, sizeof drain, 1) == 4) {
  }
}

// Lets go of the conversation whatever state it ended in.
inline void release(Setup& s) {
  while (s.conversations != nullptr) {
    s.task.conversation = s.conversations;
    s.conversations->useCount = 1;
    DeallocConv(nullptr, &s.task);
  }
  s.task.conversation = nullptr;
  s.task.entry = nullptr;
  drainReplies();
}

}  // namespace fuzz_comm
