// Where-used search and rename: does a stored definition part refer to a given
// part by name, and, on request, change every such reference.
#include "where_used.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "cmn_internal.h"
#include "zvqcmn40.h"

// The request layout is pinned byte for byte, so adding or reordering a field stops the build.
// Each of the three name fields spans 33 bytes, for instance 72 up to 105, which is 32 characters
// and a NUL; UtlReferences relies on that when it copies 32 bytes from each.
static_assert(sizeof(ReferenceRequest) == 172 && offsetof(ReferenceRequest, member) == 16 &&
              offsetof(ReferenceRequest, message) == 32 && offsetof(ReferenceRequest, name) == 72 &&
              offsetof(ReferenceRequest, newName) == 105 && offsetof(ReferenceRequest, memberName) == 138 &&
              offsetof(ReferenceRequest, flags) == 171);
// blocks() and UtlSearchFlowStatements view a length field and the text pointer after it as one
// TextRef through a cast. These checks keep the length and text of the before, after and main
// function blocks adjacent enough for that cast.
static_assert(sizeof(TextRef) == 8 && offsetof(ExpandedFun, afterLength) == offsetof(ExpandedFun, beforeLength) + 8 &&
              offsetof(AppMainFun, statements) == offsetof(AppMainFun, statementsLength) + 4);
// The extras chain of a function is walked as LibListEntry through a cast, so both types must keep
// the same size.
static_assert(sizeof(LibListEntry) == sizeof(FunExtra));

// The search's private copy of the request.
struct UtlSearch {
  // Indexes into SearchFor: row comes from the kind looked for, column from the kind searched in.
  // Both must be below 10 before ProcessSearchMember uses them.
  uint32_t row = 0, column = 0;
  MemberDescriptor descriptor{};
  // Set and released within ProcessSearchMember; the search routines borrow it and must not keep
  // pointers into it.
  void* expanded = nullptr;
  // Holds a block only while SearchStatements rewrites one text, and is reset to empty afterwards
  // so that the next text starts afresh.
  StmtOutput output{};
  FormatRequest format{};
  uint32_t kindFor = 0, kindIn = 0, optionLine = 0;
  char name[33] = {}, newName[33] = {}, memberName[33] = {};
  bool rename = false;
  void* flat = nullptr;  // the member searched in
  // Collects the kRefFlag result bits. Once the refused or failed bit is set, no further name is
  // replaced and the changed part is not stored.
  uint8_t flags = 0;
  uint32_t position1 = 0, position2 = 0, refusal = 0, message = 0;
};

