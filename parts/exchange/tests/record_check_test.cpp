// The record check and the check of an SQL row item, called directly on record
// parts built by code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using esf::LineNode;
using esf::SqlTableImport;
using esf_test::Messages;

// build() stores the value as it is and branches only on SQLROW, whose items get a column node,
// and USERINTERFACE, which gets a record data node.
enum : uint8_t { INDEXED = 0, SERIAL = 2, WORKSTOR = 3, HQUSEG = 5, SQLROW = 6, USERINTERFACE = 7 };
// The values count on from BIN, so CHA is 1 and UNICODE is 9. SHARED is never stored: build()
// tests for it and leaves the definition out.
enum : uint8_t { BIN = 0, CHA, DBCS, HEX, MIX, NUM, NUMC, PACK, PACF, UNICODE, SHARED = 0xFF };
// NONE is never stored either; an item with it gets no user-interface node at all.
enum : uint8_t { NONE = 0, INPUT = 1, OUTPUT = 2, SUBMIT = 4 };

// Plain description of one record item, turned into the linked import structures by build(). The
// defaults describe an item that passes the check, so a test sets only what it is about.
struct Item {
  std::string name;
  int level = 3;
  uint8_t type = CHA;  // SHARED: no definition of its own
  uint16_t bytes = 4;
  uint16_t dataCode = 0;
  // Must not be empty by default: an empty column name draws 1178 and is replaced by the item
  // name.
  std::string columnName = "C";
  uint8_t columnFlags = 0;  // 0x01 READONLY
  uint8_t uiType = NONE;    // NONE: no user-interface node
  // 0 counts as missing, which is reported only when the record's editOrder flag is on.
  uint32_t editOrder = 0;
  std::string selectionIndex, occursFrom;
  int occurs = 1;
  uint8_t decimals = 0;
  bool signEdit = false;  // numeric edits with a SIGN in the user-interface node
};

struct Table {
  std::string id, label;
  uint8_t flags = 0;  // 0x01 TBLNHVAR
};

// Description of a whole record. submit and editOrder reach the record only for USERINTERFACE,
// since build() writes them into the data node that it makes for that organization.
struct Record {
  uint8_t org = SERIAL;
  std::vector<Item> items;
  std::vector<Table> tables;
  std::string key, numOccurs, redefines, varLength, submit;
  bool altSpec = false, editOrder = false;
  std::string join;
};

