// Feeds arbitrary bytes to VRECSTOR as a file: open in read and update mode, walk,
// search, read the header record, insert one record and close. Damaged files must
// give codes, never reads outside what came from disk.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VRECSTOR.h"

namespace {

struct Ctx {
  uint32_t keyLength;
};

uint16_t allocBuf(void*, uint32_t length, void** buffer) {
  *buffer = std::malloc(length ? length : 1);
  return *buffer ? 0 : 1;
}
uint16_t fromBuf(void*, uint32_t length, void* buffer, void** record) {
  void* copy = std::malloc(length ? length : 1);
  if (copy == nullptr) return 1;
  std::memcpy(copy, buffer, length);
  *record = copy;
  return 0;
}
uint16_t toBuf(void* ud, uint32_t* length, const void* record, void** buffer) {
  uint32_t n = static_cast<Ctx*>(ud)->keyLength + 3;
  *buffer = std::malloc(n);
  std::memcpy(*buffer, record, n);
  *length = n;
  return 0;
}
uint16_t releaseBuf(void*, void* buffer) {
  std::free(buffer);
  return 0;
}
int16_t compare(void* ud, const void* a, const void* b) {
  int c = std::memcmp(a, b, static_cast<Ctx*>(ud)->keyLength);
  return static_cast<int16_t>(c < 0 ? -1 : c > 0);
}
const void* keyOf(void*, const void* record, VRecStorHandle*) { return record; }
uint16_t printRec(const void* record, uint8_t, uint32_t) {
  std::free(const_cast<void*>(record));
  return 0;
}

void walk(VRecStorHandle* h, const Ctx& ctx) {
  void* rec = nullptr;
  for (int i = 0; i < 64 && VRecStor_Next(h, &rec) == 0; ++i) std::free(rec);
  for (int i = 0; i < 8 && VRecStor_Previous(h, &rec) == 0; ++i) std::free(rec);
  if (VRecStor_ItemAt(h, 3, &rec) == 0) std::free(rec);
  std::string key(ctx.keyLength, '\0');
  for (unsigned char b : {0x00, 0x41, 0x7F, 0xFF}) {
    std::memset(key.data(), b, key.size());
    if (VRecStor_Search(h, key.data(), &rec) == 0) std::free(rec);
  }
  char header[64];
  uint32_t stored = 0;
  VRecStor_RetrieveHeader(h, header, sizeof header, &stored);
  VRecStor_Print(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_vrecstor_" + std::to_string(getpid()) + ".dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  Ctx ctx{0};
  if (size >= 20) std::memcpy(&ctx.keyLength, data + 16, 4);
  for (uint8_t mode : {VRECSTOR_READ, VRECSTOR_UPDATE}) {
    VRecStorHandle* h = nullptr;
    if (VRecStor_Open(&h, path.c_str(), &ctx, allocBuf, fromBuf, toBuf, releaseBuf, compare,
                      keyOf, printRec, 0, 0, mode) != 0)
      continue;
    walk(h, ctx);
    if (mode == VRECSTOR_UPDATE) {
      std::string rec(ctx.keyLength + 3, 'z');
      VRecStor_Insert(h, rec.data());
      VRecStor_Delete(h);
    }
    VRecStor_Close(&h);
  }
  std::remove(path.c_str());
  return 0;
}
