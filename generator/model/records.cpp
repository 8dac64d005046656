/*
 * Turns the imported members for records, files, PSBs and tables into model objects that the rest
 * of the generator finds by name, and holds the registry of devices. A constructor first checks
 * the chains it will walk, then copies fields and child objects out of the member's part, and last
 * enters the object in the shared model state. The find functions read the indexes filled at that
 * point, so an object must keep the name it was entered with. Parents own their child objects,
 * while links between parts are plain pointers that the destructors leave alone. Smaller pieces
 * write the part comments into the generated source, work out SSA lengths and trace the contents
 * of an object.
 */
#include "records.h"

#include <cstring>

#include "codegen.h"
#include "condition.h"
#include "environment.h"
#include "module.h"
#include "parts.h"
#include "sosi.h"
#include "taskset.h"

ModuleSlot modYRBMBRCD("YRBMBRCD", "J7");
ModuleSlot modYRBMBFIL("YRBMBFIL", "J8");
ModuleSlot modYRBMBPSB("YRBMBPSB", "J9");
ModuleSlot modYRBMBSSA("YRBMBSSA", "JA");
ModuleSlot modYRBMBTBL("YRBMBTBL", "JB");
ModuleSlot modYRBMBCMN("YRBMBCMN", "A1");
ModuleSlot modYRBMBDEV("YRBMBDEV", "A2");
ModuleSlot modYRBGCCMN("YRBGCCMN", "A0");

uint32_t Tvl_Record::_numberOfSqlRows = 0;

namespace {
void dumpHeading(Module& m, const char* name) { m.traceLine(AString("========") + name + "========"); }
void dumpField(Module& m, const char* label, const AString& value) {
  m.traceLine(AString(label) + "(" + value + ")");
}
void dumpField(Module& m, const char* label, unsigned long value) { dumpField(m, label, AString(value)); }
AString text(const char* p) { return AString(p ? p : ""); }
}  // namespace

// ---- part comments ----------------------------------------------------------------

Prolog::Prolog(const char* t, uint32_t length, uint8_t k) : kind(k) {
  if (!t) length = 0;
  uint32_t p = 0, s = 0;
  for (;;) {
    while (p < length) {
      auto c = static_cast<unsigned char>(t[p]);
      // The second byte of a double-byte character may have the value of a carriage return, so
      // both bytes are stepped over together and such a character is never cut.
      bool lead = env.isDBCSChar(c);
      if (!lead && c == '\r') break;
      p += lead ? 2 : 1;
    }
    if (p > length) p = length;  // a last lead byte without its second byte
    seqAppend<AString>(lines, AString(std::string_view(t ? t + s : "", p - s)));
    if (p < length && t[p] == '\r') ++p;
    if (p < length && t[p] == '\n') ++p;
    s = p;
    if (p >= length) break;
  }
}

Prolog::~Prolog() { seqFreeAll<AString>(lines); }

// The kind chooses the heading: records pass 7 and tables pass 9. An unlisted kind writes its
// lines with no heading.
void Prolog::genComment() const {
  if (lines.isEmpty()) return;
  Module& m = modYRBGCCMN.get();
  switch (kind) {
    case 1:
      gen.Comment(m, 87, "").endLine();
      gen.Comment(m, 89, 156).endLine();
      break;
    case 7: gen.Comment(m, 94, 157).endLine(); break;
    case 9: gen.Comment(m, 99, 158).endLine(); break;
    default: break;
  }
  for (auto* n = seqFirst<AString>(lines); n; n = n->nextNode()) {
    gen.Comment(m, 106, " %1") << n->element;
    gen.endLine();
  }
}

void ModDateTime::genComment() const {
  Module& m = modYRBGCCMN.get();
  gen.Comment(m, 128, 262) << date;
  gen.endLine();
  gen.Comment(m, 130, 263) << time;
  gen.endLine();
}

// Writes the pair of names only when generation had to rename the object, so an unchanged name
// leaves no comment.
void genAliasCommentOf(const AString& tvlName, const AString& genName, ABoolean wasAliased) {
  if (!wasAliased) return;
  gen.Comment(modYRBGCCMN.get(), 154, 65) << tvlName << genName;
  gen.endLine();
}

void Tvl_AliasableObject::genAliasComment() const { genAliasCommentOf(tvlName_, genName_, tvlName_ != genName_); }
void Tvl_Part::genAliasComment() const { genAliasCommentOf(tvlName(), genName(), aliased()); }

// ---- records ------------------------------------------------------------------------