namespace {

enum : uint32_t {
  kMsgTooLong = 350, kMsgRecordReference = 351, kMsgJoinTooLong = 352, kMsgFormatRefused = 353,
  kMsgRedefinesItself = 356, kMsgNoMemory = 102,
};
// Room, in characters, of the short name fields; it serves both as a field size and as the limit
// passed to nameField.
constexpr uint32_t kNameField8 = 8;
constexpr uint32_t kProcessReference = 104, kRecordReference = 60;
constexpr uint32_t kGrowthStep = 1024;
constexpr uint32_t kStatementLine = 2000;

// These values are compared with bytes held in expanded parts, so they may not be renumbered.
enum : uint8_t { kOrgRedefRec = 4, kOrgDliSeg = 5, kOrgUserInterface = 7 };
enum : uint8_t { kPcbDb = 2 };
enum : uint8_t { kAppParmRecord = 1, kAppParmMap = 2, kAppParmItem = 3, kAppTabRecord = 0, kAppTabTable = 1 };
enum : uint8_t { kFunParmRecord = 1, kFunParmItem = 2, kFunStorItem = 1, kFunStorRecord = 2 };
enum : uint8_t { kOptionReplace = 8 };
enum : uint16_t { kNodeUiItem = 1, kNodeUiProperties = 2, kNodeEditTable = 3, kNodeLinkData = 5, kNodeRcdUi = 0 };

// Tests for either kind of stop. The list walks check it before each element, which ends a search
// soon after the first problem.
bool refused(const UtlSearch* r) { return (r->flags & (kRefFlagRefused | kRefFlagFailed)) != 0; }

// Records that a rename cannot be carried out. The first problem wins: a later refusal leaves the
// message and flags as they are, so the caller sees the original reason.
void refuse(UtlSearch* r, uint32_t message) {
  if (refused(r)) return;
  r->flags |= kRefFlagRefused;
  r->refusal = 1;
  r->message = message;
}

// Records an error such as lack of memory. Unlike refuse(), it overwrites an earlier message,
// because a failure takes precedence.
void fail(UtlSearch* r, uint32_t message) {
  r->flags |= kRefFlagFailed;
  r->message = message;
}

// Compares a fixed-size field with a NUL-terminated name. The field may fill its whole size
// without a NUL, since strnlen bounds the read; the lengths must agree, so a mere prefix does not
// match.
bool equalsName(const char* field, size_t size, const char* name) {
  size_t n = strnlen(field, size);
  return n == std::strlen(name) && std::memcmp(field, name, n) == 0;
}

// A name field held in place: compared and, on rename, replaced when the new
// name fits (`limit` characters, at most the field's room).
bool nameField(UtlSearch* r, char* field, size_t size, uint32_t limit = UINT32_MAX) {
  if (!equalsName(field, size, r->name)) return false;
  // The match is reported even when the replacement is refused, so the caller still learns that a
  // reference exists.
  if (r->rename && !refused(r)) {
    size_t n = std::strlen(r->newName);
    // Two bounds apply: the caller's limit and the field size including the NUL. With a 33-byte
    // field and a limit of 8, a 9-character name is refused although it would fit the bytes;
    // without a limit, 32 characters is the longest.
    if (n > limit || n + 1 > size) {
      refuse(r, kMsgTooLong);
    } else {
      // Clearing the whole field first supplies the NUL and leaves no tail of a longer old name
      // behind.
      std::memset(field, 0, size);
      std::memcpy(field, r->newName, n);
    }
  }
  return true;
}

// Takes the size from the array type, so it works for true arrays and not for pointers, whose size
// must be passed by hand.
template <size_t N>
bool nameField(UtlSearch* r, char (&field)[N], uint32_t limit = UINT32_MAX) {
  return nameField(r, field, N, limit);
}

// An 8-byte name field without room for a NUL (edit table names).
bool shortNameField(UtlSearch* r, char* field) {
  if (!equalsName(field, kNameField8, r->name)) return false;
  if (r->rename && !refused(r)) {
    size_t n = std::strlen(r->newName);
    // Exactly 8 characters are allowed here and fill the field with no NUL, which equalsName can
    // read back.
    if (n > kNameField8) {
      refuse(r, kMsgTooLong);
    } else {
      std::memset(field, 0, kNameField8);
      std::memcpy(field, r->newName, n);
    }
  }
  return true;
}

// A qualified item reference: its qualifier and item compared and replaced
// separately, and rebuilt within `limit` characters.
bool qualifiedReference(UtlSearch* r, char* field, size_t size, uint32_t limit, uint32_t message, bool item,
                        bool qualifier) {
  // An empty field holds no reference, and one without a NUL inside its size cannot be read as a
  // string, so both count as no match.
  if (field[0] == 0 || strnlen(field, size) == size) return false;
  std::string text(field);
  // A plain substring test spares the allocation and parse for most fields. It may let through a
  // longer name that merely contains the one sought; the exact comparison of the parsed parts
  // settles that.
  if (text.find(r->name) == std::string::npos) return false;
  auto* parts = static_cast<QualSubItemParts*>(CmnMalloc(sizeof(QualSubItemParts)));
  if (parts == nullptr) {
    fail(r, kMsgNoMemory);
    return false;
  }
  // The parser gets a separate writable copy, so the field keeps its text unless the rebuilt
  // reference passes the length check below.
  std::string copy = text;
  copy.resize(copy.size() + 1);
  bool found = false;
  if (CmnValidateQualSubItem(copy.data(), parts, 13, nullptr) == 0) {
    // Compares one parsed part as a whole and replaces it on rename. One reference can match in
    // several parts, and each is changed before the text is rebuilt once.
    auto change = [&](char* part) {
      if (std::strcmp(part, r->name) != 0) return;
      found = true;
      if (r->rename) std::strncpy(part, r->newName, sizeof parts->item - 1);
    };
    // The item and qualifier switches keep kinds apart: a data item search leaves a qualifier of
    // the same name alone, and a record, map or table search leaves the item alone.
    if (qualifier) {
      change(parts->qualifier);
      change(parts->subscriptQualifier);
    }
    if (item) {
      change(parts->item);
      change(parts->subscriptItem);
      change(parts->subscript);
    }
    // Length is judged on the rebuilt whole, not on the new name, because qualifier, item and
    // subscript share the limit. With a limit of 104, a rebuilt text of 105 characters is refused
    // and the field stays as it was.
    if (found && r->rename && !refused(r)) {
      char rebuilt[sizeof(QualSubItemParts)] = {};
      CmnMakeStringFromQualSubItem(rebuilt, parts);
      size_t n = std::strlen(rebuilt);
      if (n > limit || n + 1 > size)
        refuse(r, message);
      else
        std::memcpy(field, rebuilt, n + 1);
    }
  }
  CmnFree(parts);
  return found;
}

// Returns the first node of the given kind, or null when the chain is empty or has none.
const ModelInfoNode* findNode(const ModelInfoNode* node, uint16_t kind) {
  for (; node != nullptr; node = node->next.get())
    if (node->kind == kind) return node;
  return nullptr;
}

// Null stands for an item without a UI node, and callers skip such items.
const UIItem* uiItemOf(const RecordItem* item) {
  const ModelInfoNode* node = item->uiNode.get();
  return node != nullptr ? reinterpret_cast<const UIItem*>(node->data.get()) : nullptr;
}

// EDITFUNC (process) or every EDITTBLE (table) of a UI property record.
bool genericEdits(UtlSearch* r, const UIProperties* properties) {
  if (properties == nullptr) return false;
  GenEdits* edits = properties->genericEdits.get();
  if (edits == nullptr) return false;
  bool found = false;
  if (r->kindFor == kMemberFun) found |= nameField(r, edits->editFunction);
  if (r->kindFor == kMemberTbl)
    for (ModelInfoNode* node = edits->tableNode.get(); node != nullptr; node = node->next.get())
      if (node->kind == kNodeEditTable && node->data)
        found |= shortNameField(r, reinterpret_cast<EditTable*>(node->data.get())->name);
  return found;
}

// Searches the statements before and after the function's I/O through UtlSearchStatements, which
// needs the field layout asserted at the top.
uint32_t blocks(UtlSearch* r, ExpandedFun* fun) {
  uint32_t found = 0;
  UtlSearchStatements(reinterpret_cast<TextRef*>(&fun->beforeLength), reinterpret_cast<TextRef*>(&fun->afterLength),
                      r, &found);
  return found;
}

// The type filter matters because one chain mixes records and items, and an entry of the other
// type with the same name is a different part.
bool parmsOfType(UtlSearch* r, FunParm* chain, uint8_t type) {
  bool found = false;
  for (FunParm* p = chain; p != nullptr && !refused(r); p = p->next.get())
    if (p->kind == type) found |= nameField(r, p->name);
  return found;
}

// Walks the SSA list once for several callers. The switches choose the segment name, the item
// parts and the qualifier parts; the segment field is compared only when a data item is sought.
// Segment and field names are held to 8 characters on rename.
bool ssaReferences(UtlSearch* r, ExpandedFun* fun, bool segment, bool item, bool qualifier) {
  bool found = false;
  for (FunSsa* s = fun->ssas.get(); s != nullptr && !refused(r); s = s->next.get()) {
    if (segment) found |= nameField(r, s->segmentName, kNameField8);
    if (item && r->kindFor == kMemberDte) found |= nameField(r, s->segmentField, kNameField8);
    found |= qualifiedReference(r, s->compareValue, sizeof s->compareValue, kProcessReference, kMsgTooLong, item,
                                qualifier);
  }
  return found;
}

// Matches call parameters of one type only, since a map, record and item parameter may share a
// name.
bool callParms(UtlSearch* r, ExpandedApp* app, uint8_t type) {
  bool found = false;
  for (AppCallParm* p = app->callParms.get(); p != nullptr && !refused(r); p = p->next.get())
    if (p->type == type) found |= nameField(r, p->name);
  return found;
}

// Searches the flow statements attached to the main functions and returns 1 if any refers to the
// name.
uint32_t flow(UtlSearch* r, ExpandedApp* app) {
  uint32_t found = 0;
  UtlSearchFlowStatements(app, r, &found);
  return found;
}

// Declares the local `part` as the expanded member cast to the given type. The cast is unchecked:
// it is right only if the routine stands in the SearchFor column for that kind of member.
#define AS(Type) auto* part = static_cast<Type*>(r->expanded)

}  // namespace

