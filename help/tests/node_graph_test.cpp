/*
 * Builds small trees of records in files under a TempDir and checks how Node and RootNode link,
 * find, remove and merge them. Nodes mostly go in through the helper add, which also hands back
 * the Node object, and whole trees are compared through shape, which reads the records back. A
 * Node object can fall behind its record once another object changes the links, so tests read it
 * again with Node::create or load(true) where current links matter. Some tests also close the file
 * and reopen it with RootNode::Read to show that a change was stored.
 */
#include <gtest/gtest.h>

#include <map>

#include "helplib.h"
#include "test_util.h"

namespace {

// RootNode takes the address of a layout, so these objects must outlive the databases opened with
// them; at namespace scope they do.
const RecordLayout kNav = RecordLayout::navigationFile();
const RecordLayout kHelp = RecordLayout::helpDatabase();

// Record number 0 stands for a node that has no record yet; addChild must have returned 1 before
// recordNumber can be used. The parent object is updated too, so top->firstChild is right without
// a reload.
std::unique_ptr<Node> add(Node& parent, const char* file, const char* title) {
  auto n = std::make_unique<Node>(parent.root(), 0);
  n->setFile(file);
  n->setTitle(title);
  EXPECT_EQ(Node::addChild(parent, *n), 1);
  return n;
}

// The tree as text: "title(child,child),title" in sibling order.
std::string shape(RootNode& db, uint32_t first) {
  std::string out;
  // Caps one sibling chain at 1000 nodes, so that links forming a ring give a wrong string instead
  // of a test that hangs. A recursive call for children starts its own count.
  uint32_t guard = 1000;
  for (uint32_t n = first; n && guard--;) {
    auto node = Node::create(n, &db);
    if (!node) break;
    if (!out.empty()) out += ",";
    out += node->storedTitle() ? *node->storedTitle() : "-";
    if (node->firstChild) out += "(" + shape(db, node->firstChild) + ")";
    n = node->nextSibling;
  }
  return out;
}

}  // namespace

TEST(NodeGraph, OwnersDepthsAndLinks) {
  TempDir dir;
  RootNode db(dir.file("nav.toc").c_str(), &kNav, RootNode::Create);
  auto top = add(db, "top.htm", "top");
  auto child = add(*top, "c.htm", "c");
  auto grandchild = add(*child, "g.htm", "g");
  auto second = add(*top, "d.htm", "d");
  // The owner is the record of the top-level ancestor, not of the parent: grandchild sits under
  // child but is owned by top, and top itself has 0. Depth counts from 1 at the top, hence 3 for
  // grandchild.
  EXPECT_EQ(top->owner, 0u);
  EXPECT_EQ(child->owner, top->recordNumber);
  EXPECT_EQ(grandchild->owner, top->recordNumber);
  EXPECT_EQ(grandchild->depth, 3);
  EXPECT_EQ(top->firstChild, child->recordNumber);
  // second was linked behind child after the child object was filled, so the link is checked on a
  // fresh copy.
  auto reread = Node::create(child->recordNumber, &db);
  EXPECT_EQ(reread->nextSibling, second->recordNumber);
  EXPECT_EQ(second->prevSibling, child->recordNumber);
  EXPECT_EQ(Node::lastChild(*top)->recordNumber, second->recordNumber);
  EXPECT_EQ(Node::lastSibling(*reread)->recordNumber, second->recordNumber);
  EXPECT_EQ(reread->parentNode()->recordNumber, top->recordNumber);
  EXPECT_EQ(shape(db, db.firstChild), "top(c(g),d)");
  db.close();
}