namespace {
// Every chain a constructor walks is checked before the object exists, so a
// looping chain stops the run without a half-built object in any list.
AString checkedRecordName(const YrbRecordMemberDefinition* m) {
  AString name = text(m->member.name);
  if (auto* part = static_cast<const ExpandedRcd*>(m->member.part)) {
    forEachInChain(part->items.get(), modYRBMBRCD, name, [&](RecordItem* item) {
      forEachInChain(item->uiNode.get(), modYRBMBRCD, name, [&](ModelInfoNode* node) {
        // The data of a node is read as a UIItem only for kind 1; another kind holds something
        // else and must not be cast.
        if (node->kind == 1 && node->data)
          checkChain(reinterpret_cast<UIItem*>(node->data.get())->nodes.get(), modYRBMBRCD, name);
      });
    });
    checkChain(part->sqlTables.get(), modYRBMBRCD, name);
  }
  return name;
}

AString checkedTableName(const YrbTableMemberDefinition* m) {
  AString name = text(m->member.name);
  if (auto* part = static_cast<const ExpandedTbl*>(m->member.part)) {
    checkChain(part->columns.get(), modYRBMBTBL, name);
    if (const TableContents* contents = part->contents.get()) checkChain(contents->rows.get(), modYRBMBTBL, name);
  }
  return name;
}

AString checkedPsbName(const YrbMemberDefinition* m) {
  AString name = text(m->name);
  // A member without a part passes unchecked, and the constructor then makes a PSB with no PCBs.
  if (auto* part = static_cast<const ExpandedPsb*>(m->part)) checkChain(part->entries.get(), modYRBMBPSB, name);
  return name;
}
}  // namespace

sequence& Tvl_Record::class_list() { return modelState().records; }

Tvl_Record::Tvl_Record(const AString& name) : Tvl_PartSymbol(name) { insertSorted(); }

// The member pointer is kept, so the member must outlive the record. Listing comes last: a build
// that throws leaves no pointer to this record in the model.
Tvl_Record::Tvl_Record(const YrbRecordMemberDefinition* m) : Tvl_PartSymbol(checkedRecordName(m)), member(m) {
  myMod = ModDateTime(text(m->member.date), text(m->member.time));
  build(static_cast<const ExpandedRcd*>(m->member.part), m->usedByAppl != 0, false);
  UIHashCode = text(m->uiHash);
  if (Module::tracing(6)) dump();
  insertSorted();
}

// Makes a second record under a new name. Only the member and its date and time come from the
// other record; the items are built afresh from the member, so later changes to the other record's
// items are not carried over.
Tvl_Record::Tvl_Record(const AString& name, const Tvl_Record& other) : Tvl_PartSymbol(name), member(other.member) {
  myMod = other.myMod;
  const ExpandedRcd* part = member ? static_cast<const ExpandedRcd*>(member->member.part) : nullptr;
  build(part, member && member->usedByAppl != 0, true);
  if (Module::tracing(6)) dump();
  insertSorted();
}

// Fills the record from its part; without a part the record stays empty. A copy gets record type 3
// in place of the part's own and stops after the items, so it has no join condition and no SQL
// tables.
void Tvl_Record::build(const ExpandedRcd* part, ABoolean usedByAppl, bool copy) {
  if (!part) return;
  comments = new Prolog(part->prolog.get(), part->prologLength, 7);
  defaultScope = (part->flags & 2) ? 1 : 0;
  recordType = copy ? 3 : part->org;
  fileName = fieldText(part->fileName);
  keyItemName = fieldText(part->key);
  numOccursItemName = fieldText(part->numOccurs);
  occurringItemName = fieldText(part->occurringItem);
  varLengthItemName = fieldText(part->varLength);
  // One field of the part holds two different references, and flag bit 1 tells which. When it is
  // set, the name is that of an alternate specification and the record builds no items of its own.
  if (part->flags & 1)
    altSpecRecordName = fieldText(part->redefines);
  else
    redefineRecordName = fieldText(part->redefines);
  if (!(part->flags & 1)) {
    items = new sequence;
    uint32_t position = 0;
    forEachInChain(part->items.get(), modYRBMBRCD, tvlName(), [&](RecordItem* node) {
      // Level 77 items are kept only for a record used by the application. They are dropped before
      // numbering, so the positions of the remaining items run 1, 2, 3 without gaps.
      if (!usedByAppl && node->level == 77) return;
      auto* item = new Tvl_RecordItem(node, this, tvlName());
      item->itemPosition = ++position;
      // The node comes from the model's run nodes, which is why the destructor deletes the items
      // and the sequence but not the nodes.
      modelState().runNodes.append(*items, item);
    });
  }
  if (copy) return;
  if (const char* join = part->join.get(); join && part->joinLength) {
    // The stored length counts the text's end; the text ends at its first NUL either way.
    size_t n = 0;
    while (n < part->joinLength && join[n] != '\0') ++n;
    joinCondition = AString(std::string_view(join, n));
  }
  const char hostChar = taskSet.charSqlHostVar();
  forEachInChain(part->sqlTables.get(), modYRBMBRCD, tvlName(), [&](SqlTable* t) {
    SqlTableName entry;
    entry.isHostVariable = t->flags & 1;
    entry.name = fieldText(t->tableId);
    entry.label = fieldText(t->label);
    // The fields are blank-padded where the import gave them no end.
    entry.name.strip(" ");
    entry.label.strip(" ");
    // The import leaves the record's own host-variable mark ahead of a table
    // named by a host variable, which need not be the control data's.
    if (entry.isHostVariable && !entry.name.empty()) {
      // Positions in a string count from 1. A name ?TAB1 loses its mark and becomes TAB1; the
      // control data's own mark is then stripped from what remains. A table not flagged as a host
      // variable keeps its name untouched.
      const char mark = entry.name.charAt(1);
      if (mark == hostChar || mark == '@' || mark == '?' || mark == ':') entry.name = entry.name.subString(2);
      entry.name.strip(std::string_view(&hostChar, 1));
    }
    seqAppend<SqlTableName>(sqlTables, entry);
  });
}

