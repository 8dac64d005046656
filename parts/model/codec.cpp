// The codec of the nine part kinds: Get (flat to expanded), Put (expanded to
// flat), Set (flat buffer turned into a tree in place), Size and Free.
//
// Every kind is described once as data: for each record its stored and
// in-memory size, its omit flag and its links in placement order. One walker
// per operation follows that description, so Size and Put cannot disagree and
// every kind obeys the same placement and skip rules.
//
// A flat buffer may come from a damaged file. When its size is known (it lies in
// a CmnMalloc block) Get and Set check every offset and length against it, stop
// at chains that loop (the bytes visited can never exceed the buffer), and
// answer kCmnDamaged instead of reading outside it.
#include <cstring>
#include <new>
#include <vector>

#include "bytes.h"
#include "cmn_internal.h"

namespace {

// ---------------------------------------------------------------------------
// Layout descriptions
// ---------------------------------------------------------------------------
enum class LinkKind : uint8_t {
  Text,        // (u32 length, link) pair; the length field is at lenAt
  Record,      // one record
  Chain,       // a chain of records linked through their `next` at offset 0
  Nodes,       // a ModelInfoNode chain; the node's kind selects its record
  SingleNode,  // one ModelInfoNode whose record type is fixed; its `next` stays 0
};

struct RecSpec;

// The same kind number can mean different things in different lists: kind 2 has a record below a
// data item (kDteNodes) but none below a map, whose list is kCommonNodes.
struct NodeKind {
  uint16_t kind;
  const RecSpec* rec;
};

// One link field of a record and how to follow it. Which members count depends on `kind`: Text
// uses lenAt, Nodes uses nodes and nodeCount, and the other three use rec. The factories below set
// the unused ones to 0 or null.
struct LinkSpec {
  LinkKind kind;
  // Byte offset of the 4-byte link in the owning record. It must lie inside the stored bytes,
  // because Put patches the flat copy and Get reads the flat buffer at this same offset.
  uint16_t at;
  uint16_t lenAt;
  const RecSpec* rec;
  const NodeKind* nodes;
  uint8_t nodeCount;
};

// One record type. A description refers only to ones defined above it, so no record type can
// contain itself. This limits the depth of the recursive walkers; only chains and node lists can
// have any length.
struct RecSpec {
  uint16_t stored;
  // Bytes that Get allocates, at least `stored`. The rest exists only in memory: a record item
  // stores 53 of its 386 bytes, and Put drops the other 333.
  uint16_t memory;
  // In each description that has a flag, it lies at or past the end of the stored bytes (45 of 45,
  // 62 of 53). It therefore steers Size and Put but is not written to the flat form.
  int16_t omitAt;  // -1: the record has no omit flag
  bool chained;    // `next` link at offset 0
  // Changing the order of this array changes the flat layout that Put produces. Get and Set follow
  // offsets, so they read a buffer in either order.
  const LinkSpec* links;
  uint8_t linkCount;
  const uint16_t* clearAt;  // link fields that the codec neither stores nor follows
  uint8_t clearCount;
};

constexpr uint32_t kNodeSize = sizeof(ModelInfoNode);

constexpr LinkSpec text(uint16_t at, uint16_t lenAt) { return {LinkKind::Text, at, lenAt, nullptr, nullptr, 0}; }
constexpr LinkSpec record(uint16_t at, const RecSpec& r) { return {LinkKind::Record, at, 0, &r, nullptr, 0}; }
constexpr LinkSpec chain(uint16_t at, const RecSpec& r) { return {LinkKind::Chain, at, 0, &r, nullptr, 0}; }
constexpr LinkSpec single(uint16_t at, const RecSpec& r) { return {LinkKind::SingleNode, at, 0, &r, nullptr, 0}; }
// The count comes from the array type, so it cannot drift from the list. It is kept in one byte,
// which limits a list to 255 kinds.
template <size_t N>
constexpr LinkSpec nodes(uint16_t at, const NodeKind (&kinds)[N]) {
  return {LinkKind::Nodes, at, 0, nullptr, kinds, static_cast<uint8_t>(N)};
}

template <size_t N>
constexpr RecSpec spec(uint16_t stored, uint16_t memory, int16_t omitAt, bool chained, const LinkSpec (&links)[N]) {
  return {stored, memory, omitAt, chained, links, static_cast<uint8_t>(N), nullptr, 0};
}
// A record without links. A memory size of 0 stands for "same as stored", so leaf(71) is 71 bytes
// in both forms, while leaf(45, 48, 45, true) has 3 bytes that exist only in memory.
constexpr RecSpec leaf(uint16_t stored, uint16_t memory = 0, int16_t omitAt = -1, bool chained = false) {
  return {stored, memory == 0 ? stored : memory, omitAt, chained, nullptr, 0, nullptr, 0};
}

#define OFF(T, f) static_cast<uint16_t>(offsetof(T, f))

// Shared records.
constexpr LinkSpec kMirLinks[] = {text(OFF(ModelInfoRecord, traceBag), OFF(ModelInfoRecord, traceBagLength))};
constexpr RecSpec kMir = spec(94, 94, -1, false, kMirLinks);
// Seven of the nine heads share this list, so a kind added here is followed in all of them. The
// data item and the record have lists of their own.
constexpr NodeKind kCommonNodes[] = {{6, &kMir}};

constexpr RecSpec kItemDef = leaf(sizeof(ItemDefinition));
constexpr RecSpec kSqlColumn = leaf(sizeof(ItemSqlColumn));
constexpr RecSpec kMapEdits = leaf(sizeof(MapEdits));
constexpr RecSpec kMapNumEdits = leaf(sizeof(MapNumEdits));

// User-interface records.
constexpr RecSpec kEditTable = leaf(sizeof(EditTable));
constexpr LinkSpec kGenEditsLinks[] = {single(OFF(GenEdits, tableNode), kEditTable)};
constexpr RecSpec kGenEdits = spec(27, 27, -1, false, kGenEditsLinks);
constexpr RecSpec kNumEdits = leaf(sizeof(NumEdits));
// Six (length, link) pairs of 8 bytes each, starting at offset 4. The last link sits at 48 and
// ends at 52, which is the whole stored size.
constexpr LinkSpec kUIMessagesLinks[] = {text(8, 4), text(16, 12), text(24, 20),
                                         text(32, 28), text(40, 36), text(48, 44)};
constexpr RecSpec kUIMessages = spec(52, 52, -1, false, kUIMessagesLinks);
constexpr LinkSpec kUIPropsLinks[] = {
    text(OFF(UIProperties, fieldHelp), OFF(UIProperties, fieldHelpLength)),
    text(OFF(UIProperties, label), OFF(UIProperties, labelLength)),
    record(OFF(UIProperties, genericEdits), kGenEdits),
    record(OFF(UIProperties, numericEdits), kNumEdits),
    single(OFF(UIProperties, messagesNode), kUIMessages),
};
constexpr RecSpec kUIProps = spec(28, 28, -1, false, kUIPropsLinks);
constexpr LinkSpec kLinkParmLinks[] = {text(OFF(LinkParm, valueItem), OFF(LinkParm, valueItemLength))};
constexpr RecSpec kLinkParm = spec(49, 49, -1, true, kLinkParmLinks);
constexpr LinkSpec kLinkDataLinks[] = {chain(OFF(LinkData, parms), kLinkParm)};
constexpr RecSpec kLinkData = spec(36, 36, -1, false, kLinkDataLinks);
constexpr LinkSpec kUIInitialLinks[] = {text(OFF(UIInitial, text), OFF(UIInitial, length))};
constexpr RecSpec kUIInitial = spec(12, 12, -1, false, kUIInitialLinks);
// A node list nested inside an item, with its own kinds. A node of kind 6 has no record here,
// although it has one in the list of every head.
constexpr NodeKind kUIItemNodes[] = {{5, &kLinkData}, {7, &kUIInitial}};
constexpr LinkSpec kUIItemLinks[] = {nodes(OFF(UIItem, nodes), kUIItemNodes),
                                     record(OFF(UIItem, properties), kUIProps)};
constexpr RecSpec kUIItem = spec(79, 79, -1, false, kUIItemLinks);

// Text members.
constexpr LinkSpec kTxtLinks[] = {text(OFF(ExpandedTxt, text), OFF(ExpandedTxt, textLength)),
                                  nodes(OFF(ExpandedTxt, nodes), kCommonNodes)};
constexpr RecSpec kTxt = spec(20, 20, -1, false, kTxtLinks);

// Map group.
constexpr RecSpec kGroupArea = leaf(17, 17, -1, true);
constexpr LinkSpec kGrpLinks[] = {chain(OFF(ExpandedGrp, areas), kGroupArea), nodes(OFF(ExpandedGrp, nodes), kCommonNodes)};
constexpr RecSpec kGrp = spec(16, 16, -1, false, kGrpLinks);

// PSB.
constexpr RecSpec kPsbEntry = leaf(45, 48, 45, true);
constexpr LinkSpec kPsbLinks[] = {chain(OFF(ExpandedPsb, entries), kPsbEntry), nodes(OFF(ExpandedPsb, nodes), kCommonNodes)};
constexpr RecSpec kPsb = spec(16, 16, -1, false, kPsbLinks);

// Data item.
constexpr NodeKind kDteNodes[] = {{2, &kUIProps}, {6, &kMir}};
constexpr LinkSpec kDteLinks[] = {record(OFF(ExpandedDte, mapEdits), kMapEdits),
                                  record(OFF(ExpandedDte, numEdits), kMapNumEdits),
                                  nodes(OFF(ExpandedDte, nodes), kDteNodes)};
constexpr RecSpec kDte = spec(64, 64, -1, false, kDteLinks);

// Record.
constexpr LinkSpec kRecordItemLinks[] = {record(OFF(RecordItem, definition), kItemDef),
                                         record(OFF(RecordItem, sqlColumn), kSqlColumn),
                                         single(OFF(RecordItem, uiNode), kUIItem)};
constexpr RecSpec kRecordItem = spec(53, 386, 62, true, kRecordItemLinks);
constexpr RecSpec kSqlTable = leaf(75, 76, 75, true);
constexpr LinkSpec kRecordUIDataLinks[] = {
    text(OFF(RecordUIData, recordHelp), OFF(RecordUIData, recordHelpLength)),
    text(OFF(RecordUIData, title), OFF(RecordUIData, titleLength))};
constexpr RecSpec kRecordUIData = spec(54, 54, -1, false, kRecordUIDataLinks);
constexpr NodeKind kRcdNodes[] = {{0, &kRecordUIData}, {6, &kMir}};
constexpr LinkSpec kRcdLinks[] = {text(OFF(ExpandedRcd, prolog), OFF(ExpandedRcd, prologLength)),
                                  chain(OFF(ExpandedRcd, items), kRecordItem),
                                  chain(OFF(ExpandedRcd, sqlTables), kSqlTable),
                                  text(OFF(ExpandedRcd, join), OFF(ExpandedRcd, joinLength)),
                                  nodes(OFF(ExpandedRcd, nodes), kRcdNodes)};
constexpr RecSpec kRcd = spec(198, 198, -1, false, kRcdLinks);

// Table. A column has the shape of a record item, but its user-interface and
// SQL column links are not the table's: they are stored as 0 and never followed.
constexpr RecSpec kTableGenOpts = leaf(35);
constexpr LinkSpec kTableColumnLinks[] = {record(OFF(RecordItem, definition), kItemDef)};
constexpr uint16_t kTableColumnClear[] = {OFF(RecordItem, uiNode), OFF(RecordItem, sqlColumn)};
// Written out as an aggregate because spec() cannot set the cleared fields. The counts 1 and 2
// must be kept equal to the lengths of the two arrays by hand.
constexpr RecSpec kTableColumn = {53, 386, 62, true, kTableColumnLinks, 1, kTableColumnClear, 2};
constexpr RecSpec kContentsItem = leaf(51, 52, 51, true);
constexpr LinkSpec kContentsRowLinks[] = {text(OFF(ContentsRow, row), OFF(ContentsRow, rowLength))};
constexpr RecSpec kContentsRow = spec(16, 17, 16, true, kContentsRowLinks);
// Both chains belong to the contents record, not to the table head. They are placed straight after
// it and before the table's nodes.
constexpr LinkSpec kContentsLinks[] = {chain(OFF(TableContents, items), kContentsItem),
                                       chain(OFF(TableContents, rows), kContentsRow)};
constexpr RecSpec kContents = spec(16, 16, -1, false, kContentsLinks);
constexpr LinkSpec kTblLinks[] = {text(OFF(ExpandedTbl, prolog), OFF(ExpandedTbl, prologLength)),
                                  record(OFF(ExpandedTbl, genOpts), kTableGenOpts),
                                  chain(OFF(ExpandedTbl, columns), kTableColumn),
                                  record(OFF(ExpandedTbl, contents), kContents),
                                  nodes(OFF(ExpandedTbl, nodes), kCommonNodes)};
constexpr RecSpec kTbl = spec(34, 34, -1, false, kTblLinks);

// Map.
constexpr LinkSpec kMapFieldVarLinks[] = {record(OFF(MapFieldVar, mapEdits), kMapEdits),
                                          record(OFF(MapFieldVar, numEdits), kMapNumEdits)};
constexpr RecSpec kMapFieldVar = spec(81, 85, -1, false, kMapFieldVarLinks);
constexpr LinkSpec kMapFieldLinks[] = {text(OFF(MapField, text), OFF(MapField, textLength)),
                                       record(OFF(MapField, variable), kMapFieldVar)};
constexpr RecSpec kMapField = spec(33, 46, -1, true, kMapFieldLinks);
constexpr LinkSpec kMapLinks[] = {chain(OFF(ExpandedMap, fields), kMapField), nodes(OFF(ExpandedMap, nodes), kCommonNodes)};
constexpr RecSpec kMap = spec(127, 127, -1, false, kMapLinks);

// Application.
constexpr RecSpec kAppGenOpts = leaf(71);
constexpr RecSpec kAppGenTable = leaf(18, 18, -1, true);
constexpr RecSpec kAppGenFile = leaf(87, 87, -1, true);
constexpr RecSpec kAppCallParm = leaf(42, 42, -1, true);
constexpr LinkSpec kAppMainFunLinks[] = {text(OFF(AppMainFun, statements), OFF(AppMainFun, statementsLength))};
constexpr RecSpec kAppMainFun = spec(35, 135, -1, true, kAppMainFunLinks);
constexpr RecSpec kAppTabRec = leaf(28, 28, -1, true);
constexpr LinkSpec kAppLinks[] = {text(OFF(ExpandedApp, prolog), OFF(ExpandedApp, prologLength)),
                                  record(OFF(ExpandedApp, genOpts), kAppGenOpts),
                                  chain(OFF(ExpandedApp, genTables), kAppGenTable),
                                  chain(OFF(ExpandedApp, files), kAppGenFile),
                                  chain(OFF(ExpandedApp, callParms), kAppCallParm),
                                  chain(OFF(ExpandedApp, mainFuns), kAppMainFun),
                                  chain(OFF(ExpandedApp, tabRecs), kAppTabRec),
                                  nodes(OFF(ExpandedApp, nodes), kCommonNodes)};
constexpr RecSpec kApp = spec(129, 129, -1, false, kAppLinks);

// Process.
constexpr RecSpec kFunIo = leaf(25);
constexpr LinkSpec kFunSqlLinks[] = {text(OFF(FunSqlClause, clauseText), OFF(FunSqlClause, clauseLength))};
constexpr RecSpec kFunSql = spec(17, 28, -1, true, kFunSqlLinks);
constexpr RecSpec kFunDb = leaf(23);
constexpr RecSpec kFunSsa = leaf(140, 151, 140, true);
constexpr RecSpec kFunExtra = leaf(26, 26, -1, true);
// The parms and storage chains of a process both use this record description, so a change to it
// affects both.
constexpr LinkSpec kFunParmLinks[] = {record(OFF(FunParm, definition), kItemDef)};
constexpr RecSpec kFunParm = spec(78, 78, -1, true, kFunParmLinks);
constexpr LinkSpec kFunReturnLinks[] = {record(OFF(FunReturn, definition), kItemDef)};
constexpr RecSpec kFunReturn = spec(74, 74, -1, false, kFunReturnLinks);
constexpr LinkSpec kFunLinks[] = {text(OFF(ExpandedFun, before), OFF(ExpandedFun, beforeLength)),
                                  text(OFF(ExpandedFun, after), OFF(ExpandedFun, afterLength)),
                                  record(OFF(ExpandedFun, ioOptions), kFunIo),
                                  chain(OFF(ExpandedFun, sqlClauses), kFunSql),
                                  record(OFF(ExpandedFun, dbCall), kFunDb),
                                  chain(OFF(ExpandedFun, ssas), kFunSsa),
                                  chain(OFF(ExpandedFun, extras), kFunExtra),
                                  chain(OFF(ExpandedFun, parms), kFunParm),
                                  chain(OFF(ExpandedFun, storage), kFunParm),
                                  record(OFF(ExpandedFun, returnValue), kFunReturn),
                                  nodes(OFF(ExpandedFun, nodes), kCommonNodes)};
constexpr RecSpec kFun = spec(132, 132, -1, false, kFunLinks);

#undef OFF

// ---------------------------------------------------------------------------
// Small helpers
// ---------------------------------------------------------------------------
// The record a link field of an expanded record points to.
inline char* linkAt(const char* rec, uint16_t at) {
  // Reads through rd32 because records have odd sizes and their fields need not be aligned. The
  // walkers rely on a field of 0 giving a null pointer, which is how they recognise an absent
  // child or the end of a chain.
  return static_cast<char*>(partmem::fromLink(bytes::rd32(rec + at)));
}
inline void setLink(char* field, const void* target) { bytes::wr32(field, partmem::toLink(target)); }

// Null means that the kind has no record in this list. The node itself still counts: Put stores it
// with data 0, Get rebuilds it with data 0, Free releases just the node, and Visit reports it
// without a child.
const RecSpec* nodeRecord(const LinkSpec& l, uint16_t kind) {
  for (uint8_t i = 0; i < l.nodeCount; ++i)
    if (l.nodes[i].kind == kind) return l.nodes[i].rec;
  return nullptr;
}

// With option 0 the flags are ignored and every element is kept. With any other value, an element
// whose flag byte has its lowest bit set is left out together with everything below it.
inline bool omitted(const RecSpec& s, const char* rec, uint32_t option) {
  return option != 0 && s.omitAt >= 0 && (static_cast<uint8_t>(rec[s.omitAt]) & 1) != 0;
}

// ---------------------------------------------------------------------------
// Size and Put: one walk; without a buffer it only measures.
// ---------------------------------------------------------------------------
class Layout {
  // Finds a chain of an expanded tree that loops: a second pointer walks at
  // half speed, and meets the first one only on a loop.
  class LoopGuard {
   public:
    explicit LoopGuard(const char* first) : slow_(first) {}
    bool looped(const char* current) {
      // For a chain A, B, A, B and so on: at k = 1 the pair is B and A, at k = 2 it is A and B,
      // and at k = 3 both are B, so the loop is found. A record linked to itself is found at k =
      // 1. The test at k = 0 is skipped because both pointers start on the first element.
      uint64_t k = steps_++;  // `current` is element k of the chain; slow_ stays at k / 2
      if (k == 0) return false;
      if (k % 2 == 0) slow_ = linkAt(slow_, 0);
      return current == slow_;
    }

