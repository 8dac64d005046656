/*
 * Turns stored records into node objects and edits the tree they form: it adds and removes entries
 * and grafts parts of one navigation database into another. A node reads its record when
 * constructed, create picks the class that fits the type, and edits save changed neighbours back
 * through the root. Edits work on objects freshly read by record number, so an object held by the
 * caller can go stale. The attach functions copy between two databases, calling each other for the
 * row and for the level below, and share one budget of steps so that links forming a ring cannot
 * trap them.
 */
#include <cstring>

#include "messages.h"
#include "nav_db.h"

// Record number 0 means a new entry: it counts as loaded and nothing is read. For other numbers a
// failed read shows only in isLoaded().
Node::Node(RootNode* root, uint32_t recordNumber) : recordNumber(recordNumber), root_(root) {
  if (root) layout_ = root->layout_;
  if (recordNumber == 0) loaded_ = true;
  if (root) load(false);
}

Node::~Node() = default;

void Node::clearStrings() {
  file_.reset();
  title_.reset();
  name_.reset();
}

// A loaded node is read again only when forced. After a failed read the strings are gone and
// isLoaded() is false, but the numeric fields keep their previous values.
bool Node::load(bool force) {
  if (force) loaded_ = false;
  if (loaded_ || this == root_) return true;
  clearStrings();
  if (!root_) return false;
  std::unique_ptr<RecordData> rd = root_->readRecord(recordNumber, false);
  if (!rd) return false;
  const RecordLayout& l = *layout_;
  const unsigned char* b = rd->bytes.data();
  auto field = [&](int i) { return l.fieldWidth[i] ? readUIntLE(b + l.fieldOffset[i], l.fieldWidth[i]) : 0u; };
  type = field(FieldType);
  owner = field(FieldOwner);
  parent = field(FieldParent);
  firstChild = field(FieldFirstChild);
  prevSibling = field(FieldPrevSibling);
  nextSibling = field(FieldNextSibling);
  hashNext = field(FieldHashNext);
  componentNumber = field(FieldComponent);
  depth = uint8_t(field(FieldDepth));
  auto str = [&](unsigned off, unsigned len) -> std::optional<std::string> {
    if (!len) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(b + off));
  };
  file_ = str(rd->fileOffset, rd->fileLength);
  title_ = str(rd->titleOffset, rd->titleLength);
  name_ = str(rd->nameOffset, rd->nameLength);
  storedFileLength = rd->fileLength;
  storedTitleLength = rd->titleLength;
  storedNameLength = rd->nameLength;
  // Extra strings follow the three main ones in index order, and one of length 0 takes up no room.
  // With lengths 5, 0 and 3, extra 0 begins here, extra 1 is absent and extra 2 begins 5 bytes
  // further on.
  unsigned at = l.stringsOffset + rd->fileLength + rd->titleLength + rd->nameLength;
  extras_.clear();
  for (unsigned i = 0; i < l.extraCount; ++i) {
    unsigned len = readUIntLE(b + l.extraLengthsOffset + 2 * i, 2);
    if (len) {
      setExtraString(i, reinterpret_cast<const char*>(b + at));
      at += len;
    }
  }
  loaded_ = true;
  return true;
}

// An index the layout has no room for is ignored without notice.
void Node::setExtraString(unsigned index, const char* text) {
  if (!layout_ || index >= layout_->extraCount || !text) return;
  if (extras_.empty()) extras_.resize(layout_->extraCount);
  extras_[index] = std::string(text);
}

// The pointer belongs to the node and is good only until that string is set again or the node is
// reloaded or destroyed.
const char* Node::extraString(unsigned index) const {
  if (index >= extras_.size() || !extras_[index]) return nullptr;
  return extras_[index]->c_str();
}

void Node::setTitle(const char* text) {
  // The word "notitle" stands for no title, as "nofile" does for files; names have no such word.
  if (!text || !*text || std::strcmp(text, "notitle") == 0) title_.reset();
  else title_ = std::string(text);
}

void Node::setFile(const char* text) {
  if (!text || !*text || std::strcmp(text, "nofile") == 0) file_.reset();
  else file_ = std::string(text);
}

