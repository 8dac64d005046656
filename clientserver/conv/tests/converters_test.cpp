// The converters, one table of cases over both directions and all server kinds.
#include <cstring>

#include "driver_support.h"

using namespace drivertest;

namespace {

// Runs descriptions through wnqconv by way of the fixture's convert and compares either the
// converted bytes or the return code and reason. Single items are rows of one table, where a row
// with reason 0 must convert and another row must be refused with that reason. The remaining tests
// cover what one item cannot show: long entry lists, repeated groups, malformed descriptions,
// client and server sharing one buffer, and mixed text whose length changes. Expected bytes are
// written out by hand, so a row also documents the layout of its entry.
struct Case {
  const char* what;
  const char* table;  // UQKCNENU: EBCDIC host; BINARY: Unix; PICTURE: Intel
  uint32_t direction;
  Bytes entries;
  Bytes input;
  Bytes expected;  // the converted buffer when reason is 0
  uint32_t reason = 0;
  int code = 0;  // first insert of 7135
};

// Copies the float in the machine's own byte order, the form in which the rows hand over and
// expect the client's floats.
Bytes floatBytes(float f) {
  Bytes b(4);
  std::memcpy(b.data(), &f, 4);
  return b;
}

class Converters : public DriverTest {};

TEST_F(Converters, TableOfCases) {
  // In the seven-byte picture entries, bytes 1 and 2 are the server length, byte 3 the number of
  // decimals and bytes 5 and 6 the client length, low byte first. With one decimal 12.5 is stored
  // as 125; with none -2.5 becomes -3, which is FD FF on the Intel server. The 8-byte value beyond
  // 18 digits is 0x0DE0B6B3A7640000, exactly 10^18 and so the smallest positive one refused.
  const Case cases[] = {
      {"NUMC to an EBCDIC server", "UQKCNENU", 1, bytes({7, 3, 0}), bytes({0x31, 0x32, 0x73}),
       bytes({0xF1, 0xF2, 0xD3})},
      {"NUMC positive from the EBCDIC server", "UQKCNENU", 2, bytes({7, 3, 0}),
       bytes({0xF1, 0xF2, 0xC3}), bytes({0x31, 0x32, 0x33})},
      {"NUMC negative from the EBCDIC server", "UQKCNENU", 2, bytes({7, 3, 0}),
       bytes({0xF1, 0xF2, 0xD3}), bytes({0x31, 0x32, 0x73})},
      {"NUM to an EBCDIC server", "UQKCNENU", 1, bytes({6, 3, 0}), bytes({0x31, 0x32, 0x33}),
       bytes({0xF1, 0xF2, 0xF3})},
      {"NUM to a Unix server is copied", "BINARY", 1, bytes({6, 2, 0}), bytes({0x31, 0x72}),
       bytes({0x31, 0x72})},
      {"CHA to EBCDIC", "UQKCNENU", 1, bytes({2, 3, 0}), text("AB1"), bytes({0xC1, 0xC2, 0xF1})},
      {"BIN 0x1234 to a Unix server", "BINARY", 1, bytes({1, 2, 0}), bytes({0x34, 0x12}),
       bytes({0x12, 0x34})},
      {"BIN 0x1234 to an EBCDIC server", "UQKCNENU", 1, bytes({1, 2, 0}), bytes({0x34, 0x12}),
       bytes({0x12, 0x34})},
      {"BIN 0x1234 to an Intel server", "PICTURE", 1, bytes({1, 2, 0}), bytes({0x34, 0x12}),
       bytes({0x34, 0x12})},
      {"BIN of 8 bytes is reversed whole", "BINARY", 1, bytes({1, 8, 0}),
       bytes({1, 2, 3, 4, 5, 6, 7, 8}), bytes({8, 7, 6, 5, 4, 3, 2, 1})},
      {"BIN of 3 bytes", "BINARY", 1, bytes({1, 3, 0}), bytes({1, 2, 3}), {}, 7961},
      {"BIN picture -5 to the client", "UQKCNENU", 2, bytes({17, 2, 0, 0, 0, 5, 0}),
       bytes({0xFF, 0xFB}), text("-0005")},
      {"BIN picture 12345 does not fit 4 digits", "UQKCNENU", 2, bytes({17, 2, 0, 0, 0, 5, 0}),
       bytes({0x30, 0x39}), {}, 7963},
      {"BIN picture to the server", "BINARY", 1, bytes({17, 4, 0, 0, 0, 10, 0}),
       text("-000000300"), bytes({0xFF, 0xFF, 0xFE, 0xD4})},
      {"BIN picture beyond its field is refused", "BINARY", 1, bytes({17, 4, 0, 0, 0, 10, 0}),
       text("9999999999"), {}, 7963},
      {"BIN picture with a client length that does not match", "BINARY", 1,
       bytes({17, 2, 0, 0, 0, 6, 0}), text("+00001"), {}, 7961},
      {"8-byte picture to the server", "BINARY", 1, bytes({17, 8, 0, 0, 0, 19, 0}),
       text("-000000000000000002"), bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE})},
      {"8-byte picture to the client", "BINARY", 2, bytes({17, 8, 0, 0, 0, 19, 0}),
       bytes({0, 0, 0, 0, 0, 0, 0x30, 0x39}), text("+000000000000012345")},
      {"8-byte picture with a 19th digit", "BINARY", 1, bytes({17, 8, 0, 0, 0, 19, 0}),
       text("9999999999999999999"), {}, 7963},
      {"8-byte value beyond 18 digits", "PICTURE", 2, bytes({17, 8, 0, 0, 0, 19, 0}),
       bytes({0, 0, 0x64, 0xA7, 0xB3, 0xB6, 0xE0, 0x0D}), {}, 7963},
      {"PACK picture of 6 characters", "BINARY", 1, bytes({24, 3, 0, 0, 0, 6, 0}),
       text("+12345"), bytes({0x12, 0x34, 0x5C})},
      {"PACK picture of 5 characters", "BINARY", 1, bytes({24, 3, 0, 0, 0, 5, 0}), text("+1234"),
       bytes({0x01, 0x23, 0x4C})},
      {"PACF picture negative", "BINARY", 1, bytes({25, 2, 0, 0, 0, 4, 0}), text("-123"),
       bytes({0x12, 0x3D})},
      {"PACK picture to the client", "BINARY", 2, bytes({24, 3, 0, 0, 0, 6, 0}),
       bytes({0x12, 0x34, 0x5D}), text("-12345")},
      {"PACK picture short form with a first digit", "BINARY", 2, bytes({24, 3, 0, 0, 0, 5, 0}),
       bytes({0x12, 0x34, 0x5C}), {}, 7963},
      {"PACK picture with a letter", "BINARY", 1, bytes({24, 2, 0, 0, 0, 4, 0}), text("+1A3"),
       {}, 7963},
      {"NUM picture to the EBCDIC server", "UQKCNENU", 1, bytes({23, 3, 0, 0, 0, 4, 0}),
       text("-123"), bytes({0xF1, 0xF2, 0xD3})},
      {"NUM picture from the EBCDIC server", "UQKCNENU", 2, bytes({22, 3, 0, 0, 0, 4, 0}),
       bytes({0xF1, 0xF2, 0xF3}), text("+123")},
      {"NUM picture whose lengths do not match", "UQKCNENU", 1, bytes({22, 3, 0, 0, 0, 3, 0}),
       text("+12"), {}, 7961},
      {"Entry 244", "BINARY", 1, bytes({244, 0, 0}), {}, {}, 7135, 10002},
      {"Entry 246", "BINARY", 1, bytes({246}), {}, {}, 7135, 10001},
      {"Entry 247", "BINARY", 1, bytes({247}), {}, {}, 7135, 10001},
      {"Entry 245", "BINARY", 1, bytes({245, 1, 2, 0}), {}, {}, 7961},
      {"An unknown entry", "BINARY", 1, bytes({11, 1, 0}), {}, {}, 7961},
      {"Type 10 keeps its last 4 bytes", "UQKCNENU", 1, bytes({10, 12, 0}),
       cat(text("ABCDEFGH"), bytes({1, 2, 3, 4})),
       bytes({0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 1, 2, 3, 4})},
      {"Float to a 4-byte binary with a decimal", "BINARY", 1, bytes({33, 4, 0, 1, 0, 4, 0}),
       floatBytes(12.5f), bytes({0, 0, 0, 125})},
      {"Float rounds half away from zero", "PICTURE", 1, bytes({33, 2, 0, 0, 0, 4, 0}),
       floatBytes(-2.5f), bytes({0xFD, 0xFF})},
      {"Float to zoned on the EBCDIC server", "UQKCNENU", 1, bytes({38, 3, 0, 0, 0, 4, 0}),
       floatBytes(-12.0f), bytes({0xF0, 0xF1, 0xD2})},
      {"Float to packed", "BINARY", 1, bytes({40, 2, 0, 2, 0, 4, 0}), floatBytes(1.25f),
       bytes({0x12, 0x5C})},
      {"Packed to float", "BINARY", 2, bytes({40, 2, 0, 2, 0, 4, 0}), bytes({0x12, 0x5D}),
       floatBytes(-1.25f)},
      {"Float that does not fit", "BINARY", 1, bytes({33, 2, 0, 0, 0, 4, 0}), floatBytes(1e20f),
       {}, 7964},
      {"An item past the parameter's end", "BINARY", 1, bytes({2, 99, 0}), text("abcd"), {}, 7961},
  };
  for (const Case& c : cases) {
    // Names the row in each failure message, since all rows fail on the same source lines.
    SCOPED_TRACE(c.what);
    // The parameter covers the longer of the two fields.
    size_t length = std::max<size_t>({c.input.size(), c.expected.size(), c.reason ? 24u : 0u});
    Bytes out;
    // Refused rows get a parameter of at least 24 bytes, enough for their 19-character pictures,
    // so that the refusal comes from the entry or value under test. The row for an item past the
    // end asks for 99 bytes and still exceeds it.
    int32_t rc = convert(c.table, c.direction, desc(static_cast<uint32_t>(length), c.entries),
                         c.input, &out, length);
    if (c.reason == 0) {
      // The assertion stops the whole table at the first row that fails to convert, since its
      // output would mean nothing.
      ASSERT_EQ(rc, 0) << comp.reasonCode << " " << comp.inserts[0];
      // The output has the parameter's length, which can exceed the server field: "+12345" is 6
      // characters but packs into 3 bytes.
      out.resize(c.expected.size());
      EXPECT_EQ(out, c.expected);
    } else {
      EXPECT_EQ(rc, 8);
      EXPECT_EQ(comp.reasonCode, c.reason);
      // Only rows with reason 7135 set a code; the second insert carries it as text, hence the
      // conversion to a number.
      if (c.code != 0) {
        EXPECT_STREQ(comp.inserts[0], "Internal Error");
        EXPECT_EQ(std::stoi(comp.inserts[1]), c.code);
      }
    }
  }
}

