// Definition parts for the model's tests and benchmark: a small builder writes
// the flat form (records at their stored sizes, links as offsets from the
// buffer's start) and the part library's codec expands it, as a loaded member
// would be.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "zvqcmn40.h"

// Builds definition parts byte by byte and has the codec turn them into the structures a test
// reads. A spec struct describes the part; a flat function appends a zeroed and filled head, then
// its child records, and patches links between them by offset; a build function passes the bytes
// to expand. The head has to be added first: it then occupies offset 0, so no child can lie there
// and 0 can mean "no link" throughout. Chained records hold the link to their successor at their
// own offset 0, which is why chain code links at field 0.
class FlatPart {
 public:
  // Appends the stored bytes of a record; answers its offset.
  template <class T>
  uint32_t add(const T& record, size_t stored = sizeof(T)) {
    // The offset is taken before the buffer grows. Records follow each other without padding, so
    // one that comes after a text of odd length starts at an odd offset. `stored` may cut the end
    // of the struct but must not exceed sizeof(T), since the copy reads that many bytes from it.
    uint32_t at = static_cast<uint32_t>(bytes_.size());
    bytes_.resize(at + stored);
    std::memcpy(bytes_.data() + at, &record, stored);
    return at;
  }
  // Adds no terminator and no length; the caller stores the length in the owning record, or
  // appends a zero byte itself where one is needed.
  uint32_t addText(const std::string& text) {
    uint32_t at = static_cast<uint32_t>(bytes_.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return at;
  }
  // Sets the 4-byte link at `field` of the record at `record` to `target`.
  void link(uint32_t record, size_t field, uint32_t target) {
    // Writes into the buffer, not into the caller's struct, so the record must have been added
    // before. The copy by bytes also works at offsets that are not aligned for a 4-byte value.
    std::memcpy(bytes_.data() + record + field, &target, 4);
  }
  void set32(uint32_t record, size_t field, uint32_t value) { link(record, field, value); }

  // The expanded part; null when the codec refuses the bytes.
  template <class Head>
  Head* expand(uint32_t (*get)(Head**, void*)) const {
    // The codec works on a copy, so the builder's own bytes stay as they are and can be expanded
    // again. The copy is released whether or not the codec accepts it.
    void* block = CmnMalloc(static_cast<uint32_t>(bytes_.size()));
    std::memcpy(block, bytes_.data(), bytes_.size());
    Head* out = nullptr;
    uint32_t rc = get(&out, block);
    CmnFree(block);
    return rc == kCmnOk ? out : nullptr;
  }
  const std::vector<char>& bytes() const { return bytes_; }

 private:
  std::vector<char> bytes_;
};

template <class T>
T zeroed() {
  // Links and lengths that a builder does not set stay 0, which reads as absent.
  T value;
  std::memset(static_cast<void*>(&value), 0, sizeof value);
  return value;
}

template <size_t N>
void setName(char (&field)[N], const std::string& text) {
  // The rest of the field is filled with zeros, and a longer text is cut. In a field of 8 bytes a
  // name of 4 letters is followed by 4 zeros, while a name of 8 letters or more fills it and
  // leaves no terminator.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N));
}

inline ItemDefinition definition(uint8_t type, uint16_t bytes, uint8_t decimals = 0, bool evenSql = false,
                                 const std::string& desc = "") {
  auto d = zeroed<ItemDefinition>();
  d.type = type;
  d.bytes = bytes;
  d.decimals = decimals;
  d.flags = evenSql ? 1 : 0;
  setName(d.desc, desc);
  return d;
}

// One field of a record or table part.
struct FieldSpec {
  std::string name;
  uint8_t level = 3;
  // When false, `def` is ignored and the record's definition link stays 0.
  bool local = true;  // carries its own definition
  ItemDefinition def = definition(1, 10);
  // Decides alone whether a column record is written; with 0, sqlColumn and sqlColumnFlags have no
  // effect.
  uint16_t sqlCode = 0;  // 0: no SQL column
  std::string sqlColumn;
  uint8_t sqlColumnFlags = 0;  // 0x01 read-only, 0x02 key
  // Gates the fields below that belong to the interface, so uiType, editRoutine, occursFrom and
  // initial are dropped when it is false.
  bool ui = false;  // a user-interface node
  uint8_t uiType = 0;
  uint32_t editOrder = 0;
  std::string editRoutine;
  // Written only together with a non-empty editRoutine, as the flags live in the edits record.
  uint8_t editFlags = 0;
  std::string occursFrom;
  std::string initial;  // empty: no initial values
  uint16_t occurs = 1;
};

// Appends the fields as a chain; answers the first record's offset (0: none).
inline uint32_t addFields(FlatPart& f, const std::vector<FieldSpec>& fields, bool table = false) {
  // Offset 0 stands for "none" in both variables, so the part must already hold its head when this
  // runs; otherwise the first field would land at 0 and be lost to the chain.
  uint32_t first = 0, previous = 0;
  for (const FieldSpec& s : fields) {
    auto r = zeroed<RecordItem>();
    r.occurs = s.occurs;
    r.level = s.level;
    setName(r.name, s.name);
    r.flags = s.local ? 1 : 0;
    uint32_t at = f.add(r, kRecordItemStored);
    if (previous) f.link(previous, 0, at);
    if (!first) first = at;
    previous = at;
    // The definition is appended while the arguments are evaluated, before link asks for the
    // buffer's address, so growth of the buffer cannot leave link with an old address.
    if (s.local) f.link(at, offsetof(RecordItem, definition), f.add(s.def));
    // Table columns end here: SQL and interface settings in their specs are ignored.
    if (table) continue;
    if (s.sqlCode) {
      auto c = zeroed<ItemSqlColumn>();
      c.dataCode = s.sqlCode;
      setName(c.columnName, s.sqlColumn);
      c.flags = s.sqlColumnFlags;
      f.link(at, offsetof(RecordItem, sqlColumn), f.add(c));
    }
    // The interface data hangs two links deep: the field points to a node of kind 1, and the node
    // points to the UIItem. Edits and initial values are then linked from the UIItem, not from the
    // field.
    if (s.ui) {
      auto ui = zeroed<UIItem>();
      ui.editOrder = s.editOrder;
      ui.uiType = s.uiType;
      setName(ui.occursFrom, s.occursFrom);
      uint32_t uiAt = f.add(ui);
      auto node = zeroed<ModelInfoNode>();
      node.kind = 1;
      uint32_t nodeAt = f.add(node);
      f.link(nodeAt, offsetof(ModelInfoNode, data), uiAt);
      f.link(at, offsetof(RecordItem, uiNode), nodeAt);
      if (!s.editRoutine.empty()) {
        auto props = zeroed<UIProperties>();
        uint32_t propsAt = f.add(props);
        auto edits = zeroed<GenEdits>();
        setName(edits.editFunction, s.editRoutine);
        edits.flags = s.editFlags;
        f.link(propsAt, offsetof(UIProperties, genericEdits), f.add(edits));
        f.link(uiAt, offsetof(UIItem, properties), propsAt);
      }
      if (!s.initial.empty()) {
        auto init = zeroed<UIInitial>();
        init.length = static_cast<uint32_t>(s.initial.size());
        uint32_t initAt = f.add(init);
        f.link(initAt, offsetof(UIInitial, text), f.addText(s.initial));
        // Initial values get a node of their own, kind 7, in the UIItem's node list; that node
        // leads to the UIInitial, which holds length and text link.
        auto n7 = zeroed<ModelInfoNode>();
        n7.kind = 7;
        uint32_t n7At = f.add(n7);
        f.link(n7At, offsetof(ModelInfoNode, data), initAt);
        f.link(uiAt, offsetof(UIItem, nodes), n7At);
      }
    }
  }
  return first;
}

struct RecordSpec {
  uint8_t org = 3;
  uint8_t flags = 0;  // bit 0 ALTSPEC, bit 1 NONSHARED
  // Names longer than their field in the part are cut by setName without a message.
  std::string redefines, fileName, key, varLength, numOccurs;
  std::string prolog;
  std::vector<FieldSpec> fields;
  std::vector<std::pair<std::string, bool>> sqlTables;  // name, host variable
};

inline FlatPart flatRecord(const RecordSpec& s) {
  FlatPart f;
  auto head = zeroed<ExpandedRcd>();
  head.org = s.org;
  head.flags = s.flags;
  setName(head.redefines, s.redefines);
  setName(head.fileName, s.fileName);
  setName(head.key, s.key);
  setName(head.varLength, s.varLength);
  setName(head.numOccurs, s.numOccurs);
  uint32_t h = f.add(head);
  // Length and link are set together or not at all, so an empty prolog leaves both at 0.
  if (!s.prolog.empty()) {
    f.set32(h, offsetof(ExpandedRcd, prologLength), static_cast<uint32_t>(s.prolog.size()));
    f.link(h, offsetof(ExpandedRcd, prolog), f.addText(s.prolog));
  }
  // With no fields addFields answers 0, and the link then says that there are no items.
  f.link(h, offsetof(ExpandedRcd, items), addFields(f, s.fields));
  uint32_t previous = 0;
  for (auto& [name, host] : s.sqlTables) {
    auto t = zeroed<SqlTable>();
    setName(t.tableId, name);
    t.flags = host ? 1 : 0;
    uint32_t at = f.add(t, 75);
    // The first record is hooked into the head's field and each later one into offset 0 of its
    // predecessor. With tables at offsets 300 and 375, the head's sqlTables becomes 300 and the
    // four bytes at 300 become 375. The other chains in these builders are made the same way.
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedRcd, sqlTables), at);
    previous = at;
  }
  return f;
}
inline ExpandedRcd* buildRecord(const RecordSpec& s) { return flatRecord(s).expand(&CmnGetExpandedRcd); }