   private:
    const char* slow_;
    uint64_t steps_ = 0;
  };

 public:
  Layout(char* buffer, uint32_t option) : buf_(buffer), option_(option) {}

  // The head at 0, then everything below it in placement order.
  void placeHead(const RecSpec& s, const char* head) {
    // A group with two areas and no nodes shows the walk: the head takes 0 to 15, the areas go to
    // 16 and 33, and the length is 50. The head's areas field becomes 16, the first area's `next`
    // 33 and the second's 0. Offset 0 always belongs to the head, so 0 is free to mean "no link".
    pos_ = s.stored;
    if (buf_ != nullptr) std::memcpy(buf_, head, s.stored);
    placeLinks(s, head, 0);
  }

  // Meaningful only while overflow() is false, since the walk stops early after an overflow or a
  // loop.
  uint64_t length() const { return pos_; }
  bool overflow() const { return overflow_; }

 private:
  // A record of fixed size never crosses a 64 KB boundary.
  uint64_t fixed(uint32_t size) {
    // With pos_ at 65500 only 36 bytes remain, so a 53-byte record moves to 65536. At 65483
    // exactly 53 remain and it stays. Reader::fixedFits rejects a record that breaks this rule, so
    // the two must change together.
    uint64_t rem = 65536 - pos_ % 65536;
    if (rem < size) pos_ += rem;
    uint64_t at = pos_;
    pos_ += size;
    if (pos_ > UINT32_MAX) overflow_ = true;
    return at;
  }

