// Conversion into the target code page through the call runtime, checked
// against iconv's code page 037 where single-byte text is converted.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "formatmodule.h"
#include "support.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The text in code page 037, as iconv converts it.
Bytes cp037(const std::string& text) {
  iconv_t cd = iconv_open("CP037", "ISO-8859-1");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  // Both code pages have one byte per character, so the output needs exactly as many bytes as the
  // input.
  std::string out(text.size(), '\0');
  char* in = const_cast<char*>(text.data());
  char* o = out.data();
  size_t il = text.size(), ol = out.size();
  EXPECT_NE(iconv(cd, &in, &il, &o, &ol), static_cast<size_t>(-1));
  iconv_close(cd);
  return bytesOf(out);
}

// Conversion depends on a global switch and on the table name in taskSet. Both are reset before
// and after each test, so a test that fails halfway doesn't change the outcome of the next one.
// The target system is left for the tests to set.
class TargetConversion : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    targetConversionOn();
    taskSet.convTableName = "";
  }
  void TearDown() override {
    targetConversionOn();
    taskSet.convTableName = "";
    RunFixture::TearDown();
  }
  // targetcpy into a field of `room` bytes prefilled with 0xAA.
  Bytes copy(const std::string& text, uint16_t length, Enum_DataType type, size_t room = 0) {
    // Without a given room the field gets one byte more than the length, and that last byte must
    // still be 0xAA after the copy.
    std::vector<char> field(room ? room : length + 1u, '\xAA');
    targetcpy(field.data(), AString(text), length, type);
    return Bytes(field.begin(), field.end());
  }
  void target(int system, const char* table) {
    control_.targSys = system;
    taskSet.convTableName = table;
  }
};

TEST_F(TargetConversion, PackedDecimal) {
  // Two digits go into a byte and the last half byte is the sign, C or D, so n bytes hold 2n - 1
  // digits. Point and comma are dropped: -12.5 becomes 00 12 5D. A negative zero gets the positive
  // sign, an empty text counts as zero, and 12345 in two bytes keeps 345.
  struct Case {
    const char* text;
    uint16_t length;
    Bytes packed;
  } cases[] = {
      {"-12.5", 3, {0x00, 0x12, 0x5D}}, {"+0", 3, {0x00, 0x00, 0x0C}},  {"-0", 3, {0x00, 0x00, 0x0C}},
      {"007", 2, {0x00, 0x7C}},         {"1,5", 2, {0x01, 0x5C}},        {"", 1, {0x0C}},
      {"-7", 1, {0x7D}},                {"12345", 2, {0x34, 0x5C}},      // high digits dropped
      {"1234567890123456789", 10, {0x01, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45, 0x67, 0x89, }},
  };
  // Sets the expected bytes of the nineteen-digit case, whose digits and sign fill ten bytes with
  // no leading zero. The index is the case's position, so it must move when a case is inserted
  // before it.
  cases[8].packed = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78, 0x9C};
  for (int system : {3, 5}) {
    target(system, "");
    for (const auto& c : cases) {
      std::vector<char> field(c.length + 2u, '\xAA');
      packDecimal(field.data(), AString(c.text), c.length);
      Bytes got(field.begin(), field.begin() + c.length);
      EXPECT_EQ(got, c.packed) << c.text << " on " << system;
      EXPECT_EQ(static_cast<unsigned char>(field[c.length]), 0xAA) << c.text << ": past the field";
    }
  }
  char untouched = '\xAA';
  // A length of zero must write nothing, not even a sign.
  packDecimal(&untouched, AString("5"), 0);
  EXPECT_EQ(untouched, '\xAA');
}

