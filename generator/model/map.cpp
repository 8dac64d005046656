// Maps, their constant fields and their variables with the occurrences.
#include <cstring>

#include "YRBAYZ40.h"
#include "environment.h"
#include "items.h"
#include "module.h"
#include "parts.h"
#include "zvqcmn40.h"

// Builds the model's maps from expanded map members. A map's constructor walks the member's field
// chain once: a field with a variable descriptor becomes an occurrence of the variable of that
// name, and a field without one becomes a constant field. Fields and occurrences go into lists
// sorted by screen position, which share the same objects, so a single list of each kind owns and
// deletes them. The finished map then joins the run's sorted map list and the index by group and
// name that the lookups use. The map's sizes and fold flag must be set before its fields are read,
// because variables and occurrences take them over.
ModuleSlot modYRBMBMAP("YRBMBMAP", "A6");
ModuleSlot modYRBMBMPC("YRBMBMPC", "A1");
ModuleSlot modYRBMBMPF("YRBMBMPF", "A3");
ModuleSlot modYRBMBMPV("YRBMBMPV", "A2");

namespace {
// A null pointer gives an empty string, so optional member texts need no test at the call.
AString text(const char* p) { return AString(p ? p : ""); }

// Inserts before the first element that sorts after the new one, so that equal
// keys keep their insertion order. The list is kept sorted, so the elements
// that sort after the new one are its tail; the place is sought from the end,
// where fields and maps, mostly met in order, find it at once.
template <class T, class Less>
void insertSortedBy(sequence& list, seqnode<T*>* node, Less after) {
  // For the keys 1, 3, 3, 5 and a new 3, the walk passes 5 and stops at the second 3, so the new
  // node goes before 5 and after both equal keys. In an empty list, or when nothing sorts after
  // the new element, `before` stays null and the node goes last.
  const T* element = node->element;
  seqlink* before = nullptr;
  for (seqlink* at = list.last; at && after(static_cast<seqnode<T*>*>(at)->element, element); at = at->prev)
    before = at;
  if (before)
    list.addAsPrevious(node, before);
  else
    list.addAsLast(node);
}

template <class T>
seqnode<T*>* runNode(T* element) {
  return modelState().runNodes.node(element);
}

// Rows decide first, columns only within the same row. Equal positions give false, which is what
// keeps fields at the same place in insertion order.
bool afterByPosition(const Tvl_MapField* a, const Tvl_MapField* b) {
  return a->row != b->row ? a->row > b->row : a->column > b->column;
}

constexpr uint8_t kFlagVariable = 0x01, kFlagDbcs = 0x02, kFlagMixed = 0x04, kFlagOutlineLeft = 0x08,
                  kFlagOutlineOver = 0x10, kFlagOutlineRight = 0x20, kFlagOutlineUnder = 0x40,
                  kFlagAutoskip = 0x80;
constexpr uint8_t kAttrProtected = 0x01, kAttrMdt = 0x02, kAttrNumeric = 0x04, kAttrDetect = 0x08,
                  kAttrFill = 0x10, kAttrEnter = 0x20, kAttrCursor = 0x40, kAttrNumericType = 0x80;
constexpr uint8_t kMapSosiPos = 0x01, kMapFoldVar = 0x02;
constexpr uint8_t kEditRequired = 0x01, kEditHex = 0x02, kEditFold = 0x04, kEditSosi = 0x08;
constexpr uint8_t kNumCurrency = 0x01, kNumSeparator = 0x02, kNumZero = 0x04;
// Stands for a variable without an edit order. No stored order can produce it, because
// addOccurrence sign-extends the 16-bit value: a stored 0x8000 becomes 0xFFFF8000.
constexpr uint32_t kNoEditOrder = 0x8000;

// Stored colour, highlighting and intensity codes to the model's codes.
constexpr uint8_t kColors[] = {8, 3, 1, 2, 4, 5, 6, 7};
constexpr uint8_t kHilites[] = {4, 1, 2, 3};
constexpr uint8_t kIntensities[] = {1, 2, 3};
// A stored code is an index into the table, and one past its end gives `other`. With kColors, 0
// gives 8, 2 gives 1, and 8 or more gives the caller's 9.
template <size_t N>
uint8_t mapCode(const uint8_t (&table)[N], uint8_t stored, uint8_t other) {
  return stored < N ? table[stored] : other;
}

// The field's type (TYPE NUM) is its own bit; the DATA numeric attribute only
// restricts what a terminal accepts and leaves the field a character field.
uint8_t fieldDataType(const MapField* f) {
  // The order of the tests is the precedence: a field with both the DBCS and the mixed bit gets 2,
  // and the numeric type counts only when neither is set.
  if (f->flags & kFlagDbcs) return 2;
  if (f->flags & kFlagMixed) return 4;
  if (f->attributes & kAttrNumericType) return 5;
  return 1;
}

// Null both for a field without the variable flag and for a flagged field that has no descriptor
// record; the map's constructor makes a constant field of either.
const MapFieldVar* descriptorOf(const MapField* f) {
  return (f->flags & kFlagVariable) ? f->variable.get() : nullptr;
}

AString unitCount(uint64_t n) { return AString(static_cast<unsigned long>(n)); }
AString signedCount(int64_t n) { return AString(static_cast<long>(n)); }

// The field chain is checked before the map exists, so a looping one stops the
// run without a half-built map in any list.
AString checkedMapName(const YrbMapMemberDefinition* m) {
  // Called in the base initializer of Tvl_Map, which is what puts the check ahead of every other
  // step. A null member gives an empty name, and a member without an expanded part has no chain to
  // check.
  AString name = text(m ? m->member.name : nullptr);
  if (auto* part = m ? static_cast<const ExpandedMap*>(m->member.part) : nullptr)
    checkChain(part->fields.get(), modYRBMBMAP, name);
  return name;
}
}  // namespace

