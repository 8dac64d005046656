// The part checks and the import main's outcomes through the whole import:
// texts made by code, imported with CmnEsfParseString or CmnEsfParse.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "import_forms.h"
#include "part_checks.h"
#include "import_messages.h"

using namespace export_test;

namespace {

class PartChecksImport : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

std::string item(const std::string& keywords, const std::string& body = "") {
  return ":ITEM NAME=I1 " + keywords + ".\n" + body + ":EITEM.\n";
}
std::string appl(const std::string& keywords, const std::string& body = "") {
  return ":APPL NAME=A1 " + keywords + ".\n" + body + ":EAPPL.\n";
}

struct Case {
  const char* what;
  std::string text;
  std::vector<std::string> messages;
  bool stored;
  uint32_t code;
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = import(c.text);
    EXPECT_TRUE(sameMessages(in.messages, c.messages));
    EXPECT_EQ(in.headers.size(), c.stored ? 1u : 0u);
    EXPECT_EQ(in.code, c.code);
  }
}

// ----- data items --------------------------------------------------------------------

TEST_F(PartChecksImport, DataItemChecks) {
  runCases({
      {"plain item", item("TYPE=CHA BYTES=10"), {}, true, 0},
      {"display length 11 holds MININPUT 11",
       item("TYPE=NUM BYTES=7 DECIMALS=2", ":MAPEDITS MININPUT=11 SIGN=LEA CURRSYMB=Y NUMSEP=Y.\n"), {}, true, 0},
      {"MININPUT 12 is longer",
       item("TYPE=NUM BYTES=7 DECIMALS=2", ":MAPEDITS MININPUT=12 SIGN=LEA CURRSYMB=Y NUMSEP=Y.\n"), {"1212"},
       false, 8},
      {"DBCS MININPUT counts characters", item("TYPE=DBCS BYTES=20", ":MAPEDITS MININPUT=5.\n"), {}, true, 0},
      {"JUSTIFY forced to R", item("TYPE=PACK BYTES=5 DECIMALS=2", ":MAPEDITS JUSTIFY=LEF.\n"), {"1224"}, true, 4},
      {"NUMSEP on three digits", item("TYPE=NUM BYTES=3", ":MAPEDITS NUMSEP=Y.\n"), {"1229"}, false, 8},
      {"date mask too long for CHA 5", item("TYPE=CHA BYTES=5", ":MAPEDITS DATEFORM=SYSGREGRN.\n"), {"1217"},
       false, 8},
      {"date mask on HEX", item("TYPE=HEX BYTES=8", ":MAPEDITS DATEFORM=SYSGREGRN.\n"), {"1217"}, false, 8},
      {"not a date mask", item("TYPE=CHA BYTES=10", ":MAPEDITS DATEFORM='XYZ'.\n"), {"1170 date edit mask"}, false,
       8},
      {"odd DBCS length", item("TYPE=DBCS BYTES=5"), {"1240"}, false, 8},
      {"EVENSQL on NUM", item("TYPE=NUM BYTES=4 EVENSQL=Y"), {"1179"}, false, 8},
  });
}

TEST_F(PartChecksImport, DataItemRepairsAreStored) {
  Imported in = import(item("TYPE=DBCS BYTES=20", ":MAPEDITS MININPUT=5.\n") +
                       item("TYPE=PACK BYTES=5 DECIMALS=2", ":MAPEDITS JUSTIFY=LEF.\n"));
  ASSERT_EQ(in.bodies.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    void* flat = CmnMalloc(static_cast<uint32_t>(in.bodies[i].size()));
    std::memcpy(flat, in.bodies[i].data(), in.bodies[i].size());
    void* expanded = nullptr;
    ASSERT_EQ(CmnGetExpandedMemberFromOffsets(&expanded, kMemberDte, flat), 0u);
    const auto* d = static_cast<const ExpandedDte*>(expanded);
    const MapEdits* edits = d->mapEdits.get();
    ASSERT_NE(edits, nullptr);
    if (i == 0) {
      EXPECT_EQ(edits->minInput, 10);
      EXPECT_EQ(d->definition.length, 10u);
    } else {
      EXPECT_EQ(edits->justify, 'R');
      EXPECT_EQ(d->definition.length, 9u);
    }
    CmnFreeExpandedMemberFromOffsets(expanded, kMemberDte);
    CmnFree(flat);
  }
}

