// The CDRA procedures over the conversion data built from iconv.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "CCSIDREG.h"
#include "GCCSTREG.h"
#include "cdra_tablecache.h"
#include "cdrasrv_config.h"
#include "qhvcdra.h"
#include "test_support.h"

namespace cdra {
// SharedTableLoadedOnce compares this count before and after opening and closing; an open adds one
// and a clean-up takes one away.
uint32_t liveConversions();
}

using namespace cdratest;

namespace {

// A scratch folder inside a parent of this test run's own, so runs on one
// machine never share it, and files a test writes beside it ("..") stay in that
// parent. The parent is named once and handed down through the environment, so
// a death test's child process works in the folder its parent cleans up.
std::string scratchParent() {
  // The process id alone would not do: a death test's child has another id and would name another
  // folder. The first process stores the name and the child reads it back.
  const char* given = std::getenv("CDRA_TEST_SCRATCH");
  std::string parent = given != nullptr
                           ? std::string(given)
                           : std::string(::testing::TempDir()) + "cdra_" + std::to_string(getpid());
  setenv("CDRA_TEST_SCRATCH", parent.c_str(), 1);
  // This runs on every scratchFolder call, so the folder often exists already. The result is
  // ignored for that reason.
  mkdir(parent.c_str(), 0700);
  return parent;
}
std::string scratchFolder(const char* name) { return scratchParent() + "/" + name; }
void removeScratch() { std::system(("rm -rf '" + scratchParent() + "'").c_str()); }

}  // namespace

