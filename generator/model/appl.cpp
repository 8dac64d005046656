// The application: one object per application member, and the name references
// that serve as its call parameters.
#include "appl.h"

#include "YRBAYZ40.h"
#include "items.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"
#include "zvqcmn40.h"

// Builds applications, map groups and name references from the expanded parts of their members and
// enters each in the run-wide model state. A constructor that takes a member first has its chains
// checked, in the call that supplies the base class's name, then copies the part's fields and
// turns the chains into the object's own sequences. Registration puts the object in a list that
// keeps creation order and, for applications and groups, also in the name index that `find` uses.
// The queries walk the short sequences from the front, so the first match wins, and the dumps
// write the state to the trace.
ModuleSlot modYRBMBAPP("YRBMBAPP", "J4");

namespace {
// Turns a null pointer into an empty string, so a member without a name, date or time still gives
// a valid `AString`.
AString text(const char* p) { return AString(p ? p : ""); }
// Every chain the constructor walks is checked before the object exists, so a
// looping chain stops the run without a half-built application in any list.
AString checkedApplName(const YrbApplMemberDefinition* m) {
  // With no member the name is empty and nothing is checked; the constructor then keeps its
  // defaults.
  AString name = text(m ? m->member.name : nullptr);
  if (auto* part = m ? static_cast<const ExpandedApp*>(m->member.part) : nullptr) {
    checkChain(part->callParms.get(), modYRBMBAPP, name);
    checkChain(part->mainFuns.get(), modYRBMBAPP, name);
    checkChain(part->tabRecs.get(), modYRBMBAPP, name);
    // The constructor searches this chain with a plain loop once per table entry, so this check is
    // what guarantees that the search ends.
    checkChain(part->genTables.get(), modYRBMBAPP, name);
  }
  return name;
}
// The `type` of a `tabRecs` entry that names a table; an entry with another value is taken as an
// additional record.
constexpr uint8_t kTableEntry = 1;
constexpr uint8_t kKeepAfterUseBit = 0x02;
constexpr uint8_t kUsePFEquateBit = 0x01;
// One value with two uses: the constructor compares both `execMode` and `appType` with it.
constexpr uint8_t kWebTransaction = 4;
}  // namespace

// ---- name references -----------------------------------------------------------

Tvl_NameRef::Tvl_NameRef(const AString& n, uint8_t k) : kind(k), name(n) {
  // The run's list stores the address of this object, so a reference must stay alive and in place
  // for as long as that list is read.
  seqAppend<Tvl_NameRef*>(modelState().nameRefs, this);
}
Tvl_NameRef::Tvl_NameRef(const AString& n, const AString& second, uint8_t k)
    : kind(k), name(n), secondName(second), hasSecondName(1) {
  seqAppend<Tvl_NameRef*>(modelState().nameRefs, this);
}
namespace {
// Stored kind 0 is replaced by 3 in the constructor below; the other kinds pass through unchanged.
constexpr uint8_t kCallParmUntyped = 0, kCallParmItem = 3;
}  // namespace

// A call parameter stored without its TYPE (the import warns and keeps the
// part) names an item, as the binding of the parameters reads every kind
// that is no record or map; every writer of the program then takes it alike.
Tvl_NameRef::Tvl_NameRef(const AppCallParm* entry)
    : kind(entry->type == kCallParmUntyped ? kCallParmItem : entry->type), name(fieldText(entry->name)) {
  seqAppend<Tvl_NameRef*>(modelState().nameRefs, this);
}

// The nodes of `list` are new but point to the same references as the run's list, so the caller
// must not delete the elements.
void Tvl_NameRef::collect(sequence& list) {
  seqFreeAll<Tvl_NameRef*>(list);
  for (auto* n = seqFirst<Tvl_NameRef*>(modelState().nameRefs); n; n = n->nextNode())
    seqAppend<Tvl_NameRef*>(list, n->element);
}

// ---- the application -------------------------------------------------------------

Tvl_Appl::Tvl_Appl(const AString& name) : Tvl_AliasableObject(name) {
  // An application made from a name alone has no part to read the flag from, so it gets the same
  // default as a member without a part.
  usePFEquate = 1;
  maxPathAreaLength = 32767;
  registerAppl();
}