// ---- fields ----------------------------------------------------------------------

Tvl_MapField::Tvl_MapField(const MapField* f, ABoolean variable) : isVariable(variable) {
  bytes = f->bytes;
  row = f->row;
  column = f->column;
  isNumeric = (f->attributes & kAttrNumeric) != 0;
  fill = (f->attributes & kAttrFill) != 0;
  enter = (f->attributes & kAttrEnter) != 0;
  detect = (f->attributes & kAttrDetect) != 0;
  mdt = (f->attributes & kAttrMdt) != 0;
  cursor = (f->attributes & kAttrCursor) != 0;
  // The text starts as blanks over the whole field, so it has exactly `bytes` characters even when
  // the initial text is short or missing.
  std::string s(bytes, ' ');
  // DBCS blanks are written in pairs; with an odd length the last byte keeps its single-byte
  // space. The copy through memcpy keeps the blank's two bytes in their order in memory.
  if (f->flags & kFlagDbcs) {
    uint16_t blank = env.DbcsBlank();
    char b[2];
    std::memcpy(b, &blank, 2);
    for (size_t i = 0; i + 1 < s.size(); i += 2) s.replace(i, 2, b, 2);
  }
  if (f->textLength != 0 && f->text.get()) {
    // The initial text stands at its offset within the field; the field keeps its length.
    std::string initial = lengthText(f->text.get(), f->textLength).str();
    // Text that runs past the field is cut: with 10 bytes, an offset of 3 and 9 characters of
    // text, the first 7 characters replace positions 3 to 9. An offset at or beyond the field's
    // end drops the text.
    size_t at = f->leading;
    if (at < s.size()) s.replace(at, std::min(initial.size(), s.size() - at), initial, 0, s.size() - at);
  }
  text = AString(std::move(s));
  dataType = fieldDataType(f);
  // The fallback codes 9, 5 and 4 appear in none of the tables' values, so an unknown stored code
  // stays distinct from the known ones.
  color = mapCode(kColors, f->color, 9);
  hilite = mapCode(kHilites, f->hilite, 5);
  intensity = mapCode(kIntensities, f->intensity, 4);
  // Each side has its own bit in the sum, so left (8) and under (1) together give 9, and no
  // outline gives 0.
  outline = ((f->flags & kFlagOutlineOver) ? 4 : 0) | ((f->flags & kFlagOutlineUnder) ? 1 : 0) |
            ((f->flags & kFlagOutlineRight) ? 2 : 0) | ((f->flags & kFlagOutlineLeft) ? 8 : 0);
  // Autoskip is tested first and wins over the protected attribute; a field with neither gets 2.
  protection = (f->flags & kFlagAutoskip) ? 3 : (f->attributes & kAttrProtected) ? 1 : 2;
}

