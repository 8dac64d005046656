// The table loaders and the conversion methods, called directly on small tables
// written by the tests.
#include <cstring>
#include <vector>

#include "qhvcdrac.h"
#include "test_support.h"

using namespace cdratest;

namespace {

// Gives malloc the 32-bit size parameter that the loaders expect. It is passed together with
// std::free, so memory from one is released by the other.
void* allocate(uint32_t n) { return std::malloc(n); }

// Fills with NUL bytes up to n; a longer string would be cut.
std::string padTo(std::string s, size_t n) {
  s.resize(n, '\0');
  return s;
}

// Type 1: identity except 'a'..'z' made upper case; with indicators, 'q' is a
// substitute.
std::string type1File(bool indicators, uint8_t typeByte = 0, uint32_t sizeField = 0) {
  // The file has 40 bytes of header, the data and 22 closing bytes. The header is 20 bytes
  // starting with the type, then the data size, the data offset 40, the end of the data, a zero
  // and the file's total length, size + 62.
  std::string table(256, '\0'), ind(256, '\0');
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
  ind['q'] = 1;
  uint32_t size = indicators ? 512 : 256;
  // A sizeField of 0 means the natural size, so a size of zero cannot be asked for this way.
  if (sizeField) size = sizeField;
  std::string f = padTo(std::string(1, static_cast<char>(typeByte)), 20) + le32(size) + le32(40) +
                  le32(size + 40) + le32(0) + le32(size + 62) + table;
  if (indicators) f += ind;
  // Fills the data up to the claimed size. With 300, 44 bytes are added to the 256, so the loader
  // has to refuse the number itself and not a short file.
  if (sizeField > f.size() - 40) f += std::string(sizeField - (f.size() - 40), '\0');
  return f + std::string(22, '\0');
}

// Type 2 (double byte): first byte 0x41 has a row giving (0x42, s) and (0x00, s)
// for s >= 0x80; first byte 0x00 gives (0x00, s) (single bytes of CALG7 and
// CALG8); every other first byte has no row. Indicators mark s = 0x7F.
std::string type2File(bool indicators, int32_t badOffset = 0, uint32_t sizeField = 0) {
  // A row is 512 bytes, two result bytes for each second byte. The data holds the row for 0x41 at
  // offset 0, the row for 0x00 at 512 and the shared indicators at 1024.
  std::string row41(512, '\0'), row00(512, '\0'), ind(256, '\0');
  for (int s = 0; s < 256; ++s) {
    row41[2 * s] = static_cast<char>(s >= 0x80 ? 0x00 : 0x42);
    row41[2 * s + 1] = static_cast<char>(s);
    row00[2 * s] = 0;
    row00[2 * s + 1] = static_cast<char>(s);
  }
  ind[0x7F] = 1;
  std::string data = row41 + row00 + (indicators ? ind : "");
  // Unlike type1File, nothing is added to match a given size, so a large one claims more data than
  // the file has.
  uint32_t size = sizeField ? sizeField : static_cast<uint32_t>(data.size());
  std::string entries;
  for (int f = 0; f < 256; ++f) {
    // An offset of -1 means that there is no row, or no indicators, for this first byte.
    int32_t r = -1, i = -1;
    if (f == 0x41) r = 0, i = indicators ? 1024 : -1;
    if (f == 0x00) r = 512, i = indicators ? 1024 : -1;
    // An offset of 900 begins inside the 1024 bytes of data, but its row would end at 1412. This
    // catches a check that looks at the start only.
    if (f == 0x42 && badOffset) r = badOffset;
    entries += le32(static_cast<uint32_t>(r)) + le32(static_cast<uint32_t>(i));
  }
  return padTo("\x01", 20) + le32(size) + le32(2092) + le32(indicators ? 1 : 0) + entries +
         le32(size + 2092) + le32(0) + le32(size + 2114) + data + std::string(22, '\0');
}

// Type 2A: 0x81 is a lead byte whose row gives (0x42, s); every other byte is a
// single byte converted to upper case.
std::string type2AFile() {
  // The data is the single-byte table of 256 bytes followed by one row of 512. The header before
  // it takes 2604 bytes: 30 up to the lengths, 512 of lengths, 2 of filling, 2048 of entries and
  // 12 of closing fields.
  std::string single(256, '\0'), row(512, '\0');
  for (int b = 0; b < 256; ++b) single[b] = static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
  for (int s = 0; s < 256; ++s) row[2 * s] = 0x42, row[2 * s + 1] = static_cast<char>(s);
  std::string data = single + row;
  std::string lengths, entries;
  for (int b = 0; b < 256; ++b) {
    // 0x80 gets a length of 3, which no method here can convert; Calg4MixedToHost uses it to
    // provoke an error.
    char l = b == 0x81 ? 2 : (b == 0x80 ? 3 : 1);
    lengths += std::string{l, l};
    // Only 0x81 points to the row at 256; the others point to the single-byte table at 0. No entry
    // has indicators.
    entries += le32(b == 0x81 ? 256 : 0) + le32(0xFFFFFFFFu);
  }
  auto size = static_cast<uint32_t>(data.size());
  return padTo("\x02", 20) + le32(size) + le32(2604) + std::string(2, '\0') + lengths +
         std::string(2, '\0') + entries + le32(size + 2604) + le32(0) + le32(size + 2648) + data +
         std::string(44, '\0');
}

std::string type1UFile() {
  // Each byte becomes a two-byte code, high byte first, so 'a' gives 00 61. 'z' alone gives FF FD,
  // which the CALG5 test declares to be the substitution code.
  std::string table(512, '\0');
  for (int b = 0; b < 256; ++b) table[2 * b] = 0, table[2 * b + 1] = static_cast<char>(b);
  table[2 * 'z'] = static_cast<char>(0xFF), table[2 * 'z' + 1] = static_cast<char>(0xFD);
  return padTo("\x03", 20) + le32(512) + le32(40) + le32(552) + le32(0) + le32(574) + table +
         std::string(22, '\0');
}

class Tables : public ScratchTest {
 protected:
  // Tables are dropped here and not in the tests, each with the dropper that belongs to its
  // loader.
  void TearDown() override {
    for (auto& [drop, t] : loaded) {
      FeedBack fb{};
      drop(&t, &fb);
    }
    ScratchTest::TearDown();
  }
  // Writes the bytes to a file of its own, loads it and remembers the table for TearDown. A failed
  // load returns null and is not remembered, so the dropper may be null only where the load is
  // expected to fail.
  void* load(CdraLoadTableFn loader, CdraDropTableFn dropper, const std::string& bytes,
             FeedBack* fbOut = nullptr) {
    std::string path = dir + "/T" + std::to_string(counter++) + ".CTB";
    writeFile(path, bytes);
    // A dummy that is not null, so that a failing loader is seen to clear the handle.
    void* t = reinterpret_cast<void*>(1);
    FeedBack fb{};
    uint16_t rc = loader(&t, path.c_str(), allocate, std::free, &fb);
    if (fbOut) *fbOut = fb;
    if (rc != 0) {
      EXPECT_EQ(t, nullptr);
      return nullptr;
    }
    loaded.push_back({dropper, t});
    return t;
  }
  std::vector<std::pair<CdraDropTableFn, void*>> loaded;
  int counter = 0;
};

TEST_F(Tables, LoaderChecks) {
  // Reason 3 stands for a file of the wrong type and reason 2 for sizes or offsets that do not
  // fit. The case with size 0 patches the field at offset 20 afterwards, because type2File takes 0
  // as its natural size.
  struct Case {
    const char* what;
    CdraLoadTableFn loader;
    std::string bytes;
    uint16_t status, reason;
  } cases[] = {
      {"type byte 1 to the type-1 loader", CDRASRVH_LOADTABLE_TYPE_1, type1File(false, 1), 7, 3},
      {"type-1 size 300", CDRASRVH_LOADTABLE_TYPE_1, type1File(false, 0, 300), 7, 2},
      {"type-2 size 0", CDRASRVH_LOADTABLE_TYPE_2, type2File(false, 0, 1) .replace(20, 4, le32(0)),
       7, 2},
      {"type-2 row outside the data", CDRASRVH_LOADTABLE_TYPE_2, type2File(false, 900), 7, 2},
      {"type-2 size beyond the file", CDRASRVH_LOADTABLE_TYPE_2, type2File(false, 0, 0x7FFFFFF0),
       7, 2},
      {"truncated header", CDRASRVH_LOADTABLE_TYPE_1, std::string(7, '\0'), 7, 2},
      {"type-2A loader on a type-1 file", CDRASRVH_LOADTABLE_TYPE_2A, type1File(false), 7, 3},
      {"type-1U size 256", CDRASRVH_LOADTABLE_TYPE_1U,
       type1UFile().replace(20, 4, le32(256)), 7, 2},
  };
  for (const auto& c : cases) {
    FeedBack fb{};
    EXPECT_EQ(load(c.loader, nullptr, c.bytes, &fb), nullptr) << c.what;
    EXPECT_EQ(fb.status, c.status) << c.what;
    EXPECT_EQ(fb.reason, c.reason) << c.what;
  }
  void* t = reinterpret_cast<void*>(1);
  FeedBack fb{};
  // Called directly, as load() would first create the file that has to be missing.
  EXPECT_EQ(CDRASRVH_LOADTABLE_TYPE_1(&t, (dir + "/none.CTB").c_str(), allocate, std::free, &fb), 1);
  EXPECT_EQ(fb.status, 6);
  EXPECT_EQ(fb.reason, 4);
}

TEST_F(Tables, LoadedTablesAndDroppers) {
  auto* t1 = static_cast<SingleByteTable*>(
      load(CDRASRVH_LOADTABLE_TYPE_1, CDRASRVH_DROPTABLE_TYPE_1, type1File(true)));
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->table['a'], 'A');
  ASSERT_NE(t1->indicators, nullptr);
  EXPECT_EQ(t1->indicators['q'], 1);
  auto* t1n = static_cast<SingleByteTable*>(
      load(CDRASRVH_LOADTABLE_TYPE_1, CDRASRVH_DROPTABLE_TYPE_1, type1File(false)));
  ASSERT_NE(t1n, nullptr);
  EXPECT_EQ(t1n->indicators, nullptr);
  auto* t2 = static_cast<DoubleByteTable*>(
      load(CDRASRVH_LOADTABLE_TYPE_2, CDRASRVH_DROPTABLE_TYPE_2, type2File(true)));
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->rows[0x43].row, nullptr);  // a row entry of -1
  EXPECT_NE(t2->rows[0x41].row, nullptr);
  // A dropper refuses a table of another type and an empty handle.
  FeedBack fb{};
  // The refused dropper works on a copy of the pointer. It must leave the copy unchanged and the
  // table alive, since TearDown still drops t2.
  void* h = t2;
  EXPECT_EQ(CDRASRVH_DROPTABLE_TYPE_1(&h, &fb), 1);
  EXPECT_EQ(fb.status, 7);
  EXPECT_EQ(fb.reason, 2);
  EXPECT_EQ(h, t2);
  void* none = nullptr;
  EXPECT_EQ(CDRASRVH_DROPTABLE_TYPE_2(&none, &fb), 1);
  EXPECT_EQ(fb.status, 6);
  EXPECT_EQ(fb.reason, 6);
  EXPECT_EQ(CDRASRVH_DROPTABLE_TYPE_2(nullptr, &fb), 1);
}

