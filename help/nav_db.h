// Navigation databases: one binary file holding a tree of entries with a hash
// index over their keys. Two layouts share the format: the help database
// (products, languages, components) and navigation files (tables of contents).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "stdio_file.h"

// Describes where each part of a record and of the file lies, so that one set of reading code
// serves both layouts. Nodes keep a bare pointer to it, so a layout must outlive the roots and
// nodes that use it.
struct RecordLayout {
  unsigned unitSize = 16;
  unsigned markWidth = 2;
  // Widths in bytes, indexed by RecordField. They add up to 32, and the 2-byte mark brings that to
  // 34, the default stringsOffset. A width of 0 means the layout lacks the field; Node::load then
  // gives it the value 0.
  unsigned fieldWidth[12] = {1, 3, 4, 4, 4, 4, 4, 2, 1, 2, 2, 1};
  unsigned fieldOffset[12] = {};
  unsigned extraLengthsOffset = 0;
  unsigned extraCount = 0;
  unsigned stringsOffset = 34;
  // 256 chains times a slotWidth of 4 bytes makes 1024, so a change to one must be matched in the
  // other.
  unsigned hashTableSize = 1024;
  unsigned slotWidth = 4;
  unsigned firstRecordOffset = 1028;

  RecordLayout() { computeOffsets(); }
  void computeOffsets();
  static RecordLayout navigationFile();
  static RecordLayout helpDatabase();
};

// Field numbers of a record, in record order.
enum RecordField {
  // The order is part of the file format: these numbers index fieldWidth and fieldOffset, so an
  // entry inserted in the middle shifts the ones after it.
  FieldType = 0, FieldOwner, FieldParent, FieldFirstChild, FieldPrevSibling, FieldNextSibling,
  FieldHashNext, FieldComponent, FieldDepth, FieldFileLength, FieldTitleLength, FieldNameLength
};

constexpr uint32_t kRecordMark = 0xC03D;
// Types 1 to 3 mark placement entries (before, after, under), and create treats 128 and up as
// product, component or language records. The value 4 lies outside both ranges, so findPlacement
// passes over a removed entry.
constexpr uint32_t kTypeRemoved = 4;

uint8_t nameHash(const char* text);
uint32_t readUIntLE(const unsigned char* bytes, unsigned width);
void writeUIntLE(unsigned char* bytes, uint32_t value, unsigned width);

// One record as read: the bytes, and where its strings lie in them (0 = absent).
struct RecordData {
  std::vector<unsigned char> bytes;
  unsigned fileOffset = 0, titleOffset = 0, nameOffset = 0;
  unsigned fileLength = 0, titleLength = 0, nameLength = 0;
};

class RootNode;

// An entry in memory. It refers to its neighbours by record number, and the getters for them read
// a new object from the database on each call. Two objects can therefore stand for one record, and
// a change in one reaches the other only through a save and a load(true).
class Node {
public:
  Node(RootNode* root, uint32_t recordNumber);
  virtual ~Node();
  // Code tells the root from an ordinary entry by comparing addresses, so a copied root would no
  // longer be taken for the root.
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Virtual operations in slot order.
  virtual int stringsChanged() const { return 0; }
  virtual bool load(bool force);
  virtual std::optional<std::string> title() const { return title_; }
  virtual void setFirstChild(uint32_t record) { firstChild = record; }
  // Table-of-contents views of the navigation CGI (toc_view.h): render
  // collects the rows of the node's view through the hooks that follow it.
  virtual void render(int flag);
  virtual void emitPreviousSiblings();
  virtual void emitNextSiblings();
  virtual void emitAncestors();
  virtual void emitAncestorsNextSiblings();
  virtual void emitChildren();
  virtual void emitOwnRow();
  virtual void emitSiblingRow();
  virtual void setExtraString(unsigned index, const char* text);
  virtual const char* extraString(unsigned index) const;

  static std::unique_ptr<Node> create(uint32_t recordNumber, RootNode* root);
  std::unique_ptr<Node> parentNode() const;
  std::unique_ptr<Node> firstChildNode() const;
  std::unique_ptr<Node> prevSiblingNode() const;
  std::unique_ptr<Node> nextSiblingNode() const;
  RootNode* root() const { return root_; }
  const RecordLayout* layout() const { return layout_; }

  void setTitle(const char* text);
  void setFile(const char* text);
  void setName(const char* text);
  const std::optional<std::string>& file() const { return file_; }
  const std::optional<std::string>& name() const { return name_; }
  // Reads title_ directly, past the virtual title(), which answers "Root node" for the root.
  // Copying and matching use this one.
  const std::optional<std::string>& storedTitle() const { return title_; }
  bool isLoaded() const { return loaded_; }