// ----- applications --------------------------------------------------------------------

// A name its kind refuses is reported at its line with the keyword, the name
// as written and what a name of its kind takes, and reads whole with its text.
TEST_F(PartChecksImport, RefusedNamesNameTheNameAndItsLimit) {
  const std::string national = "letters, digits and #@$, not a digit first, at most 8 characters";
  struct Case {
    const char* what;
    std::string body;
    std::string message, line;
  } const cases[] = {
      {"table name of 8", ":TABREC NAME=TAXBANDS TYPE=TABLE.\n", "115 NAME|TAXBANDS|7 characters",
       "NAME TAXBANDS is too long: a name of its kind takes at most 7 characters"},
      {"table name ending in 0", ":TABREC NAME=TAX0 TYPE=TABLE.\n",
       "114 NAME|TAX0|letters and digits, a letter first, not ending in 0, at most 7 characters",
       "NAME TAX0 is not a valid name: a name of its kind takes letters and digits, a letter first, not ending in 0, "
       "at most 7 characters"},
      {"record parameter of 19", ":CALLPARM NAME=RECORDNAMEOFNINETEEN TYPE=RECORD.\n",
       "115 NAME|RECORDNAMEOFNINETEEN|18 characters, 16 bytes for a double-byte name",
       "NAME RECORDNAMEOFNINETEEN is too long: a name of its kind takes at most 18 characters, 16 bytes for a "
       "double-byte name"},
      {"map parameter of 9", ":CALLPARM NAME=MAPNAMES9 TYPE=MAP.\n", "115 NAME|MAPNAMES9|8 characters",
       "NAME MAPNAMES9 is too long: a name of its kind takes at most 8 characters"},
      {"map parameter with a character no name takes", ":CALLPARM NAME=MAP-1 TYPE=MAP.\n",
       "114 NAME|MAP-1|" + national, "NAME MAP-1 is not a valid name: a name of its kind takes " + national},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = import(appl("TYPE=CALLBATCH EXECMODE=NONSEGMENTED", "\n" + c.body));
    ASSERT_EQ(in.messages.size(), 1u) << ::testing::PrintToString(in.messages);
    EXPECT_EQ(in.messages[0], c.message);
    EXPECT_EQ(in.lines[0], 4u);  // the import counts its own header line first
    std::vector<std::string> inserts;
    for (size_t at = c.message.find(' ') + 1, end = 0; end != std::string::npos; at = end + 1) {
      end = c.message.find('|', at);
      inserts.push_back(c.message.substr(at, end == std::string::npos ? end : end - at));
    }
    EXPECT_EQ(CmnEsfMessageLine(static_cast<uint32_t>(std::stoul(c.message)), inserts), c.line);
  }
}

TEST_F(PartChecksImport, ApplicationEntryChecks) {
  const std::string parms = ":CALLPARM NAME=P1 TYPE=ITEM.\n";
  runCases({
      {"batch keys cleared", appl("TYPE=MAINBATCH BYPKEY=1 2 HELPKEY=3\n EXECMODE=NONSEGMENTED"), {"1004", "1002"}, true,
       4},
      {"MAIN without EXECMODE", appl("TYPE=MAIN MAPGROUP=MG1"), {"1013 SEGMENTED"}, true, 4},
      {"CALLED without EXECMODE", appl("TYPE=CALLED MAPGROUP=MG1"), {"1013 NONSEGMENTED"}, true, 4},
      {"WEBMAIN with MAPGROUP and PFEQUATE", appl("TYPE=WEBMAIN MAPGROUP=MG1 PFEQUATE=Y"),
       {"1013 NONSEGMENTED", "1025 MAPGROUP", "1025 PFEQUATE"}, false, 8},
      {"help key among the bypass keys", appl("TYPE=MAIN MAPGROUP=MG1 EXECMODE=SEGMENTED\n HELPKEY=13 BYPKEY=1 PFEQUATE=Y"),
       {"1003"}, false, 8},
      {"help key beside the bypass keys", appl("TYPE=MAIN MAPGROUP=MG1 EXECMODE=SEGMENTED\n HELPKEY=13 BYPKEY=1"), {},
       true, 0},
      {"MAIN without a map group", appl("TYPE=MAIN EXECMODE=SEGMENTED"), {"1001"}, false, 8},
  });
}