TEST_F(Converters, EveryTopLevelEntryIsConverted) {
  Bytes entries;
  // Forty separate one-byte items rather than one item of 40 bytes, so the walk itself has to
  // reach the last entry.
  for (int i = 0; i < 40; ++i) entries = cat(entries, bytes({2, 1, 0}));
  Bytes out;
  ASSERT_EQ(convert("UQKCNENU", 1, desc(40, entries), Bytes(40, 'A'), &out, 40), 0);
  EXPECT_EQ(out, Bytes(40, 0xC1));
}

TEST_F(Converters, GroupsRepeatAndEndTheirWalk) {
  Bytes out;
  // Three occurrences of two items, then one more item.
  ASSERT_EQ(convert("UQKCNENU", 1, desc(7, bytes({253, 2, 0, 3, 0, 2, 1, 0, 4, 1, 0, 2, 1, 0})),
                    text("a\x01" "b\x02" "c\x03" "d"), &out, 7),
            0);
  // Entry 253 holds the item count 2 and the repetition count 3, so the first six bytes are three
  // pairs and the last entry takes the seventh. Type 2 items turn into EBCDIC (a is 0x81) while
  // type 4 bytes pass unchanged. The client literal is split after each escape because a following
  // b, c or d would be read as another hexadecimal digit.
  EXPECT_EQ(out, bytes({0x81, 1, 0x82, 2, 0x83, 3, 0x84}));
}

