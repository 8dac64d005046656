// Conversion descriptors: the walk over an item tree into field entries, the
// order of the descriptors and their COBOL data lines.
#include "convdesc.h"

#include <algorithm>
#include <cstdio>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "environment.h"
#include "expr.h"
#include "items.h"
#include "links.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"

// Builds descriptors for the records, maps, items and literals that need conversion and writes
// each as a COBOL 01 group. fieldEntries flattens an item tree into field and repeat entries, Body
// turns these into pieces, and writePiece turns each piece into data lines. The whole plan is made
// and checked before a line is written, so a value too large for its field stops the step with
// none of its descriptors written. One value outlives a program: the common buffer size, which can
// only grow until resetRun sets it to 0.
ModuleSlot modYRBAPCNV("YRBAPCNV", "I0");

namespace convdesc {
namespace {

constexpr uint8_t kIndexedRecord = 0, kSegmentRecord = 5, kSqlRowRecord = 6;
constexpr uint8_t kEnd = 0xFF, kRepeat = 0xFD, kVariableRepeat = 0xFC, kMixedMaximum = 0xF8, kSqlRow = 0xF7,
                  kLengthField = 0xFA, kRecordName = 0xFE, kNumOccurs = 0xFB, kReturnLength = 0xF4,
                  kVariableLength = 0xF9, kSegmentVariableLength = 0xF5, kMap = 0xF6;
// The limits follow from the written fields: two bytes hold up to 65535, and a count has four
// decimal digits.
constexpr uint32_t kMaxLength = 65535, kMaxCount = 9999;
// Deeper than any level structure can nest: only a damaged tree gets there.
constexpr uint32_t kMaxDepth = 64;
constexpr int kCountLengths = 5;  // the target that writes lengths as counts


// Symbols of other classes give null here and are therefore treated as leaves without children or
// siblings.
const Tvl_RecordTableItem* treeItem(const Tvl_Symbol* s) { return dynamic_cast<const Tvl_RecordTableItem*>(s); }
const Tvl_Symbol* firstChild(const Tvl_Symbol* s) {
  const auto* i = treeItem(s);
  return i ? i->firstChild : nullptr;
}
const Tvl_Symbol* nextSibling(const Tvl_Symbol* s) {
  const auto* i = treeItem(s);
  return i ? i->nextSibling : nullptr;
}
// The occurrences as stored, so that a count too large for its field is
// refused rather than read as a negative number.
uint32_t occursOf(const Tvl_Symbol* s) {
  if (const auto* i = dynamic_cast<const Tvl_RecordItem*>(s)) return std::max<uint32_t>(i->occursCount, 1);
  return static_cast<uint32_t>(std::max<int32_t>(s->occurs(), 1));
}
uint32_t bytesOf(const Tvl_Symbol* s) { return static_cast<uint32_t>(std::max<int32_t>(s->bytes(), 0)); }

// Only neighbours of the same type, one of CHA, DBCS or HEX, can share an entry, and neither may
// repeat. With no previous leaf the answer is no, which is how Walk::clear prevents a join.
bool joinable(const Tvl_Symbol* n, const Tvl_Symbol* q) {
  if (q == nullptr || n->dataType() != q->dataType()) return false;
  const uint8_t t = n->dataType();
  return (t == dt_CHA || t == dt_DBCS || t == dt_HEX) && occursOf(n) == 1 && occursOf(q) == 1;
}

// Does not return, so the walk may go on without testing for damage after each visit.
[[noreturn]] void damaged(const Tvl_Record* record) {
  loopingList(modYRBAPCNV, record ? record->tvlName() : AString("QYWBDESC"));
}

// Every item of one walk is visited once; a chain that comes back, or a tree
// nested deeper than any level structure, is a damaged one.
struct Visits {
  ChainGuard guard;
  const Tvl_Record* record;
  void pass(const Tvl_Symbol* s, uint32_t depth) {
    if (depth > kMaxDepth || !guard.pass(s)) damaged(record);
  }
};

// Code 0 is kept for data taken as it is and for types above dt_PACF. The others are shifted by
// one so that a type numbered 0 does not fall together with it.
uint8_t fieldCode(const Tvl_Symbol* s, bool asIs) {
  const uint8_t t = s->dataType();
  return asIs || t > dt_PACF ? 0 : static_cast<uint8_t>(t + 1);
}

// State of one walk over a tree. Entries are remembered by index, not by address, because adding
// to the vector can move them.
struct Walk {
  bool merge;
  const Tvl_Record* record;
  std::vector<Entry>& out;
  Visits visits;
  // The previous group context, leaf and field entry (an index into out).
  const Tvl_Symbol* p = nullptr;
  const Tvl_Symbol* q = nullptr;
  long r = -1;