TEST_F(PartChecksImport, ApplicationCallParameters) {
  const std::string head = "TYPE=CALLED MAPGROUP=MG1\n EXECMODE=NONSEGMENTED";
  auto parm = [](const std::string& name) { return ":CALLPARM NAME=" + name + " TYPE=ITEM.\n"; };
  runCases({
      {"(3) and [3]", appl(head, parm("QYWDLPCB(3)") + parm("QYWDLPCB[3]")), {"1312 QYWDLPCB[3]"}, false, 8},
      {"plain and (1)", appl(head, parm("QYWDLPCB") + parm("QYWDLPCB(1)")), {"1312 QYWDLPCB[1]"}, false, 8},
      {"bad subscripts", appl(head, parm("QYWDLPCB(123456)") + parm("QYWDLPCB(70000)")), {"2028", "2028"}, false, 8},
      {"PSB with PCB", appl(head, parm("QYWDLPSB") + parm("QYWDLPCB(2)")), {"2037"}, false, 8},
  });
  // 2037 stands on the line of the PSB parameter.
  Imported in = import(appl(head, parm("P0") + parm("QYWDLPSB") + parm("QYWDLPCB(2)")));
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 5u);
}

TEST_F(PartChecksImport, ApplicationTargetSystems) {
  const std::string head = "TYPE=CALLED MAPGROUP=MG1\n EXECMODE=NONSEGMENTED";
  runCases({
      {"defaults", appl(head, ":GENOPTS.\n:GENFILE FILENAME=QYWPRINT.\n"), {}, true, 0},
      {"SYSTEM ANY removed", appl(head, ":GENOPTS.\n:GENFILE FILENAME=F1 SYSTEM=ANY.\n"), {"1019 ANY   |F1"}, true, 4},
      {"SEGTRAN with a blank", appl(head, ":GENOPTS SEGTRAN='A B'.\n"), {"1018"}, false, 8},
      {"KROBATCH with TRANSIENT", appl(head, ":GENOPTS.\n:GENFILE FILENAME=F1 SYSTEM=KROBATCH\n FILETYPE=TRANSIENT.\n"),
       {"1022 F1      |KROBATCH"}, false, 8},
      {"KROBATCH with TRANSIENT and SPOOL",
       appl(head, ":GENOPTS.\n:GENFILE FILENAME=F1 SYSTEM=KROBATCH\n FILETYPE=TRANSIENT SPOOL.\n"),
       {"1023 F1      |KROBATCH", "1022 F1      |KROBATCH"}, false, 8},
  });
}

// ----- tables --------------------------------------------------------------------------

TEST_F(PartChecksImport, TableLayoutFromColumns) {
  // No contents items: the first row makes the layout from the top-level
  // columns, with the default row ahead of the rows given.
  Imported in = import(":TBLE NAME=T1 TABTYPE=MATCHVALID USAGE=NONSHARED.\n"
                       ":DEFITEM NAME=C1 TYPE=NUM BYTES=5 DECIMALS=2.\n"
                       ":DEFITEM NAME=C2 TYPE=CHA BYTES=3.\n"
                       ":ROW. 1 ABC\n"
                       ":ETBLE.\n");
  EXPECT_TRUE(sameMessages(in.messages, {"1146"}));
  EXPECT_EQ(in.code, 4u);
  ASSERT_EQ(in.bodies.size(), 1u);
  void* flat = CmnMalloc(static_cast<uint32_t>(in.bodies[0].size()));
  std::memcpy(flat, in.bodies[0].data(), in.bodies[0].size());
  void* expanded = nullptr;
  ASSERT_EQ(CmnGetExpandedMemberFromOffsets(&expanded, kMemberTbl, flat), 0u);
  const TableContents* contents = static_cast<const ExpandedTbl*>(expanded)->contents.get();
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->itemCount, 2);
  EXPECT_EQ(contents->rowLength, 12);
  const ContentsRow* row = contents->rows.get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(std::string(row->row.get(), 12), std::string(" 000.00\t   \0", 12));
  CmnFreeExpandedMemberFromOffsets(expanded, kMemberTbl);
  CmnFree(flat);
}