// Keeps the list and the index in the same order, so that the node found through the index is the
// right place in the list. With A, B and C present, a second B goes before C and after the first
// B.
void Tvl_Record::insertSorted() {
  ModelState& m = modelState();
  auto* node = new seqnode<Tvl_Record*>(this);
  // Before the first record whose name sorts after this one: equal names keep
  // their order of creation.
  auto after = m.recordsByName.upper_bound(tvlName().str());
  if (after == m.recordsByName.end())
    m.records.addAsLast(node);
  else
    m.records.addAsPrevious(node, after->second);
  // The hint puts the new entry directly before the one found above, which keeps equal names in
  // the index in the same order as in the list.
  m.recordsByName.emplace_hint(after, tvlName().str(), node);
}

Tvl_Record::~Tvl_Record() {
  if (items) {
    for (auto* n = seqFirst<Tvl_RecordItem*>(*items); n; n = n->nextNode()) delete n->element;
    delete items;  // its nodes are run nodes
  }
  // The edit list, like the list of cursors, holds pointers to objects that belong elsewhere, so
  // only the nodes are freed.
  seqFreeAll<Tvl_RecordItem*>(editList);
  seqFreeAll<SqlTableName>(sqlTables);
  seqFreeAll<SqlCursor*>(cursors);
  delete comments;
}

// Collects once, for all records, which ones redefine which, so that redefiningRecords() need not
// walk the list at each call. The new index becomes the current one and remembers the one before
// it. Links set after this point are not seen, so redefinedRecord must be settled first.
RedefinitionIndex::RedefinitionIndex() : outer_(modelState().redefinitions) {
  const sequence& list = Tvl_Record::class_list();
  for (auto* n = seqFirst<Tvl_Record*>(list); n; n = n->nextNode())
    if (const Tvl_Record* redefined = n->element->redefinedRecord) byRecord_[redefined].push_back(n->element);
  records_ = list.count;
  modelState().redefinitions = this;
}

// Puts back the index that was current before. Nested indexes must therefore end in the reverse
// order of their creation.
RedefinitionIndex::~RedefinitionIndex() { modelState().redefinitions = outer_; }

std::vector<const Tvl_Record*> Tvl_Record::redefiningRecords() const {
  const RedefinitionIndex* index = modelState().redefinitions;
  // The index is used only while the number of records is the one it was built with; after a
  // record has been added, the slower walk below gives the answer. Both ways return the records in
  // list order.
  if (index && index->records_ == class_list().count) {
    auto it = index->byRecord_.find(this);
    return it == index->byRecord_.end() ? std::vector<const Tvl_Record*>() : it->second;
  }
  std::vector<const Tvl_Record*> out;
  for (auto* n = seqFirst<Tvl_Record*>(class_list()); n; n = n->nextNode())
    if (n->element->redefinedRecord == this) out.push_back(n->element);
  return out;
}

Tvl_Record* Tvl_Record::find(const AString& name) {
  auto& index = modelState().recordsByName;
  // Among equal names this is the record created first, because later ones are entered behind it.
  auto it = index.lower_bound(name.str());  // the first of equal names
  return it == index.end() || it->first != name.str() ? nullptr : static_cast<seqnode<Tvl_Record*>*>(it->second)->element;
}

// Accepts the record itself or a symbol whose direct owner is a record, and marks that record. A
// null symbol, or one that belongs to something else, changes nothing.
void Tvl_Record::noteNamedByLogic(Tvl_Symbol* symbol) {
  if (!symbol) return;
  auto* record = dynamic_cast<Tvl_Record*>(symbol);
  if (!record) record = dynamic_cast<Tvl_Record*>(symbol->owner());
  if (record) record->namedByLogic = 1;
}

// Returns the first item of that name, in the order of the part. A record without an items list,
// such as an alternate specification, has nothing to find.
Tvl_RecordItem* Tvl_Record::findItem(const AString& name) const {
  if (!items) return nullptr;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*items); n; n = n->nextNode())
    if (n->element->tvlName() == name) return n->element;
  return nullptr;
}

// A record and a file may carry the same name; this reports that a file of this record's name is
// in the model.
ABoolean Tvl_Record::hasNameConflict() const { return Tvl_File::find(tvlName()) ? 1 : 0; }

// False as well while the length item has not been resolved, since varLengthSymbol is then null.
ABoolean Tvl_Record::isVarLengthInRecord() const {
  return varLengthSymbol && varLengthSymbol->owner() == static_cast<const Tvl_Symbol*>(this) ? 1 : 0;
}