// One method set up over loaded tables, with pad and substitution items.
struct Method {
  CdraIntFn init;
  CdraRunFn run;
  CdraClsFn close;
  // Filled by init and released by close; until then it is passed to each run.
  void* state = nullptr;
};

// A flag of 0 marks the item as not available; a conversion that then needs it fails.
CdraControlItem item(uint32_t v, uint32_t len, uint32_t flag = 1) { return {v, len, flag}; }

// The first item of each pair is one byte long and the second two, for single-byte and double-byte
// text. The pad 0x40 appears as '@' in the expected strings.
struct Items {
  CdraControlItem pads[2] = {item(0x40, 1), item(0x4040, 2)};
  CdraControlItem subs[2] = {item(0x3F, 1), item(0xFEFE, 2)};
};

struct Result {
  std::string out;
  // Starts at -1, a length no run reports, so a method that forgets to set it is noticed.
  int32_t outLength = -1;
  int32_t errorByte = 0;
  uint16_t status = 0, reason = 0;
};

// Runs the method with exactly the given room. Eight more bytes of 0xAA follow it, and any change
// there is reported as a write past the end.
Result run(const Method& m, const std::string& in, int32_t room) {
  std::vector<uint8_t> buf(static_cast<size_t>(room) + 8, 0xAA);
  Result r;
  FeedBack fb{};
  m.run(m.state, reinterpret_cast<const uint8_t*>(in.data()), static_cast<int32_t>(in.size()),
        buf.data(), room, &r.outLength, &r.errorByte, &fb);
  for (size_t i = static_cast<size_t>(room); i < buf.size(); ++i)
    EXPECT_EQ(buf[i], 0xAA) << "written past the room";
  // The text is taken only for a positive length, which also covers a run that left -1.
  if (r.outLength > 0) r.out.assign(reinterpret_cast<char*>(buf.data()), static_cast<size_t>(r.outLength));
  r.status = fb.status;
  r.reason = fb.reason;
  return r;
}

