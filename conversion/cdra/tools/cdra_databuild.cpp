// Builds the conversion service's data from the system's iconv: the CCSID
// resource (QHVCDRAC.r/.i), the conversion-method table (QHVCDRAG.r) and the
// conversion tables (*.CTB) for a set of single-byte, double-byte, mixed and
// UCS-2 CCSIDs. Every table entry is what iconv gives for that one code; a code
// iconv refuses, or converts to a shape the method cannot write, becomes the
// target's substitution character with its indicator set.
//
// Usage: cdra_databuild <output folder>
#include <errno.h>
#include <iconv.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CCSIDREG.h"
#include "GCCSTREG.h"
#include "bytes.h"
#include "codepage_names.h"
#include "usage.h"

namespace {

using Bytes = std::string;

// Two of these values steer the code: Ucs2 in tag() and PcMixed in hostDoubleTo(). The shape of a
// table otherwise follows from which builder main calls.
enum class Form { Single, Double, HostMixed, PcMixed, Ucs2 };

// The code page whose converter builds the tables of UCS-2 data.
constexpr int kUcs2 = 13488;

// The library name of a code page; a code page without one ends the build.
const char* iconvNameOf(int codePage) {
  const char* name = cdra::iconvName(codePage);
  if (name == nullptr) {
    std::fprintf(stderr, "iconv cannot convert code page %d: no library name for it\n", codePage);
    std::exit(1);
  }
  return name;
}

// The three lists run in parallel: item 0 of pads and subs belongs to pairs[0], item 1 to
// pairs[1]. writeResource passes pairs.size() as the count for all three, so pads and subs need at
// least as many items as pairs. In mixed CCSIDs item 0 is the single-byte value and item 1 the
// double-byte one, an order the table builders rely on.
struct Ccsid {
  uint16_t ccsid;
  uint16_t scheme;
  int codePage;  // whose converter builds this CCSID's tables
  Form form;
  std::vector<CcsidPair> pairs;
  std::vector<CcsidControlDef> pads;
  std::vector<CcsidControlDef> subs;
  const char* iconvName() const { return iconvNameOf(codePage); }
};

CcsidControlDef one(uint32_t v) { return {v, 1, 1}; }
// The two bytes are held as one number, high byte first: 0x8140 stands for the bytes 81 40, as
// subPair() writes them.
CcsidControlDef two(uint32_t v) { return {v, 2, 1}; }
CcsidPair pair(uint16_t cs, uint16_t cp) { return {cs, cp, {0, 0, 0, 0}}; }

// Built on the first call and kept for the whole run, so references into it stay valid. An entry
// added here goes into the CCSID resource, but gets tables and methods only when main names it
// too.
const std::vector<Ccsid>& ccsids() {
  // CCSID 300 is the double-byte part of code page 930, and CCSID 1200 is handled
  // as UCS-2 (no surrogate pairs), so both are built from those converters.
  static const std::vector<Ccsid> all = {
      {37, 0x1100, 37, Form::Single, {pair(697, 37)}, {one(0x40)}, {one(0x3F)}},
      {500, 0x1100, 500, Form::Single, {pair(697, 500)}, {one(0x40)}, {one(0x3F)}},
      {1047, 0x1100, 1047, Form::Single, {pair(697, 1047)}, {one(0x40)}, {one(0x3F)}},
      {290, 0x1100, 290, Form::Single, {pair(1172, 290)}, {one(0x40)}, {one(0x3F)}},
      {819, 0x4100, 819, Form::Single, {pair(697, 819)}, {one(0x20)}, {one(0x1A)}},
      {850, 0x2100, 850, Form::Single, {pair(980, 850)}, {one(0x20)}, {one(0x7F)}},
      {864, 0x2100, 864, Form::Single, {pair(235, 864)}, {one(0x20)}, {one(0x1A)}},
      {1256, 0x4105, 1256, Form::Single, {pair(1461, 1256)}, {one(0x20)}, {one(0x1A)}},
      {300, 0x1200, 930, Form::Double, {pair(370, 300)}, {two(0x4040)}, {two(0xFEFE)}},
      {930, 0x1301, 930, Form::HostMixed, {pair(1172, 290), pair(370, 300)},
       {one(0x40), two(0x4040)}, {one(0x3F), two(0xFEFE)}},
      {939, 0x1301, 939, Form::HostMixed, {pair(1172, 1027), pair(370, 300)},
       {one(0x40), two(0x4040)}, {one(0x3F), two(0xFEFE)}},
      {943, 0x2300, 943, Form::PcMixed, {pair(1172, 897), pair(370, 941)},
       {one(0x20), two(0x8140)}, {one(0x7F), two(0xFCFC)}},
      {1200, 0x7200, kUcs2, Form::Ucs2, {pair(1400, 1200)}, {two(0x0020)}, {two(0xFFFD)}},
      {13488, 0x7200, kUcs2, Form::Ucs2, {pair(1400, 13488)}, {two(0x0020)}, {two(0xFFFD)}},
  };
  return all;
}

// Ends the build for a number not in the list, so callers use the result unchecked. The reference
// points into the static list and may be kept.
const Ccsid& find(uint16_t c) {
  for (const Ccsid& x : ccsids())
    if (x.ccsid == c) return x;
  std::fprintf(stderr, "unknown CCSID %u\n", c);
  std::exit(1);
}

// One code converted by iconv, with the shift state flushed; false when iconv
// refuses it.
class Converter {
 public:
  Converter(const char* from, const char* to) {
    // iconv_open takes the target first, the reverse of this constructor's order.
    cd_ = iconv_open(to, from);
    // iconv_open reports failure as the value -1 cast to iconv_t, not as a null pointer.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      std::fprintf(stderr, "iconv cannot convert %s to %s\n", from, to);
      std::exit(1);
    }
  }
  ~Converter() { iconv_close(cd_); }
  bool operator()(const Bytes& in, Bytes* out) {
    // Puts the converter back into its initial shift state. One object converts thousands of codes
    // in turn, and a refused or half-read code would otherwise affect the next one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[64];
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    char* op = buf;
    size_t ol = sizeof buf;
    // A result of -1 covers invalid and incomplete input and a full buffer. Input left over also
    // counts as a refusal, since the table entry must stand for the whole code.
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return false;
    // The flush writes the closing shift of a stateful target. A host double-byte result such as
    // 0E 42 C1 gets its final 0F here, and without it asHostDouble() would refuse the three bytes.
    if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return false;
    // Reached on success alone, so after a false return *out still has its earlier content.
    out->assign(buf, static_cast<size_t>(op - buf));
    return true;
  }

