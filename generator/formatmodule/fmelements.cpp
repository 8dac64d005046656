#include "fmelements.h"

#include <algorithm>

#include "formatmodule.h"

namespace {

constexpr uint32_t kByteMax = 255;
constexpr int kBlankLetter = 7;    // the blank among the code letters
constexpr uint32_t kMinRun = 7;    // equal characters that become a Repeat
constexpr uint32_t kMinZeros = 6;  // trailing blanks of an initial value repeated as zeros

template <typename T>
const T* same(const FmElement& self, const FmElement& other) {
  return other.code == self.code ? dynamic_cast<const T*>(&other) : nullptr;
}

// A 1-based position moved on by k characters along the map's lines.
struct Position {
  int64_t row, col;
};
Position after(const FmMapSize& map, Position p, int64_t k) {
  if (map.cols == 0) return {p.row, p.col + k};
  int64_t index = (p.row - 1) * map.cols + (p.col - 1) + k;
  return {index / map.cols + 1, index % map.cols + 1};
}

}  // namespace

uint32_t FmElement::write(FmImage& image, size_t at) const {
  image.put8(at, code);
  return 1;
}

uint32_t FmFieldRefElement::write(FmImage& image, size_t at) const {
  if (!record) return 0;
  image.put8(at, code);
  image.put16(at + 1, static_cast<uint16_t>(record->offset));
  return 3;
}
bool FmFieldRefElement::equals(const FmElement& other) const {
  auto* o = same<FmFieldRefElement>(*this, other);
  return o && o->record == record;
}

uint32_t FmSkipElement::write(FmImage& image, size_t at) const {
  if (!count) return 0;
  image.put8(at, code);
  image.put8(at + 1, count);
  return 2;
}
bool FmSkipElement::equals(const FmElement& other) const {
  auto* o = same<FmSkipElement>(*this, other);
  return o && o->count == count;
}

uint32_t FmRepeatElement::write(FmImage& image, size_t at) const {
  if (!count) return 0;
  image.put8(at, code);
  image.put8(at + 1, count);
  image.put8(at + 2, static_cast<uint8_t>(character));
  return 3;
}
bool FmRepeatElement::equals(const FmElement& other) const {
  auto* o = same<FmRepeatElement>(*this, other);
  return o && o->count == count && o->character == character;
}

uint32_t FmTextElement::write(FmImage& image, size_t at) const {
  if (text.empty()) return 0;
  image.put8(at, code);
  image.put8(at + 1, static_cast<uint8_t>(text.size()));
  image.putBytes(at + 2, text.data(), text.size());
  return size();
}
bool FmTextElement::equals(const FmElement& other) const {
  auto* o = same<FmTextElement>(*this, other);
  return o && o->text == text;
}

uint32_t FmGroupElement::write(FmImage& image, size_t at) const {
  const uint32_t n = size();
  if (!n) return 0;
  image.put8(at, code);
  image.put16(at + 1, static_cast<uint16_t>(n));
  // The nested list is written in place; its offset is the group's business.
  const_cast<FmElementList&>(nested).write(image, at + 3);
  return n;
}
bool FmGroupElement::equals(const FmElement& other) const {
  auto* o = same<FmGroupElement>(*this, other);
  return o && o->nested.equals(nested);
}

uint32_t FmElementList::size() const {
  uint32_t sum = 0;
  for (const auto& e : elements) sum += e->size();
  return sum ? sum + 1 : 0;
}

uint32_t FmElementList::write(FmImage& image, size_t at) {
  offset = static_cast<uint32_t>(at);
  uint32_t n = 0;
  for (const auto& e : elements) n += e->write(image, at + n);
  image.put8(at + n, 0);
  return n + 1;
}

bool FmElementList::equals(const FmElementList& other) const {
  if (other.elements.size() != elements.size()) return false;
  for (size_t i = 0; i < elements.size(); ++i)
    if (!elements[i]->equals(*other.elements[i])) return false;
  return true;
}