class Methods : public Tables {
 protected:
  // Sets the method up with string type 0 on both sides unless told otherwise; a holds the
  // source's items and b the target's. The method is remembered for TearDown, so a test must not
  // close it itself, or its state would be closed twice.
  Method open(CdraIntFn i, CdraRunFn r, CdraClsFn c, std::vector<void*> tables, int type1 = 0,
              int type2 = 0, Items a = {}, Items b = {}) {
    Method m{i, r, c};
    FeedBack fb{};
    EXPECT_EQ(i(&m.state, tables.data(), static_cast<uint16_t>(tables.size()), 37, type1, 819,
                type2, 2, a.pads, a.subs, 2, b.pads, b.subs, &fb),
              0)
        << fb.status << "/" << fb.reason;
    opened.push_back(m);
    return m;
  }
  // The methods are closed while their tables still exist; the base class drops those afterwards.
  void TearDown() override {
    for (auto& m : opened) {
      FeedBack fb{};
      if (m.state) m.close(&m.state, &fb);
    }
    Tables::TearDown();
  }
  void* single(bool ind = true) {
    return load(CDRASRVH_LOADTABLE_TYPE_1, CDRASRVH_DROPTABLE_TYPE_1, type1File(ind));
  }
  void* dbl(bool ind = true) {
    return load(CDRASRVH_LOADTABLE_TYPE_2, CDRASRVH_DROPTABLE_TYPE_2, type2File(ind));
  }
  std::vector<Method> opened;
};

