// Process logic for statement tests: the trees the statement parser makes of
// a text, and hand-made nodes in part memory for the forms the parser does not
// make (or makes only from damaged input).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statement_parser.h"

namespace testkit {

class ParsedLogic {
 public:
  // Parses `before`; with `after`, the process option stands between the two
  // texts as the import places it.
  explicit ParsedLogic(const std::string& before, const std::string* after = nullptr);
  ~ParsedLogic();
  ParsedLogic(const ParsedLogic&) = delete;
  ParsedLogic& operator=(const ParsedLogic&) = delete;

  void* trees = nullptr;  // the first tree-list cell; null for an empty text
  uint32_t code = 0;      // the parse's return code
  size_t messages = 0;    // messages the parse raised

 private:
  std::string text_;
  ArenaBlock* arena_ = nullptr;
  ArenaBlock* messageArena_ = nullptr;
  ParseResult* result_ = nullptr;
};

// Nodes in part memory, freed with the builder.
class NodeBuilder {
 public:
  NodeBuilder() = default;
  ~NodeBuilder();
  NodeBuilder(const NodeBuilder&) = delete;
  NodeBuilder& operator=(const NodeBuilder&) = delete;

  template <class T>
  T* make(uint32_t kind) {
    auto* node = static_cast<T*>(alloc(sizeof(T)));
    node->kind = kind;
    return node;
  }
  TokenNode* token(const std::string& text, uint32_t line);
  // A list of tree-list cells over `trees` (null: none).
  TreeListHead* list(const std::vector<void*>& trees);
  // A kind-33 branch to `target`.
  BranchNode* branch(const std::string& target, uint32_t line);
  // A node of any kind with `bytes` zero bytes after its kind word.
  NodeHead* bare(uint32_t kind, size_t bytes = 32);
  void* alloc(size_t size);

 private:
  std::vector<void*> blocks_;
};

}  // namespace testkit
