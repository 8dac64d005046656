/*
 * Registers the model's named objects as they are made, finds them again by source, generated or
 * qualified name, and builds the COBOL text that refers to a symbol. Constructors append to lists
 * in modelState(), which the look-ups share; aliasable objects are indexed at once, parts and
 * symbols only when a look-up needs them. assignCobolNames stores the qualified names that most
 * text builders read, so it belongs after the generated names are settled and before those texts
 * are built. The application in taskSet.appl decides which maps and map variables a look-up may
 * return.
 */
#include "tvlbase.h"

#include <algorithm>

#include "appl.h"
#include "condition.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "sosi.h"
#include "taskset.h"

ModuleSlot modYRBMBSYM("YRBMBSYM", "J5");
extern ModuleSlot modYRBMBNOB;

namespace {
const Tvl_Appl* currentAppl() { return taskSet.appl; }
}  // namespace

// ---- aliasable objects ----------------------------------------------------------

Tvl_AliasableObject::Tvl_AliasableObject(const AString& name) : Tvl_NamedObject(name) {
  ModelState& m = modelState();
  m.runNodes.append(m.aliasables, static_cast<Tvl_AliasableObject*>(this));
  m.aliasableBySource.add(this);  // keeps the first of a name
}

const std::string& ModelState::AliasableName::of(const Tvl_AliasableObject* object) { return object->tvlName_.str(); }

AString Tvl_AliasableObject::genExternalName() const {
  AString name = insertSOSI(tvlName_);
  taskSet.changeNLSEnabled(name);
  return name;
}

Tvl_AliasableObject* Tvl_AliasableObject::find(const AString& name) {
  return modelState().aliasableBySource.find(name.str());
}

Tvl_AliasableObject* Tvl_AliasableObject::find(const AString& name, uint64_t hash) {
  return modelState().aliasableBySource.find(name.str(), hash);
}

// ---- parts ----------------------------------------------------------------------

Tvl_Part::Tvl_Part(const AString& name) : Tvl_NamedObject(name), genName_(name) {
  ModelState& m = modelState();
  // Serials rise in list order. indexNewParts and setGenName depend on that to tell indexed parts
  // from newer ones.
  serial_ = ++m.nextSerial;
  m.runNodes.append(m.parts, this);
}

const std::string& PartSourceName::of(const Tvl_Part* part) { return part->tvlName_.str(); }
const std::string& PartGenName::of(const Tvl_Part* part) { return part->genName_.str(); }
ChainLinks<Tvl_Part>& PartGenName::links(Tvl_Part* part) { return part->genNameLinks_; }
uint64_t PartGenName::order(const Tvl_Part* part) { return part->serial_; }

// Picks up after the last part indexed, so repeated look-ups cost nothing for parts already seen.
// Both finders call it first, because a new part is otherwise known only to the list.
void Tvl_Part::indexNewParts() {
  ModelState& m = modelState();
  if (!m.lastPartIndexed) {
    // Most runs index all their parts at once; most parts get a generated name later.
    m.partsBySource.reserve(static_cast<size_t>(m.parts.count));
    m.partsByGenName.reserve(2 * static_cast<size_t>(m.parts.count));
  }
  for (seqlink* n = m.lastPartIndexed ? m.lastPartIndexed->next : m.parts.first; n; n = n->next) {
    Tvl_Part* part = static_cast<seqnode<Tvl_Part*>*>(n)->element;
    // Later parts have higher serials, so the first of a name stays the first made.
    // Most parts still have their source name as generated name: one hash serves both.
    const uint64_t hash = nameHash(part->tvlName_.str());
    m.partsBySource.add(part, hash);
    m.partsByGenName.add(part, part->genName_ == part->tvlName_ ? hash : nameHash(part->genName_.str()));
    m.lastPartIndexed = n;
    // Recorded together with lastPartIndexed: setGenName compares serials with this value to learn
    // whether a part is in the index yet.
    m.partsIndexedSerial = part->serial_;
  }
}

void Tvl_Part::setGenName(const AString& name) {
  if (name == genName_) return;
  ModelState& m = modelState();
  // With parts indexed up to serial 3, renaming part 5 changes only its string; renaming part 2
  // must also move its index entry.
  if (serial_ > m.partsIndexedSerial) {  // not indexed yet: it will be, under the name it has then
    genName_ = name;
    return;
  }
  // The part has to leave the index under its old name, because the index reads the key from
  // genName_ itself. Changing the name first would make it look under the wrong key.
  m.partsByGenName.remove(this);
  genName_ = name;
  m.partsByGenName.add(this);
}