struct TableSpec {
  uint8_t tabType = 1;
  uint8_t flags = 0;
  // Without it no options record is written, and typeUse and optFlags are ignored.
  bool genOpts = false;
  uint8_t typeUse = 0, optFlags = 0;
  std::vector<FieldSpec> columns;
  // The data rows. The stored chain begins with the default row that the import
  // keeps as the template of new rows; flatTable writes it ahead of these, as the
  // import does, whenever the table has contents.
  std::vector<std::string> rows;
  bool contents = false;  // a contents block even without data rows: the default row alone
};

// The default row of the columns, as the import makes it: numeric cells a blank
// and zeros, all other cells blanks, separated by TAB.
inline std::string defaultTableRow(const std::vector<FieldSpec>& columns) {
  std::string row;
  for (const FieldSpec& c : columns) {
    if (!row.empty()) row += '\t';
    const uint16_t width = c.def.bytes;
    const bool numeric = c.def.type == 0 || (c.def.type >= 5 && c.def.type <= 8);
    // A column of type 5 with 4 bytes gives a blank and "000"; one of type 1 with 3 bytes gives
    // three blanks. The width test keeps width - 1u from wrapping round to a huge count when the
    // width is 0.
    if (numeric && width > 0)
      row += ' ' + std::string(width - 1u, '0');
    else
      row += std::string(width, ' ');
  }
  return row;
}

