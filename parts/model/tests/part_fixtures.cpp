/*
 * Builds sample parts for tests: a head record with chains, texts and nested records hanging from
 * it by links. The builders take each record from make with a seed, then set the lengths and links
 * that must be real. Optional pieces are present on some entries and null on others, so code that
 * walks a part meets both. build picks the builder for a type flag and fixes the chain sizes.
 * Nothing here frees a record: whoever receives the head holds the whole part.
 */
#include "part_fixtures.h"

#include <cstring>

namespace fixtures {

// Byte i is seed + 7i + 1 cut to eight bits: seed 1 gives 2, 9, 16. As 7 is odd, a run of 256
// bytes holds each value once, so a shifted byte shows. Links inside such a block mean nothing
// until they are set.
void* patterned(size_t size, uint8_t seed) {
  auto* p = static_cast<uint8_t*>(partmem::allocate(size));
  for (size_t i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(seed + i * 7 + 1);
  return p;
}

// Allocates exactly the characters, without a terminator, so the text can only be read together
// with its length.
char* text(const std::string& value) {
  char* t = static_cast<char*>(partmem::allocate(value.size()));
  std::memcpy(t, value.data(), value.size());
  return t;
}

// Sets length and link together so that they can't disagree. The member pointers let one helper
// serve many record types; both members must be declared in Rec itself, or the template argument
// can't be deduced.
template <class Rec>
void setText(Rec* rec, uint32_t Rec::*length, Link32<char> Rec::*link, const std::string& value) {
  rec->*length = static_cast<uint32_t>(value.size());
  (rec->*link) = text(value);
}

ModelInfoRecord* modelInfo(uint8_t seed) {
  auto* m = make<ModelInfoRecord>(seed);
  setText(m, &ModelInfoRecord::traceBagLength, &ModelInfoRecord::traceBag, "trace line one\ntrace line two\n");
  return m;
}

// The order is info, stray, empty, then extra. A walker looking for kind 6 has to step over a node
// of another kind and then cope with a kind 6 node whose data is null; extra is reached only past
// all three.
ModelInfoNode* modelInfoChain(uint16_t strayKind, ModelInfoNode* extra) {
  auto* info = make<ModelInfoNode>(60);
  info->kind = 6;
  info->data = reinterpret_cast<char*>(modelInfo(61));
  auto* stray = make<ModelInfoNode>(62);
  stray->kind = strayKind;
  stray->data = nullptr;
  auto* empty = make<ModelInfoNode>(63);  // a kind 6 node without record
  empty->kind = 6;
  empty->data = nullptr;
  empty->next = extra;
  stray->next = empty;
  info->next = stray;
  return info;
}

// The type of data is lost in the cast, so kind alone tells what it points at. The callers pair 1
// with UIItem, 2 with UIProperties, 3 with EditTable, 4 with UIMessages, 5 with LinkData and 7
// with UIInitial.
static ModelInfoNode* singleNode(uint16_t kind, void* data) {
  auto* n = make<ModelInfoNode>(70);
  n->kind = kind;
  n->next = nullptr;
  n->data = static_cast<char*>(data);
  return n;
}

UIProperties* uiProperties(uint8_t seed) {
  auto* p = make<UIProperties>(seed);
  setText(p, &UIProperties::fieldHelpLength, &UIProperties::fieldHelp, "field help");
  setText(p, &UIProperties::labelLength, &UIProperties::label, "Label:");
  auto* gen = make<GenEdits>(seed + 1);
  gen->tableNode = singleNode(3, make<EditTable>(seed + 2));
  p->genericEdits = gen;
  p->numericEdits = make<NumEdits>(seed + 3);
  auto* msgs = make<UIMessages>(seed + 4);
  for (int i = 0; i < 6; ++i) {
    std::string key = "KEY" + std::to_string(i);
    msgs->keys[i].length = static_cast<uint32_t>(key.size());
    msgs->keys[i].text = text(key);
  }
  msgs->keys[4].text = nullptr;  // a missing text keeps its length
  p->messagesNode = singleNode(4, msgs);
  return p;
}

// The nodes come in the order 5, 7, 9, and the last has no data. The parms take seed + 2 and seed
// + 3, clear of the seeds used for the initial value and the properties.
static UIItem* uiItem(uint8_t seed) {
  auto* item = make<UIItem>(seed);
  auto* link = make<LinkData>(seed + 1);
  LinkParm* prev = nullptr;
  for (int i = 0; i < 2; ++i) {
    auto* parm = make<LinkParm>(seed + 2 + i);
    setText(parm, &LinkParm::valueItemLength, &LinkParm::valueItem, "VALUE" + std::to_string(i));
    parm->next = nullptr;
    if (prev == nullptr) link->parms = parm; else prev->next = parm;
    prev = parm;
  }
  auto* initial = make<UIInitial>(seed + 5);
  setText(initial, &UIInitial::length, &UIInitial::text, "initial value");
  auto* n5 = singleNode(5, link);
  auto* n7 = singleNode(7, initial);
  auto* n9 = singleNode(9, nullptr);
  n5->next = n7;
  n7->next = n9;
  item->nodes = n5;
  item->properties = uiProperties(seed + 6);
  return item;
}

ExpandedTxt* txt() {
  auto* h = make<ExpandedTxt>(1);
  setText(h, &ExpandedTxt::textLength, &ExpandedTxt::text, "LINE ONE\nLINE TWO\n");
  h->nodes = modelInfoChain(1);
  return h;
}

// With 0 areas the list stays null. The first area becomes the head and later ones are tied to
// prev, which keeps the order of i.
ExpandedGrp* grp(int areas) {
  auto* h = make<ExpandedGrp>(2);
  h->nodes = modelInfoChain(2);
  h->areas = nullptr;
  GroupArea* prev = nullptr;
  for (int i = 0; i < areas; ++i) {
    auto* a = make<GroupArea>(static_cast<uint8_t>(i));
    a->next = nullptr;
    if (prev == nullptr) h->areas = a; else prev->next = a;
    prev = a;
  }
  return h;
}

ExpandedPsb* psb(int entries) {
  auto* h = make<ExpandedPsb>(3);
  h->nodes = modelInfoChain(3);
  h->entries = nullptr;
  PsbEntry* prev = nullptr;
  for (int i = 0; i < entries; ++i) {
    auto* e = make<PsbEntry>(static_cast<uint8_t>(i));
    e->next = nullptr;
    e->omit = 0;
    if (prev == nullptr) h->entries = e; else prev->next = e;
    prev = e;
  }
  return h;
}

ExpandedDte* dte() {
  auto* h = make<ExpandedDte>(4);
  h->mapEdits = make<MapEdits>(5);
  h->numEdits = make<MapNumEdits>(6);
  // Passed as extra, the UI node comes last, behind the stray node and both kind 6 nodes.
  auto* ui = singleNode(2, uiProperties(7));
  h->nodes = modelInfoChain(3, ui);
  return h;
}

// Items at even i get an SQL column and odd ones null, while uiItems decides for all items at
// once. The three SQL tables don't depend on items.
ExpandedRcd* rcd(int items, bool uiItems) {
  auto* h = make<ExpandedRcd>(8);
  setText(h, &ExpandedRcd::prologLength, &ExpandedRcd::prolog, "record prolog");
  setText(h, &ExpandedRcd::joinLength, &ExpandedRcd::join, "A.KEY = B.KEY");
  h->items = nullptr;
  RecordItem* prev = nullptr;
  for (int i = 0; i < items; ++i) {
    auto* it = make<RecordItem>(static_cast<uint8_t>(i));
    it->next = nullptr;
    it->workingSpace[9] = 0;  // omit flag clear
    it->definition = make<ItemDefinition>(static_cast<uint8_t>(i + 1));
    it->sqlColumn = i % 2 == 0 ? make<ItemSqlColumn>(static_cast<uint8_t>(i + 2)) : nullptr;
    it->uiNode = uiItems ? singleNode(1, uiItem(static_cast<uint8_t>(i + 3))) : nullptr;
    if (prev == nullptr) h->items = it; else prev->next = it;
    prev = it;
  }
  h->sqlTables = nullptr;
  SqlTable* prevTable = nullptr;
  for (int i = 0; i < 3; ++i) {
    auto* t = make<SqlTable>(static_cast<uint8_t>(40 + i));
    t->next = nullptr;
    t->omit = 0;
    if (prevTable == nullptr) h->sqlTables = t; else prevTable->next = t;
    prevTable = t;
  }
  auto* uiData = make<RecordUIData>(9);
  setText(uiData, &RecordUIData::recordHelpLength, &RecordUIData::recordHelp, "record help");
  setText(uiData, &RecordUIData::titleLength, &RecordUIData::title, "Title");
  h->nodes = singleNode(0, uiData);
  h->nodes->next = modelInfoChain(5);
  return h;
}

// Columns at even i get a definition. The contents list has one item per column, but the row text
// doesn't follow the column count: it is fixed at three cells parted by tabs.
ExpandedTbl* tbl(int columns, int rows) {
  auto* h = make<ExpandedTbl>(10);
  setText(h, &ExpandedTbl::prologLength, &ExpandedTbl::prolog, "table prolog");
  h->genOpts = make<TableGenOpts>(11);
  h->columns = nullptr;
  TableColumn* prev = nullptr;
  for (int i = 0; i < columns; ++i) {
    auto* c = make<TableColumn>(static_cast<uint8_t>(i));
    c->next = nullptr;
    c->uiNode = nullptr;
    c->sqlColumn = nullptr;
    c->workingSpace[9] = 0;
    c->definition = i % 2 == 0 ? make<ItemDefinition>(static_cast<uint8_t>(i + 1)) : nullptr;
    if (prev == nullptr) h->columns = c; else prev->next = c;
    prev = c;
  }
  auto* contents = make<TableContents>(12);
  contents->items = nullptr;
  ContentsItem* prevItem = nullptr;
  for (int i = 0; i < columns; ++i) {
    auto* ci = make<ContentsItem>(static_cast<uint8_t>(20 + i));
    ci->next = nullptr;
    ci->omit = 0;
    if (prevItem == nullptr) contents->items = ci; else prevItem->next = ci;
    prevItem = ci;
  }
  contents->rows = nullptr;
  ContentsRow* prevRow = nullptr;
  for (int i = 0; i < rows; ++i) {
    auto* r = make<ContentsRow>(static_cast<uint8_t>(30 + i));
    r->next = nullptr;
    r->omit = 0;
    // The row's length includes its closing zero: A, tab, B, tab and ROW0 make 8, so 9. The zero
    // is added as a one-character string because appending the literal "\0" would add nothing.
    setText(r, &ContentsRow::rowLength, &ContentsRow::row, "A\tB\tROW" + std::to_string(i) + std::string(1, '\0'));
    if (prevRow == nullptr) contents->rows = r; else prevRow->next = r;
    prevRow = r;
  }
  h->contents = contents;
  h->nodes = modelInfoChain(2);
  return h;
}

ExpandedMap* map(int fields) {
  auto* h = make<ExpandedMap>(13);
  h->fields = nullptr;
  MapField* prev = nullptr;
  for (int i = 0; i < fields; ++i) {
    auto* f = make<MapField>(static_cast<uint8_t>(i));
    f->next = nullptr;
    // i % 3 gives three sorts of field: 0 a constant text without variable, 1 a variable with map
    // edits and a text, 2 a variable with neither of these. Seven fields give 3, 2 and 2 of them.
    if (i % 3 == 0) {
      setText(f, &MapField::textLength, &MapField::text, "CONSTANT TEXT " + std::to_string(i));
      f->variable = nullptr;
    } else {
      auto* var = make<MapFieldVar>(static_cast<uint8_t>(i + 1));
      var->mapEdits = i % 3 == 1 ? make<MapEdits>(static_cast<uint8_t>(i + 2)) : nullptr;
      var->numEdits = make<MapNumEdits>(static_cast<uint8_t>(i + 3));
      f->variable = var;
      if (i % 3 == 1) setText(f, &MapField::textLength, &MapField::text, "init");
      else f->text = nullptr;
    }
    if (prev == nullptr) h->fields = f; else prev->next = f;
    prev = f;
  }
  h->nodes = modelInfoChain(4);
  return h;
}

// Records get seed, seed + 1 and so on; a count of 0 returns null. Callers space their seeds by
// the counts, as app does: two tables from 16, three files from 18, then 21.
template <class T>
static T* chainOf(int count, uint8_t seed) {
  T* first = nullptr;
  T* prev = nullptr;
  for (int i = 0; i < count; ++i) {
    T* r = make<T>(static_cast<uint8_t>(seed + i));
    r->next = nullptr;
    if (prev == nullptr) first = r; else prev->next = r;
    prev = r;
  }
  return first;
}

ExpandedApp* app() {
  auto* h = make<ExpandedApp>(14);
  setText(h, &ExpandedApp::prologLength, &ExpandedApp::prolog, "application prolog");
  h->genOpts = make<AppGenOpts>(15);
  h->genTables = chainOf<AppGenTable>(2, 16);
  h->files = chainOf<AppGenFile>(3, 18);
  h->files->pcbNumber = 0xFFFF;
  h->callParms = chainOf<AppCallParm>(2, 21);
  h->mainFuns = chainOf<AppMainFun>(2, 23);
  for (AppMainFun* m = h->mainFuns.get(); m != nullptr; m = m->next.get())
    setText(m, &AppMainFun::statementsLength, &AppMainFun::statements, "MOVE A TO B;\nCALL X;\n");
  h->tabRecs = chainOf<AppTabRec>(2, 25);
  h->nodes = modelInfoChain(1);
  return h;
}

ExpandedFun* fun() {
  auto* h = make<ExpandedFun>(27);
  setText(h, &ExpandedFun::beforeLength, &ExpandedFun::before, "MOVE 1 TO X;");
  setText(h, &ExpandedFun::afterLength, &ExpandedFun::after, "MOVE 2 TO Y;");
  h->ioOptions = make<FunIoOptions>(28);
  h->sqlClauses = chainOf<FunSqlClause>(3, 29);
  for (FunSqlClause* c = h->sqlClauses.get(); c != nullptr; c = c->next.get())
    setText(c, &FunSqlClause::clauseLength, &FunSqlClause::clauseText, "WHERE A = :B");
  h->dbCall = make<FunDbCall>(32);
  h->ssas = chainOf<FunSsa>(4, 33);
  int i = 0;
  for (FunSsa* s = h->ssas.get(); s != nullptr; s = s->next.get(), ++i) {
    s->omit = 0;
    // Gives 0, 1, 0, 1 along the four records, so each 0 is followed by one continuation.
    s->continuation = static_cast<uint16_t>(i == 0 || i == 2 ? 0 : 1);
  }
  h->extras = chainOf<FunExtra>(2, 37);
  h->parms = chainOf<FunParm>(2, 39);
  // Parms have a definition on the first record and null on the second, storage the other way
  // round, so a walk must not stop at a null definition. Both rely on chains of two.
  h->parms->definition = make<ItemDefinition>(41);
  h->parms->next->definition = nullptr;
  h->storage = chainOf<FunStorage>(2, 42);
  h->storage->definition = nullptr;
  h->storage->next->definition = make<ItemDefinition>(44);
  auto* ret = make<FunReturn>(45);
  ret->definition = make<ItemDefinition>(46);
  h->returnValue = ret;
  h->nodes = modelInfoChain(2);
  return h;
}

// The caller has to cast the result to the record type that goes with the flag. The five text
// flags share one builder, and a flag without a case gives null.
void* build(uint32_t typeFlag) {
  switch (typeFlag) {
    case kMemberApp: return app();
    case kMemberDte: return dte();
    case kMemberGrp: return grp(4);
    case kMemberMap: return map(7);
    case kMemberPsb: return psb(5);
    case kMemberRcd: return rcd(4);
    case kMemberTbl: return tbl(3, 4);
    case kMemberFun: return fun();
    case kMemberTxtOptions:
    case kMemberTxtLinkage:
    case kMemberTxtRsrcs:
    case kMemberTxtBndctrl:
    case kMemberTxtLnkedit: return txt();
  }
  return nullptr;
}

}  // namespace fixtures
