// The contents layout of a table part: the contents columns built from the
// definition items, the default row, and the conversion of stored rows when
// the definition changed.
//
// A conversion builds the whole new layout, default row and converted rows
// before it touches the table, so running out of memory leaves the old
// contents whole.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cmn_internal.h"

namespace {

enum : uint8_t {
  kBin = 0, kCha = 1, kDbcs = 2, kHex = 3, kMix = 4, kNum = 5, kNumc = 6, kPack = 7, kPacf = 8, kUnicode = 9,
};
constexpr uint32_t kMaxLevel = 99;
constexpr uint32_t kRowLimit = 65536;
constexpr uint32_t kRowOverhead = 12;
constexpr uint32_t kDbcsExtra = 3;

bool numeric(uint8_t t) { return t == kBin || (t >= kNum && t <= kPacf); }
bool characterType(uint8_t t) { return t == kCha || t == kDbcs || t == kMix || t == kUnicode; }
bool singleByteTarget(uint8_t t) { return t != kMix && t != kDbcs && t != kUnicode; }

char decimalSeparator() {
  const NlsVars* v = cmn::nlsVars();
  return v->achNationalChars[5] != 0 ? v->achNationalChars[5] : '.';
}

uint16_t widthOf(const ItemDefinition& d) {
  uint32_t w = (d.type == kDbcs || d.type == kUnicode) ? d.bytes : d.length;
  if (numeric(d.type)) w += 1 + (d.decimals > 0 ? 1 : 0);
  return static_cast<uint16_t>(std::min<uint32_t>(w, 0xFFFF));
}

bool isOmitted(const TableColumn* c) { return (reinterpret_cast<const uint8_t*>(c)[kRecordItemOmitAt] & 1) != 0; }

std::vector<ContentsItem*> columnsOf(const TableContents* block) {
  std::vector<ContentsItem*> out;
  for (ContentsItem* c = block != nullptr ? block->items.get() : nullptr; c != nullptr; c = c->next.get())
    out.push_back(c);
  return out;
}

void freeColumns(ContentsItem* c) {
  while (c != nullptr) {
    ContentsItem* next = c->next.get();
    CmnFree(c);
    c = next;
  }
}

void freeRow(ContentsRow* r) {
  if (r == nullptr) return;
  CmnFree(r->row.get());
  CmnFree(r);
}

void freeRows(ContentsRow* r) {
  while (r != nullptr) {
    ContentsRow* next = r->next.get();
    freeRow(r);
    r = next;
  }
}

void freeBlock(TableContents* b) {
  if (b == nullptr) return;
  freeColumns(b->items.get());
  freeRows(b->rows.get());
  CmnFree(b);
}

// The new block with its columns, or null (2 in *result) when memory runs out
// or a row would be too long.
TableContents* buildLayout(const ExpandedTbl& table, uint32_t* result) {
  *result = 2;
  uint32_t rowLength = 0, count = 0, minimum = kMaxLevel;
  std::vector<const TableColumn*> kept;
  for (const TableColumn* c = table.columns.get(); c != nullptr; c = c->next.get()) {
    if (isOmitted(c)) continue;
    if (c->level > minimum) continue;
    minimum = c->level;
    const ItemDefinition* d = c->definition.get();
    ItemDefinition none{};
    uint16_t w = widthOf(d != nullptr ? *d : none);
    rowLength += w + 1u + ((d != nullptr && d->type == kDbcs) ? kDbcsExtra : 0u);
    if (rowLength + kRowOverhead >= kRowLimit) return nullptr;
    kept.push_back(c);
    ++count;
  }
  auto* block = static_cast<TableContents*>(CmnMalloc(sizeof(TableContents)));
  if (block == nullptr) return nullptr;
  block->itemCount = static_cast<uint16_t>(count);
  block->rowLength = static_cast<uint16_t>(rowLength);
  ContentsItem* last = nullptr;
  uint32_t start = 0;
  for (const TableColumn* c : kept) {
    auto* item = static_cast<ContentsItem*>(CmnMalloc(sizeof(ContentsItem)));
    if (item == nullptr) {
      freeBlock(block);
      return nullptr;
    }
    const ItemDefinition* d = c->definition.get();
    std::memcpy(item->name, c->name, sizeof item->name);
    item->name[sizeof item->name - 1] = '\0';
    if (d != nullptr) {
      item->type = d->type;
      item->bytes = d->bytes;
      item->decimals = d->decimals;
      item->width = widthOf(*d);
    }
    item->start = static_cast<uint16_t>(start);
    item->end = static_cast<uint16_t>(start + item->width - 1);
    start = start + item->width + 1;
    if (last != nullptr) last->next = item; else block->items = item;
    last = item;
  }
  *result = 0;
  return block;
}

bool sameLayout(const TableContents* a, const TableContents* b) {
  if (a->itemCount != b->itemCount || a->rowLength != b->rowLength) return false;
  const ContentsItem* x = a->items.get();
  const ContentsItem* y = b->items.get();
  for (; x != nullptr && y != nullptr; x = x->next.get(), y = y->next.get()) {
    if (strncmp(x->name, y->name, sizeof x->name) != 0 || x->bytes != y->bytes || x->decimals != y->decimals ||
        x->type != y->type)
      return false;
  }
  return x == nullptr && y == nullptr;
}

// Bytes of a row text the conversion may read: the stored text, zero-padded
// to the old layout's row length.
std::string rowBytes(const ContentsRow* r, uint32_t layoutLength) {
  std::string s(std::max<uint32_t>(r->row ? r->rowLength : 0, layoutLength) + 1, '\0');
  if (r->row) std::memcpy(s.data(), r->row.get(), r->rowLength);
  return s;
}

bool blankText(const char* p, size_t n) {
  uint16_t dbcsBlank = cmn::nlsVars()->usDbcsBlank;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == ' ' || p[i] == '\0') continue;
    if (i + 1 < n && dbcsBlank != 0 && std::memcmp(p + i, &dbcsBlank, 2) == 0) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

ContentsRow* DefaultContents(TableContents* block) {
  if (block == nullptr) return nullptr;
  auto* r = static_cast<ContentsRow*>(CmnMalloc(sizeof(ContentsRow)));
  if (r == nullptr) return nullptr;
  if (block->rowLength == 0) return r;  // a layout without columns: no text
  char* text = static_cast<char*>(CmnMalloc(block->rowLength));
  if (text == nullptr) {
    CmnFree(r);
    return nullptr;
  }
  r->row = text;
  r->rowLength = block->rowLength;
  const NlsVars* v = cmn::nlsVars();
  char* lastTab = nullptr;
  for (const ContentsItem* c = block->items.get(); c != nullptr; c = c->next.get()) {
    uint32_t w = c->end >= c->start ? c->end - c->start + 1u : 0u;
    if (c->start + w + 1u > block->rowLength) break;  // a layout that does not fit its row length
    char* p = text + c->start;
    if (numeric(c->type) || c->type == kHex) {
      std::memset(p, '0', w);
      if (numeric(c->type) && w > 0) {
        p[0] = ' ';
        if (c->decimals > 0 && w > c->decimals + 1u) p[w - c->decimals - 1] = decimalSeparator();
      }
    } else if (c->type == kDbcs) {
      for (uint32_t i = 0; i + 1 < w; i += 2) std::memcpy(p + i, &v->usDbcsBlank, 2);
      if (w % 2 != 0) p[w - 1] = ' ';
    } else {
      std::memset(p, ' ', w);
    }
    p[w] = '\t';
    lastTab = p + w;
  }
  if (lastTab != nullptr) *lastTab = '\0';
  return r;
}

uint32_t SetFromToInfo(const ContentsItem* newColumn, const ContentsItem* oldColumn, ContentsColumnMove* move,
                       uint8_t* used) {
  if (newColumn == nullptr || oldColumn == nullptr || move == nullptr) return 0;
  const ContentsItem& n = *newColumn;
  const ContentsItem& o = *oldColumn;
  *move = ContentsColumnMove{};
  uint16_t m = std::min(n.width, o.width);
  move->newWidth = n.width;
  if (n.type == kMix) move->flags |= kMoveNewMix;
  if (n.type == kDbcs) move->flags |= kMoveNewDbcs;
  if (n.type == kUnicode) move->flags |= kMoveNewUnicode;
  if (singleByteTarget(n.type))
    move->sourceKind = o.type == kDbcs ? 0x01 : o.type == kMix ? 0x02 : o.type == kUnicode ? 0x04 : 0;
  if (m == 0) {
    move->flags |= kMoveMatched;
    if (used != nullptr) *used = 1;
    return 0;
  }
  if (o.width >= n.width) {
    move->targetStart = n.start;
    move->targetEnd = n.end;
    move->sourceStart = numeric(o.type) ? static_cast<uint16_t>(o.end - m + 1) : o.start;
    move->sourceEnd = static_cast<uint16_t>(move->sourceStart + m - 1);
  } else {
    move->sourceStart = o.start;
    move->sourceEnd = o.end;
    bool right = numeric(n.type) || (characterType(n.type) && numeric(o.type));
    move->targetStart = right ? static_cast<uint16_t>(n.end - m + 1) : n.start;
    move->targetEnd = static_cast<uint16_t>(move->targetStart + m - 1);
  }
  if (o.type == kMix || o.type == kDbcs || o.type == kUnicode) move->sourceEnd = o.end;
  if ((o.type == kDbcs || o.type == kUnicode) && n.type == kMix) {
    move->flags |= kMoveIntoMix;
    move->sourceEnd = o.end;
    move->targetEnd = n.end;
  } else if ((o.type == kMix || o.type == kUnicode) && n.type == kDbcs) {
    move->flags |= kMoveIntoDbcs;
  } else if (numeric(o.type) && n.type == kUnicode) {
    move->flags |= kMoveNumericIntoUnicode;
  }
  if (numeric(o.type) && numeric(n.type) && move->targetEnd > move->targetStart) {
    move->flags |= kMoveSign;
    move->signSource = o.start;
    move->signTarget = n.start;
    ++move->sourceStart;
    ++move->targetStart;
  }
  if (o.decimals > 0 && o.end >= o.decimals) move->separator = static_cast<uint16_t>(o.end - o.decimals);
  move->flags |= kMoveMatched;
  if (used != nullptr) *used = 1;
  return 0;
}

}  // extern "C"

