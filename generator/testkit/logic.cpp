/*
 * Provides statement trees for tests in two ways: ParsedLogic runs the real parser over a text,
 * and NodeBuilder assembles nodes by hand. Both own their memory and release it in the destructor.
 */
#include "logic.h"

#include <cstring>

#include "partmem.h"

namespace testkit {

ParsedLogic::ParsedLogic(const std::string& before, const std::string* after) : text_(before) {
  // All ones in both positions stands for a text without an option. Otherwise they are the offsets
  // of the first and last character of OPTION: after "A;" and its newline, 3 and 8.
  uint32_t optionStart = 0xFFFFFFFFu, optionEnd = 0xFFFFFFFFu;
  if (after) {
    if (!text_.empty() && text_.back() != '\n') text_ += '\n';
    optionStart = static_cast<uint32_t>(text_.size());
    text_ += "OPTION";
    optionEnd = static_cast<uint32_t>(text_.size() - 1);
    text_ += '\n';
    text_ += *after;
  }
  CommentCell* comments = nullptr;
  MessageRecord* list = nullptr;
  code = CmnParse(text_.data(), optionStart, optionEnd, 2, 0, 0, nullptr, &trees, &comments, &arena_,
                  &messageArena_, &list, &result_);
  for (const MessageRecord* r = list; r; r = r->next.get())
    if (r->type == '4' || r->type == '5') ++messages;
}

ParsedLogic::~ParsedLogic() { CmnParseFree(&arena_, &messageArena_, &result_); }

NodeBuilder::~NodeBuilder() {
  for (void* b : blocks_) partmem::release(b);
}

void* NodeBuilder::alloc(size_t size) {
  void* block = partmem::allocate(size);
  blocks_.push_back(block);
  return block;
}

TokenNode* NodeBuilder::token(const std::string& text, uint32_t line) {
  auto* node = make<TokenNode>(26);
  auto* copy = static_cast<char*>(alloc(text.size() + 1));
  // The extra last byte is not written, so the closing zero relies on partmem::allocate returning
  // zeroed memory. The text must stay within 65535 bytes, as its length is cut to 16 bits.
  std::memcpy(copy, text.data(), text.size());
  node->token.text.set(copy);
  node->token.length = static_cast<uint16_t>(text.size());
  node->token.line = line;
  return node;
}

TreeListHead* NodeBuilder::list(const std::vector<void*>& trees) {
  if (trees.empty()) return nullptr;
  auto* head = make<TreeListHead>(27);
  head->tree.set(trees[0]);
  // The head is treated as the first cell, which needs `next` at the same place in both types.
  // With a single tree, `last` therefore points back to the head itself.
  TreeListCell* previous = reinterpret_cast<TreeListCell*>(head);
  for (size_t i = 1; i < trees.size(); ++i) {
    auto* cell = make<TreeListCell>(27);
    cell->tree.set(trees[i]);
    previous->next.set(cell);
    previous = cell;
  }
  head->last.set(previous);
  return head;
}

BranchNode* NodeBuilder::branch(const std::string& target, uint32_t line) {
  auto* node = make<BranchNode>(33);
  node->name.set(token(target, line));
  node->lineSemicolon = line;
  return node;
}

NodeHead* NodeBuilder::bare(uint32_t kind, size_t bytes) {
  auto* node = static_cast<NodeHead*>(alloc(sizeof(NodeHead) + bytes));
  node->kind = kind;
  return node;
}

}  // namespace testkit
