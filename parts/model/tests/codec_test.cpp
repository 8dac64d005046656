// Codec of the nine part kinds: placement, round trips, Set, the skip option
// and the dispatchers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "part_fixtures.h"
#include "zvqcmn40.h"

namespace {

// A type flag and the suffix that the parameterized tests carry. gtest requires these suffixes to
// be unique and free of blanks.
struct Kind {
  uint32_t flag;
  const char* name;
};

// The text kind appears under five flags, so nine kinds make thirteen entries.
const Kind kKinds[] = {
    {kMemberApp, "App"},         {kMemberDte, "Dte"},         {kMemberGrp, "Grp"},
    {kMemberMap, "Map"},         {kMemberPsb, "Psb"},         {kMemberRcd, "Rcd"},
    {kMemberTbl, "Tbl"},         {kMemberFun, "Fun"},         {kMemberTxtOptions, "TxtOptions"},
    {kMemberTxtLinkage, "TxtLinkage"}, {kMemberTxtRsrcs, "TxtRsrcs"}, {kMemberTxtBndctrl, "TxtBndctrl"},
    {kMemberTxtLnkedit, "TxtLnkedit"},
};

// Offsets in the flat form need not be aligned (records start at 110 or 127, for instance), so the
// value is copied out instead of read through a cast pointer.
uint32_t get32(const void* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

std::vector<char> bytes(const void* p, uint32_t n) {
  const char* c = static_cast<const char*>(p);
  return std::vector<char>(c, c + n);
}

// Puts a tree through a descriptor and hands back the flat bytes.
std::vector<char> putBytes(uint32_t flag, void* tree, uint32_t option = 0) {
  // Put allocates the buffer and fills in the descriptor's data and size. The bytes are copied out
  // and the buffer freed, while the tree stays with the caller.
  MemberDescriptor d{};
  d.typeFlag = flag;
  EXPECT_EQ(CmnPutExpandedMember(tree, &d, option), 0u);
  std::vector<char> out = bytes(d.data.get(), d.size);
  CmnFree(d.data.get());
  return out;
}

// A copy of flat bytes in a CmnMalloc block, as a loaded member would be.
char* load(const std::vector<char>& flat) {
  // The block has to come from part memory because Set turns offsets into links, which cannot
  // reach ordinary heap memory. The caller frees it.
  char* b = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(flat.size())));
  std::memcpy(b, flat.data(), flat.size());
  return b;
}

class EveryKind : public ::testing::TestWithParam<Kind> {};

// Size must predict exactly what Put allocates. The round trip compares flat bytes rather than
// trees, so a field that Get loses shows up as a difference in the second Put.
TEST_P(EveryKind, SizeEqualsPutLengthAndPutGetPutIsIdentical) {
  uint32_t flag = GetParam().flag;
  void* tree = fixtures::build(flag);
  MemberDescriptor d{};
  d.typeFlag = flag;
  ASSERT_EQ(CmnSizeExpandedMember(tree, &d, 0), 0u);
  uint32_t sized = d.size;
  ASSERT_EQ(CmnPutExpandedMember(tree, &d, 0), 0u);
  EXPECT_EQ(d.size, sized);
  EXPECT_EQ(partmem::blockSize(d.data.get()), sized);
  std::vector<char> first = bytes(d.data.get(), d.size);

  void* again = nullptr;
  ASSERT_EQ(CmnGetExpandedMember(&again, &d), 0u);
  std::vector<char> second = putBytes(flag, again);
  EXPECT_EQ(first, second);

  // The tree from Get and the flat buffer are separate allocations: freeing the tree leaves
  // `d.data` to be freed on its own. The two calls cover freeing by descriptor and by bare flag.
  EXPECT_EQ(CmnFreeExpandedMember(again, &d), 0u);
  EXPECT_EQ(CmnFreeExpandedMemberFromOffsets(tree, flag), 0u);
  CmnFree(d.data.get());
}

