// Edge cases of each writer, one table per part kind family: every row builds
// a small part by code and pins all of its exported lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"

using namespace export_test;

namespace {

using Lines = std::vector<std::string>;

// One export case. The builders hand back a part tree, and expected lists the whole export, so a
// change that adds, drops or pads a record in a writer shows up in each row that reaches it.
struct Row {
  const char* what;
  // Selects how runTable flattens, exports and frees the part, so it must match the struct that
  // build really returns; the void pointer hides a mismatch from the compiler.
  uint32_t type;
  const char* name;
  // A plain function pointer, so the lambdas in the tables can capture nothing and must return
  // exactly void*. That is why many of them end in a static_cast: without it the deduced type
  // would be ExpandedApp* or similar and the conversion would not compile.
  void* (*build)();
  // Compared as exact strings, so blanks at the end of a line count. Trimming them in an editor
  // breaks the rows.
  Lines expected;
  // Rows may leave this out and get upper-case keywords; the lower-case OPTIONS row passes false.
  bool upper = true;
};

// Exports each row's part twice through its flat form: the lines must be the
// expected ones, and the second export must repeat the first byte for byte.
void runTable(const std::vector<Row>& rows) {
  // The checks are EXPECT_ and not ASSERT_, so a failing row still reaches the two free calls and
  // the rows after it still run.
  for (const Row& r : rows) {
    // Adds the row's description to each failure reported in this pass of the loop; without it a
    // failure would name the line in runTable but not the row.
    SCOPED_TRACE(r.what);
    // This root pointer is all that runTable keeps. Whatever a builder allocates must hang off it,
    // or nothing here can reach it to free it.
    void* expanded = r.build();
    void* flat = flatten(expanded, r.type);
    Exported first = exportString(flat, r.type, r.name, r.upper);
    Exported second = exportString(flat, r.type, r.name, r.upper);
    EXPECT_EQ(first.code, 0u);
    EXPECT_EQ(first.lines, r.expected);
    EXPECT_EQ(second.bytes, first.bytes);
    // The flat form goes back through a single CmnFree, while the expanded tree needs its part
    // type to be released.
    CmnFree(flat);
    freeExpanded(expanded, r.type);
  }
}

// Concatenates the groups in argument order. This lets a row combine a shared heading with its own
// records and still state the full output.
Lines join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Expected records for what modelInfo() builds; they have to change together with that helper.
const Lines kModelInfo = {":KWPN      VISITTYP  = DATAELEMENT", "           TRACECAT  = API",
                          "           VISITVER  = '1999-01-01-00.00.00'", "           WSPCNAME  = 'WS'"};

// --- Applications ----------------------------------------------------------

ExpandedApp* webApp() {
  auto* a = rec<ExpandedApp>();
  a->execMode = 4;
  return a;
}

// Holds for execMode 4 only. The row with another mode takes element 0 and spells out its own DATE
// line, because TYPE differs there.
const Lines kAppHead = {":PROGRAM   NAME      = A                 ",
                        "           DATE      = '12/31/1999' TIME = '23:59:58' TYPE = WEBMAIN  "};
const std::string kPfequateN = "           PFEQUATE  = N     IMPLICIT = N  ";
const std::string kPfequateY = "           PFEQUATE  = N     IMPLICIT = Y  ";

// An application with one file whose PCB number is 2 whatever its type. The rows can thus show
// that PCBNO depends on the file type: 8 writes it, while 10 and 0 leave it out. Type 0 also gives
// no FILETYPE record, and an empty systemName gives no SYSNAME record.
void* appWithFile(uint8_t fileType, const std::string& systemName) {
  ExpandedApp* a = webApp();
  auto* f = rec<AppGenFile>();
  set(f->fileName, "F1");
  f->fileType = fileType;
  f->pcbNumber = 2;
  set(f->systemName, systemName.c_str());
  a->files = f;
  return a;
}

TEST(ExportEdges, Application) {
  // The two SYSNAME rows sit on either side of the split. The text before the value takes 23
  // characters, and 45 letters plus two quotes make 47, so the record is 70 long and stays whole.
  // One letter more makes 48, and the quoted value moves to a record of its own, indented by two
  // blanks.
  const std::vector<Row> rows = {
      {"EXECMODE 4 gives TYPE WEBMAIN whatever TYPE holds, and no EXECMODE record",
       kMemberApp, "A",
       [] {
         ExpandedApp* a = webApp();
         // With mode 1 this same value is written as CALLED in the next row. Here it must not
         // show, which proves that mode 4 overrides it.
         a->type = 2;
         return static_cast<void*>(a);
       },
       join({kAppHead, {kPfequateN, ":EPROGRAM."}})},
      {"another EXECMODE writes the stored TYPE and an EXECMODE record", kMemberApp, "A",
       [] {
         ExpandedApp* a = webApp();
         a->type = 2;
         a->execMode = 1;
         return static_cast<void*>(a);
       },
       {kAppHead[0], "           DATE      = '12/31/1999' TIME = '23:59:58' TYPE = CALLED   ", kPfequateN,
        "           EXECMODE  = SEGMENTED", ":EPROGRAM."}},
      {"IMPLICIT follows its bit, PFEQUATE stays N", kMemberApp, "A",
       [] {
         ExpandedApp* a = webApp();
         a->flags = 0x02;
         return static_cast<void*>(a);
       },
       join({kAppHead, {kPfequateY, ":EPROGRAM."}})},
      {"BYPKEY 3, 0, 5 stops at the zero", kMemberApp, "A",
       [] {
         // Only elements 0 and 2 are set, so the row counts on rec leaving element 1 at zero. The
         // list ends there, and the 5 behind it must not appear: the result is "03 " and not "03
         // 05 ".
         ExpandedApp* a = webApp();
         a->bypassKeys[0] = 3;
         a->bypassKeys[2] = 5;
         return static_cast<void*>(a);
       },
       join({kAppHead, {kPfequateN, "           BYPKEY    = 03 ", ":EPROGRAM."}})},
      {"BYPKEY 1 and 24 one after the other", kMemberApp, "A",
       [] {
         ExpandedApp* a = webApp();
         a->bypassKeys[0] = 1;
         a->bypassKeys[1] = 24;
         return static_cast<void*>(a);
       },
       join({kAppHead, {kPfequateN, "           BYPKEY    = 01 24 ", ":EPROGRAM."}})},
      {"SEQ file with PCB number 2 writes no PCBNO", kMemberApp, "A", [] { return appWithFile(10, ""); },
       join({kAppHead,
             {kPfequateN, ":GENFILE   FILENAME  = F1", "           FILETYPE  = SEQ", ":EPROGRAM."}})},
      {"SMSGQ file writes PCBNO 2", kMemberApp, "A", [] { return appWithFile(8, ""); },
       join({kAppHead,
             {kPfequateN, ":GENFILE   FILENAME  = F1", "           FILETYPE  = SMSGQ", "           PCBNO     = 2",
              ":EPROGRAM."}})},
      {"SYSNAME quoting to 47 characters takes one record", kMemberApp, "A",
       [] { return appWithFile(0, std::string(45, 's')); },
       join({kAppHead,
             {kPfequateN, ":GENFILE   FILENAME  = F1", "           SYSNAME   = '" + std::string(45, 's') + "'",
              ":EPROGRAM."}})},
      {"SYSNAME quoting to 48 characters takes two", kMemberApp, "A",
       [] { return appWithFile(0, std::string(46, 's')); },
       join({kAppHead,
             {kPfequateN, ":GENFILE   FILENAME  = F1", "           SYSNAME   = ", "  '" + std::string(46, 's') + "'",
              ":EPROGRAM."}})},
      {"bare application", kMemberApp, "A", [] { return static_cast<void*>(webApp()); },
       join({kAppHead, {kPfequateN, ":EPROGRAM."}})},
      {"bare application with model information", kMemberApp, "A",
       [] {
         ExpandedApp* a = webApp();
         // Node kind 6 carries the model information. Its records come after the PFEQUATE line and
         // before the end tag.
         a->nodes = node(6, modelInfo());
         return static_cast<void*>(a);
       },
       join({kAppHead, {kPfequateN}, kModelInfo, {":EPROGRAM."}})},
  };
  runTable(rows);
}

// --- Processes ---------------------------------------------------------------

ExpandedFun* process(uint8_t option) {
  auto* f = rec<ExpandedFun>();
  f->option = option;
  return f;
}

// Builds the three heading records for a process named P. The option is padded to nine characters,
// so "ADD" is followed by six blanks; the line then has 72 characters and fits the buffer with its
// terminator. The returned strings are copies, so the local buffer may go out of scope.
Lines funHead(const char* option) {
  char date[96];
  std::snprintf(date, sizeof date, "           DATE      = '12/31/1999' TIME = '23:59:58' OPTION = %-9s", option);
  return {":FUNC      NAME      = P                 ", date, "           REFINE    = N  "};
}

// The qualification that ssa() gives for operator code 0 and value "1". Rows that pass an empty
// value expect no COMPVAL record, and operator 0xFF expects no RELOP record.
const Lines kQualEq1 = {":QUAL      SEGFIELD  = FLD     ", "           RELOP     = EQ ", "           COMPVAL   = '1'"};

TEST(ExportEdges, Process) {
  // In the RELOP row the hexadecimal escape ends at the equals sign, which is no hexadecimal
  // digit. A digit or a letter from A to F placed right after it would be read as part of the
  // escape and change the expected byte.
  const std::vector<Row> rows = {
      {"ADD writes none of the I/O option records", kMemberFun, "P",
       [] {
         ExpandedFun* f = process(1);
         auto* io = rec<FunIoOptions>();
         // Every flag bit is set, along with a model and an update function, so that any I/O
         // option record let through for ADD would add a line and fail the row.
         io->flags = 0xFF;
         io->model = 1;
         set(io->updateFunction, "UPD");
         f->ioOptions = io;
         return static_cast<void*>(f);
       },
       join({funHead("ADD"), {":EFUNC."}})},
      {"SETINQ with WITHHOLD clear writes EXECBLD only", kMemberFun, "P",
       [] {
         ExpandedFun* f = process(11);
         auto* io = rec<FunIoOptions>();
         // Bit 0x08 is left clear, so no WITHHOLD line may appear, and the update function set
         // below must not be written for SETINQ either.
         io->flags = 0x04 | 0x02;
         set(io->updateFunction, "UPD");
         f->ioOptions = io;
         return static_cast<void*>(f);
       },
       join({funHead("SETINQ"), {"           EXECBLD   = Y  ", ":EFUNC."}})},
      {"SETINQ with WITHHOLD set adds it", kMemberFun, "P",
       [] {
         ExpandedFun* f = process(11);
         auto* io = rec<FunIoOptions>();
         // This bit alone adds WITHHOLD = Y. EXECBLD is still written, now as N, so the two
         // records differ: one is written for both values, the other is left out when its bit is
         // clear.
         io->flags = 0x08;
         f->ioOptions = io;
         return static_cast<void*>(f);
       },
       join({funHead("SETINQ"), {"           EXECBLD   = N  ", "           WITHHOLD  = Y  ", ":EFUNC."}})},
      {"NONSHARED ANYCHAR parameter has no BYTES", kMemberFun, "P",
       [] {
         ExpandedFun* f = process(1);
         auto* p = rec<FunParm>();
         set(p->name, "PARM1");
         p->kind = 2;
         p->flags = 1;
         auto* d = rec<ItemDefinition>();
         d->type = 21;
         // Nonzero on purpose: ANYCHAR must drop the length even when one is stored.
         d->bytes = 9;
         p->definition = d;
         f->parms = p;
         return static_cast<void*>(f);
       },
       join({funHead("ADD"),
             {":PARM      NAME      = PARM1                           ", "           PARMTYPE  = ITEM    ",
              "           USAGE     = NONSHARED", "           TYPE      = ANYCHAR   ", ":EFUNC."}})},
      {"opening SSA record and one continuation joined by AND", kMemberFun, "P",
       [] {
         ExpandedFun* f = process(1);
         // The first argument is 0 for a record that opens an SSA and 1 for one that continues it.
         // The fourth is the operator, where 0 is AND and 0xFF is none. The continuation's
         // operator is written at the end of the qualification before it, and no second :SSA line
         // appears.
         f->ssas = ssa(0, "SEGA", 0, 0xFF, "1");
         f->ssas->next = ssa(1, "SEGA", 0, 0, "1");
         return static_cast<void*>(f);
       },
       join({funHead("ADD"), {":SSA       SEGNAME   = SEGA    "}, kQualEq1, {"           BOOLOP    = AND"}, kQualEq1,
             {":EFUNC."}})},
      {"the next SSA's operator is not written after the last qualification", kMemberFun, "P",
       [] {
         ExpandedFun* f = process(1);
         f->ssas = ssa(0, "SEGA", 0, 0xFF, "1");
         // Also carries operator 0, but opens an SSA of its own. The writer must therefore look at
         // whether the next record is a continuation before it writes that record's operator; here
         // no BOOLOP line may follow the SEGA qualification.
         f->ssas->next = ssa(0, "SEGB", 0, 0, "1");
         return static_cast<void*>(f);
       },
       join({funHead("ADD"), {":SSA       SEGNAME   = SEGA    "}, kQualEq1, {":SSA       SEGNAME   = SEGB    "},
             kQualEq1, {":EFUNC."}})},
      {"RELOP 7 without double-byte support", kMemberFun, "P",
       [] {
         ExpandedFun* f = process(1);
         f->ssas = ssa(0, "S", 7, 0xFF, "");
         return static_cast<void*>(f);
       },
       join({funHead("ADD"),
             {":SSA       SEGNAME   = S       ", ":QUAL      SEGFIELD  = FLD     ", "           RELOP     = \xAA= ",
              ":EFUNC."}})},
      {"a call record comes before the SSAs", kMemberFun, "P",
       [] {
         ExpandedFun* f = process(1);
         auto* db = rec<FunDbCall>();
         set(db->dbdName, "DBD1");
         set(db->psb, "PSB1");
         f->dbCall = db;
         // Both 0xFF codes and the empty value reduce the qualification to its SEGFIELD line,
         // which keeps this row about the order of the records.
         f->ssas = ssa(0, "S", 0xFF, 0xFF, "");
         return static_cast<void*>(f);
       },
       join({funHead("ADD"),
             {":HQUCALL   DBDNAME   = DBD1    ", "           PSB       = PSB1    ", "           MODIFIED  = N  ",
              ":SSA       SEGNAME   = S       ", ":QUAL      SEGFIELD  = FLD     ", ":EFUNC."}})},
  };
  runTable(rows);
}

// --- Data items and records --------------------------------------------------

ExpandedDte* dataItem(uint8_t type, uint8_t flags) {
  auto* d = rec<ExpandedDte>();
  d->definition.type = type;
  d->definition.bytes = 10;
  d->definition.flags = flags;
  return d;
}

const std::string kItemHead = ":ITEM      NAME      = I";

// Organization 2 is written as SERIAL and 7 as USERINTERFACE. Both headings below expect USAGE =
// NONSHARED for the flags set here, so changing them breaks every record row.
ExpandedRcd* record(uint8_t org) {
  auto* r = rec<ExpandedRcd>();
  r->org = org;
  r->flags = 0x02;
  return r;
}

// Flags 0 make the item SHARED. Occurs is 1, but it shares a line with LEVEL and is written only
// when that line is: level 3 without SQL tables gives "03" and "00001", while level 0 gives
// neither.
RecordItem* recordItem(const char* name, uint8_t level, uint8_t flags) {
  auto* item = rec<RecordItem>();
  set(item->name, name);
  item->level = level;
  item->occurs = 1;
  item->flags = flags;
  return item;
}

const Lines kRecordHead = {":RECORD    NAME      = R", "           DATE      = '12/31/1999'        TIME = '23:59:58'",
                           "           ORG       = SERIAL", "           USAGE     = NONSHARED"};
// Copies strings out of kRecordHead while the globals are being initialized, so it must stay below
// that definition.
const Lines kUiRecordHead = {kRecordHead[0], kRecordHead[1], "           ORG       = USERINTERFACE", kRecordHead[3]};

// Builds the nesting a link needs: the record holds an item, the item's node of kind 1 holds the
// UIItem, and that one's node of kind 5 holds the LinkData. Organization 7 is required too, since
// user-interface data on a SERIAL record writes no :UIPROP. Bit 0x01 of linkFlags turns NEWWIN
// from N to Y.
void* uiRecordWithLink(uint8_t linkFlags) {
  ExpandedRcd* r = record(7);
  RecordItem* item = recordItem("I", 0, 0);
  auto* ui = rec<UIItem>();
  ui->uiType = 1;
  auto* link = rec<LinkData>();
  set(link->program, "PGM");
  link->flags = linkFlags;
  ui->nodes = node(5, link);
  item->uiNode = node(1, ui);
  r->items = item;
  return r;
}

TEST(ExportEdges, DataItemAndRecord) {
  // Rows that expect a record to be missing still fill in the data for it, so that they fail if
  // the writer's condition is lost, not merely if the data is absent.
  const std::vector<Row> rows = {
      {"PACK with the EVENSQL bit writes Y", kMemberDte, "I",
       [] { return static_cast<void*>(dataItem(7, 1)); },
       {kItemHead, "           DATE      = '12/31/1999' TIME = '23:59:58' TYPE = PACK",
        "           BYTES     = 00010      DECIMALS = 00     EVENSQL = Y  ", ":EITEM."}},
      {"NUM with the EVENSQL bit writes N, and a bare item is three records", kMemberDte, "I",
       [] { return static_cast<void*>(dataItem(5, 1)); },
       {kItemHead, "           DATE      = '12/31/1999' TIME = '23:59:58' TYPE = NUM ",
        "           BYTES     = 00010      DECIMALS = 00     EVENSQL = N  ", ":EITEM."}},
      {"a bare item with a description adds DESC", kMemberDte, "I",
       [] {
         ExpandedDte* d = dataItem(5, 0);
         set(d->definition.desc, "D");
         return static_cast<void*>(d);
       },
       {kItemHead, "           DATE      = '12/31/1999' TIME = '23:59:58' TYPE = NUM ",
        "           BYTES     = 00010      DECIMALS = 00     EVENSQL = N  ", "           DESC      = 'D'", ":EITEM."}},
      {"an item level is written without SQL tables", kMemberRcd, "R",
       [] {
         ExpandedRcd* r = record(2);
         r->items = recordItem("I", 3, 0);
         return static_cast<void*>(r);
       },
       join({kRecordHead,
             {":RECDITEM  NAME      = I", "           LEVEL     = 03             OCCURS = 00001",
              "           USAGE     = SHARED", ":ERECORD."}})},
      {"no LEVEL record with SQL tables", kMemberRcd, "R",
       [] {
         ExpandedRcd* r = record(2);
         auto* t = rec<SqlTable>();
         set(t->tableId, "T1");
         r->sqlTables = t;
         // Same item as in the row before. The added SQL table is the sole difference, and it
         // removes the line with LEVEL and OCCURS.
         r->items = recordItem("I", 3, 0);
         return static_cast<void*>(r);
       },
       join({kRecordHead,
             {":SQLTABLE  TABLEID   = 'T1'", "           TBLNHVAR  = N  ", ":RECDITEM  NAME      = I",
              "           USAGE     = SHARED", ":ERECORD."}})},
      {"a host-variable table name starts with ?", kMemberRcd, "R",
       [] {
         ExpandedRcd* r = record(2);
         auto* t = rec<SqlTable>();
         set(t->tableId, "HV");
         t->flags = 1;
         r->sqlTables = t;
         return static_cast<void*>(r);
       },
       join({kRecordHead, {":SQLTABLE  TABLEID   = '?V'", "           TBLNHVAR  = Y  ", ":ERECORD."}})},
      {"a SHARED item writes NAME and USAGE only", kMemberRcd, "R",
       [] {
         ExpandedRcd* r = record(2);
         RecordItem* item = recordItem("S", 0, 0);
         auto* d = rec<ItemDefinition>();
         // Type, length and description are all filled in, yet none may be written, because a
         // SHARED item is exported by reference to its name.
         d->type = 1;
         d->bytes = 4;
         set(d->desc, "ignored");
         item->definition = d;
         r->items = item;
         return static_cast<void*>(r);
       },
       join({kRecordHead, {":RECDITEM  NAME      = S", "           USAGE     = SHARED", ":ERECORD."}})},
      {"no :UIPROP outside a user-interface record", kMemberRcd, "R",
       [] {
         ExpandedRcd* r = record(2);
         RecordItem* item = recordItem("I", 0, 0);
         auto* ui = rec<UIItem>();
         ui->uiType = 1;
         ui->properties = rec<UIProperties>();
         item->uiNode = node(1, ui);
         r->items = item;
         return static_cast<void*>(r);
       },
       join({kRecordHead, {":RECDITEM  NAME      = I", "           USAGE     = SHARED", ":ERECORD."}})},
      {":LINKDATA without the NEWWIN bit", kMemberRcd, "R", [] { return uiRecordWithLink(0); },
       join({kUiRecordHead,
             {":RECDITEM  NAME      = I", "           USAGE     = SHARED", ":UIPROP    UITYPE    = INPUT",
              ":LINKDATA  PROGRAM   = PGM", "           NEWWIN    = N ", ":EUIPROP.", ":ERECORD."}})},
      {":LINKDATA with the NEWWIN bit", kMemberRcd, "R", [] { return uiRecordWithLink(1); },
       join({kUiRecordHead,
             {":RECDITEM  NAME      = I", "           USAGE     = SHARED", ":UIPROP    UITYPE    = INPUT",
              ":LINKDATA  PROGRAM   = PGM", "           NEWWIN    = Y ", ":EUIPROP.", ":ERECORD."}})},
  };
  runTable(rows);
}

// --- Maps ----------------------------------------------------------------------

const std::string kMapDate = "           DATE      = '12/31/1999'        TIME = '23:59:58'";
const std::string kMapHead = ":MAP       GRPNAME   = G            MAPNAME = M       ";
const std::string kNoDevices = "           DEVICES   = ";
const std::string kPresent = ":PRESENT   VARFOLD   = N      DEFFOLD  = N  ";
// Expected when no tab position is set: the record is still written, with 01 in place of a list.
const std::string kNoTabs = "           TABPOS    = 01";
const std::string kNextSame = "           MAPSIZE   = 000 000     STARTPOS = NEXT SAME";

// A map with the given fields and nothing else; its lines are the heading
// records, the field lines and the end tag.
Lines mapLines(const Lines& fieldLines) {
  return join({{kMapHead, kMapDate, kNextSame, kNoDevices, kPresent, kNoTabs}, fieldLines, {":EMAP."}});
}

// The length is fixed at 4 whatever the text. A null value leaves the field without text, as the
// variable fields need. Bit 0x01 selects :VFIELD, otherwise the field is written as :CFIELD. A
// constant field at row 0, column 0 gets no attribute records, so rows that test attributes need a
// real position.
MapField* field(uint16_t row, uint16_t col, const char* value, uint8_t flags) {
  auto* f = rec<MapField>();
  f->row = row;
  f->column = col;
  f->bytes = 4;
  f->flags = flags;
  if (value != nullptr) {
    f->text = text(value);
    f->textLength = static_cast<uint32_t>(std::strlen(value));
  }
  return f;
}

// Accepts null for a map without fields. Rows that change the heading cast the result back to
// ExpandedMap and set further members.
void* mapWith(MapField* f) {
  auto* m = rec<ExpandedMap>();
  m->fields = f;
  return m;
}

// A variable field whose definition holds edits, decimals, a description and
// an edit order.
void* variableMap(const char* name, int16_t index) {
  MapField* f = field(1, 1, nullptr, 0x01);
  auto* v = rec<MapFieldVar>();
  set(v->name, name);
  // With 0 the whole definition is written. With 2 the records are cut to NAME and INDEX, although
  // decimals, description, edit order and edits are filled in just the same.
  v->index = index;
  v->decimals = 1;
  v->editOrder = 3;
  set(v->desc, "D");
  // Present for every name, so the QYWMSG row shows that the writer leaves out :MAPEDITS because
  // of the name and keeps the other definition records.
  v->mapEdits = rec<MapEdits>();
  f->variable = v;
  return mapWith(f);
}

const Lines kVField = {":VFIELD    ROW       = 001    COLUMN = 001", "           TYPE      = CHA    BYTES  = 00004"};
// Attribute records with everything but the outline at its default. The outline text is appended
// as it stands, so callers must include the blank after each word, as in "ORIGHT OUNDER ".
Lines vattr(const char* outline) {
  return {":VATTR     HILITE    = NOHILITE  INTENSE = NORMAL  PROTECT = UNPROTECT ",
          "           COLOR     = MONO         DATA = ALPHA  ",
          "           ENTER     = N  MDT = N  FILL = N  CURSOR = N  DETECT = N ",
          std::string("           OUTLINE   = ") + outline};
}
Lines cattr(const char* outline) {
  Lines l = vattr(outline);
  // Both tags have six characters, so swapping the first six leaves the rest of the record in its
  // columns.
  l[0].replace(0, 6, ":CATTR");
  return l;
}

// Expected text for the devices with indexes from "from" up to but not including "to". Names come
// from the device query itself, so the test does not fix them. Each is padded to eight characters
// and the blanks after the last one are cut. An empty range gives an empty string, because npos +
// 1 wraps to 0 and erase(0) clears it.
std::string devicesText(uint32_t from, uint32_t to) {
  std::string names;
  for (uint32_t i = from; i < to; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%-8s", CmnDeviceQueryName(i, nullptr, nullptr));
    names += name;
  }
  return names.erase(names.find_last_not_of(' ') + 1);
}

TEST(ExportEdges, Map) {
  // The name rows show how the member name is split: "  G   M" skips the leading blanks and the
  // gap and gives G and M, while "GM" has no blank to split at and leaves both values empty,
  // filled with blanks.
  const std::vector<Row> rows = {
      {"group, blanks and map name", kMemberMap, "  G   M", [] { return mapWith(nullptr); }, mapLines({})},
      {"a name without a blank gives two empty values", kMemberMap, "GM", [] { return mapWith(nullptr); },
       {":MAP       GRPNAME   =              MAPNAME =         ", kMapDate, kNextSame, kNoDevices, kPresent, kNoTabs,
        ":EMAP."}},
      {"start row 0 is NEXT SAME whatever the column", kMemberMap, "G M",
       [] {
         auto* m = static_cast<ExpandedMap*>(mapWith(nullptr));
         // Set while the start line stays 0, to show that the line alone decides: the column must
         // not turn NEXT SAME into numbers.
         m->startColumn = 7;
         return static_cast<void*>(m);
       },
       mapLines({})},
      {"a start row writes both numbers", kMemberMap, "G M",
       [] {
         auto* m = static_cast<ExpandedMap*>(mapWith(nullptr));
         m->startLine = 2;
         m->startColumn = 7;
         return static_cast<void*>(m);
       },
       {kMapHead, kMapDate, "           MAPSIZE   = 000 000     STARTPOS = 0002 0007", kNoDevices, kPresent, kNoTabs,
        ":EMAP."}},
      {"seven devices take two DEVICES records", kMemberMap, "G M",
       [] {
         auto* m = static_cast<ExpandedMap*>(mapWith(nullptr));
         std::memset(m->devices, ' ', sizeof m->devices);
         // Selects the first seven positions after the whole array was set to blanks. Six names
         // fit on a DEVICES record, so indexes 0 to 5 go on the first and index 6 goes on a
         // continuation line without the keyword.
         std::memset(m->devices, 'S', 7);
         return static_cast<void*>(m);
       },
       {kMapHead, kMapDate, kNextSame, "           DEVICES   = " + devicesText(0, 6),
        "                       " + devicesText(6, 7), kPresent, kNoTabs, ":EMAP."}},
      {"tab positions 2, 40 and 0", kMemberMap, "G M",
       [] {
         auto* m = static_cast<ExpandedMap*>(mapWith(nullptr));
         // Positions 0 and 1 are filled and position 2 stays zero, which ends the list. The result
         // is "2 40 ", without leading zeros.
         m->tabPositions[0] = 2;
         m->tabPositions[1] = 40;
         m->tabPositions[3] = 9;  // after the end
         return static_cast<void*>(m);
       },
       {kMapHead, kMapDate, kNextSame, kNoDevices, kPresent, "           TABPOS    = 2 40 ", ":EMAP."}},
      {"a constant field at 0, 0 has no attributes", kMemberMap, "G M",
       [] { return mapWith(field(0, 0, "ABCD", 0)); },
       mapLines({":CFIELD    ROW       = 000    COLUMN = 000", "           TYPE      = CHA    BYTES  = 00004", ".ABCD",
                 ":ECFIELD."})},
      {"leading positions are blanks after the period", kMemberMap, "G M",
       [] {
         MapField* f = field(0, 0, "ABCD", 0);
         // Three blanks go between the period and the text, giving ".   ABCD". BYTES stays 00004,
         // so leading positions are not counted in the length.
         f->leading = 3;
         return mapWith(f);
       },
       mapLines({":CFIELD    ROW       = 000    COLUMN = 000", "           TYPE      = CHA    BYTES  = 00004",
                 ".   ABCD", ":ECFIELD."})},
      {"ORIGHT and OUNDER one after the other", kMemberMap, "G M",
       [] { return mapWith(field(2, 5, "ABCD", 0x20 | 0x40)); },
       mapLines(join({{":CFIELD    ROW       = 002    COLUMN = 005", "           TYPE      = CHA    BYTES  = 00004",
                       ".ABCD"},
                      cattr("ORIGHT OUNDER "),
                      {":ECFIELD."}}))},
      {"a variable field with edits writes its definition", kMemberMap, "G M", [] { return variableMap("V", 0); },
       mapLines(join({kVField,
                      {"           DECIMALS  = 01", "           NAME      = V", "           DESC      = 'D'",
                       "           EDITORDR  = 003", ":MAPEDITS  FILLCHAR  = 'N'",
                       "           INPUTREQ  = N    JUSTIFY = N  "},
                      vattr("NOUTLINE "),
                      {":EVFIELD."}}))},
      {"QYWMSG writes no map edits", kMemberMap, "G M", [] { return variableMap("QYWMSG", 0); },
       mapLines(join({kVField,
                      {"           DECIMALS  = 01", "           NAME      = QYWMSG", "           DESC      = 'D'",
                       "           EDITORDR  = 003"},
                      vattr("NOUTLINE "),
                      {":EVFIELD."}}))},
      {"INDEX 2 writes NAME and INDEX only", kMemberMap, "G M", [] { return variableMap("ARR", 2); },
       mapLines(join({kVField, {"           NAME      = ARR", "           INDEX     = 0002"}, vattr("NOUTLINE "),
                      {":EVFIELD."}}))},
  };
  runTable(rows);
}

// --- PSBs, tables and text members -----------------------------------------

const Lines kPsbHead = {":PSB       NAME      = P       ", "           DATE      = '12/31/1999'    TIME = '23:59:58'"};

// PCB type 1 is written as TP and suppresses the segment even when one is given; 2 is written as
// DB. Type 0 writes no :PCB line, and with an empty segment there is no :SENSEG tag either, so
// PARENT stands alone.
void* psbEntry(uint8_t pcbType, const char* segment, const char* parent) {
  auto* p = rec<ExpandedPsb>();
  auto* e = rec<PsbEntry>();
  e->pcbType = pcbType;
  set(e->segment, segment);
  set(e->parent, parent);
  p->entries = e;
  return p;
}

const Lines kTableHead = {":TBLE      NAME      = T", "           DATE      = '12/31/1999'      TIME = '23:59:58'",
                          "           TABTYPE   = UNSPECIFIED   FOLD = N   USAGE   = SHARED"};

// A table of the given contents columns and rows, the default row first.
void* tableWith(std::initializer_list<ContentsItem*> columns, std::initializer_list<std::string> rows) {
  auto* t = rec<ExpandedTbl>();
  auto* contents = rec<TableContents>();
  ContentsItem* lastItem = nullptr;
  for (ContentsItem* c : columns) {
    // Appends at the tail, so columns keep the order of the argument list, which is also the order
    // of the :CONTITEM records. The rows are linked the same way below.
    if (lastItem != nullptr) lastItem->next = c; else contents->items = c;
    lastItem = c;
  }
  ContentsRow* lastRow = nullptr;
  for (const std::string& bytes : rows) {
    ContentsRow* r = row(bytes);
    if (lastRow != nullptr) lastRow->next = r; else contents->rows = r;
    lastRow = r;
  }
  t->contents = contents;
  return t;
}

const Lines kTextHead = {"           DATE      = '12/31/1999'        TIME = '23:59:58'"};

// Null leaves text and length unset, which exports as :TEXT. directly followed by :ETEXT. The
// length leaves out the terminator, so "L1\n" counts 3.
void* textMember(const char* value) {
  auto* t = rec<ExpandedTxt>();
  if (value != nullptr) {
    t->text = text(value);
    t->textLength = static_cast<uint32_t>(std::strlen(value));
  }
  return t;
}

// Column offsets must match the row bytes. In "O'Neil" + tab + "42" the name fills bytes 0 to 5,
// the tab is byte 6 and the number starts at 7, the last argument of column N. CHA values are
// quoted with the apostrophe doubled, NUM values are written bare.
TEST(ExportEdges, PsbTableAndText) {
  // The UNICODE strings need an explicit length, since a plain literal would end at its first zero
  // byte. Bytes 00 41 00 42 become '00410042'. In the text rows the newline after L1 gives a
  // further, empty line. Lower case changes the keywords and tags but neither the member name nor
  // the text.
  const std::vector<Row> rows = {
      {"a TP PCB writes no :SENSEG", kMemberPsb, "P", [] { return psbEntry(1, "SEG1", ""); },
       join({kPsbHead, {":PCB       TYPE      = TP", ":EPSB."}})},
      {"a DB PCB writes :PCB and :SENSEG", kMemberPsb, "P", [] { return psbEntry(2, "SEG1", ""); },
       join({kPsbHead, {":PCB       TYPE      = DB", ":SENSEG    SEGMENT   = SEG1", ":EPSB."}})},
      {"a sensitive segment without SEGMENT writes only PARENT", kMemberPsb, "P", [] { return psbEntry(0, "", "PAR"); },
       join({kPsbHead, {"           PARENT    = PAR", ":EPSB."}})},
      {"only the default row: no row line", kMemberTbl, "T",
       [] { return tableWith({column("C", 1, 4, 4, 0)}, {"    "}); },
       join({kTableHead,
             {":CONTITEM  NAME      = C", "           TYPE      = CHA            BYTES = 00004", ":ETBLE."}})},
      {"CHA with an apostrophe and NUM", kMemberTbl, "T",
       [] { return tableWith({column("C", 1, 6, 6, 0), column("N", 5, 2, 2, 7)}, {"      \t  ", "O'Neil\t42"}); },
       join({kTableHead,
             {":CONTITEM  NAME      = C", "           TYPE      = CHA            BYTES = 00006",
              ":CONTITEM  NAME      = N", "           TYPE      = NUM            BYTES = 00002",
              ":row.'O''Neil' 42 ", ":ETBLE."}})},
      {"UNICODE in hexadecimal", kMemberTbl, "T",
       [] { return tableWith({column("U", 9, 4, 4, 0)}, {std::string(4, '\0'), std::string("\0A\0B", 4)}); },
       join({kTableHead,
             {":CONTITEM  NAME      = U", "           TYPE      = UNICODE           BYTES = 00004",
              ":row.'00410042' ", ":ETBLE."}})},
      {"OPTIONS member in upper case", kMemberTxtOptions, "O", [] { return textMember("L1\n"); },
       join({{":OPTIONS   NAME      = 'O'"}, kTextHead, {":TEXT.", "L1", "", ":ETEXT.", ":EOPTIONS."}})},
      {"OPTIONS member in lower case", kMemberTxtOptions, "O", [] { return textMember("L1\n"); },
       {":options   name      = 'O'", "           date      = '12/31/1999'        time = '23:59:58'", ":text.", "L1",
        "", ":etext.", ":eoptions."},
       false},
      {"an empty text link writes :TEXT. and :ETEXT.", kMemberTxtOptions, "O", [] { return textMember(nullptr); },
       join({{":OPTIONS   NAME      = 'O'"}, kTextHead, {":TEXT.", ":ETEXT.", ":EOPTIONS."}})},
  };
  runTable(rows);
}

}  // namespace
