// The writers of each part kind: fixtures built by code, with every optional
// record and with none, against the expected lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"

using namespace export_test;

namespace {

using Lines = std::vector<std::string>;

// Exports the expanded part through its flat form.
Exported run(void* expanded, uint32_t type, const char* name, bool upper = true) {
  void* flat = flatten(expanded, type);
  Exported e = exportString(flat, type, name, upper);
  CmnFree(flat);
  return e;
}

ModelInfoRecord* modelInfo() {
  auto* m = rec<ModelInfoRecord>();
  m->visitType = 2;
  m->traceCategory = 1;
  set(m->visitName, "V");
  set(m->workspaceName, "WS");
  m->visitVersion = 3092601600u;
  return m;
}
const Lines kModelInfoLines = {":KWPN      VISITTYP  = DATAELEMENT", "           TRACECAT  = API",
                               "           VISITVER  = '1999-01-01-00.00.00'", "           WSPCNAME  = 'WS'"};

Lines join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(ExportKinds, DataItemFull) {
  auto* d = rec<ExpandedDte>();
  d->definition.type = 5;
  d->definition.bytes = 7;
  d->definition.decimals = 2;
  d->definition.flags = 1;  // EVENSQL is written only for PACK and PACF
  set(d->definition.desc, "Customer's number");
  auto* me = rec<MapEdits>();
  me->fillChar = '*';
  me->flags = 0x01 | 0x04;
  me->justify = 'R';
  me->minInput = 3;
  set(me->editRoutine, "EDR1");
  set(me->dateForm, "SYSGREGRN");
  me->invalidMsg = 1234;
  me->requiredMsg = 56;
  d->mapEdits = me;
  auto* mn = rec<MapNumEdits>();
  set(mn->rangeLow, "0");
  set(mn->rangeHigh, "99");
  mn->sign = 'L';
  mn->flags = 0x01 | 0x04;
  mn->rangeMsg = 7;
  d->numEdits = mn;
  auto* ui = rec<UIProperties>();
  auto* gen = rec<GenEdits>();
  gen->editType = 2;
  gen->flags = 0x01;
  gen->minInput = 6;
  ui->genericEdits = gen;
  auto* num = rec<NumEdits>();
  num->sign = 'T';
  num->flags = 0x02;
  set(num->currencySymbol, "$");
  ui->numericEdits = num;
  ui->fieldHelp = text("Help\n");
  ui->fieldHelpLength = 5;
  ui->label = text("Lbl");
  ui->labelLength = 3;
  d->nodes = node(2, ui, node(6, modelInfo()));
  Lines expected = join({{":ITEM      NAME      = CUSTNO",
                          "           DATE      = '12/31/1999' TIME = '23:59:58' TYPE = NUM ",
                          "           BYTES     = 00007      DECIMALS = 02     EVENSQL = N  ",
                          "           DESC      = 'Customer''s number'",
                          ":MAPEDITS  FILLCHAR  = '*'",
                          "           FLDFOLD   = Y  ",
                          "           INPUTREQ  = Y    JUSTIFY = RIG",
                          "           MININPUT  = 03",
                          "           EDITRTN   = EDR1",
                          "           DATEFORM  = SYSGREGRN",
                          "           RANGE     = 0                      99                   ",
                          "           CURRSYMB  = Y    SIGN = LEA     NUMSEP = N  ",
                          "           ZEROEDIT  = Y ",
                          ":MESSAGES  INVALMSG  =  1234",
                          "           REQMSG    =  0056",
                          "           RANGEMSG  =  0007",
                          ":UIPROP.",
                          ":GENEDITS  EDITTYPE  = DATE",
                          "           FILLCHAR  = ''",
                          "           FLDFOLD   = N  ",
                          "           INPUTREQ  = Y  ",
                          "           MININPUT  = 06",
                          "           RUNATWEB  = N  ",
                          ":NUMEDITS  CURRENCY  = N    SIGN = TRA     NUMSEP = Y  ",
                          "           CURRSYMB  = '$  '",
                          "           ZEROEDIT  = N  ",
                          ":FLDHELP.",
                          "Help",
                          "",
                          ":EFLDHELP.",
                          ":LABEL.",
                          "Lbl",
                          ":ELABEL.",
                          ":EUIPROP."},
                         kModelInfoLines,
                         {":EITEM."}});
  Exported e = run(d, kMemberDte, "CUSTNO");
  EXPECT_EQ(e.code, 0u);
  EXPECT_EQ(e.lines, expected);
  Exported lower = run(d, kMemberDte, "CUSTNO", false);
  EXPECT_EQ(lower.lines[0], ":item      name      = CUSTNO");
  EXPECT_EQ(lower.lines[13], ":messages  invalmsg  =  1234");
  EXPECT_EQ(lower.lines[29], ":efldhelp.");
  EXPECT_EQ(lower.lines.back(), ":eitem.");
  freeExpanded(d, kMemberDte);
}

TEST(ExportKinds, DataItemBare) {
  auto* d = rec<ExpandedDte>();
  d->definition.type = 7;
  d->definition.bytes = 10;
  d->definition.flags = 1;
  Exported e = run(d, kMemberDte, "X", false);
  EXPECT_EQ(e.lines, (Lines{":item      name      = X",
                            "           date      = '12/31/1999' time = '23:59:58' type = PACK",
                            "           bytes     = 00010      decimals = 00     evensql = Y  ", ":eitem."}));
  freeExpanded(d, kMemberDte);
}

TEST(ExportKinds, PsbAndMapGroup) {
  auto* p = rec<ExpandedPsb>();
  auto* tp = rec<PsbEntry>();
  tp->pcbType = 1;
  set(tp->dbName, "TPDB");
  set(tp->segment, "NOTSHOWN");
  auto* db = rec<PsbEntry>();
  db->pcbType = 2;
  set(db->segment, "SEG1");
  set(db->ikey, "KEY1");
  auto* bare = rec<PsbEntry>();
  set(bare->parent, "PAR");
  tp->next = db;
  db->next = bare;
  p->entries = tp;
  Exported e = run(p, kMemberPsb, "PSB1");
  EXPECT_EQ(e.lines, (Lines{":PSB       NAME      = PSB1    ", "           DATE      = '12/31/1999'    TIME = '23:59:58'",
                            ":PCB       TYPE      = TP", "           DBNAME    = TPDB", ":PCB       TYPE      = DB",
                            ":SENSEG    SEGMENT   = SEG1", "           IKEY      = KEY1", "           PARENT    = PAR",
                            ":EPSB."}));
  freeExpanded(p, kMemberPsb);

  auto* g = rec<ExpandedGrp>();
  auto* a = rec<GroupArea>();
  a->rows = 24;
  a->columns = 80;
  a->startRow = 1;
  a->startColumn = 1;
  a->device = 0;
  g->areas = a;
  g->nodes = node(6, modelInfo());
  const char* device = CmnDeviceQueryName(0, nullptr, nullptr);
  ASSERT_NE(device, nullptr);
  char deviceLine[80];
  std::snprintf(deviceLine, sizeof deviceLine, "           DEVICE    = %-3s  ", device);
  Exported ge = run(g, kMemberGrp, "GRP1");
  EXPECT_EQ(ge.lines, join({{":MAPG      GRPNAME   = GRP1  ", "           DATE      = '12/31/1999'        TIME = '23:59:58'",
                             ":AREA      SIZE      = 024 080     STARTPOS = 0001 0001", deviceLine},
                            kModelInfoLines,
                            {":EMAPG."}}));
  freeExpanded(g, kMemberGrp);
  auto* bareGroup = rec<ExpandedGrp>();
  EXPECT_EQ(run(bareGroup, kMemberGrp, "G", false).lines,
            (Lines{":mapg      grpname   = G     ", "           date      = '12/31/1999'        time = '23:59:58'",
                   ":emapg."}));
  freeExpanded(bareGroup, kMemberGrp);
}

TEST(ExportKinds, TextMemberWithoutText) {
  auto* t = rec<ExpandedTxt>();
  Exported e = run(t, kMemberTxtLnkedit, "LE1");
  EXPECT_EQ(e.lines, (Lines{":LNKEDIT   NAME      = 'LE1'", "           DATE      = '12/31/1999'        TIME = '23:59:58'",
                            ":TEXT.", ":ETEXT.", ":ELNKEDIT."}));
  freeExpanded(t, kMemberTxtLnkedit);
}

ContentsItem* column(const char* name, uint8_t type, uint16_t bytes, uint16_t width, uint16_t start) {
  auto* c = rec<ContentsItem>();
  set(c->name, name);
  c->type = type;
  c->bytes = bytes;
  c->width = width;
  c->start = start;
  c->end = static_cast<uint16_t>(start + width - 1);
  return c;
}

ContentsRow* row(const std::string& bytes) {
  auto* r = rec<ContentsRow>();
  r->row = text(bytes);
  r->rowLength = static_cast<uint32_t>(bytes.size());
  return r;
}

TEST(ExportKinds, TableWithContents) {
  auto* t = rec<ExpandedTbl>();
  t->tabType = 1;
  t->flags = 0x02;
  auto* g = rec<TableGenOpts>();
  g->flags = 0x01 | 0x04;
  g->lines = 60;
  g->typeUse = 1;
  set(g->jobName, "JOB1");
  set(g->options, "OPTS");
  t->genOpts = g;
  t->prolog = text("Prologue line\n");
  t->prologLength = 14;
  auto* col = rec<TableColumn>();
  set(col->name, "CNAME");
  col->level = 3;
  col->flags = 1;
  auto* def = rec<ItemDefinition>();
  def->type = 1;
  def->bytes = 6;
  set(def->desc, "Name");
  col->definition = def;
  t->columns = col;
  auto* contents = rec<TableContents>();
  ContentsItem* cha = column("CNAME", 1, 6, 6, 0);
  ContentsItem* numc = column("AMOUNT", 5, 3, 4, 7);
  numc->decimals = 0;
  ContentsItem* uni = column("U", 9, 4, 4, 12);
  cha->next = numc;
  numc->next = uni;
  contents->items = cha;
  ContentsRow* defaults = row("      \t   0\t    ");
  ContentsRow* r1 = row(std::string("O'Neil\t  42\t") + std::string("\0A\0B", 4));
  ContentsRow* shortRow = row("AB    ");  // the other values are missing
  defaults->next = r1;
  r1->next = shortRow;
  contents->rows = defaults;
  t->contents = contents;
  Exported e = run(t, kMemberTbl, "TBL1");
  EXPECT_EQ(e.code, 0u);
  Lines expected = {":TBLE      NAME      = TBL1",
                    "           DATE      = '12/31/1999'      TIME = '23:59:58'",
                    "           TABTYPE   = MATCHVALID    FOLD = N   USAGE   = NONSHARED",
                    ":GENOPTS   PRINT     = Y               FOLD = N        LINES = 060",
                    "           TYPEUSE   = SINGLE          RESIDENT = Y  ",
                    "           JOBNAME   = JOB1",
                    "           OPTIONS   = 'OPTS'",
                    ":PROL.",
                    "Prologue line",
                    "",
                    ":EPROL.",
                    ":DEFITEM   NAME      = CNAME",
                    "           LEVEL     = 03           USAGE   = NONSHARED",
                    "           TYPE      = CHA          BYTES   = 00006",
                    "           DECIMALS  = 00",
                    "           DESC      = 'Name'",
                    ":CONTITEM  NAME      = CNAME",
                    "           TYPE      = CHA            BYTES = 00006",
                    ":CONTITEM  NAME      = AMOUNT",
                    "           TYPE      = NUM            BYTES = 00003",
                    ":CONTITEM  NAME      = U",
                    "           TYPE      = UNICODE           BYTES = 00004",
                    ":row.'O''Neil'   42 '00410042' ",
                    ":row.'AB    '  000 '00000000' ",
                    ":ETBLE."};
  EXPECT_EQ(e.lines, expected);
  freeExpanded(t, kMemberTbl);
}

TEST(ExportKinds, TableRowsAreCutAndOnlyDefaultRowWritesNone) {
  auto* t = rec<ExpandedTbl>();
  auto* contents = rec<TableContents>();
  contents->items = column("C", 1, 70, 70, 0);
  ContentsRow* defaults = row(std::string(70, ' '));
  contents->rows = defaults;
  t->contents = contents;
  Exported only = run(t, kMemberTbl, "T");
  EXPECT_EQ(only.lines.size(), 6u);  // heading records, the :CONTITEM pair, the end tag
  defaults->next = row(std::string(70, 'v'));
  Exported e = run(t, kMemberTbl, "T");
  ASSERT_EQ(e.lines.size(), 8u);
  std::string full = ":row.'" + std::string(70, 'v') + "' ";
  EXPECT_EQ(e.lines[5], full.substr(0, 71) + "X");
  EXPECT_EQ(e.lines[6], full.substr(71));
  freeExpanded(t, kMemberTbl);
}

}  // namespace
