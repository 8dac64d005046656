// The line parts of a print-line layout and the data items each writes.
#include "linepart.h"

#include <cctype>
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "environment.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

extern ModuleSlot modYRBMPPRT;

ABoolean LinePart::lp_needHeader = 1;

namespace {

// Text literals are cut so that the quoted chunk after 12 blanks stays inside
// column 72; double-byte literals leave room for their shift bytes.
constexpr size_t kTextChunk = 56, kDbcsChunk = 54;

std::string num(uint64_t n) { return std::to_string(n); }

bool midrangeTarget() { return taskSet.targSys() == sys_KS700; }
bool ql5Target() { return taskSet.targSys() == sys_QL5TOVA; }

// `indent` blanks, `text`, then the PIC column stop and `clause`.
void item(unsigned long site, size_t indent, const std::string& text, const std::string& clause) {
  cobol::dataLine(modYRBMPPRT, site, indent, AString(text), AString(clause));
}
void plain(unsigned long site, size_t indent, const std::string& text) {
  cobol::line(modYRBMPPRT, site, indent, AString(text));
}

// The level of a text item as two digits, and the item lines' indentation
// (as a column): 14 for level 10, 16 for level 15.
std::string levelText(int level) {
  std::string s = num(static_cast<uint64_t>(level < 0 ? 0 : level));
  return s.size() < 2 ? "0" + s : s;
}

// The text items of one part are written at the level's own indentation; the
// VALUE literals stand at a fixed place whatever the level.
class LevelIndent {
 public:
  explicit LevelIndent(int level) { gen.pushAbsoluteIndent(2ul * (static_cast<unsigned long>(level < 0 ? 0 : level) / 5) + 10); }
  ~LevelIndent() { gen.popIndent(); }
  LevelIndent(const LevelIndent&) = delete;
  LevelIndent& operator=(const LevelIndent&) = delete;
};
// A line written outside any indentation.
void unindented(unsigned long site, size_t blanks, const std::string& text) {
  gen.pushAbsoluteIndent(0);
  plain(site, blanks, text);
  gen.popIndent();
}

void spacesFiller(unsigned long site, const std::string& level, size_t count) {
  item(site, 0, level + "  FILLER ", "PIC X(" + num(count) + ") VALUE SPACES.");
}

// Drops the trailing characters `blank` accepts; answers how many there were.
template <class Blank>
size_t dropTrailing(std::string& s, Blank blank) {
  size_t end = s.size();
  while (end > 0 && blank(static_cast<unsigned char>(s[end - 1]))) --end;
  const size_t dropped = s.size() - end;
  s.resize(end);
  return dropped;
}
bool isWhite(unsigned char c) { return std::isspace(c) != 0; }

// A line-end byte inside a literal would end the generated line in the middle
// of it; such a byte prints as a blank instead.
std::string withoutLineEnds(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

void shiftFiller(unsigned long site, size_t indent, const std::string& level, const char* hex) {
  item(site, indent, level + "  FILLER ", std::string("PIC X(1)  VALUE X\"") + hex + "\".");
}

// The plain text items of `text` at `level` (no indentation of their own).
void textItems(const std::string& text, int level) {
  const std::string lv = levelText(level);
  std::string t = cobol::quoted(withoutLineEnds(text));
  t = t.substr(1, t.size() - 2);
  const size_t trailing = dropTrailing(t, isWhite);
  for (const cobol::LiteralChunk& c : cobol::chunkLiteral(t, kTextChunk, true)) {
    {
      LevelIndent in(level);
      item(20, 0, lv + "  FILLER ", "PIC X(" + num(c.characters) + ") VALUE");
    }
    unindented(21, 12, "\"" + std::string(c.bytes) + "\".");
  }
  if (trailing) {
    LevelIndent in(level);
    spacesFiller(22, lv, trailing);
  }
}

// The double-byte items of `text`: the characters between a shift-out and a
// shift-in byte (on the PC target the code page needs none), in G literals.
void dbcsItems(const std::string& text, int level) {
  const std::string lv = levelText(level);
  const bool ql5 = ql5Target(), midrange = midrangeTarget();
  std::string t = withoutLineEnds(text);
  size_t trailing = dropTrailing(t, isWhite);
  // A lone byte after the last whole character cannot be a G position: it is
  // printed as a blank, so the item keeps the length the line counts for it.
  if (t.size() % 2) {
    t.pop_back();
    ++trailing;
  }
  LevelIndent in(level);
  if (!ql5) shiftFiller(30, 0, lv, "0E");
  for (const cobol::LiteralChunk& c : cobol::chunkLiteral(t, kDbcsChunk, false)) {
    const std::string bytes(c.bytes);
    const std::string literal = midrange ? bytes : "\x0E" + bytes + "\x0F";
    item(31, 0, lv + "  FILLER ", "PIC G(" + num(bytes.size() / 2) + ") VALUE");
    gen.pushAbsoluteIndent(0);
    plain(32, 11, "G\"" + literal + "\"");
    item(33, 24, "", "USAGE DISPLAY-1.");
    gen.popIndent();
  }
  if (!ql5) shiftFiller(34, 0, lv, "0F");
  if (trailing) spacesFiller(35, lv, trailing);
}

bool leadByte(unsigned char c) { return env.isDBCSChar(c); }

// The number of shift bytes a mixed text needs: one where a double-byte run
// starts and one where it ends.
uint32_t shiftBytes(const std::string& s) {
  uint32_t count = 0;
  bool inRun = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (leadByte(static_cast<unsigned char>(s[i]))) {
      if (!inRun) ++count;
      inRun = true;
      ++i;  // the second byte of the character
    } else if (inRun) {
      ++count;
      inRun = false;
    }
  }
  return count + (inRun ? 1 : 0);
}

AString mapName(const Tvl_Map& map) { return map.genName(); }
std::string hexText(const uint8_t* bytes, size_t n) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += kDigits[bytes[i] >> 4];
    s += kDigits[bytes[i] & 0x0F];
  }
  return s;
}

}  // namespace