// The base class takes its name from `checkedApplName`, which makes the chain checks run before
// any field of this object is set. A null member, or one without a part, still gives a registered
// application with default values.
Tvl_Appl::Tvl_Appl(const YrbApplMemberDefinition* m) : Tvl_AliasableObject(checkedApplName(m)) {
  maxPathAreaLength = 32767;
  const AString& member = tvlName();
  if (m) {
    // Only the pointer is kept, so the expanded part must outlive every use of `part`.
    part = static_cast<const ExpandedApp*>(m->member.part);
    structureList = m->structures;
    traceBackRequested = m->traceBack != 0;
    myMod = ModDateTime(text(m->member.date), text(m->member.time));
  }
  if (part) {
    workStorName = fieldText(part->workStor);
    mapGroupName = fieldText(part->mapGroup);
    helpGroupName = fieldText(part->helpGroup);
    firstMapName = fieldText(part->firstMap);
    msgTablePrefix = fieldText(part->msgTable);
    psbName = fieldText(part->psb);
    firstUIRName = fieldText(part->firstUi);
    // Only the lowest bit counts: flags 0x03 give 1, flags 0x02 give 0.
    usePFEquate = (part->flags & kUsePFEquateBit) ? 1 : 0;
    prolog = new Prolog(part->prolog.get(), part->prologLength, 1);
    // Each parameter ends up in two lists: its own constructor adds it to the run's list, and this
    // call adds the same pointer to `callParms`.
    forEachInChain(part->callParms.get(), modYRBMBAPP, member,
                   [&](const AppCallParm* p) { seqAppend<Tvl_NameRef*>(callParms, new Tvl_NameRef(p)); });
    // The pointer is dropped on purpose of neither holding nor freeing it here: the application
    // has no list of its main processes.
    forEachInChain(part->mainFuns.get(), modYRBMBAPP, member, [](const AppMainFun* f) { new Tvl_MainProc(f); });
    appType = part->type;
    // The order of the next steps matters. Target system 2 forces mode 1 first; then mode 4 turns
    // the type into 4; last, type 4 sets the mode to 1. A part with type 0 and mode 4 ends as type
    // 4, mode 1 on target system 3, but as type 0, mode 1 on target system 2, because its 4 is
    // already gone when it is tested.
    execMode = taskSet.targSys() == 2 ? 1 : part->execMode;
    helpKey = part->helpKey;
    if (execMode == kWebTransaction) appType = kWebTransaction;
    if (appType == kWebTransaction) execMode = 1;
    // A zero marks an unused slot of the array and is left out, so the sequence holds just the
    // real keys in their order.
    for (uint8_t key : part->bypassKeys)
      if (key) seqAppend<uint8_t>(bypassKeys, key);
    // Splits one chain into two sequences: tables go to `tables`, everything else to
    // `addlRecords`. The `return` leaves only the lambda, so the walk goes on with the next entry.
    forEachInChain(part->tabRecs.get(), modYRBMBAPP, member, [&](const AppTabRec* r) {
      AString name = fieldText(r->name);
      if (r->type != kTableEntry) {
        seqAppend<AString>(addlRecords, name);
        return;
      }
      // A table starts as kept after use, and only a `genTables` entry of the same name can change
      // that. Such an entry with flags 0x02 leaves 1, one with flags 0x01 gives 0, and later
      // entries of that name are ignored.
      TableEntry entry{name, 1};
      for (const AppGenTable* o = part->genTables.get(); o; o = o->next.get())
        if (fieldText(o->name) == name) {
          entry.keepAfterUse = (o->flags & kKeepAfterUseBit) ? 1 : 0;
          break;
        }
      seqAppend<TableEntry>(tables, entry);
    });
  } else {
    usePFEquate = 1;
  }
  // Comes last because registration may dump the object, and the trace should show the values read
  // from the part.
  registerAppl();
}

// The index needs the name, which the base class has set by now. At trace level 6 or wherever
// `tracing(6)` holds, the dump follows at once.
void Tvl_Appl::registerAppl() {
  seqAppend<Tvl_Appl*>(modelState().appls, this);
  modelState().applsByName.add(this);
  if (Module::tracing(6)) dump();
}

Tvl_Appl::~Tvl_Appl() {
  seqFreeAll<uint8_t>(bypassKeys);
  seqFreeAll<TableEntry>(tables);
  seqFreeAll<AString>(addlRecords);
  seqFreeAll<AString>(transactions);
  seqFreeAll<AString>(calledApplNames);
  for (sequence* s : {&usedMaps, &hquProcesses, &hquSegmentRecords, &tableList})
    seqFreeAll<void*>(*s);
  // Frees the list nodes only; the references themselves stay in the run's name-reference list,
  // which owns them.
  seqFreeAll<Tvl_NameRef*>(callParms);
  delete prolog;
}

ABoolean Tvl_Appl::isRecordInAddlRecords(const AString& name) const {
  for (auto* n = seqFirst<AString>(addlRecords); n; n = n->nextNode())
    if (n->element == name) return 1;
  return 0;
}

// A table that is not listed answers 0, the same as one listed as not kept, although a listed
// table defaults to 1. Callers that must tell the two apart need another test.
ABoolean Tvl_Appl::isTableKeepAfterUse(const AString& name) const {
  for (auto* n = seqFirst<TableEntry>(tables); n; n = n->nextNode())
    if (n->element.name == name) return n->element.keepAfterUse;
  return 0;
}

