/*
 * Turns an analyzed map into the binary parts of a format module: a map definition for one device
 * width, the map's edit table, and the device record that holds the definitions. The constructor
 * walks the fields in sequence and collects attribute records, literal lists and one descriptor
 * per named variable field. Writing then lays out attribute records, lists, field table and header
 * in that order, because the later parts store offsets of the earlier ones. Those 16-bit offsets
 * count from the start of the device record, while headerOffset and the offsets of edit tables and
 * device records count from the start of the image. Take size() before write(), since write()
 * moves the lists out of the descriptors.
 */
#include "mapdefinition.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "formatmodule.h"
#include "parts.h"
#include "records.h"

MapDefinition* MapDefinition::pCurrentBmp = nullptr;

namespace {

// Code letters of the format module by their place in the code-character row.
enum : int {
  // The two bases are added to codes that count from 1: colours 1 to 7 give positions 18 to 24,
  // highlights 1 to 3 give 25 to 27. Colour 8 and highlight 4 would run into the next range;
  // attributeRecord() leaves them out.
  kLetterC = 3, kLetterM = 4, kLetterD = 5, kLetterNumeric = 6, kLetterL = 8, kLetterT = 9, kLetterLeft = 10,
  kLetterRight = 11, kLetterNone = 12, kLetter0 = 13, kLetter1 = 14, kLetterMap = 15, kLetterPrint = 16,
  kLetterTerminal = 17, kColourBase = 17, kHiliteBase = 24
};

// Looks the row up at each call, so the letter follows the conversion state of that moment. A
// position outside the row gives 0.
uint8_t letter(int position) {
  return position >= 0 && position < kCodeCharacters ? static_cast<uint8_t>(targetCodeCharacters()[position]) : 0;
}
uint8_t yesNo(bool condition) { return letter(condition ? kYes : kNo); }

template <class T>
T* firstOf(const sequence& s) {
  auto* n = seqFirst<T*>(s);
  return n ? n->element : nullptr;
}

// An empty text counts as blank too.
bool allBlank(const AString& text) { return text.str().find_first_not_of(' ') == std::string::npos; }

FmField fieldOf(const Tvl_MapField& f, bool variable) {
  FmField ff;
  // The cap comes before the cast, as a larger unsigned value would turn negative.
  ff.row = static_cast<int32_t>(std::min<uint32_t>(f.row, INT32_MAX));
  ff.column = static_cast<int32_t>(std::min<uint32_t>(f.column, INT32_MAX));
  ff.length = f.bytes;
  ff.text = f.text;
  ff.dataType = static_cast<Enum_DataType>(f.dataType);
  ff.variable = variable;
  return ff;
}

// Looks at the top level of the list and does not descend into group elements.
bool holdsReference(const FmElementList& list) {
  return std::any_of(list.elements.begin(), list.elements.end(),
                     [](const auto& e) { return e->code == fm_FieldRef; });
}

}  // namespace

// Cuts or pads the text to n characters before the conversion, so that the padding blanks are
// converted as well. The buffer has one byte more than n because targetcpy() asks for it; that
// byte is not written to the image.
void fmPutName(FmImage& image, size_t at, const AString& text, uint32_t n) {
  std::string s = text.str().substr(0, n);
  s.resize(n, ' ');
  std::string out(n + 1u, '\0');
  targetcpy(out.data(), AString(s), static_cast<uint16_t>(n), dt_CHA);
  image.putBytes(at, out.data(), n);
}

// ---- attribute records ---------------------------------------------------------------

void FmAttributeRecord::set(int item, uint8_t value) {
  // Bit k of the flags marks item k as set, and the count reaches up to the highest item set.
  // Items 0 and 7 alone give flags 0x81 and count 8, so write() also puts out the six unset items
  // between them.
  items[item] = value;
  flags = static_cast<uint8_t>(flags | 1u << item);
  count = std::max<uint8_t>(count, static_cast<uint8_t>(item + 1));
}