TEST_F(Converters, DescriptionsThatNeverEndAreRefused) {
  struct Bad {
    const char* what;
    Bytes description;
  };
  Bytes deep;
  // Each group holds one item, the next group, so 17 of them nest one level deeper than the 16
  // named in the row below.
  for (int i = 0; i < 17; ++i) deep = cat(deep, bytes({253, 1, 0, 1, 0}));
  // The two repetition rows ask for 65535 rounds that use up no data, so the parameter's length
  // alone would never stop them. The last row declares 1 byte and then describes an item of 2.
  const Bad bad[] = {
      {"no header", bytes({2, 1, 0, 255})},
      {"groups deeper than 16", desc(4, cat(deep, bytes({2, 1, 0})))},
      {"a repetition that advances nothing", desc(4, bytes({253, 1, 0, 0xFF, 0xFF, 254, 'N', 'A', 'M', 'E', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}))},
      {"an empty repeated group", desc(4, bytes({253, 0, 0, 0xFF, 0xFF}))},
      {"a header narrower than the items", desc(8, bytes({243, 1, 0, 0, 0, 2, 2, 0}))},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    Bytes out;
    EXPECT_EQ(convert("BINARY", 1, b.description, Bytes(8, 'x'), &out, 8), 8);
    EXPECT_EQ(comp.reasonCode, 7961u);
  }
  // A description without an end entry stops at its limit.
  Bytes endless(40000, 242);
  // A valid header for 4 bytes, after which each byte is 242 and no 255 follows; the refusal has
  // to come from a bound on the walk.
  endless[0] = 243;
  endless[1] = 4;
  endless[2] = endless[3] = endless[4] = 0;
  Bytes out;
  EXPECT_EQ(convert("BINARY", 1, endless, Bytes(4, 'x'), &out, 4), 8);
  EXPECT_EQ(comp.reasonCode, 7961u);
}