namespace {

const std::string kData = std::string(OUTPUT_DIR) + "/cdra-data";

// Every test process looks for the service's files in the built data folder.
struct UseBuiltData {
  // The death tests set CDRASRV again in their child process when they need a folder of their own.
  UseBuiltData() { setenv("CDRASRV", kData.c_str(), 1); }
} useBuiltData;

// Status and reason are compared as one pair, so a failure message shows both numbers together.
std::pair<int, int> fbPair(const FeedBack& f) { return {f.status, f.reason}; }
std::pair<int, int> fbPair(int s, int r) { return {s, r}; }
#define EXPECT_FB(f, s, r) EXPECT_EQ(fbPair(f), fbPair(s, r))

// The first four bytes of a token hold the conversion's number, read here in the machine's byte
// order. 0xFFFFFFFF marks a token with no conversion.
uint32_t word(const Token& t) {
  uint32_t w;
  std::memcpy(&w, t.bytes, 4);
  return w;
}

// The token is not initialised here, so what a failed open leaves in it comes from the service.
// The caller must close the token with CDRMSCC.
Token open(int32_t c1, int32_t c2, FeedBack* fb, int32_t t1 = 0, int32_t t2 = 0, int32_t g = 0) {
  Token t;
  CDRMSCI(&c1, &t1, &c2, &t2, &g, &t, fb);
  return t;
}

std::string convert(const Token& t, const std::string& in, int32_t room, FeedBack* fb,
                    int32_t* errorByte = nullptr) {
  std::string out(static_cast<size_t>(room), '\0');
  // -1 and -7 are values the tests do not expect, so an output the service did not write can be
  // told from a real 0. A length still negative gives an empty string.
  int32_t l1 = static_cast<int32_t>(in.size()), outLength = -1, err = -7;
  CDRMSCP(&t, reinterpret_cast<const uint8_t*>(in.data()), &l1, &room,
          reinterpret_cast<uint8_t*>(out.data()), &outLength, &err, fb);
  if (errorByte) *errorByte = err;
  return outLength >= 0 ? out.substr(0, static_cast<size_t>(outLength)) : std::string();
}

TEST(CdraService, MsciArgumentChecks) {
  struct Case {
    int32_t c1, t1, c2, t2, g;
    uint16_t status, reason;
  } cases[] = {
      {0, 0, 0, 0, 0, 2, 1},      {37, 0, 0, 0, 0, 2, 2},     {65535, 0, 37, 0, 0, 3, 1},
      {37, 0, 65280, 0, 0, 3, 2}, {-5, 0, 37, 0, 0, 8, 1},    {37, 0, 70000, 0, 0, 8, 2},
      {37, 256, 819, 0, 0, 8, 3}, {37, 0, 819, -1, 0, 8, 4},  {37, 0, 819, 0, 256, 8, 7},
      {37, 0, 4242, 0, 0, 1, 1},  {37, 0, 819, 0, 5, 1, 1},
  };
  for (const auto& c : cases) {
    FeedBack fb;
    // The block is filled with 0x55 first, so the zeros checked in fb.rest must have been written
    // by the service.
    std::memset(&fb, 0x55, sizeof fb);
    Token t = open(c.c1, c.c2, &fb, c.t1, c.t2, c.g);
    EXPECT_FB(fb, c.status, c.reason) << c.c1 << "->" << c.c2;
    // Each case here fails to open, and the whole token must then be 0xFF, not only its number.
    for (uint8_t b : t.bytes) EXPECT_EQ(b, 0xFF);
    for (uint8_t b : fb.rest) EXPECT_EQ(b, 0);
  }
}

TEST(CdraService, ConversionLifecycle) {
  FeedBack fb{};
  Token t = open(37, 819, &fb);
  EXPECT_FB(fb, 0, 0);
  // Only the first four bytes carry the number; the other 28 stay 0xFF even in an open token.
  for (int i = 4; i < 32; ++i) EXPECT_EQ(t.bytes[i], 0xFF);
  EXPECT_EQ(convert(t, "\xC8\x85\x93\x93\x96", 10, &fb), "Hello");
  EXPECT_FB(fb, 0, 0);
  int32_t err = 0;
  // Five bytes into room for three: three are written, and the error byte is 4, the first input
  // byte that did not fit, counted from 1.
  EXPECT_EQ(convert(t, "\xC8\x85\x93\x93\x96", 3, &fb, &err), "Hel");
  EXPECT_FB(fb, 4, 1);
  EXPECT_EQ(err, 4);
  int32_t negative = -1, room = 4, outLength = 0;
  uint8_t out[4];
  // A negative input length gives 8/5 and a negative output room gives 8/6. The conversion stays
  // open after both, as the clean-up below still succeeds.
  CDRMSCP(&t, out, &negative, &room, out, &outLength, &err, &fb);
  EXPECT_FB(fb, 8, 5);
  int32_t one = 1;
  CDRMSCP(&t, out, &one, &negative, out, &outLength, &err, &fb);
  EXPECT_FB(fb, 8, 6);
  // Clean-up overwrites only the token it is given. The copy keeps the old number, so it shows
  // that a stale number is refused with 6/6 and not taken for an open conversion.
  Token copy = t;
  CDRMSCC(&t, &fb);
  EXPECT_FB(fb, 0, 0);
  EXPECT_EQ(word(t), 0xFFFFFFFFu);
  CDRMSCC(&copy, &fb);
  EXPECT_FB(fb, 6, 6);
  // Preset to 99 so that the 0 checked below shows that the refused call clears the error byte.
  err = 99;
  CDRMSCP(&t, out, &one, &room, out, &outLength, &err, &fb);
  EXPECT_FB(fb, 6, 6);
  EXPECT_EQ(err, 0);
  // Token numbers are never reused.
  Token next = open(37, 819, &fb);
  EXPECT_GT(word(next), word(copy));
  CDRMSCC(&next, &fb);
}

TEST(CdraService, BadDoubleByteInputOverRealData) {
  // errorByte counts from 1, and out is what was written before the stop. An odd UCS-2 input still
  // converts its whole units, 00 41 to C1, and points at byte 3. An odd input in 300 writes
  // nothing and reports 0. In the lead byte case the shifted run is already open, so the output
  // ends in an empty 0E 0F.
  struct Case {
    int32_t from, to;
    std::string in;
    uint16_t status, reason;
    int32_t errorByte;
    std::string out;
  } cases[] = {
      {930, 1200, "\xC1\x0E\x44\x5A", 5, 12, 2, std::string("\0A", 2)},  // SO without SI
      {930, 1200, "\xC1\x0F", 5, 13, 2, std::string("\0A", 2)},          // SI without SO
      {930, 943, "\x0E\x44\x5A\x45\x0F", 5, 4, 1, ""},                   // odd run
      {943, 930, "A\x82", 5, 4, 2, "\xC1\x0E\x0F"},                       // ends in a lead byte
      {1200, 930, std::string("\0A\0", 3), 5, 1, 3, "\xC1"},               // odd UCS-2 input
      {300, 1200, "\x44\x5A\x45", 5, 1, 0, ""},                           // odd double-byte input
      {37, 819, "\xC1\xC2\xC3", 4, 1, 3, "AB"},                           // room for two
  };
  for (const auto& c : cases) {
    FeedBack fb{};
    Token t = open(c.from, c.to, &fb);
    ASSERT_EQ(fb.status, 0) << c.from << "->" << c.to;
    int32_t err = 0;
    // Only the last case is about lack of room: three bytes into two give AB and error byte 3. The
    // others get 16, so that their own error is the one reported.
    int32_t room = c.from == 37 ? 2 : 16;
    std::string out = convert(t, c.in, room, &fb, &err);
    EXPECT_FB(fb, c.status, c.reason) << c.from << "->" << c.to;
    EXPECT_EQ(err, c.errorByte) << c.from << "->" << c.to;
    EXPECT_EQ(out, c.out) << c.from << "->" << c.to;
    CDRMSCC(&t, &fb);
  }
}

TEST(CdraService, SharedTableLoadedOnce) {
  FeedBack fb{};
  Token a = open(500, 1047, &fb);
  ASSERT_EQ(fb.status, 0);
  // Both counts are taken with the first conversion open, so they already include it and its
  // table. That is why closing both conversions must bring each count to one below its starting
  // value.
  uint32_t loaded = cdra::tablesLoadedCount();
  uint32_t live = cdra::liveConversions();
  Token b = open(500, 1047, &fb, 1, 1);  // another method record, the same table
  ASSERT_EQ(fb.status, 0);
  EXPECT_EQ(cdra::tablesLoadedCount(), loaded);
  EXPECT_EQ(cdra::liveConversions(), live + 1);
  CDRMSCC(&a, &fb);
  // The second conversion still uses the table, so the first clean-up must not unload it.
  EXPECT_EQ(cdra::tablesLoadedCount(), loaded);
  CDRMSCC(&b, &fb);
  // Released by both: it stays loaded only as a retained table.
  EXPECT_EQ(cdra::tablesLoadedCount(), loaded - 1);
  EXPECT_EQ(cdra::liveConversions(), live - 1);
}

TEST(CdraService, CodePageAndSchemeQueries) {
  // Status 1 does not say whether there is an answer: 850 with scheme 0 gives 1/3 and still
  // returns CCSID 850 and 0x2100, while 1/9 and 1/1 return nothing. In those cases the -1 set
  // before the call must survive.
  struct Case {
    int32_t cp, scheme;
    uint16_t status, reason;
    int32_t ccsid, esr;
  } cases[] = {
      {850, 0, 1, 3, 850, 0x2100},   {37, 0x1100, 0, 0, 37, 0x1100}, {300, 0x1200, 0, 0, 300, 0x1200},
      {850, 0x1301, 1, 9, -1, -1},   {850, 0x1000, 8, 9, -1, -1},    {0, 0, 2, 1, -1, -1},
      {0xFFFF, 0, 3, 1, -1, -1},     {70000, 0, 8, 1, -1, -1},       {4242, 0x1100, 1, 1, -1, -1},
  };
  for (const auto& c : cases) {
    FeedBack fb{};
    int32_t ccsid = -1, esr = -1;
    CDRSMXC(&c.cp, &c.scheme, &ccsid, &esr, &fb);
    EXPECT_FB(fb, c.status, c.reason) << c.cp;
    EXPECT_EQ(ccsid, c.ccsid) << c.cp;
    EXPECT_EQ(esr, c.esr) << c.cp;
  }
  FeedBack fb{};
  int32_t ccsid = 930, esel[4] = {};
  CDRGESE(&ccsid, esel, &fb);
  EXPECT_FB(fb, 0, 0);
  EXPECT_EQ(esel[0], 0x1301);
  EXPECT_EQ(esel[1], 1);
  EXPECT_EQ(esel[2], 3);
  EXPECT_EQ(esel[3], 1);
  for (int32_t bad : {4242, 0, 0xFF00, 0x10000}) {
    CDRGESE(&bad, esel, &fb);
    EXPECT_NE(fb.status, 0) << bad;
  }
}

TEST(CdraService, PairListsAndControlFunctions) {
  FeedBack fb{};
  // n1 is the room in numbers, not pairs. n2 goes in as well as out: 0 starts the list, and the
  // value one call leaves is handed to the next. It reports how many numbers were left when the
  // call began, so four numbers with room for two give 4, then 2, then 5/10 at the end. The calls
  // must keep this order.
  int32_t ccsid = 943, n1 = 2, n2 = 0, list[10] = {};
  CDRGCSP(&ccsid, &n1, &n2, list, &fb);
  EXPECT_FB(fb, 4, 1);
  EXPECT_EQ(n2, 4);
  EXPECT_EQ(list[0], 1172);
  EXPECT_EQ(list[1], 897);
  CDRGCSP(&ccsid, &n1, &n2, list, &fb);
  EXPECT_FB(fb, 0, 0);
  EXPECT_EQ(n2, 2);
  EXPECT_EQ(list[0], 370);
  EXPECT_EQ(list[1], 941);
  CDRGCSP(&ccsid, &n1, &n2, list, &fb);
  EXPECT_FB(fb, 5, 10);
  // The list is made of pairs, so an odd room is refused with 8/2.
  int32_t esid = 0, odd = 3;
  n2 = 0;
  CDRGESP(&ccsid, &odd, &n2, &esid, list, &fb);
  EXPECT_FB(fb, 8, 2);
  n1 = 4;
  CDRGESP(&ccsid, &n1, &n2, &esid, list, &fb);
  EXPECT_FB(fb, 0, 0);
  EXPECT_EQ(esid, 0x2300);

  ccsid = 930;
  // Each control item takes three numbers: the character, its width in bytes and a flag. 930 has
  // two pairs, so its pad characters fill six: 0x40 of width 1, then 0x4040 of width 2.
  int32_t sel = 0, room = 6, ctl[15] = {};
  n2 = 0;
  CDRGCTL(&ccsid, &sel, &room, &n2, ctl, &fb);
  EXPECT_FB(fb, 0, 0);
  int32_t expected[6] = {0x40, 1, 1, 0x4040, 2, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ctl[i], expected[i]) << i;
  struct Case {
    int32_t sel, n1;
    uint16_t status, reason;
  } cases[] = {{256, 6, 8, 11}, {0, 2, 8, 10}, {0, 16, 8, 2}, {7, 6, 5, 3}, {1, 3, 4, 1}};
  for (const auto& c : cases) {
    // The previous call left a value in n2, and a nonzero one would ask to continue that list, so
    // each case starts again from 0.
    n2 = 0;
    CDRGCTL(&ccsid, &c.sel, &c.n1, &n2, ctl, &fb);
    EXPECT_FB(fb, c.status, c.reason) << c.sel << " " << c.n1;
  }

  // The pairs are given flat, character set before code page. A scheme that does not match is only
  // a warning: 1172, 290, 370, 300 with 0x2100 still gives 930, with 1/2. An incomplete second
  // pair or an odd count gives no CCSID, and out keeps its -1.
  struct PairCase {
    std::vector<int32_t> pairs;
    int32_t scheme;
    uint16_t status, reason;
    int32_t ccsid;
  } pairCases[] = {
      {{697, 37}, 0x1100, 0, 0, 37},
      {{697, 37}, 0, 1, 3, 37},
      {{1172, 290, 370, 300}, 0x1301, 0, 0, 930},
      {{1172, 290, 370, 300}, 0x2100, 1, 2, 930},
      {{1172, 290, 0, 0}, 0x1301, 2, 2, -1},
      {{1172, 290, 370, 0}, 0x1301, 2, 1, -1},
      {{697, 4242}, 0x1100, 1, 1, -1},
      {{697, 37, 5}, 0, 5, 1, -1},
  };
  for (const auto& c : pairCases) {
    // n counts numbers, so two pairs are passed as 4.
    int32_t n = static_cast<int32_t>(c.pairs.size()), out = -1, esr = -1;
    CDRSCSP(c.pairs.data(), &n, &c.scheme, &out, &esr, &fb);
    EXPECT_FB(fb, c.status, c.reason) << c.pairs[1];
    EXPECT_EQ(out, c.ccsid) << c.pairs[1];
  }
}

TEST(CdraService, FeedBackSplitAndNoOp) {
  FeedBack in{}, fb{};
  in.status = 0x0800;
  in.reason = 3;
  int32_t status = 0, reason = 0;
  CDRXSRF(&in, &status, &reason, &fb);
  EXPECT_EQ(status, 2048);
  EXPECT_EQ(reason, 3);
  // The 16-bit status has its top bit set here and must come out as a negative 32-bit number, not
  // as 32768.
  in.status = 0x8000;
  CDRXSRF(&in, &status, &reason, &fb);
  EXPECT_LT(status, 0);
  FeedBack untouched;
  // Every byte is given a known value, so any write by CDRCVRT shows. The null arguments also show
  // that it reads none of its parameters.
  std::memset(&untouched, 0x5A, sizeof untouched);
  CDRCVRT(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr, &untouched);
  for (size_t i = 0; i < sizeof untouched; ++i)
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&untouched)[i], 0x5A);
}