// Set converts the flat buffer in place, replacing each offset with a link into the same block.
TEST_P(EveryKind, SetGivesLinksEqualToBufferPlusOffset) {
  uint32_t flag = GetParam().flag;
  void* tree = fixtures::build(flag);
  std::vector<char> flat = putBytes(flag, tree);
  char* buffer = load(flat);
  MemberDescriptor d{};
  d.typeFlag = flag;
  d.data.set(buffer);
  ASSERT_EQ(CmnSetExpandedMember(&d), 0u);
  // The node chain link of every head.
  auto* nodes = reinterpret_cast<Link32<ModelInfoNode>*>(buffer + 8);
  // The offset must be read from `flat`, since the copy in `buffer` has just been overwritten by
  // its link.
  EXPECT_EQ(reinterpret_cast<char*>(nodes->get()), buffer + get32(flat.data() + 8));
  // Storing the converted buffer again reads every link through its pointer:
  // identical bytes prove that each one points at buffer + its offset.
  EXPECT_EQ(putBytes(flag, buffer), flat);
  // After Set the records live inside this one block, so a single CmnFree releases them; freeing
  // them one by one as a tree would be wrong.
  CmnFree(buffer);
  CmnFreeExpandedMemberFromOffsets(tree, flag);
}

// The bad values are single bits that no table row uses, zero, and a combination of two bits. A
// refusal must leave the descriptor, the out pointer and the buffer as they were.
TEST_P(EveryKind, UnknownKindFlagsAreRefusedByEveryDispatcher) {
  uint32_t flag = GetParam().flag;
  void* tree = fixtures::build(flag);
  std::vector<char> flat = putBytes(flag, tree);
  char* buffer = load(flat);
  for (uint32_t bad : {0x400000u, 0x8000000u, 0x1000000u, 0u, 0x3u}) {
    SCOPED_TRACE(bad);
    MemberDescriptor d{};
    d.typeFlag = bad;
    d.data.set(buffer);
    // An arbitrary marker, so that a size written despite the refusal is noticed.
    d.size = 77;
    void* out = nullptr;
    EXPECT_EQ(CmnSizeExpandedMember(tree, &d, 0), kCmnUnknownKind);
    EXPECT_EQ(d.size, 77u);
    EXPECT_EQ(CmnPutExpandedMember(tree, &d, 0), kCmnUnknownKind);
    EXPECT_EQ(CmnPutExpandedMember2(tree, &d, 0), kCmnUnknownKind);
    EXPECT_EQ(d.data.get(), buffer);
    EXPECT_EQ(CmnPutExpandedMemberFromOffsets(tree, bad), nullptr);
    EXPECT_EQ(CmnGetExpandedMember(&out, &d), kCmnUnknownKind);
    EXPECT_EQ(CmnGetExpandedMemberFromOffsets(&out, bad, buffer), kCmnUnknownKind);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(CmnSetExpandedMember(&d), kCmnUnknownKind);
    EXPECT_EQ(CmnFreeExpandedMember(tree, &d), kCmnUnknownKind);
    EXPECT_EQ(CmnFreeExpandedMemberFromOffsets(tree, bad), kCmnUnknownKind);
  }
  EXPECT_EQ(bytes(buffer, static_cast<uint32_t>(flat.size())), flat);
  CmnFree(buffer);
  // The tree is still whole here: the refused free calls in the loop returned without releasing
  // it.
  CmnFreeExpandedMemberFromOffsets(tree, flag);
}

TEST_P(EveryKind, PutFromOffsetsGivesTheSameBufferAsPut) {
  uint32_t flag = GetParam().flag;
  void* tree = fixtures::build(flag);
  std::vector<char> flat = putBytes(flag, tree);
  // This variant returns only the buffer and no size, so the length has to come from the block
  // itself.
  char* viaOffsets = static_cast<char*>(CmnPutExpandedMemberFromOffsets(tree, flag));
  ASSERT_NE(viaOffsets, nullptr);
  EXPECT_EQ(bytes(viaOffsets, partmem::blockSize(viaOffsets)), flat);
  void* again = nullptr;
  ASSERT_EQ(CmnGetExpandedMemberFromOffsets(&again, flag, viaOffsets), 0u);
  EXPECT_EQ(putBytes(flag, again), flat);
  CmnFreeExpandedMemberFromOffsets(again, flag);
  CmnFree(viaOffsets);
  CmnFreeExpandedMemberFromOffsets(tree, flag);
}

TEST_P(EveryKind, GetAcceptsABufferOutsidePartMemory) {
  // A buffer the library did not allocate has no known size: it is trusted.
  uint32_t flag = GetParam().flag;
  void* tree = fixtures::build(flag);
  std::vector<char> flat = putBytes(flag, tree);
  void* again = nullptr;
  ASSERT_EQ(CmnGetExpandedMemberFromOffsets(&again, flag, flat.data()), 0u);
  EXPECT_EQ(putBytes(flag, again), flat);
  // Set cannot turn it into links: they only reach part memory.
  EXPECT_EQ(CmnFindMemberCodec(flag)->setFn(flat.data()), kCmnDamaged);
  CmnFreeExpandedMemberFromOffsets(again, flag);
  CmnFreeExpandedMemberFromOffsets(tree, flag);
}