namespace {

// The moves of every new column (matched by name, then by shape).
bool matchColumns(const std::vector<ContentsItem*>& now, const std::vector<ContentsItem*>& old,
                  std::vector<ContentsColumnMove>& moves) {
  moves.assign(now.size(), ContentsColumnMove{});
  std::vector<uint8_t> used(old.size(), 0);
  size_t matched = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    for (size_t j = 0; j < old.size(); ++j) {
      if (strncmp(now[i]->name, old[j]->name, sizeof now[i]->name) == 0) {
        SetFromToInfo(now[i], old[j], &moves[i], &used[j]);
        ++matched;
        break;
      }
    }
  }
  size_t limit = std::min(now.size(), old.size());
  for (size_t i = 0; i < now.size() && matched < limit; ++i) {
    if (moves[i].flags & kMoveMatched) continue;
    for (size_t j = 0; j < old.size(); ++j) {
      if (!used[j] && old[j]->bytes == now[i]->bytes && old[j]->type == now[i]->type) {
        SetFromToInfo(now[i], old[j], &moves[i], &used[j]);
        ++matched;
        break;
      }
    }
  }
  return true;
}

// Fills a new row (already holding its defaults) from an old row's bytes.
bool convertRow(std::string& old, char* target, uint32_t targetLength, const std::vector<ContentsColumnMove>& moves,
                const std::vector<ContentsItem*>& now) {
  bool cut = false;
  auto fits = [](uint32_t end, size_t size) { return end < size; };
  for (size_t i = 0; i < moves.size(); ++i) {
    const ContentsColumnMove& mv = moves[i];
    if (!(mv.flags & kMoveMatched) || mv.sourceEnd < mv.sourceStart || mv.targetEnd < mv.targetStart) continue;
    if (!fits(mv.sourceEnd, old.size() - 1) || !fits(mv.targetEnd, targetLength)) continue;
    uint32_t s = mv.sourceEnd - mv.sourceStart + 1u, t = mv.targetEnd - mv.targetStart + 1u;
    uint32_t n = std::min(s, t);
    if (mv.separator != 0 && fits(mv.separator, old.size() - 1)) old[mv.separator] = decimalSeparator();
    if ((mv.flags & kMoveSign) && fits(mv.signSource, old.size() - 1) && fits(mv.signTarget, targetLength))
      target[mv.signTarget] = old[mv.signSource];
    std::string source(old.data() + mv.sourceStart, s);
    const char* src = source.c_str();
    char* dst = target + mv.targetStart;
    if (mv.flags & kMoveNewMix) {
      std::string tmp(n + 1, '\0');
      NLS_StrNCpySOSI(tmp.data(), src, n, n);
      size_t got = strnlen(tmp.data(), n);
      std::memcpy(dst, tmp.data(), got);
      if ((mv.flags & kMoveIntoMix) && t < s + 2 && !blankText(src, strlen(src))) cut = true;
    } else if (mv.flags & kMoveNewDbcs) {
      std::string tmp(n + 2, '\0');
      uint32_t flags = 0;
      if (NLS_StrNCpyDBCS(tmp.data(), src, s, n, &flags) != nullptr) {
        size_t got = strnlen(tmp.data(), n);
        std::memcpy(dst, tmp.data(), got);
      }
      if ((mv.flags & kMoveIntoDbcs) && NLS_QueryStr(src, nullptr) != 2 && !blankText(src, strlen(src))) cut = true;
    } else if (mv.flags & kMoveNewUnicode) {
      if (mv.flags & kMoveNumericIntoUnicode) {
        const ContentsItem& col = *now[i];
        uint32_t w = mv.newWidth / 2u;
        uint32_t base = col.start;
        uint32_t limit = col.end + 1u;
        const char* from = source.data();
        uint32_t count = n;
        uint32_t at = base;
        if (n > w) {
          from += n - w;
          count = w;
        } else if (n < w) {
          at = base + w - n;
        }
        if (at + count <= limit && at + count <= targetLength) std::memcpy(target + at, from, count);
      } else {
        std::string tmp(n + 1, '\0');
        NLS_StrNCpy(tmp.data(), src, n);
        std::memcpy(dst, tmp.data(), strnlen(tmp.data(), n));
      }
    } else {
      bool copy = true;
      if (mv.sourceKind == 0x01) copy = false;
      if (mv.sourceKind == 0x02 || mv.sourceKind == 0x04) copy = NLS_QueryStr(src, nullptr) == 1;
      if (copy)
        std::memcpy(dst, source.data(), n);
      else if (!blankText(source.data(), s))
        cut = true;  // the new type cannot hold the value
    }
  }
  return cut;
}

