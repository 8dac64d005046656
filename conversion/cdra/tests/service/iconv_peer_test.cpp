// Every method of the built method table, code by code against glibc iconv, and
// two pairs against ICU's uconv. A code iconv converts comes out as iconv gives
// it; a code iconv refuses comes out as the target's substitution character with
// a 256/x warning at the position iconv's EILSEQ names.
#include <errno.h>
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "GCCSTREG.h"
#include "codepage_names.h"
#include "qhvcdra.h"
#include "test_support.h"

using namespace cdratest;

namespace {

const std::string kData = std::string(OUTPUT_DIR) + "/cdra-data";

// The constructor runs before main, so CDRASRV is set before any test makes its first service
// call. kData is defined above it in the same source file and is therefore already built.
struct UseBuiltData {
  UseBuiltData() { setenv("CDRASRV", kData.c_str(), 1); }
} useBuiltData;

// The shape decides how codes are listed and how output is checked. HostMixed brackets its
// double-byte runs with SO (0x0E) and SI (0x0F); PcMixed has no shifts and marks a double-byte
// code by its lead byte.
enum class Form { Single, Double, HostMixed, PcMixed, Ucs2 };

// Code pages whose converters give the peer's answers.
constexpr int kUcs2 = 13488;

// codePage is the number given to iconvName, which is not always the CCSID that peers() is keyed
// by: CCSID 300 is checked against 930.
struct Peer {
  int codePage;
  Form form;
  const char* iconvName() const { return cdra::iconvName(codePage); }
};

// Which converter answers for each CCSID of the data set (300 is the double-byte
// part of 930; 1200 is handled as UCS-2).
const std::map<int, Peer>& peers() {
  // Callers look CCSIDs up with at(), which throws for a number not listed. A method table entry
  // with a new CCSID therefore needs a row here and, if it is single-byte, one in substituteFor.
  static const std::map<int, Peer> m = {
      {37, {37, Form::Single}},           {500, {500, Form::Single}},
      {1047, {1047, Form::Single}},       {290, {290, Form::Single}},
      {819, {819, Form::Single}},         {850, {850, Form::Single}},
      {864, {864, Form::Single}},         {1256, {1256, Form::Single}},
      {300, {930, Form::Double}},         {930, {930, Form::HostMixed}},
      {939, {939, Form::HostMixed}},      {943, {943, Form::PcMixed}},
      {1200, {kUcs2, Form::Ucs2}},        {13488, {kUcs2, Form::Ucs2}},
  };
  return m;
}

// Result of iconv on one input: the output, or the offset where it refused.
struct IconvResult {
  // On refusal out is empty and failedAt is a zero-based offset into the input; on success
  // failedAt is 0 and has no meaning.
  bool ok;
  std::string out;
  size_t failedAt;
};

// Owns one descriptor and closes it once, so an object is used in place and not copied. One object
// serves many inputs, because each call starts by resetting the shift state.
class Iconv {
 public:
  // Between two code pages; not valid() when the table has no name for one.
  Iconv(int from, int to) : cd_(open(cdra::iconvName(from), cdra::iconvName(to))) {}
  ~Iconv() {
    if (valid()) iconv_close(cd_);
  }
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  IconvResult operator()(const std::string& in) {
    // A refusal inside a double-byte run leaves the descriptor shifted. Without this reset the
    // next code would be read in that state.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Any -1 from iconv counts as a refusal below, so the buffer must not run full. Four bytes for
    // each input byte cover a single byte that becomes SO, two bytes and SI; the 16 leave room for
    // the final shift.
    std::string out(in.size() * 4 + 16, '\0');
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    size_t rc = iconv(cd_, &ip, &il, &op, &ol);
    // iconv leaves ip at the start of the sequence it could not convert, so the distance from the
    // beginning is the offset of the refused code.
    if (rc == static_cast<size_t>(-1))
      return {false, "", static_cast<size_t>(ip - in.data())};
    // This call writes the closing SI when the target is a mixed host code page. expectedFor looks
    // for that byte and would otherwise find three bytes where it wants four.
    iconv(cd_, nullptr, nullptr, &op, &ol);
    out.resize(static_cast<size_t>(op - out.data()));
    return {true, out, 0};
  }