uint32_t FmAttributeRecord::write(FmImage& image, size_t at) const {
  image.put16(at, 0);
  image.put8(at + 2, flags);
  image.put8(at + 3, count);
  image.putBytes(at + 4, items, count);
  // Zeroes the rest up to size(), so the next record starts where the caller expects it.
  for (uint32_t k = 4u + count; k < size(); ++k) image.put8(at + k, 0);
  return size();
}

bool FmAttributeRecord::sameItems(const FmAttributeRecord& o) const {
  return flags == o.flags && count == o.count && std::memcmp(items, o.items, sizeof items) == 0;
}

// Fields with the same attributes share one record. The returned pointer stays valid while the
// vector grows, because the records are allocated one by one; the offset is filled in by write().
const FmAttributeRecord* MapDefinition::findOrAdd(const FmAttributeRecord& record) {
  for (const auto& r : attributes)
    if (r->sameItems(record)) return r.get();
  attributes.push_back(std::make_unique<FmAttributeRecord>(record));
  return attributes.back().get();
}

const FmAttributeRecord* MapDefinition::attributeRecord(const Tvl_MapField& f) {
  FmAttributeRecord r;
  // Protection goes before numeric, and intensity before detect: the weaker setting counts only
  // when the stronger one did not choose a value. Protection 1 with intensity 3 and mdt set gives
  // 0x20 + 0x08 + 0x01 = 0x29.
  uint8_t basic = f.protection == 1 ? 0x20 : f.protection == 3 ? 0x30 : f.isNumeric ? 0x10 : 0x00;
  basic |= f.intensity == 2 ? 0x0C : f.intensity == 3 ? 0x08 : f.detect ? 0x04 : 0x00;
  if (f.mdt) basic |= 0x01;
  r.set(0, basic);
  if (f.hilite != 4) r.set(1, letter(kHiliteBase + f.hilite));
  if (f.color != 8) r.set(2, letter(kColourBase + f.color));
  if (f.dataType == dt_DBCS) r.set(3, 0xF8);
  if (f.enter || f.fill) r.set(4, static_cast<uint8_t>((f.enter ? 0x02 : 0) | (f.fill ? 0x04 : 0)));
  if (f.dataType == dt_MIX) r.set(6, 0x01);
  if (f.outline & 0x0F) r.set(7, f.outline & 0x0F);
  return findOrAdd(r);
}

// ---- construction --------------------------------------------------------------------

MapDefinition::MapDefinition(const Tvl_Map& map, const Tvl_Device& device) : map(map), deviceCols(device.deviceCols()) {
  pCurrentBmp = this;
  const FmMapSize size{map.sizeRows, map.sizeCols};
  // Must come before the walk: it may create the leading list, to which the constants ahead of the
  // first variable are then appended.
  wrapLastField(size);
  for (auto* n = seqFirst<Tvl_MapField*>(map.fields); n; n = n->nextNode()) {
    const Tvl_MapField& f = *n->element;
    if (f.isVariable) {
      const Tvl_MapVariable* v = static_cast<const Tvl_MapVarOcc&>(f).variable;
      // Buffer positions count from 0 in device columns, not map columns: row 2, column 5 on an
      // 80-column device is 84.
      if (f.cursor) cursor = static_cast<uint32_t>((static_cast<int64_t>(f.row) - 1) * deviceCols + f.column - 1);
      // A variable field without a name gets no descriptor; it falls through to addConstant()
      // below.
      if (v && !v->tvlName().empty()) {
        addVariable(f, *v, size);
        continue;
      }
    } else if (f.cursor) {
      // For a constant the cursor goes one column to the right, wrapping at the map's edge and
      // from the last row to the first. On a map and device of 80 columns, row 3, column 80
      // becomes row 4, column 1, position 240.
      int64_t row = f.row, column = static_cast<int64_t>(f.column) + 1;
      if (column > size.cols) {
        column = 1;
        if (++row > size.rows) row = 1;
      }
      cursor = static_cast<uint32_t>((row - 1) * deviceCols + column - 1);
    }
    addConstant(f, size);
  }
  // A map without variables whose leading list names no attribute record gets a standard one. This
  // has to follow the walk, when the list is complete.
  if (!map.isPrintMap && !map.hasVars && leading && !holdsReference(*leading)) {
    FmAttributeRecord standard;
    standard.set(0, 0x30);
    insertDefaultReference(*leading, findOrAdd(standard));
  }
}