void Tvl_Part::reportAlias() const {
  Condition c(modYRBMBNOB, 1, 11, sevPlain);
  c.addInsert(tvlName());
  c.addInsert(genName_);
  c.trap();
}

Tvl_Part* Tvl_Part::find(const AString& name) {
  indexNewParts();
  return modelState().partsBySource.find(name.str());
}

Tvl_Part* Tvl_Part::findByGenName(const AString& name) {
  indexNewParts();
  // Double-byte runs in the name are bracketed before the search, so a name passed without shift
  // codes is looked up in its bracketed form.
  return modelState().partsByGenName.first(insertSOSI(name).str());
}

// ---- symbols --------------------------------------------------------------------

Tvl_Symbol::Tvl_Symbol() {
  ModelState& m = modelState();
  m.runNodes.append(m.symbols, this);
}

sequence& Tvl_Symbol::list() { return modelState().symbols; }

// The name is built once and kept, so a change to anything it is built from after the first call
// does not show.
const AString& Tvl_Symbol::tvlFullName() const {
  if (!fullNameCached_) {
    tvlFullName_ = buildTvlFullName();
    fullNameCached_ = true;
  }
  return tvlFullName_;
}

AString Tvl_Symbol::genLengthOf(Tvl_Symbol* index) const { return AString("LENGTH OF ") + qualSymIndex(index); }

// Tvl_Part and Tvl_Symbol are separate bases of Tvl_PartSymbol, so the pointer must be cast down
// through the interface and not reinterpreted. The casts are unchecked: a class may answer one of
// these kinds only if it derives from Tvl_PartSymbol.
Tvl_Part* Tvl_Symbol::partOf(const Tvl_Symbol* s) {
  if (!s) return nullptr;
  switch (s->symbolType()) {
    case sym_Map:
    case sym_Record:
    case sym_File:
    case sym_Process:
    case sym_StmtGrp:
      return const_cast<Tvl_PartSymbol*>(
          static_cast<const Tvl_PartSymbol*>(static_cast<const Tvl_PartSymbolInterface*>(s)));
    default:
      return nullptr;
  }
}

// Takes a snapshot: a generated name changed later does not reach qualName until this runs again.
void Tvl_Symbol::assignCobolNames() {
  for (auto* n = seqFirst<Tvl_Symbol*>(list()); n; n = n->nextNode()) n->element->setQualName(n->element->buildGenFullName());
}

Tvl_Symbol* Tvl_Symbol::findByFullName(const AString& fullName) {
  ModelState& m = modelState();
  m.indexSymbolFullNames();
  const SymbolsOfName* named = m.symbolsByFullName.find(fullName.str());
  if (!named) return nullptr;
  const Tvl_Appl* appl = currentAppl();
  for (Tvl_Symbol* s : *named) {
    if (s->symbolType() != sym_MapVar || !appl) return s;
    // The help map group's variables are passed over unless it is the
    // application's own map group.
    auto* map = static_cast<Tvl_Map*>(partOf(s->owner()));
    // With help group H and map group M, a variable of a map in H is skipped and the search goes
    // on to the next symbol of that name; one in M is returned. If every candidate is skipped, the
    // result is null.
    if (appl->helpGroupName == appl->mapGroupName || !map || map->grpName != appl->helpGroupName) return s;
  }
  return nullptr;
}

namespace {
// A map is searched through its own variable list; for another qualifier the full name is
// composed, so REC and ITEM become "REC.ITEM".
Tvl_Symbol* findInQualifier(const AString& name, Tvl_Symbol* qualifier) {
  if (qualifier->symbolType() == sym_Map) {
    auto* map = static_cast<Tvl_Map*>(Tvl_Symbol::partOf(qualifier));
    for (auto* n = seqFirst<Tvl_Symbol*>(map->variables); n; n = n->nextNode())
      if (n->element->tvlName() == name) return n->element;
    return nullptr;
  }
  return Tvl_Symbol::findByFullName(qualifier->tvlName() + "." + name);
}
}  // namespace