 private:
  // iconv_open takes the target first, hence the swapped arguments. A missing name gives the same
  // value as a failed open, so valid() covers both.
  static iconv_t open(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return reinterpret_cast<iconv_t>(-1);
    return iconv_open(to, from);
  }
  iconv_t cd_;
};

struct Pair {
  int from, to;
  std::string method;
};

// A table that does not open gives an empty list. The caller's minimum of 100 pairs turns that
// into a failure instead of a loop that checks nothing.
std::vector<Pair> methodPairs() {
  std::vector<Pair> pairs;
  GccstResourceHandle* h = nullptr;
  if (GCCSTREG_Open(&h, (kData + "/QHVCDRAG").c_str(), 0) != 0) return pairs;
  GccstEntry* e = nullptr;
  while (GCCSTREG_Next(h, &e) == 0) {
    uint16_t c1, t1, c2, t2, g;
    uint8_t d;
    const char* method = nullptr;
    GCCSTREG_EntryGetKeyValues(e, &c1, &t1, &c2, &t2, &d, &g);
    GCCSTREG_EntryGetMethod(e, &method);
    // Only entries with both type numbers 0 are kept, because Conversion opens its pairs with
    // zeros. The method text is copied into the Pair here, before the entry is destroyed.
    if (t1 == 0 && t2 == 0) pairs.push_back({c1, c2, method});
    GCCSTREG_EntryDestroy(&e);
  }
  GCCSTREG_Close(&h, 0);
  return pairs;
}

// Holds one open conversion: CDRMSCI in the constructor, CDRMSCC in the destructor. A failed open
// is recorded as a test failure but does not stop the test.
struct Conversion {
  Token token{};
  explicit Conversion(int32_t from, int32_t to) {
    FeedBack fb{};
    int32_t zero = 0;
    CDRMSCI(&from, &zero, &to, &zero, &zero, &token, &fb);
    EXPECT_EQ(fb.status, 0) << from << "->" << to << " reason " << fb.reason;
  }
  ~Conversion() {
    FeedBack fb{};
    CDRMSCC(&token, &fb);
  }
  std::string run(const std::string& in, FeedBack* fb, int32_t* errorByte,
                  int32_t room = 0) const {
    // A room of 0 asks for the default, twice the input plus 8: one byte gets 10, enough for SO, a
    // pair and SI.
    if (room == 0) room = static_cast<int32_t>(in.size() * 2 + 8);
    std::string out(static_cast<size_t>(room), '\0');
    // outLength starts at 0, so a call that leaves it alone yields an empty string.
    int32_t l1 = static_cast<int32_t>(in.size()), outLength = 0;
    CDRMSCP(&token, reinterpret_cast<const uint8_t*>(in.data()), &l1, &room,
            reinterpret_cast<uint8_t*>(out.data()), &outLength, errorByte, fb);
    return out.substr(0, static_cast<size_t>(outLength));
  }
};

// One code: what the service is given and what iconv is given.
struct Code {
  // The two strings differ only for Form::Double: the service gets the bare pair 44 5A, while
  // iconv, working as 930, needs 0E 44 5A 0F.
  std::string service, peer;
  bool dbcs;
};

std::vector<Code> codesOf(int ccsid) {
  const Peer& p = peers().at(ccsid);
  std::vector<Code> codes;
  auto byte = [](int b) { return std::string(1, static_cast<char>(b)); };
  auto two = [](int f, int s) { return std::string{static_cast<char>(f), static_cast<char>(s)}; };
  switch (p.form) {
    case Form::Single:
      for (int b = 0; b < 256; ++b) codes.push_back({byte(b), byte(b), false});
      break;
    case Form::Ucs2:
      // The high byte goes first, so 0x0041 becomes 00 41. All 65536 values are listed, including
      // those iconv refuses, since refusals are checked too.
      for (int u = 0; u < 65536; ++u) codes.push_back({two(u >> 8, u & 0xFF), two(u >> 8, u & 0xFF), true});
      break;
    case Form::Double:
      // Both bytes run from 0x40 to 0xFE, which makes 191 x 191 = 36481 codes.
      for (int f = 0x40; f < 0xFF; ++f)
        for (int s = 0x40; s < 0xFF; ++s)
          codes.push_back({two(f, s), "\x0E" + two(f, s) + "\x0F", true});
      break;
    case Form::HostMixed:
      // SO and SI alone change the shift state and stand for no character, so they are left out as
      // single codes.
      for (int b = 0; b < 256; ++b)
        if (b != 0x0E && b != 0x0F) codes.push_back({byte(b), byte(b), false});
      for (int f = 0x40; f < 0xFF; ++f)
        for (int s = 0x40; s < 0xFF; ++s) {
          std::string c = "\x0E" + two(f, s) + "\x0F";
          codes.push_back({c, c, true});
        }
      break;
    case Form::PcMixed: {
      for (int b = 0; b < 256; ++b) {
        iconv_t cd = iconv_open(cdra::iconvName(kUcs2), p.iconvName());
        char in[1] = {static_cast<char>(b)}, out[8];
        char *ip = in, *op = out;
        size_t il = 1, ol = sizeof out;
        // A lone lead byte is an incomplete sequence, which iconv reports as EINVAL. An invalid
        // byte gives EILSEQ and stays a single-byte code. The descriptor is opened afresh for each
        // byte, so no state carries over.
        bool lead = iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) && errno == EINVAL;
        iconv_close(cd);
        if (!lead) {
          codes.push_back({byte(b), byte(b), false});
          continue;
        }
        // Every trail byte is tried, valid or not, so that pairs iconv refuses are covered as
        // well.
        for (int s = 0; s < 256; ++s) codes.push_back({two(b, s), two(b, s), true});
      }
      break;
    }
  }
  return codes;
}