extern "C" {

// Marks pairs of kinds that cannot refer to each other. UtlReferences compares against its
// address, so the member is not even expanded for such a pair.
uint32_t SearchForNULL(UtlSearch*) { return 0; }

uint32_t SearchForAppInApp(UtlSearch* r) { return flow(r, static_cast<ExpandedApp*>(r->expanded)); }

uint32_t SearchForAppInFun(UtlSearch* r) {
  AS(ExpandedFun);
  uint32_t found = blocks(r, part);
  UpdateFunLibList(r, part, found);
  // A program named only in the library list still counts as a reference; entries of other types
  // are passed over.
  for (auto* e = reinterpret_cast<LibListEntry*>(part->extras.get()); e != nullptr && !found; e = e->next.get())
    if (e->type == kLibProgram && equalsName(e->name, sizeof e->name, r->name)) found = 1;
  return found;
}

uint32_t SearchForFunInApp(UtlSearch* r) {
  AS(ExpandedApp);
  bool found = false;
  for (AppMainFun* m = part->mainFuns.get(); m != nullptr && !refused(r); m = m->next.get())
    found |= nameField(r, m->name);
  // Parsing statements is the costly step. A plain query skips it once a reference is known, while
  // a rename has to go on because every occurrence must change. The other routines use the same
  // condition.
  if (!found || r->rename) found |= flow(r, part) != 0;
  return found;
}

uint32_t SearchForFunInFun(UtlSearch* r) {
  AS(ExpandedFun);
  bool found = nameField(r, part->errorRoutine);
  // The update function is considered only for the replace option, and only when the I/O options
  // are present.
  if (part->option == kOptionReplace && part->ioOptions) found |= nameField(r, part->ioOptions->updateFunction);
  if (!found || r->rename) found |= blocks(r, part) != 0;
  // The list is scanned before UpdateFunLibList so that a function named nowhere else sets found,
  // which that routine requires before it renames an entry.
  for (auto* e = reinterpret_cast<LibListEntry*>(part->extras.get()); e != nullptr && !found; e = e->next.get())
    if (equalsName(e->name, sizeof e->name, r->name)) found = true;
  UpdateFunLibList(r, part, found);
  return found;
}

// Serves functions and tables alike: the edit routine of the map edits can name either, and
// genericEdits picks its fields by the kind sought.
uint32_t SearchForFunTblInDte(UtlSearch* r) {
  AS(ExpandedDte);
  bool found = false;
  if (part->mapEdits) found |= nameField(r, part->mapEdits->editRoutine);
  for (ModelInfoNode* node = part->nodes.get(); node != nullptr; node = node->next.get())
    if (node->kind == kNodeUiProperties && node->data)
      found |= genericEdits(r, reinterpret_cast<const UIProperties*>(node->data.get()));
  return found;
}

uint32_t SearchForFunTblInMap(UtlSearch* r) {
  AS(ExpandedMap);
  bool found = false;
  for (MapField* f = part->fields.get(); f != nullptr && !refused(r); f = f->next.get())
    if (f->attributes <= 1 && f->variable && f->variable->mapEdits)
      found |= nameField(r, f->variable->mapEdits->editRoutine);
  return found;
}

uint32_t SearchForFunTblInRcd(UtlSearch* r) {
  AS(ExpandedRcd);
  bool found = false;
  for (RecordItem* item = part->items.get(); item != nullptr && !refused(r); item = item->next.get())
    if (const UIItem* ui = uiItemOf(item)) found |= genericEdits(r, ui->properties.get());
  return found;
}

uint32_t SearchForDteInApp(UtlSearch* r) {
  AS(ExpandedApp);
  bool found = callParms(r, part, kAppParmItem);
  if (!found || r->rename) found |= flow(r, part) != 0;
  return found;
}

uint32_t SearchForDteInFun(UtlSearch* r) {
  AS(ExpandedFun);
  bool found = ssaReferences(r, part, false, true, false);
  if (!found || r->rename) found |= blocks(r, part) != 0;
  found |= parmsOfType(r, part->parms.get(), kFunParmItem);
  found |= parmsOfType(r, part->storage.get(), kFunStorItem);
  return found;
}

uint32_t SearchForDteInMap(UtlSearch* r) {
  AS(ExpandedMap);
  bool found = false;
  for (MapField* f = part->fields.get(); f != nullptr && !refused(r); f = f->next.get())
    if (f->variable && nameField(r, f->variable->name)) {
      // Besides the found bit, a match on a map variable raises the flagged bit, which
      // UtlReferences passes back to the caller.
      found = true;
      r->flags |= kRefFlagFlagged;
    }
  return found;
}

uint32_t SearchForDteInPSB(UtlSearch* r) {
  AS(ExpandedPsb);
  bool found = false;
  for (PsbEntry* e = part->entries.get(); e != nullptr && !refused(r); e = e->next.get())
    if (e->pcbType == kPcbDb) found |= nameField(r, e->ikey, kNameField8);
  return found;
}

// One walk over the link data of UI items serves three kinds: the target program, the first UI
// record, and the data items passed as link parameters. The program name is held to 8 characters
// on rename.
uint32_t SearchForDtePgmRcdInRcd(UtlSearch* r) {
  AS(ExpandedRcd);
  bool found = false;
  for (RecordItem* item = part->items.get(); item != nullptr && !refused(r); item = item->next.get()) {
    const UIItem* ui = uiItemOf(item);
    if (ui == nullptr) continue;
    for (ModelInfoNode* node = ui->nodes.get(); node != nullptr && !refused(r); node = node->next.get()) {
      if (node->kind != kNodeLinkData || !node->data) continue;
      auto* link = reinterpret_cast<LinkData*>(node->data.get());
      if (r->kindFor == kMemberApp) found |= nameField(r, link->program, sizeof link->program, kNameField8);
      if (r->kindFor == kMemberRcd) found |= nameField(r, link->firstUi);
      if (r->kindFor != kMemberDte) continue;
      for (LinkParm* p = link->parms.get(); p != nullptr && !refused(r); p = p->next.get()) {
        found |= nameField(r, p->name);
        const char* value = p->valueItem.get();
        // The value is compared within its stored length, so it matches whether or not that length
        // counts a NUL.
        if (value == nullptr || !equalsName(value, p->valueItemLength, r->name)) continue;
        found = true;
        if (!r->rename) continue;
        size_t n = std::strlen(r->newName);
        // The new value is allocated before the old one is freed, so when memory runs out the
        // parameter keeps a valid value. The failure also ends the enclosing loops through
        // refused().
        auto* fresh = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(n + 1)));
        if (fresh == nullptr) {
          fail(r, kMsgNoMemory);
          break;
        }
        std::memcpy(fresh, r->newName, n + 1);
        CmnFree(p->valueItem.get());
        p->valueItem = fresh;
        // The stored length includes the NUL: a 5-character name gives 6.
        p->valueItemLength = static_cast<uint32_t>(n + 1);
      }
    }
  }
  return found;
}

