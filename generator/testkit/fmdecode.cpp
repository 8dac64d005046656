/*
 * Turns the raw bytes of an image, a card deck or a record stream into plain structs that a test
 * can compare. decode is the way into an image: it reads the header and devices, then follows the
 * directory to the edit tables and, through readDefinition, to attributes and element lists. The
 * byte order is passed along as a flag, and need turns an offset outside the buffer into an
 * exception. readList and listLength know the same encoding and have to change together.
 * decodeDeck and walkObject stand apart and share no state with decode.
 */
#include "fmdecode.h"

#include <iconv.h>

#include <cstdio>
#include <stdexcept>

#include "bytes.h"

namespace fmdecode {

namespace {

// Comparing n with the bytes left after `at`, not at + n with the size, keeps a huge offset from
// wrapping round. In a buffer of 10 bytes, at 10 with n 0 passes and at 9 with n 2 throws.
void need(const Bytes& b, size_t at, size_t n, const char* what) {
  if (at > b.size() || n > b.size() - at) throw std::runtime_error(std::string("format module: ") + what + " past the end");
}

// A field of the image in the order it was written, checked against the end first.
uint16_t field16(const Bytes& b, size_t at, bool be) {
  need(b, at, 2, "u16");
  return be ? bytes::rd16be(b.data() + at) : bytes::rd16(b.data() + at);
}
uint32_t field32(const Bytes& b, size_t at, bool be) {
  need(b, at, 4, "u32");
  return be ? bytes::rd32be(b.data() + at) : bytes::rd32(b.data() + at);
}
std::string text(const Bytes& b, size_t at, size_t n) {
  need(b, at, n, "text");
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

Attribute readAttribute(const Bytes& b, size_t at) {
  Attribute a;
  need(b, at, 4, "attribute record");
  a.flags = b[at + 2];
  a.count = b[at + 3];
  // The copy is clamped to the bytes present because the full count is checked only afterwards;
  // unclamped, a large count would read past the buffer before need could throw.
  a.items = Bytes(b.begin() + static_cast<long>(at + 4), b.begin() + static_cast<long>(at + 4 + std::min<size_t>(a.count, b.size() - at - 4)));
  need(b, at + 4, a.count, "attribute items");
  a.length = 4u + a.count + a.count % 4u;
  return a;
}

// `header` counts from the start of the image, while the offsets of the field table, attributes
// and lists count from `record`. `header` is also the end bound given to readList, so the lists
// have to lie in front of it.
MapDefinition readDefinition(const Bytes& b, uint32_t header, uint32_t record, bool be) {
  MapDefinition d;
  d.headerOffset = header;
  need(b, header, 44, "map definition header");
  d.startRow = field16(b, header + 2, be);
  d.startColumn = field16(b, header + 4, be);
  d.rows = field16(b, header + 6, be);
  d.columns = field16(b, header + 8, be);
  d.fieldTableOffset = field16(b, header + 10, be);
  d.cursor = field16(b, header + 12, be);
  d.letters = text(b, header + 15, 3);
  d.helpMap = text(b, header + 28, 8);
  d.helpKey = b[header + 36];
  d.bypassKeys = Bytes(b.begin() + header + 37, b.begin() + header + 42);
  d.leadingOffset = field16(b, header + 42, be);
  // An offset of 0 means there is no list, here and in the field entries below.
  if (d.leadingOffset) d.leading = readList(b, record + d.leadingOffset, header, be);
  // The table opens with two 16-bit words, entry count and entry size. With record 200 and a table
  // offset of 40 the table is at 240, and the entry for i = 2 starts at 240 + 4 + 28 = 272.
  const size_t table = record + d.fieldTableOffset;
  const uint16_t n = field16(b, table, be);
  // The loop steps by a fixed 14 bytes, so a table with another entry size is refused rather than
  // misread.
  if (field16(b, table + 2, be) != 14) throw std::runtime_error("format module: field entry size is not 14");
  for (uint16_t i = 0; i < n; ++i) {
    const size_t e = table + 4 + 14u * i;
    FieldEntry f;
    f.attributePosition = field16(b, e, be);
    f.attributeOffset = field16(b, e + 2, be);
    f.dataOffset = field16(b, e + 4, be);
    f.editOffset = field16(b, e + 6, be);
    f.length = field16(b, e + 8, be);
    f.occurrence = field16(b, e + 10, be);
    f.listOffset = field16(b, e + 12, be);
    f.attribute = readAttribute(b, record + f.attributeOffset);
    if (f.listOffset) f.list = readList(b, record + f.listOffset, header, be);
    d.fields.push_back(std::move(f));
  }
  return d;
}

}  // namespace

// The image keeps no copy of its bytes, so the caller passes the buffer and gets the byte order
// decode was given.
uint16_t Image::u16(const Bytes& b, size_t at) const { return field16(b, at, bigEndian); }
uint32_t Image::u32(const Bytes& b, size_t at) const { return field32(b, at, bigEndian); }

ElementList readList(const Bytes& b, size_t at, size_t end, bool be) {
  ElementList list;
  end = std::min(end, b.size());
  for (;;) {
    // Element bytes are checked against the buffer, not against `end`. An element that crosses
    // `end` is caught here on the next pass, because `at` has then moved to or beyond it.
    if (at >= end) throw std::runtime_error("format module: element list without its zero byte");
    Element e;
    e.code = b[at];
    switch (e.code) {
      case 0:
        return list;
      case 1:
        e.reference = field16(b, at + 1, be);
        at += 3;
        break;
      case 2: {
        e.count = field16(b, at + 1, be);
        // A group's count covers its code, its two length bytes and the nested list. The least is
        // therefore 4: those three bytes and the zero byte of an empty list.
        if (e.count < 4 || at + e.count > end) throw std::runtime_error("format module: group length out of range");
        e.nested = readList(b, at + 3, at + e.count, be);
        // The nested list may stop early at its zero byte, so its length is worked out again to
        // catch leftover bytes. A group around a two-byte text has a nested list of 2 + 2 + 1 = 5
        // bytes, so its count must be 8.
        if (3 + listLength(e.nested) != e.count) throw std::runtime_error("format module: group length mismatch");
        at += e.count;
        break;
      }
      case 3:
        need(b, at, 2, "skip");
        e.count = b[at + 1];
        at += 2;
        break;
      case 4:
        at += 1;
        break;
      case 5:
        need(b, at, 2, "text");
        e.count = b[at + 1];
        e.text = text(b, at + 2, e.count);
        at += 2 + e.count;
        break;
      case 7:
        need(b, at, 3, "repeat");
        e.count = b[at + 1];
        e.character = b[at + 2];
        at += 3;
        break;
      default:
        throw std::runtime_error("format module: unknown element code " + std::to_string(e.code));
    }
    // Codes 1 and 4 leave count at 0, so the test names the codes that carry a count of their own;
    // a group was held to at least 4 above.
    if ((e.code == 3 || e.code == 5 || e.code == 7) && e.count == 0)
      throw std::runtime_error("format module: element of count 0");
    list.push_back(std::move(e));
  }
}

uint32_t listLength(const ElementList& list) {
  // Starts at 1 for the closing zero byte, so an empty list has length 1.
  uint32_t n = 1;
  for (const auto& e : list) {
    switch (e.code) {
      case 1: case 7: n += 3; break;
      // The count already includes the nested list, so there is no descent into it.
      case 2: n += e.count; break;
      case 3: n += 2; break;
      case 4: n += 1; break;
      case 5: n += 2 + e.count; break;
    }
  }
  return n;
}

std::string describe(const ElementList& list) {
  std::string out;
  for (const auto& e : list) {
    if (!out.empty()) out += ' ';
    char buf[32];
    switch (e.code) {
      case 1: out += "Ref"; break;
      case 2: out += "Group[" + describe(e.nested) + "]"; break;
      case 3: out += "Skip(" + std::to_string(e.count) + ")"; break;
      case 4: out += "End"; break;
      case 5: out += "Text(" + e.text + ")"; break;
      case 7:
        std::snprintf(buf, sizeof buf, "Repeat(%u,%02X)", e.count, e.character);
        out += buf;
        break;
    }
  }
  return out;
}

Image decode(const Bytes& b, bool be) {
  Image img;
  img.bigEndian = be;
  need(b, 0, 52, "header");
  img.name = text(b, 0, 8);
  img.length = field32(b, 8, be);
  img.directoryOffset = field32(b, 12, be);
  const uint16_t devices = field16(b, 16, be);
  img.flags = b[19];
  img.date = text(b, 20, 8);
  img.time = text(b, 28, 8);
  img.version = text(b, 36, 16);
  if (img.length > b.size()) throw std::runtime_error("format module: image length past the end");
  // Cut to the declared length, so that offsets from here on are checked against the image and not
  // against bytes that trail it in the buffer.
  const Bytes image(b.begin(), b.begin() + img.length);
  for (uint16_t i = 0; i < devices; ++i) {
    const size_t e = 52 + 16u * i;
    Device d;
    d.code = text(image, e, 2);
    d.recordLength = field16(image, e + 2, be);
    d.recordOffset = field32(image, e + 4, be);
    d.firstRow = field16(image, e + 8, be);
    d.lastRow = field16(image, e + 10, be);
    d.firstColumn = field16(image, e + 12, be);
    d.lastColumn = field16(image, e + 14, be);
    need(image, d.recordOffset, d.recordLength, "device record");
    d.rows = field16(image, d.recordOffset, be);
    d.columns = field16(image, d.recordOffset + 2, be);
    img.devices.push_back(d);
  }
  const uint16_t entries = field16(image, img.directoryOffset, be);
  for (uint16_t j = 0; j < entries; ++j) {
    // Directory entries start 4 bytes after its count and take 24 bytes each: with the directory
    // at 100, entry 2 is at 100 + 4 + 48 = 152.
    const size_t e = img.directoryOffset + 4 + 24u * j;
    MapEntry m;
    m.name = text(image, e, 8);
    m.deviceFlags = image.at(e + 8);
    m.columns = field16(image, e + 10, be);
    m.headerOffset = field32(image, e + 12, be);
    m.recordOffset = field32(image, e + 16, be);
    m.editTableOffset = field32(image, e + 20, be);
    if (m.headerOffset) m.definition = readDefinition(image, m.headerOffset, m.recordOffset, be);
    // Maps can share an edit table, so it is read once per offset and later maps find it by
    // editTableOffset.
    if (!img.editTables.count(m.editTableOffset)) {
      EditTable t;
      t.offset = m.editTableOffset;
      t.count = field32(image, t.offset + 4, be);
      // The product is taken in 64 bits since a 32-bit count times 108 can overflow. Once this
      // passes, 108u * k in the loop stays below the image's 32-bit length.
      need(image, t.offset + 10, 108ull * t.count, "edit table");
      t.kind = image[t.offset + 8];
      for (uint32_t k = 0; k < t.count; ++k) {
        const size_t at = t.offset + 10 + 108u * k;
        t.entries.emplace_back(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + 108));
      }
      img.editTables[t.offset] = std::move(t);
    }
    img.maps.push_back(std::move(m));
  }
  return img;
}

std::string fromCp037(const std::string& s) {
  iconv_t cd = iconv_open("ISO-8859-1", "CP037");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP037");
  // Both code pages use one byte per character, so the output needs no more room than the input.
  // iconv counts `ol` down as it writes, and the final resize drops what it left unused.
  std::string out(s.size(), '\0');
  char* in = const_cast<char*>(s.data());
  char* o = out.data();
  size_t il = s.size(), ol = out.size();
  iconv(cd, &in, &il, &o, &ol);
  iconv_close(cd);
  out.resize(out.size() - ol);
  return out;
}

Deck decodeDeck(const Bytes& file) {
  if (file.size() % 80) throw std::runtime_error("deck: not whole 80-byte cards");
  Deck d;
  // Three bytes, highest first: 00 01 38 gives 312.
  auto u24 = [](const uint8_t* p) { return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]); };
  for (size_t at = 0; at < file.size(); at += 80) {
    const uint8_t* c = file.data() + at;
    const std::string keyword = fromCp037(std::string(reinterpret_cast<const char*>(c + 1), 3));
    d.keywords.push_back(keyword);
    d.sequence.push_back(static_cast<uint32_t>(std::stoul(fromCp037(std::string(reinterpret_cast<const char*>(c + 72), 8)))));
    if (keyword == "ESD") {
      d.moduleName = fromCp037(std::string(reinterpret_cast<const char*>(c + 16), 8));
      d.esdLength = u24(c + 29);
    } else if (keyword == "TXT") {
      const uint32_t address = u24(c + 5), count = uint32_t{bytes::rd16be(c + 10)};
      if (count > 56) throw std::runtime_error("deck: TXT card of more than 56 bytes");
      // Cards may come in any address order: the image grows to the furthest end seen, gaps are
      // filled with zeros and a later card overwrites an earlier one. Address 56 with count 16
      // makes it at least 72 bytes long.
      if (d.image.size() < address + count) d.image.resize(address + count);
      std::copy(c + 16, c + 16 + count, d.image.begin() + address);
      d.txtAddresses.push_back(address);
      d.txtCounts.push_back(count);
    } else if (keyword == "RLD") {
      d.relocations.push_back(u24(c + 21));
    } else if (keyword == "END") {
      d.endStamp = Bytes(c + 43, c + 52);
    } else {
      throw std::runtime_error("deck: unknown card " + keyword);
    }
  }
  return d;
}