// Handles a last constant that runs over the end of the map. On a 24 by 80 map, a field of 20
// bytes at row 24, column 71 starts at p = 1910; 9 characters are kept there (1920 - 1910 - 1) and
// the other 11 open the map at row 1, column 1.
void MapDefinition::wrapLastField(const FmMapSize& size) {
  auto* last = static_cast<seqnode<Tvl_MapField*>*>(map.fields.last);
  if (!last || last->element->isVariable) return;
  const Tvl_MapField& f = *last->element;
  const int64_t total = static_cast<int64_t>(size.cols) * size.rows;
  const int64_t p = (std::max<int64_t>(f.row, 1) - 1) * size.cols + (std::max<int64_t>(f.column, 1) - 1);
  const int64_t n = std::min<int64_t>(static_cast<int64_t>(f.text.length()), f.bytes);
  if (n + p < total || p <= 0) return;
  // What the field keeps ends at the map's last position; the rest opens the map.
  const int64_t kept = std::max<int64_t>(total - p - 1, 0);
  if (kept >= f.bytes) return;
  const std::string& text = f.text.str();
  AString rest(kept < static_cast<int64_t>(text.size()) ? text.substr(static_cast<size_t>(kept)) : std::string());
  auto list = std::make_unique<FmElementList>();
  buildLiteral(*list, size, rest, 1, 1, static_cast<uint32_t>(f.bytes - kept), static_cast<Enum_DataType>(f.dataType),
               false);
  // The list belongs to `lists`; `leading` just points to it and survives growth of the vector.
  leading = list.get();
  lists.push_back(std::move(list));
}

void MapDefinition::addVariable(const Tvl_MapField& f, const Tvl_MapVariable& v, const FmMapSize& size) {
  const auto& occ = static_cast<const Tvl_MapVarOcc&>(f);
  FmFieldDescriptor d;
  d.field = &f;
  // The attribute goes one position ahead of the data: row 2, column 5 on 80 columns gives 83, and
  // row 2, column 1 gives 79, the end of the row before.
  d.attributePosition = static_cast<uint16_t>((static_cast<int64_t>(f.row) - 1) * deviceCols + f.column - 2);
  // The variable's entry in the edit table, with editOrder counted from 1: order 1 gives 10 and
  // order 2 gives 118. It must agree with the positions FmEditTable::write() uses.
  d.editOffset = static_cast<uint16_t>(108u * v.editOrder - 98u);
  d.occurrence = static_cast<uint16_t>(std::max<int32_t>(occ.index, 1));
  d.length = static_cast<uint16_t>(f.bytes);
  // Data start at 112, and an occurrence takes its bytes plus 31. After one earlier variable of 2
  // occurrences with 8 bytes, the third occurrence of a 10-byte variable lies at 112 + 2 * 39 + 2
  // * 41 = 272. The loop stops at the first variable that is not earlier, so it relies on the
  // sequence being in ascending edit order.
  uint64_t data = 112;
  for (auto* n = seqFirst<Tvl_MapVariable*>(map.editOrderVariables); n && n->element->editOrder < v.editOrder;
       n = n->nextNode())
    data += static_cast<uint64_t>(n->element->occurs()) * (static_cast<uint64_t>(n->element->bytes()) + 31);
  data += static_cast<uint64_t>(d.occurrence - 1) * (f.bytes + 31ull);
  d.dataOffset = static_cast<uint16_t>(data);
  d.record = attributeRecord(f);
  // Initial text goes into a group element of its own; constants that follow the variable are
  // appended behind it in the same list. Blank text leaves ownList empty for addConstant() to
  // create.
  if (!allBlank(f.text)) {
    d.ownList = std::make_unique<FmElementList>();
    auto group = std::make_unique<FmGroupElement>();
    placeField(group->nested, size, fieldOf(f, true), true);
    d.ownList->append(std::move(group));
  }
  fieldTable.push_back(std::move(d));
  // From here on constants belong to the latest variable and no longer to the leading list.
  noVariable = false;
}