uint32_t SearchForDteInRcd(UtlSearch* r) {
  AS(ExpandedRcd);
  bool found = false;
  // Link data and the submit value are searched only in user interface records; the fields below
  // apply to every organization.
  if (part->org == kOrgUserInterface) {
    found |= SearchForDtePgmRcdInRcd(r) != 0;
    if (const ModelInfoNode* node = findNode(part->nodes.get(), kNodeRcdUi))
      if (node->data) found |= nameField(r, reinterpret_cast<RecordUIData*>(node->data.get())->submitValue);
  }
  found |= nameField(r, part->key);
  found |= nameField(r, part->varLength);
  found |= nameField(r, part->numOccurs);
  found |= nameField(r, part->occurringItem);
  for (RecordItem* item = part->items.get(); item != nullptr && !refused(r); item = item->next.get()) {
    if (nameField(r, item->name)) {
      found = true;
      // Only a match on an item whose low flag bit is set raises the flagged bit; other matches
      // are simply found.
      if ((item->flags & 1) != 0) r->flags |= kRefFlagFlagged;
    }
    if (const UIItem* ui = uiItemOf(item)) {
      auto* edit = const_cast<UIItem*>(ui);
      found |= nameField(r, edit->occursFrom);
      found |= nameField(r, edit->selectionIndex);
    }
  }
  uint32_t join = 0;
  SearchSQLJoinCon(r, part, &join);
  found = found || join != 0;
  // A DL/I segment takes only names that CmnValidateMemberName accepts. The check may follow the
  // changes because a refusal keeps ProcessSearchMember from storing the altered part.
  if (found && r->rename && part->org == kOrgDliSeg && CmnValidateMemberName(r->newName, r->kindFor, 0) != 0)
    refuse(r, kMsgTooLong);
  return found;
}

uint32_t SearchForDteInTbl(UtlSearch* r) {
  AS(ExpandedTbl);
  bool found = false;
  for (TableColumn* c = part->columns.get(); c != nullptr && !refused(r); c = c->next.get())
    if (nameField(r, c->name)) {
      found = true;
      // As in records, the low flag bit of the matching column decides whether the flagged bit is
      // raised.
      if ((c->flags & 1) != 0) r->flags |= kRefFlagFlagged;
    }
  if (part->contents)
    for (ContentsItem* i = part->contents->items.get(); i != nullptr && !refused(r); i = i->next.get())
      found |= nameField(r, i->name);
  return found;
}

uint32_t SearchForMapInApp(UtlSearch* r) {
  AS(ExpandedApp);
  bool found = nameField(r, part->firstMap);
  found |= callParms(r, part, kAppParmMap);
  if (!found || r->rename) found |= flow(r, part) != 0;
  return found;
}

