// Writers of data items and records.
#include <cstdio>
#include <cstring>
#include <string>

#include "export_internal.h"

namespace esfx {
namespace {

// Turns one expanded data item or record into tagged keyword records, handed to the writer in the
// order they must appear in the output. writeDte and writeRcd are the entry points: they take
// name, date and time from the writer and the rest from the expanded structure, and both reach
// uiProperties through properties. Optional parts hang on node chains that are searched by kind,
// and the node's data is then cast, so a kind constant and its cast must stay paired. Free text
// bypasses the writer's pending record, so each text block flushes its opening tag first and sets
// its end tag afterwards.
constexpr uint16_t kNodeRecordUi = 0;
constexpr uint16_t kNodeUiItem = 1;
constexpr uint16_t kNodeUiProperties = 2;
constexpr uint16_t kNodeEditTable = 3;
constexpr uint16_t kNodeLinkData = 5;
constexpr uint16_t kNodeUiInitial = 7;
constexpr uint8_t kOrgUserInterface = 7;

// Bit 0 alone is not enough: the type must also be 7 or 8, so flags 1 with type 5 still gives the
// "no" text.
const char* evenSql(const ItemDefinition& d) { return yesNo((d.flags & 1) && (d.type == 7 || d.type == 8)); }

// Gives the bytes written so far, or 0 when the stream cannot tell. The record waiting in
// w.pending is not counted, and the callers rely on that.
uint32_t position(EsfWriter& w) {
  long p = std::ftell(w.stream);
  return p < 0 ? 0 : static_cast<uint32_t>(p);
}

// The table node can be absent or of another kind, so the kind is checked before its data is read
// as an EditTable.
const EditTable* editTableOf(const GenEdits* gen) {
  if (gen == nullptr) return nullptr;
  const ModelInfoNode* n = gen->tableNode.get();
  return n != nullptr && n->kind == kNodeEditTable ? reinterpret_cast<const EditTable*>(n->data.get()) : nullptr;
}

// A null ui is allowed: generic edits, numeric edits and edit table are then null as well, and
// uiProperties is still called.
void properties(EsfWriter& w, const UIProperties* ui, uint32_t dataType) {
  const GenEdits* gen = ui != nullptr ? ui->genericEdits.get() : nullptr;
  const NumEdits* num = ui != nullptr ? ui->numericEdits.get() : nullptr;
  uiProperties(w, ui, gen, editTableOf(gen), num, dataType);
}

// Writes the UI block of one record item. dataType is the type the item takes over, or negative
// when there is none yet.
void uiItemBlock(EsfWriter& w, const ExpandedRcd& rcd, const RecordItem& item, const UIItem& ui,
                 const RecordUIData* recordUi, int dataType) {
  recordf(w, ":UIPROP    UITYPE    = %-s", text(aszUIType, ui.uiType));
  bool inputType = ui.uiType == 1 || ui.uiType == 3;
  // The edit order needs both bit 0 of the record's UI flags and a UI type of 1 or 3; without a
  // record UI node it is left out.
  if (recordUi != nullptr && (recordUi->flags & 1) && inputType)
    recordf(w, "           EDITORDR  = %03u", ui.editOrder);
  if (item.occurs > 1 && !empty(ui.occursFrom))
    recordf(w, "           OCCURSFR  = %-s", copyName(field(ui.occursFrom)).c_str());
  if (item.occurs > 1 && ui.uiType >= 1 && ui.uiType <= 3 && !empty(ui.selectionIndex))
    recordf(w, "           SELINDEX  = %-s", copyName(field(ui.selectionIndex)).c_str());
  // The last node of the kind is taken here and for the initial text below, so a later duplicate
  // wins over an earlier one.
  const ModelInfoNode* linkNode = findNode(ui.nodes, kNodeLinkData, true);
  if (const auto* link = linkNode != nullptr ? reinterpret_cast<const LinkData*>(linkNode->data.get()) : nullptr) {
    recordf(w, ":LINKDATA  PROGRAM   = %-s", copyName(field(link->program)).c_str());
    if (!empty(link->firstUi)) recordf(w, "           FIRSTUI   = %-s", copyName(field(link->firstUi)).c_str());
    recordf(w, "           NEWWIN    = %-s", yesNo(link->flags & 1));
    for (const LinkParm* p = link->parms.get(); p != nullptr; p = p->next.get()) {
      recordf(w, ":LINKPARM  NAME      = %-s", copyName(field(p->name)).c_str());
      if (p->valueItem) {
        // The value is quoted and its apostrophes doubled so that it stays one quoted token: O'K
        // becomes 'O''K'.
        std::string e = encode(linkedText(p->valueItem, p->valueItemLength), kEsfQuote | kEsfDoubleApostrophes);
        record(w, format("           VALUEITM  = %-s", e.c_str()));
      }
    }
  }
  const ModelInfoNode* initialNode = findNode(ui.nodes, kNodeUiInitial, true);
  const auto* initial = initialNode != nullptr ? reinterpret_cast<const UIInitial*>(initialNode->data.get()) : nullptr;
  if (initial != nullptr && initial->text) {
    recordf(w, ":INITIAL.");
    // Text lines go straight to the stream, so the waiting :INITIAL. must be written now or it
    // would come after its own text. The endTag call then replaces it in the pending record;
    // otherwise it would be written twice.
    flushPending(w);
    textLines(w, linkedText(initial->text, initial->length), 0);
    endTag(w, ":EINITIAL.");
  }
  // A SHARED item has no definition of its own: it uses the type of the latest
  // NONSHARED item, and before one its properties are left out.
  if (dataType >= 0) properties(w, ui.properties.get(), static_cast<uint32_t>(dataType));
  (void)rcd;
  recordf(w, ":EUIPROP.");
}

}  // namespace

void writeDte(EsfWriter& w, const ExpandedDte& dte) {
  const ItemDefinition& d = dte.definition;
  recordf(w, ":ITEM      NAME      = %-s", copyName(w.memberName).c_str());
  // Storing the :ITEM record has just pushed the one before it to the stream, so this is the
  // offset at which the :ITEM line will begin.
  w.itemStart = position(w);
  recordf(w, "           DATE      = '%-10s' TIME = '%-8s' TYPE = %-4s", w.memberDate, w.memberTime,
          text(aszDataTypes, d.type));
  recordf(w, "           BYTES     = %05u      DECIMALS = %02u     EVENSQL = %-3s", d.bytes, d.decimals, evenSql(d));
  if (!empty(d.desc)) description(w, field(d.desc));
  mapEdits(w, dte.mapEdits.get(), dte.numEdits.get(), d.type, false);
  const ModelInfoNode* uiNode = findNode(dte.nodes, kNodeUiProperties);
  if (uiNode != nullptr) {
    recordf(w, ":UIPROP.");
    properties(w, reinterpret_cast<const UIProperties*>(uiNode->data.get()), d.type);
    recordf(w, ":EUIPROP.");
  }
  modelInfo(w, dte.nodes);
  recordf(w, ":EITEM.");
  // The blank record pushes :EITEM. out of the pending record, so the end position taken next lies
  // just behind that line.
  record(w, " ");
  w.itemEnd = position(w);
}

void writeRcd(EsfWriter& w, const ExpandedRcd& rcd) {
  recordf(w, ":RECORD    NAME      = %-s", copyName(w.memberName).c_str());
  recordf(w, "           DATE      = '%-10s'        TIME = '%-8s'", w.memberDate, w.memberTime);
  recordf(w, "           ORG       = %-s", text(aszRcdOrg, rcd.org));
  if (!empty(rcd.key)) recordf(w, "           KEY       = %-s", copyName(field(rcd.key)).c_str());
  // One field serves two keywords; bit 0 of the record's flags decides which of them names it.
  if (!empty(rcd.redefines))
    recordf(w, (rcd.flags & 1) ? "           ALTSPEC   = %-s" : "           REDEFREC  = %-s",
            copyName(field(rcd.redefines)).c_str());
  if (!empty(rcd.fileName)) recordf(w, "           FILENAME  = %-s", copyName(field(rcd.fileName)).c_str());
  if (!empty(rcd.varLength)) recordf(w, "           VARLENTH  = %-s", copyName(field(rcd.varLength)).c_str());
  if (!empty(rcd.numOccurs)) recordf(w, "           NUMOCCUR  = %-s", copyName(field(rcd.numOccurs)).c_str());
  recordf(w, "           USAGE     = %-s", text(aszDefined, (rcd.flags >> 1) & 1));
  const ModelInfoNode* uiNode = findNode(rcd.nodes, kNodeRecordUi);
  const auto* recordUi = uiNode != nullptr ? reinterpret_cast<const RecordUIData*>(uiNode->data.get()) : nullptr;
  if (recordUi != nullptr) {
    if (!empty(recordUi->submitValue))
      recordf(w, "           SBMITVAL  = %-s", copyName(field(recordUi->submitValue)).c_str());
    if (recordUi->recordHelp) {
      recordf(w, ":RCDHELP.");
      flushPending(w);
      textLines(w, linkedText(recordUi->recordHelp, recordUi->recordHelpLength), 0);
      endTag(w, ":ERCDHELP.");
    }
    if (recordUi->title) {
      recordf(w, ":TITLE.");
      flushPending(w);
      // Only the first line of the title is written, whereas the help text above keeps all its
      // lines.
      textLines(w, linkedText(recordUi->title, recordUi->titleLength), 0, false);
      endTag(w, ":ETITLE.");
    }
  }
  for (const SqlTable* t = rcd.sqlTables.get(); t != nullptr; t = t->next.get()) {
    if (!empty(t->tableId)) {
      std::string e = encode(trimmedField(t->tableId), kEsfQuote | kEsfDoubleApostrophes);
      // Index 0 holds the opening quote, so index 1 is the first character of the table id: ':TAB'
      // becomes '?TAB'.
      if ((t->flags & 1) && e.size() > 1) e[1] = '?';
      record(w, format(":SQLTABLE  TABLEID   = %-s", e.c_str()));
    }
    recordf(w, "           TBLNHVAR  = %-3s", yesNo(t->flags & 1));
    if (!empty(t->label)) {
      // The import takes one character less than the field holds and pads
      // the rest with blanks, so the pad is dropped; an all-blank label is
      // written as it is.
      std::string label = trimmedField(t->label);
      if (label.empty()) label = field(t->label);
      recordf(w, "           LABEL     = %-s", encode(label, kEsfQuote | kEsfDoubleApostrophes).c_str());
    }
  }
  if (rcd.joinLength != 0 && rcd.join) {
    recordf(w, ":JOINCON   HOSTVAR   = '?'.");
    flushPending(w);
    // Statement mode turns the first host variable mark into "?", which is the mark the :JOINCON
    // record has just declared.
    textLines(w, linkedText(rcd.join, rcd.joinLength), kEsfStatementMode);
    endTag(w, ":EJOINCON.");
  }
  if (rcd.prologLength != 0 && rcd.prolog) prolog(w, linkedText(rcd.prolog, rcd.prologLength));
  // Stays -1 until an item brings its own definition. For a shared item, one of type 5 and another
  // shared item, the UI blocks get -1, 5 and 5.
  int latestType = -1;
  for (const RecordItem* item = rcd.items.get(); item != nullptr; item = item->next.get()) {
    recordf(w, ":RECDITEM  NAME      = %s", copyName(field(item->name)).c_str());
    // Level and occurrence count share one record, so both are left out for level 0 and for a
    // record with SQL tables.
    if (item->level != 0 && !rcd.sqlTables)
      recordf(w, "           LEVEL     = %02u             OCCURS = %05u", item->level, item->occurs);
    recordf(w, "           USAGE     = %s", text(aszDefined, item->flags & 1));
    const ItemDefinition* d = item->definition.get();
    // Both conditions are needed: a set flag without a definition writes no type and leaves
    // latestType as it was.
    if ((item->flags & 1) && d != nullptr) {
      latestType = d->type;
      recordf(w, esfUpper != 0 ? "           TYPE      = %-4s " : "           TYPE      = %-4s  ",
              text(aszDataTypes, d->type));
      recordf(w, "           BYTES     = %05u", d->bytes);
      recordf(w, "           DECIMALS  = %02u             EVENSQL = %s", d->decimals, evenSql(*d));
      if (!empty(d->desc)) description(w, field(d->desc));
    }
    if (const ItemSqlColumn* col = item->sqlColumn.get()) {
      if (!empty(col->columnName)) {
        std::string e = encode(field(col->columnName), kEsfQuote | kEsfDoubleApostrophes);
        record(w, format("           COLNAME   = %s", e.c_str()));
      }
      if (col->dataCode != 0) recordf(w, "           DATACODE  = %03u", col->dataCode);
      recordf(w, "           READONLY  = %-3s             KEY  = %s", yesNo(col->flags & 1), yesNo(col->flags & 2));
    }
    if (rcd.org == kOrgUserInterface) {
      // The item's UI node is used only under organization 7; elsewhere it is passed over even
      // when present.
      const ModelInfoNode* n = findNode(item->uiNode, kNodeUiItem);
      if (n != nullptr && n->data)
        uiItemBlock(w, rcd, *item, *reinterpret_cast<const UIItem*>(n->data.get()), recordUi, latestType);
    }
  }
  modelInfo(w, rcd.nodes);
  recordf(w, ":ERECORD.");
  // Moves :ERECORD. to the stream; the blank record itself waits until the next record or flush.
  record(w, " ");
}

}  // namespace esfx
