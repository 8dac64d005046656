// Pauses the leak checker around set-up whose objects live for the whole run
// (the model, partly in part memory, which the checker does not scan), so they
// are not reported as leaks of an input. Without a sanitizer, both calls do
// nothing: the checker's entry points exist only where its runtime is linked.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TESTKIT_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTKIT_LEAK_CHECKER 1
#endif
#endif

#ifdef TESTKIT_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace testkit {

inline void leakCheckOff() {
#ifdef TESTKIT_LEAK_CHECKER
  __lsan_disable();
#endif
}

inline void leakCheckOn() {
#ifdef TESTKIT_LEAK_CHECKER
  __lsan_enable();
#endif
}

}  // namespace testkit
