// The referenced-program list, text folding and the delimiter kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "cmn_internal.h"
#include "zvqcmn40.h"

namespace {

// Like the helper of the formatter tests, but with 0 where that one asks for comments to be kept,
// as the list is built from the trees alone. The unnamed namespace keeps the two types of the same
// name apart when the tests are linked together.
struct Parse {
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  uint32_t code = 0;
  std::string text;
  explicit Parse(const std::string& source) : text(source) {
    code = CmnParse(text.data(), 0xFFFFFFFFu, 0xFFFFFFFFu, 2, 0, 0, nullptr, &list, &comments, &arena,
                    &messageArena, &messages, &result);
  }
  ~Parse() { CmnParseFree(&arena, &messageArena, &result); }
};

using Entry = std::tuple<std::string, uint16_t, uint8_t>;

// Copies the chain in its own order into values, which stay usable after CmnFreeLibList. The casts
// bring type and flag to the widths that Entry compares.
std::vector<Entry> entries(const LibListEntry* head) {
  std::vector<Entry> out;
  for (; head != nullptr; head = head->next.get()) out.emplace_back(head->name, static_cast<uint16_t>(head->type), static_cast<uint8_t>(head->flag));
  return out;
}

// Entries come in source order, nested lists included. The second CALL P adds nothing, but XFER P
// does, because its flag 0x20 differs from the 0x80 of the call: the name alone does not make a
// duplicate. Processes named by an invocation, TEST or FIND carry type 0x200 and flag 0.
TEST(LibList, References) {
  struct {
    const char* text;
    std::vector<Entry> expected;
  } cases[] = {
      {"CALL P;\nXFER P;\nCALL P;", {{"P", 0x8000, 0x80}, {"P", 0x8000, 0x20}}},
      {"XFER P R, M;", {{"P", 0x8000, 0x20}, {"M", 0x1000, 0x80}}},
      {"AB(A);", {{"AB", 0x200, 0}}},
      {"IF A = B;\nCALL P1;\nELSE;\nX = PR2(A);\nEND;\nCALL P3;",
       {{"P1", 0x8000, 0x80}, {"PR2", 0x200, 0}, {"P3", 0x8000, 0x80}}},
      {"WHILE A < 1;\nTEST M.F MODIFIED T1, F1;\nFIND X T.C , F2;\nEND;",
       {{"T1", 0x200, 0}, {"F1", 0x200, 0}, {"F2", 0x200, 0}}},
  };
  for (const auto& c : cases) {
    Parse p(c.text);
    ASSERT_EQ(p.code, 0u) << c.text;
    // Head and count start with junk on purpose. The build must set both itself, and following the
    // pointer value 1 would crash.
    LibListAnchor a{p.list, reinterpret_cast<LibListEntry*>(1), 77};
    EXPECT_EQ(CmnBuildLibList(&a), 0u);
    EXPECT_EQ(entries(a.head), c.expected) << c.text;
    EXPECT_EQ(a.count, c.expected.size());
    CmnFreeLibList(a.head);
  }
  // Without trees the build still succeeds and leaves an empty list.
  LibListAnchor empty{nullptr, nullptr, 0};
  EXPECT_EQ(CmnBuildLibList(&empty), 0u);
  EXPECT_EQ(empty.head, nullptr);
  EXPECT_EQ(empty.count, 0u);
}

// The parser refuses the reserved prefix in names: the trees are given it afterwards.
TEST(LibList, ReservedPrefixOnlyForCallAndProcesses) {
  Parse p("CALL QQQX;\nDXFR QQQX;\nXFER QQQX;\nA = QQQP(B);\nQQQABC(A);");
  ASSERT_EQ(p.code, 0u);
  for (auto* c = static_cast<TreeListCell*>(p.list); c != nullptr; c = c->next.get()) {
    auto* node = static_cast<NodeHead*>(c->tree.get());
    // Finds the link to the name token for each statement kind in this text. The last arm takes
    // what is left to be an assignment whose source is an invocation, so another kind in the text
    // would need its own arm.
    NodeLink* name = node->kind == kNodeCall   ? &static_cast<CallNode*>(c->tree.get())->program
                     : node->kind == kNodeDxfr ? &static_cast<DxfrNode*>(c->tree.get())->target
                     : node->kind == kNodeXfer ? &static_cast<XferNode*>(c->tree.get())->first
                     : node->kind == kNodeInvocation ? &static_cast<InvocationNode*>(c->tree.get())->name
                                               : &static_cast<InvocationNode*>(
                                                      static_cast<AssignNode*>(c->tree.get())->source.get())
                                                      ->name;
    // Overwrites exactly three characters and no NUL, so QQQX becomes QYWX and the token's length
    // stays right.
    std::memcpy(static_cast<TokenNode*>(name->get())->token.text.get(), "QYW", 3);
  }
  LibListAnchor a{p.list, nullptr, 0};
  EXPECT_EQ(CmnBuildLibList(&a), 0u);
  // The CALL and both process invocations leave no entry, while DXFR (flag 0x40) and XFER (flag
  // 0x20) of the same name are listed.
  EXPECT_EQ(entries(a.head), (std::vector<Entry>{{"QYWX", 0x8000, 0x40}, {"QYWX", 0x8000, 0x20}}));
  CmnFreeLibList(a.head);
}

TEST(LibList, LongNameIsCutAndNoMemoryFreesTheChain) {
  LibListAnchor a{nullptr, nullptr, 0};
  EXPECT_EQ(CmnUpdateLibList(&a, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0x200, 36), 0u);
  ASSERT_NE(a.head, nullptr);
  // 18 characters of the name are kept, A to R, and the cut is not reported as an error.
  EXPECT_STREQ(a.head->name, "ABCDEFGHIJKLMNOPQR");
  CmnFreeLibList(a.head);

  Parse p("CALL P1;\nCALL P2;\nCALL P3;");
  // Each of the three calls needs one entry, so the allocation after the allowed ones fails. With
  // 2 allowed, P1 and P2 are added and P3 fails: the result is 8, the chain is already freed and
  // head is null, but count stays 2.
  for (int allowed = 0; allowed < 3; ++allowed) {
    LibListAnchor b{p.list, nullptr, 0};
    cmn::allocationLimit().remaining = allowed;
    uint32_t rc = CmnBuildLibList(&b);
    cmn::allocationLimit().reset();
    EXPECT_EQ(rc, 8u);
    EXPECT_EQ(b.head, nullptr);
    EXPECT_EQ(b.count, allowed);  // the count keeps its value
  }
}

TEST(FoldText, Cases) {
  struct {
    std::string in, out;
  } cases[] = {
      {"move 'ab' to x; rest\r\nmove \"cd\" y", "MOVE 'AB' TO X; rest\r\nMOVE \"cd\" Y"},
      {"a = \"x\"\"y\" b", "A = \"x\"\"y\" B"},
      {"a = \"\" b \"c\"", "A = \"\" B \"c\""},
      {"a = 'x''y' b", "A = 'X''Y' B"},
      {"a \"open rest", "A \"OPEN REST"},
      {"a /* c d\r\nb / c", "A /* c d\r\nB / C"},
      {"a /* c d", "A /* c d"},
      {"a;", "A;"},
      {"\"", "\""},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(CmnFoldStmtText(text.data(), static_cast<uint32_t>(text.size())), 0u);
    EXPECT_EQ(text, c.out) << c.in;
  }
  std::string bounded = "abc def";
  // Only the first 3 characters may change, although the buffer goes on.
  CmnFoldStmtText(bounded.data(), 3);
  EXPECT_EQ(bounded, "ABC def");
}

TEST(DelimiterFound, Kinds) {
  struct {
    const char* text;
    uint8_t kind;
    uint32_t found;
    int at;  // -1: none
  } cases[] = {
      {"A = B; rest", 1, 1, 6},   {"A /* c", 1, 1, 2},          {"A = \";\" /* c", 1, 1, 8},
      {"A = 'x';", 3, 1, 6},      {"A; 'x''y'", 3, 1, 8},       {"\"a;\"\"b\" \"c\"", 4, 1, 6},
      {"A = \"x", 4, 0, -1},      {"A /* \"x\"", 4, 0, -1},      {"A = B;", 4, 0, -1},
      {"\"a;\" ; x", 2, 1, 5},    {"A", 5, 0, -1},
  };
  for (const auto& c : cases) {
    // Starts non-null so that a search without a result is seen to set the pointer to null.
    const char* at = "s";
    EXPECT_EQ(DelimiterFound(c.text, static_cast<uint32_t>(std::strlen(c.text)), c.kind, &at), c.found)
        << c.text << " kind " << int(c.kind);
    if (c.at >= 0)
      EXPECT_EQ(at, c.text + c.at) << c.text;
    else
      EXPECT_EQ(at, nullptr) << c.text;
  }
}

}  // namespace

