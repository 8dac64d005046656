// Semantic actions of the exchange import's parser for data items, records and
// their items: the data item's keywords and type words, the record's head
// keywords and organisation words, its SQL tables, the record items with their
// SQL column keywords, the item definition keywords that record and table items
// share, and the :UIPROP blocks with their edits, link data and initial values.
//
// The records that the actions fill go by these names here: the control block
// is the run environment (EsfEnv, ProcedureContext), the work area the parse
// state (EsfParseState, ImportWork), the record table the member state
// (EsfMemberState, ImportState), a token record is an EsfToken without its flag
// byte, and "record request N" is QYWPEFGI with entity kind N.
#include <algorithm>
#include <cstring>

#include "entity_end.h"
#include "esf_internal.h"
#include "import_forms.h"
#include "record_actions.h"
#include "value_check.h"

namespace {

using namespace esf;

constexpr uint32_t kStop = 20;
constexpr uint32_t kDataItemType = 0x40000000u, kRecordType = 0x2000000u;
constexpr uint8_t kKindDataItem = 3, kKindRecord = 4;
constexpr uint8_t kOrgSqlRow = 6;
constexpr uint8_t kRecordNonShared = 0x02;  // ExpandedRcd::flags
constexpr uint8_t kRangeGiven = 0x80;       // UiNumEditsImport::importOnly
constexpr uint32_t kTextValueWidth = 2000;

enum : uint16_t {
  kMsgNotForOrg = 1111, kMsgJoinWithoutTable = 1125, kMsgKeywordMissing = 1289, kMsgTableNamedTwice = 1291,
  kMsgOutOfRange = 1304,
};
enum : uint16_t {
  kNodeRecordUi = 0, kNodeItemUi = 1, kNodeUiProperties = 2, kNodeEditTable = 3, kNodeUiMessages = 4,
  kNodeLinkData = 5, kNodeInitial = 7,
};

// Type words (229 to 238) and their codes in aszDataTypes.
constexpr uint8_t kTypeCodes[] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr uint16_t kFirstTypeWord = 229;
// Organisation words (358 to 364) and their codes in aszRcdOrg: the grammar
// lists HQUSEG before REDEFREC.
constexpr uint8_t kOrgCodes[] = {1, 2, 3, 5, 4, 6, 7};
constexpr uint16_t kFirstOrgWord = 358;
// UITYPE words (302 to 310), in the grammar's order, and their codes in aszUIType.
constexpr uint8_t kUiTypeCodes[] = {0, 1, 2, 3, 4, 6, 5, 7, 8};
constexpr uint16_t kFirstUiTypeWord = 302;
// The message keys (329 to 334) and their pair in UIMessages::keys.
constexpr uint8_t kMessageKeySlots[] = {0, 1, 2, 5, 3, 4};
constexpr uint16_t kFirstMessageKey = 329;

// The codes these actions serve.
constexpr uint16_t kFirstServed = 219, kLastServed = 364;
constexpr uint16_t kUnserved[] = {220, 221, 243, 244, 259, 265, 268, 276, 277, 283, 357};

bool same(const char* field, const char* text) { return std::memcmp(field, text, std::strlen(text)) == 0; }

class RecordAction {
 public:
  explicit RecordAction(EsfActionFrame& frame)
      : frame_(frame), env_(frame.env), work_(frame.work), state_(contextState(frame.env)) {}

  void run(uint16_t code);

 private:
  // ----- the parse state ---------------------------------------------------
  EsfToken* top() const { return esfNestingTop(env_); }
  bool yes() const {
    const EsfToken* t = top();
    return t != nullptr && (t->value & 1) != 0;
  }
  void setTopValue(bool on) {
    if (EsfToken* t = top()) t->value = on ? (t->value | 1u) : (t->value & ~1u);
  }
  void unwind() { work_->flags |= kEsfParseUnwind; }
  uint8_t& given() { return work_->actionByte; }
  uint8_t& given1() { return work_->actionBytes[kEsfActionByte1]; }
  uint8_t& given2() { return work_->actionBytes[kEsfActionByte2]; }
  uint8_t& made3() { return work_->actionBytes[kEsfActionByte3]; }
  uint8_t& made4() { return work_->actionBytes[kEsfActionByte4]; }
  uint8_t& groups() { return state_->memberFlags2; }
  uint8_t& linkGroups() { return work_->runActionByte; }
  template <typename T>
  T* pointer(size_t n) const {
    return static_cast<T*>(work_->recordPointers[n]);
  }
  void forget(size_t n, uint8_t& bits, uint8_t bit) {
    work_->recordPointers[n] = nullptr;
    bits = static_cast<uint8_t>(bits & ~bit);
  }
  bool stopped() const { return work_->highestSeverity == kStop; }
  bool inItemPart() const { return same(work_->partTag, ":ITEM"); }
  bool inRecordPart() const { return same(work_->partTag, ":RECORD"); }

