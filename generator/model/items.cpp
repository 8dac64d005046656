/*
 * Builds the data items, literals and work variables of the generated program and enters them in
 * the lists of the shared ModelState. An item instance reaches its type, length and decimals
 * through an ItemReference to a core, which it either owns or shares. Items without a local
 * definition start with no core, and resolve later points them at the core of the global item with
 * the same name, so the global holders must be registered first. Temporaries are first requested
 * by shape, then declared, then looked up by the name formed from that shape.
 */
#include "items.h"

#include <cstring>

#include "appl.h"
#include "condition.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sosi.h"
#include "taskset.h"

ModuleSlot modYRBMBITM("YRBMBITM", "J0");
ModuleSlot modYRBMBRCI("YRBMBRCI", "J6");
ModuleSlot modYRBMBLIT("YRBMBLIT", "J3");
ModuleSlot modYRBMBQYW("YRBMBQYW", "C1");

uint32_t Tvl_RecordTableItem::rti_redefNumber = 0;

// ---- reading part records -----------------------------------------------------------

AString fieldText(const char* field, size_t width) {
  // The search for the ending zero stops at width, so a field filled to its last character needs
  // no terminator and is taken whole.
  if (!field) return AString();
  const void* end = std::memchr(field, 0, width);
  return AString(std::string_view(field, end ? static_cast<const char*>(end) - field : width));
}

AString lengthText(const char* text, uint32_t length) {
  if (!text || length == 0) return AString();
  // The length alone decides where the text ends; a zero byte inside it is kept, unlike in
  // fieldText.
  return AString(std::string_view(text, length));
}

void loopingList(ModuleSlot& unit, const AString& member) {
  Cnd_Severe c(unit, 1, 62);
  c.addInsert(unit.tagText());
  c.addInsert(AString("Looping list in member ") + member);
  c.trap();
}

namespace {
void dumpHeading(Module& m, const char* name) { m.traceLine(AString("========") + name + "========"); }
void dumpField(Module& m, const char* label, const AString& value) {
  m.traceLine(AString(label) + "(" + value + ")");
}
void dumpField(Module& m, const char* label, unsigned long value) { dumpField(m, label, AString(value)); }
void dumpField(Module& m, const char* label, long value) { dumpField(m, label, AString(value)); }
void dumpCore(Module& m, const Tvl_ItemCore* core) {
  if (core)
    dumpField(m, "myTvl_ItemCore->dataType", static_cast<unsigned long>(core->dataType));
  else
    m.traceLine("pCore() returned NULL pointer");
}
}  // namespace

// ---- item cores -----------------------------------------------------------------

ItemDefinition makeDefinition(uint8_t type, uint32_t bytes, uint32_t decimals, ABoolean evenSql,
                              const AString& description) {
  ItemDefinition d;
  // Clearing the whole record first leaves zeros behind a description shorter than the 30
  // characters copied at most.
  std::memset(&d, 0, sizeof d);
  // The record's field has 16 bits, so 70000 bytes would be held as 4464. ItemReference::attach
  // puts the full value back into the core afterwards.
  d.bytes = static_cast<uint16_t>(bytes);
  d.type = type;
  d.decimals = static_cast<uint8_t>(decimals);
  std::memcpy(d.desc, description.c_str(), std::min<size_t>(description.length(), 30));
  d.flags = evenSql ? 1 : 0;
  return d;
}

Tvl_ItemCore::Tvl_ItemCore(const ItemDefinition* d, uint8_t scope) : itemScope(scope) {
  // Without a definition just the scope is set here. That is the normal state for a core whose
  // type is not known from the model.
  if (d) {
    bytes = d->bytes;
    dataType = d->type;
    decimals = d->decimals;
    evenSql = d->flags & 1;
    description = fieldText(d->desc);
    hasDescription = description.empty() ? 0 : 1;
  }
  if (Module::tracing(6)) dump();
}

void Tvl_ItemCore::dump() const {
  Module& m = modYRBMBITM.get();
  dumpHeading(m, "Tvl_ItemCore::dump()");
  dumpField(m, "dataType", static_cast<unsigned long>(dataType));
  dumpField(m, "bytes", static_cast<unsigned long>(bytes));
  dumpField(m, "decimals", static_cast<unsigned long>(decimals));
  dumpField(m, "evenSql", static_cast<unsigned long>(evenSql));
  dumpField(m, "description", description);
  dumpField(m, "scope", static_cast<unsigned long>(itemScope));
}

Tvl_Item::Tvl_Item(const AString& name, const ItemDefinition* definition, uint8_t scope)
    : Tvl_Part(name), core_(*this, definition, scope) {
  ModelState& m = modelState();
  m.runNodes.append(m.items, this);
  if (Module::tracing(6)) dump();
}

// The answer depends on the run's DBCS setting alone, so it is the same for every item of a run.
ABoolean Tvl_Item::wasAliased() const { return taskSet.anyDbcs ? 0 : 1; }

void Tvl_Item::reportAlias() const {
  Condition c(modYRBMBITM, 1, 56, sevPlain);
  c.addInsert(core_.tvlName());
  c.addInsert(core_.genName());
  c.trap();
}

void Tvl_Item::Core::genAliasComment() const { genAliasCommentOf(item_.tvlName(), item_.genName(), item_.aliased()); }