Tvl_MapVarOcc::Tvl_MapVarOcc(const MapField* f, Tvl_MapVariable* owner, uint32_t mapRows, uint32_t mapCols)
    : Tvl_MapField(f, 1), variable(owner) {
  // The data begins after the attribute byte; past the last column it goes on
  // in the next row, past the last row in the first.
  column += 1;
  // On a map of 24 rows and 80 columns, a field at row 24, column 80 moves to column 81, wraps to
  // column 1 of row 25, and from there to row 1. The position lists sort by this moved place, not
  // by that of the attribute byte.
  if (column > mapCols) {
    column = 1;
    row += 1;
    if (row > mapRows) row = 1;
  }
  const MapFieldVar* d = descriptorOf(f);
  index = d ? d->index : 0;
}

// ---- variables -------------------------------------------------------------------

namespace {
constexpr const char* kMessageVariable = "QYWMSG";
}  // namespace

// The length, name and description come from the first field met with this name; later fields of
// the same name only add occurrences. A missing descriptor gives an empty name and no decimals.
Tvl_MapVariable::Tvl_MapVariable(const MapFieldVar* d, const MapField* f, uint8_t type, Tvl_Map* map)
    : Tvl_ItemInstance(type, f->bytes, d ? d->decimals : 0, 0, d ? fieldText(d->desc) : AString(), 1, 1,
                       d ? fieldText(d->name) : AString(), map) {
  // The map's fold setting is only the default: addOccurrence replaces it when the variable has
  // map edits.
  foldField = map ? map->foldVar : 0;
  // The message variable is always placed the same way, whatever its edits say.
  if (tvlName() == kMessageVariable) justify = 3;
  if (d) {
    // Only the kinds 2 to 4 are taken over as they stand; any other value becomes 5.
    uint8_t kind = d->workingSpace[0];
    editType = (kind >= 2 && kind <= 4) ? kind : 5;
  }
  // This runs before addOccurrence has read any edits, so the trace shows the messages, limits and
  // edit order still at their defaults.
  if (Module::tracing(6)) dump();
}

Tvl_MapVariable::~Tvl_MapVariable() {
  // Both lists hold the same occurrences, so they are deleted through `positions` alone; deleting
  // through both would free them twice.
  for (auto* n = seqFirst<Tvl_MapVarOcc*>(positions); n; n = n->nextNode()) delete n->element;
  RunNodes::forget(positions);
  RunNodes::forget(occurrences);
}