// Whether a method can write iconv's output for a code, and what it writes then.
bool expectedFor(const std::string& method, Form to, bool dbcs, const std::string& out,
                 std::string* expected) {
  *expected = out;
  switch (to) {
    case Form::Single: return out.size() == 1;
    case Form::Ucs2: return out.size() == 2;
    case Form::Double:
      // The target CCSID 300 is checked through 930, whose output is bracketed. 0E 44 5A 0F is
      // accepted and cut to 44 5A, the form the service writes.
      if (out.size() != 4 || out[0] != 0x0E || out[3] != 0x0F) return false;
      *expected = out.substr(1, 2);
      return true;
    case Form::HostMixed:
      // CALG4 keeps the width of its input: a single-byte code must give one byte, a double-byte
      // code a bracketed pair. The other methods may write either, but not a pair whose first byte
      // is 0.
      if (method == "CALG4" && !dbcs) return out.size() == 1;
      if (method == "CALG4") return out.size() == 4 && out[0] == 0x0E;
      return out.size() == 1 || (out.size() == 4 && out[0] == 0x0E && out[1] != 0);
    case Form::PcMixed: return out.size() == (dbcs ? 2u : 1u);
  }
  return false;
}

// The substitute depends on the target and, for mixed targets, on the width of the source code.
// For a mixed host target only CALG4 writes a double-byte one, and only for a double-byte code.
std::string substituteFor(const std::string& method, int to, bool dbcs) {
  Form f = peers().at(to).form;
  if (f == Form::Ucs2) return "\xFF\xFD";
  if (f == Form::Double) return "\xFE\xFE";
  if (f == Form::PcMixed) return dbcs ? "\xFC\xFC" : "\x7F";
  if (f == Form::HostMixed) return method == "CALG4" && dbcs ? "\x0E\xFE\xFE\x0F" : "\x3F";
  static const std::map<int, std::string> subs = {{37, "\x3F"},  {500, "\x3F"}, {1047, "\x3F"},
                                                  {290, "\x3F"}, {819, "\x1A"}, {850, "\x7F"},
                                                  {864, "\x1A"}, {1256, "\x1A"}};
  return subs.at(to);
}