TEST(NodeGraph, StringSettersAndFactory) {
  TempDir dir;
  std::string path = dir.file("rkqelp.cfg");
  RootNode db(path.c_str(), &kHelp, RootNode::Create);
  Node n(&db, 0);
  // setTitle and setFile turn "notitle" and "nofile" into no value at all, while setName keeps
  // "notitle" as an ordinary name.
  n.setTitle("notitle");
  EXPECT_FALSE(n.storedTitle());
  n.setName("notitle");
  EXPECT_EQ(*n.name(), "notitle");
  n.setFile("nofile");
  EXPECT_FALSE(n.file());

  struct Case {
    uint32_t type;
    const char* cls;  // expected class, nullptr for none
  } cases[] = {{0, "Node"}, {4, "Node"}, {128, "Product"}, {129, "Product"}, {130, nullptr},
               {192, "Component"}, {193, "Component"}, {208, "Language"}, {209, "Language"},
               {255, nullptr}};
  for (const Case& c : cases) {
    auto e = std::make_unique<Node>(&db, 0);
    e->setFile(("t" + std::to_string(c.type)).c_str());
    // Must be set before addChild writes the record, because create picks the class from the
    // stored type. 128 gives a ProductNode, while 130 gives no object.
    e->type = c.type;
    ASSERT_EQ(Node::addChild(db, *e), 1);
    auto made = Node::create(e->recordNumber, &db);
    if (!c.cls) {
      EXPECT_EQ(made, nullptr) << c.type;
      continue;
    }
    ASSERT_NE(made, nullptr) << c.type;
    EXPECT_EQ(made->type, c.type);
    std::string cls = dynamic_cast<ProductNode*>(made.get())     ? "Product"
                      : dynamic_cast<ComponentNode*>(made.get()) ? "Component"
                      : dynamic_cast<LanguageNode*>(made.get())  ? "Language"
                                                                 : "Node";
    EXPECT_EQ(cls, c.cls) << c.type;
  }
  // A null result means a type without a class. A record that cannot be read still yields an
  // object, of type 0, so callers have to ask isLoaded as well.
  auto unreadable = Node::create(999, &db);
  ASSERT_NE(unreadable, nullptr);
  EXPECT_FALSE(unreadable->isLoaded());
  EXPECT_EQ(unreadable->type, 0u);
  db.close();
}

TEST(NodeGraph, RemovingTheRootsFirstChildRewritesTheHeader) {
  TempDir dir;
  std::string path = dir.file("nav.toc");
  uint32_t second, first, grandchild;
  {
    // The inner block closes the database before the file is read as plain bytes and opened a
    // second time.
    RootNode db(path.c_str(), &kNav, RootNode::Create);
    auto a = add(db, "a.htm", "a");
    grandchild = add(*a, "a1.htm", "a1")->recordNumber;
    first = a->recordNumber;
    auto b = add(db, "b.htm", "b");
    second = b->recordNumber;
    Node::remove(*a, false, false);
    db.close();
  }
  std::string bytes = readFile(path);
  // The root's first child is kept in the file as four little-endian bytes at offset 1024. With a
  // gone, b's number has to be there, or a reopened tree would start at a removed record.
  EXPECT_EQ(readUIntLE(reinterpret_cast<const unsigned char*>(bytes.data()) + 1024, 4), second);
  RootNode db(path.c_str(), &kNav, RootNode::Read);
  EXPECT_EQ(shape(db, db.firstChild), "b");
  EXPECT_EQ(Node::create(second, &db)->prevSibling, 0u);
  // Removal marks a record and leaves it readable by number; findByName no longer returns it.
  EXPECT_EQ(Node::create(first, &db)->type, kTypeRemoved);
  EXPECT_EQ(Node::create(grandchild, &db)->type, kTypeRemoved);  // the subtree went too
  EXPECT_EQ(db.findByName("a1.htm", -1), nullptr);
  EXPECT_NE(db.findByName("b.htm", -1), nullptr);
}

TEST(NodeGraph, RemoveWithFollowingSiblings) {
  TempDir dir;
  RootNode db(dir.file("nav.toc").c_str(), &kNav, RootNode::Create);
  auto p = add(db, "p.htm", "p");
  auto x = add(*p, "x.htm", "x");
  auto y = add(*p, "y.htm", "y");
  auto z = add(*p, "z.htm", "z");
  // z was linked after y was created, so y is loaded again to know its next sibling before the
  // removal.
  y->load(true);
  // With true as second argument the siblings that follow go too: from p(x,y,z) both y and z
  // vanish. The test above passes false, and there b survives the removal of a.
  Node::remove(*y, true, false);
  EXPECT_EQ(shape(db, db.firstChild), "p(x)");
  EXPECT_EQ(Node::create(z->recordNumber, &db)->type, kTypeRemoved);
  db.close();
}

TEST(NodeGraph, AttachWithinOneDatabaseIsRefused) {
  TempDir dir;
  std::string path = dir.file("nav.toc");
  RootNode db(path.c_str(), &kNav, RootNode::Create);
  auto a = add(db, "a.htm", "a");
  auto b = add(db, "b.htm", "b");
  // The file is compared byte for byte, so a refused call may not leave even a half-made link
  // behind.
  std::string before = readFile(path);
  for (int variant = 0; variant < 3; ++variant) {
    // Capture starts anew for each variant, so the message must come exactly once from each of the
    // three calls.
    testing::internal::CaptureStdout();
    if (variant == 0) Node::attachUnder(*a, *b, true);
    if (variant == 1) Node::attachAfter(*a, b.get(), false);
    if (variant == 2) Node::attachBefore(*a, *b);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Tried to attach two nodes from same database!\n");
  }
  EXPECT_EQ(readFile(path), before);
  db.close();
}