// ---- A data folder of the test's own, in a fresh process -------------------------

void copyData(const std::string& to) {
  // The target is removed first, because cp -r into an existing folder would put the copy one
  // level deeper.
  std::system(("rm -rf '" + to + "' && cp -r '" + kData + "' '" + to + "'").c_str());
}

// Writes item 0, the data directory with its closing NUL (hence size + 1), and item 3, the number
// of tables kept after their last release. That number takes two bytes, low byte first: 1 is
// stored as 01 00.
void writeConfig(const std::string& folder, const std::string& directory, uint16_t tables) {
  VRecStorHandle* h = nullptr;
  if (CDRASRV_CfgHndlr_Open(&h, (folder + "/QHVCDRA.CFG").c_str(), VRECSTOR_CREATE) != 0)
    std::exit(10);
  uint8_t capacity[2] = {static_cast<uint8_t>(tables), static_cast<uint8_t>(tables >> 8)};
  CDRASRV_CfgHndlr_Put(h, 0, static_cast<uint32_t>(directory.size() + 1), directory.c_str());
  CDRASRV_CfgHndlr_Put(h, 3, 2, capacity);
  CDRASRV_CfgHndlr_Close(&h);
}

// Adds one method entry with both type numbers 0 and a single table item. It runs in a death
// test's child, where each failing step ends the process with its own exit code.
void addMethod(const std::string& folder, uint16_t from, uint16_t to, const char* method,
               const char* table, const char* type) {
  GccstResourceHandle* h = nullptr;
  if (GCCSTREG_Open(&h, (folder + "/QHVCDRAG").c_str(), 1) != 0) std::exit(11);
  GccstTableItem item{};
  std::snprintf(item.name, sizeof item.name, "%s", table);
  std::snprintf(item.type, sizeof item.type, "%s", type);
  GccstEntry* e = nullptr;
  GCCSTREG_EntryCreate(&e, from, 0, to, 0, 1, 1, method, 1, &item);
  if (GCCSTREG_AddGCCSTEntry(h, e) != 0) std::exit(12);
  GCCSTREG_EntryDestroy(&e);
  if (GCCSTREG_Close(&h, 0) != 0) std::exit(13);
}