TEST_F(TargetConversion, WhenConversionRunsAndWhatItWrites) {
  // Text is converted when the switch is on and either the target isn't 5 or a table is named. The
  // rows cover both sides of each condition.
  struct Case {
    const char* what;
    int system;
    const char* table;
    bool switchOn, converts;
  } cases[] = {
      {"online target, no table name: the runtime's default", 3, "", true, true},
      {"online target, named table", 3, "UQKCNENU", true, true},
      {"PC target, no table name", 5, "", true, false},
      {"PC target, named table", 5, "UQKCNENU", true, true},
      {"switch off", 3, "UQKCNENU", false, false},
      {"switch off on the PC target", 5, "UQKCNENU", false, false},
  };
  for (const auto& c : cases) {
    target(c.system, c.table);
    if (!c.switchOn) targetConversionOff();
    Bytes expect = c.converts ? cp037("AB") : bytesOf("AB");
    expect.push_back(0xAA);
    EXPECT_EQ(copy("AB", 2, dt_CHA), expect) << c.what;
    char filled[3] = {'\x11', '\x11', '\x11'};
    targetset(filled, '-', 2);
    // The fill character goes through the same conversion as text: a hyphen is 0x60 in code page
    // 037. The third byte shows that the count is respected.
    EXPECT_EQ(static_cast<unsigned char>(filled[0]), c.converts ? 0x60 : '-') << c.what;
    EXPECT_EQ(filled[1], filled[0]) << c.what;
    EXPECT_EQ(filled[2], '\x11') << c.what;
    char ascii[3] = {'\x77', '\x77', '\x77'};
    targetsetAscii(ascii, "\x42\xE8", 2);
    // Without conversion the reverse function leaves its output untouched; it doesn't copy the
    // input through.
    if (!c.converts) { EXPECT_EQ(std::string(ascii, 3), "\x77\x77\x77") << c.what; }
    // The code letters follow a different rule from the text: target 5 keeps the workstation's Y
    // even when a named table converts its text. 0xE8 is the host's Y.
    EXPECT_EQ(targetCodeCharacters()[kYes], c.switchOn && c.system != 5 ? '\xE8' : 'Y') << c.what;
    targetConversionOn();
  }
}

TEST_F(TargetConversion, LengthsAndTypes) {
  target(3, "");
  Bytes three = cp037("ABC");
  Bytes shortText = copy("ABC", 8, dt_CHA, 8);
  EXPECT_EQ(Bytes(shortText.begin(), shortText.begin() + 3), three);
  // Text shorter than the field is not padded; the five bytes after it keep their earlier content,
  // so a caller that wants blanks must set them first.
  EXPECT_EQ(Bytes(shortText.begin() + 3, shortText.end()), Bytes(5, 0xAA));
  Bytes longText = copy("ABCDEFGHIJKL", 8, dt_CHA, 9);
  EXPECT_EQ(Bytes(longText.begin(), longText.begin() + 8), cp037("ABCDEFGH"));
  EXPECT_EQ(longText[8], 0xAA);
  // The numeric, binary and hex types are converted as characters here, with no change of
  // representation.
  for (Enum_DataType type : {dt_BIN, dt_NUM, dt_HEX}) EXPECT_EQ(copy("A1", 2, type, 2), cp037("A1")) << int(type);
  // A zero byte inside the count ends the text: the rest become zeros.
  Bytes zero = copy(std::string("A\0B", 3), 3, dt_CHA, 3);
  EXPECT_EQ(zero, (Bytes{0xC1, 0x00, 0x00}));
  char zeros[4] = {'\x11', '\x11', '\x11', '\x11'};
  targetset(zeros, '\0', 3);
  EXPECT_EQ(std::string(zeros, 4), std::string("\0\0\0\x11", 4));
}

