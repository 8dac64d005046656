// Names inside parsed process logic: the statement parse of the where-used
// search and the walk that finds (and on rename repoints) matching tokens.
#include <cstring>

#include "references.h"
#include "zvqcmn40.h"

namespace {

// A missing link gives 0, so callers can switch on the kind without testing for null first.
uint32_t kindOf(const void* node) { return node != nullptr ? static_cast<const NodeHead*>(node)->kind : 0; }

// Names of these kinds can stand inside operands and expressions. Programs and processes are
// compared only at fixed places in a statement.
bool dataKind(uint32_t kind) {
  return kind == kMemberTbl || kind == kMemberRcd || kind == kMemberMap || kind == kMemberDte;
}
// Kinds whose names qualify an item (a bare name there is not theirs).
bool qualifyingKind(uint32_t kind) { return kind == kMemberTbl || kind == kMemberRcd || kind == kMemberMap; }

// Passes the addresses of the length and text fields, not their values, so that a rename can
// change the token in place; this is why the const is cast away. Null links and nodes that are not
// tokens are passed over.
void compareToken(SearchBlock* block, const void* node) {
  if (kindOf(node) != kNodeToken) return;
  auto* token = static_cast<TokenNode*>(const_cast<void*>(node));
  CompareAReference(block, reinterpret_cast<unsigned char*>(&token->token) + offsetof(TokenRecord, length),
                    reinterpret_cast<unsigned char*>(&token->token) + offsetof(TokenRecord, text));
}

// Either side may be missing, since compareToken ignores null.
void trueFalse(SearchBlock* block, const void* node) {
  if (kindOf(node) != kNodeTrueFalse) return;
  const auto* pair = static_cast<const TwoOperandNode*>(node);
  compareToken(block, pair->left.get());
  compareToken(block, pair->right.get());
}

// Case and length must both agree: "is" or "ISX" does not count as "IS".
bool conditionOperatorIs(const void* op, const char* word) {
  if (kindOf(op) != kNodeToken) return false;
  const auto* t = static_cast<const TokenNode*>(op);
  const char* text = t->token.text.get();
  size_t n = std::strlen(word);
  return text != nullptr && t->token.length == n && std::strncmp(text, word, n) == 0;
}

void statement(SearchBlock* block, const void* node);

void searchList(SearchBlock* block, const void* list) {
  for (auto* cell = static_cast<const TreeListCell*>(list); cell != nullptr; cell = cell->next.get())
    statement(block, cell->tree.get());
}

// For each statement, picks the operands in which the kind looked for can occur. Fixed places go
// straight to compareToken, expressions to LookForTokenTree with a mode that says whether a bare
// name may count. Bodies of IF and WHILE come back here through searchList.
void statement(SearchBlock* block, const void* node) {
  const uint32_t k = block->kindFor;
  const bool data = dataKind(k);
  switch (kindOf(node)) {
    case kNodeAssign: {
      const auto* n = static_cast<const AssignNode*>(node);
      // The flag decides whether a bare name can be a record or map. In "A = B", a search for
      // record A matches with mode 3 but not with mode 2.
      uint32_t mode = (n->flags & 0x80) != 0 ? 3 : 2;
      if (data) LookForTokenTree(block, n->target.get(), mode, 1);
      // An invocation on the right goes through its own case, for every kind looked for, because a
      // search for a process has to reach its name.
      if (kindOf(n->source.get()) == kNodeInvocation)
        statement(block, n->source.get());
      else if (data)
        LookForTokenTree(block, n->source.get(), mode, 1);
      break;
    }
    case kNodeCall: {
      const auto* n = static_cast<const CallNode*>(node);
      // Arguments are searched for records, maps and items but not for tables. Mode 0 lets a bare
      // name match.
      if (data && k != kMemberTbl) LookForTokenTree(block, n->arguments.get(), 0, 1);
      if (k == kMemberApp) compareToken(block, n->program.get());
      break;
    }
    case kNodeDxfr: {
      const auto* n = static_cast<const DxfrNode*>(node);
      if (k == kMemberApp) compareToken(block, n->target.get());
      if (k == kMemberRcd) compareToken(block, n->record.get());
      break;
    }
    case kNodeFind: {
      const auto* n = static_cast<const FindNode*>(node);
      if (data) LookForTokenTree(block, n->value.get(), 2, 1);
      if (k == kMemberFun) trueFalse(block, n->processes.get());
      if (k == kMemberTbl) compareToken(block, n->name.get());
      if (k == kMemberDte) compareToken(block, n->qualified.get());
      break;
    }
    case kNodeIf: {
      const auto* n = static_cast<const IfNode*>(node);
      if (data) LookForTokenTree(block, n->condition.get(), 0, 1);
      // Not tied to the data test: a nested CALL or invocation must be found when a program or
      // process is looked for.
      searchList(block, n->thenList.get());
      searchList(block, n->elseList.get());
      break;
    }
    case kNodeMove: {
      const auto* n = static_cast<const MoveNode*>(node);
      if (data) {
        // Mode 3 lets a bare record or map name match on either side, but never a bare table name.
        LookForTokenTree(block, n->source.get(), 3, 1);
        LookForTokenTree(block, n->target.get(), 3, 1);
      }
      break;
    }
    case kNodeMovea: {
      const auto* n = static_cast<const MoveaNode*>(node);
      if (data) {
        LookForTokenTree(block, n->source.get(), 2, 1);
        LookForTokenTree(block, n->target.get(), 2, 1);
        LookForTokenTree(block, n->count.get(), 2, 1);
      }
      break;
    }
    case kNodeRetr: {
      const auto* n = static_cast<const RetrNode*>(node);
      if (data) {
        // Slots 0 and 3 are searched as operands. Slot 1 is compared with table names, and slots 2
        // and 4 with item names alone.
        LookForTokenTree(block, n->trees[0].get(), 2, 1);
        LookForTokenTree(block, n->trees[3].get(), 2, 1);
      }
      if (k == kMemberTbl) compareToken(block, n->trees[1].get());
      if (k == kMemberDte) {
        compareToken(block, n->trees[2].get());
        compareToken(block, n->trees[4].get());
      }
      break;
    }
    case kNodeSet:
      if (data) LookForTokenTree(block, static_cast<const SetNode*>(node)->target.get(), 3, 1);
      break;
    case kNodeTest: {
      const auto* n = static_cast<const TestNode*>(node);
      if (data) LookForTokenTree(block, n->item.get(), 3, 1);
      if (k == kMemberFun) trueFalse(block, n->processes.get());
      break;
    }
    case kNodeWhile: {
      const auto* n = static_cast<const WhileNode*>(node);
      if (data) LookForTokenTree(block, n->condition.get(), 0, 1);
      searchList(block, n->body.get());
      break;
    }
    case kNodeXfer: {
      const auto* n = static_cast<const XferNode*>(node);
      // Each operand has one kind: first the program, then the record, then the map. A name equal
      // to the one sought but in another place is no match.
      if (k == kMemberApp) compareToken(block, n->first.get());
      if (k == kMemberRcd) compareToken(block, n->second.get());
      if (k == kMemberMap) compareToken(block, n->third.get());
      break;
    }
    case kNodeInvocation: {
      const auto* n = static_cast<const InvocationNode*>(node);
      if (k == kMemberFun) compareToken(block, n->name.get());
      if (data) LookForTokenTree(block, n->arguments.get(), 0, 1);
      break;
    }
    default:
      break;
  }
}

}  // namespace

