// Compiler foundations: code point names, the arena's segments and limits,
// messages and the list file, the stored space reader, the consistency token
// and the declaration query.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

namespace {

// These tests pin the exact results of the compiler's low-level services: name lookups, list file
// output, arena allocation and the reading of stored spaces. The ListFile fixture redirects the
// compiler's global list file, error count and message module, so its tests print first and then
// read the captured text. The space tests assemble byte images with SpaceBuilder and hand them to
// the reader, the token sums and the query. In such an image a four-byte total size and a two-byte
// class come first, and node references count from byte 6.
TEST(CodePointNames, ClassNamesAndKeywords) {
  struct Case { uint16_t cp; const char* name; const char* keyword; };
  // Two code points may share one keyword, as 0x3057 and 0x302B do with LENGTH, so a keyword does
  // not identify a class. Codes without a name, such as 0x3025 and 0xFFFF, must give the text
  // UNKNOWN and not a null pointer.
  for (Case c : {Case{0x3057, "ADLLENF", "LENGTH"}, Case{0x302B, "ADLLENGTH", "LENGTH"},
                 Case{0x3035, "ADLDCLSPC", "DCLSPC"}, Case{0x3025, "UNKNOWN", "UNKNOWN"},
                 Case{0x000C, "CODPNT", "CODPNT"}, Case{0x3006, "ADLASSIGN", "<-"},
                 Case{0x3054, "ADLSKIPSTMT", "SKIP"}, Case{0x306A, "ADLARGUMENT", "ARGUMENT"},
                 Case{0xFFFF, "UNKNOWN", "UNKNOWN"}}) {
    EXPECT_STREQ(returnCPText(c.cp), c.name) << std::hex << c.cp;
    EXPECT_STREQ(returnCPKeyw(c.cp), c.keyword) << std::hex << c.cp;
  }
}

// Captures what the compiler writes into its list file.
class ListFile : public ::testing::Test {
 protected:
  // The compiler keeps its message state in globals, so each test starts by resetting the count
  // and the option and by opening its own list file and message module.
  void SetUp() override {
    fpListFile = std::tmpfile();
    yynerrs = 0;
    lLstMsgOpt = 0;
    hMsgFile = GetMessageHandle("qhvbmsg");
    ASSERT_NE(hMsgFile, nullptr);
    // The severity words are filled in once per process, by whichever fixture test runs first;
    // later tests read the same table.
    static bool words = false;
    if (!words) {
      initNLS(rgpszSev);
      words = true;
    }
  }
  void TearDown() override {
    if (fpListFile) std::fclose(fpListFile);
    fpListFile = nullptr;
    FreeMessageHandle(&hMsgFile);
    FmtFreeMem();
  }
  // Returns what was written since the previous call and starts a fresh temporary file, so
  // expectations do not see older messages. Without a list file the result is empty.
  std::string text() {
    if (!fpListFile) return "";
    // A stream that was being written must be flushed or repositioned before it may be read.
    std::fflush(fpListFile);
    std::rewind(fpListFile);
    std::string s;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fpListFile)) > 0) s.append(buf, n);
    std::fclose(fpListFile);
    fpListFile = std::tmpfile();
    return s;
  }
};

TEST_F(ListFile, SeverityLetterAndErrorCountByNumber) {
  FmtSrcLoc loc = {"SRC.ADL", 7, 3};
  struct Case { uint32_t number; char letter; int errors; };
  // The number alone decides the severity. Only E and S raise yynerrs, so 1300 gives the letter W
  // and leaves the count as it was.
  for (Case c : {Case{1100, 'I', 0}, Case{1300, 'W', 0}, Case{1500, 'E', 1}, Case{1900, 'S', 1}}) {
    int before = yynerrs;
    printMess(&loc, c.number, "x", nullptr);
    EXPECT_EQ(yynerrs - before, c.errors) << c.number;
    std::string line = text();
    char head[32];
    std::snprintf(head, sizeof head, "FMT%u%c SRC.ADL(7:3) ", c.number, c.letter);
    // rfind with start 0 can match only at the beginning, so this is a prefix test. For 1300 the
    // line has to begin with "FMT1300W SRC.ADL(7:3) ".
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    EXPECT_NE(line.find("details: x"), std::string::npos) << line;
  }
  // An unknown number becomes 1415 with the head of the requested one.
  printMess(nullptr, 2500, nullptr, nullptr);
  std::string line = text();
  EXPECT_EQ(line.rfind("FMT1415E (0:0) Message FMT2500E has", 0), 0u) << line;
  // With FLAG(E) information and warnings are counted but not written.
  lLstMsgOpt = 2;
  printMess(nullptr, 1300, nullptr, nullptr);
  EXPECT_EQ(text(), "");
  printMess(nullptr, 1500, nullptr, nullptr);
  EXPECT_NE(text(), "");
}