void Tvl_Item::dump() const {
  Module& m = modYRBMBITM.get();
  dumpHeading(m, "Tvl_Item::dump()");
  dumpField(m, "tvlName", tvlName());
  dumpField(m, "genName", genName());
  dumpField(m, "wasAliased", static_cast<unsigned long>(aliased()));
  dumpField(m, "description", core_.description);
  dumpField(m, "dataType", static_cast<unsigned long>(core_.dataType));
  dumpField(m, "scope", static_cast<unsigned long>(core_.itemScope));
  dumpField(m, "bytes", static_cast<unsigned long>(core_.bytes));
  dumpField(m, "decimals", static_cast<unsigned long>(core_.decimals));
  dumpField(m, "evenSql", static_cast<unsigned long>(core_.evenSql));
  dumpCore(m, &core_);
}

Tvl_NamedItemCore::Tvl_NamedItemCore(const AString& name, const ItemDefinition* definition, uint8_t scope)
    : Tvl_NamedObject(name), Tvl_ItemCore(definition, scope) {
  ModelState& m = modelState();
  m.runNodes.append(m.namedCores, this);
}

void ItemReference::attach(const AString& name, const ItemDefinition* definition, uint8_t scope, int kind) {
  // Clearing both fields first means that a kind other than itemRef_Item or itemRef_Named leaves
  // an empty reference, which resolve can fill later.
  owned = 0;
  core = nullptr;
  if (kind == itemRef_Item) {
    // The core is a part of the new Tvl_Item, not an object of its own, so the reference points
    // into that item and must not be used to delete the core.
    core = &(new Tvl_Item(name, definition, scope))->core();
    owned = 1;
  } else if (kind == itemRef_Named) {
    // A named core goes into namedCores and does not create a Tvl_Item, so it stays out of the
    // model's item list.
    core = new Tvl_NamedItemCore(name, definition, scope);
    owned = 1;
  }
}

void ItemReference::attach(const AString& name, uint8_t type, uint32_t bytes, uint32_t decimals, ABoolean evenSql,
                           const AString& description, uint8_t scope, int kind) {
  ItemDefinition d = makeDefinition(type, bytes, decimals, evenSql, description);
  attach(name, &d, scope, kind);
  // The cores keep the full values, wider than the record's fields.
  if (core) {
    core->bytes = bytes;
    core->decimals = decimals;
  }
}

// ---- global items -------------------------------------------------------------------

namespace {
void registerHolder(Tvl_ItemHolder* holder) {
  // The holder's item must be set before this runs, because the name index takes its key from that
  // item.
  ModelState& m = modelState();
  m.runNodes.append(m.itemHolders, holder);
  m.holdersByName.add(holder);  // keeps the first
  auto* item = static_cast<Tvl_Part*>(holder->item());
  item->isGlobalItem = 1;
  m.runNodes.append(m.globalItems, item);
}
}  // namespace

Tvl_ItemHolder::Tvl_ItemHolder(const AString& name, const ExpandedDte* part)
    : Tvl_ItemHolder(name, part ? &part->definition : nullptr) {}

// Scope 0 marks the item of a global holder; record, table and special items pass 1. The reference
// is filled before registerHolder makes the holder findable, since resolve copies the core from
// it.
Tvl_ItemHolder::Tvl_ItemHolder(const AString& name, const ItemDefinition* d)
    : definition(d), item_(new Tvl_Item(name, d, 0)) {
  ref.core = &item_->core();
  ref.owned = 1;
  registerHolder(this);
}

// Makes a further holder over the same definition with a Tvl_Item of its own, registered under the
// new name.
Tvl_ItemHolder::Tvl_ItemHolder(const AString& name, const Tvl_ItemHolder& other)
    : Tvl_ItemHolder(name, other.definition) {}

const std::string& ModelState::HolderName::of(const Tvl_ItemHolder* holder) { return holder->item()->tvlName().str(); }

Tvl_ItemHolder* Tvl_ItemHolder::find(const AString& name) {
  // A null result means that there is no global item of that name; resolve turns it into the
  // error.
  return modelState().holdersByName.find(name.str());
}

// ---- item instances ---------------------------------------------------------------

Tvl_ItemInstance::Tvl_ItemInstance(uint8_t type, uint32_t bytes, uint32_t decimals, ABoolean evenSql,
                                   const AString& description, uint8_t scope, int kind, const AString& name,
                                   Tvl_Symbol* owner)
    : owner_(owner) {
  ref.attach(name, type, bytes, decimals, evenSql, description, scope, kind);
}

Tvl_ItemInstance::Tvl_ItemInstance(const AString& name, const ItemDefinition* definition, uint8_t scope,
                                   Tvl_Symbol* owner, int kind)
    : owner_(owner) {
  ref.attach(name, definition, scope, kind);
}

Tvl_ItemInstance::Tvl_ItemInstance(const Tvl_ItemInstance& other, Tvl_Symbol* owner)
    : Tvl_Symbol(), itemPosition(other.itemPosition), usedInQywconv(other.usedInQywconv),
      qywconvItemNum(other.qywconvItemNum), owner_(owner) {
  // The copy shares the core without owning it, so a later change to the core shows in both
  // instances. If the source is not resolved yet, the copy starts with a null core as well.
  ref.core = other.ref.core;
  ref.owned = 0;
}

const AString& Tvl_ItemInstance::unresolvedName() const {
  // The object is static because the name accessors return references, which must stay valid after
  // the call.
  static const AString none;
  return none;
}

const AString& Tvl_ItemInstance::tvlName() const { return ref.core ? ref.core->tvlName() : unresolvedName(); }
const AString& Tvl_ItemInstance::genName() const { return ref.core ? ref.core->genName() : unresolvedName(); }

