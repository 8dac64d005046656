// Feeds arbitrary bytes, as the flat member of a part kind, to the export. The
// first byte picks the kind, the second the case and double-byte support; the
// rest is loaded into a CmnMalloc block as a stored member would be.
#include <cstring>

#include "zvqcmn40.h"

namespace {
constexpr uint32_t kKinds[] = {kMemberApp,        kMemberDte,        kMemberGrp,       kMemberMap,
                               kMemberPsb,        kMemberRcd,        kMemberTbl,       kMemberTxtOptions,
                               kMemberTxtLinkage, kMemberTxtRsrcs,   kMemberTxtBndctrl, kMemberTxtLnkedit,
                               kMemberFun};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 20)) return 0;
  uint32_t type = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
  esfUpper = data[1] & 1;
  NlsSettings settings{};
  settings.dbcs = (data[1] & 2) != 0;
  const uint8_t ranges[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
  std::memcpy(settings.leadByteRanges, ranges, sizeof ranges);
  settings.dbcsBlank[0] = 0x81;
  settings.dbcsBlank[1] = 0x40;
  settings.sqlHostMark1 = ':';
  CmnInitialize(&settings);
  uint32_t length = static_cast<uint32_t>(size - 2);
  char* flat = static_cast<char*>(CmnMalloc(length));
  if (flat != nullptr) {
    std::memcpy(flat, data + 2, length);
    char* text = nullptr;
    uint32_t textLength = 0;
    uint32_t rc = CmnExportPartString("GROUP MAP", type, "01/02/2003", "04:05:06", flat, &text, &textLength);
    if (rc == 0 && text == nullptr) __builtin_trap();
    CmnExportPartStringFree(&text);
    CmnFree(flat);
  }
  CmnTerminate();
  return 0;
}