void Node::setName(const char* text) {
  if (!text || !*text) name_.reset();
  else name_ = std::string(text);
}

// The type is known only after a read, so a plain node comes first and a special one reads the
// record a second time. A failed read gives a node that is not loaded, and an unknown type from
// 128 up gives nullptr, so callers check for both.
std::unique_ptr<Node> Node::create(uint32_t recordNumber, RootNode* root) {
  auto plain = std::make_unique<Node>(root, recordNumber);
  if (!plain->loaded_ || plain->type < 128) return plain;
  switch (plain->type) {
    case 128: case 129: return std::make_unique<ProductNode>(root, recordNumber);
    case 192: case 193: return std::make_unique<ComponentNode>(root, recordNumber);
    case 208: case 209: return std::make_unique<LanguageNode>(root, recordNumber);
    default: return nullptr;
  }
}

// Null for a top-level entry: its parent number is 0, and the root is not returned in its place.
std::unique_ptr<Node> Node::parentNode() const { return parent ? create(parent, root_) : nullptr; }
std::unique_ptr<Node> Node::firstChildNode() const {
  return firstChild ? create(firstChild, root_) : nullptr;
}
std::unique_ptr<Node> Node::prevSiblingNode() const {
  return prevSibling ? create(prevSibling, root_) : nullptr;
}
std::unique_ptr<Node> Node::nextSiblingNode() const {
  return nextSibling ? create(nextSibling, root_) : nullptr;
}

// The strings go into fields with other names: the product's name into file, its description into
// title, its directory into name. With record number 0 the object exists in memory only until it
// is saved.
ProductNode::ProductNode(RootNode* root, const char* name, const char* description,
                         const char* directory, bool nls)
    : Node(root, 0) {
  type = nls ? 129 : 128;
  setFile(name);
  setTitle(description);
  setName(directory);
}

ComponentNode::ComponentNode(RootNode* root, const char* name, const char* description,
                             const char* directory, bool nls)
    : Node(root, 0) {
  type = nls ? 193 : 192;
  setFile(name);
  setTitle(description);
  setName(directory);
}

LanguageNode::LanguageNode(RootNode* root, const char* name, const char* description,
                           const char* writablePath, const char* readonlyPath)
    : Node(root, 0) {
  type = 209;
  setFile(name);
  setTitle(description);
  setName(writablePath);
  // Kept only if the layout has at least two extra strings.
  setExtraString(1, readonlyPath);
}

namespace {
// Several objects may stand for one record; before a node's links are
// rewritten they are read again, so a stale object cannot undo other writes.
bool refresh(Node& node) {
  // For the root and for unsaved entries the values in memory count, so nothing is read.
  if (&node == node.root() || node.recordNumber == 0) return true;
  return node.load(true);
}
}  // namespace

// Appends child as the last child and returns 1, or 0 on failure. A parent at depth 255 is refused
// because depth has 8 bits and 256 would wrap to 0.
int Node::addChild(Node& parentNode, Node& child) {
  RootNode* root = parentNode.root_;
  if (!root || !refresh(parentNode) || parentNode.depth == 255) return 0;
  // Hands down the number of the top-level ancestor: a child of top-level entry 40, whose owner is
  // 0, gets owner 40, and so do that child's own children.
  child.owner = parentNode.owner ? parentNode.owner : parentNode.recordNumber;
  child.depth = uint8_t(parentNode.depth + 1);
  child.parent = parentNode.recordNumber;
  std::unique_ptr<Node> last;
  uint32_t steps = root->walkLimit();
  uint32_t n = parentNode.firstChild;
  for (; n && steps > 0; --steps) {
    std::unique_ptr<Node> c = create(n, root);
    if (!c || !c->loaded_) {
      last.reset();
      n = 0;
      break;
    }
    n = c->nextSibling;
    last = std::move(c);
  }
  if (n != 0) return 0;  // the sibling chain loops: no last child to append after
  child.prevSibling = last ? last->recordNumber : 0;
  child.nextSibling = 0;
  // Zero marks the child as new, and the save fills in its number. Links to the child are written
  // only after that, so a failed save leaves the tree as it was.
  child.recordNumber = 0;
  if (!root->saveNode(child) || child.recordNumber == 0) return 0;
  if (!last) {
    parentNode.firstChild = child.recordNumber;
    root->saveLinks(parentNode);
  } else {
    last->nextSibling = child.recordNumber;
    root->saveLinks(*last);
  }
  root->addToHash(child);
  return 1;
}