// Expands to the three functions of one method, in the order that open() takes them.
#define ALG(n) CDRASRVH_INT_CALG##n, CDRASRVH_RUN_CALG##n, CDRASRVH_CLS_CALG##n

TEST_F(Methods, Calg1RoomAndStringTypes) {
  Method m = open(ALG(1), {single()});
  Result r = run(m, "abcde", 3);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.reason, 1);
  // Error positions count input bytes from 1: three bytes fitted, so the fourth is named.
  EXPECT_EQ(r.errorByte, 4);
  EXPECT_EQ(r.outLength, 3);
  EXPECT_EQ(r.out, "ABC");

  Method t1 = open(ALG(1), {single()}, 0, 1);
  r = run(t1, "abcde", 4);  // room for 3 and the NUL
  EXPECT_EQ(r.status, 4);
  // The length includes the NUL, which counts against the room like any other byte.
  EXPECT_EQ(r.outLength, 4);
  EXPECT_EQ(r.out, std::string("ABC\0", 4));

  // With type 1 on the source side the input stops at its NUL and "cd" is ignored. An input
  // without a NUL is an error.
  Method nulIn = open(ALG(1), {single()}, 1, 0);
  r = run(nulIn, std::string("ab\0cd", 5), 10);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "AB");
  r = run(nulIn, "abc", 10);
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.reason, 5);

  // Type 2 on the target side fills the rest of the room with the target's pad, 0x40.
  Method padded = open(ALG(1), {single()}, 0, 2);
  r = run(padded, "ab", 5);
  EXPECT_EQ(r.out, "AB@@@");
  EXPECT_EQ(r.outLength, 5);

  Items noPad;
  noPad.pads[0] = item(0x40, 1, 0);
  Method badPad = open(ALG(1), {single()}, 0, 2, Items{}, noPad);
  r = run(badPad, "ab", 5);
  EXPECT_EQ(r.status, 5);
  // The missing pad is noticed only after the text has been converted, so "AB" is already in the
  // buffer.
  EXPECT_EQ(r.reason, 7);
  EXPECT_EQ(r.out.substr(0, 2), "AB");
}

