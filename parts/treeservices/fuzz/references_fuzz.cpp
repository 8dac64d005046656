// The where-used search and rename of a process whose statement blocks are
// arbitrary text: any kind searched for, search or rename; the old member is
// never changed and the new one is well formed.
//
// Input: byte 0 the kind searched for (index into the ten kinds) and the rename
// bit (bit 4), then the name, a NUL, the new name, a NUL, the before block, a
// NUL and the after block.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zvqcmn40.h"

namespace {
char* copy(const std::string& s) {
  auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(s.size() + 1)));
  std::memcpy(block, s.c_str(), s.size() + 1);
  return block;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    s.sqlHostMark1 = ':';
    s.sqlHostMark2 = '?';
    return CmnInitialize(&s) == 0;
  }();
  if (!ready || size < 1) return 0;
  static const uint32_t kinds[] = {kMemberApp, kMemberFun, kMemberDte, kMemberMap, kMemberPsb,
                                   kMemberRcd, kMemberTbl, kMemberGrp};
  std::string in(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string parts[4];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    size_t end = i < 3 ? in.find('\0', at) : in.size();
    if (end == std::string::npos) return 0;
    parts[i] = in.substr(at, end - at);
    at = end + 1;
  }
  auto* fun = static_cast<ExpandedFun*>(CmnMalloc(sizeof(ExpandedFun)));
  if (!parts[2].empty()) {
    fun->before = copy(parts[2]);
    fun->beforeLength = static_cast<uint32_t>(parts[2].size() + 1);
  }
  if (!parts[3].empty()) {
    fun->after = copy(parts[3]);
    fun->afterLength = static_cast<uint32_t>(parts[3].size() + 1);
  }
  std::strcpy(fun->object, "OBJ");
  MemberDescriptor d{};
  d.typeFlag = kMemberFun;
  if (CmnPutExpandedMember(fun, &d, 0) != 0) std::abort();
  CmnFreeExpandedFun(fun);
  void* flat = d.data.get();
  std::string before(static_cast<const char*>(flat), d.size);

  ReferenceRequest r{};
  r.kindFor = kinds[data[0] % 8];
  r.kindIn = kMemberFun;
  r.flatSize = d.size;
  std::strncpy(r.name, parts[0].c_str(), 32);
  std::strncpy(r.newName, parts[1].c_str(), 32);
  std::strcpy(r.memberName, "MEMBER");
  r.flags = (data[0] & 0x10) != 0 ? kRefFlagRename : 0;
  UtlReferences(&r, flat);
  if (std::memcmp(before.data(), flat, d.size) != 0) std::abort();  // the old member is untouched
  if (r.member.get() != flat) {
    void* check = nullptr;
    if (CmnGetExpandedMemberFromOffsets(&check, kMemberFun, r.member.get()) != 0) std::abort();
    CmnFreeExpandedFun(static_cast<ExpandedFun*>(check));
    CmnFree(r.member.get());
  }
  CmnFree(flat);
  return 0;
}
