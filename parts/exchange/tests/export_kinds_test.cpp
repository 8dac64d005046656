// The writers of each part kind: fixtures built by code, with every optional
// record and with none, against the expected lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "esf_token_dump.h"
#include "export_fixture.h"

using namespace export_test;

namespace {

using Lines = std::vector<std::string>;

// Exports the expanded part through its flat form.
Exported run(void* expanded, uint32_t type, const char* name, bool upper = true) {
  // The flat block lives only for this one export. The expanded part is left to the caller, so a
  // test can run it several times, change it in between, and must release it with freeExpanded.
  void* flat = flatten(expanded, type);
  Exported e = exportString(flat, type, name, upper);
  CmnFree(flat);
  return e;
}

// These lines are the written form of modelInfo(): visitType 2 gives DATAELEMENT and traceCategory
// 1 gives API. A change to that builder has to be repeated here.
const Lines kModelInfoLines = {":KWPN      VISITTYP  = DATAELEMENT", "           TRACECAT  = API",
                               "           VISITVER  = '1999-01-01-00.00.00'", "           WSPCNAME  = 'WS'"};

// Lets a shared block such as kModelInfoLines be spliced between literal lines, which a plain
// braced list of strings can't do.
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
  // One :MESSAGES block collects numbers from two records: 1234 and 56 from the map edits and 7
  // from the number edits, each written with four digits, as in 0056.
  me->invalidMsg = 1234;
  me->requiredMsg = 56;
  d->mapEdits = me;
  auto* mn = rec<MapNumEdits>();
  set(mn->rangeLow, "0");
  set(mn->rangeHigh, "99");
  mn->sign = 'L';
  // Bit 0x02 is left clear, which gives NUMSEP = N, while 0x01 and 0x04 give CURRSYMB = Y and
  // ZEROEDIT = Y.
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
  // The reverse of the map's number edits: only 0x02 is set, so NUMSEP is Y while CURRENCY and
  // ZEROEDIT are N.
  num->flags = 0x02;
  set(num->currencySymbol, "$");
  ui->numericEdits = num;
  ui->fieldHelp = text("Help\n");
  // The length counts the closing newline, and the writer turns that newline into an empty line
  // after "Help". The label has no newline and gives a single line.
  ui->fieldHelpLength = 5;
  ui->label = text("Lbl");
  ui->labelLength = 3;
  // The user-interface block must come out before the model information, and both before :EITEM.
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
  // These four lines are pinned as literals because expectEveryForm takes its lower-case
  // expectation from foldRecord, and the two could otherwise agree on the same mistake. They cover
  // a first tag, a tag in the middle, an end tag after a text block and the closing tag.
  Exported lower = run(d, kMemberDte, "CUSTNO", false);
  EXPECT_EQ(lower.lines[0], ":item      name      = CUSTNO");
  EXPECT_EQ(lower.lines[13], ":messages  invalmsg  =  1234");
  EXPECT_EQ(lower.lines[29], ":efldhelp.");
  EXPECT_EQ(lower.lines.back(), ":eitem.");
  expectEveryForm(d, kMemberDte, "CUSTNO");
  freeExpanded(d, kMemberDte);
}

TEST(ExportKinds, DataItemBare) {
  auto* d = rec<ExpandedDte>();
  d->definition.type = 7;
  d->definition.bytes = 10;
  // The same flag value as in DataItemFull, but type 7 is PACK, so EVENSQL comes out as Y here
  // where NUM gives N.
  d->definition.flags = 1;
  Exported e = run(d, kMemberDte, "X", false);
  EXPECT_EQ(e.lines, (Lines{":item      name      = X",
                            "           date      = '12/31/1999' time = '23:59:58' type = PACK",
                            "           bytes     = 00010      decimals = 00     evensql = Y  ", ":eitem."}));
  expectEveryForm(d, kMemberDte, "X");
  freeExpanded(d, kMemberDte);
}

TEST(ExportKinds, PsbAndMapGroup) {
  auto* p = rec<ExpandedPsb>();
  auto* tp = rec<PsbEntry>();
  // A TP entry writes its DBNAME but no :SENSEG, so the segment set on it must not appear in the
  // export.
  tp->pcbType = 1;
  set(tp->dbName, "TPDB");
  set(tp->segment, "NOTSHOWN");
  auto* db = rec<PsbEntry>();
  db->pcbType = 2;
  set(db->segment, "SEG1");
  set(db->ikey, "KEY1");
  // With pcbType 0 and no segment this entry writes neither :PCB nor :SENSEG. Its PARENT record
  // simply follows the lines of the entry before it.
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
  expectEveryForm(p, kMemberPsb, "PSB1");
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
  // The device name is asked from the library and not spelled out, so the test holds whatever
  // device 0 is called. The null check has to come before the name is formatted with %s.
  const char* device = CmnDeviceQueryName(0, nullptr, nullptr);
  ASSERT_NE(device, nullptr);
  char deviceLine[80];
  std::snprintf(deviceLine, sizeof deviceLine, "           DEVICE    = %-3s  ", device);
  Exported ge = run(g, kMemberGrp, "GRP1");
  EXPECT_EQ(ge.lines, join({{":MAPG      GRPNAME   = GRP1  ", "           DATE      = '12/31/1999'        TIME = '23:59:58'",
                             ":AREA      SIZE      = 024 080     STARTPOS = 0001 0001", deviceLine},
                            kModelInfoLines,
                            {":EMAPG."}}));
  expectEveryForm(g, kMemberGrp, "GRP1");
  freeExpanded(g, kMemberGrp);
  // The group name is padded to six characters, so "G" is followed by five blanks where "GRP1" has
  // two.
  auto* bareGroup = rec<ExpandedGrp>();
  EXPECT_EQ(run(bareGroup, kMemberGrp, "G", false).lines,
            (Lines{":mapg      grpname   = G     ", "           date      = '12/31/1999'        time = '23:59:58'",
                   ":emapg."}));
  expectEveryForm(bareGroup, kMemberGrp, "G");
  freeExpanded(bareGroup, kMemberGrp);
}