  void clear() {
    p = q = nullptr;
    r = -1;
  }
  void level(const Tvl_Symbol* start, const Tvl_Symbol* g, bool inside, uint32_t depth) {
    for (const Tvl_Symbol* n = start; n; n = nextSibling(n)) {
      visits.pass(n, depth);
      const bool occurring = record && n == static_cast<const Tvl_Symbol*>(record->occurringItem);
      long repeat = -1;
      // In a repeat entry the length slot holds the number of occurrences and the count slot the
      // number of field entries repeated. The latter is filled in after the item has been walked.
      // The record's occurring item becomes a variable repeat, but only outside a part already
      // marked as such.
      if ((occurring && !inside) || occursOf(n) > 1) {
        repeat = static_cast<long>(out.size());
        out.push_back({occurring && !inside ? Entry::VariableRepeat : Entry::Repeat, 0, occursOf(n), 0});
        clear();
        if (occurring && !inside)
          inside = true;
        else
          g = n;
      }
      item(n, g, inside, depth);
      if (repeat >= 0) {
        // The runtime repeats exactly the field entries written for the item,
        // so the count is taken from what was written; and nothing after the
        // item may join the last of them.
        out[static_cast<size_t>(repeat)].count = fieldsSince(static_cast<size_t>(repeat) + 1);
        clear();
      }
      // The repeated group ends with its item; siblings after it are not part of it.
      if (n == g) g = nullptr;
    }
  }
  // Counts fields only, not nested repeat entries. For a group occurring 3 times with field A and
  // a field B occurring twice, the outer count is 2 and the inner one is 1.
  uint32_t fieldsSince(size_t from) const {
    uint32_t count = 0;
    for (size_t i = from; i < out.size(); ++i) count += out[i].kind == Entry::Field;
    return count;
  }
  // A group's children are walked with the same previous context; what they
  // do to the repeated group and the occurring switch stays with them.
  void item(const Tvl_Symbol* n, const Tvl_Symbol* g, bool inside, uint32_t depth) {
    if (const Tvl_Symbol* c = firstChild(n)) {
      // A leaf extends the previous entry only if it belongs to the same repeated group. CHA
      // fields of 10 and 5 bytes side by side thus become one entry of 15.
      level(c, g, inside, depth + 1);
    } else if (g == p && merge && joinable(n, q)) {
      // Saturated: a sum past any field's range is refused, never wrapped.
      uint32_t& length = out[static_cast<size_t>(r)].length;
      length = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{length} + bytesOf(n), UINT32_MAX));
    } else {
      // The item that counts occurrences gets code 0, as it does where recordDescriptor writes it
      // ahead of the fields.
      const bool asIs = record && n == static_cast<const Tvl_Symbol*>(record->numOccursItem);
      out.push_back({Entry::Field, fieldCode(n, asIs), bytesOf(n), 0});
      p = g;
      q = n;
      r = static_cast<long>(out.size()) - 1;
    }
  }
};

// ---- descriptor bodies --------------------------------------------------------------