INSTANTIATE_TEST_SUITE_P(Codec, EveryKind, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return info.param.name; });

// The order of the rows is fixed, and a row with flag 0 follows the thirteenth. The five text
// flags share their get and put routines, which is why a text stored under one flag can be read
// under another.
TEST(MemberTable, ThirteenRowsInOrderAndTextKindsShareRoutines) {
  const uint32_t order[] = {0x80000000u, 0x40000u, 0x40000000u, 0x10000u, 0x20000000u, 0x100000u, 0x20000u,
                            0x10000000u, 0x200000u, 0x4000000u, 0x80000u, 0x2000000u, 0x800000u};
  for (size_t i = 0; i < 13; ++i) EXPECT_EQ(MemberTbl[i].typeFlag, order[i]) << i;
  EXPECT_EQ(MemberTbl[13].typeFlag, 0u);
  const MemberCodec* options = CmnFindMemberCodec(kMemberTxtOptions);
  for (uint32_t f : {kMemberTxtLinkage, kMemberTxtRsrcs, kMemberTxtBndctrl, kMemberTxtLnkedit}) {
    const MemberCodec* other = CmnFindMemberCodec(f);
    EXPECT_EQ(other->getFn, options->getFn);
    EXPECT_EQ(other->putFn, options->putFn);
  }
  // A text member put under one flag reads back identically under another.
  ExpandedTxt* t = fixtures::txt();
  std::vector<char> flat = putBytes(kMemberTxtRsrcs, t);
  void* again = nullptr;
  ASSERT_EQ(CmnGetExpandedMemberFromOffsets(&again, kMemberTxtLnkedit, flat.data()), 0u);
  EXPECT_EQ(putBytes(kMemberTxtOptions, again), flat);
  CmnFreeExpandedTxt(static_cast<ExpandedTxt*>(again));
  CmnFreeExpandedTxt(t);
}

// ---------------------------------------------------------------------------
// The 64 KB rule
// ---------------------------------------------------------------------------

// A text member whose text ends at `textEnd`, followed by its node chain.
ExpandedTxt* txtEndingAt(uint32_t textEnd, ModelInfoNode* nodes) {
  // The text starts right behind the 20-byte head, so its length is the wanted end minus 20: an
  // end of 65526 needs 65506 bytes. `textEnd` must therefore be at least 20. The returned member
  // owns the nodes passed in.
  auto* t = static_cast<ExpandedTxt*>(partmem::allocate(sizeof(ExpandedTxt)));
  uint32_t length = textEnd - 20;
  t->textLength = length;
  t->text = static_cast<char*>(partmem::allocate(length));
  t->nodes = nodes;
  return t;
}

// Only the kind and the data are set. The tests count on the allocation being zeroed, so that
// `next` is null and the node ends its chain.
ModelInfoNode* node(uint16_t kind, void* data = nullptr) {
  auto* n = static_cast<ModelInfoNode*>(partmem::allocate(sizeof(ModelInfoNode)));
  n->kind = kind;
  n->data = static_cast<char*>(data);
  return n;
}

// A fixed record may end exactly on a 64 KB boundary but not cross it: 65526 + 10 = 65536 stays,
// while 65527 + 10 would pass the boundary, so the node moves to 65536. The second boundary
// behaves the same way.
TEST(PlacementRule, TenByteNodeStaysAt65526AndMovesFrom65527) {
  struct Case {
    uint32_t due;
    uint32_t expected;
  } cases[] = {{65526, 65526}, {65527, 65536}, {65535, 65536}, {65536, 65536}, {131062, 131062}, {131063, 131072}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.due);
    ExpandedTxt* t = txtEndingAt(c.due, node(1));
    std::vector<char> flat = putBytes(kMemberTxtOptions, t);
    EXPECT_EQ(get32(flat.data() + 8), c.expected);
    EXPECT_EQ(flat.size(), c.expected + 10);
    // The bytes skipped by the move are part of the stored form and must be zero; otherwise two
    // puts of the same tree could differ.
    for (uint32_t i = c.due; i < c.expected; ++i) EXPECT_EQ(flat[i], 0) << i;
    CmnFreeExpandedTxt(t);
  }
}

