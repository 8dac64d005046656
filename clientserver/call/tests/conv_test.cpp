// CMCONV: descriptors, tables, exits, the description walk and item conversion.
#include <iconv.h>

#include "codepage_names.h"
#include "module_loader.h"
#include "test_support.h"

using namespace wnqtest;

namespace {

struct Ctb {
  std::string remoteCp = "0037", localCp = "0819";
  char localKind = '1', remoteKind = '0';
  char bidi = '0', tables = '1';
  std::string remoteAttr = "00000000", localAttr = "00000000";
  unsigned char toRemote[256], toLocal[256];
  Ctb() {
    for (int i = 0; i < 256; ++i) toRemote[i] = toLocal[i] = static_cast<unsigned char>(i);
  }
  std::string bytes() const {
    std::string t(672, ' ');
    t.replace(0, 8, "UQKASCTB");
    t.replace(28, 4, remoteCp);
    t.replace(32, 4, localCp);
    t[48] = localKind;
    t[49] = remoteKind;
    t[61] = bidi;
    t[63] = tables;
    t.replace(74, 8, remoteAttr);
    t.replace(82, 8, localAttr);
    t.replace(160, 256, reinterpret_cast<const char*>(toRemote), 256);
    t.replace(416, 256, reinterpret_cast<const char*>(toLocal), 256);
    return t;
  }
};

class CallConv : public Scratch {
 protected:
  void SetUp() override {
    Scratch::SetUp();
    wnq::forgetConversionTable();
    wnq::setLayoutModuleName("wnqtestlayout");
  }
  void TearDown() override {
    wnq::forgetConversionTable();
    wnq::setLayoutModuleName(nullptr);
    Scratch::TearDown();
  }
  int32_t conv(const char* table, uint32_t direction, std::vector<unsigned char>& data,
               std::vector<unsigned char>& description) {
    lastDesc = convDesc(table, direction);
    return CMCONV(nullptr, &lastDesc, data.data(), description.data(), &comp);
  }
  uint32_t reason() const { return comp.reasonCode; }
  Cmcomp comp{};
  CmConvDesc lastDesc{};
};

std::vector<unsigned char> text(const char* s) { return std::vector<unsigned char>(s, s + std::strlen(s)); }

TEST_F(CallConv, DefaultTableConvertsTextAndBack) {
  auto data = text("AB12");
  auto d = desc(4, {2, 4, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0xC1, 0xC2, 0xF1, 0xF2}));
  Result r = result(comp);
  EXPECT_EQ(r.rc, 0u);
  EXPECT_EQ(r.reason, 0u);
  ASSERT_EQ(conv("uqkcnenu", 2, data, d), 0);
  EXPECT_EQ(data, text("AB12"));
}

// Every byte through iconv, from one code page to the other.
std::vector<unsigned char> iconvAll(const char* to, const char* from) {
  std::vector<unsigned char> in(256), out(256);
  for (int i = 0; i < 256; ++i) in[i] = static_cast<unsigned char>(i);
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert from " << from << " to " << to;
    return {};
  }
  char* ip = reinterpret_cast<char*>(in.data());
  char* op = reinterpret_cast<char*>(out.data());
  size_t il = 256, ol = 256;
  size_t rc = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  EXPECT_NE(rc, static_cast<size_t>(-1)) << from << " to " << to;
  EXPECT_EQ(ol, 0u) << from << " to " << to;
  return out;
}

// The tables the build makes, each against iconv for all 256 bytes in both
// directions: direction 1 goes from the local code page to the remote one.
TEST_F(CallConv, BuiltTablesAgreeWithIconvForEveryByte) {
  struct Case {
    const char* table;
    const char* local;
    const char* remote;
  } cases[] = {
      {"UQKCNENU", "CP819", "CP037"},
      {"UQKCNDEU", "CP819", "CP273"},
      {"UQKUXENU", "CP819", "CP819"},
  };
  std::vector<unsigned char> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(i);
  for (const Case& c : cases) {
    auto d = desc(256, {2, 0, 1, 255});
    auto data = all;
    ASSERT_EQ(conv(c.table, 1, data, d), 0) << c.table;
    EXPECT_EQ(data, iconvAll(c.remote, c.local)) << c.table << " to the remote side";
    data = all;
    ASSERT_EQ(conv(c.table, 2, data, d), 0) << c.table;
    EXPECT_EQ(data, iconvAll(c.local, c.remote)) << c.table << " to the local side";
  }
}

