// Table rows as COBOL data. Every cell fills exactly its column's bytes, so
// that the application's column items describe the table program's rows:
// a shorter character cell is padded with spaces, a longer one cut at a
// character boundary, and a numeric cell keeps only its digits, its first
// sign and its first decimal point.
#include "tablerows.h"

#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "environment.h"
#include "items.h"
#include "module.h"
#include "records.h"
#include "taskset.h"

ModuleSlot mTBATR("YRBTBATR", "A3"), mTBROW("YRBTBROW", "J1");

using std::string;

namespace {

constexpr uint8_t kBin = 0, kCha = 1, kDbcs = 2, kHex = 3, kMix = 4;
constexpr unsigned kMinGenLevel = 5;
constexpr size_t kChunk = 56;
constexpr char kShiftOut = 0x0E, kShiftIn = 0x0F;
constexpr unsigned kNoSecondItem = 62;

string two(unsigned n) { return (n < 10 ? "0" : "") + std::to_string(n); }
string pictureOf(const Tvl_ItemInstance& c, bool negative) {
  string s = c.genPicClause(negative).str() + " " + c.genUsageClause().str();
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}
bool numericType(uint8_t t) { return t == kBin || t > kMix; }

template <class F>
void forEachColumn(const Tvl_Table& t, F&& f) {
  for (auto* n = seqFirst<Tvl_TableItem*>(t.columns); n; n = n->nextNode()) f(*n->element);
}

// ---- numeric cells ----

void genNumericValue(const Tvl_TableItem& c, const string& cell) {
  // Only digits, the first sign and the first decimal point are kept.
  char sign = ' ';
  string digits;
  size_t point = string::npos;
  for (char ch : cell) {
    if ((ch == '+' || ch == '-') && sign == ' ') sign = ch;
    else if ((ch == '.' || ch == ',') && point == string::npos) point = digits.size();
    else if (ch >= '0' && ch <= '9') digits += ch;
  }
  string integer = point == string::npos ? digits : digits.substr(0, point);
  string fraction = point == string::npos || point == digits.size() ? "0" : digits.substr(point);
  const int32_t d = c.decimals();
  const int32_t n = c.integerDigits(0);
  string literal(1, sign);
  bool any = false;
  if (n > 0 && !integer.empty()) {
    if (integer.size() > static_cast<size_t>(n)) integer = integer.substr(integer.size() - static_cast<size_t>(n));
    literal += integer;
    any = true;
  }
  if (d > 0) {
    fraction.resize(static_cast<size_t>(d), '0');
    literal += string(1, taskSet.decimalPoint() == ',' ? ',' : '.') + fraction;
    any = true;
  }
  if (!any) literal += "0";
  cobol::dataLine(mTBROW, 214, 29, AString(), AString("VALUE " + literal + "."));
}

// ---- character cells ----

// A double-byte character: a lead byte and a trail byte of the graphic range.
bool doubleByte(const string& v, size_t i) {
  return i + 1 < v.size() && AString::isLeadByte(static_cast<unsigned char>(v[i])) &&
         static_cast<unsigned char>(v[i + 1]) >= 0x40;
}

// The cell cut to `width` bytes at a character boundary; a double-byte run
// cut short is closed with its shift-in. For HEX only pairs of hexadecimal
// digits are kept, two digits a byte.
string fitCell(const string& v, uint8_t type, size_t width, size_t& used) {
  string out;
  used = 0;
  if (type == kHex) {
    string hex;
    for (char ch : v)
      if (std::isxdigit(static_cast<unsigned char>(ch))) hex += ch;
    const size_t pairs = std::min(hex.size() / 2, width);
    used = pairs;
    return hex.substr(0, pairs * 2);
  }
  if (type == kDbcs) {
    // Whole double-byte characters only; the shift bytes are the writer's.
    string plain;
    for (char ch : v)
      if (ch != kShiftOut && ch != kShiftIn) plain += ch;
    for (size_t i = 0; i + 1 < plain.size() && out.size() + 2 <= width; i += 2)
      if (doubleByte(plain, i)) out += plain.substr(i, 2);
    used = out.size();
    return out;
  }
  bool shift = false;
  for (size_t i = 0; i < v.size();) {
    const char ch = v[i];
    if (ch == kShiftOut && !shift) {
      if (used + 2 > width) break;  // room for the shift-out and its shift-in
      out += ch;
      ++used;
      shift = true;
      ++i;
    } else if (ch == kShiftIn) {
      if (shift) {
        out += ch;
        ++used;
        shift = false;
      }
      ++i;
    } else if (shift && !doubleByte(v, i) && i + 1 < v.size() && v[i + 1] != kShiftIn) {
      // Not a double-byte character: the run ends before it.
      out += kShiftIn;
      ++used;
      shift = false;
    } else if (shift) {
      if (i + 1 >= v.size() || v[i + 1] == kShiftIn || used + 3 > width) {
        if (i + 1 < v.size() && v[i + 1] != kShiftIn && used + 3 > width) break;
        ++i;  // a lone byte of a double-byte run is dropped
        continue;
      }
      out += v.substr(i, 2);
      used += 2;
      i += 2;
    } else {
      if (used + 1 > width) break;
      // A lead byte outside shift bytes would make the writer shift the
      // literal and lengthen it past its picture: it becomes a blank.
      // So does a control byte: the writer reads a TAB as an indent code.
      const bool odd = AString::isLeadByte(static_cast<unsigned char>(ch)) || static_cast<unsigned char>(ch) < 0x20;
      out += odd ? ' ' : ch;
      ++used;
      ++i;
    }
  }
  if (shift) {
    out += kShiftIn;
    ++used;
  }
  return out;
}

void genCharacterValue(const Tvl_TableItem& c, const Tvl_Table& t, const string& cell) {
  Module& m = mTBROW;
  const uint8_t type = c.dataType();
  const string k = two(c.cobolLevel + 1);
  const size_t levelIndent = 11 + (c.cobolLevel + 1 > 3 ? c.cobolLevel + 1 - 3 : 0);
  const bool quiet = taskSet.targSys() == 5;  // shift bytes kept out of the literals
  const size_t width = static_cast<size_t>(std::max<int32_t>(c.bytes(), 0));
  size_t used = 0;
  const string v = fitCell(cell, type, width, used);
  string prefix = type == kHex ? "X" : type == kDbcs ? "G" : " ";
  char letter = type == kDbcs ? 'G' : 'X';
  bool shift = false;
  size_t suppressed = 0;
  auto shiftByte = [&](unsigned long site, const char* hex) {
    if (quiet) ++suppressed;
    else cobol::dataLine(m, site, levelIndent, AString(k + "  FILLER "), AString(string("PIC X(1) VALUE X\"") + hex + "\"."));
  };
  size_t i = 0;
  while (i < v.size()) {
    string chunk;
    size_t sourceCount = 0, outputCount = 0;
    bool shiftIn = false;
    while (!shiftIn && i < v.size() && outputCount < kChunk) {
      const char ch = v[i];
      if (type != kDbcs && ch == kShiftOut) {
        if (outputCount > 0) break;
        ++i;
        shift = true;
        prefix = "G";
        letter = 'G';
        shiftByte(359, "0E");
        continue;
      }
      if (type != kDbcs && ch == kShiftIn) {
        ++i;
        shiftIn = true;
        break;
      }
      // A double-byte character stays whole in its chunk.
      if ((shift || type == kDbcs) && i + 1 < v.size()) {
        chunk += v.substr(i, 2);
        sourceCount += 2;
        outputCount += 2;
        i += 2;
        continue;
      }
      if (ch == '"' && type != kDbcs && !shift) {
        chunk += '"';
        ++outputCount;
      }
      chunk += ch;
      ++sourceCount;
      ++outputCount;
      ++i;
    }
    if (sourceCount > 0) {
      const size_t count = (type == kDbcs || type == kHex || shift) ? sourceCount / 2 : sourceCount;
      cobol::dataLine(m, 434, levelIndent, AString(k + "  FILLER "),
                      AString("PIC " + string(1, letter) + "(" + std::to_string(count) + ") VALUE"));
      if (type == kDbcs || shift) {
        cobol::line(m, 445, 11, AString(prefix + "\"" + string(1, kShiftOut) + chunk + string(1, kShiftIn) + "\""));
        cobol::dataLine(m, 446, 11, AString(), "USAGE DISPLAY-1.");
      } else {
        AString text(chunk);
        if (type == kCha && t.foldContents) env.upperCase(text);
        cobol::line(m, 464, 11, AString(prefix + "\"" + text.str() + "\"."));
      }
    }
    if (shiftIn) {
      shift = false;
      prefix = " ";
      letter = 'X';
      shiftByte(484, "0F");
    }
  }
  if (suppressed > 0) {
    cobol::dataLine(m, 504, levelIndent, AString(k + "  FILLER "), AString("PIC X(" + std::to_string(suppressed) + ")"));
    cobol::dataLine(m, 505, 33, AString(), "VALUE SPACES.");
  }
  // The cell fills its column exactly; an empty cell is this filler alone.
  if (used < width)
    cobol::dataLine(m, 510, levelIndent, AString(k + "  FILLER "),
                    AString("PIC X(" + std::to_string(width - used) + ") VALUE SPACES."));
}

void genTableRow(const Tvl_Table& t, uint32_t row) {
  Module& m = mTBROW;
  const string g = t.genName().str();
  cobol::line(m, 582, 11, AString("02  " + g + "-" + std::to_string(row) + "."));
  const std::vector<AString>* cells = row <= t.rows.size() ? &t.rows[row - 1] : nullptr;
  size_t e = 0;
  forEachColumn(t, [&](const Tvl_TableItem& c) {
    if (c.parent) return;
    const string v = cells && e < cells->size() ? (*cells)[e].str() : string();
    ++e;
    const bool negative = !v.empty() && v[0] == '-';
    c.genDescription();
    if (c.ref.core) c.ref.core->genAliasComment();
    const size_t indent = 11 + (kMinGenLevel - 3);
    if (!numericType(c.dataType())) {
      cobol::line(m, 627, indent, AString(two(kMinGenLevel) + "  " + c.genName().str() + "."));
      genCharacterValue(c, t, v);
    } else {
      cobol::dataLine(m, 643, indent, AString(two(kMinGenLevel) + "  " + c.genName().str() + " "),
                      AString(pictureOf(c, negative)));
      genNumericValue(c, v);
    }
  });
}

}  // namespace

