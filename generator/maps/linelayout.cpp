// The print-line layouts of a map group's print maps. The builder does not
// read the map's fields itself: it walks the map's format-module definition
// for a printer, whose element lists give the constant text, blanks and row
// ends in print order and whose field table gives the variable fields, so the
// printed lines and the displayed screens cannot drift apart. The definition
// is built with the target conversion off: its texts become VALUE literals of
// a program compiled on the workstation's code page.
#include "linelayout.h"

#include <algorithm>
#include <memory>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "fmelements.h"
#include "formatmodule.h"
#include "mapdefinition.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBMPPRT;

namespace {

// The printer the layouts are built for: 255 rows of 132 columns.
constexpr Enum_Device kLayoutPrinter = 20;
// Outline bits of a field attribute, and the marks an outline record prints.
constexpr uint8_t kUnder = 0x01, kRight = 0x02, kOver = 0x04, kLeft = 0x08;
constexpr uint8_t kVerticalMark = 0x01, kHorizontalMark = 0x10;
// Attribute record items: double-byte, mixed, outline.
constexpr int kItemDbcs = 3, kItemMixed = 6, kItemOutline = 7;
// Bytes of the outline record's mark string per data item.
constexpr size_t kMarkPiece = 27;

std::string num(int64_t n) { return std::to_string(n); }
std::string unum(uint64_t n) { return std::to_string(n); }

void item(unsigned long site, size_t indent, const std::string& text, const std::string& clause) {
  cobol::dataLine(modYRBMPPRT, site, indent, AString(text), AString(clause));
}
void plain(unsigned long site, size_t indent, const std::string& text) {
  cobol::line(modYRBMPPRT, site, indent, AString(text));
}
std::string binary(unsigned digits) { return cobol::binaryPic(digits).str(); }
std::string quotedChar(char c) { return std::string("\"") + c + "\""; }

bool hasItem(const FmAttributeRecord* r, int item) { return r && (r->flags >> item & 1u) != 0; }
uint8_t outlineOf(const FmAttributeRecord* r) { return hasItem(r, kItemOutline) ? r->items[kItemOutline] : 0; }

// The conversion stays off while the definition is built, even when building
// stops the run.
class ConversionOff {
 public:
  ConversionOff() { targetConversionOff(); }
  ~ConversionOff() { targetConversionOn(); }
  ConversionOff(const ConversionOff&) = delete;
  ConversionOff& operator=(const ConversionOff&) = delete;
};

// The definition for the layout printer. Building one makes it the current
// definition; the one current before is current again afterwards.
std::unique_ptr<MapDefinition> printerDefinition(const Tvl_Map& map) {
  MapDefinition* previous = MapDefinition::pCurrentBmp;
  const Tvl_Device printer(kLayoutPrinter, Tvl_Device::RegistryCopy{});
  std::unique_ptr<MapDefinition> d;
  try {
    ConversionOff off;
    d = std::make_unique<MapDefinition>(map, printer);
  } catch (...) {
    MapDefinition::pCurrentBmp = previous;
    throw;
  }
  MapDefinition::pCurrentBmp = previous;
  return d;
}

int64_t printMargin(const Tvl_MapGroup& group, const Tvl_Map& map) {
  if (!map.isFloatMap) return map.startPosCol > 0 ? static_cast<int64_t>(map.startPosCol) - 1 : 0;
  for (auto* n = seqFirst<Tvl_MapGroup::Area*>(group.areas); n; n = n->nextNode()) {
    const Tvl_MapGroup::Area& a = *n->element;
    if (Tvl_Device(a.device, Tvl_Device::RegistryCopy{}).isPrintDevice())
      return a.startPosCol > 0 ? static_cast<int64_t>(a.startPosCol) - 1 : 0;
  }
  return 0;
}

}  // namespace

