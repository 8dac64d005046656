// Flat buffers that do not hold what they claim: Get and Set answer 20 without
// reading outside the buffer, and Set leaves such a buffer as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "part_fixtures.h"
#include "zvqcmn40.h"

namespace {

uint32_t get32(const std::vector<char>& b, uint32_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
void put32(std::vector<char>& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

std::vector<char> flatOf(uint32_t flag, void* tree) {
  MemberDescriptor d{};
  d.typeFlag = flag;
  EXPECT_EQ(CmnPutExpandedMember(tree, &d, 0), 0u);
  std::vector<char> out(d.data.get(), d.data.get() + d.size);
  CmnFree(d.data.get());
  CmnFreeExpandedMemberFromOffsets(tree, flag);
  return out;
}

// Loads bytes into a block of exactly their size, so a read past the end is an
// AddressSanitizer error, and runs Get and Set on it.
void expectDamaged(uint32_t flag, const std::vector<char>& flat) {
  char* buffer = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(flat.size())));
  std::memcpy(buffer, flat.data(), flat.size());
  void* tree = nullptr;
  EXPECT_EQ(CmnGetExpandedMemberFromOffsets(&tree, flag, buffer), kCmnDamaged);
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(CmnFindMemberCodec(flag)->setFn(buffer), kCmnDamaged);
  EXPECT_EQ(std::memcmp(buffer, flat.data(), flat.size()), 0) << "Set changed a damaged buffer";
  CmnFree(buffer);
}

struct Damage {
  const char* name;
  uint32_t flag;
  std::function<void*()> build;
  std::function<void(std::vector<char>&)> spoil;
};

class DamagedBuffer : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedBuffer, GetAndSetAnswer20) {
  const Damage& d = GetParam();
  std::vector<char> flat = flatOf(d.flag, d.build());
  d.spoil(flat);
  expectDamaged(d.flag, flat);
}

// Offset of the first item of a flat record part, and of the next one.
uint32_t firstItem(const std::vector<char>& f) { return get32(f, 20); }

const Damage kDamages[] = {
    {"ItemsLinkPastTheEnd", kMemberRcd, [] { return fixtures::rcd(3); },
     [](std::vector<char>& f) { put32(f, 20, static_cast<uint32_t>(f.size()) + 100); }},
    {"ItemStartsInsideTheLastBytes", kMemberRcd, [] { return fixtures::rcd(3); },
     [](std::vector<char>& f) { put32(f, 20, static_cast<uint32_t>(f.size()) - 20); }},
    {"ItemChainLoopsOnItself", kMemberRcd, [] { return fixtures::rcd(3); },
     [](std::vector<char>& f) { put32(f, firstItem(f), firstItem(f)); }},
    {"ItemChainLoopsBack", kMemberRcd, [] { return fixtures::rcd(3); },
     [](std::vector<char>& f) {
       uint32_t second = get32(f, firstItem(f));
       put32(f, second, firstItem(f));
     }},
    {"NodeChainLoops", kMemberTxtOptions, [] { return fixtures::txt(); },
     [](std::vector<char>& f) {
       uint32_t first = get32(f, 8);
       put32(f, first, first);
     }},
    {"PrologLengthOverruns", kMemberRcd, [] { return fixtures::rcd(1); },
     [](std::vector<char>& f) { put32(f, 12, 0x7FFFFFF0u); }},
    {"TextLengthWraps", kMemberTxtOptions, [] { return fixtures::txt(); },
     [](std::vector<char>& f) { put32(f, 12, 0xFFFFFFFFu); }},
    {"TraceBagOverruns", kMemberTxtOptions, [] { return fixtures::txt(); },
     [](std::vector<char>& f) {
       uint32_t record = get32(f, get32(f, 8) + 4);
       put32(f, record + 4, static_cast<uint32_t>(f.size()));
     }},
    {"RecordAcrossA64KBoundary", kMemberGrp, [] { return fixtures::grp(2); },
     [](std::vector<char>& f) {
       f.resize(65536 + 64, 0);
       put32(f, 12, 65536 - 8);  // a 17-byte area would straddle the boundary
     }},
    {"TruncatedBuffer", kMemberFun, [] { return fixtures::fun(); },
     [](std::vector<char>& f) { f.resize(f.size() / 2); }},
    {"HeadLongerThanBuffer", kMemberApp, [] { return fixtures::app(); },
     [](std::vector<char>& f) { f.resize(100); }},
    {"SharedSubtreeBlowUp", kMemberMap, [] { return fixtures::map(40); },
     [](std::vector<char>& f) {
       // Every field's text claims the whole buffer: the bytes visited would
       // exceed the buffer many times over.
       for (uint32_t at = get32(f, 12); at != 0; at = get32(f, at)) {
         put32(f, at + 8, static_cast<uint32_t>(f.size()) - 200);
         put32(f, at + 12, 150);
       }
     }},
    {"UnknownNodeDataPastTheEnd", kMemberTxtOptions, [] { return fixtures::txt(); },
     [](std::vector<char>& f) {
       uint32_t stray = get32(f, get32(f, 8));
       put32(f, stray + 4, static_cast<uint32_t>(f.size()) + 4);
     }},
    {"LinkDataParameterLoops", kMemberRcd, [] { return fixtures::rcd(1); },
     [](std::vector<char>& f) {
       uint32_t node = get32(f, firstItem(f) + 4);
       uint32_t uiItem = get32(f, node + 4);
       uint32_t linkNode = get32(f, uiItem);
       uint32_t linkData = get32(f, linkNode + 4);
       uint32_t parm = get32(f, linkData + 4);
       put32(f, get32(f, parm) == 0 ? parm : get32(f, parm), parm);
     }},
};