inline FlatPart flatTable(const TableSpec& s) {
  FlatPart f;
  auto head = zeroed<ExpandedTbl>();
  head.tabType = s.tabType;
  head.flags = s.flags;
  uint32_t h = f.add(head);
  if (s.genOpts) {
    auto o = zeroed<TableGenOpts>();
    o.typeUse = s.typeUse;
    o.flags = s.optFlags;
    f.link(h, offsetof(ExpandedTbl, genOpts), f.add(o));
  }
  f.link(h, offsetof(ExpandedTbl, columns), addFields(f, s.columns, true));
  // Data rows bring the contents block by themselves; the flag matters only when there are none.
  if (!s.rows.empty() || s.contents) {
    uint32_t c = f.add(zeroed<TableContents>());
    f.link(h, offsetof(ExpandedTbl, contents), c);
    uint32_t previous = 0;
    // Two data rows therefore give three stored rows, and the first of them is built from the
    // column definitions, not from the spec's rows.
    std::vector<std::string> chain{defaultTableRow(s.columns)};
    chain.insert(chain.end(), s.rows.begin(), s.rows.end());
    for (const std::string& row : chain) {
      auto r = zeroed<ContentsRow>();
      r.rowLength = static_cast<uint32_t>(row.size());
      uint32_t at = f.add(r, 16);
      f.link(at, offsetof(ContentsRow, row), f.addText(row));
      // This chain starts at the contents block `c`, not at the head, as the rows belong to that
      // block.
      f.link(previous ? previous : c, previous ? 0 : offsetof(TableContents, rows), at);
      previous = at;
    }
  }
  return f;
}
inline ExpandedTbl* buildTable(const TableSpec& s) { return flatTable(s).expand(&CmnGetExpandedTbl); }