void MapDefinition::addConstant(const Tvl_MapField& f, const FmMapSize& size) {
  const FmField field = fieldOf(f, false);
  const FmAttributeRecord* record = attributeRecord(f);
  if (noVariable) {
    if (leading) {
      appendField(*leading, size, field, record);
    } else {
      lists.push_back(newFieldList(size, field, record, true));
      leading = lists.back().get();
    }
    return;
  }
  // The table cannot be empty here, as noVariable is cleared right after a descriptor is added.
  FmFieldDescriptor& d = fieldTable.back();
  if (d.ownList)
    appendField(*d.ownList, size, field, record);
  else
    d.ownList = newFieldList(size, field, record, false);
}

// ---- layout --------------------------------------------------------------------------

uint32_t MapDefinition::size() const {
  uint32_t n = 44 + (leading ? leading->size() : 0);
  for (const auto& r : attributes) n += r->size();
  uint32_t table = 4;
  for (const auto& d : fieldTable) table = fmPadded(table + 14 + (d.ownList ? d.ownList->size() : 0));
  return fmPadded(fmPadded(n) + table);
}

uint32_t MapDefinition::write(FmImage& image, uint32_t at, uint32_t relative) {
  // Replaces equal lists by one before anything is placed. The leading list is already in `lists`,
  // so a field's list can be shared with it too.
  for (auto& d : fieldTable) {
    if (!d.ownList) continue;
    auto same = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l->equals(*d.ownList); });
    if (same != lists.end()) {
      d.list = same->get();
      d.ownList.reset();
    } else {
      // The pointer is taken before the move below empties ownList; the object itself stays where
      // it is.
      d.list = d.ownList.get();
      lists.push_back(std::move(d.ownList));
    }
  }
  uint32_t x = 0;
  // `at` is the place in the image, `relative` the same place counted from the device record.
  // Bytes go to the first, stored offsets use the second.
  for (auto& r : attributes) {
    r->offset = relative + x;
    x += r->write(image, at + x);
  }
  auto pad = [&] {
    const uint32_t padded = fmPadded(x);
    for (; x < padded; ++x) image.put8(at + x, 0);
  };
  pad();
  for (auto& l : lists) {
    const uint32_t start = x;
    x += l->write(image, at + x);
    l->offset = relative + start;
  }
  pad();
  fieldTableOffset = relative + x;
  // The table opens with its entry count and the entry length of 14, the step of x in the loop
  // below.
  image.put16(at + x, static_cast<uint16_t>(fieldTable.size()));
  image.put16(at + x + 2, 14);
  x += 4;
  for (const auto& d : fieldTable) {
    image.put16(at + x, d.attributePosition);
    image.put16(at + x + 2, static_cast<uint16_t>(d.record->offset));
    image.put16(at + x + 4, d.dataOffset);
    image.put16(at + x + 6, d.editOffset);
    image.put16(at + x + 8, d.length);
    image.put16(at + x + 10, d.occurrence);
    // 0 stands for no list. It cannot be mistaken for a real offset, since the device record's own
    // 12 bytes come first.
    image.put16(at + x + 12, static_cast<uint16_t>(d.list ? d.list->offset : 0));
    x += 14;
  }
  pad();
  // The header comes last because it holds the offsets of the field table and the leading list,
  // known only now.
  headerOffset = at + x;
  const size_t h = at + x;
  image.put16(h, 0);
  // A floating map has no fixed start: row 0 and column 0xFFFF.
  image.put16(h + 2, static_cast<uint16_t>(map.isFloatMap ? 0 : map.startPosRow));
  image.put16(h + 4, static_cast<uint16_t>(map.isFloatMap ? 0xFFFF : map.startPosCol));
  image.put16(h + 6, static_cast<uint16_t>(map.sizeRows));
  image.put16(h + 8, static_cast<uint16_t>(map.sizeCols));
  image.put16(h + 10, static_cast<uint16_t>(fieldTableOffset));
  image.put16(h + 12, static_cast<uint16_t>(cursor ? cursor : 0xFFFF));
  image.put8(h + 14, 0);
  for (int k = 0; k < 3; ++k) image.put8(h + 15 + k, letter(kLetterMap));
  image.putBytes(h + 18, "\0\0\0\0\0\0\0\0\0\0", 10);
  if (map.helpMapName.empty())
    image.putBytes(h + 28, "\0\0\0\0\0\0\0\0", 8);
  else
    fmPutName(image, h + 28, map.helpMapName, 8);
  image.put8(h + 36, map.helpKey);
  uint8_t keys[5] = {};
  int k = 0;
  // At most five keys are taken; unused places stay zero.
  for (auto* n = seqFirst<uint8_t>(map.bypassKeys); n && k < 5; n = n->nextNode()) keys[k++] = n->element;
  image.putBytes(h + 37, keys, 5);
  image.put16(h + 42, static_cast<uint16_t>(leading ? leading->offset : 0));
  return x + 44;
}