// Traces the record as label and value pairs. The constructors call it before the record is
// listed, so at that point the fields set by later analysis still show their initial values.
void Tvl_Record::dump() const {
  Module& m = modYRBMBRCD.get();
  dumpHeading(m, "Tvl_Record::dump()");
  dumpField(m, "myMod.date", myMod.date);
  dumpField(m, "myMod.time", myMod.time);
  const struct {
    const char* label;
    unsigned long value;
  } flags[] = {
      {"isAnalysisDone", isAnalysisDone},
      {"isProcessObject", isProcessObject},
      {"needsCreatxQYWCONV", needsCreatxQYWCONV},
      {"needsQYWCONV", needsQYWCONV},
      {"needsOutputQYWCONV", needsOutputQYWCONV()},
      {"usedForInput", usedForInput},
      {"usedForUpdate", usedForUpdate},
      {"usedInPathCall", usedInPathCall},
      {"usedInSetEmpty", usedInSetEmpty},
      {"usedInSetScan", usedInSetScan},
      {"usedWithQYWDEST", usedWithQYWDEST},
      {"usedWithQYWLOC", usedWithQYWLOC},
      {"recordType", recordType},
      {"defaultScope", defaultScope},
  };
  for (auto& f : flags) dumpField(m, f.label, f.value);
  dumpField(m, "altSpecRecordName", altSpecRecordName);
  dumpField(m, "fileName", fileName);
  dumpField(m, "keyItemName", keyItemName);
  dumpField(m, "numOccursItemName", numOccursItemName);
  dumpField(m, "occurringItemName", occurringItemName);
  dumpField(m, "redefineRecordName", redefineRecordName);
  dumpField(m, "varLengthItemName", varLengthItemName);
  const struct {
    const char* label;
    unsigned long value;
  } rest[] = {
      {"recordFixedSize", recordFixedSize},
      {"recordMaxSize", recordMaxSize},
      {"sqlRowNumber", sqlRowNumber},
      {"isFirstUIRecord", isFirstUIRecord},
      {"isConversed", isConversed},
      {"hasGroupEdit", hasGroupEdit},
      {"usedInXferWithUIRecord", usedInXferWithUIRecord},
      {"segmentCount", segmentCount},
      {"mdtFieldCount", mdtFieldCount},
      {"singleMdtFieldCount", singleMdtFieldCount},
      {"arrayMdtFieldCount", arrayMdtFieldCount},
  };
  for (auto& f : rest) dumpField(m, f.label, f.value);
  dumpField(m, "UIHashCode", UIHashCode);
}

// ---- files ---------------------------------------------------------------------------

Tvl_File::Tvl_File(const AString& name) : Tvl_PartSymbol(name) { registerFile(); }

Tvl_File::Tvl_File(const YrbFileDescNode* node)
    : Tvl_PartSymbol(text(node->fileName)),
      systemName(text(node->systemName)),
      text1(text(node->text1)),
      text2(text(node->text2)),
      text3(text(node->text3)),
      text4(text(node->text4)) {
  // Only the low byte of the node's kind is kept, and both fields start from it.
  fileKind = nodeKind = static_cast<uint8_t>(node->kind & 0xFF);
  duplicates = node->duplicates;
  number1 = node->number1;
  number2 = node->number2;
  pcbNumber = node->pcbNumber;
  registerFile();
}

// Both constructors end here, so a file made from a name alone is found in the same way as one
// made from a description node.
void Tvl_File::registerFile() {
  ModelState& m = modelState();
  m.runNodes.append(m.files, this);
  m.filesByName.add(this);
}

// The keys belong to the file and are deleted; the records are only referred to, so just their
// nodes are freed.
Tvl_File::~Tvl_File() {
  for (auto* n = seqFirst<FileKey*>(keys); n; n = n->nextNode()) delete n->element;
  seqFreeAll<FileKey*>(keys);
  seqFreeAll<Tvl_Record*>(records);
}

Tvl_File* Tvl_File::find(const AString& name) { return modelState().filesByName.find(name.str()); }

// The first key in the list is the primary one. A file without keys raises a severe condition
// instead of returning null, so callers may use the result untested; this relies on trap() not
// returning.
FileKey* Tvl_File::pPrimaryKey() const {
  if (auto* first = seqFirst<FileKey*>(keys)) return first->element;
  Cnd_Severe c(modYRBMBFIL, 1, 62);
  c.addInsert("YRBMBFIL");
  c.addInsert(AString("Cannot file primary key for file : ") + tvlName());
  c.trap();
}

// The file kind decides first; for some kinds the organisation, the target system or the usage
// settles the rest. Kind 12 with organisation 1 gives RRDS, and kind 15 with organisation 2 gives
// TSAUX_SER where another organisation gives TSAUX_REL.
Tvl_File::Enum_AccessMethod Tvl_File::accessMethod() const {
  switch (fileKind) {
    case 1: return TRANSIENT;
    case 3:
    case 12:
    case 17: return organisation == 0 ? KSDS : organisation == 1 ? RRDS : ESDS;
    case 10: return TRUV;
    case 13: return taskSet.targSys() == sys_YULBATCH ? SPOOL_OUT : TRUV;
    case 14: return usage[3] ? SPOOL_IN : SPOOL_OUT;
    case 15: return organisation == 2 ? TSAUX_SER : TSAUX_REL;
    case 16: return organisation == 2 ? TSMAIN_SER : TSMAIN_REL;
    default: return NONE;
  }
}