TEST_F(PartChecksImport, TableColumnChecks) {
  auto table = [](const char* type, const std::string& columns) {
    return std::string(":TBLE NAME=T1 TABTYPE=") + type + " USAGE=NONSHARED.\n" + columns + ":ETBLE.\n";
  };
  const std::string num4 = ":DEFITEM NAME=C1 TYPE=NUM BYTES=4.\n";
  const std::string cha = ":DEFITEM NAME=C2 TYPE=CHA BYTES=8.\n";
  runCases({
      {"one column of a range table", table("RANGEMATCH", cha), {"1147"}, true, 4},
      {"one column of a match table", table("MATCHVALID", cha), {}, true, 0},
      // A message table without its message file gets 1156 from the table's end.
      {"message table of fixed columns", table("MESSAGE", num4 + cha), {"1156"}, true, 4},
      {"message table, first column with decimals",
       table("MESSAGE", ":DEFITEM NAME=C1 TYPE=NUM BYTES=4 DECIMALS=2.\n" + cha), {"1156", "1148"}, true, 4},
  });
}

// ----- the import main ---------------------------------------------------------------

TEST_F(PartChecksImport, RunCodes) {
  runCases({
      {"a lone valid item", item("TYPE=CHA BYTES=10"), {}, true, 0},
      {"a warning, every part stored", item("TYPE=PACK BYTES=5 DECIMALS=2", ":MAPEDITS JUSTIFY=LEF.\n"), {"1224"},
       true, 4},
  });
  // A part that is not stored makes 8; the next part is stored all the same.
  Imported in = import(item("TYPE=CHA BYTES=10 DECIMALS=2") + item("TYPE=CHA BYTES=10"));
  EXPECT_EQ(in.code, 8u);
  // The part list says what was stored (the string import hands back no
  // members after 8).
  EXPECT_EQ(in.stored, (std::vector<char>{'0', '1'}));
}

TEST_F(PartChecksImport, LongNameEndsAtOffset52) {
  const std::string name(32, 'N');
  Imported in = import(":ITEM NAME=" + name + " TYPE=CHA.\n:EITEM.\n");
  ASSERT_EQ(in.headers.size(), 1u);
  const auto* bytes = reinterpret_cast<const char*>(&in.headers[0]);
  EXPECT_EQ(std::string(bytes + 20, 32), name);
  EXPECT_EQ(bytes[52], '\0');
}

TEST_F(PartChecksImport, NationalLettersStayClassSix) {
  // The classes outlive the import; the tests after this one read keywords
  // made of these letters, so they get the table back.
  unsigned char saved[256];
  std::memcpy(saved, ALPEXCT, sizeof saved);
  for (const char* national : {"\xC4\xD6\xDC^~.", "QRS^~."}) {
    CmnTerminate();
    NlsSettings s{};
    std::memcpy(s.nationalChars, national, 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    import(item("TYPE=CHA"));
  }
  for (int c : {0xC4, 0xD6, 0xDC, int{'Q'}, int{'R'}, int{'S'}, int{'q'}, int{'r'}, int{'s'}}) EXPECT_EQ(ALPEXCT[c], 6) << c;
  EXPECT_EQ(ALPEXCT[static_cast<unsigned char>('T')], 1);
  std::memcpy(ALPEXCT, saved, sizeof saved);
}

// ----- tables and PSBs -----------------------------------------------------------------

std::string numberTable(const std::string& rows, const std::string& options = "") {
  return ":TBLE NAME=T1.\n" + options +
         ":DEFITEM NAME=N1 LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4 DECIMALS=2.\n"
         ":CONTITEM NAME=N1 TYPE=NUM BYTES=4 DECIMALS=2.\n" +
         rows + ":ETBLE.\n";
}
std::string psb(const std::string& body) { return ":PSB NAME=PSB1.\n" + body + ":EPSB.\n"; }

TEST_F(PartChecksImport, TableAndPsbChecks) {
  runCases({
      {"numbers in their stored form", numberTable(":row.-1.5\n:row.3\n"), {}, true, 0},
      {"too many integer digits", numberTable(":row.123.4\n"), {"1150 N1"}, false, 8},
      {"decimals dropped", numberTable(":row.1.234\n"), {"1152 N1"}, true, 4},
      {"RESIDENT with TYPEUSE SINGLE", numberTable("", ":GENOPTS TYPEUSE=SINGLE RESIDENT=Y.\n"), {"1155"}, false, 8},
      {"group longer than its columns",
       ":TBLE NAME=T1.\n:DEFITEM NAME=G LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=9.\n"
       ":DEFITEM NAME=A LEVEL=05 USAGE=NONSHARED TYPE=CHA BYTES=4.\n:ETBLE.\n",
       {"1167"}, false, 8},
      {"record: 77 then 03",
       ":RECORD NAME=R1 ORG=WORKSTOR.\n:RECDITEM NAME=A LEVEL=77 USAGE=NONSHARED TYPE=CHA BYTES=2.\n"
       ":RECDITEM NAME=B LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2.\n:ERECORD.\n",
       {"1171"}, false, 8},
      {"record: group length of its items",
       ":RECORD NAME=R1 ORG=WORKSTOR.\n:RECDITEM NAME=G LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4.\n"
       ":RECDITEM NAME=A LEVEL=05 USAGE=NONSHARED TYPE=CHA BYTES=2.\n"
       ":RECDITEM NAME=B LEVEL=05 USAGE=NONSHARED TYPE=CHA BYTES=2.\n:ERECORD.\n",
       {}, true, 0},
      {"PSB in order", psb(":PCB TYPE=TP.\n:PCB TYPE=DB DBNAME=D1.\n:SENSEG SEGMENT=R.\n:SENSEG SEGMENT=A PARENT=R.\n"),
       {}, true, 0},
      {"TP after DB", psb(":PCB TYPE=DB DBNAME=D1.\n:SENSEG SEGMENT=R.\n:PCB TYPE=TP.\n"), {"1190"}, false, 8},
      {"unknown parent", psb(":PCB TYPE=DB DBNAME=D1.\n:SENSEG SEGMENT=R.\n:SENSEG SEGMENT=A PARENT=X.\n"),
       {"1188"}, false, 8},
  });
}

TEST_F(PartChecksImport, TableValuesAreStoredNormalised) {
  Imported in = import(numberTable(":row.-1.5\n:row.3\n"));
  ASSERT_EQ(in.bodies.size(), 1u);
  EXPECT_NE(in.bodies[0].find("-01.50"), std::string::npos);
  EXPECT_NE(in.bodies[0].find(" 03.00"), std::string::npos);
  // 1150 stands on the line of its row (the header record is line 1).
  in = import(numberTable(":row.1\n:row.123.4\n"));
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 6u);
}

