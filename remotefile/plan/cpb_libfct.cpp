// The library-function list: the user-exit modules and entries a plan's CALLs
// name, without duplicates, as one block of module and entry records linked by
// offsets (block-relative until rebased onto their place in the plan).
#include <cstring>

#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_state.h"

namespace {

using cpb::pools;

enum LibFctResult : uint8_t { kOpen = 1, kClosed = 2, kNoStorage = 3, kEmpty = 4, kRebased = 5,
                              kNotRebased = 6, kBadName = 7 };

constexpr uint32_t kStep = 200;
// Module record: u16 length, u16 class, u32 next module, u32 first entry, name.
constexpr uint32_t kModNext = 4, kModFirst = 8, kModHeader = 12;
// Entry record: u16 length, u16 class, u32 next entry, name.
constexpr uint32_t kEntNext = 4, kEntHeader = 8;

struct Name {
  const uint8_t* bytes;
  uint32_t length;
};

// A u16-prefixed name whose record length still fits its u16 length word.
bool readName(const void* prefixed, uint32_t header, Name* name) {
  const auto* p = static_cast<const uint8_t*>(prefixed);
  uint32_t total = bytes::rd16(p);
  if (total < 2 || total - 2 + header > 0xFFFF) return false;
  *name = {p + 2, total - 2};
  return true;
}

bool sameName(const uint8_t* record, uint32_t header, const Name& name) {
  uint32_t length = bytes::rd16(record) - header;
  return length == name.length && std::memcmp(record + header, name.bytes, length) == 0;
}

uint32_t append(std::vector<uint8_t>& block, uint32_t& used, uint16_t cls, uint32_t header,
                const Name& name) {
  uint32_t at = used;
  uint8_t* r = block.data() + at;
  bytes::wr16(r, static_cast<uint16_t>(header + name.length));
  bytes::wr16(r + 2, cls);
  std::memcpy(r + header, name.bytes, name.length);
  used += header + name.length;
  return at;
}

uint32_t appendModule(std::vector<uint8_t>& block, uint32_t& used, const Name& module,
                      const Name& entry) {
  uint32_t at = append(block, used, cnvplnspc::kModuleClass, kModHeader, module);
  bytes::wr32(block.data() + at + kModFirst, used);
  append(block, used, cnvplnspc::kEntryClass, kEntHeader, entry);
  return at;
}

}  // namespace

extern "C" {

uint8_t CpbOpenLibFct(void) {
  auto& s = pools();
  if (s.libFctOpen) return kOpen;
  try {
    s.libFct.assign(kStep, 0);
  } catch (...) {
    return kNoStorage;
  }
  s.libFctUsed = 0;
  s.libFctOpen = true;
  s.libFctRebased = false;
  return 0;
}

uint8_t CpbPutLibFct(const void* module, const void* entry) {
  auto& s = pools();
  if (!s.libFctOpen) return kClosed;
  // Links are block-relative only until the block is rebased.
  if (s.libFctRebased) return kRebased;
  Name m, e;
  if (!readName(module, kModHeader, &m) || !readName(entry, kEntHeader, &e)) return kBadName;
  // Grow in as many steps as the two records need, headers included (one step
  // let long names run past the block).
  uint64_t need = uint64_t{e.length} + s.libFctUsed + m.length + kModHeader + kEntHeader;
  while (need > s.libFct.size()) {
    if (s.libFct.size() > UINT32_MAX - kStep) return kNoStorage;
    try {
      s.libFct.resize(s.libFct.size() + kStep, 0);
    } catch (...) {
      return kNoStorage;
    }
  }
  auto& block = s.libFct;
  if (s.libFctUsed == 0) {
    appendModule(block, s.libFctUsed, m, e);
    return 0;
  }
  uint32_t mod = 0;
  for (;;) {
    if (sameName(block.data() + mod, kModHeader, m)) break;
    uint32_t next = bytes::rd32(block.data() + mod + kModNext);
    if (next == 0) {
      uint32_t added = appendModule(block, s.libFctUsed, m, e);
      bytes::wr32(block.data() + mod + kModNext, added);
      return 0;
    }
    mod = next;
  }
  uint32_t ent = bytes::rd32(block.data() + mod + kModFirst);
  for (;;) {
    if (sameName(block.data() + ent, kEntHeader, e)) return 0;
    uint32_t next = bytes::rd32(block.data() + ent + kEntNext);
    if (next == 0) break;
    ent = next;
  }
  uint32_t added = append(block, s.libFctUsed, cnvplnspc::kEntryClass, kEntHeader, e);
  bytes::wr32(block.data() + ent + kEntNext, added);
  return 0;
}

uint8_t CpbGetSizeLibFct(uint32_t* length) {
  auto& s = pools();
  if (!s.libFctOpen) return kClosed;
  *length = s.libFctUsed;
  return 0;
}

uint8_t CpbNormLibFct(uint32_t base) {
  auto& s = pools();
  if (!s.libFctOpen) return kClosed;
  if (s.libFctUsed == 0) return kEmpty;
  if (s.libFctRebased) return kRebased;
  if (s.libFctUsed > UINT32_MAX - base) return kNoStorage;
  uint8_t* b = s.libFct.data();
  auto rebase = [&](uint8_t* link) {
    uint32_t v = bytes::rd32(link);
    if (v) bytes::wr32(link, v + base);
    return v;  // the block-relative value, to go on walking
  };
  for (uint32_t mod = 0;;) {
    uint32_t ent = rebase(b + mod + kModFirst);
    while (ent) ent = rebase(b + ent + kEntNext);
    uint32_t next = rebase(b + mod + kModNext);
    if (next == 0) break;
    mod = next;
  }
  s.libFctRebased = true;
  return 0;
}

uint8_t CpbGetLibFct(void* destination) {
  auto& s = pools();
  if (!s.libFctOpen) return kClosed;
  if (s.libFctUsed == 0) return kEmpty;
  if (!s.libFctRebased) return kNotRebased;
  std::memcpy(destination, s.libFct.data(), s.libFctUsed);
  return 0;
}

uint8_t CpbCloseLibFct(void) {
  auto& s = pools();
  if (!s.libFctOpen) return kClosed;
  std::vector<uint8_t>().swap(s.libFct);
  s.libFctUsed = 0;
  s.libFctOpen = false;
  s.libFctRebased = false;
  return 0;
}

}  // extern "C"