CcsidPair pair(uint16_t cs, uint16_t cp) { return {cs, cp, {0, 0, 0, 0}}; }

// Adds a CCSID of scheme 0x1100 with one pad and one substitution item for each pair. n must match
// in all three Put calls. padFlag goes to the pads only; the substitution items always have flag
// 1.
void addCcsid(const std::string& folder, uint16_t ccsid, const std::vector<CcsidPair>& pairs,
              uint16_t padFlag) {
  CcsidResourceHandle* h = nullptr;
  if (CCSIDREG_Open(&h, (folder + "/QHVCDRAC").c_str(), 1) != 0) std::exit(14);
  CcsidEntry* e = nullptr;
  CCSIDREG_EntryCreate(&e, ccsid, 0x1100, 0, 1, 0);
  auto n = static_cast<uint16_t>(pairs.size());
  CCSIDREG_EntryPutCSCP(e, n, pairs.data());
  std::vector<CcsidControlDef> pads(n, CcsidControlDef{0x40, 1, padFlag});
  std::vector<CcsidControlDef> subs(n, CcsidControlDef{0x3F, 1, 1});
  CCSIDREG_EntryPutCntrl(e, 0, n, pads.data());
  CCSIDREG_EntryPutCntrl(e, 1, n, subs.data());
  if (CCSIDREG_AddCCSID(h, e) != 0) std::exit(15);
  CCSIDREG_EntryDestroy(&e);
  if (CCSIDREG_Close(&h, 0) != 0) std::exit(16);
}

