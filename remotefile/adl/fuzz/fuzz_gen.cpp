// libFuzzer target: FMTGEN (with the symbolic dump) and FormatDump on arbitrary
// spaces. An input that starts with "SP" is a stored space as it is (its length
// word set to its size); anything else is ADL source, compiled first, whose
// declare and plan spaces are regenerated and must compile back to a declare
// space of the same length. The compiled declare space is then damaged at a few
// places chosen by the input and regenerated and dumped as it is.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

namespace {

const std::string& scratch(const char* what) {
  static std::string paths[4];
  static const char* names[4] = {"src", "text", "list", "again"};
  for (int i = 0; i < 4; ++i)
    if (std::strcmp(names[i], what) == 0) {
      if (paths[i].empty()) paths[i] = "/tmp/fuzz_qhvddc_gen_" + std::to_string(::getpid()) + "_" + what;
      return paths[i];
    }
  std::abort();
}

uint16_t compile(const std::string& path, std::vector<uint8_t>* dcl, std::vector<uint8_t>* pln) {
  dcl->assign(1 << 16, 0);
  pln->assign(1 << 16, 0);
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr, 8,
         "AUTOSKIP", 0, "", 9, "/dev/null", static_cast<int32_t>(dcl->size()), dcl->data(), nullptr,
         nullptr, static_cast<int32_t>(pln->size()), pln->data(), token);
  uint32_t d = bytes::rd32(dcl->data()), p = bytes::rd32(pln->data());
  dcl->resize(d <= dcl->size() ? d : 0);
  pln->resize(p <= pln->size() ? p : 0);
  return bytes::rd16(token + 2);
}

// Regenerates a space; returns the token's code and appends the text.
uint16_t generate(const std::vector<uint8_t>& space, const char* options, std::string* text) {
  const std::string& out = scratch("text");
  const std::string& list = scratch("list");
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTGEN(FmtInterfaceIdentifier, nullptr, nullptr, nullptr, space.data(), nullptr,
         static_cast<int32_t>(out.size()), out.data(), nullptr, static_cast<int32_t>(std::strlen(options)),
         options, static_cast<int32_t>(list.size()), list.data(), nullptr, token);
  if (text) {
    std::ifstream in(out, std::ios::binary);
    text->append(std::istreambuf_iterator<char>(in), {});
  }
  return bytes::rd16(token + 2);
}

void arbitrary(const std::vector<uint8_t>& space, bool list) {
  generate(space, list ? "LIST FLAG(I)" : "NOLIST FLAG(W)", nullptr);
  LstFilHandle = std::fopen("/dev/null", "w");
  FormatDump(space.data());
  std::fclose(LstFilHandle);
  LstFilHandle = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 6 && data[0] == 'S' && data[1] == 'P') {
    std::vector<uint8_t> space(data, data + size);
    bytes::wr32(space.data(), static_cast<uint32_t>(space.size()));
    arbitrary(space, size & 1);
    return 0;
  }
  {
    std::ofstream src(scratch("src"), std::ios::binary);
    src.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<uint8_t> dcl, pln;
  if (compile(scratch("src"), &dcl, &pln) != 0 || dcl.size() < 18) return 0;
  std::vector<uint8_t> damaged = dcl;
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  for (uint32_t k = 0; k < 1 + h % 4; ++k) {
    h = (h ^ k) * 16777619u;
    damaged[6 + h % (damaged.size() - 6)] ^= static_cast<uint8_t>((h >> 24) | 1);
  }
  arbitrary(damaged, h & 1);
  std::string text;
  generate(dcl, "LIST", &text);
  if (pln.size() >= 18) generate(pln, "LIST", &text);
  {
    std::ofstream again(scratch("again"), std::ios::binary);
    again << text;
  }
  std::vector<uint8_t> dcl2, pln2;
  if (compile(scratch("again"), &dcl2, &pln2) != 0) std::abort();  // the text does not compile back
  uint8_t a[9] = {}, b[9] = {}, t1[FMT_CTOK_SIZE] = {}, t2[FMT_CTOK_SIZE] = {};
  FMTQDCL(dcl.data(), nullptr, a, t1);
  FMTQDCL(dcl2.data(), nullptr, b, t2);
  if (std::memcmp(a, b, sizeof a) != 0) std::abort();  // another record length
  return 0;
}
