#include "fmimage.h"

#include <cstring>

#include "bytes.h"
#include "condition.h"
#include "module.h"

extern ModuleSlot modYRBMOFMT;

void FmImage::check(size_t at, size_t n) const {
  if (bytes::fits(at, n, bytes_.size())) return;
  Cnd_Severe c(modYRBMOFMT, 10, 62);
  c.addInsert(modYRBMOFMT.get().tag());
  c.addInsert("Format module image overflow");
  c.trap();
}

void FmImage::put8(size_t at, uint8_t v) {
  check(at, 1);
  bytes_[at] = v;
}

void FmImage::put16(size_t at, uint16_t v) {
  check(at, 2);
  bigEndian_ ? bytes::wr16be(bytes_.data() + at, v) : bytes::wr16(bytes_.data() + at, v);
}

void FmImage::put32(size_t at, uint32_t v) {
  check(at, 4);
  bigEndian_ ? bytes::wr32be(bytes_.data() + at, v) : bytes::wr32(bytes_.data() + at, v);
}

void FmImage::putBytes(size_t at, const void* data, size_t n) {
  check(at, n);
  if (n) std::memcpy(bytes_.data() + at, data, n);
}