// Shared by maps and tables. The function's object and library list are compared only for a map,
// while qualifiers in SSA values and names in statements are searched for both.
uint32_t SearchForMapTblInFun(UtlSearch* r) {
  AS(ExpandedFun);
  bool found = r->kindFor == kMemberMap && nameField(r, part->object);
  found |= ssaReferences(r, part, false, false, true);
  if (!found || r->rename) found |= blocks(r, part) != 0;
  if (r->kindFor == kMemberMap) UpdateFunLibList(r, part, found);
  return found;
}

uint32_t SearchForMapInMap(UtlSearch* r) {
  AS(ExpandedMap);
  return nameField(r, part->helpMap);
}

// Stands in three rows of SearchFor. A table goes on to SearchForFunTblInRcd, a record is looked
// for in link data and in the redefined record name, and a map yields 0.
uint32_t SearchForMapRcdTblInRcd(UtlSearch* r) {
  AS(ExpandedRcd);
  if (r->kindFor == kMemberTbl) return SearchForFunTblInRcd(r);
  bool found = false;
  if (r->kindFor == kMemberRcd) {
    found |= SearchForDtePgmRcdInRcd(r) != 0;
    // These tests must precede the nameField call below, since a refusal is what stops it from
    // writing. A new name equal to memberName would make the record redefine itself.
    if (equalsName(part->redefines, sizeof part->redefines, r->name) && r->rename && !refused(r)) {
      if (std::strcmp(r->newName, r->memberName) == 0)
        refuse(r, kMsgRedefinesItself);
      else if (part->org == kOrgDliSeg && CmnValidateMemberName(r->newName, r->kindFor, 0) != 0)
        refuse(r, kMsgTooLong);
    }
    found |= nameField(r, part->redefines);
  }
  return found;
}

uint32_t SearchForMapgInApp(UtlSearch* r) {
  AS(ExpandedApp);
  bool found = nameField(r, part->mapGroup);
  found |= nameField(r, part->helpGroup);
  if (AppGenOpts* o = part->genOpts.get()) {
    found |= nameField(r, o->mapGroup1);
    found |= nameField(r, o->mapGroup2);
  }
  return found;
}

uint32_t SearchForPSBInApp(UtlSearch* r) {
  AS(ExpandedApp);
  return nameField(r, part->psb);
}

uint32_t SearchForPSBInFun(UtlSearch* r) {
  AS(ExpandedFun);
  // A function without a database call block has no PSB reference, and the short circuit also
  // avoids reading through the null pointer.
  return part->dbCall && nameField(r, part->dbCall->psb);
}

uint32_t SearchForRcdInApp(UtlSearch* r) {
  AS(ExpandedApp);
  bool found = nameField(r, part->workStor);
  found |= nameField(r, part->firstUi);
  for (AppTabRec* t = part->tabRecs.get(); t != nullptr && !refused(r); t = t->next.get())
    if (t->type == kAppTabRecord) found |= nameField(r, t->name);
  found |= callParms(r, part, kAppParmRecord);
  if (!found || r->rename) found |= flow(r, part) != 0;
  return found;
}

// A record can be named as the function's object, as an SSA segment or qualifier, in statements,
// and among parameters and storage; the last two are filtered by type so that items of the same
// name are left alone.
uint32_t SearchForRcdInFun(UtlSearch* r) {
  AS(ExpandedFun);
  bool found = nameField(r, part->object);
  found |= ssaReferences(r, part, true, false, true);
  if (!found || r->rename) found |= blocks(r, part) != 0;
  found |= parmsOfType(r, part->parms.get(), kFunParmRecord);
  found |= parmsOfType(r, part->storage.get(), kFunStorRecord);
  return found;
}

uint32_t SearchForRcdInPSB(UtlSearch* r) {
  AS(ExpandedPsb);
  bool found = false;
  for (PsbEntry* e = part->entries.get(); e != nullptr && !refused(r); e = e->next.get())
    if (e->pcbType == kPcbDb || e->pcbType == 0) {
      found |= nameField(r, e->segment, kNameField8);
      found |= nameField(r, e->parent, kNameField8);
    }
  return found;
}

uint32_t SearchForTblInApp(UtlSearch* r) {
  AS(ExpandedApp);
  bool found = false;
  for (AppTabRec* t = part->tabRecs.get(); t != nullptr && !refused(r); t = t->next.get())
    if (t->type == kAppTabTable) found |= nameField(r, t->name);
  for (AppGenTable* g = part->genTables.get(); g != nullptr && !refused(r); g = g->next.get())
    found |= nameField(r, g->name);
  if (!found || r->rename) found |= flow(r, part) != 0;
  return found;
}

#undef AS

#define N SearchForNULL
// Rows are the kind looked for and columns the kind searched in, both numbered by
// ConvertMbrTypeToIndex. A data item (2) sought in a map (3) gives SearchFor[2][3],
// SearchForDteInMap. A new routine must cast to the part type of its column.
const SearchRoutine SearchFor[10][10] = {
    // searched in: application, process, data item, map, -, PSB, record, -, table, map group
    {SearchForAppInApp, SearchForAppInFun, N, N, N, N, SearchForDtePgmRcdInRcd, N, N, N},
    {SearchForFunInApp, SearchForFunInFun, SearchForFunTblInDte, SearchForFunTblInMap, N, N, SearchForFunTblInRcd, N,
     N, N},
    {SearchForDteInApp, SearchForDteInFun, N, SearchForDteInMap, N, SearchForDteInPSB, SearchForDteInRcd, N,
     SearchForDteInTbl, N},
    {SearchForMapInApp, SearchForMapTblInFun, N, SearchForMapInMap, N, N, SearchForMapRcdTblInRcd, N, N, N},
    {N, N, N, N, N, N, N, N, N, N},
    {SearchForPSBInApp, SearchForPSBInFun, N, N, N, N, N, N, N, N},
    {SearchForRcdInApp, SearchForRcdInFun, N, N, N, SearchForRcdInPSB, SearchForMapRcdTblInRcd, N, N, N},
    {N, N, N, N, N, N, N, N, N, N},
    {SearchForTblInApp, SearchForMapTblInFun, SearchForFunTblInDte, SearchForFunTblInMap, N, N,
     SearchForMapRcdTblInRcd, N, N, N},
    {SearchForMapgInApp, N, N, N, N, N, N, N, N, N},
};
#undef N