  void write32(uint64_t at, uint32_t value) {
    // Does nothing while measuring. All branches on the buffer leave pos_ untouched, which is what
    // makes the length from the first walk fit the second.
    if (buf_ != nullptr) bytes::wr32(buf_ + at, value);
  }

  uint64_t place(const RecSpec& s, const char* rec) {
    uint64_t off = fixed(s.stored);
    if (overflow_) return off;
    // The copy carries the in-memory links, which mean nothing in a flat buffer. It has to come
    // first, because the cleared fields and the offsets written by placeLinks overwrite those
    // links afterwards.
    if (buf_ != nullptr) std::memcpy(buf_ + off, rec, s.stored);
    for (uint8_t i = 0; i < s.clearCount; ++i) write32(off + s.clearAt[i], 0);
    placeLinks(s, rec, off);
    return off;
  }

  void placeLinks(const RecSpec& s, const char* rec, uint64_t off) {
    for (uint8_t i = 0; i < s.linkCount && !overflow_; ++i) {
      const LinkSpec& l = s.links[i];
      // A null text or record link needs no patch, since the copied field is already 0. Its length
      // field is stored as it stands.
      const char* target = linkAt(rec, l.at);
      switch (l.kind) {
        case LinkKind::Text: {
          if (target == nullptr) break;
          uint32_t length = bytes::rd32(rec + l.lenAt);
          // Text is placed without padding directly after the previous bytes and, unlike a fixed
          // record, may cross a 64 KB boundary.
          uint64_t at = pos_;
          if (buf_ != nullptr) std::memcpy(buf_ + at, target, length);
          pos_ += length;
          if (pos_ > UINT32_MAX) overflow_ = true;
          write32(off + l.at, static_cast<uint32_t>(at));
          break;
        }
        case LinkKind::Record:
          // place() returns only after everything below the child has been placed, so the parent's
          // field is patched last. The child's own offset was fixed before its children moved pos_
          // on.
          if (target != nullptr) write32(off + l.at, static_cast<uint32_t>(place(*l.rec, target)));
          break;
        case LinkKind::Chain: {
          // `prev` is the flat position of the link still waiting for its target: first the
          // parent's field, then the `next` of the element stored last.
          uint64_t prev = off + l.at;
          LoopGuard guard(target);
          for (const char* e = target; e != nullptr && !overflow_; e = linkAt(e, 0)) {
            // Checked before the omit test, so that a loop made only of omitted elements, which
            // adds no bytes, also ends. A loop is reported through the overflow flag, and the
            // callers turn both into the same failure.
            if (guard.looped(e)) {
              overflow_ = true;
              break;
            }
            // `prev` stays where it is, so the link jumps over the omitted element: with A, B, C
            // and B omitted, A's `next` receives the offset of C.
            if (omitted(*l.rec, e, option_)) continue;
            uint64_t at = place(*l.rec, e);
            write32(prev, static_cast<uint32_t>(at));
            prev = at;
          }
          // Ends the chain. This also covers a chain whose elements were all omitted: the parent's
          // field would otherwise keep the in-memory link copied with it.
          write32(prev, 0);
          break;
        }
        case LinkKind::Nodes: {
          uint64_t prev = off + l.at;
          LoopGuard guard(target);
          for (const char* n = target; n != nullptr && !overflow_; n = linkAt(n, 0)) {
            if (guard.looped(n)) {
              overflow_ = true;
              break;
            }
            // Nodes carry no omit flag, so each one is stored whatever the option is. The kind is
            // the 16-bit field at offset 8 of the node.
            uint64_t at = placeNode(n, nodeRecord(l, bytes::rd16(n + 8)));
            write32(prev, static_cast<uint32_t>(at));
            prev = at;
          }
          write32(prev, 0);
          break;
        }
        case LinkKind::SingleNode:
          if (target != nullptr) {
            uint64_t at = placeNode(target, l.rec);
            // placeNode copies the whole node, including any `next` it has in memory, so this must
            // follow the call.
            write32(at, 0);
            write32(off + l.at, static_cast<uint32_t>(at));
          }
          break;
      }
    }
  }