// The record takes 94 bytes when flat. Due at 65442 it ends exactly at 65536 and stays; due at
// 65443 it moves to the boundary.
TEST(PlacementRule, ModelInfoRecordMovesWith93BytesLeftNotWith94) {
  // The node takes 10 bytes; the record is due right behind it.
  struct Case {
    uint32_t recordDue;
    uint32_t expected;
  } cases[] = {{65536 - 94, 65536 - 94}, {65536 - 93, 65536}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recordDue);
    auto* record = static_cast<ModelInfoRecord*>(partmem::allocate(sizeof(ModelInfoRecord)));
    ExpandedTxt* t = txtEndingAt(c.recordDue - 10, node(6, record));
    std::vector<char> flat = putBytes(kMemberTxtOptions, t);
    uint32_t nodeAt = get32(flat.data() + 8);
    EXPECT_EQ(nodeAt, c.recordDue - 10);
    // In a flat node the next link is at 0, the data link at 4 and the kind at 8, which makes up
    // its 10 bytes.
    EXPECT_EQ(get32(flat.data() + nodeAt + 4), c.expected);
    CmnFreeExpandedTxt(t);
  }
}

// Variable-length texts are exempt from the boundary rule. The member's text ends at 65426, the
// node brings the record to 65436, and its 94 bytes put the bag at 65530, where 6 of its 100 bytes
// lie before the boundary.
TEST(PlacementRule, TextsCrossABoundaryAndGetRebuildsThem) {
  // A trace bag starting a few bytes before a boundary runs across it.
  auto* record = static_cast<ModelInfoRecord*>(partmem::allocate(sizeof(ModelInfoRecord)));
  std::string bag(100, 'x');
  record->traceBagLength = 100;
  record->traceBag = fixtures::text(bag);
  ExpandedTxt* t = txtEndingAt(65536 - 110, node(6, record));
  std::vector<char> flat = putBytes(kMemberTxtOptions, t);
  uint32_t recordAt = get32(flat.data() + get32(flat.data() + 8) + 4);
  EXPECT_EQ(recordAt, 65536u - 100);
  EXPECT_EQ(get32(flat.data() + recordAt + 8), 65536u - 6);
  char* loaded = load(flat);
  ExpandedTxt* again = nullptr;
  ASSERT_EQ(CmnGetExpandedTxt(&again, loaded), 0u);
  auto* r = reinterpret_cast<ModelInfoRecord*>(again->nodes->data.get());
  EXPECT_EQ(std::string(r->traceBag.get(), 100), bag);
  CmnFreeExpandedTxt(again);
  CmnFreeExpandedTxt(t);
  CmnFree(loaded);
}

// 300 items push the part past two boundaries, so the walk meets the rule more than once in a
// mixed chain of records and texts.
TEST(PlacementRule, LargeRecordPartKeepsEveryFixedRecordInsideOne64KBlock) {
  ExpandedRcd* r = fixtures::rcd(300);
  std::vector<char> flat = putBytes(kMemberRcd, r);
  ASSERT_GT(flat.size(), 2u * 65536);
  // Walk the items chain: no item crosses a boundary, each definition follows.
  uint32_t count = 0;
  // The items link is at 20 in the head, and each item starts with the offset of the next one; 0
  // ends the chain.
  for (uint32_t at = get32(flat.data() + 20); at != 0; at = get32(flat.data() + at)) {
    // An item takes 53 bytes and its definition 44. The position within the block plus the size
    // may reach 65536 but not exceed it.
    EXPECT_LE(at % 65536 + 53, 65536u) << at;
    uint32_t def = get32(flat.data() + at + 8);
    EXPECT_LE(def % 65536 + 44, 65536u);
    ++count;
  }
  EXPECT_EQ(count, 300u);
  char* loaded = load(flat);
  ExpandedRcd* again = nullptr;
  ASSERT_EQ(CmnGetExpandedRcd(&again, loaded), 0u);
  EXPECT_EQ(putBytes(kMemberRcd, again), flat);
  CmnFreeExpandedRcd(again);
  CmnFreeExpandedRcd(r);
  CmnFree(loaded);
}

// ---------------------------------------------------------------------------
// Fixed places and in-memory extensions
// ---------------------------------------------------------------------------

