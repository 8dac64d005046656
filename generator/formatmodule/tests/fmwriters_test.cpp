// The raw image file and the object deck: names, card fields, sequence numbers
// and the conditions of a failing file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "appl.h"
#include "fmdecode.h"
#include "fmwriters.h"
#include "formatmodule.h"
#include "support.h"

namespace {

using Bytes = std::vector<uint8_t>;

using fmdecode::fromCp037;

// An image of `length` bytes with its header's length, time and version text,
// `devices` device entries and `entries` map entries in a directory at 52 + 16 x devices.
FmImage imageOf(uint32_t length, uint16_t devices = 0, uint16_t entries = 0) {
  FmImage image(length, true);
  // The fill goes in before the header fields, which overwrite parts of it. Neighbouring bytes
  // differ by 7 modulo 256, so in an image of up to 256 bytes no two filled bytes are equal and
  // data copied from a wrong offset shows up in a comparison.
  for (uint32_t i = 0; i < length; ++i) image.put8(i, static_cast<uint8_t>(i * 7));
  image.put32(8, length);
  // With no devices the directory starts at 52, so an image needs at least 54 bytes to hold the
  // entry count; with two devices it starts at 84.
  const uint32_t directory = 52 + 16 * devices;
  image.put32(12, directory);
  image.put16(16, devices);
  // Code page 037 for 12:34:56 and the letter A, nine bytes that the object deck test reads back
  // from its END card.
  image.putBytes(28, "\xF1\xF2\x7A\xF3\xF4\x7A\xF5\xF6\xC1", 9);
  image.put16(directory, entries);
  return image;
}

class FormatModuleWriters : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    group_ = new Tvl_MapGroup(AString("GROUP"));
    group_->setGenName("GRP");
  }
  std::string file(const std::string& leaf) { return readFile(dir_ + "/" + leaf); }
  Tvl_MapGroup* group_ = nullptr;
};

TEST_F(FormatModuleWriters, FileAndModuleNames) {
  // The module name is the chosen name plus FM, blank-padded or cut to eight characters: ABCDEFG
  // gives ABCDEFGF, while the file name keeps all nine. With NLS on, target 1 takes the group's
  // own name for both; target 5 takes it for the module and keeps the alias for the file.
  struct Case {
    int target;
    bool nls;
    const char* alias;
    std::string leaf, module;
  } cases[] = {
      {5, false, "GRP", "GRPFM.OBJ", "GRPFM   "},   {11, false, "GRP", "GRPFM.FMT", "GRPFM   "},
      {1, false, "GRP", "GRPFM.FMT", "GRPFM   "},   {1, true, "GRP", "GROUPFM.FMT", "GROUPFM "},
      {5, true, "GRP", "GRPFM.OBJ", "GROUPFM "},    {3, false, "ABCDEFG", "ABCDEFGFM.FMT", "ABCDEFGF"},
      {3, false, "ABCDE", "ABCDEFM.FMT", "ABCDEFM "},
  };
  for (const auto& c : cases) {
    control_.targSys = c.target;
    taskSet.isNLSEnabled = c.nls;
    group_->setGenName(c.alias);
    FormatModuleFile fm(*group_, imageOf(64));
    std::string path = fm.fileName().str();
    EXPECT_EQ(path.substr(path.find_last_of("\\/") + 1), c.leaf) << c.target << c.nls;
    EXPECT_EQ(fm.moduleName().str(), c.module) << c.target << c.nls;
  }
  taskSet.isNLSEnabled = 0;
}

TEST_F(FormatModuleWriters, RawFileIsTheImage) {
  control_.targSys = 11;
  FmImage image = imageOf(500);
  // The bytes are copied out before the image is moved into the writer, since `image` can't be
  // relied on afterwards.
  Bytes want = image.bytes();
  FormatModuleFile(*group_, std::move(image)).write();
  EXPECT_EQ(file("GRPFM.FMT"), std::string(want.begin(), want.end()));
  // Bytes beyond the stated length are not written.
  FmImage longer = imageOf(120);
  // The buffer has 200 bytes, but the length word copied in at offset 8 says 120, and the file
  // must follow that word.
  FmImage padded(200, true);
  padded.putBytes(0, longer.bytes().data(), 120);
  FormatModuleFile(*group_, std::move(padded)).write();
  EXPECT_EQ(file("GRPFM.FMT").size(), 120u);
}