TEST_F(CallConv, StarNamesTheDefaultTable) {
  auto data = text("A");
  auto d = desc(1, {2, 1, 0, 255});
  ASSERT_EQ(conv("*", 1, data, d), 0);
  EXPECT_STREQ(lastDesc.tableName, "UQKCNENU");
  EXPECT_EQ(data[0], 0xC1);
  ASSERT_EQ(conv("'*'", 2, data, d), 0);
  EXPECT_STREQ(lastDesc.tableName, "UQKCNENU");
  EXPECT_EQ(data[0], 'A');
  setEnv("QYWRNLS", "DEU");
  ASSERT_EQ(conv("*", 1, data, d), 0);
  EXPECT_STREQ(lastDesc.tableName, "UQKCNDEU");
}

TEST_F(CallConv, NoneAndWpConvertNothing) {
  for (const char* name : {"none", "NONE", "WP", "wp"}) {
    auto data = text("AB");
    auto d = desc(2, {2, 2, 0, 255});
    comp.returnCode = 8;
    comp.reasonCode = 55;
    EXPECT_EQ(conv(name, 7, data, d), 0) << name;
    EXPECT_EQ(data, text("AB"));
    Result r = result(comp);
    EXPECT_EQ(r.rc, 0u);
    EXPECT_EQ(r.reason, 55u);  // only the return code is set
  }
}

TEST_F(CallConv, BadDirectionLeavesDataAlone) {
  auto data = bytes({'A', 1, 2});
  auto d = desc(3, {2, 1, 0, 1, 2, 0, 255});
  EXPECT_EQ(conv("UQKCNENU", 3, data, d), 8);
  EXPECT_EQ(reason(), 7055u);
  EXPECT_EQ(data, bytes({'A', 1, 2}));
  // BINARY checks no direction and only reverses binary integers.
  EXPECT_EQ(conv("BINARY", 3, data, d), 0);
  EXPECT_EQ(data, bytes({'A', 2, 1}));
}