TEST_F(PartChecksImport, LineEndsGiveTheSameResults) {
  const std::string text = item("TYPE=PACK BYTES=5 DECIMALS=2", ":MAPEDITS JUSTIFY=LEF.\n") +
                           item("TYPE=DBCS BYTES=5") + appl("TYPE=MAIN MAPGROUP=MG1");
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Imported lf = import(text);
  Imported cr = import(crlf);
  EXPECT_EQ(lf.code, cr.code);
  EXPECT_EQ(lf.messages, cr.messages);
  EXPECT_EQ(lf.lines, cr.lines);
  EXPECT_EQ(lf.bodies, cr.bodies);
}

}  // namespace

// ----- processes, records and maps ------------------------------------------------------

namespace more {

std::string func(const std::string& keywords, const std::string& body = "") {
  return ":FUNC NAME=P1 " + keywords + ".\n" + body + ":EFUNC.\n";
}
std::string record(const std::string& keywords, const std::string& body) {
  return ":RECORD NAME=R1 " + keywords + ".\n" + body + ":ERECORD.\n";
}
std::string map(const std::string& keywords, const std::string& fields) {
  return ":MAP GRPNAME=G1 MAPNAME=M1 MAPSIZE=24 80 " + keywords + ".\n" + fields + ":EMAP.\n";
}
const std::string kWhole = ":CFIELD ROW=1 COLUMN=2 BYTES=1918.\n:ECFIELD.\n";

// The stored part of a one-member import, expanded.
struct Stored {
  void* expanded = nullptr;
  uint32_t type;
  Stored(const Imported& in, uint32_t kind) : type(kind) {
    if (in.bodies.size() != 1) return;
    void* flat = CmnMalloc(static_cast<uint32_t>(in.bodies[0].size()));
    std::memcpy(flat, in.bodies[0].data(), in.bodies[0].size());
    EXPECT_EQ(CmnGetExpandedMemberFromOffsets(&expanded, kind, flat), 0u);
    CmnFree(flat);
  }
  ~Stored() {
    if (expanded != nullptr) CmnFreeExpandedMemberFromOffsets(expanded, type);
  }
  Stored(const Stored&) = delete;
  Stored& operator=(const Stored&) = delete;
};

}  // namespace more