TEST_F(FormatModuleWriters, ObjectDeckCards) {
  control_.targSys = 1;
  FmImage image = imageOf(120);
  Bytes img = image.bytes();
  FormatModuleDeck(*group_, std::move(image)).write();
  std::string deck = file("GRPFM.FMT");
  ASSERT_EQ(deck.size(), 6 * 80u);  // ESD, 3 TXT, 1 RLD, END; no line ends
  auto card = [&](int i) { return deck.substr(80 * static_cast<size_t>(i), 80); };
  // Columns count from 1 and both ends are included, as in card layouts: columns 17 to 24 become
  // substr(16, 8).
  auto field = [&](int i, size_t from, size_t to) { return card(i).substr(from - 1, to - from + 1); };
  const char* kinds[] = {"ESD", "TXT", "TXT", "TXT", "RLD", "END"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(card(i)[0], '\x02');
    EXPECT_EQ(fromCp037(field(i, 2, 4)), kinds[i]);
    char seq[9];
    std::snprintf(seq, sizeof seq, "%08d", i + 1);
    EXPECT_EQ(fromCp037(field(i, 73, 80)), seq);
  }
  // ESD: items length 16, id 1, module name, section length 120.
  EXPECT_EQ(field(0, 11, 12), std::string("\x00\x10", 2));
  EXPECT_EQ(field(0, 15, 16), std::string("\x00\x01", 2));
  EXPECT_EQ(fromCp037(field(0, 17, 24)), "GRPFM   ");
  // Four zero bytes of address, then the length: 0x78 is 120.
  EXPECT_EQ(field(0, 25, 32), std::string("\x00\x00\x00\x00\x00\x00\x00\x78", 8));
  // TXT: 56, 56, 8 bytes at 0, 56, 112, blanks after.
  const uint32_t at[] = {0, 56, 112}, count[] = {56, 56, 8};
  for (int t = 0; t < 3; ++t) {
    const int i = t + 1;
    EXPECT_EQ(field(i, 5, 5), "\x40");
    // The initializer list keeps the leading zero bytes, at which a C string would end. Offsets up
    // to 112 fit the last byte of the three-byte address.
    EXPECT_EQ(field(i, 6, 8), std::string({0, 0, static_cast<char>(at[t])}));
    EXPECT_EQ(field(i, 11, 12), std::string({0, static_cast<char>(count[t])}));
    EXPECT_EQ(field(i, 17, 16 + count[t]), std::string(img.begin() + at[t], img.begin() + at[t] + count[t]));
    // A full card has 56 data bytes, so the range 73 to 72 is empty and compares equal to an empty
    // string; the third card has 8 and leaves 48 blanks in columns 25 to 72.
    EXPECT_EQ(field(i, 17 + count[t], 72), std::string(56 - count[t], '\x40'));
  }
  // RLD of the map directory's offset field.
  EXPECT_EQ(field(4, 11, 12), std::string("\x00\x08", 2));
  // Both section ids are 1, the flag byte is 0x0C and the address is 12, where imageOf stored the
  // directory's offset.
  EXPECT_EQ(field(4, 17, 24), std::string("\x00\x01\x00\x01\x0C\x00\x00\x0C", 8));
  // END: the generator's mark and the header's time and version.
  EXPECT_EQ(field(5, 33, 33), "\x01");
  EXPECT_EQ(fromCp037(field(5, 34, 42)), "OBJDECKPR");
  EXPECT_EQ(fromCp037(field(5, 44, 52)), "12:34:56A");
}

TEST_F(FormatModuleWriters, RelocationCardsPerDeviceAndMapEntry) {
  control_.targSys = 3;
  FmImage image = imageOf(300, 2, 3);
  FormatModuleDeck(*group_, std::move(image)).write();
  std::string deck = file("GRPFM.FMT");
  // Rounds up: 300 bytes need six TXT cards. With one ESD, twelve RLD and one END card the deck
  // has 20 cards.
  const size_t txt = (300 + 55) / 56;
  ASSERT_EQ(deck.size(), 80 * (1 + txt + 12 + 1));
  std::vector<uint32_t> offsets;
  for (size_t i = 1 + txt; i < 1 + txt + 12; ++i) {
    const std::string c = deck.substr(80 * i, 80);
    // Columns 22 to 24 hold the address, high byte first. The casts to unsigned keep a byte of
    // 0x80 or more from being sign-extended into the higher bits.
    offsets.push_back(static_cast<uint8_t>(c[21]) << 16 | static_cast<uint8_t>(c[22]) << 8 | static_cast<uint8_t>(c[23]));
  }
  const uint32_t m = 52 + 32;
  // One offset for the directory, one for each of the two devices (52 + 4 and 68 + 4) and three
  // for each map entry, whose entries lie 24 bytes apart from m + 16: 1 + 2 + 9 = 12.
  EXPECT_EQ(offsets, (std::vector<uint32_t>{12, 56, 72, m + 16, m + 20, m + 24, m + 40, m + 44, m + 48, m + 64,
                                            m + 68, m + 72}));
  // The last card's number equals the card count, here 14 + 6 = 20, so the eight digits read
  // 00000020.
  EXPECT_EQ(fromCp037(deck.substr(deck.size() - 8)), "000000" + std::to_string(14 + txt));
}

TEST_F(FormatModuleWriters, FileFailuresEndTheRun) {
  control_.targSys = 11;
  // A directory under the output file's name can't be opened for writing, which forces the open
  // error without depending on file permissions.
  std::filesystem::create_directory(dir_ + "/GRPFM.FMT");
  clearMessages();
  EXPECT_THROW(FormatModuleFile(*group_, imageOf(64)).write(), CndSevereError);
  EXPECT_NE(messages().find("62, YRBMOFMT Open Failed for FM module :"), std::string::npos) << messages();
  std::filesystem::remove(dir_ + "/GRPFM.FMT");
  // Opening /dev/full succeeds and writing to it fails for lack of space, so this reaches the
  // write error instead of the open error. An image of 64 bytes can sit in a stream buffer, in
  // which case the error appears no earlier than the flush or close. Systems without the device
  // skip this part.
  if (std::filesystem::exists("/dev/full")) {
    std::filesystem::create_symlink("/dev/full", dir_ + "/GRPFM.FMT");
    clearMessages();
    EXPECT_THROW(FormatModuleFile(*group_, imageOf(64)).write(), CndSevereError);
    EXPECT_NE(messages().find("62, YRBMOFMT Write Failed for FM module :"), std::string::npos) << messages();
    EXPECT_NE(messages().find("GRPFM.FMT"), std::string::npos) << messages();
  }
}

}  // namespace