// Maps a member kind to its row or column in SearchFor. An unlisted kind comes back unchanged, so
// callers must check that the result is below 10 before indexing.
uint32_t ConvertMbrTypeToIndex(uint32_t kind) {
  switch (kind) {
    case kMemberApp: return 0;
    case kMemberFun: return 1;
    case kMemberDte: return 2;
    case kMemberMap: return 3;
    case 0x8000000u: return 4;
    case kMemberPsb: return 5;
    case kMemberRcd: return 6;
    case 0x1000000u: return 7;
    case kMemberTbl: return 8;
    case kMemberGrp: return 9;
    default: return kind;
  }
}

// Appends bytes, optionally with a line end, and keeps the text NUL-terminated. The cursor stands
// on the NUL, so the next call overwrites it. Returns 0 or the out-of-memory message number, in
// which case nothing is appended.
uint32_t UtlCopyBlkToBuf(StmtOutput* output, const char* bytes, uint32_t length, uint32_t crlf) {
  uint64_t need = uint64_t{length} + (crlf != 0 ? 2 : 0) + 1;
  if (need > output->room) {
    // Growth adds the shortfall plus one step. With size 100, cursor 95, room 5 and step 1024,
    // appending 10 bytes and a line end needs 13, so the size becomes 100 + 8 + 1024 = 1132. The
    // 64-bit sum catches a size beyond 32 bits.
    uint64_t size = uint64_t{output->size} + (need - output->room) + output->step;
    if (size > UINT32_MAX) return kMsgNoMemory;
    auto* block = static_cast<char*>(cmn::reallocate(output->block, static_cast<uint32_t>(size)));
    if (block == nullptr) return kMsgNoMemory;
    output->room += static_cast<uint32_t>(size) - output->size;
    output->size = static_cast<uint32_t>(size);
    output->block = block;
  }
  std::memcpy(output->block + output->cursor, bytes, length);
  output->cursor += length;
  if (crlf != 0) {
    std::memcpy(output->block + output->cursor, "\r\n", 2);
    output->cursor += 2;
  }
  output->block[output->cursor] = 0;
  // Restores the invariant that room equals size minus cursor, on which the next growth test
  // depends.
  output->room = output->size - output->cursor;
  return 0;
}

// Releases what one parse delivered. Despite its name it also runs after each statement that went
// well, and it accepts null arguments and arenas that were never set.
void SearchStmtsErrorExit(ArenaBlock** arena, ArenaBlock** second, char* text) {
  if (arena != nullptr && *arena != nullptr) KmxFreeMem(arena);
  if (second != nullptr && *second != nullptr) KmxFreeMem(second);
  CmnFree(text);
}