Tvl_MapVarOcc* Tvl_MapVariable::addOccurrence(const MapField* f, uint32_t mapRows, uint32_t mapCols) {
  auto* occ = new Tvl_MapVarOcc(f, this, mapRows, mapCols);
  const MapFieldVar* d = descriptorOf(f);
  // Only an occurrence with index 0 or 1 sets the variable's edit data. Those with a higher index
  // just join the two lists, whatever edits their own descriptors carry.
  if (occ->index == 0 || occ->index == 1) {
    // The stored order is read as a signed 16-bit number and widened, so 0xFFFF becomes 4294967295
    // and, compared as unsigned, comes after all the small orders.
    editOrder = d ? static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(d->editOrder))) : kNoEditOrder;
    if (const MapEdits* e = d ? d->mapEdits.get() : nullptr) {
      msgNum_invalid = static_cast<int16_t>(e->invalidMsg);
      msgNum_minInput = static_cast<int16_t>(e->minInputMsg);
      msgNum_req = static_cast<int16_t>(e->requiredMsg);
      msgNum_edit = static_cast<int16_t>(e->editMsg);
      minInputLen = e->minInput;
      fillChar = static_cast<char>(e->fillChar);
      // A zero byte (3) is kept apart from an unknown letter (4); the sign below is coded in the
      // same way, with L and T as its letters.
      justify = e->justify == 'L' ? 1 : e->justify == 'R' ? 2 : e->justify == 0 ? 3 : 4;
      editRtnName = fieldText(e->editRoutine);
      dateFormat = fieldText(e->dateForm);
      reqValidInput = (e->flags & kEditRequired) != 0;
      useHexEdit = (e->flags & kEditHex) != 0;
      foldField = (e->flags & kEditFold) != 0;
      useSOSIedit = (e->flags & kEditSosi) != 0;
      // The assignment above has overwritten the 3 set in the constructor, so it is restored here.
      if (tvlName() == kMessageVariable) justify = 3;
    }
    const MapNumEdits* ne = d ? d->numEdits.get() : nullptr;
    // Numeric edits count only for a field of numeric type; for others the record is passed over
    // and the defaults stay.
    if (ne && (f->attributes & kAttrNumericType)) {
      msgNum_range = static_cast<int16_t>(ne->rangeMsg);
      sign = ne->sign == 'L' ? 1 : ne->sign == 'T' ? 2 : ne->sign == 0 ? 3 : 4;
      minValue = fieldText(ne->rangeLow);
      maxValue = fieldText(ne->rangeHigh);
      hasCurrSymb = (ne->flags & kNumCurrency) != 0;
      hasNumSep = (ne->flags & kNumSeparator) != 0;
      useZeroEdit = (ne->flags & kNumZero) != 0;
      // The constructor took the decimals from the first field met, which need not be the
      // occurrence with index 0 or 1, so they are set again here in the item's core.
      setDecimals(d->decimals);
    }
  }
  // The same occurrence goes into two lists with separate nodes: `occurrences` runs by index and
  // `positions` by place on the map, and the two orders can differ.
  insertSortedBy(occurrences, runNode(occ),
                                 [](const Tvl_MapVarOcc* a, const Tvl_MapVarOcc* b) { return a->index > b->index; });
  insertSortedBy(positions, runNode(occ), afterByPosition);
  return occ;
}

void Tvl_MapVariable::dump() const {
  Module& m = modYRBMBMPV.get();
  m.traceLine(AString("Tvl_MapVariable ") + tvlName());
  m.traceLine("========Tvl_MapVariable::dump()========");
  auto line = [&](const char* label, const AString& value) { m.traceLine(AString(label) + "(" + value + ")"); };
  line("dataType", unitCount(dataType()));
  line("occurs", signedCount(occurs()));
  line("editType", unitCount(editType));
  line("editOrder", unitCount(editOrder));
  line("msgNum_range", signedCount(msgNum_range));
  line("sign", unitCount(sign));
  line("minValue", minValue);
  line("maxValue", maxValue);
  line("hasCurrSymb", unitCount(hasCurrSymb));
  line("hasNumSep", unitCount(hasNumSep));
  line("useZeroEdit", unitCount(useZeroEdit));
  line("msgNum_minInput", signedCount(msgNum_minInput));
  line("msgNum_invalid", signedCount(msgNum_invalid));
  line("msgNum_req", signedCount(msgNum_req));
  line("msgNum_edit", signedCount(msgNum_edit));
  // A NUL fill character is traced as empty, so that no NUL gets into the trace line.
  line("fillChar", fillChar ? AString(fillChar) : AString());
  line("justify", unitCount(justify));
  line("editRtnName", editRtnName);
  line("dateFormat", dateFormat);
  line("reqValidInput", unitCount(reqValidInput));
  line("useHexEdit", unitCount(useHexEdit));
  line("foldField", unitCount(foldField));
  line("useSOSIedit", unitCount(useSOSIedit));
  line("minInputLen", unitCount(minInputLen));
}