TEST(ExportKinds, TextMemberWithoutText) {
  // With no text linked, :TEXT. and :ETEXT. are still written, with nothing between them.
  auto* t = rec<ExpandedTxt>();
  Exported e = run(t, kMemberTxtLnkedit, "LE1");
  EXPECT_EQ(e.lines, (Lines{":LNKEDIT   NAME      = 'LE1'", "           DATE      = '12/31/1999'        TIME = '23:59:58'",
                            ":TEXT.", ":ETEXT.", ":ELNKEDIT."}));
  expectEveryForm(t, kMemberTxtLnkedit, "LE1");
  freeExpanded(t, kMemberTxtLnkedit);
}



// The kinds whose fixtures above carry every optional record, now with none
// (PSB, table), and the text members of every kind with a text and model
// information.
TEST(ExportKinds, BarePsbAndTableAndTextMembersOfEveryKind) {
  auto* psb = rec<ExpandedPsb>();
  EXPECT_EQ(run(psb, kMemberPsb, "P", false).lines,
            (Lines{":psb       name      = P       ", "           date      = '12/31/1999'    time = '23:59:58'",
                   ":epsb."}));
  expectEveryForm(psb, kMemberPsb, "P");
  freeExpanded(psb, kMemberPsb);

  // A zeroed table still writes its whole TABTYPE record: type 0 reads UNSPECIFIED, and clear
  // flags mean FOLD = N and USAGE = SHARED.
  auto* table = rec<ExpandedTbl>();
  EXPECT_EQ(run(table, kMemberTbl, "T", false).lines,
            (Lines{":tble      name      = T", "           date      = '12/31/1999'      time = '23:59:58'",
                   "           tabtype   = UNSPECIFIED   fold = N   usage   = SHARED", ":etble."}));
  expectEveryForm(table, kMemberTbl, "T");
  freeExpanded(table, kMemberTbl);

  const struct {
    uint32_t type;
    const char* head;
    const char* end;
  } kinds[] = {
      {kMemberTxtOptions, ":OPTIONS   NAME      = 'M1'", ":EOPTIONS."},
      {kMemberTxtLinkage, ":LINKAGE   NAME      = 'M1'", ":ELINKAGE."},
      {kMemberTxtRsrcs, ":RSRCS     NAME      = 'M1'", ":ERSRCS."},
      {kMemberTxtBndctrl, ":BNDCTRL   NAME      = 'M1'", ":EBNDCTRL."},
      {kMemberTxtLnkedit, ":LNKEDIT   NAME      = 'M1'", ":ELNKEDIT."},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.head);
    auto* t = rec<ExpandedTxt>();
    // The second line is shaped like a keyword record on purpose: as text it must go out
    // unnumbered and keep its capitals in the lower-case form. The 16 bytes are 6 + 1 + 8 + 1, and
    // the last newline gives the empty line before :ETEXT.
    t->text = text("LINE 1\nLINE = 2\n");
    t->textLength = 16;
    t->nodes = node(6, modelInfo());
    Lines expected = join({{k.head, "           DATE      = '12/31/1999'        TIME = '23:59:58'", ":TEXT.", "LINE 1",
                            "LINE = 2", "", ":ETEXT."},
                           kModelInfoLines,
                           {k.end}});
    EXPECT_EQ(run(t, k.type, "M1").lines, expected);
    expectEveryForm(t, k.type, "M1");
    freeExpanded(t, k.type);
  }
}

TEST(ExportKinds, TableWithContents) {
  auto* t = rec<ExpandedTbl>();
  t->tabType = 1;
  // Bit 0x02 gives USAGE = NONSHARED and leaves FOLD at N.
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
  // Columns and contents items are separate lists. Only CNAME is defined as a column and gets a
  // :DEFITEM, while all three contents items get a :CONTITEM.
  t->columns = col;
  auto* contents = rec<TableContents>();
  // The columns are cut from each row by position, with one tab between them: CNAME takes 0 to 5,
  // AMOUNT 7 to 10 and U 12 to 15. Start and width here must match the row strings below.
  ContentsItem* cha = column("CNAME", 1, 6, 6, 0);
  ContentsItem* numc = column("AMOUNT", 5, 3, 4, 7);
  numc->decimals = 0;
  ContentsItem* uni = column("U", 9, 4, 4, 12);
  cha->next = numc;
  numc->next = uni;
  contents->items = cha;
  // The first row of the list holds the defaults and is not written, so three rows give two :row
  // lines.
  ContentsRow* defaults = row("      \t   0\t    ");
  // The explicit length 4 is needed because the literal starts with a zero byte. The bytes 00 41
  // 00 42 come out as the hexadecimal digits '00410042', and the quote in O'Neil is doubled.
  ContentsRow* r1 = row(std::string("O'Neil\t  42\t") + std::string("\0A\0B", 4));
  // Values that the row is too short to hold are still written: 000 for the number and '00000000'
  // for the Unicode column.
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
  expectEveryForm(t, kMemberTbl, "TBL1");
  freeExpanded(t, kMemberTbl);
}