TEST(Layout, FirstRecordsSitRightBehindTheHeads) {
  ExpandedDte* d = fixtures::dte();
  std::vector<char> flat = putBytes(kMemberDte, d);
  // The head takes 64 bytes and the first edit record 46, so the second lands at 110.
  EXPECT_EQ(get32(flat.data() + 12), 64u);
  EXPECT_EQ(get32(flat.data() + 16), 110u);
  CmnFreeExpandedDte(d);

  ExpandedDte* onlyMapEdits = fixtures::dte();
  // The record is freed by hand before its link is cleared, since the tree's own free routine can
  // no longer reach it afterwards.
  CmnFree(onlyMapEdits->numEdits.get());
  onlyMapEdits->numEdits = nullptr;
  onlyMapEdits->nodes = nullptr;  // (its chain leaks into part memory: not under test)
  flat = putBytes(kMemberDte, onlyMapEdits);
  // Without the numeric edits, the map edits move up to 64 instead of leaving a gap: 64 + 46 = 110
  // bytes in total.
  EXPECT_EQ(flat.size(), 110u);
  EXPECT_EQ(get32(flat.data() + 8), 0u);
  CmnFreeExpandedDte(onlyMapEdits);

  ExpandedRcd* r = fixtures::rcd(1);
  flat = putBytes(kMemberRcd, r);
  EXPECT_EQ(get32(flat.data() + 16), 198u);
  CmnFreeExpandedRcd(r);

  ExpandedMap* m = fixtures::map(0);
  flat = putBytes(kMemberMap, m);
  // An empty chain stores 0 in its link, and the node chain takes the place right behind the
  // 127-byte head.
  EXPECT_EQ(get32(flat.data() + 12), 0u);
  EXPECT_EQ(get32(flat.data() + 8), 127u);
  CmnFreeExpandedMap(m);

  ExpandedFun* f = fixtures::fun();
  flat = putBytes(kMemberFun, f);
  EXPECT_EQ(get32(flat.data() + 16), 132u);
  CmnFreeExpandedFun(f);
}

TEST(Layout, GetZeroesInMemoryExtensionsAndRebuildsChainsInOrder) {
  ExpandedRcd* r = fixtures::rcd(3);
  for (RecordItem* it = r->items.get(); it != nullptr; it = it->next.get())
  {
    std::memset(it->workingSpace, 0x5A, sizeof(it->workingSpace));
    // Byte 9 of the working space is the flag that the skip option looks at, so it is cleared to
    // keep the items unflagged.
    it->workingSpace[9] = 0;
  }
  std::vector<char> flat = putBytes(kMemberRcd, r);
  char* loaded = load(flat);
  ExpandedRcd* again = nullptr;
  ASSERT_EQ(CmnGetExpandedRcd(&again, loaded), 0u);
  int n = 0;
  // Walks both chains in step; the names prove the order, and the working space must be zero
  // although the source was filled with 5A.
  for (RecordItem *a = again->items.get(), *b = r->items.get(); a != nullptr; a = a->next.get(), b = b->next.get(), ++n) {
    EXPECT_EQ(std::memcmp(a->name, b->name, sizeof(a->name)), 0);
    for (uint8_t byte : a->workingSpace) EXPECT_EQ(byte, 0);
  }
  EXPECT_EQ(n, 3);
  // The node chain keeps its kinds in order; the stray kind has no data.
  std::vector<uint16_t> kinds;
  for (ModelInfoNode* node = again->nodes.get(); node != nullptr; node = node->next.get()) {
    uint16_t kind = node->kind;
    kinds.push_back(kind);
    if (kind == 5) {
      EXPECT_FALSE(node->data);
    }
  }
  // The node of kind 5 keeps its place between its neighbours even though Get gives it no data.
  EXPECT_EQ(kinds, (std::vector<uint16_t>{0, 6, 5, 6}));
  CmnFreeExpandedRcd(again);
  CmnFreeExpandedRcd(r);
  CmnFree(loaded);
}

// A column can point at records outside its own tree. Such links are stored as 0 even when they
// are set in memory.
TEST(Layout, TableColumnLeavesItsForeignLinksOut) {
  ExpandedTbl* t = fixtures::tbl(2, 1);
  t->columns->sqlColumn = static_cast<ItemSqlColumn*>(partmem::allocate(sizeof(ItemSqlColumn)));
  std::vector<char> flat = putBytes(kMemberTbl, t);
  uint32_t column = get32(flat.data() + 24);
  EXPECT_EQ(get32(flat.data() + column + 4), 0u);
  EXPECT_EQ(get32(flat.data() + column + 12), 0u);
  // The test releases the foreign record itself and clears the link before the tree is freed.
  partmem::release(t->columns->sqlColumn.get());
  t->columns->sqlColumn = nullptr;
  CmnFreeExpandedTbl(t);
}

