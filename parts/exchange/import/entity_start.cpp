// The start-of-entity step: one routine per entity kind creates its records in
// their import form (the stored fields first, then import-only bytes such as
// the line on which the entity began), writes the kind's initial image, keeps
// the records in the parse and member state and links them into the part.
//
// Import forms are packed structs of their own whose prefix is the stored
// record; a landed record longer than the import form is never used to view it.
#include <cstring>

#include "esf_internal.h"
#include "import_forms.h"
#include "value_check.h"

namespace {

constexpr uint8_t kExecModeNotGiven = 2;  // ExpandedApp::execMode

using namespace esf;

// One value in two roles: the severity stored in highestSeverity and the answer that ends the run.
// A service answer of this size or more is handled as a failure too.
constexpr uint32_t kStop = 20;
constexpr uint32_t kSignature = 0xD0C3A793u;
constexpr uint32_t kVersion = 1;


// Places in the parse state (record pointer n is recordPointers[n - 1]) and the
// member state (member record n is memberRecords[n - 1]).
enum : size_t {
  kCurrent = 0, kModelNode = 1, kEdits = 2, kNumEdits = 3, kRecordUi = 4, kUiItem = 5, kUiProperties = 6,
  kGenEdits = 7, kUiNumEdits = 8, kEditTable = 9, kUiMessages = 10, kLinkData = 11, kLinkParmChain = 12,
  kLinkParm = 13, kInitialValue = 14,
};
constexpr size_t kRoot = 0, kSqlTables = 2;
constexpr size_t kCounterPart = 0, kCounterSqlTable = 2;
// The keyword-given bytes: action byte n (1 to 4) is actionBytes[n - 1]; the
// member record count follows them and serves as a fifth.
constexpr size_t kActionByte1 = 0, kActionByte2 = 1, kActionByte3 = 2;
// A mask of what survives, not of what is cleared: mapField keeps just this bit of action byte 1
// when a field starts, while a map start zeroes the whole byte.
constexpr uint8_t kActionByte1Kept = 0x80;
constexpr uint8_t kActionByte2FieldSosi = kEsfGivenSosi;
constexpr uint8_t kActionByte3LinkParmChain = 0x08;
// Record part: ORG code of a part whose items get an SQL column record; head byte 197 bit 1.
constexpr uint8_t kOrgSqlRow = 6, kRecordSqlFlag = 0x02, kTableSqlFlag = 0x02;
constexpr uint8_t kVariableFieldFlag = 0x01;
// The limit must stay above both warning points used with count(), 255 and 31. The counter then
// moves past the warning point and rests at 256, so the message is not repeated.
constexpr uint16_t kCounterLimit = 256;
constexpr uint16_t kModelInfoNodeKind = 6;
constexpr uint8_t kParseFieldFlagsCleared = 0x20;  // parse flags bit 5, cleared at a table's first contents column

// The context of one start call. result stays 0 until an allocation or the table contents service
// fails. The kind routines return nothing, so they stop at a null record or a nonzero result, and
// QYWPEFGI hands result on.
struct Step {
  ProcedureContext* env;
  ImportWork* work;
  ImportState* state;
  uint32_t result = 0;

  uint32_t line() const { return work->inputLine; }
  void* root() const { return state->memberRecords[kRoot]; }
  // The root when it is a table part's head. After a syntax error the parse
  // may resume in a state that takes a table's entities while another kind of
  // part is being built; their records are then made but joined to nothing,
  // and the part, already in error, is not stored.
  void* tableRoot() const { return tagIs(":TBLE") ? root() : nullptr; }
  void*& pointer(size_t n) { return work->recordPointers[n]; }
  // Compares only as many characters as the given tag has, so the trailing blank in ":MAP "
  // matters: without it ":MAPG" would match as well.
  bool tagIs(const char* tag) const { return std::memcmp(work->partTag, tag, std::strlen(tag)) == 0; }

