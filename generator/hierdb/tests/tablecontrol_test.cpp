// The table control code of applications: the control blocks in working
// storage, the linkage areas and the runtime's table block, and the sections
// that load and release tables.
#include <filesystem>

#include "appl.h"
#include "cobc.h"
#include "tablefixture.h"

using namespace tabletest;

namespace {

// Target number whose expected text differs from that of target 4 throughout the tests below:
// fixed OCCURS counts, COMP-4 binary items, and another field order in the control blocks, the
// linkage areas and the runtime's table block.
constexpr int kKS700 = 11;

// Fixture that builds an application from ready-made tables and runs one of its three table
// control writers into the string sink. A case calls fresh for its target, then withTables, then
// controlBlocks, linkage or procedures. The writers read the shared application, run settings and
// tables, so anything a case changes by hand has to be set before the writer runs.
class TableControl : public TableRows {
 protected:
  void SetUp() override {
    TableRows::SetUp();
    settings(4);
  }
  // Sets what the writers copy into the COBOL text: strComp is the usage expected on the table
  // count item, and uqkSVC the program name expected in the CALL statements. fresh repeats this
  // after newRun, so a case for kKS700 does not hand COMP-4 on to a following case for target 4.
  void settings(int system) {
    target(system);
    taskSet.strComp = system == kKS700 ? "COMP-4" : "COMP";
    taskSet.uqkSVC = "UQKRSVCS";
  }
  void fresh(int system = 4) {
    newRun();
    settings(system);
  }
  // An application whose table list holds `tables` in order, numbered from 1;
  // `dropped` names the tables its table-use entries give back after use.
  Tvl_Appl& withTables(const std::vector<Tvl_Table*>& tables, const std::vector<std::string>& dropped = {}) {
    Tvl_Appl& a = appl();
    uint32_t number = 0;
    for (Tvl_Table* t : tables) {
      // Numbering follows the order of the argument and starts at 1. The load section is expected
      // to branch on these numbers, so for {TAB1, TAB2} it tests QYWTBL-INDEX = 1 for TAB1 and = 2
      // for TAB2.
      t->tableNumber = ++number;
      t->usedByAppl = 1;
      seqAppend<Tvl_Table*>(a.tableList, t);
      Tvl_Appl::TableEntry e;
      e.name = t->tvlName();
      // A table is kept unless its name is in `dropped`: with {KEPT, DROP} and {"DROP"} the flag
      // is true for KEPT and false for DROP. A dropped name that matches no table has no effect
      // here.
      e.keepAfterUse = std::find(dropped.begin(), dropped.end(), t->tvlName().str()) == dropped.end();
      seqAppend<Tvl_Appl::TableEntry>(a.tables, e);
    }
    a.hasTableRefs = tables.empty() ? 0 : 1;
    return a;
  }
  template <class F>
  Lines taskLines(F&& writer) {
    // The task belongs to this one call, while the application it points to is shared with
    // withTables. The writer runs inside the callback of lines, which collects the text written
    // meanwhile.
    Task_GenAppl task("APP1");
    task.appl = &appl();
    return texts(lines([&] { writer(task); }));
  }
  Lines controlBlocks() { return taskLines([](Task_GenAppl& t) { t.genTableControlBlock(); }); }
  Lines linkage() { return taskLines([](Task_GenAppl& t) { t.genAllTableLinkage(); }); }
  Lines procedures() { return taskLines([](Task_GenAppl& t) { t.yrbtbctl(); }); }
  // A table of `rows` rows of `rowLength` bytes, without columns.
  Tvl_Table* sized(const std::string& name, uint32_t rows, uint32_t rowLength) {
    Tvl_Table* t = table({}, {}, 1, name);
    // Row count and row length are set after table() has analysed an empty table, so they stand as
    // given and large counts need no row data.
    t->rows.resize(rows);
    t->rowLength = rowLength;
    return t;
  }
  // The data names of `lines` that start with `prefix`, in order.
  static Lines names(const Lines& lines, const std::string& prefix) {
    Lines out;
    for (const auto& l : lines) {
      // The prefix may stand anywhere in the line, so references count as well as definitions, but
      // a line yields one name at most. A name without a blank after it runs to the end of the
      // line and keeps its period, which is why the expected lists hold entries such as
      // QYWRTB-CONTROL. with the period.
      const size_t p = l.find(prefix);
      if (p == std::string::npos) continue;
      out.push_back(l.substr(p, l.find(' ', p) - p));
    }
    return out;
  }
  // `lines` as the data division of a program with a linkage section, for cobc.
  static std::string linkageProgram(const Lines& written) {
    // The writers' lines begin at column 8, so seven blanks fill the sequence area and the
    // indicator column of fixed-format COBOL. The procedure division just returns, which leaves
    // the data descriptions as the thing being compiled.
    std::string text = "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. LNK.\n       DATA DIVISION.\n"
                       "       LINKAGE SECTION.\n";
    for (const auto& l : written) text += "       " + l + "\n";
    return text + "       PROCEDURE DIVISION.\n           GOBACK.\n";
  }
};

TEST_F(TableControl, LargestRowCountOfTheRowsArray) {
  // The expected count grows with the table's rows and is then held down by the row length. On
  // target 4, 1000 rows of 2000 bytes give 8388: that takes 16,776,000 bytes, and one more row
  // would pass 16,777,216. A row length of zero sets no such limit, so 10 rows still give 4096 and
  // 4000 rows on kKS700 give 32767.
  struct Case {
    uint32_t rows, rowLength;
    int system;
    const char* occurs;
  } cases[] = {
      {100, 8, 4, "OCCURS 1 TO 4096 TIMES"},     {1000, 2000, 4, "OCCURS 1 TO 8388 TIMES"},
      {5000, 10, 4, "OCCURS 1 TO 32765 TIMES"},  {5000, 10, kKS700, "OCCURS 32767 TIMES"},
      {600, 10, 4, "OCCURS 1 TO 15000 TIMES"},   {3999, 5000, kKS700, "OCCURS 600 TIMES"},
      {499, 100000, 4, "OCCURS 1 TO 167 TIMES"}, {10, 0, 4, "OCCURS 1 TO 4096 TIMES"},
      {4000, 0, kKS700, "OCCURS 32767 TIMES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows of " + std::to_string(c.rowLength) + " on " + std::to_string(c.system));
    fresh(c.system);
    withTables({sized("TAB1", c.rows, c.rowLength)});
    Lines out = linkage();
    // This compares the whole line, so a different indent, clause column or trailing text fails as
    // well as a wrong count.
    EXPECT_NE(std::find(out.begin(), out.end(), item(9, "02  TAB1       ", c.occurs)), out.end())
        << testing::PrintToString(out);
    // A row without bytes still has an item, so the area is valid COBOL.
    EXPECT_EQ(hasText(out, "05  FILLER"), c.rowLength == 0);
  }
}

// The areas of a table without columns and of one with columns compile, on
// the batch target and on the target with its own layout.
TEST_F(TableControl, LinkageAreasCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  // mkdtemp writes the final name over the six X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char pattern[] = "/tmp/tblctlXXXXXX";
  const std::string dir = mkdtemp(pattern);
  for (int system : {4, kKS700}) {
    SCOPED_TRACE(system);
    fresh(system);
    // The tab separates the cells of a row: MSG-NO gets 1 and MSG-TEXT gets HELLO.
    Tvl_Table* message = table({column("MSG-NO", 5, kNum, 4), column("MSG-TEXT", 5, kCha, 40)}, {"1\tHELLO"},
                               tableType_MESSAGE, "MSGS");
    withTables({message, sized("EMPTY", 3, 0)});
    testkit::CobcResult r = testkit::cobcCheck(linkageProgram(linkage()), system, dir, "LNK");
    EXPECT_TRUE(r.passed) << r.output << r.source;
  }
  // A failed compile is an EXPECT and does not leave the test, so the directory is still removed
  // after it.
  std::filesystem::remove_all(dir);
}

TEST_F(TableControl, LinkageAreaPerTarget) {
  // The lists hold names in the order of their lines, references included. On target 4
  // QYWTBL-MSGS-COUNT comes twice: once as an item, and once beside the index name, because a
  // COBOL table of 1 TO n rows needs a DEPENDING ON item. On kKS700 the row count is fixed and the
  // name comes once.
  struct Case {
    int system;
    Lines fields;
  } cases[] = {
      {4,
       {"QYWTBL-MSGS-FOLD", "QYWTBL-MSGS-RESIDENT", "QYWTBL-MSGS-IS-RESIDENT", "QYWTBL-MSGS-NOT-RESIDENT",
        "QYWTBL-MSGS-SHARED", "QYWTBL-MSGS-IS-SHARED", "QYWTBL-MSGS-NOT-SHARED", "QYWTBL-MSGS-TYPE",
        "QYWTBL-MSGS-UNSPECIFIED", "QYWTBL-MSGS-MATCH-VALID", "QYWTBL-MSGS-MATCH-INVALID",
        "QYWTBL-MSGS-RANGE-MATCH", "QYWTBL-MSGS-MSG-TABLE", "QYWTBL-MSGS-COUNT", "QYWTBL-MSGS-ROW-LENGTH",
        "QYWTBL-MSGS-MSG-TEXT-LENGTH", "QYWTBL-MSGS-COUNT", "QYWTBL-MSGS-INDEX."}},
      {kKS700,
       {"QYWTBL-MSGS-TLEN", "QYWTBL-MSGS-DATAOFFSET", "QYWTBL-MSGS-COUNT", "QYWTBL-MSGS-FOLD",
        "QYWTBL-MSGS-RESIDENT", "QYWTBL-MSGS-IS-RESIDENT", "QYWTBL-MSGS-NOT-RESIDENT", "QYWTBL-MSGS-SHARED",
        "QYWTBL-MSGS-IS-SHARED", "QYWTBL-MSGS-NOT-SHARED", "QYWTBL-MSGS-TYPE", "QYWTBL-MSGS-UNSPECIFIED",
        "QYWTBL-MSGS-MATCH-VALID", "QYWTBL-MSGS-MATCH-INVALID", "QYWTBL-MSGS-RANGE-MATCH",
        "QYWTBL-MSGS-MSG-TABLE", "QYWTBL-MSGS-ROW-LENGTH", "QYWTBL-MSGS-MSG-TEXT-LENGTH", "QYWTBL-MSGS-REC.",
        "QYWTBL-MSGS-INDEX."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    fresh(c.system);
    // MSG-NO is numeric with 4 digits, which is where the PIC S9(4). expected after the rows array
    // comes from. Its data name is read back from the registered table and not spelled out here.
    withTables({table({column("MSG-NO", 5, kNum, 4), column("MSG-TEXT", 5, kCha, 40)}, {}, tableType_MESSAGE, "MSGS")});
    Lines out = linkage();
    Lines got = names(out, "QYWTBL-MSGS-");
    EXPECT_EQ(got, c.fields);
    // names cuts off what follows a name, so the differing values of this condition need a check
    // of their own: target 4 counts "Y" as not resident too, kKS700 does not.
    EXPECT_TRUE(hasText(out, c.system == kKS700 ? "88  QYWTBL-MSGS-NOT-RESIDENT  VALUES \"N\"."
                                                : "88  QYWTBL-MSGS-NOT-RESIDENT  VALUES \"N\" \"Y\"."));
    // The column items of a row follow the rows array.
    EXPECT_TRUE(inOrder(out, {item(31, "", "INDEXED BY QYWTBL-MSGS-INDEX."),
                              item(13, "05  " + seqFirst<Tvl_TableItem*>(Tvl_Table::find("MSGS")->columns)
                                                    ->element->genName().str() + " ",
                                   "PIC S9(4).")}))
        << testing::PrintToString(out);
  }
}

TEST_F(TableControl, RuntimeTableBlockPerTarget) {
  // kKS700 moves the pointer and the use count ahead of the resource name and ends with an extra
  // filler. The comparison covers the full list, so an added, missing or moved item fails.
  struct Case {
    int system;
    Lines fields;
  } cases[] = {
      {4,
       {"QYWRTB-CONTROL.", "QYWRTB-PREVPTR", "QYWRTB-RESOURCE-NAME.", "QYWRTB-NAME-PREFIX", "QYWRTB-NAME",
        "QYWRTB-TCBPTR", "QYWRTB-USE-COUNT", "QYWRTB-READ-ONLY-STORAGE", "QYWRTB-RESERVED"}},
      {kKS700,
       {"QYWRTB-CONTROL.", "QYWRTB-PREVPTR", "QYWRTB-TCBPTR", "QYWRTB-USE-COUNT", "QYWRTB-RESOURCE-NAME.",
        "QYWRTB-NAME-PREFIX", "QYWRTB-NAME", "QYWRTB-READ-ONLY-STORAGE", "QYWRTB-RESERVED", "QYWRTB-FILLER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    fresh(c.system);
    withTables({sized("TAB1", 2, 4)});
    EXPECT_EQ(names(linkage(), "QYWRTB-"), c.fields);
  }
  // Nothing at all when the application uses no table.
  fresh();
  // withTables is not called after this fresh, so the test has put no table into the application's
  // list.
  EXPECT_TRUE(linkage().empty());
}

TEST_F(TableControl, LinkageCommentsFollowTheCommentLevel) {
  struct Case {
    uint8_t level;
    // An empty last entry stands for the closing separator and is replaced by the real one before
    // the comparison. The date and time are those the fixture gives to each table it builds.
    Lines comments;  // after the first separator: below level 3 the name alone
  } cases[] = {
      {2, {" Table TAB1", ""}},
      {3, {" Table TAB1", " Last changed on 2026-12-17", " Last changed at 03:00", " Read only: YES", " Table prolog:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.level));
    fresh();
    taskSet.commentFileName = "YRBCME40";
    taskSet.commentLvl = c.level;
    gen.initialize();
    withTables({sized("TAB1", 2, 4)});
    Lines out = linkage();
    // Stops the test before the range below could run past the end of the output; for level 2 it
    // asks for at least five lines.
    ASSERT_GT(out.size(), c.comments.size() + 2);
    Lines expected = c.comments;
    // The separator's text is taken from the first output line, so the test does not depend on the
    // characters it is drawn with. At level 2 this demands that the third line equals the first.
    if (expected.back().empty()) expected.back() = out[0];  // the closing separator
    EXPECT_EQ(Lines(out.begin() + 1, out.begin() + 1 + static_cast<long>(expected.size())), expected);
  }
}

TEST_F(TableControl, ControlBlocksPerTarget) {
  struct Case {
    int system;
    // `block` is the control block of one table and `view` the same layout as an indexed array.
    // Within a target the two run in parallel, with QYWLTB-RTBPTR in the place of
    // QYWTBL-TAB1-ADDRESS, so an item moved in one list has to move in the other.
    Lines block, view;
  } cases[] = {
      {4,
       {"QYWTBL-TAB1-CONTROL.", "QYWTBL-TAB1-NAME", "QYWTBL-TAB1-ADDRESS", "QYWTBL-TAB1-TRMID", "QYWTBL-TAB1-TASKID",
        "QYWTBL-TAB1-ROW-LL", "QYWTBL-TAB1-KAU", "QYWTBL-TAB1-NOT-KAU", "QYWTBL-TAB1-IS-KAU", "QYWTBL-TAB1-STATUS",
        "QYWTBL-TAB1-NOT-REFERENCED", "QYWTBL-TAB1-REFERENCED", "QYWTBL-TAB1-ACCESSED", "QYWTBL-TAB1-RO",
        "QYWTBL-TAB1-READ-WRITE", "QYWTBL-TAB1-READ-ONLY"},
       {"QYWLTB-ARRAY", "QYWLTB-OCCURANCE", "QYWLTB-CONTROL", "QYWLTB-NAME", "QYWLTB-RTBPTR", "QYWLTB-TRMID",
        "QYWLTB-TASKID", "QYWLTB-ROW-LL", "QYWLTB-KAU", "QYWLTB-NOT-KAU", "QYWLTB-IS-KAU", "QYWLTB-STATUS",
        "QYWLTB-NOT-REFERENCED", "QYWLTB-REFERENCED", "QYWLTB-ACCESSED", "QYWLTB-RO", "QYWLTB-READ-WRITE",
        "QYWLTB-READ-ONLY"}},
      {kKS700,
       {"QYWTBL-TAB1-CONTROL.", "QYWTBL-TAB1-NAME", "QYWTBL-TAB1-TASKID", "QYWTBL-TAB1-ROW-LL", "QYWTBL-TAB1-ADDRESS",
        "QYWTBL-TAB1-TRMID", "QYWTBL-TAB1-KAU", "QYWTBL-TAB1-NOT-KAU", "QYWTBL-TAB1-IS-KAU", "QYWTBL-TAB1-STATUS",
        "QYWTBL-TAB1-NOT-REFERENCED", "QYWTBL-TAB1-REFERENCED", "QYWTBL-TAB1-ACCESSED", "QYWTBL-TAB1-RO",
        "QYWTBL-TAB1-READ-WRITE", "QYWTBL-TAB1-READ-ONLY"},
       {"QYWLTB-ARRAY", "QYWLTB-OCCURANCE", "QYWLTB-CONTROL", "QYWLTB-NAME", "QYWLTB-TASKID", "QYWLTB-ROW-LL",
        "QYWLTB-RTBPTR", "QYWLTB-TRMID", "QYWLTB-KAU", "QYWLTB-NOT-KAU", "QYWLTB-IS-KAU", "QYWLTB-STATUS",
        "QYWLTB-NOT-REFERENCED", "QYWLTB-REFERENCED", "QYWLTB-ACCESSED", "QYWLTB-RO", "QYWLTB-READ-WRITE",
        "QYWLTB-READ-ONLY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    fresh(c.system);
    withTables({sized("TAB1", 2, 12)});
    Lines out = controlBlocks();
    EXPECT_EQ(names(out, "QYWTBL-TAB1-"), c.block);
    EXPECT_EQ(names(out, "QYWLTB-"), c.view);
    const bool k = c.system == kKS700;
    // These three pictures belong to kKS700 alone; for target 4 the checks demand that they are
    // absent.
    EXPECT_EQ(hasText(out, "PIC X(12)."), k);
    EXPECT_EQ(hasText(out, "PIC X(10)"), k);
    EXPECT_EQ(hasText(out, "PIC X(3)."), k);
    // The values follow from the single table above: a table count of 1, its name, its row length
    // of 12, and then a view that occurs once.
    EXPECT_TRUE(inOrder(out, {"01  QYWTBL-ARRAY.", item(11, "05  QYWTBL-NO-OF-TABLES", std::string("PIC S9(9) ") + (k ? "COMP-4" : "COMP")),
                              item(39, "", "VALUE 1."), item(39, "", "VALUE \"TAB1\"."), item(39, "", "VALUE 12."),
                              item(11, "05  QYWLTB-CONTROL", "OCCURS 1 TIMES.")}))
        << testing::PrintToString(out);
  }
}

TEST_F(TableControl, KeepAfterUseAndReadOnlyValues) {
  Tvl_Table* kept = sized("KEPT", 1, 2);
  Tvl_Table* dropped = sized("DROP", 1, 2);
  // Marking the table as written to is what turns its read-only flag to "N"; KEPT is left unmarked
  // and gets "Y".
  dropped->isWrittenTo = 1;
  withTables({kept, dropped}, {"DROP"});
  Lines out = controlBlocks();
  // The VALUE clause stands on the line after the item's name. A name that is missing, or that
  // stands on the last line, gives an empty string, so the comparison fails without reading past
  // the end.
  auto valueAfter = [&](const std::string& name) {
    auto at = std::find_if(out.begin(), out.end(), [&](const std::string& l) { return l.find(name) != l.npos; });
    return at == out.end() || at + 1 == out.end() ? std::string() : *(at + 1);
  };
  EXPECT_EQ(valueAfter("QYWTBL-KEPT-KAU "), item(39, "", "VALUE \"Y\"."));
  EXPECT_EQ(valueAfter("QYWTBL-DROP-KAU "), item(39, "", "VALUE \"N\"."));
  // The blank after RO matters: without it the search would stop at QYWTBL-KEPT-ROW-LL, which
  // comes earlier in the block.
  EXPECT_EQ(valueAfter("QYWTBL-KEPT-RO "), item(39, "", "VALUE \"Y\"."));
  EXPECT_EQ(valueAfter("QYWTBL-DROP-RO "), item(39, "", "VALUE \"N\"."));
  EXPECT_TRUE(hasText(out, "VALUE 2."));
}

TEST_F(TableControl, LoadAndReleaseSections) {
  struct Case {
    const char* what;
    int system;
    bool refs;
    std::vector<std::string> dropped;
    // The two sections depend on different things: loading on whether the application refers to
    // tables, releasing on whether an entry is given back after use. The last case has the second
    // without the first.
    bool getAddress, release, dataOffset;
  } cases[] = {
      {"every table kept", 4, true, {}, true, false, false},
      {"one table given back", 4, true, {"TAB2"}, true, true, false},
      {"the own layout", kKS700, true, {}, true, false, true},
      {"no table in use, one given back", 4, false, {"TAB2"}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh(c.system);
    Tvl_Appl& a = withTables({sized("TAB1", 1, 2), sized("TAB2", 1, 2)}, c.dropped);
    // This has to follow withTables, which sets the flag to 1 for a list that is not empty. In the
    // last case both tables stay in the list while the flag says that none is referred to.
    a.hasTableRefs = c.refs;
    Lines out = procedures();
    EXPECT_EQ(hasText(out, "QYWTBL-GET-ADDRESS SECTION."), c.getAddress);
    EXPECT_EQ(hasText(out, "QYWTBL-PROCESS-NKAU SECTION."), c.release);
    EXPECT_EQ(hasText(out, "-DATAOFFSET:1)"), c.dataOffset);
    if (c.getAddress) {
      // The order matters: load the table through the runtime call, leave through QYWTERMINATE on
      // failure, and only then set the address of the one linkage area that belongs to the index.
      // The jump to the exit paragraph skips the tests for the other tables.
      EXPECT_TRUE(inOrder(out, {"QYWTBL-GET-ADDRESS SECTION.", at(15, "MOVE QYWRTS-LOAD-TABLE TO QYWRTS-SVCS-NUM"),
                                at(15, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                                at(37, "QYWLTB-CONTROL(QYWTBL-INDEX)"), at(17, "GO TO QYWTERMINATE"),
                                at(11, "IF QYWTBL-INDEX = 1"), at(13, "SET ADDRESS OF QYWTBL-TAB1 TO QYWRTB-TCBPTR"),
                                at(11, "IF QYWTBL-INDEX = 2"), at(13, "SET ADDRESS OF QYWTBL-TAB2 TO QYWRTB-TCBPTR"),
                                at(13, "GO TO QYWTBL-GET-ADDRESS-X"), at(11, "CONTINUE."), "QYWTBL-GET-ADDRESS-X.",
                                at(11, "EXIT.")}))
          << testing::PrintToString(out);
    }
    if (c.release) {
      // The expected text names no table. A loop tests the keep flag of the control block at
      // QYWTBL-INDEX, so the "N" written into working storage decides what is released.
      EXPECT_TRUE(inOrder(out, {"QYWTBL-PROCESS-NKAU SECTION.", at(15, "IF QYWLTB-NOT-KAU(QYWTBL-INDEX)"),
                                at(21, "MOVE QYWRTS-RELS-TABLE TO QYWRTS-SVCS-NUM"),
                                at(21, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                                at(43, "QYWLTB-CONTROL(QYWTBL-INDEX)"), at(23, "GO TO QYWTERMINATE"),
                                at(11, "END-PERFORM."), "QYWTBL-PROCESS-NKAU-X.", at(11, "EXIT.")}))
          << testing::PrintToString(out);
    }
  }
}

}  // namespace