TEST_F(ListFile, InsertsAreNeverFormats) {
  // If the insert were used as a printf format, its conversions would consume arguments that were
  // not passed, and %n would store through one. It has to appear unchanged in the line.
  printMess(nullptr, 1413, "%s%n%x", nullptr);
  EXPECT_EQ(text(), "FMT1413E (0:0) Include file %s%n%x was not found or could not be opened.\n");
}

TEST_F(ListFile, MissingTextsAndMissingModule) {
  // 1650 has a number in the valid range but no text, so message 1414 is printed in its place and
  // names the number asked for.
  printMess(nullptr, 1650, nullptr, nullptr);
  EXPECT_EQ(text(), "FMT1414E (0:0) The text of error message FMT1650E was not found.\n");
  void* module = hMsgFile;
  // With no module open a line must still come out, so the wording of this fallback cannot come
  // from the module. The handle is kept aside and put back below for TearDown to release.
  hMsgFile = nullptr;
  printMess(nullptr, 1100, nullptr, nullptr);
  EXPECT_EQ(text(), "FMT1414E (0:0) Message for informational message FMT1100I  not found.\n");
  hMsgFile = module;
  // No list file: still counted.
  std::fclose(fpListFile);
  // Cleared because TearDown closes any stream that is still set, and this one is already closed.
  fpListFile = nullptr;
  int before = yynerrs;
  printMess(nullptr, 1800, nullptr, nullptr);
  EXPECT_EQ(yynerrs, before + 1);
}

TEST_F(ListFile, MessageFetching) {
  char buf[64];
  uint32_t length = 0;
  const char* ins[5] = {"a", "b", "c", "d", "e"};
  // WinGetMessage returns 0 for success and 1 for refusal. All five inserts are real strings here,
  // so it is the number of inserts that is refused; the next call has a count of 1 but no array.
  EXPECT_EQ(WinGetMessage(ins, 5, buf, sizeof buf, 1413, hMsgFile, &length), 1u);
  EXPECT_EQ(WinGetMessage(nullptr, 1, buf, sizeof buf, 1413, hMsgFile, &length), 1u);
  EXPECT_EQ(WinGetMessage(ins, 1, buf, 10, 1413, hMsgFile, &length), 1u);  // does not fit
  EXPECT_EQ(WinGetMessage(ins, 1, buf, sizeof buf, 9999, hMsgFile, &length), 1u);
  EXPECT_EQ(WinGetMessage(ins, 1, buf, sizeof buf, 1010, hMsgFile, &length), 0u);
  EXPECT_STREQ(buf, "Reading include file a.\n");
  // The reported length leaves out the terminating zero but includes the newline.
  EXPECT_EQ(length, std::strlen(buf));
  EXPECT_STREQ(rgpszSev[3], "severe error");
}