// Checks in the child end the process with a code of their own, since the parent judges it by its
// exit status. Keep the codes distinct: they tell which check failed.
#define CHILD_EXPECT(cond, code) \
  if (!(cond)) std::exit(code)

// Builds the whole folder first and only then points CDRASRV at it, so the first service call of
// this process already sees the added entries and files. It does not return: it exits with 0 or
// with the code of the first failed check.
void customFolderChecks(const std::string& folder) {
  copyData(folder);
  writeConfig(folder, folder, 0);  // no retained tables
  // The data has no CCSID 4242. Without a method the pair gives 1/1, as MsciArgumentChecks shows;
  // this entry changes the answer to 1/6, but only for gccasn 0.
  addMethod(folder, 37, 4242, "CALG1", "T1_37_819", "1");
  addMethod(folder, 37, 300, "CALG1", "T1_MISSING", "1");
  addMethod(folder, 500, 300, "CALG1", "T1_DAMAGED", "1");
  addMethod(folder, 1047, 300, "CALG1", "T1_WRONGTYPE", "1");
  addMethod(folder, 290, 300, "NOSUCHMOD.CALG1", "T1_819_290", "1");
  addMethod(folder, 850, 300, "CALG9", "T1_819_850", "1");
  addMethod(folder, 864, 300, "CALG1", "../T1_864_850", "1");  // outside the folder
  // The file really exists at the path the entry names, so the 6/4 expected below cannot come from
  // a missing file.
  writeFile(folder + "/../T1_864_850.CTB", readFile(folder + "/T1_864_850.CTB"));
  addMethod(folder, 1256, 300, "CALG1", "T1_37_819", "XYZ.1");  // found by name when loaded
  addMethod(folder, 819, 300, "CALG1", "T1_819_850", "XYZ.1");   // not loaded: binds XYZ
  addCcsid(folder, 5000, {pair(1, 10), pair(2, 20), pair(3, 30)}, 0);
  writeFile(folder + "/T1_DAMAGED.CTB", std::string(30, '\0'));
  // The content is a whole table of another type under a T1 name. That must give 7/3, apart from
  // the 7/2 of the damaged file.
  writeFile(folder + "/T1_WRONGTYPE.CTB", readFile(folder + "/T2_U2_37.CTB"));
  setenv("CDRASRV", folder.c_str(), 1);

  struct Case {
    int32_t from, to, gccasn;
    uint16_t status, reason;
  } cases[] = {
      {37, 4242, 0, 1, 6}, {37, 4242, 1, 1, 1}, {37, 300, 0, 6, 4},  {500, 300, 0, 7, 2},
      {1047, 300, 0, 7, 3}, {290, 300, 0, 6, 3}, {850, 300, 0, 6, 3}, {864, 300, 0, 6, 4},
  };
  // Each case uses two codes, one for the feedback and one for the token. Eight cases take 20 to
  // 35 and stay below the 40 that follows.
  int code = 20;
  for (const auto& c : cases) {
    FeedBack fb{};
    Token t = open(c.from, c.to, &fb, 0, 0, c.gccasn);
    CHILD_EXPECT(fb.status == c.status && fb.reason == c.reason, code);
    CHILD_EXPECT(word(t) == 0xFFFFFFFFu, code + 1);
    code += 2;
  }
  // No tables kept loaded beyond failed attempts.
  CHILD_EXPECT(cdra::tablesLoadedCount() == 0, 40);
  // With no retained tables, a shared table goes at its last release.
  FeedBack fb{};
  // The two opens use different type numbers but the same table, so the loaded count is 1 and only
  // the second clean-up may bring it to 0.
  Token a = open(37, 819, &fb);
  Token b = open(37, 819, &fb, 1, 0);
  CHILD_EXPECT(fb.status == 0 && cdra::tablesLoadedCount() == 1, 41);
  CDRMSCC(&a, &fb);
  CHILD_EXPECT(cdra::tablesLoadedCount() == 1, 42);
  CDRMSCC(&b, &fb);
  CHILD_EXPECT(cdra::tablesLoadedCount() == 0 && cdra::tablesRetainedCount() == 0, 43);

  // A table is found by name alone: while 37->819 holds T1_37_819, a method that
  // names it with a type text of module XYZ shares it; unloaded, XYZ is bound.
  a = open(37, 819, &fb);
  b = open(1256, 300, &fb);
  CHILD_EXPECT(fb.status == 0 && cdra::tablesLoadedCount() == 1, 44);
  CDRMSCC(&b, &fb);
  CDRMSCC(&a, &fb);
  b = open(819, 300, &fb);
  CHILD_EXPECT(fb.status == 6 && fb.reason == 4, 45);

  // The list rule over three pairs, and a control item of flag 0.
  int32_t ccsid = 5000, n1 = 4, n2 = 0, list[6] = {};
  CDRGCSP(&ccsid, &n1, &n2, list, &fb);
  CHILD_EXPECT(fb.status == 4 && fb.reason == 1 && n2 == 6 && list[3] == 20, 46);
  CDRGCSP(&ccsid, &n1, &n2, list, &fb);
  CHILD_EXPECT(fb.status == 0 && n2 == 2 && list[0] == 3 && list[1] == 30, 47);
  CDRGCSP(&ccsid, &n1, &n2, list, &fb);
  CHILD_EXPECT(fb.status == 5 && fb.reason == 10, 48);
  int32_t sel = 0, room = 6, ctl[15] = {};
  n2 = 0;
  CDRGCTL(&ccsid, &sel, &room, &n2, ctl, &fb);
  // Three pad items of three numbers make n2 9 although there is room for six. The result is the
  // warning for flag 0, 1/4, and not the 4/1 that short room gives elsewhere.
  CHILD_EXPECT(fb.status == 1 && fb.reason == 4 && n2 == 9, 49);
  std::exit(0);
}