 private:
  // Owned by this object and closed in its destructor. Pass a Converter by reference, as
  // fillRows() does, because a copy would close the same descriptor twice.
  iconv_t cd_;
};

// Shift-out opens a run of double-byte codes in host mixed data and shift-in returns to single
// bytes.
constexpr char SO = 0x0E, SI = 0x0F;

// High byte first: 0x20AC becomes the bytes 20 AC.
Bytes ucs2(unsigned u) {
  Bytes b;
  bytes::put16be(b, static_cast<uint16_t>(u));
  return b;
}
// A host mixed converter starts in single-byte state, so a double-byte code has to be framed to be
// read as one: (0x42, 0xC1) becomes 0E 42 C1 0F.
Bytes dbcsHost(unsigned f, unsigned s) {
  return {SO, static_cast<char>(f), static_cast<char>(s), SI};
}

// Output shapes the methods write.
bool asSingle(const Bytes& out, uint8_t* b) {
  // Empty output, as from a code that merely changes the shift state, is refused here along with
  // longer output. *b is then left unset and the caller must fill it.
  if (out.size() != 1) return false;
  *b = static_cast<uint8_t>(out[0]);
  return true;
}
// Accepts exactly one framed double-byte code and drops the shifts, so 0E 42 C1 0F gives 42 C1. A
// character the host page writes as a single byte fails on length.
bool asHostDouble(const Bytes& out, uint8_t v[2]) {
  if (out.size() != 4 || out[0] != SO || out[3] != SI) return false;
  v[0] = static_cast<uint8_t>(out[1]);
  v[1] = static_cast<uint8_t>(out[2]);
  return true;
}
// Serves both UCS-2 and PC double-byte output and checks length alone. A four-byte result is
// refused and ends up as a substitution.
bool asTwo(const Bytes& out, uint8_t v[2]) {
  if (out.size() != 2) return false;
  v[0] = static_cast<uint8_t>(out[0]);
  v[1] = static_cast<uint8_t>(out[1]);
  return true;
}