namespace {

// Double-byte settings (lead bytes 0x81-0x9F and 0xE0-0xFC) for one test; the
// single-byte settings of the other tests come back after it.
class DoubleByteText : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    s.dbcs = 1;
    // The ranges are pairs of first and last lead byte, ended by a zero.
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, lead, sizeof lead);
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  // Initialises again instead of terminating, because later tests in the same program go on using
  // the library.
  void TearDown() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
  }
};

// In the fourth case 0x81 takes the first quote as its second byte, so the literal opens at the
// quote after x: x and z are folded and y is kept. In the last case the quote after the pair
// closes the literal, so b is folded, and c too, since the final quote stays open.
TEST_F(DoubleByteText, FoldingStaysInsideTheText) {
  struct {
    std::string in, out;
  } cases[] = {
      {"a\x81", "A\x81"},                                            // lead byte as the last byte
      {"a \"x\x81", "A \"X\x81"},                                    // ... inside an open literal
      {"a '", "A '"},                                                // quote as the last byte
      {"\x81\"x\" y \"z\"", "\x81\"X\" y \"Z\""},                    // a pair's second byte opens nothing
      {"\"a\x81\"\" b\" c", "\"a\x81\"\" B\" C"},                    // nor closes a literal
  };
  for (const auto& c : cases) {
    // An exact-size copy without a NUL: a read past the length is caught.
    std::vector<char> text(c.in.begin(), c.in.end());
    EXPECT_EQ(CmnFoldStmtText(text.data(), static_cast<uint32_t>(text.size())), 0u);
    EXPECT_EQ(std::string(text.begin(), text.end()), c.out) << c.in;
  }
}