  // A node and its record; a node of a kind without a record keeps data 0.
  uint64_t placeNode(const char* node, const RecSpec* recSpec) {
    uint64_t at = fixed(kNodeSize);
    if (overflow_) return at;
    if (buf_ != nullptr) std::memcpy(buf_ + at, node, kNodeSize);
    const char* data = linkAt(node, 4);
    // Stays 0 for a kind without a record: the copied word is a memory link of unknown content and
    // cannot be turned into an offset.
    uint32_t dataAt = 0;
    if (recSpec != nullptr && data != nullptr) dataAt = static_cast<uint32_t>(place(*recSpec, data));
    write32(at + 4, dataAt);
    return at;
  }

  char* buf_;
  uint32_t option_;
  // Kept in 64 bits so that a sum above UINT32_MAX is seen as an overflow instead of wrapping to a
  // small length.
  uint64_t pos_ = 0;
  bool overflow_ = false;
};

// ---------------------------------------------------------------------------
// Free
// ---------------------------------------------------------------------------
void freeRecord(const RecSpec& s, char* rec);

// Data of a kind without a record is left alone, because nothing here describes what it points to.
void freeNode(char* node, const RecSpec* recSpec) {
  char* data = linkAt(node, 4);
  if (recSpec != nullptr && data != nullptr) freeRecord(*recSpec, data);
  CmnFree(node);
}

// Releases everything below a record but not the record itself. No omit flag is consulted, so
// elements that Put would skip are released too. Cleared fields, such as the user-interface link
// of a table column, are not followed.
void freeLinks(const RecSpec& s, char* rec) {
  for (uint8_t i = 0; i < s.linkCount; ++i) {
    const LinkSpec& l = s.links[i];
    char* target = linkAt(rec, l.at);
    if (target == nullptr) continue;
    switch (l.kind) {
      case LinkKind::Text:
        CmnFree(target);
        break;
      case LinkKind::Record:
        freeRecord(*l.rec, target);
        break;
      case LinkKind::Chain:
        while (target != nullptr) {
          // Must be read before the element is released, as the link lies inside it.
          char* next = linkAt(target, 0);
          freeRecord(*l.rec, target);
          target = next;
        }
        break;
      case LinkKind::Nodes:
        while (target != nullptr) {
          char* next = linkAt(target, 0);
          freeNode(target, nodeRecord(l, bytes::rd16(target + 8)));
          target = next;
        }
        break;
      case LinkKind::SingleNode:
        // Only this one node is released; its `next` is not followed.
        freeNode(target, l.rec);
        break;
    }
    bytes::wr32(rec + l.at, 0);
  }
}

void freeRecord(const RecSpec& s, char* rec) {
  // Children first: their links are stored in the record that the next line releases.
  freeLinks(s, rec);
  CmnFree(rec);
}

// ---------------------------------------------------------------------------
// Reading a flat buffer: Get builds a tree; Set's first pass only checks and
// notes which fields to convert.
// ---------------------------------------------------------------------------
class Reader {
 public:
  // `build`: allocate the expanded tree (Get); otherwise note conversions (Set).
  Reader(const char* buffer, uint64_t bound, bool build) : buf_(buffer), bound_(bound), build_(build) {}

