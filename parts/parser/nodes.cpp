// Parse stack, stack growth, node allocation and the builders of the common node
// shapes.
#include <cstring>
#include <new>

#include "bytes.h"
#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

// Sizes are kept in 16-bit fields and grow by half. From 43600 the next size is 65400, which still
// fits below 65535; starting any higher might not.
constexpr uint32_t kStackSizeLimit = 43600;
// Bound for the temporary stack in bytes, checked separately because its size follows from the
// number of state entries and not from the size of the state stack.
constexpr uint32_t kTempSizeLimit = 65400;

// Notes a cell of the statement list for the nesting step (which follows the
// links instead when a note is missing).
void keepStatementCell(ParserControl* control, TreeListCell* cell, void* item) {
  // Once a note is lost, the rest are not taken either, since a list with gaps would be of no use.
  // A new list started in QYWPLLST switches the notes on again.
  if (!control->statementCellsKept) return;
  auto* tree = static_cast<NodeHead*>(item);
  try {
    control->statementCells.push_back({cell, tree, tree != nullptr ? tree->kind : 0});
  } catch (const std::bad_alloc&) {
    control->statementCellsKept = false;
  }
}

}  // namespace

// Returns null with the reason in *code. Sizes of 0 or above the arena's limit are refused before
// the arena is asked, and before the size is cut to 16 bits.
void* parserAllocate(ParserControl* control, uint32_t size, uint32_t* code) {
  void* out = nullptr;
  if (size == 0 || size > kArenaLargestRequest) {
    *code = kParseBadSize;
    return nullptr;
  }
  uint16_t request = static_cast<uint16_t>(size);
  QYWPLMAL(&control->arena, &request, &out, code);
  return out;
}

void parserFillResult(ParseResult* result, uint16_t number, const char* name, uint32_t reason,
                      uint16_t reasonBytes) {
  // The first result stays: once a number is set, later calls change nothing, so the original
  // cause is not covered by errors that follow from it.
  if (result == nullptr || result->number != 0) return;
  result->number = number;
  std::memcpy(result->tag, "CM", 2);
  result->insertCount = 0;
  if (name == nullptr) return;
  // At most 8 bytes of the name are used, and they are copied into the result, so the insert does
  // not depend on the caller's string.
  size_t n = strnlen(name, 8);
  std::memset(result->text1, 0, sizeof result->text1);
  std::memcpy(result->text1, name, n);
  result->insert1.data.set(reinterpret_cast<unsigned char*>(result->text1));
  result->insert1.length = static_cast<uint16_t>(n);
  result->insert1.type = 'C';
  result->insertCount = 1;
  // Without a reason the result ends with one insert; insertCount follows what was really filled
  // in.
  if (reasonBytes == 0) return;
  std::memset(result->data2, 0, sizeof result->data2);
  // The value is written in 2 or 4 bytes, and reasonBytes also becomes the insert's length, so
  // callers should pass 2 or 4, or 0 for none.
  if (reasonBytes == 2)
    bytes::wr16(result->data2, static_cast<uint16_t>(reason));
  else
    bytes::wr32(result->data2, reason);
  result->insert2.data.set(result->data2);
  result->insert2.length = reasonBytes;
  result->insert2.type = 'X';
  result->insert1.next.set(&result->insert2);
  result->insertCount = 2;
}

