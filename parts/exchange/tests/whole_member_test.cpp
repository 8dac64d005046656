// Whole members through the import: a part built by code is exported with the
// writer, the text is imported with CmnEsfParseString, and the stored member
// must carry the part's header and the flat form of the part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "esf_actions.h"
#include "export_fixture.h"

using namespace export_test;

namespace {

std::string flatBytes(void* expanded, uint32_t type) {
  MemberDescriptor d{};
  d.typeFlag = type;
  std::string bytes;
  if (CmnPutExpandedMember(expanded, &d, 0) == kCmnOk) bytes.assign(d.data.get(), d.size);
  CmnFree(d.data.get());
  return bytes;
}

// The bytes where the two differ, for the failure message.
std::string differences(const std::string& got, const std::string& want) {
  std::string out;
  for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    const int g = i < got.size() ? static_cast<unsigned char>(got[i]) : -1;
    const int w = i < want.size() ? static_cast<unsigned char>(want[i]) : -1;
    if (g != w) out += "\n  byte " + std::to_string(i) + ": " + std::to_string(g) + " want " + std::to_string(w);
  }
  return out;
}

// Exports the part, imports the text (changed by `edit` when given) and checks
// the one stored member.
void roundTrip(void* exported, void* expected, uint32_t type, const char* exportName, const char* name,
               const char* mapName = "", std::string (*edit)(const std::string&) = nullptr) {
  void* flat = flatten(exported, type);
  Exported e = exportString(flat, type, exportName);
  CmnFree(flat);
  ASSERT_EQ(e.code, 0u);
  if (edit != nullptr) e.bytes = edit(e.bytes);
  Imported in = import(e.bytes);
  std::string messages;
  for (const std::string& m : in.messages) messages += "\n  message " + m;
  EXPECT_EQ(in.code, 0u) << e.bytes << messages;
  ASSERT_EQ(in.headers.size(), 1u) << e.bytes;
  const MemberHeader& h = in.headers[0];
  EXPECT_EQ(h.type, type);
  EXPECT_STREQ(h.name, name);
  EXPECT_STREQ(h.secondaryName, mapName);
  EXPECT_EQ(h.month, 12);
  EXPECT_EQ(h.day, 31);
  EXPECT_EQ(h.year, 1999);
  EXPECT_EQ(h.hour, 23);
  EXPECT_EQ(h.minute, 59);
  EXPECT_EQ(h.second, 58);
  EXPECT_EQ(h.flags & 0x01, 0x01);  // TIME was given
  EXPECT_EQ(h.bodyLength, in.bodies[0].size());
  const std::string want = flatBytes(expected, type);
  EXPECT_EQ(in.bodies[0].size(), want.size());
  EXPECT_TRUE(in.bodies[0] == want) << e.bytes << differences(in.bodies[0], want);
}

// A part head as the import makes it: the signature and version 1 first.
template <class T>
T* head() {
  T* h = rec<T>();
  const unsigned char signature[8] = {0x93, 0xA7, 0xC3, 0xD0, 1, 0, 0, 0};
  std::memcpy(h, signature, sizeof signature);
  return h;
}

class WholeMember : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
  // What the actions build, before any part check.
  ActionsOnly actionsOnly;
};