// Searches one statement text and, on rename, rebuilds it. Lines without the name are skipped
// cheaply; a line with it is widened to a whole statement, parsed, and formatted anew if the
// parser confirms the reference. Unchanged stretches are copied as they stand. Returns 1 if a
// reference was found, even when the rename was refused.
uint32_t SearchStatements(TextRef* block, UtlSearch* r) {
  const char* source = block != nullptr ? block->text.get() : nullptr;
  if (source == nullptr || *source == 0 || r->name[0] == 0) return 0;
  // A length of 0 means the text runs to its NUL; otherwise the NUL still ends it early.
  const uint32_t end = static_cast<uint32_t>(strnlen(source, block->length != 0 ? block->length : UINT32_MAX));
  std::string text(source, end);
  auto* search = static_cast<SearchBlock*>(CmnMalloc(sizeof(SearchBlock)));
  if (search == nullptr) {
    fail(r, kMsgNoMemory);
    return 0;
  }
  std::memcpy(search->name, r->name, sizeof search->name);
  std::memcpy(search->newName, r->newName, sizeof search->newName);
  search->newLength = static_cast<uint16_t>(std::strlen(r->newName));
  search->kindFor = r->kindFor;
  search->kindIn = r->kindIn;
  search->rename = r->rename ? 1 : 0;

  const ExpandedFun* fun = r->kindIn == kMemberFun ? static_cast<const ExpandedFun*>(r->expanded) : nullptr;
  bool found = false;
  bool outputUsed = false;
  uint32_t copied = 0;     // bytes of the block already in the output
  uint32_t start = 0;      // of the current statement
  uint32_t at = 0;         // of the current line
  auto lineEnd = [&](uint32_t from) {
    size_t e = text.find("\r\n", from);
    return e == std::string::npos ? static_cast<uint32_t>(text.size()) : static_cast<uint32_t>(e);
  };
  // Steps over the line end, but stays at the end of the text when the last line has none, which
  // lets the main loop finish.
  auto next = [&](uint32_t e) { return e < text.size() ? e + 2 : e; };
  // The position just after the last statement-ending ";" of the line, or 0.
  auto afterLastSemicolon = [&](uint32_t from, uint32_t e) -> uint32_t {
    uint32_t result = 0;
    const char* p = text.c_str() + from;
    const char* stop = text.c_str() + e;
    while (p < stop) {
      const char* position = nullptr;
      if (DelimiterFound(p, static_cast<uint32_t>(stop - p), kDelimStatementEnd, &position) == 0 || position == nullptr)
        break;
      result = static_cast<uint32_t>(position - text.c_str()) + 1;
      p = position + 1;
    }
    return result;
  };

  // A query ends at the first confirmed reference, a rename goes through the whole text, and a
  // refusal or failure ends both.
  while (at < text.size() && !(found && !r->rename) && !refused(r)) {
    uint32_t e = lineEnd(at);
    bool hit = std::string_view(text).substr(at, e - at).find(r->name) != std::string_view::npos;
    if (!hit) {
      // Even a skipped line can end a statement, so the start of the next one has to be tracked
      // here for a later hit.
      if (uint32_t s = afterLastSemicolon(at, e)) start = s;
      at = next(e);
      continue;
    }
    // Lines up to the one that ends the statement.
    uint32_t last = e;
    // Example, searching X in "A;", "B X", "C;" joined by line ends: the first line sets start to
    // 2. The hit on the second line finds no semicolon, so last moves from 7 to 11, and the
    // statement is everything from 2 to 11, including the line end before B.
    while (afterLastSemicolon(at, last) == 0 && last < text.size()) {
      at = next(last);
      last = lineEnd(at);
    }
    std::string statement = text.substr(start, last - start);
    void* trees = nullptr;
    CommentCell* comments = nullptr;
    ArenaBlock* arena = nullptr;
    ArenaBlock* second = nullptr;
    // The block is reused for every statement, so the result of the previous one must be cleared.
    search->found = 0;
    uint32_t rc = ParseAndTraverseStatements(search, statement.data(), 0, &trees, &comments, &arena, &second, 1, 1);
    // The parser's message and positions are handed on so the caller can point at the statement
    // that could not be read.
    if (rc != 0) {
      r->message = search->message;
      r->refusal = search->flagWord;
      r->position1 = search->position1;
      r->position2 = search->position2;
      r->flags |= kRefFlagFailed;
      SearchStmtsErrorExit(&arena, &second, nullptr);
      break;
    }
    // The substring hit was only a candidate; the parser's own result decides whether the name is
    // a reference.
    if (search->found != 0) {
      found = true;
      if (r->rename) {
        // The output is allocated at the first changed statement, so a text with no reference
        // keeps its block untouched. Twice the text plus a NUL is the first estimate, 1001 bytes
        // for 500, and UtlCopyBlkToBuf enlarges it if needed.
        if (!outputUsed) {
          uint64_t size = uint64_t{end} * 2 + 1;
          r->output.block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(size)));
          if (r->output.block == nullptr) {
            fail(r, kMsgNoMemory);
            SearchStmtsErrorExit(&arena, &second, nullptr);
            break;
          }
          r->output.size = static_cast<uint32_t>(size);
          r->output.room = r->output.size;
          r->output.step = kGrowthStep;
          r->output.cursor = 0;
          outputUsed = true;
        }
        FormatRequest& f = r->format;
        f = FormatRequest{};
        f.trees = trees;
        f.comments = comments;
        f.optionLine = r->optionLine;
        f.objectName = fun != nullptr ? fun->object : "";
        f.delimiter = "\r\n";
        f.levelMode = 0;
        f.option = fun != nullptr ? fun->option : 0;
        CmnFormatStmtsFromTrees(&f);
        // The untouched text between the previous rewritten statement and this one goes out first,
        // to keep the original order.
        uint32_t copyRc = UtlCopyBlkToBuf(&r->output, text.c_str() + copied, start - copied, 0);
        // An operand grown too long for the format is a refusal due to the new name; any other
        // error code is reported as a failure.
        if (f.code == kFormatOperandTooLong) {
          refuse(r, kMsgFormatRefused);
        } else if (f.code != 0 || copyRc != 0 ||
                   UtlCopyBlkToBuf(&r->output, f.text, static_cast<uint32_t>(std::strlen(f.text)), 0) != 0) {
          fail(r, kMsgNoMemory);
        }
        CmnFree(f.text);
        f.text = nullptr;
        // Everything before this position is now represented in the output; the next copy begins
        // here.
        copied = last;
      }
    }
    // The arenas are released only after formatting, which still works with the trees and comments
    // from the same parse.
    SearchStmtsErrorExit(&arena, &second, nullptr);
    if (refused(r)) break;
    start = last;
    at = next(last);
  }
  CmnFree(search);
  if (outputUsed) {
    // The rest of the text after the last rewritten statement is still missing from the output.
    if (!refused(r) && UtlCopyBlkToBuf(&r->output, text.c_str() + copied, end - copied, 0) != 0)
      fail(r, kMsgNoMemory);
    if (!refused(r)) {
      // The old text is replaced only after a complete result and its copy exist, so a refusal or
      // failure leaves the block as it was. The copy is cut to the exact size, and the stored
      // length counts the NUL.
      auto* fresh = static_cast<char*>(CmnMalloc(r->output.cursor + 1));
      if (fresh == nullptr) {
        fail(r, kMsgNoMemory);
      } else {
        std::memcpy(fresh, r->output.block, r->output.cursor + 1);
        CmnFree(block->text.get());
        block->text = fresh;
        block->length = r->output.cursor + 1;
      }
    }
    CmnFree(r->output.block);
    r->output = StmtOutput{};
  }
  return found ? 1 : 0;
}

void UtlSearchStatements(TextRef* before, TextRef* after, UtlSearch* r, uint32_t* found) {
  // The two texts share one result: found is set but not cleared here, so the caller must start it
  // at 0. A query leaves the second text alone once the first has matched.
  for (TextRef* block : {before, after}) {
    if ((*found != 0 && !r->rename) || refused(r)) return;
    if (SearchStatements(block, r) != 0) *found = 1;
  }
}