TEST_F(Methods, Calg1Substitution) {
  // With indicators: the first substituted byte is reported, the rest goes on.
  Method m = open(ALG(1), {single(true)});
  Result r = run(m, "xqyq", 10);
  EXPECT_EQ(r.status, 256);
  EXPECT_EQ(r.reason, 2);
  EXPECT_EQ(r.errorByte, 2);
  EXPECT_EQ(r.out, "XQYQ");
  // A later room error replaces the warning.
  r = run(m, "xqyq", 3);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.errorByte, 4);
  // Without indicators: a result equal to the target's substitution byte that
  // did not come from the source's own.
  Items target;
  // 'q' is converted to 'Q', which is now the target's substitution byte, so "aq" gives a warning
  // at byte 2.
  target.subs[0] = item('Q', 1);
  Method n = open(ALG(1), {single(false)}, 0, 0, Items{}, target);
  r = run(n, "aq", 10);
  EXPECT_EQ(r.status, 256);
  EXPECT_EQ(r.reason, 1);
  EXPECT_EQ(r.errorByte, 2);
  Items source;
  // Now 'q' is the source's own substitution byte. Turning it into the target's is the correct
  // result and gives no warning.
  source.subs[0] = item('q', 1);
  Method s = open(ALG(1), {single(false)}, 0, 0, source, target);
  r = run(s, "aq", 10);
  EXPECT_EQ(r.status, 0);
}

TEST_F(Methods, Calg3HostMixed) {
  Method m = open(ALG(3), {single(), dbl()});
  // SO (0x0E) and SI (0x0F) enclose double-byte runs and are left out of the result. An unfinished
  // run, or one with an odd number of bytes, is reported at its SO and adds nothing to the output.
  // The 'b' stands in a separate literal because \x0Fb would be read as one escape.
  struct Case {
    std::string in;
    uint16_t status, reason;
    int32_t errorByte;
    std::string out;
  } cases[] = {
      {"a\x0E\x41\x05\x0F" "b", 0, 0, 0, "A\x42\x05" "B"},
      {"a\x0E\x41", 5, 12, 2, "A"},
      {"a\x0F", 5, 13, 2, "A"},
      {"\x0E\x41\x05\x41\x0F", 5, 4, 1, ""},
      {"\x0E\x43\x05\x0F", 5, 11, 2, ""},  // a first byte without a row
      {"\x0E\x41\x7F\x0F", 256, 2, 2, "\x42\x7F"},
  };
  for (const auto& c : cases) {
    Result r = run(m, c.in, 20);
    EXPECT_EQ(r.status, c.status) << testing::PrintToString(c.in);
    EXPECT_EQ(r.reason, c.reason) << testing::PrintToString(c.in);
    // A zero in the table means that the position is not checked.
    if (c.errorByte) {
      EXPECT_EQ(r.errorByte, c.errorByte) << testing::PrintToString(c.in);
    }
    EXPECT_EQ(r.out, c.out) << testing::PrintToString(c.in);
  }
  // 'A' takes one of the two bytes and a double-byte code needs two, so the error names byte 3,
  // the first byte of the code after SO.
  Result r = run(m, "a\x0E\x41\x05\x0F", 2);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.reason, 2);
  EXPECT_EQ(r.errorByte, 3);
}

TEST_F(Methods, Calg4MixedToHost) {
  void* t = load(CDRASRVH_LOADTABLE_TYPE_2A, CDRASRVH_DROPTABLE_TYPE_2A, type2AFile());
  ASSERT_NE(t, nullptr);
  Method m = open(ALG(4), {t});
  // The lead byte 0x81 opens a run with SO, and the return to single bytes closes it with SI, so
  // four bytes become six.
  Result r = run(m, "a\x81\x05" "b", 20);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "A\x0E\x42\x05\x0F" "B");
  r = run(m, "a\x81\x05\x81\x06", 5);  // room for SO, one code and SI
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.reason, 1);
  EXPECT_EQ(r.errorByte, 4);
  // The last byte of the room is held back for SI, so the output stays well formed even when it is
  // cut.
  EXPECT_EQ(r.out, "A\x0E\x42\x05\x0F");
  r = run(m, "ab\x81\x05", 4);  // fewer than 3 bytes left when the run starts
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.errorByte, 2);
  EXPECT_EQ(r.out, "AB");
  r = run(m, "a\x81", 20);  // input ends inside a code: closed, never read past
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.reason, 4);
  EXPECT_EQ(r.out, "A\x0E\x0F");
  // The code length 3 is treated as a faulty table (6/6), not as faulty input.
  r = run(m, "a\x80", 20);
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.reason, 6);
}