uint32_t Tvl_ItemInstance::length() const {
  // Gives digits or characters, not bytes. A dt_BIN item of 2, 4 or 8 bytes has 4, 9 or 18 digits,
  // as b / 4 adds one digit for every four bytes.
  uint32_t b = static_cast<uint32_t>(bytes());
  switch (dataType()) {
    case dt_BIN: return 2 * b + b / 4;
    case dt_DBCS: return b / 2;
    case dt_HEX: return 2 * b;
    case dt_PACK:
    // Packed data holds two digits a byte less the sign's half: 5 bytes give 9 digits, and 10
    // bytes give 19, cut to 18. The test for zero is needed because 2 * b - 1 is unsigned and
    // would wrap, ending up as 18.
    case dt_PACF: return b == 0 ? 0 : std::min<uint32_t>(2 * b - 1, 18);
    default: return b;
  }
}

int32_t Tvl_ItemInstance::integerDigits(ABoolean forSql) const {
  // Widened to 64 bits with sign, so that more decimals than digits give a negative number instead
  // of a wrapped one.
  int64_t d = static_cast<int64_t>(length()) - decimals();
  uint8_t type = dataType();
  if (!forSql || (type != dt_PACK && type != dt_PACF) || !evenSql() || d == 0) return static_cast<int32_t>(d);
  // For SQL, an evenSql packed item gives up one integer digit, which makes its precision even: 5
  // bytes with 2 decimals have 9 digits, so 7 integer digits become 6 and the precision 8. A
  // single digit in total is kept, and an item with no integer digits has already returned above.
  return static_cast<int32_t>(d + decimals() >= 2 ? d - 1 : d);
}

AString Tvl_ItemInstance::buildTvlFullName() const {
  // Source names are qualified as statements write them.
  return owner_ ? owner_->tvlName() + "." + tvlName() : tvlName();
}

namespace {
// "NAME OF OWNER", built in one piece: every record item of a run gets one.
AString nameOf(const AString& name, std::string_view owner) {
  // The space is reserved for the exact final length, so the appends do not reallocate.
  constexpr std::string_view kOf = " OF ";
  std::string out;
  out.reserve(name.length() + kOf.size() + owner.size());
  out.append(name.str()).append(kOf).append(owner);
  return AString(std::move(out));
}
}  // namespace

AString Tvl_ItemInstance::buildGenFullName() const {
  return owner_ ? nameOf(genName(), owner_->genName().str()) : genName();
}

void Tvl_ItemInstance::resolve() {
  // An item with its own definition keeps the core made for it, even if a global item has the same
  // name.
  if (hasLocalDefinition()) return;
  const AString& name = tvlName();
  if (Tvl_ItemHolder* holder = Tvl_ItemHolder::find(name)) {
    // Items of the same name end up with the same core pointer. inLevel77Group relies on this when
    // it compares cores to recognise a parameter.
    ref.core = holder->ref.core;
    ref.owned = 0;
    return;
  }
  const Tvl_Symbol* owner = this->owner();
  // The text names the place of the reference for the message. An item with no owner is reported
  // as a parameter.
  const AString holder = !owner                                ? AString("A parameter")
                         : owner->symbolType() == sym_Table ? "Table " + owner->tvlName()
                                                             : "Record " + owner->tvlName();
  noGlobalItem(holder, name);
}

void Tvl_ItemInstance::noGlobalItem(const AString& holder, const AString& name) {
  // A SHARED item, and an item parameter, takes its type and length from the
  // data item part of its name: without one it has neither.
  constexpr int kNoGlobalItem = 115;
  Cnd_Severe c(modYRBMBITM, 1, kNoGlobalItem);
  c.addInsert(holder);
  c.addInsert(name);
  c.trap();
}

void Tvl_ItemInstance::resolveAll() {
  // Run this after the global holders exist. The list has an entry for every record and table
  // item, including parameters already resolved in their constructor; those look up the same name
  // again.
  for (auto* n = seqFirst<Tvl_RecordTableItem*>(modelState().resolveItems); n; n = n->nextNode())
    n->element->resolve();
}

void Tvl_ItemInstance::dump() const {
  Module& m = modYRBMBITM.get();
  dumpHeading(m, "Tvl_ItemInstance::dump()");
  dumpField(m, "tvlName", tvlName());
  dumpField(m, "genName", genName());
  dumpField(m, "buildTvlFullName", buildTvlFullName());
  dumpField(m, "buildGenFullName", buildGenFullName());
  dumpField(m, "wasAliased", static_cast<unsigned long>(wasAliased()));
  dumpField(m, "description", ref.core ? ref.core->description : AString());
  dumpField(m, "dataType", static_cast<unsigned long>(dataType()));
  dumpField(m, "scope", static_cast<unsigned long>(ref.core ? ref.core->itemScope : 0));
  dumpField(m, "bytes", static_cast<long>(bytes()));
  dumpField(m, "decimals", static_cast<long>(decimals()));
  dumpField(m, "evenSql", static_cast<unsigned long>(evenSql()));
  dumpField(m, "usedInQywconv", static_cast<unsigned long>(usedInQywconv));
  dumpField(m, "qywconvItemNum", static_cast<long>(qywconvItemNum));
  dumpCore(m, ref.core);
}

// ---- record and table items ---------------------------------------------------------

namespace {
void addToResolution(Tvl_RecordTableItem* item) {
  ModelState& m = modelState();
  m.runNodes.append(m.resolveItems, item);
}
}  // namespace

