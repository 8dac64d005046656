#include "oem_codepage.h"

#include <cstdlib>

namespace platform {

unsigned oemCodePage() {
  const char* text = std::getenv("OEM_CODEPAGE");
  if (!text) return 850;
  if (*text < '0' || *text > '9') return 0;
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 10);
  if (*end != '\0' || value > 65535) return 0;
  return static_cast<unsigned>(value);
}

}  // namespace platform
