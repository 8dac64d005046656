/*
 * Writes a finished format module image to disk, either as the raw bytes or as an object deck of
 * 80-byte cards. Both packagings take the length from the image header and go through open(),
 * writeBytes() and close() in that order; a failure in one of them goes to failed(), which does
 * not return. The deck writer also follows the offsets stored in the image, from header to device
 * entries to map directory, to list the words that need relocation.
 */
#include "fmwriters.h"

#include <algorithm>
#include <cstring>

#include "appl.h"
#include "bytes.h"
#include "condition.h"
#include "files.h"
#include "formatmodule.h"
#include "module.h"
#include "taskset.h"
#include "templatemgr.h"

extern ModuleSlot modYRBMOFMT, modYRBMOOBJ;

namespace {

constexpr size_t kCard = 80, kTxtData = 56;
constexpr uint8_t kEbcdicBlank = 0x40;
// Image header fields the packagings read.
constexpr size_t kLengthAt = 8, kDirectoryAt = 12, kDevicesAt = 16, kTimeAt = 28, kVersionAt = 36;
constexpr size_t kDeviceEntriesAt = 52, kDeviceEntry = 16, kMapEntry = 24;

// The group's name in file and module names: its source name under
// national-language enabling, else its alias.
AString groupFileName(const Tvl_MapGroup& g) { return taskSet.isNLSEnabled ? g.tvlName() : g.genName(); }

// Keywords and names go through the fixed EBCDIC table, whatever the switch says.
void putEbcdic(uint8_t* card, size_t column, const std::string& text) {
  // Columns count from 1 as on a card, so column 73 is index 72.
  for (size_t i = 0; i < text.size(); ++i) card[column - 1 + i] = workstationToEbcdic(static_cast<uint8_t>(text[i]));
}

void put24(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v >> 16);
  at[1] = static_cast<uint8_t>(v >> 8);
  at[2] = static_cast<uint8_t>(v);
}

// Blanks the whole card first, so a field that is not set afterwards reads as EBCDIC blanks and
// nothing stays over from the previous card.
void startCard(uint8_t* card, const char* keyword) {
  std::memset(card, kEbcdicBlank, kCard);
  card[0] = 0x02;
  putEbcdic(card, 2, keyword);
}

}  // namespace

AString FormatModule::fileName() const {
  AString dir;
  if (TemplateMgr::tm) TemplateMgr::tm->resolvePath(TemplateMgr::pathType_GenOut, dir);
  // The PC target takes the alias even under national-language enabling; groupFileName() decides
  // for the others.
  if (taskSet.targSys() == sys_QL5TOVA) return dir + "\\" + mapGroup.genName() + "FM.OBJ";
  return dir + "\\" + groupFileName(mapGroup) + "FM.FMT";
}

AString FormatModule::moduleName() const {
  std::string name = (groupFileName(mapGroup) + "FM").str();
  // Pads or cuts to exactly 8 characters: group "ABC" gives "ABCFM" and three blanks.
  name.resize(8, ' ');
  return AString(name);
}

void FormatModule::failed(int site, const char* what) const {
  Cnd_Severe c(modYRBMOFMT, site, 62);
  c.addInsert(modYRBMOFMT.get().tag());
  c.addInsert(AString(what) + fileName());
  c.trap();
}

void FormatModule::open() {
  out_.open(systemPath(fileName()), std::ios::binary | std::ios::out | std::ios::trunc);
  if (!out_) failed(1, "Open Failed for FM module :");
}

void FormatModule::writeBytes(const void* data, size_t length) {
  out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(length));
  out_.flush();  // a full disk shows at the write that meets it
  if (!out_) failed(2, "Write Failed for FM module :");
}

void FormatModule::close() {
  out_.close();
  if (!out_) failed(3, "Close Failed for FM module :");
}

uint32_t FormatModule::read32(size_t at) const {
  return bytes::fits(at, 4, image.size()) ? bytes::rd32be(image.bytes().data() + at) : 0;
}
uint16_t FormatModule::read16(size_t at) const {
  return bytes::fits(at, 2, image.size()) ? bytes::rd16be(image.bytes().data() + at) : 0;
}
uint32_t FormatModule::imageLength() const {
  // The smaller value wins, so a header that states too much cannot make the writers read past the
  // image.
  return static_cast<uint32_t>(std::min<size_t>(read32(kLengthAt), image.size()));
}