std::vector<Record> walkObject(const Bytes& file) {
  std::vector<Record> records;
  for (size_t at = 0; at < file.size();) {
    if (file.size() - at < 4) throw std::runtime_error("object: record header past the end");
    Record r;
    r.type = file[at];
    r.length = bytes::rd16(file.data() + at + 1);
    // The length counts the body and the checksum byte, so 0 is impossible and would put the end
    // of the body before its start. Length 5 means a 4-byte body, and the next record starts 8
    // bytes on.
    if (r.length == 0 || at + 3 + r.length > file.size()) throw std::runtime_error("object: record past the end");
    r.body = Bytes(file.begin() + static_cast<long>(at + 3), file.begin() + static_cast<long>(at + 3 + r.length - 1));
    uint8_t sum = 0;
    // The sum runs over the whole record, type and length included, modulo 256. A wrong sum is
    // recorded in checksumOk and does not throw, so the walk goes on.
    for (size_t k = at; k < at + 3 + r.length; ++k) sum = static_cast<uint8_t>(sum + file[k]);
    r.checksumOk = sum == 0;
    at += 3u + r.length;
    records.push_back(std::move(r));
  }
  return records;
}

// Each name follows a byte with its length, and a length of 0 gives an empty name. The record's
// type is not checked; the caller picks the right record.
std::vector<std::string> namesOf(const Record& lnames) {
  std::vector<std::string> names;
  for (size_t at = 0; at < lnames.body.size();) {
    const size_t n = lnames.body[at];
    if (at + 1 + n > lnames.body.size()) throw std::runtime_error("object: name past the record");
    names.emplace_back(lnames.body.begin() + static_cast<long>(at + 1), lnames.body.begin() + static_cast<long>(at + 1 + n));
    at += 1 + n;
  }
  return names;
}

}  // namespace fmdecode