// ---- maps ------------------------------------------------------------------------

Tvl_Map::Tvl_Map(const AString& name, const AString& group) : Tvl_PartSymbol(name), grpName(group) {
  insertSorted();
}

Tvl_Map::Tvl_Map(const YrbMapMemberDefinition* m) : Tvl_PartSymbol(checkedMapName(m)) {
  if (m) {
    myMod = ModDateTime(text(m->member.date), text(m->member.time));
    grpName = text(m->mapGroupName);
    definitionFlag = m->definitionFlag;
  }
  // A member without an expanded part still gives a map with its name, group and dates, which is
  // entered in the lists without any fields.
  if (auto* part = m ? static_cast<const ExpandedMap*>(m->member.part) : nullptr) {
    helpMapName = fieldText(part->helpMap);
    helpKey = part->helpKey;
    // The size has to be known before the field loop, as addOccurrence wraps positions by it.
    sizeRows = part->mapLines;
    sizeCols = part->mapColumns;
    startPosRow = part->startLine;
    startPosCol = part->startColumn;
    SOSIhasPos = (part->flags & kMapSosiPos) != 0;
    foldVar = (part->flags & kMapFoldVar) != 0;
    for (uint8_t key : part->bypassKeys)
      if (key) seqAppend<uint8_t>(bypassKeys, key);
    for (const MapField* f = part->fields.get(); f; f = f->next.get()) {  // checked above
      const MapFieldVar* d = descriptorOf(f);
      Tvl_MapField* added;
      if (!d) {
        auto* c = new Tvl_MapConst(f);
        insertSortedBy(constFields, runNode(c), afterByPosition);
        added = c;
      } else {
        // One variable field with an edit order of its own is enough to clear the default order
        // for the whole map.
        if (d->editOrder != 0) defaultEditOrder = 0;
        // The name decides whether a field starts a new variable or is a further occurrence of one
        // already made, so three fields of the same name give one variable with three occurrences.
        Tvl_MapVariable* v = findMapVariable(fieldText(d->name));
        if (!v) {
          v = new Tvl_MapVariable(d, f, fieldDataType(f), this);
          // The variable goes into two lists: `variables` holds it as a plain symbol, while
          // `ownedVariables_` keeps its type and is the one searched by name and used for
          // deletion.
          modelState().runNodes.append<Tvl_Symbol>(variables, v);
          modelState().runNodes.append(ownedVariables_, v);
        }
        Tvl_MapVarOcc* occ = v->addOccurrence(f, sizeRows, sizeCols);
        insertSortedBy(varOccurrences, runNode(occ), afterByPosition);
        added = occ;
      }
      insertSortedBy(fields, runNode(added), afterByPosition);
    }
    // The place in the device table is the device code itself, and a nonzero entry means that the
    // map supports it.
    for (Enum_Device v = 0; v < sizeof part->devices; ++v)
      if (part->devices[v]) seqAppend<Tvl_Device*>(devices, new Tvl_Device(v));
  }
  if (Module::tracing(6)) dump();
  insertSorted();
}