// Applies SearchStatements to each main function's flow statements in chain order, with the same
// early stop; a null application counts as one with no statements.
void UtlSearchFlowStatements(ExpandedApp* app, UtlSearch* r, uint32_t* found) {
  for (AppMainFun* m = app != nullptr ? app->mainFuns.get() : nullptr; m != nullptr; m = m->next.get()) {
    if ((*found != 0 && !r->rename) || refused(r)) return;
    if (SearchStatements(reinterpret_cast<TextRef*>(&m->statementsLength), r) != 0) *found = 1;
  }
}

// Keeps the library list in step with a rename. It does nothing for a query, for a name not found
// so far or for kinds other than function, map and application, so callers invoke it once their
// own search has set found.
void UpdateFunLibList(UtlSearch* r, ExpandedFun* fun, uint32_t found) {
  if (found == 0 || !r->rename || refused(r)) return;
  if (r->kindFor != kMemberFun && r->kindFor != kMemberMap && r->kindFor != kMemberApp) return;
  for (auto* e = reinterpret_cast<LibListEntry*>(fun->extras.get()); e != nullptr && !refused(r); e = e->next.get())
    nameField(r, e->name);
}

// Looks for the name in the record's SQL join condition. found is reset on entry, so a caller has
// to merge it with its own result, as SearchForDteInRcd does.
void SearchSQLJoinCon(UtlSearch* r, ExpandedRcd* record, uint32_t* found) {
  *found = 0;
  if (record == nullptr || !record->join || record->joinLength == 0) return;
  SqlTextBuffer buffer{record->joinLength, record->join.get()};
  if (!r->rename) {
    *found = SrcVarNameInSqlClause(&buffer, r->name, r->kindFor);
    return;
  }
  if (refused(r)) return;
  uint32_t rc = ChgVarNameInSqlClause(&buffer, r->name, r->newName, r->kindFor, found);
  if (rc == kRefTooLong)
    refuse(r, kMsgJoinTooLong);
  else if (rc != 0)
    fail(r, kMsgNoMemory);
  // Text and length are taken back together whatever the return code, so the record holds the pair
  // that the buffer holds after the call.
  record->join = buffer.text;
  record->joinLength = buffer.size;
}

// Expands the member, runs the routine chosen by row and column, and packs the part again if a
// rename succeeded. A nonzero return means only that expansion failed; later problems show in the
// flags.
uint32_t ProcessSearchMember(UtlSearch* r) {
  uint32_t rc = CmnGetExpandedMemberFromOffsets(&r->expanded, r->kindIn, r->flat);
  if (rc != 0) {
    r->expanded = nullptr;
    // Only lack of memory has a message here; other expansion errors set the failed bit with
    // message 0.
    fail(r, rc == kCmnNoMemory ? uint32_t{kMsgNoMemory} : 0u);
    return rc;
  }
  uint32_t found = SearchFor[r->row][r->column](r);
  // Set before the store and regardless of a refusal, so a caller can see both that a reference
  // exists and that it was not changed.
  if (found != 0) r->flags |= kRefFlagFound;
  if (r->rename && found != 0 && !refused(r)) {
    r->descriptor.typeFlag = r->kindIn;
    if (CmnPutExpandedMember(r->expanded, &r->descriptor, 0) == 0)
      r->flat = r->descriptor.data.get();
    else
      fail(r, kMsgNoMemory);
  }
  CmnFreeExpandedMemberFromOffsets(r->expanded, r->kindIn);
  r->expanded = nullptr;
  return 0;
}

// Entry point: copies the request into a private UtlSearch, runs the search and writes the results
// back. Returns the resulting flags, or 0 for a null request. With no memory for the search, the
// request itself carries the failed bit and the message.
uint8_t UtlReferences(ReferenceRequest* request, void* member) {
  if (request == nullptr) return 0;
  UtlSearch* r = new (std::nothrow) UtlSearch();
  if (r == nullptr) {
    request->flags = static_cast<uint8_t>((request->flags & kRefFlagRename) | kRefFlagFailed);
    request->message = kMsgNoMemory;
    return request->flags;
  }
  r->kindFor = request->kindFor;
  r->kindIn = request->kindIn;
  r->optionLine = request->optionLine;
  // Names are read within their fields; one without a NUL gives 32 characters.
  std::memcpy(r->name, request->name, 32);
  std::memcpy(r->newName, request->newName, 32);
  std::memcpy(r->memberName, request->memberName, 32);
  r->rename = (request->flags & kRefFlagRename) != 0;
  r->flat = member;
  r->descriptor.size = request->flatSize;
  r->descriptor.typeFlag = request->kindIn;
  r->row = ConvertMbrTypeToIndex(request->kindFor);
  r->column = ConvertMbrTypeToIndex(request->kindIn);
  // The range checks must come before the table access, because an unlisted kind is not turned
  // into a valid index. A pair without a routine, or a null member, simply yields no found bit.
  if (r->row < 10 && r->column < 10 && SearchFor[r->row][r->column] != SearchForNULL && member != nullptr)
    ProcessSearchMember(r);
  if (partmem::contains(r->flat)) request->member = static_cast<char*>(r->flat);
  request->position1 = r->position1;
  request->position2 = r->position2;
  request->refusal = r->refusal;
  request->message = r->message;
  // Of the incoming flags only the rename bit survives; result bits left from an earlier call are
  // dropped, so a request can be used again.
  request->flags = static_cast<uint8_t>((request->flags & kRefFlagRename) |
                                        (r->flags & (kRefFlagFound | kRefFlagFailed | kRefFlagRefused |
                                                     kRefFlagFlagged)));
  uint8_t flags = request->flags;
  delete r;
  return flags;
}

}  // extern "C"