// ---- Table files ---------------------------------------------------------------

Bytes header(uint8_t type) {
  // The type goes in byte 0 and ten characters in bytes 1 to 10, without a terminator; the
  // remaining nine bytes stay zero.
  Bytes h(20, '\0');
  h[0] = static_cast<char>(type);
  std::memcpy(&h[1], "CDRA iconv", 10);
  return h;
}

Bytes nameBlock(const std::string& a, const std::string& b) {
  // Two fields of 11 bytes. Names are cut to 10 characters, so bytes 10 and 21 stay zero and end
  // each name.
  Bytes n(22, '\0');
  std::memcpy(&n[0], a.data(), a.size() < 10 ? a.size() : 10);
  std::memcpy(&n[11], b.data(), b.size() < 10 ? b.size() : 10);
  return n;
}

// Set by main before the first table is built; the table files, the resource and the method table
// all go below it.
std::string outDir;

void writeFile(const std::string& name, const Bytes& bytes) {
  std::ofstream f(outDir + "/" + name, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
    std::exit(1);
  }
}

void writeType1(const std::string& name, const uint8_t table[256], const uint8_t ind[256],
                const std::string& a, const std::string& b) {
  Bytes f = header(0);
  bytes::put32(f, 512);
  // The data starts at 40: 20 header bytes plus five 4-byte fields. With 512 data bytes the names
  // start at 552, and their 22 bytes bring the end of the file to 574, which is 512 + 62. Changing
  // any part means changing these sums.
  bytes::put32(f, 40);
  bytes::put32(f, 512 + 40);
  bytes::put32(f, 0);
  bytes::put32(f, 512 + 62);
  f.append(reinterpret_cast<const char*>(table), 256);
  f.append(reinterpret_cast<const char*>(ind), 256);
  f += nameBlock(a, b);
  writeFile(name + ".CTB", f);
}

// Same layout and offsets as writeType1, but the 512 data bytes are 256 two-byte values, which
// leaves no room for indicators.
void writeType1U(const std::string& name, const uint8_t table[512], const std::string& a,
                 const std::string& b) {
  Bytes f = header(3);
  bytes::put32(f, 512);
  bytes::put32(f, 40);
  bytes::put32(f, 512 + 40);
  bytes::put32(f, 0);
  bytes::put32(f, 512 + 62);
  f.append(reinterpret_cast<const char*>(table), 512);
  f += nameBlock(a, b);
  writeFile(name + ".CTB", f);
}

// Rows of a double-byte table: identical rows are stored once and shared.
struct RowStore {
  Bytes data;
  std::map<Bytes, int32_t> seen;
  // Returns the row's offset in data. A first 512-byte row gets 0, the same row again gets 0, and
  // the next different one gets 512. Value rows and 256-byte indicator rows can share one store,
  // because rows of different length never compare equal.
  int32_t add(const Bytes& row) {
    auto it = seen.find(row);
    if (it != seen.end()) return it->second;
    auto at = static_cast<int32_t>(data.size());
    data += row;
    seen.emplace(row, at);
    return at;
  }
};

struct DoubleRows {
  Bytes rows[256];  // 512 bytes each, or empty for no row
  Bytes ind[256];   // 256 bytes each
};