// Turns a Record into the linked structures and parse state that the checks read, then runs them.
// rcd and lineChain belong to the latest build(), and item() and table() look only there. Tests
// with several cases call fresh() first and build() second, because build() writes into the state.
class RecordCheck : public esf_test::CheckFixture {
 protected:
  ExpandedRcd* build(const Record& r, const char* partName = "R1") {
    rcd = make<esf::RecordImport>();
    ExpandedRcd& head = rcd->stored;
    head.org = r.org;
    // The names are copied without a terminator and without a length check: each must fit its
    // field, and the bytes after it stay as make() left them.
    std::memcpy(head.key, r.key.data(), r.key.size());
    std::memcpy(head.numOccurs, r.numOccurs.data(), r.numOccurs.size());
    std::memcpy(head.redefines, r.redefines.data(), r.redefines.size());
    std::memcpy(head.varLength, r.varLength.data(), r.varLength.size());
    if (r.altSpec) head.flags |= esf::kRecordAltSpec;
    if (r.org == USERINTERFACE) {
      auto* data = make<RecordUIData>();
      std::memcpy(data->submitValue, r.submit.data(), r.submit.size());
      data->flags = r.editOrder ? 1 : 0;
      auto* node = make<ModelInfoNode>();
      // The node's data pointer is untyped, so kind tells what it points to: 0 for the record's
      // own data here, 1 for the data of an item below.
      node->kind = 0;
      node->data.set(reinterpret_cast<char*>(data));
      head.nodes.set(node);
    }
    RecordItem* lastItem = nullptr;
    LineNode* lastLine = nullptr;
    // Cleared so that a record without items hands the checks a null chain instead of the lines of
    // the record built before it.
    lineChain = nullptr;
    uint32_t line = 0;
    for (const Item& k : r.items) {
      auto* item = make<RecordItem>();
      std::memcpy(item->name, k.name.data(), k.name.size());
      item->level = static_cast<uint8_t>(k.level);
      item->occurs = static_cast<uint16_t>(k.occurs);
      // A shared item keeps a null definition and a clear 0x01 flag; the two are set together or
      // not at all.
      if (k.type != SHARED) {
        auto* core = make<esf::ItemCoreImport>();
        core->stored.type = k.type;
        core->stored.bytes = k.bytes;
        core->stored.decimals = k.decimals;
        item->definition.set(&core->stored);
        item->flags = 0x01;
      }
      if (r.org == SQLROW) {
        auto* column = make<ItemSqlColumn>();
        column->dataCode = k.dataCode;
        std::memcpy(column->columnName, k.columnName.data(), k.columnName.size());
        column->flags = k.columnFlags;
        item->sqlColumn.set(column);
      }
      if (k.uiType != NONE) {
        auto* ui = make<UIItem>();
        ui->uiType = k.uiType;
        ui->editOrder = k.editOrder;
        std::memcpy(ui->selectionIndex, k.selectionIndex.data(), k.selectionIndex.size());
        std::memcpy(ui->occursFrom, k.occursFrom.data(), k.occursFrom.size());
        auto* props = make<UIProperties>();
        if (k.signEdit) {
          auto* num = make<NumEdits>(sizeof(NumEdits) + 1);
          num->sign = 'L';
          props->numericEdits.set(num);
        }
        ui->properties.set(props);
        auto* node = make<ModelInfoNode>();
        node->kind = 1;
        node->data.set(reinterpret_cast<char*>(ui));
        item->uiNode.set(node);
      }
      auto* lineNode = make<LineNode>();
      lineNode->line = line += 10;
      if (lastItem == nullptr) head.items.set(item);
      else lastItem->next.set(item);
      if (lastLine == nullptr) lineChain = lineNode;
      else lastLine->next.set(lineNode);
      lastItem = item;
      lastLine = lineNode;
    }
    SqlTable* lastTable = nullptr;
    // Tables are numbered from 100, apart from the item lines as long as a record has fewer than
    // ten items.
    uint32_t tableLine = 100;
    for (const Table& t : r.tables) {
      auto* table = make<SqlTableImport>();
      std::memcpy(table->stored.tableId, t.id.data(), t.id.size());
      std::memcpy(table->stored.label, t.label.data(), t.label.size());
      table->stored.flags = t.flags;
      table->line = tableLine++;
      // The chain links the stored parts, while the line sits beside them in the enclosing
      // SqlTableImport. A table therefore has to be made as a SqlTableImport, not as a bare
      // SqlTable.
      if (lastTable == nullptr) head.sqlTables.set(&table->stored);
      else lastTable->next.set(&table->stored);
      lastTable = &table->stored;
    }
    // Remembered for TearDown(), because a test may build several records and each can own a join
    // text.
    records.push_back(rcd);
    if (!r.join.empty()) {
      // The join text belongs to the record: the SQL check may replace it.
      auto* text = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(r.join.size() + 1)));
      std::memcpy(text, r.join.data(), r.join.size());
      text[r.join.size()] = '\0';
      head.join.set(text);
      // The length counts the terminator: "A.X = 'OPEN" has 11 characters and gives 12.
      head.joinLength = static_cast<uint32_t>(r.join.size() + 1);
      // The line under which a message about the join text is expected;
      // JoinConditionGoesToTheSqlCheck looks for this 7.
      state()->joinWords[0] = 7;
    }
    // The part name is padded with blanks, not terminated. Filling the whole field first keeps the
    // end of a longer earlier name from staying behind. The REDEFREC case relies on this name
    // being R1.
    std::memset(env()->status->partName, ' ', sizeof env()->status->partName);
    std::memcpy(env()->status->partName, partName, std::strlen(partName));
    // The check functions are not given the record as an argument, so it has to be in the state
    // before they are called.
    state()->memberRecords[0] = rcd;
    state()->partKind = kEsfMemberKindRecord;
    return &head;
  }
  // Returns the result code of the record check: 0 also when only warnings were filed, 8 after an
  // error, 20 when a message could not be stored.
  uint32_t check(const Record& r) {
    build(r);
    return QYWUTY4R(env(), 1, 3, lineChain, &hostMark);
  }
  // Counts from 0 and returns null past the end of the chain. The tests use the result without
  // testing it, so the index must exist.
  RecordItem* item(size_t n) const {
    RecordItem* i = rcd->stored.items.get();
    while (n-- > 0 && i != nullptr) i = i->next.get();
    return i;
  }
  SqlTable* table(size_t n) const {
    SqlTable* t = rcd->stored.sqlTables.get();
    while (n-- > 0 && t != nullptr) t = t->next.get();
    return t;
  }

  // The join text is freed through the record, since the check may have put another text there
  // than the one build() allocated. This reads the records of all builds, so it has to run before
  // the base class tears down.
  void TearDown() override {
    for (esf::RecordImport* r : records)
      if (r->stored.join) CmnFree(r->stored.join.get());
    CheckFixture::TearDown();
  }

  esf::RecordImport* rcd = nullptr;
  std::vector<esf::RecordImport*> records;
  LineNode* lineChain = nullptr;
  // Passed to the checks by address. JoinConditionTakesTheRewrittenText changes it for each of its
  // cases.
  uint8_t hostMark = '@';
};