// ---- part groups -----------------------------------------------------------------

void LinePart::genGroupHeader(const Tvl_Map& map, uint32_t row, uint32_t& counter) {
  plain(40, 11, "05  QYW-" + mapName(map).str() + "-" + num(row) + "-PART-" + num(counter) + ".");
  lp_needHeader = 0;
  ++counter;
}

void LinePart::genGroupTrailer(const Tvl_Map& map, uint32_t row, uint32_t& counter, LinePartCursor& cursor) {
  ++cursor.at;
  const LinePartList* list = cursor.list;
  if (list && cursor.at < list->size() && !(*list)[cursor.at]->isMixedVariable()) return;
  if (lp_needHeader) genGroupHeader(map, row, counter);
  item(41, 13, "10  FILLER ", "PIC X(1)  VALUE HIGH-VALUES.");
  lp_needHeader = 1;
}

void LinePart::genPart(const Tvl_Map& map, uint32_t row, uint32_t& counter, LinePartCursor& cursor) {
  if (lp_needHeader) genGroupHeader(map, row, counter);
  genDataItem(10);
  genGroupTrailer(map, row, counter, cursor);
}

// ---- fillers, outline orders and texts ------------------------------------------

void LinePartFiller::genDataItem(int) {
  if (n != 0) item(50, 13, "10  FILLER ", "PIC X(" + num(n) + ") VALUE SPACES.");
}

void LinePartOutline::genDataItem(int) {
  const uint8_t order[4] = {0x28, 0xC2, outline, 0x40};
  item(51, 13, "10  FILLER ", "PIC X(4) VALUE");
  plain(52, 11, "X\"" + hexText(order, sizeof order) + "\".");
}

void LinePartText::genDataItem(int level) { textItems(text.str(), level); }

uint32_t LinePartDbcsText::length() const {
  const uint32_t n = static_cast<uint32_t>(text.length());
  return ql5Target() ? n : n + 2;
}

void LinePartDbcsText::genDataItem(int level) { dbcsItems(text.str(), level); }

uint32_t LinePartMixedText::length() const {
  const uint32_t n = static_cast<uint32_t>(text.length());
  return ql5Target() ? n : n + shiftBytes(text.str());
}

void LinePartMixedText::genDataItem(int level) {
  std::string t = text.str();
  const size_t trailing = dropTrailing(t, isWhite);
  for (size_t at = 0; at < t.size();) {
    size_t end = at;
    const bool dbcs = leadByte(static_cast<unsigned char>(t[at]));
    if (dbcs) {
      do end += 2;
      while (end < t.size() && leadByte(static_cast<unsigned char>(t[end])));
      if (end > t.size()) end = t.size();  // a lead byte at the very end stands alone
      dbcsItems(t.substr(at, end - at), level);
    } else {
      do ++end;
      while (end < t.size() && !leadByte(static_cast<unsigned char>(t[end])));
      textItems(t.substr(at, end - at), level);
    }
    at = end;
  }
  if (trailing) {
    LevelIndent in(level);
    spacesFiller(60, levelText(level), trailing);
  }
}

// ---- variable fields ------------------------------------------------------------

