// libFuzzer target: FMTXOFF and FMTXNAM over arbitrary range lists and names.
// The input is a declare space or ADL source, optionally followed by a NUL and
// a parameter block: u8 selector DECLARE number, u8 field number (0, 0: none),
// u8 range count k, k pairs of u16 (offset, length), then names separated by
// NUL. A space starting with "DS" is taken as stored bytes (its length word set
// to its size); anything else is ADL, compiled first. Without a parameter block
// the names are the source's first identifiers and the range the whole field.
//
// Oracles: every space reported as built links, and its selected field is as
// long as the ranges together; FMTXNAM's ranges, given to FMTXOFF, build the
// same space.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

namespace {

bool compile(const uint8_t* data, size_t size, std::vector<uint8_t>* dcl) {
  static const std::string path = "/tmp/fuzz_qhvddc_xoff_" + std::to_string(::getpid()) + ".adl";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  dcl->assign(1 << 16, 0);
  std::vector<uint8_t> pln(1 << 16, 0);
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr,
         0, "", 0, "", 9, "/dev/null", static_cast<int32_t>(dcl->size()), dcl->data(), nullptr,
         nullptr, static_cast<int32_t>(pln.size()), pln.data(), token);
  uint32_t d = bytes::rd32(dcl->data());
  if (bytes::rd16(token + 2) > 1 || d < 18 || d > dcl->size()) return false;
  dcl->resize(d);
  return true;
}

// A built space must link; its selected field is as long as the ranges.
void checkBuilt(const uint8_t* out, const std::vector<uint8_t>& ranges) {
  uint32_t total = bytes::rd32(out);
  std::vector<uint8_t> copy(total + 16);
  const void* at = nullptr;
  uint32_t ref = 0;
  if (DenormSpace(out, copy.data(), &at, &ref) != 0) std::abort();
  uint64_t bytesWanted = 0;
  for (uint32_t i = 0; i < bytes::rd32(ranges.data()); ++i)
    bytesWanted += bytes::rd32(ranges.data() + 8 + 8 * i);
  uint8_t answer[9] = {}, token[FMT_CTOK_SIZE] = {};
  FMTQDCL(out, nullptr, answer, token);
  if (bytes::rd16(token + 2) != 0 || bytes::rd32(answer + 5) != 1) std::abort();
  if (answer[4] == 0 && bytes::rd32(answer) != bytesWanted) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  size_t payload = nul ? static_cast<size_t>(nul - data) : size;
  std::vector<uint8_t> dcl;
  if (payload >= 6 && data[0] == 'D' && data[1] == 'S') {
    dcl.assign(data, data + payload);
    bytes::wr32(dcl.data(), static_cast<uint32_t>(dcl.size()));
  } else if (!compile(data, payload, &dcl)) {
    return 0;
  }
  uint32_t selector[2] = {1, 1};
  bool haveSelector = false;
  std::vector<uint8_t> ranges(4, 0);
  std::vector<std::string> names;
  if (nul) {
    const uint8_t* p = nul + 1;
    const uint8_t* end = data + size;
    if (end - p >= 3) {
      selector[0] = p[0];
      selector[1] = p[1];
      haveSelector = p[0] || p[1];
      uint32_t k = p[2];
      p += 3;
      for (uint32_t i = 0; i < k && end - p >= 4; ++i, p += 4) {
        ranges.resize(ranges.size() + 8);
        bytes::wr32(ranges.data() + ranges.size() - 8, bytes::rd16(p));
        bytes::wr32(ranges.data() + ranges.size() - 4, bytes::rd16(p + 2));
      }
      bytes::wr32(ranges.data(), static_cast<uint32_t>((ranges.size() - 4) / 8));
      while (p < end && names.size() < 8) {
        const uint8_t* stop = static_cast<const uint8_t*>(std::memchr(p, 0, end - p));
        if (!stop) stop = end;
        names.emplace_back(reinterpret_cast<const char*>(p), stop - p);
        p = stop + (stop < end);
      }
    }
  } else {
    // The source's first identifiers, and the whole first field.
    std::string word;
    for (size_t i = 0; i < payload && names.size() < 4; ++i) {
      char c = static_cast<char>(data[i]);
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') word += c;
      else if (!word.empty()) names.push_back(word), word.clear();
    }
    uint8_t answer[9] = {}, token[FMT_CTOK_SIZE] = {};
    FMTQDCL(dcl.data(), nullptr, answer, token);
    ranges.assign(12, 0);
    bytes::wr32(ranges.data(), 1);
    bytes::wr32(ranges.data() + 8, bytes::rd32(answer));
  }
  const uint32_t* sel = haveSelector ? selector : nullptr;

  std::vector<uint8_t> out(1 << 16), nameBuffer(4096);
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTXOFF(dcl.data(), sel, ranges.data(), static_cast<uint32_t>(out.size()), out.data(),
          static_cast<uint32_t>(nameBuffer.size()), nameBuffer.data(), token);
  if (bytes::rd16(token + 2) == 0) checkBuilt(out.data(), ranges);

  // Names: an offset table ended by 0, the texts behind it.
  std::vector<uint8_t> array(4 * (names.size() + 1), 0);
  for (size_t i = 0; i < names.size(); ++i) {
    bytes::wr32(array.data() + 4 * i, static_cast<uint32_t>(array.size()));
    array.insert(array.end(), names[i].begin(), names[i].end());
    array.push_back(0);
  }
  if (names.empty()) return 0;
  std::vector<uint8_t> byName(1 << 16), rangeBuffer(4 + 8 * names.size() + (size & 7));
  uint8_t t2[FMT_CTOK_SIZE] = {};
  FMTXNAM(dcl.data(), sel, array.data(), static_cast<uint32_t>(byName.size()), byName.data(),
          static_cast<uint32_t>(rangeBuffer.size()), rangeBuffer.data(), t2);
  if (bytes::rd16(t2 + 2) == 0) {
    checkBuilt(byName.data(), rangeBuffer);
    uint8_t t3[FMT_CTOK_SIZE] = {};
    FMTXOFF(dcl.data(), sel, rangeBuffer.data(), static_cast<uint32_t>(out.size()), out.data(),
            0, nullptr, t3);
    if (bytes::rd16(t3 + 2) != 0 ||
        std::memcmp(out.data(), byName.data(), bytes::rd32(byName.data())) != 0)
      std::abort();
  }
  return 0;
}
