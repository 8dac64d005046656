// FMTPRS on arbitrary source bytes, in a scratch folder with no include search
// path. Whenever the compile succeeds, both spaces must pass the stored-space
// reader, and the declaration query must be able to read the declare space.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

namespace {

std::string scratch() {
  static std::string dir = [] {
    char templ[] = "/tmp/fuzz_adl_XXXXXX";
    const char* made = ::mkdtemp(templ);
    ::setenv("ADLINC", "", 1);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

void check(const std::vector<uint8_t>& space, bool declare) {
  uint32_t total = bytes::rd32(space.data());
  if (total == 0) return;
  if (total > space.size()) std::abort();
  std::vector<uint8_t> copy(total);
  const void* node = nullptr;
  uint32_t ref = 0;
  if (DenormSpace(space.data(), copy.data(), &node, &ref) != 0) std::abort();
  if (declare) {
    uint8_t answer[9] = {}, token[FMT_CTOK_SIZE] = {};
    FMTQDCL(space.data(), nullptr, answer, token);
    // 3 only says that the first DECLARE holds no field (a DECLARE of constants,
    // defaults and subtypes); 1 and 2 would mean a space the query cannot read.
    uint16_t code = bytes::rd16(token + 2);
    if (code != 0 && code != 3) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string dir = scratch();
  std::string path = dir + "/src.adl";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::vector<uint8_t> dcl(1 << 20), pln(1 << 20);
  uint8_t token[FMT_CTOK_SIZE] = {}, consistency[22] = {};
  const char options[] = "AUTOSKIP";
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr,
         sizeof options - 1, options, 0, nullptr, 0, nullptr, static_cast<int32_t>(dcl.size()), dcl.data(),
         nullptr, consistency, static_cast<int32_t>(pln.size()), pln.data(), token);
  if (bytes::rd16(token + 2) == 0) {
    check(dcl, true);
    check(pln, false);
  }
  return 0;
}