Tvl_RecordTableItem::Tvl_RecordTableItem(const RecordItem* node, Tvl_Symbol* owner)
    : Tvl_RecordTableItem(node, owner, fieldText(node->name)) {}

Tvl_RecordTableItem::Tvl_RecordTableItem(const RecordItem* node, Tvl_Symbol* owner, const AString& name)
    : Tvl_ItemInstance(name, (node->flags & 1) ? node->definition.get() : nullptr, 1, owner,
                       (node->flags & 1) ? itemRef_Item : itemRef_None),
      localDefinition(node->flags & 1),
      itemName(name),
      level(node->level) {
  // Items with a local definition are listed too; resolve returns at once for them.
  addToResolution(this);
  if (Module::tracing(6)) dump();
}

Tvl_RecordTableItem::Tvl_RecordTableItem(const AString& name)
    : Tvl_ItemInstance(name, nullptr, 1, nullptr, itemRef_None), itemName(name) {
  // With no definition and no owner, the item has no type or length until resolve finds a global
  // item of this name.
  addToResolution(this);
}

Tvl_RecordTableItem::Tvl_RecordTableItem(const Tvl_RecordTableItem& other, Tvl_Symbol* owner)
    : Tvl_ItemInstance(other, owner),
      localDefinition(other.localDefinition),
      itemName(other.itemName),
      inGroup(other.inGroup),
      isOccursGroup(other.isOccursGroup),
      level(other.level),
      cobolLevel(other.cobolLevel) {
  // The copy needs its own entry, since resolving the source does not fill the core pointer of a
  // copy made earlier.
  addToResolution(this);
}

ABoolean Tvl_RecordTableItem::inLevel77Group() const {
  // Decides whether a level 77 item is qualified by the QYW77-ITEMS group. The exception is a
  // shared item of an application's working-storage record that is also a call parameter of that
  // application: it stands outside the group.
  if (level != 77) return 0;
  // Before resolution there is no core to compare, so the answer is 1 and may become 0 once the
  // item is resolved. Names built earlier could therefore differ.
  if (localDefinition || !ref.core) return 1;
  for (auto* a = seqFirst<Tvl_Appl*>(modelState().appls); a; a = a->nextNode()) {
    if (a->element->workStorRecord != owner_) continue;
    for (auto* n = seqFirst<Tvl_NameRef*>(a->element->callParms); n; n = n->nextNode()) {
      const auto* parm = dynamic_cast<const Tvl_RecordItem*>(n->element->symbol);
      // The comparison is by core, not by name: two instances match when both refer to the same
      // global item.
      if (parm && parm->ref.core == ref.core) return 0;
    }
  }
  return 1;
}

AString Tvl_RecordTableItem::buildGenFullName() const {
  // A level 77 item is never qualified by its record. An item with the generated name QTY becomes
  // "QTY OF QYW77-ITEMS", or plain "QTY" when it is a parameter.
  if (level == 77) return inLevel77Group() ? nameOf(genName(), "QYW77-ITEMS") : genName();
  return owner_ ? nameOf(genName(), owner_->genName().str()) : genName();
}

void Tvl_RecordTableItem::dump() const {
  Module& m = modYRBMBRCI.get();
  dumpHeading(m, "Tvl_RecordTableItem::dump()");
  dumpField(m, "level", static_cast<unsigned long>(level));
}

Tvl_TableItem::Tvl_TableItem(const TableColumn* node, Tvl_Table* table)
    : Tvl_RecordTableItem(node, table), table_(table) {}

// A column has one occurrence for each row of its table, so the count is asked of the table at
// every call and not stored.
int32_t Tvl_TableItem::totalOccurs() const { return static_cast<int32_t>(table_->numberOfRows()); }

uint8_t Tvl_RecordItem::sqlKindOf(int32_t code) {
  // An even code and the odd one after it share a kind, for example 496 and 497 both give 4. A
  // code not listed gives 0.
  switch (code) {
    case 448: case 449: case 456: case 457: return 1;
    case 464: case 465: case 472: case 473: return 2;
    case 480: case 481: return 3;
    case 496: case 497: return 4;
    case 500: case 501: return 5;
    case 468: case 469: return 6;
    case 484: case 485: return 7;
    default: return 0;
  }
}

namespace {
// The first node of a kind in a chain of model-information nodes.
const ModelInfoNode* firstNodeOfKind(const ModelInfoNode* first, uint16_t kind, const AString& member) {
  const ModelInfoNode* found = nullptr;
  // The walk goes on after a match, so the test of found keeps the first node from being replaced
  // by a later one. The const_cast just fits the helper's parameter; the lambda changes no node.
  forEachInChain(const_cast<ModelInfoNode*>(first), modYRBMBRCI, member, [&](ModelInfoNode* n) {
    if (!found && n->kind == kind) found = n;
  });
  return found;
}
}  // namespace