void yrbtbatr(const Tvl_Table& t) {
  Module& m = mTBATR;
  const string c = taskSet.strComp.str();
  const char* types = "UVIRM";
  auto item = [&](unsigned long site, const string& text, const string& pic, const string& value) {
    cobol::dataLine(m, site, 11, AString(text), AString(pic));
    cobol::dataLine(m, site + 1, 32, AString(), AString("VALUE " + value + "."));
  };
  item(128, "02  QYWTBL-FOLD      ", "PIC X(1)", t.foldContents ? "\"Y\"" : "\"N\"");
  item(130, "02  QYWTBL-RESIDENT  ", "PIC X(1)", t.resident ? "\"R\"" : "\"N\"");
  item(132, "02  QYWTBL-SHARED    ", "PIC X(1)", t.shared ? "\"Y\"" : "\"N\"");
  item(134, "02  QYWTBL-TYPE      ", "PIC X(1)", "\"" + string(1, t.tableType < 5 ? types[t.tableType] : 'U') + "\"");
  item(136, "02  QYWTBL-COUNT     ", "PIC S9(9) " + c, "+" + std::to_string(t.numberOfRows()));
  if (t.tableType != tableType_MESSAGE) return;
  auto* first = seqFirst<Tvl_TableItem*>(t.columns);
  const Tvl_TableItem* second = nullptr;
  if (first)
    for (auto* n = first->nextNode(); n && !second; n = n->nextNode())
      if (n->element->level <= first->element->level) second = n->element;
  if (!second) {
    Cnd_Severe cnd(m, 1, kNoSecondItem);
    cnd.addInsert(AString("YRBTBATR"));
    cnd.addInsert(AString("There was no second item for the message table!"));
    cnd.trap();
    return;
  }
  item(167, "02  QYWTBL-ROW-LENGTH        ", "PIC S9(9) " + c, std::to_string(t.rowLength));
  item(169, "02  QYWTBL-MSG-TEXT-LENGTH   ", "PIC S9(9) " + c, std::to_string(second->bytes()));
}

void yrbtbrow(const Tvl_Table& t) {
  for (uint32_t r = 1; r <= t.numberOfRows(); ++r) genTableRow(t, r);
}

void genColumnItems(const Tvl_Table& t) {
  Module& m = mTBROW;
  forEachColumn(t, [&](const Tvl_TableItem& c) {
    const string k = two(c.cobolLevel);
    const size_t indent = 11 + (c.cobolLevel > 3 ? c.cobolLevel - 3 : 0);
    const uint8_t type = c.dataType();
    const bool group = c.firstChild != nullptr;
    const bool characterGroup = group && (type == kCha || type == kHex || type == kMix);
    c.genDescription();
    if (c.ref.core) c.ref.core->genAliasComment();
    if (!characterGroup)
      cobol::dataLine(m, 711, indent, AString(k + "  " + c.genName().str() + " "), AString(pictureOf(c, true) + "."));
    else
      cobol::line(m, 725, indent, AString(k + "  " + c.genName().str() + "."));
    if (group && !characterGroup)
      cobol::line(m, 743, indent,
                  AString(k + "  QYW-REDEF-" + std::to_string(++Tvl_RecordTableItem::rti_redefNumber) + " REDEFINES " +
                          c.genName().str() + "."));
  });
}