INSTANTIATE_TEST_SUITE_P(Codec, DamagedBuffer, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(DamagedBuffer, EveryTruncationOfEveryKindIsRefusedOrReadInside) {
  // Each prefix of a sound buffer is either refused or read wholly inside it.
  for (const MemberCodec* row = MemberTbl; row->typeFlag != 0; ++row) {
    std::vector<char> flat = flatOf(row->typeFlag, fixtures::build(row->typeFlag));
    for (size_t keep = 1; keep < flat.size(); keep += 7) {
      char* buffer = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(keep)));
      std::memcpy(buffer, flat.data(), keep);
      void* tree = nullptr;
      uint32_t rc = row->getFn(&tree, buffer);
      if (rc == 0) {
        row->freeFn(tree);
      } else {
        EXPECT_EQ(rc, kCmnDamaged);
      }
      row->setFn(buffer);
      CmnFree(buffer);
    }
  }
}

TEST(DamagedBuffer, EmptyBlockHoldsNoHead) {
  // A block of 0 bytes still has a known size.
  for (const MemberCodec* row = MemberTbl; row->typeFlag != 0; ++row) {
    char* buffer = static_cast<char*>(CmnMalloc(0));
    void* tree = nullptr;
    EXPECT_EQ(row->getFn(&tree, buffer), kCmnDamaged);
    EXPECT_EQ(row->setFn(buffer), kCmnDamaged);
    CmnFree(buffer);
  }
}

TEST(DamagedBuffer, BufferBehindAMemberHeaderIsBoundedByItsBlock) {
  // A member read with its 64-byte header into one block: the body's bound is
  // the block's end.
  std::vector<char> flat = flatOf(kMemberRcd, fixtures::rcd(2));
  put32(flat, 20, static_cast<uint32_t>(flat.size()) + 4);
  char* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(flat.size() + 64)));
  std::memcpy(block + 64, flat.data(), flat.size());
  void* tree = nullptr;
  EXPECT_EQ(CmnGetExpandedMemberFromOffsets(&tree, kMemberRcd, block + 64), kCmnDamaged);
  CmnFree(block);
}

TEST(DamagedBuffer, PutOfATreeWhoseChainLoopsAnswers20) {
  ExpandedGrp* g = fixtures::grp(2);
  g->areas->next->next = g->areas.get();
  MemberDescriptor d{};
  d.typeFlag = kMemberGrp;
  d.size = 5;
  EXPECT_EQ(CmnSizeExpandedMember(g, &d, 0), kCmnDamaged);
  EXPECT_EQ(d.size, 5u);
  EXPECT_EQ(CmnPutExpandedMember(g, &d, 0), kCmnDamaged);
  EXPECT_FALSE(d.data);
  g->areas->next->next = nullptr;
  CmnFreeExpandedGrp(g);
}

}  // namespace
