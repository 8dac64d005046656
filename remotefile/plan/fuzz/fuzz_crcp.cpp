// libFuzzer target: FMTCRCP on arbitrary declare/plan space pairs. An input
// that starts with "SP" is two stored spaces (a u32 split point, then the
// declare and the plan space, each length word set to its part's size); any
// other input is ADL source, compiled first. Every space the builder reports
// as built (message 0) must load.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

namespace {

bool compile(const uint8_t* data, size_t size, std::vector<uint8_t>* dcl, std::vector<uint8_t>* pln) {
  static const std::string path = "/tmp/fuzz_qhvddc_crcp_" + std::to_string(::getpid()) + ".adl";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  dcl->assign(1 << 16, 0);
  pln->assign(1 << 16, 0);
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr,
         0, "", 0, "", 9, "/dev/null", static_cast<int32_t>(dcl->size()), dcl->data(), nullptr,
         nullptr, static_cast<int32_t>(pln->size()), pln->data(), token);
  uint32_t d = bytes::rd32(dcl->data()), p = bytes::rd32(pln->data());
  if (bytes::rd16(token + 2) != 0 || d < 18 || d > dcl->size() || p < 18 || p > pln->size())
    return false;
  dcl->resize(d);
  pln->resize(p);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A built space with text conversions loads its tables from the built data.
  static const bool tables = setenv("CDRASRV", CDRA_DATA_DIR, 1) == 0;
  (void)tables;
  std::vector<uint8_t> dcl, pln;
  if (size >= 6 && data[0] == 'S' && data[1] == 'P') {
    uint32_t split = bytes::rd32(data + 2);
    size_t rest = size - 6;
    if (split < 8 || split > rest || rest - split < 8) return 0;
    dcl.assign(data + 6, data + 6 + split);
    pln.assign(data + 6 + split, data + size);
    bytes::wr32(dcl.data(), static_cast<uint32_t>(dcl.size()));
    bytes::wr32(pln.data(), static_cast<uint32_t>(pln.size()));
  } else if (!compile(data, size, &dcl, &pln)) {
    return 0;
  }
  static uint8_t area[FMT_ADLCA_SIZE];
  static const uint32_t cookie = FmtCommAreaRegister(area);
  void* d[] = {dcl.data()};
  void* p[] = {pln.data()};
  std::vector<uint8_t> out(1 << 16);
  uint8_t token[FMT_CTOK_SIZE] = {};
  bytes::wr32(token + 11, cookie);
  FMTCRCP(1, d, 0, nullptr, 1, p, static_cast<uint32_t>(out.size()), out.data(), size & 1,
          token);
  if (bytes::rd16(token + 2) == 0) {
    uint32_t handle = 0;
    uint8_t t[FMT_CTOK_SIZE] = {};
    FMTCPXI(out.data(), &handle, t);
    if (bytes::rd16(t + 2) != 0) std::abort();  // a built space that does not load
    FMTCPXT(handle, t);
  }
  return 0;
}