TEST_F(ListFile, MessageLanguageFollowsLang) {
  struct Case { const char* lang; uint16_t id; };
  for (Case c : {Case{"ja_JP.UTF-8", 0x0011}, Case{"de_DE.UTF-8", 0x0409}, Case{"", 0x0409}}) {
    FreeMessageHandle(&hMsgFile);
    // LANG is set before the module is reopened and a message is printed before the recorded
    // language is read. Japanese gives 0x0011; German and an empty value both fall back to US
    // English, 0x0409.
    setenv("LANG", c.lang, 1);
    hMsgFile = GetMessageHandle("qhvbmsg");
    ASSERT_NE(hMsgFile, nullptr);
    printMess(nullptr, 1100, "x", nullptr);
    auto* language = static_cast<uint16_t*>(dlsym(hMsgFile, "QhvbmsgLastLanguage"));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(*language, c.id) << c.lang;
  }
  unsetenv("LANG");
  EXPECT_EQ(GetMessageHandle(""), nullptr);
  EXPECT_EQ(GetMessageHandle("nosuchmessagemodule"), nullptr);
}

TEST_F(ListFile, ArenaSegmentsAndLimits) {
  FmtInitMemHandler();
  auto* a = static_cast<uint8_t*>(FmtAllocMem(10));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(lFmtSegLastSize, 32768);
  // Each segment begins with four bytes of its own, so the first block starts at offset 4.
  EXPECT_EQ(a, FmtSegFirst + 4);
  auto* b = static_cast<uint8_t*>(FmtAllocMem(3));
  EXPECT_EQ(b, a + 10);  // back to back, unaligned
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b[i], 0);
  // Exactly the space up to the limit fits; the limit byte is never handed out.
  uint32_t left = static_cast<uint32_t>(pFmtSegLastLimit - pFmtSegLastFree);
  uint8_t* c = static_cast<uint8_t*>(FmtAllocMem(left));
  EXPECT_EQ(c + left, pFmtSegLastLimit);
  uint8_t* first = FmtSegFirst;
  // The first segment is now full to the last byte, so even one byte needs a second segment, which
  // is twice as large. The leading four bytes of the first segment are then no longer zero.
  EXPECT_NE(FmtAllocMem(1), nullptr);
  EXPECT_EQ(lFmtSegLastSize, 65536);
  EXPECT_EQ(bytes::rd32(first) != 0, true);
  // A block of 1048572 bytes fills a fresh 1 MB segment; one more byte is refused.
  EXPECT_NE(FmtAllocMem(1048572), nullptr);
  EXPECT_EQ(lFmtSegLastSize, 1048576);
  // Empties the list file so that the comparison below sees nothing but the refusal message.
  text();
  int before = yynerrs;
  EXPECT_EQ(FmtAllocMem(1048573), nullptr);
  EXPECT_EQ(yynerrs, before + 1);
  EXPECT_EQ(text(),
            "FMT1802S (0:0) A memory request of 1048573 bytes exceeds the largest block of "
            "1048572 bytes.\n");
  // Freeing also resets the growth: the next request works without another FmtInitMemHandler call
  // and starts again with a 32768-byte segment.
  FmtFreeMem();
  EXPECT_EQ(FmtSegFirst, nullptr);
  EXPECT_NE(FmtAllocMem(5), nullptr);
  EXPECT_EQ(lFmtSegLastSize, 32768);
}

// ---- Stored spaces ----

struct SpaceBuilder {
  // The six bytes are the space header; done() fills in the size and the constructor the class.
  std::vector<uint8_t> b = std::vector<uint8_t>(6);
  explicit SpaceBuilder(uint16_t cls = 0x3035) { bytes::wr16(b.data() + 4, cls); }
  // Appends a node; returns its reference.
  uint32_t node(uint16_t cls, std::vector<uint32_t> fields, uint16_t length = 0) {
    uint32_t ref = static_cast<uint32_t>(b.size() - 6);
    // An explicit length overrides the one computed from the fields, which lets tests build nodes
    // of odd or unaccepted length.
    uint16_t len = length ? length : static_cast<uint16_t>(4 + 4 * fields.size());
    size_t at = b.size();
    b.resize(at + len);
    bytes::wr16(b.data() + at, len);
    bytes::wr16(b.data() + at + 2, cls);
    // Fields that do not fit the stated length are dropped. With length 10 the first field ends at
    // byte 8 and is written, while the second would end at 12 and is left out.
    for (size_t i = 0; i < fields.size() && 4 + 4 * i + 4 <= len; ++i)
      bytes::wr32(b.data() + at + 4 + 4 * i, fields[i]);
    return ref;
  }
  // Patches a link after its target exists. Field 0 of the node at reference 0 lies at byte 6 + 0
  // + 4 = 10.
  void set(uint32_t ref, uint32_t field, uint32_t value) {
    bytes::wr32(b.data() + 6 + ref + 4 + 4 * field, value);
  }
  // Stamps the total size, so it has to follow the last node() call; nodes added later would lie
  // outside the recorded size.
  std::vector<uint8_t> done() {
    bytes::wr32(b.data(), static_cast<uint32_t>(b.size()));
    return b;
  }
};