// An application without tables answers 0.
ABoolean Tvl_Appl::hasANoKeepAfterUseTable() const {
  for (auto* n = seqFirst<TableEntry>(tables); n; n = n->nextNode())
    if (!n->element.keepAfterUse) return 1;
  return 0;
}

// When called from `registerAppl`, the flags and counters that the analysis sets still have their
// initial values; a later call shows its results.
void Tvl_Appl::dump() const {
  Module& m = modYRBMBAPP.get();
  m.traceLine("========Tvl_Appl.dump()========");
  auto line = [&](const char* label, const AString& value) { m.traceLine(AString(label) + "(" + value + ")"); };
  auto flag = [&](const char* label, ABoolean value) { line(label, value ? "1" : "0"); };
  auto number = [&](const char* label, unsigned long value) { line(label, AString(value)); };
  flag("callsAnyModulusFunction", callsAnyModulusFunction());
  flag("callsAnyDateTimeService", callsAnyDateTimeService());
// Uses the field's own name as its label, so the two cannot drift apart. The list is written by
// hand: a flag added to `TVL_APPL_FLAGS` appears in the trace only if it is added here too.
// Answers computed by methods go through `flag` directly.
#define TVL_DUMP_FLAG(name) flag(#name, name);
  TVL_DUMP_FLAG(callsAUDIT) TVL_DUMP_FLAG(callsCREATX) TVL_DUMP_FLAG(callsTVLTHQU)
  TVL_DUMP_FLAG(callsQYWC10) TVL_DUMP_FLAG(callsQYWC11) TVL_DUMP_FLAG(callsQYWCONCT) TVL_DUMP_FLAG(callsQYWCONV)
  TVL_DUMP_FLAG(callsQYWDAY) TVL_DUMP_FLAG(callsQYWDAYL) TVL_DUMP_FLAG(callsQYWDAYLC) TVL_DUMP_FLAG(callsQYWDTE)
  TVL_DUMP_FLAG(callsQYWDTEL) TVL_DUMP_FLAG(callsQYWDTELC) TVL_DUMP_FLAG(callsQYWG10) TVL_DUMP_FLAG(callsQYWG11)
  TVL_DUMP_FLAG(callsQYWPURGE) TVL_DUMP_FLAG(callsQYWUIERR) TVL_DUMP_FLAG(callsQYWUILOC) TVL_DUMP_FLAG(callsQYWTIM)
  TVL_DUMP_FLAG(callsFoldService) TVL_DUMP_FLAG(callsHexService) TVL_DUMP_FLAG(callsMixService)
  TVL_DUMP_FLAG(callsNumService) TVL_DUMP_FLAG(qywprintIsMSGQ)
  flag("hasAnyMapIO", hasAnyMapIO());
  TVL_DUMP_FLAG(hasCallAppl) TVL_DUMP_FLAG(hasConverse) TVL_DUMP_FLAG(hasHQUSegments)
  TVL_DUMP_FLAG(hasDXFRWithNoParms) TVL_DUMP_FLAG(hasDynamicCall) TVL_DUMP_FLAG(hasQYWDLPCBAsInputParm)
  TVL_DUMP_FLAG(hasQYWDLPSBAsInputParm)
  flag("hasFirstMap", hasFirstMap());
  flag("hasFirstUIR", hasFirstUIR());
  TVL_DUMP_FLAG(hasPLUDFile) TVL_DUMP_FLAG(hasQL5COBOLFile) TVL_DUMP_FLAG(hasPrintMapIO)
  TVL_DUMP_FLAG(hasRemoteCall) TVL_DUMP_FLAG(hasScanAddMsgQ) TVL_DUMP_FLAG(hasSpoolFile)
  TVL_DUMP_FLAG(hasSQLCursors) TVL_DUMP_FLAG(hasSQLProcess) TVL_DUMP_FLAG(hasSQLRows) TVL_DUMP_FLAG(hasStaticCall)
  TVL_DUMP_FLAG(hasTableRefs) TVL_DUMP_FLAG(hasTerminalMapIO)
  flag("hasXFERWithMap", hasXFERWithMap());
  TVL_DUMP_FLAG(hasXFERWithMapAndRecord) TVL_DUMP_FLAG(hasXFERWithMapOnly) TVL_DUMP_FLAG(hasXFERWithNoParms)
  flag("hasXFERWithRecord", hasXFERWithRecord());
  TVL_DUMP_FLAG(hasXFERWithRecordOnly)
  flag("hasXFERWithUIR", hasXFERWithUIR());
  TVL_DUMP_FLAG(hasXFERWithUIRAndRecord) TVL_DUMP_FLAG(hasXFERWithUIROnly)
  flag("isAnyCalled", isAnyCalled());
  flag("isAnyMain", isAnyMain());
  flag("readsMaps", readsMaps());
  TVL_DUMP_FLAG(requiresPSB) TVL_DUMP_FLAG(requiresSQLPREPARE) TVL_DUMP_FLAG(requiresTraceBack)
  TVL_DUMP_FLAG(scansIOPCB) TVL_DUMP_FLAG(usePFEquate)
  flag("usesConverseSeg", usesConverseSeg());
  TVL_DUMP_FLAG(usesQYWAPP) TVL_DUMP_FLAG(usesQYWDEST) TVL_DUMP_FLAG(usesQYWDESTP) TVL_DUMP_FLAG(usesQYWDLPCB)
  TVL_DUMP_FLAG(usesQYWDLPSB) TVL_DUMP_FLAG(usesQYWSEGM) TVL_DUMP_FLAG(usesMSGQ)
#undef TVL_DUMP_FLAG
  flag("usesSQL", usesSQL());
  number("appType", appType);
  number("execMode", execMode);
  number("helpKey", helpKey);
  line("firstMapName", firstMapName);
  line("firstUIRName", firstUIRName);
  line("helpGroupName", helpGroupName);
  line("mapGroupName", mapGroupName);
  line("msgTablePrefix", msgTablePrefix);
  line("psbName", psbName);
  line("workStorName", workStorName);
  number("execSqlCount", execSqlCount);
  number("maxAuditRecdSize", maxAuditRecdSize);
  number("maxCommArea", maxCommArea);
  number("maxSQLTempVars", maxSQLTempVars);
  number("maxSSALength", maxSSALength);
  number("tracebackEntryCount", tracebackEntryCount);
  number("maxQYWUIERRInsertCount", maxQYWUIERRInsertCount);
}