struct PsbRecordSpec {
  uint8_t type;
  std::string dbName, segment, parent, ikey;
};

inline ExpandedPsb* buildPsb(const std::vector<PsbRecordSpec>& records) {
  FlatPart f;
  // The head carries no values of its own here; an empty list gives a part with no entries.
  uint32_t h = f.add(zeroed<ExpandedPsb>());
  uint32_t previous = 0;
  for (const auto& s : records) {
    auto e = zeroed<PsbEntry>();
    e.pcbType = s.type;
    setName(e.dbName, s.dbName);
    setName(e.segment, s.segment);
    setName(e.parent, s.parent);
    setName(e.ikey, s.ikey);
    // The second argument is the stored size of the entry; what the struct holds beyond it is not
    // written.
    uint32_t at = f.add(e, 45);
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedPsb, entries), at);
    previous = at;
  }
  return f.expand(&CmnGetExpandedPsb);
}

struct SsaSpec {
  bool continuation = false;
  std::string codes{}, segment{};
  uint8_t relOp = 0, boolOp = 0;
  // The value is cut to the width of compareValue when it is longer.
  std::string field{}, value{};
};

inline ExpandedFun* buildProcessWithSsas(const std::vector<SsaSpec>& ssas) {
  FlatPart f;
  uint32_t h = f.add(zeroed<ExpandedFun>());
  uint32_t previous = 0;
  for (const auto& s : ssas) {
    auto r = zeroed<FunSsa>();
    r.continuation = s.continuation ? 1 : 0;
    setName(r.commandCodes, s.codes);
    setName(r.segmentName, s.segment);
    r.relOp = s.relOp;
    r.boolOp = s.boolOp;
    setName(r.segmentField, s.field);
    // Goes through setName like the names, so a short value is followed by zeros, not blanks.
    setName(r.compareValue, s.value);
    uint32_t at = f.add(r, 140);
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedFun, ssas), at);
    previous = at;
  }
  return f.expand(&CmnGetExpandedFun);
}

inline FlatPart flatItem(const ItemDefinition& d) {
  FlatPart f;
  auto head = zeroed<ExpandedDte>();
  // The definition is embedded in the head, so unlike a field's definition it needs no record and
  // no link.
  head.definition = d;
  f.add(head);
  return f;
}
inline ExpandedDte* buildItem(const ItemDefinition& d) { return flatItem(d).expand(&CmnGetExpandedDte); }

// A statement-group part: the head of a process part with its statement text
// and description.
inline ExpandedFun* buildStmtGroup(const std::string& text, const std::string& desc) {
  FlatPart f;
  auto head = zeroed<ExpandedFun>();
  setName(head.desc, desc);
  uint32_t h = f.add(head);
  // Only the text before is ever set; with an empty text both lengths stay 0, and the part counts
  // as one without logic.
  if (!text.empty()) {
    uint32_t at = f.addText(text);
    f.set32(h, offsetof(ExpandedFun, beforeLength), static_cast<uint32_t>(text.size()));
    f.link(h, offsetof(ExpandedFun, before), at);
  }
  return f.expand(&CmnGetExpandedFun);
}

// An application part: head fields, call parameters, additional records and
// tables, and table options.
struct ApplSpec {
  uint8_t type = 0, execMode = 0, helpKey = 0, flags = 0;
  uint8_t bypassKeys[5] = {0, 0, 0, 0, 0};
  std::string workStor, mapGroup, helpGroup, firstMap, msgTable, psb, firstUi, prolog;
  std::vector<std::pair<uint8_t, std::string>> callParms;  // {type, name}
  std::vector<std::pair<uint8_t, std::string>> tabRecs;    // {type (1 table), name}
  std::vector<std::pair<std::string, uint8_t>> tableOptions;  // {name, option byte}
  std::vector<std::string> mainProcs;
};