LineLayoutBuilder::LineLayoutBuilder(const Tvl_MapGroup& group, const Tvl_Map& map)
    : map_(map), name_(map.genName().str()), ql5_(taskSet.targSys() == sys_QL5TOVA) {
  margin_ = printMargin(group, map);
  std::unique_ptr<MapDefinition> definition = printerDefinition(map);
  column_ = margin_;
  a_.start = b_.start = margin_;
  cobol::blankLine(modYRBMPPRT, 100);
  plain(101, 7, "01  QYWLAYOUT-" + name_ + ".");
  if (definition->leading) walk(*definition->leading);
  bool first = true;
  for (const FmFieldDescriptor& d : definition->fieldTable) {
    const auto& o = static_cast<const Tvl_MapVarOcc&>(*d.field);
    if (first && parts_.empty()) column_ = static_cast<int64_t>(o.column) - 2 + margin_;
    first = false;
    const int64_t fieldRow = static_cast<int64_t>(o.row) - 1;
    if (row_ < fieldRow && o.column != 1) newLine();
    fieldReference(outlineOf(d.record));
    filler(column_ - emitted_);
    if (o.column == 1) {
      // The attribute byte ended the previous row; the field opens this one
      // after the margin.
      newLine();
      filler(column_ - emitted_);
    }
    column_ += place(o);
    row_ = std::max(row_, fieldRow);
    emitted_ = column_;
    if (const FmElementList* list = d.list ? d.list : d.ownList.get()) walk(*list);
  }
}

// ---- building blocks ---------------------------------------------------------------

// Blanks up to the print position. The position itself does not move: it
// already stands after the gap, and the outline marks of the PC target are
// set by it.
void LineLayoutBuilder::filler(int64_t k) {
  if (k > 0) parts_.push_back(std::make_unique<LinePartFiller>(static_cast<uint32_t>(k)));
}

int64_t LineLayoutBuilder::outlineOrder(uint8_t o) {
  parts_.push_back(std::make_unique<LinePartOutline>(o));
  outline_ = o;
  return 1;
}

int64_t LineLayoutBuilder::addText(const std::string& text) {
  if (text.empty()) return 0;
  auto* last = parts_.empty() ? nullptr : parts_.back().get();
  if (last && last->kind == LinePart::kText && static_cast<LinePartText*>(last)->mode == textMode_) {
    static_cast<LinePartText*>(last)->text += AString(text);
  } else if (textMode_ == 1) {
    parts_.push_back(std::make_unique<LinePartDbcsText>(AString(text)));
  } else if (textMode_ == 2) {
    parts_.push_back(std::make_unique<LinePartMixedText>(AString(text)));
  } else {
    parts_.push_back(std::make_unique<LinePartText>(AString(text)));
  }
  return static_cast<int64_t>(text.size());
}

void LineLayoutBuilder::fieldReference(uint8_t o) {
  if (outline_ == 0 && o == 0) {
    ++column_;  // the attribute's position stays blank
  } else if (ql5_) {
    markOutline(o);
    ++column_;
  } else {
    filler(column_ - emitted_);
    column_ += outlineOrder(o);
    emitted_ = column_;
  }
}

void LineLayoutBuilder::walk(const FmElementList& list) {
  for (const auto& e : list.elements) {
    switch (e->code) {
      case fm_FieldRef: {
        const FmAttributeRecord* r = static_cast<const FmFieldRefElement&>(*e).record;
        textMode_ = hasItem(r, kItemDbcs) ? 1 : hasItem(r, kItemMixed) ? 2 : 0;
        fieldReference(outlineOf(r));
        break;
      }
      case fm_Skip: {
        const uint8_t n = static_cast<const FmSkipElement&>(*e).count;
        if (outline_ != 0) {
          filler(column_ - emitted_);
          column_ += addText(std::string(n, ' '));
          emitted_ = column_;
        } else {
          column_ += n;
        }
        break;
      }
      case fm_End:
        newLine();
        break;
      case fm_Text:
        filler(column_ - emitted_);
        column_ += addText(static_cast<const FmTextElement&>(*e).text);
        emitted_ = column_;
        break;
      case fm_Repeat: {
        const auto& r = static_cast<const FmRepeatElement&>(*e);
        filler(column_ - emitted_);
        column_ += addText(std::string(r.count, r.character));
        emitted_ = column_;
        break;
      }
      default:
        break;  // initial values of variable fields are not printed
    }
  }
}