Tvl_RecordItem::Tvl_RecordItem(const RecordItem* node, Tvl_Symbol* owner, const AString& member)
    : Tvl_RecordTableItem(node, owner), occursCount(node->occurs) {
  // An item without column data keeps its default SQL fields.
  if (const ItemSqlColumn* sql = node->sqlColumn.get()) {
    sqlCode = static_cast<int16_t>(sql->dataCode);
    sqlKind = sqlKindOf(sqlCode);
    sqlColName = fieldText(sql->columnName);
    sqlColumnFlags = sql->flags & 0x03;
  }
  const ModelInfoNode* uiNode = firstNodeOfKind(node->uiNode.get(), 1, member);
  if (uiNode && uiNode->data) {
    // The cast relies on the kind checked by firstNodeOfKind: a node of kind 1 carries a UIItem,
    // and one of kind 7, read further down, a UIInitial.
    const auto* ui = reinterpret_cast<const UIItem*>(uiNode->data.get());
    UIType = ui->uiType;
    editOrder = ui->editOrder;
    UINumOccursItemName = fieldText(ui->occursFrom);
    const UIProperties* props = ui->properties.get();
    if (const GenEdits* edits = props ? props->genericEdits.get() : nullptr) {
      AString routine = fieldText(edits->editFunction);
      // The routine is kept for types 1 and 3 when flag bit 2 is clear and it is neither of the
      // two names excluded here. editType becomes 4 just for a routine that was kept.
      if ((UIType == 1 || UIType == 3) && !(edits->flags & 2) && routine != "QYWC10" && routine != "QYWG10")
        editRtnName = routine;
      if (!editRtnName.empty()) editType = 4;
    }
    const ModelInfoNode* initNode = firstNodeOfKind(ui->nodes.get(), 7, member);
    const auto* init = initNode ? reinterpret_cast<const UIInitial*>(initNode->data.get()) : nullptr;
    if (init && init->text && init->length > 0) {
      // initialValues keeps the text as read, while values is cut into pieces in place. The count
      // starts at 1 because a text with two CRs holds three values.
      initialValues = lengthText(init->text.get(), init->length);
      values = initialValues;
      hasInitialValues = 1;
      initialValuesCount = 1;
      for (char& c : values.str())
        if (c == '\r') {
          // A zero in place of the CR lets valueAt return each value as a C string without
          // copying. A line feed after the CR stays in the text and is skipped by valueAt.
          c = '\0';
          ++initialValuesCount;
        }
    }
  }
  if (Module::tracing(6)) dump();
}

Tvl_RecordItem::Tvl_RecordItem(const AString& name) : Tvl_RecordTableItem(name) {}

Tvl_RecordItem::Tvl_RecordItem(const Tvl_RecordItem& o, Tvl_Symbol* owner)
    : Tvl_RecordTableItem(o, owner),
      sqlColName(o.sqlColName), sqlColumnFlags(o.sqlColumnFlags), sqlCode(o.sqlCode), sqlKind(o.sqlKind), occursCount(o.occursCount),
      UIType(o.UIType), editType(o.editType), editOrder(o.editOrder), editRtnName(o.editRtnName),
      UINumOccursItemName(o.UINumOccursItemName), hasInitialValues(o.initialValuesCount != 0),
      initialValues(o.initialValuesCount ? o.initialValues : AString()),
      values(o.initialValuesCount ? o.values : AString()), initialValuesCount(o.initialValuesCount),
      isRecordFlagValue(o.isRecordFlagValue), kind(o.kind), totalOccursCount(o.totalOccursCount),
      indexNo(o.indexNo), offset(o.offset), isNumOccursItem(o.isNumOccursItem),
      UINumOccursItem(o.UINumOccursItem) {}

const char* Tvl_RecordItem::valueAt(uint32_t n) const {
  // Values are numbered from 1. With "10\r\n20" as the initial text, values holds "10", a zero, a
  // line feed and "20"; for n = 2 the search finds the zero at 2, moves to 3, steps over the line
  // feed and returns "20".
  if (n == 0 || n > initialValuesCount) return nullptr;
  const std::string& v = values.str();
  size_t at = 0;
  for (uint32_t i = 1; i < n; ++i) {
    size_t end = v.find('\0', at);
    if (end == std::string::npos) return nullptr;
    at = end + 1;
  }
  if (at < v.size() && v[at] == '\n') ++at;
  // The pointer leads into values, so it is valid as long as the item lives and values is not
  // changed.
  return v.c_str() + at;
}

// reference carries the end of the last item handled from one call to the next. With offset 20, 5
// occurrences of 4 bytes and a reference of 10, the stored distance is 10 and reference becomes
// 40. Calls must therefore follow the order of the items in the record.
void Tvl_RecordItem::resolveUINumOccursItem(Tvl_Record* record, int32_t& reference) {
  if (UINumOccursItemName.empty()) {
    UINumOccursItem = nullptr;
    return;
  }
  UINumOccursItem = record ? record->findItem(UINumOccursItemName) : nullptr;
  if (!UINumOccursItem) {
    // Clearing the name makes an unknown count item look like none at all; reference stays as it
    // was.
    UINumOccursItemName = AString();
    return;
  }
  UINumOccursOffset = static_cast<int32_t>(offset) - reference;
  reference = static_cast<int32_t>(offset + occursCount * static_cast<uint32_t>(bytes()));
}

int Tvl_RecordItem::compareEditOrder(const Tvl_RecordItem* a, const Tvl_RecordItem* b) {
  // Sorts ascending; items with the same editOrder compare as equal.
  return a->editOrder < b->editOrder ? -1 : a->editOrder > b->editOrder ? 1 : 0;
}