struct Body {
  // Appends to the pieces of one descriptor, which must exist as long as the Body is in use.
  // Counts and lengths are kept apart because their written form and their limits can differ.
  std::vector<Piece>& pieces;
  void byte(uint8_t b) { pieces.push_back({Piece::Byte, b, {}}); }
  void count(uint32_t n) { pieces.push_back({Piece::Count, n, {}}); }
  void length(uint32_t n) { pieces.push_back({Piece::Length, n, {}}); }
  void field(const Tvl_Symbol* s, bool asIs = false) {
    byte(fieldCode(s, asIs));
    length(bytesOf(s));
  }
  // The longest MIX field, when there is one, leads the descriptor.
  void mixedMaximum(const std::vector<Entry>& entries) {
    uint32_t longest = 0;
    // Kept apart from the maximum so that a MIX field of length 0 still produces the leading
    // marker.
    bool any = false;
    for (const Entry& e : entries)
      if (e.kind == Entry::Field && e.code == dt_MIX + 1) {
        any = true;
        longest = std::max(longest, e.length);
      }
    if (!any) return;
    byte(kMixedMaximum);
    count(longest);
  }
  void entries(const std::vector<Entry>& list) {
    for (const Entry& e : list) {
      if (e.kind == Entry::Field) {
        byte(e.code);
        length(e.length);
      } else {
        // The marker is followed by the number of field entries and then the occurrences, which
        // travel in the length slot.
        byte(e.kind == Entry::Repeat ? kRepeat : kVariableRepeat);
        count(e.count);
        length(e.length);
      }
    }
  }
};

// Joins neighbouring fields where possible. Without a record, no item is treated as the occurring
// one or as the occurrence count.
Descriptor keyDescriptor(const std::string& name, const Tvl_Symbol* key, const Tvl_Record* record) {
  Descriptor d{name, {}};
  Body b{d.pieces};
  const std::vector<Entry> list = fieldEntries(key, true, record);
  b.mixedMaximum(list);
  b.entries(list);
  b.byte(kEnd);
  return d;
}

Descriptor recordDescriptor(const Tvl_Record& r, bool createx) {
  const std::string gen = r.genName().str();
  Descriptor d{(createx ? "QYWXDESC-" : "QYWBDESC-") + gen, {}};
  Body b{d.pieces};
  // The columns of an SQL row keep one entry each; for other records, neighbouring fields may be
  // joined.
  const std::vector<Entry> list = fieldEntries(r.itemTreeRoot, r.recordType != kSqlRowRecord, &r);
  b.mixedMaximum(list);
  if (r.recordType == kSqlRowRecord) b.byte(kSqlRow);
  if (createx) {
    b.byte(kLengthField);
    d.pieces.push_back({Piece::LengthField, 0, "QYWCRX-" + gen + "-LL"});
  }
  b.byte(kRecordName);
  d.pieces.push_back({Piece::Name, 0, gen});
  // Only the position and form of the count are written, as the offset of its item followed by the
  // field itself with code 0.
  if (const Tvl_RecordItem* n = r.numOccursItem) {
    b.byte(kNumOccurs);
    b.length(n->offset);
    b.field(n, true);
  }
  if (const Tvl_Symbol* v = r.varLengthSymbol) {
    // A length item outside the record has no offset within it, so the descriptor gets a named
    // length field of its own. An item inside the record is described by its offset, type and
    // length, with a marker that depends on whether the record is a segment.
    if (v->owner() != static_cast<const Tvl_Symbol*>(&r)) {
      b.byte(kLengthField);
      d.pieces.push_back({Piece::LengthField, 0, "QYWCNV-" + gen + "-LL"});
    } else {
      if (r.recordType == kSegmentRecord) {
        b.byte(kSegmentVariableLength);
      } else {
        b.byte(kReturnLength);
        d.pieces.push_back({Piece::ReturnLength, 0, {}});
        b.byte(kVariableLength);
      }
      const auto* item = dynamic_cast<const Tvl_RecordItem*>(v);
      b.length(item ? item->offset : 0);
      b.field(v);
    }
  }
  b.entries(list);
  b.byte(kEnd);
  return d;
}