TEST(CdraIconvPeer, EveryMethodCodeByCode) {
  std::vector<Pair> pairs = methodPairs();
  // Guards against a table that is missing or nearly empty, with which the loop below would pass
  // without checking much.
  ASSERT_GE(pairs.size(), 100u);
  std::set<std::string> methodsSeen;
  std::map<std::pair<int, int>, bool> clean;  // pair converted every code without substitution
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::to_string(p.from) + "->" + std::to_string(p.to) + " " + p.method);
    methodsSeen.insert(p.method);
    const Peer& from = peers().at(p.from);
    const Peer& to = peers().at(p.to);
    Iconv peer(from.codePage, to.codePage);
    ASSERT_TRUE(peer.valid());
    Conversion conv(p.from, p.to);
    int mismatches = 0, refused = 0, shapes = 0, checked = 0;
    for (const Code& c : codesOf(p.from)) {
      FeedBack fb{};
      int32_t errorByte = 0;
      std::string got = conv.run(c.service, &fb, &errorByte);
      IconvResult r = peer(c.peer);
      std::string expected;
      // A code ends in one of three ways: iconv's output can be written by the method, iconv
      // refuses it (refused), or iconv converts it to a shape the method cannot write (shapes).
      // The last two must both give the substitute and a warning.
      bool representable = r.ok && expectedFor(p.method, to.form, c.dbcs, r.out, &expected);
      ++checked;
      if (representable) {
        if (got != expected || fb.status != 0) ++mismatches;
        // Only the first three mismatches of a pair are printed; all of them are counted and fail
        // the check after the loop.
        if (mismatches && mismatches < 4 && (got != expected || fb.status != 0))
          ADD_FAILURE() << "code " << testing::PrintToString(c.service) << " gave "
                        << testing::PrintToString(got) << " status " << fb.status
                        << ", iconv " << testing::PrintToString(expected);
        continue;
      }
      r.ok ? ++shapes : ++refused;
      // Refused or not writable by the method: the substitution character.
      std::string sub = substituteFor(p.method, p.to, c.dbcs);
      uint16_t reason = p.method == "CALG5" ? 1 : 2;
      // Positions count from 1. When iconv converted the code but the method cannot write it, the
      // code's own first byte is expected: 1 for a bare code, 2 when an SO comes first.
      int32_t position = static_cast<int32_t>(r.ok ? (c.service[0] == 0x0E ? 1 : 0) : r.failedAt) + 1;
      if (!r.ok && from.form == Form::Double) --position;  // iconv was given the SO too
      // Converting through an intermediate step, iconv rewinds to the SO that
      // opened the run; the code itself starts after it.
      if (!r.ok && from.form == Form::HostMixed && c.peer[r.failedAt] == 0x0E) ++position;
      bool good = got == sub && fb.status == 256 && fb.reason == reason && errorByte == position;
      if (!good && ++mismatches < 4)
        ADD_FAILURE() << "code " << testing::PrintToString(c.service) << " gave "
                      << testing::PrintToString(got) << " " << fb.status << "/" << fb.reason
                      << " at " << errorByte << ", expected substitute at " << position;
    }
    EXPECT_EQ(mismatches, 0);
    // Only a pair with no substitution at all can be reversed, so the round trips below choose
    // from this map.
    clean[{p.from, p.to}] = refused == 0 && shapes == 0;
    RecordProperty(std::to_string(p.from) + "_" + std::to_string(p.to),
                   std::to_string(checked) + " codes, " + std::to_string(refused) +
                       " refused by iconv, " + std::to_string(shapes) + " not writable");
  }
  EXPECT_EQ(methodsSeen.size(), 8u);
  // Round trips of single-byte pairs that substitute nothing either way.
  int roundTrips = 0;
  for (const auto& [key, ok] : clean) {
    // The source must be single-byte and the reverse pair must exist and be clean too; otherwise
    // some byte would come back as a substitute.
    if (!ok || peers().at(key.first).form != Form::Single) continue;
    auto back = clean.find({key.second, key.first});
    if (back == clean.end() || !back->second) continue;
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    Conversion there(key.first, key.second), home(key.second, key.first);
    FeedBack fb{};
    int32_t err = 0;
    EXPECT_EQ(home.run(there.run(all, &fb, &err), &fb, &err), all) << key.first << "<->" << key.second;
    ++roundTrips;
  }
  // Each couple of code pages is visited from both sides, so three couples are enough to reach 6.
  EXPECT_GE(roundTrips, 6);
}