  static int addChild(Node& parent, Node& child);
  static void remove(Node& node, bool withFollowingSiblings, bool keepLinks);
  static void attachUnder(Node& target, Node& source, bool merge);
  static void attachAfter(Node& target, Node* source, bool merge);
  static void attachBefore(Node& target, Node& source);
  static void mergePlacement(Node& target, Node& placement);
  static std::unique_ptr<Node> findPlacement(Node& start, const Node* skip);
  static std::unique_ptr<Node> findMatchingSibling(const Node& node, const Node& candidate);
  static std::unique_ptr<Node> lastSibling(const Node& node);
  static std::unique_ptr<Node> lastChild(const Node& node);
  static std::unique_ptr<Node> copyTo(Node& targetParentSide, const Node& source);

  // Record fields (record numbers as 32-bit values).
  uint32_t recordNumber = 0;
  // In the links 0 means none, and a parent of 0 means the entry stands directly under the root.
  // The add and attach code puts the number of the top-level ancestor in owner.
  uint32_t type = 0, owner = 0, parent = 0, firstChild = 0, prevSibling = 0, nextSibling = 0,
           hashNext = 0, componentNumber = 0;
  uint8_t depth = 0;
  // Lengths as of the last load. setTitle, setFile and setName leave them alone, so they can
  // differ from the strings now held.
  unsigned storedFileLength = 0, storedTitleLength = 0, storedNameLength = 0;
  int32_t stringsChangedFlag = 0;

protected:
  // Reads nothing and leaves root_ and layout_ null, so the root's own constructor has to fill
  // them in.
  Node() = default;  // for the root
  void clearStrings();
  // Not owned: the root has to outlive the nodes created from it.
  RootNode* root_ = nullptr;
  const RecordLayout* layout_ = nullptr;
  bool loaded_ = false;
  std::optional<std::string> file_, title_, name_;
  std::vector<std::optional<std::string>> extras_;
  friend class RootNode;
};

// The empty overrides keep a product's own row and those of its siblings out of a view; its part
// in a view comes from emitChildren.
class ProductNode : public Node {
public:
  ProductNode(RootNode* root, uint32_t recordNumber) : Node(root, recordNumber) {}
  ProductNode(RootNode* root, const char* name, const char* description, const char* directory,
              bool nls);
  int stringsChanged() const override { return productStringsChanged; }
  void emitPreviousSiblings() override {}
  void emitNextSiblings() override {}
  void emitChildren() override;
  void emitOwnRow() override {}
  void emitSiblingRow() override {}
  // Reported by stringsChanged() in place of the stringsChangedFlag that components and languages
  // use.
  int32_t productStringsChanged = 0;
};

class ComponentNode : public Node {
public:
  ComponentNode(RootNode* root, uint32_t recordNumber) : Node(root, recordNumber) {}
  ComponentNode(RootNode* root, const char* name, const char* description,
                const char* directory, bool nls);
  int stringsChanged() const override { return stringsChangedFlag; }
  void emitOwnRow() override;      // the component opened into its navigation file
  void emitSiblingRow() override;  // the component closed
};

class LanguageNode : public Node {
public:
  LanguageNode(RootNode* root, uint32_t recordNumber) : Node(root, recordNumber) {}
  LanguageNode(RootNode* root, const char* name, const char* description,
               const char* writablePath, const char* readonlyPath);
  int stringsChanged() const override { return stringsChangedFlag; }
  void emitChildren() override;
  void emitOwnRow() override {}
  void emitSiblingRow() override {}
};

// Raised when an archive's navigation file is opened for writing.
class ArchiveDatabaseError : public std::runtime_error {
public:
  // The base class is initialised before the members, so the message is built from path before its
  // text is moved into the member of the same name.
  explicit ArchiveDatabaseError(std::string path)
      : std::runtime_error("an archive's navigation file cannot be written: " + path),
        path(std::move(path)) {}
  std::string path;
};

// The open database and, at the same time, the node above the top-level entries: its firstChild is
// the first of them. A subclass changes where the bytes live by overriding readAt, writeAt,
// storageSize and prepareWrite.
class RootNode : public Node {
public:
  enum Mode { Read = 0, Update = 1, UpdateOnly = 2, Create = 3 };
  RootNode(const char* path, const RecordLayout* layout, int mode);
  ~RootNode() override;

  int stringsChanged() const override { return 0; }
  bool load(bool) override { return isOpen(); }
  std::optional<std::string> title() const override { return std::string("Root node"); }
  void setFirstChild(uint32_t record) override;