uint16_t denorm(const std::vector<uint8_t>& s, uint32_t* ref = nullptr) {
  std::vector<uint8_t> buffer(s.size() + 8);
  const void* node = nullptr;
  // This start value shows whether DenormSpace stored a reference at all.
  uint32_t r = 0xFFFFFFFF;
  uint16_t rc = DenormSpace(s.data(), buffer.data(), &node, &r);
  if (ref) *ref = r;
  return rc;
}

// A declare space: anchor, DECLARE, a field with its size node.
std::vector<uint8_t> simpleSpace(uint16_t fldsizLength = 8, int32_t value = 81, int32_t maxlen = 0) {
  SpaceBuilder s;
  // The anchor must be the first node. Its reference is then 0, which as a link value means
  // "none", so no other node may rely on being at 0.
  uint32_t anchor = s.node(0x004F, {0, 0});
  uint32_t size = s.node(0x303F, {static_cast<uint32_t>(value), static_cast<uint32_t>(maxlen)},
                         fldsizLength);
  uint32_t field = s.node(0x3011, {0, 0, 0, 0, size});
  uint32_t decl = s.node(0x3002, {0, 0, 0, 0, 0, 0, field});
  s.set(anchor, 0, decl);
  return s.done();
}

TEST(AdlSpace, DenormSpaceChecks) {
  EXPECT_EQ(denorm(simpleSpace()), 0);
  EXPECT_EQ(denorm(simpleSpace(12, -1, 800)), 0);
  // A size node may be 8 or 12 bytes long; 10 is refused with code 4.
  EXPECT_EQ(denorm(simpleSpace(10)), 4);
  {
    SpaceBuilder s;
    s.node(0x004F, {0, 0});
    EXPECT_EQ(denorm(s.done()), 6);
  }
  {
    SpaceBuilder s;
    uint32_t a = s.node(0x004F, {0, 0});
    uint32_t bad = s.node(0x302E, {});
    s.set(a, 0, bad);
    uint32_t ref;
    EXPECT_EQ(denorm(s.done(), &ref), 5);
    EXPECT_EQ(ref, bad);
  }
  // The nodes take 20 bytes. A link of 20, exactly the end, is accepted, while 21 gives code 1.
  for (int delta : {0, 1}) {
    SpaceBuilder s;
    uint32_t a = s.node(0x004F, {0, 0});
    s.node(0x3056, {7});
    std::vector<uint8_t> sp = s.done();
    bytes::wr32(sp.data() + 6 + a + 4, static_cast<uint32_t>(sp.size() - 6 + delta));
    EXPECT_EQ(denorm(sp), delta ? 1 : 0);
  }
  {
    SpaceBuilder s;
    uint32_t a = s.node(0x004F, {0, 0});
    uint32_t t = s.node(0x305E, {}, 5);  // odd length: the next node starts at an odd offset
    uint32_t id = s.node(0x303C, {}, 4);
    s.node(0x3056, {1});
    s.set(a, 0, t);
    std::vector<uint8_t> sp = s.done();
    // Three bytes cannot hold the four-byte node header. The reported reference is 17, which also
    // shows that the walk stepped correctly over the five-byte node.
    bytes::wr16(sp.data() + 6 + id, 3);
    uint32_t ref;
    EXPECT_EQ(denorm(sp, &ref), 4);
    EXPECT_EQ(ref, id);
  }
  {
    SpaceBuilder s;
    uint32_t a = s.node(0x004F, {0, 0});
    s.set(a, 0, 12);
    std::vector<uint8_t> sp = s.done();
    // The bytes are really there, so code 3 is caused by the node length of 32768 itself and not
    // by a node running past the end.
    sp.resize(sp.size() + 32768);
    bytes::wr16(sp.data() + 18, 32768);
    bytes::wr16(sp.data() + 20, 0x303C);
    bytes::wr32(sp.data(), static_cast<uint32_t>(sp.size()));
    EXPECT_EQ(denorm(sp), 3);
  }
  std::vector<uint8_t> empty(6, 0);
  bytes::wr32(empty.data(), 6);
  uint32_t untouched;
  EXPECT_EQ(denorm(empty, &untouched), 0);
  EXPECT_EQ(untouched, 0xFFFFFFFFu);
  std::vector<uint8_t> truncated = simpleSpace();
  // The header now claims 80 bytes while the last node ends at 82, which gives code 2.
  bytes::wr32(truncated.data(), static_cast<uint32_t>(truncated.size() - 2));
  EXPECT_EQ(denorm(truncated), 2);
}