TEST(CdraServiceDeathTest, OwnDataFolderFreshProcess) {
  // This style runs the test program anew for the child, so the service starts without the tables
  // and settings that earlier tests left in this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string folder = scratchFolder("cdra_own_data_folder");
  EXPECT_EXIT(customFolderChecks(folder), ::testing::ExitedWithCode(0), "");
  // Only the parent gets here, as the child has exited. Removing the whole parent folder also
  // takes the table file written beside the data folder.
  removeScratch();
}

}  // namespace

namespace {

// With one retained slot, a newer table pushes the older one out: only the
// newer one is still found after its file is gone.
void retainedChecks(const std::string& folder) {
  copyData(folder);
  writeConfig(folder, folder, 1);
  setenv("CDRASRV", folder.c_str(), 1);
  FeedBack fb{};
  // Opening and closing each pair in turn loads its table and then offers it to the single slot.
  // The second, 500 to 37, is therefore the one that stays.
  for (auto [from, to] : {std::pair{37, 500}, std::pair{500, 37}}) {
    Token t = open(from, to, &fb);
    CHILD_EXPECT(fb.status == 0, 70);
    CDRMSCC(&t, &fb);
  }
  CHILD_EXPECT(cdra::tablesRetainedCount() == 1 && cdra::tablesLoadedCount() == 0, 71);
  // With both files gone, a successful open can only be served from the retained table.
  std::remove((folder + "/T1_37_500.CTB").c_str());
  std::remove((folder + "/T1_500_37.CTB").c_str());
  Token kept = open(500, 37, &fb);
  CHILD_EXPECT(fb.status == 0, 72);
  CHILD_EXPECT(convert(kept, "\xC1", 1, &fb) == "\xC1", 73);
  open(37, 500, &fb);
  CHILD_EXPECT(fb.status == 6 && fb.reason == 4, 74);
  CDRMSCC(&kept, &fb);
  std::exit(0);
}

TEST(CdraServiceDeathTest, RetainedTableCache) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string folder = scratchFolder("cdra_retained_folder");
  EXPECT_EXIT(retainedChecks(folder), ::testing::ExitedWithCode(0), "");
  removeScratch();
}

