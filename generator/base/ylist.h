// The intrusive doubly linked list of the generator libraries. Nodes are
// allocated by the code that appends and freed by the code that removes; the
// list operations only link and unlink. Lists never own what their pointer
// elements point to.
#pragma once

#include <cstdint>

#include "gentypes.h"

struct seqlink {
  seqlink* next = nullptr;
  seqlink* prev = nullptr;
};

// A node whose element is a T (a pointer, or an AString held in the node).
template <class T>
struct seqnode : seqlink {
  T element;
  explicit seqnode(const T& e) : element(e) {}
  seqnode* nextNode() const { return static_cast<seqnode*>(next); }
  seqnode* prevNode() const { return static_cast<seqnode*>(prev); }
};

class sequence {
 public:
  int32_t count = 0;
  seqlink* first = nullptr;
  seqlink* last = nullptr;

  void addAsFirst(seqlink* node);
  void addAsLast(seqlink* node);
  void addAsNext(seqlink* node, seqlink* after);       // null after: as addAsLast
  void addAsPrevious(seqlink* node, seqlink* before);  // null before: as addAsFirst
  void unlinkNode(seqlink* node);                      // null: nothing
  seqlink* elementAtPosition(int n) const;             // 1-based; null outside
  bool isEmpty() const { return count == 0; }
};

// A position over one list.
class cursor {
 public:
  explicit cursor(const sequence& list) : list_(&list), current_(list.first) {}
  ABoolean setToPosition(int n);
  ABoolean isValid() const { return current_ != nullptr; }
  seqlink* node() const { return current_; }
  void setToFirst() { current_ = list_->first; }
  void setToNext() {
    if (current_) current_ = current_->next;
  }

 private:
  const sequence* list_;
  seqlink* current_;
};

// The common uses: append a copy as a new node, visit, free every node.
template <class T>
inline void seqAppend(sequence& list, const T& element) {
  list.addAsLast(new seqnode<T>(element));
}
template <class T>
inline seqnode<T>* seqFirst(const sequence& list) {
  return static_cast<seqnode<T>*>(list.first);
}
template <class T>
inline void seqFreeAll(sequence& list) {
  seqlink* n = list.first;
  while (n) {
    seqlink* next = n->next;
    delete static_cast<seqnode<T>*>(n);
    n = next;
  }
  list.count = 0;
  list.first = list.last = nullptr;
}

// The indentation stack of the code writer: a singly linked stack of widths.
struct IndentNode {
  IndentNode* next = nullptr;
  uint32_t width = 0;
};
class IndentStack {
 public:
  ~IndentStack() { clear(); }
  void push(uint32_t width) { top_ = new IndentNode{top_, width}; }
  IndentNode* pop() {  // the caller frees the node; null when empty
    IndentNode* n = top_;
    if (n) top_ = n->next;
    return n;
  }
  IndentNode* top() const { return top_; }
  void clear() {
    while (IndentNode* n = pop()) delete n;
  }

 private:
  IndentNode* top_ = nullptr;
};