TEST(AdlSpace, NodeAccessorStaysInsideTheSpace) {
  std::vector<uint8_t> s = simpleSpace();
  EXPECT_EQ(AdlNodeAt(s.data(), 0), nullptr);
  EXPECT_EQ(AdlNodeAt(s.data(), 12), s.data() + 18);
  EXPECT_EQ(AdlNodeAt(s.data(), static_cast<uint32_t>(s.size())), nullptr);
  // The space has 82 bytes, so reference 74 is byte 80. It lies inside, but only two bytes remain
  // and a node header needs four.
  EXPECT_EQ(AdlNodeAt(s.data(), static_cast<uint32_t>(s.size() - 8)), nullptr);
}

TEST(AdlSpace, ConsistencyTokenSumsDeclarations) {
  std::vector<uint8_t> s = simpleSpace();
  int32_t sums[4];
  compute_cnstkn(s.data(), sums);
  // DECLARE header (32 + 0x02 + 0x30) + field: (header 24 + 0x11 + 0x30 + size node bytes) x 2.
  int32_t sizeBytes = 8 + 0x3F + 0x30 + 81;
  EXPECT_EQ(sums[0], (32 + 0x02 + 0x30) + 2 * ((24 + 0x11 + 0x30) + sizeBytes));
  EXPECT_EQ(sums[1], 0);
  EXPECT_EQ(sums[2], 0);
}