// In the fifth case bytes 2 and 3 form a pair, so the quote at 3 does not count and the one at 4
// closes the literal. Without the pairing, 3 and 4 would be read as a doubled quote and the search
// would run on to the last one.
TEST_F(DoubleByteText, DelimiterSearchStaysInsideTheText) {
  struct {
    std::string text;
    uint8_t kind;
    uint32_t found;
    int at;  // -1: none
  } cases[] = {
      {"A\x81;", 1, 0, -1},                 // the ";" is a pair's second byte
      {"A = B\x81", 1, 0, -1},              // lead byte as the last byte
      {"A = \"", 1, 0, -1},                 // quote as the last byte
      {"\x81\"a\" b", 4, 0, -1},            // the first quote is inside a pair
      {"\"a\x81\"\" b\"", 4, 1, 4},         // a pair hides a quote inside the literal
      {"\"", 4, 0, -1},
      {"'x\x81", 3, 0, -1},
  };
  for (const auto& c : cases) {
    std::vector<char> bytes(c.text.begin(), c.text.end());
    const char* at = "s";
    EXPECT_EQ(DelimiterFound(bytes.data(), static_cast<uint32_t>(bytes.size()), c.kind, &at), c.found)
        << c.text << " kind " << int(c.kind);
    if (c.at >= 0)
      EXPECT_EQ(at, bytes.data() + c.at) << c.text;
    else
      EXPECT_EQ(at, nullptr) << c.text;
  }
}

}  // namespace