// Unlinks the entry unless keepLinks is set, then marks it and its subtree as removed. Of the
// siblings A, B, C, removing B makes A and C neighbours; with withFollowingSiblings A becomes the
// last one and C is marked too.
void Node::remove(Node& node, bool withFollowingSiblings, bool keepLinks) {
  RootNode* root = node.root_;
  if (!root || &node == root) return;
  if (!refresh(node)) return;
  if (!keepLinks) {
    // With the following siblings gone too, nothing comes after the node's place.
    uint32_t replacement = withFollowingSiblings ? 0 : node.nextSibling;
    // Whatever points at the entry has to change: the previous sibling or, for a first child, the
    // parent, which is the root when the number is 0.
    if (node.prevSibling) {
      if (auto prev = create(node.prevSibling, root)) {
        prev->nextSibling = replacement;
        root->saveLinks(*prev);
      }
    } else if (node.parent) {
      if (auto parent = create(node.parent, root)) {
        parent->firstChild = replacement;
        root->saveLinks(*parent);
      }
    } else {
      root->setFirstChild(replacement);
      root->saveLinks(*root);
    }
    if (!withFollowingSiblings && node.nextSibling) {
      if (auto next = create(node.nextSibling, root)) {
        next->prevSibling = node.prevSibling;
        root->saveLinks(*next);
      }
    }
  }
  // Only type changes, so the removed records keep their links; returning true keeps the walk
  // going.
  auto markRemoved = [&](Node& n) {
    n.type = kTypeRemoved;
    root->saveLinks(n);
    return true;
  };
  if (node.firstChild) root->visitTree(node.firstChild, true, markRemoved);
  if (withFollowingSiblings && node.nextSibling) root->visitTree(node.nextSibling, true, markRemoved);
  node.type = kTypeRemoved;
  root->saveLinks(node);
}

// ---- attach and merge ----