// ---- edit tables ---------------------------------------------------------------------

FmEditTable::FmEditTable(const Tvl_Map& map) : name(map.tvlName()), isPrintMap(map.isPrintMap), map(map) {
  // Leaves out unnamed variables, which the map definition treats as constants.
  for (auto* n = seqFirst<Tvl_MapVariable*>(map.editOrderVariables); n; n = n->nextNode())
    if (!n->element->tvlName().empty()) variables.push_back(n->element);
}

namespace {
// Fills one entry of 108 bytes completely, unused places included. Some settings come from the
// variable and some from its first occurrence, which may be null and is tested at each use.
void writeEditEntry(FmImage& image, size_t at, const Tvl_Map& map, const Tvl_MapVariable& v) {
  const Tvl_MapVarOcc* first = firstOf<Tvl_MapVarOcc>(v.occurrences);
  fmPutName(image, at, v.tvlName(), 32);
  image.put16(at + 32, static_cast<uint16_t>(v.occurs()));
  image.put16(at + 34, static_cast<uint16_t>(v.bytes()));
  // Numeric variables are capped at 18 here: 20 bytes are entered as 18, while the field before
  // keeps 20.
  image.put16(at + 36, static_cast<uint16_t>(v.dataType() == dt_NUM ? std::min(v.bytes(), 18) : v.bytes()));
  image.put16(at + 38, static_cast<uint16_t>(v.decimals()));
  image.put16(at + 40, v.dateFormat.empty() ? 0 : 99);
  const uint8_t type = v.dataType();
  image.put8(at + 42, letter(type == dt_DBCS ? kLetterD : type == dt_MIX ? kLetterM : type == dt_NUM ? kLetterNumeric
                                                                                                       : kLetterC));
  image.put8(at + 43, yesNo(v.hasCurrSymb));
  image.put8(at + 44, letter(v.sign == 1 ? kLetterL : v.sign == 2 ? kLetterT : kLetterNone));
  image.put8(at + 45, yesNo(v.hasNumSep));
  image.put8(at + 46, letter(v.justify == 1 ? kLetterLeft : v.justify == 2 ? kLetterRight : kNo));
  // The default letter is already in the target's code, so conversion applies just to a fill
  // character the variable names itself.
  char fill = static_cast<char>(letter(2));
  if (v.fillChar != 0) targetset(&fill, v.fillChar, 1);
  image.put8(at + 47, static_cast<uint8_t>(fill));
  image.put8(at + 48, yesNo(v.useZeroEdit));
  image.put8(at + 49, yesNo(first && !allBlank(first->text)));
  // When the first occurrence must be filled, the full length replaces the variable's own minimum.
  image.put16(at + 50, static_cast<uint16_t>(first && first->fill ? static_cast<uint32_t>(v.bytes()) : v.minInputLen));
  image.put16(at + 52, static_cast<uint16_t>(v.msgNum_req));
  image.put16(at + 54, static_cast<uint16_t>(v.msgNum_edit));
  image.put16(at + 56, static_cast<uint16_t>(v.msgNum_minInput));
  image.put16(at + 58, static_cast<uint16_t>(v.msgNum_range));
  image.put16(at + 60, static_cast<uint16_t>(v.msgNum_invalid));
  image.put8(at + 62, yesNo(v.useHexEdit));
  image.put8(at + 63, yesNo(map.foldVar || v.foldField));
  image.put8(at + 64, yesNo(v.reqValidInput || (first && first->enter)));
  // Six characters decide, so a longer name with the same beginning gets the same letter.
  const std::string routine = v.editRtnName.str().substr(0, 6);
  image.put8(at + 65, letter(routine == "QYWC10" ? kLetter0 : routine == "QYWC11" ? kLetter1 : kNo));
  char packed[10];
  // Ten bytes of packed decimal hold 19 digits and the sign.
  packDecimal(packed, v.minValue, sizeof packed);
  image.putBytes(at + 66, packed, sizeof packed);
  packDecimal(packed, v.maxValue, sizeof packed);
  image.putBytes(at + 76, packed, sizeof packed);
  fmPutName(image, at + 86, v.dateFormat, 10);
  image.put8(at + 96, yesNo(v.useSOSIedit));
  image.put8(at + 97, 0);
  // The routine's name is entered for edit type 3 alone, together with the flag at 106; otherwise
  // the name is eight zero bytes, not blanks.
  if (v.editType == 3)
    fmPutName(image, at + 98, v.editRtnName, 8);
  else
    image.putBytes(at + 98, "\0\0\0\0\0\0\0\0", 8);
  image.put8(at + 106, v.editType == 3 ? 0x01 : 0x00);
  image.put8(at + 107, 0);
}
}  // namespace