extern "C" {

// Compares one name and, on rename, replaces it. The length is compared as well as the bytes, so
// "REC" does not match "RECORD". strnlen stops at the field size, so a name that fills its field
// needs no terminator.
void CompareAReference(SearchBlock* block, void* lengthField, void* textField) {
  if (block == nullptr || lengthField == nullptr || textField == nullptr) return;
  auto* lengthBytes = static_cast<unsigned char*>(lengthField);
  auto* link = static_cast<Link32<char>*>(textField);
  const char* text = link->get();
  uint16_t length = bytes::rd16(lengthBytes);
  size_t nameLength = strnlen(block->name, sizeof block->name);
  if (text == nullptr || length != nameLength || std::memcmp(text, block->name, nameLength) != 0) return;
  // Set but never cleared here, so one block gathers the result over many tokens and the caller
  // must reset it before a new search.
  block->found = 1;
  if (block->rename == 0) return;
  // The token now points at the name inside the block; the characters are not copied. The block
  // must outlive every use of the renamed trees, and newLength must fit newName.
  link->set(block->newName);
  bytes::wr16(lengthBytes, block->newLength);
}

// Searches an expression for the name. Mode governs bare tokens only: 0 compares them for any
// kind, 2 skips them for tables, records and maps, and 3 skips them for tables. Arithmetic, lists
// and subscripts hand the mode on, while conditions, dots and parentheses start again with 0.
void LookForTokenTree(SearchBlock* block, const void* tree, uint32_t mode, uint32_t active) {
  if (block == nullptr || tree == nullptr) return;
  const uint32_t k = block->kindFor;
  switch (kindOf(tree)) {
    case kNodeBinaryAdd:
    case kNodeBinaryAnd:
    case kNodeBinaryDiv:
    case kNodeBinaryMinus:
    case kNodeBinaryMul:
    case kNodeBinaryOr:
    case kNodeBinaryRem: {
      const auto* n = static_cast<const TwoOperandNode*>(tree);
      LookForTokenTree(block, n->left.get(), mode, active);
      LookForTokenTree(block, n->right.get(), mode, active);
      break;
    }
    case kNodeCondition: {
      const auto* n = static_cast<const ConditionNode*>(tree);
      LookForTokenTree(block, n->left.get(), 0, active);
      // After IS or NOT the right side is a state word and not a name. Searching it would report,
      // and on rename change, a word that merely looks like an item.
      if (!conditionOperatorIs(n->op.get(), "IS") && !conditionOperatorIs(n->op.get(), "NOT"))
        LookForTokenTree(block, n->right.get(), 0, active);
      break;
    }
    case kNodeDot: {
      // In REC.ITEM a search for a record looks at REC and one for an item looks at ITEM. Mode 0
      // is essential: with mode 2 passed on, the token case would drop REC as a bare name.
      const auto* n = static_cast<const TwoOperandNode*>(tree);
      if (qualifyingKind(k)) LookForTokenTree(block, n->left.get(), 0, active);
      else if (k == kMemberDte) LookForTokenTree(block, n->right.get(), 0, active);
      break;
    }
    case kNodeLinkedList:
      for (const LinkedListCell* c = static_cast<const LinkedListHeader*>(tree)->first.get(); c != nullptr;
           c = c->next.get())
        LookForTokenTree(block, c->item.get(), mode, active);
      break;
    case kNodeParen:
      LookForTokenTree(block, static_cast<const ParenNode*>(tree)->inner.get(), 0, active);
      break;
    case kNodeSubscript: {
      const auto* n = static_cast<const SubscriptNode*>(tree);
      LookForTokenTree(block, n->array.get(), mode, active);
      LookForTokenTree(block, n->subscript.get(), mode, active);
      break;
    }
    case kNodeToken:
      if ((mode == 2 && qualifyingKind(k)) || (mode == 3 && k == kMemberTbl)) break;  // a bare name is an item
      compareToken(block, tree);
      break;
    case kNodeTrueFalse:
      // The two names are compared whatever the mode.
      trueFalse(block, tree);
      break;
    case kNodeUnaryMinus:
    case kNodeUnaryPlus:
      LookForTokenTree(block, static_cast<const OneOperandNode*>(tree)->operand.get(), mode, active);
      break;
    default:
      break;
  }
}

void TraverseStmtTreesForSearch(SearchBlock* block, const void* list) {
  if (block != nullptr) searchList(block, list);
}

// Parses the text and, if search is nonzero, walks the trees. It returns 0 or the error code of
// the parse; after an error nothing is searched. Trees, comments and arenas go to the caller
// through the pointers and are not released here on either path.
uint32_t ParseAndTraverseStatements(SearchBlock* block, char* text, uint32_t, void** trees, CommentCell** comments,
                                    ArenaBlock** arena, ArenaBlock** secondArena, uint32_t mode, uint32_t search) {
  ParseTextsMode1 d{};
  d.first = text;
  auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  // This return leaves the block unchanged, so the caller has to look at the return value and not
  // only at the message.
  if (result == nullptr) return kParseNoMemory;
  const char* national = pNlsVars != nullptr ? pNlsVars->achNationalChars : nullptr;
  uint8_t notSign = 0;
  MessageRecord* messages = nullptr;
  uint32_t rc = 0;
  QYWPLMS(static_cast<uint8_t>(mode), &d, 3, 1, 2000, 0, 1, national, &notSign, trees, comments, arena, secondArena,
          &messages, result, &rc);
  if (rc != 0) {
    if (block != nullptr) {
      block->flagWord = static_cast<uint16_t>(rc);
      // The general number is a fallback. The first message of type '4' or '5' replaces it and
      // adds the position; if there is none, the positions keep their former values.
      block->message = result->number;
      for (MessageRecord* r = messages; r != nullptr; r = r->next.get()) {
        if (r->type != '4' && r->type != '5') continue;
        // The stored message lies directly behind its record, so its address is the record's plus
        // the record size.
        auto* stored = reinterpret_cast<StoredMessageBlock*>(reinterpret_cast<char*>(r) + sizeof(MessageRecord));
        block->message = stored->number;
        block->position1 = stored->line;
        block->position2 = stored->column;
        break;
      }
    }
    CmnFree(result);
    return rc;
  }
  // The result block serves the error path only, where its number is read before the release.
  CmnFree(result);
  if (search != 0 && block != nullptr && trees != nullptr) TraverseStmtTreesForSearch(block, *trees);
  return 0;
}

}  // extern "C"