int64_t LineLayoutBuilder::place(const Tvl_MapVarOcc& o) {
  uint32_t remaining = o.bytes, start = o.column, offset = 0;
  if (remaining == 0) return 0;
  const uint32_t w = map_.sizeCols;
  size_t entry = splits_.size();  // none yet
  for (;;) {
    // Only a field that starts on the map can run past its right edge; every
    // cut leaves at least one position, so the loop always advances.
    const uint32_t piece = start >= 1 && start <= w && remaining > w - start + 1 ? w - start + 1 : remaining;
    parts_.push_back(std::make_unique<LinePartVariable>(map_, o, piece, offset));
    if (entry < splits_.size() || piece != remaining) {
      if (entry == splits_.size()) splits_.push_back({&o, {}});
      splits_[entry].pieces.push_back(piece);
    }
    if (piece == remaining) return piece;
    offset += piece;
    newLine();
    filler(column_ - emitted_);  // the margin in front of the rest
    start = 1;
    remaining -= piece;
  }
}

// ---- lines -------------------------------------------------------------------------

uint64_t LineLayoutBuilder::lineLength() const {
  uint64_t l = 0;
  for (const auto& p : parts_) l += p->length();
  return l;
}

void LineLayoutBuilder::newLine() {
  ++row_;
  column_ = margin_;
  emitted_ = 0;
  if (parts_.empty()) {
    if (a_.present) outlineRecord(' ');
    return;
  }
  const bool lastIsText = parts_.back()->kind == LinePart::kText;
  const bool mixed = std::any_of(parts_.begin(), parts_.end(), [](const auto& p) { return p->isMixedVariable(); });
  lineRecord(mixed);
  if (mixed) {
    mixed_.push_back({static_cast<uint32_t>(row_), std::move(parts_)});
  } else {
    for (const auto& p : parts_) p->genDataItem(10);
  }
  parts_.clear();
  lastRow_ = row_;
  if (outline_ != 0 && lastIsText && !ql5_) {
    // The outline goes on along the next line.
    filler(column_ - emitted_);
    column_ += outlineOrder(outline_);
    emitted_ = column_;
  }
}

char LineLayoutBuilder::carriageControl() {
  while (row_ > lastRow_ + 3) {
    ++lineCount_;
    blankLineRecord(lastRow_ + 3);
    lastRow_ += 3;
  }
  const int64_t gap = row_ - lastRow_;
  return gap == 2 ? '0' : gap == 3 ? '-' : ' ';
}

void LineLayoutBuilder::firstLineCondition(char cc) {
  if (!firstLine_) return;
  item(110, 15, "88  QYWLAYOUT-" + name_ + "-1ST-CC-INIT ", "VALUE " + quotedChar(cc) + ".");
  firstLine_ = false;
}

void LineLayoutBuilder::blankLineRecord(int64_t row) {
  plain(111, 11, "05  QYWLINE-" + name_ + "-" + num(row) + ".");
  item(112, 13, "10  FILLER ", binary(4));
  item(113, 24, "", "VALUE +7.");
  item(114, 13, "10  FILLER ", binary(9));
  item(115, 24, "", "VALUE +3.");
  item(116, 13, "10  FILLER ", "PIC X(1)  VALUE \"-\".");
  firstLineCondition('-');
}

void LineLayoutBuilder::lineRecord(bool mixed) {
  const uint64_t l = lineLength();
  char cc = carriageControl();
  if (ql5_) cc = outlineRecord(cc);
  ++lineCount_;
  const std::string r = num(row_);
  plain(120, 11, "05  QYWLINE-" + name_ + "-" + r + ".");
  const std::string n = "QYW-" + name_ + "-" + r;
  if (mixed) {
    item(121, 13, "10  " + n + "-INCR ", binary(4));
    item(122, 31, "", "VALUE +" + unum(l + 7) + ".");
    item(123, 13, "10  " + n + "-LL   ", binary(9));
    item(124, 31, "", "VALUE +" + unum(l + 3) + ".");
  } else {
    item(125, 13, "10  FILLER     ", binary(4));
    item(126, 28, "", "VALUE +" + unum(l + 7) + ".");
    item(127, 13, "10  FILLER     ", binary(9));
    item(128, 28, "", "VALUE +" + unum(l + 3) + ".");
  }
  item(129, 13, "10  FILLER     ", "PIC X(1)  VALUE " + quotedChar(cc) + ".");
  firstLineCondition(cc);
  if (mixed) item(130, 13, "10  " + n + "-REST ", "PIC X(" + unum(l) + ").");
}