  // A zero-filled record, or null after the failure protocol has run.
  template <typename T>
  T* make(uint32_t size = sizeof(T), bool heap = false) {
    // The size need not be sizeof(T): dataItem asks for 46 and 52 bytes, and the variable kind
    // asks for a size known only at run time. The code may touch no more than the bytes requested.
    void* p = EsfAllocateRecord(env, size, heap);
    if (p == nullptr) {
      work->highestSeverity = kStop;
      work->flags |= kEsfParseMemberError;
      esf::setMessageArea(env, kEsfNoMemory);
      // Set besides the null answer because some callers get no pointer to test. Those of
      // contentsBlock and ensureAppGenOpts learn of a failure only from result.
      result = kStop;
    }
    return static_cast<T*>(p);
  }
};

void signature(void* head) {
  // Overwrites the first eight bytes, so it suits only heads that begin with these two words, not
  // records whose first word is a chain link.
  auto* b = static_cast<unsigned char*>(head);
  bytes::wr32(b, kSignature);
  bytes::wr32(b + 4, kVersion);
}

// The link word at `owner + offset` heads a chain linked through each node's
// first word: the node becomes its last node (or its head).
void appendAt(void* owner, size_t offset, void* node) {
  // With a chain A, B and a new node C, the walk ends at B and B's first word gets C. With an
  // empty chain there is no last node, so the owner's link word gets it. The node's own first word
  // must already be 0, which the zero fill provides; otherwise the chain would not end there.
  auto* word = static_cast<unsigned char*>(owner) + offset;
  void* last = partmem::fromLink(bytes::rd32(word));
  QYWPEFA1_FindChainEnd(&last);
  bytes::wr32(last != nullptr ? static_cast<unsigned char*>(last) : word, partmem::toLink(node));
}
void setLinkAt(void* owner, size_t offset, const void* node) {
  // Replaces whatever the word held. Use appendAt where earlier nodes have to stay reachable.
  bytes::wr32(static_cast<unsigned char*>(owner) + offset, partmem::toLink(node));
}
void* linkAt(const void* owner, size_t offset) {
  return partmem::fromLink(bytes::rd32(static_cast<const unsigned char*>(owner) + offset));
}

void setCounter(ImportState* state, size_t counter, char digit) {
  // The digit is kept as a character followed by a zero byte, so the counter reads as a
  // one-character string, not as a number.
  state->memberCounters[counter][0] = static_cast<uint8_t>(digit);
  state->memberCounters[counter][1] = 0;
}

void itemCoreImage(ItemCoreImport* core) {
  // The default length 3 is held twice, once in the import form's word at byte 4 and once in the
  // stored core. A change of the default has to reach both.
  bytes::wr32(reinterpret_cast<unsigned char*>(core) + 4, 3);
  core->stored.bytes = 3;
  core->stored.type = 1;  // CHA
}

void editsImage(MapEdits* e) { e->justify = 'L'; }

// Numeric edits (of a variable field, an item, or an item's UI properties):
// a "0" and 18 blanks for each bound of the range.
void rangeImage(char* low, char* high) {
  // Index 1 is skipped on purpose: it keeps the 0 of the zero fill and ends the string "0". The
  // blanks cover indexes 2 to 19, so each bound takes 20 bytes.
  low[0] = '0';
  std::memset(low + 2, ' ', 18);
  high[0] = '0';
  std::memset(high + 2, ' ', 18);
}

// A part head that becomes the current record and the root.
template <typename T>
T* partHead(Step& s, bool counted) {
  // The new head replaces the root of the member state, and the kinds that follow link their
  // records to it. The head must therefore be started before its items, parameters or options.
  auto* head = s.make<T>();
  if (head == nullptr) return nullptr;
  signature(head);
  s.pointer(kCurrent) = head;
  s.state->memberRecords[kRoot] = head;
  // The application and the text kinds pass false, which leaves the part counter untouched. The
  // text kinds then set memberRecordCount themselves; the application does not.
  if (counted) {
    setCounter(s.state, kCounterPart, '1');
    s.work->memberRecordCount = 1;
  }
  return head;
}

// Messages 1006, 1008 and 1244 share the protocol of the import's own messages.
// Located at the line of the entry's tag (the nesting stack's top entry), with
// no source record.
void countedMessage(Step& s, uint16_t number) {
  // The depth counts entries, so depth 3 reads index 2. A depth of 0 or above the capacity has no
  // entry to read, and the current input line is used instead.
  const uint32_t depth = s.work->nestingDepth;
  const EsfNestEntry* top = depth > 0 && depth <= kEsfNestCapacity ? &esfNestingStack(s.env)[depth - 1] : nullptr;
  esf::issue(s.env, nullptr, top != nullptr ? top->line : s.work->inputLine, number, 0, nullptr, 0);
}

void fieldAtOrigin(Step& s) {
  auto* map = static_cast<ExpandedMap*>(s.state->currentMap);
  if (map == nullptr) return;
  // Looks at the map's first field, not at the one now starting. A new field is zero-filled and
  // would read as row 0, column 0 before its position is known, so the test waits until a further
  // field begins. A map with a single field gets no message here.
  auto* first = static_cast<const MapFieldImport*>(linkAt(map, offsetof(ExpandedMap, fields)));
  if (first == nullptr || first->row != 0 || first->column != 0) return;
  // Remembering the reported field limits the message to one: with first field F at the origin,
  // the second field reports F and the third finds it already noted. Nothing is added once the run
  // is stopping.
  if (s.work->highestSeverity == kStop || s.state->originFieldReported == first) return;
  s.state->originFieldReported = first;
  const uint32_t depth = s.work->nestingDepth;
  const EsfNestEntry* top = depth > 0 && depth <= kEsfNestCapacity ? &esfNestingStack(s.env)[depth - 1] : nullptr;
  uint32_t line = 0;
  const char* record = EsfLocateMessage(s.env, top != nullptr ? top->line : s.work->inputLine, &line);
  MessageInsert insert{nullptr, s.work->currentTag, 9, 'C', 0};
  esf::issue(s.env, record, line, kEsfFirstFieldAtOrigin, 0, &insert, 1);
}

void mapField(Step& s, bool variable) {
  // Must run before the new field is appended. On an empty map the new field would otherwise
  // become the first one, still at 0, 0, and be reported itself.
  fieldAtOrigin(s);  // the field is created all the same
  auto* field = s.make<MapFieldImport>();
  if (field == nullptr) return;
  field->line = s.line();
  s.pointer(kCurrent) = field;
  // The field joins the map before its variable part is made, so a failure below leaves it in the
  // chain without that part. With no current map it is reachable only through record pointer 1.
  if (auto* map = static_cast<ExpandedMap*>(s.state->currentMap)) appendAt(map, offsetof(ExpandedMap, fields), field);
  if (variable) {
    field->flags |= kVariableFieldFlag;
    auto* var = s.make<VariableFieldImport>();
    if (var == nullptr) return;
    reinterpret_cast<unsigned char*>(var)[82] = ' ';
    reinterpret_cast<unsigned char*>(var)[83] = ' ';
    field->variable.set(&var->stored);
  }
  // Bits left by the previous field must not count as given for this one. For example, action byte
  // 1 of 0xC5 becomes 0x80, while action byte 2 loses only its SOSI bit and keeps the rest.
  s.work->actionBytes[kActionByte1] &= kActionByte1Kept;
  s.work->actionBytes[kActionByte2] &= static_cast<uint8_t>(~kActionByte2FieldSosi);
}

void dataItem(Step& s) {
  auto* head = partHead<DataItemImport>(s, true);
  if (head == nullptr) return;
  itemCoreImage(&head->core);
  // The length is given explicitly, unlike the edits entity of its own, which takes
  // sizeof(MapEdits). Through this pointer only the first 46 bytes belong to the record.
  auto* edits = s.make<MapEdits>(46);
  if (edits == nullptr) return;
  editsImage(edits);
  // The edits are reachable from the head and from the record pointer. It is the same pointer that
  // a separate edits entity sets, so code that fills edits through it serves both cases.
  head->mapEdits.set(edits);
  s.pointer(kEdits) = edits;
  auto* num = s.make<MapNumEdits>(52);
  if (num == nullptr) return;
  rangeImage(num->rangeLow, num->rangeHigh);
  head->numEdits.set(num);
  s.pointer(kNumEdits) = num;
}

void recordItem(Step& s) {
  // A line node is made for each item and before it, so the line list follows the order of the
  // items even if the item's own allocation then fails.
  auto* node = s.make<LineNode>();
  if (node == nullptr) return;
  node->line = s.line();
  // The newest node is the list's last one: the two are set and cleared together.
  if (s.work->lineList == nullptr) s.work->lineList = node;
  else if (auto* last = static_cast<LineNode*>(s.work->newestLineNode)) last->next.set(node);
  else appendAt(s.work->lineList, 0, node);
  // Keeping the newest node spares a walk from the list's head for each item. The walking append
  // above is taken only when a list exists but no newest node is known.
  s.work->newestLineNode = node;
  auto* item = s.make<RecordItemImport>();
  if (item == nullptr) return;
  item->occurs = 1;
  item->level = 10;
  s.pointer(kCurrent) = item;
  // A tag other than ":RECORD" goes through tableRoot(), which is null unless the part is a table.
  // The item is then still made and becomes the current record, but joins no chain.
  const bool record = s.tagIs(":RECORD");
  auto* rootBytes = static_cast<unsigned char*>(record ? s.root() : s.tableRoot());
  if (rootBytes != nullptr) {
    if (record) {
      appendAt(rootBytes, offsetof(ExpandedRcd, items), item);
      // The item takes its SQL mark from the head at this moment: a head flag byte with bit 0x02
      // on gives item flags 1, otherwise 0. The head's flag has to be set before its items start,
      // as later changes do not reach them.
      item->flags = (rootBytes[offsetof(ExpandedRcd, flags)] & kRecordSqlFlag) ? 1 : 0;
    } else {
      appendAt(rootBytes, offsetof(ExpandedTbl, columns), item);
      item->flags = (rootBytes[offsetof(ExpandedTbl, flags)] & kTableSqlFlag) ? 1 : 0;
    }
  }
  auto* core = s.make<ItemCoreImport>();
  if (core == nullptr) return;
  itemCoreImage(core);
  // The item was linked into the part before its core existed, so a failed allocation leaves an
  // item without a definition in the chain. The nonzero result is what tells the caller.
  item->definition.set(core);
  s.work->newestItemCore = core;
  // The column record depends on the head's organization code, not on the SQL flag tested above.
  // Table columns do not get one.
  if (record && rootBytes != nullptr && rootBytes[offsetof(ExpandedRcd, org)] == kOrgSqlRow) {
    auto* column = s.make<ItemSqlColumn>();
    if (column == nullptr) return;
    item->sqlColumn.set(column);
  }
}

void sqlTable(Step& s) {
  auto* table = s.make<SqlTableImport>();
  if (table == nullptr) return;
  // Blanks bytes 8 to 73, which leaves the link word at the front at 0 as the chain needs. The
  // line number is set afterwards.
  std::memset(reinterpret_cast<unsigned char*>(table) + 8, ' ', 66);
  table->line = s.line();
  s.pointer(kCurrent) = table;
  // The first table is linked from the root and also kept as a member record. Later ones are
  // appended through that table's own first word (offset 0), so the order of the source is kept
  // and the root's link stays on the first.
  if (s.state->memberRecords[kSqlTables] == nullptr) {
    if (s.root() != nullptr) setLinkAt(s.root(), offsetof(ExpandedRcd, sqlTables), table);
    s.state->memberRecords[kSqlTables] = table;
    setCounter(s.state, kCounterSqlTable, '2');
    s.work->memberRecordCount = 3;
  } else {
    appendAt(s.state->memberRecords[kSqlTables], 0, table);
  }
}

TableContents* contentsBlock(Step& s) {
  auto* root = static_cast<unsigned char*>(s.tableRoot());
  // Null has two meanings here. Without a table root result stays 0 and the caller still makes its
  // record, unlinked; after a failed allocation result is 20 and the caller stops.
  if (root == nullptr) return nullptr;
  if (auto* block = static_cast<TableContents*>(linkAt(root, offsetof(ExpandedTbl, contents)))) return block;
  auto* block = s.make<TableContents>();
  if (block != nullptr) setLinkAt(root, offsetof(ExpandedTbl, contents), block);
  return block;
}

void row(Step& s) {
  TableContents* block = contentsBlock(s);
  if (s.result != 0) return;
  auto* node = s.make<RowImport>();
  if (node == nullptr) return;
  node->line = s.line();
  s.pointer(kCurrent) = node;
  if (block == nullptr) return;
  // The service runs only while the chain is empty, so at most until the first row is linked. It
  // has to run before the append below, or the new row would come ahead of the default row.
  if (!block->rows) {
    EsfTableContentsService service = esf::exchangeState().tableContents;
    uint32_t rc = service != nullptr ? service(s.env, s.tableRoot()) : 0;
    // Answers below 20 do not stop the row. From 20 up, the code goes to the environment and to
    // the caller, and the new row stays out of the chain although it is already the current
    // record.
    if (rc >= kStop) {
      s.env->lastResult = rc;
      s.result = rc;
      return;
    }
  }
  // The new row follows the default row, or is the first row when the table
  // has none (so its values are kept).
  appendAt(block, offsetof(TableContents, rows), node);
}

void contentsColumn(Step& s) {
  TableContents* block = contentsBlock(s);
  if (s.result != 0) return;
  auto* column = s.make<ContentsColumnImport>();
  if (column == nullptr) return;
  column->bytes = 3;
  column->type = 1;  // CHA
  s.pointer(kCurrent) = column;
  if (block == nullptr) return;
  // The count goes up in the same step that links the column, and only when there is a block, so a
  // column joined to nothing is not counted.
  ++block->itemCount;
  // The test for the first column has to come before the append, since afterwards the chain is
  // never empty.
  if (!block->items) s.work->flags &= static_cast<uint8_t>(~kParseFieldFlagsCleared);
  appendAt(block, offsetof(TableContents, items), column);
}

// Counted application entries: the counter stops at 256.
bool count(Step& s, uint16_t warnAt) {
  // Answers true on the one step that reaches warnAt. With warnAt 255, a counter of 254 goes to
  // 255 and warns; the next entry makes it 256 without a warning, and there it stays.
  if (s.work->entryCounter < kCounterLimit) ++s.work->entryCounter;
  return s.work->entryCounter == warnAt;
}

void appGenOpts(Step& s) {
  auto* opts = s.make<AppGenOpts>();
  if (opts == nullptr) return;
  reinterpret_cast<unsigned char*>(opts)[4] = '7';
  reinterpret_cast<unsigned char*>(opts)[6] = 24;
  // The options become the current record. When they are made on behalf of a table or file entry,
  // that entry is made afterwards and takes the place over.
  s.pointer(kCurrent) = opts;
  if (s.root() != nullptr) setLinkAt(s.root(), offsetof(ExpandedApp, genOpts), opts);
}

void ensureAppGenOpts(Step& s) {
  // Does nothing when the root already has options, so values given earlier are kept. It also does
  // nothing without a root, and result then stays 0.
  if (s.root() != nullptr && linkAt(s.root(), offsetof(ExpandedApp, genOpts)) == nullptr) appGenOpts(s);
}

template <typename T>
T* appended(Step& s, size_t rootOffset) {
  // T must begin with its chain link, because the next record of the kind is stored in the first
  // word of this one.
  auto* r = s.make<T>();
  if (r == nullptr) return nullptr;
  s.pointer(kCurrent) = r;
  if (s.root() != nullptr) appendAt(s.root(), rootOffset, r);
  return r;
}

template <typename T>
T* placedAtRoot(Step& s, size_t rootOffset) {
  // For kinds that a part holds once: a second entity of the kind takes the link over, and the
  // first record is no longer reachable from the root.
  auto* r = s.make<T>();
  if (r == nullptr) return nullptr;
  s.pointer(kCurrent) = r;
  if (s.root() != nullptr) setLinkAt(s.root(), rootOffset, r);
  return r;
}

ItemCoreImport* newestCore(Step& s) {
  auto* core = s.make<ItemCoreImport>();
  // Changed only on success, so after a failed allocation the previous core is still noted here.
  if (core != nullptr) s.work->newestItemCore = core;
  return core;
}

void parmOrStorage(Step& s, bool parm) {
  const size_t at = parm ? offsetof(ExpandedFun, parms) : offsetof(ExpandedFun, storage);
  // The first parameter restarts the shared entry counter. The test must come before the append,
  // which makes the list non-empty. Storage entries leave the counter alone.
  if (parm && s.root() != nullptr && linkAt(s.root(), at) == nullptr) s.work->entryCounter = 0;
  auto* r = appended<ParmImport>(s, at);
  if (r == nullptr) return;
  r->stored.kind = parm ? 2 : 1;
  r->stored.flags = 1;
  r->line = s.line();
  ItemCoreImport* core = newestCore(s);
  if (core == nullptr) return;
  itemCoreImage(core);
  // The link goes to the stored prefix of the import form, so readers of the part see the stored
  // layout and not the import-only bytes.
  r->stored.definition.set(&core->stored);
}

ModelInfoNode* modelNode(Step& s) {
  auto* node = s.make<ModelInfoNode>();
  if (node != nullptr) s.pointer(kModelNode) = node;
  return node;
}

void modelInfo(Step& s) {
  ModelInfoNode* node = modelNode(s);
  if (node == nullptr) return;
  // The node is already in its record pointer at this point. createdRecord goes through that
  // pointer to reach the information record, so both must be set for the kind to have an answer.
  node->kind = kModelInfoNodeKind;
  auto* info = s.make<ModelInfoRecord>();
  if (info == nullptr) return;
  reinterpret_cast<unsigned char*>(info)[12] = ' ';
  node->data.set(reinterpret_cast<char*>(info));
  // For a ":MAPG" part the node is joined to nothing here and is found only through its record
  // pointer. A map takes it as its node link, replacing the earlier one; other parts append it.
  if (s.tagIs(":MAPG")) return;
  if (s.tagIs(":MAP ")) {
    if (auto* map = static_cast<ExpandedMap*>(s.state->currentMap)) map->nodes.set(node);
    return;
  }
  // The offset is taken from ExpandedMap whatever the root's type is, so this relies on the other
  // part heads having their node chain at the same place.
  if (s.root() != nullptr) appendAt(s.root(), offsetof(ExpandedMap, nodes), node);
}

void runKind(Step& s, uint8_t kind) {
  switch (kind) {
    case kEsfEntityMap: {
      auto* map = s.make<MapHeadImport>();
      if (map == nullptr) return;
      signature(map);
      map->stored.startLine = 1;
      map->stored.startColumn = 1;
      std::memcpy(reinterpret_cast<char*>(map) + 48, "/^#@+|%", 7);
      map->stored.flags = 3;
      s.pointer(kCurrent) = map;
      // A map head does not become the root. Fields and model information find it through
      // currentMap, so a new map start redirects all that follows to the new map.
      s.state->currentMap = map;
      s.work->actionBytes[kActionByte1] = 0;
      return;
    }
    case kEsfEntityArea: {
      auto* area = s.make<AreaImport>();
      if (area == nullptr) return;
      area->kind = 2;
      area->startRow = area->startColumn = 1;
      area->defaults[0] = area->defaults[1] = 1;
      s.pointer(kCurrent) = area;
      return;
    }
    case kEsfEntityConstantField: mapField(s, false); return;
    case kEsfEntityVariableField: mapField(s, true); return;
    case kEsfEntityItem: dataItem(s); return;
    case kEsfEntityRecord: partHead<RecordImport>(s, true); return;
    case kEsfEntityRecordItem: recordItem(s); return;
    case kEsfEntitySqlTable: sqlTable(s); return;
    case kEsfEntityProcess: {
      auto* fun = partHead<ProcessImport>(s, true);
      if (fun == nullptr) return;
      fun->stored.option = 6;
      fun->stored.reserved2 = 1;
      return;
    }
    case kEsfEntityPsbSegment: {
      auto* seg = appended<PsbSegmentImport>(s, offsetof(ExpandedPsb, entries));
      if (seg == nullptr) return;
      // The same kind serves more than one tag. Only a tag that starts with ":PCB" gets type 2;
      // for others the type stays at the 0 of the zero fill.
      if (std::memcmp(s.work->currentTag, ":PCB", 4) == 0) seg->stored.pcbType = 2;
      seg->line = s.line();
      return;
    }
    case kEsfEntityApplication:
      // EXECMODE starts as not given; the application check chooses it by type.
      if (auto* app = partHead<ExpandedApp>(s, false)) app->execMode = kExecModeNotGiven;
      return;
    case kEsfEntityMainProcess: {
      auto* r = appended<MainProcessImport>(s, offsetof(ExpandedApp, mainFuns));
      if (r == nullptr) return;
      r->line = s.line();
      if (count(s, 255)) countedMessage(s, kEsfTooManyMainProcesses);
      return;
    }
    case kEsfEntityTabRec: {
      auto* r = appended<TabRecImport>(s, offsetof(ExpandedApp, tabRecs));
      if (r == nullptr) return;
      r->stored.type = 9;
      r->line = s.line();
      return;
    }
    case kEsfEntityCallParm: {
      // The counter is shared with other entries, so the first call parameter restarts it. This
      // must precede the append, after which the list is no longer empty. The message then comes
      // at the 31st parameter.
      if (s.root() != nullptr && linkAt(s.root(), offsetof(ExpandedApp, callParms)) == nullptr) s.work->entryCounter = 0;
      auto* r = appended<CallParmImport>(s, offsetof(ExpandedApp, callParms));
      if (r == nullptr) return;
      r->line = s.line();
      if (count(s, 31)) countedMessage(s, kEsfTooManyCallParms);
      return;
    }
    case kEsfEntityAppGenOpts: appGenOpts(s); return;
    case kEsfEntityGenTable: {
      ensureAppGenOpts(s);
      // ensureAppGenOpts returns nothing, so a failed allocation shows only in result. Without
      // this test the entry would be made after the run was told to stop.
      if (s.result != 0) return;
      auto* r = appended<AppGenTable>(s, offsetof(ExpandedApp, genTables));
      if (r != nullptr) r->flags = 3;
      return;
    }
    case kEsfEntityGenFile: {
      ensureAppGenOpts(s);
      if (s.result != 0) return;
      auto* r = appended<GenFileImport>(s, offsetof(ExpandedApp, files));
      if (r != nullptr) r->stored.pcbNumber = 0xFFFF;
      return;
    }
    case kEsfEntityDbCall: {
      auto* r = placedAtRoot<DbCallImport>(s, offsetof(ExpandedFun, dbCall));
      if (r != nullptr) reinterpret_cast<unsigned char*>(r)[25] = 128;
      return;
    }
    case kEsfEntitySsa: {
      auto* r = appended<SsaImport>(s, offsetof(ExpandedFun, ssas));
      if (r != nullptr) r->stored.relOp = r->stored.boolOp = 255;
      return;
    }
    case kEsfEntityTable: partHead<ExpandedTbl>(s, true); return;
    case kEsfEntityTableGenOpts: {
      auto* r = s.make<TableGenOpts>();
      if (r == nullptr) return;
      reinterpret_cast<unsigned char*>(r)[4] = '7';
      // Unlike the application's options, these do not become the current record; the table's head
      // links them, or nothing does if the root is no table.
      if (s.tableRoot() != nullptr) setLinkAt(s.tableRoot(), offsetof(ExpandedTbl, genOpts), r);
      return;
    }
    case kEsfEntityRow: row(s); return;
    case kEsfEntityPsb:
      // A head is made only when there is no root, so a repeated start keeps the first head along
      // with the entries already chained to it.
      if (s.root() == nullptr) partHead<ExpandedPsb>(s, true);
      return;
    case kEsfEntityContentsColumn: contentsColumn(s); return;
    case kEsfEntitySqlClause: {
      s.work->entityLine = s.line();
      // The last argument asks for the general heap instead of the part arena. The byte set below
      // marks the clause as an allocation of its own.
      auto* r = s.make<FunSqlClause>(sizeof(FunSqlClause), true);
      if (r == nullptr) return;
      r->workingSpace[kEsfClauseHostMark] = '@';
      r->workingSpace[kEsfClauseOwnAllocation] = 1;
      s.pointer(kCurrent) = r;
      if (s.root() != nullptr) appendAt(s.root(), offsetof(ExpandedFun, sqlClauses), r);
      return;
    }
    case kEsfEntityEdits: {
      auto* r = s.make<MapEdits>();
      if (r == nullptr) return;
      editsImage(r);
      s.pointer(kEdits) = r;
      return;
    }
    case kEsfEntityNumEdits: {
      auto* r = s.make<MapNumEdits>();
      if (r == nullptr) return;
      rangeImage(r->rangeLow, r->rangeHigh);
      s.pointer(kNumEdits) = r;
      return;
    }
    case kEsfEntityGuiApp: {
      auto* r = s.make<GuiAppHead>();
      if (r == nullptr) return;
      s.pointer(kCurrent) = r;
      s.state->memberRecords[kRoot] = r;
      // This head gets no signature or version words, and the flag records that the root is such a
      // raw record. It is not counted through the part counter either.
      s.state->memberFlags3 |= kEsfRawMemberRoot;
      s.work->memberRecordCount = 1;
      return;
    }
    case 32: case 33: case 34: case 35: case 36: {
      if (partHead<ExpandedTxt>(s, false) != nullptr) s.work->memberRecordCount = 1;
      return;
    }
    case kEsfEntityParm: parmOrStorage(s, true); return;
    case kEsfEntityStorage: parmOrStorage(s, false); return;
    case kEsfEntityReturn: {
      auto* r = placedAtRoot<ReturnImport>(s, offsetof(ExpandedFun, returnValue));
      if (r == nullptr) return;
      reinterpret_cast<unsigned char*>(r)[8] = 1;
      reinterpret_cast<unsigned char*>(r)[9] = 1;
      r->line = s.line();
      ItemCoreImport* core = newestCore(s);
      if (core == nullptr) return;
      itemCoreImage(core);
      r->stored.definition.set(&core->stored);
      return;
    }
    case kEsfEntityModelNode: modelNode(s); return;
    case kEsfEntityRecordUi: {
      if (auto* r = s.make<RecordUIData>()) s.pointer(kRecordUi) = r;
      return;
    }
    case kEsfEntityUiItem: {
      auto* r = s.make<UIItem>();
      if (r == nullptr) return;
      r->uiType = 2;
      s.pointer(kUiItem) = r;
      return;
    }
    case kEsfEntityUiProperties: {
      if (auto* r = s.make<UIProperties>()) s.pointer(kUiProperties) = r;
      return;
    }
    case kEsfEntityGenEdits: {
      auto* r = s.make<GenEdits>();
      if (r == nullptr) return;
      r->fillChar = ' ';
      s.pointer(kGenEdits) = r;
      return;
    }
    case kEsfEntityUiNumEdits: {
      auto* r = s.make<UiNumEditsImport>();
      if (r == nullptr) return;
      rangeImage(r->stored.rangeLow, r->stored.rangeHigh);
      s.pointer(kUiNumEdits) = r;
      return;
    }
    case kEsfEntityEditTable: {
      if (auto* r = s.make<EditTable>()) s.pointer(kEditTable) = r;
      return;
    }
    case kEsfEntityUiMessages: {
      if (auto* r = s.make<UIMessages>()) s.pointer(kUiMessages) = r;
      return;
    }
    case kEsfEntityVariable: {
      // Only the low half of the request word is the size: 0x00010020 asks for 32 bytes. The
      // result word is cleared first, so after a failure the caller reads 0 and not an older link.
      const uint32_t size = s.env->actionWords[kEsfAllocationRequestWord] & 0xFFFF;
      s.env->actionWords[kEsfAllocationResultWord] = 0;
      if (auto* r = s.make<unsigned char>(size)) s.env->actionWords[kEsfAllocationResultWord] = partmem::toLink(r);
      return;
    }
    case kEsfEntityLinkData: {
      if (auto* r = s.make<LinkData>()) s.pointer(kLinkData) = r;
      return;
    }
    case kEsfEntityLinkParm: {
      auto* r = s.make<LinkParm>();
      if (r == nullptr) return;
      s.pointer(kLinkParm) = r;
      uint8_t& flags = s.work->actionBytes[kActionByte3];
      // The new record starts a chain if the flag is off or no chain is known, and is appended
      // otherwise. The flag is only read here: with it off, a second parameter would begin a new
      // chain instead of following the first.
      if (!(flags & kActionByte3LinkParmChain) || s.pointer(kLinkParmChain) == nullptr) s.pointer(kLinkParmChain) = r;
      else appendAt(s.pointer(kLinkParmChain), 0, r);
      return;
    }
    case kEsfEntityModelInfo: modelInfo(s); return;
    case kEsfEntityInitialValue: {
      if (auto* r = s.make<UIInitial>()) s.pointer(kInitialValue) = r;
      return;
    }
    default: return;  // 0, 10, 26, 28 and above 52: no records
  }
}

// The record a kind leaves for the caller of the record-creation service.
void* createdRecord(ProcedureContext* env, uint16_t kind) {
  ImportWork* work = esfParseState(env);
  switch (kind) {
    case kEsfEntityMap: return contextState(env)->currentMap;
    case kEsfEntityEdits: return work->recordPointers[kEdits];
    case kEsfEntityNumEdits: return work->recordPointers[kNumEdits];
    case kEsfEntityModelInfo: {
      auto* node = static_cast<ModelInfoNode*>(work->recordPointers[kModelNode]);
      // Answers the information record that the node points to, not the node itself.
      return node != nullptr ? static_cast<void*>(node->data.get()) : nullptr;
    }
    case kEsfEntityInitialValue: return work->recordPointers[kInitialValue];
    default: return work->recordPointers[kCurrent];
  }
}

uint32_t createRecordService(ProcedureContext* env, uint16_t kind, void** record) {
  // A kind above 255 is passed as 0, which makes no records. Plain narrowing would turn 257 into
  // kind 1 and start an entity nobody asked for.
  uint32_t rc = QYWPEFGI(env, kind > 255 ? 0 : static_cast<uint8_t>(kind));
  if (record != nullptr) *record = rc == 0 ? createdRecord(env, kind) : nullptr;
  return rc;
}

}  // namespace