  uint32_t error() const { return error_; }

  // Null when the head could not be read; otherwise the (possibly partial) tree.
  char* readHead(const RecSpec& s) { return read(s, 0); }

  // One link that Set has to rewrite. For the group with areas at 16 and 33 there are two: the
  // head's areas field with target 16, and field 16 with target 33. The last `next` is already 0
  // and needs no entry.
  struct Conversion {
    uint32_t field;   // offset of the link field in the buffer
    uint32_t target;  // offset it links to; 0 clears the field
  };
  std::vector<Conversion> conversions;

 private:
  // Keeps the first code, since later failures may only follow from it. The result is always
  // false, so a check can end with `return fail(...)`.
  bool fail(uint32_t code) {
    if (error_ == 0) error_ = code;
    return false;
  }

  // The bytes visited can never exceed the buffer: this ends chains that loop
  // and records that are shared.
  bool spend(uint64_t bytes) {
    // With a 200-byte buffer, a 129-byte head and an 18-byte element at 129 linked to itself, the
    // sum runs 147, 165, 183, 201, and the fourth visit fails. Output of Put passes, because it
    // refers to each byte at most once.
    used_ += bytes;
    uint64_t limit = bound_ == cmn::kUnknownBound ? uint64_t{UINT32_MAX} : bound_;
    return used_ <= limit || fail(kCmnDamaged);
  }

  bool fixedFits(uint64_t off, uint32_t size) {
    // Every record and node goes through here before its fields are read, so the reads from the
    // flat buffer that follow need no check of their own. A 53-byte record at 65500 would end at
    // 65553, past the boundary, and is refused as damaged.
    if (!bytes::fits(off, size, bound_) || (off % 65536) + size > 65536) return fail(kCmnDamaged);
    return spend(size);
  }

  void note(uint64_t field, uint32_t target) {
    if (!build_) conversions.push_back({static_cast<uint32_t>(field), target});
  }

  char* allocate(uint32_t size) {
    // The callers take null as failure, so the checking pass needs some non-null pointer to go on.
    // It must not be written through, which is why link() and the copies depend on build_.
    if (!build_) return const_cast<char*>(buf_);  // any non-null value: nothing is built
    void* block = partmem::allocate(size);
    if (block == nullptr) fail(kCmnNoMemory);
    return static_cast<char*>(block);
  }

  void link(char* rec, uint16_t at, const void* target) {
    if (build_) setLink(rec + at, target);
  }

  // Reads one record at `off`. Every link of the new record is null before any
  // child is read, so a failure below leaves a tree that Free can release.
  char* read(const RecSpec& s, uint64_t off) {
    if (!fixedFits(off, s.stored)) return nullptr;
    char* rec = allocate(s.memory);
    if (rec == nullptr) return nullptr;
    const char* src = buf_ + off;
    if (build_) {
      // Only the stored bytes come from the buffer, although the block has the larger in-memory
      // size.
      std::memcpy(rec, src, s.stored);
      if (s.chained) bytes::wr32(rec, 0);
      // The copied links are still flat offsets. Left in place, Free would take them for pointers
      // if a later child failed.
      for (uint8_t i = 0; i < s.linkCount; ++i) bytes::wr32(rec + s.links[i].at, 0);
      for (uint8_t i = 0; i < s.clearCount; ++i) bytes::wr32(rec + s.clearAt[i], 0);
    } else {
      for (uint8_t i = 0; i < s.clearCount; ++i) note(off + s.clearAt[i], 0);
    }
    // Stops at the first error but still returns the record, so that the caller can link it and
    // the partial tree stays reachable from the head.
    for (uint8_t i = 0; i < s.linkCount && error_ == 0; ++i) readLink(s.links[i], rec, off);
    return rec;
  }