TEST(ExportKinds, TableRowsAreCutAndOnlyDefaultRowWritesNone) {
  auto* t = rec<ExpandedTbl>();
  auto* contents = rec<TableContents>();
  // A 70-character value makes a line of 6 + 70 + 2 = 78 characters, which no longer fits in the
  // 72 columns before the sequence number.
  contents->items = column("C", 1, 70, 70, 0);
  ContentsRow* defaults = row(std::string(70, ' '));
  contents->rows = defaults;
  t->contents = contents;
  Exported only = run(t, kMemberTbl, "T");
  EXPECT_EQ(only.lines.size(), 6u);  // heading records, the :CONTITEM pair, the end tag
  // Linking a second row after the first export is enough, because run flattens the expanded part
  // anew. The row adds two lines to the six.
  defaults->next = row(std::string(70, 'v'));
  Exported e = run(t, kMemberTbl, "T");
  ASSERT_EQ(e.lines.size(), 8u);
  std::string full = ":row.'" + std::string(70, 'v') + "' ";
  // The first 71 characters stay and an X in column 72 marks the continuation. The other 7, five v
  // and the closing quote and blank, start the next line in column 1.
  EXPECT_EQ(e.lines[5], full.substr(0, 71) + "X");
  EXPECT_EQ(e.lines[6], full.substr(71));
  expectEveryForm(t, kMemberTbl, "T");
  freeExpanded(t, kMemberTbl);
}

}  // namespace