namespace esf {
EsfActionServices builtInActionServices() {
  EsfActionServices services;
  services.createRecord = createRecordService;
  // The checks answer the number of the message they raised, which the actions
  // do not read; the services answer 20 only when the run must stop.
  services.checkValue = [](ProcedureContext* env, uint32_t flag, void* field, uint16_t length) -> uint32_t {
    EsfCheckValueService(env, flag, field, length);
    return esfParseState(env)->highestSeverity == kStop ? kStop : 0;
  };
  services.defaults = entityEndService;
  services.partCheck = EsfPartCheckService;
  // The number step reads the values from the top of the nesting stack: a value
  // further down is read with the entries above it set aside for the call.
  services.numbers = [](ProcedureContext* env, uint32_t below, uint16_t count, uint32_t low, uint32_t high,
                        uint8_t bits, void* field) -> uint32_t {
    ImportWork* work = esfParseState(env);
    const uint32_t depth = work->nestingDepth;
    // With five entries on the stack and below = 2, the depth is 3 during the call, so the third
    // entry counts as the top. If below reaches the depth there is no such entry, and 0 is
    // answered without a call.
    if (below >= depth) return 0;
    work->nestingDepth = depth - below;
    QYWPEFNO(env, field, bits, low, high, count);
    // The two upper entries were only hidden by the lower depth, not removed. Restoring the saved
    // value brings them back for the actions that follow.
    work->nestingDepth = depth;
    return work->highestSeverity == kStop ? kStop : 0;
  };
  services.deviceList = [](ProcedureContext* env, uint16_t mode) -> uint32_t {
    QYWPEFDL(env, static_cast<uint8_t>(mode));
    return esfParseState(env)->highestSeverity == kStop ? kStop : 0;
  };
  return services;
}
}  // namespace esf