void FmElementList::appendSkip(uint32_t count) {
  for (; count; count -= std::min(count, kByteMax))
    append(std::make_unique<FmSkipElement>(static_cast<uint8_t>(std::min(count, kByteMax))));
}

void FmElementList::appendRepeat(uint32_t count, char c) {
  for (; count; count -= std::min(count, kByteMax))
    append(std::make_unique<FmRepeatElement>(static_cast<uint8_t>(std::min(count, kByteMax)), c));
}

void FmElementList::appendText(const std::string& text) {
  for (size_t at = 0; at < text.size(); at += kByteMax) append(std::make_unique<FmTextElement>(text.substr(at, kByteMax)));
}

void buildLiteral(FmElementList& list, const FmMapSize& map, const AString& text, int32_t row, int32_t column,
                  uint32_t length, Enum_DataType dataType, bool keepBlanks) {
  if (length == 0) return;
  const char blank = targetCodeCharacters()[kBlankLetter];
  std::string s = text.str().substr(0, length);
  s.resize(length, ' ');
  std::string converted(length + 1u, '\0');
  // Longer texts than a u16 holds are converted in slices.
  for (size_t at = 0; at < length; at += 0xFFFF) {
    size_t n = std::min<size_t>(0xFFFF, length - at);
    targetcpy(converted.data() + at, AString(s.substr(at, n)), static_cast<uint16_t>(n), dataType);
  }
  converted.resize(length);

  Position p{std::max(row, 1), std::max(column, 1)};
  size_t placed = 0;
  while (placed < length) {
    const size_t left = length - placed;
    // A column past the line's end still takes one character, so the walk ends.
    int64_t room = map.cols == 0 ? static_cast<int64_t>(left) : static_cast<int64_t>(map.cols) - p.col + 1;
    const size_t k = std::min<size_t>(left, static_cast<size_t>(std::max<int64_t>(room, 1)));
    const std::string piece = converted.substr(placed, k);

    size_t L = 0;
    while (L < k && piece[L] == blank) ++L;
    if (keepBlanks) {
      if (L >= kMinRun) list.appendRepeat(static_cast<uint32_t>(L), blank);
      else L = 0;
    } else if (L) {
      list.appendSkip(static_cast<uint32_t>(L));
    }
    size_t T = 0;
    while (k - T - 1 > L && k - T - 1 < k && piece[k - T - 1] == blank) ++T;
    if (keepBlanks && T < kMinZeros) T = 0;

    std::string gathered;
    for (size_t i = L; i < k - T;) {
      size_t run = 1;
      while (i + run < k - T && piece[i + run] == piece[i]) ++run;
      if (run >= kMinRun) {
        list.appendText(gathered);
        gathered.clear();
        list.appendRepeat(static_cast<uint32_t>(run), piece[i]);
      } else {
        gathered.append(piece, i, run);
      }
      i += run;
    }
    list.appendText(gathered);
    if (T) keepBlanks ? list.appendRepeat(static_cast<uint32_t>(T), '\0') : list.appendSkip(static_cast<uint32_t>(T));

    Position next = after(map, p, static_cast<int64_t>(k));
    if (next.row != p.row) list.appendEnd();
    p = next;
    placed += k;
  }
}