Descriptor mapDescriptor(const Tvl_Map& m) {
  Descriptor d{"QYWBDESC-" + m.genName().str(), {}};
  Body b{d.pieces};
  // A map has no tree to walk. Each variable gets its own entry, unjoined, and a repeating one is
  // preceded by a repeat over exactly that one field.
  std::vector<Entry> list;
  for (auto* n = seqFirst<Tvl_Symbol*>(m.variables); n; n = n->nextNode()) {
    const Tvl_Symbol* v = n->element;
    if (v == nullptr) continue;
    if (occursOf(v) > 1) list.push_back({Entry::Repeat, 0, occursOf(v), 1});
    list.push_back({Entry::Field, fieldCode(v, false), bytesOf(v), 0});
  }
  b.mixedMaximum(list);
  b.byte(kMap);
  b.entries(list);
  b.byte(kEnd);
  return d;
}

// Describes a single occurrence, whatever the item's own count is.
Descriptor itemDescriptor(const std::string& name, const Tvl_Symbol* s) {
  Descriptor d{name, {}};
  Body b{d.pieces};
  b.field(s);
  b.byte(kEnd);
  return d;
}

std::string numbered(const Tvl_ItemInstance* i) { return "QYWBDESC-" + std::to_string(i->qywconvItemNum); }

// T is the element type of the list. Elements that are no item instances, or are not used in a
// conversion, are passed over, and so is a missing list.
template <class T>
void itemDescriptors(const sequence* items, std::vector<Descriptor>& out) {
  if (items == nullptr) return;
  for (auto* n = seqFirst<T*>(*items); n; n = n->nextNode()) {
    const auto* item = dynamic_cast<const Tvl_ItemInstance*>(n->element);
    if (item && item->usedInQywconv) out.push_back(itemDescriptor(numbered(item), item));
  }
}

// The literals that remote calls pass are converted by their own descriptors.
// A literal symbol stands once in the program however many calls pass it,
// so its descriptor is written once: a second group of the same name would
// make every reference to it ambiguous.
void remoteLiteralDescriptors(std::vector<Descriptor>& out) {
  std::vector<std::string> named;
  for (auto* c = seqFirst<RemoteCall*>(RemoteCall::class_list); c; c = c->nextNode()) {
    const RemoteCall* call = c->element;
    if (call == nullptr || call->callLink == nullptr || call->callLink->linkage_ != 4 || call->arguments == nullptr)
      continue;
    for (auto* a = seqFirst<Stmt_SimpleOperand*>(*call->arguments); a; a = a->nextNode()) {
      const Tvl_Symbol* s = a->element ? a->element->symbol : nullptr;
      const Enum_Symbol kind = s ? s->symbolType() : Enum_Symbol{};
      if (kind != sym_LitDBCS && kind != sym_LitMixed && kind != sym_LitSBCS) continue;
      std::string name = "QYWBDESC-" + s->genName().str();
      if (std::find(named.begin(), named.end(), name) != named.end()) continue;
      named.push_back(name);
      out.push_back(itemDescriptor(name, s));
    }
  }
}

// ---- writing ---------------------------------------------------------------------------

Module& unit() { return modYRBAPCNV.get(); }

// Uses two site numbers, the given one and the next, as counted does; the sites in writePiece are
// spaced to leave room for that.
void filler(unsigned long site, const char* pic, const std::string& value) {
  cobol::dataLine(unit(), site, 11, AString("05  FILLER" + std::string(18, ' ')), pic);
  cobol::line(unit(), site + 1, 39, AString("VALUE " + value + "."));
}
void counted(unsigned long site, uint32_t n) {
  cobol::dataLine(unit(), site, 11, AString("05  FILLER" + std::string(18, ' ')), cobol::binaryPic(4));
  cobol::line(unit(), site + 1, 39, AString("VALUE " + std::to_string(n) + "."));
}
// Pads with zeros to the given width: 258 in four digits gives X"0102". A larger value would come
// out wider than its PIC, which check rules out for lengths.
std::string hex(uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "X\"%0*X\"", digits, value);
  return buffer;
}