TEST_F(PartChecksImport, ProcessChecks) {
  using more::func;
  runCases({
      {"INQUIRY with SINGROW", func("OPTION=INQUIRY OBJECT=R1 SINGROW=Y"), {}, true, 0},
      {"INQUIRY with EXECBLD and SINGROW", func("OPTION=INQUIRY OBJECT=R1 SINGROW=Y EXECBLD=Y"), {"1082"}, false, 8},
      {"SCAN with SINGROW", func("OPTION=SCAN OBJECT=R1 SINGROW=Y"), {"1081"}, true, 4},
      {"DISPLAY with ERRRTN", func("OPTION=DISPLAY OBJECT=M1 ERRRTN=E1"), {"1053"}, false, 8},
      {"INQUIRY without OBJECT", func("OPTION=INQUIRY"), {"1052"}, false, 8},
      {"EXECUTE with OBJECT", func("OPTION=EXECUTE OBJECT=R1"), {"1051"}, false, 8},
      {"SQLEXEC without OBJECT", func("OPTION=SQLEXEC"), {}, true, 0},
      {"SQLITEM BIN of 8 bytes", func("OPTION=EXECUTE", ":PARM NAME=A PARMTYPE=SQLITEM TYPE=BIN BYTES=8.\n"),
       {"1168"}, false, 8},
      {"clauses of INQUIRY", func("OPTION=INQUIRY OBJECT=R1", ":SQL CLAUSE=WHERE.\n A = @B\n:ESQL.\n"), {}, true, 0},
      {"SET on INQUIRY", func("OPTION=INQUIRY OBJECT=R1", ":SQL CLAUSE=SET.\n A = @B\n:ESQL.\n"), {"912 SET"}, true,
       4},
      {"an open literal", func("OPTION=INQUIRY OBJECT=R1", ":SQL CLAUSE=WHERE.\n A = 'B\n:ESQL.\n"), {"910"}, false,
       8},
  });
  // 1168 stands on the parameter's line.
  Imported in = import(func("OPTION=EXECUTE", ":PARM NAME=A PARMTYPE=SQLITEM TYPE=BIN BYTES=8.\n"));
  EXPECT_EQ(in.lines, std::vector<unsigned>{3});
}

TEST_F(PartChecksImport, ProcessOptionsRecordIsStored) {
  Imported in = import(more::func("OPTION=SCAN OBJECT=R1 SINGROW=Y WITHHOLD=N"));
  more::Stored part(in, kMemberFun);
  ASSERT_NE(part.expanded, nullptr);
  const FunIoOptions* io = static_cast<ExpandedFun*>(part.expanded)->ioOptions.get();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->flags, 0);  // SINGROW refused on SCAN
  in = import(more::func("OPTION=SQLEXEC OBJECT=R1 MODEL=UPDATE"));
  more::Stored sqlExec(in, kMemberFun);
  ASSERT_NE(sqlExec.expanded, nullptr);
  io = static_cast<ExpandedFun*>(sqlExec.expanded)->ioOptions.get();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->model, 1);
}

TEST_F(PartChecksImport, RecordChecks) {
  using more::record;
  const std::string a = ":RECDITEM NAME=A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2.\n";
  const std::string b = ":RECDITEM NAME=B LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2.\n";
  runCases({
      {"NUMOCCUR followed by an item", record("ORG=SERIAL FILENAME=F NUMOCCUR=A", a + b), {}, true, 0},
      {"NUMOCCUR on the last item", record("ORG=SERIAL FILENAME=F NUMOCCUR=B", a + b), {"1114"}, false, 8},
      {"REDEFREC of itself", record("ORG=REDEFREC REDEFREC=R1", a), {"1116"}, false, 8},
      {"SQL row column defaulted",
       record("ORG=SQLROW", ":SQLTABLE TABLEID='T1'.\n:RECDITEM NAME=A USAGE=NONSHARED TYPE=CHA BYTES=2.\n"),
       {"1178"}, true, 4},
      {"HEX column without DATACODE",
       record("ORG=SQLROW",
              ":SQLTABLE TABLEID='T1'.\n:RECDITEM NAME=H USAGE=NONSHARED TYPE=HEX BYTES=2 COLNAME='H'.\n"),
       {"1176 H"}, false, 8},
  });
}

