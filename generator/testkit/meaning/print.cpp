// The print file of a run: each print map displayed puts its rows on the
// page where the page rules say, each variable field edited as its map
// edits ask.
#include "print.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace testkit::meaning {

namespace {

// The rows of the printer's page: a page is full when the lines counted on
// it reach this, and a map that does not fit below them starts a new one.
constexpr int kDeviceRows = 255;
constexpr int kPageFull = 4095;
// The floating area of a map group without a printer area.
constexpr int kDefaultAreaRows = 66;

enum class Justify { Left, Right, None };
enum class Sign { Leading, Trailing, None };

struct Edits {
  Justify justify = Justify::None;
  Sign sign = Sign::None;
  bool zero = false, separators = false, currency = false;
  char fill = 0;  // 0: none
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool yes(const std::map<std::string, std::string>& e, const char* key) {
  const auto it = e.find(key);
  return it != e.end() && upper(it->second).rfind("Y", 0) == 0;
}

// A field's edits: left-justified unless it says otherwise, no sign, no
// fill; a number with decimals or a sign is right-justified whatever its
// JUSTIFY says.
Edits editsOf(const MapField& f) {
  Edits e;
  e.justify = Justify::Left;
  const auto j = f.edits.find("JUSTIFY");
  if (j != f.edits.end()) {
    const std::string v = upper(j->second);
    e.justify = v.rfind("RIG", 0) == 0 ? Justify::Right : v.rfind("LEF", 0) == 0 ? Justify::Left : Justify::None;
  }
  const auto s = f.edits.find("SIGN");
  if (s != f.edits.end()) {
    const std::string v = upper(s->second);
    e.sign = v.rfind("LEA", 0) == 0 ? Sign::Leading : v.rfind("TRA", 0) == 0 ? Sign::Trailing : Sign::None;
  }
  e.zero = yes(f.edits, "ZEROEDIT");
  e.separators = yes(f.edits, "NUMSEP");
  e.currency = yes(f.edits, "CURRSYMB");
  for (const char* key : {"FILLCHAR", "FILL"}) {
    const auto fc = f.edits.find(key);
    if (fc == f.edits.end()) continue;
    std::string v = fc->second;
    if (v.size() >= 2 && (v[0] == '\'' || v[0] == '"') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
    if (v.size() == 2 && v[0] == '\'' && v[1] == '\'') v = "'";
    // N is no fill character at all.
    if (v.size() == 1 && v != " " && v != "N") e.fill = v[0];
  }
  if (f.type == Type::Num && (f.decimals > 0 || e.sign != Sign::None)) e.justify = Justify::Right;
  return e;
}

// The magnitude of `d` with `decimals` places (places beyond them are cut),
// as its integer digits without leading zeros and its fraction digits.
void digitsOf(const Decimal& d, int decimals, std::string& whole, std::string& fraction, bool& negative) {
  __int128 u = d.units;
  negative = u < 0;
  if (negative) u = -u;
  int scale = d.scale;
  while (scale > decimals) u /= 10, --scale;
  while (scale < decimals) u *= 10, ++scale;
  std::string all;
  do {
    all.insert(all.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  } while (u != 0);
  if (all.size() <= static_cast<size_t>(decimals)) all.insert(0, static_cast<size_t>(decimals) + 1 - all.size(), '0');
  whole = all.substr(0, all.size() - static_cast<size_t>(decimals));
  fraction = all.substr(all.size() - static_cast<size_t>(decimals));
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  if (negative && whole == "0" && fraction.find_first_not_of('0') == std::string::npos) negative = false;
}

// A number edited into a field of `bytes` positions: its digits with the
// currency sign floating before them, a separator every three integer
// digits, the decimal point, a trailing sign in the picture's last position
// and a leading minus before the first digit; a value whose digits, sign and
// currency sign do not all fit, a leading minus included, prints as
// asterisks.
std::string editedNumber(const MapField& f, const Edits& e, const Decimal& value, const Notation& n) {
  const size_t bytes = static_cast<size_t>(std::max(f.bytes, 0));
  const int decimals = std::max(f.decimals, 0);
  const char fill = e.fill ? e.fill : ' ';
  std::string whole, fraction;
  bool negative = false;
  digitsOf(value, decimals, whole, fraction, negative);
  const bool isZero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  // Without zero edit a field holding zero shows its fill only (one of a
  // single position too: the zero is not moved, the fill is).
  if (isZero && !e.zero) return std::string(bytes, fill);
  if (whole == "0" && !e.zero) whole.clear();
  // A field with no integer position left (its decimals, point, trailing
  // sign and currency sign take them all) shows a zero integer part as
  // nothing. A leading sign takes no position of the picture: its minus is
  // placed over the edited text.
  if (whole == "0" && bytes > 1) {
    const int places = static_cast<int>(bytes) - (e.sign == Sign::Trailing ? 1 : 0) - (e.currency ? 1 : 0) -
                       (decimals ? decimals + 1 : 0);
    if (places <= 0) whole.clear();
  }
  if (e.separators) {
    // The separators stand every three digits from the point while one
    // stays after the first position of the integer part (its currency sign
    // included): an integer part of 8, 12 or 16 positions begins with a
    // group of four digits, and one of 4 digits has no separator.
    const int positions = static_cast<int>(bytes) - (decimals ? decimals + 1 : 0) - (e.sign == Sign::Trailing ? 1 : 0);
    int marks = positions - (e.currency ? 1 : 0) > 3 ? (positions - 1) / 4 : 0;
    for (int at = static_cast<int>(whole.size()) - 3; at > 0 && marks > 0; at -= 3, --marks)
      whole.insert(static_cast<size_t>(at), 1, n.separator());
  }
  std::string text = (e.currency ? std::string(1, n.currency) : "") + whole + (decimals ? n.point + fraction : "");
  if (bytes == 1) {
    // A one-position field takes the value's last digit place alone.
    if (text.size() > 1) return "*";
    return text.empty() ? std::string(1, ' ') : text;
  }
  // A trailing sign has a position of its own in the picture; a leading
  // minus takes the blank before the first digit.
  const size_t room = bytes - (e.sign == Sign::Trailing ? 1 : 0);
  if (text.size() > room) return std::string(bytes, '*');
  if (e.sign == Sign::Trailing) text += negative ? "-" : "+";
  const bool minus = negative && e.sign == Sign::Leading;
  // The minus of a leading sign stands on a blank or a zero before the
  // digits. Where the value's text fills the field it would hide the first
  // digit, the currency sign or the point and print another number (-29999
  // as -9999): the value prints as overflowed instead. A zero integer part
  // in the first position is such a zero: -0.01 in four positions is -.01.
  if (minus && e.justify != Justify::None && text.size() >= bytes) {
    if (whole != "0" || e.currency || text.size() < 2) return std::string(bytes, '*');
    text[0] = '-';
    return text;
  }
  // A fill of zeros under a leading sign suppresses no digit: every digit
  // position shows, so the minus takes the first position, a zero before
  // the digits, whichever way the field is justified.
  if (fill == '0' && e.sign == Sign::Leading && !e.currency && !e.separators && e.justify != Justify::None) {
    std::string out = std::string(bytes - text.size(), '0') + text;
    if (minus) out[0] = '-';
    return out;
  }
  switch (e.justify) {
    case Justify::Left: {
      if (minus) text = "-" + text;
      return text + std::string(bytes - text.size(), fill);
    }
    case Justify::Right: {
      std::string out = std::string(bytes - text.size(), fill) + text;
      if (minus) out[bytes - text.size() - 1] = '-';
      return out;
    }
    default:
      // The picture's own alignment: right, blanks before, no minus placed.
      return std::string(bytes - text.size(), ' ') + text;
  }
}

// Characters moved into a field: as they are, or, right-justified or with
// a fill, their trailing blanks cut and the rest placed at the field's end
// (right) or start (otherwise), the remaining positions filled.
std::string movedCharacters(const MapField& f, const Edits& e, const std::string& value) {
  const size_t bytes = static_cast<size_t>(std::max(f.bytes, 0));
  std::string v = value.substr(0, bytes);
  v.resize(bytes, ' ');
  const bool blankFill = e.fill == 0;
  // A single position is moved as it is; a blank one is filled.
  if (bytes <= 1) return !blankFill && v == " " ? std::string(1, e.fill) : v;
  if (!blankFill && v.find_first_not_of(' ') == std::string::npos) return std::string(bytes, e.fill);
  if (e.justify != Justify::Right && blankFill) return v;
  const size_t end = v.find_last_not_of(' ');
  const size_t count = end == std::string::npos ? 1 : end + 1;
  std::string out(bytes, blankFill ? ' ' : e.fill);
  if (e.justify == Justify::Right)
    out.replace(bytes - count, count, v.substr(0, count));
  else
    out.replace(0, count, v.substr(0, count));
  return out;
}

// The printers an area may be for: the two named ones, the one named by a
// number and the double-byte printer.
bool printer(const std::string& device) {
  const std::string d = upper(device);
  return d == "PRINTER" || d == "PRINT-B" || d == "7001" || d == "DBPRT";
}

int firstNumber(const std::string& s, int dflt) {
  std::istringstream in(s);
  int n;
  return in >> n ? n : dflt;
}

}  // namespace

PrintFile::PrintFile(const Parts& parts) : parts_(parts), notation_(Notation::of(parts)) {}

Notation Notation::of(const Parts& parts) {
  Notation n;
  const auto sign = parts.control.find("currencySign");
  if (sign != parts.control.end() && !sign->second.empty())
    n.currency = sign->second.rfind("DM", 0) == 0 ? 'M' : sign->second[0];
  const auto point = parts.control.find("decimalPoint");
  if (point != parts.control.end() && point->second == ",") n.point = ',';
  return n;
}

std::string PrintFile::fieldText(const MapField& field, const FieldValue& value, const Notation& notation) {
  const Edits e = editsOf(field);
  if (field.type == Type::Num) {
    Decimal d = value.number;
    if (!value.numeric) {
      // Characters in a numeric field: their digits as a whole number.
      d = Decimal{};
      for (const char c : value.chars)
        if (c >= '0' && c <= '9') d.units = d.units * 10 + (c - '0');
    }
    return editedNumber(field, e, d, notation);
  }
  return movedCharacters(field, e, value.chars);
}

void PrintFile::display(const Map& map, const std::map<std::string, FieldValue>& values,
                        const std::map<std::string, std::string>& uncompared) {
  // The floating area: the map group's first printer area (of any printer),
  // else the page.
  int areaStart = 1, areaRows = kDefaultAreaRows, areaColumn = 1;
  const auto group = parts_.areas.find(map.group);
  if (group != parts_.areas.end()) {
    for (const auto& area : group->second) {
      const auto device = area.find("DEVICE");
      if (device == area.end() || !printer(device->second)) continue;
      const auto size = area.find("SIZE");
      const auto start = area.find("STARTPOS");
      if (size != area.end()) areaRows = firstNumber(size->second, areaRows);
      if (start != area.end()) {
        std::istringstream in(start->second);
        in >> areaStart >> areaColumn;
      }
      break;
    }
  }
  // A map is fixed at its start row, row 1 when it names none; with
  // STARTPOS=NEXT it floats after the map before it.
  int startRow = 1, startColumn = 1;
  const auto pos = map.keywords.find("STARTPOS");
  if (pos != map.keywords.end()) {
    std::istringstream in(pos->second);
    if (in >> startRow) {
      if (!(in >> startColumn)) startColumn = 1;
    } else {
      startRow = 0;
    }
  }
  const bool fixed = startRow > 0;
  const int margin = fixed ? startColumn - 1 : areaColumn - 1;

  if (pages_.empty()) pages_.emplace_back();
  auto newPage = [&]() {
    pages_.emplace_back();
    line_ = 0;
    printed_ = 0;
  };
  int skip;
  if (fixed) {
    skip = startRow - line_ - 1;
    if (skip < 0) newPage(), skip = startRow - 1;
  } else {
    skip = areaStart - line_ - 1;
    if (skip < 0) {
      const int remaining = areaStart + areaRows - 1 - line_;
      if (lastFixed_ || map.rows > remaining)
        newPage(), skip = areaStart - 1;
      else
        skip = 0;
    }
  }
  lastFixed_ = fixed;

  // The map's rows, each a line of its columns: a field's attribute byte
  // at its column prints blank, its text follows it.
  std::vector<std::string> rows(static_cast<size_t>(std::max(map.rows, 0)));
  std::vector<PagePlace> places;  // line: the map's row until the row's line is known
  std::vector<FieldPlace> fields;  // the same
  for (const MapField& f : map.fields) {
    if (f.row < 1 || f.row > map.rows || f.bytes <= 0) continue;
    std::string text;
    if (f.name.empty()) {
      text = f.text.substr(0, static_cast<size_t>(f.bytes));
      text.resize(static_cast<size_t>(f.bytes), ' ');
    } else {
      const auto v = values.find(f.name);
      if (v == values.end()) {
        // Not selected for output: the field's initial value, as text.
        text = f.text.substr(0, static_cast<size_t>(f.bytes));
        text.resize(static_cast<size_t>(f.bytes), ' ');
      } else {
        text = fieldText(f, v->second, notation_);
      }
    }
    std::string& line = rows[static_cast<size_t>(f.row - 1)];
    const size_t at = static_cast<size_t>(margin + std::max(f.column, 0));  // 0-based place of the text
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
    if (!f.name.empty() && values.count(f.name))
      fields.push_back({0, static_cast<size_t>(f.row - 1), at, text.size(), map.name, f.name});
    if (const auto u = uncompared.find(f.name); u != uncompared.end() && values.count(f.name))
      places.push_back({0, static_cast<size_t>(f.row - 1), at, text.size(), u->second});
    else if (const auto v = values.find(f.name); !f.name.empty() && v != values.end() && v->second.numeric)
      shown_.push_back({map.name, f.name, v->second.number});
  }
  PrintPage& page = pages_.back();
  const int firstLine = printed_ + skip;  // the line before the map's first row, from 1
  for (PagePlace& place : places) {
    place.page = pages_.size() - 1;
    place.line += static_cast<size_t>(firstLine);
    uncompared_.push_back(place);
  }
  for (FieldPlace& place : fields) {
    place.page = pages_.size() - 1;
    place.line += static_cast<size_t>(firstLine);
    placed_.push_back(place);
  }
  int physical = firstLine;
  for (std::string& row : rows) {
    const size_t end = row.find_last_not_of(' ');
    row.erase(end == std::string::npos ? 0 : end + 1);
    ++physical;
    if (page.size() < static_cast<size_t>(physical)) page.resize(static_cast<size_t>(physical));
    page[static_cast<size_t>(physical - 1)] = row;
  }
  printed_ = physical;
  line_ += skip + map.rows;
  if (line_ == kDeviceRows)
    line_ = kPageFull;
  else if (line_ > kDeviceRows && line_ < kPageFull)
    line_ -= kDeviceRows;
}

std::vector<PrintPage> PrintFile::pages() const {
  std::vector<PrintPage> out = pages_;
  for (PrintPage& p : out)
    while (!p.empty() && p.back().empty()) p.pop_back();
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

}  // namespace testkit::meaning