// A chain that loops ends within the space's step budget (64 steps for each 4
// bytes of space), and what it summed until then is whole passes of the loop:
// each pass over the field adds its header with the next weight, each pass
// over the DECLARE adds its header and its one-field structure (the last
// DECLARE may find the budget spent before its structure is read).
TEST(AdlSpace, ConsistencyTokenOfLoopingChains) {
  const uint32_t kPrimes[16] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53};
  const uint32_t declHeader = 32 + 0x02 + 0x30, fieldHeader = 24 + 0x11 + 0x30;
  struct Case {
    const char* what;
    bool declarationLoops, fieldLoops;
  } cases[] = {
      {"field chain loops", false, true},
      {"declaration chain loops", true, false},
      {"both loop", true, true},
  };
  for (const Case& c : cases) {
    SpaceBuilder b;
    uint32_t a = b.node(0x004F, {0, 0});
    uint32_t f = b.node(0x3011, {0, 0, 0, 0, 0});
    uint32_t d = b.node(0x3002, {0, 0, 0, 0, 0, 0, f});
    if (c.fieldLoops) b.set(f, 0, f);
    if (c.declarationLoops) b.set(d, 0, d);
    b.set(a, 0, d);
    std::vector<uint8_t> loop = b.done();
    // The space has 74 bytes, so the budget is 64 * (18 + 1) = 1216 steps.
    const uint32_t budget = 64 * static_cast<uint32_t>(loop.size() / 4 + 1);
    int32_t sums[4] = {-1, -1, -1, -1};
    compute_cnstkn(loop.data(), sums);
    EXPECT_EQ(sums[1], 0) << c.what;
    EXPECT_EQ(sums[2], 0) << c.what;
    EXPECT_EQ(sums[3], 0) << c.what;
    // The number of passes the sum stands for, if it stands for whole passes.
    uint32_t passes = 0, total = 0;
    for (uint32_t k = 1; k <= budget && passes == 0; ++k) {
      if (c.fieldLoops) {
        // The weights repeat after sixteen passes, so pass 17 counts with 2 again. When both
        // chains loop, the DECLARE header is expected just once, because the field loop uses up
        // the budget.
        total += fieldHeader * kPrimes[(k - 1) % 16];
        if (static_cast<int32_t>(declHeader + total) == sums[0]) passes = k;
      } else {
        total += declHeader + 2 * fieldHeader;
        if (static_cast<int32_t>(total) == sums[0] || static_cast<int32_t>(total + declHeader) == sums[0])
          passes = k;
      }
    }
    // One pass is what a chain without a loop would give, so a larger number proves that the loop
    // was followed.
    EXPECT_GT(passes, 1u) << c.what << ": sum " << sums[0] << " is no whole number of passes";
  }
}

TEST(AdlSpace, ConsistencyTokenDefaultsAttributesAndConstants) {
  SpaceBuilder s;
  uint32_t anchor = s.node(0x004F, {0, 0});
  uint32_t def = s.node(0x304F, {0, 0, 0, 0});  // right behind the anchor
  uint32_t type = s.node(0x000C, {}, 6);
  // These two bytes are the code 0x3011, low byte first. The type node is six bytes long and adds
  // 6 + 12 + 17 + 48 = 83.
  s.b[6 + type + 4] = 0x11;
  s.b[6 + type + 5] = 0x30;
  uint32_t scaleAttr = s.node(0x3044, {0, 0});
  uint32_t five = s.node(0x3056, {5});
  uint32_t help = s.node(0x3005, {0, 0});
  uint32_t field = s.node(0x3011, {0, 0, 0, 0, 0});
  uint32_t maxlen = s.node(0x303B, {0, 0});
  uint32_t constant = s.node(0x300B, {0, 0, 0, 0});
  uint32_t ten = s.node(0x3056, {10});
  uint32_t size = s.node(0x303F, {80});
  uint32_t decl = s.node(0x3002, {0, 0, 0, def, 0, 0, field});
  s.set(anchor, 0, decl);
  s.set(def, 2, scaleAttr);
  s.set(def, 3, type);
  s.set(scaleAttr, 0, help);
  s.set(scaleAttr, 1, five);
  s.set(field, 2, maxlen);
  s.set(field, 4, size);
  s.set(maxlen, 1, constant);
  s.set(constant, 3, ten);
  std::vector<uint8_t> sp = s.done();
  ASSERT_EQ(denorm(sp), 0);
  int32_t sums[4];
  compute_cnstkn(sp.data(), sums);
  // Defaults: the anchor's last two bytes and the default's length (20), the
  // SCALE attribute's header (128) and literal (147), nothing for HELP, and the
  // type node (83).
  EXPECT_EQ(sums[1], 20 + 128 + 147 + 83);
  // Declarations: DECLARE header (82); the field weighted by 2: its header
  // (89), size node (199), MAXLEN header (119) and the constant's literal (152).
  EXPECT_EQ(sums[0], 82 + 2 * (89 + 199 + 119 + 152));
}

struct Query {
  uint16_t number;
  uint32_t length;
  uint8_t flag;
  uint32_t count;
};
Query query(const std::vector<uint8_t>& s, const uint32_t* selector) {
  uint8_t answer[9] = {}, token[FMT_CTOK_SIZE] = {};
  FMTQDCL(s.data(), selector, answer, token);
  // The answer is packed: length at 0, flag at 4 and count at the unaligned offset 5. The token
  // holds the severity at 0 and the message number at 2.
  return {bytes::rd16(token + 2), bytes::rd32(answer), answer[4], bytes::rd32(answer + 5)};
}