extern "C" {

// With flag 0x80 the parse stack grows, otherwise the state stack together with the temporary one.
// A failure leaves the old stacks in place and usable.
uint32_t QYWPLSKI(ParserControl* control, uint8_t flags) {
  if (flags & 0x80) {
    uint32_t oldSize = control->parseSize;
    if (oldSize > kStackSizeLimit) {
      parserFillResult(control->result, 2001, dialectOf(control).stackName, 1, 2);
      return kParseBadSize;
    }
    // Grows by half: 3000 bytes become 4500. Capacity is then the number of whole entries that
    // fit, and any remainder is unused.
    uint32_t newSize = oldSize * 3 / 2;
    auto* grown = static_cast<ParseStackEntry*>(CmnMalloc(newSize));
    if (grown == nullptr) return kParseNoMemory;
    std::memset(grown, 0xFF, newSize);
    // The old entries are copied over the 0xFF fill, so only the added part keeps the fill. The
    // old stack is freed after this copy, and pointers into it are no longer valid.
    std::memcpy(grown, control->parseStack, size_t{control->parseCapacity} * sizeof(ParseStackEntry));
    CmnFree(control->parseStack);
    control->parseStack = grown;
    control->parseSize = static_cast<uint16_t>(newSize);
    control->parseCapacity = static_cast<uint16_t>(newSize / sizeof(ParseStackEntry));
    return 0;
  }
  uint32_t oldSize = control->stateSize;
  if (oldSize > kStackSizeLimit) {
    parserFillResult(control->result, 2001, dialectOf(control).stackName, 1, 2);
    return kParseBadSize;
  }
  uint32_t newSize = oldSize * 3 / 2;
  uint32_t newCapacity = newSize / sizeof(StateEntry);
  // The temporary stack holds one 2-byte value for each state entry, so its size is checked
  // against the new number of entries.
  if (newCapacity * 2 > kTempSizeLimit) {
    parserFillResult(control->result, 2001, dialectOf(control).stackName, 1, 2);
    return kParseBadSize;
  }
  auto* states = static_cast<StateEntry*>(CmnMalloc(newSize));
  auto* temp = static_cast<uint16_t*>(CmnMalloc(newCapacity * 2));
  // Both stacks are obtained before either is replaced. If just one could be had, it is given back
  // and the control still refers to the old pair.
  if (states == nullptr || temp == nullptr) {
    CmnFree(states);
    CmnFree(temp);
    return kParseNoMemory;
  }
  std::memset(states, 0xFF, newSize);
  std::memset(temp, 0xFF, newCapacity * 2);
  std::memcpy(states, control->stateStack, size_t{control->stateCapacity} * sizeof(StateEntry));
  std::memcpy(temp, control->tempStack, size_t{control->tempCapacity} * 2);
  CmnFree(control->stateStack);
  CmnFree(control->tempStack);
  control->stateStack = states;
  control->tempStack = temp;
  control->stateSize = static_cast<uint16_t>(newSize);
  control->stateCapacity = static_cast<uint16_t>(newCapacity);
  control->tempSize = static_cast<uint16_t>(newCapacity * 2);
  // Both stacks end with the same capacity, so an index that fits one fits the other.
  control->tempCapacity = static_cast<uint16_t>(newCapacity);
  return 0;
}

uint32_t QYWPLPSH(ParserControl* control, const TokenRecord* token) {
  // Entries count from 1 and parseTop is the number in use. With capacity 100 the hundredth push
  // still fits, and the next one grows the stack first.
  if (uint32_t{control->parseTop} + 1 > control->parseCapacity) {
    if (QYWPLSKI(control, 0x80) != 0) return kParsePushFailed;
  }
  ++control->parseTop;
  // The entry is looked up after any growth, since growth moves the stack.
  ParseStackEntry& entry = parseEntry(control, control->parseTop);
  entry.token = *token;
  // The slot may hold a tree from an earlier push or the fill of a grown stack, so it is cleared;
  // builders test for a null tree.
  entry.tree.setOffset(0);
  return 0;
}

uint32_t QYWPLMTK(ParserControl* control, uint16_t code, void** node) {
  *node = nullptr;
  uint32_t rc = 0;
  auto* n = static_cast<TokenNode*>(parserAllocateQuick(control, sizeof(TokenNode), &rc));
  if (n == nullptr) return rc;
  n->kind = kNodeToken;
  // The token is copied and only the copy gets the new number, so the stack entry keeps its own.
  n->token = stackFromTop(control, 1).token;
  n->token.number = code;
  *node = n;
  return 0;
}

// left, right and op are positions counted from the top of the stack, with 0 for "none". For an
// operand, an operator and an operand just pushed these are 3, 1 and 2.
uint32_t QYWPLBIN(ParserControl* control, uint32_t kind, uint16_t left, uint16_t right, uint16_t op, void** node) {
  *node = nullptr;
  uint32_t rc = 0;
  auto* n = static_cast<TwoOperandNode*>(parserAllocateQuick(control, sizeof(TwoOperandNode), &rc));
  if (n == nullptr) return rc;
  n->kind = kind;
  if (left != 0) n->left = stackFromTop(control, left).tree;
  if (right != 0) n->right = stackFromTop(control, right).tree;
  if (op != 0) {
    const TokenRecord& t = stackFromTop(control, op).token;
    n->line = t.line;
    n->column = t.column;
  }
  *node = n;
  return 0;
}

// Adds the item on top of the stack to the list beneath it. If there is no list yet, the head is
// created and holds the first item itself.
uint32_t QYWPLLST(ParserControl* control, void** node) {
  *node = nullptr;
  uint32_t rc = 0;
  void* listTree = stackFromTop(control, 2).tree.get();
  void* item = stackFromTop(control, 1).tree.get();
  if (listTree == nullptr) {
    auto* head = static_cast<TreeListHead*>(parserAllocateQuick(control, sizeof(TreeListHead), &rc));
    if (head == nullptr) return rc;
    head->kind = kNodeTreeList;
    head->tree.set(item);
    // The head is also the last cell at first, so the second item is appended by the same steps as
    // later ones.
    head->last.set(head);
    // The notes follow one list at a time, the one started last; those of an earlier list are
    // dropped.
    control->statementCells.clear();
    control->statementHead = head;
    control->statementCellsKept = control->noteStatementCells;
    keepStatementCell(control, reinterpret_cast<TreeListCell*>(head), item);
    *node = head;
    return 0;
  }
  auto* head = static_cast<TreeListHead*>(listTree);
  auto* cell = static_cast<TreeListCell*>(parserAllocateQuick(control, sizeof(TreeListCell), &rc));
  if (cell == nullptr) return rc;
  cell->kind = kNodeTreeList;
  cell->tree.set(item);
  // The head and a cell share their first three fields, so the last cell's next
  // link sits at the same offset in both.
  auto* last = static_cast<TreeListCell*>(head->last.get());
  last->next.set(cell);
  head->last.set(cell);
  // Appending to any other list ends the notes, so the nesting step falls back to the links.
  if (head == control->statementHead)
    keepStatementCell(control, cell, item);
  else
    control->statementCellsKept = false;
  *node = head;
  return 0;
}

// Joins the two items around a separator. For a , b , c the first call builds a header with cells
// a and b, and the second appends c to it.
uint32_t QYWPLULT(ParserControl* control, void** node) {
  *node = nullptr;
  uint32_t rc = 0;
  const TokenRecord& separator = stackFromTop(control, 2).token;
  void* item = stackFromTop(control, 1).tree.get();
  void* before = stackFromTop(control, 3).tree.get();
  // Obtained before the list is touched, so a failure leaves an existing list unchanged.
  auto* cell = static_cast<LinkedListCell*>(parserAllocateQuick(control, sizeof(LinkedListCell), &rc));
  if (cell == nullptr) return rc;
  cell->item.set(item);
  if (before != nullptr && static_cast<NodeHead*>(before)->kind == kNodeLinkedList) {
    auto* header = static_cast<LinkedListHeader*>(before);
    LinkedListCell* last = header->last.get();
    // A separator's position is kept in the cell in front of it. In the example b receives the
    // second comma when c arrives, and the newest cell has none yet.
    last->line = separator.line;
    last->column = separator.column;
    last->next.set(cell);
    header->last.set(cell);
    *node = header;
    return 0;
  }
  // What stands before the separator is not a list yet, so it becomes the first cell. A null tree
  // also comes this way, as an empty item.
  auto* first = static_cast<LinkedListCell*>(parserAllocateQuick(control, sizeof(LinkedListCell), &rc));
  if (first == nullptr) return rc;
  auto* header = static_cast<LinkedListHeader*>(parserAllocateQuick(control, sizeof(LinkedListHeader), &rc));
  if (header == nullptr) return rc;
  first->item.set(before);
  first->line = separator.line;
  first->column = separator.column;
  first->next.set(cell);
  header->kind = kNodeLinkedList;
  header->first.set(first);
  header->last.set(cell);
  *node = header;
  return 0;
}

}  // extern "C"

// Performs the stack change of a production without an action of its own. Productions are numbered
// from 1, and the table gives the count of right-hand symbols less one.
uint32_t parserDefaultStep(ParserControl* control, uint32_t production, uint32_t lhsSymbol) {
  uint16_t rhsMinusOne = control->tables.p1[production - 1];
  // 0xFFFF stands for an empty right side: nothing is removed, and a new entry with the left
  // symbol is pushed instead.
  if (rhsMinusOne == 0xFFFF) {
    TokenRecord empty{};
    empty.number = static_cast<uint16_t>(lhsSymbol);
    return QYWPLPSH(control, &empty);
  }
  if (rhsMinusOne >= control->parseTop) return kParseBadSize;  // a table that does not fit the stack
  // With three symbols and a top of 10 the table gives 2 and the top becomes 8. That entry, the
  // first of the three, gets the left symbol's number and keeps its tree and position.
  control->parseTop = static_cast<uint16_t>(control->parseTop - rhsMinusOne);
  parseEntry(control, control->parseTop).token.number = static_cast<uint16_t>(lhsSymbol);
  return 0;
}