void writeType2(const std::string& name, const DoubleRows& t, const std::string& a,
                const std::string& b) {
  RowStore store;
  int32_t rowAt[256], indAt[256];
  // A missing row is marked by -1 in both offset lists. Value rows are all added before the
  // indicator rows, so the indicators follow them in the data.
  for (int f = 0; f < 256; ++f) rowAt[f] = t.rows[f].empty() ? -1 : store.add(t.rows[f]);
  for (int f = 0; f < 256; ++f) indAt[f] = t.rows[f].empty() ? -1 : store.add(t.ind[f]);
  // Taken after the last add(), since the offsets written below depend on the final size.
  auto size = static_cast<uint32_t>(store.data.size());
  Bytes f = header(1);
  bytes::put32(f, size);
  // Start of the data: 20 header bytes, three 4-byte fields, 256 pairs of 4-byte offsets (2048)
  // and three more fields make 2092. The names follow the data, and 22 bytes later, at size +
  // 2114, the file ends.
  bytes::put32(f, 2092);
  bytes::put32(f, 1);
  for (int i = 0; i < 256; ++i) {
    bytes::put32(f, static_cast<uint32_t>(rowAt[i]));
    bytes::put32(f, static_cast<uint32_t>(indAt[i]));
  }
  bytes::put32(f, size + 2092);
  bytes::put32(f, 0);
  bytes::put32(f, size + 2114);
  f += store.data;
  f += nameBlock(a, b);
  writeFile(name + ".CTB", f);
}

void writeType2A(const std::string& name, const uint8_t single[256], const uint8_t singleInd[256],
                 const bool lead[256], const DoubleRows& t, const std::string& a,
                 const std::string& b) {
  RowStore store;
  // The single-byte values sit at offset 0 and their indicators at 256. They bypass add(), so no
  // double-byte row is ever shared with them, and the first lead byte's row lands at 512.
  store.data.append(reinterpret_cast<const char*>(single), 256);
  store.data.append(reinterpret_cast<const char*>(singleInd), 256);
  int32_t rowAt[256], indAt[256];
  // Bytes that are not lead bytes all point at the single-byte values (0) and indicators (256);
  // their rows in t are not stored.
  for (int f = 0; f < 256; ++f) rowAt[f] = lead[f] ? store.add(t.rows[f]) : 0;
  for (int f = 0; f < 256; ++f) indAt[f] = lead[f] ? store.add(t.ind[f]) : 256;
  auto size = static_cast<uint32_t>(store.data.size());
  Bytes f = header(2);
  bytes::put32(f, size);
  bytes::put32(f, 2604);
  f.push_back(1);
  f.push_back(1);
  for (int i = 0; i < 256; ++i) {
    f.push_back(lead[i] ? 2 : 1);
    f.push_back(lead[i] ? 2 : 1);
  }
  // 542 bytes are written so far: 20 + 8 + 2 + 512. These two bring the offset list to 544, a
  // multiple of four, and are counted in the 2604 where the data starts: 544 + 2048 + 12.
  f.append(2, '\0');
  for (int i = 0; i < 256; ++i) {
    bytes::put32(f, static_cast<uint32_t>(rowAt[i]));
    bytes::put32(f, static_cast<uint32_t>(indAt[i]));
  }
  bytes::put32(f, size + 2604);
  bytes::put32(f, 0);
  bytes::put32(f, size + 2648);
  f += store.data;
  // Two name blocks of 22 bytes, which is why the end above is size + 2648 and not size + 2626.
  f += nameBlock(a, b) + nameBlock(a, b);
  writeFile(name + ".CTB", f);
}

// ---- Tables per method ----------------------------------------------------------

std::string tag(const Ccsid& c) { return c.form == Form::Ucs2 ? "U2" : std::to_string(c.ccsid); }

// For mixed CCSIDs item 0 is the single-byte substitution. The item is not range-checked, here or
// in subPair().
uint8_t subByte(const Ccsid& c, int item = 0) { return static_cast<uint8_t>(c.subs[item].value); }
void subPair(const Ccsid& c, int item, uint8_t v[2]) {
  bytes::wr16be(v, static_cast<uint16_t>(c.subs[item].value));
}