// Length and link are stored independently: a missing text keeps its length but has link 0. A
// reader must therefore test the link, not the length, before touching the text.
TEST(Layout, TextWithNullLinkKeepsItsLength) {
  ExpandedTxt* t = fixtures::txt();
  CmnFree(t->text.get());
  t->text = nullptr;
  std::vector<char> flat = putBytes(kMemberTxtOptions, t);
  EXPECT_EQ(get32(flat.data() + 12), t->textLength);
  EXPECT_EQ(get32(flat.data() + 16), 0u);
  ExpandedTxt* again = nullptr;
  char* loaded = load(flat);
  ASSERT_EQ(CmnGetExpandedTxt(&again, loaded), 0u);
  EXPECT_FALSE(again->text);
  CmnFreeExpandedTxt(again);
  CmnFreeExpandedTxt(t);
  CmnFree(loaded);
}

// ---------------------------------------------------------------------------
// The skip option
// ---------------------------------------------------------------------------

// Counts the elements of a flat chain starting at the link at `linkAt`.
int chainLength(const std::vector<char>& flat, uint32_t linkAt) {
  // Works for chains whose records start with the offset of the next one, with 0 as the end.
  int n = 0;
  for (uint32_t at = get32(flat.data() + linkAt); at != 0; at = get32(flat.data() + at)) ++n;
  return n;
}

TEST(SkipOption, LeavesOutFlaggedRecordsAndEverythingBelowThem) {
  // Rcd: items 1 and 3 flagged (each with a whole user-interface tree), the
  // first SQL table flagged.
  ExpandedRcd* r = fixtures::rcd(4);
  int i = 0;
  for (RecordItem* it = r->items.get(); it != nullptr; it = it->next.get(), ++i)
    if (i % 2 == 1) it->workingSpace[9] = 1;
  SqlTable* firstTable = r->sqlTables.get();
  // A flag value other than 1 also counts as set.
  firstTable->omit = 3;
  MemberDescriptor d{};
  d.typeFlag = kMemberRcd;
  CmnSizeExpandedMember(r, &d, 0);
  uint32_t full = d.size;
  std::vector<char> kept = putBytes(kMemberRcd, r, 0);
  std::vector<char> skipped = putBytes(kMemberRcd, r, 1);
  EXPECT_EQ(kept.size(), full);
  EXPECT_EQ(chainLength(kept, 20), 4);
  EXPECT_EQ(chainLength(skipped, 20), 2);
  EXPECT_EQ(chainLength(skipped, 24), 2);
  // Size must be given the same option as Put, or the two lengths disagree.
  CmnSizeExpandedMember(r, &d, 1);
  EXPECT_EQ(d.size, skipped.size());
  // Everything under the skipped items is gone: the skipped form is the one of
  // a record built without them.
  ExpandedRcd* without = fixtures::rcd(4);
  RecordItem* a = without->items.get();
  RecordItem* b = a->next.get();
  RecordItem* c = b->next.get();
  RecordItem* e = c->next.get();
  // Relinks the chain as first and third item, the two that the skip option left in place.
  a->next = c;
  c->next = nullptr;
  b->next = nullptr;
  e->next = nullptr;
  SqlTable* t0 = without->sqlTables.get();
  // The second table becomes the head before the first one's link is cleared; the other order
  // would lose the rest of the chain.
  without->sqlTables = t0->next.get();
  t0->next = nullptr;
  // The fixture is deterministic, so the kept records are byte for byte alike.
  EXPECT_EQ(putBytes(kMemberRcd, without), skipped);
  CmnFreeExpandedRcd(without);
  // This table was unlinked, so freeing the tree does not reach it.
  partmem::release(t0);
  CmnFreeExpandedRcd(r);
}