namespace {
struct AccessMethodText {
  const char* text;
  const char* code;
};
// Looked up by position, so the rows must stay in the order of the access method values. A value
// beyond the last row is reported as UNKNOWN by both functions below.
constexpr AccessMethodText kAccessMethods[] = {
    {"KSDS", "K"},       {"RRDS", "R"},       {"ESDS", "E"},      {"TRUV", "Q"},
    {"SPOOL-IN", "I"},   {"SPOOL-OUT", "O"},  {"TSMAIN-SER", "1"}, {"TSMAIN-REL", "2"},
    {"TSAUX-SER", "3"},  {"TSAUX-REL", "4"},  {"TRANSIENT", "T"},
};
}  // namespace

AString Tvl_File::enumToString(uint8_t m) { return m < std::size(kAccessMethods) ? kAccessMethods[m].text : "UNKNOWN"; }
AString Tvl_File::enumToCode(uint8_t m) { return m < std::size(kAccessMethods) ? kAccessMethods[m].code : "UNKNOWN"; }

ABoolean Tvl_File::isTypeTOVAQueue() const {
  return fileKind == 1 || fileKind == 14 || fileKind == 15 || fileKind == 16;
}
// Kinds 12 to 17 qualify on every target, kind 3 only when taskSet.isAnyTOVA() holds. The groups
// overlap: kind 12 passes this test and isTypeCOBOLIO() as well.
ABoolean Tvl_File::isTypeDynAlloc() const {
  if (fileKind >= 12 && fileKind <= 17) return 1;
  return fileKind == 3 && taskSet.isAnyTOVA();
}
// Kind 3 changes sides with the target: it passes here when isAnyTOVA() is false and passes
// isTypeTOVAIO() when it is true, never both.
ABoolean Tvl_File::isTypeCOBOLIO() const {
  if (fileKind == 10 || fileKind == 12) return 1;
  return fileKind == 3 && !taskSet.isAnyTOVA();
}
ABoolean Tvl_File::isTypeTOVAIO() const { return fileKind == 3 && taskSet.isAnyTOVA(); }

// A renamed file always gets the plain message with both names. For kinds 3, 10 and 12 on the
// other targets the renaming cannot be accepted and a severe condition follows.
void Tvl_File::reportAlias() const {
  Condition c(modYRBMBFIL, 1, 56, sevPlain);
  c.addInsert(tvlName());
  c.addInsert(genName());
  c.trap();
  if (!taskSet.isAnyTOVA() && (fileKind == 3 || fileKind == 10 || fileKind == 12)) {
    Cnd_Severe s(modYRBMBFIL, 2, 66);
    s.addInsert(tvlName());
    s.trap();
  }
}

// ---- PSBs ---------------------------------------------------------------------------

Tvl_Segment::Tvl_Segment(const PsbEntry* r)
    : segment(fieldText(r->segment)), parent(fieldText(r->parent)), indexKey(fieldText(r->ikey)) {
  if (Module::tracing(6)) dump();
}

void Tvl_Segment::dump() const {
  Module& m = modYRBMBPSB.get();
  dumpHeading(m, "Tvl_Segment::dump()");
  dumpField(m, "segment", segment);
  dumpField(m, "parent", parent);
  dumpField(m, "indexKey", indexKey);
}

Tvl_Pcb::Tvl_Pcb(const PsbEntry* r) : pcbType(r->pcbType), dbName(fieldText(r->dbName)) {
  // The entry that opens a PCB may carry its first segment too; an empty segment name means that
  // it does not.
  if (!fieldText(r->segment).empty()) addSegment(r);
  if (Module::tracing(6)) dump();
}