// Ten bytes of header, then 108 per variable, as editTableSize() computes: two variables start at
// 10 and 118 and end at 226.
uint32_t FmEditTable::write(FmImage& image, uint32_t at) {
  offset = at;
  image.put32(at, 0);
  image.put32(at + 4, static_cast<uint32_t>(variables.size()));
  image.put8(at + 8, letter(isPrintMap ? kLetterPrint : kLetterTerminal));
  image.put8(at + 9, 0);
  for (size_t i = 0; i < variables.size(); ++i) writeEditEntry(image, at + 10 + 108 * i, map, *variables[i]);
  return size();
}

// ---- device records ------------------------------------------------------------------

uint32_t FmDeviceRecord::size() const {
  uint32_t n = 12;
  for (const auto& d : definitions) n += d->size();
  return n;
}

uint32_t FmDeviceRecord::write(FmImage& image, uint32_t at) {
  offset = at;
  image.put16(at, static_cast<uint16_t>(rows));
  image.put16(at + 2, static_cast<uint16_t>(cols));
  image.put16(at + 4, static_cast<uint16_t>(firstRow));
  image.put16(at + 6, static_cast<uint16_t>(lastRow));
  image.put16(at + 8, static_cast<uint16_t>(firstCol));
  image.put16(at + 10, static_cast<uint16_t>(lastCol));
  length = 12;
  // The running length serves both as place and as relative offset: the first definition starts at
  // 12, and if it takes 200 bytes the next starts at 212. The length returned is what was really
  // written, which may be less than size() gave.
  for (auto& d : definitions) length += d->write(image, at + length, length);
  return length;
}