Item named(const std::string& name, int level = 3) {
  Item i;
  i.name = name;
  i.level = level;
  return i;
}
Item input(const std::string& name, uint32_t editOrder) {
  Item i = named(name);
  i.uiType = INPUT;
  i.editOrder = editOrder;
  return i;
}
Item column(const std::string& name, uint8_t type, uint16_t bytes, uint16_t dataCode) {
  Item i = named(name);
  i.type = type;
  i.bytes = bytes;
  i.dataCode = dataCode;
  return i;
}
// Lets a row of a case table hold a record that needs several assignments. The change starts from
// the defaults, so the organization is SERIAL unless it is set.
template <typename F>
Record with(F change) {
  Record r;
  change(r);
  return r;
}

TEST_F(RecordCheck, RecordRules) {
  struct Case {
    const char* what;
    Record record;
    uint32_t result;
    Messages messages;
    std::vector<unsigned> lines;
  } const cases[] = {
      {"NUMOCCUR item followed by a top-level item", with([](Record& r) {
         r.numOccurs = "N";
         r.items = {named("N"), named("A"), named("B")};
       }),
       0, {}, {}},
      {"NUMOCCUR item is the last top-level item", with([](Record& r) {
         r.numOccurs = "N";
         // B has level 5 and so lies below N. No level 3 item follows N, and there is nothing that
         // could occur N times.
         r.items = {named("A"), named("N"), named("B", 5)};
       }),
       8, {"1114"}, {0}},
      {"NUMOCCUR names no item", with([](Record& r) {
         r.numOccurs = "X";
         r.items = {named("A")};
       }),
       8, {"1113 NUMOCCUR"}, {0}},
      {"the occurring item is a filler", with([](Record& r) {
         r.numOccurs = "N";
         r.items = {named("N"), named("*")};
       }),
       8, {"1115"}, {0}},
      {"NUMOCCUR of an ALTSPEC record is not walked", with([](Record& r) {
         // X names no item, so looking it up would give 1113 as in the case above; the empty
         // message list shows that the lookup is skipped.
         r.numOccurs = "X";
         r.altSpec = true;
       }),
       0, {}, {}},
      {"REDEFREC names the record itself", with([](Record& r) { r.redefines = "R1"; }), 8, {"1116"}, {0}},
      {"ALTSPEC with items", with([](Record& r) {
         r.altSpec = true;
         r.items = {named("A")};
       }),
       8, {"1118"}, {0}},
      {"ALTSPEC with SQL tables", with([](Record& r) {
         r.org = SQLROW;
         r.altSpec = true;
         r.tables = {{"T", "L1"}};
       }),
       8, {"1117"}, {0}},
      {"77 outside WORKSTOR", with([](Record& r) { r.items = {named("A", 77)}; }), 8, {"1171"}, {10}},
      {"77 occurring in WORKSTOR", with([](Record& r) {
         r.org = WORKSTOR;
         Item a = named("A", 77);
         // Level 77 itself is accepted in WORKSTOR, so 1171 does not appear; only the occurs value
         // of 2 is reported.
         a.occurs = 2;
         r.items = {a};
       }),
       8, {"1169"}, {10}},
      {"HQUSEG item name with a hyphen", with([](Record& r) {
         r.org = HQUSEG;
         r.items = {named("A-B")};
       }),
       8, {"1308 NAME    "}, {10}},
      {"HQUSEG KEY too long", with([](Record& r) {
         r.org = HQUSEG;
         // Nine characters. The texts expected with 1308 are padded with blanks to eight, as in
         // "KEY     ".
         r.key = "ABCDEFGHI";
         r.items = {named("A")};
       }),
       8, {"1308 KEY     "}, {0}},
      {"SQLROW KEY naming no item", with([](Record& r) {
         r.org = SQLROW;
         // The message 1124 is only a warning: the result stays 0, unlike an unknown NUMOCCUR
         // name, which ends with 8.
         r.key = "K";
         r.items = {named("A")};
       }),
       0, {"1124"}, {0}},
      {"item definition check on the item's line", with([](Record& r) { r.items = {named("A"), column("B", NUM, 19, 0)}; }),
       8, {"1168"}, {20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    EXPECT_EQ(check(c.record), c.result);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(lines(), c.lines);
  }
}

// The key names an existing item here, and it is still emptied in the stored record. QYWUTY44 then
// runs over the same record, to show that the emptied key is accepted.
TEST_F(RecordCheck, KeyOfAnSqlRowIsCleared) {
  Record r;
  r.org = SQLROW;
  r.key = "A";
  r.items = {named("A")};
  EXPECT_EQ(check(r), 0u);
  EXPECT_EQ(rcd->stored.key[0], '\0');
  EXPECT_EQ(QYWUTY44(env(), lineChain, &hostMark), 0u);
}

TEST_F(RecordCheck, OccurringItemIsFilledIn) {
  Record r;
  r.numOccurs = "N";
  // A1 has level 5 and belongs to A, so the last top-level item is B, and that name is stored.
  r.items = {named("N"), named("A"), named("A1", 5), named("B")};
  EXPECT_EQ(check(r), 0u);
  EXPECT_STREQ(rcd->stored.occurringItem, "B");
}

TEST_F(RecordCheck, DerivedLengthIsWrittenBackNeverTheBytes) {
  Record r;
  // PACK: 10 bytes could hold 19 digits and a sign, but the length written is 18. DBCS: 7 bytes
  // give 7 / 2 = 3 characters, and the byte count stays 7 instead of being rounded to 6.
  r.items = {column("A", PACK, 10, 0), column("B", DBCS, 7, 0)};
  EXPECT_EQ(check(r), 8u);  // 1240 for the odd length
  EXPECT_EQ(item(0)->definition->length, 18u);
  EXPECT_EQ(item(1)->definition->length, 3u);
  EXPECT_EQ(item(1)->definition->bytes, 7u);
}

TEST_F(RecordCheck, UserInterfaceRules) {
  // The edit order flag is on by default, so an item with a user-interface node and no number is
  // reported unless the case turns the flag off.
  auto ui = [](std::vector<Item> items, const std::string& submit = "", bool editOrder = true) {
    Record r;
    r.org = USERINTERFACE;
    r.items = std::move(items);
    r.submit = submit;
    r.editOrder = editOrder;
    return r;
  };
  Item submit = named("S");
  submit.uiType = SUBMIT;
  submit.type = NUM;
  Item index = input("I", 1);
  index.selectionIndex = "I";
  Item fromSubmit = input("F", 1);
  fromSubmit.occursFrom = "S";
  struct Case {
    const char* what;
    Record record;
    Messages messages;
    std::vector<unsigned> lines;
  } const cases[] = {
      {"EDITORDR 1, 2, 4", ui({input("A", 1), input("B", 2), input("C", 4)}), {"1213"}, {0}},
      {"EDITORDR 1, 2, 3", ui({input("A", 1), input("B", 2), input("C", 3)}), {}, {}},
      {"EDITORDR repeated", ui({input("A", 1), input("B", 1)}), {"1213"}, {20}},
      {"EDITORDR missing with the flag", ui({input("A", 0)}), {"1213"}, {10}},
      {"EDITORDR missing without the flag", ui({input("A", 0)}, "", false), {}, {}},
      // The set holds numbers up to 3999: a larger one is reported, and the
      // gap walk stops at the largest number it holds.
      {"EDITORDR 4000", ui({input("A", 1), input("B", 4000)}), {"1213"}, {20}},
      {"EDITORDR 3999 leaves a gap", ui({input("A", 3999)}), {"1213"}, {0}},
      {"SELINDEX of its own item", ui({index}), {"1128"}, {10}},
      {"submit item of a numeric type", ui({submit}), {"1126"}, {10}},
      {"SBMITVAL names an OCCURSFR", ui({named("S"), fromSubmit}, "S"), {"1127"}, {20}},
      {"SBMITVAL names no item", ui({named("A")}, "S"), {"1113 SBMITVAL"}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // The cases carry no result of their own, because each message in this table is an error. A
    // case that expects only a warning would need a result field.
    EXPECT_EQ(check(c.record), c.messages.empty() ? 0u : 8u);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(lines(), c.lines);
  }
}

TEST_F(RecordCheck, SharedUserInterfaceItemIsDescribedByAnEmptyDefinition) {
  // A CHA item then a shared item with numeric edits: the shared item must not
  // be judged as the CHA item before it (1228 would say it is not numeric).
  Record r;
  r.org = USERINTERFACE;
  Item own = named("A");
  Item shared = named("B");
  shared.type = SHARED;
  shared.uiType = OUTPUT;
  shared.signEdit = true;
  r.items = {own, shared};
  EXPECT_EQ(check(r), 0u);
  EXPECT_EQ(messages(), Messages{});
  EXPECT_TRUE(storing());
}

TEST_F(RecordCheck, SqlTables) {
  Record r;
  r.org = SQLROW;
  // Empty labels are filled in as T and a number, padded with blanks; the comparison reads five
  // characters to include the padding.
  r.tables = {{"A", ""}, {"B", ""}};
  EXPECT_EQ(check(r), 0u);
  EXPECT_EQ(std::string(table(0)->label, 5), "T1   ");
  EXPECT_EQ(std::string(table(1)->label, 5), "T2   ");

  fresh();
  // T2 is already taken by B, so C has to get T3.
  r.tables = {{"A", ""}, {"B", "T2"}, {"C", ""}};
  EXPECT_EQ(check(r), 0u);
  EXPECT_EQ(std::string(table(0)->label, 5), "T1   ");
  EXPECT_EQ(std::string(table(2)->label, 5), "T3   ");

  fresh();
  r.tables = {{"A", "L1"}, {"B", "L1  "}};
  EXPECT_EQ(check(r), 8u);
  EXPECT_EQ(messages(), (Messages{"1294 L1   |LABEL", "1294 L1   |LABEL"}));
  EXPECT_EQ(lines(), (std::vector<unsigned>{100, 101}));

  // A table name from a host variable: "?" becomes the host-variable mark.
  fresh();
  // Differs from hostMark, which is still '@'. The '#' expected in the table name shows that the
  // mark is taken from the parse state and not from the argument.
  esfParseState(env())->byte40 = '#';
  // All three start with flag 0x01. It survives on ?HOSTNAME, a "?" with no name after it draws
  // 1094, and PLAIN loses the flag because it has no mark.
  r.tables = {{"?HOSTNAME", "", 1}, {"?", "", 1}, {"PLAIN", "", 1}};
  EXPECT_EQ(check(r), 8u);
  EXPECT_EQ(messages(), Messages{"1094"});
  EXPECT_EQ(lines(), std::vector<unsigned>{101});
  EXPECT_EQ(std::string(table(0)->tableId), "#HOSTNAME");
  EXPECT_EQ(table(0)->flags & 1, 1);
  EXPECT_EQ(table(2)->flags & 1, 0);
}

TEST_F(RecordCheck, SqlRowColumns) {
  struct Case {
    const char* what;
    Item item;
    uint32_t result;  // of QYWUTY4I
    Messages messages;
    // The code expected after the check. An accepted 448 becomes 449 and 453 stays; a rejected
    // length leaves the code alone. DBCS lengths count characters: 254 bytes are 127 and pass with
    // 464, 256 bytes are 128 and do not.
    uint16_t dataCode;
  } const cases[] = {
      {"CHA 448 of 254", column("A", CHA, 254, 448), 0, {}, 449},
      {"CHA 448 of 255", column("A", CHA, 255, 448), 8, {"2042"}, 448},
      {"CHA 456 of 255", column("A", CHA, 255, 456), 0, {}, 457},
      {"CHA 453", column("A", CHA, 10, 453), 0, {}, 453},
      {"DBCS 464 of 127", column("A", DBCS, 254, 464), 0, {}, 465},
      {"DBCS 464 of 128", column("A", DBCS, 256, 464), 8, {"2042"}, 464},
      {"UNICODE 472 of 128", column("A", UNICODE, 256, 472), 0, {}, 473},
      {"HEX without DATACODE", column("HEXITEM", HEX, 4, 0), 8, {"1176 HEXITEM"}, 0},
      {"HEX 460", column("A", HEX, 4, 460), 4, {"1175"}, 460},
      {"HEX 500", column("A", HEX, 4, 500), 0, {}, 500},
      {"PACK with DATACODE", column("A", PACK, 4, 484), 4, {"1177"}, 0},
      {"NUM column", column("A", NUM, 4, 0), 8, {"1121"}, 0},
      {"filler column", column("*", CHA, 4, 0), 8, {"1120"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    Record r;
    r.org = SQLROW;
    r.items = {c.item};
    build(r);
    const uint32_t recordResult = QYWUTY4R(env(), 1, 3, lineChain, &hostMark);
    // The item check returns 4 for a warning, and the record check turns that into 0. An 8 is
    // passed on unchanged.
    EXPECT_EQ(recordResult, c.result == 4 ? 0u : c.result);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(item(0)->sqlColumn->dataCode, c.dataCode);
    // Called alone, the item carries the derived length the record check would
    // have written.
    fresh();
    // Built again because the first check may have changed the data code: a second pass over the
    // same item would start from 449 instead of 448.
    build(r);
    const uint8_t type = c.item.type;
    // Gives 127 for a DBCS item of 254 bytes, 8 for a HEX item of 4 bytes, and the byte count
    // itself for the other types.
    item(0)->definition->length = type == DBCS || type == UNICODE ? c.item.bytes / 2u
                                  : type == HEX                   ? c.item.bytes * 2u
                                                                  : c.item.bytes;
    const uint32_t line = 33;
    const uint8_t single = 0;
    EXPECT_EQ(QYWUTY4I(env(), item(0), &line, &single), c.result);
  }
}

TEST_F(RecordCheck, ColumnNames) {
  struct Case {
    const char* what;
    std::string name, before, after;
    uint8_t flags;
    bool multi;
    // A message does not stop the default from being stored. The filler gets "*" as its column
    // name, and that name is then checked too, hence 1178 followed by 1122.
    Messages messages;
  } const cases[] = {
      {"defaulted", "ITEM1", "", "ITEM1", 0, false, {"1178"}},
      {"defaulted for a filler", "*", "", "*", 0, false, {"1120", "1178", "1122"}},
      {"lower case raised", "A", "emp_no", "EMP_NO", 0, false, {}},
      {"quoted keeps its case", "A", "\"emp-no\"", "\"emp-no\"", 0, false, {}},
      {"special character", "A", "EMP-NO", "EMP-NO", 0, false, {"1122"}},
      {"special character, READONLY", "A", "EMP-NO", "EMP-NO", 1, false, {}},
      {"two tables, not READONLY", "A", "EMP-NO", "EMP-NO", 0, true, {"1122"}},
      {"national characters", "A", "#@$", "#@$", 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    Record r;
    r.org = SQLROW;
    Item i = column(c.name, CHA, 4, 0);
    i.columnName = c.before;
    i.columnFlags = c.flags;
    r.items = {i};
    if (c.multi) r.tables = {{"T1", "A"}, {"T2", "B"}};
    build(r);
    // The result is not compared, since the cases mix warnings and errors; the messages and the
    // stored name are what count here.
    QYWUTY4R(env(), 1, 3, lineChain, &hostMark);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(std::string(item(0)->sqlColumn->columnName), c.after);
  }
}

TEST_F(RecordCheck, WarningOfAColumnLeavesTheRecordValid) {
  Record r;
  r.org = SQLROW;
  Item i = column("A", CHA, 4, 0);
  i.columnName = "";
  r.items = {i};
  build(r);
  // The warning must not reach the caller as a failure: the result is 0 and storing() stays true,
  // so the member is still stored.
  EXPECT_EQ(QYWUTY44(env(), lineChain, &hostMark), 0u);
  EXPECT_EQ(messages(), Messages{"1178"});
  EXPECT_TRUE(storing());
}

TEST_F(RecordCheck, DoubleByteLeadInTheLastColumnNamePosition) {
  // With double-byte support on, a lead byte in position 36 has no partner
  // inside the field: the scan ends there instead of reading past it.
  CmnTerminate();
  // The settings are given at initialization, so the library is terminated first and started
  // again. The only lead byte range is 0x81 to 0x9F, and the byte in the column name is its lower
  // bound.
  NlsSettings s{};
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  s.dbcs = 1;
  s.leadByteRanges[0] = 0x81;
  s.leadByteRanges[1] = 0x9F;
  ASSERT_EQ(CmnInitialize(&s), 0u);
  fresh();
  Record r;
  r.org = SQLROW;
  Item i = column("A", CHA, 4, 0);
  i.columnName = std::string(35, 'A') + "\x81";
  r.items = {i};
  build(r);
  EXPECT_EQ(QYWUTY4R(env(), 1, 3, lineChain, &hostMark), 0u);
  EXPECT_EQ(messages(), Messages{});
}

TEST_F(RecordCheck, JoinConditionGoesToTheSqlCheck) {
  Record r;
  r.org = SQLROW;
  r.items = {named("A")};
  r.tables = {{"T1", "A"}};
  // The quote is never closed, which the SQL check reports as 910.
  r.join = "A.X = 'OPEN";
  build(r);
  const uint32_t rc = QYWUTY4R(env(), 1, 3, lineChain, &hostMark);
  EXPECT_EQ(rc, 8u);
  const auto filed = run->filed();
  ASSERT_FALSE(filed.empty());
  EXPECT_EQ(filed.back().number, 910u);
  EXPECT_EQ(filed.back().line, 7u);
  ASSERT_NE(rcd->stored.join.get(), nullptr);
  // Even after an error the record must keep a join text whose length matches it, terminator
  // included, because TearDown() frees that text.
  EXPECT_EQ(rcd->stored.joinLength, std::strlen(rcd->stored.join.get()) + 1);
}

TEST_F(RecordCheck, JoinConditionTakesTheRewrittenText) {
  Record r;
  r.org = SQLROW;
  r.items = {named("A")};
  r.tables = {{"T1", "A"}};
  // The clause carries the host-variable mark and the level: at level 322 a
  // minus sign inside a host-variable name is spaced out into a new text; the
  // mark is written in its current form.
  struct Case {
    const char* level;
    char mark;
    std::string join, after;
  } const cases[] = {
      {"440", '@', "A.X = @b", "A.X = :B"},
      {"440", '?', "A.X = ?b", "A.X = :B"},
      {"322", '@', "A.X = @B-C", "A.X = :B - C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.join);
    fresh();
    // Set after fresh() and before the check. The field takes exactly three characters without a
    // terminator.
    std::memcpy(state()->level, c.level, 3);
    hostMark = static_cast<uint8_t>(c.mark);
    r.join = c.join;
    build(r);
    EXPECT_EQ(QYWUTY4R(env(), 1, 3, lineChain, &hostMark), 0u);
    ASSERT_NE(rcd->stored.join.get(), nullptr);
    EXPECT_EQ(std::string(rcd->stored.join.get()), c.after);
    EXPECT_EQ(rcd->stored.joinLength, c.after.size() + 1);
  }
}

TEST_F(RecordCheck, FailedMessageStoreEndsWith20) {
  Record r;
  // Level 77 in a SERIAL record is an error, so there is a message to store and the failure can
  // strike.
  r.items = {named("A", 77)};
  build(r);
  failNextMessage();
  EXPECT_EQ(QYWUTY4R(env(), 1, 3, lineChain, &hostMark), 20u);
  // failNextMessage() was called only once, yet this second call ends with 20 too: the failure
  // lasts until fresh().
  EXPECT_EQ(QYWUTY44(env(), lineChain, &hostMark), 20u);
  fresh();
  r.org = SQLROW;
  r.items = {column("A", NUM, 4, 0)};
  build(r);
  failNextMessage();
  const uint32_t line = 1;
  const uint8_t single = 0;
  // The item check reports the failed store itself; the NUM column gives it the message 1121 to
  // file.
  EXPECT_EQ(QYWUTY4I(env(), item(0), &line, &single), 20u);
}

}  // namespace