  void readLink(const LinkSpec& l, char* rec, uint64_t off) {
    const char* src = buf_ + off;
    // Taken from the flat buffer, not from `rec`, whose links have just been set to null.
    uint32_t target = bytes::rd32(src + l.at);
    if (target == 0) return;
    switch (l.kind) {
      case LinkKind::Text: {
        uint32_t length = bytes::rd32(src + l.lenAt);
        // Checked before the allocation, so a damaged length cannot ask for more memory than the
        // buffer could fill when its bound is known.
        if (!bytes::fits(target, length, bound_)) {
          fail(kCmnDamaged);
          return;
        }
        if (!spend(length)) return;
        note(off + l.at, target);
        if (build_) {
          char* text = allocate(length);
          if (text == nullptr) return;
          std::memcpy(text, buf_ + target, length);
          link(rec, l.at, text);
        }
        return;
      }
      case LinkKind::Record: {
        note(off + l.at, target);
        char* child = read(*l.rec, target);
        // A non-null child is linked even if something below it failed; otherwise freeing the head
        // would not reach it.
        if (child != nullptr) link(rec, l.at, child);
        return;
      }
      case LinkKind::Chain: {
        // The previous link is tracked twice: as record and offset for the tree being built, and
        // as buffer position for the conversions. Both start at the parent's field and then move
        // to offset 0 of the latest element.
        char* prevRec = rec;
        uint16_t prevAt = l.at;
        uint64_t prevField = off + l.at;
        for (uint32_t e = target; e != 0 && error_ == 0;) {
          note(prevField, e);
          char* elem = read(*l.rec, e);
          if (elem == nullptr) return;
          link(prevRec, prevAt, elem);
          prevRec = elem;
          prevAt = 0;
          prevField = e;
          // The element's copy already has a null `next`, so the walk continues from the buffer.
          // read() has checked this element, which makes these four bytes readable.
          e = bytes::rd32(buf_ + e);
        }
        return;
      }
      case LinkKind::Nodes: {
        char* prevRec = rec;
        uint16_t prevAt = l.at;
        uint64_t prevField = off + l.at;
        for (uint32_t n = target; n != 0 && error_ == 0;) {
          note(prevField, n);
          // Returns null only if the node itself could not be read or allocated. A node whose
          // record failed comes back non-null and is linked before the loop ends on the error.
          char* node = readNode(n, l, true);
          if (node == nullptr) return;
          link(prevRec, prevAt, node);
          prevRec = node;
          prevAt = 0;
          prevField = n;
          n = bytes::rd32(buf_ + n);
        }
        return;
      }
      case LinkKind::SingleNode: {
        note(off + l.at, target);
        char* node = readNode(target, l, false);
        if (node != nullptr) link(rec, l.at, node);
        return;
      }
    }
  }

  // A node and its record. The `next` of a chained node is set by the chain
  // walk; a single node's `next` is always 0.
  char* readNode(uint32_t off, const LinkSpec& l, bool chained) {
    if (!fixedFits(off, kNodeSize)) return nullptr;
    // In a node list the kind stored in the buffer selects the record. For a single node the link
    // description fixes it and the stored kind is not looked at.
    const RecSpec* recSpec = chained ? nodeRecord(l, bytes::rd16(buf_ + off + 8)) : l.rec;
    char* node = allocate(kNodeSize);
    if (node == nullptr) return nullptr;
    if (build_) {
      std::memcpy(node, buf_ + off, kNodeSize);
      bytes::wr32(node, 0);
      bytes::wr32(node + 4, 0);
    } else if (!chained) {
      // Set has to clear the stored `next` in place; when building, the new node's `next` was
      // cleared above.
      note(off, 0);
    }
    uint32_t data = bytes::rd32(buf_ + off + 4);
    if (data == 0) return node;
    if (recSpec == nullptr) {
      // A kind without a record: only its data word is carried (Set converts it).
      if (data >= bound_) {
        fail(kCmnDamaged);
        return node;
      }
      note(off + 4, data);
      return node;
    }
    note(off + 4, data);
    char* rec = read(*recSpec, data);
    if (rec != nullptr) link(node, 4, rec);
    return node;
  }

  const char* buf_;
  uint64_t bound_;
  bool build_;
  uint64_t used_ = 0;
  uint32_t error_ = 0;
};

// ---------------------------------------------------------------------------
// The five operations over a head description
// ---------------------------------------------------------------------------
uint64_t measure(const RecSpec& s, const void* expanded, uint32_t option, bool* overflow) {
  // A null buffer makes this a pure measurement. The option must be the same as in the writing
  // walk, because omitted elements change the length.
  Layout layout(nullptr, option);
  layout.placeHead(s, static_cast<const char*>(expanded));
  *overflow = layout.overflow();
  return layout.length();
}

uint32_t sizePart(const RecSpec& s, void* expanded, uint32_t option) {
  if (expanded == nullptr) return 0;
  bool overflow = false;
  uint64_t length = measure(s, expanded, option, &overflow);
  // UINT32_MAX marks a part that cannot be stored, either because it loops or because it is too
  // long. CmnSizeExpandedMember tests for this value.
  return overflow ? UINT32_MAX : static_cast<uint32_t>(length);
}

uint32_t putPart(const RecSpec& s, void* expanded, void** bufferOut, uint32_t* sizeOut, uint32_t option) {
  if (expanded == nullptr || bufferOut == nullptr || sizeOut == nullptr) return kCmnDamaged;
  bool overflow = false;
  uint64_t length = measure(s, expanded, option, &overflow);
  // The same answer covers a part longer than UINT32_MAX bytes. Leaving here also means that the
  // writing walk below runs only on a tree whose complete walk has already succeeded.
  if (overflow) return kCmnDamaged;  // a chain that loops: the part cannot be stored
  char* buffer = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(length)));
  if (buffer == nullptr) return kCmnNoMemory;
  *bufferOut = buffer;
  *sizeOut = static_cast<uint32_t>(length);
  // A fresh walk with the same tree and option, so it reaches the same offsets as the measurement.
  // The tree must not change between the two.
  Layout layout(buffer, option);
  layout.placeHead(s, static_cast<const char*>(expanded));
  return kCmnOk;
}

uint32_t getPart(const RecSpec& s, void** out, void* flat) {
  if (out == nullptr || flat == nullptr) return kCmnDamaged;
  // If the size of the buffer is not known, offsets can only be checked against the unknown bound,
  // and the UINT32_MAX limit in spend() is what ends a loop.
  Reader reader(static_cast<const char*>(flat), cmn::flatBound(flat), true);
  char* head = reader.readHead(s);
  // The head is null if it could not be read itself. Otherwise it is a partial tree whose unread
  // links are null, so it can be released like a complete one. `*out` keeps its old value on
  // failure.
  if (reader.error() != 0) {
    if (head != nullptr) freeRecord(s, head);
    return reader.error();
  }
  *out = head;
  return kCmnOk;
}

uint32_t setPart(const RecSpec& s, void* flat) {
  if (flat == nullptr) return kCmnDamaged;
  char* buffer = static_cast<char*>(flat);
  // Links can only hold addresses of part memory.
  if (!partmem::contains(buffer)) return kCmnDamaged;
  uint64_t bound = cmn::flatBound(flat);
  // Without a known block size, the end of part memory serves as the limit, so that each converted
  // link still points into that memory.
  if (bound == cmn::kUnknownBound) bound = static_cast<uint64_t>(partmem::cageBase + partmem::kCageBytes - buffer);
  try {
    // Check the whole buffer before changing a byte of it, so a damaged buffer
    // is left as it was.
    Reader reader(buffer, bound, false);
    // The result can be ignored: in checking mode it is only a non-null marker, and failures are
    // recorded in error().
    reader.readHead(s);
    if (reader.error() != 0) return reader.error();
    // Rewriting starts only when the list is complete, so running out of memory while it grows
    // also leaves the buffer unchanged. The result is a tree inside one block: its records have no
    // allocation of their own and only their stored bytes, so it must not be given to freePart,
    // which releases record by record.
    for (const auto& c : reader.conversions)
      bytes::wr32(buffer + c.field, c.target == 0 ? 0 : partmem::toLink(buffer + c.target));
  } catch (const std::bad_alloc&) {
    return kCmnNoMemory;
  }
  return kCmnOk;
}