  // ----- the records -------------------------------------------------------
  void* root() const { return state_->memberRecords[0]; }
  DataItemImport* dataItem() const { return inItemPart() ? static_cast<DataItemImport*>(root()) : nullptr; }
  RecordImport* record() const { return inRecordPart() ? static_cast<RecordImport*>(root()) : nullptr; }
  uint8_t org() const {
    const RecordImport* r = record();
    return r != nullptr ? r->stored.org : 0;
  }
  // The item in hand: the current record once the member has made an item (the
  // current-record pointer outlives members; the line list does not).
  RecordItemImport* item() const {
    return work_->lineList != nullptr ? pointer<RecordItemImport>(kPointerCurrent) : nullptr;
  }
  // The SQL table in hand: the last of the member's tables.
  SqlTableImport* sqlTable() const {
    void* last = state_->memberRecords[2];
    QYWPEFA1_FindChainEnd(&last);
    return record() != nullptr ? static_cast<SqlTableImport*>(last) : nullptr;
  }
  ItemCoreImport* core() const { return static_cast<ItemCoreImport*>(work_->newestItemCore); }
  ItemSqlColumn* sqlColumn() const {
    RecordItemImport* i = item();
    return i != nullptr ? i->sqlColumn.get() : nullptr;
  }

  // ----- services ----------------------------------------------------------
  void check(void* field, uint16_t width, char form) {
    if (field != nullptr) env_->lastResult = QYWPEFCF(env_, field, width, form);
    else unwind();
  }
  uint32_t number(void* field, uint8_t bits, uint32_t low, uint32_t high) {
    if (field == nullptr) {
      unwind();
      return 0;
    }
    const uint32_t rc = QYWPEFNO(env_, field, bits, low, high, 1);
    env_->lastResult = rc;
    return rc;
  }
  bool request(uint8_t kind) {
    const uint32_t rc = QYWPEFGI(env_, kind);
    env_->lastResult = rc;
    return rc == 0;
  }
  ModelInfoNode* newNode(uint16_t kind) {
    if (!request(kEsfEntityModelNode)) return nullptr;
    auto* node = pointer<ModelInfoNode>(kPointerNode);
    if (node != nullptr) node->kind = kind;
    return node;
  }
  void defaults(uint8_t kind) {
    env_->lastResult = QYWPEFDF(env_, frame_.header, kind);
  }
  // A message the action issues itself: tag "CM", the member marked failed.
  void issueNow(uint16_t number, uint32_t line, bool locate, const char* text1 = nullptr, uint16_t length1 = 0,
                const char* text2 = nullptr, uint16_t length2 = 0) {
    if (stopped()) return;
    MessageInsert inserts[2] = {{nullptr, text1, length1, 'C', 0}, {nullptr, text2, length2, 'C', 0}};
    const uint16_t count = text1 == nullptr ? 0 : text2 == nullptr ? 1 : 2;
    if (count == 2) inserts[0].next = &inserts[1];
    if (locate) {
      uint32_t shown = 0;
      EsfLocateMessage(env_, line, &shown);
    }
    esf::issue(env_, nullptr, line, number, 0, count > 0 ? inserts : nullptr, count);
  }
  // The keyword the record's organisation does not take: left pending.
  void orgRefusal() {
    frame_.message(kMsgNotForOrg, work_->keyword, sizeof work_->keyword, work_->organisation, 8);
  }
  // Free texts that the lexer gathered into a record that is dropped unlinked.
  void dropTexts(Link32<char>& a, Link32<char>& b) {
    for (Link32<char>* t : {&a, &b})
      if (*t) {
        ValFreeExBlobContents(t->get());
        t->set(nullptr);
      }
  }

  // ----- the actions -------------------------------------------------------
  void openPart(uint32_t type, uint8_t kind, uint8_t entity);
  void typeWord(uint8_t code);
  void storeText(TextRef& to);
  void textValue(uint32_t* length, Link32<char>* text);
  void sqlTableEnd();
  void label();
  void level();
  void recordEnd();
  void openUiBlock();
  void closeDataItemBlock();
  void closeRecordItemBlock();
  bool attachProperties(UIProperties* props, uint8_t groups);
  void dropUnusedProperties();
  void endRecordItem();