Tvl_Map::~Tvl_Map() {
  // Constants and variables are deleted first, and each variable deletes its own occurrences.
  // `fields` and `varOccurrences` only refer to those objects, so just their nodes are given up
  // below.
  for (auto* n = seqFirst<Tvl_MapConst*>(constFields); n; n = n->nextNode()) delete n->element;
  for (auto* n = seqFirst<Tvl_MapVariable*>(ownedVariables_); n; n = n->nextNode()) delete n->element;
  for (auto* n = seqFirst<Tvl_Device*>(devices); n; n = n->nextNode()) delete n->element;
  seqFreeAll<uint8_t>(bypassKeys);
  seqFreeAll<Tvl_Device*>(devices);
  RunNodes::forget(variables);
  RunNodes::forget(ownedVariables_);
  RunNodes::forget(fields);
  RunNodes::forget(constFields);
  RunNodes::forget(varOccurrences);
  seqFreeAll<Tvl_MapVariable*>(editOrderVariables);
}

namespace {
// The NUL between the parts keeps keys apart that would otherwise run together, such as group "AB"
// with name "C" and group "A" with name "BC".
std::string groupAndName(const AString& group, const AString& name) {
  std::string key = group.str();
  key += '\0';
  key += name.str();
  return key;
}
}  // namespace

void Tvl_Map::insertSorted() {
  ModelState& s = modelState();
  s.mapOrder.insert(s.maps, new seqnode<Tvl_Map*>(this), tvlName().str());
  // Equal names keep creation order in the list, so the first made is the first found.
  s.mapsByGroupAndName.emplace(groupAndName(grpName, tvlName()), this);
}

// Both the group and the name must match exactly; otherwise the result is null.
Tvl_Map* Tvl_Map::find(const AString& name, const AString& group) {
  auto& index = modelState().mapsByGroupAndName;
  auto it = index.find(groupAndName(group, name));
  return it == index.end() ? nullptr : it->second;
}

Tvl_MapVariable* Tvl_Map::findMapVariable(const AString& name) const {
  for (auto* n = seqFirst<Tvl_MapVariable*>(ownedVariables_); n; n = n->nextNode())
    if (n->element->tvlName() == name) return n->element;
  return nullptr;
}

// Compares the generated names of the maps of all groups with this map's own name. The map counts
// itself when its generated name is its own name, which is why a conflict takes two matches.
ABoolean Tvl_Map::hasNameConflict() const {
  int count = 0;
  for (auto* n = seqFirst<Tvl_Map*>(modelState().maps); n; n = n->nextNode())
    if (n->element->genName() == tvlName()) ++count;
  return count >= 2;
}

// Traces only single values; the lists of fields, variables, devices and bypass keys are left out.
void Tvl_Map::dump() const {
  Module& m = modYRBMBMAP.get();
  m.traceLine(AString("Tvl_Map ") + tvlName());
  m.traceLine("========Tvl_Map::dump()========");
  auto line = [&](const char* label, const AString& value) { m.traceLine(AString(label) + "(" + value + ")"); };
  line("grpName", grpName);
  line("helpMapName", helpMapName);
  line("helpKey", unitCount(helpKey));
  line("startPosRow", unitCount(startPosRow));
  line("startPosCol", unitCount(startPosCol));
  line("sizeRows", unitCount(sizeRows));
  line("sizeCols", unitCount(sizeCols));
  line("SOSIhasPos", unitCount(SOSIhasPos));
  line("foldVar", unitCount(foldVar));
  line("myMod.date", myMod.date);
  line("myMod.time", myMod.time);
  line("foundTranCode", unitCount(foundTranCode));
  line("hasVars", unitCount(hasVars));
  line("hasGroupEdit", unitCount(hasGroupEdit));
  line("hasQYWMSG", unitCount(hasQYWMSG));
  line("needsQywconv", unitCount(needsQywconv));
  line("isFloatMap", unitCount(isFloatMap));
  line("isConversed", unitCount(isConversed));
  line("isPrintMap", unitCount(isPrintMap));
  line("usedAsOutputParm", unitCount(usedAsOutputParm));
  line("sizeOfVars", unitCount(sizeOfVars));
}