Tvl_Pcb::~Tvl_Pcb() {
  for (auto* n = seqFirst<Tvl_Segment*>(segments); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Tvl_Segment*>(segments);
}

void Tvl_Pcb::addSegment(const PsbEntry* r) { seqAppend<Tvl_Segment*>(segments, new Tvl_Segment(r)); }

void Tvl_Pcb::dump() const {
  Module& m = modYRBMBPSB.get();
  dumpHeading(m, "Tvl_Pcb::dump()");
  dumpField(m, "pcbType", static_cast<unsigned long>(pcbType));
  dumpField(m, "dbName", dbName);
}

Tvl_Psb::Tvl_Psb(const YrbMemberDefinition* member) : Tvl_NamedObject(checkedPsbName(member)) {
  auto* part = static_cast<const ExpandedPsb*>(member->part);
  Tvl_Pcb* current = nullptr;
  if (part)
    forEachInChain(part->entries.get(), modYRBMBPSB, tvlName(), [&](PsbEntry* r) {
      // An entry of type 0 adds a segment to the PCB before it; another type opens a new PCB.
      // Types 1, 0, 0, 2 give two PCBs, the first with two added segments. A type 0 entry at the
      // very start opens a PCB, as there is none to add to.
      if (r->pcbType == 0 && current) {
        current->addSegment(r);
        return;
      }
      current = new Tvl_Pcb(r);
      seqAppend<Tvl_Pcb*>(pcbs, current);
    });
  if (Module::tracing(6)) dump();
  seqAppend<Tvl_Psb*>(modelState().psbs, this);
  modelState().psbsByName.add(this);
}

// Deletes the PCBs, each of which deletes its own segments.
Tvl_Psb::~Tvl_Psb() {
  for (auto* n = seqFirst<Tvl_Pcb*>(pcbs); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Tvl_Pcb*>(pcbs);
}

Tvl_Psb* Tvl_Psb::find(const AString& name) { return modelState().psbsByName.find(name.str()); }

// Positions count from 1. Zero or a number past the last PCB gives null.
Tvl_Pcb* Tvl_Psb::pcbAt(uint32_t n) const {
  if (n == 0 || n > static_cast<uint32_t>(pcbs.count)) return nullptr;
  return static_cast<seqnode<Tvl_Pcb*>*>(pcbs.elementAtPosition(static_cast<int>(n)))->element;
}

// When several PCBs name the same database, the first one in the PSB is returned.
Tvl_Pcb* Tvl_Psb::findPcb(const AString& dbName) const {
  for (auto* n = seqFirst<Tvl_Pcb*>(pcbs); n; n = n->nextNode())
    if (n->element->dbName == dbName) return n->element;
  return nullptr;
}

void Tvl_Psb::dump() const {
  Module& m = modYRBMBPSB.get();
  dumpHeading(m, "Tvl_Psb::dump()");
  dumpField(m, "numberOfPCBs", static_cast<unsigned long>(pcbs.count));
}

// ---- segment search arguments ---------------------------------------------------------

AString enumToString(Enum_SSARelOp op) {
  // Several stored codes share one meaning, such as 0 and 6 for EQ. A code with no case here gives
  // XX.
  switch (static_cast<int>(op)) {
    case 0: case 6: return "EQ";
    case 1: case 7: case 13: return "NE";
    case 2: case 8: return "GT";
    case 3: case 9: return "LT";
    case 4: case 10: case 16: return "GE";
    case 5: case 11: case 17: return "LE";
    default: return "XX";
  }
}

char enumToChar(Enum_SSABoolOp op) {
  switch (static_cast<int>(op)) {
    case 0: case 2: return '&';
    case 1: case 3: return '|';
    default: return 'X';
  }
}

Tvl_SsaQual::Tvl_SsaQual(const FunSsa* r)
    : fieldName(fieldText(r->segmentField)), valueText(fieldText(r->compareValue)),
      boolOp(r->boolOp == 1 || r->boolOp == 3 ? ssaBool_OR : r->boolOp <= 2 ? ssaBool_AND : ssaBool_NONE),
      relOp(static_cast<Enum_SSARelOp>(r->relOp)) {}

Tvl_SsaQual::Tvl_SsaQual(uint8_t b, uint8_t r, const AString& f, const AString& v)
    : fieldName(f), valueText(v), boolOp(static_cast<Enum_SSABoolOp>(b)), relOp(static_cast<Enum_SSARelOp>(r)) {}

// Finds the symbols that the compare value names. ITEM(3) gives the name ITEM and a numeric
// literal 3 as subscript, while ITEM(IX) looks IX up as an item. The name is searched for in the
// second scope first, and in the first scope only if that fails.
void Tvl_SsaQual::resolve(Tvl_Symbol* firstScope, Tvl_Symbol* secondScope) {
  constexpr uint32_t kItemKinds = 0x1CE980;
  AString name = valueText;
  size_t open = valueText.indexOf('(');
  if (open) {
    name = valueText.subString(1, open - 1);
    AString rest = valueText.subString(open + 1);
    size_t close = rest.indexOf(')');
    // Without a closing parenthesis, the whole rest of the text is taken as the subscript.
    AString sub = close ? rest.subString(1, close - 1) : rest;
    // An empty subscript must not count as digits, or a literal would be made from no text.
    bool digits = !sub.empty();
    for (char c : sub.str()) digits = digits && AString::isDigitChar(c);
    subscriptSymbol = digits ? static_cast<Tvl_Symbol*>(Tvl_LitNumeric::create(sub))
                             : Tvl_Symbol::find(sub, kItemKinds, nullptr);
  }
  // May remain null when neither scope knows the name; computeLength then counts no bytes for the
  // field.
  fieldSymbol = Tvl_Symbol::find(name, kItemKinds, secondScope);
  if (!fieldSymbol) fieldSymbol = Tvl_Symbol::find(name, kItemKinds, firstScope);
}

Tvl_Ssa::Tvl_Ssa(const FunSsa* r) : segmentName(fieldText(r->segmentName)), commandCodes(fieldText(r->commandCodes)) {
  // A lone Q is completed to QA, which also makes the length counted for the codes one greater.
  if (commandCodes == "Q") commandCodes = "QA";
  // An entry without a compare value gives an unqualified SSA, which holds just the segment name
  // and the command codes.
  if (!fieldText(r->compareValue).empty()) addQualification(r);
}

Tvl_Ssa::~Tvl_Ssa() {
  for (auto* n = seqFirst<Tvl_SsaQual*>(qualifications); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Tvl_SsaQual*>(qualifications);
}

void Tvl_Ssa::addQualification(const FunSsa* r) { seqAppend<Tvl_SsaQual*>(qualifications, new Tvl_SsaQual(r)); }

// Needs the field symbols resolved, because an unresolved field adds zero bytes. One qualification
// on a 6-byte field, without command codes or joining operator, gives 8 + 2 + 6 + 10 + 1 = 27;
// command codes of one character add 2 more, and a joining operator adds 1.
uint32_t Tvl_Ssa::computeLength() {
  auto fieldBytes = [](const Tvl_SsaQual* q) {
    return q->fieldSymbol ? static_cast<uint32_t>(q->fieldSymbol->bytes()) : 0u;
  };
  uint32_t n = 8;
  if (!commandCodes.empty()) n += static_cast<uint32_t>(commandCodes.length()) + 1;
  auto* first = seqFirst<Tvl_SsaQual*>(qualifications);
  // In this form only the bytes of the first field are added, without the extra 10: the same
  // 6-byte field gives 8 + 2 + 6 + 1 = 17.
  if (firstQualOnly) {
    n += 2 + (first ? fieldBytes(first->element) : 0);
  } else if (first) {
    n += 2;
    for (auto* q = first; q; q = q->nextNode())
      n += fieldBytes(q->element) + 10 + (q->element->boolOp != ssaBool_NONE ? 1 : 0);
  }
  length = n + 1;
  return length;
}

// Appends to the list it is given. The chain is checked before the first SSA is made, so a looping
// chain leaves nothing behind in the list. A continuation entry becomes one more qualification of
// the SSA before it.
void buildSsaList(sequence& list, const FunSsa* first, const AString& member) {
  checkChain(const_cast<FunSsa*>(first), modYRBMBSSA, member);
  forEachInChain(const_cast<FunSsa*>(first), modYRBMBSSA, member, [&](FunSsa* r) {
    if (r->continuation) {
      // A continuation with no SSA before it has nothing to join.
      if (auto* last = static_cast<seqnode<Tvl_Ssa*>*>(list.last)) last->element->addQualification(r);
      return;
    }
    seqAppend<Tvl_Ssa*>(list, new Tvl_Ssa(r));
  });
}

// The SSAs are deleted before their nodes, since freeing the nodes alone would lose them.
void deleteSsaList(sequence& list) {
  for (auto* n = seqFirst<Tvl_Ssa*>(list); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Tvl_Ssa*>(list);
}

// ---- tables -----------------------------------------------------------------------------

AString enumToString(Enum_TableType type) {
  static const char* const kTexts[] = {"UNSPECIFIED", "MATCHVALID", "MATCHINVALID", "RANGEMATCH", "MESSAGE"};
  return type < std::size(kTexts) ? kTexts[type] : "<UNKNOWN>";
}

Tvl_Table::Tvl_Table(const AString& name, uint8_t t) : Tvl_AliasableSymbol(name), tableType(t), type(t) {
  // A table made from a name and type has no rows or columns, but find() returns it like an
  // imported one.
  registerTable();
}

Tvl_Table::Tvl_Table(const YrbTableMemberDefinition* m) : Tvl_AliasableSymbol(checkedTableName(m)) {
  myMod = ModDateTime(text(m->member.date), text(m->member.time));
  auto* part = static_cast<const ExpandedTbl*>(m->member.part);
  usedByAppl = (m->usedByAppl & 0xFF) ? 1 : 0;
  if (part) {
    comments = new Prolog(part->prolog.get(), part->prologLength, 9);
    // The chain begins with the default row, the template the import keeps for
    // new rows; it is no row of the table's data, so a match table would accept a
    // blank code and a message table gain a message 0000 if it were taken.
    if (const TableContents* contents = part->contents.get()) {
      bool defaultRow = true;
      forEachInChain(contents->rows.get(), modYRBMBTBL, tvlName(), [&](ContentsRow* r) {
        // A row is cut to its stored length before it is split, so the split never reads past the
        // data.
        if (!defaultRow) rows.push_back(splitRow(lengthText(r->row.get(), r->rowLength)));
        defaultRow = false;
      });
    }
    tableType = type = part->tabType;
    if (const TableGenOpts* opts = part->genOpts.get()) {
      // Type of use 0 means shared. A part without generation options leaves shared and resident
      // at their initial values.
      shared = opts->typeUse == 0;
      resident = (opts->flags & 4) ? 1 : 0;
    }
    foldContents = part->flags & 1;
    defaultScope = (part->flags & 2) ? 1 : 0;
    forEachInChain(part->columns.get(), modYRBMBTBL, tvlName(), [&](TableColumn* c) {
      seqAppend<Tvl_TableItem*>(columns, new Tvl_TableItem(c, this));
    });
  }
  if (Module::tracing(6)) dump();
  registerTable();
}

void Tvl_Table::registerTable() {
  seqAppend<Tvl_Table*>(modelState().tables, this);
  modelState().tablesByName.add(this);
}

Tvl_Table::~Tvl_Table() {
  for (auto* n = seqFirst<Tvl_TableItem*>(columns); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Tvl_TableItem*>(columns);
  delete comments;
}

// Separates a row into its column values at the tabs. "A", tab, "B" gives A and B; a tab at the
// end adds an empty last value, and an empty row gives one empty value, so the result is never
// empty.
std::vector<AString> Tvl_Table::splitRow(const AString& row) {
  std::vector<AString> values;
  const std::string& s = row.str();
  size_t start = 0;
  for (;;) {
    // A TAB that is the first byte of a double-byte character does not separate.
    size_t p = start, tab = std::string::npos;
    while (p < s.size()) {
      auto c = static_cast<unsigned char>(s[p]);
      // A lead byte that is the last byte of the row has no partner, so it is handled as a single
      // byte and the position cannot pass the end.
      bool lead = env.isDBCSChar(c) && p + 1 < s.size();
      if (!lead && c == '\t') {
        tab = p;
        break;
      }
      p += lead ? 2 : 1;
    }
    AString value(std::string_view(s).substr(start, (tab == std::string::npos ? s.size() : tab) - start));
    AString bracketed = insertSOSI(value);
    const std::string& b = bracketed.str();
    // The bracketed form is kept only when it grew by exactly two bytes and ends with the shift-in
    // byte, which is a value enclosed as a whole by one pair. Otherwise the result is cut back to
    // the length of the value, so the column does not grow.
    if (!(b.size() == value.length() + 2 && b.back() == '\x0F')) bracketed.str().resize(value.length());
    values.push_back(bracketed);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return values;
}

Tvl_Table* Tvl_Table::find(const AString& name) { return modelState().tablesByName.find(name.str()); }

void Tvl_Table::dump() const {
  Module& m = modYRBMBTBL.get();
  dumpHeading(m, "Tvl_Table::dump()");
  dumpField(m, "tableType", static_cast<unsigned long>(tableType));
  dumpField(m, "foldContents", static_cast<unsigned long>(foldContents));
  dumpField(m, "myMod.date", myMod.date);
  dumpField(m, "myMod.time", myMod.time);
  dumpField(m, "defaultScope", static_cast<unsigned long>(defaultScope));
  dumpField(m, "numberOfRows", static_cast<unsigned long>(numberOfRows()));
  dumpField(m, "rowLength", static_cast<unsigned long>(rowLength));
  dumpField(m, "usedAsEditRoutine", static_cast<unsigned long>(usedAsEditRoutine));
  dumpField(m, "usedByAppl", static_cast<unsigned long>(usedByAppl));
  dumpField(m, "isWrittenTo", static_cast<unsigned long>(isWrittenTo));
}

// ---- devices ----------------------------------------------------------------------------

namespace {
constexpr uint32_t kLastDevice = 23;
constexpr uint16_t kPrinterFlag = 0x40, kDbcsFlag = 0x80;
// Values above the last device have no row, and the functions below then answer with an empty
// string or 0.
const CmnDeviceRow* deviceRow(Enum_Device v) { return v <= kLastDevice ? CmnDeviceQueryRow(v) : nullptr; }
}  // namespace

sequence& Tvl_Device::class_list() { return modelState().devices; }

// The object made here is only a handle on the value; what enters the list is a separate copy,
// added once per value. Making a handle for a value already listed, or for one beyond the last
// device, leaves the list unchanged.
Tvl_Device::Tvl_Device(Enum_Device v) : value(v) {
  if (v > kLastDevice || find(v)) return;
  sequence& list = class_list();
  seqlink* before = list.first;
  while (before && static_cast<seqnode<Tvl_Device*>*>(before)->element->value < v) before = before->next;
  // The copy needs the tagged constructor, because the ordinary one would find the value still
  // unlisted and call itself without end.
  auto* node = new seqnode<Tvl_Device*>(new Tvl_Device(v, RegistryCopy{}));
  if (before)
    list.addAsPrevious(node, before);
  else
    list.addAsLast(node);
}

// Searches the registered devices only, so a valid value that nothing has used yet gives null.
const Tvl_Device* Tvl_Device::find(Enum_Device v) {
  for (auto* n = seqFirst<Tvl_Device*>(class_list()); n; n = n->nextNode())
    if (n->element->value == v) return n->element;
  return nullptr;
}

AString Tvl_Device::deviceName() const {
  const CmnDeviceRow* r = deviceRow(value);
  return r ? AString(r->name) : AString();
}
AString Tvl_Device::deviceCode() const {
  const CmnDeviceRow* r = deviceRow(value);
  return r ? AString(r->formatCode) : AString();
}
// A device's size for the generator is the whole page or screen it can hold:
// a printer's page is 255 rows deep, its 66-row depth is only the default of a
// map group's print area, which the group's area records carry themselves.
uint32_t Tvl_Device::deviceRows() const {
  const CmnDeviceRow* r = deviceRow(value);
  return r ? r->maxRows : 0;
}
uint32_t Tvl_Device::deviceCols() const {
  const CmnDeviceRow* r = deviceRow(value);
  return r ? r->maxColumns : 0;
}
ABoolean Tvl_Device::isPrintDevice() const {
  const CmnDeviceRow* r = deviceRow(value);
  return r && (r->flags & kPrinterFlag) ? 1 : 0;
}
ABoolean Tvl_Device::isDbcsDevice() const {
  const CmnDeviceRow* r = deviceRow(value);
  return r && (r->flags & kDbcsFlag) ? 1 : 0;
}