TEST(NodeGraph, MergingCopiesOnlyNewDescendants) {
  TempDir dir;
  RootNode target(dir.file("target.toc").c_str(), &kNav, RootNode::Create);
  auto t1 = add(target, "one.htm", "One");
  add(*t1, "one-a.htm", "A");
  add(target, "two.htm", "Two");

  RootNode source(dir.file("source.toc").c_str(), &kNav, RootNode::Create);
  auto s1 = add(source, "one.htm", "One");
  add(*s1, "one-a.htm", "A");
  auto s1b = add(*s1, "one-b.htm", "B");
  s1b->componentNumber = 7;
  // componentNumber was changed after add had written the record, so it needs its own save to
  // reach the merge.
  source.saveNode(*s1b);
  auto s2 = add(source, "two.htm", "Two");
  add(*s2, "two-a.htm", "TA");
  add(source, "three.htm", "Three");

  // Passing the first top-level node is enough: the merge goes on to its siblings, which is how
  // Two and Three are handled. One, A and Two exist in the target already and are not doubled; B,
  // TA and Three are copied.
  auto sourceFirst = Node::create(source.firstChild, &source);
  Node::attachUnder(target, *sourceFirst, true);
  EXPECT_EQ(shape(target, target.firstChild), "One(A,B),Two(TA),Three");
  EXPECT_EQ(target.hashState, 2);
  target.close();
  source.close();

  RootNode reread(dir.file("target.toc").c_str(), &kNav, RootNode::Read);
  auto b = reread.findByName("one-b.htm", 2);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->componentNumber, 7u);
  // The copy's owner must be a record number of the target, not the number it had in the source.
  EXPECT_EQ(b->owner, reread.firstChild);
  auto three = reread.findByName("three.htm", 1);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->owner, 0u);
}

TEST(NodeGraph, AttachWithoutMergeAndBefore) {
  TempDir dir;
  RootNode target(dir.file("target.toc").c_str(), &kNav, RootNode::Create);
  auto t1 = add(target, "one.htm", "One");
  RootNode source(dir.file("source.toc").c_str(), &kNav, RootNode::Create);
  auto s1 = add(source, "one.htm", "One");
  add(*s1, "x.htm", "X");

  auto first = Node::create(source.firstChild, &source);
  Node::attachUnder(target, *first, false);  // no merge: appended as a duplicate
  EXPECT_EQ(shape(target, target.firstChild), "One,One(X)");

  RootNode other(dir.file("other.toc").c_str(), &kNav, RootNode::Create);
  auto o = add(other, "zero.htm", "Zero");
  // The copy of One was appended behind t1 through other objects, so t1 is refreshed before its
  // links are changed.
  t1->load(true);
  // t1 is the first top-level node, so inserting before it also has to move the root's firstChild
  // to the new record.
  Node::attachBefore(*t1, *o);
  EXPECT_EQ(shape(target, target.firstChild), "Zero,One,One(X)");
  target.close();
  RootNode reread(dir.file("target.toc").c_str(), &kNav, RootNode::Read);
  EXPECT_EQ(shape(reread, reread.firstChild), "Zero,One,One(X)");
  source.close();
  other.close();
}

TEST(NodeGraph, PlacementEntries) {
  TempDir dir;
  RootNode target(dir.file("target.toc").c_str(), &kNav, RootNode::Create);
  auto t1 = add(target, "one.htm", "One");
  RootNode source(dir.file("source.toc").c_str(), &kNav, RootNode::Create);
  auto plain = add(source, "plain.htm", "Plain");
  auto place = std::make_unique<Node>(&source, 0);
  place->setFile("one.htm");
  place->setTitle("after one");
  place->type = 2;
  ASSERT_EQ(Node::addChild(source, *place), 1);
  add(*place, "new.htm", "New");

  // The search starts at plain and passes over it, since its type was not set to 2. Passing the
  // last hit as second argument continues behind it, and null then means there are no more.
  auto found = Node::findPlacement(*plain, nullptr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->recordNumber, place->recordNumber);
  EXPECT_EQ(Node::findPlacement(*plain, found.get()), nullptr);
  // The placement node itself is not copied: its child New lands as the sibling after t1, and
  // "after one" does not show up in the target.
  Node::mergePlacement(*t1, *found);
  EXPECT_EQ(shape(target, target.firstChild), "One,New");
  target.close();
  source.close();
}