void writePiece(const Piece& p) {
  switch (p.kind) {
    case Piece::Byte:
      filler(10, "PIC X(1)", hex(p.value, 2));
      return;
    case Piece::Count:
      counted(12, p.value);
      return;
    case Piece::Length:
      // The same target test stands in check, which sets the limit by it; the two must agree.
      if (taskSet.targSys() == kCountLengths)
        counted(14, p.value);
      else
        filler(16, "PIC X(2)", hex(p.value, 4));
      return;
    case Piece::Name:
      cobol::dataLine(unit(), 18, 11, AString("05  FILLER" + std::string(16, ' ')), "PIC X(18)");
      cobol::line(unit(), 19, 39, AString("VALUE " + cobol::quoted(p.text) + "."));
      return;
    // Has a name instead of FILLER, so that other statements can refer to it, and starts at 0.
    case Piece::LengthField:
      cobol::line(unit(), 20, 11, AString("05  " + p.text));
      cobol::line(unit(), 21, 39, cobol::binaryPic(4));
      cobol::line(unit(), 22, 39, "VALUE 0.");
      return;
    // The name is the same in each descriptor that has this field, so a reference must be
    // qualified by the group when there are several.
    case Piece::ReturnLength:
      cobol::dataLine(unit(), 24, 11, "05  QYWDESC-RETURN-LENGTH   ", cobol::binaryPic(4));
      cobol::line(unit(), 25, 39, "VALUE 0.");
      return;
  }
}

}  // namespace

uint32_t& commonBufferSize() {
  static uint32_t size = 0;
  return size;
}

// A null start gives an empty list. Each call has its own visit guard, so the same tree may be
// walked again for another descriptor.
std::vector<Entry> fieldEntries(const Tvl_Symbol* start, bool merge, const Tvl_Record* record) {
  std::vector<Entry> out;
  Walk w{merge, record, out, {{}, record}};
  w.level(start, nullptr, false, 0);
  return out;
}

// Collects the descriptors in the order they will be written. It reads the shared buffer size but
// does not change it; the new size is only returned in the plan.
Plan plan(const Tvl_Appl* appl) {
  Plan p;
  auto& out = p.descriptors;
  uint32_t buffer = commonBufferSize();
  // Raises the buffer to the largest maximum size among the records with output conversion. Sizes
  // of 200 and 500 with 300 left from an earlier program give 500.
  const auto written = [&buffer](const Tvl_Record& r) {
    if (r.needsOutputQYWCONV()) buffer = std::max(buffer, r.recordMaxSize);
  };
  sequence& records = Tvl_Record::class_list();
  for (auto* n = seqFirst<Tvl_Record*>(records); n; n = n->nextNode()) {
    const Tvl_Record& r = *n->element;
    if (!r.needsQYWCONV) continue;
    // The key of an indexed record gets a descriptor of its own, ahead of the one for the whole
    // record.
    if (r.recordType == kIndexedRecord && r.keyItem)
      out.push_back(keyDescriptor("QYWADESC-" + r.genName().str(), r.keyItem, &r));
    out.push_back(recordDescriptor(r, false));
    written(r);
  }
  // A second pass, so a record that needs both kinds gets two descriptors, told apart by their
  // name prefix.
  for (auto* n = seqFirst<Tvl_Record*>(records); n; n = n->nextNode()) {
    if (!n->element->needsCreatxQYWCONV) continue;
    out.push_back(recordDescriptor(*n->element, true));
    written(*n->element);
  }
  for (auto* n = seqFirst<Tvl_Map*>(modelState().maps); n; n = n->nextNode())
    if (n->element->needsQywconv) out.push_back(mapDescriptor(*n->element));
  for (auto* n = seqFirst<Tvl_Record*>(records); n; n = n->nextNode()) itemDescriptors<Tvl_RecordItem>(n->element->items, out);
  for (auto* n = seqFirst<Tvl_Table*>(modelState().tables); n; n = n->nextNode())
    itemDescriptors<Tvl_TableItem>(&n->element->columns, out);
  for (auto* n = seqFirst<Tvl_Map*>(modelState().maps); n; n = n->nextNode())
    itemDescriptors<Tvl_Symbol>(&n->element->variables, out);
  if (const Tvl_Appl* a = appl) {
    const std::string pcbPrefix = qywdlpcbName ? qywdlpcbName->str() : std::string("QYWPCB-");
    for (auto* n = seqFirst<Tvl_NameRef*>(a->callParms); n; n = n->nextNode()) {
      const Tvl_NameRef* ref = n->element;
      // Parameters with no kind and the PSB and PCB parameters get no descriptor here.
      if (ref == nullptr || (ref->kind & 7) == 0 || ref->name.str().compare(0, 8, "QYWDLPSB") == 0 ||
          ref->name.str().starts_with(pcbPrefix))
        continue;
      const auto* item = dynamic_cast<const Tvl_ItemInstance*>(ref->symbol);
      if (item == nullptr || !item->usedInQywconv) continue;
      // A called parameter is expanded through its item tree, unlike the single-field form of
      // itemDescriptor, and its descriptor closes with two end bytes instead of one.
      Descriptor d = keyDescriptor(numbered(item), item, nullptr);
      d.pieces.push_back({Piece::Byte, kEnd, {}});
      out.push_back(std::move(d));
    }
    // The PSB parameter is described by fixed values, as one CHA field of 8 bytes.
    if (a->usesQYWDLPSB) {
      Descriptor d{"QYWBDESC-QYWDLPSB", {}};
      Body b{d.pieces};
      b.byte(dt_CHA + 1);
      b.length(8);
      b.byte(kEnd);
      out.push_back(std::move(d));
    }
  }
  remoteLiteralDescriptors(out);
  p.commonBuffer = buffer;
  return p;
}