  EsfActionFrame& frame_;
  ProcedureContext* env_;
  ImportWork* work_;
  ImportState* state_;
};

void RecordAction::openPart(uint32_t type, uint8_t kind, uint8_t entity) {
  if (frame_.header != nullptr) frame_.header->type = type;
  env_->flags &= static_cast<uint8_t>(~kEsfRunListed);  // the new member gets its own result entry
  state_->partKind = kind;
  if (const EsfToken* t = top()) std::memcpy(work_->partTag, t->text, sizeof work_->partTag);
  request(entity);
}

void RecordAction::typeWord(uint8_t code) {
  if (DataItemImport* head = dataItem()) {
    head->core.stored.type = code;
  } else if (made3() & kContentsItemOpen) {
    if (auto* column = pointer<ContentsColumnImport>(kPointerCurrent)) column->type = code;
  } else if (ItemCoreImport* c = core()) {
    c->stored.type = code;
  }
}

// A long text value: checked into a work buffer, then copied into a block of
// exactly its length (NUL included) from the member memory.
void RecordAction::textValue(uint32_t* length, Link32<char>* text) {
  char buffer[kTextValueWidth + 1];  // the check ends an over-long value with a NUL after 2000 bytes
  std::memset(buffer, ' ', sizeof buffer);
  env_->longValueLength = 0;
  env_->lastResult = QYWPEFCF(env_, buffer, kTextValueWidth, 'n');
  const uint32_t n = env_->longValueLength;
  if (n == 0 || n > kTextValueWidth + 1 || length == nullptr || stopped()) return;
  env_->actionWords[kEsfAllocationRequestWord] = n;
  if (!request(kEsfEntityVariable)) return;
  auto* block = static_cast<char*>(partmem::fromLink(env_->actionWords[kEsfAllocationResultWord]));
  env_->longValueBlock = block;
  if (block == nullptr) return;
  std::memcpy(block, buffer, n - 1);
  block[n - 1] = 0;
  *length = n;
  text->set(block);
}

void RecordAction::storeText(TextRef& to) { textValue(&to.length, &to.text); }

// The end of an :SQLTABLE entry: the older CREATOR and TBLENAME become the
// table name, and missing or clashing keywords are reported at the tag's line.
void RecordAction::sqlTableEnd() {
  SqlTableImport* table = sqlTable();
  const uint8_t g = given();
  given() = static_cast<uint8_t>(g & ~(kGivenCreator | kGivenTableName | kGivenTableId));
  if (table == nullptr) return;
  const bool creator = g & kGivenCreator, name = g & kGivenTableName, id = g & kGivenTableId;
  char* bytes = reinterpret_cast<char*>(table);
  constexpr size_t kName = 8, kCreator = 8, kTableName = 17, kTableNameBytes = 20, kRebuilt = 29;
  if ((creator || name) && id) {
    issueNow(kMsgTableNamedTwice, table->line, true, ":SQLTABLE", 9);
  } else if (name) {
    // The two parts overlap the rebuilt name: read both first.
    char qualifier[kCreator], tableName[kTableNameBytes], rebuilt[kRebuilt];
    std::memcpy(qualifier, bytes + kName, kCreator);
    std::memcpy(tableName, bytes + kTableName, kTableNameBytes);
    std::memset(rebuilt, ' ', kRebuilt);
    size_t at = 0;
    if (creator) {
      size_t n = kCreator;
      while (n > 0 && qualifier[n - 1] == ' ') --n;
      std::memcpy(rebuilt, qualifier, n);
      rebuilt[n] = '.';
      at = n + 1;
    }
    std::memcpy(rebuilt + at, tableName, kTableNameBytes);
    std::memcpy(bytes + kName, rebuilt, kRebuilt);
  } else if (creator) {
    issueNow(kMsgKeywordMissing, table->line, true, "TBLENAME", 8, ":SQLTABLE", 9);
  } else if (!id) {
    issueNow(kMsgKeywordMissing, table->line, true, "TABLEID", 7, ":SQLTABLE", 9);
  }
}

// LABEL: the first four characters, upper case; a longer value is still
// reported as too long by the check, which sees its whole length.
void RecordAction::label() {
  EsfToken* t = top();
  SqlTableImport* table = sqlTable();
  if (t == nullptr || table == nullptr) {
    unwind();
    return;
  }
  char four[5] = {};
  const size_t n = std::min<size_t>(t->length, 4);
  std::memcpy(four, t->text, n);
  NLS_StrUpper(four, 0);
  std::memcpy(t->text, four, n);
  std::memset(t->text + n, ' ', std::min<size_t>(t->length, kEsfTokenTextBytes) - n);
  check(table->stored.label, 4, 'n');
}

void RecordAction::level() {
  RecordItemImport* i = item();
  if (inRecordPart() && org() == kOrgSqlRow) {
    orgRefusal();
    return;
  }
  if (i == nullptr) {
    unwind();
    return;
  }
  const uint32_t rc = number(&i->level, 8, 3, 77);
  if (rc == 0 && i->level >= 50 && i->level <= 76) frame_.message(kMsgOutOfRange, work_->keyword, 8);
  else if (i->level == 77 && same(work_->currentTag, ":DEFITEM")) frame_.message(kMsgOutOfRange, work_->keyword, 8);
}

// :ERECORD: the record's user-interface data hangs on its chain when given.
void RecordAction::recordEnd() {
  auto* ui = pointer<RecordUIData>(kPointerRecordUi);
  RecordImport* r = record();
  if ((groups() & kUiGroupRecord) && ui != nullptr && r != nullptr) {
    ModelInfoNode* node = newNode(kNodeRecordUi);
    if (node == nullptr) return;
    node->data.set(reinterpret_cast<char*>(ui));
    void* last = r->stored.nodes.get();
    if (last == nullptr) {
      r->stored.nodes.set(node);
    } else {
      QYWPEFA1_FindChainEnd(&last);
      static_cast<ModelInfoNode*>(last)->next.set(node);
    }
    return;
  }
  if (ui != nullptr) dropTexts(ui->recordHelp, ui->title);
  forget(kPointerRecordUi, made4(), kMadeRecordUi);
}

void RecordAction::openUiBlock() {
  env_->lastResult = 0;
  dropUnusedProperties();
  for (size_t n = kPointerItemUi; n <= kPointerInitial; ++n) work_->recordPointers[n] = nullptr;
  made4() &= kMadeRecordUi;
  made3() = static_cast<uint8_t>(made3() & ~(kMadeInitial | kMadeLinkParmChain | kMadeLinkData));
  groups() &= kUiGroupRecord;
  linkGroups() = 0;
  state_->flags &= static_cast<uint8_t>(~kMapFieldRangeGiven);
  if (inRecordPart()) {
    given2() |= kEsfGivenItemUiProps;
    if (!request(kEsfEntityUiItem)) return;
    made4() |= kMadeItemUi;
  }
  const struct {
    uint8_t kind, bit;
  } records[] = {{kEsfEntityUiProperties, kMadeUiProperties}, {kEsfEntityGenEdits, kMadeGenEdits},
                 {kEsfEntityEditTable, kMadeEditTable},       {kEsfEntityUiNumEdits, kMadeNumEdits},
                 {kEsfEntityUiMessages, kMadeUiMessages}};
  for (const auto& r : records) {
    if (!request(r.kind)) return;
    made4() |= r.bit;
  }
}

// The texts that the lexer gathered into a record item's properties and
// initial value when the item does not keep them (their blocks' actions did
// not run): the member memory goes as a whole, the texts do not.
void RecordAction::dropUnusedProperties() {
  if (!inRecordPart()) return;
  const auto* ui = pointer<UIItem>(kPointerItemUi);
  auto* props = pointer<UIProperties>(kPointerUiProperties);
  if (props != nullptr && (ui == nullptr || ui->properties.get() != props)) dropTexts(props->fieldHelp, props->label);
  auto* initial = pointer<UIInitial>(kPointerInitial);
  bool kept = false;
  for (const ModelInfoNode* n = ui != nullptr ? ui->nodes.get() : nullptr; n != nullptr; n = n->next.get())
    kept = kept || n->data.get() == reinterpret_cast<const char*>(initial);
  if (initial != nullptr && !kept) dropTexts(initial->text, initial->text);
}

// Hangs the edit records whose groups were given on the properties record and
// forgets the others. Everything it links was made before: it cannot fail.
bool RecordAction::attachProperties(UIProperties* props, uint8_t g) {
  if (g & (kUiGroupGenEdits | kUiGroupEditTable)) {
    props->genericEdits.set(pointer<GenEdits>(kPointerGenEdits));
  } else {
    forget(kPointerGenEdits, made4(), kMadeGenEdits);
    forget(kPointerEditTable, made4(), kMadeEditTable);
  }
  if (g & kUiGroupNumEdits) {
    props->numericEdits.set(reinterpret_cast<NumEdits*>(pointer<UiNumEditsImport>(kPointerNumEdits)));
  } else {
    forget(kPointerNumEdits, made4(), kMadeNumEdits);
  }
  if (!(g & kUiGroupEditTable)) forget(kPointerEditTable, made4(), kMadeEditTable);
  if (!(g & kUiGroupMessages)) forget(kPointerUiMessages, made4(), kMadeUiMessages);
  return true;
}

// :EUIPROP of a data item: one kind-2 node carries the properties and the
// edit records whose groups were given.
void RecordAction::closeDataItemBlock() {
  const uint8_t g = groups() & (kUiGroupMessages | kUiGroupEditTable | kUiGroupNumEdits | kUiGroupGenEdits |
                                kUiGroupHelpLabel);
  DataItemImport* head = dataItem();
  if (g == 0 || head == nullptr) {
    if (auto* props = pointer<UIProperties>(kPointerUiProperties)) dropTexts(props->fieldHelp, props->label);
    for (size_t n = kPointerUiProperties; n <= kPointerUiMessages; ++n) work_->recordPointers[n] = nullptr;
    made4() = static_cast<uint8_t>(made4() & ~(kMadeUiMessages | kMadeEditTable | kMadeNumEdits | kMadeGenEdits |
                                               kMadeUiProperties));
    return;
  }
  // Make every node and missing record first, so that running out of memory
  // leaves nothing half-made on the item.
  ModelInfoNode* node = newNode(kNodeUiProperties);
  if (node == nullptr) return;
  if (!(made4() & kMadeUiProperties) && !request(kEsfEntityUiProperties)) return;
  if ((g & (kUiGroupGenEdits | kUiGroupEditTable)) && !(made4() & kMadeGenEdits) && !request(kEsfEntityGenEdits))
    return;
  ModelInfoNode* tableNode = nullptr;
  if ((g & kUiGroupEditTable) && (tableNode = newNode(kNodeEditTable)) == nullptr) return;
  ModelInfoNode* messagesNode = nullptr;
  if ((g & kUiGroupMessages) && (messagesNode = newNode(kNodeUiMessages)) == nullptr) return;
  auto* props = pointer<UIProperties>(kPointerUiProperties);
  if (props == nullptr) return;
  node->data.set(reinterpret_cast<char*>(props));
  attachProperties(props, g);
  if (tableNode != nullptr) {
    tableNode->data.set(pointer<char>(kPointerEditTable));
    if (auto* gen = pointer<GenEdits>(kPointerGenEdits)) gen->tableNode.set(tableNode);
  }
  if (messagesNode != nullptr) {
    messagesNode->data.set(pointer<char>(kPointerUiMessages));
    props->messagesNode.set(messagesNode);
  }
  void* last = head->nodes.get();
  if (last == nullptr) {
    head->nodes.set(node);
  } else {
    QYWPEFA1_FindChainEnd(&last);
    static_cast<ModelInfoNode*>(last)->next.set(node);
  }
}

// :EUIPROP of a record item: the item's kind-1 node carries its UI record,
// which carries the link data (kind 5), the initial value (kind 7) and the
// properties with the edit records whose groups were given.
void RecordAction::closeRecordItemBlock() {
  const uint8_t g = groups();
  const uint8_t links = linkGroups();
  const uint8_t propGroups =
      g & (kUiGroupGenEdits | kUiGroupEditTable | kUiGroupNumEdits | kUiGroupMessages | kUiGroupHelpLabel);
  if ((g & (propGroups | kUiGroupItemClauses)) == 0 && (links & (kUiGroupLinkData | kUiGroupLinkParm |
                                                                  kUiGroupInitial)) == 0) {
    dropUnusedProperties();
    for (size_t n : {kPointerGenEdits, kPointerEditTable, kPointerNumEdits, kPointerUiMessages, kPointerLinkData,
                     kPointerLinkParmChain, kPointerInitial})
      work_->recordPointers[n] = nullptr;
    made4() = static_cast<uint8_t>(made4() & ~(kMadeGenEdits | kMadeEditTable | kMadeNumEdits | kMadeUiMessages));
    made3() = static_cast<uint8_t>(made3() & ~(kMadeLinkData | kMadeLinkParmChain | kMadeInitial));
    return;
  }
  RecordImport* r = record();
  if (r == nullptr) return;
  void* last = r->stored.items.get();
  QYWPEFA1_FindChainEnd(&last);
  auto* owner = static_cast<RecordItemImport*>(last);
  if (owner == nullptr) return;
  const bool linked = links & (kUiGroupLinkData | kUiGroupLinkParm);
  const bool initial = (links & kUiGroupInitial) && pointer<UIInitial>(kPointerInitial) != nullptr;
  // Make every node and missing record first (see closeDataItemBlock). A link
  // data record made here for link parameters without :LINKDATA is not marked
  // made, so the item's end still reports the missing link data.
  ModelInfoNode* itemNode = newNode(kNodeItemUi);
  if (itemNode == nullptr) return;
  if (!(made4() & kMadeItemUi) && !request(kEsfEntityUiItem)) return;
  ModelInfoNode* linkNode = nullptr;
  if (linked) {
    if ((linkNode = newNode(kNodeLinkData)) == nullptr) return;
    if (!(made3() & kMadeLinkData) && !request(kEsfEntityLinkData)) return;
  }
  ModelInfoNode* initialNode = nullptr;
  if (initial && (initialNode = newNode(kNodeInitial)) == nullptr) return;
  ModelInfoNode *tableNode = nullptr, *messagesNode = nullptr;
  if (propGroups != 0) {
    if (!(made4() & kMadeUiProperties) && !request(kEsfEntityUiProperties)) return;
    if ((g & (kUiGroupGenEdits | kUiGroupEditTable)) && !(made4() & kMadeGenEdits) && !request(kEsfEntityGenEdits))
      return;
    if ((g & kUiGroupEditTable) && (tableNode = newNode(kNodeEditTable)) == nullptr) return;
    if ((g & kUiGroupMessages) && (messagesNode = newNode(kNodeUiMessages)) == nullptr) return;
  }
  auto* ui = pointer<UIItem>(kPointerItemUi);
  if (ui == nullptr) return;
  itemNode->data.set(reinterpret_cast<char*>(ui));
  owner->uiNode.set(itemNode);
  if (linkNode != nullptr) {
    auto* link = pointer<LinkData>(kPointerLinkData);
    linkNode->data.set(reinterpret_cast<char*>(link));
    if (link != nullptr && (made3() & kMadeLinkParmChain))
      link->parms.set(pointer<LinkParm>(kPointerLinkParmChain));
    ui->nodes.set(linkNode);
  } else {
    forget(kPointerLinkData, made3(), kMadeLinkData);
    forget(kPointerLinkParmChain, made3(), kMadeLinkParmChain);
  }
  if (initialNode != nullptr) {
    initialNode->data.set(pointer<char>(kPointerInitial));
    void* end = ui->nodes.get();
    if (end == nullptr) {
      ui->nodes.set(initialNode);
    } else {
      QYWPEFA1_FindChainEnd(&end);
      static_cast<ModelInfoNode*>(end)->next.set(initialNode);
    }
  } else {
    if (auto* unused = pointer<UIInitial>(kPointerInitial)) dropTexts(unused->text, unused->text);
    forget(kPointerInitial, made3(), kMadeInitial);
  }
  if (propGroups != 0) {
    auto* props = pointer<UIProperties>(kPointerUiProperties);
    if (props == nullptr) return;
    ui->properties.set(props);
    attachProperties(props, g);
    if (tableNode != nullptr) {
      tableNode->data.set(pointer<char>(kPointerEditTable));
      if (auto* gen = pointer<GenEdits>(kPointerGenEdits)) gen->tableNode.set(tableNode);
    }
    if (messagesNode != nullptr) {
      messagesNode->data.set(pointer<char>(kPointerUiMessages));
      props->messagesNode.set(messagesNode);
    }
  } else {
    for (size_t n : {kPointerGenEdits, kPointerEditTable, kPointerNumEdits, kPointerUiMessages})
      work_->recordPointers[n] = nullptr;
    made4() = static_cast<uint8_t>(made4() & ~(kMadeGenEdits | kMadeEditTable | kMadeNumEdits | kMadeUiMessages));
  }
}

// The end of a :RECDITEM entry: the item's defaults and checks, then its KEY
// flag and user-interface state go, so that the next item's checks see only
// its own clauses and block.
void RecordAction::endRecordItem() {
  defaults(7);
  given() = static_cast<uint8_t>(given() & ~kEsfGivenItemKey);
  dropUnusedProperties();
  for (size_t n = kPointerItemUi; n <= kPointerInitial; ++n) work_->recordPointers[n] = nullptr;
  made4() &= kMadeRecordUi;
  made3() = static_cast<uint8_t>(made3() & ~(kMadeInitial | kMadeLinkParmChain | kMadeLinkData));
  groups() &= kUiGroupRecord;
  linkGroups() = 0;
}

void RecordAction::run(uint16_t code) {
  DataItemImport* head = dataItem();
  RecordImport* rcd = record();
  ExpandedRcd* r = rcd != nullptr ? &rcd->stored : nullptr;
  RecordItemImport* i = item();
  ItemCoreImport* c = core();
  SqlTableImport* table = (code >= 270 && code <= 275) ? sqlTable() : nullptr;
  auto* recordUi = pointer<RecordUIData>(kPointerRecordUi);
  auto* ui = pointer<UIItem>(kPointerItemUi);
  auto* gen = pointer<GenEdits>(kPointerGenEdits);
  auto* num = pointer<UiNumEditsImport>(kPointerNumEdits);
  auto* link = pointer<LinkData>(kPointerLinkData);
  auto* parm = pointer<LinkParm>(kPointerLinkParm);
  auto* messages = pointer<UIMessages>(kPointerUiMessages);
  auto setBit = [&](uint8_t* byte, uint8_t bit) {
    if (byte != nullptr) *byte = static_cast<uint8_t>(yes() ? (*byte | bit) : (*byte & ~bit));
    unwind();
  };
  auto editType = [&](uint8_t type) {
    groups() |= kUiGroupGenEdits;
    if (gen != nullptr && yes()) gen->editType = type;
    unwind();
  };
  if (code >= kFirstTypeWord && code < kFirstTypeWord + sizeof kTypeCodes) {
    typeWord(kTypeCodes[code - kFirstTypeWord]);
    return;
  }
  if (code >= kFirstOrgWord && code < kFirstOrgWord + sizeof kOrgCodes) {
    if (r != nullptr) r->org = kOrgCodes[code - kFirstOrgWord];
    return;
  }
  if (code >= kFirstUiTypeWord && code < kFirstUiTypeWord + sizeof kUiTypeCodes) {
    if (ui != nullptr) ui->uiType = kUiTypeCodes[code - kFirstUiTypeWord];
    return;
  }
  if (code >= kFirstMessageKey && code < kFirstMessageKey + sizeof kMessageKeySlots) {
    groups() |= kUiGroupMessages;
    if (messages != nullptr) storeText(messages->keys[kMessageKeySlots[code - kFirstMessageKey]]);
    else unwind();
    return;
  }
  switch (code) {
    // ----- data item ---------------------------------------------------------
    case 219: openPart(kDataItemType, kKindDataItem, kEsfEntityItem); return;
    case 222: return;  // ASSOCTO is accepted and ignored
    case 223: check(env_->status != nullptr ? env_->status->partName : nullptr, 32, 'n'); return;
    case 224: unwind(); return;
    case 225:
      number(head != nullptr ? &head->core.stored.bytes : nullptr, 16, 1, 32767);
      given1() |= kEsfGivenBytes;
      return;
    case 226: number(head != nullptr ? &head->core.stored.decimals : nullptr, 8, 0, 18); return;
    case 227: setBit(head != nullptr ? &head->core.stored.flags : nullptr, 0x01); return;
    case 228: check(head != nullptr ? head->core.stored.desc : nullptr, 30, 'y'); return;
    case 239: closeDataItemBlock(); return;
    // ----- record head ---------------------------------------------------------
    case 241:
      openPart(kRecordType, kKindRecord, kEsfEntityRecord);
      if (env_->lastResult != 0) return;
      if (!(made4() & kMadeRecordUi) && request(kEsfEntityRecordUi)) made4() |= kMadeRecordUi;
      groups() &= static_cast<uint8_t>(~kUiGroupRecord);
      return;
    case 240: recordEnd(); return;
    case 242: check(env_->status != nullptr ? env_->status->partName : nullptr, 18, 'n'); return;
    case 245:
      if (const EsfToken* t = top()) {
        std::memset(work_->organisation, ' ', sizeof work_->organisation);
        std::memcpy(work_->organisation, t->text, std::min<size_t>(t->length, sizeof work_->organisation));
      }
      unwind();
      return;
    case 246: check(r != nullptr ? r->key : nullptr, 32, 'y'); return;
    case 247:
      check(r != nullptr ? r->redefines : nullptr, 18, 'y');
      if (r != nullptr) r->flags |= kRecordAltSpec;
      given1() |= kEsfGivenAltSpec;
      return;
    case 248: check(r != nullptr ? r->fileName : nullptr, 8, 'y'); return;
    case 249: unwind(); return;  // FILELOC is accepted; nothing is kept
    case 250:
      check(r != nullptr ? r->redefines : nullptr, 18, 'y');
      given2() |= kEsfGivenRedefRec;
      return;
    case 251: check(r != nullptr ? r->varLength : nullptr, 32, 'y'); return;
    case 252: check(r != nullptr ? r->numOccurs : nullptr, 32, 'y'); return;
    case 253: case 254: case 256:
      given2() |= kEsfGivenRecordUsage;
      given() |= kEsfGivenUsage;
      if (r != nullptr) r->flags = static_cast<uint8_t>(yes() ? (r->flags | kRecordNonShared) : (r->flags & ~kRecordNonShared));
      unwind();
      return;
    case 255:
      groups() |= kUiGroupRecord;
      given() |= kEsfGivenSubmitValue;
      check(recordUi != nullptr ? recordUi->submitValue : nullptr, 32, 'y');
      return;
    case 257: setTopValue(true); return;
    case 258: setTopValue(false); return;
    case 279:
      groups() |= kUiGroupRecord;
      given() |= kEsfGivenRecordHelp;
      return;
    case 280:
      groups() |= kUiGroupRecord;
      given1() |= kEsfGivenTitle;
      if (rcd != nullptr) rcd->importOnly[0] |= kRecordTitleGiven;
      return;
    case 260: case 261: case 262: case 264: case 278: return;
    // ----- SQL tables and join condition --------------------------------------
    case 263:
      if (!(given1() & kEsfGivenAltSpec) && r != nullptr && r->org == kOrgSqlRow)
        issueNow(kMsgJoinWithoutTable, 0, false);
      return;
    case 266: sqlTableEnd(); return;
    case 267:
      request(kEsfEntitySqlTable);
      given2() |= kEsfGivenSqlTable;
      return;
    case 269: given2() |= kEsfGivenJoinCon; return;
    case 270: check(&work_->byte40, 1, 'n'); return;
    case 271:
      check(table != nullptr ? table->stored.tableId : nullptr, 8, 'n');
      given() |= kGivenCreator;
      return;
    case 272:
      check(table != nullptr ? table->stored.tableId : nullptr, 60, 'n');
      given() |= kGivenTableId;
      return;
    case 273:
      check(table != nullptr ? table->stored.tableId + 9 : nullptr, 20, 'n');
      given() |= kGivenTableName;
      return;
    case 274: label(); return;
    case 275:
      if (table != nullptr) table->stored.flags = static_cast<uint8_t>(yes() ? (table->stored.flags | 1) : (table->stored.flags & ~1));
      return;
    // ----- record items ---------------------------------------------------------
    case 282: request(kEsfEntityRecordItem); return;
    case 281: endRecordItem(); return;
    case 284:
      if (org() == kOrgSqlRow) orgRefusal();
      else number(i != nullptr ? &i->occurs : nullptr, 16, 1, 32767);
      return;
    case 285:
      if (org() != kOrgSqlRow) orgRefusal();
      else check(sqlColumn() != nullptr ? sqlColumn()->columnName : nullptr, 36, 'y');
      return;
    case 286:
      unwind();
      if (org() != kOrgSqlRow) orgRefusal();
      else if (ItemSqlColumn* col = sqlColumn()) setBit(&col->flags, 0x01);
      return;
    case 287:
      if (org() != kOrgSqlRow) orgRefusal();
      else number(sqlColumn() != nullptr ? &sqlColumn()->dataCode : nullptr, 16, 2, 999);
      return;
    case 288:
      if (org() == kOrgSqlRow && sqlColumn() != nullptr) setBit(&sqlColumn()->flags, 0x02);
      given() |= kEsfGivenItemKey;
      unwind();
      return;
    // ----- :UIPROP of a record item ----------------------------------------------
    case 289: closeRecordItemBlock(); return;
    case 290: openUiBlock(); return;
    case 291: case 293: case 295: case 296: case 297: return;
    case 292:
      linkGroups() |= kUiGroupLinkData;
      if (!(made3() & kMadeLinkData) && request(kEsfEntityLinkData)) made3() |= kMadeLinkData;
      return;
    case 294:
      linkGroups() |= kUiGroupLinkParm;
      if (request(kEsfEntityLinkParm)) made3() |= kMadeLinkParmChain;
      return;
    case 298: groups() |= kUiGroupItemClauses; unwind(); return;
    case 299:
      groups() |= kUiGroupItemClauses | kUiGroupRecord;
      if (recordUi != nullptr) recordUi->flags |= 0x01;
      number(ui != nullptr ? &ui->editOrder : nullptr, 16, 1, 32767);
      return;
    case 300: groups() |= kUiGroupItemClauses; check(ui != nullptr ? ui->occursFrom : nullptr, 32, 'y'); return;
    case 301: groups() |= kUiGroupItemClauses; check(ui != nullptr ? ui->selectionIndex : nullptr, 32, 'y'); return;
    case 311: check(link != nullptr ? link->program : nullptr, 7, 'y'); return;
    case 312: check(link != nullptr ? link->firstUi : nullptr, 18, 'y'); return;
    case 313: setBit(link != nullptr ? &link->flags : nullptr, 0x01); return;
    case 314: check(parm != nullptr ? parm->name : nullptr, 32, 'y'); return;
    case 315:
      if (parm != nullptr) textValue(&parm->valueItemLength, &parm->valueItem);
      else unwind();
      return;
    case 316: linkGroups() |= kUiGroupInitial; return;
    // ----- field edits ------------------------------------------------------------
    case 317: editType(1); return;
    case 318: editType(2); return;
    case 328: editType(3); return;
    case 319: groups() |= kUiGroupGenEdits; check(gen != nullptr ? gen->editFunction : nullptr, 18, 'y'); return;
    case 320: {
      groups() |= kUiGroupEditTable;
      auto* edit = pointer<EditTable>(kPointerEditTable);
      check(edit != nullptr ? edit->name : nullptr, 7, 'y');
      return;
    }
    case 321: groups() |= kUiGroupGenEdits; unwind(); return;
    case 335: case 336: case 337: case 338:
      if (gen != nullptr) gen->editType = static_cast<uint8_t>(code - 335);
      return;
    case 322:
      groups() |= kUiGroupGenEdits;
      check(gen != nullptr ? &gen->fillChar : nullptr, 1, 'n');
      // The bit means FILLCHAR only where no other keyword shares it: in a data
      // item it stands for :MAPEDITS FILLCHAR, in a record item for DECIMALS.
      if (same(work_->partTag, ":MAP ")) given1() |= kEsfGivenFillChar;
      return;
    case 323: groups() |= kUiGroupGenEdits; setBit(gen != nullptr ? &gen->flags : nullptr, 0x04); return;
    case 324: groups() |= kUiGroupGenEdits; setBit(gen != nullptr ? &gen->flags : nullptr, 0x01); return;
    case 325: groups() |= kUiGroupGenEdits; number(gen != nullptr ? &gen->minInput : nullptr, 8, 0, 99); return;
    case 326: groups() |= kUiGroupGenEdits; setBit(gen != nullptr ? &gen->flags : nullptr, 0x02); return;
    case 327:
      groups() |= kUiGroupGenEdits;
      setBit(gen != nullptr ? &gen->flags : nullptr, 0x08);
      if (!inItemPart()) given2() |= kEsfGivenSosi;
      return;
    case 339: groups() |= kUiGroupNumEdits; check(num != nullptr ? num->stored.currencySymbol : nullptr, 3, 'n'); return;
    case 340: groups() |= kUiGroupNumEdits; setBit(num != nullptr ? &num->stored.flags : nullptr, 0x02); return;
    case 341:
      groups() |= kUiGroupNumEdits | kUiGroupRange;
      if (num != nullptr) num->importOnly |= kRangeGiven;
      unwind();
      return;
    case 342:
      groups() |= kUiGroupNumEdits;
      if (!inItemPart()) given1() |= kEsfGivenSign;
      unwind();
      return;
    case 343: groups() |= kUiGroupNumEdits; setBit(num != nullptr ? &num->stored.flags : nullptr, 0x01); return;
    case 344: groups() |= kUiGroupNumEdits; setBit(num != nullptr ? &num->stored.flags : nullptr, 0x04); return;
    case 345: case 346: groups() |= kUiGroupHelpLabel; return;
    // ----- item definition keywords of record and table items -------------------
    case 347: check(i != nullptr ? i->name : nullptr, 32, 'y'); return;
    case 348: level(); return;
    case 349: given1() |= kEsfGivenType; unwind(); return;
    case 350:
      given1() |= kEsfGivenBytes;
      number(c != nullptr ? &c->stored.bytes : nullptr, 16, 1, 32767);
      return;
    case 351: case 352: case 356:
      setBit(i != nullptr ? &i->flags : nullptr, 0x01);
      given2() |= kEsfGivenItemUsage;
      return;
    case 353:
      check(c != nullptr ? c->stored.desc : nullptr, 30, 'y');
      if (c != nullptr)
        if (const EsfToken* t = top()) c->importOnly = static_cast<uint8_t>(t->length & 0xFF);
      return;
    case 354:
      setBit(c != nullptr ? &c->stored.flags : nullptr, 0x01);
      given1() |= kEsfGivenEvenSql;
      return;
    case 355:
      given1() |= kEsfGivenDecimals;
      number(c != nullptr ? &c->stored.decimals : nullptr, 8, 0, 18);
      return;
    default: return;
  }
}

void recordBody(EsfActionFrame& frame) { RecordAction(frame).run(frame.code); }

}  // namespace

namespace esf {

void addRecordActions(EsfActionBody* table) {
  for (uint16_t code = kFirstServed; code <= kLastServed; ++code)
    if (std::find(std::begin(kUnserved), std::end(kUnserved), code) == std::end(kUnserved)) table[code] = recordBody;
}

}  // namespace esf