// ---- map groups ---------------------------------------------------------------------

ModuleSlot modYRBMBMPG("YRBMBMPG", "J0");

namespace {
// The area chain is checked before the group exists, so a looping one stops the
// run without a half-built group in any list.
AString checkedGroupName(const YrbMemberDefinition* m) {
  // Works as `checkedApplName` does: its result feeds the base class, so the check precedes the
  // group's construction.
  AString name = text(m ? m->name : nullptr);
  if (auto* part = m ? static_cast<const ExpandedGrp*>(m->part) : nullptr)
    checkChain(part->areas.get(), modYRBMBMPG, name);
  return name;
}
}  // namespace

Tvl_MapGroup::Tvl_MapGroup(const YrbMemberDefinition* m) : Tvl_AliasableObject(checkedGroupName(m)) {
  if (m) myMod = ModDateTime(text(m->date), text(m->time));
  // The areas are not read yet at this point, which is harmless to the trace because the dump
  // prints only the modification date and time.
  if (Module::tracing(6)) dump();
  registerGroup();
  if (auto* part = m ? static_cast<const ExpandedGrp*>(m->part) : nullptr)
    forEachInChain(part->areas.get(), modYRBMBMPG, tvlName(), [&](const GroupArea* a) {
      // Each area is a copy on the heap that the group owns, so it does not depend on the part
      // afterwards.
      seqAppend<Area*>(areas, new Area{a->device, a->startRow, a->startColumn, a->rows, a->columns});
    });
}

Tvl_MapGroup::~Tvl_MapGroup() {
  // The areas are deleted while their nodes still exist, since the nodes are the only way to reach
  // them. For `maps` the nodes alone are freed.
  for (auto* n = seqFirst<Area*>(areas); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Area*>(areas);
  seqFreeAll<Tvl_Map*>(maps);
}

void Tvl_MapGroup::registerGroup() {
  seqAppend<Tvl_MapGroup*>(modelState().mapGroups, this);
  modelState().mapGroupsByName.add(this);
}

// The group's maps are the run's maps of its name, in the order of the run's
// map list, once the map-group analysis has gathered them.
Tvl_Map* Tvl_MapGroup::findMap(const AString& name) const {
  // An empty `maps` gives null even if the run already has a map of that name and group.
  return maps.isEmpty() ? nullptr : Tvl_Map::find(name, tvlName());
}

// Returns null when the group has no area for the device, so callers must test the result; the
// area stays owned by the group.
const Tvl_MapGroup::Area* Tvl_MapGroup::findArea(Enum_Device device) const {
  for (auto* n = seqFirst<Area*>(areas); n; n = n->nextNode())
    if (n->element->device == device) return n->element;
  return nullptr;
}

void Tvl_MapGroup::dump() const {
  Module& m = modYRBMBMPG.get();
  m.traceLine("========Tvl_MapGroup::dump()========");
  m.traceLine(AString("myMod.date(") + myMod.date + ")");
  m.traceLine(AString("myMod.time(") + myMod.time + ")");
}