namespace {

TEST(ExportKinds, ApplicationFullAndBare) {
  auto* a = rec<ExpandedApp>();
  a->type = 0;
  a->execMode = 4;  // WEBMAIN whatever TYPE holds, and no EXECMODE record
  set(a->workStor, "WSREC");
  a->helpKey = 1;
  a->flags = 0x02;
  // A zero ends the key list of an application, so only 03 is written and the 5 behind it must not
  // appear.
  a->bypassKeys[0] = 3;
  a->bypassKeys[1] = 0;
  a->bypassKeys[2] = 5;
  auto* m1 = rec<AppMainFun>();
  set(m1->name, "MAIN1");
  m1->statements = text("MOVE A TO B;\n");
  m1->statementsLength = 13;
  // An entry without a name is left out entirely, so neither a second :MAINFUN nor the text LOST;
  // is expected.
  auto* unnamed = rec<AppMainFun>();
  unnamed->statements = text("LOST;");
  unnamed->statementsLength = 5;
  m1->next = unnamed;
  a->mainFuns = m1;
  auto* tr = rec<AppTabRec>();
  set(tr->name, "T1");
  tr->type = 1;
  a->tabRecs = tr;
  auto* cp = rec<AppCallParm>();
  set(cp->name, "P1");
  a->callParms = cp;
  auto* go = rec<AppGenOpts>();
  go->flags = 0x01 | 0x04;
  go->lines = 5;
  set(go->segTran, "S'T");
  // SEGTRAN goes out with its inner quote as it is, 'S'T', unlike a description, where the quote
  // is doubled.
  a->genOpts = go;
  auto* gt = rec<AppGenTable>();
  set(gt->name, "GT1");
  gt->flags = 0x02;
  a->genTables = gt;
  a->targetSystem = 2;
  auto* seq = rec<AppGenFile>();
  set(seq->fileName, "F1");
  // Both files have a PCB number, but only the SMSGQ one gets a PCBNO record; for type 10, SEQ,
  // the number is dropped.
  seq->fileType = 10;
  seq->pcbNumber = 2;
  auto* msgq = rec<AppGenFile>();
  set(msgq->fileName, "F2");
  msgq->fileType = 8;
  msgq->pcbNumber = 2;
  set(msgq->systemName, std::string(47, 's').c_str());
  // The 47-character system name takes 49 with its quotes, too much to follow SYSNAME = on one
  // line, so the keyword record ends after "= " and the value goes on a line of its own.
  seq->next = msgq;
  a->files = seq;
  Lines expected = {":PROGRAM   NAME      = APP1              ",
                    "           DATE      = '12/31/1999' TIME = '23:59:58' TYPE = WEBMAIN  ",
                    "           WORKSTOR  = WSREC",
                    "           HELPKEY   = 01",
                    "           PFEQUATE  = N     IMPLICIT = Y  ",
                    "           BYPKEY    = 03 ",
                    ":MAINFUN   NAME      = MAIN1.",
                    "MOVE A TO B;",
                    "",
                    ":EMAINFUN.",
                    ":TABREC    NAME      = T1",
                    "           TYPE      = TABLE",
                    ":CALLPARM  NAME      = P1",
                    ":GENOPTS   PRINT     = Y     FOLD     = N     LINES   = 005",
                    "           VALIDSQL  = Y     VALIDLOC = N  ",
                    "           GENGRP1   = N     GENGRP2  = N  ",
                    "           SEGTRAN   = 'S'T'",
                    ":GENTABLE  NAME      = GT1         TABLEGEN = N     KEEP = Y  ",
                    ":TARGSYS   SYSTEM    = ZORVS",
                    ":GENFILE   FILENAME  = F1",
                    "           FILETYPE  = SEQ",
                    ":GENFILE   FILENAME  = F2",
                    "           SYSNAME   = ",
                    "  '" + std::string(47, 's') + "'",
                    "           FILETYPE  = SMSGQ",
                    "           PCBNO     = 2",
                    ":EPROGRAM."};
  EXPECT_EQ(run(a, kMemberApp, "APP1").lines, expected);
  expectEveryForm(a, kMemberApp, "APP1");
  freeExpanded(a, kMemberApp);
  auto* bare = rec<ExpandedApp>();
  bare->type = 2;
  // Unlike mode 4 above, which writes WEBMAIN as the TYPE, mode 1 keeps the type's own word CALLED
  // and adds an EXECMODE record.
  bare->execMode = 1;
  EXPECT_EQ(run(bare, kMemberApp, "B", false).lines,
            (Lines{":program   name      = B                 ",
                   "           date      = '12/31/1999' time = '23:59:58' type = CALLED   ",
                   "           pfequate  = N     implicit = N  ", "           execmode  = SEGMENTED", ":eprogram."}));
  expectEveryForm(bare, kMemberApp, "B");
  freeExpanded(bare, kMemberApp);
}


TEST(ExportKinds, ProcessFull) {
  auto* f = rec<ExpandedFun>();
  f->option = 11;  // SETINQ
  set(f->object, "REC1");
  set(f->desc, "A process");
  auto* io = rec<FunIoOptions>();
  io->flags = 0x04;  // EXECBLD; WITHHOLD clear
  f->ioOptions = io;
  auto* p = rec<FunParm>();
  set(p->name, "PARM1");
  // Kind numbers differ between the two lists: ITEM is 2 for a parameter but 1 for the storage
  // entry below.
  p->kind = 2;
  p->flags = 1;
  auto* pd = rec<ItemDefinition>();
  pd->type = 21;  // ANYCHAR: no BYTES record
  p->definition = pd;
  f->parms = p;
  auto* s = rec<FunStorage>();
  set(s->name, "ST1");
  s->kind = 1;
  s->flags = 1;
  auto* sd = rec<ItemDefinition>();
  sd->type = 1;
  sd->bytes = 8;
  s->definition = sd;
  f->storage = s;
  f->before = text("A;");
  f->beforeLength = 2;
  auto* clause = rec<FunSqlClause>();
  clause->clause = 3;
  // The colon is the host-variable mark set further down, so the clause is expected as X = ?HV
  // with HOSTVAR = '?' naming the replacement.
  clause->clauseText = text("X = :HV");
  clause->clauseLength = 7;
  f->sqlClauses = clause;
  // One SSA of two qualifications, then a second SSA whose BOOLOP is not
  // written after the first SSA's last qualification.
  FunSsa* s1 = ssa(0, "SEGA", 0, 0xFF, "'1'");
  // Its boolOp 0 is the AND expected after the first qualification's COMPVAL. The quotes inside
  // the value '1' are doubled, which together with the enclosing pair gives '''1'''.
  FunSsa* s1b = ssa(1, "SEGA", 7, 0, "2");
  FunSsa* s2 = ssa(0, "SEGB", 0xFF, 1, "");
  s1->next = s1b;
  s1b->next = s2;
  f->ssas = s1;
  f->nodes = node(6, modelInfo());
  Lines expected = join({{":FUNC      NAME      = PROC1             ",
                          "           DATE      = '12/31/1999' TIME = '23:59:58' OPTION = SETINQ   ",
                          "           OBJECT    = REC1              ",
                          "           DESC      = 'A process'",
                          "           REFINE    = N  ",
                          "           EXECBLD   = Y  ",
                          ":PARM      NAME      = PARM1                           ",
                          "           PARMTYPE  = ITEM    ",
                          "           USAGE     = NONSHARED",
                          "           TYPE      = ANYCHAR   ",
                          ":STORAGE   NAME      = ST1                             ",
                          "           STORTYPE  = ITEM    ",
                          "           USAGE     = NONSHARED",
                          "           TYPE      = CHA    ",
                          "           BYTES     = 00008      DECIMALS = 00",
                          ":BEFORE.",
                          "A;",
                          ":EBEFORE.",
                          ":SQL       CLAUSE    = WHERE      HOSTVAR = '?'.",
                          "X = ?HV",
                          ":ESQL.",
                          ":SSA       SEGNAME   = SEGA    ",
                          ":QUAL      SEGFIELD  = FLD     ",
                          "           RELOP     = EQ ",
                          "           COMPVAL   = '''1'''",
                          "           BOOLOP    = AND",
                          ":QUAL      SEGFIELD  = FLD     ",
                          "           RELOP     = \xAA= ",
                          "           COMPVAL   = '2'",
                          ":SSA       SEGNAME   = SEGB    ",
                          ":QUAL      SEGFIELD  = FLD     "},
                         kModelInfoLines,
                         {":EFUNC."}});
  NlsSettings marks{};
  // The mark has to be set before the export and applies until CmnTerminate. Without it the clause
  // would not be expected to change: the record tests export :B as it stands.
  marks.sqlHostMark1 = ':';
  CmnInitialize(&marks);
  Exported first = run(f, kMemberFun, "PROC1");
  // Both runs start from the same expanded part, so equal bytes show that replacing the host mark
  // did not alter the part itself.
  Exported second = run(f, kMemberFun, "PROC1");
  CmnTerminate();
  EXPECT_EQ(first.lines, expected);
  EXPECT_EQ(second.bytes, first.bytes);
  // Runs after CmnTerminate, without the marks. That does no harm, as it compares the forms with
  // each other and not with the expected lines above.
  expectEveryForm(f, kMemberFun, "PROC1");
  freeExpanded(f, kMemberFun);
}

TEST(ExportKinds, ProcessBareWithoutCallRecord) {
  auto* f = rec<ExpandedFun>();
  f->option = 1;  // ADD: no option records even with the record linked
  f->ioOptions = rec<FunIoOptions>();
  // With no operator and no value the qualification shrinks to its SEGFIELD record.
  f->ssas = ssa(0, "S", 0xFF, 0xFF, "");
  EXPECT_EQ(run(f, kMemberFun, "P", false).lines,
            (Lines{":func      name      = P                 ",
                   "           date      = '12/31/1999' time = '23:59:58' option = ADD      ",
                   "           refine    = N  ", ":ssa       segname   = S       ", ":qual      segfield  = FLD     ",
                   ":efunc."}));
  expectEveryForm(f, kMemberFun, "P");
  freeExpanded(f, kMemberFun);
}

// The NOT sign that the process writer puts in a RELOP is the one the import's
// lexer pairs with "=": byte 0xAA without double-byte support (whatever the
// national NOT character), the national NOT character with it.
TEST(ExportKinds, NotEqualOperatorsReadBackAsWritten) {
  const struct {
    const char* name;
    uint8_t dbcs;
    const char* nationalChars;
    char notSign;
  } cases[] = {
      {"single-byte, national NOT ~", 0, "#@$^~.", '\xAA'},
      {"single-byte, national NOT 0xAA", 0, "#@$^\xAA.", '\xAA'},
      {"single-byte, no national characters", 0, "\0\0\0\0\0\0", '\xAA'},
      {"double-byte, national NOT ~", 1, "#@$^~.", '~'},
  };
  // Each case sets up the settings, writes a part and feeds the text to the lexer under those same
  // settings, so CmnTerminate must come only after the tokens are taken.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NlsSettings s{};
    s.dbcs = c.dbcs;
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    if (c.dbcs != 0) std::memcpy(s.leadByteRanges, lead, sizeof lead);
    // Copies exactly six characters without a terminator; the fifth is the NOT character, the one
    // place where the "~" and 0xAA cases differ.
    std::memcpy(s.nationalChars, c.nationalChars, 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    auto* f = rec<ExpandedFun>();
    f->option = 1;
    f->ioOptions = rec<FunIoOptions>();
    // Operator 7 is written with the NOT sign before "=" and 13 with it after, so one part covers
    // both orders.
    f->ssas = ssa(0, "S", 7, 0xFF, "1");
    f->ssas->next = ssa(1, "S", 13, 0xFF, "2");
    Exported e = run(f, kMemberFun, "P");
    freeExpanded(f, kMemberFun);
    ASSERT_EQ(e.code, 0u);
    EXPECT_NE(e.bytes.find(std::string("RELOP     = ") + c.notSign + "= "), std::string::npos);
    EXPECT_NE(e.bytes.find(std::string("RELOP     = =") + c.notSign), std::string::npos);
    // The memory export has no header record, so one is put in front before the text goes to the
    // lexer.
    std::string input = ":QYWE 440\r\n" + e.bytes;
    // The stream reads straight from the string's buffer, so input must stay unchanged and alive
    // until fclose.
    std::FILE* in = fmemopen(input.data(), input.size(), "rb");
    std::string tokens;
    esfTokenDump(in, &tokens);
    std::fclose(in);
    // Token 160 is the NOT sign before "=", 158 the NOT sign after it.
    EXPECT_NE(tokens.find("\nT 160 "), std::string::npos) << tokens;
    // Finding both tokens shows that the lexer paired the sign with "=" in each order and did not
    // read it as a separate character.
    EXPECT_NE(tokens.find("\nT 158 "), std::string::npos) << tokens;
    EXPECT_EQ(tokens.find(" 1296 "), std::string::npos) << tokens;
    CmnTerminate();
  }
}

TEST(ExportKinds, RecordWithSqlTablesAndUserInterface) {
  ExpandedRcd* r = sampleRecord();
  // Several values of sampleRecord are left out or changed on the way. Item levels and occurrences
  // are not written for a user-interface record, only the first line of the title appears, and the
  // label loses its trailing blanks. The table name O'T becomes '?''T', with TBLNHVAR = Y.
  Lines expected = {":RECORD    NAME      = REC1",
                    "           DATE      = '12/31/1999'        TIME = '23:59:58'",
                    "           ORG       = USERINTERFACE",
                    "           KEY       = K1",
                    "           ALTSPEC   = ALT1",
                    "           USAGE     = SHARED",
                    "           SBMITVAL  = SUB",
                    ":TITLE.",
                    "Title",
                    ":ETITLE.",
                    ":SQLTABLE  TABLEID   = '?''T'",
                    "           TBLNHVAR  = Y  ",
                    "           LABEL     = 'L1'",
                    ":JOINCON   HOSTVAR   = '?'.",
                    "A = :B",
                    ":EJOINCON.",
                    ":RECDITEM  NAME      = SHARED1",
                    "           USAGE     = SHARED",
                    ":UIPROP    UITYPE    = INPUT",
                    "           EDITORDR  = 004",
                    ":EUIPROP.",
                    ":RECDITEM  NAME      = ITEM1",
                    "           USAGE     = NONSHARED",
                    "           TYPE      = PACF ",
                    "           BYTES     = 00003",
                    "           DECIMALS  = 00             EVENSQL = Y ",
                    "           COLNAME   = 'COL1'",
                    "           DATACODE  = 453",
                    "           READONLY  = N               KEY  = Y ",
                    ":UIPROP    UITYPE    = INPUTOUTPUT",
                    "           EDITORDR  = 007",
                    "           OCCURSFR  = OF",
                    "           SELINDEX  = SI",
                    ":LINKDATA  PROGRAM   = PGM",
                    "           NEWWIN    = N ",
                    ":LINKPARM  NAME      = LP",
                    "           VALUEITM  = 'V''1'",
                    ":INITIAL.",
                    "init",
                    ":EINITIAL.",
                    ":GENEDITS  EDITTYPE  = NONE",
                    "           FILLCHAR  = ''",
                    "           FLDFOLD   = N  ",
                    "           INPUTREQ  = N  ",
                    "           MININPUT  = 04",
                    "           RUNATWEB  = N  ",
                    ":EUIPROP.",
                    ":ERECORD."};
  EXPECT_EQ(run(r, kMemberRcd, "REC1").lines, expected);
  // The PACF record is the one for which foldRecord adds a blank: the upper-case line has 28
  // characters and the lower-case one 29.
  expectEveryForm(r, kMemberRcd, "REC1");
  freeExpanded(r, kMemberRcd);
}

TEST(ExportKinds, RecordBareAndLevels) {
  auto* r = rec<ExpandedRcd>();
  // For SERIAL, unlike the user-interface record above, the item's level and occurrences are
  // written, as 03 and 00001.
  r->org = 2;
  r->flags = 0x02;
  auto* item = rec<RecordItem>();
  set(item->name, "I");
  item->level = 3;
  item->occurs = 1;
  item->uiNode = node(1, rec<UIItem>());  // not a user-interface record: no :UIPROP
  r->items = item;
  EXPECT_EQ(run(r, kMemberRcd, "R", false).lines,
            (Lines{":record    name      = R", "           date      = '12/31/1999'        time = '23:59:58'",
                   "           org       = SERIAL", "           usage     = NONSHARED", ":recditem  name      = I",
                   "           level     = 03             occurs = 00001", "           usage     = SHARED",
                   ":erecord."}));
  expectEveryForm(r, kMemberRcd, "R");
  freeExpanded(r, kMemberRcd);
}

MapField* mapField(uint16_t row, uint16_t col, const char* textValue, uint8_t flags) {
  auto* f = rec<MapField>();
  f->row = row;
  f->column = col;
  f->bytes = 4;
  f->flags = flags;
  // Without a text both pointer and length stay zero, as rec() left them. The field length is 4
  // for every field, whatever the text.
  if (textValue != nullptr) {
    f->text = text(textValue);
    f->textLength = static_cast<uint32_t>(std::strlen(textValue));
  }
  return f;
}

TEST(ExportKinds, MapFull) {
  auto* m = rec<ExpandedMap>();
  m->mapLines = 24;
  m->mapColumns = 80;
  m->helpKey = 1;
  // The zero in the first slot does not end the list here, as it would for an application: 24 is
  // still written.
  m->bypassKeys[1] = 24;
  m->tabPositions[0] = 2;
  m->tabPositions[1] = 40;
  // Each slot stands for the device of that index. Seven are marked so that the list needs a
  // second line; in MapBare the zeroed slots give an empty DEVICES record.
  std::memset(m->devices, ' ', sizeof m->devices);
  for (int i = 0; i < 7; ++i) m->devices[i] = 'S';
  m->flags = 0x02;
  MapField* constant = mapField(0, 0, "ABCD", 0);
  // The constant's text line starts with a period, then the three leading blanks, then the text:
  // ".   ABCD".
  constant->leading = 3;
  // The two bits come out as OUTLINE = ORIGHT OUNDER. A field that has them gets a :CATTR block,
  // which the constant with flags 0 does not.
  MapField* placed = mapField(2, 5, nullptr, 0x20 | 0x40);
  MapField* variable = mapField(3, 1, nullptr, 0x01);
  // This value makes the field's TYPE read NUM; the indexed field below leaves it at 0 and reads
  // CHA.
  variable->attributes = 0x80;
  auto* v = rec<MapFieldVar>();
  set(v->name, "QYWMSG");
  // Empty map edits write nothing for this field, although the same empty record gives a :MAPEDITS
  // block in a data item.
  v->mapEdits = rec<MapEdits>();
  variable->variable = v;
  MapField* indexed = mapField(4, 1, nullptr, 0x01);
  auto* iv = rec<MapFieldVar>();
  set(iv->name, "ARR");
  // Index 2 adds the INDEX record. The decimals, description and edits set on the same variable
  // must leave no line.
  iv->index = 2;
  iv->decimals = 1;
  set(iv->desc, "D");
  iv->mapEdits = rec<MapEdits>();
  indexed->variable = iv;
  constant->next = placed;
  placed->next = variable;
  variable->next = indexed;
  m->fields = constant;
  std::string devices1, devices2;
  for (uint32_t i = 0; i < 7; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%-8s", CmnDeviceQueryName(i, nullptr, nullptr));
    (i < 6 ? devices1 : devices2) += name;
  }
  // Cuts the padding after the last name on a line. An all-blank string becomes empty, because
  // npos + 1 wraps to 0.
  auto trim = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
  Lines expected = {":MAP       GRPNAME   = GRP1         MAPNAME = MAP1    ",
                    "           DATE      = '12/31/1999'        TIME = '23:59:58'",
                    "           MAPSIZE   = 024 080     STARTPOS = NEXT SAME",
                    "           HELPKEY   = 01",
                    "           BYPKEY    = 24 ",
                    "           DEVICES   = " + trim(devices1),
                    "                       " + trim(devices2),
                    ":PRESENT   VARFOLD   = Y      DEFFOLD  = N  ",
                    "           TABPOS    = 2 40 ",
                    ":CFIELD    ROW       = 000    COLUMN = 000",
                    "           TYPE      = CHA    BYTES  = 00004",
                    ".   ABCD",
                    ":ECFIELD.",
                    ":CFIELD    ROW       = 002    COLUMN = 005",
                    "           TYPE      = CHA    BYTES  = 00004",
                    ":CATTR     HILITE    = NOHILITE  INTENSE = NORMAL  PROTECT = UNPROTECT ",
                    "           COLOR     = MONO         DATA = ALPHA  ",
                    "           ENTER     = N  MDT = N  FILL = N  CURSOR = N  DETECT = N ",
                    "           OUTLINE   = ORIGHT OUNDER ",
                    ":ECFIELD.",
                    ":VFIELD    ROW       = 003    COLUMN = 001",
                    "           TYPE      = NUM    BYTES  = 00004",
                    "           NAME      = QYWMSG",
                    ":VATTR     HILITE    = NOHILITE  INTENSE = NORMAL  PROTECT = UNPROTECT ",
                    "           COLOR     = MONO         DATA = ALPHA  ",
                    "           ENTER     = N  MDT = N  FILL = N  CURSOR = N  DETECT = N ",
                    "           OUTLINE   = NOUTLINE ",
                    ":EVFIELD.",
                    ":VFIELD    ROW       = 004    COLUMN = 001",
                    "           TYPE      = CHA    BYTES  = 00004",
                    "           NAME      = ARR",
                    "           INDEX     = 0002",
                    ":VATTR     HILITE    = NOHILITE  INTENSE = NORMAL  PROTECT = UNPROTECT ",
                    "           COLOR     = MONO         DATA = ALPHA  ",
                    "           ENTER     = N  MDT = N  FILL = N  CURSOR = N  DETECT = N ",
                    "           OUTLINE   = NOUTLINE ",
                    ":EVFIELD.",
                    ":EMAP."};
  // The member name of a map holds both names, group first, separated by a blank.
  EXPECT_EQ(run(m, kMemberMap, "GRP1 MAP1").lines, expected);
  expectEveryForm(m, kMemberMap, "GRP1 MAP1");
  freeExpanded(m, kMemberMap);
}

TEST(ExportKinds, MapBare) {
  auto* m = rec<ExpandedMap>();
  // Positions above zero are written as 0002 0003, while the zeros in MapFull read NEXT SAME. The
  // name without a blank leaves both GRPNAME and MAPNAME blank.
  m->startLine = 2;
  m->startColumn = 3;
  EXPECT_EQ(run(m, kMemberMap, "NOBLANK", false).lines,
            (Lines{":map       grpname   =              mapname =         ",
                   "           date      = '12/31/1999'        time = '23:59:58'",
                   "           mapsize   = 000 000     startpos = 0002 0003", "           devices   = ",
                   ":present   varfold   = N      deffold  = N  ", "           tabpos    = 01", ":emap."}));
  expectEveryForm(m, kMemberMap, "NOBLANK");
  freeExpanded(m, kMemberMap);
}

TEST(ExportKinds, SplitMapName) {
  char group[40], map[40];
  // Blanks before the group and between the names are skipped, however many there are. Without a
  // separating blank the whole name is dropped and both results are empty.
  UtlSplitMapName("  G1   M1", group, map);
  EXPECT_STREQ(group, "G1");
  EXPECT_STREQ(map, "M1");
  UtlSplitMapName("G1M1", group, map);
  EXPECT_STREQ(group, "");
  EXPECT_STREQ(map, "");
}

}  // namespace