// The converted copies of the rows after `head`, or false when memory runs
// out (nothing is changed then).
bool convertRows(const ContentsRow* head, const TableContents* oldBlock, TableContents* newBlock,
                 ContentsRow** first, bool* cut) {
  *first = nullptr;
  *cut = false;
  std::vector<ContentsItem*> now = columnsOf(newBlock), old = columnsOf(oldBlock);
  std::vector<ContentsColumnMove> moves;
  try {
    matchColumns(now, old, moves);
  } catch (...) {
    return false;
  }
  ContentsRow* last = nullptr;
  for (const ContentsRow* r = head != nullptr ? head->next.get() : nullptr; r != nullptr; r = r->next.get()) {
    ContentsRow* fresh = DefaultContents(newBlock);
    if (fresh == nullptr) {
      freeRows(*first);
      *first = nullptr;
      return false;
    }
    fresh->omit = r->omit;  // omitted rows are converted too and stay omitted
    if (last != nullptr) last->next = fresh; else *first = fresh;
    last = fresh;
    if (!fresh->row) continue;
    try {
      std::string bytes = rowBytes(r, oldBlock->rowLength);
      if (convertRow(bytes, fresh->row.get(), fresh->rowLength, moves, now)) *cut = true;
    } catch (...) {
      freeRows(*first);
      *first = nullptr;
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" {

uint32_t ConvertTableContents(uint32_t newCount, uint32_t oldCount, ContentsItem* newColumns,
                              ContentsItem* oldColumns, ContentsRow* head, TableContents* newBlock) try {
  (void)newCount;
  (void)oldCount;
  if (head == nullptr || newBlock == nullptr) return 0;
  TableContents oldView{};
  oldView.items = oldColumns;
  uint32_t oldLength = 0;
  for (ContentsItem* c = oldColumns; c != nullptr; c = c->next.get()) oldLength = std::max<uint32_t>(oldLength, c->end + 2u);
  oldView.rowLength = static_cast<uint16_t>(std::min<uint32_t>(oldLength, 0xFFFF));
  if (newColumns != nullptr && newBlock->items.get() != newColumns) newBlock->items = newColumns;
  ContentsRow* converted = nullptr;
  bool cut = false;
  if (!convertRows(head, &oldView, newBlock, &converted, &cut)) return 2;
  freeRows(head->next.get());
  head->next = converted;
  return cut ? 3 : 0;
} catch (...) {
  return 2;
}

uint32_t ConvertOrCreateContents(ExpandedTbl* table) try {
  if (table == nullptr) return 0;
  uint32_t result = 0;
  TableContents* fresh = buildLayout(*table, &result);
  if (fresh == nullptr) return 2;
  TableContents* old = table->contents.get();
  if (old != nullptr && sameLayout(old, fresh)) {
    freeBlock(fresh);
    return 0;
  }
  ContentsRow* defaults = DefaultContents(fresh);
  if (defaults == nullptr) {
    freeBlock(fresh);
    return 2;
  }
  ContentsRow* converted = nullptr;
  bool cut = false;
  if (old != nullptr && !convertRows(old->rows.get(), old, fresh, &converted, &cut)) {
    freeRow(defaults);
    freeBlock(fresh);
    return 2;
  }
  defaults->next = converted;
  fresh->rows = defaults;
  table->contents = fresh;
  freeBlock(old);
  return cut ? 3 : 0;
} catch (...) {
  return 2;  // nothing is installed before the last step
}

}  // extern "C"