void Tvl_RecordItem::dump() const {
  Module& m = modYRBMBRCI.get();
  dumpHeading(m, "Tvl_RecordItem::dump()");
  dumpField(m, "occurs", static_cast<unsigned long>(occursCount));
  dumpField(m, "level", static_cast<unsigned long>(level));
  dumpField(m, "sqlCode", static_cast<long>(sqlCode));
  dumpField(m, "sqlColName", sqlColName);
  dumpField(m, "UIType", static_cast<unsigned long>(UIType));
  dumpField(m, "editType", static_cast<unsigned long>(editType));
  dumpField(m, "editOrder", static_cast<unsigned long>(editOrder));
  dumpField(m, "editRtnName", editRtnName);
  dumpField(m, "UINumOccursItemName", UINumOccursItemName);
  if (initialValuesCount) {
    dumpField(m, "initialValues", initialValues);
    dumpField(m, "initialValuesCount", static_cast<unsigned long>(initialValuesCount));
  }
}

Tvl_ParmItem::Tvl_ParmItem(const AString& name, uint32_t symbolKind) : Tvl_RecordItem(name) {
  kind = symbolKind;
  // Listed only once resolved: an item that names no global item ends the run
  // from here, and the list must not keep the object the failed construction freed.
  resolve();
  seqAppend<Tvl_ParmItem*>(modelState().parmItems, this);
}

RecordItemCursor::RecordItemCursor(Tvl_Record* r)
    : current(r && r->items ? r->items->first : nullptr), record(r) {}

// Key 0 is the main key and gives "KEY"; key 2 gives "ALT2".
AString FileKey::cobolSuffix() const { return number == 0 ? AString("KEY") : AString("ALT") + AString(number); }

// ---- literals -------------------------------------------------------------------------

Tvl_Literal::Tvl_Literal(const AString& name, const AString& t) : Tvl_LiteralBase(name), text(t) {
  ModelState& m = modelState();
  m.runNodes.append(m.allLiterals, static_cast<Tvl_Literal*>(this));
}

ABoolean Tvl_Literal::anyMarked() {
  for (auto* n = seqFirst<Tvl_Literal*>(modelState().allLiterals); n; n = n->nextNode())
    if (n->element->marked) return 1;
  return 0;
}

Tvl_LitNumeric* Tvl_LitNumeric::create(const AString& text, ABoolean lookup) {
  ModelState& m = modelState();
  // With lookup, the literal is shared by exact text, so "1.0" and "1.00" remain two literals.
  // Without it, a new one is made at each call and stays out of numericLiterals and the index, but
  // still uses up a number and is listed in allLiterals.
  if (lookup) {
    auto it = m.numericByText.find(text.str());
    if (it != m.numericByText.end()) return it->second;
  }
  auto* lit = new Tvl_LitNumeric(AString("QYWNUM-") + AString(++m.numericLiteralCounter), text);
  lit->setQualName(lit->buildGenFullName());
  if (lookup) {
    seqAppend<Tvl_LitNumeric*>(m.numericLiterals, lit);
    m.numericByText.emplace(text.str(), lit);
  }
  return lit;
}

const AString& Tvl_LitNumeric::qualName() const {
  // indexOf counts from 1 and gives 0 when the character is absent, hence the point - 1 below.
  const size_t point = text.indexOf('.');
  if (!point || taskSet.decimalPoint() != ',') return text;
  // The comma goes into a separate member: "12.5" is written as "12,5", while text keeps its point
  // for decimals() and numericLiteralCharacters. The member also gives the returned reference
  // something lasting to refer to.
  cobolText_ = text;
  cobolText_.str()[point - 1] = ',';
  return cobolText_;
}

AString numericLiteralCharacters(const Tvl_Symbol& literal) {
  // Takes the text itself, so the result has a point even when the program is written with a
  // decimal comma.
  if (const auto* number = dynamic_cast<const Tvl_LitNumeric*>(&literal)) return number->text;
  return literal.qualName();
}

int32_t Tvl_LitNumeric::decimals() const {
  // A count set explicitly wins over the text. Otherwise "12.50" has length 5 and its point at 3,
  // giving 2.
  if (decimalsSet) return static_cast<int32_t>(decimalsValue);
  size_t p = text.indexOf('.');
  return p ? static_cast<int32_t>(text.length() - p) : 0;
}

int32_t Tvl_LitNumeric::integerDigits(ABoolean) const {
  int32_t n = static_cast<int32_t>(text.length());
  // A sign and a point are taken off once each, so "-12.5" gives 3: the digits on both sides of
  // the point are counted.
  for (char c : {'-', '+', '.'})
    if (text.indexOf(c)) --n;
  return n;
}

Tvl_LitString::Tvl_LitString(const AString& name, const AString& t, ABoolean countShifts) : Tvl_Literal(name, t) {
  seqAppend<Tvl_LitString*>(modelState().stringLiterals, this);
  // The base class has already stored the text that textLength reads.
  byteCount = textLength(countShifts);
}

uint32_t Tvl_LitString::textLength(ABoolean countShifts) const {
  // Starts from the stored length and takes off what does not count. Shift-out, four bytes and
  // shift-in are 6 with countShifts and 4 without.
  uint32_t n = static_cast<uint32_t>(text.length());
  bool inShift = false, quoteOpen = false;
  for (char ch : text.str()) {
    auto c = static_cast<unsigned char>(ch);
    if (c == 0x0E) {
      inShift = true;
      if (!countShifts) --n;
    } else if (c == 0x0F) {
      inShift = false;
      if (!countShifts) --n;
    } else if (c == '"' && !inShift) {
      quoteOpen = !quoteOpen;
      if (quoteOpen) --n;
    }
  }
  return n;
}