void placeField(FmElementList& list, const FmMapSize& map, const FmField& field, bool keepBlanks) {
  const int64_t W = map.cols, total = W * map.rows;
  const int64_t r = field.row, c = field.column;
  const int64_t p = W * (r >= 2 ? r - 1 : 0) + (c >= 2 ? c - 1 : 0);
  const int64_t d = std::min<int64_t>(field.length, static_cast<int64_t>(field.text.length()));
  if (!field.variable && r == 0 && c == 0) {
    buildLiteral(list, map, field.text, 1, 1, field.length, field.dataType, keepBlanks);
    return;
  }
  const Position at{std::max<int64_t>(r, 1), c};
  auto startAfter = [&](Position from) {
    Position s = after(map, from, 1);
    if (s.row != from.row) list.appendEnd();
    return s;
  };
  if (field.variable || d + p < total) {
    Position s = field.variable ? at : startAfter(at);
    buildLiteral(list, map, field.text, static_cast<int32_t>(std::min<int64_t>(s.row, INT32_MAX)),
                 static_cast<int32_t>(std::min<int64_t>(s.col, INT32_MAX)), field.length, field.dataType, keepBlanks);
    return;
  }
  const int64_t g = total - p - 1;
  if (g <= 0) return;  // nothing of the text lies inside the map
  Position s = startAfter({r, c});
  buildLiteral(list, map, AString(field.text.str().substr(0, static_cast<size_t>(g))),
               static_cast<int32_t>(std::min<int64_t>(s.row, INT32_MAX)),
               static_cast<int32_t>(std::min<int64_t>(s.col, INT32_MAX)), static_cast<uint32_t>(g), field.dataType,
               keepBlanks);
}

namespace {
bool hasPosition(const FmField& f) { return f.row != 0 || f.column != 0; }

// A field in column 1 starts a new line of a list that is empty or holds one group.
void endBeforeColumnOne(FmElementList& list, const FmField& field) {
  if (field.column != 1) return;
  if (list.empty() || (list.elements.size() == 1 && list.elements[0]->code == fm_Group)) list.appendEnd();
}
}  // namespace

std::unique_ptr<FmElementList> newFieldList(const FmMapSize& map, const FmField& field,
                                            const FmAttributeRecord* record, bool fromMapStart) {
  auto list = std::make_unique<FmElementList>();
  if (fromMapStart && hasPosition(field)) {
    int64_t e = static_cast<int64_t>(map.cols) * (std::max(field.row, 1) - 1) + std::max(field.column, 1) - 1;
    while (e > 0 && map.cols > 0) {
      const int64_t g = std::min<int64_t>(e, map.cols);
      list->appendSkip(static_cast<uint32_t>(g));
      if (g == map.cols) list->appendEnd();
      e -= g;
    }
  }
  if (!fromMapStart) endBeforeColumnOne(*list, field);
  if (hasPosition(field)) list->appendReference(record);
  placeField(*list, map, field, false);
  return list;
}

void appendField(FmElementList& list, const FmMapSize& map, const FmField& field, const FmAttributeRecord* record) {
  endBeforeColumnOne(list, field);
  list.appendReference(record);
  placeField(list, map, field, false);
}

bool insertDefaultReference(FmElementList& list, const FmAttributeRecord* record) {
  auto& v = list.elements;
  auto insertAfter = [&](size_t i) { v.insert(v.begin() + static_cast<long>(i) + 1, std::make_unique<FmFieldRefElement>(record)); };
  for (size_t i = 0; i < v.size(); ++i)
    if (auto* s = dynamic_cast<FmSkipElement*>(v[i].get()); s && s->count > 0) {
      --s->count;
      insertAfter(i);
      return true;
    }
  for (size_t i = 0; i < v.size(); ++i)
    if (auto* r = dynamic_cast<FmRepeatElement*>(v[i].get()); r && r->count > 0 && r->character == 0x20) {
      --r->count;
      insertAfter(i);
      return true;
    }
  for (size_t i = 0; i < v.size(); ++i)
    if (auto* t = dynamic_cast<FmTextElement*>(v[i].get())) {
      size_t at = t->text.find('\x20');
      if (at == std::string::npos) continue;
      std::string rest = t->text.substr(at + 1);
      t->text.resize(at);
      insertAfter(i);
      v.insert(v.begin() + static_cast<long>(i) + 2, std::make_unique<FmTextElement>(rest));
      return true;
    }
  return false;
}