namespace {

// Shared by one whole attach operation across its recursion: steps limits the entries handled, and
// level stops the descent at 256.
struct AttachBudget {
  long steps;
  int level = 0;
};

// Copying a database into itself would add records to the very tree being walked, so the attach
// functions refuse it. Two roots with the same path count as one database, except for
// "control/nav.toc", a member name that different archives can share.
bool sameDatabase(const Node& a, const Node& b) {
  if (a.root() == b.root()) return true;
  return a.root() && b.root() && !a.root()->fileName().empty() &&
         a.root()->fileName() == b.root()->fileName() &&
         a.root()->fileName() != "control/nav.toc";
}

// A copy of source written as a new record of target's database.
std::unique_ptr<Node> writeCopy(RootNode* targetRoot, const Node& source, uint8_t depth,
                                uint32_t parent, uint32_t owner, uint32_t prev, uint32_t next) {
  // type stays 0, so a copied placement entry becomes an ordinary one. firstChild stays 0 too,
  // because the source's record numbers mean nothing in the target. Extra strings are not copied,
  // and the neighbours' links are left to the caller.
  auto copy = std::make_unique<Node>(targetRoot, 0);
  copy->setFile(source.file() ? source.file()->c_str() : nullptr);
  std::optional<std::string> t = source.storedTitle();
  copy->setTitle(t ? t->c_str() : nullptr);
  copy->setName(source.name() ? source.name()->c_str() : nullptr);
  copy->componentNumber = source.componentNumber;
  copy->depth = depth;
  copy->parent = parent;
  copy->owner = owner;
  copy->prevSibling = prev;
  copy->nextSibling = next;
  // Unlike addChild, this does not call addToHash; the change is noted in hashState alone.
  targetRoot->hashState = 2;
  if (!targetRoot->saveNode(*copy) || copy->recordNumber == 0) return nullptr;
  return copy;
}

// holder owns the node the reference may point to, so it has to live as long as the reference is
// used.
Node& parentOf(Node& node, std::unique_ptr<Node>& holder) {
  if (node.parent == 0) return *node.root();
  holder = Node::create(node.parent, node.root());
  return holder ? *holder : *node.root();
}

void attachUnderImpl(AttachBudget& b, Node& target, Node& source, bool merge);

// Works along the source row, keeping its place in the target row. Example with merge: target row
// A, C, attached after A, and source row X, C, Y. X has no match and goes after A; C matches, so
// only its children are merged; Y goes after C. The result is A, X, C, Y.
void attachAfterImpl(AttachBudget& b, Node& target, std::unique_ptr<Node> source, bool merge) {
  RootNode* root = target.root();
  std::unique_ptr<Node> current;  // holds the sibling we attach after, when not target
  Node* after = &target;
  while (source && source->isLoaded() && b.steps-- > 0) {
    if (sameDatabase(target, *source)) {
      showError(40);
      return;
    }
    std::unique_ptr<Node> match = merge ? Node::findMatchingSibling(*after, *source) : nullptr;
    if (!match) {
      if (after->depth == 0) return;  // the root has no siblings
      std::unique_ptr<Node> copy = writeCopy(root, *source, after->depth, after->parent,
                                             after->owner, after->recordNumber, after->nextSibling);
      if (!copy) return;
      // The copy was written with both of its links; now the neighbours on either side are turned
      // to it.
      if (after->nextSibling) {
        if (auto next = Node::create(after->nextSibling, root)) {
          next->prevSibling = copy->recordNumber;
          root->saveLinks(*next);
        }
      }
      after->nextSibling = copy->recordNumber;
      root->saveLinks(*after);
      if (source->firstChild) {
        // Passing the first child is enough, as attachUnderImpl takes its siblings along. The copy
        // has no children to match yet, hence merge is false.
        if (auto child = Node::create(source->firstChild, source->root())) {
          ++b.level;
          if (b.level < 256) attachUnderImpl(b, *copy, *child, false);
          --b.level;
        }
      }
      current = std::move(copy);
    } else {
      if (source->firstChild) {
        if (auto child = Node::create(source->firstChild, source->root())) {
          ++b.level;
          if (b.level < 256) attachUnderImpl(b, *match, *child, true);
          --b.level;
        }
      }
      current = std::move(match);
      merge = true;
    }
    // The object after pointed to may just have been destroyed by the assignment to current, so it
    // is set again before the next round.
    after = current.get();
    source = source->nextSiblingNode();
  }
}

// Puts source, its following siblings and their subtrees under target. An empty target takes
// source as its first child; otherwise the row is merged if source has a match there, or appended
// after the last child.
void attachUnderImpl(AttachBudget& b, Node& target, Node& source, bool merge) {
  if (sameDatabase(target, source)) {
    showError(40);
    return;
  }
  if (b.steps-- <= 0 || !source.isLoaded()) return;
  RootNode* root = target.root();
  if (target.depth == 255) return;
  if (!refresh(target)) return;
  if (target.firstChild == 0) {
    // Gives 0 under the root, the target's own number under a top-level entry, and the inherited
    // owner further down, in line with addChild.
    uint32_t owner = target.depth < 2 ? target.recordNumber : target.owner;
    std::unique_ptr<Node> copy =
        writeCopy(root, source, uint8_t(target.depth + 1), target.recordNumber, owner, 0, 0);
    if (!copy) return;
    if (&target == root) root->setFirstChild(copy->recordNumber);
    else target.firstChild = copy->recordNumber;
    root->saveLinks(target);
    if (source.firstChild) {
      if (auto child = Node::create(source.firstChild, source.root())) {
        ++b.level;
        if (b.level < 256) attachUnderImpl(b, *copy, *child, false);
        --b.level;
      }
    }
    attachAfterImpl(b, *copy, source.nextSiblingNode(), false);
    return;
  }
  std::unique_ptr<Node> first = Node::create(target.firstChild, root);
  std::unique_ptr<Node> match =
      (merge && first) ? Node::findMatchingSibling(*first, source) : nullptr;
  if (!match) {
    // When the first source entry has no match, the whole row is appended with merge off, so its
    // later entries are not compared either.
    std::unique_ptr<Node> last = Node::lastChild(target);
    if (!last) return;
    // attachAfterImpl takes ownership of its source, but this one belongs to the caller, so the
    // record is read into an object of its own.
    std::unique_ptr<Node> self = Node::create(source.recordNumber, source.root());
    attachAfterImpl(b, *last, std::move(self), false);
    return;
  }
  if (source.firstChild) {
    if (auto child = Node::create(source.firstChild, source.root())) {
      ++b.level;
      if (b.level < 256) attachUnderImpl(b, *match, *child, true);
      --b.level;
    }
  }
  if (std::unique_ptr<Node> last = Node::lastChild(target))
    attachAfterImpl(b, *last, source.nextSiblingNode(), true);
}

AttachBudget budgetFor(const Node& source) {
  AttachBudget b;
  // Without a root the budget is 0 and nothing is copied.
  b.steps = source.root() ? long(source.root()->walkLimit()) : 0;
  return b;
}

}  // namespace

