// The referenced-program list: the programs, maps and processes a block of
// logic names, once each, in the order they stand.
#include "lib_list.h"

#include <cstring>

#include "zvqcmn40.h"

namespace {

// Names beginning with the prefix of the language's special words are not listed.
bool reservedPrefix(const char* name, uint32_t length) { return length >= 3 && std::strncmp(name, "QYW", 3) == 0; }

// Null for a missing link, another node kind or a token without text. Callers take null as nothing
// to list and answer 0, so the walk goes on.
const TokenNode* token(const NodeLink& link) {
  const void* node = link.get();
  if (node == nullptr || static_cast<const NodeHead*>(node)->kind != kNodeToken) return nullptr;
  const auto* t = static_cast<const TokenNode*>(node);
  return t->token.text.get() != nullptr ? t : nullptr;
}

// The token's text by its stated length, cut to what an entry holds.
struct Name {
  char text[19] = {};
  // The length before the cut to 18, so it can exceed what text holds.
  uint32_t length = 0;
};
// With byStringLength a NUL inside the stated length ends the name: text "AB", NUL, "CD" with
// length 5 gives length 2, otherwise 5. The zeroed array keeps the copy terminated even when 18
// characters are taken.
Name nameOf(const TokenNode* t, bool byStringLength) {
  Name n;
  const char* text = t->token.text.get();
  uint32_t length = t->token.length;
  if (byStringLength) length = static_cast<uint32_t>(strnlen(text, length));
  n.length = length;
  std::memcpy(n.text, text, length < 18 ? length : 18);
  return n;
}

uint32_t process(LibListAnchor* anchor, const NodeLink& link) {
  const TokenNode* t = token(link);
  if (t == nullptr) return 0;
  Name n = nameOf(t, false);
  if (reservedPrefix(t->token.text.get(), n.length)) return 0;
  return CmnUpdateLibList(anchor, n.text, kLibProcess, kNodeInvocation);
}

// The caller decides on the prefix test: walk asks for it on CALL, but not on DXFR or XFER, whose
// names are listed even with the reserved prefix.
uint32_t program(LibListAnchor* anchor, const NodeLink& link, uint16_t type, uint16_t kind, bool prefixTest) {
  const TokenNode* t = token(link);
  if (t == nullptr) return 0;
  Name n = nameOf(t, true);
  if (prefixTest && reservedPrefix(n.text, n.length)) return 0;
  return CmnUpdateLibList(anchor, n.text, type, kind);
}

// Goes through the statements in order and recurses into IF and WHILE bodies, so entries come out
// in text order. The first nonzero code stops every level, because the chain has been freed by
// then.
uint32_t walk(LibListAnchor* anchor, const void* list) {
  for (auto* cell = static_cast<const TreeListCell*>(list); cell != nullptr; cell = cell->next.get()) {
    const void* node = cell->tree.get();
    if (node == nullptr) continue;
    uint32_t rc = 0;
    switch (static_cast<const NodeHead*>(node)->kind) {
      // An assignment counts only when its source is itself an invocation.
      case kNodeAssign: {
        const void* source = static_cast<const AssignNode*>(node)->source.get();
        if (source != nullptr && static_cast<const NodeHead*>(source)->kind == kNodeInvocation)
          rc = process(anchor, static_cast<const InvocationNode*>(source)->name);
        break;
      }
      case kNodeCall:
        rc = program(anchor, static_cast<const CallNode*>(node)->program, kLibProgram, kNodeCall, true);
        break;
      case kNodeDxfr:
        rc = program(anchor, static_cast<const DxfrNode*>(node)->target, kLibProgram, kNodeDxfr, false);
        break;
      case kNodeFind:
      case kNodeTest: {
        bool find = static_cast<const NodeHead*>(node)->kind == kNodeFind;
        const void* pair = find ? static_cast<const FindNode*>(node)->processes.get()
                                : static_cast<const TestNode*>(node)->processes.get();
        // The true branch's process is listed before the false branch's, and the second is skipped
        // if the first ran out of memory.
        if (pair != nullptr && static_cast<const NodeHead*>(pair)->kind == kNodeTrueFalse) {
          rc = process(anchor, static_cast<const TwoOperandNode*>(pair)->left);
          if (rc == 0) rc = process(anchor, static_cast<const TwoOperandNode*>(pair)->right);
        }
        break;
      }
      case kNodeIf:
        rc = walk(anchor, static_cast<const IfNode*>(node)->thenList.get());
        if (rc == 0) rc = walk(anchor, static_cast<const IfNode*>(node)->elseList.get());
        break;
      case kNodeWhile:
        rc = walk(anchor, static_cast<const WhileNode*>(node)->body.get());
        break;
      // One XFER can add two entries: its first operand as a program and its third as a map.
      case kNodeXfer: {
        const auto* x = static_cast<const XferNode*>(node);
        rc = program(anchor, x->first, kLibProgram, kNodeXfer, false);
        if (rc == 0) rc = program(anchor, x->third, kLibMap, kNodeXfer, false);
        break;
      }
      case kNodeInvocation:
        rc = process(anchor, static_cast<const InvocationNode*>(node)->name);
        break;
      default:
        break;
    }
    if (rc != 0) return rc;
  }
  return 0;
}

// The flag keeps apart the ways a program is reached. Processes get 0, so for them the name alone
// decides equality.
uint8_t flagOf(uint16_t type, uint16_t kind) {
  if (type == kLibProgram) return kind == kNodeCall ? 0x80 : kind == kNodeDxfr ? 0x40 : kind == kNodeXfer ? 0x20 : 0;
  if (type == kLibMap) return kind == kNodeXfer ? 0x80 : 0;
  return 0;
}

}  // namespace