TEST_F(Methods, Calg8OpensAndClosesRuns) {
  Method m = open(ALG(8), {dbl(false)});
  // A code whose first result byte is 0x00 is written as a single byte outside the run: 41 81
  // gives 00 81, so the run is closed and 81 stands alone.
  Result r = run(m, "\x41\x01\x41\x02\x41\x81", 20);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x0E\x42\x01\x42\x02\x0F\x81");
  r = run(m, "\x41\x81\x41\x01", 20);
  EXPECT_EQ(r.out, "\x81\x0E\x42\x01\x0F");
  // SO, one code and SI take four bytes. A second code would need six, one more than the room.
  r = run(m, "\x41\x01\x41\x02", 5);  // the second code would leave no room for SI
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.reason, 2);
  EXPECT_EQ(r.errorByte, 3);
  EXPECT_EQ(r.out, "\x0E\x42\x01\x0F");
  r = run(m, "\x41\x01\x41", 20);  // odd input: the lone byte is reported, the run closed
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.reason, 1);
  EXPECT_EQ(r.errorByte, 3);
  EXPECT_EQ(r.out, "\x0E\x42\x01\x0F");
}

TEST_F(Methods, Calg2And6AndCalg5AndCalg7) {
  Method two = open(ALG(2), {dbl()});
  Result r = run(two, "\x41\x01\x41", 10);
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.reason, 1);
  // The indicator for second byte 0x7F marks a substitution. It is reported at byte 3, where the
  // code begins, and the code is still written.
  r = run(two, "\x41\x01\x41\x7F", 10);
  EXPECT_EQ(r.status, 256);
  EXPECT_EQ(r.errorByte, 3);
  EXPECT_EQ(r.out, "\x42\x01\x42\x7F");
  r = run(two, "\x41\x01\x41\x02", 3);  // odd room is cut to 2
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.errorByte, 4);  // the second byte, as the table has indicators

  Method six = open(ALG(6), {dbl()});
  r = run(six, "\x41\x01\x41\x02", 10);
  EXPECT_EQ(r.status, 0);
  // CALG6 keeps only the second byte of each result: 42 01 becomes 01.
  EXPECT_EQ(r.out, "\x01\x02");

  void* u = load(CDRASRVH_LOADTABLE_TYPE_1U, CDRASRVH_DROPTABLE_TYPE_1U, type1UFile());
  Items ucs;
  // Two-byte items take the first place here, since this method writes two-byte codes.
  ucs.subs[0] = item(0xFFFD, 2);
  ucs.pads[0] = item(0x0020, 2);
  Method five = open(ALG(5), {u}, 0, 2, Items{}, ucs);
  // 'a' and 'z' take four of the seven bytes, one pad code takes two, and the odd byte left over,
  // too small for a pad code, is set to zero.
  r = run(five, "az", 7);
  EXPECT_EQ(r.out, std::string("\0a\xFF\xFD\0 ", 6) + std::string(1, '\0'));
  EXPECT_EQ(r.status, 256);
  EXPECT_EQ(r.reason, 1);
  EXPECT_EQ(r.errorByte, 2);

  Method seven = open(ALG(7), {dbl()});
  r = run(seven, "a\x0E\x41\x05\x0F", 10);
  EXPECT_EQ(r.status, 0);
  // Single bytes go through the row for first byte 0x00, which does not change case, so 'a'
  // becomes 00 61. The shift bytes vanish.
  EXPECT_EQ(r.out, std::string("\0a\x42\x05", 4));
  // Each single byte needs two bytes of output, so a room of 3 holds only the first.
  r = run(seven, "ab", 3);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.reason, 1);
  EXPECT_EQ(r.errorByte, 2);
}