void Node::attachUnder(Node& target, Node& source, bool merge) {
  AttachBudget b = budgetFor(source);
  attachUnderImpl(b, target, source, merge);
}

void Node::attachAfter(Node& target, Node* source, bool merge) {
  if (!source) return;
  if (sameDatabase(target, *source)) {
    showError(40);
    return;
  }
  // attachAfterImpl uses the target's links as they are in memory, so they are refreshed here;
  // attachUnderImpl does this itself.
  if (!refresh(target)) return;
  AttachBudget b = budgetFor(*source);
  attachAfterImpl(b, target, create(source->recordNumber, source->root()), merge);
}

// Puts the row that starts at source in front of target. If target has a previous sibling, that
// equals attaching after it; only a target that is first in its row needs the later steps.
void Node::attachBefore(Node& target, Node& source) {
  if (sameDatabase(target, source)) {
    showError(40);
    return;
  }
  RootNode* root = target.root();
  if (!root || &target == root || !refresh(target)) return;
  AttachBudget b = budgetFor(source);
  if (target.prevSibling) {
    if (auto prev = create(target.prevSibling, root))
      attachAfterImpl(b, *prev, create(source.recordNumber, source.root()), true);
    return;
  }
  // An equal entry in target's row takes the children, and the rest of the source row goes on
  // behind that entry, not in front of target.
  if (std::unique_ptr<Node> match = findMatchingSibling(target, source)) {
    if (source.firstChild)
      if (auto child = create(source.firstChild, source.root())) attachUnderImpl(b, *match, *child, true);
    attachAfterImpl(b, *match, source.nextSiblingNode(), true);
    return;
  }
  // The copy becomes the first of the row, with target next. Without matches, source row X, Y and
  // target T end up as X, Y, T, since Y is then attached after X.
  std::unique_ptr<Node> copy = writeCopy(root, source, target.depth, target.parent, target.owner,
                                         0, target.recordNumber);
  if (!copy) return;
  target.prevSibling = copy->recordNumber;
  root->saveLinks(target);
  std::unique_ptr<Node> holder;
  Node& parent = parentOf(target, holder);
  if (&parent == root) root->setFirstChild(copy->recordNumber);
  else parent.firstChild = copy->recordNumber;
  root->saveLinks(parent);
  if (source.firstChild)
    if (auto child = create(source.firstChild, source.root())) attachUnderImpl(b, *copy, *child, false);
  attachAfterImpl(b, *copy, source.nextSiblingNode(), true);
}

// Brings the children of a placement entry to target; the entry itself is not copied. One without
// children borrows those of a later placement entry in its row, so several in succession can share
// one list. An entry of another type in between ends the search, and nothing is merged.
void Node::mergePlacement(Node& target, Node& placement) {
  RootNode* proot = placement.root();
  if (!proot) return;
  std::unique_ptr<Node> p = create(placement.recordNumber, proot);
  uint32_t steps = proot->walkLimit();
  while (p && p->isLoaded() && p->firstChild == 0 && steps-- > 0) {
    uint32_t next = p->nextSibling;
    p = next ? create(next, proot) : nullptr;
    if (p && (p->type < 1 || p->type > 3)) p.reset();
  }
  if (!p || !p->isLoaded() || p->firstChild == 0) return;
  std::unique_ptr<Node> child = create(p->firstChild, proot);
  if (!child) return;
  // The type of the entry passed in decides, not that of the entry whose children are used.
  switch (placement.type) {
    case 1: attachBefore(target, *child); break;
    case 2: attachAfter(target, child.get(), true); break;
    case 3: attachUnder(target, *child, true); break;
    default: break;
  }
}