namespace {

// Shared-block edge cases, each through a data item.
TEST(ExportKinds, SharedBlockEdges) {
  // Inside this test the local type hides export_test::Case. The lambdas capture nothing, so they
  // fit the plain function pointer in build.
  struct Case {
    const char* what;
    void (*build)(ExpandedDte*);
    Lines expectedTail;  // lines after the BYTES record, without ":EITEM."
  } cases[] = {
      {"description encoding to 47", [](ExpandedDte* d) { set(d->definition.desc, (std::string(15, 'd') + std::string(15, '\'')).c_str()); },
       {"           DESC      = '" + std::string(15, 'd') + std::string(30, '\'') + "'"}},
      {"description encoding to 48",
       [](ExpandedDte* d) { set(d->definition.desc, (std::string(14, 'd') + std::string(16, '\'')).c_str()); },
       {"           DESC      = ", "         '" + std::string(14, 'd') + std::string(32, '\'') + "'"}},
      {"range 0 0 and messages all zero",
       [](ExpandedDte* d) {
         auto* n = rec<MapNumEdits>();
         set(n->rangeLow, "0");
         set(n->rangeHigh, "0");
         // A range from 0 to 0 writes no RANGE record, and message numbers that are all zero write
         // no :MESSAGES block.
         d->numEdits = n;
         d->mapEdits = rec<MapEdits>();
       },
       {":MAPEDITS  FILLCHAR  = 'N'", "           INPUTREQ  = N    JUSTIFY = N  ",
        "           CURRSYMB  = N    SIGN = N       NUMSEP = N  "}},
      {"DBCS MININPUT halved",
       [](ExpandedDte* d) {
         d->definition.type = 2;
         auto* ui = rec<UIProperties>();
         auto* g = rec<GenEdits>();
         // For type 2 the minimum input is halved, so 6 comes out as 03. The fill character is a
         // quote and is doubled within its own quotes.
         g->minInput = 6;
         g->fillChar = '\'';
         ui->genericEdits = g;
         d->nodes = node(2, ui);
       },
       {":UIPROP.", ":GENEDITS  EDITTYPE  = NONE", "           FILLCHAR  = ''''", "           FLDFOLD   = N  ",
        "           INPUTREQ  = N  ", "           MININPUT  = 03", "           RUNATWEB  = N  ", ":EUIPROP."}},
      {"long UIMSGS key is continued",
       [](ExpandedDte* d) {
         auto* ui = rec<UIProperties>();
         auto* msgs = rec<UIMessages>();
         // The keyword and opening quote take 24 characters, so 84 come before the closing quote.
         // The first line keeps 71 of them plus the X, and the next line holds the other 13 and
         // the quote.
         msgs->keys[0].text = text(std::string(60, 'k'));
         msgs->keys[0].length = 60;
         ui->messagesNode = node(4, msgs);
         d->nodes = node(2, ui);
       },
       {":UIPROP.", ":UIMSGS", ("           TBLEKEY   = '" + std::string(60, 'k')).substr(0, 71) + "X",
        std::string(24 + 60 - 71, 'k') + "'", ":EUIPROP."}},
      {"model information without names",
       [](ExpandedDte* d) {
         auto* m = rec<ModelInfoRecord>();
         // Type 3 gives WORKSPACE, and the empty version and workspace name leave out VISITVER and
         // WSPCNAME.
         m->visitType = 3;
         m->traceBag = text("bag\n");
         m->traceBagLength = 4;
         d->nodes = node(6, m);
       },
       {":KWPN      VISITTYP  = WORKSPACE", "           TRACECAT  = NONE", ":TRACBAG.", "bag", "", ":ETRACBAG."}},
  };
  for (const Case& c : cases) {
    auto* d = rec<ExpandedDte>();
    d->definition.type = 5;
    c.build(d);
    Exported e = run(d, kMemberDte, "I");
    // Four lines are the least an item can give, three heading records and :EITEM.; with fewer,
    // the range below would be invalid.
    ASSERT_GE(e.lines.size(), 4u) << c.what;
    Lines tail(e.lines.begin() + 3, e.lines.end() - 1);
    EXPECT_EQ(tail, c.expectedTail) << c.what;
    freeExpanded(d, kMemberDte);
  }
}

TEST(ExportKinds, DataItemPositionInNewAndContinuedFile) {
  Case upper(true);
  TempDir dir;
  auto* d = rec<ExpandedDte>();
  void* flat = flatten(d, kMemberDte);
  std::string file = dir.path("items.esf");
  EsfExportRequest r{};
  r.fileName = file.c_str();
  r.memberName = "ITEM1";
  r.type = kMemberDte;
  r.member = flat;
  // Mode 1 starts the file and mode 2 continues it. The same request serves both calls, and each
  // one sets the position and length afresh.
  r.callMode = 1;
  r.numbering = '1';
  ASSERT_EQ(CmnExportPart(&r), 0u);
  // A numbered record takes 72 + 8 + 2 = 82 bytes with its CR LF, so the item starts at offset 82,
  // counted from 0.
  EXPECT_EQ(r.itemPosition, 82u);              // after the header record
  EXPECT_EQ(r.itemLength, 4u * 82u + 1u);      // :ITEM to :EITEM. with their CR LF, plus one
  r.callMode = 2;
  r.closingMode = 2;
  ASSERT_EQ(CmnExportPart(&r), 0u);
  // Before the second item lie the header, the four records of the first and an empty line of 2
  // bytes: 410 + 2 = 412.
  EXPECT_EQ(r.itemPosition, 5u * 82u + 2u);    // after the empty line
  EXPECT_EQ(r.itemLength, 4u * 82u + 1u);
  std::string bytes = readFile(file);
  EXPECT_EQ(bytes.substr(5 * 82 + 2, 5), ":ITEM");
  // One header and two items of four records make nine records, plus the empty line between the
  // items.
  EXPECT_EQ(bytes.size(), 9u * 82u + 2u);
  CmnFree(flat);
  freeExpanded(d, kMemberDte);
}

// Only a data item has an item span in the file; every other kind answers
// position 0 and length 1, in a new file and in a continued one.
TEST(ExportKinds, ItemSpanOfEveryOtherKind) {
  const struct {
    uint32_t type;
    const char* what;
    void* (*make)();
  } kinds[] = {
      {kMemberApp, "application", [] { return static_cast<void*>(rec<ExpandedApp>()); }},
      {kMemberGrp, "map group", [] { return static_cast<void*>(rec<ExpandedGrp>()); }},
      {kMemberMap, "map", [] { return static_cast<void*>(rec<ExpandedMap>()); }},
      {kMemberPsb, "PSB", [] { return static_cast<void*>(rec<ExpandedPsb>()); }},
      {kMemberRcd, "record", [] { return static_cast<void*>(rec<ExpandedRcd>()); }},
      {kMemberTbl, "table", [] { return static_cast<void*>(rec<ExpandedTbl>()); }},
      {kMemberFun, "process", [] { return static_cast<void*>(rec<ExpandedFun>()); }},
      {kMemberTxtOptions, "options text", [] { return static_cast<void*>(rec<ExpandedTxt>()); }},
      {kMemberTxtLinkage, "linkage text", [] { return static_cast<void*>(rec<ExpandedTxt>()); }},
      {kMemberTxtRsrcs, "resources text", [] { return static_cast<void*>(rec<ExpandedTxt>()); }},
      {kMemberTxtBndctrl, "bind control text", [] { return static_cast<void*>(rec<ExpandedTxt>()); }},
      {kMemberTxtLnkedit, "link-edit text", [] { return static_cast<void*>(rec<ExpandedTxt>()); }},
  };
  TempDir dir;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    void* part = k.make();
    void* flat = flatten(part, k.type);
    // Every kind reuses this one name, since call mode 1 starts the file anew.
    std::string file = dir.path("parts.esf");
    EsfExportRequest r{};
    r.fileName = file.c_str();
    r.memberName = "M1";
    r.type = k.type;
    r.member = flat;
    r.callMode = 1;
    r.numbering = '1';
    // Preset to values that can't be right, so that the 0 and 1 checked below must have been
    // written by the export and are not left over from r{}.
    r.itemPosition = 77;
    r.itemLength = 77;
    ASSERT_EQ(CmnExportPart(&r), 0u);
    EXPECT_EQ(r.itemPosition, 0u);
    EXPECT_EQ(r.itemLength, 1u);
    r.callMode = 2;
    r.closingMode = 2;
    ASSERT_EQ(CmnExportPart(&r), 0u);
    EXPECT_EQ(r.itemPosition, 0u);
    EXPECT_EQ(r.itemLength, 1u);
    CmnFree(flat);
    freeExpanded(part, k.type);
  }
}

}  // namespace

namespace {

TEST(ExportKinds, CopiedNamesGetShiftsWithDoubleByteSupport) {
  NlsSettings s{};
  s.dbcs = 1;
  const uint8_t ranges[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
  std::memcpy(s.leadByteRanges, ranges, sizeof ranges);
  ASSERT_EQ(CmnInitialize(&s), 0u);
  auto* d = rec<ExpandedDte>();
  set(d->definition.desc, "\x82\xA0");
  // The literal is split before B because B is a hexadecimal digit and would otherwise be read as
  // part of the \xA0 escape.
  Exported e = run(d, kMemberDte, "A\x82\xA0" "B");
  // Ends the double-byte settings before the first ASSERT, so an early return can't carry them
  // into other tests.
  CmnTerminate();
  ASSERT_GE(e.lines.size(), 4u);
  // The two-byte character is wrapped in 0x0E and 0x0F, while A and B stay outside. The
  // description gets the same pair inside its quotes.
  EXPECT_EQ(e.lines[0], ":ITEM      NAME      = A\x0E\x82\xA0\x0F" "B");
  EXPECT_EQ(e.lines[3], "           DESC      = '\x0E\x82\xA0\x0F'");
  freeExpanded(d, kMemberDte);
}

}  // namespace