// Each kind keeps its omit flag in its own place: PSB entries, arguments, rows and table items
// have an `omit` field, while columns use byte 9 of their working space. The rows use option 7 and
// later checks use 1, and both switch skipping on.
TEST(SkipOption, EveryKindWithOmitFlagsLinksPastFlaggedRecords) {
  struct Case {
    const char* name;
    uint32_t flag;
    void* tree;
    uint32_t linkAt;  // head link of the chain under test
    int kept, skipped;
  };
  ExpandedPsb* psb = fixtures::psb(5);
  for (PsbEntry* e = psb->entries.get(); e != nullptr; e = e->next.get()) e->omit = 1;
  ExpandedFun* fun = fixtures::fun();
  fun->ssas->omit = 1;  // an argument without continuation records
  ExpandedTbl* tbl = fixtures::tbl(3, 4);
  tbl->columns->workingSpace[9] = 1;
  tbl->contents->rows->next->omit = 1;
  tbl->contents->items->omit = 1;
  tbl->contents->items->next->omit = 1;
  tbl->contents->items->next->next->omit = 1;
  Case cases[] = {
      {"psb", kMemberPsb, psb, 12, 5, 0},
      {"fun", kMemberFun, fun, 40, 4, 3},
      {"tbl columns", kMemberTbl, tbl, 24, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> kept = putBytes(c.flag, c.tree, 0);
    std::vector<char> skipped = putBytes(c.flag, c.tree, 7);
    EXPECT_EQ(chainLength(kept, c.linkAt), c.kept);
    EXPECT_EQ(chainLength(skipped, c.linkAt), c.skipped);
  }
  // A PSB whose every entry is left out stores 0 and is 16 bytes plus its chain.
  std::vector<char> emptyPsb = putBytes(kMemberPsb, psb, 1);
  EXPECT_EQ(get32(emptyPsb.data() + 12), 0u);
  // With no entries to store, the node chain follows the 16-byte head directly.
  EXPECT_EQ(get32(emptyPsb.data() + 8), 16u);
  // Table contents: rows and items link past, an all-skipped list stores 0.
  std::vector<char> t = putBytes(kMemberTbl, tbl, 1);
  uint32_t contents = get32(t.data() + 28);
  // Offset 0 means absent; going on would read the part's head as if it were the table contents.
  ASSERT_NE(contents, 0u);
  // The three items are flagged, so their link at +4 is 0, while the rows at +8 lose one of four.
  EXPECT_EQ(get32(t.data() + contents + 4), 0u);
  EXPECT_EQ(chainLength(t, contents + 8), 3);
  // The order of the continuation records stays.
  std::vector<char> f = putBytes(kMemberFun, fun, 1);
  std::vector<uint16_t> continuation;
  for (uint32_t at = get32(f.data() + 40); at != 0; at = get32(f.data() + at))
    continuation.push_back(static_cast<uint16_t>(static_cast<uint8_t>(f[at + 8]) | static_cast<uint8_t>(f[at + 9]) << 8));
  // Only the first argument was flagged, so the values of the other three must appear in their
  // original sequence. Each is put together from two bytes, low byte first, and the casts to
  // unsigned keep a high bit from spreading.
  EXPECT_EQ(continuation, (std::vector<uint16_t>{1, 0, 1}));
  // Kinds without omit flags ignore the option.
  ExpandedMap* map = fixtures::map(5);
  // The comparison covers the entire flat form, so even a moved offset would show.
  EXPECT_EQ(putBytes(kMemberMap, map, 1), putBytes(kMemberMap, map, 0));
  CmnFreeExpandedMap(map);
  CmnFreeExpandedPsb(psb);
  CmnFreeExpandedFun(fun);
  CmnFreeExpandedTbl(tbl);
}

// The entry is stored with option 0, so its flag does not drop it. Both fields are working data in
// memory, and Get must hand them back as zero whatever the tree held when it was stored.
TEST(Codec, GetOfPsbEntryClearsOmitFlagAndWorkingWord) {
  ExpandedPsb* p = fixtures::psb(2);
  p->entries->omit = 1;
  p->entries->workingWord = 0xBEEF;
  std::vector<char> flat = putBytes(kMemberPsb, p, 0);
  char* loaded = load(flat);
  ExpandedPsb* again = nullptr;
  ASSERT_EQ(CmnGetExpandedPsb(&again, loaded), 0u);
  uint8_t omit = again->entries->omit;
  uint16_t word = again->entries->workingWord;
  EXPECT_EQ(omit, 0);
  EXPECT_EQ(word, 0);
  CmnFreeExpandedPsb(again);
  CmnFreeExpandedPsb(p);
  CmnFree(loaded);
}

// Get, Put and Set report damage for a null argument, while Size answers 0 and Free treats null as
// nothing to do. The dispatcher reports a null descriptor as an unknown kind, because it has no
// flag to look up.
TEST(Codec, NullArgumentsGiveErrorsNotCrashes) {
  void* out = nullptr;
  void* buffer = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(CmnGetExpandedMemberFromOffsets(&out, kMemberRcd, nullptr), kCmnDamaged);
  EXPECT_EQ(CmnPutExpandedRcd(nullptr, &buffer, &size, 0), kCmnDamaged);
  EXPECT_EQ(CmnSetExpandedRcd(nullptr), kCmnDamaged);
  EXPECT_EQ(CmnSizeExpandedRcd(nullptr, 0), 0u);
  EXPECT_EQ(CmnFreeExpandedRcd(nullptr), 0u);
  EXPECT_EQ(CmnSizeExpandedMember(nullptr, nullptr, 0), kCmnUnknownKind);
}

}  // namespace

