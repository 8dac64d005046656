/*
 * Links and unlinks nodes at either end or beside a given node, keeping first, last and count in
 * step; where a neighbour is missing, the end pointer is updated instead. Nothing is allocated or
 * freed here.
 */
#include "ylist.h"

void sequence::addAsFirst(seqlink* node) {
  node->prev = nullptr;
  node->next = first;
  if (first) first->prev = node;
  else last = node;
  first = node;
  ++count;
}

void sequence::addAsLast(seqlink* node) {
  node->next = nullptr;
  node->prev = last;
  if (last) last->next = node;
  else first = node;
  last = node;
  ++count;
}

void sequence::addAsNext(seqlink* node, seqlink* after) {
  if (!after) return addAsLast(node);
  node->prev = after;
  node->next = after->next;
  // This reads the old after->next, so it has to run before the line that overwrites it with node.
  if (after->next) after->next->prev = node;
  else last = node;
  after->next = node;
  ++count;
}

void sequence::addAsPrevious(seqlink* node, seqlink* before) {
  if (!before) return addAsFirst(node);
  node->next = before;
  node->prev = before->prev;
  if (before->prev) before->prev->next = node;
  else first = node;
  before->prev = node;
  ++count;
}

void sequence::unlinkNode(seqlink* node) {
  if (!node) return;
  if (node->prev) node->prev->next = node->next;
  else first = node->next;
  if (node->next) node->next->prev = node->prev;
  else last = node->prev;
  --count;
}

seqlink* sequence::elementAtPosition(int n) const {
  if (n < 1 || n > count) return nullptr;
  seqlink* p = first;
  for (int i = 1; i < n && p; ++i) p = p->next;
  return p;
}

// A position outside 1 to count leaves the cursor on null, not where it was.
ABoolean cursor::setToPosition(int n) {
  current_ = list_->elementAtPosition(n);
  return current_ != nullptr;
}