// Must run before write, since hex and the four-digit counts rely on values in range. A length of
// 12000 passes on most targets, but is refused on the one that writes lengths as counts, where
// 9999 is the limit. The first value too large raises the error and ends the step.
void check(const Plan& p) {
  const bool lengthsCount = taskSet.targSys() == kCountLengths;
  for (const Descriptor& d : p.descriptors)
    for (const Piece& piece : d.pieces) {
      const bool count = piece.kind == Piece::Count || (piece.kind == Piece::Length && lengthsCount);
      const bool tooLarge = count ? piece.value > kMaxCount : piece.kind == Piece::Length && piece.value > kMaxLength;
      if (!tooLarge) continue;
      Cnd_Severe c(modYRBAPCNV, 2, 62);
      c.addInsert(modYRBAPCNV.tagText());
      c.addInsert("Field too large for a conversion descriptor");
      c.trap();
      throw CndSevereError{};
    }
}

void write(const Plan& p) {
  for (const Descriptor& d : p.descriptors) {
    cobol::line(unit(), 1, 7, AString("01  " + d.name + "."));
    for (const Piece& piece : d.pieces) writePiece(piece);
  }
  // With no record needing output conversion the size is 0, and no buffer is declared, as a PIC of
  // length 0 is not valid.
  if (p.commonBuffer == 0) return;
  cobol::dataLine(unit(), 30, 7, AString("01  QYWCNV-COMMON-BUFFER" + std::string(8, ' ')),
                  AString("PIC X(" + std::to_string(p.commonBuffer) + ")"));
  cobol::line(unit(), 31, 39, "VALUE LOW-VALUES.");
}

// Has to be called between runs, or the next run would start with the largest buffer of the
// previous one.
void resetRun() { commonBufferSize() = 0; }

}  // namespace convdesc

// The new buffer size is stored only after the check has passed, so a refused program does not
// change it for the programs that follow.
void Task_GenAppl::yrbapcnv() {
  const convdesc::Plan p = convdesc::plan(appl);
  convdesc::check(p);
  // The buffer serves every later program of the run as well.
  convdesc::commonBufferSize() = p.commonBuffer;
  convdesc::write(p);
}