inline FlatPart flatAppl(const ApplSpec& s) {
  FlatPart f;
  auto head = zeroed<ExpandedApp>();
  head.type = s.type;
  head.execMode = s.execMode;
  head.helpKey = s.helpKey;
  head.flags = s.flags;
  std::memcpy(head.bypassKeys, s.bypassKeys, 5);
  setName(head.workStor, s.workStor);
  setName(head.mapGroup, s.mapGroup);
  setName(head.helpGroup, s.helpGroup);
  setName(head.firstMap, s.firstMap);
  setName(head.msgTable, s.msgTable);
  setName(head.psb, s.psb);
  setName(head.firstUi, s.firstUi);
  uint32_t h = f.add(head);
  if (!s.prolog.empty()) {
    uint32_t at = f.addText(s.prolog);
    f.set32(h, offsetof(ExpandedApp, prologLength), static_cast<uint32_t>(s.prolog.size()));
    f.link(h, offsetof(ExpandedApp, prolog), at);
  }
  // `previous` must go back to 0 before each list. Otherwise the first record of the next list
  // would be linked behind the last one of this list, and the head's own link for it would stay
  // empty.
  uint32_t previous = 0;
  for (const auto& [type, name] : s.callParms) {
    auto r = zeroed<AppCallParm>();
    r.type = type;
    setName(r.name, name);
    uint32_t at = f.add(r);
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedApp, callParms), at);
    previous = at;
  }
  previous = 0;
  for (const auto& [type, name] : s.tabRecs) {
    auto r = zeroed<AppTabRec>();
    r.type = type;
    setName(r.name, name);
    uint32_t at = f.add(r);
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedApp, tabRecs), at);
    previous = at;
  }
  previous = 0;
  for (const auto& [name, option] : s.tableOptions) {
    auto r = zeroed<AppGenTable>();
    setName(r.name, name);
    r.flags = option;
    uint32_t at = f.add(r);
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedApp, genTables), at);
    previous = at;
  }
  previous = 0;
  for (const auto& name : s.mainProcs) {
    auto r = zeroed<AppMainFun>();
    setName(r.name, name);
    // Stores the record up to its working space, which is not part of the flat form.
    uint32_t at = f.add(r, offsetof(AppMainFun, workingSpace));
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedApp, mainFuns), at);
    previous = at;
  }
  return f;
}
inline ExpandedApp* buildAppl(const ApplSpec& s) { return flatAppl(s).expand(&CmnGetExpandedApp); }

// A map-group part with its areas, in stored order.
struct AreaSpec {
  uint8_t device;
  uint16_t rows, columns, startRow, startColumn;
};
inline FlatPart flatMapGroup(const std::vector<AreaSpec>& areas) {
  FlatPart f;
  // The head stays zeroed, as the areas are all that this builder describes.
  uint32_t h = f.add(zeroed<ExpandedGrp>());
  uint32_t previous = 0;
  for (const auto& a : areas) {
    auto r = zeroed<GroupArea>();
    r.device = a.device;
    r.rows = a.rows;
    r.columns = a.columns;
    r.startRow = a.startRow;
    r.startColumn = a.startColumn;
    uint32_t at = f.add(r);
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedGrp, areas), at);
    previous = at;
  }
  return f;
}
inline ExpandedGrp* buildMapGroup(const std::vector<AreaSpec>& areas) {
  return flatMapGroup(areas).expand(&CmnGetExpandedGrp);
}