TEST_F(WholeMember, TextMembersOfEveryKind) {
  const struct {
    uint32_t type;
    const char* name;
  } kinds[] = {
      {kMemberTxtOptions, "OPTIONS ONE"}, {kMemberTxtLinkage, "L"}, {kMemberTxtRsrcs, "R"},
      {kMemberTxtBndctrl, "B"},           {kMemberTxtLnkedit, "A NAME OF THIRTY-TWO CHARACTERS!"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    // The text as the import keeps it: CR LF between lines, a NUL counted last.
    auto* t = head<ExpandedTxt>();
    t->text = text(std::string("LINE 1\r\nLINE = 2\0", 17));
    t->textLength = 17;
    roundTrip(t, t, k.type, k.name, k.name);
    freeExpanded(t, k.type);
  }
}

TEST_F(WholeMember, PsbWithoutPcbs) {
  auto* psb = head<ExpandedPsb>();
  roundTrip(psb, psb, kMemberPsb, "PSB1", "PSB1");
  freeExpanded(psb, kMemberPsb);
}

TEST_F(WholeMember, MapWithoutFieldsListingTwoDevices) {
  auto build = [] {
    auto* m = head<ExpandedMap>();
    m->mapLines = 12;
    m->mapColumns = 40;
    m->startLine = 1;
    m->startColumn = 1;
    m->tabPositions[0] = 5;
    m->tabPositions[1] = 20;
    m->devices[0] = 'S';
    m->devices[3] = 'S';
    std::memcpy(reinterpret_cast<char*>(m) + 48, "/^#@+|%", 7);
    m->flags = 0x01;  // SOSIPOS, which a map without double-byte devices does not write
    return m;
  };
  ExpandedMap* exported = build();
  // What the import adds: the count of the tab positions, and the field that
  // covers a map without fields.
  ExpandedMap* expected = build();
  reinterpret_cast<uint8_t*>(expected)[44] = 2;
  auto* whole = rec<MapField>();
  whole->bytes = 12 * 40;
  expected->fields = whole;
  roundTrip(exported, expected, kMemberMap, "GRP1  MAP1", "GRP1", "MAP1");
  freeExpanded(exported, kMemberMap);
  freeExpanded(expected, kMemberMap);
}

TEST_F(WholeMember, RunOutcomes) {
  // 2026-06-15 12:00:00 local time for the checks of DATE and TIME.
  cmn::clockState().now = [] {
    struct tm t {};
    t.tm_year = 126;
    t.tm_mon = 5;
    t.tm_mday = 15;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return mktime(&t);
  };
  const std::string body = "\n:TEXT.\nX\n:ETEXT.\n:EOPTIONS.\n";
  struct Case {
    const char* what;
    std::string text;
    uint32_t code;
    std::vector<std::string> messages;
    std::vector<char> stored;
  } const cases[] = {
      {"stored", ":OPTIONS NAME='A'" + body, 0, {}, {'1'}},
      {"every member fails", ":OPTIONS" + body + ":PSB NAME=TOOLONGNAME.\n:EPSB.\n", 8,
       {"1289 NAME|:OPTIONS ", "1300 NAME", "1309 NAME"}, {'0', '0'}},
      {"TIME later today", ":OPTIONS NAME='A' DATE='06/15/2026' TIME='13:00:00'" + body, 8, {"1285 TIME"}, {'0'}},
      {"TIME later today, DATE after it", ":OPTIONS NAME='A' TIME='13:00:00' DATE='06/15/2026'" + body, 8,
       {"1285 TIME"}, {'0'}},
      {"TIME earlier today", ":OPTIONS NAME='A' TIME='11:00:00' DATE='06/15/2026'" + body, 0, {}, {'1'}},
      {"level 441", ":QYWE 441\n:OPTIONS NAME='A'" + body, 4, {"1283 1.0|441"}, {'1'}},
      {"a map after another member gets its own result entry",
       ":PSB NAME=P1.\n:EPSB.\n:MAP GRPNAME=G1 MAPNAME=M1 MAPSIZE=12 40 DEVICES=DSP-M2.\n:EMAP.\n", 0, {},
       {'1', '1'}},
      {"PSB with a PCB", ":PSB NAME=P1.\n:PCB TYPE=DB DBNAME=D1.\n:SENSEG SEGMENT=S1.\n:EPSB.\n", 0, {}, {'1'}},
      {"table", ":TBLE NAME=T1.\n:ETBLE.\n", 0, {}, {'1'}},
      {"application", ":APPL NAME=A1.\n:EAPPL.\n", 0, {}, {'1'}},
      {"table with a column", ":TBLE NAME=T1.\n:DEFITEM NAME=C1.\n:ETBLE.\n", 0, {}, {'1'}},
      {"data item", ":ITEM NAME=I1.\n:EITEM.\n", 0, {}, {'1'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = import(c.text);
    EXPECT_EQ(in.code, c.code);
    ASSERT_EQ(in.messages.size(), c.messages.size()) << (in.messages.empty() ? "" : in.messages.back());
    for (size_t i = 0; i < std::min(in.messages.size(), c.messages.size()); ++i)
      EXPECT_EQ(in.messages[i].substr(0, c.messages[i].size()), c.messages[i]);
    EXPECT_EQ(in.stored, c.stored);
    EXPECT_EQ(in.headers.size(), static_cast<size_t>(std::count(c.stored.begin(), c.stored.end(), '1')));
  }
  cmn::clockState().reset();
}

}  // namespace

namespace {

// A name field as the import leaves it: the name, a NUL, then the blanks of
// the checked value up to the field's width.
template <size_t N>
void name(char (&f)[N], const char* value) {
  std::memset(f, ' ', N - 1);
  f[N - 1] = 0;
  std::memcpy(f, value, std::strlen(value));
  f[std::strlen(value)] = 0;
}

// A text block as the import keeps it: CR LF between lines, a NUL counted last.
void setText(Link32<char>& to, uint32_t& length, const std::string& lines) {
  std::string kept = lines + std::string(1, '\0');
  to = text(kept);
  length = static_cast<uint32_t>(kept.size());
}
void setText(TextRef& to, const std::string& value) { setText(to.text, to.length, value); }

// Numeric edits as the import leaves them: each range end is its text, blanks
// to 20 characters, then a NUL ("0" and a NUL before the blanks when RANGE was
// not given).
NumEdits* numEdits(const char* low, const char* high) {
  auto* n = rec<NumEdits>();
  auto end = [](char* to, const char* value) {
    std::memset(to, ' ', 20);
    to[20] = 0;
    std::memcpy(to, value, std::strlen(value));
    if (std::strcmp(value, "0") == 0) to[1] = 0;
  };
  end(n->rangeLow, low);
  end(n->rangeHigh, high);
  return n;
}

// Every :UIPROP group of a data item or a record item.
UIProperties* fullProperties(const char* editTable) {
  auto* ui = rec<UIProperties>();
  auto* gen = rec<GenEdits>();
  gen->editType = 2;
  gen->flags = 0x01 | 0x02;
  gen->minInput = 6;
  gen->fillChar = '*';
  name(gen->editFunction, "EDF1");
  auto* table = rec<EditTable>();
  name(table->name, editTable);
  gen->tableNode = node(3, table);
  ui->genericEdits = gen;
  auto* msgs = rec<UIMessages>();
  setText(msgs->keys[0], "TABLE KEY");
  setText(msgs->keys[1], "F");
  setText(msgs->keys[2], "MININ");
  setText(msgs->keys[3], "REQ");
  setText(msgs->keys[4], "TYPE'S");
  setText(msgs->keys[5], "RANGE");
  ui->messagesNode = node(4, msgs);
  NumEdits* num = numEdits("1", "100");
  num->sign = 'L';
  num->flags = 0x02 | 0x04;
  std::memcpy(num->currencySymbol, "$  ", 3);
  ui->numericEdits = num;
  setText(ui->fieldHelp, ui->fieldHelpLength, "Help line\r\nsecond line");
  setText(ui->label, ui->labelLength, "Label");
  return ui;
}

}  // namespace

TEST_F(WholeMember, DataItemWithEveryUserInterfaceGroup) {
  auto build = [] {
    auto* d = head<ExpandedDte>();
    d->definition.length = 3;  // the length in digits is the data item check's
    d->definition.type = 5;    // NUM
    d->definition.bytes = 7;
    d->definition.decimals = 2;
    set(d->definition.desc, "Customer's number");
    auto* me = rec<MapEdits>();
    me->fillChar = '*';
    me->flags = 0x01;
    me->justify = 'L';  // RIG and TRA are words of the map field actions
    me->minInput = 3;
    name(me->editRoutine, "EDR1");
    d->mapEdits = me;
    auto* mn = reinterpret_cast<MapNumEdits*>(rec<MapNumEdits>());
    std::memcpy(mn->rangeLow, "0\0", 2);
    std::memset(mn->rangeLow + 2, ' ', 18);
    std::memcpy(mn->rangeHigh, "0\0", 2);
    std::memset(mn->rangeHigh + 2, ' ', 18);
    mn->sign = 'L';
    d->numEdits = mn;
    d->nodes = node(2, fullProperties("ETBL"));
    return d;
  };
  ExpandedDte* d = build();
  roundTrip(d, d, kMemberDte, "CUSTNO", "CUSTNO");
  freeExpanded(d, kMemberDte);
}

TEST_F(WholeMember, SqlRowRecordWithTablesKeyAndColumns) {
  // `finished`: the table names as the record check leaves them (trimmed,
  // NUL-terminated), which the export reads; the import before that check
  // keeps them blank-padded.
  auto build = [](bool finished) {
    auto* r = head<ExpandedRcd>();
    r->org = 6;
    name(r->key, "EMPNO");
    const char* const tables[][2] = {{"PAYROLL.EMPLOYEE", "T1"}, {"PAYROLL.DEPT", "T2"}};
    SqlTable* previous = nullptr;
    for (const auto& t : tables) {
      auto* table = rec<SqlTable>();
      if (finished) {
        set(table->tableId, t[0]);
        set(table->label, t[1]);
      } else {
        std::memset(table->tableId, ' ', sizeof table->tableId + sizeof table->label);
        std::memcpy(table->tableId, t[0], std::strlen(t[0]));
        std::memcpy(table->label, t[1], std::strlen(t[1]));
      }
      if (previous == nullptr) r->sqlTables = table;
      else previous->next = table;
      previous = table;
    }
    setText(r->join, r->joinLength, "T1.DEPTNO = T2.DEPTNO");
    auto item = [](const char* itemName, bool nonShared, const char* column, uint16_t dataCode, uint8_t flags) {
      auto* i = rec<RecordItem>();
      name(i->name, itemName);
      i->level = 10;
      i->occurs = 1;
      i->flags = nonShared ? 1 : 0;
      auto* col = rec<ItemSqlColumn>();
      name(col->columnName, column);
      col->dataCode = dataCode;
      col->flags = flags;
      i->sqlColumn = col;
      if (nonShared) {
        auto* d = rec<ItemDefinition>();
        d->length = 3;
        d->type = 7;  // PACK
        d->bytes = 5;
        d->decimals = 2;
        d->flags = 1;  // EVENSQL
        set(d->desc, "Salary");
        i->definition = d;
      }
      return i;
    };
    RecordItem* key = item("EMPNO", false, "EMP_NO", 453, 0x02);
    key->next = item("SALARY", true, "SAL", 485, 0x01);
    r->items = key;
    return r;
  };
  ExpandedRcd* exported = build(true);
  ExpandedRcd* expected = build(false);
  roundTrip(exported, expected, kMemberRcd, "EMPREC", "EMPREC");
  freeExpanded(exported, kMemberRcd);
  freeExpanded(expected, kMemberRcd);
}

TEST_F(WholeMember, UserInterfaceRecordWithEveryItemGroup) {
  auto build = [] {
    auto* r = head<ExpandedRcd>();
    r->org = 7;
    auto* uiData = rec<RecordUIData>();
    uiData->flags = 1;  // an item has EDITORDR
    name(uiData->submitValue, "SUBMIT1");
    setText(uiData->recordHelp, uiData->recordHelpLength, "Record help");
    setText(uiData->title, uiData->titleLength, "Title line");  // a title has one line
    r->nodes = node(0, uiData);
    auto item = [](const char* itemName, uint8_t uiType) {
      auto* i = rec<RecordItem>();
      name(i->name, itemName);
      i->level = 5;
      i->occurs = 3;
      i->flags = 1;
      auto* d = rec<ItemDefinition>();
      d->length = 3;
      d->type = 5;  // NUM
      d->bytes = 4;
      i->definition = d;
      auto* ui = rec<UIItem>();
      ui->uiType = uiType;
      i->uiNode = node(1, ui);
      return std::make_pair(i, ui);
    };
    // An input field with every edit group.
    auto [input, inputUi] = item("AMOUNT", 1);
    inputUi->editOrder = 2;
    name(inputUi->occursFrom, "FIRSTOCC");
    name(inputUi->selectionIndex, "SELIDX");
    inputUi->properties = fullProperties("ETB2");
    // A program link with its data and two parameters.
    auto [linkItem, linkUi] = item("LINK1", 6);
    auto* link = rec<LinkData>();
    name(link->program, "PGM");
    name(link->firstUi, "FIRSTREC");
    link->flags = 1;
    auto* p1 = rec<LinkParm>();
    name(p1->name, "P1");
    setText(p1->valueItem, p1->valueItemLength, "VALUE1");
    auto* p2 = rec<LinkParm>();
    name(p2->name, "P2");
    p1->next = p2;
    link->parms = p1;
    linkUi->nodes = node(5, link);
    // A submit button with its initial value.
    auto [submit, submitUi] = item("SUBMIT1", 4);
    auto* initial = rec<UIInitial>();
    setText(initial->text, initial->length, "Press here");
    submitUi->nodes = node(7, initial);
    input->next = linkItem;
    linkItem->next = submit;
    r->items = input;
    return r;
  };
  ExpandedRcd* r = build();
  roundTrip(r, r, kMemberRcd, "UIREC", "UIREC");
  freeExpanded(r, kMemberRcd);
}

namespace {

// An application with every entry but :HTFFILE. `finished`: what the export
// reads (the file type as the application check leaves it); otherwise what
// the import keeps before that check, which does not run here.
ExpandedApp* sampleApplication(bool finished) {
  auto* a = head<ExpandedApp>();
  a->type = 3;  // CALLBATCH
  a->helpKey = 1;
  a->targetSystem = 5;
  a->bypassKeys[0] = 2;
  a->bypassKeys[1] = 3;
  name(a->workStor, "WORK-REC");
  name(a->mapGroup, "MG1");
  name(a->helpGroup, "HG1");
  name(a->firstMap, "MAP1");
  name(a->msgTable, "MSGT");
  name(a->psb, "PSB1");
  a->execMode = 1;
  a->flags = 2;  // IMPLICIT; the export writes PFEQUATE as "N"
  name(a->firstUi, "UI-REC");
  auto* opts = rec<AppGenOpts>();
  opts->lines = 60;
  opts->flags = 0x19;
  name(opts->mapGroup1, "GRP1");
  name(opts->jobName, "JOB1");
  name(opts->segTran, "ABCD");
  name(opts->options, "OPT.A");
  name(opts->linkage, "LNK1");
  a->genOpts = opts;
  // A table name holds at most 7 characters: the blanks stop there.
  auto tableName = [](AppGenTable* t, const char* value) {
    name(t->name, value);
    t->name[7] = 0;
  };
  auto* t1 = rec<AppGenTable>();
  tableName(t1, "TAB1");
  t1->flags = 3;
  auto* t2 = rec<AppGenTable>();
  tableName(t2, "TAB2");
  t2->flags = 1;
  t1->next = t2;
  a->genTables = t1;
  auto* file = rec<AppGenFile>();
  file->pcbNumber = 65535;
  file->fileType = finished ? 3 : 0;
  file->system = 5;
  name(file->fileName, "FILE1");
  name(file->systemName, "SYS.FILE1");
  a->files = file;
  auto* p1 = rec<AppCallParm>();
  p1->type = 1;
  name(p1->name, "PARM-REC");
  auto* p2 = rec<AppCallParm>();
  p2->type = 3;
  name(p2->name, "PARM-ITEM");
  p1->next = p2;
  a->callParms = p1;
  auto* m = rec<AppMainFun>();
  name(m->name, "MAIN1");
  setText(m->statements, m->statementsLength, "MOVE A TO B;\r\nCALL P1;");
  a->mainFuns = m;
  auto* use = rec<AppTabRec>();
  use->type = 1;
  name(use->name, "TAB1");
  a->tabRecs = use;
  return a;
}

// The writer's ":PROGRAM" member under the other tag of an application.
std::string underApplTag(const std::string& text) {
  std::string out = text;
  auto swap = [&](const std::string& from, const std::string& to) {
    const size_t at = out.find(from);
    if (at == std::string::npos) ADD_FAILURE() << "no " << from;
    else out.replace(at, from.size(), to);
  };
  swap(":PROGRAM   NAME", ":APPL      NAME");
  swap(":EPROGRAM.", ":EAPPL.");
  return out;
}

TEST_F(WholeMember, ApplicationWithEveryEntry) {
  ExpandedApp* exported = sampleApplication(true);
  ExpandedApp* expected = sampleApplication(false);
  roundTrip(exported, expected, kMemberApp, "APP1", "APP1");
  {
    SCOPED_TRACE(":APPL");
    roundTrip(exported, expected, kMemberApp, "APP1", "APP1", "", underApplTag);
  }
  freeExpanded(exported, kMemberApp);
  freeExpanded(expected, kMemberApp);
}

}  // namespace

namespace {

// A table with options, two columns and two contents items (no rows: the
// contents service that lays rows out is not part of the import's actions).
ExpandedTbl* sampleTable() {
  auto* t = head<ExpandedTbl>();
  t->tabType = 1;   // MATCHVALID
  t->flags = 0x03;  // FOLD, local
  auto* opts = rec<TableGenOpts>();
  opts->lines = 60;
  opts->typeUse = 1;
  opts->flags = 0x05;
  name(opts->jobName, "JOB1");
  name(opts->options, "Q.OPTS");
  t->genOpts = opts;
  auto column = [](const char* columnName, uint8_t type, uint16_t bytes, uint32_t length) {
    auto* c = rec<TableColumn>();
    name(c->name, columnName);
    c->level = 10;
    c->occurs = 1;
    c->flags = 1;  // not shared, as the table
    auto* d = rec<ItemDefinition>();
    d->type = type;
    d->bytes = bytes;
    d->length = length;
    c->definition = d;
    return c;
  };
  TableColumn* first = column("CODE", 1, 4, 4);
  first->next = column("AMOUNT", 7, 5, 9);
  t->columns = first;
  auto* contents = rec<TableContents>();
  auto item = [&](const char* itemName, uint8_t type, uint16_t bytes) {
    auto* i = rec<ContentsItem>();
    name(i->name, itemName);
    i->type = type;
    i->bytes = bytes;
    return i;
  };
  ContentsItem* i1 = item("CODE", 1, 4);
  i1->next = item("AMOUNT", 7, 5);
  contents->items = i1;
  contents->itemCount = 2;
  t->contents = contents;
  return t;
}

uint32_t packLength(ProcedureContext*, EsfItemCheckBlock* b) {
  if (b->type == 7) b->length = static_cast<uint16_t>(b->bytes * 2 - 1);
  return 0;
}

TEST_F(WholeMember, TableWithOptionsColumnsAndContentsItems) {
  EsfSetItemCheck(packLength);
  ExpandedTbl* t = sampleTable();
  roundTrip(t, t, kMemberTbl, "TAB1", "TAB1");
  freeExpanded(t, kMemberTbl);
  // With a prologue of two lines, which the import keeps as lines of 60
  // characters.
  ExpandedTbl* exported = sampleTable();
  exported->prolog = text("First line\nSecond line");
  exported->prologLength = 22;
  ExpandedTbl* expected = sampleTable();
  auto line = [](std::string l) { return l.append(60 - l.size(), ' '); };
  setText(expected->prolog, expected->prologLength, line("First line") + "\r\n" + line("Second line"));
  roundTrip(exported, expected, kMemberTbl, "TAB1", "TAB1");
  freeExpanded(exported, kMemberTbl);
  freeExpanded(expected, kMemberTbl);
  EsfSetItemCheck(nullptr);
}

// A map with a constant field that carries its text and a variable field with
// its map edits, on two devices, one of them the printer named by a number.
// `imported` gives the records the import adds: the numeric edits that a
// variable field's edits come with, and the variable's name as checked.
ExpandedMap* sampleMap(bool imported) {
  auto* m = head<ExpandedMap>();
  m->mapLines = 24;
  m->mapColumns = 80;
  m->startLine = 1;
  m->startColumn = 1;
  m->tabPositions[0] = 1;
  if (imported) reinterpret_cast<uint8_t*>(m)[44] = 1;  // the count of the tab positions
  m->devices[0] = 'S';
  m->devices[19] = 'S';
  std::memcpy(reinterpret_cast<char*>(m) + 48, "/^#@+|%", 7);
  m->flags = 0x01;  // SOSIPOS, which a map without double-byte devices does not write
  auto* constant = rec<MapField>();
  constant->row = 1;
  constant->column = 2;
  constant->bytes = 5;
  constant->text = text("TITLE");
  constant->textLength = 5;
  auto* variable = rec<MapField>();
  variable->row = 3;
  variable->column = 10;
  variable->bytes = 7;
  variable->flags = 0x01;
  auto* v = rec<MapFieldVar>();
  if (imported) name(v->name, "AMOUNT");
  else set(v->name, "AMOUNT");
  auto* edits = rec<MapEdits>();
  edits->justify = 'L';
  edits->fillChar = ' ';
  v->mapEdits = edits;
  if (imported) {
    auto* num = rec<MapNumEdits>();
    name(num->rangeLow, "0");
    name(num->rangeHigh, "0");
    v->numEdits = num;
  }
  variable->variable = v;
  constant->next = variable;
  m->fields = constant;
  return m;
}

TEST_F(WholeMember, MapWithConstantAndVariableFields) {
  ExpandedMap* exported = sampleMap(false);
  ExpandedMap* expected = sampleMap(true);
  roundTrip(exported, expected, kMemberMap, "GRP1  MAP1", "GRP1", "MAP1");
  freeExpanded(exported, kMemberMap);
  freeExpanded(expected, kMemberMap);
}

}  // namespace