// Single bytes of `from` (CALG1, and the single-byte part of CALG3).
std::string singleTable(const Ccsid& from, const Ccsid& to, const std::string& name) {
  Converter conv(from.iconvName(), to.iconvName());
  uint8_t table[256], ind[256];
  for (int b = 0; b < 256; ++b) {
    Bytes out;
    // asSingle() runs only after a successful conversion and writes the entry itself. On any
    // failure the next lines put in the substitution and set the indicator to 1.
    bool ok = conv(Bytes(1, static_cast<char>(b)), &out) && asSingle(out, &table[b]);
    if (!ok) table[b] = subByte(to);
    ind[b] = ok ? 0 : 1;
  }
  writeType1(name, table, ind, from.iconvName(), to.iconvName());
  // The name goes back without the .CTB that the writer adds, in the form the method table lists.
  return name;
}

std::string singleToUcs2(const Ccsid& from, const Ccsid& to) {
  std::string name = "T1U_" + tag(from) + "_U2";
  Converter conv(from.iconvName(), to.iconvName());
  uint8_t table[512];
  for (int b = 0; b < 256; ++b) {
    Bytes out;
    // Byte b owns the slot at 2 * b, so 0x41 is at 130 and 131. asTwo() fills it on success, and
    // otherwise the target's substitution does.
    if (!(conv(Bytes(1, static_cast<char>(b)), &out) && asTwo(out, &table[2 * b])))
      subPair(to, 0, &table[2 * b]);
  }
  writeType1U(name, table, from.iconvName(), to.iconvName());
  return name;
}

// A double-byte table from a function giving, for each code (f, s), the source
// bytes to convert and how to read iconv's output as a table value.
template <class Source, class Read>
void fillRows(DoubleRows& t, Converter& conv, const uint8_t sub[2], Source source, Read read) {
  for (int f = 0; f < 256; ++f) {
    // All 256 rows are created, so after this function none is empty. Indicators start at 0 and
    // are set only for refused codes.
    t.rows[f].assign(512, '\0');
    t.ind[f].assign(256, '\0');
    for (int s = 0; s < 256; ++s) {
      Bytes out;
      uint8_t v[2];
      bool ok = conv(source(f, s), &out) && read(out, v);
      // read() may have left v unset, so both bytes are replaced.
      if (!ok) {
        v[0] = sub[0];
        v[1] = sub[1];
        t.ind[f][s] = 1;
      }
      // Code 0x42C1 goes to row 0x42, bytes 386 and 387, with its indicator at 193.
      t.rows[f][2 * s] = static_cast<char>(v[0]);
      t.rows[f][2 * s + 1] = static_cast<char>(v[1]);
    }
  }
}

// UCS-2 to single bytes (CALG6): values (0, byte).
std::string ucs2ToSingle(const Ccsid& from, const Ccsid& to) {
  std::string name = "T2_U2_" + tag(to);
  Converter conv(from.iconvName(), to.iconvName());
  DoubleRows t;
  // The substitution takes the same (0, byte) shape as the converted values.
  uint8_t sub[2] = {0, subByte(to)};
  fillRows(t, conv, sub, [](int f, int s) { return ucs2(unsigned(f << 8 | s)); },
           [](const Bytes& out, uint8_t v[2]) {
             v[0] = 0;
             return asSingle(out, &v[1]);
           });
  writeType2(name, t, from.iconvName(), to.iconvName());
  return name;
}

// Pure double-byte host codes (the double-byte part of host mixed data) to UCS-2
// or to PC double-byte codes, and UCS-2 to host double-byte codes.
std::string hostDoubleTo(const Ccsid& fromMixed, const Ccsid& to, const std::string& name) {
  Converter conv(fromMixed.iconvName(), to.iconvName());
  DoubleRows t;
  uint8_t sub[2];
  // PC mixed data keeps its double-byte substitution in item 1 (FC FC for 943); UCS-2 has just
  // item 0 (FF FD).
  subPair(to, to.form == Form::PcMixed ? 1 : 0, sub);
  fillRows(t, conv, sub, [](int f, int s) { return dbcsHost(unsigned(f), unsigned(s)); }, asTwo);
  writeType2(name, t, fromMixed.iconvName(), to.iconvName());
  return name;
}