// Looks through start, its subtree and its following siblings with theirs; from the root, through
// the whole tree. skip is compared by record number, so another object for the same record works
// as well.
std::unique_ptr<Node> Node::findPlacement(Node& start, const Node* skip) {
  RootNode* root = start.root();
  if (!root) return nullptr;
  uint32_t found = 0;
  uint32_t skipNumber = skip ? skip->recordNumber : 0;
  uint32_t from = &start == root ? root->firstChild : start.recordNumber;
  root->visitTree(from, true, [&](Node& n) {
    if (n.recordNumber != skipNumber && n.type >= 1 && n.type <= 3) {
      found = n.recordNumber;
      return false;
    }
    return true;
  });
  return found ? create(found, root) : nullptr;
}

// Searches the whole row of node, node included, for an entry with candidate's file and title. Two
// missing files count as equal, but a candidate without a title matches nothing. Only strings are
// compared, so candidate may come from another database.
std::unique_ptr<Node> Node::findMatchingSibling(const Node& node, const Node& candidate) {
  RootNode* root = node.root();
  if (!root) return nullptr;
  uint32_t first;
  if (&node == root) return nullptr;
  if (node.parent == 0) {
    first = root->firstChild;
  } else {
    std::unique_ptr<Node> parent = create(node.parent, root);
    if (!parent || !parent->isLoaded()) return nullptr;
    first = parent->firstChild;
  }
  std::optional<std::string> wantTitle = candidate.storedTitle();
  if (!wantTitle) return nullptr;
  uint32_t steps = root->walkLimit();
  for (uint32_t n = first; n && steps-- > 0;) {
    std::unique_ptr<Node> s = create(n, root);
    if (!s || !s->isLoaded()) return nullptr;
    if (s->file() == candidate.file() && s->storedTitle() == wantTitle) return s;
    n = s->nextSibling;
  }
  return nullptr;
}

// Starts from firstChild as held in memory, so node must be up to date. A child that cannot be
// read ends the walk, and the one before it is returned.
std::unique_ptr<Node> Node::lastChild(const Node& node) {
  RootNode* root = node.root();
  if (!root) return nullptr;
  std::unique_ptr<Node> last;
  uint32_t steps = root->walkLimit();
  for (uint32_t n = node.firstChild; n && steps-- > 0;) {
    std::unique_ptr<Node> c = create(n, root);
    if (!c || !c->isLoaded()) break;
    n = c->nextSibling;
    last = std::move(c);
  }
  return last;
}

// An entry without a next sibling is itself the last and comes back as a new object; otherwise the
// parent's row is walked from its start.
std::unique_ptr<Node> Node::lastSibling(const Node& node) {
  RootNode* root = node.root();
  if (!root || &node == root) return nullptr;
  if (node.nextSibling == 0) return create(node.recordNumber, root);
  if (node.parent == 0) return lastChild(*root);
  std::unique_ptr<Node> parent = create(node.parent, root);
  return parent ? lastChild(*parent) : nullptr;
}

// Writes the copy with parent, owner and depth set but changes no other record. The caller has to
// link it from the parent or a sibling, or a walk over the tree will not reach it.
std::unique_ptr<Node> Node::copyTo(Node& targetParentSide, const Node& source) {
  RootNode* root = targetParentSide.root();
  if (!root) return nullptr;
  uint32_t owner = targetParentSide.depth < 2 ? targetParentSide.recordNumber
                                              : targetParentSide.owner;
  return writeCopy(root, source, uint8_t(targetParentSide.depth + 1),
                   targetParentSide.recordNumber, owner, 0, 0);
}