void traceChecks(const std::string& folder) {
  std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
  // The trace is written to the current directory, so the child moves into its own folder to find
  // CDRASRV.TRC there. The parent's directory does not change.
  if (chdir(folder.c_str()) != 0) std::exit(50);
  setenv("CDRASRV_API_TRACE", "", 1);  // set, even empty, switches the trace on
  FeedBack fb{};
  int32_t ccsid = 500, esel[4];
  CDRGESE(&ccsid, esel, &fb);
  CHILD_EXPECT(fb.status == 0, 51);
  Token t = open(37, 819, &fb);
  CHILD_EXPECT(fb.status == 0, 52);
  convert(t, "\xC1\xC2", 4, &fb);
  CDRMSCC(&t, &fb);
  // The second clean-up of the same token is deliberate: it produces the FeedBack 6:6 line looked
  // for below.
  CDRMSCC(&t, &fb);
  std::string trace = readFile(folder + "/CDRASRV.TRC");
  const char* wanted[] = {
      "Entry of =================== CDRGESE ====================\n",
      "ccsid              500  H'1F4'    B'11110100 00000001 00000000 00000000'\n",
      "Exit of -------------------- CDRGESE --------------------\n",
      "esel         [   0]     4352   H'1100'  ",
      "FeedBack     0:0\n",
      "Entry of =================== CDRMSCI ====================\n",
      "gccasn               0  H'0'  ",
      "String1    \n 00000 0000 C1 C2 ?? ?? ?? ?? ?? ??~?? ?? ?? ?? ?? ?? ?? ?? ..?????? ????????\n",
      "OutLength            2  H'2'  ",
      "Exit of -------------------- CDRMSCC --------------------\n",
      "FeedBack     6:6\n",
      "- - - - - - - - - - - - - - - - - - - - - - - - - - - - -\n\n",
  };
  int code = 60;
  // The exit code names the missing text: 60 is the first entry of the list, 71 the twelfth.
  for (const char* w : wanted) {
    if (trace.find(w) == std::string::npos) {
      std::fprintf(stderr, "missing in trace: %s\n%s", w, trace.c_str());
      std::exit(code);
    }
    ++code;
  }
  std::exit(0);
}

TEST(CdraServiceDeathTest, TraceOfCalls) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string folder = scratchFolder("cdra_trace_folder");
  EXPECT_EXIT(traceChecks(folder), ::testing::ExitedWithCode(0), "");
  removeScratch();
}

}  // namespace