Tvl_LitStringSBCS* Tvl_LitStringSBCS::create(const AString& text) {
  ModelState& m = modelState();
  // There is no lookup here, so equal texts get separate literals with separate numbers.
  auto* lit = new Tvl_LitStringSBCS(AString("QYWLIT-") + AString(++m.sbcsLiteralCounter), text, 0);
  seqAppend<Tvl_LitStringSBCS*>(m.sbcsLiterals, lit);
  lit->setQualName(lit->buildGenFullName());
  return lit;
}

AString Tvl_LitStringSBCS::genLengthOf(Tvl_Symbol*) const {
  // Zero means not yet computed; an empty literal is simply measured again at each call.
  if (lengthText_ == 0) lengthText_ = textLength(0);
  return AString(static_cast<unsigned long>(lengthText_));
}

Tvl_LitStringDBCS* Tvl_LitStringDBCS::create(const AString& text) {
  ModelState& m = modelState();
  // The shift codes are put around the text here, so the caller passes it without them. The 0 for
  // countShifts keeps them out of byteCount.
  auto* lit = new Tvl_LitStringDBCS(AString("QYWDBC-") + AString(++m.dbcsLiteralCounter),
                                    AString("\x0E") + text + "\x0F", 0);
  seqAppend<Tvl_LitStringDBCS*>(m.dbcsLiterals, lit);
  lit->setQualName(lit->buildGenFullName());
  return lit;
}

Tvl_LitStringMixed* Tvl_LitStringMixed::create(const AString& text, ABoolean countShifts) {
  ModelState& m = modelState();
  auto* lit = new Tvl_LitStringMixed(AString("QYWMIX-") + AString(++m.mixedLiteralCounter), insertSOSI(text),
                                     countShifts);
  seqAppend<Tvl_LitStringMixed*>(m.mixedLiterals, lit);
  lit->setQualName(lit->buildGenFullName());
  return lit;
}

// ---- special items and temporaries --------------------------------------------------

Tvl_SpecialItem::Tvl_SpecialItem(const AString& name, uint8_t t, uint32_t b, uint32_t d, Tvl_Symbol* owner)
    : Tvl_ItemInstance(t, b, d, 0, AString(), 1, itemRef_Named, name, owner), type(t), byteCount(b),
      decimalsCount(d) {
  ModelState& m = modelState();
  seqAppend<Tvl_SpecialItem*>(m.specialItems, this);
  m.specialsByName.emplace(name.str(), this);
  // The call names its class because overrides of derived classes are not active during this
  // constructor. A class with its own form, such as Tvl_DestItem, must set the name again in its
  // own constructor.
  setQualName(Tvl_ItemInstance::buildGenFullName());
}

Tvl_SpecialItem* Tvl_SpecialItem::find(const AString& name) {
  auto& index = modelState().specialsByName;
  auto it = index.find(name.str());
  return it == index.end() ? nullptr : it->second;
}

Tvl_DestItem::Tvl_DestItem(Tvl_Record* record) : Tvl_SpecialItem("QYWDEST", dt_CHA, 65, 0, record) {
  setQualName(buildGenFullName());
}

AString Tvl_DestItem::buildGenFullName() const {
  auto* record = static_cast<Tvl_Record*>(Tvl_Symbol::partOf(owner_));
  Tvl_File* file = record ? Tvl_File::find(record->fileName) : nullptr;
  // Without a record or a matching file the name is "QYWFILE-NONE-QYWDEST".
  return AString("QYWFILE-") + (file ? file->genName() : AString("NONE")) + "-QYWDEST";
}

uint32_t binarySize(uint32_t n) {
  // Reverses Tvl_ItemInstance::length for dt_BIN: gives the fewest bytes whose length covers n
  // digits. 9 digits need 4 bytes and 10 need 5, as 4 bytes have length 9 and 5 have 11. Above 15
  // the result is 8, which covers 18 digits, the limit set by limitShape.
  if (n <= 2) return 1;
  if (n <= 4) return 2;
  if (n <= 6) return 3;
  if (n <= 9) return 4;
  if (n <= 11) return 5;
  if (n <= 13) return 6;
  if (n <= 15) return 7;
  return 8;
}

void limitShape(uint32_t& s, uint32_t& d) {
  // Changes the caller's values so that together they stay within 18, and s goes first: 15 and 6
  // become 15 and 3, while 20 and 2 become 18 and 0.
  if (s > 18) s = 18;
  if (s + d > 18) d = 18 - s;
}

namespace {
AString shapeName(const char* prefix, uint32_t i, uint32_t s, uint32_t d) {
  // Example: prefix "QYWTMP-" with 1, 7 and 2 gives "QYWTMP-1-S7-D2". Declaring and finding both
  // use this function, so the names agree.
  return AString(prefix) + AString(static_cast<unsigned long>(i)) + "-S" + AString(static_cast<unsigned long>(s)) +
         "-D" + AString(static_cast<unsigned long>(d));
}
}  // namespace

void Tvl_TempVarsHelper::create(uint32_t s, uint32_t d, uint32_t count) {
  // Limiting comes first, so requests for 15 and 6 and for 15 and 3 share one entry. The entry
  // keeps the largest count asked for, not the sum.
  limitShape(s, d);
  for (auto& h : modelState().tempHelpers)
    if (h.s == s && h.d == d) {
      if (count > h.count) h.count = count;
      return;
    }
  modelState().tempHelpers.push_back({s, d, count});
}

void Tvl_TempVarsHelper::declareItems() {
  ModelState& m = modelState();
  for (auto& h : m.tempHelpers)
    for (uint32_t i = 1; i <= h.count; ++i)
      if (!Tvl_SpecialItem::find(shapeName("QYWTMP-", i, h.s, h.d))) new Tvl_TempVars(i, h.s, h.d);
  m.tempHelpers.clear();
}