  virtual int writeRecord(Node& node, int full);                               // slot 14
  virtual void close();                                                       // slot 15
  virtual std::unique_ptr<RecordData> readRecord(uint32_t n, bool headerOnly);  // slot 16
  virtual std::unique_ptr<Node> findByName(const char* key, int depth);       // slot 17
  virtual void loadHashTable();                                               // slot 18
  virtual bool isOpen() const { return openStatus != 0; }

  // Used for new records: they go in with recordNumber 0, and callers take a 0 that is still there
  // afterwards as a failure.
  int saveNode(Node& node) { return writeRecord(node, 1); }
  // Used after a change to links or to type. remove depends on it for type, so it has to store
  // more than the link numbers.
  int saveLinks(Node& node) { return writeRecord(node, 0); }
  void addToHash(Node& node);
  void rebuildHashTable();
  // The title "Root" stands for the root itself: nullptr with *isRoot set.
  std::unique_ptr<Node> findChildByTitle(const char* title, bool* isRoot = nullptr);

  // Upper bound on the steps of any walk over links: the file's unit count.
  uint32_t walkLimit() const;

  const std::string& fileName() const { return fileName_; }
  int openStatus = 0;
  int hashState = 0;
  // One slot for each value the 8-bit nameHash can return, so a hash needs no range check as an
  // index.
  uint32_t chainHead[256] = {};
  uint32_t chainTail[256] = {};

protected:
  explicit RootNode(const RecordLayout* layout);
  // Storage primitives: the file here, a buffer in BufferedRootNode.
  virtual size_t readAt(uint64_t offset, void* data, size_t count);
  virtual bool writeAt(uint64_t offset, const void* data, size_t count);
  virtual uint64_t storageSize() const { return fileSize_; }
  virtual bool prepareWrite();
  void openFile(const char* path, int mode);
  uint32_t storedRecordUnits(uint32_t n);
  int writeNewOrInPlace(Node& node, int full);
  bool relocate(Node& node);
  void writeChainHeads(unsigned char* table) const;
  void openAndReadHeader(const char* path, int mode);
  friend class Node;

public:
  // Visits an entry, its subtree and (with followSiblings) its following
  // siblings with theirs, depth first; stops when visit answers false or after
  // walkLimit() steps.
  template <typename Visit>
  void visitTree(uint32_t start, bool followSiblings, Visit visit);

protected:

  std::unique_ptr<StdioFile> file_;
  std::string fileName_;
  uint64_t fileSize_ = 0;
  bool archive_ = false;
};

// Keeps the database in memory. Its size is counted by used_ and not by buffer_.size(), so spare
// room in the buffer is not taken for records.
class BufferedRootNode : public RootNode {
public:
  BufferedRootNode(const char* path, const RecordLayout* layout, int mode);
  bool isOpen() const override { return !buffer_.empty() && used_ != 0; }
  void close() override;
  void loadHashTable() override;
  const std::vector<unsigned char>& buffer() const { return buffer_; }
  uint64_t usedSize() const { return used_; }

protected:
  size_t readAt(uint64_t offset, void* data, size_t count) override;
  bool writeAt(uint64_t offset, const void* data, size_t count) override;
  uint64_t storageSize() const override { return used_; }
  // A buffer with nothing used yet does not count as open, but it can be written, which lets the
  // first write into a new database through.
  bool prepareWrite() override { return isOpen() || !buffer_.empty(); }

private:
  std::vector<unsigned char> buffer_;
  uint64_t used_ = 0;
};

// Uses its own stack instead of recursion, so a deep tree cannot exhaust the call stack. Example:
// A has child B and next sibling C, and B has next sibling D. The order is A, B, D, C with
// followSiblings, and A, B, D without.
template <typename Visit>
void RootNode::visitTree(uint32_t start, bool followSiblings, Visit visit) {
  std::vector<uint32_t> stack;
  if (start) stack.push_back(start);
  uint32_t steps = walkLimit();
  bool first = true;
  while (!stack.empty() && steps-- > 0) {
    uint32_t n = stack.back();
    stack.pop_back();
    std::unique_ptr<Node> node = Node::create(n, this);
    if (!node || !node->isLoaded()) {
      first = false;
      continue;
    }
    // Read before the visit, because visit may change the node.
    uint32_t next = node->nextSibling, child = node->firstChild;
    if (!visit(*node)) return;
    // Pushed before the child, so that the child's subtree comes off the stack first.
    // followSiblings matters for the start entry alone; below it siblings are followed in any
    // case.
    if (next && (followSiblings || !first)) stack.push_back(next);
    if (child) stack.push_back(child);
    first = false;
  }
}