TEST_F(Methods, InitAndCloseChecks) {
  void* s = single();
  void* d = dbl();
  Items a, b;
  FeedBack fb{};
  void* state = nullptr;
  void* tables[2] = {d, s};
  // CALG3 wants a type-1 table first.
  EXPECT_EQ(CDRASRVH_INT_CALG3(&state, tables, 2, 1, 0, 2, 0, 2, a.pads, a.subs, 2, b.pads,
                               b.subs, &fb), 1);
  EXPECT_EQ(fb.status, 7);
  EXPECT_EQ(fb.reason, 3);
  EXPECT_EQ(state, nullptr);
  // The count says one table although the array holds two; the number is checked before any type.
  EXPECT_EQ(CDRASRVH_INT_CALG3(&state, tables, 1, 1, 0, 2, 0, 2, a.pads, a.subs, 2, b.pads,
                               b.subs, &fb), 1);
  EXPECT_EQ(fb.status, 6);
  EXPECT_EQ(fb.reason, 7);
  // CALG3 needs two items of each CCSID; an item of length 5 is refused.
  void* ordered[2] = {s, d};
  EXPECT_EQ(CDRASRVH_INT_CALG3(&state, ordered, 2, 1, 0, 2, 0, 1, a.pads, a.subs, 2, b.pads,
                               b.subs, &fb), 1);
  EXPECT_EQ(fb.status, 6);
  a.subs[1].length = 5;
  EXPECT_EQ(CDRASRVH_INT_CALG3(&state, ordered, 2, 1, 0, 2, 0, 2, a.pads, a.subs, 2, b.pads,
                               b.subs, &fb), 1);
  EXPECT_EQ(fb.status, 6);
  // String type 2 is refused on the source side. Both sides use b, because a now holds the item of
  // length 5 and would fail for that reason.
  EXPECT_EQ(CDRASRVH_INT_CALG1(&state, ordered, 1, 1, 2, 2, 0, 1, b.pads, b.subs, 1, b.pads,
                               b.subs, &fb), 1);
  EXPECT_EQ(fb.status, 1);
  EXPECT_EQ(fb.reason, 5);
  // CLS takes only its own method's state.
  void* two = nullptr;
  ASSERT_EQ(CDRASRVH_INT_CALG2(&two, &d, 1, 1, 0, 2, 0, 1, b.pads, b.subs, 1, b.pads, b.subs,
                               &fb), 0);
  EXPECT_EQ(CDRASRVH_CLS_CALG6(&two, &fb), 1);
  EXPECT_EQ(fb.status, 6);
  EXPECT_EQ(fb.reason, 6);
  // A refused close must leave the handle as it is, so that the right function can still release
  // it below.
  EXPECT_NE(two, nullptr);
  void* six = nullptr;
  ASSERT_EQ(CDRASRVH_INT_CALG6(&six, &d, 1, 1, 0, 2, 0, 1, b.pads, b.subs, 1, b.pads, b.subs,
                               &fb), 0);
  EXPECT_EQ(CDRASRVH_CLS_CALG6(&six, &fb), 0);
  EXPECT_EQ(six, nullptr);
  EXPECT_EQ(CDRASRVH_CLS_CALG2(&two, &fb), 0);
  // The first close cleared the handle, so the second finds it empty and reports an error; nothing
  // is released twice.
  EXPECT_EQ(CDRASRVH_CLS_CALG2(&two, &fb), 1);
  EXPECT_EQ(fb.status, 6);
  int32_t outLength = 0, errorByte = 0;
  uint8_t out[4];
  EXPECT_EQ(CDRASRVH_RUN_CALG1(nullptr, out, 1, out, 4, &outLength, &errorByte, &fb), 1);
  EXPECT_EQ(fb.status, 6);
  EXPECT_EQ(fb.reason, 6);
}

TEST_F(Methods, FirstRowVariants) {
  // Table whose first row (data offset 0) belongs to first byte 0x41.
  Method m = open(CDRASRVH_INT_CALG2, CDRASRVH_RUN_CALG21, CDRASRVH_CLS_CALG2, {dbl(false)});
  // 0x41 is taken alone and reported at byte 1. Reading goes on with 00 05, which the row for 0x00
  // leaves unchanged. The last 0x41 adds no output, and the first position stays in the report.
  Result r = run(m, std::string("\x41\x00\x05\x41", 4), 10);
  EXPECT_EQ(r.status, 256);
  EXPECT_EQ(r.reason, 2);
  EXPECT_EQ(r.errorByte, 1);
  // Without indicator rows the second byte is taken as the next first byte.
  EXPECT_EQ(r.out, std::string("\0\x05", 2));
}

}  // namespace