TEST_F(CallConv, BinaryItemsFollowTheSideKinds) {
  struct Case {
    char local, remote;
    std::vector<unsigned char> in, out;
  } cases[] = {
      {'1', '0', {1, 2, 3}, {3, 2, 1}},
      {'1', '0', {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
      {'1', '2', {1, 2, 3, 4, 5, 6, 7, 8}, {4, 3, 2, 1, 8, 7, 6, 5}},
      {'0', '2', {1, 2, 3, 4, 5, 6, 7, 8}, {5, 6, 7, 8, 1, 2, 3, 4}},
      {'0', '2', {1, 2, 3, 4}, {1, 2, 3, 4}},
      {'1', '1', {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  int n = 0;
  for (const auto& c : cases) {
    Ctb t;
    t.localKind = c.local;
    t.remoteKind = c.remote;
    std::string name = "BIN" + std::to_string(n++);
    write(name + ".CTB", t.bytes());
    auto data = c.in;
    uint32_t len = static_cast<uint32_t>(data.size());
    auto d = desc(len, {1, static_cast<int>(len), 0, 255});
    ASSERT_EQ(conv(name.c_str(), 1, data, d), 0) << name;
    EXPECT_EQ(data, c.out) << name;
  }
}

TEST_F(CallConv, ZonedItemsBetweenEbcdicAndAscii) {
  auto data = bytes({0xF1, 0xF2, 0xD3});
  auto d = desc(3, {7, 3, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 2, data, d), 0);
  EXPECT_EQ(data, bytes({0x31, 0x32, 0x73}));
  for (int type : {6, 7}) {
    data = bytes({0x31, 0x32, 0x73});
    d = desc(3, {type, 3, 0, 255});
    ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
    EXPECT_EQ(data, bytes({0xF1, 0xF2, 0xD3}));
  }
  data = bytes({0x31, 0x32, 0x33, 0x31, 0x32, 0x33});
  d = desc(6, {6, 3, 0, 7, 3, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0xF1, 0xF2, 0xF3, 0xF1, 0xF2, 0xC3}));
  data = bytes({0xF1, 0xC2, 0xF1, 0xF2});
  d = desc(4, {6, 2, 0, 6, 2, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 2, data, d), 0);
  EXPECT_EQ(data, bytes({0x31, 0x32, 0x31, 0x32}));
}

TEST_F(CallConv, PackedHexAndPairs) {
  // Packed and hexadecimal stay; the 12-byte pair is text and a binary integer.
  auto data = bytes({0x12, 0x3C, 0xAA, 'N', 'A', 'M', 'E', ' ', ' ', ' ', ' ', 1, 0, 0, 0});
  auto d = desc(15, {8, 2, 0, 4, 1, 0, 10, 12, 0, 244, 0, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0x12, 0x3C, 0xAA, 0xD5, 0xC1, 0xD4, 0xC5, 0x40, 0x40, 0x40, 0x40, 0, 0, 0, 1}));
  // The pair adds nothing to the total.
  EXPECT_EQ(d[15], 3);
  EXPECT_EQ(d[16], 0);
}

TEST_F(CallConv, WriteBacksOfTotalAndEnds) {
  // 244: the total lands in the description.
  auto data = text("ABCDEF");
  auto d = desc(6, {244, 0, 0, 2, 4, 0, 1, 2, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(d[6], 6);
  // 249: the data end is the field's value; the total is written back in the
  // remote form.
  data = bytes({6, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'});
  d = desc(12, {249, 0, 0, 1, 2, 0, 1, 2, 0, 2, 10, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0, 6, 0x81, 0x82, 0x83, 0x84, 'e', 'f', 'g', 'h', 'i', 'j'}));
  // 245: the end is the field's offset plus its value; written back as total
  // minus the offset.
  data = bytes({'x', 'x', 5, 0, 'a', 'b', 'c', 'd', 'e', 'f'});
  d = desc(10, {2, 2, 0, 245, 2, 0, 1, 2, 0, 1, 2, 0, 2, 10, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0xA7, 0xA7, 0, 5, 0x81, 0x82, 0x83, 'd', 'e', 'f'}));
  // 250: the end is the operand; the total replaces it.
  data = text("abcdefgh");
  d = desc(8, {250, 5, 0, 2, 8, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0x81, 0x82, 0x83, 0x84, 0x85, 'f', 'g', 'h'}));
  EXPECT_EQ(d[6], 5);
  // A zoned length field (remote form read, local form written back).
  data = bytes({0xF0, 0xF4, 0x81, 0x82, 0x83, 0x84, 0x85});
  d = desc(7, {249, 0, 0, 6, 2, 0, 6, 2, 0, 2, 5, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 2, data, d), 0);
  EXPECT_EQ(data, bytes({0x30, 0x34, 'a', 'b', 0x83, 0x84, 0x85}));
}

TEST_F(CallConv, RepeatedGroups) {
  // 253: a fixed count of three two-byte integers.
  auto data = bytes({1, 2, 3, 4, 5, 6, 'A'});
  auto d = desc(7, {253, 1, 0, 3, 0, 1, 2, 0, 2, 1, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({2, 1, 4, 3, 6, 5, 0xC1}));
  // 252 bounded by 251: two of five occurrences.
  data = bytes({2, 0, 1, 2, 3, 4, 5, 6});
  d = desc(8, {251, 0, 0, 1, 2, 0, 1, 2, 0, 252, 1, 0, 5, 0, 1, 2, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0, 2, 2, 1, 4, 3, 5, 6}));
  // A bound of 0 ends the walk, and the write-backs still happen.
  data = bytes({0, 0, 'a', 'b'});
  d = desc(4, {244, 0, 0, 251, 0, 0, 1, 2, 0, 1, 2, 0, 252, 1, 0, 5, 0, 2, 2, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0, 0, 'a', 'b'}));
  EXPECT_EQ(d[6], 2);
}

TEST_F(CallConv, PackedBoundLongerThanSixtyFourBits) {
  // A bound of 21 packed digits: only its last 18 digits count (here 2), and
  // the digits before them must not overflow on the way.
  auto data = bytes({0x09, 0x90, 0, 0, 0, 0, 0, 0, 0, 0, 0x2C, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  auto d = desc(21, {251, 0, 0, 8, 11, 0, 8, 11, 0, 252, 1, 0, 5, 0, 1, 2, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0x09, 0x90, 0, 0, 0, 0, 0, 0, 0, 0, 0x2C, 2, 1, 4, 3, 5, 6, 7, 8, 9, 10}));
}

TEST_F(CallConv, PrefixModes) {
  // 246: six skipped bytes and one integer before each item.
  auto data = bytes({9, 9, 9, 9, 9, 9, 1, 2, 'A'});
  auto d = desc(9, {246, 2, 1, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({9, 9, 9, 9, 9, 9, 2, 1, 0xC1}));
  // 247: two integers before each item.
  data = bytes({1, 2, 3, 4, 'A'});
  d = desc(5, {247, 2, 1, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({2, 1, 4, 3, 0xC1}));
}

TEST_F(CallConv, ItemErrors) {
  auto data = text("ABCDEF");
  auto d = desc(6, {2, 2, 0, 12, 2, 0, 255});
  EXPECT_EQ(conv("UQKCNENU", 1, data, d), 8);
  EXPECT_EQ(reason(), 7040u);
  EXPECT_EQ(insert(comp, 1), "C");
  // Earlier items stay converted.
  EXPECT_EQ(data[0], 0xC1);
  // Text running past the data end is cut; a zoned item there is an error.
  data = text("ABCDEF");
  d = desc(6, {250, 3, 0, 2, 6, 0, 255});
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0xC1, 0xC2, 0xC3, 'D', 'E', 'F'}));
  data = text("AB1234");
  d = desc(6, {254, 'A', 'M', 'O', 'U', 'N', 'T', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
               250, 4, 0, 2, 2, 0, 6, 4, 0, 255});
  EXPECT_EQ(conv("UQKCNENU", 1, data, d), 8);
  EXPECT_EQ(reason(), 7120u);
  EXPECT_EQ(insert(comp, 1), "4");
  EXPECT_EQ(insert(comp, 2), "AMOUNT            ");
}

TEST_F(CallConv, LongPackedBoundFieldsKeepTheirLastDigits) {
  // A bound read from a packed field of 23 nines (and one of nibbles above 9)
  // takes the field's last digits instead of overflowing.
  for (unsigned char fill : {0x99, 0xFF}) {
    std::vector<unsigned char> data(12, fill);
    data[11] = static_cast<unsigned char>((fill & 0xF0) | 0xC);
    auto d = desc(12, {251, 0, 0, 8, 12, 0, 255});
    EXPECT_EQ(conv("UQKCNENU", 1, data, d), 0) << int(fill);
  }
}

TEST_F(CallConv, DescriptionWithoutEndStopsAt32767) {
  std::vector<unsigned char> data(32767 + 10, 'a');
  // No 243, no 255: 2-byte text items until the data end.
  std::vector<unsigned char> d;
  for (int i = 0; i < 16400; ++i) {
    d.push_back(2);
    d.push_back(2);
    d.push_back(0);
  }
  CmConvDesc cd = convDesc("UQKCNENU", 1);
  ASSERT_EQ(CMCONV(nullptr, &cd, data.data(), d.data(), &comp), 0);
  EXPECT_EQ(data[32766], 0x81);
  EXPECT_EQ(data[32767], 'a');
}

TEST_F(CallConv, SessionWithoutConversionStateConvertsLikeSessionZero) {
  Cmcomp c{};
  CmSession* s = nullptr;
  uint32_t one = 1;
  ASSERT_EQ(CMINIT(&s, &c, 0, &one), 0);
  auto data = text("AB");
  auto d = desc(2, {2, 2, 0, 255});
  CmConvDesc cd = convDesc("UQKCNENU", 1);
  ASSERT_EQ(CMCONV(s, &cd, data.data(), d.data(), &comp), 0);
  EXPECT_EQ(data, bytes({0xC1, 0xC2}));
  // With a conversion state the driver's entry takes the whole call.
  static int driverCalls = 0;
  s->convState = s;
  s->convConvert = [](CmSession*, CmConvDesc*, void* client, void* server, unsigned char*, Cmcomp* comp) {
    ++driverCalls;
    EXPECT_EQ(client, server);
    comp->returnCode = 0;
    return 0;
  };
  ASSERT_EQ(CMCONV(s, &cd, data.data(), d.data(), &comp), 0);
  EXPECT_EQ(driverCalls, 1);
  EXPECT_EQ(data, bytes({0xC1, 0xC2}));
  s->convState = nullptr;
  CMCLOSE(s, &c);
}

TEST_F(CallConv, EveryWayOutWritesOneExitLineLast) {
  setEnv("WNQTROPT", "2");
  wnq::resetTraceSettings();
  // A session whose conversion driver takes the call.
  CmSession driven{};
  driven.convState = &driven;
  driven.convConvert = [](CmSession*, CmConvDesc*, void*, void*, unsigned char*, Cmcomp*) {
    trace(5, "driver converts");
    return 5;
  };
  auto data = text("AB");
  auto good = desc(2, {2, 2, 0, 255});
  auto badItem = desc(2, {2, 2, 0, 12, 2, 0, 255});
  CmConvDesc unended = convDesc("", 1);
  std::memset(unended.tableName, 'A', sizeof unended.tableName);
  struct Case {
    const char* what;
    CmSession* session;
    CmConvDesc desc;
    std::vector<unsigned char>* description;
    int32_t rc;
  } cases[] = {
      {"converted", nullptr, convDesc("UQKCNENU", 1), &good, 0},
      {"binary", nullptr, convDesc("BINARY", 1), &good, 0},
      {"nothing to convert", nullptr, convDesc("NONE", 1), &good, 0},
      {"no description", nullptr, convDesc("UQKCNENU", 1), nullptr, 8},
      {"name without its end", nullptr, unended, &good, 8},
      {"not a plain name", nullptr, convDesc("../UQKCNENU", 1), &good, 8},
      {"no table", nullptr, convDesc("NOSUCH", 1), &good, 8},
      {"bad direction", nullptr, convDesc("UQKCNENU", 3), &good, 8},
      {"bad item", nullptr, convDesc("UQKCNENU", 1), &badItem, 8},
      {"the driver's entry", &driven, convDesc("UQKCNENU", 1), &good, 5},
  };
  auto exitLines = [&] {
    std::string t = traceText();
    size_t n = 0;
    for (size_t at = t.find("<-CMCONV\n"); at != std::string::npos; at = t.find("<-CMCONV\n", at + 1)) ++n;
    return n;
  };
  for (auto& k : cases) {
    size_t before = exitLines();
    unsigned char* description = k.description != nullptr ? k.description->data() : nullptr;
    EXPECT_EQ(CMCONV(k.session, &k.desc, data.data(), description, &comp), k.rc) << k.what;
    EXPECT_EQ(exitLines(), before + 1) << k.what;
    std::string t = traceText();
    EXPECT_EQ(t.rfind("<-CMCONV\n"), t.size() - 9) << k.what;
  }
  // Without a completion block the call ends before it counts as entered.
  size_t before = exitLines();
  CmConvDesc cd = convDesc("UQKCNENU", 1);
  EXPECT_EQ(CMCONV(nullptr, &cd, data.data(), good.data(), nullptr), 8);
  EXPECT_EQ(exitLines(), before);
}

TEST_F(CallConv, TableFilesAreFoundAndCached) {
  Ctb t;
  t.toRemote['A'] = 'x';
  write("ABC.CTB", t.bytes());
  auto data = text("A");
  auto d = desc(1, {2, 1, 0, 255});
  // A blank-padded eight-character name finds the file of its letters.
  ASSERT_EQ(conv("ABC     ", 1, data, d), 0);
  EXPECT_EQ(data[0], 'x');
  // The same name again uses the loaded table, even when the file changed.
  t.toRemote['A'] = 'y';
  write("ABC.CTB", t.bytes());
  data = text("A");
  ASSERT_EQ(conv("abc     ", 1, data, d), 0);
  EXPECT_EQ(data[0], 'x');
  // Another table in between makes the first one read again.
  data = text("A");
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  data = text("A");
  ASSERT_EQ(conv("ABC", 1, data, d), 0);
  EXPECT_EQ(data[0], 'y');
  // A lower-case eye-catcher is accepted.
  std::string lower = t.bytes();
  lower.replace(0, 8, "uqkasctb");
  write("LOW.CTB", lower);
  data = text("A");
  ASSERT_EQ(conv("LOW", 1, data, d), 0);
  EXPECT_EQ(data[0], 'y');
}

TEST_F(CallConv, EqualKindsTranslateOnlyCharacters) {
  Ctb t;
  t.localKind = t.remoteKind = '1';
  t.toRemote['A'] = 'Z';
  write("SAME.CTB", t.bytes());
  auto data = bytes({'A', 1, 2, 0x31, 0x72});
  auto d = desc(5, {2, 1, 0, 1, 2, 0, 7, 2, 0, 255});
  ASSERT_EQ(conv("SAME", 1, data, d), 0);
  EXPECT_EQ(data, bytes({'Z', 1, 2, 0x31, 0x72}));
}

TEST_F(CallConv, BadTableNamesAndFiles) {
  auto data = text("AB");
  auto d = desc(2, {2, 2, 0, 255});
  // Names are plain names: never a way to a file or module elsewhere.
  for (const char* name : {"../UQKCNENU", "sub/TABLE", "a\\b", ".."}) {
    EXPECT_EQ(conv(name, 1, data, d), 8) << name;
    EXPECT_EQ(reason(), 7005u) << name;
  }
  CmConvDesc full = convDesc("", 1);
  std::memset(full.tableName, 'A', sizeof full.tableName);
  EXPECT_EQ(CMCONV(nullptr, &full, data.data(), d.data(), &comp), 8);
  EXPECT_EQ(reason(), 7005u);
  EXPECT_EQ(data, text("AB"));
  // Neither a table nor an exit.
  EXPECT_EQ(conv("NOSUCH", 1, data, d), 8);
  EXPECT_EQ(reason(), 7005u);
  EXPECT_EQ(insert(comp, 1), "NOSUCH");
  // A wrong eye-catcher leads to the exit, which does not exist either.
  std::string bad = Ctb().bytes();
  bad.replace(0, 8, "NOTATABL");
  write("BADEYE.CTB", bad);
  EXPECT_EQ(conv("BADEYE", 1, data, d), 8);
  EXPECT_EQ(reason(), 7005u);
  EXPECT_NE(traceText().find("ERROR REASON CODE: 7020"), std::string::npos);
  // An exit that gives no tables.
  EXPECT_EQ(conv("wnqtestexit", 1, data, d), 8);
  EXPECT_EQ(reason(), 7020u);
  EXPECT_EQ(insert(comp, 1), "wnqtestexit");
}

TEST_F(CallConv, CutOrOversizedTableFilesAreRefused) {
  auto data = text("AB");
  auto d = desc(2, {2, 2, 0, 255});
  std::string t = Ctb().bytes();
  write("CUT.CTB", t.substr(0, 300));
  EXPECT_EQ(conv("CUT", 1, data, d), 8);
  EXPECT_EQ(reason(), 7160u);
  EXPECT_EQ(insert(comp, 1), path("CUT.CTB"));
  EXPECT_EQ(insert(comp, 2), "300");
  write("BIG.CTB", t + "extra");
  EXPECT_EQ(conv("BIG", 1, data, d), 8);
  EXPECT_EQ(reason(), 7160u);
  EXPECT_EQ(insert(comp, 2), "673");
  EXPECT_EQ(data, text("AB"));
  // The next call with a good table works.
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
}

TEST_F(CallConv, DescriptionsRunningPastTheStatedLengthAreRefused) {
  // Each buffer is exactly as long as its description states, so AddressSanitizer
  // sees any access beyond it.
  struct Case {
    uint32_t length;
    std::vector<unsigned char> rest;
  } cases[] = {
      {4, {2, 10, 0, 255}},                     // a text item longer than the data
      {4, {2, 2, 0, 1, 4, 0, 255}},             // a second item past the end
      {4, {249, 100, 0, 1, 2, 0, 2, 4, 0, 255}},  // a field reference outside
      {4, {245, 3, 0, 1, 2, 0, 255}},           // a field reference across the end
      {4, {10, 12, 0, 255}},                    // the 12-byte pair
      {4, {246, 2, 1, 0, 255}},                 // the prefix integer
      {4, {253, 1, 0, 9, 0, 1, 2, 0, 255}},     // a group repeated past the end
  };
  for (const auto& c : cases) {
    std::unique_ptr<unsigned char[]> data(new unsigned char[c.length]);
    std::memset(data.get(), 'a', c.length);
    std::vector<unsigned char> d = desc(c.length, {});
    d.insert(d.end(), c.rest.begin(), c.rest.end());
    CmConvDesc cd = convDesc("UQKCNENU", 1);
    EXPECT_EQ(CMCONV(nullptr, &cd, data.get(), d.data(), &comp), 8);
    Result r = result(comp);
    EXPECT_EQ(r.rc, 8u);
    EXPECT_EQ(r.reason, 7140u);
    EXPECT_EQ(insert(comp, 2), std::to_string(c.length));
  }
}

// The double-byte exit: Japanese mixed data between code pages 943 and 939.
TEST_F(CallConv, MixedTextGainsAndLosesShifts) {
  // A, B, one double-byte character (U+3042), C; declared 8 bytes, data end 5.
  auto data = bytes({'A', 'B', 0x82, 0xA0, 'C', 0, 0, 0});
  auto d = desc(8, {244, 0, 0, 250, 5, 0, 5, 8, 0, 255});
  ASSERT_EQ(conv("UQKDBJPN", 1, data, d), 0) << insert(comp, 1);
  EXPECT_EQ(data, bytes({0xC1, 0xC2, 0x0E, 0x44, 0x81, 0x0F, 0xC3, 0x40}));
  EXPECT_EQ(d[6], 7);  // the re-laid length
  // And back: the shifts are dropped and the rest filled with blanks.
  auto back = desc(8, {244, 0, 0, 5, 8, 0, 255});
  ASSERT_EQ(conv("UQKDBJPN", 2, data, back), 0);
  EXPECT_EQ(data, bytes({'A', 'B', 0x82, 0xA0, 'C', 0x20, 0x20, 0x20}));
  // Pure double-byte items are translated pair by pair.
  data = bytes({0x82, 0xA0, 0x82, 0xA2});
  d = desc(4, {3, 4, 0, 255});
  ASSERT_EQ(conv("UQKDBJPN", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0x44, 0x81, 0x44, 0x82}));
}

TEST_F(CallConv, MixedTextIsCutToItsRoom) {
  // Four double-byte characters need ten bytes with their shifts: only three fit.
  auto data = bytes({0x82, 0xA0, 0x82, 0xA0, 0x82, 0xA0, 0x82, 0xA0});
  auto d = desc(8, {244, 0, 0, 5, 8, 0, 255});
  ASSERT_EQ(conv("UQKDBJPN", 1, data, d), 0);
  EXPECT_EQ(data, bytes({0x0E, 0x44, 0x81, 0x44, 0x81, 0x44, 0x81, 0x0F}));
  EXPECT_EQ(d[6], 8);
}

// The bidirectional path through a layout library bound by name.
class CallBidi : public CallConv {
 protected:
  void counts(int* out) {
    platform::ModuleHandle h = platform::loadModule("wnqtestlayout");
    ASSERT_NE(h, nullptr);
    auto f = reinterpret_cast<void (*)(int*)>(platform::findEntry(h, "wnqtestlayout_counts"));
    f(out);
  }
  void control(const char* entry, int value) {
    platform::ModuleHandle h = platform::loadModule("wnqtestlayout");
    auto f = reinterpret_cast<void (*)(int)>(platform::findEntry(h, entry));
    f(value);
  }
};

TEST_F(CallBidi, SameCodePageOnlyReorders) {
  Ctb t;
  t.bidi = '1';
  t.remoteCp = t.localCp = "1256";
  t.tables = '0';
  write("AR1256.CTB", t.bytes().substr(0, 100));  // a short file without tables still loads
  int before[4];
  counts(before);
  auto data = text("abc");
  auto d = desc(3, {2, 3, 0, 255});
  ASSERT_EQ(conv("AR1256", 1, data, d), 0) << insert(comp, 1);
  EXPECT_EQ(data, text("cba"));
  int after[4];
  counts(after);
  EXPECT_EQ(after[0] - before[0], 2);  // one object per direction
  EXPECT_EQ(after[2] - before[2], 1);
  // 242 stops the transform for the rest of this call only.
  data = text("abc");
  d = desc(6, {242, 2, 3, 0, 255});
  ASSERT_EQ(conv("AR1256", 1, data, d), 0);
  EXPECT_EQ(data, text("abc"));
  d = desc(3, {2, 3, 0, 255});
  ASSERT_EQ(conv("AR1256", 2, data, d), 0);
  EXPECT_EQ(data, text("cba"));
  // A transform that answers 100 counts as converted.
  control("wnqtestlayout_next_result", 100);
  ASSERT_EQ(conv("AR1256", 1, data, d), 0);
  EXPECT_EQ(data, text("abc"));
  // A failing transform is 7135.
  control("wnqtestlayout_next_result", -100);
  EXPECT_EQ(conv("AR1256", 1, data, d), 8);
  EXPECT_EQ(reason(), 7135u);
  EXPECT_EQ(insert(comp, 1), "m_transform_layout");
  EXPECT_EQ(insert(comp, 2), "-100");
  EXPECT_EQ(insert(comp, 3), "AR1256");
  // Loading another table destroys both objects.
  ASSERT_EQ(conv("UQKCNENU", 1, data, d), 0);
  counts(after);
  EXPECT_EQ(after[1] - before[1], 2);
}

TEST_F(CallBidi, HebrewResetsTheObjectAfterEachTransform) {
  Ctb t;
  t.bidi = '1';
  t.remoteCp = t.localCp = "1255";
  write("HE1255.CTB", t.bytes());
  int before[4], after[4];
  counts(before);
  auto data = text("xyz");
  auto d = desc(3, {2, 3, 0, 255});
  ASSERT_EQ(conv("HE1255", 1, data, d), 0);
  EXPECT_EQ(data, text("zyx"));
  counts(after);
  EXPECT_EQ(after[3] - before[3], 1);
}

TEST_F(CallBidi, CompanionTableSuppliesTheTranslation) {
  Ctb t;
  t.bidi = '1';
  t.remoteCp = "0420";
  t.localCp = "1256";
  t.tables = '0';
  write("AR0420.CTB", t.bytes());
  auto data = text("ab");
  auto d = desc(2, {2, 2, 0, 255});
  // Without the companion (and without an exit of its name): 7005.
  EXPECT_EQ(conv("AR0420", 1, data, d), 8);
  EXPECT_EQ(reason(), 7005u);
  EXPECT_EQ(insert(comp, 1), "UQKS0420");
  Ctb companion;
  companion.toRemote['a'] = 'P';
  companion.toRemote['b'] = 'Q';
  write("UQKS0420.CTB", companion.bytes());
  data = text("ab");
  ASSERT_EQ(conv("AR0420", 1, data, d), 0) << insert(comp, 1);
  // Reordered first, then translated.
  EXPECT_EQ(data, text("QP"));
}

TEST_F(CallBidi, LayoutFailuresAndAbsence) {
  Ctb t;
  t.bidi = '1';
  t.remoteCp = t.localCp = "1256";
  write("AR1256.CTB", t.bytes());
  control("wnqtestlayout_set_failure", 5);
  auto data = text("abc");
  auto d = desc(3, {2, 3, 0, 255});
  EXPECT_EQ(conv("AR1256", 1, data, d), 8);
  control("wnqtestlayout_set_failure", 0);
  EXPECT_EQ(reason(), 7135u);
  EXPECT_EQ(insert(comp, 1), "m_setvalues_layout");
  EXPECT_EQ(insert(comp, 2), "5");
  // The failed load is tried again on the next call.
  ASSERT_EQ(conv("AR1256", 1, data, d), 0);
  EXPECT_EQ(data, text("cba"));
  // Without the layout library the text is left as it is.
  wnq::forgetConversionTable();
  wnq::setLayoutModuleName("wnqnosuchlayout");
  data = text("abc");
  ASSERT_EQ(conv("AR1256", 1, data, d), 0);
  EXPECT_EQ(data, text("abc"));
  // A bidirectional table with a Latin local code page converts as any table.
  Ctb latin;
  latin.bidi = '1';
  latin.remoteCp = "1256";
  latin.localCp = "1252";
  latin.toRemote['a'] = 'Z';
  write("LATIN.CTB", latin.bytes());
  wnq::setLayoutModuleName("wnqtestlayout");
  data = text("abc");
  ASSERT_EQ(conv("LATIN", 1, data, d), 0);
  EXPECT_EQ(data, text("Zbc"));
  // A remote code page without bidirectional handling gets no transform.
  Ctb unknown;
  unknown.bidi = '1';
  unknown.remoteCp = "0437";
  unknown.localCp = "1256";
  unknown.toRemote['a'] = 'Y';
  write("UNKNOWN.CTB", unknown.bytes());
  data = text("abc");
  ASSERT_EQ(conv("UNKNOWN", 1, data, d), 0);
  EXPECT_EQ(data, text("Ybc"));
}

}  // namespace

namespace {

// The layout library itself, when it is built: Arabic text from the client's
// logical order becomes the host's visual order. A build that made the library
// must also be able to load it.
TEST_F(CallConv, RealLayoutLibraryReordersArabicText) {
  wnq::setLayoutModuleName(nullptr);
#ifdef WNQ_TESTS_HAVE_QNLAYOUT
  ASSERT_NE(platform::loadModule("qnlayout"), nullptr) << "qnlayout was built but does not load";
#else
  GTEST_SKIP() << "this build has no layout library";
#endif
  Ctb t;
  t.bidi = '1';
  t.remoteCp = t.localCp = "1256";
  t.localAttr = "01000010";   // implicit, left to right, nominal shaping
  t.remoteAttr = "00000010";  // visual, left to right, nominal shaping
  write("ARREAL.CTB", t.bytes());
  // Alef, lam, baa: three Arabic letters in code page 1256.
  auto data = bytes({0xC7, 0xE1, 0xC8});
  auto d = desc(3, {2, 3, 0, 255});
  ASSERT_EQ(conv("ARREAL", 1, data, d), 0) << insert(comp, 1) << " " << insert(comp, 2);
  EXPECT_EQ(data, bytes({0xC8, 0xE1, 0xC7}));
  // And back to the logical order.
  ASSERT_EQ(conv("ARREAL", 2, data, d), 0);
  EXPECT_EQ(data, bytes({0xC7, 0xE1, 0xC8}));
  // Text without Arabic letters keeps its order.
  auto latin = text("abc");
  ASSERT_EQ(conv("ARREAL", 1, latin, d), 0);
  EXPECT_EQ(latin, text("abc"));
}

}  // namespace