TEST(DeclarationQuery, LengthsCountsAndSelectors) {
  Query q = query(simpleSpace(), nullptr);
  EXPECT_EQ(q.number, 0);
  // The size node counts bits and the answer counts bytes, rounded up: 81 bits need 11.
  EXPECT_EQ(q.length, 11u);
  EXPECT_EQ(q.flag, 0);
  EXPECT_EQ(q.count, 1u);
  q = query(simpleSpace(12, -1, 800), nullptr);
  // A size of -1 marks a varying field. The length then comes from the maximum, 800 / 8 = 100, and
  // the flag is set.
  EXPECT_EQ(q.length, 100u);
  EXPECT_EQ(q.flag, 1);
  // Three DECLAREs.
  SpaceBuilder s;
  uint32_t a = s.node(0x004F, {0, 0});
  uint32_t prev = 0;
  // Built from last to first so that each DECLARE can link to one that exists. The chain then runs
  // through fields of 8, 16 and 24 bits.
  for (int i = 3; i >= 1; --i) {
    uint32_t size = s.node(0x303F, {static_cast<uint32_t>(8 * i)});
    uint32_t f = s.node(0x3014, {0, 0, 0, 0, size});
    prev = s.node(0x3002, {prev, 0, 0, 0, 0, 0, f});
  }
  s.set(a, 0, prev);
  std::vector<uint8_t> three = s.done();
  // A selector holds the DECLARE and the field, both counted from 1. The third DECLARE has 24
  // bits, hence length 3. A zero is an invalid argument (1), a position past the end is not found
  // (3).
  uint32_t sel[2] = {3, 1};
  q = query(three, sel);
  EXPECT_EQ(q.number, 0);
  EXPECT_EQ(q.count, 3u);
  EXPECT_EQ(q.length, 3u);
  uint32_t four[2] = {4, 1}, zero[2] = {1, 0}, second[2] = {1, 2};
  EXPECT_EQ(query(three, four).number, 3);
  EXPECT_EQ(query(three, zero).number, 1);
  EXPECT_EQ(query(three, second).number, 3);
  std::vector<uint8_t> plan = simpleSpace();
  bytes::wr16(plan.data() + 4, 0x3055);
  EXPECT_EQ(query(plan, nullptr).number, 1);
  uint8_t answer[9], token[FMT_CTOK_SIZE];
  FMTQDCL(nullptr, nullptr, answer, token);
  EXPECT_EQ(bytes::rd16(token + 2), 1);
  EXPECT_EQ(bytes::rd16(token), 3);
}

TEST(DeclarationQuery, BadChainsAreInvalidSpaces) {
  // A cycle of DECLAREs.
  SpaceBuilder s;
  uint32_t a = s.node(0x004F, {0, 0});
  uint32_t d = s.node(0x3002, {0, 0, 0, 0, 0, 0, 0});
  s.set(d, 0, d);
  s.set(a, 0, d);
  // The query has to notice the cycle and return; simply following the links would never end.
  EXPECT_EQ(query(s.done(), nullptr).number, 2);
  // A node that is not a DECLARE before the last one.
  SpaceBuilder t;
  uint32_t ta = t.node(0x004F, {0, 0});
  uint32_t last = t.node(0x3002, {0, 0, 0, 0, 0, 0, 0});
  uint32_t other = t.node(0x3003, {last, 0, 0, 0, 0});
  t.set(ta, 0, other);
  EXPECT_EQ(query(t.done(), nullptr).number, 2);
  // A reference beyond the space.
  std::vector<uint8_t> far = simpleSpace();
  // Byte 10 is the anchor's link to the first DECLARE.
  bytes::wr32(far.data() + 10, 0x7FFFFFF0);
  EXPECT_EQ(query(far, nullptr).number, 2);
}

}  // namespace