uint32_t freePart(const RecSpec& s, void* expanded) {
  // Freeing a null tree is allowed and counts as success.
  if (expanded != nullptr) freeRecord(s, static_cast<char*>(expanded));
  return kCmnOk;
}

// These wrappers bind a description at compile time. Each instance is a plain function with the
// signature that the dispatch tables need, without an extra argument for the description.
template <const RecSpec* S>
uint32_t freeT(void* expanded) {
  return freePart(*S, expanded);
}
template <const RecSpec* S>
uint32_t getT(void** out, void* flat) {
  return getPart(*S, out, flat);
}
template <const RecSpec* S>
uint32_t putT(void* expanded, void** bufferOut, uint32_t* sizeOut, uint32_t option) {
  return putPart(*S, expanded, bufferOut, sizeOut, option);
}
template <const RecSpec* S>
uint32_t setT(void* flat) {
  return setPart(*S, flat);
}
template <const RecSpec* S>
uint32_t sizeT(void* expanded, uint32_t option) {
  return sizePart(*S, expanded, option);
}

// ---------------------------------------------------------------------------
// Visit: every record, text and node of an expanded tree in placement order.
// ---------------------------------------------------------------------------
class Visitor {
 public:
  Visitor(CmnRecordVisitor fn, void* context) : fn_(fn), context_(context) {}

  void record(const RecSpec& s, const char* rec, uint32_t depth) {
    // Collects the offsets of all link fields: the `next` first, then the followed links, then the
    // cleared ones. The array lives on the stack, so a visitor may use it only during the
    // callback.
    uint16_t fields[kMaxLinks];
    uint8_t count = 0;
    if (s.chained) fields[count++] = 0;
    for (uint8_t i = 0; i < s.linkCount && count < kMaxLinks; ++i) fields[count++] = s.links[i].at;
    for (uint8_t i = 0; i < s.clearCount && count < kMaxLinks; ++i) fields[count++] = s.clearAt[i];
    // The record is reported before its children, and with its stored size, so bytes that exist
    // only in memory are not part of what the visitor is told about.
    report(kCmnVisitRecord, depth, 0, rec, s.stored, fields, count);
    for (uint8_t i = 0; i < s.linkCount; ++i) {
      const LinkSpec& l = s.links[i];
      const char* target = linkAt(rec, l.at);
      if (target == nullptr) continue;
      switch (l.kind) {
        case LinkKind::Text:
          report(kCmnVisitText, depth + 1, 0, target, bytes::rd32(rec + l.lenAt), nullptr, 0);
          break;
        case LinkKind::Record:
          record(*l.rec, target, depth + 1);
          break;
        case LinkKind::Chain:
          // Elements of a chain are siblings and share one depth. The omit flag is not looked at,
          // so elements that Put would skip are visited as well.
          for (const char* e = target; e != nullptr; e = linkAt(e, 0)) record(*l.rec, e, depth + 1);
          break;
        case LinkKind::Nodes:
          for (const char* n = target; n != nullptr; n = linkAt(n, 0))
            node(n, nodeRecord(l, bytes::rd16(n + 8)), depth + 1);
          break;
        case LinkKind::SingleNode:
          node(target, l.rec, depth + 1);
          break;
      }
    }
  }

 private:
  // Upper limit for the offsets reported per record. The longest list at present is that of the
  // process head, with 11 links.
  static constexpr uint8_t kMaxLinks = 24;

  void node(const char* n, const RecSpec* recSpec, uint32_t depth) {
    // The two link fields of a node: `next` at 0 and data at 4.
    static constexpr uint16_t kNodeLinks[] = {0, 4};
    report(kCmnVisitNode, depth, bytes::rd16(n + 8), n, kNodeSize, kNodeLinks, 2);
    const char* data = linkAt(n, 4);
    // The record lies one level below its node: for a node in the head's list the depths are head
    // 0, node 1, record 2, and 3 for a text of that record.
    if (recSpec != nullptr && data != nullptr) record(*recSpec, data, depth + 1);
  }

  void report(uint8_t what, uint32_t depth, uint16_t kind, const char* data, uint32_t size, const uint16_t* links,
              uint8_t count) {
    // The descriptor is a local, so a visitor that needs it after returning has to copy it.
    CmnVisitedRecord v{what, kind, depth, data, size, links, count};
    fn_(context_, &v);
  }

  CmnRecordVisitor fn_;
  void* context_;
};

template <const RecSpec* S>
void visitT(void* expanded, CmnRecordVisitor fn, void* context) {
  // Starts at the head with depth 0.
  Visitor(fn, context).record(*S, static_cast<const char*>(expanded), 0);
}

// The part kinds and the head description of each, once for every operation.
#define CODEC_KINDS(X)                                                                                       \
  X(kMemberApp, kApp) X(kMemberTxtBndctrl, kTxt) X(kMemberDte, kDte) X(kMemberFun, kFun) X(kMemberGrp, kGrp) \
  X(kMemberTxtLinkage, kTxt) X(kMemberTxtLnkedit, kTxt) X(kMemberMap, kMap) X(kMemberTxtOptions, kTxt)      \
  X(kMemberPsb, kPsb) X(kMemberTxtRsrcs, kTxt) X(kMemberRcd, kRcd) X(kMemberTbl, kTbl)

// Both row macros expand the same list of thirteen flags, so a flag added to CODEC_KINDS gets its
// codec and its visitor together. Five of the flags are text members that share kTxt, which leaves
// nine heads.
#define CODEC_ROW(flag, S) {flag, &freeT<&S>, &getT<&S>, &putT<&S>, &setT<&S>, &sizeT<&S>},
#define VISIT_ROW(flag, S) {flag, &visitT<&S>},

struct VisitRow {
  uint32_t typeFlag;
  void (*visit)(void* expanded, CmnRecordVisitor fn, void* context);
};
constexpr VisitRow kVisitTbl[] = {CODEC_KINDS(VISIT_ROW)};

}  // namespace