// A dotted name goes straight to the full-name search, and a hit inside the qualifier is returned
// at once; kinds is not applied to either. Only the search by plain name filters on kinds, and it
// also runs when the qualifier has no match.
Tvl_Symbol* Tvl_Symbol::find(const AString& name, uint32_t kinds, Tvl_Symbol* qualifier) {
  if (name.indexOf('.')) return findByFullName(name);
  if (qualifier)
    if (Tvl_Symbol* s = findInQualifier(name, qualifier)) return s;
  ModelState& m = modelState();
  m.indexSymbolNames();
  const SymbolsOfName* named = m.symbolsByName.find(name.str());
  if (!named) return nullptr;
  const Tvl_Appl* appl = currentAppl();
  for (Tvl_Symbol* s : *named) {
    uint32_t type = s->symbolType();
    if ((type & kinds) == 0) continue;
    // A map outside the application's map group does not end the search, so a later map of the
    // same name can still be found.
    if (type == sym_Map && appl && static_cast<Tvl_Map*>(partOf(s))->grpName != appl->mapGroupName) continue;
    if (type == sym_MapVar) {
      auto* map = static_cast<Tvl_Map*>(partOf(s->owner()));
      if (map && !map->definitionFlag) continue;
    }
    Tvl_Symbol* owner = s->owner();
    if (owner && owner->symbolType() == sym_Record) {
      auto* record = static_cast<Tvl_Record*>(partOf(owner));
      if (record->isAltSpecTarget || record->isCallParmCopy) continue;
    }
    return s;
  }
  return nullptr;
}

// Unlike find, a miss in the qualifier falls back to the full-name index only, with no filtering
// by kind.
Tvl_Symbol* Tvl_Symbol::findQualified(const AString& name, Tvl_Symbol* qualifier) {
  if (!name.indexOf('.') && qualifier)
    if (Tvl_Symbol* s = findInQualifier(name, qualifier)) return s;
  return findByFullName(name);
}

// ---- qualification and subscripts -------------------------------------------------

void Tvl_Symbol::checkIndex(Tvl_Symbol*& index, ABoolean addDefault) const {
  if (index) return;
  if (symbolType() == sym_TableItem || (addDefault && totalOccurs() > 1)) index = Tvl_LitNumeric::create("1");
}

namespace {
AString subscript(const char* open, Tvl_Symbol* index) {
  return index ? AString(open) + index->qualName() + ")" : AString();
}
void traceQualification(const char* what, const AString& value) {
  if (Module::tracing(4)) modYRBMBSYM.get().traceLine(AString(what) + value + ")");
}
}  // namespace

// For a qualName of "AMT OF REC" with 12 occurrences and no index, the default literal gives "AMT
// OF REC (1)"; with one occurrence no subscript is added.
AString Tvl_Symbol::qualSymIndex(Tvl_Symbol* index) const {
  traceQualification("qualSymIndex for type (", AString(static_cast<unsigned>(symbolType())));
  checkIndex(index, 1);
  AString result = qualName() + subscript(" (", index);
  traceQualification("qualSymIndex returns (", result);
  return result;
}

AString Tvl_Symbol::qualSymIndexWithSuffix(Tvl_Symbol* index, const AString& suffix) const {
  traceQualification("qualSymIndexWithSuffix for type (", AString(static_cast<unsigned>(symbolType())));
  checkIndex(index, 1);
  // Starts from genName because the suffix must join the name itself: "AMT" with "-L" gives
  // "AMT-L", whereas qualName could end in a qualifier.
  AString result = genName() + suffix + subscript(" (", index);
  traceQualification("qualSymIndexWithSuffix returns (", result);
  return result;
}

// The symbol must have an owner, whose generated name completes the qualifier.
AString Tvl_Symbol::qualMapInternal(Tvl_Symbol* index) const {
  checkIndex(index, 1);
  return genName() + " OF QYWIMAP-" + owner()->genName() + subscript("(", index);
}

// The "-I" ends the qualifier and comes before any subscript. No default index is supplied, so a
// null index leaves the text unsubscripted.
AString Tvl_Symbol::qualSQLIndicator(Tvl_Symbol* index) const {
  return genName() + " OF QYWSQL-" + owner()->genName() + (index ? subscript("-I(", index) : AString("-I"));
}

AString Tvl_Symbol::parmSymIndex(Tvl_Symbol* index) const {
  return AString(symbolType() == sym_LitSBCS ? "BY CONTENT   " : "BY REFERENCE ") + qualName() +
         subscript(" (", index);
}

// Answers either the name of a count field or a fixed number as text. A record item gives its
// record's count item only if the caller asks for it, the record names one and isRecordFlag() is
// set.
AString Tvl_Symbol::getOccurs(ABoolean useRecordCount) const {
  uint32_t type = symbolType();
  if (type == sym_TableItem) return AString("QYWTBL-") + owner()->genName() + "-COUNT";
  const uint32_t recordItems = sym_RecordItem800 | sym_RecordItem2000 | sym_RecordItem4000 | sym_RecordItem8000;
  if ((type & recordItems) && useRecordCount && owner() && owner()->symbolType() == sym_Record) {
    auto* record = static_cast<Tvl_Record*>(partOf(owner()));
    if (!record->numOccursItemName.empty() && isRecordFlag())
      return record->numOccursItemName + " OF " + record->genName();
  }
  return AString(static_cast<int>(totalOccurs()));
}