Tvl_TempVars::Tvl_TempVars(uint32_t i, uint32_t s, uint32_t d)
    : Tvl_SpecialItem(shapeName("QYWTMP-", i, s, d), dt_BIN, binarySize(s + d), d), s(s) {
  seqAppend<Tvl_TempVars*>(modelState().tempVars, this);
}

Tvl_TempVars* Tvl_TempVars::find(uint32_t s, uint32_t d, uint32_t& counter) {
  limitShape(s, d);
  AString name = shapeName("QYWTMP-", counter, s, d);
  // The caller's counter moves on even if nothing is found, so the next call asks for the next
  // variable of the shape. Start it at 1, the first number declareItems uses.
  ++counter;
  for (auto* n = seqFirst<Tvl_TempVars*>(modelState().tempVars); n; n = n->nextNode())
    if (n->element->tvlName() == name) return n->element;
  return nullptr;
}

void Tvl_TempNumVarsHelper::create(uint32_t s, uint32_t d) {
  limitShape(s, d);
  for (auto& h : modelState().tempNumHelpers)
    if (h.s == s && h.d == d) {
      // perStmtCount counts the requests of the current statement and maxCount keeps its peak: 3
      // requests in one statement and 2 in the next need 3 variables, provided zeroOutPerStmtCount
      // runs in between.
      ++h.perStmtCount;
      if (h.perStmtCount > h.maxCount) h.maxCount = h.perStmtCount;
      return;
    }
  modelState().tempNumHelpers.push_back({s, d, 1, 1});
}

void Tvl_TempNumVarsHelper::zeroOutPerStmtCount() {
  // find counts with the same field, so the reset is needed before its pass as well. Otherwise it
  // would go on from the old count, pass maxCount and return null.
  for (auto& h : modelState().tempNumHelpers) h.perStmtCount = 0;
}

void Tvl_TempNumVarsHelper::declareItems() {
  // The entries stay in the list after declaring, unlike those of Tvl_TempVarsHelper, because
  // Tvl_TempNumVars::find still counts in them.
  for (auto& h : modelState().tempNumHelpers)
    for (uint32_t i = 1; i <= h.maxCount; ++i)
      if (!Tvl_SpecialItem::find(shapeName("QYWTNUM-", i, h.s, h.d))) new Tvl_TempNumVars(i, h.s, h.d);
}

Tvl_TempNumVars::Tvl_TempNumVars(uint32_t i, uint32_t s, uint32_t d)
    : Tvl_SpecialItem(shapeName("QYWTNUM-", i, s, d), dt_NUM, s + d, d), s(s) {
  seqAppend<Tvl_TempNumVars*>(modelState().tempNumVars, this);
}

Tvl_TempNumVars* Tvl_TempNumVars::find(uint32_t s, uint32_t d) {
  limitShape(s, d);
  // A shape that was never requested leaves i at 0. declareItems numbers from 1, so the search
  // then ends with null.
  uint32_t i = 0;
  for (auto& h : modelState().tempNumHelpers)
    if (h.s == s && h.d == d) {
      // Each call hands out the next variable of the shape, so calling find twice for one operand
      // gives two different variables.
      i = ++h.perStmtCount;
      break;
    }
  AString name = shapeName("QYWTNUM-", i, s, d);
  for (auto* n = seqFirst<Tvl_TempNumVars*>(modelState().tempNumVars); n; n = n->nextNode())
    if (n->element->tvlName() == name) return n->element;
  return nullptr;
}

namespace {
AString resultName(uint32_t s, uint32_t d) {
  // The name uses the shape as requested, without the limit, so 15 and 6 give "QYWRES-S15-D6".
  return AString("QYWRES-S") + AString(static_cast<unsigned long>(s)) + "-D" + AString(static_cast<unsigned long>(d));
}
uint32_t shapeS(uint32_t s, uint32_t d) {
  // The parameters are copies, so limiting them here leaves the caller's values alone; shapeD does
  // the same for the other half.
  limitShape(s, d);
  return s;
}
uint32_t shapeD(uint32_t s, uint32_t d) {
  limitShape(s, d);
  return d;
}
}  // namespace

Tvl_TempResultVars::Tvl_TempResultVars(uint32_t s, uint32_t d)
    : Tvl_SpecialItem(resultName(s, d), dt_BIN, binarySize(shapeS(s, d) + shapeD(s, d)), shapeD(s, d)),
      s(s), d(d), limitedS(shapeS(s, d)) {
  // The item's size follows the limited shape, while s and d keep the requested one. For 15 and 6
  // that means 18 digits in 8 bytes with 3 decimals.
  seqAppend<Tvl_TempResultVars*>(modelState().tempResultVars, this);
}

void Tvl_TempResultVars::create(uint32_t s, uint32_t d) {
  // One variable serves all requests of the same shape, and a repeated call changes nothing.
  if (!find(s, d)) new Tvl_TempResultVars(s, d);
}

Tvl_TempResultVars* Tvl_TempResultVars::find(uint32_t s, uint32_t d) {
  // The search uses the requested shape, so 15 and 6 and 15 and 3 are separate variables here,
  // although limiting makes them the same size.
  AString name = resultName(s, d);
  for (auto* n = seqFirst<Tvl_TempResultVars*>(modelState().tempResultVars); n; n = n->nextNode())
    if (n->element->tvlName() == name) return n->element;
  return nullptr;
}