extern "C" {

// The last row has flag 0 and ends the search in CmnFindMemberCodec, so no real kind may use 0.
const MemberCodec MemberTbl[] = {CODEC_KINDS(CODEC_ROW){0, nullptr, nullptr, nullptr, nullptr, nullptr}};

uint32_t CmnVisitExpandedMember(void* expanded, uint32_t typeFlag, CmnRecordVisitor visitor, void* context) {
  if (expanded == nullptr || visitor == nullptr) return kCmnDamaged;
  // This table has no closing row, as its length is known here.
  for (const VisitRow& row : kVisitTbl)
    if (row.typeFlag == typeFlag) {
      row.visit(expanded, visitor, context);
      return kCmnOk;
    }
  return kCmnUnknownKind;
}

// Defines the five typed entry points of one family, for callers that know the part kind and need
// no type flag. Get reads into a local void pointer, because a Head** cannot be passed as a
// void**, and assigns `*out` only on success.
#define DEFINE_CODEC(Family, Head, S)                                                                  \
  uint32_t CmnGetExpanded##Family(Head** out, void* flat) {                                            \
    if (out == nullptr) return kCmnDamaged;                                                            \
    void* head = nullptr;                                                                              \
    uint32_t rc = getPart(S, &head, flat);                                                             \
    if (rc == kCmnOk) *out = static_cast<Head*>(head);                                                 \
    return rc;                                                                                         \
  }                                                                                                    \
  uint32_t CmnPutExpanded##Family(Head* expanded, void** bufferOut, uint32_t* sizeOut, uint32_t option) { \
    return putPart(S, expanded, bufferOut, sizeOut, option);                                           \
  }                                                                                                    \
  uint32_t CmnSetExpanded##Family(void* flat) { return setPart(S, flat); }                             \
  uint32_t CmnSizeExpanded##Family(Head* expanded, uint32_t option) { return sizePart(S, expanded, option); } \
  uint32_t CmnFreeExpanded##Family(Head* expanded) { return freePart(S, expanded); }

DEFINE_CODEC(App, ExpandedApp, kApp)
DEFINE_CODEC(Dte, ExpandedDte, kDte)
DEFINE_CODEC(Fun, ExpandedFun, kFun)
DEFINE_CODEC(Grp, ExpandedGrp, kGrp)
DEFINE_CODEC(Map, ExpandedMap, kMap)
DEFINE_CODEC(Psb, ExpandedPsb, kPsb)
DEFINE_CODEC(Rcd, ExpandedRcd, kRcd)
DEFINE_CODEC(Tbl, ExpandedTbl, kTbl)
DEFINE_CODEC(Txt, ExpandedTxt, kTxt)
#undef DEFINE_CODEC

const MemberCodec* CmnFindMemberCodec(uint32_t typeFlag) {
  // Flag 0 finds nothing, since the loop stops at the closing row before comparing it.
  for (const MemberCodec* row = MemberTbl; row->typeFlag != 0; ++row)
    if (row->typeFlag == typeFlag) return row;
  return nullptr;
}

uint32_t CmnSizeExpandedMember(void* expanded, MemberDescriptor* descriptor, uint32_t option) {
  // A missing descriptor and an unknown flag get the same answer, kCmnUnknownKind. The other
  // descriptor functions below start in the same way.
  const MemberCodec* codec = descriptor != nullptr ? CmnFindMemberCodec(descriptor->typeFlag) : nullptr;
  if (codec == nullptr) return kCmnUnknownKind;
  // A null tree measures 0 and succeeds here, whereas Put refuses it with kCmnDamaged.
  uint32_t size = codec->sizeFn(expanded, option);
  if (size == UINT32_MAX) return kCmnDamaged;
  descriptor->size = size;
  return kCmnOk;
}

uint32_t CmnPutExpandedMember(void* expanded, MemberDescriptor* descriptor, uint32_t option) {
  const MemberCodec* codec = descriptor != nullptr ? CmnFindMemberCodec(descriptor->typeFlag) : nullptr;
  if (codec == nullptr) return kCmnUnknownKind;
  void* buffer = nullptr;
  uint32_t size = 0;
  uint32_t rc = codec->putFn(expanded, &buffer, &size, option);
  // The descriptor changes only on success, so after a failure it still holds its earlier data and
  // size.
  if (rc == kCmnOk) {
    descriptor->data.set(static_cast<char*>(buffer));
    descriptor->size = size;
  }
  return rc;
}

uint32_t CmnPutExpandedMember2(void* expanded, MemberDescriptor* descriptor, uint32_t option) {
  return CmnPutExpandedMember(expanded, descriptor, option);
}

void* CmnPutExpandedMemberFromOffsets(void* expanded, uint32_t typeFlag) {
  // A temporary descriptor carries the flag in and the buffer out. Option 0 keeps all elements,
  // flagged or not. The size is not handed back, and each kind of failure appears as null.
  MemberDescriptor descriptor{};
  descriptor.typeFlag = typeFlag;
  if (CmnPutExpandedMember(expanded, &descriptor, 0) != kCmnOk) return nullptr;
  return descriptor.data.get();
}

uint32_t CmnGetExpandedMember(void** out, MemberDescriptor* descriptor) {
  const MemberCodec* codec = descriptor != nullptr ? CmnFindMemberCodec(descriptor->typeFlag) : nullptr;
  if (codec == nullptr) return kCmnUnknownKind;
  // A descriptor without data is refused by getPart with kCmnDamaged.
  return codec->getFn(out, descriptor->data.get());
}

uint32_t CmnGetExpandedMemberFromOffsets(void** out, uint32_t typeFlag, void* flat) {
  // The flat buffer may lie outside part memory, so it is passed on directly
  // rather than through the descriptor's 4-byte data link.
  const MemberCodec* codec = CmnFindMemberCodec(typeFlag);
  if (codec == nullptr) return kCmnUnknownKind;
  return codec->getFn(out, flat);
}

uint32_t CmnSetExpandedMember(MemberDescriptor* descriptor) {
  const MemberCodec* codec = descriptor != nullptr ? CmnFindMemberCodec(descriptor->typeFlag) : nullptr;
  if (codec == nullptr) return kCmnUnknownKind;
  // Converts the descriptor's own buffer in place, so the data link and the size in the descriptor
  // stay as they are.
  return codec->setFn(descriptor->data.get());
}

uint32_t CmnFreeExpandedMember(void* expanded, MemberDescriptor* descriptor) {
  const MemberCodec* codec = descriptor != nullptr ? CmnFindMemberCodec(descriptor->typeFlag) : nullptr;
  if (codec == nullptr) return kCmnUnknownKind;
  // Frees only the expanded tree; the flat buffer that the descriptor may hold is not touched.
  return codec->freeFn(expanded);
}

uint32_t CmnFreeExpandedMemberFromOffsets(void* expanded, uint32_t typeFlag) {
  // Freeing needs nothing from the descriptor but the flag, which selects the description to walk.
  // It must be the flag the tree was built with, or the links would be read at the wrong offsets.
  MemberDescriptor descriptor{};
  descriptor.typeFlag = typeFlag;
  return CmnFreeExpandedMember(expanded, &descriptor);
}

}  // extern "C"