// The old head is overwritten, not freed, so a caller that reuses an anchor releases its chain
// beforehand. CmnRunStmtTrees appends without this reset.
extern "C" uint32_t CmnBuildLibList(LibListAnchor* anchor) {
  if (anchor == nullptr) return 0;
  anchor->head = nullptr;
  anchor->count = 0;
  return CmnRunStmtTrees(anchor);
}

extern "C" uint32_t CmnRunStmtTrees(LibListAnchor* anchor) {
  if (anchor == nullptr) return 0;
  return walk(anchor, anchor->trees);
}

extern "C" uint32_t CmnUpdateLibList(LibListAnchor* anchor, const char* name, uint16_t type, uint16_t kind) {
  if (anchor == nullptr || name == nullptr) return 0;
  char stored[19] = {};
  // Cut before comparing, so names that agree in their first 18 characters share one entry.
  std::memcpy(stored, name, strnlen(name, 18));
  uint8_t flag = flagOf(type, kind);
  LibListEntry* last = nullptr;
  for (LibListEntry* e = anchor->head; e != nullptr; e = e->next.get()) {
    // Type and flag count as well as the name: program "A" reached by CALL and by XFER gives two
    // entries, with flags 0x80 and 0x20, while a second CALL of it adds nothing.
    if (e->type == type && e->flag == flag && std::strcmp(e->name, stored) == 0) return 0;
    last = e;
  }
  auto* entry = static_cast<LibListEntry*>(CmnMalloc(sizeof(LibListEntry)));
  if (entry == nullptr) {
    // A partial list is not kept: the whole chain goes and the head is cleared, so the caller has
    // nothing left to free.
    CmnFreeLibList(anchor->head);
    anchor->head = nullptr;
    return kLibListNoMemory;
  }
  std::memset(entry, 0, sizeof *entry);
  std::memcpy(entry->name, stored, sizeof stored);
  entry->type = type;
  entry->flag = flag;
  if (last == nullptr)
    anchor->head = entry;
  else
    last->next = entry;
  ++anchor->count;
  return 0;
}

extern "C" void CmnFreeLibList(LibListEntry* head) {
  while (head != nullptr) {
    // Read before the entry is freed, as the link lies inside it.
    LibListEntry* next = head->next.get();
    CmnFree(head);
    head = next;
  }
}