LinePartVariable::LinePartVariable(const Tvl_Map& map, const Tvl_MapVarOcc& occurrence, uint32_t pieceLength,
                                   uint32_t pieceOffset)
    : LinePart(kVariable),
      map(map),
      occurrence(occurrence),
      pieceLength(pieceLength),
      pieceOffset(pieceOffset),
      split(pieceLength != occurrence.bytes) {}

uint32_t LinePartVariable::length() const {
  if (occurrence.dataType == dt_DBCS && !ql5Target()) return pieceLength + 2;
  if (occurrence.dataType == dt_MIX) return 2 * pieceLength;
  return pieceLength;
}

ABoolean LinePartVariable::isMixedVariable() const { return occurrence.dataType == dt_MIX; }

void LinePartVariable::genDataItem(int) {
  const Tvl_MapVarOcc& o = occurrence;
  const std::string m = mapName(map).str();
  const std::string v = o.variable ? o.variable->genName().str() : std::string();
  const std::string rc = num(o.row) + "-" + num(o.column);
  const bool ql5 = ql5Target();
  if (!ql5 && o.dataType == dt_DBCS) shiftFiller(70, 13, "10", "0E");
  if (!split) {
    const uint32_t L = o.bytes;
    const bool array = o.index != 0;
    const bool dbcsView = o.dataType == dt_DBCS && ql5 && taskSet.cobolType() == 1;
    const bool numericView = o.dataType == dt_NUM && o.variable && o.variable->dateFormat.empty();
    if (array) {
      plain(71, 13, "10  QYW-IDXVAR-" + m + "-" + rc + ".");
      plain(72, 15, "15  " + v + ".");
      plain(73, 17, "20  QYWDATA" + std::string(11, ' ') + "PIC X(" + num(L) + ").");
    } else {
      plain(74, 13, "10  " + v + ".");
      plain(75, 15, "15  QYWDATA" + std::string(13, ' ') + "PIC X(" + num(L) + ").");
    }
    if (dbcsView) {
      const size_t at = array ? 17 : 15;
      plain(76, at, (array ? "20" : "15") + std::string("  QYWDATA-DBCS REDEFINES QYWDATA"));
      item(77, at + 7, "", "PIC G(" + num(L / 2) + ")");
      item(78, at + 7, "", "USAGE DISPLAY-1.");
    }
    if (numericView) genNumericEditView(L, &o, array ? 20 : 15);
    if (o.dataType == dt_MIX) {
      plain(79, array ? 15 : 13, (array ? "15" : "10") + std::string("  QYW-") + m + "-MIXVAR-" + rc);
      plain(80, array ? 18 : 16, "REDEFINES " + v);
      item(81, array ? 18 : 14, "", "PIC X(1) OCCURS " + num(L) + " TIMES.");
    }
  } else {
    // The piece's own place on the map, from the occurrence's start.
    const uint64_t w = map.sizeCols;
    const uint64_t start = (static_cast<uint64_t>(o.row ? o.row - 1 : 0)) * w + (o.column ? o.column - 1 : 0) +
                           pieceOffset;
    const uint64_t r = w ? start / w + 1 : o.row, c = w ? start % w + 1 : o.column + pieceOffset;
    const std::string prc = num(r) + "-" + num(c);
    plain(82, 13, "10  QYW-SPLTVAR-" + m + "-" + prc + ".");
    item(83, 15, "15  " + v + " ", "PIC X(" + num(pieceLength) + ").");
    if (o.dataType == dt_MIX) {
      plain(84, 15, "15  QYW-" + m + "-MIXVAR-" + prc);
      plain(85, 18, "REDEFINES " + v);
      item(86, 20, "", "PIC X(1) OCCURS " + num(pieceLength) + " TIMES.");
    }
  }
  if (!ql5 && o.dataType == dt_DBCS) shiftFiller(87, 13, "10", "0F");
}

void LinePartVariable::genPart(const Tvl_Map& m, uint32_t row, uint32_t& counter, LinePartCursor& cursor) {
  if (!isMixedVariable()) {
    LinePart::genPart(m, row, counter, cursor);
    return;
  }
  const std::string n = "QYW-" + mapName(m).str() + "-" + num(row);
  const std::string part = n + "-PART-" + num(counter);
  const uint64_t w = 2ull * occurrence.bytes + 1;
  item(90, 11, "05  " + part + " ", "PIC X(" + num(w) + ").");
  plain(91, 11, "05  " + n + "-MVC-" + num(occurrence.column) + " REDEFINES");
  plain(92, 15, part);
  item(93, 15, "", "PIC X(1) OCCURS " + num(w) + " TIMES.");
  lp_needHeader = 1;
  ++counter;
  genGroupTrailer(m, row, counter, cursor);
}