// A process part: head fields, parameters {kind, flags, item type} and an SQL
// clause chain of the given length.
struct ProcessSpec {
  std::string desc, object, errorRoutine;
  uint8_t option = 0;
  struct Parm {
    uint8_t kind, flags, itemType;
    std::string name;
    uint16_t bytes = 10;
    uint8_t decimals = 0;
  };
  std::vector<Parm> parms;
  std::vector<Parm> storage;  // kind 1 item, 2 record
  // returnDef takes effect only when this is true.
  bool hasReturn = false;
  ItemDefinition returnDef = definition(5, 7, 2);
  int sqlClauses = 0;  // empty clauses
  std::vector<std::pair<uint8_t, std::string>> sqlTexts;  // {clause code, text} after them
  bool sqlOptions = false;
  uint8_t sqlFlags = 0, sqlModel = 0;
  // Written with the flags and the model into the options record, so it needs sqlOptions as well.
  std::string updateProcess;
};
inline FlatPart flatProcess(const ProcessSpec& s) {
  FlatPart f;
  auto head = zeroed<ExpandedFun>();
  head.option = s.option;
  setName(head.desc, s.desc);
  setName(head.object, s.object);
  setName(head.errorRoutine, s.errorRoutine);
  uint32_t h = f.add(head);
  // Parameters and storage use the same record type and differ in the head field where their chain
  // starts. `previous` is declared inside the loop, so the second list begins a chain of its own.
  for (auto [list, chain] : {std::pair{&s.parms, offsetof(ExpandedFun, parms)},
                             std::pair{&s.storage, offsetof(ExpandedFun, storage)}}) {
    uint32_t previous = 0;
    for (const auto& p : *list) {
      // The definition comes before its parameter in the buffer; the order is free, because links
      // are offsets from the start.
      uint32_t def = f.add(definition(p.itemType, p.bytes, p.decimals));
      auto r = zeroed<FunParm>();
      r.kind = p.kind;
      r.flags = p.flags;
      setName(r.name, p.name);
      uint32_t at = f.add(r);
      f.link(at, offsetof(FunParm, definition), def);
      f.link(previous ? previous : h, previous ? 0 : chain, at);
      previous = at;
    }
  }
  if (s.hasReturn) {
    uint32_t def = f.add(s.returnDef);
    uint32_t at = f.add(zeroed<FunReturn>());
    f.link(at, offsetof(FunReturn, definition), def);
    f.link(h, offsetof(ExpandedFun, returnValue), at);
  }
  uint32_t previous = 0;
  for (int i = 0; i < s.sqlClauses; ++i) {
    uint32_t at = f.add(zeroed<FunSqlClause>(), 16 + 1);
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedFun, sqlClauses), at);
    previous = at;
  }
  // `previous` carries over from the loop above, so these clauses continue the same chain: with
  // sqlClauses 2 and one text, the text is the third clause.
  for (const auto& [code, text] : s.sqlTexts) {
    auto c = zeroed<FunSqlClause>();
    c.clause = code;
    c.clauseLength = static_cast<uint32_t>(text.size());
    uint32_t at = f.add(c, 16 + 1);
    // Here a zero byte follows the text, and clauseLength does not count it: a text of 5
    // characters has length 5 and takes 6 bytes.
    f.link(at, offsetof(FunSqlClause, clauseText), f.addText(text + std::string(1, '\0')));
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedFun, sqlClauses), at);
    previous = at;
  }
  if (s.sqlOptions) {
    auto o = zeroed<FunIoOptions>();
    o.flags = s.sqlFlags;
    o.model = s.sqlModel;
    setName(o.updateFunction, s.updateProcess);
    f.link(h, offsetof(ExpandedFun, ioOptions), f.add(o));
  }
  return f;
}
inline ExpandedFun* buildProcess(const ProcessSpec& s) { return flatProcess(s).expand(&CmnGetExpandedFun); }