void FormatModuleFile::write() {
  const uint32_t length = imageLength();
  open();
  writeBytes(image.bytes().data(), length);
  close();
}

void FormatModuleDeck::writeCard(uint8_t* card) {
  char digits[9];
  // The modulo keeps the number at eight digits, which fill columns 73 to 80 and, with the closing
  // zero, the nine bytes of the buffer.
  std::snprintf(digits, sizeof digits, "%08u", sequence_++ % 100000000u);
  putEbcdic(card, 73, digits);
  writeBytes(card, kCard);
}

void FormatModuleDeck::write() {
  const bool trace = Module::tracing(2);
  const uint32_t length = imageLength();
  const uint8_t* img = image.bytes().data();
  uint8_t card[kCard];
  open();

  if (trace) modYRBMOOBJ.get().traceLine("Writing ESD Card");
  startCard(card, "ESD");
  // 16 is the length of the one ESD item from column 17 on. The section number 1 set next is the
  // one the TXT, RLD and END cards refer to.
  bytes::wr16be(card + 10, 16);
  bytes::wr16be(card + 14, 1);
  putEbcdic(card, 17, moduleName().str());
  card[24] = 0x00;
  put24(card + 25, 0);
  card[28] = 0x00;
  put24(card + 29, read32(kLengthAt) & 0xFFFFFF);  // the low three bytes of the length
  writeCard(card);

  // A length of 130 gives cards at 0, 56 and 112 with 56, 56 and 18 bytes. Data start at index 16,
  // so a full card ends at index 71, just before the sequence number.
  for (uint32_t at = 0; at < length; at += kTxtData) {
    const uint32_t n = std::min<uint32_t>(kTxtData, length - at);
    startCard(card, "TXT");
    put24(card + 5, at);
    bytes::wr16be(card + 10, static_cast<uint16_t>(n));
    bytes::wr16be(card + 14, 1);
    std::memcpy(card + 16, img + at, n);
    writeCard(card);
  }

  // One relocation item of 8 bytes. Both section numbers are 1 because the module is a single
  // section: the four-byte offset stored at `offset` becomes an address when the load address is
  // added.
  auto rld = [&](uint32_t offset) {
    if (trace) modYRBMOOBJ.get().traceLine("Writing RLD Card");
    startCard(card, "RLD");
    bytes::wr16be(card + 10, 8);
    bytes::wr16be(card + 16, 1);
    bytes::wr16be(card + 18, 1);
    card[20] = 0x0C;
    put24(card + 21, offset);
    writeCard(card);
  };
  rld(kDirectoryAt);
  const uint16_t devices = read16(kDevicesAt);
  // The offset sits 4 bytes into a device entry: entry 0 gives 56, entry 1 gives 72.
  for (uint32_t i = 0; i < devices; ++i) rld(static_cast<uint32_t>(kDeviceEntriesAt + kDeviceEntry * i + 4));
  const uint32_t directory = read32(kDirectoryAt);
  // The count opens the directory and its entries start 4 bytes later. For entry 1 the first field
  // is at directory + 40 (4 + 24 + 12). A directory outside the image reads as 0 entries and
  // yields no cards.
  const uint16_t entries = read16(directory);
  for (uint32_t j = 0; j < entries; ++j)
    for (uint32_t field : {12u, 16u, 20u}) rld(directory + 4 + static_cast<uint32_t>(kMapEntry) * j + field);

  if (trace) modYRBMOOBJ.get().traceLine("Writing END Card");
  startCard(card, "END");
  bytes::wr16be(card + 14, 1);
  card[32] = 0x01;
  putEbcdic(card, 34, "OBJDECKPR");
  for (size_t k = 0; k < 9; ++k)
    if (kTimeAt + k < image.size()) card[43 + k] = img[kTimeAt + k];
  // The loop above copies time and version as one run of nine bytes, which holds only while the
  // version directly follows the eight bytes of time.
  static_assert(kVersionAt == kTimeAt + 8);
  writeCard(card);
  close();
}