TEST_F(TargetConversion, MixedTextKeepsItsShiftsAndLength) {
  // Code page 943 lead bytes; the double-byte exit converts to code page 939.
  unsigned char codePage[120] = {};
  codePage[10] = 0x81;
  codePage[11] = 0x9F;
  // control_ now points at a local array, so the pointer must be cleared before this test returns.
  control_.nlsSettings = codePage;
  target(3, "UQKDBJPN");
  // The output never exceeds the length, and shift bytes count towards it. Blanks around a run
  // give up their places to the shift bytes, so seven bytes stay seven. Where there is no room to
  // spare, text is lost at the end: four bytes of two double-byte characters become shift-out, one
  // character and shift-in. A lone lead byte turns into the substitute character 0x3F.
  struct Case {
    const char* what;
    std::string text;
    uint16_t length;
    Bytes out;
  } cases[] = {
      {"shift bytes around the run", "AB\x0E\x82\xA0\x0F" "C", 7, {0xC1, 0xC2, 0x0E, 0x44, 0x81, 0x0F, 0xC3}},
      {"blanks around the run", "AB \x82\xA0 C", 7, {0xC1, 0xC2, 0x0E, 0x44, 0x81, 0x0F, 0xC3}},
      {"no shift bytes: stops at n", "A\x82\xA0" "B", 4, {0xC1, 0x0E, 0x44, 0x81}},
      {"run at the start", "\x82\xA0\x82\xA2", 4, {0x0E, 0x44, 0x81, 0x0F}},
      {"a lead byte without its second byte: one single byte", "AB\x82", 3, {0xC1, 0xC2, 0x3F}},
  };
  for (const auto& c : cases) {
    Bytes got = copy(c.text, c.length, dt_MIX, c.length + 1u);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + c.length), c.out) << c.what;
    EXPECT_EQ(got[c.length], 0xAA) << c.what << ": past the field";
  }
  // A pure double-byte field gets no shift bytes, so two bytes stay two.
  Bytes dbcs = copy("\x82\xA0", 2, dt_DBCS, 2);
  EXPECT_EQ(dbcs, (Bytes{0x44, 0x81}));
  // Host codes back to the workstation's.
  char ascii[3] = {};
  targetsetAscii(ascii, "\x44\x81", 2);
  EXPECT_EQ(Bytes(ascii, ascii + 2), (Bytes{0x82, 0xA0}));
  control_.nlsSettings = nullptr;
}

TEST_F(TargetConversion, FailingTableEndsTheRun) {
  // One name has eight characters and the other twelve; both must end in the same message and
  // exception.
  for (const char* table : {"NOSUCHTB", "TWELVECHARSX"}) {
    target(3, table);
    clearMessages();
    char field[4] = {};
    EXPECT_THROW(targetcpy(field, AString("AB"), 2, dt_CHA), CndSevereError) << table;
    EXPECT_NE(messages().find("62, YRBMOCNV Error converting string to target codepage"), std::string::npos)
        << messages();
  }
}

TEST_F(TargetConversion, DeckKeywordTableAndCodeLettersMatchCodePage037) {
  std::string printable;
  for (int c = 0x20; c < 0x7F; ++c) printable += static_cast<char>(c);
  Bytes expect = cp037(printable);
  for (size_t i = 0; i < printable.size(); ++i)
    EXPECT_EQ(workstationToEbcdic(static_cast<unsigned char>(printable[i])), expect[i]) << printable[i];
  // A control character outside the printable range tested above; it has the same code on both
  // sides.
  EXPECT_EQ(workstationToEbcdic(0x0C), 0x0C);
  target(3, "");
  const std::string letters = "YNNCMDN LTLRN01CPT2314567124";
  // The row is copied before the switch changes, and two bytes past kCodeCharacters are read as
  // well so that the comparison covers what follows the table's counted part.
  Bytes row(targetCodeCharacters(), targetCodeCharacters() + kCodeCharacters + 2);
  Bytes want = cp037(letters);
  // These four bytes are added after the conversion because they are expected as plain values and
  // not as converted letters.
  want.insert(want.end(), {0x0C, 0x0D, 0x00, 0x00});
  EXPECT_EQ(row, want);
  targetConversionOff();
  // The row is fetched again after switching off, since the answer depends on the switch at the
  // time of the call.
  EXPECT_EQ(std::string(targetCodeCharacters(), 28), letters);
}

}  // namespace