EsfActionServices EsfLibraryActionServices() { return esf::builtInActionServices(); }

void EsfSetRecordAllocator(EsfRecordAllocator allocator, void* data) {
  // Once set, the allocator serves arena and heap requests alike, and its answer is used as it
  // comes. It must return zero-filled memory, since the chains and initial images rely on it; null
  // counts as out of memory. Setting a null allocator brings back the built-in ones.
  esf::exchangeState().recordAllocator = allocator;
  esf::exchangeState().recordAllocatorData = data;
}

// Called by row() when a table's first row starts. With none set, that step is skipped and the
// imported row becomes the first in the chain.
void EsfSetTableContentsService(EsfTableContentsService service) { esf::exchangeState().tableContents = service; }
void EsfSetTableColumnsCheck(EsfTableContentsService service) { esf::exchangeState().tableColumns = service; }

void* EsfAllocateRecord(ProcedureContext* env, uint32_t size, bool generalHeap) {
  esf::ExchangeState& st = esf::exchangeState();
  if (st.recordAllocator != nullptr) return st.recordAllocator(env, size, generalHeap, st.recordAllocatorData);
  if (generalHeap) {
    void* p = CmnMalloc(size);
    // The heap block is cleared here because the record images set only the bytes that differ from
    // 0.
    if (p != nullptr) std::memset(p, 0, size);
    return p;
  }
  // The size is checked before it is narrowed to 16 bits, which would turn 65540 into a request
  // for 4. A request for 0 bytes is refused as well, and make() then reports it as out of memory.
  if (size == 0 || size > kArenaLargestRequest) return nullptr;
  void* out = nullptr;
  uint32_t code = 0;
  const uint16_t request = static_cast<uint16_t>(size);
  QYWPLMAL(&env->partArena, &request, &out, &code);
  // The code is stored after success too, so it reflects the latest arena call. Requests refused
  // above do not change it.
  env->partArenaCode = code;
  return code == 0 ? out : nullptr;
}

extern "C" uint32_t QYWPEFGI(ProcedureContext* env, uint8_t kind) {
  ImportWork* work = esfParseState(env);
  ImportState* state = contextState(env);
  // Without both states there is nothing to attach records to. The answer is then 0, the same as
  // after a successful start.
  if (work == nullptr || state == nullptr) return 0;
  Step step{env, work, state};
  // Exceptions must not leave this C interface, so one thrown by a kind's routine becomes the stop
  // result.
  try {
    runKind(step, kind);
  } catch (...) {
    step.result = kStop;
  }
  // Reached whether the kind succeeded, failed or made no records, so the entity's line is up to
  // date in each of these cases.
  work->entityLine = work->inputLine;
  return step.result;
}