// ---- outline records of the PC target --------------------------------------------

LineLayoutBuilder::Marks& LineLayoutBuilder::marks(Marks& m) {
  if (!m.present) {
    m.present = true;
    m.bytes.assign(static_cast<size_t>(margin_ + map_.sizeCols), 0);
  }
  return m;
}

void LineLayoutBuilder::mark(Marks& m, int64_t from, int64_t to, uint8_t bit) {
  std::vector<uint8_t>& b = marks(m).bytes;
  // Positions are 1-based; a position off the printed line has no mark.
  const int64_t last = std::min<int64_t>(to, static_cast<int64_t>(b.size()));
  for (int64_t i = std::max<int64_t>(from, 1); i <= last; ++i) b[static_cast<size_t>(i - 1)] |= bit;
}

void LineLayoutBuilder::markOutline(uint8_t o) {
  const int64_t p = column_ + 1;
  const uint8_t s = outline_;
  if (s & kRight) mark(a_, p, p, kVerticalMark);
  if (s & kOver) mark(a_, a_.start, p - 1, kHorizontalMark);
  if (s & kUnder) mark(b_, b_.start, p - 1, kHorizontalMark);
  if (o & kOver) a_.start = p;
  if (o & kLeft) mark(a_, p, p, kVerticalMark);
  if (o & kUnder) b_.start = p;
  outline_ = o;
}

char LineLayoutBuilder::outlineRecord(char cc) {
  const uint8_t s = outline_;
  if (s != 0) {
    // Lines still open run to the right edge of the map.
    const int64_t edge = margin_ + map_.sizeCols;
    if (s & kOver) mark(a_, a_.start, edge, kHorizontalMark);
    if (s & kUnder) mark(b_, b_.start, edge, kHorizontalMark);
    a_.start = b_.start = margin_;
  }
  char answer = cc;
  if (a_.present) {
    std::vector<uint8_t>& b = a_.bytes;
    while (!b.empty() && b.back() == 0) b.pop_back();
    const uint64_t n = b.size();
    plain(140, 11, "05  QYWOUTL-" + name_ + "-" + num(row_) + ".");
    item(141, 13, "10  FILLER ", binary(4));
    item(142, 24, "", "VALUE +" + unum(n + 13) + ".");
    item(143, 13, "10  FILLER ", binary(9));
    item(144, 24, "", "VALUE +" + unum(n + 9) + ".");
    item(145, 13, "10  FILLER ", "PIC X(1) VALUE " + quotedChar(cc) + ".");
    item(146, 13, "10  FILLER ", "PIC X(3) VALUE X\"1B7E16\".");
    item(147, 13, "10  FILLER ", binary(4));
    item(148, 24, "", "VALUE +" + unum(n + 1) + ".");
    item(149, 13, "10  FILLER ", "PIC X(1)  VALUE X\"01\".");
    static const char kDigits[] = "0123456789ABCDEF";
    for (size_t at = 0; at < b.size(); at += kMarkPiece) {
      const size_t k = std::min(kMarkPiece, b.size() - at);
      std::string hex;
      for (size_t i = at; i < at + k; ++i) {
        hex += kDigits[b[i] >> 4];
        hex += kDigits[b[i] & 0x0F];
      }
      item(150, 13, "10  FILLER ", "PIC X(" + unum(k) + ") VALUE");
      plain(151, 13, "X\"" + hex + "\".");
    }
    ++lineCount_;
    answer = '+';  // the line record that follows overprints the marks
  }
  a_ = std::move(b_);
  b_ = Marks{};
  b_.start = a_.start;
  return answer;
}

