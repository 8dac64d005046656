// Feeds arbitrary text to the data-item reference check in every context, with
// and without the caller's parts.
#include <cstring>
#include <string>

#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool initialized = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    return CmnInitialize(&s) == 0;
  }();
  if (!initialized || size < 1 || size > 4096) return 0;
  ProcedureContext* operation = nullptr;
  if (QYWPLBES(1, &operation, 0, nullptr, nullptr) != 0) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.substr(0, text.find('\0'));
  const size_t before = text.size();
  MessageContext mc{1, operation};
  std::string full = text;
  uint32_t rc = CmnValidateQualSubItem(text.data(), nullptr, data[0] % 20, &mc);
  if (rc == 0 && std::strlen(text.c_str()) > before) __builtin_trap();  // normal form never grows
  // A caller that wants the parts always gets the full check: the early answer
  // for references already in normal form must agree with it.
  QualSubItemParts parts;
  if (CmnValidateQualSubItem(full.data(), &parts, data[0] % 20, &mc) != rc ||
      std::strcmp(full.c_str(), text.c_str()) != 0)
    __builtin_trap();
  MessageRecord* list = nullptr;
  ArenaBlock* arena = nullptr;
  QYWPLBES(2, &operation, 0, &list, &arena);
  KmxFreeMem(&arena);
  return 0;
}