namespace {

TEST(Layout, UserInterfaceRecordsWithFewParts) {
  // A data item whose user-interface properties hold only a label, and a
  // record item whose link data has no parameters.
  ExpandedDte* d = fixtures::dte();
  CmnFreeExpandedDte(d);
  // Starts from a bare head, so that the node and its properties are the only records behind it
  // and the offsets below can be worked out by hand.
  d = static_cast<ExpandedDte*>(partmem::allocate(sizeof(ExpandedDte)));
  auto* props = static_cast<UIProperties*>(partmem::allocate(sizeof(UIProperties)));
  props->labelLength = 5;
  props->label = fixtures::text("Name:");
  auto* n = static_cast<ModelInfoNode*>(partmem::allocate(sizeof(ModelInfoNode)));
  n->kind = 2;
  n->data = reinterpret_cast<char*>(props);
  d->nodes = n;
  std::vector<char> flat = putBytes(kMemberDte, d);
  // Head 64, node 10, properties 28 and label 5 make 107 bytes. The properties therefore start at
  // 74 and the label at 102.
  ASSERT_EQ(flat.size(), 64u + 10 + 28 + 5);
  const char* p = flat.data() + 74;
  // The parts that were not set are stored as zeros; only the label's length and offset, the last
  // two words, hold values.
  EXPECT_EQ(get32(p + 0), 0u);
  EXPECT_EQ(get32(p + 4), 0u);
  EXPECT_EQ(get32(p + 8), 0u);
  EXPECT_EQ(get32(p + 12), 0u);
  EXPECT_EQ(get32(p + 16), 0u);
  EXPECT_EQ(get32(p + 20), 5u);
  EXPECT_EQ(get32(p + 24), 102u);
  EXPECT_EQ(std::string(flat.data() + 102, 5), "Name:");
  char* loaded = load(flat);
  void* again = nullptr;
  ASSERT_EQ(CmnGetExpandedMemberFromOffsets(&again, kMemberDte, loaded), 0u);
  EXPECT_EQ(putBytes(kMemberDte, again), flat);
  CmnFreeExpandedDte(static_cast<ExpandedDte*>(again));
  CmnFreeExpandedDte(d);
  CmnFree(loaded);

  ExpandedRcd* r = fixtures::rcd(1);
  // The data link of a node is untyped, so each cast depends on what the fixture put there: the
  // item's node leads to a UIItem, whose first node leads to the link data.
  auto* uiItem = reinterpret_cast<UIItem*>(r->items->uiNode->data.get());
  auto* link = reinterpret_cast<LinkData*>(uiItem->nodes->data.get());
  LinkParm* parms = link->parms.get();
  // The parameters are only unhooked for the put. They are restored before the tree is freed, so
  // that the free reaches them.
  link->parms = nullptr;
  flat = putBytes(kMemberRcd, r);
  // Follows the flat form by hand: the items link at 20, the item's node link at +4, that node's
  // data at +4, and the first word of the data, which is the offset of the inner node.
  uint32_t item = get32(flat.data() + 20);
  uint32_t node = get32(flat.data() + item + 4);
  uint32_t linkNode = get32(flat.data() + get32(flat.data() + node + 4));
  // The inner node's data link at +4 leads to the link data, where the word at +4 is the parameter
  // link, stored as 0.
  EXPECT_EQ(get32(flat.data() + get32(flat.data() + linkNode + 4) + 4), 0u);
  EXPECT_EQ(get32(flat.data() + node), 0u);  // the single node's next
  link->parms = parms;
  CmnFreeExpandedRcd(r);
}

}  // namespace