std::string ucs2ToHostDouble(const Ccsid& from, const Ccsid& toMixed, const std::string& name) {
  Converter conv(from.iconvName(), toMixed.iconvName());
  DoubleRows t;
  uint8_t sub[2];
  // Taken from CCSID 300, whose item 0 is the double-byte FE FE. Item 0 of the mixed CCSID would
  // be the single byte 3F. Characters the host page writes as one byte get this substitution too.
  subPair(find(300), 0, sub);
  fillRows(t, conv, sub, [](int f, int s) { return ucs2(unsigned(f << 8 | s)); }, asHostDouble);
  writeType2(name, t, from.iconvName(), toMixed.iconvName());
  return name;
}

// Host mixed to UCS-2 (CALG7): row 0 converts the single bytes.
std::string hostMixedToUcs2(const Ccsid& from, const Ccsid& to) {
  std::string name = "T2_" + tag(from) + "_U2";
  Converter conv(from.iconvName(), to.iconvName());
  DoubleRows t;
  uint8_t sub[2];
  subPair(to, 0, sub);
  // This also fills row 0, with codes whose first byte is 0. The loop below overwrites that whole
  // row with the single bytes, so it has to come second.
  fillRows(t, conv, sub, [](int f, int s) { return dbcsHost(unsigned(f), unsigned(s)); }, asTwo);
  for (int b = 0; b < 256; ++b) {
    Bytes out;
    uint8_t v[2];
    // The shift bytes stand for no character of their own, so they get the substitution whatever
    // iconv makes of them.
    bool ok = b != SO && b != SI && conv(Bytes(1, static_cast<char>(b)), &out) && asTwo(out, v);
    if (!ok) std::memcpy(v, sub, 2);
    t.rows[0][2 * b] = static_cast<char>(v[0]);
    t.rows[0][2 * b + 1] = static_cast<char>(v[1]);
    // Written in both cases, because fillRows() has already set indicators in this row.
    t.ind[0][b] = ok ? 0 : 1;
  }
  writeType2(name, t, from.iconvName(), to.iconvName());
  return name;
}

// UCS-2 to host mixed (CALG8): single bytes as (0, byte), double-byte codes as
// they are.
std::string ucs2ToHostMixed(const Ccsid& from, const Ccsid& to) {
  // Shares its prefix with ucs2ToSingle(); the CCSID at the end keeps the file names apart.
  std::string name = "T2_U2_" + tag(to);
  Converter conv(from.iconvName(), to.iconvName());
  DoubleRows t;
  uint8_t sub[2] = {0, subByte(to, 0)};
  fillRows(t, conv, sub, [](int f, int s) { return ucs2(unsigned(f << 8 | s)); },
           [](const Bytes& out, uint8_t v[2]) {
             if (out.size() == 1) {
               v[0] = 0;
               v[1] = static_cast<uint8_t>(out[0]);
               return true;
             }
             // A first byte of 0 marks a single byte in this table, so a double-byte code starting
             // with 0 would be misread and is refused.
             return asHostDouble(out, v) && v[0] != 0;
           });
  writeType2(name, t, from.iconvName(), to.iconvName());
  return name;
}

// PC mixed to host mixed (CALG4).
std::string pcMixedToHostMixed(const Ccsid& from, const Ccsid& to) {
  std::string name = "T2A_" + tag(from) + "_" + tag(to);
  Converter conv(from.iconvName(), to.iconvName());
  bool lead[256];
  uint8_t single[256], singleInd[256];
  for (int b = 0; b < 256; ++b) {
    Bytes out;
    // A lead byte is one that iconv finds incomplete on its own.
    lead[b] = false;
    {
      iconv_t cd = iconv_open(iconvNameOf(kUcs2), from.iconvName());
      char in[1] = {static_cast<char>(b)};
      char buf[8];
      char *ip = in, *op = buf;
      size_t il = 1, ol = sizeof buf;
      // EINVAL means the input ended inside a character, whereas an invalid byte gives EILSEQ and
      // is not taken as a lead byte. errno is read before iconv_close() can change it.
      if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) && errno == EINVAL)
        lead[b] = true;
      iconv_close(cd);
    }
    // A lead byte has no meaning alone, so its single-byte entry holds the substitution with the
    // indicator set.
    bool ok = !lead[b] && conv(Bytes(1, static_cast<char>(b)), &out) && asSingle(out, &single[b]);
    if (!ok) single[b] = subByte(to, 0);
    singleInd[b] = ok ? 0 : 1;
  }
  DoubleRows t;
  uint8_t sub[2];
  subPair(to, 1, sub);
  // Pairs are tried for all first bytes, but writeType2A() stores rows for lead bytes only. Two
  // ordinary single bytes in a row would fail asHostDouble() anyway.
  fillRows(t, conv, sub,
           [](int f, int s) { return Bytes{static_cast<char>(f), static_cast<char>(s)}; },
           asHostDouble);
  writeType2A(name, single, singleInd, lead, t, from.iconvName(), to.iconvName());
  return name;
}

