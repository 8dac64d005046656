// Readers of the format module's outputs for tests: the image down to its
// element lists and field tables, the object deck's cards and the object
// module's records. Texts stay as the image holds them (target code page).
// Every reader checks each offset against the bytes it has and throws
// std::runtime_error for anything that does not fit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fmdecode {

using Bytes = std::vector<uint8_t>;

struct Element {
  uint8_t code = 0;
  uint32_t count = 0;      // skip and repeat counts, a group's total length
  uint8_t character = 0;   // of a repeat
  uint16_t reference = 0;  // of a field reference
  std::string text;
  std::vector<Element> nested;
};
using ElementList = std::vector<Element>;
// A list as "Text(AB) Skip(10) End Ref Repeat(6,00) Group[...]"; texts as
// the image holds them, characters of a repeat in hex.
std::string describe(const ElementList& list);

struct Attribute {
  uint8_t flags = 0, count = 0;
  Bytes items;
  uint32_t length = 0;
};

struct FieldEntry {
  uint16_t attributePosition = 0, attributeOffset = 0, dataOffset = 0, editOffset = 0, length = 0,
           occurrence = 0, listOffset = 0;
  Attribute attribute;
  ElementList list;
};

struct MapDefinition {
  uint32_t headerOffset = 0;
  uint16_t startRow = 0, startColumn = 0, rows = 0, columns = 0, fieldTableOffset = 0, cursor = 0;
  std::string letters, helpMap;
  uint8_t helpKey = 0;
  Bytes bypassKeys;
  uint16_t leadingOffset = 0;
  ElementList leading;
  std::vector<FieldEntry> fields;
};

struct MapEntry {
  std::string name;
  uint8_t deviceFlags = 0;
  uint16_t columns = 0;
  uint32_t headerOffset = 0, recordOffset = 0, editTableOffset = 0;
  MapDefinition definition;  // when the entry has one
};

struct EditTable {
  uint32_t offset = 0, count = 0;
  uint8_t kind = 0;
  std::vector<Bytes> entries;  // 108 bytes each
};

struct Device {
  std::string code;
  uint16_t recordLength = 0;
  uint32_t recordOffset = 0;
  uint16_t firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
  uint16_t rows = 0, columns = 0;  // from the device record
};

struct Image {
  bool bigEndian = true;
  std::string name, date, time, version;
  uint32_t length = 0, directoryOffset = 0;
  uint8_t flags = 0;
  std::vector<Device> devices;
  std::vector<MapEntry> maps;
  std::map<uint32_t, EditTable> editTables;  // by offset

  uint16_t u16(const Bytes& b, size_t at) const;
  uint32_t u32(const Bytes& b, size_t at) const;
};

// Reads a whole image in the given byte order (the reading algorithm of the
// runtime: header, devices, directory, edit tables, definitions).
Image decode(const Bytes& image, bool bigEndian);
// One element list at `at`; `end` is the first byte after the bytes it may use.
ElementList readList(const Bytes& b, size_t at, size_t end, bool bigEndian);
// The length of an element list as written, its zero byte included.
uint32_t listLength(const ElementList& list);

// EBCDIC 037 text as Latin-1, through iconv.
std::string fromCp037(const std::string& s);

// The object deck: 80-byte cards in EBCDIC keywords.
struct Deck {
  std::string moduleName;  // as the ESD card holds it
  uint32_t esdLength = 0;
  Bytes image;  // the TXT cards' data at their addresses
  std::vector<uint32_t> txtAddresses, txtCounts;
  std::vector<uint32_t> relocations;  // RLD offsets, in card order
  Bytes endStamp;                     // END columns 44 to 52
  std::vector<std::string> keywords;  // per card, converted to ASCII
  std::vector<uint32_t> sequence;     // per card
};
Deck decodeDeck(const Bytes& file);

// The object module: records with type, length and whether their bytes sum to 0.
struct Record {
  uint8_t type = 0;
  uint16_t length = 0;
  Bytes body;  // between the length and the checksum
  bool checksumOk = false;
};
std::vector<Record> walkObject(const Bytes& file);
// The names of an LNAMES record.
std::vector<std::string> namesOf(const Record& lnames);

}  // namespace fmdecode