// ---- the end of the map ------------------------------------------------------------

void LineLayoutBuilder::finish() {
  if (finished_) return;
  finished_ = true;
  const int64_t lastMapRow = map_.sizeRows;
  if (parts_.empty() && lastRow_ < lastMapRow) {
    // The map's bottom rows are spaced even when nothing is printed there.
    row_ = lastMapRow;
    lineRecord(false);
  } else {
    newLine();
  }
  item(160, 11, "05  QYWLINE-" + name_ + "-COUNT ", binary(4));
  item(161, 35, "", "VALUE +" + unum(lineCount_) + ".");
  if (!mixed_.empty()) {
    plain(162, 11, "05  QYWLINE-" + name_ + "-MIXVARS.");
    for (const MixedLine& line : mixed_)
      for (const auto& p : line.parts)
        if (p->isMixedVariable()) p->genDataItem(10);
    for (MixedLine& line : mixed_) {
      uint32_t counter = 1;
      LinePartCursor cursor{&line.parts, 0};
      while (cursor.at < line.parts.size()) {
        const size_t at = cursor.at;
        line.parts[at]->genPart(map_, line.row, counter, cursor);
        if (cursor.at <= at) cursor.at = at + 1;  // every part is written once
      }
      line.parts.clear();
    }
  }
  if (!splits_.empty()) {
    cobol::blankLine(modYRBMPPRT, 163);
    plain(164, 7, "01    QYWLAYOUT-" + name_ + "-SPLTVARS.");
    for (const SplitField& s : splits_) splitGroup(s);
  }
  parts_.clear();
  mixed_.clear();
  splits_.clear();
}

void LineLayoutBuilder::splitGroup(const SplitField& s) {
  const Tvl_MapVarOcc& o = *s.occurrence;
  const std::string v = o.variable ? o.variable->genName().str() : std::string();
  const uint32_t l = o.bytes;
  const bool array = o.index != 0;
  if (array) {
    plain(170, 11, "05  QYW-IDXVAR-" + name_ + "-" + unum(o.row) + "-" + unum(o.column) + ".");
    plain(171, 13, "10  " + v + ".");
    item(172, 15, "15  QYWDATA      ", "PIC X(" + unum(l) + ").");
  } else {
    plain(173, 11, "05  " + v + ".");
    plain(174, 13, "10  QYWDATA" + std::string(15, ' ') + "PIC X(" + unum(l) + ").");
  }
  const size_t at = array ? 15 : 13;
  const std::string level = array ? "15" : "10", sub = array ? "20" : "15";
  if (o.dataType == dt_DBCS && ql5_ && taskSet.cobolType() == 1) {
    plain(175, at, level + "  QYWDATA-DBCS REDEFINES QYWDATA");
    item(176, at + 7, "", "PIC G(" + unum(l / 2) + ")");
    item(177, at + 7, "", "USAGE DISPLAY-1.");
  }
  if (o.dataType == dt_NUM && o.variable && o.variable->dateFormat.empty()) genNumericEditView(l, &o, array ? 15 : 10);
  plain(178, at, level + "  QYWSPLIT-DATA REDEFINES QYWDATA.");
  for (size_t i = 0; i < s.pieces.size(); ++i)
    item(179, at + 2, sub + "  PART-" + unum(i + 1) + "  ", "PIC X(" + unum(s.pieces[i]) + ").");
}

// ---- the writer ----------------------------------------------------------------------

void Task_GenMapGroup::genMspPrintLayouts() {
  Module& m = modYRBMPPRT;
  if (Module::tracing(2)) m.traceLine("Entering Task_GenMapGroup::genMspPrintLayouts()");
  if (mapGroup) {
    for (auto* n = seqFirst<Tvl_Map*>(mapGroup->maps); n; n = n->nextNode()) {
      if (!n->element->isPrintMap) continue;
      LineLayoutBuilder layout(*mapGroup, *n->element);
      layout.finish();
    }
  }
  if (Module::tracing(2)) m.traceLine("Leaving Task_GenMapGroup::genMspPrintLayouts()");
}