// ---- Resource and method table --------------------------------------------------

struct Method {
  uint16_t from, to;
  std::string method;
  // Names carry no extension, and the type must match the writer that made the file. The order is
  // kept in the method table: CALG3 lists its single-byte table first.
  std::vector<std::pair<std::string, std::string>> tables;  // name, type
};

// Zero is success. Anything else ends the build, so the code after a check can use the handle it
// was given.
void check(uint16_t rc, const char* what) {
  if (rc != 0) {
    std::fprintf(stderr, "%s failed with code %u\n", what, rc);
    std::exit(1);
  }
}

void writeResource() {
  std::string base = outDir + "/QHVCDRAC";
  // Old files are removed so the build starts without a resource at this path. On a first run
  // there is nothing to remove, so the result is ignored.
  std::remove((base + ".r").c_str());
  std::remove((base + ".i").c_str());
  CcsidResourceHandle* h = nullptr;
  check(CCSIDREG_Open(&h, base.c_str(), 2), "CCSIDREG_Open");
  for (const Ccsid& c : ccsids()) {
    CcsidEntry* e = nullptr;
    // Single-pair CCSIDs answer for their code page.
    uint8_t classByte = c.pairs.size() == 1 ? 1 : 0;
    check(CCSIDREG_EntryCreate(&e, c.ccsid, c.scheme, classByte, 1, 0), "EntryCreate");
    // One count serves the pairs, pads and substitutions, which is why the three lists must match
    // in length.
    auto n = static_cast<uint16_t>(c.pairs.size());
    check(CCSIDREG_EntryPutCSCP(e, n, c.pairs.data()), "EntryPutCSCP");
    check(CCSIDREG_EntryPutCntrl(e, 0, n, c.pads.data()), "EntryPutCntrl pad");
    check(CCSIDREG_EntryPutCntrl(e, 1, n, c.subs.data()), "EntryPutCntrl sub");
    check(CCSIDREG_AddCCSID(h, e), "AddCCSID");
    CCSIDREG_EntryDestroy(&e);
  }
  check(CCSIDREG_SetInfo(h, "CCSID resource built from iconv", 1, "", 0, "", 0, "", 0, "", 0),
        "SetInfo");
  check(CCSIDREG_Close(&h, 0), "CCSIDREG_Close");
}

void writeMethods(const std::vector<Method>& methods) {
  std::string base = outDir + "/QHVCDRAG";
  std::remove((base + ".r").c_str());
  GccstResourceHandle* h = nullptr;
  check(GCCSTREG_Open(&h, base.c_str(), 2), "GCCSTREG_Open");
  // Each method becomes 2 x 3 = 6 entries that differ in their string types alone.
  for (const Method& m : methods) {
    std::vector<GccstTableItem> items(m.tables.size());
    for (size_t i = 0; i < m.tables.size(); ++i) {
      // snprintf cuts a long name to the field and still ends it with a zero.
      std::snprintf(items[i].name, sizeof items[i].name, "%s", m.tables[i].first.c_str());
      std::snprintf(items[i].type, sizeof items[i].type, "%s", m.tables[i].second.c_str());
    }
    // Every input string type with every output string type; GCCASN 1 is the
    // default method of the pair.
    for (uint16_t t1 = 0; t1 <= 1; ++t1) {
      for (uint16_t t2 = 0; t2 <= 2; ++t2) {
        GccstEntry* e = nullptr;
        check(GCCSTREG_EntryCreate(&e, m.from, t1, m.to, t2, 1, 1, m.method.c_str(),
                                   static_cast<uint16_t>(items.size()), items.data()),
              "GCCSTREG_EntryCreate");
        check(GCCSTREG_AddGCCSTEntry(h, e), "GCCSTREG_AddGCCSTEntry");
        GCCSTREG_EntryDestroy(&e);
      }
    }
  }
  check(GCCSTREG_SetHeaderInfo(h, "Conversion methods built from iconv", 1, "", 0),
        "SetHeaderInfo");
  check(GCCSTREG_Close(&h, 0), "GCCSTREG_Close");
}

}  // namespace