TEST_F(PartChecksImport, RecordRepairsAreStored) {
  Imported in = import(more::record("ORG=SQLROW",
                                    ":SQLTABLE TABLEID='T1'.\n:SQLTABLE TABLEID='T2' LABEL='B'.\n"
                                    ":RECDITEM NAME=A USAGE=NONSHARED TYPE=CHA BYTES=254 COLNAME='a'\n"
                                    " DATACODE=448 READONLY=Y.\n"));
  EXPECT_TRUE(sameMessages(in.messages, {}));
  more::Stored part(in, kMemberRcd);
  ASSERT_NE(part.expanded, nullptr);
  const auto* rcd = static_cast<const ExpandedRcd*>(part.expanded);
  const RecordItem* item = rcd->items.get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->definition->length, 254u);
  EXPECT_EQ(item->sqlColumn->dataCode, 449);
  EXPECT_STREQ(item->sqlColumn->columnName, "A");
  EXPECT_EQ(std::string(rcd->sqlTables->label, 5), "T1   ");
}

TEST_F(PartChecksImport, MapChecks) {
  using more::kWhole;
  using more::map;
  runCases({
      {"a map filled by one field", map("DEVICES=DSP-M2", kWhole), {}, true, 0},
      {"display and printer", map("DEVICES=DSP-M2 PRINTER", kWhole), {"1208"}, false, 8},
      {"too large for a device", map("DEVICES=DSP-M2 DSP-S1", kWhole), {"1249 DSP-S1"}, false, 8},
      {"help key bypassed", map("DEVICES=DSP-M2\n BYPKEY=3 HELPKEY=3 HELPMAP=H1", kWhole), {"1003"}, false, 8},
      {"QYWMSG too long", map("DEVICES=DSP-M2", ":VFIELD ROW=1 COLUMN=2 BYTES=79 NAME=QYWMSG.\n:EVFIELD.\n"),
       {"1233"}, false, 8},
      {"fields overlap",
       map("DEVICES=DSP-M2", ":CFIELD ROW=1 COLUMN=2 BYTES=10.\n:ECFIELD.\n:CFIELD ROW=1 COLUMN=12 BYTES=1.\n:ECFIELD.\n"),
       {"1251"}, false, 8},
      {"no field positioned", map("DEVICES=DSP-M2", ""), {"1211"}, true, 4},
  });
}

TEST_F(PartChecksImport, MapFillersAreStored) {
  Imported in = import(more::map("DEVICES=DSP-M2", ":CFIELD ROW=1 COLUMN=2 BYTES=10.\n:ECFIELD.\n"
                                                   ":VFIELD ROW=1 COLUMN=20 BYTES=10 NAME=V1.\n:EVFIELD.\n"));
  EXPECT_TRUE(sameMessages(in.messages, {}));
  more::Stored part(in, kMemberMap);
  ASSERT_NE(part.expanded, nullptr);
  std::vector<std::vector<int>> fields;
  for (const MapField* f = static_cast<const ExpandedMap*>(part.expanded)->fields.get(); f != nullptr; f = f->next.get())
    fields.push_back({f->row, f->column, f->bytes, f->flags, f->attributes & 0x41});
  EXPECT_EQ(fields, (std::vector<std::vector<int>>{
                        {1, 2, 10, 0x80, 1}, {1, 13, 6, 0x80, 1}, {1, 20, 10, 1, 0x40}, {1, 31, 1890, 0x80, 1}}));
}

TEST_F(PartChecksImport, JoinConditionIsStoredAsTheSqlCheckLeftIt) {
  Imported in = import(":QYWE 322\n" +
                       more::record("ORG=SQLROW", ":SQLTABLE TABLEID='T1'.\n:JOINCON.\nT1.A = @B-C\n:EJOINCON.\n"
                                                  ":RECDITEM NAME=A USAGE=NONSHARED TYPE=CHA BYTES=2\n"
                                                  " COLNAME='A' READONLY=Y.\n"));
  EXPECT_TRUE(sameMessages(in.messages, {}));
  more::Stored part(in, kMemberRcd);
  ASSERT_NE(part.expanded, nullptr);
  const auto* rcd = static_cast<const ExpandedRcd*>(part.expanded);
  ASSERT_NE(rcd->join.get(), nullptr);
  EXPECT_EQ(std::string(rcd->join.get()), "T1.A = :B - C");
}