// A map part: head numbers, bypass keys, devices and its fields in stored order;
// a field with a variable name carries a variable descriptor (and edits when
// asked).
struct MapFieldSpec {
  uint16_t row = 1, column = 1, bytes = 5;
  uint8_t flags = 0, attributes = 0, color = 0, hilite = 0, intensity = 0;
  std::string text = {};
  uint16_t leading = 0;
  // When empty, everything below that describes the variable, its edits and its numeric edits is
  // ignored.
  std::string variable = {};  // empty: no variable record
  int16_t index = 0, editOrder = 0;
  uint8_t decimals = 0;
  bool edits = false;
  uint8_t justify = 0, editFlags = 0, fillChar = 0;
  int16_t editMsg = 0;
  // Gates sign, numFlags, low and high, independently of `edits`.
  bool numEdits = false;
  uint8_t sign = 0, numFlags = 0;
  std::string low = {}, high = {};
  // The edit kind the development environment stores with the variable (2
  // built-in, 3 table, 4 statement group) and the edit routine's name; a
  // routine brings the edits record.
  uint8_t editKind = 0;
  std::string editRoutine = {};
};
struct MapSpec {
  uint16_t rows = 24, columns = 80, startRow = 0, startColumn = 0;
  uint8_t helpKey = 0, flags = 0;
  std::vector<uint8_t> bypass = {};
  std::vector<uint8_t> devices = {};
  std::string helpMap = {};
  std::vector<MapFieldSpec> fields = {};
};
inline FlatPart flatMap(const MapSpec& s) {
  FlatPart f;
  auto head = zeroed<ExpandedMap>();
  head.mapLines = s.rows;
  head.mapColumns = s.columns;
  head.startLine = s.startRow;
  head.startColumn = s.startColumn;
  head.helpKey = s.helpKey;
  head.flags = s.flags;
  // Keys past the fifth are dropped, as the head has room for five.
  for (size_t i = 0; i < s.bypass.size() && i < 5; ++i) head.bypassKeys[i] = s.bypass[i];
  // Each entry is used as an index into the head's device flags, so it must be below the length of
  // that array; naming a device twice changes nothing.
  for (uint8_t d : s.devices) head.devices[d] = 1;
  setName(head.helpMap, s.helpMap);
  uint32_t h = f.add(head);
  uint32_t previous = 0;
  for (const auto& fs : s.fields) {
    auto r = zeroed<MapField>();
    r.row = fs.row;
    r.column = fs.column;
    r.bytes = fs.bytes;
    r.flags = fs.flags;
    r.attributes = fs.attributes;
    r.color = fs.color;
    r.hilite = fs.hilite;
    r.intensity = fs.intensity;
    r.leading = fs.leading;
    r.textLength = static_cast<uint32_t>(fs.text.size());
    uint32_t at = f.add(r, offsetof(MapField, workingSpace));
    f.link(previous ? previous : h, previous ? 0 : offsetof(ExpandedMap, fields), at);
    // The field joins the chain before its variable is looked at, so a constant field that skips
    // the rest of the loop still has its place in the order.
    previous = at;
    if (!fs.text.empty()) f.link(at, offsetof(MapField, text), f.addText(fs.text));
    if (fs.variable.empty()) continue;
    auto v = zeroed<MapFieldVar>();
    v.index = fs.index;
    // A negative order keeps its bit pattern: -1 is stored as 65535. The same holds for editMsg
    // below.
    v.editOrder = static_cast<uint16_t>(fs.editOrder);
    v.decimals = fs.decimals;
    setName(v.name, fs.variable);
    uint32_t var = f.add(v, offsetof(MapFieldVar, workingSpace));
    f.link(at, offsetof(MapField, variable), var);
    // A routine name alone is enough to bring the record; justify, flags and the others are then
    // stored with their defaults.
    if (fs.edits || !fs.editRoutine.empty()) {
      auto e = zeroed<MapEdits>();
      setName(e.editRoutine, fs.editRoutine);
      e.justify = fs.justify;
      e.flags = fs.editFlags;
      e.fillChar = fs.fillChar;
      e.editMsg = static_cast<uint16_t>(fs.editMsg);
      f.link(var, offsetof(MapFieldVar, mapEdits), f.add(e));
    }
    if (fs.numEdits) {
      auto n = zeroed<MapNumEdits>();
      n.sign = fs.sign;
      n.flags = fs.numFlags;
      setName(n.rangeLow, fs.low);
      setName(n.rangeHigh, fs.high);
      f.link(var, offsetof(MapFieldVar, numEdits), f.add(n));
    }
  }
  return f;
}
// The edit kinds live in memory only: they are set on the expanded part, field
// by field in stored order.
inline void setEditKinds(ExpandedMap* map, const MapSpec& s) {
  // Walks specs and fields in step, which works because flatMap writes one field record per spec,
  // in order. A null map, as expand gives on refusal, ends the loop at once.
  MapField* field = map ? map->fields.get() : nullptr;
  for (const auto& fs : s.fields) {
    if (!field) break;
    if (MapFieldVar* v = field->variable.get()) v->workingSpace[0] = fs.editKind;
    field = field->next.get();
  }
}
inline ExpandedMap* buildMap(const MapSpec& s) {
  ExpandedMap* map = flatMap(s).expand(&CmnGetExpandedMap);
  // Has to follow the expansion, because the flat variable record stops before the working space
  // that holds the kind.
  setEditKinds(map, s);
  return map;
}