TEST(CdraIconvPeer, WholeStringsStopWhereIconvStops) {
  // 256 bytes of 850 to 37 in one call: the first substitute is where iconv's
  // EILSEQ points, and the rest is converted.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (auto [from, to] : {std::pair{850, 37}, std::pair{1256, 864}, std::pair{864, 1256}}) {
    Iconv peer(peers().at(from).codePage, peers().at(to).codePage);
    IconvResult r = peer(all);
    ASSERT_FALSE(r.ok);
    Conversion conv(from, to);
    FeedBack fb{};
    int32_t err = 0;
    std::string got = conv.run(all, &fb, &err);
    // Every input byte gives one output byte, a substitute included, so the length shows that
    // conversion went on past the first refusal.
    EXPECT_EQ(got.size(), 256u);
    EXPECT_EQ(fb.status, 256);
    EXPECT_EQ(err, static_cast<int32_t>(r.failedAt) + 1) << from << "->" << to;
    // A refusal returns no output, so the part before it is converted again by itself to have
    // something to compare with.
    IconvResult head = peer(all.substr(0, r.failedAt));
    ASSERT_TRUE(head.ok);
    EXPECT_EQ(got.substr(0, r.failedAt), head.out);
  }
  // A mixed host string to UCS-2 and back.
  Iconv toU(930, kUcs2);
  // Two single bytes, a shifted run of two double-byte codes, and one more single byte. This
  // crosses both shifts, and the way back must put SO and SI in the same places.
  std::string host = "\xC1\xC2\x0E\x44\x5A\x45\x41\x0F\xC3";
  IconvResult r = toU(host);
  ASSERT_TRUE(r.ok);
  Conversion there(930, 1200), back(1200, 930);
  FeedBack fb{};
  int32_t err = 0;
  std::string u = there.run(host, &fb, &err);
  EXPECT_EQ(u, r.out);
  EXPECT_EQ(back.run(u, &fb, &err), host);
}

// ICU's converters take the same code page names as iconv.
std::string runUconv(int fromCodePage, int toCodePage, const std::string& in) {
  const char* from = cdra::iconvName(fromCodePage);
  const char* to = cdra::iconvName(toCodePage);
  if (from == nullptr || to == nullptr) return "";
  std::string inPath = std::string(::testing::TempDir()) + "uconv_in_" + std::to_string(getpid());
  writeFile(inPath, in);
  // With the stop callback uconv ends at a code it cannot map instead of substituting. The short
  // output then differs from iconv's, and the caller skips that code.
  std::string cmd = std::string("uconv --callback stop -f ") + from + " -t " + to + " '" + inPath +
                    "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  std::remove(inPath.c_str());
  return out;
}

TEST(CdraUconvPeer, OneSingleAndOneDoubleBytePair) {
  ASSERT_EQ(std::system("command -v uconv >/dev/null"), 0) << "uconv (icu-devtools) is missing";
  // 037 to 819, one byte at a time where ICU and iconv agree.
  Conversion sb(37, 819);
  Iconv iconvSb(37, 819);
  int agreed = 0;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // All 256 bytes go through one uconv process, and each output byte is then matched to its input
  // by index.
  std::string icu = runUconv(37, 819, all);
  ASSERT_EQ(icu.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    IconvResult r = iconvSb(std::string(1, static_cast<char>(b)));
    // Where the two peers disagree there is no agreed answer, so the byte is skipped. The minimum
    // of 250 keeps the skipping from emptying the test.
    if (!r.ok || r.out[0] != icu[static_cast<size_t>(b)]) continue;
    FeedBack fb{};
    int32_t err = 0;
    EXPECT_EQ(sb.run(std::string(1, static_cast<char>(b)), &fb, &err), r.out) << b;
    ++agreed;
  }
  EXPECT_GE(agreed, 250);
  // The double-byte codes of 939 to UCS-2 where ICU and iconv agree.
  Conversion db(939, 1200);
  Iconv iconvDb(939, kUcs2);
  int dbAgreed = 0;
  // Each code iconv accepts starts a uconv process, so the test ends after 200 agreed codes. The
  // step of 3 moves through the first bytes faster if a row yields few.
  for (int f = 0x41; f < 0xFF; f += 3) {
    for (int s = 0x41; s < 0xFF; ++s) {
      std::string code = {'\x0E', static_cast<char>(f), static_cast<char>(s), '\x0F'};
      IconvResult r = iconvDb(code);
      if (!r.ok) continue;
      std::string icuOut = runUconv(939, 1200, code);
      if (icuOut != r.out) continue;
      FeedBack fb{};
      int32_t err = 0;
      EXPECT_EQ(db.run(code, &fb, &err), r.out) << f << " " << s;
      if (++dbAgreed >= 200) break;
    }
    // The break above leaves only the inner loop; this one ends the outer loop.
    if (dbAgreed >= 200) break;
  }
  EXPECT_GE(dbAgreed, 200);
}

}  // namespace