TEST_F(Converters, OneBufferEqualsTwo) {
  // The four items take 3 + 4 + 2 + 4 = 13 bytes at the client but 3 + 4 + 2 + 2 = 11 at the
  // server, because the packed picture shrinks. That makes overwriting input not yet read a real
  // possibility in one buffer.
  Bytes entries = bytes({2, 3, 0, 1, 4, 0, 7, 2, 0, 24, 2, 0, 0, 0, 4, 0});
  Bytes client = cat(cat(text("abc"), bytes({1, 2, 3, 4})), cat(text("1\x32"), text("+123")));
  Bytes description = desc(static_cast<uint32_t>(client.size()), entries);
  Bytes separate;
  ASSERT_EQ(convert("UQKCNENU", 1, description, client, &separate, client.size()), 0);
  CmConvDesc d{};
  d.direction = 1;
  std::strcpy(d.tableName, "UQKCNENU");
  Bytes one = client;
  // The same pointer serves as client and server buffer, so each item is read from and written to
  // the same storage.
  ASSERT_EQ(wnqconv(&session, &d, one.data(), one.data(), description.data(), &comp), 0);
  Bytes expected = separate;
  expected.resize(client.size());
  // Compares all 13 bytes, including the two that the server's fields do not need.
  EXPECT_EQ(one, expected);
  // And back: the server form in one buffer becomes the client form again.
  d.direction = 2;
  ASSERT_EQ(wnqconv(&session, &d, one.data(), one.data(), description.data(), &comp), 0);
  // The round trip restores the client text exactly because the picture in it already has its sign
  // and all its digits.
  EXPECT_EQ(one, client);
}

TEST_F(Converters, MixedTextThroughTheExit) {
  // Two single-byte characters, one double-byte character of code page 943, one more.
  Bytes client = bytes({'a', 'b', 0x88, 0x9F, 'c', ' ', ' ', ' '});
  // One item covers all 8 bytes. The text proper takes 5, and the two shift bytes make it 7 at the
  // server, so the trailing blanks provide the room.
  Bytes description = desc(8, bytes({5, 8, 0}));
  Bytes server;
  ASSERT_EQ(convert("uqkdbjpn", 1, description, client, &server, 8), 0)
      << comp.reasonCode << " " << comp.inserts[0];
  // The layout is a, b, 0x0E, two bytes of the double-byte character, 0x0F, c; the fixed indexes
  // below follow from that. These are assertions because the way back needs this form as its
  // input.
  ASSERT_EQ(server[2], 0x0E);  // shifts added around the double-byte run
  ASSERT_EQ(server[5], 0x0F);
  EXPECT_EQ(server[0], 0x81);
  EXPECT_EQ(server[6], 0x83);
  Bytes back;
  ASSERT_EQ(convert("uqkdbjpn", 2, description, server, &back, 8), 0);
  EXPECT_EQ(back, client);  // shifts removed, the rest blank
}

}  // namespace