const char kUsage[] =
    "usage: cdra_databuild <output folder>\n"
    "Writes the character conversion service's data, made from iconv, into the folder.\n";

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  if (help || argc != 2 || platform::optionGiven(argc, argv)) return platform::showUsage(kUsage, help);
  outDir = argv[1];
  // The result is ignored since the folder may already exist. Parent folders are not created; if
  // the folder cannot be used, the first writeFile() fails to open its file and ends the build.
  mkdir(outDir.c_str(), 0755);
  std::vector<Method> methods;
  const uint16_t singles[] = {37, 500, 1047, 290, 819, 850, 864, 1256};
  const uint16_t unicode[] = {1200, 13488};
  for (uint16_t a : singles) {
    for (uint16_t b : singles) {
      // A CCSID gets no method to itself, so the 8 single-byte ones give 8 x 7 = 56 tables.
      if (a == b) continue;
      std::string name = "T1_" + std::to_string(a) + "_" + std::to_string(b);
      singleTable(find(a), find(b), name);
      methods.push_back({a, b, "CALG1", {{name, "1"}}});
    }
    // Built once for 1200 and registered below for 13488 as well: both use the same converter and
    // substitution, and tag() names both U2.
    std::string toU = singleToUcs2(find(a), find(1200));
    std::string fromU = ucs2ToSingle(find(1200), find(a));
    for (uint16_t u : unicode) {
      methods.push_back({a, u, "CALG5", {{toU, "1U"}}});
      methods.push_back({u, a, "CALG6", {{fromU, "2"}}});
    }
  }
  // Pure double-byte host data and UCS-2 (CALG2).
  std::string dbToU = hostDoubleTo(find(930), find(1200), "T2_300_U2");
  // Converted through 930, whose shifts frame the double-byte codes, but registered under CCSID
  // 300.
  std::string uToDb = ucs2ToHostDouble(find(1200), find(930), "T2_U2_300");
  for (uint16_t u : unicode) {
    methods.push_back({300, u, "CALG2", {{dbToU, "2"}}});
    methods.push_back({u, 300, "CALG2", {{uToDb, "2"}}});
  }
  for (uint16_t host : {930, 939}) {
    const Ccsid& h = find(host);
    std::string toU = hostMixedToUcs2(h, find(1200));
    std::string fromU = ucs2ToHostMixed(find(1200), h);
    for (uint16_t u : unicode) {
      methods.push_back({host, u, "CALG7", {{toU, "2"}}});
      methods.push_back({u, host, "CALG8", {{fromU, "2"}}});
    }
    std::string sb = singleTable(h, find(943), "T1_" + tag(h) + "_943");
    // The D keeps this double-byte part apart from the full mixed tables: T2_930D_943.
    std::string db = hostDoubleTo(h, find(943), "T2_" + tag(h) + "D_943");
    methods.push_back({host, 943, "CALG3", {{sb, "1"}, {db, "2"}}});
    // The way back needs one table, as type 2A holds single bytes and double-byte rows together.
    std::string mixed = pcMixedToHostMixed(find(943), h);
    methods.push_back({943, host, "CALG4", {{mixed, "2A"}}});
  }
  writeResource();
  // Written last, when the table files it names are already in the folder. The count printed below
  // is of methods, before the sixfold expansion into entries.
  writeMethods(methods);
  std::printf("cdra_databuild: %zu CCSIDs, %zu methods in %s\n", ccsids().size(), methods.size(),
              outDir.c_str());
  return 0;
}
